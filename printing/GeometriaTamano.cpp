/*
 * Pure geometry for a move-and-resize handle over a target rectangle; the functions share no
 * state. ZonaRaton classifies a mouse point as inside or on a border and picks a cursor.
 * RectArrastre, LimitaRaton, LimitaMinimo and AjustaRectARejilla turn a mouse drag into clamped,
 * minimum-sized and grid-snapped bounds. Empuja and EmpujaAlineado apply one-pixel keyboard
 * nudges, and RectAlineado gives the bounds an alignment imposes. The four side predicates let one
 * border value steer which edges every drag, minimum and snap step touches.
 */
#include "printing/GeometriaTamano.h"

#include <algorithm>

namespace {

// A corner belongs to both sides it touches, so sbTopLeft counts as left and as top; sbNone counts
// as no side, so a resize with it leaves every edge in place.
bool EsBordeIzquierdo(TSizingBorder b) {
  return b == TSizingBorder::sbLeft || b == TSizingBorder::sbTopLeft ||
         b == TSizingBorder::sbBottomLeft;
}
bool EsBordeSuperior(TSizingBorder b) {
  return b == TSizingBorder::sbTop || b == TSizingBorder::sbTopLeft ||
         b == TSizingBorder::sbTopRight;
}
bool EsBordeDerecho(TSizingBorder b) {
  return b == TSizingBorder::sbRight || b == TSizingBorder::sbTopRight ||
         b == TSizingBorder::sbBottomRight;
}
bool EsBordeInferior(TSizingBorder b) {
  return b == TSizingBorder::sbBottom || b == TSizingBorder::sbBottomLeft ||
         b == TSizingBorder::sbBottomRight;
}

}  // namespace

TZonaRaton ZonaRaton(int x, int y, int ancho, int alto, TControlActions acciones, bool sobreHijo,
                     TAlign alineacion) {
  using B = TSizingBorder;
  using C = TCursorTamano;
  using A = TAlign;
  const bool libre = alineacion == A::alNone;
  const int m = MargenInteriorMover;
  // The inside test runs before the border tests. With m = 4 and ancho = 100, x from 4 to 95 is
  // inside, so only 4 pixels per side reach the border code. A point such as (4, 0) is not inside
  // and becomes a corner, because izq below uses z = 5.
  if (x >= m && x < ancho - m && y >= m && y < alto - m) {
    // A visible child of the target always shows the arrow and never starts a drag, whatever the
    // allowed actions.
    if (sobreHijo) return {B::sbNone, C::Flecha};
    // Only a free target that may move shows the move cursor inside; caSizeOnly or any alignment
    // gives the arrow.
    return {B::sbNone, libre && acciones != TControlActions::caSizeOnly ? C::Mover : C::Flecha};
  }
  const int z = AnchoZonaBorde;
  // With z = 5 and ancho = 100, izq holds for x 0..4 and der for x 96..99. On a handle narrower
  // than about 10 pixels both may hold, and the left rows below win because they are tested first.
  const bool izq = x<z, arr = y<z, der = x> ancho - z, aba = y> alto - z;
  // A move-only target has no sizing border; the whole rim behaves like the inside.
  if (acciones == TControlActions::caMoveOnly) return {B::sbNone, libre ? C::Mover : C::Flecha};
  // Sizing only: the left and top borders (and the corners touching them) do not size.
  if (acciones == TControlActions::caSizeOnly && libre && (izq || arr))
    return {B::sbNone, C::Flecha};
  // The first row that matches and that the alignment allows: corners only for a free
  // target, an edge also for a target stuck to the opposite side.
  if (libre && izq && arr) return {B::sbTopLeft, C::NoroesteSureste};
  // For example, an alRight target clicked in its top-left corner fails both corner rows, because
  // it is not free, and falls to sbLeft on the next line.
  if (libre && izq && aba) return {B::sbBottomLeft, C::NoresteSuroeste};
  if (izq && (libre || alineacion == A::alRight)) return {B::sbLeft, C::OesteEste};
  if (libre && der && arr) return {B::sbTopRight, C::NoresteSuroeste};
  if (libre && der && aba) return {B::sbBottomRight, C::NoroesteSureste};
  if (der && (libre || alineacion == A::alLeft)) return {B::sbRight, C::OesteEste};
  if (arr && (libre || alineacion == A::alBottom)) return {B::sbTop, C::NorteSur};
  if (aba && (libre || alineacion == A::alTop)) return {B::sbBottom, C::NorteSur};
  // Reached in the rim when the alignment allows no edge there, for instance every rim point of an
  // alClient target; the cursor is left as it was.
  return {B::sbNone, C::SinCambio};
}

