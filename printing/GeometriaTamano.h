// The geometry of the move and resize handle (TSizeControl) as plain functions: which
// border of the handle lies under the mouse and the cursor it shows, the rectangle a
// drag makes, the grid snap of released edges, the minimum size and the keyboard nudge.
// Rectangles are (left, top, right, bottom) with the right and bottom edges outside, in
// the coordinates of the control that holds the target.
#pragma once

#include <cstdint>

struct TRectangulo {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
  int32_t Ancho() const { return Right - Left; }
  int32_t Alto() const { return Bottom - Top; }
  bool operator==(const TRectangulo&) const = default;
};

// What the user may do with the target.
enum class TControlActions { caSizeMove, caSizeOnly, caMoveOnly };

// The drag in progress.
enum class TMouseOp { moNone, moResizing, moMoving };

// The border of the handle under the mouse.
enum class TSizingBorder {
  sbNone,
  sbLeft,
  sbTopLeft,
  sbTop,
  sbTopRight,
  sbRight,
  sbBottomRight,
  sbBottom,
  sbBottomLeft
};

// How a control sits in its container: free, or stuck to one side (its other three edges
// follow the container: only the free edge can be sized), or filling it.
enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

// The cursor the handle shows; SinCambio leaves the one it has.
enum class TCursorTamano {
  SinCambio,
  Flecha,
  Mover,
  NoroesteSureste,  // top-left and bottom-right corners
  NoresteSuroeste,  // top-right and bottom-left corners
  OesteEste,
  NorteSur
};

inline constexpr int AnchoZonaBorde = 5;       // pixels from each side that size
inline constexpr int MargenInteriorMover = 4;  // the inside area starts this far in

struct TZonaRaton {
  TSizingBorder Borde = TSizingBorder::sbNone;
  TCursorTamano Cursor = TCursorTamano::SinCambio;
  bool operator==(const TZonaRaton&) const = default;
};

// The border and cursor for the mouse at (x, y) in the handle's own coordinates (size
// ancho × alto). sobreHijo: the point lies on a visible control inside the target (the
// arrow shows there and the border is sbNone). An aligned target neither moves nor sizes
// by its corners; only its free edge sizes (a target filling its container has none).
TZonaRaton ZonaRaton(int x, int y, int ancho, int alto, TControlActions acciones,
                     bool sobreHijo = false, TAlign alineacion = TAlign::alNone);

// The drag rectangle for the mouse at raton (in the container's coordinates), the press
// having been at inicio in the handle's own coordinates over the handle's bounds
// original: a move keeps the size with the top-left corner at raton - inicio; a resize
// moves the edges of the border dragged.
TRectangulo RectArrastre(TMouseOp operacion, TSizingBorder borde, int ratonX, int ratonY,
                         int inicioX, int inicioY, const TRectangulo& original);

// The mouse point kept inside the container's area (0, 0, ancho, alto): a drag never
// reaches beyond the control that holds the target.
void LimitaRaton(int& x, int& y, int ancho, int alto);

// Keeps a resized rectangle at least minAncho × minAlto by holding back the edges the
// border drags (the opposite edges stay where they were).
TRectangulo LimitaMinimo(TSizingBorder borde, const TRectangulo& r, int minAncho, int minAlto);

// One edge value snapped to a grid of the given spacing whose origin lies at origen
// (both in the same coordinates): a remainder below half the grid moves the value down
// to the line, a remainder of half or more moves it up to the next one. The remainders
// take the sign of the dividend, so left of the origin a value always goes up to the
// line above it.
int AjustaARejilla(int valor, int rejilla, int origen);
// The four edges snapped; with the minimum kept afterwards by moving the dragged edges
// (sbNone: a move keeps its size and only its left and top edges snap the size along).
TRectangulo AjustaRectARejilla(TMouseOp operacion, TSizingBorder borde, const TRectangulo& r,
                               int rejilla, int origenX, int origenY, int minAncho, int minAlto);

// Arrow keys on the keyboard.
enum class TFlecha { Izquierda, Arriba, Derecha, Abajo };

// The keyboard nudge of an unaligned target: without tamano the bounds move one pixel
// towards the arrow; with tamano the right edge (left and right arrows) or the bottom
// edge (up and down) moves one pixel; then the size is raised to the minimum by moving
// the right and bottom edges. With caMoveOnly tamano is ignored, with caSizeOnly implied.
TRectangulo Empuja(const TRectangulo& r, TFlecha flecha, bool tamano, TControlActions acciones,
                   int minAncho, int minAlto);
// The keyboard sizing of an aligned target: only its free edge moves one pixel (top:
// Up shrinks and Down grows; bottom: Up grows and Down shrinks; left: Left shrinks and
// Right grows; right: Left grows and Right shrinks), never below the minimum; the other
// arrows, and a target filling its container, change nothing.
TRectangulo EmpujaAlineado(const TRectangulo& r, TFlecha flecha, TAlign alineacion, int minAncho,
                           int minAlto);
// The bounds an alignment gives a control of bounds r in a container ancho × alto: stuck
// to its side across the whole container, keeping its own height (top, bottom) or width
// (left, right); the whole container for alClient; r unchanged for alNone.
TRectangulo RectAlineado(TAlign alineacion, const TRectangulo& r, int ancho, int alto);

// Whether the nudge sizes (Shift held, as the control actions allow).
bool EmpujeCambiaTamano(bool shift, TControlActions acciones);
