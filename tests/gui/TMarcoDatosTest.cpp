// The data window over a small school: tab commits and their change flags, the redirect
// of the teacher-subject tab, the lines grids' filters, title sorts, row selection, the
// half sign typed as '"', and edits reaching the model.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <memory>

#include "dataentry/MarcoDatosComun.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TFiltroDialogo.h"
#include "dataentry/forms/TFormBuscar.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "files/TablasTrabajo.h"
#include "files/modulo.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/qt/QtText.h"
#include "support/EscuelaPrueba.h"
#include "support/ScriptedMessages.h"
#include "support/TempProgramFolder.h"

namespace ep = escuela_prueba;

namespace {

// Two names, two groups, two teachers, two rooms, three lines (one with a "*" teacher,
// whose teachers' row gives PEP to one group).
void Escuela() {
  ep::VaciaEscuela();
  estado_prueba::EstadoDeInicio();
  IniciaCamposOrden();
  UsarProfIndet = 1;
  ep::NomAsig("MAT");
  ep::NomAsig("LEN");
  ep::Grupo("1A", "ESO", "1");
  ep::Grupo("1B", "ESO", "1");
  const int pep = ep::Profesor("PEP");
  const int ana = ep::Profesor("ANA");
  Profesores[pep].N = 10;
  Profesores[ana].N = 20;
  ep::Aula("A1");
  ep::Aula("B2");
  ep::Linea("MAT", "1A", "PEP", "A1", "2", "11");
  ep::Linea("LEN", "1B", "ANA", "B2", "2", "11");
  ep::Linea("MAT", "1B", "*", "A1", "2", "11");
  ep::AsigProf("MAT", "ESO", "1", {{"PEP", 1}});
  ClavesPendientes = true;
  AsignaClav();
}

int Columna(QTableView* v, const char* campo) {
  return static_cast<ModeloRejilla*>(v->model())->ColumnaDeCampo(campo);
}

QString Celda(QTableView* v, int fila, const char* campo) {
  return v->model()->index(fila, Columna(v, campo)).data().toString();
}

QPoint CentroCelda(QTableView* v, int fila, int columna) {
  return v->visualRect(v->model()->index(fila, columna)).center();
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

class TMarcoDatosTest : public QObject {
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
  void cleanup() { marco_.reset(); }

  void aperturaEscribeLasTablas() {
    QCOMPARE(DataMod->TablaProf.recordCount(), 3);  // with the "*" row
    QCOMPARE(DataMod->TablaAsig.recordCount(), 3);
    QCOMPARE(CambiosPestana, SoloPorComprobar);
    QCOMPARE(CambiosSinComprobar, SoloPorComprobar);
    QVERIFY(marco_->findChild<QTabWidget*>("PageControl"));
    QCOMPARE(marco_->PageControl->count(), 11);
    QCOMPARE(marco_->PageControl->tabText(0), QStringLiteral("Nombres de asig"));
    for (const char* a : {"MCortar", "MCopiar", "MPegar", "MBorrar", "MSuprimirLinea",
                          "MRecuperarLinea", "MFiltro", "MBuscar"})
      QVERIFY2(marco_->Accion(QString::fromLatin1(a)), a);
  }

  // The first commit clears SolucionAlDia without an edit, and leaves the data as read
  // unmodified; with an error the unchecked flag stays and the errors list fills.
  void cambioDePestanaYBanderas() {
    SolucionAlDia = 1;
    DatosModificados = false;
    marco_->PageControl->setCurrentWidget(marco_->TabAsig);
    QCOMPARE(SolucionAlDia, 0);
    QVERIFY(!DatosModificados);
    QCOMPARE(CambiosSinComprobar, 0);
    QCOMPARE(CambiosPestana, 0);

    SolucionAlDia = 1;
    marco_->PageControl->setCurrentWidget(marco_->TabComent);
    QCOMPARE(SolucionAlDia, 1);  // no change, no error

    marco_->PageControl->setCurrentWidget(marco_->TabProfes);
    plat::setField(Profesores[1].ABREV, "PEP");
    CambiosPestana = CambiosSinComprobar = 1;
    marco_->PageControl->setCurrentWidget(marco_->TabGrupos);  // commits the teachers
    QCOMPARE(HayErrores, 1);
    QCOMPARE(CambiosSinComprobar, 1);
    QCOMPARE(SolucionAlDia, 0);
    QVERIFY(DataMod->TablaErrores.tableRecordCount() > 0);
  }

  void redireccionDeAsigDeProf() {
    const int32_t nombres = NumNomAsigs;
    NumNomAsigs = 0;
    marco_->PageControl->setCurrentWidget(marco_->TabAsigProf);
    QCOMPARE(marco_->PageControl->currentWidget(), marco_->TabNomAsg);
    NumNomAsigs = nombres;
    const int32_t profes = NumProfesores;
    NumProfesores = 0;
    marco_->PageControl->setCurrentWidget(marco_->TabAsigProf);
    QCOMPARE(marco_->PageControl->currentWidget(), marco_->TabProfes);
    NumProfesores = profes;
    marco_->PageControl->setCurrentWidget(marco_->TabAsigProf);
    QCOMPARE(marco_->PageControl->currentWidget(), marco_->TabAsigProf);
  }

  void filtroDeLineasDelProfesor() {
    marco_->PageControl->setCurrentWidget(marco_->TabProfes);
    QTableView* profes = marco_->DBGridProf;
    QTableView* lineas = marco_->DBGridAsigProf;
    QCOMPARE(marco_->TablaActual(), &DataMod->TablaAsigEstruct);
    // Rows of prof.dbf in N order: "*" (N 0), PEP, ANA.
    // Each line keeps its own number under the filter.
    struct Caso {
      int fila;
      QStringList profs;
      QString n;
    };
    for (const Caso& c : {Caso{0, {"*"}, "3"}, Caso{1, {"PEP"}, "2"}, Caso{2, {"ANA"}, "1"}}) {
      profes->setCurrentIndex(profes->model()->index(c.fila, 0));
      QApplication::processEvents();
      QStringList vistos;
      for (int f = 0; f < lineas->model()->rowCount(); ++f) vistos << Celda(lineas, f, "PROF");
      QCOMPARE(vistos, c.profs);
      QCOMPARE(Celda(lineas, 0, "N"), c.n);
    }
    // Without teacher rows the grid is empty.
    DataMod->TablaProf.setFilter([](const plat::RecordView&) { return false; });
    DataMod->TablaProf.setFiltered(true);
    marco_->PageControl->setCurrentWidget(marco_->TabNomAsg);
    marco_->PageControl->setCurrentWidget(marco_->TabProfes);
    QApplication::processEvents();
    QCOMPARE(lineas->model()->rowCount(), 0);
    DataMod->TablaProf.setFiltered(false);
  }

  void clicEnTituloOrdenaYMarca() {
    marco_->PageControl->setCurrentWidget(marco_->TabAsig);
    QTableView* v = marco_->DBGridAsig;
    QHeaderView* h = v->horizontalHeader();
    const int prof = Columna(v, "PROF");
    const int asig = Columna(v, "ASIG");
    auto titulo = [&](int c) { return v->model()->headerData(c, Qt::Horizontal).toString(); };
    auto rojo = [&](int c) {
      return v->model()
                 ->headerData(c, Qt::Horizontal, Qt::ForegroundRole)
                 .value<QBrush>()
                 .color() == QColor(255, 0, 0);
    };
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                      QPoint(h->sectionViewportPosition(prof) + 5, h->height() / 2));
    QCOMPARE(CampoOrdenAsig, std::string("PROF"));
    QCOMPARE(titulo(prof), QStringLiteral("Prof.\n(abr)"));
    QVERIFY(rojo(prof));
    QCOMPARE(Celda(v, 0, "PROF"), QStringLiteral("*"));
    QCOMPARE(Celda(v, 2, "PROF"), QStringLiteral("PEP"));
    QCOMPARE(Celda(v, 2, "N"), QStringLiteral("3"));
    QCOMPARE(SolucionAlDia, 0);

    marco_->DBGridTitleButtonClick(marco_->DBGridAsig, "PROF");
    QCOMPARE(CampoOrdenAsig, std::string("PROFN"));
    QCOMPARE(titulo(prof), QStringLiteral("Prof.\n(num)"));
    marco_->DBGridTitleButtonClick(marco_->DBGridAsig, "PROF");
    QCOMPARE(CampoOrdenAsig, std::string("PROF"));
    marco_->DBGridTitleButtonClick(marco_->DBGridAsig, "ASIG");
    QCOMPARE(titulo(prof), QStringLiteral("Prof."));
    QVERIFY(!rojo(prof));
    QVERIFY(rojo(asig));
    marco_->DBGridTitleButtonClick(marco_->DBGridAsig, "N");  // nothing
    QCOMPARE(CampoOrdenAsig, std::string("ASIG"));
  }

  void seleccionConCtrlYMayusculas() {
    marco_->PageControl->setCurrentWidget(marco_->TabAsig);
    QTableView* v = marco_->DBGridAsig;
    QAction* cortar = marco_->Accion(QStringLiteral("MCortar"));
    QAction* borrar = marco_->Accion(QStringLiteral("MBorrar"));
    const int col = Columna(v, "GRUP");
    QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::ControlModifier, CentroCelda(v, 0, col));
    QCOMPARE(marco_->Seleccion().Filas().size(), std::size_t{1});
    QVERIFY(cortar->isEnabled());
    QVERIFY(borrar->isEnabled());
    // Blue with white text, except the focused cell and N.
    QCOMPARE(
        v->model()->index(0, Columna(v, "PROF")).data(Qt::BackgroundRole).value<QBrush>().color(),
        QColor(Qt::blue));
    QCOMPARE(
        v->model()->index(0, Columna(v, "PROF")).data(Qt::ForegroundRole).value<QBrush>().color(),
        QColor(Qt::white));
    QVERIFY(!v->model()->index(0, col).data(Qt::BackgroundRole).isValid());
    QVERIFY(!v->model()->index(0, Columna(v, "N")).data(Qt::BackgroundRole).isValid());
    QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::ShiftModifier, CentroCelda(v, 2, col));
    QCOMPARE(marco_->Seleccion().Filas().size(), std::size_t{3});
    QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::ControlModifier, CentroCelda(v, 1, col));
    QCOMPARE(marco_->Seleccion().Filas().size(), std::size_t{2});
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, CentroCelda(v, 1, col));
    QVERIFY(marco_->Seleccion().Vacia());
    QVERIFY(!cortar->isEnabled());

    // The lines grid of an entity selects nothing.
    marco_->PageControl->setCurrentWidget(marco_->TabProfes);
    marco_->DBGridProf->setCurrentIndex(marco_->DBGridProf->model()->index(1, 0));
    QApplication::processEvents();
    QTableView* l = marco_->DBGridAsigProf;
    QTest::mouseClick(l->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      CentroCelda(l, 0, Columna(l, "GRUP")));
    QVERIFY(marco_->Seleccion().Vacia());
    QVERIFY(!cortar->isEnabled());
  }

  // Entering the subject grid: Filtro follows HayErroresAsig and the filter in force, the
  // quick filter stays as the tab was laid out (it is not moved under the entering click);
  // leaving it disables Filtro.
  void entradaEnLaRejillaDeAsignaturas() {
    marco_->PageControl->setCurrentWidget(marco_->TabAsig);
    QAction* filtro = marco_->Accion(QStringLiteral("MFiltro"));
    marco_->DBGridAsigEnter();
    QVERIFY(filtro->isEnabled());
    QVERIFY(marco_->Draw3D8->isVisible());
    marco_->DBGridAsigExit();
    QVERIFY(!filtro->isEnabled());
    FiltraPor(marco_->CBGrupFiltro, QStringLiteral("1B"));
    QApplication::processEvents();
    QCOMPARE(DataMod->TablaAsig.recordCount(), 2);
    QCOMPARE(marco_->DBGridAsig->model()->rowCount(), 2);
    marco_->DBGridAsigEnter();
    QVERIFY(!filtro->isEnabled());
    QVERIFY(marco_->Draw3D8->isVisible());
    FiltraPor(marco_->CBGrupFiltro, QString());
    QApplication::processEvents();
    marco_->DBGridAsigEnter();
    QVERIFY(filtro->isEnabled());
    HayErroresAsig = 1;
    marco_->DBGridAsigEnter();
    QVERIFY(!filtro->isEnabled());
    QVERIFY(marco_->Draw3D8->isVisible());
    HayErroresAsig = 0;
  }

  void comillasSeGuardanComoMedio() {
    marco_->PageControl->setCurrentWidget(marco_->TabAsig);
    QTableView* v = marco_->DBGridAsig;
    const QModelIndex celda = v->model()->index(0, Columna(v, "SESI"));
    v->setFocus();
    v->setCurrentIndex(celda);
    QApplication::processEvents();  // the tab's pending reload first
    v->edit(celda);
    auto* editor = v->findChild<QLineEdit*>();
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("1\"1"));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    plat::Cursor& t = DataMod->TablaAsig;
    QVERIFY(t.locate({{"N", 1}}));
    QCOMPARE(t.field("SESI").asString(), std::string("1\xBD"
                                                     "1"));
    const int id = t.field("ID").asInt();
    QCOMPARE(plat::fieldView(LineasAsig[id].SESI), std::string_view("1\xBD"
                                                                    "1"));
    QCOMPARE(CambiosSinComprobar, 1);
  }

  // An edit of a teacher and of a subject line reaches the model at once.
  void edicionLlegaAlModelo() {
    marco_->PageControl->setCurrentWidget(marco_->TabProfes);
    QTableView* v = marco_->DBGridProf;
    const int fila = 1;  // PEP, slot 0
    QVERIFY(v->model()->setData(v->model()->index(fila, Columna(v, "NOMBRE")),
                                QStringLiteral("José Pérez")));
    QCOMPARE(plat::fieldString(Profesores[0].NOMBRE), std::string("Jos\xE9 P\xE9rez"));
    // A character Windows-1252 cannot hold is stored as "?".
    QVERIFY(v->model()->setData(v->model()->index(fila, Columna(v, "NOMBRE")),
                                QStringLiteral("A\u4E2DB")));
    QCOMPARE(plat::fieldString(Profesores[0].NOMBRE), std::string("A?B"));

    marco_->PageControl->setCurrentWidget(marco_->TabAsig);
    QTableView* a = marco_->DBGridAsig;
    QVERIFY(a->model()->setData(a->model()->index(0, Columna(a, "NCON")), QStringLiteral("7")));
    plat::Cursor& t = DataMod->TablaAsig;
    const int id = t.field("ID").asInt();
    QCOMPARE(LineasAsig[id].NCON, int16_t{7});
    QCOMPARE(t.field("NCON").asString(), std::string("007"));
  }

  // The edit actions cut selected lines into the undo table and paste them back as new
  // model records; Suprimir línea and Recuperar línea follow.
  void cortarYPegarConLasAcciones() {
    marco_->PageControl->setCurrentWidget(marco_->TabAsig);
    QTableView* v = marco_->DBGridAsig;
    QApplication::processEvents();
    const int col = Columna(v, "GRUP");
    QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::ControlModifier, CentroCelda(v, 0, col));
    QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::ControlModifier, CentroCelda(v, 1, col));
    QAction* pegar = marco_->Accion(QStringLiteral("MPegar"));
    QVERIFY(!pegar->isEnabled());
    marco_->Accion(QStringLiteral("MCortar"))->trigger();
    QCOMPARE(DataMod->TablaAsig.recordCount(), 1);
    QCOMPARE(v->model()->rowCount(), 1);
    QCOMPARE(NumLineasAsig, 3);  // the count keeps the highest slot in use
    QVERIFY(pegar->isEnabled());
    QVERIFY(!marco_->Accion(QStringLiteral("MCortar"))->isEnabled());
    QVERIFY(marco_->Seleccion().Vacia());
    pegar->trigger();
    QCOMPARE(DataMod->TablaAsig.recordCount(), 3);
    QCOMPARE(v->model()->rowCount(), 3);
    int enUso = 0;
    for (int i = 0; i < MaxLineasAsig; ++i) enUso += LineasAsig[i].id != Ninguno;
    QCOMPARE(enUso, 3);

    QAction* recuperar = marco_->Accion(QStringLiteral("MRecuperarLinea"));
    marco_->Accion(QStringLiteral("MSuprimirLinea"))->setEnabled(true);
    marco_->Accion(QStringLiteral("MSuprimirLinea"))->trigger();
    QCOMPARE(DataMod->TablaAsig.recordCount(), 2);
    QVERIFY(recuperar->isEnabled());
    recuperar->trigger();
    QCOMPARE(DataMod->TablaAsig.recordCount(), 3);
    QVERIFY(DatosModificados);
  }

  // A teacher's new abbreviation reaches the lines, their table and the lines grid.
  void renombrarProfesorLlegaALasLineas() {
    marco_->PageControl->setCurrentWidget(marco_->TabProfes);
    QTableView* v = marco_->DBGridProf;
    QApplication::processEvents();
    const int fila = 1;  // PEP, slot 0
    QVERIFY(
        v->model()->setData(v->model()->index(fila, Columna(v, "ABREV")), QStringLiteral("PEQ")));
    QApplication::processEvents();
    QCOMPARE(plat::fieldString(LineasAsig[0].PROF), std::string("PEQ"));
    QTableView* l = marco_->DBGridAsigProf;
    QCOMPARE(l->model()->rowCount(), 1);
    QCOMPARE(Celda(l, 0, "PROF"), QStringLiteral("PEQ"));
    plat::Cursor asig(DataMod->Database, "asig.dbf");
    QVERIFY(asig.open().ok());
    QVERIFY(asig.locate({{"PROF", "PEQ"}}));
    QVERIFY(!asig.locate({{"PROF", "PEP"}}));
  }

  // Buscar opens the find window captioned after the column; a find skips the current
  // row, a replace changes only a matching row and reaches the model.
  void buscarYReemplazar() {
    marco_->PageControl->setCurrentWidget(marco_->TabAsig);
    QTableView* v = marco_->DBGridAsig;
    QApplication::processEvents();
    v->setCurrentIndex(v->model()->index(0, Columna(v, "GRUP")));
    marco_->Accion(QStringLiteral("MBuscar"))->setEnabled(true);
    marco_->Accion(QStringLiteral("MBuscar"))->trigger();
    TFormBuscar* f = marco_->FormBuscar;
    QVERIFY(f);
    QVERIFY(f->isVisible());
    const QString titulo = v->model()->headerData(Columna(v, "GRUP"), Qt::Horizontal).toString();
    QCOMPARE(f->windowTitle(), QStringLiteral("Buscar ") + titulo);
    v->setCurrentIndex(v->model()->index(0, Columna(v, "ASIG")));
    QVERIFY(f->windowTitle().startsWith(QStringLiteral("Buscar ")));
    QVERIFY(!f->windowTitle().endsWith(titulo));

    f->TextoBuscar->setText(QStringLiteral("1b"));
    v->setCurrentIndex(v->model()->index(0, Columna(v, "GRUP")));
    plat::Cursor& t = DataMod->TablaAsig;
    t.first();
    QTest::mouseClick(f->BBusca, Qt::LeftButton);
    QCOMPARE(t.field("GRUP").asString(), std::string("1B"));
    // The first row holds it: a new search starts on the current row.
    QCOMPARE(t.position(), 0);
    QCOMPARE(v->currentIndex().row(), t.position());
    QCOMPARE(v->currentIndex().column(), Columna(v, "GRUP"));
    mensajes_->clear();
    // Replace on a matching row.
    f->TextoReemplazar->setText(QStringLiteral("1A"));
    const int id = t.field("ID").asInt();
    QTest::mouseClick(f->BReemplazar, Qt::LeftButton);
    QCOMPARE(plat::fieldString(LineasAsig[id].GRUP), std::string("1A"));
    QCOMPARE(LineasAsig[id].Grupo, 0);
    QVERIFY(mensajes_->shown().empty());
    // Nothing further: the end-of-list message, nothing replaced.
    f->TextoBuscar->setText(QStringLiteral("ZZ"));
    QTest::mouseClick(f->BReemplazar, Qt::LeftButton);
    QCOMPARE(mensajes_->shown().size(), std::size_t{1});
    QCOMPARE(mensajes_->shown()[0].text, std::string("Se ha llegado al final de la lista"));

    f->close();
    QVERIFY(!f->isVisible());
    marco_->MBuscarClick();
    QCOMPARE(marco_->FormBuscar.data(), f);
    QCOMPARE(f->TextoBuscar->text(), QStringLiteral("ZZ"));
  }

  // The filter dialog's criteria replace the quick filter; without criteria the quick
  // filter panel is back.
  void filtroDelDialogoYFiltroRapido() {
    marco_->PageControl->setCurrentWidget(marco_->TabAsig);
    QApplication::processEvents();
    FiltraPor(marco_->CBGrupFiltro, QStringLiteral("1B"));
    QApplication::processEvents();
    QCOMPARE(DataMod->TablaAsig.recordCount(), 2);
    auto ejecuta = [this](const char* asig) {
      QTimer::singleShot(0, [asig] {
        auto* d = qobject_cast<TFiltroDialogo*>(QApplication::activeModalWidget());
        QVERIFY(d);
        d->Limpia();
        if (*asig) QVERIFY(d->PonCriterio("ASIG", asig));
        d->accept();
      });
      mensajes_->clear();
      marco_->Filtrar();
    };
    ejecuta("mat");
    QCOMPARE(marco_->wwFilterDialogAsig->windowTitle(), QStringLiteral("Filtrar asignaturas"));
    QCOMPARE(DataMod->TablaAsig.recordCount(), 2);
    QCOMPARE(marco_->CBGrupFiltro->currentText(), QString());
    // The bar keeps its place; its boxes take nothing while the criteria rule.
    QVERIFY(marco_->Draw3D8->isVisible());
    QVERIFY(!marco_->Draw3D8->isEnabled());
    QVERIFY(marco_->DBGridAsigIButton->isEnabled());
    QCOMPARE(marco_->DBGridAsigIButton->toolTip(), QStringLiteral("Filtro activado"));
    QCOMPARE(mensajes_->shown().size(), std::size_t{1});
    QCOMPARE(mensajes_->shown()[0].text, std::string("Filtro activado"));
    plat::Cursor& t = DataMod->TablaAsig;
    for (t.first(); !t.eof(); t.next()) QCOMPARE(t.field("ASIG").asString(), std::string("MAT"));
    // The first MAT line keeps its own number: the filter renumbers nothing.
    t.first();
    QCOMPARE(t.field("N").asInt(), 2);

    ejecuta("");
    QCOMPARE(DataMod->TablaAsig.recordCount(), 3);
    QVERIFY(marco_->Draw3D8->isVisible());
    QVERIFY(marco_->Draw3D8->isEnabled());
    QVERIFY(!marco_->DBGridAsigIButton->isEnabled());
    QCOMPARE(mensajes_->shown()[0].text, std::string("Filtro desactivado"));

    // Elsewhere Filtro does nothing.
    marco_->PageControl->setCurrentWidget(marco_->TabNomAsg);
    mensajes_->clear();
    marco_->Filtrar();
    QVERIFY(mensajes_->shown().empty());
  }

  // The connections tab lists every connection number its lines carry and shows the
  // lines of the connection on the current row of the list.
  void listaDeConexiones() {
    marco_.reset();
    Escuela();
    for (const auto& [grup, ncon] : {std::pair{"1A", 1}, {"1B", 1}, {"1A", 2}}) {
      ep::DatosLinea d;
      d.asig = "LEN";
      d.grup = grup;
      d.prof = "ANA";
      d.aulas[0] = "B2";
      d.nhoras = "1";
      d.sesi = "1";
      d.ncon = ncon;
      ep::Linea(d);
    }
    ClavesPendientes = true;
    AsignaClav();
    marco_ = std::make_unique<TMarcoDatos>();
    marco_->resize(1000, 700);
    marco_->show();
    QVERIFY(QTest::qWaitForWindowExposed(marco_.get()));

    marco_->PageControl->setCurrentWidget(marco_->TabConex);
    QApplication::processEvents();
    QTableView* lista = marco_->DBGridListaConex;
    QTableView* lineas = marco_->DBGridConex;
    QCOMPARE(lista->model()->rowCount(), 2);
    QVERIFY(lineas->isEnabled());
    struct Caso {
      int fila;
      QString numero;
      QStringList grupos;
    };
    for (const Caso& c : {Caso{0, "001", {"1A", "1B"}}, Caso{1, "002", {"1A"}}}) {
      lista->setCurrentIndex(lista->model()->index(c.fila, 0));
      QApplication::processEvents();
      QCOMPARE(Celda(lista, c.fila, "ABREV"), c.numero);
      QCOMPARE(marco_->DBTextConex->text(), c.numero);
      QStringList vistos;
      for (int f = 0; f < lineas->model()->rowCount(); ++f) vistos << Celda(lineas, f, "GRUP");
      vistos.sort();
      QCOMPARE(vistos, c.grupos);
    }
    QCOMPARE(lineas->currentIndex().column(), Columna(lineas, "EDIFICIO"));
  }

  // The teacher and group lines grids start on the EDIFICIO column; the room lines grid
  // keeps the first column current, so it opens unscrolled.
  void columnaInicialDeLasRejillasDeLineas() {
    struct Caso {
      QWidget* pestana;
      QTableView* rejilla;
      bool edificio;
    };
    for (const Caso& c : {Caso{marco_->TabProfes, marco_->DBGridAsigProf, true},
                          Caso{marco_->TabGrupos, marco_->DBGridAsigGrup, true},
                          Caso{marco_->TabAulas, marco_->DBGridAsigAula, false}}) {
      marco_->PageControl->setCurrentWidget(marco_->TabNomAsg);
      marco_->PageControl->setCurrentWidget(c.pestana);
      QApplication::processEvents();
      QVERIFY(c.rejilla->model()->rowCount() > 0);
      const int edificio = Columna(c.rejilla, "EDIFICIO");
      QCOMPARE(c.rejilla->currentIndex().column() == edificio, c.edificio);
      if (!c.edificio) QCOMPARE(c.rejilla->horizontalScrollBar()->value(), 0);
    }
  }

 private:
  std::unique_ptr<testing_support::TempProgramFolder> carpeta_;
  std::unique_ptr<testing_support::ScriptedMessages> mensajes_;
  std::unique_ptr<TDataMod> dataMod_;
  std::unique_ptr<TMarcoDatos> marco_;
};

QTEST_MAIN(TMarcoDatosTest)
#include "TMarcoDatosTest.moc"
