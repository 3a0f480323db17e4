// Steps of the placement engine that keep an index or a cache where the plain form scans
// or rebuilds. Each pointer, when set, replaces its step by another form of it: the tests
// set the plain forms and check that both give the same timetable. Null (the default)
// means the engine's own form.
#pragma once

#include <cstdint>

#include "model/Modelo.h"

struct TPasosMotor {
  // The set-up of each try of the search: the moved marks of the pieces cleared, and
  // any negative room cell made -1.
  void (*LimpiaIntento)() = nullptr;
  // PreparaIndicesMotor: the per-line piece index and the per-line room lists.
  void (*PreparaIndices)() = nullptr;
  // The head of a piece's block (CabezaBloque), and with it whether a ring holds a
  // subject of a group: kept per block, else walked each time.
  int (*Cabeza)(int pieza) = nullptr;
  // The rooms a block's members lend at each candidate slot, and the students of each
  // teacher in the block (BuscaBloqueos).
  void (*PrestaAulas)(int pieza) = nullptr;
  // CumplePreferencias.
  int (*Preferencias)(int pieza, int slotBloque, int nivel) = nullptr;
  // AulasCandidatas.
  int (*AulasCandidatas)(const TSesion& s, int slot, int span, int32_t* candidatas) = nullptr;
  // EligeIndeterminados.
  int (*EligeIndeterminados)(int pieza, int intento) = nullptr;
  // Whether the search passes over a candidate slot of a block from a few cells of its
  // members' timetables (hoja: no depth left, so a slot with blockers is no use either)
  // instead of weighing it in full; 1 when passed over.
  int (*Descarta)(int pieza, int slot, bool hoja) = nullptr;
};
extern TPasosMotor PasosMotor;
