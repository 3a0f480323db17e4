/*
 * Checks the placement analysis on a tiny school built by MotorPrueba. Each test writes sessions,
 * cells, cuts, buildings or limits into the shared global tables, then calls CompruebaColocacion,
 * CompruebaCeldasSesion, CompruebaCeldasTexto or SesionesBajoTexto and compares the returned code
 * and the sessions written to lista. CompruebaColocacion's word is expected either as a reason
 * code times 256 or as a bare count of listed blocks. For lines whose room is still to be chosen
 * it goes through the room dialog, which SelectorGuion replaces with a scripted answer. SetUp and
 * TearDown reset SesionAColocar and TextoAColocar because every test shares those globals.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "support/MotorPrueba.h"
#include "editing/AnalisisColocacion.h"
#include "model/Bloques.h"
#include "model/Condiciones.h"
#include "editing/Edicion.h"
#include "model/TextosLibres.h"

namespace {

using escuela_prueba::Slot;

// Answers the room dialog from a script and keeps what it was asked.
class SelectorGuion : public TSelectorAula {
 public:
  // Installs itself as the room selector for its lifetime and keeps what PonSelectorAula returned,
  // so the destructor can hand that back. Copying is deleted so that only one object restores the
  // earlier selector.
  SelectorGuion() { anterior_ = PonSelectorAula(this); }
  ~SelectorGuion() override { PonSelectorAula(anterior_); }
  SelectorGuion(const SelectorGuion&) = delete;
  SelectorGuion& operator=(const SelectorGuion&) = delete;

  // Records each request in call order and returns the same scripted answer every time, so a test
  // must set respuesta before the analysis runs.
  TRespuestaAula Selecciona(const TPeticionAula& peticion) override {
    peticiones.push_back(peticion);
    return respuesta;
  }
  TRespuestaAula respuesta;
  std::vector<TPeticionAula> peticiones;

 private:
  // The selector that was installed before this one, put back by the destructor.
  TSelectorAula* anterior_ = nullptr;
};

// A small school: MAT for group 1A with PMAT in A1, and another group, teacher and room
// to put sessions in the way.
class AnalisisTest : public MotorPrueba {
 public:
  using MotorPrueba::Asig;
  using MotorPrueba::Aula;
  using MotorPrueba::Grupo;
  using MotorPrueba::Linea;
  using MotorPrueba::Profe;
  using MotorPrueba::Sesion;

  // Clears the globals the analysis reads for the piece being placed: no session, and a free text
  // with no position or owners. Without this, state from a previous test could leak into the next
  // one. It then builds the names the cases use and line l from MAT, 1A, PMAT and A1.
  void SetUp() override {
    MotorPrueba::SetUp();
    SesionAColocar = -1;
    TextoAColocar = TTextoLibre{};
    TextoAColocar.Posicion = -1;
    TextoAColocar.Profesor = TextoAColocar.Grupo = TextoAColocar.Aula = Ninguno;
    mat = Asig("MAT");
    len = Asig("LEN");
    g = Grupo("1A");
    g2 = Grupo("1B");
    p = Profe("PMAT");
    q = Profe("PLEN");
    a = Aula("A1");
    a2 = Aula("A2");
    l = Linea(mat, g, p, a);
  }

  // The globals outlive the fixture, so the held session and free text are cleared again on the
  // way out.
  void TearDown() override {
    SesionAColocar = -1;
    LimpiaTextoLibre(TextoAColocar);
  }

  // The test with a fresh list of 40 entries.
  int Prueba(int pieza, int slot) {
    // Every entry starts at -1, so after the call the listed blocks are the entries before the
    // first -1 left.
    for (int32_t& e : lista) e = -1;
    return CompruebaColocacion(pieza, slot, lista);
  }
  // A session of another line of the same group and teacher, placed at the slot.
  int Otra(int grupo, int profe, int aula, int slot, int asig = -1) {
    // The subject defaults to LEN so the new line differs from l; passing mat makes a second MAT
    // line for cases that need the same subject.
    const int s = Sesion(Linea(asig < 0 ? len : asig, grupo, profe, aula));
    ColocaBloque(s, slot);
    return s;
  }

  int mat = 0, len = 0, g = 0, g2 = 0, p = 0, q = 0, a = 0, a2 = 0, l = 0;
  // Room for up to forty sessions listed as in the way.
  int32_t lista[40];
};

// ---------------------------------------------------------------------------------
// The result word: a table of cases.

struct CasoColocacion {
  const char* nombre;
  std::function<int(AnalisisTest&)> prueba;  // sets the scene up, returns the result
  int esperado;
};

class CompruebaColocacionTest : public AnalisisTest,
                                public ::testing::WithParamInterface<CasoColocacion> {};

// Each case builds its scene on a fresh fixture and must return exactly the expected word.
TEST_P(CompruebaColocacionTest, Codigo) {
  EXPECT_EQ(GetParam().prueba(*this), GetParam().esperado);
}

// The type is set on the whole line, not on one session. In TipoBYOtro the first session is placed
// while l is 'B', then l turns ' ' before the piece is made, so both sessions end up with a line
// of type ' ' and ColMismoDia is reported. In DosDeTipoB the line stays 'B' and 0 comes back.
int DeTipo(AnalisisTest& t, char tipo, int linea) {
  LineasAsig[linea].TIPO = tipo;
  return t.Sesion(linea);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, CompruebaColocacionTest,
    ::testing::Values(
        CasoColocacion{"Libre", [](AnalisisTest& t) { return t.Prueba(t.Sesion(t.l), 0); }, 0},
        CasoColocacion{"MismaAsignaturaEseDia",
                       [](AnalisisTest& t) {
                         // Two sessions of the same line on day 0 give ColMismoDia times 256 and
                         // no listed blocks.
                         ColocaBloque(t.Sesion(t.l), Slot(0, 4));
                         return t.Prueba(t.Sesion(t.l), Slot(0, 0));
                       },
                       ColMismoDia * 256},
        CasoColocacion{"MismaAsignaturaOtroDia",
                       [](AnalisisTest& t) {
                         // A session of the same line on another day does not count.
                         ColocaBloque(t.Sesion(t.l), Slot(1, 0));
                         return t.Prueba(t.Sesion(t.l), Slot(0, 0));
                       },
                       0},
        CasoColocacion{"DosDeTipoB",
                       [](AnalisisTest& t) {
                         // With the line typed 'B', two of its sessions may share a day.
                         ColocaBloque(DeTipo(t, 'B', t.l), Slot(0, 4));
                         return t.Prueba(DeTipo(t, 'B', t.l), Slot(0, 0));
                       },
                       0},
        CasoColocacion{"TipoBYOtro",
                       [](AnalisisTest& t) {
                         ColocaBloque(DeTipo(t, 'B', t.l), Slot(0, 4));
                         return t.Prueba(DeTipo(t, ' ', t.l), Slot(0, 0));
                       },
                       ColMismoDia * 256},
        CasoColocacion{"UnaHoraAlFinalDelDia",
                       [](AnalisisTest& t) { return t.Prueba(t.Sesion(t.l), Slot(0, 5)); }, 0},
        CasoColocacion{"DosHorasAlFinalDelDia",
                       [](AnalisisTest& t) { return t.Prueba(t.Sesion(t.l, 2), Slot(0, 5)); },
                       ColNoCabe * 256},
        // Cuts after hours 2 and 4: segments of four half-hours.
        CasoColocacion{"SobreUnCorte",
                       [](AnalisisTest& t) {
                         // Hours 1 and 2 span the boundary at 2, which gives ColSobreCorte. The
                         // comma operator sets both cut entries in one statement.
                         Cortes[0] = 2, Cortes[1] = 4;
                         return t.Prueba(t.Sesion(t.l, 2), Slot(0, 1));
                       },
                       ColSobreCorte * 256},
        CasoColocacion{"EntreCortes",
                       [](AnalisisTest& t) {
                         Cortes[0] = 2, Cortes[1] = 4;
                         // Hours 2 and 3 lie between the boundaries at 2 and 4, so nothing is
                         // crossed.
                         return t.Prueba(t.Sesion(t.l, 2), Slot(0, 2));
                       },
                       0},
        CasoColocacion{"MasLargaQueTodoSegmento",
                       [](AnalisisTest& t) {
                         Cortes[0] = 2, Cortes[1] = 4;
                         // Three hours are longer than every two-hour segment, so crossing a cut
                         // is not reported.
                         return t.Prueba(t.Sesion(t.l, 3), Slot(0, 1));
                       },
                       0},
        CasoColocacion{"CortesConHueco",  // not filled from the first: never flagged
                       [](AnalisisTest& t) {
                         // Hours 3 and 4 span the boundary at 4, just as hours 1 and 2 span 2 in
                         // SobreUnCorte, yet this case expects 0.
                         Cortes[1] = 4;
                         return t.Prueba(t.Sesion(t.l, 2), Slot(0, 3));
                       },
                       0},
        CasoColocacion{"EdificioDelProfesorAntes",
                       [](AnalisisTest& t) {
                         const int antes = t.Otra(t.g2, t.p, t.a2, Slot(0, 1));
                         // The teacher's session at hour 1 is in building 2 and the piece at hour
                         // 2 in building 1, so the teacher changes building between the two hours.
                         Sesiones[antes].Edificio = 2;
                         const int s = t.Sesion(t.l);
                         Sesiones[s].Edificio = 1;
                         return t.Prueba(s, Slot(0, 2));
                       },
                       ColEdificioProf * 256},
        CasoColocacion{"EdificioDelGrupoDespues",
                       [](AnalisisTest& t) {
                         // Group 1A has another teacher's session in building 2 at hour 3, right
                         // after the piece, so the reason given is the group's change of building.
                         const int despues = t.Otra(t.g, t.q, t.a2, Slot(0, 3));
                         Sesiones[despues].Edificio = 2;
                         const int s = t.Sesion(t.l);
                         Sesiones[s].Edificio = 1;
                         return t.Prueba(s, Slot(0, 2));
                       },
                       ColEdificioGrupo * 256},
        CasoColocacion{"VecinoSinEdificio",
                       [](AnalisisTest& t) {
                         // Only the piece gets a building. The neighbouring session's Edificio is
                         // left as Otra made it, and the case expects no flag.
                         t.Otra(t.g2, t.p, t.a2, Slot(0, 1));
                         const int s = t.Sesion(t.l);
                         Sesiones[s].Edificio = 1;
                         return t.Prueba(s, Slot(0, 2));
                       },
                       0},
        CasoColocacion{"HorasDelProfesor",
                       [](AnalisisTest& t) {
                         // The teacher's limit is one, and another of their sessions is already
                         // placed, so adding the piece goes over it.
                         Profesores[t.p].MAXIMO = 1;
                         t.Otra(t.g2, t.p, t.a2, Slot(0, 4));
                         return t.Prueba(t.Sesion(t.l), Slot(0, 0));
                       },
                       ColMaxHorasProf * 256},
        // The teacher's session in the way leaves: its hour no longer counts.
        CasoColocacion{"HorasDelProfesorLiberadas",
                       [](AnalisisTest& t) {
                         Profesores[t.p].MAXIMO = 1;
                         // Here the teacher's other session sits in the very slot the piece takes.
                         // It is listed as a block, the limit holds, and the result is just the
                         // count 1.
                         t.Otra(t.g2, t.p, t.a2, Slot(0, 0));
                         return t.Prueba(t.Sesion(t.l), Slot(0, 0));
                       },
                       1},
        CasoColocacion{"UnBloqueEnGrupoYProfesor",
                       [](AnalisisTest& t) {
                         // A session sharing both the group and the teacher at the slot is listed
                         // once, not once for each owner.
                         t.Otra(t.g, t.p, t.a2, Slot(0, 0));
                         return t.Prueba(t.Sesion(t.l), Slot(0, 0));
                       },
                       1},
        CasoColocacion{"DosBloques",
                       [](AnalisisTest& t) {
                         // A two-hour piece from hour 0 meets the group's session at hour 0 and
                         // the teacher's at hour 1. These are two different blocks, so the count
                         // is 2.
                         t.Otra(t.g, t.q, t.a2, Slot(0, 0));
                         t.Otra(t.g2, t.p, t.a2, Slot(0, 1), t.mat);
                         return t.Prueba(t.Sesion(t.l, 2), Slot(0, 0));
                       },
                       2},
        CasoColocacion{"FijaEnElGrupo",
                       [](AnalisisTest& t) {
                         // A fixed session in the way gives the reason code alone, with a count of
                         // zero.
                         Sesiones[t.Otra(t.g, t.q, t.a2, Slot(0, 0))].Indicadores |= IndFijada;
                         return t.Prueba(t.Sesion(t.l), Slot(0, 0));
                       },
                       ColFijaEnMedio * 256},
        CasoColocacion{"MovidaEnElProfesor",
                       [](AnalisisTest& t) {
                         // IndTrabajo on the teacher's blocker is treated the same way as
                         // IndFijada.
                         Sesiones[t.Otra(t.g2, t.p, t.a2, Slot(0, 0))].Indicadores |= IndTrabajo;
                         return t.Prueba(t.Sesion(t.l), Slot(0, 0));
                       },
                       ColFijaEnMedio * 256},
        CasoColocacion{"AulaProhibidaDelTodo",  // capacity 0
                       [](AnalisisTest& t) {
                         // Even with no session in A1, a 'z' in the room's cell makes the slot
                         // unusable, and it gives the same code as a fixed blocker.
                         Aulas[t.a].CuadroHorario[Slot(0, 0)] = 'z';
                         return t.Prueba(t.Sesion(t.l), Slot(0, 0));
                       },
                       ColFijaEnMedio * 256},
        CasoColocacion{"SinGrupoProfesorNiAula",
                       [](AnalisisTest& t) {
                         // With no group, teacher or room there is nothing to collide with, and
                         // this case expects 0 at the last hour.
                         return t.Prueba(t.Sesion(t.Linea(t.mat, Ninguno, Ninguno, Ninguno), 3),
                                         Slot(0, 5));
                       },
                       0},
        CasoColocacion{"FueraDeLaSemana",
                       [](AnalisisTest& t) { return t.Prueba(t.Sesion(t.l), 5 * 12); },
                       ColNoCabe * 256}),
    [](const auto& info) { return std::string(info.param.nombre); });

// The group's free session at hour 0 is listed first, then the teacher's fixed one at hour 1 stops
// the analysis. The word becomes the bare reason code, and nothing more is added to lista.
TEST_F(AnalisisTest, FijaEnElProfesorParaAunqueYaHayaBloques) {
  const int enGrupo = Otra(g, q, a2, Slot(0, 0));
  Sesiones[Otra(g2, p, a2, Slot(0, 1), mat)].Indicadores |= IndFijada;
  EXPECT_EQ(Prueba(Sesion(l, 2), Slot(0, 0)), ColFijaEnMedio * 256);
  EXPECT_EQ(lista[0], enGrupo);  // what was listed before stays
  EXPECT_EQ(lista[1], -1);
}

TEST_F(AnalisisTest, AulaDeDosPlazas) {
  // Setting '2' in every cell gives A1 two places per slot, so two sessions can share it.
  for (char& c : Aulas[a].CuadroHorario) c = '2';
  const int g3 = Grupo("2A"), g4 = Grupo("2B");
  const int r = Profe("R"), s = Profe("S");
  // Both places are taken and one occupant is fixed, so only the free occupant is listed and the
  // count is 1.
  const int fija = Otra(g3, r, a, Slot(0, 0));
  const int libre = Otra(g4, s, a, Slot(0, 0));
  Sesiones[fija].Indicadores |= IndFijada;
  const int pieza = Sesion(l);
  EXPECT_EQ(Prueba(pieza, Slot(0, 0)), 1);
  EXPECT_EQ(lista[0], libre);

  // One layer still free: nothing has to leave.
  QuitaBloque(libre);
  EXPECT_EQ(Prueba(pieza, Slot(0, 0)), 0);

  // With both occupants fixed there is no place left to free, so the reason code comes back.
  ColocaBloque(libre, Slot(0, 0));
  Sesiones[libre].Indicadores |= IndFijada;
  EXPECT_EQ(Prueba(pieza, Slot(0, 0)), ColFijaEnMedio * 256);
}

TEST_F(AnalisisTest, ProfesorElegidoOcupadoSeLista) {
  // A "*" line whose pool has only PLEN, busy at the slot with another group.
  const int bolsa = NumAsigProfs++;
  AsigProfs[bolsa] = TAsigProf{};
  AsigProfs[bolsa].id = bolsa;
  for (int32_t& t : AsigProfs[bolsa].Profesores) t = Ninguno;
  AsigProfs[bolsa].Profesores[0] = q;
  AsigProfs[bolsa].NGR[0] = 5;
  const int indet = Linea(mat, g, Indeterminado, a);
  const int pieza = Sesion(indet);
  // Linking the session to the pool row is what lets the analysis pick a teacher for the '*' line.
  Sesiones[pieza].FilaBolsa = bolsa;
  const int enCamino = Otra(g2, q, a2, Slot(0, 0));

  // The chosen teacher is written into the session even though PLEN is busy, and PLEN's session
  // there is listed as the one block.
  EXPECT_EQ(Prueba(pieza, Slot(0, 0)), 1);
  EXPECT_EQ(Sesiones[pieza].ProfesorElegido, q);
  EXPECT_EQ(lista[0], enCamino);
}

// ---------------------------------------------------------------------------------
// The room choice

class EleccionAulaManualTest : public AnalisisTest {
 protected:
  // The line has no fixed room and carries the pattern 'A*' in its first room column. LAB is
  // created but does not match that pattern. The scripted answer is OK with the third field true,
  // which, as AulaElegidaLibreNoPregunta shows, takes the first candidate.
  void SetUp() override {
    AnalisisTest::SetUp();
    lab = Aula("LAB");
    variable = Linea(mat, g, p, Indeterminado);
    plat::setField(LineasAsig[variable].AULA[0], "A*");
    pieza = Sesion(variable);
    selector.respuesta = {ResultadoOK, "", true};  // OK as the dialog opens
  }
  int lab = 0, variable = 0, pieza = 0;
  SelectorGuion selector;
};

TEST_F(EleccionAulaManualTest, CualquieraDeLasDisponibles) {
  Otra(g2, q, a, Slot(0, 0));  // A1 busy: A2 is the only candidate
  // The line has no room, so the dialog is asked once. The result stays 0, and the only candidate,
  // A2, becomes the chosen room.
  EXPECT_EQ(Prueba(pieza, Slot(0, 0)), 0);
  ASSERT_EQ(selector.peticiones.size(), 1u);
  const TPeticionAula& pet = selector.peticiones[0];
  EXPECT_EQ(pet.AulaActual, "La asignatura MAT no tiene aula:\n");
  EXPECT_EQ(pet.AulasDisp, "Puede intentar poner MAT en una de las siguientes:\nA2");
  EXPECT_EQ(pet.Aulas, std::vector<std::string>{"A2"});
  EXPECT_FALSE(pet.SoloCancelar);
  EXPECT_EQ(Sesiones[pieza].AulaElegida, a2);
}

TEST_F(EleccionAulaManualTest, AulaEscogidaDeLaLista) {
  // The typed answer names A2 with trailing spaces, and the third field is false, so the named
  // room is taken rather than the first candidate.
  selector.respuesta = {ResultadoOK, "A2  ", false};
  EXPECT_EQ(Prueba(pieza, Slot(0, 0)), 0);
  // With both rooms free, every room matching A* is offered, A1 before A2, and LAB is not offered.
  EXPECT_EQ(selector.peticiones.at(0).Aulas, (std::vector<std::string>{"A1", "A2"}));
  // A comma between two rooms, none after the last.
  EXPECT_EQ(selector.peticiones.at(0).AulasDisp,
            "Puede intentar poner MAT en una de las siguientes:\nA1, A2");
  EXPECT_EQ(Sesiones[pieza].AulaElegida, a2);
}

TEST_F(EleccionAulaManualTest, AulaEscogidaOcupada) {
  // The room named in the answer is taken by 1B. It is still stored as chosen, but the placement
  // fails with ColNoCabe.
  Otra(g2, q, a2, Slot(0, 0));
  selector.respuesta = {ResultadoOK, "A2", false};
  EXPECT_EQ(Prueba(pieza, Slot(0, 0)), ColNoCabe * 256);
  EXPECT_EQ(Sesiones[pieza].AulaElegida, a2);
}

TEST_F(EleccionAulaManualTest, AulaQueLaLineaNoAdmite) {
  // LAB exists but the line does not admit it. The answer is ignored, no room is chosen, and no
  // failure is reported.
  selector.respuesta = {ResultadoOK, "LAB", false};
  EXPECT_EQ(Prueba(pieza, Slot(0, 0)), 0);
  EXPECT_EQ(Sesiones[pieza].AulaElegida, Ninguno);
}

// A room the line lists in any of its five room columns, the fifth too, is offered and
// taken like the others.
TEST_F(EleccionAulaManualTest, AulaDeCadaColumnaDeLaLinea) {
  // Each pass clears all five room columns, puts LAB in just one, and resets the choice and the
  // recorded requests, so each column is judged on its own.
  for (int e = 0; e < 5; ++e) {
    SCOPED_TRACE(e);
    for (auto& entrada : LineasAsig[variable].AULA) plat::setField(entrada, "");
    plat::setField(LineasAsig[variable].AULA[e], "LAB");
    Sesiones[pieza].AulaElegida = Ninguno;
    selector.peticiones.clear();
    selector.respuesta = {ResultadoOK, "LAB", false};
    EXPECT_EQ(Prueba(pieza, Slot(0, 0)), 0);
    EXPECT_EQ(selector.peticiones.at(0).Aulas, std::vector<std::string>{"LAB"});
    EXPECT_EQ(Sesiones[pieza].AulaElegida, lab);
  }
}

TEST_F(EleccionAulaManualTest, Cancelar) {
  // Cancelling fails the slot and leaves no room chosen, whatever room the answer names.
  selector.respuesta = {ResultadoCancelar, "A1", true};
  EXPECT_EQ(Prueba(pieza, Slot(0, 0)), ColNoCabe * 256);
  EXPECT_EQ(Sesiones[pieza].AulaElegida, Ninguno);
}

TEST_F(EleccionAulaManualTest, SinDialogoSeCancela) {
  // With no selector installed, the result and the choice are the same as for a cancelled dialog.
  PonSelectorAula(nullptr);
  EXPECT_EQ(Prueba(pieza, Slot(0, 0)), ColNoCabe * 256);
  EXPECT_EQ(Sesiones[pieza].AulaElegida, Ninguno);
}

TEST_F(EleccionAulaManualTest, SinCandidatasSoloCancelar) {
  // A1 is taken and A2 is barred by 'z', so no room remains and the request offers only Cancel.
  Otra(g2, q, a, Slot(0, 0));
  Aulas[a2].CuadroHorario[Slot(0, 0)] = 'z';
  // OK with "Cualquiera" (whatever a dialog with only Cancel on show might answer)
  EXPECT_EQ(Prueba(pieza, Slot(0, 0)), ColNoCabe * 256);
  const TPeticionAula& pet = selector.peticiones.at(0);
  EXPECT_TRUE(pet.SoloCancelar);
  EXPECT_TRUE(pet.Aulas.empty());
  EXPECT_EQ(pet.AulasDisp, "A esa hora, no hay aula disponible para la asignatura MAT");
  EXPECT_EQ(Sesiones[pieza].AulaElegida, Ninguno);
}

TEST_F(EleccionAulaManualTest, AulaElegidaLibreNoPregunta) {
  // A room already chosen and free at the slot is used without asking.
  Sesiones[pieza].AulaElegida = a2;
  EXPECT_EQ(Prueba(pieza, Slot(0, 0)), 0);
  EXPECT_TRUE(selector.peticiones.empty());

  // On day 1, 1B's session fills A2. That session counts as a block, the dialog gets the busy-room
  // text, and the OK answer with the third field set replaces A2 with A1.
  const int enA2 = Otra(g2, q, a2, Slot(1, 0));
  // The room it counts for is busy: its block is listed, and the dialog asks.
  EXPECT_EQ(Prueba(pieza, Slot(1, 0)), 1);
  EXPECT_EQ(lista[0], enA2);
  ASSERT_EQ(selector.peticiones.size(), 1u);
  EXPECT_EQ(selector.peticiones[0].AulaActual, "El aula A2 est\xE1 ocupada.");
  EXPECT_EQ(Sesiones[pieza].AulaElegida, a);  // "Cualquiera": the first candidate
}

TEST_F(EleccionAulaManualTest, TextoDeCandidatasCortado) {
  // Two hundred more rooms, A0 to A199, all match A*, which gives 202 candidates. The text naming
  // them is cut to 499 characters.
  for (int k = 0; k < 200; ++k) Aula(("A" + std::to_string(k)).c_str());
  EXPECT_EQ(Prueba(pieza, Slot(0, 0)), 0);
  const TPeticionAula& pet = selector.peticiones.at(0);
  EXPECT_EQ(pet.AulasDisp.size(), 499u);
  EXPECT_EQ(pet.Aulas.size(), 202u);  // the list holds every candidate
}

// ---------------------------------------------------------------------------------
// Grids and condition codes

struct CasoCeldas {
  const char* nombre;
  std::function<void(AnalisisTest&)> prepara;
  int esperado;
};

class CompruebaCeldasSesionTest : public AnalisisTest,
                                  public ::testing::WithParamInterface<CasoCeldas> {};

TEST_P(CompruebaCeldasSesionTest, Codigo) {
  GetParam().prepara(*this);
  // Each case checks a two-hour piece of l at day 1 from hour 0. Cells at hours 0 and 1 count and
  // hour 2 does not; a clear grid gives 1.
  EXPECT_EQ(CompruebaCeldasSesion(Sesion(l, 2), Slot(1, 0)), GetParam().esperado);
}

// Codes follow the owner. Forbidden cells give -1 for the group, -2 for the teacher and -3 for the
// room, while 'p' cells give -4, -5 and -6. The line's own condition text gives -7 and -8, and
// missed preferences give -10 to -13 for group, teacher, room and subject. A teacher's unwanted
// hour can come from its condition text as well as from a cell.
INSTANTIATE_TEST_SUITE_P(
    Casos, CompruebaCeldasSesionTest,
    ::testing::Values(
        CasoCeldas{"Libre", [](AnalisisTest&) {}, 1},
        CasoCeldas{"GrupoProhibida",
                   [](AnalisisTest& t) { Grupos[t.g].CuadroHorario[Slot(1, 1)] = 'x'; }, -1},
        CasoCeldas{"ProfesorProhibida",
                   [](AnalisisTest& t) { Profesores[t.p].CuadroHorario[Slot(1, 0)] = 'z'; }, -2},
        CasoCeldas{"AulaProhibida",
                   [](AnalisisTest& t) { Aulas[t.a].CuadroHorario[Slot(1, 0)] = 'x'; }, -3},
        CasoCeldas{"GrupoNoDeseada",
                   [](AnalisisTest& t) { Grupos[t.g].CuadroHorario[Slot(1, 0)] = 'p'; }, -4},
        CasoCeldas{"ProfesorNoDeseadaPorSuCodigo",
                   [](AnalisisTest& t) { TextoACondicion(Profesores[t.p].PREF, "Mp(1,2)"); }, -5},
        CasoCeldas{"AulaNoDeseada",
                   [](AnalisisTest& t) { Aulas[t.a].CuadroHorario[Slot(1, 1)] = 'p'; }, -6},
        CasoCeldas{"AsignaturaProhibida",
                   [](AnalisisTest& t) { TextoACondicion(LineasAsig[t.l].PREF, "Mz(0,1)"); }, -7},
        CasoCeldas{"AsignaturaNoDeseada",
                   [](AnalisisTest& t) { TextoACondicion(LineasAsig[t.l].PREF, "Mp(1,2)"); }, -8},
        // Five free days at the first hour: the session takes Tuesday's.
        CasoCeldas{"PreferenciaDelGrupo",
                   [](AnalisisTest& t) { TextoACondicion(Grupos[t.g].PREF, "5p(0,1)"); }, -10},
        CasoCeldas{"PreferenciaDelProfesor",
                   [](AnalisisTest& t) { TextoACondicion(Profesores[t.p].PREF, "5p(0,1)"); }, -11},
        CasoCeldas{"PreferenciaDelAula",
                   [](AnalisisTest& t) { TextoACondicion(Aulas[t.a].PREF, "5p(0,1)"); }, -12},
        CasoCeldas{"PreferenciaDeLaAsignatura",
                   [](AnalisisTest& t) { TextoACondicion(LineasAsig[t.l].PREF, "5p(0,1)"); }, -13},
        // A prohibition wins over a missed preference, which wins over a "p" cell.
        CasoCeldas{"ElOrdenDeLasPruebas",
                   [](AnalisisTest& t) {
                     // A group 'p' cell, a group preference and a forbidden room cell all apply,
                     // and the room's prohibition, -3, is the one reported.
                     Grupos[t.g].CuadroHorario[Slot(1, 0)] = 'p';
                     TextoACondicion(Grupos[t.g].PREF, "5p(0,1)");
                     Aulas[t.a].CuadroHorario[Slot(1, 1)] = 'x';
                   },
                   -3},
        CasoCeldas{"PreferenciaAntesQueCeldaNoDeseada",
                   [](AnalisisTest& t) {
                     // The room's missed preference, -12, is reported ahead of the group's 'p'
                     // cell, which alone would give -4.
                     Grupos[t.g].CuadroHorario[Slot(1, 0)] = 'p';
                     TextoACondicion(Aulas[t.a].PREF, "5p(0,1)");
                   },
                   -12},
        CasoCeldas{"FueraDelSpanNoCuenta",
                   [](AnalisisTest& t) { Grupos[t.g].CuadroHorario[Slot(1, 2)] = 'x'; }, 1}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(AnalisisTest, CeldasDeUnaReasignacion) {
  const int s = Sesion(l);
  // A forbidden cell of 1B has no effect until the session is reassigned to 1B. After that the
  // reassigned group's grid is the one read.
  Grupos[g2].CuadroHorario[Slot(0, 0)] = 'x';
  EXPECT_EQ(CompruebaCeldasSesion(s, Slot(0, 0)), 1);
  Sesiones[s].GrupoReasignado = g2;
  EXPECT_EQ(CompruebaCeldasSesion(s, Slot(0, 0)), -1);
  Sesiones[s].Linea = Ninguno;  // a placeholder passes
  EXPECT_EQ(CompruebaCeldasSesion(s, Slot(0, 0)), 1);
}

struct CasoTexto {
  const char* nombre;
  char grupo, profesor, aula;  // the three cells at the slot
  int esperado;
};

class CompruebaCeldasTextoTest : public AnalisisTest,
                                 public ::testing::WithParamInterface<CasoTexto> {};

TEST_P(CompruebaCeldasTextoTest, Codigo) {
  const CasoTexto& c = GetParam();
  // All three owners' cells are set at slot 3, and the free text is placed there. For the cases
  // whose code is the group's, -1 and -4, the result must change once the group is Ninguno.
  Grupos[g].CuadroHorario[3] = c.grupo;
  Profesores[p].CuadroHorario[3] = c.profesor;
  Aulas[a].CuadroHorario[3] = c.aula;
  TextoAColocar.Posicion = 3;
  TextoAColocar.Grupo = g;
  TextoAColocar.Profesor = p;
  TextoAColocar.Aula = a;
  EXPECT_EQ(CompruebaCeldasTexto(3), c.esperado);
  TextoAColocar.Grupo = Ninguno;  // an owner not given is not tested
  if (c.esperado == -1 || c.esperado == -4) {
    EXPECT_NE(CompruebaCeldasTexto(3), c.esperado);
  }
}

// The cases show the order of checks. In 'Profesor' the teacher's 'z' wins over the group's 'p',
// and in 'Aula' the room's 'x' beats two 'p' cells. In 'AulaNoDeseada' an 'o' in the group's cell
// is not reported, so the room's -6 is.
INSTANTIATE_TEST_SUITE_P(Casos, CompruebaCeldasTextoTest,
                         ::testing::Values(CasoTexto{"Libre", '.', '.', '.', 1},
                                           CasoTexto{"Grupo", 'x', 'x', 'x', -1},
                                           CasoTexto{"Profesor", 'p', 'z', '.', -2},
                                           CasoTexto{"Aula", 'p', 'p', 'x', -3},
                                           CasoTexto{"GrupoNoDeseada", 'p', 'p', 'p', -4},
                                           CasoTexto{"ProfesorNoDeseada", '.', 'p', 'p', -5},
                                           CasoTexto{"AulaNoDeseada", 'o', '.', 'p', -6}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// ---------------------------------------------------------------------------------
// Sessions under a free text

TEST_F(AnalisisTest, SesionesBajoTexto) {
  // Line l's two-piece session starts at hour 0, so its second piece lies under the text at hour 1
  // in both the group's and the teacher's cells. 1B's session there is in A2, the text's room.
  const int dos = Sesion(l, 2);
  ColocaBloque(dos, Slot(0, 0));
  const int otra = Otra(g2, q, a2, Slot(0, 1));
  TextoAColocar.Posicion = Slot(0, 1);
  TextoAColocar.Grupo = g;
  TextoAColocar.Profesor = p;
  TextoAColocar.Aula = a2;
  for (int32_t& e : lista) e = -1;
  // The group's and the teacher's cells hold the same ring: listed once, by its piece.
  EXPECT_EQ(SesionesBajoTexto(Slot(0, 1), lista), 2);
  EXPECT_EQ(lista[0], Sesiones[dos].Siguiente);  // the piece at that cell, not the head
  EXPECT_EQ(lista[1], otra);

  // Once the room's occupant is fixed the result becomes 1024. With the room then dropped from the
  // text, only the ring's piece is counted; lista is not cleared before that last call.
  Sesiones[otra].Indicadores |= IndFijada;
  for (int32_t& e : lista) e = -1;
  EXPECT_EQ(SesionesBajoTexto(Slot(0, 1), lista), 1024);
  TextoAColocar.Aula = Ninguno;
  EXPECT_EQ(SesionesBajoTexto(Slot(0, 1), lista), 1);
}

}  // namespace
