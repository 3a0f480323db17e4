/*
 * Tests TDataMod, the data module that on construction opens three databases under the program
 * folder (main, templates, departments) and owns the table components that sit on their files. The
 * tests cover how subfolders are found or made, the full component list with its table, base and
 * opening index, declared fields, lookups and entry masks, emptying a table through any component,
 * and binding record handlers to components. Each test first creates a TempProgramFolder so the
 * program folder is a fresh directory before TDataMod is built. Components start closed, and tests
 * that open them first make the files with CreaArchivosPrograma and CreaTablas.
 */
#include <gtest/gtest.h>

#include <set>

#include "TablasSupport.h"
#include "files/ArchivosPrograma.h"
#include "files/TablasTrabajo.h"
#include "files/modulo.h"
#include "platform/Paths.h"
#include "support/TempProgramFolder.h"

namespace fs = std::filesystem;
using testing_support::TempProgramFolder;

namespace {

TEST(DataMod, OpensItsThreeDatabasesAndMakesTheMissingSubfolders) {
  TempProgramFolder folder;
  TDataMod dataMod;
  // The constructor publishes this instance through the global DataMod pointer.
  EXPECT_EQ(DataMod, &dataMod);
  ASSERT_TRUE(dataMod.EstadoBases().ok()) << dataMod.EstadoBases().message();
  EXPECT_EQ(CarpetaPrograma, folder.path());
  EXPECT_EQ(dataMod.Database.folder(), folder.path());
  // A missing subfolder is given these lowercase names and is created on disk.
  EXPECT_EQ(dataMod.DatabasePlanti.folder(), folder.path() / "plantillas" / "general");
  EXPECT_EQ(dataMod.DatabaseDepart.folder(), folder.path() / "Departamentos");
  EXPECT_TRUE(fs::is_directory(folder.path() / "plantillas" / "general"));
  EXPECT_TRUE(fs::is_directory(folder.path() / "Departamentos"));

  // BaseDeDatos matches the database name without regard to case, and an unknown name gives
  // nullptr rather than a fallback base.
  EXPECT_EQ(dataMod.BaseDeDatos("VASTEL"), &dataMod.Database);
  EXPECT_EQ(dataMod.BaseDeDatos("vastelpl"), &dataMod.DatabasePlanti);
  EXPECT_EQ(dataMod.BaseDeDatos("VastelDepart"), &dataMod.DatabaseDepart);
  EXPECT_EQ(dataMod.BaseDeDatos("Vastel2"), nullptr);

  EXPECT_EQ(dataMod.CargaMasiva, 0);
  EXPECT_EQ(dataMod.RanuraNueva, -1);
  EXPECT_EQ(dataMod.RecorriendoTablas, 0);
  EXPECT_EQ(dataMod.Sincronizando, 0);
  EXPECT_EQ(dataMod.SiguienteN, 0);
  // Construction opens the databases but leaves every table component closed.
  for (plat::Cursor* t : dataMod.Tablas()) EXPECT_FALSE(t->isOpen());
}

TEST(DataMod, ExistingSubfoldersAreUsedWhateverTheirCase) {
  TempProgramFolder folder;
  // The subfolders already exist with a different case, so they must be found rather than made
  // again.
  fs::create_directories(folder.path() / "Plantillas" / "GENERAL");
  fs::create_directories(folder.path() / "DEPARTAMENTOS");
  TDataMod dataMod;
  ASSERT_TRUE(dataMod.EstadoBases().ok());
  EXPECT_EQ(dataMod.DatabasePlanti.folder(), folder.path() / "Plantillas" / "GENERAL");
  EXPECT_EQ(dataMod.DatabaseDepart.folder(), folder.path() / "DEPARTAMENTOS");
  EXPECT_EQ(tablas_test::Nombres(folder.path()).size(), 0u);
  // Neither lowercase folder is created beside the existing ones.
  EXPECT_FALSE(fs::exists(folder.path() / "plantillas"));
  EXPECT_FALSE(fs::exists(folder.path() / "Departamentos"));
}

TEST(DataMod, AMissingProgramFolderIsAnErrorAndIsNotMade) {
  TempProgramFolder folder;
  // The program folder is pointed at a directory that does not exist after TempProgramFolder has
  // set it.
  plat::setProgramFolder(folder.path() / "no-existe");
  {
    TDataMod dataMod;
    EXPECT_TRUE(dataMod.EstadoBases().isError());
  }
  // The failing constructor must not create the folder, and destruction clears DataMod even though
  // the bases failed.
  EXPECT_FALSE(fs::exists(folder.path() / "no-existe"));
  EXPECT_EQ(DataMod, nullptr);
}

// Every component: its table, database and opening index.
const struct {
  // Name returned by NombreComponente and accepted by Tabla.
  const char* componente;
  // Table name as the component declares it; its case need not match the file on disk.
  const char* tabla;
  // Name of the component's database, compared exactly, while BaseDeDatos ignores case.
  const char* base;
  // Index active once the component opens, empty when it opens without one.
  const char* indice;
} kComponentes[] = {
    {"TablaNomAsg", "Nomasg.dbf", "Vastel", "N"},
    {"TablaNomAsgList", "Nomasg.dbf", "Vastel", "ABREV"},
    {"TablaProf", "prof.dbf", "Vastel", "N"},
    {"TablaProfList", "prof.dbf", "Vastel", "ABREV"},
    {"TablaGrup", "grup.DBF", "Vastel", "N"},
    {"TablaGrupList", "grup.DBF", "Vastel", "ABREV"},
    {"TablaAula", "aula.DBF", "Vastel", "N"},
    {"TablaAulaList", "aula.DBF", "Vastel", "ABREV"},
    {"TablaAsig", "asig.dbf", "Vastel", "ASIG"},
    {"TablaAsigEstruct", "asig.DBF", "Vastel", "PROF"},
    {"TablaAsigEditSes", "asig.DBF", "Vastel", "N"},
    {"TablaAsigProf", "AsigProf.DBF", "Vastel", "N"},
    {"TablaConex", "conex.dbf", "Vastel", "ABREV"},
    {"TablaErrores", "errores.dbf", "Vastel", ""},
    {"TablaTextosCelda", "textocel.dbf", "Vastel", "TEXTO"},
    {"TablaDepart", "Depart.dbf", "Vastel", "DEP"},
    {"TablaAsigDepart", "AsigDepart.DBF", "Vastel", "N"},
    {"TablaSoluc", "soluc.DBF", "Vastel", ""},
    {"TablaSinColocar", "SinColoc.DBF", "Vastel", "NUM"},
    {"TablaColocadas", "Coloc.DBF", "Vastel", "NUM"},
    {"TablaFijas", "Fijas.DBF", "Vastel", "NUM"},
    {"TablaMarcadas", "Marcadas.DBF", "Vastel", "NUM"},
    {"TablaReasig", "Reasig.DBF", "Vastel", "NUM"},
    {"TablaNoProhib", "noprohib.DBF", "Vastel", "NUM"},
    {"TablaNoPref", "noprefer.DBF", "Vastel", "NUM"},
    {"TablaNoAlter", "noalter.DBF", "Vastel", "NUM"},
    {"TablaInfoProf", "infoprof.DBF", "Vastel", "NUM"},
    {"TablaProfDisp", "profdisp.DBF", "Vastel", "NUM"},
    {"TablaProfTemp", "proftemp.dbf", "Vastel", "ABREV"},
    {"TablaGrupTemp", "gruptemp.dbf", "Vastel", "ABREV"},
    {"TablaAulaTemp", "aulatemp.dbf", "Vastel", "ABREV"},
    {"TablaAsigTemp", "asigtemp.dbf", "Vastel", "N"},
    {"TablaConfGen", "confgen.DBF", "Vastel", ""},
    {"TablaNomAsgPl", "NomAsgpl.dbf", "VastelPl", "N"},
    {"TablaNomAsgPlList", "NomAsgpl.dbf", "VastelPl", "ABREV"},
    {"TablaNivCurPl", "NivCurPl.dbf", "VastelPl", "NIVCUR"},
    {"TablaNivCurPlList", "NivCurPl.dbf", "VastelPl", "NIVCUR"},
    {"TablaAsigCurPl", "AsigCurPl.DBF", "VastelPl", "NIVCUR"},
};

TEST(DataMod, EveryComponentOpensOnTheTablesTheProgramMakes) {
  TempProgramFolder folder;
  TDataMod dataMod;
  // The files are made after the module exists; its components are still closed, so they open on
  // the new files.
  ASSERT_TRUE(CreaArchivosPrograma().ok());
  ASSERT_TRUE(CreaTablas().ok());
  // The count must equal the table rows, so a new component needs a row here.
  ASSERT_EQ(dataMod.Tablas().size(), std::size(kComponentes));
  std::set<plat::Cursor*> vistos;
  for (const auto& c : kComponentes) {
    SCOPED_TRACE(c.componente);
    plat::Cursor* t = dataMod.Tabla(c.componente);
    ASSERT_NE(t, nullptr);
    // Collecting the cursors catches two names that resolve to the same component.
    vistos.insert(t);
    EXPECT_EQ(dataMod.NombreComponente(*t), c.componente);
    EXPECT_EQ(t->tableName(), c.tabla);
    ASSERT_NE(t->database(), nullptr);
    EXPECT_EQ(t->database()->name(), c.base);
    // Open checks that every declared field exists, a text field with its width.
    const plat::DbStatus st = t->open();
    ASSERT_TRUE(st.ok()) << st.message();
    EXPECT_EQ(t->indexName(), c.indice);
    // The file sits in its database folder, and its name matches the declared table name ignoring
    // case, with or without a ".dbf" extension, so "grup.DBF" matches either way it is stored.
    EXPECT_EQ(t->filePath().parent_path(), t->database()->folder());
    EXPECT_TRUE(
        plat::equalsNoCaseAscii(t->filePath().filename().string(), c.tabla) ||
        plat::equalsNoCaseAscii(t->filePath().filename().string(), std::string(c.tabla) + ".dbf"));
  }
  EXPECT_EQ(vistos.size(), std::size(kComponentes));
  // The groups' expression tag is known to their components.
  EXPECT_TRUE(dataMod.TablaGrupList.setIndexName("TNCG").ok());
  // Running CreaTablas again while components are open is expected to leave every component closed
  // afterwards.
  CreaTablas();
  for (plat::Cursor* t : dataMod.Tablas()) EXPECT_FALSE(t->isOpen());
}

TEST(DataMod, DeclaredFieldsCarryTheirTitlesAndHiddenFlags) {
  TempProgramFolder folder;
  TDataMod dataMod;
  ASSERT_TRUE(CreaArchivosPrograma().ok());
  ASSERT_TRUE(CreaTablas().ok());
  const struct {
    const char* componente;
    // Total number of declared fields on the component.
    int declarados;
    // Position of the checked field in declaration order.
    int i;
    const char* campo;
    // Title compared byte for byte, escapes included; empty when the field declares none.
    const char* titulo;
    bool oculto;
  } casos[] = {
      {"TablaNomAsg", 11, 0, "N", "N\xBA", false},
      {"TablaNomAsg", 11, 6, "COLORFUENT", "", true},
      {"TablaNomAsg", 11, 9, "ID", "", false},
      {"TablaAsig", 25, 4, "AULA0", "Aula1", false},
      {"TablaAsig", 25, 17, "NCONFLEX", "N\xBA~CFlex", false},
      {"TablaAsig", 25, 19, "AULAN", "", true},
      {"TablaAsigEstruct", 25, 0, "N", "N\xBA", false},
      {"TablaAsigEstruct", 25, 14, "TIPO", "Tip", false},
      {"TablaAsigEstruct", 25, 20, "PREF", "Preferencias", true},
      {"TablaAsigEditSes", 16, 3, "AULA0", "Aula", false},
      {"TablaAsigEditSes", 16, 13, "N", "", true},
      {"TablaSinColocar", 15, 3, "PROFR", "Prof~Reasig", false},
      {"TablaSinColocar", 15, 13, "DIAHORA",
       "D\xED"
       "a (hora)",
       false},
      {"TablaSinColocar", 15, 14, "POSICION", "", true},
      {"TablaFijas", 15, 3, "PROFR", "Prof.~Reasig", false},
      {"TablaNoAlter", 15, 12, "NIVELCON", "Nivel.~Conexi\xF3n", false},
      {"TablaColocadas", 15, 8, "SESION", "", false},
      {"TablaProfTemp", 10, 3, "MAXHDIA",
       "Max~Horas D\xED"
       "a",
       false},
      {"TablaProfTemp", 10, 9, "ID", "", true},
      {"TablaGrupTemp", 6, 5, "MAXALUM", "", false},
      {"TablaAulaTemp", 8, 2, "MAXALUM", "Max~Alumnos", false},
      {"TablaAsigTemp", 15, 14, "AULA0", "", true},
      {"TablaInfoProf", 9, 8, "MAXMIN", "", false},
      {"TablaProfDisp", 143, 142, "D20", "", false},
      {"TablaNomAsgPl", 8, 7, "ESTILOFOND", "", false},
      {"TablaNomAsgPlList", 8, 1, "NOMBRE", "", false},
      {"TablaNomAsgPlList", 8, 2, "N", "", true},
      {"TablaNivCurPl", 3, 0, "NIVCUR", "Nivel/Curso", false},
      {"TablaAsigCurPl", 6, 1, "ABREV", "Abrev", true},
      // Without declared fields every field of the file, in file order.
      {"TablaProf", 10, 2, "NOMBRE", "", false},
      {"TablaConfGen", 6, 0, "DESCRIP", "", false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.componente) + "." + c.campo);
    plat::Cursor* t = dataMod.Tabla(c.componente);
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(t->open().ok());
    // The count is checked first so declared(i) stays within range.
    ASSERT_EQ(t->declaredCount(), c.declarados);
    EXPECT_EQ(t->declared(c.i).name, c.campo);
    EXPECT_EQ(t->declared(c.i).title, c.titulo);
    EXPECT_EQ(t->declared(c.i).hidden, c.oculto);
  }
  // The template level subjects show the name of their subject, looked up.
  const auto& buscados = dataMod.CamposBusqueda(dataMod.TablaAsigCurPl);
  ASSERT_EQ(buscados.size(), 1u);
  EXPECT_EQ(buscados[0].nombre, "NOMBRE");
  EXPECT_EQ(buscados[0].titulo, "Nombre");
  EXPECT_EQ(buscados[0].posicion, 1);
  EXPECT_EQ(buscados[0].tablaBusqueda, "TablaNomAsgPlList");
  EXPECT_NE(dataMod.Tabla(buscados[0].tablaBusqueda), nullptr);
  // A component with no lookups gives an empty list.
  EXPECT_TRUE(dataMod.CamposBusqueda(dataMod.TablaAsig).empty());
  // The errors data source is bound to its table and does not start editing on its own.
  EXPECT_FALSE(dataMod.DataSourceErrores.autoEdit);
  EXPECT_EQ(dataMod.DataSourceErrores.tabla, &dataMod.TablaErrores);
}

