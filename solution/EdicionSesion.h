// The session editor (TFormEditarSesion1) without its widgets: what its page "Sesión"
// shows for the shown piece, the steps of its buttons over the edit texts and the held
// session, the filter and positioning of its subject-line grid, and its page
// "Texto libre" (the held free text, its owners and storing it at the editor's cell).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/Modelo.h"

namespace plat {
class Cursor;
}

// Set while the editor positions its subject-line grid: the row changes it makes are not
// the user's and change no held session.
extern int32_t CargandoLineasEdicion;

// What the page "Sesión" shows for a piece.
struct TVistaSesionEdicion {
  std::string Asig, Prof, Grupo, Aula;        // labNomAsg, labProf, labGrup, labAula
  std::string CajaProf, CajaGrupo, CajaAula;  // the three "Reasignar a:" boxes
  bool CajasActivas = false;                  // only for an unplaced piece
  std::string Sesion, Tipo;                   // labSesion, labTipo
  std::string Duracion, Posicion;             // labses, labdh
  std::string ProfVar, AulaVar;               // labProfVar, labAulaVar
  bool Disgregar = false;                     // BDisgregar enabled
};

// Loads the edit texts from the held session (else the held free text) and describes
// piece p (-1: none; the labels then show the edit texts alone).
TVistaSesionEdicion MuestraSesionEdicion(int pieza);

// The first step of the buttons: the reassignment of an unplaced shown piece from its
// boxes against its labels, then a sessions text beginning with "." is emptied and the
// type text becomes the first 4 characters of the type label, trimmed.
void ReasignaEdicion(int pieza, std::string_view cajaProf, std::string_view cajaGrupo,
                     std::string_view cajaAula, std::string_view labProf, std::string_view labGrupo,
                     std::string_view labAula, std::string_view labTipo);

// Subject, group, teacher and room texts all empty: the buttons have nothing to look for.
bool TextosEdicionVacios();

// "&Otra Sesión" after its reassignment: the piece matching the edit texts from the shown
// piece, then the next first piece of its subject; the new shown piece (also held).
int OtraSesionEdicion(int mostrada);

// "&Buscar Sesión": the texts of the search dialog into the edit texts (the type stays).
void TextosBusquedaEdicion(std::string_view asig, std::string_view prof, std::string_view grupo,
                           std::string_view aula, std::string_view sesiones);
// Whether the search dialog's texts can be looked for, checked while it is open: nothing
// but blanks (the callers then look for nothing), or names the school knows with a subject
// among them; else false after the error box, and the edit texts stay as they were.
bool BusquedaAdmitida(std::string_view asig, std::string_view prof, std::string_view grupo,
                      std::string_view aula);
// Its search after the reassignment: the match from the shown piece, then the next piece
// of its ring; the new shown piece.
int BuscaSesionEdicionAnillo(int mostrada);

// No session and no free text: the six edit texts and the position emptied.
void VaciaTextosEdicion();

// "&Limpiar Sesión": nothing to place, the names and the "*" texts emptied.
void LimpiaEdicionSesion();

// "&Cerrar" after its reassignment: the match of the edit texts from the shown piece
// becomes the shown piece; its ring's "*" teachers are chosen again where the piece has
// neither a chosen nor a reassigned teacher. Returns the shown piece.
int CierraEdicionSesion(int mostrada);

// A row of the subject-line grid made current by the user: the edit texts take the row's
// names and first length, and the held session becomes the first unplaced piece that
// matches (else the first one). Returns it, -1 when none.
int FilaLineaEdicion(std::string_view asig, std::string_view prof, std::string_view grupo,
                     std::string_view aula, std::string_view sesi);

// The subject-line grid for piece p: the lines of its flexible connection, else of its
// connection, else its line alone; sets ConexionMostrada (and refreshes the cells of a
// flexible connection). Without a piece the grid is empty. false when the piece's line
// is not in the table (the table is then shown whole).
bool FiltraLineasEdicion(plat::Cursor& tabla, int pieza);
// Moves the grid to the first row naming the edit texts' subject, group, teacher ("*"
// matches any) and room ("*" matches any), telling the grid once at the end.
void SituaLineaEdicion(plat::Cursor& tabla);

// The fields of the subject-line table as the grid shows them: the titles below, ID
// hidden, and the flexible connection columns hidden while flexible connections are off.
void DeclaraCamposEdicion(plat::Cursor& tabla);
// The title of a column of the subject-line grid ("~" breaks it); the flexible
// connection columns have none while flexible connections are off.
std::string TituloColumnaEdicion(std::string_view campo);
// The colours of a cell of the subject-line grid (model colours, 0x00BBGGRR): the subject
// name in ASIG, the connection in NCON and NCONFLEX. false: the grid's own colours.
bool ColoresLineaEdicion(std::string_view campo, std::string_view valor, int32_t& fondo,
                         int32_t& fuente);

// The page "Texto libre".
struct TTextoEdicion {
  bool Valido = false;  // a record is held
  std::string Lineas[5];
  std::string Prof, Grupo, Aula;
};
// Shows the held free text: a record is claimed when none is held (the limit box and
// nothing shown when none is free); its lines and owners, the owner of the editor's own
// kind being the editor's entity.
TTextoEdicion MuestraTextoEdicion(const TEntidad* entidades, int entidad);
// The owner boxes' prefill alone: the box of the entity table's kind gets its entity.
void PrefijaPropietario(TTextoEdicion& t, const TEntidad* entidades, int entidad);
// The slot of the editor's cell.
int SlotEdicion(int dia, int mediaHora);
// "&OK": the held text (or a claimed record) stored at the slot with its owners; once
// stored the record is the held text. A refusal or a missing free record changes nothing.
enum class TGuardaTexto { Guardado, Rechazado, SinRegistro };
TGuardaTexto GuardaTextoEdicion(const std::string lineas[5], std::string_view prof,
                                std::string_view grupo, std::string_view aula, int slot);
