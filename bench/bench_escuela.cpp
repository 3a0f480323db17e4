// Makes a synthetic school of a given size around a planted timetable and writes it as a
// data file, for the generation benchmarks:
//
//   bench_escuela OUT.dat [--days 5] [--hours 6] [--groups 36] [--seed 1]
//                 [--half-hours] [--flex] [--cut H] [--load PCT] [--dense]
//
// Before writing, the planted timetable is placed block by block in the model and the
// occupancy checked, so a school that is written has a full solution. The file holds the
// data only (no pieces); the figures of the school go to standard output.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "bench/EscuelaSintetica.h"
#include "files/ArchivoDatos.h"
#include "model/Consistencia.h"
#include "model/Modelo.h"
#include "platform/BinaryIO.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace {

void Uso() {
  std::fprintf(stderr,
               "uso: bench_escuela SALIDA.dat [--days N] [--hours N] [--groups N] [--seed N]\n"
               "                     [--half-hours] [--flex] [--cut H] [--load PCT] [--dense]\n"
               "  --days 1..7 (5)      --hours 1..20 (6)    --groups (36)   --seed (1)\n"
               "  --half-hours  half-hour mode, with sessions of an hour and a half\n"
               "  --flex        the upper levels' options in flexible connections\n"
               "  --cut H       cut the day after hour H (default: half the day; 0: none)\n"
               "  --load PCT    percent of the week each group is in class (100)\n"
               "  --dense       every group in class all week, and every line whose rooms\n"
               "                are of a kind with several rooms chooses among all of them\n");
}

bool Entero(const char* texto, long long minimo, long long maximo, long long& valor) {
  if (!texto || !*texto) return false;
  char* fin = nullptr;
  valor = std::strtoll(texto, &fin, 10);
  return *fin == 0 && valor >= minimo && valor <= maximo;
}

double Milisegundos(std::chrono::steady_clock::time_point desde) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - desde)
      .count();
}

}  // namespace

