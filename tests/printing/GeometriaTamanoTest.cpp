// The handle's geometry: border zones and cursors, drag rectangles, the grid snap, the
// minimum size and the keyboard nudge.
#include <gtest/gtest.h>

#include "printing/GeometriaTamano.h"

namespace {

using B = TSizingBorder;
using C = TCursorTamano;
using A = TControlActions;

struct CasoZona {
  int x, y;
  A acciones;
  bool sobreHijo;
  B borde;
  C cursor;
};

// A handle of 40 × 20: the inside starts 4 pixels in, the border zone is 5 pixels wide
// and the inside wins where they overlap.
TEST(GeometriaTamano, ZonasDelBordeYCursores) {
  const CasoZona casos[] = {
      {20, 10, A::caSizeMove, false, B::sbNone, C::Mover},
      {4, 4, A::caSizeMove, false, B::sbNone, C::Mover},
      {35, 15, A::caSizeMove, false, B::sbNone, C::Mover},
      {20, 10, A::caSizeMove, true, B::sbNone, C::Flecha},
      {20, 10, A::caSizeOnly, false, B::sbNone, C::Flecha},
      {0, 0, A::caSizeMove, false, B::sbTopLeft, C::NoroesteSureste},
      {3, 19, A::caSizeMove, false, B::sbBottomLeft, C::NoresteSuroeste},
      {0, 10, A::caSizeMove, false, B::sbLeft, C::OesteEste},
      {39, 0, A::caSizeMove, false, B::sbTopRight, C::NoresteSuroeste},
      {36, 16, A::caSizeMove, false, B::sbBottomRight, C::NoroesteSureste},
      {36, 10, A::caSizeMove, false, B::sbRight, C::OesteEste},
      {20, 2, A::caSizeMove, false, B::sbTop, C::NorteSur},
      {20, 19, A::caSizeMove, false, B::sbBottom, C::NorteSur},
      // Move only: the border moves too.
      {0, 0, A::caMoveOnly, false, B::sbNone, C::Mover},
      {39, 19, A::caMoveOnly, false, B::sbNone, C::Mover},
      // Size only: the left and top borders and the corners touching them do nothing.
      {0, 10, A::caSizeOnly, false, B::sbNone, C::Flecha},
      {20, 0, A::caSizeOnly, false, B::sbNone, C::Flecha},
      {39, 0, A::caSizeOnly, false, B::sbNone, C::Flecha},
      {0, 19, A::caSizeOnly, false, B::sbNone, C::Flecha},
      {39, 10, A::caSizeOnly, false, B::sbRight, C::OesteEste},
      {20, 19, A::caSizeOnly, false, B::sbBottom, C::NorteSur},
      {39, 19, A::caSizeOnly, false, B::sbBottomRight, C::NoroesteSureste},
  };
  for (const CasoZona& c : casos) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    EXPECT_EQ(ZonaRaton(c.x, c.y, 40, 20, c.acciones, c.sobreHijo),
              (TZonaRaton{c.borde, c.cursor}));
  }
}

