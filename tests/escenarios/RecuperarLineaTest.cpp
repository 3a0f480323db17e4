// "Recuperar línea" brings back the line just suppressed whatever the user opened in
// between: the Editar menu opened with Alt+E, with a click on the menu bar, or the menu
// bar entered with Alt alone, each closed with Escape. In every lines panel (teachers,
// groups, rooms), in the subject lines grid and in a department's plan; the line is in the
// file saved.
#include <QMenu>
#include <QMenuBar>
#include <QRandomGenerator>
#include <algorithm>

#include "Escenario.h"
#include "dataentry/forms/PestanaDepart.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "shell/forms/TMainForm.h"

using namespace escenario;

namespace {

enum class Donde { Profes, Grupos, Aulas, Asig, Depart };
enum class Apertura { AltE, ClicBarra, SoloAlt };

int LineasUsadas() {
  int n = 0;
  for (int i = 0; i < NumLineasAsig; ++i)
    if (const TLineaAsig* l = LineaAsig(i); l && l->id != Ninguno) ++n;
  return n;
}

// The subject lines, or the departments' plan rows.
int Filas(Donde d) {
  if (d != Donde::Depart) return LineasUsadas();
  int n = 0;
  for (int i = 0; i < NumAsigDeparts; ++i) n += AsigDeparts[i].id == i;
  return n;
}

// Whether some line names this abbreviation as its teacher, group or first room.
bool ConLineas(Donde d, const QString& abrev) {
  for (int i = 0; i < NumLineasAsig; ++i) {
    const TLineaAsig* l = LineaAsig(i);
    if (!l || l->id == Ninguno) continue;
    const std::string_view campo = d == Donde::Profes   ? plat::fieldView(l->PROF)
                                   : d == Donde::Grupos ? plat::fieldView(l->GRUP)
                                                        : plat::fieldView(l->AULA[0]);
    if (QString::fromLatin1(campo.data(), static_cast<int>(campo.size())).trimmed() == abrev)
      return true;
  }
  return false;
}

QMenuBar* Barra(TMainForm& m) {
  for (QMenuBar* b : m.findChildren<QMenuBar*>())
    if (b->isVisible()) return b;
  return nullptr;
}

// The Editar menu opened as the user opens it, then closed with Escape.
void AbreYCierraEditar(Programa& p, Apertura a) {
  TMainForm& m = p.Principal();
  QMenuBar* barra = Barra(m);
  QVERIFY(barra);
  QMenu* editar = nullptr;
  for (QMenu* menu : barra->findChildren<QMenu*>())
    if (menu->objectName() == QLatin1String("MEditar")) editar = menu;
  QVERIFY(editar);
  switch (a) {
    case Apertura::AltE:
      PulsaTecla(Qt::Key_E, Qt::AltModifier);
      QTRY_VERIFY(editar->isVisible());
      QVERIFY(editar->findChild<QAction*>() || !editar->actions().isEmpty());
      PulsaTecla(Qt::Key_Escape);
      break;
    case Apertura::ClicBarra:
      QTest::mouseClick(barra, Qt::LeftButton, Qt::NoModifier,
                        barra->actionGeometry(editar->menuAction()).center());
      QTRY_VERIFY(editar->isVisible());
      PulsaTecla(Qt::Key_Escape);
      break;
    case Apertura::SoloAlt:
      // Alt pressed and let go: the menu bar takes the keys; then Escape.
      QTest::sendKeyEvent(QTest::Press, m.windowHandle(), Qt::Key_Alt, QString(), Qt::AltModifier);
      QTest::sendKeyEvent(QTest::Release, m.windowHandle(), Qt::Key_Alt, QString(), Qt::NoModifier);
      QApplication::processEvents();
      break;
  }
  QTRY_VERIFY(!editar->isVisible());
  // The closed pop-up gives the activation back to the main window, as the desktop does
  // (the offscreen platform leaves it with the pop-up).
  if (QApplication::activeWindow() != &m) Activa(&m);
  // A second Escape leaves the menu bar, as the user does to go back to the grid.
  PulsaTecla(Qt::Key_Escape);
  QApplication::processEvents();
}

// The lines panel of that place shown, with at least two lines (a department's plan gets
// two rows typed in, counted in *antes); null when a step fails.
RejillaDatos* Panel(TMarcoDatos* datos, Donde d, int& antes) {
  RejillaDatos* g = nullptr;
  if (d == Donde::Depart) {
    // The department shown has no plan yet: two rows typed in, the second after Insert.
    ClicPestana(datos->PageControl, datos->TabDepart);
    if (!datos->PanelDepart) return nullptr;
    g = datos->PanelDepart->DBGridAsigDepart;
    QStringList asigs;
    for (int i = 0; i < NumNomAsigs && asigs.size() < 2; ++i)
      if (NomAsigs[i].id == i) {
        const std::string_view a = plat::fieldView(NomAsigs[i].ABREV);
        asigs << QString::fromLatin1(a.data(), static_cast<int>(a.size())).trimmed();
      }
    if (asigs.size() != 2) return nullptr;
    EscribeCelda(g, 0, QStringLiteral("ASIG"), asigs[0]);
    PulsaTecla(Qt::Key_Insert);
    if (g->model()->rowCount() != 2) return nullptr;
    EscribeCelda(g, g->currentIndex().row(), QStringLiteral("ASIG"), asigs[1]);
    antes += 2;
  } else if (d == Donde::Asig) {
    ClicPestana(datos->PageControl, datos->TabAsig);
    g = datos->DBGridAsig;
  } else {
    QWidget* tab = d == Donde::Profes   ? datos->TabProfes
                   : d == Donde::Grupos ? datos->TabGrupos
                                        : datos->TabAulas;
    RejillaDatos* registro = d == Donde::Profes   ? datos->DBGridProf
                             : d == Donde::Grupos ? datos->DBGridGrup
                                                  : datos->DBGridAula;
    g = d == Donde::Profes   ? datos->DBGridAsigProf
        : d == Donde::Grupos ? datos->DBGridAsigGrup
                             : datos->DBGridAsigAula;
    ClicPestana(datos->PageControl, tab);
    int fila =
        d == Donde::Profes ? Fila(registro, QStringLiteral("ABREV"), QStringLiteral("BG03")) : -1;
    for (int i = 0; fila < 0 && i < registro->model()->rowCount(); ++i) {
      const QString a = Celda(registro, i, QStringLiteral("ABREV")).trimmed();
      if (a != QStringLiteral("*") && ConLineas(d, a)) fila = i;
    }
    if (fila < 0) return nullptr;
    ClicCelda(registro, fila, "ABREV");
  }
  return g && g->model()->rowCount() >= 2 ? g : nullptr;
}

}  // namespace

class RecuperarLineaTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  void lineaVuelveTrasAbrirElMenu_data() {
    QTest::addColumn<int>("donde");
    QTest::addColumn<int>("apertura");
    const std::pair<const char*, Donde> dondes[] = {{"Profes", Donde::Profes},
                                                    {"Grupos", Donde::Grupos},
                                                    {"Aulas", Donde::Aulas},
                                                    {"Asignaturas", Donde::Asig},
                                                    {"Depart", Donde::Depart}};
    const std::pair<const char*, Apertura> aperturas[] = {
        {"Alt+E", Apertura::AltE}, {"clic", Apertura::ClicBarra}, {"Alt", Apertura::SoloAlt}};
    for (const auto& [nd, d] : dondes)
      for (const auto& [na, a] : aperturas)
        QTest::newRow(
            qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(nd), QLatin1String(na))))
            << static_cast<int>(d) << static_cast<int>(a);
  }

  void lineaVuelveTrasAbrirElMenu() {
    QFETCH(int, donde);
    QFETCH(int, apertura);
    const Donde d = static_cast<Donde>(donde);
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    int antes = 0;
    {
      Programa p;
      TMarcoDatos* datos = p.Abre(archivo);
      QVERIFY(datos);
      antes = Filas(d);
      RejillaDatos* g = Panel(datos, d, antes);
      QVERIFY(g);
      QVERIFY(g->model()->rowCount() >= 2);
      const int filas = g->model()->rowCount();
      // A line of the panel clicked, then Ctrl+S: it goes.
      ClicCelda(g, 1, "NHORAS");
      PulsaTecla(Qt::Key_S, Qt::ControlModifier);
      QCOMPARE(g->model()->rowCount(), filas - 1);
      if (d != Donde::Depart) QCOMPARE(Filas(d), antes - 1);
      QVERIFY(datos->Accion(QStringLiteral("MRecuperarLinea"))->isEnabled());

      AbreYCierraEditar(p, static_cast<Apertura>(apertura));
      if (QTest::currentTestFailed()) return;
      QVERIFY(datos->Accion(QStringLiteral("MRecuperarLinea"))->isEnabled());

      // Ctrl+R: the line is back.
      PulsaTecla(Qt::Key_R, Qt::ControlModifier);
      QCOMPARE(g->model()->rowCount(), filas);
      if (d != Donde::Depart) QCOMPARE(Filas(d), antes);
      QVERIFY(GuardaYCierra(p));
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    QCOMPARE(Filas(d), antes);
  }

  // The steps on escuela.dat: a line selected, Ctrl+S, Ctrl+R: the line is back once and
  // "Recuperar línea" is greyed, so a second Ctrl+R adds nothing; another line suppressed
  // makes it available again, for that line. In every lines panel; the file saved has the
  // lines it had.
  void recuperaUnaSolaVez_data() {
    QTest::addColumn<int>("donde");
    const std::pair<const char*, Donde> dondes[] = {{"Profes", Donde::Profes},
                                                    {"Grupos", Donde::Grupos},
                                                    {"Aulas", Donde::Aulas},
                                                    {"Asignaturas", Donde::Asig},
                                                    {"Depart", Donde::Depart}};
    for (const auto& [nd, d] : dondes) QTest::newRow(nd) << static_cast<int>(d);
  }

  void recuperaUnaSolaVez() {
    QFETCH(int, donde);
    const Donde d = static_cast<Donde>(donde);
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    int antes = 0;
    {
      Programa p;
      TMarcoDatos* datos = p.Abre(archivo);
      QVERIFY(datos);
      antes = Filas(d);
      RejillaDatos* g = Panel(datos, d, antes);
      QVERIFY(g);
      QAction* recuperar = datos->Accion(QStringLiteral("MRecuperarLinea"));
      const int filas = g->model()->rowCount();
      ClicCelda(g, 1, "NHORAS");
      PulsaTecla(Qt::Key_S, Qt::ControlModifier);
      QCOMPARE(g->model()->rowCount(), filas - 1);
      QVERIFY(recuperar->isEnabled());
      PulsaTecla(Qt::Key_R, Qt::ControlModifier);
      QCOMPARE(g->model()->rowCount(), filas);
      QVERIFY(!recuperar->isEnabled());
      // The same from the keys and from the menu of the main window: nothing more.
      PulsaTecla(Qt::Key_R, Qt::ControlModifier);
      QCOMPARE(g->model()->rowCount(), filas);
      recuperar->trigger();
      QCOMPARE(g->model()->rowCount(), filas);
      if (d != Donde::Depart) QCOMPARE(Filas(d), antes);

      // Another line suppressed: it may come back, once.
      ClicCelda(g, 0, "NHORAS");
      PulsaTecla(Qt::Key_S, Qt::ControlModifier);
      QCOMPARE(g->model()->rowCount(), filas - 1);
      QVERIFY(recuperar->isEnabled());
      PulsaTecla(Qt::Key_R, Qt::ControlModifier);
      PulsaTecla(Qt::Key_R, Qt::ControlModifier);
      QCOMPARE(g->model()->rowCount(), filas);
      QVERIFY(GuardaYCierra(p));
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    QCOMPARE(Filas(d), antes);
  }

  // Random Ctrl+S, Ctrl+R and clicks on the subject lines: every line suppressed comes back
  // at most once, so the grid and the saved file never hold more lines than a count kept
  // beside (each suppression one less, the first recovery after it one more).
  void suprimirYRecuperarAlAzar_data() {
    QTest::addColumn<quint32>("semilla");
    for (quint32 s : {3u, 2024u, 977u}) QTest::newRow(qPrintable(QString::number(s))) << s;
  }

  void suprimirYRecuperarAlAzar() {
    QFETCH(quint32, semilla);
    QRandomGenerator azar(semilla);
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    int esperadas = 0;
    {
      Programa p;
      TMarcoDatos* datos = p.Abre(archivo);
      QVERIFY(datos);
      int antes = LineasUsadas();
      RejillaDatos* g = Panel(datos, Donde::Asig, antes);
      QVERIFY(g);
      esperadas = g->model()->rowCount();
      QCOMPARE(esperadas, antes);
      bool recuperable = false;
      ClicCelda(g, 0, "NHORAS");
      for (int paso = 0; paso < 16; ++paso) {
        switch (azar.bounded(3)) {
          case 0:
            ClicCelda(g, static_cast<int>(azar.bounded(std::min(g->model()->rowCount(), 12))),
                      "NHORAS");
            break;
          case 1:
            PulsaTecla(Qt::Key_S, Qt::ControlModifier);
            --esperadas;
            recuperable = true;
            break;
          default:
            PulsaTecla(Qt::Key_R, Qt::ControlModifier);
            if (recuperable) ++esperadas;
            recuperable = false;
            break;
        }
        QCOMPARE(g->model()->rowCount(), esperadas);
        QCOMPARE(LineasUsadas(), esperadas);
      }
      QVERIFY(GuardaYCierra(p));
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    QCOMPARE(LineasUsadas(), esperadas);
  }
};

ESCENARIO_MAIN(RecuperarLineaTest)
#include "RecuperarLineaTest.moc"
