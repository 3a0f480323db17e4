// A paste or a drop into any text box, whatever the clipboard holds: data that lasts, an
// owner that serves once, an owner that has gone (data that lists no format: Qt's own
// insertion crashes on it), line breaks, characters the file cannot hold, a megabyte. The
// box never crashes, reads the data once and takes what it read; a one-line box holds one
// line (each break a blank, and a message says so); a refused drop is ignored, so the drag's
// source keeps its text.
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QProcess>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

#include "platform/qt/GuardaCaracteres.h"
#include "platform/qt/MemoLimitado.h"
#include "support/DuenoPortapapeles.h"
#include "support/Escritorio.h"

namespace {

enum class Caja { Linea, Combo, Memo, Celda };
enum class Estado { Dura, UnaVez, Ido, Saltos, No1252, Mega };
enum class Via { CtrlV, ShiftInsert, Menu, ClicCentral, Soltar };

using testing_support::DatosDeDueno;
using testing_support::Dueno;

// The owner of the data pasted: a state of the table.
Dueno DuenoDe(Estado e) {
  return e == Estado::UnaVez ? Dueno::UnaVez : e == Estado::Ido ? Dueno::Ido : Dueno::Dura;
}

QString Texto(Estado e) {
  switch (e) {
    case Estado::Saltos:
      return QStringLiteral("Ana\nLuz\r\nSol");
    case Estado::No1252:
      return QString::fromUtf8("Ana ł");
    case Estado::Mega:
      return QString(1 << 20, QLatin1Char('x'));
    default:
      return QStringLiteral("Ana Luz");
  }
}

// The texts of every message box that shows while it lives, each answered with OK.
class Avisos {
 public:
  Avisos() { Mira(); }
  const QStringList& Textos() const { return textos_; }

 private:
  void Mira() {
    if (auto* m = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      textos_ << m->text();
      m->button(QMessageBox::Ok)->click();
    }
    QTimer::singleShot(5, &reloj_, [this] { Mira(); });
  }
  QObject reloj_;
  QStringList textos_;
};

// What the user pastes into: the box, or the opened cell editor.
QWidget* Destino(QWidget* caja) {
  if (auto* c = qobject_cast<QComboBox*>(caja)) return c->lineEdit();
  if (qobject_cast<QTableWidget*>(caja)) return QApplication::focusWidget();
  return caja;
}

QString TextoDe(QWidget* caja) {
  if (auto* m = qobject_cast<QPlainTextEdit*>(caja)) return m->toPlainText();
  if (auto* t = qobject_cast<QTableWidget*>(caja)) {
    // The cell's editor, or the cell once its editor has closed.
    auto* l = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    return l && l->parentWidget() == t->viewport() ? l->text() : t->item(0, 0)->text();
  }
  if (auto* l = qobject_cast<QLineEdit*>(Destino(caja))) return l->text();
  return QString();
}

// Where the mouse acts: a memo's viewport.
QWidget* Superficie(QWidget* caja) {
  if (auto* m = qobject_cast<QPlainTextEdit*>(caja)) return m->viewport();
  return Destino(caja);
}

// The box's context menu opened with the mouse and its "Pegar" clicked.
void PegaConMenu(QWidget* caja) {
  QVERIFY(testing_support::PegaConMenuEn(Superficie(caja)));
}

// A drag from elsewhere let go over the box; whether the drop was taken.
bool Suelta(QWidget* caja, const QMimeData* datos) {
  QWidget* w = Superficie(caja);
  const QPoint punto = w->rect().center();
  QDragEnterEvent entra(punto, Qt::CopyAction | Qt::MoveAction, datos, Qt::LeftButton,
                        Qt::NoModifier);
  QApplication::sendEvent(w, &entra);
  QDragMoveEvent mueve(punto, Qt::CopyAction | Qt::MoveAction, datos, Qt::LeftButton,
                       Qt::NoModifier);
  QApplication::sendEvent(w, &mueve);
  if (!entra.isAccepted() && !mueve.isAccepted()) return false;
  QDropEvent suelta(punto, Qt::CopyAction | Qt::MoveAction, datos, Qt::LeftButton, Qt::NoModifier);
  suelta.setDropAction(Qt::MoveAction);
  QApplication::sendEvent(w, &suelta);
  // Taken or not: a refused drop is not accepted, so the source keeps what it holds.
  return suelta.isAccepted();
}

// The box in a window of its own, shown, with the focus (a cell with its editor open).
QWidget* Abre(Caja caja, QWidget& ventana) {
  ventana.resize(400, 200);
  QWidget* w = nullptr;
  switch (caja) {
    case Caja::Linea:
      w = new QLineEdit(&ventana);
      plat::GuardaCaracteres(w);
      break;
    case Caja::Combo: {
      auto* c = new QComboBox(&ventana);
      c->setEditable(true);
      plat::GuardaCaracteres(c);
      w = c;
      break;
    }
    case Caja::Memo:
      w = new TMemoLimitado(300, &ventana);
      break;
    case Caja::Celda: {
      auto* t = new QTableWidget(1, 1, &ventana);
      t->setItem(0, 0, new QTableWidgetItem);
      plat::GuardaCaracteres(t);
      w = t;
      break;
    }
  }
  w->setGeometry(10, 10, 380, 150);
  ventana.show();
  if (!QTest::qWaitForWindowActive(&ventana)) return nullptr;
  w->setFocus();
  if (auto* t = qobject_cast<QTableWidget*>(w)) {
    t->setCurrentCell(0, 0);
    QTest::keyClick(t, Qt::Key_F2);
    if (!qobject_cast<QLineEdit*>(QApplication::focusWidget())) return nullptr;
  }
  return w;
}

// Another program that owns the clipboard or the selection (tests/escritorio/
// dueno_portapapeles.py): it serves its text until it is closed, or only once.
class OtroDueno {
 public:
  ~OtroDueno() { Cierra(); }
  bool Abre(const QString& texto, bool unaVez, QClipboard::Mode modo) {
    proceso_.setProgram(QStringLiteral("/usr/bin/python3"));
    QStringList args{QStringLiteral(TAVIMERO_SOURCE_DIR "/tests/escritorio/dueno_portapapeles.py"),
                     texto};
    if (unaVez) args << QStringLiteral("--una-vez");
    if (modo == QClipboard::Selection) args << QStringLiteral("--primaria");
    proceso_.setArguments(args);
    proceso_.start();
    if (!proceso_.waitForStarted(10000)) return false;
    while (!proceso_.canReadLine())
      if (!proceso_.waitForReadyRead(30000)) return false;
    return proceso_.readLine().trimmed() == "lista";
  }
  // The program closed: nothing owns the clipboard any more.
  void Cierra() {
    if (proceso_.state() == QProcess::NotRunning) return;
    proceso_.closeWriteChannel();
    if (!proceso_.waitForFinished(10000)) {
      proceso_.kill();
      proceso_.waitForFinished(5000);
    }
  }

