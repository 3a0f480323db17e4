/*
 * Storage for the two shared buffers, both empty until a data file is set.
 */
#include "files/RutaDatos.h"

char RutaDatos[TamRutaDatos] = "";
char NombreDatos[TamNombreDatos] = "";
