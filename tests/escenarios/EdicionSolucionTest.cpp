// A generated timetable edited by hand in the assembled program: the grid's pop-up
// shortcuts work with the menu closed, and a fix toggled by one of them is a change that
// "Poner > Todas las sesiones" asks about before discarding it.
#include <QPointer>
#include <QPushButton>

#include "Escenario.h"
#include "engine/forms/TFormGenerar.h"
#include "model/Modelo.h"
#include "shell/forms/TMainForm.h"
#include "solution/forms/TMarcoSoluc.h"
#include "solution/forms/TRejillaHorario.h"

using namespace escenario;

namespace {}  // namespace

class EdicionSolucionTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  void atajoDeLaRejillaYPreguntaAntesDeDescartar() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    Programa p;
    QVERIFY(p.Abre(archivo));
    QVERIFY(GeneraTodas(p));
    TMarcoSoluc* w = ListaMarcoSoluc[0];
    QVERIFY(w);
    TRejillaHorario* g = w->Rejilla();
    QVERIFY(g);
    Activa(g);
    g->setFocus();
    // The first occupied cell of the shown timetable.
    int pieza = -1;
    for (int fila = 1; fila < 8 && pieza < 0; ++fila)
      for (int col = 1; col < 6 && pieza < 0; ++col) {
        g->PonCelda(col, fila);
        int dia = 0, media = 0, entidad = 0;
        if (!w->CeldaActual(dia, media, entidad)) continue;
        const TEntidad* t = w->TablaEntidad();
        const int v = t[entidad].Ocupacion[dia * 2 * NumHoras + media];
        if (v >= 0) pieza = v;
      }
    QVERIFY(pieza >= 0);
    SolucionModificada = false;
    const uint8_t antes = Sesiones[pieza].Indicadores & IndFijada;
    QTest::keyClick(g, Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(Sesiones[pieza].Indicadores & IndFijada, antes ^ IndFijada);
    QVERIFY(SolucionModificada);

    // "Poner > Todas las sesiones" asks first; Cancel keeps the edited timetable.
    QString pregunta;
    Responde(QMessageBox::Cancel, &pregunta);
    AlAbrirse<TFormGenerar>([](TFormGenerar* f) {
      QTest::mouseClick(f->BGenerar, Qt::LeftButton);
      QTest::mouseClick(f->BSalir, Qt::LeftButton);
    });
    p.Orden("MPonerTodas");
    QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 10000));
    QVERIFY2(pregunta.contains(QStringLiteral("modificada")), qPrintable(pregunta));
    QCOMPARE(Sesiones[pieza].Indicadores & IndFijada, antes ^ IndFijada);
    SolucionModificada = false;
    DatosModificados = false;
  }
};

ESCENARIO_MAIN(EdicionSolucionTest)
#include "EdicionSolucionTest.moc"
