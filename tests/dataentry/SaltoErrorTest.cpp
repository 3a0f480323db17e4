// The errors list's targets, the sort buttons of the entity tabs, the department a
// teacher row takes when posted, and the cross table's axes from the tables.
#include <gtest/gtest.h>

#include <string>

#include "dataentry/Manejadores.h"
#include "dataentry/OrdenEntidades.h"
#include "dataentry/SaltoError.h"
#include "dataentry/TablaPGA.h"
#include "dataentry/TablasModelo.h"
#include "support/ErroresPrueba.h"

namespace {

using errores_prueba::ErroresPrueba;

class SaltoErrorTest : public ErroresPrueba {};

// Each case pairs a table name and an item number with the tab, cursor and field name
// DestinoDeError must give. An empty campo means the item maps to no field, as NOMASG item 10,
// ASIG item 7 and ASIGPROF item 25 do, while ASIG item -1 still targets field N.
TEST_F(SaltoErrorTest, EachTableNamesItsTabTableAndField) {
  struct Caso {
    const char* tabla;
    int item;
    Pestana pestana;
    plat::Cursor TDataMod::*cursor;
    const char* campo;
  };
  const Caso casos[] = {
      {"NOMASG", 1, Pestana::NomAsg, &TDataMod::TablaNomAsg, "ABREV"},
      {"NOMASG", 0, Pestana::NomAsg, &TDataMod::TablaNomAsg, "N2"},
      {"NOMASG", 10, Pestana::NomAsg, &TDataMod::TablaNomAsg, ""},
      {"ASIG", 2, Pestana::Asig, &TDataMod::TablaAsig, "PROF"},
      {"ASIG", 4, Pestana::Asig, &TDataMod::TablaAsig, "NHORAS"},
      {"ASIG", 8, Pestana::Asig, &TDataMod::TablaAsig, "NCON"},
      {"ASIG", 7, Pestana::Asig, &TDataMod::TablaAsig, ""},
      {"ASIG", -1, Pestana::Asig, &TDataMod::TablaAsig, "N"},
      {"ASIGPROF", 5, Pestana::AsigProf, &TDataMod::TablaAsigProf, "PR1"},
      {"ASIGPROF", 24, Pestana::AsigProf, &TDataMod::TablaAsigProf, "NGR10"},
      {"ASIGPROF", 25, Pestana::AsigProf, &TDataMod::TablaAsigProf, ""},
      {"PROFES", 3, Pestana::Profes, &TDataMod::TablaProf, ""},
      {"GRUPOS", 3, Pestana::Grupos, &TDataMod::TablaGrup, ""},
      {"AULAS", 3, Pestana::Aulas, &TDataMod::TablaAula, ""},
      {"DEPART", 16, Pestana::Depart, &TDataMod::TablaAsigDepart, "GR1"},
  };
  for (const Caso& c : casos) {
    // Failures are labelled with the table and item, such as "ASIG 8", so the failing case can be
    // told apart inside the loop.
    SCOPED_TRACE(std::string(c.tabla) + " " + std::to_string(c.item));
    const DestinoError d = DestinoDeError(c.tabla, c.item);
    EXPECT_EQ(d.pestana, c.pestana);
    EXPECT_EQ(d.tabla, &(dataMod_.*c.cursor));
    EXPECT_EQ(d.campo, c.campo);
  }
  const DestinoError nada = DestinoDeError("CONEX", 1);
  EXPECT_EQ(nada.pestana, Pestana::Ninguna);
  EXPECT_EQ(nada.tabla, nullptr);
  EXPECT_EQ(DestinoDeError("asig", 1).pestana, Pestana::Ninguna) << "compared exactly";
}

TEST_F(SaltoErrorTest, TheRowOfLineaIsReachedUnlessItIsPastTheEnd) {
  plat::Cursor& t = dataMod_.TablaNomAsg;
  // The second AnadeFila argument is N and the third is ID, so rows get N 1..4, IDs 0..3 and ABREV
  // A0..A3.
  for (int k = 0; k < 4; ++k) AnadeFila(t, k + 1, k, {{"ABREV", "A" + std::to_string(k)}});
  ASSERT_TRUE(t.setIndexName("N").ok());
  // The line number is a zero-based row position: 2 reaches the third row, whose ABREV is A2.
  EXPECT_TRUE(PosicionaError(t, 2));
  EXPECT_EQ(t.field("ABREV").asString(), "A2");
  // A negative line is taken to the first row and still counts as reached.
  EXPECT_TRUE(PosicionaError(t, -1));
  EXPECT_EQ(t.position(), 0);
  t.moveTo(1);
  // With four rows, position 4 is past the end, so the call returns false.
  EXPECT_FALSE(PosicionaError(t, 4));
  EXPECT_EQ(t.position(), 1) << "left where it was";
}

TEST_F(SaltoErrorTest, TheErrorsListIsReachableWhileItHoldsErrors) {
  VaciaErrores();
  // An entry with empty text and table does not make the list reachable. An entry with text does,
  // and clearing HayErrores makes it unreachable again.
  AnadeError("", "", -1, -1);
  EXPECT_FALSE(ErroresAccesibles());
  AnadeError("Falta", "ASIG", 0, 1);
  EXPECT_TRUE(ErroresAccesibles());
  HayErrores = 0;
  EXPECT_FALSE(ErroresAccesibles());
}

// Tags outside a tab's set (Profes 5, Grupos 4, Aulas 0) and a tab with no entry here (Asig) give
// an empty index name.
TEST_F(SaltoErrorTest, SortButtonsChooseTheIndexOfTheirTag) {
  struct Caso {
    Pestana p;
    int tag;
    const char* indice;
  };
  const Caso casos[] = {
      {Pestana::Profes, 1, "N"},       {Pestana::Profes, 2, "ABREV"},
      {Pestana::Profes, 3, "NOMBRE"},  {Pestana::Profes, 4, "DEPART"},
      {Pestana::Profes, 5, ""},        {Pestana::Grupos, 2, "ABREV"},
      {Pestana::Grupos, 3, "TNCG"},    {Pestana::Grupos, 4, ""},
      {Pestana::Aulas, 2, "NOMBRE"},   {Pestana::Aulas, 3, "ABREV"},
      {Pestana::Aulas, 4, "EDIFICIO"}, {Pestana::Aulas, 0, ""},
      {Pestana::Asig, 1, ""},
  };
  // Pestana is printed as its integer value, together with the tag, so that a failing case can be
  // identified.
  for (const Caso& c : casos)
    EXPECT_EQ(IndiceDeOrden(c.p, c.tag), c.indice) << static_cast<int>(c.p) << " " << c.tag;
}

TEST_F(SaltoErrorTest, SortingRoomsByNameSetsTheThreeTablesAndRenumbersTheModel) {
  for (plat::Cursor* t : {&dataMod_.TablaAulaList, &dataMod_.TablaAulaTemp})
    ASSERT_TRUE(t->open().ok());
  // By NOMBRE, "Alfa" (ABREV A2) sorts before "Zeta" (ABREV A1), so the first row after the sort
  // is A2.
  AnadeFila(dataMod_.TablaAula, 1, 0, {{"ABREV", "A1"}, {"NOMBRE", "Zeta"}});
  AnadeFila(dataMod_.TablaAula, 2, 1, {{"ABREV", "A2"}, {"NOMBRE", "Alfa"}});
  dataMod_.TablaAulaList.refresh();
  AnadeError("Una falta de profesores", "PROFES", 0, 1);
  // Tag 2 on Aulas selects NOMBRE, as the case table of the sort-button test lists.
  ASSERT_TRUE(OrdenarEntidades(Pestana::Aulas, 2));
  for (plat::Cursor* t : {&dataMod_.TablaAula, &dataMod_.TablaAulaList, &dataMod_.TablaAulaTemp})
    EXPECT_EQ(t->indexName(), "NOMBRE");
  dataMod_.TablaAula.first();
  EXPECT_EQ(dataMod_.TablaAula.field("ABREV").asString(), "A2");
  // The rooms were read back in the new order and the list holds only their check's rows.
  EXPECT_EQ(NumAulas, 2);
  for (const auto& f : Filas()) EXPECT_NE(f.tabla, "PROFES");
  // An unknown tag returns false and leaves the previous index in place.
  EXPECT_FALSE(OrdenarEntidades(Pestana::Aulas, 9));
  EXPECT_EQ(dataMod_.TablaAula.indexName(), "NOMBRE");
}

TEST_F(SaltoErrorTest, ATeacherPostedWithoutDepartmentTakesDashAndListsIt) {
  ASSERT_TRUE(dataMod_.TablaDepart.open().ok());
  EnlazaManejadoresDatos(dataMod_);
  plat::Cursor& t = dataMod_.TablaProf;
  // Counts, by scanning every row, how many rows of TablaDepart have DEP equal to dep.
  auto cuentaDep = [this](const std::string& dep) {
    int n = 0;
    plat::Cursor& d = dataMod_.TablaDepart;
    for (int k = 0; k < d.recordCount(); ++k) n += d.row(k).field("DEP").asString() == dep;
    return n;
  };
  // A new teacher is stored at once, with no department yet.
  ASSERT_TRUE(t.append().ok());
  // A freshly appended teacher already holds "-" and that department is listed once.
  EXPECT_EQ(t.field("DEPART").asString(), "-");
  EXPECT_EQ(cuentaDep("-"), 1);
  // A new department is listed once.
  ASSERT_TRUE(t.edit().ok());
  ASSERT_TRUE(t.field("DEPART").setString("Ciencias").ok());
  ASSERT_TRUE(t.post().ok());
  EXPECT_EQ(cuentaDep("Ciencias"), 1);
  // Blanks are no department; one already listed adds nothing.
  ASSERT_TRUE(t.append().ok());
  ASSERT_TRUE(t.edit().ok());
  // A value of two spaces counts as blank, so posting it stores "-", which is already listed.
  ASSERT_TRUE(t.field("DEPART").setString("  ").ok());
  ASSERT_TRUE(t.post().ok());
  EXPECT_EQ(t.field("DEPART").asString(), "-");
  ASSERT_TRUE(t.edit().ok());
  ASSERT_TRUE(t.field("DEPART").setString("Ciencias").ok());
  ASSERT_TRUE(t.post().ok());
  EXPECT_EQ(cuentaDep("-"), 1);
  EXPECT_EQ(cuentaDep("Ciencias"), 1);
  // After three posts only "-" and "Ciencias" are listed, each once.
  EXPECT_EQ(dataMod_.TablaDepart.recordCount(), 2);
  DesenlazaManejadoresDatos(dataMod_);
}

TEST_F(SaltoErrorTest, TheCrossTableAxesFollowTheTablesOrderBelowTheLimit) {
  plat::Cursor& t = dataMod_.TablaProf;
  // The rows have IDs 3, 1000 and 0 with N 1, 2 and 3. ID 1000 is not below the axis limit, so it
  // is left out of the result.
  AnadeFila(t, 1, 3, {{"ABREV", "C"}});
  AnadeFila(t, 2, 1000, {{"ABREV", "LEJOS"}});
  AnadeFila(t, 3, 0, {{"ABREV", "A"}});
  ASSERT_TRUE(t.setIndexName("N").ok());
  t.moveTo(1);
  EXPECT_EQ(TablaPGA::OrdenDeTabla(t), (std::vector<int32_t>{3, 0}));
  EXPECT_EQ(t.position(), 1) << "the table's position is kept";
  ASSERT_TRUE(t.setIndexName("ABREV").ok());
  EXPECT_EQ(TablaPGA::OrdenDeTabla(t), (std::vector<int32_t>{0, 3}));
}

}  // namespace
