// New-row, delete and post handlers of the data module's working and template tables.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "dataentry/Manejadores.h"
#include "dataentry/MarcoDatosComun.h"
#include "dataentry/TablasModelo.h"
#include "files/ArchivosPrograma.h"
#include "model/Bloques.h"
#include "support/ErroresPrueba.h"
#include "support/ScriptedMessages.h"

namespace {

using errores_prueba::ErroresPrueba;
using plat::MsgAnswer;

// The data window as the handlers see it: a tab, quick filters and the flexible label.
class VentanaGuion : public VentanaDatos {
 public:
  // The constructor registers this object as the data window through PonVentanaDatos and the
  // destructor clears it again, so the handlers reach it only while a fixture lives; tests steer
  // the handlers by setting the public fields below before a call.
  VentanaGuion() { PonVentanaDatos(this); }
  ~VentanaGuion() override { PonVentanaDatos(nullptr); }
  Pestana PestanaActiva() const override { return pestana; }
  FiltroRapido TextosFiltroRapido() const override { return filtro; }
  std::string TextoEtiquetaFlex() const override { return flex; }
  void AplicarFiltroRapido() override {}
  // Counts refreshes, so a test can check that storing one new teacher refreshes the preferences
  // exactly once.
  void ActualizarPreferencias() override { ++preferencias; }

  // Asig is the default tab; a test switches it to Aulas, Profes or Conex to choose which selected
  // row a new line on TablaAsigEstruct takes its values from.
  Pestana pestana = Pestana::Asig;
  FiltroRapido filtro;
  std::string flex;
  int preferencias = 0;
};

class ManejadoresTest : public ErroresPrueba {
 protected:
  void SetUp() override {
    ErroresPrueba::SetUp();
    // ASSERT_TRUE ends SetUp at the first of these four cursors that fails to open, and the
    // handlers are then never linked.
    for (plat::Cursor* t : {&dataMod_.TablaConex, &dataMod_.TablaAsigEstruct,
                            &dataMod_.TablaAsigDepart, &dataMod_.TablaDepart})
      ASSERT_TRUE(t->open().ok());
    EnlazaManejadoresDatos(dataMod_);
    // Both counters start at zero so that each test's expectations, such as one tab change after
    // one new teacher, count only what that test did.
    CambiosPestana = CambiosSinComprobar = 0;
  }
  void TearDown() override {
    // Unlinks the handlers before the base teardown, the reverse of the order in SetUp.
    DesenlazaManejadoresDatos(dataMod_);
    ErroresPrueba::TearDown();
  }

  // Teachers in the model and their rows, with the given display numbers.
  void Profes(std::initializer_list<int> numeros) {
    // Profes({10, 20}) makes entities P10 and P20 in the next free slots, with display numbers 10
    // and 20.
    for (int n : numeros) {
      const int p = NuevaEntidad(Profesores, ("P" + std::to_string(n)).c_str());
      Profesores[p].N = n;
    }
    // The flag is raised only around EscribirProf, so the written rows take no defaults, as the
    // first test shows, and is lowered so the test's own appends run the handlers in full.
    dataMod_.CargaMasiva = 1;
    EscribirProf();
    dataMod_.CargaMasiva = 0;
  }
  // Goes to the row whose ID is id.
  static void Ve(plat::Cursor& t, int id) { ASSERT_TRUE(t.locate({{"ID", id}})); }

