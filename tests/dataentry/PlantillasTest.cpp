// Template folders: listing, creation, opening, and the templates window's renumbering,
// sorting and level filter.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dataentry/Plantillas.h"
#include "files/ArchivosPrograma.h"
#include "files/Config.h"
#include "files/modulo.h"
#include "model/Mensajes.h"
#include "platform/ProfileFile.h"
#include "platform/Table.h"
#include "support/TempProgramFolder.h"

namespace fs = std::filesystem;

namespace {

// Each test gets its own temporary program folder and data module. SetUp must build the program
// files first, because the tests expect a blank NomAsgpl.dbf at the templates root and an existing
// general template. TearDown closes any template still open, including one left open by a failed
// assertion.
class PlantillasCarpetasTest : public ::testing::Test {
 protected:
  // An ASSERT in SetUp stops the test before its body runs, so no test works on a half-built
  // folder.
  void SetUp() override { ASSERT_TRUE(CreaArchivosPrograma().ok()); }
  void TearDown() override { CierraPlantilla(); }

  // This path is only right while the root keeps its lowercase name. After
  // TheRootIsFoundWhateverItsCase renames the root, it names a folder that no longer exists.
  fs::path Raiz() const { return folder_.path() / "plantillas"; }
  // Adds a row to a template table of the open template.
  static void Fila(plat::Cursor& t, const std::vector<std::pair<std::string, std::string>>& v) {
    // The count taken before and checked after shows that post added a row rather than overwriting
    // the current one. An ASSERT failing here returns only from this helper, not from the calling
    // test.
    const int antes = t.recordCount();
    ASSERT_TRUE(t.append().ok());
    for (const auto& [campo, valor] : v) ASSERT_TRUE(t.field(campo).setString(valor).ok());
    ASSERT_TRUE(t.post().ok());
    ASSERT_EQ(t.recordCount(), antes + 1);
  }
  static std::vector<std::string> Columna(plat::Cursor& t, const char* campo) {
    std::vector<std::string> r;
    // The values come in the cursor's current order and under its current filter. Tests use this
    // to see the effect of an index, a renumbering or a level filter.
    for (int p = 0; p < t.recordCount(); ++p) r.push_back(t.row(p).field(campo).asString());
    return r;
  }

