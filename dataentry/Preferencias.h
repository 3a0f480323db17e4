// The availability and preference editor's logic: the owner (a teacher, group, room or
// subject line), the grid shown (the condition text laid over the hand-set grid), the
// keys typed into a cell, the storing of the hand-set grid (CUAD1, CUAD2) and of the
// condition text (PREF) into the owner's row and record, the grid-only cut, copy and
// paste, and the counts Tot, Real and Disp of the status line. The window (TFormPref)
// only shows and forwards.
//
// Slots follow the model's numbering: slot = day x NumHoras x 2 + hour x 2 + half; the
// editor's grid has one row per hour and two columns (the halves) per day.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dataentry/MarcoDatosComun.h"
#include "model/Modelo.h"

namespace plat {
class Cursor;
}

// Kinds of owner.
inline constexpr char PrefNinguno = 0;
inline constexpr char PrefProfesor = 'p';
inline constexpr char PrefGrupo = 'g';
inline constexpr char PrefAula = 'a';
inline constexpr char PrefLinea = 's';

// The CUAD1 part of a stored grid; the rest goes to CUAD2.
inline constexpr int AnchoCuad1 = 200;
// The condition text keeps at most this many bytes as stored (Windows-1252, a line
// break as CR LF, two bytes): the width of the tables' PREF field.
inline constexpr int LargoTextoPref = 80;

struct TEditorPref {
  char TipoPref = PrefNinguno;
  std::string AbrevPref;
  int LineaPref = -1;  // the subject line of an owner of kind 's'
  // The ID of the owner's row in the table it was loaded from (-1: none): its grid and
  // text are stored into that row whichever row the table has moved to since.
  int32_t IdFila = -1;
  char CuadroPropio[CeldasSemana];
  char CuadroMostrado[CeldasSemana];
  char CuadroCondicion[CeldasSemana];
  std::string TextoPref;
  bool CuadroEditable = false;
  // What Cortar or Copiar kept.
  char CuadroCopiado[CeldasSemana];
  std::string PrefCopiada;
  bool HayCopia = false;

  TEditorPref();
  // No owner: every grid free, no text.
  void Limpia();
};

// --- Grid geometry ---

// The slot of an hour and a grid column (both from 0).
int PosicionCuadro(int hora, int columna);
// Whether grid column c (from 0) shows: inside the week, and without half-hour mode only
// the first half of each day (it stands for the whole hour).
bool ColumnaVisible(int columna);
// The cell after (hora, columna) for the cursor moving on: the next visible column, at
// the last one column 0 of the next hour; the last cell stays where it is.
void SiguienteCelda(int& hora, int& columna);

// --- Codes and keys ---

// Whether the owner kind accepts the code in a cell: ". p x z a d o" for teachers and
// groups, and "1" to "9" too for rooms; nothing for others.
bool CodigoPermitido(char tipo, char codigo);
// The next code of the owner's Space cycle; a code outside the cycle, and any code for
// owners without one, gives 0.
char SiguienteCodigo(char tipo, char codigo);

struct TTeclaPref {
  char codigo = 0;       // what the cell takes (0: nothing written)
  bool avanzar = false;  // the cursor moves on after it
};
// A key typed into a cell that shows actual: Space cycles the code and stays, capitals
// become small letters, Enter only moves on, a code the owner does not take becomes ".".
TTeclaPref TeclaCelda(char tipo, char tecla, char actual);

// --- Composition and cell edits ---

// The grid shown for the owner: for a teacher, group or room the condition text expanded
// (every kind written) and, where it says nothing, the hand-set grid; for a subject line
// its combined grid (not editable); with no owner every cell free.
void ComponerCuadro(TEditorPref& e);
// The end of a cell edit: a code typed where the condition text leaves the cell free goes
// into the hand-set grid (without half-hour mode into both halves of the hour); anywhere
// else, and for an owner whose grid is not editable, the shown code is restored. True
// when the hand-set grid changed.
bool FinEdicionCelda(TEditorPref& e, int slot, char codigo);

// --- Stored forms ---

// CUAD1 and CUAD2 of a grid of `celdas` slots: the first min(celdas, 200) characters,
// then the rest (empty for a week of 200 slots or fewer).
std::pair<std::string, std::string> PartirCuadro(const char* cuadro, int celdas);
// A grid of `celdas` slots read from CUAD1 and CUAD2; a stored text shorter than its part
// (a week enlarged since it was stored) leaves those slots free ("."), and the slots past
// the week are free too.
void LeerCuadro(char* cuadro, const std::string& cuad1, const std::string& cuad2, int celdas);
// A condition text as the owner kind may hold it, in the canonical form of the condition
// language: alternation entries ("Alt") only for subject lines, capacity entries (a digit
// before "(") only for rooms.
std::string SaneaTextoPref(char tipo, const std::string& texto);
// The text form of a packed condition as its PREF field stores it: one entry a line, or
// the entries on one line apart by a blank when the lines would not fit the field. It
// may still be longer than LargoTextoPref (entries that fit in no form).
std::string TextoCondicionGuardado(const char* codigo);
// Whether a condition text fits its PREF field, as typed and as the owner kind stores it.
bool TextoPrefCabe(char tipo, const std::string& texto);
// The longest start of a text (Windows-1252, CR LF line breaks) that fits the PREF field,
// never ending between the CR and the LF of a line break.
std::string RecortaTextoPref(const std::string& texto);

// --- Storing into the owner's row and record ---