  // The scripted answer must be set before a delete that asks; shown() keeps every message that
  // was raised, for the checks.
  testing_support::ScriptedMessages mensajes_;
  VentanaGuion ventana_;
};

TEST_F(ManejadoresTest, DuringABulkLoadNewRowsGetNoDefaults) {
  dataMod_.CargaMasiva = 1;
  ASSERT_TRUE(dataMod_.TablaProf.append().ok());
  // Under CargaMasiva the new row keeps a null ID and an empty ABREV, and cancelling it leaves the
  // model's teacher count at 0.
  EXPECT_TRUE(dataMod_.TablaProf.field("ID").isNull());
  EXPECT_EQ(dataMod_.TablaProf.field("ABREV").asString(), "");
  dataMod_.TablaProf.cancel();
  EXPECT_EQ(NumProfesores, 0);
}

TEST_F(ManejadoresTest, NewTeachersAreNumberedTenPastTheHighestAndStoredAtOnce) {
  plat::Cursor& t = dataMod_.TablaProf;
  ASSERT_TRUE(t.append().ok());
  // Unlike a subject name or a pool row, a new teacher is posted by the handler itself, so the
  // cursor is already back in Browse.
  EXPECT_EQ(t.state(), plat::CursorState::Browse);  // stored at once
  // With no teachers yet, the new number is 10 and the abbreviation is that number as text.
  EXPECT_EQ(t.field("N").asInt(), 10);
  EXPECT_EQ(t.field("ABREV").asString(), "10");
  EXPECT_EQ(t.field("MAXHDIA").asInt(), MaxHorasProf);
  EXPECT_EQ(t.field("CUAD1").asString(), std::string(200, '.'));
  EXPECT_EQ(NumProfesores, 1);
  EXPECT_EQ(plat::fieldView(Profesores[0].ABREV), "10");
  // RanuraNueva is back at -1 once the row is stored, so no slot stays reserved.
  EXPECT_EQ(dataMod_.RanuraNueva, -1);
  EXPECT_EQ(CambiosPestana, 1);
  EXPECT_EQ(CambiosSinComprobar, 1);
  EXPECT_EQ(ventana_.preferencias, 1);

  Reinicia();
  Profes({10, 20, 35});
  // Slot 0 is overwritten with an entity whose id is Ninguno, keeping only its Ocupacion, which
  // makes it free while the table still holds rows 10, 20 and 35.
  Profesores[0] = TEntidad{Ninguno, 0, {}, {}, 0, 0, {}, {}, {}, Profesores[0].Ocupacion, {}};
  ASSERT_TRUE(t.append().ok());
  // 45 is the highest number, 35, plus ten; the ID reuses the freed slot 0 rather than the next
  // slot, 3.
  EXPECT_EQ(t.field("N").asInt(), 45);
  EXPECT_EQ(t.field("ABREV").asString(), "45");
  EXPECT_EQ(t.field("ID").asInt(), 0);  // the free slot 0 is reused
}

TEST_F(ManejadoresTest, ADeletedTeachersSlotIsTakenByTheNextNewOne) {
  Profes({10, 20, 30, 40, 50});
  plat::Cursor& t = dataMod_.TablaProf;
  Ve(t, 3);
  // Teacher 3 is used by no session, so the delete raises no question and frees the slot, which
  // the next append takes back.
  ASSERT_TRUE(t.deleteRecord().ok());
  EXPECT_TRUE(mensajes_.shown().empty());
  EXPECT_EQ(Profesores[3].id, Ninguno);
  ASSERT_TRUE(t.append().ok());
  EXPECT_EQ(t.field("ID").asInt(), 3);
}

TEST_F(ManejadoresTest, DeletingTheLastTeacherLowersTheCount) {
  Profes({10, 20});
  Ve(dataMod_.TablaProf, 1);
  ASSERT_TRUE(dataMod_.TablaProf.deleteRecord().ok());
  // Deleting slot 1 of two lowers NumProfesores from 2 to 1.
  EXPECT_EQ(NumProfesores, 1);
}

TEST_F(ManejadoresTest, AFullTeacherTableDropsTheNewRow) {
  // These model slots are never written to the table, so the table holds 0 rows before and after
  // the refused append.
  for (int i = 0; i < MaxProfesores; ++i) NuevaEntidad(Profesores, "P");
  plat::Cursor& t = dataMod_.TablaProf;
  t.append();
  EXPECT_EQ(t.tableRecordCount(), 0);
  EXPECT_EQ(t.state(), plat::CursorState::Browse);
  EXPECT_EQ(dataMod_.RanuraNueva, -1);
}

TEST_F(ManejadoresTest, ForbiddenNameChangesRefuseNewRowsAndDeletionsUntouched) {
  Profes({10});
  // With ImpedirCambiarNombres set, append and delete both fail on teachers and subject names, and
  // the model slot keeps its id.
  ImpedirCambiarNombres = 1;
  plat::Cursor& t = dataMod_.TablaProf;
  EXPECT_FALSE(t.append().ok());
  EXPECT_EQ(t.tableRecordCount(), 1);
  Ve(t, 0);
  EXPECT_FALSE(t.deleteRecord().ok());
  EXPECT_EQ(t.tableRecordCount(), 1);
  EXPECT_EQ(Profesores[0].id, 0);
  EXPECT_FALSE(dataMod_.TablaNomAsg.append().ok());
}

TEST_F(ManejadoresTest, NewSubjectNamesTakeTheBaseColourOfTheirNumber) {
  plat::Cursor& t = dataMod_.TablaNomAsg;
  dataMod_.CargaMasiva = 1;
  // AnadeFila's arguments are the row number N, then the ID, so these rows are numbered 1 to 22
  // with IDs 0 to 21.
  for (int i = 0; i < 22; ++i) AnadeFila(t, i + 1, i, {{"ABREV", "A" + std::to_string(i)}});
  dataMod_.CargaMasiva = 0;
  // The model slots must be taken too, or the new row's ID would not be 22.
  for (int i = 0; i < 22; ++i) NuevaAsignatura("A");
  ASSERT_TRUE(t.append().ok());
  EXPECT_EQ(t.state(), plat::CursorState::Insert);  // stays for the user to fill
  EXPECT_EQ(t.field("N").asInt(), 23);
  EXPECT_EQ(t.field("ID").asInt(), 22);
  // The row numbered 23 takes ColoresBase[0]; after it is stored, the row numbered 24 takes
  // ColoresBase[1].
  EXPECT_EQ(t.field("COLORFONDO").asString(), std::to_string(ColoresBase[0]));
  EXPECT_EQ(t.field("ESTILOFOND").asInt(), 4);
  ASSERT_TRUE(t.field("ABREV").setString("NEW").ok());
  ASSERT_TRUE(t.post().ok());
  NuevaAsignatura("NEW");
  ASSERT_TRUE(t.append().ok());
  EXPECT_EQ(t.field("N").asInt(), 24);
  EXPECT_EQ(t.field("COLORFONDO").asString(), std::to_string(ColoresBase[1]));
  t.cancel();
}

TEST_F(ManejadoresTest, NewSubjectLinesTakeTheQuickFilters) {
  // Connection 7 gets one member and type 1, which makes filter text "007" land in NCONFLEX, while
  // "3" lands in NCON.
  ASSERT_EQ(ReservaMiembrosConexion(Conexiones[7], 1), 1);
  Conexiones[7].Tipo = 1;
  struct Caso {
    const char* nombre;
    FiltroRapido filtro;
    std::vector<std::pair<const char*, const char*>> esperado;
  };
  const std::vector<Caso> casos{
      {"group and room",
       {"", "", "1A", "A1", ""},
       {{"ASIG", "."}, {"GRUP", "1A"}, {"AULA0", "A1"}, {"PROF", ""}}},
      {"flexible connection", {"", "", "", "", "007"}, {{"NCONFLEX", "007"}, {"NCON", ""}}},
      {"normal connection", {"", "", "", "", "3"}, {{"NCON", "3"}, {"NCONFLEX", ""}}},
      {"quote in a filter", {"O'", "", "", "", ""}, {{"ASIG", "O'"}}},
      {"connection that is no number", {"", "", "", "", "7a"}, {{"NCON", ""}, {"NCONFLEX", ""}}},
      {"connection out of range", {"", "", "", "", "1000"}, {{"NCON", ""}}},
  };
  plat::Cursor& t = dataMod_.TablaAsig;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // Filter fields go in this order: subject, teacher, group, room, connection. An empty subject
    // gives ".", and a connection text that is not a number or is out of range leaves both
    // connection fields empty.
    ventana_.filtro = c.filtro;
    ASSERT_TRUE(t.append().ok());
    for (const auto& [campo, valor] : c.esperado)
      EXPECT_EQ(t.field(campo).asString(), valor) << campo;
    // Some cases leave the row in Insert; posting those means every case ends with one stored row,
    // for the count after the loop.
    if (t.state() == plat::CursorState::Insert) {
      ASSERT_TRUE(t.post().ok());
    }
    LeerFilaAsig(t, t.field("ID").asInt());
  }
  EXPECT_EQ(t.tableRecordCount(), static_cast<int>(casos.size()));
  // After six new lines CambiosSinComprobar is still 1: it is a flag, not a count.
  EXPECT_EQ(CambiosSinComprobar, 1);
}

