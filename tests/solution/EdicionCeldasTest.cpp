/*
 * Tests the timetable's cell editing: fixing and marking a placed piece, cutting, copying and
 * pasting sessions and free texts, dragging and dropping, the permutation list and its rotation,
 * and exchanges of cells, bands and teachers. Each test builds sessions on the EdicionPrueba
 * fixture, places them with Coloca, acts through one editing call, and then checks positions,
 * flags and an empty InformeConsistencia report. The guion fields script the placement report, so
 * that avisos, imposible and respuesta make a placement accepted, refused or impossible from
 * inside the test. SetUp clears the held session and text, the permutation list and the exchange
 * data, so that no test inherits a held piece from another.
 */
#include "editing/TextosEdicion.h"
#include "model/Retenida.h"
#include "solution/EdicionCeldas.h"
#include "solution/ListaPermutacion.h"
#include "support/EdicionPrueba.h"

namespace {

using namespace edicion_prueba;

class EdicionCeldasTest : public EdicionPrueba {
 protected:
  void SetUp() override {
    EdicionPrueba::SetUp();
    // -1 in all four means nothing is held or shown, which the cut, copy and drag paths read
    // before acting.
    SesionEditada = TextoEditado = SesionActual = TextoActual = -1;
    VaciaListaPermutacion();
    DatosIntercambio = TDatosIntercambio{};
  }
  // A free text of the group at the slot with one line.
  static int Texto(int k, int grupo, int slot, const char* linea) {
    // The record is cleared before it is written, so lines or owners from an earlier use of slot k
    // cannot leak into a test; k is returned so a call can sit inside an expression.
    TTextoLibre& t = TextosLibres[k];
    LimpiaTextoLibre(t);
    // Posicion is a 16-bit field, so the slot is narrowed here.
    t.Posicion = static_cast<int16_t>(slot);
    t.Grupo = Grupos[grupo].id;
    plat::setField(t.Lineas[0], linea);
    return k;
  }
  // Splits the slot into its day and its Media part, the two coordinates a cell is addressed by.
  static TCeldaEdicion Celda(const TEntidad* t, int e, int slot) {
    return {t, e, Dia(slot), Media(slot)};
  }
  // Slots and flags of every piece, to compare a model with itself.
  static std::vector<std::pair<int32_t, int>> Foto() {
    std::vector<std::pair<int32_t, int>> r;
    for (int i = 0; i <= UltimaSesion; ++i)
      r.emplace_back(Sesiones[i].Posicion,
                     Sesiones[i].Indicadores * 100000 + Sesiones[i].AulaElegida % 100000);
    return r;
  }
};

// ---------------------------------------------------------------------------------
// Fix and mark

TEST_F(EdicionCeldasTest, FijarYMarcarSeExcluyen) {
  const int s = Sesion(mat);
  Coloca(s, Slot(0, 1));
  const TCeldaEdicion c = Celda(Grupos, g1a, Slot(0, 1));
  struct Paso {
    TIndicadorCelda orden;
    uint8_t queda;
  };
  // Each step names the order and the flags left after it: an order on a piece holding the other
  // flag swaps it, the same order again clears it, and every step counts as a change of the
  // solution.
  const Paso pasos[] = {{TIndicadorCelda::Marcar, IndMarcada}, {TIndicadorCelda::Fijar, IndFijada},
                        {TIndicadorCelda::Fijar, 0},           {TIndicadorCelda::Fijar, IndFijada},
                        {TIndicadorCelda::Marcar, IndMarcada}, {TIndicadorCelda::Marcar, 0}};
  for (const Paso& p : pasos) {
    SolucionModificada = false;
    CambiaIndicador(p.orden, c);
    EXPECT_EQ(Sesiones[s].Indicadores, p.queda) << static_cast<int>(p.orden);
    EXPECT_TRUE(SolucionModificada) << static_cast<int>(p.orden);  // a change of the solution
  }
  SolucionModificada = false;
  // On a cell with no piece the order touches nothing, not even SolucionModificada.
  CambiaIndicador(TIndicadorCelda::Fijar, Celda(Grupos, g1a, Slot(1, 1)));  // empty cell
  EXPECT_EQ(Sesiones[s].Indicadores, 0);
  EXPECT_FALSE(SolucionModificada);
}

// ---------------------------------------------------------------------------------
// Copy, cut and paste

TEST_F(EdicionCeldasTest, CortarYPegarColocaLaMismaSesionSinIndicadores) {
  VentanaGuion ventana(Grupos, g1a);
  const int s = Sesion(mat);
  // The piece is fixed before the cut to show that a paste drops its flags.
  Coloca(s, Slot(0, 1));
  Sesiones[s].Indicadores = IndFijada;
  CortaCelda(Celda(Grupos, g1a, Slot(0, 1)));
  // Cutting unplaces the session and leaves it held in SesionEditada for the paste.
  EXPECT_EQ(Sesiones[s].Posicion, -1);
  EXPECT_EQ(SesionEditada, s);
  EXPECT_EQ(PegaCelda(Celda(Grupos, g1a, Slot(2, 3))), ResultadoPoner);
  EXPECT_EQ(Sesiones[s].Posicion, Slot(2, 3));
  EXPECT_EQ(Sesiones[s].Indicadores, 0);
  EXPECT_EQ(InformeConsistencia(), "");
}

// A cut free text stays held, so that a paste places it again.
TEST_F(EdicionCeldasTest, UnTextoCortadoSePegaDeNuevo) {
  VentanaGuion ventana(Grupos, g1b);
  Texto(3, g1b, Slot(1, 1), "Guardia");
  CortaCelda(Celda(Grupos, g1b, Slot(1, 1)));
  // For Slot(1, 1) the search is made with the coordinates (1, 2); for Slot(4, 0) it is made with
  // (4, 0).
  EXPECT_EQ(BuscaTextoLibre(1, 2, Grupos, g1b), -1);
  EXPECT_EQ(PegaCelda(Celda(Grupos, g1b, Slot(4, 0))), ResultadoPoner);
  const int k = BuscaTextoLibre(4, 0, Grupos, g1b);
  ASSERT_GE(k, 0);
  EXPECT_STREQ(TextosLibres[k].Lineas[0], "Guardia");
}

// Copying holds the placed session; each paste then places the next unplaced session of the same
// line, b first and then c, and leaves the copied one where it was.
TEST_F(EdicionCeldasTest, CopiarUnaColocadaPegaLaPrimeraSinColocarDeSuLinea) {
  VentanaGuion ventana(Grupos, g1a);
  const int a = Sesion(mat), b = Sesion(mat), c = Sesion(mat);
  Coloca(a, Slot(0, 0));
  CopiaCelda(Celda(Grupos, g1a, Slot(0, 0)));
  EXPECT_EQ(SesionEditada, a);
  EXPECT_EQ(PegaCelda(Celda(Grupos, g1a, Slot(1, 0))), ResultadoPoner);
  EXPECT_EQ(Sesiones[b].Posicion, Slot(1, 0));
  EXPECT_EQ(PegaCelda(Celda(Grupos, g1a, Slot(2, 0))), ResultadoPoner);
  EXPECT_EQ(Sesiones[c].Posicion, Slot(2, 0));
  // Every twin placed: the box, and nothing changes.
  EXPECT_EQ(PegaCelda(Celda(Grupos, g1a, Slot(3, 0))), ResultadoNada);
  // Only one message is shown, and ResultadoNada reports that nothing changed.
  ASSERT_EQ(mensajes.shown().size(), 1u);
  EXPECT_NE(mensajes.shown()[0].text.find("Todas las sesiones"), std::string::npos);
  EXPECT_EQ(InformeConsistencia(), "");
}

// The report's answers: only "Poner" and "Poner desplazadas" place.
TEST_F(EdicionCeldasTest, PegarSegunLaRespuestaDelInforme) {
  VentanaGuion ventana(Grupos, g1a);
  struct Caso {
    int imposible, respuesta, resultado;
    bool colocada;
  };
  // A set imposible turns an accepted "Poner" into ResultadoNoPoner, and an unknown answer such as
  // 3 is taken as ResultadoNoPoner.
  const Caso casos[] = {{0, ResultadoPoner, ResultadoPoner, true},
                        {0, ResultadoNoPoner, ResultadoNoPoner, false},
                        {0, ResultadoPonerDesplazadas, ResultadoPonerDesplazadas, true},
                        {1, ResultadoPoner, ResultadoNoPoner, false},
                        {0, 3, ResultadoNoPoner, false}};
  for (const Caso& k : casos) {
    const int s = Sesion(mat);
    guion.avisos = 1;
    guion.imposible = k.imposible;
    guion.respuesta = k.respuesta;
    // The session is held directly, with no cut or copy, so that only the report's answer decides.
    SesionEditada = s;
    EXPECT_EQ(PegaCelda(Celda(Grupos, g1a, Slot(1, 1))), k.resultado) << k.respuesta;
    EXPECT_EQ(Sesiones[s].Posicion >= 0, k.colocada) << k.respuesta;
    // A placed piece is removed so that Slot(1, 1) is free for the next case.
    if (Sesiones[s].Posicion >= 0) QuitaBloque(s);
  }
}

TEST_F(EdicionCeldasTest, SinInformeInstaladoNoSeColocaNada) {
  // With no report factory installed, a paste is refused and the held session stays unplaced.
  PonFabricaInformeColocacion(nullptr);
  const int s = Sesion(mat);
  SesionEditada = s;
  EXPECT_EQ(PegaCelda(Celda(Grupos, g1a, Slot(1, 1))), ResultadoNoPoner);
  EXPECT_EQ(Sesiones[s].Posicion, -1);
}

// ---------------------------------------------------------------------------------
// Drag and drop

TEST_F(EdicionCeldasTest, ArrastrarPorLaSegundaHoraMuevePorLaPrimera) {
  VentanaGuion ventana(Grupos, g1a);
  const int s = Sesion(ing, 2);
  // The comma operator sets both fields on every member of the two-hour session.
  for (int m : Miembros(s)) Sesiones[m].ProfesorElegido = pa, Sesiones[m].AulaElegida = a1;
  Coloca(s, Slot(0, 1));
  IniciaArrastre(Celda(Grupos, g1a, Slot(0, 2)));           // its second hour
  // The session moves by its first hour: grabbed at its second hour and dropped at (1, 4), its
  // first hour lands at Slot(1, 2), and the recorded movement's origin is the first hour's slot,
  // Slot(0, 1).
  EXPECT_EQ(SueltaArrastre(Grupos, 1, 4), ResultadoPoner);  // Tuesday, third hour
  EXPECT_EQ(Sesiones[s].Posicion, Slot(1, 2));
  EXPECT_EQ(Combinaciones[FilaTrabajo].Movimientos[0].Origen, Slot(0, 1));
  EXPECT_EQ(InformeConsistencia(), "");
}

TEST_F(EdicionCeldasTest, SoltarEnLaMismaCeldaNoHaceNada) {
  const int s = Sesion(mat);
  Coloca(s, Slot(0, 1));
  // Cuenta is set to 3 so that any added movement would show.
  Combinaciones[FilaTrabajo].Cuenta = 3;
  IniciaArrastre(Celda(Grupos, g1a, Slot(0, 1)));
  // Dropping on the grabbed cell gives -1 and adds no movement.
  EXPECT_EQ(SueltaArrastre(Grupos, 0, 2), -1);
  EXPECT_EQ(Combinaciones[FilaTrabajo].Cuenta, 3);
  IniciaArrastre(Celda(Grupos, g1a, Slot(3, 1)));  // an empty cell
  // A drag started on an empty cell gives -1 and never creates a report.
  EXPECT_EQ(SueltaArrastre(Grupos, 0, 4), -1);
  EXPECT_EQ(guion.creados, 0);
}

// A refused drag of a "*" session with a chosen room: everything as before, pool included.
TEST_F(EdicionCeldasTest, UnArrastreRechazadoDejaElModeloComoEstaba) {
  VentanaGuion ventana(Profesores, pb);
  // The two answers and the two values of imposible give four cases, and every one must end
  // refused with the model as before.
  for (int respuesta : {ResultadoNoPoner, 0}) {
    for (int imposible : {0, 1}) {
      const int s = Sesion(ing, 2);
      for (int m : Miembros(s)) {
        Sesiones[m].ProfesorElegido = pb;
        Sesiones[m].AulaElegida = a2;
        Sesiones[m].Indicadores = IndMarcada;
      }
      Coloca(s, Slot(2, 0));
      // The pool's count is set so that the test can see it is left at 1 after the refusal.
      AsigProfs[bolsa].Asignados[1] = 1;
      SolucionModificada = false;
      const auto antes = Foto();
      guion.avisos = 1;
      guion.imposible = imposible;
      guion.respuesta = respuesta;
      // The drag is started from the second hour of the teacher's "*" session.
      IniciaArrastre(Celda(Profesores, pb, Slot(2, 1)));
      EXPECT_EQ(SueltaArrastre(Profesores, 3, 0), ResultadoNoPoner);
      EXPECT_EQ(Foto(), antes) << respuesta << imposible;
      EXPECT_EQ(AsigProfs[bolsa].Asignados[1], 1);
      EXPECT_FALSE(SolucionModificada);
      // A refused drag leaves nothing held.
      EXPECT_EQ(SesionEditada, -1);
      EXPECT_EQ(InformeConsistencia(), "");
      // The piece is removed so that the next case starts on an empty timetable.
      QuitaBloque(s);
    }
  }
}

TEST_F(EdicionCeldasTest, UnTextoArrastradoYRechazadoVuelveASuCelda) {
  VentanaGuion ventana(Grupos, g1b);
  Texto(7, g1b, Slot(1, 1), "Tutor");
  guion.avisos = 1;
  guion.respuesta = ResultadoNoPoner;
  IniciaArrastre(Celda(Grupos, g1b, Slot(1, 1)));
  // Refused, the text stays in its own cell and no copy appears at the drop cell.
  EXPECT_EQ(SueltaArrastre(Grupos, 2, 2), ResultadoNoPoner);
  const int k = BuscaTextoLibre(1, 2, Grupos, g1b);
  ASSERT_GE(k, 0);
  EXPECT_STREQ(TextosLibres[k].Lineas[0], "Tutor");
  EXPECT_EQ(BuscaTextoLibre(2, 2, Grupos, g1b), -1);

  guion.respuesta = ResultadoPoner;
  IniciaArrastre(Celda(Grupos, g1b, Slot(1, 1)));
  // Accepted, the same drag moves the text out of its old cell into the new one.
  EXPECT_EQ(SueltaArrastre(Grupos, 2, 2), ResultadoPoner);
  EXPECT_EQ(BuscaTextoLibre(1, 2, Grupos, g1b), -1);
  EXPECT_GE(BuscaTextoLibre(2, 2, Grupos, g1b), 0);
}

// ---------------------------------------------------------------------------------
// Permutation

TEST_F(EdicionCeldasTest, MarcarAnadeYQuitaDeLaLista) {
  const int a = Sesion(mat), b = Sesion(len), c = Sesion(ing, 2);
  // Entries are read from index 1: a takes entry 1, b entry 2 and c entry 3.
  MarcaPermutacion(a, 1);
  MarcaPermutacion(b, 2);
  MarcaPermutacion(c, 3);
  MarcaPermutacion(c + 1, 9);  // another piece of c's ring: removes it
  EXPECT_EQ(ListaPermutacion[3].Sesion, -1);
  // Marking a listed session again removes it and shifts the rest up, so b moves to entry 1 and
  // entry 2 becomes free.
  MarcaPermutacion(a, 1);
  EXPECT_EQ(ListaPermutacion[1].Sesion, b);
  EXPECT_EQ(ListaPermutacion[2].Sesion, -1);
  // With b at entry 1, the marks k = 0..7 fill entries 2 to 9, so entry 9 holds position 7 and the
  // mark with k = 8 is dropped as a tenth.
  for (int k = 0; k < 9; ++k) MarcaPermutacion(Sesion(mat), k);
  EXPECT_EQ(ListaPermutacion[9].Posicion, 7);  // the tenth is not added
}

TEST_F(EdicionCeldasTest, RotarDosYTresSesiones) {
  for (int n : {2, 3}) {
    std::vector<int> s, slots;
    for (int k = 0; k < n; ++k) {
      s.push_back(Sesion(k == 0 ? mat : len));
      slots.push_back(Slot(k, 1 + k));
      Coloca(s.back(), slots.back());
      MarcaPermutacion(s.back(), slots.back());
    }
    EXPECT_EQ(RotaPermutacion(), ResultadoPoner);
    // Session k goes to the slot of session k + 1 and the last one goes to the first one's slot,
    // so with three sessions they move 0 to 1, 1 to 2 and 2 to 0.
    for (int k = 0; k < n; ++k) EXPECT_EQ(Sesiones[s[k]].Posicion, slots[(k + 1) % n]) << n << k;
    // A rotation that succeeds empties the list and shows no report.
    EXPECT_EQ(ListaPermutacion[1].Sesion, -1);
    EXPECT_EQ(guion.mostrados, 0);
    EXPECT_EQ(InformeConsistencia(), "");
    for (int x : s) QuitaBloque(x);
  }
}

// Refused or impossible: every session back at its own slot (an unplaced one unplaced),
// the displaced ones too, and the list as it was.
TEST_F(EdicionCeldasTest, UnaRotacionRechazadaLoDevuelveTodo) {
  struct Caso {
    int imposibleEn, respuesta;
  };
  // One case is refused by the answer, and the other is made impossible at step 1 while the answer
  // accepts.
  for (const Caso& k : {Caso{-1, ResultadoNoPoner}, Caso{1, ResultadoPoner}}) {
    const int a = Sesion(mat), b = Sesion(len), libre = Sesion(mat), otra = Sesion(len);
    Coloca(a, Slot(0, 2));
    Coloca(b, Slot(1, 3));
    Coloca(otra, Slot(2, 0));
    // The listed position is one past a's slot, and a must still return to Slot(0, 2).
    MarcaPermutacion(a, Slot(0, 2) + 1);  // listed from its second half
    MarcaPermutacion(b, Slot(1, 3));
    // libre is unplaced but listed with a slot, and it must end unplaced again.
    MarcaPermutacion(libre, Slot(2, 0));
    guion = Guion{};
    guion.avisos = 1;
    guion.respuesta = k.respuesta;
    guion.imposibleEn = k.imposibleEn;
    // The report lists otra as displaced, and the refusal must put it back at Slot(2, 0).
    guion.desplazadas = {otra};
    EXPECT_EQ(RotaPermutacion(), ResultadoNoPoner);
    EXPECT_EQ(Sesiones[a].Posicion, Slot(0, 2));
    EXPECT_EQ(Sesiones[b].Posicion, Slot(1, 3));
    EXPECT_EQ(Sesiones[libre].Posicion, -1);
    EXPECT_EQ(Sesiones[otra].Posicion, Slot(2, 0));
    EXPECT_EQ(ListaPermutacion[3].Sesion, libre);
    EXPECT_EQ(guion.mostrados, 1);
    EXPECT_EQ(InformeConsistencia(), "");
    for (int x : {a, b, otra}) QuitaBloque(x);
    // The list is emptied so that the next case starts with no marks.
    VaciaListaPermutacion();
  }
}

// ---------------------------------------------------------------------------------
// Exchanges

TEST_F(EdicionCeldasTest, IntercambioDeCeldasYBandas) {
  struct Caso {
    int d1, h1, d2, h2;
    bool cambia;
  };
  // mat at Mon 1st, len at Wed 4th, ing (two hours) at Mon 4th.
  const Caso casos[] = {
      {2, 3, 2, 3, false},                       // the same cell
      {-1, 1, 2, 3, false},                      // a band on one side only
      {0, -1, 2, 3, false}, {0, 0, 2, 3, true},  // two cells
      {-1, 0, -1, 3, true},                      // two hours of every day
      {0, -1, 2, -1, true},                      // two days
  };
  for (const Caso& k : casos) {
    const int m = Sesion(mat), l = Sesion(len), i = Sesion(ing, 2);
    for (int x : Miembros(i)) Sesiones[x].ProfesorElegido = pc, Sesiones[x].AulaElegida = a2;
    Coloca(m, Slot(0, 0));
    Coloca(l, Slot(2, 3));
    Coloca(i, Slot(0, 3));
    // The exchange data is reset for each case; a day or hour of -1 stands for the whole band, as
    // the case comments show.
    DatosIntercambio = TDatosIntercambio{};
    DatosIntercambio.Dia1 = k.d1, DatosIntercambio.Hora1 = k.h1;
    DatosIntercambio.Dia2 = k.d2, DatosIntercambio.Hora2 = k.h2;
    const int r = IntercambiaCeldas();
    if (!k.cambia) {
      // When nothing can change, -1 is returned and mat keeps its slot.
      EXPECT_EQ(r, -1);
      EXPECT_EQ(Sesiones[m].Posicion, Slot(0, 0));
    } else {
      EXPECT_EQ(r, ResultadoPoner);
    }
    if (k.d1 == 0 && k.h1 == 0) {  // cells: mat <-> len
      EXPECT_EQ(Sesiones[m].Posicion, Slot(2, 3));
      EXPECT_EQ(Sesiones[l].Posicion, Slot(0, 0));
      EXPECT_EQ(Sesiones[i].Posicion, Slot(0, 3));
    }
    // Swapping the 1st and 4th hours of every day also moves the two-hour ing session to Monday
    // 1st.
    if (k.d1 == -1 && k.h1 == 0) {  // hours 1st <-> 4th on every day
      EXPECT_EQ(Sesiones[m].Posicion, Slot(0, 3));
      EXPECT_EQ(Sesiones[l].Posicion, Slot(2, 0));
      EXPECT_EQ(Sesiones[i].Posicion, Slot(0, 0));
    }
    // The cambia test is needed because the case that swaps a day band with a single cell has the
    // same d1 and h1 and changes nothing.
    if (k.cambia && k.d1 == 0 && k.h1 == -1) {  // Monday <-> Wednesday
      EXPECT_EQ(Sesiones[m].Posicion, Slot(2, 0));
      EXPECT_EQ(Sesiones[l].Posicion, Slot(0, 3));
      EXPECT_EQ(Sesiones[i].Posicion, Slot(2, 3));
    }
    EXPECT_EQ(InformeConsistencia(), "");
    for (int x : {m, l, i}) QuitaBloque(x);
  }
}

TEST_F(EdicionCeldasTest, UnaSesionDeDosHorasPorSuSegundaHoraYElPatron) {
  const int i = Sesion(ing, 2), l = Sesion(len);
  for (int x : Miembros(i)) Sesiones[x].ProfesorElegido = pc, Sesiones[x].AulaElegida = a1;
  Coloca(i, Slot(1, 0));
  Coloca(l, Slot(1, 1));                                  // not PC's: stays
  // The session is named by its second hour, yet its first hour goes to the target cell, Slot(3,
  // 2).
  DatosIntercambio.Dia1 = 1, DatosIntercambio.Hora1 = 1;  // ing's second hour
  DatosIntercambio.Dia2 = 3, DatosIntercambio.Hora2 = 2;
  // The teacher pattern limits the exchange to PC's sessions, so the len session at Tuesday's
  // second hour is left in place.
  DatosIntercambio.Profesor = "PC";
  EXPECT_EQ(IntercambiaCeldas(), ResultadoPoner);
  EXPECT_EQ(Sesiones[i].Posicion, Slot(3, 2));
  EXPECT_EQ(Sesiones[l].Posicion, Slot(1, 1));
  EXPECT_EQ(InformeConsistencia(), "");
}

TEST_F(EdicionCeldasTest, IntercambioRechazadoLoDevuelveTodo) {
  const int m = Sesion(mat), l = Sesion(len);
  Coloca(m, Slot(0, 0));
  Coloca(l, Slot(2, 3));
  guion.avisos = 1;
  guion.respuesta = ResultadoNoPoner;
  DatosIntercambio.Dia1 = 0, DatosIntercambio.Hora1 = 0;
  DatosIntercambio.Dia2 = 2, DatosIntercambio.Hora2 = 3;
  // A refused exchange returns both sessions to their own slots.
  EXPECT_EQ(IntercambiaCeldas(), ResultadoNoPoner);
  EXPECT_EQ(Sesiones[m].Posicion, Slot(0, 0));
  EXPECT_EQ(Sesiones[l].Posicion, Slot(2, 3));
  EXPECT_EQ(InformeConsistencia(), "");
}

TEST_F(EdicionCeldasTest, IntercambioDeProfesoresConPiezasSinColocar) {
  const int mb = Linea("MAT", "1B", "PB", "A2", "2", "11");
  // AsignaClav must count exactly one new line, MAT 1B PB, before the exchange.
  ASSERT_EQ(AsignaClav(), 1);
  const int m1 = Sesion(mat), m2 = Sesion(mat), b1 = Sesion(mb);
  Coloca(m1, Slot(0, 0));
  Coloca(b1, Slot(1, 1));
  DatosIntercambio.Asig1 = "MAT", DatosIntercambio.Grupo1 = "1A", DatosIntercambio.Prof1 = "PA";
  DatosIntercambio.Asig2 = "MAT", DatosIntercambio.Grupo2 = "1B", DatosIntercambio.Prof2 = "PB";
  const TResultadoProfesores r = IntercambiaProfesores();
  EXPECT_EQ(r.Resultado, ResultadoPoner);
  EXPECT_EQ(Sesiones[m1].Profesor, pb);
  EXPECT_EQ(Sesiones[m2].Profesor, pb);  // unplaced: only the teacher
  EXPECT_EQ(Sesiones[m2].Posicion, -1);
  EXPECT_EQ(Sesiones[b1].Profesor, pa);
  EXPECT_EQ(Sesiones[m1].Posicion, Slot(0, 0));
  // The new teacher's occupation at m1's slot is m1, so the grid follows the swap.
  EXPECT_EQ(Profesores[pb].Ocupacion[Slot(0, 0)], m1);
  EXPECT_EQ(LineasAsig[mat].Profesor, pb);
  // The line's teacher text is rewritten as well as its index.
  EXPECT_STREQ(LineasAsig[mat].PROF, "PB");
  EXPECT_EQ(LineasAsig[mb].Profesor, pa);
  EXPECT_EQ(r.Linea1, mat);
  EXPECT_EQ(r.Linea2, mb);
  // A teacher swap counts as a change of the data, which DatosModificados records.
  EXPECT_TRUE(DatosModificados);
  EXPECT_EQ(InformeConsistencia(), "");
}

TEST_F(EdicionCeldasTest, IntercambioDeProfesoresConDatosMalos) {
  struct Caso {
    const char *p1, *p2, *clave;
  };
  // An empty second teacher, the same teacher twice, and a pair that matches no line are each
  // refused with -1, and the message must contain the given key.
  for (const Caso& k : {Caso{"PA", "", "Datos incompletos"}, Caso{"PA", "PA", "El profesor es"},
                        Caso{"PA", "PC", "La primera asignatura"}}) {
    DatosIntercambio.Asig1 = "MAT", DatosIntercambio.Grupo1 = "1A", DatosIntercambio.Prof1 = k.p1;
    DatosIntercambio.Asig2 = "MAT", DatosIntercambio.Grupo2 = "1B", DatosIntercambio.Prof2 = k.p2;
    EXPECT_EQ(IntercambiaProfesores().Resultado, -1);
    ASSERT_FALSE(mensajes.shown().empty());
    EXPECT_NE(mensajes.shown().back().text.find(k.clave), std::string::npos) << k.clave;
  }
}

}  // namespace
