// Paints the all-groups view of a solution window into an image and measures it:
//
//   bench_pintar_solucion [--groups 100] [--seed 1] [--reps 20] [--png FILE]
//
// The school is a synthetic one (as bench_escuela makes it) with its planted timetable
// placed, so every group's week is full. Two figures: the visible area of a 1280 x 800
// window (the title row and column and the cells that fit), and a full repaint of every
// row and column of the grid. Each is painted --reps times; the median and the slowest
// go to standard output as "name: value". Run it with QT_QPA_PLATFORM=offscreen.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "bench/EscuelaSintetica.h"
#include "files/Config.h"
#include "model/Modelo.h"
#include "platform/Numbers.h"
#include "platform/qt/QtText.h"
#include "solution/Rejilla.h"
#include "solution/forms/PintorCelda.h"
#include "solution/forms/TRejillaHorario.h"

namespace {

// Parses a base-10 integer and accepts it only if the text is non-empty, has no trailing
// characters and falls within the given range, so "12x" or "901" for --groups is rejected and
// leads to the usage message.
bool Entero(const char* texto, long long minimo, long long maximo, long long& valor) {
  if (!texto || !*texto) return false;
  char* fin = nullptr;
  valor = std::strtoll(texto, &fin, 10);
  return *fin == 0 && valor >= minimo && valor <= maximo;
}

// The median and the slowest of a set of timed repetitions, in milliseconds.
struct Cifras {
  double mediana = 0, peor = 0;
};

template <class F>
Cifras Mide(int veces, F&& f) {
  // Needs veces of at least one, since an empty list would leave nothing to index; the --reps
  // range of 1 to 10000 guarantees it.
  std::vector<double> ms;
  for (int i = 0; i < veces; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    ms.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  std::sort(ms.begin(), ms.end());
  // After sorting, the median is the element at size / 2. With 20 reps that is index 10, the
  // eleventh fastest run. The slowest run is the last element.
  return {ms[ms.size() / 2], ms.back()};
}

}  // namespace

int main(int argc, char** argv) {
  // Offscreen is set only when no platform is chosen, so a display named in the environment is
  // kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ParametrosEscuela p;
  p.grupos = 100;
  long long reps = 20;
  std::string png;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    long long v = 0;
    if (a == "--groups" && i + 1 < argc && Entero(argv[i + 1], 1, 900, v)) {
      p.grupos = static_cast<int>(v);
      ++i;
    } else if (a == "--seed" && i + 1 < argc && Entero(argv[i + 1], 0, 1LL << 40, v)) {
      p.semilla = static_cast<uint64_t>(v);
      ++i;
    } else if (a == "--reps" && i + 1 < argc && Entero(argv[i + 1], 1, 10000, v)) {
      reps = v;
      ++i;
    } else if (a == "--png" && i + 1 < argc) {
      png = argv[++i];
    } else {
      std::fprintf(stderr,
                   "uso: bench_pintar_solucion [--groups N] [--seed N] [--reps N] [--png FILE]\n");
      return 2;
    }
  }

  if (ReservaModelo() != 1) {
    std::fprintf(stderr, "bench_pintar_solucion: no hay memoria para el modelo\n");
    return 1;
  }
  EscuelaSintetica escuela;
  const std::string error = GeneraEscuela(p, escuela);
  if (!error.empty()) {
    std::fprintf(stderr, "bench_pintar_solucion: %s\n", error.c_str());
    return 1;
  }
  // The returned list is reported below as not_as_planted; only its size is used.
  const std::vector<std::string> fuera = ColocaSolucionPlantada(escuela);
  int colocadas = 0;
  // A session counts as placed when it has a real line and a non-negative position. The scan stops
  // at UltimaSesion or MaxSesiones, whichever comes first.
  for (int i = 0; i <= UltimaSesion && i < MaxSesiones; ++i)
    if (TieneLineaReal(Sesiones[i]) && Sesiones[i].Posicion >= 0) ++colocadas;

  for (int i = 0; i < NumConfigCeldas; ++i) PonDefectosVista(i);
  static const char* const kDias[] = {"LUNES",   "MARTES", "MIERCOLES", "JUEVES",
                                      "VIERNES", "SABADO", "DOMINGO"};
  for (int d = 0; d < 7; ++d) std::snprintf(NombresDias[d], sizeof NombresDias[d], "%s", kDias[d]);
  // Two hour rows share each label, so rows 0 and 1 read "1", and rows 2 and 3 read "2".
  for (int h = 0; h < NumFilasHora; ++h)
    std::snprintf(TablaHoras[h].Texto, sizeof TablaHoras[h].Texto, "%d", h / 2 + 1);

  TEstadoVista estado;
  estado.Vista = VistaGrupos;
  estado.Entidades = Grupos;
  estado.Config = &ConfigCeldas[ConfigGrupos];
  for (int g = 0; g < NumGrupos; ++g) estado.EntidadesVista.push_back(g);
  // Cell sizes come from the other-texts font of the all-groups config. Text widths are measured
  // with Qt font metrics, so the geometry matches what Pinta draws.
  const TFuente& f = estado.Config->Fuentes[FuenteOtrosTextos];
  const QFontMetrics fm(FuenteQt(f));
  const TGeometriaRejilla geo =
      DimensionaRejilla(estado, AltoTextoFuente(f.Tamano),
                        [&fm](const char* t) { return fm.horizontalAdvance(plat::toQString(t)); });

  TRejillaHorario rejilla;
  rejilla.PonVista(&estado, geo);

  QImage visible(1280, 800, QImage::Format_RGB32);
  const Cifras v = Mide(static_cast<int>(reps), [&] {
    // A new painter is made inside each timed run, so its setup counts in every figure.
    QPainter pintor(&visible);
    rejilla.Pinta(pintor, visible.width(), visible.height());
  });
  // The full-repaint image covers the whole grid geometry plus one pixel each way, and Pinta is
  // called with the extra true argument.
  QImage todo(geo.AnchoTotal() + 1, geo.AltoTotal() + 1, QImage::Format_RGB32);
  const Cifras t = Mide(static_cast<int>(reps), [&] {
    QPainter pintor(&todo);
    rejilla.Pinta(pintor, todo.width(), todo.height(), true);
  });
  // Only the visible image is saved, after all timing is done, so writing the PNG never counts in
  // the figures.
  if (!png.empty()) visible.save(QString::fromStdString(png));

  plat::print("groups: %d\n", NumGrupos);
  plat::print("placed_pieces: %d\n", colocadas);
  plat::print("not_as_planted: %zu\n", fuera.size());
  plat::print("grid: %d columns x %d rows, %d x %d px\n", geo.NumColumnas, geo.NumFilas,
              geo.AnchoTotal(), geo.AltoTotal());
  plat::print("visible_1280x800_ms_median: %.2f\n", v.mediana);
  plat::print("visible_1280x800_ms_max: %.2f\n", v.peor);
  plat::print("full_repaint_ms_median: %.2f\n", t.mediana);
  plat::print("full_repaint_ms_max: %.2f\n", t.peor);
  LiberaModelo();
  return 0;
}
