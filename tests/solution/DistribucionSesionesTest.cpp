// The grid "Distribución de las sesiones" without its widget: layout, what each cell
// shows, the refresh of the connection cells and the panel's pick of a piece.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/Bloques.h"
#include "solution/DistribucionSesiones.h"
#include "solution/PiezasPrueba.h"

using namespace escuela_prueba;
using namespace piezas_prueba;

namespace {

constexpr uint32_t kRojo = 0xFF0000, kVerde = 0x00FF00, kAzul = 0x0000FF;
constexpr uint32_t kBlanco = 0xFFFFFF, kNegro = 0x000000, kGris = 0x808080;
constexpr auto Editor = TModoDistribucion::Editor;
constexpr auto Panel = TModoDistribucion::Panel;

class DistribucionTest : public PiezasPrueba {
 protected:
  void SetUp() override {
    PiezasPrueba::SetUp();
    Entidades();
    ConexionMostrada = Ninguno;
  }
  void TearDown() override {
    ConexionMostrada = Ninguno;
    PiezasPrueba::TearDown();
  }
  // Row y of the grid as "<fill>[+ widened][* placed] <text>" per column.
  static std::vector<std::string> Fila(int pieza, int y, int columnas, TModoDistribucion modo) {
    std::vector<std::string> r;
    for (int x = 0; x < columnas; ++x) {
      const TCeldaDistribucion c = CeldaDistribucion(pieza, x, y, modo);
      char buf[32];
      std::snprintf(buf, sizeof buf, "%06X", c.Color);
      std::string t = buf;
      if (c.Ensanchada) t += "+";
      if (c.Colocada) t += "*";
      if (c.Texto[0]) t += std::string(" ") + c.Texto;
      r.push_back(t);
    }
    return r;
  }
  // Connection 5 over four time units in two blocks of two: MAT 1A PA, LEN 1B PB and
  // MAT 2A PC, each two sessions of two hours.
  void ConexionDeDosBloques() {
    Grupo("2A", "ESO", "2");
    Linea(DatosDeLinea("MAT", "1A", "PA", "A1", "4", "22", "22", 5));
    Linea(DatosDeLinea("LEN", "1B", "PB", "A2", "4", "22", "22", 5));
    Linea(DatosDeLinea("MAT", "2A", "PC", "A3", "4", "22", "22", 5));
    ASSERT_NO_FATAL_FAILURE(Apila());
    ASSERT_EQ(Conexiones[5].Filas, 3);
  }
};

// A line alone: one row, one column per piece, pieces of one session joined.
struct CasoLinea {
  const char* nombre;
  const char* nhoras;
  const char* sesi;
  int medias;
  std::vector<std::string> fila;
};

class FilaUnicaTest : public DistribucionTest, public ::testing::WithParamInterface<CasoLinea> {};

TEST_P(FilaUnicaTest, UnaColumnaPorPieza) {
  const CasoLinea& c = GetParam();
  UsarMediasHoras = c.medias;
  Linea(DatosDeLinea("MAT", "1A", "PA", "A1", c.nhoras, c.sesi));
  ASSERT_NO_FATAL_FAILURE(Apila());
  for (TModoDistribucion modo : {Editor, Panel}) {
    const TDisposicionDistribucion d = DisponeDistribucion(0, Ninguno, modo);
    EXPECT_EQ(ConexionMostrada, Ninguno);
    EXPECT_EQ(d.Columnas, static_cast<int>(c.fila.size()));
    EXPECT_EQ(d.Filas, 1);
    EXPECT_TRUE(d.Visible);
  }
  EXPECT_EQ(AltoFilaResumen(Editor), 9);
  EXPECT_EQ(AltoFilaResumen(Panel), 14);
  EXPECT_EQ(Fila(0, 0, static_cast<int>(c.fila.size()), Editor), c.fila);
  // The panel writes the subject's first two letters in its text colour.
  const TCeldaDistribucion p = CeldaDistribucion(0, 0, 0, Panel);
  EXPECT_EQ(std::string(p.Texto), "MA");
  EXPECT_EQ(p.ColorTexto, kAzul);
  EXPECT_EQ(CeldaDistribucion(0, 0, 0, Editor).Texto[0], 0);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, FilaUnicaTest,
    ::testing::Values(
        CasoLinea{"TresSesionesDeUnaHora", "3", "111", 0, {"FF0000", "FF0000", "FF0000"}},
        CasoLinea{"UnaSesionDeDosHoras", "2", "2", 0, {"FF0000+", "FF0000"}},
        CasoLinea{"UnaHoraEnMediasHoras", "1", "1", 1, {"FF0000+", "FF0000"}}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(DistribucionTest, ConexionConFilaResumenDeBloques) {
  ASSERT_NO_FATAL_FAILURE(ConexionDeDosBloques());
  for (TModoDistribucion modo : {Editor, Panel}) {
    const TDisposicionDistribucion d = DisponeDistribucion(0, 5, modo);
    EXPECT_EQ(ConexionMostrada, 5);
    EXPECT_EQ(d.Columnas, 4);
    EXPECT_EQ(d.Filas, 4);
    EXPECT_TRUE(d.Visible);
    EXPECT_EQ(AltoFilaResumen(modo), 3);
  }
  // The summary row: white over an odd block number, black over an even one, the
  // columns of one block joined.
  std::vector<std::string> resumen;
  for (int x = 0; x < 4; ++x) {
    const TCeldaConexion* r = CeldaConexion(5, 3, x);
    resumen.push_back((r->Unidad % 2 ? "FFFFFF" : "000000") + std::string(x % 2 ? "" : "+"));
  }
  EXPECT_NE(resumen[0], resumen[2]);
  EXPECT_EQ(Fila(0, 0, 4, Editor), resumen);
  EXPECT_EQ(Fila(0, 1, 4, Editor),
            (std::vector<std::string>{"FF0000+", "FF0000", "FF0000+", "FF0000"}));
  EXPECT_EQ(Fila(0, 2, 4, Editor),
            (std::vector<std::string>{"00FF00+", "00FF00", "00FF00+", "00FF00"}));
  EXPECT_EQ(Fila(0, 3, 4, Panel),
            (std::vector<std::string>{"FF0000+ MA", "FF0000 MA", "FF0000+ MA", "FF0000 MA"}));
  // Outside the layout: white.
  EXPECT_EQ(Fila(0, 4, 5, Editor), std::vector<std::string>(5, "FFFFFF"));
  EXPECT_EQ(CeldaDistribucion(0, 4, 1, Editor).Color, kBlanco);
}

TEST_F(DistribucionTest, ColumnasSinBloqueEnGris) {
  ASSERT_NO_FATAL_FAILURE(ConexionDeDosBloques());
  DisponeDistribucion(0, 5, Editor);
  CeldaConexion(5, 3, 1)->Unidad = 255;
  CeldaConexion(5, 3, 2)->Unidad = 255;
  const std::vector<std::string> fila = Fila(0, 0, 4, Editor);
  EXPECT_EQ(fila[1], "808080+");  // joined to its grey neighbour
  EXPECT_EQ(fila[2], "808080");
  EXPECT_EQ(CeldaDistribucion(0, 1, 0, Editor).Color, kGris);
  EXPECT_NE(CeldaDistribucion(0, 0, 0, Editor).Color, kGris);
  EXPECT_FALSE(CeldaDistribucion(0, 0, 0, Editor).Ensanchada);
}

TEST_F(DistribucionTest, SinPiezaOSinLineaBlanco) {
  Linea(DatosDeLinea("MAT", "1A", "PA", "A1", "2", "2"));
  ASSERT_NO_FATAL_FAILURE(Apila());
  DisponeDistribucion(0, Ninguno, Panel);
  for (int pieza : {-1, UltimaSesion + 1}) {
    const TCeldaDistribucion c = CeldaDistribucion(pieza, 0, 0, Panel);
    EXPECT_EQ(c.Color, kBlanco);
    EXPECT_EQ(c.Texto[0], 0);
    EXPECT_FALSE(c.Ensanchada);
  }
  const TDisposicionDistribucion d = DisponeDistribucion(-1, Ninguno, Panel);
  EXPECT_EQ(d.Columnas, 1);
  EXPECT_EQ(d.Filas, 1);
}

TEST_F(DistribucionTest, AsignaturaSinRegistroDeColorEnBlanco) {
  const int l = Linea(DatosDeLinea("MAT", "1A", "PA", "A1", "2", "2"));
  ASSERT_NO_FATAL_FAILURE(Apila());
  LineasAsig[l].NomAsig = Ninguno;
  DisponeDistribucion(0, Ninguno, Panel);
  EXPECT_EQ(Fila(0, 0, 2, Panel), (std::vector<std::string>{"FFFFFF+", "FFFFFF"}));
}

TEST_F(DistribucionTest, LaMarcaDeColocadaSoloEnElPanelYEnLasColocadas) {
  Linea(DatosDeLinea("LEN", "1B", "PB", "A2", "1", "1"));
  Linea(DatosDeLinea("MAT", "1A", "PA", "A1", "3", "21"));  // the last pieces of the table
  ASSERT_NO_FATAL_FAILURE(Apila());
  ASSERT_EQ(UltimaSesion, 3);
  ColocaBloque(3, Slot(0, 0));  // the one-hour session, the table's last piece
  DisponeDistribucion(1, Ninguno, Panel);
  EXPECT_EQ(Fila(1, 0, 3, Panel),
            (std::vector<std::string>{"FF0000+ MA", "FF0000 MA", "FF0000* MA"}));
  EXPECT_EQ(Fila(1, 0, 3, Editor), (std::vector<std::string>{"FF0000+", "FF0000", "FF0000"}));
  // A column past the line's pieces: colour, no mark.
  EXPECT_EQ(Fila(1, 0, 4, Panel)[3], "FF0000 MA");
}

TEST_F(DistribucionTest, LaMarcaDeColocadaEnLaConexionSaleDeLasCeldas) {
  ASSERT_NO_FATAL_FAILURE(ConexionDeDosBloques());
  ColocaBloque(0, Slot(0, 0));
  DisponeDistribucion(0, 5, Panel);
  EXPECT_FALSE(CeldaDistribucion(0, 0, 1, Panel).Colocada);  // the cells know no slot yet
  RefrescaCeldasConexion(5, false, false);
  EXPECT_EQ(Fila(0, 1, 4, Panel),
            (std::vector<std::string>{"FF0000+* MA", "FF0000* MA", "FF0000+ MA", "FF0000 MA"}));
  // The summary row gets no mark.
  for (int x = 0; x < 4; ++x) EXPECT_FALSE(CeldaDistribucion(0, x, 0, Panel).Colocada);
  EXPECT_FALSE(CeldaDistribucion(0, 0, 1, Editor).Colocada);
}

TEST_F(DistribucionTest, RefrescoCompletoYCorto) {
  ASSERT_NO_FATAL_FAILURE(ConexionDeDosBloques());
  ColocaBloque(0, Slot(0, 0));
  std::vector<int> resumen;
  for (int x = 0; x < 4; ++x) resumen.push_back(CeldaConexion(5, 3, x)->Unidad);
  TCeldaConexion* c = CeldaConexion(5, 1, 1);
  c->NumPieza = 7;
  c->NumBloque = 99;
  RefrescaCeldasConexion(5, false, false);
  EXPECT_EQ(c->NumPieza, 7);  // the short refresh writes only slot and piece
  EXPECT_EQ(c->NumBloque, 99);
  const int i = c->Pieza;
  ASSERT_GE(i, 0);
  EXPECT_EQ(Sesiones[i].Fila, 1);
  EXPECT_EQ(Sesiones[i].Columna, 1);
  EXPECT_EQ(c->Posicion, Sesiones[i].Posicion);
  EXPECT_GE(c->Posicion, 0);

  RefrescaCeldasConexion(5, false, true);
  EXPECT_EQ(c->NumPieza, Sesiones[i].NumPieza);
  EXPECT_EQ(c->NumBloque, Sesiones[i].NumBloque);
  EXPECT_EQ(c->Linea, Sesiones[i].Linea);
  EXPECT_EQ(c->Unidad, Sesiones[i].Longitud);
  // The summary row keeps its block numbers.
  for (int x = 0; x < 4; ++x) EXPECT_EQ(CeldaConexion(5, 3, x)->Unidad, resumen[x]);
}

TEST_F(DistribucionTest, ElRefrescoNoEscribePiezasDeOtraRejilla) {
  // B's pieces stacked in flexible grid 9 carry NCON 7 with rows and columns of grid 9.
  Linea(DatosDeLinea("MAT", "1A", "PA", "A1", "1", "1", ".1", 7));
  Linea(DatosDeLinea("LEN", "1A", "PB", "A2", "2", "2", "2", 7, 9, 1));
  Linea(DatosDeLinea("MAT", "1B", "PC", "A3", "1", "1", "1", 7));
  ASSERT_NO_FATAL_FAILURE(Apila());
  ASSERT_EQ(Describe(6), "1 0/2 b0 r0c0 >7");
  RefrescaCeldasConexion(7, false, true);
  EXPECT_EQ(CeldaConexion(7, 0, 0)->Linea, Ninguno);
  EXPECT_EQ(CeldaConexion(7, 0, 0)->Pieza, 0);
  EXPECT_EQ(CeldaConexion(7, 0, 1)->Linea, 0);
  EXPECT_EQ(CeldaConexion(7, 0, 1)->Pieza, 3);
}

TEST_F(DistribucionTest, ElPanelOcultaUnaConexionSinLineas) {
  Linea(DatosDeLinea("MAT", "1A", "PA", "A1", "1", "1", "1", 5));
  ASSERT_NO_FATAL_FAILURE(Apila());
  for (int x = 0; x < Conexiones[5].Columnas; ++x) CeldaConexion(5, 0, x)->Linea = Ninguno;
  EXPECT_FALSE(DisponeDistribucion(0, 5, Panel).Visible);
  const TDisposicionDistribucion e = DisponeDistribucion(0, 5, Editor);
  EXPECT_TRUE(e.Visible);
  EXPECT_EQ(e.Columnas, 1);
  EXPECT_EQ(e.Filas, 2);
}

// The panel's pick: the piece chosen, -1 for nothing.
struct CasoElige {
  const char* nombre;
  bool conexion;
  int x, y;
  int esperada;  // -2: the piece of the cell (x, y - 1) of connection 5
};

class EligeTest : public DistribucionTest, public ::testing::WithParamInterface<CasoElige> {};

TEST_P(EligeTest, EligeLaPiezaDeLaCelda) {
  const CasoElige& c = GetParam();
  int pieza = 0;
  if (c.conexion) {
    ASSERT_NO_FATAL_FAILURE(ConexionDeDosBloques());
    RefrescaCeldasConexion(5, false, false);
    DisponeDistribucion(0, 5, Panel);
  } else {
    Linea(DatosDeLinea("LEN", "1B", "PB", "A2", "1", "1"));
    Linea(DatosDeLinea("MAT", "1A", "PA", "A1", "3", "21"));
    ASSERT_NO_FATAL_FAILURE(Apila());
    ASSERT_EQ(UltimaSesion, 3);
    pieza = 1;
    DisponeDistribucion(pieza, Ninguno, Panel);
  }
  const int esperada = c.esperada == -2 ? CeldaConexion(5, c.y - 1, c.x)->Pieza : c.esperada;
  if (c.esperada == -2) {
    ASSERT_GE(esperada, 0);
    EXPECT_EQ(Sesiones[esperada].Fila, c.y - 1);
    EXPECT_EQ(Sesiones[esperada].Columna, c.x);
  }
  EXPECT_EQ(EligeEnDistribucion(pieza, c.x, c.y), esperada);
}

INSTANTIATE_TEST_SUITE_P(Casos, EligeTest,
                         ::testing::Values(CasoElige{"LineaPrimera", false, 0, 0, 1},
                                           // The table's last piece counts.
                                           CasoElige{"LineaUltimaDeLaTabla", false, 2, 0, 3},
                                           // Past the line's pieces: nothing, not some other piece.
                                           CasoElige{"LineaMasAllaDeSusPiezas", false, 3, 0, -1},
                                           CasoElige{"ConexionResumen", true, 1, 0, -1},
                                           CasoElige{"ConexionCelda", true, 1, 2, -2},
                                           CasoElige{"ConexionUltimaFila", true, 3, 3, -2},
                                           CasoElige{"ConexionFueraDeColumnas", true, 4, 1, -1},
                                           CasoElige{"ConexionFueraDeFilas", true, 0, 4, -1}),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(DistribucionTest, EligeNadaSinPiezaOEnUnHueco) {
  Linea(DatosDeLinea("MAT", "1A", "PA", "A1", "1", "1", ".1", 7));
  Linea(DatosDeLinea("LEN", "1B", "PB", "A2", "1", "1", "1", 7));
  ASSERT_NO_FATAL_FAILURE(Apila());
  RefrescaCeldasConexion(7, false, false);
  EXPECT_EQ(EligeEnDistribucion(-1, 0, 1), -1);
  // Column 0 of row 0 is an empty cell (MAT's session sits in column 1).
  ASSERT_EQ(CeldaConexion(7, 0, 0)->Linea, Ninguno);
  const int mat = CeldaConexion(7, 0, 1)->Pieza;
  EXPECT_EQ(EligeEnDistribucion(mat, 0, 1), -1);
  EXPECT_EQ(EligeEnDistribucion(mat, 1, 1), mat);
  // A cell whose piece index was never refreshed chooses nothing.
  CeldaConexion(7, 1, 0)->Pieza = -1;
  EXPECT_EQ(EligeEnDistribucion(mat, 0, 2), -1);
}

}  // namespace
