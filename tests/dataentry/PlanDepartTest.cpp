// The department plan: its rows to the model, totals, marking, new row slots and
// "Crear Asignaturas".
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "dataentry/Manejadores.h"
#include "dataentry/PlanDepart.h"
#include "dataentry/SaltoError.h"
#include "dataentry/TablasModelo.h"
#include "support/ErroresPrueba.h"

namespace {

using errores_prueba::ErroresPrueba;
using errores_prueba::Fila;

struct Profe {
  const char* pr;
  int ngr;
  const char* gr;
};

struct Linea {
  const char* asig = "MAT";
  const char* nivel = "ESO";
  const char* curso = "1";
  const char* nhoras = "3";
  const char* sesi = "111";
  char tipo = 0;
  int ngrupos = 3;
  const char* grupos = "";
  bool profindet = false;
  std::vector<Profe> profes = {{"PEP", 3, ""}};
  const char* depart = "Ciencias";
  bool marca = true;
};

class PlanDepartTest : public ErroresPrueba {
 protected:
  void SetUp() override {
    ErroresPrueba::SetUp();
    NumDias = 5;
    NumHoras = 6;
    for (plat::Cursor* t : {&dataMod_.TablaAsigDepart, &dataMod_.TablaDepart})
      ASSERT_TRUE(t->open().ok());
    Escuela();
  }

  // Three groups A, B, C of ESO 1, one of ESO 2; subjects MAT, LEN; teachers PEP, ANA.
  void Escuela() {
    for (const char* l : {"A", "B", "C"}) NuevoGrupo((std::string("1") + l).c_str(), "ESO", "1", l);
    NuevoGrupo("2A", "ESO", "2", "A");
    NuevaAsignatura("MAT");
    NuevaAsignatura("LEN");
    NuevaEntidad(Profesores, "PEP");
    NuevaEntidad(Profesores, "ANA");
  }

  // A plan line in the model, as the table would have given it, with N = slot + 1.
  static int Plan(const Linea& l) {
    const int s = NumAsigDeparts++;
    TAsigDepart& a = AsigDeparts[s];
    a.id = s;
    a.MARCA = l.marca ? 1 : 0;
    plat::setField(a.DEPART, l.depart);
    plat::setField(a.ASIG, l.asig);
    a.NomAsig = BuscaNomAsig(l.asig, -1);
    plat::setField(a.NIVEL, l.nivel);
    plat::setField(a.CURSO, l.curso);
    plat::setField(a.NHORAS, l.nhoras);
    plat::setField(a.SESI, l.sesi);
    a.TIPO = l.tipo;
    a.NGRUPOS = l.ngrupos;
    plat::setField(a.GRUPOS, l.grupos);
    a.PROFINDET = l.profindet ? 1 : 0;
    for (std::size_t k = 0; k < l.profes.size(); ++k) {
      plat::setField(a.PR[k], l.profes[k].pr);
      a.Profesores[k] = BuscaEntidad(Profesores, l.profes[k].pr, -1);
      a.NGR[k] = l.profes[k].ngr;
      plat::setField(a.GR[k], l.profes[k].gr);
    }
    PonNumLineaAsigDepart(s, s + 1);
    return s;
  }

  // The used subject lines as "ASIG/GRUP/PROF" in slot order.
  static std::vector<std::string> Lineas() {
    std::vector<std::string> r;
    for (int i = 0; i < NumLineasAsig; ++i)
      if (LineasAsig[i].id == i)
        r.push_back(plat::fieldString(LineasAsig[i].ASIG) + "/" +
                    plat::fieldString(LineasAsig[i].GRUP) + "/" +
                    plat::fieldString(LineasAsig[i].PROF));
    return r;
  }

