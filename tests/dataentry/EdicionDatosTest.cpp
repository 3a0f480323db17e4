// The data window's edit commands over the working tables, the undo table Deposito.dbf,
// and the rename cascade of an edited record.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "dataentry/CambiosDatos.h"
#include "dataentry/EdicionDatos.h"
#include "dataentry/Manejadores.h"
#include "dataentry/MarcoDatosComun.h"
#include "dataentry/MarcoDatosNucleo.h"
#include "dataentry/TablasModelo.h"
#include "support/ErroresPrueba.h"
#include "support/ScriptedMessages.h"

namespace {

using errores_prueba::ErroresPrueba;
using plat::MsgAnswer;

class VentanaGuion : public VentanaDatos {
 public:
  VentanaGuion() { PonVentanaDatos(this); }
  ~VentanaGuion() override { PonVentanaDatos(nullptr); }
  Pestana PestanaActiva() const override { return Pestana::Asig; }
  FiltroRapido TextosFiltroRapido() const override { return {}; }
  std::string TextoEtiquetaFlex() const override { return {}; }
  void AplicarFiltroRapido() override {}
  void ActualizarPreferencias() override {}
};

class EdicionDatosTest : public ErroresPrueba {
 protected:
  void SetUp() override {
    ErroresPrueba::SetUp();
    for (plat::Cursor* t : {&dataMod_.TablaConex, &dataMod_.TablaAsigEstruct,
                            &dataMod_.TablaAsigDepart, &dataMod_.TablaDepart})
      ASSERT_TRUE(t->open().ok());
    EnlazaManejadoresDatos(dataMod_);
    CambiosPestana = CambiosSinComprobar = 0;
    DatosModificados = false;
  }
  void TearDown() override {
    deposito_.close();
    DesenlazaManejadoresDatos(dataMod_);
    ErroresPrueba::TearDown();
  }

  // A school of two names, two teachers, a group and a room, and n lines of MAT by PA
  // for 1A in A1, written to the tables.
  void Escuela(int n) {
    mat_ = NuevoNomAsig("MAT");
    len_ = NuevoNomAsig("LEN");
    pa_ = NuevaEntidad(Profesores, "PA");
    px_ = NuevaEntidad(Profesores, "PX");
    g_ = NuevaEntidad(Grupos, "1A");
    a_ = NuevaEntidad(Aulas, "A1");
    for (int i = 0; i < n; ++i) {
      const int l = NuevaLinea(mat_, g_, pa_, a_);
      plat::setField(LineasAsig[l].ASIG, "MAT");
      plat::setField(LineasAsig[l].GRUP, "1A");
      plat::setField(LineasAsig[l].PROF, "PA");
      plat::setField(LineasAsig[l].AULA[0], "A1");
      plat::setField(LineasAsig[l].NHORAS, std::to_string(i + 1));
      AuxLinea(l)->Fila = i + 1;
    }
    dataMod_.CargaMasiva = 1;
    EscribirNomAsg();
    EscribirProf();
    EscribirGrup();
    EscribirAula();
    EscribirAsig();
    EscribirAsigProf();
    dataMod_.CargaMasiva = 0;
  }
  static void Ve(plat::Cursor& t, int id) { ASSERT_TRUE(t.locate({{"ID", id}})); }
  void Selecciona(plat::Cursor& t, std::initializer_list<int> ids) {
    for (int id : ids) {
      Ve(t, id);
      sel_.Alterna(t.bookmark());
    }
  }
  static std::vector<int> Ids(plat::Cursor& t) {
    std::vector<int> r;
    for (int p = 0; p < t.recordCount(); ++p) r.push_back(t.row(p).field("ID").asInt());
    return r;
  }
  static int LineasEnUso() {
    int n = 0;
    for (int i = 0; i < MaxLineasAsig; ++i) n += LineasAsig[i].id != Ninguno;
    return n;
  }

