/*
 * Reads and writes the report windows' remembered settings in the program's INI file through
 * ProfileFile, opening the file anew on each call. Sizes are checked when read, so a bad pair
 * comes back as 0 by 0, and clamped when written. The folder falls back to the program folder when
 * none is stored or the stored one is no longer a directory.
 */
#include "printing/AjustesInforme.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "files/IniPrograma.h"
#include "platform/Paths.h"
#include "platform/ProfileFile.h"

namespace {

// Anything larger than any screen is taken as damage and ignored.
constexpr int kLadoMaximo = 20000;

}  // namespace

TTamanoVistaPrevia LeeTamanoVistaPrevia() {
  const plat::ProfileFile ini(RutaIniPrograma());
  TTamanoVistaPrevia t;
  t.Ancho = ini.readInteger("VistaPrevia", "Ancho", 0);
  t.Alto = ini.readInteger("VistaPrevia", "Alto", 0);
  t.Maximizada = ini.readInteger("VistaPrevia", "Maximizada", 0) != 0;
  // One bad side clears both, so 0 by 0 always means nothing usable is stored: 800 by 25000 reads
  // as 0 by 0, while Maximizada keeps its stored value.
  if (t.Ancho <= 0 || t.Alto <= 0 || t.Ancho > kLadoMaximo || t.Alto > kLadoMaximo)
    t.Ancho = t.Alto = 0;
  return t;
}

bool EscribeTamanoVistaPrevia(const TTamanoVistaPrevia& t) {
  plat::ProfileFile ini(RutaIniPrograma());
  // The && stops at the first failed write, so later keys keep their old values; a negative width
  // is stored as 0, which the reader then takes as nothing stored.
  return ini.writeInteger("VistaPrevia", "Ancho", std::clamp(t.Ancho, 0, kLadoMaximo)) &&
         ini.writeInteger("VistaPrevia", "Alto", std::clamp(t.Alto, 0, kLadoMaximo)) &&
         ini.writeInteger("VistaPrevia", "Maximizada", t.Maximizada ? 1 : 0);
}

std::string LeeCarpetaInformes() {
  const std::string programa = plat::pathTo1252(plat::programFolder());
  const plat::ProfileFile ini(RutaIniPrograma());
  const std::string carpeta = ini.readString("Informes", "Carpeta", "");
  std::error_code ec;
  // With the error_code overload is_directory does not throw; a failing check reads as false, so
  // an unreadable folder also gives the program folder.
  if (carpeta.empty() || !std::filesystem::is_directory(plat::pathFrom1252(carpeta), ec))
    return programa;
  return carpeta;
}

bool EscribeCarpetaInformes(const std::string& carpeta) {
  plat::ProfileFile ini(RutaIniPrograma());
  return ini.writeString("Informes", "Carpeta", carpeta);
}
