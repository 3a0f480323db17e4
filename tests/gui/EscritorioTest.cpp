// The desktop the window tests run on (tests/escritorio): a window manager that stacks and
// focuses, a screen that shows what lies on top, and another program's window that takes the
// focus and gives it back. Offscreen there is none of this: the test says so and skips.
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include "support/Escritorio.h"

using namespace testing_support;

class EscritorioTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    if (!EnEscritorio()) QSKIP("needs a real X desktop (the .x11 run of this test)");
  }

  // A window of ours shows on the screen; another program's window over it covers it and
  // takes the focus, and the focus comes back when that program ends.
  void otroProgramaTapaYDevuelveElFoco() {
    QWidget ventana;
    ventana.setWindowTitle(QStringLiteral("Propia"));
    auto* capa = new QVBoxLayout(&ventana);
    auto* etiqueta = new QLabel(QStringLiteral("Ventana propia"));
    etiqueta->setAutoFillBackground(true);
    QPalette p = etiqueta->palette();
    p.setColor(QPalette::Window, QColor(30, 120, 200));
    etiqueta->setPalette(p);
    capa->addWidget(etiqueta);
    ventana.setGeometry(60, 60, 500, 400);
    ventana.show();
    ventana.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&ventana));
    EsperaEscritorio();
    QVERIFY2(ParteALaVista(etiqueta) > 0.95, "the window is not on the screen");
    QVERIFY(ventana.frameGeometry().top() < ventana.geometry().top());  // framed

    OtroPrograma otro;
    QVERIFY2(otro.Abre(), "the other program's window did not take the focus");
    QTRY_VERIFY(!ventana.isActiveWindow());
    QVERIFY2(ParteALaVista(etiqueta) < 0.9, "the other program's window does not cover ours");

    otro.Deja();
    QTRY_VERIFY(ventana.isActiveWindow());
    QTRY_VERIFY(ParteALaVista(etiqueta) > 0.95);
  }
};

QTEST_MAIN(EscritorioTest)
#include "EscritorioTest.moc"
