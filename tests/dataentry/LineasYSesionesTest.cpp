// A line keeps its own sessions through the data window's commands: typed, inserted, edited,
// suppressed and recovered, cut, copied and pasted in the grid; typed, dragged and pasted in
// the Pr/Gr/As tab; made again by "Crear Asignaturas"; read again from the tables. Every case
// makes the sessions from the data, places them, runs the commands and then the rebuild of a
// save (after the tables were read again, or after a save the data check stopped, too).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "dataentry/EdicionDatos.h"
#include "dataentry/Manejadores.h"
#include "dataentry/MarcoDatosComun.h"
#include "dataentry/MarcoDatosNucleo.h"
#include "dataentry/PlanDepart.h"
#include "dataentry/TablaPGA.h"
#include "dataentry/TablasModelo.h"
#include "editing/Edicion.h"
#include "engine/Numerar.h"
#include "engine/Regenera.h"
#include "files/ArchivoDatos.h"
#include "model/Apila.h"
#include "model/Bloques.h"
#include "model/Consistencia.h"
#include "platform/Paths.h"
#include "support/ErroresPrueba.h"
#include "support/EscuelaPrueba.h"
#include "support/ScriptedMessages.h"

namespace {

using errores_prueba::ErroresPrueba;
using escuela_prueba::Slot;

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

// What a line holds after a rebuild: its slots and how many of its pieces are fixed.
struct Horario {
  std::vector<int> slots;
  int fijadas = 0;
  bool operator==(const Horario&) const = default;
};

void PrintTo(const Horario& h, std::ostream* os) {
  *os << "{";
  for (int s : h.slots) *os << s << " ";
  *os << "fijadas " << h.fijadas << "}";
}

class LineasYSesionesTest : public ErroresPrueba {
 protected:
  void SetUp() override {
    ErroresPrueba::SetUp();
    for (plat::Cursor* t : {&dataMod_.TablaConex, &dataMod_.TablaAsigEstruct,
                            &dataMod_.TablaAsigDepart, &dataMod_.TablaDepart})
      ASSERT_TRUE(t->open().ok());
    EnlazaManejadoresDatos(dataMod_);
    plat::setField(CabeceraDatos, EtiquetaDatos);
    ReorganizacionAuto = false;
    PreguntarComprobar = false;
    SolucionAlDia = 0;
    mensajes_.setDefault(plat::MsgAnswer::Ok);
  }
  void TearDown() override {
    deposito_.close();
    DesenlazaManejadoresDatos(dataMod_);
    LiberaTablasNumerar();
    PreguntarComprobar = false;
    ErroresPrueba::TearDown();
  }

  // Three subjects, two groups of ESO 1, four teachers, two rooms; with lineas, the lines
  //   byg: BYG 1A PA A1, three one-hour sessions
  //   mat: MAT 1A PB A2, two
  //   len: LEN 1B PC A2, two
  // written to the tables as a file read writes them.
  void Escuela(bool lineas = true) {
    using namespace escuela_prueba;
    for (const char* a : {"BYG", "MAT", "LEN", "ING"}) NomAsig(a);
    plat::setField(Grupos[Grupo("1A", "ESO", "1")].G.GRUPO, "A");
    plat::setField(Grupos[Grupo("1B", "ESO", "1")].G.GRUPO, "B");
    for (const char* p : {"PA", "PB", "PC", "PD"}) Profesor(p);
    Aula("A1");
    Aula("A2");
    for (TEntidad* t : {Grupos, Profesores, Aulas})
      for (int i = 0; i < NumEntidades(t); ++i) std::memset(t[i].CuadroHorario, '.', CeldasSemana);
    for (int p = 0; p < NumProfesores; ++p) Profesores[p].MAXIMO = 10;
    if (lineas) {
      byg_ = Linea("BYG", "1A", "PA", "A1", "3", "111");
      mat_ = Linea("MAT", "1A", "PB", "A2", "2", "11");
      len_ = Linea("LEN", "1B", "PC", "A2", "2", "11");
      for (int l : {byg_, mat_, len_}) ResuelveLineaAsig(LineasAsig[l]);
    }
    Escribe();
  }
  void Escribe() {
    dataMod_.CargaMasiva = 1;
    EscribirNomAsg();
    EscribirProf();
    EscribirGrup();
    EscribirAula();
    EscribirAsig();
    EscribirAsigProf();
    dataMod_.CargaMasiva = 0;
  }

