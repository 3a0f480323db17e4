// The side-window slot of the main window's info panel over the example school: the data
// window's tabs choose the side window shown (availability editor, colour sample, none),
// the session information panel takes the slot from them and they take it back, the
// editor shows the cross table's current line, and the windows are freed with the main
// window's windows.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>
#include <cstring>
#include <filesystem>
#include <memory>

#include "dataentry/forms/PaginaResPref.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TFormColorNomAsg.h"
#include "dataentry/forms/TFormDistriConex.h"
#include "dataentry/forms/TFormPref.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "dataentry/forms/TPestanaPGA.h"
#include "dataentry/forms/VentanaLateral.h"
#include "files/modulo.h"
#include "model/Condiciones.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/Table.h"
#include "platform/qt/QtText.h"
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
  // The first teacher (or room) with a name made current: on the row of those the
  // generator chooses ("*") the editor is out of sight.
  void PrimerProfesor(bool aulas = false) {
    plat::Cursor& t = aulas ? DataMod->TablaAula : DataMod->TablaProf;
    RejillaDatos* g = aulas ? Datos()->DBGridAula : Datos()->DBGridProf;
    const bool asterisco = t.field("ABREV").asString() == "*";
    QCOMPARE(FormPref->isVisible(), !asterisco);
    int f = 0;
    while (f < t.recordCount() && t.row(f).field("ABREV").asString() == "*") ++f;
    g->setCurrentIndex(g->model()->index(f, 1));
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
    // On the row of the teachers the generator chooses ("*") the editor is out of sight
    // until a teacher is current.
    PrimerProfesor();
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
      if (tab == Datos()->TabAulas) PrimerProfesor(true);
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
    PrimerProfesor();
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

  // The colour dialog's answer is written into the current subject name's row and model.
  void laMuestraDeColorEscribeLosTresValores() {
    Pestana(Datos()->TabNomAsg);
    QVERIFY(FormColorNomAsg && FormColorNomAsg->isVisible());
    plat::Cursor& t = DataMod->TablaNomAsg;
    t.first();
    t.next();
    QCoreApplication::processEvents();
    const int id = t.field("ID").asInt();
    QCOMPARE(FormColorNomAsg->ShapeMuestraSolido->Fondo,
             static_cast<uint32_t>(std::stoll(t.field("COLORFONDO").asString())));
    int recibido = -1;
    bool acepta = false;
    TFormColorNomAsg::PonDialogo([&](QWidget*, int& fondo, int& estilo, int& fuente) {
      recibido = fondo;
      fondo = 0x00FF00;
      estilo = 3;
      fuente = 0x0000FF;
      return acepta;
    });
    // Cancelled: nothing changes.
    const std::string antes = t.field("COLORFONDO").asString();
    DatosModificados = false;
    FormColorNomAsg->BColorAsig->click();
    QCOMPARE(recibido, std::stoi(antes));
    QCOMPARE(t.field("COLORFONDO").asString(), antes);
    QVERIFY(!DatosModificados);
    acepta = true;
    FormColorNomAsg->BColorAsig->click();
    QCOMPARE(t.field("COLORFONDO").asString(), std::string("65280"));
    QCOMPARE(t.field("ESTILOFOND").asInt(), 3);
    QCOMPARE(t.field("COLORFUENT").asString(), std::string("255"));
    QCOMPARE(NomAsigs[id].COLORFONDO, 0x00FF00);
    QCOMPARE(NomAsigs[id].ESTILOFOND, 3);
    QCOMPARE(NomAsigs[id].COLORFUENT, 0x0000FF);
    QVERIFY(DatosModificados);
    QCOMPARE(FormColorNomAsg->ShapeMuestra->Estilo, 3);
    QCOMPARE(FormColorNomAsg->ShapeMuestraSolido->Estilo, 0);
    // The current row's colours changed by anything else: the sample follows at once; an
    // emptied colour leaves it as it was.
    t.edit();
    t.field("COLORFONDO").setString("16711680");
    t.field("ESTILOFOND").setInt(6);
    t.field("COLORFUENT").setString("");
    t.post();
    QCOMPARE(FormColorNomAsg->ShapeMuestraSolido->Fondo, 0xFF0000u);
    QCOMPARE(FormColorNomAsg->ShapeMuestra->Fondo, 0xFF0000u);
    QCOMPARE(FormColorNomAsg->ShapeMuestra->Estilo, 6);
    QCOMPARE(FormColorNomAsg->ShapeMuestra->Fuente, 0x0000FFu);
    // Hidden, it is left alone.
    OcultaVentanaLateral(FormColorNomAsg);
    t.edit();
    t.field("COLORFONDO").setString("0");
    t.post();
    QCOMPARE(FormColorNomAsg->ShapeMuestra->Fondo, 0xFF0000u);
    // The program's dialog back for the other cases.
    TFabricasVentanas f;
    InstalaVentanasPrograma(f);
  }

  // The summary of the example school's week (5 days x 6 hours): 11 columns, 9 rows, the
  // teachers counted per half-hour.
  void elResumenCuentaLosProfesores() {
    Pestana(Datos()->TabResPref);
    QCOMPARE(VentanaLateralVisible(), nullptr);
    TPaginaResPref* r = Datos()->PaginaResPref;
    QCOMPARE(r->wwDBLookupComboDlgProfes1->currentText(), QStringLiteral("*"));
    r->BPrefProf->click();
    QTableWidget* g = Datos()->SGResPref;
    QCOMPARE(g->columnCount(), NumDias * 2 + 1);
    QCOMPARE(g->rowCount(), NumHoras + 3);
    QCOMPARE(g->item(1, 0)->text(), QStringLiteral("Hora"));
    int profesores = 0;
    for (int i = 0; i < NumProfesores; ++i) profesores += Profesores[i].id != Ninguno ? 1 : 0;
    const QStringList cuenta = g->item(3, 1)->text().split(QLatin1Char('/'));
    QCOMPARE(cuenta.size(), 2);
    QVERIFY(cuenta[0].toInt() + cuenta[1].toInt() <= profesores);
    QVERIFY(cuenta[0].toInt() > 0);
    QCOMPARE(g->isColumnHidden(2), !UsarMediasHoras);
    // No text is cut: the day names of the title row fit their columns.
    for (int f = 0; f < g->rowCount(); ++f)
      for (int c = 0; c < g->columnCount(); ++c)
        if (!g->isColumnHidden(c) && g->item(f, c))
          QVERIFY2(
              g->columnWidth(c) >= g->fontMetrics().horizontalAdvance(g->item(f, c)->text()) + 6,
              qPrintable(g->item(f, c)->text()));
    // One teacher only.
    r->wwDBLookupComboDlgProfes1->setCurrentText(QString::fromLatin1(
        Profesores[0].ABREV, static_cast<int>(strnlen(Profesores[0].ABREV, 5))));
    r->BPrefProf->click();
    const QStringList uno = g->item(3, 1)->text().split(QLatin1Char('/'));
    QCOMPARE(
        uno[0].toInt() + uno[1].toInt(),
        Profesores[0].CuadroHorario[0] >= '1' && Profesores[0].CuadroHorario[0] <= '9' ? 0 : 1);
  }

  // The editor follows the teachers' and rooms' rows; the "*" row has nothing to edit and
  // hides it, the next ordinary row shows it again.
  void elEditorSigueLaFilaYCuentaLasTeclas() {
    for (QWidget* tab : {Datos()->TabAulas, Datos()->TabProfes}) {
      Pestana(tab);
      const bool profes = tab == Datos()->TabProfes;
      RejillaDatos* g = profes ? Datos()->DBGridProf : Datos()->DBGridAula;
      plat::Cursor& t = profes ? DataMod->TablaProf : DataMod->TablaAula;
      int asterisco = -1, otra = -1;
      for (int f = 0; f < t.recordCount(); ++f)
        (t.row(f).field("ABREV").asString() == "*" ? asterisco : otra) = f;
      QVERIFY(otra >= 0);
      g->setCurrentIndex(g->model()->index(otra, 1));
      QCOMPARE(FormPref->Editor().AbrevPref, t.field("ABREV").asString());
      QVERIFY(FormPref->isVisible());
      if (asterisco < 0) {
        // A "*" row of the generator's choice, as the general parameters allow it.
        t.append();
        t.field("ABREV").setString("*");
        t.post();
        static_cast<ModeloRejilla*>(g->model())->reload();
        asterisco = t.position();
      }
      g->setCurrentIndex(g->model()->index(asterisco, 1));
      QCOMPARE(FormPref->Editor().TipoPref, PrefNinguno);
      QVERIFY(!FormPref->isVisible());
      QCOMPARE(VentanaLateralVisible(), nullptr);
      g->setCurrentIndex(g->model()->index(otra, 1));
      QVERIFY(FormPref->isVisible());
      QVERIFY(FormPref->isEnabled());
      QCOMPARE(FormPref->Editor().AbrevPref, t.field("ABREV").asString());
      // Leaving the tab on the "*" row: the next tab's editor is its own.
      g->setCurrentIndex(g->model()->index(asterisco, 1));
      Pestana(Datos()->TabGrupos);
      QCOMPARE(VentanaLateralVisible(), FormPref);
      QCOMPARE(FormPref->Editor().TipoPref, PrefGrupo);
    }
    Pestana(Datos()->TabProfes);
    RejillaDatos* g = Datos()->DBGridProf;
    plat::Cursor& t = DataMod->TablaProf;
    int otra = 0;
    while (otra < t.recordCount() && t.row(otra).field("ABREV").asString() == "*") ++otra;
    g->setCurrentIndex(g->model()->index(otra, 1));
    QVERIFY(FormPref->isVisible());
    // Hidden, the editor is not reloaded.
    OcultaVentanaLateral(FormPref);
    const std::string cargado = FormPref->Editor().AbrevPref;
    g->setCurrentIndex(g->model()->index(otra == 1 ? 2 : 1, 1));
    QCOMPARE(FormPref->Editor().AbrevPref, cargado);
  }

  // On the cross table the editor shows the line of the current cell: its combined grid,
  // its own condition text, not editable by hand; an empty cell shows no owner. A text
  // typed there reaches that line only.
  void elEditorMuestraLaLineaDeLaCeldaDelCruce() {
    TMarcoDatos* d = Datos();
    d->PageControl->setTabVisible(d->PageControl->indexOf(d->TabPGA), true);
    Pestana(d->TabPGA);
    QCOMPARE(VentanaLateralVisible(), FormPref);
    TPestanaPGA* x = d->PestanaPGA;
    const TablaPGA& t = x->Tabla;
    int r = 0, c = 0, rVacia = 0, cVacia = 0;
    for (int i = 1; i <= t.Filas(); ++i)
      for (int j = 1; j <= t.Columnas(); ++j) {
        if (t.AsigDeCelda(i, j) != Ninguno && r == 0) r = i, c = j;
        if (t.AsigDeCelda(i, j) == Ninguno && t.Coincidentes(i, j) == 0 && rVacia == 0)
          rVacia = i, cVacia = j;
      }
    QVERIFY(r > 0 && rVacia > 0);
    const int32_t linea = t.AsigDeCelda(r, c);
    const TLineaAsig& l = LineasAsig[linea];
    const QString asig = plat::toQString(plat::fieldView(l.ASIG)).trimmed();

    x->ActiveCellChanged(r, c);
    const TEditorPref& e = FormPref->Editor();
    QCOMPARE(e.TipoPref, PrefLinea);
    QCOMPARE(e.LineaPref, linea);
    QVERIFY(FormPref->windowTitle().endsWith(asig));
    QVERIFY(FormPref->stNombre->text().startsWith(asig + QStringLiteral(" >> ")));
    char texto[TamTextoCondicion];
    CondicionATexto(l.PREF, texto, sizeof texto);
    QCOMPARE(e.TextoPref, std::string(texto));
    char permitido[CeldasSemana];
    std::memset(permitido, '.', sizeof permitido);
    CuadroPermitido(linea, permitido, 0);
    const int celdas = NumDias * NumHoras * 2;
    QCOMPARE(std::string(e.CuadroMostrado, static_cast<std::size_t>(celdas)),
             std::string(permitido, static_cast<std::size_t>(celdas)));
    QVERIFY(!e.CuadroEditable);

    // A typed condition: the line takes it, the subject-lines table's row does not.
    plat::Cursor& asigDbf = DataMod->TablaAsig;
    if (!asigDbf.isOpen()) asigDbf.open();
    asigDbf.first();
    const std::string filaAntes = asigDbf.field("PREF").asString();
    CambiosPestana = 0;
    FormPref->EditPref->setPlainText(QStringLiteral("Lx(0,1)"));
    FormPref->EditPrefExit();
    char esperado[TamCondicion];
    TextoACondicion(esperado, "Lx(0,1)");
    QCOMPARE(std::memcmp(LineasAsig[linea].PREF, esperado, TamCondicion), 0);
    QCOMPARE(FormPref->Editor().CuadroMostrado[0], 'x');
    QCOMPARE(asigDbf.field("PREF").asString(), filaAntes);
    QCOMPARE(CambiosPestana, 1);

    // An empty cell: no owner.
    x->ActiveCellChanged(rVacia, cVacia);
    QCOMPARE(FormPref->Editor().TipoPref, PrefNinguno);
    QCOMPARE(FormPref->windowTitle(), FormPref->TituloPref + QStringLiteral(": "));
    // A line made in it is what the editor shows at once.
    QComboBox* tercero = x->wwDBLookupComboDlgAsig2;
    tercero->setEditText(asig);
    tercero->lineEdit()->setModified(true);
    emit tercero->lineEdit()->editingFinished();
    const int32_t nueva = t.AsigDeCelda(rVacia, cVacia);
    QVERIFY(nueva != Ninguno);
    QCOMPARE(FormPref->Editor().LineaPref, nueva);

    // Hidden, the editor is not reloaded by the cell.
    OcultaVentanaLateral(FormPref);
    x->ActiveCellChanged(r, c);
    QCOMPARE(FormPref->Editor().LineaPref, nueva);
    // Shown again, it takes the current cell's line.
    d->MostrarPreferencias();
    QCOMPARE(FormPref->Editor().LineaPref, linea);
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
