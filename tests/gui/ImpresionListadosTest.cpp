// The list reports through the real main window over the example school: the print
// command's choice for each window, tab and focus (the report it makes, seen in its
// preview), the paper question, and the PDF written from the preview read back with
// poppler's tools.
#include <QAction>
#include <QApplication>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>
#include <filesystem>
#include <functional>
#include <memory>

#include "dataentry/forms/TFormDistriConex.h"
#include "dataentry/forms/TFormPref.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "engine/ModosGeneracion.h"
#include "engine/forms/TFormGenerar.h"
#include "engine/forms/TFormIncidencias.h"
#include "files/Errores.h"
#include "files/modulo.h"
#include "model/Modelo.h"
#include "printing/forms/TFormConfImp.h"
#include "printing/forms/TFormSelecImprimir.h"
#include "printing/forms/TFormVistaPrevia.h"
#include "shell/ComandosArchivo.h"
#include "shell/forms/TMainForm.h"
#include "shell/forms/VentanasPrograma.h"
#include "solution/Informes.h"
#include "solution/forms/TMarcoSoluc.h"
#include "support/ModalPrueba.h"
#include "support/ScriptedMessages.h"
#include "support/TempProgramFolder.h"

namespace {

QString Poppler(const QString& programa, const QStringList& args) {
  QProcess p;
  p.start(programa, args);
  if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
  return QString::fromUtf8(p.readAllStandardOutput());
}

// The sheet of a PDF's first page in points, from pdfinfo's "Page size: 1191 x 842 pts".
QSizeF Hoja(const QString& pdf) {
  for (const QString& linea : Poppler(QStringLiteral("pdfinfo"), {pdf}).split(QLatin1Char('\n')))
    if (linea.startsWith(QLatin1String("Page size:"))) {
      const QStringList p = linea.mid(10).simplified().split(QLatin1Char(' '));
      if (p.size() >= 3) return {p[0].toDouble(), p[2].toDouble()};
    }
  return {};
}

bool Cerca(QSizeF a, double ancho, double alto) {
  return qAbs(a.width() - ancho) < 1 && qAbs(a.height() - alto) < 1;
}

// Acts on each modal window as it shows: the paper question gets papel and OK (or
// Cancelar), the preview's document is kept (and saved when guardar names a file), the
// timetable selection dialog is cancelled.
class Modales : public QObject {
 public:
  std::function<void(TFormConfImp&)> papel;
  bool cancela = false;
  QString guardar;
  QStringList vistos;
  TDocumentoInforme documento;
  Modales() {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] {
      QWidget* m = QApplication::activeModalWidget();
      if (!m || m == ultimo_) return;
      ultimo_ = m;
      vistos << m->objectName();
      if (auto* d = qobject_cast<TFormConfImp*>(m)) {
        // It opens on A4 and upright every time.
        QVERIFY(d->RBA4->isChecked());
        QVERIFY(d->RBVertical->isChecked());
        if (papel) papel(*d);
        (cancela ? d->BitBtn1 : d->BOK)->click();
      } else if (auto* v = qobject_cast<TFormVistaPrevia*>(m)) {
        documento = v->Documento();
        if (!guardar.isEmpty()) QVERIFY(v->Guarda(guardar));
        v->done(1);
      } else if (auto* dlg = qobject_cast<QDialog*>(m)) {
        dlg->reject();
      }
    });
    timer_.start();
  }

 private:
  QTimer timer_;
  QWidget* ultimo_ = nullptr;
};

}  // namespace

class ImpresionListadosTest : public QObject {
  Q_OBJECT

  std::unique_ptr<testing_support::TempProgramFolder> carpeta_;
  std::unique_ptr<testing_support::ScriptedMessages> mensajes_;
  std::unique_ptr<TDataMod> dm_;
  std::unique_ptr<TMainForm> w_;
  QAction* imprimir_ = nullptr;

  TMarcoSoluc* Soluc() const { return qobject_cast<TMarcoSoluc*>(w_->ListaMarcoSoluc[0].data()); }

  // Presses Imprimir; the object names of the modal windows that showed, and the
  // preview's document in *doc.
  QStringList Imprime(TDocumentoInforme* doc = nullptr, bool cancela = false,
                      const std::function<void(TFormConfImp&)>& papel = {},
                      const QString& guardar = {}) {
    Modales m;
    m.cancela = cancela;
    m.papel = papel;
    m.guardar = guardar;
    imprimir_->trigger();
    QApplication::processEvents();
    if (doc) *doc = m.documento;
    return m.vistos;
  }

