// The subject-lines tab's quick filter and renumbering, the lookups' lists (with the
// converter's list of names per level and course), the rule that keeps a used activity,
// and the texts of the data window with and without a language file.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dataentry/ListasDatos.h"
#include "dataentry/MarcoDatosNucleo.h"
#include "dataentry/TextosDatos.h"
#include "model/Mensajes.h"
#include "platform/Paths.h"
#include "platform/ProfileFile.h"
#include "support/ErroresPrueba.h"
#include "support/ScriptedMessages.h"

namespace {

using errores_prueba::ErroresPrueba;

// Fixture for the data window's tabs. Each test starts with the sort fields set up and a week of 5
// days by 6 hours. The helpers build a small school, read the rows a cursor exposes, and load a
// language file.
class EntradaPestanasTest : public ErroresPrueba {
 protected:
  void SetUp() override {
    ErroresPrueba::SetUp();
    IniciaCamposOrden();
    NumDias = 5;
    NumHoras = 6;
  }
  void TearDown() override {
    // Idioma points IniIdioma at the ProfileFile that idioma_ owns, and idioma_ is destroyed with
    // the fixture after TearDown. Clearing the global here keeps later code from reaching a
    // destroyed file.
    IniIdioma = nullptr;
    ErroresPrueba::TearDown();
  }

  // Names MAT, LEN and TUT (an activity), groups 1A (ESO 1) and 1B (no level), four lines;
  // connection 7 joins lines 0 and 2, connection 9 (flexible) lines 1 and 3.
  void Escuela() {
    const int mat = NuevaAsignatura("MAT");
    NuevaAsignatura("LEN");
    // tut_ is kept so AUsedActivityStaysActive can set it as a line's activity by index.
    tut_ = NuevaAsignatura("TUT", 1);
    NuevoGrupo("1A", "ESO", "1", "A");
    // 1B has no level or course, so the lookup tests use it for the case where the converter's
    // list cannot be consulted by group.
    NuevoGrupo("1B", "", "", "B");
    NuevaEntidad(Profesores, "PEP");
    NuevaEntidad(Profesores, "ANA");
    NuevaEntidad(Aulas, "A1");
    auto linea = [&](const char* asig, const char* grup, const char* prof) {
      // Each line is created against mat, with no group, teacher or room. The texts written next
      // are what the rows show and what the filters match, so LEN lines still carry mat's index.
      const int l = NuevaLinea(mat, Ninguno, Ninguno, Ninguno);
      plat::setField(LineasAsig[l].ASIG, asig);
      plat::setField(LineasAsig[l].GRUP, grup);
      plat::setField(LineasAsig[l].PROF, prof);
      plat::setField(LineasAsig[l].AULA[0], "A1");
      plat::setField(LineasAsig[l].NHORAS, "2");
      plat::setField(LineasAsig[l].SESI, "11");
      return l;
    };
    linea("MAT", "1A", "PEP");
    linea("LEN", "1B", "ANA");
    linea("MAT", "1B", "ANA");
    linea("LEN", "1A", "PEP");
    ClavesPendientes = true;
    // The keys must resolve (result 1) before AbrirDatos copies the model into the tables;
    // otherwise the rows would not match what the tests expect.
    ASSERT_EQ(AsignaClav(), 1);
    AbrirDatos(0);
    // The connections as the lines table holds them: three digits. The rows in slot
    // order (the window numbers them by subject when it opens).
    plat::Cursor& t = dataMod_.TablaAsig;
    ASSERT_TRUE(t.setIndexName("ID").ok());
    const char* campos[] = {"NCON", "NCONFLEX", "NCON", "NCONFLEX"};
    const char* valores[] = {"007", "009", "007", "009"};
    t.first();
    // k and the cursor advance together, so each array entry lands on its own row.
    for (int k = 0; k < 4; ++k, t.next()) {
      ASSERT_TRUE(t.edit().ok());
      t.field(campos[k]).setString(valores[k]);
      ASSERT_TRUE(t.post().ok());
    }
    // The connection types are set in the model after the table is edited. The table holds only
    // the three-digit texts.
    Conexiones[7].Tipo = 0;
    Conexiones[9].Tipo = 1;
  }

  // Reads each row the cursor currently exposes, by position, so the result reflects both the
  // active filter and the index order.
  std::vector<std::string> Visibles(plat::Cursor& t, const char* campo) {
    std::vector<std::string> r;
    for (int p = 0; p < t.recordCount(); ++p) r.push_back(t.row(p).field(campo).asString());
    return r;
  }

