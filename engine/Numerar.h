// Numbering of the subject lines before a generation: the check before generation
// (Pruebas), then a priority per line and the lines sorted by it (OrdenLineas), which the
// stacking walks from the lowest priority up, so that the engine, walking the pieces from
// the top, places the line of highest priority first. Also the work tables the engine
// reads afterwards (class hours, group weights, the block tables).
#pragma once

#include "model/Entorno.h"  // the status line and hourglass of the preparation
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/Modelo.h"
#include "model/OrdenLineas.h"

// One entry of the order of lines.


// The engine's work row of a room for the block under test.
struct TAulaBloque {
  int32_t Profesor;  // teacher who takes the room in the block, Ninguno none
  int32_t Plazas;    // spare places
  int32_t Carga;     // occupied cells
};

// Tables made by the numbering. Each is null while it does not exist. The per-entity
// tables hold one entry per record of the table's capacity (plus the spares of the
// model), so any index that may address the entity table addresses them too.
extern float* TamConexion;        // per connection number 0..999; during Numerar only
extern float* CargaGrupo;         // class hours over usable slots; during Numerar only
extern float* CargaProfesor;
extern float* CargaAula;
extern int32_t* HorasGrupo;  // class hours in half-hours, until the next Numerar
extern int32_t* HorasProfesor;
extern int32_t* HorasAula;
extern uint8_t* PesoGrupo;          // the group's weight allowance, until the next Numerar
extern TAulaBloque* AulasBloque;    // engine: per room
extern int32_t* AlumnosProfBloque;  // engine: per teacher


// 1 when OrdenLineas is sorted and the engine's tables are ready; 0 after a failure
// (key assignment, memory, or the check before generation), with OrdenLineas freed.
int Numerar();

// Set when the last check before generation ended because the user cancelled its
// question (Escape): no error stopped it, and nothing is to be generated.
extern bool ComprobacionCancelada;
// Set when the user answered No to its question: only the errors of the data themselves
// were looked for, not what the check adds.
extern bool ComprobacionDeclinada;

// The check before generation: 1 when generation may go on; 0 when errors, a blocking
// warning or a failure stop it (the error table then lists why). Needs the tables of
// Numerar; leaves ClavesPendientes set.
int Pruebas();

// A warning of the check before generation about one subject line (tipo 0 its slots, 1 its
// days, 2 a session that fits no day), naming the line by the Nº it has now.
struct AvisoLinea {
  int tipo;
  std::string texto;
};
std::vector<AvisoLinea> AvisosDeLinea(int32_t slot);

// What the check before generation would find, looked at without a run and without a
// word: every teacher's, group's and room's slots short of its class hours and its lines
// permitting fewer hours, and every line's slots, days and sessions, each noted for the
// errors list (AnotaEntidadGeneracion, AnotaLineaGeneracion) as a run notes them. Needs
// the keys assigned (AsignaClav) and the lines numbered.
void AnotaCausasGeneracion();

// Whether a teacher's, group's or room's class hours (tipo 1 group, 2 teacher, 3 room, its
// slot) are more than the hours its lines' preferences permit, as the check before
// generation judges them (a teacher without lines is not judged).
bool HorasPermitidasExcedidas(int tipo, int slot);

// The shape term of a line's priority, from its decoded session patterns.
float PrioridadForma(int linea);

// Callbacks of OrdenaShell over OrdenLineas: 1 when entry i's priority is greater than
// entry j's, -1 when smaller, 0 when equal; and the swap.
int ComparaPrioridad(int i, int j);
void IntercambiaOrden(int i, int j);

// Member lines of connection n (the entries before -1, counted up to 100); 0 when it has
// no member list or n names no connection.
float TamanoConexion(int n);

// Frees OrdenLineas (NumOrdenLineas 0).
// Frees every table of the numbering (at exit, or before the model is freed).
void LiberaTablasNumerar();
