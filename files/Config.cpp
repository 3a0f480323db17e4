#include "files/Config.h"

#include <algorithm>
#include <cassert>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string_view>
#include <system_error>

#include "files/CopiaArchivo.h"
#include "files/RutaDatos.h"
#include "model/Mensajes.h"
#include "model/Modelo.h"
#include "platform/BinaryIO.h"
#include "platform/FixedText.h"
#include "platform/MessageService.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace fs = std::filesystem;
using plat::BinaryReader;
using plat::BinaryWriter;

char NombreRespaldo[256] = "RESPALDO";
double IntervaloRespaldo = 10.0;
char CarpetaDatos[81] = "";
char TituloHorario[21] = "HORARIO";
char TituloProfesor[21] = "PROFESOR";
char TituloGrupo[21] = "GRUPO";
char TituloAula[21] = "AULA";
char NombreIdioma[41] = "Castellano";
char NombrePlantilla[41] = "";
char NombresDias[7][21] = {"LUNES",   "MARTES", "MIERCOLES", "JUEVES",
                           "VIERNES", "SABADO", "DOMINGO"};
TFilaHora TablaHoras[NumFilasHora];
TFuente FuenteRejilla;
int32_t AnchoPanelInfo = TMedidasVentana{}.Ancho - 700;
int32_t AlturaPanelSol = TMedidasVentana{}.AltoPantalla / 2;
int32_t PosicionSplitNomAsgPl = 450;
int32_t PosicionSplitCursosPl = 540;
bool SincroActiva = true;
char ArchivosRecientes[NumArchivosRecientes][TamRutaArchivo] = {};

int32_t PesoHuecos = 50;
int32_t PesoProhib = 20;
int32_t PesoPrefer = 10;
int32_t PesoPonder = 5;
int32_t PesoAlter = 50;

