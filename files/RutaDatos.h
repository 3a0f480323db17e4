// The current data file: its full path and its name part. Kept apart so that the data
// file commands, the settings files and the window caption share one definition.
#pragma once

inline constexpr int TamRutaDatos = 260;
inline constexpr int TamNombreDatos = 81;

extern char RutaDatos[TamRutaDatos];      // full path, Windows-1252; empty before any data file
extern char NombreDatos[TamNombreDatos];  // name without folder and extension
