/*
 * Qt Test checks of the import and export assistants, driven by choosing an item with SetItemIndex
 * and clicking their buttons. Each test gets a fresh temporary program folder and scripted message
 * service in init, and cleanup releases them in reverse order. Instala copies the test converter
 * program, from the path in TAVIMERO_CONVERSOR_PRUEBA, into the conversores folder under the name
 * the assistant looks for, with a .modo file beside it; the tests then read its .args file and
 * take the pid from it to check whether the process still runs. QTRY waits poll the event loop
 * until Esperando turns false.
 */
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "platform/Paths.h"
#include "platform/ProfileFile.h"
#include "platform/qt/QtText.h"
#include "shell/forms/TFormAsistenteExportar.h"
#include "shell/forms/TFormAsistenteImportarDatos.h"
#include "support/ModalPrueba.h"
#include "support/ScriptedMessages.h"
#include "support/TempProgramFolder.h"

namespace fs = std::filesystem;
using testing_support::ScriptedMessages;
using testing_support::TempProgramFolder;

namespace {

std::string Lee(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Signal 0 sends nothing and only tests that the process exists; pids of 0 or less are refused
// because kill treats them as process groups.
bool ProcesoVive(int pid) {
  return pid > 0 && ::kill(pid, 0) == 0;
}

// Parses the number after the first "pid="; a missing one gives -1, which ProcesoVive reports as
// not running.
int PidDe(const std::string& args) {
  const auto i = args.find("pid=");
  return i == std::string::npos ? -1 : std::atoi(args.c_str() + i + 4);
}

}  // namespace

class AsistentesIntercambioTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TempProgramFolder> carpeta_;
  std::unique_ptr<ScriptedMessages> mensajes_;

  // The stand-in converter installed under the name of a real one, in a mode.
  fs::path Instala(const char* nombre, const char* modo) {
    const fs::path destino = carpeta_->path() / "conversores" / nombre;
    fs::create_directories(destino.parent_path());
    fs::copy_file(TAVIMERO_CONVERSOR_PRUEBA, destino, fs::copy_options::overwrite_existing);
    // Owner read, write and execute, so the copy can be started.
    fs::permissions(destino, fs::perms::owner_all);
    // The mode goes in a file named after the converter plus ".modo".
    std::ofstream(destino.string() + ".modo") << modo;
    return destino;
  }
  // Reads Transformado from the Transformadores section of Tavimero.ini; the default 99 lets a
  // missing key be told apart from 0.
  int Transformado() {
    return plat::ProfileFile(carpeta_->path() / "Tavimero.ini")
        .readInteger("Transformadores", "Transformado", 99);
  }

 private slots:
  void init() {
    carpeta_ = std::make_unique<TempProgramFolder>();
    plat::scratchFolder();
    mensajes_ = std::make_unique<ScriptedMessages>();
  }
  void cleanup() {
    // Messages go before the folder, the reverse of their creation in init.
    mensajes_.reset();
    carpeta_.reset();
  }

  // The import assistant has 15 radio buttons, starts on item 0 with Back hidden, and once built
  // leaves Transformado at 0 rather than the default 99. The export assistant has 16 buttons and
  // no selection.
  void pagesAndComponents() {
    TFormAsistenteImportarDatos importar;
    QCOMPARE(importar.objectName(), QStringLiteral("FormAsistenteImportarDatos"));
    QCOMPARE(importar.size(), QSize(731, 361));
    QCOMPARE(importar.findChildren<QRadioButton*>().size(), 15);
    QCOMPARE(importar.ItemIndex(), 0);
    QCOMPARE(importar.LTitulo->text(), QStringLiteral("Asistente para importar datos"));
    QCOMPARE(importar.BCerrar->text(), QStringLiteral("Cerrar"));
    QCOMPARE(Transformado(), 0);
    importar.show();
    QVERIFY(importar.RadioGroup1->isVisible());
    QVERIFY(!importar.BAnterior->isVisible());
    QVERIFY(importar.BSiguiente->isVisible());

    TFormAsistenteExportar exportar;
    QCOMPARE(exportar.size(), QSize(634, 351));
    QCOMPARE(exportar.findChildren<QRadioButton*>().size(), 16);
    QCOMPARE(exportar.ItemIndex(), -1);
    QCOMPARE(exportar.BCerrar->text(), QStringLiteral("&Cerrar"));
    QCOMPARE(exportar.RadioGroup1->title(),
             plat::toQString("Seleccione su programa de gesti\xF3n de centros"));
  }

