// The recent files of the Historia menu: schools A, B and C opened, then B chosen from the
// menu, read B, C, A, each once. A new school never saved, backed up by the timed backup,
// does not enter the list. The list is the one the program keeps: started again in the
// same folder, it shows the same files.
#include <QAction>
#include <QPushButton>

#include "Escenario.h"
#include "files/Respaldo.h"
#include "files/forms/TFormParaGen.h"
#include "shell/forms/TMainForm.h"

using namespace escenario;
namespace fs = std::filesystem;

namespace {

QStringList Rutas(const std::vector<fs::path>& archivos) {
  QStringList r;
  for (const fs::path& a : archivos) r << QString::fromStdString(a.string());
  return r;
}

}  // namespace

class HistoriaRecientesTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  void cadaArchivoUnaVezElMasRecientePrimero() {
    Carpeta carpeta;
    const fs::path a = carpeta.Copia("examples/escuela.dat", "a.dat");
    const fs::path b = carpeta.Copia("examples/escuela.dat", "b.dat");
    const fs::path c = carpeta.Copia("examples/escuela.dat", "c.dat");
    const QStringList esperada = Rutas({b, c, a});
    {
      Programa p;
      for (const fs::path& archivo : {a, b, c}) QVERIFY(p.Abre(archivo));
      QCOMPARE(Historia(p), Rutas({c, b, a}));

      QAction* item = ItemHistoria(p, b);
      QVERIFY(item);
      item->trigger();
      QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 10000));
      QCOMPARE(Historia(p), esperada);

      // A new school, never saved, and the timed backup of it: the list stays.
      AlAbrirse<TFormParaGen>([](TFormParaGen* f) { QTest::mouseClick(f->BOK, Qt::LeftButton); });
      Responde(QMessageBox::Ok);
      p.Orden("MNuevosdatos0");
      QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 10000));
      int64_t ahora = 1000;
      p.Principal().PonRelojRespaldo(std::make_unique<TRelojRespaldo>([&ahora] { return ahora; }));
      ahora += 24 * 3600;
      const fs::path respaldo = RutaRespaldo();
      QVERIFY(Espera([&respaldo] { return fs::exists(respaldo); }, 10000));
      QApplication::processEvents();
      QCOMPARE(Historia(p), esperada);
      QVERIFY(p.Cierra());
    }
    // The list as the program kept it.
    Programa otra;
    QCOMPARE(Historia(otra), esperada);
    QVERIFY(otra.Cierra());
  }
};

ESCENARIO_MAIN(HistoriaRecientesTest)
#include "HistoriaRecientesTest.moc"
