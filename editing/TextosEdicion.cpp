/*
 * Keeps the edit texts of the piece or free text being worked on, turns them into the status line
 * and the information-panel text, and finds pieces from what the user typed. CargaEdicionSesion
 * and CargaEdicionTexto fill the fixed fields from the model and show them through the installed
 * TAvisosEdicion. IdentificaEdicion resolves the typed abbreviations to indices, and
 * BuscaSesionEdicion and OtraSesion walk the piece table with wraparound to pick the next match.
 * The routines share these globals with SesionAColocar and TextoAColocar: loading a piece drops
 * any held free text, loading a valid free text drops the held piece, and a search that finds
 * nothing clears SesionAColocar.
 */
#include "editing/TextosEdicion.h"

#include <cstdio>
#include <string>

#include "editing/Edicion.h"
#include "engine/Error.h"
#include "model/Mensajes.h"
#include "model/Modelo.h"
#include "model/TextosLibres.h"
#include "model/Utilidades.h"
#include "platform/FixedText.h"
#include "platform/MessageService.h"
#include "platform/Numbers.h"

char EdicionAsig[TamEdicion];
char EdicionGrupo[TamEdicion];
char EdicionProf[TamEdicion];
char EdicionAula[TamEdicion];
char EdicionSesiones[TamEdicion];
char EdicionTipo[TamEdicion];
char EdicionPosicion[TamEdicionPosicion];
char EdicionProfIndet[TamEdicion];
char EdicionAulaPatron[TamEdicion];
// Starts at -1, and CargaEdicionSesion and CargaEdicionTexto set it back to -1 whenever they clear
// the position texts.
int32_t EdicionPosicionNum = -1;

namespace {

// The sink used while no window is installed: its methods do nothing, so callers never have to
// test avisos for null.
TAvisosEdicion avisosNulos;
TAvisosEdicion* avisos = &avisosNulos;

// A piece index is usable only when the table exists and the index lies within both the last used
// piece and the table's capacity.
bool EsPieza(int i) {
  return Sesiones && i >= 0 && i <= UltimaSesion && i < MaxSesiones;
}

std::string Abrev(const TEntidad* tabla, int32_t indice) {
  if (!tabla || !EsIndiceValido(indice, MaxEntidades(tabla))) return {};
  return plat::fieldString(tabla[indice].ABREV);
}

std::string AbrevAsig(int32_t indice) {
  if (!NomAsigs || !EsIndiceValido(indice, MaxNomAsigs)) return {};
  return plat::fieldString(NomAsigs[indice].ABREV);
}

// "(abbreviation)" of a reassigned entity, empty when it has none.
std::string Reasignada(const TEntidad* tabla, int32_t indice) {
  const std::string a = Abrev(tabla, indice);
  return a.empty() ? a : "(" + a + ")";
}

std::string Hora(int slot) {
  char buf[32];
  plat::formatTo(buf, sizeof buf, "%1.1f", (slot % MediasDia() + 2) * 0.5);
  return buf;
}

// "Sin colocar", or "Día: d, Hora: h" with the day from 1 and the hour of the half-hour.
std::string TextoPosicion(int slot) {
  if (slot < 0) return TextoDeMensaje("SSinColocar", "Sin colocar");
  return TextoDeMensaje("SDia",
                        "D\xED"
                        "a") +
         ": " + std::to_string(slot / MediasDia() + 1) + ", " + TextoDeMensaje("SHora", "Hora") +
         ": " + Hora(slot);
}

// The length of a session of n pieces in hours: "1", "2", "1\xBD".
std::string Duracion(int piezas) {
  // UsarMediasHoras makes each piece one half hour, else two: 3 pieces give 3 halves, shown as "1"
  // plus SignoMedio, or 6 halves, shown as "3".
  const int medias = piezas * (2 - (UsarMediasHoras ? 1 : 0));
  std::string t = std::to_string(medias / 2);
  if (medias % 2) t += SignoMedio;
  return t;
}

// Reads the fixed-size field through plat::fieldView with the field's own size as the bound.
std::string Campo(const char* campo, int tamano) {
  return std::string(plat::fieldView(campo, static_cast<std::size_t>(tamano)));
}

// Both targets always get their text together; an empty pair blanks the status line and the panel
// at once.
void Muestra(const std::string& estado, const std::string& panel) {
  avisos->LineaEstado(estado);
  avisos->SesionEditada(panel);
}

// Errors use the Stop icon and a single OK button, with TituloAtencion as the title.
void Error(const std::string& texto) {
  plat::showMessage(texto, plat::fieldView(TituloAtencion), plat::MsgIcon::Stop,
                    plat::MsgButtons::Ok);
}

// Whether a piece whose teacher is "*" may be the typed teacher's: its chosen teacher when
// it has one, else one of the ten teachers of its pool row; a piece without a valid row
// may be anyone's.
bool BolsaAdmite(const TSesion& s, int32_t profesor) {
  if (EsIndiceValido(s.ProfesorElegido, MaxProfesores)) return s.ProfesorElegido == profesor;
  // Without a real line, a pool table or a filled pool row there is nothing to restrict, so the
  // piece matches any typed teacher.
  if (!TieneLineaReal(s) || !AsigProfs || !EsIndiceValido(s.FilaBolsa, MaxAsigProfs) ||
      AsigProfs[s.FilaBolsa].id == Ninguno)
    return true;
  for (int32_t p : AsigProfs[s.FilaBolsa].Profesores)
    if (p == profesor) return true;
  return false;
}

// Common end of failed searches: shows the unknown-session text in the position field, drops the
// held piece and returns -1 for the caller to pass on.
int NoEncontrada() {
  plat::setField(EdicionPosicion, TextoDeMensaje("SSesDesc", "Sesi\xF3n desconocida"));
  SesionAColocar = -1;
  return -1;
}

}  // namespace

