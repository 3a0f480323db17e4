// The split between the data and the solution panels, and the side panel's, stay where
// the user sees them: taller cells (Ctrl+D, a line more a cell), "Salvar datos como",
// "Salvar datos", a click on another tab of the solution window and a print preview closed
// move neither, and the timetable keeps its first row in sight. The school saved under its
// new name reads back.
// A view made taller shows no empty band under the last row while rows above it are
// scrolled away.
#include <QPushButton>
#include <QToolButton>
#include <QSpinBox>
#include <QSplitter>
#include <cstring>

#include "Escenario.h"
#include "files/ConfigCelda.h"
#include "model/Modelo.h"
#include "printing/forms/TFormConfCelda.h"
#include "printing/forms/TFormSelecImprimir.h"
#include "printing/forms/TFormVistaPrevia.h"
#include "shell/forms/TMainForm.h"
#include "solution/Rejilla.h"
#include "solution/forms/TMarcoSoluc.h"
#include "solution/forms/TRejillaHorario.h"

using namespace escenario;
namespace fs = std::filesystem;

namespace {

// The split above the solution panel dragged until the timetable's view is `alto` high;
// false when the panel cannot give it.
bool VistaDeAlto(QSplitter* division, TRejillaHorario* g, int alto) {
  for (int k = 0; k < 5 && g->AltoVista() != alto; ++k) {
    QList<int> alturas = division->sizes();
    const int delta = alto - g->AltoVista();
    alturas[0] -= delta;
    alturas[1] += delta;
    if (alturas[0] < 0 || alturas[1] < 0) return false;
    division->setSizes(alturas);
    QApplication::processEvents();
  }
  return g->AltoVista() == alto;
}

}  // namespace

class DivisionQuietaTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  void ningunaOrdenMueveLaDivision_data() {
    QTest::addColumn<int>("ancho");
    QTest::addColumn<int>("alto");
    QTest::addRow("1366 x 768") << 1366 << 768;
    QTest::addRow("1600 x 1000") << 1600 << 1000;
  }

  void ningunaOrdenMueveLaDivision() {
    QFETCH(int, ancho);
    QFETCH(int, alto);
    Carpeta carpeta;
    const fs::path archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    const fs::path otro = carpeta.Ruta() / "otra.dat";
    {
      Programa p;
      QVERIFY(AbreConHorario(p, archivo, true));
      TMainForm& m = p.Principal();
      m.resize(ancho - (m.frameGeometry().width() - m.width()),
               alto - (m.frameGeometry().height() - m.height()));
      QApplication::processEvents();
      auto* hor = m.findChild<QSplitter*>(QStringLiteral("SplitHor"));
      auto* vert = m.findChild<QSplitter*>(QStringLiteral("SplitVert"));
      QVERIFY(hor && vert);
      TMarcoSoluc* w = ListaMarcoSoluc[0];
      QVERIFY(w);
      TRejillaHorario* g = w->Rejilla();
      PulsaCelda(g, 1, 1);
      const QList<int> alturas = hor->sizes(), anchos = vert->sizes();
      QVERIFY(alturas.value(1) > 0);
      auto quieta = [&](const char* tras) {
        QApplication::processEvents();
        QVERIFY2(hor->sizes() == alturas && vert->sizes() == anchos, tras);
        QCOMPARE(g->Geometria().PrimeraFila, 1);
      };

      // Ctrl+D: the cell layout designer, a line more a cell, OK.
      const int vista = w->Vista();
      bool mas = false;
      AlAbrirse<TFormConfCelda>([&](TFormConfCelda* d) {
        Activa(d);
        const int n = d->SpinNLin->value();
        QTest::mouseClick(d->SpinNLin, Qt::LeftButton);
        PulsaTecla(Qt::Key_Up);
        mas = d->SpinNLin->value() > n;
        QTest::mouseClick(d->BOK, Qt::LeftButton);
      });
      Activa(g);
      PulsaTecla(Qt::Key_D, Qt::ControlModifier);
      QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 10000));
      QVERIFY(mas);
      QCOMPARE(w->Vista(), vista);
      quieta("Ctrl+D");

      EligeArchivo(otro);
      p.Orden("MSalvarDatosComo");
      QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 20000));
      QVERIFY(fs::exists(otro));
      quieta("Salvar datos como");

      p.Orden("MSalvarDatos");
      QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 20000));
      quieta("Salvar datos");

      QTabWidget* pestanas = w->PageControl();
      const int pagina = pestanas->currentIndex();
      ClicPestana(pestanas, pestanas->widget((pagina + 1) % pestanas->count()));
      ClicPestana(pestanas, pestanas->widget(pagina));
      quieta("a tab");

      // Imprimir: the teacher's timetable in the preview, which the user closes.
      const TEntidad& prof = Profesores[w->EntidadActual()];
      const QString abrev =
          QString::fromLatin1(prof.ABREV, static_cast<int>(strnlen(prof.ABREV, sizeof prof.ABREV)));
      bool previa = false;
      AlAbrirse<TFormSelecImprimir>([&](TFormSelecImprimir* s) {
        QTest::mouseClick(s->EdAbrevHorarios, Qt::LeftButton);
        s->EdAbrevHorarios->selectAll();
        QTest::keyClicks(s->EdAbrevHorarios, abrev);
        AlAbrirse<TFormVistaPrevia>([&](TFormVistaPrevia* v) {
          previa = true;
          QTest::mouseClick(v->BCerrar, Qt::LeftButton);
        });
        QTest::mouseClick(s->BOK, Qt::LeftButton);
      });
      p.Orden("MImprimir");
      QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 20000));
      QVERIFY(previa);
      quieta("print preview");
      QVERIFY(GuardaYCierra(p));
    }
    Modelo leido(otro);
    QVERIFY(leido.Leido());
  }

  void vistaMasAltaSinBandaVacia() {
    Carpeta carpeta;
    const fs::path archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    Programa p;
    QVERIFY(AbreConHorario(p, archivo, true));
    TMainForm& m = p.Principal();
    m.resize(1600 - (m.frameGeometry().width() - m.width()),
             1000 - (m.frameGeometry().height() - m.height()));
    QApplication::processEvents();
    auto* hor = m.findChild<QSplitter*>(QStringLiteral("SplitHor"));
    QVERIFY(hor);
    TRejillaHorario* g = ListaMarcoSoluc[0]->Rejilla();
    PulsaCelda(g, 1, 1);
    const TGeometriaRejilla& geo = g->Geometria();
    const int ultima = geo.NumFilas - 1;
    QVERIFY(ultima >= 4);
    // Low: three rows in sight, the last row's cell chosen (the view scrolls to it).
    QVERIFY(VistaDeAlto(hor, g, geo.RectCelda(0, 3).bottom + 2));
    g->PonCelda(1, ultima);
    QVERIFY(geo.PrimeraFila > 1);
    // Taller, though not for every row: row 1 comes back, the last row cut.
    g->PonCelda(1, 1);
    const TRect ultimaFila = geo.RectCelda(0, ultima);
    g->PonCelda(1, ultima);
    QVERIFY(VistaDeAlto(hor, g, ultimaFila.bottom - (ultimaFila.bottom - ultimaFila.top) / 2));
    QCOMPARE(geo.PrimeraFila, 1);
    QVERIFY(geo.RectCelda(0, ultima).bottom + 1 >= g->AltoVista());
    SolucionModificada = DatosModificados = false;
    QVERIFY(p.Cierra());
  }
};

ESCENARIO_MAIN(DivisionQuietaTest)
#include "DivisionQuietaTest.moc"
