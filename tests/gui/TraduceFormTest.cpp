// Translation of a window through the language file: which components change, which
// keep their design text, nested windows, menus and tab pages.
#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include "files/Config.h"
#include "platform/FixedText.h"
#include "platform/qt/QtText.h"
#include "shell/forms/Traduce.h"
#include "support/TempProgramFolder.h"

namespace {

// A window with every kind of component the translation knows, and some it leaves.
struct Sintetica : QDialog {
  QLabel* LEtiqueta;
  QPushButton* BSalir;
  QCheckBox* CBCasilla;
  QGroupBox* RGOpciones;  // stands for a radio group
  QRadioButton* RBUno;
  QGroupBox* GBMarco;  // a plain group box
  QWidget* Panel1;
  QToolButton* SpeedButton1;
  QToolButton* SpeedButtonAccion;  // runs an action: the action holds the caption
  QAction* MAccion;
  QToolButton* SpeedButtonIcono;  // a picture only
  QTabWidget* PageControl;
  QWidget* TabUno;
  QMenuBar* Barra;
  QMenu* MArchivo;
  QAction* MAbrir;
  // A dialog that is a child of this window; the test expects its title and its label to keep
  // their design text.
  QDialog* FormAnidada;
  // Its object name is "LEtiqueta2", and the file keys it by that name, not by this member's name.
  QLabel* LAnidada;
  // Its object name starts with "qt_"; the test expects it left alone even though the file has a
  // line for it.
  QLabel* LInterna;
  QLabel* Formato;  // a component whose name only begins like a window's

  explicit Sintetica(const char* nombre = "FormPrueba") {
    setObjectName(QString::fromLatin1(nombre));
    setWindowTitle(QStringLiteral("Prueba"));
    auto* l = new QVBoxLayout(this);
    // Sets the object name, adds the widget to the layout and returns it with its own type.
    // Members built another way (RBUno, TabUno, MAccion, the nested ones) are parented or
    // reparented by other calls.
    auto hijo = [&](auto* w, const char* n) {
      w->setObjectName(QString::fromLatin1(n));
      l->addWidget(w);
      return w;
    };
    LEtiqueta = hijo(new QLabel(QStringLiteral("Etiqueta")), "LEtiqueta");
    BSalir = hijo(new QPushButton(QStringLiteral("Salir")), "BSalir");
    CBCasilla = hijo(new QCheckBox(QStringLiteral("Casilla")), "CBCasilla");
    RGOpciones = hijo(new QGroupBox(QStringLiteral("Opciones")), "RGOpciones");
    // Parented to the group box, not to the layout, so the translation has to reach a grandchild.
    RBUno = new QRadioButton(QStringLiteral("Uno"), RGOpciones);
    RBUno->setObjectName(QStringLiteral("RBUno"));
    GBMarco = hijo(new QGroupBox(QStringLiteral("Marco")), "GBMarco");
    Panel1 = hijo(new QWidget, "Panel1");
    SpeedButton1 = hijo(new QToolButton, "SpeedButton1");
    SpeedButton1->setText(QStringLiteral("Boton"));
    SpeedButtonAccion = hijo(new QToolButton, "SpeedButtonAccion");
    // The button shows this default action's text, so the file's line for the button ("Wrong") is
    // expected to lose to the action's line.
    MAccion = new QAction(QStringLiteral("Accion"), SpeedButtonAccion);
    MAccion->setObjectName(QStringLiteral("MAccion"));
    SpeedButtonAccion->setDefaultAction(MAccion);
    SpeedButtonIcono = hijo(new QToolButton, "SpeedButtonIcono");
    PageControl = hijo(new QTabWidget, "PageControl");
    // Created with no parent; addTab reparents it, and its caption lives in the tab bar under the
    // page's name.
    TabUno = new QWidget;
    TabUno->setObjectName(QStringLiteral("TabUno"));
    PageControl->addTab(TabUno, QStringLiteral("Uno"));
    Barra = hijo(new QMenuBar, "Barra");
    MArchivo = Barra->addMenu(QStringLiteral("&Archivo"));
    MArchivo->setObjectName(QStringLiteral("MArchivo"));
    MAbrir = MArchivo->addAction(QStringLiteral("&Abrir"));
    MAbrir->setObjectName(QStringLiteral("MAbrir"));
    // A second top-level dialog owned by this window, used to check that nested windows are
    // skipped.
    FormAnidada = new QDialog(this);
    FormAnidada->setObjectName(QStringLiteral("FormAnidada"));
    FormAnidada->setWindowTitle(QStringLiteral("Anidada"));
    LAnidada = new QLabel(QStringLiteral("Dentro"), FormAnidada);
    LAnidada->setObjectName(QStringLiteral("LEtiqueta2"));
    Formato = new QLabel(QStringLiteral("Formato"), this);
    Formato->setObjectName(QStringLiteral("Formato"));
    LInterna = new QLabel(QStringLiteral("Interna"), this);
    LInterna->setObjectName(QStringLiteral("qt_interna"));
  }
};

}  // namespace

