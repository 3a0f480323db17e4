// The tool buttons' icons: each command's icon from the desktop's theme by its standard
// name, or our own drawing where the theme has none; never a style's stock pixmap; the
// hint of each button as its tool tip.
#include <QAction>
#include <QDir>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <map>
#include <memory>

#include "files/Config.h"
#include "files/modulo.h"
#include "model/Mensajes.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/qt/Iconos.h"
#include "printing/Informe.h"
#include "printing/forms/TFormVistaPrevia.h"
#include "shell/forms/TMainForm.h"
#include "support/ScriptedMessages.h"
#include "support/TempProgramFolder.h"

namespace {

// Draws an icon at the 24×24 size the test theme provides and converts it to one pixel format, so
// two icons can be compared pixel by pixel with QImage equality however each pixmap was stored.
QImage Imagen(const QIcon& icono) {
  return icono.pixmap(24, 24).toImage().convertToFormat(QImage::Format_ARGB32);
}

// One expected entry of the table below: icono is compared with the button's "tavimeroIcono"
// property, pista with its tool tip.
struct Esperado {
  const char* icono;
  const char* pista;
};

// Every tool button of the main window: the icon's name and the hint shown as tool tip.
const std::map<QString, Esperado>& BotonesPrincipal() {
  // Keyed by objectName. Several buttons share a standard icon name (edit-copy is used three
  // times), but each has its own hint. The number of entries must equal the number of buttons
  // found, which cadaBotonTieneSuIconoYSuPista checks.
  static const std::map<QString, Esperado> m = {
      {"SpeedButton4", {"document-new", "Datos nuevos"}},
      {"SpeedButton8", {"document-open", "Abrir datos"}},
      {"SpeedButton3", {"document-save", "Salvar datos"}},
      {"SpeedButton5", {"tavimero-solucion-nueva", "Soluci\u00F3n nueva"}},
      {"SpeedButton9", {"document-print", "Imprimir"}},
      {"SBLayout1", {"tavimero-ver-datos-solucion", "Ver Datos y Soluci\u00F3n"}},
      {"SBLayout2", {"tavimero-ver-datos", "Ver solo Datos"}},
      {"SBLayout3", {"tavimero-ver-solucion", "Ver solo Soluci\u00F3n"}},
      {"SpeedButtonCorta", {"edit-cut", "Cortar"}},
      {"SpeedButtonCopia", {"edit-copy", "Copiar"}},
      {"SpeedButtonPega", {"edit-paste", "Pegar"}},
      {"SpeedButtonBusca", {"edit-find", "Buscar"}},
      {"SpeedButtonFiltro", {"view-filter", "Filtrar"}},
      {"SpeedButtonCopiar", {"edit-copy", "Copiar sesi\u00F3n"}},
      {"SpeedButtonQuitar", {"edit-cut", "Quitar sesi\u00F3n (cortar)"}},
      {"SpeedButtonPoner", {"edit-paste", "Poner sesi\u00F3n(Pegar)"}},
      {"SpeedButtonConfCelda", {"tavimero-conf-celda", "Configurar celda"}},
      {"SpeedButtonEditar", {"document-edit", "Editar sesi\u00F3n"}},
      {"SpeedButtonFijar", {"tavimero-fijar", "Fijar sesi\u00F3n"}},
      {"SpeedButtonfijartodo", {"tavimero-fijar-todo", "Fijar todo"}},
      {"SpeedButtonFijarhorario", {"tavimero-fijar-horario", "Fijar horario completo"}},
      {"SpeedButtonMarcar", {"tavimero-marcar", "Marcar sesi\u00F3n"}},
      {"SpeedButtonMarcartodo", {"tavimero-marcar-todo", "Marcar todo"}},
      {"SpeedButtonPermutar", {"tavimero-permutar", "Permutar"}},
      {"SpeedButtonIntercambiar", {"tavimero-intercambiar", "Intercambiar"}},
      {"SpeedButtonCopiaClip", {"edit-copy", "Copiar"}},
  };
  return m;
}

// The tool buttons of a window that take a command's icon.
QList<QToolButton*> BotonesConIcono(QWidget* w) {
  QList<QToolButton*> r;
  // Only buttons that carry the "tavimeroIcono" dynamic property are returned; any other tool
  // button of the window takes no part in the checks.
  for (QToolButton* b : w->findChildren<QToolButton*>())
    if (b->property("tavimeroIcono").isValid()) r.append(b);
  return r;
}

// A theme of the test's own in dir: one icon, document-open, all red.
void TemaRojo(const QString& dir) {
  // Builds the layout a theme lookup expects: <dir>/prueba/index.theme naming one fixed 24-pixel
  // directory, with the PNG inside it. Only document-open is present, so every other icon name
  // misses in this theme.
  QDir(dir).mkpath(QStringLiteral("prueba/24x24/actions"));
  QFile indice(dir + QStringLiteral("/prueba/index.theme"));
  QVERIFY(indice.open(QIODevice::WriteOnly));
  indice.write(
      "[Icon Theme]\nName=prueba\nDirectories=24x24/actions\n\n"
      "[24x24/actions]\nSize=24\nType=Fixed\n");
  indice.close();
  QImage rojo(24, 24, QImage::Format_ARGB32);
  // A single flat colour lets one pixel tell the theme's icon apart from the program's own drawing
  // in elTemaDelEscritorioVaPrimero.
  rojo.fill(Qt::red);
  QVERIFY(rojo.save(dir + QStringLiteral("/prueba/24x24/actions/document-open.png")));
}

}  // namespace

