// The split between the data and the solution panels, and the side panel's, stay where
// the user sees them: taller cells (Ctrl+D, a line more a cell), "Salvar datos como",
// "Salvar datos" and a click on another tab of the solution window move neither, and the
// timetable keeps its first row in sight. The school saved under its new name reads back.
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>

#include "Escenario.h"
#include "files/ConfigCelda.h"
#include "printing/forms/TFormConfCelda.h"
#include "shell/forms/TMainForm.h"
#include "solution/Rejilla.h"
#include "solution/forms/TMarcoSoluc.h"
#include "solution/forms/TRejillaHorario.h"

using namespace escenario;
namespace fs = std::filesystem;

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
      QVERIFY(GuardaYCierra(p));
    }
    Modelo leido(otro);
    QVERIFY(leido.Leido());
  }
};

ESCENARIO_MAIN(DivisionQuietaTest)
#include "DivisionQuietaTest.moc"