  // Item 2 needs no converter: Next closes the dialog at once with Tag 2.
  void importChoiceWithoutConverterCloses() {
    TFormAsistenteImportarDatos a;
    a.show();
    a.SetItemIndex(2);
    QTest::mouseClick(a.BSiguiente, Qt::LeftButton);
    QVERIFY(!a.isVisible());
    QCOMPARE(a.Tag(), 2);
  }

  // Mode "1": after Next the assistant waits with Back shown, then accepts with Tag 4 and
  // Transformado 1. The converter got "exportar" and a 0x value first, and ran with its own folder
  // as working folder.
  void converterThatSucceeds() {
    const fs::path conv = Instala("TransVastelDelphos.exe", "1");
    TFormAsistenteImportarDatos a;
    a.show();
    a.SetItemIndex(4);
    QTest::mouseClick(a.BSiguiente, Qt::LeftButton);
    QVERIFY(a.Esperando());
    QVERIFY(a.BAnterior->isVisible());
    QVERIFY(!a.RadioGroup1->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!a.Esperando(), 60000);
    QVERIFY(!a.isVisible());
    QCOMPARE(a.result(), int(QDialog::Accepted));
    QCOMPARE(a.Tag(), 4);
    QCOMPARE(a.Logica().Transformado(), 1);
    const std::string args = Lee(conv.string() + ".args");
    // rfind with position 0 matches only at the start, so this is a prefix test.
    QVERIFY2(args.rfind("exportar\n0x", 0) == 0, args.c_str());
    QVERIFY(args.find("cwd=" + conv.parent_path().string()) != std::string::npos);
    // It wrote its value and stayed: the assistant ended it.
    QTRY_VERIFY_WITH_TIMEOUT(!ProcesoVive(PidDe(args)), 5000);
  }

  // Mode "-1" is read back as Transformado -1 and the dialog still closes.
  void converterThatFails() {
    Instala("TransVastelSaga.exe", "-1");
    TFormAsistenteImportarDatos a;
    a.show();
    a.SetItemIndex(7);
    QTest::mouseClick(a.BSiguiente, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!a.Esperando(), 60000);
    QVERIFY(!a.isVisible());
    QCOMPARE(a.Logica().Transformado(), -1);  // the import command then abandons
  }

  // Modes "0" and "nada" give no answer; for each, the assistant names the converter in one
  // message, returns to step 1, and Cerrar then gives Tag -1 and result 2.
  void converterWithoutHandShakeIsReported() {
    for (const char* modo : {"0", "nada"}) {
      Instala("TransVastelSauce.exe", modo);
      mensajes_->clear();
      TFormAsistenteImportarDatos a;
      a.show();
      a.SetItemIndex(8);
      QTest::mouseClick(a.BSiguiente, Qt::LeftButton);
      QTRY_VERIFY_WITH_TIMEOUT(!a.Esperando(), 60000);
      QVERIFY(a.isVisible());
      // Back on the choice, to choose again or close.
      QCOMPARE(a.Paso(), 1);
      QVERIFY(a.RadioGroup1->isVisible());
      QVERIFY(a.BSiguiente->isVisible());
      QVERIFY(!a.BAnterior->isVisible());
      QCOMPARE(int(mensajes_->shown().size()), 1);
      QVERIFY(mensajes_->shown()[0].text.find("TransVastelSauce.exe") != std::string::npos);
      QTest::mouseClick(a.BCerrar, Qt::LeftButton);
      QCOMPARE(a.Tag(), -1);
      QCOMPARE(a.result(), 2);
    }
  }

  // Mode "duerme" keeps the converter running; once its pid shows in the args, Back ends it before
  // the click returns and goes back to step 1.
  void anteriorEndsTheConverter() {
    const fs::path conv = Instala("VastelIES.exe", "duerme");
    TFormAsistenteImportarDatos a;
    a.show();
    a.SetItemIndex(6);
    QTest::mouseClick(a.BSiguiente, Qt::LeftButton);
    QVERIFY(a.Esperando());
    QTRY_VERIFY_WITH_TIMEOUT(PidDe(Lee(conv.string() + ".args")) > 0, 5000);
    const int pid = PidDe(Lee(conv.string() + ".args"));
    QVERIFY(ProcesoVive(pid));
    QTest::mouseClick(a.BAnterior, Qt::LeftButton);
    QVERIFY(!ProcesoVive(pid));
    QCOMPARE(a.Paso(), 1);
    QVERIFY(a.RadioGroup1->isVisible());
    QVERIFY(!a.Esperando());
    // Backed out of "IES 2000": closing now imports nothing.
    QTest::mouseClick(a.BCerrar, Qt::LeftButton);
    QCOMPARE(a.Tag(), -1);
  }

