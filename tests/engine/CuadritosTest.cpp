/*
 * Tests for the little-squares grid: how its rectangle is cut to, or centred in, its screen area
 * from the days, hours, half-hour mode and row count, and how each cell takes the colour of the
 * subject placed in it.
 */
#include <gtest/gtest.h>

#include "engine/Cuadritos.h"
#include "model/Bloques.h"
#include "support/MotorPrueba.h"

namespace {

using escuela_prueba::Slot;

class CuadritosTest : public MotorPrueba {};

TEST_F(CuadritosTest, LaRejillaSeCortaASuAreaOSeCentraEnElla) {
  const struct {
    int dias, horas, medias, grupos;
    int ancho, alto, x, y;
  } casos[] = {{7, 20, 1, 60, 210, 141, 0, 0},  // 280 columns, 60 rows: cut
               {5, 6, 0, 10, 90, 30, 60, 55},   // centred in the area
               {5, 6, 1, 47, 180, 141, 15, 0}};
  // Each case sets the globals the geometry reads and checks the rectangle it yields; after the
  // loop the third case's settings remain.
  for (const auto& c : casos) {
    NumDias = c.dias;
    NumHoras = c.horas;
    UsarMediasHoras = c.medias;
    NumFilasCuadritos = c.grupos;
    const TGeometriaCuadritos g = GeometriaCuadritos();
    EXPECT_EQ(g.Ancho, c.ancho);
    EXPECT_EQ(g.Alto, c.alto);
    EXPECT_EQ(g.X, c.x);
    EXPECT_EQ(g.Y, c.y);
  }
  // Still the third case: 5 days of 6 hours in half hours make 5 x 6 x 2 = 60 columns, all of them
  // visible.
  EXPECT_EQ(GeometriaCuadritos().ColumnasVisibles(), 60);
  NumDias = 7;
  NumHoras = 20;
  NumFilasCuadritos = 60;
  // With 7 days of 20 hours in half hours the 280 columns are cut to 70 visible, and the 60 group
  // rows to 47.
  EXPECT_EQ(GeometriaCuadritos().ColumnasVisibles(), 70);
  EXPECT_EQ(GeometriaCuadritos().FilasVisibles(), 47);
  // Puts back the half-hour mode and the 5 x 6 week that the cases changed.
  UsarMediasHoras = 0;
  NumDias = 5;
  NumHoras = 6;
}

TEST_F(CuadritosTest, CadaCeldaTomaElColorDeSuAsignatura) {
  const int g0 = Grupo("G0"), g1 = Grupo("G1");
  const int mat = Asig("MAT");
  NomAsigs[mat].COLORFONDO = 0x123456;
  const int p = Sesion(Linea(mat, g1, Profe("P"), Aula("A")));
  const int sin = Sesion(Linea(Asig("X"), g0, Profe("Q"), Aula("B")));
  Sesiones[sin].NomAsig = Ninguno;
  ColocaBloque(p, Slot(1, 2));
  ColocaBloque(sin, Slot(0, 0));
  // One row per group, in group order, so G0 comes before G1 although its piece was placed second.
  LlenaFilasCuadritos(nullptr);
  ASSERT_EQ(NumFilasCuadritos, 2);
  EXPECT_EQ(FilasCuadritos[0], g0);
  EXPECT_EQ(FilasCuadritos[1], g1);
  // Without half-hour mode a column is the first half of its hour.
  EXPECT_EQ(ColorCuadrito(1, 6 + 2), 0x123456);
  EXPECT_EQ(ColorCuadrito(1, 6 + 3), ColorRejillaCuadritos);
  // A piece without a subject name shows the grid's colour.
  EXPECT_EQ(ColorCuadrito(0, 0), ColorRejillaCuadritos);
  // Row 5 lies past the two filled rows and shows the grid colour.
  EXPECT_EQ(ColorCuadrito(5, 0), ColorRejillaCuadritos);
  UsarMediasHoras = 1;
  // In half-hour mode a day spans 12 columns, so hour 2 of day 1 covers columns 12 + 4 and 12 + 5.
  EXPECT_EQ(ColorCuadrito(1, 12 + 4), 0x123456);
  EXPECT_EQ(ColorCuadrito(1, 12 + 5), 0x123456);
  UsarMediasHoras = 0;
}

}  // namespace
