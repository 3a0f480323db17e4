// How long the clicks of a user take to answer on a school: the program started as its
// entry starts it (TPrograma, offscreen unless a display is chosen), the school opened
// through "Abrir datos" and its file dialog, then, in the docked solution window, a click
// on each timetable tab (the first after opening, then a second round on the same tabs)
// and the session editor opened by a double click on a timetable cell that holds a
// session and closed with "&Cerrar":
//
//   bench_clics FILE.dat [--ancho 1600] [--alto 1000]
//
// Each figure is the time from the click until the program has done everything the click
// set off (its handlers, then every event they posted: repaints included). A school whose
// file holds no timetable (the example's does not) first gets one as bench_generar makes it
// (seed 1, Potencia 2, every session), written into the copy that is opened. The figures go
// to standard output as "name: value" (milliseconds); every click should answer within
// 500 ms.
#include <time.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/Generar.h"
#include "engine/ModosGeneracion.h"
#include "engine/Numerar.h"
#include "files/ArchivoDatos.h"
#include "model/Modelo.h"
#include "platform/BinaryIO.h"
#include "platform/MessageService.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "shell/forms/Programa.h"
#include "shell/forms/TAplicacion.h"
#include "shell/forms/TMainForm.h"
#include "solution/Rejilla.h"
#include "solution/forms/TFormEditarSesion1.h"
#include "solution/forms/TMarcoSoluc.h"
#include "solution/forms/TRejillaHorario.h"

namespace fs = std::filesystem;

