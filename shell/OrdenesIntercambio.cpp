/*
 * Runs the import and export commands against a TVentanaIntercambio that stands for the main
 * window. EscribeDatos, CreaTablas, Numerar and Apila forward to the global functions of the same
 * names unless a window overrides them. Import goes in a fixed order. First come the save
 * question, the assistant's choice and the chosen reader's source check, none of which change
 * anything. Then the child windows close and the tables are reset, the reader runs, and numbering
 * and stacking follow. Export writes the exchange and converter tables, gathers both sets of
 * warnings into one message, then shows the export assistant.
 */
#include "shell/OrdenesIntercambio.h"

#include <string>
#include <system_error>

#include "engine/Numerar.h"
#include "files/ArchivoDatos.h"
#include "files/CambiosSinSalvar.h"
#include "files/Config.h"
#include "files/Errores.h"
#include "files/NombreCentro.h"
#include "files/RutaDatos.h"
#include "files/TablasTrabajo.h"
#include "model/Apila.h"
#include "model/Mensajes.h"
#include "model/Modelo.h"
#include "model/MotivoTabla.h"
#include "platform/FixedText.h"
#include "platform/MessageService.h"
#include "platform/Paths.h"
#include "platform/ProfileFile.h"
#include "shell/PlanGrupos.h"
#include "shell/TablasConversor.h"
#include "shell/TablasIntercambio.h"

namespace fs = std::filesystem;
using namespace intercambio;

// The scope operator calls the global function, not this virtual, so an override that calls the
// base version reaches the file save and not itself; the three forwarders below work the same way.
int TVentanaIntercambio::EscribeDatos() {
  return ::EscribeDatos();
}
plat::DbStatus TVentanaIntercambio::CreaTablas() {
  return ::CreaTablas();
}
int TVentanaIntercambio::Numerar() {
  return ::Numerar();
}
int TVentanaIntercambio::Apila() {
  return ::Apila();
}

namespace {

// Warnings shown at most this many lines at a time; the rest are counted.
constexpr std::size_t kAvisosMostrados = 25;

// Shows one reason modally, with the exclamation icon, under the title held in TituloAtencion.
void Aviso(const std::string& texto) {
  plat::showMessage(texto, plat::fieldView(TituloAtencion), plat::MsgIcon::Exclamation);
}

// Joins up to kAvisosMostrados warnings under one heading and counts the rest: 30 warnings show 25
// lines and a last line saying 5 more. An empty list shows no message at all.
void MuestraAvisos(const std::vector<std::string>& avisos) {
  if (avisos.empty()) return;
  std::string texto = Mensaje("SImportAvisos", "Avisos de la importaci\xF3n:");
  for (std::size_t i = 0; i < avisos.size() && i < kAvisosMostrados; ++i) texto += "\n" + avisos[i];
  if (avisos.size() > kAvisosMostrados)
    texto += "\n" + Mensaje("SImportMasAvisos", "... y %s avisos m\xE1s",
                            std::to_string(avisos.size() - kAvisosMostrados));
  plat::showMessage(texto, plat::fieldView(TituloInformacion), plat::MsgIcon::Information);
}

// Tags 4, 5 and 7 to 14 are the converter choices. They use the Gestion reader but also need the
// converter's success flag in the program INI file.
bool EsConversor(int tag) {
  return tag == 4 || tag == 5 || (tag >= 7 && tag <= 14);
}

// The reader of each choice of the assistant.
enum class Lector { Ninguno, Gestion, Q10, Grupos };
// Tags 0, 3, 6 and the converter tags read through Gestion, 1 through Q10 and 2 through Grupos.
// Any other value gives Ninguno, including the -1 of an assistant closed without a choice.
Lector LectorDe(int tag) {
  if (EsConversor(tag) || tag == 0 || tag == 3 || tag == 6) return Lector::Gestion;
  if (tag == 1) return Lector::Q10;
  if (tag == 2) return Lector::Grupos;
  return Lector::Ninguno;
}

// Runs only the check half of the chosen reader. MImportardatosClick returns on Ninguno before it
// gets here, so the empty default result is not reached from there.
TResultadoIntercambio CompruebaOrigen(Lector lector, const TEntornoIntercambio& e) {
  switch (lector) {
    case Lector::Gestion:
      return CompruebaImportardatosGestion(e);
    case Lector::Q10:
      return CompruebaImportarDatosGestionQ10(e);
    case Lector::Grupos:
      return CompruebaImportarDatosGrupos(e);
    case Lector::Ninguno:
      break;
  }
  return {};
}

// Runs the chosen reader itself, with the environment that carries the pideParametros callback.
TResultadoIntercambio Importa(Lector lector, const TEntornoIntercambio& e) {
  switch (lector) {
    case Lector::Gestion:
      return ImportardatosGestion(e);
    case Lector::Q10:
      return ImportarDatosGestionQ10(e);
    case Lector::Grupos:
      return ImportarDatosGrupos(e);
    case Lector::Ninguno:
      break;
  }
  return {};
}

// An import that failed once the open data had gone: start menu, nothing loaded.
TFinImportacion Falla(TVentanaIntercambio& v) {
  // DatosCargados goes false before MenuInicio, so the start menu is built with no data flagged as
  // loaded.
  DatosCargados = false;
  v.MenuInicio();
  return TFinImportacion::Fallida;
}

}  // namespace

