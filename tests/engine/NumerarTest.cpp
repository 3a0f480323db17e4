#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "support/ErroresPrueba.h"
#include "support/EscuelaPrueba.h"
#include "engine/DatosComunes.h"
#include "model/Apila.h"
#include "model/AsignaClav.h"
#include "model/Consistencia.h"
#include "engine/Error.h"
#include "engine/ErroresGeneracion.h"
#include "engine/Numerar.h"
#include "model/Utilidades.h"
#include "support/ScriptedMessages.h"

namespace {

using namespace escuela_prueba;
using errores_prueba::Fila;
using testing_support::ScriptedMessages;

// Every group, teacher and room in use with a grid free everywhere.
void CuadrosLibres() {
  for (TEntidad* t : {Grupos, Profesores, Aulas})
    for (int i = 0; i < NumEntidades(t); ++i) std::memset(t[i].CuadroHorario, '.', CeldasSemana);
}

float Prioridad(int linea) {
  for (int i = 0; i < NumOrdenLineas; ++i)
    if (OrdenLineas[i].Linea == linea) return OrdenLineas[i].Prioridad;
  ADD_FAILURE() << "line " << linea << " not numbered";
  return -1;
}

std::vector<int> Orden() {
  std::vector<int> r;
  for (int i = 0; i < NumOrdenLineas; ++i) r.push_back(OrdenLineas[i].Linea);
  return r;
}

std::vector<int> LineasDePiezas() {
  std::vector<int> r;
  for (int i = 0; i <= UltimaSesion; ++i) r.push_back(Sesiones[i].Linea);
  return r;
}

DatosLinea Datos(std::string asig, std::string grup, std::string prof, std::string aula,
                 std::string nhoras, std::string sesi) {
  DatosLinea d;
  d.asig = std::move(asig);
  d.grup = std::move(grup);
  d.prof = std::move(prof);
  d.aulas[0] = std::move(aula);
  d.nhoras = std::move(nhoras);
  d.sesi = std::move(sesi);
  return d;
}

// ---------------------------------------------------------------------------------
// Without the working tables: priorities and their order

class NumerarTest : public EscuelaPrueba {
 protected:
  void SetUp() override {
    EscuelaPrueba::SetUp();
    PreguntarComprobar = false;
  }
  void TearDown() override {
    PreguntarComprobar = false;
    LiberaTablasNumerar();
  }

