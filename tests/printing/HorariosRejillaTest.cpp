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

// The dialog's check counts the cells a row holds as the report lays them: 12 and 8 on the
// widths above, none where the report refuses the page.
TEST_F(RejillaTest, CeldasPorFilaComoElInforme) {
  struct Caso {
    double ancho;
    int celdas;
  };
  for (const Caso& k : {Caso{337.5, 12}, Caso{240, 8}, Caso{50, 0}, Caso{40, 0}}) {
    sel.Ancho = k.ancho;
    EXPECT_EQ(CeldasPorFilaRejilla(5, ConfigCeldas[ConfigGrupos], sel, medidor), k.celdas)
        << k.ancho;
    const TDocumentoInforme d = Rejilla(k.ancho);
    EXPECT_EQ(d.Paginas.empty(), k.celdas == 0) << k.ancho;
    EXPECT_EQ(error.empty(), k.celdas > 0) << k.ancho;
  }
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

// The grid lists a cell's sessions in the screen's order too (round the ring from its head).
TEST_F(RejillaTest, SesionesDeUnaCeldaEnElOrdenDeLaPantalla) {
  const int val = NomAsig("VAL"), rel = NomAsig("REL");
  const int otro = Colocada(LineaDirecta(mat, g1b, luis, a1), Slot(0, 2));
  const int pRel = Colocada(LineaDirecta(rel, g1a, ana, a1), Slot(0, 2));
  const int pVal = Colocada(LineaDirecta(val, g1a, luis, a1), Slot(0, 2));
  ASSERT_LT(pRel, pVal);
  Anillo({otro, pVal, pRel});
  const TDocumentoInforme d = Rejilla(337.5);
  ASSERT_EQ(Textos(d, "VAL").size(), 1u);
  ASSERT_EQ(Textos(d, "REL").size(), 1u);
  EXPECT_LT(Textos(d, "VAL")[0]->r.y, Textos(d, "REL")[0]->r.y);
}

// No box of a cell reaches its frame's lines: a box as wide as the frame would cover
// half of the right line (a line is a pixel wide, centred on the frame's edge).
TEST_F(RejillaTest, CajasDentroDelMarcoDeSuCelda) {
  ConfigCeldas[ConfigGrupos].DibujarLineas = 1;
  const TDocumentoInforme d = Rejilla(337.5);
  int vacias = 0;
  for (const TPaginaInforme& pagina : d.Paginas) {
    std::vector<const TPrimitiva*> marcos;
    for (const TPrimitiva& p : pagina.elementos)
      if (p.tipo == TPrimitiva::Caja && p.pluma == TPluma::Solida) marcos.push_back(&p);
    for (const TPrimitiva& p : pagina.elementos) {
      if (p.tipo != TPrimitiva::Caja || p.pluma != TPluma::Ninguna) continue;
      const TPrimitiva* marco = nullptr;
      for (const TPrimitiva* m : marcos)
        if (p.r.x >= m->r.x && p.r.x < m->r.x + m->r.w && p.r.y >= m->r.y &&
            p.r.y < m->r.y + m->r.h)
          marco = m;
      ASSERT_TRUE(marco) << p.r.x << "," << p.r.y;
      EXPECT_LE(p.r.x + p.r.w, marco->r.x + marco->r.w - 0.5) << p.r.x << "," << p.r.y;
      EXPECT_GE(p.r.x, marco->r.x + 0.5);
      EXPECT_GE(p.r.y, marco->r.y + 0.5);
      EXPECT_LE(p.r.y + p.r.h, marco->r.y + marco->r.h - 0.5);
      if (p.colorBrocha == ColorBlanco) ++vacias;
    }
  }
  EXPECT_GT(vacias, 10);
}

// The department filter of the teachers' grid ignores case and accents.
TEST_F(RejillaTest, DepartamentoSinCasoNiAcentos) {
  plat::setField(Profesores[ana].TEXTO, "Matem\xE1ticas");
  sel.Departamento = "MATEMATICAS";
  const TDocumentoInforme d = InformeHorariosRejilla(4, ConfigCeldas[ConfigProfes], sel,
                                                     {ana, luis}, medidor, &error, &defecto);
  ASSERT_EQ(d.Tablas.size(), 1u);
  ASSERT_EQ(d.Tablas[0].filas.size(), 2u);  // the titles and Ana's row
}
