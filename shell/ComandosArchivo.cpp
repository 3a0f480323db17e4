#include "shell/ComandosArchivo.h"

#include <filesystem>
#include <utility>

#include "engine/Numerar.h"
#include "files/ArchivoDatos.h"
#include "files/CambiosSinSalvar.h"
#include "files/Config.h"
#include "files/CopiaArchivo.h"
#include "files/Errores.h"
#include "files/IniPrograma.h"
#include "files/NombreCentro.h"
#include "files/ParametrosGenerales.h"
#include "files/RutaDatos.h"
#include "files/TablasTrabajo.h"
#include "model/Apila.h"
#include "model/Mensajes.h"
#include "model/Modelo.h"
#include "model/MotivoTabla.h"
#include "platform/FixedText.h"
#include "platform/MessageService.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "solution/LineasCelda.h"

namespace {

// The text of a message key as a box shows it: the language file's text with its "\\n"
// turned into line breaks, or the default.
std::string Mensaje(const char* clave, const char* defecto) {
  char buf[TamBufMensaje];
  const std::string t = TextoMensaje(clave, defecto, buf, sizeof buf);
  return IniIdioma ? std::string(plat::fieldView(buf)) : t;
}

constexpr char kAnonimo[] = "anonimo.dat";

std::string_view Nombre(std::string_view ruta) {
  const std::size_t sep = ruta.find_last_of("/\\");
  return sep == std::string_view::npos ? ruta : ruta.substr(sep + 1);
}

// Drive and folder of a path without the final separator ("" for a bare name).
std::string Carpeta(std::string_view ruta) {
  const std::size_t sep = ruta.find_last_of("/\\");
  if (sep == std::string_view::npos) return {};
  return std::string(ruta.substr(0, sep == 0 ? 1 : sep));
}

// The path without its extension (the dot of the last name only).
std::string SinExtension(std::string_view ruta) {
  const std::string_view nombre = Nombre(ruta);
  const std::size_t punto = nombre.find_last_of('.');
  if (punto == std::string_view::npos) return std::string(ruta);
  return std::string(ruta.substr(0, ruta.size() - nombre.size() + punto));
}

std::string Extension(std::string_view ruta) {
  const std::string_view nombre = Nombre(ruta);
  const std::size_t punto = nombre.find_last_of('.');
  return punto == std::string_view::npos ? std::string() : std::string(nombre.substr(punto));
}

void Aviso(std::string_view texto, std::string_view titulo, plat::MsgIcon icono) {
  plat::showMessage(texto, titulo, icono);
}

// Closes the child windows and makes the working tables anew.
void RehaceVentanasYTablas(TVentanaPrincipal& v) {
  VentanasActivas = 0;
  v.CierraVentanas();
  VentanasActivas = 1;
  if (auto st = CreaTablas(); !st)
    Aviso(MotivoTabla(st), plat::fieldView(TituloAtencion), plat::MsgIcon::Stop);
}

// After a data file was read: the data window, a solution window or the old solution
// file, a new solution when none came with the file.
void AbreVentanasLeidas(TVentanaPrincipal& v) {
  // Cell layouts kept from the school before were laid out for its sessions: the rows
  // grow to show every session this school puts in one cell.
  if (!ConfigPropiaLeida()) AjustaLineasConfigCeldas();
  v.AbreMarcoDatos(0);
  const char letra = LetraVersionDatos();
  if (letra > 'G') v.AbreMarcoSoluc();
  if (letra < 'H') v.AbreSolucionAntigua();
  if (!SolucionEnMemoria) NuevaSolucClick(v);
  v.PoneTitulo();
  v.EnfocaDatos();
}

bool CabeEn(const std::string& texto, std::size_t tamano) {
  return texto.size() < tamano;
}

// A path that does not fit its field would name another file: refused as unreadable.
void AvisoImposibleAbrir() {
  Aviso(Mensaje("SImposibleAbrir", "Imposible abrir archivo."), plat::fieldView(TituloAtencion),
        plat::MsgIcon::Stop);
}

}  // namespace

// NombreDatos from RutaDatos: the name without folder and extension.
void RefrescaNombreDatos() {
  const std::string ruta = plat::fieldString(RutaDatos);
  plat::setField(NombreDatos, SinExtension(Nombre(ruta)));
}

