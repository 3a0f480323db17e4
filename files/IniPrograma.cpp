#include "files/IniPrograma.h"

#include <algorithm>

#include "platform/Paths.h"
#include "platform/ProfileFile.h"

std::filesystem::path RutaIniPrograma() {
  const std::filesystem::path& carpeta = plat::programFolder();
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

char NombreCentro[81] = "";

void LeeNombreCentro() {
  const plat::ProfileFile ini(RutaIniPrograma());
  const std::string nombre = ini.readString("Centro", "Nombre", "");
  const std::size_t n = std::min(nombre.size(), sizeof NombreCentro - 1);
  nombre.copy(NombreCentro, n);
  NombreCentro[n] = 0;
}

bool EscribeNombreCentro(const std::string& nombre) {
  const std::size_t n = std::min(nombre.size(), sizeof NombreCentro - 1);
  nombre.copy(NombreCentro, n);
  NombreCentro[n] = 0;
  plat::ProfileFile ini(RutaIniPrograma());
  return ini.writeString("Centro", "Nombre", std::string(NombreCentro, n));
}
