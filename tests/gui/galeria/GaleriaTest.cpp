#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFontDialog>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "files/ArchivoDatos.h"
#include "files/Config.h"
#include "files/NombreCentro.h"
#include "files/RutaDatos.h"
#include "files/TablasTrabajo.h"
#include "files/modulo.h"
#include "galeria/Galeria.h"
#include "model/Mensajes.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/Paths.h"
#include "shell/Idioma.h"
#include "shell/forms/TAplicacion.h"
#include "shell/forms/Traduce.h"
#include "support/ScriptedMessages.h"
#include "support/TempProgramFolder.h"

namespace {

std::vector<TVentanaGaleria>& Registro() {
  return RegistroGaleria();
}

// More than one colour in the image: something was painted besides the background.
bool TieneContenido(const QImage& img) {
  if (img.isNull() || img.width() < 8 || img.height() < 8) return false;
  const QRgb primero = img.pixel(0, 0);
  for (int y = 0; y < img.height(); y += 2)
    for (int x = 0; x < img.width(); x += 2)
      if (img.pixel(x, y) != primero) return true;
  return false;
}

// The one-line boxes of the window that take as much as a line edit takes by itself: every
// box is as wide as the field its text goes to. A spin box has its range; Qt's own font
// dialog is not ours; a filter's condition joins several values with "or" and "and".
QStringList CajasSinAncho(QWidget* ventana) {
  QStringList r;
  for (QLineEdit* l : ventana->findChildren<QLineEdit*>()) {
    QWidget* caja = l;
    if (qobject_cast<QComboBox*>(l->parentWidget()) ||
        qobject_cast<QAbstractSpinBox*>(l->parentWidget()))
      caja = l->parentWidget();
    if (l->isReadOnly() || l->maxLength() < QLineEdit().maxLength() ||
        qobject_cast<QAbstractSpinBox*>(caja))
      continue;
    bool ajena = false;
    for (QWidget* p = caja; p && !ajena; p = p->parentWidget())
      ajena = qobject_cast<QFontDialog*>(p) != nullptr;
    const QString nombre = caja->objectName();
    if (ajena || nombre == QLatin1String("EValor") || nombre == QLatin1String("EComienzo") ||
        nombre == QLatin1String("EFinal"))
      continue;
    r << nombre;
  }
  r.removeDuplicates();
  return r;
}

}  // namespace

class GaleriaTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    carpeta_ = std::make_unique<testing_support::TempProgramFolder>();
    mensajes_ = std::make_unique<testing_support::ScriptedMessages>();
    dataMod_ = std::make_unique<TDataMod>();
    QVERIFY(static_cast<bool>(dataMod_->EstadoBases()));
    QVERIFY(static_cast<bool>(CreaTablas()));
    QCOMPARE(ReservaModelo(), 1);
    escuela_ = carpeta_->copyFixture("../examples/escuela.dat", "escuela.dat");
    // The program folder as the set-up leaves it: the shipped language files; and the
    // school's name kept beside the school, as a save of its general parameters keeps it.
    for (const char* idioma : {"Castellano.IDI", "Castellano.INI"})
      carpeta_->copyFixture(std::string("../data/") + idioma, idioma);
    plat::setField(RutaDatos, plat::pathTo1252(escuela_));
    PonNombreCentro("I.E.S. Tavimero de ejemplo");
    QVERIFY(EscribeNombreCentro());
    ArrancaIdioma();
    destino_ =
        qEnvironmentVariable("TAVIMERO_GALERIA", QString::fromUtf8(TAVIMERO_GALERIA_POR_DEFECTO));
    QVERIFY(QDir().mkpath(destino_));
    std::sort(Registro().begin(), Registro().end(),
              [](const auto& a, const auto& b) { return a.nombre < b.nombre; });
  }

  // Every window starts from the same state whatever the windows before it left: the
  // settings as at the program's start (no settings file: the defaults) and the example
  // school read afresh, as the program reads its settings before it opens a school.
  void init() {
    std::error_code ec;
    for (int modo : {ModoConfigPrograma, ModoConfigDatos})
      if (const auto ruta = RutaArchivoConfig(modo); !ruta.empty())
        std::filesystem::remove(ruta, ec);
    QCOMPARE(LeeConfig(ModoConfigPrograma), ConfigAusente);
    // The language start-up follows the settings, as in the main window.
    ArrancaIdioma();
    QCOMPARE(LeeDatos(escuela_.string().c_str()), 1);
  }

  // The images show what the user sees: the program's start-up ran, the application's
  // (Qt's own texts in Spanish) and the language file's (messages and day names).
  void arrancaComoElPrograma() {
    QDialogButtonBox botones(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QCOMPARE(botones.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')),
             QStringLiteral("Cancelar"));
    QCOMPARE(QString::fromLatin1(plat::fieldView(NombresDias[0]).data(),
                                 static_cast<int>(plat::fieldView(NombresDias[0]).size())),
             QStringLiteral("Lunes"));
    char buf[100];
    QCOMPARE(QString::fromLatin1(TextoMensaje("SConexiones", "-", buf, sizeof buf).c_str()),
             QStringLiteral("Conexiones"));
  }

  void cadaVentana_data() {
    QTest::addColumn<int>("indice");
    for (std::size_t i = 0; i < Registro().size(); ++i)
      QTest::newRow(Registro()[i].nombre.c_str()) << static_cast<int>(i);
  }

  void cadaVentana() {
    QFETCH(int, indice);
    const TVentanaGaleria& v = Registro()[static_cast<std::size_t>(indice)];
    std::unique_ptr<QWidget> w = v.crea();
    QVERIFY(w);
    // Translated through the shipped file, as every window's maker does.
    TraduceForm(w.get());
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QTest::qWait(50);
    QVERIFY2(!w->window()->windowTitle().isEmpty(), "the window has no caption");
    const QImage img = w->grab().toImage();
    QVERIFY2(TieneContenido(img), "the window's image is blank");
    const QString ruta = QDir(destino_).filePath(QString::fromStdString(v.nombre) + ".png");
    QVERIFY(img.save(ruta));
    const QStringList sinAncho = CajasSinAncho(w.get());
    QVERIFY2(sinAncho.isEmpty(), qPrintable(sinAncho.join(u',')));
  }

  void cleanupTestCase() {
    LiberaModelo();
    dataMod_.reset();
    mensajes_.reset();
    carpeta_.reset();
  }

 private:
  std::unique_ptr<testing_support::TempProgramFolder> carpeta_;
  std::unique_ptr<testing_support::ScriptedMessages> mensajes_;
  std::unique_ptr<TDataMod> dataMod_;
  std::filesystem::path escuela_;
  QString destino_;
};

// Started as the program starts: its application object and start-up.
int main(int argc, char** argv) {
  TAplicacion app(argc, argv);
  app.Arranca();
  GaleriaTest prueba;
  QTEST_SET_MAIN_SOURCE_PATH
  return QTest::qExec(&prueba, argc, argv);
}
#include "GaleriaTest.moc"
