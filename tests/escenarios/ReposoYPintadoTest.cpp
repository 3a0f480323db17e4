// An idle program rests, and a click paints once. The example school generated, its
// docked solution window walked over Grupo, "Sin colocar", Comentarios and Grupo, and a
// floating one opened (Soluciones > "Nuevo marco de Soluciones"): while nobody acts, no
// list is shown anew and no timetable painted, however many turns the event loop takes. A
// click on a timetable tab paints that tab's timetable once, the first time and later.
// Counted in turns of the event loop and in paint events, never in time.
#include <QAbstractItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <memory>
#include <vector>

#include "Escenario.h"
#include "shell/forms/TMainForm.h"
#include "solution/forms/TMarcoSoluc.h"
#include "solution/forms/TRejillaHorario.h"

using namespace escenario;

namespace {

// Counts the paint events a widget receives.
class CuentaPintadas : public QObject {
 public:
  explicit CuentaPintadas(QWidget* w) { w->installEventFilter(this); }
  int n = 0;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++n;
    return false;
  }
};

// Every list reset and every timetable paint of the open solution windows, from now on.
class Actividad {
 public:
  Actividad() {
    for (TMarcoSoluc* w : ListaMarcoSoluc) {
      if (!w) continue;
      for (QTableView* v : w->findChildren<QTableView*>()) {
        QAbstractItemModel* m = v->model();
        if (!m) continue;
        conexiones_.push_back(
            QObject::connect(m, &QAbstractItemModel::modelReset, [this] { ++recargas_; }));
      }
      for (TRejillaHorario* g : w->findChildren<TRejillaHorario*>())
        pintadas_.push_back(std::make_unique<CuentaPintadas>(g->viewport()));
    }
  }
  ~Actividad() {
    for (const auto& c : conexiones_) QObject::disconnect(c);
  }
  int Recargas() const { return recargas_; }
  int Pintadas() const {
    int n = 0;
    for (const auto& p : pintadas_) n += p->n;
    return n;
  }

 private:
  int recargas_ = 0;
  std::vector<QMetaObject::Connection> conexiones_;
  std::vector<std::unique_ptr<CuentaPintadas>> pintadas_;
};

void Vueltas(int n) {
  for (int k = 0; k < n; ++k) QApplication::processEvents();
}

QWidget* Pagina(TMarcoSoluc* w, const char* nombre) {
  return w->PageControl()->findChild<QWidget*>(QString::fromLatin1(nombre));
}

}  // namespace

class ReposoYPintadoTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  void enReposoConMarcoFlotante() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    Programa p;
    QVERIFY(AbreConHorario(p, archivo, true));
    TMarcoSoluc* w = ListaMarcoSoluc[0];
    QVERIFY(w);
    for (const char* pagina : {"TabGrupo", "TabSinColocar", "TabComent", "TabGrupo"}) {
      QWidget* pg = Pagina(w, pagina);
      QVERIFY2(pg, pagina);
      ClicPestana(w->PageControl(), pg);
    }
    p.Orden("MMarcoSoluciones");
    TMarcoSoluc* flotante = ListaMarcoSoluc[1];
    QVERIFY(flotante && flotante->isWindow() && flotante->isVisible());
    // The user looks at the window once the desktop shows it: mapped, drawn and holding the
    // focus. A desktop answers the map and the focus in its own time (late on a loaded
    // machine), and each answer paints (the window shown, both windows' colours of an
    // active and an inactive window): those paints belong to the opening, not to the rest.
    QVERIFY(QTest::qWaitForWindowExposed(flotante));
    Activa(flotante);
    // What the commands set off is done within a few turns.
    Vueltas(50);
    {
      Actividad actividad;
      Vueltas(400);
      QCOMPARE(actividad.Recargas(), 0);
      QCOMPARE(actividad.Pintadas(), 0);
    }
    // The floating window on its own "Sin colocar" beside the docked one: still at rest.
    Activa(flotante);
    ClicPestana(flotante->PageControl(), Pagina(flotante, "TabSinColocar"));
    Activa(w);
    ClicPestana(w->PageControl(), Pagina(w, "TabSinColocar"));
    Vueltas(50);
    {
      Actividad actividad;
      Vueltas(400);
      QCOMPARE(actividad.Recargas(), 0);
      QCOMPARE(actividad.Pintadas(), 0);
    }
    flotante->close();
    QVERIFY(GuardaYCierra(p));
    QCOMPARE(GruposLeidos(archivo), 36);
  }

  // Each timetable tab of the docked window clicked twice round: its timetable is painted
  // once per click; the first click on a tab after opening the school (its page laid out
  // for the first time) at most twice, the first tab clicked once.
  void unaPintadaPorClic() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    Programa p;
    QVERIFY(AbreConHorario(p, archivo, true));
    TMarcoSoluc* w = ListaMarcoSoluc[0];
    QVERIFY(w);
    Vueltas(20);
    QTabWidget* pestanas = w->PageControl();
    const int inicial = pestanas->currentIndex();
    QStringList pintadas, esperadas;
    for (int vuelta = 0; vuelta < 2; ++vuelta)
      for (int k = 1; k <= 6; ++k) {
        const int i = (std::max(inicial, 0) + k) % 6;
        TRejillaHorario* g = w->RejillaVista(i + 1);
        QVERIFY(g);
        CuentaPintadas cuenta(g->viewport());
        ClicPestana(pestanas, pestanas->widget(i));
        Vueltas(20);
        QCOMPARE(w->Rejilla(), g);
        const QString tab = pestanas->widget(i)->objectName();
        const bool primera = vuelta == 0 && k > 1 && i != inicial;
        const bool admitida = cuenta.n == 1 || (primera && cuenta.n == 2);
        pintadas << QStringLiteral("%1:%2").arg(tab).arg(cuenta.n);
        esperadas << QStringLiteral("%1:%2").arg(tab).arg(admitida ? cuenta.n : 1);
      }
    QCOMPARE(pintadas, esperadas);
    QVERIFY(GuardaYCierra(p));
  }
};

ESCENARIO_MAIN(ReposoYPintadoTest)
#include "ReposoYPintadoTest.moc"
