/*
 * Tests for AsignaClav, which resolves each line's names to entity indices, decodes its SESI and
 * SESICON patterns into unit arrays in AuxLineas, totals sessions and builds a grid for each
 * connection number in Conexiones. Each test builds lines with the EscuelaPrueba helpers and calls
 * AsignaClav, setting ClavesPendientes again before any further call, since a call with it false
 * does nothing. The grids are read through CeldaConexion and the text helpers Fila, Resumen and
 * LineasFila. Later cases cover member limits, normal and flexible grids, level ranges, keeping a
 * user's arrangement across calls, and column conflicts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "support/EscuelaPrueba.h"
#include "model/AsignaClav.h"
#include "model/Mensajes.h"
#include "engine/Numerar.h"
#include "support/ScriptedMessages.h"

namespace {

using namespace escuela_prueba;

class AsignaClavTest : public EscuelaPrueba {};

// Number of member lines in a connection's list.
int NumMiembros(int n) {
  // The member list ends at -1; a null list counts as no members.
  const int32_t* m = Conexiones[n].Miembros;
  int k = 0;
  while (m && m[k] != -1) ++k;
  return k;
}

std::vector<int> Miembros(int n) {
  std::vector<int> r;
  for (int k = 0; k < NumMiembros(n); ++k) r.push_back(Conexiones[n].Miembros[k]);
  return r;
}

// Shows each decoded unit as a number and the marks '(' ')' '.' as themselves, up to the first
// zero byte; e.g. SESI "2(11)" gives "4 ( 2 2 )".
std::string Decodificado(const char* el) {
  std::string r;
  for (int k = 0; el[k]; ++k) {
    if (!r.empty()) r += ' ';
    if (el[k] == '(' || el[k] == ')' || el[k] == '.')
      r += el[k];
    else
      r += std::to_string(static_cast<int>(el[k]));
  }
  return r;
}

// A row of a grid as text: per column "." empty, "h" a gap of a group, else
// piece/pieces and the block ("-" for none), e.g. "0/2b3".
std::string Fila(int n, int fila, int columnas) {
  std::string r;
  for (int c = 0; c < columnas; ++c) {
    const TCeldaConexion* x = CeldaConexion(n, fila, c);
    if (!r.empty()) r += ' ';
    // A null cell prints '?' instead of being dereferenced.
    if (!x) {
      r += '?';
    } else if (x->Linea == Ninguno) {
      // An empty cell with Unidad 1 is a gap inside a group, printed 'h'; other empty cells print
      // '.'.
      r += x->Unidad == 1 ? "h" : ".";
    } else {
      r += std::to_string(x->NumPieza) + "/" + std::to_string(x->NumPiezas) + "b" +
           (x->NumBloque == Ninguno ? std::string("-") : std::to_string(x->NumBloque));
    }
  }
  return r;
}

// The summary row's unit bytes ("." for 255).
std::string Resumen(int n, int columnas) {
  std::string r;
  for (int c = 0; c < columnas; ++c) {
    // The summary row sits just after the last member row, at index Filas.
    const TCeldaConexion* x = CeldaConexion(n, Conexiones[n].Filas, c);
    if (!r.empty()) r += ' ';
    r += x->Unidad == 255 ? std::string(".") : std::to_string(x->Unidad);
  }
  return r;
}

// The lines of a grid row per column (-1 for none).
std::vector<int> LineasFila(int n, int fila, int columnas) {
  std::vector<int> r;
  for (int c = 0; c < columnas; ++c) {
    const int32_t l = CeldaConexion(n, fila, c)->Linea;
    r.push_back(l == Ninguno ? -1 : l);
  }
  return r;
}

// Builds a one-hour line joined to connection ncon and, optionally, to flexible connection
// nconflex at level nivel; it has no room unless the caller sets one.
DatosLinea Conectada(std::string asig, std::string grup, std::string prof, std::string sesi,
                     std::string sesicon, int ncon, int nconflex = Ninguno, int nivel = Ninguno) {
  DatosLinea d;
  d.asig = std::move(asig);
  d.grup = std::move(grup);
  d.prof = std::move(prof);
  d.nhoras = "1";
  d.sesi = std::move(sesi);
  d.sesicon = std::move(sesicon);
  d.ncon = ncon;
  d.nconflex = nconflex;
  d.nivelcon = nivel;
  return d;
}

TEST_F(AsignaClavTest, ResuelveIndicesYDecodificaPatrones) {
  const Basica e = EscuelaBasica();
  DatosLinea dos;
  // Two rooms on one line, with a grouped pattern in both SESI and SESICON.
  dos.asig = "MAT", dos.grup = "1B", dos.prof = "PMAT", dos.aulas = {"A1", "A2"};
  dos.nhoras = "4", dos.sesi = "2(11)", dos.sesicon = "(11)";
  const int dosAulas = Linea(dos);
  const int patron = Linea("LEN", "1B", "PLEN", "A*", "2",
                           "1\xBD"
                           "2");
  // Names that exist nowhere resolve to Ninguno.
  const int desconocida = Linea("XX", "9Z", "NADIE", "", "1", "1");
  // The unknown group leaves the "*" teacher without a pool row, and the sixteen-unit pattern
  // checks where decoding stops.
  const int sinGrupo = Linea("ING", "9Z", "*", "A1", "1", "1111111111111111");
  ASSERT_EQ(AsignaClav(), 1);
  EXPECT_TRUE(ClavesPendientes);  // its callers clear it

  const TLineaAsig& m = LineasAsig[e.matA];
  EXPECT_EQ(m.NomAsig, e.mat);
  EXPECT_EQ(m.Grupo, e.g1a);
  EXPECT_EQ(m.Profesor, e.pMat);
  EXPECT_EQ(m.Aula, e.a1);
  EXPECT_EQ(Decodificado(AuxLineas[e.matA].SESI), "2 2 2");
  EXPECT_EQ(AuxLineas[e.matA].NumElementos, 3);
  // Total counts the sessions, three here.
  EXPECT_EQ(AuxLineas[e.matA].Total, 3);
  EXPECT_EQ(AuxLineas[e.matA].FilaBolsa, Ninguno);

  // "*" teacher: chosen later from the pool row of its subject, level and course.
  EXPECT_EQ(LineasAsig[e.ingA].Profesor, Indeterminado);
  EXPECT_EQ(AuxLineas[e.ingA].FilaBolsa, e.bolsaIng);
  EXPECT_EQ(UsarProfIndet, 1);
  EXPECT_EQ(AuxLineas[sinGrupo].FilaBolsa, Ninguno);
  EXPECT_EQ(AuxLineas[sinGrupo].NumElementos, 14);  // decoding stops at the fourteenth

  // Two rooms make the line's room Indeterminado and raise UsarAulaIndet.
  EXPECT_EQ(LineasAsig[dosAulas].Aula, Indeterminado);
  EXPECT_EQ(UsarAulaIndet, 1);
  // Each hour digit decodes to twice its value (2 becomes 4, 1 becomes 2). NumElementos counts the
  // marks too, five here, while NumConectados counts only the two sessions in SESICON.
  EXPECT_EQ(Decodificado(AuxLineas[dosAulas].SESI), "4 ( 2 2 )");
  EXPECT_EQ(AuxLineas[dosAulas].NumElementos, 5);
  EXPECT_EQ(Decodificado(AuxLineas[dosAulas].SESICON), "( 2 2 )");
  EXPECT_EQ(AuxLineas[dosAulas].NumConectados, 2);

  EXPECT_EQ(LineasAsig[patron].Aula, Indeterminado);  // one entry, a pattern
  EXPECT_EQ(Decodificado(AuxLineas[patron].SESI), "3 4");

  const TLineaAsig& d = LineasAsig[desconocida];
  EXPECT_EQ(d.NomAsig, Ninguno);
  EXPECT_EQ(d.Grupo, Ninguno);
  EXPECT_EQ(d.Profesor, Ninguno);
  EXPECT_EQ(d.Aula, Ninguno);
  // No line names a flexible connection, so UsarConexFlex stays 0.
  EXPECT_EQ(UsarConexFlex, 0);
}

TEST_F(AsignaClavTest, SinClavesPendientesNoHaceNada) {
  EscuelaBasica();
  ClavesPendientes = false;
  EXPECT_EQ(AsignaClav(), 1);
  EXPECT_EQ(LineasAsig[0].NomAsig, Ninguno);
  EXPECT_EQ(Conexiones[5].Miembros, nullptr);
}

// Records what the status line and the cursor were told.
class EntornoRegistrado : public TEntornoPreparacion {
 public:
  std::vector<std::string> textos;
  std::vector<bool> cursores;
  void TextoEstado(std::string_view t) override { textos.emplace_back(t); }
  void CursorEspera(bool espera) override { cursores.push_back(espera); }
};

TEST_F(AsignaClavTest, MuestraTrabajandoYLoQuitaAlTerminar) {
  EscuelaBasica();
  EntornoRegistrado entorno;
  // Installed for this one call and removed after it, so later tests run without it.
  InstalaEntornoPreparacion(&entorno);
  ClavesPendientes = true;
  EXPECT_EQ(AsignaClav(), 1);
  InstalaEntornoPreparacion(nullptr);
  // The status text is set at the start and cleared at the end; the wait cursor goes on, then off.
  EXPECT_EQ(entorno.textos, (std::vector<std::string>{" - Trabajando . . .", ""}));
  EXPECT_EQ(entorno.cursores, (std::vector<bool>{true, false}));
}

TEST_F(AsignaClavTest, TotalesPorAsignaturaYGrupoYPorConexion) {
  Grupo("1A");
  NomAsig("MAT");
  NomAsig("LEN");
  // Two MAT lines for 1A with two and one sessions: the total is per subject and group, 2 + 1 = 3,
  // for both.
  const int a = Linea("MAT", "1A", "", "", "2", "11");
  const int b = Linea("MAT", "1A", "", "", "2", "2");
  const int c = Linea(Conectada("LEN", "1A", "", "111", "11", 9));
  const int d = Linea(Conectada("LEN", "1A", "", "11", "1", 9));
  const int sinGrupo = Linea("MAT", "", "", "", "1", "1");
  ASSERT_EQ(AsignaClav(), 1);
  EXPECT_EQ(AuxLineas[a].Total, 3);
  EXPECT_EQ(AuxLineas[b].Total, 3);
  // Largest connected count (2) plus what each member keeps outside (1 + 1).
  EXPECT_EQ(AuxLineas[c].Total, 4);
  EXPECT_EQ(AuxLineas[d].Total, 4);
  // A line without a group gets total 0.
  EXPECT_EQ(AuxLineas[sinGrupo].Total, 0);
}

struct CasoMiembros {
  const char* nombre;
  int normales;   // lines with NCON numero
  int flexibles;  // lines with NCONFLEX numero
  int numero;
  // Whether AsignaClav is expected to return 1.
  bool acepta;
};

class MiembrosConexionTest : public EscuelaPrueba,
                             public ::testing::WithParamInterface<CasoMiembros> {};

TEST_P(MiembrosConexionTest, NoventaYNueveSiCienNo) {
  const CasoMiembros& c = GetParam();
  testing_support::ScriptedMessages mensajes;
  for (int i = 0; i < c.normales; ++i)
    Linea(Conectada("A", "G", "P" + std::to_string(i), "1", "1", c.numero));
  for (int i = 0; i < c.flexibles; ++i)
    Linea(Conectada("B", "G", "Q" + std::to_string(i), "1", "1", Ninguno, c.numero, 1));
  EXPECT_EQ(AsignaClav(), c.acepta ? 1 : 0);
  if (c.acepta) {
    EXPECT_TRUE(mensajes.shown().empty());
    // 0, -3 and 1000 are not connection numbers, so no list is built and 120 lines pass; the
    // member count is checked only for real numbers.
    if (EsNumeroConexion(c.numero)) {
      EXPECT_EQ(NumMiembros(c.numero), c.normales + c.flexibles);
    }
    // No other connection gets a member list.
    for (int n = 0; n < MaxEntradasConexion; ++n)
      if (n != c.numero) {
        EXPECT_EQ(Conexiones[n].Miembros, nullptr) << n;
      }
  } else {
    // A rejection shows one Stop box naming the connection; 50 normal plus 50 flexible members on
    // the same number already reach 100 and are rejected.
    ASSERT_EQ(mensajes.shown().size(), 1u);
    const auto& m = mensajes.shown()[0];
    EXPECT_EQ(m.text, "Demasiadas asignaturas conectadas (mas de 100) en conexi\xF3n " +
                          std::to_string(c.numero));
    EXPECT_EQ(m.caption, std::string(TituloAtencion));
    EXPECT_EQ(m.icon, plat::MsgIcon::Stop);
    EXPECT_EQ(m.buttons, plat::MsgButtons::Ok);
    EXPECT_EQ(AuxLineas[0].NumElementos, 0);  // work records zeroed
  }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, MiembrosConexionTest,
    ::testing::Values(CasoMiembros{"Normales99", 99, 0, 7, true},
                      CasoMiembros{"Normales100", 100, 0, 7, false},
                      CasoMiembros{"Flexibles99", 0, 99, 7, true},
                      CasoMiembros{"Flexibles100", 0, 100, 12, false},
                      CasoMiembros{"JuntasCuentanJuntas", 50, 50, 7, false},
                      CasoMiembros{"Juntas99", 49, 50, 7, true},
                      CasoMiembros{"NumeroCeroNoEsConexion", 120, 0, 0, true},
                      CasoMiembros{"NumeroNegativoNoEsConexion", 120, 0, -3, true},
                      CasoMiembros{"NumeroMilNoEsConexion", 120, 0, 1000, true}),
    [](const auto& info) { return std::string(info.param.nombre); });

// A first run with 99 members succeeds; adding a hundredth and running again fails, but connection
// 7's earlier list and its 99 rows stay as they were.
TEST_F(AsignaClavTest, ElCentesimoRechazadoDejaLasListasAnteriores) {
  testing_support::ScriptedMessages mensajes;
  for (int i = 0; i < 99; ++i) Linea(Conectada("A", "G", "", "1", "1", 7));
  ASSERT_EQ(AsignaClav(), 1);
  Linea(Conectada("A", "G", "", "1", "1", 7));
  ClavesPendientes = true;
  EXPECT_EQ(AsignaClav(), 0);
  EXPECT_EQ(mensajes.shown().size(), 1u);
  EXPECT_EQ(NumMiembros(7), 99);
  EXPECT_EQ(Conexiones[7].Filas, 99);
}

TEST_F(AsignaClavTest, LineaDeConexionNormalYFlexibleSeAlineaBajoSuConexion) {
  NomAsig("A");
  Grupo("G");
  for (const char* p : {"P1", "P2", "P3"}) Profesor(p);
  // C comes first in line order and so takes column 0 of level 1; A goes next to it.
  const int c = Linea(Conectada("A", "G", "P3", "1", "1", Ninguno, 8, 1));
  const int a = Linea(Conectada("A", "G", "P1", "1", "1", 5, 8, 1));
  const int b = Linea(Conectada("A", "G", "P2", "1", "1", 5, 8, 2));
  ASSERT_EQ(AsignaClav(), 1);

  // Connection 5 is normal (Tipo 0) with A and B in line order; connection 8 is flexible (Tipo 1)
  // and lists C, A, B.
  EXPECT_EQ(Miembros(5), (std::vector<int>{a, b}));
  EXPECT_EQ(Conexiones[5].Tipo, 0);
  EXPECT_EQ(Miembros(8), (std::vector<int>{c, a, b}));
  EXPECT_EQ(Conexiones[8].Tipo, 1);
  EXPECT_EQ(UsarConexFlex, 1);

  ASSERT_EQ(Conexiones[8].Filas, 2);
  // The flexible grid has 30 columns here, the same as a normal grid without half hours.
  EXPECT_EQ(Conexiones[8].Columnas, 30);
  EXPECT_EQ(LineasFila(8, 0, 3), (std::vector<int>{c, a, -1}));
  // B is free at column 0 but lines up under A, the other member of connection 5.
  EXPECT_EQ(LineasFila(8, 1, 3), (std::vector<int>{-1, b, -1}));
  // A member that also belongs to a normal connection records it in its cell (5); C has none, so
  // its cell shows Ninguno.
  EXPECT_EQ(CeldaConexion(8, 1, 1)->Conexion, 5);
  EXPECT_EQ(CeldaConexion(8, 0, 0)->Conexion, Ninguno);
  // The normal grid of connection 5: one row per member, the connection in each cell.
  ASSERT_EQ(Conexiones[5].Filas, 2);
  EXPECT_EQ(LineasFila(5, 0, 2), (std::vector<int>{a, -1}));
  EXPECT_EQ(LineasFila(5, 1, 2), (std::vector<int>{b, -1}));
  EXPECT_EQ(CeldaConexion(5, 1, 0)->Conexion, 5);
}

struct CasoRejilla {
  const char* nombre;
  const char* sesicon;
  int mediasHoras;
  const char* fila;     // the first columns of the member's row
  const char* resumen;  // their summary units after MarcaBloquesConexion
};

class RejillaNormalTest : public EscuelaPrueba,
                          public ::testing::WithParamInterface<CasoRejilla> {};

TEST_P(RejillaNormalTest, TiendeLaSesionYNumeraLosBloques) {
  const CasoRejilla& c = GetParam();
  UsarMediasHoras = c.mediasHoras;
  Linea(Conectada("A", "G", "", "", c.sesicon, 3));
  ASSERT_EQ(AsignaClav(), 1);
  // The column count doubles in half-hour mode: 30 or 60.
  EXPECT_EQ(Conexiones[3].Columnas, 30 * (1 + c.mediasHoras));
  // The number of columns checked comes from the expected summary: one more than its spaces.
  const int columnas =
      static_cast<int>(std::count(c.resumen, c.resumen + std::strlen(c.resumen), ' ')) + 1;
  EXPECT_EQ(Fila(3, 0, columnas), c.fila);
  EXPECT_EQ(Resumen(3, columnas), c.resumen);
  // A single member has no offset inside its blocks.
  for (int col = 0; col < columnas; ++col)
    EXPECT_EQ(CeldaConexion(3, 0, col)->DesplBloque, 0) << col;
}

// In "2.2" a dot outside a group leaves an empty column and starts a new block, whereas inside
// "(2.2)" it becomes a gap ('h') and both sessions stay in block 0; "1.1" gives single pieces with
// no block number.
INSTANTIATE_TEST_SUITE_P(
    Casos, RejillaNormalTest,
    ::testing::Values(CasoRejilla{"DosHorasYGrupo", "2(11)", 0, "0/2b0 1/2b0 0/2b1 1/2b1 .",
                                  "1 1 2 2 ."},
                      CasoRejilla{"PuntoFueraDeGrupoDejaColumna", "2.2", 0,
                                  "0/2b0 1/2b0 . 0/2b1 1/2b1 .", "1 1 . 3 3 ."},
                      CasoRejilla{"PuntoEnGrupoEsHueco", "(2.2)", 0, "0/2b0 1/2b0 h 0/2b0 1/2b0 .",
                                  "1 1 1 2 2 ."},
                      CasoRejilla{"SesionesSueltas", "1.1", 0, "0/1b- . 0/1b- .", "1 . 3 ."},
                      CasoRejilla{"MediasHoras",
                                  "1\xBD"
                                  "1",
                                  1, "0/3b0 1/3b0 2/3b0 0/2b1 1/2b1 .", "1 1 1 2 2 ."}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(AsignaClavTest, OffsetsDeBloqueEnUnaFilaConHueco) {
  // Two members: a group that starts one column later than a two-hour session.
  Linea(Conectada("A", "G", "", "", "2", 4));
  Linea(Conectada("B", "G", "", "", ".(11)", 4));
  ASSERT_EQ(AsignaClav(), 1);
  EXPECT_EQ(Fila(4, 0, 4), "0/2b0 1/2b0 . .");
  EXPECT_EQ(Fila(4, 1, 4), ". 0/2b1 1/2b1 .");
  // Columns 0..2 form one block: row 1's group starts at offset 1 within it.
  EXPECT_EQ(Resumen(4, 4), "1 1 1 .");
  // Row 1's cells sit one column into the block that starts at column 0, so their DesplBloque is
  // 1; row 0 starts the block and has 0.
  EXPECT_EQ(CeldaConexion(4, 1, 1)->DesplBloque, 1);
  EXPECT_EQ(CeldaConexion(4, 1, 2)->DesplBloque, 1);
  EXPECT_EQ(CeldaConexion(4, 0, 1)->DesplBloque, 0);
}

TEST_F(AsignaClavTest, FlexibleElPuntoFueraDeGrupoNoOcupaColumna) {
  const int l = Linea(Conectada("A", "G", "", "", ".1", Ninguno, 6, 1));
  ASSERT_EQ(AsignaClav(), 1);
  // In a flexible grid the leading dot takes no column, so the session lands at column 0.
  EXPECT_EQ(LineasFila(6, 0, 2), (std::vector<int>{l, -1}));
}

struct CasoNiveles {
  const char* nombre;
  std::vector<int> niveles;
  int filas;  // -1: no grid
};

class NivelesFlexiblesTest : public EscuelaPrueba,
                             public ::testing::WithParamInterface<CasoNiveles> {};

TEST_P(NivelesFlexiblesTest, NivelesFueraDeRangoNoTienenRejilla) {
  // One line per level in the case, all in flexible connection 6.
  for (int nivel : GetParam().niveles) Linea(Conectada("A", "G", "", "", "1", Ninguno, 6, nivel));
  ASSERT_EQ(AsignaClav(), 1);
  if (GetParam().filas < 0) {
    // Without a grid, Celdas is null and there are no rows, yet Tipo is still set to flexible.
    EXPECT_EQ(Conexiones[6].Celdas, nullptr);
    EXPECT_EQ(Conexiones[6].Filas, 0);
  } else {
    ASSERT_NE(Conexiones[6].Celdas, nullptr);
    EXPECT_EQ(Conexiones[6].Filas, GetParam().filas);
  }
  EXPECT_EQ(Conexiones[6].Tipo, 1);
}

// A line with no level leaves connection 6 without a grid even beside a level-1 line, and so does
// level 21. Level 0 alone gives no grid, but beside level 1 it adds a row. Level 20 is accepted,
// -2 is skipped, and levels 3, 1, 3 give two rows, not three.
INSTANTIATE_TEST_SUITE_P(Casos, NivelesFlexiblesTest,
                         ::testing::Values(CasoNiveles{"SinNivel", {1, Ninguno}, -1},
                                           CasoNiveles{"NivelVeintiuno", {21}, -1},
                                           CasoNiveles{"SoloNivelCero", {0, 0}, -1},
                                           CasoNiveles{"NivelVeinte", {20}, 1},
                                           CasoNiveles{"CeroYUno", {0, 1}, 2},
                                           CasoNiveles{"NivelNegativoSeIgnora", {-2, 1}, 1},
                                           CasoNiveles{"NivelesSaltados", {3, 1, 3}, 2}),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(AsignaClavTest, FlexibleNivelDeMasDeVeinteTiendeSoloLosVeintePrimeros) {
  std::vector<int> lineas;
  for (int i = 0; i < 21; ++i)
    lineas.push_back(Linea(Conectada("A", "G", "", "", "1", Ninguno, 6, 1)));
  ASSERT_EQ(AsignaClav(), 1);
  // Twenty-two columns are read so the check reaches past the twentieth.
  const std::vector<int> fila = LineasFila(6, 0, 22);
  // The first order tried (permutation 0) lays them last to first.
  EXPECT_EQ(std::vector<int>(fila.begin(), fila.begin() + 20),
            std::vector<int>(lineas.rend() - 20, lineas.rend()));
  // Column 20 is empty and the 21st line appears nowhere in the row.
  EXPECT_EQ(fila[20], -1);
  EXPECT_EQ(std::count(fila.begin(), fila.end(), lineas[20]), 0);
}

TEST_F(AsignaClavTest, FlexibleProbaraOtroOrdenHastaCaberEnElNivelMasAncho) {
  for (const char* p : {"P1", "P2", "P4"}) Profesor(p);
  const int a = Linea(Conectada("A", "G", "P1", "", "1", Ninguno, 6, 1));
  const int b = Linea(Conectada("B", "G", "P2", "", "1", Ninguno, 6, 1));
  // Level 2 is three columns wide. C first would clash with A at column 0, take column 1
  // and push D's two hours to columns 2-3; D first packs the level into columns 0-2.
  const int c = Linea(Conectada("C", "G", "P1", "", "1", Ninguno, 6, 2));
  const int d = Linea(Conectada("D", "G", "P4", "", "2", Ninguno, 6, 2));
  ASSERT_EQ(AsignaClav(), 1);
  EXPECT_EQ(LineasFila(6, 0, 4), (std::vector<int>{a, b, -1, -1}));
  EXPECT_EQ(LineasFila(6, 1, 4), (std::vector<int>{d, d, c, -1}));
  // D's two pieces are numbered 0 and 1 in the same block, so they form one two-hour session
  // rather than two separate ones.
  EXPECT_EQ(CeldaConexion(6, 1, 0)->NumPieza, 0);
  EXPECT_EQ(CeldaConexion(6, 1, 1)->NumPieza, 1);
  EXPECT_EQ(CeldaConexion(6, 1, 1)->NumBloque, CeldaConexion(6, 1, 0)->NumBloque);
}

TEST_F(AsignaClavTest, ConservaLaDistribucionDelUsuarioSiElContenidoNoCambia) {
  for (const char* p : {"P1", "P2", "P3"}) Profesor(p);
  Linea(Conectada("A", "G", "P1", "1", "1", 5));
  Linea(Conectada("B", "G", "P2", "1", "1", 5));
  Linea(Conectada("C", "G", "P3", "1", "1", 5));
  ASSERT_EQ(AsignaClav(), 1);
  // Rows 0-2 of the first six columns joined, so whole grids can be compared.
  const std::string antes = Fila(5, 0, 6) + "|" + Fila(5, 1, 6) + "|" + Fila(5, 2, 6);

  // Unchanged data: the same grid again.
  ClavesPendientes = true;
  ASSERT_EQ(AsignaClav(), 1);
  EXPECT_EQ(Fila(5, 0, 6) + "|" + Fila(5, 1, 6) + "|" + Fila(5, 2, 6), antes);

  // The user moves row 0's session to column 4: the arrangement survives.
  std::swap(*CeldaConexion(5, 0, 0), *CeldaConexion(5, 0, 4));
  ClavesPendientes = true;
  ASSERT_EQ(AsignaClav(), 1);
  // Row 0's session is now at column 4, and row 1 stays at column 0.
  EXPECT_EQ(Fila(5, 0, 6), ". . . . 0/1b- .");
  EXPECT_EQ(Fila(5, 1, 6), "0/1b- . . . . .");

  // ...unless the distribution window asks for this grid afresh.
  ConexionRedistribuida = 5;
  ClavesPendientes = true;
  ASSERT_EQ(AsignaClav(), 1);
  // Laid again: row 0 is back at column 0.
  EXPECT_EQ(Fila(5, 0, 6), "0/1b- . . . . .");
  // Cleared so the next call keeps arrangements again.
  ConexionRedistribuida = Ninguno;

  // A changed pattern lays the grid anew.
  std::swap(*CeldaConexion(5, 0, 0), *CeldaConexion(5, 0, 4));
  // Row 0 was moved back to column 4 first, so its return to column 0 shows the whole grid was
  // laid again; row 1's pattern is now "11" and fills columns 0 and 1.
  plat::setField(LineasAsig[1].SESICON, "11");
  ClavesPendientes = true;
  ASSERT_EQ(AsignaClav(), 1);
  EXPECT_EQ(Fila(5, 0, 6), "0/1b- . . . . .");
  EXPECT_EQ(Fila(5, 1, 6), "0/1b- 0/1b- . . . .");
}

TEST_F(AsignaClavTest, UnaDistribucionConProfesorRepetidoEnUnaColumnaSeRehace) {
  Profesor("P1");
  Profesor("P2");
  const int a = Linea(Conectada("A", "G", "P1", "", "1", Ninguno, 6, 1));
  const int b = Linea(Conectada("B", "G", "P1", "", "1", Ninguno, 6, 2));
  const int c = Linea(Conectada("C", "G", "P2", "", "1", Ninguno, 6, 3));
  ASSERT_EQ(AsignaClav(), 1);
  EXPECT_EQ(LineasFila(6, 1, 3), (std::vector<int>{-1, b, -1}));  // P1 is busy at column 0
  EXPECT_EQ(LineasFila(6, 2, 3), (std::vector<int>{c, -1, -1}));

  // Moving C is harmless and kept; moving B under A puts P1 twice in column 0.
  std::swap(*CeldaConexion(6, 2, 0), *CeldaConexion(6, 2, 2));
  ClavesPendientes = true;
  ASSERT_EQ(AsignaClav(), 1);
  // C in column 2 clashes with no one, so the moved arrangement is kept.
  EXPECT_EQ(LineasFila(6, 2, 3), (std::vector<int>{-1, -1, c}));

  std::swap(*CeldaConexion(6, 1, 0), *CeldaConexion(6, 1, 1));
  ClavesPendientes = true;
  ASSERT_EQ(AsignaClav(), 1);
  // The whole grid is laid again, not only row 1: C also goes back to column 0.
  EXPECT_EQ(LineasFila(6, 0, 3), (std::vector<int>{a, -1, -1}));
  EXPECT_EQ(LineasFila(6, 1, 3), (std::vector<int>{-1, b, -1}));
  EXPECT_EQ(LineasFila(6, 2, 3), (std::vector<int>{c, -1, -1}));
}

TEST_F(AsignaClavTest, ElTipoFijadoPorElUsuarioSeConserva) {
  Linea(Conectada("A", "G", "", "", "1", Ninguno, 6, 1));
  ASSERT_EQ(AsignaClav(), 1);
  EXPECT_EQ(Conexiones[6].Tipo, 1);
  // A kind the user set (2) survives the next run while the line still names connection 6 as
  // flexible.
  Conexiones[6].Tipo = 2;
  ClavesPendientes = true;
  ASSERT_EQ(AsignaClav(), 1);
  EXPECT_EQ(Conexiones[6].Tipo, 2);
  // Named only as a normal connection now: kind 0.
  LineasAsig[0].NCONFLEX = static_cast<int16_t>(Ninguno);
  LineasAsig[0].NCON = 6;
  ClavesPendientes = true;
  ASSERT_EQ(AsignaClav(), 1);
  EXPECT_EQ(Conexiones[6].Tipo, 0);
  // After the run, ConexionesPrevias holds no copy of a previous grid.
  for (int n = 0; n < MaxEntradasConexion; ++n) {
    EXPECT_EQ(ConexionesPrevias[n].Celdas, nullptr);
    EXPECT_EQ(ConexionesPrevias[n].Filas, 0);
  }
}

struct CasoConflicto {
  const char* nombre;
  const char* x;  // line asked about
  const char* y;  // line already in the column
  int esperado;
};

class ConflictoTest : public EscuelaPrueba, public ::testing::WithParamInterface<CasoConflicto> {
 protected:
  void SetUp() override {
    EscuelaPrueba::SetUp();
    for (const char* p : {"P1", "P2", "P3", "P4", "P5", "P6"}) Profesor(p);
    for (const char* a : {"R1", "R2", "R3", "R5"}) Aula(a);
    // Members of flexible connection 9; some also belong to normal connections 5, 6, 7.
    struct M {
      const char* nombre;
      const char* prof;
      const char* aula;
      int ncon;
    };
    // Ten members of flexible connection 9 at level 1: X1-X3 share normal connection 5, Y1-Y2
    // share 6, W1 has 7 and the Z lines none. Teachers and rooms repeat among them to set up each
    // clash.
    for (const M& m : {M{"X1", "P1", "R1", 5}, M{"X2", "P2", "R2", 5}, M{"X3", "P1", "", 5},
                       M{"Y1", "P3", "R3", 6}, M{"Y2", "P1", "", 6}, M{"W1", "P6", "", 7},
                       M{"Z1", "P2", "", Ninguno}, M{"Z2", "P4", "R1", Ninguno},
                       M{"Z3", "P5", "R5", Ninguno}, M{"Z4", "P2", "", Ninguno}}) {
      DatosLinea d = Conectada(m.nombre, "G", m.prof, "1", "1", m.ncon, 9, 1);
      d.aulas[0] = m.aula;
      lineas_[m.nombre] = Linea(d);
    }
    ASSERT_EQ(AsignaClav(), 1);
    // Column 25 of the grid holds nothing yet.
    for (int r = 0; r <= Conexiones[9].Filas; ++r)
      ASSERT_EQ(CeldaConexion(9, r, 25)->Linea, Ninguno);
  }
  std::map<std::string, int> lineas_;
};

TEST_P(ConflictoTest, ComparaConLosMiembrosDeLaMismaConexionNormal) {
  const CasoConflicto& c = GetParam();
  // Puts line y alone in column 25 of row 0 and asks whether x would clash there; column 24 is
  // empty and gives no clash.
  CeldaConexion(9, 0, 25)->Linea = lineas_[c.y];
  EXPECT_EQ(ConflictoEnColumna(9, lineas_[c.x], 25), c.esperado);
  EXPECT_EQ(ConflictoEnColumna(9, lineas_[c.x], 24), 0);
}

// Members of the same normal connection never clash, though X3 and X1 share P1. A line without a
// connection is compared with each member of y's connection: Z2 shares room R1 with X1, a member
// of X2's connection 5. X2 and Y1 clash because connection 5 holds X1 and X3 and connection 6
// holds Y2, all with P1.
INSTANTIATE_TEST_SUITE_P(
    Casos, ConflictoTest,
    ::testing::Values(CasoConflicto{"MismaConexionNuncaChoca", "X3", "X1", 0},
                      CasoConflicto{"LaMismaLinea", "Z1", "Z1", 0},
                      CasoConflicto{"SinConexionMismoProfesor", "Z1", "Z4", 1},
                      CasoConflicto{"SinConexionDistintos", "Z1", "Z3", 0},
                      // Z1 shares P2 with X2, a member of X1's connection 5, though not with X1.
                      CasoConflicto{"UnaConConexionSeComparaConSusMiembros", "Z1", "X1", 1},
                      CasoConflicto{"UnaConConexionAlReves", "X1", "Z1", 1},
                      CasoConflicto{"UnaConConexionPorAula", "Z2", "X2", 1},
                      CasoConflicto{"UnaConConexionSinCoincidencias", "Z3", "X1", 0},
                      CasoConflicto{"ConexionesDistintasQueComparten", "X2", "Y1", 1},
                      CasoConflicto{"ConexionesDistintasSinCompartir", "X1", "W1", 0}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(AsignaClavTest, IniciaCeldaConexionVacia) {
  TCeldaConexion c{};
  IniciaCeldaConexion(&c);
  EXPECT_EQ(c.Linea, Ninguno);
  // A fresh cell has no line, Unidad 255 (which Resumen prints as '.'), piece numbers -1 and
  // offset 0.
  EXPECT_EQ(c.Unidad, 255);
  EXPECT_EQ(c.NumPieza, -1);
  EXPECT_EQ(c.NumPiezas, -1);
  EXPECT_EQ(c.DesplBloque, 0);
  EXPECT_EQ(c.Conexion, Ninguno);
  EXPECT_EQ(c.NumBloque, Ninguno);
  EXPECT_EQ(c.Posicion, -1);
  EXPECT_EQ(c.Pieza, -1);
  IniciaCeldaConexion(nullptr);  // no cell, nothing to do
}

}  // namespace
