// Fields the data file does not keep are shown, not typed: the number of a subject name
// (its place, numbered anew at every save) and a connection's name in the Conexiones list.
// F2 and the keys typed there change nothing, and the saved school is read back unchanged.
#include <QApplication>
#include <QLineEdit>

#include "Escenario.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"

using namespace escenario;

class CamposNoGuardadosTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  void seMuestranSinTeclearse_data() {
    QTest::addColumn<QString>("pestana");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("texto");
    QTest::newRow("Nombres de asig, N\u00BA") << "TabNomAsg" << "N" << "7";
    QTest::newRow("Conexiones, nombre") << "TabConex" << "ABREV" << "77";
  }
  void seMuestranSinTeclearse() {
    QFETCH(QString, pestana);
    QFETCH(QString, campo);
    QFETCH(QString, texto);
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    QStringList nombres;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      const bool conex = pestana == QLatin1String("TabConex");
      ClicPestana(d->PageControl, conex ? d->TabConex : d->TabNomAsg);
      RejillaDatos* g = conex ? d->DBGridListaConex : d->DBGridNomAsg;
      QVERIFY(g->model()->rowCount() > 1);
      const int fila = 1;
      const QString antes = Celda(g, fila, campo);
      QVERIFY(antes.trimmed() != texto);
      ClicCelda(g, fila, campo.toLatin1().constData());
      PulsaTecla(Qt::Key_F2);
      // No editor opens on the cell.
      auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
      QVERIFY(!editor || editor->parentWidget() != g->viewport());
      EscribeTeclas(texto);
      PulsaTecla(Qt::Key_Return);
      QApplication::processEvents();
      QCOMPARE(Celda(g, fila, campo), antes);
      for (int f = 0; f < g->model()->rowCount(); ++f)
        nombres << Celda(g, f, QStringLiteral("ABREV")).trimmed();
      QVERIFY(GuardaYCierra(p));
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    if (pestana == QLatin1String("TabNomAsg")) {
      // The same names come back.
      QStringList leidos;
      for (int i = 0; i < NumNomAsigs; ++i)
        if (NomAsigs[i].id == i)
          leidos << QString::fromLatin1(plat::fieldString(NomAsigs[i].ABREV)).trimmed();
      leidos.sort();
      nombres.sort();
      QCOMPARE(leidos, nombres);
    }
  }
};

ESCENARIO_MAIN(CamposNoGuardadosTest)
#include "CamposNoGuardadosTest.moc"
