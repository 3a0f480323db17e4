// Grid geometry of the solution window: lay-out from the cell layout, hit test, the
// current cell and the half-hour keys.
#include <gtest/gtest.h>

#include <cstring>

#include "files/Config.h"
#include "solution/Rejilla.h"
#include "solution/SolucionPrueba.h"

using namespace escuela_prueba;

namespace {

class RejillaTest : public EscuelaPrueba {
 protected:
  void SetUp() override {
    EscuelaPrueba::SetUp();
    solucion_prueba::ConfigPorDefecto();
    g1_ = Grupo("1A");
    g2_ = Grupo("1B");
    p1_ = Profesor("ANA");
    p2_ = Profesor("LUIS");
  }
  TEstadoVista Vista(int vista) {
    TEstadoVista e;
    e.Vista = vista;
    e.Entidades = TablaDeVista(vista);
    e.Config = &ConfigCeldas[IndiceConfigVista(vista)];
    if (!EsVistaSimple(vista))
      for (int i = 0; i < NumEntidades(e.Entidades); ++i) e.EntidadesVista.push_back(i);
    return e;
  }
  static int AnchoFijo(const char* t) { return static_cast<int>(std::strlen(t)) * 7; }
  int g1_ = 0, g2_ = 0, p1_ = 0, p2_ = 0;
};

TEST_F(RejillaTest, AltoTextoDeLaFuenteA96ppp) {
  EXPECT_EQ(AltoTextoFuente(8), 14);  // height 11 px, scaled once more
  EXPECT_EQ(AltoTextoFuente(10), 17);
  EXPECT_EQ(AltoTextoFuente(-8), 14);
}

TEST_F(RejillaTest, VistaSimpleYDeListaConHorasAcotadas) {
  struct Caso {
    int vista, primera, ultima, medias;
    int columnas, filas, ancho0, alto;
  };
  // Default layout: 2 lines of 24 px, cell width 92 (136 for rooms).
  const Caso casos[] = {
      {VistaProf, 1, 6, 0, 6, 7, 20, 48},
      {VistaProf, 3, 5, 0, 6, 4, 20, 48},
      {VistaGrupos, 3, 5, 0, 3 * 5 + 1, 3, 14 * 4, 48},
      {VistaProfes, 1, 6, 1, 6 * 5 + 1, 3, 14 * 10, 96},
  };
  for (const Caso& c : casos) {
    UsarMediasHoras = c.medias;
    TEstadoVista e = Vista(c.vista);
    e.Config->PrimeraHora = c.primera;
    e.Config->UltimaHora = c.ultima;
    const TGeometriaRejilla g = DimensionaRejilla(e, 14, AnchoFijo);
    SCOPED_TRACE(c.vista * 100 + c.primera);
    EXPECT_EQ(g.NumColumnas, c.columnas);
    EXPECT_EQ(g.NumFilas, c.filas);
    EXPECT_EQ(g.AnchoColumna0, c.ancho0);
    EXPECT_EQ(g.AltoFila, c.alto);
    EXPECT_EQ(g.AltoFila0, 14);
    EXPECT_EQ(g.AnchoCelda, 92 + 20);
    EXPECT_EQ(e.HorasVista, c.ultima - c.primera + 1);
  }
}

TEST_F(RejillaTest, Columna0DeLaEtiquetaMasAncha) {
  std::strcpy(TablaHoras[4].Texto, "10:30-11:30");  // hour 3
  TEstadoVista e = Vista(VistaGrupo);
  const TGeometriaRejilla g = DimensionaRejilla(e, 14, AnchoFijo);
  EXPECT_EQ(g.AnchoColumna0, 11 * 7 + 10);
  std::strcpy(TablaHoras[4].Texto, "");
  for (int h = 0; h < NumFilasHora; ++h) TablaHoras[h].Texto[0] = 0;
  EXPECT_EQ(DimensionaRejilla(e, 14, AnchoFijo).AnchoColumna0, 20);  // at least 10 + 10
}

TEST_F(RejillaTest, PuntoACeldaConDesplazamientoYLineas) {
  TGeometriaRejilla g;
  g.NumColumnas = 10;
  g.NumFilas = 8;
  g.AnchoColumna0 = 30;
  g.AnchoCelda = 50;
  g.AltoFila0 = 14;
  g.AltoFila = 40;
  int c = -1, f = -1;
  ASSERT_TRUE(g.CeldaEnPunto(5, 5, c, f));
  EXPECT_EQ(c, 0);
  EXPECT_EQ(f, 0);
  ASSERT_TRUE(g.CeldaEnPunto(31, 15, c, f));
  EXPECT_EQ(c, 1);
  EXPECT_EQ(f, 1);
  EXPECT_FALSE(g.CeldaEnPunto(30, 20, c, f));  // the grid line
  g.PrimeraColumna = 3;
  g.PrimeraFila = 2;
  ASSERT_TRUE(g.CeldaEnPunto(31 + 51, 15 + 41, c, f));
  EXPECT_EQ(c, 4);
  EXPECT_EQ(f, 3);
  const TRect r = g.RectCelda(4, 3);
  EXPECT_EQ(r.left, 31 + 51);
  EXPECT_EQ(r.top, 15 + 41);
  EXPECT_EQ(r.width(), 50);
  EXPECT_EQ(g.RectCelda(2, 3).width(), 0);  // scrolled out
}

// A cell cut by the view's edge is hit by any part of it in sight (the window scrolls it
// whole); a point past the view's edge is no cell, even where the grid goes on.
TEST_F(RejillaTest, ClicEnCeldaCortadaEsSuCelda) {
  TEstadoVista e = Vista(VistaProf);
  TGeometriaRejilla g = DimensionaRejilla(e, 14, AnchoFijo);
  // Column 0 20 px, cells 112 x 48: the third day spans 247 .. 359.
  const int x = 20 + 1 + 2 * 113 + 10, y = 14 + 1 + 10;
  struct Caso {
    int ancho, alto, x, y, resultado, dia;
  };
  for (const Caso& c : {Caso{359, 400, x, y, 1, 2},          // the third day cut on the right
                        Caso{250, 400, 248, y, 1, 2},        // three pixels of it in sight
                        Caso{360, 400, x, y, 1, 2},          // whole
                        Caso{359, 30, x, 14 + 1 + 5, 1, 2},  // its row cut at the bottom
                        Caso{250, 400, 251, y, 0, -1},       // past the view's right edge
                        Caso{359, 20, x, 25, 0, -1}}) {      // past its bottom
    e.Config->DiaSel = -1;
    EXPECT_EQ(CeldaDeRaton(e, g, c.ancho, c.alto, c.x, c.y), c.resultado)
        << c.ancho << " x " << c.alto << " at " << c.x << ", " << c.y;
    EXPECT_EQ(e.Config->DiaSel, c.dia) << c.ancho << " x " << c.alto;
  }
  // Scrolled so that it is whole: a hit.
  g.PrimeraColumna = 2;
  EXPECT_EQ(CeldaDeRaton(e, g, 359, 400, x - 113, y), 1);
  EXPECT_EQ(e.Config->DiaSel, 2);
}

TEST_F(RejillaTest, TitulosSeleccionanLaPrimeraCeldaYMitadInferior) {
  UsarMediasHoras = 1;
  TEstadoVista e = Vista(VistaGrupos);
  e.Config->PrimeraHora = 2;
  TGeometriaRejilla g = DimensionaRejilla(e, 14, AnchoFijo);
  // The title of column 3 (day 0, hour 4) selects row 1's cell.
  const TRect titulo = g.RectCelda(3, 0);
  ASSERT_EQ(CeldaDeRaton(e, g, 2000, 2000, titulo.left + 3, titulo.top + 3), 1);
  EXPECT_EQ(e.Config->DiaSel, 0);
  EXPECT_EQ(e.Config->FranjaSel, (2 + 2 - 1) * 2);
  EXPECT_EQ(e.Config->EntidadSel, g1_);
  EXPECT_EQ(e.Config->MitadSel, 0);
  // The lower half of the second row's first cell.
  const TRect r = g.RectCelda(1, 2);
  ASSERT_EQ(CeldaDeRaton(e, g, 2000, 2000, r.left + 3, r.bottom - 3), 1);
  EXPECT_EQ(e.EntidadActual, g2_);
  EXPECT_EQ(e.Config->MitadSel, 1);
  EXPECT_EQ(e.Config->FranjaSel, 2);
  // The row title of a list without rows is no cell.
  e.EntidadesVista.clear();
  g = DimensionaRejilla(e, 14, AnchoFijo);
  EXPECT_EQ(CeldaDeRaton(e, g, 2000, 2000, 3, 3), 0);
}

TEST_F(RejillaTest, SesionDeLaCeldaElegida) {
  const int as = NomAsig("MAT");
  const int l = solucion_prueba::LineaDirecta(as, g1_, p1_, Ninguno);
  const int pz = solucion_prueba::Colocada(l, Slot(1, 2));
  TEstadoVista e = Vista(VistaProf);
  e.EntidadActual = p1_;
  const TGeometriaRejilla g = DimensionaRejilla(e, 14, AnchoFijo);
  const TRect r = g.RectCelda(2, 3);
  ASSERT_EQ(CeldaDeRaton(e, g, 2000, 2000, r.left + 1, r.top + 1), 1);
  EXPECT_EQ(e.Config->SesionSel, pz);
  int d = 0, m = 0, ent = 0;
  ASSERT_EQ(CeldaActual(e, 2, 3, d, m, ent), 1);
  EXPECT_EQ(d, 1);
  EXPECT_EQ(m, 4);
  EXPECT_EQ(ent, p1_);
}

TEST_F(RejillaTest, CeldaActualRechazaFueraDelRangoYEntidadesLibres) {
  TEstadoVista e = Vista(VistaProfes);
  e.Config->PrimeraHora = 3;
  e.Config->UltimaHora = 5;
  DimensionaRejilla(e, 14, AnchoFijo);
  int d = 0, m = 0, ent = 0;
  EXPECT_EQ(CeldaActual(e, 1, 1, d, m, ent), 1);
  EXPECT_EQ(m, 4);
  EXPECT_EQ(CeldaActual(e, 4, 2, d, m, ent), 1);
  EXPECT_EQ(d, 1);
  EXPECT_EQ(ent, p2_);
  EXPECT_EQ(CeldaActual(e, 1, 3, d, m, ent), 0);  // no third row
  Profesores[p2_].id = Ninguno;
  EXPECT_EQ(CeldaActual(e, 4, 2, d, m, ent), 0);
  e.EntidadesVista = {-1};  // a list entry below 0
  EXPECT_EQ(CeldaActual(e, 1, 1, d, m, ent), 0);
  // A single view whose row lies outside the narrowed range.
  TEstadoVista s = Vista(VistaProf);
  s.Config->PrimeraHora = 3;
  s.Config->UltimaHora = 5;
  DimensionaRejilla(s, 14, AnchoFijo);
  EXPECT_EQ(CeldaActual(s, 1, 3, d, m, ent), 1);
  EXPECT_EQ(m, 8);
  EXPECT_EQ(CeldaActual(s, 1, 4, d, m, ent), 0);
  // Half-hour mode adds the selected half.
  UsarMediasHoras = 1;
  s.Config->MitadSel = 1;
  EXPECT_EQ(CeldaActual(s, 1, 1, d, m, ent), 1);
  EXPECT_EQ(m, 5);
}

TEST_F(RejillaTest, TeclasPorMediasHorasEnLosBordes) {
  struct Caso {
    bool arriba;
    int mitad, fila, ultima;
    int filaDespues, mitadDespues;
  };
  const Caso casos[] = {
      {true, 1, 3, 6, 3, 0},   // up in a bottom half: top half, same row
      {true, 0, 3, 6, 2, 1},   // up in a top half: bottom half of the row above
      {true, 0, 1, 6, 1, 1},   // first row: its own bottom half
      {false, 0, 3, 6, 3, 1},  // down in a top half: bottom half, same row
      {false, 1, 3, 6, 4, 0},  // down in a bottom half: next row's top half
      {false, 1, 6, 6, 6, 0},  // last row: its own top half
      {true, 1, 6, 6, 6, 0},   // up in the last row's bottom half
  };
  for (const Caso& c : casos) {
    TConfigCelda cfg;
    cfg.MitadSel = c.mitad;
    EXPECT_EQ(MueveMediaHora(cfg, c.arriba, c.fila, c.ultima), c.filaDespues);
    EXPECT_EQ(cfg.MitadSel, c.mitadDespues);
  }
}

TEST_F(RejillaTest, TecladoEnUnaListaCambiaLaEntidad) {
  TEstadoVista e = Vista(VistaGrupos);
  DimensionaRejilla(e, 14, AnchoFijo);
  EXPECT_TRUE(SeleccionaCeldaTeclado(e, 7, 2));
  EXPECT_EQ(e.EntidadActual, g2_);
  EXPECT_EQ(e.Config->DiaSel, 1);
  EXPECT_EQ(e.Config->FranjaSel, 0);
  e.EntidadesVista = {-1};
  EXPECT_FALSE(SeleccionaCeldaTeclado(e, 1, 1));
}

}  // namespace