// Each test gets a fresh temporary program folder, writes its own language file there through
// Idioma, and builds its window after that, because the test expects the file to be read when
// TraduceForm is called.
class TraduceFormTest : public QObject {
  Q_OBJECT

  std::unique_ptr<testing_support::TempProgramFolder> carpeta_;

  // Overwrites the whole language file; the tests write CRLF line ends and a single "[Prueba]"
  // section.
  void Idioma(const std::string& texto) { carpeta_->write("Castellano.IDI", texto); }

 private slots:
  void init() {
    carpeta_ = std::make_unique<testing_support::TempProgramFolder>();
    // Chooses the language whose name matches the file stem that Idioma writes, so the translation
    // reads that file.
    plat::setField(NombreIdioma, "Castellano");
  }
  // Dropping the folder deletes the language file, so no test sees another test's file.
  void cleanup() { carpeta_.reset(); }

  void cadaTipo() {
    Idioma(
        "[Prueba]\r\nFormPrueba=Test\r\nLEtiqueta=Label\r\nBSalir=Exit\r\nCBCasilla=Box\r\n"
        "RGOpciones=Options\r\nRBUno=One\r\nGBMarco=Frame\r\nPanel1=Panel\r\nSpeedButton1=Tool\r\n"
        "SpeedButtonAccion=Wrong\r\nMAccion=Action\r\nSpeedButtonIcono=Icon\r\n"
        "TabUno=First\r\nMArchivo=&File\r\nMAbrir=&Open\r\nLEtiqueta2=Nested\r\n"
        "FormAnidada=Nest\r\nqt_interna=Internal\r\nFormato=Format\r\n");
    Sintetica f;
    TraduceForm(&f);
    QCOMPARE(f.windowTitle(), QStringLiteral("Test"));
    QCOMPARE(f.LEtiqueta->text(), QStringLiteral("Label"));
    QCOMPARE(f.BSalir->text(), QStringLiteral("Exit"));
    QCOMPARE(f.CBCasilla->text(), QStringLiteral("Box"));
    QCOMPARE(f.RGOpciones->title(), QStringLiteral("Options"));
    QCOMPARE(f.RBUno->text(), QStringLiteral("One"));
    QCOMPARE(f.PageControl->tabText(0), QStringLiteral("First"));
    QCOMPARE(f.MArchivo->title(), QStringLiteral("&File"));
    QCOMPARE(f.MAbrir->text(), QStringLiteral("&Open"));
    // Every captioned kind: group boxes and tool buttons too.
    QCOMPARE(f.GBMarco->title(), QStringLiteral("Frame"));
    QCOMPARE(f.SpeedButton1->text(), QStringLiteral("Tool"));
    // A tool button that runs an action shows the action's caption; a picture stays one.
    QCOMPARE(f.MAccion->text(), QStringLiteral("Action"));
    // The button's own key is in the file, yet its text is the action's translated caption.
    QCOMPARE(f.SpeedButtonAccion->text(), QStringLiteral("Action"));
    QCOMPARE(f.SpeedButtonIcono->text(), QString());
    // Kept: nested windows, Qt's own children.
    QCOMPARE(f.LAnidada->text(), QStringLiteral("Dentro"));
    QCOMPARE(f.FormAnidada->windowTitle(), QStringLiteral("Anidada"));
    QCOMPARE(f.LInterna->text(), QStringLiteral("Interna"));
    // Its name starts like a window name, yet it is translated as an ordinary component.
    QCOMPARE(f.Formato->text(), QStringLiteral("Format"));
    // A second pass changes nothing more.
    TraduceForm(&f);
    QCOMPARE(f.LEtiqueta->text(), QStringLiteral("Label"));
    QCOMPARE(f.MAbrir->text(), QStringLiteral("&Open"));
  }

  void vacioAusenteYBarraN() {
    // An empty value sets an empty caption instead of being skipped. The doubled backslash puts a
    // literal backslash-n into the file.
    Idioma("[Prueba]\r\nBSalir=\r\nLEtiqueta=uno\\ndos\r\n");
    Sintetica f;
    TraduceForm(&f);
    QCOMPARE(f.BSalir->text(), QString());
    // "\n" in the file is the line break of a two-line caption.
    QCOMPARE(f.LEtiqueta->text(), QStringLiteral("uno\ndos"));
    QCOMPARE(f.CBCasilla->text(), QStringLiteral("Casilla"));
    // The file has no line for FormPrueba, so the title keeps its design text.
    QCOMPARE(f.windowTitle(), QStringLiteral("Prueba"));
    // Without the line, a new window has its design caption again.
    Idioma("[Prueba]\r\n");
    Sintetica g;
    TraduceForm(&g);
    QCOMPARE(g.BSalir->text(), QStringLiteral("Salir"));
  }

