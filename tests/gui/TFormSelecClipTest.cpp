// The clipboard selection dialog: its rules on its own, and a real copy from the
// solution window through the program's installed services into the clipboard.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>
#include <cstring>
#include <functional>

#include "../solution/SolucionPrueba.h"
#include "files/TablasTrabajo.h"
#include "files/modulo.h"
#include "model/Consistencia.h"
#include "model/Retenida.h"
#include "printing/forms/TFormSelecClip.h"
#include "shell/forms/FabricasVentanas.h"
#include "shell/forms/VentanasPrograma.h"
#include "solution/Portapapeles.h"
#include "solution/Rejilla.h"
#include "solution/forms/TMarcoSoluc.h"
#include "support/ScriptedMessages.h"
#include "support/TempProgramFolder.h"

using namespace escuela_prueba;
using namespace solucion_prueba;

namespace {


// Runs rellena on the selection dialog as soon as it shows, then clicks the named button.
void Responde(std::function<void(TFormSelecClip&)> rellena, const char* boton,
              QStringList* visto = nullptr) {
  // The button name is kept as a QString so the timer slot does not depend on the caller's
  // pointer.
  const QString nombre = QString::fromLatin1(boton);
  // The dialog opens inside a blocking exec that starts after Responde returns, so an unparented
  // timer polls every 20 ms and deletes itself once it finds the dialog.
  auto* vigia = new QTimer;
  QObject::connect(vigia, &QTimer::timeout, [vigia, rellena, nombre, visto] {
    auto* d = qobject_cast<TFormSelecClip*>(QApplication::activeModalWidget());
    // Ticks before the dialog is the active modal window do nothing and polling goes on.
    if (!d) return;
    // Stopping first means the dialog is handled once, even if the click below runs an event loop.
    vigia->stop();
    vigia->deleteLater();
    // Records the title and then, in this fixed order, the names of whichever of the three
    // controls are visible, so tests can check what each view offers.
    if (visto) {
      *visto << d->windowTitle();
      for (QWidget* w : {static_cast<QWidget*>(d->CBMarcas), static_cast<QWidget*>(d->CBIdent),
                         static_cast<QWidget*>(d->EdDepart)})
        if (w->isVisible()) *visto << w->objectName();
    }
    if (rellena) rellena(*d);
    // The button is found by object name; its click ends exec with that button's result.
    d->findChild<QPushButton*>(nombre)->click();
  });
  vigia->start(20);
}

// A click on the box itself (a check box answers only over its box and its text).
void Pulsa(QCheckBox* c) {
  // Clicks at x 8, halfway down, which lands on the indicator.
  QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(8, c->height() / 2));
}

}  // namespace

class TFormSelecClipTest : public QObject {
  Q_OBJECT

  std::unique_ptr<testing_support::TempProgramFolder> carpeta_;
  // Created in initTestCase and released in cleanupTestCase in the reverse order.
  std::unique_ptr<testing_support::ScriptedMessages> mensajes_;
  std::unique_ptr<TDataMod> dm_;

  // Builds a small school: one subject, groups 1A and 1B, teachers ANA, LUIS and EVA, rooms A1 and
  // A2, three lessons in distinct slots; the solution is marked current with no errors, then the
  // tables the window copies from are built.
  void Escuela() {
    QCOMPARE(estado_prueba::ModeloConCapacidadesDeReserva(), 1);
    estado_prueba::EstadoDeInicio();
    VaciaEscuela();
    ConfigPorDefecto();
    const int mat = NomAsig("MAT");
    const int g1 = Grupo("1A"), g2 = Grupo("1B");
    const int ana = Profesor("ANA"), luis = Profesor("LUIS"), eva = Profesor("EVA");
    const int a1 = Aula("A1"), a2 = Aula("A2");
    Colocada(LineaDirecta(mat, g1, ana, a1), Slot(0, 0));
    Colocada(LineaDirecta(mat, g2, luis, a2), Slot(2, 2));
    Colocada(LineaDirecta(mat, g2, eva, a1), Slot(1, 1));
    for (int p : {ana, luis, eva}) Profesores[p].MAXIMO = 8;
    SolucionAlDia = 1;
    SolucionEnMemoria = true;
    HayErrores = 0;
    QVERIFY(CreaTablas().ok());
    QVERIFY(TablasDeEntidades());
  }

