// The availability and preference editor's logic: composition, keys per owner, the
// stored forms of a grid and of a condition text, storing into the owner's row and
// record, the grid clipboard, the counts of the status line, the owner chosen for the
// current row, the line grid rules and the preference summary.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "dataentry/Preferencias.h"
#include "dataentry/TablasModelo.h"
#include "files/Config.h"
#include "model/Condiciones.h"
#include "model/Entorno.h"
#include "model/Medidas.h"
#include "support/ErroresPrueba.h"

namespace {

using errores_prueba::ErroresPrueba;

const std::string kMedio = "\xBD";

TEST(SesionesPorDefectoTest, SplitsHoursIntoSessions) {
  struct Caso {
    const char* nhoras;
    std::string sesi;
  };
  const Caso casos[] = {
      {"0", ""},
      {"", ""},
      {"3", "111"},
      {"2\xBD", "11" + kMedio},
      {"14", std::string(14, '1')},
      {"14\xBD", std::string(7, '2') + kMedio},
      {"15", std::string(7, '2') + "1"},
      {"15\xBD", std::string(7, '2') + "1" + kMedio},
      {"28", std::string(14, '2')},
      {"28\xBD", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nhoras);
    EXPECT_EQ(SesionesPorDefecto(c.nhoras), c.sesi);
  }
}

TEST(TeclaCeldaTest, KeysPerOwner) {
  struct Caso {
    char tipo, tecla, actual;
    char codigo;
    bool avanzar;
  };
  const Caso casos[] = {
      {PrefProfesor, 'X', '.', 'x', true},  // capitals become small and the cursor moves
      {PrefProfesor, 'p', '.', 'p', true},
      {PrefProfesor, '5', '.', '.', true},  // a digit is no teacher code
      {PrefProfesor, 'q', 'x', '.', true},
      {PrefGrupo, 'O', '.', 'o', true},
      {PrefGrupo, '1', '.', '.', true},
      {PrefAula, '5', '.', '5', true},  // a room keeps its capacity digits
      {PrefAula, '0', '.', '.', true},
      {PrefProfesor, ' ', '.', 'p', false},  // Space cycles and stays
      {PrefProfesor, ' ', 'o', '.', false},
      {PrefAula, ' ', 'o', '1', false},
      {PrefAula, ' ', '9', '.', false},
      {PrefProfesor, ' ', '7', '.', true},  // outside the cycle: the space is filtered
      {PrefProfesor, '\r', 'x', 0, true},   // Enter only moves on
      {PrefLinea, 'X', '.', 'x', true},     // not filtered: the cell edit restores it
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(1, c.tipo) + " '" + c.tecla + "' on '" + c.actual + "'");
    const TTeclaPref t = TeclaCelda(c.tipo, c.tecla, c.actual);
    EXPECT_EQ(t.codigo, c.codigo);
    EXPECT_EQ(t.avanzar, c.avanzar);
  }
}

TEST(PartirCuadroTest, StoredFormsOfShortAndLongWeeks) {
  char cuadro[CeldasSemana];
  for (int i = 0; i < CeldasSemana; ++i) cuadro[i] = "px"[i % 2];
  // 5 days x 6 hours: everything in CUAD1, CUAD2 empty.
  auto [a1, a2] = PartirCuadro(cuadro, 60);
  EXPECT_EQ(a1, std::string(cuadro, 60));
  EXPECT_EQ(a2, "");
  // 7 days x 20 hours: 200 and 80.
  auto [b1, b2] = PartirCuadro(cuadro, 280);
  EXPECT_EQ(b1.size(), 200u);
  EXPECT_EQ(b2, std::string(cuadro + 200, 80));
  char leido[CeldasSemana];
  LeerCuadro(leido, b1, b2, 280);
  EXPECT_EQ(std::string(leido, 280), std::string(cuadro, 280));
}

// A text stored for a shorter week leaves the new slots free, not zero bytes that would
// cut the grid short in the model.
TEST(PartirCuadroTest, ShortStoredTextIsPaddedFree) {
  char leido[CeldasSemana];
  LeerCuadro(leido, std::string(60, 'x'), "", 240);
  EXPECT_EQ(std::string(leido, 60), std::string(60, 'x'));
  EXPECT_EQ(std::string(leido + 60, CeldasSemana - 60), std::string(CeldasSemana - 60, '.'));
  LeerCuadro(leido, std::string(200, 'z'), "xx", 240);
  EXPECT_EQ(std::string(leido + 200, 4), "xx..");
  // A zero byte inside the stored text ends it.
  LeerCuadro(leido, std::string("pp\0pp", 5), "", 60);
  EXPECT_EQ(std::string(leido, 5), "pp...");
}