void PonAvisosEdicion(TAvisosEdicion* a) {
  // Null puts back the silent sink, so AvisosEdicion always has an object to return.
  avisos = a ? a : &avisosNulos;
}

TAvisosEdicion& AvisosEdicion() {
  return *avisos;
}

void CargaEdicionSesion(int pieza) {
  std::string grupoR, profR, aulaR;
  // An invalid index clears every edit text and the position but leaves SesionAColocar as it was;
  // only the other branch holds the piece.
  if (!EsPieza(pieza) || !TieneLineaReal(Sesiones[pieza])) {
    for (char* t : {EdicionAsig, EdicionGrupo, EdicionProf, EdicionAula, EdicionSesiones,
                    EdicionTipo, EdicionProfIndet, EdicionAulaPatron})
      plat::setField(t, TamEdicion, "");
    plat::setField(EdicionPosicion, "");
    EdicionPosicionNum = -1;
  } else {
    const TSesion& s = Sesiones[pieza];
    SesionAColocar = pieza;
    plat::setField(EdicionAsig, AbrevAsig(s.NomAsig));
    std::string prof = Abrev(Profesores, s.Profesor);
    // When the fixed teacher gives no abbreviation, the piece's chosen teacher is shown;
    // EdicionProfIndet separately records that the teacher is "*".
    if (prof.empty()) prof = Abrev(Profesores, s.ProfesorElegido);
    plat::setField(EdicionProf, prof);
    plat::setField(EdicionProfIndet, s.Profesor == Indeterminado ? "*" : "");
    plat::setField(EdicionGrupo, Abrev(Grupos, s.Grupo));
    std::string aula = Abrev(Aulas, s.Aula);
    if (aula.empty()) aula = Abrev(Aulas, s.AulaElegida);
    plat::setField(EdicionAula, aula);
    // For a room still to be chosen, the pattern shown is the first room entry of the piece's
    // line.
    plat::setField(EdicionAulaPatron,
                   s.Aula == Indeterminado ? plat::fieldView(LineasAsig[s.Linea].AULA[0]) : "");
    plat::setField(EdicionSesiones, Duracion(s.NumPiezas));
    plat::setField(EdicionTipo, s.TIPO ? std::string(1, s.TIPO) : std::string());
    EdicionPosicionNum = s.Posicion;
    plat::setField(EdicionPosicion, TextoPosicion(s.Posicion));
    // The reassignment suffixes are filled only here, so a cleared editor shows none.
    grupoR = Reasignada(Grupos, s.GrupoReasignado);
    profR = Reasignada(Profesores, s.ProfesorReasignado);
    aulaR = Reasignada(Aulas, s.AulaReasignada);
  }

  // Whatever the branch, loading a piece releases a held free text; Posicion -1 leaves the emptied
  // copy without a slot.
  TextoAColocar = TTextoLibre{};
  TextoAColocar.Posicion = -1;

  const std::string asig = Campo(EdicionAsig, TamEdicion);
  // No subject text means nothing to describe, so both displays are blanked; a valid piece whose
  // subject has no abbreviation ends here too.
  if (asig.empty()) {
    Muestra("", "");
    return;
  }
  const std::string grupo = Campo(EdicionGrupo, TamEdicion);
  const std::string prof = Campo(EdicionProf, TamEdicion);
  const std::string aula = Campo(EdicionAula, TamEdicion);
  const std::string ses = Campo(EdicionSesiones, TamEdicion);
  const std::string tipo = Campo(EdicionTipo, TamEdicion);
  const std::string pos = Campo(EdicionPosicion, TamEdicionPosicion);
  // The labels are joined, not used as a format, so a translated label cannot read an
  // argument that is not there.
  const std::string estado =
      TextoDeMensaje("SAsig", "Asig") + ": " + asig + "  " + TextoDeMensaje("SGrup", "Grup") +
      ": " + grupo + grupoR + "  " + TextoDeMensaje("SProf", "Prof") + ": " + prof + profR + "  " +
      TextoDeMensaje("SAula", "Aula") + ": " + aula + aulaR + "  " + TextoDeMensaje("SSes", "Ses") +
      ": " + ses + "  " + TextoDeMensaje("STipo", "Tipo") + ": " + tipo + " (" + pos + ")";
  // The panel gets the same values as the status line without labels, with the position on a
  // second line.
  const std::string panel = asig + " " + grupo + grupoR + " " + prof + profR + " " + aula + aulaR +
                            "  " + ses + "  " + tipo + "  \n" + pos;
  Muestra(estado, panel);
}

