// The main window's command routing: every menu item and tool button reaches its target
// (or stays disabled while its target is not part of the program), the edit commands
// only while the data tool bar group shows, the keys against a focused editor, and the
// commands that do their work in the main window (font, merge).
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>
#include <map>
#include <memory>

#include "files/Config.h"
#include "files/RutaDatos.h"
#include "files/modulo.h"
#include "model/Mensajes.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "shell/forms/TAplicacion.h"
#include "shell/forms/TFormAyuda.h"
#include "shell/forms/TMainForm.h"
#include "support/ScriptedMessages.h"
#include "support/TempProgramFolder.h"

namespace {

const char* const kAccionesDatos[] = {"MCortar",        "MCopiar",         "MPegar",  "MBorrar",
                                      "MSuprimirLinea", "MRecuperarLinea", "MFiltro", "MBuscar"};
const char* const kAccionesSoluc[] = {
    "MCopiar",     "MCopiar1",  "MQuitar",       "MPoner",        "MEditar",
    "MEditar2",    "MFijar",    "MFijarTodo",    "MFijarHorario", "MMarcar",
    "MMarcarTodo", "MPermutar", "MIntercambiar", "MPonerGenerar", "MMoverGenerar"};

// What reached each target.
struct Destinos {
  std::map<QString, int> datos, soluc;
  QStringList generar;
  QList<int> asistente;
  QList<QWidget*> portapapeles;
  QList<QWidget*> impresiones;
  QLineEdit* editor = nullptr;
  QTableWidget* rejilla = nullptr;
};

// A stand-in window holding actions of the given names, each counting its runs.
QWidget* Ventana(QWidget* padre, const char* nombre, const char* const* acciones, int n,
                 std::map<QString, int>& cuenta, bool conEditores, Destinos* d) {
  auto* w = new QWidget(padre);
  w->setObjectName(QString::fromLatin1(nombre));
  auto* l = new QVBoxLayout(w);
  if (conEditores) {
    d->editor = new QLineEdit(w);
    d->rejilla = new QTableWidget(3, 3, w);
    l->addWidget(d->editor);
    l->addWidget(d->rejilla);
  }
  for (int k = 0; k < n; ++k) {
    auto* a = new QAction(QString::fromLatin1(acciones[k]), w);
    a->setObjectName(QString::fromLatin1(acciones[k]));
    // The data window gives its actions keys of their own, as the real one does.
    if (conEditores && QString::fromLatin1(acciones[k]) == QLatin1String("MCortar")) {
      a->setShortcut(QKeySequence(QStringLiteral("Ctrl+X")));
      a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    }
    w->addAction(a);
    const QString nombreAccion = a->objectName();
    QObject::connect(a, &QAction::triggered, w,
                     [&cuenta, nombreAccion] { ++cuenta[nombreAccion]; });
  }
  return w;
}

TFabricasVentanas Fabricas(Destinos& d) {
  TFabricasVentanas f;
  f.MarcoDatos = [&d](TMainForm& p, int) {
    return Ventana(&p, "MarcoDatos", kAccionesDatos, std::size(kAccionesDatos), d.datos, true, &d);
  };
  f.MarcoSoluc = [&d](TMainForm& p, int) {
    return Ventana(&p, "MarcoSoluc", kAccionesSoluc, std::size(kAccionesSoluc), d.soluc, false,
                   nullptr);
  };
  f.AbreGenerar = [&d](TMainForm&, const std::string& modo) {
    d.generar << QString::fromStdString(modo);
  };
  f.AbreAsistenteGenerar = [&d](TMainForm&, int tag) { d.asistente << tag; };
  f.CopiaPortapapeles = [&d](QWidget* marco) { d.portapapeles << marco; };
  f.ImprimeVista = [&d](TMainForm&, QWidget* marco) { d.impresiones << marco; };
  return f;
}

// Closes every modal window that opens, noting its objectName.
class CierraModales : public QObject {
 public:
  QStringList vistas;
  CierraModales() {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] {
      if (QWidget* m = QApplication::activeModalWidget()) {
        vistas << m->objectName();
        if (auto* dlg = qobject_cast<QDialog*>(m))
          dlg->reject();
        else
          m->close();
      }
    });
    timer_.start();
  }

 private:
  QTimer timer_;
};

}  // namespace

