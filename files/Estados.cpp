#include "files/Estados.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <system_error>

#include "files/ArchivoDatos.h"
#include "files/CambiosSinSalvar.h"
#include "files/Errores.h"
#include "files/Respaldo.h"
#include "files/RutaDatos.h"
#include "model/Mensajes.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/MessageService.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace fs = std::filesystem;

namespace {

// The current data file split as the snapshots need it: the folder as RutaDatos spells
// it (with its final separator, empty for a bare name) and the name without extension.
struct TPartesRuta {
  std::string prefijo;
  std::string nombre;
  fs::path carpeta;
};

std::optional<TPartesRuta> PartesDe(std::string_view ruta) {
  const std::size_t sep = ruta.find_last_of("/\\");
  TPartesRuta p;
  std::string_view nombre = ruta;
  if (sep != std::string_view::npos) {
    p.prefijo = std::string(ruta.substr(0, sep + 1));
    nombre = ruta.substr(sep + 1);
    p.carpeta = sep == 0 ? fs::path("/") : plat::pathFrom1252(ruta.substr(0, sep));
  } else {
    p.carpeta = fs::path(".");
  }
  const std::size_t punto = nombre.find_last_of('.');
  if (punto != std::string_view::npos) nombre = nombre.substr(0, punto);
  p.nombre = std::string(nombre);
  if (!plat::isBareName(p.nombre)) return std::nullopt;
  return p;
}

std::optional<TPartesRuta> PartesRutaDatos() {
  return PartesDe(plat::fieldView(RutaDatos));
}

// The family a listed item belongs to: the data file it was listed for.
std::optional<TPartesRuta> PartesDelEstado(const TEstado& estado) {
  return estado.Datos.empty() ? PartesRutaDatos() : PartesDe(estado.Datos);
}

struct TEntrada {
  int numero;
  std::string nombre;  // Windows-1252
  fs::path ruta;
  bool carpeta;
};

// Every entry of the folder that belongs to the snapshot family of `nombre`. Nothing
// when the folder cannot be listed to its end: a partial listing could hide a number
// in use.
std::optional<std::vector<TEntrada>> Familia(const TPartesRuta& p) {
  std::error_code ec;
  fs::directory_iterator it(p.carpeta, ec);
  if (ec) return std::nullopt;
  std::vector<TEntrada> r;
  for (const fs::directory_iterator fin; it != fin; it.increment(ec)) {
    if (ec) return std::nullopt;
    const std::string nombre = plat::pathTo1252(it->path().filename());
    const std::size_t punto = nombre.find_last_of('.');
    if (punto == std::string::npos) continue;
    if (!plat::equalsNoCase1252(std::string_view(nombre).substr(0, punto), p.nombre)) continue;
    const int numero = NumeroEstado(std::string_view(nombre).substr(punto));
    if (numero < 0) continue;
    std::error_code ec2;
    const bool carpeta = it->is_directory(ec2);
    r.push_back({numero, nombre, it->path(), carpeta});
  }
  if (ec) return std::nullopt;
  return r;
}

// Whether a name is one of the family's: an item never reaches the data file or
// another file of the folder.
bool DeLaFamilia(const TPartesRuta& p, std::string_view archivo) {
  if (!plat::isBareName(archivo)) return false;
  const std::size_t punto = archivo.find_last_of('.');
  return punto != std::string_view::npos &&
         plat::equalsNoCase1252(archivo.substr(0, punto), p.nombre) &&
         NumeroEstado(archivo.substr(punto)) >= 0;
}

std::string FechaArchivo(const fs::path& ruta) {
  std::error_code ec;
  const fs::file_time_type t = fs::last_write_time(ruta, ec);
  if (ec) return {};
  const std::time_t s = std::chrono::system_clock::to_time_t(
      std::chrono::time_point_cast<std::chrono::system_clock::duration>(
          std::chrono::file_clock::to_sys(t)));
  std::tm local{};
  if (!localtime_r(&s, &local)) return {};
  std::array<char, 64> buf{};
  const std::size_t n = std::strftime(buf.data(), buf.size(), "%Y-%m-%d  %H:%M:%S", &local);
  return std::string(buf.data(), n);
}

bool Existe(const fs::path& ruta) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(ruta, ec));
}

// The existing spelling of a name in the folder, or the name as given.
std::string NombreEnCarpeta(const fs::path& carpeta, const std::string& nombre) {
  if (auto hallado = plat::findNoCase(carpeta, nombre))
    return plat::pathTo1252(hallado->filename());
  return nombre;
}

}  // namespace

std::string TEstado::Texto() const {
  char buf[128] = {};
  std::snprintf(buf, sizeof buf, "%02d   %s", Numero, Fecha.c_str());
  return buf;
}