std::string TituloPrincipal(std::string_view ruta) {
  return "Tavimero  " + std::string(ruta);
}

bool PreguntaGuardar(bool conCancelar) {
  return PreguntaSalvarCambios(conCancelar);
}

int FileNew(TVentanaPrincipal& v) {
  if (!PuedeDescartarCambios()) return 0;
  // The parameters of the new school come first: Cancel leaves the open school, its
  // windows and its flags as they were.
  TParametrosGenerales parametros;
  std::string centro;
  if (!v.ParametrosNuevos(parametros, centro)) return 0;

  plat::setField(CabeceraDatos, EtiquetaDatos);
  RehaceVentanasYTablas(v);

  std::string carpeta = LeeCarpetaIniPrograma();
  if (!CabeEn(carpeta, sizeof CarpetaDatos)) carpeta = plat::pathTo1252(plat::programFolder());
  const std::string ruta = (std::filesystem::path(plat::pathFrom1252(carpeta)) / kAnonimo).string();
  plat::setField(CarpetaDatos, carpeta);
  plat::setField(RutaDatos, plat::pathTo1252(std::filesystem::path(ruta)));
  RefrescaNombreDatos();

  HayErrores = 0;
  IniciaModelo();
  IniciaSesiones(1);
  // The cell layouts stay as the user designed them, laid out for the day of the school
  // before; those that showed its whole day show the new school's whole day.
  const int horasAntes = NumHoras;
  NumDias = 5;
  NumHoras = 6;
  for (int32_t& c : Cortes) c = 0;
  MaxHorasProf = 5;
  MinHorasProf = 2;
  UsarMediasHoras = 0;
  UsarVistaPrGrAs = UsarProfIndet = UsarAulaIndet = UsarConexFlex = UsarMacrosPref =
      ImpedirCambiarNombres = 0;
  // An empty school: the parameters the dialog accepted have nothing to refuse.
  AplicaParametros(parametros);
  AjustaConfigCeldasDeDatos(horasAntes);
  PonNombreCentro(centro);

  DatosCargados = true;
  SolucionEnMemoria = true;
  SolucionModificada = false;
  SolucionAlDia = 0;
  DatosModificados = false;
  ClavesPendientes = true;

  Aviso(Mensaje("SHabilDatos",
                "Se ha habilitado espacio para un nuevo conjunto de datos. Su nombre es "
                "'ANONIMO.DAT'"),
        plat::fieldView(TituloInformacion), plat::MsgIcon::Exclamation);
  v.AbreMarcoDatos(0);
  v.AbreMarcoSoluc();
  v.PoneTitulo();
  v.PanelesNuevos();
  return 1;
}

int FileOpen(TVentanaPrincipal& v) {
  if (!PuedeDescartarCambios()) return 0;

  // The open data and their windows stay as they are until a readable file is chosen:
  // Cancel or a refused file changes nothing.
  const std::string carpeta = LeeCarpetaIniPrograma();
  const std::string filtro = Mensaje("SArchiDatos", "Archivos de datos de Vastel") + "|*.dat";
  std::string ruta;
  if (!v.EligeArchivoAbrir(carpeta, filtro, ruta)) return 0;

  // The extension is checked before the name becomes the current one, so that a refused
  // file leaves the current name and folder as they were.
  if (!plat::equalsNoCase1252(Extension(ruta), ".DAT")) {
    const std::string texto = Mensaje("SExtension", "La extensi\xF3n debe ser ") + " 'DAT'";
    Aviso(texto, plat::fieldView(TituloAtencion), plat::MsgIcon::Stop);
    return 0;
  }
  const std::string carpetaNueva = Carpeta(ruta);
  if (!CabeEn(ruta, sizeof RutaDatos) || !CabeEn(carpetaNueva, sizeof CarpetaDatos)) {
    AvisoImposibleAbrir();
    return 0;
  }
  // Read and checked whole before the open data and their windows go.
  TArchivoDatos archivo;
  if (!ExaminaArchivoDatos(ruta.c_str(), archivo)) return 0;

  RehaceVentanasYTablas(v);
  plat::setField(CarpetaDatos, carpetaNueva);
  if (LeeDatos(std::move(archivo)) != 1) return 0;
  EscribeCarpetaIniPrograma(plat::fieldString(CarpetaDatos));
  AbreVentanasLeidas(v);
  return 1;
}

