/*
 * Tests CreaTablas, which builds the empty working tables in the program folder, scratch copies in
 * the ktemp folder and exchange tables in Import. kTablas holds each working table's expected
 * fields and tags in the short text of TablasSupport.h, and the tests compare them with what
 * CamposDe, IndicesDe and FilasDe read back from the created files. Other tests run CreaTablas
 * twice and compare whole folder trees byte by byte, plant old files in other cases, keep a table
 * open elsewhere, or leave a prepared Import/Asig table in place. Most tests build a TDataMod
 * first; the last one runs without it.
 */
#include <gtest/gtest.h>

#include "TablasSupport.h"
#include "files/TablasTrabajo.h"
#include "files/modulo.h"
#include "platform/Database.h"
#include "platform/Paths.h"
#include "support/TempProgramFolder.h"

namespace fs = std::filesystem;
using testing_support::TempProgramFolder;
using namespace tablas_test;

namespace {

// Shared by Asig.dbf and asigtemp.dbf: s is a six-digit integer, cN text of N characters, as
// written by Campo.
const char* const kAsig =
    "N s,N2 s,ID s,ASIG c4,GRUP c4,PROF c4,AULA0 c4,AULA1 c4,AULA2 c4,AULA3 c4,AULA4 c4,"
    "ACTIV c4,NALUM c4,NHORAS c3,SESI c28,TIPO c1,NCON c3,SESICON c28,NCONFLEX c3,NIVELCON c2,"
    "EDIFICIO c1,PREF c80,PROFN s,GRUPN s,AULAN s";
// One ascending tag per field, in field order, except NALUM, NHORAS, SESI, TIPO, SESICON and PREF,
// which have none.
const char* const kAsigTags =
    "N,N2,ID,ASIG,GRUP,PROF,AULA0,AULA1,AULA2,AULA3,AULA4,ACTIV,NCON,NCONFLEX,NIVELCON,EDIFICIO,"
    "PROFN,GRUPN,AULAN";
const char* const kProf =
    "N s,ID s,NOMBRE c40,ABREV c4,MAXHDIA s,MINHDIA s,DEPART c40,PREF c80,CUAD1 c200,CUAD2 c200";
const char* const kGrup =
    "N s,ID s,ABREV c4,TURNO c1,NIVEL c5,CURSO c3,GRUPO c1,MAXALUM s,DESCRIP c40,TUTOR c4,"
    "PREF c80,CUAD1 c200,CUAD2 c200";
// TNCG is a single tag over four fields, written as NAME=A+B.
const char* const kGrupTags = "N,ABREV,TNCG=TURNO+NIVEL+CURSO+GRUPO";
const char* const kAula =
    "N s,ID s,ABREV c4,NOMBRE c40,MAXALUM s,EDIFICIO c1,PREF c80,CUAD1 c200,CUAD2 c200";
const char* const kInforme =
    "POSICION s,NUM s,ASIG c4,PROF c4,PROFR c4,GRUP c4,GRUPR c4,AULA c4,AULAR c4,SESION c3,"
    "TIPO c1,CON c3,CONFLEX c3,NIVELCON c2,DIAHORA c15";
// The tags come in their own order, not the field order: NIVELCON comes before CONFLEX here, while
// CON, CONFLEX, NIVELCON is the field order.
const char* const kInformeTags =
    "POSICION,NUM,ASIG,PROF,PROFR,GRUP,GRUPR,AULA,AULAR,SESION,TIPO,CON,NIVELCON,CONFLEX,DIAHORA";
// The exchange layout of Import/Asig.dbf: one AULA instead of AULA0 to AULA4, no N2 or ID, no
// derived numbers, and a TIPOCON field.
const char* const kImportAsig =
    "N s,ASIG c4,GRUP c4,PROF c4,AULA c4,NALUM c4,NHORAS c3,SESI c28,TIPO c1,NCON c3,"
    "SESICON c28,TIPOCON c1,NIVELCON c2,EDIFICIO c1,PREF c80";

// Every table of the program folder after CreaTablas, by its file name as created (the
// profdisp table has its own test).
const struct {
  // Spelled exactly as created; Nombres compares the names with their case.
  const char* archivo;
  const char* campos;
  const char* indices;
} kTablas[] = {
    {"NomAsg.dbf",
     "N s,N2 s,ID s,ABREV c4,ABREV8 c8,NOMBRE c40,POND s,ACTIV s,COLORFUENT c10,COLORFONDO c10,"
     "ESTILOFOND s",
     "N,N2,ABREV,ABREV8,NOMBRE,POND,ACTIV"},
    {"Asig.dbf", kAsig, kAsigTags},
    {"asigtemp.dbf", kAsig, kAsigTags},
    {"Prof.dbf", kProf, "N,NOMBRE,ABREV,DEPART"},
    {"proftemp.dbf", kProf, "N,NOMBRE,ABREV,DEPART"},
    {"Grup.dbf", kGrup, kGrupTags},
    {"gruptemp.dbf", kGrup, kGrupTags},
    {"Aula.dbf", kAula, "N,ABREV,NOMBRE,EDIFICIO"},
    {"aulatemp.dbf", kAula, "N,ABREV,NOMBRE,EDIFICIO"},
    {"Conex.dbf", "ABREV c4,COLORFUENT c10,COLORFONDO c10,ESTILOFOND s", "ABREV"},
    {"Errores.dbf", "TEXTO c100,TABLA c20,LINEA s,ITEM s", ""},
    {"Asigprof.dbf",
     "N s,N2 s,ID s,ASIG c4,NIVEL c5,CURSO c3,PR1 c4,NGR1 c2,PR2 c4,NGR2 c2,PR3 c4,NGR3 c2,"
     "PR4 c4,NGR4 c2,PR5 c4,NGR5 c2,PR6 c4,NGR6 c2,PR7 c4,NGR7 c2,PR8 c4,NGR8 c2,PR9 c4,NGR9 c2,"
     "PR10 c4,NGR10 c2",
     "N,N2,ASIG,NIVEL,CURSO"},
    {"Soluc.dbf",
     "ASIG c4,PROF c4,CODGRUPO c4,TURNO c1,NIVEL c5,CURSO c3,GRUPO c1,AULA c4,TAREA c4,DIA s,"
     "HORA f,SESIONES f",
     "ASIG,PROF"},
    {"SinColoc.dbf", kInforme, kInformeTags},
    {"Coloc.dbf", kInforme, kInformeTags},
    {"Fijas.dbf", kInforme, kInformeTags},
    {"Marcadas.dbf", kInforme, kInformeTags},
    {"Reasig.dbf", kInforme, kInformeTags},
    {"noprohib.dbf", kInforme, kInformeTags},
    {"noprefer.dbf", kInforme, kInformeTags},
    {"noalter.dbf", kInforme, kInformeTags},
    {"infoprof.dbf",
     "NUM s,PROF c4,NOMPROF c40,PUESTAS f,SINPONER f,HUECOS f,PERMANEN f,HDISPEXT f,MAXMIN c10",
     "NUM,PROF,NOMPROF,PUESTAS-,SINPONER-,HUECOS-,PERMANEN-,HDISPEXT-,MAXMIN-"},
    {"Textocel.dbf", "TEXTO c25", "TEXTO"},
    {"Depart.dbf", "DEP c40,NPROFES s,THORAS f,CLAVE c20", "DEP"},
    {"AsigDepart.dbf",
     "N s,N2 s,ID s,DEPART c40,MARCA l,ASIG c4,NIVEL c5,CURSO c3,NHORAS c3,SESI c28,TIPO c1,"
     "NGRUPOS s,THORAS f,GRUPOS c40,PROFINDET l,PR1 c4,NGR1 c2,GR1 c20,PR2 c4,NGR2 c2,GR2 c20,"
     "PR3 c4,NGR3 c2,GR3 c20,PR4 c4,NGR4 c2,GR4 c20,PR5 c4,NGR5 c2,GR5 c20,PR6 c4,NGR6 c2,"
     "GR6 c20,PR7 c4,NGR7 c2,GR7 c20,PR8 c4,NGR8 c2,GR8 c20,PR9 c4,NGR9 c2,GR9 c20,PR10 c4,"
     "NGR10 c2,GR10 c20",
     "N,N2,DEPART,ASIG,NIVEL,CURSO"},
    {"inciden.dbf", "NASIG i,TEXTO c200", "NASIG"},
};

// Every table exists with exactly its fields, its tags in order, and no rows.
TEST(CreaTablas, EveryWorkingTableHasItsFieldsAndTagsInOrder) {
  TempProgramFolder folder;
  TDataMod dataMod;
  ASSERT_TRUE(CreaTablas().ok());
  for (const auto& t : kTablas) {
    SCOPED_TRACE(t.archivo);
    const fs::path file = folder.path() / t.archivo;
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(CamposDe(file), t.campos);
    EXPECT_EQ(IndicesDe(file), t.indices);
    EXPECT_EQ(FilasDe(file), 0);
  }
}

TEST(CreaTablas, ProgramFolderScratchFolderAndImportHoldExactlyTheirTables) {
  TempProgramFolder folder;
  TDataMod dataMod;
  ASSERT_TRUE(CreaTablas().ok());
  // profdisp.dbf is added here because it is not in kTablas; the list is sorted because Nombres
  // sorts.
  std::vector<std::string> esperadas{"profdisp.dbf"};
  for (const auto& t : kTablas) esperadas.push_back(t.archivo);
  std::sort(esperadas.begin(), esperadas.end());
  EXPECT_EQ(Nombres(folder.path()), esperadas);
  // The four scratch tables use a spelling that differs from the lowercase temp tables of the
  // program folder.
  EXPECT_EQ(
      Nombres(folder.path() / "ktemp"),
      (std::vector<std::string>{"AsigTemp.dbf", "aulaTemp.dbf", "grupTemp.dbf", "profTemp.dbf"}));
  EXPECT_EQ(
      Nombres(folder.path() / "Import"),
      (std::vector<std::string>{"Asig.dbf", "Aula.dbf", "Grup.dbf", "NomAsg.dbf", "Prof.dbf"}));
  // The scratch folder keeps the copies with their tags.
  EXPECT_EQ(CamposDe(folder.path() / "ktemp" / "grupTemp.dbf"), kGrup);
  EXPECT_EQ(IndicesDe(folder.path() / "ktemp" / "grupTemp.dbf"), kGrupTags);
}

// Three leading fields plus one one-character field for each of 7 days times 20 hours make 143;
// the tags cover only the first 5 days times 8 hours, all descending, so 3 + 40 = 43.
TEST(CreaTablas, TeacherAvailabilityReportHas143FieldsAnd43Tags) {
  TempProgramFolder folder;
  TDataMod dataMod;
  ASSERT_TRUE(CreaTablas().ok());
  std::vector<plat::FieldDef> campos;
  ASSERT_TRUE(plat::readTableFields(folder.path() / "profdisp.dbf", campos).ok());
  ASSERT_EQ(campos.size(), 143u);
  EXPECT_EQ(Campos({campos[0], campos[1], campos[2]}), "NUM s,PROF c4,NOMPROF c40");
  std::string horas, etiquetas = "NUM,PROF,NOMPROF";
  for (const char* dia : {"L", "M", "X", "J", "V", "S", "D"})
    for (int h = 1; h <= 20; ++h)
      horas += std::string(horas.empty() ? "" : ",") + dia + std::to_string(h) + " c1";
  for (const char* dia : {"L", "M", "X", "J", "V"})
    for (int h = 1; h <= 8; ++h) etiquetas += std::string(",") + dia + std::to_string(h) + "-";
  EXPECT_EQ(Campos(std::vector<plat::FieldDef>(campos.begin() + 3, campos.end())), horas);
  EXPECT_EQ(IndicesDe(folder.path() / "profdisp.dbf"), etiquetas);
}

// Only Import/Asig.dbf gets the exchange layout; the other four Import tables are byte copies of
// the working tables.
TEST(CreaTablas, ImportAsigBecomesTheEmptyExchangeLayout) {
  TempProgramFolder folder;
  TDataMod dataMod;
  ASSERT_TRUE(CreaTablas().ok());
  const fs::path asig = folder.path() / "Import" / "Asig.dbf";
  EXPECT_EQ(CamposDe(asig), kImportAsig);
  EXPECT_EQ(FilasDe(asig), 0);
  // The other exchange tables are the working tables as made.
  for (const char* t : {"NomAsg.dbf", "Prof.dbf", "Grup.dbf", "Aula.dbf"})
    EXPECT_EQ(Bytes(folder.path() / "Import" / t), Bytes(folder.path() / t)) << t;
}

// Writes a table with one row whose first field is set.
void TablaConFila(const fs::path& file, const plat::TableSchema& esquema) {
  ASSERT_TRUE(plat::createTableFile(file, esquema).ok());
  plat::Cursor c;
  c.setTablePath(file);
  ASSERT_TRUE(c.open().ok());
  ASSERT_TRUE(c.append().ok());
  // Field 0 is N, a numeric field in both Asig layouts and in the working prof layout, so 7 fits
  // each of them.
  ASSERT_TRUE(c.field(0).setInt(7).ok());
  ASSERT_TRUE(c.post().ok());
}

// An Import/asig.dbf that already has TIPOCON keeps its row; one in the working layout is rebuilt
// empty. Either way it ends in the exchange layout and Import still holds five files, so the
// existing lowercase file is reused and no second Asig table is added.
TEST(CreaTablas, ImportAsigWithTipoconKeepsItsRowsAndOneWithoutLosesThem) {
  const plat::TableSchema* trabajo = EsquemaTablaTrabajo("Asig");
  ASSERT_NE(trabajo, nullptr);
  const struct {
    const char* caso;
    const plat::TableSchema* esquema;
    int filas;
  } casos[] = {{"exchange layout", &EsquemaImportAsig(), 1}, {"working layout", trabajo, 0}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.caso);
    TempProgramFolder folder;
    fs::create_directory(folder.path() / "Import");
    const fs::path asig = folder.path() / "Import" / "asig.dbf";
    TablaConFila(asig, *caso.esquema);
    TDataMod dataMod;
    ASSERT_TRUE(CreaTablas().ok());
    EXPECT_EQ(CamposDe(asig), kImportAsig);
    EXPECT_EQ(FilasDe(asig), caso.filas);
    EXPECT_EQ(Nombres(folder.path() / "Import").size(), 5u);
  }
}

