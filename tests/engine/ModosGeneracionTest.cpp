#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/Eleccion.h"
#include "engine/Generar.h"
#include "engine/ModosGeneracion.h"
#include "engine/Numerar.h"
#include "files/ArchivosPrograma.h"
#include "files/Config.h"
#include "files/RutaDatos.h"
#include "files/modulo.h"
#include "model/Bloques.h"
#include "model/Consistencia.h"
#include "model/TextosLibres.h"
#include "model/Utilidades.h"
#include "platform/FixedText.h"
#include "support/MotorPrueba.h"
#include "support/ScriptedMessages.h"
#include "support/TempProgramFolder.h"

namespace {

using escuela_prueba::Slot;
using testing_support::ScriptedMessages;
using testing_support::TempProgramFolder;

constexpr double Segundo = 1.0 / 86400.0;

// What the scripted host does at the first pump of a chosen block.
inline constexpr int32_t AccionTick = 100;  // a timer tick with the session clock set

// The scripted host with the per-block clock, actions at the first pump of chosen blocks
// (Parar, Saltar Sesion, a timer tick), and whether each block was handed over in the
// review pass.
class HostModos : public HostPrueba {
 public:
  void AtiendeMensajes() override {
    HostPrueba::AtiendeMensajes();
    if (progreso.empty()) return;
    const auto it = acciones.find(progreso.back());
    if (it == acciones.end()) return;
    const int32_t accion = it->second;
    acciones.erase(it);
    if (accion == ParadaDetener) {
      Parar();
    } else if (accion == AccionTick) {
      relojSesion = relojSesionEnTick;
      TickGeneracion();
      relojSesion = 0.0;
    } else {
      EstadoParada = accion;
    }
  }
  void MuestraProgreso(int pieza) override {
    HostPrueba::MuestraProgreso(pieza);
    enRepaso.push_back(Repaso);
  }
  double RelojSesion() override { return relojSesion; }

  double relojSesion = 0.0;
  std::map<int, int32_t> acciones;  // top piece of the block in hand -> action
  double relojSesionEnTick = 0.0;
  std::vector<int> enRepaso;  // Repaso at every block handed over
};

int SesionesComoEstan() {
  return 1;
}

class ModosGeneracionTest : public MotorPrueba {
 protected:
  void SetUp() override {
    MotorPrueba::SetUp();
    LineasDesplazadas[0] = -1;
    PonEntornoGenerar(nullptr);
    PonRegenera(SesionesComoEstan);  // the pieces here are made by hand
    SolucionModificada = false;
    SolucionEnMemoria = true;
    ReorganizacionAuto = false;
    MinutosPorSesion = 0;
    SegundosParada = 10;
    MarcaParada = 0.0;
    SesionEditada = -1;
    h.reloj = 1.0;  // the total clock, in days: a stop is stamped with it
  }
  void TearDown() override {
    PreguntarComprobar = false;
    PonRegenera(nullptr);
    LiberaTablasNumerar();
  }

  // The hand-made school, completed as reading the tables gives it.
  static void EscuelaLista() {
    escuela_prueba::EscuelaBasica();
    for (int t = 0; t < NumProfesores; ++t) {
      Profesores[t].MAXIMO = MaxHorasProf;
      Profesores[t].MINHDIA = MinHorasProf;
    }
    for (int r = 0; r < NumAsigProfs; ++r)
      for (int k = 0; k < 10; ++k)
        if (AsigProfs[r].PR[k][0])
          AsigProfs[r].Profesores[k] = BuscaEntidad(Profesores, AsigProfs[r].PR[k], -1);
  }

  // Groups, each with its own teacher and room and one line of one-hour sessions; the
  // pieces of the first group are stacked lowest. Returns the lines.
  static std::vector<int> Escuela(int grupos, int sesiones) {
    std::vector<int> lineas;
    for (int g = 0; g < grupos; ++g) {
      const std::string n = std::to_string(g);
      const int l = Linea(Asig(("M" + n).c_str()), Grupo(("G" + n).c_str()),
                          Profe(("P" + n).c_str()), Aula(("A" + n).c_str()), sesiones);
      for (int k = 0; k < sesiones; ++k) Sesion(l);
      lineas.push_back(l);
    }
    return lineas;
  }

  // The teacher's first candidate cell of every day (hour 5, marked "o") is taken by a
  // fixed session of another line, so every block of the teacher pumps first on a
  // failed slot, whatever day it starts with: an action at that pump acts before the
  // block is placed. Adds NumDias fixed pieces on top.
  static void Tropiezo(int linea) {
    const int p = LineasAsig[linea].Profesor;
    const std::string n = std::to_string(linea);
    const int fija = Linea(Asig(("F" + n).c_str()), Grupo(("GF" + n).c_str()), p,
                           Aula(("AF" + n).c_str()), NumDias);
    for (int d = 0; d < NumDias; ++d) {
      const int slot = Slot(d, 5);
      Profesores[p].CuadroHorario[slot] = Profesores[p].CuadroHorario[slot + 1] = 'o';
      const int pieza = Sesion(fija);
      ColocaBloque(pieza, slot);
      Sesiones[pieza].Indicadores |= IndFijada;
    }
  }

  static int NoColocadas() {
    int n = 0;
    for (int i = 0; i <= UltimaSesion; ++i)
      if (Sesiones[i].Linea != Ninguno && Sesiones[i].Posicion == -1) ++n;
    return n;
  }
  static int Cuenta(const std::vector<TSonidoGen>& v, TSonidoGen s) {
    return static_cast<int>(std::count(v.begin(), v.end(), s));
  }
  bool SoloSalir() const {
    return !h.botonParar && !h.botonSaltar && !h.botonGenerar && h.botonSalir;
  }
  bool GenerarYSalir() const {
    return !h.botonParar && !h.botonSaltar && h.botonGenerar && h.botonSalir;
  }

