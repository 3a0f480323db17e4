// The default layout at the sizes users have (1600 x 1000, and 1366 x 768): the teachers'
// and groups' record with several of its subject lines in sight beside a usable timetable,
// and a handle between them that a user finds and drags; the data window's tab strip laid
// out for the window as it is after a resize and a drag of the side splitter (no tab moves
// on a page change, no two captions read alike, the splitter stays where the user left
// it), and at the narrowest the side splitter goes to, every tab in sight with its caption
// or its beginning and "…", as the add button's caption; every report of "Otros informes"
// in sight.
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QSplitter>
#include <QSplitterHandle>
#include <QTabBar>
#include <QToolButton>

#include "Escenario.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/qt/BotonCortado.h"
#include "platform/qt/PestanasALaVista.h"
#include "shell/forms/TMainForm.h"
#include "solution/forms/TMarcoSoluc.h"
#include "solution/forms/TRejillaHorario.h"

using namespace escenario;

namespace {

// With TAVIMERO_CAPTURAS set, the main window as it shows goes there as a PNG to look at.
void Captura(TMainForm& m, const QString& nombre) {
  const QString carpeta = qEnvironmentVariable("TAVIMERO_CAPTURAS");
  if (carpeta.isEmpty()) return;
  QDir().mkpath(carpeta);
  m.grab().save(carpeta + QLatin1Char('/') + nombre + QStringLiteral(".png"));
}

// The part of a widget the window shows, in its own coordinates.
QRect Visible(QWidget* w) {
  return w->isVisible() ? w->visibleRegion().boundingRect() : QRect();
}

// How many rows of a grid show whole, as they are now (nothing scrolled for them).
int FilasALaVista(QTableView* g) {
  const QRect vista = Visible(g->viewport());
  int columna = 0;
  while (columna < g->model()->columnCount() && g->isColumnHidden(columna)) ++columna;
  int filas = 0;
  for (int r = 0; r < g->model()->rowCount(); ++r) {
    const QRect celda = g->visualRect(g->model()->index(r, columna));
    if (celda.isValid() && celda.top() >= vista.top() && celda.bottom() <= vista.bottom()) ++filas;
  }
  return filas;
}

// Where each shown tab lies, by caption, in the tab widget's coordinates.
QMap<QString, QRect> Lugares(QTabWidget* pestanas) {
  QMap<QString, QRect> r;
  QTabBar* barra = pestanas->tabBar();
  for (int i = 0; i < barra->count(); ++i)
    if (barra->isTabVisible(i))
      r[barra->tabText(i)] = barra->tabRect(i).translated(barra->mapTo(pestanas, QPoint(0, 0)));
  return r;
}

// Why a strip is not whole in sight with captions that read apart; empty when it is: no
// scroll arrow, every tab inside the strip and its widget, each shown caption fits its tab
// and no two read the same.
QString MalaTira(QTabWidget* pestanas) {
  QTabBar* barra = pestanas->tabBar();
  for (QToolButton* b : barra->findChildren<QToolButton*>())
    if (b->isVisible()) return QStringLiteral("the scroll arrows show");
  QSet<QString> leidas;
  for (int i = 0; i < barra->count(); ++i) {
    if (!barra->isTabVisible(i)) continue;
    const QRect r = barra->tabRect(i);
    const QString t = plat::TextoDePestana(barra, i);
    if (r.left() < 0 || r.right() >= barra->width() ||
        barra->mapTo(pestanas, r.topRight()).x() >= pestanas->width())
      return barra->tabText(i) + QStringLiteral(" lies past the strip");
    if (barra->fontMetrics().size(Qt::TextShowMnemonic, t).width() > r.width())
      return t + QStringLiteral(" does not fit its tab");
    if (leidas.contains(t)) return t + QStringLiteral(" reads as another tab");
    leidas.insert(t);
  }
  return {};
}

QString Descripcion(const QMap<QString, QRect>& lugares) {
  QStringList r;
  for (auto it = lugares.begin(); it != lugares.end(); ++it)
    r << QStringLiteral("%1@%2+%3").arg(it.key()).arg(it.value().x()).arg(it.value().width());
  return r.join(QStringLiteral(", "));
}

// Every page of the strip clicked where its tab showed: the page comes, and no tab moves.
// Empty when the side panel is closed or shows a window; else the width it leaves blank.
QString PanelVacio(TMainForm& m) {
  if (m.AnchoInfoActual() == 0) return {};
  for (QWidget* w : m.PanelInfo->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    if (w->isVisible()) return {};
  return QStringLiteral(": the side panel stands %1 px wide and empty").arg(m.AnchoInfoActual());
}

void RecorrePaginas(TMarcoDatos* d, const QString& donde) {
  QTabWidget* t = d->PageControl;
  const QMap<QString, QRect> lugares = Lugares(t);
  for (QWidget* pagina : {d->TabProfes, d->TabResPref, d->TabGrupos, d->TabDepart, d->TabAulas,
                          d->TabComent, d->TabAsig, d->TabPGA, d->TabConex, d->TabNomAsg}) {
    const int i = t->indexOf(pagina);
    QVERIFY(t->isTabVisible(i));
    QTest::mouseClick(t->tabBar(), Qt::LeftButton, Qt::NoModifier,
                      lugares.value(t->tabText(i)).center() - t->tabBar()->mapTo(t, QPoint(0, 0)));
    QApplication::processEvents();
    const QString aqui = donde + QStringLiteral(", ") + t->tabText(i);
    QVERIFY2(t->currentWidget() == pagina, qPrintable(aqui));
    const QString mala = MalaTira(t);
    QVERIFY2(mala.isEmpty(), qPrintable(aqui + QStringLiteral(": ") + mala));
    QVERIFY2(Lugares(t) == lugares, qPrintable(aqui + QStringLiteral(": ") + Descripcion(lugares) +
                                               QStringLiteral(" -> ") + Descripcion(Lugares(t))));
  }
}

}  // namespace

class DisposicionPorDefectoTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  void tamanos_data() {
    QTest::addColumn<int>("ancho");
    QTest::addColumn<int>("alto");
    QTest::addColumn<int>("lineas");
    QTest::newRow("1600 x 1000") << 1600 << 1000 << 5;
    QTest::newRow("1366 x 768") << 1366 << 768 << 3;
  }

