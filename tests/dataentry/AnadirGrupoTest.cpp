// A group from a template: the abbreviation, the two lists, and the rows written.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "dataentry/AnadirGrupo.h"
#include "dataentry/Plantillas.h"
#include "files/ArchivosPrograma.h"
#include "support/ErroresPrueba.h"

namespace {

using TablaFilas = std::vector<std::map<std::string, std::string>>;

// Fixture that creates the program files and fills the "general" template with four subject names
// and five level lines. It then closes the template and opens it again before each test. ALE has a
// level line but no name row, and AAA has a name but no level line.
class AnadirGrupoTest : public errores_prueba::ErroresPrueba {
 protected:
  void SetUp() override {
    ErroresPrueba::SetUp();
    ASSERT_TRUE(CreaArchivosPrograma().ok());
    ASSERT_TRUE(AbrePlantilla("general").ok());
    Plantilla(dataMod_.TablaNomAsgPl,
              {{"ABREV", "MAT"}, {"ABREV8", "Matem"}, {"NOMBRE", "Matematicas"}, {"POND", "2"}});
    Plantilla(dataMod_.TablaNomAsgPl, {{"ABREV", "LEN"}, {"NOMBRE", "Lengua"}, {"POND", "1"}});
    Plantilla(dataMod_.TablaNomAsgPl, {{"ABREV", "FRA"}, {"NOMBRE", "Frances"}, {"POND", "1"}});
    Plantilla(dataMod_.TablaNomAsgPl, {{"ABREV", "AAA"}, {"NOMBRE", "Primera"}, {"POND", "1"}});
    // BLOQUE "C" marks a subject the group takes at once and "O" one that is only offered. FRA is
    // in both levels with different hours, 2 and 3.
    Nivel("ESO1", "MAT", "C", "4", "1111");
    Nivel("ESO1", "FRA", "O", "2", "11");
    Nivel("ESO1", "LEN", "C", "3", "111");
    Nivel("ESO1", "ALE", "O", "2", "2");
    Nivel("ESO2", "FRA", "O", "3", "21");
    CierraPlantilla();
    ASSERT_TRUE(AbrePlantilla("general").ok());
  }
  // The template is closed before the base teardown runs.
  void TearDown() override {
    CierraPlantilla();
    ErroresPrueba::TearDown();
  }