  // The file is written into the test's folder. Calling Idioma again replaces the previous file,
  // and IniIdioma then points to the new one.
  void Idioma(const std::string& contenido) {
    const auto ruta = folder_.write("OTRO.IDI", contenido);
    idioma_ = std::make_unique<plat::ProfileFile>(ruta);
    IniIdioma = idioma_.get();
  }

  int tut_ = -1;
  std::unique_ptr<plat::ProfileFile> idioma_;
};

TEST_F(EntradaPestanasTest, QuickFilterComparesTheBoxesAsTyped) {
  Escuela();
  plat::Cursor& t = dataMod_.TablaAsig;
  struct Caso {
    const char* nombre;
    FiltroRapido f;
    bool filtra;
    std::vector<std::string> ids;
  };
  const std::vector<Caso> casos = {
      {"all empty", {}, false, {"0", "1", "2", "3"}},
      {"blanks only", {"  ", " ", "", "   ", "  "}, false, {"0", "1", "2", "3"}},
      {"subject and group", {"MAT", "", "1B", "", ""}, true, {"2"}},
      {"teacher", {"", "PEP", "", "", ""}, true, {"0", "3"}},
      {"room", {"", "", "", "A1", ""}, true, {"0", "1", "2", "3"}},
      {"leading blank matches nothing", {" MAT", "", "", "", ""}, true, {}},
      {"trailing blank as stored", {"MAT ", "", "", "", ""}, true, {"0", "2"}},
      {"a quote is a character", {"M'T", "", "", "", ""}, true, {}},
      {"connection as listed", {"", "", "", "", "007"}, true, {"0", "2"}},
      {"connection typed 7", {"", "", "", "", "7"}, true, {}},
      {"flexible connection", {"", "", "", "", "009"}, true, {"1", "3"}},
      {"connection 0: no part", {"", "", "", "", "0"}, false, {"0", "1", "2", "3"}},
      {"connection 1000: no part", {"", "", "", "", "1000"}, false, {"0", "1", "2", "3"}},
      {"connection and group", {"", "", "1A", "", "009"}, true, {"3"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // The filter converts to false when no box contributes a part. In that case the table is shown
    // unfiltered.
    const plat::Cursor::Filter filtro = FiltroDeRapido(c.f);
    EXPECT_EQ(static_cast<bool>(filtro), c.filtra);
    // Turning the filter off first keeps the previous case's filter from lingering when the new
    // one is empty.
    t.setFiltered(false);
    t.setFilter(filtro);
    t.setFiltered(static_cast<bool>(filtro));
    EXPECT_EQ(Visibles(t, "ID"), c.ids);
  }
}

// Checks NumeroConexFiltro. Blanks alone read as 0, surrounding blanks are trimmed, and a sign is
// accepted. A blank or letter inside the digits, or a quote, makes the text invalid.
TEST_F(EntradaPestanasTest, ConnectionBoxNumbers) {
  struct Caso {
    const char* texto;
    bool valido;
    int n;
  };
  const Caso casos[] = {{"", true, 0},      {"   ", true, 0},  {"007", true, 7},
                        {" 12 ", true, 12}, {"-3", true, -3},  {"+5", true, 5},
                        {"7a", false, 0},   {"1 2", false, 0}, {"'", false, 0}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    // Preset to -99 so a valid parse that left n untouched would show up as a mismatch.
    int n = -99;
    EXPECT_EQ(NumeroConexFiltro(c.texto, n), c.valido);
    if (c.valido) {
      EXPECT_EQ(n, c.n);
    }
  }
}

// Renumbering a filtered table numbers every row in the current order, the hidden ones
// too: the rows shown keep numbers no other row has, in order.
TEST_F(EntradaPestanasTest, RenumberingAFilteredTableNumbersTheWholeTable) {
  Escuela();
  plat::Cursor& t = dataMod_.TablaAsig;
  t.setFilter(FiltroDeRapido({"", "", "1A", "", ""}));
  t.setFiltered(true);
  ASSERT_TRUE(t.setIndexName("ASIG").ok());
  RenumeraTabla(t);
  // Renumbering leaves the table ordered by N, whatever index it had before.
  EXPECT_EQ(t.indexName(), "N");
  EXPECT_TRUE(t.filtered());
  EXPECT_EQ(Visibles(t, "ASIG"), (std::vector<std::string>{"LEN", "MAT"}));
  const std::vector<std::string> mostrados = Visibles(t, "N");
  t.setFiltered(false);
  EXPECT_EQ(Visibles(t, "ASIG"), (std::vector<std::string>{"LEN", "LEN", "MAT", "MAT"}));
  EXPECT_EQ(Visibles(t, "N"), (std::vector<std::string>{"1", "2", "3", "4"}));
  EXPECT_EQ(mostrados, (std::vector<std::string>{"2", "3"}));
}

// With no rows, nothing is numbered, but the index still switches to N.
TEST_F(EntradaPestanasTest, RenumberingAnEmptyTableChangesNothing) {
  AbrirDatos(0);
  plat::Cursor& t = dataMod_.TablaAsig;
  ASSERT_EQ(t.recordCount(), 0);
  RenumeraTabla(t);
  EXPECT_EQ(t.recordCount(), 0);
  EXPECT_EQ(t.indexName(), "N");
}

TEST_F(EntradaPestanasTest, AUsedActivityStaysActive) {
  Escuela();
  LineasAsig[0].Actividad = tut_;
  testing_support::ScriptedMessages mensajes;
  plat::Cursor& t = dataMod_.TablaNomAsg;
  // Leaves the cursor on the row with that abbreviation and posts ACTIV as 0.
  // MantieneActividadEnUso then judges that current row.
  auto desmarca = [&t](const char* abrev) {
    for (t.first(); !t.eof(); t.next())
      if (t.field("ABREV").asString() == abrev) break;
    EXPECT_TRUE(t.edit().ok());
    t.field("ACTIV").setInt(0);
    EXPECT_TRUE(t.post().ok());
  };
  desmarca("TUT");
  EXPECT_TRUE(MantieneActividadEnUso(t));
  EXPECT_EQ(t.field("ACTIV").asInt(), 1);
  ASSERT_EQ(mensajes.shown().size(), 1u);
  EXPECT_EQ(mensajes.shown()[0].text, "Actividad usada, no se puede desactivar");
  EXPECT_EQ(mensajes.shown()[0].icon, plat::MsgIcon::Exclamation);

  // A name no line uses as activity is unticked.
  LineasAsig[0].Actividad = Ninguno;
  // With no line using it, the untick stands, the call reports false, and no second message
  // appears.
  desmarca("TUT");
  EXPECT_FALSE(MantieneActividadEnUso(t));
  EXPECT_EQ(t.field("ACTIV").asInt(), 0);
  EXPECT_EQ(mensajes.shown().size(), 1u);
}

TEST_F(EntradaPestanasTest, LookupListsFollowTheConvertersListOfNames) {
  Escuela();
  // The lookup functions read these list tables, so they must be open first.
  ASSERT_TRUE(dataMod_.TablaNomAsgList.open().ok());
  ASSERT_TRUE(dataMod_.TablaGrupList.open().ok());
  EXPECT_EQ(ActividadesDeBusqueda(), (std::vector<std::string>{"TUT"}));
  // Without the converter's list every name is listed.
  ListaMatIB sinLista;
  EXPECT_FALSE(sinLista.Disponible());
  EXPECT_EQ(NombresDeBusqueda({"1A", "", ""}, &sinLista),
            (std::vector<std::string>{"LEN", "MAT", "TUT"}));

  plat::TableSchema esquema;
  esquema.fields = {plat::FieldDef::text("ABREV", 4), plat::FieldDef::text("NOMBRE", 40),
                    plat::FieldDef::text("NIVEL", 5), plat::FieldDef::text("CURSO", 3)};
  // Written by a converter: its name in any case.
  const auto archivo = plat::scratchFolder() / "MATIB.DBF";
  ASSERT_TRUE(plat::createTableFile(archivo, esquema).ok());
  {
    plat::Cursor c;
    c.setTablePath(archivo);
    ASSERT_TRUE(c.open().ok());
    const char* filas[][3] = {{"FIS", "ESO", "1"}, {"QUI", "ESO", "1"}, {"HIS", "BAC", "2"}};
    for (const auto& f : filas) {
      ASSERT_TRUE(c.append().ok());
      c.field("ABREV").setString(f[0]);
      c.field("NIVEL").setString(f[1]);
      c.field("CURSO").setString(f[2]);
      ASSERT_TRUE(c.post().ok());
    }
  }
  ListaMatIB lista;
  ASSERT_TRUE(lista.Disponible());
  struct Caso {
    const char* nombre;
    ContextoNombres contexto;
    std::vector<std::string> abrevs;
  };
  // Group 1A is ESO 1, so it gives FIS and QUI. An explicit BAC 2 gives HIS. When no level and
  // course can be found (group 1B, an unknown group, or nothing), only the activities are offered.
  const std::vector<Caso> casos = {
      {"group with level and course", {"1A", "", ""}, {"FIS", "QUI"}},
      {"level and course of the row", {"", "BAC", "2"}, {"HIS"}},
      {"group without level: the activities", {"1B", "", ""}, {"TUT"}},
      {"unknown group", {"9Z", "", ""}, {"TUT"}},
      {"nothing known", {}, {"TUT"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    EXPECT_EQ(NombresDeBusqueda(c.contexto, &lista), c.abrevs);
  }
}

TEST_F(EntradaPestanasTest, LookupsListEachAbbreviationWithWhatTellsIt) {
  Escuela();
  // All four list tables are opened, since ListaDeBusqueda reads the names from them.
  for (plat::Cursor* t : {&dataMod_.TablaNomAsgList, &dataMod_.TablaGrupList,
                          &dataMod_.TablaProfList, &dataMod_.TablaAulaList})
    ASSERT_TRUE(t->open().ok());
  auto nombre = [](plat::Cursor& t, const char* abrev, const char* texto) {
    ASSERT_TRUE(t.locate({{"ABREV", plat::Value(abrev)}}));
    ASSERT_TRUE(t.edit().ok());
    t.field("NOMBRE").setString(texto);
    ASSERT_TRUE(t.post().ok());
  };
  nombre(dataMod_.TablaNomAsgList, "MAT", "Matem\xE1ticas");
  nombre(dataMod_.TablaNomAsgList, "TUT",
         "Tutor\xED"
         "a");
  nombre(dataMod_.TablaProfList, "PEP", "P\xE9rez, Jos\xE9");
  nombre(dataMod_.TablaAulaList, "A1", "Laboratorio de idiomas");
  using Filas = std::vector<std::vector<std::string>>;
  const std::vector<std::string> abrevNombre = {"Abrev", "Nombre"};
  struct Caso {
    const char* campo;
    std::vector<std::string> titulos;
    Filas filas;
  };
  // ASIG lists every name sorted by abbreviation, and a name not set stays empty. ACTIV keeps only
  // TUT. PR10 and AULA4 behave like the first teacher and room columns. NHORAS, PR11 and AULAN
  // give no list at all.
  const std::vector<Caso> casos = {
      {"ASIG",
       abrevNombre,
       {{"LEN", ""},
        {"MAT", "Matem\xE1ticas"},
        {"TUT",
         "Tutor\xED"
         "a"}}},
      {"ACTIV",
       abrevNombre,
       {{"TUT",
         "Tutor\xED"
         "a"}}},
      {"GRUP", {"Abrev", "Nivel", "Curso"}, {{"1A", "ESO", "1"}, {"1B", "", ""}}},
      {"PROF", abrevNombre, {{"ANA", ""}, {"PEP", "P\xE9rez, Jos\xE9"}}},
      {"PR10", abrevNombre, {{"ANA", ""}, {"PEP", "P\xE9rez, Jos\xE9"}}},
      {"AULA0", abrevNombre, {{"A1", "Laboratorio de idiomas"}}},
      {"AULA4", abrevNombre, {{"A1", "Laboratorio de idiomas"}}},
      {"NHORAS", {}, {}},
      {"PR11", {}, {}},
      {"AULAN", {}, {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.campo);
    // With an empty context and no converter list, the school's own names are used.
    const ListaBusqueda l = ListaDeBusqueda(c.campo, {}, nullptr);
    EXPECT_EQ(l.titulos, c.titulos);
    EXPECT_EQ(l.filas, c.filas);
  }

  // The converter's list of a level and course gives its own names, else the school's.
  plat::TableSchema esquema;
  esquema.fields = {plat::FieldDef::text("ABREV", 4), plat::FieldDef::text("NOMBRE", 40),
                    plat::FieldDef::text("NIVEL", 5), plat::FieldDef::text("CURSO", 3)};
  const auto archivo = plat::scratchFolder() / "MatIB.dbf";
  ASSERT_TRUE(plat::createTableFile(archivo, esquema).ok());
  {
    plat::Cursor c;
    c.setTablePath(archivo);
    ASSERT_TRUE(c.open().ok());
    const char* filas[][4] = {{"FIS", "F\xEDsica", "ESO", "1"}, {"MAT", "", "ESO", "1"}};
    for (const auto& f : filas) {
      ASSERT_TRUE(c.append().ok());
      c.field("ABREV").setString(f[0]);
      c.field("NOMBRE").setString(f[1]);
      c.field("NIVEL").setString(f[2]);
      c.field("CURSO").setString(f[3]);
      ASSERT_TRUE(c.post().ok());
    }
  }
  ListaMatIB lista;
  ASSERT_TRUE(lista.Disponible());
  // The converter's MAT row has an empty name, so the school's name for MAT fills it in. FIS keeps
  // the converter's own name.
  EXPECT_EQ(ListaDeBusqueda("ASIG", {"1A", "", ""}, &lista).filas,
            (Filas{{"FIS", "F\xEDsica"}, {"MAT", "Matem\xE1ticas"}}));
}

TEST_F(EntradaPestanasTest, TitlesWithoutALanguageFile) {
  // With undetermined rooms in use, AULA0 is titled "Aula1". Each room column is titled by its
  // index plus one.
  UsarAulaIndet = 1;
  const std::vector<std::pair<const char*, std::string>> lineas = {
      {"N", "N\xBA"},
      {"ASIG", "Asig."},
      {"GRUP", "Grupo"},
      {"PROF", "Prof."},
      {"AULA0", "Aula1"},
      {"AULA1", "Aula2"},
      {"AULA4", "Aula5"},
      {"ACTIV", "Activ."},
      {"EDIFICIO", "Edif"},
      {"NALUM", "N\xBA~Alum"},
      {"NHORAS", "N\xBA~Hor"},
      {"SESI", "Sesiones"},
      {"TIPO", "Tipo"},
      {"NCON", "Conex"},
      {"SESICON", "Sesiones~Conexi\xF3n"},
      {"NCONFLEX", "Conex~Flex"},
      {"NIVELCON", "Nivel~CFlex"}};
  // The three subject-line grids share the same titles for every field listed.
  for (const char* rejilla : {"DBGridAsig", "DBGridAsigGrup", "DBGridConex"})
    for (const auto& [campo, titulo] : lineas) {
      SCOPED_TRACE(std::string(rejilla) + " " + campo);
      EXPECT_EQ(TituloColumna(rejilla, campo), titulo);
    }
  EXPECT_EQ(TituloColumna("DBGridNomAsg", "N"), "N\xBA");
  EXPECT_EQ(TituloColumna("DBGridNomAsg", "POND"), "Pond.");
  EXPECT_EQ(TituloColumna("DBGridNomAsg", "ABREV8"), "Abrev.larga");
  EXPECT_EQ(TituloColumna("DBGridAsigDeProf", "PR3"), "Prof");
  EXPECT_EQ(TituloColumna("DBGridAsigDeProf", "THORAS"), "Total~horas");
  EXPECT_EQ(TituloColumna("DBGridAsigDepart", "GRUPOS"), "Grupos~(separados por comas)");
  EXPECT_EQ(TituloColumna("DBGridAsigDepart", "PR10"), "Prof.");
  // The plan's k-th teacher: its three columns under the number k.
  const std::pair<const char*, const char*> teacherColumns[] = {
      {"PR1", "1"},      {"NGR1", "1"},  {"GR1", "1"},   {"NGR7", "7"},
      {"PR10", "10"},    {"GR10", "10"}, {"GRUPOS", ""}, {"NGRUPOS", ""},
      {"PROFINDET", ""}, {"N", ""},      {"GR11", ""}};
  for (const auto& [campo, grupo] : teacherColumns) {
    SCOPED_TRACE(campo);
    EXPECT_EQ(GrupoColumna("DBGridAsigDepart", campo), grupo);
  }
  EXPECT_EQ(TituloColumna("DBGridAsigDepart", "NGR4"), "NGr");
  EXPECT_EQ(GrupoColumna("DBGridAsigDeProf", "PR1"), "");
  EXPECT_EQ(TituloColumna("DBGridProfesDepart", "NOMBRE"), "Profesor");
  EXPECT_EQ(TituloColumna("DBGridNomAsg", "COLORFONDO"), "");
  EXPECT_EQ(TituloLista("GRUP"), "Lista de grupos");

  // Without undetermined rooms the label of AULA0 is "Aula"; the grids still say "Aula1".
  UsarAulaIndet = 0;
  EXPECT_EQ(EtiquetaCampoAsig("AULA0"), "Aula");
  EXPECT_EQ(TituloColumna("DBGridAsig", "AULA0"), "Aula1");
}

TEST_F(EntradaPestanasTest, TitlesAndLabelsFollowTheLanguageFile) {
  Idioma(
      "[Otros]\r\nSNum=No.\r\nSAsig=Subj.\r\nSSesiones=Sessions\r\nSConexion=Connection\r\n"
      "SConex=Conn\r\nSFlex=Flex\r\nSNivel=Level\r\nSCon=C\r\nSAula=Room\r\nSPond=\r\n");
  UsarAulaIndet = 1;
  EXPECT_EQ(TituloColumna("DBGridAsig", "N"), "No.");
  EXPECT_EQ(TituloColumna("DBGridAsig", "SESICON"), "Sessions~Connection");
  // Only the first part of the title is taken from the file (SNivel), and the rest stays as in the
  // default.
  EXPECT_EQ(TituloColumna("DBGridAsig", "NIVELCON"), "Level~CFlex");
  // "Room3" comes from the translated SAula plus AULA2's index 2 plus one.
  EXPECT_EQ(TituloColumna("DBGridAsig", "AULA2"), "Room3");
  // An empty translation gives the default.
  EXPECT_EQ(TituloColumna("DBGridNomAsg", "POND"), "Pond.");
  // A key the file lacks too.
  EXPECT_EQ(TituloColumna("DBGridAsig", "GRUP"), "Grupo");

  // The labels of both subject-line tables; twice gives the same.
  for (int vez = 0; vez < 2; ++vez) {
    // Running it twice must give the same titles, so the labels are rebuilt each time rather than
    // added to.
    EtiquetasTablasAsig(dataMod_);
    for (plat::Cursor* t : {&dataMod_.TablaAsig, &dataMod_.TablaAsigEstruct}) {
      std::map<std::string, std::string> etiquetas;
      // Collects each declared field's title by name for both tables.
      for (int i = 0; i < t->declaredCount(); ++i)
        etiquetas[t->declared(i).name] = t->declared(i).title;
      EXPECT_EQ(etiquetas["ASIG"], "Subj.");
      EXPECT_EQ(etiquetas["AULA0"], "Room1");
      EXPECT_EQ(etiquetas["NCONFLEX"], "Conn~Flex");
    }
  }

  // A translation longer than any buffer is kept whole.
  const std::string largo(600, 'x');
  Idioma("[Otros]\r\nSSesiones=" + largo + "\r\nSConexion=" + largo + "\r\n");
  // Two translations of 600 characters joined by "~" give 600 + 1 + 600 = 1201 characters.
  EXPECT_EQ(TituloColumna("DBGridAsig", "SESICON").size(), 1201u);
}

TEST_F(EntradaPestanasTest, ColumnWidthsInCharacters) {
  // For text fields the width is the larger of the field's size and the longest "~"-separated part
  // of the title. For example, "Conex~Flex" on a 3-character NCON gives 5 from "Conex", "Tipo" on
  // 1 character gives 4, and SESICON keeps its 28.
  EXPECT_EQ(CaracteresColumna(plat::FieldDef::text("NOMBRE", 40), "Nombre"), 40);
  // The two small-integer cases expect different widths: 4 for N and 5 for POND.
  EXPECT_EQ(CaracteresColumna(plat::FieldDef::smallInt("N"), "N\xBA"), 4);
  EXPECT_EQ(CaracteresColumna(plat::FieldDef::text("TIPO", 1), "Tipo"), 4);
  EXPECT_EQ(CaracteresColumna(plat::FieldDef::text("SESICON", 28), "Sesiones~Conexi\xF3n"), 28);
  EXPECT_EQ(CaracteresColumna(plat::FieldDef::text("NCON", 3), "Conex~Flex"), 5);
  EXPECT_EQ(CaracteresColumna(plat::FieldDef::smallInt("POND"), ""), 5);
}

}  // namespace
