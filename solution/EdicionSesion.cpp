/*
 * Holds the session editor's logic apart from its widgets. The fixed-size edit texts (EdicionAsig,
 * EdicionProf, EdicionGrupo, EdicionAula, EdicionSesiones, EdicionTipo) are the state its steps
 * share: the button steps write the dialog's texts into them, and the search calls
 * (BuscaSesionEdicion, IdentificaEdicion) then read them back. SesionEditada and TextoEditado name
 * the held session and the held free text. ReasignaEdicion is the first step of the buttons, ahead
 * of OtraSesionEdicion, BuscaSesionEdicionAnillo or CierraEdicionSesion. The grid functions filter
 * and position a plat::Cursor over the subject-line table by the piece's line and its connection.
 */
#include "solution/EdicionSesion.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "editing/TextosEdicion.h"
#include "engine/Eleccion.h"
#include "files/Errores.h"
#include "model/Retenida.h"
#include "model/Utilidades.h"
#include "platform/FixedText.h"
#include "platform/Table.h"
#include "solution/DistribucionSesiones.h"
#include "solution/Reasignacion.h"
#include "solution/TextosLibresEdicion.h"

// Zero means no positioning is under way; none of the functions in this file change it.
int32_t CargandoLineasEdicion = 0;

namespace {

// Checks both UltimaSesion and MaxSesiones, so a last-used index past the array's end cannot let
// an index through; a null Sesiones rejects every index.
bool EsPieza(int p) {
  return Sesiones && p >= 0 && p <= UltimaSesion && p < MaxSesiones;
}

// Trims spaces only, not other blanks: "  AB " gives "AB", and a field of nothing but spaces gives
// an empty string.
std::string Recorta(std::string_view t) {
  std::size_t a = 0, b = t.size();
  while (a < b && t[a] == ' ') ++a;
  while (b > a && t[b - 1] == ' ') --b;
  return std::string(t.substr(a, b - a));
}

// Copies the edit field, bounded by TamEdicion, into an owned string, so later writes to the field
// don't change the result.
std::string Texto(const char* campo) {
  return std::string(plat::fieldView(campo, TamEdicion));
}

// Gives an empty string for a null table or an index EsIndiceValido rejects, so an unset
// reassignment shows an empty box.
std::string Abrev(const TEntidad* tabla, int32_t i) {
  if (!tabla || !EsIndiceValido(i, MaxEntidades(tabla))) return {};
  return std::string(plat::fieldView(tabla[i].ABREV));
}

// Any negative number means the piece is in no connection; numbers at or past the table size are
// treated the same way.
bool TieneConexion(int16_t n) {
  return n >= 0 && n < MaxEntradasConexion;
}

// A connection number as the subject-line table writes it ("%03d", or blank).
int NumeroConexion(const std::string& texto) {
  // atoi skips leading spaces and stops at the first non-digit, so "007" gives 7. Blank text also
  // gives 0, which is a valid number, so the callers test for empty text first.
  return std::atoi(texto.c_str());
}

}  // namespace

// The edit texts are reloaded first, with the held session taking priority over the held free
// text, because every label below is read from them.
TVistaSesionEdicion MuestraSesionEdicion(int pieza) {
  if (SesionEditada >= 0)
    CargaEdicionSesion(SesionEditada);
  else if (TextoEditado >= 0)
    CargaEdicionTexto(TextoEditado);
  TVistaSesionEdicion v;
  // With no valid piece, the boxes, the position and the duration stay empty, and CajasActivas and
  // Disgregar stay false.
  const TSesion* s = EsPieza(pieza) ? &Sesiones[pieza] : nullptr;
  v.Asig = Texto(EdicionAsig);
  v.Prof = Texto(EdicionProf);
  v.Grupo = Texto(EdicionGrupo);
  v.Aula = Texto(EdicionAula);
  if (s) {
    v.CajaProf = Abrev(Profesores, s->ProfesorReasignado);
    v.CajaGrupo = Abrev(Grupos, s->GrupoReasignado);
    v.CajaAula = Abrev(Aulas, s->AulaReasignada);
    // The boxes are editable only for an unplaced piece, which is the only case ReasignaEdicion
    // passes on to ReasignaSesion.
    v.CajasActivas = s->Posicion < 0;
  }
  v.Sesion = Texto(EdicionSesiones);
  v.Tipo = Texto(EdicionTipo);
  if (s) {
    v.Posicion = std::string(plat::fieldView(EdicionPosicion));
    // The duration label depends on whether the piece is split; e.g. the message, then " ", then a
    // sessions text of "2".
    v.Duracion =
        (s->Partida ? TextoDeMensaje("SSesActDisg", "Sesi\xF3n actual disgregada - Duraci\xF3n :")
                    : TextoDeMensaje("SSesAct", "Sesi\xF3n actual - Duraci\xF3n :")) +
        " " + v.Sesion;
  }
  v.ProfVar = Texto(EdicionProfIndet);
  v.AulaVar = Texto(EdicionAulaPatron);
  // Splitting is offered only for a session of several pieces that has no flexible connection.
  v.Disgregar = s && s->NumPiezas > 1 && !TieneConexion(s->NCONFLEX);
  return v;
}

