// The floating solution windows of the assembled program as the user meets them: a new one
// lies within the screen's free area and above the main window, and the program's dialogs
// (the colour dialog, the placement report, the generation window) open above it; an edit
// made in one window shows at once in every open timetable, also after the window it was
// made in closes, and the figures beside the timetables are the docked window's again once
// the floating ones close. The saved school keeps the edit.
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QWindow>

#include "Escenario.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TFormColorNomAsg.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "editing/forms/TFormInforme.h"
#include "engine/forms/TFormGenerar.h"
#include "model/Modelo.h"
#include "shell/forms/TMainForm.h"
#include "solution/forms/PintorCelda.h"
#include "solution/forms/TFormColor.h"
#include "solution/forms/TFormInfoSesion.h"
#include "solution/forms/TMarcoSoluc.h"
#include "solution/forms/TRejillaHorario.h"

using namespace escenario;

namespace {

// The piece a cell of the window's shown timetable holds, -1 none.
int PiezaEn(TMarcoSoluc* w, int col, int fila) {
  w->Rejilla()->PonCelda(col, fila);
  int dia = 0, media = 0, entidad = 0;
  if (!w->CeldaActual(dia, media, entidad)) return -1;
  return w->TablaEntidad()[entidad].Ocupacion[dia * 2 * NumHoras + media];
}

QPoint Centro(TRejillaHorario* g, int col, int fila) {
  const TRect r = g->Geometria().RectCelda(col, fila);
  return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

// Where a dialog stands among the program's windows, as the desktop is told: empty when it
// opens above every window; else what would cover it (a window kept on top of all others)
// or what it lacks (an owner among the shown windows, modality).
QString SitioDialogo(QWidget* dialogo) {
  QStringList faltas;
  const bool encima = dialogo->windowFlags() & Qt::WindowStaysOnTopHint;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != dialogo && w->isVisible() && (w->windowFlags() & Qt::WindowStaysOnTopHint) && !encima)
      faltas << QStringLiteral("tapado por ") + w->objectName();
  const QWindow* dueno =
      dialogo->windowHandle() ? dialogo->windowHandle()->transientParent() : nullptr;
  if (!dueno || !dueno->isVisible()) faltas << QStringLiteral("sin ventana duena");
  if (!dialogo->isModal()) faltas << QStringLiteral("no modal");
  return faltas.join(QStringLiteral(", "));
}

// Of what the screen shows of a cell of the timetable (the window's last painted image),
// the share in the marked colour.
double ParteMarcada(TRejillaHorario* g, int col, int fila) {
  QWidget* ventana = g->window();
  const TRect r = g->Geometria().RectCelda(col, fila);
  const QPoint esquina = g->viewport()->mapTo(ventana, QPoint(r.left, r.top));
  const QImage imagen = ventana->screen()
                            ->grabWindow(ventana->winId(), esquina.x(), esquina.y(),
                                         r.right - r.left, r.bottom - r.top)
                            .toImage();
  int marcados = 0;
  for (int y = 0; y < imagen.height(); ++y)
    for (int x = 0; x < imagen.width(); ++x)
      marcados += imagen.pixelColor(x, y) == colores_celda::Marcada;
  return imagen.isNull() ? 0.0 : double(marcados) / (imagen.width() * imagen.height());
}

}  // namespace

class VentanasFlotantesTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  // The first "Nuevo marco de Soluciones" opens a little lower and to the right of the
  // docked solution window it lies over, so the user sees a new window come; the second
  // further still.
  void primerMarcoApartadoDelAcoplado() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    {
      Programa p;
      QVERIFY(AbreConHorario(p, archivo));
      QPointer<TMarcoSoluc> acoplado = ListaMarcoSoluc[0];
      QVERIFY(acoplado && !acoplado->isWindow() && acoplado->isVisible());
      const QPoint base = acoplado->mapToGlobal(QPoint(0, 0));
      QPoint antes = base;
      for (int slot : {1, 2}) {
        p.Orden("MMarcoSoluciones");
        QPointer<TMarcoSoluc> flotante = ListaMarcoSoluc[static_cast<std::size_t>(slot)];
        QVERIFY(flotante && flotante->isWindow() && flotante->isVisible());
        const QPoint sitio = flotante->frameGeometry().topLeft();
        QVERIFY2(sitio.x() >= antes.x() + 16 && sitio.y() >= antes.y() + 16,
                 qPrintable(QStringLiteral("%1: %2,%3 after %4,%5")
                                .arg(slot)
                                .arg(sitio.x())
                                .arg(sitio.y())
                                .arg(antes.x())
                                .arg(antes.y())));
        antes = sitio;
      }
      QVERIFY(GuardaYCierra(p));
    }
    QCOMPARE(GruposLeidos(archivo), 36);
  }

  // "Ver solo Datos", then "Nuevo marco de Soluciones": the floating window fits the
  // screen's free area and floats above the main window without being kept above the
  // program's dialogs: the subject colour dialog, the placement report of a drag in it
  // and the generation window open above it, each owned by a shown window.
  void flotanteDentroDeLaPantallaYBajoLosDialogos() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    Programa p;
    TMainForm& m = p.Principal();
    QVERIFY(AbreConHorario(p, archivo, true));
    QTest::mouseClick(m.SBLayout2, Qt::LeftButton);
    p.Orden("MMarcoSoluciones");
    QPointer<TMarcoSoluc> flotante = ListaMarcoSoluc[1];
    QVERIFY(flotante && flotante->isWindow() && flotante->isVisible());

    // The subject colour, chosen beside the data window: "Cancelar".
    QString sitioColor = QStringLiteral("no se abre");
    QTest::mouseClick(m.SBLayout1, Qt::LeftButton);
    TMarcoDatos* d = p.Datos();
    // From another tab, as the user comes to it.
    ClicPestana(d->PageControl, d->TabAsig);
    ClicPestana(d->PageControl, d->TabNomAsg);
    QVERIFY(FormColorNomAsg && FormColorNomAsg->isVisible());
    ClicCelda(d->DBGridNomAsg, 0, "ABREV");
    AlAbrirse<TFormColor>([&](TFormColor* f) {
      sitioColor = SitioDialogo(f);
      QTest::mouseClick(f->BCancelar, Qt::LeftButton);
    });
    QTest::mouseClick(FormColorNomAsg->BColorAsig, Qt::LeftButton);
    QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 10000));
    QVERIFY2(sitioColor.isEmpty(), qPrintable(sitioColor));

    // A session of the floating window dragged onto another: the placement report,
    // answered "&No poner".
    QVERIFY(flotante && flotante->isVisible());
    TRejillaHorario* g = flotante->Rejilla();
    // A session of the teacher shown, dragged to an hour where the teacher is free and its
    // group is not: the report tells of the group's session it displaces. The timetable is
    // the generator's: a drop that its checks refuse outright (a fixed session, an hour the
    // teacher may not take) shows no report, and the next such pair is tried.
    std::vector<std::pair<QPoint, QPoint>> pares;
    for (int f = 1; f < flotante->NumFilas(); ++f)
      for (int c = 1; c < flotante->NumColumnas(); ++c) {
        const int pieza = PiezaEn(flotante, c, f);
        if (pieza < 0 || !EsIndiceValido(Sesiones[pieza].Grupo, MaxGrupos)) continue;
        const TEntidad& grupo = Grupos[Sesiones[pieza].Grupo];
        for (int f2 = 1; f2 < flotante->NumFilas(); ++f2)
          for (int c2 = 1; c2 < flotante->NumColumnas(); ++c2) {
            const int slot = (c2 - 1) * 2 * NumHoras + (f2 - 1) * 2;
            if (PiezaEn(flotante, c2, f2) < 0 && grupo.Ocupacion[slot] >= 0)
              pares.emplace_back(QPoint(c, f), QPoint(c2, f2));
          }
      }
    QVERIFY(!pares.empty());
    QString sitioInforme = QStringLiteral("no se abre");
    bool abierto = false;
    AlAbrirse<TFormInforme>([&](TFormInforme* f) {
      abierto = true;
      sitioInforme = SitioDialogo(f);
      QTest::mouseClick(f->findChild<QPushButton*>(QStringLiteral("BNoPoner")), Qt::LeftButton);
    });
    for (std::size_t k = 0; k < pares.size() && k < 40 && !abierto; ++k) {
      const QPoint desde = pares[k].first, hasta = pares[k].second;
      if (PiezaEn(flotante, desde.x(), desde.y()) < 0 ||
          PiezaEn(flotante, hasta.x(), hasta.y()) >= 0)
        continue;  // an earlier drop moved it
      PulsaCelda(g, desde.x(), desde.y());
      QTest::mousePress(g->viewport(), Qt::LeftButton, {}, Centro(g, desde.x(), desde.y()));
      QTest::mouseMove(g->viewport(), Centro(g, hasta.x(), hasta.y()));
      QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, Centro(g, hasta.x(), hasta.y()));
      QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 10000));
    }
    QVERIFY(abierto);
    QVERIFY2(sitioInforme.isEmpty(), qPrintable(sitioInforme));

    // "Poner > Todas las sesiones": the generation window, left with "Salir".
    QString sitioGenerar = QStringLiteral("no se abre");
    AlAbrirse<TFormGenerar>([&](TFormGenerar* f) {
      sitioGenerar = SitioDialogo(f);
      QTest::mouseClick(f->BSalir, Qt::LeftButton);
    });
    p.Orden("MPonerTodas");
    QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 10000));
    QVERIFY2(sitioGenerar.isEmpty(), qPrintable(sitioGenerar));

    // The window itself: owned by the main window, not kept above every other one, and
    // within the screen's free area.
    QVERIFY(!(flotante->windowFlags() & Qt::WindowStaysOnTopHint));
    QVERIFY(flotante->windowHandle());
    QCOMPARE(flotante->windowHandle()->transientParent(), m.windowHandle());
    const QRect libre = m.screen()->availableGeometry();
    QVERIFY2(libre.contains(flotante->frameGeometry()),
             qPrintable(QStringLiteral("%1,%2 %3x%4")
                            .arg(flotante->frameGeometry().left())
                            .arg(flotante->frameGeometry().top())
                            .arg(flotante->frameGeometry().width())
                            .arg(flotante->frameGeometry().height())));
    flotante->close();
    QVERIFY(GuardaYCierra(p));
    QCOMPARE(GruposLeidos(archivo), 36);
  }

  // Ctrl+M on a session of one floating window: the docked window and a second floating
  // window show it marked at once, and the docked one still does after the first floating
  // window closes. The saved school has the session marked.
  void marcaVistaEnTodosLosHorarios() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    int pieza = -1;
    {
      Programa p;
      QVERIFY(AbreConHorario(p, archivo, true));
      TMarcoSoluc* acoplado = ListaMarcoSoluc[0];
      p.Orden("MMarcoSoluciones");
      p.Orden("MMarcoSoluciones");
      QPointer<TMarcoSoluc> uno = ListaMarcoSoluc[1];
      TMarcoSoluc* dos = ListaMarcoSoluc[2];
      QVERIFY(acoplado && uno && dos);
      // Every window shows the first teacher; a cell of a session not yet marked.
      int col = 0, fila = 0, vacia = 0;
      for (int f = 1; f < 7 && pieza < 0; ++f)
        for (int c = 1; c < 6 && pieza < 0; ++c) {
          const int s = PiezaEn(uno, c, f);
          if (s >= 0 && !(Sesiones[s].Indicadores & IndMarcada)) pieza = s, col = c, fila = f;
        }
      for (int c = 1; c < 6 && !vacia; ++c)
        if (c != col && PiezaEn(uno, c, fila) < 0) vacia = c;
      QVERIFY(pieza >= 0 && vacia);
      for (TMarcoSoluc* w : {acoplado, uno.data(), dos})
        QVERIFY(w->Rejilla()->isVisible() && w->EntidadActual() == uno->EntidadActual());

      TRejillaHorario* g = uno->Rejilla();
      PulsaCelda(g, col, fila);
      QTest::keyClick(g, Qt::Key_M, Qt::ControlModifier);
      // Another cell chosen, so that the marked one is not drawn as the chosen session.
      PulsaCelda(g, vacia, fila);
      QApplication::processEvents();
      QVERIFY(Sesiones[pieza].Indicadores & IndMarcada);
      const double enUno = ParteMarcada(g, col, fila);
      QVERIFY2(enUno > 0.1, qPrintable(QString::number(enUno)));
      QVERIFY2(ParteMarcada(dos->Rejilla(), col, fila) > 0.1,
               qPrintable(QString::number(ParteMarcada(dos->Rejilla(), col, fila))));
      QVERIFY2(ParteMarcada(acoplado->Rejilla(), col, fila) > 0.1,
               qPrintable(QString::number(ParteMarcada(acoplado->Rejilla(), col, fila))));
      uno->close();
      QVERIFY(Espera([&] { return !uno; }, 5000));
      QApplication::processEvents();
      QVERIFY(ParteMarcada(acoplado->Rejilla(), col, fila) > 0.1);
      dos->close();
      QVERIFY(GuardaYCierra(p));
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
    QVERIFY(Sesiones[pieza].Indicadores & IndMarcada);
  }
  // Two "Nuevo marco de Soluciones", each moved on to another teacher with its navigator and
  // a cell pressed in it: the figures beside the timetables describe that teacher. Both
  // closed as the user closes them: the figures describe the docked window's teacher again.
  // The school saved reads back.
  void cerradosLosFlotantesLasCifrasSonDelAcoplado() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    {
      Programa p;
      QVERIFY(AbreConHorario(p, archivo));
      TMarcoSoluc* acoplado = ListaMarcoSoluc[0];
      QVERIFY(acoplado);
      PulsaCelda(acoplado->Rejilla(), 1, 1);
      QVERIFY(FormInfoSesion);
      QLabel* cifras = FormInfoSesion->labHoras;
      const QString delAcoplado = cifras->text();
      QVERIFY(!delAcoplado.isEmpty());
      QCOMPARE(delAcoplado, acoplado->TextoEstadisticas());
      QList<QPointer<TMarcoSoluc>> flotantes;
      for (int slot : {1, 2}) {
        p.Orden("MMarcoSoluciones");
        QPointer<TMarcoSoluc> f = ListaMarcoSoluc[static_cast<std::size_t>(slot)];
        QVERIFY(f && f->isWindow());
        flotantes << f;
        auto* siguiente = f->findChild<QToolButton*>(QStringLiteral("wwDBNavigatorProfNext"));
        QVERIFY(siguiente);
        for (int k = 0; k < slot; ++k) {
          Activa(siguiente);
          QTest::mouseClick(siguiente, Qt::LeftButton);
        }
        QVERIFY(f->EntidadActual() != acoplado->EntidadActual());
        PulsaCelda(f->Rejilla(), 1, 1);
        QCOMPARE(cifras->text(), f->TextoEstadisticas());
        QVERIFY(cifras->text() != delAcoplado);
      }
      for (QPointer<TMarcoSoluc>& f : flotantes) {
        f->close();
        QVERIFY(Espera([&] { return !f; }, 5000));
      }
      QApplication::processEvents();
      QCOMPARE(cifras->text(), delAcoplado);
      QVERIFY(GuardaYCierra(p));
    }
    QCOMPARE(GruposLeidos(archivo), 36);
  }

  // The window laid out by "Ver Datos y Solución", the side splitter then dragged so that the
  // data and the solution panels are 694 pixels wide, the session panel beside them: every
  // tab of the data window's and of the solution window's strips is in sight, no scroll arrow
  // shows, and "Comentarios" (which hides the session panel) leaves the tabs where they were: a
  // click on "Prof." where the user saw it opens it. The comment typed there is saved with the
  // school.
  void pestanasALaVistaYQuietas() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    const QString comentario = QStringLiteral("Revisar los martes");
    {
      Programa p;
      TMainForm& m = p.Principal();
      QVERIFY(AbreConHorario(p, archivo, false));
      m.resize(1394 - (m.frameGeometry().width() - m.width()), m.height());
      QApplication::processEvents();
      QTest::mouseClick(m.SBLayout1, Qt::LeftButton);
      TMarcoSoluc* w = ListaMarcoSoluc[0];
      PulsaCelda(w->Rejilla(), 1, 1);
      QVERIFY(m.AnchoInfoActual() > 0);
      ArrastraAsa(m.SplitVert->handle(1), 694 - m.PanelDat->width());
      QCOMPARE(m.PanelDat->width(), 694);
      const QList<QTabWidget*> tiras = {p.Datos()->PageControl, w->PageControl()};
      for (QTabWidget* t : tiras) {
        QTabBar* barra = t->tabBar();
        QVERIFY2(t->width() <= 700, qPrintable(QString::number(t->width())));
        for (QToolButton* flecha : barra->findChildren<QToolButton*>())
          QVERIFY2(!flecha->isVisible(),
                   qPrintable(barra->parentWidget()->parentWidget()->objectName()));
        for (int i = 0; i < barra->count(); ++i)
          if (barra->isTabVisible(i))
            QVERIFY2(
                barra->rect().contains(barra->tabRect(i)) && barra->tabRect(i).right() < t->width(),
                qPrintable(barra->tabText(i)));
      }
      QTabBar* barra = w->PageControl()->tabBar();
      QList<QRect> antes;
      for (int i = 0; i < barra->count(); ++i)
        antes << QRect(barra->mapToGlobal(barra->tabRect(i).topLeft()), barra->tabRect(i).size());
      const int info = m.AnchoInfoActual();
      QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(9).center());
      QApplication::processEvents();
      QCOMPARE(w->PageControl()->currentIndex(), 9);
      QCOMPARE(m.AnchoInfoActual(), info);
      for (int i = 0; i < barra->count(); ++i)
        QCOMPARE(QRect(barra->mapToGlobal(barra->tabRect(i).topLeft()), barra->tabRect(i).size()),
                 antes[i]);
      auto* memo = w->findChild<QPlainTextEdit*>(QStringLiteral("MemoComent"));
      QVERIFY(memo);
      QTest::mouseClick(memo->viewport(), Qt::LeftButton);
      QTest::keyClicks(memo, comentario);
      // Where "Prof." was seen.
      QTest::mouseClick(barra, Qt::LeftButton, {}, barra->mapFromGlobal(antes[0].center()));
      QApplication::processEvents();
      QCOMPARE(w->PageControl()->currentIndex(), 0);
      QVERIFY(GuardaYCierra(p));
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
    QVERIFY2(QString::fromLatin1(ComentarioSolucion).contains(comentario), ComentarioSolucion);
  }
};

ESCENARIO_MAIN(VentanasFlotantesTest)
#include "VentanasFlotantesTest.moc"