  // The default layout: the record's boxes whole and at least `lineas` of its subject lines
  // in sight without scrolling, on the teachers' and the groups' pages, with the timetable
  // below showing every hour of a day; the handle between record and lines shows across
  // the page and a drag of it upwards gives the lines more room. The hours of the last line in
  // sight are typed there, saved, and read back.
  void lineasALaVista_data() { tamanos_data(); }
  void lineasALaVista() {
    QFETCH(int, ancho);
    QFETCH(int, alto);
    QFETCH(int, lineas);
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    std::vector<QStringList> tecleadas;
    {
      Programa p;
      TMainForm& m = p.Principal();
      RedimensionaConMarco(m, ancho, alto);
      TMarcoDatos* d = AbreConHorario(p, archivo);
      QVERIFY(d);
      QApplication::processEvents();
      struct Pagina {
        QWidget* tab;
        RejillaDatos* registro;
        RejillaDatos* lineas;
      };
      for (const Pagina& pg : {Pagina{d->TabProfes, d->DBGridProf, d->DBGridAsigProf},
                               Pagina{d->TabGrupos, d->DBGridGrup, d->DBGridAsigGrup}}) {
        ClicPestana(d->PageControl, pg.tab);
        const QString donde = QStringLiteral("%1x%2 %3")
                                  .arg(ancho)
                                  .arg(alto)
                                  .arg(d->PageControl->tabText(d->PageControl->indexOf(pg.tab)));
        // A record with more lines than asked for.
        int fila = -1;
        for (int r = 0; r < std::min(12, pg.registro->model()->rowCount()) && fila < 0; ++r) {
          if (Celda(pg.registro, r, QStringLiteral("ABREV")).trimmed() == QStringLiteral("*"))
            continue;
          ClicCelda(pg.registro, r, "ABREV");
          QApplication::processEvents();
          if (pg.lineas->model()->rowCount() > lineas) fila = r;
        }
        QVERIFY2(fila >= 0, qPrintable(donde));
        auto* desliza = pg.tab->findChild<QScrollArea*>();
        QVERIFY(desliza);
        desliza->verticalScrollBar()->setValue(0);
        QApplication::processEvents();
        Captura(m,
                QStringLiteral("lineas_%1x%2_%3").arg(ancho).arg(alto).arg(pg.tab->objectName()));
        for (QLineEdit* e : pg.tab->findChildren<QLineEdit*>())
          if (e->objectName().startsWith(QLatin1String("wwDB")))
            QVERIFY2(Visible(e).size() == e->size(),
                     qPrintable(donde + QStringLiteral(": ") + e->objectName()));
        const int vistas = FilasALaVista(pg.lineas);
        QVERIFY2(vistas >= lineas, qPrintable(donde + QStringLiteral(": %1 lines in sight, %2 x %3")
                                                          .arg(vistas)
                                                          .arg(pg.lineas->width())
                                                          .arg(pg.lineas->height())));
        // The timetable beside them shows every hour of a day.
        TRejillaHorario* h = Horario(m);
        QVERIFY(h);
        const QRect horario = Visible(h->viewport());
        QVERIFY2(
            h->Geometria().CompletamenteVisible(1, h->Geometria().NumFilas - 1, h->AnchoVista(),
                                                h->AltoVista()) &&
                horario.height() == h->viewport()->height(),
            qPrintable(
                donde +
                QStringLiteral(": timetable %1 x %2").arg(horario.width()).arg(horario.height())));
        // The handle: across the page, tall enough to grab, drawn; a drag downwards gives
        // the lines more rows.
        auto* division = qobject_cast<QSplitter*>(pg.lineas->parentWidget());
        QVERIFY(division);
        QSplitterHandle* asa = division->handle(division->indexOf(pg.lineas));
        QVERIFY(asa && asa->isVisible());
        QVERIFY2(
            asa->height() >= 8 && asa->width() >= division->width() - 2,
            qPrintable(donde +
                       QStringLiteral(": handle %1 x %2").arg(asa->width()).arg(asa->height())));
        const QImage imagen = asa->grab().toImage();
        int marcadas = 0;
        const QRgb fondo = imagen.pixel(0, 0);
        for (int x = 0; x < imagen.width(); ++x)
          for (int y = 0; y < imagen.height(); ++y)
            if (imagen.pixel(x, y) != fondo) {
              ++marcadas;
              break;
            }
        QVERIFY2(marcadas >= imagen.width() / 2,
                 qPrintable(donde + QStringLiteral(": handle drawn over %1 of %2 px")
                                        .arg(marcadas)
                                        .arg(imagen.width())));
        // A drag of the handle upwards gives the lines the room the record grid leaves; back
        // down, they are as they were.
        const int altoLineas = pg.lineas->height();
        ArrastraAsa(asa, -30);
        QVERIFY2(pg.lineas->height() > altoLineas,
                 qPrintable(donde +
                            QStringLiteral(": %1 -> %2").arg(altoLineas).arg(pg.lineas->height())));
        ArrastraAsa(asa, pg.lineas->height() - altoLineas);
        QCOMPARE(pg.lineas->height(), altoLineas);
        // Pupils typed into the last line in sight, as the user reaches it.
        const int ultima = FilasALaVista(pg.lineas) - 1;
        tecleadas.push_back({Celda(pg.lineas, ultima, QStringLiteral("ASIG")).trimmed(),
                             Celda(pg.lineas, ultima, QStringLiteral("GRUP")).trimmed(),
                             Celda(pg.lineas, ultima, QStringLiteral("PROF")).trimmed()});
        EscribeCelda(pg.lineas, ultima, QStringLiteral("NALUM"), QStringLiteral("27"));
        QCOMPARE(Celda(pg.lineas, ultima, QStringLiteral("NALUM")).trimmed(), QStringLiteral("27"));
      }
      QVERIFY(GuardaYCierra(p));
    }
    // The lines typed into hold their pupils in the saved file.
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
    for (const QStringList& l : tecleadas) {
      const TLineaAsig* x = nullptr;
      for (int i = 0; i < NumLineasAsig && !x; ++i)
        if (const TLineaAsig* y = LineaAsig(i); y && y->id != Ninguno &&
                                                QString::fromLatin1(y->ASIG).trimmed() == l[0] &&
                                                QString::fromLatin1(y->GRUP).trimmed() == l[1] &&
                                                QString::fromLatin1(y->PROF).trimmed() == l[2])
          x = y;
      QVERIFY2(x, qPrintable(l.join(QLatin1Char(' '))));
      QCOMPARE(x->NALUM, 27);
    }
  }

