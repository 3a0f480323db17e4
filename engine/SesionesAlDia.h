// Before a save: the pieces are made again from the lines, as entering a timetable does,
// so that the file never holds sessions that disagree with their lines (a teacher or room
// typed or dragged, a line added, lines made from the department plan).
#pragma once

#include <string>

// What the save found and did.
enum class TSesionesAlDia {
  YaAlDia,       // nothing to do: the pieces already follow the lines, or no rebuild is wanted
  Rehechas,      // the pieces were rebuilt
  SinActualizar  // the data check stopped the rebuild: the old pieces stay, the user is told
};

// With a solution in memory and the automatic reorganisation on, when the data changed
// since the pieces were last made: the rebuild, unless the data check holds errors.
// Where the check stops it, a section row of the errors list tells the user that the
// timetables are out of date. The summary box of sessions taken out shows only when
// sessions already placed were lost: new lines' sessions are simply unplaced.
TSesionesAlDia PonSesionesAlDia();

// Before timetables are printed: the rebuild that entering a timetable runs, when the data
// changed since the pieces were made. False, after a message saying the timetables are out
// of date, when the data check stops it: nothing is printed from the old pieces.
bool HorariosAlDiaParaImprimir();

// The errors list's row saying that the timetables wait for the data errors to be mended.
std::string TextoSinActualizar();
// The one rule of that row: it heads the list while errors stand and this holds: a
// timetable with placed sessions, the automatic reorganisation on, and the sessions not
// made from the data as they now are (the rebuild a save or the timetable's window would
// run is due).
bool HorariosPorRehacer();
