// The change-set list and view and the incidents list: the choice of a change set in an
// advanced run through the generation window, the list's rows and navigation, the view's
// grids rendered to images, and the incidents read from Inciden.dbf.
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>
#include <filesystem>
#include <functional>

#include "engine/ArbolOpciones.h"
#include "engine/ModosGeneracion.h"
#include "engine/VerCambios.h"
#include "engine/forms/TFormCambios.h"
#include "engine/forms/TFormGenerar.h"
#include "engine/forms/TFormIncidencias.h"
#include "engine/forms/TFormVerCambios.h"
#include "files/ArchivosPrograma.h"
#include "files/Config.h"
#include "files/TablasTrabajo.h"
#include "files/modulo.h"
#include "model/Bloques.h"
#include "model/Combinaciones.h"
#include "model/Consistencia.h"
#include "platform/FixedText.h"
#include "platform/ProfileFile.h"
#include "platform/qt/QtText.h"
#include "shell/forms/Traduce.h"
#include "support/ModalPrueba.h"
#include "support/MotorPrueba.h"
#include "support/ScriptedMessages.h"
#include "support/TempProgramFolder.h"
#include "support/RaizFuentes.h"

namespace fs = std::filesystem;
using escuela_prueba::Slot;
using M = MotorPrueba;

namespace {

using testing_support::AlAbrirse;

// Regeneration hook installed in init and removed in cleanup. It returns 1 and changes nothing, so
// sessions stay where each test left them.
int SesionesComoEstan() {
  return 1;
}

// Every cell of the teacher's timetable is set to 'z', then each listed slot s and the cell after
// it are set to '.'. With three slots, the advanced run finds exactly three sets.
void SoloEn(int profesor, std::initializer_list<int> celdas) {
  for (char& c : Profesores[profesor].CuadroHorario) c = 'z';
  for (int s : celdas)
    Profesores[profesor].CuadroHorario[s] = Profesores[profesor].CuadroHorario[s + 1] = '.';
}

// A cell without an item reads as an empty string, so rows past the end of a short set compare
// equal to QString().
QString Celda(QTableWidget* g, int fila, int col) {
  QTableWidgetItem* i = g->item(fila, col);
  return i ? i->text() : QString();
}

}  // namespace

class TFormCambiosTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs once: a temporary program folder, scripted messages answering Yes by default, the data
  // module with its work tables and program files, and the two .tvw files copied in from the
  // source data.
  void initTestCase() {
    carpeta_ = std::make_unique<testing_support::TempProgramFolder>();
    mensajes_ = std::make_unique<testing_support::ScriptedMessages>();
    mensajes_->setDefault(plat::MsgAnswer::Yes);
    dataMod_ = std::make_unique<TDataMod>();
    QVERIFY(static_cast<bool>(CreaTablas()));
    QVERIFY(static_cast<bool>(CreaArchivosPrograma()));
    for (const char* f : {"nodos1.tvw", "nodos2.tvw"})
      fs::copy_file(testing_support::raizFuentes() / "data" / f, carpeta_->path() / f);
  }

  void init() {
    QCOMPARE(estado_prueba::ModeloConCapacidadesDeReserva(), 1);
    estado_prueba::EstadoDeInicio();
    escuela_prueba::VaciaEscuela();
    LiberaTablasNumerar();
    QCOMPARE(ReservaAuxLineas(), 1);
    LimpiaAuxLineas();
    AjustesDeInicio();
    SolucionEnMemoria = true;
    SolucionModificada = false;
    ReorganizacionAuto = false;
    MarcaParada = 0.0;
    LineasDesplazadas[0] = -1;
    // Installed before every test, so any regeneration the forms trigger goes through
    // SesionesComoEstan.
    PonRegenera(SesionesComoEstan);
    // Day names are set here so that destination cells read, for example, "Lunes(1.0)".
    const char* dias[] = {"Lunes", "Martes", "Mi\xE9rcoles", "Jueves", "Viernes"};
    for (int d = 0; d < 5; ++d) plat::setField(NombresDias[d], dias[d]);
    BorraCombinaciones(0);
  }
  void cleanup() { PonRegenera(nullptr); }

  // Tables are freed while the data module still exists, and the folder is removed last.
  void cleanupTestCase() {
    LiberaTablasNumerar();
    dataMod_.reset();
    mensajes_.reset();
    carpeta_.reset();
  }

  // An advanced run offers the three free slots of a teacher; the list decides.
  void theListDecidesInAnAdvancedRun_data() {
    // Each row gives the button pressed in the list (an empty name closes the window instead),
    // whether the session ends up placed, and the expected ParadaUsuario.
    QTest::addColumn<QString>("boton");
    QTest::addColumn<bool>("colocada");
    QTest::addColumn<int>("paradaUsuario");
    QTest::newRow("one") << "BPoner" << true << 0;
    QTest::newRow("none") << "BNoPoner" << false << 0;
    QTest::newRow("stop") << "BAlto" << false << 1;
    QTest::newRow("close box") << "" << false << 0;
  }
  void theListDecidesInAnAdvancedRun() {
    QFETCH(QString, boton);
    QFETCH(bool, colocada);
    QFETCH(int, paradaUsuario);
    const int p = M::Profe("P");
    SoloEn(p, {Slot(0, 1), Slot(2, 3), Slot(4, 0)});
    const int pieza = M::Sesion(M::Linea(M::Asig("MAT"), M::Grupo("1A"), p, M::Aula("A")));
    PreparaGenerar(ModoPonerNoColocadas);
    TFormGenerar g;
    g.show();
    // An advanced run with the show-changes option and power 1, so the change list opens with the
    // sets found.
    g.CBGenAvanzada->click();
    QVERIFY(g.MarcaOpcion(OpMostrarCambios, 1));
    g.TrackBarPotencia->setValue(1);
    int combinaciones = 0, destinoSegunda = -1;
    QString actual;
    // Runs when the list opens. It moves to the second set before deciding, so the caption reads
    // "Actual: 2", and it records that set's destination to check where the piece lands.
    AlAbrirse<TFormCambios>([&](TFormCambios* l) {
      combinaciones = NumCombinaciones;
      l->BSiguiente->click();
      actual = l->LActual->text();
      destinoSegunda = Combinaciones[1].Movimientos[0].Destino;
      if (boton.isEmpty())
        l->close();
      else
        l->findChild<QPushButton*>(boton)->click();
    });
    g.BGenerar->click();
    QCOMPARE(combinaciones, 3);
    QCOMPARE(actual, QStringLiteral("Actual: 2"));
    // Placed only in the BPoner row, and then exactly at the second set's destination.
    QCOMPARE(Sesiones[pieza].Posicion == destinoSegunda, colocada);
    QCOMPARE(Sesiones[pieza].Posicion != -1, colocada);
    QCOMPARE(ParadaUsuario, paradaUsuario);
    QCOMPARE(GeneracionTerminada(), colocada);
    QCOMPARE(g.labCombEncontradas->text(), QStringLiteral("3"));
    // Every row must leave the model consistent, whether or not anything was placed.
    QCOMPARE(InformeConsistencia(), std::string());
  }

  void theRowsOfASetAndTheNavigation() {
    NumHoras = 6;
    const int l = M::Linea(M::Asig("MAT"), M::Grupo("1A"), M::Profe("P"), M::Aula("A"), 25);
    // NCON 7 is what column 7 of the row shows.
    NCONLinea(l, 7);
    for (int k = 0; k < 25; ++k) M::Sesion(l);
    // Each move is {piece, destination, origin}, and {-1,-1,-1} ends a set. With NumHoras 6, the
    // test expects destination 13 to read "Martes(1.5)" and origin 0 to read "Lunes(1.0)", which
    // is day 13/12 = 1 and hour 1 + 1/2.
    for (int k = 0; k < 25; ++k)
      Combinaciones[0].Movimientos[k] = {k, k == 0 ? 13 : k, k == 0 ? 0 : -1};
    Combinaciones[0].Movimientos[25] = {-1, -1, -1};
    // Three gaps with one teacher give 3.0 for the set and 3.00 per teacher.
    Combinaciones[0].Huecos = 3;
    Combinaciones[0].Puntuacion = 12.4f;
    Combinaciones[1].Movimientos[0] = {0, 2, -1};
    Combinaciones[1].Movimientos[1] = {-1, -1, -1};
    Combinaciones[2].Movimientos[0] = {-1, -1, -1};
    NumCombinaciones = 3;
    CombinacionActual = 0;
    TFormCambios f;
    f.MuestraCombinacion();
    QCOMPARE(f.LCombinaciones->text(), QStringLiteral("Combinaciones: 3"));
    QCOMPARE(f.LActual->text(), QStringLiteral("Actual: 1"));
    QCOMPARE(f.labHuecosp->text(), QStringLiteral("3.0"));
    QCOMPARE(f.labHuecospm->text(), QStringLiteral("3.00"));  // one teacher
    QCOMPARE(f.labValor->text(), QStringLiteral("12.4"));
    QCOMPARE(f.StringGridCambios->horizontalHeaderItem(0)->text(), QStringLiteral(u"N\u00ba"));
    // Every title whole.
    for (int c = 0; c < f.StringGridCambios->columnCount(); ++c)
      QVERIFY2(f.StringGridCambios->columnWidth(c) >=
                   f.StringGridCambios->horizontalHeader()->sectionSizeHint(c),
               qPrintable(f.StringGridCambios->horizontalHeaderItem(c)->text()));
    QCOMPARE(f.StringGridCambios->horizontalHeaderItem(9)->text(), QStringLiteral("Destino"));
    QCOMPARE(f.StringGridCambios->rowCount(), 25);
    // Move numbers are right-aligned to width three: "  1" up to " 25".
    QCOMPARE(Celda(f.StringGridCambios, 0, 0), QStringLiteral("  1"));
    QCOMPARE(Celda(f.StringGridCambios, 0, 1), QStringLiteral("MAT"));
    QCOMPARE(Celda(f.StringGridCambios, 0, 2), QStringLiteral("1A"));
    QCOMPARE(Celda(f.StringGridCambios, 0, 3), QStringLiteral("P"));
    QCOMPARE(Celda(f.StringGridCambios, 0, 4), QStringLiteral("A"));
    QCOMPARE(Celda(f.StringGridCambios, 0, 5), QStringLiteral("1.0"));
    QCOMPARE(Celda(f.StringGridCambios, 0, 7), QStringLiteral("7"));
    QCOMPARE(Celda(f.StringGridCambios, 0, 8), QStringLiteral("Lunes(1.0)"));
    QCOMPARE(Celda(f.StringGridCambios, 0, 9), QStringLiteral("Martes(1.5)"));
    QCOMPARE(Celda(f.StringGridCambios, 24, 0), QStringLiteral(" 25"));
    // Navigation clamps: back from the first set stays at 0, next from the last stays at 2.
    f.BAnteriorClick();
    QCOMPARE(CombinacionActual, 0);
    f.BUltimaClick();
    QCOMPARE(CombinacionActual, 2);
    f.BSiguienteClick();
    QCOMPARE(CombinacionActual, 2);
    QCOMPARE(f.LActual->text(), QStringLiteral("Actual: 3"));
    // Set 3 holds only the terminator, so its grid has no rows.
    QCOMPARE(Celda(f.StringGridCambios, 0, 0), QString());
    f.BAnteriorClick();
    // Set 2 moves piece 0 to cell 2, which reads "Lunes(2.0)".
    QCOMPARE(Celda(f.StringGridCambios, 0, 9), QStringLiteral("Lunes(2.0)"));
    QCOMPARE(Celda(f.StringGridCambios, 1, 0), QString());
    f.BPrimeraClick();
    QCOMPARE(CombinacionActual, 0);
  }

  void salvarEstadoKeepsTheListOpenAndAppliesNothing() {
    const int l = M::Linea(M::Asig("MAT"), M::Grupo("1A"), M::Profe("P"), M::Aula("A"));
    M::Sesion(l);
    Combinaciones[0].Movimientos[0] = {0, 2, -1};
    Combinaciones[0].Movimientos[1] = {-1, -1, -1};
    Combinaciones[1] = Combinaciones[0];
    NumCombinaciones = 2;
    int guardados = 0;
    TServiciosGenerar s;
    // salvarEstado is counted. textoEstado collects the status texts, which should read " -
    // Trabajando . . ." while the list is open and be cleared once it closes.
    s.salvarEstado = [&] { ++guardados; };
    QStringList estados;
    s.textoEstado = [&](const QString& t) { estados << t; };
    bool abierta = false;
    AlAbrirse<TFormCambios>([&](TFormCambios* f) {
      QCOMPARE(estados, QStringList{QStringLiteral(" - Trabajando . . .")});
      f->BSalvarEstado->click();
      abierta = f->isVisible();
      f->BNoPoner->click();
    });
    // BNoPoner ends the list with no change applied, even after the state was saved.
    QCOMPARE(MuestraCambios(nullptr, s), CambioNinguno);
    QCOMPARE(guardados, 1);
    QVERIFY(abierta);
    QCOMPARE(estados.size(), 2);
    QCOMPARE(estados.back(), QString());
  }

  void theViewFromTheListPlacesOrGoesBack() {
    const int l = M::Linea(M::Asig("MAT"), M::Grupo("1A"), M::Profe("P"), M::Aula("A"));
    M::Sesion(l);
    Combinaciones[0].Movimientos[0] = {0, 2, -1};
    Combinaciones[0].Movimientos[1] = {-1, -1, -1};
    Combinaciones[1] = Combinaciones[0];
    Combinaciones[1].Movimientos[0].Destino = 4;
    NumCombinaciones = 2;
    int vistas = 0;
    bool ocultos = false;
    // The first view cancels back to the list. It then registers the handler for a second view and
    // queues a click on BVerCambios, which fires once the first view has closed. The second view
    // goes to the next set and places it, so MuestraCambios returns 1.
    AlAbrirse<TFormCambios>([&](TFormCambios* f) {
      // "No poner" in the view goes back to the list; "Poner" there places.
      AlAbrirse<TFormVerCambios>([&, f](TFormVerCambios* v) {
        ++vistas;
        // Opened from the list, the view hides the button for placing displaced sessions but
        // offers stop.
        ocultos = !v->BPonerDesplazadas->isVisible() && v->BAlto->isVisible();
        v->BCancel->click();
        AlAbrirse<TFormVerCambios>([&](TFormVerCambios* v2) {
          ++vistas;
          v2->BSiguiente->click();
          v2->BPoner->click();
        });
        QTimer::singleShot(0, f->BVerCambios, &QPushButton::click);
      });
      f->BVerCambios->click();
    });
    QCOMPARE(MuestraCambios(nullptr, TServiciosGenerar{}), 1);
    QCOMPARE(vistas, 2);
    QVERIFY(ocultos);
  }

  // A set touching two teachers and a room: one grid each, coloured by origin and
  // destination.
  void theViewsGridsForTwoTeachersAndARoom() {
    // Session a lasts two hours for P1 in room A0; b lasts one hour for P2 in the same room.
    const int p1 = M::Profe("P1"), p2 = M::Profe("P2"), aula = M::Aula("A0");
    plat::setField(Profesores[p1].NOMBRE, "Primera");
    const int a = M::Sesion(M::Linea(M::Asig("MAT"), M::Grupo("G1"), p1, aula), 2);
    const int b = M::Sesion(M::Linea(M::Asig("FIS"), M::Grupo("G2"), p2, aula));
    ColocaBloque(a, Slot(0, 1));
    ColocaBloque(b, Slot(1, 0));
    Combinaciones[0].Movimientos[0] = {M::Tope(a), Slot(0, 2), Slot(0, 1)};
    Combinaciones[0].Movimientos[1] = {b, Slot(2, 4), Slot(1, 0)};
    Combinaciones[0].Movimientos[2] = {-1, -1, -1};
    NumCombinaciones = 1;
    CombinacionActual = 0;
    TFormVerCambios v(nullptr, TFormVerCambios::DesdeLista);
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    // Two teachers and two groups give two grids each; the shared room gives one. Grid tags are
    // 1000 plus the teacher and 3000 plus the room.
    QCOMPARE(v.Rejillas(TTablaCambio::Profesores).size(), std::size_t(2));
    QCOMPARE(v.Rejillas(TTablaCambio::Grupos).size(), std::size_t(2));
    QCOMPARE(v.Rejillas(TTablaCambio::Aulas).size(), std::size_t(1));
    QCOMPARE(v.Rejillas(TTablaCambio::Profesores)[0]->Tag(), 1000 + p1);
    QCOMPARE(v.Rejillas(TTablaCambio::Aulas)[0]->Tag(), 3000 + aula);
    auto* titulo = v.findChild<QLabel*>(QStringLiteral("Titulo%1").arg(1000 + p1));
    QVERIFY(titulo);
    QCOMPARE(titulo->text(), QStringLiteral(" (P1)-Primera"));
    QCOMPARE(v.LNActual->text(), QStringLiteral("1"));
    QVERIFY(v.LCombinaciones->isVisible());
    QVERIFY(v.LActual->isVisible());
    QCOMPARE(v.Rejillas(TTablaCambio::Profesores)[0]->width(), 5 * 32 + 28);
    QCOMPARE(v.Rejillas(TTablaCambio::Profesores)[0]->height(), 13 * 6 + 21);

    const QImage img = v.Rejillas(TTablaCambio::Aulas)[0]->grab().toImage();
    // The centre-right of the cell of (day, hour): away from the code box and the text.
    auto color = [&](int dia, int hora) {
      // The test assumes an 18-pixel row header, a 16-pixel column header, one-pixel lines and
      // cells 33 by 13, with a point 30 pixels into the cell.
      return QColor(img.pixel(18 + 1 + dia * 33 + 30, 16 + 1 + hora * 13 + 1));
    };
    // Session a leaves hours 1 and 2 of day 0 and arrives at 2 and 3, so hour 2 is both left and
    // arrived. Session b leaves (1,0) and arrives at (2,4).
    QCOMPARE(color(0, 1), QColor(0, 255, 0));    // left
    QCOMPARE(color(0, 2), QColor(255, 255, 0));  // left and arrived
    QCOMPARE(color(0, 3), QColor(0, 255, 255));  // arrived
    QCOMPARE(color(1, 0), QColor(0, 255, 0));
    QCOMPARE(color(2, 4), QColor(0, 255, 255));
    QCOMPARE(color(3, 3), QColor(Qt::white));
  }

  void fromThePlacementReportTheViewHidesItsNavigation() {
    NumCombinaciones = 0;
    // The view shows the current index plus one, as the list does, and hides the list captions.
    CombinacionActual = FilaTrabajo;
    TFormVerCambios v(nullptr, TFormVerCambios::DesdeInforme);
    v.show();
    QVERIFY(v.BPonerDesplazadas->isVisible());
    QVERIFY(!v.BAlto->isVisible());
    QVERIFY(!v.BSiguiente->isVisible());
    // The set stands alone: its numbers show without the list's captions.
    QVERIFY(!v.LCombinaciones->isVisible());
    QVERIFY(!v.LActual->isVisible());
    QVERIFY(v.LNCombinaciones->isVisible());
    QVERIFY(v.LNActual->isVisible());
    QCOMPARE(v.LNActual->text(), QStringLiteral("201"));
    QCOMPARE(v.LNCombinaciones->text(), QStringLiteral("0"));
    v.BPonerDesplazadas->click();
    // This button closes the view with its own result, distinct from accept and reject.
    QCOMPARE(v.result(), TFormVerCambios::ResultadoDesplazadas);
  }

  // Translated with the shipped language file, or with one that renames the base texts, the
  // counters show this school's count after the base, never a count the file holds.
  void translatedCountersShowTheSchoolsCount_data() {
    QTest::addColumn<QString>("idioma");
    QTest::addColumn<QString>("combinaciones");
    QTest::addColumn<QString>("actual");
    QTest::newRow("shipped") << QString() << "Combinaciones: 5"
                             << "Actual: 1";
    QTest::newRow("renamed") << "[Cambios]\r\nLCombinaciones=\"Sets: \"\r\nLActual=\"Now: \"\r\n"
                             << "Sets: 5"
                             << "Now: 1";
  }
  void translatedCountersShowTheSchoolsCount() {
    QFETCH(QString, idioma);
    QFETCH(QString, combinaciones);
    QFETCH(QString, actual);
    // The shipped file comes from the source data; the renamed case writes its text as Latin-1
    // into the temporary folder.
    fs::path ruta = testing_support::raizFuentes() / "data" / "Castellano.IDI";
    if (!idioma.isEmpty()) {
      ruta = carpeta_->path() / "Otro.IDI";
      QFile f(QString::fromStdString(ruta.string()));
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(idioma.toLatin1());
    }
    NumCombinaciones = 5;
    CombinacionActual = 0;
    TFormCambios form;
    TraduceFormCon(&form, plat::ProfileFile(ruta));
    // The translated caption is stored as the base before MuestraCombinacion appends the count.
    // Repeating both steps still yields one count, never a count the file holds.
    form.GuardaTextosBase();
    form.MuestraCombinacion();
    QCOMPARE(form.LCombinaciones->text(), combinaciones);
    QCOMPARE(form.LActual->text(), actual);
    // Translating again (the window translated twice) keeps one count.
    TraduceFormCon(&form, plat::ProfileFile(ruta));
    form.GuardaTextosBase();
    form.MuestraCombinacion();
    QCOMPARE(form.LCombinaciones->text(), combinaciones);
  }

  void theIncidentsListShowsInciden() {
    {
      // Rows are appended as 12 then 3, and the grid is expected to list 3 first.
      plat::Cursor t(DataMod->Database, "Inciden.dbf", "NASIG");
      QVERIFY(static_cast<bool>(t.open()));
      QVERIFY(static_cast<bool>(t.emptyTable()));
      for (int k : {12, 3}) {
        QVERIFY(static_cast<bool>(t.append()));
        t.field("NASIG").setInt(k);
        t.field("TEXTO").setString("Compruebe la l\xEDnea " + std::to_string(k));
        QVERIFY(static_cast<bool>(t.post()));
      }
    }
    QWidget* impreso = nullptr;
    TServiciosGenerar s;
    s.imprimeIncidencias = [&](QWidget* w) { impreso = w; };
    QStringList filas;
    QString titulo;
    AlAbrirse<TFormIncidencias>([&](TFormIncidencias* f) {
      // FormIncidencias points at the window while it is open and is null after it closes.
      QCOMPARE(FormIncidencias, f);
      auto* m = f->DBGrid1->model();
      titulo = m->headerData(0, Qt::Horizontal).toString();
      for (int r = 0; r < m->rowCount(); ++r) filas << m->index(r, 0).data().toString();
      f->BImprimir->click();
      QCOMPARE(impreso, static_cast<QWidget*>(f));
      f->BCerrar->click();
    });
    MuestraIncidencias(nullptr, s);
    QCOMPARE(titulo, QStringLiteral("Advertencias"));
    QCOMPARE(filas, (QStringList{QStringLiteral(u"Compruebe la l\u00ednea 3"),
                                 QStringLiteral(u"Compruebe la l\u00ednea 12")}));
    QVERIFY(FormIncidencias == nullptr);
    // An empty table is never shown.
    DataMod->Database.emptyTable("Inciden.dbf");
    bool mostrada = false;
    AlAbrirse<TFormIncidencias>([&](TFormIncidencias* f) {
      mostrada = true;
      f->reject();
    });
    MuestraIncidencias(nullptr, s);
    QVERIFY(!mostrada);
    QTest::qWait(20);
  }

 private:
  // NCON is an int16_t field, hence the narrowing cast.
  static void NCONLinea(int l, int n) { LineasAsig[l].NCON = static_cast<int16_t>(n); }

  std::unique_ptr<testing_support::TempProgramFolder> carpeta_;
  std::unique_ptr<testing_support::ScriptedMessages> mensajes_;
  std::unique_ptr<TDataMod> dataMod_;
};

QTEST_MAIN(TFormCambiosTest)
#include "TFormCambiosTest.moc"
