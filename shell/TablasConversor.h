// The converter tables: dBASE tables in the scratch folder ("\KTEMP") that the external
// converters and some management programs write and read. The import copies their
// subject names, groups, teachers, rooms and subject lines into the working tables and
// takes the day names and hour rows; the export adds what they lack, writes the
// solution and brings the days and hours table up to date.
#pragma once

#include "shell/Intercambio.h"

// Subject names, groups, teachers and rooms of the converter tables, as copies for
// CopiaTablas (each used only when its file exists).
std::vector<intercambio::TCopiaTabla> CopiasEntidades();

// Copies the four entity tables that exist into the working tables.
void ImportarEntidades(const TEntornoIntercambio& entorno, TResultadoIntercambio& r);

// The import of a management program's converter tables (import choices 0, 3, 6 and
// the converters): a fresh import, then the entities, the subject lines of ASIGT and
// the day names and hour rows of DIASHORAST.
TResultadoIntercambio ImportardatosGestion(const TEntornoIntercambio& entorno);
// The checks of the sources that ImportardatosGestion makes before it copies anything,
// alone: nothing in memory or in the working tables changes.
TResultadoIntercambio CompruebaImportardatosGestion(const TEntornoIntercambio& entorno);

// Reads the day names and hour rows of DIASHORAST (when it exists) into NombresDias and
// TablaHoras, texts cut to their fields. Warnings for rows that do not read.
void LeeDiasHoras(const TEntornoIntercambio& entorno, TResultadoIntercambio& r);

// The export to the converter tables: rows the converter tables lack, the solution
// table (with the activity of each piece's line) and the days and hours table. A copy
// or table that cannot be written is reported in the result and ends the export.
TResultadoIntercambio Exportar2(const TEntornoIntercambio& entorno);

// The end of an hour row as DiasHorast takes it: start (a time of day "H:mm", a text that
// does not read is 0:00) plus minutes, as "H:mm" in 24 hours. Empty when the start is
// 0:00 (no end is written then).
std::string HoraHasta(std::string_view inicio, int minutos);
