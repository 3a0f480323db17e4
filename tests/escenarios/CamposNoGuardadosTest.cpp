// Fields the data file does not keep are shown, not typed: the number of a subject name
// and of a subject line (its place, numbered anew at every save) and a connection's name in
// the Conexiones list.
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
    QTest::newRow("Asignaturas, N\u00BA") << "TabAsig" << "N" << "1";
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
      const bool lineas = pestana == QLatin1String("TabAsig");
      ClicPestana(d->PageControl, conex ? d->TabConex : lineas ? d->TabAsig : d->TabNomAsg);
      RejillaDatos* g = conex ? d->DBGridListaConex : lineas ? d->DBGridAsig : d->DBGridNomAsg;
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
      // The names, or the lines by subject, group and teacher.
      for (int f = 0; f < g->model()->rowCount(); ++f)
        nombres << (lineas ? Celda(g, f, QStringLiteral("ASIG")).trimmed() + QLatin1Char(' ') +
                                 Celda(g, f, QStringLiteral("GRUP")).trimmed() + QLatin1Char(' ') +
                                 Celda(g, f, QStringLiteral("PROF")).trimmed()
                           : Celda(g, f, QStringLiteral("ABREV")).trimmed());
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
    if (pestana == QLatin1String("TabAsig")) {
      // The same lines come back.
      QStringList leidas;
      auto abrev = [](const auto& c) {
        return QString::fromLatin1(plat::fieldString(c)).trimmed();
      };
      for (int i = 0; i < NumLineasAsig; ++i)
        if (const TLineaAsig* l = LineaAsig(i); l && l->id != Ninguno)
          leidas << abrev(l->ASIG) + QLatin1Char(' ') + abrev(l->GRUP) + QLatin1Char(' ') +
                        abrev(l->PROF);
      leidas.sort();
      nombres.sort();
      QCOMPARE(leidas, nombres);
    }
  }
};

ESCENARIO_MAIN(CamposNoGuardadosTest)
#include "CamposNoGuardadosTest.moc"
