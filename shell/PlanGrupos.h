// The group plan import ("Organizador de grupos Tavimero"): group types with their
// subjects, the hours of each subject per level and course, and the connection keys,
// read from the scratch folder; one working subject line per group and subject.
#pragma once

#include <map>
#include <string>

#include "platform/Table.h"
#include "shell/Intercambio.h"

// The session pattern of a line of h weekly hours with numDias days: sessions of one
// hour while the days suffice, else of two hours with a last one of one hour for an odd
// count; never more than fourteen sessions of a kind.
std::string PatronPlanGrupos(double horas, int numDias);

// Numbers the connections of CONEX (open, in TNCCON order): 1, 2, 3 ... a row whose key
// is "@" alone takes the number of the row before it; from the row at which the count
// would pass 999 on, rows keep their NCON. Returns key -> number for the rows numbered
// (the first row of a key wins).
std::map<std::string, int> NumeraConexiones(plat::Cursor& conex, plat::DbStatus& st);

// The whole import: a fresh import, the entities of the converter tables, then, when
// TIPGRUP exists, the subject lines of the plan. GRUPOST, CONEX or ASIGCURT missing
// beside TIPGRUP, a table without a field the plan reads, or a CONEX whose NCON cannot
// hold the connection numbers, abandons the import before anything is written.
TResultadoIntercambio ImportarDatosGrupos(const TEntornoIntercambio& entorno);
// The checks of the sources that ImportarDatosGrupos makes before it copies anything,
// alone: nothing in memory or in the working tables changes.
TResultadoIntercambio CompruebaImportarDatosGrupos(const TEntornoIntercambio& entorno);
