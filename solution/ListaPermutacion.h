// The permutation list: the sessions chosen one after another by "Permutar", shown as a
// digit 1 to 9 in the cells of their sessions. Entries 1 to 9 are used in order, entry 0
// never; (-1, -1) is an empty entry. Every new solution window empties it.
#pragma once

#include <cstdint>

inline constexpr int TamListaPermutacion = 10;

struct TEntradaPermutacion {
  int32_t Sesion = -1;
  int32_t Posicion = -1;
};

extern TEntradaPermutacion ListaPermutacion[TamListaPermutacion];

void VaciaListaPermutacion();

// The smallest k (1 to 9) whose entry's session lies in the block of the piece; 0 none.
int DigitoPermutacion(int pieza);