TEST_F(ManejadoresTest, NewLinesOnTheRoomsTabForTheStarRoom) {
  UsarAulaIndet = 1;
  NuevaEntidad(Aulas, "A1");
  dataMod_.CargaMasiva = 1;
  EscribirAula();
  dataMod_.CargaMasiva = 0;
  ventana_.pestana = Pestana::Aulas;
  // With UsarAulaIndet set, EscribirAula also writes a row with abbreviation "*", and selecting it
  // on the rooms tab makes the new line's room "*" with AULAN set to Indeterminado.
  ASSERT_TRUE(dataMod_.TablaAula.locate({{"ABREV", "*"}}));
  plat::Cursor& t = dataMod_.TablaAsigEstruct;
  ASSERT_TRUE(t.append().ok());
  EXPECT_EQ(t.state(), plat::CursorState::Browse);
  ASSERT_TRUE(t.locate({{"ID", 0}}));
  EXPECT_EQ(t.field("AULA0").asString(), "*");
  EXPECT_EQ(t.field("AULAN").asInt(), Indeterminado);
  EXPECT_EQ(t.field("N").asInt(), 1);
}

// A new row takes a number no row of its table has, also a row its filter hides and
// after a suppressed row left a gap.
TEST_F(ManejadoresTest, NewRowsTakeANumberNoRowHas) {
  plat::Cursor& asig = dataMod_.TablaAsig;
  dataMod_.CargaMasiva = 1;
  AnadeFila(asig, 1, 0, {{"ASIG", "MAT"}, {"PROF", "P10"}});
  AnadeFila(asig, 2, 1, {{"ASIG", "LEN"}, {"PROF", "P10"}});
  AnadeFila(asig, 5, 2, {{"ASIG", "ING"}, {"PROF", "P20"}});
  dataMod_.CargaMasiva = 0;
  for (int l = 0; l < 3; ++l) {
    ASSERT_TRUE(asig.moveTo(l));
    LeerFilaAsig(asig, asig.field("ID").asInt());
  }
  // The quick filter of teacher P10 hides the row numbered 5.
  ventana_.filtro = {"", "P10", "", "", ""};
  // The cursor filter matches the quick filter, so row 5 is hidden; the new row still gets 6, one
  // past the highest number in the whole table and not one past the visible rows.
  asig.setFilter([](const plat::RecordView& r) { return r.field("PROF").asString() == "P10"; });
  asig.setFiltered(true);
  ASSERT_TRUE(asig.append().ok());
  EXPECT_EQ(asig.field("PROF").asString(), "P10");
  EXPECT_EQ(asig.field("N").asInt(), 6);
  VuelcaEdicion(asig);

  Profes({10, 20});
  ventana_.pestana = Pestana::Profes;
  Ve(dataMod_.TablaProf, 0);
  ASSERT_TRUE(dataMod_.TablaAsigEstruct.append().ok());
  // The structure grid's new line gets 7 because row 6 now exists in the lines table.
  EXPECT_EQ(dataMod_.TablaAsigEstruct.field("N").asInt(), 7);

  plat::Cursor& nombres = dataMod_.TablaNomAsg;
  dataMod_.CargaMasiva = 1;
  AnadeFila(nombres, 1, 0, {{"ABREV", "MAT"}});
  // Subject names numbered 1 and 3 leave a gap; the new row takes 4, not 2.
  AnadeFila(nombres, 3, 1, {{"ABREV", "LEN"}});
  dataMod_.CargaMasiva = 0;
  NuevaAsignatura("MAT");
  NuevaAsignatura("LEN");
  ASSERT_TRUE(nombres.append().ok());
  EXPECT_EQ(nombres.field("N").asInt(), 4);
  nombres.cancel();
}

