/*
 * Keeps the school's name in a fixed 81-byte global and stores it in a profile file that sits
 * beside the configuration file but has the ".CEN" extension. LeeNombreCentro clears the name and
 * then reads section "Centro", key "Nombre" when that file exists. A file the profile reader
 * reports as too large is set aside and reported instead of being read. EscribeNombreCentro writes
 * the current name back, and PonNombreCentro is the single setter, reporting whether anything
 * changed.
 */
#include "files/NombreCentro.h"

#include <algorithm>
#include <string>

#include "files/Config.h"
#include "files/CopiaArchivo.h"
#include "model/Mensajes.h"
#include "platform/FixedText.h"
#include "platform/MessageService.h"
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
  // A file found by plat::findNoCase in the same folder takes precedence over the built path, so a
  // name differing only in case is reused rather than joined by a second file.
  if (auto hallado = plat::findNoCase(ruta.parent_path(), plat::pathTo1252(ruta.filename())))
    return *hallado;
  return ruta;
}

namespace {

// A file far larger than a name needs is no file of the program's: it is kept aside, so
// that the next save writes the name anew, and the user told.
void RechazaArchivoCentro(const fs::path& ruta) {
  const fs::path aparte = ApartaArchivo(ruta);
  char buf[TamBufMensaje];
  char texto[TamBufMensaje];
  const std::string nombre = plat::pathTo1252(ruta.filename());
  // An empty result from ApartaArchivo selects the shorter message, which names only the oversized
  // file.
  if (!aparte.empty()) {
    const std::string formato = TextoMensaje(
        "SCentroDemasiadoGrande",
        "El archivo %s es demasiado grande para guardar el nombre del centro: no se ha le\xED"
        "do "
        "y el centro queda sin nombre. El archivo se ha guardado aparte como %s.",
        buf, sizeof buf);
    FormateaMensaje(texto, sizeof texto, formato.c_str(), nombre.c_str(),
                    plat::pathTo1252(aparte.filename()).c_str());
  } else {
    const std::string formato = TextoMensaje(
        "SCentroDemasiadoGrandeQueda",
        "El archivo %s es demasiado grande para guardar el nombre del centro: no se ha le\xED"
        "do "
        "y el centro queda sin nombre.",
        buf, sizeof buf);
    FormateaMensaje(texto, sizeof texto, formato.c_str(), nombre.c_str());
  }
  plat::showMessage(plat::fieldView(texto), plat::fieldView(TituloAtencion),
                    plat::MsgIcon::Exclamation, plat::MsgButtons::Ok);
}

}  // namespace

void LeeNombreCentro() {
  // Cleared first, so a missing, unreadable or oversized file leaves the name empty rather than
  // keeping the previous school's.
  PonNombreCentro("");
  const fs::path ruta = RutaArchivoCentro();
  std::error_code ec;
  if (ruta.empty() || !fs::is_regular_file(ruta, ec)) return;
  const plat::ProfileFile ini(ruta);
  if (ini.tooLarge()) {
    RechazaArchivoCentro(ruta);
    return;
  }
  PonNombreCentro(ini.readString(kSeccion, kClave, ""));
}

bool EscribeNombreCentro() {
  const fs::path ruta = RutaArchivoCentro();
  if (ruta.empty()) return false;
  plat::ProfileFile ini(ruta);
  return ini.writeString(kSeccion, kClave, plat::fieldView(NombreCentro));
}

bool PonNombreCentro(std::string_view nombre) {
  // Cut to 80 bytes so the terminator still fits; a 90-byte name keeps its first 80. Comparing
  // before storing lets an unchanged name return false.
  const std::string nuevo(nombre.substr(0, sizeof NombreCentro - 1));
  if (plat::fieldView(NombreCentro) == nuevo) return false;
  plat::setField(NombreCentro, nuevo);
  return true;
}
