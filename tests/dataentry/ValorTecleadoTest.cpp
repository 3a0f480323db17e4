// The one judgement of a typed value that every editor of a kind of field shares: a code
// cannot be emptied, a number that must be unique is, a name names a known entry, a blank
// limit takes its default.
#include <gtest/gtest.h>

#include <string>

#include "dataentry/Manejadores.h"
#include "dataentry/ValorTecleado.h"
#include "files/ArchivosPrograma.h"
#include "support/ErroresPrueba.h"
#include "support/ScriptedMessages.h"

namespace {

using errores_prueba::ErroresPrueba;

class ValorTecleadoTest : public ErroresPrueba {
 protected:
  void SetUp() override {
    ErroresPrueba::SetUp();
    ASSERT_TRUE(CreaArchivosPrograma().ok());
    for (plat::Cursor* t :
         {&dataMod_.TablaNivCurPl, &dataMod_.TablaNomAsgPl, &dataMod_.TablaAsigCurPl,
          &dataMod_.TablaProfTemp, &dataMod_.TablaAulaTemp})
      ASSERT_TRUE(t->open().ok()) << dataMod_.NombreComponente(*t);
    mat_ = NuevaAsignatura("MAT");
    NuevaAsignatura("LEN", 1);
    for (const char* p : {"RE01", "RE03"}) NuevaEntidad(Profesores, p);
    Profesores[0].N = 10;
    Profesores[1].N = 30;
    NuevoGrupo("5Z", "ESO", "1", "Z");
    Grupos[0].N = 10;
    NuevaEntidad(Aulas, "A1");
    Aulas[0].N = 10;
    NuevaEntidad(Aulas, "A2");
    Aulas[1].N = 20;
    FilasNomAsigs();
    FilasEntidades(Profesores);
    FilasEntidades(Grupos);
    FilasEntidades(Aulas);
    // The rows' numbers are those of the model.
    for (auto [t, e] : {std::pair{&dataMod_.TablaProf, Profesores}, {&dataMod_.TablaGrup, Grupos},
                        {&dataMod_.TablaAula, Aulas}})
      for (int i = 0; i < NumEntidades(e); ++i) {
        ASSERT_TRUE(t->locate({{"ID", i}}));
        ASSERT_TRUE(t->edit().ok());
        ASSERT_TRUE(t->field("N").setInt(e[i].N).ok());
        ASSERT_TRUE(t->post().ok());
      }
    // A template with one level and course and two subject names.
    plat::Cursor& nc = dataMod_.TablaNivCurPl;
    ASSERT_TRUE(nc.append().ok());
    nc.field("NIVEL").setString("ESO");
    nc.field("CURSO").setString("1");
    ASSERT_TRUE(nc.post().ok());
    for (const char* a : {"BIO", "FIS"}) {
      ASSERT_TRUE(dataMod_.TablaNomAsgPl.append().ok());
      dataMod_.TablaNomAsgPl.field("ABREV").setString(a);
      ASSERT_TRUE(dataMod_.TablaNomAsgPl.post().ok());
    }
    plat::Cursor& ac = dataMod_.TablaAsigCurPl;
    ASSERT_TRUE(ac.append().ok());
    ac.field("ABREV").setString("BIO");
    ASSERT_TRUE(ac.post().ok());
    for (plat::Cursor* t : {&dataMod_.TablaProfTemp, &dataMod_.TablaAulaTemp}) {
      ASSERT_TRUE(t->append().ok());
      t->field("ABREV").setString("NU1");
      ASSERT_TRUE(t->post().ok());
    }
    MaxHorasProf = 6;
    MinHorasProf = 1;
    EnlazaManejadoresDatos(dataMod_);
  }
  void TearDown() override {
    DesenlazaManejadoresDatos(dataMod_);
    ErroresPrueba::TearDown();
  }

  // The table's first row (a subject name, teacher, group or room: the one of ID 0).
  static plat::RecordView Primera(plat::Cursor& t) {
    if (t.fieldIndex("ID") < 0 || !t.locate({{"ID", 0}})) t.first();
    return t.current();
  }