void ReasignaEdicion(int pieza, std::string_view cajaProf, std::string_view cajaGrupo,
                     std::string_view cajaAula, std::string_view labProf, std::string_view labGrupo,
                     std::string_view labAula, std::string_view labTipo) {
  // A placed piece keeps its reassignment whatever its boxes say.
  if (EsPieza(pieza) && Sesiones[pieza].Posicion < 0)
    ReasignaSesion(pieza, cajaProf, cajaGrupo, cajaAula, labProf, labGrupo, labAula);
  // The whole sessions text is cleared when its first character is '.', not just that character.
  if (EdicionSesiones[0] == '.') plat::setField(EdicionSesiones, TamEdicion, "");
  // The type text goes through TextoDeCaja, as the search dialog's box texts do.
  plat::setField(EdicionTipo, TamEdicion, TextoDeCaja(labTipo));
}

// Only the four name texts count; the sessions and type texts are ignored.
bool TextosEdicionVacios() {
  return Texto(EdicionAsig).empty() && Texto(EdicionGrupo).empty() && Texto(EdicionProf).empty() &&
         Texto(EdicionAula).empty();
}

int OtraSesionEdicion(int mostrada) {
  // With no piece shown, the search starts at piece 0.
  const int inicio = mostrada < 0 ? 0 : mostrada;
  const int f = BuscaSesionEdicion(inicio);
  int g;
  // BuscaSesionEdicion gives -1 when no piece matches the edit texts.
  if (f == -1) {
    // Nothing matches the texts: step on from the shown piece, never from an unrelated
    // piece 0 when none is shown.
    g = mostrada < 0 ? -1 : OtraSesion(inicio);
  } else {
    // The match becomes the shown piece even when OtraSesion then finds nothing. E.g. shown 5,
    // match 8, OtraSesion(8) = 12 returns 12; if OtraSesion gives -1, it returns 8.
    mostrada = f;
    g = OtraSesion(f);
  }
  if (g >= 0) mostrada = g;
  // The result becomes the held session as well, including -1 when nothing was shown or found.
  SesionEditada = mostrada;
  return mostrada;
}

// Overwrites the five search texts; the type text keeps its value.
void TextosBusquedaEdicion(std::string_view asig, std::string_view prof, std::string_view grupo,
                           std::string_view aula, std::string_view sesiones) {
  plat::setField(EdicionAsig, TamEdicion, TextoDeCaja(asig));
  plat::setField(EdicionProf, TamEdicion, TextoDeCaja(prof));
  plat::setField(EdicionGrupo, TamEdicion, TextoDeCaja(grupo));
  plat::setField(EdicionAula, TamEdicion, TextoDeCaja(aula));
  plat::setField(EdicionSesiones, TamEdicion, TextoDeCaja(sesiones));
}

bool BusquedaAdmitida(std::string_view asig, std::string_view prof, std::string_view grupo,
                      std::string_view aula) {
  // Texts that are all blank pass without IdentificaEdicion being run.
  if (TextoDeCaja(asig).empty() && TextoDeCaja(prof).empty() && TextoDeCaja(grupo).empty() &&
      TextoDeCaja(aula).empty())
    return true;
  // The check reads the edit texts: they get the dialog's texts only while it runs.
  char* const textos[] = {EdicionAsig, EdicionProf, EdicionGrupo, EdicionAula};
  // The four fields are saved whole, TamEdicion bytes each, so they are restored exactly whatever
  // IdentificaEdicion returns.
  char antes[4][TamEdicion];
  for (int k = 0; k < 4; ++k) std::memcpy(antes[k], textos[k], TamEdicion);
  plat::setField(EdicionAsig, TamEdicion, TextoDeCaja(asig));
  plat::setField(EdicionProf, TamEdicion, TextoDeCaja(prof));
  plat::setField(EdicionGrupo, TamEdicion, TextoDeCaja(grupo));
  plat::setField(EdicionAula, TamEdicion, TextoDeCaja(aula));
  // The four identified indices are thrown away; only a return code of zero counts as a pass.
  int32_t n = Ninguno, g = Ninguno, p = Ninguno, a = Ninguno;
  const bool bien = IdentificaEdicion(n, g, p, a) == 0;
  // The fields are restored before returning, so the held session's texts survive the check.
  for (int k = 0; k < 4; ++k) std::memcpy(textos[k], antes[k], TamEdicion);
  return bien;
}

