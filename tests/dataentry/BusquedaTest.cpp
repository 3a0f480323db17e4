// Find and replace over a table column: the text comparison, the walk in both directions,
// replace on the current row, and replace all on the sorted field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dataentry/Busqueda.h"
#include "support/ErroresPrueba.h"
#include "support/ScriptedMessages.h"

namespace {

using errores_prueba::ErroresPrueba;

TEST(CoincideTextoTest, CaseWholeWordAndAccents) {
  struct Caso {
    const char* a;
    const char* b;
    bool mayoMin;
    bool completa;
    int esperado;
  };
  const Caso casos[] = {
      {"MAT", "mat", true, false, 1},
      {"Mat", "mat", true, false, 1},
      {"Matem\xE1ticas", "mat", true, false, 1},
      {"MAT", "mat", false, false, 0},
      {"Matem\xE1ticas", "mat", false, false, 0},
      {"formato", "mat", false, false, 1},
      {"MAT", "MA", true, true, 0},
      {"MAT", "mat", true, true, 1},
      {"MAT", "mat", false, true, 0},
      {"\xC1LGEBRA", "\xE1lg", true, false, 1},  // accented letters have their case
      {"\xC1LGEBRA", "\xE1lg", false, false, 0},
      {"\xC1LGEBRA", "ALG", true, false, 0},  // an accent is a different letter
      {"MAT", "", true, false, 0},            // an empty text occurs nowhere
      {"", "", true, true, 1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.a) + " / " + c.b);
    EXPECT_EQ(CoincideTexto(c.a, c.b, {c.mayoMin, c.completa, true}), c.esperado);
  }
}

class BusquedaTest : public ErroresPrueba {
 protected:
  void SetUp() override {
    ErroresPrueba::SetUp();
    dataMod_.CargaMasiva = 1;
    int n = 1;
    for (const char* a : {"MA1", "LEN", "MA2", "ING", "MA3"})
      AnadeFila(dataMod_.TablaNomAsg, n, n - 1, {{"ABREV", a}}), ++n;
    dataMod_.CargaMasiva = 0;
    ASSERT_TRUE(t().setIndexName("N").ok());
  }
  plat::Cursor& t() { return dataMod_.TablaNomAsg; }
  std::string Abrev() { return t().field("ABREV").asString(); }
  std::vector<std::string> Abrevs() {
    std::vector<std::string> r;
    for (int p = 0; p < t().recordCount(); ++p) r.push_back(t().row(p).field("ABREV").asString());
    return r;
  }
  testing_support::ScriptedMessages mensajes_;
};

TEST_F(BusquedaTest, FindSkipsTheCurrentRowInBothDirections) {
  t().first();  // MA1, a match itself
  OpcionesBusqueda op;
  ASSERT_EQ(BuscarSiguiente(t(), "ABREV", "ma", op), 1);
  EXPECT_EQ(Abrev(), "MA2");
  ASSERT_EQ(BuscarSiguiente(t(), "ABREV", "ma", op), 1);
  EXPECT_EQ(Abrev(), "MA3");
  EXPECT_EQ(BuscarSiguiente(t(), "ABREV", "ma", op), 0);
  EXPECT_EQ(Abrev(), "MA3");  // left at the last row
  op.adelante = false;
  ASSERT_EQ(BuscarSiguiente(t(), "ABREV", "ma", op), 1);
  EXPECT_EQ(Abrev(), "MA2");
  ASSERT_EQ(BuscarSiguiente(t(), "ABREV", "ma", op), 1);
  EXPECT_EQ(Abrev(), "MA1");
  EXPECT_EQ(BuscarSiguiente(t(), "ABREV", "ma", op), 0);
  EXPECT_EQ(BuscarSiguiente(t(), "NOHAY", "ma", op), 0);
}

