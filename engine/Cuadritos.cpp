/*
 * Lists the group rows of the progress grid and gives the colour of each cell. LlenaFilasCuadritos
 * fills FilasCuadritos and NumFilasCuadritos, which the other two functions read, so it has to run
 * first. GeometriaCuadritos sizes and centres the shown part inside the fixed area. ColorCuadrito
 * follows row, week slot, piece and subject name in turn and falls back to the grid colour at any
 * step that is out of range.
 */
#include "engine/Cuadritos.h"

#include <algorithm>

#include "model/Modelo.h"

std::vector<int32_t> FilasCuadritos;
int32_t NumFilasCuadritos = 0;

void LlenaFilasCuadritos(plat::Cursor* tablaGrup) {
  FilasCuadritos.assign(static_cast<std::size_t>(std::max(MaxGrupos, 0)), -1);
  NumFilasCuadritos = 0;
  // Skips IDs out of range and keeps at most MaxGrupos rows.
  auto anade = [](int id) {
    if (id >= 0 && id < MaxGrupos && NumFilasCuadritos < MaxGrupos)
      FilasCuadritos[static_cast<std::size_t>(NumFilasCuadritos++)] = id;
  };
  if (tablaGrup && tablaGrup->isOpen()) {
    // The walk moves the cursor, so its row is brought back afterwards.
    const plat::Bookmark marca = tablaGrup->bookmark();
    for (tablaGrup->first(); !tablaGrup->eof(); tablaGrup->next())
      anade(tablaGrup->field("ID").asInt());
    if (marca.valid()) tablaGrup->gotoBookmark(marca);
    return;
  }
  if (!Grupos) return;
  for (int g = 0; g < std::min(NumGrupos, MaxGrupos); ++g)
    if (Grupos[g].id != Ninguno) anade(g);
}

TGeometriaCuadritos GeometriaCuadritos() {
  TGeometriaCuadritos g;
  g.Filas = NumFilasCuadritos;
  g.Columnas = NumDias * NumHoras * (UsarMediasHoras ? 2 : 1);
  // The grid is clipped to the area and centred: 80 columns need 240 px, cut to 210 with X = 0; 30
  // columns need 90 px, so X = (210 - 90) / 2 = 60.
  g.Ancho = std::min(g.Columnas * LadoCuadrito, AnchoAreaCuadritos);
  g.Alto = std::min(g.Filas * LadoCuadrito, AltoAreaCuadritos);
  g.X = (AnchoAreaCuadritos - g.Ancho) / 2;
  g.Y = (AltoAreaCuadritos - g.Alto) / 2;
  return g;
}

int32_t ColorCuadrito(int fila, int columna) {
  if (fila < 0 || fila >= NumFilasCuadritos || fila >= static_cast<int>(FilasCuadritos.size()))
    return ColorRejillaCuadritos;
  const int grupo = FilasCuadritos[static_cast<std::size_t>(fila)];
  // Without half-hour mode a column is a whole hour and reads its even slot, the first half:
  // column 4 reads slot 8.
  const int slot = UsarMediasHoras ? columna : columna * 2;
  if (!Grupos || grupo < 0 || grupo >= MaxGrupos || !Grupos[grupo].Ocupacion || slot < 0 ||
      slot >= SlotsSemana())
    return ColorRejillaCuadritos;
  const int pieza = Grupos[grupo].Ocupacion[slot];
  if (!Sesiones || pieza < 0 || pieza > UltimaSesion || pieza >= MaxSesiones)
    return ColorRejillaCuadritos;
  // A piece without a subject name (Ninguno) shows the grid's colour.
  const int asig = Sesiones[pieza].NomAsig;
  if (!NomAsigs || asig < 0 || asig >= MaxNomAsigs) return ColorRejillaCuadritos;
  return NomAsigs[asig].COLORFONDO;
}