class PreferenciasTest : public ErroresPrueba {
 protected:
  void SetUp() override {
    ErroresPrueba::SetUp();
    NumDias = 5;
    NumHoras = 6;
    UsarMediasHoras = 1;
    for (plat::Cursor* t : {&dataMod_.TablaProfList, &dataMod_.TablaGrupList,
                            &dataMod_.TablaAulaList, &dataMod_.TablaNomAsgList})
      ASSERT_TRUE(t->open().ok());
    DatosModificados = false;
    CambiosPestana = CambiosSinComprobar = 0;
  }
  // A teacher whose record and row hold the grid and text.
  int Profesor(const char* abrev, char codigo = '.') {
    const int p = NuevaEntidad(Profesores, abrev);
    std::memset(Profesores[p].CuadroHorario, codigo, CeldasSemana);
    AnadeFila(dataMod_.TablaProf, p + 1, p,
              {{"ABREV", abrev}, {"CUAD1", std::string(60, codigo)}, {"CUAD2", ""}});
    return p;
  }
  // The editor loaded with the teacher on the teachers tab.
  TEditorPref Editor(const char* abrev) {
    TEditorPref e;
    EXPECT_TRUE(dataMod_.TablaProf.locate({{"ABREV", plat::Value(abrev)}}));
    TOrigenPref o;
    o.pestana = Pestana::Profes;
    o.tablaEntidad = &dataMod_.TablaProf;
    EXPECT_EQ(CargarPreferencias(e, o), &dataMod_.TablaProf);
    ComponerCuadro(e);
    return e;
  }
  std::string Fila(const char* campo) { return dataMod_.TablaProf.field(campo).asString(); }
  static std::string Canonico(const char* texto) {
    char codigo[TamCondicion];
    TextoACondicion(codigo, texto);
    char salida[TamTextoCondicion];
    CondicionATexto(codigo, salida, sizeof salida);
    return salida;
  }
};

// The condition text wins over the hand-set grid; the hand-set code under it comes back
// when the entry goes.
TEST_F(PreferenciasTest, ConditionTextBeatsTheHandSetGrid) {
  const int p = Profesor("PEP", 'p');
  TEditorPref e = Editor("PEP");
  EXPECT_EQ(e.TipoPref, PrefProfesor);
  EXPECT_TRUE(e.CuadroEditable);
  EXPECT_EQ(std::string(e.CuadroMostrado, 60), std::string(60, 'p'));
  const std::string texto = Canonico("Lx(1,3)");
  ASSERT_FALSE(texto.empty());
  EXPECT_TRUE(GuardarTextoPref(e, texto, &dataMod_.TablaProf));
  EXPECT_EQ(Fila("PREF"), texto);
  EXPECT_EQ(std::memcmp(
                Profesores[p].PREF,
                [&] {
                  static char c[TamCondicion];
                  TextoACondicion(c, texto.c_str());
                  return c;
                }(),
                TamCondicion),
            0);
  int fijadas = 0;
  for (int s = 0; s < 60; ++s)
    if (e.CuadroMostrado[s] == 'x') {
      ++fijadas;
      EXPECT_EQ(e.CuadroPropio[s], 'p');
      // Typing there changes nothing: the condition holds the cell.
      EXPECT_FALSE(FinEdicionCelda(e, s, 'z'));
      EXPECT_EQ(e.CuadroMostrado[s], 'x');
      EXPECT_EQ(e.CuadroPropio[s], 'p');
    }
  EXPECT_GT(fijadas, 0);
  EXPECT_EQ(e.CuadroMostrado[Slot(1, 0)], 'p');  // Tuesday untouched
  GuardarTextoPref(e, "", &dataMod_.TablaProf);
  EXPECT_EQ(std::string(e.CuadroMostrado, 60), std::string(60, 'p'));
}

