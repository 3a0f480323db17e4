// The school's name belongs to its school: entered in "Parámetros generales" of one
// school and saved with it, it is not the name of another school, which starts empty and
// takes its own; the about box and the printed list show the name of the school open, and
// each saved school reads back with its own name.
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>

#include "Escenario.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "files/NombreCentro.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "shell/forms/TMainForm.h"

using namespace escenario;
namespace fs = std::filesystem;

namespace {

QString TextoPdf(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
  return QString::fromUtf8(p.readAllStandardOutput());
}

QString NombreLeido(const fs::path& archivo) {
  Modelo m(archivo);
  if (!m.Leido()) return QStringLiteral("(no se ley\u00F3)");
  return QString::fromLatin1(plat::fieldString(NombreCentro));
}

}  // namespace

class NombreCentroEscuelaTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  void cadaEscuelaConSuNombre() {
    Carpeta carpeta;
    const fs::path uno = carpeta.Copia("examples/escuela.dat", "uno.dat");
    const fs::path dos = carpeta.Copia("examples/escuela.dat", "dos.dat");
    const QString pdf = QString::fromStdString((carpeta.Ruta() / "lista.pdf").string());
    const QString nombreUno = QStringLiteral("IES Primero");
    const QString nombreDos = QStringLiteral("IES Segundo");
    {
      Programa p;
      QVERIFY(p.Abre(uno));
      QCOMPARE(NombreAcercaDe(p), QString());
      PonNombreEscuela(p, nombreUno);
      // A change of the school, saved with it: the save question would ask.
      QVERIFY(DatosModificados);
      p.Orden("MSalvarDatos");
      QVERIFY(!DatosModificados);
      QCOMPARE(NombreAcercaDe(p), nombreUno);

      // Another school starts without a name, and takes its own.
      QVERIFY(p.Abre(dos));
      QCOMPARE(NombreAcercaDe(p), QString());
      PonNombreEscuela(p, nombreDos);
      p.Orden("MSalvarDatos");
      // The general parameters made the data window anew.
      TMarcoDatos* d = p.Datos();
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabAsig);
      QCOMPARE(ImprimeLista(p, pdf, true),
               (QStringList{QStringLiteral("FormConfImp"), QStringLiteral("FormVistaPrevia")}));
      const QString texto = TextoPdf(pdf);
      QVERIFY2(texto.contains(nombreDos), qPrintable(texto.left(400)));
      QVERIFY(!texto.contains(nombreUno));

      // The first school again: its own name.
      QVERIFY(p.Abre(uno));
      QCOMPARE(NombreAcercaDe(p), nombreUno);
      QVERIFY(p.Cierra());
    }
    QCOMPARE(NombreLeido(uno), nombreUno);
    QCOMPARE(NombreLeido(dos), nombreDos);
  }
};

ESCENARIO_MAIN(NombreCentroEscuelaTest)
#include "NombreCentroEscuelaTest.moc"
