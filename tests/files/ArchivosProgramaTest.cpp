/*
 * Tests for CreaArchivosPrograma, which builds the program's tables inside the folder that
 * TempProgramFolder provides. On an empty folder it makes a confgen table holding one default
 * weight record, three empty template tables in plantillas/general and the same blank set in
 * plantillas, and a Departamentos folder. Files already present under another letter case are
 * taken as the same files: they are left byte for byte, and only the missing ones are added beside
 * them. A repeat call leaves the whole tree unchanged, and the creation also works with no
 * TDataMod alive.
 */
#include <gtest/gtest.h>

#include "TablasSupport.h"
#include "files/ArchivosPrograma.h"
#include "files/modulo.h"
#include "support/TempProgramFolder.h"

namespace fs = std::filesystem;
using testing_support::TempProgramFolder;
using namespace tablas_test;

namespace {

// Expected field lists in the form CamposDe renders them: comma-separated name and type code. They
// are compared as whole strings, so any change in a field's order, type or width fails.
const char* const kNomAsgPl =
    "N s,ABREV c4,ABREV8 c8,NOMBRE c40,POND s,COLORFUENT c10,COLORFONDO c10,ESTILOFOND s";
const char* const kNivCurPl = "NIVCUR c8,NIVEL c5,CURSO c3";
const char* const kAsigCurPl = "N i,NIVCUR c8,ABREV c4,BLOQUE c1,NHORAS c3,SESIONES c28";

TEST(ArchivosPrograma, MissingFilesAreMadeWithTheDefaultWeightSet) {
  TempProgramFolder folder;
  // The TDataMod lets TablaConfGen open the created table below. The last test shows the creation
  // itself works without one.
  TDataMod dataMod;
  ASSERT_TRUE(CreaArchivosPrograma().ok());

  const fs::path confgen = folder.path() / "confgen.DBF";
  std::vector<plat::FieldDef> campos;
  ASSERT_TRUE(plat::readTableFields(confgen, campos).ok());
  // Six fields: DESCRIP, then the five weights read further down.
  ASSERT_EQ(campos.size(), 6u);
  // The generation assistant's longest description (141 characters) fits whole.
  EXPECT_EQ(campos[0].name, "DESCRIP");
  EXPECT_EQ(campos[0].type, 'C');
  // The check is at least rather than equal, so a wider description field still passes.
  EXPECT_GE(campos[0].width, 141);
  ASSERT_TRUE(dataMod.TablaConfGen.open().ok());
  ASSERT_EQ(dataMod.TablaConfGen.recordCount(), 1);
  EXPECT_EQ(dataMod.TablaConfGen.field("DESCRIP").asString(), kDescripcionConfGenDefecto);
  EXPECT_EQ(dataMod.TablaConfGen.field("HUECOS").asInt(), 50);
  EXPECT_EQ(dataMod.TablaConfGen.field("PROHIB").asInt(), 20);
  EXPECT_EQ(dataMod.TablaConfGen.field("PREFER").asInt(), 10);
  EXPECT_EQ(dataMod.TablaConfGen.field("PONDER").asInt(), 5);
  EXPECT_EQ(dataMod.TablaConfGen.field("ALTER").asInt(), 50);

  const fs::path general = folder.path() / "plantillas" / "general";
  const struct {
    const char* archivo;
    const char* campos;
    const char* indices;
  } plantillas[] = {
      {"NomAsgpl.dbf", kNomAsgPl, "NOMBRE,ABREV8,ABREV,N"},
      {"NivCurPl.dbf", kNivCurPl, "NIVCUR"},
      {"AsigCurPl.DBF", kAsigCurPl, "NIVCUR,ABREV"},
  };
  for (const auto& p : plantillas) {
    SCOPED_TRACE(p.archivo);
    EXPECT_EQ(CamposDe(general / p.archivo), p.campos);
    EXPECT_EQ(IndicesDe(general / p.archivo), p.indices);
    EXPECT_EQ(FilasDe(general / p.archivo), 0);
  }
  // Exactly three entries, so nothing beyond the three templates is made in general.
  EXPECT_EQ(Nombres(general).size(), 3u);
  // The root holds the blank set that new templates copy; the departments have their
  // folder.
  for (const auto& p : plantillas) {
    SCOPED_TRACE(p.archivo);
    EXPECT_EQ(CamposDe(folder.path() / "plantillas" / p.archivo), p.campos);
    EXPECT_EQ(FilasDe(folder.path() / "plantillas" / p.archivo), 0);
  }
  EXPECT_TRUE(fs::is_directory(folder.path() / "Departamentos"));
}

TEST(ArchivosPrograma, PresentFilesAreLeftAloneAndOnlyTheMissingOnesMade) {
  TempProgramFolder folder;
  // The program's files as another spelling left them.
  const fs::path confgen = folder.path() / "CONFGEN.dbf";
  // This confgen has a two-field schema unlike the default one. Because it survives unchanged, the
  // schema of an existing file is not checked or rewritten.
  ASSERT_TRUE(
      plat::createTableFile(
          confgen, {{plat::FieldDef::text("DESCRIP", 20), plat::FieldDef::smallInt("HUECOS")}, {}})
          .ok());
  const fs::path general = folder.path() / "Plantillas" / "General";
  fs::create_directories(general);
  const fs::path nivCur = general / "NIVCURPL.DBF";
  // The template gets one record so that any rewrite of the file would show in its bytes.
  ASSERT_TRUE(plat::createTableFile(nivCur, *EsquemaTablaPrograma("NivCurPl")).ok());
  {
    plat::Cursor c;
    c.setTablePath(nivCur);
    ASSERT_TRUE(c.open().ok());
    ASSERT_TRUE(c.append().ok());
    ASSERT_TRUE(c.field("NIVEL").setString("ESO").ok());
    ASSERT_TRUE(c.post().ok());
  }
  const std::string confgenAntes = Bytes(confgen), nivCurAntes = Bytes(nivCur);

  TDataMod dataMod;
  ASSERT_TRUE(CreaArchivosPrograma().ok());
  EXPECT_EQ(Bytes(confgen), confgenAntes);
  EXPECT_EQ(Bytes(nivCur), nivCurAntes);
  // Only the existing spelling is in the root: no lower-case confgen.DBF is added next to it.
  EXPECT_EQ(Nombres(folder.path()), std::vector<std::string>{"CONFGEN.dbf"});
  // The two missing templates are made with their usual spelling, inside the existing
  // Plantillas/General.
  EXPECT_EQ(Nombres(general),
            (std::vector<std::string>{"AsigCurPl.DBF", "NIVCURPL.DBF", "NomAsgpl.dbf"}));
  // No second, lower-case plantillas folder is made beside Plantillas.
  EXPECT_FALSE(fs::exists(folder.path() / "plantillas"));

  // A second call changes nothing.
  const auto antes = Arbol(folder.path());
  ASSERT_TRUE(CreaArchivosPrograma().ok());
  EXPECT_TRUE(Arbol(folder.path()) == antes);
}

TEST(ArchivosPrograma, WorksWithoutADataModule) {
  TempProgramFolder folder;
  ASSERT_TRUE(CreaArchivosPrograma().ok());
  EXPECT_EQ(FilasDe(folder.path() / "confgen.DBF"), 1);
  EXPECT_EQ(CamposDe(folder.path() / "plantillas" / "general" / "AsigCurPl.DBF"), kAsigCurPl);
}

}  // namespace
