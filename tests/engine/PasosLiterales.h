// The plain forms of the engine's steps that keep an index or a cache: each scans or
// rebuilds at every call, as the engine did before it kept anything. Installed through
// the engine's replaceable steps, a run with them must give the same timetable as a run
// with the engine's own forms.
#pragma once

#include <cstdint>

#include "model/Modelo.h"

namespace pasos_literales {

// Every piece's moved mark cleared, and every negative cell of a room's first layer
// made -1, at each try.
void LimpiaIntento();
// The per-line piece index rebuilt, the room lists, preference grids and block heads
// forgotten, at every call.
void PreparaIndices();
// The preference test with the grids of the line and of each entity built at each call.
int Preferencias(int pieza, int slotBloque, int nivel);
// The room candidates with the room patterns matched again and the repeats struck out
// pair by pair.
int AulasCandidatas(const TSesion& s, int slot, int span, int32_t* candidatas);
// The block head found by walking the ring every time.
int Cabeza(int pieza);
// The rooms a block's members lend and each teacher's students, worked out member by
// member at every slot.
void PrestaAulas(int pieza);
// EligeIndeterminados scanning every piece.
int EligeIndeterminados(int pieza, int intento);
// A piece's removal comparing every occupied cell of its timetables with its ring.
int QuitaPieza(TSesion& s, int indice, int resultado);

// Never passes over a candidate slot: every one is weighed in full.
int Descarta(int pieza, int slot, bool hoja);

// All of them in place of the engine's forms, or the engine's own forms again.
void Pon();
void Quita();

}  // namespace pasos_literales