// No tables are created: masks are known per component and field without any file open. One field
// can carry different masks on different components of the same file, and an empty string means no
// mask.
TEST(DataMod, EntryMasksBelongToTheirTablesAndFields) {
  TempProgramFolder folder;
  TDataMod dataMod;
  const struct {
    const char* componente;
    const char* campo;
    const char* mascara;
  } casos[] = {
      {"TablaAsig", "NALUM", "#[#][#]"},
      {"TablaAsig", "NCON", "#[#][#]"},
      {"TablaAsig", "NIVELCON", ""},
      {"TablaAsigEstruct", "SESICON", "*14[#,(,),\xBD,.]"},
      {"TablaAsigEditSes", "NIVELCON", "{ ,#}"},
      {"TablaAsigEditSes", "SESI", "*14[#,\xBD,.]"},
      {"TablaAsigTemp", "NHORAS", "*3[#,\xBD]"},
      {"TablaAsigTemp", "NIVELCON", "{ ,#}"},
      {"TablaAsigCurPl", "NHORAS", "*3[#,\xBD]"},
      {"TablaAsigCurPl", "SESIONES", "*14[#,\xBD,.]"},
      {"TablaAsigCurPl", "SESI", ""},
      {"TablaAsigDepart", "NHORAS", ""},
      {"TablaAsigDepart", "SESI", "*14[#,\xBD,.]"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.componente) + "." + c.campo);
    EXPECT_EQ(dataMod.Mascara(*dataMod.Tabla(c.componente), c.campo), c.mascara);
  }
  plat::Cursor ajeno;
  // A cursor that belongs to no component of the module has no masks.
  EXPECT_TRUE(dataMod.Mascaras(ajeno).empty());
}