  // The data window's strip with "Usar Vista Pr/Gr/As": at the size the program started
  // with, after a resize to the other size, after a drag of the side splitter: every tab
  // in sight with captions that read apart, laid out at once for the window as it is (a
  // click on each page in turn lands where its tab showed and moves none), and the side
  // panel keeps the width the user dragged it to; the school saved reads back.
  void tiraTrasCambios_data() {
    QTest::addColumn<int>("ancho");
    QTest::addColumn<int>("alto");
    QTest::addColumn<int>("otroAncho");
    QTest::addColumn<int>("otroAlto");
    QTest::newRow("1600 x 1000 to 1366 x 768") << 1600 << 1000 << 1366 << 768;
    QTest::newRow("1366 x 768 to 1600 x 1000") << 1366 << 768 << 1600 << 1000;
  }
  void tiraTrasCambios() {
    QFETCH(int, ancho);
    QFETCH(int, alto);
    QFETCH(int, otroAncho);
    QFETCH(int, otroAlto);
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    int arrastrado = 0;
    {
      Programa p;
      TMainForm& m = p.Principal();
      RedimensionaConMarco(m, ancho, alto);
      QVERIFY(p.Abre(archivo));
      TMarcoDatos* d = ConVistaPGA(p);
      QVERIFY(d);
      QApplication::processEvents();
      QTabWidget* t = d->PageControl;
      ClicPestana(t, d->TabGrupos);
      QString mala = MalaTira(t);
      QVERIFY2(mala.isEmpty(), qPrintable(mala));
      RecorrePaginas(d, QStringLiteral("at the start"));
      Captura(m, QStringLiteral("tira_%1x%2").arg(ancho).arg(alto));

      RedimensionaConMarco(m, otroAncho, otroAlto);
      Captura(
          m,
          QStringLiteral("tira_%1x%2_a_%3x%4").arg(ancho).arg(alto).arg(otroAncho).arg(otroAlto));
      mala = MalaTira(t);
      QVERIFY2(mala.isEmpty(), qPrintable(QStringLiteral("after the resize: ") + mala));
      RecorrePaginas(d, QStringLiteral("after the resize"));

      // The side splitter dragged well to the left, on a page with its side window.
      ClicPestana(t, d->TabGrupos);
      QVERIFY(m.PanelInfo->isVisible() && m.PanelInfo->width() > 0);
      const int antes = m.PanelInfo->width();
      ArrastraAsa(m.SplitVert->handle(1), -220);
      arrastrado = m.PanelInfo->width();
      QVERIFY2(arrastrado > antes + 150,
               qPrintable(QStringLiteral("%1 -> %2").arg(antes).arg(arrastrado)));
      Captura(m, QStringLiteral("tira_%1x%2_arrastre").arg(otroAncho).arg(otroAlto));
      mala = MalaTira(t);
      QVERIFY2(mala.isEmpty(), qPrintable(QStringLiteral("after the drag: ") + mala));
      RecorrePaginas(d, QStringLiteral("after the drag"));
      ClicPestana(t, d->TabComent);
      ClicPestana(t, d->TabGrupos);
      QCOMPARE(m.PanelInfo->width(), arrastrado);
      QVERIFY(GuardaYCierra(p));
    }
    QCOMPARE(GruposLeidos(archivo) > 0, true);
  }

