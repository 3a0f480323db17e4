/*
 * Tests the wizard that merges two schedule files, over small data files written into a temporary
 * folder. Each test puts the two paths straight into the page-1 labels and advances with the
 * mouse. Page 2 reads the files' hours and proposes where each one starts in the combined day, and
 * Next on page 2 runs the merge into the global model. ScriptedMessages records every message, so
 * the tests check the recorded texts. The tests that read the model reserve it with ReservaModelo
 * and release it with LiberaModelo.
 */
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <cstring>
#include <string>
#include <vector>

#include "files/ArchivoDatos.h"
#include "files/forms/TFormAsistenteFundirHorarios.h"
#include "model/Consistencia.h"
#include "model/Modelo.h"
#include "platform/BinaryIO.h"
#include "platform/FixedText.h"
#include "platform/Paths.h"
#include "platform/qt/QtText.h"
#include "support/EscuelaDosPiezas.h"
#include "support/ScriptedMessages.h"
#include "support/TempProgramFolder.h"

namespace {

// A header-only data file of the version and hours given (enough for the header check).
std::string Cabecera(char version, int horas) {
  // Only the version letter and the hour count change between the files made in init; the rest of
  // the header stays fixed.
  return std::string("VASTEL-V") + version + ".00E 5 " + std::to_string(horas) +
         " 0 0 0 0 0 0 0 0 0 0 0 0 0 0 5 2 0 0 0 0 0 0 0 0 0 0 0 0 ";
}

}  // namespace

class TFormAsistenteFundirHorariosTest : public QObject {
  Q_OBJECT

  testing_support::TempProgramFolder* carpeta_ = nullptr;
  // Both are created in init and deleted in cleanup, so every test starts with an empty folder and
  // an empty message record.
  testing_support::ScriptedMessages* mensajes_ = nullptr;

  // The path is converted to Windows-1252 text, the form that the labels and the wizard's file
  // routines are given here.
  std::string Ruta(const char* nombre) { return plat::pathTo1252(carpeta_->path() / nombre); }

  // The wizard on page 2 over two files.
  void APagina2(TFormAsistenteFundirHorarios& w, const std::string& r1, const std::string& r2) {
    // The labels are filled without the file dialog; the checks on the two files run on the Next
    // click.
    w.LHorario11->setText(plat::toQString(r1));
    w.LHorario12->setText(plat::toQString(r2));
    QTest::mouseClick(w.BSiguiente, Qt::LeftButton);
  }

 private slots:
  void init() {
    carpeta_ = new testing_support::TempProgramFolder;
    mensajes_ = new testing_support::ScriptedMessages;
    // Six hours, five hours, and a file of version 'L' instead of 'M'; the last one is what the
    // incompatible-file test opens.
    carpeta_->write("SEIS.DAT", Cabecera('M', 6));
    carpeta_->write("CINCO.DAT", Cabecera('M', 5));
    carpeta_->write("VIEJO.DAT", Cabecera('L', 5));
  }
  void cleanup() {
    // Deleted in reverse order of creation.
    delete mensajes_;
    delete carpeta_;
  }

  void CreatesOnPageOneWithItsComponents() {
    TFormAsistenteFundirHorarios w;
    QCOMPARE(w.windowTitle(), plat::toQString("Asistente para combinar horarios"));
    QCOMPARE(w.size(), QSize(507, 244));
    QCOMPARE(w.Pagina, 1);
    QCOMPARE(w.Tag, 0);
    QVERIFY(w.LHorario11->text().isEmpty());
    QVERIFY(w.LHorario12->text().isEmpty());
    // Every named child must exist; QVERIFY2 reports which name was missing.
    for (const char* nombre :
         {"Draw3Dbajo", "LTitulo",          "BAnterior",  "BSiguiente",    "BAyuda",
          "BCerrar",    "Draw3D1",          "LTexto11",   "LTexto12",      "BHorario1",
          "BHorario2",  "LHorario11",       "LHorario12", "Draw3D2",       "LTexto21",
          "LTexto22",   "LHorario",         "LHoras",     "LComienzo",     "LHorario21",
          "LHorario22", "LnHoras1",         "LnHoras2",   "EdCom1",        "EdCom2",
          "LHorComb",   "LComienzoHorComb", "LComHor",    "LFinalHorComb", "LFinHor",
          "Draw3D3",    "LTexto3"})
      QVERIFY2(w.findChild<QWidget*>(QString::fromLatin1(nombre)), nombre);
    // isVisible is false for a window that was never shown, so the page frames are checked only
    // after show().
    w.show();
    QVERIFY(w.Draw3D1->isVisible());
    QVERIFY(!w.Draw3D2->isVisible());
    QCOMPARE(w.BHorario1->text(), QStringLiteral("&Horario &1"));
  }

