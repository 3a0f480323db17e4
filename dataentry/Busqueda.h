// Find and replace in one column of the table of the data window's shown tab. Texts are
// compared as Windows-1252 bytes; letters are compared without regard to case on request
// (accented letters too, by the language's own pairs).
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace plat {
class Cursor;
class RecordView;
}  // namespace plat

struct OpcionesBusqueda {
  bool mayoMin = true;           // letters compared without regard to case
  bool palabraCompleta = false;  // the whole field must equal the text
  bool adelante = true;          // down the table; false: up
};

// 1 when field text a matches searched text b: with palabraCompleta when they are equal,
// else when b occurs in a (an empty b occurs nowhere).
int CoincideTexto(std::string_view a, std::string_view b, const OpcionesBusqueda& op);

// Moves to the next (or previous) row whose field matches; the row current at the start
// is tested only with desdeActual (a new search starts on the row the user is on; a
// repeated one goes on after the row it found). 1 when found, 0 at the end of the table
// (the cursor then on the last row, or the first going up).
int BuscarSiguiente(plat::Cursor& t, const std::string& campo, const std::string& texto,
                    const OpcionesBusqueda& op, bool desdeActual = false);

// Whether any row the table shows matches (the cursor does not move).
bool HayCoincidencia(const plat::Cursor& t, const std::string& campo, const std::string& texto,
                     const OpcionesBusqueda& op);

// The navigators' search dialogs: the table's index whose first field is campo ("" when
// none), by which the dialog lists the rows while it searches that field.
std::string IndiceDeCampo(const plat::Cursor& t, std::string_view campo);
// Moves to the first row, in the table's order, whose field starts with the text (letters
// compared without regard to case); an empty text goes to the first row. False, and no
// move, when no row starts with it.
bool BuscaComienzo(plat::Cursor& t, const std::string& campo, const std::string& texto);

// Called after a row was edited and stored, so that the model follows the table.
using TrasEdicion = std::function<void(plat::Cursor&)>;

// Whether a row's field searched may not be changed by the user (a name while names are
// locked, the "*" row): replace leaves such a row as it is, as its grid cell does.
using FilaFija = std::function<bool(const plat::RecordView& fila)>;

// Replace: when the current row matches, its whole field takes the replacement (1);
// otherwise it searches as Buscar does (0 when nothing is found, 2 when it moved to a
// matching row). A value the field cannot take is refused with a box (-1), nothing stored;
// a matching row that may not change is left as it is (-2).
int Reemplazar(plat::Cursor& t, const std::string& campo, const std::string& texto,
               const std::string& reemplazo, const OpcionesBusqueda& op,
               const TrasEdicion& tras = {}, const FilaFija& fija = {});

// Replace all: the current row when it matches and the matching rows after it (before it
// going up) are found first, then each takes the replacement once. Returns the rows
// replaced, -1 when the field refused the value (a box, nothing stored). Rows that may not
// change are skipped, and counted in *saltadas.
int ReemplazarTodo(plat::Cursor& t, const std::string& campo, const std::string& texto,
                   const std::string& reemplazo, const OpcionesBusqueda& op,
                   const TrasEdicion& tras = {}, const FilaFija& fija = {},
                   int* saltadas = nullptr);
