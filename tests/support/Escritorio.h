// Window tests on a real X desktop (tests/escritorio/escritorio.py: Xvfb, openbox, the xcb
// platform): what the screen really shows, and another program's window to go to and leave.
// On the offscreen platform there is no window manager; a test asks EnEscritorio() before it
// checks stacking or focus.
#pragma once

#include <QGuiApplication>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QString>
#include <QTest>
#include <QWidget>
#include "RaizFuentes.h"

namespace testing_support {

inline bool EnEscritorio() {
  return QGuiApplication::platformName() == QLatin1String("xcb");
}

// The whole screen as the X server holds it: what lies on top is what it shows.
inline QImage Pantalla() {
  QScreen* s = QGuiApplication::primaryScreen();
  return s ? s->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32) : QImage();
}

// The share (0 to 1) of a widget's pixels that the screen shows as the widget paints them: 1
// when it lies wholly on top, near 0 when another window covers it. Small differences of a
// pixel's colour (a caret, a hover) are tolerated.
inline double ParteALaVista(QWidget* w, const QImage& pantalla = Pantalla()) {
  if (!w || !w->isVisible() || pantalla.isNull()) return 0.0;
  const QImage propia = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QPoint origen = w->mapToGlobal(QPoint(0, 0));
  const QPoint desde = origen - pantalla.rect().topLeft();
  qint64 total = 0, iguales = 0;
  for (int y = 0; y < propia.height(); y += 2) {
    const int py = desde.y() + y;
    if (py < 0 || py >= pantalla.height()) continue;
    const auto* a = reinterpret_cast<const QRgb*>(propia.constScanLine(y));
    const auto* b = reinterpret_cast<const QRgb*>(pantalla.constScanLine(py));
    for (int x = 0; x < propia.width(); x += 2) {
      const int px = desde.x() + x;
      ++total;
      if (px < 0 || px >= pantalla.width()) continue;
      const QRgb c = a[x], d = b[px];
      if (qAbs(qRed(c) - qRed(d)) + qAbs(qGreen(c) - qGreen(d)) + qAbs(qBlue(c) - qBlue(d)) <= 24)
        ++iguales;
    }
  }
  return total ? double(iguales) / double(total) : 0.0;
}

// Lets the window manager and the X server finish what they were asked (maps, stacking,
// focus) and the program repaint, before the screen is read.
inline void EsperaEscritorio(int ms = 300) {
  QTest::qWait(ms);
  QCoreApplication::processEvents();
}

// Once the widget's own window holds the keyboard focus. (Qt counts a window as active
// while the window that owns it has the focus, so an owned dialog is "active" before the
// desktop has given it anything.)
inline bool TieneElFoco(QWidget* w, int ms = 5000) {
  return QTest::qWaitFor(
      [w] { return w && QGuiApplication::focusWindow() == w->window()->windowHandle(); }, ms);
}

// What the desktop does on a click into a window: it raises the window and gives it the
// focus. An activation the program asked for a moment before (a window it has just opened)
// may reach the window manager after this one, so the request is made again until the focus
// has come.
inline bool ClicEnVentana(QWidget* w) {
  for (int intento = 0; intento < 10; ++intento) {
    w->window()->raise();
    w->window()->activateWindow();
    if (TieneElFoco(w, 500)) return true;
  }
  return false;
}

// Another program's window: a plain X client (tests/escritorio/otra_ventana.py) mapped at the
// screen's top left, which takes the focus as a program the user switches to. Leaving it
// (Deja) closes it, and the window manager hands the focus back to the program's window.
class OtroPrograma {
 public:
  OtroPrograma() = default;
  OtroPrograma(const OtroPrograma&) = delete;
  OtroPrograma& operator=(const OtroPrograma&) = delete;
  ~OtroPrograma() { Deja(); }

  // Starts it and waits until it has the focus; false when it could not get it.
  bool Abre() {
    proceso_.setProgram(QStringLiteral("/usr/bin/python3"));
    proceso_.setArguments(
        {QString::fromStdString(
            (testing_support::raizFuentes() / "tests" / "escritorio" / "otra_ventana.py").string())});
    proceso_.start();
    if (!proceso_.waitForStarted(10000)) return false;
    while (!proceso_.canReadLine()) {
      if (!proceso_.waitForReadyRead(30000)) return false;
    }
    const bool lista = proceso_.readLine().trimmed() == "lista";
    EsperaEscritorio();
    return lista;
  }

  // A drag of the text from this program, with a move, let go over the point of the screen
  // (global coordinates) of the top-level window given, as the window answers it: the
  // action the source heard ("ninguna", "mover", "copiar"...), under "accion", and the text
  // it holds after the drag, under "texto" (see otra_ventana.py). Empty when it said nothing.
  QJsonObject Arrastra(QWidget* ventana, const QPoint& punto, const QString& texto) {
    const QByteArray orden = QStringLiteral("arrastra %1 %2 %3 %4\n")
                                 .arg(ventana->window()->winId())
                                 .arg(punto.x())
                                 .arg(punto.y())
                                 .arg(texto)
                                 .toUtf8();
    proceso_.write(orden);
    proceso_.waitForBytesWritten(5000);
    // The program answers while this one serves the window's side of the drag.
    if (!QTest::qWaitFor([this] { return proceso_.canReadLine(); }, 60000)) return {};
    return QJsonDocument::fromJson(proceso_.readLine()).object();
  }

  void Deja() {
    if (proceso_.state() == QProcess::NotRunning) return;
    proceso_.closeWriteChannel();
    if (!proceso_.waitForFinished(10000)) {
      proceso_.kill();
      proceso_.waitForFinished(5000);
    }
    EsperaEscritorio();
  }

 private:
  QProcess proceso_;
};

}  // namespace testing_support