  void segundaInstanciaYSinArchivo() {
    // The window is keyed by its full name with the suffix, while its components keep their plain
    // keys.
    Idioma("[Prueba]\r\nFormPrueba_1=Second\r\nBSalir=Exit\r\n");
    Sintetica f("FormPrueba_1");
    TraduceForm(&f);
    QCOMPARE(f.windowTitle(), QStringLiteral("Second"));
    QCOMPARE(f.BSalir->text(), QStringLiteral("Exit"));
    // With no language file, translating leaves the design captions.
    std::filesystem::remove(carpeta_->path() / "Castellano.IDI");
    Sintetica g;
    TraduceForm(&g);
    QCOMPARE(g.BSalir->text(), QStringLiteral("Salir"));
    // A window with an empty object name keeps its title.
    Sintetica sinNombre("");
    TraduceForm(&sinNombre);
    QCOMPARE(sinNombre.windowTitle(), QStringLiteral("Prueba"));
  }

  void textosWindows1252() {
    // "\x61" is written as an escape because a plain letter after "\xED" would be read as part of
    // that hex escape.
    Idioma("[Prueba]\r\nBSalir=Sal\xED\x61\r\n");
    Sintetica f;
    TraduceForm(&f);
    // The literal is split for the same reason: the "a" would otherwise join the hex escape.
    QCOMPARE(f.BSalir->text(), QString::fromUtf8("Sal\xC3\xAD"
                                                 "a"));
  }

  void recorridoEnumeraClaves() {
    Sintetica f;
    QStringList claves;
    // The callback runs once per translatable item with its key, and the window itself comes
    // first.
    RecorreTraducibles(&f, [&](const TTraducible& t) { claves << t.clave; });
    QCOMPARE(claves.first(), QStringLiteral("FormPrueba"));
    for (const char* k : {"LEtiqueta", "BSalir", "CBCasilla", "RGOpciones", "RBUno", "TabUno",
                          "MArchivo", "MAbrir", "GBMarco", "SpeedButton1", "MAccion"})
      QVERIFY2(claves.contains(QString::fromLatin1(k)), k);
    // These show nothing of their own to translate, or are the nested window or Qt internals, so
    // the walk must not list them.
    for (const char* k : {"Panel1", "SpeedButtonAccion", "SpeedButtonIcono", "LEtiqueta2",
                          "qt_interna", "FormAnidada"})
      QVERIFY2(!claves.contains(QString::fromLatin1(k)), k);
  }

  // The language-file check: every caption the translation cannot reach is named.
  void titulosSinTraduccion() {
    Sintetica f;
    // The window as designed has no unreachable caption; on failure the message lists the ones
    // that are left.
    QVERIFY2(TitulosSinTraduccion(&f).isEmpty(), qPrintable(TitulosSinTraduccion(&f).join('\n')));
    // A label with no object name inside Panel1.
    auto* sinNombre = new QLabel(QStringLiteral("Suelta"), f.Panel1);
    auto* grupo = new QGroupBox(QStringLiteral("Grupo suelto"), &f);
    // A page with no object name; its tab text is the caption at stake.
    auto* pagina = new QWidget;
    f.PageControl->addTab(pagina, QStringLiteral("Sin nombre"));
    auto* menu = f.Barra->addMenu(QStringLiteral("Men\u00FA"));
    // Not listed: a caption set at run time, Qt's own buttons, a nested window's own,
    // a picture, a label with nothing to show.
    auto* valor = new QLabel(QStringLiteral("12"), &f);
    // The property marks a caption that is filled in at run time, so the check skips it.
    valor->setProperty("tavimeroSinTraducir", true);
    new QDialogButtonBox(QDialogButtonBox::Ok, &f);
    new QLabel(QStringLiteral("Anidada"), f.FormAnidada);
    new QLabel(&f);
    const QStringList fuera = TitulosSinTraduccion(&f);
    // Exactly the four unnamed items are expected: the label, the group box, the tab page and the
    // menu.
    QCOMPARE(fuera.size(), 4);
    QVERIFY(fuera.filter(QStringLiteral("Suelta")).size() == 1);
    QVERIFY(fuera.filter(QStringLiteral("Grupo suelto")).size() == 1);
    QVERIFY(fuera.filter(QStringLiteral("Sin nombre")).size() == 1);
    QVERIFY(fuera.filter(QStringLiteral("Men\u00FA")).size() == 1);
    // Named, each is reached.
    sinNombre->setObjectName(QStringLiteral("LSuelta"));
    grupo->setObjectName(QStringLiteral("GBSuelto"));
    pagina->setObjectName(QStringLiteral("TabDos"));
    menu->setObjectName(QStringLiteral("MMenu"));
    QVERIFY2(TitulosSinTraduccion(&f).isEmpty(), qPrintable(TitulosSinTraduccion(&f).join('\n')));
  }
};

QTEST_MAIN(TraduceFormTest)
#include "TraduceFormTest.moc"
