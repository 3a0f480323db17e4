// Looking at the data changes nothing: a school opened and every tab of the data window
// clicked in turn (the departments' tab too, whose department without plan lines gets a
// row to type into) is still unmodified, with a timetable and without. Closing asks
// nothing, and the file is as it was.
#include <vector>

#include "Escenario.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "model/Modelo.h"
#include "platform/BinaryIO.h"

using namespace escenario;

class MirarPestanasTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  void mirarCadaPestanaNoCambiaNada_data() {
    QTest::addColumn<bool>("conHorario");
    QTest::newRow("sin horario") << false;
    QTest::newRow("con horario") << true;
  }

  void mirarCadaPestanaNoCambiaNada() {
    QFETCH(bool, conHorario);
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    if (conHorario) {
      Programa p;
      QVERIFY(AbreConHorario(p, archivo, true));
      QVERIFY(GuardaYCierra(p));
    }
    std::vector<uint8_t> antes;
    QVERIFY(plat::readWholeFile(archivo, antes));
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      QVERIFY(!DatosModificados && !SolucionModificada);
      // Every tab in sight, then the first again: each left is committed.
      QTabWidget* pestanas = d->PageControl;
      for (int k = 0; k <= pestanas->count(); ++k) {
        const int i = k % pestanas->count();
        if (!pestanas->isTabVisible(i)) continue;
        ClicPestana(pestanas, pestanas->widget(i));
        QVERIFY2(!DatosModificados && !SolucionModificada, qPrintable(pestanas->tabText(i)));
      }
      // No question on closing: there is nothing to save.
      QVERIFY(p.Cierra());
    }
    std::vector<uint8_t> despues;
    QVERIFY(plat::readWholeFile(archivo, despues));
    QVERIFY(despues == antes);
    Modelo m(archivo);
    QVERIFY(m.Leido());
  }
};

ESCENARIO_MAIN(MirarPestanasTest)
#include "MirarPestanasTest.moc"