// An aligned target: no move, no corner; only the edge away from its side sizes (the
// opposite one for a target stuck to the top, bottom, left or right), none when it fills
// its container. Move only shows the arrow on its border.
TEST(GeometriaTamano, ZonasDeUnObjetivoAlineado) {
  using L = TAlign;
  struct Caso {
    int x, y;
    A acciones;
    L alineacion;
    B borde;
    C cursor;
  };
  const Caso casos[] = {
      {20, 10, A::caSizeMove, L::alTop, B::sbNone, C::Flecha},
      {20, 19, A::caSizeMove, L::alTop, B::sbBottom, C::NorteSur},
      {39, 19, A::caSizeMove, L::alTop, B::sbBottom, C::NorteSur},
      {20, 0, A::caSizeMove, L::alTop, B::sbNone, C::SinCambio},
      {0, 10, A::caSizeMove, L::alTop, B::sbNone, C::SinCambio},
      {20, 0, A::caSizeMove, L::alBottom, B::sbTop, C::NorteSur},
      {20, 19, A::caSizeMove, L::alBottom, B::sbNone, C::SinCambio},
      {39, 10, A::caSizeMove, L::alLeft, B::sbRight, C::OesteEste},
      {0, 10, A::caSizeMove, L::alLeft, B::sbNone, C::SinCambio},
      {0, 0, A::caSizeMove, L::alRight, B::sbLeft, C::OesteEste},
      {39, 19, A::caSizeMove, L::alClient, B::sbNone, C::SinCambio},
      {20, 19, A::caMoveOnly, L::alTop, B::sbNone, C::Flecha},
      // Size only leaves the free edge of an aligned target to size, whichever it is.
      {20, 0, A::caSizeOnly, L::alBottom, B::sbTop, C::NorteSur},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << static_cast<int>(c.alineacion));
    EXPECT_EQ(ZonaRaton(c.x, c.y, 40, 20, c.acciones, false, c.alineacion),
              (TZonaRaton{c.borde, c.cursor}));
  }
}

// The keyboard sizes an aligned target by its free edge only, down to the minimum.
TEST(GeometriaTamano, EmpujeDeUnObjetivoAlineado) {
  using L = TAlign;
  using F = TFlecha;
  const TRectangulo r{0, 0, 100, 20};
  struct Caso {
    L alineacion;
    F flecha;
    TRectangulo esperado;
  };
  const Caso casos[] = {
      {L::alTop, F::Arriba, {0, 0, 100, 19}},
      {L::alTop, F::Abajo, {0, 0, 100, 21}},
      {L::alTop, F::Izquierda, r},
      {L::alBottom, F::Arriba, {0, -1, 100, 20}},
      {L::alBottom, F::Abajo, {0, 1, 100, 20}},
      {L::alLeft, F::Izquierda, {0, 0, 99, 20}},
      {L::alLeft, F::Derecha, {0, 0, 101, 20}},
      {L::alLeft, F::Abajo, r},
      {L::alRight, F::Izquierda, {-1, 0, 100, 20}},
      {L::alRight, F::Derecha, {1, 0, 100, 20}},
      {L::alClient, F::Abajo, r},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(EmpujaAlineado(r, c.flecha, c.alineacion, 5, 5), c.esperado)
        << static_cast<int>(c.alineacion) << " " << static_cast<int>(c.flecha);
  EXPECT_EQ(EmpujaAlineado({0, 0, 100, 5}, F::Arriba, L::alTop, 5, 5), (TRectangulo{0, 0, 100, 5}));
  EXPECT_EQ(EmpujaAlineado({0, 0, 100, 5}, F::Abajo, L::alBottom, 5, 5),
            (TRectangulo{0, 0, 100, 5}));
}

TEST(GeometriaTamano, RectanguloAlineado) {
  using L = TAlign;
  const TRectangulo r{10, 20, 40, 35};  // 30 × 15
  EXPECT_EQ(RectAlineado(L::alNone, r, 200, 100), r);
  EXPECT_EQ(RectAlineado(L::alTop, r, 200, 100), (TRectangulo{0, 0, 200, 15}));
  EXPECT_EQ(RectAlineado(L::alBottom, r, 200, 100), (TRectangulo{0, 85, 200, 100}));
  EXPECT_EQ(RectAlineado(L::alLeft, r, 200, 100), (TRectangulo{0, 0, 30, 100}));
  EXPECT_EQ(RectAlineado(L::alRight, r, 200, 100), (TRectangulo{170, 0, 200, 100}));
  EXPECT_EQ(RectAlineado(L::alClient, r, 200, 100), (TRectangulo{0, 0, 200, 100}));
}

// A handle smaller than its two margins has no inside: every point is a border.
TEST(GeometriaTamano, HandlePequenoEsTodoBorde) {
  EXPECT_EQ(ZonaRaton(2, 2, 5, 5, A::caSizeMove).Borde, B::sbTopLeft);
  EXPECT_EQ(ZonaRaton(4, 4, 5, 5, A::caSizeMove).Borde, B::sbTopLeft);
}

struct CasoArrastre {
  TMouseOp op;
  B borde;
  int mx, my, sx, sy;
  TRectangulo esperado;
};

TEST(GeometriaTamano, RectanguloDelArrastre) {
  const TRectangulo original{10, 20, 50, 40};  // 40 × 20
  const CasoArrastre casos[] = {
      // A move keeps the size; the corner lands at the mouse less the press point.
      {TMouseOp::moMoving, B::sbNone, 30, 35, 5, 5, {25, 30, 65, 50}},
      {TMouseOp::moMoving, B::sbNone, 2, 1, 5, 5, {-3, -4, 37, 16}},
      // Resizing moves only the edges of the border dragged.
      {TMouseOp::moResizing, B::sbRight, 60, 30, 38, 10, {10, 20, 62, 40}},
      {TMouseOp::moResizing, B::sbBottom, 30, 50, 20, 18, {10, 20, 50, 52}},
      {TMouseOp::moResizing, B::sbLeft, 4, 30, 1, 10, {3, 20, 50, 40}},
      {TMouseOp::moResizing, B::sbTop, 30, 12, 20, 1, {10, 11, 50, 40}},
      {TMouseOp::moResizing, B::sbTopLeft, 8, 18, 1, 1, {7, 17, 50, 40}},
      {TMouseOp::moResizing, B::sbBottomRight, 55, 45, 39, 19, {10, 20, 56, 46}},
      {TMouseOp::moResizing, B::sbTopRight, 55, 15, 39, 1, {10, 14, 56, 40}},
      {TMouseOp::moResizing, B::sbBottomLeft, 5, 45, 1, 19, {4, 20, 50, 46}},
      // No operation: nothing changes.
      {TMouseOp::moNone, B::sbRight, 90, 90, 0, 0, {10, 20, 50, 40}},
  };
  for (const CasoArrastre& c : casos) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.borde) << " " << c.mx << "," << c.my);
    EXPECT_EQ(RectArrastre(c.op, c.borde, c.mx, c.my, c.sx, c.sy, original), c.esperado);
  }
}

