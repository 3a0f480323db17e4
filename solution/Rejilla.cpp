/*
 * Maps timetable views to entity tables and lays them out as a grid with a fixed header column and
 * header row plus scrolled cells. TGeometriaRejilla turns a column and row into a pixel rectangle
 * and back, and keeps the first scrolled column and row in range. DimensionaRejilla sizes the grid
 * from the cell configuration, either for a single view (one entity, a column per day) or for a
 * list view (a row per entity, a column per day and hour). The cell functions turn a column and
 * row into day, half-hour and entity through Posicion, and write the selection into the
 * configuration. SesionSelVigente later checks that the selected piece still holds its slot, and
 * MueveMediaHora steps the selection by half-hours.
 */
#include "solution/Rejilla.h"

#include <algorithm>

#include "files/Config.h"

// The single and list views of each kind share one table; any other view has none.
const TEntidad* TablaDeVista(int vista) {
  switch (vista) {
    case VistaProf:
    case VistaProfes:
      return Profesores;
    case VistaGrupo:
    case VistaGrupos:
      return Grupos;
    case VistaAula:
    case VistaAulas:
      return Aulas;
    default:
      return nullptr;
  }
}

// Entities in use in the table, or 0 for a null or unknown table; rows from this count on are not
// cells.
int NumUsadas(const TEntidad* tabla) {
  if (!tabla) return 0;
  if (tabla == Profesores) return NumProfesores;
  if (tabla == Grupos) return NumGrupos;
  if (tabla == Aulas) return NumAulas;
  return 0;
}

// ---------------------------------------------------------------------------------
// Geometry

int TGeometriaRejilla::AnchoTotal() const {
  if (NumColumnas <= 0) return 0;
  return AnchoColumna0 + Linea + (NumColumnas - 1) * (AnchoCelda + Linea);
}

int TGeometriaRejilla::AltoTotal() const {
  if (NumFilas <= 0) return 0;
  return AltoFila0 + Linea + (NumFilas - 1) * (AltoFila + Linea);
}

// Column 0 and row 0 stay fixed at the origin, and scrolled cells are placed from PrimeraColumna
// and PrimeraFila. A cell scrolled out to the left or above gets an empty rectangle; widths and
// heights come from AnchoColumna and AltoDeFila.
TRect TGeometriaRejilla::RectCelda(int columna, int fila) const {
  TRect r;
  if (columna < 0 || columna >= NumColumnas || fila < 0 || fila >= NumFilas) return r;
  if ((columna > 0 && columna < PrimeraColumna) || (fila > 0 && fila < PrimeraFila)) return r;
  r.left =
      columna == 0 ? 0 : AnchoColumna0 + Linea + (columna - PrimeraColumna) * (AnchoCelda + Linea);
  r.right = r.left + AnchoColumna(columna);
  r.top = fila == 0 ? 0 : AltoFila0 + Linea + (fila - PrimeraFila) * (AltoFila + Linea);
  r.bottom = r.top + AltoDeFila(fila);
  return r;
}

bool TGeometriaRejilla::CeldaEnPunto(int x, int y, int& columna, int& fila) const {
  if (x < 0 || y < 0 || NumColumnas <= 0 || NumFilas <= 0) return false;
  if (x < AnchoColumna0) {
    columna = 0;
  } else {
    const int dx = x - AnchoColumna0 - Linea;
    if (dx < 0 || AnchoCelda <= 0 || dx % (AnchoCelda + Linea) >= AnchoCelda) return false;
    columna = PrimeraColumna + dx / (AnchoCelda + Linea);
    if (columna >= NumColumnas) return false;
  }
  if (y < AltoFila0) {
    fila = 0;
  } else {
    const int dy = y - AltoFila0 - Linea;
    if (dy < 0 || AltoFila <= 0 || dy % (AltoFila + Linea) >= AltoFila) return false;
    fila = PrimeraFila + dy / (AltoFila + Linea);
    if (fila >= NumFilas) return false;
  }
  return true;
}