TEST(CreaTablas, SecondCallGivesTheSameFilesAndLeavesImportAlone) {
  TempProgramFolder folder;
  TDataMod dataMod;
  ASSERT_TRUE(CreaTablas().ok());
  // The user's own exchange table in Import, and rows in a working table.
  TablaConFila(folder.path() / "Import" / "Prof.dbf", *EsquemaTablaTrabajo("prof"));
  // The first tree is taken before the Conex row is posted, so matching it again shows Conex was
  // rebuilt empty.
  const auto primera = Arbol(folder.path());
  ASSERT_TRUE(dataMod.TablaConex.open().ok());
  ASSERT_TRUE(dataMod.TablaConex.append().ok());
  ASSERT_TRUE(dataMod.TablaConex.field("ABREV").setString("1").ok());
  ASSERT_TRUE(dataMod.TablaConex.post().ok());

  ASSERT_TRUE(CreaTablas().ok());
  // CreaTablas closes the data module's open Conex cursor before rebuilding.
  EXPECT_FALSE(dataMod.TablaConex.isOpen());
  const auto segunda = Arbol(folder.path());
  EXPECT_EQ(segunda.size(), primera.size());
  for (const auto& [ruta, bytes] : primera) {
    auto it = segunda.find(ruta);
    ASSERT_NE(it, segunda.end()) << ruta;
    EXPECT_TRUE(it->second == bytes) << ruta;
  }
  // The user's exchange table in Import keeps its row across the second call.
  EXPECT_EQ(FilasDe(folder.path() / "Import" / "Prof.dbf"), 1);
}