  // One subject, group, teacher and rooms with free grids.
  static void Basicos() {
    NomAsig("MAT");
    Grupo("1A", "ESO", "1");
    Profesor("PM");
    Aula("A1");
    Aula("A2");
  }
};

struct CasoForma {
  const char* nombre;
  const char* sesi;
  const char* sesicon;
  float forma;
};

class FormaTest : public NumerarTest, public ::testing::WithParamInterface<CasoForma> {};

TEST_P(FormaTest, ElTerminoDeFormaSaleDeLosPatrones) {
  const CasoForma& c = GetParam();
  Basicos();
  DatosLinea d = Datos("MAT", "1A", "PM", "A1", "", c.sesi);
  d.sesicon = c.sesicon;
  const int l = Linea(d);
  ASSERT_EQ(AsignaClav(), 1);
  EXPECT_FLOAT_EQ(PrioridadForma(l), c.forma);
}

// Five days: sessions / 5 + longest x 10, x 10 with a half hour, x 10 k with a group.
INSTANTIATE_TEST_SUITE_P(
    Casos, FormaTest,
    ::testing::Values(CasoForma{"TresDeUnaHora", "111", "", 0.6f + 20.0f},
                      CasoForma{"UnaDeDosHoras", "2", "", 0.2f + 40.0f},
                      CasoForma{"LaMasLargaEntreLasSiete", "1111113", "", 1.4f + 60.0f},
                      // 2\xBD (five half-hours): ten times larger.
                      CasoForma{"ConMediaHora", "2\xBD", "", (0.2f + 50.0f) * 10.0f},
                      // (11): k = 1 + five elements, so x 50.
                      CasoForma{"GrupoEnSesicon", "11", "(11)", (0.4f + 20.0f) * 50.0f},
                      CasoForma{"SesiconSinGrupo", "11", ".1", 0.4f + 20.0f},
                      CasoForma{"SinSesiones", "", "", 0.0f}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(NumerarTest, TamanoDeConexionCuentaSusMiembros) {
  Basicos();
  for (int k = 0; k < 4; ++k) {
    DatosLinea d = Datos("MAT", "1A", "PM", "A1", "1", "1");
    d.ncon = 7;
    Linea(d);
  }
  DatosLinea d = Datos("MAT", "1A", "PM", "A1", "1", "1");
  d.nconflex = 8;
  d.nivelcon = 1;
  Linea(d);
  ASSERT_EQ(AsignaClav(), 1);
  EXPECT_EQ(TamanoConexion(7), 4.0f);
  EXPECT_EQ(TamanoConexion(8), 1.0f);
  for (int n : {3, 0, -1, 1000, Ninguno}) EXPECT_EQ(TamanoConexion(n), 0.0f) << n;
}

struct CasoPrioridad {
  const char* nombre;
  void (*prepara)();  // builds the line (index 0) on the basic entities
  float prioridad;
};

class PrioridadTest : public NumerarTest, public ::testing::WithParamInterface<CasoPrioridad> {};

TEST_P(PrioridadTest, PrioridadSinCargas) {
  const CasoPrioridad& c = GetParam();
  Basicos();
  CuadrosLibres();
  c.prepara();
  ASSERT_EQ(Numerar(), 1);
  EXPECT_NEAR(Prioridad(0), c.prioridad, 1e-3);
}

// The group keeps only the first n slots of the week free.
void HuecosGrupo(int n) {
  std::memset(Grupos[0].CuadroHorario, 'x', CeldasSemana);
  std::memset(Grupos[0].CuadroHorario, '.', n);
}

// Without the warnings every load is 0: priority = shape + base (+ 0.5 for a "*" teacher
// or a room to choose). One hour of 60 free slots: 20.2 + 2/60 x 2.
INSTANTIATE_TEST_SUITE_P(
    Casos, PrioridadTest,
    ::testing::Values(CasoPrioridad{"UnaHora", [] { Linea("MAT", "1A", "PM", "A1", "1", "1"); },
                                    20.2f + 2.0f / 60 * 2},
                      // Four half-hours in 8 free slots: q = 0.5, base 5.
                      CasoPrioridad{"OchoHuecos",
                                    [] {
                                      Linea("MAT", "1A", "PM", "A1", "2", "2");
                                      HuecosGrupo(8);
                                    },
                                    40.2f + 5.0f},
                      // In 3 free slots: q = 4/3, base 26.67.
                      CasoPrioridad{"TresHuecos",
                                    [] {
                                      Linea("MAT", "1A", "PM", "A1", "2", "2");
                                      HuecosGrupo(3);
                                    },
                                    40.2f + 4.0f / 3 * 20},
                      // No free slot counts as one: q = 4, base 80.
                      CasoPrioridad{"SinHuecos",
                                    [] {
                                      Linea("MAT", "1A", "PM", "A1", "2", "2");
                                      HuecosGrupo(0);
                                    },
                                    40.2f + 80.0f},
                      CasoPrioridad{"ProfesorCualquiera",
                                    [] {
                                      Linea("MAT", "1A", "*", "A1", "1", "1");
                                      AsigProf("MAT", "ESO", "1", {{"PM", 1}});
                                    },
                                    20.2f + 2.0f / 60 * 2 + 0.5f},
                      CasoPrioridad{"VariasAulas",
                                    [] {
                                      DatosLinea d = Datos("MAT", "1A", "PM", "A1", "1", "1");
                                      d.aulas[1] = "A2";
                                      Linea(d);
                                    },
                                    20.2f + 2.0f / 60 * 2 + 0.5f},
                      CasoPrioridad{"AulaPatron", [] { Linea("MAT", "1A", "PM", "A*", "1", "1"); },
                                    20.2f + 2.0f / 60 * 2 + 0.5f},
                      // Numbers that name no connection add nothing.
                      CasoPrioridad{"ConexionesFueraDeRango",
                                    [] {
                                      DatosLinea d = Datos("MAT", "1A", "PM", "A1", "1", "1");
                                      d.ncon = 1000;
                                      d.nconflex = -2;
                                      d.nivelcon = -1;
                                      Linea(d);
                                    },
                                    20.2f + 2.0f / 60 * 2},
                      CasoPrioridad{"SinGrupoNiProfesorNiAula",
                                    [] { Linea("MAT", "", "", "", "1", "1"); },
                                    20.2f + 2.0f / 60 * 2}),
    [](const auto& info) { return std::string(info.param.nombre); });

struct CasoConexion {
  const char* nombre;
  int ncon, nconflex;
  float suma;
};

class ConexionPrioridadTest : public NumerarTest,
                              public ::testing::WithParamInterface<CasoConexion> {};

// Four member lines (no connected sessions, so the grids change nothing) against the
// same line alone.
TEST_P(ConexionPrioridadTest, UnaConexionSumaSusMiembros) {
  const CasoConexion& c = GetParam();
  Basicos();
  for (int k = 0; k < 4; ++k) {
    DatosLinea d = Datos("MAT", "1A", "PM", "A1", "1", "1");
    d.ncon = c.ncon;
    d.nconflex = c.nconflex;
    if (c.nconflex != Ninguno) d.nivelcon = 1;
    Linea(d);
  }
  const int sola = Linea("MAT", "1A", "PM", "A1", "1", "1");
  CuadrosLibres();
  ASSERT_EQ(Numerar(), 1);
  EXPECT_NEAR(Prioridad(0) - Prioridad(sola), c.suma, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Casos, ConexionPrioridadTest,
                         ::testing::Values(CasoConexion{"Normal", 7, Ninguno, 4.0f},
                                           CasoConexion{"Flexible", Ninguno, 8, 8.0f}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// Lines 0, 1 and 3 tie above lines 2 and 4, which tie too. The sort is not stable: the
// ties end in the order its gaps (2, then 1) give from the line order, and the pieces
// are stacked in that order.
TEST_F(NumerarTest, LosEmpatesQuedanEnElOrdenDeLaOrdenacionYAsiSeApilan) {
  Basicos();
  for (const char* sesi : {"2", "2", "1", "2", "1"})
    Linea("MAT", "1A", "PM", "A1", sesi[0] == '2' ? "2" : "1", sesi);
  CuadrosLibres();
  ASSERT_EQ(Numerar(), 1);
  EXPECT_EQ(Orden(), (std::vector<int>{2, 4, 1, 3, 0}));
  EXPECT_EQ(Prioridad(0), Prioridad(1));
  EXPECT_EQ(Prioridad(0), Prioridad(3));
  EXPECT_EQ(Prioridad(2), Prioridad(4));
  EXPECT_LT(Prioridad(2), Prioridad(0));

  ASSERT_EQ(Apila(), 1);
  EXPECT_EQ(LineasDePiezas(), (std::vector<int>{2, 4, 1, 1, 3, 3, 0, 0}));
  EXPECT_EQ(InformeConsistencia(), "");
}

TEST_F(NumerarTest, OrdenaShellDejaLosEmpatesComoSusSaltos) {
  // Priorities 1 1 0 1 0 for lines 0..4, sorted by hand with gaps 2 and 1.
  OrdenLineas = new TOrdenLinea[10]();
  NumOrdenLineas = 5;
  const float p[] = {1, 1, 0, 1, 0};
  for (int i = 0; i < 5; ++i) OrdenLineas[i] = {i, 0, p[i]};
  OrdenaShell(5, ComparaPrioridad, IntercambiaOrden);
  EXPECT_EQ(Orden(), (std::vector<int>{2, 4, 1, 3, 0}));
  EXPECT_EQ(ComparaPrioridad(0, 4), -1);
  EXPECT_EQ(ComparaPrioridad(4, 0), 1);
  EXPECT_EQ(ComparaPrioridad(2, 3), 0);
}

struct CasoPregunta {
  const char* nombre;
  bool preguntar;
  plat::MsgAnswer respuesta;
  bool preguntado;
  float prioridad;
};

class PreguntaTest : public NumerarTest, public ::testing::WithParamInterface<CasoPregunta> {};

// One line of one hour: the loads (2 of 60 half-hours each for the group, teacher and
// room) count only when the warnings ran.
TEST_P(PreguntaTest, LasCargasCuentanSoloConLasComprobaciones) {
  const CasoPregunta& c = GetParam();
  Basicos();
  Linea("MAT", "1A", "PM", "A1", "1", "1");
  CuadrosLibres();
  PreguntarComprobar = c.preguntar;
  ScriptedMessages mensajes;
  mensajes.answer(c.respuesta);

  ASSERT_EQ(Numerar(), 1);
  if (c.preguntado) {
    ASSERT_EQ(mensajes.shown().size(), 1u);
    EXPECT_EQ(mensajes.shown()[0].text, " \xBF HACER COMPROBACIONES ? ");
    EXPECT_EQ(mensajes.shown()[0].caption, "Atenci\xF3n");
    EXPECT_EQ(mensajes.shown()[0].icon, plat::MsgIcon::Question);
    EXPECT_EQ(mensajes.shown()[0].buttons, plat::MsgButtons::YesNoEscapeCancels);
  } else {
    EXPECT_TRUE(mensajes.shown().empty());
  }
  EXPECT_NEAR(Prioridad(0), c.prioridad, 1e-4);
  EXPECT_EQ(HayErrores, 0);
}

INSTANTIATE_TEST_SUITE_P(Casos, PreguntaTest,
                         ::testing::Values(CasoPregunta{"SinPregunta", false, plat::MsgAnswer::Yes,
                                                        false, 20.2f + 2.0f / 60 * 2},
                                           CasoPregunta{"RespondeNo", true, plat::MsgAnswer::No,
                                                        true, 20.2f + 2.0f / 60 * 2},
                                           CasoPregunta{"RespondeSi", true, plat::MsgAnswer::Yes,
                                                        true,
                                                        20.2f + 2.0f / 60 * 2 + 3 * (2.0f / 60)}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// Records what the preparation shows in the status line and the cursor.
class EntornoGuion : public TEntornoPreparacion {
 public:
  EntornoGuion() { InstalaEntornoPreparacion(this); }
  ~EntornoGuion() override { InstalaEntornoPreparacion(nullptr); }
  void TextoEstado(std::string_view texto) override { textos.emplace_back(texto); }
  void CursorEspera(bool espera) override { this->espera = espera; }
  std::vector<std::string> textos;
  bool espera = false;
};

TEST_F(NumerarTest, ElEstadoMuestraLosTresPasosYSeVaciaAlFinal) {
  Basicos();
  Linea("MAT", "1A", "PM", "A1", "1", "1");
  CuadrosLibres();
  EntornoGuion entorno;
  ASSERT_EQ(Numerar(), 1);
  EXPECT_TRUE(entorno.espera);
  ASSERT_EQ(Apila(), 1);
  // The key assignment, run twice inside, shows and clears its own working text.
  EXPECT_EQ(entorno.textos,
            (std::vector<std::string>{" - Trabajando . . .", "", "-Un momento... organizando 1",
                                      " - Trabajando . . .", "", "-Un momento... organizando 2",
                                      "-Un momento... organizando 3", ""}));
  EXPECT_FALSE(entorno.espera);
}

TEST_F(NumerarTest, DejaLasTablasDelMotorYLiberaLasDeTrabajo) {
  Basicos();
  Linea("MAT", "1A", "PM", "A1", "1", "1");
  CuadrosLibres();
  AsigProfs[AsigProf("MAT", "ESO", "1", {{"PM", 1}})].Asignados[0] = 3;
  ASSERT_EQ(Numerar(), 1);
  EXPECT_NE(OrdenLineas, nullptr);
  EXPECT_EQ(NumOrdenLineas, 1);
  EXPECT_NE(HorasGrupo, nullptr);
  EXPECT_NE(PesoGrupo, nullptr);
  EXPECT_NE(AulasBloque, nullptr);
  EXPECT_NE(AlumnosProfBloque, nullptr);
  EXPECT_EQ(TamConexion, nullptr);
  EXPECT_EQ(CargaGrupo, nullptr);
  EXPECT_EQ(CargaProfesor, nullptr);
  EXPECT_EQ(CargaAula, nullptr);
  EXPECT_EQ(AsigProfs[0].Asignados[0], 0);
  EXPECT_TRUE(ClavesPendientes);
}

// ---------------------------------------------------------------------------------
// With the working tables: the check before generation

class NumerarConTablas : public errores_prueba::ErroresPrueba {
 protected:
  void SetUp() override {
    ErroresPrueba::SetUp();
    VaciaEscuela();
    PreguntarComprobar = false;
  }
  void TearDown() override {
    PreguntarComprobar = false;
    CampoOrdenAsig = "ASIG";
    LiberaTablasNumerar();
    ErroresPrueba::TearDown();
  }

  // Completes the groups as the checks want them (their letter) and writes a row per
  // record into the working tables, in slot order.
  void Tablas() {
    for (int g = 0; g < NumGrupos; ++g) {
      const std::string_view abrev = plat::fieldView(Grupos[g].ABREV);
      plat::setField(Grupos[g].G.GRUPO, abrev.substr(abrev.size() - 1));
    }
    FilasNomAsigs();
    FilasEntidades(Grupos);
    FilasEntidades(Profesores);
    FilasEntidades(Aulas);
    FilasAsigProfs();
    for (int i = 0; i < NumLineasAsig; ++i) {
      const TLineaAsig& l = LineasAsig[i];
      AnadeFila(dataMod_.TablaAsig, i + 1, i,
                {{"ASIG", plat::fieldString(l.ASIG)},
                 {"GRUP", plat::fieldString(l.GRUP)},
                 {"PROF", plat::fieldString(l.PROF)}});
    }
  }

  // The warnings: the rows after their heading while they stop nothing; once they stop
  // the run, the rows that took its place right under "ERRORES:", before the first
  // section of the checks.
  std::vector<Fila> Advertencias() {
    const std::vector<Fila> filas = Filas();
    std::vector<Fila> r;
    bool tras = false;
    for (const Fila& f : filas) {
      if (tras) r.push_back(f);
      if (f.texto == "ADVERTENCIAS" && f.linea == -1) tras = true;
    }
    if (tras) return r;
    EXPECT_FALSE(filas.empty()) << "no rows";
    if (filas.empty()) return r;
    EXPECT_EQ(filas[0], (Fila{"ERRORES:", "", -1, -1}));
    for (std::size_t k = 1; k < filas.size(); ++k) {
      const bool seccion = filas[k].linea == -1 && filas[k].texto.rfind("EN ", 0) == 0;
      if (seccion) break;
      r.push_back(filas[k]);
    }
    return r;
  }
  bool HayEncabezadoAdvertencias() {
    for (const Fila& f : Filas())
      if (f.texto == "ADVERTENCIAS" && f.linea == -1) return true;
    return false;
  }
  // The fault rows (with a line number).
  std::vector<Fila> Faltas() {
    std::vector<Fila> r;
    for (const Fila& f : Filas())
      if (f.linea >= 0) r.push_back(f);
    return r;
  }
};

TEST_F(NumerarConTablas, SinNombresDeAsignaturaNoEscribeNada) {
  ASSERT_EQ(Numerar(), 0);
  EXPECT_TRUE(Filas().empty());
  EXPECT_EQ(HayErrores, 0);
  EXPECT_EQ(OrdenLineas, nullptr);
  EXPECT_EQ(HorasGrupo, nullptr);
  EXPECT_EQ(PesoGrupo, nullptr);
}

TEST_F(NumerarConTablas, SinLineasSeRechaza) {
  NomAsig("MAT");
  Tablas();
  ASSERT_EQ(Numerar(), 0);
  const std::vector<Fila> filas = Filas();
  ASSERT_GE(filas.size(), 2u);
  EXPECT_EQ(filas[0], (Fila{"ERRORES:", "", -1, -1}));
  EXPECT_EQ(filas[1], (Fila{"No hay asignaturas para colocar.", "", -1, -1}));
  EXPECT_EQ(HayErrores, 1);
  EXPECT_EQ(OrdenLineas, nullptr);
}

TEST_F(NumerarConTablas, UnErrorDeLosDatosDetieneLaGeneracion) {
  NomAsig("MAT");
  Grupo("1A", "ESO", "1");
  Profesor("PM");
  Aula("A1");
  Linea("MAT", "9Z", "PM", "A1", "1", "1");  // a group that does not exist
  CuadrosLibres();
  Tablas();
  ASSERT_EQ(Numerar(), 0);
  EXPECT_EQ(Faltas(), (std::vector<Fila>{{"Grupo desconocido en l\xEDnea n\xBA 1", "ASIG", 0, 1}}));
  EXPECT_EQ(HayErrores, 1);
  EXPECT_EQ(OrdenLineas, nullptr);
}

struct CasoOrdenTabla {
  const char* campo;
  std::vector<int> filas;  // the row number each line gets
};

class OrdenTablaTest : public NumerarConTablas,
                       public ::testing::WithParamInterface<CasoOrdenTabla> {};

// The messages name the rows in the data window's sort order.
TEST_P(OrdenTablaTest, LasFilasSeNumeranEnElOrdenDeLaVentanaDeDatos) {
  NomAsig("MAT");
  NomAsig("LEN");
  Grupo("1A", "ESO", "1");
  Grupo("1B", "ESO", "1");
  Profesor("PM");
  Aula("A1");
  Linea("MAT", "1A", "PM", "A1", "1", "1");
  Linea("LEN", "1B", "PM", "A1", "1", "1");
  Linea("LEN", "1A", "PM", "A1", "1", "1");
  CuadrosLibres();
  Tablas();
  CampoOrdenAsig = GetParam().campo;
  ASSERT_EQ(Numerar(), 1);
  std::vector<int> filas;
  for (int l = 0; l < 3; ++l) filas.push_back(AuxLinea(l)->Fila);
  EXPECT_EQ(filas, GetParam().filas);
  EXPECT_TRUE(dataMod_.TablaAsig.isOpen());
}

INSTANTIATE_TEST_SUITE_P(Casos, OrdenTablaTest,
                         ::testing::Values(CasoOrdenTabla{"ASIG", {3, 1, 2}},
                                           CasoOrdenTabla{"GRUP", {1, 3, 2}}),
                         [](const auto& info) { return std::string(info.param.campo); });

// Closing the data window's table to renumber it must not lose the row being edited.
TEST_F(NumerarConTablas, LaFilaEnEdicionSeGuardaAntesDeRenumerar) {
  NomAsig("MAT");
  Grupo("1A", "ESO", "1");
  Profesor("PM");
  Aula("A1");
  Linea("MAT", "1A", "PM", "A1", "1", "1");
  CuadrosLibres();
  Tablas();
  plat::Cursor& asig = dataMod_.TablaAsig;
  asig.first();
  ASSERT_TRUE(asig.edit().ok());
  ASSERT_TRUE(asig.field("NALUM").setString("25").ok());
  ASSERT_EQ(Numerar(), 1);
  plat::Cursor c(dataMod_.Database, "asig.dbf");
  ASSERT_TRUE(c.open().ok());
  EXPECT_EQ(c.row(0).field("NALUM").asString(), "25");
}

struct CasoAdvertencia {
  const char* nombre;
  void (*prepara)();  // on the basic entities: the lines and grids of the case
  std::vector<Fila> filas;
};

class AdvertenciaTest : public NumerarConTablas,
                        public ::testing::WithParamInterface<CasoAdvertencia> {};

TEST_P(AdvertenciaTest, LasAdvertenciasDetienenLaGeneracion) {
  const CasoAdvertencia& c = GetParam();
  NomAsig("MAT");
  NomAsig("ING");
  Grupo("1A", "ESO", "1");
  Profesor("PM");
  Aula("A1");
  CuadrosLibres();
  c.prepara();
  Tablas();
  PreguntarComprobar = true;
  ScriptedMessages mensajes;
  mensajes.answer(plat::MsgAnswer::Yes);

  EXPECT_EQ(Numerar(), c.filas.empty() ? 1 : 0);
  EXPECT_EQ(Advertencias(), c.filas);
  EXPECT_EQ(HayErrores, c.filas.empty() ? 0 : 1);
  // Warnings that stop the run are listed as errors, under no heading of warnings.
  EXPECT_EQ(HayEncabezadoAdvertencias(), c.filas.empty());
}

// Fills the entity's grid with a repeated pattern of codes.
void Cuadro(TEntidad& e, const char* patron) {
  for (int s = 0; s < CeldasSemana; ++s) e.CuadroHorario[s] = patron[s % std::strlen(patron)];
}

INSTANTIATE_TEST_SUITE_P(
    Casos, AdvertenciaTest,
    ::testing::Values(
        CasoAdvertencia{
            "NingunaSinProblemas", [] { Linea("MAT", "1A", "PM", "A1", "2", "11"); }, {}},
        // The group is free on Monday only (12 half-hours) for 14 half-hours of class: its
        // week is an error of the data check (listed under the groups), not one more warning.
        CasoAdvertencia{
            "GrupoLibreSoloElLunes",
            [] {
              Linea("MAT", "1A", "PM", "A1", "7", "1111111");
              std::memset(Grupos[0].CuadroHorario, 'x', CeldasSemana);
              std::memset(Grupos[0].CuadroHorario, '.', 12);
            },
            {{"N\xBA de huecos insuficiente para asig. n\xBA 1", "ASIG", 0, -1},
             {"N\xBA de dias libres insuf. para las sesiones de asig n\xBA 1", "ASIG", 0, -1},
             {"N\xBA de h. de clase mayor que n\xBA de h. permit. en grupo 1A", "GRUPOS", 0, -1}}},
        // Every other hour prohibited: no two hours in a row.
        CasoAdvertencia{"SesionQueNoCabe",
                        [] {
                          Linea("MAT", "1A", "PM", "A1", "2", "2");
                          Cuadro(Grupos[0], "..xx");
                        },
                        {{"No cabe la sesi\xF3n de 2.0 horas de la asig. n\xBA 1", "ASIG", 0, -1}}},
        // The teacher cannot at Monday's first hour, the group could.
        CasoAdvertencia{"HoraSinAsignaturasPermitidas",
                        [] {
                          Linea("MAT", "1A", "PM", "A1", "1", "1");
                          Profesores[0].CuadroHorario[0] = Profesores[0].CuadroHorario[1] = 'x';
                        },
                        {{"N\xBA de asig. permitidas ['.' o 'p'] en grupo 1A, dia LUNES a hora: "
                          "1.0 es 0",
                          "GRUPOS", 0, -1}}},
        // A teacher of the pool only has class hours but no line: not tested.
        CasoAdvertencia{"ProfesorSoloDeLaBolsa",
                        [] {
                          Linea("MAT", "1A", "PM", "A1", "1", "1");
                          const int px = Profesor("PX");
                          std::memset(Profesores[px].CuadroHorario, '.', CeldasSemana);
                          Linea("ING", "1A", "*", "A1", "1", "1");
                          AsigProf("ING", "ESO", "1", {{"PX", 1}});
                        },
                        {}}),
    [](const auto& info) { return std::string(info.param.nombre); });

// What stopped a run stays listed after it while its cause stands: a room whose free
// slots do not hold its hours, a group whose lines permit fewer hours than it has and a line
// whose slots do not hold it, looked at again each time and named at their rows. The room
// freed, they go, and nothing of the run stands.
TEST_F(NumerarConTablas, LoQueDetuvoLaGeneracionQuedaMientrasSuCausaSigue) {
  NomAsig("MAT");
  Grupo("1A", "ESO", "1");
  Profesor("PM");
  Aula("B0");
  const int a = Aula("A1");
  CuadrosLibres();
  Linea("MAT", "1A", "PM", "A1", "3", "111");
  std::memset(Aulas[a].CuadroHorario, 'x', CeldasSemana);
  std::memset(Aulas[a].CuadroHorario, '.', 4);
  Tablas();
  PreguntarComprobar = true;
  ScriptedMessages mensajes;
  mensajes.answer(plat::MsgAnswer::Yes);
  ASSERT_EQ(Numerar(), 0);
  const Fila aula{"N\xBA de huecos menor que n\xBA de horas de clase en aula: A1", "AULAS", 1, -1};
  auto vigentes = [] {
    std::vector<Fila> r;
    auto recorta = [](std::string t) {
      while (!t.empty() && t.back() == ' ') t.pop_back();
      return t;
    };
    for (const FilaError& f : ErroresGeneracionVigentes())
      r.push_back({recorta(f.texto), recorta(f.tabla), f.linea, f.item});
    return r;
  };
  std::vector<Fila> antes = vigentes();
  EXPECT_NE(std::find(antes.begin(), antes.end(), aula), antes.end())
      << ::testing::PrintToString(antes);
  EXPECT_GT(antes.size(), 1u);  // the line's own warnings too
  EXPECT_TRUE(GeneracionDetenidaVigente(false));

  // A change of the data keeps every row whose cause is looked at again: the room's, the
  // group's permitted hours, the line's slots.
  DatosCambiadosTrasGeneracion();
  const Fila grupo{"N\xBA de h. de clase mayor que n\xBA de h. permit. en grupo 1A", "GRUPOS", 0,
                   -1};
  const Fila linea{"N\xBA de huecos insuficiente para asig. n\xBA 1", "ASIG", 0, -1};
  const std::vector<Fila> tras = vigentes();
  for (const Fila& f : {aula, grupo, linea})
    EXPECT_NE(std::find(tras.begin(), tras.end(), f), tras.end()) << ::testing::PrintToString(tras);
  for (const Fila& f : tras)
    EXPECT_NE(std::find(antes.begin(), antes.end(), f), antes.end()) << ::testing::PrintToString(f);
  std::memset(Aulas[a].CuadroHorario, '.', CeldasSemana);
  EXPECT_TRUE(vigentes().empty());
  EXPECT_FALSE(GeneracionDetenidaVigente(false));
}

// The hand-made school: through the check, the numbering and the stacking.
TEST_F(NumerarConTablas, EscuelaBasicaSeNumeraYSeApila) {
  const Basica e = EscuelaBasica();
  // One "*" line of ING for the level: the pool gives it one group, from PLEN.
  AsigProfs[e.bolsaIng].NGR[1] = 0;
  CuadrosLibres();
  Tablas();
  PreguntarComprobar = true;
  ScriptedMessages mensajes;
  mensajes.answer(plat::MsgAnswer::Yes);

  ASSERT_EQ(Numerar(), 1) << ::testing::PrintToString(Faltas());
  EXPECT_TRUE(Faltas().empty());
  EXPECT_TRUE(Advertencias().empty());

  // The subject-lines table renumbered in the order of ASIG, and the work records with it.
  std::vector<std::pair<int, int>> numeros;  // (ID, N)
  plat::Cursor& asig = dataMod_.TablaAsig;
  ASSERT_TRUE(asig.isOpen());
  for (int p = 0; p < asig.recordCount(); ++p) {
    const plat::RecordView r = asig.row(p);
    EXPECT_EQ(r.field("N").asInt(), r.field("N2").asInt());
    numeros.push_back({r.field("ID").asInt(), r.field("N").asInt()});
  }
  EXPECT_EQ(numeros, (std::vector<std::pair<int, int>>{{e.efA, 1},
                                                       {e.etiA, 2},
                                                       {e.etiB, 3},
                                                       {e.ingA, 4},
                                                       {e.lenA, 5},
                                                       {e.matA, 6},
                                                       {e.relA, 7},
                                                       {e.relB, 8}}));
  for (const auto& [id, n] : numeros) EXPECT_EQ(AuxLinea(id)->Fila, n);

  // Class hours (half-hours), group weights.
  EXPECT_EQ(std::vector<int>(HorasGrupo, HorasGrupo + 3), (std::vector<int>{22, 2, 0}));
  EXPECT_EQ(std::vector<int>(HorasProfesor, HorasProfesor + 5), (std::vector<int>{6, 10, 2, 2, 4}));
  EXPECT_EQ(std::vector<int>(HorasAula, HorasAula + 4), (std::vector<int>{18, 2, 0, 4}));
  EXPECT_EQ(std::vector<int>(PesoGrupo, PesoGrupo + 3), (std::vector<int>{2, 2, 1}));

  // Priorities: shape + loads (hours / 60) + base, connection 5 adds its 4 members.
  const float h = 1.0f / 60;
  EXPECT_NEAR(Prioridad(e.matA), 20.6f + 22 * h + 6 * h + 18 * h + 0.2f, 1e-4);
  EXPECT_NEAR(Prioridad(e.lenA), 40.2f + 22 * h + 10 * h + 18 * h + 4 * h * 2, 1e-4);
  EXPECT_NEAR(Prioridad(e.relA), 20.2f + 22 * h + 2 * h + 18 * h + 2 * h * 2 + 4, 1e-4);
  EXPECT_NEAR(Prioridad(e.etiB), 20.2f + 2 * h + 2 * h + 2 * h + 2 * h * 2 + 4, 1e-4);
  EXPECT_NEAR(Prioridad(e.ingA), 20.6f + 22 * h + 0.5f + 18 * h + 0.2f, 1e-4);
  EXPECT_EQ(Orden(),
            (std::vector<int>{e.efA, e.matA, e.ingA, e.etiB, e.relB, e.etiA, e.relA, e.lenA}));

  ASSERT_EQ(Apila(), 1);
  // Lowest priority first; connection 5 stacked once, when its first member comes up, in
  // one ring of its four rows; the highest priority last.
  EXPECT_EQ(LineasDePiezas(),
            (std::vector<int>{e.efA, e.efA, e.matA, e.matA, e.matA, e.ingA, e.ingA, e.ingA, e.relA,
                              e.etiA, e.relB, e.etiB, e.lenA, e.lenA}));
  EXPECT_EQ(Sesiones[8].Siguiente, 11);
  EXPECT_EQ(Sesiones[12].Siguiente, 13);
  EXPECT_EQ(Sesiones[13].Siguiente, 12);
  EXPECT_EQ(Sesiones[5].FilaBolsa, e.bolsaIng);
  EXPECT_EQ(InformeConsistencia(), "");
  EXPECT_EQ(OrdenLineas, nullptr);
}

}  // namespace