  void TheFileButtonsFillTheirLabels() {
    TFormAsistenteFundirHorarios w;
    std::vector<std::string> elegidos = {"", Ruta("SEIS.DAT"), Ruta("CINCO.DAT")};
    // The file dialog is replaced by a queue of answers: the empty first answer acts as a cancel,
    // and each call takes and removes the front one.
    w.OpenDialog1 = [&elegidos](QWidget*) {
      const std::string r = elegidos.front();
      elegidos.erase(elegidos.begin());
      return r;
    };
    w.show();
    QTest::mouseClick(w.BHorario1, Qt::LeftButton);  // cancelled: nothing
    QVERIFY(w.LHorario11->text().isEmpty());
    QTest::mouseClick(w.BHorario1, Qt::LeftButton);
    QTest::mouseClick(w.BHorario2, Qt::LeftButton);
    QCOMPARE(w.LHorario11->text(), plat::toQString(Ruta("SEIS.DAT")));
    QCOMPARE(w.LHorario12->text(), plat::toQString(Ruta("CINCO.DAT")));
  }

  void PageTwoProposesTheStartsAndTheCombinedDay() {
    TFormAsistenteFundirHorarios w;
    w.show();
    APagina2(w, Ruta("SEIS.DAT"), Ruta("CINCO.DAT"));
    QCOMPARE(w.Pagina, 2);
    QVERIFY(w.Draw3D2->isVisible());
    QVERIFY(!w.Draw3D1->isVisible());
    QCOMPARE(w.LHorario21->text(), QStringLiteral("SEIS.DAT"));
    QCOMPARE(w.LnHoras1->text(), QStringLiteral("6"));
    QCOMPARE(w.LnHoras2->text(), QStringLiteral("5"));
    // The second file starts after the first file's 6 hours, at 7, and the combined day runs from
    // 1 to 6 + 5 = 11.
    QCOMPARE(w.EdCom1->text(), QStringLiteral("1"));
    QCOMPARE(w.EdCom2->text(), QStringLiteral("7"));
    QCOMPARE(w.LComHor->text(), QStringLiteral("1"));
    QCOMPARE(w.LFinHor->text(), QStringLiteral("11"));
    QCOMPARE(w.ArchivosValidos, 2);

    // Both starts at 1: the larger day. Starts 3 and 1: hours 1 to 8.
    w.EdCom2->selectAll();
    QTest::keyClicks(w.EdCom2, "1");
    // With both starting at 1, the day ends at the larger count, max(6, 5) = 6.
    QCOMPARE(w.LFinHor->text(), QStringLiteral("6"));
    w.EdCom1->selectAll();
    QTest::keyClicks(w.EdCom1, "3");
    QCOMPARE(w.LComHor->text(), QStringLiteral("1"));
    // The first file then covers 3 to 8 and the second 1 to 5, so the combined day is 1 to 8.
    QCOMPARE(w.LFinHor->text(), QStringLiteral("8"));
    // 0 or a negative number puts the previous start back; letters change nothing.
    w.EdCom1->selectAll();
    QTest::keyClicks(w.EdCom1, "0");
    QCOMPARE(w.EdCom1->text(), QStringLiteral("3"));
    w.EdCom1->selectAll();
    QTest::keyClicks(w.EdCom1, "ab");
    QCOMPARE(w.Comienzo1, 3);
    QCOMPARE(w.LFinHor->text(), QStringLiteral("8"));
    // Past hour 20 is accepted here; the merge cuts the day there, and the combined day
    // shown is the one the merge makes.
    w.EdCom2->selectAll();
    QTest::keyClicks(w.EdCom2, "18");
    QCOMPARE(w.Comienzo2, 18);
    // A start of 18 with 5 hours would end at 22; the day shown stops at 20.
    QCOMPARE(w.LFinHor->text(), QStringLiteral("20"));

    // Back and forth: the checks again, the starts proposed again.
    QTest::mouseClick(w.BAnterior, Qt::LeftButton);
    QCOMPARE(w.Pagina, 1);
    QVERIFY(w.Draw3D1->isVisible());
    QTest::mouseClick(w.BSiguiente, Qt::LeftButton);
    // Going back and forward again replaces the typed starts with the proposed ones.
    QCOMPARE(w.EdCom2->text(), QStringLiteral("7"));
    QVERIFY(mensajes_->shown().empty());
  }

