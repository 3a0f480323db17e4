// Blocks of teachers and rooms: codes, the working copy and the merge.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "dataentry/AnadirBloques.h"
#include "support/ErroresPrueba.h"

namespace {

// Fixture that also opens the department table before each test, which
// DepartmentsAreRegisteredOnce writes into. Its helpers put teachers into both the model and
// prof.dbf, read one field down a table, and build a block description.
class AnadirBloquesTest : public errores_prueba::ErroresPrueba {
 protected:
  void SetUp() override {
    ErroresPrueba::SetUp();
    // A fatal failure here makes gtest skip the test body, so no test runs against an unopened
    // department table.
    ASSERT_TRUE(dataMod_.TablaDepart.open().ok());
  }
  // Teachers in the model and their rows (N = 10 x slot + 10).
  void Profes(std::initializer_list<const char*> abrevs) {
    // Each abbreviation gets the next model slot and a row numbered from it. In
    // TheMergeUpdatesExistingCodes..., A2 is the second of twelve, so it is in slot 1 with N 20,
    // and the test reads those values back.
    for (const char* a : abrevs) {
      const int p = NuevaEntidad(Profesores, a);
      AnadeFila(dataMod_.TablaProf, 10 * p + 10, p,
                {{"ABREV", a}, {"NOMBRE", std::string("Nombre ") + a}});
    }
  }
  // The field campo of every row, in the order of indice. A table that cannot be opened gives an
  // empty vector, so it looks the same as an empty table.
  std::vector<std::string> Columna(const char* tabla, const char* indice, const char* campo) {
    std::vector<std::string> r;
    plat::Cursor c(dataMod_.Database, tabla, indice);
    if (!c.open()) return r;
    for (int p = 0; p < c.recordCount(); ++p) r.push_back(c.row(p).field(campo).asString());
    return r;
  }
  // Only the count and the two prefixes are set; the teacher prefixes are the defaults, and every
  // other field keeps EsquemaBloque's own default.
  static EsquemaBloque Bloque(int n, const char* abrev = "Pr", const char* nombre = "Profesor") {
    EsquemaBloque e;
    e.numero = n;
    e.abrevEmpieza = abrev;
    e.nombreEmpieza = nombre;
    return e;
  }
};

// The codes are the prefix followed by a number of at least two digits. The search starts at the
// number given and takes the first code the predicate does not call used.
TEST(SiguienteCodigo, SkipsUsedCodesAndEndsWhenTheFieldIsFull) {
  const std::set<std::string> usados{"Pr01", "Pr02", "Pr04"};
  auto usado = [&](const std::string& c) { return usados.count(c) > 0; };
  // Pr01 and Pr02 are used, so the search from 1 goes on to Pr03. From 4, Pr04 is used, so it
  // gives number 5.
  EXPECT_EQ(SiguienteCodigo("Pr", 1, usado)->codigo, "Pr03");
  EXPECT_EQ(SiguienteCodigo("Pr", 4, usado)->numero, 5);
  EXPECT_EQ(SiguienteCodigo("Pr", 99, usado)->codigo, "Pr99");
  // Pr100 no longer fits the code's length. P100, at 205, still fits with a one-letter prefix.
  EXPECT_FALSE(SiguienteCodigo("Pr", 100, usado).has_value());
  // When every code is taken there is no result at all; no code is ever repeated.
  EXPECT_FALSE(SiguienteCodigo("Pr", 1, [](const std::string&) { return true; }).has_value());
  EXPECT_EQ(SiguienteCodigo("P", 100, usado)->codigo, "P100");
  // With an empty prefix the number is still padded to two digits.
  EXPECT_EQ(SiguienteCodigo("", 7, usado)->codigo, "07");
}

// The model starts empty, so the working copy proftemp.dbf starts empty and the first block
// numbers from Pr01. Names take the number unpadded, as in "Profesor 5".
TEST_F(AnadirBloquesTest, BlocksContinueAfterTheCodesInUse) {
  PreparaCopia(TipoBloque::Profesores);
  EXPECT_EQ(AnadeBloque(TipoBloque::Profesores, Bloque(5)).anadidas, 5);
  EXPECT_EQ(Columna("proftemp.dbf", "ABREV", "ABREV"),
            (std::vector<std::string>{"Pr01", "Pr02", "Pr03", "Pr04", "Pr05"}));
  EXPECT_EQ(Columna("proftemp.dbf", "ABREV", "NOMBRE").back(), "Profesor 5");
  // A second block continues from the codes already in the copy rather than starting again at 01.
  AnadeBloque(TipoBloque::Profesores, Bloque(1));
  EXPECT_EQ(Columna("proftemp.dbf", "ABREV", "ABREV").back(), "Pr06");
  EXPECT_EQ(AnadeBloque(TipoBloque::Profesores, Bloque(0)).anadidas, 0);
  // Empty index means file order, so this is Pr06, the last row written. A new row gets CUAD2
  // filled with 200 dots.
  EXPECT_EQ(Columna("proftemp.dbf", "", "CUAD2").back(), std::string(200, '.'));
}

TEST_F(AnadirBloquesTest, CodesOfTheRealTableAndOfTheCopyAreBothSkipped) {
  Profes({"Pr01", "Pr02", "PR03"});
  PreparaCopia(TipoBloque::Profesores);
  // PR03 blocks Pr03 even though the case differs, so the block gets Pr04 and Pr05. The copied
  // rows come first in file order, then the new ones.
  AnadeBloque(TipoBloque::Profesores, Bloque(2));
  EXPECT_EQ(Columna("proftemp.dbf", "", "NOMBRE"),
            (std::vector<std::string>{"Nombre Pr01", "Nombre Pr02", "Nombre PR03", "Profesor 4",
                                      "Profesor 5"}));
  // A code only in the copy, then one only in the real table: neither is given again.
  {
    // This code is written straight into the real table after the copy was made. The next block
    // must still avoid it.
    plat::Cursor real(dataMod_.Database, "prof.dbf");
    ASSERT_TRUE(real.open().ok());
    ASSERT_TRUE(real.append().ok());
    ASSERT_TRUE(real.field("ABREV").setString("Pr07").ok());
    ASSERT_TRUE(real.post().ok());
  }
  // Pr06 is free in both tables. Pr07 exists only in prof.dbf, so the second code becomes Pr08.
  AnadeBloque(TipoBloque::Profesores, Bloque(2));
  EXPECT_EQ(Columna("proftemp.dbf", "", "ABREV"),
            (std::vector<std::string>{"Pr01", "Pr02", "PR03", "Pr04", "Pr05", "Pr06", "Pr08"}));
}

TEST_F(AnadirBloquesTest, PastTheLastCodeTheBlockStopsWithoutRepeatingOne) {
  PreparaCopia(TipoBloque::Aulas);
  EsquemaBloque e = Bloque(60, "Au", "Aula");
  // The first block takes Au01 to Au60. The second can only reach Au99, so it adds 39 rows and
  // sets sinCodigos.
  EXPECT_EQ(AnadeBloque(TipoBloque::Aulas, e).anadidas, 60);
  const ResultadoBloque r = AnadeBloque(TipoBloque::Aulas, e);
  EXPECT_EQ(r.anadidas, 39);
  EXPECT_TRUE(r.sinCodigos);
  const auto codigos = Columna("aulatemp.dbf", "ABREV", "ABREV");
  EXPECT_EQ(codigos.size(), 99u);
  EXPECT_EQ(std::set<std::string>(codigos.begin(), codigos.end()).size(), 99u);
  EXPECT_EQ(codigos.back(), "Au99");
}

TEST_F(AnadirBloquesTest, ALoneUnnamedTeacherIsDroppedAndTheCopyStartsEmpty) {
  // This row has a code but no name. PreparaCopia removes it from prof.dbf itself and does not
  // carry it into the copy.
  AnadeFila(dataMod_.TablaProf, 10, 0, {{"ABREV", "P1"}});
  PreparaCopia(TipoBloque::Profesores);
  EXPECT_TRUE(Columna("prof.dbf", "", "ABREV").empty());
  EXPECT_TRUE(Columna("proftemp.dbf", "", "ABREV").empty());
}

TEST_F(AnadirBloquesTest, TheMergeUpdatesExistingCodesAndNumbersNewRowsAfterTheTable) {
  Profes({"A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8", "A9", "B1", "B2", "B3"});
  // The twelve teachers fill slots 0 to 11 and have N values from 10 to 120.
  PreparaCopia(TipoBloque::Profesores);
  EXPECT_EQ(Columna("proftemp.dbf", "", "ABREV").size(), 12u);
  {
    // Edits made in the copy must reach the existing record on merge, matched by its code.
    plat::Cursor& copia = dataMod_.TablaProfTemp;
    ASSERT_TRUE(copia.locate({{"ABREV", plat::Value("A2")}}));
    ASSERT_TRUE(copia.edit().ok());
    ASSERT_TRUE(copia.field("NOMBRE").setString("Ana").ok());
    ASSERT_TRUE(copia.field("DEPART").setString("Lengua").ok());
    ASSERT_TRUE(copia.field("MAXHDIA").setInt(6).ok());
    ASSERT_TRUE(copia.post().ok());
  }
  EsquemaBloque e = Bloque(2);
  e.depart = "Matem\xE1ticas";
  AnadeBloque(TipoBloque::Profesores, e);
  const ResultadoFusion r = FusionaCopia(TipoBloque::Profesores);
  // The 12 copied rows plus 2 new ones give 14 merged rows, and none lacks a slot.
  EXPECT_EQ(r.fusionadas, 14);
  EXPECT_EQ(r.sinSitio, 0);
  plat::Cursor real(dataMod_.Database, "prof.dbf", "ABREV");
  ASSERT_TRUE(real.open().ok());
  ASSERT_TRUE(real.findKey({plat::Value("A2")}));
  EXPECT_EQ(real.field("NOMBRE").asString(), "Ana");
  EXPECT_EQ(real.field("DEPART").asString(), "Lengua");
  EXPECT_EQ(real.field("MAXHDIA").asInt(), 6);
  // A2 keeps its own number and slot; only the edited fields change.
  EXPECT_EQ(real.field("N").asInt(), 20);
  EXPECT_EQ(real.field("ID").asInt(), 1);
  ASSERT_TRUE(real.findKey({plat::Value("Pr01")}));
  // New rows take the slots after the table's last one. Pr01 gets slot 12 with N = 10·12+10 = 130,
  // and Pr02 gets slot 13 with N 140.
  EXPECT_EQ(real.field("N").asInt(), 130);
  EXPECT_EQ(real.field("ID").asInt(), 12);
  EXPECT_EQ(real.field("DEPART").asString(), "Matem\xE1ticas");
  ASSERT_TRUE(real.findKey({plat::Value("Pr02")}));
  EXPECT_EQ(real.field("N").asInt(), 140);
  EXPECT_EQ(real.field("ID").asInt(), 13);
  EXPECT_EQ(real.recordCount(), 14);
}

// A number typed by the user above the rows' count: the new rows still take numbers no
// row has, above every number of the table.
TEST_F(AnadirBloquesTest, TheMergeNeverRepeatsANumber) {
  Profes({"A1", "A2", "A3"});
  {
    plat::Cursor& t = dataMod_.TablaProf;
    ASSERT_TRUE(t.locate({{"ABREV", plat::Value("A3")}}));
    ASSERT_TRUE(t.edit().ok());
    // A3's N is raised from 30 to 40. Forty is what a count-based number would give the first new
    // row: 10·3+10.
    ASSERT_TRUE(t.field("N").setInt(40).ok());
    ASSERT_TRUE(t.post().ok());
  }
  PreparaCopia(TipoBloque::Profesores);
  AnadeBloque(TipoBloque::Profesores, Bloque(2));
  EXPECT_EQ(FusionaCopia(TipoBloque::Profesores).fusionadas, 5);
  const auto numeros = Columna("prof.dbf", "", "N");
  // Comparing the size of the set with the size of the vector shows no N is repeated.
  EXPECT_EQ(std::set<std::string>(numeros.begin(), numeros.end()).size(), numeros.size());
  plat::Cursor real(dataMod_.Database, "prof.dbf", "ABREV");
  ASSERT_TRUE(real.open().ok());
  ASSERT_TRUE(real.findKey({plat::Value("Pr01")}));
  // The new numbers go above the highest one present (40), giving 50 and 60 instead of a clash at
  // 40.
  EXPECT_EQ(real.field("N").asInt(), 50);
  ASSERT_TRUE(real.findKey({plat::Value("Pr02")}));
  EXPECT_EQ(real.field("N").asInt(), 60);
}

TEST_F(AnadirBloquesTest, MoreThanAHundredNewRowsMergeWithDistinctSlots) {
  PreparaCopia(TipoBloque::Aulas);
  // With the one-letter prefix "A", codes go past 99 (as P100 does), so the second block is not
  // cut short. The merge must still give all 129 rows distinct slots.
  EXPECT_EQ(AnadeBloque(TipoBloque::Aulas, Bloque(99, "A", "Aula")).anadidas, 99);
  EXPECT_EQ(AnadeBloque(TipoBloque::Aulas, Bloque(30, "A", "Aula")).anadidas, 30);
  const ResultadoFusion r = FusionaCopia(TipoBloque::Aulas);
  EXPECT_EQ(r.fusionadas, 129);
  const auto ids = Columna("aula.DBF", "", "ID");
  EXPECT_EQ(ids.size(), 129u);
  EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), 129u);
  // Bloque sets no capacity, yet the first new room reads back 40 in MAXALUM.
  EXPECT_EQ(Columna("aula.DBF", "", "MAXALUM").front(), "40");
}

