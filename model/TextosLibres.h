// Free texts placed in timetable cells: clearing a record and tidying the table.
#pragma once

#include "model/Modelo.h"

// Clears a free-text record: every byte 0, the three owners Ninguno, position -1.
void LimpiaTextoLibre(TTextoLibre& t);

// Clears every placed free text that lies outside the week or under a session (in
// the first layer of its teacher's, group's or room's timetable, in that order);
// each clearing sets SolucionModificada.
void DepuraTextosLibres();