  void AnOlderOrMissingFileClosesTheWizard() {
    {
      TFormAsistenteFundirHorarios w;
      w.show();
      // The older version letter is refused on Next: one message, the wizard is rejected and
      // hidden, and Tag stays 0.
      APagina2(w, Ruta("SEIS.DAT"), Ruta("VIEJO.DAT"));
      QCOMPARE(mensajes_->shown().size(), std::size_t(1));
      QCOMPARE(QString::fromStdString(mensajes_->shown()[0].text),
               QStringLiteral("Archivo incompatible."));
      QVERIFY(!w.isVisible());
      QCOMPARE(w.result(), int(QDialog::Rejected));
      QCOMPARE(w.Tag, 0);
    }
    // Cleared so that back() below reads only this case's message.
    mensajes_->clear();
    TFormAsistenteFundirHorarios w;
    w.show();
    APagina2(w, Ruta("SEIS.DAT"), "");  // only one file chosen
    QCOMPARE(QString::fromStdString(mensajes_->shown().back().text),
             QStringLiteral("Imposible abrir archivo. ()"));
    QVERIFY(!w.isVisible());
  }

  void AFailedMergeLeavesTagZeroAndNothingLoaded() {
    QCOMPARE(ReservaModelo(), 1);
    // Set to true first, so seeing it false afterwards shows that the failed merge cleared it.
    DatosCargados = true;
    TFormAsistenteFundirHorarios w;
    w.show();
    // Header-only files pass the page-2 checks; the merge fails only on the next Next.
    APagina2(w, Ruta("SEIS.DAT"), Ruta("CINCO.DAT"));  // headers only: no solution
    QVERIFY(mensajes_->shown().empty());
    QTest::mouseClick(w.BSiguiente, Qt::LeftButton);
    QCOMPARE(w.Tag, 0);
    QCOMPARE(w.result(), int(QDialog::Rejected));
    QVERIFY(!w.isVisible());
    QVERIFY(!mensajes_->shown().empty());
    QCOMPARE(QString::fromStdString(mensajes_->shown().front().text),
             QStringLiteral("Archivo incompatible."));
    QVERIFY(!DatosCargados);
    // No subject names are left in the model after the failed merge.
    QCOMPARE(NumNomAsigs, 0);
    LiberaModelo();
  }

  void PageThreeMergesTheTwoSchools() {
    QCOMPARE(ReservaModelo(), 1);
    const auto escuela = carpeta_->copyFixture("../examples/escuela.dat", "escuela.dat");
    // A first school with a solution of two pieces: one subject, group, teacher and line.
    QVERIFY(testing_support::EscribeEscuelaDosPiezas(carpeta_->path() / "PRIMERO.DAT"));

    TFormAsistenteFundirHorarios w;
    w.show();
    // The first school starts at 1 and the second is proposed at 7; with the merge the combined
    // day has 12 hours.
    APagina2(w, Ruta("PRIMERO.DAT"), plat::pathTo1252(escuela));
    QCOMPARE(w.EdCom2->text(), QStringLiteral("7"));
    QTest::mouseClick(w.BSiguiente, Qt::LeftButton);
    QCOMPARE(w.Tag, 1);
    QCOMPARE(w.result(), int(QDialog::Accepted));
    QVERIFY(!w.isVisible());
    QCOMPARE(NumHoras, 12);
    QVERIFY(NumGrupos > 1);
    // The first session in the merged model has position 0.
    QCOMPARE(Sesiones[0].Posicion, 0);
    QVERIFY(DatosCargados);
    QVERIFY(DatosModificados);
    // An empty report means the consistency check found nothing to report in the merged model.
    QCOMPARE(QString::fromStdString(InformeConsistencia()), QString());
    QVERIFY(mensajes_->shown().empty());
    LiberaModelo();
  }
};

// QTEST_MAIN builds the application object and runs each private slot as a test.
QTEST_MAIN(TFormAsistenteFundirHorariosTest)
#include "TFormAsistenteFundirHorariosTest.moc"
