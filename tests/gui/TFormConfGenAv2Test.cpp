// The weight sets: the editor over confgen.DBF (a round trip through the file), the
// generation window's button that opens it, and the assistant's presets applied to the
// generation window.
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <filesystem>

#include "engine/ArbolOpciones.h"
#include "engine/ModosGeneracion.h"
#include "engine/forms/TFormConfGenAv2.h"
#include "engine/forms/TFormGenerar.h"
#include "files/ArchivosPrograma.h"
#include "files/Config.h"
#include "files/TablasTrabajo.h"
#include "files/modulo.h"
#include "model/Mensajes.h"
#include "model/Modelo.h"
#include "platform/ProfileFile.h"
#include "platform/Table.h"
#include "platform/qt/QtText.h"
#include "support/ModalPrueba.h"
#include "support/MotorPrueba.h"
#include "support/ScriptedMessages.h"
#include "support/TempProgramFolder.h"
#include "support/RaizFuentes.h"

namespace fs = std::filesystem;

namespace {

struct Fila {
  QString descrip;
  QList<int> pesos;
  bool operator==(const Fila&) const = default;
};

QList<Fila> Filas() {
  plat::Cursor otro(DataMod->Database, "confgen.DBF");
  if (!otro.open()) return {};
  QList<Fila> r;
  for (otro.first(); !otro.eof(); otro.next())
    r.push_back(
        {plat::toQString(otro.field("DESCRIP").asString()),
         {otro.field("HUECOS").asInt(), otro.field("PROHIB").asInt(), otro.field("PREFER").asInt(),
          otro.field("ALTER").asInt(), otro.field("PONDER").asInt()}});
  return r;
}

void PonPesos(int h, int pr, int pf, int a, int po) {
  PesoHuecos = h;
  PesoProhib = pr;
  PesoPrefer = pf;
  PesoAlter = a;
  PesoPonder = po;
}

QList<int> Pesos() {
  return {PesoHuecos, PesoProhib, PesoPrefer, PesoAlter, PesoPonder};
}

// Hands the action to testing_support::AlAbrirse for the editor type; a case registers it before
// the click that opens the editor from a button, since the test has no other handle on that
// dialog.
void AlAbrirseElEditor(std::function<void(TFormConfGenAv2*)> accion) {
  testing_support::AlAbrirse<TFormConfGenAv2>(std::move(accion));
}

}  // namespace

class TFormConfGenAv2Test : public QObject {
  Q_OBJECT

 private slots:
  // The temporary program folder is made before the data module, and unscripted questions default
  // to Yes, which the delete case relies on for its second click.
  void initTestCase() {
    carpeta_ = std::make_unique<testing_support::TempProgramFolder>();
    mensajes_ = std::make_unique<testing_support::ScriptedMessages>();
    mensajes_->setDefault(plat::MsgAnswer::Yes);
    dataMod_ = std::make_unique<TDataMod>();
    QVERIFY(static_cast<bool>(CreaTablas()));
    for (const char* f : {"nodos1.tvw", "nodos2.tvw"})
      fs::copy_file(testing_support::raizFuentes() / "data" / f, carpeta_->path() / f);
    QCOMPARE(estado_prueba::ModeloConCapacidadesDeReserva(), 1);
  }

  // The table is closed before its file is deleted and recreated, so every case starts from the
  // single default row whatever the case before it posted.
  void init() {
    DataMod->TablaConfGen.close();
    DataMod->Database.deleteTable("confgen.DBF");
    QVERIFY(static_cast<bool>(CreaArchivosPrograma()));  // one row: 50, 20, 10, 50, 5
    estado_prueba::EstadoDeInicio();
    escuela_prueba::VaciaEscuela();
    AjustesDeInicio();
    PonModoGeneracion(ModoPonerTodas);
  }

  void cleanupTestCase() {
    dataMod_.reset();
    mensajes_.reset();
    carpeta_.reset();
  }

