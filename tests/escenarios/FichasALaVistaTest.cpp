// The record part of the teachers', groups' and rooms' tabs at the main window's usual
// sizes: every record box shows whole, at least a line high, as do the navigator, the
// record grid and the lines grid below; "Descripción" of a group takes what is typed and
// the saved file holds it.
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>

#include "Escenario.h"
#include "dataentry/forms/NavegadorDatos.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "shell/forms/TMainForm.h"

using namespace escenario;

namespace {

// The part of the widget the window shows (its parents clip it), in its own coordinates;
// a part inside a scrolled page is scrolled into sight first.
QRect Visible(QWidget* w) {
  for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
    if (auto* s = qobject_cast<QScrollArea*>(p)) {
      // Whole, where it fits (the box of a grid's current cell would do for the focus).
      const QRect r(w->mapTo(s->widget(), QPoint(0, 0)), w->size());
      s->ensureVisible(r.center().x(), r.center().y(), r.width() / 2 + 1, r.height() / 2 + 1);
      QApplication::processEvents();
      break;
    }
  return w->isVisible() ? w->visibleRegion().boundingRect() : QRect();
}

// Why a widget the user needs does not show whole and at least `alto` high; empty when it does.
QString Oculto(QWidget* w, int alto) {
  const QRect r = Visible(w);
  const QString nombre = w->objectName();
  if (r.height() < alto || r.height() < w->height() || r.width() < w->width() ||
      w->height() < alto)
    return QStringLiteral("%1: %2 x %3, %4 x %5 shown (a line is %6)")
        .arg(nombre)
        .arg(w->width())
        .arg(w->height())
        .arg(r.width())
        .arg(r.height())
        .arg(alto);
  return {};
}

}  // namespace

class FichasALaVistaTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  void camposALaVista_data() {
    QTest::addColumn<int>("ancho");
    QTest::addColumn<int>("alto");
    QTest::newRow("1200 x 800") << 1200 << 800;
    QTest::newRow("1366 x 768") << 1366 << 768;
    QTest::newRow("1600 x 1000") << 1600 << 1000;
  }

  void camposALaVista() {
    QFETCH(int, ancho);
    QFETCH(int, alto);
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    const QString tecleado = QStringLiteral("Grupo de tarde");
    QString abrev;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      // The main window framed at the size asked for (the desktop's frame counted in).
      TMainForm& m = p.Principal();
      m.resize(ancho - (m.frameGeometry().width() - m.width()),
               alto - (m.frameGeometry().height() - m.height()));
      QVERIFY(Espera([&] { return m.frameGeometry().height() <= alto; }, 2000));
      QApplication::processEvents();
      struct Pagina {
        QWidget* tab;
        RejillaDatos* registro;
        RejillaDatos* lineas;
        const char* navegador;
      };
      const Pagina paginas[] = {
          {d->TabProfes, d->DBGridProf, d->DBGridAsigProf, "wwDBNavigator1"},
          {d->TabGrupos, d->DBGridGrup, d->DBGridAsigGrup, "wwDBNavigator2"},
          {d->TabAulas, d->DBGridAula, d->DBGridAsigAula, "wwDBNavigator3"}};
      for (const Pagina& pg : paginas) {
        ClicPestana(d->PageControl, pg.tab);
        ClicCelda(pg.registro, 1, "ABREV");
        QApplication::processEvents();
        const QString donde = d->PageControl->tabText(d->PageControl->indexOf(pg.tab));
        int cajas = 0;

        for (QLineEdit* e : pg.tab->findChildren<QLineEdit*>()) {
          if (!e->objectName().startsWith(QLatin1String("wwDB"))) continue;
          ++cajas;
          const QString oculto = Oculto(e, e->fontMetrics().height());
          QVERIFY2(oculto.isEmpty(), qPrintable(donde + QStringLiteral(", ") + oculto));
          // Its caption beside it shows too.
          for (QLabel* l : pg.tab->findChildren<QLabel*>())
            if (l->buddy() == e) {
              const QString etiqueta = Oculto(l, l->fontMetrics().height());
              QVERIFY2(etiqueta.isEmpty(), qPrintable(donde + QStringLiteral(", ") + etiqueta));
            }
        }
        QVERIFY2(cajas >= 5, qPrintable(donde));
        auto* nav = d->findChild<NavegadorDatos*>(QString::fromLatin1(pg.navegador));
        QVERIFY(nav);
        const QString navOculto = Oculto(nav, nav->fontMetrics().height());
        QVERIFY2(navOculto.isEmpty(), qPrintable(donde + QStringLiteral(", ") + navOculto));
        // The grids show their header and two rows at least.
        for (RejillaDatos* g : {pg.registro, pg.lineas}) {
          const int filas =
              g->horizontalHeader()->height() + 2 * g->verticalHeader()->defaultSectionSize();
          const QString rejilla = Oculto(g, filas);
          QVERIFY2(rejilla.isEmpty(), qPrintable(donde + QStringLiteral(", ") + rejilla));
        }
      }
      // The groups' description typed into as the user does.
      ClicPestana(d->PageControl, d->TabGrupos);
      ClicCelda(d->DBGridGrup, 1, "ABREV");
      abrev = Celda(d->DBGridGrup, 1, QStringLiteral("ABREV")).trimmed();
      auto* descrip = d->findChild<QLineEdit*>(QStringLiteral("wwDBEditDescripGrup"));
      QVERIFY(descrip && descrip->isEnabled());
      QVERIFY(!Visible(descrip).isEmpty());
      Activa(descrip);
      QTest::mouseClick(descrip, Qt::LeftButton, Qt::NoModifier,
                        QPoint(descrip->width() - 4, descrip->height() / 2));
      QApplication::processEvents();
      QVERIFY(descrip->hasFocus());
      PulsaTecla(Qt::Key_A, Qt::ControlModifier);
      EscribeTeclas(tecleado);
      PulsaTecla(Qt::Key_Tab);
      QCOMPARE(descrip->text(), tecleado);
      QVERIFY(GuardaYCierra(p));
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    const TEntidad* grupo = nullptr;
    for (int i = 0; i < NumEntidades(Grupos); ++i)
      if (Grupos[i].id != Ninguno && QString::fromLatin1(plat::fieldString(Grupos[i].ABREV)) == abrev)
        grupo = &Grupos[i];
    QVERIFY(grupo);
    QCOMPARE(QString::fromLatin1(plat::fieldString(grupo->TEXTO)).trimmed(), tecleado);
  }
};

ESCENARIO_MAIN(FichasALaVistaTest)
#include "FichasALaVistaTest.moc"
