// Synthetic schools for the benchmarks: a secondary school of any size built around a
// timetable chosen first, so that a full solution exists by construction. Every session
// of every group gets a slot, a teacher and a room free there; the data (subject names,
// groups, teachers with their availability grids, rooms and room patterns, subject lines
// with "*" teachers and their teacher-subject pool, normal and flexible connections) are
// then written into the model so that the planted slots are allowed. The same seed gives
// the same school.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ParametrosEscuela {
  int dias = 5;
  int horas = 6;
  int grupos = 36;
  uint64_t semilla = 1;
  bool mediasHoras = false;  // half-hour mode, with sessions of an hour and a half
  bool flexibles = false;    // the upper levels' options in flexible connections
  int corte = -1;            // hour after which the day is cut; -1 half the day, 0 none
  int ocupacion = 100;       // percent of the week each group is in class
  // Every line of a kind of room with several rooms (the groups' own rooms too) names
  // them all by a pattern, so that the generator chooses its room among many.
  bool aulasElegidas = false;
};

// A line's own session in the planted timetable: a block by itself.
struct SesionPlantada {
  int32_t linea = 0;
  int32_t slot = 0;      // first slot
  int32_t longitud = 0;  // in half-hours
  int32_t profesor = 0;  // who gives it (the chosen one for a "*" line)
  int32_t aula = 0;      // where (the chosen one when the line names several rooms)
};

// One block of a connection grid in the planted timetable. Blocks are counted as the
// stacking meets them: the grid's blocks that hold lines, in column order.
struct BloqueConexionPlantado {
  int32_t conexion = 0;
  int32_t ordinal = 0;
  int32_t slot = 0;
  int32_t longitud = 0;  // in half-hours
};

struct EscuelaSintetica {
  ParametrosEscuela parametros;
  std::vector<SesionPlantada> sesiones;
  std::vector<BloqueConexionPlantado> bloques;
  int conexionesNormales = 0;
  int conexionesFlexibles = 0;
  int lineasProfIndet = 0;  // lines whose teacher is "*"
  int lineasAulaIndet = 0;  // lines whose room the generator chooses
  int medias = 0;           // half-hours of class of all the groups, planted
};

// Empties the model (which must be allocated) and builds the school into it, then runs
// the key assignment. "" when the school stands, else why not (a capacity of the model,
// parameters out of range, a key assignment that failed).
std::string GeneraEscuela(const ParametrosEscuela& p, EscuelaSintetica& e);

// The pieces the stacking makes of the school: the units of every own session and one
// piece per cell of every block of a connection grid, empty cells included. Needs the
// key assignment.
int PiezasEscuela();

// Places the pieces in the model (as the stacking makes them) at the planted slots,
// block by block with ColocaBloque, with the planted teacher and room where the generator
// would choose them. A line's own sessions are matched by length, a connection's blocks
// by their order in the grid. Returns what did not stand where planted (and what was
// planted but has no pieces), one text each; empty when everything did.
std::vector<std::string> ColocaPlantacion(const EscuelaSintetica& e);

// Makes the pieces of the planted timetable itself (the lines' own sessions and the
// blocks of the connection grids, without the placeholders of empty cells), then
// ColocaPlantacion.
std::vector<std::string> ColocaSolucionPlantada(const EscuelaSintetica& e);
