// The check of the subject lines: each line's names, hours, session patterns and
// connection fields, against the other tables and the other lines, one row of
// errores.dbf (table "ASIG") per fault under the section row "EN ASIGNATURAS". When a
// line has an error the data window's subject lines end unfiltered, in their sort order
// and renumbered, since the messages name rows by their place in the whole table.
#pragma once

#include <cstdint>
#include <vector>

// Checks every subject line in use. The caller reads HayErrores afterwards. The line
// numbers come from the work records of the key assignment (AuxLineas), numbered here
// from the subject-lines table when it is open.
void CompruebaAsig();
// Checks one subject-line slot (nothing for a free one).
void CompruebaFilaAsig(int slot);

// The subject lines (their IDs) in the order the subject-lines grid numbers them: every row
// of asig.dbf, in the order of CampoOrdenAsig, whatever filter, order or numbers the
// grids of the other tabs have left in the table (Ninguno for a row that names no line).
// The Nº the grid shows a line is its place here plus one: every message and every jump
// from the errors list names a line by it.
std::vector<int32_t> LineasEnOrdenAsig();
// The Nº of the line in that order, 0 when the table does not hold it.
int32_t NumeroLineaAsig(int32_t id);
// The line whose Nº that is, Ninguno when none.
int32_t LineaDeNumeroAsig(int32_t n);

// Whether SESICON is made of the line's sessions of SESI: each connected session (a
// digit, or a digit with the half sign) meets a distinct session of SESI; a half-hour
// session meets one of the same digit, a whole-hour one may meet the digit of a
// half-hour session left over; ".", "(" and ")" need nothing.
bool SesionesConexionCuadran(const char* sesicon, const char* sesi);
