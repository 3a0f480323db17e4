// Lays out and writes to PDF the two longest list reports of a synthetic school:
//
//   bench_listados [--groups 100] [--seed 1] [--pdf PREFIX]
//
// The school is a synthetic one (as bench_escuela makes it) with its planted timetable
// placed, its subject lines written into the working tables of a scratch program folder
// as the data window writes them, and the placed-sessions list filled as the solution
// window fills it. Figures go to standard output as "name: value". Run it with
// QT_QPA_PLATFORM=offscreen.
#include <QApplication>
#include <QDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>

#include "bench/EscuelaSintetica.h"
#include "dataentry/TablasModelo.h"
#include "files/Config.h"
#include "files/TablasTrabajo.h"
#include "files/modulo.h"
#include "model/Modelo.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "printing/ListadosDatos.h"
#include "printing/forms/PintaInforme.h"
#include "solution/Informes.h"

namespace fs = std::filesystem;

namespace {

bool Entero(const char* texto, long long minimo, long long maximo, long long& valor) {
  if (!texto || !*texto) return false;
  char* fin = nullptr;
  valor = std::strtoll(texto, &fin, 10);
  return *fin == 0 && valor >= minimo && valor <= maximo;
}

double Ms(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// Lays the list out on A4 and writes it; prints its figures under the name.
bool Mide(const char* nombre, const TListado& listado, const std::string& prefijo) {
  TMedidorQt medidor;
  auto t0 = std::chrono::steady_clock::now();
  const TDocumentoInforme doc = MaquetaListado(listado, {}, FuenteRejilla, medidor);
  const double maqueta = Ms(t0);
  const QString pdf = QString::fromStdString(prefijo + "_" + nombre + ".pdf");
  t0 = std::chrono::steady_clock::now();
  const bool ok = ExportaInforme(doc, pdf);
  const double escritura = Ms(t0);
  plat::print("%s_rows: %zu\n", nombre, listado.Filas.size());
  plat::print("%s_pages: %zu\n", nombre, doc.Paginas.size());
  plat::print("%s_layout_ms: %.1f\n", nombre, maqueta);
  plat::print("%s_pdf_ms: %.1f\n", nombre, escritura);
  plat::print("%s_total_ms: %.1f\n", nombre, maqueta + escritura);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ParametrosEscuela p;
  p.grupos = 100;
  std::string prefijo = QDir::temp().filePath(QStringLiteral("bench_listados")).toStdString();
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    long long v = 0;
    if (a == "--groups" && i + 1 < argc && Entero(argv[i + 1], 1, 900, v)) {
      p.grupos = static_cast<int>(v);
      ++i;
    } else if (a == "--seed" && i + 1 < argc && Entero(argv[i + 1], 0, 1LL << 40, v)) {
      p.semilla = static_cast<uint64_t>(v);
      ++i;
    } else if (a == "--pdf" && i + 1 < argc) {
      prefijo = argv[++i];
    } else {
      std::fprintf(stderr, "uso: bench_listados [--groups N] [--seed N] [--pdf PREFIJO]\n");
      return 2;
    }
  }
  std::error_code ec;
  std::random_device rd;
  const fs::path carpeta = fs::temp_directory_path(ec) / ("bench_listados_" + std::to_string(rd()));
  fs::create_directories(carpeta, ec);
  const fs::path anterior = fs::current_path(ec);
  fs::current_path(carpeta, ec);
  plat::setProgramFolder(carpeta);
  int resultado = 1;
  {
    TDataMod datos;
    if (ReservaModelo() != 1 || !CreaTablas().ok()) {
      std::fprintf(stderr, "bench_listados: no se pueden preparar el modelo y las tablas\n");
    } else {
      EscuelaSintetica escuela;
      const std::string error = GeneraEscuela(p, escuela);
      if (!error.empty()) {
        std::fprintf(stderr, "bench_listados: %s\n", error.c_str());
      } else {
        ColocaSolucionPlantada(escuela);
        EscribirAsig();
        TraduceColumnas(datos);
        RellenaLista(datos, "colocadas");
        plat::Cursor* colocadas = TablaDeInforme(datos, "colocadas");
        if (colocadas && !colocadas->isOpen()) (void)colocadas->open();
        if (!datos.TablaAsig.isOpen()) (void)datos.TablaAsig.open();
        const bool a =
            Mide("subject_lines", ListadoTabla(TTablaListada::Asig, datos.TablaAsig), prefijo);
        const bool b =
            colocadas && Mide("placed_sessions", ListadoSesiones("colocadas", *colocadas), prefijo);
        resultado = a && b ? 0 : 1;
      }
      LiberaModelo();
    }
  }
  fs::current_path(anterior, ec);
  fs::remove_all(carpeta, ec);
  return resultado;
}
