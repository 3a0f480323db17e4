#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "editing/Edicion.h"
#include "dataentry/TablaPGA.h"
#include "engine/DatosComunes.h"
#include "engine/Numerar.h"
#include "engine/Regenera.h"
#include "files/ArchivoDatos.h"
#include "model/Apila.h"
#include "model/AsignaClav.h"
#include "model/Bloques.h"
#include "model/Consistencia.h"
#include "model/Mensajes.h"
#include "model/Utilidades.h"
#include "platform/FixedText.h"
#include "solution/Reasignacion.h"
#include "support/EscuelaPrueba.h"
#include "support/ScriptedMessages.h"

namespace {

using namespace escuela_prueba;
using testing_support::ScriptedMessages;

// A placed piece as the rebuild must keep it: its line, slot and stored flags.
struct Colocada {
  int linea, slot, indicadores;
  auto operator<=>(const Colocada&) const = default;
};

std::vector<Colocada> Colocadas() {
  std::vector<Colocada> r;
  for (int i = 0; i <= UltimaSesion; ++i) {
    const TSesion& s = Sesiones[i];
    if (TieneLineaReal(s) && s.Posicion >= 0) r.push_back({s.Linea, s.Posicion, s.Indicadores & 3});
  }
  std::sort(r.begin(), r.end());
  return r;
}

std::vector<int> SlotsDe(int linea) {
  std::vector<int> r;
  for (int i = 0; i <= UltimaSesion; ++i)
    if (Sesiones[i].Linea == linea && Sesiones[i].Posicion >= 0) r.push_back(Sesiones[i].Posicion);
  std::sort(r.begin(), r.end());
  return r;
}

int SinColocar(int linea) {
  int n = 0;
  for (int i = 0; i <= UltimaSesion; ++i)
    if (Sesiones[i].Linea == linea && Sesiones[i].Posicion < 0) ++n;
  return n;
}

// The first piece of the k-th session (0-based) of a line, -1 when none.
int Sesion(int linea, int k = 0) {
  for (int i = 0; i <= UltimaSesion; ++i)
    if (Sesiones[i].Linea == linea && Sesiones[i].NumPieza == 0 && k-- == 0) return i;
  return -1;
}

int TamanoAnillo(int pieza) {
  int n = 0;
  RecorreAnillo(pieza, [&](int) {
    ++n;
    return true;
  });
  return n;
}

void CuadrosLibres() {
  for (TEntidad* t : {Grupos, Profesores, Aulas})
    for (int i = 0; i < NumEntidades(t); ++i) std::memset(t[i].CuadroHorario, '.', CeldasSemana);
}

// The pool's teachers by index, as reading the tables gives them.
void ResuelveBolsas() {
  for (int r = 0; r < NumAsigProfs; ++r)
    for (int k = 0; k < 10; ++k)
      if (AsigProfs[r].PR[k][0])
        AsigProfs[r].Profesores[k] = BuscaEntidad(Profesores, AsigProfs[r].PR[k], -1);
}

// Records the progress meter.
class MedidorPrueba : public TAvisosDatos {
 public:
  MedidorPrueba() { PonAvisosDatos(this); }
  ~MedidorPrueba() override { PonAvisosDatos(nullptr); }
  void Medidor(int p) override { valores.push_back(p); }
  std::vector<int> valores;
};

// Two groups, three teachers, three rooms (the laboratory takes one session at a time):
//   mat: MAT 1A PA A1, two one-hour sessions
//   len: LEN 1B PB A2, two one-hour sessions
//   fis: FIS 1A PC LAB, one two-hour session
//   ing: ING 1B "*" A2, one hour, from the pool {PA, PB}
struct Escuela {
  int mat, len, fis, ing;
};

class RegeneraTest : public EscuelaPrueba {
 protected:
  void SetUp() override {
    EscuelaPrueba::SetUp();
    // No row numbers of working tables left by an earlier test: the checks then number
    // no fault and the numbering goes on.
    for (TablaNumLineas* t :
         {&NumLineaNomAsg, &NumLineaGrup, &NumLineaProf, &NumLineaAula, &NumLineaAsigProf})
      t->Vacia();
    plat::setField(CabeceraDatos, EtiquetaDatos);
    ReorganizacionAuto = false;
    PreguntarComprobar = false;
    SolucionAlDia = 0;
    SesionAColocar = -1;
    maxSesiones_ = MaxSesiones;
  }
  void TearDown() override {
    MaxSesiones = maxSesiones_;
    LiberaTablasNumerar();
    plat::setField(CabeceraDatos, EtiquetaDatos);
    ReorganizacionAuto = false;
    PreguntarComprobar = false;
  }

  static Escuela Pequena() {
    Escuela e{};
    for (const char* a : {"MAT", "LEN", "FIS", "ING"}) NomAsig(a);
    Grupo("1A", "ESO", "1");
    Grupo("1B", "ESO", "1");
    for (const char* p : {"PA", "PB", "PC"}) Profesor(p);
    for (const char* a : {"A1", "A2", "LAB"}) Aula(a);
    e.mat = Linea("MAT", "1A", "PA", "A1", "2", "11");
    e.len = Linea("LEN", "1B", "PB", "A2", "2", "11");
    e.fis = Linea("FIS", "1A", "PC", "LAB", "2", "2");
    e.ing = Linea("ING", "1B", "*", "A2", "1", "1");
    AsigProf("ING", "ESO", "1", {{"PA", 1}, {"PB", 1}});
    AsigProf("LEN", "ESO", "1", {{"PB", 1}});
    Listas();
    return e;
  }

  // Grids free, teacher limits, pools resolved.
  static void Listas() {
    CuadrosLibres();
    for (int t = 0; t < NumProfesores; ++t) {
      Profesores[t].MAXIMO = 10;
      Profesores[t].MINHDIA = 0;
    }
    ResuelveBolsas();
  }

  // The pieces made from the data, unplaced.
  static void Prepara() {
    PreguntarComprobar = false;
    IniciaSesiones(1);
    ClavesPendientes = true;
    ASSERT_EQ(Numerar(), 1);
    ASSERT_EQ(Apila(), 1);
  }

  static void Coloca(int pieza, int slot) {
    ASSERT_GE(pieza, 0);
    ColocaBloque(pieza, slot);
    ASSERT_EQ(Sesiones[CabezaBloque(pieza)].Posicion, slot) << "piece " << pieza;
  }

  // Every session of the small school placed: mat at (0,0) and (1,0), len at (0,0) and
  // (2,1), fis at (3,0), ing at (4,0) with PA chosen.
  static void ColocaTodo(const Escuela& e) {
    ASSERT_NO_FATAL_FAILURE(Coloca(Sesion(e.mat, 0), Slot(0, 0)));
    ASSERT_NO_FATAL_FAILURE(Coloca(Sesion(e.mat, 1), Slot(1, 0)));
    ASSERT_NO_FATAL_FAILURE(Coloca(Sesion(e.len, 0), Slot(0, 0)));
    ASSERT_NO_FATAL_FAILURE(Coloca(Sesion(e.len, 1), Slot(2, 1)));
    ASSERT_NO_FATAL_FAILURE(Coloca(Sesion(e.fis, 0), Slot(3, 0)));
    const int ing = Sesion(e.ing);
    ASSERT_GE(ing, 0);
    Sesiones[ing].ProfesorElegido = 0;  // PA
    ASSERT_NO_FATAL_FAILURE(Coloca(ing, Slot(4, 0)));
    RegistraProfesorElegido(ing);
  }

  // The small school with a second ING line (1A, "*"), PA's count 2: ing at (4,0) and the
  // new line at (4,2), both with PA chosen; its line in ing2.
  static void DosLineasConPA(const Escuela& e, int& ing2) {
    ing2 = Linea("ING", "1A", "*", "A2", "1", "1");
    AsigProfs[0].NGR[0] = 2;  // PA
    ASSERT_NO_FATAL_FAILURE(Prepara());
    ASSERT_NO_FATAL_FAILURE(ColocaTodo(e));
    const int p2 = Sesion(ing2);
    Sesiones[p2].ProfesorElegido = 0;  // PA
    ASSERT_NO_FATAL_FAILURE(Coloca(p2, Slot(4, 2)));
    RegistraProfesorElegido(p2);
  }

  static int Rebuild() {
    ClavesPendientes = true;
    return Regenera();
  }

  bool MostroCaja() const {
    for (const auto& m : mensajes.shown())
      if (m.text.find("Se han quitado algunas sesiones") != std::string::npos) return true;
    return false;
  }

