/*
 * Runs the page logic of the import and export assistants. Siguiente takes the radio choice from
 * the import or export list and, for a choice with no converter, closes at once; otherwise Arranca
 * starts the converter through the TProcesoConversor given at construction and sets esperando_.
 * While esperando_ is set, the window's timer calls Tick, which reads the hand-shake value from
 * the program's INI file; MuestraPaso1 sets that value to 0 first, so only a value written after
 * page 1 counts. A missing converter, one that does not start, or one that ends without a value
 * sends the assistant back to page 1 through VuelveAPaso1.
 */
#include "shell/ConversorExterno.h"

#include <cstdio>
#include <system_error>

#include "model/Mensajes.h"
#include "platform/FixedText.h"
#include "platform/MessageService.h"
#include "platform/Paths.h"
#include "platform/ProfileFile.h"

namespace fs = std::filesystem;
using namespace intercambio;

// The order is part of the logic: Siguiente closes without a converter for indexes 0 to 3, and
// EleccionIES (6) must stay the "IES 2000" entry; the function-local static is built on the first
// call and shared afterwards.
const std::vector<TEleccionConversor>& EleccionesImportar() {
  static const std::vector<TEleccionConversor> e = {
      {"Archivos de intercambio Tavimero", ""},
      {"Archivos de intercambio Tavimero (a\xF1o 2001 y anteriores)", ""},
      {"Organizador de grupos Tavimero", ""},
      {"Rembal", ""},
      {"Delphos", "TransVastelDelphos.exe"},
      {"Gescen", "TransVastelValencia.exe"},
      {"IES 2000", "VastelIES.exe", true},
      {"Saga", "TransVastelSaga.exe"},
      {"Sauce", "TransVastelSauce.exe"},
      {"S\xE9neca", "TransVastelSeneca.exe"},
      {"Sice", "TransVastelSice.exe"},
      {"Rayuela", "TransVastelRayuela.exe"},
      {"DAE", "TransVastelDAE.exe"},
      {"GestIB Web", "TransVastelIB.exe"},
      {"Yedra", "TransVastelYedra.exe"},
  };
  return e;
}

// Siguiente decides the export by an empty converter name, not by index, so the first three
// entries and "SGD" at 15 all close without starting anything.
const std::vector<TEleccionConversor>& EleccionesExportar() {
  static const std::vector<TEleccionConversor> e = {
      {"Archivos de intercambio Tavimero", ""},
      {"Archivos de intercambio Tavimero (a\xF1o 2001 y anteriores)", ""},
      {"Rembal", ""},
      {"Delphos", "TransVastelDelphos.exe"},
      {"Gescen", "TransVastelValencia.exe"},
      {"IES 2000", "VastelIES.exe", true},
      {"Saga", "TransVastelSaga.exe"},
      {"Sauce", "TransVastelSauce.exe"},
      {"S\xE9neca", "TransVastelSeneca.exe"},
      {"Sice", "TransVastelSice.exe"},
      {"Rayuela", "TransVastelRayuela.exe"},
      {"DAE", "TransVastelDAE.exe"},
      {"GestIB Web", "TransVastelIB.exe"},
      {"Educa", "TransVastelEduca.exe"},
      {"Yedra", "TransVastelYedra.exe"},
      {"SGD", ""},
  };
  return e;
}

// Example: handle 255 gives "0xff"; 24 bytes hold "0x", the 16 hex digits of the largest 64-bit
// value and the terminator.
std::string ArgumentoVentana(unsigned long long handle) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "0x%llx", handle);
  return buf;
}

