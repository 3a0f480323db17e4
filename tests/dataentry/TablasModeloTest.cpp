// Tables to model and back: writers, readers and row readers of the data window.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "dataentry/MarcoDatosComun.h"
#include "dataentry/MarcoDatosNucleo.h"
#include "dataentry/TablasModelo.h"
#include "engine/DatosComunes.h"
#include "model/Condiciones.h"
#include "support/ErroresPrueba.h"

namespace {

using errores_prueba::ErroresPrueba;

// Each test gets a week of 5 days and 6 hours, and the connection and subject-name list cursors
// are opened for the writers.
class TablasModeloTest : public ErroresPrueba {
 protected:
  void SetUp() override {
    ErroresPrueba::SetUp();
    NumDias = 5;
    NumHoras = 6;
    for (plat::Cursor* t : {&dataMod_.TablaConex, &dataMod_.TablaNomAsgList})
      ASSERT_TRUE(t->open().ok());
  }

  // The value of a field of the row whose ID is id ("<none>" when there is no such row).
  static std::string Campo(plat::Cursor& t, int id, const char* campo) {
    // Scans rows by position and skips rows with a null ID. The first row whose ID matches wins.
    for (int p = 0; p < t.recordCount(); ++p) {
      const plat::RecordView v = t.row(p);
      if (!v.field("ID").isNull() && v.field("ID").asInt() == id) return v.field(campo).asString();
    }
    // This sentinel keeps a missing row distinct from a field that is present but empty.
    return "<none>";
  }

