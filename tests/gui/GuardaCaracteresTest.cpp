// The guard of the text boxes whose text reaches a file: a character Windows-1252 cannot
// hold is refused however it comes (a key, a paste by key or by the context menu, an input
// method, a drop), with a message that names it, and the box keeps the text it had.
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCompleter>
#include <QCursor>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <QtTest>
#include <functional>

#include "platform/qt/GuardaCaracteres.h"
#include "platform/qt/ListaDesplegable.h"
#include "platform/qt/MemoLimitado.h"
#include "platform/qt/Pitido.h"

namespace {

enum class Caja { Linea, Combo, Memo, MemoLimitado };
enum class Via { Tecla, CtrlV, Menu, MetodoEntrada, Soltar };

// The text of the next message box, answered with OK.
class Aviso {
 public:
  Aviso() {
    QTimer::singleShot(0, &reloj_, [this] { Mira(); });
  }
  const QString& Texto() const { return texto_; }

 private:
  void Mira() {
    if (auto* m = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      texto_ = m->text();
      m->button(QMessageBox::Ok)->click();
      return;
    }
    QTimer::singleShot(10, &reloj_, [this] { Mira(); });
  }
  QObject reloj_;
  QString texto_;
};

QString TextoDe(QWidget* w) {
  if (auto* l = qobject_cast<QLineEdit*>(w)) return l->text();
  if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
  return static_cast<QPlainTextEdit*>(w)->toPlainText();
}

// The widget the text goes into: a combo box's line edit.
QWidget* Editor(QWidget* w) {
  if (auto* c = qobject_cast<QComboBox*>(w)) return c->lineEdit();
  return w;
}

void Inserta(QWidget* caja, Via via, const QString& texto) {
  QWidget* foco = QApplication::focusWidget();
  switch (via) {
    case Via::Tecla:
      for (QTest::KeyAction a : {QTest::Press, QTest::Release})
        QTest::sendKeyEvent(a, foco, Qt::Key_unknown, texto, Qt::NoModifier);
      break;
    case Via::CtrlV:
      QApplication::clipboard()->setText(texto);
      QTest::keyClick(foco, Qt::Key_V, Qt::ControlModifier);
      break;
    case Via::Menu:
      // What the context menu's "Pegar" runs.
      QApplication::clipboard()->setText(texto);
      if (auto* l = qobject_cast<QLineEdit*>(Editor(caja)))
        l->paste();
      else
        static_cast<QPlainTextEdit*>(caja)->paste();
      break;
    case Via::MetodoEntrada: {
      QInputMethodEvent e;
      e.setCommitString(texto);
      QApplication::sendEvent(foco, &e);
      break;
    }
    case Via::Soltar: {
      QMimeData datos;
      datos.setText(texto);
      QWidget* destino = Editor(caja);
      if (auto* m = qobject_cast<QPlainTextEdit*>(caja)) destino = m->viewport();
      const QPoint punto = destino->rect().center();
      QDragEnterEvent entra(punto, Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(destino, &entra);
      QDragMoveEvent mueve(punto, Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(destino, &mueve);
      QDropEvent suelta(punto, Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(destino, &suelta);
      // A drag the box refused as it entered ends for its window: let go over the box, the
      // user reads why.
      QCursor::setPos(destino->mapToGlobal(punto));
      QDragLeaveEvent sale;
      QApplication::sendEvent(destino->window()->windowHandle(), &sale);
      break;
    }
  }
  // A paste from the menu is given back once it is over.
  QApplication::processEvents();
  QApplication::processEvents();
}

}  // namespace

Q_DECLARE_METATYPE(Caja)
Q_DECLARE_METATYPE(Via)

class GuardaCaracteresTest : public QObject {
  Q_OBJECT
 private slots:
  void caracteresNoAdmitidos_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("malos");
    QTest::newRow("latinos") << QString::fromUtf8("Año, ñandú, €, œ, ½") << QString();
    QTest::newRow("varios, una vez cada uno")
        << QString::fromUtf8("Prueba ł Ω 😀 fin ł") << QString::fromUtf8("łΩ😀");
    QTest::newRow("flecha y signo") << QString::fromUtf8("Sala → 3 ≥ 2") << QString::fromUtf8("→≥");
    QTest::newRow("acento aparte")
        << QString::fromUtf8("Pe\u0301rez") << QString::fromUtf8("\u0301");
  }
  void caracteresNoAdmitidos() {
    QFETCH(QString, texto);
    QFETCH(QString, malos);
    QCOMPARE(plat::CaracteresNoAdmitidos(texto), malos);
  }

  void rechazaPorCualquierVia_data() {
    QTest::addColumn<Caja>("caja");
    QTest::addColumn<Via>("via");
    const std::pair<const char*, Caja> cajas[] = {{"linea", Caja::Linea},
                                                  {"combo", Caja::Combo},
                                                  {"memo", Caja::Memo},
                                                  {"memo limitado", Caja::MemoLimitado}};
    const std::pair<const char*, Via> vias[] = {{"tecla", Via::Tecla},
                                                {"Ctrl+V", Via::CtrlV},
                                                {"menu", Via::Menu},
                                                {"metodo de entrada", Via::MetodoEntrada},
                                                {"soltar", Via::Soltar}};
    for (const auto& [nc, c] : cajas)
      for (const auto& [nv, v] : vias) QTest::addRow("%s, %s", nc, nv) << c << v;
  }

  void rechazaPorCualquierVia() {
    QFETCH(Caja, caja);
    QFETCH(Via, via);
    QWidget ventana;
    QWidget* w = nullptr;
    switch (caja) {
      case Caja::Linea:
        w = new QLineEdit(&ventana);
        break;
      case Caja::Combo: {
        auto* c = new QComboBox(&ventana);
        c->setEditable(true);
        w = c;
        break;
      }
      case Caja::Memo:
        w = new QPlainTextEdit(&ventana);
        break;
      case Caja::MemoLimitado:
        w = new TMemoLimitado(300, &ventana);
        break;
    }
    w->setAcceptDrops(true);
    Editor(w)->setAcceptDrops(true);
    if (caja != Caja::MemoLimitado) plat::GuardaCaracteres(w);
    ventana.show();
    QVERIFY(QTest::qWaitForWindowActive(&ventana));
    w->setFocus();
    QTRY_VERIFY(w->hasFocus());

    // What the file holds goes in.
    Inserta(w, via, QString::fromUtf8("Año"));
    QCOMPARE(TextoDe(w), QString::fromUtf8("Año"));
    const int antes = plat::CaracteresRechazados();
    {
      Aviso aviso;
      Inserta(w, via, QString::fromUtf8(" ł Ω 😀"));
      QTRY_VERIFY(!aviso.Texto().isEmpty());
      for (const char* nombre : {"ł (U+0142)", "Ω (U+03A9)", "😀 (U+1F600)"})
        QVERIFY2(aviso.Texto().contains(QString::fromUtf8(nombre)), qPrintable(aviso.Texto()));
    }
    QCOMPARE(TextoDe(w), QString::fromUtf8("Año"));
    QVERIFY(plat::CaracteresRechazados() > antes);
    // The box has the focus back, and takes what comes next where the refused text was to go.
    QTRY_VERIFY(w->hasFocus());
    Inserta(w, via, QStringLiteral("s"));
    QCOMPARE(TextoDe(w), QString::fromUtf8("Años"));
  }

  // A letter and its accent written apart are kept as the one letter the file holds.
  void unAcentoAparteSeCompone_data() {
    QTest::addColumn<Caja>("caja");
    QTest::newRow("linea") << Caja::Linea;
    QTest::newRow("memo limitado") << Caja::MemoLimitado;
  }
  void unAcentoAparteSeCompone() {
    QFETCH(Caja, caja);
    QWidget ventana;
    QWidget* w = caja == Caja::Linea ? static_cast<QWidget*>(new QLineEdit(&ventana))
                                     : new TMemoLimitado(300, &ventana);
    if (caja == Caja::Linea) plat::GuardaCaracteres(w);
    ventana.show();
    QVERIFY(QTest::qWaitForWindowActive(&ventana));
    w->setFocus();
    const int antes = plat::CaracteresRechazados();
    Inserta(w, Via::CtrlV, QString::fromUtf8("Pe\u0301rez"));
    QCOMPARE(TextoDe(w), QString::fromUtf8("Pérez"));
    QCOMPARE(plat::CaracteresRechazados(), antes);
  }

  // The editors of a guarded view are guarded as they open; the cell keeps its text.
  void losEditoresDeUnaVista() {
    QTableWidget t(1, 1);
    t.setItem(0, 0, new QTableWidgetItem(QStringLiteral("Lune")));
    plat::GuardaCaracteres(&t);
    t.show();
    QVERIFY(QTest::qWaitForWindowActive(&t));
    t.setCurrentCell(0, 0);
    QTest::keyClick(&t, Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    QTest::keyClick(editor, Qt::Key_End);
    {
      Aviso aviso;
      Inserta(editor, Via::Tecla, QString::fromUtf8("Ω"));
      QTRY_VERIFY(aviso.Texto().contains(QString::fromUtf8("Ω")));
    }
    // The editor stayed open with what was typed: the message took no edit away.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(editor));
    QTest::keyClicks(editor, QStringLiteral("s"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(t.item(0, 0)->text(), QStringLiteral("Lunes"));
  }

  // A box's room is its field's width, however the text comes; a lookup's box has room for
  // its list's longest entry too (a name is found by typing it), set before or after the
  // width; a text the box already holds is never cut by it.
  void anchoDelCampoYDeSuLista_data() {
    QTest::addColumn<QString>("caja");  // "linea", "lista antes", "lista despues"
    QTest::addColumn<int>("sitio");
    QTest::newRow("caja de texto") << QStringLiteral("linea") << 4;
    QTest::newRow("lista, el ancho antes") << QStringLiteral("lista antes") << 21;
    QTest::newRow("lista, el ancho despues") << QStringLiteral("lista despues") << 21;
  }
  void anchoDelCampoYDeSuLista() {
    QFETCH(QString, caja);
    QFETCH(int, sitio);
    QWidget ventana;
    auto* capa = new QVBoxLayout(&ventana);
    QLineEdit* linea = nullptr;
    CajaDesplegable* combo = nullptr;
    const QList<QStringList> filas = {
        {QStringLiteral("BG01"), QStringLiteral("Lucía Fernández Gómez")},
        {QStringLiteral("MU01"), QStringLiteral("Gómez Álvarez, Manuel")}};
    if (caja == QLatin1String("linea")) {
      linea = new QLineEdit;
      capa->addWidget(linea);
      plat::GuardaCaracteres(linea);
      plat::PonAncho(linea, 4);
    } else {
      combo = new CajaDesplegable;
      capa->addWidget(combo);
      plat::GuardaCaracteres(combo);
      if (caja == QLatin1String("lista antes")) plat::PonAncho(combo, 4);
      combo->PonEntradas(ModeloDeFilas({}, filas, nullptr), QStringLiteral("Lista"));
      if (caja == QLatin1String("lista despues")) plat::PonAncho(combo, 4);
      linea = combo->lineEdit();
    }
    ventana.show();
    QVERIFY(QTest::qWaitForWindowActive(&ventana));
    QCOMPARE(plat::AnchoDe(combo ? static_cast<QWidget*>(combo) : linea), 4);
    QCOMPARE(linea->maxLength(), sitio);
    linea->setFocus();
    // Typed: the key past the room beeps and goes nowhere.
    const QString largo = QStringLiteral("fernandezgomezluciamariadelcarmen");
    int pitidos = plat::PitidosDados();
    QTest::keyClicks(linea, largo);
    QCOMPARE(linea->text(), largo.left(sitio));
    QVERIFY(plat::PitidosDados() > pitidos);
    if (combo) combo->Lista()->Completa()->popup()->hide();
    // Pasted: cut to the room, with a beep.
    linea->selectAll();
    pitidos = plat::PitidosDados();
    Inserta(linea, Via::CtrlV, QString(1 << 20, QLatin1Char('x')));
    QCOMPARE(linea->text(), QString(sitio, QLatin1Char('x')));
    QCOMPARE(plat::PitidosDados(), pitidos + 1);
    // A narrower width given later cuts nothing the box holds.
    plat::PonAncho(combo ? static_cast<QWidget*>(combo) : linea, 2);
    QCOMPARE(linea->text(), QString(sitio, QLatin1Char('x')));
  }
};

QTEST_MAIN(GuardaCaracteresTest)
#include "GuardaCaracteresTest.moc"
