// The check of the subject lines: each line's names, hours, session patterns and
// connection fields, against the other tables and the other lines, one row of
// errores.dbf (table "ASIG") per fault under the section row "EN ASIGNATURAS". When a
// line has an error the data window's subject lines end unfiltered, in their sort order
// and renumbered, since the messages name rows by their place in the whole table.
#pragma once

// Checks every subject line in use. The caller reads HayErrores afterwards. The line
// numbers come from the work records of the key assignment (AuxLineas), numbered here
// from the subject-lines table when it is open.
void CompruebaAsig();
// Checks one subject-line slot (nothing for a free one).
void CompruebaFilaAsig(int slot);

// Whether SESICON is made of the line's sessions of SESI: each connected session (a
// digit, or a digit with the half sign) meets a distinct session of SESI; a half-hour
// session meets one of the same digit, a whole-hour one may meet the digit of a
// half-hour session left over; ".", "(" and ")" need nothing.
bool SesionesConexionCuadran(const char* sesicon, const char* sesi);
