// Placing and removing whole blocks (the ring of pieces of one session, or of one
// block of a connection grid) in the occupancy tables of groups, teachers and rooms,
// and the comparisons of pieces and cells that the editing commands use.
#pragma once

#include "model/Modelo.h"

// The entity a piece is written into, -1 when none: the reassigned one, else the
// assigned one, else (teacher and room) the chosen one, each only when it is a real
// index of a record in use.
int GrupoOcupado(const TSesion& s);
int ProfesorOcupado(const TSesion& s);
int AulaOcupada(const TSesion& s);

int MismoBloque(int a, int b);
int MismasLineasBloques(int a, int b, int c, int d);
// tabla is Grupos, Profesores or Aulas and entidad an index in it.
int MismasSesionesCelda(int a, int b, int c, int d, const TEntidad* tabla, int entidad);
int MismasSesionesCeldaSinAula(int a, int b, int c, int d, const TEntidad* tabla, int entidad);
// Whether cell c (piece a) carries on the session of cell d (piece b) for the entity, so
// that the two are shown as one block: the same block (one session running over both),
// holding the same sessions. Two sessions of one line side by side are two blocks.
int MismaSesionSigue(int a, int b, int c, int d, const TEntidad* tabla, int entidad);

// How many sessions a room takes at once over n slots of its grid from the first: 0..9.
int CapacidadAula(const char* cuadro, int primero, int n);

// Places the block of the piece with its head at the slot; when it is refused the
// head's slot is -1 afterwards.
void ColocaBloque(int pieza, int slot);
int ColocaPieza(TSesion& s, int indice, int inicio, bool cabeza);
// The same placement, but every member refuses as the head does: a cell of any member's
// group or teacher held by another block, or no room layer for any member, leaves the
// whole ring unplaced. In a connection ring every member heads a block of its own, so
// this is the placement for a caller that must not double-book: 1 placed, 0 refused.
int ColocaBloqueEntero(int pieza, int slot);
// Removes the block of the piece; returns the former slot of its first placed member,
// -1 when none was placed.
int QuitaBloque(int pieza);
int QuitaPieza(TSesion& s, int indice, int resultado);
// Another form of QuitaPieza to use instead, null for the built-in one (the tests set
// the cell-by-cell form to check that both leave the same timetable).
extern int (*PasoQuitaPieza)(TSesion& s, int indice, int resultado);

// While one lives, QuitaBloque removes a block by the cells its members were written
// into (each timetable is read through once, the first time, to note what it already
// holds) rather than by looking at the whole week; the timetable left is the same. The
// cells must change only through ColocaPieza and the removals meanwhile (the engine holds
// one over each placement of a block). Scopes nest.
class TQuitaPorCeldas {
 public:
  TQuitaPorCeldas();
  ~TQuitaPorCeldas();
  TQuitaPorCeldas(const TQuitaPorCeldas&) = delete;
  TQuitaPorCeldas& operator=(const TQuitaPorCeldas&) = delete;
};

// Replays the moves of a row of Combinaciones: the removals, then the placements.
void AplicaCombinacion(int k);
