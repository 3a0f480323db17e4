// The report layer on its own: the band writer's pages, columns and page header, the
// paper table, and the reading and checking of the print selection.
#include <gtest/gtest.h>

#include <string>

#include "printing/Informe.h"
#include "printing/SeleccionImpresion.h"

namespace {

TBanda Banda(double alto, const std::string& texto) {
  TBanda b;
  b.alto = alto;
  b.Pon(EtiquetaInforme(texto, 0, 0, 10, 10, FuenteInforme("Arial", 8)));
  return b;
}

// A document whose printable area is exactly 100 x 100 pixels below margins of 0.
TDocumentoInforme Hoja(int columnas = 1) {
  TDocumentoInforme d;
  d.AnchoMm = d.AltoMm = 100 / PixelesPorMm;
  d.MargenIzqMm = d.MargenSupMm = d.MargenDerMm = d.MargenInfMm = 0;
  d.Columnas = columnas;
  return d;
}

}  // namespace

TEST(EscritorBandas, BandaQueNoCabeVaALaPaginaSiguienteConSuCabecera) {
  TDocumentoInforme d = Hoja();
  TEscritorBandas w(d);
  w.Cabecera = [](TEscritorBandas& e) {
    TBanda c;
    c.alto = 20;
    TPrimitiva p = EtiquetaInforme("P.: ", 0, 0, 30, 10, FuenteInforme("Arial", 10));
    p.conPagina = true;
    c.Pon(p);
    e.Escribe(c);
  };
  for (int k = 0; k < 5; ++k) w.Escribe(Banda(30, "b" + std::to_string(k)));
  // 20 + 30 + 30 fits, the third band goes on: two bands per page.
  ASSERT_EQ(d.Paginas.size(), 3u);
  EXPECT_EQ(d.Paginas[0].elementos[0].texto, "P.: 1");
  EXPECT_EQ(d.Paginas[2].elementos[0].texto, "P.: 3");
  EXPECT_EQ(d.Paginas[1].elementos[1].texto, "b2");
  EXPECT_DOUBLE_EQ(d.Paginas[1].elementos[1].r.y, 20);
  EXPECT_DOUBLE_EQ(d.Paginas[1].elementos[2].r.y, 50);
}

TEST(EscritorBandas, ColumnasYPaginaNuevaAPeticion) {
  TDocumentoInforme d = Hoja(2);
  TEscritorBandas w(d);
  w.Escribe(Banda(60, "a"));
  w.NuevaColumna();
  w.Escribe(Banda(60, "b"));
  w.Escribe(Banda(60, "c"));  // does not fit below b: a new page
  w.NuevaPagina();
  w.NuevaPagina();  // asking twice opens one page
  w.Escribe(Banda(10, "d"));
  ASSERT_EQ(d.Paginas.size(), 3u);
  EXPECT_DOUBLE_EQ(d.Paginas[0].elementos[1].r.x, 50);
  EXPECT_DOUBLE_EQ(d.Paginas[0].elementos[1].r.y, 0);
  EXPECT_EQ(d.Paginas[1].elementos[0].texto, "c");
  EXPECT_EQ(d.Paginas[2].elementos[0].texto, "d");
}

TEST(EscritorBandas, BandaMasAltaQueLaPaginaSeEscribeSinBucle) {
  TDocumentoInforme d = Hoja();
  TEscritorBandas w(d);
  w.Escribe(Banda(250, "alta"));
  w.Escribe(Banda(250, "otra"));
  EXPECT_EQ(d.Paginas.size(), 2u);
}

TEST(TablaPapeles, FilasDeLaTabla) {
  struct Caso {
    int fila;
    const char* nombre;
    float ancho, alto;
  };
  const Caso casos[] = {{0, "Definido por el usuario", 210, 210},
                        {7, "A4 210 \xD7 297", 210, 297},
                        {35, "C10 28 \xD7 40", 28, 40},
                        {38, "Cuartilla  160 \xD7 220", 160, 220},
                        {40, "Letter (Carta) 279 \xD7 216", 279, 216},
                        {42, "Tabloid 432 \xD7 279", 432, 279}};
  for (const Caso& c : casos) {
    EXPECT_STREQ(TablaPapeles[c.fila].Nombre, c.nombre);
    EXPECT_EQ(TablaPapeles[c.fila].Ancho, c.ancho);
    EXPECT_EQ(TablaPapeles[c.fila].Alto, c.alto);
  }
  EXPECT_EQ(TablaPapeles[NumPapeles].Ancho, 0);
}

TEST(TablaPapeles, OrientacionYFilaFuera) {
  float a = 0, h = 0;
  ASSERT_TRUE(MedidasPapel(35, 0, a, h));
  EXPECT_EQ(a, 28);
  EXPECT_EQ(h, 40);
  ASSERT_TRUE(MedidasPapel(35, 1, a, h));
  EXPECT_EQ(a, 40);
  EXPECT_EQ(h, 28);
  a = h = -1;
  EXPECT_FALSE(MedidasPapel(43, 0, a, h));
  EXPECT_FALSE(MedidasPapel(-1, 1, a, h));
  EXPECT_EQ(a, -1);
  EXPECT_EQ(FilaPapelValida(43), 0);
  EXPECT_EQ(FilaPapelValida(-3), 0);
  EXPECT_EQ(FilaPapelValida(12), 12);
}