  // The sessions made afresh from the data ("Poner todas"), then placed: byg at Monday to
  // Wednesday 1 (all fixed), mat at Monday and Tuesday 2, len at Thursday and Friday 1.
  void ColocaTodo() {
    ASSERT_NO_FATAL_FAILURE(Prepara());
    ASSERT_NO_FATAL_FAILURE(Coloca(byg_, {Slot(0, 0), Slot(1, 0), Slot(2, 0)}, IndFijada));
    ASSERT_NO_FATAL_FAILURE(Coloca(mat_, {Slot(0, 1), Slot(1, 1)}));
    ASSERT_NO_FATAL_FAILURE(Coloca(len_, {Slot(3, 0), Slot(4, 0)}));
  }
  void Prepara() {
    IniciaSesiones(1);
    ClavesPendientes = true;
    ASSERT_EQ(Numerar(), 1) << [this] {
      std::string r;
      for (const errores_prueba::Fila& f : Filas()) r += f.texto + "\n";
      return r;
    }();
    ASSERT_EQ(Apila(), 1);
    SolucionAlDia = 1;
  }
  static void Coloca(int linea, std::vector<int> slots, uint8_t indicadores = 0) {
    for (int i = 0; i <= UltimaSesion && !slots.empty(); ++i) {
      if (Sesiones[i].Linea != linea || Sesiones[i].Posicion >= 0) continue;
      ColocaBloque(i, slots.front());
      ASSERT_EQ(Sesiones[i].Posicion, slots.front());
      Sesiones[i].Indicadores = indicadores;
      slots.erase(slots.begin());
    }
    ASSERT_TRUE(slots.empty()) << "line " << linea;
  }

  // The rebuild of a save, after the data changed.
  static int Rebuild() {
    ClavesPendientes = true;
    SolucionAlDia = 0;
    return Regenera();
  }

  // The line of a row whose teacher, group and subject are given, Ninguno when none.
  static int32_t LineaDe(const char* asig, const char* grup, const char* prof) {
    for (int32_t l = 0; l < NumLineasAsig; ++l)
      if (LineasAsig[l].id != Ninguno && plat::fieldView(LineasAsig[l].ASIG) == asig &&
          plat::fieldView(LineasAsig[l].GRUP) == grup &&
          plat::fieldView(LineasAsig[l].PROF) == prof)
        return l;
    return Ninguno;
  }
  static Horario HorarioDe(int32_t linea) {
    Horario h;
    for (int i = 0; i <= UltimaSesion; ++i) {
      const TSesion& s = Sesiones[i];
      if (s.Linea != linea) continue;
      if (s.Posicion >= 0) h.slots.push_back(s.Posicion);
      if (s.Indicadores & IndFijada) ++h.fijadas;
    }
    std::sort(h.slots.begin(), h.slots.end());
    return h;
  }

