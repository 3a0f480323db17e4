// Stacking: turns the numbered subject lines into the pieces the engine places. Each of
// a line's own sessions is cut into pieces of one unit (an hour, or a half-hour in
// half-hour mode), each block of a connection grid into one piece per grid cell, and the
// pieces of one session or block are linked into a ring (first -> last -> ... -> second
// -> first). Pieces are numbered in the order of OrdenLineas, lowest priority first.
#pragma once

#include <cstdint>

// 1 when the pieces stand: pieces 0..UltimaSesion unplaced, occupancy emptied,
// SolucionEnMemoria set, OrdenLineas freed. 0 when they would not fit the piece table
// (reported as out of memory "EN APILA"); then no piece is written. The caller has
// emptied the solution (IniciaSesiones) and numbered the lines (Numerar).
int Apila();

// Every occupancy cell of the week's slots := -1, for the teachers, groups and rooms in
// use (rooms: the first layer only).
void VaciaOcupacion();

// For a placed piece of a "*" teacher: its teacher-subject row, and one more group given
// to its chosen teacher in that row when this is the first piece of its line with that
// teacher. The file readers and the rebuild call it for every piece after placing.
void RegistraProfesorElegido(int pieza);
// The groups given to each teacher of the pool rows (of every row, or of fila alone) counted
// again from the placed pieces, as RegistraProfesorElegido counts them over every piece: a
// count kept beside the rows is never trusted past a command that may have moved it (a
// placement by hand, a row read again from its table).
void RecuentaAsignados(int32_t fila = -1);