// A size typed is a named paper's in either orientation (the one chosen first, then the
// other), the row already chosen before another of the same size; anything else is the
// user's own (row 0, never matched by its 210 x 210), lying as its shape does.
TEST(TablaPapeles, PapelDeMedidas) {
  struct Caso {
    double ancho, alto;
    int filaActual, orientacion;
    int fila, orientacionPapel;
  };
  for (const Caso& c : {
           Caso{210, 297, 7, 0, 7, 0},       // A4 typed again
           Caso{210, 297, 0, 0, 7, 0},       // A4 from the user's own
           Caso{297, 210, 7, 0, 7, 1},       // A4 lying while upright is chosen
           Caso{297, 210, 7, 1, 7, 1},       // A4 lying
           Caso{148, 210, 7, 0, 8, 0},       // A5
           Caso{210, 148, 7, 1, 8, 1},       // A5 lying
           Caso{279, 216, 0, 0, 40, 0},      // Letter as its row stands
           Caso{210.0004, 297, 7, 0, 7, 0},  // a hair apart
           Caso{210, 210, 7, 0, 0, 0},       // the user's own size, never row 0's
           Caso{210, 210, 7, 1, 0, 1},       // square: the orientation chosen stays
           Caso{200, 40, 7, 1, 0, 1},        // no paper's: lying as its shape
           Caso{300, 200, 7, 0, 0, 1},       // wide typed while upright is chosen
           Caso{200, 300, 0, 1, 0, 0},       // tall typed while lying is chosen
           Caso{210.5, 297, 7, 0, 0, 0},
       }) {
    const TPapelMedido p = PapelDeMedidas(c.ancho, c.alto, c.filaActual, c.orientacion);
    EXPECT_EQ(p.Fila, c.fila) << c.ancho << " x " << c.alto;
    EXPECT_EQ(p.Orientacion, c.orientacionPapel) << c.ancho << " x " << c.alto;
  }
}

namespace {

TTextosSeleccion Textos() {
  TTextosSeleccion t;
  t.Ancho = "210";
  t.Alto = "297";
  t.Columnas = "1";
  t.MargenSup = t.MargenIzq = t.MargenInf = t.MargenDer = "10";
  return t;
}

}  // namespace

TEST(Seleccion, LeeDecimalesConComaYElRestoDeLaEleccion) {
  TTextosSeleccion t = Textos();
  t.MargenIzq = "10,5";
  t.MargenDer = "7.25";
  t.Desde = "3x";
  t.Hasta = "";
  t.Abreviaturas = "1A,1B  ";
  t.Departamento = "Ciencias  ";
  TSeleccionImpresion s;
  std::string defecto;
  EXPECT_EQ(LeeSeleccion(t, 1, true, s, defecto), "");
  EXPECT_DOUBLE_EQ(s.MargenIzq, 10.5);
  EXPECT_DOUBLE_EQ(s.MargenDer, 7.25);
  EXPECT_EQ(s.Desde, 3);
  EXPECT_EQ(s.Hasta, 0);
  EXPECT_EQ(s.Abreviaturas, ",1A,1B,");
  EXPECT_EQ(s.Departamento, "Ciencias");
  EXPECT_EQ(s.Orientacion, 1);
  EXPECT_TRUE(s.SoloHorarioActual);
}

TEST(Seleccion, UnValorMaloNoDejaNadaLeido) {
  struct Caso {
    const char* campo;
    const char* texto;
    const char* clave;
  };
  const Caso casos[] = {
      {"ancho", "0", "STamPapelIncorrecto"},     {"alto", "abc", "STamPapelIncorrecto"},
      {"columnas", "0", "SColumnasIncorrectas"}, {"columnas", "", "SColumnasIncorrectas"},
      {"sup", "-1", "SMargenIncorrecto"},        {"der", "1,2,3", "SMargenIncorrecto"},
      {"izq", "205", "SMargenesExcesivos"}};
  for (const Caso& c : casos) {
    TTextosSeleccion t = Textos();
    const std::string campo = c.campo;
    std::string* destino = campo == "ancho"      ? &t.Ancho
                           : campo == "alto"     ? &t.Alto
                           : campo == "columnas" ? &t.Columnas
                           : campo == "sup"      ? &t.MargenSup
                           : campo == "der"      ? &t.MargenDer
                                                 : &t.MargenIzq;
    *destino = c.texto;
    TSeleccionImpresion s;
    s.MargenSup = 99;
    std::string defecto;
    EXPECT_EQ(LeeSeleccion(t, 0, false, s, defecto), c.clave) << c.campo << "=" << c.texto;
    EXPECT_FALSE(defecto.empty());
    EXPECT_EQ(s.MargenSup, 99) << c.campo;
  }
}

TEST(Seleccion, ListaDeAbreviaturasVaciaOEncerrada) {
  EXPECT_EQ(ListaAbreviaturas(""), "");
  EXPECT_EQ(ListaAbreviaturas("   "), "");
  EXPECT_EQ(ListaAbreviaturas("1A, 1B"), ",1A, 1B,");
  // Longer than a hundred characters: kept whole.
  const std::string larga(150, 'A');
  EXPECT_EQ(ListaAbreviaturas(larga).size(), 152u);
}

TEST(Seleccion, BorradorQuitaElColorAlGuardar) {
  TConfigCelda c;
  TOpcionesImpresion o;
  o.Borrador = true;
  o.Color = true;
  o.FilaPapel = 35;
  TSeleccionImpresion s;
  s.Ancho = 28;
  s.Alto = 40;
  s.MargenIzq = 10.5;
  GuardaSeleccion(c, o, s);
  EXPECT_EQ(c.VerColor, 0);
  EXPECT_EQ(c.Borrador, 1);
  EXPECT_EQ(c.FilaPapel, 35);
  EXPECT_FLOAT_EQ(c.AnchoHoja, 28);
  EXPECT_FLOAT_EQ(c.MargenIzqHoja, 10.5f);
}