namespace {

constexpr char kNombreArchivoPrograma[] = "TAVIMERO.CFG";
constexpr char kExtensionConfig[] = ".CFG";
constexpr char kRespaldoDefecto[] = "RESPALDO";
constexpr char kIdiomaDefecto[] = "Castellano";
constexpr double kIntervaloMinimo = 1.0;
constexpr double kIntervaloMaximo = 100000.0;
constexpr double kIntervaloDefecto = 10.0;
constexpr int32_t kMaxSplit = 10000;
constexpr int32_t kMaxPeso = 100;
constexpr int kNumCortes = 6;
constexpr std::size_t kTamTextoCorto = 10;  // characters after the length byte
constexpr std::size_t kTamFilaHora = 47;

// ----------------------------------------------------------------- small helpers

std::string_view Texto(const char* campo, std::size_t ancho) {
  return plat::fieldView(campo, ancho);
}

bool Vacio(const char* campo) {
  return campo[0] == 0;
}

// A fixed-width text read whole into its field (cut and terminated); on a short read
// the field keeps what it had.
bool LeeTexto(BinaryReader& r, char* campo, std::size_t ancho, std::size_t cuenta) {
  if (r.remaining() < cuenta || !r.ok()) {
    r.skip(cuenta);
    return false;
  }
  return r.textInto(campo, ancho, cuenta);
}
template <std::size_t N>
bool LeeTexto(BinaryReader& r, char (&campo)[N]) {
  return LeeTexto(r, campo, N, N);
}

// A name taken from the file: only a bare file name (or, where allowed, nothing) is
// kept; anything else gives the default, so a setting never leads outside its folder.
template <std::size_t N>
void LeeNombre(BinaryReader& r, char (&campo)[N], std::string_view defecto, bool vacioValido) {
  char leido[N];
  if (!LeeTexto(r, leido)) return;
  const std::string_view nombre = Texto(leido, N);
  if (plat::isBareName(nombre) || (vacioValido && nombre.empty()))
    plat::setField(campo, nombre);
  else
    plat::setField(campo, defecto);
}

// A 32-bit value stored as its low sixteen bits: the bits read replace the low half of
// the value in memory, and the result is kept only within [minimo, maximo].
int32_t ConBajos(int32_t valor, uint16_t bajos) {
  return static_cast<int32_t>((static_cast<uint32_t>(valor) & 0xFFFF0000u) | bajos);
}

// Start and duration: a length byte, then the characters, zero-filled to ten.
void EscribeTextoCorto(BinaryWriter& w, const char (&texto)[kTamTextoCorto + 1]) {
  w.u8(static_cast<uint8_t>(Texto(texto, kTamTextoCorto).size()));
  w.text(texto, sizeof texto, kTamTextoCorto);
}

// The text is the first `length` characters (up to a zero byte); a length above ten
// leaves the default.
void AplicaTextoCorto(const uint8_t* bruto, char (&texto)[kTamTextoCorto + 1]) {
  const uint8_t longitud = bruto[0];
  if (longitud > kTamTextoCorto) return;
  plat::setField(texto, Texto(reinterpret_cast<const char*>(bruto + 1), longitud));
}

void PonFilaHoraDefecto(int fila, TFilaHora& h) {
  const int n = fila / 2 + 1;
  const bool media = fila % 2 != 0;
  char buf[16];
  std::snprintf(buf, sizeof buf, media ? "%d\xBD" : "%d", n);
  plat::setField(h.Numero, buf);
  plat::setField(h.Texto, buf);
  std::snprintf(buf, sizeof buf, media ? "%02d:30" : "%02d:00", n);
  plat::setField(h.Inicio, buf);
  plat::setField(h.Duracion, media ? "30" : "60");
}

void PonTablaHorasDefecto() {
  for (int r = 0; r < NumFilasHora; ++r) PonFilaHoraDefecto(r, TablaHoras[r]);
}

// The hour table has its defaults from the start, before any settings file is read.
[[maybe_unused]] const bool kTablaHorasIniciada = (PonTablaHorasDefecto(), true);

// The folder part of a path (without its final separator; "/" for the root); empty
// when there is none or when it does not fit the field.
std::string CarpetaDe(std::string_view ruta) {
  const std::size_t sep = ruta.find_last_of("/\\");
  if (sep == std::string_view::npos) return {};
  std::string carpeta(ruta.substr(0, sep == 0 ? 1 : sep));
  if (carpeta.size() >= sizeof CarpetaDatos) return {};
  return carpeta;
}

// The cuts must be hours 0 to 20 accumulated to the left (no cut after a 0).
bool CortesValidos(const int32_t (&c)[kNumCortes]) {
  bool hueco = false;
  for (int32_t v : c) {
    if (v < 0 || v > kMaxHorasDia) return false;
    if (v == 0)
      hueco = true;
    else if (hueco)
      return false;
  }
  return true;
}

// ----------------------------------------------------------------- defaults

void PonDefectosConfig(int modo, const TMedidasVentana& ventana) {
  NumDias = 5;
  NumHoras = 6;
  for (int32_t& c : Cortes) c = 0;
  MaxHorasProf = 5;
  MinHorasProf = 2;
  if (modo == ModoConfigPrograma) {
    // The current folder with its final separator; a path too long for the field is
    // left out rather than cut.
    std::error_code ec;
    std::string actual = plat::pathTo1252(fs::current_path(ec));
    if (ec) actual.clear();
    if (!actual.empty() && actual.back() != '/') actual += '/';
    if (actual.size() >= sizeof CarpetaDatos) actual.clear();
    plat::setField(CarpetaDatos, actual);
  }
  plat::setField(TituloHorario, "HORARIO");
  plat::setField(TituloProfesor, "PROFESOR");
  plat::setField(TituloGrupo, "GRUPO");
  plat::setField(TituloAula, "AULA");
  static constexpr const char* kDias[7] = {"LUNES",   "MARTES", "MIERCOLES", "JUEVES",
                                           "VIERNES", "SABADO", "DOMINGO"};
  for (int d = 0; d < 7; ++d) plat::setField(NombresDias[d], kDias[d]);
  PonTablaHorasDefecto();
  ReorganizacionAuto = true;
  FuenteRejilla = FuenteDefecto();
  AnchoPanelInfo = ventana.Ancho - 700;
  AlturaPanelSol = ventana.AltoPantalla / 2;
  PosicionSplitNomAsgPl = 450;
  PosicionSplitCursosPl = 540;
  PesoHuecos = 50;
  PesoProhib = 20;
  PesoPrefer = 10;
  PesoPonder = 5;
  PesoAlter = 50;
  for (int indice : {0, 2, 4, 1, 3, 5}) PonDefectosVista(indice);
  plat::setField(NombreRespaldo, kRespaldoDefecto);
  IntervaloRespaldo = kIntervaloDefecto;
  if (modo == ModoConfigPrograma) {
    plat::setField(NombreIdioma, kIdiomaDefecto);
    std::memset(ArchivosRecientes, 0, sizeof ArchivosRecientes);
  }
}

// ----------------------------------------------------------------- the file's fields

void EscribeEtiqueta(BinaryWriter& w, int) {
  w.text(EtiquetaConfig, sizeof EtiquetaConfig, 20);
}
void LeeEtiqueta(BinaryReader& r, int) {
  r.skip(20);  // checked before anything is read
}

void EscribeCeldas(BinaryWriter& w, int) {
  for (const TConfigCelda& c : ConfigCeldas) EscribeConfigCeldaArchivo(w, c);
}
void LeeCeldas(BinaryReader& r, int) {
  for (TConfigCelda& c : ConfigCeldas)
    if (!LeeConfigCeldaArchivo(r, c)) return;
}

void EscribeRespaldo(BinaryWriter& w, int) {
  w.text(NombreRespaldo);
}
void LeeRespaldo(BinaryReader& r, int) {
  LeeNombre(r, NombreRespaldo, kRespaldoDefecto, false);
}

void EscribeIntervalo(BinaryWriter& w, int) {
  w.f64(IntervaloRespaldo);
}
void LeeIntervalo(BinaryReader& r, int) {
  const double v = r.f64();
  if (!r.ok()) return;
  if (std::isnan(v))
    IntervaloRespaldo = kIntervaloDefecto;
  else
    IntervaloRespaldo = std::clamp(v, kIntervaloMinimo, kIntervaloMaximo);
}

void EscribeParametros(BinaryWriter& w, int) {
  w.u16(static_cast<uint16_t>(NumDias));
  w.u16(static_cast<uint16_t>(NumHoras));
  for (int32_t c : Cortes) w.u16(static_cast<uint16_t>(c));
  w.u16(static_cast<uint16_t>(MaxHorasProf));
  w.u16(static_cast<uint16_t>(MinHorasProf));
}
void LeeParametros(BinaryReader& r, int) {
  uint16_t v[10];
  for (uint16_t& x : v) x = r.u16();
  if (!r.ok()) return;
  const auto pon = [](int32_t& destino, uint16_t bajos, int32_t minimo, int32_t maximo) {
    const int32_t nuevo = ConBajos(destino, bajos);
    if (nuevo >= minimo && nuevo <= maximo) destino = nuevo;
  };
  pon(NumDias, v[0], 1, 7);
  pon(NumHoras, v[1], 1, kMaxHorasDia);
  int32_t cortes[kNumCortes];
  for (int k = 0; k < kNumCortes; ++k) cortes[k] = ConBajos(Cortes[k], v[2 + k]);
  if (CortesValidos(cortes)) std::copy(std::begin(cortes), std::end(cortes), Cortes);
  pon(MaxHorasProf, v[8], 0, kMaxHorasDia);
  pon(MinHorasProf, v[9], 0, kMaxHorasDia);
}

void EscribeCarpeta(BinaryWriter& w, int) {
  w.text(CarpetaDatos);
}
void LeeCarpeta(BinaryReader& r, int modo) {
  if (modo == ModoConfigPrograma)
    LeeTexto(r, CarpetaDatos);
  else
    r.skip(sizeof CarpetaDatos);
}

void EscribeTitulos(BinaryWriter& w, int) {
  for (const char* t : {TituloHorario, TituloProfesor, TituloGrupo, TituloAula}) w.text(t, 21, 21);
}
void LeeTitulos(BinaryReader& r, int) {
  for (char* t : {TituloHorario, TituloProfesor, TituloGrupo, TituloAula})
    if (!LeeTexto(r, t, 21, 21)) return;
}

void EscribeIdioma(BinaryWriter& w, int) {
  w.text(NombreIdioma);
}
void LeeIdioma(BinaryReader& r, int modo) {
  if (modo == ModoConfigPrograma)
    LeeNombre(r, NombreIdioma, kIdiomaDefecto, false);
  else
    r.skip(sizeof NombreIdioma);
}

void EscribePlantilla(BinaryWriter& w, int) {
  w.text(NombrePlantilla);
}
void LeePlantilla(BinaryReader& r, int) {
  LeeNombre(r, NombrePlantilla, "", true);
}

void EscribeDias(BinaryWriter& w, int) {
  for (const auto& dia : NombresDias) w.text(dia);
}
void LeeDias(BinaryReader& r, int) {
  for (auto& dia : NombresDias)
    if (!LeeTexto(r, dia)) return;
}

void EscribeHoras(BinaryWriter& w, int) {
  for (const TFilaHora& h : TablaHoras) {
    w.text(h.Numero);
    w.text(h.Texto);
    EscribeTextoCorto(w, h.Inicio);
    EscribeTextoCorto(w, h.Duracion);
  }
}
// Row by row: a row the file does not hold whole keeps its default.
void LeeHoras(BinaryReader& r, int) {
  for (TFilaHora& h : TablaHoras) {
    uint8_t bruto[kTamFilaHora];
    if (!r.bytes(bruto, sizeof bruto)) return;
    const char* texto = reinterpret_cast<const char*>(bruto);
    plat::setField(h.Numero, Texto(texto, sizeof h.Numero));
    plat::setField(h.Texto, Texto(texto + 4, sizeof h.Texto));
    AplicaTextoCorto(bruto + 25, h.Inicio);
    AplicaTextoCorto(bruto + 36, h.Duracion);
  }
}

void EscribeFuenteRejilla(BinaryWriter& w, int) {
  EscribeRegistroFuente(w, FuenteRejilla);
}
void LeeFuenteRejilla(BinaryReader& r, int) {
  LeeRegistroFuente(r, FuenteRejilla);
}

void EscribeReorganizacion(BinaryWriter& w, int) {
  w.i16(ReorganizacionAuto ? 1 : 0);
}
void LeeReorganizacion(BinaryReader& r, int) {
  const uint8_t bajo = r.u8();
  r.skip(1);
  if (r.ok() && bajo <= 1) ReorganizacionAuto = bajo != 0;
}

void EscribeValores(BinaryWriter& w, int) {
  for (int32_t v :
       {AnchoPanelInfo, AlturaPanelSol, int32_t{0}, PosicionSplitNomAsgPl, PosicionSplitCursosPl,
        PesoHuecos, PesoProhib, PesoPrefer, PesoPonder, PesoAlter})
    w.u16(static_cast<uint16_t>(v));
}
void LeeValores(BinaryReader& r, int) {
  uint16_t v[10];
  for (uint16_t& x : v) x = r.u16();
  if (!r.ok()) return;
  // The panel sizes are checked against the window once everything is read.
  AnchoPanelInfo = ConBajos(AnchoPanelInfo, v[0]);
  AlturaPanelSol = ConBajos(AlturaPanelSol, v[1]);
  const auto pon = [](int32_t& destino, uint16_t bajos, int32_t maximo) {
    const int32_t nuevo = ConBajos(destino, bajos);
    if (nuevo >= 0 && nuevo <= maximo) destino = nuevo;
  };
  pon(PosicionSplitNomAsgPl, v[3], kMaxSplit);
  pon(PosicionSplitCursosPl, v[4], kMaxSplit);
  pon(PesoHuecos, v[5], kMaxPeso);
  pon(PesoProhib, v[6], kMaxPeso);
  pon(PesoPrefer, v[7], kMaxPeso);
  pon(PesoPonder, v[8], kMaxPeso);
  pon(PesoAlter, v[9], kMaxPeso);
}

void EscribeSincro(BinaryWriter& w, int) {
  w.u8(SincroActiva ? 1 : 0);
  w.u8(0);  // the byte after it, not used
}
void LeeSincro(BinaryReader& r, int) {
  const uint8_t v = r.u8();
  r.skip(1);
  if (r.ok() && v <= 1) SincroActiva = v != 0;
}

void EscribeRecientes(BinaryWriter& w, int modo) {
  if (modo != ModoConfigPrograma) return;
  for (const auto& e : ArchivosRecientes) w.text(e);
}
void LeeRecientes(BinaryReader& r, int modo) {
  if (modo != ModoConfigPrograma) return;
  char leidas[NumArchivosRecientes][TamRutaArchivo];
  for (auto& e : leidas)
    if (!LeeTexto(r, e)) return;
  std::memcpy(ArchivosRecientes, leidas, sizeof leidas);
}

// One field (or group of fields) of the settings file, for writing and reading alike.
struct CampoConfig {
  uint32_t desplazamiento;
  uint32_t tamano;
  bool soloPrograma;  // in the program-wide file only
  void (*escribe)(BinaryWriter&, int modo);
  void (*lee)(BinaryReader&, int modo);
};

constexpr CampoConfig kCampos[] = {
    {0, 20, false, EscribeEtiqueta, LeeEtiqueta},
    {20, NumConfigCeldas* TamConfigCeldaArchivo, false, EscribeCeldas, LeeCeldas},
    {10004, 256, false, EscribeRespaldo, LeeRespaldo},
    {10260, 8, false, EscribeIntervalo, LeeIntervalo},
    {10268, 10 * 2, false, EscribeParametros, LeeParametros},
    {10288, 81, false, EscribeCarpeta, LeeCarpeta},
    {10369, 4 * 21, false, EscribeTitulos, LeeTitulos},
    {10453, 41, false, EscribeIdioma, LeeIdioma},
    {10494, 41, false, EscribePlantilla, LeePlantilla},
    {10535, 7 * 21, false, EscribeDias, LeeDias},
    {10682, NumFilasHora* kTamFilaHora, false, EscribeHoras, LeeHoras},
    {12562, TamRegistroFuente, false, EscribeFuenteRejilla, LeeFuenteRejilla},
    {12674, 2, false, EscribeReorganizacion, LeeReorganizacion},
    {12676, 10 * 2, false, EscribeValores, LeeValores},
    {12696, 2, false, EscribeSincro, LeeSincro},
    {12698, NumArchivosRecientes* TamRutaArchivo, true, EscribeRecientes, LeeRecientes},
};

constexpr bool CamposContiguos() {
  uint32_t siguiente = 0;
  for (const CampoConfig& c : kCampos) {
    if (c.desplazamiento != siguiente) return false;
    siguiente += c.tamano;
    if (!c.soloPrograma && siguiente > TamArchivoConfigDatos) return false;
  }
  return siguiente == TamArchivoConfigPrograma;
}
static_assert(CamposContiguos(), "the settings file's fields must tile its 14,258 bytes");

// ----------------------------------------------------------------- recent files

bool Iguales(const char* a, const char* b) {
  return Texto(a, TamRutaArchivo) == Texto(b, TamRutaArchivo);
}
bool IgualesSinCaso(const char* a, std::string_view b) {
  return plat::equalsNoCase1252(Texto(a, TamRutaArchivo), b);
}
void Vacia(char* e) {
  std::memset(e, 0, TamRutaArchivo);
}
// Every later duplicate among the shown entries goes.
void QuitaDuplicados() {
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 5; ++j)
      if (i != j && Iguales(ArchivosRecientes[i], ArchivosRecientes[j]))
        Vacia(ArchivosRecientes[j]);
}