// Old tables are found whatever their case, removed, and made again in the program's spelling.
// ERRORES.MDX stays because Errores has no tags to rebuild, and the new Errores.dbf still reports
// none. An existing KTEMP folder is used as spelled.
TEST(CreaTablas, OldFilesGoWhateverTheirCaseButAStaleErroresMdxStays) {
  TempProgramFolder folder;
  folder.write("NOMASG.DBF", "old");
  folder.write("nomasg.mdx", "old");
  folder.write("ERRORES.MDX", "stale index");
  folder.write("KTEMP/ASIGTEMP.DBF", "old");
  folder.write("KTEMP/asig.MDX", "old");
  TDataMod dataMod;
  ASSERT_TRUE(CreaTablas().ok());
  EXPECT_FALSE(fs::exists(folder.path() / "NOMASG.DBF"));
  EXPECT_FALSE(fs::exists(folder.path() / "nomasg.mdx"));
  EXPECT_EQ(CamposDe(folder.path() / "NomAsg.dbf"), kTablas[0].campos);
  EXPECT_EQ(Bytes(folder.path() / "ERRORES.MDX"), "stale index");
  EXPECT_EQ(IndicesDe(folder.path() / "Errores.dbf"), "");
  // The existing scratch folder is used, in its own spelling.
  EXPECT_FALSE(fs::exists(folder.path() / "ktemp"));
  EXPECT_EQ(
      Nombres(folder.path() / "KTEMP"),
      (std::vector<std::string>{"AsigTemp.dbf", "aulaTemp.dbf", "grupTemp.dbf", "profTemp.dbf"}));
}