int BuscaSesionEdicionAnillo(int mostrada) {
  // With no match, the search keeps the shown piece. Unlike OtraSesionEdicion, this does not
  // change SesionEditada.
  const int f = BuscaSesionEdicion(mostrada < 0 ? 0 : mostrada);
  if (f >= 0) mostrada = f;
  if (EsPieza(mostrada)) {
    const int siguiente = SiguienteEnAnillo(mostrada);
    // It moves on only when the next piece in the ring is a valid piece; a shown piece of -1 is
    // returned unchanged.
    if (EsPieza(siguiente)) mostrada = siguiente;
  }
  return mostrada;
}

void VaciaTextosEdicion() {
  for (char* t :
       {EdicionAsig, EdicionGrupo, EdicionProf, EdicionAula, EdicionSesiones, EdicionTipo})
    plat::setField(t, TamEdicion, "");
  // The position field is cleared without a TamEdicion bound, and its number is set to -1.
  plat::setField(EdicionPosicion, "");
  EdicionPosicionNum = -1;
}

// SesionAColocar becomes -1. The sessions and type texts keep their values; only the names and the
// two "*" texts are emptied.
void LimpiaEdicionSesion() {
  SesionAColocar = -1;
  for (char* t :
       {EdicionAsig, EdicionProf, EdicionGrupo, EdicionAula, EdicionProfIndet, EdicionAulaPatron})
    plat::setField(t, TamEdicion, "");
}

int CierraEdicionSesion(int mostrada) {
  // The search starts at the shown piece as it is, without the clamp to 0 the other searches
  // apply.
  const int f = BuscaSesionEdicion(mostrada);
  if (f >= 0) mostrada = f;
  if (!EsPieza(mostrada)) return mostrada;
  // The callback returns true for every piece, so the whole ring is visited.
  RecorreAnillo(mostrada, [](int m) {
    TSesion& s = Sesiones[m];
    // Pieces whose line lies outside the subject-line table are skipped.
    if (s.Linea < 0 || s.Linea >= NumLineasAsig) return true;
    // A negative chosen teacher is replaced by Ninguno before it is compared with Indeterminado.
    if (s.ProfesorElegido < 0) s.ProfesorElegido = Ninguno;
    // Only a "*" teacher is chosen again, and only when neither the chosen nor the reassigned
    // teacher is below Indeterminado.
    if (s.Profesor == Indeterminado && s.ProfesorElegido >= Indeterminado &&
        s.ProfesorReasignado >= Indeterminado)
      EligeIndeterminados(m, 0);
    return true;
  });
  return mostrada;
}

int FilaLineaEdicion(std::string_view asig, std::string_view prof, std::string_view grupo,
                     std::string_view aula, std::string_view sesi) {
  // The row's names are trimmed so they compare equal to the trimmed texts used elsewhere.
  plat::setField(EdicionAsig, TamEdicion, Recorta(asig));
  plat::setField(EdicionProf, TamEdicion, Recorta(prof));
  plat::setField(EdicionGrupo, TamEdicion, Recorta(grupo));
  plat::setField(EdicionAula, TamEdicion, Recorta(aula));
  // Only the first character of the row's sessions is kept; an empty value stays empty.
  plat::setField(EdicionSesiones, TamEdicion, sesi.substr(0, 1));
  const int f = BuscaSesionEdicion(0);
  // When nothing matches, the held session is kept and -1 is returned.
  if (f >= 0) SesionEditada = f;
  return f;
}

