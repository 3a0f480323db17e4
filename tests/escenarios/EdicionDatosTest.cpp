// The data window as the user meets it: values typed into its grids reach the saved
// file, also when the tab is still open at the save.
#include <QPlainTextEdit>

#include "Escenario.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "shell/forms/TMainForm.h"

using namespace escenario;

namespace {

struct Linea {
  QString asig, grup, prof;
  QString horas, alumnos;
};

const TLineaAsig* Busca(const Linea& l) {
  for (int i = 0; i < NumLineasAsig; ++i) {
    const TLineaAsig* x = LineaAsig(i);
    if (!x || x->id == Ninguno) continue;
    if (QString::fromLatin1(x->ASIG).trimmed() == l.asig &&
        QString::fromLatin1(x->GRUP).trimmed() == l.grup &&
        QString::fromLatin1(x->PROF).trimmed() == l.prof)
      return x;
  }
  return nullptr;
}

}  // namespace

class EdicionDatosTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  // Hours and pupils typed into three lines, a comment typed and the file saved with the
  // comment tab still open: every value comes back from the file.
  void lineasYComentarioEditadosVuelvenDelArchivo() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    std::vector<Linea> editadas;
    {
      Programa p;
      EligeArchivo(archivo);
      p.Orden("MAbrirDatos0");
      TMarcoDatos* d = p.Datos();
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabAsig);
      RejillaDatos* g = d->DBGridAsig;
      QVERIFY(g->model()->rowCount() > 5);
      const QString horas[] = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4")};
      const QString alumnos[] = {QStringLiteral("11"), QStringLiteral("22"), QStringLiteral("33")};
      for (int k = 0; k < 3; ++k) {
        const int fila = 2 * k + 1;
        Linea l{Celda(g, fila, "ASIG").trimmed(), Celda(g, fila, "GRUP").trimmed(),
                Celda(g, fila, "PROF").trimmed(), horas[k], alumnos[k]};
        EscribeCelda(g, fila, "NHORAS", l.horas);
        EscribeCelda(g, fila, "NALUM", l.alumnos);
        QCOMPARE(Celda(g, fila, "NHORAS").trimmed(), l.horas);
        editadas.push_back(l);
      }
      ClicPestana(d->PageControl, d->TabComent);
      d->MemoComent->setFocus();
      QTest::keyClicks(d->MemoComent, QStringLiteral("Horario de prueba"));
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    for (const Linea& l : editadas) {
      const TLineaAsig* x = Busca(l);
      QVERIFY2(x, qPrintable(l.asig + QLatin1Char(' ') + l.grup));
      QCOMPARE(QString::fromLatin1(x->NHORAS).trimmed(), l.horas);
      QCOMPARE(QString::number(x->NALUM), l.alumnos);
    }
    QVERIFY(QString::fromLatin1(ComentarioGeneral).contains(QStringLiteral("Horario de prueba")));
  }
};

ESCENARIO_MAIN(EdicionDatosTest)
#include "EdicionDatosTest.moc"
