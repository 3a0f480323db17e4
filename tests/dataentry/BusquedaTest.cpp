// Find and replace over a table column: the text comparison, the walk in both directions,
// replace on the current row, and replace all on the sorted field.
#include <gtest/gtest.h>

#include <cctype>
#include <random>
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
  // The lines' subject, a field that many rows share, sorted by its own index.
  for (const char* a : {"MA1", "LEN", "MA2", "ING", "MA3", "MAZ", "ALE"}) NuevaAsignatura(a);
  plat::Cursor& lineas = dataMod_.TablaAsig;
  dataMod_.CargaMasiva = 1;
  int n = 1;
  for (const char* a : {"MA1", "LEN", "MA2", "ING", "MA3"})
    AnadeFila(lineas, n, n - 1, {{"ASIG", a}}), ++n;
  dataMod_.CargaMasiva = 0;
  auto asigs = [&lineas] {
    lineas.refresh();
    std::vector<std::string> r;
    for (int p = 0; p < lineas.recordCount(); ++p)
      r.push_back(lineas.row(p).field("ASIG").asString());
    return r;
  };
  ASSERT_TRUE(lineas.setIndexName("ASIG").ok());
  lineas.first();  // ING
  int ediciones = 0;
  // The new text matches again and sorts after every row: collected first, it cannot loop.
  EXPECT_EQ(ReemplazarTodo(lineas, "ASIG", "ma", "MAZ", {}, [&](plat::Cursor&) { ++ediciones; }),
            3);
  EXPECT_EQ(ediciones, 3);
  EXPECT_EQ(asigs(), (std::vector<std::string>{"ING", "LEN", "MAZ", "MAZ", "MAZ"}));
  // Going up from the last row replaces it and the rows above; not the rows below.
  lineas.last();
  lineas.prior();
  OpcionesBusqueda arriba;
  arriba.adelante = false;
  EXPECT_EQ(ReemplazarTodo(lineas, "ASIG", "MAZ", "ALE", arriba), 2);
  EXPECT_EQ(asigs(), (std::vector<std::string>{"ALE", "ALE", "ING", "LEN", "MAZ"}));
  EXPECT_TRUE(mensajes_.shown().empty());
}

// A code or a number is one record's: "Reemplazar todo" that would give one to two rows
// (each row alone finds it free) changes none of them and says which; given to one row, it
// is taken. Also apart from case, and on the teachers' numbers.
TEST_F(BusquedaTest, ReplaceAllGivesNoCodeToTwoRows) {
  struct Caso {
    const char* buscado;
    const char* reemplazo;
    bool completa;
    int devuelto;
    const char* aviso;  // "" none
    std::vector<std::string> despues;
  };
  const std::string nada = ": no se ha cambiado ninguna fila.";
  const Caso casos[] = {
      {"MA",
       "ZZZ",
       false,
       -1,
       "Reemplazar todo dar\xED"
       "a ZZZ a MA1 y a MA2, y no puede haber dos iguales",
       {"MA1", "LEN", "MA2", "ING", "MA3"}},
      {"A",
       "zz",
       false,
       -1,
       "Reemplazar todo dar\xED"
       "a zz a MA1 y a MA2, y no puede haber dos iguales",
       {"MA1", "LEN", "MA2", "ING", "MA3"}},
      {"LEN", "ZZZ", true, 1, "", {"MA1", "ZZZ", "MA2", "ING", "MA3"}},
      {"ING", "ing", true, 1, "", {"MA1", "LEN", "MA2", "ing", "MA3"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.buscado) + " -> " + c.reemplazo);
    Reinicia();
    int n = 1;
    dataMod_.CargaMasiva = 1;
    for (const char* a : {"MA1", "LEN", "MA2", "ING", "MA3"})
      AnadeFila(t(), n, n - 1, {{"ABREV", a}}), ++n;
    dataMod_.CargaMasiva = 0;
    mensajes_.clear();
    t().first();
    int ediciones = 0;
    EXPECT_EQ(ReemplazarTodo(t(), "ABREV", c.buscado, c.reemplazo, {true, c.completa, true},
                             [&](plat::Cursor&) { ++ediciones; }),
              c.devuelto);
    t().refresh();
    EXPECT_EQ(Abrevs(), c.despues);
    EXPECT_EQ(t().state(), plat::CursorState::Browse);
    if (*c.aviso) {
      EXPECT_EQ(ediciones, 0);
      ASSERT_EQ(mensajes_.shown().size(), 1u);
      EXPECT_EQ(mensajes_.shown()[0].text, std::string(c.aviso) + nada);
    } else {
      EXPECT_TRUE(mensajes_.shown().empty());
    }
  }

  // Two teachers' numbers.
  Reinicia();
  plat::Cursor& profes = dataMod_.TablaProf;
  dataMod_.CargaMasiva = 1;
  int id = 0;
  for (const int numero : {12, 21, 30}) {
    const std::string abrev = "P" + std::to_string(numero);
    NuevaEntidad(Profesores, abrev.c_str());
    AnadeFila(profes, numero, id++, {{"ABREV", abrev}});
  }
  dataMod_.CargaMasiva = 0;
  mensajes_.clear();
  profes.first();
  EXPECT_EQ(ReemplazarTodo(profes, "N", "2", "9", {}), -1);
  ASSERT_EQ(mensajes_.shown().size(), 1u);
  EXPECT_EQ(mensajes_.shown()[0].text,
            "Reemplazar todo dar\xED"
            "a 9 a 12 y a 21, y no puede haber dos iguales" +
                nada);
  std::vector<int> numeros;
  for (int p = 0; p < profes.recordCount(); ++p)
    numeros.push_back(profes.row(p).field("N").asInt());
  EXPECT_EQ(numeros, (std::vector<int>{12, 21, 30}));
  // The names of the teachers, which many may share, take it.
  profes.first();
  EXPECT_EQ(ReemplazarTodo(profes, "NOMBRE", "", "Nuevo", {true, true, true}), 3);
}