TEST(GeometriaTamano, RatonDentroDelContenedor) {
  struct Caso {
    int x, y, ex, ey;
  } casos[] = {{5, 5, 5, 5}, {-3, 7, 0, 7}, {120, -1, 99, 0}, {100, 50, 99, 49}};
  for (const Caso& c : casos) {
    int x = c.x, y = c.y;
    LimitaRaton(x, y, 100, 50);
    EXPECT_EQ(x, c.ex);
    EXPECT_EQ(y, c.ey);
  }
}

TEST(GeometriaTamano, MinimoCincoPorCinco) {
  struct Caso {
    B borde;
    TRectangulo r, esperado;
  } casos[] = {
      {B::sbRight, {10, 10, 12, 30}, {10, 10, 15, 30}},
      {B::sbLeft, {40, 10, 42, 30}, {37, 10, 42, 30}},
      {B::sbTop, {10, 29, 40, 30}, {10, 25, 40, 30}},
      {B::sbBottom, {10, 10, 40, 8}, {10, 10, 40, 15}},
      {B::sbTopLeft, {50, 50, 20, 20}, {15, 15, 20, 20}},
      {B::sbBottomRight, {10, 10, 40, 40}, {10, 10, 40, 40}},
  };
  for (const auto& c : casos) EXPECT_EQ(LimitaMinimo(c.borde, c.r, 5, 5), c.esperado);
}

struct CasoRejilla {
  int valor, rejilla, origen, esperado;
};