  testing_support::ScriptedMessages mensajes_;
  int mat_ = -1;
};

TEST_F(ValorTecleadoTest, EveryKindOfFieldIsJudgedByOneCheck) {
  const std::string vacia = "La abreviatura no puede quedar vac\xED" "a.";
  struct Caso {
    plat::Cursor* tabla;
    const char* campo;
    const char* texto;
    const char* rechazo;  // "" taken
    const char* valor;    // what is stored when taken
  };
  TDataMod& dm = dataMod_;
  const Caso casos[] = {
      // A code cannot be emptied, wherever it is typed.
      {&dm.TablaNomAsg, "ABREV", "", vacia.c_str(), ""},
      {&dm.TablaNomAsg, "ABREV", "   ", vacia.c_str(), ""},
      {&dm.TablaProf, "ABREV", "", vacia.c_str(), ""},
      {&dm.TablaGrup, "ABREV", " ", vacia.c_str(), ""},
      {&dm.TablaAula, "ABREV", "", vacia.c_str(), ""},
      {&dm.TablaNomAsgPl, "ABREV", "", vacia.c_str(), ""},
      {&dm.TablaAsigCurPl, "ABREV", "", vacia.c_str(), ""},
      {&dm.TablaProfTemp, "ABREV", "", vacia.c_str(), ""},
      {&dm.TablaAulaTemp, "ABREV", "", vacia.c_str(), ""},
      {&dm.TablaProf, "ABREV", "RE03", "La abreviatura RE03 ya existe.", ""},
      {&dm.TablaProf, "ABREV", "RE09", "", "RE09"},
      // A "*" in a teacher's, group's or room's code would make it a pattern.
      {&dm.TablaProf, "ABREV", "R*", "'R*': La abreviatura no puede llevar '*'.", ""},
      {&dm.TablaAula, "ABREV", "A*", "'A*': La abreviatura no puede llevar '*'.", ""},
      {&dm.TablaGrup, "ABREV", "*Z", "'*Z': La abreviatura no puede llevar '*'.", ""},
      {&dm.TablaProfTemp, "ABREV", "N*", "'N*': La abreviatura no puede llevar '*'.", ""},
      // A code is another's also apart from case; the message names the other's code.
      {&dm.TablaProf, "ABREV", "re03", "La abreviatura RE03 ya existe.", ""},
      {&dm.TablaNomAsg, "ABREV", "Len", "La abreviatura LEN ya existe.", ""},
      {&dm.TablaProf, "ABREV", "Re01", "", "Re01"},  // its own code in another case
      // A subject name's weight goes from 1 to 5, in the data check's words.
      {&dm.TablaNomAsg, "POND", "0", "Ponderaci\xF3n err\xF3nea en l\xEDnea n\xBA 1 (entre 1 y 5)", ""},
      {&dm.TablaNomAsg, "POND", "7", "Ponderaci\xF3n err\xF3nea en l\xEDnea n\xBA 1 (entre 1 y 5)", ""},
      {&dm.TablaNomAsgPl, "POND", "6", "Ponderaci\xF3n err\xF3nea en l\xEDnea n\xBA ? (entre 1 y 5)", ""},
      {&dm.TablaNomAsg, "POND", "5", "", "5"},
      // A number another teacher, group or room has.
      {&dm.TablaProf, "N", "30", "El n\xFAmero 30 ya existe.", ""},
      {&dm.TablaProf, "N", " 30 ", "El n\xFAmero 30 ya existe.", ""},
      {&dm.TablaProf, "N", "10", "", "10"},  // its own
      {&dm.TablaProf, "N", "40", "", "40"},
      {&dm.TablaAula, "N", "20", "El n\xFAmero 20 ya existe.", ""},
      {&dm.TablaGrup, "N", "20", "", "20"},  // a room's number, not a group's
      {&dm.TablaProf, "N", "x", "'x' no es un valor entero v\xE1lido", ""},
      // Names that must name an entry of their list.
      {&dm.TablaGrup, "TUTOR", "ZZ99", "'ZZ99': Profesor desconocido.", ""},
      {&dm.TablaGrup, "TUTOR", "*", "'*': Profesor desconocido.", ""},
      {&dm.TablaGrup, "TUTOR", "RE03", "", "RE03"},
      {&dm.TablaGrup, "TUTOR", "", "", ""},  // no tutor
      // A name equal to an entry's apart from case is that entry, in its own spelling, as
      // the list marks it and Enter takes it; a prefix names none.
      {&dm.TablaGrup, "TUTOR", "re03", "", "RE03"},
      {&dm.TablaAsig, "PROF", "re01", "", "RE01"},
      {&dm.TablaAsig, "PROF", "Re03", "", "RE03"},
      {&dm.TablaAsig, "PROF", "RE01", "", "RE01"},
      {&dm.TablaAsig, "PROF", "re0", "'re0': Profesor desconocido.", ""},
      {&dm.TablaAsig, "PROF", "RE*", "", "RE*"},  // a pattern stands as typed
      {&dm.TablaAsig, "GRUP", "5z", "", "5Z"},
      {&dm.TablaAsig, "GRUP", "zzq", "'zzq': Grupo desconocido.", ""},
      {&dm.TablaAsig, "ASIG", "mat", "", "MAT"},
      {&dm.TablaAsig, "ASIG", "ma", "'ma': Asignatura desconocida.", ""},
      {&dm.TablaAsig, "AULA2", "a2", "", "A2"},
      {&dm.TablaAsig, "ACTIV", "len", "", "LEN"},
      {&dm.TablaAsig, "ACTIV", "mat", "'mat': Asignatura desconocida.", ""},  // no activity
      {&dm.TablaAsigCurPl, "ABREV", "ZZZ", "'ZZZ': Asignatura desconocida.", ""},
      {&dm.TablaAsigCurPl, "ABREV", "FIS", "", "FIS"},
      {&dm.TablaNomAsg, "ACTIV", "4", "'4': Activ. admite 1 (el nombre se usa como actividad) o 0.",
       ""},
      {&dm.TablaNomAsg, "ACTIV", "-1",
       "'-1': Activ. admite 1 (el nombre se usa como actividad) o 0.", ""},
      {&dm.TablaNomAsg, "ACTIV", "1", "", "1"},
      {&dm.TablaNomAsg, "ACTIV", "", "", "0"},
      // A blank limit takes its default.
      {&dm.TablaProf, "MAXHDIA", "", "", "6"},
      {&dm.TablaProf, "MINHDIA", "  ", "", "1"},
      {&dm.TablaProfTemp, "MAXHDIA", "", "", "6"},
      {&dm.TablaProf, "MAXHDIA", "3", "", "3"},
      // A teacher's hours a day go from 0 to 20, as the general parameters' do.
      {&dm.TablaProf, "MAXHDIA", "20", "", "20"},
      {&dm.TablaProf, "MAXHDIA", "25",
       "'25': Las horas al d\xED" "a de un profesor van de 0 a 20, como en los par\xE1metros "
       "generales.",
       ""},
      {&dm.TablaProf, "MINHDIA", "-1",
       "'-1': Las horas al d\xED" "a de un profesor van de 0 a 20, como en los par\xE1metros "
       "generales.",
       ""},
      {&dm.TablaProfTemp, "MAXHDIA", "21",
       "'21': Las horas al d\xED" "a de un profesor van de 0 a 20, como en los par\xE1metros "
       "generales.",
       ""},
      {&dm.TablaGrup, "MAXALUM", "", "", "0"},
      {&dm.TablaAula, "MAXALUM", "", "", "0"},
      {&dm.TablaNomAsg, "POND", "", "", "1"},
      {&dm.TablaNomAsgPl, "POND", "", "", "1"},
      // Other fields as typed.
      {&dm.TablaProf, "NOMBRE", "", "", ""},
      {&dm.TablaGrup, "DESCRIP", "", "", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(dm.NombreComponente(*c.tabla)) + "." + c.campo + " '" + c.texto + "'");
    const JuicioValor j = JuzgaValor(*c.tabla, Primera(*c.tabla), c.campo, c.texto);
    EXPECT_EQ(j.rechazo, c.rechazo);
    if (j.Admitido()) {
      EXPECT_EQ(j.valor, c.valor);
    }
  }
  // The judgement tells; the editor shows the message.
  EXPECT_TRUE(mensajes_.shown().empty());
}

// A connection level is a flexible connection's: on a line without one it is refused in
// the data check's words, with the line's number; with one, or blank, it is taken.
TEST_F(ValorTecleadoTest, ALevelNeedsAFlexibleConnection) {
  plat::Cursor& t = dataMod_.TablaAsig;
  dataMod_.CargaMasiva = 1;
  AnadeFila(t, 4, 0, {{"ASIG", "MAT"}});
  AnadeFila(t, 5, 1, {{"ASIG", "MAT"}, {"NCONFLEX", "7"}});
  dataMod_.CargaMasiva = 0;
  struct Caso {
    int id;
    const char* nivel;
    const char* rechazo;
  };
  const Caso casos[] = {
      {0, "3",
       "Hay nivel de conexi\xF3n sin n\xBA de conexi\xF3n flexible en l\xEDnea n\xBA 4"},
      {0, "", ""},
      {1, "3", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.id) + " '" + c.nivel + "'");
    ASSERT_TRUE(t.locate({{"ID", c.id}}));
    EXPECT_EQ(JuzgaValor(t, t.current(), "NIVELCON", c.nivel).rechazo, c.rechazo);
  }
}

