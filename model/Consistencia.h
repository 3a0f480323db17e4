// Debug check of the timetable: every occupancy cell of groups, teachers and the ten
// room layers against the placed pieces, and the rings of the pieces. Used by tests
// after placing and removing blocks.
#pragma once

#include <string>
#include <vector>

// The faults found, one text each (at most maxFaltas); empty when all is consistent.
//  - every ring of pieces 0..UltimaSesion closes inside that range;
//  - a cell holds -1 or a placed piece with a real line that is written into that
//    entity, whose span covers the cell on the day its block starts; cells past the
//    week are -1;
//  - room layers are contiguous from layer 0, the tenth stays empty, and a piece
//    appears once per slot;
//  - the head of every placed block holds each cell of its span (its group and
//    teacher cells a member of its ring, some layer of its room likewise).
std::vector<std::string> FaltasConsistencia(int maxFaltas = 50);

// The same faults, one a line; empty when consistent.
std::string InformeConsistencia();
