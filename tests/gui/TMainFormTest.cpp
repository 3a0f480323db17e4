// The main window driven as a user would: menus, layouts, child-window slots, the
// synchronisation switch, the backup clock, hints, the close question, the language
// file, and a whole session over the example school.
#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <QtTest>
#include <filesystem>
#include <memory>

#include "files/ArchivoDatos.h"
#include "files/Config.h"
#include "files/Respaldo.h"
#include "files/RutaDatos.h"
#include "files/forms/TFormParaGen.h"
#include "files/modulo.h"
#include "model/Mensajes.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/Paths.h"
#include "platform/qt/QtText.h"
#include "shell/ComandosArchivo.h"
#include "shell/Idioma.h"
#include "shell/Paneles.h"
#include "shell/forms/TAplicacion.h"
#include "shell/forms/TMainForm.h"
#include "support/ScriptedMessages.h"
#include "support/TempProgramFolder.h"

namespace fs = std::filesystem;
using plat::MsgAnswer;

namespace {

// Stand-ins for the data and solution windows: what the main window does with them.
TFabricasVentanas FabricasPrueba(int* creadosDatos = nullptr) {
  TFabricasVentanas f;
  f.MarcoDatos = [creadosDatos](TMainForm& p, int) {
    if (creadosDatos) ++*creadosDatos;
    auto* w = new QLabel(QStringLiteral("datos"), &p);
    w->setObjectName(QStringLiteral("MarcoDatos"));
    return w;
  };
  f.MarcoSoluc = [](TMainForm& p, int slot) {
    auto* w = new QLabel(QStringLiteral("soluci\u00F3n %1").arg(slot), &p);
    w->setObjectName(QStringLiteral("MarcoSoluc"));
    w->setWindowTitle(QStringLiteral("Soluciones"));
    w->setAttribute(Qt::WA_DeleteOnClose);
    return w;
  };
  return f;
}

}  // namespace

class TMainFormTest : public QObject {
  Q_OBJECT

  std::unique_ptr<testing_support::TempProgramFolder> carpeta_;
  std::unique_ptr<testing_support::ScriptedMessages> mensajes_;
  std::unique_ptr<TDataMod> dataMod_;
  std::unique_ptr<TMainForm> w_;

  void Crea(TFabricasVentanas f = FabricasPrueba()) {
    w_ = std::make_unique<TMainForm>(std::move(f));
    QVERIFY(w_->ModeloListo());
    w_->DialogoParaGen = [] { return 1; };
  }
  std::string Ruta(const fs::path& p) { return plat::pathTo1252(p); }

 private slots:
  void init() {
    carpeta_ = std::make_unique<testing_support::TempProgramFolder>();
    mensajes_ = std::make_unique<testing_support::ScriptedMessages>();
    dataMod_ = std::make_unique<TDataMod>();
    plat::setField(NombreIdioma, "Castellano");
    plat::setField(RutaDatos, "");
  }
  void cleanup() {
    if (w_) {
      DatosModificados = false;
      w_.reset();
    }
    dataMod_.reset();
    mensajes_.reset();
    carpeta_.reset();
  }

  void menusOcultosNoDisparanAtajos() {
    Crea();
    w_->show();
    QApplication::setActiveWindow(w_.get());
    QVERIFY(QTest::qWaitForWindowActive(w_.get()));
    w_->DialogoGuardar = [](auto&, auto&, auto&, auto&) { return false; };
    w_->MSalvarDatos->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    QSignalSpy disparos(w_->MSalvarDatos, &QAction::triggered);
    QTest::keyClick(w_.get(), Qt::Key_G, Qt::ControlModifier);
    QCOMPARE(disparos.count(), 0);  // MenuDatos is hidden
    w_->PonMenuDatos(true);
    QTest::keyClick(w_.get(), Qt::Key_G, Qt::ControlModifier);
    QCOMPARE(disparos.count(), 1);
  }