bool FiltraLineasEdicion(plat::Cursor& tabla, int pieza) {
  // A closed cursor is left untouched.
  if (!tabla.isOpen()) return false;
  if (!EsPieza(pieza)) {
    tabla.setIndexName("ID");
    // Only rows with ID -1 remain, which leaves the grid empty.
    tabla.setRange({plat::Value(-1)}, {plat::Value(-1)});
    return true;
  }
  const TSesion& s = Sesiones[pieza];
  // The piece's own flexible connection is shown until the row is read. Its cells are refreshed
  // only when that number lies within the connection table.
  ConexionMostrada = s.NCONFLEX;
  if (TieneConexion(s.NCONFLEX)) RefrescaCeldasConexion(s.NCONFLEX, true, true);
  // The range is cancelled before findKey so the whole table is searched; on failure it stays
  // cancelled and the table shows whole.
  tabla.cancelRange();
  tabla.setIndexName("ID");
  if (!tabla.findKey({plat::Value(static_cast<int>(s.Linea))})) return false;
  // The row's ID is read before the index changes, because the cursor may move after that.
  const int id = tabla.field("ID").asInt();
  const std::string ncon = Recorta(tabla.field("NCON").asString());
  const std::string nconflex = Recorta(tabla.field("NCONFLEX").asString());
  // The row's columns take the place of the piece's value. A flexible connection comes first, then
  // the plain connection; e.g. NCONFLEX " 012" is trimmed to "012" and gives 12.
  ConexionMostrada = Ninguno;
  if (!nconflex.empty()) {
    tabla.setIndexName("NCONFLEX");
    tabla.setRangeEqual({plat::Value(nconflex)});
    ConexionMostrada = NumeroConexion(nconflex);
  } else if (!ncon.empty()) {
    tabla.setIndexName("NCON");
    tabla.setRangeEqual({plat::Value(ncon)});
    ConexionMostrada = NumeroConexion(ncon);
  } else {
    tabla.setIndexName("ID");
    tabla.setRangeEqual({plat::Value(id)});
  }
  return true;
}

void SituaLineaEdicion(plat::Cursor& tabla) {
  if (!tabla.isOpen()) return;
  const std::string asig = Texto(EdicionAsig), grupo = Texto(EdicionGrupo),
                    prof = Texto(EdicionProf), aula = Texto(EdicionAula);
  // Controls are disabled for the scan so the grid is not told about each row; it hears once,
  // after enableControls.
  tabla.disableControls();
  // The loop stops on the first match, with the cursor on it. With no match it ends at eof. The
  // comparison is exact after trimming, and a "*" anywhere in PROF or AULA0 matches any name.
  for (tabla.first(); !tabla.eof(); tabla.next()) {
    const std::string p = Recorta(tabla.field("PROF").asString());
    const std::string a = Recorta(tabla.field("AULA0").asString());
    if (Recorta(tabla.field("ASIG").asString()) == asig &&
        Recorta(tabla.field("GRUP").asString()) == grupo &&
        (p.find('*') != std::string::npos || p == prof) &&
        (a.find('*') != std::string::npos || a == aula))
      break;
  }
  tabla.enableControls();
}

void DeclaraCamposEdicion(plat::Cursor& tabla) {
  std::vector<plat::DeclaredField> campos;
  // Every declared field is copied, adjusted and declared again, in its original order.
  for (int i = 0; i < tabla.declaredCount(); ++i) {
    plat::DeclaredField d = tabla.declared(i);
    const std::string titulo = TituloColumnaEdicion(d.name);
    if (d.name == "NCONFLEX" || d.name == "NIVELCON") {
      // The flexible columns always take the computed title, which is empty while UsarConexFlex is
      // off.
      d.hidden = !UsarConexFlex;
      d.title = titulo;
    } else if (d.name == "ID") {
      // ID is hidden and keeps its own title.
      d.hidden = true;
    } else if (!titulo.empty()) {
      // Any other field without a known title keeps its own.
      d.title = titulo;
    }
    campos.push_back(std::move(d));
  }
  tabla.declareFields(std::move(campos));
}

std::string TituloColumnaEdicion(std::string_view campo) {
  // The lambda t returns TextoDeMensaje's text for the key, or the default; the parts are joined
  // with "~".
  const auto t = [](const char* clave, const char* defecto) {
    return TextoDeMensaje(clave, defecto);
  };
  if (campo == "ASIG") return t("SAsig", "Asig.");
  if (campo == "GRUP") return t("SGrupo", "Grupo");
  if (campo == "PROF") return t("SProf", "Prof.");
  if (campo == "AULA0") return t("SAula", "Aula");
  if (campo == "NALUM")
    return t("SNalum",
             "N\xBA~"
             "Alum");
  if (campo == "NHORAS") return t("SNHor", "N\xBA~Hor");
  if (campo == "SESI") return t("SSesiones", "Sesiones");
  if (campo == "TIPO") return t("STipo", "Tipo");
  if (campo == "NCON") return t("SConex", "Conex");
  if (campo == "SESICON") return t("SSesiones", "Sesiones") + "~" + t("SConexion", "Conexi\xF3n");
  if (campo == "EDIFICIO") return t("SEdif", "Edif");
  // Checked before the two titles below, so that while flexible connections are off they get none.
  if (!UsarConexFlex && (campo == "NCONFLEX" || campo == "NIVELCON")) return {};
  if (campo == "NCONFLEX") return t("SConex", "Conex") + "~" + t("SFlex", "Flex");
  if (campo == "NIVELCON")
    return t("SNivel", "Nivel") + "~" + t("SCon", "Con") + t("SFlex", "Flex");
  return {};
}

