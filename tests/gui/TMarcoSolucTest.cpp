// The solution window driven through its widgets: the six views, keys and mouse on the
// grid, the statistics line, the navigator, the report tabs with title sorting, the
// comments tab and activation when docked.
#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <cstring>

#include "../solution/SolucionPrueba.h"
#include "dataentry/forms/DialogoBusqueda.h"
#include "files/TablasTrabajo.h"
#include "files/modulo.h"
#include "model/Bloques.h"
#include "model/Medidas.h"
#include "platform/qt/QtText.h"
#include "shell/forms/VentanasPrograma.h"
#include "solution/Estadisticas.h"
#include "solution/Informes.h"
#include "solution/forms/TMarcoSoluc.h"
#include "solution/forms/TRejillaHorario.h"
#include "support/ScriptedMessages.h"
#include "support/TempProgramFolder.h"

using namespace escuela_prueba;
using namespace solucion_prueba;

namespace {

// Records every callback the solution window makes, as counters, flags, the last session and the
// last statistics text, so each test can check what the window reported; init replaces the whole
// object before each test.
class ServiciosPrueba : public TServiciosMarcoSoluc {
 public:
  void Activada(TMarcoSoluc*) override { ++activaciones; }
  void PaginaCambiada(TMarcoSoluc*, bool h, bool c) override {
    horario = h;
    comentarios = c;
  }
  void OcultaInfoSesion() override { ++ocultaciones; }
  // Answers the cell designer with a width of 150 and three lines and returns true so the window
  // applies them; the designer test expects the grid to show 170 wide afterwards.
  bool DisenaCelda(TMarcoSoluc*, TConfigCelda& c) override {
    c.AnchoCelda = 150;
    c.NumLineas = 3;
    return true;
  }
  bool horario = false, comentarios = false;
  int ocultaciones = 0;
  void EntradaConErrores() override { ++conErrores; }
  void MuestraInfoSesion(TMarcoSoluc*, int sesion, int) override { ultimaSesion = sesion; }
  void TextoEstadisticas(const QString& t) override { estadisticas = t; }
  // The program's search dialog, as the program opens it.
  void BuscaEntidad(TMarcoSoluc* v, int kind, plat::Cursor& t) override {
    // The dialog is owned here and destroyed when the method returns; the cursor moves only on
    // Accept with a valid choice, so Cancel leaves the current entity as it was.
    const std::unique_ptr<DialogoBusqueda> dlg = DialogoBuscaHorario(kind, t, v);
    if (dlg->exec() == QDialog::Accepted && dlg->Elegida().valid()) t.gotoBookmark(dlg->Elegida());
  }
  // The activation and error counters start at zero each test, and ultimaSesion starts at -2 until
  // MuestraInfoSesion is called.
  int activaciones = 0, conErrores = 0, ultimaSesion = -2;
  QString estadisticas;
};

}  // namespace

class TMarcoSolucTest : public QObject {
  Q_OBJECT

  std::unique_ptr<testing_support::TempProgramFolder> carpeta_;
  std::unique_ptr<testing_support::ScriptedMessages> mensajes_;
  std::unique_ptr<TDataMod> dm_;
  ServiciosPrueba servicios_;
  // Numbers of the entities, the line and the pieces Escuela creates, read back by the tests to
  // check what the window selects.
  int unaSinColocar_ = 0, ana_ = 0, luis_ = 0, g1_ = 0, g2_ = 0, aula_ = 0, linea_ = 0, pieza_ = 0;