// A line's rooms go in order: a room after an empty one is refused, naming the room to
// type first; after a room, or blank, it is taken.
TEST_F(ValorTecleadoTest, RoomsGoInOrder) {
  plat::Cursor& t = dataMod_.TablaAsig;
  dataMod_.CargaMasiva = 1;
  AnadeFila(t, 1, 0, {{"ASIG", "MAT"}, {"AULA0", "A1"}});
  dataMod_.CargaMasiva = 0;
  ASSERT_TRUE(t.locate({{"ID", 0}}));
  const plat::RecordView fila = t.current();
  EXPECT_EQ(JuzgaValor(t, fila, "AULA1", "A2").rechazo, "");
  EXPECT_EQ(JuzgaValor(t, fila, "AULA2", "A2").rechazo,
            "'A2': Escriba antes Aula2: las aulas de una l\xEDnea van en orden.");
  EXPECT_EQ(JuzgaValor(t, fila, "AULA2", "").rechazo, "");
  // An unknown room is told as such first.
  EXPECT_EQ(JuzgaValor(t, fila, "AULA2", "ZZ").rechazo, "'ZZ': Aula desconocida.");
}

// A box that stands for one teacher, group or room (a reassignment, a free text's owner)
// takes a name in any case as the entry spells it; an unknown name, a prefix, a pattern and
// a text longer than a code are refused; a blank names none.
TEST_F(ValorTecleadoTest, ABoxForOneRecordNamesOneEntry) {
  struct Caso {
    const char* campo;
    const char* texto;
    const char* rechazo;  // "" taken; "?" refused, whatever the words
    const char* valor;
  };
  const Caso casos[] = {
      {"PROF", "RE01", "", "RE01"},
      {"PROF", "re03", "", "RE03"},
      {"PROF", "Re01", "", "RE01"},
      {"PROF", "", "", ""},
      {"PROF", "zzzz", "'zzzz': Profesor desconocido.", ""},
      {"PROF", "re0", "'re0': Profesor desconocido.", ""},
      {"PROF", "RE*", "'RE*': Profesor desconocido.", ""},
      {"PROF", "*", "'*': Profesor desconocido.", ""},
      {"PROF", "reXQ YQ", "?", ""},
      {"GRUP", "5z", "", "5Z"},
      {"GRUP", "5Y", "'5Y': Grupo desconocido.", ""},
      {"GRUP", "5*", "'5*': Grupo desconocido.", ""},
      {"AULA0", "a2", "", "A2"},
      {"AULA0", "A3", "'A3': Aula desconocida.", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.campo) + " '" + c.texto + "'");
    const JuicioValor j = JuzgaEntidadNombrada(c.campo, c.texto);
    if (std::string(c.rechazo) == "?") {
      EXPECT_FALSE(j.Admitido());
      continue;
    }
    EXPECT_EQ(j.rechazo, c.rechazo);
    if (j.Admitido()) {
      EXPECT_EQ(j.valor, c.valor);
    }
  }
  EXPECT_TRUE(mensajes_.shown().empty());
}

}  // namespace