  // The commands of the table of cases reach the fixture through these.
 public:
  // The grid's row of the line in record id made current.
  void Ve(int32_t id) { ASSERT_TRUE(dataMod_.TablaAsig.locate({{"ID", id}})); }
  // A field of the current row typed, as the grid stores it.
  void Teclea(const char* campo, const std::string& valor) {
    plat::Cursor& t = dataMod_.TablaAsig;
    ASSERT_TRUE(t.edit().ok());
    ASSERT_TRUE(t.field(campo).setString(valor).ok());
    ASSERT_TRUE(t.post().ok());
    ActualizarFilaAsig(t, t.field("ID").asInt(), 1);
  }
  // "&Insertar línea" and a line typed into the new row.
  void InsertaLinea(const char* asig, const char* grup, const char* prof, const char* aula,
                    const char* horas, const char* sesi) {
    plat::Cursor& t = dataMod_.TablaAsig;
    ASSERT_TRUE(InsertarLinea(t));
    for (const auto& [campo, valor] :
         {std::pair{"ASIG", asig}, std::pair{"GRUP", grup}, std::pair{"PROF", prof},
          std::pair{"AULA0", aula}, std::pair{"NHORAS", horas}, std::pair{"SESI", sesi}})
      ASSERT_NO_FATAL_FAILURE(Teclea(campo, valor));
  }
  void Suprime(int32_t id) {
    ASSERT_NO_FATAL_FAILURE(Ve(id));
    ASSERT_TRUE(SuprimirLinea(dataMod_.TablaAsig, deposito_, sel_));
  }
  void Copia(int32_t id) {
    ASSERT_NO_FATAL_FAILURE(Ve(id));
    sel_.Alterna(dataMod_.TablaAsig.bookmark());
    ASSERT_EQ(Copiar(dataMod_.TablaAsig, deposito_, sel_), 1);
    sel_.Limpia();
  }
  // "Pegar" and "Recuperar línea" on the row of the line in record id.
  void Pega(int32_t id) {
    ASSERT_NO_FATAL_FAILURE(Ve(id));
    ASSERT_EQ(Pegar(dataMod_.TablaAsig, deposito_), 1);
  }
  void Recupera(int32_t id) {
    ASSERT_NO_FATAL_FAILURE(Ve(id));
    ASSERT_TRUE(RecuperarLinea(dataMod_.TablaAsig, deposito_));
  }
  // A row written into the lines' table with the first free record as its ID, and the table
  // read whole, as a group made from a template adds its lines.
  void AnadeFilaYLee(const char* asig, const char* grup, const char* prof) {
    int32_t id = 0;
    while (LineasAsig[id].id != Ninguno) ++id;
    plat::Cursor lineas(dataMod_.Database, "asig.dbf");
    ASSERT_TRUE(lineas.open().ok());
    AnadeFila(lineas, 100, id,
              {{"ASIG", asig},
               {"GRUP", grup},
               {"PROF", prof},
               {"AULA0", "A1"},
               {"NHORAS", "3"},
               {"SESI", "111"}});
    lineas.close();
    LeerAsig();
  }
  // "Crear Asignaturas" of a department plan line: BYG for ESO 1 group A, by the teacher.
  static void CreaBYG(const char* prof) {
    const int32_t s = NumAsigDeparts++;
    TAsigDepart& a = AsigDeparts[s];
    a.id = s;
    a.MARCA = 1;
    plat::setField(a.DEPART, "Ciencias");
    plat::setField(a.ASIG, "BYG");
    a.NomAsig = BuscaNomAsig(a.ASIG, -1);
    plat::setField(a.NIVEL, "ESO");
    plat::setField(a.CURSO, "1");
    plat::setField(a.NHORAS, "3");
    plat::setField(a.SESI, "111");
    a.NGRUPOS = 1;
    plat::setField(a.GRUPOS, "A");
    plat::setField(a.PR[0], prof);
    a.Profesores[0] = BuscaEntidad(Profesores, prof, -1);
    a.NGR[0] = 1;
    PonNumLineaAsigDepart(s, s + 1);
    ASSERT_EQ(CrearAsignaturasDepart("Ciencias").resultado, ResultadoCrear::Creadas);
  }

  // The Pr/Gr/As tab over the tables: teachers down, groups across.
  TablaPGA Cruce() {
    TablaPGA p;
    p.Ejes(dataMod_.TablaNomAsg, dataMod_.TablaProf, dataMod_.TablaGrup);
    p.Llenar();
    return p;
  }
  // The cell of a teacher's row and a group's column.
  static std::pair<int, int> Celda(const TablaPGA& p, const char* prof, const char* grup) {
    int r = 0, c = 0;
    for (int k = 1; k <= p.Filas(); ++k)
      if (p.Abrev('P', k) == prof) r = k;
    for (int k = 1; k <= p.Columnas(); ++k)
      if (p.Abrev('G', k) == grup) c = k;
    return {r, c};
  }

