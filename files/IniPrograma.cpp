/*
 * Locates the program's INI file and reads or writes the folder stored under section and key Path.
 */
#include "files/IniPrograma.h"

#include "platform/Paths.h"
#include "platform/ProfileFile.h"

std::filesystem::path RutaIniPrograma() {
  const std::filesystem::path& carpeta = plat::programFolder();
  // A file whose name differs only in letter case is reused rather than creating a second one.
  if (auto existente = plat::findNoCase(carpeta, "Tavimero.ini")) return *existente;
  return carpeta / "Tavimero.ini";
}

std::string LeeCarpetaIniPrograma() {
  const std::filesystem::path& carpeta = plat::programFolder();
  const plat::ProfileFile ini(RutaIniPrograma());
  return ini.readString("Path", "Path", plat::pathTo1252(carpeta));
}

bool EscribeCarpetaIniPrograma(const std::string& carpeta) {
  plat::ProfileFile ini(RutaIniPrograma());
  return ini.writeString("Path", "Path", carpeta);
}
