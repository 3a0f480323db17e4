/*
 * Tests CompruebaAsig, the check of the subject lines. The fixture builds a small school, fills
 * LineasAsig with lines, writes their rows into the subject table, runs the check and compares the
 * error rows it records with the expected ones. A table of cases covers names, hours and sessions,
 * connection numbers and levels, flexible connections and connected sessions. Further tests cover
 * the trimming of blanks, the half-hour flag, which Nº a message gives a line, the recount of
 * NumLineasAsig and what the check does with the data window's quick filter. A last table calls
 * SesionesConexionCuadran directly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/CompruebaAsig.h"
#include "engine/DatosComunes.h"
#include "engine/Error.h"
#include "model/Utilidades.h"
#include "support/ErroresPrueba.h"

namespace {

using errores_prueba::ErroresPrueba;
using errores_prueba::Fila;
using errores_prueba::MarcoDatosGuion;

// The section row the check writes before its messages. Comprueba expects it first even when no
// line is at fault, so clean cases expect an empty list after it is removed.
const Fila kSeccion{"EN ASIGNATURAS", "ASIG", -1, -1};

// "<prefijo> en línea nº <n>", the shape of most messages.
std::string EL(const std::string& prefijo, int n = 1) {
  // For example, EL("Profesor desconocido", 2) ends in the number 2. The number is the Nº the
  // line's grid shows, not the line's slot.
  return prefijo + " en l\xEDnea n\xBA " + std::to_string(n);
}

// An expected message row of the subject table. item is the column the message points at: 0 for
// the subject, 2 for the teacher, 3 for rooms, 4 and 5 for hours and sessions, 8 for connection
// fields. linea is the 0-based grid row, one less than the Nº in the text, and -1 when the Nº is
// 0.
Fila A(const std::string& texto, int item, int linea = 0) {
  return {texto, "ASIG", linea, item};
}

class LineasPrueba : public ErroresPrueba {
 protected:
  // MAT, LEN and the activity REC; groups 1A (ESO 1) and 1B (ESO 2); teachers P1, P2;
  // rooms A1, A2; the pool of MAT for ESO 1; every connection grid 30 columns wide.
  void Escuela() {
    NuevaAsignatura("MAT");
    NuevaAsignatura("LEN");
    // The second argument lets REC stand as an activity; LEN, without it, is refused as an
    // activity in the "actividad sin marca" case.
    NuevaAsignatura("REC", 1);
    NuevoGrupo("1A", "ESO", "1", "A");
    NuevoGrupo("1B", "ESO", "2", "B");
    NuevaEntidad(Profesores, "P1");
    NuevaEntidad(Profesores, "P2");
    NuevaEntidad(Aulas, "A1");
    NuevaEntidad(Aulas, "A2");
    NuevaAsigProf("MAT", "ESO", "1", {{"P1", 1}});
    // Connection 0 is left as it is. The "demasiadas horas" case narrows connection 7 to 5 columns
    // to overflow a level.
    for (int n = 1; n < MaxEntradasConexion; ++n) Conexiones[n].Columnas = 30;
  }

  // A sound line: 3 hours as a two-hour and a one-hour session.
  static int Linea(const char* asig = "MAT", const char* grup = "1A", const char* prof = "P1",
                   const char* nhoras = "3", const char* sesi = "21") {
    // The line is created with no resolved ids and only text fields filled, so the check must
    // resolve the subject, group, teacher and room from the text.
    const int i = NuevaLinea(Ninguno, Ninguno, Ninguno, Ninguno);
    TLineaAsig& l = LineasAsig[i];
    plat::setField(l.ASIG, asig);
    plat::setField(l.GRUP, grup);
    plat::setField(l.PROF, prof);
    plat::setField(l.AULA[0], "A1");
    plat::setField(l.NHORAS, nhoras);
    plat::setField(l.SESI, sesi);
    // No connection by default: a plain line must not trip any of the connection checks.
    l.NCON = l.NCONFLEX = l.NIVELCON = Ninguno;
    return i;
  }
  // A line of a connection: normal number, flexible number, level and connected sessions.
  static int Conectada(int ncon, int nconflex, int nivel, const char* sesicon,
                       const char* prof = "P1", const char* nhoras = "3", const char* sesi = "21") {
    // Every connected line is a MAT line of 1A, so two of them differ only in teacher, hours and
    // connection fields.
    const int i = Linea("MAT", "1A", prof, nhoras, sesi);
    TLineaAsig& l = LineasAsig[i];
    l.NCON = static_cast<int16_t>(ncon);
    l.NCONFLEX = static_cast<int16_t>(nconflex);
    l.NIVELCON = static_cast<int16_t>(nivel);
    plat::setField(l.SESICON, sesicon);
    return i;
  }

  // Writes the lines' rows (in slot order), runs the check and returns the rows after
  // its section row.
  std::vector<Fila> Comprueba() {
    FilasLineas();
    CompruebaAsig();
    std::vector<Fila> filas = Filas();
    EXPECT_FALSE(filas.empty());
    if (!filas.empty()) {
      EXPECT_EQ(filas[0], kSeccion);
      filas.erase(filas.begin());
    }
    return filas;
  }
};

// One row of the table below. The name is the scoped trace, prepara adds the lines on top of
// Escuela, and esperadas lists the rows after the section row, in the order the check writes them.
struct Caso {
  const char* nombre;
  std::function<void()> prepara;
  std::vector<Fila> esperadas;
};

TEST_F(LineasPrueba, CompruebaAsigCasos) {
  // Turns a change of fields into a setup that makes one sound line and applies the change to it.
  // Each such case therefore differs from "limpia" in the changed fields only.
  const auto L = [](auto&& cambia) { return [cambia] { cambia(LineasAsig[Linea()]); }; };
  const std::string enConexion = "Sesiones de conexi\xF3n incorrectas";
  const std::string usada = "usada como conexi\xF3n normal y como conexi\xF3n flexible";
  // A bad field can yield more than one row: the "Q*" teacher is both unknown and a pattern, and
  // 31 hours also break the sessions total of 3.
  const Caso casos[] = {
      // Names, group, teacher, rooms.
      {"limpia", [] { Linea(); }, {}},
      {"asignatura vac\xED"
       "a",
       L([](TLineaAsig& l) { plat::setField(l.ASIG, ""); }),
       {A(EL("Asignatura desconocida"), 0)}},
      {"asignatura desconocida",
       L([](TLineaAsig& l) { plat::setField(l.ASIG, "XYZ"); }),
       {A(EL("Asignatura desconocida"), 0)}},
      {"actividad sin marca",
       L([](TLineaAsig& l) { plat::setField(l.ACTIV, "LEN"); }),
       {A(EL("Actividad desconocida"), 0)}},
      {"actividad que no existe",
       L([](TLineaAsig& l) { plat::setField(l.ACTIV, "ZZ"); }),
       {A(EL("Actividad desconocida"), 0)}},
      {"actividad buena", L([](TLineaAsig& l) { plat::setField(l.ACTIV, "REC"); }), {}},
      {"grupo desconocido",
       L([](TLineaAsig& l) { plat::setField(l.GRUP, "9Z"); }),
       {A(EL("Grupo desconocido"), 1)}},
      {"grupo con asterisco",
       L([](TLineaAsig& l) { plat::setField(l.GRUP, "1*"); }),
       {A(EL("Grupo indeterminado (prohibido 'G*' p.ej.)"), 2)}},
      {"profesor desconocido",
       L([](TLineaAsig& l) { plat::setField(l.PROF, "PX"); }),
       {A(EL("Profesor desconocido"), 2)}},
      {"patr\xF3n de profesor",
       L([](TLineaAsig& l) { plat::setField(l.PROF, "P*"); }),
       {A(EL("Profesor indeterminado (prohibido 'P*' p.ej.)"), 2)}},
      {"patr\xF3n que no casa",
       L([](TLineaAsig& l) { plat::setField(l.PROF, "Q*"); }),
       {A(EL("Profesor desconocido"), 2),
        A(EL("Profesor indeterminado (prohibido 'P*' p.ej.)"), 2)}},
      {"asterisco sin grupo",
       L([](TLineaAsig& l) {
         // A "*" teacher needs a group; with none, the check writes one row on the teacher item.
         plat::setField(l.PROF, "*");
         plat::setField(l.GRUP, "");
       }),
       {A(EL("Profesor indeterminado y sin grupo"), 2)}},
      {"aulas desconocidas, una fila cada una",
       L([](TLineaAsig& l) {
         plat::setField(l.AULA[0], "ZZ");
         plat::setField(l.AULA[1], "A*");
         plat::setField(l.AULA[3], "YY");
       }),
       {A(EL("Aula desconocida"), 3), A(EL("Aula desconocida"), 3)}},

      // Hours and sessions.
      {"cero horas",
       L([](TLineaAsig& l) {
         // With no sessions, zero hours give only the hours row and no sessions-total row.
         plat::setField(l.NHORAS, "0");
         plat::setField(l.SESI, "");
       }),
       {A(EL("N\xBA de horas incorrecto"), 4)}},
      {"m\xE1s horas que la semana",
       L([](TLineaAsig& l) { plat::setField(l.NHORAS, "31"); }),
       {A(EL("N\xBA de horas incorrecto"), 4),
        A("Total de sesiones diferente de n\xBA de horas. L\xEDnea n\xBA 1", 5)}},
      {"dos horas y media no son tres",
       L([](TLineaAsig& l) { plat::setField(l.SESI, "2\xBD"); }),
       {A("Total de sesiones diferente de n\xBA de horas. L\xEDnea n\xBA 1", 5)}},
      {"medio al principio",
       L([](TLineaAsig& l) {
         // "½" with no digit before it: one row on item 4 and no row for the total.
         plat::setField(l.NHORAS, "2\xBD");
         plat::setField(l.SESI,
                        "\xBD"
                        "2");
       }),
       {A("En sesiones. Antes del '\xBD' debe haber un n\xFAmero (0,1,2..)", 4)}},
      {"dos medios seguidos, una sola fila",
       L([](TLineaAsig& l) { plat::setField(l.SESI, "2\xBD\xBD"); }),
       {A("En sesiones. Antes del '\xBD' debe haber un n\xFAmero (0,1,2..)", 4)}},
      {"quince sesiones",
       L([](TLineaAsig& l) {
         // Fifteen one-hour sessions are refused, while the fourteen of the next case pass, so 14
         // is the most allowed.
         plat::setField(l.NHORAS, "15");
         plat::setField(l.SESI, "111111111111111");
       }),
       {A(EL("Demasiadas sesiones (m\xE1s de 14)"), 5)}},
      {"catorce sesiones",
       L([](TLineaAsig& l) {
         plat::setField(l.NHORAS, "14");
         plat::setField(l.SESI, "11111111111111");
       }),
       {}},
      {"tipo X",
       L([](TLineaAsig& l) { l.TIPO = 'X'; }),
       {A(EL("Tipo incorrecto (' ' o 'G' o 'B')"), 6)}},
      {"tipos G, B y blanco",
       [] {
         // Each call makes a new sound line; all three types pass.
         LineasAsig[Linea()].TIPO = 'G';
         LineasAsig[Linea()].TIPO = 'B';
         LineasAsig[Linea()].TIPO = ' ';
       },
       {}},

      // Connection numbers and levels.
      {"conexi\xF3n 0",
       [] { Conectada(0, Ninguno, Ninguno, "2"); },
       {A(EL("N\xBA de conexi\xF3n incorrecto (n\xBA con<1 o n\xBA con>999)"), 8)}},
      {"conexi\xF3n 1000",
       [] { Conectada(1000, Ninguno, Ninguno, "2"); },
       {A(EL("N\xBA de conexi\xF3n incorrecto (n\xBA con<1 o n\xBA con>999)"), 8)}},
      {"flexible 1000",
       [] { Conectada(Ninguno, 1000, 1, "2"); },
       {A(EL("N\xBA de conexi\xF3n flexible incorrecto (n\xBA con<1 o n\xBA con>999)"), 8)}},
      {"nivel 21",
       [] { Conectada(Ninguno, 7, 21, "2"); },
       {A(EL("Nivel de conexi\xF3n incorrecto (nivel<1 o nivel>5)"), 8)}},
      {"niveles 0 y 20 valen",
       [] {
         // Levels 0 and 20 pass while 21 is refused, whatever bounds the message names.
         Conectada(Ninguno, 7, 0, "2");
         Conectada(Ninguno, 7, 20, "2");
       },
       {}},
      {"nivel sin flexible",
       [] { Conectada(Ninguno, Ninguno, 1, ""); },
       {A(EL("Hay nivel de conexi\xF3n sin n\xBA de conexi\xF3n flexible"), 8)}},
      {"flexible sin nivel",
       [] { Conectada(Ninguno, 7, Ninguno, "2"); },
       {A(EL("N\xBA de conexi\xF3n flexible sin nivel"), 8)}},
      {"puntos en flexible",
       [] { Conectada(Ninguno, 7, 1, "2."); },
       {A("No se puede poner puntos en conexi\xF3n flexible - l\xEDnea n\xBA 1", 8)}},

      // Flexible connections.
      {"misma conexi\xF3n normal y nivel: las dos l\xEDneas",
       [] {
         // Same normal connection and same level inside flexible 7. Each line gets its own row,
         // numbered 1 and 2, on grid rows 0 and 1.
         Conectada(5, 7, 1, "2", "P1", "2", "2");
         Conectada(5, 7, 1, "2", "P2", "2", "2");
       },
       {A(EL("Dos asignaturas del mismo nivel conectadas en conexi\xF3n flexible 7", 1), 8, 0),
        A(EL("Dos asignaturas del mismo nivel conectadas en conexi\xF3n flexible 7", 2), 8, 1)}},
      {"demasiadas horas en el nivel",
       [] {
         // Two 3-hour lines on level 1 of a 5-column grid make 6 hours. Only the second line gets
         // the row.
         Conexiones[7].Columnas = 5;
         Conectada(5, 7, 1, "3", "P1", "3", "3");
         Conectada(6, 7, 1, "3", "P2", "3", "3");
       },
       {A(EL("Demasiadas horas en el nivel 1 de la conexi\xF3n flexible 7", 2), 8, 1)}},
      {"NCON igual a NCONFLEX",
       [] {
         // With NCON equal to NCONFLEX, each line gets four rows, in this order, and the "usada"
         // message comes twice for each line.
         Conectada(7, 7, 1, "2", "P1", "2", "2");
         Conectada(7, 7, 1, "2", "P2", "2", "2");
       },
       {A(EL("Igual nivel en la conexi\xF3n 7 dentro de conexi\xF3n flexible 7", 1), 8, 0),
        A(EL("Conexi\xF3n 7 " + usada, 1), 8, 0),
        A(EL("Dos asignaturas del mismo nivel conectadas en conexi\xF3n flexible 7", 1), 8, 0),
        A(EL("Conexi\xF3n 7 " + usada, 1), 8, 0),
        A(EL("Igual nivel en la conexi\xF3n 7 dentro de conexi\xF3n flexible 7", 2), 8, 1),
        A(EL("Conexi\xF3n 7 " + usada, 2), 8, 1),
        A(EL("Dos asignaturas del mismo nivel conectadas en conexi\xF3n flexible 7", 2), 8, 1),
        A(EL("Conexi\xF3n 7 " + usada, 2), 8, 1)}},
      {"profesor * en flexible",
       [] { Conectada(5, 7, 1, "21", "*"); },
       {A(EL("Profesor indeterminado usado en conexi\xF3n flexible"), 8)}},
      {"flexible usada como normal en otra flexible",
       [] {
         Conectada(5, 7, 1, "2");
         Conectada(6, 5, 1, "2", "P2");
       },
       {A(EL("Conexi\xF3n 5 " + usada, 1), 8, 0), A(EL("Conexi\xF3n 5 " + usada, 2), 8, 1)}},
      {"distinto n\xFAmero de sesiones",
       [] {
         // One session against two in the same flexible connection: both lines are reported.
         Conectada(5, 7, 1, "2");
         Conectada(5, 7, 2, "21", "P2");
       },
       {A("Dos asig. conectadas en conex. flexible deben tener el mismo n\xBA de sesiones. "
          "L\xEDnea n\xBA 1",
          8, 0),
        A("Dos asig. conectadas en conex. flexible deben tener el mismo n\xBA de sesiones. "
          "L\xEDnea n\xBA 2",
          8, 1)}},
      {"normal dentro y fuera de la flexible",
       [] {
         Conectada(5, 7, 1, "2");
         Conectada(5, Ninguno, Ninguno, "2", "P2");
       },
       {A("Conex. normal 5 usada dentro y fuera de conex. flexible 7. L\xEDnea n\xBA 1", 8, 0),
        A("Conex. normal 5 usada dentro y fuera de conex. flexible 7. L\xEDnea n\xBA 1", 8, 0)}},
      {"flexible usada como normal",
       [] {
         Conectada(5, 7, 1, "2");
         Conectada(7, Ninguno, Ninguno, "2", "P2");
       },
       {A(EL("Conexi\xF3n 7 " + usada, 1), 8, 0)}},

      // Connected sessions, "*" teacher, parentheses.
      {"conexi\xF3n sin sesiones",
       [] { Conectada(5, Ninguno, Ninguno, ""); },
       {A(EL("Hay n\xBA de conexi\xF3n y no hay sesiones conectadas"), 8)}},
      {"sesiones sin conexi\xF3n",
       [] { Conectada(Ninguno, Ninguno, Ninguno, "2"); },
       {A(EL("Hay sesiones conectadas y no hay n\xBA de conexi\xF3n"), 8)}},
      {"total de conectadas con *",
       [] { Conectada(5, Ninguno, Ninguno, "2", "*"); },
       {A("Total de sesiones conectadas diferente de n\xBA de horas (y profesor *). L\xEDnea "
          "n\xBA 1",
          5)}},
      {"todas conectadas con *", [] { Conectada(5, Ninguno, Ninguno, "(2.1)", "*"); }, {}},
      {"sesi\xF3n conectada que no existe",
       [] { Conectada(5, Ninguno, Ninguno, "3"); },
       {A(EL(enConexion), 8)}},
      {"dos horas contra 1\xBD y 1\xBD",
       [] {
         // SESI has no two-hour session for the "2" to match.
         Conectada(5, Ninguno, Ninguno, "2", "P1", "3",
                   "1\xBD"
                   "1\xBD");
       },
       {A(EL(enConexion), 8)}},
      {"1\xBD contra 2 y 1\xBD",
       [] { Conectada(5, Ninguno, Ninguno, "1\xBD", "P1", "3\xBD", "21\xBD"); },
       {}},
      {"solo puntos", [] { Conectada(5, Ninguno, Ninguno, ".."); }, {A(EL(enConexion), 8)}},
      {"* sin fila de asignaturas de profesores",
       L([](TLineaAsig& l) {
         // The teacher pool exists only for ESO 1, and 1B is ESO 2.
         plat::setField(l.PROF, "*");
         plat::setField(l.GRUP, "1B");
       }),
       {A(EL("Profesor '*' no definido en asig. de profesores"), 8)}},
      {"par\xE9ntesis sin cerrar",
       [] { Conectada(5, Ninguno, Ninguno, "(2"); },
       {A(EL("Falta cierre de par\xE9ntesis"), 2)}},
      {"par\xE9ntesis vac\xEDo",
       [] { Conectada(5, Ninguno, Ninguno, "2()"); },
       {A(EL("Par\xE9ntesis vac\xEDo"), 2)}},
      {"solo cuenta el \xFAltimo par", [] { Conectada(5, Ninguno, Ninguno, "()(2)"); }, {}},
      {"l\xEDnea libre", [] { LineasAsig[Linea("", "", "", "", "")].id = Ninguno; }, {}},
  };
  // Each case starts again from Reinicia and a fresh Escuela, so no case's lines or rows carry
  // into the next.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Reinicia();
    Escuela();
    c.prepara();
    EXPECT_EQ(Comprueba(), c.esperadas);
    // Both error flags are set exactly when some row is expected.
    EXPECT_EQ(HayErrores, c.esperadas.empty() ? 0 : 1);
    EXPECT_EQ(ErrorEnLineasAsig, c.esperadas.empty() ? 0 : 1);
    // The check must leave the table-walk flag down when it ends.
    EXPECT_EQ(dataMod_.RecorriendoTablas, 0);
  }
}

TEST_F(LineasPrueba, QuitaBlancosYEnciendeLasMediasHoras) {
  Escuela();
  // Trailing blanks are removed from the line's own fields, as the STREQ checks below show.
  const int i = Linea("MAT ", "1A ", "P1 ", "3", "21 ");
  EXPECT_TRUE(Comprueba().empty());
  EXPECT_STREQ(LineasAsig[i].ASIG, "MAT");
  EXPECT_STREQ(LineasAsig[i].GRUP, "1A");
  EXPECT_STREQ(LineasAsig[i].PROF, "P1");
  EXPECT_STREQ(LineasAsig[i].SESI, "21");
  EXPECT_EQ(UsarMediasHoras, 0);

  // Each entry has a half in a different field: hours, sessions, or connected sessions only. Any
  // of them turns UsarMediasHoras on.
  const struct {
    const char* nhoras;
    const char* sesi;
    const char* sesicon;
  } medias[] = {{"1\xBD", "1\xBD", ""},
                {"3",
                 "1\xBD"
                 "1\xBD",
                 ""},
                {"3", "21", "1\xBD"}};
  for (const auto& m : medias) {
    Reinicia();
    Escuela();
    const int l = Linea("MAT", "1A", "P1", m.nhoras, m.sesi);
    plat::setField(LineasAsig[l].SESICON, m.sesicon);
    Comprueba();
    EXPECT_EQ(UsarMediasHoras, 1) << m.nhoras << " " << m.sesi << " " << m.sesicon;
  }
  Reinicia();
  Escuela();
  // The check only ever turns the flag on: a line with no halves leaves a 1 as it was.
  UsarMediasHoras = 1;
  Linea();
  Comprueba();
  EXPECT_EQ(UsarMediasHoras, 1);  // never switched off
}

TEST_F(LineasPrueba, LasLineasSeNumeranEnElOrdenDeLaTabla) {
  Escuela();
  const int mat = Linea("MAT", "1A", "PX");
  const int len = Linea("LEN", "1A", "PX");
  // Sorted by subject and numbered so, as the data window shows the rows: a message names
  // a line by the Nº its grid shows.
  FilasLineas();
  // With the ASIG index, LEN sorts first and is Nº 1, MAT Nº 2. The rows still come in slot order
  // (MAT, slot 0, first), each naming its line by that Nº.
  ASSERT_TRUE(dataMod_.TablaAsig.setIndexName("ASIG").ok());
  RenumeraTabla(dataMod_.TablaAsig);
  CompruebaAsig();
  EXPECT_EQ(Filas(), (std::vector<Fila>{kSeccion, A(EL("Profesor desconocido", 2), 2, 1),
                                        A(EL("Profesor desconocido", 1), 2, 0)}));
  EXPECT_EQ(AuxLineas[len].Fila, 1);
  EXPECT_EQ(AuxLineas[mat].Fila, 2);
}

// The lines' N is whatever the last grid numbered them in (a lines panel of another tab
// numbers the whole table in its own order), and the file holds them in any order: a
// message names a line by the Nº the subject-lines grid gives it when shown, its place in
// that grid's sort order.
TEST_F(LineasPrueba, UnaLineaSeNombraPorElNumeroQueMuestraSuRejilla) {
  Escuela();
  const int len = Linea("LEN", "1A", "P1");
  const int mat = Linea("MAT", "1A", "P1");
  const int mala = Linea("REC", "1A", "PX");
  // Stored N values of 1, 3 and 2 in a table with no index. The REC line is reported as Nº 3, not
  // 1, because the check numbers lines by the grid's sort field, which orders LEN, MAT, REC.
  ASSERT_TRUE(dataMod_.TablaAsig.setIndexName("").ok());
  AnadeFila(dataMod_.TablaAsig, 1, mala, {{"ASIG", "REC"}});
  AnadeFila(dataMod_.TablaAsig, 3, len, {{"ASIG", "LEN"}});
  AnadeFila(dataMod_.TablaAsig, 2, mat, {{"ASIG", "MAT"}});
  CompruebaAsig();
  EXPECT_EQ(Filas(), (std::vector<Fila>{kSeccion, A(EL("Profesor desconocido", 3), 2, 2)}));
  EXPECT_EQ(AuxLineas[mala].Fila, 3);
  EXPECT_EQ(AuxLineas[len].Fila, 1);
  // The grid shown numbers them so.
  ASSERT_TRUE(dataMod_.TablaAsig.setIndexName(CampoOrdenAsig).ok());
  RenumeraTabla(dataMod_.TablaAsig);
  for (int p = 0; p < dataMod_.TablaAsig.recordCount(); ++p) {
    const plat::RecordView r = dataMod_.TablaAsig.row(p);
    EXPECT_EQ(r.field("N").asInt(), AuxLineas[r.field("ID").asInt()].Fila);
    EXPECT_EQ(NumeroLineaAsig(static_cast<int32_t>(r.field("ID").asInt())), r.field("N").asInt());
    EXPECT_EQ(LineaDeNumeroAsig(static_cast<int32_t>(r.field("N").asInt())), r.field("ID").asInt());
  }
  // Nº 4 is past the three rows and gives Ninguno. Slot 7 holds no line and gives Nº 0.
  EXPECT_EQ(LineaDeNumeroAsig(4), Ninguno);
  EXPECT_EQ(NumeroLineaAsig(7), 0);
}

TEST_F(LineasPrueba, SinFichasDeTrabajoLasFilasNoLlevanLinea) {
  Escuela();
  Linea("MAT", "1A", "PX");
  LiberaAuxLineas();
  EXPECT_EQ(Comprueba(), (std::vector<Fila>{A(EL("Profesor desconocido", 0), 2, -1)}));
  EXPECT_EQ(HayErrores, 0);
  EXPECT_EQ(ErrorEnLineasAsig, 1);
}

TEST_F(LineasPrueba, NumLineasAsigSeRecalculaDesdeLosHuecosUsados) {
  Escuela();
  Linea();
  Linea();
  // A freed slot after the last used one is not counted, so the stale 9 becomes 2.
  LineasAsig[Linea("XX")].id = Ninguno;  // free slots at the end do not count
  NumLineasAsig = 9;
  EXPECT_TRUE(Comprueba().empty());
  EXPECT_EQ(NumLineasAsig, 2);

  Reinicia();
  Escuela();
  Linea();
  // A line in use at slot 5, past the stale count of 1, makes the count 6, one past the highest
  // slot in use. The line is named Nº 2, its row in the table.
  const int lejana = 5;
  LineasAsig[lejana] = LineasAsig[0];
  LineasAsig[lejana].id = lejana;
  plat::setField(LineasAsig[lejana].PROF, "PX");
  NumLineasAsig = 1;  // behind the last line in use
  AnadeFila(dataMod_.TablaAsig, 2, 0, {{"ASIG", "MAT"}});
  AnadeFila(dataMod_.TablaAsig, 5, lejana, {{"ASIG", "MAT"}});  // the table's second row
  EXPECT_EQ(Comprueba(), (std::vector<Fila>{A(EL("Profesor desconocido", 2), 2, 1)}));
  EXPECT_EQ(NumLineasAsig, 6);
}

TEST_F(LineasPrueba, ErrorEnLineasAsigSeBorraAlEmpezar) {
  Escuela();
  Linea();
  // A stale flag from an earlier run is cleared before the lines are checked.
  ErrorEnLineasAsig = 1;
  EXPECT_TRUE(Comprueba().empty());
  EXPECT_EQ(ErrorEnLineasAsig, 0);
}

// ---------------------------------------------------------------------------------
// The data window's quick filter

class FiltroPrueba : public LineasPrueba {
 protected:
  // Slots 0, 1 and 2 hold MAT, LEN and LEN. Their rows are written in slot order (N 1, 2, 3), and
  // the subject table is the frame's current table.
  void SetUp() override {
    LineasPrueba::SetUp();
    Escuela();
    Linea("MAT");
    Linea("LEN");
    Linea("LEN");
    FilasLineas();
    marco_.actual = &dataMod_.TablaAsig;
  }
  // Shows only the LEN rows, slots 1 and 2, and hides the MAT row.
  void FiltraLen() {
    dataMod_.TablaAsig.setFilter(
        [](const plat::RecordView& r) { return r.field("ASIG").asString() == "LEN"; });
    dataMod_.TablaAsig.setFiltered(true);
  }
  // The N of each row, in slot (ID) order.
  std::vector<int> Numeros() {
    std::vector<int> r(3, 0);
    // A separate cursor on the same file also reads the rows the filter hides; slots outside 0 to
    // 2 are left out.
    plat::Cursor c(dataMod_.Database, "asig.dbf");
    EXPECT_TRUE(c.open().ok());
    for (int p = 0; p < c.recordCount(); ++p) {
      const int id = c.row(p).field("ID").asInt();
      if (id >= 0 && id < 3) r[static_cast<std::size_t>(id)] = c.row(p).field("N").asInt();
    }
    return r;
  }

  MarcoDatosGuion marco_;
};

TEST_F(FiltroPrueba, SinErroresElFiltroSeQuedaYSeMuestra) {
  FiltraLen();
  CompruebaAsig();
  // The check always starts by showing the quick filter bar and enabling the filter commands. With
  // no errors, it does nothing more.
  EXPECT_EQ(marco_.llamadas,
            (std::vector<std::string>{"MuestraFiltroRapido 1", "ActivaComandosFiltro 1"}));
  EXPECT_TRUE(dataMod_.TablaAsig.filtered());
  EXPECT_EQ(dataMod_.RecorriendoTablas, 0);
}

// A filter that shows the line at fault stays, with the rows it shows: the user mends the
// line where it is.
TEST_F(FiltroPrueba, UnErrorDentroDelFiltroDejaElFiltro) {
  plat::setField(LineasAsig[1].PROF, "PX");
  FiltraLen();
  const int antes = dataMod_.TablaAsig.recordCount();
  CompruebaAsig();
  EXPECT_EQ(Filas(), (std::vector<Fila>{kSeccion, A(EL("Profesor desconocido", 1), 2, 0)}));
  // The line at fault (slot 1) is among the rows shown: only the bar is hidden, and the filter and
  // its row count stay.
  EXPECT_EQ(marco_.llamadas,
            (std::vector<std::string>{"MuestraFiltroRapido 1", "ActivaComandosFiltro 1",
                                      "MuestraFiltroRapido 0"}));
  EXPECT_TRUE(dataMod_.TablaAsig.filtered());
  EXPECT_EQ(dataMod_.TablaAsig.recordCount(), antes);
}

// A filter that hides every line at fault goes: the rows all shown in their sort order and
// renumbered, the messages numbered as before; the row the user was on stays current.
TEST_F(FiltroPrueba, UnErrorFueraDelFiltroQuitaElFiltroYRenumera) {
  plat::setField(LineasAsig[0].PROF, "PX");
  FiltraLen();
  // The last shown row is remembered to check that it is still current after the filter goes.
  dataMod_.TablaAsig.last();
  const int id = dataMod_.TablaAsig.field("ID").asInt();
  CompruebaAsig();
  // The numbers of the messages are those of the whole table, counted before it went.
  EXPECT_EQ(Filas(), (std::vector<Fila>{kSeccion, A(EL("Profesor desconocido", 3), 2, 2)}));
  // The MAT line (slot 0) is hidden by the filter, so the filter is cleared and removed and the
  // table renumbered under index N. Sorted by ASIG, the rows are LEN, LEN, MAT, so slots 0, 1 and
  // 2 get 3, 1 and 2.
  EXPECT_EQ(marco_.llamadas,
            (std::vector<std::string>{"MuestraFiltroRapido 1", "ActivaComandosFiltro 1",
                                      "VaciaFiltroRapido", "MuestraFiltroRapido 0",
                                      "LimpiaDialogoFiltro", "ActivaComandosFiltro 0",
                                      "MuestraFiltroRapido 0", "Renumerar TablaAsig"}));
  EXPECT_FALSE(dataMod_.TablaAsig.filtered());
  EXPECT_EQ(dataMod_.TablaAsig.indexName(), "N");
  EXPECT_EQ(Numeros(), (std::vector<int>{3, 1, 2}));  // in the order of ASIG
  EXPECT_EQ(marco_.actual, &dataMod_.TablaAsig);
  EXPECT_EQ(dataMod_.TablaAsig.field("ID").asInt(), id);
}

TEST_F(FiltroPrueba, UnErrorSinFiltroSoloEscondeLaBarra) {
  plat::setField(LineasAsig[1].PROF, "PX");
  CompruebaAsig();
  // With no filter, the bar is emptied and hidden but nothing is renumbered, so N stays 1, 2, 3
  // from writing the rows.
  EXPECT_EQ(marco_.llamadas,
            (std::vector<std::string>{"MuestraFiltroRapido 1", "ActivaComandosFiltro 1",
                                      "VaciaFiltroRapido", "MuestraFiltroRapido 0"}));
  EXPECT_EQ(Numeros(), (std::vector<int>{1, 2, 3}));
}

TEST_F(FiltroPrueba, EnLaVistaDeEstructuraSeRenumeraLaTablaDeAsignaturas) {
  plat::setField(LineasAsig[0].PROF, "PX");
  marco_.actual = &dataMod_.TablaAsigEstruct;
  // With ID as the sort field, the renumbering gives slot order. The subject table is renumbered
  // even though the structure table is current, and that one stays current.
  CampoOrdenAsig = "ID";
  ASSERT_TRUE(dataMod_.TablaAsig.setIndexName("ASIG").ok());
  FiltraLen();
  CompruebaAsig();
  EXPECT_EQ(marco_.llamadas.back(), "Renumerar TablaAsig");
  EXPECT_EQ(marco_.actual, &dataMod_.TablaAsigEstruct);
  EXPECT_FALSE(dataMod_.TablaAsig.filtered());
  EXPECT_EQ(Numeros(), (std::vector<int>{1, 2, 3}));  // in the order of ID
}

// ---------------------------------------------------------------------------------
// Matching of connected sessions against the line's sessions

TEST(SesionesConexionCuadran, CadaSesionConectadaEsUnaSesionDeLaLinea) {
  const struct {
    const char* sesicon;
    const char* sesi;
    bool cuadran;
  } casos[] = {
      {"", "21", true},
      {"2", "21", true},
      {"12", "21", true},
      {"22", "21", false},  // each session of SESI serves once
      {"3", "21", false},
      {".2.", "21", true},
      {"(21)", "21", true},
      {"2",
       "1\xBD"
       "1\xBD",
       false},
      {"1\xBD", "21\xBD", true},
      {"1", "1\xBD", true},  // a whole hour may meet the digit of a half left over
      {"1\xBD", "1", false},
      {"1\xBD"
       "1\xBD",
       "1\xBD"
       "1\xBD",
       true},
      {"1\xBD"
       "1\xBD",
       "1\xBD"
       "2",
       false},
      {"\xBD", "1\xBD", false},
      {"x", "x", false},
  };
  // The cases show the rules. Each connected digit takes a different session of SESI ("22" against
  // "21" fails), and dots and parentheses are skipped. A half session matches only a half session,
  // except that a whole "1" may take the digit of a "1½" but not the reverse. A bare "½" or a
  // non-digit never matches.
  for (const auto& c : casos)
    EXPECT_EQ(SesionesConexionCuadran(c.sesicon, c.sesi), c.cuadran)
        << c.sesicon << " / " << c.sesi;
}

}  // namespace