 private slots:
  void initTestCase() {
    carpeta_ = std::make_unique<testing_support::TempProgramFolder>();
    mensajes_ = std::make_unique<testing_support::ScriptedMessages>();
    dm_ = std::make_unique<TDataMod>();
    const auto escuela = carpeta_->copyFixture("../examples/escuela.dat", "escuela.dat");
    TFabricasVentanas f;
    InstalaVentanasPrograma(f);
    w_ = std::make_unique<TMainForm>(std::move(f));
    QVERIFY(w_->ModeloListo());
    w_->resize(1220, 760);
    w_->show();
    QVERIFY(QTest::qWaitForWindowExposed(w_.get()));
    QCOMPARE(::MHistClick(*w_, escuela.string()), 1);
    GeneraSinVentana(ModoPonerTodas, 1u);
    w_->CierraSoluciones();
    w_->AbreMarcoSoluc();
    QVERIFY(Soluc());
    QVERIFY(MarcoDatos);
    for (QAction* a : w_->findChildren<QAction*>(QStringLiteral("MImprimir")))
      if (a->property("orden").toString() == QLatin1String("MImprimir")) imprimir_ = a;
    QVERIFY(imprimir_);
  }

  void cleanupTestCase() {
    w_.reset();
    dm_.reset();
  }

  // Each row of the command's table in the data window: the tab chosen, the command
  // pressed, the report seen in the preview (its title and first column titles).
  void tablaDeLaVentanaDeDatos() {
    struct Caso {
      QWidget* pestana;
      plat::MsgAnswer respuesta;  // to "¿Incluir lista de asignaturas?"
      const char* titulo;         // "" when nothing is printed
      int columnas;
    };
    TMarcoDatos* d = MarcoDatos;
    const Caso casos[] = {
        {d->TabNomAsg, plat::MsgAnswer::Ok, "Lista de nombres de asignaturas", 7},
        {d->TabAsig, plat::MsgAnswer::Ok, "Lista de asignaturas", 16},
        {d->TabAsigProf, plat::MsgAnswer::Ok, "Lista de asignaturas de profesores", 26},
        {d->TabProfes, plat::MsgAnswer::Yes, "Lista de profesores", 13},
        {d->TabProfes, plat::MsgAnswer::No, "Lista de profesores", 7},
        {d->TabGrupos, plat::MsgAnswer::Yes, "Lista de grupos", 13},
        {d->TabGrupos, plat::MsgAnswer::No, "Lista de grupos", 10},
        {d->TabAulas, plat::MsgAnswer::Yes, "Lista de aulas", 13},
        {d->TabAulas, plat::MsgAnswer::No, "Lista de aulas", 6},
        {d->TabConex, plat::MsgAnswer::Ok, "Conexi\xF3nes", 13},
        {d->TabDepart, plat::MsgAnswer::Ok, "", 0},
        {d->TabComent, plat::MsgAnswer::Ok, "", 0},
    };
    for (const Caso& c : casos) {
      w_->AreaDatosActiva();
      d->PageControl->setCurrentWidget(c.pestana);
      QApplication::processEvents();
      // The comments tab prints nothing: its command is disabled there.
      if (c.pestana == d->TabComent) {
        QVERIFY(!imprimir_->isEnabled());
        continue;
      }
      QVERIFY(imprimir_->isEnabled());
      mensajes_->clear();
      if (c.respuesta != plat::MsgAnswer::Ok) mensajes_->answer(c.respuesta);
      TDocumentoInforme doc;
      const QStringList vistos = Imprime(&doc);
      const bool pregunta = c.respuesta != plat::MsgAnswer::Ok;
      QCOMPARE(mensajes_->shown().size(), pregunta ? 1u : 0u);
      if (pregunta) {
        QCOMPARE(mensajes_->shown()[0].text, std::string("\xBFIncluir lista de asignaturas?"));
        QCOMPARE(mensajes_->shown()[0].buttons, plat::MsgButtons::YesNo);
      }
      if (!*c.titulo) {
        QVERIFY2(vistos.isEmpty(), qPrintable(vistos.join(u',')));
        continue;
      }
      QCOMPARE(vistos,
               (QStringList{QStringLiteral("FormConfImp"), QStringLiteral("FormVistaPrevia")}));
      QCOMPARE(doc.Titulo, std::string(c.titulo));
      QVERIFY(!doc.Paginas.empty());
      QCOMPARE(doc.Tablas[0].filas[0].size(), static_cast<std::size_t>(c.columnas));
    }
  }