namespace {

using Reloj = std::chrono::steady_clock;

double Ms(Reloj::time_point desde) {
  return std::chrono::duration<double, std::milli>(Reloj::now() - desde).count();
}

// The processor time of this process, in milliseconds: on a loaded machine the wall clock
// also counts the time others had the processor.
double CpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

void Cifra(const char* nombre, double ms) {
  std::printf("%s: %s\n", nombre, plat::formatFixed(ms, 1).c_str());
  std::fflush(stdout);
}

// A click's figures: the wall clock (name_ms) and the processor time (name_cpu_ms).
void Cifras(const std::string& nombre, double ms, double cpu) {
  Cifra((nombre + "_ms").c_str(), ms);
  Cifra((nombre + "_cpu_ms").c_str(), cpu);
}

bool Entero(const char* texto, long long minimo, long long maximo, long long& valor) {
  if (!texto || !*texto) return false;
  char* fin = nullptr;
  valor = std::strtoll(texto, &fin, 10);
  return *fin == 0 && valor >= minimo && valor <= maximo;
}

// The main window, which the desktop makes active again when a dialog over it closes.
QWidget* Principal = nullptr;

// Everything the last step set off: posted events, repaints, deferred deletions, and the
// activation the desktop gives back to the main window when a dialog closed (the offscreen
// platform leaves no window active then).
void Asienta() {
  for (int k = 0; k < 5; ++k) {
    QApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (Principal && !QApplication::activeWindow() && !QApplication::activeModalWidget())
      Principal->activateWindow();
  }
}

// Runs the event loop until `hecho` holds; false after `ms` milliseconds.
bool Espera(const std::function<bool()>& hecho, int ms) {
  const auto t0 = Reloj::now();
  while (!hecho()) {
    if (Ms(t0) > ms) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

void Raton(QWidget* w, QEvent::Type tipo, QPoint p, Qt::MouseButtons botones) {
  QMouseEvent e(tipo, p, w->mapToGlobal(p), Qt::LeftButton, botones, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

void Clic(QWidget* w, QPoint p) {
  // A click on a window that is not the active one makes it active first.
  if (QApplication::activeWindow() != w->window()) {
    w->window()->activateWindow();
    QApplication::processEvents();
  }
  Raton(w, QEvent::MouseButtonPress, p, Qt::LeftButton);
  Raton(w, QEvent::MouseButtonRelease, p, Qt::NoButton);
}

void DobleClic(QWidget* w, QPoint p) {
  Clic(w, p);
  Raton(w, QEvent::MouseButtonDblClick, p, Qt::LeftButton);
  Raton(w, QEvent::MouseButtonRelease, p, Qt::NoButton);
}

// Acts on every modal window that shows while it lives: a file dialog gets the file name
// typed and accepted, a message box its default answer (its text goes to the terminal),
// and a session editor is left to `editor`.
class Respuestas {
 public:
  Respuestas(QString archivo, std::function<void(TFormEditarSesion1*)> editor)
      : archivo_(std::move(archivo)), editor_(std::move(editor)) {
    QObject::connect(&reloj_, &QTimer::timeout, [this] { Mira(); });
    reloj_.start(0);
  }

 private:
  void Mira() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == visto_) return;
    visto_ = modal;
    if (auto* d = qobject_cast<QFileDialog*>(modal)) {
      // Typed into the name box and accepted, as the user does; a dialog with no name box
      // (a native one) is given the file directly.
      if (auto* caja = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
        caja->setText(archivo_);
        QKeyEvent pulsa(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(caja, &pulsa);
      } else {
        d->selectFile(archivo_);
        static_cast<QDialog*>(d)->accept();
      }
    } else if (auto* m = qobject_cast<QMessageBox*>(modal)) {
      std::fprintf(stderr, "bench_clics: %s\n", qPrintable(m->text()));
      QAbstractButton* b = m->defaultButton();
      if (!b) b = m->button(QMessageBox::Yes);
      if (!b) b = m->button(QMessageBox::Ok);
      if (b) b->click();
    } else if (auto* e = qobject_cast<TFormEditarSesion1*>(modal)) {
      editor_(e);
    }
  }

  QString archivo_;
  std::function<void(TFormEditarSesion1*)> editor_;
  QTimer reloj_;
  QWidget* visto_ = nullptr;
};

// Answers every question with Yes and shows nothing (the data check's, before a run).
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

class HostCallado : public THostGeneracion {
 public:
  void AtiendeMensajes() override {}
};

int Colocadas() {
  int n = 0;
  for (int i = 0; i <= UltimaSesion && i < MaxSesiones; ++i)
    if (TieneLineaReal(Sesiones[i]) && Sesiones[i].Posicion >= 0) ++n;
  return n;
}

// A file without a timetable gets one, written over it: seed 1, Potencia 2, every session.
// False when the file does not read or the timetable is not written.
bool PonHorario(const fs::path& archivo, bool& generado) {
  generado = false;
  if (ReservaModelo() != 1) return false;
  bool ok = LeeDatos(plat::pathTo1252(archivo).c_str()) == 1;
  if (ok && Colocadas() == 0) {
    MensajesCallados callados;
    HostCallado host;
    PonHostGeneracion(&host);
    Potencia = 2;
    ok = GeneraSinVentana(ModoPonerTodas, 1) == TResultadoGenerar::Sigue;
    PonHostGeneracion(nullptr);
    const std::vector<uint8_t> imagen = ok ? ImagenDatos() : std::vector<uint8_t>();
    ok = !imagen.empty() && plat::writeFileAtomically(archivo, imagen.data(), imagen.size());
    generado = ok;
    LiberaTablasNumerar();
  }
  LiberaModelo();
  return ok;
}

// The program folder: the shipped data files, the current folder while it lives.
class Carpeta {
 public:
  Carpeta() {
    std::error_code ec;
    ruta_ = fs::temp_directory_path(ec) / ("bench_clics_" + std::to_string(getpid()));
    fs::remove_all(ruta_, ec);
    fs::create_directories(ruta_, ec);
    fs::copy(TAVIMERO_DATA_DIR, ruta_, fs::copy_options::recursive, ec);
    anterior_ = fs::current_path(ec);
    fs::current_path(ruta_, ec);
  }
  ~Carpeta() {
    std::error_code ec;
    fs::current_path(anterior_, ec);
    fs::remove_all(ruta_, ec);
  }
  const fs::path& Ruta() const { return ruta_; }

 private:
  fs::path ruta_, anterior_;
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  std::string datos;
  long long ancho = 1600, alto = 1000;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "--ancho" && i + 1 < argc && Entero(argv[i + 1], 400, 10000, ancho)) {
      ++i;
    } else if (a == "--alto" && i + 1 < argc && Entero(argv[i + 1], 300, 10000, alto)) {
      ++i;
    } else if (datos.empty() && !a.empty() && a[0] != '-') {
      datos = argv[i];
    } else {
      datos.clear();
      break;
    }
  }
  if (datos.empty()) {
    std::fprintf(stderr, "uso: bench_clics FILE.dat [--ancho N] [--alto N]\n");
    return 2;
  }
  std::error_code ec;
  const fs::path origen = fs::absolute(datos, ec);
  if (ec || !fs::is_regular_file(origen)) {
    std::fprintf(stderr, "bench_clics: no existe %s\n", datos.c_str());
    return 1;
  }

  TAplicacion app(argc, argv);
  app.Arranca();
  Carpeta carpeta;
  const fs::path archivo = carpeta.Ruta() / origen.filename();
  fs::copy_file(origen, archivo, ec);
  if (ec) {
    std::fprintf(stderr, "bench_clics: no se copia %s\n", datos.c_str());
    return 1;
  }

  bool generado = false;
  if (!PonHorario(archivo, generado)) {
    std::fprintf(stderr, "bench_clics: no se puede poner un horario en %s\n", datos.c_str());
    return 1;
  }
  std::printf("generated: %s\n", generado ? "yes" : "no");

  double cerrar = -1;
  Reloj::time_point inicioCerrar;
  double inicioCerrarCpu = 0;
  bool editorVisto = false;
  Respuestas respuestas(QString::fromStdString(archivo.string()), [&](TFormEditarSesion1* e) {
    editorVisto = true;
    Asienta();
    QPushButton* b = e->BCerrar;
    if (!b || !b->isVisible()) return e->reject();
    // The time runs from the click: the dialog's close and all the window does after it.
    inicioCerrar = Reloj::now();
    inicioCerrarCpu = CpuMs();
    Clic(b, b->rect().center());
  });

  int resultado = 0;
  {
    TPrograma programa;
    if (programa.Estado() != 0) {
      std::fprintf(stderr, "bench_clics: el programa no arranca (%d)\n", programa.Estado());
      return 1;
    }
    TMainForm* principal = programa.Principal();
    Principal = principal;
    principal->resize(static_cast<int>(ancho), static_cast<int>(alto));
    principal->show();
    principal->activateWindow();
    Asienta();

    auto t0 = Reloj::now();
    QAction* abrir = principal->findChild<QAction*>(QStringLiteral("MAbrirDatos0"));
    if (!abrir) {
      std::fprintf(stderr, "bench_clics: no hay orden Abrir datos\n");
      return 1;
    }
    abrir->trigger();
    TMarcoSoluc* marco = nullptr;
    if (!Espera(
            [&] {
              marco =
                  principal->PanelSol ? principal->PanelSol->findChild<TMarcoSoluc*>() : nullptr;
              return marco && marco->Rejilla();
            },
            120000)) {
      std::fprintf(stderr, "bench_clics: no se abre %s\n", datos.c_str());
      return 1;
    }
    Asienta();
    Cifra("open_ms", Ms(t0));
    int piezas = 0;
    for (int i = 0; i <= UltimaSesion && i < MaxSesiones; ++i)
      piezas += TieneLineaReal(Sesiones[i]);
    std::printf("pieces: %d\nplaced: %d\n", piezas, Colocadas());

    // The timetable tabs (the first six), twice round starting after the one shown.
    QTabWidget* pestanas = marco->PageControl();
    QTabBar* barra = pestanas->tabBar();
    const int inicial = pestanas->currentIndex();
    double primera = -1, peorPrimera = 0, peorLuego = 0;
    double primeraCpu = 0, peorPrimeraCpu = 0, peorLuegoCpu = 0;
    for (int vuelta = 0; vuelta < 2; ++vuelta)
      for (int k = 1; k <= 6; ++k) {
        const int i = (std::max(inicial, 0) + k) % 6;
        t0 = Reloj::now();
        const double c0 = CpuMs();
        Clic(barra, barra->tabRect(i).center());
        Asienta();
        const double ms = Ms(t0), cpu = CpuMs() - c0;
        if (pestanas->currentIndex() != i) {
          std::fprintf(stderr, "bench_clics: la pestaña %d no se muestra\n", i);
          resultado = 1;
        }
        Cifras((vuelta == 0 ? "tab_first_" : "tab_again_") +
                   pestanas->widget(i)->objectName().toStdString(),
               ms, cpu);
        if (vuelta == 0 && primera < 0) {
          primera = ms;
          primeraCpu = cpu;
        }
        double& peor = vuelta == 0 ? peorPrimera : peorLuego;
        peor = std::max(peor, ms);
        double& peorCpu = vuelta == 0 ? peorPrimeraCpu : peorLuegoCpu;
        peorCpu = std::max(peorCpu, cpu);
      }
    Cifras("first_tab_click", primera, primeraCpu);
    Cifras("slowest_first_tab_click", peorPrimera, peorPrimeraCpu);
    Cifras("slowest_later_tab_click", peorLuego, peorLuegoCpu);

    // The group timetable: the first cell that holds a session (a press shows it in the
    // panel), then a double click opens the editor on it.
    for (int i = 0; i < pestanas->count(); ++i)
      if (pestanas->widget(i)->objectName() == QLatin1String("TabGrupo"))
        Clic(barra, barra->tabRect(i).center());
    Asienta();
    TRejillaHorario* g = marco->Rejilla();
    QPoint celda;
    bool hallada = false;
    for (int fila = 1; g && fila < g->Geometria().NumFilas && !hallada; ++fila)
      for (int col = 1; col < g->Geometria().NumColumnas && !hallada; ++col) {
        const TRect r = g->Geometria().RectCelda(col, fila);
        if (r.right <= r.left || r.bottom <= r.top) continue;
        const QPoint p((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        SesionActual = -1;
        Clic(g->viewport(), p);
        Asienta();
        if (SesionActual >= 0) {
          celda = p;
          hallada = true;
        }
      }
    if (!hallada) {
      std::fprintf(stderr, "bench_clics: ninguna celda del horario tiene una sesión\n");
      return 1;
    }
    DobleClic(g->viewport(), celda);
    Asienta();
    if (!editorVisto || inicioCerrar == Reloj::time_point{}) {
      std::fprintf(stderr, "bench_clics: no se abrió el editor de sesiones\n");
      return 1;
    }
    cerrar = Ms(inicioCerrar);
    Cifras("editor_close", cerrar, CpuMs() - inicioCerrarCpu);
    // Nothing to save: the program closes without asking.
    SolucionModificada = false;
  }
  return resultado;
}
