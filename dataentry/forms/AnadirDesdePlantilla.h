// The data window's buttons "Añadir profesores / Grupo / aulas (desde plantilla)": the
// dialog of the tab shown modally, then the tables it wrote read back into the model.
#pragma once

#include "dataentry/MarcoDatosComun.h"

class TMarcoDatos;

void AbreAnadirDesdePlantilla(TMarcoDatos& marco, Pestana pestana);
