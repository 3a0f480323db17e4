/*
 * Checks the backup dialog: its title, labels, buttons and the 1 to 100 minute spin, then how it
 * moves the two backup settings in and out. PonAjustes fills the controls from IntervaloRespaldo
 * and NombreRespaldo, and TomaAjustes writes them back. MuestraFormRespaldo runs the dialog
 * modally and returns its result, and the settings change only when OK is pressed. Each test
 * reopens from the values set in init, which the cancel test relies on when it reads the untouched
 * controls.
 */
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QtTest>
#include <cmath>
#include <functional>

#include "files/Config.h"
#include "files/forms/TFormRespaldo.h"
#include "platform/FixedText.h"
#include "platform/qt/QtText.h"
#include "support/ModalPrueba.h"

namespace {

template <class T>
T* Hijo(QWidget* w, const char* nombre) {
  // Finds a child by type and object name; a missing name is logged so a failing check can be
  // traced to the widget that was not found.
  T* hijo = w->findChild<T*>(QString::fromLatin1(nombre));
  if (!hijo) qWarning("missing %s", nombre);
  return hijo;
}

void AlAbrirse(std::function<void(TFormRespaldo*)> accion) {
  // The action runs on the dialog once it becomes the active modal window, so the test can fill
  // and close it while MuestraFormRespaldo is blocked in its loop.
  testing_support::AlAbrirse<TFormRespaldo>(std::move(accion));
}

}  // namespace

class TFormRespaldoTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    // Every test starts from the name RESPALDO and 10 minutes; cancelLeavesBothValues reads
    // exactly these in the opened dialog.
    plat::setField(NombreRespaldo, "RESPALDO");
    IntervaloRespaldo = 10.0;
  }

  void componentsAndTexts() {
    TFormRespaldo form;
    QCOMPARE(form.windowTitle(), QStringLiteral("Copia de seguridad"));
    QCOMPARE(Hijo<QLabel>(&form, "LNomberArchivo")->text(), QStringLiteral("Nombre del archivo:"));
    QCOMPARE(Hijo<QLabel>(&form, "LIntervalo")->text(), QStringLiteral("Intervalo (minutos):"));
    QVERIFY(Hijo<QLineEdit>(&form, "EdArchivo"));
    QCOMPARE(Hijo<QPushButton>(&form, "BCancelar")->text(), QStringLiteral("Cancelar"));
    QVERIFY(Hijo<QPushButton>(&form, "BOK"));
    auto* spin = Hijo<QSpinBox>(&form, "SpinIntervalo");
    QCOMPARE(spin->minimum(), 1);
    QCOMPARE(spin->maximum(), 100);
    QCOMPARE(spin->singleStep(), 1);
    QCOMPARE(spin->value(), 10);
  }

  void fillsTheFieldsFromTheSettings_data() {
    QTest::addColumn<double>("intervalo");
    QTest::addColumn<int>("mostrado");
    QTest::newRow("default") << 10.0 << 10;
    // The interval is a double but the spin shows whole minutes in 1..100: 0.5 shows as 1, 250000
    // as 100, and NaN as 10.
    QTest::newRow("below the spin") << 0.5 << 1;
    QTest::newRow("above the spin") << 250000.0 << 100;
    QTest::newRow("not a number") << std::nan("") << 10;
  }
  void fillsTheFieldsFromTheSettings() {
    QFETCH(double, intervalo);
    QFETCH(int, mostrado);
    IntervaloRespaldo = intervalo;
    // The field holds 8-bit text: byte 0xD1 must come out in the edit as U+00D1.
    plat::setField(NombreRespaldo, "COPIA\xD1");
    TFormRespaldo form;
    form.PonAjustes();
    QCOMPARE(form.SpinIntervalo->value(), mostrado);
    QCOMPARE(form.EdArchivo->text(), QStringLiteral(u"COPIA\u00D1"));
  }

  void okTakesBothValues() {
    bool traducido = false;
    AlAbrirse([](TFormRespaldo* form) {
      form->EdArchivo->setText(QStringLiteral(u"SEGURIDAD\u00F1"));
      form->SpinIntervalo->setValue(25);
      QTest::mouseClick(form->BOK, Qt::LeftButton);
    });
    // The second argument is a hook called with the dialog before it shows; the flag proves it
    // ran.
    const int r = MuestraFormRespaldo(nullptr, [&traducido](QWidget*) { traducido = true; });
    QCOMPARE(r, int(QDialog::Accepted));
    QVERIFY(traducido);
    QCOMPARE(IntervaloRespaldo, 25.0);
    // Going back, U+00F1 is stored as the single byte 0xF1.
    QCOMPARE(plat::fieldString(NombreRespaldo), std::string("SEGURIDAD\xF1"));
  }

  void cancelLeavesBothValues() {
    AlAbrirse([](TFormRespaldo* form) {
      QCOMPARE(form->SpinIntervalo->value(), 10);
      QCOMPARE(form->EdArchivo->text(), QStringLiteral("RESPALDO"));
      form->EdArchivo->setText(QStringLiteral("OTRO"));
      form->SpinIntervalo->setValue(3);
      QTest::mouseClick(form->BCancelar, Qt::LeftButton);
    });
    QCOMPARE(MuestraFormRespaldo(nullptr), int(QDialog::Rejected));
    QCOMPARE(IntervaloRespaldo, 10.0);
    QCOMPARE(plat::fieldString(NombreRespaldo), std::string("RESPALDO"));
  }

  void aLongNameIsCutToItsField() {
    TFormRespaldo form;
    form.EdArchivo->setText(QString(400, QLatin1Char('A')));
    form.TomaAjustes();
    // The name field has a fixed size, so 400 characters are cut to sizeof NombreRespaldo - 1, one
    // less than its size.
    QCOMPARE(plat::fieldString(NombreRespaldo).size(), sizeof NombreRespaldo - 1);
  }
};

QTEST_MAIN(TFormRespaldoTest)
#include "TFormRespaldoTest.moc"
