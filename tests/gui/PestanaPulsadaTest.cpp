// A press on a tab opens the tab pressed, also when the work done before the press is
// handled lays the tab widget out anew and scrolls its strip under the pointer.
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>
#include <memory>

#include "platform/qt/PestanaPulsada.h"

class PestanaPulsadaTest : public QObject {
  Q_OBJECT

  std::unique_ptr<QTabWidget> pestanas_;

 private slots:
  void init() {
    pestanas_ = std::make_unique<QTabWidget>();
    pestanas_->setUsesScrollButtons(true);
    pestanas_->setElideMode(Qt::ElideNone);
    for (int i = 0; i < 12; ++i)
      pestanas_->addTab(new QWidget, QStringLiteral("Pesta\u00F1a n\u00FAmero %1").arg(i));
    pestanas_->resize(300, 120);
    pestanas_->show();
    QVERIFY(QTest::qWaitForWindowExposed(pestanas_.get()));
  }
  void cleanup() { pestanas_.reset(); }

  // The work before the press: none, or a widening that scrolls the strip back.
  void abreLaPulsada_data() {
    QTest::addColumn<int>("ancho");
    QTest::newRow("sin cambio") << 0;
    QTest::newRow("mas ancha") << 1400;
  }
  void abreLaPulsada() {
    QFETCH(int, ancho);
    int antes = 0;
    plat::AlPulsarPestana(pestanas_.get(), [&] {
      ++antes;
      if (ancho) pestanas_->resize(ancho, 120);
    });
    QTabBar* barra = pestanas_->tabBar();
    // The strip scrolled to a late tab; the user presses the one left of it.
    pestanas_->setCurrentIndex(9);
    QApplication::processEvents();
    const int pulsada = 8;
    const QRect r = barra->tabRect(pulsada);
    QVERIFY(barra->rect().contains(r.center()));
    QTest::mouseClick(barra, Qt::LeftButton, Qt::NoModifier, r.center());
    QApplication::processEvents();
    QCOMPARE(antes, 1);
    QCOMPARE(pestanas_->currentIndex(), pulsada);
    // The strip did move: another tab lies under the pointer now.
    if (ancho) QVERIFY(barra->tabAt(r.center()) != pulsada);
    // Another button runs the work and changes nothing.
    QTest::mouseClick(barra, Qt::RightButton, Qt::NoModifier, barra->tabRect(pulsada).center());
    QCOMPARE(antes, 2);
    QCOMPARE(pestanas_->currentIndex(), pulsada);
  }
};

QTEST_MAIN(PestanaPulsadaTest)
#include "PestanaPulsadaTest.moc"
