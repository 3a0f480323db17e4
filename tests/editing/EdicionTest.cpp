/*
 * Exercises the hand-editing operations on a small test school. These are toggling and copying the
 * fixed and marked flags, removing what a cell holds, placing a held session or free text with
 * PonEditada, and helpers such as BorraCombinaciones, PrimeraDeConexion and the effective-entity
 * lookups. Each test builds sessions with the fixture's Sesion and Coloca helpers, then acts
 * through the editing calls. It then checks indicator bits, positions and the per-teacher counts
 * in AsigProfs, and InformeConsistencia where placed state is rewritten. The report window
 * PonEditada opens is scripted through the fixture's guion, so a test chooses its answers and
 * counts the analyses created.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "model/AsignaClav.h"
#include "model/Bloques.h"
#include "model/Combinaciones.h"
#include "model/Consistencia.h"
#include "editing/Edicion.h"
#include "model/Mensajes.h"
#include "engine/Numerar.h"
#include "model/TextosLibres.h"
#include "model/Utilidades.h"
#include "platform/FixedText.h"
#include "support/EdicionPrueba.h"
#include "support/EscuelaPrueba.h"
#include "support/ScriptedMessages.h"

namespace {

using namespace edicion_prueba;

// The bare names used below (g1a, g1b, pa, pb, pc, a1, a2, ing, mat, len, bolsa) come from
// EdicionPrueba or the edicion_prueba namespace, not from this file.
class EdicionTest : public EdicionPrueba {
 protected:
  // These tests also check that every analysis starts from a cleared list.
  EdicionTest() { guion.exigeListaVacia = true; }
};

// ---------------------------------------------------------------------------------
// Flags

TEST_F(EdicionTest, AlternarLaFijaDeUnaMarcadaLaDejaSoloFija) {
  // A two-piece session of the ing line; Miembros walks its ring, so every piece gets the same
  // flags and every piece is checked.
  const int s = Sesion(ing, 2);
  Coloca(s, Slot(1, 2));
  for (int m : Miembros(s)) Sesiones[m].Indicadores = IndMarcada | IndTrabajo;

  // Cells count half-hours, so hour 2 of day 1 is cells 4 and 5. Toggling the fixed flag on a
  // marked session sets IndFijada and drops IndMarcada, leaving IndTrabajo alone, on every piece
  // of the ring.
  AlternaFija(Grupos, g1a, 1, 4);
  for (int m : Miembros(s)) EXPECT_EQ(Sesiones[m].Indicadores, IndFijada | IndTrabajo) << m;
  AlternaFija(Grupos, g1a, 1, 5);  // the ring's other half-hour: the same session
  for (int m : Miembros(s)) EXPECT_EQ(Sesiones[m].Indicadores, IndTrabajo) << m;

  // The reverse holds too: marking a fixed session leaves only IndMarcada, so the two flags are
  // never both set by these toggles.
  for (int m : Miembros(s)) Sesiones[m].Indicadores = IndFijada;
  AlternaMarcada(Grupos, g1a, 1, 4);
  for (int m : Miembros(s)) EXPECT_EQ(Sesiones[m].Indicadores, IndMarcada) << m;

  // Neither an empty cell nor a teacher index far past the table may change any flag.
  AlternaFija(Grupos, g1a, 0, 0);  // an empty cell
  AlternaMarcada(Profesores, 999999, 0, 0);
  for (int m : Miembros(s)) EXPECT_EQ(Sesiones[m].Indicadores, IndMarcada) << m;
}

// The cell one past the last of the week belongs to nothing, whatever its occupancy holds.
TEST_F(EdicionTest, LaCeldaTrasLaUltimaDeLaSemanaNoEsDeNadie) {
  const int s = Sesion(mat);
  Coloca(s, Slot(4, 5, 1));  // the week's last half-hour
  // One past the week's last half-hour: each day has 2 * NumHoras cells, numbered from 0.
  const int fuera = NumDias * 2 * NumHoras;
  // The session is planted in that cell's occupancy, so only a bounds check on day and cell can
  // keep the toggles from acting on it.
  Grupos[g1a].Ocupacion[fuera] = s;
  AlternaFija(Grupos, g1a, NumDias, 0);
  // Both a day past the week and a cell past the last day's end must miss.
  AlternaMarcada(Grupos, g1a, NumDias - 1, 2 * NumHoras);
  EXPECT_EQ(Sesiones[s].Indicadores, 0);
  AlternaFija(Grupos, g1a, NumDias - 1, 2 * NumHoras - 1);  // the last cell is the session's
  EXPECT_EQ(Sesiones[s].Indicadores, IndFijada);
  // Restored so the out-of-range entry cannot reach later steps of this test.
  Grupos[g1a].Ocupacion[fuera] = -1;

  // A held text pasted there is not kept.
  plat::setField(TextoAColocar.Lineas[0], "Guardia");
  TextoAColocar.Posicion = 0;
  // While this object lives, the edit window belongs to group g1a, and a pasted text takes its
  // owner from it.
  VentanaGuion ventana(Grupos, g1a);
  // Pasting on day NumDias still reports ResultadoPoner, yet no record receives the text.
  EXPECT_EQ(PonEditada(NumDias, 0), ResultadoPoner);
  for (int i = 0; i < MaxTextosLibres; ++i) ASSERT_EQ(TextosLibres[i].Posicion, -1) << i;
  // The last real cell is accepted and stored as fuera - 1.
  EXPECT_EQ(PonEditada(NumDias - 1, 2 * NumHoras - 1), ResultadoPoner);
  EXPECT_EQ(TextosLibres[0].Posicion, fuera - 1);
}

TEST_F(EdicionTest, CopiarLaFijaAlHorarioCopiaElEstadoYGuardaLaMarcaDeTrabajo) {
  const int libre = Sesion(mat), fija = Sesion(mat), marcada = Sesion(mat);
  const int otra = Sesion(len);
  Coloca(libre, Slot(0, 0));
  Coloca(fija, Slot(1, 0));
  Coloca(marcada, Slot(2, 0));
  Coloca(otra, Slot(3, 0));
  Sesiones[fija].Indicadores = IndFijada | IndTrabajo;
  Sesiones[marcada].Indicadores = IndMarcada;
  Sesiones[otra].Indicadores = IndFijada;

  // The fixed state of the session in the cell, here unfixed, is copied to every session of g1a's
  // timetable. Fixed and marked bits clear, while IndTrabajo survives.
  CopiaFijaHorario(Grupos, g1a, 0, 0);  // from the unfixed session
  EXPECT_EQ(Sesiones[libre].Indicadores, 0);
  EXPECT_EQ(Sesiones[fija].Indicadores, IndTrabajo);
  EXPECT_EQ(Sesiones[marcada].Indicadores, 0);
  EXPECT_EQ(Sesiones[otra].Indicadores, IndFijada);  // another group's timetable

  Sesiones[marcada].Indicadores = IndMarcada;
  Sesiones[libre].Indicadores = IndFijada;
  // The source now is the marked session, reached through teacher pa's timetable, which holds all
  // three mat sessions. Each ends marked and unfixed, and fija keeps IndTrabajo.
  CopiaMarcaHorario(Profesores, pa, 2, 0);
  EXPECT_EQ(Sesiones[libre].Indicadores, IndMarcada);
  EXPECT_EQ(Sesiones[fija].Indicadores, IndMarcada | IndTrabajo);
  EXPECT_EQ(Sesiones[marcada].Indicadores, IndMarcada);

  Sesiones[fija].Indicadores = IndFijada;
  // Copying to the solution reaches sessions of every timetable, so otra ends fixed as well.
  CopiaFijaSolucion(Grupos, g1a, 1, 0);
  for (int p : {libre, fija, marcada, otra}) EXPECT_EQ(Sesiones[p].Indicadores & 3, IndFijada);
}

// ---------------------------------------------------------------------------------
// Removing and placing by hand

TEST_F(EdicionTest, QuitarLaCeldaQuitaElAnilloYGuardaElAulaElegida) {
  const int s = Sesion(ing, 2);
  for (int m : Miembros(s)) {
    Sesiones[m].ProfesorElegido = pb;
    Sesiones[m].AulaElegida = a2;
    Sesiones[m].Indicadores = IndFijada;
  }
  Coloca(s, Slot(2, 0));
  // The second piece sits one hour later, at Slot(2, 1); it is found through Siguiente in a2's
  // occupancy.
  ASSERT_EQ(Aulas[a2].Ocupacion[Slot(2, 1)], Sesiones[s].Siguiente);

  // Removing through any cell of the ring unplaces every piece and clears its flags. The chosen
  // room moves into AulaGuardada and is no longer chosen, while the chosen teacher stays.
  QuitaCelda(Aulas, a2, 2, 1);

  for (int m : Miembros(s)) {
    EXPECT_EQ(Sesiones[m].Posicion, -1);
    EXPECT_EQ(Sesiones[m].Indicadores, 0);
    EXPECT_EQ(Sesiones[m].AulaElegida, Ninguno);
    EXPECT_EQ(Sesiones[m].AulaGuardada, a2);
    EXPECT_EQ(Sesiones[m].ProfesorElegido, pb);
  }
  EXPECT_TRUE(SolucionModificada);
  EXPECT_EQ(InformeConsistencia(), "");
}

TEST_F(EdicionTest, QuitarUnaCeldaSinSesionBorraSuTextoLibre) {
  TTextoLibre& t = TextosLibres[5];
  LimpiaTextoLibre(t);
  // Slot(1, 1) is cell 2 of day 1, the cell the searches below name.
  t.Posicion = static_cast<int16_t>(Slot(1, 1));
  t.Grupo = g1b;
  plat::setField(t.Lineas[0],
                 "Tutor\xED"
                 "a");
  // A free text is matched by day, cell, entity table and index. The same index under g1a or under
  // the teachers' table finds nothing.
  EXPECT_EQ(BuscaTextoLibre(1, 2, Grupos, g1b), 5);
  EXPECT_EQ(BuscaTextoLibre(1, 2, Grupos, g1a), -1);
  EXPECT_EQ(BuscaTextoLibre(1, 2, Profesores, g1b), -1);

  // With no session in the cell, QuitaCelda clears the free text there instead.
  QuitaCelda(Grupos, g1b, 1, 2);

  EXPECT_EQ(t.Posicion, -1);
  EXPECT_EQ(t.Grupo, 0);  // only zeroed
  EXPECT_EQ(t.Lineas[0][0], 0);
}

// A two-piece "*" session, the only placed one of its line: cut and pasted back, the
// teacher's count in the pool moves by exactly one each way.
TEST_F(EdicionTest, CortarYPegarMuevenLaCuentaDeLaBolsaEnUno) {
  const int s = Sesion(ing, 2);
  for (int m : Miembros(s)) Sesiones[m].ProfesorElegido = pb;
  Coloca(s, Slot(3, 2));
  // Column 1 of the pool row counts pb here; 1 marks that this line is placed with him.
  AsigProfs[bolsa].Asignados[1] = 1;

  // Removing the line's only placed session drops pb's count to 0 and leaves pa's column
  // untouched.
  QuitaCelda(Profesores, pb, 3, 4);
  EXPECT_EQ(AsigProfs[bolsa].Asignados[1], 0);
  EXPECT_EQ(AsigProfs[bolsa].Asignados[0], 0);

  SesionAColocar = s;
  // Cell 4 of day 3 is the session's first half-hour, Slot(3, 2). Placing it back raises pb's
  // count to 1 again.
  EXPECT_EQ(PonEditada(3, 4), ResultadoPoner);
  EXPECT_EQ(Sesiones[s].Posicion, Slot(3, 2));
  EXPECT_EQ(AsigProfs[bolsa].Asignados[1], 1);
  EXPECT_EQ(InformeConsistencia(), "");
}

// A block of two "*" lines counts once for each line, not once per piece.
TEST_F(EdicionTest, UnBloqueDeDosLineasCuentaUnaVezPorLinea) {
  // A second "*" line for 1B; AsignaClav must succeed (returning 1) after the line is added.
  const int ing2 = Linea("ING", "1B", "*", "A*", "2", "2");
  ASSERT_EQ(AsignaClav(), 1);
  const int s = Sesion(ing, 2), t = Sesion(ing2, 2);
  // Joining both two-piece sessions into one ring makes one block of two columns.
  Anillo({s, s + 1, t, t + 1});
  for (int m : {s, s + 1}) Sesiones[m].ProfesorElegido = pa, Sesiones[m].AulaElegida = a1;
  for (int m : {t, t + 1}) Sesiones[m].ProfesorElegido = pb, Sesiones[m].AulaElegida = a2;
  // Placing s places the whole block, so t's second piece lands on the next hour, Slot(0, 3).
  ASSERT_NO_FATAL_FAILURE(Coloca(s, Slot(0, 2)));
  ASSERT_EQ(Sesiones[t + 1].Posicion, Slot(0, 3));
  // One placed line each for pa (column 0) and pb (column 1).
  AsigProfs[bolsa].Asignados[0] = AsigProfs[bolsa].Asignados[1] = 1;

  // Removing the block through a g1b cell lowers each teacher once, though each line had two
  // pieces in the cell range.
  QuitaCelda(Grupos, g1b, 0, 4);
  EXPECT_EQ(AsigProfs[bolsa].Asignados[0], 0);
  EXPECT_EQ(AsigProfs[bolsa].Asignados[1], 0);

  // Holding any member, here t, places the whole block back and counts each line once again.
  SesionAColocar = t;
  EXPECT_EQ(PonEditada(0, 4), ResultadoPoner);
  EXPECT_EQ(AsigProfs[bolsa].Asignados[0], 1);
  EXPECT_EQ(AsigProfs[bolsa].Asignados[1], 1);
  EXPECT_EQ(InformeConsistencia(), "");
}

TEST_F(EdicionTest, OtraSesionConElMismoProfesorElegidoNoMueveLaCuenta) {
  const int s = Sesion(ing, 2), t = Sesion(ing, 2);
  for (int p : {s, t})
    for (int m : Miembros(p)) Sesiones[m].ProfesorElegido = pa;
  Coloca(s, Slot(0, 0));
  Coloca(t, Slot(1, 0));
  AsigProfs[bolsa].Asignados[0] = 1;

  // s stays placed on the same line with pa. Neither removing t nor placing it again changes pa's
  // count.
  QuitaCelda(Grupos, g1a, 1, 0);
  EXPECT_EQ(AsigProfs[bolsa].Asignados[0], 1);
  SesionAColocar = t;
  EXPECT_EQ(PonEditada(2, 0), ResultadoPoner);
  EXPECT_EQ(AsigProfs[bolsa].Asignados[0], 1);
}

// Without a report nothing tests the cell first: a block the timetable refuses (here a
// cell past the week) is not reported as placed.
TEST_F(EdicionTest, UnBloqueRechazadoNoSeDaPorColocado) {
  const int s = Sesion(mat);
  SesionAColocar = s;
  EXPECT_EQ(PonEditada(NumDias, 0), ResultadoNoPoner);
  EXPECT_EQ(Sesiones[s].Posicion, -1);
  EXPECT_EQ(InformeConsistencia(), "");
}

TEST_F(EdicionTest, SinNadaRetenidoNoHaceNada) {
  // With neither a session nor a text held, the call reports ResultadoPoner without creating an
  // analysis or showing any message.
  EXPECT_EQ(PonEditada(0, 0), ResultadoPoner);
  EXPECT_EQ(guion.creados, 0);
  EXPECT_TRUE(mensajes.shown().empty());
}

TEST_F(EdicionTest, UnaRetenidaColocadaPoneSuGemelaOAvisa) {
  const int a = Sesion(mat), b = Sesion(mat), c = Sesion(mat);
  Coloca(a, Slot(0, 0));
  Coloca(b, Slot(1, 0));
  SesionAColocar = a;
  // a is already placed, so its unplaced twin c is placed instead, at cell 2 of day 2, which is
  // Slot(2, 1). c also becomes the held session.
  EXPECT_EQ(PonEditada(2, 2), ResultadoPoner);
  EXPECT_EQ(SesionAColocar, c);
  EXPECT_EQ(Sesiones[c].Posicion, Slot(2, 1));

  SesionAColocar = a;
  SolucionModificada = false;
  const std::vector<int32_t> antes = {Sesiones[a].Posicion, Sesiones[b].Posicion,
                                      Sesiones[c].Posicion};
  // Every identical session is now placed. The call returns ResultadoNada after one warning and
  // touches no position and no modified flag.
  EXPECT_EQ(PonEditada(4, 0), ResultadoNada);
  ASSERT_EQ(mensajes.shown().size(), 1u);
  EXPECT_EQ(mensajes.shown()[0].text,
            "Todas las sesiones id\xE9nticas a la editada\n o de la misma conexi\xF3n est\xE1n "
            "colocadas");
  EXPECT_EQ(mensajes.shown()[0].icon, plat::MsgIcon::Exclamation);
  EXPECT_EQ(guion.creados, 1);  // no analysis for the refused one
  EXPECT_EQ(
      (std::vector<int32_t>{Sesiones[a].Posicion, Sesiones[b].Posicion, Sesiones[c].Posicion}),
      antes);
  EXPECT_FALSE(SolucionModificada);
}

// The report's answers: 1 and 6 place, 2 does not; an impossible placement never does.
struct CasoPoner {
  const char* nombre;
  // imposible and avisos are what the scripted analysis reports; respuesta is the window's
  // scripted answer.
  int imposible, avisos, respuesta;
  // The value PonEditada must return.
  int resultado;
  // mostrado says whether the window is shown; colocada says whether the held session ends at
  // Slot(2, 3).
  bool mostrado, colocada;
};

class PonEditadaTest : public EdicionTest, public ::testing::WithParamInterface<CasoPoner> {};

TEST_P(PonEditadaTest, ElInformeDecide) {
  const CasoPoner& c = GetParam();
  const int s = Sesion(len), estorbo = Sesion(len), lejos = Sesion(mat);
  Coloca(estorbo, Slot(2, 3));
  Coloca(lejos, Slot(4, 0));
  // Every session gets IndTrabajo, so the test can check the call clears it on all of them,
  // whatever the outcome.
  for (int i = 0; i <= UltimaSesion; ++i) Sesiones[i].Indicadores |= IndTrabajo;
  guion.imposible = c.imposible;
  guion.avisos = c.avisos;
  guion.respuesta = c.respuesta;
  // The scripted analysis returns 21 displaced entries: estorbo first and lejos in the last, 21st
  // entry.
  guion.desplazadas.assign(21, -1);
  guion.desplazadas[0] = estorbo;
  guion.desplazadas[20] = lejos;  // past the first 20 entries: never taken out
  SesionAColocar = s;
  // Records the status text and the busy cursor the call sets while it works.
  EntornoGuion entorno;

  // Cell 6 of day 2 is Slot(2, 3), the slot the scripted analysis must receive.
  EXPECT_EQ(PonEditada(2, 6), c.resultado);

  EXPECT_EQ(guion.slot, Slot(2, 3));
  EXPECT_EQ(guion.mostrados, c.mostrado ? 1 : 0);
  EXPECT_EQ(guion.lineas, c.imposible ? std::vector<std::string>{"\xA1\xA1\xA1Imposible colocar "
                                                                 "la sesi\xF3n!!!"}
                                      : std::vector<std::string>{});
  EXPECT_EQ(Sesiones[s].Posicion, c.colocada ? Slot(2, 3) : -1);
  // Placing takes out estorbo, which occupied the target; when not placed, it stays.
  EXPECT_EQ(Sesiones[estorbo].Posicion, c.colocada ? -1 : Slot(2, 3));
  EXPECT_EQ(Sesiones[lejos].Posicion, Slot(4, 0));
  for (int i = 0; i <= UltimaSesion; ++i) EXPECT_EQ(Sesiones[i].Indicadores & IndTrabajo, 0);
  // The busy text and wait cursor are set first and cleared last.
  EXPECT_EQ(entorno.textos, (std::vector<std::string>{" - Trabajando . . .", ""}));
  EXPECT_EQ(entorno.cursores, (std::vector<bool>{true, false}));
  EXPECT_EQ(InformeConsistencia(), "");
}

// With no warnings the window is skipped and the session is placed even though the script answers
// "no". A closed window, answering 0, and an impossible analysis both leave it unplaced, the
// latter despite answering ResultadoPoner.
INSTANTIATE_TEST_SUITE_P(
    Casos, PonEditadaTest,
    ::testing::Values(CasoPoner{"SinAvisosNoSeMuestra", 0, 0, ResultadoNoPoner, 1, false, true},
                      CasoPoner{"AvisosYPoner", 0, 1, ResultadoPoner, 1, true, true},
                      CasoPoner{"AvisosYPonerDesplazadas", 0, 1, ResultadoPonerDesplazadas, 6, true,
                                true},
                      CasoPoner{"AvisosYNoPoner", 0, 1, ResultadoNoPoner, 2, true, false},
                      CasoPoner{"VentanaCerrada", 0, 1, 0, 2, true, false},
                      CasoPoner{"Imposible", 1, 0, ResultadoPoner, 2, true, false}),
    [](const auto& info) { return std::string(info.param.nombre); });

// ---------------------------------------------------------------------------------
// Free texts

TEST_F(EdicionTest, UnTextoPegadoEsDeLaEntidadDeLaVentana) {
  // Record 0 holds text, so it is taken; the pasted text must go to record 1.
  TextosLibres[0].Posicion = 3;
  plat::setField(TextosLibres[0].Lineas[0], "ocupado");
  plat::setField(TextoAColocar.Lineas[1], "Guardia");
  TextoAColocar.Posicion = 7;
  TextoAColocar.Grupo = g1b;
  // The window belongs to teacher pc, and that, not TextoAColocar.Grupo, decides the owner.
  VentanaGuion ventana(Profesores, pc);

  // Cell 3 of day 1 is the second half of hour 1, Slot(1, 1, 1).
  EXPECT_EQ(PonEditada(1, 3), ResultadoPoner);

  const TTextoLibre& t = TextosLibres[1];
  EXPECT_EQ(t.Posicion, Slot(1, 1, 1));
  EXPECT_EQ(t.Profesor, pc);
  EXPECT_EQ(t.Grupo, Ninguno);
  EXPECT_EQ(t.Aula, Ninguno);
  EXPECT_EQ(plat::fieldView(t.Lineas[1]), "Guardia");
  EXPECT_TRUE(SolucionModificada);
  EXPECT_EQ(TextoAColocar.Posicion, 7);  // the held text stays held
}

TEST_F(EdicionTest, UnTextoVacioOSinDuenoNoSeQueda) {
  // Case 0 pastes an empty text into a group window. Case 1 pastes a text with a window that has
  // no entity table, and case 2 with no window at all.
  for (int caso = 0; caso < 3; ++caso) {
    SCOPED_TRACE(caso);
    for (int i = 0; i < MaxTextosLibres; ++i) LimpiaTextoLibre(TextosLibres[i]);
    LimpiaTextoLibre(TextoAColocar);
    TextoAColocar.Posicion = 0;
    if (caso != 0) plat::setField(TextoAColocar.Lineas[4], "x");
    std::unique_ptr<VentanaGuion> ventana;
    if (caso == 0) ventana = std::make_unique<VentanaGuion>(Grupos, g1a);
    if (caso == 1) ventana = std::make_unique<VentanaGuion>(nullptr, 0);

    EXPECT_EQ(PonEditada(0, 1), ResultadoPoner);

    for (int i = 0; i < MaxTextosLibres; ++i) ASSERT_EQ(TextosLibres[i].Posicion, -1) << i;
  }
}

TEST_F(EdicionTest, NuevoTextoLibreTomaElPrimeroSinTexto) {
  for (int i = 0; i < MaxTextosLibres; ++i) {
    TextosLibres[i].Posicion = 1;
    plat::setField(TextosLibres[i].Lineas[2], "t");
  }
  // Every record holds text, so none is free.
  EXPECT_EQ(NuevoTextoLibre(), -1);

  // With no free record the pasted text is not placed; the result is the report's.
  plat::setField(TextoAColocar.Lineas[0], "x");
  TextoAColocar.Posicion = 0;
  VentanaGuion ventana(Grupos, g1a);
  EXPECT_EQ(PonEditada(0, 0), ResultadoPoner);

  // Record 2950 has no position but still holds text, so it is not free. 2900 keeps its position
  // yet holds no text; as the first such record, it is taken and reset.
  TextosLibres[2900].Lineas[2][0] = 0;  // placed, but all five lines empty
  TextosLibres[2950].Posicion = -1;
  EXPECT_EQ(NuevoTextoLibre(), 2900);
  EXPECT_EQ(TextosLibres[2900].Posicion, -1);
  EXPECT_EQ(TextosLibres[2900].Profesor, Ninguno);
}

// ---------------------------------------------------------------------------------
// Others

TEST_F(EdicionTest, BorrarCombinacionesEnModoUnoSoloTocaLaFilaDeTrabajo) {
  for (TCombinacion& c : Combinaciones) {
    c.Cuenta = 3;
    c.Movimientos[0] = {7, 8, 9};
    c.Puntuacion = 2.5f;
  }
  NumCombinaciones = 5;

  // Mode 1 resets only the working row and the row count; every other row, such as 199 and 0,
  // keeps its data.
  BorraCombinaciones(1);
  EXPECT_EQ(NumCombinaciones, 0);
  EXPECT_EQ(Combinaciones[FilaTrabajo].Cuenta, 0);
  EXPECT_EQ(Combinaciones[FilaTrabajo].Movimientos[0].Pieza, -1);
  EXPECT_EQ(Combinaciones[FilaTrabajo].Puntuacion, 0.0f);
  EXPECT_EQ(Combinaciones[199].Cuenta, 3);
  EXPECT_EQ(Combinaciones[0].Movimientos[0].Destino, 8);

  // Mode 0 resets every row: counts and scores to 0, moves to -1.
  BorraCombinaciones(0);
  for (const TCombinacion& c : Combinaciones) {
    EXPECT_EQ(c.Cuenta, 0);
    EXPECT_EQ(c.Movimientos[0].Origen, -1);
    EXPECT_EQ(c.Puntuacion, 0.0f);
  }
}

TEST_F(EdicionTest, PrimeraDeConexionBajaUnaVezPorBloque) {
  DatosLinea d;
  d.asig = "MAT", d.grup = "1B", d.prof = "PC", d.nhoras = "1", d.sesi = "1", d.sesicon = "1";
  // Both lines get connection 4, and their sessions are meant to share a block where they share a
  // slot.
  d.ncon = 4;
  const int c1 = Linea(d);
  d.asig = "LEN";
  const int c2 = Linea(d);
  ASSERT_EQ(AsignaClav(), 1);
  const int p0 = Sesion(mat);  // 0
  const int p1 = Sesion(c1);   // 1
  const int p2 = Sesion(c2);   // 2
  const int p3 = Sesion(c1);   // 3: the same connection at another slot
  // p1 and p2 share slot 5; p3 of the same connection stands alone at 9.
  Sesiones[p1].Posicion = Sesiones[p2].Posicion = 5;
  Sesiones[p3].Posicion = 9;

  // Each expected value is one below the lowest index of the run of same-slot pieces of the
  // connection that ends at the argument. p2's run starts at p1, giving p0; p3's is itself, giving
  // p2. A negative argument comes back unchanged.
  EXPECT_EQ(PrimeraDeConexion(p0), -1);
  EXPECT_EQ(PrimeraDeConexion(p2), p0);
  EXPECT_EQ(PrimeraDeConexion(p3), p2);
  EXPECT_EQ(PrimeraDeConexion(p1), p0);
  EXPECT_EQ(PrimeraDeConexion(-4), -4);
}

TEST_F(EdicionTest, LaEntidadEfectivaSigueElOrden) {
  const int s = Sesion(ing);
  TSesion& p = Sesiones[s];
  // With no reassignment, the chosen entity is used, and a "*" teacher with none chosen gives -1.
  EXPECT_EQ(ProfesorEfectivo(s), -1);  // "*" without a chosen teacher
  EXPECT_EQ(AulaEfectiva(s), -1);
  EXPECT_EQ(GrupoEfectivo(s), g1a);
  p.ProfesorElegido = pb;
  p.AulaElegida = a2;
  EXPECT_EQ(ProfesorEfectivo(s), pb);
  EXPECT_EQ(AulaEfectiva(s), a2);
  // Reassigned teacher, room and group win over chosen and named ones.
  p.ProfesorReasignado = pc;
  p.AulaReasignada = a1;
  p.GrupoReasignado = g1b;
  EXPECT_EQ(ProfesorEfectivo(s), pc);
  EXPECT_EQ(AulaEfectiva(s), a1);
  EXPECT_EQ(GrupoEfectivo(s), g1b);

  const int m = Sesion(mat);
  Sesiones[m].ProfesorElegido = pb;  // a named teacher wins over a chosen one
  EXPECT_EQ(ProfesorEfectivo(m), pa);
  // Indexes outside the session table give -1.
  EXPECT_EQ(ProfesorEfectivo(-1), -1);
  EXPECT_EQ(GrupoEfectivo(UltimaSesion + 1), -1);
}

}  // namespace
