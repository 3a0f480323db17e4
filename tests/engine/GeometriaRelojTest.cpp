#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/GeometriaReloj.h"

namespace {

struct CasoReloj {
  double segundos;
  double horas, minutos, segundero;  // the hands' angles, clockwise from twelve
  const char* lectura;
};

class GeometriaRelojTest : public testing::TestWithParam<CasoReloj> {};

TEST_P(GeometriaRelojTest, HandsAndReadingShowTheElapsedTime) {
  const CasoReloj& c = GetParam();
  const TGeometriaReloj g = GeometriaReloj(c.segundos, 100, 80);
  EXPECT_NEAR(g.Horas.Angulo, c.horas, 1e-9);
  EXPECT_NEAR(g.Minutos.Angulo, c.minutos, 1e-9);
  EXPECT_NEAR(g.Segundos.Angulo, c.segundero, 1e-9);
  EXPECT_EQ(LecturaReloj(c.segundos), c.lectura);
}

INSTANTIATE_TEST_SUITE_P(
    Tiempos, GeometriaRelojTest,
    testing::Values(CasoReloj{0, 0, 0, 0, "00:00:00"}, CasoReloj{15, 0.125, 1.5, 90, "00:00:15"},
                    CasoReloj{15.9, 0.125, 1.5, 90, "00:00:15"},  // the hand jumps each second
                    CasoReloj{45, 0.375, 4.5, 270, "00:00:45"},
                    CasoReloj{90, 0.75, 9, 180, "00:01:30"},
                    CasoReloj{3 * 3600, 90, 0, 0, "03:00:00"},
                    CasoReloj{13 * 3600 + 30 * 60, 45, 180, 0, "13:30:00"},
                    CasoReloj{-5, 0, 0, 0, "00:00:00"},
                    CasoReloj{std::numeric_limits<double>::quiet_NaN(), 0, 0, 0, "00:00:00"}));

TEST(GeometriaReloj, DialFitsTheBoxAndHandsPointTheirWay) {
  const TGeometriaReloj g = GeometriaReloj(15, 100, 80);
  EXPECT_DOUBLE_EQ(g.Centro.x, 50);
  EXPECT_DOUBLE_EQ(g.Centro.y, 40);
  EXPECT_DOUBLE_EQ(g.Radio, 39);
  // A quarter past: the second hand to the right, level with the centre.
  EXPECT_GT(g.Segundos.Punta.x, g.Centro.x + 0.8 * g.Radio);
  EXPECT_NEAR(g.Segundos.Punta.y, g.Centro.y, 1e-9);
  // The hour hand is the shortest.
  auto largo = [&g](const TManecilla& m) {
    return std::hypot(m.Punta.x - g.Centro.x, m.Punta.y - g.Centro.y);
  };
  EXPECT_LT(largo(g.Horas), largo(g.Minutos));
  EXPECT_LT(largo(g.Minutos), largo(g.Segundos) + 1e-9);
  // Twelve o'clock's mark on top, on the rim; the hours' marks longer than the others.
  EXPECT_NEAR(g.MarcaFuera[0].x, 50, 1e-9);
  EXPECT_NEAR(g.MarcaFuera[0].y, 1, 1e-9);
  auto marca = [&g](int i) {
    const auto k = static_cast<std::size_t>(i);
    return std::hypot(g.MarcaFuera[k].x - g.MarcaDentro[k].x,
                      g.MarcaFuera[k].y - g.MarcaDentro[k].y);
  };
  EXPECT_GT(marca(5), marca(6));
  // No room: a dot, never a negative radius.
  EXPECT_DOUBLE_EQ(GeometriaReloj(0, 1, 1).Radio, 0);
}

}  // namespace
