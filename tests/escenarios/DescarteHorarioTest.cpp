// A timetable changed by hand (a session fixed with Ctrl+F) and nothing else: "Abrir datos",
// a recent file and "Nuevos datos" each ask to save it first; Cancel keeps the school with
// its fix, and "Sí" saves it before the other file opens, so the saved file has the fix.
#include <QAction>

#include "Escenario.h"
#include "files/RutaDatos.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "shell/forms/TMainForm.h"
#include "solution/forms/TMarcoSoluc.h"
#include "solution/forms/TRejillaHorario.h"

using namespace escenario;
namespace fs = std::filesystem;

namespace {

// The session of the first occupied cell of the docked timetable, with the cell current;
// -1 when the timetable shows none.
int PiezaOcupada() {
  TMarcoSoluc* w = ListaMarcoSoluc[0];
  if (!w || !w->Rejilla()) return -1;
  TRejillaHorario* g = w->Rejilla();
  for (int fila = 1; fila < 12; ++fila)
    for (int col = 1; col < 8; ++col) {
      g->PonCelda(col, fila);
      int dia = 0, media = 0, entidad = 0;
      if (!w->CeldaActual(dia, media, entidad)) continue;
      const int v = w->TablaEntidad()[entidad].Ocupacion[dia * 2 * NumHoras + media];
      if (v >= 0) return v;
    }
  return -1;
}

}  // namespace

class DescarteHorarioTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  void cambiarDeEscuelaPreguntaPorElHorario() {
    Carpeta carpeta;
    const fs::path escuela = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    const fs::path otra = carpeta.Copia("examples/escuela.dat", "otra.dat");
    int pieza = -1;
    uint8_t fijada = 0;
    {
      Programa p;
      QVERIFY(p.Abre(otra));
      QVERIFY(p.Abre(escuela));
      if (PiezaOcupada() < 0) {
        QVERIFY(GeneraTodas(p));
        p.Orden("MSalvarDatos");
      }
      QVERIFY(!DatosModificados);
      QVERIFY(!SolucionModificada);

      // Ctrl+F on a placed session of the timetable: only the timetable changes.
      pieza = PiezaOcupada();
      QVERIFY(pieza >= 0);
      TRejillaHorario* g = ListaMarcoSoluc[0]->Rejilla();
      Activa(g);
      g->setFocus();
      fijada = (Sesiones[pieza].Indicadores & IndFijada) ^ IndFijada;
      QTest::keyClick(g, Qt::Key_F, Qt::ControlModifier);
      QCOMPARE(Sesiones[pieza].Indicadores & IndFijada, fijada);
      QVERIFY(SolucionModificada);
      QVERIFY(!DatosModificados);
      const QString titulo = p.Principal().windowTitle();
      const std::string ruta = plat::fieldString(RutaDatos);

      // Each command asks; Cancel leaves the school, its fix and its flag.
      const std::vector<std::function<void()>> ordenes = {
          [&p, &otra] {
            EligeArchivo(otra);
            p.Orden("MAbrirDatos0");
          },
          [&p, &otra] {
            QAction* a = ItemHistoria(p, otra);
            QVERIFY(a);
            a->trigger();
          },
          [&p] { p.Orden("MNuevosdatos0"); },
      };
      for (std::size_t k = 0; k < ordenes.size(); ++k) {
        QString pregunta;
        Responde(QMessageBox::Cancel, &pregunta);
        ordenes[k]();
        QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 10000));
        QVERIFY2(pregunta.contains(QStringLiteral("modificado")),
                 qPrintable(QString::number(k) + QLatin1Char(' ') + pregunta));
        QCOMPARE(p.Principal().windowTitle(), titulo);
        QCOMPARE(plat::fieldString(RutaDatos), ruta);
        QVERIFY(SolucionModificada);
        QCOMPARE(Sesiones[pieza].Indicadores & IndFijada, fijada);
      }

      // "Sí" at the question of the recent file: the fix is saved, then the other opens.
      QString pregunta;
      Responde(QMessageBox::Yes, &pregunta);
      QAction* a = ItemHistoria(p, otra);
      QVERIFY(a);
      a->trigger();
      QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 10000));
      QVERIFY2(pregunta.contains(QStringLiteral("modificado")), qPrintable(pregunta));
      QVERIFY(plat::fieldString(RutaDatos).find("otra") != std::string::npos);
      QVERIFY(!SolucionModificada);
      QVERIFY(p.Cierra());
    }
    Modelo leido(escuela);
    QVERIFY(leido.Leido());
    QCOMPARE(Sesiones[pieza].Indicadores & IndFijada, fijada);
  }
};

ESCENARIO_MAIN(DescarteHorarioTest)
#include "DescarteHorarioTest.moc"