// x and y are where the handle's top-left corner would be if it followed the mouse. Move example:
// original (10,10,60,40), press at (5,5), mouse at (30,20) gives (25,15,75,45). For a right-edge
// resize, a press at inicioX 48 and a mouse at 70 give Right = 22 + 50 = 72, so the edge follows
// the mouse by the same 12 pixels.
TRectangulo RectArrastre(TMouseOp operacion, TSizingBorder borde, int ratonX, int ratonY,
                         int inicioX, int inicioY, const TRectangulo& original) {
  TRectangulo r = original;
  const int x = ratonX - inicioX, y = ratonY - inicioY;
  if (operacion == TMouseOp::moMoving) {
    r.Left = x;
    r.Top = y;
    r.Right = x + original.Ancho();
    r.Bottom = y + original.Alto();
    return r;
  }
  // moNone returns the original bounds untouched.
  if (operacion != TMouseOp::moResizing) return r;
  if (EsBordeIzquierdo(borde)) r.Left = x;
  if (EsBordeSuperior(borde)) r.Top = y;
  if (EsBordeDerecho(borde)) r.Right = x + original.Ancho();
  if (EsBordeInferior(borde)) r.Bottom = y + original.Alto();
  return r;
}

void LimitaRaton(int& x, int& y, int ancho, int alto) {
  // std::max keeps the upper bound at least 0, so std::clamp never receives hi < lo; with ancho 0
  // the point becomes 0.
  x = std::clamp(x, 0, std::max(0, ancho - 1));
  y = std::clamp(y, 0, std::max(0, alto - 1));
}

// Only the edge on the dragged side moves back; top, bottom and sbNone borders make the width grow
// at the right. Example: sbLeft, r.Left 50, r.Right 52, minAncho 10 gives Left 42.
TRectangulo LimitaMinimo(TSizingBorder borde, const TRectangulo& r, int minAncho, int minAlto) {
  TRectangulo s = r;
  if (s.Ancho() < minAncho) {
    if (EsBordeIzquierdo(borde))
      s.Left = s.Right - minAncho;
    else
      s.Right = s.Left + minAncho;
  }
  if (s.Alto() < minAlto) {
    if (EsBordeSuperior(borde))
      s.Top = s.Bottom - minAlto;
    else
      s.Bottom = s.Top + minAlto;
  }
  return s;
}

int AjustaARejilla(int valor, int rejilla, int origen) {
  // A grid of 0 or 1 disables snapping.
  if (rejilla <= 1) return valor;
  // C++ remainders take the sign of the dividend, as the rule wants.
  const int r = (valor - origen % rejilla) % rejilla;
  // Example with rejilla 8 and origen 2: 23 gives r = 21 % 8 = 5, not below 4, so 23 + 3 = 26. 20
  // gives r = 2, so 18. Left of the origin, -3 with origen 0 gives r = -3, so it goes up to 0.
  return r < rejilla / 2 ? valor - r : valor + rejilla - r;
}

TRectangulo AjustaRectARejilla(TMouseOp operacion, TSizingBorder borde, const TRectangulo& r,
                               int rejilla, int origenX, int origenY, int minAncho, int minAlto) {
  TRectangulo s{AjustaARejilla(r.Left, rejilla, origenX), AjustaARejilla(r.Top, rejilla, origenY),
                AjustaARejilla(r.Right, rejilla, origenX),
                AjustaARejilla(r.Bottom, rejilla, origenY)};
  // Snapping may bring two edges closer than the minimum: the dragged ones give way,
  // a step of the grid at a time so that they stay on it.
  const bool mueve = operacion == TMouseOp::moMoving;
  // Each step is at least 1, so the loop always ends. Example with grid 8, snapped width 8 and
  // minAncho 10: one step gives width 16. A left drag moves Left by -8, anything else moves Right
  // by +8.
  while (s.Ancho() < minAncho) {
    if (!mueve && EsBordeIzquierdo(borde))
      s.Left -= std::max(1, rejilla);
    else
      s.Right += std::max(1, rejilla);
  }
  while (s.Alto() < minAlto) {
    if (!mueve && EsBordeSuperior(borde))
      s.Top -= std::max(1, rejilla);
    else
      s.Bottom += std::max(1, rejilla);
  }
  return s;
}