  void layouts() {
    Crea();
    w_->show();
    QVERIFY(QTest::qWaitForWindowExposed(w_.get()));
    QCOMPARE(w_->AlturaSolActual(), 5);
    QCOMPARE(w_->AnchoInfoActual(), 0);  // no side window shows
    w_->resize(1220, 576);
    QTest::qWait(20);
    const int alto = w_->frameGeometry().height();
    w_->SBLayout1->click();
    QCOMPARE(AlturaPanelSol, (alto - 36) / 2);
    QCOMPARE(w_->AnchoInfoActual(), 0);
    QCOMPARE(w_->AlturaSolActual(), AlturaPanelSol);
    w_->SBLayout2->click();
    QCOMPARE(AlturaPanelSol, 0);
    QCOMPARE(w_->AlturaSolActual(), 0);
    HayErrores = 1;
    w_->SBLayout3->click();  // nothing while errors are listed
    QCOMPARE(AlturaPanelSol, 0);
    HayErrores = 0;
    w_->SBLayout3->click();
    QCOMPARE(AlturaPanelSol, alto - 36 - 80);
    // Errors open and close: the height comes back.
    w_->SBLayout1->click();
    w_->AbreMarcoDatos(0);
    HayErrores = 1;
    w_->AjustaPanelErrores();
    QCOMPARE(w_->AlturaSolActual(), 0);
    HayErrores = 0;
    w_->AjustaPanelErrores();
    QCOMPARE(w_->AlturaSolActual(), (alto - 36) / 2);
    // The splitter moved while errors are listed: the height to come back to stays.
    HayErrores = 1;
    w_->AjustaPanelErrores();
    w_->PonAlturaSol(100);
    w_->SplitHorMoved();
    QCOMPARE(AlturaPanelSol, 100);
    QCOMPARE(AlturaPanelSolSinErrores, (alto - 36) / 2);
    HayErrores = 0;
    w_->AjustaPanelErrores();
    QCOMPARE(w_->AlturaSolActual(), (alto - 36) / 2);
    // After the data-only view, errors opening and closing keep the panel at 0.
    w_->SBLayout2->click();
    HayErrores = 1;
    w_->AjustaPanelErrores();
    HayErrores = 0;
    w_->AjustaPanelErrores();
    QCOMPARE(w_->AlturaSolActual(), 0);
  }

  // The panels take the sizes the layouts give them even when the windows they hold ask
  // for more room than that (the data window's grids do): those windows are clipped.
  void layoutsConVentanasAltas() {
    TFabricasVentanas f = FabricasPrueba();
    for (auto* fabrica : {&f.MarcoDatos, &f.MarcoSoluc}) {
      *fabrica = [previa = *fabrica](TMainForm& p, int slot) {
        QWidget* w = previa(p, slot);
        w->setMinimumSize(600, 400);
        return w;
      };
    }
    Crea(std::move(f));
    w_->show();
    QVERIFY(QTest::qWaitForWindowExposed(w_.get()));
    w_->resize(1220, 576);
    w_->AbreMarcoSoluc();
    QTest::qWait(20);
    const int alto = w_->frameGeometry().height();
    w_->SBLayout3->click();
    QCOMPARE(w_->AlturaSolActual(), alto - 36 - 80);
    w_->SBLayout1->click();
    QCOMPARE(w_->AlturaSolActual(), (alto - 36) / 2);
    QCOMPARE(w_->AnchoInfoActual(), 0);
    // A side window in the info panel opens it.
    auto* lateral = new QLabel(QStringLiteral("lateral"), w_->PanelInfo);
    lateral->show();
    QCOMPARE(w_->AnchoInfoActual(), w_->AnchoInfoLateral());
    QVERIFY(w_->AnchoInfoActual() > 0);
    lateral->hide();
    QCOMPARE(w_->AnchoInfoActual(), 0);
  }

  void ranurasDeSoluciones() {
    int datos = 0;
    Crea(FabricasPrueba(&datos));
    w_->show();
    QVERIFY(!w_->MMarcoSoluciones->isEnabled());
    w_->AbreMarcoSoluc();
    QCOMPARE(datos, 1);  // the data window first
    QVERIFY(w_->MarcoDatos);
    QCOMPARE(w_->MarcoDatos->parentWidget(), w_->PanelDat);
    QVERIFY(w_->MenuDatosActivo());
    QVERIFY(w_->MMarcoSoluciones->isEnabled());
    QCOMPARE(w_->ListaMarcoSoluc[0]->parentWidget(), w_->PanelSol);
    for (int k = 1; k < 10; ++k) w_->AbreMarcoSoluc();
    for (int k = 0; k < 10; ++k) QCOMPARE(w_->SolucEnUso(k), 1);
    QVERIFY(w_->ListaMarcoSoluc[1]->isWindow());
    // Above the main window, not above the program's dialogs.
    QVERIFY(!(w_->ListaMarcoSoluc[1]->windowFlags() & Qt::WindowStaysOnTopHint));
    QVERIFY(w_->ListaMarcoSoluc[1]->windowHandle());
    QCOMPARE(w_->ListaMarcoSoluc[1]->windowHandle()->transientParent(), w_->windowHandle());
    QCOMPARE(w_->ListaMarcoSoluc[3]->property("Tag").toInt(), 3);
    QPointer<QWidget> decimo = w_->ListaMarcoSoluc[9].data();
    w_->AbreMarcoSoluc();  // an eleventh is refused
    QCOMPARE(w_->MarcoSoluc.data(), decimo.data());
    // Closing slot 0 frees it; the next window docks there again.
    w_->ListaMarcoSoluc[0]->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(w_->SolucEnUso(0), 0);
    w_->AbreMarcoSoluc();
    QCOMPARE(w_->SolucEnUso(0), 1);
    QCOMPARE(w_->ListaMarcoSoluc[0]->parentWidget(), w_->PanelSol);
    QCOMPARE(w_->MarcoSoluc.data(), w_->ListaMarcoSoluc[0].data());
    // CierraVentanas leaves no window and no dangling pointer.
    w_->CierraVentanas();
    QVERIFY(!w_->MarcoDatos);
    QVERIFY(!w_->MarcoSoluc);
    for (int k = 0; k < 10; ++k) QCOMPARE(w_->SolucEnUso(k), 0);
    w_->CierraVentanas();  // nothing open: nothing happens
  }