int MHistClick(TVentanaPrincipal& v, std::string_view caption) {
  if (!PuedeDescartarCambios()) return 0;
  std::string ruta(caption);
  if (!ruta.empty() && ruta.front() == '&') ruta.erase(0, 1);
  TArchivoDatos archivo;
  if (ruta.empty() || !ExaminaArchivoDatos(ruta.c_str(), archivo)) return 0;
  RehaceVentanasYTablas(v);
  if (LeeDatos(std::move(archivo)) != 1) return 0;
  AbreVentanasLeidas(v);
  return 1;
}

int MSalvarDatosClick(TVentanaPrincipal& v) {
  if (plat::equalsNoCase1252(plat::fieldView(NombreDatos), "ANONIMO"))
    return MSalvarDatosComoClick(v);
  return EscribeDatos();
}

int MSalvarDatosComoClick(TVentanaPrincipal& v) {
  // The translated text is taken as plain text: only our own "%s" is formatted.
  const std::string filtro = Mensaje("SArchiDatos", "Archivos de datos de Vastel ") + " (" +
                             plat::fieldString(NombreDatos) + ".dat)|*.dat";

  std::string elegida;
  if (!v.EligeArchivoGuardar(plat::fieldString(CarpetaDatos), filtro, plat::fieldString(RutaDatos),
                             elegida))
    return 0;

  const std::string viejaRuta = plat::fieldString(RutaDatos);
  const std::string viejaCarpeta = plat::fieldString(CarpetaDatos);
  const std::string viejosComentarios = SinExtension(viejaRuta) + ".KOM";

  std::string nueva = elegida;
  if (!plat::equalsNoCase1252(Extension(nueva), ".DAT")) nueva = SinExtension(nueva) + ".DAT";
  const std::string carpeta = Carpeta(nueva);
  if (!CabeEn(nueva, sizeof RutaDatos) || !CabeEn(carpeta, sizeof CarpetaDatos)) {
    AvisoImposibleAbrir();
    return 0;
  }
  plat::setField(RutaDatos, nueva);
  plat::setField(CarpetaDatos, carpeta);
  RefrescaNombreDatos();
  if (EscribeDatos() != 1) {
    // A save as that failed keeps the old name and folder: the next save goes where
    // the data came from.
    plat::setField(RutaDatos, viejaRuta);
    plat::setField(CarpetaDatos, viejaCarpeta);
    RefrescaNombreDatos();
    v.PoneTitulo();
    return 0;
  }
  EscribeCarpetaIniPrograma(carpeta);

  const std::filesystem::path kom = plat::pathFrom1252(viejosComentarios);
  const std::filesystem::path komNuevo = plat::pathFrom1252(SinExtension(nueva) + ".KOM");
  std::error_code ec;
  if (kom != komNuevo && std::filesystem::exists(kom, ec)) {
    std::filesystem::rename(kom, komNuevo, ec);
    if (ec) std::filesystem::remove(kom, ec);
  }
  v.PoneTitulo();
  return 1;
}

int NuevaSolucClick(TVentanaPrincipal& v) {
  if (HayCambiosSinSalvar() && !PreguntaGuardar(false)) return 0;
  const plat::MsgAnswer r = plat::showMessage(
      Mensaje("SSolucEliminada",
              "La soluci\xF3n actual ser\xE1 eliminada. \xBF"
              "Continuar?"),
      plat::fieldView(TituloAdvertencia), plat::MsgIcon::Question, plat::MsgButtons::YesNo);
  if (r != plat::MsgAnswer::Yes) return 0;

  VentanasActivas = 0;
  v.CierraSoluciones();
  VentanasActivas = 1;
  IniciaSesiones(1);
  PreguntarComprobar = false;
  if (Numerar() != 1) {
    PreguntarComprobar = true;
    v.AbreMarcoDatos(0);
    return 0;
  }
  if (Apila() != 1) {
    PreguntarComprobar = true;
    return 0;
  }
  PreguntarComprobar = true;
  SolucionEnMemoria = true;
  SolucionAlDia = 0;
  SolucionModificada = false;
  ClavesPendientes = true;
  v.PoneTitulo();
  v.AbreMarcoSoluc();
  return 1;
}

bool PuedeCerrar() {
  return PuedeDescartarCambios();
}