  // Cerrar while the IES converter runs keeps the choice, Tag 6, but still ends the process.
  void iesSurvivesCerrar() {
    const fs::path conv = Instala("VastelIES.exe", "duerme");
    TFormAsistenteImportarDatos a;
    a.show();
    a.SetItemIndex(6);
    QTest::mouseClick(a.BSiguiente, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(PidDe(Lee(conv.string() + ".args")) > 0, 5000);
    const int pid = PidDe(Lee(conv.string() + ".args"));
    QTest::mouseClick(a.BCerrar, Qt::LeftButton);
    QCOMPARE(a.Tag(), 6);
    QVERIFY(!ProcesoVive(pid));
  }

  // No converter is installed for item 5, so nothing waits; the message names the missing program
  // and the assistant stays on its choice.
  void missingConverterIsReportedByName() {
    TFormAsistenteImportarDatos a;
    a.show();
    a.SetItemIndex(5);
    QTest::mouseClick(a.BSiguiente, Qt::LeftButton);
    QVERIFY(!a.Esperando());
    QCOMPARE(int(mensajes_->shown().size()), 1);
    QVERIFY(mensajes_->shown()[0].text.find("TransVastelValencia.exe") != std::string::npos);
    // The assistant stays on its choice: no empty page.
    QVERIFY(a.isVisible());
    QCOMPARE(a.Paso(), 1);
    QVERIFY(a.RadioGroup1->isVisible());
    QVERIFY(a.LTexto11->isVisible());
    QVERIFY(!a.BAnterior->isVisible());
  }

  // Escape closes the import assistant with Tag -1, but the export assistant ignores it and closes
  // only through Cerrar.
  void escapeClosesOnlyTheImportAssistant() {
    TFormAsistenteImportarDatos a;
    a.show();
    QTest::keyClick(&a, Qt::Key_Escape);
    QVERIFY(!a.isVisible());
    QCOMPARE(a.Tag(), -1);

    TFormAsistenteExportar e;
    e.show();
    QTest::keyClick(&e, Qt::Key_Escape);
    QVERIFY(e.isVisible());
    QTest::mouseClick(e.BCerrar, Qt::LeftButton);
    QVERIFY(!e.isVisible());
  }

  // AlAbrirse answers the dialog once it shows, so the modal call returns the chosen item, 1.
  void theCommandShowsTheImportAssistantModally() {
    // Answered once it shows, whenever that is.
    testing_support::AlAbrirse<TFormAsistenteImportarDatos>([](TFormAsistenteImportarDatos* a) {
      a->SetItemIndex(1);
      QTest::mouseClick(a->BSiguiente, Qt::LeftButton);
    });
    QCOMPARE(MuestraAsistenteImportar(nullptr), 1);
  }

  // Export item 15 finishes without a converter and reports "Proceso terminado"; item 3 runs the
  // same converter as import item 4, but its arguments start with "importar".
  void exportChoices() {
    TFormAsistenteExportar e;
    e.show();
    e.SetItemIndex(15);
    QTest::mouseClick(e.BSiguiente, Qt::LeftButton);
    QVERIFY(!e.isVisible());
    QCOMPARE(int(mensajes_->shown().size()), 1);
    QCOMPARE(mensajes_->shown()[0].text, std::string("Proceso terminado"));

    const fs::path conv = Instala("TransVastelDelphos.exe", "1");
    TFormAsistenteExportar d;
    d.show();
    d.SetItemIndex(3);
    QTest::mouseClick(d.BSiguiente, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!d.Esperando(), 60000);
    QVERIFY(!d.isVisible());
    QVERIFY(Lee(conv.string() + ".args").rfind("importar\n0x", 0) == 0);
  }
};

QTEST_MAIN(AsistentesIntercambioTest)
#include "AsistentesIntercambioTest.moc"
