// The file that keeps the school's name beside its data file may come back from any
// desktop editor: saved as UTF-8 (with or without a byte-order mark), UTF-16 or with CR
// line ends, its name still shows, and the next save keeps one section. A name with
// outer blanks or in quotes reads back as typed. A file far larger than any the program
// writes is not read: the user is told, the school opens without a name, and the file is
// kept aside.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <fstream>
#include <iterator>

#include "Escenario.h"
#include "files/NombreCentro.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "shell/forms/TMainForm.h"

using namespace escenario;
namespace fs = std::filesystem;

namespace {

void Escribe(const fs::path& ruta, const std::string& bytes) {
  std::ofstream out(ruta, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Bytes(const fs::path& ruta) {
  std::ifstream in(ruta, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

int Cuenta(const std::string& texto, const std::string& que) {
  int n = 0;
  for (auto i = texto.find(que); i != std::string::npos; i = texto.find(que, i + 1)) ++n;
  return n;
}

QString NombreLeido(const fs::path& archivo) {
  Modelo m(archivo);
  if (!m.Leido()) return QStringLiteral("(no se ley\u00F3)");
  return QString::fromLatin1(plat::fieldString(NombreCentro));
}

}  // namespace

class ArchivoCentroEditoresTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  void nombreGuardadoPorUnEditor_data() {
    QTest::addColumn<QByteArray>("bytes");
    // "IES Pública" as each editor saves it.
    QTest::newRow("UTF-8 con marca") << QByteArray(
        "\xEF\xBB\xBF[Centro]\r\nNombre=IES P\xC3\xBA"
        "blica\r\n");
    QTest::newRow("UTF-8 sin marca") << QByteArray(
        "[Centro]\nNombre=IES P\xC3\xBA"
        "blica\n");
    QTest::newRow("UTF-16") << QByteArray(
        "\xFF\xFE[\0C\0e\0n\0t\0r\0o\0]\0\r\0\n\0N\0o\0m\0b\0r\0e\0=\0I\0E\0S\0 \0P\0\xFA\0b\0l\0i"
        "\0c\0a\0\r\0\n\0",
        62);
    QTest::newRow("CR") << QByteArray(
        "[Centro]\rNombre=IES P\xFA"
        "blica\r");
  }
  void nombreGuardadoPorUnEditor() {
    QFETCH(QByteArray, bytes);
    Carpeta carpeta;
    const fs::path datos = carpeta.Copia("examples/escuela.dat", "centro.dat");
    const fs::path cen = carpeta.Ruta() / "centro.CEN";
    Escribe(cen, bytes.toStdString());
    const QString publica = QStringLiteral("IES P\u00FAblica");
    // Outer blanks and quotes are part of the name the user types.
    const QString nuevo = QStringLiteral("  \"Escuela\"  ");
    {
      Programa p;
      QVERIFY(p.Abre(datos));
      QCOMPARE(NombreAcercaDe(p), publica);
      p.Orden("MSalvarDatos");
      // Written back in the program's own form, once.
      QCOMPARE(Cuenta(Bytes(cen), "[Centro]"), 1);
      QCOMPARE(Cuenta(Bytes(cen),
                      "Nombre=IES P\xFA"
                      "blica"),
               1);

      PonNombreEscuela(p, nuevo);
      p.Orden("MSalvarDatos");
      QVERIFY(p.Abre(datos));
      QCOMPARE(NombreAcercaDe(p), nuevo);
      QVERIFY(p.Cierra());
    }
    QCOMPARE(Cuenta(Bytes(cen), "[Centro]"), 1);
    QCOMPARE(NombreLeido(datos), nuevo);
  }

  void archivoDemasiadoGrande() {
    Carpeta carpeta;
    const fs::path datos = carpeta.Copia("examples/escuela.dat", "centro.dat");
    const fs::path cen = carpeta.Ruta() / "centro.cen";
    // Line breaks by the million: read line by line it would take gigabytes.
    const std::string grande = "[Centro]\nNombre=Grande\n" + std::string(16u << 20, '\n');
    Escribe(cen, grande);
    const QString nombre = QStringLiteral("IES Nuevo");
    {
      Programa p;
      QString aviso;
      Responde(QMessageBox::Ok, &aviso);
      QVERIFY(p.Abre(datos));
      QVERIFY2(aviso.contains(QStringLiteral("centro.cen")) &&
                   aviso.contains(QStringLiteral("demasiado grande")),
               qPrintable(aviso));
      QCOMPARE(NombreAcercaDe(p), QString());
      // Kept aside whole: nothing of it is lost.
      QVERIFY(!fs::exists(cen));
      QCOMPARE(Bytes(carpeta.Ruta() / "centro.cen.danado"), grande);

      PonNombreEscuela(p, nombre);
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    QCOMPARE(NombreLeido(datos), nombre);
  }
};

ESCENARIO_MAIN(ArchivoCentroEditoresTest)
#include "ArchivoCentroEditoresTest.moc"