  // The side splitter dragged as far left as it goes, on the teachers' page with "Usar
  // Vista Pr/Gr/As": the data side keeps its strip whole (every tab inside it, captions or
  // their beginnings with "…" that read apart, and no tab moves from page to page), and
  // the add button's caption shows its beginning, or all of it. The school saved reads back.
  void divisionMasEstrecha_data() { tamanos_data(); }
  void divisionMasEstrecha() {
    QFETCH(int, ancho);
    QFETCH(int, alto);
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    {
      Programa p;
      TMainForm& m = p.Principal();
      RedimensionaConMarco(m, ancho, alto);
      QVERIFY(p.Abre(archivo));
      TMarcoDatos* d = ConVistaPGA(p);
      QVERIFY(d);
      QTabWidget* t = d->PageControl;
      ClicPestana(t, d->TabProfes);
      QVERIFY(m.PanelInfo->isVisible());
      // Up to where the data side stops, and a little on.
      ArrastraAsa(m.SplitVert->handle(1),
                  m.PanelDat->minimumSizeHint().width() - m.PanelDat->width() - 12);
      Captura(m, QStringLiteral("estrecha_%1x%2").arg(ancho).arg(alto));
      QVERIFY2(m.PanelDat->width() > 0 && m.PanelDat->width() < ancho / 2,
               qPrintable(QString::number(m.PanelDat->width())));
      const QString mala = MalaTira(t);
      QVERIFY2(mala.isEmpty(), qPrintable(mala));
      RecorrePaginas(d, QStringLiteral("at the narrowest"));
      ClicPestana(t, d->TabProfes);
      auto* anadir = d->findChild<plat::BotonCortado*>(QStringLiteral("BAnadirProfes"));
      QVERIFY(anadir && anadir->isVisible());
      QString mostrado = anadir->TextoMostrado();
      QVERIFY2(anadir->fontMetrics().horizontalAdvance(mostrado) < anadir->width(),
               qPrintable(mostrado));
      if (mostrado != anadir->text()) {
        QVERIFY2(mostrado.endsWith(QChar(0x2026)), qPrintable(mostrado));
        mostrado.chop(1);
        QVERIFY2(!mostrado.isEmpty() && anadir->text().startsWith(mostrado), qPrintable(mostrado));
        QCOMPARE(anadir->toolTip(), anadir->text());
      }
      QVERIFY(GuardaYCierra(p));
    }
    QCOMPARE(GruposLeidos(archivo), 36);
  }