  testing_support::ScriptedMessages mensajes_;
  VentanaGuion ventana_;
  plat::Cursor deposito_;
  SeleccionFilas sel_;
  int mat_ = 0, len_ = 0, pa_ = 0, px_ = 0, g_ = 0, a_ = 0;
};

TEST_F(EdicionDatosTest, CutThreeRowsThenPasteTwiceGivesSixRowsWithNewIds) {
  Escuela(5);
  plat::Cursor& t = dataMod_.TablaAsig;
  Selecciona(t, {1, 2, 3});
  EXPECT_EQ(Cortar(t, deposito_, sel_), 3);
  EXPECT_TRUE(sel_.Vacia());
  EXPECT_TRUE(DatosModificados);
  EXPECT_EQ(Ids(t), (std::vector<int>{0, 4}));
  EXPECT_EQ(LineasEnUso(), 2);
  EXPECT_EQ(deposito_.recordCount(), 3);

  CambiosPestana = CambiosSinComprobar = 0;
  Ve(t, 4);  // N 5
  EXPECT_EQ(Pegar(t, deposito_), 3);
  Ve(t, 0);  // N 1
  EXPECT_EQ(Pegar(t, deposito_), 3);
  EXPECT_EQ(CambiosPestana, 1);
  EXPECT_EQ(CambiosSinComprobar, 1);
  const std::vector<int> ids = Ids(t);
  ASSERT_EQ(ids.size(), 8u);
  EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), 8u) << "two rows share an ID";
  EXPECT_EQ(LineasEnUso(), 8);
  // The pasted lines are model records with their texts, after the row that was current,
  // and every row has a number of its own.
  ASSERT_EQ(t.indexName(), "N");
  for (int p = 0; p < t.recordCount(); ++p) {
    const plat::RecordView v = t.row(p);
    const int id = v.field("ID").asInt();
    EXPECT_EQ(v.field("N").asInt(), p + 1);
    EXPECT_EQ(LineasAsig[id].id, id);
    EXPECT_EQ(plat::fieldView(LineasAsig[id].PROF), "PA");
    EXPECT_EQ(LineasAsig[id].Profesor, pa_);
  }
  EXPECT_EQ(ids[0], 0);  // then the three pasted at it
  EXPECT_EQ(ids[4], 4);  // then the three pasted at it
}

TEST_F(EdicionDatosTest, RecoverBringsBackOnlyTheFirstRowAndCanBeRepeated) {
  Escuela(4);
  plat::Cursor& t = dataMod_.TablaAsig;
  Selecciona(t, {2, 0, 1});
  ASSERT_EQ(Cortar(t, deposito_, sel_), 3);
  ASSERT_EQ(Ids(t), (std::vector<int>{3}));
  EXPECT_TRUE(RecuperarLinea(t, deposito_));
  EXPECT_TRUE(RecuperarLinea(t, deposito_));
  EXPECT_EQ(t.recordCount(), 3);
  EXPECT_EQ(deposito_.recordCount(), 3);
  // Both copies are the first row cut (the line with 3 hours), in new slots.
  int tres = 0;
  for (int p = 0; p < t.recordCount(); ++p) tres += t.row(p).field("NHORAS").asString() == "3";
  EXPECT_EQ(tres, 2);
  EXPECT_EQ(LineasEnUso(), 3);
}