bool TGeometriaRejilla::CompletamenteVisible(int columna, int fila, int anchoVista,
                                             int altoVista) const {
  const TRect r = RectCelda(columna, fila);
  if (r.width() <= 0 || r.height() <= 0) return false;
  // The right edge must lie before anchoVista, while the bottom may reach altoVista.
  return r.right < anchoVista && r.bottom <= altoVista;
}

// Whole scrolled columns that fit after the header, never fewer than 1: a width of 400 with the
// numbers above gives (400 - 51) / 101 = 3.
int TGeometriaRejilla::ColumnasVisibles(int anchoVista) const {
  if (AnchoCelda <= 0) return 1;
  return std::max(1, (anchoVista - AnchoColumna0 - Linea) / (AnchoCelda + Linea));
}

int TGeometriaRejilla::FilasVisibles(int altoVista) const {
  if (AltoFila <= 0) return 1;
  return std::max(1, (altoVista - AltoFila0 - Linea) / (AltoFila + Linea));
}

// The largest first scrolled column that still fills the view: 6 columns with 3 visible give 3.
int TGeometriaRejilla::MaxPrimeraColumna(int anchoVista) const {
  return std::max(1, NumColumnas - ColumnasVisibles(anchoVista));
}

int TGeometriaRejilla::MaxPrimeraFila(int altoVista) const {
  return std::max(1, NumFilas - FilasVisibles(altoVista));
}

// Scrolls as little as needed: a target before the first visible column or row becomes the first,
// and one past the last visible becomes the last. A header target (0) scrolls nothing, and the
// result is then held between 1 and the last column or row.
void TGeometriaRejilla::HazVisible(int columna, int fila, int anchoVista, int altoVista) {
  if (columna >= 1) {
    if (columna < PrimeraColumna) PrimeraColumna = columna;
    const int n = ColumnasVisibles(anchoVista);
    if (columna >= PrimeraColumna + n) PrimeraColumna = columna - n + 1;
  }
  if (fila >= 1) {
    if (fila < PrimeraFila) PrimeraFila = fila;
    const int n = FilasVisibles(altoVista);
    if (fila >= PrimeraFila + n) PrimeraFila = fila - n + 1;
  }
  PrimeraColumna = std::clamp(PrimeraColumna, 1, std::max(1, NumColumnas - 1));
  PrimeraFila = std::clamp(PrimeraFila, 1, std::max(1, NumFilas - 1));
}

// ---------------------------------------------------------------------------------
// Lay-out

int AltoTextoFuente(int puntos) {
  // A font of that size has a Height of minus its rounded pixel size; that height, read
  // as points, is scaled once more.
  const int alto = (std::abs(puntos) * 96 + 36) / 72;
  // Example: 10 points give (960 + 36) / 72 = 13 pixels, and 13 * 96 / 72 = 17.
  return alto * 96 / 72;
}

TGeometriaRejilla DimensionaRejilla(TEstadoVista& estado, int altoTexto,
                                    const std::function<int(const char*)>& anchoTexto) {
  TGeometriaRejilla g;
  const TConfigCelda& c = *estado.Config;
  // HorasVista is kept in the state because Posicion divides list columns by it, so the grid must
  // be sized before cells are mapped.
  estado.HorasVista = std::max(0, c.UltimaHora - c.PrimeraHora + 1);
  // A single view has one column per day and one row per shown hour; a list view has one column
  // per day and shown hour and one row per listed entity; both add a header column and header row.
  if (EsVistaSimple(estado.Vista)) {
    g.NumColumnas = NumDias + 1;
    g.NumFilas = c.UltimaHora - c.PrimeraHora + 2;
  } else {
    g.NumColumnas = estado.HorasVista * NumDias + 1;
    g.NumFilas = static_cast<int>(estado.EntidadesVista.size()) + 1;
  }
  // Even with no day, hour or entity, the grid keeps its header.
  g.NumColumnas = std::max(1, g.NumColumnas);
  g.NumFilas = std::max(1, g.NumFilas);
  g.AnchoCelda = c.AnchoCelda + 20;
  g.AltoFila0 = altoTexto;
  // A row holds all of a cell's lines, twice over when each hour has two halves.
  g.AltoFila = c.AltoLinea * c.NumLineas * (UsarMediasHoras ? 2 : 1);
  if (EsVistaSimple(estado.Vista)) {
    // The single-view header column fits the widest hour label, at least 10 pixels, plus a
    // 10-pixel margin; only hours whose first half-hour row exists are measured.
    int w = 10;
    for (int h = 0; h < NumHoras && 2 * h < NumFilasHora; ++h)
      if (anchoTexto) w = std::max(w, anchoTexto(TablaHoras[2 * h].Texto));
    g.AnchoColumna0 = w + 10;
  } else {
    // The list header column is ten text heights wide for teachers and four for the other tables.
    g.AnchoColumna0 = altoTexto * (estado.Entidades == Profesores ? 10 : 4);
  }
  return g;
}

