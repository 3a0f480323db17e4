// What moving from one teacher row to the next costs the availability editor: the data
// window on its teachers tab with the editor docked beside it (offscreen unless a display
// is chosen), the current row moved through every teacher several times, and per move the
// editor's refresh (owner loaded, grid composed, counts, the grid repainted) and the
// whole move (the data window's own refresh of the teacher's lines included):
//
//   bench_preferencias_ventana FILE.dat [--veces K]
//
// Make FILE.dat with bench_escuela (e.g. --groups 100). The figures go to standard output
// as "name: value"; the editor's refresh should stay under 16 ms.
#include <QApplication>
#include <QHBoxLayout>
#include <QTabWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TFormPref.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "dataentry/forms/VentanaLateral.h"
#include "files/ArchivoDatos.h"
#include "files/TablasTrabajo.h"
#include "files/modulo.h"
#include "model/AsignaClav.h"
#include "model/Modelo.h"
#include "platform/MessageService.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/Table.h"
#include "platform/Text.h"

namespace fs = std::filesystem;

namespace {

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

double Ms(std::chrono::steady_clock::time_point desde) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - desde)
      .count();
}

double Percentil(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  std::string entrada;
  long veces = 3;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--veces" && i + 1 < argc) {
      veces = std::strtol(argv[++i], nullptr, 10);
    } else if (!a.empty() && a[0] != '-' && entrada.empty()) {
      entrada = a;
    } else {
      std::fprintf(stderr, "uso: bench_preferencias_ventana DATOS.dat [--veces K]\n");
      return 2;
    }
  }
  if (entrada.empty() || veces < 1) return 2;
  std::error_code ec;
  const fs::path origen = fs::absolute(entrada, ec);
  std::random_device rd;
  const fs::path carpeta = fs::temp_directory_path(ec) / ("bench_pref_" + std::to_string(rd()));
  fs::create_directories(carpeta, ec);
  const fs::path copia = carpeta / origen.filename();
  fs::copy_file(origen, copia, ec);
  if (ec) {
    std::fprintf(stderr, "bench_preferencias_ventana: no se puede leer %s\n", entrada.c_str());
    return 1;
  }
  const fs::path anterior = fs::current_path(ec);
  fs::current_path(carpeta, ec);
  plat::setProgramFolder(carpeta);
  MensajesCallados mensajes;
  if (ReservaModelo() != 1) return 1;
  int resultado = 0;
  {
    TDataMod dm;
    if (!CreaTablas().ok() || LeeDatos(plat::pathTo1252(copia).c_str()) != 1) {
      std::fprintf(stderr, "bench_preferencias_ventana: no se pueden leer los datos\n");
      return 1;
    }
    AsignaClav();
    // The data window with the info panel beside it, as the main window holds them.
    QWidget ventana;
    auto* capa = new QHBoxLayout(&ventana);
    auto* datos = new TMarcoDatos(&ventana);
    auto* panel = new QWidget(&ventana);
    panel->setFixedWidth(320);
    (new QVBoxLayout(panel))->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(datos, 1);
    capa->addWidget(panel);
    PonPanelLateral([panel] { return panel; });
    ventana.resize(1400, 800);
    ventana.show();
    QApplication::processEvents();
    datos->PageControl->setCurrentWidget(datos->TabProfes);
    QApplication::processEvents();
    RejillaDatos* g = datos->DBGridProf;
    const int filas = g->model()->rowCount();
    if (!FormPref || filas < 2) {
      std::fprintf(stderr, "bench_preferencias_ventana: sin profesores o sin editor\n");
      resultado = 1;
    } else {
      std::vector<double> editor, fila;
      TOrigenPref o;
      o.pestana = Pestana::Profes;
      o.tablaEntidad = &DataMod->TablaProf;
      for (long k = 0; k < veces; ++k)
        for (int f = 0; f < filas; ++f) {
          auto t0 = std::chrono::steady_clock::now();
          g->setCurrentIndex(g->model()->index(f, 1));
          FormPref->gridPref->viewport()->repaint();
          fila.push_back(Ms(t0));
          // The editor's part alone, on the row now current.
          t0 = std::chrono::steady_clock::now();
          FormPref->Carga(o);
          FormPref->gridPref->viewport()->repaint();
          editor.push_back(Ms(t0));
        }
      plat::print("teachers: %d\nmoves: %zu\n", filas, fila.size());
      plat::print("editor_refresh_median_ms: %.3f\neditor_refresh_p95_ms: %.3f\n",
                  Percentil(editor, 0.5), Percentil(editor, 0.95));
      plat::print("editor_refresh_max_ms: %.3f\n", Percentil(editor, 1.0));
      plat::print("row_move_median_ms: %.3f\nrow_move_p95_ms: %.3f\n", Percentil(fila, 0.5),
                  Percentil(fila, 0.95));
      plat::print("editor_under_16ms: %s\n", Percentil(editor, 0.95) < 16.0 ? "yes" : "no");
    }
    PonPanelLateral(nullptr);
  }
  LiberaModelo();
  fs::current_path(anterior, ec);
  fs::remove_all(carpeta, ec);
  return resultado;
}
