// Next distribution of a flexible connection's grid: the rows (levels) are turned
// against each other like the wheels of a counter until the sessions and blocks stay
// whole and no member clashes with the others in its new column.
#pragma once

#include <cstdint>

#include "model/Modelo.h"

inline constexpr int NumEstadoDistribucion = 10;

// Positions of rows 1..9 of the grid being redistributed (entry 0 unused): how many
// columns each has turned since the enumeration began, kept from one call to the next;
// all zeros start a new enumeration from the grid as it stands. The engine clears them
// before each block, the data window when it shows its connections tab and after the
// last distribution.
extern int32_t EstadoDistribucion[NumEstadoDistribucion];

// Lays out the next distribution of a flexible connection and answers 1; 0 when every
// distinct arrangement has been given since the counters were cleared (the grid is then
// left as it is) or the connection is not flexible. Each row turns over the columns from
// the first up to the last holding a line, or up to the first column holding a placed
// piece, which stays with the columns after it; row 0 never turns, and rows holding lines
// of one normal connection in one column turn together. An arrangement is given when it
// keeps every session and block whole and puts no teacher or room twice in a column, and
// each one once. Also renumbers the blocks of the summary row.
int SiguienteDistribucion(int conexion);