// A second cursor holds Conex.dbf open, so making it again fails with a message; inciden.dbf is
// deleted first so that its absence afterwards shows creation stopped at the failure.
TEST(CreaTablas, ATableHeldOpenElsewhereStopsItWithAnError) {
  TempProgramFolder folder;
  TDataMod dataMod;
  ASSERT_TRUE(CreaTablas().ok());
  plat::Cursor ajeno;
  ajeno.setTablePath(folder.path() / "Conex.dbf");
  ASSERT_TRUE(ajeno.open().ok());
  fs::remove(folder.path() / "inciden.dbf");
  const plat::DbStatus st = CreaTablas();
  EXPECT_TRUE(st.isError());
  EXPECT_FALSE(st.message().empty());
  // The tables after the one that failed are not made.
  EXPECT_FALSE(fs::exists(folder.path() / "inciden.dbf"));
}

TEST(CreaTablas, WorksWithoutADataModuleOnTheProgramFolder) {
  TempProgramFolder folder;
  // With no TDataMod built, the global DataMod is null.
  ASSERT_EQ(DataMod, nullptr);
  ASSERT_TRUE(CreaTablas().ok());
  EXPECT_EQ(CamposDe(folder.path() / "inciden.dbf"), "NASIG i,TEXTO c200");
}

}  // namespace
