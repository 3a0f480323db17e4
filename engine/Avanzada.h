// Advanced generation: the displacement search is run for every depth with every
// condition level at 0, and every complete search path at the top level is recorded as
// a combination of moves, measured over the whole timetable and scored with the five
// weights. The best combination is applied, or the user chooses one, none, or a stop.
#pragma once

#include "engine/Busqueda.h"

// 1 when a combination was applied, 0 when none was found, the user refused all, or
// stopped the run.
int ColocaAvanzada(int pieza, int origen);
// Records the current path as a new combination (unless it repeats one) with its score.
void PuntuaCamino(TNodoBusqueda* raiz);
// Appends the moves of a subtree to the working row, in pre-order. A path with more
// moves than the row holds is marked as not fitting.
void AnotaCamino(const TNodoBusqueda* nodos);
int ComparaPuntuaciones(int i, int j);
void IntercambiaCombinaciones(int i, int j);