// As the program-wide file is read: the later copies of a duplicate among the shown
// entries go. The list is not moved: moving it one place at every start would lose the
// oldest entry each time, and a file read and written again would not be the same. The
// spare entry 5 is kept as it was read but plays no part: the list is never written
// into it, so a path it happens to hold (the newest file, say) is no reason to drop an
// entry the user opened.
void OrdenaRecientesLeidos() {
  QuitaDuplicados();
}

// ----------------------------------------------------------------- file access

bool EsArchivo(const fs::path& ruta) {
  std::error_code ec;
  return fs::is_regular_file(ruta, ec);
}

// A settings file that is no settings file (too short, a wrong tag) is kept aside and
// the user told what stands in its place: the defaults for the program's own file, the
// settings in use for a data set's file.
void RechazaArchivoConfig(const fs::path& ruta, int modo) {
  const fs::path aparte = ApartaArchivo(ruta);
  char buf[TamBufMensaje];
  char texto[TamBufMensaje];
  const std::string nombre = plat::pathTo1252(ruta.filename());
  const bool datos = modo == ModoConfigDatos;
  if (!aparte.empty()) {
    const std::string formato =
        datos ? TextoMensaje("SConfigDatosIlegible",
                             "No se ha podido leer el archivo de configuraci\xF3n %s: se "
                             "mantienen los valores en uso. El archivo se ha guardado aparte "
                             "como %s.",
                             buf, sizeof buf)
              : TextoMensaje("SConfigIlegible",
                             "No se ha podido leer el archivo de configuraci\xF3n %s: se usan "
                             "los valores por defecto. El archivo se ha guardado aparte como %s.",
                             buf, sizeof buf);
    FormateaMensaje(texto, sizeof texto, formato.c_str(), nombre.c_str(),
                    plat::pathTo1252(aparte.filename()).c_str());
  } else {
    const std::string formato =
        datos ? TextoMensaje("SConfigDatosIlegibleQueda",
                             "No se ha podido leer el archivo de configuraci\xF3n %s: se "
                             "mantienen los valores en uso.",
                             buf, sizeof buf)
              : TextoMensaje("SConfigIlegibleQueda",
                             "No se ha podido leer el archivo de configuraci\xF3n %s: se usan "
                             "los valores por defecto.",
                             buf, sizeof buf);
    FormateaMensaje(texto, sizeof texto, formato.c_str(), nombre.c_str());
  }
  plat::showMessage(plat::fieldView(texto), plat::fieldView(TituloAtencion),
                    plat::MsgIcon::Exclamation, plat::MsgButtons::Ok);
}