// A new search starts on the row the user is on: a match there is found without a move;
// otherwise it goes on as a repeated search does.
TEST_F(BusquedaTest, FindFromTheCurrentRowTestsItFirst) {
  OpcionesBusqueda op;
  t().first();  // MA1
  ASSERT_EQ(BuscarSiguiente(t(), "ABREV", "ma1", op, true), 1);
  EXPECT_EQ(t().position(), 0);
  ASSERT_EQ(BuscarSiguiente(t(), "ABREV", "ma", op, true), 1);
  EXPECT_EQ(Abrev(), "MA1");
  t().next();  // LEN: no match, the next one down
  ASSERT_EQ(BuscarSiguiente(t(), "ABREV", "ma", op, true), 1);
  EXPECT_EQ(Abrev(), "MA2");
  op.adelante = false;
  t().last();  // MA3, found where it is going up too
  ASSERT_EQ(BuscarSiguiente(t(), "ABREV", "ma3", op, true), 1);
  EXPECT_EQ(Abrev(), "MA3");
  EXPECT_EQ(BuscarSiguiente(t(), "ABREV", "zz", op, true), 0);
  EXPECT_EQ(t().position(), 0);
}

// After a search that reached the end: whether the column holds the text anywhere, the
// current row included; the cursor stays where it is.
TEST_F(BusquedaTest, AnyMatchLooksAtEveryRowWithoutMoving) {
  OpcionesBusqueda op;
  t().last();  // MA3
  EXPECT_EQ(BuscarSiguiente(t(), "ABREV", "ma", op), 0);
  EXPECT_TRUE(HayCoincidencia(t(), "ABREV", "ma", op));
  EXPECT_TRUE(HayCoincidencia(t(), "ABREV", "ma3", op));  // only the current row
  EXPECT_EQ(Abrev(), "MA3");
  EXPECT_FALSE(HayCoincidencia(t(), "ABREV", "zz", op));
  op.mayoMin = false;
  EXPECT_FALSE(HayCoincidencia(t(), "ABREV", "ma", op));
  EXPECT_FALSE(HayCoincidencia(t(), "NOHAY", "ma", op));
}

TEST_F(BusquedaTest, ReplaceChangesOnlyAMatchingRowElseFinds) {
  int ediciones = 0;
  const TrasEdicion tras = [&](plat::Cursor&) { ++ediciones; };
  OpcionesBusqueda op;
  t().moveTo(1);  // LEN
  EXPECT_EQ(Reemplazar(t(), "ABREV", "MA", "XX", op, tras), 2);
  EXPECT_EQ(Abrev(), "MA2");  // found, not replaced
  EXPECT_EQ(Reemplazar(t(), "ABREV", "MA", "XX", op, tras), 1);
  EXPECT_EQ(Abrev(), "XX");
  EXPECT_EQ(ediciones, 1);
  // After a failed search the last row is left alone.
  t().last();
  EXPECT_EQ(Reemplazar(t(), "ABREV", "ZZ", "XX", op, tras), 0);
  EXPECT_EQ(Abrevs(), (std::vector<std::string>{"MA1", "LEN", "XX", "ING", "MA3"}));
}

TEST_F(BusquedaTest, ReplaceAllOnTheSortedFieldEndsAndChangesEachRowOnce) {
  ASSERT_TRUE(t().setIndexName("ABREV").ok());
  t().first();  // ING
  int ediciones = 0;
  // The new text matches again and sorts after every row: collected first, it cannot loop.
  EXPECT_EQ(ReemplazarTodo(t(), "ABREV", "ma", "MAZ", {}, [&](plat::Cursor&) { ++ediciones; }), 3);
  EXPECT_EQ(ediciones, 3);
  t().refresh();
  EXPECT_EQ(Abrevs(), (std::vector<std::string>{"ING", "LEN", "MAZ", "MAZ", "MAZ"}));
  // Going up from the last row replaces it and the rows above; not the rows below.
  t().last();
  t().prior();
  OpcionesBusqueda arriba;
  arriba.adelante = false;
  EXPECT_EQ(ReemplazarTodo(t(), "ABREV", "MAZ", "A", arriba), 2);
  t().refresh();
  EXPECT_EQ(Abrevs(), (std::vector<std::string>{"A", "A", "ING", "LEN", "MAZ"}));
}