// Each step that can fail releases the model before returning 1 once ReservaModelo has succeeded;
// usage errors return 2 and help returns 0, all before the model is reserved.
int main(int argc, char** argv) {
  ParametrosEscuela p;
  std::string salida;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    long long v = 0;
    // Consumes the next argument only when it parses, so `i` lands on the value and the loop moves
    // past it. On failure it names the option, and the caller exits with 2; for example, "--days
    // 9" is outside 1..7 and fails.
    auto valor = [&](long long minimo, long long maximo) {
      if (i + 1 < argc && Entero(argv[i + 1], minimo, maximo, v)) {
        ++i;
        return true;
      }
      // argv[i] is still the option here, since `i` is only advanced on success.
      std::fprintf(stderr, "bench_escuela: valor incorrecto para %s\n", argv[i]);
      return false;
    };
    if (a == "--days") {
      if (!valor(1, 7)) return 2;
      p.dias = static_cast<int>(v);
    } else if (a == "--hours") {
      if (!valor(1, 20)) return 2;
      p.horas = static_cast<int>(v);
    } else if (a == "--groups") {
      if (!valor(1, 1000)) return 2;
      p.grupos = static_cast<int>(v);
    } else if (a == "--seed") {
      if (!valor(0, INT64_MAX)) return 2;
      p.semilla = static_cast<uint64_t>(v);
    } else if (a == "--cut") {
      if (!valor(0, 19)) return 2;
      p.corte = static_cast<int>(v);
    } else if (a == "--load") {
      if (!valor(1, 100)) return 2;
      p.ocupacion = static_cast<int>(v);
    } else if (a == "--half-hours") {
      p.mediasHoras = true;
    } else if (a == "--flex") {
      p.flexibles = true;
    } else if (a == "--dense") {
      p.ocupacion = 100;
      p.aulasElegidas = true;
    } else if (a == "-h" || a == "--help") {
      Uso();
      return 0;
    } else if (!a.empty() && a[0] != '-' && salida.empty()) {
      salida = std::string(a);
    } else {
      Uso();
      return 2;
    }
  }
  // An empty output path is also the case when no bare argument was given at all.
  if (salida.empty()) {
    Uso();
    return 2;
  }
  // Only a result of exactly 1 counts as success.
  if (ReservaModelo() != 1) {
    std::fprintf(stderr, "bench_escuela: no hay memoria para el modelo\n");
    return 1;
  }

  auto t0 = std::chrono::steady_clock::now();
  EscuelaSintetica e;
  const std::string error = GeneraEscuela(p, e);
  // The generation time is taken before the error check, but it is printed only on success.
  const double msGenera = Milisegundos(t0);
  if (!error.empty()) {
    std::fprintf(stderr, "bench_escuela: %s\n", error.c_str());
    LiberaModelo();
    return 1;
  }
  // Read right after generation, before the planted solution is placed and before the sessions are
  // reset, so the pieces of the generated school are counted.
  const int piezas = PiezasEscuela();

  // The planted timetable must stand before the school is written.
  t0 = std::chrono::steady_clock::now();
  // Placement faults and the consistency check's faults go into one list; any entry stops the run
  // before anything is written, so a school that reaches the file has its planted solution
  // standing.
  std::vector<std::string> faltas = ColocaSolucionPlantada(e);
  for (const std::string& f : FaltasConsistencia(20)) faltas.push_back(f);
  const double msPlanta = Milisegundos(t0);
  if (!faltas.empty()) {
    for (const std::string& f : faltas) std::fprintf(stderr, "bench_escuela: %s\n", f.c_str());
    LiberaModelo();
    return 1;
  }
  // The file holds the data only: the one emptied piece that every data set keeps, unplaced.
  IniciaSesiones(1);
  // The index is checked against the session array's bounds before that piece is marked unplaced
  // with Posicion -1.
  if (UltimaSesion >= 0 && UltimaSesion < MaxSesiones) Sesiones[UltimaSesion].Posicion = -1;

  // An empty image counts as a failure, just like a failed write. The output name is turned from
  // UTF-8 into the platform path through the 1252 code page.
  const std::vector<uint8_t> imagen = ImagenDatos();
  if (imagen.empty() || !plat::writeFileAtomically(plat::pathFrom1252(plat::utf8ToCp1252(salida)),
                                                   imagen.data(), imagen.size())) {
    std::fprintf(stderr, "bench_escuela: no se puede escribir %s\n", salida.c_str());
    LiberaModelo();
    return 1;
  }

  int conexas = 0, flexibles = 0;
  // A line may count in both tallies if it has both a normal and a flexible connection.
  for (int l = 0; l < NumLineasAsig; ++l) {
    if (LineasAsig[l].NCON != Ninguno) ++conexas;
    if (LineasAsig[l].NCONFLEX != Ninguno) ++flexibles;
  }
  plat::print("escuela: %s\n", salida.c_str());
  plat::print("  semana:              %d dias x %d horas%s, corte tras la hora %d\n", NumDias,
              NumHoras, UsarMediasHoras ? " (medias horas)" : "", Cortes[0]);
  plat::print("  semilla:             %llu\n", static_cast<unsigned long long>(p.semilla));
  plat::print("  asignaturas:         %d\n", NumNomAsigs);
  plat::print("  grupos:              %d\n", NumGrupos);
  plat::print("  profesores:          %d\n", NumProfesores);
  plat::print("  aulas:               %d\n", NumAulas);
  plat::print("  lineas:              %d (profesor \"*\": %d; aula a elegir: %d)\n", NumLineasAsig,
              e.lineasProfIndet, e.lineasAulaIndet);
  plat::print("  asig. de profesores: %d\n", NumAsigProfs);
  plat::print("  conexiones:          %d normales (%d lineas), %d flexibles (%d lineas)\n",
              e.conexionesNormales, conexas, e.conexionesFlexibles, flexibles);
  plat::print("  bloques plantados:   %zu sesiones propias, %zu bloques de conexion\n",
              e.sesiones.size(), e.bloques.size());
  plat::print("  piezas:              %d\n", piezas);
  // e.medias is halved to give hours. For example, 360 with 36 groups prints 180 hours and 5.0 per
  // group. With zero groups the per-group figure is 0.0 rather than a division by zero.
  plat::print("  horas de clase:      %d (por grupo y semana: %.1f)\n", e.medias / 2,
              NumGrupos ? e.medias / 2.0 / NumGrupos : 0.0);
  plat::print("  bytes:               %zu\n", imagen.size());
  plat::print("  tiempo:              %.1f ms generar, %.1f ms colocar la solucion plantada\n",
              msGenera, msPlanta);
  // Reached only after the file has been written and the figures printed; the model is released on
  // this path as on every failure path after it was reserved.
  LiberaModelo();
  return 0;
}
