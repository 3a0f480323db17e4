// The lookup box of the session windows: a name typed finds its abbreviation, a text that
// matches nothing stays as typed, both lists show their caption and column titles, and
// refilling the list keeps the box's text.
#include <QAbstractItemView>
#include <QCompleter>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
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

  // Both lists show their caption above the titles of their columns, the entries whole
  // below them: the drop-down list (F4) and what typing finds.
  void listasConSuTituloYSusColumnas() {
    QWidget ventana;
    TCajaBusqueda caja(&ventana, 4);
    caja.PonTitulos({QStringLiteral("Abrev"), QStringLiteral("Nombre")});
    caja.PonFilas(Filas());
    caja.PonTitulo(QStringLiteral("Lista de profesores"));
    ventana.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ventana));
    caja.setFocus();
    auto comprueba = [](QAbstractItemView* lista, int filas) -> QString {
      auto* tabla = qobject_cast<QTableView*>(lista);
      if (!tabla) return QStringLiteral("sin columnas");
      auto* rotulo = tabla->findChild<QLabel*>(QStringLiteral("TituloLista"));
      if (!rotulo || !rotulo->isVisible()) return QStringLiteral("sin rotulo");
      if (rotulo->text() != QStringLiteral("Lista de profesores")) return rotulo->text();
      QHeaderView* cabecera = tabla->horizontalHeader();
      if (!cabecera->isVisible()) return QStringLiteral("sin titulos");
      if (tabla->model()->headerData(1, Qt::Horizontal).toString() != QStringLiteral("Nombre"))
        return QStringLiteral("titulo ") + tabla->model()->headerData(1, Qt::Horizontal).toString();
      // The caption above the titles, the titles above the rows; every row in view.
      const int bajoRotulo = rotulo->geometry().bottom();
      if (cabecera->geometry().top() <= bajoRotulo) return QStringLiteral("titulos bajo el rotulo");
      if (tabla->viewport()->geometry().top() < cabecera->geometry().bottom())
        return QStringLiteral("filas bajo los titulos");
      for (int f = 0; f < filas; ++f) {
        const QRect r = tabla->visualRect(tabla->model()->index(f, 0));
        if (r.isEmpty() || !tabla->viewport()->rect().contains(r))
          return QStringLiteral("fila %1 cortada").arg(f);
      }
      return {};
    };
    QTest::keyClick(caja.lineEdit(), Qt::Key_F4);
    QTRY_VERIFY(caja.view()->isVisible());
    QCOMPARE(comprueba(caja.view(), 3), QString());
    // The caption is drawn: its letters show where the list has it.
    {
      auto* rotulo = caja.view()->findChild<QLabel*>(QStringLiteral("TituloLista"));
      const QImage img =
          caja.view()
              ->window()
              ->grab(QRect(rotulo->mapTo(caja.view()->window(), QPoint(0, 0)), rotulo->size()))
              .toImage();
      int oscuros = 0;
      for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) oscuros += img.pixelColor(x, y).lightness() < 100;
      QVERIFY(oscuros > 20);
    }
    caja.hidePopup();
    QTRY_VERIFY(!caja.view()->isVisible());

    QTest::keyClicks(caja.lineEdit(), QStringLiteral("r"));
    QAbstractItemView* lista = caja.completer()->popup();
    QTRY_VERIFY(lista->isVisible());
    QCOMPARE(comprueba(lista, lista->model()->rowCount()), QString());
    QCOMPARE(caja.toolTip(), QStringLiteral("Lista de profesores"));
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

  // A panel puts the same rows and titles at every refresh: the list is kept as it is (not
  // reset and measured again), the text stays and no row is current, as after a real refill;
  // other rows replace it.
  void lasMismasFilasNoRehacenLaLista() {
    TCajaBusqueda caja;
    const QStringList titulos{QStringLiteral("Abrev"), QStringLiteral("Nombre")};
    caja.PonTitulos(titulos);
    caja.PonFilas(Filas());
    caja.setCurrentIndex(1);
    caja.setEditText(QStringLiteral("MA0"));
    QSignalSpy rehecha(caja.model(), &QAbstractItemModel::modelReset);
    QSignalSpy titulada(caja.model(), &QAbstractItemModel::headerDataChanged);
    caja.PonTitulos(titulos);
    caja.PonFilas(Filas());
    QCOMPARE(rehecha.count(), 0);
    QCOMPARE(titulada.count(), 0);
    QCOMPARE(caja.currentIndex(), -1);
    QCOMPARE(caja.currentText(), QStringLiteral("MA0"));
    QCOMPARE(caja.count(), 3);
    QCOMPARE(caja.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nombre"));
    QList<QStringList> otras = Filas();
    otras[2][1] = QStringLiteral("Romero Gil, Luisa");
    caja.PonFilas(otras);
    QCOMPARE(rehecha.count(), 1);
    QCOMPARE(caja.model()->index(2, 1).data().toString(), QStringLiteral("Romero Gil, Luisa"));
    QCOMPARE(caja.currentText(), QStringLiteral("MA0"));
  }
};

QTEST_MAIN(TCajaBusquedaTest)
#include "TCajaBusquedaTest.moc"