  // Builds the school every test shares: groups 1A and 1B, teachers ANA and LUIS, room A1, and
  // Ana's three-hour MAT line with two hours placed and one unplaced, plus one placed hour for
  // Luis in 1B.
  void Escuela() {
    QCOMPARE(estado_prueba::ModeloConCapacidadesDeReserva(), 1);
    estado_prueba::EstadoDeInicio();
    VaciaEscuela();
    ConfigPorDefecto();
    // Every day gets the same name, so no test depends on day names.
    for (auto& d : NombresDias) std::strcpy(d, "Lunes");
    const int mat = NomAsig("MAT");
    g1_ = Grupo("1A");
    g2_ = Grupo("1B");
    ana_ = Profesor("ANA");
    luis_ = Profesor("LUIS");
    aula_ = Aula("A1");
    std::strcpy(Profesores[ana_].NOMBRE, "Ana Ruiz");
    std::strcpy(Profesores[luis_].NOMBRE, "Luis Gil");
    linea_ = LineaDirecta(mat, g1_, ana_, aula_);
    std::strcpy(LineasAsig[linea_].NHORAS, "3");
    // pieza_ is the first placed piece, at Slot(0, 0); the piece at Slot(1, 1) is expected to be
    // numbered pieza_ + 1.
    pieza_ = Colocada(linea_, Slot(0, 0));
    Colocada(linea_, Slot(1, 1));
    unaSinColocar_ = Colocada(linea_, -1);  // the third hour of Ana's line
    Colocada(LineaDirecta(mat, g2_, luis_, aula_), Slot(2, 2));
    SolucionAlDia = 1;  // no rebuild on activation: the lines here have no texts to rebuild from
    // The tables are built from the model just filled, so the window's navigators and lists see
    // these entities.
    QVERIFY(CreaTablas().ok());
    QVERIFY(TablasDeEntidades());
  }

 private slots:
  // The folder, messages and data module must exist before any window opens; cleanupTestCase tears
  // them down in the reverse order.
  void initTestCase() {
    carpeta_ = std::make_unique<testing_support::TempProgramFolder>();
    mensajes_ = std::make_unique<testing_support::ScriptedMessages>();
    dm_ = std::make_unique<TDataMod>();
    PonServiciosMarcoSoluc(&servicios_);
  }
  void init() {
    servicios_ = ServiciosPrueba{};
    Escuela();
  }

  // Pages 0 to 2 show one entity's week, pages 3 to 5 one row per entity under a title row: two
  // teachers give 3 rows, two groups 3 and the single room 2.
  void seisVistas() {
    TMarcoSoluc w(0);
    // A window built with 0 takes slot 0 of ListaMarcoSoluc; closing it empties that slot again.
    QCOMPARE(ListaMarcoSoluc[0], &w);
    QCOMPARE(w.objectName(), QStringLiteral("MarcoSoluc"));
    QCOMPARE(w.windowTitle(), QStringLiteral("Soluciones"));
    struct Caso {
      int pagina, vista, columnas, filas;
    };
    // The list views' 31 columns are 1 + 5 × 6, the same five-by-six week the free-hours report
    // counts as 5 * 6 columns.
    const Caso casos[] = {{0, VistaProf, 6, 7},    {1, VistaGrupo, 6, 7},   {2, VistaAula, 6, 7},
                          {3, VistaProfes, 31, 3}, {4, VistaGrupos, 31, 3}, {5, VistaAulas, 31, 2}};
    for (const Caso& c : casos) {
      w.PageControl()->setCurrentIndex(c.pagina);
      QCOMPARE(w.Vista(), c.vista);
      QCOMPARE(w.Rejilla(), w.RejillaVista(c.vista));
      QCOMPARE(w.NumColumnas(), c.columnas);
      QCOMPARE(w.NumFilas(), c.filas);
      QCOMPARE(w.Rejilla()->objectName().startsWith(QStringLiteral("DrawGrid")), true);
    }
  }