// A teacher, group or room row pasted or recovered keeps its code: a code another record
// has by then is refused with the words typing gives, and no row comes in.
TEST_F(EdicionDatosTest, APastedOrRecoveredCodeOfAnotherRecordIsRefused) {
  Escuela(1);
  plat::Cursor& t = dataMod_.TablaProf;
  // Copy and paste of a teacher: his code is there.
  Selecciona(t, {pa_});
  ASSERT_EQ(Copiar(t, deposito_, sel_), 1);
  mensajes_.clear();
  EXPECT_EQ(Pegar(t, deposito_), 0);
  ASSERT_EQ(mensajes_.shown().size(), 1u);
  EXPECT_EQ(mensajes_.shown()[0].text, "La abreviatura PA ya existe.");
  EXPECT_EQ(t.recordCount(), 2);
  EXPECT_EQ(t.state(), plat::CursorState::Browse);
  // Suppressed, then recovered: the code is free again and the row comes back.
  sel_.Limpia();
  Ve(t, px_);
  ASSERT_TRUE(SuprimirLinea(t, deposito_, sel_));
  ASSERT_EQ(t.recordCount(), 1);
  mensajes_.clear();
  EXPECT_TRUE(RecuperarLinea(t, deposito_));
  EXPECT_TRUE(mensajes_.shown().empty());
  EXPECT_EQ(t.recordCount(), 2);
  // Recovered once more: the row recovered has the code now.
  EXPECT_FALSE(RecuperarLinea(t, deposito_));
  ASSERT_EQ(mensajes_.shown().size(), 1u);
  EXPECT_EQ(mensajes_.shown()[0].text, "La abreviatura PX ya existe.");
  EXPECT_EQ(t.recordCount(), 2);
}

// A teacher, group or room row suppressed (or cut) keeps its ID in the undo table; a
// record added meanwhile takes that free place. The row brought back takes another ID:
// two rows of one ID would be read into one record and one of them lost.
TEST_F(EdicionDatosTest, ARowBroughtBackWhosePlaceWasTakenGetsAnotherId) {
  Escuela(1);
  const std::pair<plat::Cursor*, TEntidad*> tablas[] = {{&dataMod_.TablaProf, Profesores},
                                                        {&dataMod_.TablaGrup, Grupos},
                                                        {&dataMod_.TablaAula, Aulas}};
  for (const bool recupera : {true, false}) {
    for (const auto& [tabla, entidades] : tablas) {
      plat::Cursor& t = *tabla;
      SCOPED_TRACE(t.filePath().filename().string() + (recupera ? ", Recuperar" : ", Pegar"));
      // A record of its own, gone to the undo table.
      ASSERT_TRUE(t.append().ok());
      const int ido = t.field("ID").asInt();
      sel_.Limpia();
      if (recupera) {
        ASSERT_TRUE(SuprimirLinea(t, deposito_, sel_));
      } else {
        Selecciona(t, {ido});
        ASSERT_EQ(Cortar(t, deposito_, sel_), 1);
      }
      EXPECT_EQ(entidades[ido].id, Ninguno);
      // A new record takes its place, and a code of its own.
      ASSERT_TRUE(t.append().ok());
      ASSERT_EQ(t.field("ID").asInt(), ido);
      ASSERT_TRUE(t.edit().ok());
      t.field("ABREV").setString(recupera ? "NR" : "NP");
      ASSERT_TRUE(t.post().ok());
      // The window reads the row it stored into the model.
      ASSERT_TRUE(FilaEditada(t));
      // Back it comes, under another ID.
      if (recupera)
        ASSERT_TRUE(RecuperarLinea(t, deposito_));
      else
        ASSERT_EQ(Pegar(t, deposito_), 1);
      const std::vector<int> ids = Ids(t);
      EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), ids.size()) << "two rows share an ID";
      // The model holds each row in its own record, before and after it reads the table.
      for (int vez = 0; vez < 2; ++vez) {
        if (vez == 1) {
          LeerProf();
          LeerGrup();
          LeerAula();
        }
        int registros = 0;
        for (int p = 0; p < t.recordCount(); ++p) {
          const plat::RecordView v = t.row(p);
          const int id = v.field("ID").asInt();
          if (id == Indeterminado) continue;
          ++registros;
          ASSERT_TRUE(id >= 0 && id < NumEntidades(entidades));
          EXPECT_EQ(entidades[id].id, id);
          EXPECT_EQ(plat::fieldView(entidades[id].ABREV), v.field("ABREV").asString());
        }
        int enModelo = 0;
        for (int i = 0; i < NumEntidades(entidades); ++i) enModelo += entidades[i].id == i;
        EXPECT_EQ(enModelo, registros);
      }
      EXPECT_EQ(plat::fieldView(entidades[ido].ABREV), recupera ? "NR" : "NP");
      // The line still names its own teacher, group and room.
      EXPECT_EQ(LineasAsig[0].Profesor, pa_);
      EXPECT_EQ(LineasAsig[0].Grupo, g_);
    }
  }
}

