// The generation assistant: its pages, the counted captions, the actions it opens and
// closes, and the mode and strength it runs the generator with.
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <string>
#include <vector>

#include "engine/AsistenteGenerar.h"
#include "engine/Eleccion.h"
#include "engine/ModosGeneracion.h"
#include "engine/forms/TFormAsistenteGenerar.h"
#include "model/Bloques.h"
#include "platform/qt/QtText.h"
#include "support/MotorPrueba.h"

using escuela_prueba::Slot;
using M = MotorPrueba;

// Each test builds the assistant over twelve unplaced one-hour sessions of one line. It then
// checks, through the calls recorded in llamadas_, which mode and which choice reach the generator
// once the last page is passed.
class TFormAsistenteGenerarTest : public QObject {
  Q_OBJECT

  struct Llamada {
    // The mode name handed to the callback, copied into a std::string so it outlives the
    // string_view.
    std::string modo;
    TEleccionAsistente eleccion;
    // The value of SesionEditada at the moment of the call, so a test can see which session the
    // assistant set before generating.
    int editada;
  };
  std::vector<Llamada> llamadas_;

  // The callback appends one Llamada per generator call. In these tests, tag 2 opens with
  // RBPonerActual checked and tag 3 with RBMoverActual checked.
  std::unique_ptr<TFormAsistenteGenerar> Asistente(int tag = 1) {
    auto f = std::make_unique<TFormAsistenteGenerar>(
        nullptr, TServiciosGenerar{}, [this](std::string_view modo, const TEleccionAsistente& e) {
          llamadas_.push_back({std::string(modo), e, SesionEditada});
        });
    f->Tag = tag;
    // Shown so that the isVisible checks on the Draw3D pages can pass, since a child of a hidden
    // window never reports visible.
    f->show();
    return f;
  }

 private slots:
  void init() {
    // The session tables must be reserved (the call returns 1) before VaciaEscuela and M::Sesion
    // can fill them.
    QCOMPARE(estado_prueba::ModeloConCapacidadesDeReserva(), 1);
    estado_prueba::EstadoDeInicio();
    escuela_prueba::VaciaEscuela();
    QCOMPARE(ReservaAuxLineas(), 1);
    LimpiaAuxLineas();
    // -1 means no current and no edited session, which disables the two options that act on a
    // single session.
    SesionActual = SesionEditada = -1;
    llamadas_.clear();
    // Twelve one-hour sessions of one line: pieces 0..11.
    const int l = M::Linea(M::Asig("MAT"), M::Grupo("1A"), M::Profe("P"), M::Aula("A"), 12);
    for (int k = 0; k < 12; ++k) M::Sesion(l);
  }

  void withNothingPlacedItOpensOnTheStrengthPage() {
    auto f = Asistente();
    QCOMPARE(f->Paso, 2);
    QVERIFY(f->RBPonerTodas->isChecked());
    QVERIFY(f->Draw3D2->isVisible());
    QVERIFY(!f->Draw3D1->isVisible());
    QVERIFY(f->RBPrueba->isEnabled());
    // With nothing placed there is no first page, so going back stays on page 2.
    f->BAnterior->click();
    QCOMPARE(f->Paso, 2);
    QVERIFY(f->Draw3D2->isVisible());
    f->RBPrueba->setChecked(true);
    f->BSiguiente->click();
    QCOMPARE(llamadas_.size(), std::size_t(1));
    QCOMPARE(llamadas_[0].modo, std::string("PonerTodas"));
    QCOMPARE(int(llamadas_[0].eleccion.Fuerza), int(TFuerzaAsistente::Prueba));
    QCOMPARE(f->result(), int(QDialog::Accepted));
  }