// The hand-set grid into CUAD1 and CUAD2 of the owner's row of the table (the row it was
// loaded from, also when the table has moved to another since) and into the owner's
// record (teacher, group or room, by abbreviation). Only for those owners. Sets
// DatosModificados, CambiosPestana and CambiosSinComprobar when the row changed; true then.
bool GuardarCuadro(const TEditorPref& e, plat::Cursor* tabla);
// The condition text (sanitised into TextoPref) into PREF of the owner's row and packed
// into its record. For a subject line: the line's packed PREF, and PREF of the line's row
// of `tabla` (the subject-lines table) when given. True when the stored text changed. A
// text that does not fit the field (TextoPrefCabe) stores nothing and leaves TextoPref.
bool GuardarTextoPref(TEditorPref& e, const std::string& texto, plat::Cursor* tabla);

// --- Clipboard of whole grids ---

void CopiarCuadro(TEditorPref& e);
// Copiar, then the owner's grid and text emptied and stored.
void CortarCuadro(TEditorPref& e, plat::Cursor* tabla);
// The grid and text kept go to the owner unchanged and are stored (the grid not for a
// subject line). Nothing without a copy.
void PegarCuadro(TEditorPref& e, plat::Cursor* tabla);

// --- Status line ---

struct TRecuentoPref {
  int anchoLeyenda = 0;  // pixels of the legend shown: 82 the letters, 186 with the digits
  std::string nombre;    // the owner line
  int tot = 0, real = 0, disp = 0;  // half-hours
};
TRecuentoPref Recuento(const TEditorPref& e);
// "Tot:%3.1f Real:%3.1f Disp:%3.1f " in hours, with the translated words.
std::string TextoRecuento(const TRecuentoPref& r);

// --- The default session pattern of a subject line ---

// The pattern of sessions for NHORAS: one-hour sessions up to 14 hours, two-hour sessions
// with a shorter last one up to 28, empty beyond (and for 0).
std::string SesionesPorDefecto(const std::string& nhoras);

// --- The owner of the current row ---

// Where the data window's current row is.
struct TOrigenPref {
  Pestana pestana = Pestana::Ninguna;
  // The table of the tab's records (teachers, groups, rooms); the departments table makes
  // the load do nothing.
  plat::Cursor* tablaEntidad = nullptr;
  bool departamentos = false;
  // Asignaturas: the subject-lines table on its current row, and the field of the grid's
  // selected column (GRUP, PROF, AULA0..AULA4 choose that owner).
  plat::Cursor* tablaAsig = nullptr;
  std::string campo;
  // The list tables searched for a line's group, teacher or room.
  plat::Cursor *listaGrupos = nullptr, *listaProfes = nullptr, *listaAulas = nullptr;
  // Pr/Gr/As: the line of the cross table's current cell (Ninguno: none).
  int32_t lineaCruce = Ninguno;
};
// Loads the owner of the current row into the editor and returns the table whose current
// row holds it (where its grid and text are stored), null when none: a teacher, group or
// room of its tab; on Asignaturas the line's group, teacher or room by the column (a
// missing, empty, "*" or unknown one makes the line itself the owner) or the line; on Pr/Gr/As the
// cross table's line (stored in memory only).
plat::Cursor* CargarPreferencias(TEditorPref& e, const TOrigenPref& o);

// --- Cell rules of the subject-line grids ---

// The rules of the current row of a lines table when the grid's cell moves: an ASIG typed
// as "." becomes "-" (nothing more), else an empty SESI with NHORAS takes the default
// pattern. conSesiones off: only the first rule. True when the row changed (and is posted).
bool ReglasCeldaLinea(plat::Cursor& t, bool conSesiones);
// The same rules on the current row of the department plan: "." becomes "-" and the
// session rule still applies after it; the row's THORAS follows its groups and hours.
// Each change is stored at once. True when the row changed.
bool ReglasCeldaPlan(plat::Cursor& t);
// The plan rules on every row the plan table shows (before its lines are checked): a line
// whose hours were typed and whose sessions were not gets the default split. The position
// is kept. Returns the rows changed.
int ReglasPlan(plat::Cursor& t);

// --- The preference summary ---

// The cells of the summary grid: NumDias x 2 + 1 columns, NumHoras + 3 rows (three heading
// rows); kind 1 subject lines, 2 groups, 3 teachers, 4 rooms, each filter the first four
// characters of its box, trimmed (an abbreviation or a pattern with "*").
std::vector<std::vector<std::string>> TablaResumenPref(int boton, const std::string& asig,
                                                       const std::string& grupo,
                                                       const std::string& profesor,
                                                       const std::string& aula);

// --- Cell colours ---

// Background and text colour (0x00BBGGRR) of a grid code: "." and unknown codes silver
// on black, "p" grey, "x" red, "z" purple, "o" navy (white text), "a" yellow, "d" aqua
// (black text), "1" to "9" black with white text.
struct TColoresCodigo {
  uint32_t fondo, texto;
};
TColoresCodigo ColoresCodigo(char codigo);
// The codes of the legend, in order: the seven letters first, then the digits.
inline constexpr char CodigosLeyenda[] = ".pxzado123456789";

// --- Subject colours (the colour sample of the subject-names tab) ---

// COLORFONDO, ESTILOFOND and COLORFUENT of a subject-names row; an empty colour text is
// "not set".
struct TColoresNomAsg {
  bool hayFondo = false;
  int32_t fondo = 0;
  int32_t estilo = 0;
  bool hayFuente = false;
  int32_t fuente = 0;
};
TColoresNomAsg LeeColoresNomAsg(plat::Cursor& t);
// Writes the three values (colours as decimal text) into the current row and posts it;
// false when the table has no row or the row cannot be edited.
bool EscribeColoresNomAsg(plat::Cursor& t, int32_t fondo, int32_t estilo, int32_t fuente);