  int byg_ = -1, mat_ = -1, len_ = -1;

 protected:
  testing_support::ScriptedMessages mensajes_;
  VentanaGuion ventana_;
  plat::Cursor deposito_;
  SeleccionFilas sel_;
};

// A new school whose lines were typed with "&Insertar línea": once "Poner todas" made their
// sessions, each line owns them, and a line whose teacher changes keeps its sessions where
// the new teacher is free.
TEST_F(LineasYSesionesTest, UnaLineaInsertadaEsSuyaTrasPonerTodas) {
  Escuela(false);
  InsertaLinea("BYG", "1A", "PA", "A1", "3", "111");
  InsertaLinea("MAT", "1A", "PB", "A2", "2", "11");
  InsertaLinea("LEN", "1B", "PC", "A2", "2", "11");
  byg_ = LineaDe("BYG", "1A", "PA");
  mat_ = LineaDe("MAT", "1A", "PB");
  len_ = LineaDe("LEN", "1B", "PC");
  ASSERT_NE(byg_, Ninguno);
  ASSERT_NO_FATAL_FAILURE(ColocaTodo());

  ASSERT_NO_FATAL_FAILURE(Ve(byg_));
  ASSERT_NO_FATAL_FAILURE(Teclea("PROF", "PD"));
  ASSERT_EQ(Rebuild(), 1);

  EXPECT_EQ(HorarioDe(byg_), (Horario{{Slot(0, 0), Slot(1, 0), Slot(2, 0)}, 3}));
  EXPECT_EQ(HorarioDe(mat_), (Horario{{Slot(0, 1), Slot(1, 1)}, 0}));
  EXPECT_TRUE(SesionesQuitadas().empty());
  EXPECT_EQ(InformeConsistencia(), "");
}

// Each way a line is made, moved, copied or deleted, after any line was deleted first (its
// record free for the next line), then a save: a line moved or edited keeps its sessions
// where its new teacher is free; a copy, a paste or a typed line is a new line, unplaced and
// plain, unless it has the subject, group and teacher of a line deleted in the same go; a
// recovered line is the line deleted.
TEST_F(LineasYSesionesTest, CadaOrdenConservaLaIdentidadDeLaLinea) {
  struct Caso {
    const char* nombre;
    void (*orden)(LineasYSesionesTest&);
    // The line looked for afterwards, and what it holds.
    const char *asig, *grup, *prof;
    Horario horario;
  };
  const Horario suyo{{Slot(0, 0), Slot(1, 0), Slot(2, 0)}, 3};
  const Caso casos[] = {
      {"arrastrada en Pr/Gr/As a otro profesor",
       [](LineasYSesionesTest& t) {
         ASSERT_NO_FATAL_FAILURE(t.Suprime(t.mat_));
         TablaPGA p = t.Cruce();
         const auto [r0, c0] = Celda(p, "PC", "1B");
         const auto [r1, c1] = Celda(p, "PD", "1B");
         ASSERT_TRUE(p.MueveLinea(r0, c0, r1, c1));
       },
       "LEN",
       "1B",
       "PD",
       {{Slot(3, 0), Slot(4, 0)}, 0}},
      {"copiada, suprimida y pegada con otro profesor",
       [](LineasYSesionesTest& t) {
         ASSERT_NO_FATAL_FAILURE(t.Copia(t.byg_));
         ASSERT_NO_FATAL_FAILURE(t.Suprime(t.byg_));
         ASSERT_NO_FATAL_FAILURE(t.Pega(t.mat_));
         ASSERT_NO_FATAL_FAILURE(t.Ve(LineaDe("BYG", "1A", "PA")));
         ASSERT_NO_FATAL_FAILURE(t.Teclea("PROF", "PD"));
       },
       "BYG",
       "1A",
       "PD",
       {}},
      {"copiada, suprimida y pegada en Pr/Gr/As en la fila de otro profesor",
       [](LineasYSesionesTest& t) {
         TablaPGA p = t.Cruce();
         std::tie(p.Fila, p.Columna) = Celda(p, "PA", "1A");
         p.Copiar();
         ASSERT_TRUE(p.Borrar());
         std::tie(p.Fila, p.Columna) = Celda(p, "PD", "1A");
         ASSERT_TRUE(p.Pegar());
       },
       "BYG",
       "1A",
       "PD",
       {}},
      {"tecleada en una celda vacia de Pr/Gr/As tras suprimir la suya",
       [](LineasYSesionesTest& t) {
         ASSERT_NO_FATAL_FAILURE(t.Suprime(t.byg_));
         TablaPGA p = t.Cruce();
         std::tie(p.Fila, p.Columna) = Celda(p, "PD", "1A");
         p.PonTercero("BYG");
         DetallePGA d;
         d.NHORAS = "3";
         d.SESI = "111";
         d.AULA0 = "A1";
         ASSERT_NE(p.TerminaEdicion(d), Ninguno);
       },
       "BYG",
       "1A",
       "PD",
       {}},
      {"insertada tras suprimir la suya, con su profesor",
       [](LineasYSesionesTest& t) {
         ASSERT_NO_FATAL_FAILURE(t.Suprime(t.byg_));
         t.InsertaLinea("BYG", "1A", "PA", "A1", "3", "111");
       },
       "BYG", "1A", "PA", suyo},
      {"suprimida, otra en su registro, y recuperada",
       [](LineasYSesionesTest& t) {
         ASSERT_NO_FATAL_FAILURE(t.Suprime(t.byg_));
         t.InsertaLinea("ING", "1B", "PD", "A1", "1", "1");
         ASSERT_NO_FATAL_FAILURE(t.Recupera(t.mat_));
       },
       "BYG", "1A", "PA", suyo},
      {"una linea de plantilla en un registro libre",
       [](LineasYSesionesTest& t) { t.AnadeFilaYLee("BYG", "1A", "PD"); },
       "BYG",
       "1A",
       "PD",
       {}},
      {"Crear Asignaturas con su profesor",
       [](LineasYSesionesTest&) { ASSERT_NO_FATAL_FAILURE(CreaBYG("PA")); }, "BYG", "1A", "PA",
       suyo},
      {"Crear Asignaturas con otro profesor",
       [](LineasYSesionesTest&) { ASSERT_NO_FATAL_FAILURE(CreaBYG("PD")); },
       "BYG",
       "1A",
       "PD",
       {}},
      {"editada y las tablas leidas de nuevo",
       [](LineasYSesionesTest& t) {
         ASSERT_NO_FATAL_FAILURE(t.Suprime(t.len_));
         ASSERT_NO_FATAL_FAILURE(t.Ve(t.byg_));
         ASSERT_NO_FATAL_FAILURE(t.Teclea("PROF", "PD"));
         LeerAsig();
       },
       "BYG", "1A", "PD", suyo},
  };
  // After the command, the save as it is; or the tables read again first (as opening the
  // generation window reads them); or a save that the data check stops (a line typed with a
  // teacher nobody has), then the broken line suppressed and the save made.
  enum class Antes { Nada, TablasLeidas, GuardadoDetenido };
  for (const Antes antes : {Antes::Nada, Antes::TablasLeidas, Antes::GuardadoDetenido})
    for (const Caso& c : casos) {
      SCOPED_TRACE(c.nombre);
      SCOPED_TRACE(static_cast<int>(antes));
      Reinicia();
      deposito_.close();
      Escuela();
      ASSERT_NO_FATAL_FAILURE(ColocaTodo());

      ASSERT_NO_FATAL_FAILURE(c.orden(*this));
      EscribirAsig();  // the tab commit
      if (antes == Antes::TablasLeidas) LeerTablas("");
      if (antes == Antes::GuardadoDetenido) {
        InsertaLinea("LEN", "1A", "ZZ", "A1", "1", "1");
        const int32_t rota = LineaDe("LEN", "1A", "ZZ");
        ASSERT_NE(rota, Ninguno);
        ASSERT_EQ(Rebuild(), 0);
        ASSERT_NO_FATAL_FAILURE(Suprime(rota));
      }
      ASSERT_EQ(Rebuild(), 1);

      const int32_t l = LineaDe(c.asig, c.grup, c.prof);
      ASSERT_NE(l, Ninguno);
      EXPECT_EQ(HorarioDe(l), c.horario);
      // The other lines stay as they were; nothing placed went without a word.
      if (const int32_t mat = LineaDe("MAT", "1A", "PB"); mat != Ninguno) {
        EXPECT_EQ(HorarioDe(mat), (Horario{{Slot(0, 1), Slot(1, 1)}, 0}));
      }
      EXPECT_TRUE(SesionesQuitadas().empty());
      EXPECT_EQ(InformeConsistencia(), "");
    }
}

// A line dragged to a teacher busy at one of its slots, after another line was deleted: the
// notice names exactly that session, on the moved line.
TEST_F(LineasYSesionesTest, ElAvisoNombraLaSesionQuitadaDeLaLineaMovida) {
  Escuela();
  const int otra = escuela_prueba::Linea("ING", "1A", "PD", "A1", "1", "1");
  ResuelveLineaAsig(LineasAsig[otra]);
  Escribe();
  ASSERT_NO_FATAL_FAILURE(ColocaTodo());
  ASSERT_NO_FATAL_FAILURE(Coloca(otra, {Slot(4, 0)}));
  ASSERT_NO_FATAL_FAILURE(Suprime(mat_));
  TablaPGA p = Cruce();
  const auto [r0, c0] = Celda(p, "PC", "1B");
  const auto [r1, c1] = Celda(p, "PD", "1B");
  ASSERT_TRUE(p.MueveLinea(r0, c0, r1, c1));
  EscribirAsig();

  ASSERT_EQ(Rebuild(), 1);

  const int32_t movida = LineaDe("LEN", "1B", "PD");
  EXPECT_EQ(HorarioDe(movida).slots, std::vector<int>{Slot(3, 0)});
  EXPECT_EQ(HorarioDe(otra).slots, std::vector<int>{Slot(4, 0)});
  EXPECT_EQ(ListaSesionesQuitadas(SesionesQuitadas()), "LEN 1B PC: VIERNES 1\n");
  EXPECT_EQ(InformeConsistencia(), "");
}

// A save that the data check stops writes the timetable as it stands, each session under
// its own line: a deleted line's under a free record, never under the line typed into its
// record. Read back and mended, that line starts unplaced.
TEST_F(LineasYSesionesTest, UnGuardadoDetenidoNoDaLaSesionDeUnaBorradaALaNueva) {
  Escuela();
  ASSERT_NO_FATAL_FAILURE(ColocaTodo());
  ASSERT_NO_FATAL_FAILURE(Suprime(mat_));
  // A line of another teacher typed into its record, with 1A over its week of 30 hours.
  InsertaLinea("MAT", "1A", "PD", "A2", "28", std::string(28, '1').c_str());
  ASSERT_EQ(LineaDe("MAT", "1A", "PD"), mat_);
  ASSERT_EQ(Rebuild(), 0);
  const std::filesystem::path ruta = folder_.path() / "escuela.dat";
  ASSERT_EQ(EscribeDatos(plat::pathTo1252(ruta).c_str()), 1);

  ASSERT_EQ(LeeDatos(plat::pathTo1252(ruta).c_str(), false), 1);
  Escribe();
  const int32_t nueva = LineaDe("MAT", "1A", "PD");
  ASSERT_NE(nueva, Ninguno);
  EXPECT_EQ(HorarioDe(nueva), Horario{});
  EXPECT_EQ(HorarioDe(LineaDe("BYG", "1A", "PA")),
            (Horario{{Slot(0, 0), Slot(1, 0), Slot(2, 0)}, 3}));
  ASSERT_NO_FATAL_FAILURE(Ve(nueva));
  ASSERT_NO_FATAL_FAILURE(Teclea("NHORAS", "2"));
  ASSERT_NO_FATAL_FAILURE(Teclea("SESI", "11"));
  ASSERT_EQ(Rebuild(), 1);

  EXPECT_EQ(HorarioDe(LineaDe("MAT", "1A", "PD")), Horario{});
  EXPECT_EQ(HorarioDe(LineaDe("BYG", "1A", "PA")),
            (Horario{{Slot(0, 0), Slot(1, 0), Slot(2, 0)}, 3}));
  EXPECT_EQ(HorarioDe(LineaDe("LEN", "1B", "PC")), (Horario{{Slot(3, 0), Slot(4, 0)}, 0}));
  EXPECT_TRUE(SesionesQuitadas().empty());
  EXPECT_EQ(InformeConsistencia(), "");
}

// A pool count lowered, and the tables read again (as opening the generation window reads
// them) before the save: the count is judged from the sessions themselves, so the line left
// unplaced with the teacher loses him and the placed one keeps him and its session.
TEST_F(LineasYSesionesTest, LaCuentaBajadaDeLaBolsaNoSeOlvidaAlLeerLasTablas) {
  for (bool releidas : {false, true}) {
    SCOPED_TRACE(releidas ? "tablas leidas de nuevo" : "sin leer");
    Reinicia();
    Escuela(false);
    const int ingA = escuela_prueba::Linea("ING", "1A", "*", "A1", "1", "1");
    const int ingB = escuela_prueba::Linea("ING", "1B", "*", "A2", "1", "1");
    for (int l : {ingA, ingB}) ResuelveLineaAsig(LineasAsig[l]);
    escuela_prueba::AsigProf("ING", "ESO", "1", {{"PA", 2}, {"PB", 0}});
    AsigProfs[0].Profesores[0] = 0;  // PA
    AsigProfs[0].Profesores[1] = 1;  // PB
    UsarProfIndet = 1;
    Escribe();
    ASSERT_NO_FATAL_FAILURE(Prepara());
    for (const auto& [linea, slot] : {std::pair{ingA, Slot(0, 0)}, std::pair{ingB, Slot(1, 0)}}) {
      int pieza = -1;
      for (int i = 0; i <= UltimaSesion; ++i)
        if (Sesiones[i].Linea == linea) pieza = i;
      ASSERT_GE(pieza, 0);
      Sesiones[pieza].ProfesorElegido = 0;  // PA
      ColocaBloque(pieza, slot);
      RegistraProfesorElegido(pieza);
    }
    // ING 1A taken out by hand: unplaced, PA still chosen.
    for (int i = 0; i <= UltimaSesion; ++i)
      if (Sesiones[i].Linea == ingA && Sesiones[i].Posicion >= 0) {
        DescuentaProfesorElegido(i);
        QuitaBloque(i);
      }
    // PA's count 2 -> 1, PB's 0 -> 1, typed into the pool's row.
    plat::Cursor& t = dataMod_.TablaAsigProf;
    ASSERT_TRUE(t.locate({{"ID", 0}}));
    ASSERT_TRUE(t.edit().ok());
    ASSERT_TRUE(t.field("NGR1").setString("1").ok());
    ASSERT_TRUE(t.field("NGR2").setString("1").ok());
    ASSERT_TRUE(t.post().ok());
    LeerFilaAsigProf(t, 0);
    if (releidas) LeerAsigProf();

    ASSERT_EQ(Rebuild(), 1);

    auto elegido = [](int linea) {
      for (int i = 0; i <= UltimaSesion; ++i)
        if (Sesiones[i].Linea == linea) return Sesiones[i].ProfesorElegido;
      return Ninguno;
    };
    EXPECT_EQ(HorarioDe(ingB).slots, std::vector<int>{Slot(1, 0)});
    EXPECT_EQ(elegido(ingB), 0);
    EXPECT_EQ(HorarioDe(ingA), Horario{});
    EXPECT_EQ(elegido(ingA), Ninguno);
    EXPECT_TRUE(SesionesQuitadas().empty());
    EXPECT_EQ(InformeConsistencia(), "");
  }
}

}  // namespace
