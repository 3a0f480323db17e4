// A cell of a timetable cut by the view's edge, in every timetable view of the solution
// window at the sizes users have: a click on the part in sight selects it and scrolls it
// whole into sight, Ctrl+F then fixes its session (not the one selected before), and
// "Marcar" of the pop-up menu opened over the cut cell marks its session. The saved file
// holds what those commands left on that session, and nothing on the other.
#include <vector>

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QScrollBar>
#include <QTabWidget>
#include <QWindow>

#include "Escenario.h"
#include "model/Modelo.h"
#include "shell/forms/TMainForm.h"
#include "solution/Rejilla.h"
#include "solution/TextoCelda.h"
#include "solution/forms/TMarcoSoluc.h"
#include "solution/forms/TRejillaHorario.h"

using namespace escenario;

namespace {

// The piece a cell of the grid shows (its first half), -1 none.
int PiezaDeCelda(TMarcoSoluc* w, TRejillaHorario* g, int col, int fila) {
  int dia = 0, media = 0, entidad = 0;
  if (!g->Estado() || !PosicionCelda(*g->Estado(), col, fila, dia, media, entidad)) return -1;
  const TEntidad* t = w->TablaEntidad();
  if (!t || !t[entidad].Ocupacion) return -1;
  return t[entidad].Ocupacion[dia * 2 * NumHoras + media];
}

struct CeldaHorario {
  int col = 0, fila = 0, pieza = -1;
};

// A cell holding a piece that the view shows only in part (cut at its right or bottom
// edge) and one shown whole, of a piece not placed with it (another ring: a flag set on
// one is set on its whole ring); false when the view has none.
bool CeldasDeLaVista(TMarcoSoluc* w, TRejillaHorario* g, CeldaHorario& cortada,
                     CeldaHorario& entera) {
  const TGeometriaRejilla& geo = g->Geometria();
  cortada = entera = CeldaHorario{};
  std::vector<CeldaHorario> enteras;
  for (int r = geo.PrimeraFila; r < geo.NumFilas; ++r)
    for (int c = geo.PrimeraColumna; c < geo.NumColumnas; ++c) {
      const TRect rect = geo.RectCelda(c, r);
      if (rect.width() <= 0 || rect.left >= g->AnchoVista() - 4 || rect.top >= g->AltoVista() - 4)
        continue;
      const int pieza = PiezaDeCelda(w, g, c, r);
      if (pieza < 0) continue;
      if (!geo.CompletamenteVisible(c, r, g->AnchoVista(), g->AltoVista())) {
        if (cortada.pieza < 0) cortada = {c, r, pieza};
      } else {
        enteras.push_back({c, r, pieza});
      }
    }
  if (cortada.pieza < 0) return false;
  for (const CeldaHorario& e : enteras)
    if (CabezaAnillo(cortada.pieza) != CabezaAnillo(e.pieza)) {
      entera = e;
      return true;
    }
  return false;
}

// A point of the cell's part in sight, near its top left corner.
QPoint EnSuParteVisible(TRejillaHorario* g, const CeldaHorario& c) {
  const TRect r = g->Geometria().RectCelda(c.col, c.fila);
  return {r.left + 3, r.top + 3};
}

// A click as the window system delivers it: through the grid's window, so that a right
// press brings the pop-up menu as a desktop's does.
void ClicEnRejilla(TRejillaHorario* g, QPoint punto, Qt::MouseButton boton) {
  QWidget* ventana = g->window();
  QTest::mouseClick(ventana->windowHandle(), boton, Qt::NoModifier,
                    g->viewport()->mapTo(ventana, punto));
  QApplication::processEvents();
}

}  // namespace

class CeldaCortadaTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  // The example school with a timetable made once (generated when it has none), for every
  // case to start from.
  void initTestCase() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    {
      Programa p;
      QVERIFY(p.Abre(archivo));
      bool colocada = false;
      for (int i = 0; i <= UltimaSesion && !colocada; ++i) colocada = Sesiones[i].Posicion >= 0;
      if (!colocada) {
        QVERIFY(GeneraTodas(p));
        p.Orden("MSalvarDatos");
      }
      SolucionModificada = DatosModificados = false;
      QVERIFY(p.Cierra());
    }
    QFile f(QString::fromStdString(archivo.string()));
    QVERIFY(f.open(QIODevice::ReadOnly));
    conHorario_ = f.readAll();
    QVERIFY(!conHorario_.isEmpty());
  }

  void clicEnCeldaCortada_data() {
    QTest::addColumn<int>("ancho");
    QTest::addColumn<int>("alto");
    QTest::addColumn<QString>("pestana");
    for (const char* pestana :
         {"TabProfe", "TabGrupo", "TabAula", "TabProfes", "TabGrupos", "TabAulas"})
      QTest::addRow("%s, 1366 x 768", pestana) << 1366 << 768 << pestana;
    for (const char* pestana : {"TabGrupo", "TabProfes"})
      QTest::addRow("%s, 1600 x 1000", pestana) << 1600 << 1000 << pestana;
  }

  void clicEnCeldaCortada() {
    QFETCH(int, ancho);
    QFETCH(int, alto);
    QFETCH(QString, pestana);
    Carpeta carpeta;
    const auto archivo = carpeta.Ruta() / "escuela.dat";
    {
      QFile f(QString::fromStdString(archivo.string()));
      QVERIFY(f.open(QIODevice::WriteOnly));
      QCOMPARE(f.write(conHorario_), conHorario_.size());
    }
    CeldaHorario cortada, entera;
    uint8_t antesCortada = 0, antesEntera = 0, despuesCortada = 0;
    {
      Programa p;
      QVERIFY(AbreConHorario(p, archivo));
      TMainForm& m = p.Principal();
      m.resize(ancho - (m.frameGeometry().width() - m.width()),
               alto - (m.frameGeometry().height() - m.height()));
      QVERIFY(Espera([&] { return m.frameGeometry().height() <= alto; }, 2000));
      TMarcoSoluc* w = ListaMarcoSoluc[0];
      QVERIFY(w);
      Activa(w->Rejilla());
      ClicPestana(w->PageControl(), w->PageControl()->findChild<QWidget*>(pestana));
      TRejillaHorario* g = w->Rejilla();
      QVERIFY(g);
      // A view whose cells all fit is made lower, as a smaller screen or taller cells
      // would make it, until one is cut.
      bool hay = CeldasDeLaVista(w, g, cortada, entera);
      for (int k = 0; k < 30 && !hay; ++k) {
        m.resize(m.width() - (k % 2 ? 29 : 0), m.height() - (k % 2 ? 0 : 23));
        QApplication::processEvents();
        g->PonCelda(1, 1);
        hay = CeldasDeLaVista(w, g, cortada, entera);
      }
      QVERIFY2(hay, "no cut cell with a session");
      antesCortada = Sesiones[cortada.pieza].Indicadores & (IndFijada | IndMarcada);
      antesEntera = Sesiones[entera.pieza].Indicadores & (IndFijada | IndMarcada);
      const TConfigCelda& config = *g->Estado()->Config;

      // The whole cell, then the cut one: it is the selected cell, now whole in sight.
      ClicEnRejilla(g, EnSuParteVisible(g, entera), Qt::LeftButton);
      QCOMPARE(config.SesionSel, entera.pieza);
      const int primeraFila = g->Geometria().PrimeraFila;
      const int primeraColumna = g->Geometria().PrimeraColumna;
      ClicEnRejilla(g, EnSuParteVisible(g, cortada), Qt::LeftButton);
      QCOMPARE(QPoint(g->Col(), g->Row()), QPoint(cortada.col, cortada.fila));
      QCOMPARE(config.SesionSel, cortada.pieza);
      QVERIFY(g->Geometria().CompletamenteVisible(cortada.col, cortada.fila, g->AnchoVista(),
                                                  g->AltoVista()));
      // The release of that click did not drag the session to the cell now under it.
      QCOMPARE(PiezaDeCelda(w, g, cortada.col, cortada.fila), cortada.pieza);

      // Ctrl+F fixes the session of the cell clicked.
      QTest::keyClick(g, Qt::Key_F, Qt::ControlModifier);
      QCOMPARE(Sesiones[cortada.pieza].Indicadores & IndFijada,
               (antesCortada & IndFijada) ^ IndFijada);
      QCOMPARE(Sesiones[entera.pieza].Indicadores & IndFijada, antesEntera & IndFijada);

      // The view as it was (the cell cut again), the whole cell selected, then "Marcar"
      // from the pop-up menu opened over the cut cell.
      g->PonCelda(1, 1);
      g->verticalScrollBar()->setValue(primeraFila);
      g->horizontalScrollBar()->setValue(primeraColumna);
      QApplication::processEvents();
      QVERIFY(!g->Geometria().CompletamenteVisible(cortada.col, cortada.fila, g->AnchoVista(),
                                                   g->AltoVista()));
      ClicEnRejilla(g, EnSuParteVisible(g, entera), Qt::LeftButton);
      QCOMPARE(config.SesionSel, entera.pieza);
      ClicEnRejilla(g, EnSuParteVisible(g, cortada), Qt::RightButton);
      QVERIFY(Espera([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }, 5000));
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      QCOMPARE(menu->objectName(), QStringLiteral("PopupMenuSol"));
      QAction* marcar = menu->findChild<QAction*>(QStringLiteral("MMarcar"));
      if (!marcar)
        for (QAction* a : menu->actions())
          if (a->objectName() == QLatin1String("MMarcar")) marcar = a;
      QVERIFY(marcar && marcar->isEnabled());
      QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(marcar).center());
      QVERIFY(Espera([] { return !QApplication::activePopupWidget(); }, 5000));
      QCOMPARE(Sesiones[cortada.pieza].Indicadores & IndMarcada,
               (antesCortada & IndMarcada) ^ IndMarcada);
      QCOMPARE(Sesiones[entera.pieza].Indicadores & IndMarcada, antesEntera & IndMarcada);
      despuesCortada = Sesiones[cortada.pieza].Indicadores & (IndFijada | IndMarcada);
      QVERIFY(GuardaYCierra(p));
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
    QCOMPARE(Sesiones[cortada.pieza].Indicadores & (IndFijada | IndMarcada), despuesCortada);
    QCOMPARE(Sesiones[entera.pieza].Indicadores & (IndFijada | IndMarcada), antesEntera);
  }

 private:
  QByteArray conHorario_;
};

ESCENARIO_MAIN(CeldaCortadaTest)
#include "CeldaCortadaTest.moc"
