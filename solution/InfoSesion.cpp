/*
 * Builds what the solution window's side panel shows. It picks the shown piece from SesionActual
 * or SesionEditada, builds its labels and reassignment boxes, and works out which buttons are
 * enabled. It also guards a paste: TPegadoPanel's constructor saves the reassignment fields,
 * chosen rooms and teachers and indicators of the rings of the current and held pieces. Saca then
 * takes the current piece out of the timetable, and RestauraSiNoColocada puts everything back when
 * the paste left a piece unplaced. The free-text page works over TextoActual and TextoEditado,
 * claiming a record whenever it needs one.
 */
#include "solution/InfoSesion.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "editing/Edicion.h"
#include "editing/TextosEdicion.h"
#include "files/Errores.h"
#include "model/Bloques.h"
#include "model/Utilidades.h"
#include "platform/FixedText.h"
#include "platform/Numbers.h"
#include "solution/EdicionCeldas.h"
#include "solution/Reasignacion.h"
#include "solution/TextosLibresEdicion.h"

namespace {

bool EsPieza(int i) {
  return Sesiones && i >= 0 && i <= UltimaSesion && i < MaxSesiones;
}

// A null TextosLibres rejects every index.
bool EsTexto(int k) {
  return TextosLibres && k >= 0 && k < MaxTextosLibres;
}

// The abbreviation of a record in use below 29998, else empty.
std::string Abrev(const TEntidad* tabla, int32_t i) {
  // Indeterminado and any index above it give an empty string, as do free records.
  if (!tabla || i < 0 || i >= Indeterminado || !EsIndiceValido(i, MaxEntidades(tabla)) ||
      tabla[i].id == Ninguno)
    return {};
  return plat::fieldString(tabla[i].ABREV);
}

std::string Numero(int16_t n) {
  // Ninguno narrowed to int16_t and any negative number give an empty string; e.g. 12 gives "12".
  if (n == static_cast<int16_t>(Ninguno) || n < 0) return {};
  return std::to_string(n);
}

std::string Posicion(int slot) {
  // A negative slot is unplaced.
  if (slot < 0) return TextoDeMensaje("SSinColocar", "Sin colocar");
  char hora[32];
  // With 16 half-hours a day, slot 19 gives day 19/16 + 1 = 2 and hour (19 % 16 + 2) * 0.5 = 2.5.
  plat::formatTo(hora, sizeof hora, "%1.1f", (slot % MediasDia() + 2) * 0.5);
  return TextoDeMensaje("SDia",
                        "D\xED"
                        "a") +
         ": " + std::to_string(slot / MediasDia() + 1) + ", " + TextoDeMensaje("SHora", "Hora") +
         ": " + hora;
}

int PrimerSlot(int pieza) {
  // Gives the lowest slot of the ring's pieces, or -1 when none of them is placed.
  int menor = -1;
  RecorreAnillo(pieza, [&](int j) {
    const int p = Sesiones[j].Posicion;
    if (p >= 0 && (menor < 0 || p < menor)) menor = p;
    return true;
  });
  return menor;
}

int32_t Resuelve(const TEntidad* tabla, std::string_view texto) {
  const std::string t = TextoDeCaja(texto);
  // An empty box resolves to Ninguno without a lookup.
  if (t.empty()) return Ninguno;
  return BuscaEntidad(tabla, t.c_str(), -1);
}

std::string LineaDe(const TTextoLibre& t, int k) {
  return std::string(plat::fieldView(t.Lineas[k]));
}

// The owner box of the cell's entity kind names the cell's entity.
void PrefijaPropietario(const TCeldaPanel& c, TPaginaTextoPanel& p) {
  // An invalid entity still overwrites the box of its kind, with an empty string.
  const std::string a = Abrev(c.Entidades, c.Entidad);
  if (c.Entidades && c.Entidades == Profesores) p.Prof = a;
  if (c.Entidades && c.Entidades == Grupos) p.Grupo = a;
  if (c.Entidades && c.Entidades == Aulas) p.Aula = a;
}

}  // namespace

// ---------------------------------------------------------------------------------
// Page "Sesión"

int PiezaMostradaPanel() {
  // The current piece comes first; the held session counts only while no free text is current.
  if (SesionActual >= 0) return SesionActual;
  if (SesionEditada >= 0 && TextoActual == -1) return SesionEditada;
  return -1;
}

