// Fills the cross table of teachers by groups and repaints it after a scroll:
//
//   bench_cruce_ventana [--groups 100] [--seed 1] [--reps 20]
//
// The school is a synthetic one (as bench_escuela makes it). Two figures: filling the
// cell array from the subject lines (the tab shown, or its axes switched), and one
// repaint of the visible part of the table in a 1280 x 800 view after it scrolled one
// page down and right. Each runs --reps times; the median and the slowest go to standard
// output as "name: value". Run it with QT_QPA_PLATFORM=offscreen.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "bench/EscuelaSintetica.h"
#include "dataentry/TablaPGA.h"
#include "dataentry/forms/TPestanaPGA.h"
#include "model/Modelo.h"
#include "platform/Numbers.h"

namespace {

bool Entero(const char* texto, long long minimo, long long maximo, long long& valor) {
  if (!texto || !*texto) return false;
  char* fin = nullptr;
  valor = std::strtoll(texto, &fin, 10);
  return *fin == 0 && valor >= minimo && valor <= maximo;
}

struct Cifras {
  double mediana = 0, peor = 0;
};

template <class F>
Cifras Mide(int veces, F&& f) {
  std::vector<double> ms;
  for (int i = 0; i < veces; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    ms.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  std::sort(ms.begin(), ms.end());
  return {ms[ms.size() / 2], ms.back()};
}

// The slots of the used records of a table, in slot order (the tables' order after a
// file is opened).
std::vector<int32_t> Usados(const TEntidad* t, int32_t n) {
  std::vector<int32_t> r;
  for (int32_t i = 0; i < n && i < LimiteEjePGA; ++i)
    if (t[i].id != Ninguno) r.push_back(i);
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ParametrosEscuela p;
  p.grupos = 100;
  long long reps = 20;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view op = argv[i];
    long long v = 0;
    if (op == "--groups" && Entero(argv[i + 1], 1, 1000, v)) {
      p.grupos = static_cast<int>(v);
    } else if (op == "--seed" && Entero(argv[i + 1], 0, 1LL << 62, v)) {
      p.semilla = static_cast<uint64_t>(v);
    } else if (op == "--reps" && Entero(argv[i + 1], 1, 100000, v)) {
      reps = v;
    } else {
      std::fprintf(stderr, "bench_cruce_ventana [--groups N] [--seed S] [--reps R]\n");
      return 2;
    }
  }
  if (!ReservaModelo()) return 1;
  EscuelaSintetica e;
  if (const std::string error = GeneraEscuela(p, e); !error.empty()) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }

  TPestanaPGA pestana;
  TablaPGA& t = pestana.Tabla;
  t.OrdenProf = Usados(Profesores, NumProfesores);
  t.OrdenGrup = Usados(Grupos, NumGrupos);
  for (int32_t i = 0; i < NumNomAsigs && i < LimiteEjePGA; ++i)
    if (NomAsigs[i].id != Ninguno) t.OrdenNomAsg.push_back(i);
  plat::print("teachers: %d\ngroups: %d\nlines: %d\n", t.Cuenta('P'), t.Cuenta('G'), NumLineasAsig);

  const Cifras llenar = Mide(static_cast<int>(reps), [&t] { t.Llenar(); });
  plat::print("fill_ms_median: %.3f\nfill_ms_worst: %.3f\n", llenar.mediana, llenar.peor);

  pestana.resize(1280, 800);
  pestana.MontarTablaPGA();
  pestana.show();
  QApplication::processEvents();
  QTableView* v = pestana.OvcTablePGA;
  QImage imagen(v->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
  {
    // The first paint fills the font caches; the figures are those of a table in use.
    QPainter pintor(&imagen);
    v->viewport()->render(&pintor);
  }
  int paso = 0;
  const Cifras repintar = Mide(static_cast<int>(reps), [&] {
    // One page down and right, then back, alternately: each repaint shows new cells.
    const bool ida = (paso++ % 2) == 0;
    QScrollBar* h = v->horizontalScrollBar();
    QScrollBar* w = v->verticalScrollBar();
    h->setValue(ida ? h->value() + h->pageStep() : 0);
    w->setValue(ida ? w->value() + w->pageStep() : 0);
    QPainter pintor(&imagen);
    v->viewport()->render(&pintor);
  });
  plat::print("scroll_repaint_ms_median: %.3f\nscroll_repaint_ms_worst: %.3f\n", repintar.mediana,
              repintar.peor);
  LiberaModelo();
  return 0;
}
