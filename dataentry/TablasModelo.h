// The transfer between the working tables of the data window and the model: writers
// rebuild a table from the model, readers rebuild the model from a table, row readers
// copy the current row of a table into its model record. Every row carries its model
// slot in ID; a row whose ID is not a slot of its table (the "*" pseudo rows carry
// Indeterminado) is never read into the model.
#pragma once

#include <cstdint>

namespace plat {
class Cursor;
}

// Writers: empty the table and append one row per record in use (DataMod's components).
void EscribirNomAsg();
void EscribirProf();
void EscribirGrup();
void EscribirAula();
void EscribirAsig();
// The subject lines just written numbered (field N) as their grid shows them, in the sort
// order of the Asignaturas tab: a check that follows names each line by the Nº the user
// sees there, not by its place among the model's lines.
void NumeraAsigComoSeMuestra();
void EscribirAsigProf();
void EscribirConex();
// The department plan, AsigDepart.DBF.
void EscribirAsigDepart();

// Readers: the model's table from the working table, in the table's current order,
// followed by the table's check.
void LeerNomAsg();
void LeerProf();
void LeerGrup();
void LeerAula();
void LeerAsig();
void LeerAsigProf();
void LeerAsigDepart();

// Row readers: the current row of the table into record slot (nothing for a slot
// outside the model table). A subject line read into the record that holds it keeps its
// identity; into a free record it is a new line. A teacher-subject row's given groups are
// counted again from the timetable.
void LeerFilaNomAsg(plat::Cursor& tabla, int32_t slot);
void LeerFilaProf(plat::Cursor& tabla, int32_t slot);
void LeerFilaGrup(plat::Cursor& tabla, int32_t slot);
void LeerFilaAula(plat::Cursor& tabla, int32_t slot);
void LeerFilaAsig(plat::Cursor& tabla, int32_t slot);
void LeerFilaAsigProf(plat::Cursor& tabla, int32_t slot);
void LeerFilaAsigDepart(plat::Cursor& tabla, int32_t slot);

// Writes the derived columns of subject line slot (closed-up rooms, PROFN, GRUPN, AULAN,
// the "%03d" connection numbers) into the current row; with releer non-zero the row is
// read into the model first.
void ActualizarFilaAsig(plat::Cursor& tabla, int32_t slot, int releer);

// The room index of a line with these five room texts: Indeterminado for two or more
// rooms or a pattern with "*", else the room whose abbreviation is the first text
// (Indeterminado when it matches several as a pattern, Ninguno when none or empty).
int32_t ReglaAula(const char (&aulas)[5][5]);
