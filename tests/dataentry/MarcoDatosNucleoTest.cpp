// The data window's headless frame: creation, tab commits and their change flags, the
// full check, filters of the lines grids, paired titles, title sorts and row selection.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "dataentry/Manejadores.h"
#include "dataentry/MarcoDatosNucleo.h"
#include "dataentry/TablasModelo.h"
#include "engine/ErroresGeneracion.h"
#include "engine/SesionesAlDia.h"
#include "support/ErroresPrueba.h"

namespace {

using errores_prueba::ErroresPrueba;
using errores_prueba::MarcoDatosGuion;

class MarcoDatosNucleoTest : public ErroresPrueba {
 protected:
  void SetUp() override {
    ErroresPrueba::SetUp();
    IniciaCamposOrden();
    NumDias = 5;
    NumHoras = 6;
  }

  // A small school: two names, two groups, two teachers, two rooms, three lines.
  void Escuela() {
    const int mat = NuevaAsignatura("MAT");
    NuevaAsignatura("LEN");
    NuevoGrupo("1A", "ESO", "1", "A");
    NuevoGrupo("1B", "ESO", "1", "B");
    NuevaEntidad(Profesores, "PEP");
    NuevaEntidad(Profesores, "ANA");
    NuevaEntidad(Aulas, "A1");
    NuevaEntidad(Aulas, "B2");
    for (int i = 0; i < NumProfesores; ++i) Profesores[i].N = 10 * (i + 1);
    for (int i = 0; i < NumGrupos; ++i) Grupos[i].N = 10 * (i + 1);
    for (int i = 0; i < NumAulas; ++i) Aulas[i].N = 10 * (i + 1);
    auto linea = [&](const char* asig, const char* grup, const char* prof, const char* a0,
                     const char* a1) {
      const int l = NuevaLinea(mat, Ninguno, Ninguno, Ninguno);
      plat::setField(LineasAsig[l].ASIG, asig);
      plat::setField(LineasAsig[l].GRUP, grup);
      plat::setField(LineasAsig[l].PROF, prof);
      plat::setField(LineasAsig[l].AULA[0], a0);
      plat::setField(LineasAsig[l].AULA[1], a1);
      plat::setField(LineasAsig[l].NHORAS, "2");
      plat::setField(LineasAsig[l].SESI, "11");
    };
    linea("MAT", "1A", "PEP", "A1", "");
    linea("LEN", "1B", "ANA", "A1", "B2");
    linea("MAT", "1B", "ANA", "", "");
    ClavesPendientes = true;
    ASSERT_EQ(AsignaClav(), 1);
  }

  std::vector<std::string> Visibles(plat::Cursor& t, const char* campo) {
    std::vector<std::string> r;
    for (int p = 0; p < t.recordCount(); ++p) r.push_back(t.row(p).field(campo).asString());
    return r;
  }

