// The session panel of the assembled program when the school changes: a school opened
// after another shows its own figures, and a new school without teachers, groups or rooms
// shows none, whatever the timetable pages showed before.
#include <QLabel>
#include <QPushButton>

#include "Escenario.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "files/forms/TFormParaGen.h"
#include "model/Modelo.h"
#include "shell/forms/TMainForm.h"
#include "solution/forms/TFormInfoSesion.h"
#include "solution/forms/TMarcoSoluc.h"
#include "solution/forms/TRejillaHorario.h"

using namespace escenario;

namespace {

// A press on the first occupied cell of the docked timetable: the session panel shows it
// with the figures of the timetable.
bool PulsaSesion(TMainForm& m) {
  TRejillaHorario* g = Horario(m);
  TMarcoSoluc* w = ListaMarcoSoluc[0];
  if (!g || !w) return false;
  for (int fila = 1; fila < g->Geometria().NumFilas; ++fila)
    for (int col = 1; col < g->Geometria().NumColumnas; ++col) {
      PulsaCelda(g, col, fila);
      int dia = 0, media = 0, entidad = 0;
      if (w->CeldaActual(dia, media, entidad) &&
          w->TablaEntidad()[entidad].Ocupacion[dia * 2 * NumHoras + media] >= 0)
        return true;
    }
  return false;
}

// The figures the panel shows; none while it is hidden.
QString Cifras() {
  return FormInfoSesion && FormInfoSesion->isVisible() ? FormInfoSesion->labHoras->text()
                                                       : QString();
}

}  // namespace

class PanelesEscuelaNuevaTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  void cadaEscuelaConSusCifras() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    const auto otra = carpeta.Copia("examples/escuela.dat", "otra.dat");
    Programa p;
    TMainForm& m = p.Principal();
    QVERIFY(p.Abre(archivo));
    QVERIFY(GeneraTodas(p));
    QVERIFY(PulsaSesion(m));
    const QString generada = Cifras();
    QVERIFY2(generada.contains(QStringLiteral("Puestas")) &&
                 !generada.contains(QStringLiteral("Puestas: 0.0")),
             qPrintable(generada));
    p.Orden("MSalvarDatos");

    // Another school, without a timetable: its first teacher has nothing placed.
    QVERIFY(p.Abre(otra));
    TMarcoSoluc* w = ListaMarcoSoluc[0];
    QVERIFY(w);
    QCOMPARE(Cifras(), QString());
    PulsaCelda(Horario(m), 1, 1);
    QVERIFY2(Cifras().contains(QStringLiteral("Puestas: 0.0")), qPrintable(Cifras()));

    // A new school: no teacher, group or room has figures, in any timetable page.
    AlAbrirse<TFormParaGen>([](TFormParaGen* f) { QTest::mouseClick(f->BOK, Qt::LeftButton); });
    Responde(QMessageBox::Ok);
    p.Orden("MNuevosdatos0");
    QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 10000));
    w = ListaMarcoSoluc[0];
    QVERIFY(w);
    for (int pagina : {3, 0, 4, 1, 5, 2}) {
      ClicPestana(w->PageControl(), w->PageControl()->widget(pagina));
      PulsaCelda(w->Rejilla(), 1, 1);
      // The single views show the panel, with no figures in it.
      QCOMPARE(FormInfoSesion && FormInfoSesion->isVisible(), pagina < 3);
      QVERIFY2(!Cifras().contains(QStringLiteral("Puestas")),
               qPrintable(QString::number(pagina) + QLatin1Char(' ') + Cifras()));
    }
    DatosModificados = false;
    QVERIFY(p.Cierra());
  }
};

ESCENARIO_MAIN(PanelesEscuelaNuevaTest)
#include "PanelesEscuelaNuevaTest.moc"