 private:
  QProcess proceso_;
};

// Whether the clipboard (or the selection) offers a text.
bool HayTexto(QClipboard::Mode modo) {
  const QMimeData* m = QApplication::clipboard()->mimeData(modo);
  return m && m->hasFormat(QStringLiteral("text/plain"));
}

}  // namespace

Q_DECLARE_METATYPE(Caja)
Q_DECLARE_METATYPE(Estado)
Q_DECLARE_METATYPE(Via)

class PegadoCajasTest : public QObject {
  Q_OBJECT
 private slots:
  // A line copied whole with its end pastes as the line alone, with no blank and no message;
  // a break inside it still becomes a blank.
  void elFinDeLineaPegadoNoQueda_data() {
    QTest::addColumn<QString>("pegado");
    QTest::addColumn<QString>("esperado");
    QTest::addColumn<int>("avisos");
    QTest::newRow("LF") << QStringLiteral("MAT\n") << QStringLiteral("MAT") << 0;
    QTest::newRow("CR LF") << QStringLiteral("MAT\r\n") << QStringLiteral("MAT") << 0;
    QTest::newRow("dentro y al final")
        << QStringLiteral("MA\nT\r\n") << QStringLiteral("MA T") << 1;
  }
  void elFinDeLineaPegadoNoQueda() {
    QFETCH(QString, pegado);
    QFETCH(QString, esperado);
    QFETCH(int, avisos);
    QWidget ventana;
    QWidget* w = Abre(Caja::Linea, ventana);
    QVERIFY(w);
    QWidget* destino = Destino(w);
    QTRY_VERIFY(destino->hasFocus());
    Avisos dichos;
    QApplication::clipboard()->setText(pegado);
    QTest::keyClick(destino, Qt::Key_V, Qt::ControlModifier);
    QApplication::processEvents();
    QCOMPARE(TextoDe(w), esperado);
    QTRY_COMPARE(dichos.Textos().size(), avisos);
  }

