// What the generation window costs a run: the same generation (data file, seed, power)
// run alternately with the null host and with the generation window as host (its pump,
// labels, progress grid and clocks; offscreen unless a display is chosen), several times
// each, with the time of every run and the window's overhead over the null host:
//
//   bench_generar_ventana FILE.dat --seed N --potencia P [--veces K] [--modo PonerTodas]
//                         [--bombeo MS]
//
// --bombeo sets the window's interval between two rounds of event processing (its own
// default otherwise).
// Both must give the same timetable (the window's options tree holds the settings the
// null host runs with). The figures go to standard output as "name: value".
#include <QApplication>
#include <QSlider>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "engine/Generar.h"
#include "engine/ModosGeneracion.h"
#include "engine/Numerar.h"
#include "engine/forms/TFormGenerar.h"
#include "files/ArchivoDatos.h"
#include "model/Modelo.h"
#include "platform/MessageService.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace fs = std::filesystem;

namespace {

// Answers every question of the run (the data check's) with Yes and shows nothing.
class MensajesCallados : public plat::MessageService {
 public:
  MensajesCallados() : anterior_(&plat::messageService()) { plat::setMessageService(this); }
  ~MensajesCallados() override { plat::setMessageService(anterior_); }
  plat::MsgAnswer show(std::string_view, std::string_view, plat::MsgIcon,
                       plat::MsgButtons) override {
    return plat::MsgAnswer::Yes;
  }

 private:
  plat::MessageService* anterior_ = nullptr;
};

struct Resultado {
  double segundos = 0;
  int colocadas = 0;
  unsigned long long huella = 0;  // the slots of every piece
};

Resultado Corre(const fs::path& datos, bool ventana, uint32_t semilla, int potencia,
                const std::string& modo, int bombeo) {
  Resultado r;
  if (LeeDatos(plat::pathTo1252(datos).c_str()) != 1) return r;
  Potencia = static_cast<int8_t>(potencia);
  if (!ventana) {
    const auto t0 = std::chrono::steady_clock::now();
    GeneraSinVentana(modo, semilla);
    r.segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  } else {
    // The window's own road: Generar, and after every stop by itself the resume its timer
    // would make once the pause is over.
    PreparaGenerar(modo);
    SiembraAzar(semilla);
    auto form = std::make_unique<TFormGenerar>();
    form->TrackBarPotencia->setValue(potencia);
    if (bombeo >= 0) form->PonIntervaloBombeo(bombeo);
    form->show();
    QApplication::processEvents();
    const auto t0 = std::chrono::steady_clock::now();
    form->BGenerarClick();
    for (int tope = 2 * (UltimaSesion + 2);
         tope > 0 && !GeneracionTerminada() && ParadaUsuario == 0 && EstadoParada == ParadaDetener;
         --tope) {
      MarcaParada = 0.0;
      form->BGenerarClick();
    }
    r.segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  for (int i = 0; i <= UltimaSesion && i < MaxSesiones; ++i) {
    if (!TieneLineaReal(Sesiones[i])) continue;
    if (Sesiones[i].Posicion != -1) ++r.colocadas;
    r.huella = r.huella * 1000003ULL + static_cast<unsigned long long>(Sesiones[i].Posicion + 1);
  }
  LiberaTablasNumerar();
  return r;
}

double Mediana(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  std::string entrada, modo(ModoPonerTodas);
  long semilla = 1, potencia = 2, veces = 3, bombeo = -1;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto num = [&](long& v) {
      if (i + 1 >= argc) return false;
      v = std::strtol(argv[++i], nullptr, 10);
      return true;
    };
    if ((a == "--seed" && num(semilla)) || (a == "--potencia" && num(potencia)) ||
        (a == "--veces" && num(veces)) || (a == "--bombeo" && num(bombeo)))
      continue;
    if (a == "--modo" && i + 1 < argc) {
      modo = argv[++i];
    } else if (!a.empty() && a[0] != '-' && entrada.empty()) {
      entrada = a;
    } else {
      std::fprintf(stderr,
                   "uso: bench_generar_ventana DATOS.dat --seed N --potencia P [--veces K]\n"
                   "                             [--modo PonerTodas] [--bombeo MS]\n");
      return 2;
    }
  }
  if (entrada.empty() || potencia < 1 || potencia > 6 || veces < 1) return 2;
  std::error_code ec;
  const fs::path origen = fs::absolute(entrada, ec);
  // A scratch program folder with the data file and the options trees.
  std::random_device rd;
  const fs::path carpeta = fs::temp_directory_path(ec) / ("bench_ventana_" + std::to_string(rd()));
  fs::create_directories(carpeta, ec);
  const fs::path copia = carpeta / origen.filename();
  fs::copy_file(origen, copia, ec);
  if (ec) {
    std::fprintf(stderr, "bench_generar_ventana: no se puede leer %s\n", entrada.c_str());
    return 1;
  }
  for (const char* f : {"nodos1.tvw", "nodos2.tvw"})
    fs::copy_file(fs::path(TAVIMERO_DATA_DIR) / f, carpeta / f, ec);
  const fs::path anterior = fs::current_path(ec);
  fs::current_path(carpeta, ec);
  plat::setProgramFolder(carpeta);
  MensajesCallados mensajes;
  if (ReservaModelo() != 1) return 1;

  std::vector<double> nulo, ventana;
  Resultado rn, rv;
  for (long k = 0; k < veces; ++k) {
    rn = Corre(copia, false, static_cast<uint32_t>(semilla), static_cast<int>(potencia), modo, -1);
    nulo.push_back(rn.segundos);
    rv = Corre(copia, true, static_cast<uint32_t>(semilla), static_cast<int>(potencia), modo,
               static_cast<int>(bombeo));
    ventana.push_back(rv.segundos);
    plat::print("run_%ld_null_seconds: %.3f\nrun_%ld_window_seconds: %.3f\n", k + 1, rn.segundos,
                k + 1, rv.segundos);
  }
  const double mn = Mediana(nulo), mv = Mediana(ventana);
  plat::print("placed_null: %d\nplaced_window: %d\n", rn.colocadas, rv.colocadas);
  plat::print("same_timetable: %s\n", rn.huella == rv.huella ? "yes" : "no");
  plat::print("median_null_seconds: %.3f\nmedian_window_seconds: %.3f\n", mn, mv);
  plat::print("window_overhead_percent: %.1f\n", mn > 0 ? 100.0 * (mv - mn) / mn : 0.0);
  LiberaModelo();
  fs::current_path(anterior, ec);
  fs::remove_all(carpeta, ec);
  return rn.huella == rv.huella ? 0 : 1;
}
