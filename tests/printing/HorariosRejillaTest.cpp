// All timetables in a grid over the small school: slices, headers and frames.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "EscuelaImpresion.h"

using namespace impresion_prueba;

namespace {

class RejillaTest : public HorarioPorHojaTest {
 protected:
  void SetUp() override {
    HorarioPorHojaTest::SetUp();
    NumDias = 5;
    NumHoras = 6;
    ConfigPorDefecto();
    for (TConfigCelda& c : ConfigCeldas) {
      c.PrimeraHora = 1;
      c.UltimaHora = NumHoras;
    }
    // Page widths of 337.5 and 240 mm leave 12 and 8 cells beside the name column (22).
  }
  TDocumentoInforme Rejilla(double anchoMm) {
    sel.Ancho = anchoMm;
    return InformeHorariosRejilla(5, ConfigCeldas[ConfigGrupos], sel, {g1a, g1b}, medidor, &error,
                                  &defecto);
  }
  std::string error, defecto;
};

}  // namespace

TEST_F(RejillaTest, DoceCeldasPorFilaDanTresCortes) {
  const TDocumentoInforme d = Rejilla(337.5);
  ASSERT_EQ(d.Paginas.size(), 3u);
  EXPECT_EQ(Textos(d, "HORARIO x GRUPO").size(), 3u);
  // Days 1 and 2, days 3 and 4, day 5 and six empty cells.
  EXPECT_EQ(Textos(d, " Lunes", 0).size(), 1u);
  EXPECT_EQ(Textos(d, " Martes", 0).size(), 1u);
  EXPECT_EQ(Textos(d, " Miercolesmiercolesmi", 1).size(), 1u);
  EXPECT_EQ(Textos(d, " 6", 2).size(), 1u);
  EXPECT_EQ(Textos(d, " 1A").size(), 3u);  // every row again in every slice
  EXPECT_EQ(Textos(d, "P.: 3", 2).size(), 1u);
  // The day header spans the day's six cells less 4 pixels.
  EXPECT_DOUBLE_EQ(Textos(d, " Lunes")[0]->r.w, 6 * 96 - 4);
}

TEST_F(RejillaTest, OchoCeldasElSegundoCorteEmpiezaDentroDelMartes) {
  const TDocumentoInforme d = Rejilla(240);
  ASSERT_EQ(d.Paginas.size(), 4u);
  const auto martes = Textos(d, " Martes", 1);
  ASSERT_EQ(martes.size(), 1u);
  EXPECT_DOUBLE_EQ(martes[0]->r.x, kMargen + std::floor(22 + 2));
  EXPECT_DOUBLE_EQ(martes[0]->r.w, 4 * 96 - 4);
  // Its hour headers run from the third hour.
  const auto tres = Textos(d, " 3", 1);
  ASSERT_FALSE(tres.empty());
  EXPECT_DOUBLE_EQ(tres[0]->r.x, kMargen + 24);
}

TEST_F(RejillaTest, FiltroDeFilasEnCadaCorte) {
  sel.Desde = 2;
  sel.Hasta = 2;
  TDocumentoInforme d = Rejilla(337.5);
  EXPECT_TRUE(Textos(d, " 1A").empty());
  EXPECT_EQ(Textos(d, " 1B").size(), 3u);
  sel.Desde = 0;
  sel.Abreviaturas = ",1A,";
  d = Rejilla(337.5);
  EXPECT_EQ(Textos(d, " 1A").size(), 3u);
  EXPECT_TRUE(Textos(d, " 1B").empty());
}

TEST_F(RejillaTest, PaginaDemasiadoEstrechaSeRechaza) {
  const TDocumentoInforme d = Rejilla(40);
  EXPECT_TRUE(d.Paginas.empty());
  EXPECT_EQ(error, "SPaginaEstrecha");
  EXPECT_FALSE(defecto.empty());
}

TEST_F(RejillaTest, MediasHorasUnMarcoPorHoraOPorMitad) {
  UsarMediasHoras = 1;
  // 1A: a one-hour session on Monday hour 1 fills both halves; 1B: two half-hour ones.
  const int l1 = LineaDirecta(mat, g1b, ana, a1), l2 = LineaDirecta(len, g1b, luis, a1);
  for (int g : {g1a, g1b})
    for (int s = 0; s < CeldasSemana; ++s) Grupos[g].Ocupacion[s] = -1;
  const int l0 = LineaDirecta(mat, g1a, ana, a1);
  Anillo({Colocada(l0, Slot(0, 0)), Colocada(l0, Slot(0, 0, 1))});
  Colocada(l1, Slot(0, 0));
  Colocada(l2, Slot(0, 0, 1));
  ConfigCeldas[ConfigGrupos].DibujarLineas = 1;
  const TDocumentoInforme d = Rejilla(337.5);
  // Frames of the first cell: white solid boxes with a pen, 92 wide.
  const double alto = 2 * 2 * 24 + 4;
  std::vector<const TPrimitiva*> marcos;
  for (const TPrimitiva& p : d.Paginas[0].elementos)
    if (p.tipo == TPrimitiva::Caja && p.pluma == TPluma::Solida && p.r.w == 92 &&
        std::abs(p.r.x - (kMargen + 24)) < 1e-9)
      marcos.push_back(&p);
  ASSERT_EQ(marcos.size(), 3u);  // 1A: one frame; 1B: two
  EXPECT_DOUBLE_EQ(marcos[0]->r.h, alto - 2);
  EXPECT_DOUBLE_EQ(marcos[1]->r.h, (alto - 2) / 2);
  EXPECT_DOUBLE_EQ(marcos[2]->r.h, (alto - 2) / 2);
  EXPECT_EQ(Textos(d, "LEN", 0).size(), 1u);
}