namespace {

void Informa(const std::string& texto) {
  plat::showMessage(texto, plat::fieldView(TituloInformacion), plat::MsgIcon::Information);
}
void Avisa(const std::string& texto) {
  plat::showMessage(texto, plat::fieldView(TituloAtencion), plat::MsgIcon::Exclamation);
}

// Deletes a regular file of folder named name without regard to case.
void BorraArchivo(const fs::path& carpeta, const char* nombre) {
  // The error_code overloads keep a failed check or removal silent; symlink_status does not follow
  // a link, so only a regular file itself is removed, never a link's target.
  if (const auto ruta = plat::findNoCase(carpeta, nombre)) {
    std::error_code ec;
    if (fs::is_regular_file(fs::symlink_status(*ruta, ec))) fs::remove(*ruta, ec);
  }
}

// True only for an existing regular file with at least one execute bit set; a status error (a
// missing file included) gives false, and status follows links.
bool Ejecutable(const fs::path& ruta) {
  std::error_code ec;
  const fs::file_status st = fs::status(ruta, ec);
  if (ec || !fs::is_regular_file(st)) return false;
  const auto p = st.permissions();
  return (p & (fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec)) !=
         fs::perms::none;
}

}  // namespace

TAsistenteConversor::TAsistenteConversor(TDireccionAsistente direccion, TProcesoConversor& proceso,
                                         TEntornoIntercambio entorno)
    : direccion_(direccion), proceso_(proceso), entorno_(std::move(entorno)) {
  // Page 1 at once, which also puts the hand-shake value back to 0.
  MuestraPaso1();
}

TAsistenteConversor::~TAsistenteConversor() {
  // No converter outlives the assistant that started it.
  TerminaProceso();
}

void TAsistenteConversor::MuestraPaso1() {
  paso_ = 1;
  // Writing 0 here keeps a value left by an earlier converter run from being read by Tick as this
  // run's result.
  plat::ProfileFile(RutaIniPrograma(entorno_.carpetaPrograma))
      .writeInteger(SeccionTransformadores, ClaveTransformado, 0);
}

TAccionConversor TAsistenteConversor::Siguiente(int indice, unsigned long long ventana) {
  // Only page 1 takes a choice; a second click while on page 2 does nothing.
  if (paso_ != 1) return TAccionConversor::Nada;
  const auto& e =
      direccion_ == TDireccionAsistente::Importar ? EleccionesImportar() : EleccionesExportar();
  // Without a choice there is nothing to do on the next page: the choice stays in view.
  if (indice < 0 || indice >= static_cast<int>(e.size())) return TAccionConversor::Nada;
  // Page 2 is set before Arranca, which puts page 1 back when the converter is missing or does not
  // start.
  paso_ = 2;
  if (direccion_ == TDireccionAsistente::Importar) {
    // The import keeps its index as the Tag; choice 0 leaves any MATIB files in the scratch folder
    // as they are.
    tag_ = indice;
    if (tag_ >= 1) {
      // Whatever a converter left of an earlier run must not be read as this one's.
      BorraArchivo(entorno_.carpetaTemporal, "MATIB.DBF");
      BorraArchivo(entorno_.carpetaTemporal, "MATIB.MDX");
    }
    // Example: index 3 ("Rembal") returns Cerrar with tag_ 3 and starts nothing; index 4
    // ("Delphos") goes on to start its converter.
    if (tag_ <= 3) return TAccionConversor::Cerrar;
    return Arranca(e[tag_], ventana);
  }
  if (*e[indice].conversor == '\0') {
    // exportado_ false means the tables were not written, so no finish message is shown.
    if (exportado_) Informa(Mensaje("SProcesoFin", "Proceso terminado"));
    return TAccionConversor::Cerrar;
  }
  return Arranca(e[indice], ventana);
}

void TAsistenteConversor::VuelveAPaso1() {
  // MuestraPaso1 sets paso_ back to 1 and the hand-shake value to 0.
  tag_ = -1;
  MuestraPaso1();
}

