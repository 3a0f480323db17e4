/*
 * Tests the dialog that lists earlier saved states of the data file. Before each test, init writes
 * the one-teacher model's image into DATOS.K01, K02, K15, K150 and OTRO.K03 in a temporary folder.
 * Each file gets a different teacher abbreviation, and that abbreviation is what shows which
 * snapshot was loaded. The tests then open TFormEstados to check listing, deleting, recovering and
 * the modal command. cleanup releases the model and clears the path and flags so no test sees
 * another's state.
 */
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "files/ArchivoDatos.h"
#include "files/RutaDatos.h"
#include "files/forms/TFormEstados.h"
#include "model/Modelo.h"
#include "platform/BinaryIO.h"
#include "platform/FixedText.h"
#include "platform/Paths.h"
#include "platform/qt/QtText.h"
#include "support/ModalPrueba.h"
#include "support/ScriptedMessages.h"
#include "support/TempProgramFolder.h"

namespace fs = std::filesystem;
using testing_support::ScriptedMessages;
using testing_support::TempProgramFolder;

namespace {

// Records the order of the form's calls, so a recovery can be checked to close windows before
// reopening them, and an empty list shows neither happened.
struct VentanasPrueba : TVentanasEstados {
  QStringList llamadas;
  void CierraVentanas() override { llamadas << "cierra"; }
  void AbreVentanas() override { llamadas << "abre"; }
};

// Rebuilds the model with one teacher whose abbreviation is abrev and marks the data loaded; that
// abbreviation is the marker the tests read back.
void Modelo(const char* abrev) {
  IniciaModelo();
  IniciaSesiones(1);
  NumProfesores = 1;
  Profesores[0].id = 0;
  plat::setField(Profesores[0].ABREV, abrev);
  DatosCargados = true;
}

// Returns an empty string when there is no teacher, so a failed load compares unequal instead of
// reading Profesores[0].
QString Abrev() {
  return NumProfesores > 0 ? plat::toQString(plat::fieldView(Profesores[0].ABREV)) : QString();
}

template <class T>
T* Hijo(QWidget* w, const char* nombre) {
  // A missing child yields nullptr with a warning naming it, so the log points at the widget name
  // that was not found.
  T* hijo = w->findChild<T*>(QString::fromLatin1(nombre));
  if (!hijo) qWarning("missing %s", nombre);
  return hijo;
}

// The prefix carries a trailing space, so "15 " does not match a row starting "150   ", and each
// number picks its own row.
QListWidgetItem* ItemQueEmpieza(QListWidget* lista, const QString& inicio) {
  for (int i = 0; i < lista->count(); ++i)
    if (lista->item(i)->text().startsWith(inicio)) return lista->item(i);
  return nullptr;
}

}  // namespace

class TFormEstadosTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TempProgramFolder> tmp_;
  std::unique_ptr<ScriptedMessages> messages_;
  fs::path carpeta_;

  // Overwrites the live model to write the file, which is why init rebuilds the "AAA" model after
  // the last save.
  void Guarda(const char* nombre, const char* abrev) {
    Modelo(abrev);
    const std::vector<uint8_t> imagen = ImagenDatos();
    QVERIFY(plat::writeFileAtomically(carpeta_ / nombre, imagen.data(), imagen.size()));
  }
  bool Existe(const char* nombre) const { return fs::exists(carpeta_ / nombre); }

 private slots:
  void init() {
    tmp_ = std::make_unique<TempProgramFolder>();
    messages_ = std::make_unique<ScriptedMessages>();
    // The model storage must be reserved before any Modelo call; the test stops if this does not
    // report 1.
    QCOMPARE(ReservaModelo(), 1);
    carpeta_ = tmp_->path() / "datos";
    fs::create_directories(carpeta_);
    // The data path names DATOS.DAT, and its family name DATOS decides which .K files are listed;
    // OTRO.K03 lies outside that family.
    plat::setField(RutaDatos, plat::pathTo1252(carpeta_ / "DATOS.DAT"));
    plat::setField(NombreDatos, "DATOS");
    Guarda("DATOS.K01", "K01");
    Guarda("DATOS.K02", "K02");
    Guarda("DATOS.K15", "K15");
    // The suffix 150 checks that a three-digit number is listed, and ordered after 15.
    Guarda("DATOS.K150", "150");
    Guarda("OTRO.K03", "OTR");
    // The live model reads "AAA", unlike every snapshot, and starts unmodified.
    Modelo("AAA");
    DatosModificados = false;
  }
  void cleanup() {
    LiberaModelo();
    DatosCargados = DatosModificados = SolucionModificada = SolucionEnMemoria = false;
    plat::setField(RutaDatos, "");
    messages_.reset();
    tmp_.reset();
  }

  void showsTheSnapshotsWithTheirNamesAndTexts() {
    TFormEstados form;
    QCOMPARE(form.windowTitle(), QStringLiteral("Estados anteriores"));
    QCOMPARE(Hijo<QLabel>(&form, "Label1")->text(),
             QStringLiteral("Fecha y hora de los archivos conservados"));
    QCOMPARE(Hijo<QPushButton>(&form, "BRecuperar")->text(), QStringLiteral("Recuperar"));
    QCOMPARE(Hijo<QPushButton>(&form, "BCancelar")->text(), QStringLiteral("Cancelar"));
    QCOMPARE(Hijo<QPushButton>(&form, "BBorrar")->text(), QStringLiteral("Borrar"));
    QCOMPARE(Hijo<QPushButton>(&form, "BBorrartodos")->text(), QStringLiteral("Borrar todos"));

    auto* lista = Hijo<QListWidget>(&form, "ListBoxEstados");
    QVERIFY(lista);
    QCOMPARE(lista->count(), 4);
    // Each row is the number, three spaces, the date, two spaces and the time.
    const QRegularExpression formato(
        QStringLiteral(R"(^(01|02|15|150)   \d{4}-\d{2}-\d{2}  \d{2}:\d{2}:\d{2}$)"));
    QStringList numeros;
    for (int i = 0; i < lista->count(); ++i) {
      QVERIFY2(formato.match(lista->item(i)->text()).hasMatch(),
               qPrintable(lista->item(i)->text()));
      // The text before the first space is the snapshot number.
      numeros << lista->item(i)->text().section(' ', 0, 0);
    }
    QCOMPARE(numeros, (QStringList{"01", "02", "15", "150"}));
  }

  void deletesTheSelectedItemsOwnFile() {
    TFormEstados form;
    form.show();
    auto* lista = Hijo<QListWidget>(&form, "ListBoxEstados");
    auto* borrar = Hijo<QPushButton>(&form, "BBorrar");

    QTest::mouseClick(borrar, Qt::LeftButton);  // nothing selected: nothing happens
    QCOMPARE(lista->count(), 4);

    lista->setCurrentItem(ItemQueEmpieza(lista, "150 "));
    QTest::mouseClick(borrar, Qt::LeftButton);
    QVERIFY(!Existe("DATOS.K150"));
    // Deleting 150 must leave 15, which shows the file is chosen by the whole number and not by a
    // prefix.
    QVERIFY(Existe("DATOS.K15"));
    QCOMPARE(lista->count(), 3);
    QVERIFY(!ItemQueEmpieza(lista, "150 "));

    lista->setCurrentItem(ItemQueEmpieza(lista, "15 "));
    QTest::mouseClick(borrar, Qt::LeftButton);
    QVERIFY(!Existe("DATOS.K15"));
    QCOMPARE(lista->count(), 2);
    QVERIFY(form.isVisible());
  }

  void recoversTheSelectedSnapshotAndCloses() {
    Modelo("AAA");
    // With unsaved changes, recovering shows one question; the scripted answer is No, and exactly
    // one message is expected.
    DatosModificados = true;
    messages_->answer(plat::MsgAnswer::No);
    VentanasPrueba ventanas;
    TFormEstados form(nullptr, &ventanas);
    form.show();
    auto* lista = Hijo<QListWidget>(&form, "ListBoxEstados");
    lista->setCurrentItem(ItemQueEmpieza(lista, "150 "));
    QTest::mouseClick(Hijo<QPushButton>(&form, "BRecuperar"), Qt::LeftButton);

    QCOMPARE(form.result(), int(QDialog::Accepted));
    QVERIFY(!form.isVisible());
    QCOMPARE(messages_->shown().size(), size_t{1});
    QCOMPARE(Abrev(), QStringLiteral("150"));
    // Windows are closed before the snapshot loads and reopened after it.
    QCOMPARE(ventanas.llamadas, (QStringList{"cierra", "abre"}));
    QVERIFY(DatosCargados);
    QVERIFY(!DatosModificados);
    // After the recovery the data path is still DATOS.DAT, not the .K150 file it was read from.
    QCOMPARE(plat::pathFrom1252(plat::fieldView(RutaDatos)), carpeta_ / "DATOS.DAT");
  }

  void recoverWithoutSelectionOnlyCloses() {
    VentanasPrueba ventanas;
    TFormEstados form(nullptr, &ventanas);
    form.show();
    QTest::mouseClick(Hijo<QPushButton>(&form, "BRecuperar"), Qt::LeftButton);
    QCOMPARE(form.result(), int(QDialog::Accepted));
    // Without a selection the dialog still accepts, but no windows are touched and the model keeps
    // "AAA".
    QVERIFY(ventanas.llamadas.isEmpty());
    QCOMPARE(Abrev(), QStringLiteral("AAA"));
  }

  void deleteAllEmptiesTheListAndTheFamily() {
    TFormEstados form;
    form.show();
    QTest::mouseClick(Hijo<QPushButton>(&form, "BBorrartodos"), Qt::LeftButton);
    QCOMPARE(Hijo<QListWidget>(&form, "ListBoxEstados")->count(), 0);
    for (const char* a : {"DATOS.K01", "DATOS.K02", "DATOS.K15", "DATOS.K150"}) QVERIFY(!Existe(a));
    // Deleting all removes only the DATOS family.
    QVERIFY(Existe("OTRO.K03"));
  }

  void commandShowsTranslatedDialogModallyAndCancelChangesNothing() {
    VentanasPrueba ventanas;
    QString titulo;
    // Answered once it shows, whenever that is.
    testing_support::AlAbrirse<TFormEstados>([&titulo](TFormEstados* form) {
      titulo = form->windowTitle();
      QTest::mouseClick(form->BCancelar, Qt::LeftButton);
    });
    // The third argument is applied to the dialog before it shows; here it sets the title "T",
    // which the handler reads back.
    const int r = MuestraFormEstados(nullptr, &ventanas,
                                     [](QWidget* w) { w->setWindowTitle(QStringLiteral("T")); });
    QCOMPARE(r, int(QDialog::Rejected));
    QCOMPARE(titulo, QStringLiteral("T"));
    QVERIFY(ventanas.llamadas.isEmpty());
    QVERIFY(Existe("DATOS.K01"));
  }
};

QTEST_MAIN(TFormEstadosTest)
#include "TFormEstadosTest.moc"