  void sincronizacion() {
    SincroActiva = false;
    Crea();
    QVERIFY(SincroActiva);  // on after every start
    QVERIFY(w_->MSincro->isChecked());
    QVERIFY(w_->CBSincro->isChecked());
    w_->CBSincro->click();
    QVERIFY(!SincroActiva);
    QVERIFY(!w_->MSincro->isChecked());
    w_->MSincro->trigger();
    QVERIFY(SincroActiva);
    QVERIFY(w_->CBSincro->isChecked());
    w_->MSincro->trigger();
    QVERIFY(!SincroActiva);
    QVERIFY(!w_->CBSincro->isChecked());
  }

  void relojDeRespaldo() {
    Crea();
    QVERIFY(w_->TimerRespaldo->isActive());
    QCOMPARE(w_->TimerRespaldo->interval(), 1000);
    int64_t ahora = 1000;
    w_->PonRelojRespaldo(std::make_unique<TRelojRespaldo>([&] { return ahora; }));
    DatosCargados = true;
    IntervaloRespaldo = 1;
    plat::setField(NombreRespaldo, "RESPALDO");
    ahora += 61;
    {
      const TOrdenEnCurso ocupado;  // a command or a generation is running
      QVERIFY(!w_->TickRespaldo());
    }
    QVERIFY(!fs::exists(carpeta_->path() / "RESPALDO.DAT"));
    QVERIFY(w_->TickRespaldo());
    QVERIFY(fs::exists(carpeta_->path() / "RESPALDO.DAT"));
    QVERIFY(!w_->TickRespaldo());  // same second
    DatosCargados = false;
  }

  void pistasEnElPanel0() {
    Crea();
    w_->show();
    QStatusTipEvent pista(QStringLiteral("Carga un archivo"));
    QApplication::sendEvent(w_->SpeedButton8, &pista);
    QCOMPARE(w_->StatusPanel0->text(), QStringLiteral("Carga un archivo"));
    // Also from a floating window.
    QWidget flotante;
    flotante.show();
    QStatusTipEvent otra(QStringLiteral("flotante"));
    QApplication::sendEvent(&flotante, &otra);
    QCOMPARE(w_->StatusPanel0->text(), QStringLiteral("flotante"));
    QCOMPARE(w_->SpeedButton8->toolTip(), QStringLiteral("Abrir datos"));
    QCOMPARE(w_->StatusPanel0->width(), 250);
    QCOMPARE(w_->OvcMeter1->width(), 100);
    // The last panel has the rest of the line.
    QVERIFY(w_->StatusPanel2->width() >= 50);
    QCOMPARE(w_->StatusPanel2->geometry().right(),
             w_->StatusLine->contentsRect().right() -
                 w_->StatusLine->layout()->contentsMargins().right());
  }

  void preguntaAlCerrar() {
    Crea();
    w_->show();
    DatosModificados = true;
    plat::setField(RutaDatos, Ruta(carpeta_->path() / "no" / "existe" / "X.DAT"));
    plat::setField(NombreDatos, "X");
    mensajes_->answer(MsgAnswer::Cancel);
    QVERIFY(!w_->close());
    QVERIFY(w_->isVisible());
    mensajes_->answer(MsgAnswer::Yes);  // the save fails: the program stays
    QVERIFY(!w_->close());
    QVERIFY(w_->isVisible());
    QCOMPARE(mensajes_->shown()[0].text,
             std::string("Archivo actual (X) ha sido modificado. \xBFSalvar?"));
    mensajes_->answer(MsgAnswer::No);
    QVERIFY(w_->close());
  }

