// The default layout at the sizes users have (1600 x 1000, and 1366 x 768): the teachers'
// and groups' record with several of its subject lines in sight beside a usable timetable,
// and a handle between them that a user finds and drags; the data window's tab strip laid
// out for the window as it is after a resize and a drag of the side splitter (no tab moves
// on a page change, no two captions read alike, the splitter stays where the user left
// it), and at the narrowest the side splitter goes to (where it stops while it is dragged),
// every tab and every button of the data and solution windows in sight with its caption or
// its beginning and "…" and the whole caption as its tip; every layout button's arrangement
// with a record's lines and every hour and day of "Resumen de pref." in sight; every report
// of "Otros informes" in sight.
#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QHelpEvent>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QSplitter>
#include <QSplitterHandle>
#include <QTabBar>
#include <QTableWidget>
#include <QToolButton>
#include <QToolTip>
#include <functional>

#include "Escenario.h"
#include "dataentry/forms/PaginaResPref.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "dataentry/forms/TPestanaPGA.h"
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

// Why a summary table does not show every row and every column whole where it lies (the
// table itself wholly in sight, nothing scrolled); empty when it does.
QString ResumenALaVista(QTableWidget* t) {
  if (t->rowCount() < 4 || t->columnCount() < 2) return QStringLiteral("no summary");
  if (Visible(t) != t->rect())
    return QStringLiteral("the table shows %1 of %2 px").arg(Visible(t).height()).arg(t->height());
  const QRect vista = t->viewport()->rect();
  for (int r = 0; r < t->rowCount(); ++r)
    for (int c = 0; c < t->columnCount(); ++c) {
      if (t->isColumnHidden(c)) continue;
      const QRect celda = t->visualRect(t->model()->index(r, c));
      if (!vista.contains(celda))
        return QStringLiteral("cell %1,%2 at %3,%4 out of the %5 x %6 view")
            .arg(r)
            .arg(c)
            .arg(celda.x())
            .arg(celda.y())
            .arg(vista.width())
            .arg(vista.height());
    }
  return {};
}

QString Descripcion(const QMap<QString, QRect>& lugares) {
  QStringList r;
  for (auto it = lugares.begin(); it != lugares.end(); ++it)
    r << QStringLiteral("%1@%2+%3").arg(it.key()).arg(it.value().x()).arg(it.value().width());
  return r.join(QStringLiteral(", "));
}

// The side panel: empty when it is closed or shows a window; else the width it leaves blank.
QString PanelVacio(TMainForm& m) {
  if (m.AnchoInfoActual() == 0) return {};
  for (QWidget* w : m.PanelInfo->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    if (w->isVisible()) return {};
  return QStringLiteral(": the side panel stands %1 px wide and empty").arg(m.AnchoInfoActual());
}

// Every page of the strip clicked where its tab showed: the page comes, and no tab moves
// (and, when given, what `mira` finds wrong on the page is none).
void RecorrePaginas(TMarcoDatos* d, const QString& donde,
                    const std::function<QString(QWidget*)>& mira = {}) {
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
    QVERIFY2(Lugares(t) == lugares, qPrintable(aqui + QStringLiteral(": ") +
                                               Descripcion(lugares) + QStringLiteral(" -> ") +
                                               Descripcion(Lugares(t))));
    const QString mal = mira ? mira(pagina) : QString();
    QVERIFY2(mal.isEmpty(), qPrintable(aqui + QStringLiteral(": ") + mal));
  }
}

// A drag of a splitter's handle by delta pixels as the mouse makes it, in steps; `durante`
// runs after the last move, the button still down.
void ArrastraConPasos(QSplitterHandle* asa, int delta, const std::function<void()>& durante) {
  const QPoint desde = asa->rect().center();
  const QPoint origen = asa->mapToGlobal(QPoint(0, 0));
  auto envia = [asa, origen](QEvent::Type tipo, QPoint p, Qt::MouseButton boton,
                             Qt::MouseButtons botones) {
    QMouseEvent e(tipo, asa->mapFromGlobal(origen + p), origen + p, boton, botones, Qt::NoModifier);
    QApplication::sendEvent(asa, &e);
  };
  const auto punto = [&](int k) {
    return asa->orientation() == Qt::Horizontal ? desde + QPoint(delta * k / 4, 0)
                                                : desde + QPoint(0, delta * k / 4);
  };
  envia(QEvent::MouseButtonPress, desde, Qt::LeftButton, Qt::LeftButton);
  for (int k = 1; k <= 4; ++k) {
    envia(QEvent::MouseMove, punto(k), Qt::NoButton, Qt::LeftButton);
    QApplication::processEvents();
  }
  durante();
  envia(QEvent::MouseButtonRelease, punto(4), Qt::LeftButton, Qt::NoButton);
  QApplication::processEvents();
}

