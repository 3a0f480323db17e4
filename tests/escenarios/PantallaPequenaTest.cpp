// The program maximised on a screen of 1366 x 768 (the desktop variant of the test; the
// side panel's default width comes from the screen, so another screen says nothing here),
// with the side panel at its default width: every page of the data window, the cross table's too,
// shows whole across beside the panel, nothing of either lying past its right edge; "Resumen de
// pref." shows every hour, or its own scroll bar. The school is saved and read back.
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>

#include "Escenario.h"
#include "dataentry/forms/PaginaResPref.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "model/Modelo.h"
#include "shell/forms/TMainForm.h"

using namespace escenario;

namespace {

// The first shown widget inside `raiz` that lies past the right edge of the widget holding
// it (or raiz itself narrower than it needs), named with its parent; empty when none.
QString Cortado(QWidget* raiz) {
  if (raiz->width() < raiz->minimumSizeHint().width())
    return QStringLiteral("%1 %2 < %3")
        .arg(raiz->objectName())
        .arg(raiz->width())
        .arg(raiz->minimumSizeHint().width());
  for (QWidget* w : raiz->findChildren<QWidget*>()) {
    QWidget* padre = w->parentWidget();
    if (!w->isVisible() || w->isWindow() || !padre || !padre->isVisible()) continue;
    // What a scroll area holds lies in its viewport, scrolled there on purpose.
    if (padre->objectName() == QLatin1String("qt_scrollarea_viewport")) continue;
    const int fuera = w->geometry().right() + 1 - padre->width();
    if (fuera > 0)
      return QStringLiteral("%1 (%2) in %3: %4 px")
          .arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()),
               padre->objectName())
          .arg(fuera);
  }
  return {};
}

// The main window maximised by the desktop, as the program starts.
bool Maximiza(TMainForm& m) {
  const QRect libre = m.screen()->availableGeometry();
  m.showMaximized();
  const bool hecho =
      Espera([&m, libre] { return m.frameGeometry().width() >= libre.width(); }, 5000);
  QApplication::processEvents();
  return hecho;
}

}  // namespace

class PantallaPequenaTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  void nadaFueraDeLaVista() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    {
      Programa p;
      TMainForm& m = p.Principal();
      if (m.screen()->availableGeometry().width() != 1366) QSKIP("the screen is not 1366 wide");
      QVERIFY(Maximiza(m));
      QVERIFY(AbreConHorario(p, archivo));
      TMarcoDatos* d = ConVistaPGA(p);
      QVERIFY(d);
      QWidget* datos = m.findChild<QWidget*>(QStringLiteral("PanelDat"));
      QWidget* lateral = m.findChild<QWidget*>(QStringLiteral("PanelInfo"));
      QVERIFY(datos && lateral);
      for (int i = 0; i < d->PageControl->count(); ++i) {
        if (!d->PageControl->isTabVisible(i)) continue;
        ClicPestana(d->PageControl, d->PageControl->widget(i));
        QApplication::processEvents();
        const QString pagina = d->PageControl->tabText(i);
        QString cortado = Cortado(datos);
        QVERIFY2(cortado.isEmpty(), qPrintable(pagina + QStringLiteral(": ") + cortado));
        if (lateral->isVisible()) {
          cortado = Cortado(lateral);
          QVERIFY2(cortado.isEmpty(), qPrintable(pagina + QStringLiteral(", panel: ") + cortado));
        }
        QVERIFY2(datos->geometry().right() < m.centralWidget()->width(), qPrintable(pagina));
      }
      QVERIFY(GuardaYCierra(p));
    }
    QCOMPARE(GruposLeidos(archivo), 36);
  }

  // "Resumen de pref." counted for the teachers: every hour's row in sight, or the table's
  // own scroll bar in sight to reach it; the table lies whole in the window.
  void resumenDePrefALaVista() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    {
      Programa p;
      TMainForm& m = p.Principal();
      if (m.screen()->availableGeometry().width() != 1366) QSKIP("the screen is not 1366 wide");
      QVERIFY(Maximiza(m));
      TMarcoDatos* d = AbreConHorario(p, archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabResPref);
      TPaginaResPref* r = d->PaginaResPref;
      QVERIFY(r);
      QTest::mouseClick(r->BPrefProf, Qt::LeftButton);
      QApplication::processEvents();
      QTableWidget* t = r->SGResPref;
      QVERIFY(t->rowCount() > 2);
      const QRect vista = t->visibleRegion().boundingRect();
      QVERIFY2(
          vista.height() == t->height(),
          qPrintable(
              QStringLiteral("table %1 high, %2 in sight").arg(t->height()).arg(vista.height())));
      const QRect ultima = t->visualRect(t->model()->index(t->rowCount() - 1, 0));
      QVERIFY2(ultima.bottom() < t->viewport()->height() || t->verticalScrollBar()->isVisible(),
               qPrintable(QStringLiteral("last row at %1, view %2")
                              .arg(ultima.bottom())
                              .arg(t->viewport()->height())));
      QVERIFY(GuardaYCierra(p));
    }
    QCOMPARE(GruposLeidos(archivo), 36);
  }
};

ESCENARIO_MAIN(PantallaPequenaTest)
#include "PantallaPequenaTest.moc"
