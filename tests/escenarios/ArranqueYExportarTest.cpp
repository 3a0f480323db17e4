// The program's settings file is whole from the start: a fresh program folder gets it, and
// an old short one is written anew, while the program is still running. And in the export
// assistant Esc does nothing: only "Cerrar" closes it; the school is saved and read back.
#include <QFile>
#include <QPushButton>

#include "Escenario.h"
#include "files/Config.h"
#include "model/Modelo.h"
#include "shell/forms/TFormAsistenteExportar.h"

using namespace escenario;
namespace fs = std::filesystem;

class ArranqueYExportarTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  void ajustesEscritosAlArrancar_data() {
    QTest::addColumn<bool>("corto");
    QTest::newRow("sin archivo") << false;
    QTest::newRow("archivo de una version anterior, mas corto") << true;
  }
  void ajustesEscritosAlArrancar() {
    QFETCH(bool, corto);
    Carpeta carpeta;
    if (corto) {
      // A whole file of an earlier start, cut short as an older version wrote it.
      { Programa anterior; }
      const fs::path ajustes = RutaArchivoConfig(ModoConfigPrograma);
      QVERIFY(fs::exists(ajustes));
      fs::resize_file(ajustes, (TamMinimoArchivoConfig + TamArchivoConfigPrograma) / 2);
    }
    Programa p;
    const fs::path escrito = RutaArchivoConfig(ModoConfigPrograma);
    QVERIFY(fs::exists(escrito));
    QCOMPARE(static_cast<std::size_t>(fs::file_size(escrito)), TamArchivoConfigPrograma);
    QVERIFY(p.Cierra());
    // What was written at the start reads back as the program's settings.
    QVERIFY(ConfigFueLeida(LeeConfig(ModoConfigPrograma)));
  }

  void escapeNoCierraElAsistenteDeExportar() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    int grupos = 0;
    {
      Programa p;
      QVERIFY(p.Abre(archivo));
      grupos = NumGrupos;
      bool abiertoTrasEscape = false, cerrado = false;
      AlAbrirse<TFormAsistenteExportar>([&](TFormAsistenteExportar* a) {
        Activa(a);
        QWidget* foco = QApplication::focusWidget();
        QTest::keyClick(foco && foco->window() == a ? foco : a, Qt::Key_Escape);
        QApplication::processEvents();
        abiertoTrasEscape = a->isVisible();
        QTest::mouseClick(a->BCerrar, Qt::LeftButton);
        cerrado = !a->isVisible();
      });
      p.Orden("MExportar");
      QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 20000));
      QVERIFY(abiertoTrasEscape);
      QVERIFY(cerrado);
      p.Orden("MSalvarDatos");
      SolucionModificada = false;
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    QCOMPARE(NumGrupos, grupos);
  }
};

ESCENARIO_MAIN(ArranqueYExportarTest)
#include "ArranqueYExportarTest.moc"
