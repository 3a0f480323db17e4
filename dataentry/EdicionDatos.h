// The data window's edit commands on the rows of the shown tab's table: cut, copy, paste,
// delete, insert, suppress and recover a line. The rows last cut, copied or suppressed
// are held in the undo table Deposito.dbf beside the table, whose fields copy the
// table's (recreated when they differ); paste inserts all of them and recover the first.
// Every pasted or recovered row becomes a new model record in the lowest free slot. For
// the subject lines the undo table also notes each line's identity (field IDLINEA): a
// recovered line is the line suppressed, a pasted one a new line.
// The commands' enabled states are the window's business.
#pragma once

#include <cstdint>
#include <filesystem>

#include "platform/Table.h"

class SeleccionFilas;

// "deposito.dbf" in the folder of the table's database.
std::filesystem::path RutaDeposito(const plat::Cursor& actual);

// 1 when the fields of the undo table (open in deposito, else its file) differ from those
// it keeps for actual (actual's, and the identity of the subject lines) in count, type or
// size; also 1 when there is no undo table yet. Else 0.
int DepositoDistinto(const plat::Cursor& actual, const plat::Cursor& deposito);

// Makes the undo table ready for a new content: closed, recreated from actual's fields
// when missing or different, emptied and opened.
plat::DbStatus PrepararDeposito(const plat::Cursor& actual, plat::Cursor& deposito);

// Copies every field of de's current row into a's buffer, by position.
void CopiaCampos(plat::Cursor& de, plat::Cursor& a);

// Cut: every selected row into the undo table and deleted; the selection is cleared.
// Returns the rows deleted (a deletion the data module refuses ends the walk).
int Cortar(plat::Cursor& t, plat::Cursor& deposito, SeleccionFilas& seleccion);
// Copy: every selected row into the undo table; the selection stays.
int Copiar(plat::Cursor& t, plat::Cursor& deposito, const SeleccionFilas& seleccion);
// Paste: every row of the undo table inserted with the current row's N, each in a new
// model slot. When the model table is full the insert is cancelled, a box says so and
// the paste stops. Returns the rows inserted; nothing when the undo table's fields differ.
int Pegar(plat::Cursor& t, plat::Cursor& deposito);
// Delete: every selected row deleted, no copy kept. Returns the rows deleted.
int Borrar(plat::Cursor& t, SeleccionFilas& seleccion);
// Insert a line: a new row with the current row's N, the table shown by N.
bool InsertarLinea(plat::Cursor& t);
// Suppress the current row into the undo table. On the subject-names table a name in use
// is suppressed only after the user says Yes. Returns whether the row was deleted.
bool SuprimirLinea(plat::Cursor& t, plat::Cursor& deposito, SeleccionFilas& seleccion);
// Recover the first row of the undo table, inserted as Pegar inserts it.
bool RecuperarLinea(plat::Cursor& t, plat::Cursor& deposito);

// Why no name may be deleted nor renamed while the names are locked (the general
// parameters' "Impedir cambiar nombres ..."), as the user reads it.
std::string TextoNombresBloqueados();
// A delete of a subject name, teacher, group or room that the names' lock forbids: the
// user is told so (the delete itself would be refused without a word). False when the
// table is no names table or the names are not locked.
bool AvisaNombresBloqueados(const plat::Cursor& t);

// Whether subject name id is named by a session piece, a line (subject or activity) or a
// teacher-subject line.
bool NomAsigEnUso(int32_t id);
