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
