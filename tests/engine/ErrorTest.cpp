/*
 * Tests for the error table and the data checks that fill it: the row writer and its flags, the
 * checks of subject names, of groups, teachers and rooms, and of teacher-subject pool rows with
 * their quota sums, along with helpers that complete the pool and renumber a table. Each row holds
 * a text, a table name, a line and an item; a check writes a section row with both at -1 and then
 * one row per fault. Most tests build the model, write its table rows with a Filas helper, run a
 * check and compare Filas() with the rows expected. A check clears and then sets HayErrores
 * itself, and only a fault on a numbered line sets it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/CompruebaAsig.h"
#include "engine/DatosComunes.h"
#include "engine/Error.h"
#include "model/Utilidades.h"
#include "platform/Text.h"
#include "support/ErroresPrueba.h"

namespace {

using errores_prueba::ErroresPrueba;
using errores_prueba::Fila;
using errores_prueba::MarcoDatosGuion;

// A section row carries no line and no item, so both are -1.
Fila Seccion(const char* texto, const char* tabla) {
  return {texto, tabla, -1, -1};
}

// A table-driven case: a name for the trace, a setup run after Reinicia, and the fault rows
// expected after the section row.
struct Caso {
  const char* nombre;
  std::function<void()> prepara;
  std::vector<Fila> esperadas;  // after the section row
};

// ---------------------------------------------------------------------------------
// The row writer and the table

TEST_F(ErroresPrueba, AnadeErrorEscribeLasFilasEnOrdenYMarcaLosIndicadores) {
  // A section heading alone raises neither flag.
  AnadeSeccionError("EN ASIGNATURAS", "ASIG");
  EXPECT_EQ(HayErrores, 0);
  EXPECT_EQ(ErrorEnLineasAsig, 0);

  // With line and item both -1 the row is a heading and sets no flag.
  AnadeError("EN GRUPOS:", "GRUPOS", -1, -1);
  EXPECT_EQ(HayErrores, 0);
  AnadeError("fallo", "GRUPOS", 0, -1);
  EXPECT_EQ(HayErrores, 1);
  EXPECT_EQ(ErrorEnLineasAsig, 0);

  // Cleared by hand so that the next row's effect on it can be seen.
  HayErrores = 0;
  AnadeError("sin n\xFAmero", "ASIG", -1, 3);  // a line never numbered
  EXPECT_EQ(HayErrores, 0);
  EXPECT_EQ(ErrorEnLineasAsig, 1);

  // The text of 150 characters is cut to 100, as the expected row shows, and an empty table name
  // is kept.
  AnadeError(std::string(150, 'x'), "", 7, 2);
  EXPECT_EQ(HayErrores, 1);

  EXPECT_EQ(Filas(), (std::vector<Fila>{Seccion("EN ASIGNATURAS", "ASIG"),
                                        Seccion("EN GRUPOS:", "GRUPOS"),
                                        {"fallo", "GRUPOS", 0, -1},
                                        {"sin n\xFAmero", "ASIG", -1, 3},
                                        {std::string(100, 'x'), "", 7, 2}}));
}

TEST_F(ErroresPrueba, AnadeFaltaRellenaElMensajeYLoCortaA100) {
  // AnadeFalta fills the printf-style message with the values that follow and writes it with the
  // given table, line and item.
  AnadeFalta(
      "ASIG", 4, 8, "SErrIgualNivCon",
      "Igual nivel en la conexi\xF3n %d dentro de conexi\xF3n flexible %d en l\xEDnea n\xBA %d", 12,
      34, 5);
  // The 120 letters plus the number exceed 100, so the cut drops the number entirely.
  AnadeFalta("ASIG", 0, 4, "SErrLargo", std::string(120, 'a') + "%d", 1);
  // With no values the text is written as it is, its percent sign included.
  AnadeFalta("ASIG", 0, 4, "SErrAntesDe", "Un 100% sin valores");
  const std::vector<Fila> filas = Filas();
  ASSERT_EQ(filas.size(), 3u);
  EXPECT_EQ(filas[0], (Fila{"Igual nivel en la conexi\xF3n 12 dentro de conexi\xF3n flexible 34 en "
                            "l\xEDnea n\xBA 5",
                            "ASIG", 4, 8}));
  EXPECT_EQ(filas[1].texto, std::string(100, 'a'));
  EXPECT_EQ(filas[2].texto, "Un 100% sin valores");
}

TEST_F(ErroresPrueba, VaciaErroresVaciaLaTablaYBorraHayErrores) {
  AnadeError("uno", "NOMASG", 0, 0);
  AnadeError("dos", "NOMASG", 1, 0);
  ASSERT_EQ(HayErrores, 1);
  // Rows and HayErrores are cleared, but the table stays open for the next row.
  VaciaErrores();
  EXPECT_EQ(HayErrores, 0);
  EXPECT_TRUE(Filas().empty());
  EXPECT_TRUE(dataMod_.TablaErrores.isOpen());
  AnadeError("tres", "NOMASG", 2, 0);
  EXPECT_EQ(Filas(), (std::vector<Fila>{{"tres", "NOMASG", 2, 0}}));
}

TEST_F(ErroresPrueba, AnadeErrorAbreLaTablaCerrada) {
  // A closed table is reopened by the next AnadeError, and the row is not lost.
  dataMod_.TablaErrores.close();
  AnadeError("uno", "AULAS", 0, -1);
  EXPECT_TRUE(dataMod_.TablaErrores.isOpen());
  EXPECT_EQ(Filas(), (std::vector<Fila>{{"uno", "AULAS", 0, -1}}));
}

TEST_F(ErroresPrueba, AjustaPanelErroresLlamaAlGanchoDeLaVentanaPrincipal) {
  AjustaPanelErrores();  // no main window yet: nothing happens
  int llamadas = 0;
  // PonAjustaPanelErrores installs the hook that AjustaPanelErrores then calls once per call.
  PonAjustaPanelErrores([&] { ++llamadas; });
  AjustaPanelErrores();
  EXPECT_EQ(llamadas, 1);
}

TEST_F(ErroresPrueba, SinVentanasActivasNingunaComprobacionEscribeNiRepara) {
  // The model holds faults every check would report: names repeated after trimming, an empty
  // group, a pool row with an unknown subject and a line with nothing set.
  NuevaAsignatura("MA ");
  NuevaAsignatura("MA");
  NuevoGrupo("", "", "", "");
  FilasNomAsigs();
  FilasEntidades(Grupos);
  NuevaAsigProf("XX", "", "", {});
  FilasAsigProfs();
  NuevaLinea(Ninguno, Ninguno, Ninguno, Ninguno);
  FilasLineas();

  // With VentanasActivas at 0 every check returns at once.
  VentanasActivas = 0;
  CompruebaNomAsig();
  EXPECT_EQ(CompruebaEntidades("Grup", -1), 0);
  EXPECT_EQ(CompruebaEntidades("Prof", -1), 0);
  EXPECT_EQ(CompruebaEntidades("Aula", -1), 0);
  CompruebaAsigProf();
  CompruebaAsig();
  EXPECT_TRUE(Filas().empty());
  EXPECT_EQ(HayErrores, 0);
  EXPECT_EQ(UsarProfIndet, 0);
  // Trimming is a repair, and it did not happen: the blank after MA remains.
  EXPECT_STREQ(NomAsigs[0].ABREV, "MA ");
}

// ---------------------------------------------------------------------------------
// Subject names

TEST_F(ErroresPrueba, CompruebaNomAsigCasos) {
  // Each case builds subjects with NuevaAsignatura and expects the rows written after the names
  // section.
  const Caso casos[] = {
      {"limpio",
       [] {
         NuevaAsignatura("MAT");
         NuevaAsignatura("LEN");
       },
       {}},
      {"sin abreviatura",
       [] {
         NuevaAsignatura("");
         NuevaAsignatura("LEN");
       },
       {{"Sin abreviatura en l\xEDnea n\xBA 1", "NOMASG", 0, 0}}},
      {"repetida: una fila por cada una",
       [] {
         NuevaAsignatura("MAT");
         NuevaAsignatura("LEN");
         NuevaAsignatura("MAT");
       },
       {{"Abreviatura repetida en n\xBA 1", "NOMASG", 0, 0},
        {"Abreviatura repetida en n\xBA 3", "NOMASG", 2, 0}}},
      {"dos vac\xED"
       "as no se repiten",
       [] {
         NuevaAsignatura("");
         NuevaAsignatura("");
       },
       {{"Sin abreviatura en l\xEDnea n\xBA 1", "NOMASG", 0, 0},
        {"Sin abreviatura en l\xEDnea n\xBA 2", "NOMASG", 1, 0}}},
      {"blancos al final se quitan antes de comparar",
       [] {
         NuevaAsignatura("MA ");
         NuevaAsignatura("MA");
       },
       {{"Abreviatura repetida en n\xBA 1", "NOMASG", 0, 0},
        {"Abreviatura repetida en n\xBA 2", "NOMASG", 1, 0}}},
      {"ponderaci\xF3n 0, 6 y -1 no; 1 y 5 s\xED",
       [] {
         // Values 0 and 6 fall outside 1 to 5 and are faults, as is 255; 1 and 5 pass. Each fault
         // is item 2.
         NomAsigs[NuevaAsignatura("A")].POND = 0;
         NomAsigs[NuevaAsignatura("B")].POND = 6;
         NomAsigs[NuevaAsignatura("C")].POND = 1;
         NomAsigs[NuevaAsignatura("D")].POND = 5;
         NomAsigs[NuevaAsignatura("E")].POND = 255;
       },
       {{"Ponderaci\xF3n err\xF3nea en l\xEDnea n\xBA 1 (entre 1 y 5)", "NOMASG", 0, 2},
        {"Ponderaci\xF3n err\xF3nea en l\xEDnea n\xBA 2 (entre 1 y 5)", "NOMASG", 1, 2},
        {"Ponderaci\xF3n err\xF3nea en l\xEDnea n\xBA 5 (entre 1 y 5)", "NOMASG", 4, 2}}},
      {"todas las faltas de un registro",
       [] { NomAsigs[NuevaAsignatura("")].POND = 9; },
       {{"Sin abreviatura en l\xEDnea n\xBA 1", "NOMASG", 0, 0},
        {"Ponderaci\xF3n err\xF3nea en l\xEDnea n\xBA 1 (entre 1 y 5)", "NOMASG", 0, 2}}},
      {"hueco libre",
       [] {
         NuevaAsignatura("MAT");
         // A slot whose id is Ninguno is free and is skipped by the check.
         NomAsigs[NuevaAsignatura("")].id = Ninguno;
       },
       {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // Reinicia clears the model and the table so that each case starts empty.
    Reinicia();
    c.prepara();
    // Line numbers come from the table rows, so these must be written after the setup and before
    // the check.
    FilasNomAsigs();
    CompruebaNomAsig();
    std::vector<Fila> esperadas{Seccion("EN NOMBRES DE ASIGNATURAS", "NOMASG")};
    esperadas.insert(esperadas.end(), c.esperadas.begin(), c.esperadas.end());
    EXPECT_EQ(Filas(), esperadas);
    // Every fault here has a line, so HayErrores is 1 exactly when a row beyond the section was
    // written.
    EXPECT_EQ(HayErrores, c.esperadas.empty() ? 0 : 1);
    // Back at 0, the check has ended its walk over the tables.
    EXPECT_EQ(dataMod_.RecorriendoTablas, 0);
  }
  EXPECT_STREQ(NomAsigs[0].ABREV, "MAT");
}

// Subjects are numbered by their place in the table's current order, not by their slot.
TEST_F(ErroresPrueba, LosNumerosDeLineaSiguenElOrdenDeLaTabla) {
  NuevaAsignatura("");
  NuevaAsignatura("B");
  NuevaAsignatura("");  // no row in the table: never numbered
  // The table shows slot 1 first, then slot 0.
  AnadeFila(dataMod_.TablaNomAsg, 1, 1, {{"ABREV", "B"}});
  AnadeFila(dataMod_.TablaNomAsg, 2, 0);
  AnadeFila(dataMod_.TablaNomAsg, 3, 5000);  // an ID past the capacity numbers nothing
  CompruebaNomAsig();
  EXPECT_EQ(NumLineaNomAsg[1], 1);
  EXPECT_EQ(NumLineaNomAsg[0], 2);
  EXPECT_EQ(NumLineaNomAsg[2], 0);
  // The unnumbered slot is reported with line -1 and shows number 0 in its text.
  EXPECT_EQ(Filas(), (std::vector<Fila>{Seccion("EN NOMBRES DE ASIGNATURAS", "NOMASG"),
                                        {"Sin abreviatura en l\xEDnea n\xBA 2", "NOMASG", 1, 0},
                                        {"Sin abreviatura en l\xEDnea n\xBA 0", "NOMASG", -1, 0}}));

  // A row hidden by a filter keeps its former number.
  dataMod_.TablaNomAsg.setFilter(
      [](const plat::RecordView& r) { return r.field("ID").asInt() == 0; });
  dataMod_.TablaNomAsg.setFiltered(true);
  CompruebaNomAsig();
  EXPECT_EQ(NumLineaNomAsg[0], 1);
  EXPECT_EQ(NumLineaNomAsg[1], 1);
}

TEST_F(ErroresPrueba, UnaFaltaSinNumeroDeLineaNoMarcaHayErrores) {
  NuevaAsignatura("");
  CompruebaNomAsig();  // the table has no row for it
  // Reported with line -1, so the fault does not set HayErrores.
  EXPECT_EQ(Filas().back(), (Fila{"Sin abreviatura en l\xEDnea n\xBA 0", "NOMASG", -1, 0}));
  EXPECT_EQ(HayErrores, 0);
}

// ---------------------------------------------------------------------------------
// Groups, teachers and rooms

struct CasoEntidad {
  const char* nombre;
  const char* tipo;
  std::function<void()> prepara;
  int resultado;
  std::vector<Fila> esperadas;  // after the section row
};

// Each case names a type, builds records, and expects the check's result and the rows after that
// type's section row.
TEST_F(ErroresPrueba, CompruebaEntidadesCasos) {
  const CasoEntidad casos[] = {
      {"grupos limpios",
       "Grup",
       [] {
         NuevoGrupo("1A", "ESO", "1", "A");
         NuevoGrupo("1B", "ESO", "1", "B");
       },
       0,
       {}},
      {"grupo vac\xEDo",
       "Grup",
       [] { NuevoGrupo("", "", "", ""); },
       1,
       {{"N\xBA 1 sin abreviatura", "GRUPOS", 0, -1},
        {"Grupo n\xBA 1 sin nivel", "GRUPOS", 0, -1},
        {"Grupo n\xBA 1 sin curso", "GRUPOS", 0, -1},
        {"Grupo n\xBA 1 sin grupo", "GRUPOS", 0, -1}}},
      {"grupos repetidos",
       "grup",
       [] {
         NuevoGrupo("1A", "ESO", "1", "A");
         NuevoGrupo("1A", "ESO", "1", "B");
       },
       1,
       {{"Abreviatura repetida en n\xBA 1", "GRUPOS", 0, -1},
        {"Abreviatura repetida en n\xBA 2", "GRUPOS", 1, -1}}},
      {"cuadro de grupo con 9: una fila por celda",
       "Grup",
       [] {
         const int g = NuevoGrupo("1A", "ESO", "1", "A");
         Grupos[g].CuadroHorario[3] = '9';
         // Cell 59 is the last of the 60 half-hour cells of a 5 x 6 week; the X there is the
         // second fault, after the 9 at cell 3.
         Grupos[g].CuadroHorario[59] = 'X';
         Grupos[g].CuadroHorario[60] = '9';  // past the week of 5 x 6 hours: not read
       },
       1,
       {{"Caracter incorrecto en el cuadro horario N\xBA 1", "GRUPOS", 0, -1},
        {"Caracter incorrecto en el cuadro horario N\xBA 1", "GRUPOS", 0, -1}}},
      {"profesor con asterisco no se repite",
       "Prof",
       [] {
         // An abbreviation with an asterisk raises no fault.
         NuevaEntidad(Profesores, "P*");
         NuevaEntidad(Profesores, "P1");
         NuevaEntidad(Profesores, "P2");
       },
       0,
       {}},
      {"profesores: todos los c\xF3"
       "digos buenos, y uno malo",
       "Prof",
       [] {
         NuevaEntidad(Profesores, "P1");
         const int p = NuevaEntidad(Profesores, "P2");
         // Only one of these eight characters is rejected, so teacher 2 gets a single row.
         std::memcpy(Profesores[p].CuadroHorario, ".pxzoad1", 8);
       },
       1,
       {{"Caracter incorrecto en el cuadro horario N\xBA 2", "PROFES", 1, -1}}},
      {"aula con 9 vale; con q no",
       "Aula",
       [] {
         // In a room '9' and '0' pass; 'q' is the one fault.
         const int a = NuevaEntidad(Aulas, "A1");
         Aulas[a].CuadroHorario[0] = '9';
         Aulas[a].CuadroHorario[1] = '0';
         Aulas[a].CuadroHorario[2] = 'q';
       },
       1,
       {{"Caracter incorrecto en el cuadro horario N\xBA 1", "AULAS", 0, -1}}},
      {"blancos al final de la abreviatura",
       "AULA",
       [] {
         NuevaEntidad(Aulas, "A1 ");
         NuevaEntidad(Aulas, "A1");
       },
       1,
       {{"Abreviatura repetida en n\xBA 1", "AULAS", 0, -1},
        {"Abreviatura repetida en n\xBA 2", "AULAS", 1, -1}}},
      {"registro libre",
       "Prof",
       [] {
         NuevaEntidad(Profesores, "P1");
         // The free record, with id Ninguno, is neither checked nor compared.
         Profesores[NuevaEntidad(Profesores, "")].id = Ninguno;
       },
       0,
       {}},
  };
  // The section texts end in a blank, which the blank-padded TEXTO field does not show.
  const std::pair<const char*, const char*> secciones[] = {
      {"EN GRUPOS", "GRUPOS"}, {"EN PROFESORES", "PROFES"}, {"EN AULAS", "AULAS"}};
  for (const CasoEntidad& c : casos) {
    SCOPED_TRACE(c.nombre);
    Reinicia();
    c.prepara();
    // Types match without regard to case, so grup and AULA pick their tables; any other type falls
    // to Aulas in this loop.
    TEntidad* tabla = plat::equalsNoCase1252(c.tipo, "Grup")   ? Grupos
                      : plat::equalsNoCase1252(c.tipo, "Prof") ? Profesores
                                                               : Aulas;
    // The registro libre case writes a row for the used record only.
    FilasEntidades(tabla);
    HayErrores = 1;  // cleared by the check itself
    // The check returns 1 on any fault and leaves HayErrores with the same value, after first
    // clearing the 1 set above.
    EXPECT_EQ(CompruebaEntidades(c.tipo, -1), c.resultado);
    EXPECT_EQ(HayErrores, c.resultado);
    // Chooses the expected section row from the table the case used.
    const auto& s = secciones[tabla == Grupos ? 0 : tabla == Profesores ? 1 : 2];
    std::vector<Fila> esperadas{Seccion(s.first, s.second)};
    esperadas.insert(esperadas.end(), c.esperadas.begin(), c.esperadas.end());
    EXPECT_EQ(Filas(), esperadas);
    EXPECT_EQ(dataMod_.RecorriendoTablas, 0);
  }
}

// Besides reporting, the check mends the model: the bad cell becomes '.', and the trailing blank
// leaves the abbreviation.
TEST_F(ErroresPrueba, CompruebaEntidadesReparaElCuadroYQuitaBlancos) {
  const int g = NuevoGrupo("1A ", "ESO", "1", "A");
  Grupos[g].CuadroHorario[5] = '9';
  FilasEntidades(Grupos);
  CompruebaEntidades("Grup", -1);
  EXPECT_EQ(Grupos[g].CuadroHorario[5], '.');
  EXPECT_STREQ(Grupos[g].ABREV, "1A");
  HayErrores = 0;
  EXPECT_EQ(CompruebaEntidades("Grup", -1), 0);  // mended: clean the second time
}

TEST_F(ErroresPrueba, CompruebaEntidadesConTablaVaciaNoEscribeNada) {
  NuevoGrupo("", "", "", "");  // errors in the model, but no row in the table
  HayErrores = 1;
  EXPECT_EQ(CompruebaEntidades("Grup", -1), 0);
  EXPECT_TRUE(Filas().empty());
  EXPECT_EQ(HayErrores, 1);  // left as it was: no record was checked
  EXPECT_EQ(dataMod_.RecorriendoTablas, 0);
  // An unknown type checks nothing and writes nothing, not even a section row.
  EXPECT_EQ(CompruebaEntidades("Otra", -1), 0);
  EXPECT_TRUE(Filas().empty());
}

TEST_F(ErroresPrueba, CompruebaEntidadesConIndiceMiraSoloEseRegistro) {
  NuevaEntidad(Profesores, "");
  NuevaEntidad(Profesores, "P2");
  NuevaEntidad(Profesores, "");
  FilasEntidades(Profesores);
  EXPECT_EQ(CompruebaEntidades("Prof", 2), 1);
  EXPECT_EQ(Filas(), (std::vector<Fila>{Seccion("EN PROFESORES", "PROFES"),
                                        {"N\xBA 3 sin abreviatura", "PROFES", 2, -1}}));
  EXPECT_EQ(CompruebaEntidades("Prof", 1), 0);
  EXPECT_EQ(CompruebaEntidades("Prof", 7), 0);  // past the used range: nothing checked
}

// Each check clears HayErrores for itself, so a caller running several must add up each one's flag
// right after it.
TEST_F(ErroresPrueba, ElVeredictoDeVariasComprobacionesLoSumaElQueLlama) {
  NuevaAsignatura("");
  FilasNomAsigs();
  NuevoGrupo("1A", "ESO", "1", "A");
  FilasEntidades(Grupos);
  int suma = 0;
  CompruebaNomAsig();
  suma += HayErrores;
  EXPECT_EQ(CompruebaEntidades("Grup", -1), 0);  // clean, although the table holds an error
  EXPECT_EQ(HayErrores, 0);
  suma += HayErrores;
  EXPECT_EQ(suma, 1);
}

// ---------------------------------------------------------------------------------
// Teacher-subject lines

class AsigProfPrueba : public ErroresPrueba {
 protected:
  // MAT for the groups of ESO 1, one "*" line of MAT in 1A: the quotas add up.
  void Escuela() {
    // Two subjects, three groups of ESO 1 and one of ESO 2, two teachers, and one * line of MAT in
    // 1A.
    NuevaAsignatura("MAT");
    NuevaAsignatura("LEN");
    NuevoGrupo("1A", "ESO", "1", "A");
    NuevoGrupo("1B", "ESO", "1", "B");
    NuevoGrupo("1C", "ESO", "1", "C");
    NuevoGrupo("2A", "ESO", "2", "A");
    NuevaEntidad(Profesores, "P1");
    NuevaEntidad(Profesores, "P2");
    LineaEstrella("1A");
  }
  // Adds a line with an undetermined teacher whose text fields hold the subject, the group and
  // "*", the form the pool checks count.
  static void LineaEstrella(const char* grupo, const char* asig = "MAT") {
    const int l =
        NuevaLinea(BuscaNomAsig(asig, -1), BuscaEntidad(Grupos, grupo, -1), Indeterminado, Ninguno);
    plat::setField(LineasAsig[l].ASIG, asig);
    plat::setField(LineasAsig[l].GRUP, grupo);
    plat::setField(LineasAsig[l].PROF, "*");
  }
  // Writes the pool table rows, runs the check, asserts that the section row leads, and returns
  // the rows after it.
  std::vector<Fila> Comprueba() {
    FilasAsigProfs();
    CompruebaAsigProf();
    std::vector<Fila> filas = Filas();
    EXPECT_FALSE(filas.empty());
    if (!filas.empty()) {
      EXPECT_EQ(filas[0], Seccion("EN ASIGNATURAS DE PROFESORES", "ASIGPROF"));
      filas.erase(filas.begin());
    }
    return filas;
  }
};

// A pool fault row: table ASIGPROF, 0-based line defaulting to 0, and the item given.
Fila AP(const std::string& texto, int item, int linea = 0) {
  return {texto, "ASIGPROF", linea, item};
}

// The quota-sum message: linea is 1-based in the text, puestos is the row's quota sum, and cuenta
// is the number of * lines the row serves.
std::string Suma(int linea, int puestos, int cuenta) {
  return "Suma de grupos en l\xEDnea " + std::to_string(linea) +
         " incorrecto (puestos: " + std::to_string(puestos) +
         "; en asignaturas:" + std::to_string(cuenta) + ")";
}

// Every case starts from Escuela, so one * line of MAT in ESO 1 (1A) is always present.
TEST_F(AsigProfPrueba, CompruebaAsigProfCasos) {
  const Caso casos[] = {
      {"limpio",
       [] {
         NuevaAsigProf("MAT", "ESO", "1", {{"P1", 1}});
       },
       {}},
      {"sin asignatura",
       [] {
         // A row with no subject serves no * line, so its quota of 1 also faces a count of 0.
         NuevaAsigProf("", "ESO", "1", {{"P1", 1}});
       },
       {AP("Sin asignatura en l\xEDnea n\xBA 1", 0), AP(Suma(1, 1, 0), 0)}},
      {"sin nivel",
       [] {
         NuevaAsigProf("MAT", "", "1", {{"P1", 1}});
       },
       {AP("Sin nivel en l\xEDnea n\xBA 1", 1), AP("No existe Nivel/Curso de l\xEDnea n\xBA 1", 1),
        AP(Suma(1, 1, 0), 0)}},
      {"sin curso",
       [] {
         NuevaAsigProf("MAT", "ESO", "", {{"P1", 1}});
       },
       {AP("Sin curso en l\xEDnea n\xBA 1", 2), AP("No existe Nivel/Curso de l\xEDnea n\xBA 1", 1),
        AP(Suma(1, 1, 0), 0)}},
      {"asignatura que no existe",
       [] {
         NuevaAsigProf("XYZ", "ESO", "1", {{"P1", 1}});
       },
       {AP("No existe asignatura de l\xEDnea n\xBA 1", 0), AP(Suma(1, 1, 0), 0)}},
      {"nivel y curso sin grupo",
       [] {
         // No group is of BAC 1, so the row matches nothing and its quota faces 0.
         NuevaAsigProf("MAT", "BAC", "1", {{"P1", 1}});
       },
       {AP("No existe Nivel/Curso de l\xEDnea n\xBA 1", 1), AP(Suma(1, 1, 0), 0)}},
      {"sin grupos asignados",
       [] {
         // Quota 0: no groups are assigned, and the sum of 0 falls short of the one * line in 1A.
         NuevaAsigProf("MAT", "ESO", "1", {{"P1", 0}});
       },
       {AP("No se ha asignado ning\xFAn N\xBA de grupos en l\xEDnea n\xBA 1", 0),
        AP(Suma(1, 0, 1), 0)}},
      {"cupo negativo (byte con signo)",
       [] {
         // 255 in the quota byte reads as -1: counted as none assigned, and the sum is -1 against
         // 1.
         NuevaAsigProf("MAT", "ESO", "1", {{"P1", 255}});
       },
       {AP("No se ha asignado ning\xFAn N\xBA de grupos en l\xEDnea n\xBA 1", 0),
        AP(Suma(1, -1, 1), 0)}},
      {"sin profesores",
       [] {
         // An empty teacher column gives two faults, and here no sum row appears.
         NuevaAsigProf("MAT", "ESO", "1", {{"", 1}});
       },
       {AP("No se ha asignado ning\xFAn profesor en l\xEDnea n\xBA 1", 0),
        AP("Sin profesor en columna 1, l\xEDnea 1.", 0)}},
      {"profesor desconocido con o sin cupo",
       [] {
         // PX and PY are unknown whether or not they have quota, and P* passes; the sum 1 + 1 + 0
         // + 1 = 3 faces one * line.
         NuevaAsigProf("MAT", "ESO", "1", {{"P1", 1}, {"PX", 1}, {"PY", 0}, {"P*", 1}});
       },
       {AP("Profesor desconocido en columna 2 l\xEDnea 1.", 1),
        AP("Profesor desconocido en columna 3 l\xEDnea 1.", 1), AP(Suma(1, 3, 1), 0)}},
      {"los cupos 2 y 1 con tres l\xEDneas '*' cuadran",
       [] {
         // 1A, 1B and 1C give three * lines of MAT in ESO 1, matching 2 + 1; the 2A line and the
         // LEN line belong to other rows.
         LineaEstrella("1B");
         LineaEstrella("1C");
         LineaEstrella("2A");  // another course: another pool row
         LineaEstrella("1C", "LEN");
         NuevaAsigProf("MAT", "ESO", "1", {{"P1", 2}, {"P2", 1}});
       },
       {}},
      {"los cupos 2 y 1 con dos l\xEDneas '*' no",
       [] {
         // 1A and 1B give two * lines against a sum of 3.
         LineaEstrella("1B");
         NuevaAsigProf("MAT", "ESO", "1", {{"P1", 2}, {"P2", 1}});
       },
       {AP(Suma(1, 3, 2), 0)}},
      {"cada l\xEDnea '*' cuenta en la primera fila que le vale",
       [] {
         // Both rows match 1A's line, which counts in the first only, so the second row's 1 faces
         // 0.
         NuevaAsigProf("MAT", "ESO", "1", {{"P1", 1}});
         NuevaAsigProf("MAT", "ESO", "1", {{"P2", 1}});
       },
       {AP(Suma(2, 1, 0), 0, 1)}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Reinicia();
    Escuela();
    // The frame records the calls the check makes on the data window.
    MarcoDatosGuion marco;
    c.prepara();
    EXPECT_EQ(Comprueba(), c.esperadas);
    EXPECT_EQ(HayErrores, c.esperadas.empty() ? 0 : 1);
    // Any fault shows the tab where it is mended.
    EXPECT_EQ(UsarProfIndet, c.esperadas.empty() ? 0 : 1);
    // Any fault leads to exactly one call that shows the pool tab.
    EXPECT_EQ(marco.llamadas, c.esperadas.empty() ? std::vector<std::string>{}
                                                  : std::vector<std::string>{"MuestraTabAsigProf"});
    EXPECT_EQ(dataMod_.RecorriendoTablas, 0);
  }
}

TEST_F(AsigProfPrueba, LaComprobacionDeCuposSeHaceAunqueElUltimoHuecoEsteLibre) {
  Escuela();
  NuevaAsigProf("MAT", "ESO", "1", {{"P1", 2}});                 // one "*" line only: 2 against 1
  AsigProfs[NuevaAsigProf("LEN", "ESO", "1", {})].id = Ninguno;  // the last slot is free
  ASSERT_EQ(NumAsigProfs, 2);
  // Row 1's sum is checked even though the last slot, 2 of 2, is free.
  EXPECT_EQ(Comprueba(), (std::vector<Fila>{AP(Suma(1, 2, 1), 0)}));
  EXPECT_EQ(HayErrores, 1);
}

// Each row's sum is reported once, in row order: row 1 has 2 against 1, and row 2 (ESO 2) has 1
// against 0.
TEST_F(AsigProfPrueba, LaComprobacionDeCuposSeHaceUnaSolaVez) {
  Escuela();
  NuevaAsigProf("MAT", "ESO", "1", {{"P1", 2}});
  NuevaAsigProf("MAT", "ESO", "2", {{"P1", 1}});
  EXPECT_EQ(Comprueba(), (std::vector<Fila>{AP(Suma(1, 2, 1), 0), AP(Suma(2, 1, 0), 0, 1)}));
}

// With UsarProfIndet already set, the tab is shown even when no fault is found.
TEST_F(AsigProfPrueba, UsarProfIndetYaPuestoMuestraLaPestanaSinFaltas) {
  Escuela();
  NuevaAsigProf("MAT", "ESO", "1", {{"P1", 1}});
  UsarProfIndet = 1;
  MarcoDatosGuion marco;
  EXPECT_TRUE(Comprueba().empty());
  EXPECT_EQ(marco.llamadas, std::vector<std::string>{"MuestraTabAsigProf"});
}

TEST_F(AsigProfPrueba, QuitaBlancosDeLosTextosDelModelo) {
  Escuela();
  // Trailing blanks in subject, level, course and teacher are removed from the model and do not
  // cause a mismatch.
  const int a = NuevaAsigProf("MAT ", "ESO ", "1  ", {{"P1  ", 1}});
  EXPECT_TRUE(Comprueba().empty());
  EXPECT_STREQ(AsigProfs[a].ASIG, "MAT");
  EXPECT_STREQ(AsigProfs[a].NIVEL, "ESO");
  EXPECT_STREQ(AsigProfs[a].CURSO, "1");
  EXPECT_STREQ(AsigProfs[a].PR[0], "P1");
}

// ---------------------------------------------------------------------------------
// The data window's shared parts

TEST_F(AsigProfPrueba, CompletarAsigProfAnadeLaFilaQueFalta) {
  Escuela();  // one "*" line of MAT in 1A, no pool row
  // A * line of MAT in ESO 1 with no pool row gets one in slot 0, with the subject, level and
  // course and no teachers or quotas.
  CompletarAsigProf();
  ASSERT_EQ(NumAsigProfs, 1);
  const TAsigProf& a = AsigProfs[0];
  EXPECT_EQ(a.id, 0);
  EXPECT_EQ(a.NomAsig, 0);
  EXPECT_STREQ(a.ASIG, "MAT");
  EXPECT_STREQ(a.NIVEL, "ESO");
  EXPECT_STREQ(a.CURSO, "1");
  EXPECT_EQ(a.Profesores[0], Ninguno);
  EXPECT_EQ(a.NGR[0], 0);

  LineaEstrella("1B");                         // same subject, level and course: served by that row
  const int p = NuevaLinea(0, 3, 0, Ninguno);  // a named teacher needs no pool
  plat::setField(LineasAsig[p].PROF, "P1");
  // A * line without a group adds nothing, as the count shows.
  const int sinGrupo = NuevaLinea(0, Ninguno, Indeterminado, Ninguno);
  plat::setField(LineasAsig[sinGrupo].PROF, "*");
  CompletarAsigProf();
  EXPECT_EQ(NumAsigProfs, 1);

  // 2A is of course 2, which no row serves, so a second row is added for it.
  LineaEstrella("2A");
  CompletarAsigProf();
  ASSERT_EQ(NumAsigProfs, 2);
  EXPECT_STREQ(AsigProfs[1].CURSO, "2");
}

// The new row fills slot 1, freed by id Ninguno, rather than the end, and the count stays at 3.
TEST_F(AsigProfPrueba, CompletarAsigProfTomaElPrimerHuecoYParaSiNoHay) {
  Escuela();
  NuevaAsigProf("LEN", "ESO", "1", {{"P1", 1}});
  AsigProfs[NuevaAsigProf("LEN", "ESO", "2", {})].id = Ninguno;
  NuevaAsigProf("LEN", "ESO", "3", {{"P1", 1}});
  CompletarAsigProf();
  EXPECT_EQ(NumAsigProfs, 3);
  EXPECT_EQ(AsigProfs[1].id, 1);
  EXPECT_STREQ(AsigProfs[1].ASIG, "MAT");
  EXPECT_STREQ(AsigProfs[1].CURSO, "1");

  Reinicia();
  Escuela();
  // Every slot is used, so there is no room for the missing MAT row.
  for (int i = 0; i < MaxAsigProfs; ++i) {
    AsigProfs[i].id = i;
    plat::setField(AsigProfs[i].ASIG, "LEN");
  }
  NumAsigProfs = MaxAsigProfs;
  CompletarAsigProf();  // full: nothing added, nothing overrun
  EXPECT_EQ(NumAsigProfs, MaxAsigProfs);
}

// RenumeraTabla writes N in the cursor's current order, counting rows hidden by its filter, and
// leaves the cursor on the N index.
TEST_F(ErroresPrueba, RenumeraTablaSigueElOrdenActualYElFiltro) {
  plat::Cursor& t = dataMod_.TablaNomAsg;
  AnadeFila(t, 1, 0, {{"ABREV", "C"}});
  AnadeFila(t, 2, 1, {{"ABREV", "A"}});
  AnadeFila(t, 3, 2, {{"ABREV", "B"}});
  // Reads through a separate cursor in ID order, unaffected by t's index and filter, as each
  // abbreviation followed by its N.
  auto numeros = [&] {
    std::string r;
    plat::Cursor c(dataMod_.Database, "Nomasg.dbf", "ID");
    EXPECT_TRUE(c.open().ok());
    for (c.first(); !c.eof(); c.next()) r += c.field("ABREV").asString() + c.field("N").asString();
    return r;
  };
  ASSERT_TRUE(t.setIndexName("ABREV").ok());
  // In ABREV order A, B and C get 1, 2 and 3; read in ID order (C, A, B) that gives C3A1B2.
  RenumeraTabla(t);
  EXPECT_EQ(numeros(), "C3A1B2");
  EXPECT_EQ(t.indexName(), "N");

  // A filter hides a row: it is numbered with the others, so no two rows share a number.
  t.setFilter([](const plat::RecordView& r) { return r.field("ABREV").asString() != "A"; });
  t.setFiltered(true);
  ASSERT_TRUE(t.setIndexName("ABREV").ok());
  RenumeraTabla(t);
  // Hidden A is still counted, so no two rows share a number.
  EXPECT_EQ(numeros(), "C3A1B2");  // already in its order: the numbers stay
  ASSERT_TRUE(t.setIndexName("ID").ok());
  RenumeraTabla(t);
  // In ID order C, A and B become 1, 2 and 3, while the filter stays on and shows two rows.
  EXPECT_EQ(numeros(), "C1A2B3");
  EXPECT_TRUE(t.filtered());
  EXPECT_EQ(t.recordCount(), 2);
}

}  // namespace

// A teacher's, group's or room's row names it by the Nº its grid shows (a grid sorted by
// name shows FI01, Nº 50, on its second row), and leads to the row where it stands.
TEST_F(ErroresPrueba, LasFilasNombranElNumeroQueMuestraLaRejilla) {
  // A 5 x 6 week, in which each day has 12 cells.
  NumDias = 5;
  NumHoras = 6;
  const int p1 = NuevaEntidad(Profesores, "AB01");
  const int p2 = NuevaEntidad(Profesores, "FI01");
  for (int t : {p1, p2}) std::memset(Profesores[t].CuadroHorario, '.', CeldasSemana);
  // A limit of 2 a day over 5 open days admits 10 hours; the line asks for 11.
  Profesores[p2].MAXIMO = 2;
  // A wrong cell is the first fault for p2.
  Profesores[p2].CuadroHorario[0] = '?';
  const int l = NuevaLinea(Ninguno, Ninguno, p2, Ninguno);
  plat::setField(LineasAsig[l].NHORAS, "11");
  // The table gives p1 Nº 3 and p2 Nº 50, and the rows name p2 by that 50.
  AnadeFila(dataMod_.TablaProf, 3, p1, {{"ABREV", "AB01"}});
  AnadeFila(dataMod_.TablaProf, 50, p2, {{"ABREV", "FI01"}});
  EXPECT_EQ(CompruebaEntidades("Prof", -1), 1);
  EXPECT_EQ(Filas(), (std::vector<Fila>{
                         Seccion("EN PROFESORES", "PROFES"),
                         {"Caracter incorrecto en el cuadro horario N\xBA 50", "PROFES", 1, -1},
                         {"M\xE1s horas de clase (11) de las que admiten los d\xED"
                          "as de FI01 (10) en n\xBA 50",
                          "PROFES", 1, -1}}));
}

// A group whose class hours exceed the usable slots of its week is an error that names it
// and its line, at once, as a teacher's is; a week that holds them, nothing. The week is of
// five days of six hours.
TEST_F(ErroresPrueba, GrupoConMasHorasQueSuSemana) {
  // Each case gives G2 one line of hours and shuts whole days with 'x'.
  struct Caso {
    const char* nombre;
    const char* horas;   // of its one line
    int diasProhibidos;  // from Monday on, every slot 'x'
    const char* texto;   // the row, or none
  } casos[] = {
      {"la semana justa", "30", 0, nullptr},
      {"una hora de m\xE1s", "31", 0,
       "M\xE1s horas de clase (31) de las que admite la semana de G2 (30) en n\xBA 2"},
      {"media hora de m\xE1s", "30\xBD", 0,
       "M\xE1s horas de clase (30,5) de las que admite la semana de G2 (30) en n\xBA 2"},
      {"un d\xED" "a prohibido", "25", 1,
       "M\xE1s horas de clase (25) de las que admite la semana de G2 (24) en n\xBA 2"},
      {"toda la semana prohibida", "1", 5,
       "M\xE1s horas de clase (1) de las que admite la semana de G2 (0) en n\xBA 2"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Reinicia();
    NumDias = 5;
    NumHoras = 6;
    NuevaEntidad(Grupos, "G1");
    const int g = NuevaEntidad(Grupos, "G2");
    // Both groups get open weeks and a level, course and letter, so only the hours can fault.
    for (int t : {0, g}) {
      std::memset(Grupos[t].CuadroHorario, '.', CeldasSemana);
      plat::setField(Grupos[t].G.NIVEL, "ESO");
      plat::setField(Grupos[t].G.CURSO, "1");
      plat::setField(Grupos[t].G.GRUPO, "A");
    }
    // Each shut day fills its 12 cells with x: 5 x 6 = 30 hours open, and one day shut leaves 24.
    std::memset(Grupos[g].CuadroHorario, 'x', static_cast<std::size_t>(c.diasProhibidos) * 12);
    const int l = NuevaLinea(Ninguno, g, Ninguno, Ninguno);
    // The hours text is read with half hours, as the 30,5 in the expected text shows.
    plat::setField(LineasAsig[l].NHORAS, c.horas);
    FilasEntidades(Grupos);
    EXPECT_EQ(CompruebaEntidades("Grup", -1), c.texto ? 1 : 0);
    std::vector<Fila> esperadas{Seccion("EN GRUPOS", "GRUPOS")};
    if (c.texto) esperadas.push_back({c.texto, "GRUPOS", 1, -1});
    EXPECT_EQ(Filas(), esperadas);
  }
}

// A teacher whose class hours exceed what his days admit under his Máx h/día (on each day
// the slots open to him, at most the limit) is an error that names him and his line;
// within it, or without a limit, nothing. The week is of five days of six hours.
TEST_F(ErroresPrueba, ProfesorConMasHorasQueSusDias) {
  // Each case gives P2 a daily limit, one line of hours, and whole days shut with 'x'.
  struct Caso {
    const char* nombre;
    int maximo;
    const char* horas;   // of his one line
    int diasProhibidos;  // from Monday on, every slot 'x'
    const char* texto;   // the row, or none
  } casos[] = {
      {"justo en el l\xEDmite", 2, "10", 0, nullptr},
      {"una hora de m\xE1s", 2, "11", 0,
       "M\xE1s horas de clase (11) de las que admiten los d\xED"
       "as de P2 (10) en n\xBA 2"},
      {"media hora de m\xE1s", 2, "10\xBD", 0,
       "M\xE1s horas de clase (10,5) de las que admiten los d\xED"
       "as de P2 (10) en n\xBA 2"},
      {"sin l\xEDmite", 0, "29", 0, nullptr},
      {"un d\xED"
       "a prohibido",
       2, "9", 1,
       "M\xE1s horas de clase (9) de las que admiten los d\xED"
       "as de P2 (8) en n\xBA 2"},
      {"l\xEDmite mayor que el d\xED"
       "a",
       9, "30", 0, nullptr},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Reinicia();
    NumDias = 5;
    NumHoras = 6;
    NuevaEntidad(Profesores, "P1");
    const int p = NuevaEntidad(Profesores, "P2");
    for (int t : {0, p}) std::memset(Profesores[t].CuadroHorario, '.', CeldasSemana);
    // As for groups, each shut day fills 12 cells, so one day shut leaves four days.
    std::memset(Profesores[p].CuadroHorario, 'x', static_cast<std::size_t>(c.diasProhibidos) * 12);
    // The limit caps each open day: 2 over 5 days gives 10 and over 4 gives 8, 0 sets no cap, and
    // 9 is held to the day's 6 hours, giving 30.
    Profesores[p].MAXIMO = c.maximo;
    const int l = NuevaLinea(Ninguno, Ninguno, p, Ninguno);
    plat::setField(LineasAsig[l].NHORAS, c.horas);
    FilasEntidades(Profesores);
    // The check returns 1 exactly when a row beyond the section is expected.
    EXPECT_EQ(CompruebaEntidades("Prof", -1), c.texto ? 1 : 0);
    std::vector<Fila> esperadas{Seccion("EN PROFESORES", "PROFES")};
    if (c.texto) esperadas.push_back({c.texto, "PROFES", 1, -1});
    EXPECT_EQ(Filas(), esperadas);
  }
}
