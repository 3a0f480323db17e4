// The lookup box of the session windows: a name typed finds its abbreviation, a text that
// matches nothing stays as typed, and refilling the list keeps the box's text.
#include <QAbstractItemView>
#include <QCompleter>
#include <QLineEdit>
#include <QTableView>
#include <QtTest>

#include "solution/forms/TCajaBusqueda.h"

class TCajaBusquedaTest : public QObject {
  Q_OBJECT

  static QList<QStringList> Filas() {
    return {{QStringLiteral("RE01"), QStringLiteral("Mu\u00f1oz L\u00f3pez, Jorge")},
            {QStringLiteral("FI01"), QStringLiteral("Garc\u00eda Ruiz, Ana")},
            {QStringLiteral("MA02"), QStringLiteral("Romero Gil, Luis")}};
  }

 private slots:
  void unNombreDaSuAbreviatura_data() {
    QTest::addColumn<QString>("tecleado");
    QTest::addColumn<QString>("elegida");
    QTest::newRow("por el nombre") << QStringLiteral("garc") << QStringLiteral("FI01");
    QTest::newRow("por la abreviatura") << QStringLiteral("ma0") << QStringLiteral("MA02");
    QTest::newRow("en medio del nombre") << QStringLiteral("gil") << QStringLiteral("MA02");
  }
  void unNombreDaSuAbreviatura() {
    QFETCH(QString, tecleado);
    QFETCH(QString, elegida);
    QWidget ventana;
    TCajaBusqueda caja(&ventana);
    caja.PonFilas(Filas());
    ventana.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ventana));
    caja.lineEdit()->setFocus();
    QTest::keyClicks(caja.lineEdit(), tecleado);
    QAbstractItemView* lista = caja.completer()->popup();
    QTRY_VERIFY(lista->isVisible());
    QCOMPARE(caja.completer()->completionCount(), 1);
    QTest::keyClick(lista, Qt::Key_Down);
    QTest::keyClick(lista, Qt::Key_Return);
    QTRY_COMPARE(caja.currentText(), elegida);
  }

  void loQueNoCoincideQuedaComoSeTeclea() {
    QWidget ventana;
    TCajaBusqueda caja(&ventana);
    caja.PonFilas(Filas());
    ventana.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ventana));
    caja.lineEdit()->setFocus();
    QTest::keyClicks(caja.lineEdit(), QStringLiteral("ZQ"));
    QTest::keyClick(caja.lineEdit(), Qt::Key_Tab);
    QCOMPARE(caja.currentText(), QStringLiteral("ZQ"));
  }

  // A narrow box: its drop-down list and the list of what typing finds show every entry
  // whole, each column at least as wide as its text.
  void listasTanAnchasComoSusFilas() {
    QWidget ventana;
    TCajaBusqueda caja(&ventana, 4);
    caja.PonFilas(Filas());
    ventana.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ventana));
    caja.showPopup();
    auto* tabla = qobject_cast<QTableView*>(caja.view());
    QVERIFY(tabla);
    QTRY_VERIFY(tabla->isVisible());
    const QFontMetrics fm = tabla->fontMetrics();
    for (const QStringList& f : Filas())
      for (int k = 0; k < f.size(); ++k)
        QVERIFY2(tabla->columnWidth(k) >= fm.horizontalAdvance(f[k]), qPrintable(f[k]));
    QVERIFY(tabla->viewport()->width() >= tabla->columnWidth(0) + tabla->columnWidth(1));
    QVERIFY(tabla->width() > caja.width());
    caja.hidePopup();

    caja.lineEdit()->setFocus();
    QTest::keyClicks(caja.lineEdit(), QStringLiteral("r"));
    QAbstractItemView* lista = caja.completer()->popup();
    QTRY_VERIFY(lista->isVisible());
    for (int i = 0; i < lista->model()->rowCount(); ++i) {
      const QString texto =
          lista->model()->index(i, caja.completer()->completionColumn()).data().toString();
      QVERIFY2(lista->viewport()->width() >= lista->fontMetrics().horizontalAdvance(texto),
               qPrintable(texto));
    }
  }

  void rellenarConservaElTexto() {
    TCajaBusqueda caja;
    caja.PonFilas(Filas());
    caja.setEditText(QStringLiteral("FI01"));
    caja.PonFilas(Filas().mid(0, 1));
    QCOMPARE(caja.currentText(), QStringLiteral("FI01"));
    QCOMPARE(caja.count(), 1);
    // The list shows the columns of each row; the joined search column stays hidden.
    QCOMPARE(caja.model()->columnCount(), 3);
    QCOMPARE(caja.itemText(0), QStringLiteral("RE01"));
  }
};

QTEST_MAIN(TCajaBusquedaTest)
#include "TCajaBusquedaTest.moc"
