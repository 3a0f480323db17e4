// The jump from a row of the errors list to what it names: TABLA gives the tab and the
// table, LINEA the row (0-based, in the table's order), ITEM the field (ITEM + 1 in the
// table's field list). One table of targets serves every kind of row.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "dataentry/MarcoDatosComun.h"

namespace plat {
class Cursor;
}

struct DestinoError {
  Pestana pestana = Pestana::Ninguna;  // Ninguna: the row names no table
  plat::Cursor* tabla = nullptr;       // the table positioned on the row (null: none)
  std::string campo;                   // the field whose column is selected ("" none)
};

// The target of an error row: its tab, its table and the field of ITEM (none when the
// table has no grid of its fields or ITEM names no field of it).
DestinoError DestinoDeError(std::string_view tabla, int32_t item);

// The field that ITEM names in the field list of a table of the errors list ("" none).
std::string CampoDeItem(std::string_view tabla, int32_t item);

// The ITEM that names a field of a table of the errors list (-1 when none names it): the
// checks that count their items in the table's field list take them from here.
int32_t ItemDeCampo(std::string_view tabla, std::string_view campo);

// Puts the table on the row of LINEA: the first row and LINEA rows forward; a negative
// LINEA (a section row) stays on the first. False, with the table left where it was, when
// LINEA is past the table's end.
bool PosicionaError(plat::Cursor& tabla, int32_t linea);

// The room field of the subject line the table is on that the orden-th (0-based) "Aula
// desconocida" row of that line names: the check writes one row per unknown room entry,
// all with the first room's item, in the order of the entries. The first unknown entry
// when there are fewer; AULA0 when none is unknown (any more).
std::string CampoAulaDesconocida(plat::Cursor& lineas, int orden);

// The ID of the subject line that an error row names as LINEA + 1: the Nº the subject-lines
// grid shows it (LineaDeNumeroAsig), whatever the grids of other tabs left in the table's
// numbers. Ninguno when no line has that number.
int32_t IdDeLinea(int32_t linea);
// The place, among the rows the table shows, of the row whose ID is id; -1 when the table
// does not show it (a filter hides it, or no row has it).
int PosicionDeId(const plat::Cursor& tabla, int32_t id);

// Whether the errors list has something to reach: rows while HayErrores is on.
bool ErroresAccesibles();