  // The preference summary prints the data window's grid SGResPref as it stands: its
  // titles, then the rows up to the last one that names something; the cross table's tab
  // prints its table. A hidden column (the half hours out of half-hour mode) stays out.
  void resumenDePreferenciasYCuadro() {
    w_->AreaDatosActiva();
    auto* rejilla = new QTableWidget(3, 4, MarcoDatos->TabResPref);
    rejilla->setObjectName(QStringLiteral("SGResPref"));
    rejilla->setHorizontalHeaderLabels({QStringLiteral("Prof."), QStringLiteral("Pref."),
                                        QStringLiteral("Oculta"), QStringLiteral("Prohib.")});
    const char* const celdas[3][4] = {
        {"ANA", "3", "3", "1"}, {"LUIS", "0", "0", "2"}, {"", "", "", ""}};
    for (int r = 0; r < 3; ++r)
      for (int k = 0; k < 4; ++k)
        rejilla->setItem(r, k, new QTableWidgetItem(QString::fromLatin1(celdas[r][k])));
    // A column the grid hides (as it hides the second half of each day) is not printed.
    rejilla->setColumnHidden(2, true);
    MarcoDatos->PageControl->setCurrentWidget(MarcoDatos->TabResPref);
    QApplication::processEvents();
    TDocumentoInforme doc;
    QCOMPARE(Imprime(&doc),
             (QStringList{QStringLiteral("FormConfImp"), QStringLiteral("FormVistaPrevia")}));
    QCOMPARE(doc.Titulo, std::string("Recuento de preferencias"));
    QCOMPARE(doc.Tablas[0].filas.size(), 3u);
    QCOMPARE(doc.Tablas[0].filas[0], (std::vector<std::string>{"Prof.", "Pref.", "Prohib."}));
    QCOMPARE(doc.Tablas[0].filas[2], (std::vector<std::string>{"LUIS", "0", "2"}));
    delete rejilla;

    MarcoDatos->PageControl->setCurrentWidget(MarcoDatos->TabPGA);
    QApplication::processEvents();
    QCOMPARE(Imprime(),
             (QStringList{QStringLiteral("FormConfImp"), QStringLiteral("FormVistaPrevia")}));
  }

  // The errors list with the focus is printed whatever tab shows.
  void erroresConElFoco() {
    w_->AreaDatosActiva();
    MarcoDatos->PageControl->setCurrentWidget(MarcoDatos->TabDepart);
    // The errors list opened below the tabs, as a data check with errors leaves it.
    MarcoDatos->SplitErrores->setSizes({400, 150});
    w_->activateWindow();
    MarcoDatos->gridErrores->setFocus();
    QApplication::processEvents();
    QVERIFY(MarcoDatos->gridErrores->hasFocus());
    // One error in the list (the example school has none), printed as the list shows it.
    const std::vector<FilaError> antes = LeeFilasError();
    AnadeError("Asignatura desconocida en l\xEDnea n\xBA 5", "Asig", 4, 1);
    TDocumentoInforme doc;
    Imprime(&doc);
    QCOMPARE(doc.Titulo, std::string("Errores"));
    QCOMPARE(doc.Tablas[0].filas[0], (std::vector<std::string>{"N\xBA", "TEXTO"}));
    QCOMPARE(doc.Tablas[0].filas.back().back(),
             std::string("Asignatura desconocida en l\xEDnea n\xBA 5"));
    QVERIFY(ReescribeErrores(antes));
    MarcoDatos->PageControl->setFocus();
  }