// "Reemplazar todo" on the subject names' codes changes every matching row or none: random
// schools, searches and replacements under fixed seeds, the outcome worked out here on its
// own (which rows match, whether the new code is free) and the table read back row by row.
TEST_F(BusquedaTest, ReplaceAllOnCodesChangesAllOrNothing) {
  const std::string letras = "ABMZabmz";
  auto aleatorio = [&letras](std::mt19937& g, int largo) {
    std::string r;
    for (int k = 0; k < largo; ++k)
      r += letras[std::uniform_int_distribution<std::size_t>(0, letras.size() - 1)(g)];
    return r;
  };
  auto mayusculas = [](std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
  };
  int cambiadas = 0, rehusadas = 0;
  for (unsigned semilla = 1; semilla <= 40; ++semilla) {
    SCOPED_TRACE(semilla);
    std::mt19937 g(semilla);
    Reinicia();
    // Codes unique apart from case, as the school keeps them.
    std::vector<std::string> codigos;
    const int filas = std::uniform_int_distribution<int>(3, 8)(g);
    while (static_cast<int>(codigos.size()) < filas) {
      const std::string c = aleatorio(g, std::uniform_int_distribution<int>(1, 3)(g));
      bool esta = false;
      for (const std::string& o : codigos) esta = esta || mayusculas(o) == mayusculas(c);
      if (!esta) codigos.push_back(c);
    }
    for (const std::string& c : codigos) NuevaAsignatura(c.c_str());
    dataMod_.CargaMasiva = 1;
    FilasNomAsigs();
    dataMod_.CargaMasiva = 0;
    // A row's own code or a piece of text, searched in any of the ways.
    const int manera = static_cast<int>(g() % 3);
    const std::string buscado = manera == 0 ? codigos[g() % codigos.size()] : aleatorio(g, manera);
    const OpcionesBusqueda op{g() % 2 == 0, g() % 2 == 0, true};
    std::string reemplazo;
    switch (g() % 8) {
      case 0:
      case 1:  // another row's code, in any letters
        reemplazo = codigos[g() % codigos.size()];
        if (g() % 2) reemplazo = mayusculas(reemplazo);
        break;
      case 2:
        reemplazo = "";
        break;
      default:
        reemplazo = aleatorio(g, std::uniform_int_distribution<int>(1, 4)(g));
    }
    SCOPED_TRACE(buscado + " -> '" + reemplazo + "'");

    // The oracle: the rows that match, and whether the code may go to them.
    std::vector<std::size_t> coinciden;
    for (std::size_t i = 0; i < codigos.size(); ++i) {
      const std::string a = op.mayoMin ? mayusculas(codigos[i]) : codigos[i];
      const std::string b = op.mayoMin ? mayusculas(buscado) : buscado;
      if (op.palabraCompleta ? a == b : a.find(b) != std::string::npos) coinciden.push_back(i);
    }
    std::vector<std::string> esperadas = codigos;
    int esperado = 0;
    if (!coinciden.empty()) {
      bool libre = !reemplazo.empty() && coinciden.size() == 1;
      for (std::size_t i = 0; i < codigos.size() && libre; ++i)
        libre = i == coinciden[0] || mayusculas(codigos[i]) != mayusculas(reemplazo);
      esperado = libre ? 1 : -1;
      if (libre) esperadas[coinciden[0]] = reemplazo;
    }

    mensajes_.clear();
    t().first();
    EXPECT_EQ(ReemplazarTodo(t(), "ABREV", buscado, reemplazo, op), esperado);
    t().refresh();
    EXPECT_EQ(Abrevs(), esperadas);
    EXPECT_EQ(mensajes_.shown().size(), esperado == -1 ? 1u : 0u);
    cambiadas += esperado == 1;
    // Refused only because two rows would share it: each alone would take it.
    bool nuevo = !reemplazo.empty();
    for (const std::string& c : codigos) nuevo = nuevo && mayusculas(c) != mayusculas(reemplazo);
    rehusadas += nuevo && coinciden.size() > 1;
  }
  // The seeds reach both ends: a code taken, and one that two rows would share refused.
  EXPECT_GT(cambiadas, 0);
  EXPECT_GT(rehusadas, 0);
}

// Rows the user may not change (a locked name): replace leaves them, tells the caller, and
// replace all changes the others only, counting the ones it skipped.
TEST_F(BusquedaTest, ReplaceLeavesRowsThatMayNotChange) {
  const FilaFija fija = [](const plat::RecordView& fila) {
    const std::string a = fila.field("ABREV").asString();
    return a == "MA2" || a == "MA3";
  };
  OpcionesBusqueda op;
  t().moveTo(2);  // MA2
  EXPECT_EQ(Reemplazar(t(), "ABREV", "MA", "XX", op, {}, fija), -2);
  EXPECT_EQ(Abrev(), "MA2");
  t().first();  // MA1: the current row is replaced too
  int saltadas = -1;
  EXPECT_EQ(ReemplazarTodo(t(), "ABREV", "MA", "XX", op, {}, fija, &saltadas), 1);
  EXPECT_EQ(saltadas, 2);
  t().refresh();
  EXPECT_EQ(Abrevs(), (std::vector<std::string>{"XX", "LEN", "MA2", "ING", "MA3"}));
  // A current row that may not change is skipped and counted like the others.
  t().moveTo(2);  // MA2
  EXPECT_EQ(ReemplazarTodo(t(), "ABREV", "MA", "YY", op, {}, fija, &saltadas), 0);
  EXPECT_EQ(saltadas, 2);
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