// A cell edit reaches the hand-set grid; without half-hour mode both halves of the hour.
TEST_F(PreferenciasTest, CellEditStoresIntoRowAndRecord) {
  const int p = Profesor("PEP");
  for (int medias : {1, 0}) {
    SCOPED_TRACE(medias);
    UsarMediasHoras = medias;
    TEditorPref e = Editor("PEP");
    DatosModificados = false;
    // Storing an unchanged grid keeps the flag.
    EXPECT_FALSE(GuardarCuadro(e, &dataMod_.TablaProf));
    EXPECT_FALSE(DatosModificados);
    const int s = Slot(2, 3);
    EXPECT_TRUE(FinEdicionCelda(e, s, 'x'));
    EXPECT_EQ(e.CuadroPropio[s + 1], medias ? '.' : 'x');
    EXPECT_TRUE(GuardarCuadro(e, &dataMod_.TablaProf));
    EXPECT_TRUE(DatosModificados);
    EXPECT_EQ(CambiosPestana, 1);
    EXPECT_EQ(CambiosSinComprobar, 1);
    EXPECT_EQ(Fila("CUAD1")[s], 'x');
    EXPECT_EQ(Fila("CUAD1").size(), 60u);
    EXPECT_EQ(Fila("CUAD2"), "");
    EXPECT_EQ(Profesores[p].CuadroHorario[s], 'x');
    EXPECT_EQ(Profesores[p].CuadroHorario[s + 1], medias ? '.' : 'x');
    FinEdicionCelda(e, s, '.');
    FinEdicionCelda(e, s + 1, '.');
    GuardarCuadro(e, &dataMod_.TablaProf);
  }
}

TEST_F(PreferenciasTest, LongWeekIsStoredInBothFields) {
  NumDias = 7;
  NumHoras = 20;
  Profesor("PEP");
  TEditorPref e = Editor("PEP");
  FinEdicionCelda(e, 279, 'z');
  FinEdicionCelda(e, 0, 'x');
  EXPECT_TRUE(GuardarCuadro(e, &dataMod_.TablaProf));
  EXPECT_EQ(Fila("CUAD1").size(), 200u);
  EXPECT_EQ(Fila("CUAD1")[0], 'x');
  EXPECT_EQ(Fila("CUAD2").size(), 80u);
  EXPECT_EQ(Fila("CUAD2").back(), 'z');
}

// What an owner may hold: alternation only for lines, capacity only for rooms.
TEST_F(PreferenciasTest, ConditionTextIsSanitisedPerOwner) {
  const std::string alt = Canonico("Alt");
  ASSERT_EQ(alt, "Alt");
  EXPECT_EQ(SaneaTextoPref(PrefProfesor, "Alt"), "");
  EXPECT_EQ(SaneaTextoPref(PrefLinea, "Alt"), "Alt");
  EXPECT_EQ(SaneaTextoPref(PrefProfesor, "Lx(1,3) aLT"), Canonico("Lx(1,3)"));
  const std::string conX = Canonico("Lx(1,3)");
  EXPECT_EQ(SaneaTextoPref(PrefProfesor, "Lx(1,3) Alt"), conX);
  const std::string capacidad = Canonico("L2(1,3)");
  ASSERT_FALSE(capacidad.empty());
  EXPECT_EQ(SaneaTextoPref(PrefAula, "L2(1,3)"), capacidad);
  EXPECT_EQ(SaneaTextoPref(PrefGrupo, "L2(1,3)"), "");
  EXPECT_EQ(SaneaTextoPref(PrefGrupo, "L2(1,3) Mx(2,4)"), Canonico("Mx(2,4)"));
  // A capacity entry at the very start: only the text's own characters are blanked.
  EXPECT_EQ(SaneaTextoPref(PrefGrupo, "2(1,3)"), "");
  EXPECT_EQ(SaneaTextoPref(PrefProfesor, "2(1,3)Mx(2,4)"), Canonico("Mx(2,4)"));
  // Only the first 80 characters are looked at.
  const std::string largo = std::string(79, ' ') + "Alt";
  EXPECT_EQ(SaneaTextoPref(PrefProfesor, largo), Canonico(largo.c_str()));
}

// The editor stores into the row it was loaded from, also after the table moved to
// another teacher (a navigator's arrow): that row keeps what it had.
TEST_F(PreferenciasTest, StoresIntoTheRowItShowsAfterTheTableMoved) {
  const int pep = Profesor("PEP");
  const int ana = Profesor("ANA");
  TEditorPref e = Editor("PEP");
  plat::Cursor& t = dataMod_.TablaProf;
  ASSERT_TRUE(t.locate({{"ABREV", plat::Value("ANA")}}));
  const int s = Slot(0, 0);
  EXPECT_TRUE(FinEdicionCelda(e, s, 'x'));
  EXPECT_TRUE(GuardarCuadro(e, &t));
  EXPECT_TRUE(GuardarTextoPref(e, Canonico("Mz(1,2)"), &t));
  EXPECT_EQ(Fila("ABREV"), "ANA");  // the table stays where it was moved
  EXPECT_EQ(Fila("CUAD1"), std::string(60, '.'));
  EXPECT_EQ(Fila("PREF"), "");
  EXPECT_EQ(Profesores[ana].CuadroHorario[s], '.');
  ASSERT_TRUE(t.locate({{"ABREV", plat::Value("PEP")}}));
  EXPECT_EQ(Fila("CUAD1")[s], 'x');
  EXPECT_EQ(Fila("PREF"), Canonico("Mz(1,2)"));
  EXPECT_EQ(Profesores[pep].CuadroHorario[s], 'x');
}

