// How long the errors list takes to be made whole, as every tab change and command makes
// it, on a synthetic school (as bench_escuela makes it) whose tables are written as the
// data window writes them, with some errors planted (unknown rooms in some lines):
//
//   bench_lista_errores [--groups 100] [--seed 1] [--errors 20] [--rounds 5]
//
// Figures go to standard output as "name: value" (milliseconds): the first check and the
// mean of the next rounds.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>

#include "bench/EscuelaSintetica.h"
#include "dataentry/MarcoDatosNucleo.h"
#include "dataentry/TablasModelo.h"
#include "engine/CompruebaAsig.h"
#include "engine/Error.h"
#include "files/Errores.h"
#include "files/TablasTrabajo.h"
#include "files/modulo.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"

namespace fs = std::filesystem;

namespace {

bool Entero(const char* texto, long long minimo, long long maximo, long long& valor) {
  if (!texto || !*texto) return false;
  char* fin = nullptr;
  valor = std::strtoll(texto, &fin, 10);
  return *fin == 0 && valor >= minimo && valor <= maximo;
}

double Ms(std::chrono::steady_clock::time_point desde) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - desde)
      .count();
}

}  // namespace

int main(int argc, char** argv) {
  ParametrosEscuela p;
  p.grupos = 100;
  long long errores = 20, rondas = 5;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    long long v = 0;
    if (a == "--groups" && i + 1 < argc && Entero(argv[i + 1], 1, 900, v)) {
      p.grupos = static_cast<int>(v);
      ++i;
    } else if (a == "--seed" && i + 1 < argc && Entero(argv[i + 1], 0, 1LL << 40, v)) {
      p.semilla = static_cast<uint64_t>(v);
      ++i;
    } else if (a == "--errors" && i + 1 < argc && Entero(argv[i + 1], 0, 100000, v)) {
      errores = v;
      ++i;
    } else if (a == "--rounds" && i + 1 < argc && Entero(argv[i + 1], 1, 1000, v)) {
      rondas = v;
      ++i;
    } else {
      std::fprintf(stderr,
                   "uso: bench_lista_errores [--groups N] [--seed N] [--errors N] [--rounds N]\n");
      return 2;
    }
  }
  std::error_code ec;
  std::random_device rd;
  const fs::path carpeta =
      fs::temp_directory_path(ec) / ("bench_lista_errores_" + std::to_string(rd()));
  fs::create_directories(carpeta, ec);
  const fs::path anterior = fs::current_path(ec);
  fs::current_path(carpeta, ec);
  plat::setProgramFolder(carpeta);
  int resultado = 1;
  {
    TDataMod datos;
    EscuelaSintetica escuela;
    std::string error;
    if (ReservaModelo() != 1 || !CreaTablas().ok())
      error = "no se pueden preparar el modelo y las tablas";
    else
      error = GeneraEscuela(p, escuela);
    if (!error.empty()) {
      std::fprintf(stderr, "bench_lista_errores: %s\n", error.c_str());
    } else {
      // Spread over the lines: a room no list holds.
      const int32_t lineas = std::min(NumLineasAsig, MaxLineasAsig);
      for (long long k = 0; k < errores && lineas > 0; ++k)
        plat::setField(LineasAsig[(k * 7919) % lineas].AULA[0], "ZZ9");
      AbrirDatos(0);
      auto t0 = std::chrono::steady_clock::now();
      ComprobarDatos();
      const double primera = Ms(t0);
      t0 = std::chrono::steady_clock::now();
      for (long long r = 0; r < rondas; ++r) ComprobarDatos();
      const double media = Ms(t0) / static_cast<double>(rondas);
      const std::size_t filas = LeeFilasError().size();
      // Each check of the list alone, for where the time goes.
      const std::pair<const char*, void (*)()> partes[] = {
          {"names", [] { CompruebaNomAsig(); }},
          {"lines", [] { CompruebaAsig(); }},
          {"pools", [] { CompruebaAsigProf(); }},
          {"groups", [] { CompruebaEntidades("Grup", -1); }},
          {"teachers", [] { CompruebaEntidades("Prof", -1); }},
          {"rooms", [] { CompruebaEntidades("Aula", -1); }}};
      for (const auto& [nombre, parte] : partes) {
        VaciaErrores();
        t0 = std::chrono::steady_clock::now();
        parte();
        plat::print("%s_ms: %.1f\n", nombre, Ms(t0));
      }
      plat::print("lines: %d\n", lineas);
      plat::print("list_rows: %zu\n", filas);
      plat::print("first_check_ms: %.1f\n", primera);
      plat::print("check_ms: %.1f\n", media);
      resultado = 0;
    }
    LiberaModelo();
  }
  fs::current_path(anterior, ec);
  fs::remove_all(carpeta, ec);
  return resultado;
}
