/*
 * Tests for the generation wizard: the mode name each action runs, how preparing an action on the
 * current session makes it the held one, and the counts that decide which actions are open. The
 * fixture builds one line with four unplaced sessions. SesionActual and SesionEditada are globals,
 * so they are cleared to -1 both before and after each test.
 */
#include <gtest/gtest.h>

#include "engine/AsistenteGenerar.h"
#include "engine/ModosGeneracion.h"
#include "model/Bloques.h"
#include "support/MotorPrueba.h"

namespace {

using escuela_prueba::Slot;

class AsistenteGenerarTest : public MotorPrueba {
 protected:
  void SetUp() override {
    MotorPrueba::SetUp();
    // -1 means that no session is current or held.
    SesionActual = SesionEditada = -1;
    const int l = Linea(Asig("MAT"), Grupo("1A"), Profe("P"), Aula("A"), 4);
    for (int k = 0; k < 4; ++k) Sesion(l);  // pieces 0..3
  }
  // The globals outlive the fixture, so they are cleared again here.
  void TearDown() override { SesionActual = SesionEditada = -1; }
};

TEST_F(AsistenteGenerarTest, CadaAccionYSuModo) {
  const struct {
    TAccionAsistente a;
    std::string_view modo;
  } casos[] = {{TAccionAsistente::PonerTodas, ModoPonerTodas},
               {TAccionAsistente::PonerNoColocadas, ModoPonerNoColocadas},
               {TAccionAsistente::PonerEditada, ModoPonerEditada},
               {TAccionAsistente::PonerActual, ModoPonerEditada},
               {TAccionAsistente::MoverNoCondic, ModoMoverNoCondic},
               {TAccionAsistente::MoverMarcadas, ModoMoverMarcadas},
               {TAccionAsistente::MoverEditada, ModoMoverEditada},
               {TAccionAsistente::MoverActual, ModoMoverEditada}};
  // The two actions on the current session share the mode of the matching held-session action.
  for (const auto& c : casos) EXPECT_EQ(ModoDeAccion(c.a), c.modo);
  // The actions on the current session make it the held one.
  SesionActual = 2;
  SesionEditada = 1;
  PreparaAccion(TAccionAsistente::PonerEditada);
  // PonerEditada keeps the held session 1; MoverActual then copies the current session 2 into the
  // held one.
  EXPECT_EQ(SesionEditada, 1);
  PreparaAccion(TAccionAsistente::MoverActual);
  EXPECT_EQ(SesionEditada, 2);
}

TEST_F(AsistenteGenerarTest, LasCuentasYLasAccionesAbiertas) {
  // A placeholder of an empty connection cell counts for nothing.
  const int hueco = Sesion(0);
  // The new session gets line Ninguno, so it is a placeholder and the unplaced count stays 4, not
  // 5.
  Sesiones[hueco].Linea = Ninguno;
  TCuentasAsistente c = CuentaAsistente();
  EXPECT_FALSE(c.HayColocadas);
  EXPECT_EQ(c.NoColocadas, 4);

  ColocaBloque(0, Slot(0, 0));
  ColocaBloque(1, Slot(1, 0));
  Sesiones[1].Indicadores |= IndMarcada;
  Sesiones[2].Indicadores |= IndMarcada;
  SesionActual = 3;   // unplaced
  SesionEditada = 0;  // placed
  c = CuentaAsistente();
  EXPECT_TRUE(c.HayColocadas);
  // Placing sessions 0 and 1 leaves 2 and 3 unplaced; marking 1 and 2 gives 2 marked.
  EXPECT_EQ(c.NoColocadas, 2);
  EXPECT_EQ(c.Marcadas, 2);
  EXPECT_TRUE(c.ActualNoColocada);
  EXPECT_TRUE(c.EditadaColocada);
  // PonerEditada is closed because held session 0 is already placed; MoverActual is closed because
  // current session 3 is unplaced.
  const struct {
    TAccionAsistente a;
    bool abierta;
  } casos[] = {{TAccionAsistente::PonerTodas, true},    {TAccionAsistente::PonerNoColocadas, true},
               {TAccionAsistente::PonerEditada, false}, {TAccionAsistente::PonerActual, true},
               {TAccionAsistente::MoverNoCondic, true}, {TAccionAsistente::MoverMarcadas, true},
               {TAccionAsistente::MoverEditada, true},  {TAccionAsistente::MoverActual, false}};
  for (const auto& k : casos) EXPECT_EQ(AccionAbierta(k.a, c), k.abierta) << static_cast<int>(k.a);

  // Everything placed, nothing marked, no session held: the counted actions close.
  ColocaBloque(2, Slot(2, 0));
  ColocaBloque(3, Slot(3, 0));
  // Setting the flags to 0 clears the marks, along with any other indicator bits.
  for (int i = 0; i < 4; ++i) Sesiones[i].Indicadores = 0;
  SesionActual = SesionEditada = -1;
  c = CuentaAsistente();
  for (TAccionAsistente a : {TAccionAsistente::PonerNoColocadas, TAccionAsistente::PonerEditada,
                             TAccionAsistente::PonerActual, TAccionAsistente::MoverMarcadas,
                             TAccionAsistente::MoverEditada, TAccionAsistente::MoverActual})
    EXPECT_FALSE(AccionAbierta(a, c)) << static_cast<int>(a);
  // Moving without conditions stays open even with everything placed and nothing marked or held.
  EXPECT_TRUE(AccionAbierta(TAccionAsistente::MoverNoCondic, c));
}

}  // namespace