  testing_support::TempProgramFolder folder_;
  TDataMod dataMod_;
};

TEST_F(PlantillasCarpetasTest, ListingSkipsHiddenReadOnlyAndOverlongFoldersAndFiles) {
  // Each of the last three is refused: the dot folder, the folder made read-only below, and the
  // 41-character name, one over the 40 that NamesThatLeaveTheTemplatesFolderOrDoNotFitAreRefused
  // accepts.
  const std::vector<std::string> carpetas{"Primaria", "eso", ".oculta", "bloqueada",
                                          std::string(41, 'x')};
  for (const std::string& n : carpetas) fs::create_directories(Raiz() / n);
  // A plain file under the root is never listed as a template.
  folder_.write("plantillas/suelto.txt", "x");
  fs::permissions(Raiz() / "bloqueada",
                  fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  // The order ignores case: eso, general, Primaria. The general folder comes from SetUp.
  EXPECT_EQ(ListaPlantillas(), (std::vector<std::string>{"eso", "general", "Primaria"}));
  // Write permission comes back so the temporary folder can be removed afterwards.
  fs::permissions(Raiz() / "bloqueada", fs::perms::owner_write, fs::perm_options::add);
}

TEST_F(PlantillasCarpetasTest, TheRootIsFoundWhateverItsCase) {
  // On a case-sensitive file system this checks that the root is matched without regard to case.
  // Creation then writes into PLANTILLAS and does not make a second lowercase root.
  fs::rename(Raiz(), folder_.path() / "PLANTILLAS");
  EXPECT_EQ(ListaPlantillas(), std::vector<std::string>{"general"});
  EXPECT_EQ(CreaPlantilla("nueva"), CreacionPlantilla::Creada);
  EXPECT_TRUE(fs::exists(folder_.path() / "PLANTILLAS" / "nueva" / "NomAsgpl.dbf"));
  EXPECT_FALSE(fs::exists(Raiz()));
}

TEST_F(PlantillasCarpetasTest, CreatingCopiesTheBlankSetAndKeepsWhatIsThere) {
  ASSERT_EQ(CreaPlantilla("ESO"), CreacionPlantilla::Creada);
  for (const char* t : {"NomAsgpl.dbf", "NivCurPl.dbf", "AsigCurPl.DBF"})
    EXPECT_TRUE(fs::exists(Raiz() / "ESO" / t)) << t;
  // A row in the new template survives creating it again.
  ASSERT_TRUE(AbrePlantilla("ESO").ok());
  Fila(DataMod->TablaNivCurPl, {{"NIVCUR", "ESO1"}, {"NIVEL", "ESO"}, {"CURSO", "1"}});
  CierraPlantilla();
  fs::remove(Raiz() / "ESO" / "AsigCurPl.DBF");
  // "eso" matches the existing "ESO" folder without regard to case. Only the missing AsigCurPl.DBF
  // is copied back, so the NivCurPl row added above survives.
  ASSERT_EQ(CreaPlantilla("eso"), CreacionPlantilla::Creada);  // the same folder
  EXPECT_TRUE(fs::exists(Raiz() / "ESO" / "AsigCurPl.DBF"));
  EXPECT_FALSE(fs::exists(Raiz() / "eso"));
  ASSERT_TRUE(AbrePlantilla("ESO").ok());
  EXPECT_EQ(Columna(DataMod->TablaNivCurPl, "NIVCUR"), std::vector<std::string>{"ESO1"});
}

TEST_F(PlantillasCarpetasTest, NamesThatLeaveTheTemplatesFolderOrDoNotFitAreRefused) {
  // The empty name gets its own result. Separators, "..", a drive prefix, '?' and 41 characters
  // are refused. Exactly 40 characters and a byte above 127 are accepted.
  const struct {
    std::string nombre;
    CreacionPlantilla esperado;
  } casos[] = {
      {"", CreacionPlantilla::Vacia},
      {"../x", CreacionPlantilla::NombreNoValido},
      {"a/b", CreacionPlantilla::NombreNoValido},
      {"a\\b", CreacionPlantilla::NombreNoValido},
      {"..", CreacionPlantilla::NombreNoValido},
      {"C:x", CreacionPlantilla::NombreNoValido},
      {"que?", CreacionPlantilla::NombreNoValido},
      {std::string(41, 'a'), CreacionPlantilla::NombreNoValido},
      {std::string(40, 'a'), CreacionPlantilla::Creada},
      {"Bachillerato 1\xBA", CreacionPlantilla::Creada},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    EXPECT_EQ(CreaPlantilla(c.nombre), c.esperado);
  }
  // Neither "../x" nor "a/b" may leave a folder behind, outside the root or nested inside it.
  EXPECT_FALSE(fs::exists(folder_.path() / "x"));
  EXPECT_FALSE(fs::exists(Raiz() / "a"));
  // Three templates are listed: general, the 40-character name and the Bachillerato one.
  EXPECT_EQ(ListaPlantillas().size(), 3u);
}

TEST_F(PlantillasCarpetasTest, TheInitialTemplateFallsBackToTheFirstListed) {
  const std::vector<std::string> lista{"eso", "general"};
  // A match that ignores case returns the spelling from the list. A name not in the list falls
  // back to the first entry, and an empty list gives "".
  EXPECT_EQ(PlantillaInicial(lista, "general"), "general");
  EXPECT_EQ(PlantillaInicial(lista, "ESO"), "eso");
  EXPECT_EQ(PlantillaInicial(lista, "borrada"), "eso");
  EXPECT_EQ(PlantillaInicial({}, "general"), "");
}

TEST_F(PlantillasCarpetasTest, WithNoTemplateLeftGeneralIsMadeFromTheBlankSet) {
  fs::remove_all(Raiz() / "general");
  // The blank table's size is taken before the call, so the size check shows that general was
  // copied from the blank set.
  const std::string blanco = std::to_string(fs::file_size(Raiz() / "NomAsgpl.dbf"));
  EXPECT_EQ(AseguraPlantillas(), std::vector<std::string>{"general"});
  EXPECT_EQ(std::to_string(fs::file_size(Raiz() / "general" / "NomAsgpl.dbf")), blanco);
}

TEST_F(PlantillasCarpetasTest, OpeningPointsTheTemplateDatabaseAtTheFolder) {
  ASSERT_EQ(CreaPlantilla("eso"), CreacionPlantilla::Creada);
  ASSERT_TRUE(AbrePlantilla("ESO").ok());
  EXPECT_EQ(DataMod->DatabasePlanti.folder(), Raiz() / "eso");
  EXPECT_TRUE(DataMod->TablaAsigCurPl.isOpen());
  // A failed open leaves the template tables closed, as the NomAsgPl check shows.
  EXPECT_FALSE(AbrePlantilla("../..").ok());
  EXPECT_FALSE(AbrePlantilla("ninguna").ok());
  EXPECT_FALSE(DataMod->TablaNomAsgPl.isOpen());
}

// The reasons a template is refused for speak the language file.
TEST_F(PlantillasCarpetasTest, TheReasonsOfARefusedNameComeFromTheLanguageFile) {
  // The quoted value keeps its trailing space, so the template name is appended as "No template
  // ninguna".
  const fs::path ruta = folder_.write("Idioma.IDI",
                                      "[Otros]\r\nSNombrePlantillaNoValido=Bad "
                                      "template\r\nSNoExistePlantilla=\"No template \"\r\n");
  plat::ProfileFile idioma(ruta);
  const struct {
    const char* nombre;
    std::string sinArchivo, traducido;
  } casos[] = {{"../..", "Plantilla no v\xE1lida", "Bad template"},
               {"ninguna", "No existe la plantilla ninguna", "No template ninguna"}};
  for (const auto& c : casos) {
    EXPECT_EQ(AbrePlantilla(c.nombre).message(), c.sinArchivo);
    // The language file is set only for the second call and reset right after, so later tests
    // never reach this local profile once it is destroyed.
    IniIdioma = &idioma;
    EXPECT_EQ(AbrePlantilla(c.nombre).message(), c.traducido);
    IniIdioma = nullptr;
  }
}

// A damaged template table: the choice is refused with the template's name and the
// reason, and the template open before is open again.
TEST_F(PlantillasCarpetasTest, ADamagedTemplateIsRefusedAndThePreviousOneStays) {
  ASSERT_EQ(CreaPlantilla("rota"), CreacionPlantilla::Creada);
  // The table file is overwritten with text, so its header cannot be read as a table.
  folder_.write("plantillas/rota/AsigCurPl.DBF", "no es una tabla");
  ASSERT_TRUE(AbrePlantilla("general").ok());
  // The second argument is the template to reopen when the new one cannot be opened.
  const plat::DbStatus st = CambiaPlantilla("rota", "general");
  ASSERT_FALSE(st.ok());
  EXPECT_TRUE(DataMod->TablaAsigCurPl.isOpen());
  EXPECT_EQ(DataMod->DatabasePlanti.folder(), Raiz() / "general");
  const std::string texto = TextoPlantillaRechazada("rota", st);
  // rfind with start 0 tests whether the text starts with the heading.
  EXPECT_EQ(texto.rfind("No se ha podido abrir la plantilla rota.\n", 0), 0u) << texto;
  // The reason in Spanish; the table layer's English text stays out of the message.
  EXPECT_NE(texto.find("la cabecera del archivo no es la de una tabla v\xE1lida"),
            std::string::npos)
      << texto;
  // The table layer's message is not empty, yet none of it appears in the text shown to the user.
  EXPECT_EQ(texto.find(st.message()), std::string::npos) << texto;
  EXPECT_FALSE(st.message().empty());
  // With none open before, none is open after.
  EXPECT_FALSE(CambiaPlantilla("rota", "").ok());
  EXPECT_FALSE(DataMod->TablaAsigCurPl.isOpen());
}

TEST_F(PlantillasCarpetasTest, RenumberingAndSortingByATitle) {
  ASSERT_TRUE(AbrePlantilla("general").ok());
  plat::Cursor& t = DataMod->TablaNomAsgPl;
  Fila(t, {{"N", "5"}, {"ABREV", "MAT"}, {"NOMBRE", "Matem\xE1ticas"}, {"POND", "1"}});
  Fila(t, {{"N", "9"}, {"ABREV", "LEN"}, {"NOMBRE", "Lengua"}, {"POND", "3"}});
  Fila(t, {{"N", "7"},
           {"ABREV", "BIO"},
           {"NOMBRE",
            "Biolog\xED"
            "a"},
           {"POND", "2"}});
  // Renumbering follows the old N values: MAT 5, BIO 7, LEN 9 become 1, 2, 3.
  RenumeraPlantilla(t);
  EXPECT_EQ(Columna(t, "ABREV"), (std::vector<std::string>{"MAT", "BIO", "LEN"}));
  EXPECT_EQ(Columna(t, "N"), (std::vector<std::string>{"1", "2", "3"}));

  // Sorting by N gives an empty index name and keeps the numbered order.
  EXPECT_EQ(OrdenaPlantillaPorCampo(t, "TablaNomAsgPl", "N"), "");
  EXPECT_EQ(Columna(t, "ABREV"), (std::vector<std::string>{"MAT", "BIO", "LEN"}));
  // Sorting by NOMBRE uses that index, giving Biología, Lengua, Matemáticas, and then writes N as
  // 1..3 in that order.
  EXPECT_EQ(OrdenaPlantillaPorCampo(t, "TablaNomAsgPl", "NOMBRE"), "TablaNomAsgPlNOMBRE");
  EXPECT_EQ(Columna(t, "ABREV"), (std::vector<std::string>{"BIO", "LEN", "MAT"}));
  EXPECT_EQ(Columna(t, "N"), (std::vector<std::string>{"1", "2", "3"}));
  // POND has no index: the order stays and only N is written again.
  EXPECT_EQ(OrdenaPlantillaPorCampo(t, "TablaNomAsgPl", "POND"), "TablaNomAsgPlPOND");
  EXPECT_EQ(Columna(t, "ABREV"), (std::vector<std::string>{"BIO", "LEN", "MAT"}));
  // The title is red only when the index name equals the table name plus the field, ignoring case.
  // Another table or an empty index does not qualify.
  EXPECT_TRUE(TituloRojoPlantilla("TablaNomAsgPl", "POND", "tablanomasgplpond"));
  EXPECT_FALSE(TituloRojoPlantilla("TablaAsigCurPl", "POND", "TablaNomAsgPlPOND"));
  EXPECT_FALSE(TituloRojoPlantilla("TablaNomAsgPl", "N", ""));
}

// A row inserted before the current one, given the number HuecoPlantilla leaves free,
// stays at that place once stored, and the numbers run 1..n.
TEST_F(PlantillasCarpetasTest, AnInsertedRowIsStoredWhereItWasInserted) {
  struct Caso {
    std::vector<std::string> numeros;  // N of MAT, LEN, BIO as stored
    int actual;                        // the row the user is on
    std::vector<std::string> abrevs;   // the order after the new row QUI is stored
  };
  // Take numbers 4, 9, 9 with the user on row 1 (LEN). HuecoPlantilla frees a number there, QUI is
  // stored between MAT and LEN, and all four rows are renumbered 1..4.
  const Caso casos[] = {
      {{"1", "2", "3"}, 0, {"QUI", "MAT", "LEN", "BIO"}},
      {{"1", "2", "3"}, 1, {"MAT", "QUI", "LEN", "BIO"}},
      {{"1", "2", "3"}, 2, {"MAT", "LEN", "QUI", "BIO"}},
      // Numbers not yet renumbered: repeated and with gaps.
      {{"1", "2", "2"}, 2, {"MAT", "LEN", "QUI", "BIO"}},
      {{"4", "9", "9"}, 1, {"MAT", "QUI", "LEN", "BIO"}},
  };
  for (const Caso& c : casos) {
    ASSERT_TRUE(AbrePlantilla("general").ok());
    plat::Cursor& t = DataMod->TablaNomAsgPl;
    ASSERT_TRUE(t.emptyTable().ok());
    Fila(t, {{"N", c.numeros[0]}, {"ABREV", "MAT"}});
    Fila(t, {{"N", c.numeros[1]}, {"ABREV", "LEN"}});
    Fila(t, {{"N", c.numeros[2]}, {"ABREV", "BIO"}});
    // The N index makes the stored row order follow the numbers.
    ASSERT_TRUE(t.setIndexName("N").ok());
    ASSERT_TRUE(t.moveTo(c.actual));
    const int n = HuecoPlantilla(t);
    // Finding the free number does not move the cursor.
    EXPECT_EQ(t.position(), c.actual);
    ASSERT_TRUE(t.insert().ok());
    EXPECT_EQ(t.insertPosition(), c.actual);
    ASSERT_TRUE(t.field("N").setInt(n).ok());
    ASSERT_TRUE(t.field("ABREV").setString("QUI").ok());
    ASSERT_TRUE(t.post().ok());
    EXPECT_EQ(t.position(), c.actual) << c.actual;
    EXPECT_EQ(Columna(t, "ABREV"), c.abrevs) << c.actual;
    EXPECT_EQ(Columna(t, "N"), (std::vector<std::string>{"1", "2", "3", "4"})) << c.actual;
    CierraPlantilla();
  }
  // The level subjects, within their level: the other level's rows keep their numbers.
  ASSERT_TRUE(AbrePlantilla("general").ok());
  plat::Cursor& a = DataMod->TablaAsigCurPl;
  Fila(a, {{"NIVCUR", "ESO1"}, {"ABREV", "MAT"}, {"N", "1"}});
  // The ESO2 row lies between the two ESO1 rows. The insert below must renumber ESO1 only and
  // leave FIS at 1.
  Fila(a, {{"NIVCUR", "ESO2"}, {"ABREV", "FIS"}, {"N", "1"}});
  Fila(a, {{"NIVCUR", "ESO1"}, {"ABREV", "LEN"}, {"N", "2"}});
  FiltraAsigCurPl(a, "ESO1");
  ASSERT_TRUE(a.moveTo(0));
  const int n = HuecoPlantilla(a);
  ASSERT_TRUE(a.insert().ok());
  ASSERT_TRUE(a.field("N").setInt(n).ok());
  ASSERT_TRUE(a.field("NIVCUR").setString("ESO1").ok());
  ASSERT_TRUE(a.field("ABREV").setString("ING").ok());
  ASSERT_TRUE(a.post().ok());
  EXPECT_EQ(Columna(a, "ABREV"), (std::vector<std::string>{"ING", "MAT", "LEN"}));
  EXPECT_EQ(Columna(a, "N"), (std::vector<std::string>{"1", "2", "3"}));
  FiltraAsigCurPl(a, "ESO2");
  EXPECT_EQ(Columna(a, "ABREV"), std::vector<std::string>{"FIS"});
  // A table without rows: the first number.
  FiltraAsigCurPl(a, "ESO9");
  // A filter with no rows gives 1 as the first number.
  EXPECT_EQ(HuecoPlantilla(a), 1);
}

// The subjects of a level keep the order of their numbers when the template opens again,
// whatever order the rows have in the file.
TEST_F(PlantillasCarpetasTest, TheLevelSubjectsKeepTheirOrderWhenTheTemplateOpensAgain) {
  ASSERT_TRUE(AbrePlantilla("general").ok());
  plat::Cursor& a = DataMod->TablaAsigCurPl;
  // The rows are written with MAT (2) before LEN (1). After reopening, the filter must show them
  // in N order.
  Fila(a, {{"NIVCUR", "ESO1"}, {"ABREV", "MAT"}, {"N", "2"}});
  Fila(a, {{"NIVCUR", "ESO1"}, {"ABREV", "LEN"}, {"N", "1"}});
  CierraPlantilla();
  ASSERT_TRUE(AbrePlantilla("general").ok());
  FiltraAsigCurPl(a, "ESO1");
  EXPECT_EQ(Columna(a, "ABREV"), (std::vector<std::string>{"LEN", "MAT"}));
  EXPECT_EQ(Columna(a, "N"), (std::vector<std::string>{"1", "2"}));
}

TEST_F(PlantillasCarpetasTest, TheLevelSubjectsAreFilteredByTheirLevelAndNumberedWithinIt) {
  ASSERT_TRUE(AbrePlantilla("general").ok());
  plat::Cursor& a = DataMod->TablaAsigCurPl;
  // ESO1's numbers 4 and 6 show as 1 and 2, because the level filter renumbers within the level.
  Fila(a, {{"NIVCUR", "ESO1"}, {"ABREV", "MAT"}, {"N", "4"}});
  Fila(a, {{"NIVCUR", "ESO2"}, {"ABREV", "MAT"}, {"N", "8"}});
  Fila(a, {{"NIVCUR", "ESO1"}, {"ABREV", "LEN"}, {"N", "6"}});
  FiltraAsigCurPl(a, "ESO1");
  EXPECT_EQ(Columna(a, "ABREV"), (std::vector<std::string>{"MAT", "LEN"}));
  EXPECT_EQ(Columna(a, "N"), (std::vector<std::string>{"1", "2"}));
  FiltraAsigCurPl(a, "ESO2");
  EXPECT_EQ(Columna(a, "N"), std::vector<std::string>{"1"});
  // The quote is compared as part of the value and does not break the filter, so no row matches.
  FiltraAsigCurPl(a, "ESO1'");  // a quote in a level is a value, nothing more
  EXPECT_EQ(a.recordCount(), 0);
}

}  // namespace
