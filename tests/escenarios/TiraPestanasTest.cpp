// The tab strips keep every caption in sight, and keep their tabs where they are from page
// to page: the data window with the cross table's tab offered, at the default splitter,
// clicked through every page (the pages without side panel widen the window); a floating
// solution window narrowed to 520 pixels. Where the strip cannot hold every caption whole
// (beside the side panel of the default layout on a desktop of 1600 pixels) the longest
// captions give way first: "Aulas" and "Conex." stay whole. At the window's narrowest every
// caption may give way, each still drawn within its tab and reading apart from the others.
#include <QTabBar>
#include <QToolButton>
#include <climits>
#include <tuple>

#include "Escenario.h"
#include "platform/qt/PestanasALaVista.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "shell/forms/TMainForm.h"
#include "solution/forms/TMarcoSoluc.h"

using namespace escenario;

namespace {

// Whether a caption begins as another does: its cut keeps two letters past what they share,
// so it may stay whole while a longer one without such a twin gives way.
bool TieneGemela(const QString& texto, const QStringList& textos) {
  for (const QString& otro : textos)
    if (otro != texto && !otro.isEmpty() && !texto.isEmpty() && otro[0] == texto[0]) return true;
  return false;
}

// Why the strip is not as it should be: a tab behind the scroll arrows or past the strip, a
// caption drawn wider than its tab, two captions that read alike, a short caption shortened
// (unless the window is at its narrowest, where every caption gives way), or a caption
// shortened while a longer one with no twin stays whole; empty when every tab is in sight
// and only the longest give way. What the strip draws is read, not the tab's width.
QString MalAcortada(QTabWidget* pestanas, bool cortasEnteras = true) {
  QTabBar* barra = pestanas->tabBar();
  for (QToolButton* b : barra->findChildren<QToolButton*>())
    if (b->isVisible()) return QStringLiteral("the scroll arrows show");
  QStringList textos, mostrados;
  for (int i = 0; i < barra->count(); ++i)
    if (barra->isTabVisible(i)) textos << barra->tabText(i);
  int enteraMasLarga = 0, cortadaMasCorta = INT_MAX;
  QString entera, cortada;
  for (int i = 0; i < barra->count(); ++i) {
    if (!barra->isTabVisible(i)) continue;
    const QRect r = barra->tabRect(i);
    const QString t = barra->tabText(i);
    const QString mostrado = plat::TextoDePestana(barra, i);
    const int texto = barra->fontMetrics().size(Qt::TextShowMnemonic, t).width();
    if (r.left() < 0 || r.right() >= barra->width() || r.right() >= pestanas->width())
      return t + QStringLiteral(" lies past the strip");
    if (barra->fontMetrics().size(Qt::TextShowMnemonic, mostrado).width() > r.width())
      return t + QStringLiteral(" is drawn wider than its tab, as ") + mostrado;
    if (mostrados.contains(mostrado)) return mostrado + QStringLiteral(" shows twice");
    mostrados << mostrado;
    if (mostrado != t) {
      if (cortasEnteras && (t == QStringLiteral("Aulas") || t == QStringLiteral("Conex.")))
        return t + QStringLiteral(" is shortened, as ") + mostrado;
      if (texto < cortadaMasCorta) std::tie(cortadaMasCorta, cortada) = std::tie(texto, t);
    } else if (texto > enteraMasLarga && !TieneGemela(t, textos)) {
      std::tie(enteraMasLarga, entera) = std::tie(texto, t);
    }
  }
  if (!cortada.isEmpty() && cortadaMasCorta < enteraMasLarga)
    return cortada + QStringLiteral(" is shortened while ") + entera + QStringLiteral(" is whole");
  return {};
}

// The captions shortened.
QStringList Acortadas(QTabWidget* pestanas) {
  QStringList r;
  QTabBar* barra = pestanas->tabBar();
  for (int i = 0; i < barra->count(); ++i)
    if (barra->isTabVisible(i) && plat::TextoDePestana(barra, i) != barra->tabText(i))
      r << barra->tabText(i);
  return r;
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

}  // namespace

class TiraPestanasTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  void datosConVistaPGA_data() {
    QTest::addColumn<int>("ancho");
    QTest::addColumn<int>("alto");
    QTest::newRow("1600 x 1000") << 1600 << 1000;
    QTest::newRow("1366 x 768") << 1366 << 768;
    // A window narrower than the captions at the style's own spaces, but wide enough
    // for them: the strip is squeezed beside the side panel, not on the pages without.
    QTest::newRow("1000 x 700") << 1000 << 700;
    QTest::newRow("960 x 700") << 960 << 700;
    // Narrower than the captions with the least space around each: the longest give way.
    QTest::newRow("720 x 600") << 720 << 600;
  }

