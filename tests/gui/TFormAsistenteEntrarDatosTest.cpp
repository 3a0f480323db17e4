// The data-entry assistant over a main window with a stand-in data window of eleven
// tabs: the step table (visible tab and hint), its bounds, the way back on "&Cerrar",
// a hint from the language file and the strip kept on the screen.
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QtTest>
#include <memory>

#include "files/Config.h"
#include "files/RutaDatos.h"
#include "files/modulo.h"
#include "model/Mensajes.h"
#include "platform/FixedText.h"
#include "platform/ProfileFile.h"
#include "platform/qt/QtText.h"
#include "shell/forms/TAplicacion.h"
#include "shell/forms/TFormAsistenteEntrarDatos.h"
#include "shell/forms/TMainForm.h"
#include "support/ScriptedMessages.h"
#include "support/TempProgramFolder.h"

namespace {

// Eleven page names, each the object name of one tab of the data window that the factory builds.
// Visibles() and the step table's pestana values are compared by these names, so each step's tab
// must be one of them.
const char* const kPestanas[] = {"TabNomAsg", "TabProfes",  "TabGrupos",   "TabAulas",
                                  "TabDepart", "TabPGA",     "TabAsig",     "TabAsigProf",
                                  "TabConex",  "TabResPref", "TabComent"};

// The factories build MarcoDatos as a plain widget around a QTabWidget named "PageControl", with
// one page per name in kPestanas and in that order. Tabs() finds the tab widget by that name, so
// the two names must stay equal.
TFabricasVentanas Fabricas() {
  TFabricasVentanas f;
  // The int argument is ignored; whatever AbreMarcoDatos passes, the same window is built.
  f.MarcoDatos = [](TMainForm& p, int) -> QWidget* {
    auto* w = new QWidget(&p);
    w->setObjectName(QStringLiteral("MarcoDatos"));
    auto* tabs = new QTabWidget(w);
    tabs->setObjectName(QStringLiteral("PageControl"));
    for (const char* n : kPestanas) {
      auto* pagina = new QWidget;
      pagina->setObjectName(QString::fromLatin1(n));
      tabs->addTab(pagina, QString::fromLatin1(n));
    }
    return w;
  };
  return f;
}

}  // namespace

class TFormAsistenteEntrarDatosTest : public QObject {
  Q_OBJECT

  std::unique_ptr<testing_support::TempProgramFolder> carpeta_;
  std::unique_ptr<testing_support::ScriptedMessages> mensajes_;
  std::unique_ptr<TDataMod> dataMod_;
  std::unique_ptr<TMainForm> w_;

  // Looked up again on each call, so it follows whichever MarcoDatos the main window holds at that
  // moment.
  QTabWidget* Tabs() { return w_->MarcoDatos->findChild<QTabWidget*>(QStringLiteral("PageControl")); }
  // Object names of the visible tabs, in tab order; a step is right when this is exactly its one
  // tab.
  QStringList Visibles() {
    QStringList r;
    for (int i = 0; i < Tabs()->count(); ++i)
      if (Tabs()->isTabVisible(i)) r << Tabs()->widget(i)->objectName();
    return r;
  }

 private slots:
  // Each test gets a fresh folder, message record and data module. The language and the empty data
  // path are set before the main form is built, and AbreMarcoDatos(0) opens the data window the
  // assistant works on.
  void init() {
    carpeta_ = std::make_unique<testing_support::TempProgramFolder>();
    mensajes_ = std::make_unique<testing_support::ScriptedMessages>();
    dataMod_ = std::make_unique<TDataMod>();
    plat::setField(NombreIdioma, "Castellano");
    plat::setField(RutaDatos, "");
    w_ = std::make_unique<TMainForm>(Fabricas());
    w_->resize(1000, 700);
    w_->AbreMarcoDatos(0);
  }
  // Torn down in reverse order of creation, so the main form goes before the data module it may
  // use.
  void cleanup() {
    w_.reset();
    dataMod_.reset();
    mensajes_.reset();
    carpeta_.reset();
  }