bool PanelEnPaginaSesion(int mostrada) {
  // The page is "Sesión" when a piece is shown, or when there is neither a current nor a held
  // text.
  return mostrada >= 0 || (TextoActual == -1 && TextoEditado == -1);
}

void VaciaTextosEdicionPanel() {
  for (char* t :
       {EdicionAsig, EdicionGrupo, EdicionProf, EdicionAula, EdicionSesiones, EdicionTipo})
    t[0] = 0;
  EdicionPosicion[0] = 0;
  EdicionPosicionNum = 255;
}

TTextosPanelSesion TextosPanelSesion(int pieza) {
  TTextosPanelSesion t;
  // Without a valid piece every text is empty.
  if (!EsPieza(pieza)) return t;
  const TSesion& c = Sesiones[pieza];
  if (NomAsigs && EsIndiceValido(c.NomAsig, MaxNomAsigs))
    t.NomAsg = plat::fieldString(NomAsigs[c.NomAsig].ABREV);
  // A "*" teacher or room shows the one chosen for it.
  t.Prof = Abrev(Profesores, c.Profesor == Indeterminado ? c.ProfesorElegido : c.Profesor);
  t.Grup = Abrev(Grupos, c.Grupo);
  t.Aula = Abrev(Aulas, c.Aula == Indeterminado ? c.AulaElegida : c.Aula);
  t.Conex = Numero(c.NCON);
  t.ConexFlex = Numero(c.NCONFLEX);
  t.CajaProf = Abrev(Profesores, c.ProfesorReasignado);
  t.CajaGrupo = Abrev(Grupos, c.GrupoReasignado);
  t.CajaAula = Abrev(Aulas, c.AulaReasignada);
  t.Dh = Posicion(c.Posicion);
  t.Ses = c.Partida ? TextoDeMensaje("SSesActDisg", "Sesi\xF3n actual disgregada - Duraci\xF3n :")
                    : TextoDeMensaje("SSesAct", "Sesi\xF3n actual - Duraci\xF3n :");
  // Each piece is one half-hour with half-hours on, else two. E.g. 3 pieces with half-hours on
  // give 3 halves, shown as "1" plus SignoMedio; with half-hours off they give 6 halves, "3".
  const int medias = c.NumPiezas * (2 - (UsarMediasHoras ? 1 : 0));
  t.Ses += " " + std::to_string(medias / 2);
  if (medias % 2) t.Ses += SignoMedio;
  if (c.Profesor == Indeterminado) t.ProfVar = "*";
  // A "*" room lists each room of the piece's line, each followed by a space.
  if (c.Aula == Indeterminado && LineasAsig && EsIndiceValido(c.Linea, MaxLineasAsig))
    for (const auto& a : LineasAsig[c.Linea].AULA) t.AulaVar += plat::fieldString(a) + " ";
  return t;
}

TBotonesPanelSesion BotonesPanelSesion(bool hayVentana, bool horario) {
  TBotonesPanelSesion b;
  // Without a window the defaults are returned as they are.
  if (!hayVentana) return b;
  const bool actual = EsPieza(SesionActual);
  const bool editada = SesionEditada >= 0;
  if (horario) {
    if (actual) {
      const TSesion& c = Sesiones[SesionActual];
      b.Limpiar = b.Copiar = b.Poner = true;
      b.Quitar = c.Posicion >= 0;
      // Splitting is offered only for a multi-piece session with no flexible connection.
      b.Disgregar = c.NumPiezas > 1 && c.NCONFLEX == static_cast<int16_t>(Ninguno);
    }
    if (editada) b.Editar = b.Poner = b.Limpiar = true;
  } else {
    // Outside the timetable the text page is off and nothing can be put.
    b.PaginaTexto = false;
    if (actual) b.Limpiar = b.Copiar = true;
    if (editada) b.Editar = b.Limpiar = true;
  }
  return b;
}

TCajasReasignacion ResuelveCajas(std::string_view prof, std::string_view grupo,
                                 std::string_view aula) {
  return {Resuelve(Profesores, prof), Resuelve(Grupos, grupo), Resuelve(Aulas, aula)};
}