  // The fault rows (those with a line number) of the last run.
  std::vector<Fila> Faltas() {
    std::vector<Fila> r;
    for (const Fila& f : Filas())
      if (f.linea >= 0) r.push_back(f);
    return r;
  }
};

// Rows to model: a row without its subject stays out; a teacher entry naming nobody
// keeps no groups; every department is read, whatever the tab shows.
TEST_F(PlanDepartTest, TableRowsToModelSkipRowsWithoutSubject) {
  plat::Cursor& t = dataMod_.TablaAsigDepart;
  dataMod_.CargaMasiva = 1;
  const std::vector<std::tuple<int, const char*, const char*>> filas = {
      {0, "MAT", "Ciencias"}, {1, ".", "Ciencias"}, {2, "-", "Ciencias"}, {3, "LEN", "Letras"}};
  int n = 1;
  for (const auto& [id, asig, dep] : filas) {
    ASSERT_TRUE(t.append().ok());
    t.field("N").setInt(n++);
    t.field("ID").setInt(id);
    t.field("ASIG").setString(asig);
    t.field("DEPART").setString(dep);
    t.field("NHORAS").setString("2\xBD");
    t.field("PR1").setString("PEP");
    t.field("NGR1").setString("2");
    t.field("GR1").setString("A,B");
    t.field("PR2").setString("ZZZ");
    t.field("NGR2").setString("1");
    t.field("GR2").setString("C");
    ASSERT_TRUE(t.post().ok());
  }
  dataMod_.CargaMasiva = 0;
  t.setFilter(FiltroDepartamento("Ciencias"));
  t.setFiltered(true);
  ASSERT_EQ(t.recordCount(), 3);

  LeerAsigDepart();
  EXPECT_EQ(NumAsigDeparts, 4);
  EXPECT_EQ(AsigDeparts[0].id, 0);
  EXPECT_EQ(AsigDeparts[1].id, Ninguno);
  EXPECT_EQ(AsigDeparts[2].id, Ninguno);
  EXPECT_EQ(AsigDeparts[3].id, 3);
  EXPECT_EQ(NumLineaAsigDepart(3), 4);
  EXPECT_EQ(plat::fieldView(AsigDeparts[0].NHORAS), "2\xBD");
  EXPECT_EQ(AsigDeparts[0].Profesores[0], 0);
  EXPECT_EQ(AsigDeparts[0].NGR[0], 2);
  EXPECT_EQ(AsigDeparts[0].Profesores[1], Ninguno);
  EXPECT_EQ(AsigDeparts[0].NGR[1], 0);
  EXPECT_EQ(plat::fieldView(AsigDeparts[0].GR[1]), "");
  EXPECT_TRUE(t.filtered());
  EXPECT_EQ(t.recordCount(), 3);

  // And back: the table holds the plan lines of every department.
  EscribirAsigDepart();
  t.setFiltered(false);
  EXPECT_EQ(t.recordCount(), 2);
}

// A department name with a quote is matched whole.
TEST_F(PlanDepartTest, DepartmentFilterMatchesNamesWithQuotes) {
  Plan({.depart = "Lengua d'oc"});
  Plan({.depart = "Lengua"});
  EscribirAsigDepart();
  plat::Cursor& t = dataMod_.TablaAsigDepart;
  t.setFilter(FiltroDepartamento("Lengua d'oc"));
  t.setFiltered(true);
  ASSERT_EQ(t.recordCount(), 1);
  EXPECT_EQ(t.field("ID").asInt(), 0);
}

// Two groups of 2\xBD hours give 5; the teachers of the department are counted.
TEST_F(PlanDepartTest, TotalsAndMarking) {
  Plan({.nhoras = "2\xBD", .ngrupos = 2});
  Plan({.nhoras = "1", .ngrupos = 0});
  Plan({.nhoras = "4", .ngrupos = 1, .depart = "Letras"});
  EscribirAsigDepart();
  FilasEntidades(Profesores);
  plat::Cursor& prof = dataMod_.TablaProf;
  for (prof.first(); !prof.eof(); prof.next()) {
    ASSERT_TRUE(prof.edit().ok());
    prof.field("DEPART").setString(prof.field("ABREV").asString() == "PEP" ? "Ciencias" : "Letras");
    ASSERT_TRUE(prof.post().ok());
  }
  plat::Cursor& t = dataMod_.TablaAsigDepart;
  t.setFilter(FiltroDepartamento("Ciencias"));
  t.setFiltered(true);
  const TotalesPlan tot = TotalesDepart(t, "Ciencias");
  EXPECT_EQ(tot.profesores, 1);
  EXPECT_FLOAT_EQ(tot.horas, 5.0f);
  EXPECT_EQ(TextoHoras(tot.horas), "5");
  EXPECT_EQ(TextoHoras(7.5f), "7.5");
  t.first();
  EXPECT_DOUBLE_EQ(t.field("THORAS").asDouble(), 5.0);

  MarcaTodas(t, false);
  t.setFiltered(false);
  for (t.first(); !t.eof(); t.next())
    EXPECT_EQ(t.field("MARCA").asBool(), t.field("DEPART").asString() == "Letras");
}

// Two new rows entered before either has its subject get distinct slots.
TEST_F(PlanDepartTest, NewRowsGetDistinctIds) {
  EnlazaManejadoresDatos(dataMod_);
  plat::Cursor& t = dataMod_.TablaAsigDepart;
  Plan({});  // slot 0 in use
  EscribirAsigDepart();
  ASSERT_TRUE(t.append().ok());
  ASSERT_TRUE(t.post().ok());
  ASSERT_TRUE(t.append().ok());
  ASSERT_TRUE(t.post().ok());
  std::vector<int> ids;
  for (t.first(); !t.eof(); t.next()) ids.push_back(t.field("ID").asInt());
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (std::vector<int>{0, 1, 2}));
  DesenlazaManejadoresDatos(dataMod_);
}