// A condition text is kept by the bytes its 80-character field stores, a line break as
// two: entries that would not fit are never stored cut.
TEST_F(PreferenciasTest, ConditionTextKeptByStoredBytes) {
  const std::string diez[] = {"Lx(1,2)", "Mx(1,2)", "Xx(1,2)", "Jx(1,2)", "Vx(1,2)",
                              "Lp(3,4)", "Mp(3,4)", "Xp(3,4)", "Jp(3,4)", "Vp(3,4)"};
  std::string lineas, blancos;
  for (const std::string& d : diez) {
    lineas += (lineas.empty() ? "" : "\r\n") + d;
    blancos += (blancos.empty() ? "" : " ") + d;
  }
  ASSERT_EQ(lineas.size(), 88u);
  ASSERT_EQ(blancos.size(), 79u);
  struct Caso {
    const char* nombre;
    std::string texto;
    bool cabe;
    std::string guardado;
  };
  const Caso casos[] = {
      {"few entries stay a line each", "Lx(1,2) Mx(1,2)", true, "Lx(1,2)\r\nMx(1,2)"},
      {"ten entries on one line stay on one", blancos, true, blancos},
      {"ten entries on ten lines are more than the field", lineas, false, ""},
  };
  Profesor("PEP");
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    TEditorPref e = Editor("PEP");
    const std::string antes = Fila("PREF");
    EXPECT_EQ(TextoPrefCabe(PrefProfesor, c.texto), c.cabe);
    EXPECT_EQ(GuardarTextoPref(e, c.texto, &dataMod_.TablaProf), c.cabe);
    EXPECT_EQ(Fila("PREF"), c.cabe ? c.guardado : antes);
    EXPECT_LE(Fila("PREF").size(), 80u);
    if (!c.cabe) continue;
    // What is stored reads back as every entry of the text.
    char leido[TamCondicion], escrito[TamCondicion];
    TextoACondicion(leido, Fila("PREF").c_str());
    TextoACondicion(escrito, c.texto.c_str());
    EXPECT_EQ(std::memcmp(leido, escrito, TamCondicion), 0);
  }
}

TEST(RecortaTextoPrefTest, CutsAtTheFieldNeverInsideALineBreak) {
  const std::string a78(78, 'a');
  EXPECT_EQ(RecortaTextoPref("corto"), "corto");
  EXPECT_EQ(RecortaTextoPref(a78 + "bc" + "d"), a78 + "bc");
  EXPECT_EQ(RecortaTextoPref(a78 + "b\r\nc"), a78 + "b");
  EXPECT_EQ(RecortaTextoPref(a78 + "\r\nc"), a78 + "\r\n");
}