  ScriptedMessages mensajes;
  int32_t maxSesiones_ = 0;
};

// ---------------------------------------------------------------------------------
// Recognising the old sessions

TEST_F(RegeneraTest, DatosSinCambiosDevuelvenCadaSesionConSusIndicadores) {
  const Escuela e = Pequena();
  ASSERT_NO_FATAL_FAILURE(Prepara());
  ASSERT_NO_FATAL_FAILURE(ColocaTodo(e));
  Sesiones[Sesion(e.mat, 1)].Indicadores = IndFijada;
  const int fis = Sesion(e.fis);
  RecorreAnillo(fis, [](int j) {
    Sesiones[j].Indicadores = IndMarcada;
    return true;
  });
  const std::vector<Colocada> antes = Colocadas();
  SesionAColocar = 3;

  ASSERT_EQ(Rebuild(), 1);

  EXPECT_EQ(Colocadas(), antes);
  EXPECT_FALSE(MostroCaja());
  EXPECT_EQ(SolucionAlDia, 1);
  EXPECT_EQ(SesionAColocar, -1);
  EXPECT_EQ(Sesiones[Sesion(e.ing)].ProfesorElegido, 0);
  EXPECT_EQ(AsigProfs[0].Asignados[0], 1);  // PA's count in the ING pool, recounted
  EXPECT_EQ(InformeConsistencia(), "");
}

TEST_F(RegeneraTest, UnaSesionMenosNoAvisa) {
  const Escuela e = Pequena();
  ASSERT_NO_FATAL_FAILURE(Prepara());
  ASSERT_NO_FATAL_FAILURE(ColocaTodo(e));
  plat::setField(LineasAsig[e.mat].NHORAS, "1");
  plat::setField(LineasAsig[e.mat].SESI, "1");

  ASSERT_EQ(Rebuild(), 1);

  const std::vector<int> mat = SlotsDe(e.mat);
  ASSERT_EQ(mat.size(), 1u);
  EXPECT_TRUE(mat[0] == Slot(0, 0) || mat[0] == Slot(1, 0)) << mat[0];
  EXPECT_EQ(SinColocar(e.mat), 0);
  EXPECT_EQ(SlotsDe(e.len), (std::vector<int>{Slot(0, 0), Slot(2, 1)}));
  EXPECT_FALSE(MostroCaja());
  EXPECT_EQ(InformeConsistencia(), "");
}

// A session more is unplaced by nature: nothing placed went, and nothing is said.
TEST_F(RegeneraTest, UnaSesionMasQuedaSinColocarSinAviso) {
  const Escuela e = Pequena();
  ASSERT_NO_FATAL_FAILURE(Prepara());
  ASSERT_NO_FATAL_FAILURE(ColocaTodo(e));
  plat::setField(LineasAsig[e.mat].NHORAS, "3");
  plat::setField(LineasAsig[e.mat].SESI, "111");
  ReorganizacionAuto = true;

  ASSERT_EQ(Rebuild(), 1);

  EXPECT_EQ(SlotsDe(e.mat), (std::vector<int>{Slot(0, 0), Slot(1, 0)}));
  EXPECT_EQ(SinColocar(e.mat), 1);
  EXPECT_TRUE(mensajes.shown().empty());
  EXPECT_TRUE(SesionesQuitadas().empty());
  EXPECT_EQ(InformeConsistencia(), "");
}

// The notice names the placed sessions that are no longer placed, one row a session, and
// only those: len's two sessions lose their teacher (the line made "*"), while a session
// more of mat and a deleted line are no loss.
TEST_F(RegeneraTest, ElAvisoNombraLasSesionesQuitadas) {
  for (bool automatica : {false, true}) {
    SCOPED_TRACE(automatica);
    VaciaEscuela();
    mensajes.clear();
    const Escuela e = Pequena();
    ASSERT_NO_FATAL_FAILURE(Prepara());
    ASSERT_NO_FATAL_FAILURE(ColocaTodo(e));
    plat::setField(LineasAsig[e.len].PROF, "*");
    plat::setField(LineasAsig[e.mat].NHORAS, "3");
    plat::setField(LineasAsig[e.mat].SESI, "111");
    LiberaLineaAsig(LineasAsig[e.fis]);
    ReorganizacionAuto = automatica;

    ASSERT_EQ(Rebuild(), 1);

    ASSERT_EQ(mensajes.shown().size(), 1u);
    const auto& m = mensajes.shown()[0];
    const std::string primera =
        "Se han quitado algunas sesiones debido a los cambios efectuados en los datos.\n\n";
    const std::string lista = "LEN 1B PB: LUNES 1\nLEN 1B PB: MIERCOLES 2\n";
    const std::string segunda =
        "\nTenga en cuenta que est\xE1 activada la reorganizaci\xF3n autom\xE1tica.";
    EXPECT_EQ(m.text, automatica ? primera + lista + segunda : primera + lista);
    EXPECT_EQ(m.icon, plat::MsgIcon::Exclamation);
    EXPECT_EQ(m.caption, plat::fieldView(TituloAtencion));
    EXPECT_EQ(SesionesQuitadas().size(), 2u);
    EXPECT_EQ(InformeConsistencia(), "");
  }
}

// Placed sessions out and unplaced ones in, as many: the old count of unplaced sessions
// stays, yet one placed session went, and the notice says which.
TEST_F(RegeneraTest, UnaQuitadaYUnaMenosSinColocarAvisa) {
  const Escuela e = Pequena();
  ASSERT_NO_FATAL_FAILURE(Prepara());
  ASSERT_NO_FATAL_FAILURE(ColocaTodo(e));
  QuitaBloque(Sesion(e.fis));  // fis unplaced, then dropped
  plat::setField(LineasAsig[e.fis].NHORAS, "1");
  plat::setField(LineasAsig[e.fis].SESI, "1");
  plat::setField(LineasAsig[e.len].PROF, "PA");  // PA teaches mat at (0,0)

  ASSERT_EQ(Rebuild(), 1);

  EXPECT_EQ(SlotsDe(e.len), std::vector<int>{Slot(2, 1)});
  ASSERT_EQ(SesionesQuitadas().size(), 1u);
  EXPECT_EQ(SesionesQuitadas()[0].Posicion, Slot(0, 0));
  EXPECT_EQ(SesionesQuitadas()[0].Linea, e.len);
  EXPECT_TRUE(MostroCaja());
  EXPECT_EQ(InformeConsistencia(), "");
}

TEST_F(RegeneraTest, ProfesorCambiadoVuelveEnLaSegundaPasada) {
  const Escuela e = Pequena();
  ASSERT_NO_FATAL_FAILURE(Prepara());
  ASSERT_NO_FATAL_FAILURE(ColocaTodo(e));
  plat::setField(LineasAsig[e.len].PROF, "PC");  // PC is free at both of len's slots

  ASSERT_EQ(Rebuild(), 1);

  EXPECT_EQ(SlotsDe(e.len), (std::vector<int>{Slot(0, 0), Slot(2, 1)}));
  EXPECT_EQ(Sesiones[Sesion(e.len)].Profesor, 2);
  EXPECT_FALSE(MostroCaja());
  EXPECT_EQ(InformeConsistencia(), "");
}

// len's teacher becomes PA, who teaches mat at (0,0): len's block goes (mat's data did not
// change; here its pieces are also the lower ones), and the cells of mat's are all there.
TEST_F(RegeneraTest, ProfesorOcupadoQuitaElBloqueDePiezasMayores) {
  const Escuela e = Pequena();
  ASSERT_NO_FATAL_FAILURE(Prepara());
  ASSERT_NO_FATAL_FAILURE(ColocaTodo(e));
  plat::setField(LineasAsig[e.len].PROF, "PA");

  ASSERT_EQ(Rebuild(), 1);

  const std::vector<int> mat = SlotsDe(e.mat), len = SlotsDe(e.len);
  ASSERT_EQ(mat.size() + len.size(), 3u);
  const int queda = Profesores[0].Ocupacion[Slot(0, 0)];
  ASSERT_GE(queda, 0);
  const int otra = Sesiones[queda].Linea == e.mat ? e.len : e.mat;
  int quitada = -1;
  for (int i = 0; i <= UltimaSesion; ++i)
    if (Sesiones[i].Linea == otra && Sesiones[i].Posicion < 0) quitada = i;
  EXPECT_LT(queda, quitada);
  EXPECT_EQ(SlotsDe(otra).size(), 1u);
  EXPECT_TRUE(MostroCaja());
  EXPECT_EQ(InformeConsistencia(), "");
}

// A session the user took out of a line whose data did not change stays out with its
// reassignment, whatever another line edited leaves behind: the old slots of MUS, now one
// session of two hours, go to no session of MAT, though both are 1A's.
TEST_F(RegeneraTest, UnaSesionQuitadaNoVuelveAlSitioDeOtraLinea) {
  const Escuela e = Pequena();
  NomAsig("MUS");
  const int mus = Linea("MUS", "1A", "PB", "A1", "2", "11");
  ASSERT_NO_FATAL_FAILURE(Prepara());
  ASSERT_NO_FATAL_FAILURE(ColocaTodo(e));
  ASSERT_NO_FATAL_FAILURE(Coloca(Sesion(mus, 0), Slot(2, 0)));
  ASSERT_NO_FATAL_FAILURE(Coloca(Sesion(mus, 1), Slot(4, 1)));
  const int quitada = Sesion(e.mat, 1);
  QuitaBloque(quitada);
  Sesiones[quitada].ProfesorReasignado = 1;  // PB
  Sesiones[Sesion(e.mat, 0)].Indicadores = IndFijada;
  plat::setField(LineasAsig[mus].SESI, "2");

  ASSERT_EQ(Rebuild(), 1);

  EXPECT_EQ(SlotsDe(e.mat), std::vector<int>{Slot(0, 0)});
  ASSERT_EQ(SinColocar(e.mat), 1);
  EXPECT_EQ(Sesiones[Sesion(e.mat, 0)].Indicadores & 3, IndFijada);
  EXPECT_EQ(Sesiones[Sesion(e.mat, 1)].ProfesorReasignado, 1);
  EXPECT_EQ(Sesiones[Sesion(e.mat, 1)].Posicion, -1);
  EXPECT_EQ(SlotsDe(mus), std::vector<int>{});
  EXPECT_EQ(SlotsDe(e.fis), (std::vector<int>{Slot(3, 0), Slot(3, 1)}));
  EXPECT_EQ(InformeConsistencia(), "");
}

// Two lines clash once one of them has a new teacher: whichever has the lower pieces, the
// session of the line whose data did not change keeps its place and the edited line's goes.
TEST_F(RegeneraTest, ElChoqueQuitaLaSesionDeLaLineaEditada) {
  for (bool editaLen : {true, false}) {
    SCOPED_TRACE(editaLen ? "len con PA" : "mat con PB");
    VaciaEscuela();
    const Escuela e = Pequena();
    ASSERT_NO_FATAL_FAILURE(Prepara());
    ASSERT_NO_FATAL_FAILURE(ColocaTodo(e));
    const int intacta = editaLen ? e.mat : e.len, editada = editaLen ? e.len : e.mat;
    const std::vector<int> antes = SlotsDe(intacta);
    plat::setField(LineasAsig[editada].PROF, editaLen ? "PA" : "PB");

    ASSERT_EQ(Rebuild(), 1);

    EXPECT_EQ(SlotsDe(intacta), antes);
    EXPECT_EQ(SlotsDe(editada).size(), 1u);
    EXPECT_EQ(InformeConsistencia(), "");
  }
}

TEST_F(RegeneraTest, AulaMasOcupadaQuitaElBloque) {
  const Escuela e = Pequena();
  ASSERT_NO_FATAL_FAILURE(Prepara());
  ASSERT_NO_FATAL_FAILURE(ColocaTodo(e));
  // len's second session moves onto fis's laboratory at (3,0).
  QuitaBloque(Sesion(e.len, 1));
  ASSERT_NO_FATAL_FAILURE(Coloca(Sesion(e.len, 1), Slot(3, 0)));
  plat::setField(LineasAsig[e.len].AULA[0], "LAB");

  ASSERT_EQ(Rebuild(), 1);

  // The laboratory takes one session: one of the two stays at (3,0).
  const bool fis = SlotsDe(e.fis) == std::vector<int>{Slot(3, 0), Slot(3, 1)};
  const bool len = SlotsDe(e.len).size() == 2;
  EXPECT_NE(fis, len);
  EXPECT_TRUE(MostroCaja());
  EXPECT_EQ(InformeConsistencia(), "");
}

TEST_F(RegeneraTest, ProfesorCambiadoAAsteriscoSaleSinProfesorElegido) {
  const Escuela e = Pequena();
  ASSERT_NO_FATAL_FAILURE(Prepara());
  ASSERT_NO_FATAL_FAILURE(ColocaTodo(e));
  plat::setField(LineasAsig[e.len].PROF, "*");

  ASSERT_EQ(Rebuild(), 1);

  EXPECT_EQ(SlotsDe(e.len), std::vector<int>{});
  EXPECT_EQ(SinColocar(e.len), 2);
  EXPECT_EQ(SlotsDe(e.mat), (std::vector<int>{Slot(0, 0), Slot(1, 0)}));
  EXPECT_TRUE(MostroCaja());
  EXPECT_EQ(InformeConsistencia(), "");
}

TEST_F(RegeneraTest, SesionPartidaVuelvePartida) {
  const Escuela e = Pequena();
  ASSERT_NO_FATAL_FAILURE(Prepara());
  // fis split into two one-piece rings, placed apart.
  const int a = Sesion(e.fis);
  const int b = Sesiones[a].Siguiente;
  for (int p : {a, b}) {
    Sesiones[p].Siguiente = p;
    Sesiones[p].Partida = 1;
    Sesiones[p].NumPieza = 0;
    Sesiones[p].NumPiezas = 1;
    Sesiones[p].NumBloque = Ninguno;
  }
  ASSERT_NO_FATAL_FAILURE(Coloca(a, Slot(1, 2)));
  ASSERT_NO_FATAL_FAILURE(Coloca(b, Slot(3, 4)));

  ASSERT_EQ(Rebuild(), 1);

  EXPECT_EQ(SlotsDe(e.fis), (std::vector<int>{Slot(1, 2), Slot(3, 4)}));
  for (int i = 0; i <= UltimaSesion; ++i)
    if (Sesiones[i].Linea == e.fis) {
      EXPECT_EQ(Sesiones[i].Siguiente, i);
      EXPECT_EQ(Sesiones[i].Partida, 1);
    }
  EXPECT_FALSE(MostroCaja());
  EXPECT_EQ(InformeConsistencia(), "");
}

// In files older than 'E' a piece stood for its whole session with one slot.
TEST_F(RegeneraTest, DatosDeVersionDReparteLasPiezasPorNumero) {
  const Escuela e = Pequena();
  IniciaSesiones(1);
  ClavesPendientes = true;
  ASSERT_EQ(AsignaClav(), 1);
  auto vieja = [](int linea, int longitud, int slot) {
    const int i = Pieza(linea);
    Sesiones[i].Longitud = static_cast<int8_t>(longitud);
    Sesiones[i].Posicion = slot;
    Sesiones[i].NCON = Sesiones[i].NCONFLEX = Sesiones[i].NIVELCON = Ninguno;
    return i;
  };
  UltimaSesion = -1;
  vieja(e.fis, 4, Slot(2, 2));
  vieja(e.mat, 2, Slot(0, 3));
  vieja(e.mat, 2, -1);
  CabeceraDatos[PosicionLetraVersion] = 'D';

  ASSERT_EQ(Rebuild(), 1);

  EXPECT_EQ(SlotsDe(e.fis), (std::vector<int>{Slot(2, 2), Slot(2, 3)}));
  EXPECT_EQ(SlotsDe(e.mat), (std::vector<int>{Slot(0, 3)}));
  EXPECT_EQ(LetraVersionDatos(), 'K');
  EXPECT_EQ(InformeConsistencia(), "");
}

// ---------------------------------------------------------------------------------
// A data error during the rebuild

struct Foto {
  std::vector<TSesion> piezas;
  std::vector<int32_t> celdas;
  std::vector<uint8_t> asignados;
  int32_t ultima;
};

Foto Fotografia() {
  Foto f;
  f.ultima = UltimaSesion;
  f.piezas.assign(Sesiones, Sesiones + UltimaSesion + 1);
  for (TEntidad* t : {Grupos, Profesores, Aulas}) {
    const int capas = t == Aulas ? CapasAula : 1;
    for (int e = 0; e < NumEntidades(t); ++e)
      f.celdas.insert(f.celdas.end(), t[e].Ocupacion, t[e].Ocupacion + capas * CeldasSemana);
  }
  for (int r = 0; r < NumAsigProfs; ++r)
    f.asignados.insert(f.asignados.end(), AsigProfs[r].Asignados, AsigProfs[r].Asignados + 10);
  return f;
}

auto Campos(const TSesion& s) {
  return std::tuple(s.Linea, s.NomAsig, s.Grupo, s.Profesor, s.ProfesorElegido, s.ProfesorGuardado,
                    s.Aula, s.AulaElegida, s.AulaGuardada, s.GrupoReasignado, s.ProfesorReasignado,
                    s.AulaReasignada, s.FilaBolsa, s.Siguiente, s.Indicadores, s.Posicion,
                    s.Longitud, s.NALUM, s.TIPO, s.DesplBloque, s.NumPieza, s.NumPiezas,
                    s.NumBloque, s.Edificio, s.NCON, s.NCONFLEX, s.NIVELCON, s.Partida, s.Fila,
                    s.Columna, s.Emparejada);
}

void EsperaIgual(const Foto& a, const Foto& b) {
  ASSERT_EQ(a.ultima, b.ultima);
  ASSERT_EQ(a.piezas.size(), b.piezas.size());
  for (std::size_t i = 0; i < a.piezas.size(); ++i)
    EXPECT_TRUE(Campos(a.piezas[i]) == Campos(b.piezas[i])) << "piece " << i;
  EXPECT_EQ(a.celdas, b.celdas);
  EXPECT_EQ(a.asignados, b.asignados);
}

// An unplaced session keeps what the user gave it (reassigned teacher, group and room, the
// chosen teacher of a "*" line) through a rebuild: with the data as they were, after
// another line was edited, and after one of its own line's other sessions was dropped.
TEST_F(RegeneraTest, UnaSesionSinColocarConservaSuReasignacion) {
  struct Caso {
    const char* nombre;
    bool asterisco;  // the unplaced session is the "*" line's, with a chosen teacher
    int cambio;      // 0 none, 1 another line edited, 2 the other session of its line dropped
  };
  for (const Caso c : {Caso{"igual", false, 0}, Caso{"otra linea", false, 1},
                       Caso{"una sesion menos", false, 2}, Caso{"asterisco", true, 1}}) {
    SCOPED_TRACE(c.nombre);
    VaciaEscuela();
    const Escuela e = Pequena();
    ASSERT_NO_FATAL_FAILURE(Prepara());
    ASSERT_NO_FATAL_FAILURE(ColocaTodo(e));
    const int linea = c.asterisco ? e.ing : e.mat;
    const int pieza = Sesion(linea, c.asterisco ? 0 : 1);
    ASSERT_GE(pieza, 0);
    ASSERT_GE(QuitaBloque(pieza), 0);
    RecorreAnillo(pieza, [](int j) {
      Sesiones[j].ProfesorReasignado = 2;  // PC
      Sesiones[j].GrupoReasignado = 1;     // 1B
      Sesiones[j].AulaReasignada = 2;      // LAB
      return true;
    });
    if (c.asterisco) Sesiones[pieza].ProfesorElegido = 1;  // PB
    if (c.cambio == 1) {
      plat::setField(LineasAsig[e.len].NHORAS, "1");
      plat::setField(LineasAsig[e.len].SESI, "1");
    } else if (c.cambio == 2) {
      plat::setField(LineasAsig[e.mat].NHORAS, "1");
      plat::setField(LineasAsig[e.mat].SESI, "1");
    }

    ASSERT_EQ(Rebuild(), 1);

    int sinColocar = 0;
    for (int i = 0; i <= UltimaSesion; ++i) {
      const TSesion& s = Sesiones[i];
      if (s.Linea != linea || s.Posicion >= 0) continue;
      ++sinColocar;
      EXPECT_EQ(s.ProfesorReasignado, 2) << "piece " << i;
      EXPECT_EQ(s.GrupoReasignado, 1) << "piece " << i;
      EXPECT_EQ(s.AulaReasignada, 2) << "piece " << i;
      if (c.asterisco) {
        EXPECT_EQ(s.ProfesorElegido, 1) << "piece " << i;
      }
    }
    // Dropping a session of the line leaves one to be placed, which the placed one is.
    EXPECT_EQ(sinColocar, c.cambio == 2 ? 0 : 1);
    EXPECT_EQ(InformeConsistencia(), "");
  }
}

// What the sessions of a line count for after a rebuild: for each session in table order,
// its pieces and the reassigned teacher, group and room, when every piece has the same
// ones; "distintas" when its pieces differ.
std::vector<std::string> ReasignacionesDe(int linea) {
  std::vector<std::string> r;
  for (int k = 0; Sesion(linea, k) >= 0; ++k) {
    const TSesion& p = Sesiones[Sesion(linea, k)];
    bool iguales = true;
    int piezas = 0;
    RecorreAnillo(Sesion(linea, k), [&](int j) {
      const TSesion& s = Sesiones[j];
      if (s.Linea != linea) return true;
      ++piezas;
      iguales = iguales && s.ProfesorReasignado == p.ProfesorReasignado &&
                s.GrupoReasignado == p.GrupoReasignado && s.AulaReasignada == p.AulaReasignada;
      return true;
    });
    auto texto = [](int32_t v) { return v == Ninguno ? std::string("-") : std::to_string(v); };
    r.push_back(std::to_string(piezas) + ":" +
                (iguales ? texto(p.ProfesorReasignado) + "/" + texto(p.GrupoReasignado) + "/" +
                               texto(p.AulaReasignada)
                         : std::string("distintas")));
  }
  return r;
}

// A reassignment of an unplaced session passes through a rebuild only to a session of the
// same subject, group and teacher and of the same shape, on every piece: sessions "11"
// made "2" (one two-hour session of two one-hour ones), "21" made "12" (the two-hour
// session comes second), the line replaced by another typed into its place, and the line
// left as it was.
TEST_F(RegeneraTest, UnaReasignacionSinColocarSoloPasaASuMismaSesion) {
  struct Caso {
    const char* nombre;
    const char* antes;  // two sessions; NHORAS is their sum
    int reasignada;     // the session (in table order) given PC, 1B and LAB
    const char* despues;
    bool otraLinea;  // the line's slot given ING 1B PB A2
    std::vector<std::string> esperado;
  };
  const Caso casos[] = {
      {"11 a 2", "11", 0, "2", false, {"2:-/-/-"}},
      {"21 a 12", "21", 0, "12", false, {"1:-/-/-", "2:2/1/2"}},
      {"otra linea en su sitio", "11", 0, "11", true, {"1:-/-/-", "1:-/-/-"}},
      {"sin cambios", "21", 0, "21", false, {"2:2/1/2", "1:-/-/-"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    VaciaEscuela();
    const Escuela e = Pequena();
    const int horas = (c.antes[0] - '0') + (c.antes[1] - '0');
    plat::setField(LineasAsig[e.mat].NHORAS, std::to_string(horas));
    plat::setField(LineasAsig[e.mat].SESI, c.antes);
    ASSERT_NO_FATAL_FAILURE(Prepara());
    const int pieza = Sesion(e.mat, c.reasignada);
    ASSERT_GE(pieza, 0);
    RecorreAnillo(pieza, [](int j) {
      Sesiones[j].ProfesorReasignado = 2;  // PC
      Sesiones[j].GrupoReasignado = 1;     // 1B
      Sesiones[j].AulaReasignada = 2;      // LAB
      return true;
    });
    plat::setField(LineasAsig[e.mat].SESI, c.despues);
    if (c.otraLinea) {
      plat::setField(LineasAsig[e.mat].ASIG, "ING");
      plat::setField(LineasAsig[e.mat].GRUP, "1B");
      plat::setField(LineasAsig[e.mat].PROF, "PB");
      plat::setField(LineasAsig[e.mat].AULA[0], "A2");
    }

    ASSERT_EQ(Rebuild(), 1);

    EXPECT_EQ(ReasignacionesDe(e.mat), c.esperado);
    EXPECT_EQ(InformeConsistencia(), "");
  }
}

// Twin lines (the same subject, group and teacher in another room) are two lines: a
// reassignment given to an unplaced session of one stays with that line whatever is
// typed into the other, and never passes to the twin.
TEST_F(RegeneraTest, UnaReasignacionNoPasaALaLineaGemela) {
  struct Caso {
    const char* nombre;
    bool enGemela;  // the twin's session reassigned; else mat's second session
    int cambio;     // 0 another line edited, 1 mat "11" made "1", 2 the twin's room made A2
    std::vector<std::string> mat, gemela;
  };
  const Caso casos[] = {
      {"mat 11 a 1", true, 1, {"1:-/-/-"}, {"1:1/-/-"}},
      {"otra linea editada", true, 0, {"1:-/-/-", "1:-/-/-"}, {"1:1/-/-"}},
      {"aula de la gemela cambiada", false, 2, {"1:-/-/-", "1:1/-/-"}, {"1:-/-/-"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    VaciaEscuela();
    const Escuela e = Pequena();
    const int gemela = Linea("MAT", "1A", "PA", "LAB", "1", "1");
    ASSERT_NO_FATAL_FAILURE(Prepara());
    const int pieza = c.enGemela ? Sesion(gemela) : Sesion(e.mat, 1);
    ASSERT_GE(pieza, 0);
    Sesiones[pieza].ProfesorReasignado = 1;  // PB
    if (c.cambio == 0) {
      plat::setField(LineasAsig[e.len].NHORAS, "1");
      plat::setField(LineasAsig[e.len].SESI, "1");
    } else if (c.cambio == 1) {
      plat::setField(LineasAsig[e.mat].NHORAS, "1");
      plat::setField(LineasAsig[e.mat].SESI, "1");
    } else {
      plat::setField(LineasAsig[gemela].AULA[0], "A2");
    }

    ASSERT_EQ(Rebuild(), 1);

    EXPECT_EQ(ReasignacionesDe(e.mat), c.mat);
    EXPECT_EQ(ReasignacionesDe(gemela), c.gemela);
    EXPECT_EQ(InformeConsistencia(), "");
  }
}

// A session split as "&Disgregar" leaves it: every piece a ring and a session of its own.
void Disgrega(int pieza) {
  std::vector<int> piezas;
  RecorreAnillo(pieza, [&](int j) {
    piezas.push_back(j);
    return true;
  });
  for (int j : piezas) {
    TSesion& s = Sesiones[j];
    s.Siguiente = j;
    s.NumPieza = 0;
    s.NumPiezas = 1;
    s.NumBloque = Ninguno;
    s.DesplBloque = 0;
    s.Partida = 1;
  }
  InvalidaIndicesPiezas();
}

int PartidasDe(int linea) {
  int n = 0;
  for (int i = 0; i <= UltimaSesion; ++i)
    if (Sesiones[i].Linea == linea && Sesiones[i].Partida && Sesiones[i].Siguiente == i) ++n;
  return n;
}

// An unplaced split session of a line that did not change comes back split, each piece
// with its reassignment, whether nothing changed, another line was edited, one of its
// pieces is placed or another session of its line is whole; once its own line changes it
// is made anew, as any changed line's sessions are.
TEST_F(RegeneraTest, UnaSesionPartidaSinColocarSigueIgualSiSuLineaNoCambia) {
  struct Caso {
    const char* nombre;
    const char* sesi;  // mat's sessions; the last one is split and given PC, 1B and LAB
    int cambio;     // 0 none, 1 another line edited, 2 mat "2" made "11", 3 made "3", 4 teacher PB
    bool colocada;  // the split session's second piece placed at (2,3)
    std::vector<std::string> esperado;
    int partidas;
  };
  const Caso casos[] = {
      {"sin cambios", "2", 0, false, {"1:2/1/2", "1:2/1/2"}, 2},
      {"otra linea editada", "2", 1, false, {"1:2/1/2", "1:2/1/2"}, 2},
      {"una pieza colocada", "2", 1, true, {"1:2/1/2", "1:-/-/-"}, 2},
      {"otra sesion entera", "22", 1, false, {"2:1/-/-", "1:2/1/2", "1:2/1/2"}, 2},
      {"2 a 11", "2", 2, false, {"1:-/-/-", "1:-/-/-"}, 0},
      {"2 a 3", "2", 3, false, {"3:-/-/-"}, 0},
      {"otro profesor", "2", 4, false, {"2:-/-/-"}, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    VaciaEscuela();
    const Escuela e = Pequena();
    const bool dos = std::string(c.sesi) == "22";
    plat::setField(LineasAsig[e.mat].NHORAS, dos ? "4" : "2");
    plat::setField(LineasAsig[e.mat].SESI, c.sesi);
    ASSERT_NO_FATAL_FAILURE(Prepara());
    if (dos)  // the first session, left whole, given PB
      RecorreAnillo(Sesion(e.mat, 0), [](int j) {
        Sesiones[j].ProfesorReasignado = 1;
        return true;
      });
    const int pieza = Sesion(e.mat, dos ? 1 : 0);
    ASSERT_GE(pieza, 0);
    ASSERT_EQ(TamanoAnillo(pieza), 2);
    const int segunda = Sesiones[pieza].Siguiente;
    Disgrega(pieza);
    for (int j : {pieza, segunda}) {
      Sesiones[j].ProfesorReasignado = 2;  // PC
      Sesiones[j].GrupoReasignado = 1;     // 1B
      Sesiones[j].AulaReasignada = 2;      // LAB
    }
    if (c.colocada) {
      Sesiones[segunda].ProfesorReasignado = Sesiones[segunda].GrupoReasignado =
          Sesiones[segunda].AulaReasignada = Ninguno;
      ASSERT_NO_FATAL_FAILURE(Coloca(segunda, Slot(2, 3)));
    }
    if (c.cambio == 1) {
      plat::setField(LineasAsig[e.len].NHORAS, "1");
      plat::setField(LineasAsig[e.len].SESI, "1");
    } else if (c.cambio == 2) {
      plat::setField(LineasAsig[e.mat].SESI, "11");
    } else if (c.cambio == 3) {
      plat::setField(LineasAsig[e.mat].NHORAS, "3");
      plat::setField(LineasAsig[e.mat].SESI, "3");
    } else if (c.cambio == 4) {
      plat::setField(LineasAsig[e.mat].PROF, "PB");
    }

    ASSERT_EQ(Rebuild(), 1);

    EXPECT_EQ(ReasignacionesDe(e.mat), c.esperado);
    EXPECT_EQ(PartidasDe(e.mat), c.partidas);
    EXPECT_EQ(SlotsDe(e.mat), c.colocada ? std::vector<int>{Slot(2, 3)} : std::vector<int>{});
    EXPECT_EQ(InformeConsistencia(), "");
  }
}

// Data errors that stop the numbering: a connection of a hundred lines, no lines at all.
TEST_F(RegeneraTest, UnErrorDeDatosDejaElHorarioComoEstaba) {
  for (int caso = 0; caso < 2; ++caso) {
    SCOPED_TRACE(caso);
    VaciaEscuela();
    const Escuela e = Pequena();
    ASSERT_NO_FATAL_FAILURE(Prepara());
    ASSERT_NO_FATAL_FAILURE(ColocaTodo(e));
    SesionEditada = 2;
    SesionActual = 4;
    PreguntarComprobar = true;
    SolucionAlDia = 0;
    const Foto antes = Fotografia();
    if (caso == 0) {
      for (int k = 0; k < 100; ++k) {
        DatosLinea d;
        d.asig = "MAT";
        d.grup = "1A";
        d.prof = "PA";
        d.nhoras = "1";
        d.sesi = "1";
        d.sesicon = "1";
        d.ncon = 9;
        Linea(d);
      }
    } else {
      NumLineasAsig = 0;
    }

    EXPECT_EQ(Rebuild(), 0);

    EsperaIgual(Fotografia(), antes);
    EXPECT_EQ(SesionEditada, 2);
    EXPECT_EQ(SesionActual, 4);
    EXPECT_TRUE(PreguntarComprobar);
    EXPECT_EQ(SolucionAlDia, 0);
    EXPECT_EQ(InformeConsistencia(), "");
  }
}

TEST_F(RegeneraTest, SinSitioParaLasPiezasDejaElHorarioComoEstaba) {
  const Escuela e = Pequena();
  ASSERT_NO_FATAL_FAILURE(Prepara());
  ASSERT_NO_FATAL_FAILURE(ColocaTodo(e));
  const Foto antes = Fotografia();
  plat::setField(LineasAsig[e.mat].NHORAS, "4");
  plat::setField(LineasAsig[e.mat].SESI, "1111");
  MaxSesiones = UltimaSesion + 1;  // the stacking finds no room for the new pieces

  EXPECT_EQ(Rebuild(), 0);

  EsperaIgual(Fotografia(), antes);
  ASSERT_FALSE(mensajes.shown().empty());
  EXPECT_NE(mensajes.shown().back().text.find("EN APILA"), std::string::npos);
  EXPECT_EQ(InformeConsistencia(), "");
}

// ---------------------------------------------------------------------------------
// The "*" pool

// ing's chosen teacher PA comes back only while the ING pool row still offers him. Taken
// out of the row (as the grid leaves a cleared teacher: no index, the groups as typed) or
// given no groups, he leaves ing's session to be chosen, as a new line's; placed, the
// session is taken out, for a "*" session stands in the timetable only with its teacher.
// Another teacher taken out of the row, or no edit, changes nothing at all.
TEST_F(RegeneraTest, ElProfesorElegidoVuelveSoloSiSuBolsaLoOfrece) {
  struct Caso {
    const char* nombre;
    void (*edita)(TAsigProf&);  // the edit of the ING row
    bool conserva;
  };
  const Caso casos[] = {
      {"PA fuera de la bolsa",
       [](TAsigProf& f) {
         f.PR[0][0] = 0;
         f.Profesores[0] = Ninguno;
       },
       false},
      {"PA sin grupos", [](TAsigProf& f) { f.NGR[0] = 0; }, false},
      {"PB fuera de la bolsa",
       [](TAsigProf& f) {
         f.PR[1][0] = 0;
         f.Profesores[1] = Ninguno;
       },
       true},
      {"bolsa sin tocar", [](TAsigProf&) {}, true},
  };
  for (const Caso& c : casos)
    for (bool colocada : {true, false}) {
      SCOPED_TRACE(std::string(c.nombre) + (colocada ? ", colocada" : ", sin colocar"));
      VaciaEscuela();
      mensajes.clear();
      const Escuela e = Pequena();
      ASSERT_NO_FATAL_FAILURE(Prepara());
      ASSERT_NO_FATAL_FAILURE(ColocaTodo(e));
      const int ing = Sesion(e.ing);
      if (!colocada) {
        ASSERT_GE(QuitaBloque(ing), 0);
        AsigProfs[0].Asignados[0] = 0;
      }
      ASSERT_EQ(Sesiones[ing].ProfesorElegido, 0);
      const Foto antes = Fotografia();
      c.edita(AsigProfs[0]);

      ASSERT_EQ(Rebuild(), 1);

      if (c.conserva) {
        EsperaIgual(Fotografia(), antes);
      } else {
        // Every other line exactly as it was.
        const Foto despues = Fotografia();
        ASSERT_EQ(despues.ultima, antes.ultima);
        for (std::size_t i = 0; i < antes.piezas.size(); ++i)
          if (antes.piezas[i].Linea != e.ing) {
            EXPECT_TRUE(Campos(antes.piezas[i]) == Campos(despues.piezas[i])) << "piece " << i;
          }
        const TSesion& s = Sesiones[Sesion(e.ing)];
        EXPECT_EQ(s.ProfesorElegido, Ninguno);
        EXPECT_EQ(s.ProfesorGuardado, Ninguno);
        EXPECT_EQ(s.Posicion, -1);
        EXPECT_EQ(AsigProfs[0].Asignados[0], 0);
        EXPECT_EQ(MostroCaja(), colocada);
      }
      EXPECT_EQ(InformeConsistencia(), "");
    }
}

// Whether every piece of a line is unplaced and plain: no flag, no chosen or reassigned
// teacher, group or room.
bool Llana(int linea) {
  bool llana = true;
  for (int i = 0; i <= UltimaSesion; ++i) {
    const TSesion& s = Sesiones[i];
    if (s.Linea != linea) continue;
    llana = llana && s.Posicion < 0 && (s.Indicadores & 3) == 0 && s.ProfesorElegido == Ninguno &&
            s.ProfesorGuardado == Ninguno && s.AulaElegida == Ninguno &&
            s.AulaGuardada == Ninguno && s.ProfesorReasignado == Ninguno &&
            s.GrupoReasignado == Ninguno && s.AulaReasignada == Ninguno;
  }
  return llana;
}

// No session passes to a line of another subject or group, and a new line starts unplaced
// and plain, whatever record it takes: the slot, the flags, the chosen room and the
// reassignment of a session of one line never reach another subject's line.
TEST_F(RegeneraTest, NingunaSesionPasaAOtraAsignatura) {
  struct Caso {
    const char* nombre;
    // Edits the data; gives the line to look at, which must come out plain.
    int (*edita)(const Escuela&, int mus);
  };
  const Caso casos[] = {
      {"otra linea tecleada en el registro de una borrada",
       [](const Escuela& e, int) {
         // fis deleted, a MAT line typed into its record.
         TLineaAsig& x = LineasAsig[e.fis];
         plat::setField(x.ASIG, "MAT");
         plat::setField(x.PROF, "PC");
         plat::setField(x.NHORAS, "2");
         plat::setField(x.SESI, "2");
         return e.fis;
       }},
      {"linea nueva de otra asignatura junto a una que pierde horas",
       [](const Escuela&, int mus) {
         plat::setField(LineasAsig[mus].NHORAS, "1");
         plat::setField(LineasAsig[mus].SESI, "1");
         return Linea("MAT", "1A", "PB", "A1", "1", "1");
       }},
      {"linea nueva igual que una sin cambios",
       [](const Escuela&, int) { return Linea("MUS", "1A", "PB", "A*", "1", "1"); }},
      {"otra asignatura en el registro de mus",
       [](const Escuela&, int mus) {
         plat::setField(LineasAsig[mus].ASIG, "MAT");
         return mus;
       }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    VaciaEscuela();
    mensajes.clear();
    const Escuela e = Pequena();
    NomAsig("MUS");
    const int mus = Linea("MUS", "1A", "PB", "A*", "2", "11");
    ASSERT_NO_FATAL_FAILURE(Prepara());
    ASSERT_NO_FATAL_FAILURE(ColocaTodo(e));
    // mus at (2,0), fixed, in A2 and reassigned to group 1B; at (4,1), marked, in A1.
    const int m0 = Sesion(mus, 0), m1 = Sesion(mus, 1);
    Sesiones[m0].AulaElegida = 1;
    ASSERT_NO_FATAL_FAILURE(Coloca(m0, Slot(2, 0)));
    Sesiones[m0].Indicadores = IndFijada;
    Sesiones[m0].GrupoReasignado = 1;
    Sesiones[m1].AulaElegida = 0;
    ASSERT_NO_FATAL_FAILURE(Coloca(m1, Slot(4, 1)));
    Sesiones[m1].Indicadores = IndMarcada;
    Sesiones[Sesion(e.fis)].Indicadores = IndFijada;
    const int mira = c.edita(e, mus);

    ASSERT_EQ(Rebuild(), 1);

    EXPECT_TRUE(Llana(mira));
    EXPECT_EQ(SlotsDe(e.mat), (std::vector<int>{Slot(0, 0), Slot(1, 0)}));
    EXPECT_EQ(InformeConsistencia(), "");
  }
}

// A line given a room of its own keeps its sessions where that room is free, with their
// own flags, but no room chosen for them; a session whose room is taken there is unplaced
// with nothing it was handed.
TEST_F(RegeneraTest, UnaLineaConAulaPropiaNoTomaAulaElegida) {
  const Escuela e = Pequena();
  NomAsig("MUS");
  const int mus = Linea("MUS", "1B", "PA", "A*", "2", "11");
  ASSERT_NO_FATAL_FAILURE(Prepara());
  ASSERT_NO_FATAL_FAILURE(ColocaTodo(e));
  // mus at (1,2), fixed, in A2; at (3,0), fixed and reassigned to PB, in A1.
  const int m0 = Sesion(mus, 0), m1 = Sesion(mus, 1);
  Sesiones[m0].AulaElegida = 1;
  ASSERT_NO_FATAL_FAILURE(Coloca(m0, Slot(1, 2)));
  Sesiones[m1].AulaElegida = 0;
  ASSERT_NO_FATAL_FAILURE(Coloca(m1, Slot(3, 0)));
  for (int m : {m0, m1}) Sesiones[m].Indicadores = IndFijada;
  Sesiones[m1].AulaReasignada = 0;
  // The laboratory, which fis holds at (3,0).
  plat::setField(LineasAsig[mus].AULA[0], "LAB");

  ASSERT_EQ(Rebuild(), 1);

  EXPECT_EQ(SlotsDe(mus), std::vector<int>{Slot(1, 2)});
  for (int i = 0; i <= UltimaSesion; ++i) {
    const TSesion& s = Sesiones[i];
    if (s.Linea != mus) continue;
    SCOPED_TRACE(i);
    EXPECT_EQ(s.AulaElegida, Ninguno);
    EXPECT_EQ(s.AulaGuardada, Ninguno);
    EXPECT_EQ(s.AulaReasignada, Ninguno);
    EXPECT_EQ(s.Indicadores & 3, s.Posicion >= 0 ? IndFijada : 0);
  }
  EXPECT_EQ(SlotsDe(e.fis), (std::vector<int>{Slot(3, 0), Slot(3, 1)}));
  ASSERT_EQ(SesionesQuitadas().size(), 1u);
  EXPECT_EQ(SesionesQuitadas()[0].Posicion, Slot(3, 0));
  EXPECT_EQ(InformeConsistencia(), "");
}

// A pool count lowered below the lines that chose the teacher: the lines beyond it (in
// the order of the lines) get their teacher to be chosen, as if he had left the pool, and
// their placed sessions are taken out and named.
TEST_F(RegeneraTest, LaCuentaDeLaBolsaBajadaDejaElProfesorPorElegir) {
  const Escuela e = Pequena();
  int ing2 = -1;
  ASSERT_NO_FATAL_FAILURE(DosLineasConPA(e, ing2));
  AsigProfs[0].NGR[0] = 1;
  AsigProfs[0].NGR[1] = 2;

  ASSERT_EQ(Rebuild(), 1);

  EXPECT_EQ(SlotsDe(e.ing), std::vector<int>{Slot(4, 0)});
  EXPECT_EQ(Sesiones[Sesion(e.ing)].ProfesorElegido, 0);
  EXPECT_EQ(SlotsDe(ing2), std::vector<int>{});
  EXPECT_EQ(Sesiones[Sesion(ing2)].ProfesorElegido, Ninguno);
  EXPECT_EQ(AsigProfs[0].Asignados[0], 1);
  ASSERT_EQ(SesionesQuitadas().size(), 1u);
  EXPECT_EQ(SesionesQuitadas()[0].Linea, ing2);
  EXPECT_TRUE(MostroCaja());
  EXPECT_EQ(InformeConsistencia(), "");
}

// A lowered count takes the teacher from the lines left unplaced first: a placed line of
// the row keeps him and its session, whatever the order of the lines; with the count as it
// was, nothing changes.
TEST_F(RegeneraTest, LaCuentaBajadaQuitaAntesALaLineaSinColocar) {
  for (bool bajada : {true, false}) {
    SCOPED_TRACE(bajada ? "cuenta bajada" : "cuenta igual");
    VaciaEscuela();
    mensajes.clear();
    const Escuela e = Pequena();
    int ing2 = -1;
    ASSERT_NO_FATAL_FAILURE(DosLineasConPA(e, ing2));
    // ing, the earlier line, taken out by hand: unplaced with PA still chosen.
    ASSERT_GE(QuitaBloque(Sesion(e.ing)), 0);
    DescuentaProfesorElegido(Sesion(e.ing));
    ASSERT_EQ(Sesiones[Sesion(e.ing)].ProfesorElegido, 0);
    if (bajada) {
      AsigProfs[0].NGR[0] = 1;
      AsigProfs[0].NGR[1] = 2;
    }
    const Foto antes = Fotografia();

    ASSERT_EQ(Rebuild(), 1);

    EXPECT_EQ(SlotsDe(ing2), std::vector<int>{Slot(4, 2)});
    EXPECT_EQ(Sesiones[Sesion(ing2)].ProfesorElegido, 0);
    EXPECT_EQ(SlotsDe(e.ing), std::vector<int>{});
    EXPECT_EQ(Sesiones[Sesion(e.ing)].ProfesorElegido, bajada ? Ninguno : 0);
    EXPECT_EQ(AsigProfs[0].Asignados[0], 1);
    EXPECT_TRUE(SesionesQuitadas().empty());
    EXPECT_FALSE(MostroCaja());
    if (!bajada) EsperaIgual(Fotografia(), antes);
    EXPECT_EQ(InformeConsistencia(), "");
  }
}

// A twin line added beside a "*" line that lost an hour takes the freed slot only with a
// teacher the pool still has room for; either way a second rebuild with nothing changed
// changes nothing.
TEST_F(RegeneraTest, LaGemelaDeUnaLineaDeBolsaNoPasaDeLaCuenta) {
  const Escuela e = Pequena();
  plat::setField(LineasAsig[e.ing].NHORAS, "2");
  plat::setField(LineasAsig[e.ing].SESI, "11");
  ASSERT_NO_FATAL_FAILURE(Prepara());
  ASSERT_NO_FATAL_FAILURE(ColocaTodo(e));
  const int i1 = Sesion(e.ing, 1);
  Sesiones[i1].ProfesorElegido = 0;  // PA, as the whole line
  ASSERT_NO_FATAL_FAILURE(Coloca(i1, Slot(3, 2)));
  RegistraProfesorElegido(i1);
  ASSERT_EQ(AsigProfs[0].Asignados[0], 1);
  plat::setField(LineasAsig[e.ing].NHORAS, "1");
  plat::setField(LineasAsig[e.ing].SESI, "1");
  Linea("ING", "1B", "*", "A2", "1", "1");  // a new line, as an insert makes it

  ASSERT_EQ(Rebuild(), 1);

  auto lineasConPA = [] {
    std::set<int> r;
    for (int i = 0; i <= UltimaSesion; ++i)
      if (Sesiones[i].Profesor == Indeterminado && Sesiones[i].ProfesorElegido == 0)
        r.insert(Sesiones[i].Linea);
    return r;
  };
  EXPECT_EQ(lineasConPA().size(), 1u);
  EXPECT_EQ(Sesiones[Sesion(e.ing)].ProfesorElegido, 0);
  EXPECT_LE(AsigProfs[0].Asignados[0], AsigProfs[0].NGR[0]);
  EXPECT_EQ(InformeConsistencia(), "");
  const Foto primera = Fotografia();
  mensajes.clear();

  ASSERT_EQ(Rebuild(), 1);

  EsperaIgual(Fotografia(), primera);
  EXPECT_TRUE(SesionesQuitadas().empty());
  EXPECT_FALSE(MostroCaja());
}

// A line inserted into the record of a line deleted in the same go is a new line: it takes
// the deleted line's sessions (slots and flags) only when it has its subject, group and
// teacher.
TEST_F(RegeneraTest, UnaLineaTecleadaEnElRegistroDeUnaBorradaEsNueva) {
  struct Caso {
    const char* profesor;
    bool tomaLasSesiones;
  };
  for (const Caso c : {Caso{"PB", false}, Caso{"PA", true}}) {
    SCOPED_TRACE(c.profesor);
    VaciaEscuela();
    mensajes.clear();
    const Escuela e = Pequena();
    ASSERT_NO_FATAL_FAILURE(Prepara());
    ASSERT_NO_FATAL_FAILURE(ColocaTodo(e));
    Sesiones[Sesion(e.mat, 0)].Indicadores = IndFijada;
    // mat deleted, and MAT 1A typed again into its record, as the grid's insert does.
    LiberaLineaAsig(LineasAsig[e.mat]);
    TLineaAsig& x = LineasAsig[e.mat];
    x.id = e.mat;
    plat::setField(x.ASIG, "MAT");
    plat::setField(x.GRUP, "1A");
    plat::setField(x.PROF, c.profesor);
    plat::setField(x.AULA[0], "A1");
    plat::setField(x.NHORAS, "2");
    plat::setField(x.SESI, "11");

    ASSERT_EQ(Rebuild(), 1);

    if (c.tomaLasSesiones) {
      EXPECT_EQ(SlotsDe(e.mat), (std::vector<int>{Slot(0, 0), Slot(1, 0)}));
    } else {
      EXPECT_TRUE(Llana(e.mat));
      EXPECT_FALSE(MostroCaja());  // the deleted line's sessions are not taken out
    }
    EXPECT_EQ(SlotsDe(e.len), (std::vector<int>{Slot(0, 0), Slot(2, 1)}));
    EXPECT_EQ(InformeConsistencia(), "");

    // The mark lasts one rebuild: the next keeps the line as it is.
    const Foto primera = Fotografia();
    ASSERT_EQ(Rebuild(), 1);
    EsperaIgual(Fotografia(), primera);
  }
}

// The notice names exactly the placed sessions that are no longer placed, by what they
// were: never a session of a deleted line, nor an hour the user removed, and always the
// session a clash took out.
TEST_F(RegeneraTest, ElAvisoNombraCadaSesionPorLoQueEra) {
  struct Caso {
    const char* nombre;
    void (*edita)(const Escuela&, int mat2);
    const char* lista;  // the rows of the notice, empty for none
  };
  const Caso casos[] = {
      {"linea colocada borrada y otra tecleada que queda sin colocar",
       [](const Escuela& e, int) {
         LiberaLineaAsig(LineasAsig[e.fis]);
         Linea("FIS", "1A", "PB", "LAB", "2", "2");
       },
       ""},
      {"una hora menos en una linea y un choque en su gemela",
       [](const Escuela& e, int mat2) {
         plat::setField(LineasAsig[e.mat].NHORAS, "1");
         plat::setField(LineasAsig[e.mat].SESI, "1");
         plat::setField(LineasAsig[mat2].AULA[0], "A2");  // A2 holds ing at (4,0)
       },
       "MAT 1A PB: VIERNES 1\n"},
      {"una hora menos sin mas",
       [](const Escuela& e, int) {
         plat::setField(LineasAsig[e.mat].NHORAS, "1");
         plat::setField(LineasAsig[e.mat].SESI, "1");
       },
       ""},
      // The same line with another subject or group (typed over, dragged in Pr/Gr/As): its
      // sessions cannot stay, and the notice names them as they were.
      {"otra asignatura en su registro",
       [](const Escuela&, int mat2) { plat::setField(LineasAsig[mat2].ASIG, "FIS"); },
       "MAT 1A PB: MARTES 2\nMAT 1A PB: VIERNES 1\n"},
      {"otro grupo en su registro",
       [](const Escuela&, int mat2) { plat::setField(LineasAsig[mat2].GRUP, "1B"); },
       "MAT 1A PB: MARTES 2\nMAT 1A PB: VIERNES 1\n"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    VaciaEscuela();
    mensajes.clear();
    const Escuela e = Pequena();
    const int mat2 = Linea("MAT", "1A", "PB", "A1", "2", "11");
    ASSERT_NO_FATAL_FAILURE(Prepara());
    ASSERT_NO_FATAL_FAILURE(ColocaTodo(e));
    ASSERT_NO_FATAL_FAILURE(Coloca(Sesion(mat2, 0), Slot(1, 1)));
    ASSERT_NO_FATAL_FAILURE(Coloca(Sesion(mat2, 1), Slot(4, 0)));
    c.edita(e, mat2);

    ASSERT_EQ(Rebuild(), 1);

    EXPECT_EQ(ListaSesionesQuitadas(SesionesQuitadas()), c.lista);
    EXPECT_EQ(MostroCaja(), c.lista[0] != 0);
    EXPECT_EQ(InformeConsistencia(), "");
  }
}

// A notice of many sessions keeps to the rows a box has room for, and says how many more
// went, so that its button stays on the screen.
TEST_F(RegeneraTest, ElAvisoLargoDiceCuantasMas) {
  struct Caso {
    int lineas;
    const char* cola;  // the end of the list
  };
  for (const Caso c : {Caso{14, "\x85 y 2 sesiones m\xE1s.\n"}, Caso{13, "VIERNES 4\n"}}) {
    SCOPED_TRACE(c.lineas);
    VaciaEscuela();
    mensajes.clear();
    const Escuela e = Pequena();
    NomAsig("TEC");
    std::vector<int> tec;
    for (int k = 0; k < c.lineas; ++k) tec.push_back(Linea("TEC", "1A", "PC", "LAB", "1", "1"));
    ASSERT_NO_FATAL_FAILURE(Prepara());
    ASSERT_NO_FATAL_FAILURE(ColocaTodo(e));
    for (int k = 0; k < c.lineas; ++k)
      ASSERT_NO_FATAL_FAILURE(Coloca(Sesion(tec[static_cast<std::size_t>(k)]), Slot(k % 5, 2 + k / 5)));
    // No pool gives TEC a teacher: every session of it is taken out.
    for (int l : tec) plat::setField(LineasAsig[l].PROF, "*");

    ASSERT_EQ(Rebuild(), 1);

    ASSERT_EQ(SesionesQuitadas().size(), static_cast<std::size_t>(c.lineas));
    ASSERT_EQ(mensajes.shown().size(), 1u);
    const std::string& texto = mensajes.shown()[0].text;
    EXPECT_EQ(std::count(texto.begin(), texto.end(), '\n'), 2 + std::min(c.lineas, 13));
    EXPECT_EQ(texto.substr(texto.size() - std::string(c.cola).size()), c.cola);
  }
}

// ---------------------------------------------------------------------------------
// Sizes and bounds

TEST_F(RegeneraTest, UnaSolaPiezaNoDivideEntreCero) {
  NomAsig("MAT");
  Grupo("1A", "ESO", "1");
  Profesor("PA");
  Aula("A1");
  const int l = Linea("MAT", "1A", "PA", "A1", "1", "1");
  Listas();
  ASSERT_NO_FATAL_FAILURE(Prepara());
  ASSERT_EQ(UltimaSesion, 0);
  ASSERT_NO_FATAL_FAILURE(Coloca(0, Slot(2, 3)));
  MedidorPrueba medidor;

  ASSERT_EQ(Rebuild(), 1);

  EXPECT_EQ(SlotsDe(l), std::vector<int>{Slot(2, 3)});
  EXPECT_FALSE(medidor.valores.empty());
  for (int p : medidor.valores) {
    EXPECT_GE(p, 0);
    EXPECT_LE(p, 100);
  }
  EXPECT_EQ(InformeConsistencia(), "");
}

// A piece in the day's last half-hour, and in the week's last cell, writes no cell of the
// next day or past the 280 cells.
TEST_F(RegeneraTest, LasCeldasNoPasanDelDiaNiDeLaSemana) {
  for (auto [dias, horas] : {std::tuple{5, 6}, std::tuple{7, 20}}) {
    SCOPED_TRACE(dias * 100 + horas);
    VaciaEscuela();
    NumDias = dias;
    NumHoras = horas;
    NomAsig("MAT");
    Grupo("1A", "ESO", "1");
    Profesor("PA");
    Aula("A1");
    const int l = Linea("MAT", "1A", "PA", "A1", "1", "1");
    Listas();
    ASSERT_NO_FATAL_FAILURE(Prepara());
    const int ultimaDelDia = 2 * horas - 1;
    const int ultimaSemana = dias * 2 * horas - 1;
    for (int slot : {ultimaDelDia, ultimaSemana}) {
      QuitaBloque(0);
      ASSERT_NO_FATAL_FAILURE(Coloca(0, slot));

      ASSERT_EQ(Rebuild(), 1);

      EXPECT_EQ(SlotsDe(l), std::vector<int>{slot});
      EXPECT_EQ(Grupos[0].Ocupacion[slot], Sesion(l));
      if (slot + 1 < CeldasSemana) {
        EXPECT_EQ(Grupos[0].Ocupacion[slot + 1], -1);
      }
      EXPECT_EQ(InformeConsistencia(), "");
    }
  }
}

// A connection of 70 members with one three-hour session each is one block of 210
// pieces in one ring; a ring that closes stays whole whatever its size.
TEST_F(RegeneraTest, UnBloqueDeConexionGrandeSigueEntero) {
  NomAsig("MAT");
  for (int k = 0; k < 70; ++k) {
    const std::string n = std::to_string(k);
    Grupo("G" + n, "ESO", "1");
    Profesor("P" + n);
    Aula("A" + n);
    DatosLinea d;
    d.asig = "MAT";
    d.grup = "G" + n;
    d.prof = "P" + n;
    d.aulas[0] = "A" + n;
    d.nhoras = "3";
    d.sesi = "3";
    d.sesicon = "3";
    d.ncon = 7;
    Linea(d);
  }
  Listas();
  ASSERT_NO_FATAL_FAILURE(Prepara());
  ASSERT_EQ(TamanoAnillo(0), 210);
  ASSERT_NO_FATAL_FAILURE(Coloca(0, Slot(1, 0)));
  for (int i = 0; i <= UltimaSesion; ++i) ASSERT_GE(Sesiones[i].Posicion, 0) << i;
  const std::vector<Colocada> antes = Colocadas();

  ASSERT_EQ(Rebuild(), 1);

  EXPECT_EQ(Colocadas(), antes);
  EXPECT_EQ(TamanoAnillo(0), 210);
  for (int i = 0; i <= UltimaSesion; ++i) EXPECT_EQ(Sesiones[i].Partida, 0) << i;
  EXPECT_EQ(InformeConsistencia(), "");
}

// A connected block whose member line is dragged in Pr/Gr/As to another teacher, free at its
// slots, and lands in an earlier record (the one a deleted line freed) keeps its slots
// whole: the rows of the connection's grid then come in another order, and each old piece
// still goes back to its own line's piece, in its own column, with what the user gave it.
// So whether the block was split into columns ("&Disgregar") or not.
TEST_F(RegeneraTest, UnBloqueConectadoSigueEnteroSiUnaLineaPasaAUnRegistroAnterior) {
  for (const bool partido : {false, true}) {
    SCOPED_TRACE(partido ? "partido" : "entero");
    VaciaEscuela();
    mensajes.clear();
    NomAsig("MAT");
    NomAsig("LEN");
    for (const char* g : {"1A", "1B", "1C"}) Grupo(g, "ESO", "1");
    for (const char* p : {"PA", "PB", "PC", "PD"}) Profesor(p);
    for (const char* a : {"A1", "A2", "A3", "A4"}) Aula(a);
    const int borrada = Linea("LEN", "1A", "PD", "A4", "1", "1");
    std::vector<int> miembros;
    for (const char* gpa : {"1A PA A1", "1B PB A2", "1C PC A3"}) {
      const std::string t = gpa;
      miembros.push_back(Linea(
          DatosDeLinea("MAT", t.substr(0, 2), t.substr(3, 2), t.substr(6, 2), "2", "11", "11", 7)));
    }
    Listas();
    ASSERT_NO_FATAL_FAILURE(Prepara());
    // Each session a column of the grid, a block of its own: at (1,0) and (2,3).
    const std::vector<int> slots{Slot(1, 0), Slot(2, 3)};
    for (int k = 0; k < 2; ++k) {
      const int bloque = Sesion(miembros[0], k);
      ASSERT_NO_FATAL_FAILURE(Coloca(bloque, slots[static_cast<std::size_t>(k)]));
      if (partido) DisgregaSesion(bloque);
    }
    for (int l : miembros) ASSERT_EQ(SlotsDe(l), slots);
    // MAT 1A's sessions in another room.
    for (int i = 0; i <= UltimaSesion; ++i)
      if (Sesiones[i].Linea == miembros[0]) Sesiones[i].AulaReasignada = 3;  // A4

    // The LEN line deleted; MAT 1C dragged to PD, into the freed first record.
    LiberaLineaAsig(LineasAsig[borrada]);
    const TLineaAsig arrastrada = LineasAsig[miembros[2]];
    LiberaLineaAsig(LineasAsig[miembros[2]]);
    LineasAsig[borrada] = arrastrada;
    LineasAsig[borrada].id = borrada;
    plat::setField(LineasAsig[borrada].PROF, "PD");
    const std::vector<int> ahora{miembros[0], miembros[1], borrada};

    ASSERT_EQ(Rebuild(), 1);

    for (int l : ahora) {
      SCOPED_TRACE(l);
      EXPECT_EQ(SlotsDe(l), slots);
      EXPECT_EQ(SinColocar(l), 0);
    }
    for (int i = 0; i <= UltimaSesion; ++i) {
      const TSesion& s = Sesiones[i];
      if (!TieneLineaReal(s)) continue;
      EXPECT_EQ(s.Profesor == 3, s.Linea == borrada) << "piece " << i;  // PD
      EXPECT_EQ(s.AulaReasignada == 3, s.Linea == miembros[0]) << "piece " << i;
      EXPECT_EQ(TamanoAnillo(i), 3) << "piece " << i;
      EXPECT_EQ(s.Partida != 0, partido) << "piece " << i;
    }
    EXPECT_TRUE(SesionesQuitadas().empty());
    EXPECT_FALSE(MostroCaja());
    EXPECT_EQ(InformeConsistencia(), "");

    // A second rebuild changes nothing.
    const Foto primera = Fotografia();
    ASSERT_EQ(Rebuild(), 1);
    EsperaIgual(Fotografia(), primera);
  }
}

// ---------------------------------------------------------------------------------
// The comparisons

TEST(ComparaPiezasTest, CuentaLoQueCoincide) {
  TSesion a{}, b{};
  a.Linea = b.Linea = 0;
  a.NomAsig = b.NomAsig = 1;
  a.Grupo = b.Grupo = 2;
  a.Profesor = b.Profesor = 3;
  a.Aula = b.Aula = 4;
  a.NCON = b.NCON = a.NCONFLEX = b.NCONFLEX = Ninguno;
  a.Longitud = b.Longitud = 2;
  a.Posicion = -1;
  b.Posicion = 5;
  EXPECT_EQ(ComparaPiezas(a, b), 15);
  b.Profesor = 9;
  EXPECT_EQ(ComparaPiezas(a, b), 11);
  EXPECT_EQ(ComparaPiezasDisgregadas(a, b), 11);
  b.NumPieza = 1;  // split pieces do not compare their piece numbers
  EXPECT_EQ(ComparaPiezas(a, b), 0);
  EXPECT_EQ(ComparaPiezasDisgregadas(a, b), 11);
  b.Emparejada = 1;
  EXPECT_EQ(ComparaPiezasDisgregadas(a, b), 0);
  b = a;
  a.Posicion = 3;  // only an unplaced new piece takes old data
  EXPECT_EQ(ComparaPiezas(a, b), 0);

  // A room "to be chosen" is the same room only within one line.
  a.Posicion = -1;
  b = a;
  b.Posicion = 5;
  a.Aula = b.Aula = Indeterminado;
  EXPECT_EQ(ComparaPiezas(a, b), 15);
  b.Linea = 1;
  EXPECT_EQ(ComparaPiezas(a, b), 7);
  EXPECT_EQ(ComparaPiezasDisgregadas(a, b), 7);

  TSesion h{}, g{};
  h.Linea = g.Linea = Ninguno;
  EXPECT_EQ(ComparaPiezas(h, g), 15);
  EXPECT_EQ(ComparaPiezasDisgregadas(h, g), 1);  // placeholders pair only in pass 2
}

}  // namespace