void CargaEdicionTexto(int texto) {
  // Every record can be held, not only the first ones.
  if (TextosLibres && EnRango(texto, MaxTextosLibres)) {
    const TTextoLibre& t = TextosLibres[texto];
    SesionAColocar = -1;
    TextoAColocar = t;
    EdicionPosicionNum = t.Posicion;
    plat::setField(EdicionPosicion, TextoPosicion(t.Posicion));
  } else {
    EdicionPosicionNum = -1;
    plat::setField(EdicionPosicion, "");
  }
  // A bad index and a valid free text with Posicion -1 both end here with blank displays, though
  // in the second case the text stays held.
  if (EdicionPosicionNum == -1) {
    Muestra("", "");
    return;
  }
  // Reached only when the first branch ran, so the index is known to be valid.
  const TTextoLibre& t = TextosLibres[texto];
  const std::string grupo = Abrev(Grupos, t.Grupo);
  const std::string prof = Abrev(Profesores, t.Profesor);
  const std::string aula = Abrev(Aulas, t.Aula);
  const std::string linea(plat::fieldView(t.Lineas[0]));
  const std::string pos = Campo(EdicionPosicion, TamEdicionPosicion);
  const std::string estado = TextoDeMensaje("SGrup", "Grup") + ": " + grupo + "  " +
                             TextoDeMensaje("SProf", "Prof") + ": " + prof + "  " +
                             TextoDeMensaje("SAula", "Aula") + ": " + aula + "  " +
                             TextoDeMensaje("STexto", "Texto") + ": " + linea + "  (" + pos + ")";
  Muestra(estado, grupo + " " + prof + " " + aula + " " + linea + " \n" + pos);
}

