// The windows of the assembled program keep what the user was looking at: a generation
// run leaves the data window on the user's tab with its lines shown, and "Parámetros
// generales" OK brings back the preference summary as it was counted and the timetable
// panel on its page.
#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>

#include "Escenario.h"
#include "dataentry/forms/PaginaResPref.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "files/forms/TFormParaGen.h"
#include "model/Modelo.h"
#include "shell/forms/TMainForm.h"
#include "solution/forms/TMarcoSoluc.h"

using namespace escenario;

namespace {

QStringList Celdas(QTableWidget* t) {
  QStringList r;
  for (int f = 0; f < t->rowCount(); ++f)
    for (int c = 0; c < t->columnCount(); ++c)
      r << (t->item(f, c) ? t->item(f, c)->text() : QString());
  return r;
}

}  // namespace

class PestanasSeMantienenTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  void generarDejaLaPestanaDelUsuario() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    int lineas = 0;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      // The tabs whose grids show subject lines.
      for (QWidget* pestana : {d->TabGrupos, d->TabConex, d->TabAsig}) {
        ClicPestana(d->PageControl, pestana);
        RejillaDatos* rejilla = d->RejillaActual;
        QVERIFY(rejilla);
        const int filas = rejilla->model()->rowCount();
        QVERIFY(filas > 0);
        QVERIFY(GeneraTodas(p));
        QCOMPARE(d->PageControl->currentWidget(), pestana);
        // The lines are there, and the grid edits them.
        QCOMPARE(d->RejillaActual, rejilla);
        QCOMPARE(rejilla->model()->rowCount(), filas);
      }
      lineas = NumLineasAsig;
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    QCOMPARE(NumLineasAsig, lineas);
  }

  void parametrosGeneralesConservanResumenYVista() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    Programa p;
    TMarcoDatos* d = p.Abre(archivo);
    QVERIFY(d);
    // The summary of the teachers whose abbreviation starts with "M".
    ClicPestana(d->PageControl, d->TabResPref);
    auto* profes = d->findChild<QComboBox*>(QStringLiteral("wwDBLookupComboDlgProfes1"));
    QVERIFY(profes);
    EscribeEn(profes->lineEdit(), QStringLiteral("M*"));
    QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BPrefProf")), Qt::LeftButton);
    const QStringList antes = Celdas(d->findChild<QTableWidget*>(QStringLiteral("SGResPref")));
    QVERIFY(antes.size() > 20);
    // The timetable panel on "Aula".
    TMarcoSoluc* w = ListaMarcoSoluc[0];
    QVERIFY(w);
    ClicPestana(w->PageControl(), w->PageControl()->widget(2));
    QCOMPARE(w->Vista(), static_cast<int>(VistaAula));

    AlAbrirse<TFormParaGen>([](TFormParaGen* f) { QTest::mouseClick(f->BOK, Qt::LeftButton); });
    p.Orden("MParametrosGenerales");
    QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 10000));
    d = p.Datos();
    QVERIFY(d);
    QCOMPARE(d->PageControl->currentWidget(), d->TabResPref);
    QCOMPARE(Celdas(d->findChild<QTableWidget*>(QStringLiteral("SGResPref"))), antes);
    w = ListaMarcoSoluc[0];
    QVERIFY(w);
    QCOMPARE(w->Vista(), static_cast<int>(VistaAula));
    QCOMPARE(w->PageControl()->currentIndex(), 2);
    p.Orden("MSalvarDatos");
    QVERIFY(p.Cierra());
    Modelo m(archivo);
    QVERIFY(m.Leido());
  }
};

ESCENARIO_MAIN(PestanasSeMantienenTest)
#include "PestanasSeMantienenTest.moc"