// ---------------------------------------------------------------------------------
// Cells and selection

namespace {

// Day, half-hour of the day and entity of a timetable cell (column and row from 1).
void Posicion(const TEstadoVista& e, int columna, int fila, int& dia, int& media, int& entidad) {
  const TConfigCelda& c = *e.Config;
  if (EsVistaSimple(e.Vista)) {
    dia = columna - 1;
    // Row 1 is PrimeraHora's first half: with PrimeraHora 2, row 1 gives media 2.
    media = (c.PrimeraHora + fila - 2) * 2;
    entidad = e.EntidadActual;
  } else {
    const int horas = std::max(1, e.HorasVista);
    // List columns run hour by hour within each day: with 6 hours from hour 1, column 8 is day 1,
    // media 2.
    dia = (columna - 1) / horas;
    media = ((columna - 1) % horas + c.PrimeraHora - 1) * 2;
    entidad = fila - 1 >= 0 && fila - 1 < static_cast<int>(e.EntidadesVista.size())
                  ? e.EntidadesVista[static_cast<std::size_t>(fila - 1)]
                  : -1;
  }
}

bool EntidadLibre(const TEntidad* tabla, int entidad) {
  // An index outside the table, or a row whose id is Ninguno, holds no entity.
  return !EnRango(entidad, MaxEntidades(tabla)) || tabla[entidad].id == Ninguno;
}

// The piece occupying the week slot, or -1 when the table, entity, occupation array or slot is
// missing or out of range.
int PiezaEn(const TEntidad* tabla, int entidad, int slot) {
  if (!tabla || !EnRango(entidad, MaxEntidades(tabla)) || !tabla[entidad].Ocupacion) return -1;
  if (!EnRango(slot, CeldasSemana)) return -1;
  return tabla[entidad].Ocupacion[slot];
}

}  // namespace

bool PosicionCelda(const TEstadoVista& estado, int columna, int fila, int& dia, int& media,
                   int& entidad) {
  if (!estado.Config || columna < 1 || fila < 1) return false;
  Posicion(estado, columna, fila, dia, media, entidad);
  // Only rows of entities in use are cells, so a list row past them gives false.
  return entidad >= 0 && entidad < NumUsadas(estado.Entidades);
}

int CeldaDeRaton(TEstadoVista& estado, const TGeometriaRejilla& g, int anchoVista, int altoVista,
                 int x, int y) {
  if (!estado.Config) return 0;
  int columna = 0, fila = 0;
  // Any visible part of a cell is that cell, a cut one too; a point beyond the view is none.
  if (x < 0 || y < 0 || x >= anchoVista || y >= altoVista) return 0;
  if (!g.CeldaEnPunto(x, y, columna, fila)) return 0;
  const TRect r = g.RectCelda(columna, fila);
  // A point in a header is read as column or row 1, while r keeps the header's own rectangle for
  // choosing the half.
  if (columna == 0) columna = 1;
  if (fila == 0) fila = 1;
  if (columna >= g.NumColumnas || fila >= g.NumFilas) return 0;
  TConfigCelda& c = *estado.Config;
  int dia = 0, media = 0, entidad = 0;
  Posicion(estado, columna, fila, dia, media, entidad);
  const int usadas = NumUsadas(estado.Entidades);
  if (!EsVistaSimple(estado.Vista)) {
    // An entity below 0 (a list without rows) is no cell.
    if (entidad < 0) return 0;
    // A list row past the last entity in use is pulled back to that entity.
    if (entidad >= usadas) entidad = usadas - 1;
    estado.EntidadActual = entidad;
  }
  // The configuration's selection changes only from here on, once the entity is known to be in
  // use.
  if (estado.EntidadActual < 0 || estado.EntidadActual >= usadas) return 0;
  c.DiaSel = dia;
  c.FranjaSel = media;
  c.EntidadSel = entidad;
  // The lower half of the rectangle hit selects the second half-hour: with top 100 and bottom 160,
  // y 131 gives 1 and y 130 gives 0.
  c.MitadSel = y > r.top + (r.bottom - r.top) / 2 ? 1 : 0;
  // The slot is day * 2 * NumHoras + media + half, the index into the entity's occupation.
  c.SesionSel = entidad >= 0
                    ? PiezaEn(estado.Entidades, entidad, dia * NumHoras * 2 + media + c.MitadSel)
                    : -1;
  return 1;
}