TAccionConversor TAsistenteConversor::Arranca(const TEleccionConversor& eleccion,
                                              unsigned long long ventana) {
  conversor_ = eleccion.conversor;
  // An existing converters folder is found in any case; otherwise the lowercase default is used,
  // and the lookup below then fails on it.
  const fs::path carpeta = [&] {
    if (auto c = plat::findNoCase(entorno_.carpetaPrograma, CarpetaConversores)) return *c;
    return entorno_.carpetaPrograma / CarpetaConversores;
  }();
  const auto programa = plat::findNoCase(carpeta, conversor_);
  if (!programa || !Ejecutable(*programa)) {
    // The folder on a line of its own: a long path is not broken after one of its "/".
    Avisa(Mensaje("SConversorFalta", "No se encuentra el programa conversor %s en la carpeta:\n%s",
                  conversor_, plat::pathTo1252(carpeta)));
    // Nothing runs: the user chooses again, or closes without an import.
    VuelveAPaso1();
    return TAccionConversor::Nada;
  }
  fs::path trabajo = carpeta;
  // Only "IES 2000" runs in its own folder, and only when that folder exists as a directory; every
  // other converter runs in the converters folder.
  if (eleccion.carpetaIES) {
    std::error_code ec;
    if (auto c = plat::findNoCase(entorno_.carpetaPrograma, CarpetaIES);
        c && fs::is_directory(*c, ec))
      trabajo = *c;
  }
  // Example: an import with window handle 6699 passes "exportar" and "0x1a2b".
  const std::vector<std::string> argumentos = {
      direccion_ == TDireccionAsistente::Importar ? "exportar" : "importar",
      ArgumentoVentana(ventana)};
  std::string error;
  // The absolute path keeps the program findable while the new process runs with trabajo as its
  // working folder.
  if (!proceso_.Inicia(fs::absolute(*programa), argumentos, trabajo, error)) {
    Avisa(Mensaje("SConversorNoArranca", "No se puede iniciar el programa conversor %s: %s",
                  conversor_, error));
    VuelveAPaso1();
    return TAccionConversor::Nada;
  }
  // Nada leaves the window on page 2; esperando_ is what lets Tick poll.
  esperando_ = true;
  return TAccionConversor::Nada;
}

void TAsistenteConversor::TerminaProceso() {
  if (proceso_.Vivo()) proceso_.Termina();
}

void TAsistenteConversor::Anterior() {
  if (paso_ != 2) return;
  TerminaProceso();
  esperando_ = false;
  // Backing out drops the choice: a later "Cerrar" must not go on with it.
  tag_ = -1;
  MuestraPaso1();
}

void TAsistenteConversor::Cerrar() {
  // The export never sets tag_, so it stays -1 there; the import keeps only "IES 2000", whose
  // caller goes on with what the converter wrote.
  if (direccion_ == TDireccionAsistente::Importar && tag_ != EleccionIES) tag_ = -1;
  TerminaProceso();
  esperando_ = false;
}

TAccionConversor TAsistenteConversor::Tick() {
  if (!esperando_) return TAccionConversor::Nada;
  // Whether it ran before the read: a converter that wrote its value and ended between
  // two ticks is seen by this read.
  const bool vivo = proceso_.Vivo();
  // Read again on every tick; the last value read stays in transformado_ for Transformado().
  transformado_ = plat::ProfileFile(RutaIniPrograma(entorno_.carpetaPrograma))
                      .readInteger(SeccionTransformadores, ClaveTransformado, 0);
  // Any non-zero value, a negative one included, ends the wait and closes; the converter is ended
  // in case it still runs after writing.
  if (transformado_ != 0) {
    esperando_ = false;
    TerminaProceso();
    return TAccionConversor::Cerrar;
  }
  if (!vivo) {
    esperando_ = false;
    Avisa(Mensaje("SConversorSinFin",
                  "El programa conversor %s ha terminado sin indicar el resultado", conversor_));
    // Back to the choice; "IES 2000" stays, as its "Cerrar" imports what it wrote.
    if (direccion_ == TDireccionAsistente::Exportar || tag_ != EleccionIES) VuelveAPaso1();
  }
  return TAccionConversor::Nada;
}