TEST_F(AnadirBloquesTest, TheMergeStopsAtTheModelsCapacityAndSaysHowManyWereLeft) {
  const int32_t capacidad = MaxAulas;
  // The global capacity is lowered for this test only. It is restored right after the merge,
  // before any check, so later tests see the original value.
  MaxAulas = 3;
  PreparaCopia(TipoBloque::Aulas);
  EsquemaBloque e = Bloque(5, "Au", "Aula");
  e.edificio = "BC";
  AnadeBloque(TipoBloque::Aulas, e);
  const ResultadoFusion r = FusionaCopia(TipoBloque::Aulas);
  MaxAulas = capacidad;
  EXPECT_EQ(r.fusionadas, 3);
  EXPECT_EQ(r.sinSitio, 2);
  // Only three rooms fit. Each reads back "B" in EDIFICIO, from the "BC" given.
  EXPECT_EQ(Columna("aula.DBF", "ABREV", "EDIFICIO"), (std::vector<std::string>{"B", "B", "B"}));
}

// A row may keep or take back the code of the record it was refilled from; the code of
// another row, or of a record the row is not, would make OK write it over that one.
TEST_F(AnadirBloquesTest, ACodeOfAnotherRowOrRecordIsRefused) {
  Profes({"MU01", "FQ01"});
  const OrigenCopia origen = PreparaCopia(TipoBloque::Profesores);
  // origen has one entry per record copied from prof.dbf, so the new NP01 row is not in it.
  ASSERT_EQ(origen.size(), 2u);
  AnadeBloque(TipoBloque::Profesores, Bloque(1, "NP", "Nuevo"));
  std::map<std::string, std::uint32_t> registro;
  {
    plat::Cursor copia(dataMod_.Database, "proftemp.dbf");
    ASSERT_TRUE(copia.open().ok());
    for (int p = 0; p < copia.recordCount(); ++p)
      registro[copia.row(p).field("ABREV").asString()] = copia.row(p).recordNumber();
  }
  const std::string repetida = "La abreviatura MU01 ya existe.";
  struct Caso {
    const char* fila;  // the row typed into ("" for a row being inserted)
    const char* abrev;
    std::string motivo;
  };
  const Caso casos[] = {
      {"NP01", "MU01", repetida},
      {"NP01", " MU01 ", repetida},
      {"", "MU01", repetida},
      {"NP01", "FQ01", "La abreviatura FQ01 ya existe."},
      {"MU01", "FQ01", "La abreviatura FQ01 ya existe."},
      {"MU01", "NP01", "La abreviatura NP01 ya existe."},
      // A code apart only in case is the other's.
      {"NP01", "mu01", repetida},
      {"", "fq01", "La abreviatura FQ01 ya existe."},
      {"MU01", "np01", "La abreviatura NP01 ya existe."},
      // Its own record's code in other letters would be a teacher beside it.
      {"MU01", "mu01", repetida},
      {"NP01", "np01", ""},
      {"NP01", "ZZ01", ""},
      {"MU01", "MU01", ""},
      {"NP01", "  ", ""},
  };
  for (const Caso& c : casos) {
    // A row still being inserted has no record yet and is passed as FilaSinGuardar. A row name
    // missing from registro would make at() throw.
    const std::uint32_t r = *c.fila ? registro.at(c.fila) : FilaSinGuardar;
    EXPECT_EQ(AbrevRepetida(TipoBloque::Profesores, origen, r, c.abrev), c.motivo)
        << c.fila << " <- " << c.abrev;
  }
  // With nothing changed yet, no row of the copy clashes with another or with a record.
  EXPECT_FALSE(BuscaFilaRepetida(TipoBloque::Profesores, origen).has_value());

  // MU01's row renamed, then given back its code: it is still that teacher. Its old code
  // in a new row is another teacher's.
  plat::Cursor& copia = dataMod_.TablaProfTemp;
  ASSERT_TRUE(copia.locate({{"ABREV", plat::Value("MU01")}}));
  ASSERT_TRUE(copia.edit().ok());
  ASSERT_TRUE(copia.field("ABREV").setString("MU99").ok());
  ASSERT_TRUE(copia.post().ok());
  // The row is still identified by its record number, and origen ties that number to MU01, so
  // taking the old code back is allowed.
  EXPECT_EQ(AbrevRepetida(TipoBloque::Profesores, origen, registro.at("MU01"), "MU01"), "");
  EXPECT_EQ(AbrevRepetida(TipoBloque::Profesores, origen, FilaSinGuardar, "MU01"), repetida);

  // A row that came in with such a code anyway is found before OK writes it.
  ASSERT_TRUE(copia.append().ok());
  ASSERT_TRUE(copia.field("ABREV").setString("MU01").ok());
  ASSERT_TRUE(copia.post().ok());
  // A duplicate added to the copy by any path is reported with the same message that AbrevRepetida
  // gives.
  const auto fila = BuscaFilaRepetida(TipoBloque::Profesores, origen);
  ASSERT_TRUE(fila.has_value());
  EXPECT_EQ(fila->motivo, repetida);
  // posicion counts rows in ABREV order; a cursor on that index lands on the duplicate MU01.
  plat::Cursor porCodigo(dataMod_.Database, "proftemp.dbf", "ABREV");
  ASSERT_TRUE(porCodigo.open().ok());
  EXPECT_EQ(porCodigo.row(fila->posicion).field("ABREV").asString(), "MU01");
}