// Unlike PosicionCelda, this also rejects free rows, hours outside PrimeraHora..UltimaHora and
// days past NumDias; media gets the selected half only when half-hours are in use.
int CeldaActual(const TEstadoVista& estado, int columna, int fila, int& dia, int& media,
                int& entidad) {
  if (!estado.Config || columna < 1 || fila < 1) return 0;
  const TConfigCelda& c = *estado.Config;
  Posicion(estado, columna, fila, dia, media, entidad);
  if (entidad < 0 || entidad >= NumUsadas(estado.Entidades)) return 0;
  if (EntidadLibre(estado.Entidades, entidad)) return 0;
  const int hora = media / 2;
  if (hora < c.PrimeraHora - 1 || hora > c.UltimaHora - 1) return 0;
  if (dia < 0 || dia >= NumDias) return 0;
  if (UsarMediasHoras) media += c.MitadSel ? 1 : 0;
  return 1;
}

bool SeleccionaCeldaTeclado(TEstadoVista& estado, int columna, int fila) {
  if (!estado.Config) return false;
  if (columna < 1) columna = 1;
  if (fila < 1) fila = 1;
  TConfigCelda& c = *estado.Config;
  int dia = 0, media = 0, entidad = 0;
  Posicion(estado, columna, fila, dia, media, entidad);
  // The selection fields are written before the entity is checked, so they hold the new position
  // even when false is returned.
  c.DiaSel = dia;
  c.FranjaSel = media;
  c.EntidadSel = entidad;
  if (!EsVistaSimple(estado.Vista)) estado.EntidadActual = entidad;
  if (estado.EntidadActual < 0 || estado.EntidadActual >= NumUsadas(estado.Entidades) ||
      EntidadLibre(estado.Entidades, estado.EntidadActual))
    return false;
  c.SesionSel = entidad >= 0
                    ? PiezaEn(estado.Entidades, entidad, dia * NumHoras * 2 + media + c.MitadSel)
                    : -1;
  return true;
}

// The selection is rechecked against the occupation: if another piece or none now holds that slot,
// the answer is -1.
int SesionSelVigente(const TConfigCelda& c, const TEntidad* tabla) {
  if (c.SesionSel < 0 || c.DiaSel < 0 || c.FranjaSel < 0) return -1;
  const int slot = c.DiaSel * NumHoras * 2 + c.FranjaSel + (c.MitadSel ? 1 : 0);
  return PiezaEn(tabla, c.EntidadSel, slot) == c.SesionSel ? c.SesionSel : -1;
}

// Returns the row to select. Going up from the lower half stays in the row; going up from the
// upper half moves to the lower half of the previous row, or of the same row at row 1. Going down
// mirrors this, and at ultimaFila it returns to the same row's upper half.
int MueveMediaHora(TConfigCelda& config, bool arriba, int fila, int ultimaFila) {
  if (arriba) {
    if (config.MitadSel == 1) {
      config.MitadSel = 0;
      return fila;
    }
    config.MitadSel = 1;
    return fila > 1 ? fila - 1 : fila;
  }
  if (config.MitadSel == 0) {
    config.MitadSel = 1;
    return fila;
  }
  config.MitadSel = 0;
  return fila < ultimaFila ? fila + 1 : fila;
}
