/*
 * Holds the permutation entries and finds, for a piece, the first entry from 1 up whose session
 * shares its block; entry 0 is skipped.
 */
#include "solution/ListaPermutacion.h"

#include "model/Bloques.h"
#include "model/Modelo.h"

TEntradaPermutacion ListaPermutacion[TamListaPermutacion];

void VaciaListaPermutacion() {
  for (TEntradaPermutacion& e : ListaPermutacion) e = TEntradaPermutacion{};
}

int DigitoPermutacion(int pieza) {
  if (!Sesion(pieza)) return 0;
  for (int k = 1; k < TamListaPermutacion; ++k) {
    const int s = ListaPermutacion[k].Sesion;
    if (s >= 0 && Sesion(s) && MismoBloque(pieza, s)) return k;
  }
  return 0;
}
