// How many session lines the cells of a timetable view need so that every session a cell
// holds shows: a school opened with the cell layouts of the school before (it has no
// settings file of its own) gets rows as tall as its own sessions need.
#pragma once

#include "model/Modelo.h"

// The most sessions one half (one hour in whole-hour mode) of any teacher's, group's or
// room's timetable lists, as the cells paint them; 1 at most for teachers when their
// groups are gathered on one line; 0 when no session is placed.
int LineasNecesarias(const TEntidad* tabla, bool acumularGrupos);

// Each of the six cell layouts gets at least the lines its view needs (up to ten); a
// layout with more keeps them.
void AjustaLineasConfigCeldas();