bool ReasignacionDistinta(int pieza, const TCajasReasignacion& k) {
  if (!EsPieza(pieza)) return false;
  const TSesion& s = Sesiones[pieza];
  // True when any of the three resolved boxes differs from the piece's current reassignment.
  return s.ProfesorReasignado != k.Prof || s.GrupoReasignado != k.Grupo ||
         s.AulaReasignada != k.Aula;
}

void ReasignaPanel(int pieza, std::string_view cajaProf, std::string_view cajaGrupo,
                   std::string_view cajaAula, std::string_view labProf, std::string_view labGrupo,
                   std::string_view labAula) {
  if (EsPieza(pieza)) {
    // A placed piece whose boxes differ from its current reassignment is left as it is. An
    // unplaced piece, or one whose boxes are unchanged, goes to ReasignaSesion.
    const bool fija = Sesiones[pieza].Posicion >= 0 &&
                      ReasignacionDistinta(pieza, ResuelveCajas(cajaProf, cajaGrupo, cajaAula));
    if (!fija) ReasignaSesion(pieza, cajaProf, cajaGrupo, cajaAula, labProf, labGrupo, labAula);
  }
  // Only the first byte is cleared, which empties the sessions text.
  if (EdicionSesiones[0] == '.') EdicionSesiones[0] = 0;
}

TPegadoPanel::TPegadoPanel(int actual, int editada) : actual_(actual), editada_(editada) {
  // SolucionModificada is saved so that a restore can bring it back.
  modificadaAntes_ = SolucionModificada;
  for (int p : {actual, editada}) {
    if (!EsPieza(p)) continue;
    RecorreAnillo(p, [&](int j) {
      // A piece already saved is skipped, so rings shared by both pieces are saved once.
      for (const TAntes& a : antes_)
        if (a.Pieza == j) return true;
      const TSesion& s = Sesiones[j];
      antes_.push_back({j, s.Indicadores, s.AulaElegida, s.AulaGuardada, s.ProfesorElegido,
                        s.GrupoReasignado, s.ProfesorReasignado, s.AulaReasignada});
      return true;
    });
  }
  // The current piece's slot is its ring's lowest, -1 when it is unplaced.
  if (EsPieza(actual)) slotActual_ = PrimerSlot(actual);
  editadaColocada_ = EsPieza(editada) && Sesiones[editada].Posicion >= 0;
}

void QuitaSesionPanel(int pieza) {
  // A ring with no placed piece is left untouched.
  if (!EsPieza(pieza) || PrimerSlot(pieza) < 0) return;
  SolucionModificada = true;
  RecorreAnillo(pieza, [](int j) {
    // Indicators are cleared on every piece of the ring before it leaves its cells.
    Sesiones[j].Indicadores = 0;
    return true;
  });
  // The ring leaves its cells while it still names its chosen room.
  QuitaBloque(pieza);
  RecorreAnillo(pieza, [](int j) {
    TSesion& m = Sesiones[j];
    // A "*" room keeps its choice in AulaGuardada and no longer names a chosen room.
    if (m.Aula == Indeterminado) {
      m.AulaGuardada = m.AulaElegida;
      m.AulaElegida = Ninguno;
    }
    return true;
  });
  // Each first piece of a line stops counting for its chosen teacher.
  for (int j : PrimerasDeLinea(pieza)) DescuentaProfesorElegido(j);
}

void TPegadoPanel::Saca() {
  // sacada_ makes a second call do nothing.
  if (!EsPieza(actual_) || sacada_) return;
  sacada_ = true;
  QuitaSesionPanel(actual_);
}