// Rows the user may not change (a locked name): replace leaves them, tells the caller, and
// replace all changes the others only, counting the ones it skipped.
TEST_F(BusquedaTest, ReplaceLeavesRowsThatMayNotChange) {
  const FilaFija fija = [](const plat::RecordView& fila) {
    return fila.field("ABREV").asString() == "MA2";
  };
  OpcionesBusqueda op;
  t().moveTo(2);  // MA2
  EXPECT_EQ(Reemplazar(t(), "ABREV", "MA", "XX", op, {}, fija), -2);
  EXPECT_EQ(Abrev(), "MA2");
  t().first();  // MA1: the current row is replaced too
  int saltadas = -1;
  EXPECT_EQ(ReemplazarTodo(t(), "ABREV", "MA", "XX", op, {}, fija, &saltadas), 2);
  EXPECT_EQ(saltadas, 1);
  t().refresh();
  EXPECT_EQ(Abrevs(), (std::vector<std::string>{"XX", "LEN", "MA2", "ING", "XX"}));
  // A current row that may not change is skipped and counted like the others.
  t().moveTo(2);  // MA2
  EXPECT_EQ(ReemplazarTodo(t(), "ABREV", "MA", "YY", op, {}, fija, &saltadas), 0);
  EXPECT_EQ(saltadas, 1);
  EXPECT_TRUE(mensajes_.shown().empty());
}

TEST_F(BusquedaTest, ANumberFieldRefusesText) {
  t().first();
  EXPECT_EQ(Reemplazar(t(), "N", "1", "uno", {}), -1);
  ASSERT_EQ(mensajes_.shown().size(), 1u);
  EXPECT_EQ(t().field("N").asInt(), 1);
  EXPECT_EQ(t().state(), plat::CursorState::Browse);
  mensajes_.clear();
  t().first();
  EXPECT_EQ(ReemplazarTodo(t(), "POND", "", "x", {true, true, true}), -1);
  EXPECT_EQ(mensajes_.shown().size(), 1u);
  EXPECT_EQ(ReemplazarTodo(t(), "N", "5", "50", {}), 1);
  t().last();
  EXPECT_EQ(t().field("N").asInt(), 50);
}

// Replace puts a value into the field as typing would: the one judgement of the field
// refuses an unknown group with the words typing gives and changes no row; a name typed
// apart from case is stored as its entry spells it.
TEST_F(BusquedaTest, ReplaceJudgesTheValueAsTypingDoes) {
  for (const char* g : {"1A", "2B"}) NuevoGrupo(g, "ESO", "1", "A");
  plat::Cursor& lineas = dataMod_.TablaAsig;
  dataMod_.CargaMasiva = 1;
  for (int n = 1; n <= 3; ++n)
    AnadeFila(lineas, n, n - 1, {{"ASIG", "MA1"}, {"GRUP", n == 2 ? "2B" : "1A"}});
  dataMod_.CargaMasiva = 0;
  auto grupos = [&lineas] {
    std::vector<std::string> r;
    for (int p = 0; p < lineas.recordCount(); ++p)
      r.push_back(lineas.row(p).field("GRUP").asString());
    return r;
  };
  const OpcionesBusqueda entera{true, true, true};
  struct Caso {
    bool todo;
    const char* reemplazo;
    int devuelto;
    const char* aviso;  // "" none
    std::vector<std::string> despues;
  };
  const Caso casos[] = {
      {true, "zzq", -1, "'zzq': Grupo desconocido.", {"1A", "2B", "1A"}},
      {false, "zzq", -1, "'zzq': Grupo desconocido.", {"1A", "2B", "1A"}},
      {true, "2b", 2, "", {"2B", "2B", "2B"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.todo ? "todo " : "uno ") + c.reemplazo);
    mensajes_.clear();
    lineas.first();
    const int r = c.todo ? ReemplazarTodo(lineas, "GRUP", "1A", c.reemplazo, entera)
                         : Reemplazar(lineas, "GRUP", "1A", c.reemplazo, entera);
    EXPECT_EQ(r, c.devuelto);
    EXPECT_EQ(grupos(), c.despues);
    EXPECT_EQ(lineas.state(), plat::CursorState::Browse);
    if (*c.aviso) {
      ASSERT_EQ(mensajes_.shown().size(), 1u);
      EXPECT_EQ(mensajes_.shown()[0].text, c.aviso);
    } else {
      EXPECT_TRUE(mensajes_.shown().empty());
    }
  }
}

}  // namespace
