#include "files/NombreCentro.h"

#include <algorithm>
#include <string>

#include "files/Config.h"
#include "platform/FixedText.h"
#include "platform/Paths.h"
#include "platform/ProfileFile.h"

namespace fs = std::filesystem;

char NombreCentro[81] = "";

namespace {
constexpr char kExtension[] = ".CEN";
constexpr char kSeccion[] = "Centro";
constexpr char kClave[] = "Nombre";
}  // namespace

fs::path RutaArchivoCentro() {
  // Named as the school's own settings file is, with an extension of its own.
  fs::path ruta = RutaArchivoConfig(ModoConfigDatos);
  if (ruta.empty()) return {};
  ruta.replace_extension(kExtension);
  if (auto hallado = plat::findNoCase(ruta.parent_path(), plat::pathTo1252(ruta.filename())))
    return *hallado;
  return ruta;
}

void LeeNombreCentro() {
  const fs::path ruta = RutaArchivoCentro();
  std::error_code ec;
  if (ruta.empty() || !fs::is_regular_file(ruta, ec)) {
    PonNombreCentro("");
    return;
  }
  const plat::ProfileFile ini(ruta);
  PonNombreCentro(ini.readString(kSeccion, kClave, ""));
}

bool EscribeNombreCentro() {
  const fs::path ruta = RutaArchivoCentro();
  if (ruta.empty()) return false;
  plat::ProfileFile ini(ruta);
  return ini.writeString(kSeccion, kClave, plat::fieldView(NombreCentro));
}

bool PonNombreCentro(std::string_view nombre) {
  const std::string nuevo(nombre.substr(0, sizeof NombreCentro - 1));
  if (plat::fieldView(NombreCentro) == nuevo) return false;
  plat::setField(NombreCentro, nuevo);
  return true;
}