  void theEditorEditsTheTableAndTheFileKeepsIt() {
    PonPesos(1, 1, 1, 1, 1);  // no row has them: the editor shows the first
    {
      TFormConfGenAv2 f;
      QCOMPARE(f.windowTitle(), QStringLiteral(u"Configurar generaci\u00f3n avanzada"));
      QCOMPARE(f.SEHuecos->value(), 50);
      QCOMPARE(f.SEAlter->value(), 50);
      QCOMPARE(f.SEPonder->value(), 5);
      QCOMPARE(f.SEHuecos->maximum(), 100);
      QVERIFY(f.wwDBEdit1->text().startsWith(QStringLiteral("Configuraci")));
      // The cursor goes to the end of the description, so the key event carrying only text appends
      // " ñ"; the expected first row's description ends with it.
      f.wwDBEdit1->end(false);
      QKeyEvent tecla(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier,
                      QStringLiteral(u" \u00f1"));
      QApplication::sendEvent(f.wwDBEdit1, &tecla);
      f.SEProhib->setValue(33);
      f.SEPonder->setValue(7);
      // A new row through the navigator.
      f.findChild<QPushButton*>(QStringLiteral("NavInsertar"))->click();
      // A row inserted through the navigator starts with every weight at zero, which is why the
      // new row is expected as 90, 0, 0, 0, 0.
      QCOMPARE(f.SEHuecos->value(), 0);
      QTest::keyClicks(f.wwDBEdit1, QStringLiteral("Nueva"));
      f.SEHuecos->setValue(90);
      f.BOK->click();
      QCOMPARE(f.result(), int(QDialog::Accepted));
    }
    // The file is read only after the editor is destroyed, so both the edited first row and the
    // inserted one must have reached the table.
    const QList<Fila> filas = Filas();
    QCOMPARE(filas.size(), 2);
    QCOMPARE(filas[0].descrip,
             QStringLiteral(u"Configuraci\u00f3n por defecto (50,20,10,50,5) \u00f1"));
    QCOMPARE(filas[0].pesos, (QList<int>{50, 33, 10, 50, 7}));
    QCOMPARE(filas[1], (Fila{QStringLiteral("Nueva"), {90, 0, 0, 0, 0}}));
  }

  void theEditorOpensOnTheRowOfTheWeightsAndClosingDropsAPendingEdit() {
    auto& t = DataMod->TablaConfGen;
    QVERIFY(static_cast<bool>(t.open()));
    QVERIFY(static_cast<bool>(t.append()));
    t.field("DESCRIP").setString("Segunda");
    t.field("HUECOS").setInt(9);
    QVERIFY(static_cast<bool>(t.post()));
    // Weights 9, 0, 0, 0, 0 match only the appended row, so the editor must open on "Segunda"
    // rather than on the default row.
    PonPesos(9, 0, 0, 0, 0);
    {
      TFormConfGenAv2 f;
      QCOMPARE(f.wwDBEdit1->text(), QStringLiteral("Segunda"));
      f.SEHuecos->setValue(11);
      // Rejecting drops the unposted 11; the row still holds 9.
      f.reject();
    }
    QCOMPARE(Filas()[1].pesos, (QList<int>{9, 0, 0, 0, 0}));
  }

  // The delete button asks in the words of the language file; No keeps the set, Yes
  // deletes it.
  void deletingASetAsksInTheLanguageFile() {
    // A language file whose [Otros] section supplies the question's text and caption; IniIdioma
    // points at the local ProfileFile only while the editor lives and is cleared before it goes
    // out of scope.
    const fs::path ruta = carpeta_->path() / "Otro.IDI";
    {
      QFile f(QString::fromStdString(ruta.string()));
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("[Otros]\r\nSBorrarConfig=Delete this set?\r\nSConfirmar=Confirm\r\n");
    }
    plat::ProfileFile idioma(ruta);
    IniIdioma = &idioma;
    {
      TFormConfGenAv2 f;
      QPushButton* borrar = f.findChild<QPushButton*>(QStringLiteral("NavBorrar"));
      QVERIFY(borrar);
      mensajes_->clear();
      // One scripted No for the first click; the second click falls back to the default Yes set in
      // initTestCase.
      mensajes_->answer(plat::MsgAnswer::No);
      borrar->click();
      QCOMPARE(Filas().size(), 1);
      borrar->click();  // Yes
      QCOMPARE(Filas().size(), 0);
    }
    IniIdioma = nullptr;
    QCOMPARE(mensajes_->shown().size(), std::size_t(2));
    for (const auto& m : mensajes_->shown()) {
      QCOMPARE(m.text, std::string("Delete this set?"));
      QCOMPARE(m.caption, std::string("Confirm"));
    }
  }

