// A paste or a drop into any text box, whatever the clipboard holds: data that lasts, an
// owner that serves once, an owner that has gone (data that lists no format: Qt's own
// insertion crashes on it), line breaks, characters the file cannot hold, a megabyte. The
// box never crashes, reads the data once and takes what it read; a one-line box holds one
// line (each break a blank, and a message says so), search and filter boxes too, which take
// any character; a paste or drop cut to the box's width beeps; a drop the box would refuse
// is refused as the drag enters, and one it would cut is taken as a copy, so the drag's
// source keeps its text.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCompleter>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QProcess>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

#include "platform/qt/GuardaCaracteres.h"
#include "platform/qt/ListaDesplegable.h"
#include "platform/qt/MemoLimitado.h"
#include "platform/qt/Pitido.h"
#include "support/DuenoPortapapeles.h"
#include "support/Escritorio.h"
#include "support/ModalPrueba.h"
#include "support/RaizFuentes.h"

namespace {

// A box whose text reaches a file (guarded by its window), and the boxes of a search or a
// filter, which the program's one-line rule alone guards as they show.
enum class Caja { Linea, Combo, Memo, Celda, Busqueda, ComboBusqueda };

bool SoloLinea(Caja c) {
  return c == Caja::Busqueda || c == Caja::ComboBusqueda;
}
enum class Estado { Dura, UnaVez, Ido, Saltos, No1252, Mega };
enum class Via { CtrlV, ShiftInsert, Menu, ClicCentral, Soltar };

using testing_support::DatosDeDueno;
using testing_support::Dueno;
using testing_support::Soltado;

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

// The texts of every message box that shows while it lives, each answered with OK once
// the user could answer it.
class Avisos {
 public:
  Avisos() { Mira(); }
  const QStringList& Textos() const { return textos_; }

 private:
  void Mira() {
    if (auto* m = qobject_cast<QMessageBox*>(listo_())) {
      textos_ << m->text();
      m->button(QMessageBox::Ok)->click();
    }
    QTimer::singleShot(5, &reloj_, [this] { Mira(); });
  }
  QObject reloj_;
  QStringList textos_;
  testing_support::ModalListo listo_;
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

// A drag from elsewhere, with a move, let go over the box.
Soltado Suelta(QWidget* caja, const QMimeData* datos) {
  return testing_support::SueltaEn(Superficie(caja), datos);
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
    case Caja::Busqueda:
      w = new QLineEdit(&ventana);
      break;
    case Caja::ComboBusqueda: {
      auto* c = new QComboBox(&ventana);
      c->setEditable(true);
      w = c;
      break;
    }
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

// How many times the desktop took the activation away from a window while no message of
// the program showed. A busy desktop does so now and then for a moment (as another
// program's clipboard goes, or a pop-up menu's grab ends), and a table's own cell editor
// closes, keeping its text, when its window loses the activation.
class ActivacionPerdida : public QObject {
 public:
  explicit ActivacionPerdida(QWidget* ventana) { ventana->installEventFilter(this); }
  int Veces() const { return veces_; }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::WindowDeactivate && !QApplication::activeModalWidget()) ++veces_;
    return false;
  }

