// The generation window's progress grid: one row per group (in the order of the groups'
// table), one 3 x 3 pixel cell per hour of the week (per half-hour in half-hour mode),
// each in the background colour of the subject placed there. Geometry and colours; the
// window paints them.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Table.h"

inline constexpr int32_t ColorRejillaCuadritos = 14008331;  // D5C00B: an empty cell
inline constexpr int LadoCuadrito = 3;
inline constexpr int AnchoAreaCuadritos = 210;
inline constexpr int AltoAreaCuadritos = 141;

// The group index of each row of the grid (MaxGrupos entries, -1 beyond the rows).
extern std::vector<int32_t> FilasCuadritos;
extern int32_t NumFilasCuadritos;

// The rows from the groups' table, from its first row in its current order: each row's ID
// below MaxGrupos. Without an open table, the groups of the model in index order.
void LlenaFilasCuadritos(plat::Cursor* tablaGrup);

struct TGeometriaCuadritos {
  int Filas = 0, Columnas = 0;  // of the whole grid
  int Ancho = 0, Alto = 0;      // the part shown, at most 210 x 141
  int X = 0, Y = 0;             // its offset inside the 210 x 141 area, to centre it
  int FilasVisibles() const { return Alto / LadoCuadrito; }
  int ColumnasVisibles() const { return Ancho / LadoCuadrito; }
};
TGeometriaCuadritos GeometriaCuadritos();

// The colour (a TColor: 0x00BBGGRR) of a cell: the subject's COLORFONDO where the row's
// group has a piece at the column's slot (the first half of the hour without half-hour
// mode), the grid colour where it has none or the piece has no subject.
int32_t ColorCuadrito(int fila, int columna);
