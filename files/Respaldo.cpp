/*
 * Runs the timed backup. The main window polls TRelojRespaldo::Comprueba, which compares its time
 * source with the last second seen and the last backup time, then calls CopiaRespaldo.
 * CopiaRespaldo writes the data through EscribeDatos to the path from RutaRespaldo. TOrdenEnCurso
 * is a scope counter on ordenesEnCurso, and while any instance lives Comprueba does nothing.
 * Comprueba holds one itself while writing.
 */
#include "files/Respaldo.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <system_error>
#include <utility>

#include "files/ArchivoDatos.h"
#include "files/Config.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/Paths.h"

namespace fs = std::filesystem;

namespace {

// The count of live TOrdenEnCurso objects; nested commands each add one.
int ordenesEnCurso = 0;

constexpr char kNombreDefecto[] = "RESPALDO";
constexpr double kIntervaloDefecto = 10.0;
constexpr double kIntervaloMinimo = 1.0;
constexpr double kIntervaloMaximo = 100000.0;

// The interval in seconds, kept to what the settings allow so that a stray value
// never makes a backup every second.
double IntervaloSegundos() {
  // Example: IntervaloRespaldo 0.5 is raised to 1 minute, giving 60 seconds; a NaN gives the
  // default of 10 minutes, 600 seconds.
  double minutos = IntervaloRespaldo;
  if (!std::isfinite(minutos)) minutos = kIntervaloDefecto;
  minutos = std::clamp(minutos, kIntervaloMinimo, kIntervaloMaximo);
  return minutos * 60.0;
}

}  // namespace

int64_t HoraSistema() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

TOrdenEnCurso::TOrdenEnCurso() {
  ++ordenesEnCurso;
}

TOrdenEnCurso::~TOrdenEnCurso() {
  --ordenesEnCurso;
}

bool HayOrdenEnCurso() {
  return ordenesEnCurso > 0;
}

fs::path RutaRespaldo() {
  std::error_code ec;
  const fs::path carpeta = fs::current_path(ec);
  if (ec || carpeta.empty()) return {};
  std::string nombre = plat::fieldString(NombreRespaldo);
  // A name with a folder part, or an empty name, falls back to the default.
  if (!plat::isBareName(nombre)) nombre = kNombreDefecto;
  nombre += ".DAT";
  if (auto hallado = plat::findNoCase(carpeta, nombre)) return *hallado;
  return carpeta / plat::pathFrom1252(nombre);
}

int CopiaRespaldo() {
  const fs::path ruta = RutaRespaldo();
  const std::string ruta1252 = ruta.empty() ? std::string() : plat::pathTo1252(ruta);
  // An unknown folder gives an empty path, which is passed on as an empty string; the writer's
  // result is returned.
  return EscribeDatos(ruta1252.c_str(), true);
}

TRelojRespaldo::TRelojRespaldo(TFuenteHora hora)
    : hora_(hora ? std::move(hora) : TFuenteHora(HoraSistema)),
      ultimoSegundo_(hora_()),
      ultimaCopia_(ultimoSegundo_) {}

bool TRelojRespaldo::Comprueba() {
  if (HayOrdenEnCurso()) return false;
  const int64_t ahora = hora_();
  // Same-second calls return at once, so at most one check runs per second. The second is recorded
  // even while no data is loaded.
  if (ahora == ultimoSegundo_) return false;
  ultimoSegundo_ = ahora;
  if (!DatosCargados) return false;
  // Strictly more than the interval: with 600 seconds and the last copy at 1000, second 1600 does
  // not write and 1601 does.
  if (static_cast<double>(ahora - ultimaCopia_) <= IntervaloSegundos()) return false;
  // Stored before writing, so a failed write is tried again one interval later rather than every
  // second.
  ultimaCopia_ = ahora;
  const TOrdenEnCurso orden;  // a question of the writer must not start another backup
  CopiaRespaldo();
  return true;
}