  void theCountedCaptionsAndTheQuickRunDisabled() {
    // Placing piece 11 leaves 11 unplaced; marking it makes the moved-marked caption count (1).
    ColocaBloque(11, Slot(0, 0));  // one placed, eleven unplaced
    Sesiones[11].Indicadores |= IndMarcada;
    auto f = Asistente();
    QCOMPARE(f->Paso, 1);
    QVERIFY(f->Draw3D1->isVisible());
    QCOMPARE(f->RBPonerNoColocadas->text(),
             QStringLiteral("Poner las sesiones no colocadas. (11)"));
    QCOMPARE(f->RBMoverMarcadas->text(), QStringLiteral("Mover las sesiones marcadas. (1)"));
    QVERIFY(!f->RBPonerEditada->isEnabled());
    QVERIFY(!f->RBMoverActual->isEnabled());
    QVERIFY(f->RBPonerNoColocadas->isChecked());
    f->BSiguiente->click();
    // With one session placed, the quick run stays disabled on the strength page.
    QVERIFY(!f->RBPrueba->isEnabled());
    // Back and choosing every session again leaves the quick run disabled.
    f->BAnterior->click();
    f->RBPonerTodas->setChecked(true);
    f->BSiguiente->click();
    QVERIFY(!f->RBPrueba->isEnabled());
    f->RBAlta->setChecked(true);
    f->CBMostrarCambios->setChecked(true);
    f->BSiguiente->click();
    QCOMPARE(llamadas_.size(), std::size_t(1));
    QCOMPARE(llamadas_[0].modo, std::string("PonerTodas"));
    QCOMPARE(int(llamadas_[0].eleccion.Fuerza), int(TFuerzaAsistente::Alta));
    QVERIFY(llamadas_[0].eleccion.MostrarCambios);
  }

  void fromThePopUpTheCurrentSessionIsPlaced() {
    ColocaBloque(0, Slot(0, 0));
    // Session 5 is unplaced after only piece 0 was placed, so placing the current session is
    // enabled and its caption carries that session's description.
    SesionActual = 5;
    auto f = Asistente(2);
    QVERIFY(f->RBPonerActual->isChecked());
    QVERIFY(f->RBPonerActual->isEnabled());
    char buf[TamDescripcion];
    QCOMPARE(f->RBPonerActual->text(),
             QStringLiteral("Poner sesi\u00f3n actual (de lista de no colocadas) (") +
                 plat::toQString(DescribeSesion(Sesiones[5], buf)) + QStringLiteral(")"));
    // The first click moves to the strength page and the second starts the run.
    f->BSiguiente->click();
    f->BSiguiente->click();
    QCOMPARE(llamadas_.size(), std::size_t(1));
    QCOMPARE(llamadas_[0].modo, std::string("PonerEditada"));
    // The assistant copied SesionActual into SesionEditada before calling, as editada records.
    QCOMPARE(llamadas_[0].editada, 5);
  }

  // A disabled checked action does not go on (moving the current session of -1).
  void aDisabledCheckedActionDoesNotGoOn() {
    ColocaBloque(0, Slot(0, 0));
    auto f = Asistente(3);
    QVERIFY(f->RBMoverActual->isChecked());
    QVERIFY(!f->RBMoverActual->isEnabled());
    // The checked option is disabled because SesionActual is -1, so Next stays on page 1 and calls
    // nothing.
    f->BSiguiente->click();
    QCOMPARE(f->Paso, 1);
    QVERIFY(llamadas_.empty());
    f->RBMoverNoCondic->setChecked(true);
    f->BSiguiente->click();
    f->BSiguiente->click();
    QCOMPARE(llamadas_.size(), std::size_t(1));
    QCOMPARE(llamadas_[0].modo, std::string("MoverNoCondic"));
    QCOMPARE(SesionEditada, -1);
  }

  // The quick run, chosen and then disabled by another action, is no longer the strength.
  void aDisabledQuickRunIsNotTheStrength() {
    ColocaBloque(0, Slot(0, 0));
    auto f = Asistente();
    f->RBPonerTodas->setChecked(true);
    f->BSiguiente->click();
    f->RBPrueba->setChecked(true);
    f->BAnterior->click();
    f->RBPonerNoColocadas->setChecked(true);
    f->BSiguiente->click();
    QVERIFY(!f->RBPrueba->isEnabled());
    // When the quick run is disabled, the strength falls back to Media1 rather than keeping the
    // disabled choice.
    QVERIFY(f->RBMedia1->isChecked());
    f->BSiguiente->click();
    QCOMPARE(llamadas_.size(), std::size_t(1));
    QCOMPARE(int(llamadas_[0].eleccion.Fuerza), int(TFuerzaAsistente::Media1));
  }

  void cerrarGeneratesNothing() {
    ColocaBloque(0, Slot(0, 0));
    auto f = Asistente();
    f->BSiguiente->click();
    // Closing from the strength page rejects the dialog without calling the generator.
    f->BCerrar->click();
    QVERIFY(llamadas_.empty());
    QCOMPARE(f->result(), int(QDialog::Rejected));
  }
};

QTEST_MAIN(TFormAsistenteGenerarTest)
#include "TFormAsistenteGenerarTest.moc"