TEST_F(PreferenciasTest, CountsOfTheStatusLine) {
  const int p = Profesor("PEP");
  plat::setField(Profesores[p].NOMBRE, "Pepe");
  const int mat = NuevoNomAsig("MAT");
  const int g = NuevaEntidad(Grupos, "1A");
  for (const char* horas : {"3", "2\xBD"}) {
    const int l = NuevaLinea(mat, g, p, Ninguno);
    plat::setField(LineasAsig[l].ASIG, "MAT");
    plat::setField(LineasAsig[l].GRUP, "1A");
    plat::setField(LineasAsig[l].PROF, "PEP");
    plat::setField(LineasAsig[l].NHORAS, horas);
  }
  std::memset(Profesores[p].CuadroHorario + Slot(0, 0), 'x', 12);  // Monday prohibited
  TEditorPref e = Editor("PEP");
  const TRecuentoPref r = Recuento(e);
  EXPECT_EQ(r.anchoLeyenda, 82);
  EXPECT_EQ(r.nombre, "PEP >> Pepe");
  EXPECT_EQ(r.tot, 11);
  EXPECT_EQ(r.real, HorasClaseProfesor(p));
  EXPECT_EQ(r.disp, 48);
  EXPECT_EQ(TextoRecuento(r),
            "Tot:5.5 Real:" + std::string(r.real ? std::to_string(r.real / 2) : "0") +
                (r.real % 2 ? ".5" : ".0") + " Disp:24.0 ");
  // A subject line: its own hours, its combined grid.
  TEditorPref linea;
  linea.TipoPref = PrefLinea;
  linea.LineaPref = 0;
  ComponerCuadro(linea);
  EXPECT_FALSE(linea.CuadroEditable);
  EXPECT_EQ(linea.CuadroMostrado[Slot(0, 0)], 'x');  // the teacher's prohibition
  const TRecuentoPref rl = Recuento(linea);
  EXPECT_EQ(rl.tot, 6);
  EXPECT_EQ(rl.real, 6);
  EXPECT_EQ(rl.nombre, "MAT >> ");
  // A shown grid of a line is not editable.
  EXPECT_FALSE(FinEdicionCelda(linea, Slot(1, 0), 'z'));
  EXPECT_EQ(linea.CuadroMostrado[Slot(1, 0)], '.');
  // No owner: all zero; a room's legend shows the digits.
  EXPECT_EQ(TextoRecuento(Recuento(TEditorPref())), "Tot:0.0 Real:0.0 Disp:0.0 ");
  TEditorPref aula;
  aula.TipoPref = PrefAula;
  aula.AbrevPref = "NADA";
  EXPECT_EQ(Recuento(aula).anchoLeyenda, 186);
  EXPECT_EQ(Recuento(aula).nombre, "");
}

TEST_F(PreferenciasTest, CutAndPasteMoveGridAndText) {
  const int a = Profesor("PEP", 'p');
  const int b = Profesor("ANA");
  TEditorPref e = Editor("PEP");
  const std::string texto = Canonico("Vz(1,2)");
  GuardarTextoPref(e, texto, &dataMod_.TablaProf);
  EXPECT_FALSE(e.HayCopia);
  PegarCuadro(e, &dataMod_.TablaProf);  // nothing to paste yet
  EXPECT_EQ(e.TextoPref, texto);
  CortarCuadro(e, &dataMod_.TablaProf);
  EXPECT_TRUE(e.HayCopia);
  EXPECT_EQ(Fila("PREF"), "");
  EXPECT_EQ(Fila("CUAD1"), std::string(60, '.'));
  EXPECT_EQ(Profesores[a].CuadroHorario[0], '.');
  // Onto another teacher.
  TEditorPref f = Editor("ANA");
  f.HayCopia = true;
  std::memcpy(f.CuadroCopiado, e.CuadroCopiado, sizeof f.CuadroCopiado);
  f.PrefCopiada = e.PrefCopiada;
  PegarCuadro(f, &dataMod_.TablaProf);
  EXPECT_EQ(Fila("ABREV"), "ANA");
  EXPECT_EQ(Fila("PREF"), texto);
  EXPECT_EQ(Fila("CUAD1"), std::string(60, 'p'));
  EXPECT_EQ(Profesores[b].CuadroHorario[5], 'p');
}

