// A button narrower than its caption (a push button, a tool button): it draws the
// caption's beginning and "…" (not a centred piece cut at both ends) within the button, with
// the whole caption as its tip; wide enough again, the whole caption and no tip of ours; a
// tip of the button's own stays.
#include <QImage>
#include <QtTest>

#include "platform/qt/BotonCortado.h"

namespace {

const QString kTexto = QStringLiteral("A\u00F1adir profesores (desde plantilla)");

// The columns of the button's image where something other than its face is drawn.
QPair<int, int> Tinta(QWidget* w) {
  const QImage imagen = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const int y0 = imagen.height() / 2 - 3, y1 = imagen.height() / 2 + 3;
  const QRgb cara = imagen.pixel(imagen.width() / 2, 3);
  int primera = -1, ultima = -1;
  // Inside the button's frame.
  for (int x = 4; x < imagen.width() - 4; ++x)
    for (int y = y0; y <= y1; ++y)
      if (qGray(imagen.pixel(x, y)) < qGray(cara) - 80) {
        if (primera < 0) primera = x;
        ultima = x;
        break;
      }
  return {primera, ultima};
}

}  // namespace

class BotonCortadoTest : public QObject {
  Q_OBJECT

 private slots:
  void anchos_data() {
    QTest::addColumn<int>("menos");
    QTest::newRow("a little narrow") << 20;
    QTest::newRow("half") << 120;
    QTest::newRow("very narrow") << 170;
  }
  void anchos() {
    QFETCH(int, menos);
    QWidget ventana;
    auto* b = new plat::BotonCortado(kTexto, &ventana);
    const int entero = b->sizeHint().width();
    b->setGeometry(0, 0, entero - menos, b->sizeHint().height());
    ventana.resize(entero + 20, 60);
    ventana.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ventana));
    QString mostrado = b->TextoMostrado();
    QVERIFY2(mostrado.endsWith(QChar(0x2026)), qPrintable(mostrado));
    QVERIFY(b->fontMetrics().horizontalAdvance(mostrado) < b->width());
    mostrado.chop(1);
    QVERIFY2(!mostrado.isEmpty() && kTexto.startsWith(mostrado), qPrintable(mostrado));
    QCOMPARE(b->toolTip(), kTexto);
    // Drawn from its left: the first ink lies near the left of the face, as it does in a
    // whole caption's button of that width beside it, not cut off at the edge.
    const auto [primera, ultima] = Tinta(b);
    QVERIFY2(
        primera > 4 && ultima < b->width() - 4,
        qPrintable(QStringLiteral("ink %1 to %2 of %3").arg(primera).arg(ultima).arg(b->width())));
    b->resize(entero, b->height());
    QCOMPARE(b->TextoMostrado(), kTexto);
    QCOMPARE(b->toolTip(), QString());
  }

  // A tool button (the cross table's axes) squeezed the same way: its caption's beginning and
  // "…" drawn from its left within it, the whole caption its tip; wide enough, whole again.
  void herramienta_data() {
    QTest::addColumn<int>("menos");
    QTest::newRow("a little narrow") << 6;
    QTest::newRow("half") << 20;
  }
  void herramienta() {
    QFETCH(int, menos);
    const QString texto = QStringLiteral("Profes.");
    QWidget ventana;
    auto* b = new plat::BotonHerramientaCortado(&ventana);
    b->setText(texto);
    const int entero = b->sizeHint().width();
    b->setGeometry(0, 0, entero - menos, b->sizeHint().height());
    ventana.resize(entero + 20, 60);
    ventana.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ventana));
    QString mostrado = b->TextoMostrado();
    QVERIFY2(mostrado.endsWith(QChar(0x2026)), qPrintable(mostrado));
    mostrado.chop(1);
    QVERIFY2(!mostrado.isEmpty() && texto.startsWith(mostrado), qPrintable(mostrado));
    QCOMPARE(b->toolTip(), texto);
    const auto [primera, ultima] = Tinta(b);
    QVERIFY2(
        primera > 1 && ultima < b->width() - 1,
        qPrintable(QStringLiteral("ink %1 to %2 of %3").arg(primera).arg(ultima).arg(b->width())));
    b->resize(entero, b->height());
    QCOMPARE(b->TextoMostrado(), texto);
    QCOMPARE(b->toolTip(), QString());
  }

  // A caption with its shortcut key marked: whole at the width it asks, its key still
  // marked; cut, its beginning without the mark, the tip the caption as it reads, and the
  // key still works.
  void atajo() {
    QWidget ventana;
    auto* b = new plat::BotonCortado(QStringLiteral("&Otra Asig."), &ventana);
    int pulsado = 0;
    QObject::connect(b, &QPushButton::clicked, [&pulsado] { ++pulsado; });
    b->setGeometry(0, 0, b->sizeHint().width(), b->sizeHint().height());
    ventana.resize(b->sizeHint().width() + 20, 60);
    ventana.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ventana));
    QCOMPARE(b->TextoMostrado(), QStringLiteral("&Otra Asig."));
    QCOMPARE(b->toolTip(), QString());
    b->resize(b->sizeHint().width() / 2, b->height());
    const QString mostrado = b->TextoMostrado();
    QVERIFY2(mostrado.endsWith(QChar(0x2026)) && !mostrado.contains(QLatin1Char('&')) &&
                 QStringLiteral("Otra Asig.").startsWith(mostrado.chopped(1)),
             qPrintable(mostrado));
    QCOMPARE(b->toolTip(), QStringLiteral("Otra Asig."));
    ventana.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&ventana));
    QTest::keyClick(ventana.windowHandle(), Qt::Key_O, Qt::AltModifier);
    // The key presses the button as a click does (shown pressed for a moment first).
    QTRY_COMPARE(pulsado, 1);
  }

  void pistaPropia() {
    plat::BotonCortado b(kTexto);
    b.setToolTip(QStringLiteral("Plantillas"));
    b.resize(b.sizeHint().width() / 2, b.sizeHint().height());
    b.show();
    QVERIFY(QTest::qWaitForWindowExposed(&b));
    QVERIFY(b.TextoMostrado() != kTexto);
    QCOMPARE(b.toolTip(), QStringLiteral("Plantillas"));
  }
};

QTEST_MAIN(BotonCortadoTest)
#include "BotonCortadoTest.moc"