  // After the errors list the tab's own side window shows again, even one that was
  // hidden meanwhile: the availability editor on the groups' tab (the teachers' first row
  // is "*", which has none), the distribution on the connections' tab.
  void erroresVuelvenAMostrarLaVentanaLateral() {
    struct Caso {
      QWidget* pestana;
      std::function<QWidget*()> lateral;
    };
    const Caso casos[] = {
        {MarcoDatos->TabGrupos, [] { return static_cast<QWidget*>(FormPref); }},
        {MarcoDatos->TabConex, [] { return static_cast<QWidget*>(FormDistriConex); }},
    };
    for (const Caso& c : casos) {
      w_->AreaDatosActiva();
      MarcoDatos->PageControl->setCurrentWidget(c.pestana);
      QApplication::processEvents();
      QWidget* lateral = c.lateral();
      QVERIFY(lateral && lateral->isVisible());
      lateral->hide();
      // Showing the tab checked its data anew: the list holds one error to print.
      AnadeError("Linea sin profesor", "Asig", 1, 0);
      MarcoDatos->SplitErrores->setSizes({400, 150});
      w_->activateWindow();
      MarcoDatos->gridErrores->setFocus();
      QApplication::processEvents();
      TDocumentoInforme doc;
      Imprime(&doc);
      QCOMPARE(doc.Titulo, std::string("Errores"));
      QVERIFY2(c.lateral() && c.lateral()->isVisible(), qPrintable(c.pestana->objectName()));
      MarcoDatos->PageControl->setFocus();
    }
  }

  // Each row of the command's table in the solution window.
  void tablaDeLaVentanaDeSoluciones() {
    TMarcoSoluc* m = Soluc();
    struct Caso {
      const char* pestana;
      const char* otros;
      QStringList vistos;
      const char* titulo;
    };
    const QStringList lista{QStringLiteral("FormConfImp"), QStringLiteral("FormVistaPrevia")};
    const Caso casos[] = {
        {"TabProfe", nullptr, {QStringLiteral("FormSelecImprimir")}, ""},
        {"TabGrupos", nullptr, {QStringLiteral("FormSelecImprimir")}, ""},
        {"TabSinColocar", nullptr, lista, "Sesiones sin colocar"},
        {"TabColocadas", nullptr, lista, "Sesiones colocadas"},
        {"TabOtros", "TabFijas", lista, "Sesiones fijadas"},
        {"TabOtros", "TabNoAlter", lista, "Sesiones que no cumplen alternancia"},
        {"TabOtros", "TabInfHorProf", lista, "Informe de horarios de profesores"},
        {"TabOtros", "TabProfDisp", lista, "Disponibilidad de horas de profesores"},
    };
    for (const Caso& c : casos) {
      m->Activa();
      if (c.otros)
        m->PageControlOtros()->setCurrentWidget(
            m->PageControlOtros()->findChild<QWidget*>(QString::fromLatin1(c.otros)));
      m->PageControl()->setCurrentWidget(
          m->PageControl()->findChild<QWidget*>(QString::fromLatin1(c.pestana)));
      QApplication::processEvents();
      QVERIFY2(imprimir_->isEnabled(), c.pestana);
      // A list the run left empty gets a row: what is tested here is the report chosen.
      if (plat::Cursor* t = TablaDeInforme(*DataMod, m->InformeActual());
          t && c.vistos == lista && t->isOpen() && t->recordCount() == 0) {
        QVERIFY(static_cast<bool>(t->append()));
        t->field("NUM").setInt(1);
        QVERIFY(static_cast<bool>(t->post()));
      }
      TDocumentoInforme doc;
      QCOMPARE(Imprime(&doc), c.vistos);
      if (*c.titulo) QCOMPARE(doc.Titulo, std::string(c.titulo));
      if (c.otros && std::string(c.otros) == "TabProfDisp") {
        QCOMPARE(doc.Tablas[0].filas[0].size(), 3u + static_cast<std::size_t>(NumDias * NumHoras));
        // Every hour's title prints whole, "M1" as "L1".
        QVERIFY(!doc.Paginas.empty());
        for (const std::string& titulo : doc.Tablas[0].filas[0]) {
          bool entero = false;
          for (const TPaginaInforme& pagina : doc.Paginas)
            for (const TPrimitiva& e : pagina.elementos)
              entero = entero || (e.tipo == TPrimitiva::Texto && e.texto == titulo);
          QVERIFY2(entero, titulo.c_str());
        }
      }
    }
    // The comments page prints nothing; "Otros informes" prints its last report, the
    // availability of the teachers.
    m->PageControl()->setCurrentWidget(
        m->PageControl()->findChild<QWidget*>(QStringLiteral("TabComent")));
    QApplication::processEvents();
    QVERIFY(!imprimir_->isEnabled());
    m->PageControl()->setCurrentWidget(
        m->PageControl()->findChild<QWidget*>(QStringLiteral("TabOtros")));
    QApplication::processEvents();
    QVERIFY(imprimir_->isEnabled());
    TDocumentoInforme doc;
    QCOMPARE(Imprime(&doc), lista);
    QCOMPARE(doc.Titulo, std::string("Disponibilidad de horas de profesores"));

    // An empty list: no paper question, no preview; the user is told.
    m->PageControl()->setCurrentWidget(
        m->PageControl()->findChild<QWidget*>(QStringLiteral("TabSinColocar")));
    QApplication::processEvents();
    plat::Cursor* sin = TablaDeInforme(*DataMod, "sincolocar");
    QVERIFY(sin && static_cast<bool>(sin->emptyTable()));
    mensajes_->clear();
    QCOMPARE(Imprime(), QStringList());
    QCOMPARE(mensajes_->shown().size(), 1u);
    QCOMPARE(mensajes_->shown()[0].text, std::string("No hay nada que imprimir."));
  }