// The first bytes of a file (as many as a settings file has) and its size; false when
// it cannot be opened.
bool LeePrincipio(const fs::path& ruta, std::vector<uint8_t>& datos, std::uintmax_t& tamano) {
  datos.clear();
  tamano = 0;
  if (!EsArchivo(ruta)) return false;
  std::ifstream in(ruta, std::ios::binary);
  if (!in) return false;
  std::error_code ec;
  tamano = fs::file_size(ruta, ec);
  if (ec) return false;
  datos.resize(
      static_cast<std::size_t>(std::min<std::uintmax_t>(tamano, TamArchivoConfigPrograma)));
  in.read(reinterpret_cast<char*>(datos.data()), static_cast<std::streamsize>(datos.size()));
  datos.resize(static_cast<std::size_t>(in.gcount()));
  return !in.bad();
}

bool EtiquetaValida(const std::vector<uint8_t>& datos) {
  return datos.size() >= LongEtiquetaComparada &&
         std::memcmp(datos.data(), EtiquetaConfig, LongEtiquetaComparada) == 0;
}

}  // namespace

// ----------------------------------------------------------------- interface

fs::path RutaArchivoConfig(int modo) {
  if (modo == ModoConfigPrograma) {
    const fs::path& carpeta = plat::programFolder();
    if (auto hallado = plat::findNoCase(carpeta, kNombreArchivoPrograma)) return *hallado;
    return carpeta / kNombreArchivoPrograma;
  }
  if (modo != ModoConfigDatos) return {};
  const std::string_view ruta = Texto(RutaDatos, sizeof RutaDatos);
  if (ruta.empty()) return {};
  const std::size_t sep = ruta.find_last_of("/\\");
  std::string_view nombre = sep == std::string_view::npos ? ruta : ruta.substr(sep + 1);
  const std::size_t punto = nombre.find_last_of('.');
  if (punto != std::string_view::npos) nombre = nombre.substr(0, punto);
  plat::setField(NombreDatos, nombre);
  if (nombre.empty()) return {};
  const fs::path carpeta = sep == std::string_view::npos ? fs::path(".")
                           : sep == 0                    ? fs::path("/")
                                                         : plat::pathFrom1252(ruta.substr(0, sep));
  const std::string archivo = std::string(nombre) + kExtensionConfig;
  if (auto hallado = plat::findNoCase(carpeta, archivo)) return *hallado;
  return carpeta / plat::pathFrom1252(archivo);
}

