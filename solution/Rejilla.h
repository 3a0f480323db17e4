// The timetable grid of a solution window without its widget: the view kinds, what a
// window shows (view kind, entity table, current entity, the rows of a list view), the
// grid's geometry (column widths, row heights, one fixed title row and column, scrolling
// by whole cells, hit test) and the mapping of grid cells, mouse points and keys to the
// selected cell that the view kind's cell layout keeps.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "files/ConfigCelda.h"
#include "model/Modelo.h"

// TVistaSoluc: kinds 1 to 3 show one timetable (days across, hours down), 4 to 6 one row
// per entity (days x hours across).
inline constexpr int VistaProf = 1;
inline constexpr int VistaGrupo = 2;
inline constexpr int VistaAula = 3;
inline constexpr int VistaProfes = 4;
inline constexpr int VistaGrupos = 5;
inline constexpr int VistaAulas = 6;

inline bool EsVistaSimple(int vista) {
  return vista <= VistaAula;
}
// The entity table of a view kind (null for any other number).
const TEntidad* TablaDeVista(int vista);

// What one solution window shows. The selection lives in *Config (shared by every
// window showing the same kind).
struct TEstadoVista {
  int Vista = VistaProf;
  const TEntidad* Entidades = nullptr;
  int EntidadActual = 0;
  int HorasVista = 0;
  TConfigCelda* Config = nullptr;
  std::vector<int> EntidadesVista;  // list views: the model index of each grid row
};

// The used count of the entity table of the view (NumProfesores, NumGrupos, NumAulas).
int NumUsadas(const TEntidad* tabla);

// A rectangle with inclusive left/top and exclusive right/bottom, as the painter uses.
struct TRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool contiene(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

// Column widths and row heights of a grid, with the first column and row fixed and the
// rest scrolled by whole cells. Each cell is followed by a grid line of one pixel.
class TGeometriaRejilla {
 public:
  int NumColumnas = 0;
  int NumFilas = 0;
  int AnchoColumna0 = 50;
  int AnchoCelda = 0;  // every other column
  int AltoFila0 = 0;
  int AltoFila = 0;        // every other row
  int PrimeraColumna = 1;  // first scrolled column shown (LeftCol)
  int PrimeraFila = 1;     // first scrolled row shown (TopRow)
  static constexpr int Linea = 1;

  int AnchoColumna(int c) const { return c == 0 ? AnchoColumna0 : AnchoCelda; }
  int AltoDeFila(int r) const { return r == 0 ? AltoFila0 : AltoFila; }
  // Whole size of the grid drawn without scrolling.
  int AnchoTotal() const;
  int AltoTotal() const;
  // The rectangle of a cell at the current scroll position (empty when it is scrolled out).
  TRect RectCelda(int columna, int fila) const;
  // The cell under a point of the view; false outside every cell (on a line or beyond).
  bool CeldaEnPunto(int x, int y, int& columna, int& fila) const;
  // Whether the cell lies fully inside a view of that size: its right edge strictly
  // left of the view's right edge, its bottom not past the view's bottom.
  bool CompletamenteVisible(int columna, int fila, int anchoVista, int altoVista) const;
  // Scrolled columns and rows that fit a view, at least 1.
  int ColumnasVisibles(int anchoVista) const;
  int FilasVisibles(int altoVista) const;
  // Largest LeftCol and TopRow that still fill the view.
  int MaxPrimeraColumna(int anchoVista) const;
  int MaxPrimeraFila(int altoVista) const;
  // Scrolls the least needed so the cell is fully visible.
  void HazVisible(int columna, int fila, int anchoVista, int altoVista);
};

// AltoTexto: the pixel height of a text line of a font of that size in points, at the
// fixed logical 96 pixels per inch (the font's Height rounded, then scaled once more).
int AltoTextoFuente(int puntos);

// DimensionaRejilla: lays a grid out for the window's view from the layout. anchoTexto
// measures a text in the grid's font (the hour labels of single views); altoTexto is
// AltoTextoFuente of the layout's other-texts font. Sets estado.HorasVista.
TGeometriaRejilla DimensionaRejilla(TEstadoVista& estado, int altoTexto,
                                    const std::function<int(const char*)>& anchoTexto);

// The day, half-hour of the day (even: 2 x hour index) and entity of a grid cell of the
// view; false when the cell is a title or its entity is below 0 or not used.
bool PosicionCelda(const TEstadoVista& estado, int columna, int fila, int& dia, int& media,
                   int& entidad);

// CeldaDeRaton: hit test of the point against the grid shown in a view of that size: a
// cell partly in sight is hit by any visible part of it. On 1 the layout's selection holds the cell
// (entity, day, slot, half, session).
int CeldaDeRaton(TEstadoVista& estado, const TGeometriaRejilla& g, int anchoVista, int altoVista,
                 int x, int y);

// CeldaActual: the cell at the grid's current column and row; 1 with the day, the
// half-hour of the day (plus the selected half in half-hour mode) and the entity.
int CeldaActual(const TEstadoVista& estado, int columna, int fila, int& dia, int& media,
                int& entidad);

// The selection after a key was released with the grid at (columna, fila) (DrawGridKeyUp
// step 1 to 3); false when the entity is not used or free (nothing more to do).
bool SeleccionaCeldaTeclado(TEstadoVista& estado, int columna, int fila);

// The layout's selected session as the cells may still show it: the piece that stands at
// the selected cell of `tabla` (the entity table of the layout's view), else -1. A
// selection kept from another school, or from before the pieces were placed anew, names
// a piece that is no longer there.
int SesionSelVigente(const TConfigCelda& config, const TEntidad* tabla);

// Half-hour mode: the arrow keys move by halves. Returns the grid row after Up (arriba)
// or Down at fila (rows 1 .. ultimaFila), with the layout's selected half updated.
int MueveMediaHora(TConfigCelda& config, bool arriba, int fila, int ultimaFila);