// Appends a blank row and posts it (a table with a filter or a master would hide it;
// none is set here).
void AnadeFila(plat::Cursor& t, const char* campo, const char* valor) {
  // Each row is appended, given its one field and posted.
  ASSERT_TRUE(t.append().ok());
  ASSERT_TRUE(t.field(campo).setString(valor).ok());
  ASSERT_TRUE(t.post().ok());
}

TEST(DataMod, VaciaTablaEmptiesTheWholeFileWhateverTheComponentShows) {
  TempProgramFolder folder;
  TDataMod dataMod;
  ASSERT_TRUE(CreaTablas().ok());
  ASSERT_TRUE(dataMod.TablaAsig.open().ok());
  // Four rows, two of them with PROF "B".
  for (const char* prof : {"A", "B", "B", "C"}) AnadeFila(dataMod.TablaAsig, "PROF", prof);

  // Filtered and closed, as callers leave it.
  dataMod.TablaAsigEstruct.setFilter(
      [](const plat::RecordView& r) { return r.field("PROF").asString() == "B"; });
  dataMod.TablaAsigEstruct.setFiltered(true);
  ASSERT_TRUE(dataMod.TablaAsigEstruct.open().ok());
  EXPECT_EQ(dataMod.TablaAsigEstruct.recordCount(), 2);
  dataMod.TablaAsigEstruct.close();
  // Although the component is closed and filtered to two rows, VaciaTabla removes all four, leaves
  // the component closed as it found it, and the open TablaAsig also sees the table empty.
  ASSERT_TRUE(dataMod.VaciaTabla(dataMod.TablaAsigEstruct).ok());
  EXPECT_FALSE(dataMod.TablaAsigEstruct.isOpen());
  EXPECT_TRUE(dataMod.TablaAsig.isEmpty());
  EXPECT_EQ(tablas_test::FilasDe(folder.path() / "Asig.dbf"), 0);

  // Open on a range: every row still goes, and each component sees the empty table.
  for (const char* prof : {"A", "B"}) AnadeFila(dataMod.TablaAsig, "PROF", prof);
  ASSERT_TRUE(dataMod.TablaAsigEditSes.open().ok());
  ASSERT_TRUE(dataMod.TablaAsigEstruct.open().ok());
  dataMod.TablaAsigEstruct.setFiltered(false);
  // The range shows one of the two rows, yet emptying must still clear both.
  ASSERT_TRUE(dataMod.TablaAsigEstruct.setRangeEqual({"A"}).ok());
  EXPECT_EQ(dataMod.TablaAsigEstruct.recordCount(), 1);
  ASSERT_TRUE(dataMod.VaciaTabla(dataMod.TablaAsigEstruct).ok());
  EXPECT_TRUE(dataMod.TablaAsig.isEmpty());
  EXPECT_TRUE(dataMod.TablaAsigEditSes.isEmpty());
  // tableRecordCount counts the whole table, not the range still set on the component.
  EXPECT_EQ(dataMod.TablaAsigEstruct.tableRecordCount(), 0);

  // An empty table stays empty.
  EXPECT_TRUE(dataMod.VaciaTabla(dataMod.TablaErrores).ok());
  EXPECT_EQ(tablas_test::FilasDe(folder.path() / "Errores.dbf"), 0);
}