TResultadoConfig LeeConfig(int modo, const TMedidasVentana& ventana) {
  if (modo != ModoConfigPrograma && modo != ModoConfigDatos) return ConfigAusente;
  const fs::path ruta = RutaArchivoConfig(modo);
  std::vector<uint8_t> datos;
  std::uintmax_t tamano = 0;
  const bool abierto = !ruta.empty() && LeePrincipio(ruta, datos, tamano);

  // Without a file of its own a data set keeps the settings it found, and so it does with
  // a file that is no settings file (kept aside, with a word to the user). The program's
  // own file gives the defaults then.
  if (modo == ModoConfigDatos && !abierto) return ConfigAusente;
  const bool valido = abierto && tamano >= TamMinimoArchivoConfig && EtiquetaValida(datos);
  if (modo == ModoConfigDatos && !valido) {
    RechazaArchivoConfig(ruta, modo);
    return ConfigRechazada;
  }

  PonDefectosConfig(modo, ventana);

  if (!abierto) return ConfigAusente;
  if (!valido) {
    RechazaArchivoConfig(ruta, modo);
    return ConfigRechazada;
  }

  BinaryReader r(std::move(datos));
  for (const CampoConfig& campo : kCampos) {
    if (campo.soloPrograma && modo != ModoConfigPrograma) break;
    if (!r.seek(campo.desplazamiento)) break;
    campo.lee(r, modo);
    if (!r.ok()) break;
  }
  const bool completo =
      r.ok() && r.position() ==
                    (modo == ModoConfigPrograma ? TamArchivoConfigPrograma : TamArchivoConfigDatos);

  if (modo == ModoConfigPrograma) OrdenaRecientesLeidos();
  if (AnchoPanelInfo <= 0 || AnchoPanelInfo >= ventana.Ancho) AnchoPanelInfo = ventana.Ancho - 700;
  if (AlturaPanelSol <= 0 || AlturaPanelSol >= ventana.Alto) AlturaPanelSol = ventana.Alto / 2;
  return completo ? ConfigLeida : ConfigIncompleta;
}

