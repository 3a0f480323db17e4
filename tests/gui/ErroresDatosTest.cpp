// The data window's errors list over a small school: the jump from a row to the tab, row
// and column it names (a line past the table's end and a field with no column stop
// early), the list taking the user in again when errors are laid out, its height as the
// window is resized, and the cross table's Edit commands.
#include <QAction>
#include <QApplication>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>
#include <memory>

#include "dataentry/SaltoError.h"
#include "dataentry/forms/ErroresDatos.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "dataentry/forms/TPestanaPGA.h"
#include "files/Errores.h"
#include "files/TablasTrabajo.h"
#include "files/modulo.h"
#include "model/Modelo.h"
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

  // Error rows of every kind, each jumped to from the list.
  void saltoAlCampo_data() {
    QTest::addColumn<QString>("tabla");
    QTest::addColumn<int>("linea");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("pagina");
    QTest::addColumn<int>("fila");       // -1: the row stays where it was
    QTest::addColumn<QString>("campo");  // "": the column stays where it was
    QTest::newRow("nombre ABREV") << "NOMASG" << 2 << 1 << "TabNomAsg" << 2 << "ABREV";
    QTest::newRow("nombre N2 sin columna") << "NOMASG" << 1 << 0 << "TabNomAsg" << 1 << "";
    QTest::newRow("nombre tras el final") << "NOMASG" << 7 << 1 << "TabNomAsg" << -1 << "";
    QTest::newRow("linea GRUP") << "ASIG" << 1 << 1 << "TabAsig" << 1 << "GRUP";
    QTest::newRow("linea horas") << "ASIG" << 0 << 4 << "TabAsig" << 0 << "NHORAS";
    QTest::newRow("profesor") << "PROFES" << 1 << 1 << "TabProfes" << 1 << "";
    QTest::newRow("grupo") << "GRUPOS" << 1 << 1 << "TabGrupos" << 1 << "";
    QTest::newRow("otra tabla") << "CONEX" << 0 << 1 << "TabComent" << -1 << "";
  }
  void saltoAlCampo() {
    QFETCH(QString, tabla);
    QFETCH(int, linea);
    QFETCH(int, item);
    QFETCH(QString, pagina);
    QFETCH(int, fila);
    QFETCH(QString, campo);
    TMarcoDatos& m = *marco_;
    m.PageControl->setCurrentWidget(m.TabComent);
    VaciaErrores();
    AnadeError("Falta", tabla.toStdString(), linea, item);
    static_cast<plat::TableModel*>(m.gridErrores->model())->reload();
    AjustaListaErrores(m, true);
    QVERIFY(m.gridErrores->isEnabled());
    const QModelIndex celda = m.gridErrores->model()->index(0, 0);
    QVERIFY(celda.isValid());
    m.gridErrores->setCurrentIndex(celda);
    const DestinoError d = DestinoDeError(tabla.toStdString(), item);
    const int antes = d.tabla && d.tabla->isOpen() ? d.tabla->position() : -1;
    SaltaAError(m);
    QCOMPARE(m.PageControl->currentWidget()->objectName(), pagina);
    const QMap<QString, RejillaDatos*> rejillas{{"TabNomAsg", m.DBGridNomAsg},
                                                {"TabAsig", m.DBGridAsig},
                                                {"TabProfes", m.DBGridProf},
                                                {"TabGrupos", m.DBGridGrup}};
    RejillaDatos* r = rejillas.value(pagina);
    if (!r) return;
    auto* modelo = static_cast<ModeloRejilla*>(r->model());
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
};

QTEST_MAIN(ErroresDatosTest)
#include "ErroresDatosTest.moc"
