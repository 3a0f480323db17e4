// The program's own windows on a desktop whose window manager stacks them (run on the xcb
// platform; offscreen only the placement is seen): the floating solution windows stay above
// the maximised main window whatever the user clicks there, and the program's dialogs (one
// from the main window, one from a floating window) open above them; the data-entry
// assistant's strip leaves the buttons of a dialog under it in sight; the second floating
// window and the help beside a dialog low on the screen lie within the screen's free area,
// frame included. What the screen shows is read back from a grab of the whole screen.
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QToolButton>

#include "Escenario.h"
#include "dataentry/forms/TFormAnadirProfes.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "engine/forms/TFormGenerar.h"
#include "files/forms/TFormParaGen.h"
#include "model/Modelo.h"
#include "printing/forms/TFormSelecImprimir.h"
#include "shell/forms/TFormAsistenteEntrarDatos.h"
#include "shell/forms/TFormAyuda.h"
#include "shell/forms/TMainForm.h"
#include "solution/forms/TFormIntercambiar.h"
#include "solution/forms/TMarcoSoluc.h"
#include "solution/forms/TRejillaHorario.h"
#include "support/Escritorio.h"

using namespace escenario;

namespace {

using testing_support::ClicEnVentana;
using testing_support::EnEscritorio;
using testing_support::TieneElFoco;

// Of a part of a widget (global coordinates; all of it when empty), the share of pixels the
// screen shows as the widget paints them: near 1 when nothing covers it.
double ALaVista(QWidget* w, QRect zona = {}) {
  const QRect todo(w->mapToGlobal(QPoint(0, 0)), w->size());
  zona = zona.isNull() ? todo : zona.intersected(todo);
  if (zona.isEmpty()) return 0.0;
  const QImage propia = w->grab(QRect(zona.topLeft() - todo.topLeft(), zona.size()))
                            .toImage()
                            .convertToFormat(QImage::Format_RGB32);
  const QImage pantalla = w->screen()
                              ->grabWindow(0, zona.x(), zona.y(), zona.width(), zona.height())
                              .toImage()
                              .convertToFormat(QImage::Format_RGB32);
  if (propia.size() != pantalla.size()) return 0.0;
  int iguales = 0, total = 0;
  for (int y = 0; y < propia.height(); y += 2)
    for (int x = 0; x < propia.width(); x += 2, ++total)
      iguales += propia.pixel(x, y) == pantalla.pixel(x, y);
  return total ? double(iguales) / total : 0.0;
}

QString Texto(const QRect& r) {
  return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Once the desktop has framed the window (offscreen, what frame there is comes at once).
bool Enmarcada(QWidget* w) {
  return !EnEscritorio() || Espera([w] { return w->frameGeometry() != w->geometry(); }, 5000);
}

// What the user sees of each floating window: the second one whole, of the first what the
// second leaves of it.
bool FlotantesALaVista(QWidget* uno, QWidget* dos, QString* visto) {
  const bool ok = Espera(
      [&] {
        const QRegion libre = QRegion(uno->geometry()) - QRegion(dos->frameGeometry());
        QRect mayor;
        for (const QRect& r : libre)
          if (r.width() * r.height() > mayor.width() * mayor.height()) mayor = r;
        const double a = ALaVista(uno, mayor), b = ALaVista(dos);
        *visto = QStringLiteral("primera %1, segunda %2").arg(a).arg(b);
        return a > 0.9 && b > 0.9;
      },
      5000);
  return ok;
}

// The main window maximised, as the user keeps it, the example school open.
bool Prepara(Programa& p, const std::filesystem::path& archivo) {
  TMainForm& m = p.Principal();
  m.showMaximized();
  if (!Espera([&m] { return m.isMaximized() && m.isVisible(); }, 5000)) return false;
  return AbreConHorario(p, archivo, false) != nullptr;
}

}  // namespace

class VentanasEnEscritorioTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  // Two floating windows over "Ver solo Datos"; the user works in the second, then clicks
  // somewhere in the main window. The desktop raises and activates the window clicked (the
  // click itself reaches the widget): both floating windows stay in sight above it.
  void flotantesSobreLaPrincipal_data() {
    QTest::addColumn<QString>("donde");
    QTest::newRow("boton de la barra") << QStringLiteral("barra");
    QTest::newRow("rejilla de datos") << QStringLiteral("rejilla");
    QTest::newRow("barra de menus") << QStringLiteral("menus");
  }
  void flotantesSobreLaPrincipal() {
    QFETCH(QString, donde);
    if (!EnEscritorio()) QSKIP("the stacking of windows needs a window manager");
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    Programa p;
    TMainForm& m = p.Principal();
    QVERIFY(Prepara(p, archivo));
    QTest::mouseClick(m.SBLayout2, Qt::LeftButton);
    p.Orden("MMarcoSoluciones");
    p.Orden("MMarcoSoluciones");
    QPointer<TMarcoSoluc> uno = ListaMarcoSoluc[1], dos = ListaMarcoSoluc[2];
    QVERIFY(uno && dos);
    QVERIFY(QTest::qWaitForWindowExposed(uno) && QTest::qWaitForWindowExposed(dos));
    QString visto;
    QVERIFY2(FlotantesALaVista(uno, dos, &visto), qPrintable(visto));

    Activa(dos->Rejilla());
    if (donde == QLatin1String("barra")) {
      QTest::mouseClick(m.SBLayout2, Qt::LeftButton);
    } else if (donde == QLatin1String("rejilla")) {
      TMarcoDatos* d = p.Datos();
      QVERIFY(d);
      auto* g =
          qobject_cast<QTableView*>(d->PageControl->currentWidget()->findChild<QTableView*>());
      QVERIFY(g && g->isVisible());
      QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    } else {
      auto* barra = qobject_cast<QMenuBar*>(m.Menus->currentWidget());
      QVERIFY(barra && barra->isVisible());
      // Past the last menu title, where a click opens nothing.
      QTest::mouseClick(barra, Qt::LeftButton, {}, QPoint(barra->width() - 5, barra->height() / 2));
    }
    QVERIFY(ClicEnVentana(&m));
    QVERIFY2(FlotantesALaVista(uno, dos, &visto), qPrintable(visto));
    uno->close();
    dos->close();
    QVERIFY(GuardaYCierra(p));
    QCOMPARE(GruposLeidos(archivo), 36);
  }

