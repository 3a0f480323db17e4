// The generator's settings. Not stored: the generation window fills them before every
// block and writes them back when it closes; they live for the whole program run. They
// are model data because the measures read them too (GeneracionAvanzada).
#pragma once

#include <cstdint>


extern int8_t Potencia;             // search depth 1..6 (1 in the review pass); 2 at start
extern int8_t NivelPonderDeseado;   // 0 or 1
extern int8_t NivelPonderObligado;  // 0 or 1
extern int8_t NivelAlterDeseado;    // 0, 2 or 3
extern int8_t NivelAlterObligado;
extern int8_t NivelContigDeseado;  // 0, 1 or 2
extern int8_t NivelContigObligado;
extern int8_t NivelPrefDeseado;  // 0 or 1
extern int8_t NivelPrefObligado;
extern int8_t RespetarProhibiciones;  // 1 at start
extern int8_t MostrarCambios;         // 0 at start
extern char ModoPonderacionAlta;      // '?' (at start), 'P' early, 'F' late, 'A' alternate
extern int8_t EdificioSoloEnCortes;   // 1 at start
extern int8_t MinimoSesionesProf;     // 0 at start
extern int32_t MinutosPorSesion;      // 0 = no time limit per block
extern int32_t SegundosParada;        // pause before an automatic resume, 10 at start
extern int32_t GeneracionAvanzada;    // advanced generation, 0 or 1; 0 at start
// The five weights (PesoHuecos ... PesoAlter) are declared in files/Config.h.
