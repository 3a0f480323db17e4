// The lookup box of the session windows: a name typed finds its abbreviation, a text that
// matches nothing stays as typed, the list shows its caption and column titles, refilling
// the list keeps the box's text and never hangs after the list was scrolled, and Tab takes
// the marked entry.
#include <QAbstractItemView>
#include <QCompleter>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QWheelEvent>
#include <QtTest>

#include "solution/forms/TCajaBusqueda.h"
#include "support/Vigia.h"

class TCajaBusquedaTest : public QObject {
  Q_OBJECT

  // The window shown, as the desktop shows it: drawn and active.
  static bool Muestra(QWidget& ventana) {
    ventana.show();
    if (!QTest::qWaitForWindowExposed(&ventana)) return false;
    ventana.activateWindow();
    return QTest::qWaitForWindowActive(&ventana);
  }

  // The keyboard focus in the box, once its window has it: keys are typed after that, as
  // a desktop delivers them. A desktop gives a window the focus in its own time (late, on
  // a loaded machine); a box that has not had its focus-in yet is not yet linked to its
  // list, which would then open on the keys but leave the box as typed on the arrows.
  static bool DaFoco(QWidget* w) {
    w->setFocus();
    return QTest::qWaitFor([w] { return w->hasFocus(); }, 10000);
  }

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
    QVERIFY(Muestra(ventana));
    QVERIFY(DaFoco(caja.lineEdit()));
    QTest::keyClicks(caja.lineEdit(), tecleado);
    QAbstractItemView* lista = caja.completer()->popup();
    QTRY_VERIFY(lista->isVisible());
    // The list shows that one entry.
    QCOMPARE(lista->model()->rowCount(), 1);
    QTest::keyClick(lista, Qt::Key_Down);
    QTest::keyClick(lista, Qt::Key_Return);
    QTRY_COMPARE(caja.currentText(), elegida);
  }

  void loQueNoCoincideQuedaComoSeTeclea() {
    QWidget ventana;
    TCajaBusqueda caja(&ventana);
    caja.PonFilas(Filas());
    QVERIFY(Muestra(ventana));
    QVERIFY(DaFoco(caja.lineEdit()));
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
    QVERIFY(Muestra(ventana));
    caja.showPopup();
    auto* tabla = qobject_cast<QTableView*>(caja.completer()->popup());
    QVERIFY(tabla);
    QTRY_VERIFY(tabla->isVisible());
    const QFontMetrics fm = tabla->fontMetrics();
    for (const QStringList& f : Filas())
      for (int k = 0; k < f.size(); ++k)
        QVERIFY2(tabla->columnWidth(k) >= fm.horizontalAdvance(f[k]), qPrintable(f[k]));
    QVERIFY(tabla->viewport()->width() >= tabla->columnWidth(0) + tabla->columnWidth(1));
    QVERIFY(tabla->width() > caja.width());
    caja.hidePopup();
    QTRY_VERIFY(!tabla->isVisible());

    QVERIFY(DaFoco(caja.lineEdit()));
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
    QVERIFY(Muestra(ventana));
    QVERIFY(DaFoco(&caja));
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
      const int bajoRotulo = rotulo->mapTo(tabla, QPoint(0, rotulo->height())).y();
      const int titulos = cabecera->mapTo(tabla, QPoint(0, cabecera->height())).y();
      if (titulos - bajoRotulo < cabecera->fontMetrics().height())
        return QStringLiteral("titulos bajo el rotulo");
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
    QAbstractItemView* abierta = caja.completer()->popup();
    QTRY_VERIFY(abierta->isVisible());
    QCOMPARE(comprueba(abierta, 3), QString());
    // The caption is drawn: its letters show where the list has it.
    {
      auto* rotulo = abierta->findChild<QLabel*>(QStringLiteral("TituloLista"));
      const QImage img =
          abierta->grab(QRect(rotulo->mapTo(abierta, QPoint(0, 0)), rotulo->size())).toImage();
      int oscuros = 0;
      for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) oscuros += img.pixelColor(x, y).lightness() < 100;
      QVERIFY(oscuros > 20);
    }
    QTest::keyClick(abierta, Qt::Key_Escape);
    QTRY_VERIFY(!abierta->isVisible());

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
    // The list shows the columns of each row.
    const QAbstractItemModel* entradas = caja.completer()->model();
    QCOMPARE(entradas->rowCount(), 1);
    QCOMPARE(entradas->columnCount(), 2);
    QCOMPARE(entradas->index(0, 0).data().toString(), QStringLiteral("RE01"));
  }

  // Many rows, the list scrolled far down and closed (or an entry taken), then the rows
  // given again, as a click on another cell of the timetable gives them: the box answers,
  // keeps its text and its list opens again at the box's entry, marked whole.
  void rellenarTrasDesplazarNoCuelga_data() {
    QTest::addColumn<int>("manera");
    QTest::newRow("rueda y Escape") << 0;
    QTest::newRow("flechas e Intro") << 1;
    QTest::newRow("tecleado en la lista y Tab") << 2;
  }
  void rellenarTrasDesplazarNoCuelga() {
    QFETCH(int, manera);
    QList<QStringList> filas;
    for (int i = 0; i < 120; ++i)
      filas << QStringList{QStringLiteral("P%1").arg(i, 3, 10, QLatin1Char('0')),
                           QStringLiteral("Profesor %1").arg(i)};
    QWidget ventana;
    auto* caja = new TCajaBusqueda(&ventana, 4);
    auto* otra = new QLineEdit(&ventana);
    otra->move(0, 40);
    caja->PonTitulos({QStringLiteral("Abrev"), QStringLiteral("Nombre")});
    caja->PonFilas(filas);
    QVERIFY(Muestra(ventana));
    QVERIFY(DaFoco(caja->lineEdit()));
    QTest::keyClick(caja->lineEdit(), Qt::Key_F4);
    QAbstractItemView* lista = caja->completer()->popup();
    QTRY_VERIFY(lista->isVisible());
    QString esperado;
    if (manera == 0) {
      for (int k = 0; k < 5; ++k) {
        QWheelEvent rueda(QPointF(10, 10), lista->viewport()->mapToGlobal(QPointF(10, 10)),
                          QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(lista->viewport(), &rueda);
      }
      QVERIFY(lista->verticalScrollBar()->value() > 0);
      QTest::keyClick(lista, Qt::Key_Escape);
    } else if (manera == 1) {
      for (int k = 0; k < 40; ++k) QTest::keyClick(lista, Qt::Key_Down);
      esperado = lista->currentIndex().siblingAtColumn(0).data().toString();
      QTest::keyClick(lista, Qt::Key_Return);
    } else {
      QTest::keyClicks(lista, QStringLiteral("P117"));
      QTest::keyClick(lista, Qt::Key_Tab);
      esperado = QStringLiteral("P117");
    }
    QTRY_VERIFY(!lista->isVisible());
    QCOMPARE(caja->currentText(), esperado);
    {
      testing_support::Vigia vigia("las filas dadas de nuevo");
      caja->PonFilas(filas);
      caja->PonTitulo(QStringLiteral("Lista de profesores"));
      QApplication::processEvents();
    }
    QCOMPARE(caja->currentText(), esperado);
    if (esperado.isEmpty()) return;
    caja->lineEdit()->setFocus();
    QTest::keyClick(caja->lineEdit(), Qt::Key_F4);
    lista = caja->completer()->popup();
    QTRY_VERIFY(lista->isVisible());
    QCOMPARE(lista->currentIndex().siblingAtColumn(0).data().toString(), esperado);
    QVERIFY(lista->viewport()->rect().intersects(lista->visualRect(lista->currentIndex())));
    QTest::keyClick(lista, Qt::Key_Escape);
  }

  // A fresh box takes every key typed: the list that opens at the first one keeps the text.
  void primeraTeclaSeQueda() {
    QWidget ventana;
    auto* otra = new TCajaBusqueda(&ventana);
    auto* caja = new TCajaBusqueda(&ventana);
    caja->move(0, 40);
    QList<QStringList> filas;
    for (int i = 0; i < 30; ++i)
      filas << QStringList{QStringLiteral("TC%1").arg(i, 2, 10, QLatin1Char('0')),
                           QStringLiteral("Profesor %1").arg(i)};
    otra->PonFilas(filas);
    caja->PonFilas(filas);
    QVERIFY(Muestra(ventana));
    QVERIFY(DaFoco(otra->lineEdit()));
    QTest::mouseClick(caja->lineEdit(), Qt::LeftButton);
    for (const QChar c : QStringLiteral("TC04")) {
      QWidget* destino = QApplication::activePopupWidget();
      if (!destino) destino = QApplication::focusWidget();
      QTest::sendKeyEvent(QTest::Click, destino,
                          c.isDigit() ? static_cast<Qt::Key>(Qt::Key_0 + c.digitValue())
                                      : static_cast<Qt::Key>(c.unicode()),
                          QString(c), c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier);
    }
    QCOMPARE(caja->currentText(), QStringLiteral("TC04"));
  }

  // Tab in the open list takes its marked entry, as Enter does, and goes on to the next box.
  void tabTomaLaEntradaMarcada() {
    QWidget ventana;
    auto* caja = new TCajaBusqueda(&ventana);
    auto* siguiente = new QLineEdit(&ventana);
    siguiente->move(0, 40);
    caja->PonFilas(Filas());
    QVERIFY(Muestra(ventana));
    QVERIFY(DaFoco(caja->lineEdit()));
    QTest::keyClicks(caja->lineEdit(), QStringLiteral("ma"));
    QAbstractItemView* lista = caja->completer()->popup();
    QTRY_VERIFY(lista->isVisible());
    QTest::keyClick(lista, Qt::Key_Tab);
    QTRY_VERIFY(!lista->isVisible());
    QCOMPARE(caja->currentText(), QStringLiteral("MA02"));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(siguiente));
  }

  // A panel puts the same rows and titles at every refresh: the list is kept as it is (not
  // reset and measured again), the text stays and no row is current, as after a real refill;
  // other rows replace it.
  // A free text keeps what was typed on Enter or Tab; an entry the user went to with the
  // keys is taken.
  void textoLibreQuedaComoSeTeclea_data() {
    QTest::addColumn<int>("tecla");
    QTest::addColumn<bool>("baja");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("Enter") << int(Qt::Key_Return) << false << QStringLiteral("Reu");
    QTest::newRow("Tab") << int(Qt::Key_Tab) << false << QStringLiteral("Reu");
    QTest::newRow("flecha y Enter")
        << int(Qt::Key_Return) << true << QStringLiteral("Reunion de departamento");
  }
  void textoLibreQuedaComoSeTeclea() {
    QFETCH(int, tecla);
    QFETCH(bool, baja);
    QFETCH(QString, esperado);
    QWidget ventana;
    auto* caja = new TCajaBusqueda(&ventana, 30);
    auto* siguiente = new QLineEdit(&ventana);
    siguiente->move(0, 40);
    caja->PonLibre(true);
    caja->PonFilas({{QStringLiteral("Reunion de departamento")}, {QStringLiteral("Recreo")}});
    QVERIFY(Muestra(ventana));
    QVERIFY(DaFoco(caja->lineEdit()));
    QTest::keyClicks(caja->lineEdit(), QStringLiteral("Reu"));
    QAbstractItemView* lista = caja->completer()->popup();
    QTRY_VERIFY(lista->isVisible());
    if (baja) {
      QTest::keyClick(lista, Qt::Key_Down);
      if (!lista->currentIndex().isValid()) QTest::keyClick(lista, Qt::Key_Down);
    }
    QTest::keyClick(lista, Qt::Key(tecla));
    QTRY_VERIFY(!lista->isVisible());
    QCOMPARE(caja->currentText(), esperado);
    if (tecla == Qt::Key_Tab) QTRY_VERIFY(siguiente->hasFocus());
  }

  void lasMismasFilasNoRehacenLaLista() {
    TCajaBusqueda caja;
    const QStringList titulos{QStringLiteral("Abrev"), QStringLiteral("Nombre")};
    caja.PonTitulos(titulos);
    caja.PonFilas(Filas());
    caja.setEditText(QStringLiteral("MA0"));
    const QAbstractItemModel* lista = caja.completer()->model();
    caja.PonTitulos(titulos);
    caja.PonFilas(Filas());
    // The same list, not one made anew.
    QCOMPARE(caja.completer()->model(), lista);
    QCOMPARE(caja.currentText(), QStringLiteral("MA0"));
    QCOMPARE(lista->rowCount(), 3);
    QCOMPARE(lista->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nombre"));
    QList<QStringList> otras = Filas();
    otras[2][1] = QStringLiteral("Romero Gil, Luisa");
    caja.PonFilas(otras);
    const QAbstractItemModel* nueva = caja.completer()->model();
    QCOMPARE(nueva->index(2, 1).data().toString(), QStringLiteral("Romero Gil, Luisa"));
    QCOMPARE(caja.currentText(), QStringLiteral("MA0"));
  }

  // Typing marks the first entry left (the one whose abbreviation begins so, if any) as the
  // list narrows: Enter and Tab take it; the first Down goes on to the next entry; a text
  // that leaves no entry stays as typed (the window refuses it as unknown).
  void laPrimeraQuedaMarcada_data() {
    QTest::addColumn<QString>("tecleado");
    QTest::addColumn<QList<int>>("teclas");
    QTest::addColumn<QString>("esperado");
    const int intro = Qt::Key_Return, tab = Qt::Key_Tab, abajo = Qt::Key_Down, arriba = Qt::Key_Up;
    QTest::newRow("nombre e Intro") << "garc" << QList<int>{intro} << "FI01";
    QTest::newRow("nombre y Tab") << "ruiz" << QList<int>{tab} << "FI01";
    QTest::newRow("dentro del nombre e Intro") << "luis" << QList<int>{intro} << "MA02";
    // "r": RE01 by its abbreviation (marked), then Romero, whose name begins so, then
    // Ruiz, a word of a name.
    QTest::newRow("Abajo va a la siguiente") << "r" << QList<int>{abajo, intro} << "MA02";
    QTest::newRow("dos veces Abajo") << "r" << QList<int>{abajo, abajo, intro} << "FI01";
    QTest::newRow("Arriba se queda en la primera") << "r" << QList<int>{arriba, intro} << "RE01";
    QTest::newRow("nada coincide") << "zq" << QList<int>{intro} << "zq";
  }
  void laPrimeraQuedaMarcada() {
    QFETCH(QString, tecleado);
    QFETCH(QList<int>, teclas);
    QFETCH(QString, esperado);
    QWidget ventana;
    auto* caja = new TCajaBusqueda(&ventana);
    auto* siguiente = new QLineEdit(&ventana);
    siguiente->move(0, 40);
    caja->PonFilas(Filas());
    QVERIFY(Muestra(ventana));
    QVERIFY(DaFoco(caja->lineEdit()));
    QTest::keyClicks(caja->lineEdit(), tecleado);
    QAbstractItemView* lista = caja->completer()->popup();
    if (esperado != tecleado) {
      QTRY_VERIFY(lista->isVisible());
      QTRY_VERIFY(lista->currentIndex().isValid());
      // Marked, not yet taken: the box keeps what was typed.
      QCOMPARE(caja->currentText(), tecleado);
    }
    for (int t : teclas)
      QTest::keyClick(lista->isVisible() ? static_cast<QWidget*>(lista) : caja->lineEdit(),
                      Qt::Key(t));
    QTRY_VERIFY(!lista->isVisible());
    QCOMPARE(caja->currentText(), esperado);
  }

  // What is typed orders the entries it leaves: first an abbreviation that begins with it,
  // then a name that does, then a name with a word that does, each in the list's order,
  // without regard to case or accents. The first is marked, and Enter takes it.
  void laQueEmpiezaPorLoTecleadoVaPrimero_data() {
    QTest::addColumn<QString>("tecleado");
    QTest::addColumn<QStringList>("orden");
    QTest::newRow("una palabra: el nombre que empieza por ella")
        << QStringLiteral("geo")
        << QStringList{"GEH", "BYG", "CSO", "EGE", "GEA"};
    QTest::newRow("abreviaturas primero")
        << QStringLiteral("ge") << QStringList{"GEH", "GEA", "BYG", "CSO", "EGE"};
    QTest::newRow("con acento lo mismo")
        << QStringLiteral("ge\u00f3") << QStringList{"GEH", "BYG", "CSO", "EGE", "GEA"};
    QTest::newRow("nombre con acento sin acento") << QStringLiteral("alg") << QStringList{"GEA"};
    QTest::newRow("abreviatura y una palabra suelta")
        << QStringLiteral("e") << QStringList{"EGE", "GEH"};
  }
  void laQueEmpiezaPorLoTecleadoVaPrimero() {
    QFETCH(QString, tecleado);
    QFETCH(QStringList, orden);
    QWidget ventana;
    auto* caja = new TCajaBusqueda(&ventana);
    auto* siguiente = new QLineEdit(&ventana);
    siguiente->move(0, 40);
    caja->PonFilas({{QStringLiteral("BYG"), QStringLiteral("Biolog\u00eda y Geolog\u00eda")},
                    {QStringLiteral("CSO"), QStringLiteral("Ciencias Sociales: Geograf\u00eda")},
                    {QStringLiteral("GEH"), QStringLiteral("Geograf\u00eda e Historia")},
                    {QStringLiteral("EGE"), QStringLiteral("Educaci\u00f3n Geogr\u00e1fica")},
                    {QStringLiteral("GEA"), QStringLiteral("\u00c1lgebra y Geometr\u00eda")}});
    ventana.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ventana));
    caja->lineEdit()->setFocus();
    // One key a character; an accented letter by its text.
    for (const QChar c : tecleado)
      QTest::sendKeyEvent(QTest::Click, caja->lineEdit(),
                          c.unicode() < 0x80 ? Qt::Key(QTest::asciiToKey(c.toLatin1()))
                                             : Qt::Key_unknown,
                          QString(c), Qt::NoModifier);
    QAbstractItemView* lista = caja->completer()->popup();
    QTRY_VERIFY(lista->isVisible());
    QTRY_VERIFY(lista->currentIndex().isValid());
    QStringList vistas;
    for (int f = 0; f < lista->model()->rowCount(); ++f)
      vistas << lista->model()->index(f, 0).data().toString();
    QCOMPARE(vistas, orden);
    QCOMPARE(lista->currentIndex().row(), 0);
    QTest::keyClick(lista, Qt::Key_Return);
    QTRY_VERIFY(!lista->isVisible());
    QCOMPARE(caja->currentText(), orden.first());
    // Opened on every entry again, the list is in its own order.
    QTest::keyClick(caja->lineEdit(), Qt::Key_F4);
    QTRY_VERIFY(lista->isVisible());
    QCOMPARE(lista->model()->index(0, 0).data().toString(), QStringLiteral("BYG"));
    QTest::keyClick(lista, Qt::Key_Escape);
  }

  // An empty box opens its list with nothing marked: Tab takes nothing.
  void cajaVaciaSinMarca() {
    QWidget ventana;
    auto* caja = new TCajaBusqueda(&ventana);
    auto* siguiente = new QLineEdit(&ventana);
    siguiente->move(0, 40);
    caja->PonFilas(Filas());
    QVERIFY(Muestra(ventana));
    QVERIFY(DaFoco(caja->lineEdit()));
    QTest::keyClick(caja->lineEdit(), Qt::Key_F4);
    QAbstractItemView* lista = caja->completer()->popup();
    QTRY_VERIFY(lista->isVisible());
    QVERIFY(!lista->currentIndex().isValid());
    QTest::keyClick(lista, Qt::Key_Tab);
    QTRY_VERIFY(!lista->isVisible());
    QCOMPARE(caja->currentText(), QString());
    // The box holding an entry opens on it.
    caja->setEditText(QStringLiteral("MA02"));
    QVERIFY(DaFoco(caja->lineEdit()));
    QTest::keyClick(caja->lineEdit(), Qt::Key_F4);
    QTRY_VERIFY(lista->isVisible());
    QCOMPARE(lista->currentIndex().siblingAtColumn(0).data().toString(), QStringLiteral("MA02"));
    QTest::keyClick(lista, Qt::Key_Escape);
  }

  // A free text marks nothing as it is typed: the first Down goes to the first entry.
  void textoLibreNoMarca() {
    QWidget ventana;
    auto* caja = new TCajaBusqueda(&ventana, 30);
    caja->PonLibre(true);
    caja->PonFilas({{QStringLiteral("Examen parcial")}, {QStringLiteral("Examen final")}});
    QVERIFY(Muestra(ventana));
    QVERIFY(DaFoco(caja->lineEdit()));
    QTest::keyClicks(caja->lineEdit(), QStringLiteral("Examen"));
    QAbstractItemView* lista = caja->completer()->popup();
    QTRY_VERIFY(lista->isVisible());
    QVERIFY(!lista->currentIndex().isValid());
    QCOMPARE(caja->currentText(), QStringLiteral("Examen"));
    QTest::keyClick(lista, Qt::Key_Down);
    QCOMPARE(caja->currentText(), QStringLiteral("Examen parcial"));
    QTest::keyClick(lista, Qt::Key_Escape);
    QCOMPARE(caja->currentText(), QStringLiteral("Examen"));
  }

  // The desktop gives the box's window the focus late (another window had it; the answer
  // to the activation comes with the next events): the keys typed once the box has the
  // focus fill it from the list as ever.
  void focoTardioDelEscritorio() {
    QWidget ventana;
    auto* caja = new TCajaBusqueda(&ventana, 30);
    caja->PonLibre(true);
    caja->PonFilas({{QStringLiteral("Examen parcial")}, {QStringLiteral("Examen final")}});
    QVERIFY(Muestra(ventana));
    QWidget otra;
    QVERIFY(Muestra(otra));
    // The activation asked for; the window system answers it later.
    ventana.activateWindow();
    QVERIFY(DaFoco(caja->lineEdit()));
    QTest::keyClicks(caja->lineEdit(), QStringLiteral("Examen"));
    QAbstractItemView* lista = caja->completer()->popup();
    QTRY_VERIFY(lista->isVisible());
    QTest::keyClick(lista, Qt::Key_Down);
    QCOMPARE(caja->currentText(), QStringLiteral("Examen parcial"));
    QTest::keyClick(lista, Qt::Key_Escape);
    QCOMPARE(caja->currentText(), QStringLiteral("Examen"));
  }

  // The click that closes an open list does what it clicked, once; a click on the box
  // itself only closes the list.
  void elClicQueCierraHaceLoSuyo() {
    QWidget ventana;
    auto* caja = new TCajaBusqueda(&ventana);
    auto* boton = new QPushButton(QStringLiteral("Poner"), &ventana);
    boton->move(0, 200);
    caja->PonFilas(Filas());
    ventana.resize(300, 260);
    QVERIFY(Muestra(ventana));
    int clics = 0;
    connect(boton, &QPushButton::clicked, &ventana, [&clics] { ++clics; });
    QAbstractItemView* lista = caja->completer()->popup();
    auto clic = [&ventana](QWidget* w) {
      QTest::mouseClick(ventana.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                        w->mapTo(&ventana, w->rect().center()));
      QApplication::processEvents();
    };
    caja->showPopup();
    QTRY_VERIFY(lista->isVisible());
    clic(boton);
    QVERIFY(!lista->isVisible());
    QCOMPARE(clics, 1);
    caja->showPopup();
    QTRY_VERIFY(lista->isVisible());
    clic(caja->lineEdit());
    QVERIFY(!lista->isVisible());
    QCOMPARE(clics, 1);
    // With no list open, a click is a click.
    clic(boton);
    QCOMPARE(clics, 2);
  }
};

QTEST_MAIN(TCajaBusquedaTest)
#include "TCajaBusquedaTest.moc"