TEST_F(ManejadoresTest, NewLinesOnTheConnectionsTabFollowTheFlexibleLabel) {
  ventana_.pestana = Pestana::Conex;
  // With the flexible label on the connections tab, the new line puts the selected connection's
  // "012" in NCONFLEX and leaves NCON empty.
  ventana_.flex = "Flexible";
  ASSERT_TRUE(dataMod_.TablaConex.append().ok());
  ASSERT_TRUE(dataMod_.TablaConex.field("ABREV").setString("012").ok());
  ASSERT_TRUE(dataMod_.TablaConex.post().ok());
  ASSERT_TRUE(dataMod_.TablaAsigEstruct.append().ok());
  ASSERT_TRUE(dataMod_.TablaAsigEstruct.locate({{"ID", 0}}));
  EXPECT_EQ(dataMod_.TablaAsigEstruct.field("NCONFLEX").asString(), "012");
  EXPECT_EQ(dataMod_.TablaAsigEstruct.field("NCON").asString(), "");
}

// A placed piece whose saved teacher is the one deleted: the question, then the piece
// leaves the timetable and the reference is cleared; No leaves everything.
TEST_F(ManejadoresTest, DeletingATeacherInUseAsksAndClearsItsReferences) {
  const int mat = NuevaAsignatura("MAT");
  Profes({10, 20});
  const int l = NuevaLinea(mat, Ninguno, Ninguno, Ninguno);
  plat::setField(LineasAsig[l].ASIG, "MAT");
  const int s = NuevaSesion(l);
  Sesiones[s].ProfesorGuardado = 1;
  // The piece of the session whose saved teacher is slot 1 is placed at position 0, which makes
  // teacher 1 count as in use.
  ASSERT_EQ(ColocaPieza(Sesiones[s], s, 0, true), 1);
  plat::Cursor& t = dataMod_.TablaProf;

  // Answering No refuses the delete after one yes/no question and changes nothing: the slot, the
  // saved teacher, the position and both table rows stay.
  mensajes_.answer(MsgAnswer::No);
  Ve(t, 1);
  EXPECT_FALSE(t.deleteRecord().ok());
  ASSERT_EQ(mensajes_.shown().size(), 1u);
  EXPECT_EQ(mensajes_.shown()[0].caption, "Atenci\xF3n");
  EXPECT_EQ(mensajes_.shown()[0].buttons, plat::MsgButtons::YesNo);
  EXPECT_EQ(Profesores[1].id, 1);
  EXPECT_EQ(Sesiones[s].ProfesorGuardado, 1);
  EXPECT_EQ(Sesiones[s].Posicion, 0);
  EXPECT_EQ(t.tableRecordCount(), 2);

  // Answering Yes frees the slot, clears the saved teacher and takes the piece off the timetable,
  // to position -1.
  mensajes_.answer(MsgAnswer::Yes);
  Ve(t, 1);
  ASSERT_TRUE(t.deleteRecord().ok());
  EXPECT_EQ(Profesores[1].id, Ninguno);
  EXPECT_EQ(Sesiones[s].ProfesorGuardado, Ninguno);
  EXPECT_EQ(Sesiones[s].Posicion, -1);
  EXPECT_EQ(t.tableRecordCount(), 1);
}