void AjustaConfigCeldasDeDatos(int horasDeLasCeldas) {
  for (TConfigCelda& c : ConfigCeldas) LlevaHorasConfigCelda(c, horasDeLasCeldas);
}

std::vector<uint8_t> ImagenConfig(int modo) {
  BinaryWriter w;
  for (const CampoConfig& campo : kCampos) {
    if (campo.soloPrograma && modo != ModoConfigPrograma) break;
    assert(w.size() == campo.desplazamiento);
    campo.escribe(w, modo);
    assert(w.size() == campo.desplazamiento + campo.tamano);
  }
  assert(w.size() ==
         (modo == ModoConfigPrograma ? TamArchivoConfigPrograma : TamArchivoConfigDatos));
  return w.take();
}

int EscribeConfig(int modo) {
  if (modo != ModoConfigPrograma && modo != ModoConfigDatos) return 0;
  const fs::path ruta = RutaArchivoConfig(modo);
  if (ruta.empty()) return 0;
  const std::vector<uint8_t> imagen = ImagenConfig(modo);
  return plat::writeFileAtomically(ruta, imagen.data(), imagen.size()) ? 1 : 0;
}

int ActualizaHistoria() {
  auto& e = ArchivosRecientes;
  const std::string_view ruta = Texto(RutaDatos, sizeof RutaDatos);
  // The newest entry already (in any case): the list stays as it is.
  if (!ruta.empty() && !IgualesSinCaso(e[4], ruta)) {
    // The list rebuilt newest first: the file on top, then every other entry once, in
    // the order it had; what passes the five shown entries goes.
    std::vector<std::string> lista{std::string(ruta)};
    for (int i = 4; i >= 0; --i) {
      if (Vacio(e[i])) continue;
      const std::string_view entrada = Texto(e[i], TamRutaArchivo);
      bool repetida = false;
      for (const std::string& otra : lista) repetida = repetida || IgualesSinCaso(e[i], otra);
      if (!repetida) lista.emplace_back(entrada);
    }
    for (int i = 0; i < 5; ++i) Vacia(e[i]);
    // Kept as given: names on this platform are case-sensitive, so a lower-cased path
    // might not open again.
    for (std::size_t k = 0; k < lista.size() && k < 5; ++k) plat::setField(e[4 - k], lista[k]);
  }
  plat::setField(CarpetaDatos, CarpetaDe(ruta));
  return EscribeConfig(ModoConfigPrograma);
}

std::vector<std::string> ElementosHistoria() {
  std::vector<std::string> elementos;
  for (int k = 4; k >= 0; --k)
    if (!Vacio(ArchivosRecientes[k]))
      elementos.emplace_back(Texto(ArchivosRecientes[k], TamRutaArchivo));
  return elementos;
}

int LongitudArchivo(const fs::path& ruta) {
  if (!EsArchivo(ruta)) return 0;
  std::ifstream in(ruta, std::ios::binary);
  if (!in) return 0;
  std::error_code ec;
  const std::uintmax_t tamano = fs::file_size(ruta, ec);
  if (ec) return 0;
  return static_cast<int>(std::min<std::uintmax_t>(tamano, INT_MAX));
}