int NumeroEstado(std::string_view extension) {
  if (extension.size() < 2 || extension[0] != '.' || (extension[1] != 'K' && extension[1] != 'k'))
    return -1;
  long long n = 0;
  for (std::size_t i = 2; i < extension.size() && extension[i] >= '0' && extension[i] <= '9'; ++i)
    if (n < 1'000'000'000LL) n = n * 10 + (extension[i] - '0');
  return static_cast<int>(std::min(n, 1'000'000'000LL));
}

std::optional<fs::path> CarpetaEstados() {
  const auto p = PartesRutaDatos();
  if (!p) return std::nullopt;
  return p->carpeta;
}

std::optional<std::vector<TEstado>> ListaEstados() {
  const auto p = PartesRutaDatos();
  if (!p) return std::nullopt;
  auto familia = Familia(*p);
  if (!familia) return std::nullopt;
  std::vector<TEstado> r;
  const std::string datos = plat::fieldString(RutaDatos);
  for (const TEntrada& e : *familia)
    if (!e.carpeta) r.push_back({e.numero, e.nombre, FechaArchivo(e.ruta), datos});
  // The listing order of a folder is arbitrary here: by name, as the user expects.
  std::stable_sort(r.begin(), r.end(), [](const TEstado& a, const TEstado& b) {
    const int c = plat::compareNoCase1252(a.Archivo, b.Archivo);
    return c != 0 ? c < 0 : a.Archivo < b.Archivo;
  });
  return r;
}

int SiguienteEstado() {
  const auto p = PartesRutaDatos();
  if (!p) return -1;
  const auto familia = Familia(*p);
  if (!familia) return -1;
  std::array<bool, MaxEstados + 1> usado{};
  for (const TEntrada& e : *familia)
    if (e.numero >= 0 && e.numero <= MaxEstados) usado[e.numero] = true;
  for (int n = 1; n <= MaxEstados; ++n)
    if (!usado[n]) return n;
  return 0;
}

std::optional<fs::path> RutaEstado(int n) {
  const auto p = PartesRutaDatos();
  if (!p || n < 1 || n > MaxEstados) return std::nullopt;
  char extension[16] = {};
  std::snprintf(extension, sizeof extension, ".K%02d", n);
  return p->carpeta / plat::pathFrom1252(NombreEnCarpeta(p->carpeta, p->nombre + extension));
}

int SalvaEstadoActual() {
  const TOrdenEnCurso orden;
  const int n = SiguienteEstado();
  if (n < 0) return 0;
  if (n == 0) {
    char buf[TamBufMensaje] = {};
    std::string texto = TextoMensaje(
        "SLimiteEstados",
        "Se ha alcanzado el limite de estados \nDeben ser borrados algunos de los existentes", buf,
        TamBufMensaje);
    if (IniIdioma) texto = std::string(plat::fieldView(buf));
    plat::showMessage(texto, plat::fieldView(TituloAtencion), plat::MsgIcon::Exclamation);
    return 0;
  }
  const auto p = PartesRutaDatos();
  if (!p) return 0;
  char extension[16] = {};
  std::snprintf(extension, sizeof extension, ".K%02d", n);
  const std::string ruta = p->prefijo + p->nombre + extension;
  return EscribeDatos(ruta.c_str());
}

int RecuperaEstado(const TEstado& estado, TVentanasEstados* ventanas) {
  // No backup while the data are half replaced, not even from a message box's loop.
  const TOrdenEnCurso orden;
  if (!PuedeDescartarCambios()) return 0;

  const auto p = PartesDelEstado(estado);
  if (!p || estado.Numero <= 0 || !DeLaFamilia(*p, estado.Archivo)) return 0;
  if (!Existe(p->carpeta / plat::pathFrom1252(estado.Archivo))) return 0;

  // Where the data file is: a later save must write it, not the snapshot.
  const std::string datos = p->prefijo + NombreEnCarpeta(p->carpeta, p->nombre + ".DAT");
  const std::string ruta = p->prefijo + estado.Archivo;
  // Read and checked whole before the open data and their windows go: a snapshot that is
  // gone or refused leaves the school as it is.
  TArchivoDatos archivo;
  if (!ExaminaArchivoDatos(ruta.c_str(), archivo)) return 0;

  VentanasActivas = 0;
  if (ventanas) ventanas->CierraVentanas();
  VentanasActivas = 1;
  if (!LeeDatos(std::move(archivo), false)) return 0;

  plat::setField(RutaDatos, datos);
  plat::setField(NombreDatos, p->nombre);
  AvisosDatos().PoneTitulo();
  if (ventanas) ventanas->AbreVentanas();
  SolucionEnMemoria = true;
  return 1;
}

bool BorraEstado(const TEstado& estado) {
  if (estado.Numero <= 0) return true;
  const auto p = PartesDelEstado(estado);
  if (!p || !DeLaFamilia(*p, estado.Archivo)) return false;
  const fs::path ruta = p->carpeta / plat::pathFrom1252(estado.Archivo);
  std::error_code ec;
  if (!fs::is_directory(fs::symlink_status(ruta, ec))) fs::remove(ruta, ec);
  return !Existe(ruta);
}

void BorraEstados(int n) {
  if (n > 0) {
    const auto ruta = RutaEstado(n);
    std::error_code ec;
    if (ruta && !fs::is_directory(fs::symlink_status(*ruta, ec))) fs::remove(*ruta, ec);
    return;
  }
  if (n != -1) return;
  const auto p = PartesRutaDatos();
  if (!p) return;
  for (;;) {
    const auto familia = Familia(*p);
    if (!familia) return;
    int borrados = 0;
    for (const TEntrada& e : *familia) {
      if (e.carpeta) continue;
      std::error_code ec;
      if (fs::remove(e.ruta, ec)) ++borrados;
    }
    if (borrados == 0) return;
  }
}