TEST_F(ManejadoresTest, ARoomUsedOnlyByTheLastPieceIsInUse) {
  NuevaEntidad(Aulas, "A1");
  dataMod_.CargaMasiva = 1;
  EscribirAula();
  dataMod_.CargaMasiva = 0;
  const int l = NuevaLinea(Ninguno, Ninguno, Ninguno, Ninguno);
  NuevaSesion(l);
  const int ultima = NuevaSesion(l);
  // Only the session made last names room 0, through AulaReasignada, so the in-use search has to
  // reach that final session for the question to appear.
  Sesiones[ultima].AulaReasignada = 0;
  mensajes_.answer(MsgAnswer::No);
  Ve(dataMod_.TablaAula, 0);
  EXPECT_FALSE(dataMod_.TablaAula.deleteRecord().ok());
  EXPECT_EQ(mensajes_.shown().size(), 1u);
}

TEST_F(ManejadoresTest, StarRowsCannotBeDeleted) {
  UsarProfIndet = 1;
  Profes({10});
  // With UsarProfIndet the table holds P10 and a "*" row; the "*" row cannot be deleted and both
  // rows stay.
  ASSERT_TRUE(dataMod_.TablaProf.locate({{"ABREV", "*"}}));
  EXPECT_FALSE(dataMod_.TablaProf.deleteRecord().ok());
  EXPECT_EQ(dataMod_.TablaProf.tableRecordCount(), 2);
}