TEST_F(EdicionDatosTest, CopyKeepsTheSelectionAndTheRows) {
  Escuela(3);
  plat::Cursor& t = dataMod_.TablaAsig;
  Selecciona(t, {0, 2});
  Ve(t, 1);
  EXPECT_EQ(Copiar(t, deposito_, sel_), 2);
  EXPECT_EQ(sel_.Filas().size(), 2u);
  EXPECT_EQ(t.recordCount(), 3);
  EXPECT_EQ(t.field("ID").asInt(), 1);
  EXPECT_EQ(deposito_.recordCount(), 2);
}

TEST_F(EdicionDatosTest, TheUndoTableIsRecreatedWhenTheStructureDiffers) {
  Escuela(2);
  plat::Cursor& nombres = dataMod_.TablaNomAsg;
  plat::Cursor& lineas = dataMod_.TablaAsig;
  Ve(nombres, len_);
  ASSERT_TRUE(SuprimirLinea(nombres, deposito_, sel_));
  EXPECT_EQ(DepositoDistinto(nombres, deposito_), 0);
  EXPECT_EQ(DepositoDistinto(lineas, deposito_), 1);
  // Another table's rows are never pasted into this one.
  EXPECT_EQ(Pegar(lineas, deposito_), 0);
  EXPECT_FALSE(RecuperarLinea(lineas, deposito_));
  EXPECT_EQ(lineas.recordCount(), 2);

  Selecciona(lineas, {0});
  ASSERT_EQ(Copiar(lineas, deposito_, sel_), 1);
  EXPECT_EQ(DepositoDistinto(lineas, deposito_), 0);
  // The lines' fields, and the identity of each line kept.
  EXPECT_EQ(deposito_.fieldCount(), lineas.fieldCount() + 1);
  EXPECT_EQ(deposito_.fieldDefs().back().name, "IDLINEA");
  EXPECT_EQ(deposito_.recordCount(), 1);  // emptied before the copy
  // The file itself follows, for the next run.
  std::vector<plat::FieldDef> campos;
  deposito_.close();
  ASSERT_TRUE(plat::readTableFields(RutaDeposito(lineas), campos).ok());
  EXPECT_EQ(campos.size(), lineas.fieldDefs().size() + 1);
  EXPECT_EQ(DepositoDistinto(lineas, deposito_), 0);
  EXPECT_EQ(DepositoDistinto(nombres, deposito_), 1);
}

