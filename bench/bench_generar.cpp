// Runs one generation mode on a data file without a window and measures it:
//
//   bench_generar FILE.dat --seed N --potencia P [--out RESULT.dat] [--modo PonerTodas]
//
// The run is the one the generation window makes (preparation, the mode's driver, the
// review pass and the finish), with a host that shows nothing and only counts the
// candidate slots the search weighs; a run that stops by itself is resumed at once, as
// the window's timer would after its pause. The figures go to standard output, one per
// line as "name: value"; the timetable is written to RESULT.dat as a data file, by default
// resultado.dat beside the program (in the build folder, out of the sources).
//
// The run works in a scratch program folder holding a copy of the data file, so the backup
// copy and the settings files it writes stay out of the way. The folder goes however the
// run ends: a watcher process removes it once this one is gone (a signal, a crash).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#if defined(__unix__)
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#endif

#include "engine/Generar.h"
#include "engine/ModosGeneracion.h"
#include "engine/Numerar.h"
#include "files/ArchivoDatos.h"
#include "model/Modelo.h"
#include "platform/BinaryIO.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace fs = std::filesystem;

namespace {

void Uso() {
  std::fprintf(stderr,
               "uso: bench_generar DATOS.dat --seed N --potencia P [--out RESULTADO.dat]\n"
               "                     [--modo PonerTodas]\n"
               "  --seed      semilla de los numeros aleatorios (0 .. 4294967295)\n"
               "  --potencia  profundidad de la busqueda, 1 .. 6\n"
               "  --out       el horario generado (resultado.dat junto al programa)\n"
               "  --modo      PonerTodas, PonerNoColocadas, PonerEditada, PonerDesplazadas,\n"
               "              MoverNoCondic, MoverMarcadas o MoverEditada\n");
}

bool Entero(const char* texto, long long minimo, long long maximo, long long& valor) {
  if (!texto || !*texto) return false;
  char* fin = nullptr;
  valor = std::strtoll(texto, &fin, 10);
  return *fin == 0 && valor >= minimo && valor <= maximo;
}

bool ModoValido(std::string_view modo) {
  for (std::string_view m :
       {ModoPonerTodas, ModoPonerNoColocadas, ModoPonerEditada, ModoPonerDesplazadas,
        ModoMoverNoCondic, ModoMoverMarcadas, ModoMoverEditada})
    if (m == modo) return true;
  return false;
}

// Shows nothing; counts the message pumps, one per candidate slot the search weighs.
class HostBanco : public THostGeneracion {
 public:
  void AtiendeMensajes() override { ++candidatos; }
  long long candidatos = 0;
};

// Peak resident memory of the process in kilobytes (0 when unknown).
long long PicoKb() {
#if defined(__unix__)
  rusage uso{};
  if (getrusage(RUSAGE_SELF, &uso) == 0) return static_cast<long long>(uso.ru_maxrss);
#endif
  return 0;
}

fs::path Absoluta(const std::string& ruta) {
  std::error_code ec;
  fs::path p = fs::absolute(plat::pathFrom1252(plat::utf8ToCp1252(ruta)), ec);
  return ec ? fs::path() : p;
}

// The folder of this program (for its default output), empty when unknown.
fs::path CarpetaPrograma(const char* argv0) {
  std::error_code ec;
  fs::path p = fs::read_symlink("/proc/self/exe", ec);
  if (ec || p.empty()) p = fs::absolute(argv0 ? argv0 : "", ec);
  return ec ? fs::path() : p.parent_path();
}

// Removes the folder once this process has ended, however it ends: a child process waits
// for the end of a pipe that only this process holds open, which the system closes when
// this process goes, by a signal or a crash too.
void VigilaCarpeta(const fs::path& ruta) {
#if defined(__unix__)
  int tubo[2];
  if (pipe(tubo) != 0) return;
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid < 0) {
    close(tubo[0]);
    close(tubo[1]);
    return;
  }
  if (pid == 0) {
    close(tubo[1]);
    // Out of the terminal's process group and deaf to its signals (Ctrl+C reaches the whole
    // group); no standard stream held open for whoever reads this program's output.
    setsid();
    for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) std::signal(s, SIG_IGN);
    const int nulo = open("/dev/null", O_RDWR);
    if (nulo >= 0)
      for (int fd : {0, 1, 2}) dup2(nulo, fd);
    if (chdir("/") != 0) _exit(1);
    char c;
    for (;;) {
      const ssize_t n = read(tubo[0], &c, 1);
      if (n == 0 || (n < 0 && errno != EINTR)) break;
    }
    std::error_code ec;
    fs::remove_all(ruta, ec);
    _exit(0);
  }
  close(tubo[0]);
  fcntl(tubo[1], F_SETFD, FD_CLOEXEC);  // the write end stays open for this process's life
#else
  (void)ruta;
#endif
}