TEST_F(ManejadoresTest, DeletingASubjectNameMarksItsLinesWithoutAQuestion) {
  const int mat = NuevaAsignatura("MAT");
  const int tut = NuevaAsignatura("TUT");
  dataMod_.CargaMasiva = 1;
  EscribirNomAsg();
  dataMod_.CargaMasiva = 0;
  const int l = NuevaLinea(mat, Ninguno, Ninguno, Ninguno);
  plat::setField(LineasAsig[l].ASIG, "MAT");
  LineasAsig[l].Actividad = mat;
  NuevaAsigProf("MAT", "ESO", "1", {});
  Ve(dataMod_.TablaNomAsg, mat);
  // Deleting a subject name asks nothing, frees only its own slot and writes "-" into the line's
  // ASIG and ACTIV, into the pool row and into the lines table.
  ASSERT_TRUE(dataMod_.TablaNomAsg.deleteRecord().ok());
  EXPECT_TRUE(mensajes_.shown().empty());
  EXPECT_EQ(NomAsigs[mat].id, Ninguno);
  EXPECT_EQ(NomAsigs[tut].id, tut);
  EXPECT_EQ(plat::fieldView(LineasAsig[l].ASIG), "-");
  EXPECT_EQ(plat::fieldView(LineasAsig[l].ACTIV), "-");
  EXPECT_EQ(plat::fieldView(AsigProfs[0].ASIG), "-");
  ASSERT_TRUE(dataMod_.TablaAsig.locate({{"ID", l}}));
  EXPECT_EQ(dataMod_.TablaAsig.field("ASIG").asString(), "-");
}

// A row whose ID is no record of its own (a row made during a bulk load, or a stale
// slot) is deleted without freeing another record.
TEST_F(ManejadoresTest, ARowWithoutItsOwnRecordIsJustDeleted) {
  NuevaLinea(Ninguno, Ninguno, Ninguno, Ninguno);
  plat::Cursor& t = dataMod_.TablaAsig;
  dataMod_.CargaMasiva = 1;
  // During the bulk load the appended row keeps a blank ID, and the next row points at slot 5,
  // which holds no line in the model.
  ASSERT_TRUE(t.append().ok());  // blank ID
  ASSERT_TRUE(t.field("ASIG").setString("X").ok());
  ASSERT_TRUE(t.post().ok());
  AnadeFila(t, 2, 5, {{"ASIG", "Y"}});  // slot 5 is free in the model
  dataMod_.CargaMasiva = 0;
  for (const char* asig : {"X", "Y"}) {
    ASSERT_TRUE(t.locate({{"ASIG", asig}}));
    ASSERT_TRUE(t.deleteRecord().ok());
  }
  EXPECT_EQ(LineasAsig[0].id, 0);
  EXPECT_EQ(NumLineasAsig, 1);
  EXPECT_EQ(t.tableRecordCount(), 0);
}

TEST_F(ManejadoresTest, DeletingLinesAndPoolRowsFreesThemAndRecounts) {
  NuevaLinea(Ninguno, Ninguno, Ninguno, Ninguno);
  NuevaLinea(Ninguno, Ninguno, Ninguno, Ninguno);
  NuevaAsigProf("MAT", "ESO", "1", {});
  dataMod_.CargaMasiva = 1;
  EscribirAsig();
  EscribirAsigProf();
  dataMod_.CargaMasiva = 0;
  Ve(dataMod_.TablaAsig, 1);
  ASSERT_TRUE(dataMod_.TablaAsig.deleteRecord().ok());
  EXPECT_EQ(NumLineasAsig, 1);
  EXPECT_EQ(LineasAsig[1].NCON, Ninguno);
  Ve(dataMod_.TablaAsigProf, 0);
  ASSERT_TRUE(dataMod_.TablaAsigProf.deleteRecord().ok());
  EXPECT_EQ(NumAsigProfs, 0);
  EXPECT_EQ(CambiosSinComprobar, 1);
}

