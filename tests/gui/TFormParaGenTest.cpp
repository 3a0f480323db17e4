// The general parameters dialog and the about box, driven through their controls.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QtTest>

#include "files/NombreCentro.h"
#include "files/forms/TFormParaGen.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "shell/forms/TFormAcercade.h"
#include "support/EscuelaPrueba.h"
#include "support/EstadoPrueba.h"
#include "support/ScriptedMessages.h"
#include "support/TempProgramFolder.h"

class TFormParaGenTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    QCOMPARE(estado_prueba::ModeloConCapacidadesDeReserva(), 1);
    estado_prueba::EstadoDeInicio();
    escuela_prueba::VaciaEscuela();
  }

  void muestraLosParametrosDelModelo() {
    NumDias = 6;
    Cortes[0] = 3;
    MaxHorasProf = 7;
    UsarMacrosPref = 1;
    TFormParaGen f;
    QCOMPARE(f.EdDias->value(), 6);
    QCOMPARE(f.EdHoras->value(), 6);
    QCOMPARE(f.EdCorte[0]->value(), 3);
    QCOMPARE(f.EdMaxHoras->value(), 7);
    QVERIFY(f.CBMacrosPref->isChecked());
    QVERIFY(!f.CBMediasHoras->isChecked());
    QCOMPARE(static_cast<TSpinParametro*>(f.EdDias)->Maximo(), 7);
    QCOMPARE(static_cast<TSpinParametro*>(f.EdHoras)->Maximo(), 20);
    QCOMPARE(f.EdCorte[5]->objectName(), QStringLiteral("EdCorte6"));
  }

  // Cuts not accumulated: the box, result 3, the dialog again with the values as
  // entered; corrected, OK stores them.
  void cortesSeCorrigenEnElMismoDialogo() {
    testing_support::ScriptedMessages mensajes;
    int vueltas = 0;
    std::function<void()> paso = [&] {
      auto* d = qobject_cast<TFormParaGen*>(QApplication::activeModalWidget());
      if (!d) {
        QTimer::singleShot(10, paso);
        return;
      }
      ++vueltas;
      if (vueltas == 1) {
        d->EdCorte[0]->setValue(3);
        d->EdCorte[2]->setValue(5);
      } else {
        QCOMPARE(d->EdCorte[2]->value(), 5);  // as entered
        d->EdCorte[1]->setValue(4);
      }
      d->BOK->click();
      if (vueltas == 1) QTimer::singleShot(10, paso);
    };
    QTimer::singleShot(0, paso);
    QCOMPARE(MuestraFormParaGen(nullptr), 1);
    QCOMPARE(vueltas, 2);
    QCOMPARE(mensajes.shown().size(), std::size_t{1});
    QCOMPARE(Cortes[0], 3);
    QCOMPARE(Cortes[1], 4);
    QCOMPARE(Cortes[2], 5);
  }

  // The school's name printed in the report headers is entered here and belongs to the
  // school: OK sets it and marks the data modified, so that it is saved with them; Cancel
  // leaves both.
  void nombreDelCentroSeGuardaConOk() {
    plat::setField(NombreCentro, "IES Viejo");
    for (const bool acepta : {false, true}) {
      DatosModificados = false;
      QTimer::singleShot(0, [acepta] {
        auto* d = qobject_cast<TFormParaGen*>(QApplication::activeModalWidget());
        QVERIFY(d);
        QCOMPARE(d->EdNombreCentro->text(), QStringLiteral("IES Viejo"));
        d->EdNombreCentro->setText(QString::fromUtf8("IES Pr\xC3\xB3ximo"));
        (acepta ? d->BOK : d->BCancelar)->click();
      });
      MuestraFormParaGen(nullptr);
      if (!acepta) {
        QCOMPARE(plat::fieldView(NombreCentro), std::string_view("IES Viejo"));
        QVERIFY(!DatosModificados);
      }
    }
    QCOMPARE(plat::fieldView(NombreCentro), std::string_view("IES Pr\xF3ximo"));
    QVERIFY(DatosModificados);
    plat::setField(NombreCentro, "");
    DatosModificados = false;
  }

  // The dialog of a new school: the parameters of a school that has none yet and an empty
  // name, whatever the open school holds; OK only takes the values, Cancel takes nothing.
  void escuelaNuevaSoloTomaLosValores() {
    NumDias = 6;
    MaxHorasProf = 9;
    plat::setField(NombreCentro, "IES Abierto");
    testing_support::ScriptedMessages mensajes;
    for (const bool acepta : {false, true}) {
      QTimer::singleShot(0, [acepta] {
        auto* d = qobject_cast<TFormParaGen*>(QApplication::activeModalWidget());
        QVERIFY(d);
        QCOMPARE(d->EdDias->value(), 5);
        QCOMPARE(d->EdHoras->value(), 6);
        QCOMPARE(d->EdMaxHoras->value(), 5);
        QCOMPARE(d->EdMinHoras->value(), 2);
        QCOMPARE(d->EdNombreCentro->text(), QString());
        d->EdDias->setValue(4);
        d->EdNombreCentro->setText(QStringLiteral("IES Nuevo"));
        if (acepta) {
          // Cuts not accumulated are refused here as the school's parameters refuse them.
          d->EdCorte[1]->setValue(3);
          d->BOK->click();
          QVERIFY(d->isVisible());
          d->EdCorte[1]->setValue(0);
        }
        (acepta ? d->BOK : d->BCancelar)->click();
      });
      TParametrosGenerales p;
      p.Dias = 7;
      std::string centro = "sin tocar";
      QCOMPARE(PideParametrosNuevos(nullptr, nullptr, p, centro), acepta);
      QCOMPARE(p.Dias, acepta ? 4 : 7);
      QCOMPARE(centro, std::string(acepta ? "IES Nuevo" : "sin tocar"));
      QCOMPARE(NumDias, 6);
      QCOMPARE(MaxHorasProf, 9);
      QCOMPARE(plat::fieldView(NombreCentro), std::string_view("IES Abierto"));
    }
    QCOMPARE(mensajes.shown().size(), std::size_t{1});
    plat::setField(NombreCentro, "");
  }

  void cancelarNoGuardaNada() {
    QTimer::singleShot(0, [] {
      auto* d = qobject_cast<TFormParaGen*>(QApplication::activeModalWidget());
      QVERIFY(d);
      d->EdMaxHoras->setValue(9);
      d->BCancelar->click();
    });
    QCOMPARE(MuestraFormParaGen(nullptr), 0);
    QCOMPARE(MaxHorasProf, 5);
  }

  void acercaDeMuestraElNombreDelCentro() {
    plat::setField(NombreCentro, "");
    TFormAcercade vacio;
    QCOMPARE(vacio.OvcLabelNombre->text(), QString());
    QCOMPARE(vacio.windowTitle(), QStringLiteral("Acerca de Tavimero"));
    plat::setField(NombreCentro, "IES Pr\xF3ximo");
    TFormAcercade f;
    QCOMPARE(f.OvcLabelNombre->text(), QString::fromUtf8("IES Pr\xC3\xB3ximo"));
    plat::setField(NombreCentro, "");
  }
};

QTEST_MAIN(TFormParaGenTest)
#include "TFormParaGenTest.moc"