// A fresh scratch folder that is the current and the program folder while it lives.
class CarpetaTemporal {
 public:
  CarpetaTemporal() {
    std::error_code ec;
    anterior_ = fs::current_path(ec);
    std::random_device rd;
    for (int i = 0; i < 100 && ruta_.empty(); ++i) {
      const fs::path p = fs::temp_directory_path(ec) / ("bench_generar_" + std::to_string(rd()));
      if (!ec && fs::create_directory(p, ec) && !ec) ruta_ = p;
    }
    if (ruta_.empty()) return;
    VigilaCarpeta(ruta_);
    fs::current_path(ruta_, ec);
    plat::setProgramFolder(ruta_);
  }
  ~CarpetaTemporal() {
    std::error_code ec;
    if (!anterior_.empty()) fs::current_path(anterior_, ec);
    if (!ruta_.empty()) fs::remove_all(ruta_, ec);
  }
  CarpetaTemporal(const CarpetaTemporal&) = delete;
  CarpetaTemporal& operator=(const CarpetaTemporal&) = delete;
  const fs::path& ruta() const { return ruta_; }

 private:
  fs::path ruta_;
  fs::path anterior_;
};

int Falla(const char* texto, const std::string& detalle = {}) {
  std::fprintf(stderr, "bench_generar: %s%s\n", texto, detalle.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::string entrada, salida;
  std::string modo(ModoPonerTodas);
  long long semilla = -1, potencia = -1;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    auto valor = [&](long long minimo, long long maximo, long long& v) {
      if (i + 1 < argc && Entero(argv[i + 1], minimo, maximo, v)) {
        ++i;
        return true;
      }
      std::fprintf(stderr, "bench_generar: valor incorrecto para %s\n", argv[i]);
      return false;
    };
    if (a == "--seed") {
      if (!valor(0, 4294967295LL, semilla)) return 2;
    } else if (a == "--potencia") {
      if (!valor(1, 6, potencia)) return 2;
    } else if (a == "--out" && i + 1 < argc) {
      salida = argv[++i];
    } else if (a == "--modo" && i + 1 < argc) {
      modo = argv[++i];
    } else if (a == "-h" || a == "--help") {
      Uso();
      return 0;
    } else if (!a.empty() && a[0] != '-' && entrada.empty()) {
      entrada = std::string(a);
    } else {
      Uso();
      return 2;
    }
  }
  if (salida.empty()) {
    const fs::path carpeta = CarpetaPrograma(argv[0]);
    if (carpeta.empty()) return Falla("no se sabe donde dejar el resultado: use --out");
    salida = (carpeta / "resultado.dat").string();
  }
  if (entrada.empty() || semilla < 0 || potencia < 0) {
    Uso();
    return 2;
  }
  if (!ModoValido(modo)) {
    std::fprintf(stderr, "bench_generar: modo desconocido %s\n", modo.c_str());
    Uso();
    return 2;
  }
  const fs::path rutaEntrada = Absoluta(entrada), rutaSalida = Absoluta(salida);
  if (rutaEntrada.empty() || rutaSalida.empty()) return Falla("ruta incorrecta");

  const CarpetaTemporal carpeta;
  if (carpeta.ruta().empty()) return Falla("no se puede crear la carpeta de trabajo");
  const fs::path copia = carpeta.ruta() / rutaEntrada.filename();
  std::error_code ec;
  fs::copy_file(rutaEntrada, copia, ec);
  if (ec) return Falla("no se puede leer ", entrada);

  if (ReservaModelo() != 1) return Falla("no hay memoria para el modelo");
  if (LeeDatos(plat::pathTo1252(copia).c_str()) != 1) {
    LiberaModelo();
    return Falla("no se puede leer ", entrada);
  }

  HostBanco host;
  PonHostGeneracion(&host);
  Potencia = static_cast<int8_t>(potencia);
  int paradas = 0;
  const auto t0 = std::chrono::steady_clock::now();
  const TResultadoGenerar r = GeneraSinVentana(modo, static_cast<uint32_t>(semilla), &paradas);
  const double segundos =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  PonHostGeneracion(nullptr);

  int piezas = 0, colocadas = 0;
  for (int i = 0; i <= UltimaSesion && i < MaxSesiones; ++i) {
    if (!TieneLineaReal(Sesiones[i])) continue;
    ++piezas;
    if (Sesiones[i].Posicion != -1) ++colocadas;
  }
  plat::print("pieces: %d\n", piezas);
  plat::print("placed: %d\n", colocadas);
  plat::print("unplaced: %d\n", piezas - colocadas);
  plat::print("candidates: %lld\n", host.candidatos);
  plat::print("seconds: %.3f\n", segundos);
  plat::print("candidates_per_s: %.0f\n", segundos > 0 ? host.candidatos / segundos : 0.0);
  plat::print("peak_kb: %lld\n", PicoKb());
  plat::print("out: %s\n", salida.c_str());

  int rc = 0;
  if (r != TResultadoGenerar::Sigue) {
    rc = Falla(r == TResultadoGenerar::CerrarConErrores
                   ? "la comprobacion de los datos no deja generar"
                   : "la generacion no pudo empezar");
  } else if (!GeneracionTerminada()) {
    std::fprintf(stderr, "bench_generar: la generacion se detuvo sin terminar (%d reanudaciones)\n",
                 paradas);
  }
  const std::vector<uint8_t> imagen = ImagenDatos();
  if (imagen.empty() || !plat::writeFileAtomically(rutaSalida, imagen.data(), imagen.size()))
    rc = Falla("no se puede escribir ", salida);
  LiberaTablasNumerar();
  LiberaModelo();
  return rc;
}
