// The program's INI file Tavimero.ini in the program folder. Section "Path", key "Path":
// the folder of the last data file opened or saved under a new name, the first folder
// of the open and save dialogs.
#pragma once

#include <filesystem>
#include <string>

std::filesystem::path RutaIniPrograma();
// The stored folder, or the program folder when none is stored (Windows-1252).
std::string LeeCarpetaIniPrograma();
bool EscribeCarpetaIniPrograma(const std::string& carpeta);

// The school's name shown by the about box and printed in report headers; kept in the
// same file, section "Centro", key "Nombre" (empty until set there).
extern char NombreCentro[81];
void LeeNombreCentro();
// Sets the school's name (cut to 80 characters) and keeps it in the INI file; false when
// the file cannot be written (the name in memory is set all the same).
bool EscribeNombreCentro(const std::string& nombre);