// The caption a button draws: its beginning and "…" where it was cut for want of room.
QString Mostrado(const QAbstractButton* b) {
  if (const auto* c = dynamic_cast<const plat::BotonCortado*>(b)) return c->TextoMostrado();
  if (const auto* c = dynamic_cast<const plat::BotonHerramientaCortado*>(b))
    return c->TextoMostrado();
  return b->text();
}

// The tip a widget shows where the pointer rests (empty when none).
QString PistaEn(QWidget* w, QPoint donde) {
  QToolTip::hideText();
  QHelpEvent e(QEvent::ToolTip, donde, w->mapToGlobal(donde));
  QApplication::sendEvent(w, &e);
  const QString texto = QToolTip::isVisible() ? QToolTip::text() : QString();
  QToolTip::hideText();
  return texto;
}

// The tabs whose caption is cut and whose tip does not name them whole; empty when none.
QString PistasDeCortadas(QTabBar* barra) {
  QStringList mal;
  for (int i = 0; i < barra->count(); ++i) {
    if (!barra->isTabVisible(i) || plat::TextoDePestana(barra, i) == barra->tabText(i)) continue;
    const QString entero = QString(barra->tabText(i)).remove(QLatin1Char('&'));
    const QString pista = PistaEn(barra, barra->tabRect(i).center());
    if (pista != entero && !barra->tabToolTip(i).isEmpty() && pista == barra->tabToolTip(i))
      continue;  // a tip of the tab's own
    if (pista != entero) mal << QStringLiteral("%1: tip \"%2\"").arg(entero, pista);
  }
  return mal.join(QStringLiteral(", "));
}