TEST_F(EdicionDatosTest, SuppressingANameInUseAsksFirst) {
  struct Caso {
    const char* nombre;
    bool actividad;  // used only as a line's activity
    MsgAnswer respuesta;
    bool borrada;
  };
  const Caso casos[] = {{"no keeps everything", false, MsgAnswer::No, false},
                        {"yes suppresses", false, MsgAnswer::Yes, true},
                        {"activity only asks too", true, MsgAnswer::No, false}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Reinicia();
    Escuela(2);
    if (c.actividad) {
      for (int l = 0; l < NumLineasAsig; ++l) LineasAsig[l].NomAsig = len_;
      LineasAsig[0].Actividad = mat_;
    }
    mensajes_.clear();
    mensajes_.answer(c.respuesta);
    plat::Cursor& t = dataMod_.TablaNomAsg;
    Ve(t, mat_);
    EXPECT_EQ(SuprimirLinea(t, deposito_, sel_), c.borrada);
    ASSERT_EQ(mensajes_.shown().size(), 1u);
    EXPECT_EQ(mensajes_.shown()[0].caption, "Atenci\xF3n");
    EXPECT_EQ(t.recordCount(), c.borrada ? 1 : 2);
    EXPECT_EQ(NomAsigs[mat_].id == mat_, !c.borrada);
    EXPECT_EQ(DatosModificados, c.borrada);
    deposito_.close();
    DatosModificados = false;
  }
  // A name nobody uses goes without a question, into the undo table.
  Reinicia();
  Escuela(2);
  mensajes_.clear();
  plat::Cursor& t = dataMod_.TablaNomAsg;
  Ve(t, len_);
  EXPECT_TRUE(SuprimirLinea(t, deposito_, sel_));
  EXPECT_TRUE(mensajes_.shown().empty());
  ASSERT_EQ(deposito_.recordCount(), 1);
  deposito_.first();
  EXPECT_EQ(deposito_.field("ABREV").asString(), "LEN");
  EXPECT_EQ(CambiosSinComprobar, 1);
}

TEST_F(EdicionDatosTest, PastingIntoAFullTableStopsWithABox) {
  Escuela(2);
  plat::Cursor& t = dataMod_.TablaAsig;
  Selecciona(t, {0, 1});
  ASSERT_EQ(Copiar(t, deposito_, sel_), 2);
  // One free slot left: the first row goes in, the second finds the table full.
  for (int i = 0; i < MaxLineasAsig; ++i)
    if (LineasAsig[i].id == Ninguno && i != 5) LineasAsig[i].id = i;
  mensajes_.clear();
  EXPECT_EQ(Pegar(t, deposito_), 1);
  ASSERT_EQ(mensajes_.shown().size(), 1u);
  EXPECT_NE(mensajes_.shown()[0].text.find("llena"), std::string::npos);
  EXPECT_EQ(t.state(), plat::CursorState::Browse);
  const std::vector<int> ids = Ids(t);
  EXPECT_EQ(ids.size(), 3u);
  EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), 3u);
  EXPECT_EQ(LineasAsig[5].id, 5);
}

TEST_F(EdicionDatosTest, DeletingEveryRowFreesTheModelAndMarksTheData) {
  Escuela(3);
  plat::Cursor& t = dataMod_.TablaAsig;
  Selecciona(t, {0, 1, 2});
  EXPECT_EQ(Borrar(t, sel_), 3);
  EXPECT_EQ(t.recordCount(), 0);
  EXPECT_EQ(LineasEnUso(), 0);
  EXPECT_TRUE(sel_.Vacia());
  EXPECT_TRUE(DatosModificados);  // the deletion is offered for saving
  EXPECT_EQ(Borrar(t, sel_), 0);
}

// An inserted line goes after the row that was current, and every row keeps a number of
// its own.
TEST_F(EdicionDatosTest, InsertingALinePutsItAfterTheCurrentRow) {
  Escuela(0);
  plat::Cursor& t = dataMod_.TablaAsig;
  ASSERT_TRUE(InsertarLinea(t));
  EXPECT_EQ(t.recordCount(), 1);
  EXPECT_EQ(t.field("N").asInt(), 1);
  const int id = t.field("ID").asInt();
  EXPECT_EQ(LineasAsig[id].id, id);
  dataMod_.CargaMasiva = 1;
  AnadeFila(t, 7, 40);
  AnadeFila(t, 9, 41);
  dataMod_.CargaMasiva = 0;
  Ve(t, 40);
  ASSERT_TRUE(InsertarLinea(t));
  EXPECT_EQ(t.field("N").asInt(), 3);
  EXPECT_EQ(t.indexName(), "N");
  EXPECT_EQ(Ids(t), (std::vector<int>{id, 40, t.field("ID").asInt(), 41}));
  for (int p = 0; p < t.recordCount(); ++p) EXPECT_EQ(t.row(p).field("N").asInt(), p + 1);
  EXPECT_EQ(LineasEnUso(), 2);
}

