// What an edited row of the data window's tables does to the model: the row is read into
// its model record at once, and a renamed subject name, teacher, group or room carries
// its abbreviation into the subject lines, teacher-subject lines and department plan
// lines that refer to it by index, in the model and in their tables. The tables are
// rewritten through the shared stores, so every open view of them sees the new texts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat {
class Cursor;
}

// The row of t just edited (stored) reaches the model; quiet during a bulk load, a walk
// of the tables or while the data module fills a new row. Returns whether it was handled.
bool FilaEditada(plat::Cursor& t);

// The rename cascades after a record's row was read into the model: every reference by
// index takes the record's ABREV. Each returns whether a line or teacher-subject line
// changed (and its tables were rewritten).
bool CascadaNomAsig(int32_t id);
bool CascadaProf(int32_t id);
bool CascadaGrup(int32_t id);
bool CascadaAula(int32_t id);

// The teacher's share of the pool of "*" teachers: one line per teacher-subject row and
// teacher place whose PR text is the abbreviation, "%d grups de %s niv %s cur %s (%2.1f h)"
// with the groups, the subject, level, course and the hours those groups take.
std::vector<std::string> ResumenAsigProf(std::string_view abrev);
