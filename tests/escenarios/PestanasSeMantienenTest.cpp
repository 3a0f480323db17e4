// The windows of the assembled program keep what the user was looking at: a generation
// run leaves the data window on the user's tab with its lines shown, and "Parámetros
// generales" OK brings back the preference summary as it was counted and the timetable
// panel on its page; the cross table's view switched on or off there leaves the data window
// on its page with the page's side panel beside it, and the split where it was.
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>

#include "Escenario.h"
#include "dataentry/forms/PaginaResPref.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TFormColorNomAsg.h"
#include "dataentry/forms/TFormDistriConex.h"
#include "dataentry/forms/TFormPref.h"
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

  // "Usar Vista Pr/Gr/As" ticked, and then unticked, in "Parámetros generales" on a page
  // with a side panel: the data window made anew shows that page with its panel beside it,
  // the split between data and timetable where it was. The school reads back with the view
  // as it was left.
  void vistaPrGrAsConservaElPanelLateral_data() {
    QTest::addColumn<QString>("pagina");
    QTest::newRow("Nombres de asig") << QStringLiteral("TabNomAsg");
    QTest::newRow("Grupos") << QStringLiteral("TabGrupos");
    QTest::newRow("Conexiones") << QStringLiteral("TabConex");
  }
  void vistaPrGrAsConservaElPanelLateral() {
    QFETCH(QString, pagina);
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    {
      Programa p;
      TMainForm& m = p.Principal();
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      QVERIFY(Espera([&] { return Horario(m) != nullptr; }, 5000));
      // The side window of the page, when it shows.
      auto lateral = [&pagina]() -> QWidget* {
        if (pagina == QLatin1String("TabNomAsg")) return FormColorNomAsg;
        if (pagina == QLatin1String("TabConex")) return FormDistriConex;
        return FormPref;
      };
      auto conSuPanel = [&](const char* paso) {
        QApplication::processEvents();
        QWidget* pg = d->findChild<QWidget*>(pagina);
        QVERIFY2(pg && d->PageControl->currentWidget() == pg, paso);
        QWidget* w = lateral();
        QVERIFY2(w && w->parentWidget() == m.PanelInfo && w->isVisible(), paso);
        QVERIFY2(m.AnchoInfoActual() > 0 && m.PanelInfo->isVisible(), paso);
      };
      // The page reached from another one, as the user goes to it.
      ClicPestana(d->PageControl, d->TabComent);
      ClicPestana(d->PageControl, d->findChild<QWidget*>(pagina));
      conSuPanel("before");
      const QList<int> division = m.SplitHor->sizes();
      for (const bool vista : {true, false}) {
        AlAbrirse<TFormParaGen>([vista](TFormParaGen* f) {
          if (f->CBPrGrAs->isChecked() != vista)
            QTest::mouseClick(f->CBPrGrAs, Qt::LeftButton, {},
                              QPoint(f->CBPrGrAs->height() / 2, f->CBPrGrAs->height() / 2));
          QTest::mouseClick(f->BOK, Qt::LeftButton);
        });
        p.Orden("MParametrosGenerales");
        QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 10000));
        QCOMPARE(static_cast<bool>(UsarVistaPrGrAs), vista);
        d = p.Datos();
        QVERIFY(d);
        conSuPanel(vista ? "Pr/Gr/As on" : "Pr/Gr/As off");
        QCOMPARE(m.SplitHor->sizes(), division);
      }
      QVERIFY(GuardaYCierra(p));
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
    QVERIFY(!UsarVistaPrGrAs);
  }
};

ESCENARIO_MAIN(PestanasSeMantienenTest)
#include "PestanasSeMantienenTest.moc"