  void navegadorYLineaDeEstadisticas() {
    TMarcoSoluc w(0);
    w.resize(900, 600);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The teachers table is ordered by NOMBRE: Ana first.
    QCOMPARE(w.EntidadActual(), ana_);
    TMarcoSoluc::ActualizaVista();
    // Ana has two placed hours and one unplaced, which gives Puestas 2.0 and Sin poner 1.0.
    QCOMPARE(servicios_.estadisticas,
             QStringLiteral("Profesor: Ana Ruiz\nPuestas: 2.0    Sin poner: 1.0 \nHuecos: 0.0    "
                            "Reasig : 0.0 \nPermanencia: 2.0 "));
    // The nine buttons of each navigator look as every navigator's: an icon and a hint.
    for (const char* nav : {"wwDBNavigatorProf", "wwDBNavigatorGrup", "wwDBNavigatorAula"}) {
      auto* barra = w.findChild<QWidget*>(QString::fromLatin1(nav));
      QVERIFY2(barra, nav);
      const auto botones = barra->findChildren<QToolButton*>();
      QCOMPARE(botones.size(), 9);
      for (const QToolButton* b : botones)
        QVERIFY2(!b->icon().isNull() && b->text().isEmpty() && !b->toolTip().isEmpty(),
                 qPrintable(b->objectName()));
    }
    QCOMPARE(w.findChild<QToolButton*>(QStringLiteral("wwDBNavigatorGrupPriorPage"))->toolTip(),
             QStringLiteral("Retroceder 10"));
    auto* siguiente = w.findChild<QToolButton*>(QStringLiteral("wwDBNavigatorProfNext"));
    QVERIFY(siguiente);
    // Next moves the teachers table to Luis, and the statistics line follows with his single
    // placed hour.
    siguiente->click();
    QCOMPARE(w.EntidadActual(), luis_);
    QVERIFY(servicios_.estadisticas.startsWith(QStringLiteral("Profesor: Luis Gil\nPuestas: 1.0")));
    // On a report page the line keeps its text.
    w.PageControl()->setCurrentIndex(9);
    const QString antes = servicios_.estadisticas;
    TMarcoSoluc::ActualizaVista();
    QCOMPARE(servicios_.estadisticas, antes);
  }