  void theWindowsButtonMakesTheRowLeftTheSetInUse() {
    PreparaGenerar(ModoPonerTodas);
    TFormGenerar g;
    g.show();
    // Checking "advanced generation" is what makes the editor's button visible.
    g.CBGenAvanzada->click();
    QVERIFY(g.BConfGenAv->isVisible());
    AlAbrirseElEditor([](TFormConfGenAv2* f) {
      f->findChild<QPushButton*>(QStringLiteral("NavInsertar"))->click();
      QTest::keyClicks(f->wwDBEdit1, QStringLiteral("Mis pesos"));
      f->SEHuecos->setValue(70);
      f->SEAlter->setValue(30);
      f->BOK->click();
    });
    g.BConfGenAv->click();
    // The window takes the new row's weights: 70 for gaps, 30 for alternation, the rest 0 as
    // inserted.
    QCOMPARE(Pesos(), (QList<int>{70, 0, 0, 30, 0}));
    QCOMPARE(g.wwDBEditConfGen->text(), QStringLiteral("Mis pesos"));
    // The navigator of the window picks another set; the options read its weights.
    g.wwDBNavigatorConfGen->findChild<QPushButton*>(QStringLiteral("NavPrimero"))->click();
    // After the navigator moves to the first row, LeeOpciones reads that row's weights, the
    // default 50, 20, 10, 50, 5.
    g.LeeOpciones();
    QCOMPARE(Pesos(), (QList<int>{50, 20, 10, 50, 5}));
    QVERIFY(g.wwDBEditConfGen->text().startsWith(QStringLiteral("Configuraci")));
  }

  // Each row gives the assistant's level, which is cast to TFuerzaAsistente, and its "show
  // changes" flag, then the expected power, maximum session time, advanced flag and five weights.
  void theAssistantsPresetsGoIntoTheWindow_data() {
    QTest::addColumn<int>("fuerza");
    QTest::addColumn<bool>("mostrar");
    QTest::addColumn<int>("potencia");
    QTest::addColumn<int>("tiempo");
    QTest::addColumn<bool>("avanzada");
    QTest::addColumn<QList<int>>("pesos");
    QTest::newRow("prueba") << 0 << true << 2 << 1 << false << QList<int>{100, 0, 0, 0, 0};
    QTest::newRow("media1") << 1 << false << 3 << 1 << true << QList<int>{100, 100, 0, 0, 0};
    QTest::newRow("media2") << 2 << true << 4 << 0 << true << QList<int>{100, 80, 50, 100, 50};
    QTest::newRow("alta") << 3 << false << 6 << 0 << true << QList<int>{100, 100, 25, 100, 25};
  }
  void theAssistantsPresetsGoIntoTheWindow() {
    QFETCH(int, fuerza);
    QFETCH(bool, mostrar);
    QFETCH(int, potencia);
    QFETCH(int, tiempo);
    QFETCH(bool, avanzada);
    QFETCH(QList<int>, pesos);
    // Both conditions and EdificioSoloEnCortes start at 1 so that the assistant's resets to 0 are
    // visible below.
    NivelPrefDeseado = NivelPrefObligado = 1;
    EdificioSoloEnCortes = 1;
    PreparaGenerar(ModoPonerTodas);
    TFormGenerar g;
    // A non-zero stop time, so the assistant's reset to 0 can be seen.
    g.EdTiempoParada->setValue(30);
    g.AplicaAsistente({static_cast<TFuerzaAsistente>(fuerza), mostrar});
    QCOMPARE(g.TrackBarPotencia->value(), potencia);
    QCOMPARE(g.EdTiempoMaxSesion->value(), tiempo);
    QCOMPARE(g.EdTiempoParada->value(), 0);
    QCOMPARE(g.CBGenAvanzada->isChecked(), avanzada);
    QCOMPARE(Pesos(), pesos);
    // The weights must survive LeeOpciones, since they come from the row the assistant wrote and
    // the window stands on.
    g.LeeOpciones();
    QCOMPARE(Pesos(), pesos);
    QCOMPARE(int(Potencia), potencia);
    QCOMPARE(int(EdificioSoloEnCortes), 0);
    QCOMPARE(int(MinimoSesionesProf), 1);
    QCOMPARE(ModoPonderacionAlta, '?');
    // The quick test run sets the conditions to "No"; the others keep them.
    QCOMPARE(int(NivelPrefDeseado), fuerza == 0 ? 0 : 1);
    QCOMPARE(int(RespetarProhibiciones), fuerza == 0 ? 0 : 1);
    // "Mostrar cambios." only where the tree has the option (advanced generation).
    QCOMPARE(int(MostrarCambios), mostrar && avanzada ? 1 : 0);
    // The assistant appends its preset as a second row after the default one, and the window's
    // description edit shows that row.
    const QList<Fila> filas = Filas();
    QCOMPARE(filas.size(), 2);
    QCOMPARE(filas[1].pesos, pesos);
    QCOMPARE(g.wwDBEditConfGen->text(), filas[1].descrip);
  }

 private:
  // These are created in initTestCase and released in cleanupTestCase in the reverse order: data
  // module, messages, then folder.
  std::unique_ptr<testing_support::TempProgramFolder> carpeta_;
  std::unique_ptr<testing_support::ScriptedMessages> mensajes_;
  std::unique_ptr<TDataMod> dataMod_;
};

QTEST_MAIN(TFormConfGenAv2Test)
#include "TFormConfGenAv2Test.moc"