  MarcoDatosGuion marco_;
};

TEST_F(MarcoDatosNucleoTest, OpeningWritesEveryTableAndSetsBothFlags) {
  Escuela();
  AbrirDatos(0);
  // Set for the first commit to check, yet as no edit.
  EXPECT_EQ(CambiosPestana, SoloPorComprobar);
  EXPECT_EQ(CambiosSinComprobar, SoloPorComprobar);
  EXPECT_EQ(dataMod_.TablaNomAsg.recordCount(), 2);
  EXPECT_EQ(dataMod_.TablaProf.recordCount(), 2);
  EXPECT_EQ(dataMod_.TablaAsig.recordCount(), 3);
  EXPECT_TRUE(dataMod_.TablaAsigEstruct.isOpen());
  EXPECT_EQ(HayErrores, 0);
}

// The first commit after opening checks and clears SolucionAlDia even without an edit,
// but leaves the file as read unmodified; an edit then marks it; a commit with errors
// keeps CambiosSinComprobar; a commit without changes or errors keeps it.
TEST_F(MarcoDatosNucleoTest, TabCommitsSetTheChangeFlags) {
  Escuela();
  AbrirDatos(0);
  SolucionAlDia = 1;
  DatosModificados = false;
  ConfirmarPestana(Pestana::NomAsg, marco_);
  EXPECT_EQ(SolucionAlDia, 0);
  EXPECT_FALSE(DatosModificados);
  EXPECT_EQ(CambiosSinComprobar, 0);
  EXPECT_EQ(CambiosPestana, 0);
  CambiosPestana = 1;
  ConfirmarPestana(Pestana::NomAsg, marco_);
  EXPECT_TRUE(DatosModificados);

  SolucionAlDia = 1;
  ConfirmarPestana(Pestana::Asig, marco_);
  EXPECT_EQ(SolucionAlDia, 1);  // nothing changed, no error

  // Two teachers with one abbreviation: the check finds an error.
  plat::setField(Profesores[1].ABREV, "PEP");
  CambiosPestana = CambiosSinComprobar = 1;
  DatosModificados = false;
  ConfirmarPestana(Pestana::Profes, marco_);
  EXPECT_EQ(HayErrores, 1);
  EXPECT_EQ(CambiosSinComprobar, 1);
  EXPECT_EQ(CambiosPestana, 0);
  EXPECT_FALSE(DatosModificados);
  SolucionAlDia = 1;
  ConfirmarPestana(Pestana::ResPref, marco_);
  EXPECT_EQ(SolucionAlDia, 0);  // errors remain
  EXPECT_FALSE(Filas().empty());
}

TEST_F(MarcoDatosNucleoTest, LeavingRoomsDoesNotRewriteConnectionsButTeachersDoes) {
  Escuela();
  LineasAsig[0].NCON = 5;
  LineasAsig[2].NCON = 5;
  for (int l : {0, 2}) plat::setField(LineasAsig[l].SESICON, "1");
  ClavesPendientes = true;
  ASSERT_EQ(AsignaClav(), 1);
  ASSERT_NE(Conexiones[5].Miembros, nullptr);
  AbrirDatos(0);
  ASSERT_EQ(dataMod_.TablaConex.recordCount(), 1);
  ASSERT_TRUE(dataMod_.TablaConex.emptyTable().ok());
  ConfirmarPestana(Pestana::Aulas, marco_);
  EXPECT_EQ(dataMod_.TablaConex.tableRecordCount(), 0);
  ConfirmarPestana(Pestana::Profes, marco_);
  EXPECT_EQ(dataMod_.TablaConex.tableRecordCount(), 1);
}

TEST_F(MarcoDatosNucleoTest, TheTeachersCommitRenumbersTheWholeLinesTableInItsOrder) {
  Escuela();
  AbrirDatos(0);
  CampoOrdenProf = "PROF";
  ConfirmarPestana(Pestana::Profes, marco_);
  EXPECT_EQ(marco_.actual, &dataMod_.TablaAsig);
  EXPECT_EQ(Visibles(dataMod_.TablaAsig, "PROF"), (std::vector<std::string>{"ANA", "ANA", "PEP"}));
  EXPECT_EQ(Visibles(dataMod_.TablaAsig, "N"), (std::vector<std::string>{"1", "2", "3"}));
}

// After an import the tables are read: a name used as an activity becomes one.
TEST_F(MarcoDatosNucleoTest, AfterAnImportTheModelIsReadFromTheTables) {
  ASSERT_TRUE(dataMod_.TablaNomAsg.open().ok());
  AnadeFila(dataMod_.TablaNomAsg, 1, 0, {{"ABREV", "MAT"}, {"NOMBRE", "Mates"}});
  AnadeFila(dataMod_.TablaNomAsg, 2, 1,
            {{"ABREV", "TUT"},
             {"NOMBRE",
              "Tutor\xED"
              "a"}});
  AnadeFila(dataMod_.TablaProf, 10, 0, {{"ABREV", "PEP"}});
  AnadeFila(dataMod_.TablaGrup, 10, 0, {{"ABREV", "1A"}});
  AnadeFila(dataMod_.TablaAsig, 1, 0,
            {{"ASIG", "MAT"},
             {"GRUP", "1A"},
             {"PROF", "PEP"},
             {"ACTIV", "TUT"},
             {"NHORAS", "1"},
             {"SESI", "1"}});
  AbrirDatos(1);
  EXPECT_EQ(NumLineasAsig, 1);
  EXPECT_EQ(LineasAsig[0].Profesor, 0);
  EXPECT_EQ(NomAsigs[1].ACTIV, 1);
  EscribirNomAsg();
  ASSERT_TRUE(dataMod_.TablaNomAsg.locate({{"ID", 1}}));
  EXPECT_EQ(dataMod_.TablaNomAsg.field("ACTIV").asInt(), 1);
  EXPECT_EQ(HayErrores, 0);  // whatever the readers' checks wrote is dropped
}

TEST_F(MarcoDatosNucleoTest, LinesGridFilters) {
  Escuela();
  UsarAulaIndet = 1;
  AbrirDatos(0);
  plat::Cursor& t = dataMod_.TablaAsigEstruct;
  ASSERT_TRUE(t.setIndexName("N").ok());
  struct Caso {
    const char* nombre;
    Pestana pestana;
    std::string x;
    bool sinFilas;
    std::vector<std::string> ids;
  };
  const std::vector<Caso> casos{
      {"teacher", Pestana::Profes, "ANA", false, {"1", "2"}},
      {"no teacher rows", Pestana::Profes, "", true, {}},
      {"group", Pestana::Grupos, "1B", false, {"1", "2"}},
      {"room only A1", Pestana::Aulas, "A1", false, {"0"}},
      {"star room", Pestana::Aulas, "*", false, {"1"}},
      {"no room rows", Pestana::Aulas, "", true, {}},
      {"quote", Pestana::Profes, "A'B", false, {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    t.setFilter(FiltroLineas(c.pestana, c.x, c.sinFilas, false));
    t.setFiltered(true);
    EXPECT_EQ(Visibles(t, "ID"), c.ids);
  }
  // The "*" teacher lists the lines whose PROF is "*".
  plat::setField(LineasAsig[2].PROF, "*");
  EscribirAsig();
  t.open();
  t.setFilter(FiltroLineas(Pestana::Profes, "*", false, false));
  t.setFiltered(true);
  EXPECT_EQ(Visibles(t, "ID"), (std::vector<std::string>{"2"}));
}

TEST_F(MarcoDatosNucleoTest, QuickFilterComparesValues) {
  Escuela();
  AbrirDatos(0);
  plat::Cursor& t = dataMod_.TablaAsig;
  ASSERT_TRUE(t.setIndexName("N").ok());
  t.setFilter(FiltroDeRapido({"MAT", "", "1B", "", ""}));
  t.setFiltered(true);
  EXPECT_EQ(Visibles(t, "ID"), (std::vector<std::string>{"2"}));
  t.setFilter(FiltroDeRapido({"M'T", "", "", "", ""}));
  EXPECT_EQ(t.recordCount(), 0);
  EXPECT_FALSE(static_cast<bool>(FiltroDeRapido({})));
}

TEST_F(MarcoDatosNucleoTest, PairedTitlesToggleBetweenAbbreviationAndNumber) {
  std::string orden = "ASIG";
  std::vector<std::string> titulos;
  for (int k = 0; k < 3; ++k) {
    orden = CampoTrasClic("PROF", orden);
    titulos.push_back(TituloPar("PROF", orden));
  }
  EXPECT_EQ(titulos, (std::vector<std::string>{"Prof.~(abr)", "Prof.~(num)", "Prof.~(abr)"}));
  orden = CampoTrasClic("ASIG", "PROF");
  EXPECT_EQ(TituloPar("PROF", orden), "Prof.");
  EXPECT_TRUE(TituloEnRojo("ASIG", orden, true));
  EXPECT_FALSE(TituloEnRojo("PROF", orden, true));
  EXPECT_TRUE(TituloEnRojo("PROF", "PROFN", true));
  EXPECT_FALSE(TituloEnRojo("PROF", "PROFN", false));
  EXPECT_TRUE(TituloEnRojo("abrev", "ABREV", false));
  UsarAulaIndet = 1;
  EXPECT_EQ(TituloPar("AULA0", "AULAN"), "Aula1~(num)");
  EXPECT_EQ(TituloPar("GRUP", "GRUP"), "Grupo~(abr)");
  EXPECT_EQ(TituloPar("ASIG", "ASIG"), "");
}

TEST_F(MarcoDatosNucleoTest, ATitleSortRenumbersAndRereadsTheModel) {
  Escuela();
  AbrirDatos(0);
  ASSERT_EQ(ReservaAuxLineas(), 1);
  plat::Cursor& t = dataMod_.TablaAsig;
  OrdenarPorCampo(Pestana::Asig, t, "N");
  EXPECT_EQ(CampoOrdenAsig, "ASIG");
  SolucionAlDia = 1;
  OrdenarPorCampo(Pestana::Asig, t, "PROF");
  EXPECT_EQ(CampoOrdenAsig, "PROF");
  EXPECT_EQ(Visibles(t, "PROF"), (std::vector<std::string>{"ANA", "ANA", "PEP"}));
  EXPECT_EQ(Visibles(t, "N"), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(AuxLineas[0].Fila, 3);  // the model's lines carry the new row numbers
  EXPECT_EQ(NumLineasAsig, 3);
  EXPECT_EQ(SolucionAlDia, 0);

  OrdenarPorCampo(Pestana::NomAsg, dataMod_.TablaNomAsg, "NOMBRE");
  EXPECT_EQ(CampoOrdenNomAsg, "NOMBRE");
  EXPECT_EQ(NumNomAsigs, 2);
}

TEST_F(MarcoDatosNucleoTest, CtrlTogglesAndShiftExtendsTheSelectionByNumber) {
  Escuela();
  for (int i = 0; i < 3; ++i) NuevaLinea(Ninguno, Ninguno, Ninguno, Ninguno);
  AbrirDatos(0);
  plat::Cursor& t = dataMod_.TablaAsig;
  ASSERT_TRUE(t.setIndexName("N").ok());
  SeleccionFilas sel;
  auto ve = [&](int n) { EXPECT_TRUE(t.locate({{"N", n}})); };
  ve(2);
  sel.Alterna(t.bookmark());
  ve(2);
  sel.Alterna(t.bookmark());
  EXPECT_TRUE(sel.Vacia());  // a second Ctrl-click deselects
  ve(2);
  sel.Alterna(t.bookmark());
  ve(5);
  sel.Extiende(t);
  EXPECT_EQ(sel.Filas().size(), 4u);  // 2, 3, 4, 5
  ve(1);
  sel.Extiende(t);  // above the first: back from the last selected row down to 1
  EXPECT_EQ(sel.Filas().size(), 5u);
  sel.Limpia();
  ve(6);
  sel.Alterna(t.bookmark());
  ve(4);
  sel.Extiende(t);  // backwards from 6 down to 4
  EXPECT_EQ(sel.Filas().size(), 3u);
}

TEST_F(MarcoDatosNucleoTest, TheCommentIsCutTo1190Bytes) {
  ComentarioAlModelo(std::string(1500, 'x'));
  EXPECT_EQ(std::strlen(ComentarioGeneral), 1190u);
  for (int i = 1190; i < TamComentarioGeneral; ++i) EXPECT_EQ(ComentarioGeneral[i], 0);
  ComentarioAlModelo("uno\r\ndos\r\n");
  EXPECT_EQ(ComentarioDelModelo(), "uno\r\ndos");
}

TEST_F(MarcoDatosNucleoTest, TheFullCheckClearsTheUncheckedFlagOnlyWithoutErrors) {
  Escuela();
  AbrirDatos(0);
  CambiosSinComprobar = 1;
  EXPECT_EQ(ComprobarDatos(), 0);
  EXPECT_EQ(CambiosSinComprobar, 0);
  plat::setField(Grupos[1].ABREV, "1A");
  CambiosSinComprobar = 1;
  EXPECT_EQ(ComprobarDatos(), 1);
  EXPECT_EQ(CambiosSinComprobar, 1);
}

// The full check lists a heading's rows in the order of the rows they name: a line the
// grid shows first is listed first, whichever the check met first.
TEST_F(MarcoDatosNucleoTest, TheFullCheckListsAHeadingsRowsInTheGridsOrder) {
  Escuela();
  plat::setField(LineasAsig[0].AULA[0], "ZZ");
  plat::setField(LineasAsig[1].AULA[0], "ZZ");
  AbrirDatos(0);
  ASSERT_EQ(ReservaAuxLineas(), 1);
  // ANA's lines first: the line in slot 1 is numbered 1, the one in slot 0 is numbered 3.
  OrdenarPorCampo(Pestana::Asig, dataMod_.TablaAsig, "PROF");
  ComprobarDatos();
  std::vector<int> lineas;
  for (const errores_prueba::Fila& f : Filas())
    if (f.tabla.rfind("ASIG", 0) == 0 && f.tabla.find_first_not_of(' ', 4) == std::string::npos &&
        f.linea >= 0)
      lineas.push_back(f.linea);
  EXPECT_EQ(lineas, (std::vector<int>{0, 2}));
}

// A school read anew: what would stop a run on it (a room whose free slots do not hold its
// lines' hours) is listed under "ERRORES:" as after a stopped run. The heading heads those
// rows only: once they are mended it goes, though the data's own errors stand.
TEST_F(MarcoDatosNucleoTest, TheRunsHeadingGoesWithItsLastRow) {
  Escuela();
  std::memset(Aulas[0].CuadroHorario, 'x', CeldasSemana);
  std::memset(Aulas[0].CuadroHorario, '.', 2);
  NomAsigs[1].POND = 9;
  AbrirDatos(0);
  ASSERT_EQ(ReservaAuxLineas(), 1);
  MiraCausasGeneracion();
  EXPECT_EQ(ComprobarDatos(), 1);
  auto recortado = [](std::string t) {
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
  };
  std::vector<std::string> textos;
  for (const errores_prueba::Fila& f : Filas()) textos.push_back(recortado(f.texto));
  ASSERT_GE(textos.size(), 2u);
  EXPECT_EQ(textos[0], "ERRORES:");
  EXPECT_EQ(textos[1], "N\xBA de huecos menor que n\xBA de horas de clase en aula: A1");
  EXPECT_EQ(HayErrores, 1);

  std::memset(Aulas[0].CuadroHorario, '.', CeldasSemana);
  EXPECT_EQ(ComprobarDatos(), 1);
  textos.clear();
  for (const errores_prueba::Fila& f : Filas()) textos.push_back(recortado(f.texto));
  EXPECT_EQ(std::count(textos.begin(), textos.end(), "ERRORES:"), 0) << textos.front();
  EXPECT_TRUE(std::any_of(textos.begin(), textos.end(), [](const std::string& t) {
    return t.rfind("Ponderaci\xF3n err\xF3nea", 0) == 0;
  }));
  // Nothing of the run stands: the data mended too, nothing is left to head.
  NomAsigs[1].POND = 1;
  EXPECT_EQ(ComprobarDatos(), 0);
  EXPECT_FALSE(CausasGeneracionPorMirar());
}

// The row saying the timetables are out of date heads the list by one rule, after every
// check: errors stand, a timetable with placed sessions is held, the automatic rebuild is
// on and due (the sessions were not made from the data as they now are).
TEST_F(MarcoDatosNucleoTest, TheOutOfDateRowFollowsOneRule) {
  struct Caso {
    const char* nombre;
    bool error, colocada, alDia, modificados, automatica, fila;
  };
  const Caso casos[] = {
      {"se rehara", true, true, false, false, true, true},
      {"datos cambiados", true, true, true, true, true, true},
      {"al dia", true, true, true, false, true, false},
      {"sin errores", false, true, false, true, true, false},
      {"nada colocado", true, false, false, true, true, false},
      {"sin reorganizar", true, true, false, true, false, false},
  };
  const std::string fila = TextoSinActualizar();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Reinicia();
    Escuela();
    if (c.error) NomAsigs[1].POND = 9;
    AbrirDatos(0);
    ASSERT_EQ(ReservaAuxLineas(), 1);
    DatosCargados = SolucionEnMemoria = true;
    TSesion& s = Sesiones[0];
    s.Linea = 0;
    s.Posicion = c.colocada ? 0 : -1;
    UltimaSesion = 0;
    SolucionAlDia = c.alDia ? 1 : 0;
    DatosModificados = c.modificados;
    ReorganizacionAuto = c.automatica;
    // Twice: the row stays as it is, first, whatever the list held before.
    for (int vez = 0; vez < 2; ++vez) {
      ComprobarDatos();
      const std::vector<errores_prueba::Fila> filas = Filas();
      ASSERT_FALSE(filas.empty());
      EXPECT_EQ(filas.front().texto.rfind(fila.substr(0, 30), 0) == 0, c.fila) << vez;
      EXPECT_EQ(std::count_if(filas.begin(), filas.end(),
                              [&](const errores_prueba::Fila& f) {
                                return f.texto.rfind(fila.substr(0, 30), 0) == 0;
                              }),
                c.fila ? 1 : 0);
    }
  }
}

}  // namespace