bool TPegadoPanel::RestauraSiNoColocada() {
  // Restores only when the current piece was taken out from a slot and is still unplaced, or the
  // held piece was unplaced before and still is.
  const bool actualFuera = sacada_ && slotActual_ >= 0 && Sesiones[actual_].Posicion < 0;
  const bool editadaFuera =
      EsPieza(editada_) && !editadaColocada_ && Sesiones[editada_].Posicion < 0;
  if (!actualFuera && !editadaFuera) return false;
  if (actualFuera) QuitaBloque(actual_);  // a part the refusal may have left
  // The saved choices and reassignments are written back before the re-placement, so the block
  // goes back with its old rooms and teachers.
  for (const TAntes& a : antes_) {
    TSesion& s = Sesiones[a.Pieza];
    s.AulaElegida = a.AulaElegida;
    s.AulaGuardada = a.AulaGuardada;
    s.ProfesorElegido = a.ProfesorElegido;
    s.GrupoReasignado = a.GrupoReasignado;
    s.ProfesorReasignado = a.ProfesorReasignado;
    s.AulaReasignada = a.AulaReasignada;
  }
  if (actualFuera) {
    // The chosen teachers are counted again only when ColocaBloqueEntero returns 1.
    if (ColocaBloqueEntero(actual_, slotActual_) == 1)
      for (int j : PrimerasDeLinea(actual_)) CuentaProfesorElegido(j);
  }
  // Indicators are restored after the placement, so the saved values are the ones that remain.
  for (const TAntes& a : antes_) Sesiones[a.Pieza].Indicadores = a.Indicadores;
  SolucionModificada = modificadaAntes_;
  return true;
}

// ---------------------------------------------------------------------------------
// Page "Texto libre"

TPaginaTextoPanel MuestraTextoPanel(const TCeldaPanel& celda) {
  TPaginaTextoPanel p;
  // A held text loads the edit texts; otherwise the load is called with -1.
  CargaEdicionTexto(TextoEditado >= 0 ? TextoEditado : -1);
  // Filled in before the claim so that, if the claim fails, the page still shows the cell's owner.
  PrefijaPropietario(celda, p);
  // A record is claimed only when there is neither a current nor a held text, and it becomes the
  // current one.
  if (TextoActual == -1 && TextoEditado == -1) {
    const int k = ReclamaTextoLibre();
    if (k < 0) return p;
    TextoActual = k;
  }
  if (EsTexto(TextoActual)) {
    const TTextoLibre& t = TextosLibres[TextoActual];
    for (int k = 0; k < 5; ++k) p.Lineas[k] = LineaDe(t, k);
    p.Prof = Abrev(Profesores, t.Profesor);
    p.Grupo = Abrev(Grupos, t.Grupo);
    p.Aula = Abrev(Aulas, t.Aula);
    // Applied again so the cell's entity overrides the record's owner of the same kind.
    PrefijaPropietario(celda, p);
  }
  if (TextoActual >= 0) {
    p.Limpiar = p.Copiar = p.Poner = true;
    // Removing is offered only when the current record is placed.
    p.Quitar = EsTexto(TextoActual) && TextosLibres[TextoActual].Posicion != -1;
  }
  if (TextoEditado >= 0) p.Editar = p.Poner = p.Limpiar = true;
  return p;
}

void GuardaTextosPanel(const std::string lineas[5]) {
  for (int k = 0; k < 5; ++k) {
    const std::string& t = lineas[k];
    // An empty line is neither written nor compared with the held text.
    if (t.empty()) continue;
    // A line that differs from the held text drops the held text, leaving the current record as it
    // is.
    if (EsTexto(TextoEditado) && LineaDe(TextosLibres[TextoEditado], k) != t) TextoEditado = -1;
    if (EsTexto(TextoActual)) plat::setField(TextosLibres[TextoActual].Lineas[k], t);
    AnadeTextoLista(t);
  }
}

void SalidaCajaTextoPanel(int k, const std::string& texto) {
  // Any index outside 0 to 4 is ignored. Unlike GuardaTextosPanel, an empty text is also written
  // here.
  if (k < 0 || k >= 5) return;
  AnadeTextoLista(texto);
  if (EsTexto(TextoActual)) plat::setField(TextosLibres[TextoActual].Lineas[k], texto);
}

bool PonTextoPanel(const TCeldaPanel& celda, const std::string lineas[5], std::string_view prof,
                   std::string_view grupo, std::string_view aula) {
  const int slot = celda.Slot();
  // The current record is reused only when it already sits at the cell's slot; otherwise a new one
  // is claimed, and false is returned when none is free.
  if (!EsTexto(TextoActual) || TextosLibres[TextoActual].Posicion != slot) {
    const int k = ReclamaTextoLibre();
    if (k < 0) return false;
    TextoActual = k;
  }
  // The record becomes the held text before GuardaTextoLibre runs, whatever that call returns.
  TextoEditado = TextoActual;
  return GuardaTextoLibre(TextoActual, slot, lineas, prof, grupo, aula);
}