bool ColoresLineaEdicion(std::string_view campo, std::string_view valor, int32_t& fondo,
                         int32_t& fuente) {
  // A rejected value returns false and leaves fondo and fuente as they were.
  const std::string v = Recorta(valor);
  if (campo == "ASIG") {
    if (!NomAsigs) return false;
    // The subject name is looked up with -1 as the second argument; a null table or an unknown
    // name falls back to the grid's colours.
    const int32_t i = BuscaNomAsig(v.c_str(), -1);
    if (!EsIndiceValido(i, MaxNomAsigs)) return false;
    fondo = NomAsigs[i].COLORFONDO;
    fuente = NomAsigs[i].COLORFUENT;
    return true;
  }
  // An empty value, a missing connection table or a number out of range returns false. The value
  // is trimmed first, so " 7" gives 7.
  if ((campo == "NCON" || campo == "NCONFLEX") && !v.empty() && Conexiones) {
    const int n = NumeroConexion(v);
    if (n < 0 || n >= MaxEntradasConexion) return false;
    fondo = Conexiones[n].COLORFONDO;
    fuente = Conexiones[n].COLORFUENT;
    return true;
  }
  return false;
}

void PrefijaPropietario(TTextoEdicion& t, const TEntidad* entidades, int entidad) {
  // The table pointer is compared with the three global tables, and only the box of the matching
  // kind is overwritten; an invalid entity leaves every box as it was.
  if (!entidades || !EsIndiceValido(entidad, MaxEntidades(entidades))) return;
  const std::string a = Abrev(entidades, entidad);
  if (entidades == Profesores) t.Prof = a;
  if (entidades == Grupos) t.Grupo = a;
  if (entidades == Aulas) t.Aula = a;
}

TTextoEdicion MuestraTextoEdicion(const TEntidad* entidades, int entidad) {
  TTextoEdicion t;
  // With no held text a record is claimed and becomes the held one. If none can be claimed, the
  // result keeps Valido false and empty lines.
  if (TextoEditado == -1) {
    const int r = ReclamaTextoLibre();
    if (r < 0) return t;
    TextoEditado = r;
  }
  if (!TextosLibres || !EnRango(TextoEditado, MaxTextosLibres)) return t;
  // The edit texts are loaded from the record before its lines and owners are copied.
  CargaEdicionTexto(TextoEditado);
  const TTextoLibre& r = TextosLibres[TextoEditado];
  t.Valido = true;
  for (int k = 0; k < 5; ++k) t.Lineas[k] = std::string(plat::fieldView(r.Lineas[k]));
  t.Prof = Abrev(Profesores, r.Profesor);
  t.Grupo = Abrev(Grupos, r.Grupo);
  t.Aula = Abrev(Aulas, r.Aula);
  // Applied last, so the editor's own entity overrides the record's owner of the same kind.
  PrefijaPropietario(t, entidades, entidad);
  return t;
}

int SlotEdicion(int dia, int mediaHora) {
  // Counts half-hours from the start of the week: with NumHoras 8, day 2, half-hour 3 gives 2*16+3
  // = 35.
  return dia * NumHoras * 2 + mediaHora;
}

TGuardaTexto GuardaTextoEdicion(const std::string lineas[5], std::string_view prof,
                                std::string_view grupo, std::string_view aula, int slot) {
  // A held index out of range claims a new record. That record becomes the held text only once
  // GuardaTextoLibre accepts it.
  int r = TextoEditado;
  if (!EnRango(r, MaxTextosLibres)) {
    r = ReclamaTextoLibre();
    if (r < 0) return TGuardaTexto::SinRegistro;
  }
  if (!GuardaTextoLibre(r, slot, lineas, prof, grupo, aula)) return TGuardaTexto::Rechazado;
  TextoEditado = r;
  return TGuardaTexto::Guardado;
}
