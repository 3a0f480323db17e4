// The program maximised on a screen of 1366 x 768 (the desktop variant of the test; the
// side panel's default width comes from the screen, so another screen says nothing here),
// with the side panel at its default width: every page of the data window, the cross table's too,
// shows whole across beside the panel, nothing of either lying past its right edge; "Resumen de
// pref." shows every hour and every day without scrolling; a teacher's and a group's record show
// three whole subject lines below the navigator. Started as main starts it and then restored from
// maximised, the window with its frame lies inside the screen's free area. The school is
// saved and read back.
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>

#include "Escenario.h"
#include "dataentry/forms/NavegadorDatos.h"
#include "dataentry/forms/PaginaResPref.h"
#include "dataentry/forms/RejillaDatos.h"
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

// How many rows of a grid show whole where the window shows it (its page not scrolled for
// them).
int FilasEnteras(QTableView* g) {
  const QRect vista = g->viewport()->visibleRegion().boundingRect();
  int filas = 0;
  for (int r = 0; r < g->model()->rowCount(); ++r) {
    const QRect celda = g->visualRect(g->model()->index(r, 0));
    if (celda.isValid() && celda.top() >= vista.top() && celda.bottom() <= vista.bottom()) ++filas;
  }
  return filas;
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

  // "Resumen de pref." counted for the teachers: every hour's row and every day's column in
  // sight without scrolling; the table lies whole in the window.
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
      // Every hour's row and every day's column whole, nothing to scroll to.
      for (int fila = 0; fila < t->rowCount(); ++fila)
        for (int columna = 0; columna < t->columnCount(); ++columna) {
          if (t->isColumnHidden(columna)) continue;
          const QRect celda = t->visualRect(t->model()->index(fila, columna));
          QVERIFY2(t->viewport()->rect().contains(celda),
                   qPrintable(QStringLiteral("row %1, column %2 at %3,%4; view %5 x %6")
                                  .arg(fila)
                                  .arg(columna)
                                  .arg(celda.x())
                                  .arg(celda.y())
                                  .arg(t->viewport()->width())
                                  .arg(t->viewport()->height())));
        }
      QVERIFY(GuardaYCierra(p));
    }
    QCOMPARE(GruposLeidos(archivo), 36);
  }

  // The teachers' record RE01 and the group 1A, each picked in its record grid: three of
  // their subject lines show whole under the record, with the navigator and the record
  // boxes in sight on the page as it opens (nothing scrolled), the window's frame on the
  // screen. Pupils typed into the third line are saved.
  void tresLineasBajoLaFicha() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    struct Caso {
      const char* pestana;
      const char* abrev;
    };
    const Caso casos[] = {{"TabProfes", "RE01"}, {"TabGrupos", "1A"}};
    QStringList tecleadas;
    {
      Programa p;
      TMainForm& m = p.Principal();
      if (m.screen()->availableGeometry().width() != 1366) QSKIP("the screen is not 1366 wide");
      QVERIFY(Maximiza(m));
      QVERIFY(m.screen()->availableGeometry().contains(m.frameGeometry()));
      TMarcoDatos* d = AbreConHorario(p, archivo);
      QVERIFY(d);
      for (const Caso& c : casos) {
        auto* tab = d->findChild<QWidget*>(QString::fromLatin1(c.pestana));
        QVERIFY(tab);
        ClicPestana(d->PageControl, tab);
        const bool profes = tab == d->TabProfes;
        RejillaDatos* registro = profes ? d->DBGridProf : d->DBGridGrup;
        RejillaDatos* lineas = profes ? d->DBGridAsigProf : d->DBGridAsigGrup;
        const int fila = Fila(registro, QStringLiteral("ABREV"), QString::fromLatin1(c.abrev));
        QVERIFY2(fila >= 0, c.abrev);
        ClicCelda(registro, fila, "ABREV");
        QApplication::processEvents();
        QVERIFY2(lineas->model()->rowCount() >= 3, c.abrev);
        auto* desliza = tab->findChild<QScrollArea*>();
        QVERIFY(desliza);
        QCOMPARE(desliza->verticalScrollBar()->value(), 0);
        auto* nav = tab->findChild<NavegadorDatos*>();
        QVERIFY(nav);
        QVERIFY2(nav->visibleRegion().boundingRect().size() == nav->size(), c.abrev);
        for (QLineEdit* e : tab->findChildren<QLineEdit*>())
          if (e->objectName().startsWith(QLatin1String("wwDB")) && e->isVisible())
            QVERIFY2(e->visibleRegion().boundingRect().size() == e->size(),
                     qPrintable(e->objectName()));
        const int vistas = FilasEnteras(lineas);
        QVERIFY2(vistas >= 3, qPrintable(QStringLiteral("%1: %2 lines in sight, grid %3 x %4, "
                                                        "data side %5 wide")
                                             .arg(QString::fromLatin1(c.abrev))
                                             .arg(vistas)
                                             .arg(lineas->width())
                                             .arg(lineas->height())
                                             .arg(m.PanelDat->width())));
        EscribeCelda(lineas, 2, QStringLiteral("NALUM"), QStringLiteral("29"));
        tecleadas << QStringLiteral("%1 %2 %3")
                         .arg(Celda(lineas, 2, QStringLiteral("ASIG")).trimmed(),
                              Celda(lineas, 2, QStringLiteral("GRUP")).trimmed(),
                              Celda(lineas, 2, QStringLiteral("PROF")).trimmed());
      }
      QVERIFY(GuardaYCierra(p));
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
    for (const QString& t : tecleadas) {
      bool hallada = false;
      for (int i = 0; i < NumLineasAsig && !hallada; ++i)
        if (const TLineaAsig* l = LineaAsig(i);
            l && l->id != Ninguno && l->NALUM == 29 &&
            QStringLiteral("%1 %2 %3")
                    .arg(QString::fromLatin1(l->ASIG).trimmed(),
                         QString::fromLatin1(l->GRUP).trimmed(),
                         QString::fromLatin1(l->PROF).trimmed()) == t)
          hallada = true;
      QVERIFY2(hallada, qPrintable(t));
    }
  }

  // Started maximised as main does, then restored by the user: the window, its frame and
  // its status line lie within the screen's free area; maximised again, it fills it.
  void restauradaCabeEnLaPantalla() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    {
      Programa p(true);
      TMainForm& m = p.Principal();
      if (m.screen()->availableGeometry().width() != 1366) QSKIP("the screen is not 1366 wide");
      const QRect libre = m.screen()->availableGeometry();
      QVERIFY(Espera([&] { return m.isMaximized() && m.frameGeometry().width() >= libre.width(); },
                     5000));
      QVERIFY(p.Abre(archivo));
      m.showNormal();
      QVERIFY(Espera([&] { return !m.isMaximized(); }, 5000));
      const auto donde = [&] {
        return QStringLiteral("frame %1,%2 %3 x %4 in %5 x %6")
            .arg(m.frameGeometry().x())
            .arg(m.frameGeometry().y())
            .arg(m.frameGeometry().width())
            .arg(m.frameGeometry().height())
            .arg(libre.width())
            .arg(libre.height());
      };
      // The desktop's frame round it, and the program's answer to it.
      QVERIFY2(Espera(
                   [&] {
                     return m.frameGeometry().height() > m.height() &&
                            libre.contains(m.frameGeometry());
                   },
                   5000),
               qPrintable(donde()));
      QWidget* estado = m.findChild<QWidget*>(QStringLiteral("StatusLine"));
      QVERIFY(estado && estado->isVisible());
      const QRect linea(estado->mapToGlobal(QPoint(0, 0)), estado->size());
      QVERIFY2(libre.contains(linea), qPrintable(donde()));
      QVERIFY(Maximiza(m));
      QVERIFY(GuardaYCierra(p));
    }
    QCOMPARE(GruposLeidos(archivo), 36);
  }
};

ESCENARIO_MAIN(PantallaPequenaTest)
#include "PantallaPequenaTest.moc"