TEST_F(PlanDepartTest, GroupLetterLists) {
  EXPECT_EQ(GruposDeLista("ESO", "1", "C,A"), (std::vector<int32_t>{2, 0}));
  EXPECT_EQ(GruposDeLista("ESO", "1", " B , X"), (std::vector<int32_t>{1}));
  EXPECT_EQ(GruposDeLista("ESO", "2", "B"), (std::vector<int32_t>{}));
  EXPECT_EQ(GruposDeLista("ESO", "1", ""), (std::vector<int32_t>{}));
}

// Each case: one plan line (N 1) and the fault rows it gives as (the field its item names, key
// text start): a double click on the row selects that field's column.
TEST_F(PlanDepartTest, CrearAsignaturasChecks) {
  struct Caso {
    const char* nombre;
    Linea linea;
    std::vector<std::pair<std::string, std::string>> faltas;  // field, start of the text
  };
  const std::vector<Caso> casos = {
      {"fine", {}, {}},
      {"unknown level", {.nivel = "BACH"}, {{"NIVEL", "Nivel desconocido en l\xEDnea n\xBA 1"}}},
      {"unknown course", {.curso = "3"}, {{"CURSO", "Curso desconocido en l\xEDnea n\xBA 1"}}},
      {"wrong count, listed: hides the rest",
       {.tipo = 'X', .ngrupos = 3, .grupos = "A,B"},
       {{"NGRUPOS", "N\xBA de grupos err\xF3neo en l\xEDnea n\xBA 1"}}},
      {"wrong count, all groups: goes on",
       {.tipo = 'X', .ngrupos = 2, .profes = {{"PEP", 2, ""}}},
       {{"NGRUPOS", "N\xBA de grupos err\xF3neo en l\xEDnea n\xBA 1"},
        {"NGR1", "Suma de grupos de profesores distinta"},
        {"TIPO", "Tipo incorrecto"}}},
      {"teacher count against list",
       {.ngrupos = 2, .grupos = "A,B", .profes = {{"PEP", 1, "A,B"}, {"ANA", 1, ""}}},
       {{"NGR1", "N\xBA de grupos err\xF3neo en un profesor"}}},
      {"teacher group outside the list",
       {.ngrupos = 2, .grupos = "A,B", .profes = {{"PEP", 1, "C"}, {"ANA", 1, ""}}},
       {{"GR1", "Grupo no existe en un profesor"}}},
      {"second teacher's count and group",
       {.ngrupos = 2, .grupos = "A,B", .profes = {{"PEP", 1, ""}, {"ANA", 0, "C"}}},
       {{"NGR2", "N\xBA de grupos err\xF3neo en un profesor"},
        {"GR2", "Grupo no existe en un profesor"},
        {"NGR1", "Suma de grupos"}}},
      {"no teachers", {.profindet = true, .profes = {}}, {{"NGR1", "Suma de grupos"}}},
      {"hours zero", {.nhoras = "0", .sesi = ""}, {{"NHORAS", "N\xBA de horas incorrecto"}}},
      {"hours beyond the week",
       {.nhoras = "61", .sesi = ""},
       {{"NHORAS", "N\xBA de horas incorrecto"}, {"SESI", "Total de sesiones"}}},
      {"half first",
       {.nhoras = "2\xBD",
        .sesi = "\xBD"
                "2"},
       {{"SESI", "En sesiones. Antes del"}}},
      {"two halves", {.nhoras = "2", .sesi = "1\xBD\xBD"}, {{"SESI", "En sesiones. Antes del"}}},
      {"halves add up",
       {.nhoras = "2\xBD",
        .sesi = "1\xBD"
                "1"},
       {}},
      {"sessions total", {.sesi = "11"}, {{"SESI", "Total de sesiones diferente"}}},
      {"fifteen sessions",
       {.nhoras = "15", .sesi = "111111111111111"},
       {{"SESI", "Demasiadas sesiones (m\xE1s de 14)"}}},
      {"type G", {.tipo = 'G'}, {}},
      {"type blank", {.tipo = ' '}, {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Reinicia();
    NumDias = 5;
    NumHoras = 6;
    Escuela();
    Plan(c.linea);
    const InformeCrear inf = CrearAsignaturasDepart("Ciencias");
    const std::vector<Fila> faltas = Faltas();
    ASSERT_EQ(faltas.size(), c.faltas.size());
    for (std::size_t i = 0; i < faltas.size(); ++i) {
      EXPECT_EQ(faltas[i].tabla, "DEPART");
      EXPECT_EQ(faltas[i].linea, 0);
      EXPECT_EQ(CampoDeItem("DEPART", faltas[i].item), c.faltas[i].first);
      EXPECT_EQ(faltas[i].texto.rfind(c.faltas[i].second, 0), 0u) << faltas[i].texto;
    }
    if (c.faltas.empty()) {
      EXPECT_EQ(inf.resultado, ResultadoCrear::Creadas);
      EXPECT_FALSE(Lineas().empty());
    } else {
      EXPECT_EQ(inf.resultado, ResultadoCrear::Errores);
      EXPECT_TRUE(Lineas().empty());
      EXPECT_EQ(Filas().back().texto, "Hay errores. No se han creado las asignaturas.");
    }
  }
}

// A fault on any line, the session row included, blocks the good lines too.
TEST_F(PlanDepartTest, CrearAsignaturasIsAllOrNothing) {
  Plan({});
  Plan({.asig = "LEN", .nhoras = "2", .sesi = "1\xBD\xBD"});
  EXPECT_EQ(CrearAsignaturasDepart("Ciencias").resultado, ResultadoCrear::Errores);
  EXPECT_TRUE(Lineas().empty());
  ASSERT_EQ(Faltas().size(), 1u);
  EXPECT_EQ(Faltas()[0].linea, 1);
  EXPECT_EQ(Filas().front().texto, "EN DEPARTAMENTOS");
}

// Only the marked lines of the department take part; none gives no result at all.
TEST_F(PlanDepartTest, CrearAsignaturasOnlyMarkedLinesOfTheDepartment) {
  Plan({.nivel = "BACH", .marca = false});
  Plan({.nivel = "BACH", .depart = "Letras"});
  const InformeCrear inf = CrearAsignaturasDepart("Ciencias");
  EXPECT_EQ(inf.resultado, ResultadoCrear::SinLineas);
  EXPECT_TRUE(Faltas().empty());
}

// PR1 2 groups listing B, PR2 1 group, over A, B, C: (PR1,B), then (PR1,A), (PR2,C).
TEST_F(PlanDepartTest, CandidatesFirstListedGroupsThenTheRest) {
  Plan({.profes = {{"PEP", 2, "B"}, {"ANA", 1, ""}}});
  const InformeCrear inf = CrearAsignaturasDepart("Ciencias");
  ASSERT_EQ(inf.resultado, ResultadoCrear::Creadas);
  EXPECT_EQ(inf.lineas, 3);
  EXPECT_EQ(Lineas(), (std::vector<std::string>{"MAT/1B/PEP", "MAT/1A/PEP", "MAT/1C/ANA"}));
  EXPECT_EQ(LineasAsig[0].Profesor, 0);
  EXPECT_EQ(LineasAsig[2].Profesor, 1);
  EXPECT_EQ(LineasAsig[0].Grupo, 1);
  EXPECT_EQ(LineasAsig[0].NomAsig, 0);
  EXPECT_EQ(plat::fieldView(LineasAsig[0].SESI), "111");
  EXPECT_EQ(LineasAsig[0].NCON, Ninguno);
  EXPECT_EQ(LineasAsig[0].Aula, Ninguno);
}

// GRUPOS A,B with NGRUPOS 2: two lines.
TEST_F(PlanDepartTest, ListedGroupsOnly) {
  Plan({.ngrupos = 2, .grupos = "A,B", .profes = {{"PEP", 1, ""}, {"ANA", 1, ""}}});
  ASSERT_EQ(CrearAsignaturasDepart("Ciencias").resultado, ResultadoCrear::Creadas);
  EXPECT_EQ(Lineas(), (std::vector<std::string>{"MAT/1A/PEP", "MAT/1B/ANA"}));
}

// An open teacher: lines with "*", and the teacher-subject row takes the teachers; an
// existing row of that subject, level and course is completed in place.
TEST_F(PlanDepartTest, OpenTeacherFillsTheTeacherSubjectRow) {
  Plan({.profindet = true, .profes = {{"PEP", 2, ""}, {"ANA", 1, ""}}});
  Plan({.asig = "LEN", .profindet = true, .profes = {{"ANA", 3, ""}}});
  NuevaAsigProf("LEN", "ESO", "1", {{"PEP", 1}});
  const InformeCrear inf = CrearAsignaturasDepart("Ciencias");
  ASSERT_EQ(inf.resultado, ResultadoCrear::Creadas);
  EXPECT_EQ(inf.filasProf, 2);
  for (const std::string& l : Lineas()) EXPECT_EQ(l.substr(l.size() - 2), "/*");
  EXPECT_EQ(LineasAsig[0].Profesor, Indeterminado);
  ASSERT_EQ(NumAsigProfs, 2);
  EXPECT_EQ(plat::fieldView(AsigProfs[0].PR[0]), "ANA");  // the existing LEN row
  EXPECT_EQ(AsigProfs[0].NGR[0], 3);
  EXPECT_EQ(AsigProfs[0].Profesores[0], 1);
  EXPECT_EQ(AsigProfs[1].id, 1);
  EXPECT_EQ(plat::fieldView(AsigProfs[1].ASIG), "MAT");
  EXPECT_EQ(plat::fieldView(AsigProfs[1].NIVEL), "ESO");
  EXPECT_EQ(AsigProfs[1].NomAsig, 0);
  EXPECT_EQ(plat::fieldView(AsigProfs[1].PR[1]), "ANA");
  EXPECT_EQ(AsigProfs[1].NGR[0], 2);
}

// A line of the same subject and group is replaced in its own slot: it takes what the plan
// says (teacher, hours, sessions) and keeps what the plan does not hold (rooms, pupils,
// connection, preferences); the run counts it.
TEST_F(PlanDepartTest, ExistingLineReplacedInItsSlot) {
  const int otra = NuevaLinea(1, 0, 0, Ninguno);  // LEN 1A
  plat::setField(LineasAsig[otra].ASIG, "LEN");
  plat::setField(LineasAsig[otra].GRUP, "1A");
  const int vieja = NuevaLinea(0, 1, 1, 0);  // MAT 1B ANA, with a room
  plat::setField(LineasAsig[vieja].ASIG, "MAT");
  plat::setField(LineasAsig[vieja].AULA[0], "A1");
  plat::setField(LineasAsig[vieja].NHORAS, "9");
  plat::setField(LineasAsig[vieja].PREF, "X");
  LineasAsig[vieja].NCON = 4;
  LineasAsig[vieja].NALUM = 27;
  Plan({});
  const InformeCrear inf = CrearAsignaturasDepart("Ciencias");
  ASSERT_EQ(inf.resultado, ResultadoCrear::Creadas);
  EXPECT_EQ(inf.reemplazadas, 1);
  EXPECT_EQ(Lineas(),
            (std::vector<std::string>{"LEN/1A/", "MAT/1B/PEP", "MAT/1A/PEP", "MAT/1C/PEP"}));
  const TLineaAsig& l = LineasAsig[vieja];
  EXPECT_EQ(l.id, vieja);
  EXPECT_EQ(plat::fieldView(l.NHORAS), plat::fieldView(AsigDeparts[0].NHORAS));
  EXPECT_EQ(plat::fieldView(l.SESI), plat::fieldView(AsigDeparts[0].SESI));
  EXPECT_EQ(l.NCON, 4);
  EXPECT_EQ(l.NALUM, 27);
  EXPECT_EQ(l.Aula, 0);
  EXPECT_EQ(plat::fieldView(l.AULA[0]), "A1");
  EXPECT_EQ(plat::fieldView(l.PREF), "X");
  // A second run replaces the same three lines: none of them is new any more.
  EXPECT_EQ(CrearAsignaturasDepart("Ciencias").reemplazadas, 3);
}

// Not enough free subject-line slots: refused before writing, the line named.
TEST_F(PlanDepartTest, FullSubjectLinesRefusedWithNothingWritten) {
  for (int i = 0; i < MaxLineasAsig - 2; ++i) NuevaLinea(1, 3, 0, Ninguno);
  Plan({});
  const InformeCrear inf = CrearAsignaturasDepart("Ciencias");
  EXPECT_EQ(inf.resultado, ResultadoCrear::Errores);
  EXPECT_EQ(NumLineasAsig, MaxLineasAsig - 2);
  EXPECT_EQ(LineasAsig[MaxLineasAsig - 1].id, Ninguno);
  ASSERT_EQ(Faltas().size(), 1u);
  EXPECT_EQ(Faltas()[0].texto, "No quedan l\xEDneas de asignatura libres para la l\xEDnea n\xBA 1");
}

TEST_F(PlanDepartTest, FullTeacherSubjectRowsRefusedWithNothingWritten) {
  for (int i = 0; i < MaxAsigProfs; ++i) NuevaAsigProf("LEN", "ESO", std::to_string(i).c_str(), {});
  Plan({.profindet = true});
  EXPECT_EQ(CrearAsignaturasDepart("Ciencias").resultado, ResultadoCrear::Errores);
  EXPECT_TRUE(Lineas().empty());
  ASSERT_EQ(Faltas().size(), 1u);
  EXPECT_EQ(CampoDeItem("DEPART", Faltas()[0].item), "ASIG");
}

}  // namespace