TEST(DataMod, VaciaTablaReportsATableThatCannotBeOpened) {
  TempProgramFolder folder;
  TDataMod dataMod;
  // No tables were made here, so the soluc file is absent and VaciaTabla reports an error; a
  // cursor with no database fails the same way.
  EXPECT_TRUE(dataMod.VaciaTabla(dataMod.TablaSoluc).isError());
  plat::Cursor sinBase;
  EXPECT_TRUE(dataMod.VaciaTabla(sinBase).isError());
}

using Campo = plat::Cursor::Handler ManejadoresModulo::*;

// Each case sets one handler, binds the set and runs every component through append, post and
// delete. The handler must fire exactly once and only on its own component, even where other
// components share its file, as TablaAsig and TablaAsigEstruct do.
TEST(DataMod, EachRecordHandlerIsBoundToItsComponentsOnly) {
  TempProgramFolder folder;
  TDataMod dataMod;
  ASSERT_TRUE(CreaArchivosPrograma().ok());
  ASSERT_TRUE(CreaTablas().ok());
  using M = ManejadoresModulo;
  const struct {
    Campo manejador;
    const char* componente;
  } casos[] = {
      {&M::TablaNomAsgNewRecord, "TablaNomAsg"},
      {&M::TablaProfNewRecord, "TablaProf"},
      {&M::TablaGrupNewRecord, "TablaGrup"},
      {&M::TablaAulaNewRecord, "TablaAula"},
      {&M::TablaAsigNewRecord, "TablaAsig"},
      {&M::TablaAsigEstructNewRecord, "TablaAsigEstruct"},
      {&M::TablaAsigProfNewRecord, "TablaAsigProf"},
      {&M::TablaAsigDepartNewRecord, "TablaAsigDepart"},
      {&M::TablaNomAsgPlNewRecord, "TablaNomAsgPl"},
      {&M::TablaAsigCurPlNewRecord, "TablaAsigCurPl"},
      {&M::TablaNomAsgBeforeDelete, "TablaNomAsg"},
      {&M::TablaProfBeforeDelete, "TablaProf"},
      {&M::TablaGrupBeforeDelete, "TablaGrup"},
      {&M::TablaAulaBeforeDelete, "TablaAula"},
      {&M::TablaAsigBeforeDelete, "TablaAsig"},
      {&M::TablaAsigEstructBeforeDelete, "TablaAsigEstruct"},
      {&M::TablaAsigProfBeforeDelete, "TablaAsigProf"},
      {&M::TablaAsigDepartBeforeDelete, "TablaAsigDepart"},
      {&M::TablaNivCurPlBeforeDelete, "TablaNivCurPl"},
      {&M::TablaGrupListBeforeDelete, "TablaGrupList"},
      {&M::TablaNivCurPlBeforePost, "TablaNivCurPl"},
      {&M::TablaNomAsgPlBeforePost, "TablaNomAsgPl"},
      {&M::TablaAsigCurPlBeforePost, "TablaAsigCurPl"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.componente);
    std::vector<std::string> llamadas;
    ManejadoresModulo m;
    // The handler records which component called it and returns true.
    m.*c.manejador = [&](plat::Cursor& t) {
      llamadas.emplace_back(dataMod.NombreComponente(t));
      return true;
    };
    // A fresh set replaces the previous case's bindings, so only this case's handler is live.
    dataMod.EnlazaManejadores(m);
    // Every component inserts, posts and deletes one row: only the bound one calls.
    for (plat::Cursor* t : dataMod.Tablas()) {
      ASSERT_TRUE(t->open().ok());
      ASSERT_TRUE(t->append().ok());
      // The first field is cleared before the blank row is posted.
      ASSERT_TRUE(t->field(0).clear().ok());
      ASSERT_TRUE(t->post().ok());
      ASSERT_TRUE(t->deleteRecord().ok());
      t->close();
    }
    EXPECT_EQ(llamadas, std::vector<std::string>{c.componente});
  }
  // Binds an empty set so that no handler from the loop, whose captured list has gone out of
  // scope, stays bound while dataMod lives on.
  dataMod.EnlazaManejadores({});
}

}  // namespace
