// The main window's panels over the example school in the assembled program: the data and
// solution panels take the window's width and grow with it, the info panel opens only
// for a side window, the timetable cells keep their layout's width in a wider panel, the
// splitters are where the user left them after a restart, and the Potencia slider has its
// numbers under its stops.
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QSplitter>
#include <QSplitterHandle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include "Escenario.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "engine/forms/TFormGenerar.h"
#include "platform/qt/MarcasDeslizador.h"
#include "shell/forms/TMainForm.h"
#include "solution/forms/TMarcoSoluc.h"
#include "solution/forms/TRejillaHorario.h"

using namespace escenario;

namespace {

// Drags a splitter's handle by delta pixels, as the mouse does.
void Arrastra(QSplitter* s, int delta) {
  QSplitterHandle* asa = s->handle(1);
  QVERIFY(asa);
  ArrastraAsa(asa, delta);
}

void Redimensiona(TMainForm& m, int ancho, int alto) {
  m.resize(ancho, alto);
  QVERIFY(Espera([&] { return m.width() == ancho && m.height() == alto; }, 2000));
  QApplication::processEvents();
}

}  // namespace

class PanelesTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  void losPanelesCrecenConLaVentana() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    Programa p;
    TMainForm& m = p.Principal();
    TMarcoDatos* d = p.Abre(archivo);
    QVERIFY(d);
    QVERIFY(Espera([&] { return Horario(m) != nullptr; }, 5000));
    // A tab without a side window: the info panel is closed, the others take the width.
    ClicPestana(d->PageControl, d->TabComent);
    Redimensiona(m, 900, 700);
    QCOMPARE(m.PanelInfo->width(), 0);
    const int total = m.SplitVert->width();
    QCOMPARE(m.PanelDat->width(), total);
    QCOMPARE(m.PanelSol->width(), total);
    const int celda = Horario(m)->Geometria().AnchoCelda;
    const int columnas = Horario(m)->Geometria().NumColumnas;
    QVERIFY(columnas > 1);

    Redimensiona(m, 1400, 800);
    QCOMPARE(m.PanelInfo->width(), 0);
    QCOMPARE(m.SplitVert->width(), total + 500);
    QCOMPARE(m.PanelDat->width(), total + 500);
    QCOMPARE(m.PanelSol->width(), total + 500);
    // The cells keep the width of their layout in the wider panel, all of them in view.
    const TRejillaHorario* h = Horario(m);
    QCOMPARE(h->Geometria().AnchoCelda, celda);
    QVERIFY(h->Geometria().AnchoTotal() < h->AnchoVista());
    QVERIFY(h->Geometria().CompletamenteVisible(columnas - 1, 1, h->AnchoVista(), h->AltoVista()));

    // A tab with its side window opens the info panel; the data panel keeps the rest. (The
    // teachers' first row is "*", which hides the editor: the groups' tab shows it.)
    ClicPestana(d->PageControl, d->TabGrupos);
    QVERIFY(m.PanelInfo->width() > 0);
    QCOMPARE(m.PanelInfo->width(), m.AnchoInfoLateral());
    QVERIFY(m.PanelDat->width() >= m.PanelInfo->width());
    QCOMPARE(m.PanelDat->width() + m.PanelInfo->width() + m.SplitVert->handleWidth(),
             m.SplitVert->width());
    // Growing the window widens the data panel, not the info panel.
    const int info = m.PanelInfo->width();
    const int datos = m.PanelDat->width();
    Redimensiona(m, 1500, 800);
    QCOMPARE(m.PanelInfo->width(), info);
    QCOMPARE(m.PanelDat->width(), datos + 100);
    ClicPestana(d->PageControl, d->TabComent);
    QCOMPARE(m.PanelInfo->width(), 0);
    QCOMPARE(m.PanelDat->width(), m.SplitVert->width());
  }

  void losSeparadoresVuelvenDondeSeDejaron() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    int info = 0, solucion = 0;
    {
      Programa p;
      TMainForm& m = p.Principal();
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabGrupos);
      QVERIFY(m.PanelInfo->width() > 0);
      QApplication::processEvents();
      const int infoAntes = m.PanelInfo->width();
      const int solAntes = m.PanelSol->height();
      Arrastra(m.SplitVert, -60);
      Arrastra(m.SplitHor, -40);
      info = m.PanelInfo->width();
      solucion = m.PanelSol->height();
      QCOMPARE(info, infoAntes + 60);
      QCOMPARE(solucion, solAntes + 40);
      QVERIFY(p.Cierra());
    }
    {
      Programa p;
      TMainForm& m = p.Principal();
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      QCOMPARE(m.PanelSol->height(), solucion);
      ClicPestana(d->PageControl, d->TabComent);
      QCOMPARE(m.PanelInfo->width(), 0);
      ClicPestana(d->PageControl, d->TabGrupos);
      QCOMPARE(m.PanelInfo->width(), info);
      QVERIFY(p.Cierra());
    }
  }

  // "Ver solo Solución" on the window size of the layouts: the solution panel takes the
  // height, but the data window keeps its tab strip whole, so a click on a tab still
  // shows that page; the school is saved as it stands.
  void soloSolucionDejaVerLasPestanasDeDatos() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    {
      Programa p;
      TMainForm& m = p.Principal();
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      QVERIFY(Espera([&] { return Horario(m) != nullptr; }, 5000));
      Redimensiona(m, 1220, 576);
      QTest::mouseClick(m.SBLayout3, Qt::LeftButton);
      QApplication::processEvents();
      QVERIFY(m.AlturaSolActual() > m.PanelDat->height());
      QTabBar* barra = d->PageControl->tabBar();
      const QRect enPanel(barra->mapTo(m.PanelDat, QPoint(0, 0)), barra->size());
      QVERIFY2(m.PanelDat->rect().contains(enPanel),
               qPrintable(QStringLiteral("tabs %1..%2 in a panel %3 high")
                              .arg(enPanel.top())
                              .arg(enPanel.bottom())
                              .arg(m.PanelDat->height())));
      // Every caption shown fits its tab.
      for (int i = 0; i < barra->count(); ++i)
        if (barra->isTabVisible(i))
          QVERIFY2(barra->tabRect(i).height() >= barra->fontMetrics().height(),
                   qPrintable(QStringLiteral("tab %1: %2 high, bar %3 high")
                                  .arg(i)
                                  .arg(barra->tabRect(i).height())
                                  .arg(barra->height())));
      ClicPestana(d->PageControl, d->TabGrupos);
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
  }

  void potenciaConSusNumerosBajoLasMarcas() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    Programa p;
    QVERIFY(p.Abre(archivo));
    RespondeSiempre respuestas;
    bool vista = false;
    AlAbrirse<TFormGenerar>([&vista](TFormGenerar* f) {
      QSlider* s = f->TrackBarPotencia;
      auto* marcas = f->findChild<plat::MarcasDeslizador*>(QStringLiteral("LMarcasPotencia"));
      QVERIFY(marcas);
      QCOMPARE(static_cast<int>(marcas->Etiquetas().size()), 6);
      int antes = -1;
      for (int v = 1; v <= 6; ++v) {
        QLabel* l = marcas->Etiquetas()[static_cast<std::size_t>(v - 1)];
        QCOMPARE(l->text(), QString::number(v));
        QVERIFY(l->isVisible());
        // The label's centre, over the slider: a middle click there sets that value.
        const QPoint centro = s->mapFromGlobal(l->mapToGlobal(l->rect().center()));
        QVERIFY(centro.x() > antes);
        antes = centro.x();
        QVERIFY(l->geometry().top() >= 0 && l->y() + l->height() <= marcas->height());
        QVERIFY(marcas->y() > s->y());
        s->setValue(v == 1 ? 6 : 1);
        QTest::mouseClick(s, Qt::MiddleButton, {}, QPoint(centro.x(), s->height() / 2));
        QCOMPARE(s->value(), v);
      }
      vista = true;
      QTest::mouseClick(f->BSalir, Qt::LeftButton);
    });
    p.Orden("MPonerTodas");
    QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 10000));
    QVERIFY(vista);
  }
};

ESCENARIO_MAIN(PanelesTest)
#include "PanelesTest.moc"
