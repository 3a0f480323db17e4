/*
 * Tests for the Qt message service, each run against the real modal QMessageBox that a blocking
 * show() or showList() call opens. Before that call, a test arms a timer that ticks inside the
 * box's modal event loop, finds the active box, records what it displays in a Seen, and then
 * clicks or keys one of its buttons so the call returns. A ten-second fallback rejects any open
 * message box, so a box that is never found makes the test fail instead of hanging. Other tests
 * cover the list layout, the base service's showList, default buttons and the globally installed
 * service.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

#include "platform/qt/QtMessageService.h"
#include "platform/qt/QtText.h"

// These enum types must be declared metatypes so the QTest data columns and QFETCH can carry them.
Q_DECLARE_METATYPE(plat::MsgButtons)
Q_DECLARE_METATYPE(plat::MsgAnswer)
Q_DECLARE_METATYPE(QMessageBox::StandardButton)
Q_DECLARE_METATYPE(QMessageBox::StandardButtons)

namespace {

// What the test saw of the box while it was open.
struct Seen {
  // This is set only once the poll has found the box; tests check it first, because every other
  // field keeps its default until then.
  bool shown = false;
  Qt::TextFormat format = Qt::AutoText;
  QString caption;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
  int labelWidth = 0;  // the text's label, as laid out
  QFont labelFont;
};

// Polls for the modal box that show() opens, records it and clicks `press`. Should the
// box never be found, every open box is closed after a while so the test fails, not hangs.
void pressWhenShown(Seen& seen, QMessageBox::StandardButton press) {
  // The timer is created without a parent. It is deleted by deleteLater once the box is handled,
  // or by the fallback below.
  auto* poll = new QTimer;
  poll->setInterval(10);
  QObject::connect(poll, &QTimer::timeout, [poll, &seen, press] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // The first ticks may come before the box is active and visible; returning early just keeps
    // the 10 ms polling going.
    if (!box || !box->isVisible()) return;
    // Stopping here means the box is recorded and answered only once, even though more ticks could
    // still be due.
    poll->stop();
    poll->deleteLater();
    seen.shown = true;
    seen.format = box->textFormat();
    seen.caption = box->windowTitle();
    seen.text = box->text();
    // This is the object name of QMessageBox's own text label. If it is not found, labelWidth
    // stays 0 and the width check fails.
    if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
      seen.labelWidth = label->contentsRect().width();
      seen.labelFont = label->font();
    }
    seen.icon = box->icon();
    seen.buttons = box->standardButtons();
    // A box with no default button records NoButton instead of asking standardButton for a null
    // pointer.
    seen.defaultButton =
        box->defaultButton() ? box->standardButton(box->defaultButton()) : QMessageBox::NoButton;
    // button() returns null when the box lacks the requested button. Rejecting the box then ends
    // show() with an answer the test will not expect.
    QAbstractButton* button = box->button(press);
    if (button)
      QTest::mouseClick(button, Qt::LeftButton);
    else
      box->reject();
  });
  poll->start();
  // The QPointer turns null once deleteLater has destroyed the timer, so a live guard means the
  // box was never found.
  QTimer::singleShot(10000, [guard = QPointer<QTimer>(poll)] {
    if (!guard) return;  // the box was found and answered
    // Deleting the timer stops the polling. Rejecting every message box then lets show() return,
    // so the assertions run and fail.
    delete guard.data();
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* box = qobject_cast<QMessageBox*>(w)) box->reject();
  });
}

}  // namespace

class QtMessageServiceTest : public QObject {
  Q_OBJECT
 private slots:
  // A folder named on a line of its own shows on one line: the box is wide enough for it.
  void aFolderOnItsOwnLineIsNotBroken() {
    plat::QtMessageService service;
    Seen seen;
    pressWhenShown(seen, QMessageBox::Ok);
    // The path has no spaces, so it cannot wrap at a word. The label must therefore be at least as
    // wide as the path's advance in the label's own font.
    const char* carpeta = "/home/usuario.de.prueba/Documentos/Tavimero/conversores";
    service.show(std::string("No se encuentra el programa conversor TransVastelSaga.exe en la "
                             "carpeta:\n") +
                     carpeta,
                 "Atenci\xF3n", plat::MsgIcon::Exclamation, plat::MsgButtons::Ok);
    QVERIFY(seen.shown);
    QVERIFY(seen.labelWidth >=
            QFontMetrics(seen.labelFont).horizontalAdvance(QLatin1String(carpeta)));
  }

  // Two hundred teachers past their limits: the box stays inside the screen, its list lies
  // between the text and the button and scrolls through every line, and the text keeps
  // its own label.
  void aLongListScrollsInsideTheScreen() {
    plat::QtMessageService service;
    QString lista;
    std::string enviada;
    // Two hundred lines are more than fit on a screen, which forces the list to scroll.
    for (int k = 1; k <= 200; ++k) {
      const std::string linea = "P" + std::to_string(k) + ": m\xE1s de 5 h los d\xED" "as: Lunes";
      // Each line sent to the service starts with a newline. The expected text in the list joins
      // the same lines without that leading newline.
      enviada += "\n" + linea;
      lista += (k > 1 ? QStringLiteral("\n") : QString()) + plat::toQString(linea);
    }
    bool visto = false;
    QRect caja, pantalla;
    int arribaLista = -1, abajoTexto = -1, arribaBotones = -1;
    QString leida, texto;
    bool desplaza = false;
    auto* poll = new QTimer;
    poll->setInterval(10);
    // Capturing by reference is enough here, because showList blocks until this handler has closed
    // the box.
    QObject::connect(poll, &QTimer::timeout, [&, poll] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible()) return;
      poll->stop();
      poll->deleteLater();
      visto = true;
      caja = box->frameGeometry();
      pantalla = box->screen()->availableGeometry();
      texto = box->text();
      // If the "ListaMensaje" editor is missing, leida stays empty and arribaLista stays -1, and
      // the checks below fail.
      if (auto* l = box->findChild<QPlainTextEdit*>(QStringLiteral("ListaMensaje"))) {
        leida = l->toPlainText();
        arribaLista = l->geometry().top();
        // A scroll bar maximum above zero means the editor holds more lines than it shows.
        desplaza = l->verticalScrollBar()->maximum() > 0;
      }
      if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
        abajoTexto = label->geometry().bottom();
      if (auto* b = box->button(QMessageBox::Ok)) {
        // The button's top is mapped into box coordinates before the click closes the box.
        arribaBotones = b->mapTo(box, QPoint(0, 0)).y();
        QTest::mouseClick(b, Qt::LeftButton);
      } else {
        box->reject();
      }
    });
    poll->start();
    service.showList("Estos profesores pasan de su M\xE1x h/d\xED" "a:", enviada, "Advertencia",
                     plat::MsgIcon::Exclamation);
    QVERIFY(visto);
    QCOMPARE(texto, QStringLiteral(u"Estos profesores pasan de su M\u00E1x h/d\u00EDa:"));
    QCOMPARE(leida, lista);
    QVERIFY(desplaza);
    // The check passes if the box lies within the available screen area or is no taller than it.
    // On failure it prints both heights.
    QVERIFY2(pantalla.contains(caja) || caja.height() <= pantalla.height(),
             qPrintable(QStringLiteral("%1 en %2").arg(caja.height()).arg(pantalla.height())));
    QVERIFY(abajoTexto < arribaLista);
    QVERIFY(arribaLista < arribaBotones);
  }

  // Where no box shows the list apart, it follows the text.
  void aServiceWithoutAListPartShowsTheListAfterTheText() {
    // Guion overrides only show(), so the showList call below runs the base MessageService
    // version. That version must pass the text and the list to show() as one string.
    struct Guion : plat::MessageService {
      std::string visto;
      plat::MsgAnswer show(std::string_view text, std::string_view, plat::MsgIcon,
                           plat::MsgButtons) override {
        visto = std::string(text);
        return plat::MsgAnswer::Ok;
      }
    } guion;
    guion.showList("Profesores:", "\nP1: uno\nP2: dos", "Advertencia", plat::MsgIcon::Exclamation);
    QCOMPARE(guion.visto, std::string("Profesores:\nP1: uno\nP2: dos"));
  }

  void questionIsPlainTextAndAnswersNo() {
    plat::QtMessageService service;
    Seen seen;
    pressWhenShown(seen, QMessageBox::No);
    // The text holds markup and narrow non-ASCII bytes. The box must show the markup literally
    // (PlainText) and display the bytes as the wide string compared below.
    const plat::MsgAnswer answer =
        service.show("<b>\xBFGuardar los cambios?</b> Atenci\xF3n: 1\xBD horas \x80", "Atenci\xF3n",
                     plat::MsgIcon::Question, plat::MsgButtons::YesNo);
    QVERIFY(seen.shown);
    QCOMPARE(seen.format, Qt::PlainText);
    QCOMPARE(seen.caption, QStringLiteral(u"Atenci\u00F3n"));
    QCOMPARE(
        seen.text,
        QStringLiteral(u"<b>\u00BFGuardar los cambios?</b> Atenci\u00F3n: 1\u00BD horas \u20AC"));
    QCOMPARE(seen.icon, QMessageBox::Question);
    QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Yes | QMessageBox::No));
    // With YesNo, Yes is the default button.
    QCOMPARE(seen.defaultButton, QMessageBox::Yes);
    QCOMPARE(answer, plat::MsgAnswer::No);
  }

  void eachButtonGivesItsAnswer_data() {
    QTest::addColumn<plat::MsgButtons>("buttons");
    QTest::addColumn<QMessageBox::StandardButtons>("expectedButtons");
    QTest::addColumn<QMessageBox::StandardButton>("press");
    QTest::addColumn<plat::MsgAnswer>("answer");
    using B = QMessageBox;
    // Each row gives the service's button set, the standard buttons the box must show, the button
    // to press and the answer show() must return.
    QTest::newRow("ok") << plat::MsgButtons::Ok << B::StandardButtons(B::Ok) << B::Ok
                        << plat::MsgAnswer::Ok;
    QTest::newRow("ok-cancel: cancel")
        << plat::MsgButtons::OkCancel << B::StandardButtons(B::Ok | B::Cancel) << B::Cancel
        << plat::MsgAnswer::Cancel;
    QTest::newRow("ok-cancel: ok")
        << plat::MsgButtons::OkCancel << B::StandardButtons(B::Ok | B::Cancel) << B::Ok
        << plat::MsgAnswer::Ok;
    QTest::newRow("yes-no: yes") << plat::MsgButtons::YesNo << B::StandardButtons(B::Yes | B::No)
                                 << B::Yes << plat::MsgAnswer::Yes;
    QTest::newRow("yes-no-cancel: cancel")
        << plat::MsgButtons::YesNoCancel << B::StandardButtons(B::Yes | B::No | B::Cancel)
        << B::Cancel << plat::MsgAnswer::Cancel;
    QTest::newRow("yes-no-cancel: no")
        << plat::MsgButtons::YesNoCancel << B::StandardButtons(B::Yes | B::No | B::Cancel) << B::No
        << plat::MsgAnswer::No;
    QTest::newRow("yes-no, no by default: yes")
        << plat::MsgButtons::YesNoDefaultNo << B::StandardButtons(B::Yes | B::No) << B::Yes
        << plat::MsgAnswer::Yes;
  }

  // The button Enter presses: No where a Yes would throw work away.
  void enterPressesTheDefaultButton_data() {
    QTest::addColumn<plat::MsgButtons>("buttons");
    QTest::addColumn<plat::MsgAnswer>("answer");
    QTest::newRow("yes-no") << plat::MsgButtons::YesNo << plat::MsgAnswer::Yes;
    QTest::newRow("yes-no, no by default")
        << plat::MsgButtons::YesNoDefaultNo << plat::MsgAnswer::No;
  }

  void enterPressesTheDefaultButton() {
    QFETCH(plat::MsgButtons, buttons);
    QFETCH(plat::MsgAnswer, answer);
    plat::QtMessageService service;
    auto answered = std::make_shared<bool>(false);
    // A zero-delay single shot fires once inside the modal loop. If no box is active by then, only
    // the ten-second fallback closes it.
    QTimer::singleShot(0, [answered] {
      QWidget* foco = QApplication::focusWidget();
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      *answered = true;
      // Return goes to the focused widget inside the box, or else to the box itself, so the box's
      // default button handles it.
      QTest::keyClick(foco && box->isAncestorOf(foco) ? foco : box, Qt::Key_Return);
    });
    // Should the box not be found, it is closed after a while so the test fails, not hangs.
    QTimer::singleShot(10000, [answered] {
      // The flag is shared so the ten-second callback can still read it after this test has
      // returned.
      if (*answered) return;
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w)) box->reject();
    });
    QCOMPARE(service.show("Texto", "T\xEDtulo", plat::MsgIcon::Question, buttons), answer);
  }

  void eachButtonGivesItsAnswer() {
    QFETCH(plat::MsgButtons, buttons);
    QFETCH(QMessageBox::StandardButtons, expectedButtons);
    QFETCH(QMessageBox::StandardButton, press);
    QFETCH(plat::MsgAnswer, answer);
    plat::QtMessageService service;
    Seen seen;
    pressWhenShown(seen, press);
    // The Stop icon must appear as QMessageBox::Critical.
    const plat::MsgAnswer got = service.show("Texto", "T\xEDtulo", plat::MsgIcon::Stop, buttons);
    QVERIFY(seen.shown);
    QCOMPARE(seen.buttons, expectedButtons);
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QCOMPARE(got, answer);
  }

  void headlessCallersReachTheInstalledService() {
    plat::QtMessageService service;
    // The service is installed globally and reset to null after the call, so later callers never
    // reach this local service once it is destroyed.
    plat::setMessageService(&service);
    Seen seen;
    pressWhenShown(seen, QMessageBox::Ok);
    const plat::MsgAnswer got =
        plat::showMessage("Archivo incompatible.", "Atenci\xF3n", plat::MsgIcon::Exclamation);
    plat::setMessageService(nullptr);
    QVERIFY(seen.shown);
    QCOMPARE(seen.text, QStringLiteral("Archivo incompatible."));
    QCOMPARE(seen.icon, QMessageBox::Warning);
    QCOMPARE(got, plat::MsgAnswer::Ok);
  }
};

// QTEST_MAIN creates the QApplication that the message boxes and the modal loop need.
QTEST_MAIN(QtMessageServiceTest)
#include "QtMessageServiceTest.moc"