  // Zeroes the whole timetable, then fills its first SlotsSemana() bytes with c. With 5 days by 6
  // hours that is 60 bytes, the length compared after reading.
  static void Cuadro(TEntidad& e, char c) {
    std::memset(e.CuadroHorario, 0, sizeof e.CuadroHorario);
    std::memset(e.CuadroHorario, c, static_cast<std::size_t>(SlotsSemana()));
  }
};

// Every mapping row of the four entity-like tables survives model -> table -> model.
TEST_F(TablasModeloTest, NamesAndEntitiesRoundTrip) {
  const int mat = NuevaAsignatura("MAT");
  plat::setField(NomAsigs[mat].NOMBRE, "Matem\xE1ticas");
  plat::setField(NomAsigs[mat].ABREV8, "MATEM");
  NomAsigs[mat].POND = 3;
  NomAsigs[mat].COLORFONDO = 255;
  NomAsigs[mat].ESTILOFOND = 2;
  NomAsigs[mat].COLORFUENT = 65280;
  const int blanco = NuevaAsignatura("LEN");
  NomAsigs[blanco].COLORFONDO = 16777215;  // white: the slot's base colour instead
  NomAsigs[blanco].COLORFUENT = -5;        // negative: unchanged
  NomAsigs[blanco].ESTILOFOND = 9;

  const int p = NuevaEntidad(Profesores, "PEP");
  plat::setField(Profesores[p].NOMBRE, "Pepe");
  plat::setField(Profesores[p].TEXTO, "Ciencias");
  Profesores[p].N = 10;
  Profesores[p].MAXIMO = 5;
  Profesores[p].MINHDIA = 1;
  // PREF holds condition bytes built from the text. The raw bytes are kept for comparison, while
  // the table stores the text "Lx(3,4)".
  TextoACondicion(Profesores[p].PREF, "Lx(3,4)");
  const std::string pref = std::string(Profesores[p].PREF, sizeof Profesores[p].PREF);
  Cuadro(Profesores[p], 'x');
  const int g = NuevoGrupo("1A", "ESO", "1", "A");
  plat::setField(Grupos[g].G.TURNO, "M");
  plat::setField(Grupos[g].G.TUTOR, "PEP");
  plat::setField(Grupos[g].TEXTO, "Primero A");
  Grupos[g].N = 20;
  Grupos[g].MAXIMO = 30;
  Cuadro(Grupos[g], '.');
  const int a = NuevaEntidad(Aulas, "A1");
  plat::setField(Aulas[a].NOMBRE, "Aula uno");
  plat::setField(Aulas[a].TEXTO, "B");
  Aulas[a].N = 7;
  Aulas[a].MAXIMO = 25;
  Cuadro(Aulas[a], 'p');

  EscribirNomAsg();
  EscribirProf();
  EscribirGrup();
  EscribirAula();
  // A white background is written as ColorConexion of the slot, a negative font colour is written
  // unchanged, and style 9 becomes 0.
  EXPECT_EQ(Campo(dataMod_.TablaNomAsg, blanco, "COLORFONDO"),
            std::to_string(ColorConexion(blanco)));
  EXPECT_EQ(Campo(dataMod_.TablaNomAsg, blanco, "COLORFUENT"), "-5");
  EXPECT_EQ(Campo(dataMod_.TablaNomAsg, blanco, "ESTILOFOND"), "0");
  EXPECT_EQ(Campo(dataMod_.TablaProf, p, "PREF"), "Lx(3,4)");

  // The model is reset, so every value checked below must come back from the tables through the
  // readers.
  IniciaModelo();
  LeerNomAsg();
  LeerProf();
  LeerGrup();
  LeerAula();

  EXPECT_EQ(NumNomAsigs, 2);
  EXPECT_EQ(plat::fieldView(NomAsigs[mat].NOMBRE), "Matem\xE1ticas");
  EXPECT_EQ(plat::fieldView(NomAsigs[mat].ABREV8), "MATEM");
  EXPECT_EQ(NomAsigs[mat].POND, 3);
  EXPECT_EQ(NomAsigs[mat].COLORFONDO, 255);
  EXPECT_EQ(NomAsigs[mat].ESTILOFOND, 2);
  EXPECT_EQ(NomAsigs[mat].COLORFUENT, 65280);
  // The base colour written in place of white reads back as that base colour.
  EXPECT_EQ(NomAsigs[blanco].COLORFONDO, ColorConexion(blanco));
  EXPECT_EQ(NomAsigs[blanco].COLORFUENT, -5);

  EXPECT_EQ(NumProfesores, 1);
  EXPECT_EQ(Profesores[p].id, p);
  EXPECT_EQ(Profesores[p].N, 10);
  EXPECT_EQ(plat::fieldView(Profesores[p].NOMBRE), "Pepe");
  EXPECT_EQ(plat::fieldView(Profesores[p].TEXTO), "Ciencias");
  EXPECT_EQ(Profesores[p].MAXIMO, 5);
  EXPECT_EQ(Profesores[p].MINHDIA, 1);
  EXPECT_EQ(std::string(Profesores[p].PREF, sizeof Profesores[p].PREF), pref);
  EXPECT_EQ(std::string(Profesores[p].CuadroHorario, 60), std::string(60, 'x'));

  EXPECT_EQ(plat::fieldView(Grupos[g].G.NIVEL), "ESO");
  EXPECT_EQ(plat::fieldView(Grupos[g].G.CURSO), "1");
  EXPECT_EQ(plat::fieldView(Grupos[g].G.GRUPO), "A");
  EXPECT_EQ(plat::fieldView(Grupos[g].G.TURNO), "M");
  EXPECT_EQ(plat::fieldView(Grupos[g].G.TUTOR), "PEP");
  EXPECT_EQ(plat::fieldView(Grupos[g].TEXTO), "Primero A");
  EXPECT_EQ(Grupos[g].MAXIMO, 30);
  EXPECT_EQ(Grupos[g].N, 20);

  EXPECT_EQ(plat::fieldView(Aulas[a].NOMBRE), "Aula uno");
  EXPECT_EQ(plat::fieldView(Aulas[a].TEXTO), "B");
  EXPECT_EQ(Aulas[a].MAXIMO, 25);
  EXPECT_EQ(std::string(Aulas[a].CuadroHorario, 60), std::string(60, 'p'));
}

// 6 days x 20 hours = 240 half-hours: 200 in CUAD1, 40 in CUAD2, both read back.
TEST_F(TablasModeloTest, LongWeekSplitsTheAvailabilityInTwoFields) {
  // 6 days by 20 hours gives 240 slots. CUAD1 takes the first 200 and CUAD2 the remaining 40, so
  // slot 199 ends CUAD1 and slot 239 ends CUAD2.
  NumDias = 6;
  NumHoras = 20;
  const int p = NuevaEntidad(Profesores, "PEP");
  Cuadro(Profesores[p], '.');
  Profesores[p].CuadroHorario[199] = 'x';
  Profesores[p].CuadroHorario[239] = 'z';
  EscribirProf();
  const std::string c1 = Campo(dataMod_.TablaProf, p, "CUAD1");
  const std::string c2 = Campo(dataMod_.TablaProf, p, "CUAD2");
  EXPECT_EQ(c1.size(), 200u);
  EXPECT_EQ(c2.size(), 40u);
  EXPECT_EQ(c1.back(), 'x');
  EXPECT_EQ(c2.back(), 'z');
  // The timetable is cleared so that the values must be read back from the two fields. Slot 200 is
  // the first slot of CUAD2 and holds '.'.
  std::memset(Profesores[p].CuadroHorario, 0, sizeof Profesores[p].CuadroHorario);
  LeerProf();
  EXPECT_EQ(Profesores[p].CuadroHorario[199], 'x');
  EXPECT_EQ(Profesores[p].CuadroHorario[200], '.');
  EXPECT_EQ(Profesores[p].CuadroHorario[239], 'z');
}

// The "*" pseudo rows are written when their option is on and never become records.
TEST_F(TablasModeloTest, PseudoRowsAreWrittenButNeverRead) {
  UsarProfIndet = 1;
  UsarAulaIndet = 1;
  NuevaEntidad(Profesores, "PEP");
  NuevaEntidad(Aulas, "A1");
  EscribirProf();
  EscribirAula();
  // The pseudo rows use ID Indeterminado. The readers skip them, so each count stays at the one
  // real record.
  EXPECT_EQ(Campo(dataMod_.TablaProf, Indeterminado, "ABREV"), "*");
  EXPECT_EQ(Campo(dataMod_.TablaProf, Indeterminado, "NOMBRE"),
            "***Asig. con Prof. indeterminado***");
  EXPECT_EQ(Campo(dataMod_.TablaAula, Indeterminado, "NOMBRE"),
            "***Asig. con Aula indeterminada***");
  EXPECT_EQ(Campo(dataMod_.TablaAula, Indeterminado, "N"), "0");
  LeerProf();
  LeerAula();
  EXPECT_EQ(NumProfesores, 1);
  EXPECT_EQ(NumAulas, 1);
}

// Rows past a table's capacity are skipped; a short table leaves the other records.
TEST_F(TablasModeloTest, RowsOutsideTheTableAreSkippedAndOtherRecordsStay) {
  NuevaEntidad(Grupos, "1A");
  NuevaEntidad(Grupos, "1B");
  NuevaEntidad(Grupos, "1C");
  // The table holds ID 1 (2B), ID MaxGrupos, which is past capacity, and ID 29998 ("*"). The count
  // drops from 3 to 2, and slot 0, which has no row, keeps 1A.
  AnadeFila(dataMod_.TablaGrup, 1, 1, {{"ABREV", "2B"}});
  AnadeFila(dataMod_.TablaGrup, 2, MaxGrupos, {{"ABREV", "XX"}});
  AnadeFila(dataMod_.TablaGrup, 3, 29998, {{"ABREV", "*"}});
  LeerGrup();
  EXPECT_EQ(NumGrupos, 2);
  EXPECT_EQ(plat::fieldView(Grupos[1].ABREV), "2B");
  EXPECT_EQ(plat::fieldView(Grupos[0].ABREV), "1A");  // left as it was
}

TEST_F(TablasModeloTest, AnEmptyGroupTableLeavesTheModelAsItWas) {
  NuevaEntidad(Grupos, "1A");
  NuevaEntidad(Grupos, "1B");
  // With no rows the reader changes nothing: the count and the records stay as they were.
  LeerGrup();
  EXPECT_EQ(NumGrupos, 2);
  EXPECT_EQ(plat::fieldView(Grupos[1].ABREV), "1B");
}

// Teachers read in the order N 30, 10, 20 are numbered 1, 2, 3 in that order.
TEST_F(TablasModeloTest, TeacherLineNumbersFollowTheTableOrder) {
  AnadeFila(dataMod_.TablaProf, 30, 0, {{"ABREV", "A"}});
  AnadeFila(dataMod_.TablaProf, 10, 1, {{"ABREV", "B"}});
  AnadeFila(dataMod_.TablaProf, 20, 2, {{"ABREV", "C"}});
  // An empty index name reads the rows in file order, so the reading order differs from N order.
  ASSERT_TRUE(dataMod_.TablaProf.setIndexName("").ok());  // file order: 30, 10, 20
  LeerProf();
  // NumLineaProf, indexed by slot, holds the 1-based position in which the teacher was read.
  EXPECT_EQ(NumLineaProf[0], 1);
  EXPECT_EQ(NumLineaProf[1], 2);
  EXPECT_EQ(NumLineaProf[2], 3);
  EXPECT_EQ(Profesores[0].N, 30);
}

// Lines written in the model's order are numbered as their grid sorts them: after the
// numbering the N of each row is its place in the tab's sort order, whatever the slots.
TEST_F(TablasModeloTest, WrittenLinesAreNumberedInTheGridsOrder) {
  // With the lines grid sorted by ASIG, the shown order is ART, BIO, ING, MAT.
  CampoOrdenAsig = "ASIG";
  std::vector<int> lineas;
  for (const char* asig : {"MAT", "BIO", "ING", "ART"}) {
    // Each line gets its new subject slot and Ninguno for the other three indexes.
    const int l = NuevaLinea(NuevaAsignatura(asig), Ninguno, Ninguno, Ninguno);
    plat::setField(LineasAsig[l].ASIG, asig);
    lineas.push_back(l);
  }
  // The writer numbers N in model order, 1 to 4. The renumbering then follows the grid's sort, so
  // ART in slot 3 becomes 1 and MAT in slot 0 becomes 4, and no rows are added.
  EscribirAsig();
  plat::Cursor& t = dataMod_.TablaAsig;
  EXPECT_EQ(Campo(t, lineas[0], "N"), "1");  // the model's order as written
  EXPECT_EQ(Campo(t, lineas[3], "N"), "4");
  NumeraAsigComoSeMuestra();
  EXPECT_EQ(Campo(t, lineas[3], "N"), "1");  // ART
  EXPECT_EQ(Campo(t, lineas[1], "N"), "2");  // BIO
  EXPECT_EQ(Campo(t, lineas[2], "N"), "3");  // ING
  EXPECT_EQ(Campo(t, lineas[0], "N"), "4");  // MAT
  EXPECT_EQ(t.recordCount(), 4);
}

// Subject lines: every mapping row round trip, and the reader's edge cases.
TEST_F(TablasModeloTest, SubjectLinesRoundTrip) {
  const int mat = NuevaAsignatura("MAT");
  const int tut = NuevaAsignatura("TUT");
  const int g = NuevoGrupo("1A", "ESO", "1", "A");
  const int p = NuevaEntidad(Profesores, "PEP");
  const int a = NuevaEntidad(Aulas, "A1");
  Grupos[g].N = 11;
  Profesores[p].N = 22;
  Aulas[a].N = 33;
  const int l = NumLineasAsig++;
  TLineaAsig& r = LineasAsig[l];
  r.id = l;
  plat::setField(r.ASIG, "MAT");
  plat::setField(r.GRUP, "1A");
  plat::setField(r.PROF, "PEP");
  plat::setField(r.AULA[0], "A1");
  plat::setField(r.ACTIV, "TUT");
  r.EDIFICIO = 'B';
  r.NALUM = 25;
  plat::setField(r.NHORAS, "3\xBD");
  // NHORAS, SESI and SESICON hold raw byte strings, which are compared byte for byte after
  // reading.
  plat::setField(r.SESI,
                 "1\xBD"
                 "11");
  r.TIPO = 'T';
  r.NCON = 7;
  plat::setField(r.SESICON, "1\xBD");
  // A flexible connection of Ninguno is written as an empty field.
  r.NCONFLEX = Ninguno;
  r.NIVELCON = 4;
  TextoACondicion(r.PREF, "Lx(3,4)");
  r.NomAsig = mat;
  r.Grupo = g;
  r.Profesor = p;
  r.Aula = a;

  // NCON is written zero-padded to three digits. PROFN, GRUPN and AULAN take the entities' N
  // values (22, 11 and 33) on write.
  EscribirAsig();
  plat::Cursor& t = dataMod_.TablaAsig;
  EXPECT_EQ(Campo(t, l, "NCON"), "007");
  EXPECT_EQ(Campo(t, l, "NCONFLEX"), "");
  EXPECT_EQ(Campo(t, l, "NIVELCON"), "4");
  EXPECT_EQ(Campo(t, l, "NALUM"), "25");
  EXPECT_EQ(Campo(t, l, "PROFN"), "22");
  EXPECT_EQ(Campo(t, l, "GRUPN"), "11");
  EXPECT_EQ(Campo(t, l, "AULAN"), "33");
  EXPECT_EQ(Campo(t, l, "PREF"), "Lx(3,4)");

  // A copy of the line is kept for comparison after IniciaModelo clears the model.
  const TLineaAsig antes = r;
  // The names are recreated in the same order so they resolve to the same slots. The table is
  // reopened before reading.
  IniciaModelo();
  NuevaAsignatura("MAT");
  NuevaAsignatura("TUT");
  NuevoGrupo("1A", "ESO", "1", "A");
  NuevaEntidad(Profesores, "PEP");
  NuevaEntidad(Aulas, "A1");
  ASSERT_TRUE(t.open().ok());
  LeerAsig();
  const TLineaAsig& d = LineasAsig[l];
  EXPECT_EQ(NumLineasAsig, 1);
  EXPECT_EQ(d.id, l);
  EXPECT_EQ(d.NomAsig, mat);
  EXPECT_EQ(d.Grupo, g);
  EXPECT_EQ(d.Profesor, p);
  EXPECT_EQ(d.Aula, a);
  // ACTIV "TUT" resolves to the TUT subject slot and is stored as Actividad.
  EXPECT_EQ(d.Actividad, tut);
  EXPECT_EQ(d.EDIFICIO, 'B');
  EXPECT_EQ(d.NALUM, 25);
  EXPECT_EQ(plat::fieldView(d.NHORAS), plat::fieldView(antes.NHORAS));
  EXPECT_EQ(plat::fieldView(d.SESI), plat::fieldView(antes.SESI));
  EXPECT_EQ(d.TIPO, 'T');
  EXPECT_EQ(d.NCON, 7);
  EXPECT_EQ(d.NCONFLEX, Ninguno);
  EXPECT_EQ(d.NIVELCON, 4);
  EXPECT_EQ(plat::fieldView(d.SESICON), plat::fieldView(antes.SESICON));
  EXPECT_EQ(std::memcmp(d.PREF, antes.PREF, sizeof d.PREF), 0);
  // After a row read the derived columns hold model indexes.
  EXPECT_EQ(Campo(t, l, "PROFN"), std::to_string(p));
}

// Each case gives the extra fields of the row, a check run on the line read into the model, and
// the field values expected in the row once it has been written back.
struct CasoLinea {
  const char* nombre;
  std::vector<std::pair<std::string, std::string>> campos;
  std::function<void(const TLineaAsig&)> modelo;
  std::vector<std::pair<std::string, std::string>> fila;  // expected after the write-back
};

TEST_F(TablasModeloTest, SubjectLineRowReaderCases) {
  // Cases cover rooms, "*" teachers, connections, levels and unknown names. A case with an empty
  // expected list checks only the model line.
  const std::vector<CasoLinea> casos{
      {"rooms closed up",
       {{"AULA1", "A1"}, {"AULA3", "B2"}},
       [](const TLineaAsig& l) {
         // AULA1 and AULA3 are closed up into the first two room places. Two rooms resolve to
         // Indeterminado, and the write-back moves them to AULA0 and AULA1, clears AULA3 and
         // writes AULAN 29998.
         EXPECT_EQ(plat::fieldView(l.AULA[0]), "A1");
         EXPECT_EQ(plat::fieldView(l.AULA[1]), "B2");
         for (int k = 2; k < 5; ++k) EXPECT_EQ(plat::fieldView(l.AULA[k]), "");
         EXPECT_EQ(l.Aula, Indeterminado);
       },
       {{"AULA0", "A1"}, {"AULA1", "B2"}, {"AULA3", ""}, {"AULAN", "29998"}}},
      {"one room",
       {{"AULA2", "A1"}},
       [](const TLineaAsig& l) { EXPECT_EQ(l.Aula, 0); },
       {{"AULA0", "A1"}, {"AULAN", "0"}}},
      {"room pattern",
       {{"AULA0", "A*"}},
       [](const TLineaAsig& l) { EXPECT_EQ(l.Aula, Indeterminado); },
       {}},
      {"star teacher",
       {{"PROF", "*"}},
       [](const TLineaAsig& l) { EXPECT_EQ(l.Profesor, Indeterminado); },
       {{"PROFN", "29998"}}},
      {"connection typed 7",
       {{"NCON", "7"}},
       [](const TLineaAsig& l) { EXPECT_EQ(l.NCON, 7); },
       {{"NCON", "007"}}},
      {"connection 0",
       {{"NCON", "0"}},
       [](const TLineaAsig& l) { EXPECT_EQ(l.NCON, Ninguno); },
       {{"NCON", "0"}}},
      {"connection text",
       {{"NCONFLEX", "x"}},
       [](const TLineaAsig& l) { EXPECT_EQ(l.NCONFLEX, Ninguno); },
       {}},
      {"level 21",
       {{"NIVELCON", "21"}},
       [](const TLineaAsig& l) { EXPECT_EQ(l.NIVELCON, Ninguno); },
       {}},
      {"unknown names",
       {{"ASIG", "ZZZ"}, {"GRUP", "9Z"}, {"PROF", "NO"}},
       [](const TLineaAsig& l) {
         // Names that match no record give Ninguno, and GRUPN is written back as 29999.
         EXPECT_EQ(l.NomAsig, Ninguno);
         EXPECT_EQ(l.Grupo, Ninguno);
         EXPECT_EQ(l.Profesor, Ninguno);
       },
       {{"GRUPN", "29999"}}},
  };
  for (const CasoLinea& c : casos) {
    SCOPED_TRACE(c.nombre);
    // Every case starts from a reset model with MAT, 1A, PEP and rooms A1 (slot 0) and B2 (slot
    // 1).
    Reinicia();
    NuevaAsignatura("MAT");
    NuevoGrupo("1A", "ESO", "1", "A");
    NuevaEntidad(Profesores, "PEP");
    NuevaEntidad(Aulas, "A1");
    NuevaEntidad(Aulas, "B2");
    std::vector<std::pair<std::string, std::string>> campos{{"ASIG", "MAT"}, {"GRUP", "1A"}};
    campos.insert(campos.end(), c.campos.begin(), c.campos.end());
    AnadeFila(dataMod_.TablaAsig, 1, 5, campos);
    plat::Cursor& t = dataMod_.TablaAsig;
    // Locating ID 5 makes it the current row, which LeerFilaAsig then reads into slot 5.
    ASSERT_TRUE(t.locate({{"ID", 5}}));
    LeerFilaAsig(t, 5);
    // The count rises to 6 so that it covers slot 5.
    EXPECT_EQ(NumLineasAsig, 6);
    c.modelo(LineasAsig[5]);
    for (const auto& [campo, valor] : c.fila) EXPECT_EQ(Campo(t, 5, campo.c_str()), valor) << campo;
  }
}

// A "*" line with a known group and no pool row gets one from CompletarAsigProf.
TEST_F(TablasModeloTest, StarTeacherLineAddsAPoolRow) {
  NuevaAsignatura("MAT");
  NuevoGrupo("1A", "ESO", "1", "A");
  NuevaEntidad(Profesores, "PEP");
  AnadeFila(dataMod_.TablaAsig, 1, 0, {{"ASIG", "MAT"}, {"GRUP", "1A"}, {"PROF", "*"}});
  // The "*" line resolves to Indeterminado. One pool row is then added, carrying the line's
  // subject and the group's NIVEL and CURSO.
  LeerAsig();
  EXPECT_EQ(LineasAsig[0].Profesor, Indeterminado);
  ASSERT_EQ(NumAsigProfs, 1);
  EXPECT_EQ(plat::fieldView(AsigProfs[0].ASIG), "MAT");
  EXPECT_EQ(plat::fieldView(AsigProfs[0].NIVEL), "ESO");
  EXPECT_EQ(plat::fieldView(AsigProfs[0].CURSO), "1");
}

TEST_F(TablasModeloTest, AnEmptyLinesTableLeavesTheLines) {
  // With TablaAsig empty, the existing line stays in the model.
  NuevaLinea(Ninguno, Ninguno, Ninguno, Ninguno);
  LeerAsig();
  EXPECT_EQ(NumLineasAsig, 1);
  EXPECT_EQ(LineasAsig[0].id, 0);
}

TEST_F(TablasModeloTest, TeacherSubjectLinesRoundTrip) {
  NuevaAsignatura("MAT");
  NuevaEntidad(Profesores, "PEP");
  NuevaEntidad(Profesores, "ANA");
  // Two records share the abbreviation ANA, so ANA names no single teacher.
  NuevaEntidad(Profesores, "ANA");  // two teachers with one abbreviation: no place
  // The pool row lists PEP with 2 groups, ANA with 3 and "*" with 1 in its first three teacher
  // places.
  const int i = NuevaAsigProf("MAT", "ESO", "1", {{"PEP", 2}, {"ANA", 3}, {"*", 1}});
  EscribirAsigProf();
  EXPECT_EQ(Campo(dataMod_.TablaAsigProf, i, "NGR1"), "2");
  // An unused fourth place is written as an empty NGR4.
  EXPECT_EQ(Campo(dataMod_.TablaAsigProf, i, "NGR4"), "");
  IniciaModelo();
  NuevaAsignatura("MAT");
  NuevaEntidad(Profesores, "PEP");
  NuevaEntidad(Profesores, "ANA");
  NuevaEntidad(Profesores, "ANA");
  // A row with ASIG "-" at ID 1 is skipped by the reader, so slot 1 keeps id Ninguno.
  AnadeFila(dataMod_.TablaAsigProf, 2, 1, {{"ASIG", "-"}});
  LeerAsigProf();
  EXPECT_EQ(NumAsigProfs, 1);
  const TAsigProf& a = AsigProfs[i];
  EXPECT_EQ(a.NomAsig, 0);
  EXPECT_EQ(plat::fieldView(a.NIVEL), "ESO");
  EXPECT_EQ(a.Profesores[0], 0);
  EXPECT_EQ(a.NGR[0], 2);
  // A teacher that names no single record takes no place, but its groups stay as typed.
  EXPECT_EQ(a.Profesores[1], Ninguno);
  EXPECT_EQ(a.NGR[1], 3);
  // The "*" place reads back as empty text, with its group count of 1 kept.
  EXPECT_EQ(plat::fieldView(a.PR[2]), "");
  EXPECT_EQ(a.NGR[2], 1);
  EXPECT_EQ(AsigProfs[1].id, Ninguno);  // the "-" row is skipped
}

TEST_F(TablasModeloTest, ConnectionsInUseAreWrittenWithTheirColours) {
  // Reserving one member puts connection 12 in use, so EscribirConex writes it with ABREV set to
  // the number padded to three digits.
  ASSERT_EQ(ReservaMiembrosConexion(Conexiones[12], 1), 1);
  // As with subject names, a white background is written as ColorConexion of the slot.
  Conexiones[12].COLORFONDO = 16777215;
  Conexiones[12].COLORFUENT = 5;
  EscribirConex();
  plat::Cursor& t = dataMod_.TablaConex;
  ASSERT_EQ(t.recordCount(), 1);
  EXPECT_EQ(t.row(0).field("ABREV").asString(), "012");
  EXPECT_EQ(t.row(0).field("COLORFONDO").asString(), std::to_string(ColorConexion(12)));
  EXPECT_EQ(t.row(0).field("COLORFUENT").asString(), "5");
}

TEST_F(TablasModeloTest, DepartmentPlanRoundTripAndTitleSortKeepsTheCounts) {
  NuevaAsignatura("MAT");
  NuevaEntidad(Profesores, "PEP");
  NuevaAsigProf("MAT", "ESO", "1", {});
  // Two plan rows share the department, teacher and groups, and differ only in subject.
  for (const char* asig : {"MAT", "LEN"}) {
    const int i = NumAsigDeparts++;
    TAsigDepart& a = AsigDeparts[i];
    a.id = i;
    a.NomAsig = Ninguno;
    plat::setField(a.DEPART, "Ciencias");
    plat::setField(a.ASIG, asig);
    plat::setField(a.PR[0], "PEP");
    a.NGR[0] = 2;
    plat::setField(a.GR[0], "1A,1B");
    a.MARCA = 1;
    a.THORAS = 8;
  }
  EscribirAsigDepart();
  ASSERT_EQ(dataMod_.TablaAsigDepart.recordCount(), 2);
  // Reading the plan lays the errors list out, as reading any table does.
  int disposiciones = 0;
  PonAjustaPanelErrores([&] { ++disposiciones; });
  LeerAsigDepart();
  PonAjustaPanelErrores(nullptr);
  EXPECT_EQ(disposiciones, 1);
  EXPECT_EQ(NumAsigDeparts, 2);
  EXPECT_EQ(AsigDeparts[0].NomAsig, 0);
  EXPECT_EQ(AsigDeparts[0].Profesores[0], 0);
  EXPECT_EQ(AsigDeparts[0].NGR[0], 2);
  EXPECT_EQ(AsigDeparts[0].THORAS, 8);
  EXPECT_EQ(AsigDeparts[1].MARCA, 1);
  EXPECT_EQ(plat::fieldView(AsigDeparts[1].GR[0]), "1A,1B");

  // Sorting the Depart tab by ASIG stores the field in CampoOrdenDepart and leaves both the plan
  // count and the pool count unchanged.
  OrdenarPorCampo(Pestana::Depart, dataMod_.TablaAsigDepart, "ASIG");
  EXPECT_EQ(CampoOrdenDepart, "ASIG");
  EXPECT_EQ(NumAsigDeparts, 2);
  EXPECT_EQ(NumAsigProfs, 1);
}

}  // namespace
