// The move and resize handle on a plain window of its own: the targeting rules (a
// refused control, the current target, Escape at the window) and its events.
#include <QLabel>
#include <QtTest>
#include <memory>

#include "printing/forms/TSizeControl.h"

class TSizeControlTest : public QObject {
  Q_OBJECT

  std::unique_ptr<QWidget> ventana_;
  QLabel* a_ = nullptr;
  QLabel* b_ = nullptr;
  TSizeControl* h_ = nullptr;

 private slots:
  void init() {
    ventana_ = std::make_unique<QWidget>();
    ventana_->resize(300, 200);
    a_ = new QLabel(QStringLiteral("A"), ventana_.get());
    a_->setGeometry(10, 10, 60, 30);
    b_ = new QLabel(QStringLiteral("B"), ventana_.get());
    b_->setGeometry(100, 10, 60, 30);
    h_ = new TSizeControl(ventana_.get());
    h_->Vigila(ventana_.get());
    ventana_->show();
    QVERIFY(QTest::qWaitForWindowExposed(ventana_.get()));
  }
  void cleanup() { ventana_.reset(); }

  // A refused control stays unchosen; the target and its handle stay as they were.
  void clicEnControlRechazado() {
    QStringList preguntados, cambiados;
    h_->OnTargetChanging = [&](QWidget* w) {
      preguntados << (w ? w->objectName() : QStringLiteral("-"));
      return w != b_;
    };
    h_->OnTargetChanged = [&](QWidget* w) {
      cambiados << (w ? w->objectName() : QStringLiteral("-"));
    };
    a_->setObjectName(QStringLiteral("a"));
    b_->setObjectName(QStringLiteral("b"));
    h_->SetTarget(a_);
    QCoreApplication::processEvents();
    QCOMPARE(h_->Target(), a_);
    QVERIFY(h_->isVisible());
    QCOMPARE(h_->geometry(), a_->geometry());
    QTest::mouseClick(b_, Qt::LeftButton, {}, QPoint(5, 5));
    QCoreApplication::processEvents();
    QCOMPARE(h_->Target(), a_);
    QCOMPARE(preguntados, (QStringList{"a", "b"}));
    QCOMPARE(cambiados, QStringList{"a"});
    // Setting the current target again asks nothing.
    h_->SetTarget(a_);
    QCOMPARE(preguntados.size(), 2);
  }

  // Escape on a target that lies on the window itself leaves no target: the handle hides.
  void escapeEnLaVentanaQuitaElObjetivo() {
    h_->SetTarget(b_);
    QVERIFY(h_->isVisible());
    QTest::keyClick(h_, Qt::Key_Escape);
    QCOMPARE(h_->Target(), nullptr);
    QVERIFY(!h_->isVisible());
  }

  // Size only: the left border shows the arrow and does not size; the right one sizes.
  void soloTamano() {
    h_->ControlActions = TControlActions::caSizeOnly;
    h_->SetTarget(a_);
    QTest::mousePress(h_, Qt::LeftButton, {}, QPoint(1, 15));
    QCOMPARE(h_->Operacion(), TMouseOp::moNone);
    QCOMPARE(h_->cursor().shape(), Qt::ArrowCursor);
    QTest::mouseRelease(h_, Qt::LeftButton, {}, QPoint(1, 15));
    QTest::mousePress(h_, Qt::LeftButton, {}, QPoint(30, 15));
    QCOMPARE(h_->Operacion(), TMouseOp::moNone);  // the inside does not move either
    QTest::mouseRelease(h_, Qt::LeftButton, {}, QPoint(30, 15));
    QRect durante, despues;
    h_->OnResizing = [&](QRect& r) { durante = r; };
    h_->OnResized = [&](QRect& r) { despues = r; };
    QTest::mousePress(h_, Qt::LeftButton, {}, QPoint(58, 15));
    QCOMPARE(h_->Operacion(), TMouseOp::moResizing);
    QCOMPARE(h_->cursor().shape(), Qt::SizeHorCursor);
    QTest::mouseMove(h_, QPoint(78, 15));
    QCOMPARE(durante, QRect(10, 10, 80, 30));
    QTest::mouseRelease(h_, Qt::LeftButton, {}, QPoint(78, 15));
    // No snapping unless asked.
    QCOMPARE(a_->geometry(), QRect(10, 10, 80, 30));
    QCOMPARE(despues, QRect(10, 10, 80, 30));
  }
};

QTEST_MAIN(TSizeControlTest)
#include "TSizeControlTest.moc"
