/*
 * Checks the editor of a connection's distribution grid. Miembro adds lines to flexible connection
 * 6, and AsignaClav, which must return 1, fills the connection's cells. MostrarConexion then fills
 * the shared TDistriConex d that every later call reads and changes. The grid is read back through
 * Fila, CeldasPorLinea and CeldaDistriConex after exchanges per level, whole new combinations,
 * drags between columns and fixing. The last fixture also numbers and stacks the school, so
 * PrimeraDistribucion works on real sessions.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "dataentry/DistriConex.h"
#include "engine/DatosComunes.h"
#include "engine/Numerar.h"
#include "files/ArchivoDatos.h"
#include "model/Apila.h"
#include "model/Bloques.h"
#include "model/Consistencia.h"
#include "model/DistribucionConexion.h"
#include "support/EscuelaPrueba.h"
#include "support/ScriptedMessages.h"

namespace {

using namespace escuela_prueba;
using testing_support::ScriptedMessages;

class DistriConexTest : public EscuelaPrueba {
 protected:
  // A member of flexible connection 6 with its own teacher and one session pattern.
  static int Miembro(const std::string& prof, int nivel, const std::string& sesicon,
                     int ncon = Ninguno, const std::string& asig = "A") {
    // "*" is never registered as a teacher; ColumnaLibre below treats two "*" lines as clashing.
    if (prof != "*") Profesor(prof);
    DatosLinea x;
    // Every member shares group "G" and, by default, subject "A", so members differ in teacher,
    // level (row) and session pattern; sesicon "2" gives a two-piece session, shown as B0 B1.
    x.asig = asig, x.grup = "G", x.prof = prof, x.nhoras = "3", x.sesi = "111";
    x.sesicon = sesicon, x.nconflex = 6, x.nivelcon = nivel, x.ncon = ncon;
    // The tests compare this value with TCeldaConexion::Linea, so it is the new line's index; a
    // fresh school's lines take 0, 1, 2 in creation order.
    return Linea(x);
  }

  // A grid row as text: "." or the member's teacher and, for a session of several pieces,
  // its piece number ("B0 B1").
  static std::string Fila(int fila, int columnas, int n = 6) {
    std::string r;
    for (int c = 0; c < columnas; ++c) {
      // A null cell and an empty one both print as ".".
      const TCeldaConexion* x = CeldaConexion(n, fila, c);
      if (!r.empty()) r += ' ';
      if (!x || x->Linea == Ninguno) {
        r += '.';
        continue;
      }
      r += plat::fieldString(LineasAsig[x->Linea].PROF);
      // A one-piece session prints its teacher alone, so a one-piece A followed by a two-piece D
      // reads "A D0 D1".
      if (x->NumPiezas > 1) r += std::to_string(x->NumPieza);
    }
    return r;
  }

  // Every line keeps its cells in the grid: a move or an exchange never loses nor doubles one.
  static std::map<int32_t, int> CeldasPorLinea(int n = 6) {
    std::map<int32_t, int> m;
    // Walks the whole grid, not just the used columns, so a block dropped past ColumnasUsadas is
    // still counted; unlike Fila, it assumes every cell pointer is non-null.
    for (int f = 0; f < Conexiones[n].Filas; ++f)
      for (int c = 0; c < Conexiones[n].Columnas; ++c)
        if (const TCeldaConexion* x = CeldaConexion(n, f, c); x->Linea != Ninguno) ++m[x->Linea];
    return m;
  }

  // Display state shared by every call in a test; meaningful only after MostrarConexion.
  TDistriConex d;
};

TEST_F(DistriConexTest, MostrarConexionPreparaElEstado) {
  for (const char* m : {"X1", "X2", "X3"}) Miembro(m, 1, "1");
  Miembro("B", 2, "2");
  ASSERT_EQ(AsignaClav(), 1);
  MostrarConexion(d, 6);
  EXPECT_EQ(d.ConexionMostrada, 6);
  EXPECT_EQ(d.ColumnasUsadas, 3);
  EXPECT_EQ(d.FilasConexion, 2);
  // 3 used columns + 1 level-label column + 1 spare gives 5; 2 header rows + 2 connection rows
  // gives 4. Control row 2 is grid row 0 and control column 1 is grid column 0.
  EXPECT_EQ(ColumnasControl(d), 5);  // one empty column to drop into
  EXPECT_EQ(FilasControl(d), 4);
  EXPECT_TRUE(RejillaDistriVisible(d));
  for (int r = 0; r < 2; ++r) {
    EXPECT_EQ(d.TotalCombinaciones[r], 3u);
    EXPECT_EQ(d.TotalPermutaciones[r], 2u);
    // Each row's exchange search starts at the pair of positions 0 and 1, the first in the order
    // checked below.
    EXPECT_EQ(d.PosicionesNivel[r][0], 0);
    EXPECT_EQ(d.PosicionesNivel[r][1], 1);
  }
  EXPECT_EQ(d.BusquedaNivelIniciada, 1);
  EXPECT_EQ(d.SiguienteHistorial, 1);
  EXPECT_EQ(EntradasHistorialUsadas(d), 1);
  // The starting distribution is the first history entry, whose first slot holds the line in the
  // grid's first cell, so a later exchange that returns to it can be recognised.
  EXPECT_EQ(d.HistorialNivel[0], CeldaConexion(6, 0, 0)->Linea);

  // A normal connection: one column less; a number out of range shows nothing.
  DatosLinea n;
  n.asig = "N", n.grup = "G", n.sesi = "1", n.sesicon = "1", n.ncon = 3;
  Linea(n);
  // Set again so that AsignaClav takes in the new normal line too.
  ClavesPendientes = true;
  ASSERT_EQ(AsignaClav(), 1);
  MostrarConexion(d, 3);
  // A normal connection has no spare column: only the label column is added to the used ones.
  EXPECT_EQ(ColumnasControl(d), d.ColumnasUsadas + 1);
  MostrarConexion(d, 1000);
  EXPECT_FALSE(RejillaDistriVisible(d));
  // A hidden grid still answers cell queries, with empty text.
  EXPECT_EQ(CeldaDistriConex(d, 2, 1, 0, 0).Texto[0], 0);
}

TEST_F(DistriConexTest, CabecerasYColoresDeLasCeldas) {
  NomAsig("Ma");
  NomAsigs[0].COLORFONDO = 0x0000FF;  // red, as stored
  NomAsigs[0].COLORFUENT = 0xFF0000;  // blue
  for (const char* m : {"X1", "X2"}) Miembro(m, 1, "1", Ninguno, "Ma");
  ASSERT_EQ(AsignaClav(), 1);
  MostrarConexion(d, 6);
  struct Caso {
    int r, c;
    const char* texto;
    uint32_t fondo, letra;
  } casos[] = {
      {0, 0, "", 0xFFFFFF, 0x808080},   {0, 1, " 1", 0x808080, 0xFFFFFF},
      {0, 2, " 2", 0xFFFFFF, 0x808080}, {2, 0, "1", 0xFFFFFF, 0xFF0000},  // level row in red
      {2, 1, "Ma", 0xFF0000, 0x0000FF}, {2, 3, "", 0xFFFFFF, 0x000000},
  };
  // The header row alternates grey and white by column, and the level column writes its number. A
  // member shows its subject's colours with the bytes reversed (background stored 0x0000FF,
  // reported 0xFF0000). Control column 3, the spare, is white on black.
  for (const Caso& k : casos) {
    const TCeldaDistribucion x = CeldaDistriConex(d, k.r, k.c, -1, -1);
    EXPECT_STREQ(x.Texto, k.texto) << k.r << "," << k.c;
    EXPECT_EQ(x.Color, k.fondo) << k.r << "," << k.c;
    EXPECT_EQ(x.ColorTexto, k.letra) << k.r << "," << k.c;
  }
  // The current cell of a flexible connection shows its colours exchanged.
  EXPECT_EQ(CeldaDistriConex(d, 2, 1, 2, 1).Color, 0x0000FFu);
  // A placed cell is marked; its day and hour are written.
  CeldaConexion(6, 0, 0)->Posicion = Slot(1, 2, 1);
  // Marking grid cell (0,0) marks control cell (2,1), confirming the offset; an unplaced cell
  // (2,2) and header row 1 give no day and hour.
  EXPECT_TRUE(CeldaDistriConex(d, 2, 1, -1, -1).Colocada);
  EXPECT_EQ(DiaHoraDistriConex(d, 2, 1),
            "D\xED"
            "a: 2, Hora: 3.5");
  EXPECT_EQ(DiaHoraDistriConex(d, 2, 2), "");
  EXPECT_EQ(DiaHoraDistriConex(d, 1, 1), "");
}

TEST_F(DistriConexTest, OtraCombinacionPorNivelSigueElOrdenDeLosPares) {
  for (const char* m : {"P1", "P2", "P3", "P4"}) Miembro(m, 1, "1");
  ASSERT_EQ(AsignaClav(), 1);
  MostrarConexion(d, 6);
  std::vector<std::string> fila;
  for (int c = 0; c < 4; ++c)
    fila.push_back(plat::fieldString(LineasAsig[CeldaConexion(6, 0, c)->Linea].PROF));
  // Pairs are ordered by the higher position, then the lower. Each call applies one exchange to
  // the row as the last one left it, so the expected row is built by swapping cumulatively.
  const std::pair<int, int> pares[] = {{0, 1}, {0, 2}, {1, 2}, {0, 3}, {1, 3}, {2, 3}};
  for (const auto& [a, b] : pares) {
    std::swap(fila[a], fila[b]);
    std::string esperada;
    for (const std::string& s : fila) esperada += (esperada.empty() ? "" : " ") + s;
    ASSERT_EQ(OtraCombinacionNivel(d, 2), 1) << a << b;
    EXPECT_EQ(Fila(0, 4), esperada) << a << b;
  }
  // One entry for the start plus one per exchange: 1 + 6 = 7.
  EXPECT_EQ(EntradasHistorialUsadas(d), 7);
}

TEST_F(DistriConexTest, UnaDistribucionYaVistaSePasaYLosParesVuelvenAEmpezar) {
  Miembro("P1", 1, "1");
  Miembro("P2", 1, "1");
  ASSERT_EQ(AsignaClav(), 1);
  MostrarConexion(d, 6);
  const std::string inicio = Fila(0, 2);
  EXPECT_EQ(OtraCombinacionNivel(d, 2), 1);
  const std::string cambiada = Fila(0, 2);
  EXPECT_NE(cambiada, inicio);
  // The only pair is spent: nothing changes.
  EXPECT_EQ(OtraCombinacionNivel(d, 2), 0);
  EXPECT_EQ(Fila(0, 2), cambiada);
  // Starting over, the exchange gives the first distribution again: passed over, and the
  // row is left as that exchange made it; the history does not grow.
  EXPECT_EQ(OtraCombinacionNivel(d, 2), 0);
  EXPECT_EQ(Fila(0, 2), inicio);
  // Only the start and the one new distribution are stored, so the count is 2.
  EXPECT_EQ(EntradasHistorialUsadas(d), 2);
}

// ParCambiable judges the cells at PosicionesNivel[0][0] and [0][1] of row 0. One empty side is
// allowed. Two empty cells, two lines with identical data, a right cell that is not its session's
// first piece, or a member of a normal connection make the pair unchangeable.
TEST_F(DistriConexTest, ParCambiable) {
  const int a = Miembro("P1", 1, "1");
  const int b = Miembro("P2", 1, "1");
  const int igual = Miembro("P1", 1, "1");  // same subject, group, teacher and room as a
  const int normal = Miembro("P3", 1, "1", 5);
  ASSERT_EQ(AsignaClav(), 1);
  MostrarConexion(d, 6);
  struct Caso {
    int32_t izq, der;
    int piezaDer;
    int esperado;
  } casos[] = {
      {a, Ninguno, 0, 1}, {Ninguno, b, 0, 1}, {a, b, 0, 1},      {Ninguno, Ninguno, 0, 0},
      {a, igual, 0, 0},   {a, b, 1, 0},       {a, normal, 0, 0},
  };
  for (const Caso& k : casos) {
    TCeldaConexion* c0 = CeldaConexion(6, 0, 0);
    TCeldaConexion* c1 = CeldaConexion(6, 0, 1);
    // Cleared every case so that an earlier case leaves nothing behind.
    IniciaCeldaConexion(c0);
    IniciaCeldaConexion(c1);
    if (k.izq != Ninguno) c0->Linea = k.izq, c0->NumPieza = 0, c0->NumPiezas = 1;
    if (k.der != Ninguno)
      c1->Linea = k.der, c1->NumPieza = static_cast<int16_t>(k.piezaDer), c1->NumPiezas = 2;
    // Reset every case so the pair judged is always columns 0 and 1.
    d.PosicionesNivel[0][0] = 0;
    d.PosicionesNivel[0][1] = 1;
    EXPECT_EQ(ParCambiable(d), k.esperado) << k.izq << " " << k.der << " " << k.piezaDer;
  }
}

TEST_F(DistriConexTest, ColumnaLibre) {
  Aula("R");
  DatosLinea x;
  x.asig = "A", x.grup = "G", x.nhoras = "1", x.sesi = "1", x.sesicon = "1", x.nconflex = 6;
  Profesor("P"), Profesor("Q");
  x.prof = "P", x.aulas[0] = "", x.nivelcon = 1;
  const int conP = Linea(x);
  x.prof = "Q", x.aulas[0] = "R", x.nivelcon = 2;
  const int conR = Linea(x);
  x.prof = "*", x.aulas[0] = "", x.nivelcon = 2;
  const int indet = Linea(x);
  x.prof = "", x.nivelcon = 3;
  const int sinProf = Linea(x);
  ASSERT_EQ(AsignaClav(), 1);
  MostrarConexion(d, 6);
  d.FilaNivel = 0;
  // Row 1 holds Q/R at column 2 and "*" at column 3; row 2 a line without teacher at 4.
  for (int f = 0; f < d.FilasConexion; ++f)
    for (int c = 0; c < 8; ++c) IniciaCeldaConexion(CeldaConexion(6, f, c));
  CeldaConexion(6, 1, 2)->Linea = conR;
  CeldaConexion(6, 1, 3)->Linea = indet;
  CeldaConexion(6, 2, 4)->Linea = sinProf;
  // A placed cell with no line still closes its column: conP fits column 6 but not column 5.
  CeldaConexion(6, 2, 5)->Posicion = 3;  // a placed session
  struct Caso {
    int32_t linea;
    int columna, esperado;
  } casos[] = {
      {conP, 2, 1},    {conR, 2, 0},  // same teacher and room
      {indet, 3, 0},                  // "*" clashes with "*"
      {sinProf, 4, 1},                // no teacher on either side: no clash
      {conP, 5, 0},    {conP, 6, 1},
  };
  for (const Caso& k : casos)
    EXPECT_EQ(ColumnaLibre(d, k.linea, k.columna), k.esperado) << k.linea << " @" << k.columna;
}

TEST_F(DistriConexTest, UnIntercambioQueSolapaOCortaUnaSesionNoSeHace) {
  Miembro("A", 1, "1");
  Miembro("D", 1, "2");
  Miembro("B", 1, "2");
  ASSERT_EQ(AsignaClav(), 1);
  // Lay the row out by hand: A D0 D1 B0 B1.
  const int32_t a = 0, dd = 1, b = 2;
  const int32_t orden[5][2] = {{a, 0}, {dd, 0}, {dd, 1}, {b, 0}, {b, 1}};
  for (int c = 0; c < 5; ++c) {
    TCeldaConexion* x = CeldaConexion(6, 0, c);
    IniciaCeldaConexion(x);
    x->Linea = orden[c][0];
    x->NumPieza = static_cast<int16_t>(orden[c][1]);
    x->NumPiezas = orden[c][0] == a ? 1 : 2;
  }
  // Clears the rest of row 0 so no cell of the earlier layout remains past column 4;
  // MostrarConexion then reads this hand-made row.
  for (int c = 5; c < Conexiones[6].Columnas; ++c) IniciaCeldaConexion(CeldaConexion(6, 0, c));
  MostrarConexion(d, 6);
  ASSERT_EQ(Fila(0, 5), "A D0 D1 B0 B1");
  const auto antes = CeldasPorLinea();
  // (0,1) overlaps, (0,2) and (1,2) hold a later piece, (0,3) would cut D: the first
  // exchange made is (1,3).
  EXPECT_EQ(OtraCombinacionNivel(d, 2), 1);
  EXPECT_EQ(Fila(0, 5), "A B0 B1 D0 D1");
  // The exchange moves whole sessions, so every line keeps its cell count.
  EXPECT_EQ(CeldasPorLinea(), antes);
}

TEST_F(DistriConexTest, UnHistorialLlenoParaConUnAviso) {
  Miembro("P1", 1, "1");
  Miembro("P2", 1, "1");
  ASSERT_EQ(AsignaClav(), 1);
  MostrarConexion(d, 6);
  // Entries are ColumnasHistorial slots apart; writing a line into every entry's first slot fills
  // the history, so the exchange is refused with a message and the row is kept.
  for (int e = 0; e < EntradasHistorial; ++e) d.HistorialNivel[e * ColumnasHistorial] = 7777;
  const std::string antes = Fila(0, 2);
  ScriptedMessages mensajes;
  EXPECT_EQ(OtraCombinacionNivel(d, 2), 0);
  EXPECT_EQ(Fila(0, 2), antes);
  ASSERT_EQ(mensajes.shown().size(), 1u);
  EXPECT_NE(mensajes.shown()[0].text.find("distribuciones"), std::string::npos);
}

TEST_F(DistriConexTest, UnaConexionNormalNoCambiaPorNivelNiSeArrastraNiSeFija) {
  DatosLinea n;
  n.asig = "N", n.grup = "G", n.sesi = "1", n.sesicon = "1", n.ncon = 3;
  Linea(n);
  Linea(n);
  ASSERT_EQ(AsignaClav(), 1);
  MostrarConexion(d, 3);
  const std::string antes = Fila(0, 3, 3) + "|" + Fila(1, 3, 3);
  // None of the per-level, drag or fix operations applies to a normal connection: its Tipo stays 0
  // and the grid is unchanged.
  EXPECT_EQ(OtraCombinacionNivel(d, 2), 0);
  IniciaArrastre(d, 2, 0);
  EXPECT_EQ(d.ColumnaArrastre, -1);
  EXPECT_EQ(TerminaArrastre(d, 2), 0);
  FijarConexion(d, true);
  EXPECT_EQ(Conexiones[3].Tipo, 0);
  EXPECT_EQ(OtraCombinacion(d), 0);
  EXPECT_EQ(Fila(0, 3, 3) + "|" + Fila(1, 3, 3), antes);
}

TEST_F(DistriConexTest, FijarAlternaEntreLibreYFijada) {
  Miembro("P1", 1, "1");
  ASSERT_EQ(AsignaClav(), 1);
  MostrarConexion(d, 6);
  FijarConexion(d, true);
  // For a flexible connection, fixing sets Tipo 2 and freeing sets Tipo 1.
  EXPECT_EQ(Conexiones[6].Tipo, 2);
  FijarConexion(d, false);
  EXPECT_EQ(Conexiones[6].Tipo, 1);
}

TEST_F(DistriConexTest, OtraCombinacionHastaAgotarseYVuelveALaPrimera) {
  for (const char* m : {"X4", "X3", "X2", "X1"}) Miembro(m, 1, "1");
  Miembro("B", 2, "2");
  Miembro("C", 2, "1");
  ASSERT_EQ(AsignaClav(), 1);
  MostrarConexion(d, 6);
  std::vector<std::string> vistas;
  int pasos = 0;
  // The bound of 50 stops the loop if no end is reached; the check that pasos < 50 proves the
  // sequence ran out.
  while (OtraCombinacion(d) == 1 && pasos < 50) {
    vistas.push_back(Fila(1, 5));
    ++pasos;
  }
  EXPECT_GT(pasos, 0);
  EXPECT_LT(pasos, 50);
  for (int32_t e : EstadoDistribucion) EXPECT_EQ(e, 0);  // cleared: starts again
  // The next request starts over from the grid as it stands.
  const std::string ultima = Fila(1, 5);
  // Once exhausted, the next call starts from the grid as it stands, not from the first
  // distribution.
  EXPECT_EQ(OtraCombinacion(d), 1);
  EXPECT_NE(Fila(1, 5), ultima);
  EXPECT_EQ(d.BusquedaNivelIniciada, 0);
}

class DistriConexArrastreTest : public DistriConexTest {
 protected:
  // B and C belong to normal connection 5 at levels 2 and 3, so they share a column and move as
  // one block; E has a two-piece session at level 2.
  void SetUp() override {
    DistriConexTest::SetUp();
    for (const char* m : {"X1", "X2", "X3"}) Miembro(m, 1, "1");
    b_ = Miembro("B", 2, "1", 5);
    c_ = Miembro("C", 3, "1", 5);  // under B, in the same normal connection
    e_ = Miembro("E", 2, "2");
    ASSERT_EQ(AsignaClav(), 1);
    MostrarConexion(d, 6);
  }
  int b_ = 0, c_ = 0, e_ = 0;
};

TEST_F(DistriConexArrastreTest, MueveUnaSesionYUnBloqueDeConexionNormal) {
  const int cu = d.ColumnasUsadas;
  const auto antes = CeldasPorLinea();
  // The block of connection 5 (rows 1 and 2) goes beyond the used columns: to column cu.
  int colB = -1;
  for (int c = 0; c < cu; ++c)
    if (CeldaConexion(6, 1, c)->Linea == b_) colB = c;
  ASSERT_GE(colB, 0);
  // Control row 3 is grid row 1, B's row. A drop past the used columns lands on column cu, the
  // first free one; ColumnasUsadas grows by one, and colB is left empty.
  IniciaArrastre(d, 3, colB);
  EXPECT_EQ(d.ColumnaArrastre, colB);
  EXPECT_EQ(TerminaArrastre(d, cu + 5), 1);
  EXPECT_EQ(CeldaConexion(6, 1, cu)->Linea, b_);
  EXPECT_EQ(CeldaConexion(6, 2, cu)->Linea, c_);
  EXPECT_EQ(CeldaConexion(6, 1, colB)->Linea, Ninguno);
  EXPECT_EQ(CeldaConexion(6, 2, colB)->Linea, Ninguno);
  EXPECT_EQ(d.ColumnasUsadas, cu + 1);
  EXPECT_EQ(CeldasPorLinea(), antes);
  EXPECT_EQ(InformeConsistencia(), "");
  EXPECT_EQ(d.BusquedaNivelIniciada, 0);

  // The two-piece session of E, grabbed by its second piece, into the free columns.
  int colE = -1;
  for (int c = 0; c < d.ColumnasUsadas; ++c)
    if (CeldaConexion(6, 1, c)->Linea == e_ && CeldaConexion(6, 1, c)->NumPieza == 1) colE = c;
  ASSERT_GE(colE, 1);
  // Grabbing the second piece starts the drag at the session's first piece, one column to the
  // left, and carries both pieces.
  IniciaArrastre(d, 3, colE);
  EXPECT_EQ(d.ColumnaArrastre, colE - 1);
  EXPECT_EQ(d.LongitudArrastre, 2);
  const int destino = d.ColumnasUsadas;
  EXPECT_EQ(TerminaArrastre(d, destino), 1);
  // The row's last five characters are the two pieces, landed at destino and destino + 1.
  EXPECT_EQ(Fila(1, destino + 2).substr(Fila(1, destino + 2).size() - 5), "E0 E1");
  EXPECT_EQ(CeldasPorLinea(), antes);
  EXPECT_EQ(InformeConsistencia(), "");
}

TEST_F(DistriConexArrastreTest, ArrastresRechazados) {
  // Every refused drag must leave the rows, cell counts and consistency as they were; the checks
  // at the end confirm this.
  const auto antes = CeldasPorLinea();
  const std::string filas = Fila(0, 8) + "|" + Fila(1, 8) + "|" + Fila(2, 8);
  int colE = -1, colB = -1;
  for (int c = 0; c < d.ColumnasUsadas; ++c) {
    if (CeldaConexion(6, 1, c)->Linea == e_ && CeldaConexion(6, 1, c)->NumPieza == 0) colE = c;
    if (CeldaConexion(6, 1, c)->Linea == b_) colB = c;
  }
  ASSERT_GE(colE, 0);
  // Onto the cells of B: occupied.
  IniciaArrastre(d, 3, colE);
  EXPECT_EQ(TerminaArrastre(d, colB), 0);
  // A placed piece, and a block of the normal connection with a placed member.
  CeldaConexion(6, 2, colB)->Posicion = 4;
  IniciaArrastre(d, 3, colB);
  EXPECT_EQ(d.ColumnaArrastre, -1);
  EXPECT_EQ(TerminaArrastre(d, d.ColumnasUsadas), 0);
  CeldaConexion(6, 2, colB)->Posicion = -1;
  CeldaConexion(6, 1, colE)->Posicion = 4;
  IniciaArrastre(d, 3, colE);
  EXPECT_EQ(d.ColumnaArrastre, -1);
  CeldaConexion(6, 1, colE)->Posicion = -1;
  // Beyond the used columns, past the grid's end.
  IniciaArrastre(d, 3, colE);
  const int columnas = Conexiones[6].Columnas;
  // With only the last column free, E's two pieces cannot fit past the used columns.
  d.ColumnasUsadas = columnas - 1;  // as if every column but the last were used
  EXPECT_EQ(TerminaArrastre(d, columnas + 3), 0);
  EXPECT_EQ(Fila(0, 8) + "|" + Fila(1, 8) + "|" + Fila(2, 8), filas);
  EXPECT_EQ(CeldasPorLinea(), antes);
  EXPECT_EQ(InformeConsistencia(), "");
}

}  // namespace

// The first distribution over a school whose pieces exist: numbering, stacking and the
// rebuild of the sessions run as in the program.
namespace {

class DistriConexPrimeraTest : public DistriConexTest {
 protected:
  // Builds real sessions. The numbering tables are emptied and the header is reset, and automatic
  // reorganisation and the check question are switched off. Every teacher's and group's week grid
  // is filled with '.'. Numerar and Apila must each return 1 before a test starts.
  void SetUp() override {
    DistriConexTest::SetUp();
    for (TablaNumLineas* t :
         {&NumLineaNomAsg, &NumLineaGrup, &NumLineaProf, &NumLineaAula, &NumLineaAsigProf})
      t->Vacia();
    plat::setField(CabeceraDatos, EtiquetaDatos);
    ReorganizacionAuto = false;
    PreguntarComprobar = false;
    SolucionAlDia = 0;
    NomAsig("A");
    Grupo("G", "ESO", "1");
    for (const char* m : {"X4", "X3", "X2", "X1"}) Miembro(m, 1, "1");
    Miembro("B", 2, "2");
    Miembro("C", 2, "1");
    for (int t = 0; t < NumEntidades(Profesores); ++t) {
      std::memset(Profesores[t].CuadroHorario, '.', CeldasSemana);
      Profesores[t].MAXIMO = 10;
      Profesores[t].MINHDIA = 0;
    }
    for (int g = 0; g < NumEntidades(Grupos); ++g)
      std::memset(Grupos[g].CuadroHorario, '.', CeldasSemana);
    IniciaSesiones(1);
    ClavesPendientes = true;
    ASSERT_EQ(Numerar(), 1);
    ASSERT_EQ(Apila(), 1);
  }
  // Releases the numbering tables and restores the header, so the next test can number again.
  void TearDown() override {
    LiberaTablasNumerar();
    plat::setField(CabeceraDatos, EtiquetaDatos);
  }

  // Index of the first session in connection 6, or -1 if there is none.
  int PiezaConexion() const {
    for (int i = 0; i <= UltimaSesion; ++i)
      if (Sesiones[i].NCONFLEX == 6) return i;
    return -1;
  }

  ScriptedMessages mensajes;
};

// A placed piece makes PrimeraDistribucion ask Yes/No. No returns 0 and keeps both the placement
// and the current grid. Yes restores the first distribution, unplaces every session and sets
// SolucionAlDia to 1.
TEST_F(DistriConexPrimeraTest, ConUnaSesionColocadaPreguntaYNoNoCambiaNada) {
  MostrarConexion(d, 6);
  const std::string primera = Fila(1, 5);
  ASSERT_EQ(OtraCombinacion(d), 1);
  const std::string otra = Fila(1, 5);
  ASSERT_NE(otra, primera);
  const int p = PiezaConexion();
  ASSERT_GE(p, 0);
  ColocaBloque(p, Slot(0, 0));
  ASSERT_EQ(Sesiones[p].Posicion, Slot(0, 0));
  MostrarConexion(d, 6);

  mensajes.answer(plat::MsgAnswer::No);
  EXPECT_EQ(PrimeraDistribucion(d), 0);
  ASSERT_EQ(mensajes.shown().size(), 1u);
  EXPECT_NE(mensajes.shown()[0].text.find("Hay sesiones colocadas"), std::string::npos);
  EXPECT_EQ(mensajes.shown()[0].buttons, plat::MsgButtons::YesNo);
  EXPECT_EQ(Sesiones[p].Posicion, Slot(0, 0));
  EXPECT_EQ(Fila(1, 5), otra);

  mensajes.clear();
  mensajes.answer(plat::MsgAnswer::Yes);
  EXPECT_EQ(PrimeraDistribucion(d), 1);
  EXPECT_EQ(mensajes.shown().size(), 1u);
  EXPECT_EQ(Fila(1, 5), primera);
  for (int i = 0; i <= UltimaSesion; ++i) EXPECT_LT(Sesiones[i].Posicion, 0) << i;
  EXPECT_EQ(InformeConsistencia(), "");
  EXPECT_EQ(ConexionRedistribuida, Ninguno);
  EXPECT_EQ(d.BusquedaNivelIniciada, 0);
  EXPECT_EQ(SolucionAlDia, 1);
}

// With nothing placed, no question is shown, and the grid returns to its first distribution.
TEST_F(DistriConexPrimeraTest, SinSesionesColocadasNoPreguntaYLaRejillaSigueALasSesiones) {
  MostrarConexion(d, 6);
  const std::string primera = Fila(1, 5);
  ASSERT_EQ(OtraCombinacion(d), 1);
  EXPECT_EQ(PrimeraDistribucion(d), 1);
  EXPECT_TRUE(mensajes.shown().empty());
  EXPECT_EQ(Fila(1, 5), primera);
  // Every piece of the connection stands where its grid says.
  for (int i = 0; i <= UltimaSesion; ++i) {
    const TSesion& s = Sesiones[i];
    if (s.NCONFLEX != 6 || s.Fila >= Conexiones[6].Filas) continue;
    EXPECT_EQ(CeldaConexion(6, s.Fila, s.Columna)->Linea, s.Linea) << i;
  }
}

}  // namespace
