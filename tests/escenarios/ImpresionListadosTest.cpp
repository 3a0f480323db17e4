// The list reports as the user prints them: a value typed into the subject lines shows in
// the printed list, the teachers' structure comes after the question, both saved from the
// preview as PDF and read back with poppler's pdftotext; the data saved afterwards still
// holds what was typed.
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>

#include "Escenario.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "model/Modelo.h"

using namespace escenario;

namespace {

QString Texto(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
  return QString::fromUtf8(p.readAllStandardOutput());
}

// The sheet of a PDF's first page in points, from pdfinfo's "Page size: 842 x 595 pts".
QSizeF Hoja(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdfinfo"), {pdf});
  if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
  for (const QString& linea : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
    if (linea.startsWith(QLatin1String("Page size:"))) {
      const QStringList t = linea.mid(10).simplified().split(QLatin1Char(' '));
      if (t.size() >= 3) return {t[0].toDouble(), t[2].toDouble()};
    }
  return {};
}

}  // namespace

class ImpresionListadosTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  void listaYEstructuraImpresasDesdeLaVentanaDeDatos() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    const QString lista = QString::fromStdString((carpeta.Ruta() / "asignaturas.pdf").string());
    const QString estructura = QString::fromStdString((carpeta.Ruta() / "profesores.pdf").string());
    QString asig, grup, prof;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabAsig);
      RejillaDatos* g = d->DBGridAsig;
      QVERIFY(g->model()->rowCount() > 3);
      asig = Celda(g, 2, "ASIG").trimmed();
      grup = Celda(g, 2, "GRUP").trimmed();
      prof = Celda(g, 2, "PROF").trimmed();
      EscribeCelda(g, 2, "NALUM", QStringLiteral("87"));
      QCOMPARE(Celda(g, 2, "NALUM").trimmed(), QStringLiteral("87"));

      QCOMPARE(ImprimeLista(p, lista, true),
               (QStringList{QStringLiteral("FormConfImp"), QStringLiteral("FormVistaPrevia")}));
      const QSizeF hoja = Hoja(lista);
      QVERIFY(qAbs(hoja.width() - 841.89) < 1 && qAbs(hoja.height() - 595.28) < 1);
      const QString texto = Texto(lista);
      QVERIFY2(texto.contains(QStringLiteral("Lista de asignaturas")), qPrintable(texto));
      // The typed pupils are on the line of its subject, group and teacher.
      bool hallada = false;
      for (const QString& linea : texto.split(QLatin1Char('\n')))
        if (linea.contains(asig) && linea.contains(grup) && linea.contains(prof) &&
            linea.contains(QStringLiteral(" 87")))
          hallada = true;
      QVERIFY2(hallada, qPrintable(texto));

      // The teachers with their subject lines: "Sí" to the question.
      ClicPestana(d->PageControl, d->TabProfes);
      QString pregunta;
      Responde(QMessageBox::Yes, &pregunta);
      QCOMPARE(ImprimeLista(p, estructura, false),
               (QStringList{QStringLiteral("FormConfImp"), QStringLiteral("FormVistaPrevia")}));
      QCOMPARE(pregunta, QStringLiteral("¿Incluir lista de asignaturas?"));
      const QString texto2 = Texto(estructura);
      QVERIFY2(texto2.contains(QStringLiteral("Lista de profesores")), qPrintable(texto2));
      QVERIFY(texto2.contains(QStringLiteral("NivCon")));
      QVERIFY(texto2.contains(prof));

      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    bool leida = false;
    for (int i = 0; i < NumLineasAsig; ++i) {
      const TLineaAsig* x = LineaAsig(i);
      if (x && x->id != Ninguno && QString::fromLatin1(x->ASIG).trimmed() == asig &&
          QString::fromLatin1(x->GRUP).trimmed() == grup &&
          QString::fromLatin1(x->PROF).trimmed() == prof && x->NALUM == 87)
        leida = true;
    }
    QVERIFY(leida);
  }
};

ESCENARIO_MAIN(ImpresionListadosTest)
#include "ImpresionListadosTest.moc"
