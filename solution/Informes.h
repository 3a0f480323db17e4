// The report tables of the solution window: the eight session lists (which pieces each
// takes and the row that describes a piece), the teacher statistics and the teacher
// free hours, sorting by a column title, and the translated column titles with the
// columns the general parameters leave out. The tables belong to the data module and
// are shared by every solution window; the window passes the key of the list it shows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Table.h"

class TDataMod;

// 1 while a session list is being refilled (rows written then show nothing).
extern int32_t RellenandoInforme;
// The component name of the report table whose title was last clicked, then the field.
extern std::string ColumnaOrden;

// The keys: "sincolocar", "colocadas", "fijas", "marcadas", "libres", "noprohib",
// "nopref", "noalter" (the session lists), "infoprof", "profdisp".
bool EsListaSesiones(std::string_view clave);
plat::Cursor* TablaDeInforme(TDataMod& dm, std::string_view clave);
// The eight session-list keys in the order of their tables.
const std::vector<std::string>& ClavesListas();

// Whether the list takes the piece (the common tests included: a real line, the first
// piece of its session).
bool PiezaEnLista(std::string_view clave, int pieza);
// EscribeFilaInforme: appends the row of the piece to the list's table; nothing for a
// key that names no session list.
void EscribeFilaInforme(TDataMod& dm, std::string_view clave, int pieza, int fila);
// Empties and refills a session list from the model; returns the rows written.
int RellenaLista(TDataMod& dm, std::string_view clave);
// A fingerprint of what the lists are filled from (the sessions, their lines' connections
// and the abbreviations they show, the teachers' names and timetables that "Info. prof" and
// "Prof. disp" show): a list filled under another one is out of date.
uint64_t FirmaListas();
// "Info. prof" and "Prof. disp".
void RellenaInfoProf(TDataMod& dm);
void RellenaProfDisp(TDataMod& dm);

// A title click on field campo of the table of the key: its index tag becomes campo and
// ColumnaOrden names it. False (nothing changed) for another key, or a day-hour column
// of "profdisp" without a tag (Saturday, Sunday, hours 9 to 20).
bool OrdenaPorTitulo(TDataMod& dm, std::string_view clave, std::string_view campo);
// Whether the title of field campo of the table of the key is drawn red.
bool TituloEnRojo(TDataMod& dm, std::string_view clave, std::string_view campo);

// TraduceColumnas: the titles of the ten report tables from the language file, the
// flexible-connection columns shown only while flexible connections are in use and the
// day-hour columns of "profdisp" only inside the week (both come back when the setting
// changes again).
void TraduceColumnas(TDataMod& dm);
// The captions of the solution window's three search dialogs ("Buscar profesor", "Buscar
// grupo", "Buscar aula"); the data window's own searches are captioned as its lists.
std::string TituloBuscaProf();
std::string TituloBuscaGrup();
std::string TituloBuscaAula();
// The columns (field, title) that the search of the teachers (0), groups (1) or rooms (2)
// lists: the abbreviation and what names it.
std::vector<std::pair<std::string, std::string>> ColumnasBusca(int kind);