  // With the two floating windows open, "Parámetros generales" from the main window's menu,
  // "Intercambiar" (Ctrl+I) from a floating window and the generation window each open in
  // sight above them; once each is closed, the floating windows are in sight again.
  void dialogosSobreLosFlotantes() {
    if (!EnEscritorio()) QSKIP("the stacking of windows needs a window manager");
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    Programa p;
    TMainForm& m = p.Principal();
    QVERIFY(Prepara(p, archivo));
    p.Orden("MMarcoSoluciones");
    p.Orden("MMarcoSoluciones");
    QPointer<TMarcoSoluc> uno = ListaMarcoSoluc[1], dos = ListaMarcoSoluc[2];
    QVERIFY(uno && dos);
    QVERIFY(QTest::qWaitForWindowExposed(uno) && QTest::qWaitForWindowExposed(dos));
    QString visto;
    QVERIFY2(FlotantesALaVista(uno, dos, &visto), qPrintable(visto));

    QString vistoDialogo = QStringLiteral("no se abre");
    auto mira = [&vistoDialogo](QDialog* f) {
      const bool activo = TieneElFoco(f);
      double parte = 0;
      const bool ok = Espera([&] { return (parte = ALaVista(f)) > 0.9; }, 5000);
      vistoDialogo = ok && activo ? QString() : QStringLiteral("a la vista %1").arg(parte);
      f->reject();
    };
    AlAbrirse<TFormParaGen>(mira);
    Activa(m.Menus);
    p.Orden("MParametrosGenerales");
    QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 10000));
    QVERIFY2(vistoDialogo.isEmpty(), qPrintable("Parámetros generales: " + vistoDialogo));
    QVERIFY(TieneElFoco(&m));
    QVERIFY2(FlotantesALaVista(uno, dos, &visto), qPrintable(visto));

    // A cell of the second window's timetable, then Ctrl+I there.
    TRejillaHorario* g = dos->Rejilla();
    Activa(g);
    PulsaCelda(g, 1, 1);
    vistoDialogo = QStringLiteral("no se abre");
    AlAbrirse<TFormIntercambiar>(mira);
    QTest::keyClick(g, Qt::Key_I, Qt::ControlModifier);
    QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 10000));
    QVERIFY2(vistoDialogo.isEmpty(), qPrintable("Intercambiar: " + vistoDialogo));
    QVERIFY(TieneElFoco(dos));
    QVERIFY2(FlotantesALaVista(uno, dos, &visto), qPrintable(visto));

    // The generation window ("Poner > Todas las sesiones"), left with Salir: once the
    // desktop has given the focus back, the floating windows are in sight.
    vistoDialogo = QStringLiteral("no se abre");
    QPointer<QWidget> generar;
    AlAbrirse<TFormGenerar>([&](TFormGenerar* f) {
      generar = f;
      const bool activo = TieneElFoco(f);
      double parte = 0;
      const bool ok = Espera([&] { return (parte = ALaVista(f)) > 0.9; }, 5000);
      vistoDialogo = ok && activo ? QString() : QStringLiteral("a la vista %1").arg(parte);
      QTest::mouseClick(f->BSalir, Qt::LeftButton);
    });
    p.Orden("MPonerTodas");
    QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 10000));
    QVERIFY2(vistoDialogo.isEmpty(), qPrintable("Generar: " + vistoDialogo));
    QVERIFY(Espera(
        [&] {
          const QWindow* foco = QGuiApplication::focusWindow();
          return foco && (!generar || foco != generar->windowHandle());
        },
        5000));
    QVERIFY2(FlotantesALaVista(uno, dos, &visto), qPrintable(visto));
    uno->close();
    dos->close();
    QVERIFY(GuardaYCierra(p));
    QCOMPARE(GruposLeidos(archivo), 36);
  }

  // The second "Nuevo marco" of a maximised main window, and the help (F1) beside a dialog
  // the user moved to the bottom of the screen: each, frame included, within the screen's
  // free area once the desktop has framed it.
  void ventanasDentroDeLaPantalla() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    Programa p;
    TMainForm& m = p.Principal();
    QVERIFY(Prepara(p, archivo));
    const QRect libre = m.screen()->availableGeometry();
    p.Orden("MMarcoSoluciones");
    p.Orden("MMarcoSoluciones");
    for (int slot : {1, 2}) {
      QPointer<TMarcoSoluc> w = ListaMarcoSoluc[slot];
      QVERIFY(w && QTest::qWaitForWindowExposed(w));
      QVERIFY(Enmarcada(w));
      QVERIFY2(Espera([&] { return libre.contains(w->frameGeometry()); }, 5000),
               qPrintable(QStringLiteral("%1: %2 en %3")
                              .arg(slot)
                              .arg(Texto(w->frameGeometry()), Texto(libre))));
      w->close();
    }

    QString donde = QStringLiteral("no se abre");
    AlAbrirse<TFormSelecImprimir>([&](TFormSelecImprimir* s) {
      // The user has moved the dialog to the bottom of the screen, at its middle.
      if (Enmarcada(s)) {
        s->move(libre.center().x() - s->frameGeometry().width() / 2,
                libre.bottom() + 1 - s->frameGeometry().height());
        Espera([&] { return s->frameGeometry().bottom() == libre.bottom(); }, 5000);
      }
      Activa(s->EdDesde);
      QTest::mouseClick(s->EdDesde, Qt::LeftButton);
      QWidget* foco = QApplication::focusWidget();
      QTest::keyClick(foco && foco->window() == s ? foco : s->EdDesde, Qt::Key_F1);
      QApplication::processEvents();
      QPointer<TFormAyuda> ayuda = VentanaAyuda();
      if (ayuda && ayuda->isVisible() && Enmarcada(ayuda)) {
        const bool dentro = Espera([&] { return libre.contains(ayuda->frameGeometry()); }, 5000);
        donde = dentro ? QString()
                       : QStringLiteral("ayuda %1, diálogo %2 en %3")
                             .arg(Texto(ayuda->frameGeometry()), Texto(s->frameGeometry()),
                                  Texto(libre));
        ayuda->close();
      }
      s->reject();
    });
    Activa(Horario(m));
    QTest::mouseClick(Horario(m), Qt::LeftButton, {}, QPoint(5, 5));
    p.Orden("MImprimir");
    QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 10000));
    QVERIFY2(donde.isEmpty(), qPrintable(donde));
    QVERIFY(GuardaYCierra(p));
    QCOMPARE(GruposLeidos(archivo), 36);
  }

  // The help opened with F1 from the timetable stays in sight when the user clicks back into
  // the main window to follow what it says: the desktop raises the main window, not above
  // the help it owns.
  void ayudaSobreLaPrincipal() {
    if (!EnEscritorio()) QSKIP("the stacking of windows needs a window manager");
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    Programa p;
    TMainForm& m = p.Principal();
    QVERIFY(Prepara(p, archivo));
    Activa(Horario(m));
    QTest::mouseClick(Horario(m), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::keyClick(Horario(m), Qt::Key_F1);
    QPointer<TFormAyuda> ayuda;
    QVERIFY(Espera(
        [&] {
          ayuda = VentanaAyuda();
          return ayuda && ayuda->isVisible();
        },
        5000));
    QVERIFY(QTest::qWaitForWindowExposed(ayuda) && Enmarcada(ayuda));
    QVERIFY(TieneElFoco(ayuda));
    QVERIFY(Espera([&] { return ALaVista(ayuda) > 0.9; }, 5000));
    QTest::mouseClick(Horario(m), Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(ClicEnVentana(&m));
    double visto = 0.0;
    QVERIFY2(Espera(
                 [&] {
                   visto = ALaVista(ayuda);
                   return visto > 0.9;
                 },
                 5000),
             qPrintable(QStringLiteral("ayuda a la vista: %1").arg(visto)));
    ayuda->close();
    QVERIFY(GuardaYCierra(p));
    QCOMPARE(GruposLeidos(archivo), 36);
  }

  // "Asistentes > Entrada de datos", step 2 (teachers), "Añadir profesores (desde
  // plantilla)"; the user moves the dialog so that its buttons lie where the strip is: both
  // buttons are in sight, above the strip.
  void asistenteBajoLosDialogos() {
    if (!EnEscritorio()) QSKIP("the stacking of windows needs a window manager");
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    Programa p;
    TMainForm& m = p.Principal();
    m.showMaximized();
    QVERIFY(Espera([&m] { return m.isMaximized(); }, 5000));
    TMarcoDatos* d = p.Abre(archivo);
    QVERIFY(d);
    p.Orden("MAsistenteEntrarDatos2");
    QPointer<TFormAsistenteEntrarDatos> a = qobject_cast<TFormAsistenteEntrarDatos*>(
        m.findChild<QWidget*>(QStringLiteral("FormAsistenteEntrarDatos")));
    QVERIFY(a && QTest::qWaitForWindowExposed(a));
    QTest::mouseClick(a->BSiguiente, Qt::LeftButton);
    QCOMPARE(d->PageControl->currentWidget(), d->TabProfes);
    QVERIFY(Espera([&] { return ALaVista(a) > 0.9; }, 5000));
    const QRect tira(a->mapToGlobal(QPoint(0, 0)), a->size());

    QString visto = QStringLiteral("no se abre");
    AlAbrirse<TFormAnadirProfes>([&](TFormAnadirProfes* f) {
      if (!TieneElFoco(f) || !Enmarcada(f)) return f->reject();
      // The buttons' middle onto the strip's middle.
      const QRect botones = QRect(f->BOK->mapToGlobal(QPoint(0, 0)), f->BOK->size()) |
                            QRect(f->BCancelar->mapToGlobal(QPoint(0, 0)), f->BCancelar->size());
      f->move(f->pos() + tira.center() - botones.center());
      const bool debajo = Espera(
          [&] {
            return QRect(f->BOK->mapToGlobal(QPoint(0, 0)), f->BOK->size()).intersects(tira) &&
                   QRect(f->BCancelar->mapToGlobal(QPoint(0, 0)), f->BCancelar->size())
                       .intersects(tira);
          },
          5000);
      double ok = 0, cancelar = 0;
      const bool vistos = Espera(
          [&] {
            return (ok = ALaVista(f->BOK)) > 0.9 && (cancelar = ALaVista(f->BCancelar)) > 0.9;
          },
          5000);
      visto = debajo && vistos ? QString()
                               : QStringLiteral("sobre la tira %1; a la vista: OK %2, Cancelar %3")
                                     .arg(debajo)
                                     .arg(ok)
                                     .arg(cancelar);
      QTest::mouseClick(f->BCancelar, Qt::LeftButton);
    });
    QTest::mouseClick(d->BAnadirProfes, Qt::LeftButton);
    QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 10000));
    QVERIFY2(visto.isEmpty(), qPrintable(visto));
    QTest::mouseClick(a->BCerrar, Qt::LeftButton);
    QVERIFY(Espera([&a] { return a.isNull() || !a->isVisible(); }, 2000));
    QVERIFY(GuardaYCierra(p));
    QCOMPARE(GruposLeidos(archivo), 36);
  }
};

ESCENARIO_MAIN(VentanasEnEscritorioTest)
#include "VentanasEnEscritorioTest.moc"