// Fields are checked in the order subject, group, teacher, room; the first failure shows its box
// and returns 1 with the outputs only partly assigned. A blank group, teacher or room gives
// Ninguno, which BuscaSesionEdicion treats as no filter.
int IdentificaEdicion(int32_t& nomAsig, int32_t& grupo, int32_t& profesor, int32_t& aula) {
  const std::string asig = Campo(EdicionAsig, TamEdicion);
  if (asig.empty()) {
    Error(TextoDeMensaje("SEscriAsig", "Se debe escribir un nombre de asignatura."));
    return 1;
  }
  nomAsig = BuscaNomAsig(asig.c_str(), -1);
  if (nomAsig == Ninguno) {
    Error(TextoDeMensaje("SAsigDesc", "Asignatura desconocida."));
    return 1;
  }
  grupo = profesor = aula = Ninguno;
  const std::string g = Campo(EdicionGrupo, TamEdicion);
  if (!g.empty() && (grupo = BuscaEntidad(Grupos, g.c_str(), -1)) == Ninguno) {
    Error("Grupo desconocido.");
    return 1;
  }
  const std::string p = Campo(EdicionProf, TamEdicion);
  if (!p.empty() && (profesor = BuscaEntidad(Profesores, p.c_str(), -1)) == Ninguno) {
    Error(TextoDeMensaje("SProfDesc", "Profesor desconocido."));
    return 1;
  }
  const std::string a = Campo(EdicionAula, TamEdicion);
  if (!a.empty() && (aula = BuscaEntidad(Aulas, a.c_str(), -1)) == Ninguno) {
    Error(TextoDeMensaje("SAulaDesc", "Aula desconocida."));
    return 1;
  }
  return 0;
}

int BuscaSesionEdicion(int inicio) {
  int32_t asig = Ninguno, grupo = Ninguno, prof = Ninguno, aula = Ninguno;
  if (IdentificaEdicion(asig, grupo, prof, aula)) {
    SesionAColocar = -1;
    return -1;
  }
  // largo is compared only when the length field is non-empty.
  const int largo = ElementoPatron(EdicionSesiones, 0);
  const bool conLargo = EdicionSesiones[0] != 0;
  const bool conTipo = EdicionTipo[0] != 0;
  const std::string aulaTecleada = Campo(EdicionAula, TamEdicion);
  if (inicio < 0) inicio = 0;

  // A piece matches when every typed filter holds; an untyped group, teacher or room accepts any
  // piece.
  auto coincide = [&](const TSesion& s, bool soloSinColocar) {
    if (s.NomAsig != asig) return false;
    if (grupo != Ninguno && s.Grupo != grupo) return false;
    // A fixed teacher must equal the typed one; a "*" teacher passes when BolsaAdmite accepts the
    // typed teacher for that piece.
    if (prof != Ninguno && s.Profesor != prof &&
        !(s.Profesor == Indeterminado && BolsaAdmite(s, prof)))
      return false;
    if (aula != Ninguno) {
      if (s.Aula == Indeterminado && TieneLineaReal(s)) {
        // The room chosen for the piece, or any room the line's entries admit.
        if (s.AulaElegida != aula && !LineaAdmiteAula(LineasAsig[s.Linea], aulaTecleada.c_str()))
          return false;
      } else if (s.Aula != aula) {
        return false;
      }
    }
    // Length is compared only on the first piece (NumPieza 0) of a session that is not Partida,
    // counted in half hours: with UsarMediasHoras off, a 2-piece session measures 4.
    if (conLargo && s.NumPieza == 0 && !s.Partida &&
        s.NumPiezas * (2 - (UsarMediasHoras ? 1 : 0)) != largo)
      return false;
    if (conTipo && s.TIPO != EdicionTipo[0]) return false;
    return !soloSinColocar || s.Posicion < 0;
  };

  int hallada = -1;
  if (Sesiones && UltimaSesion >= 0) {
    // int64_t keeps inicio + total from overflowing int. Each walk visits every piece once,
    // wrapping: with UltimaSesion 9 and inicio 7 it tries 7, 8, 9, 0 and so on up to 6.
    const int64_t total = static_cast<int64_t>(UltimaSesion) + 1;
    for (int vuelta = 0; vuelta < 2 && hallada < 0; ++vuelta) {
      // From 0 the first walk looks for an unplaced piece, the second for any.
      const bool soloSinColocar = inicio == 0 && vuelta == 0;
      // A nonzero start makes a single walk that accepts placed pieces too.
      if (vuelta == 1 && inicio != 0) break;
      for (int64_t i = inicio; i < inicio + total && hallada < 0; ++i) {
        const int k = static_cast<int>(i % total);
        if (coincide(Sesiones[k], soloSinColocar)) hallada = k;
      }
    }
  }
  if (hallada < 0) {
    NoEncontrada();
    plat::showMessage(TextoDeMensaje("SSesNoExiste", "Esta sesi\xF3n no existe en los datos"),
                      plat::fieldView(TituloAtencion), plat::MsgIcon::Exclamation,
                      plat::MsgButtons::Ok);
    return -1;
  }

  SesionAColocar = hallada;
  const TSesion& s = Sesiones[hallada];
  // For an unplaced piece whose room is to be chosen, each piece visited through RecorreAnillo
  // that has the typed teacher and a room to choose takes the typed room as its chosen one, which
  // is Ninguno when no room was typed; a chosen room left at -1 becomes Ninguno.
  if (s.Aula == Indeterminado && s.Posicion < 0) {
    RecorreAnillo(hallada, [&](int j) {
      TSesion& m = Sesiones[j];
      if (m.Profesor == prof && m.Aula == Indeterminado) m.AulaElegida = aula;
      if (m.AulaElegida == -1) m.AulaElegida = Ninguno;
      return true;
    });
  }
  return hallada;
}