  void pegaSinRomperse_data() {
    QTest::addColumn<Caja>("caja");
    QTest::addColumn<Estado>("estado");
    QTest::addColumn<Via>("via");
    const std::pair<const char*, Caja> cajas[] = {{"linea", Caja::Linea},
                                                  {"combo", Caja::Combo},
                                                  {"memo", Caja::Memo},
                                                  {"celda", Caja::Celda}};
    const std::pair<const char*, Estado> estados[] = {
        {"dura", Estado::Dura},     {"una vez", Estado::UnaVez}, {"dueno ido", Estado::Ido},
        {"saltos", Estado::Saltos}, {"no 1252", Estado::No1252}, {"1 MB", Estado::Mega}};
    const std::pair<const char*, Via> vias[] = {{"Ctrl+V", Via::CtrlV},
                                                {"Shift+Insert", Via::ShiftInsert},
                                                {"menu", Via::Menu},
                                                {"clic central", Via::ClicCentral},
                                                {"soltar", Via::Soltar}};
    for (const auto& [nc, c] : cajas)
      for (const auto& [ne, e] : estados)
        for (const auto& [nv, v] : vias) QTest::addRow("%s, %s, %s", nc, ne, nv) << c << e << v;
  }

  void pegaSinRomperse() {
    QFETCH(Caja, caja);
    QFETCH(Estado, estado);
    QFETCH(Via, via);
    if (via == Via::ClicCentral && !QApplication::clipboard()->supportsSelection())
      QSKIP("no selection to paste with the middle button on this platform");
    QWidget ventana;
    QWidget* w = Abre(caja, ventana);
    QVERIFY(w);
    QWidget* destino = Destino(w);
    destino->setAcceptDrops(true);
    QTRY_VERIFY(destino->hasFocus());

    const QString texto = Texto(estado);
    const bool unaLinea = caja != Caja::Memo;
    bool tomado = false;
    {
      Avisos avisos;
      if (via == Via::Soltar) {
        DatosDeDueno datos(texto, DuenoDe(estado));
        tomado = Suelta(w, &datos);
      } else {
        const QClipboard::Mode modo =
            via == Via::ClicCentral ? QClipboard::Selection : QClipboard::Clipboard;
        QApplication::clipboard()->setMimeData(new DatosDeDueno(texto, DuenoDe(estado)), modo);
        switch (via) {
          case Via::CtrlV:
            QTest::keyClick(destino, Qt::Key_V, Qt::ControlModifier);
            break;
          case Via::ShiftInsert:
            QTest::keyClick(destino, Qt::Key_Insert, Qt::ShiftModifier);
            break;
          case Via::Menu:
            PegaConMenu(w);
            // The offscreen platform leaves no window active once a pop-up has gone, where
            // the desktop gives the window its activation back.
            if (!ventana.isActiveWindow()) {
              ventana.activateWindow();
              QVERIFY(QTest::qWaitForWindowActive(&ventana));
            }
            break;
          case Via::ClicCentral:
            QTest::mouseClick(Superficie(w), Qt::MiddleButton);
            break;
          case Via::Soltar:
            break;
        }
      }
      QApplication::processEvents();
      QApplication::processEvents();

      QString esperado;
      switch (estado) {
        case Estado::Dura:
        case Estado::UnaVez:
          esperado = texto;
          break;
        case Estado::Saltos:
          esperado = unaLinea ? QStringLiteral("Ana Luz Sol") : QStringLiteral("Ana\nLuz\nSol");
          break;
        case Estado::Mega:
          // What the box holds: a memo its limit, a line edit its maximum length.
          esperado = texto.left(unaLinea ? 32767 : 300);
          break;
        case Estado::Ido:
        case Estado::No1252:
          break;
      }
      QCOMPARE(TextoDe(w), esperado);
      if (via == Via::Soltar) QCOMPARE(tomado, !esperado.isEmpty());

      if (estado == Estado::No1252) {
        QTRY_COMPARE(avisos.Textos().size(), 1);
        QVERIFY2(avisos.Textos()[0].contains(QString::fromUtf8("ł (U+0142)")),
                 qPrintable(avisos.Textos()[0]));
      } else if (estado == Estado::Saltos && unaLinea) {
        QTRY_COMPARE(avisos.Textos().size(), 1);
        QVERIFY2(avisos.Textos()[0].contains(QString::fromUtf8("una sola línea")),
                 qPrintable(avisos.Textos()[0]));
      } else {
        QTest::qWait(20);
        QVERIFY2(avisos.Textos().isEmpty(), qPrintable(avisos.Textos().join(u'|')));
      }
    }
    // The box goes on: a key typed goes where the paste was to go (a cell's editor closed as
    // its window lost the activation opened again).
    if (auto* t = qobject_cast<QTableWidget*>(w); t && !qobject_cast<QLineEdit*>(Destino(w))) {
      t->setFocus();
      QTest::keyClick(t, Qt::Key_F2);
      destino = Destino(w);
      QVERIFY(qobject_cast<QLineEdit*>(destino));
      QTest::keyClick(destino, Qt::Key_End);
    }
    QTRY_VERIFY(destino->hasFocus());
    const QString antes = TextoDe(w);
    if (estado != Estado::Mega) {
      QTest::keyClicks(destino, QStringLiteral("s"));
      QCOMPARE(TextoDe(w), antes + QStringLiteral("s"));
    }
    QApplication::clipboard()->clear(QClipboard::Clipboard);
    if (QApplication::clipboard()->supportsSelection())
      QApplication::clipboard()->clear(QClipboard::Selection);
  }

