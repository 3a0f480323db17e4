// The error table errores.dbf: its rows (TEXTO, TABLA, LINEA, ITEM), written by the data
// checks and the subject-line checks, shown by the main window's errors list. A section
// row opens each check (LINEA and ITEM -1); a fault row gives the 0-based position of
// the faulty row in its working table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Mensajes.h"

namespace plat {
class Cursor;
}

// Width of TEXTO: longer messages are cut to it.
inline constexpr int AnchoTextoError = 100;

// A row concerning a subject line (table "ASIG") other than the section row of the
// subject-line check was written since that check last started.
extern int32_t ErrorEnLineasAsig;
// 0 while the main window closes and rebuilds its child windows: the checks do nothing.
extern int32_t VentanasActivas;

// The error table, opened when it is not; null without a data module or when it
// cannot be opened.
plat::Cursor* TablaErrores();

// Appends one row to errores.dbf (opening the table when needed) and posts it. A row
// with linea >= 0 sets HayErrores; a row of table "ASIG" sets ErrorEnLineasAsig.
void AnadeError(std::string_view texto, std::string_view tabla, int32_t linea, int32_t item);
// The section row that opens a check (LINEA and ITEM -1); sets no flag.
void AnadeSeccionError(std::string_view texto, std::string_view tabla);
// A row of the same kind put before every other row of the table, where a list that
// shows only its first rows shows it; a row of this text further down goes. False when
// it was the first row already (nothing written).
bool PonSeccionErrorPrimera(std::string_view texto, std::string_view tabla);

// Takes out every row of this table (its section row too), the others kept in their
// order; false when the table could not be written.
bool QuitaFilasError(std::string_view tabla);

// Which rows of the error table the errors list shows, by position: a heading
// ("ERRORES:", "ADVERTENCIAS") or a check's section row ("EN GRUPOS " ...) with no row of
// its own under it, before the next heading of its rank or higher, is left out; so is a
// heading with only such sections under it. Every other row shows.
std::vector<bool> FilasErroresVisibles(const plat::Cursor& errores);
// The texts of the rows the errors list shows, in order, at most `maximo` of them; the
// headings ("ERRORES:", "ADVERTENCIAS") left out when sinEncabezados.
std::vector<std::string> TextosErroresVisibles(std::size_t maximo, bool sinEncabezados = false);
// The number the errors list gives each row (its place among the rows it shows, from 1);
// 0 for a row it does not show.
std::vector<int> NumerosErroresVisibles(const plat::Cursor& errores);
// Whether a row of the error table is a heading of the check before generation.
bool EsEncabezadoError(std::string_view texto, std::string_view tabla, int32_t linea, int32_t item);

// One row of the error table as read or written whole.
struct FilaError {
  std::string texto, tabla;
  int32_t linea = -1, item = -1;
};
// Every row of the error table, in order (none when it cannot be opened).
std::vector<FilaError> LeeFilasError();
// The error table written anew with these rows (it holds no index: its rows show in the
// order written). False when it could not be emptied or opened.
bool ReescribeErrores(const std::vector<FilaError>& filas);

// A fault row: the message of the key (its default when the language file lacks it)
// with the values filled in, cut to TEXTO, written with the table, line and item.
template <class... Valores>
void AnadeFalta(std::string_view tabla, int32_t linea, int32_t item, std::string_view clave,
                std::string_view defecto, Valores... valores);

// The main window's emptying of the error list: closes errores.dbf, deletes its rows,
// opens it again and clears HayErrores. The list is then owed the whole data check
// (ListaErroresParcial set) until the check that makes it whole clears the flag.
void VaciaErrores();
extern int32_t ListaErroresParcial;
// The main window lays out its errors list through this hook once it exists; until then
// (and in tests, unless they set one) AjustaPanelErrores does nothing.
void PonAjustaPanelErrores(std::function<void()> ajusta);
void AjustaPanelErrores();
bool AjustaPanelErroresInstalado();

// Stores in numeros, for every row the table shows (in its current order), the row's
// 1-based position at the slot its ID names; rows whose ID is blank or not a slot below
// capacidad keep no number. A pending edit is ended first, as a move would end it.
void NumeraFilas(plat::Cursor& tabla, int32_t capacidad,
                 const std::function<void(int32_t id, int32_t fila)>& numera);
// Ends a pending edit or insert of the table: written when changed, else dropped.
void VuelcaEdicion(plat::Cursor& tabla);

// ---------------------------------------------------------------------------------

// The message of a key as the language file gives it (line breaks converted), or its
// default.
std::string TextoDeMensaje(std::string_view clave, std::string_view defecto);

template <class... Valores>
void AnadeFalta(std::string_view tabla, int32_t linea, int32_t item, std::string_view clave,
                std::string_view defecto, Valores... valores) {
  const std::string formato = TextoDeMensaje(clave, defecto);
  char texto[AnchoTextoError + 1];
  if constexpr (sizeof...(Valores) == 0)
    FormateaMensaje(texto, sizeof texto, "%s", formato.c_str());
  else
    FormateaMensaje(texto, sizeof texto, formato.c_str(), valores...);
  AnadeError(texto, tabla, linea, item);
}
