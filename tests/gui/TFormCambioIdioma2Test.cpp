// The language chooser and editor over two language files in the program folder: a
// section change writes every row of the section left, a new section name shows nothing
// and writes nothing, a row restored from the untouched copy, and a language change
// translating the open windows, the message captions and the day names.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>
#include <memory>

#include "files/Config.h"
#include "model/Mensajes.h"
#include "platform/FixedText.h"
#include "platform/ProfileFile.h"
#include "shell/Idioma.h"
#include "shell/forms/TAplicacion.h"
#include "shell/forms/TFormCambioIdioma2.h"
#include "support/TempProgramFolder.h"

namespace {

const char kCastellano[] =
    "[Menu]\r\nMArchivos=&Archivos\r\nMEditar=&Editar\r\n"
    "MAsistenteCombinarHorariosDeOtraEscuela=Combinar horarios\r\n"
    "[Otros]\r\nSLunes=Lunes\r\nSAtencion=Atenci\xF3n\r\n";
const char kCatala[] =
    "[Menu]\r\nMArchivos=&Arxius\r\n"
    "[Otros]\r\nSLunes=Dilluns\r\nSAtencion=Atenci\xF3 catal\xE0\r\n";

}  // namespace

class TFormCambioIdioma2Test : public QObject {
  Q_OBJECT

  std::unique_ptr<testing_support::TempProgramFolder> carpeta_;
  char dias_[7][21];

  std::string Lee(const char* archivo, const char* seccion, const char* clave) {
    const plat::ProfileFile f(carpeta_->path() / archivo);
    return f.readString(seccion, clave, "<falta>");
  }

 private slots:
  void init() {
    carpeta_ = std::make_unique<testing_support::TempProgramFolder>();
    carpeta_->write("Castellano.IDI", kCastellano);
    carpeta_->write("Castellano.INI", "[Menu]\r\nMArchivos=&Archivos\r\n");
    carpeta_->write("Catala.IDI", kCatala);
    plat::setField(NombreIdioma, "Castellano");
    AbreIniIdioma();
    SeccionActual.clear();
    std::memcpy(dias_, NombresDias, sizeof dias_);
  }
  void cleanup() {
    CierraIniIdioma();
    std::memcpy(NombresDias, dias_, sizeof dias_);
    plat::setField(NombreIdioma, "Castellano");
    carpeta_.reset();
  }

  void listaIdiomasYSecciones() {
    TFormCambioIdioma2 f;
    QStringList idiomas;
    for (int i = 0; i < f.ComboBoxIdiomas->count(); ++i) idiomas << f.ComboBoxIdiomas->itemText(i);
    idiomas.sort();
    QCOMPARE(idiomas, (QStringList{"castellano", "catala"}));
    QCOMPARE(f.ComboBoxIdiomas->currentText(), QStringLiteral("castellano"));
    QCOMPARE(f.labIdioma->text(), QStringLiteral("Castellano"));
    QVERIFY(f.ComboBoxSecciones->findText(QStringLiteral("Menu")) >= 0);
  }

  // Another section writes every row of the one left, changed or not.
  void cambioDeSeccionEscribeFilas() {
    TFormCambioIdioma2 f;
    f.ComboBoxSecciones->setCurrentText(QStringLiteral("Menu"));
    QCOMPARE(f.ValueListEditor1->rowCount(), 3);
    QCOMPARE(f.ValueListEditor1->item(0, 0)->text(), QStringLiteral("MArchivos"));
    f.ValueListEditor1->item(0, 1)->setText(QStringLiteral("&Ficheros"));
    f.ComboBoxSecciones->setCurrentText(QStringLiteral("Otros"));
    QCOMPARE(Lee("Castellano.IDI", "Menu", "MArchivos"), std::string("&Ficheros"));
    QCOMPARE(Lee("Castellano.IDI", "Menu", "MEditar"), std::string("&Editar"));
    QCOMPARE(f.ValueListEditor1->rowCount(), 2);
    // A new name: an empty grid, nothing written.
    f.ComboBoxSecciones->setCurrentText(QStringLiteral("Nueva"));
    QCOMPARE(f.ValueListEditor1->rowCount(), 0);
    f.BSalir->click();
    const plat::ProfileFile idi(carpeta_->path() / "Castellano.IDI");
    QVERIFY(!idi.hasSection("Nueva"));
  }

  // A row restored from the untouched copy; a key it lacks restores an empty text.
  void recuperarLinea() {
    TFormCambioIdioma2 f;
    f.ComboBoxSecciones->setCurrentText(QStringLiteral("Menu"));
    f.ValueListEditor1->item(0, 1)->setText(QStringLiteral("x"));
    f.ValueListEditor1->setCurrentCell(0, 1);
    f.BRecuperar->click();
    QCOMPARE(f.ValueListEditor1->item(0, 1)->text(), QStringLiteral("&Archivos"));
    f.ValueListEditor1->setCurrentCell(1, 1);
    f.BRecuperar->click();
    QCOMPARE(f.ValueListEditor1->item(1, 1)->text(), QString());
    f.BSalir->click();
    QCOMPARE(Lee("Castellano.IDI", "Menu", "MEditar"), std::string(""));
  }

  // Each element's name shows whole beside its text, in rows of one line.
  void elementosEnteros() {
    TFormCambioIdioma2 f;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    f.ComboBoxSecciones->setCurrentText(QStringLiteral("Menu"));
    QTableWidget* t = f.ValueListEditor1;
    QCOMPARE(t->rowCount(), 3);
    const QFontMetrics fm = t->fontMetrics();
    for (int r = 0; r < t->rowCount(); ++r) {
      const QString clave = t->item(r, 0)->text();
      QVERIFY2(t->visualItemRect(t->item(r, 0)).width() >= fm.horizontalAdvance(clave) + 6,
               qPrintable(QStringLiteral("%1: %2 < %3 + 6")
                              .arg(clave)
                              .arg(t->visualItemRect(t->item(r, 0)).width())
                              .arg(fm.horizontalAdvance(clave))));
      QVERIFY(t->rowHeight(r) <= fm.height() + 8);
    }
    QVERIFY(t->columnViewportPosition(1) + t->columnWidth(1) <= t->viewport()->width());
  }

  // Another language: the open windows, the captions and the day names follow at once.
  void cambioDeIdioma() {
    int retraducciones = 0;
    TFormCambioIdioma2 f(nullptr, [&retraducciones] { ++retraducciones; });
    f.ComboBoxIdiomas->setCurrentIndex(f.ComboBoxIdiomas->findText(QStringLiteral("catala")));
    QCOMPARE(std::string(plat::fieldView(NombreIdioma)), std::string("catala"));
    QCOMPARE(f.labIdioma->text(), QStringLiteral("catala"));
    QVERIFY(retraducciones >= 1);
    QCOMPARE(std::string(plat::fieldView(NombresDias[0])), std::string("Dilluns"));
    QCOMPARE(std::string(plat::fieldView(TituloAtencion)), std::string("Atenci\xF3 catal\xE0"));
    QVERIFY(IniIdioma);
    QCOMPARE(IniIdioma->readString("Menu", "MArchivos", ""), std::string("&Arxius"));
  }
};

int main(int argc, char** argv) {
  TAplicacion app(argc, argv);
  TFormCambioIdioma2Test t;
  return QTest::qExec(&t, argc, argv);
}
#include "TFormCambioIdioma2Test.moc"