// A school of an older version with two codes apart only in case: each row keeps its own
// record's code and OK takes them as they are; a new row takes neither, in any case.
TEST_F(AnadirBloquesTest, CodesApartInCaseAlreadyStoredStayTheirs) {
  Profes({"RE01", "re01"});
  const OrigenCopia origen = PreparaCopia(TipoBloque::Profesores);
  ASSERT_EQ(origen.size(), 2u);
  EXPECT_FALSE(BuscaFilaRepetida(TipoBloque::Profesores, origen).has_value());
  // Each row from a record may keep that record's code, even though the other record's code
  // differs only in case.
  for (const auto& [registro, codigo] : origen)
    EXPECT_EQ(AbrevRepetida(TipoBloque::Profesores, origen, registro, codigo), "") << codigo;
  // A new row is refused in either case. The message may name either stored spelling, so both are
  // accepted.
  const std::string motivo = AbrevRepetida(TipoBloque::Profesores, origen, FilaSinGuardar, "Re01");
  EXPECT_TRUE(motivo == "La abreviatura RE01 ya existe." ||
              motivo == "La abreviatura re01 ya existe.")
      << motivo;
  const ResultadoFusion r = FusionaCopia(TipoBloque::Profesores);
  EXPECT_EQ(r.fusionadas, 2);
  // The merge writes both codes back unchanged; they are sorted because the index order between
  // the two is not fixed here.
  std::vector<std::string> codigos = Columna("prof.dbf", "ABREV", "ABREV");
  std::sort(codigos.begin(), codigos.end());
  EXPECT_EQ(codigos, (std::vector<std::string>{"RE01", "re01"}));
}

TEST_F(AnadirBloquesTest, DepartmentsAreRegisteredOnce) {
  RegistraDepartamento("Matem\xE1ticas");
  RegistraDepartamento("Matem\xE1ticas");
  RegistraDepartamento("");
  RegistraDepartamento("   ");
  // A second registration of the same department adds nothing, and empty or blank names are not
  // written.
  EXPECT_EQ(Columna("Depart.dbf", "DEP", "DEP"), (std::vector<std::string>{"Matem\xE1ticas"}));
}

}  // namespace