  static void Plantilla(plat::Cursor& t,
                        const std::vector<std::pair<std::string, std::string>>& campos) {
    ASSERT_TRUE(t.append().ok());
    for (const auto& [c, v] : campos) ASSERT_TRUE(t.field(c).setString(v).ok());
    ASSERT_TRUE(t.post().ok());
  }
  void Nivel(const char* nivcur, const char* abrev, const char* bloque, const char* horas,
             const char* sesiones) {
    // One level line, as strings: level, subject, block kind, weekly hours and sessions.
    Plantilla(dataMod_.TablaAsigCurPl, {{"NIVCUR", nivcur},
                                        {"ABREV", abrev},
                                        {"BLOQUE", bloque},
                                        {"NHORAS", horas},
                                        {"SESIONES", sesiones}});
  }
  // Every row of a table of the program folder in the order of index (file order for
  // ""), with the named fields.
  TablaFilas Tabla(const char* tabla, const char* indice, std::vector<const char*> campos) {
    TablaFilas r;
    plat::Cursor c(dataMod_.Database, tabla, indice);
    // A table that cannot be opened gives no rows, the same as an empty one.
    if (!c.open()) return r;
    for (int p = 0; p < c.recordCount(); ++p) {
      std::map<std::string, std::string> fila;
      for (const char* campo : campos) fila[campo] = c.row(p).field(campo).asString();
      r.push_back(fila);
    }
    return r;
  }
  // Reads the group's working list straight from TablaAsigTemp, as the dialog holds it.
  std::vector<std::string> Lista(const char* campo = "ASIG") {
    std::vector<std::string> r;
    plat::Cursor& t = dataMod_.TablaAsigTemp;
    for (int p = 0; p < t.recordCount(); ++p) r.push_back(t.row(p).field(campo).asString());
    return r;
  }
  static std::vector<std::string> Abrevs(const std::vector<AsigOptativa>& o) {
    std::vector<std::string> r;
    for (const AsigOptativa& a : o) r.push_back(a.abrev);
    return r;
  }
};

// Takes the first character of each part that is not empty. For "Tarde", "ESO", "1", "AB" that
// gives T, E, 1 and A: TE1A. All parts empty gives "".
TEST(AbreviaturaGrupo, OneCharacterOfEachPartThatIsGiven) {
  const struct {
    const char *turno, *nivel, *curso, *grupo, *abrev;
  } casos[] = {
      {"M", "ABC", "2", "B", "MA2B"},
      {"", "ABC", "2", "B", "A2B"},
      {"Tarde", "ESO", "1", "AB", "TE1A"},
      {"", "", "", "C", "C"},
      {"", "", "", "", ""},
  };
  for (const auto& c : casos)
    EXPECT_EQ(AbreviaturaGrupo(c.turno, c.nivel, c.curso, c.grupo), c.abrev) << c.abrev;
}

TEST_F(AnadirGrupoTest, ANewGroupTakesTheCommonSubjectsAndIsOfferedTheOptionalOnes) {
  GrupoDesdePlantilla g;
  g.MostrarAsignaturas("E1A", "ESO1");
  // The common subjects come in template order. The group abbreviation goes into GRUP, and hours
  // and sessions come from the ESO1 lines.
  EXPECT_EQ(Lista(), (std::vector<std::string>{"MAT", "LEN"}));
  EXPECT_EQ(Lista("GRUP"), (std::vector<std::string>{"E1A", "E1A"}));
  EXPECT_EQ(Lista("NHORAS"), (std::vector<std::string>{"4", "3"}));
  EXPECT_EQ(Lista("SESI"), (std::vector<std::string>{"1111", "111"}));
  // ALE is offered with an empty name because the template has no name row for it.
  EXPECT_EQ(g.Optativas(), (std::vector<AsigOptativa>{{"FRA", "Frances"}, {"ALE", ""}}));

  // With no group abbreviation, or with a level the template lacks, both lists stay empty.
  g.MostrarAsignaturas("", "ESO1");
  EXPECT_TRUE(Lista().empty());
  EXPECT_TRUE(g.Optativas().empty());
  g.MostrarAsignaturas("X", "NADA");
  EXPECT_TRUE(Lista().empty());
}

TEST_F(AnadirGrupoTest, MovingSubjectsBetweenTheLists) {
  GrupoDesdePlantilla g;
  g.MostrarAsignaturas("E1A", "ESO1");
  // The hours of the chosen level, not those of the same subject elsewhere.
  ASSERT_TRUE(g.PasaAGrupo(0, "ESO1"));
  EXPECT_EQ(Lista(), (std::vector<std::string>{"MAT", "LEN", "FRA"}));
  EXPECT_EQ(Lista("NHORAS").back(), "2");
  EXPECT_EQ(Abrevs(g.Optativas()), std::vector<std::string>{"ALE"});
  // An index past the end of the optional list is refused.
  EXPECT_FALSE(g.PasaAGrupo(5, "ESO1"));
  EXPECT_FALSE(g.PasaAGrupo(0, "ESO2"));  // ALE is not a subject of ESO2: it stays
  EXPECT_EQ(Abrevs(g.Optativas()), std::vector<std::string>{"ALE"});

  // DevuelveActual acts on the row the cursor is on, so it is moved to MAT first. The returned
  // subject goes to the end of the optional list with its template name.
  dataMod_.TablaAsigTemp.first();
  ASSERT_TRUE(g.DevuelveActual());
  EXPECT_EQ(Lista(), (std::vector<std::string>{"LEN", "FRA"}));
  EXPECT_EQ(g.Optativas().back(), (AsigOptativa{"MAT", "Matematicas"}));
  g.DevuelveTodas();
  EXPECT_TRUE(Lista().empty());
  // DevuelveTodas appends the list's subjects after ALE in list order, and PasaTodasAGrupo moves
  // them all back in that same order.
  EXPECT_EQ(Abrevs(g.Optativas()), (std::vector<std::string>{"ALE", "MAT", "LEN", "FRA"}));
  g.PasaTodasAGrupo("ESO1");
  EXPECT_EQ(Lista(), (std::vector<std::string>{"ALE", "MAT", "LEN", "FRA"}));
  EXPECT_TRUE(g.Optativas().empty());
}

TEST_F(AnadirGrupoTest, TwoGroupsInOneOpeningGetDistinctSlotsAndMissingNamesAreAdded) {
  // The school has LEN already, in slot 0.
  NuevaAsignatura("LEN");
  // LEN now holds slot 0 in the model and has its row in Nomasg.dbf.
  FilasNomAsigs();
  GrupoDesdePlantilla g;
  g.MostrarAsignaturas("E1A", "ESO1");
  ASSERT_TRUE(g.CrearGrupo({"E1A", "", "ESO", "1", "A"}));
  g.MostrarAsignaturas("E1B", "ESO1");
  ASSERT_TRUE(g.PasaAGrupo(0, "ESO1"));
  ASSERT_TRUE(g.CrearGrupo({"E1B", "", "ESO", "1", "B"}));

  // The model still shows every slot free; the dialog never gave one twice.
  EXPECT_EQ(NumGrupos, 0);
  EXPECT_EQ(g.GruposDados(), (std::set<int32_t>{0, 1}));
  EXPECT_EQ(g.LineasDadas(), (std::set<int32_t>{0, 1, 2, 3, 4}));
  EXPECT_EQ(g.NombresDados(), (std::set<int32_t>{1, 2}));

  // N is 10·slot+10 for each group: 10 and 20.
  EXPECT_EQ(Tabla("grup.DBF", "", {"N", "ID", "ABREV", "TURNO", "NIVEL", "CURSO", "GRUPO"}),
            (TablaFilas{{{"N", "10"},
                         {"ID", "0"},
                         {"ABREV", "E1A"},
                         {"TURNO", ""},
                         {"NIVEL", "ESO"},
                         {"CURSO", "1"},
                         {"GRUPO", "A"}},
                        {{"N", "20"},
                         {"ID", "1"},
                         {"ABREV", "E1B"},
                         {"TURNO", ""},
                         {"NIVEL", "ESO"},
                         {"CURSO", "1"},
                         {"GRUPO", "B"}}}));
  plat::Cursor grup(dataMod_.Database, "grup.DBF");
  ASSERT_TRUE(grup.open().ok());
  EXPECT_EQ(grup.field("CUAD1").asString(), std::string(200, '.'));
  // Line numbers run from 1 as ID+1, and the second group gets FRA, which was moved in above.
  EXPECT_EQ(
      Tabla("asig.dbf", "", {"N", "ID", "ASIG", "GRUP", "NHORAS"}),
      (TablaFilas{{{"N", "1"}, {"ID", "0"}, {"ASIG", "MAT"}, {"GRUP", "E1A"}, {"NHORAS", "4"}},
                  {{"N", "2"}, {"ID", "1"}, {"ASIG", "LEN"}, {"GRUP", "E1A"}, {"NHORAS", "3"}},
                  {{"N", "3"}, {"ID", "2"}, {"ASIG", "MAT"}, {"GRUP", "E1B"}, {"NHORAS", "4"}},
                  {{"N", "4"}, {"ID", "3"}, {"ASIG", "LEN"}, {"GRUP", "E1B"}, {"NHORAS", "3"}},
                  {{"N", "5"}, {"ID", "4"}, {"ASIG", "FRA"}, {"GRUP", "E1B"}, {"NHORAS", "2"}}}));
  // MAT and FRA come from the template with the palette colour of their own slot; the
  // names are numbered by abbreviation.
  EXPECT_EQ(Tabla("Nomasg.dbf", "N",
                  {"N", "ID", "ABREV", "ABREV8", "NOMBRE", "POND", "COLORFONDO", "ESTILOFOND",
                   "COLORFUENT"}),
            (TablaFilas{{{"N", "1"},
                         {"ID", "2"},
                         {"ABREV", "FRA"},
                         {"ABREV8", ""},
                         {"NOMBRE", "Frances"},
                         {"POND", "1"},
                         {"COLORFONDO", std::to_string(ColoresBase[2])},
                         {"ESTILOFOND", "4"},
                         {"COLORFUENT", "0"}},
                        {{"N", "2"},
                         {"ID", "0"},
                         {"ABREV", "LEN"},
                         {"ABREV8", ""},
                         {"NOMBRE", ""},
                         {"POND", ""},
                         {"COLORFONDO", ""},
                         {"ESTILOFOND", ""},
                         {"COLORFUENT", ""}},
                        {{"N", "3"},
                         {"ID", "1"},
                         {"ABREV", "MAT"},
                         {"ABREV8", "Matem"},
                         {"NOMBRE", "Matematicas"},
                         {"POND", "2"},
                         {"COLORFONDO", std::to_string(ColoresBase[1])},
                         {"ESTILOFOND", "4"},
                         {"COLORFUENT", "0"}}}));
}

TEST_F(AnadirGrupoTest, CreatingAgainReplacesTheLinesOfTheGroup) {
  GrupoDesdePlantilla g;
  g.MostrarAsignaturas("E1A", "ESO1");
  ASSERT_TRUE(g.CrearGrupo({"E1A", "", "ESO", "1", "A"}));
  // Creating the same group again leaves one group row and rewrites its lines with IDs 0 and 1
  // again.
  ASSERT_TRUE(g.CrearGrupo({"E1A", "", "ESO", "1", "A"}));
  EXPECT_EQ(Tabla("grup.DBF", "", {"ABREV"}).size(), 1u);
  EXPECT_EQ(Tabla("asig.dbf", "ID", {"ID", "ASIG"}),
            (TablaFilas{{{"ID", "0"}, {"ASIG", "MAT"}}, {{"ID", "1"}, {"ASIG", "LEN"}}}));

  // The existing group shows its own lines (with what they carry beyond the template),
  // and every subject of the level it lacks is offered, common ones included.
  {
    plat::Cursor c(dataMod_.Database, "asig.dbf");
    ASSERT_TRUE(c.open().ok());
    ASSERT_TRUE(c.locate({{"ASIG", plat::Value("LEN")}}));
    ASSERT_TRUE(c.edit().ok());
    ASSERT_TRUE(c.field("AULA1").setString("LAB").ok());
    ASSERT_TRUE(c.post().ok());
    ASSERT_TRUE(c.locate({{"ASIG", plat::Value("MAT")}}));
    ASSERT_TRUE(c.deleteRecord().ok());
  }
  // An existing group lists its stored lines: LEN, still carrying AULA1 LAB. Every level subject
  // it lacks is offered, including the common subject MAT that was deleted.
  g.MostrarAsignaturas("E1A", "ESO1");
  EXPECT_EQ(Lista(), std::vector<std::string>{"LEN"});
  EXPECT_EQ(Abrevs(g.Optativas()), (std::vector<std::string>{"MAT", "FRA", "ALE"}));
  // Creating again keeps LAB and does not bring MAT back.
  ASSERT_TRUE(g.CrearGrupo({"E1A", "", "ESO", "1", "A"}));
  EXPECT_EQ(Tabla("asig.dbf", "", {"ASIG", "AULA1"}),
            (TablaFilas{{{"ASIG", "LEN"}, {"AULA1", "LAB"}}}));
}

TEST_F(AnadirGrupoTest, ADeletedGroupGivesItsSlotBackAndTakesItsLines) {
  GrupoDesdePlantilla g;
  g.MostrarAsignaturas("E1A", "ESO1");
  ASSERT_TRUE(g.CrearGrupo({"E1A", "", "ESO", "1", "A"}));
  // Deleting frees the group's slot, its lines in asig.dbf, and the line slots the dialog had
  // given.
  g.GrupoBorrado("E1A", 0);
  EXPECT_TRUE(g.GruposDados().empty());
  EXPECT_TRUE(Tabla("asig.dbf", "", {"ASIG"}).empty());
  EXPECT_TRUE(g.LineasDadas().empty());
}

// A group of the school deleted in the list leaves the model too, whatever its lines.
TEST_F(AnadirGrupoTest, ADeletedGroupOfTheSchoolLeavesTheModel) {
  // OTRO takes slot 0 and E1A takes g1.
  NuevoGrupo("OTRO", "ESO", "1", "Z");
  const int g1 = NuevoGrupo("E1A", "ESO", "1", "A");
  FilasEntidades(Grupos);
  Sesiones[0].Grupo = g1;  // a piece of a timetable not rebuilt yet
  Sesiones[0].Posicion = -1;
  UltimaSesion = 0;
  GrupoDesdePlantilla g;
  // Deleting frees E1A's slot, and a session pointing at it loses its group. OTRO stays, so the
  // count is 1.
  g.GrupoBorrado("E1A", g1);
  EXPECT_EQ(Grupos[g1].id, Ninguno);
  EXPECT_EQ(Sesiones[0].Grupo, Ninguno);
  EXPECT_EQ(NumGrupos, 1);
  EXPECT_EQ(plat::fieldView(Grupos[0].ABREV), "OTRO");
  // A stale ID that names another group frees nothing.
  g.GrupoBorrado("E9Z", 0);
  EXPECT_EQ(Grupos[0].id, 0);
}

TEST_F(AnadirGrupoTest, SlotsUsedByTheModelAreNotHandedOut) {
  NuevoGrupo("OTRO", "ESO", "1", "Z");
  FilasEntidades(Grupos);
  GrupoDesdePlantilla g;
  g.MostrarAsignaturas("E1A", "ESO1");
  ASSERT_TRUE(g.CrearGrupo({"E1A", "", "ESO", "1", "A"}));
  // Slot 0 is taken by OTRO in the model, so the new group gets slot 1.
  EXPECT_EQ(g.GruposDados(), std::set<int32_t>{1});
  // N is ten times the groups plus ten.
  EXPECT_EQ(Tabla("grup.DBF", "", {"N"}).back().at("N"), "20");
}

}  // namespace