// The owner of the current row on the subject-lines tab follows the selected column.
TEST_F(PreferenciasTest, OwnerChosenByColumn) {
  const int p = Profesor("PEP", 'p');
  const int g = NuevaEntidad(Grupos, "1A");
  AnadeFila(dataMod_.TablaGrup, 1, g, {{"ABREV", "1A"}, {"CUAD1", std::string(60, 'z')}});
  const int a = NuevaEntidad(Aulas, "LAB");
  AnadeFila(dataMod_.TablaAula, 1, a, {{"ABREV", "LAB"}, {"CUAD1", std::string(60, '3')}});
  const int mat = NuevoNomAsig("MAT");
  const int l = NuevaLinea(mat, g, p, a);
  plat::setField(LineasAsig[l].ASIG, "MAT");
  plat::setField(LineasAsig[l].GRUP, "1A");
  plat::setField(LineasAsig[l].PROF, "*");
  plat::setField(LineasAsig[l].AULA[0], "LAB");
  LineasAsig[l].NCON = static_cast<int16_t>(Ninguno);
  AnadeFila(dataMod_.TablaAsig, 1, l,
            {{"ASIG", "MAT"}, {"GRUP", "1A"}, {"PROF", "*"}, {"AULA0", "LAB"}, {"AULA1", "A*"},
             {"AULA2", "ZZ9"}});
  for (plat::Cursor* t :
       {&dataMod_.TablaProfList, &dataMod_.TablaGrupList, &dataMod_.TablaAulaList})
    t->refresh();
  struct Caso {
    const char* campo;
    char tipo;
    const char* abrev;
    plat::Cursor* tabla;
    char codigo;
  };
  const Caso casos[] = {
      {"GRUP", PrefGrupo, "1A", &dataMod_.TablaGrupList, 'z'},
      {"AULA0", PrefAula, "LAB", &dataMod_.TablaAulaList, '3'},
      {"PROF", PrefLinea, "MAT", &dataMod_.TablaAsig, 0},   // "*": the line itself
      {"AULA1", PrefLinea, "MAT", &dataMod_.TablaAsig, 0},  // a pattern: the line
      {"AULA2", PrefLinea, "MAT", &dataMod_.TablaAsig, 0},  // no such room: the line
      {"NHORAS", PrefLinea, "MAT", &dataMod_.TablaAsig, 0},
  };
  dataMod_.TablaAsig.first();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.campo);
    TEditorPref e;
    TOrigenPref o;
    o.pestana = Pestana::Asig;
    o.tablaAsig = &dataMod_.TablaAsig;
    o.campo = c.campo;
    o.listaGrupos = &dataMod_.TablaGrupList;
    o.listaProfes = &dataMod_.TablaProfList;
    o.listaAulas = &dataMod_.TablaAulaList;
    EXPECT_EQ(CargarPreferencias(e, o), c.tabla);
    EXPECT_EQ(e.TipoPref, c.tipo);
    EXPECT_EQ(e.AbrevPref, c.abrev);
    if (c.codigo) {
      EXPECT_EQ(e.CuadroPropio[0], c.codigo);
    }
    if (c.tipo == PrefLinea) {
      EXPECT_EQ(e.LineaPref, l);
    }
  }
  // The teacher column with a real teacher loads the teacher.
  dataMod_.TablaAsig.edit();
  dataMod_.TablaAsig.field("PROF").setString("PEP");
  dataMod_.TablaAsig.post();
  TEditorPref e;
  TOrigenPref o;
  o.pestana = Pestana::Asig;
  o.tablaAsig = &dataMod_.TablaAsig;
  o.campo = "PROF";
  o.listaProfes = &dataMod_.TablaProfList;
  EXPECT_EQ(CargarPreferencias(e, o), &dataMod_.TablaProfList);
  EXPECT_EQ(e.TipoPref, PrefProfesor);
  EXPECT_EQ(e.CuadroPropio[0], 'p');
  // The departments table loads nothing and keeps the owner.
  o.departamentos = true;
  EXPECT_EQ(CargarPreferencias(e, o), nullptr);
  EXPECT_EQ(e.TipoPref, PrefProfesor);
  // The cross table's line.
  TOrigenPref cruce;
  cruce.pestana = Pestana::PGA;
  cruce.lineaCruce = l;
  EXPECT_EQ(CargarPreferencias(e, cruce), nullptr);
  EXPECT_EQ(e.TipoPref, PrefLinea);
  EXPECT_EQ(e.LineaPref, l);
  cruce.lineaCruce = Ninguno;
  CargarPreferencias(e, cruce);
  EXPECT_EQ(e.TipoPref, PrefNinguno);
}

// The line of the current row is found whatever form its condition text is kept in: an
// entry a line, the whole on one line when that would not fit its field, or as typed.
TEST_F(PreferenciasTest, LineFoundWhateverFormItsConditionIsKeptIn) {
  const std::string diez =
      "Lx(1,2) Mx(1,2) Xx(1,2) Jx(1,2) Vx(1,2) Lp(3,4) Mp(3,4) Xp(3,4) "
      "Jp(3,4) Vp(3,4)";
  char codigo[TamCondicion];
  TextoACondicion(codigo, diez.c_str());
  const std::string guardado = TextoCondicionGuardado(codigo);
  ASSERT_EQ(guardado.find('\r'), std::string::npos) << "ten entries are kept on one line";
  ASSERT_GT(Canonico(diez.c_str()).size(), 80u);
  struct Caso {
    const char* nombre;
    std::string condicion;  // what the line holds
    std::string fila;       // what the row's PREF holds
  };
  const Caso casos[] = {
      {"an entry a line", "Lx(1,2) Mp(3,4)", Canonico("Lx(1,2) Mp(3,4)")},
      {"ten entries kept on one line", diez, guardado},
      {"as typed", "Lx(1,2) Mp(3,4)", "lx(1,2)   Mp(3,4)"},
      {"none", "", ""},
  };
  const int mat = NuevoNomAsig("MAT");
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    ASSERT_TRUE(dataMod_.TablaAsig.emptyTable().ok());
    NumLineasAsig = 0;
    // A line of the same subject with another condition comes first: it is not the row's.
    for (const std::string& condicion : {std::string("Vz(0,1)"), c.condicion}) {
      const int l = NuevaLinea(mat, Ninguno, Ninguno, Ninguno);
      plat::setField(LineasAsig[l].ASIG, "MAT");
      plat::setField(LineasAsig[l].PROF, "*");
      LineasAsig[l].NCON = static_cast<int16_t>(Ninguno);
      TextoACondicion(LineasAsig[l].PREF, condicion.c_str());
    }
    AnadeFila(dataMod_.TablaAsig, 1, 1, {{"ASIG", "MAT"}, {"PROF", "*"}, {"PREF", c.fila}});
    dataMod_.TablaAsig.first();
    TEditorPref e;
    TOrigenPref o;
    o.pestana = Pestana::Asig;
    o.tablaAsig = &dataMod_.TablaAsig;
    o.campo = "NHORAS";
    EXPECT_EQ(CargarPreferencias(e, o), &dataMod_.TablaAsig);
    EXPECT_EQ(e.TipoPref, PrefLinea);
    EXPECT_EQ(e.LineaPref, 1);
    EXPECT_EQ(e.AbrevPref, "MAT");
  }
}