// The buttons of a page in sight in the panel across (as the page opens, nothing scrolled),
// each caption whole or its beginning and "…" with the whole caption as its tip (or a tip of
// its own); what is wrong, empty when nothing is.
QString BotonesALaVista(QWidget* pagina, QWidget* panel) {
  QStringList mal;
  for (QAbstractButton* b : pagina->findChildren<QAbstractButton*>()) {
    if (!b->isVisible()) continue;
    // A grid's own buttons (its corner, an open cell's arrow) scroll with it.
    bool enRejilla = false;
    for (QWidget* w = b->parentWidget(); w && w != pagina && !enRejilla; w = w->parentWidget())
      enRejilla = qobject_cast<QAbstractItemView*>(w) != nullptr;
    if (enRejilla) continue;
    const QString nombre = b->objectName().isEmpty() ? b->text() : b->objectName();
    const int izquierda = b->mapTo(panel, QPoint(0, 0)).x();
    if (izquierda < 0 || izquierda + b->width() > panel->width()) {
      mal << QStringLiteral("%1 at %2+%3 in %4")
                 .arg(nombre)
                 .arg(izquierda)
                 .arg(b->width())
                 .arg(panel->width());
      continue;
    }
    const QString texto = b->text();
    if (texto.isEmpty()) continue;
    const QString mostrado = Mostrado(b);
    const int ancho = b->fontMetrics().size(Qt::TextShowMnemonic, mostrado).width();
    if (mostrado == texto) {
      // Drawn whole: the button holds it (a check box its mark besides).
      const bool marca = qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b);
      if (b->width() < (marca ? b->sizeHint().width() : ancho))
        mal << QStringLiteral("%1 cut without \"…\" (%2 < %3)")
                   .arg(nombre)
                   .arg(b->width())
                   .arg(ancho);
      continue;
    }
    QString comienzo = mostrado;
    comienzo.chop(1);
    const QString entero = QString(texto).remove(QLatin1Char('&'));
    if (!mostrado.endsWith(QChar(0x2026)) || comienzo.isEmpty() || !entero.startsWith(comienzo))
      mal << QStringLiteral("%1 drawn as \"%2\"").arg(nombre, mostrado);
    else if (const QString pista = PistaEn(b, b->rect().center());
             pista != entero && pista != b->toolTip())
      mal << QStringLiteral("%1: tip \"%2\"").arg(nombre, pista);
  }
  return mal.join(QStringLiteral(", "));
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

  // The side splitter dragged with the mouse far past where it may go, on the teachers' page
  // with "Usar Vista Pr/Gr/As": while the button is still down the data side is as wide as
  // its windows need (so after the release), no narrower. There, on the data and the solution
  // windows: every tab in sight with its caption or its beginning and "…", a cut caption's
  // whole name read from its tip, every tab clicked where it is drawn, and on every page every
  // button inside the window with its caption whole or its beginning and "…" (its whole name
  // its tip). On a window too narrow for what the pages need, the squeezed buttons of the
  // cross table show so. Dragged the other way, the side panel keeps what its window needs;
  // the split between data and solution stops with either strip whole. The school saved
  // reads back.
  void divisionMasEstrecha_data() {
    tamanos_data();
    QTest::newRow("1000 x 700") << 1000 << 700 << 0;
  }
  void divisionMasEstrecha() {
    QFETCH(int, ancho);
    QFETCH(int, alto);
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    {
      Programa p;
      TMainForm& m = p.Principal();
      RedimensionaConMarco(
          m, std::max(ancho, m.minimumWidth() + m.frameGeometry().width() - m.width()), alto);
      QVERIFY(AbreConHorario(p, archivo));
      TMarcoDatos* d = ConVistaPGA(p);
      QVERIFY(d);
      QTabWidget* t = d->PageControl;
      TMarcoSoluc* s = ListaMarcoSoluc[0];
      QVERIFY(s);
      ClicPestana(t, d->TabProfes);
      QVERIFY(m.PanelInfo->isVisible());
      const QString tam = QStringLiteral("%1x%2").arg(ancho).arg(alto);
      // What the windows beside the panel need, as they say it: the drag stops there, or at
      // two thirds of the window where it has less.
      const int total = m.SplitVert->width() - m.SplitVert->handleWidth();
      const int necesario =
          std::max(m.PanelDat->minimumSizeHint().width(), m.PanelSol->minimumSizeHint().width());
      const int limite = std::min(necesario, total - total / 3);
      QSplitterHandle* asa = m.SplitVert->handle(1);
      int durante = -1;
      ArrastraConPasos(asa, 100 - asa->mapTo(m.SplitVert, QPoint(0, 0)).x(),
                       [&] { durante = m.PanelDat->width(); });
      Captura(m, QStringLiteral("estrecha_%1").arg(tam));
      QVERIFY2(durante == limite && m.PanelDat->width() == limite,
               qPrintable(QStringLiteral("%1: during the drag %2, after %3, limit %4")
                              .arg(tam)
                              .arg(durante)
                              .arg(m.PanelDat->width())
                              .arg(limite)));
      // The strips: whole in sight, the cut captions' tips, every tab clicked as drawn.
      for (QTabWidget* tira : {t, s->PageControl()}) {
        const QString mala = MalaTira(tira);
        QVERIFY2(mala.isEmpty(), qPrintable(tam + QStringLiteral(", ") + tira->objectName() +
                                            QStringLiteral(": ") + mala));
        QVERIFY2(tira->tabBar()->visibleRegion().boundingRect() == tira->tabBar()->rect(),
                 qPrintable(tam + QStringLiteral(": ") + tira->objectName()));
        const QString pista = PistasDeCortadas(tira->tabBar());
        QVERIFY2(pista.isEmpty(), qPrintable(tam + QStringLiteral(": ") + pista));
      }
      RecorrePaginas(d, tam + QStringLiteral(" at the narrowest"), [&](QWidget* pagina) {
        const QString mal = BotonesALaVista(pagina, m.PanelDat);
        return mal.isEmpty() ? PistasDeCortadas(t->tabBar()) : mal;
      });
      const QMap<QString, QRect> lugares = Lugares(s->PageControl());
      for (int i = 0; i < s->PageControl()->count(); ++i) {
        QTabWidget* ts = s->PageControl();
        if (!ts->isTabVisible(i)) continue;
        Activa(ts);
        QTest::mouseClick(
            ts->tabBar(), Qt::LeftButton, Qt::NoModifier,
            lugares.value(ts->tabText(i)).center() - ts->tabBar()->mapTo(ts, QPoint(0, 0)));
        QApplication::processEvents();
        QVERIFY2(ts->currentIndex() == i, qPrintable(ts->tabText(i)));
        QVERIFY2(Lugares(ts) == lugares, qPrintable(ts->tabText(i)));
        const QString fuera = BotonesALaVista(ts->currentWidget(), m.PanelSol);
        QVERIFY2(fuera.isEmpty(), qPrintable(tam + QStringLiteral(", ") + ts->tabText(i) +
                                             QStringLiteral(": ") + fuera));
      }
      // Where the cross table's axes line is narrower than its parts ask (the window as the
      // desktop gave it), its buttons give way with their beginnings and "…".
      ClicPestana(t, d->TabPGA);
      {
        const QWidget* otra = d->PestanaPGA->BOtraAsig;
        const QWidget* linea = otra->parentWidget();
        int pide = 0;
        for (const QWidget* w : linea->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
          if (w->isVisible() && w->geometry().center().y() == otra->geometry().center().y())
            pide += w->sizeHint().width();
        QStringList cortados;
        for (QAbstractButton* b : d->TabPGA->findChildren<QAbstractButton*>())
          if (b->isVisible() && Mostrado(b) != b->text()) cortados << b->text();
        QVERIFY2(pide <= linea->width() || !cortados.isEmpty(),
                 qPrintable(QStringLiteral("%1: the line asks %2 of %3, nothing cut")
                                .arg(tam)
                                .arg(pide)
                                .arg(linea->width())));
      }
      // The other way: the side panel keeps what its window needs.
      ClicPestana(t, d->TabGrupos);
      QVERIFY(m.PanelInfo->isVisible());
      ArrastraConPasos(asa, m.SplitVert->width() - asa->mapTo(m.SplitVert, QPoint(0, 0)).x(),
                       [&] { durante = m.PanelInfo->width(); });
      QVERIFY2(durante == m.PanelInfo->minimumSizeHint().width() && durante > 0 &&
                   m.PanelInfo->width() == durante,
               qPrintable(QStringLiteral("%1: panel %2, needs %3")
                              .arg(tam)
                              .arg(m.PanelInfo->width())
                              .arg(m.PanelInfo->minimumSizeHint().width())));
      // The split between data and solution, up and down: either strip stays whole.
      QSplitterHandle* hor = m.SplitHor->handle(1);
      for (const int delta : {-2000, 4000}) {
        ArrastraConPasos(hor, delta, [] {});
        for (QTabWidget* tira : {t, s->PageControl()})
          QVERIFY2(tira->tabBar()->visibleRegion().boundingRect() == tira->tabBar()->rect(),
                   qPrintable(QStringLiteral("%1, %2 after a drag of %3: %4 of %5 in sight")
                                  .arg(tam, tira->objectName())
                                  .arg(delta)
                                  .arg(tira->tabBar()->visibleRegion().boundingRect().height())
                                  .arg(tira->tabBar()->height())));
      }
      QVERIFY(GuardaYCierra(p));
    }
    QCOMPARE(GruposLeidos(archivo), 36);
  }

  // Each layout button at the sizes users have, the window with its frame: "Ver Datos y
  // Solución" and "Ver solo Datos" show the teacher RE01 and the group 1A each with
  // `lineas` whole subject lines under the record and every record box whole, and "Resumen
  // de pref." every hour and every day without scrolling; "Ver solo Solución" the data
  // window's strip whole above a timetable showing every hour. Pupils typed into a line shown
  // are saved and read back.
  void botonesDeDisposicion_data() {
    QTest::addColumn<int>("ancho");
    QTest::addColumn<int>("alto");
    QTest::addColumn<int>("lineas");
    QTest::addColumn<QString>("boton");
    for (const char* boton : {"SBLayout1", "SBLayout2", "SBLayout3"}) {
      QTest::addRow("1366 x 768, %s", boton) << 1366 << 768 << 3 << QString::fromLatin1(boton);
      QTest::addRow("1600 x 1000, %s", boton) << 1600 << 1000 << 5 << QString::fromLatin1(boton);
    }
  }
  void botonesDeDisposicion() {
    QFETCH(int, ancho);
    QFETCH(int, alto);
    QFETCH(int, lineas);
    QFETCH(QString, boton);
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    QStringList tecleada;
    {
      Programa p;
      TMainForm& m = p.Principal();
      RedimensionaConMarco(m, ancho, alto);
      TMarcoDatos* d = AbreConHorario(p, archivo);
      QVERIFY(d);
      auto* b = m.findChild<QToolButton*>(boton);
      QVERIFY(b && b->isVisible() && b->isEnabled());
      Activa(b);
      QTest::mouseClick(b, Qt::LeftButton);
      QApplication::processEvents();
      const QString donde = QStringLiteral("%1x%2 %3").arg(ancho).arg(alto).arg(boton);
      Captura(m, QStringLiteral("boton_%1x%2_%3").arg(ancho).arg(alto).arg(boton));
      if (boton == QLatin1String("SBLayout3")) {
        QTabBar* barra = d->PageControl->tabBar();
        QVERIFY2(Visible(barra) == barra->rect(), qPrintable(donde));
        const QString mala = MalaTira(d->PageControl);
        QVERIFY2(mala.isEmpty(), qPrintable(donde + QStringLiteral(": ") + mala));
        TRejillaHorario* h = Horario(m);
        QVERIFY(h);
        QVERIFY2(h->Geometria().CompletamenteVisible(1, h->Geometria().NumFilas - 1,
                                                     h->AnchoVista(), h->AltoVista()) &&
                     Visible(h->viewport()).height() == h->viewport()->height(),
                 qPrintable(donde));
        // A line's pupils typed on the lines' page, the data window in sight again.
        Activa(m.SBLayout1);
        QTest::mouseClick(m.SBLayout1, Qt::LeftButton);
        ClicPestana(d->PageControl, d->TabAsig);
        EscribeCelda(d->DBGridAsig, 0, QStringLiteral("NALUM"), QStringLiteral("23"));
        tecleada = QStringList{Celda(d->DBGridAsig, 0, QStringLiteral("ASIG")).trimmed(),
                               Celda(d->DBGridAsig, 0, QStringLiteral("GRUP")).trimmed(),
                               Celda(d->DBGridAsig, 0, QStringLiteral("PROF")).trimmed()};
      } else {
        struct Ficha {
          QWidget* tab;
          RejillaDatos* registro;
          RejillaDatos* lineas;
          const char* abrev;
        };
        for (const Ficha& f : {Ficha{d->TabProfes, d->DBGridProf, d->DBGridAsigProf, "RE01"},
                               Ficha{d->TabGrupos, d->DBGridGrup, d->DBGridAsigGrup, "1A"}}) {
          ClicPestana(d->PageControl, f.tab);
          const int fila = Fila(f.registro, QStringLiteral("ABREV"), QString::fromLatin1(f.abrev));
          QVERIFY2(fila >= 0, f.abrev);
          ClicCelda(f.registro, fila, "ABREV");
          QApplication::processEvents();
          auto* desliza = f.tab->findChild<QScrollArea*>();
          QVERIFY(desliza);
          QCOMPARE(desliza->verticalScrollBar()->value(), 0);
          for (QLineEdit* e : f.tab->findChildren<QLineEdit*>())
            if (e->objectName().startsWith(QLatin1String("wwDB")))
              QVERIFY2(Visible(e).size() == e->size(),
                       qPrintable(donde + QStringLiteral(": ") + e->objectName()));
          const int vistas = FilasALaVista(f.lineas);
          QVERIFY2(
              vistas >= lineas,
              qPrintable(QStringLiteral("%1, %2: %3 lines in sight, grid %4 high, data side %5")
                             .arg(donde, QString::fromLatin1(f.abrev))
                             .arg(vistas)
                             .arg(f.lineas->height())
                             .arg(m.PanelDat->width())));
          if (tecleada.isEmpty()) {
            EscribeCelda(f.lineas, lineas - 1, QStringLiteral("NALUM"), QStringLiteral("23"));
            tecleada = QStringList{Celda(f.lineas, lineas - 1, QStringLiteral("ASIG")).trimmed(),
                                   Celda(f.lineas, lineas - 1, QStringLiteral("GRUP")).trimmed(),
                                   Celda(f.lineas, lineas - 1, QStringLiteral("PROF")).trimmed()};
          }
        }
        // The summary of the teachers' preferences: every hour and every day in sight.
        ClicPestana(d->PageControl, d->TabResPref);
        Activa(d->PaginaResPref->BPrefProf);
        QTest::mouseClick(d->PaginaResPref->BPrefProf, Qt::LeftButton);
        QApplication::processEvents();
        Captura(m, QStringLiteral("respref_%1x%2_%3").arg(ancho).arg(alto).arg(boton));
        const QString resumen = ResumenALaVista(d->SGResPref);
        QVERIFY2(resumen.isEmpty(), qPrintable(donde + QStringLiteral(": ") + resumen));
      }
      QVERIFY(GuardaYCierra(p));
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
    bool hallada = false;
    for (int i = 0; i < NumLineasAsig && !hallada; ++i)
      if (const TLineaAsig* l = LineaAsig(i);
          l && l->id != Ninguno && l->NALUM == 23 &&
          QString::fromLatin1(l->ASIG).trimmed() == tecleada.value(0) &&
          QString::fromLatin1(l->GRUP).trimmed() == tecleada.value(1) &&
          QString::fromLatin1(l->PROF).trimmed() == tecleada.value(2))
        hallada = true;
    QVERIFY2(hallada, qPrintable(tecleada.join(QLatin1Char(' '))));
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