  void ratonYTeclado() {
    TMarcoSoluc w(0);
    w.resize(900, 600);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    TRejillaHorario* g = w.Rejilla();
    // The click on column 2, row 2 is expected to select DiaSel 1, FranjaSel 2 and the second
    // piece, pieza_ + 1, which also reaches the information panel.
    const TRect r = g->Geometria().RectCelda(2, 2);  // Tuesday, hour 2: Ana's second piece
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, QPoint(r.left + 5, r.top + 5));
    const TConfigCelda& c = ConfigCeldas[ConfigProf];
    QCOMPARE(c.DiaSel, 1);
    QCOMPARE(c.FranjaSel, 2);
    QCOMPARE(c.SesionSel, pieza_ + 1);
    QCOMPARE(servicios_.ultimaSesion, pieza_ + 1);
    QCOMPARE(g->Col(), 2);
    QCOMPARE(g->Row(), 2);
    g->setFocus();
    // Left then Up lands on DiaSel 0, FranjaSel 0, where Ana's first piece sits, so SesionSel
    // becomes pieza_.
    QTest::keyClick(g, Qt::Key_Left);
    QTest::keyClick(g, Qt::Key_Up);
    QCOMPARE(c.DiaSel, 0);
    QCOMPARE(c.FranjaSel, 0);
    QCOMPARE(c.SesionSel, pieza_);
    int dia = -1, media = -1, entidad = -1;
    // CeldaActual returns 1 for this cell and reports the entity the grid shows, Ana.
    QCOMPARE(w.CeldaActual(dia, media, entidad), 1);
    QCOMPARE(entidad, ana_);
    // Half-hour mode: Down in the top half keeps the row and selects the bottom half.
    UsarMediasHoras = 1;
    // DimensionaRejilla lays the grid out again so the half-hour mode takes effect before the next
    // keys.
    w.DimensionaRejilla();
    QTest::keyClick(g, Qt::Key_Down);
    QCOMPARE(g->Row(), 1);
    QCOMPARE(c.MitadSel, 1);
    QTest::keyClick(g, Qt::Key_Down);
    QCOMPARE(g->Row(), 2);
    QCOMPARE(c.MitadSel, 0);
    // A list view: a click on a row makes its entity current.
    w.PageControl()->setCurrentIndex(4);
    g = w.Rejilla();
    const TRect l = g->Geometria().RectCelda(1, 2);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, QPoint(l.left + 5, l.top + 5));
    QCOMPARE(w.EntidadActual(), g2_);
    QCOMPARE(servicios_.estadisticas,
             QStringLiteral("Grupo: 1B\nPuestas: 1.0 \nSin poner: 0.0 \nReasig: 0.0 "));
  }

  void informesYOrden() {
    TMarcoSoluc w(0);
    w.resize(900, 600);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.PageControl()->setCurrentIndex(7);  // Colocadas
    QCOMPARE(w.InformeActual(), std::string("colocadas"));
    QTableView* v = w.VistaInforme("colocadas");
    QVERIFY(v);
    // Three placed pieces, Ana's two and Luis's one; the unplaced hour is not listed here.
    QCOMPARE(v->model()->rowCount(), 3);
    QCOMPARE(v->model()->columnCount(), 12);  // no flexible connections
    QCOMPARE(v->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("N\u00ba"));
    QCOMPARE(servicios_.ultimaSesion, pieza_);  // the first row in the information panel
    // A click on the title of ASIG sorts by it and turns it red.
    QTest::mouseClick(v->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(v->horizontalHeader()->sectionViewportPosition(1) +
                                 v->horizontalHeader()->sectionSize(1) / 2,
                             5));
    // Sorting is done by the table's index, so the index name shows which title was clicked.
    QCOMPARE(dm_->TablaColocadas.indexName(), std::string("ASIG"));
    QCOMPARE(v->model()->headerData(1, Qt::Horizontal, Qt::ForegroundRole).value<QColor>(),
             QColor(255, 0, 0));
    QCOMPARE(v->model()->headerData(2, Qt::Horizontal, Qt::ForegroundRole).value<QColor>(),
             QColor(0, 0, 0));
    // Activating the window again leaves the list as it is; showing its tab refills it.
    w.Activa();
    QCOMPARE(dm_->TablaColocadas.indexName(), std::string("ASIG"));
    // Teacher statistics and free hours inside "Otros informes".
    w.PageControlOtros()->setCurrentIndex(6);
    w.PageControl()->setCurrentIndex(8);
    QCOMPARE(w.InformeActual(), std::string("infoprof"));
    QCOMPARE(w.VistaInforme("infoprof")->model()->rowCount(), 2);
    w.PageControlOtros()->setCurrentIndex(7);
    QCOMPARE(w.InformeActual(), std::string("profdisp"));
    QCOMPARE(w.VistaInforme("profdisp")->model()->columnCount(), 3 + 5 * 6);
  }

  // "Prof. disp": a day-hour column is as many characters wide as its name, one fewer on
  // Thursday; the teacher's number, abbreviation and name 4, 6 and 29.
  void anchosDeHorasLibresDeProfesores() {
    // NumHoras is saved and put back only after the inner scope has destroyed the window, so the
    // window is never alive with the restored value.
    const int horas = NumHoras;
    NumHoras = 10;
    {
      TMarcoSoluc w(0);
      w.resize(900, 600);
      w.show();
      QVERIFY(QTest::qWaitForWindowExposed(&w));
      w.PageControlOtros()->setCurrentIndex(7);
      w.PageControl()->setCurrentIndex(8);
      QCOMPARE(w.InformeActual(), std::string("profdisp"));
      QTableView* v = w.VistaInforme("profdisp");
      QCOMPARE(v->model()->columnCount(), 3 + 5 * 10);
      auto ancho = [v](int c) { return v->horizontalHeader()->sectionSize(c); };
      struct Caso {
        int columna, letras;
      };
      // NUM, PROF, NOMPROF, L1, L10, M9, X10, J1, J9, J10, V1, V10.
      const Caso casos[] = {{0, 4},  {1, 6},  {2, 29}, {3, 2},  {12, 3}, {21, 2},
                            {32, 3}, {33, 1}, {41, 1}, {42, 2}, {43, 2}, {52, 3}};
      // L10 has three characters and L1 two, so their difference is one character's width; J1,
      // with one character, is the base each case is measured against, e.g. L10 must be 2 × letra
      // wider than J1.
      const int letra = ancho(12) - ancho(3);  // one character
      QVERIFY(letra > 0);
      for (const Caso& c : casos)
        QVERIFY2(ancho(c.columna) - ancho(33) == (c.letras - 1) * letra,
                 qPrintable(v->model()->headerData(c.columna, Qt::Horizontal).toString()));
    }
    NumHoras = horas;
  }

  // Every title of the report lists shows whole: no column is narrower than its title.
  void titulosDeInformesEnteros() {
    TMarcoSoluc w(0);
    w.resize(900, 600);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    struct Caso {
      int pagina, otros;
      const char* clave;
    };
    for (const Caso& c : {Caso{6, 0, "sincolocar"}, Caso{7, 0, "colocadas"}, Caso{8, 0, "fijas"},
                          Caso{8, 6, "infoprof"}}) {
      // Going through page 0 first makes every switch a real change, since fijas and infoprof both
      // sit on page 8 and a tab widget signals only when its index changes.
      w.PageControl()->setCurrentIndex(0);
      w.PageControlOtros()->setCurrentIndex(c.otros);
      w.PageControl()->setCurrentIndex(c.pagina);
      QCOMPARE(w.InformeActual(), std::string(c.clave));
      QTableView* v = w.VistaInforme(c.clave);
      QVERIFY(v);
      const QFontMetrics fm = v->horizontalHeader()->fontMetrics();
      for (int col = 0; col < v->model()->columnCount(); ++col) {
        const QString titulo = v->model()->headerData(col, Qt::Horizontal).toString();
        // The column must be strictly wider than its title text, with no margin to spare
        // otherwise.
        QVERIFY2(v->columnWidth(col) > fm.size(0, titulo).width(),
                 qPrintable(QString::fromLatin1(c.clave) + QLatin1Char(' ') + titulo));
      }
    }
  }

  // A change of the solution made elsewhere (a generation run) reaches the shown list
  // when the windows are refreshed, as the generation window does when it closes.
  void laListaSinColocarSeRellenaAlRefrescar() {
    TMarcoSoluc w(0);
    w.resize(900, 600);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.PageControl()->setCurrentIndex(6);
    QCOMPARE(w.InformeActual(), std::string("sincolocar"));
    QTableView* v = w.VistaInforme("sincolocar");
    QCOMPARE(v->model()->rowCount(), 1);
    // The list does not follow the change on its own; only RellenaInformesAbiertos refills it,
    // turning 1 row into 2.
    QuitaBloque(pieza_);
    QCOMPARE(v->model()->rowCount(), 1);
    TMarcoSoluc::RellenaInformesAbiertos();
    QCOMPARE(v->model()->rowCount(), 2);
    // The list's pop-up shortcut "Copiar" (Ctrl+C) works with the menu closed.
    v->setFocus();
    v->setCurrentIndex(v->model()->index(0, 0));
    // Cleared first so the check can only pass if the copy wrote a session; either piece may come
    // first in the list, hence both are accepted.
    SesionEditada = -1;
    QTest::keyClick(v, Qt::Key_C, Qt::ControlModifier);
    QVERIFY(SesionEditada == pieza_ || SesionEditada == unaSinColocar_);
  }

  // A floating window is entered as the docked one: while the check lists errors its
  // activation hands over to the errors list and the window is not entered.
  void ventanaFlotanteConErroresNoEntra() {
    // A window built with 1 is a top-level, floating window.
    TMarcoSoluc w(1);
    QVERIFY(w.isWindow());
    HayErrores = 1;
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // The error hand-over runs instead of the activation, so activaciones stays 0; HayErrores is
    // reset for the tests that follow.
    QCOMPARE(servicios_.conErrores, 1);
    QCOMPARE(servicios_.activaciones, 0);
    HayErrores = 0;
  }

  void comentariosSeGuardanAlSalirYAlCerrar() {
    // Built on the heap because close() is checked before the window is destroyed; it is deleted
    // at the end.
    auto* w = new TMarcoSoluc(0);
    w->resize(900, 600);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // Cleared so the check below shows that storing the comment marked the data as modified.
    DatosModificados = false;
    w->PageControl()->setCurrentIndex(9);
    auto* memo = w->findChild<QPlainTextEdit*>(QStringLiteral("MemoComentIndiv"));
    auto* aplicar = w->findChild<QLineEdit*>(QStringLiteral("EdAplicar"));
    // The comment applies to the current entity, whose abbreviation the field shows.
    QCOMPARE(aplicar->text(), QStringLiteral("ANA"));
    memo->setPlainText(QStringLiteral("Guardias los lunes"));
    w->PageControl()->setCurrentIndex(0);  // leaving the tab stores
    // LeeComentario returns 1 once Ana has a comment and copies it into BufComentario.
    QCOMPARE(LeeComentario(Profesores, ana_), 1);
    QCOMPARE(std::string(BufComentario), std::string("Guardias los lunes"));
    QVERIFY(DatosModificados);
    // Closing stores too.
    w->PageControl()->setCurrentIndex(9);
    auto* sol = w->findChild<QPlainTextEdit*>(QStringLiteral("MemoComent"));
    sol->setPlainText(QStringLiteral("Revisada"));
    w->close();
    QCOMPARE(std::string(ComentarioSolucion), std::string("Revisada"));
    // Closing has already taken the window out of slot 0 before it is deleted.
    QCOMPARE(ListaMarcoSoluc[0], nullptr);
    delete w;
  }

  void activacionAlEntrarElFoco() {
    QWidget principal;
    auto* panel = new QWidget(&principal);
    auto* otro = new QLineEdit(&principal);
    otro->move(0, 650);
    // With a parent the window is docked inside the main window rather than floating.
    auto* w = new TMarcoSoluc(0, panel);
    w->resize(900, 600);
    principal.resize(1000, 700);
    principal.show();
    QVERIFY(QTest::qWaitForWindowActive(&principal));
    // Focus is first put elsewhere so that focusing the grid is a real entry into the window.
    otro->setFocus();
    QCOMPARE(MarcoSoluc, nullptr);
    w->Rejilla()->setFocus();
    QCOMPARE(MarcoSoluc, w);
    QCOMPARE(servicios_.activaciones, 1);
    QCOMPARE(VentanaSolucion(), static_cast<TVentanaSolucion*>(w));
    // With errors listed the window is not entered.
    otro->setFocus();
    HayErrores = 1;
    w->Rejilla()->setFocus();
    QCOMPARE(servicios_.conErrores, 1);
    QCOMPARE(servicios_.activaciones, 1);
    HayErrores = 0;
  }

  void paginaDeComentariosYDisenoDeCelda() {
    TMarcoSoluc w(0);
    // Showing the comments page reports comentarios without horario and hides the session
    // information; going back to page 0 reverses both flags.
    w.PageControl()->setCurrentIndex(9);
    QVERIFY(servicios_.comentarios);
    QVERIFY(!servicios_.horario);
    QVERIFY(servicios_.ocultaciones > 0);
    w.PageControl()->setCurrentIndex(0);
    QVERIFY(servicios_.horario);
    QVERIFY(!servicios_.comentarios);
    // After the designer the widths and heights follow at once.
    w.ConfigurarCelda();
    // The designer answered 150; the grid is expected to show 170, and its row height is three
    // lines of the configured line height.
    QCOMPARE(w.Rejilla()->Geometria().AnchoCelda, 170);
    QCOMPARE(w.Rejilla()->Geometria().AltoFila, 3 * ConfigCeldas[ConfigProf].AltoLinea);
  }

  void menusDeListas() {
    TMarcoSoluc w(0);
    auto* menu = w.findChild<QMenu*>(QStringLiteral("PopupMenuSinColocar"));
    QVERIFY(menu);
    const QList<QAction*> a = menu->actions();
    QCOMPARE(a.size(), 4);
    QCOMPARE(a[2]->text(), QStringLiteral("&Poner (Generar)"));
    SolucionEnMemoria = true;
    HayErrores = 1;
    // The menu sets which actions are enabled when it is about to show: with errors listed only
    // the first stays enabled, without them the second and third are enabled as well.
    emit menu->aboutToShow();
    QVERIFY(a[0]->isEnabled());
    QVERIFY(!a[1]->isEnabled());
    QVERIFY(!a[2]->isEnabled());
    HayErrores = 0;
    emit menu->aboutToShow();
    QVERIFY(a[1]->isEnabled());
    QVERIFY(a[2]->isEnabled());
    auto* otros = w.findChild<QMenu*>(QStringLiteral("PopupMenuOtrosInformes"));
    QCOMPARE(otros->actions()[2]->text(), QStringLiteral("&Mover (Generar)"));
  }

  void estadisticasDeLaVentanaFlotanteActiva() {
    TMarcoSoluc fija(0);
    fija.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fija));
    TMarcoSoluc flotante(1);
    flotante.show();
    flotante.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&flotante));
    // Page 1 shows one group, the first, 1A.
    flotante.PageControl()->setCurrentIndex(1);  // one group
    // The statistics follow the active floating window, not the docked one also shown, and
    // MarcoSoluc points to it.
    TMarcoSoluc::ActualizaVista();
    QVERIFY(servicios_.estadisticas.startsWith(QStringLiteral("Grupo: 1A")));
    QCOMPARE(flotante.TextoEstadisticas(), servicios_.estadisticas);
    QCOMPARE(MarcoSoluc, &flotante);
  }

  void busquedaDelNavegador() {
    TMarcoSoluc w(0);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QString titulo;
    // The zero-delay timer fires inside the dialog's own event loop, after exec() has shown it, so
    // it can type "lu" and accept while the button's click is still running.
    QTimer::singleShot(0, [&titulo] {
      auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      QVERIFY(dlg);
      titulo = dlg->windowTitle();
      QCOMPARE(dlg->objectName(), QStringLiteral("wwSearchDialogProf"));
      QTest::keyClicks(dlg->findChild<QLineEdit*>(QStringLiteral("EdBuscar")),
                       QStringLiteral("lu"));
      dlg->accept();
    });
    w.findChild<QToolButton*>(QStringLiteral("wwDBNavigatorProfSearch"))->click();
    QCOMPARE(titulo, QStringLiteral("Buscar profesor"));
    QCOMPARE(w.EntidadActual(), luis_);
  }

  void filaConIdNegativoNoEsEntidad() {
    // A group row with a negative ID is added straight to the table; the groups list still counts
    // only 1A and 1B.
    plat::Cursor c(DataMod->Database, "grup.DBF");
    QVERIFY(c.open().ok());
    c.append();
    c.field("ABREV").setString("ZZ");
    c.field("ID").setInt(-5);
    c.post();
    TMarcoSoluc w(0);
    w.PageControl()->setCurrentIndex(4);
    QCOMPARE(w.Estado().EntidadesVista.size(), std::size_t(2));
  }

  void cleanupTestCase() {
    // The services are removed before the model and data module are freed.
    PonServiciosMarcoSoluc(nullptr);
    LiberaModelo();
    dm_.reset();
    mensajes_.reset();
    carpeta_.reset();
  }
};

QTEST_MAIN(TMarcoSolucTest)
#include "TMarcoSolucTest.moc"