  // Each step leaves its tab alone, current, with its hint; the bounds change nothing.
  void pasos() {
    // Building the assistant is enough to hide the menus and the start tool bar.
    TFormAsistenteEntrarDatos a(w_.get());
    QVERIFY(w_->Menus->isHidden());
    QVERIFY(w_->SpeedBarInicio->isHidden());
    // Steps count from 1 and the table from 0, so step paso is PasosAsistente[paso - 1].
    for (int paso = 1; paso <= NumPasosAsistente; ++paso) {
      const TPasoAsistente& p = PasosAsistente[paso - 1];
      QCOMPARE(a.Paso, paso);
      QCOMPARE(Visibles(), QStringList{QString::fromLatin1(p.pestana)});
      QCOMPARE(Tabs()->currentWidget()->objectName(), QString::fromLatin1(p.pestana));
      QCOMPARE(a.LTexto->text(), plat::toQString(p.defecto));
      QTest::mouseClick(a.BSiguiente, Qt::LeftButton);
    }
    QCOMPARE(a.Paso, NumPasosAsistente);  // "&Siguiente" on step 10
    QCOMPARE(Visibles(), QStringList{QStringLiteral("TabAulas")});
    // Twelve clicks, more than there are steps, so the lower bound is reached and pressed past.
    for (int k = 0; k < 12; ++k) QTest::mouseClick(a.BAnterior, Qt::LeftButton);
    QCOMPARE(a.Paso, 1);  // "&Anterior" on step 1
    QCOMPARE(Visibles(), QStringList{QStringLiteral("TabNomAsg")});
  }

  // "&Cerrar": every tab, the data and solution layout, the tool bar and the data menu.
  void cerrarRestaura() {
    // The data menu is turned off first, so MenuDatosActivo() after closing shows that "&Cerrar"
    // turned it back on.
    w_->PonMenuDatos(false);
    w_->AbreAsistenteEntrarDatos();
    QVERIFY(w_->FormAsistenteEntrarDatos);
    auto* a = static_cast<TFormAsistenteEntrarDatos*>(w_->FormAsistenteEntrarDatos.data());
    QTest::mouseClick(a->BSiguiente, Qt::LeftButton);
    QTest::mouseClick(a->BCerrar, Qt::LeftButton);
    // The form pointer becomes null only once the form is deleted, which may wait for the event
    // loop, so this polls.
    QTRY_VERIFY(!w_->FormAsistenteEntrarDatos);
    QCOMPARE(Visibles().size(), 11);
    QVERIFY(!w_->Menus->isHidden());
    QVERIFY(!w_->SpeedBarInicio->isHidden());
    QVERIFY(w_->MenuDatosActivo());
    QCOMPARE(w_->AsistenteActivo, 0);
  }

  // A hint in the language file wins over the default.
  void textoDelIdioma() {
    // The language file lives in the test's folder, and the hint is written under the assistant's
    // own section.
    plat::ProfileFile ini(carpeta_->path() / "Prueba.IDI");
    ini.writeString("AsistenteEntrarDatos", "LTextoAsig", "Una l\xEDnea por grupo.");
    plat::ProfileFile* antes = IniIdioma;
    IniIdioma = &ini;
    TFormAsistenteEntrarDatos a(w_.get());
    // The step is set directly, without the buttons, and MuestraPaso redraws the hint for it.
    a.Paso = 6;
    a.MuestraPaso();
    QCOMPARE(a.LTexto->text(), plat::toQString("Una l\xEDnea por grupo."));
    IniIdioma = antes;
  }

  // The screen is 1024 by 768 in every row. For "pasado a la derecha", 900 + 507 = 1407 passes
  // 1024, so x becomes 1024 - 507 = 517; for "pasado abajo", 760 + 58 passes 768, so y becomes
  // 710; negative corners go to 0.
  void dentroDePantalla_data() {
    QTest::addColumn<QRect>("ventana");
    QTest::addColumn<QPoint>("esperado");
    QTest::newRow("dentro") << QRect(100, 100, 507, 58) << QPoint(100, 100);
    QTest::newRow("pasado a la derecha") << QRect(900, 100, 507, 58) << QPoint(1024 - 507, 100);
    QTest::newRow("pasado abajo") << QRect(10, 760, 507, 58) << QPoint(10, 768 - 58);
    QTest::newRow("arriba a la izquierda") << QRect(-40, -5, 507, 58) << QPoint(0, 0);
  }
  void dentroDePantalla() {
    QFETCH(QRect, ventana);
    QFETCH(QPoint, esperado);
    QCOMPARE(DentroDePantalla(ventana, QRect(0, 0, 1024, 768)), esperado);
  }

  // Without a data window only the hint changes.
  void sinVentanaDeDatos() {
    // No parent window: the slots are called directly, and only the hint should move, to step 2's
    // default.
    TFormAsistenteEntrarDatos a(nullptr);
    a.BSiguienteClick();
    QCOMPARE(a.LTexto->text(), plat::toQString(PasosAsistente[1].defecto));
    a.BCerrarClick();
  }
};

// A TAplicacion is made as the application object before the tests run under QTest::qExec.
int main(int argc, char** argv) {
  TAplicacion app(argc, argv);
  TFormAsistenteEntrarDatosTest t;
  return QTest::qExec(&t, argc, argv);
}
#include "TFormAsistenteEntrarDatosTest.moc"