TEST_F(ManejadoresTest, NewPoolRowsStayInInsertion) {
  plat::Cursor& t = dataMod_.TablaAsigProf;
  ASSERT_TRUE(t.append().ok());
  EXPECT_EQ(t.state(), plat::CursorState::Insert);
  // A new pool row stays in Insert with subject "." and number 1, and the cancel discards it.
  EXPECT_EQ(t.field("ASIG").asString(), ".");
  EXPECT_EQ(t.field("N").asInt(), 1);
  t.cancel();
}

// A typed abbreviation is checked before its row is stored, by the check the post makes.
TEST_F(ManejadoresTest, AnotherRecordsAbbreviationIsRefusedBeforeAndAtThePost) {
  Profes({10, 20});
  plat::Cursor& t = dataMod_.TablaProf;
  Ve(t, 0);
  const std::string propia = t.field("ABREV").asString();
  Ve(t, 1);
  const std::string otra = t.field("ABREV").asString();
  Ve(t, 0);
  struct Caso {
    const char* campo;
    std::string texto;
    bool rechazado;
  };
  // The field name is matched in any case and the text with blanks trimmed; the row's own
  // abbreviation, an empty text and the NOMBRE field are all accepted.
  const Caso casos[] = {
      {"ABREV", otra, true},          {"abrev", " " + otra + " ", true},
      {"ABREV", propia + " ", false},  // its own, blanks aside
      {"ABREV", "NADIE", false},      {"ABREV", "", false},
      {"NOMBRE", otra, false},
  };
  for (const Caso& c : casos) {
    // AbreviaturaRepetida returns the message the post would show, or an empty string, without
    // raising any message itself.
    const std::string por = AbreviaturaRepetida(t, t.current(), c.campo, c.texto);
    EXPECT_EQ(por, c.rechazado ? "La abreviatura " + otra + " ya existe." : "")
        << c.campo << " '" << c.texto << "'";
  }
  EXPECT_TRUE(mensajes_.shown().empty());
  // A table without the check.
  Ve(t, 0);
  // TablaAsig has no abbreviation check, so even another teacher's abbreviation returns empty
  // there.
  EXPECT_EQ(AbreviaturaRepetida(dataMod_.TablaAsig, t.current(), "ABREV", otra), "");

  ASSERT_TRUE(t.edit().ok());
  t.field("ABREV").setString(otra);
  // The post runs the same check, fails and shows the same text once, leaving the row in edit
  // until the cancel.
  EXPECT_FALSE(t.post().ok());
  ASSERT_EQ(mensajes_.shown().size(), 1u);
  EXPECT_EQ(mensajes_.shown()[0].text, "La abreviatura " + otra + " ya existe.");
  t.cancel();
}

class PlantillasTest : public ManejadoresTest {
 protected:
  void SetUp() override {
    ManejadoresTest::SetUp();
    // The program files are created before the template cursors are opened.
    ASSERT_TRUE(CreaArchivosPrograma().ok());
    for (plat::Cursor* t :
         {&dataMod_.TablaNivCurPl, &dataMod_.TablaNomAsgPl, &dataMod_.TablaAsigCurPl})
      ASSERT_TRUE(t->open().ok());
  }
};