  // "Otros informes" docked in the default layout: every report's tab in sight, no scroll
  // arrow, and one click on each shows its report. A report without a session to show
  // beside it takes the whole width, as a data page without a side window does: the side
  // panel never stands open and empty.
  void otrosInformesALaVista_data() { tamanos_data(); }
  void otrosInformesALaVista() {
    QFETCH(int, ancho);
    QFETCH(int, alto);
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    Programa p;
    TMainForm& m = p.Principal();
    RedimensionaConMarco(m, ancho, alto);
    QVERIFY(AbreConHorario(p, archivo));
    TMarcoSoluc* s = ListaMarcoSoluc[0];
    QVERIFY(s);
    Activa(s->Rejilla());
    ClicPestana(s->PageControl(),
                s->PageControl()->findChild<QWidget*>(QStringLiteral("TabOtros")));
    QApplication::processEvents();
    QTabWidget* otros = s->PageControlOtros();
    Captura(m, QStringLiteral("otros_%1x%2").arg(ancho).arg(alto));
    QString mala = MalaTira(otros);
    QVERIFY2(mala.isEmpty(), qPrintable(mala));
    mala = MalaTira(s->PageControl());
    QVERIFY2(mala.isEmpty(), qPrintable(QStringLiteral("the solution window's strip: ") + mala));
    const QMap<QString, QRect> lugares = Lugares(otros);
    for (int i = otros->count() - 1; i >= 0; --i) {
      QTest::mouseClick(
          otros->tabBar(), Qt::LeftButton, Qt::NoModifier,
          lugares.value(otros->tabText(i)).center() - otros->tabBar()->mapTo(otros, QPoint(0, 0)));
      QApplication::processEvents();
      QCOMPARE(otros->currentIndex(), i);
      QVERIFY2(Lugares(otros) == lugares, qPrintable(otros->tabText(i)));
      QVERIFY2(PanelVacio(m).isEmpty(), qPrintable(otros->tabText(i) + PanelVacio(m)));
    }
    QVERIFY(p.Cierra());
  }
};

ESCENARIO_MAIN(DisposicionPorDefectoTest)
#include "DisposicionPorDefectoTest.moc"