 private:
  int veces_ = 0;
};

// Another program that owns the clipboard or the selection (tests/escritorio/
// dueno_portapapeles.py): it serves its text until it is closed, or only once.
class OtroDueno {
 public:
  ~OtroDueno() { Cierra(); }
  bool Abre(const QString& texto, bool unaVez, QClipboard::Mode modo) {
    proceso_.setProgram(QStringLiteral("/usr/bin/python3"));
    QStringList args{QString::fromStdString(
        (testing_support::raizFuentes() / "tests" / "escritorio" / "dueno_portapapeles.py").string()),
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
  // As the program does at start: every one-line box holds one line.
  void initTestCase() {
    plat::GuardaCadaLinea();
    QVERIFY(plat::CadaLineaGuardada());
  }

  // A line copied with its end, in every kind of one-line box (a number box too): the
  // value alone, as typing it gives, so a search finds what typing finds.
  void cadaCajaDeUnaLinea_data() {
    QTest::addColumn<int>("clase");
    QTest::addColumn<QString>("pegado");
    QTest::addColumn<QString>("esperado");
    const char* clases[] = {"linea de archivo", "busqueda", "combo de busqueda", "numero",
                            "celda de una vista cualquiera"};
    for (int c = 0; c < 5; ++c) {
      const bool numero = c == 3;
      QTest::addRow("%s, LF", clases[c])
          << c << (numero ? QStringLiteral("12\n") : QStringLiteral("BIO\n"))
          << (numero ? QStringLiteral("12") : QStringLiteral("BIO"));
      QTest::addRow("%s, CR LF", clases[c])
          << c << (numero ? QStringLiteral("12\r\n") : QStringLiteral("BIO\r\n"))
          << (numero ? QStringLiteral("12") : QStringLiteral("BIO"));
      if (!numero)
        QTest::addRow("%s, dentro", clases[c])
            << c << QStringLiteral("BIO\nGEO\n") << QStringLiteral("BIO GEO");
    }
  }
  void cadaCajaDeUnaLinea() {
    QFETCH(int, clase);
    QFETCH(QString, pegado);
    QFETCH(QString, esperado);
    QWidget ventana;
    ventana.resize(300, 200);
    QWidget* caja = nullptr;
    switch (clase) {
      case 0:
        caja = new QLineEdit(&ventana);
        plat::GuardaCaracteres(caja);
        break;
      case 1:
        caja = new QLineEdit(&ventana);
        break;
      case 2: {
        auto* c = new QComboBox(&ventana);
        c->setEditable(true);
        caja = c;
        break;
      }
      case 3: {
        auto* s = new QSpinBox(&ventana);
        s->setRange(0, 99);
        s->clear();
        caja = s;
        break;
      }
      default: {
        auto* t = new QTableWidget(1, 1, &ventana);
        t->setItem(0, 0, new QTableWidgetItem);
        caja = t;
        break;
      }
    }
    caja->setGeometry(10, 10, 250, 120);
    ventana.show();
    QVERIFY(QTest::qWaitForWindowActive(&ventana));
    caja->setFocus();
    QWidget* destino = caja;
    if (auto* t = qobject_cast<QTableWidget*>(caja)) {
      t->setCurrentCell(0, 0);
      QTest::keyClick(t, Qt::Key_F2);
      destino = QApplication::focusWidget();
      QVERIFY(qobject_cast<QLineEdit*>(destino));
    }
    QTRY_VERIFY(destino->hasFocus());
    Avisos avisos;
    QApplication::clipboard()->setText(pegado);
    QTest::keyClick(destino, Qt::Key_V, Qt::ControlModifier);
    QApplication::processEvents();
    QString visto;
    if (auto* l = qobject_cast<QLineEdit*>(destino)) visto = l->text();
    if (auto* c = qobject_cast<QComboBox*>(caja)) visto = c->currentText();
    if (auto* s = qobject_cast<QSpinBox*>(caja)) {
      visto = s->text();
      QCOMPARE(s->value(), esperado.toInt());
    }
    QCOMPARE(visto, esperado);
    // An inner break is a blank, and the box says so; a trailing one is no part of it.
    QTRY_COMPARE(avisos.Textos().size(), esperado.contains(u' ') ? 1 : 0);
  }

  // A drop-down box (the program's lookup box), its list open or closed: a paste by
  // Ctrl+V, Shift+Insert or the middle button follows the one-line rule, and an empty
  // clipboard changes nothing; with the list open the paste goes where the user's text is,
  // never into the list's mark.
  void cajaDesplegable_data() {
    QTest::addColumn<int>("abierta");  // 0 closed, 1 opened by typing, 2 by F4
    QTest::addColumn<Via>("via");
    QTest::addColumn<QString>("pegado");  // null: an empty clipboard
    QTest::addColumn<QString>("esperado");
    const std::pair<const char*, Via> vias[] = {
        {"Ctrl+V", Via::CtrlV}, {"Shift+Insert", Via::ShiftInsert}, {"clic central", Via::ClicCentral}};
    const char* const estados[] = {"cerrada", "abierta tecleando", "abierta con F4"};
    for (int abierta : {0, 1, 2}) {
      // Closed, the box holds "LEN", the cursor at its end; opened by typing, "MA" was typed
      // and the list marks "MAT"; opened by F4, "LEN" is selected whole and a key's paste
      // replaces it (the middle button adds at the cursor, as the desktop's does).
      const QString antes = abierta == 1 ? QStringLiteral("MA") : QStringLiteral("LEN");
      for (const auto& [nv, v] : vias) {
        const QString queda = abierta == 2 && v != Via::ClicCentral ? QString() : antes;
        const char* estado = estados[abierta];
        QTest::addRow("%s, %s, X LF Y", estado, nv) << abierta << v << QStringLiteral("X\nY")
                                                     << queda + QStringLiteral("X Y");
        QTest::addRow("%s, %s, nombre LF", estado, nv)
            << abierta << v << QStringLiteral("NAME\n") << queda + QStringLiteral("NAME");
        QTest::addRow("%s, %s, portapapeles vacio", estado, nv) << abierta << v << QString() << antes;
      }
    }
  }
  void cajaDesplegable() {
    QFETCH(int, abierta);
    QFETCH(Via, via);
    QFETCH(QString, pegado);
    QFETCH(QString, esperado);
    if (via == Via::ClicCentral && !QApplication::clipboard()->supportsSelection())
      QSKIP("no selection to paste with the middle button on this platform");
    QWidget ventana;
    ventana.resize(300, 200);
    auto* caja = new CajaDesplegable(&ventana);
    caja->setGeometry(10, 10, 200, 28);
    caja->PonEntradas(ModeloDeFilas({}, {{QStringLiteral("MAT")}, {QStringLiteral("MAX")},
                                         {QStringLiteral("LEN")}},
                                    nullptr),
                      QStringLiteral("Lista"));
    caja->setEditText(QStringLiteral("LEN"));
    ventana.show();
    QVERIFY(QTest::qWaitForWindowActive(&ventana));
    QLineEdit* linea = caja->lineEdit();
    linea->setFocus();
    QTRY_VERIFY(linea->hasFocus());
    linea->end(false);
    QWidget* lista = caja->Lista()->Completa()->popup();
    if (abierta == 1) {
      linea->selectAll();
      QTest::keyClicks(linea, QStringLiteral("MA"));
    } else if (abierta == 2) {
      QTest::keyClick(linea, Qt::Key_F4);
    }
    if (abierta) QTRY_VERIFY(lista->isVisible());
    const QClipboard::Mode modo =
        via == Via::ClicCentral ? QClipboard::Selection : QClipboard::Clipboard;
    if (pegado.isNull())
      QApplication::clipboard()->clear(modo);
    else
      QApplication::clipboard()->setText(pegado, modo);
    {
      Avisos avisos;
      // Where the user's key or click goes: to the open list, which has the keyboard and
      // the pointer, else to the box.
      QWidget* destino = lista->isVisible() ? lista : static_cast<QWidget*>(linea);
      switch (via) {
        case Via::CtrlV:
          QTest::keyClick(destino, Qt::Key_V, Qt::ControlModifier);
          break;
        case Via::ShiftInsert:
          QTest::keyClick(destino, Qt::Key_Insert, Qt::ShiftModifier);
          break;
        default: {
          const QPoint punto = destino->mapFromGlobal(linea->mapToGlobal(linea->rect().center()));
          QTest::mouseClick(destino, Qt::MiddleButton, Qt::NoModifier, punto);
          break;
        }
      }
      QApplication::processEvents();
      QCOMPARE(caja->currentText(), esperado);
      QTRY_COMPARE(avisos.Textos().size(), esperado.contains(u' ') ? 1 : 0);
    }
  }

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
    const std::pair<const char*, Caja> cajas[] = {
        {"linea", Caja::Linea},       {"combo", Caja::Combo},
        {"memo", Caja::Memo},         {"celda", Caja::Celda},
        {"busqueda", Caja::Busqueda}, {"combo de busqueda", Caja::ComboBusqueda}};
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
    Soltado soltado;
    const int pitidos = plat::PitidosDados();
    {
      Avisos avisos;
      if (via == Via::Soltar) {
        DatosDeDueno datos(texto, DuenoDe(estado));
        soltado = Suelta(w, &datos);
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
        case Estado::No1252:
          // A search takes what it is given; a box of a file refuses it.
          if (SoloLinea(caja)) esperado = texto;
          break;
        case Estado::Ido:
          break;
      }
      // After a message about the paste, the desktop gives the window its activation back
      // in its own time, and the focus with it: the text shows in the editor from then on.
      QTRY_COMPARE(TextoDe(w), esperado);
      if (via == Via::Soltar) {
        // Refused as it entered: the source was never told it could drop, so a move keeps
        // its text; cut, it hears a copy.
        QCOMPARE(soltado.entro, !esperado.isEmpty());
        QCOMPARE(soltado.tomado, !esperado.isEmpty());
        QCOMPARE(soltado.accion, esperado.isEmpty()       ? Qt::IgnoreAction
                                 : estado == Estado::Mega ? Qt::CopyAction
                                                          : Qt::MoveAction);
      }
      // A text cut to the box's width beeps.
      if (estado == Estado::Mega) QVERIFY(plat::PitidosDados() > pitidos);

      if (estado == Estado::No1252 && !SoloLinea(caja)) {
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
    // Once a message has gone, the desktop gives the window its activation back in its own
    // time, and the user goes on from then.
    QVERIFY(QTest::qWaitForWindowActive(&ventana));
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
    const ActivacionPerdida perdida(&ventana);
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
    // The box goes on, once the desktop has given the window its activation back (or, where
    // a busy desktop has left no window active, once the user has clicked the window).
    if (!QTest::qWaitForWindowActive(&ventana)) QVERIFY(testing_support::ClicEnVentana(&ventana));
    if (auto* t = qobject_cast<QTableWidget*>(w); t && !t->indexWidget(t->model()->index(0, 0))) {
      // Neither the paste nor its message closes the cell's editor: only the desktop's
      // taking the activation away does, keeping the text, and then the user opens it
      // again and goes to the end of its text.
      QVERIFY2(perdida.Veces() > 0,
               "the cell's editor closed while its window kept the activation");
      QCOMPARE(t->item(0, 0)->text(), esperado);
      QTest::keyClick(t, Qt::Key_F2);
      QVERIFY(t->indexWidget(t->model()->index(0, 0)));
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    }
    QWidget* destino = Destino(w);
    QVERIFY(destino);
    QTRY_VERIFY(destino->hasFocus());
    QTest::keyClicks(destino, QStringLiteral("s"));
    QCOMPARE(TextoDe(w), esperado + QStringLiteral("s"));
  }
};

QTEST_MAIN(PegadoCajasTest)
#include "PegadoCajasTest.moc"
