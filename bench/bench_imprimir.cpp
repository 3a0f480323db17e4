// Lays out and renders the timetable reports of a synthetic school and measures them:
//
//   bench_imprimir [--groups 100] [--seed 1] [--pdf PREFIX]
//
// The school is a synthetic one (as bench_escuela makes it) with its planted timetable
// placed. Three runs: every group one per page into a PDF, every group in a grid into a
// PDF (A4 landscape), and the first page of the one-per-page report as the preview shows
// it first (layout of the whole report plus one page painted). Figures go to standard
// output as "name: value". Run it with QT_QPA_PLATFORM=offscreen.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "bench/EscuelaSintetica.h"
#include "files/Config.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/Numbers.h"
#include "printing/Horarios.h"
#include "printing/forms/PintaInforme.h"
#include "solution/Rejilla.h"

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

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ParametrosEscuela p;
  p.grupos = 100;
  std::string prefijo = QDir::temp().filePath(QStringLiteral("bench_imprimir")).toStdString();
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
      std::fprintf(stderr, "uso: bench_imprimir [--groups N] [--seed N] [--pdf PREFIJO]\n");
      return 2;
    }
  }
  if (ReservaModelo() != 1) {
    std::fprintf(stderr, "bench_imprimir: no hay memoria para el modelo\n");
    return 1;
  }
  EscuelaSintetica escuela;
  const std::string error = GeneraEscuela(p, escuela);
  if (!error.empty()) {
    std::fprintf(stderr, "bench_imprimir: %s\n", error.c_str());
    return 1;
  }
  ColocaSolucionPlantada(escuela);
  for (int i = 0; i < NumConfigCeldas; ++i) PonDefectosVista(i);
  static const char* const kDias[] = {"LUNES",   "MARTES", "MIERCOLES", "JUEVES",
                                      "VIERNES", "SABADO", "DOMINGO"};
  for (int d = 0; d < 7; ++d) std::snprintf(NombresDias[d], sizeof NombresDias[d], "%s", kDias[d]);
  for (int h = 0; h < NumFilasHora; ++h)
    std::snprintf(TablaHoras[h].Texto, sizeof TablaHoras[h].Texto, "%d", h / 2 + 1);

  std::vector<TRegistroHorario> registros;
  std::vector<int> filas;
  for (int g = 0; g < NumGrupos; ++g) {
    if (Grupos[g].id == Ninguno) continue;
    TRegistroHorario r;
    r.Abrev = std::string(plat::fieldView(Grupos[g].ABREV));
    registros.push_back(r);
    filas.push_back(g);
  }
  TMedidorQt medidor;

  // One per page.
  TConfigCelda& simple = ConfigCeldas[ConfigGrupo];
  simple.UnoPorHoja = 1;
  TSeleccionImpresion sel;
  auto t0 = std::chrono::steady_clock::now();
  const TDocumentoInforme porHoja =
      InformeHorarioPorHoja(VistaGrupo, simple, sel, registros, "", medidor);
  const double layoutHoja = Ms(t0);
  const QString pdfHoja = QString::fromStdString(prefijo + "_hoja.pdf");
  t0 = std::chrono::steady_clock::now();
  const bool okHoja = ExportaInforme(porHoja, pdfHoja);
  const double pdfHojaMs = Ms(t0);

  // All in a grid, A4 landscape.
  TSeleccionImpresion apaisado;
  apaisado.Ancho = 297;
  apaisado.Alto = 210;
  t0 = std::chrono::steady_clock::now();
  const TDocumentoInforme rejilla =
      InformeHorariosRejilla(VistaGrupos, ConfigCeldas[ConfigGrupos], apaisado, filas, medidor);
  const double layoutRejilla = Ms(t0);
  const QString pdfRejilla = QString::fromStdString(prefijo + "_rejilla.pdf");
  t0 = std::chrono::steady_clock::now();
  const bool okRejilla = ExportaInforme(rejilla, pdfRejilla);
  const double pdfRejillaMs = Ms(t0);

  // The preview's first page: the whole layout, then one page painted on screen.
  t0 = std::chrono::steady_clock::now();
  const TDocumentoInforme vista =
      InformeHorarioPorHoja(VistaGrupo, simple, sel, registros, "", medidor);
  const QImage primera = ImagenPagina(vista, 0);
  const double primeraMs = Ms(t0);

  const auto paginas = [](const TDocumentoInforme& d) {
    return static_cast<int>(d.Paginas.size());
  };
  plat::print("groups: %zu\n", registros.size());
  plat::print("per_page_pages: %d\n", paginas(porHoja));
  plat::print("per_page_layout_ms: %.1f\n", layoutHoja);
  plat::print("per_page_pdf_ms: %.1f\n", pdfHojaMs);
  plat::print("per_page_total_ms: %.1f\n", layoutHoja + pdfHojaMs);
  plat::print("per_page_pages_per_s: %.1f\n",
              paginas(porHoja) * 1000.0 / std::max(1e-9, layoutHoja + pdfHojaMs));
  plat::print("grid_pages: %d\n", paginas(rejilla));
  plat::print("grid_layout_ms: %.1f\n", layoutRejilla);
  plat::print("grid_pdf_ms: %.1f\n", pdfRejillaMs);
  plat::print("grid_total_ms: %.1f\n", layoutRejilla + pdfRejillaMs);
  plat::print("grid_pages_per_s: %.1f\n",
              paginas(rejilla) * 1000.0 / std::max(1e-9, layoutRejilla + pdfRejillaMs));
  plat::print("preview_first_page_ms: %.1f\n", primeraMs);
  plat::print("pdf_written: %s\n", okHoja && okRejilla && !primera.isNull() ? "yes" : "no");
  LiberaModelo();
  return okHoja && okRejilla ? 0 : 1;
}
