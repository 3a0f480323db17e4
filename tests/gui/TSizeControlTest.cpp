// The move and resize handle on a plain window of its own: the targeting rules (a
// refused control, the current target, Escape at the window) and its events; a disabled
// handle, the target's geometry and alignment, the owner's resize, the grid's dots and
// the press that drills into nested containers.
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QtTest>
#include <memory>
#include <stdexcept>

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

  // Only a window can own the handle; the message says so as the component has it. A new
  // handle draws in its orange.
  void duenoDebeSerVentanaYColorInicial() {
    for (QWidget* dueno : {static_cast<QWidget*>(a_), static_cast<QWidget*>(nullptr)}) {
      QString mensaje;
      try {
        TSizeControl h(dueno);
      } catch (const std::invalid_argument& e) {
        mensaje = QString::fromLatin1(e.what());
      }
      QCOMPARE(mensaje, QStringLiteral("TSizeControl.create - Owner must be a TCustomFrom"));
    }
    QCOMPARE(h_->Color(), QColor(255, 102, 51));
  }

  // Disabled, the handle hides and leaves the window's clicks alone; a target set meanwhile
  // is taken silently and shown once the handle is enabled again.
  void deshabilitadoNoEstorba() {
    int preguntas = 0, cambios = 0;
    h_->OnTargetChanging = [&](QWidget*) { return ++preguntas > 0; };
    h_->OnTargetChanged = [&](QWidget*) { ++cambios; };
    h_->SetTarget(a_);
    QCoreApplication::processEvents();
    QCOMPARE(cambios, 1);
    h_->setEnabled(false);
    QVERIFY(!h_->isVisible());
    QTest::mouseClick(b_, Qt::LeftButton, {}, QPoint(5, 5));
    QCoreApplication::processEvents();
    QCOMPARE(h_->Target(), a_);
    QCOMPARE(preguntas, 1);
    h_->SetTarget(b_);
    QCoreApplication::processEvents();
    QCOMPARE(h_->Target(), b_);
    QVERIFY(!h_->isVisible());
    QCOMPARE(cambios, 1);
    h_->setEnabled(true);
    QVERIFY(h_->isVisible());
    QCOMPARE(h_->geometry(), b_->geometry());
    QCOMPARE(ventana_->focusWidget(), h_);
  }

  // The target's geometry is read and written through the handle, which follows and tells.
  void geometriaDelObjetivo() {
    ventana_->move(40, 30);
    QCOMPARE(h_->GetTargetLeft(), ventana_->x());
    QCOMPARE(h_->GetTargetWidth(), 300);
    QCOMPARE(h_->GetTargetAlign(), TAlign::alNone);
    h_->SetTargetLeft(7);  // no target: nothing
    QCOMPARE(a_->x(), 10);
    QStringList avisos;
    h_->OnMoved = [&](QRect& r) { avisos << QStringLiteral("movido %1").arg(r.x()); };
    h_->OnResized = [&](QRect& r) { avisos << QStringLiteral("tamano %1").arg(r.width()); };
    h_->SetTarget(a_);
    h_->SetTargetLeft(30);
    h_->SetTargetLeft(30);
    h_->SetTargetWidth(80);
    h_->SetTargetTop(12);
    h_->SetTargetHeight(40);
    QCOMPARE(a_->geometry(), QRect(30, 12, 80, 40));
    QCOMPARE(h_->geometry(), a_->geometry());
    QCOMPARE(h_->GetTargetTop(), 12);
    QCOMPARE(h_->GetTargetHeight(), 40);
    QCOMPARE(avisos, (QStringList{"movido 30", "tamano 80", "movido 30", "tamano 80"}));
  }

  // A target stuck to the top: it does not move, only its bottom edge sizes (mouse, or
  // Shift with Up and Down), the handle draws that edge alone; when the window grows the
  // target follows across it and the handle reports the resize.
  void objetivoAlineadoArriba() {
    h_->SetTarget(a_);
    QRect movido;
    h_->OnMoved = [&](QRect& r) { movido = r; };
    h_->SetTargetAlign(TAlign::alTop);
    QCOMPARE(h_->GetTargetAlign(), TAlign::alTop);
    QCOMPARE(a_->geometry(), QRect(0, 0, 300, 30));
    QCOMPARE(movido, a_->geometry());
    // The inside does not move it; the top edge does not size it.
    QTest::mousePress(h_, Qt::LeftButton, {}, QPoint(150, 15));
    QCOMPARE(h_->Operacion(), TMouseOp::moNone);
    QCOMPARE(h_->cursor().shape(), Qt::ArrowCursor);
    QTest::mouseRelease(h_, Qt::LeftButton, {}, QPoint(150, 15));
    QTest::mousePress(h_, Qt::LeftButton, {}, QPoint(150, 1));
    QCOMPARE(h_->Operacion(), TMouseOp::moNone);
    QTest::mouseRelease(h_, Qt::LeftButton, {}, QPoint(150, 1));
    // The bottom edge does.
    QTest::mousePress(h_, Qt::LeftButton, {}, QPoint(150, 28));
    QCOMPARE(h_->Operacion(), TMouseOp::moResizing);
    QTest::mouseMove(h_, QPoint(150, 38));
    QTest::mouseRelease(h_, Qt::LeftButton, {}, QPoint(150, 38));
    QCOMPARE(a_->geometry(), QRect(0, 0, 300, 40));
    // Keys: Shift+Down grows, plain arrows and Shift+Left do nothing.
    QRect sizing, sized;
    h_->OnResizing = [&](QRect& r) { sizing = r; };
    h_->OnResized = [&](QRect& r) { sized = r; };
    QTest::keyClick(h_, Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(a_->geometry(), QRect(0, 0, 300, 41));
    QCOMPARE(sizing, a_->geometry());
    QCOMPARE(sized, a_->geometry());
    for (auto [tecla, mod] :
         {std::pair{Qt::Key_Down, Qt::NoModifier}, std::pair{Qt::Key_Left, Qt::ShiftModifier}})
      QTest::keyClick(h_, tecla, mod);
    QCOMPARE(a_->geometry(), QRect(0, 0, 300, 41));
    // Only the bottom edge is drawn.
    QImage img(h_->size(), QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    h_->render(&img, {}, {}, QWidget::DrawChildren);
    QCOMPARE(img.pixelColor(150, h_->height() - 1), h_->Color());
    QVERIFY(img.pixelColor(150, 1) != h_->Color());
    QVERIFY(img.pixelColor(1, 20) != h_->Color());
    // The window grows: the target stays across it and the handle tells.
    sized = {};
    ventana_->resize(360, 220);
    QCoreApplication::processEvents();
    QCOMPARE(a_->geometry(), QRect(0, 0, 360, 41));
    QCOMPARE(h_->geometry(), a_->geometry());
    QCOMPARE(sized, a_->geometry());
  }

  // A window resize that leaves a free target where it was reports nothing.
  void redimensionSinCambioNoAvisa() {
    h_->SetTarget(b_);
    int avisos = 0;
    h_->OnResized = [&](QRect&) { ++avisos; };
    ventana_->resize(320, 260);
    QCoreApplication::processEvents();
    QCOMPARE(avisos, 0);
    QCOMPARE(h_->geometry(), b_->geometry());
  }

  // The grid's dots lie on the window's own surface, every GridSize pixels; none at 0.
  void puntosDeLaRejilla() {
    h_->SetGridSize(8);
    const QColor gris(0x80, 0x80, 0x80);
    QImage img = ventana_->grab().toImage();
    QCOMPARE(img.pixelColor(200, 160), gris);
    QCOMPARE(img.pixelColor(0, 80), gris);
    QVERIFY(img.pixelColor(204, 160) != gris);
    QVERIFY(img.pixelColor(201, 161) != gris);
    h_->SetGridSize(0);
    img = ventana_->grab().toImage();
    QVERIFY(img.pixelColor(200, 160) != gris);
  }

  // A press inside a target that holds containers picks the deepest control under it.
  void entraEnLosContenedores() {
    auto* panel = new QFrame(ventana_.get());
    panel->setObjectName(QStringLiteral("panel"));
    panel->setGeometry(20, 60, 200, 120);
    auto* interior = new QFrame(panel);
    interior->setObjectName(QStringLiteral("interior"));
    interior->setGeometry(20, 20, 150, 80);
    auto* etiqueta = new QLabel(QStringLiteral("E"), interior);
    etiqueta->setObjectName(QStringLiteral("etiqueta"));
    etiqueta->setGeometry(30, 20, 60, 30);
    panel->show();
    QStringList cambiados;
    h_->OnTargetChanged = [&](QWidget* w) { cambiados << (w ? w->objectName() : QString()); };
    h_->SetTarget(panel);
    QCoreApplication::processEvents();
    // On the label: panel (20, 20) + interior (30, 20) + 10 inside it.
    QTest::mousePress(h_, Qt::LeftButton, {}, QPoint(60, 50));
    QCOMPARE(h_->Target(), etiqueta);
    QCOMPARE(h_->parentWidget(), interior);
    QCOMPARE(h_->Operacion(), TMouseOp::moMoving);
    QTest::mouseRelease(h_, Qt::LeftButton, {}, QPoint(10, 10));
    QCoreApplication::processEvents();
    QVERIFY(cambiados.contains(QStringLiteral("interior")));
    QCOMPARE(cambiados.last(), QStringLiteral("etiqueta"));
  }
};

QTEST_MAIN(TSizeControlTest)
#include "TSizeControlTest.moc"