TEST_F(PreferenciasTest, LineGridRules) {
  plat::Cursor& t = dataMod_.TablaAsig;
  struct Caso {
    const char* asig;
    const char* nhoras;
    const char* sesi;
    bool conSesiones;
    const char* asigDespues;
    const char* sesiDespues;
  };
  const Caso casos[] = {
      {".", "3", "", true, "-", ""},  // the "." rule ends the handling
      {"MAT", "3", "", true, "MAT", "111"},
      {"MAT", "3", "21", true, "MAT", "21"},  // a typed pattern is never replaced
      {"MAT", "", "", true, "MAT", ""},
      {"MAT", "3", "", false, "MAT", ""},  // the teacher-subject grid: the "." rule only
      {".", "", "", false, "-", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.asig) + " " + c.nhoras + " " + c.sesi);
    ASSERT_TRUE(t.emptyTable().ok());
    AnadeFila(t, 1, 0, {{"ASIG", c.asig}, {"NHORAS", c.nhoras}, {"SESI", c.sesi}});
    t.first();
    ReglasCeldaLinea(t, c.conSesiones);
    EXPECT_EQ(t.field("ASIG").asString(), c.asigDespues);
    EXPECT_EQ(t.field("SESI").asString(), c.sesiDespues);
  }
}

// The department plan takes both rules: "." becomes "-" and the sessions still follow
// the hours; each change is stored, also on a row the new-row handler left in edit.
TEST_F(PreferenciasTest, PlanGridRules) {
  plat::Cursor& t = dataMod_.TablaAsigDepart;
  ASSERT_TRUE(t.open().ok());
  struct Caso {
    const char* asig;
    const char* nhoras;
    const char* sesi;
    bool editando;
    const char* asigDespues;
    std::string sesiDespues;
    bool cambia;
  };
  const Caso casos[] = {
      {".", "3", "", false, "-", "111", true},
      {"MAT", "2\xBD", "", false, "MAT", "11" + kMedio, true},
      {"MAT", "3", "21", false, "MAT", "21", true},  // a typed pattern is never replaced
      {"MAT", "", "", false, "MAT", "", false},
      {".", "", "", true, "-", "", true},  // the new row, still in edit
      {"MAT", "4", "", true, "MAT", "1111", true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.asig) + " " + c.nhoras + " " + c.sesi);
    ASSERT_TRUE(t.emptyTable().ok());
    AnadeFila(t, 1, 0,
              {{"ASIG", c.asig}, {"NHORAS", c.nhoras}, {"SESI", c.sesi}, {"NGRUPOS", "2"}});
    t.first();
    if (c.editando) {
      ASSERT_TRUE(t.edit().ok());
    }
    EXPECT_EQ(ReglasCeldaPlan(t), c.cambia);
    EXPECT_EQ(t.state(), plat::CursorState::Browse);
    // What the file holds, not only the buffer.
    plat::Cursor otra(dataMod_.Database, "AsigDepart");
    ASSERT_TRUE(otra.open().ok());
    EXPECT_EQ(otra.field("ASIG").asString(), c.asigDespues);
    EXPECT_EQ(otra.field("SESI").asString(), c.sesiDespues);
    EXPECT_EQ(otra.field("THORAS").asDouble(), 2 * HorasAMedias(c.nhoras) * 0.5);
  }
}