  TempProgramFolder carpeta_;
  ScriptedMessages mensajes_;
  HostModos h;
};

// ---------------------------------------------------------------------------------
// "PonerTodas" on the hand-made school

TEST_F(ModosGeneracionTest, PonerTodasColocaLaEscuelaYTermina) {
  EscuelaLista();
  h.segundos = 5;
  EXPECT_EQ(GeneraSinVentana(ModoPonerTodas), TResultadoGenerar::Sigue);

  ASSERT_GE(UltimaSesion, 10);
  EXPECT_EQ(NoColocadas(), 0);
  EXPECT_EQ(InformeConsistencia(), "");
  EXPECT_TRUE(GeneracionTerminada());
  EXPECT_EQ(h.etiquetas[TEtiquetaGen::TextoGen], " \n* * *   F I N   * * * ");
  EXPECT_EQ(h.etiquetas[TEtiquetaGen::SinColSes], "0");
  EXPECT_EQ(h.etiquetas[TEtiquetaGen::ActSes], "0");
  EXPECT_EQ(h.etiquetas[TEtiquetaGen::MemDisp], "1048576");
  EXPECT_EQ(Cuenta(h.sonidos, TSonidoGen::Eureka), 1);
  EXPECT_EQ(Cuenta(h.sonidos, TSonidoGen::NoPuedo), 0);
  EXPECT_TRUE(SoloSalir());
  EXPECT_TRUE(SolucionModificada);
  EXPECT_TRUE(SolucionEnMemoria);
  EXPECT_TRUE(ClavesPendientes);
  EXPECT_EQ(MemoriaOcupada, 0);
  EXPECT_TRUE(std::filesystem::exists(carpeta_.path() / "RESPALDO.DAT"));
  // The review pass ran over an empty remainder: no block was handed to it.
  EXPECT_EQ(std::count(h.enRepaso.begin(), h.enRepaso.end(), 1), 0);
}

TEST_F(ModosGeneracionTest, LaMismaSemillaDaElMismoHorario) {
  EscuelaLista();
  std::vector<Foto> fotos;
  for (int vez = 0; vez < 2; ++vez) {
    h.segundos = 77;  // IniciaAzar seeds from the host's clock
    SolucionModificada = false;
    GeneraSinVentana(ModoPonerTodas);
    EXPECT_EQ(NoColocadas(), 0);
    fotos.push_back(Toma());
  }
  EXPECT_EQ(fotos[0], fotos[1]);
  // The seed given to a windowless run replaces the clock.
  h.segundos = 1;
  SolucionModificada = false;
  GeneraSinVentana(ModoPonerTodas, 77u);
  EXPECT_EQ(Toma(), fotos[0]);
}

// Four groups of four one-hour sessions (pieces 0..15); the lowest block of the third
// group's line (piece 8) pumps first on a taken cell.
class TropiezoTest : public ModosGeneracionTest {
 protected:
  void SetUp() override {
    ModosGeneracionTest::SetUp();
    const std::vector<int> lineas = Escuela(4, 4);
    Tropiezo(lineas[2]);  // pieces 16..20, fixed
    PonModoGeneracion(ModoPonerTodas);
    IniciaEstadoGeneracion();
  }
};

// Parar at a pump: the run stops for good (no automatic resume) and shows no cannot-place
// banner; Generar resumes it with the block in hand, which did not fail.
TEST_F(TropiezoTest, PararDetieneYGenerarReanuda) {
  h.acciones[8] = ParadaDetener;
  ColocaTodas();
  EXPECT_FALSE(GeneracionTerminada());
  EXPECT_EQ(ParadaUsuario, 1);
  EXPECT_EQ(EstadoParada, ParadaDetener);
  EXPECT_TRUE(GenerarYSalir());
  EXPECT_EQ(h.etiquetas[TEtiquetaGen::TextoGen], "");
  EXPECT_EQ(Sesiones[8].Posicion, -1);
  EXPECT_EQ(NoColocadas(), 9);  // 8 and those below it

  h.reloj = 2.0;  // a day later: the timer still waits for the user
  EXPECT_EQ(TickGeneracion(), TResultadoGenerar::Sigue);
  EXPECT_EQ(h.sonidosParados, 0);
  EXPECT_FALSE(GeneracionTerminada());

  const std::size_t antes = h.progreso.size();
  EXPECT_EQ(EjecutaGeneracion(), TResultadoGenerar::Sigue);
  EXPECT_TRUE(GeneracionTerminada());
  ASSERT_GT(h.progreso.size(), antes);
  EXPECT_EQ(h.progreso[antes], 8);  // taken up again at once, not left to the review
  EXPECT_EQ(std::count(h.enRepaso.begin(), h.enRepaso.end(), 1), 0);
  EXPECT_EQ(NoColocadas(), 0);
  EXPECT_EQ(InformeConsistencia(), "");
}

// Every line stumbles first, so every block pumps: Parar at the walk's first block, in
// its middle, on a block whose twins are still unplaced, and at its last block. Each
// time Generar resumes at the block in hand and the run places every session with no
// review pass, as the run without a stop does.
struct CasoParar {
  const char* nombre;
  int pieza;
};

class PararReanudaTest : public ModosGeneracionTest,
                         public ::testing::WithParamInterface<CasoParar> {
 protected:
  void SetUp() override {
    ModosGeneracionTest::SetUp();
    for (int l : Escuela(4, 4)) Tropiezo(l);
    PonModoGeneracion(ModoPonerTodas);
    IniciaEstadoGeneracion();
  }
};

TEST_P(PararReanudaTest, GenerarSigueConElBloqueInterrumpido) {
  const int pieza = GetParam().pieza;
  h.acciones[pieza] = ParadaDetener;
  ColocaTodas();
  ASSERT_FALSE(GeneracionTerminada());
  EXPECT_EQ(ParadaUsuario, 1);
  EXPECT_EQ(Sesiones[pieza].Posicion, -1);
  EXPECT_EQ(NoColocadas(), pieza + 1);
  EXPECT_EQ(h.etiquetas[TEtiquetaGen::TextoGen], "");
  EXPECT_EQ(InformeConsistencia(), "");

  h.reloj = 2.0;
  TickGeneracion();
  EXPECT_FALSE(GeneracionTerminada());

  const std::size_t antes = h.progreso.size();
  EjecutaGeneracion();
  EXPECT_TRUE(GeneracionTerminada());
  const std::vector<int> tras(h.progreso.begin() + static_cast<long>(antes), h.progreso.end());
  std::vector<int> esperados;
  for (int i = pieza; i >= 0; --i) esperados.push_back(i);
  EXPECT_EQ(tras, esperados);  // on from the block in hand, each block once
  EXPECT_EQ(std::count(h.enRepaso.begin(), h.enRepaso.end(), 1), 0);
  EXPECT_EQ(NoColocadas(), 0);
  EXPECT_EQ(InformeConsistencia(), "");
}

INSTANTIATE_TEST_SUITE_P(Casos, PararReanudaTest,
                         ::testing::Values(CasoParar{"PrimerBloque", 15}, CasoParar{"EnMedio", 9},
                                           CasoParar{"PrimeroDeSuLinea", 11},
                                           CasoParar{"UltimoBloque", 0}),
                         [](const auto& i) { return std::string(i.param.nombre); });

// Saltar Sesion at a pump: the block is left out and the walk goes on; a skip is never
// turned into a cannot-place stop. The review pass then places the block.
TEST_F(TropiezoTest, SaltarDejaElBloqueYSigue) {
  h.acciones[8] = ParadaSaltar;
  ColocaTodas();
  EXPECT_TRUE(GeneracionTerminada());
  EXPECT_EQ(Cuenta(h.sonidos, TSonidoGen::NoPuedo), 0);
  EXPECT_EQ(ParadaUsuario, 0);
  EXPECT_EQ(std::count(h.progreso.begin(), h.progreso.end(), 7), 1);  // the walk went on
  EXPECT_EQ(std::count(h.enRepaso.begin(), h.enRepaso.end(), 1), 1);
  EXPECT_EQ(h.progreso.back(), 8);
  EXPECT_EQ(NoColocadas(), 0);
  EXPECT_EQ(InformeConsistencia(), "");
}

// The per-session time limit, reached during the search, skips the block in hand; in
// "PonerNoColocadas" (no review pass) it stays out and the run goes on to its end.
TEST_F(TropiezoTest, ElLimiteDuranteLaBusquedaSaltaElBloque) {
  MinutosPorSesion = 1;
  h.acciones[8] = AccionTick;
  h.relojSesionEnTick = 61 * Segundo;
  GeneraSinVentana(ModoPonerNoColocadas);
  EXPECT_TRUE(GeneracionTerminada());
  EXPECT_EQ(Sesiones[8].Posicion, -1);
  EXPECT_EQ(NoColocadas(), 1);
  EXPECT_EQ(Cuenta(h.sonidos, TSonidoGen::NoPuedo), 0);
  EXPECT_TRUE(SoloSalir());
  EXPECT_EQ(h.etiquetas[TEtiquetaGen::SinColSes], "1");
}

// A skip at the lowest block ends the walk normally: the review and the finish follow.
TEST_F(ModosGeneracionTest, SaltarElUltimoBloqueTerminaConRepaso) {
  const std::vector<int> lineas = Escuela(6, 4);  // pieces 0..23
  Tropiezo(lineas[0]);                            // pieces 24..33: two out are within
  Tropiezo(lineas[1]);                            // a tenth of 33
  h.acciones = {{4, ParadaSaltar}, {0, ParadaSaltar}};
  PonModoGeneracion(ModoPonerTodas);
  IniciaEstadoGeneracion();
  ColocaTodas();
  EXPECT_TRUE(GeneracionTerminada());
  ASSERT_EQ(h.progreso.size(), 26u);
  EXPECT_EQ(h.progreso[23], 0);  // the walk reached the lowest block
  EXPECT_EQ(h.enRepaso[23], 0);
  EXPECT_EQ((std::vector<int>(h.progreso.begin() + 24, h.progreso.end())),
            (std::vector<int>{4, 0}));  // then the review
  EXPECT_EQ(h.enRepaso[24] + h.enRepaso[25], 2);
  EXPECT_EQ(NoColocadas(), 0);
  EXPECT_EQ(Cuenta(h.sonidos, TSonidoGen::NoPuedo), 0);
  EXPECT_EQ(InformeConsistencia(), "");
}

// ---------------------------------------------------------------------------------
// A block that cannot be placed, and the automatic resume

class BloqueImposibleTest : public ModosGeneracionTest {
 protected:
  void SetUp() override {
    ModosGeneracionTest::SetUp();
    Escuela(1, 3);  // pieces 0..2, free
    // Four sessions of a teacher who has two usable cells: the third cannot go anywhere.
    const int p = Profe("PA");
    for (char& c : Profesores[p].CuadroHorario) c = 'z';
    Profesores[p].CuadroHorario[Slot(0, 0)] = Profesores[p].CuadroHorario[Slot(0, 0) + 1] = '.';
    Profesores[p].CuadroHorario[Slot(1, 0)] = Profesores[p].CuadroHorario[Slot(1, 0) + 1] = '.';
    lineaA = Linea(Asig("MA"), Grupo("GA"), p, Aula("AA"), 4);
    for (int k = 0; k < 4; ++k) Sesion(lineaA);  // pieces 3..6, walked first
  }
  int lineaA = 0;
};

TEST_F(BloqueImposibleTest, LaParadaSeReanudaTrasLaPausaYPasaElBloqueFallido) {
  PonModoGeneracion(ModoPonerTodas);
  IniciaEstadoGeneracion();
  ColocaTodas();
  ASSERT_FALSE(GeneracionTerminada());
  EXPECT_EQ(EstadoParada, ParadaDetener);
  EXPECT_EQ(ParadaUsuario, 0);
  EXPECT_EQ(PiezaGuardada, 4);  // the failed block
  EXPECT_EQ(MarcaParada, 1.0);
  EXPECT_EQ(Cuenta(h.sonidos, TSonidoGen::NoPuedo), 1);
  EXPECT_TRUE(GenerarYSalir());
  EXPECT_NE(h.etiquetas[TEtiquetaGen::TextoGen].find("NO PUEDO COLOCAR"), std::string::npos);

  h.reloj = 1.0 + 9.5 * Segundo;  // within the pause of ten seconds
  TickGeneracion();
  EXPECT_FALSE(GeneracionTerminada());
  EXPECT_EQ(MarcaParada, 1.0);

  const std::size_t antes = h.progreso.size();
  h.reloj = 1.0 + 10.5 * Segundo;
  EXPECT_EQ(TickGeneracion(), TResultadoGenerar::Sigue);
  EXPECT_TRUE(GeneracionTerminada());
  EXPECT_EQ(MarcaParada, 0.0);
  // After the restart the failed block and its twin (same line, same length) are passed
  // over; the walk goes on with the other group.
  const std::vector<int> trasReanudar(h.progreso.begin() + static_cast<long>(antes),
                                      h.progreso.end());
  EXPECT_EQ(trasReanudar, (std::vector<int>{2, 1, 0}));
  EXPECT_EQ(Sesiones[3].Posicion, -1);
  EXPECT_EQ(Sesiones[4].Posicion, -1);
  EXPECT_EQ(NoColocadas(), 2);  // 2 > 6 / 10: no review pass
  EXPECT_EQ(std::count(h.enRepaso.begin(), h.enRepaso.end(), 1), 0);
  EXPECT_EQ(InformeConsistencia(), "");
}

// The timer's resume: the pause of the place modes, one second in the move modes, and
// none after a stop by the user.
struct CasoReanuda {
  const char* nombre;
  int modoPoner;
  int segundosParada;
  double transcurridos;  // seconds on the total clock since the stop
  int paradaUsuario;
  bool reanuda;
};

class ReanudaTest : public ModosGeneracionTest,
                    public ::testing::WithParamInterface<CasoReanuda> {};

TEST_P(ReanudaTest, ElTemporizadorReanudaSoloTrasLaPausa) {
  const CasoReanuda& c = GetParam();
  PonModoGeneracion("Ninguno");  // no driver: only the resume itself is seen
  IniciaEstadoGeneracion();
  ModoPoner = c.modoPoner;
  SegundosParada = c.segundosParada;
  ParadaUsuario = c.paradaUsuario;
  EstadoParada = ParadaDetener;
  MarcaParada = 1.0;
  h.reloj = 1.0 + c.transcurridos * Segundo;
  TickGeneracion();
  EXPECT_EQ(MarcaParada == 0.0, c.reanuda);
  EXPECT_EQ(h.sonidosParados, c.reanuda ? 1 : 0);  // Generar stops the sound first
}

INSTANTIATE_TEST_SUITE_P(Casos, ReanudaTest,
                         ::testing::Values(CasoReanuda{"ColocarAntes", 1, 10, 9.5, 0, false},
                                           CasoReanuda{"ColocarDespues", 1, 10, 10.5, 0, true},
                                           CasoReanuda{"MoverUnSegundo", 0, 10, 1.5, 0, true},
                                           CasoReanuda{"MoverAntes", 0, 10, 0.5, 0, false},
                                           CasoReanuda{"PausaCeroSinAvanzar", 1, 0, 0.0, 0, false},
                                           CasoReanuda{"PausaCeroAlAvanzar", 1, 0, 0.5, 0, true},
                                           CasoReanuda{"ParadaDelUsuario", 1, 10, 100.0, 1, false}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// The time limit per block, read on the session clock.
struct CasoLimite {
  const char* nombre;
  int minutos;
  double segundosSesion;
  bool salta;
};

class LimiteTest : public ModosGeneracionTest, public ::testing::WithParamInterface<CasoLimite> {};

TEST_P(LimiteTest, ElLimitePorSesionSaltaElBloque) {
  const CasoLimite& c = GetParam();
  IniciaEstadoGeneracion();
  MinutosPorSesion = c.minutos;
  h.relojSesion = c.segundosSesion * Segundo;
  h.MuestraBotones(true, true, false, false);
  TickGeneracion();
  EXPECT_EQ(EstadoParada, c.salta ? ParadaSaltar : ParadaNinguna);
  EXPECT_EQ(h.botonGenerar, c.salta);
}

INSTANTIATE_TEST_SUITE_P(Casos, LimiteTest,
                         ::testing::Values(CasoLimite{"SinLimite", 0, 6000.0, false},
                                           CasoLimite{"DentroDelMinuto", 1, 59.0, false},
                                           CasoLimite{"PasadoElMinuto", 1, 61.0, true},
                                           CasoLimite{"PasadosDosMinutos", 2, 121.0, true}),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(ModosGeneracionTest, TrasElFinElLimiteYaNoOfreceGenerar) {
  IniciaEstadoGeneracion();
  Termina();
  ASSERT_TRUE(SoloSalir());
  MinutosPorSesion = 1;
  h.relojSesion = 120 * Segundo;
  TickGeneracion();
  EXPECT_TRUE(SoloSalir());
  EXPECT_EQ(EstadoParada, ParadaNinguna);
}

// ---------------------------------------------------------------------------------
// The review pass

struct CasoRepaso {
  int sinColocar;
  bool repasa;
};

class RepasoTest : public ModosGeneracionTest, public ::testing::WithParamInterface<CasoRepaso> {};

// 25 pieces (UltimaSesion 24): the review runs with up to 24 / 10 = 2 pieces unplaced.
TEST_P(RepasoTest, ElRepasoCorreConUnDecimoComoMucho) {
  const CasoRepaso& c = GetParam();
  Escuela(5, 5);
  ASSERT_EQ(UltimaSesion, 24);
  for (int i = 0; i <= UltimaSesion; ++i) {
    ColocaBloque(i, Slot(i % 5, i / 5));
    ASSERT_NE(Sesiones[i].Posicion, -1);
  }
  for (int k = 0; k < c.sinColocar; ++k) QuitaBloque(3 + 5 * k);
  PonModoGeneracion(ModoPonerTodas);
  Potencia = 3;
  Repasa();
  EXPECT_EQ(NoColocadas(), c.repasa ? 0 : c.sinColocar);
  EXPECT_EQ(h.progreso.size(), c.repasa ? static_cast<std::size_t>(c.sinColocar) : 0u);
  EXPECT_EQ(Repaso, 0);
  EXPECT_EQ(Potencia, 3);
  EXPECT_EQ(InformeConsistencia(), "");
}

INSTANTIATE_TEST_SUITE_P(Casos, RepasoTest,
                         ::testing::Values(CasoRepaso{0, true}, CasoRepaso{2, true},
                                           CasoRepaso{3, false}),
                         [](const auto& info) {
                           return "SinColocar" + std::to_string(info.param.sinColocar);
                         });

TEST_F(ModosGeneracionTest, ElRepasoTrabajaConPotenciaUnoYPararLoAcaba) {
  Escuela(5, 5);
  for (int i = 0; i <= UltimaSesion; ++i) ColocaBloque(i, Slot(i % 5, i / 5));
  QuitaBloque(3);
  QuitaBloque(8);
  PonModoGeneracion(ModoPonerTodas);
  h.ParadaEnBombeo(1, ParadaDetener);
  Repasa();
  EXPECT_EQ(h.progreso, (std::vector<int>{8}));  // Parar ended the pass after one block
  EXPECT_EQ(ParadaUsuario, 0);
  EXPECT_EQ(h.profundidades, (std::vector<std::string>{"1"}));
  EXPECT_EQ(Cuenta(h.sonidos, TSonidoGen::NoPuedo), 0);
}

// ---------------------------------------------------------------------------------
// The other place modes

TEST_F(ModosGeneracionTest, PonerNoColocadasDejaLasFijas) {
  Escuela(2, 3);
  for (int i = 0; i <= UltimaSesion; ++i) ColocaBloque(i, Slot(i % 5, i / 5));
  QuitaBloque(1);
  QuitaBloque(4);
  Sesiones[4].Indicadores |= IndFijada;
  GeneraSinVentana(ModoPonerNoColocadas);
  EXPECT_TRUE(GeneracionTerminada());
  EXPECT_NE(Sesiones[1].Posicion, -1);
  EXPECT_EQ(Sesiones[4].Posicion, -1);
  EXPECT_EQ(Regenerando, 1);
  EXPECT_EQ(InformeConsistencia(), "");
}

// A free text kept at "¿Conservarlos?" keeps its cell: the run places nothing over it in
// its group, teacher or room, and the grids are as they were once it ends.
TEST_F(ModosGeneracionTest, PonerNoColocadasRespetaLosTextosConservados) {
  struct Caso {
    const char* nombre;
    int fila;          // 0 group, 1 teacher, 2 room of the text
    int texto, libre;  // days of hour 0: the text's cell and the other free one
  };
  for (const Caso c : {Caso{"grupo", 0, 0, 1}, Caso{"grupo", 0, 1, 0}, Caso{"profesor", 1, 0, 1},
                       Caso{"profesor", 1, 1, 0}, Caso{"aula", 2, 0, 1}, Caso{"aula", 2, 1, 0}}) {
    SCOPED_TRACE(std::string(c.nombre) + " " + std::to_string(c.texto));
    escuela_prueba::VaciaEscuela();
    mensajes_.clear();
    Escuela(1, 1);
    // Only two cells of the week open to the group: the text's and one more.
    std::memset(Grupos[0].CuadroHorario, 'z', CeldasSemana);
    for (int d : {c.texto, c.libre})
      Grupos[0].CuadroHorario[Slot(d, 0)] = Grupos[0].CuadroHorario[Slot(d, 0) + 1] = '.';
    const std::string antes(Grupos[0].CuadroHorario, CeldasSemana);
    TTextoLibre& t = TextosLibres[0];
    LimpiaTextoLibre(t);
    t.Posicion = static_cast<int16_t>(Slot(c.texto, 0));
    (c.fila == 0 ? t.Grupo : c.fila == 1 ? t.Profesor : t.Aula) = 0;
    plat::setField(t.Lineas[0], "Guardia patio");
    mensajes_.answer(plat::MsgAnswer::Yes);

    GeneraSinVentana(ModoPonerNoColocadas);

    EXPECT_TRUE(GeneracionTerminada());
    EXPECT_EQ(Sesiones[0].Posicion, Slot(c.libre, 0));
    EXPECT_EQ(t.Posicion, Slot(c.texto, 0));
    EXPECT_EQ(plat::fieldString(t.Lineas[0]), "Guardia patio");
    EXPECT_EQ(std::string(Grupos[0].CuadroHorario, CeldasSemana), antes);
    for (TEntidad* tabla : {Profesores, Aulas})
      EXPECT_EQ(std::string(tabla[0].CuadroHorario, CeldasSemana).find('z'), std::string::npos);
    EXPECT_EQ(InformeConsistencia(), "");
    LimpiaTextoLibre(t);
  }
}

TEST_F(ModosGeneracionTest, PonerDesplazadasColocaSoloLasLineasDeLaLista) {
  const std::vector<int> lineas = Escuela(3, 2);
  Sesiones[0].Indicadores |= IndFijada;  // fixed blocks are placed in this mode
  LineasDesplazadas[0] = lineas[2];
  LineasDesplazadas[1] = lineas[0];
  LineasDesplazadas[2] = -1;
  LineasDesplazadas[3] = lineas[1];  // past the end of the list
  GeneraSinVentana(ModoPonerDesplazadas);
  EXPECT_TRUE(GeneracionTerminada());
  for (int i = 0; i <= UltimaSesion; ++i)
    EXPECT_EQ(Sesiones[i].Posicion != -1, Sesiones[i].Linea != lineas[1]) << i;
}

TEST_F(ModosGeneracionTest, PonerDesplazadasConLaListaVaciaNoColocaNadaYTermina) {
  Escuela(2, 2);
  GeneraSinVentana(ModoPonerDesplazadas);
  EXPECT_TRUE(GeneracionTerminada());
  EXPECT_EQ(NoColocadas(), 4);
  EXPECT_TRUE(h.progreso.empty());
}

class EditadaTest : public ModosGeneracionTest {
 protected:
  void SetUp() override {
    ModosGeneracionTest::SetUp();
    linea = Escuela(1, 3)[0];
    lineaB = Escuela(1, 1).back();
  }
  int linea = 0, lineaB = 0;
};

TEST_F(EditadaTest, LaSesionColocadaCedeSuTurnoAUnaGemelaSinColocar) {
  ColocaBloque(0, Slot(0, 0));
  ColocaBloque(1, Slot(1, 0));
  SesionEditada = 0;
  GeneraSinVentana(ModoPonerEditada);
  EXPECT_TRUE(GeneracionTerminada());
  EXPECT_NE(Sesiones[2].Posicion, -1);
  EXPECT_EQ(Sesiones[3].Posicion, -1);  // another line is left alone
}

struct CasoEditada {
  const char* nombre;
  std::string_view modo;
  int editada;  // -1 none
  bool colocarTodas;
  const char* texto;
};

class EditadaAvisoTest : public EditadaTest, public ::testing::WithParamInterface<CasoEditada> {};

TEST_P(EditadaAvisoTest, SinSesionQueTratarAvisaYParaComoParar) {
  const CasoEditada& c = GetParam();
  if (c.colocarTodas)
    for (int i = 0; i <= UltimaSesion; ++i) ColocaBloque(i, Slot(i, 0));
  SesionEditada = c.editada;
  GeneraSinVentana(c.modo);
  EXPECT_FALSE(GeneracionTerminada());
  EXPECT_EQ(EstadoParada, ParadaDetener);
  EXPECT_EQ(ParadaUsuario, 1);
  ASSERT_EQ(mensajes_.shown().size(), 1u);
  EXPECT_EQ(mensajes_.shown()[0].text, c.texto);
  EXPECT_EQ(mensajes_.shown()[0].icon, plat::MsgIcon::Exclamation);
}

INSTANTIATE_TEST_SUITE_P(Casos, EditadaAvisoTest,
                         ::testing::Values(CasoEditada{"PonerSinEditada", ModoPonerEditada, -1,
                                                       false, "No hay sesi\xF3n editada"},
                                           CasoEditada{"PonerYaColocada", ModoPonerEditada, 1, true,
                                                       "La sesi\xF3n editada ya est\xE1 colocada"},
                                           CasoEditada{"MoverSinEditada", ModoMoverEditada, -1,
                                                       false, "No hay sesi\xF3n editada"},
                                           CasoEditada{"MoverSinColocar", ModoMoverEditada, 1,
                                                       false,
                                                       "La sesi\xF3n editada no est\xE1 colocada"}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// An edited-session run that failed and is started again with Generar searches afresh.
TEST_F(EditadaTest, GenerarTrasUnFalloVuelveAIntentarla) {
  // The group of line B has one usable cell, taken by a fixed session of another line.
  const int g = LineasAsig[lineaB].Grupo;
  for (char& c : Grupos[g].CuadroHorario) c = 'z';
  Grupos[g].CuadroHorario[Slot(2, 0)] = Grupos[g].CuadroHorario[Slot(2, 0) + 1] = '.';
  const int otra = Linea(Asig("OT"), g, Profe("PO"), Aula("AO"));
  const int fija = Sesion(otra);
  ColocaBloque(fija, Slot(2, 0));
  ASSERT_NE(Sesiones[fija].Posicion, -1);
  Sesiones[fija].Indicadores |= IndFijada;
  SesionEditada = 3;  // line B's session

  GeneraSinVentana(ModoPonerEditada);
  EXPECT_FALSE(GeneracionTerminada());
  EXPECT_EQ(ParadaUsuario, 1);
  EXPECT_EQ(Cuenta(h.sonidos, TSonidoGen::NoPuedo), 1);

  QuitaBloque(fija);
  EXPECT_EQ(EjecutaGeneracion(), TResultadoGenerar::Sigue);
  EXPECT_TRUE(GeneracionTerminada());
  EXPECT_EQ(Sesiones[3].Posicion, Slot(2, 0));
}

// ---------------------------------------------------------------------------------
// Move modes

TEST_F(ModosGeneracionTest, MoverEditadaSinOtroSitioVuelveASuCeldaConSusElecciones) {
  const int l = Escuela(1, 1)[0];
  const int g = LineasAsig[l].Grupo;
  ColocaBloque(0, Slot(3, 2));
  for (char& c : Grupos[g].CuadroHorario) c = 'z';
  Grupos[g].CuadroHorario[Slot(3, 2)] = Grupos[g].CuadroHorario[Slot(3, 2) + 1] = '.';
  Sesiones[0].AulaElegida = 7;
  Sesiones[0].ProfesorElegido = 5;
  SesionEditada = 0;
  GeneraSinVentana(ModoMoverEditada);
  EXPECT_EQ(Sesiones[0].Posicion, Slot(3, 2));
  EXPECT_EQ(Sesiones[0].AulaElegida, 7);
  EXPECT_EQ(Sesiones[0].ProfesorElegido, 5);
  EXPECT_FALSE(GeneracionTerminada());
  EXPECT_EQ(ParadaUsuario, 1);  // no automatic resume
  EXPECT_NE(h.etiquetas[TEtiquetaGen::TextoGen].find("NO PUEDO MOVER"), std::string::npos);
  EXPECT_EQ(InformeConsistencia(), "");
}

TEST_F(ModosGeneracionTest, MoverEditadaLaLlevaAOtraCelda) {
  Escuela(1, 1);
  ColocaBloque(0, Slot(3, 2));
  SesionEditada = 0;
  GeneraSinVentana(ModoMoverEditada);
  EXPECT_TRUE(GeneracionTerminada());
  EXPECT_NE(Sesiones[0].Posicion, -1);
  EXPECT_NE(Sesiones[0].Posicion, Slot(3, 2));
  EXPECT_EQ(ModoPoner, 0);
  EXPECT_EQ(InformeConsistencia(), "");
}

TEST_F(ModosGeneracionTest, MoverMarcadasSoloMueveLasMarcadasColocadas) {
  Escuela(1, 4);
  for (int i = 0; i < 3; ++i) ColocaBloque(i, Slot(i, 0));
  Sesiones[1].Indicadores |= IndMarcada;
  Sesiones[3].Indicadores |= IndMarcada;  // unplaced: left alone
  GeneraSinVentana(ModoMoverMarcadas);
  EXPECT_TRUE(GeneracionTerminada());
  EXPECT_EQ(h.progreso, (std::vector<int>{1}));
  EXPECT_NE(Sesiones[1].Posicion, Slot(1, 0));
  EXPECT_EQ(Sesiones[0].Posicion, Slot(0, 0));
  EXPECT_EQ(Sesiones[2].Posicion, Slot(2, 0));
  EXPECT_EQ(Sesiones[3].Posicion, -1);
}

// A teacher with a gap: the session on a cell marked "o" stays, the other is moved.
TEST_F(ModosGeneracionTest, MoverNoCondicRespetaLaCeldaPreferida) {
  const int p = Profe("PT");
  Profesores[p].CuadroHorario[Slot(0, 0)] = Profesores[p].CuadroHorario[Slot(0, 0) + 1] = 'o';
  const int la = Linea(Asig("LA"), Grupo("GA"), p, Aula("AA"));
  const int lb = Linea(Asig("LB"), Grupo("GB"), p, Aula("AB"));
  const int a = Sesion(la), b = Sesion(lb);
  ColocaBloque(a, Slot(0, 0));
  ColocaBloque(b, Slot(0, 2));
  NivelPrefDeseado = 1;
  EXPECT_EQ(CumpleCondicionesPieza(a), 1);
  EXPECT_EQ(CumpleCondicionesPieza(b), 0);  // the gap at hour 1

  GeneraSinVentana(ModoMoverNoCondic);
  EXPECT_TRUE(GeneracionTerminada());
  EXPECT_EQ(Sesiones[a].Posicion, Slot(0, 0));
  EXPECT_NE(Sesiones[b].Posicion, Slot(0, 2));
  EXPECT_NE(Sesiones[b].Posicion, -1);
  EXPECT_EQ(h.progreso, (std::vector<int>{b}));
}

// ---------------------------------------------------------------------------------
// Preparation and rebuild

struct CasoReorganiza {
  const char* nombre;
  bool solucion;
  bool lineas;
  std::string_view modo;
  bool textoLibre;
  plat::MsgAnswer respuesta;
  int resultado;
  bool textoQueda;
  std::size_t mensajes;
};

int regeneraLlamadas = 0;
bool autoDuranteRegenera = true;
int RegeneraPrueba() {
  ++regeneraLlamadas;
  autoDuranteRegenera = ReorganizacionAuto;
  return 1;
}

class ReorganizaTest : public ModosGeneracionTest,
                       public ::testing::WithParamInterface<CasoReorganiza> {};

TEST_P(ReorganizaTest, RehaceOSeNiega) {
  const CasoReorganiza& c = GetParam();
  if (c.lineas) Escuela(1, 1);
  SolucionEnMemoria = c.solucion;
  PonModoGeneracion(c.modo);
  if (c.textoLibre) TextosLibres[5].Posicion = 3;
  mensajes_.answer(c.respuesta);
  ReorganizacionAuto = true;
  regeneraLlamadas = 0;
  PonRegenera(RegeneraPrueba);

  EXPECT_EQ(Reorganiza(), c.resultado);
  EXPECT_EQ(Regenerando, 1);
  EXPECT_EQ(regeneraLlamadas, c.resultado);
  if (c.resultado) {
    EXPECT_FALSE(autoDuranteRegenera);
  }
  EXPECT_TRUE(ReorganizacionAuto);
  EXPECT_EQ(mensajes_.shown().size(), c.mensajes);
  if (c.textoLibre) {
    EXPECT_EQ(TextosLibres[5].Posicion == 3, c.textoQueda);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ReorganizaTest,
    ::testing::Values(CasoReorganiza{"SinSolucion", false, true, ModoPonerNoColocadas, false,
                                     plat::MsgAnswer::Ok, 0, false, 1},
                      CasoReorganiza{"SinLineas", true, false, ModoPonerNoColocadas, false,
                                     plat::MsgAnswer::Ok, 0, false, 1},
                      CasoReorganiza{"TextosCancelar", true, true, ModoPonerNoColocadas, true,
                                     plat::MsgAnswer::Cancel, 0, true, 1},
                      CasoReorganiza{"TextosNo", true, true, ModoPonerNoColocadas, true,
                                     plat::MsgAnswer::No, 1, false, 1},
                      CasoReorganiza{"TextosSi", true, true, ModoPonerNoColocadas, true,
                                     plat::MsgAnswer::Yes, 1, true, 1},
                      CasoReorganiza{"MoverNoPregunta", true, true, ModoMoverMarcadas, true,
                                     plat::MsgAnswer::No, 1, true, 0}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(ModosGeneracionTest, UnaReorganizacionRechazadaCierraLaVentana) {
  SolucionEnMemoria = false;
  PonModoGeneracion(ModoPonerNoColocadas);
  IniciaEstadoGeneracion();
  EXPECT_EQ(EjecutaGeneracion(), TResultadoGenerar::Cerrar);
}

TEST_F(ModosGeneracionTest, CancelarElGuardadoNoEmpiezaLaGeneracion) {
  Escuela(1, 2);
  ColocaBloque(0, Slot(0, 0));
  SolucionModificada = true;
  mensajes_.answer(plat::MsgAnswer::Cancel);
  PonModoGeneracion(ModoPonerTodas);
  IniciaEstadoGeneracion();
  EXPECT_EQ(EjecutaGeneracion(), TResultadoGenerar::Sigue);
  EXPECT_TRUE(GenerarYSalir());
  EXPECT_EQ(Sesiones[0].Posicion, Slot(0, 0));  // the solution is kept
  EXPECT_EQ(UltimaSesion, 1);
  ASSERT_EQ(mensajes_.shown().size(), 1u);
  EXPECT_EQ(mensajes_.shown()[0].buttons, plat::MsgButtons::YesNoCancel);
}

// The question before a new timetable says what a Yes saves and where: the data file, or a
// file to be named when the school has none yet.
TEST_F(ModosGeneracionTest, LaPreguntaDeSalvarDiceQueYDonde) {
  struct Caso {
    const char* ruta;
    const char* nombre;
    const char* dice;
  };
  for (const Caso& c :
       {Caso{"/datos/mi escuela.dat", "mi escuela",
             "Se salvar\xE1n los datos y la soluci\xF3n en /datos/mi escuela.dat"},
        Caso{"/datos/anonimo.dat", "anonimo",
             "Se salvar\xE1n los datos y la soluci\xF3n en el archivo que elija."}}) {
    SCOPED_TRACE(c.ruta);
    Escuela(1, 2);
    ColocaBloque(0, Slot(0, 0));
    SolucionModificada = true;
    plat::setField(RutaDatos, c.ruta);
    plat::setField(NombreDatos, c.nombre);
    mensajes_.clear();
    mensajes_.answer(plat::MsgAnswer::Cancel);
    PonModoGeneracion(ModoPonerTodas);
    IniciaEstadoGeneracion();
    EXPECT_EQ(EjecutaGeneracion(), TResultadoGenerar::Sigue);
    ASSERT_EQ(mensajes_.shown().size(), 1u);
    EXPECT_EQ(mensajes_.shown()[0].text,
              std::string("Soluci\xF3n actual han sido modificada. \xBFSalvar?\n\n") + c.dice);
  }
  plat::setField(RutaDatos, "");
  plat::setField(NombreDatos, "");
}

// Escape at "HACER COMPROBACIONES" (the box answers Cancel) starts nothing: the window
// stays, the timetable is as it was, and the run can be started again.
TEST_F(ModosGeneracionTest, CancelarLaComprobacionNoGenera) {
  Escuela(1, 2);
  ColocaBloque(0, Slot(0, 0));
  SolucionModificada = false;
  mensajes_.answer(plat::MsgAnswer::Cancel);
  PonModoGeneracion(ModoPonerTodas);
  IniciaEstadoGeneracion();
  PreguntarComprobar = true;
  EXPECT_EQ(EjecutaGeneracion(), TResultadoGenerar::Sigue);
  EXPECT_TRUE(GenerarYSalir());
  EXPECT_FALSE(GeneracionTerminada());
  EXPECT_TRUE(ComprobacionCancelada);
  EXPECT_EQ(HayErrores, 0);
  EXPECT_EQ(Sesiones[0].Posicion, Slot(0, 0));
  EXPECT_EQ(UltimaSesion, 1);
  ASSERT_EQ(mensajes_.shown().size(), 1u);
  EXPECT_NE(mensajes_.shown()[0].text.find("HACER COMPROBACIONES"), std::string::npos);
  EXPECT_EQ(mensajes_.shown()[0].buttons, plat::MsgButtons::YesNoEscapeCancels);
}

// The total clock counts the run only: started when the run begins, stopped at every
// return, and standing while a question waits for the user (the data check's question,
// the save of a modified solution).
TEST_F(ModosGeneracionTest, ElRelojTotalCuentaSoloLaMarchaYNoLasPreguntas) {
  struct Preguntas : plat::MessageService {
    Preguntas(HostPrueba& h) : h_(h), previa_(&plat::messageService()) {
      plat::setMessageService(this);
    }
    ~Preguntas() override { plat::setMessageService(previa_); }
    plat::MsgAnswer show(std::string_view texto, std::string_view, plat::MsgIcon,
                         plat::MsgButtons) override {
      // The clock's last move before the question.
      vistas.push_back({std::string(texto), !h_.relojTotal.empty() && h_.relojTotal.back()});
      return plat::MsgAnswer::No;
    }
    HostPrueba& h_;
    plat::MessageService* previa_;
    std::vector<std::pair<std::string, bool>> vistas;
  } preguntas(h);
  Escuela(2, 2);
  ColocaBloque(0, Slot(0, 0));
  SolucionModificada = true;
  PonModoGeneracion(ModoPonerTodas);
  IniciaEstadoGeneracion();
  PreguntarComprobar = true;
  EXPECT_EQ(EjecutaGeneracion(), TResultadoGenerar::Sigue);
  EXPECT_TRUE(GeneracionTerminada());
  ASSERT_EQ(preguntas.vistas.size(), 2u);
  EXPECT_NE(preguntas.vistas[0].first.find("Salvar"), std::string::npos);
  EXPECT_NE(preguntas.vistas[1].first.find("HACER COMPROBACIONES"), std::string::npos);
  for (const auto& [texto, corria] : preguntas.vistas) EXPECT_FALSE(corria) << texto;
  // Started, stopped and started again around each question, stopped at the finish.
  EXPECT_EQ(h.relojTotal, (std::vector<bool>{true, false, true, false, true, false}));

  // A resume after a stop by itself runs it again, until the run stops.
  h.relojTotal.clear();
  EstadoParada = ParadaDetener;
  EXPECT_EQ(EjecutaGeneracion(), TResultadoGenerar::Sigue);
  EXPECT_EQ(h.relojTotal, (std::vector<bool>{true, false}));
}

TEST_F(ModosGeneracionTest, SiLaComprobacionFallaSeCierraConLosErrores) {
  // No subject lines: the check before generation refuses.
  PonModoGeneracion(ModoPonerTodas);
  IniciaEstadoGeneracion();
  EXPECT_EQ(EjecutaGeneracion(), TResultadoGenerar::CerrarConErrores);
}

// A placed school that the check before generation refuses (its lines gone from the
// model; the question answered Yes and No): the run closes with the errors and every
// piece, cell and free text is as it was.
TEST_F(ModosGeneracionTest, UnaGeneracionDetenidaPorLaComprobacionDejaElHorario) {
  for (plat::MsgAnswer respuesta : {plat::MsgAnswer::Yes, plat::MsgAnswer::No}) {
    SCOPED_TRACE(respuesta == plat::MsgAnswer::Yes ? "Si" : "No");
    escuela_prueba::VaciaEscuela();
    EscuelaLista();
    h.segundos = 5;
    SolucionModificada = false;
    ASSERT_EQ(GeneraSinVentana(ModoPonerTodas), TResultadoGenerar::Sigue);
    ASSERT_EQ(NoColocadas(), 0);
    SolucionModificada = false;
    TextosLibres[0].Posicion = 3;
    plat::setField(TextosLibres[0].Lineas[0], "nota");
    const Foto antes = Toma();
    const int ultima = UltimaSesion;
    const int32_t lineas = NumLineasAsig;
    NumLineasAsig = 0;
    mensajes_.setDefault(respuesta);

    EXPECT_EQ(GeneraSinVentana(ModoPonerTodas), TResultadoGenerar::CerrarConErrores);

    NumLineasAsig = lineas;
    EXPECT_EQ(UltimaSesion, ultima);
    EXPECT_TRUE(Toma() == antes);
    EXPECT_EQ(TextosLibres[0].Posicion, 3);
    EXPECT_EQ(plat::fieldString(TextosLibres[0].Lineas[0]), "nota");
    EXPECT_EQ(InformeConsistencia(), "");
    LimpiaTextoLibre(TextosLibres[0]);
    mensajes_.setDefault(plat::MsgAnswer::Ok);
  }
}

TEST_F(ModosGeneracionTest, PreparaGenerarDejaElModoYSiembraDelReloj) {
  struct Entorno : TEntornoGenerar {
    void LeerTablas() override { pasos += "L"; }
    void EscribirAsig() override { pasos += "E"; }
    std::string pasos;
  } entorno;
  PonEntornoGenerar(&entorno);
  UltimoBloque = 9;
  h.segundos = 41;
  PreparaGenerar(ModoPonerTodas);
  EXPECT_EQ(entorno.pasos, "LE");
  EXPECT_TRUE(EsModo(ModoPonerTodas));
  EXPECT_TRUE(PreguntarComprobar);
  EXPECT_EQ(UltimoBloque, -1);
  const int primero = Azar(1000000);
  SiembraAzar(41);
  EXPECT_EQ(Azar(1000000), primero);

  PreparaGenerar(ModoMoverMarcadas);
  EXPECT_FALSE(PreguntarComprobar);
  PonEntornoGenerar(nullptr);
}

// ---------------------------------------------------------------------------------
// Finish and progress

TEST_F(ModosGeneracionTest, TerminaLimpiaLasEleccionesDeLasPiezasSinColocar) {
  const int l = Linea(Asig("IN"), Grupo("GI"), Indeterminado, Indeterminado);
  const int suelta = Sesion(l), puesta = Sesion(l);
  Sesiones[suelta].ProfesorElegido = Sesiones[puesta].ProfesorElegido = 0;
  Sesiones[suelta].AulaElegida = Sesiones[puesta].AulaElegida = 0;
  Sesiones[puesta].Posicion = Slot(1, 1);  // only its slot matters here
  const std::string nombre = plat::fieldString(NombreRespaldo);
  plat::setField(NombreRespaldo, "COPIA");
  DatosModificados = false;
  SolucionModificada = false;
  MarcaParada = 3.0;

  Termina();
  EXPECT_EQ(Sesiones[suelta].ProfesorElegido, Ninguno);
  EXPECT_EQ(Sesiones[suelta].AulaElegida, Ninguno);
  EXPECT_EQ(Sesiones[puesta].ProfesorElegido, 0);
  EXPECT_EQ(Sesiones[puesta].AulaElegida, 0);
  EXPECT_EQ(h.etiquetas[TEtiquetaGen::SinColSes], "1");
  EXPECT_EQ(MarcaParada, 0.0);
  EXPECT_TRUE(SolucionModificada);  // the backup copy is not a save
  EXPECT_FALSE(DatosModificados);
  EXPECT_TRUE(std::filesystem::exists(carpeta_.path() / "COPIA.DAT"));
  plat::setField(NombreRespaldo, nombre);
}

TEST_F(ModosGeneracionTest, MuestraProgresoCuentaYRotula) {
  Escuela(1, 4);
  ColocaBloque(2, Slot(0, 0));
  PonModoGeneracion(ModoPonerTodas);
  Regenerando = 0;
  Repaso = 0;
  MuestraProgresoGen(1);
  EXPECT_EQ(h.etiquetas[TEtiquetaGen::TotSes], "4");
  EXPECT_EQ(h.etiquetas[TEtiquetaGen::ActSes], "2");
  EXPECT_EQ(h.etiquetas[TEtiquetaGen::CombEncontradas], "0");
  EXPECT_EQ(h.etiquetas[TEtiquetaGen::SinColSes], "2");  // 1 + piece 3
  EXPECT_EQ(h.etiquetas[TEtiquetaGen::TextoGen].rfind("*\n * *     G E N E R A N D O", 0), 0u);
  EXPECT_EQ(
      h.etiquetas[TEtiquetaGen::TextoGen].substr(h.etiquetas[TEtiquetaGen::TextoGen].size() - 5),
      "  *\n*");

  PonModoGeneracion(ModoPonerNoColocadas);
  Regenerando = 1;
  MuestraProgresoGen(1);
  EXPECT_EQ(h.etiquetas[TEtiquetaGen::SinColSes], "3");
  EXPECT_NE(h.etiquetas[TEtiquetaGen::TextoGen].find("R E G E N E R A N D O"), std::string::npos);
  Repaso = 1;
  MuestraProgresoGen(1);
  EXPECT_NE(h.etiquetas[TEtiquetaGen::TextoGen].find("R E P A S A N D O   1"), std::string::npos);
  Repaso = 0;
}

// ---------------------------------------------------------------------------------
// The weight set in use

class PesosConfGenTest : public ::testing::Test {
 protected:
  TempProgramFolder carpeta_;
  TDataMod dataMod_;
};

TEST_F(PesosConfGenTest, LosPesosVienenDeLaFilaActual) {
  ASSERT_TRUE(CreaArchivosPrograma());
  IniciaEstadoGeneracion();
  ASSERT_TRUE(dataMod_.TablaConfGen.isOpen());
  PesoHuecos = PesoProhib = PesoPrefer = PesoPonder = PesoAlter = 99;
  LeePesosConfGen();
  EXPECT_EQ(PesoHuecos, kPesoHuecosDefecto);
  EXPECT_EQ(PesoProhib, kPesoProhibDefecto);
  EXPECT_EQ(PesoPrefer, kPesoPreferDefecto);
  EXPECT_EQ(PesoPonder, kPesoPonderDefecto);
  EXPECT_EQ(PesoAlter, kPesoAlterDefecto);

  // An empty table has no current row: every weight reads 0.
  dataMod_.TablaConfGen.close();
  ASSERT_TRUE(dataMod_.VaciaTabla(dataMod_.TablaConfGen));
  ASSERT_TRUE(dataMod_.TablaConfGen.open());
  LeePesosConfGen();
  EXPECT_EQ(PesoHuecos + PesoProhib + PesoPrefer + PesoPonder + PesoAlter, 0);

  ClavesPendientes = false;
  CierraGeneracion();
  EXPECT_FALSE(dataMod_.TablaConfGen.isOpen());
  EXPECT_TRUE(ClavesPendientes);
}

}  // namespace