TEST_F(PlantillasTest, ASecondLevelAndCourseOrSubjectIsRefused) {
  plat::Cursor& nc = dataMod_.TablaNivCurPl;
  auto nuevo = [&](const char* nivel, const char* curso) {
    EXPECT_TRUE(nc.append().ok());
    nc.field("NIVEL").setString(nivel);
    nc.field("CURSO").setString(curso);
    return nc.post();
  };
  ASSERT_TRUE(nuevo("ESO", "1").ok());
  // NIVCUR joins NIVEL and CURSO, giving "ESO1"; a second "ESO1" is refused and stays in Insert,
  // while "ESO" with an empty course is a different key.
  EXPECT_EQ(nc.field("NIVCUR").asString(), "ESO1");
  EXPECT_FALSE(nuevo("ESO", "1").ok());
  EXPECT_EQ(nc.state(), plat::CursorState::Insert);
  ASSERT_EQ(mensajes_.shown().size(), 1u);
  EXPECT_EQ(mensajes_.shown()[0].text, "Este curso ya existe.");
  nc.cancel();
  EXPECT_TRUE(nuevo("ESO", "").ok());

  ASSERT_TRUE(nc.locate({{"NIVCUR", "ESO1"}}));
  plat::Cursor& ac = dataMod_.TablaAsigCurPl;
  auto asignatura = [&](const char* abrev) {
    EXPECT_TRUE(ac.append().ok());
    // A new template subject row takes the NIVCUR of the selected level-and-course row.
    EXPECT_EQ(ac.field("NIVCUR").asString(), nc.field("NIVCUR").asString());
    ac.field("ABREV").setString(abrev);
    return ac.post();
  };
  ASSERT_TRUE(asignatura("O'B").ok());
  EXPECT_FALSE(asignatura("O'B").ok());
  ac.cancel();
  ASSERT_TRUE(nuevo("BAC", "1").ok());
  // "O'B" is refused a second time under ESO1 but accepted under BAC1, the row just posted and so
  // the current one.
  EXPECT_TRUE(asignatura("O'B").ok());  // the same subject under another course

  plat::Cursor& na = dataMod_.TablaNomAsgPl;
  for (int k = 0; k < 2; ++k) {
    ASSERT_TRUE(na.append().ok());
    na.field("ABREV").setString("MAT");
    // In the template names table only the first "MAT" is stored; the second post fails.
    EXPECT_EQ(na.post().ok(), k == 0);
  }
  na.cancel();
}

// A subject typed into a template is checked before its row is stored: a new row or a
// stored one renamed to another's abbreviation is refused, the row's own is not.
TEST_F(PlantillasTest, ATypedSubjectOfTheTemplateIsRefusedBeforeItsPost) {
  plat::Cursor& na = dataMod_.TablaNomAsgPl;
  for (const char* abrev : {"MAT", "LEN"}) {
    ASSERT_TRUE(na.append().ok());
    na.field("ABREV").setString(abrev);
    ASSERT_TRUE(na.post().ok());
  }
  const std::string existe = "Esta asignatura ya existe.";
  ASSERT_TRUE(na.append().ok());
  // The check works on the current record: an insert row is compared with every stored row, and a
  // stored row is not compared with itself, so "LEN " on the LEN row passes.
  EXPECT_EQ(AbreviaturaRepetida(na, na.current(), "ABREV", "MAT"), existe);
  EXPECT_EQ(AbreviaturaRepetida(na, na.current(), "ABREV", "QUI"), "");
  na.cancel();
  ASSERT_TRUE(na.locate({{"ABREV", "LEN"}}));
  EXPECT_EQ(AbreviaturaRepetida(na, na.current(), "ABREV", "MAT"), existe);
  EXPECT_EQ(AbreviaturaRepetida(na, na.current(), "ABREV", "LEN "), "");

  // The subjects of a level and course: only those of the current one count.
  plat::Cursor& nc = dataMod_.TablaNivCurPl;
  plat::Cursor& ac = dataMod_.TablaAsigCurPl;
  for (const char* nivel : {"ESO", "BAC"}) {
    ASSERT_TRUE(nc.append().ok());
    nc.field("NIVEL").setString(nivel);
    nc.field("CURSO").setString("1");
    ASSERT_TRUE(nc.post().ok());
  }
  ASSERT_TRUE(nc.locate({{"NIVCUR", "ESO1"}}));
  ASSERT_TRUE(ac.append().ok());
  ac.field("ABREV").setString("MAT");
  ASSERT_TRUE(ac.post().ok());
  ASSERT_TRUE(ac.append().ok());
  // With ESO1 selected the second "MAT" is refused; with BAC1 selected the same text passes, since
  // only the current course's subjects count.
  EXPECT_EQ(AbreviaturaRepetida(ac, ac.current(), "ABREV", "MAT"), existe);
  ac.cancel();
  ASSERT_TRUE(nc.locate({{"NIVCUR", "BAC1"}}));
  ASSERT_TRUE(ac.append().ok());
  EXPECT_EQ(AbreviaturaRepetida(ac, ac.current(), "ABREV", "MAT"), "");
  ac.cancel();
  EXPECT_TRUE(mensajes_.shown().empty());
}

}  // namespace