  void memoriaInsuficiente() {
    MemoriaInsuficiente("EN APILA");
    QCOMPARE(mensajes_->shown().back().text, std::string("MEMORIA INSUFICIENTE EN APILA"));
    QCOMPARE(mensajes_->shown().back().caption, std::string("Atenci\xF3n"));
  }

  void botonesDeQtEnCastellano() {
    auto* app = static_cast<TAplicacion*>(qApp);
    QVERIFY(app->CargaTraduccionQt());
    QDialogButtonBox caja(QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel);
    QCOMPARE(caja.button(QDialogButtonBox::Yes)->text().remove(QLatin1Char('&')),
             QString::fromUtf8("S\xC3\xAD"));
    QCOMPARE(caja.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')),
             QStringLiteral("Cancelar"));
  }

  void excepcionesNoCruzanElBucle() {
    QObject receptor;
    QTimer::singleShot(0, &receptor, [] { throw std::runtime_error("fallo de prueba"); });
    QTest::qWait(20);
    // The user reads Spanish; the exception's own text goes to the log only.
    QCOMPARE(mensajes_->shown().back().text, std::string("Error interno."));
  }

  // A user's session: open the example school from the menu, change the general
  // parameters, save under a new name, reopen it from the recent list, change the
  // language file and see it, close with the save question.
  void sesionCompleta() {
    const fs::path escuela = carpeta_->copyFixture("../examples/escuela.dat", "datos/ESCUELA.DAT");
    Crea();
    w_->show();
    QVERIFY(QTest::qWaitForWindowExposed(w_.get()));
    w_->DialogoAbrir = [&](const std::string&, const std::string&, std::string& r) {
      r = Ruta(escuela);
      return true;
    };
    w_->MAbrirDatos0->trigger();
    QVERIFY(DatosCargados);
    QVERIFY(w_->MenuDatosActivo());
    QCOMPARE(w_->windowTitle(), plat::toQString(TituloPrincipal(Ruta(escuela))));
    QVERIFY(w_->PanelSBGuardar->isVisible());

    // The general parameters dialog, driven through its controls: one hour fewer.
    w_->DialogoParaGen = nullptr;
    const int horas = NumHoras;
    QTimer::singleShot(0, [&] {
      auto* d = qobject_cast<TFormParaGen*>(QApplication::activeModalWidget());
      QVERIFY(d);
      d->EdHoras->setValue(horas - 1);
      d->BOK->click();
    });
    mensajes_->setDefault(MsgAnswer::Ok);  // remove the sessions of the last hour
    w_->MParametrosGenerales->trigger();
    QCOMPARE(NumHoras, horas - 1);
    QVERIFY(DatosModificados);

    const fs::path nueva = carpeta_->path() / "datos" / "NUEVA.dat";
    w_->DialogoGuardar = [&](auto&, auto&, auto&, std::string& r) {
      r = Ruta(nueva);
      return true;
    };
    w_->MSalvarDatosComo->trigger();
    QVERIFY(fs::exists(nueva));
    QVERIFY(!DatosModificados);
    QCOMPARE(w_->MHist[0]->data().toString(), plat::toQString(Ruta(nueva)));
    QVERIFY(w_->MHist[0]->isVisible());

    w_->MHist[0]->trigger();
    QCOMPARE(plat::fieldView(RutaDatos), Ruta(nueva));
    QCOMPARE(NumHoras, horas - 1);

    // The language file's texts, seen at the next activation.
    carpeta_->write("Castellano.IDI",
                    "[Menu]\r\nMSalir1=Terminar\r\n[Otros]\r\n"
                    "SArchivActModif=Guardar %s antes de salir?\r\n");
    AbreIniIdioma();
    w_->FormActivate();
    QCOMPARE(w_->MSalir1->text(), QStringLiteral("Terminar"));

    DatosModificados = true;
    mensajes_->answer(MsgAnswer::Cancel);
    w_->MSalir1->trigger();
    QVERIFY(w_->isVisible());
    QCOMPARE(mensajes_->shown().back().text, std::string("Guardar NUEVA antes de salir?"));
    mensajes_->answer(MsgAnswer::Yes);
    w_->MSalir1->trigger();
    QVERIFY(!w_->isVisible());
    QVERIFY(!DatosModificados);
  }
};

int main(int argc, char** argv) {
  TAplicacion app(argc, argv);
  TMainFormTest t;
  return QTest::qExec(&t, argc, argv);
}
#include "TMainFormTest.moc"