  // On the desktop, another program owns the clipboard and the selection: a box takes its
  // text once; once the program has closed (or after it served once) nothing owns them,
  // and a paste takes nothing, with no crash, and the box goes on.
  void otroProgramaSeVa_data() {
    QTest::addColumn<Caja>("caja");
    QTest::addColumn<Via>("via");
    QTest::addColumn<bool>("unaVez");
    const std::pair<const char*, Caja> cajas[] = {
        {"linea", Caja::Linea}, {"memo", Caja::Memo}, {"celda", Caja::Celda}};
    const std::pair<const char*, Via> vias[] = {{"Ctrl+V", Via::CtrlV},
                                                {"Shift+Insert", Via::ShiftInsert},
                                                {"menu", Via::Menu},
                                                {"clic central", Via::ClicCentral}};
    for (const auto& [nc, c] : cajas)
      for (const auto& [nv, v] : vias)
        for (bool unaVez : {false, true})
          QTest::addRow("%s, %s, %s", nc, nv, unaVez ? "sirve una vez" : "se cierra")
              << c << v << unaVez;
  }

  void otroProgramaSeVa() {
    if (!testing_support::EnEscritorio())
      QSKIP("another program owning the clipboard needs a real X desktop");
    QFETCH(Caja, caja);
    QFETCH(Via, via);
    QFETCH(bool, unaVez);
    QWidget ventana;
    QWidget* w = Abre(caja, ventana);
    QVERIFY(w);
    const QClipboard::Mode modo =
        via == Via::ClicCentral ? QClipboard::Selection : QClipboard::Clipboard;
    auto pega = [&] {
      QWidget* destino = Destino(w);
      switch (via) {
        case Via::CtrlV:
          QTest::keyClick(destino, Qt::Key_V, Qt::ControlModifier);
          break;
        case Via::ShiftInsert:
          QTest::keyClick(destino, Qt::Key_Insert, Qt::ShiftModifier);
          break;
        case Via::Menu:
          PegaConMenu(w);
          break;
        default:
          QTest::mouseClick(Superficie(w), Qt::MiddleButton, {}, Superficie(w)->rect().center());
          break;
      }
      QApplication::processEvents();
    };
    const QString esperado =
        caja == Caja::Memo ? QStringLiteral("Ana\nLuz") : QStringLiteral("Ana Luz");
    {
      Avisos avisos;
      OtroDueno dueno;
      QVERIFY(dueno.Abre(QStringLiteral("Ana\nLuz"), unaVez, modo));
      QTRY_VERIFY(HayTexto(modo));
      pega();
      QTRY_COMPARE(TextoDe(w), esperado);
      if (caja != Caja::Memo) QTRY_COMPARE(avisos.Textos().size(), 1);
      dueno.Cierra();
      // Nothing owns it now: the clipboard's data lists no format.
      QTRY_VERIFY(!HayTexto(modo));
      pega();
      QTest::qWait(50);
      QCOMPARE(TextoDe(w), esperado);
    }
    // The box goes on.
    QWidget* destino = Destino(w);
    QVERIFY(destino);
    QTRY_VERIFY(destino->hasFocus());
    QTest::keyClicks(destino, QStringLiteral("s"));
    QCOMPARE(TextoDe(w), esperado + QStringLiteral("s"));
  }
};

QTEST_MAIN(PegadoCajasTest)
#include "PegadoCajasTest.moc"