class OrdenesPrincipalTest : public QObject {
  Q_OBJECT

  std::unique_ptr<testing_support::TempProgramFolder> carpeta_;
  std::unique_ptr<testing_support::ScriptedMessages> mensajes_;
  std::unique_ptr<TDataMod> dataMod_;
  std::unique_ptr<TMainForm> w_;
  std::unique_ptr<Destinos> d_;

  // The main window with its data window and one active solution window.
  void Crea(bool conSolucion = true) {
    d_ = std::make_unique<Destinos>();
    w_ = std::make_unique<TMainForm>(Fabricas(*d_));
    QVERIFY(w_->ModeloListo());
    w_->AbreMarcoDatos(0);
    w_->AreaDatosActiva();
    if (conSolucion) w_->AbreMarcoSoluc();
  }
  QAction* AccionDe(const char* nombre) {
    if (auto* b = w_->findChild<QToolButton*>(QString::fromLatin1(nombre)))
      return b->defaultAction();
    return w_->findChild<QAction*>(QString::fromLatin1(nombre));
  }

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
    d_.reset();
    dataMod_.reset();
    mensajes_.reset();
    carpeta_.reset();
  }

  // Each item or button, triggered by its name, reaches the data window's action of the
  // command.
  void ordenesDeDatos_data() {
    QTest::addColumn<QString>("accion");
    QTest::addColumn<QString>("destino");
    const char* const pares[][2] = {{"MCortar", "MCortar"},
                                    {"SpeedButtonCorta", "MCortar"},
                                    {"MCopiar", "MCopiar"},
                                    {"SpeedButtonCopia", "MCopiar"},
                                    {"MPegar", "MPegar"},
                                    {"SpeedButtonPega", "MPegar"},
                                    {"MBorrar", "MBorrar"},
                                    {"MSuprimirLinea", "MSuprimirLinea"},
                                    {"MRecuperarLinea", "MRecuperarLinea"},
                                    {"MFiltro", "MFiltro"},
                                    {"SpeedButtonFiltro", "MFiltro"},
                                    {"MBuscar", "MBuscar"},
                                    {"SpeedButtonBusca", "MBuscar"}};
    for (const auto& p : pares) QTest::newRow(p[0]) << QString::fromLatin1(p[0]) << p[1];
  }
  void ordenesDeDatos() {
    QFETCH(QString, accion);
    QFETCH(QString, destino);
    Crea(false);
    QAction* a = AccionDe(accion.toLatin1().constData());
    QVERIFY(a);
    QVERIFY(a->isEnabled());
    a->trigger();
    QCOMPARE(d_->datos[destino], 1);
    QCOMPARE(d_->soluc.size(), std::size_t{0});
  }

  // The solution tool buttons reach the active solution window's action, by its tab.
  void ordenesDeSolucion_data() {
    QTest::addColumn<QString>("accion");
    QTest::addColumn<bool>("horario");
    QTest::addColumn<QString>("destino");
    const struct {
      const char* accion;
      bool horario;
      const char* destino;
    } casos[] = {
        {"SpeedButtonCopiar", true, "MCopiar"},
        {"SpeedButtonCopiar", false, "MCopiar1"},
        {"SpeedButtonEditar", true, "MEditar"},
        {"SpeedButtonEditar", false, "MEditar2"},
        {"SpeedButtonQuitar", true, "MQuitar"},
        {"SpeedButtonPoner", true, "MPoner"},
        {"SpeedButtonFijar", true, "MFijar"},
        {"SpeedButtonfijartodo", true, "MFijarTodo"},
        {"SpeedButtonFijarhorario", true, "MFijarHorario"},
        {"SpeedButtonMarcar", true, "MMarcar"},
        {"SpeedButtonMarcartodo", true, "MMarcarTodo"},
        {"SpeedButtonPermutar", true, "MPermutar"},
        {"SpeedButtonIntercambiar", true, "MIntercambiar"},
        {"MPonerActual", true, "MPonerGenerar"},
        {"MMoverActual", true, "MMoverGenerar"},
    };
    for (const auto& c : casos)
      QTest::newRow(QStringLiteral("%1 %2").arg(QLatin1String(c.accion)).arg(c.horario).toLatin1())
          << QString::fromLatin1(c.accion) << c.horario << QString::fromLatin1(c.destino);
  }
  void ordenesDeSolucion() {
    QFETCH(QString, accion);
    QFETCH(bool, horario);
    QFETCH(QString, destino);
    Crea();
    w_->AreaSolucActiva(w_->MarcoSoluc, horario);
    QVERIFY(w_->PanelSBSoluc->isVisibleTo(w_.get()));
    QVERIFY(!w_->PanelSBDatos->isVisibleTo(w_.get()));
    QAction* a = AccionDe(accion.toLatin1().constData());
    QVERIFY(a);
    QVERIFY(a->isEnabled());
    a->trigger();
    QCOMPARE(d_->soluc[destino], 1);
    QCOMPARE(d_->soluc.size(), std::size_t{1});
  }

  // The clipboard button copies the active solution window's timetables.
  void copiaAlPortapapeles() {
    Crea();
    w_->AreaSolucActiva(w_->MarcoSoluc, true);
    QAction* a = AccionDe("SpeedButtonCopiaClip");
    QVERIFY(a);
    QVERIFY(a->isEnabled());
    a->trigger();
    QCOMPARE(d_->portapapeles, QList<QWidget*>{w_->MarcoSoluc.data()});
  }

  // The generation items open the generation window in their mode, or the assistant.
  void ordenesDeGenerar() {
    Crea();
    w_->AreaSolucActiva(w_->MarcoSoluc, true);
    for (const char* n : {"MPonerTodas", "MPonerNoColocadas", "MPonerEditada", "MMoverNoCondic",
                          "MMoverMarcadas", "MMoverEditada"})
      AccionDe(n)->trigger();
    QCOMPARE(d_->generar, (QStringList{"PonerTodas", "PonerNoColocadas", "PonerEditada",
                                       "MoverNoCondic", "MoverMarcadas", "MoverEditada"}));
    AccionDe("MAsistenteGenerar")->trigger();
    QCOMPARE(d_->asistente, QList<int>{1});
  }

  // Items whose windows are not part of the program yet exist, disabled, and do nothing.
  void ordenesNoConstruidas() {
    Crea();
    w_->AreaSolucActiva(w_->MarcoSoluc, true);
    for (const char* n : {"MConfigurarplantillas0", "MConfigurarPlantillas", "MInsertar"}) {
      QAction* a = AccionDe(n);
      QVERIFY2(a, n);
      QVERIFY2(!a->isEnabled(), n);
      QVERIFY2(!w_->Ejecuta(a->property("orden").toString()), n);
    }
    QVERIFY(d_->datos.empty() && d_->soluc.empty() && d_->generar.isEmpty());
  }

  // Printing serves the solution window's timetable pages only: its report pages, the
  // data window and a main window without a solution keep it disabled.
  void imprimirSoloEnPaginasDeHorario() {
    Crea();
    const char* nombres[] = {"MImprimir0", "MImprimir", "SpeedButton9"};
    w_->AreaSolucActiva(w_->MarcoSoluc, true);
    for (const char* n : nombres) {
      QVERIFY2(AccionDe(n)->isEnabled(), n);
      AccionDe(n)->trigger();
    }
    QCOMPARE(d_->impresiones.size(), 3);
    QCOMPARE(d_->impresiones.front(), w_->MarcoSoluc.data());
    w_->AreaSolucActiva(w_->MarcoSoluc, false);
    for (const char* n : nombres) QVERIFY2(!AccionDe(n)->isEnabled(), n);
    QVERIFY(!w_->Ejecuta(QStringLiteral("MImprimir")));
    w_->AreaSolucActiva(w_->MarcoSoluc, true);
    w_->AreaDatosActiva();
    for (const char* n : nombres) QVERIFY2(!AccionDe(n)->isEnabled(), n);
    QCOMPARE(d_->impresiones.size(), 3);
    Crea(false);
    for (const char* n : nombres) QVERIFY2(!AccionDe(n)->isEnabled(), n);
  }

  // The commands of the main window's own dialogs reach them.
  void ordenesDeDialogos() {
    Crea();
    int paraGen = 0, fuente = 0, fundir = 0;
    w_->DialogoParaGen = [&paraGen] {
      ++paraGen;
      return 2;
    };
    w_->DialogoFuente = [&fuente](QFont&) {
      ++fuente;
      return false;
    };
    w_->DialogoFundir = [&fundir] {
      ++fundir;
      return 0;
    };
    AccionDe("MParametrosGenerales")->trigger();
    QCOMPARE(paraGen, 1);
    AccionDe("MFuente")->trigger();
    AccionDe("MFuente0")->trigger();
    QCOMPARE(fuente, 2);
    CierraModales modales;
    AccionDe("MAcercaDe")->trigger();
    AccionDe("MCopiaSeguridad")->trigger();
    AccionDe("MCambioTextosImpHorarios0")->trigger();
    AccionDe("MCambioTextosImpHorarios")->trigger();
    AccionDe("MCambioIdioma0")->trigger();
    AccionDe("MCambioIdioma")->trigger();
    QCOMPARE(modales.vistas.size(), 6);
    QCOMPARE(modales.vistas.at(4), QStringLiteral("FormCambioIdioma2"));
    QCOMPARE(modales.vistas.at(5), QStringLiteral("FormCambioIdioma2"));
    QCOMPARE(modales.vistas.at(0), QStringLiteral("FormAcercade"));
    QCOMPARE(modales.vistas.at(2), QStringLiteral("FormCambioIdioma"));
    QCOMPARE(modales.vistas.at(3), QStringLiteral("FormCambioIdioma"));
    // The merge from the start menu: nothing merged leaves the start menu.
    w_->CierraVentanas();
    w_->PonMenuDatos(false);
    AccionDe("MAsistenteCombinarHorarios1")->trigger();
    QCOMPARE(fundir, 1);
    QVERIFY(!w_->MenuDatosActivo());
  }

  // Import and export reach their assistants; an import closed without a choice leaves
  // the open data, their windows and the data menu as they were.
  void importarExportar() {
    Crea();
    int importar = 0;
    QList<bool> exportar;
    w_->DialogoImportar = [&importar] {
      ++importar;
      return -1;
    };
    w_->DialogoExportar = [&exportar](bool exportado) { exportar << exportado; };
    QVERIFY(AccionDe("MExportar")->isEnabled());
    AccionDe("MExportar")->trigger();
    QCOMPARE(exportar.size(), 1);
    DatosModificados = false;
    const QPointer<QWidget> datos = w_->MarcoDatos, soluc = w_->MarcoSoluc;
    QVERIFY(datos && soluc);
    AccionDe("MImportarDatos")->trigger();
    QCOMPARE(importar, 1);
    QCOMPARE(w_->MarcoDatos.data(), datos.data());
    QCOMPARE(w_->MarcoSoluc.data(), soluc.data());
    QVERIFY(w_->MenuDatosActivo());
  }

  // A merge that worked opens the data and a solution window over the merged data.
  void fusionAbreVentanas() {
    d_ = std::make_unique<Destinos>();
    w_ = std::make_unique<TMainForm>(Fabricas(*d_));
    w_->DialogoFundir = [] { return 1; };
    AccionDe("MAsistenteCombinarHorarios1")->trigger();
    QVERIFY(w_->MarcoDatos);
    QVERIFY(w_->MarcoSoluc);
    QVERIFY(w_->MenuDatosActivo());
    QVERIFY(DatosModificados && SolucionModificada && !SolucionAlDia);
    QVERIFY(w_->MMarcoSoluciones->isEnabled());
    QVERIFY(w_->MExportar->isEnabled());
  }

  // From the data menu with modified data: Cancel leaves everything as it was.
  void fusionCanceladaNoCambiaNada() {
    Crea();
    int fundir = 0;
    w_->DialogoFundir = [&fundir] {
      ++fundir;
      return 0;
    };
    DatosModificados = true;
    mensajes_->answer(plat::MsgAnswer::Cancel);
    AccionDe("MAsistenteCombinarHorarios2")->trigger();
    QCOMPARE(fundir, 0);
    QVERIFY(w_->MarcoDatos);
    QVERIFY(w_->MarcoSoluc);
    mensajes_->answer(plat::MsgAnswer::No);
    AccionDe("MAsistenteCombinarHorarios2")->trigger();
    QCOMPARE(fundir, 1);
    QVERIFY(!w_->MarcoDatos);
  }

  // No target window, or the data group hidden: the command does nothing.
  void sinDestinoNoHaceNada() {
    Crea();
    w_->AreaSolucActiva(w_->MarcoSoluc, true);  // the data group hides
    QVERIFY(!w_->Ejecuta(QStringLiteral("MCortar")));
    AccionDe("MCortar")->trigger();
    QVERIFY(d_->datos.empty());
    w_->AreaDatosActiva();
    QVERIFY(w_->Ejecuta(QStringLiteral("MCortar")));
    w_->CierraVentanas();
    QVERIFY(!w_->Ejecuta(QStringLiteral("MCortar")));
    QVERIFY(!w_->Ejecuta(QStringLiteral("SpeedButtonQuitar")));
    QVERIFY(!w_->Ejecuta(QStringLiteral("MMoverActual")));
    QVERIFY(d_->soluc.empty());
    QVERIFY(!AccionDe("SpeedButtonQuitar")->isEnabled());
  }

  // The menu item and the tool button follow the state of the window's own action.
  void estadoAcompasado() {
    Crea(false);
    QAction* fuente = w_->MarcoDatos->findChild<QAction*>(QStringLiteral("MCortar"));
    fuente->setEnabled(false);
    QVERIFY(!AccionDe("MCortar")->isEnabled());
    QVERIFY(!AccionDe("SpeedButtonCorta")->isEnabled());
    fuente->setEnabled(true);
    QVERIFY(AccionDe("MCortar")->isEnabled());
    QVERIFY(AccionDe("SpeedButtonCorta")->isEnabled());
    // Enabled by the first solution window and kept.
    QVERIFY(!w_->MMarcoSoluciones->isEnabled());
    QVERIFY(!w_->MExportar->isEnabled());
    QVERIFY(!AccionDe("MMoverNoCondic")->isEnabled());
    w_->AbreMarcoSoluc();
    QVERIFY(w_->MMarcoSoluciones->isEnabled());
    QVERIFY(w_->MExportar->isEnabled());
    w_->AreaSolucActiva(w_->MarcoSoluc, true);
    QVERIFY(AccionDe("MMoverNoCondic")->isEnabled());
    QVERIFY(!w_->MEditar->menuAction()->isVisible());
    w_->AreaDatosActiva();
    QVERIFY(w_->MEditar->menuAction()->isVisible());
  }

  // The menu's keys: Ctrl+X reaches the data window from its grid, not from a line
  // editor (which cuts its own text), and never through a hidden menu bar.
  void atajosContraEditor() {
    Crea(false);
    w_->show();
    QApplication::setActiveWindow(w_.get());
    QVERIFY(QTest::qWaitForWindowActive(w_.get()));
    d_->rejilla->setFocus();
    QTest::keyClick(d_->rejilla, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(d_->datos[QStringLiteral("MCortar")], 1);
    d_->editor->setText(QStringLiteral("abc"));
    d_->editor->selectAll();
    d_->editor->setFocus();
    QTest::keyClick(d_->editor, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(d_->datos[QStringLiteral("MCortar")], 1);
    QCOMPARE(d_->editor->text(), QString());
    // Ctrl+S has no meaning in the editor: the menu takes it.
    QTest::keyClick(d_->editor, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(d_->datos[QStringLiteral("MSuprimirLinea")], 1);
    // A hidden menu bar's keys do not fire.
    w_->PonMenuDatos(false);
    d_->rejilla->setFocus();
    QTest::keyClick(d_->rejilla, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(d_->datos[QStringLiteral("MCortar")], 1);
  }

  // The data-entry assistant: from the data menu on the loaded data, from the start menu
  // after a new data set.
  void asistenteEntradaDatos() {
    Crea(false);
    AccionDe("MAsistenteEntrarDatos2")->trigger();
    QVERIFY(w_->FormAsistenteEntrarDatos);
    QVERIFY(w_->Menus->isHidden());
    w_->FormAsistenteEntrarDatos->close();
    QTRY_VERIFY(!w_->FormAsistenteEntrarDatos);
    w_->CierraVentanas();
    w_->PonMenuDatos(false);
    w_->Menus->show();
    w_->DialogoParaGen = [] { return 1; };
    AccionDe("MAsistenteEntrarDatos1")->trigger();
    QVERIFY(w_->MarcoDatos);
    QVERIFY(w_->FormAsistenteEntrarDatos);
  }

  // The help menu and F1 open our pages; a missing page gets a message.
  void ayuda() {
    carpeta_->write("help/indice.html",
                    "<html><head><title>Indice</title></head><body>i</body></html>");
    carpeta_->write("help/principal.html",
                    "<html><head><title>Principal</title></head><body>p</body></html>");
    Crea(false);
    AccionDe("MContenidos")->trigger();
    QVERIFY(VentanaAyuda());
    QCOMPARE(VentanaAyuda()->Navegador->documentTitle(), QStringLiteral("Indice"));
    QVERIFY(mensajes_->shown().empty());
    AccionDe("MComoUsarAyuda0")->trigger();  // not shipped in this folder
    QCOMPARE(mensajes_->shown().size(), std::size_t{1});
    QVERIFY(mensajes_->shown()[0].text.find("como_usar.html") != std::string::npos);
    QCOMPARE(VentanaAyuda()->Navegador->documentTitle(), QStringLiteral("Indice"));
    w_->show();
    QApplication::setActiveWindow(w_.get());
    QVERIFY(QTest::qWaitForWindowActive(w_.get()));
    w_->setFocus();
    QTest::keyClick(w_.get(), Qt::Key_F1);
    QCOMPARE(VentanaAyuda()->Navegador->documentTitle(), QStringLiteral("Principal"));
    VentanaAyuda()->close();
  }

  // An old data file's solution: the open dialog with the old solutions' filter; a
  // cancelled dialog or a refused path opens no solution window.
  void solucionAntigua() {
    Crea(false);
    std::string filtro;
    w_->DialogoSolucionAntigua = [&filtro](const std::string& f, std::string&) {
      filtro = f;
      return false;
    };
    w_->AbreSolucionAntigua();
    QVERIFY(filtro.find(".R??") != std::string::npos);
    QVERIFY(!w_->MarcoSoluc);
    QVERIFY(mensajes_->shown().empty());
    w_->DialogoSolucionAntigua = [](const std::string&, std::string& ruta) {
      ruta = "/no/esta/OTRO.S01";
      return true;
    };
    w_->AbreSolucionAntigua();
    QCOMPARE(mensajes_->shown().size(), std::size_t{1});
    QVERIFY(!w_->MarcoSoluc);
  }

  // After a language change the main window, its data window and the active solution
  // window take the new texts.
  void retraduceVentanas() {
    Crea();
    carpeta_->write("Castellano.IDI",
                    "[Menu]\r\nMArchivos=&Fitxers\r\n[Datos]\r\nMarcoDatos=Dades\r\n"
                    "[Soluciones]\r\nMarcoSoluc=Solucions\r\n");
    const bool antes = SolucionEnMemoria;
    SolucionEnMemoria = true;
    w_->RetraduceVentanas();
    SolucionEnMemoria = antes;
    QCOMPARE(w_->findChild<QMenu*>(QStringLiteral("MArchivos"))->title(),
             QStringLiteral("&Fitxers"));
    QCOMPARE(w_->MarcoDatos->windowTitle(), QStringLiteral("Dades"));
    QCOMPARE(w_->MarcoSoluc->windowTitle(), QStringLiteral("Solucions"));
  }

  // The size combo: a positive number sets the size, anything else keeps it; the font
  // is applied in every case.
  void tamanoFuente() {
    Crea(false);
    const int antes = FuenteRejilla.Tamano;
    w_->OvcComboSizeFontBox->setCurrentText(QStringLiteral("0"));
    QCOMPARE(FuenteRejilla.Tamano, antes);
    w_->OvcComboSizeFontBox->setCurrentText(QStringLiteral("abc"));
    QCOMPARE(FuenteRejilla.Tamano, antes);
    w_->OvcComboSizeFontBox->setCurrentText(QStringLiteral("14pt"));
    QCOMPARE(FuenteRejilla.Tamano, 14);
    w_->OvcComboSizeFontBox->setCurrentText(QString::number(antes));
  }
};

int main(int argc, char** argv) {
  TAplicacion app(argc, argv);
  OrdenesPrincipalTest t;
  return QTest::qExec(&t, argc, argv);
}
#include "OrdenesPrincipalTest.moc"