// Every test builds a fresh main window. The icon theme settings are global to QIcon, so they are
// saved once before the tests and restored after each one.
class IconosBarraTest : public QObject {
  Q_OBJECT

  std::unique_ptr<testing_support::TempProgramFolder> carpeta_;
  std::unique_ptr<testing_support::ScriptedMessages> mensajes_;
  std::unique_ptr<TDataMod> dataMod_;
  std::unique_ptr<TMainForm> w_;
  QStringList rutasTema_;
  QString tema_, temaReserva_;

  // Called after a test has set its theme, so the window and its buttons are built under that
  // theme.
  void Crea() {
    w_ = std::make_unique<TMainForm>(TFabricasVentanas{});
    QVERIFY(w_->ModeloListo());
  }

 private slots:
  void initTestCase() {
    // Records the global theme state before any test changes it; cleanup puts these values back.
    rutasTema_ = QIcon::themeSearchPaths();
    tema_ = QIcon::themeName();
    temaReserva_ = QIcon::fallbackThemeName();
  }
  void init() {
    carpeta_ = std::make_unique<testing_support::TempProgramFolder>();
    mensajes_ = std::make_unique<testing_support::ScriptedMessages>();
    dataMod_ = std::make_unique<TDataMod>();
    // The language is set before the window is built, because the expected hints in
    // BotonesPrincipal are the Spanish texts.
    plat::setField(NombreIdioma, "Castellano");
  }
  void cleanup() {
    // Objects are released in the reverse order init created them, with the window first; the
    // saved theme settings are restored after that.
    w_.reset();
    dataMod_.reset();
    mensajes_.reset();
    carpeta_.reset();
    QIcon::setThemeSearchPaths(rutasTema_);
    QIcon::setFallbackThemeName(temaReserva_);
    QIcon::setThemeName(tema_);
  }

