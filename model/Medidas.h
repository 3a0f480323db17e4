// Load and condition measures over the model: class hours of a group, teacher or room,
// the weighted load of a group, teacher gaps, how well a piece alternates with the other
// sessions of its subject, how many entries of a condition code a timetable misses, and
// the per-hour summary of free and prohibited half-hours. All are pure functions of the
// model; the engine calls several of them for every candidate slot.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/Modelo.h"

#include "model/OpcionesGeneracion.h"  // GeneracionAvanzada changes how the measures count

// One (day, hour) of the summary: half-hours that are free or prohibited.
struct TResumenHora {
  int32_t LibresPrimera;
  int32_t ProhibidasPrimera;
  int32_t LibresSegunda;
  int32_t ProhibidasSegunda;
};
// Records of a summary: one per (day, hour) of the largest week, index day x NumHoras +
// hour; the callers' arrays hold this many.
inline constexpr int HorasSemanaMax = 140;

// Class hours in half-hours: kind 1 group, 2 teacher, 3 room, any other kind 0. The
// lines of one connection count once, through its grid. A teacher's share of the "*"
// pools is counted as MediasPuestosBolsa counts it.
int HorasClase(int tipo, int indice);
int HorasClaseGrupo(int grupo);
int HorasClaseProfesor(int profesor);
int HorasClaseAula(int aula);

// The half-hours of class a teacher's days admit: on each day the slots open to him (free,
// preferred or conditioned in his grid), at most his Máx h/día; -1 when he has no daily
// limit (0 or less) or is no teacher of the table.
int MediasAdmitidasProfesor(int profesor);
// The half-hours of a teacher's day taken by his placed classes, day by day (NumDias
// entries): his own sessions and those reassigned or chosen for him, a half-hour he teaches
// several groups at once counted once; a group's own ("G") sessions aside.
std::vector<int> MediasColocadasPorDia(int profesor);
// Half-hours as hours the user reads: "12", "12,5".
std::string TextoHorasDeMedias(int medias);

// The group's average weight (POND) per half-hour over the divisor, plus 1; 1 when the
// divisor is 0 or less.
int PonderacionGrupo(int grupo, int divisor);

// Half-hours of NHORAS of the first "*" line of the subject for the first group of that
// level and course that has one; 0 when none.
int HorasAsigNivelCurso(const char* asig, const char* nivel, const char* curso);

// A "*" pool's class hours, in half-hours, one entry per teacher place of the teacher-subject
// row: the hours of the lines each place's teacher holds. Where the pool has chosen (a
// line's sessions given to a teacher of the row), the lines chosen for him, each counted
// once, on his first place of the row; the groups his places count beyond those, from the
// lines nobody was chosen for, in the order of their groups, place after place. A row of
// no lines, or not in use, gives 0 everywhere. The data check, the merge, the reports and
// the generator all count a pool's teacher through here.
std::array<int, 10> MediasPuestosBolsa(int fila);
// The half-hours every pool row gives the teacher of that abbreviation.
int MediasBolsaDe(std::string_view abrev);

// Teacher gaps, prohibited cells used and not-desired cells used by the entity's
// timetable, in half-hours, counted inside the parts of each day between the cuts.
// tabla is Grupos, Profesores or Aulas (a room by its first layer).
void CuentaHuecos(const TEntidad* tabla, int indice, int& huecos, int& prohibidas, int& noDeseadas);

// Alternation grade 0..3 of the piece at the slot; the callers accept a grade that
// reaches the level they ask for.
int GradoAlternancia(int pieza, int slot, int nivel);

// Count of the first entry of a packed condition code that the timetable (280 cells of
// a group or teacher, or a room's first layer) misses when the slot is taken too; only
// day-count entries of kind >= nivel ("p", "x" or "z") take part. 0 when all are met.
int FaltasCondicion(const int32_t* horario, const char* codigo, int slot, char nivel);
// The same over the timetable of the entity the piece counts for, where only the cells
// holding pieces of the piece's own line are used.
int FaltasCondicionSesion(int pieza, const char* codigo, int slot, char nivel);
// Whether a condition code has an entry that the counts of missing conditions look at,
// at the level: without one they are 0 whatever the timetable.
bool CondicionCuentaEnNivel(const char* codigo, char nivel);
// Whether FaltasCondicion / FaltasCondicionSesion would be above 0, counting no further
// than needed to know.
bool HayFaltasCondicion(const int32_t* horario, const char* codigo, int slot, char nivel);
bool HayFaltasCondicionSesion(int pieza, const char* codigo, int slot, char nivel);
// The misses of the whole week: the signed terms of every entry, 0 when below 0.
int FaltasCondicionSemana(const int32_t* horario, const char* codigo);

// The summary of free and prohibited half-hours per (day, hour): kind 0 over the
// combined grids of the subject lines matching the four patterns, kinds 1, 2, 3 over the
// grids of the groups, teachers or rooms matching theirs. contadores holds
// HorasSemanaMax records; the first NumDias x NumHoras are written.
// Between these, the summaries below take the data as fixed (the check before a
// generation makes one of every group, teacher and room): what does not depend on the
// patterns is made once.
void AbreResumenes();
void CierraResumenes();
void ResumenPreferencias(const char* asig, const char* grupo, const char* profesor,
                         const char* aula, int tipo, TResumenHora* contadores);
// Adds a grid to the summary.
void SumaResumen(const char* cuadro, TResumenHora* contadores);
// The combined grid of a subject line (of every line of its normal connection), and
// the lines done with it; hechas, when given, holds one flag per line.
void CuadroResumenLinea(int linea, const char* grupo, const char* profesor, const char* aula,
                        char* cuadro, uint8_t* hechas = nullptr);

// The pieces of each line are indexed for the measures that ask about one line. Whoever
// rebuilds the piece table or changes the line or ring of pieces (emptying the solution,
// stacking, the rebuild, the file readers, splitting a session) calls this; placing and
// removing pieces need not.
void InvalidaIndicesPiezas();
// Counts the calls of InvalidaIndicesPiezas: an index built at one count holds while the
// count stays.
uint32_t VersionIndicesPiezas();
