// The errors list shows on every tab of the data window while it holds errors: an unknown
// room typed into a subject line stays listed whichever tab the user goes to and comes
// back from, and the list is on show with its rows. Mended, the file saved holds the line
// as typed.
#include <QSplitter>
#include <QTableView>

#include "Escenario.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "files/ArchivoDatos.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/Paths.h"

using namespace escenario;

namespace {

const QString kError = QStringLiteral("Aula desconocida");

// The list on show: visible, a height of its own in the splitter, the error among its
// rows as the user reads them.
QString ListaVisible(TMarcoDatos* d) {
  QTableView* l = d->gridErrores;
  if (!l->isVisible()) return QStringLiteral("the list is hidden");
  if (d->SplitErrores->sizes().value(1) < 40) return QStringLiteral("the list has no height");
  QStringList filas;
  for (int f = 0; f < l->model()->rowCount(); ++f) {
    for (int c = 0; c < l->model()->columnCount(); ++c)
      if (!l->isColumnHidden(c)) filas << l->model()->index(f, c).data().toString();
  }
  if (!filas.join(QLatin1Char('\n')).contains(kError))
    return QStringLiteral("the list shows no such error: ") + filas.join(QLatin1Char('|'));
  return {};
}

}  // namespace

class ErroresEnCadaPestanaTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  void listaEnCadaPestana_data() {
    QTest::addColumn<QString>("pestana");
    for (const char* p : {"TabNomAsg", "TabProfes", "TabGrupos", "TabAulas", "TabDepart",
                          "TabConex", "TabResPref", "TabComent"})
      QTest::newRow(p) << QString::fromLatin1(p);
  }

  void listaEnCadaPestana() {
    QFETCH(QString, pestana);
    Carpeta carpeta;
    QString aula;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    {
      // The school's BYG 1A line names an unknown second room, as a file from elsewhere may
      // (a typed one is refused).
      Modelo m(archivo);
      QVERIFY(m.Leido());
      TLineaAsig* l = nullptr;
      for (int i = 0; i < NumLineasAsig && !l; ++i)
        if (LineasAsig[i].id == i && plat::fieldString(LineasAsig[i].ASIG) == "BYG" &&
            plat::fieldString(LineasAsig[i].GRUP) == "1A")
          l = &LineasAsig[i];
      QVERIFY(l);
      plat::setField(l->AULA[1], "ZZ9");
      PonAntesDeEscribirDatos({});
      QCOMPARE(EscribeDatos(plat::pathTo1252(archivo).c_str()), 1);
    }
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabAsig);
      RejillaDatos* g = d->DBGridAsig;
      int fila = -1;
      aula = QString::fromLatin1(plat::fieldString(Aulas[1].ABREV));
      QVERIFY(!aula.isEmpty() && aula != QStringLiteral("*"));
      QWidget* otra = d->PageControl->findChild<QWidget*>(pestana);
      QVERIFY(otra);
      ClicPestana(d->PageControl, otra);
      QVERIFY2(Errores().contains(kError), qPrintable(Errores()));
      QString fallo = ListaVisible(d);
      QVERIFY2(fallo.isEmpty(), qPrintable(pestana + QStringLiteral(": ") + fallo));
      ClicPestana(d->PageControl, d->TabAsig);
      fallo = ListaVisible(d);
      QVERIFY2(fallo.isEmpty(), qPrintable(QStringLiteral("back on Asignaturas: ") + fallo));
      // The error is mended where it is: a room of the school typed, and the list goes.
      fila = -1;
      for (int f = 0; f < g->model()->rowCount() && fila < 0; ++f)
        if (Celda(g, f, QStringLiteral("AULA1")).trimmed() == QStringLiteral("ZZ9")) fila = f;
      QVERIFY(fila >= 0);
      EscribeCelda(g, fila, QStringLiteral("AULA1"), aula);
      ClicPestana(d->PageControl, otra);
      QVERIFY2(!Errores().contains(kError), qPrintable(Errores()));
      QVERIFY(GuardaYCierra(p));
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    int mendadas = 0;
    for (int i = 0; i < NumLineasAsig; ++i)
      if (const TLineaAsig* l = LineaAsig(i); l && l->id != Ninguno) {
        const QString segunda = QString::fromLatin1(plat::fieldString(l->AULA[1])).trimmed();
        QVERIFY(segunda != QStringLiteral("ZZ9"));
        if (QString::fromLatin1(plat::fieldString(l->ASIG)).trimmed() == QStringLiteral("BYG") &&
            QString::fromLatin1(plat::fieldString(l->GRUP)).trimmed() == QStringLiteral("1A") &&
            segunda == aula)
          ++mendadas;
      }
    QCOMPARE(mendadas, 1);
  }
};

ESCENARIO_MAIN(ErroresEnCadaPestanaTest)
#include "ErroresEnCadaPestanaTest.moc"
