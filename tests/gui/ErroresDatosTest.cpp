// The data window's errors list over a small school: the jump from a row to the tab, row
// and column it names (a line past the table's end and a field with no column stop
// early), the list taking the user in again when errors are laid out, its height as the
// window is resized, the side window that follows the jump, and the cross table's Edit
// commands.
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>
#include <memory>

#include "dataentry/SaltoError.h"
#include "dataentry/forms/ErroresDatos.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TFormPref.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "dataentry/forms/TPestanaPGA.h"
#include "dataentry/forms/VentanaLateral.h"
#include "files/Errores.h"
#include "files/TablasTrabajo.h"
#include "files/modulo.h"
#include "model/Modelo.h"
#include "platform/qt/QtText.h"
#include "platform/qt/TableModel.h"
#include "support/EscuelaPrueba.h"
#include "support/ScriptedMessages.h"
#include "support/TempProgramFolder.h"

namespace ep = escuela_prueba;

namespace {

void Escuela() {
  ep::VaciaEscuela();
  estado_prueba::EstadoDeInicio();
  IniciaCamposOrden();
  for (const char* a : {"MAT", "LEN", "ING"}) ep::NomAsig(a);
  ep::Grupo("1A", "ESO", "1");
  ep::Grupo("1B", "ESO", "1");
  ep::Profesor("PEP");
  ep::Profesor("ANA");
  ep::Aula("A1");
  ep::Linea("MAT", "1A", "PEP", "A1", "2", "11");
  ep::Linea("LEN", "1B", "ANA", "A1", "2", "11");
  ClavesPendientes = true;
  AsignaClav();
}

}  // namespace

class ErroresDatosTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    carpeta_ = std::make_unique<testing_support::TempProgramFolder>();
    mensajes_ = std::make_unique<testing_support::ScriptedMessages>();
    dataMod_ = std::make_unique<TDataMod>();
    QVERIFY(static_cast<bool>(CreaTablas()));
    QCOMPARE(ReservaModelo(), 1);
    // The info panel of the side windows.
    panel_ = std::make_unique<QWidget>();
    panel_->resize(400, 500);
    panel_->show();
    PonPanelLateral([p = panel_.get()] { return p; });
  }
  void cleanupTestCase() {
    marco_.reset();
    PonPanelLateral(nullptr);
    panel_.reset();
  }

  void init() {
    Escuela();
    marco_ = std::make_unique<TMarcoDatos>();
    marco_->resize(1000, 700);
    marco_->show();
    QVERIFY(QTest::qWaitForWindowExposed(marco_.get()));
  }
  void cleanup() {
    marco_.reset();
    VaciaErrores();
  }

  // Error rows of every kind, each jumped to from the list, from a tab whose side window
  // another window had taken: the jump ends with the side window of the tab reached, on
  // the row reached.
  void saltoAlCampo_data() {
    QTest::addColumn<QString>("tabla");
    QTest::addColumn<int>("linea");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("pagina");
    QTest::addColumn<int>("fila");         // -1: the row stays where it was
    QTest::addColumn<QString>("campo");    // "": the column stays where it was
    QTest::addColumn<QString>("desde");    // the tab active before the jump
    QTest::addColumn<QString>("lateral");  // the side window shown after it ("" none)
    QTest::addColumn<QString>("dueno");    // what the availability editor shows
    auto caso = [](const char* nombre, const char* tabla, int linea, int item, const char* pagina,
                   int fila, const char* campo, const char* desde, const char* lateral,
                   const char* dueno) {
      QTest::newRow(nombre) << QString::fromLatin1(tabla) << linea << item
                            << QString::fromLatin1(pagina) << fila << QString::fromLatin1(campo)
                            << QString::fromLatin1(desde) << QString::fromLatin1(lateral)
                            << QString::fromLatin1(dueno);
    };
    const char* coment = "TabComent";
    caso("nombre ABREV", "NOMASG", 2, 1, "TabNomAsg", 2, "ABREV", coment, "FormColorNomAsg", "");
    caso("nombre N2 sin columna", "NOMASG", 1, 0, "TabNomAsg", 1, "", "TabNomAsg",
         "FormColorNomAsg", "");
    caso("nombre tras el final", "NOMASG", 7, 1, "TabNomAsg", -1, "", coment, "FormColorNomAsg",
         "");
    // Lines in subject order: LEN (1B, ANA), then MAT (1A, PEP). The group's column shows
    // the group; any other column the line itself.
    caso("linea GRUP", "ASIG", 1, 1, "TabAsig", 1, "GRUP", coment, "FormPref", "1A");
    caso("linea horas", "ASIG", 0, 4, "TabAsig", 0, "NHORAS", "TabAsig", "FormPref", "LEN");
    caso("profesor", "PROFES", 1, 1, "TabProfes", 1, "", coment, "FormPref", "ANA");
    caso("profesor en su pestana", "PROFES", 0, 1, "TabProfes", 0, "", "TabProfes", "FormPref",
         "PEP");
    caso("grupo", "GRUPOS", 1, 1, "TabGrupos", 1, "", coment, "FormPref", "1B");
    caso("otra tabla", "CONEX", 0, 1, "TabComent", -1, "", coment, "", "");
    // A row that names no table still gives the active tab its side window back; the
    // teacher stays the first.
    caso("otra tabla en profesores", "CONEX", 0, 1, "TabProfes", -1, "", "TabProfes", "FormPref",
         "PEP");
  }
  void saltoAlCampo() {
    QFETCH(QString, tabla);
    QFETCH(int, linea);
    QFETCH(int, item);
    QFETCH(QString, pagina);
    QFETCH(int, fila);
    QFETCH(QString, campo);
    QFETCH(QString, desde);
    QFETCH(QString, lateral);
    QFETCH(QString, dueno);
    TMarcoDatos& m = *marco_;
    m.PageControl->setCurrentWidget(m.PageControl->findChild<QWidget*>(desde));
    // The first teacher current; the panel taken by another window.
    DataMod->TablaProf.first();
    OcultaVentanasLaterales();
    VaciaErrores();
    AnadeError("Falta", tabla.toStdString(), linea, item);
    static_cast<plat::TableModel*>(m.gridErrores->model())->reload();
    AjustaListaErrores(m, true);
    QVERIFY(m.gridErrores->isEnabled());
    const QModelIndex celda = m.gridErrores->model()->index(0, 0);
    QVERIFY(celda.isValid());
    m.gridErrores->setCurrentIndex(celda);
    const QMap<QString, RejillaDatos*> rejillas{{"TabNomAsg", m.DBGridNomAsg},
                                                {"TabAsig", m.DBGridAsig},
                                                {"TabProfes", m.DBGridProf},
                                                {"TabGrupos", m.DBGridGrup}};
    RejillaDatos* r = rejillas.value(pagina);
    auto* modelo = r ? static_cast<ModeloRejilla*>(r->model()) : nullptr;
    const int antes = modelo && modelo->cursor()->isOpen() ? modelo->cursor()->position() : -1;
    SaltaAError(m);
    QCOMPARE(m.PageControl->currentWidget()->objectName(), pagina);
    QWidget* visible = VentanaLateralVisible();
    QCOMPARE(visible ? visible->objectName() : QString(), lateral);
    if (!dueno.isEmpty()) QCOMPARE(plat::toQString(FormPref->Editor().AbrevPref).trimmed(), dueno);
    if (!r) return;
    if (fila >= 0) {
      QCOMPARE(r->currentIndex().row(), fila);
      QCOMPARE(modelo->cursor()->position(), fila);
    } else {
      QCOMPARE(modelo->cursor()->position(), antes);
    }
    if (!campo.isEmpty())
      QCOMPARE(modelo->CampoDeColumna(r->currentIndex().column()), campo.toStdString());
    else if (fila >= 0)
      QVERIFY(!r->isColumnHidden(r->currentIndex().column()));
  }

  // A row naming a field whose column lies past the grid's right edge: the jump scrolls
  // the grid until the cell shows, from another tab and from the grid's own tab.
  void saltoMuestraLaColumna() {
    TMarcoDatos& m = *marco_;
    m.resize(480, 700);
    RejillaDatos* r = m.DBGridAsig;
    auto* modelo = static_cast<ModeloRejilla*>(r->model());
    // The field named by an error whose column is furthest right.
    int item = -1, lejos = -1;
    for (int i = 0; i < 64; ++i) {
      const std::string campo = CampoDeItem("ASIG", i);
      const int c = campo.empty() ? -1 : modelo->ColumnaDeCampo(campo);
      if (c >= 0 && !r->isColumnHidden(c) && r->horizontalHeader()->visualIndex(c) > lejos) {
        lejos = r->horizontalHeader()->visualIndex(c);
        item = i;
      }
    }
    QVERIFY(item >= 0);
    for (const char* desde : {"TabComent", "TabAsig"}) {
      m.PageControl->setCurrentWidget(m.PageControl->findChild<QWidget*>(desde));
      QApplication::processEvents();
      if (r->isVisible()) r->horizontalScrollBar()->setValue(0);
      VaciaErrores();
      AnadeError("Falta", "ASIG", 1, item);
      static_cast<plat::TableModel*>(m.gridErrores->model())->reload();
      AjustaListaErrores(m, true);
      m.gridErrores->setCurrentIndex(m.gridErrores->model()->index(0, 0));
      SaltaAError(m);
      QApplication::processEvents();
      QCOMPARE(m.PageControl->currentWidget(), m.TabAsig);
      QCOMPARE(modelo->CampoDeColumna(r->currentIndex().column()), CampoDeItem("ASIG", item));
      const QRect celda = r->visualRect(r->currentIndex());
      QVERIFY2(r->viewport()->rect().contains(celda), desde);
    }
  }

  // A list that was switched off is switched on again whenever errors are laid out.
  void listaDeErroresSeReactiva() {
    TMarcoDatos& m = *marco_;
    for (int vez = 0; vez < 2; ++vez) {
      VaciaErrores();
      m.gridErrores->setEnabled(false);
      AjustaListaErrores(m, HayErrores != 0);
      QVERIFY(!m.gridErrores->isEnabled());
      AnadeError("Falta", "ASIG", 0, 1);
      AjustaListaErrores(m, HayErrores != 0);
      QVERIFY(m.gridErrores->isEnabled());
    }
  }

  // Window height 600 with errors: the list collapsed (the tab area past 550) gets 150
  // again; a tab area of 500 stays.
  void altoDeLaListaAlRedimensionar() {
    TMarcoDatos& m = *marco_;
    m.resize(1000, 600);
    QApplication::processEvents();
    QSplitter* s = m.SplitErrores;
    const int total = s->sizes().value(0) + s->sizes().value(1);
    s->setSizes({total, 0});
    QVERIFY(s->sizes().value(0) > 550);
    AjustaAltoErrores(m, true, false);
    QCOMPARE(s->sizes().value(0), 450);
    s->setSizes({500, total - 500});
    AjustaAltoErrores(m, true, true);
    QCOMPARE(s->sizes().value(0), 500);
    // Without errors a resized window collapses the list.
    HayErrores = 0;
    m.resize(1000, 620);
    QApplication::processEvents();
    QCOMPARE(s->sizes().value(1), 0);
  }

  // The Edit commands on the cross table act on its current cell.
  void ordenesDeEdicionEnElCruce() {
    TMarcoDatos& m = *marco_;
    m.PageControl->setCurrentWidget(m.TabPGA);
    TPestanaPGA* t = m.PestanaPGA;
    QCOMPARE(t->Tabla.Filas(), 2);
    QCOMPARE(t->Tabla.Columnas(), 2);
    QAction* cortar = m.Accion(QStringLiteral("MCortar"));
    QAction* pegar = m.Accion(QStringLiteral("MPegar"));
    QVERIFY(t->OvcTablePGA->actions().contains(cortar));
    t->ActiveCellChanged(1, 1);
    QVERIFY(cortar->isEnabled());
    cortar->trigger();
    QCOMPARE(t->Tabla.AsigDeCelda(1, 1), Ninguno);
    QVERIFY(pegar->isEnabled());
    QVERIFY(!cortar->isEnabled());
    t->ActiveCellChanged(2, 1);
    pegar->trigger();
    const TLineaAsig* l = LineaAsig(t->Tabla.AsigDeCelda(2, 1));
    QVERIFY(l);
    QCOMPARE(QString::fromLatin1(l->ASIG), QStringLiteral("MAT"));
    QCOMPARE(QString::fromLatin1(l->PROF), QStringLiteral("ANA"));
    QCOMPARE(QString::fromLatin1(l->GRUP), QStringLiteral("1A"));
    QCOMPARE(t->OvcTablePGA->model()->index(1, 0).data().toString(), QStringLiteral("MAT"));
  }

 private:
  std::unique_ptr<testing_support::TempProgramFolder> carpeta_;
  std::unique_ptr<testing_support::ScriptedMessages> mensajes_;
  std::unique_ptr<TDataMod> dataMod_;
  std::unique_ptr<TMarcoDatos> marco_;
  std::unique_ptr<QWidget> panel_;
};

QTEST_MAIN(ErroresDatosTest)
#include "ErroresDatosTest.moc"
