// The record handlers of the data module's working and template tables: new rows take
// the lowest free model slot in ID, their number and defaults; deletions free the model
// record and clear every reference to it; template posts refuse duplicate keys. The
// data window binds them while it exists; tests bind them directly.
#pragma once

#include <string>
#include <string_view>

#include "files/modulo.h"
#include "platform/Table.h"

// The handlers, ready for TDataMod::EnlazaManejadores.
ManejadoresModulo ManejadoresDatos();
// Binds them to the data module's components, or unbinds every one of them.
void EnlazaManejadoresDatos(TDataMod& dm);
void DesenlazaManejadoresDatos(TDataMod& dm);

// The message of an abbreviation that another record of its table has already ("La
// abreviatura X ya existe.").
std::string TextoAbrevRepetida(const std::string& abrev);

// Why texto cannot go into the field campo of the row fila of the table: it is the
// abbreviation of another name, teacher, group or room, or of another subject of the open
// template (its names, or its current level and course). The message the posts of those
// tables refuse the row with; empty when the text can go in (and for any other field or
// table). The windows check a typed abbreviation here before storing it, so that the
// refusal keeps the user where it was typed.
std::string AbreviaturaRepetida(const plat::Cursor& tabla, const plat::RecordView& fila,
                                std::string_view campo, std::string_view texto);

// The message of a row that would come into the names', teachers', groups' or rooms' table
// (a pasted or recovered row) with the abbreviation of a record the model holds or of a
// row the table shows ("La abreviatura X ya existe."); empty when none has it, and for any
// other table.
std::string AbreviaturaDeOtroRegistro(const plat::Cursor& tabla, std::string_view abrev);

// Whether the subject names of the open template hold this abbreviation.
bool AsignaturaDePlantilla(const std::string& abrev);