// Before its lines are checked the whole plan shown is tidied, wherever the cursor is.
TEST_F(PreferenciasTest, WholePlanTidiedKeepingThePosition) {
  plat::Cursor& t = dataMod_.TablaAsigDepart;
  ASSERT_TRUE(t.open().ok());
  ASSERT_TRUE(t.setIndexName("N").ok());
  AnadeFila(t, 1, 0, {{"ASIG", "MAT"}, {"NHORAS", "3"}, {"SESI", "21"}});
  AnadeFila(t, 2, 1, {{"ASIG", "LEN"}, {"NHORAS", "2"}, {"SESI", ""}});
  AnadeFila(t, 3, 2, {{"ASIG", "."}, {"NHORAS", ""}, {"SESI", ""}});
  t.first();
  EXPECT_EQ(ReglasPlan(t), 2);
  EXPECT_EQ(t.field("ASIG").asString(), "MAT");
  EXPECT_EQ(t.row(0).field("SESI").asString(), "21");
  EXPECT_EQ(t.row(1).field("SESI").asString(), "11");
  EXPECT_EQ(t.row(2).field("ASIG").asString(), "-");
}

// 5 days x 6 hours: 11 columns, 9 rows; every teacher counted per half-hour.
TEST_F(PreferenciasTest, SummaryGridShapeAndCounts) {
  const int a = Profesor("PEP");
  const int b = Profesor("ANA");
  Profesores[a].CuadroHorario[Slot(0, 0)] = 'x';
  Profesores[b].CuadroHorario[Slot(0, 0)] = 'z';
  Profesores[b].CuadroHorario[Slot(0, 0, 1)] = 'p';
  Profesores[a].CuadroHorario[Slot(4, 5, 1)] = '3';  // a capacity digit: neither
  AbreResumenes();
  const auto c = TablaResumenPref(3, "*", "*", "*", "*");
  CierraResumenes();
  ASSERT_EQ(c.size(), 9u);
  ASSERT_EQ(c[0].size(), 11u);
  EXPECT_EQ(c[1][0], "Hora");
  EXPECT_EQ(c[0][1], std::string(plat::fieldView(NombresDias[0])));
  EXPECT_EQ(c[0][2], "");
  EXPECT_EQ(c[1][1], "1\xAA/2");
  EXPECT_EQ(c[1][2], "2\xAA/2");
  EXPECT_EQ(c[2][1], ".p/xz");
  EXPECT_EQ(c[3][0], " 1");
  EXPECT_EQ(c[3][1], "0/2");  // both prohibited in the first half
  EXPECT_EQ(c[3][2], "2/0");  // "." and "p" both free
  EXPECT_EQ(c[4][1], "2/0");
  EXPECT_EQ(c[8][10], "1/0");
  // Without half-hour mode the halves are not titled.
  UsarMediasHoras = 0;
  const auto d = TablaResumenPref(3, "*", "*", "*", "*");
  EXPECT_EQ(d[1][1], "");
  // The filter takes the first four characters, trimmed.
  const auto e = TablaResumenPref(3, "*", "*", " PEP  ", "*");
  EXPECT_EQ(e[3][1], "0/1");
}

// While it counts, the status line says so and the cursor is the hourglass; both go after.
TEST_F(PreferenciasTest, SummaryShowsWorkingWhileItCounts) {
  struct Registro : TEntornoPreparacion {
    std::vector<std::string> textos;
    std::vector<bool> cursores;
    void TextoEstado(std::string_view t) override { textos.emplace_back(t); }
    void CursorEspera(bool espera) override { cursores.push_back(espera); }
  } registro;
  InstalaEntornoPreparacion(&registro);
  const auto c = TablaResumenPref(3, "*", "*", "*", "*");
  InstalaEntornoPreparacion(nullptr);
  EXPECT_EQ(c.size(), 9u);
  EXPECT_EQ(registro.textos, (std::vector<std::string>{" - Trabajando . . .", " "}));
  EXPECT_EQ(registro.cursores, (std::vector<bool>{true, false}));
}

// The model's reader of a teacher row leaves the slots past a short stored grid free.
TEST_F(PreferenciasTest, ModelReaderPadsShortGridsFree) {
  const int p = Profesor("PEP", 'x');
  NumDias = 7;
  NumHoras = 20;
  LeerProf();
  EXPECT_EQ(Profesores[p].CuadroHorario[59], 'x');
  EXPECT_EQ(std::string(Profesores[p].CuadroHorario + 60, 220), std::string(220, '.'));
}

}  // namespace
