/*
 * Tests for Apila, which turns the lines into a flat array of pieces in Sesiones (indices 0 to
 * UltimaSesion), each linked through Siguiente to the next piece of its ring. Each test builds a
 * small school with the EscuelaPrueba helpers, then calls Prepara or PreparaEnOrden, which run
 * AsignaClav and fill OrdenLineas, and only then calls Apila; the tests expect Apila to leave
 * OrdenLineas null afterwards. Results are compared as text through Describe and Piezas, covering
 * own sessions, connection grids with placeholder pieces, stacking order, capacity, occupancy,
 * building and RegistraProfesorElegido.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "support/EscuelaPrueba.h"
#include "model/Apila.h"
#include "model/AsignaClav.h"
#include "model/Consistencia.h"
#include "engine/Numerar.h"
#include "support/ScriptedMessages.h"

namespace {

using namespace escuela_prueba;

class ApilaTest : public EscuelaPrueba {
 protected:
  // Both are globals shared across tests, so the numbering tables are released and half-hour mode
  // is switched off again; otherwise a half-hour case would carry into the next test.
  void TearDown() override {
    LiberaTablasNumerar();
    UsarMediasHoras = 0;
  }

  // The keys assigned and the lines put in stacking order (lowest priority first), as
  // the numbering leaves them.
  static void Prepara(std::initializer_list<int> orden) {
    // Keys come first because AsignaClav resolves names and builds the connection grids that Apila
    // reads; a failed ASSERT here only leaves this helper, which is why callers wrap Prepara in
    // ASSERT_NO_FATAL_FAILURE.
    ASSERT_EQ(AsignaClav(), 1);
    LiberaOrdenLineas();
    // The array is value-initialised with five spare entries past the listed lines; only the first
    // NumOrdenLineas entries are filled.
    OrdenLineas = new TOrdenLinea[orden.size() + 5]();
    NumOrdenLineas = static_cast<int32_t>(orden.size());
    int p = 0;
    for (int linea : orden) {
      OrdenLineas[p] = {linea, 0, static_cast<float>(p)};
      ++p;
    }
  }
  // Lists every line in index order with zero in the last two fields, so the pieces come out line
  // by line in the order the lines were made.
  static void PreparaEnOrden() {
    std::vector<int> v;
    for (int i = 0; i < NumLineasAsig; ++i) v.push_back(i);
    ASSERT_EQ(AsignaClav(), 1);
    LiberaOrdenLineas();
    OrdenLineas = new TOrdenLinea[v.size() + 5]();
    NumOrdenLineas = static_cast<int32_t>(v.size());
    for (std::size_t p = 0; p < v.size(); ++p) OrdenLineas[p] = {v[p], 0, 0};
  }
};

// Prints Ninguno as "-" so placeholders and missing blocks read apart from real indices.
std::string Num(int v) {
  return v == Ninguno ? std::string("-") : std::to_string(v);
}

// A piece as text: its line ("-" for a placeholder), piece/pieces, block, grid row and
// column, and the next piece of its ring, e.g. "3 0/2 b0 r0c1 >5".
std::string Describe(int i) {
  const TSesion& s = Sesiones[i];
  return Num(s.Linea) + " " + std::to_string(s.NumPieza) + "/" + std::to_string(s.NumPiezas) +
         " b" + Num(s.NumBloque) + " r" + std::to_string(s.Fila) + "c" + std::to_string(s.Columna) +
         " >" + std::to_string(s.Siguiente);
}

// Describes every piece from 0 through UltimaSesion; when UltimaSesion is -1 the list is empty, as
// the Todas case expects.
std::vector<std::string> Piezas() {
  std::vector<std::string> r;
  for (int i = 0; i <= UltimaSesion; ++i) r.push_back(Describe(i));
  return r;
}

// The consistency report as text; a successful stack is expected to leave it empty.
std::string Faltas() {
  return InformeConsistencia();
}


// Subject, groups, teachers and rooms that the lines of these tests name.
void Entidades() {
  // The first entity of each kind gets index 0, which the own-session test checks for 1A, PA and
  // A1.
  NomAsig("MAT");
  NomAsig("LEN");
  Grupo("1A", "ESO", "1");
  Grupo("1B", "ESO", "1");
  Profesor("PA");
  Profesor("PB");
  Profesor("PC");
  Aula("A1");
  Aula("A2");
  Aula("A3");
}

// ---------------------------------------------------------------------------------
// Own sessions

TEST_F(ApilaTest, CadaSesionPropiaEsUnAnilloDePiezasDeUnaHora) {
  Entidades();
  // SESI "221" yields five pieces, indices 0 to 4, so UltimaSesion must end at 4.
  const int l = Linea("MAT", "1A", "PA", "A1", "5", "221");
  PreparaEnOrden();

  ASSERT_EQ(Apila(), 1);
  EXPECT_EQ(UltimaSesion, 4);
  // Two rings of two with one block number each, then a piece alone.
  EXPECT_EQ(Piezas(),
            (std::vector<std::string>{"0 0/2 b0 r0c0 >1", "0 1/2 b0 r0c1 >0", "0 0/2 b1 r0c2 >3",
                                      "0 1/2 b1 r0c3 >2", "0 0/1 b- r0c4 >4"}));
  // Every piece carries the line's keys and Longitud 2 in whole-hour mode, has no position yet
  // (-1) and none of the connection, pool or chosen-teacher fields.
  for (int i = 0; i <= 4; ++i) {
    const TSesion& s = Sesiones[i];
    EXPECT_EQ(s.Linea, l);
    EXPECT_EQ(s.Grupo, 0);
    EXPECT_EQ(s.Profesor, 0);
    EXPECT_EQ(s.Aula, 0);
    EXPECT_EQ(s.Longitud, 2);
    EXPECT_EQ(s.Posicion, -1);
    EXPECT_EQ(s.DesplBloque, 0);
    EXPECT_EQ(s.NCON, Ninguno);
    EXPECT_EQ(s.NCONFLEX, Ninguno);
    EXPECT_EQ(s.NIVELCON, Ninguno);
    EXPECT_EQ(s.FilaBolsa, Ninguno);
    EXPECT_EQ(s.ProfesorElegido, Ninguno);
    EXPECT_EQ(s.Partida, 0);
  }
  // Once stacked, the solution counts as in memory and the line order has been freed and zeroed.
  EXPECT_TRUE(SolucionEnMemoria);
  EXPECT_EQ(OrdenLineas, nullptr);
  EXPECT_EQ(NumOrdenLineas, 0);
  EXPECT_EQ(Faltas(), "");
}

// One unit-size case: whether half hours are on, the SESI pattern, the expected pieces and the
// Longitud every piece must have.
struct CasoUnidad {
  int mediasHoras;
  const char* sesi;
  std::vector<std::string> piezas;
  int longitud;
};

class UnidadTest : public ApilaTest, public ::testing::WithParamInterface<CasoUnidad> {};

TEST_P(UnidadTest, LasPiezasMidenUnaUnidad) {
  const CasoUnidad& c = GetParam();
  // Set before the line is made and the keys are assigned, so both decoding and stacking see the
  // mode; TearDown resets it.
  UsarMediasHoras = c.mediasHoras;
  Entidades();
  Linea("MAT", "1A", "PA", "A1", "", c.sesi);
  PreparaEnOrden();
  ASSERT_EQ(Apila(), 1);
  EXPECT_EQ(Piezas(), c.piezas);
  // In both modes Longitud counts half hours: a two-hour session is two pieces of 2 without half
  // hours, or four pieces of 1 with them.
  for (int i = 0; i <= UltimaSesion; ++i) EXPECT_EQ(Sesiones[i].Longitud, c.longitud);
  EXPECT_EQ(Faltas(), "");
}

// Test names by parameter index; they must stay in step with the order of the Values list below.
const char* const kNombresUnidad[] = {"DosHoras", "DosHorasEnMedias", "HoraYMedia", "MediaYUna"};

INSTANTIATE_TEST_SUITE_P(
    Casos, UnidadTest,
    ::testing::Values(
        CasoUnidad{0, "2", {"0 0/2 b0 r0c0 >1", "0 1/2 b0 r0c1 >0"}, 2},
        CasoUnidad{1,
                   "2",
                   {"0 0/4 b0 r0c0 >3", "0 1/4 b0 r0c1 >0", "0 2/4 b0 r0c2 >1", "0 3/4 b0 r0c3 >2"},
                   1},
        // 1\xBD: three half-hours.
        CasoUnidad{1, "1\xBD", {"0 0/3 b0 r0c0 >2", "0 1/3 b0 r0c1 >0", "0 2/3 b0 r0c2 >1"}, 1},
        // A half-hour session is one piece: no block number.
        CasoUnidad{1,
                   "\xBD"
                   "1",
                   {"0 0/1 b- r0c0 >0", "0 0/2 b0 r0c1 >2", "0 1/2 b0 r0c2 >1"},
                   1}),
    [](const auto& info) { return std::string(kNombresUnidad[info.index]); });

// A line with no connection number but a SESICON: its pattern, the sessions SESICON names, the
// pieces expected and its SESI afterwards.
struct CasoConectadas {
  const char* nombre;
  const char* sesi;
  const char* sesicon;
  std::vector<std::string> piezas;
  std::vector<int> sesiFinal;  // the decoded SESI afterwards, '*' for a taken session
};

class ConectadasTest : public ApilaTest, public ::testing::WithParamInterface<CasoConectadas> {};

// A line whose SESICON names sessions without its connection having a grid: those
// sessions are still not its own.
TEST_P(ConectadasTest, LasSesionesDeSesiconNoSeApilanComoPropias) {
  const CasoConectadas& c = GetParam();
  Entidades();
  // No connection number is given, so the SESICON sessions have no grid to go to.
  const int l = Linea(DatosDeLinea("MAT", "1A", "PA", "A1", "", c.sesi, c.sesicon));
  PreparaEnOrden();
  ASSERT_EQ(Apila(), 1);
  EXPECT_EQ(Piezas(), c.piezas);
  std::vector<int> sesi;
  // Reads SESI up to its terminating zero. In UnaDeDosHoras the first two-hour entry is taken,
  // leaving a two-hour ring and one single piece; in UnaQueNoEsta nothing matches and both
  // one-hour sessions stay as own pieces.
  for (int k = 0; AuxLinea(l)->SESI[k]; ++k) sesi.push_back(AuxLinea(l)->SESI[k]);
  EXPECT_EQ(sesi, c.sesiFinal);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ConectadasTest,
    ::testing::Values(
        CasoConectadas{"UnaDeDosHoras",
                       "221",
                       "2",
                       {"0 0/2 b0 r0c0 >1", "0 1/2 b0 r0c1 >0", "0 0/1 b- r0c2 >2"},
                       {'*', 4, 2}},
        CasoConectadas{
            "LaDeUnaHora",
            "221",
            "1",
            {"0 0/2 b0 r0c0 >1", "0 1/2 b0 r0c1 >0", "0 0/2 b1 r0c2 >3", "0 1/2 b1 r0c3 >2"},
            {4, 4, '*'}},
        CasoConectadas{"Todas", "11", "11", {}, {'*', '*'}},
        CasoConectadas{
            "UnaQueNoEsta", "11", "2", {"0 0/1 b- r0c0 >0", "0 0/1 b- r0c1 >1"}, {2, 2}}),
    [](const auto& info) { return std::string(info.param.nombre); });

// ---------------------------------------------------------------------------------
// Connection grids

TEST_F(ApilaTest, ConexionNormalDeTresMiembrosApilaSusBloquesColumnaAColumna) {
  Entidades();
  Linea(DatosDeLinea("MAT", "1A", "PA", "A1", "3", "21", "21", 7));
  Linea(DatosDeLinea("LEN", "1A", "PB", "A2", "2", "2", "2", 7));
  Linea(DatosDeLinea("MAT", "1B", "PC", "A3", "1", "1", "1", 7));
  PreparaEnOrden();

  // Pieces are laid column by column, three rows each. Each block is one ring: block 0's six cells
  // cycle 0>5>4>3>2>1>0, and the column-2 block cycles 6>8>7>6.
  ASSERT_EQ(Apila(), 1);
  // A block of two columns (six cells) and one of one column (three cells); the cells
  // without a line are placeholders in the ring.
  EXPECT_EQ(Piezas(),
            (std::vector<std::string>{"0 0/2 b0 r0c0 >5", "1 0/2 b1 r1c0 >0", "2 0/1 b- r2c0 >1",
                                      "0 1/2 b0 r0c1 >2", "1 1/2 b1 r1c1 >3", "- 0/1 b- r2c1 >4",
                                      "0 0/1 b- r0c2 >8", "- 0/1 b- r1c2 >6", "- 0/1 b- r2c2 >7"}));
  // Indices 0, 1, 2, 3, 4 and 6 are the cells that hold a line; they take their keys from that
  // line and carry connection 7.
  for (int i : {0, 1, 2, 3, 4, 6}) {
    const TSesion& s = Sesiones[i];
    const TLineaAsig& l = LineasAsig[s.Linea];
    EXPECT_EQ(s.NCON, 7);
    EXPECT_EQ(s.Grupo, l.Grupo);
    EXPECT_EQ(s.Profesor, l.Profesor);
    EXPECT_EQ(s.Longitud, 2);
    EXPECT_EQ(s.DesplBloque, 0);
    EXPECT_EQ(s.Posicion, -1);
  }
  // Placeholders 5, 7 and 8 have no entities and zero length, so they take a grid cell without
  // occupying anyone.
  for (int i : {5, 7, 8}) {
    const TSesion& s = Sesiones[i];
    EXPECT_EQ(s.Grupo, Ninguno);
    EXPECT_EQ(s.Profesor, Ninguno);
    EXPECT_EQ(s.Aula, Ninguno);
    EXPECT_EQ(s.Longitud, 0);
    EXPECT_EQ(s.Posicion, -1);
  }
  EXPECT_EQ(Faltas(), "");
}

TEST_F(ApilaTest, UnaColumnaSoloDeHuecosPerteneceAlBloqueQueLaRodea) {
  Entidades();
  // SESI "22" has two two-hour sessions, and SESICON "(2.2)" places them with a gap between them
  // inside one group.
  Linea(DatosDeLinea("MAT", "1A", "PA", "A1", "4", "22", "(2.2)", 3));
  PreparaEnOrden();
  ASSERT_EQ(Apila(), 1);
  // Columns 0-2 are one block (the gap in column 2 gives a placeholder), 3-4 the next.
  EXPECT_EQ(Piezas(),
            (std::vector<std::string>{"0 0/2 b0 r0c0 >2", "0 1/2 b0 r0c1 >0", "- 0/1 b- r0c2 >1",
                                      "0 0/2 b0 r0c3 >4", "0 1/2 b0 r0c4 >3"}));
  EXPECT_EQ(Faltas(), "");
}

// Connection 7 joins A (its session in column 1), B (columns 0-1) and C (column 0); B is
// also the only member of flexible connection 9.
struct CasoMarcador {
  const char* nombre;
  // The line order handed to Prepara; the last one listed is stacked last.
  std::vector<int> orden;
  std::vector<std::string> piezas;
  std::vector<int> nconflex;  // NCONFLEX of every piece
};

class MarcadorTest : public ApilaTest, public ::testing::WithParamInterface<CasoMarcador> {};

TEST_P(MarcadorTest, ElHuecoLlevaLasConexionesDelUltimoMiembroVisto) {
  const CasoMarcador& c = GetParam();
  Entidades();
  Linea(DatosDeLinea("MAT", "1A", "PA", "A1", "1", "1", ".1", 7));
  // B also names flexible connection 9 at level 1, which gives it a second grid; its pieces there
  // come after connection 7's grid or before it, depending on the order.
  Linea(DatosDeLinea("LEN", "1A", "PB", "A2", "2", "2", "2", 7, 9, 1));
  Linea(DatosDeLinea("MAT", "1B", "PC", "A3", "1", "1", "1", 7));
  // Prepara takes exactly three lines, so only the first three entries of orden are used.
  ASSERT_NO_FATAL_FAILURE(Prepara({c.orden[0], c.orden[1], c.orden[2]}));
  ASSERT_EQ(Apila(), 1);
  EXPECT_EQ(Piezas(), c.piezas);
  std::vector<int> nconflex;
  // In PrimeroA the placeholder at r0c0 gets N because A has no flexible connection, while the one
  // at r2c1 gets 9 because the member seen just before it was B at r1c1.
  for (int i = 0; i <= UltimaSesion; ++i) nconflex.push_back(Sesiones[i].NCONFLEX);
  EXPECT_EQ(nconflex, c.nconflex);
  // Every piece, including B's flexible-grid pieces, reports NCON 7 because all three lines are
  // members of connection 7.
  for (int i = 0; i <= UltimaSesion; ++i) EXPECT_EQ(Sesiones[i].NCON, 7) << i;
  EXPECT_EQ(Faltas(), "");
}

// Short alias so the expected NCONFLEX rows fit on one line.
constexpr int N = Ninguno;

INSTANTIATE_TEST_SUITE_P(
    Casos, MarcadorTest,
    ::testing::Values(
        // A comes first: connection 7 (the first placeholder carries A's connections),
        // then B calls for its flexible connection 9 only.
        CasoMarcador{
            "PrimeroA",
            {0, 1, 2},
            {"- 0/1 b- r0c0 >5", "1 0/2 b0 r1c0 >0", "2 0/1 b- r2c0 >1", "0 0/1 b- r0c1 >2",
             "1 1/2 b0 r1c1 >3", "- 0/1 b- r2c1 >4", "1 0/2 b0 r0c0 >7", "1 1/2 b0 r0c1 >6"},
            {N, 9, N, N, 9, 9, 9, 9}},
        // B first: its flexible connection; connection 7 waits for A.
        CasoMarcador{
            "PrimeroB",
            {1, 0, 2},
            {"1 0/2 b0 r0c0 >1", "1 1/2 b0 r0c1 >0", "- 0/1 b- r0c0 >7", "1 0/2 b0 r1c0 >2",
             "2 0/1 b- r2c0 >3", "0 0/1 b- r0c1 >4", "1 1/2 b0 r1c1 >5", "- 0/1 b- r2c1 >6"},
            {9, 9, N, 9, N, N, 9, 9}}),
    [](const auto& info) { return std::string(info.param.nombre); });

// Connection number, flexible connection number and level, with Ninguno meaning none.
struct CasoFueraDeRango {
  int ncon, nconflex, nivel;
};

class FueraDeRangoTest : public ApilaTest,
                         public ::testing::WithParamInterface<CasoFueraDeRango> {};

// Numbers that name no connection (and levels below 0) stack no grid: only the line's
// own sessions.
TEST_P(FueraDeRangoTest, UnNumeroQueNoEsDeConexionNoApilaRejilla) {
  const CasoFueraDeRango& c = GetParam();
  Entidades();
  Linea(DatosDeLinea("MAT", "1A", "PA", "A1", "2", "11", "", c.ncon, c.nconflex, c.nivel));
  PreparaEnOrden();
  ASSERT_EQ(Apila(), 1);
  // Both one-hour sessions stay as own pieces, each a ring of one, with no placeholders.
  EXPECT_EQ(Piezas(), (std::vector<std::string>{"0 0/1 b- r0c0 >0", "0 0/1 b- r0c1 >1"}));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, FueraDeRangoTest,
    ::testing::Values(CasoFueraDeRango{0, Ninguno, Ninguno}, CasoFueraDeRango{-3, Ninguno, Ninguno},
                      CasoFueraDeRango{1000, Ninguno, Ninguno}, CasoFueraDeRango{Ninguno, -1, -4},
                      CasoFueraDeRango{Ninguno, 1000, 1}, CasoFueraDeRango{-7, 0, -1}),
    [](const auto& info) {
      // "Ncon0", "NconMenos3", "Nconflex1000Nivel1", ...: the numbers that are not "none".
      auto numero = [](int v) { return v < 0 ? "Menos" + std::to_string(-v) : std::to_string(v); };
      std::string r;
      if (info.param.ncon != Ninguno) r += "Ncon" + numero(info.param.ncon);
      if (info.param.nconflex != Ninguno) r += "Nconflex" + numero(info.param.nconflex);
      if (info.param.nivel != Ninguno) r += "Nivel" + numero(info.param.nivel);
      return r;
    });

// ---------------------------------------------------------------------------------
// Order, capacity and the state after stacking

TEST_F(ApilaTest, LaLineaDeMayorPrioridadSeApilaLaUltima) {
  Entidades();
  Linea("MAT", "1A", "PA", "A1", "2", "11");
  Linea("LEN", "1B", "PB", "A2", "1", "1");
  Linea("MAT", "1B", "PC", "A3", "2", "2");
  ASSERT_NO_FATAL_FAILURE(Prepara({2, 0, 1}));
  ASSERT_EQ(Apila(), 1);
  std::vector<int> lineas;
  for (int i = 0; i <= UltimaSesion; ++i) lineas.push_back(Sesiones[i].Linea);
  EXPECT_EQ(lineas, (std::vector<int>{2, 2, 0, 0, 1}));
  // Own pieces keep their ordinal inside their line.
  EXPECT_EQ(Sesiones[3].Columna, 1);
  EXPECT_EQ(Sesiones[4].Columna, 0);
}

TEST_F(ApilaTest, SinNingunaPiezaUltimaSesionEsMenosUno) {
  Entidades();
  // Empty hours and pattern: the line yields no pieces.
  Linea("MAT", "1A", "PA", "A1", "", "");
  PreparaEnOrden();
  // Preset to 0 so the check below shows that Apila writes -1 itself.
  UltimaSesion = 0;
  ASSERT_EQ(Apila(), 1);
  EXPECT_EQ(UltimaSesion, -1);
  EXPECT_TRUE(SolucionEnMemoria);
}

// The capacity to impose and the value Apila is expected to return.
struct CasoCapacidad {
  int32_t maxSesiones;
  int resultado;
};

class CapacidadTest : public ApilaTest, public ::testing::WithParamInterface<CasoCapacidad> {
 protected:
  // Taken once the model is reserved: before the first reservation MaxSesiones is 0.
  void SetUp() override {
    ApilaTest::SetUp();
    // Put back in TearDown so the lowered capacity does not reach later tests.
    guardado_ = MaxSesiones;
  }
  void TearDown() override {
    MaxSesiones = guardado_;
    ApilaTest::TearDown();
  }
  int32_t guardado_ = 0;
};

TEST_P(CapacidadTest, MasPiezasQueLaCapacidadNoCreaNinguna) {
  const CasoCapacidad& c = GetParam();
  Entidades();
  // Five own pieces and a connection block of two rows: 5 + 2 = 7 pieces.
  Linea("MAT", "1A", "PA", "A1", "5", "221");
  Linea(DatosDeLinea("LEN", "1A", "PB", "A2", "1", "1", "1", 4));
  Linea(DatosDeLinea("LEN", "1B", "PC", "A3", "1", "1", "1", 4));
  PreparaEnOrden();
  // Six is one short of the seven pieces and seven fits them exactly; UltimaSesion and
  // SolucionEnMemoria are preset so a failed run can be seen to leave them as they were.
  MaxSesiones = c.maxSesiones;
  UltimaSesion = 0;
  SolucionEnMemoria = false;
  // Captures the message box so it is recorded, not shown.
  testing_support::ScriptedMessages mensajes;

  EXPECT_EQ(Apila(), c.resultado);
  if (c.resultado == 0) {
    ASSERT_EQ(mensajes.shown().size(), 1u);
    EXPECT_EQ(mensajes.shown()[0].text, "MEMORIA INSUFICIENTE EN APILA");
    EXPECT_EQ(mensajes.shown()[0].icon, plat::MsgIcon::Exclamation);
    // A failed run creates nothing: piece 0 stays empty, a ring onto itself, and UltimaSesion
    // keeps its value.
    EXPECT_EQ(UltimaSesion, 0);
    EXPECT_EQ(Sesiones[0].Linea, Ninguno);
    EXPECT_EQ(Sesiones[0].Siguiente, 0);
    EXPECT_FALSE(SolucionEnMemoria);
  } else {
    EXPECT_TRUE(mensajes.shown().empty());
    // With capacity seven, the last index is 6.
    EXPECT_EQ(UltimaSesion, c.maxSesiones - 1);
  }
  // The line order is freed whether stacking fails or succeeds.
  EXPECT_EQ(OrdenLineas, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Casos, CapacidadTest,
                         ::testing::Values(CasoCapacidad{6, 0}, CasoCapacidad{7, 1}),
                         [](const auto& info) {
                           return "MaxSesiones" + std::to_string(info.param.maxSesiones);
                         });

TEST_F(ApilaTest, VaciaLaOcupacionDeLasEntidadesEnUso) {
  Entidades();
  Linea("MAT", "1A", "PA", "A1", "1", "1");
  // A teacher whose id is Ninguno is not in use, so its occupancy must come through untouched.
  const int libre = Profesor("PX");
  Profesores[libre].id = Ninguno;
  // Every cell of every layer is filled with 5; rooms have CapasAula layers, the others one.
  for (TEntidad* t : {Grupos, Profesores, Aulas})
    for (int i = 0; i < NumEntidades(t); ++i) {
      const int capas = t == Aulas ? CapasAula : 1;
      for (int k = 0; k < CeldasSemana * capas; ++k) t[i].Ocupacion[k] = 5;
    }
  PreparaEnOrden();
  ASSERT_EQ(Apila(), 1);

  // Apila sets NumDias*NumHoras*2 slots of each entity in use to -1. The read at index slots shows
  // that it stops there, and room 0's cell at CeldasSemana shows that the second layer is left
  // alone.
  const int slots = NumDias * NumHoras * 2;
  for (TEntidad* t : {Grupos, Profesores, Aulas})
    for (int i = 0; i < NumEntidades(t); ++i) {
      const int esperado = t[i].id == Ninguno ? 5 : -1;
      EXPECT_EQ(t[i].Ocupacion[0], esperado) << i;
      EXPECT_EQ(t[i].Ocupacion[slots - 1], esperado) << i;
      EXPECT_EQ(t[i].Ocupacion[slots], 5) << "past the week";
    }
  EXPECT_EQ(Aulas[0].Ocupacion[CeldasSemana], 5) << "second layer";
}

struct CasoEdificio {
  char edificioLinea;
  const char* edificioAula;
  bool variasAulas;
  char esperado;
};

class EdificioTest : public ApilaTest, public ::testing::WithParamInterface<CasoEdificio> {};

TEST_P(EdificioTest, ElEdificioEsElDeLaLineaOElDeSuAula) {
  const CasoEdificio& c = GetParam();
  Entidades();
  // The room's TEXTO is what the ElDelAula case expects to supply the building.
  plat::setField(Aulas[0].TEXTO, c.edificioAula);
  DatosLinea d = DatosDeLinea("MAT", "1A", "PA", "A1", "1", "1");
  // A second room makes the line's room Indeterminado, so no single room's building applies.
  if (c.variasAulas) d.aulas[1] = "A2";
  const int l = Linea(d);
  LineasAsig[l].EDIFICIO = c.edificioLinea;
  PreparaEnOrden();
  ASSERT_EQ(Apila(), 1);
  EXPECT_EQ(Sesiones[0].Edificio, c.esperado);
}

const char* const kNombresEdificio[] = {"ElDeLaLinea", "ElDelAula", "AulaSinEdificio",
                                        "VariasAulas"};

// The line's own building wins ('C' over the room's 'B'); with none on the line, the room's 'B' is
// taken; an empty room text or several rooms give 0.
INSTANTIATE_TEST_SUITE_P(
    Casos, EdificioTest,
    ::testing::Values(CasoEdificio{'C', "B", false, 'C'}, CasoEdificio{0, "B", false, 'B'},
                      CasoEdificio{0, "", false, 0}, CasoEdificio{0, "B", true, 0}),
    [](const auto& info) { return std::string(kNombresEdificio[info.index]); });

// ---------------------------------------------------------------------------------
// The teacher chosen for a "*" line

struct CasoElegido {
  const char* nombre;
  // Changes the pieces (0, 1, 2 of the "*" line, all placed with PMAT chosen) before
  // the registration of piece `pieza`.
  void (*prepara)(const Basica&);
  // The piece whose chosen teacher is registered.
  int pieza;
  int filaBolsa;      // expected pool row of the piece, -1: the bolsa row
  int asignadosPmat;  // given groups of PMAT in the pool row afterwards
};

class ElegidoTest : public ApilaTest, public ::testing::WithParamInterface<CasoElegido> {};

TEST_P(ElegidoTest, RegistraElProfesorElegidoUnaVezPorLinea) {
  const CasoElegido& c = GetParam();
  // EscuelaBasica supplies the "*" line ingA, whose teacher is taken from pool row bolsaIng.
  const Basica e = EscuelaBasica();
  ASSERT_NO_FATAL_FAILURE(Prepara({e.ingA}));
  // The pool row lists PLEN in slot 0 and PMAT in slot 1, and the rest are cleared, so PMAT's
  // count is Asignados[1] and PLEN's is Asignados[0].
  AsigProfs[e.bolsaIng].Profesores[0] = e.pLen;
  AsigProfs[e.bolsaIng].Profesores[1] = e.pMat;
  for (int k = 2; k < 10; ++k) AsigProfs[e.bolsaIng].Profesores[k] = Ninguno;
  ASSERT_EQ(Apila(), 1);
  ASSERT_EQ(UltimaSesion, 2);
  // All three pieces are placed at different positions with PMAT chosen; FilaBolsa 77 marks a row
  // that registration did not set.
  for (int i = 0; i <= 2; ++i) {
    Sesiones[i].Posicion = i * 2;
    Sesiones[i].ProfesorElegido = e.pMat;
    Sesiones[i].FilaBolsa = 77;
  }
  c.prepara(e);
  RegistraProfesorElegido(c.pieza);
  // A -1 in the case means the piece should get the pool row itself.
  EXPECT_EQ(Sesiones[c.pieza].FilaBolsa, c.filaBolsa < 0 ? e.bolsaIng : c.filaBolsa);
  EXPECT_EQ(AsigProfs[e.bolsaIng].Asignados[1], c.asignadosPmat);
  EXPECT_EQ(AsigProfs[e.bolsaIng].Asignados[0], 0);
}

// Piece 0 first gets bolsaIng and counts PMAT once. Piece 1 finds piece 0 with the same teacher
// and copies its 77 without counting, unless piece 0 chose PLEN. If piece 0 is unplaced,
// reassigned or already has a real teacher, it stays at 77 with no count. A chosen teacher outside
// the pool sets only the row. A pool row whose CURSO no longer fits changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Casos, ElegidoTest,
    ::testing::Values(
        CasoElegido{"ElPrimeroCuenta", [](const Basica&) {}, 0, -1, 1},
        // An earlier piece of the line with that teacher gives its row; no count.
        CasoElegido{"UnoPosteriorCopiaLaFila", [](const Basica&) {}, 1, 77, 0},
        CasoElegido{"OtroProfesorCuenta",
                    [](const Basica& e) { Sesiones[0].ProfesorElegido = e.pLen; }, 1, -1, 1},
        CasoElegido{"SinColocarNada", [](const Basica&) { Sesiones[0].Posicion = -1; }, 0, 77, 0},
        CasoElegido{"ReasignadoNada",
                    [](const Basica& e) { Sesiones[0].ProfesorReasignado = e.pEf; }, 0, 77, 0},
        CasoElegido{"ProfesorRealNada", [](const Basica& e) { Sesiones[0].Profesor = e.pMat; }, 0,
                    77, 0},
        CasoElegido{"ElegidoFueraDeLaBolsaSoloFila",
                    [](const Basica& e) { Sesiones[0].ProfesorElegido = e.pEf; }, 0, -1, 0},
        CasoElegido{"SinFilaDeBolsaNada",
                    [](const Basica& e) { plat::setField(AsigProfs[e.bolsaIng].CURSO, "9"); }, 0,
                    77, 0}),
    [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