int OtraSesion(int pieza) {
  if (pieza < 0) return pieza;
  if (!EsPieza(pieza)) return NoEncontrada();
  const TSesion& s = Sesiones[pieza];
  // The teacher filter is the fixed teacher, or else the chosen one of a "*" teacher; it is
  // skipped when neither is a valid index, and the group filter is skipped when the piece has no
  // valid group.
  int32_t t = Ninguno;
  if (EsIndiceValido(s.Profesor, MaxProfesores))
    t = s.Profesor;
  else if (s.Profesor == Indeterminado && EsIndiceValido(s.ProfesorElegido, MaxProfesores))
    t = s.ProfesorElegido;
  const bool conGrupo = EsIndiceValido(s.Grupo, MaxGrupos);

  const int64_t total = static_cast<int64_t>(UltimaSesion) + 1;
  // Starts one past the piece and stops on the piece itself, so the piece comes back when it is a
  // first piece and no other matches; only first pieces (NumPieza 0) are candidates.
  for (int64_t i = pieza + 1; i <= pieza + total; ++i) {
    const int k = static_cast<int>(i % total);
    const TSesion& o = Sesiones[k];
    if (o.NomAsig != s.NomAsig || (conGrupo && o.Grupo != s.Grupo) || o.NumPieza != 0) continue;
    if (t != Ninguno && o.Profesor != t && !(o.Profesor == Indeterminado && o.ProfesorElegido == t))
      continue;
    SesionAColocar = k;
    // Only the position text is updated here; the other edit texts keep their values.
    if (o.Posicion < 0) {
      plat::setField(EdicionPosicion, TextoDeMensaje("SSinColocar", "Sin colocar"));
    } else {
      plat::setField(EdicionPosicion, "Dia: " + std::to_string(o.Posicion / MediasDia() + 1) +
                                          ", Hora: " + Hora(o.Posicion));
    }
    return k;
  }
  return NoEncontrada();
}

// Example: " ab  x" keeps its first four characters " ab ", which trim to "ab".
std::string TextoDeCaja(std::string_view caja) {
  caja = caja.substr(0, 4);
  while (!caja.empty() && caja.back() == ' ') caja.remove_suffix(1);
  while (!caja.empty() && caja.front() == ' ') caja.remove_prefix(1);
  return std::string(caja);
}