  // What the window itself writes for these options (the clipboard is left as it was).
  static QString Esperado(TMarcoSoluc& w, const TOpcionesPortapapeles& o) {
    const QString antes = QApplication::clipboard()->text();
    // Comparing with the window's own output checks that the dialog's choices reach the copy
    // unchanged, without rebuilding the text format here.
    const QString t = QString::fromStdString(w.CopiaPortapapeles(o));
    QApplication::clipboard()->setText(antes);
    return t;
  }

 private slots:
  void initTestCase() {
    carpeta_ = std::make_unique<testing_support::TempProgramFolder>();
    mensajes_ = std::make_unique<testing_support::ScriptedMessages>();
    dm_ = std::make_unique<TDataMod>();
    // The program's own services: the copy asks through the real dialog.
    TFabricasVentanas f;
    // Installing the program's window factories routes the window's copy commands to the real
    // TFormSelecClip, which Responde then answers.
    InstalaVentanasPrograma(f);
  }
  // Rebuilt before every test, so each copy sees the same three lessons.
  void init() { Escuela(); }

  void abreConMarcasYSinEncabezados() {
    TFormSelecClip d;
    QCOMPARE(d.objectName(), QStringLiteral("FormSelecClip"));
    QVERIFY(d.CBMarcas->isChecked());
    // Defaults: only the marks box starts checked and every text field is empty.
    for (QCheckBox* c : {d.CBHorActual, d.CBIdent, d.CBDias, d.CBHoras}) QVERIFY(!c->isChecked());
    for (QLineEdit* e : {d.EdDesde, d.EdHasta, d.EdAbrevHorarios}) QVERIFY(e->text().isEmpty());
    for (const char* n : {"CBHorActual", "LDesde", "EdDesde", "Lhasta", "EdHasta", "LAbrev",
                          "EdAbrevHorarios", "LDepart", "EdDepart", "CBMarcas", "CBIdent",
                          "CBDias", "CBHoras", "LTexto", "BOK", "BCancelar"})
      QVERIFY2(d.findChild<QWidget*>(QString::fromLatin1(n)), n);
    QCOMPARE(d.BCancelar->text(), QStringLiteral("Cancelar"));
    QVERIFY(d.LTexto->text().contains(QStringLiteral("documento.        Las celdas")));
  }

  void tituloYDepartamentoPorVista() {
    struct Caso {
      int vista;
      const char* titulo;
      bool depart;
    };
    // Only the two teacher views, 1 and 4, show the department; views 3 and 6 share the room
    // title.
    const Caso casos[] = {{0, "Selección", false},
                          {1, "Selección de profesores", true},
                          {2, "Selección de grupos", false},
                          {3, "Selección de horarios de aulas", false},
                          {4, "Selección de horarios de profesores", true},
                          {5, "Selección de horarios de grupos", false},
                          {6, "Selección de horarios de aulas", false}};
    for (const Caso& c : casos) {
      TFormSelecClip d(nullptr, c.vista);
      QCOMPARE(d.windowTitle(), QString::fromUtf8(c.titulo));
      QCOMPARE(d.LDepart->isHidden(), !c.depart);
      QCOMPARE(d.EdDepart->isHidden(), !c.depart);
    }
  }

  void marcasLimpianLasTresOpciones() {
    TFormSelecClip d(nullptr, VistaProf);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    // All three are checked first so that checking the marks again can be seen to clear them.
    for (QCheckBox* c : {d.CBIdent, d.CBDias, d.CBHoras}) Pulsa(c);
    for (QCheckBox* c : {d.CBIdent, d.CBDias, d.CBHoras}) QVERIFY(c->isChecked());
    // Unchecking the marks changes nothing else.
    Pulsa(d.CBMarcas);
    QVERIFY(!d.CBMarcas->isChecked());
    for (QCheckBox* c : {d.CBIdent, d.CBDias, d.CBHoras}) QVERIFY(c->isChecked());
    // Checking them again clears the three.
    Pulsa(d.CBMarcas);
    QVERIFY(d.CBMarcas->isChecked());
    for (QCheckBox* c : {d.CBIdent, d.CBDias, d.CBHoras}) QVERIFY(!c->isChecked());
    // The user may add them back; the marks stay.
    Pulsa(d.CBDias);
    QVERIFY(d.CBDias->isChecked());
    QVERIFY(d.CBMarcas->isChecked());
  }

  void botonesDanSusResultados() {
    // exec returns 1 for OK and 2 for Cancel.
    for (const auto& [boton, resultado] : {std::pair{"BOK", 1}, std::pair{"BCancelar", 2}}) {
      TFormSelecClip d;
      // Set up before exec, which blocks until the timer clicks.
      Responde({}, boton);
      QCOMPARE(d.exec(), resultado);
    }
  }

