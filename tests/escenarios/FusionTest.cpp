// Two schools merged through the "Combinar horarios" wizard of the assembled program: the
// merged school has more hours than the cell layouts showed, and every layout shows them
// all afterwards; the merged school saved and read back keeps its hours and timetable.
#include <QLabel>
#include <QPushButton>

#include "Escenario.h"
#include "files/ConfigCelda.h"
#include "files/forms/TFormAsistenteFundirHorarios.h"
#include "model/Consistencia.h"
#include "model/Modelo.h"
#include "shell/forms/TMainForm.h"
#include "solution/forms/TMarcoSoluc.h"
#include "support/EscuelaDosPiezas.h"

using namespace escenario;
namespace fs = std::filesystem;

class FusionTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  void laFusionMuestraTodasLasHoras() {
    Carpeta carpeta;
    const fs::path escuela = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    const fs::path primera = carpeta.Ruta() / "primera.dat";
    const fs::path combinada = carpeta.Ruta() / "combinada.dat";
    Programa p;
    QVERIFY(testing_support::EscribeEscuelaDosPiezas(primera));
    // The layouts as the user left them for a day of six hours.
    for (TConfigCelda& c : ConfigCeldas) {
      c.PrimeraHora = 1;
      c.UltimaHora = 6;
      c.NumLineas = 2;
    }

    bool aceptado = false;
    AlAbrirse<TFormAsistenteFundirHorarios>([&](TFormAsistenteFundirHorarios* w) {
      EligeArchivo(primera);
      QTest::mouseClick(w->BHorario1, Qt::LeftButton);
      EligeArchivo(escuela);
      QTest::mouseClick(w->BHorario2, Qt::LeftButton);
      if (w->LHorario11->text().isEmpty() || w->LHorario12->text().isEmpty()) return;
      QTest::mouseClick(w->BSiguiente, Qt::LeftButton);
      QTest::mouseClick(w->BSiguiente, Qt::LeftButton);
      aceptado = w->Tag == 1;
    });
    p.Orden("MAsistenteCombinarHorarios1");
    QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 20000));
    QVERIFY(aceptado);

    QCOMPARE(NumHoras, 12);
    QCOMPARE(QString::fromStdString(InformeConsistencia()), QString());
    for (const TConfigCelda& c : ConfigCeldas) {
      QCOMPARE(c.PrimeraHora, 1);
      QCOMPARE(c.UltimaHora, 12);
      QCOMPARE(c.NumLineas, 1);
    }
    // The solution window shows the twelve hours of the merged day.
    QVERIFY(ListaMarcoSoluc[0]);
    QVERIFY(ListaMarcoSoluc[0]->Estado().Config);
    QCOMPARE(ListaMarcoSoluc[0]->Estado().Config->UltimaHora, 12);
    int colocadas = 0;
    for (int s = 0; s <= UltimaSesion; ++s)
      if (Sesiones[s].Linea != Ninguno && Sesiones[s].Posicion >= 0) ++colocadas;
    QVERIFY(colocadas >= 2);

    EligeArchivo(combinada);
    p.Orden("MSalvarDatosComo");
    QVERIFY(fs::exists(combinada));
    QVERIFY(!DatosModificados);
    SolucionModificada = false;
    QVERIFY(p.Cierra());

    Modelo m(combinada);
    QVERIFY(m.Leido());
    QCOMPARE(NumHoras, 12);
    int leidas = 0;
    for (int s = 0; s <= UltimaSesion; ++s)
      if (Sesiones[s].Linea != Ninguno && Sesiones[s].Posicion >= 0) ++leidas;
    QCOMPARE(leidas, colocadas);
  }
};

ESCENARIO_MAIN(FusionTest)
#include "FusionTest.moc"
