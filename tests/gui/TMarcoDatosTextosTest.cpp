// The data window's own texts (column titles from the language file, when the window is
// made and after a change of language), the general parameters' tabs and columns, the
// column widths, the entry into and exit from its page control, a connection box that is
// no number, and a used activity that stays active.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>
#include <memory>

#include "dataentry/MarcoDatosComun.h"
#include "dataentry/OrdenesSesiones.h"
#include "dataentry/forms/ColumnasFijas.h"
#include "dataentry/forms/NavegadorDatos.h"
#include "dataentry/forms/PestanaDepart.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TFormBuscar.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "files/TablasTrabajo.h"
#include "files/modulo.h"
#include "model/Mensajes.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/ProfileFile.h"
#include "support/EscuelaPrueba.h"
#include "support/ScriptedMessages.h"
#include "support/TempProgramFolder.h"

namespace ep = escuela_prueba;

namespace {

void Escuela() {
  ep::VaciaEscuela();
  estado_prueba::EstadoDeInicio();
  IniciaCamposOrden();
  ep::NomAsig("MAT", 1, "Matem\xE1ticas");
  ep::NomAsig("LEN");
  const int tut = ep::NomAsig("TUT");
  NomAsigs[tut].ACTIV = 1;
  ep::Grupo("1A", "ESO", "1");
  ep::Grupo("1B", "ESO", "1");
  ep::Profesor("PEP");
  ep::Profesor("ANA");
  ep::Aula("A1");
  const int l = ep::Linea("MAT", "1A", "PEP", "A1", "2", "11");
  plat::setField(LineasAsig[l].ACTIV, "TUT");
  ep::Linea("LEN", "1B", "ANA", "A1", "2", "11");
  ClavesPendientes = true;
  AsignaClav();
}

int Columna(QTableView* v, const char* campo) {
  return static_cast<ModeloRejilla*>(v->model())->ColumnaDeCampo(campo);
}

QString Titulo(QTableView* v, const char* campo) {
  return v->model()->headerData(Columna(v, campo), Qt::Horizontal).toString();
}

}  // namespace

namespace {

// A text put into a box of the quick-filter bar and ended with Enter, as the user ends it:
// the bar filters then, not while the text is typed.
void FiltraPor(QComboBox* caja, const QString& texto) {
  caja->lineEdit()->setText(texto);
  caja->lineEdit()->setModified(true);
  QTest::keyClick(caja->lineEdit(), Qt::Key_Return);
}

}  // namespace

class TMarcoDatosTextosTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    carpeta_ = std::make_unique<testing_support::TempProgramFolder>();
    mensajes_ = std::make_unique<testing_support::ScriptedMessages>();
    dataMod_ = std::make_unique<TDataMod>();
    QVERIFY(static_cast<bool>(CreaTablas()));
    QCOMPARE(ReservaModelo(), 1);
  }

  void init() {
    Escuela();
    mensajes_->clear();
  }
  void cleanup() {
    marco_.reset();
    IniIdioma = nullptr;
  }

  void titulosSinArchivoDeIdioma() {
    Abre();
    const std::pair<const char*, const char*> asig[] = {{"N", "N\xC2\xBA"},
                                                        {"ACTIV", "Activ."},
                                                        {"EDIFICIO", "Edif"},
                                                        {"NALUM", "N\xC2\xBA\nAlum"},
                                                        {"NHORAS", "N\xC2\xBA\nHor"},
                                                        {"SESI", "Sesiones"},
                                                        {"TIPO", "Tipo"},
                                                        {"NCON", "Conex"},
                                                        {"SESICON", "Sesiones\nConexi\xC3\xB3n"},
                                                        {"AULA1", "Aula2"},
                                                        {"AULA4", "Aula5"}};
    for (QTableView* v : {static_cast<QTableView*>(marco_->DBGridAsig),
                          static_cast<QTableView*>(marco_->DBGridAsigGrup)})
      for (const auto& [campo, titulo] : asig)
        QCOMPARE(Titulo(v, campo), QString::fromUtf8(titulo));
    QCOMPARE(Titulo(marco_->DBGridNomAsg, "N"), QString::fromUtf8("N\xC2\xBA"));
    QCOMPARE(Titulo(marco_->DBGridNomAsg, "POND"), QStringLiteral("Pond."));
    QCOMPARE(Titulo(marco_->DBGridNomAsg, "ABREV8"), QStringLiteral("Abrev.larga"));
    // The record grids are titled as the record's fields are labelled.
    QCOMPARE(Titulo(marco_->DBGridProf, "MAXHDIA"), QString::fromUtf8("M\xC3\xA1x. h/d\xC3\xAD"
                                                                      "a"));
    QCOMPARE(Titulo(marco_->DBGridAsigDeProf, "PR1"), QStringLiteral("Prof"));
    QCOMPARE(Titulo(marco_->DBGridAsigDeProf, "NGR1"), QStringLiteral("NGr"));
  }

  // A language file in another language: the titles follow it when the window is made,
  // and again after a change of language, together with the windows it made.
  void titulosConOtroIdioma() {
    Idioma("[Otros]\r\nSNum=No.\r\nSSesiones=Sessions\r\nSConexion=Link\r\nSPond=Weight\r\n");
    Abre();
    QCOMPARE(Titulo(marco_->DBGridAsig, "N"), QStringLiteral("No."));
    QCOMPARE(Titulo(marco_->DBGridAsig, "SESICON"), QStringLiteral("Sessions\nLink"));
    QCOMPARE(Titulo(marco_->DBGridNomAsg, "POND"), QStringLiteral("Weight"));
    QCOMPARE(Titulo(marco_->DBGridAsigDeProf, "N"), QStringLiteral("No."));

    QStringList traducidas;
    marco_->Traducir = [&traducidas](QWidget* w) { traducidas << w->objectName(); };
    marco_->MBuscarClick();
    QCOMPARE(traducidas, QStringList{marco_->FormBuscar->objectName()});
    Idioma("[Otros]\r\nSNum=Nr.\r\n");
    marco_->TraducirTextos();
    QCOMPARE(Titulo(marco_->DBGridAsig, "N"), QStringLiteral("Nr."));
    QCOMPARE(Titulo(marco_->DBGridNomAsg, "POND"), QStringLiteral("Pond."));
    QVERIFY(traducidas.count(marco_->FormBuscar->objectName()) == 2);
  }

  void parametrosGenerales_data() {
    QTest::addColumn<int>("vista");
    QTest::addColumn<int>("profIndet");
    QTest::addColumn<int>("conexFlex");
    QTest::addColumn<int>("aulaIndet");
    QTest::newRow("all off") << 0 << 0 << 0 << 0;
    QTest::newRow("all on") << 1 << 1 << 1 << 1;
    QTest::newRow("cross table and flexible") << 1 << 0 << 1 << 0;
  }
  void parametrosGenerales() {
    QFETCH(int, vista);
    QFETCH(int, profIndet);
    QFETCH(int, conexFlex);
    QFETCH(int, aulaIndet);
    UsarVistaPrGrAs = vista;
    UsarProfIndet = profIndet;
    UsarConexFlex = conexFlex;
    UsarAulaIndet = aulaIndet;
    Abre();
    QTabWidget* p = marco_->PageControl;
    QCOMPARE(p->isTabVisible(p->indexOf(marco_->TabPGA)), vista != 0);
    QCOMPARE(p->isTabVisible(p->indexOf(marco_->TabAsigProf)), profIndet != 0);
    marco_->PageControl->setCurrentWidget(marco_->TabProfes);
    QApplication::processEvents();
    QCOMPARE(marco_->LBAsigProf->isVisible(), profIndet != 0);
    for (RejillaDatos* r : {marco_->DBGridAsig, marco_->DBGridAsigProf}) {
      QCOMPARE(r->isColumnHidden(Columna(r, "NCONFLEX")), conexFlex == 0);
      QCOMPARE(r->isColumnHidden(Columna(r, "NIVELCON")), conexFlex == 0);
      QCOMPARE(r->isColumnHidden(Columna(r, "AULA1")), aulaIndet == 0);
      QCOMPARE(r->isColumnHidden(Columna(r, "AULA4")), aulaIndet == 0);
      QVERIFY(!r->isColumnHidden(Columna(r, "AULA0")));
    }
    // Twice gives the same.
    marco_->TraducirTextos();
    QCOMPARE(p->isTabVisible(p->indexOf(marco_->TabPGA)), vista != 0);
    QCOMPARE(marco_->DBGridAsig->isColumnHidden(Columna(marco_->DBGridAsig, "NCONFLEX")),
             conexFlex == 0);
  }

  void nombresQueNoCambian() {
    ImpedirCambiarNombres = 1;
    Abre();
    QCOMPARE(marco_->DBGridNomAsg->contextMenuPolicy(), Qt::NoContextMenu);
    for (const char* n : {"wwDBNavigator1", "wwDBNavigator2", "wwDBNavigator3"}) {
      auto* nav = marco_->findChild<NavegadorDatos*>(QString::fromLatin1(n));
      QVERIFY(nav);
      QVERIFY(nav->Boton(BotonNav::Insertar)->isHidden());
      QVERIFY(nav->Boton(BotonNav::Borrar)->isHidden());
      QVERIFY(!nav->Boton(BotonNav::Siguiente)->isHidden());
    }
    // The buttons that add from a template stay off, even once the program offers them.
    marco_->PonAnadirDesdePlantilla([](TMarcoDatos&, Pestana) {});
    for (QPushButton* b : {marco_->BAnadirProfes, marco_->BAnadirGrupo, marco_->BAnadirAulas})
      QVERIFY(!b->isEnabled());
    marco_->PageControl->setCurrentWidget(marco_->TabProfes);
    QApplication::processEvents();
    auto* abrev = marco_->findChild<QLineEdit*>(QStringLiteral("wwDBEditAbrevProf"));
    QVERIFY(abrev && !abrev->isEnabled());
    QVERIFY(marco_->findChild<QLineEdit*>(QStringLiteral("wwDBEditNomProf"))->isEnabled());

    // No key adds or deletes a name: not Insert, not Down on the last row, not the edit
    // commands' keys.
    marco_->PageControl->setCurrentWidget(marco_->TabNomAsg);
    QApplication::processEvents();
    RejillaDatos* r = marco_->DBGridNomAsg;
    const int filas = r->model()->rowCount();
    QVERIFY(filas > 0);
    r->setFocus();
    r->setCurrentIndex(r->model()->index(filas - 1, Columna(r, "NOMBRE")));
    const std::pair<int, Qt::KeyboardModifiers> teclas[] = {
        {Qt::Key_Down, Qt::NoModifier},        {Qt::Key_Insert, Qt::NoModifier},
        {Qt::Key_Delete, Qt::ControlModifier}, {Qt::Key_S, Qt::ControlModifier},
        {Qt::Key_X, Qt::ControlModifier},      {Qt::Key_V, Qt::ControlModifier},
        {Qt::Key_R, Qt::ControlModifier}};
    for (const auto& [tecla, mod] : teclas) {
      QTest::keyClick(r, static_cast<Qt::Key>(tecla), mod);
      QApplication::processEvents();
      QCOMPARE(r->model()->rowCount(), filas);
      QCOMPARE(DataMod->TablaNomAsg.recordCount(), filas);
    }
    // Moving about still works.
    QTest::keyClick(r, Qt::Key_Up);
    QCOMPARE(r->currentIndex().row(), filas - 2);

    // The number and the abbreviation stay in sight while the grid scrolls sideways, and
    // go down with its rows.
    auto* fijas = r->findChild<ColumnasFijas*>();
    QVERIFY(fijas);
    QVERIFY(fijas->isVisible());
    QCOMPARE(fijas->Fijas(), (QList<int>{Columna(r, "N"), Columna(r, "ABREV")}));
    QVERIFY(!fijas->isColumnHidden(Columna(r, "ABREV")));
    QVERIFY(fijas->isColumnHidden(Columna(r, "NOMBRE")));
    // A name column wider than the grid.
    r->horizontalHeader()->setStretchLastSection(false);
    r->setColumnWidth(Columna(r, "NOMBRE"), 3000);
    QApplication::processEvents();
    const int x = fijas->geometry().x();
    QVERIFY(r->horizontalScrollBar()->maximum() > 0);
    r->horizontalScrollBar()->setValue(r->horizontalScrollBar()->maximum());
    QApplication::processEvents();
    QCOMPARE(fijas->geometry().x(), x);
    QCOMPARE(fijas->columnWidth(Columna(r, "ABREV")), r->columnWidth(Columna(r, "ABREV")));
    r->verticalScrollBar()->setValue(r->verticalScrollBar()->maximum());
    QApplication::processEvents();
    QCOMPARE(fijas->verticalScrollBar()->value(), r->verticalScrollBar()->value());
    // Translating again makes no second set of fixed columns.
    marco_->TraducirTextos();
    QCOMPARE(r->findChildren<ColumnasFijas*>().size(), 1);
    ImpedirCambiarNombres = 0;
  }

  // With names free to change, the grid adds a row on Down at its end and has no fixed
  // columns.
  void nombresLibres() {
    Abre();
    RejillaDatos* r = marco_->DBGridNomAsg;
    QVERIFY(!r->findChild<ColumnasFijas*>());
    marco_->PageControl->setCurrentWidget(marco_->TabNomAsg);
    QApplication::processEvents();
    const int filas = r->model()->rowCount();
    r->setFocus();
    r->setCurrentIndex(r->model()->index(filas - 1, Columna(r, "NOMBRE")));
    QTest::keyClick(r, Qt::Key_Down);
    QApplication::processEvents();
    QCOMPARE(r->model()->rowCount(), filas + 1);
  }

  // The department tab's grids are titled from the language file.
  void titulosDeDepartamentos() {
    Idioma("[Otros]\r\nSProfe=Teacher\r\nSActiva=Act~ive\r\nSProf=T.\r\n");
    Abre();
    QCOMPARE(Titulo(marco_->DBGridAsigDepart, "MARCA"), QStringLiteral("Act\nive"));
    QCOMPARE(Titulo(marco_->DBGridAsigDepart, "PR3"), QStringLiteral("T."));
    QCOMPARE(Titulo(marco_->DBGridAsigDepart, "GRUPOS"),
             QStringLiteral("Grupos\n(separados por comas)"));
    QCOMPARE(marco_->PanelDepart->DBGridProfesDepart->horizontalHeaderItem(0)->text(),
             QStringLiteral("Teacher"));
    IniIdioma = nullptr;
    marco_->TraducirTextos();
    QCOMPARE(marco_->PanelDepart->DBGridProfesDepart->horizontalHeaderItem(0)->text(),
             QStringLiteral("Profesor"));
    QCOMPARE(Titulo(marco_->DBGridAsigDepart, "MARCA"), QStringLiteral("Act\niva"));
  }

  // The find window's and the navigators' texts follow the language file when they are
  // made and after a change of language.
  void textosDeBuscarYNavegadores() {
    Abre();
    marco_->MBuscarClick();
    TFormBuscar* b = marco_->FormBuscar;
    QCOMPARE(b->LBuscarPor->text(), QStringLiteral("Buscar &por"));
    QCOMPARE(b->TextoBuscar->placeholderText(), QStringLiteral("Buscar caracteres"));
    QVERIFY(b->LBuscarPor->property("tavimeroSinTraducir").toBool());
    Idioma(
        "[Otros]\r\nSwwBuscarPor=Search &by\r\nSwwBuscarCar=&Search characters\r\n"
        "SwwBorrarRegistro=Delete record?\r\n");
    marco_->TraducirTextos();
    QCOMPARE(b->LBuscarPor->text(), QStringLiteral("Search &by"));
    QCOMPARE(b->TextoBuscar->placeholderText(), QStringLiteral("Search characters"));

    // The navigator asks in the language of the file; No keeps the record.
    marco_->PageControl->setCurrentWidget(marco_->TabAulas);
    QApplication::processEvents();
    auto* nav = marco_->findChild<NavegadorDatos*>(QStringLiteral("wwDBNavigator3"));
    const int aulas = DataMod->TablaAula.recordCount();
    mensajes_->clear();
    mensajes_->answer(plat::MsgAnswer::No);
    nav->Boton(BotonNav::Borrar)->click();
    QCOMPARE(mensajes_->shown().size(), std::size_t{1});
    QCOMPARE(mensajes_->shown()[0].text, std::string("Delete record?"));
    QCOMPARE(DataMod->TablaAula.recordCount(), aulas);
  }

  // A name of 40 characters fits its column; the grid fills its width.
  void anchosDeColumna() {
    Abre();
    RejillaDatos* r = marco_->DBGridNomAsg;
    const int nombre = Columna(r, "NOMBRE");
    QVERIFY(r->horizontalHeader()->sectionSize(nombre) >=
            r->fontMetrics().horizontalAdvance(QString(40, QLatin1Char('0'))));
    QVERIFY(r->horizontalHeader()->stretchLastSection());
    // A larger font widens the columns.
    const int antes = r->horizontalHeader()->sectionSize(nombre);
    QFont f = r->font();
    f.setPointSize(f.pointSize() * 2);
    r->setFont(f);
    QVERIFY(r->horizontalHeader()->sectionSize(nombre) > antes);
  }

  // Entering the page control translates the window once; leaving it for another part of
  // the window hides the find window and marks the solution as behind the data.
  void entradaYSalidaDelControlDePestanas() {
    Abre();
    int veces = 0;
    marco_->Traducir = [&veces](QWidget*) { ++veces; };
    marco_->gridErrores->setFocus();
    QApplication::processEvents();
    marco_->Traducido = 0;
    marco_->PageControl->tabBar()->setFocus();
    QApplication::processEvents();
    QCOMPARE(marco_->Traducido, 1);
    QVERIFY(veces >= 1);
    const int tras = veces;
    marco_->gridErrores->setFocus();
    QApplication::processEvents();
    marco_->PageControl->tabBar()->setFocus();
    QApplication::processEvents();
    QCOMPARE(veces, tras);

    marco_->MBuscarClick();
    QVERIFY(marco_->FormBuscar->isVisible());
    // Back in the data window, the find window stays beside it.
    marco_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(marco_.get()));
    marco_->PageControl->tabBar()->setFocus();
    QApplication::processEvents();
    QVERIFY(marco_->FormBuscar->isVisible());
    QApplication::processEvents();
    DatosModificados = true;
    SolucionAlDia = 1;
    marco_->gridErrores->setFocus();
    QApplication::processEvents();
    QVERIFY(!marco_->FormBuscar->isVisible());
    QCOMPARE(SolucionAlDia, 0);
  }

  // Entering the page control sets the commands on built sessions: on only with sessions
  // and no errors.
  void ordenesDeSesionesAlEntrar_data() {
    QTest::addColumn<bool>("sesiones");
    QTest::addColumn<int>("errores");
    QTest::addColumn<bool>("activas");
    QTest::newRow("sessions, no errors") << true << 0 << true;
    QTest::newRow("sessions and errors") << true << 1 << false;
    QTest::newRow("no sessions") << false << 0 << false;
  }
  void ordenesDeSesionesAlEntrar() {
    QFETCH(bool, sesiones);
    QFETCH(int, errores);
    QFETCH(bool, activas);
    Abre();
    std::vector<bool> dadas;
    PonActivaOrdenesSesiones([&dadas](bool si) { dadas.push_back(si); });
    SolucionEnMemoria = sesiones;
    HayErrores = errores;
    marco_->gridErrores->setFocus();
    QApplication::processEvents();
    dadas.clear();
    marco_->PageControl->tabBar()->setFocus();
    QApplication::processEvents();
    PonActivaOrdenesSesiones(nullptr);
    HayErrores = 0;
    SolucionEnMemoria = false;
    QCOMPARE(dadas, std::vector<bool>{activas});
  }

  // A connection that is no number: the platform's conversion message, the filter in
  // force stays.
  void conexionQueNoEsNumero() {
    Abre();
    marco_->PageControl->setCurrentWidget(marco_->TabAsig);
    QApplication::processEvents();
    FiltraPor(marco_->CBGrupFiltro, QStringLiteral("1B"));
    QApplication::processEvents();
    QCOMPARE(DataMod->TablaAsig.recordCount(), 1);
    mensajes_->clear();
    FiltraPor(marco_->CBConexFiltro, QStringLiteral("7a"));
    QApplication::processEvents();
    QCOMPARE(mensajes_->shown().size(), std::size_t{1});
    QVERIFY(mensajes_->shown()[0].text.find("7a") != std::string::npos);
    QCOMPARE(DataMod->TablaAsig.recordCount(), 1);
    // A quote in a box is just a character: the name, which no subject has, is refused and
    // the filter in force stays.
    FiltraPor(marco_->CBConexFiltro, QString());
    mensajes_->clear();
    FiltraPor(marco_->CBAsigFiltro, QStringLiteral("M'T"));
    QApplication::processEvents();
    QCOMPARE(mensajes_->shown().size(), std::size_t{1});
    QVERIFY(mensajes_->shown()[0].text.find("M'T") != std::string::npos);
    QCOMPARE(DataMod->TablaAsig.recordCount(), 1);
  }

  // Unticking the activity mark of a name that a line uses as activity is undone.
  void actividadEnUso() {
    Abre();
    marco_->PageControl->setCurrentWidget(marco_->TabNomAsg);
    QApplication::processEvents();
    RejillaDatos* r = marco_->DBGridNomAsg;
    auto fila = [r](const char* abrev) {
      for (int f = 0; f < r->model()->rowCount(); ++f)
        if (r->model()->index(f, Columna(r, "ABREV")).data().toString() ==
            QString::fromLatin1(abrev))
          return f;
      return -1;
    };
    const int tut = fila("TUT");
    QVERIFY(tut >= 0);
    QVERIFY(r->model()->setData(r->model()->index(tut, Columna(r, "ACTIV")), 0));
    QApplication::processEvents();
    QCOMPARE(mensajes_->shown().size(), std::size_t{1});
    QCOMPARE(mensajes_->shown()[0].text, std::string("Actividad usada, no se puede desactivar"));
    QCOMPARE(r->model()->index(fila("TUT"), Columna(r, "ACTIV")).data().toInt(), 1);
    QCOMPARE(NomAsigs[2].ACTIV, 1);
    // A name no line uses as activity is ticked and unticked.
    const int len = fila("LEN");
    QVERIFY(r->model()->setData(r->model()->index(len, Columna(r, "ACTIV")), 1));
    QVERIFY(r->model()->setData(r->model()->index(fila("LEN"), Columna(r, "ACTIV")), 0));
    QApplication::processEvents();
    QCOMPARE(mensajes_->shown().size(), std::size_t{1});
    QCOMPARE(r->model()->index(fila("LEN"), Columna(r, "ACTIV")).data().toInt(), 0);
  }

 private:
  void Abre() {
    marco_ = std::make_unique<TMarcoDatos>();
    marco_->resize(1000, 700);
    marco_->show();
    QVERIFY(QTest::qWaitForWindowExposed(marco_.get()));
    marco_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(marco_.get()));
  }
  void Idioma(const char* contenido) {
    idioma_ = std::make_unique<plat::ProfileFile>(carpeta_->write("OTRO.IDI", contenido));
    IniIdioma = idioma_.get();
  }

  std::unique_ptr<testing_support::TempProgramFolder> carpeta_;
  std::unique_ptr<testing_support::ScriptedMessages> mensajes_;
  std::unique_ptr<TDataMod> dataMod_;
  std::unique_ptr<plat::ProfileFile> idioma_;
  std::unique_ptr<TMarcoDatos> marco_;
};

QTEST_MAIN(TMarcoDatosTextosTest)
#include "TMarcoDatosTextosTest.moc"