  void copiaIndividualConLoElegido() {
    TMarcoSoluc w(0);
    // Page 0 is the teacher view, so the individual copy shows all three watched controls.
    w.PageControl()->setCurrentIndex(0);
    QCOMPARE(w.Vista(), VistaProf);
    QApplication::clipboard()->setText(QStringLiteral("antes"));
    QStringList visto;
    Responde(
        [](TFormSelecClip& d) {
          // The trailing spaces are typed in and expected unchanged in the options.
          QTest::keyClicks(d.EdAbrevHorarios, QStringLiteral("ANA,EVA   "));
          QTest::keyClicks(d.EdDesde, QStringLiteral("1"));
          QTest::keyClicks(d.EdHasta, QStringLiteral("dos"));
          Pulsa(d.CBMarcas);
          Pulsa(d.CBIdent);
          Pulsa(d.CBDias);
        },
        "BOK", &visto);
    w.CopiaHorarioIndividual();
    QCOMPARE(visto, QStringList({QStringLiteral("Selección de profesores"),
                                 QStringLiteral("CBMarcas"), QStringLiteral("CBIdent"),
                                 QStringLiteral("EdDepart")}));
    const QString copiado = QApplication::clipboard()->text();
    TOpcionesPortapapeles o;
    o.Abreviaturas = "ANA,EVA   ";
    o.Desde = "1";
    o.Hasta = "dos";
    // The marks box was clicked off from its checked default.
    o.Marcas = false;
    o.Identificador = true;
    o.Dias = true;
    QCOMPARE(copiado, Esperado(w, o));
    // A range with a word is no range: both chosen teachers, in the table's order.
    QVERIFY(copiado.startsWith(QStringLiteral("ANA\t")));
    QVERIFY(copiado.contains(QStringLiteral("\nEVA\t")));
    QVERIFY(!copiado.contains(QStringLiteral("LUIS")));
    QVERIFY(!copiado.contains(QStringLiteral("KINICIO")));
  }

  void copiaListaSinMarcasNiIdentificador() {
    TMarcoSoluc w(0);
    // Page 4 is the group view, whose list dialog shows none of the three watched controls.
    w.PageControl()->setCurrentIndex(4);
    QCOMPARE(w.Vista(), VistaGrupos);
    QStringList visto;
    Responde(
        [](TFormSelecClip& d) {
          // Hidden, yet checked: the list copy must not read them.
          d.CBIdent->setChecked(true);
          Pulsa(d.CBHoras);
          QTest::keyClicks(d.EdAbrevHorarios, QStringLiteral("1B"));
        },
        "BOK", &visto);
    w.CopiaHorariosLista();
    QCOMPARE(visto, QStringList({QStringLiteral("Selección de horarios de grupos")}));
    const QString copiado = QApplication::clipboard()->text();
    TOpcionesPortapapeles o;
    o.Abreviaturas = "1B";
    o.Horas = true;
    o.Marcas = false;
    // Identificador stays false here although its box was checked, so equality shows the list copy
    // ignores it.
    QCOMPARE(copiado, Esperado(w, o));
    QVERIFY(copiado.contains(QStringLiteral("\n1B\t")));
    QVERIFY(!copiado.contains(QStringLiteral("1A")));
  }

  void cancelarNoCopiaNada() {
    TMarcoSoluc w(0);
    // Page 0 takes the individual copy and page 3 the list copy; after Cancel the clipboard still
    // holds the earlier text.
    for (int pagina : {0, 3}) {
      w.PageControl()->setCurrentIndex(pagina);
      QApplication::clipboard()->setText(QStringLiteral("antes"));
      Responde([](TFormSelecClip& d) { QTest::keyClicks(d.EdAbrevHorarios, "ANA"); },
               "BCancelar");
      if (pagina == 0) w.CopiaHorarioIndividual();
      else w.CopiaHorariosLista();
      QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("antes"));
    }
  }

  void cleanupTestCase() {
    // The window services are cleared before the model is freed; the members then go in reverse
    // order of creation.
    PonServiciosMarcoSoluc(nullptr);
    LiberaModelo();
    dm_.reset();
    mensajes_.reset();
    carpeta_.reset();
  }
};

QTEST_MAIN(TFormSelecClipTest)
#include "TFormSelecClipTest.moc"
