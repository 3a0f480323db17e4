/*
 * Start values of the generator settings for the whole run: depth 2, prohibitions respected,
 * building changes only at cuts, a 10-second pause, and every level, limit and mode off or
 * undetermined.
 */
#include "model/OpcionesGeneracion.h"

int8_t Potencia = 2;
int8_t NivelPonderDeseado = 0;
int8_t NivelPonderObligado = 0;
int8_t NivelAlterDeseado = 0;
int8_t NivelAlterObligado = 0;
int8_t NivelContigDeseado = 0;
int8_t NivelContigObligado = 0;
int8_t NivelPrefDeseado = 0;
int8_t NivelPrefObligado = 0;
int8_t RespetarProhibiciones = 1;
int8_t MostrarCambios = 0;
char ModoPonderacionAlta = '?';
int8_t EdificioSoloEnCortes = 1;
int8_t MinimoSesionesProf = 0;
int32_t MinutosPorSesion = 0;
int32_t SegundosParada = 10;
int32_t GeneracionAvanzada = 0;