// A remainder below half the grid goes down, half or more goes up; the remainder takes
// the dividend's sign, so left of the origin every value goes up to the line above it.
TEST(GeometriaTamano, AjusteARejilla) {
  const CasoRejilla casos[] = {
      {10, 2, 0, 10},  {11, 2, 0, 12}, {13, 2, 0, 14}, {0, 2, 0, 0},   {-1, 2, 0, 0},
      {-2, 2, 0, -2},  {-3, 2, 0, -2}, {11, 2, 1, 11}, {12, 2, 1, 13}, {12, 2, 7, 13},
      {17, 8, 0, 16},  {19, 8, 0, 16}, {20, 8, 0, 24}, {23, 8, 0, 24}, {20, 8, 3, 19},
      {-5, 8, 0, 0},   {-3, 8, 0, 0},  {-9, 8, 0, -8}, {7, 1, 0, 7},   {7, 0, 0, 7},
      {12, 2, -3, 13},
  };
  for (const CasoRejilla& c : casos) {
    SCOPED_TRACE(testing::Message() << c.valor << " grid " << c.rejilla << " origin " << c.origen);
    EXPECT_EQ(AjustaARejilla(c.valor, c.rejilla, c.origen), c.esperado);
  }
}

TEST(GeometriaTamano, RectanguloAjustadoGuardaElMinimo) {
  // Each edge snaps on its own: an odd width can change on a move.
  EXPECT_EQ(AjustaRectARejilla(TMouseOp::moMoving, B::sbNone, {11, 21, 52, 41}, 2, 0, 0, 5, 5),
            (TRectangulo{12, 22, 52, 42}));
  // Snapping brings the dragged right edge below the minimum: it steps out again.
  EXPECT_EQ(AjustaRectARejilla(TMouseOp::moResizing, B::sbRight, {11, 20, 15, 40}, 2, 0, 0, 5, 5),
            (TRectangulo{12, 20, 18, 40}));
  EXPECT_EQ(AjustaRectARejilla(TMouseOp::moResizing, B::sbTopLeft, {15, 15, 20, 20}, 2, 0, 0, 5, 5),
            (TRectangulo{14, 14, 20, 20}));
  EXPECT_EQ(AjustaRectARejilla(TMouseOp::moResizing, B::sbTop, {10, 17, 40, 20}, 2, 0, 0, 5, 5),
            (TRectangulo{10, 14, 40, 20}));
}

struct CasoEmpuje {
  TFlecha flecha;
  bool shift;
  A acciones;
  TRectangulo esperado;
};

TEST(GeometriaTamano, EmpujeConTeclado) {
  const TRectangulo r{10, 10, 30, 20};
  const CasoEmpuje casos[] = {
      {TFlecha::Izquierda, false, A::caSizeMove, {9, 10, 29, 20}},
      {TFlecha::Derecha, false, A::caSizeMove, {11, 10, 31, 20}},
      {TFlecha::Arriba, false, A::caSizeMove, {10, 9, 30, 19}},
      {TFlecha::Abajo, false, A::caSizeMove, {10, 11, 30, 21}},
      {TFlecha::Izquierda, true, A::caSizeMove, {10, 10, 29, 20}},
      {TFlecha::Derecha, true, A::caSizeMove, {10, 10, 31, 20}},
      {TFlecha::Arriba, true, A::caSizeMove, {10, 10, 30, 19}},
      {TFlecha::Abajo, true, A::caSizeMove, {10, 10, 30, 21}},
      // Move only ignores Shift; size only implies it.
      {TFlecha::Derecha, true, A::caMoveOnly, {11, 10, 31, 20}},
      {TFlecha::Derecha, false, A::caSizeOnly, {10, 10, 31, 20}},
  };
  for (const CasoEmpuje& c : casos)
    EXPECT_EQ(Empuja(r, c.flecha, c.shift, c.acciones, 5, 5), c.esperado);
  // Shrinking stops at the minimum.
  EXPECT_EQ(Empuja({10, 10, 15, 15}, TFlecha::Izquierda, true, A::caSizeMove, 5, 5),
            (TRectangulo{10, 10, 15, 15}));
  EXPECT_EQ(Empuja({10, 10, 15, 15}, TFlecha::Arriba, true, A::caSizeMove, 5, 5),
            (TRectangulo{10, 10, 15, 15}));
}

}  // namespace
