// A cell of a timetable cut by the view's edge, in every timetable view of the solution
// window at the sizes users have: a click on the part in sight selects it and scrolls it
// whole into sight, Ctrl+F then fixes its session (not the one selected before), and
// "Marcar" of the pop-up menu opened over the cut cell marks its session. The saved file
// holds what those commands left on that session, and nothing on the other. A drag that
// starts on a cut cell drops on the cell under the pointer at the release, in the grid as
// the user saw it: the placement report names that cell.
#include <vector>

#include <QAction>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QWindow>

#include "Escenario.h"
#include "editing/forms/TFormInforme.h"
#include "files/Config.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/qt/QtText.h"
#include "shell/forms/TMainForm.h"
#include "solution/Rejilla.h"
#include "solution/TextoCelda.h"
#include "solution/forms/TMarcoSoluc.h"
#include "solution/forms/TFormSelecAula.h"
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

// The school's bytes written to the file; false when they could not be.
bool Escribe(const std::filesystem::path& archivo, const QByteArray& bytes) {
  QFile f(QString::fromStdString(archivo.string()));
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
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

// A press as the window system delivers it, then the pointer moved to `suelta` (in
// steps, as a hand moves it) and released there.
void ArrastraEnRejilla(TRejillaHorario* g, QPoint pulsa, QPoint suelta) {
  QWindow* ventana = g->window()->windowHandle();
  auto enVentana = [g](QPoint p) { return g->viewport()->mapTo(g->window(), p); };
  QTest::mousePress(ventana, Qt::LeftButton, Qt::NoModifier, enVentana(pulsa));
  for (int k = 1; k <= 4; ++k)
    QTest::mouseMove(ventana, enVentana(pulsa + (suelta - pulsa) * k / 4));
  QTest::mouseRelease(ventana, Qt::LeftButton, Qt::NoModifier, enVentana(suelta));
  QApplication::processEvents();
}

// What the placement report names as the target of a drop onto the cell: " -> " and the
// day's name with the hour.
QString DestinoEnInforme(TRejillaHorario* g, int col, int fila) {
  int dia = 0, media = 0, entidad = 0;
  if (!PosicionCelda(*g->Estado(), col, fila, dia, media, entidad) || dia < 0 || dia >= 7)
    return {};
  return QStringLiteral(" -> ") + plat::toQString(plat::fieldView(NombresDias[dia])) +
         QLatin1Char('(') + QString::number((media + 2) * 0.5, 'f', 1) + QLatin1Char(')');
}

// The last row of the grid cut by the view's bottom edge (at least 8 px of it in sight,
// from the first row on): made so by moving the split above the solution panel, a few
// pixels at a time.
bool UltimaFilaCortada(TMainForm& m, TRejillaHorario* g) {
  auto* division = m.findChild<QSplitter*>(QStringLiteral("SplitHor"));
  if (!division) return false;
  for (int k = 0; k < 300; ++k) {
    g->PonCelda(1, 1);
    const TGeometriaRejilla& geo = g->Geometria();
    const TRect r = geo.RectCelda(1, geo.NumFilas - 1);
    if (geo.PrimeraFila == 1 && r.top < g->AltoVista() - 8 && r.bottom >= g->AltoVista())
      return true;
    QList<int> alturas = division->sizes();
    if (alturas.size() != 2) return false;
    const int paso = r.top >= g->AltoVista() - 8 ? 3 : -3;
    alturas[0] -= paso;
    alturas[1] += paso;
    if (alturas[0] < 0 || alturas[1] < 0) return false;
    division->setSizes(alturas);
    QApplication::processEvents();
  }
  return false;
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
    QVERIFY(Escribe(archivo, conHorario_));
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

  // Drags pressed on a cell of the last row, cut by the view's bottom edge: released within
  // the drag distance (a click: the cell comes whole into sight, nothing moves), on a whole
  // cell, on another cut cell of that row, and below the last row (nothing happens). Every
  // report is answered "&No poner", so the saved file holds the timetable as it was.
  void arrastreDesdeCeldaCortada_data() {
    QTest::addColumn<QString>("destino");
    QTest::addRow("dentro de la distancia") << "distancia";
    QTest::addRow("a una celda entera") << "entera";
    QTest::addRow("a otra celda cortada") << "cortada";
    QTest::addRow("bajo la ultima fila") << "bajo";
  }

  void arrastreDesdeCeldaCortada() {
    QFETCH(QString, destino);
    Carpeta carpeta;
    const auto archivo = carpeta.Ruta() / "escuela.dat";
    QVERIFY(Escribe(archivo, conHorario_));
    int pieza = -1, posicion = -1;
    {
      Programa p;
      QVERIFY(AbreConHorario(p, archivo));
      TMainForm& m = p.Principal();
      m.resize(1366 - (m.frameGeometry().width() - m.width()), 600);
      TMarcoSoluc* w = ListaMarcoSoluc[0];
      QVERIFY(w);
      Activa(w->Rejilla());
      ClicPestana(w->PageControl(),
                  w->PageControl()->findChild<QWidget*>(QStringLiteral("TabGrupo")));
      TRejillaHorario* g = w->Rejilla();
      QVERIFY(g);
      QVERIFY2(UltimaFilaCortada(m, g), "the last row never cut");
      const TGeometriaRejilla& geo = g->Geometria();
      const int ultima = geo.NumFilas - 1;

      // The source: a session of the cut row, in a column whole in sight; the targets:
      // a session of another ring above it and one in the cut row.
      CeldaHorario fuente, entera, cortada;
      for (int c = 1; c < geo.NumColumnas && fuente.pieza < 0; ++c) {
        const int q = PiezaDeCelda(w, g, c, ultima);
        if (q >= 0 && geo.RectCelda(c, ultima).right < g->AnchoVista() &&
            !(Sesiones[q].Indicadores & IndFijada))
          fuente = {c, ultima, q};
      }
      QVERIFY2(fuente.pieza >= 0, "no session in the cut row");
      auto otra = [&](int q) { return q >= 0 && CabezaAnillo(q) != CabezaAnillo(fuente.pieza); };
      for (int c = 1; c < geo.NumColumnas; ++c) {
        if (geo.RectCelda(c, ultima).right >= g->AnchoVista()) break;
        if (cortada.pieza < 0 && otra(PiezaDeCelda(w, g, c, ultima)))
          cortada = {c, ultima, PiezaDeCelda(w, g, c, ultima)};
        for (int r = ultima - 1; r >= 1 && entera.pieza < 0 && c != fuente.col; --r)
          if (otra(PiezaDeCelda(w, g, c, r))) entera = {c, r, PiezaDeCelda(w, g, c, r)};
      }
      QVERIFY(entera.pieza >= 0 && cortada.pieza >= 0);
      pieza = fuente.pieza;
      posicion = Sesiones[pieza].Posicion;

      const QPoint pulsa = EnSuParteVisible(g, fuente);
      QPoint suelta;
      QString esperado;  // the target the report names; none: no report
      if (destino == QLatin1String("distancia")) {
        suelta = pulsa + QPoint(1, 1);
      } else if (destino == QLatin1String("entera")) {
        suelta = EnSuParteVisible(g, entera);
        esperado = DestinoEnInforme(g, entera.col, entera.fila);
      } else if (destino == QLatin1String("cortada")) {
        suelta = EnSuParteVisible(g, cortada);
        esperado = DestinoEnInforme(g, cortada.col, cortada.fila);
      } else {
        suelta = QPoint(pulsa.x(), geo.RectCelda(fuente.col, ultima).bottom + 6);
      }

      // Each report read and refused; a room asked for is taken (any offered).
      QStringList informes;
      QTimer reloj;
      QObject::connect(&reloj, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* f = qobject_cast<TFormSelecAula*>(modal)) {
          QTest::mouseClick(f->BOK->isHidden() ? f->BCancelar : f->BOK, Qt::LeftButton);
        } else if (auto* f = qobject_cast<TFormInforme*>(modal)) {
          for (QListWidget* l : f->findChildren<QListWidget*>())
            for (int i = 0; i < l->count(); ++i)
              if (l->item(i)->text().startsWith(QStringLiteral("Para poner ")))
                informes << l->item(i)->text();
          f->findChild<QPushButton*>(QStringLiteral("BNoPoner"))->click();
        }
      });
      reloj.start(0);
      ArrastraEnRejilla(g, pulsa, suelta);
      QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 10000));
      reloj.stop();

      if (esperado.isEmpty()) {
        QVERIFY2(informes.isEmpty(), qPrintable(informes.join(QLatin1Char('|'))));
      } else {
        QVERIFY2(!informes.isEmpty(), "no placement report");
        QVERIFY2(informes.first().trimmed().endsWith(esperado),
                 qPrintable(informes.first() + QStringLiteral(" / ") + esperado));
      }
      if (destino == QLatin1String("distancia")) {
        // A click: the cell selected and whole in sight.
        QCOMPARE(QPoint(g->Col(), g->Row()), QPoint(fuente.col, fuente.fila));
        QVERIFY(geo.CompletamenteVisible(fuente.col, fuente.fila, g->AnchoVista(), g->AltoVista()));
        QCOMPARE(g->Estado()->Config->SesionSel, fuente.pieza);
      }
      QCOMPARE(int(Sesiones[pieza].Posicion), posicion);
      QVERIFY(GuardaYCierra(p));
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
    QCOMPARE(int(Sesiones[pieza].Posicion), posicion);
  }

 private:
  QByteArray conHorario_;
};

ESCENARIO_MAIN(CeldaCortadaTest)
#include "CeldaCortadaTest.moc"