  // With the incidents list open and active, its print button lists the incidents.
  void incidencias() {
    {
      plat::Cursor t(DataMod->Database, "Inciden.dbf", "NASIG");
      QVERIFY(static_cast<bool>(t.open()));
      QVERIFY(static_cast<bool>(t.emptyTable()));
      QVERIFY(static_cast<bool>(t.append()));
      t.field("NASIG").setInt(4);
      t.field("TEXTO").setString("Revise la l\xEDnea 4");
      QVERIFY(static_cast<bool>(t.post()));
    }
    w_->AreaDatosActiva();
    MarcoDatos->PageControl->setCurrentWidget(MarcoDatos->TabAsig);
    // As the program's entry installs it: the print button runs the print command.
    TServiciosGenerar s;
    s.imprimeIncidencias = [this](QWidget*) { w_->FilePrint(); };
    QStringList vistos;
    TDocumentoInforme doc;
    testing_support::AlAbrirse<TFormIncidencias>([&](TFormIncidencias* f) {
      QVERIFY(f->BImprimir->isEnabled());
      Modales m;
      f->BImprimir->click();
      vistos = m.vistos;
      doc = m.documento;
      f->BCerrar->click();
    });
    MuestraIncidencias(w_.get(), s);
    QCOMPARE(vistos,
             (QStringList{QStringLiteral("FormConfImp"), QStringLiteral("FormVistaPrevia")}));
    QCOMPARE(doc.Titulo, std::string("Lista de incidencias"));
    QCOMPARE(doc.Tablas[0].filas.size(), 2u);
    QCOMPARE(doc.Tablas[0].filas[1][0], std::string("Revise la l\xEDnea 4"));
  }

  // The paper question: A3 lying gives that sheet in the PDF; Cancelar shows nothing.
  void papelYPdf() {
    w_->AreaDatosActiva();
    MarcoDatos->PageControl->setCurrentWidget(MarcoDatos->TabAsig);
    QApplication::processEvents();
    QCOMPARE(Imprime(nullptr, true), QStringList{QStringLiteral("FormConfImp")});
    const QString pdf = QString::fromStdString((carpeta_->path() / "asig.pdf").string());
    TDocumentoInforme doc;
    Imprime(
        &doc, false,
        [](TFormConfImp& d) {
          d.RBA3->click();
          d.RBHorizontal->click();
        },
        pdf);
    QVERIFY(Cerca(Hoja(pdf), 1190.55, 841.89));
    const QString texto = Poppler(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    QVERIFY2(texto.contains(QStringLiteral("Lista de asignaturas")), qPrintable(texto));
    // The titles as they show, cut to their columns ("SesionesCon" in eight letters).
    QVERIFY(texto.contains(QStringLiteral("Sesiones")));
    // A subject line of the school is in it.
    QVERIFY(DataMod->TablaAsig.recordCount() > 0);
    const std::string asig = DataMod->TablaAsig.row(0).field("ASIG").asString();
    QVERIFY(texto.contains(QString::fromLatin1(asig.c_str())));

    // The connections report in A4 upright.
    MarcoDatos->PageControl->setCurrentWidget(MarcoDatos->TabConex);
    const QString conex = QString::fromStdString((carpeta_->path() / "conex.pdf").string());
    Imprime(&doc, false, {}, conex);
    QVERIFY(Cerca(Hoja(conex), 595.28, 841.89));
    QVERIFY(Poppler(QStringLiteral("pdftotext"), {conex, QStringLiteral("-")})
                .contains(QStringLiteral("Tavimero Q9")));
  }
};

QTEST_MAIN(ImpresionListadosTest)
#include "ImpresionListadosTest.moc"