// Reads the Path key of the Path section from the program INI. The saved folder is kept only when
// it is absolute and exists as a directory, and only when its text and its anonimo.dat path are
// strictly shorter than the CarpetaDatos and RutaDatos buffers, which leaves room for the
// terminator. An empty key, a relative path or a missing folder falls back to the program folder.
fs::path CarpetaNuevosDatos(const TEntornoIntercambio& entorno) {
  const plat::ProfileFile ini(RutaIniPrograma(entorno.carpetaPrograma));
  const std::string guardada = ini.readString("Path", "Path", "");
  if (!guardada.empty()) {
    const fs::path carpeta = plat::pathFrom1252(guardada);
    // With the error_code overload, a folder that cannot be inspected reads as not a directory
    // instead of throwing.
    std::error_code ec;
    const std::string ruta = plat::pathTo1252(carpeta / "anonimo.dat");
    if (carpeta.is_absolute() && fs::is_directory(carpeta, ec) &&
        guardada.size() < sizeof CarpetaDatos && ruta.size() < sizeof RutaDatos)
      return carpeta;
  }
  return entorno.carpetaPrograma;
}

// Every step before CierraVentanas only reads, so Cancelada and Abandonada leave the open school
// as it was. After that step, any failure ends through Falla with nothing loaded.
TFinImportacion MImportardatosClick(TVentanaIntercambio& v, const TEntornoIntercambio& e) {
  // A save that fails or is refused keeps the modified data: nothing goes on.
  if (!PuedeDescartarCambios([&v] { return v.EscribeDatos(); })) return TFinImportacion::Cancelada;

  // The choice, the converter's result and the sources come first: an assistant closed
  // without a choice, a converter without success and a source that does not read
  // leave the open data, their windows and their flags as they were.
  const int tag = v.AsistenteImportar();
  const Lector lector = LectorDe(tag);
  if (lector == Lector::Ninguno) return TFinImportacion::Abandonada;
  // A converter choice also needs ClaveTransformado under SeccionTransformadores to be at least 1.
  // A missing key reads as 0 and abandons.
  if (EsConversor(tag)) {
    const plat::ProfileFile ini(RutaIniPrograma(e.carpetaPrograma));
    if (ini.readInteger(SeccionTransformadores, ClaveTransformado, 0) < 1)
      return TFinImportacion::Abandonada;
  }
  // The reader's own check runs while the open data is still in place. On failure only its reason
  // is shown.
  if (const TResultadoIntercambio previo = CompruebaOrigen(lector, e); !previo.ok()) {
    Aviso(previo.motivo);
    return TFinImportacion::Abandonada;
  }

  // From here on the open data goes. VentanasActivas is 0 only while the child windows close.
  plat::setField(CabeceraDatos, EtiquetaDatos);
  VentanasActivas = 0;
  v.CierraVentanas();
  VentanasActivas = 1;
  // If the working tables cannot be recreated, the reason is shown, the model is emptied and the
  // import ends as Fallida.
  if (auto st = v.CreaTablas(); !st) {
    Aviso(MotivoTabla(st));
    IniciaModelo();
    return Falla(v);
  }

  // The new data set takes its folder from CarpetaNuevosDatos and the name anonimo. CarpetaDatos
  // is left empty when the folder text would not fit it, but RutaDatos is set either way.
  const fs::path carpeta = CarpetaNuevosDatos(e);
  const std::string carpetaTexto = plat::pathTo1252(carpeta);
  plat::setField(CarpetaDatos, carpetaTexto.size() < sizeof CarpetaDatos ? carpetaTexto : "");
  plat::setField(RutaDatos, plat::pathTo1252(carpeta / "anonimo.dat"));
  plat::setField(NombreDatos, "anonimo");

  // The error count, the model and the school name are reset before the reader runs, so the reader
  // starts from an empty model.
  HayErrores = 0;
  IniciaModelo();
  ImpedirCambiarNombres = 1;
  // A new school: the name of the one open before is not its name.
  PonNombreCentro("");

  // The copy of the caller's environment gets a callback through which a reader can show the
  // parameters dialog. The lambda holds v by reference, so it is only usable during this call.
  TEntornoIntercambio entorno = e;
  entorno.pideParametros = [&v] { v.PideParametros(); };
  const TResultadoIntercambio r = Importa(lector, entorno);
  if (!r.ok()) {
    Aviso(r.motivo);
    // What a reader may have begun goes: the import leaves the tables as it found them.
    IniciaModelo();
    // The sessions and the working tables are reset after the model, returning the tables to the
    // empty state the reader started from.
    IniciaSesiones(1);
    v.CreaTablas();
    return Falla(v);
  }
  // Warnings are shown only after a successful read; a failed import shows its reason alone.
  MuestraAvisos(r.avisos);

  IniciaSesiones(1);
  DatosCargados = true;
  SolucionEnMemoria = true;
  SolucionModificada = false;
  SolucionAlDia = 0;
  // DatosModificados is false while AbreMarcoDatos(1) reads the working tables into the model, and
  // it turns true only afterwards. The imported school therefore counts as unsaved.
  DatosModificados = false;
  ClavesPendientes = true;
  v.AbreMarcoDatos(1);
  DatosModificados = true;
  v.PoneTitulo();
  v.DisponePaneles();
  v.EnfocaDatos();

  // PreguntarComprobar stays false through numbering and stacking. If either fails, the import
  // returns SinSesiones with the flag still false and no solution window.
  PreguntarComprobar = false;
  IniciaSesiones(0);
  if (!v.Numerar()) return TFinImportacion::SinSesiones;
  if (!v.Apila()) return TFinImportacion::SinSesiones;
  PreguntarComprobar = true;
  v.AbreMarcoSoluc();
  return TFinImportacion::Completada;
}

// Both exports run even when the first fails, and each failure is shown separately. The warnings
// of both go out in one message, the first export's first. The assistant is shown in every case
// and is told whether both succeeded.
bool MExportarClick(TVentanaIntercambio& v, const TEntornoIntercambio& e) {
  const TResultadoIntercambio r1 = Exportar(e);
  if (!r1.ok()) Aviso(r1.motivo);
  const TResultadoIntercambio r2 = Exportar2(e);
  if (!r2.ok()) Aviso(r2.motivo);
  std::vector<std::string> avisos = r1.avisos;
  avisos.insert(avisos.end(), r2.avisos.begin(), r2.avisos.end());
  MuestraAvisos(avisos);
  const bool exportado = r1.ok() && r2.ok();
  v.AsistenteExportar(exportado);
  return exportado;
}
