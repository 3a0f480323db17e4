/*
 * Tests the session information panel. They cover which piece and page it shows, the labels and
 * buttons it derives from the global current and held indices (SesionActual, TextoActual,
 * SesionEditada, TextoEditado), and how it resolves the reassignment boxes. They also check that
 * taking a session out and pasting it restores the old position and reassignment when the paste is
 * refused, and how the free text page reads, saves and places text records. Each test sets those
 * globals before calling the panel function, because the functions read them rather than take them
 * as arguments.
 */
#include "editing/TextosEdicion.h"
#include "model/Retenida.h"
#include "solution/EdicionCeldas.h"
#include "solution/InfoSesion.h"
#include "support/EdicionPrueba.h"

namespace {

using namespace edicion_prueba;

class InfoSesionTest : public EdicionPrueba {
 protected:
  void SetUp() override {
    EdicionPrueba::SetUp();
    // -1 means no piece; clearing all four makes each test start with nothing current or held.
    SesionEditada = TextoEditado = SesionActual = TextoActual = -1;
  }
  // Splits a grid slot into the day and half-hour index a cell is addressed by.
  static TCeldaEdicion Celda(const TEntidad* t, int e, int slot) {
    return {t, e, Dia(slot), Media(slot)};
  }
  // Resets text record k, places it at the slot owned by the group and writes its first line,
  // returning k for chaining.
  static int Texto(int k, int grupo, int slot, const char* linea) {
    TTextoLibre& t = TextosLibres[k];
    LimpiaTextoLibre(t);
    t.Posicion = static_cast<int16_t>(slot);
    t.Grupo = Grupos[grupo].id;
    plat::setField(t.Lineas[0], linea);
    return k;
  }
};

// ---------------------------------------------------------------------------------
// Which piece and which page

TEST_F(InfoSesionTest, PiezaYPaginaMostradas) {
  struct Caso {
    int actual, texto, editada, textoEditado;
    int mostrada;
    bool paginaSesion;
  };
  // The cell's own session wins over the held one. An empty cell falls back to the held session,
  // but a free text in the cell hides it and sends the panel to the text page. With only a held
  // text no session is shown and the text page is used.
  const Caso casos[] = {
      {4, -1, 7, -1, 4, true},    // the cell's session first
      {4, 2, 7, 3, 4, true},      // even with a free text in the cell
      {-1, -1, 7, -1, 7, true},   // an empty cell: the held session
      {-1, 2, 7, -1, -1, false},  // a free text in the cell hides the held session
      {-1, -1, -1, 3, -1, false}, {-1, -1, -1, -1, -1, true},
  };
  for (const Caso& c : casos) {
    SesionActual = c.actual;
    TextoActual = c.texto;
    SesionEditada = c.editada;
    TextoEditado = c.textoEditado;
    const int m = PiezaMostradaPanel();
    EXPECT_EQ(m, c.mostrada) << c.actual << " " << c.texto << " " << c.editada;
    EXPECT_EQ(PanelEnPaginaSesion(m), c.paginaSesion) << c.actual << " " << c.texto;
  }
}

// ---------------------------------------------------------------------------------
// Labels

TEST_F(InfoSesionTest, EtiquetasDeUnaSesionColocada) {
  const int s = Sesion(mat, 3);
  Coloca(s, Slot(1, 2));
  Sesiones[s].AulaReasignada = a2;
  const TTextosPanelSesion t = TextosPanelSesion(s);
  EXPECT_EQ(t.NomAsg, "MAT");
  EXPECT_EQ(t.Prof, "PA");
  EXPECT_EQ(t.Grup, "1A");
  EXPECT_EQ(t.Aula, "A1");
  EXPECT_EQ(t.Conex, "");
  EXPECT_EQ(t.ConexFlex, "");
  EXPECT_EQ(t.CajaProf, "");
  // The Aula label keeps the line's room A1, while the reassignment box shows the reassigned A2.
  EXPECT_EQ(t.CajaAula, "A2");
  // The labels are single-byte strings with escaped accented letters.
  EXPECT_EQ(t.Ses, "Sesi\xF3n actual - Duraci\xF3n : 3");
  // The literal is split so the hex escape does not take the following "a" as another hex digit.
  // Slot(1,2) shows as day 2, hour 3.0, both counted from one.
  EXPECT_EQ(t.Dh,
            "D\xED"
            "a: 2, Hora: 3.0");
  EXPECT_EQ(t.ProfVar, "");
  EXPECT_EQ(t.AulaVar, "");
  EXPECT_EQ(TextosPanelSesion(-1).NomAsg, "");
}

TEST_F(InfoSesionTest, EtiquetasDeProfesorYAulaPorElegirYMediaHora) {
  const int s = Sesion(ing, 1);
  Sesiones[s].ProfesorElegido = pb;
  Sesiones[s].AulaElegida = a2;
  Sesiones[s].Partida = 1;
  Sesiones[s].NCONFLEX = 7;
  UsarMediasHoras = 1;
  // Half-hour mode is switched off again at once, because only this call needs it.
  const TTextosPanelSesion t = TextosPanelSesion(s);
  UsarMediasHoras = 0;
  EXPECT_EQ(t.Prof, "PB");
  // A chosen teacher and room are shown with a "*" marker; the room marker is padded to a fixed
  // width.
  EXPECT_EQ(t.ProfVar, "*");
  EXPECT_EQ(t.Aula, "A2");
  EXPECT_EQ(t.AulaVar, "A*     ");
  EXPECT_EQ(t.ConexFlex, "7");
  EXPECT_EQ(t.Ses, "Sesi\xF3n actual disgregada - Duraci\xF3n : 0\xBD");
  // A session with no position shows "Sin colocar" instead of day and hour.
  EXPECT_EQ(t.Dh, "Sin colocar");
  // A "*" teacher not chosen yet shows nothing.
  Sesiones[s].ProfesorElegido = Ninguno;
  // A "*" teacher with no chosen teacher leaves the Prof label empty.
  EXPECT_EQ(TextosPanelSesion(s).Prof, "");
}

// ---------------------------------------------------------------------------------
// Buttons

TEST_F(InfoSesionTest, BotonesSegunLaVistaYLasSesiones) {
  // One placed two-hour session, one unplaced single hour, and one unplaced two-hour session
  // flagged with a flexible connection.
  const int varias = Sesion(mat, 2);
  Coloca(varias, Slot(0, 0));
  const int suelta = Sesion(len, 1);
  const int flex = Sesion(mat, 2);
  Sesiones[flex].NCONFLEX = 3;
  struct Caso {
    bool ventana, horario;
    int actual, editada;
    TBotonesPanelSesion b;  // Limpiar, Disgregar, Copiar, Quitar, Poner, Editar, PaginaTexto
  };
  // Outside the window only the text page tab stays on. Disgregar and Quitar need the placed
  // multi-hour session. Editar needs a held session with no current one. Outside the timetable
  // view Poner and the text page are off.
  const Caso casos[] = {
      {false, true, varias, varias, {false, false, false, false, false, false, true}},
      {true, true, varias, -1, {true, true, true, true, true, false, true}},
      {true, true, suelta, -1, {true, false, true, false, true, false, true}},
      {true, true, flex, -1, {true, false, true, false, true, false, true}},
      {true, true, -1, suelta, {true, false, false, false, true, true, true}},
      {true, false, varias, -1, {true, false, true, false, false, false, false}},
      {true, false, -1, suelta, {true, false, false, false, false, true, false}},
  };
  // Case number, printed with each failed expectation.
  int n = 0;
  for (const Caso& c : casos) {
    SesionActual = c.actual;
    SesionEditada = c.editada;
    const TBotonesPanelSesion b = BotonesPanelSesion(c.ventana, c.horario);
    EXPECT_EQ(b.Limpiar, c.b.Limpiar) << n;
    EXPECT_EQ(b.Disgregar, c.b.Disgregar) << n;
    EXPECT_EQ(b.Copiar, c.b.Copiar) << n;
    EXPECT_EQ(b.Quitar, c.b.Quitar) << n;
    EXPECT_EQ(b.Poner, c.b.Poner) << n;
    EXPECT_EQ(b.Editar, c.b.Editar) << n;
    EXPECT_EQ(b.PaginaTexto, c.b.PaginaTexto) << n;
    ++n;
  }
}

// ---------------------------------------------------------------------------------
// The paste with a reassignment

TEST_F(InfoSesionTest, CajasResueltas) {
  // Box texts are trimmed before lookup, so " PB " finds PB; an empty box and an unknown name both
  // resolve to Ninguno.
  const TCajasReasignacion k = ResuelveCajas(" PB ", "", "zz");
  EXPECT_EQ(k.Prof, pb);
  EXPECT_EQ(k.Grupo, Ninguno);
  EXPECT_EQ(k.Aula, Ninguno);
  const int s = Sesion(mat);
  // Boxes naming nothing match a session with no reassignment. PB differs until the session is
  // itself reassigned to PB.
  EXPECT_FALSE(ReasignacionDistinta(s, ResuelveCajas("", "", "")));
  EXPECT_TRUE(ReasignacionDistinta(s, k));
  Sesiones[s].ProfesorReasignado = pb;
  EXPECT_FALSE(ReasignacionDistinta(s, k));
}

// A placed session whose boxes name another reassignment keeps its reassignment: its
// timetables would no longer match it.
TEST_F(InfoSesionTest, UnaColocadaNoSeReasignaSinSacarla) {
  const int s = Sesion(mat);
  Coloca(s, Slot(0, 0));
  std::strcpy(EdicionSesiones, ".5");
  // The boxes name PB, but the session is placed, so the reassignment is refused. It stays in PA's
  // timetable, and the edit buffer set above is emptied.
  ReasignaPanel(s, "PB", "", "", "PA", "1A", "A1");
  EXPECT_EQ(Sesiones[s].ProfesorReasignado, Ninguno);
  EXPECT_EQ(Profesores[pa].Ocupacion[Slot(0, 0)], s);
  EXPECT_STREQ(EdicionSesiones, "");
}

TEST_F(InfoSesionTest, QuitarComoElCorteDevuelveLaBolsa) {
  VentanaGuion ventana(Grupos, g1a);
  const int s = Sesion(ing);
  Sesiones[s].ProfesorElegido = pa;
  Sesiones[s].AulaElegida = a2;
  // The pool count starts at 0, so the increment from placing the session is visible.
  AsigProfs[bolsa].Asignados[0] = 0;
  SesionAColocar = s;
  ASSERT_EQ(PonEditada(0, 0), ResultadoPoner);
  ASSERT_GE(Sesiones[s].Posicion, 0);
  ASSERT_EQ(AsigProfs[bolsa].Asignados[0], 1);
  Sesiones[s].Indicadores = IndFijada;
  // Quitting drops the position and every indicator, even the fixed mark. It moves the chosen room
  // into AulaGuardada and gives the pool count back, leaving the data consistent.
  QuitaSesionPanel(s);
  EXPECT_EQ(Sesiones[s].Posicion, -1);
  EXPECT_EQ(Sesiones[s].Indicadores, 0);
  EXPECT_EQ(Sesiones[s].AulaElegida, Ninguno);
  EXPECT_EQ(Sesiones[s].AulaGuardada, a2);
  EXPECT_EQ(AsigProfs[bolsa].Asignados[0], 0);  // the pool count given back
  EXPECT_EQ(InformeConsistencia(), "");
}

// A paste refused after the panel took the session out and reassigned it puts it back
// where it stood with the reassignment it had.
TEST_F(InfoSesionTest, PegadoRechazadoRestauraPosicionYReasignacion) {
  VentanaGuion ventana(Grupos, g1a);
  struct Caso {
    int imposible, respuesta;
    bool restaura;
  };
  // The paste is refused outright (imposible = 1), or the warning is answered with NoPoner; both
  // restore the old place. Answering Poner keeps the new place.
  const Caso casos[] = {
      {1, ResultadoPoner, true}, {0, ResultadoNoPoner, true}, {0, ResultadoPoner, false}};
  for (const Caso& c : casos) {
    const int s = Sesion(mat, 2);
    Coloca(s, Slot(0, 1));
    Sesiones[s].Indicadores = IndMarcada;
    // Clears the room reassignment on every piece of the session's ring, so the restore can be
    // checked against it.
    RecorreAnillo(s, [](int j) {
      Sesiones[j].AulaReasignada = Ninguno;
      return true;
    });
    // Cleared so a restore can be shown not to mark the solution as changed.
    SolucionModificada = false;
    SesionActual = SesionEditada = s;
    guion.imposible = c.imposible;
    guion.avisos = 1;
    guion.respuesta = c.respuesta;
    TPegadoPanel pegado(s, s);
    // Saca takes the session out of the grid before the paste, which Sacada confirms and a
    // position of -1 shows.
    pegado.Saca();
    EXPECT_TRUE(pegado.Sacada());
    EXPECT_EQ(Sesiones[s].Posicion, -1);
    // The reassignment the panel gives it before the paste.
    RecorreAnillo(s, [this](int j) {
      Sesiones[j].AulaReasignada = a2;
      return true;
    });
    // Slot(3,2) names the cell of day 3, half-hour 2; a placed paste lands in Grupos and in room
    // A2 there.
    PegaCelda(Celda(Grupos, g1a, Slot(3, 2)));
    EXPECT_EQ(pegado.RestauraSiNoColocada(), c.restaura);
    if (c.restaura) {
      EXPECT_EQ(Sesiones[s].Posicion, Slot(0, 1));
      EXPECT_EQ(Grupos[g1a].Ocupacion[Slot(0, 1)], s);
      EXPECT_EQ(Aulas[a1].Ocupacion[Slot(0, 1)], s);
      EXPECT_EQ(Sesiones[s].AulaReasignada, Ninguno);
      EXPECT_EQ(Sesiones[s].Indicadores, IndMarcada);
      EXPECT_FALSE(SolucionModificada);
    } else {
      EXPECT_EQ(Sesiones[s].Posicion, Slot(3, 2));
      EXPECT_EQ(Aulas[a2].Ocupacion[Slot(3, 2)], s);
      EXPECT_EQ(Sesiones[s].AulaReasignada, a2);
    }
    EXPECT_EQ(InformeConsistencia(), "");
    // Takes the session out so the next case can place a new one at Slot(0,1).
    QuitaSesionPanel(s);
  }
}

// An unplaced held session that the paste does not place gets its reassignment back.
TEST_F(InfoSesionTest, PegadoRechazadoDeUnaSinColocarRestauraLaReasignacion) {
  VentanaGuion ventana(Grupos, g1a);
  const int s = Sesion(mat);
  SesionActual = SesionEditada = s;
  guion.imposible = 1;
  TPegadoPanel pegado(s, s);
  // The session was never placed; Saca still records its state, so a refused paste can undo the
  // reassignment made afterwards.
  pegado.Saca();
  Sesiones[s].ProfesorReasignado = pb;
  PegaCelda(Celda(Grupos, g1a, Slot(1, 1)));
  EXPECT_TRUE(pegado.RestauraSiNoColocada());
  EXPECT_EQ(Sesiones[s].Posicion, -1);
  EXPECT_EQ(Sesiones[s].ProfesorReasignado, Ninguno);
  EXPECT_EQ(InformeConsistencia(), "");
}

// ---------------------------------------------------------------------------------
// Page "Texto libre"

TEST_F(InfoSesionTest, PaginaDeTextoConTextoActualYPrefijado) {
  const int k = Texto(5, g1a, Slot(1, 1), "Guardia");
  TextosLibres[k].Profesor = pb;
  TextoActual = k;
  // The panel cell is teacher PA's cell at day 1, half-hour 1, where text k stands.
  const TCeldaPanel celda{Profesores, pa, 1, 1};
  TPaginaTextoPanel p = MuestraTextoPanel(celda);
  EXPECT_EQ(p.Lineas[0], "Guardia");
  EXPECT_EQ(p.Lineas[1], "");
  EXPECT_EQ(p.Grupo, "1A");
  // The text page shows the current text's lines and group. All of Limpiar, Copiar, Poner and
  // Quitar are on, but Editar needs a held text.
  EXPECT_EQ(p.Prof, "PA");  // the cell's teacher overrides the stored one
  EXPECT_TRUE(p.Limpiar && p.Copiar && p.Poner && p.Quitar);
  EXPECT_FALSE(p.Editar);
  // Nothing current nor held: a record is claimed as the current text.
  TextoActual = -1;
  // With nothing current or held, the call makes another record the current text. That record can
  // be put but not removed.
  p = MuestraTextoPanel(celda);
  EXPECT_GE(TextoActual, 0);
  EXPECT_NE(TextoActual, k);
  EXPECT_TRUE(p.Poner);
  EXPECT_FALSE(p.Quitar);
  // Only a held text: Editar, Poner, Limpiar.
  TextoActual = -1;
  TextoEditado = k;
  // A held text alone leaves TextoActual at -1, turns on Editar, Poner and Limpiar, and moves the
  // edit position to the held text's slot.
  p = MuestraTextoPanel(celda);
  EXPECT_EQ(TextoActual, -1);
  EXPECT_TRUE(p.Editar && p.Poner && p.Limpiar);
  EXPECT_FALSE(p.Copiar || p.Quitar);
  EXPECT_EQ(EdicionPosicionNum, Slot(1, 1));
}

TEST_F(InfoSesionTest, GuardarLineasSueltaElTextoRetenidoQueDifiere) {
  const int k = Texto(5, g1a, Slot(1, 1), "Guardia");
  const int j = Texto(6, g1b, Slot(2, 1), "Tutor");
  TextoEditado = k;
  TextoActual = j;
  std::string lineas[5] = {"Guardia", "", "Patio", "", ""};
  // The lines go into the current text j. The held text k differs from it, so it is released, and
  // its own lines are not changed.
  GuardaTextosPanel(lineas);
  EXPECT_EQ(TextoEditado, -1);
  EXPECT_STREQ(TextosLibres[j].Lineas[0], "Guardia");
  EXPECT_STREQ(TextosLibres[j].Lineas[2], "Patio");
  EXPECT_STREQ(TextosLibres[k].Lineas[2], "");
  // Leaving an emptied box empties the line of the current text.
  SalidaCajaTextoPanel(2, "");
  EXPECT_STREQ(TextosLibres[j].Lineas[2], "");
}

// "Poner" on a cell while the current text stands in another cell stores a copy here; a
// text at this cell is stored in place.
TEST_F(InfoSesionTest, PonerTextoDeOtraCeldaGuardaUnaCopia) {
  const int k = Texto(5, g1a, Slot(1, 1), "Guardia");
  TextoActual = TextoEditado = k;
  const TCeldaPanel aqui{Grupos, g1a, 2, 4};
  std::string lineas[5] = {"Guardia", "Patio", "", "", ""};
  // Text k stands at another cell, so the lines are stored in a new record at day 2, half-hour 4.
  // That record becomes both current and held, and k keeps its old lines.
  ASSERT_TRUE(PonTextoPanel(aqui, lineas, "", "1A", ""));
  EXPECT_NE(TextoActual, k);
  EXPECT_EQ(TextoEditado, TextoActual);
  const int copia = BuscaTextoLibre(2, 4, Grupos, g1a);
  EXPECT_EQ(copia, TextoActual);
  EXPECT_STREQ(TextosLibres[copia].Lineas[1], "Patio");
  EXPECT_EQ(BuscaTextoLibre(Dia(Slot(1, 1)), Media(Slot(1, 1)), Grupos, g1a), k);
  EXPECT_STREQ(TextosLibres[k].Lineas[1], "");
  // Again at the same cell: the same record.
  lineas[1] = "Recreo";
  // Placing again at the same cell reuses the record found there instead of copying.
  ASSERT_TRUE(PonTextoPanel(aqui, lineas, "", "1A", ""));
  EXPECT_EQ(TextoActual, copia);
  EXPECT_STREQ(TextosLibres[copia].Lineas[1], "Recreo");
  // An owner naming no record: refused, the record as it was.
  lineas[1] = "Otro";
  // An owner box naming no teacher makes the call return false and write nothing.
  EXPECT_FALSE(PonTextoPanel(aqui, lineas, "ZZ", "1A", ""));
  EXPECT_STREQ(TextosLibres[copia].Lineas[1], "Recreo");
}

}  // namespace