// caMoveOnly never sizes, caSizeOnly always sizes, and caSizeMove follows Shift.
bool EmpujeCambiaTamano(bool shift, TControlActions acciones) {
  if (acciones == TControlActions::caMoveOnly) return false;
  if (acciones == TControlActions::caSizeOnly) return true;
  return shift;
}

TRectangulo Empuja(const TRectangulo& r, TFlecha flecha, bool tamano, TControlActions acciones,
                   int minAncho, int minAlto) {
  TRectangulo s = r;
  int dx = 0, dy = 0;
  switch (flecha) {
    case TFlecha::Izquierda:
      dx = -1;
      break;
    case TFlecha::Derecha:
      dx = 1;
      break;
    case TFlecha::Arriba:
      dy = -1;
      break;
    case TFlecha::Abajo:
      dy = 1;
      break;
  }
  // Sizing moves only the right and bottom edges, so Left and Up shrink while Right and Down grow.
  if (EmpujeCambiaTamano(tamano, acciones)) {
    s.Right += dx;
    s.Bottom += dy;
  } else {
    s.Left += dx;
    s.Right += dx;
    s.Top += dy;
    s.Bottom += dy;
  }
  // Width 10 with minAncho 10 and a sizing Left arrow becomes 9 and is raised back to 10; a plain
  // move keeps the size, so this bites only on bounds already below the minimum.
  if (s.Ancho() < minAncho) s.Right = s.Left + minAncho;
  if (s.Alto() < minAlto) s.Bottom = s.Top + minAlto;
  return s;
}

TRectangulo EmpujaAlineado(const TRectangulo& r, TFlecha flecha, TAlign alineacion, int minAncho,
                           int minAlto) {
  TRectangulo s = r;
  const bool izq = flecha == TFlecha::Izquierda, der = flecha == TFlecha::Derecha;
  const bool arr = flecha == TFlecha::Arriba, aba = flecha == TFlecha::Abajo;
  // The free edge is the one facing the container's inside. Shrinking stops at the minimum;
  // growing has no limit. Example alTop, Top 0, Bottom 30, minAlto 30, Up: max(29, 30) keeps 30.
  switch (alineacion) {
    case TAlign::alTop:
      if (arr) s.Bottom = std::max(s.Bottom - 1, s.Top + minAlto);
      if (aba) ++s.Bottom;
      break;
    case TAlign::alBottom:
      if (arr) --s.Top;
      if (aba) s.Top = std::min(s.Top + 1, s.Bottom - minAlto);
      break;
    case TAlign::alLeft:
      if (izq) s.Right = std::max(s.Right - 1, s.Left + minAncho);
      if (der) ++s.Right;
      break;
    case TAlign::alRight:
      if (izq) --s.Left;
      if (der) s.Left = std::min(s.Left + 1, s.Right - minAncho);
      break;
    // alNone and alClient are not nudged here.
    default:
      break;
  }
  return s;
}

// The target keeps only the dimension across its side. Example: alBottom, r height 40, container
// 300 high gives (0, 260, ancho, 300).
TRectangulo RectAlineado(TAlign alineacion, const TRectangulo& r, int ancho, int alto) {
  switch (alineacion) {
    case TAlign::alTop:
      return {0, 0, ancho, r.Alto()};
    case TAlign::alBottom:
      return {0, alto - r.Alto(), ancho, alto};
    case TAlign::alLeft:
      return {0, 0, r.Ancho(), alto};
    case TAlign::alRight:
      return {ancho - r.Ancho(), 0, ancho, alto};
    case TAlign::alClient:
      return {0, 0, ancho, alto};
    default:
      return r;
  }
}
