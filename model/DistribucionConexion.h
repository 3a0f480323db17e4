// Next distribution of a flexible connection's grid: the rows (levels) are turned
// against each other like the wheels of a counter until the sessions and blocks stay
// whole and no member clashes with the others in its new column.
#pragma once

#include <cstdint>

#include "model/Modelo.h"

inline constexpr int NumEstadoDistribucion = 10;

// Positions of rows 1..9 of the grid being redistributed (entry 0 unused), kept from
// one call to the next; all zeros start from the first arrangement. The engine clears
// them before each block, the data window when it shows its connections tab.
extern int32_t EstadoDistribucion[NumEstadoDistribucion];

// 1 when a new distribution was made; 0 when there is none or the connection is not
// flexible. Also renumbers the blocks of the summary row.
int SiguienteDistribucion(int conexion);

// Turns row `fila` (with the rows linked to it through their normal connection) one
// usable column to the left until the arrangement is acceptable; returns the number of
// moves. Only the columns before the first one with a placed piece turn.
int RotaFilaConexion(int conexion, int fila);
