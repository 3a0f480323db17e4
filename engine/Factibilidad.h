// The tests that decide whether one piece may stand at a slot and which placed blocks
// would have to move for it: the hard rules (PruebaColocacion, with the choice of a room
// for a piece whose room is to be chosen) and the four condition tests at the level the
// relaxation has reached. Also the incidents of a run: the subject lines whose "*"
// teacher was left without a teacher, kept in memory and written to Inciden.dbf.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "model/Modelo.h"

// The list of blocks in the way: 20 block heads, -1 = empty.
inline constexpr int TamBloqueos = 20;
extern int32_t Bloqueos[TamBloqueos];

// Results of PruebaColocacion beside 0..20 (blocks listed; 10 and above is impossible).
inline constexpr int PruebaMismaSesion = 31;
inline constexpr int PruebaNoCabe = 32;
inline constexpr int PruebaFijaEnMedio = 33;
inline constexpr int PruebaMaximoDiario = 34;
inline constexpr int PruebaSinAula = 35;
inline constexpr int PruebaSinProfesor = 36;

// The piece at the block slot (its head's slot): the blocks in its way are added to the
// list; returns the number of list entries before the first -1, or one of the codes
// 31 to 36. nivelPref is the preference level of the try (it decides which room cells
// are acceptable for a room to be chosen).
int PruebaColocacion(int pieza, int slotBloque, int32_t* lista, int nivelPref);

// The condition tests of a piece at a block slot.
// 0 fails, 1 passes, 2 passes and a cell of the piece is marked "o".
int CumplePreferencias(int pieza, int slotBloque, int nivel);
// nivel 0, 1, 2 or the letter 'd' (no gap at all).
int CumpleContiguidad(int pieza, int slotBloque, int nivel);
int CumplePonderacion(int pieza, int slotBloque, int nivel);
// profesor: a teacher, or -1 for the piece's; pieza -1 for none; slotBloque -1 to test
// the teacher's week as it stands.
int CumpleMinimoProfesor(int profesor, int pieza, int slotBloque, int flag);

// Adds the block of the piece (its head) to a list of TamBloqueos entries: 1 when added,
// 0 when a member of the block is already among the first 10 entries or the list is full.
int AnadeBloqueLista(int32_t* lista, int pieza);

// ---------------------------------------------------------------------------------
// Work tables of the block under test

struct TFilaAulaBloque {
  int32_t Profesor;  // the teacher who takes the room in the block, Ninguno none
  int32_t Plazas;    // spare places; 29999 no student count, 30000 not a candidate
  int32_t Carga;     // occupied cells; 30000 not counted
};
// The row of a room (index below MaxAulas) and the students of a teacher (below
// MaxProfesores) in the block under test; the tables grow to the capacities on demand.
TFilaAulaBloque& AulaBloque(int aula);
int32_t& AlumnosProfesorBloque(int profesor);
// Every teacher column of the rooms := Ninguno; every teacher's students := 0.
void LimpiaProfesoresAulasBloque();
// AulaBloque(room).Profesor = teacher for each pair in order; AlumnosProfesorBloque(teacher)
// += students for each pair in order.
void PonProfesoresAulas(const std::vector<std::pair<int32_t, int32_t>>& pares);
void SumaAlumnosProfesores(const std::vector<std::pair<int32_t, int32_t>>& sumas);
void LimpiaAlumnosBloque();
// LimpiaProfesoresAulasBloque, PonProfesoresAulas(pares), LimpiaAlumnosBloque and
// SumaAlumnosProfesores(sumas) in turn. A version other than 0 names the two lists: when
// the last call had the same one and the tables were not handed out or reset since, they
// hold that result already and nothing is done.
void RepiteProfesoresYAlumnos(const std::vector<std::pair<int32_t, int32_t>>& pares,
                              const std::vector<std::pair<int32_t, int32_t>>& sumas,
                              uint64_t version);

// CapacidadAula of the room grid over a run, as the engine's tests read it: the same
// answer from a table of the codes.
int CapacidadAulaMotor(const char* cuadro, int primero, int n);

// 0 when the piece's room is not to be chosen; else 1 after filling the load column.
int CargaAulasLinea(int pieza);

// The rooms a piece whose room is "*" could use at the slot over the span: the first
// 400 entries of candidatas (-1 struck out); returns the number gathered before any was
// struck out. The room choice of the engine and of a placement by hand both take them.
inline constexpr int MaxAulasCandidatas = 400;
int AulasCandidatas(const TSesion& s, int slot, int span, int32_t* candidatas);

// Indexes of the pieces of every line, used while a block is placed. The engine builds
// them at the start of each block try; without them the lookups scan the pieces.
void PreparaIndicesMotor();
// Builds them from the pieces as they stand, whatever was built before.
void ConstruyeIndiceLineas();
void OlvidaIndicesMotor();
// Everything the engine keeps between blocks, forgotten at the start of a run.
void OlvidaCachesMotor();
bool IndicesMotorActivos();
// CabezaBloque, kept per piece while a block is placed.
int CabezaMotor(int pieza);
// The pieces of a line (conexion Ninguno) or of a normal connection, in index order,
// from the piece index when it is built for the pieces as they are (else false, and the
// list is empty).
bool PiezasIndexadas(int32_t linea, int32_t conexion, std::vector<int32_t>& piezas);
// The pieces of a line in index order.
void PiezasDeLineaMotor(int32_t linea, std::vector<int32_t>& piezas);

// ---------------------------------------------------------------------------------
// Incidents of a run

struct TIncidencia {
  int32_t Linea;
  std::string Texto;  // Windows-1252
};

// Empties the run's incidents and the table Inciden.dbf (when the data module exists).
// The run calls it once before its generation window shows.
void VaciaIncidencias();
// The incident of the piece's line, once per line: kept in memory and appended to
// Inciden.dbf at once (when the data module exists).
void AnotaIncidencia(int pieza);
const std::vector<TIncidencia>& Incidencias();