  void cadaBotonTieneSuIconoYSuPista() {
    Crea();
    const QList<QToolButton*> botones = BotonesConIcono(w_.get());
    // The button count must equal the table's size, so a button with an icon but without a table
    // entry fails here or in the lookup below.
    QCOMPARE(botones.size(), static_cast<qsizetype>(BotonesPrincipal().size()));
    QList<QImage> estandar;
    // Collects the image of every QStyle standard pixmap up to SP_LineEditClearButton. A button
    // showing any of a style's stock pixmaps would equal one of these images.
    for (int k = 0; k <= static_cast<int>(QStyle::SP_LineEditClearButton); ++k)
      estandar.append(Imagen(w_->style()->standardIcon(static_cast<QStyle::StandardPixmap>(k))));
    for (QToolButton* b : botones) {
      const auto e = BotonesPrincipal().find(b->objectName());
      QVERIFY2(e != BotonesPrincipal().end(), qPrintable(b->objectName()));
      QCOMPARE(b->property("tavimeroIcono").toString(), QString::fromLatin1(e->second.icono));
      QCOMPARE(b->toolTip(), QString::fromUtf8(e->second.pista));
      // The button's default action carries the same tool tip as the button.
      QCOMPARE(b->defaultAction()->toolTip(), b->toolTip());
      QVERIFY2(!b->icon().isNull(), qPrintable(b->objectName()));
      const QImage imagen = Imagen(b->icon());
      for (const QImage& s : estandar) QVERIFY2(imagen != s, qPrintable(b->objectName()));
      // Shown as an icon alone, so no caption is cut by the button's size.
      QCOMPARE(b->toolButtonStyle(), Qt::ToolButtonIconOnly);
    }
  }

  void sinTemaSonLosPropios() {
    QTemporaryDir vacio;
    // An empty search directory and a theme name that does not exist leave the theme lookup with
    // nothing to find, so every icon has to come from plat::iconoPropio.
    QIcon::setThemeSearchPaths({vacio.path()});
    QIcon::setFallbackThemeName(QStringLiteral("ninguno"));
    QIcon::setThemeName(QStringLiteral("ninguno"));
    Crea();
    // The preview window's buttons are added to the main window's, which is why the total must be
    // strictly greater than the table's size.
    TFormVistaPrevia vista(nullptr, TDocumentoInforme{});
    QList<QToolButton*> botones = BotonesConIcono(w_.get()) + BotonesConIcono(&vista);
    QVERIFY(botones.size() > static_cast<qsizetype>(BotonesPrincipal().size()));
    for (QToolButton* b : botones) {
      // The property is read back as Latin-1 bytes so it can be passed to iconoPropio as a C
      // string.
      const QByteArray nombre = b->property("tavimeroIcono").toString().toLatin1();
      const QIcon propio = plat::iconoPropio(nombre.constData());
      QVERIFY2(!propio.isNull(), nombre.constData());
      QVERIFY2(!b->icon().isNull(), nombre.constData());
      // The button's icon must match the program's own drawing pixel for pixel.
      QCOMPARE(Imagen(b->icon()), Imagen(propio));
      QVERIFY(!b->toolTip().isEmpty());
    }
  }

  void elTemaDelEscritorioVaPrimero() {
    QTemporaryDir dir;
    TemaRojo(dir.path());
    // Only the red theme is searched, and it is set both as the theme and as its fallback.
    QIcon::setThemeSearchPaths({dir.path()});
    QIcon::setFallbackThemeName(QStringLiteral("prueba"));
    QIcon::setThemeName(QStringLiteral("prueba"));
    Crea();
    auto* abrir = w_->findChild<QToolButton*>(QStringLiteral("SpeedButton8"));
    auto* salvar = w_->findChild<QToolButton*>(QStringLiteral("SpeedButton3"));
    QVERIFY(abrir && salvar);
    // A red centre pixel shows that document-open came from the theme rather than from the
    // program's own set.
    QCOMPARE(Imagen(abrir->icon()).pixelColor(12, 12), QColor(Qt::red));
    // What the theme lacks comes from our own set.
    QCOMPARE(Imagen(salvar->icon()), Imagen(plat::iconoPropio("document-save")));
  }
};

QTEST_MAIN(IconosBarraTest)
#include "IconosBarraTest.moc"