// --- Rename cascade ---

TEST_F(EdicionDatosTest, RenamingATeacherReachesTheModelTheTablesAndEveryView) {
  Escuela(3);
  LineasAsig[1].Profesor = px_;
  plat::setField(LineasAsig[1].PROF, "PX");
  const int ap = NumAsigProfs++;
  AsigProfs[ap].id = ap;
  AsigProfs[ap].NomAsig = mat_;
  plat::setField(AsigProfs[ap].ASIG, "MAT");
  AsigProfs[ap].Profesores[2] = pa_;
  plat::setField(AsigProfs[ap].PR[2], "PA");
  dataMod_.CargaMasiva = 1;
  EscribirAsig();
  EscribirAsigProf();
  dataMod_.CargaMasiva = 0;
  // An open view of the lines, as the teachers tab shows them.
  plat::Cursor vista(dataMod_.Database, "asig.dbf");
  ASSERT_TRUE(vista.open().ok());
  if (!dataMod_.TablaAsigEstruct.isOpen()) {
    ASSERT_TRUE(dataMod_.TablaAsigEstruct.open().ok());
  }

  plat::Cursor& p = dataMod_.TablaProf;
  Ve(p, pa_);
  ASSERT_TRUE(p.edit().ok());
  ASSERT_TRUE(p.field("ABREV").setString("PB").ok());
  ASSERT_TRUE(p.post().ok());
  ASSERT_TRUE(FilaEditada(p));

  EXPECT_EQ(plat::fieldView(Profesores[pa_].ABREV), "PB");
  for (int l : {0, 2}) EXPECT_EQ(plat::fieldView(LineasAsig[l].PROF), "PB");
  EXPECT_EQ(plat::fieldView(LineasAsig[1].PROF), "PX");
  EXPECT_EQ(plat::fieldView(AsigProfs[ap].PR[2]), "PB");
  for (plat::Cursor* c : {&dataMod_.TablaAsig, &dataMod_.TablaAsigEstruct, &vista}) {
    SCOPED_TRACE(dataMod_.NombreComponente(*c));
    c->refresh();
    std::multiset<std::string> profs;
    for (int r = 0; r < c->recordCount(); ++r) profs.insert(c->row(r).field("PROF").asString());
    EXPECT_EQ(profs, (std::multiset<std::string>{"PB", "PB", "PX"}));
  }
  plat::Cursor asigProf(dataMod_.Database, "AsigProf.DBF");
  ASSERT_TRUE(asigProf.open().ok());
  EXPECT_EQ(asigProf.row(0).field("PR3").asString(), "PB");
  EXPECT_TRUE(DatosModificados);
  EXPECT_EQ(CambiosSinComprobar, 1);
  EXPECT_EQ(dataMod_.CargaMasiva, 0);
}