  void datosConVistaPGA() {
    QFETCH(int, ancho);
    QFETCH(int, alto);
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    Programa p;
    QVERIFY(p.Abre(archivo));
    TMainForm& m = p.Principal();
    // No narrower than the window lets itself be made: on a desktop the window manager may
    // refuse a size below the least one outright.
    RedimensionaConMarco(m, std::max(ancho, m.minimumWidth() + m.frameGeometry().width() - m.width()),
                         alto);
    TMarcoDatos* d = ConVistaPGA(p);
    QVERIFY(d);
    QApplication::processEvents();
    QTabWidget* t = d->PageControl;
    QVERIFY(t->isTabVisible(t->indexOf(d->TabPGA)));
    // The names page with its side panel (the colour sample), come to from another page.
    ClicPestana(t, d->TabProfes);
    ClicPestana(t, d->TabNomAsg);
    // At its narrowest every caption may give way.
    const bool cortasEnteras = m.width() > m.minimumWidth();
    QString cortada = MalAcortada(t, cortasEnteras);
    QVERIFY2(cortada.isEmpty(), qPrintable(cortada));
    const QMap<QString, QRect> lugares = Lugares(t);
    const QStringList acortadas = Acortadas(t);
    // Plainly too narrow for every caption whole: the longest gives way.
    int textos = 0, visibles = 0;
    for (int i = 0; i < t->count(); ++i)
      if (t->isTabVisible(i)) {
        textos += t->tabBar()->fontMetrics().size(Qt::TextShowMnemonic, t->tabText(i)).width();
        ++visibles;
      }
    if (textos + visibles * 12 > t->width())
      QVERIFY2(acortadas.contains(QStringLiteral("Nombres de asig")),
               qPrintable(acortadas.join(QStringLiteral(", "))));
    // Every page in turn, the ones without side panel among them: the tabs stay put.
    for (QWidget* pagina : {d->TabProfes, d->TabResPref, d->TabGrupos, d->TabDepart, d->TabAulas,
                            d->TabComent, d->TabAsig, d->TabNomAsg}) {
      const int i = t->indexOf(pagina);
      QVERIFY(t->isTabVisible(i));
      // A click where the strip showed the tab before.
      QTest::mouseClick(
          t->tabBar(), Qt::LeftButton, Qt::NoModifier,
          lugares.value(t->tabText(i)).center() - t->tabBar()->mapTo(t, QPoint(0, 0)));
      QApplication::processEvents();
      QCOMPARE(t->currentWidget(), pagina);
      cortada = MalAcortada(t, cortasEnteras);
      QVERIFY2(cortada.isEmpty(), qPrintable(t->tabText(i) + QStringLiteral(": ") + cortada));
      QCOMPARE(Lugares(t), lugares);
      QCOMPARE(Acortadas(t), acortadas);
    }
    QVERIFY(GuardaYCierra(p));
  }

  // A floating solution window narrowed: wide enough for the captions, each is whole;
  // narrower (520 pixels), every tab still lies in the strip, none behind the arrows.
  void solucionFlotanteEstrecha() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    Programa p;
    QVERIFY(AbreConHorario(p, archivo));
    p.Orden("MMarcoSoluciones");
    TMarcoSoluc* flotante = ListaMarcoSoluc[1];
    QVERIFY(flotante && flotante->isWindow() && flotante->isVisible());
    QTabWidget* t = flotante->PageControl();
    QTabBar* barra = t->tabBar();
    int textos = 0, visibles = 0;
    for (int i = 0; i < barra->count(); ++i)
      if (barra->isTabVisible(i)) {
        textos += barra->fontMetrics().size(Qt::TextShowMnemonic, barra->tabText(i)).width();
        ++visibles;
      }
    // Room for every caption with a few pixels around each.
    const int holgado = textos + visibles * 8 + 8;
    for (const int ancho : {std::max(holgado, 600), 520}) {
      flotante->resize(ancho, flotante->height());
      QVERIFY(Espera([&] { return flotante->width() == ancho; }, 2000));
      QApplication::processEvents();
      if (t->width() >= holgado) {
        QString cortada = MalAcortada(t);
        if (cortada.isEmpty()) cortada = Acortadas(t).join(QStringLiteral(", "));
        QVERIFY2(cortada.isEmpty(),
                 qPrintable(QString::number(ancho) + QStringLiteral(": ") + cortada));
        continue;
      }
      for (QToolButton* b : barra->findChildren<QToolButton*>())
        QVERIFY2(!b->isVisible(), "the scroll arrows show");
      for (int i = 0; i < barra->count(); ++i)
        if (barra->isTabVisible(i)) {
          const QRect r = barra->tabRect(i);
          QVERIFY2(r.left() >= 0 && r.right() < barra->width() && r.right() < t->width(),
                   qPrintable(barra->tabText(i)));
        }
    }
  }
};

ESCENARIO_MAIN(TiraPestanasTest)
#include "TiraPestanasTest.moc"
