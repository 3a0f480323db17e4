// The side-window slot of the main window's info panel over the example school: the data
// window's tabs choose the side window shown (availability editor, colour sample, none),
// the session information panel takes the slot from them and they take it back, and the
// windows are freed with the main window's windows.
#include <QApplication>
#include <QTabWidget>
#include <QtTest>
#include <filesystem>
#include <memory>

#include "dataentry/forms/TFormColorNomAsg.h"
#include "dataentry/forms/TFormDistriConex.h"
#include "dataentry/forms/TFormPref.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "dataentry/forms/VentanaLateral.h"
#include "files/modulo.h"
#include "model/Modelo.h"
#include "shell/ComandosArchivo.h"
#include "shell/forms/TMainForm.h"
#include "shell/forms/VentanasPrograma.h"
#include "solution/forms/TFormInfoSesion.h"
#include "solution/forms/TMarcoSoluc.h"
#include "support/ScriptedMessages.h"
#include "support/TempProgramFolder.h"

class VentanasLateralesTest : public QObject {
  Q_OBJECT

  std::unique_ptr<testing_support::TempProgramFolder> carpeta_;
  std::unique_ptr<testing_support::ScriptedMessages> mensajes_;
  std::unique_ptr<TDataMod> dm_;
  std::unique_ptr<TMainForm> w_;
  std::filesystem::path escuela_;

  TMarcoDatos* Datos() const { return qobject_cast<TMarcoDatos*>(w_->MarcoDatos.data()); }
  void Pestana(QWidget* tab) {
    Datos()->PageControl->setCurrentWidget(tab);
    QCoreApplication::processEvents();
  }
  // The windows of the slot that show.
  int Visibles() const {
    int n = 0;
    for (QWidget* v : w_->PanelInfo->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
      n += v->isVisible() ? 1 : 0;
    return n;
  }

 private slots:
  void initTestCase() {
    carpeta_ = std::make_unique<testing_support::TempProgramFolder>();
    mensajes_ = std::make_unique<testing_support::ScriptedMessages>();
    dm_ = std::make_unique<TDataMod>();
    escuela_ = carpeta_->copyFixture("../examples/escuela.dat", "escuela.dat");
    TFabricasVentanas f;
    InstalaVentanasPrograma(f);
    QVERIFY(GanchosSinInstalar(f).empty());
    w_ = std::make_unique<TMainForm>(std::move(f));
    QVERIFY(w_->ModeloListo());
    w_->resize(1220, 760);
    w_->show();
    QVERIFY(QTest::qWaitForWindowExposed(w_.get()));
  }

  void init() {
    DatosModificados = SolucionModificada = false;
    QCOMPARE(::MHistClick(*w_, escuela_.string()), 1);
    QVERIFY(Datos());
  }

  void cleanupTestCase() {
    DatosModificados = SolucionModificada = false;
    w_.reset();
    QCOMPARE(FormPref, nullptr);
    QCOMPARE(FormColorNomAsg, nullptr);
    dm_.reset();
    mensajes_.reset();
    carpeta_.reset();
  }

  void laPestanaEligeLaVentanaLateral() {
    QCOMPARE(PanelLateral(), w_->PanelInfo);
    Pestana(Datos()->TabProfes);
    QVERIFY(FormPref);
    QCOMPARE(FormPref->parentWidget(), w_->PanelInfo);
    QVERIFY(FormPref->isVisible());
    QCOMPARE(VentanaLateralVisible(), FormPref);
    // Docked over the whole panel.
    QCOMPARE(FormPref->geometry(), w_->PanelInfo->rect());
    Pestana(Datos()->TabNomAsg);
    QVERIFY(FormColorNomAsg);
    QVERIFY(FormColorNomAsg->isVisible());
    QVERIFY(!FormPref->isVisible());
    QCOMPARE(Visibles(), 1);
    // Groups and rooms share the editor; the comments tab has no side window.
    for (QWidget* tab : {Datos()->TabGrupos, Datos()->TabAulas}) {
      Pestana(tab);
      QCOMPARE(VentanaLateralVisible(), FormPref);
      QCOMPARE(Visibles(), 1);
    }
    Pestana(Datos()->TabComent);
    QCOMPARE(Visibles(), 0);
    // The connections tab shows the connection distribution.
    Pestana(Datos()->TabConex);
    QVERIFY(FormDistriConex);
    QCOMPARE(VentanaLateralVisible(), FormDistriConex);
    QCOMPARE(FormDistriConex->parentWidget(), w_->PanelInfo);
    QCOMPARE(Visibles(), 1);
    Pestana(Datos()->TabComent);
    QCOMPARE(Visibles(), 0);
  }

  void laInformacionDeSesionTomaElPanelYLoDevuelve() {
    Pestana(Datos()->TabProfes);
    QCOMPARE(VentanaLateralVisible(), FormPref);
    // The solution window's panel hides the data window's side windows...
    ServiciosMarcoSoluc().MuestraInfoSesion(nullptr, -1, -1);
    QVERIFY(FormInfoSesion);
    QCOMPARE(FormInfoSesion->parentWidget(), w_->PanelInfo);
    QCOMPARE(VentanaLateralVisible(), FormInfoSesion);
    QCOMPARE(Visibles(), 1);
    // ... and the data window's tab takes the slot back.
    Pestana(Datos()->TabNomAsg);
    QCOMPARE(VentanaLateralVisible(), FormColorNomAsg);
    QVERIFY(!FormInfoSesion->isVisible());
    QCOMPARE(Visibles(), 1);
    ServiciosMarcoSoluc().OcultaVentanasLaterales();
    QCOMPARE(Visibles(), 0);
  }

  void seLiberanConLasVentanas() {
    Pestana(Datos()->TabProfes);
    Pestana(Datos()->TabNomAsg);
    Pestana(Datos()->TabConex);
    QVERIFY(FormPref && FormColorNomAsg && FormDistriConex);
    w_->CierraVentanas();
    QCOMPARE(FormPref, nullptr);
    QCOMPARE(FormColorNomAsg, nullptr);
    QCOMPARE(FormDistriConex, nullptr);
  }
};

QTEST_MAIN(VentanasLateralesTest)
#include "VentanasLateralesTest.moc"
