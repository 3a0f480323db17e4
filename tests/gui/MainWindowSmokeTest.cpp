// The program's main window as a user meets it: it starts, shows its caption and its
// start menu, and closes.
#include <QMenuBar>
#include <QStackedWidget>
#include <QtTest>
#include <memory>

#include "files/modulo.h"
#include "model/Modelo.h"
#include "shell/forms/TMainForm.h"
#include "support/ScriptedMessages.h"
#include "support/TempProgramFolder.h"

class MainWindowSmokeTest : public QObject {
  Q_OBJECT
 private slots:
  void startsShowsItsCaptionAndCloses() {
    testing_support::TempProgramFolder carpeta;
    testing_support::ScriptedMessages mensajes;
    TDataMod dataMod;
    QVERIFY(static_cast<bool>(dataMod.EstadoBases()));
    auto w = std::make_unique<TMainForm>();
    QVERIFY(w->ModeloListo());
    QCOMPARE(MainForm, w.get());
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QVERIFY(w->windowTitle().startsWith(QStringLiteral("Tavimero  ")));
    QCOMPARE(w->objectName(), QStringLiteral("MainForm"));
    QVERIFY(!w->MenuDatosActivo());
    QCOMPARE(w->MenuInicio->actions().size(), 3);
    QVERIFY(w->PanelSBAbrir->isVisible());
    QVERIFY(!w->PanelSBGuardar->isVisible());
    QVERIFY(w->close());  // nothing modified: no question
    QVERIFY(mensajes.shown().empty());
    w.reset();
    QCOMPARE(MainForm, nullptr);
    QVERIFY(!ModeloReservado());
    // The program-wide settings file was written on the way out.
    QVERIFY(std::filesystem::exists(carpeta.path() / "TAVIMERO.CFG"));
  }
};

QTEST_MAIN(MainWindowSmokeTest)
#include "MainWindowSmokeTest.moc"
