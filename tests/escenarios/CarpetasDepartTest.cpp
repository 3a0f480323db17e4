// The folder dialogs of the department exchange open where the user works: the first in
// the program folder, the next where the last export went or the last import came from.
// The set exported lands in the folder chosen and the school saves.
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>

#include "Escenario.h"
#include "dataentry/forms/PestanaDepart.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "model/Modelo.h"

using namespace escenario;
namespace fs = std::filesystem;

namespace {

// The next folder dialog: the folder it opens in goes to *inicio, then the folder is typed
// and accepted (cancelled when empty).
void EligeCarpeta(const fs::path& carpeta, QString* inicio) {
  AlAbrirse<QFileDialog>([carpeta, inicio](QFileDialog* d) {
    *inicio = d->directory().absolutePath();
    if (carpeta.empty()) return d->reject();
    auto* caja = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!caja) return d->reject();
    caja->setText(QString::fromStdString(carpeta.string()));
    QTest::keyClick(caja, Qt::Key_Return);
  });
}

QString Canonica(const fs::path& p) {
  std::error_code ec;
  return QString::fromStdString(fs::weakly_canonical(p, ec).string());
}

QString Canonica(const QString& p) {
  return Canonica(fs::path(p.toStdString()));
}

}  // namespace

class CarpetasDepartTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  void losDialogosAbrenDondeSeTrabaja() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    const fs::path destino = carpeta.Ruta() / "para el jefe";
    const fs::path otro = carpeta.Ruta() / "del jefe";
    fs::create_directories(destino);
    fs::create_directories(otro);
    QString inicioExportar, inicioImportar, inicioOtra, inicioTras;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabDepart);
      PestanaDepart* pd = d->PanelDepart;

      // Export: the dialog opens in the program folder.
      EligeCarpeta(destino, &inicioExportar);
      Responde(QMessageBox::Ok);
      QTest::mouseClick(pd->BExportarDepart, Qt::LeftButton);
      QApplication::processEvents();
      // Import: it opens where the set went; cancelled, the set last exchanged is taken.
      EligeCarpeta({}, &inicioImportar);
      Responde(QMessageBox::Ok);
      QTest::mouseClick(pd->BImportarDepart, Qt::LeftButton);
      QApplication::processEvents();
      // A set taken from another folder: the next dialog opens there.
      fs::copy(destino, otro, fs::copy_options::overwrite_existing);
      EligeCarpeta(otro, &inicioOtra);
      Responde(QMessageBox::Ok);
      QTest::mouseClick(pd->BImportarDepart, Qt::LeftButton);
      QApplication::processEvents();
      EligeCarpeta({}, &inicioTras);
      QTest::mouseClick(pd->BExportarDepart, Qt::LeftButton);
      QApplication::processEvents();

      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    QCOMPARE(Canonica(inicioExportar), Canonica(carpeta.Ruta()));
    QCOMPARE(Canonica(inicioImportar), Canonica(destino));
    QCOMPARE(Canonica(inicioOtra), Canonica(destino));
    QCOMPARE(Canonica(inicioTras), Canonica(otro));
    // The set went where it was sent; the school saved and reads back.
    QCOMPARE(FilasTabla(destino / "depart.dbf", {"DEPART"}).size(), 1);
    Modelo m(archivo);
    QVERIFY(m.Leido());
  }
};

ESCENARIO_MAIN(CarpetasDepartTest)
#include "CarpetasDepartTest.moc"
