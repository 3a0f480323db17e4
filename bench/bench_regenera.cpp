// The save's promise after a data change, run long: for each seed a synthetic school with
// its timetable, random edits by hand, random edits of the data through the data window's
// commands and the save, checked as the suite's randomized test checks it
// (bench/ComprobacionRegenera.h):
//
//   bench_regenera [--seeds N] [--from S] [--groups G] [--trace]
//
// --trace prints the paths each run takes as it takes them.
//
// Prints every run that broke the promise, with what broke it, the count of runs that
// passed, and how often each path was reached. Exit status 1 when one failed.
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "bench/ComprobacionRegenera.h"
#include "model/Modelo.h"
#include "platform/MessageService.h"
#include "platform/Paths.h"

namespace {

// Every message answered as Enter would answer it, and nothing shown.
class Silencio : public plat::MessageService {
 public:
  plat::MsgAnswer show(std::string_view, std::string_view, plat::MsgIcon,
                       plat::MsgButtons b) override {
    return b == plat::MsgButtons::YesNo || b == plat::MsgButtons::YesNoCancel ? plat::MsgAnswer::Yes
                                                                              : plat::MsgAnswer::Ok;
  }
};

bool Entero(std::string_view texto, long long& valor) {
  const auto [fin, error] = std::from_chars(texto.data(), texto.data() + texto.size(), valor);
  return error == std::errc() && fin == texto.data() + texto.size() && valor >= 0;
}

}  // namespace

int main(int argc, char** argv) {
  long long semillas = 500, desde = 1, grupos = 6;
  for (int i = 1; i < argc; ++i)
    if (std::string_view(argv[i]) == "--trace") {
      comprobacion_regenera::traza = true;
      for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
      --argc;
    }
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view a = argv[i];
    long long* v = a == "--seeds"    ? &semillas
                   : a == "--from"   ? &desde
                   : a == "--groups" ? &grupos
                                     : nullptr;
    if (!v || !Entero(argv[i + 1], *v)) {
      std::fprintf(stderr, "uso: bench_regenera [--seeds N] [--from S] [--groups G] [--trace]\n");
      return 2;
    }
  }
  if (ReservaModelo() != 1) {
    std::fprintf(stderr, "bench_regenera: no hay memoria para el modelo\n");
    return 1;
  }
  Silencio silencio;
  plat::setMessageService(&silencio);
  // The program folder of the runs: settings and data files go there, one folder for each
  // first seed and size, so that runs side by side do not share their files.
  std::error_code ec;
  const std::filesystem::path carpeta =
      std::filesystem::temp_directory_path() /
      ("bench_regenera_" + std::to_string(desde) + "_" + std::to_string(grupos));
  std::filesystem::create_directories(carpeta, ec);
  const std::filesystem::path antes = std::filesystem::current_path();
  std::filesystem::current_path(carpeta);
  plat::setProgramFolder(carpeta);

  const auto t0 = std::chrono::steady_clock::now();
  long long bien = 0, rehechas = 0, intactas = 0, porBolsa = 0, asignaturas = 0, movidas = 0;
  for (long long s = desde; s < desde + semillas; ++s) {
    if (comprobacion_regenera::traza) std::printf("== semilla %lld\n", s);
    const comprobacion_regenera::Resultado r = comprobacion_regenera::Comprueba(
        static_cast<uint64_t>(s), carpeta, static_cast<int>(grupos));
    if (r.faltas.empty()) ++bien;
    rehechas += r.rehecha;
    intactas += r.intactas;
    porBolsa += r.porBolsa;
    asignaturas += r.asignaturas;
    movidas += r.movidas;
    for (const std::string& f : r.faltas) std::printf("semilla %lld: %s\n", s, f.c_str());
  }
  const double segundos =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  std::printf("runs: %lld, passed: %lld, failed: %lld\n", semillas, bien, semillas - bien);
  std::printf("rebuilt after the data edits: %lld (the rest stopped by the data check)\n",
              rehechas);
  std::printf("untouched lines checked: %lld\n", intactas);
  std::printf("lines whose chosen \"*\" teacher a pool edit took away: %lld\n", porBolsa);
  std::printf("subjects and groups whose placed time was checked against the message: %lld\n",
              asignaturas);
  std::printf("sessions of lines with another teacher checked: %lld\n", movidas);
  std::printf("paths reached:\n");
  for (const auto& [camino, veces] : comprobacion_regenera::alcance)
    std::printf("  %s: %lld\n", camino.c_str(), veces);
  std::printf("time: %.1f s (%.1f ms a run)\n", segundos,
              semillas ? 1000.0 * segundos / semillas : 0.0);

  std::filesystem::current_path(antes);
  std::filesystem::remove_all(carpeta, ec);
  plat::setMessageService(nullptr);
  LiberaModelo();
  return bien == semillas ? 0 : 1;
}