TEST_F(EdicionDatosTest, RenamingANameGroupOrRoomCarriesItIntoTheLines) {
  struct Caso {
    const char* nombre;
    plat::Cursor* tabla;
    const int* id;
    const char* campo;
  };
  const Caso casos[] = {
      {"subject name", &dataMod_.TablaNomAsg, &mat_, "ASIG"},
      {"group", &dataMod_.TablaGrup, &g_, "GRUP"},
      {"room", &dataMod_.TablaAula, &a_, "AULA0"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Reinicia();
    Escuela(2);
    plat::Cursor& t = *c.tabla;
    Ve(t, *c.id);
    ASSERT_TRUE(t.edit().ok());
    ASSERT_TRUE(t.field("ABREV").setString("ZZ").ok());
    ASSERT_TRUE(t.post().ok());
    ASSERT_TRUE(FilaEditada(t));
    plat::Cursor& lineas = dataMod_.TablaAsig;
    lineas.refresh();
    for (int r = 0; r < lineas.recordCount(); ++r)
      EXPECT_EQ(lineas.row(r).field(c.campo).asString(), "ZZ");
  }
}

// A code emptied is refused as its row is stored, whichever editor stored it; and the
// rename cascade never writes an empty code into the lines, so a code typed back still
// finds them.
TEST_F(EdicionDatosTest, AnEmptiedCodeIsRefusedAndNeverReachesTheLines) {
  struct Caso {
    const char* nombre;
    plat::Cursor* tabla;
    const int* id;
    const char* campo;
    const char* codigo;
    bool (*cascada)(int32_t);
    char* (*abrev)(int);
  };
  const Caso casos[] = {
      {"subject name", &dataMod_.TablaNomAsg, &mat_, "ASIG", "MAT", CascadaNomAsig,
       [](int i) { return NomAsigs[i].ABREV; }},
      {"teacher", &dataMod_.TablaProf, &pa_, "PROF", "PA", CascadaProf,
       [](int i) { return Profesores[i].ABREV; }},
      {"group", &dataMod_.TablaGrup, &g_, "GRUP", "1A", CascadaGrup,
       [](int i) { return Grupos[i].ABREV; }},
      {"room", &dataMod_.TablaAula, &a_, "AULA0", "A1", CascadaAula,
       [](int i) { return Aulas[i].ABREV; }},
  };
  for (const Caso& c : casos) {
    for (const char* vacio : {"", "   "}) {
      SCOPED_TRACE(std::string(c.nombre) + " '" + vacio + "'");
      Reinicia();
      Escuela(2);
      mensajes_.clear();
      plat::Cursor& t = *c.tabla;
      Ve(t, *c.id);
      ASSERT_TRUE(t.edit().ok());
      ASSERT_TRUE(t.field("ABREV").setString(vacio).ok());
      EXPECT_FALSE(t.post().ok());
      ASSERT_EQ(mensajes_.shown().size(), 1u);
      EXPECT_EQ(mensajes_.shown()[0].text, "La abreviatura no puede quedar vac\xED" "a.");
      t.cancel();
      EXPECT_EQ(t.field("ABREV").asString(), c.codigo);
      EXPECT_EQ(plat::fieldView(c.abrev(*c.id), 5), c.codigo);

      // Whatever emptied the record's code, the cascade leaves the lines as they were.
      plat::setField(c.abrev(*c.id), 5, vacio);
      EXPECT_FALSE(c.cascada(*c.id));
      plat::Cursor& lineas = dataMod_.TablaAsig;
      lineas.refresh();
      ASSERT_EQ(lineas.recordCount(), 2);
      for (int r = 0; r < lineas.recordCount(); ++r)
        EXPECT_EQ(lineas.row(r).field(c.campo).asString(), c.codigo);
      for (int l = 0; l < 2; ++l) {
        const TLineaAsig& x = LineasAsig[l];
        const char* texto = c.campo[0] == 'A' && c.campo[1] == 'S' ? x.ASIG
                            : c.campo[0] == 'P'                   ? x.PROF
                            : c.campo[0] == 'G'                   ? x.GRUP
                                                                  : x.AULA[0];
        EXPECT_EQ(plat::fieldView(texto, 5), c.codigo);
      }
    }
  }
}

// A teacher's daily limit left blank takes the school's as the row is stored: stored as 0
// it would fail every session of the day.
TEST_F(EdicionDatosTest, ABlankDailyLimitTakesTheSchoolsAtThePost) {
  Escuela(1);
  MaxHorasProf = 6;
  MinHorasProf = 1;
  plat::Cursor& p = dataMod_.TablaProf;
  for (const char* campo : {"MAXHDIA", "MINHDIA"}) {
    SCOPED_TRACE(campo);
    Ve(p, pa_);
    ASSERT_TRUE(p.edit().ok());
    ASSERT_TRUE(p.field("MAXHDIA").setInt(4).ok());
    ASSERT_TRUE(p.field("MINHDIA").setInt(2).ok());
    ASSERT_TRUE(p.post().ok());
    ASSERT_TRUE(p.edit().ok());
    ASSERT_TRUE(p.field(campo).setString("").ok());
    ASSERT_TRUE(p.post().ok());
    ASSERT_TRUE(FilaEditada(p));
    EXPECT_EQ(p.field(campo).asInt(), std::string(campo) == "MAXHDIA" ? 6 : 1);
    EXPECT_EQ(std::string(campo) == "MAXHDIA" ? Profesores[pa_].MAXIMO : Profesores[pa_].MINHDIA,
              std::string(campo) == "MAXHDIA" ? 6 : 1);
  }
  EXPECT_TRUE(mensajes_.shown().empty());
}

TEST_F(EdicionDatosTest, ARenamedSubjectNameIsKeptAsALinesActivity) {
  Escuela(2);
  LineasAsig[1].Actividad = len_;
  plat::setField(LineasAsig[1].ACTIV, "LEN");
  dataMod_.CargaMasiva = 1;
  EscribirAsig();
  dataMod_.CargaMasiva = 0;
  plat::Cursor& t = dataMod_.TablaNomAsg;
  Ve(t, len_);
  ASSERT_TRUE(t.edit().ok());
  ASSERT_TRUE(t.field("ABREV").setString("LIT").ok());
  ASSERT_TRUE(t.post().ok());
  ASSERT_TRUE(FilaEditada(t));
  EXPECT_EQ(plat::fieldView(LineasAsig[1].ACTIV), "LIT");
  // Read back from the table, the activity still names the subject name.
  LeerAsig();
  EXPECT_EQ(LineasAsig[1].Actividad, len_);
}

TEST_F(EdicionDatosTest, EditsDuringABulkLoadAreLeftAlone) {
  Escuela(1);
  plat::Cursor& p = dataMod_.TablaProf;
  Ve(p, pa_);
  dataMod_.CargaMasiva = 1;
  ASSERT_TRUE(p.edit().ok());
  ASSERT_TRUE(p.field("ABREV").setString("PB").ok());
  ASSERT_TRUE(p.post().ok());
  EXPECT_FALSE(FilaEditada(p));
  dataMod_.CargaMasiva = 0;
  EXPECT_EQ(plat::fieldView(Profesores[pa_].ABREV), "PA");
}

TEST_F(EdicionDatosTest, TheTeachersShareOfThePoolIsSummed) {
  Escuela(0);
  const int g = NuevoGrupo("1E", "ESO", "1", "E");
  const int l = NuevaLinea(mat_, g, Indeterminado, Ninguno);
  plat::setField(LineasAsig[l].ASIG, "MAT");
  plat::setField(LineasAsig[l].GRUP, "1E");
  plat::setField(LineasAsig[l].PROF, "*");
  plat::setField(LineasAsig[l].NHORAS, "3");
  const int ap = NumAsigProfs++;
  AsigProfs[ap].id = ap;
  plat::setField(AsigProfs[ap].ASIG, "MAT");
  plat::setField(AsigProfs[ap].NIVEL, "ESO");
  plat::setField(AsigProfs[ap].CURSO, "1");
  plat::setField(AsigProfs[ap].PR[2], "PA");
  AsigProfs[ap].NGR[2] = 2;
  plat::setField(AsigProfs[ap].PR[4], "PX");
  AsigProfs[ap].NGR[4] = 1;
  EXPECT_EQ(ResumenAsigProf("PA"),
            (std::vector<std::string>{"2 grups de MAT niv ESO cur 1 (6.0 h)"}));
  EXPECT_TRUE(ResumenAsigProf("PB").empty());
}

}  // namespace
