/*
 * Lets the user pick a subject's background colour, text colour and print fill style. Both lists
 * offer the same palette of 52 colours, stored as 32-bit values with red in the low byte, green in
 * the next and blue in the third. Each time the dialog is shown, FormActivate highlights the
 * current ColorFondo and ColorFuente and refills the style box, with activando_ set so that those
 * programmatic selections write nothing back. Afterwards, every selection the user makes writes
 * the matching member at once and repaints the two sample labels; OK and Cancel only close the
 * dialog with 1 or 2.
 */
#include "solution/forms/TFormColor.h"

#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "files/Errores.h"
#include "platform/qt/EstiloPincel.h"
#include "platform/qt/QtText.h"
#include "solution/forms/PintorCelda.h"

namespace {

// Entries are written as 0xRRGGBB, red in the high byte, and pass through ColorRefDeRgb before
// use. They fill list positions 26 to 51, after the greys.
const uint32_t kPersonales[26] = {
    0xffffff, 0x000000, 0xff2020, 0xff4040, 0xff6060, 0xff8080, 0x00ff00, 0x00df00, 0x00bf00,
    0x009f00, 0x2020ff, 0x4040ff, 0x6060ff, 0x8080ff, 0xffff00, 0xffff40, 0xffff80, 0xffffc0,
    0x00ffff, 0x40ffff, 0x80ffff, 0xc0ffff, 0xff00ff, 0xff40ff, 0xff80ff, 0xffc0ff};
// The count of grey entries that open the list, i * 10 for i from 0 to 25.
constexpr int kGrises = 26;  // 0, 10, ..., 250

// Swaps red and blue into the stored layout. For example, 0x123456 gives r 0x12, g 0x34, b 0x56,
// and the result is 0x563412.
int32_t ColorRefDeRgb(uint32_t rgb) {
  const uint32_t r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
  return static_cast<int32_t>(r | (g << 8) | (b << 16));
}

// Builds the same layout from a QColor; any alpha is dropped.
int32_t ColorRefDeQt(const QColor& c) {
  return static_cast<int32_t>(c.red() | (c.green() << 8) | (c.blue() << 16));
}

// Each item shows a 24 by 12 swatch and the colour's hex name without its leading '#'. The stored
// value is kept under Qt::UserRole so the handlers and Selecciona compare plain integers.
QListWidget* Lista(QWidget* padre, const char* nombre) {
  auto* l = new QListWidget(padre);
  l->setObjectName(QString::fromLatin1(nombre));
  for (int i = 0; i < NumColoresLista(); ++i) {
    const QColor c = ColorQt(ColorLista(i));
    QPixmap muestra(24, 12);
    muestra.fill(c);
    auto* item = new QListWidgetItem(QIcon(muestra), c.name().mid(1), l);
    item->setData(Qt::UserRole, ColorLista(i));
  }
  l->setMinimumHeight(160);
  return l;
}

// Clears the current row first, so a colour that is not in the palette, such as one from Otros
// Colores, leaves nothing highlighted. The first matching row wins.
void Selecciona(QListWidget* l, int32_t color) {
  l->setCurrentRow(-1);
  for (int i = 0; i < l->count(); ++i)
    if (l->item(i)->data(Qt::UserRole).toInt() == color) {
      l->setCurrentRow(i);
      return;
    }
}

}  // namespace

// 26 greys plus 26 fixed colours, 52 entries.
int NumColoresLista() {
  return kGrises + 26;
}

// Expects 0 <= i < NumColoresLista(). For example, i = 3 gives v = 30, so the value is 0x1E1E1E,
// which reads the same in either byte order because all three channels are equal.
int32_t ColorLista(int i) {
  if (i < kGrises) {
    const uint32_t v = static_cast<uint32_t>(i * 10);
    return ColorRefDeRgb((v << 16) | (v << 8) | v);
  }
  return ColorRefDeRgb(kPersonales[i - kGrises]);
}

TFormColor::TFormColor(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormColor"));
  setWindowTitle(QStringLiteral("Color de la asignatura en el horario"));
  auto* g = new QGridLayout(this);
  auto etiqueta = [this](const QString& texto, const char* nombre) {
    auto* l = new QLabel(texto, this);
    l->setObjectName(QString::fromLatin1(nombre));
    return l;
  };
  g->addWidget(etiqueta(QStringLiteral("Fondo"), "LFondo"), 0, 0);
  g->addWidget(etiqueta(QStringLiteral("Letra"), "LLetra"), 0, 1);
  fcColorListFondo = Lista(this, "fcColorListFondo");
  fcColorListLetra = Lista(this, "fcColorListLetra");
  g->addWidget(fcColorListFondo, 1, 0);
  g->addWidget(fcColorListLetra, 1, 1);
  g->addWidget(etiqueta(QStringLiteral("Estilo (S\u00f3lo al imprimir)"), "LEstilo"), 2, 0);
  ComboBoxEstilo = new QComboBox(this);
  ComboBoxEstilo->setObjectName(QStringLiteral("ComboBoxEstilo"));
  g->addWidget(ComboBoxEstilo, 3, 0);
  g->addWidget(etiqueta(QStringLiteral("Muestra"), "LMuestra"), 2, 1);
  auto* muestras = new QHBoxLayout;
  ShapeMuestraSolido = new QLabel(QStringLiteral("Texto"), this);
  ShapeMuestraSolido->setObjectName(QStringLiteral("ShapeMuestraSolido"));
  ShapeMuestra = new QLabel(QStringLiteral("Texto"), this);
  ShapeMuestra->setObjectName(QStringLiteral("ShapeMuestra"));
  for (QLabel* m : {ShapeMuestraSolido, ShapeMuestra}) {
    m->setFixedSize(70, 36);
    m->setAlignment(Qt::AlignCenter);
    muestras->addWidget(m);
  }
  g->addLayout(muestras, 3, 1);
  auto* botones = new QHBoxLayout;
  BOtrosColores = new QPushButton(QStringLiteral("Otros Colores"), this);
  BOtrosColores->setObjectName(QStringLiteral("BOtrosColores"));
  BOK = new QPushButton(QStringLiteral("OK"), this);
  BOK->setObjectName(QStringLiteral("BOK"));
  BOK->setDefault(true);
  BCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
  BCancelar->setObjectName(QStringLiteral("BCancelar"));
  botones->addWidget(BOtrosColores);
  botones->addStretch();
  botones->addWidget(BOK);
  botones->addWidget(BCancelar);
  g->addLayout(botones, 4, 0, 1, 2);
  connect(BOK, &QPushButton::clicked, this, [this] { done(1); });
  connect(BCancelar, &QPushButton::clicked, this, [this] { done(2); });
  connect(BOtrosColores, &QPushButton::clicked, this, [this] { BOtrosColoresClick(); });
  connect(fcColorListFondo, &QListWidget::itemDoubleClicked, this,
          [this] { fcColorListFondoDblClick(); });
  connect(fcColorListLetra, &QListWidget::itemDoubleClicked, this,
          [this] { fcColorListLetraDblClick(); });
  // The colour the user selects (a click, the arrow keys) is the one taken: OK stores what
  // the list highlights and the sample shows it at once. The selection the dialog makes
  // itself as it opens changes nothing.
  connect(fcColorListFondo, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* i) {
    if (!activando_ && i) fcColorListFondoDblClick();
  });
  connect(fcColorListLetra, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* i) {
    if (!activando_ && i) fcColorListLetraDblClick();
  });
  // The clear and refill in FormActivate fire this signal too; activando_ keeps those changes from
  // overwriting EstiloFondo.
  connect(ComboBoxEstilo, &QComboBox::currentIndexChanged, this, [this] {
    if (!activando_) ComboBoxEstiloChange();
  });
}

// FormActivate runs on every show, so a dialog reused after its members change reopens in step
// with them.
void TFormColor::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  FormActivate();
}

void TFormColor::PintaMuestras() {
  const QColor fondo = ColorQt(ColorFondo), letra = ColorQt(ColorFuente);
  for (QLabel* m : {ShapeMuestraSolido, ShapeMuestra}) {
    // The first sample is always solid. The second uses the chosen style, painted over white so
    // that hatched patterns leave white gaps.
    const Qt::BrushStyle estilo = m == ShapeMuestra ? EstiloPincel(EstiloFondo) : Qt::SolidPattern;
    QPixmap pm(m->size());
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.fillRect(pm.rect(), QBrush(fondo, estilo));
    p.setPen(Qt::black);
    // The rectangle is shrunk by one pixel so its right and bottom edges fall inside the pixmap.
    p.drawRect(pm.rect().adjusted(0, 0, -1, -1));
    p.setPen(letra);
    p.drawText(pm.rect(), Qt::AlignCenter, QStringLiteral("Texto"));
    p.end();
    m->setPixmap(pm);
  }
}

void TFormColor::FormActivate() {
  activando_ = true;
  Selecciona(fcColorListFondo, ColorFondo);
  Selecciona(fcColorListLetra, ColorFuente);
  // The styles are cleared and added again on each show, taking their texts from the language file
  // each time.
  ComboBoxEstilo->clear();
  static const char* const kClaves[8][2] = {{"SSolido", "S\xF3lido"},
                                            {"SLimpio", "Limpio"},
                                            {"SHorizontal", "Horizontal"},
                                            {"SVertical", "Vertical"},
                                            {"SDiagonal", "Diagonal"},
                                            {"SDiagonalInv", "Diagonal inversa"},
                                            {"SCruz", "Cruz"},
                                            {"SCruzDiagonal", "Cruz diagonal"}};
  for (const auto& k : kClaves)
    ComboBoxEstilo->addItem(plat::toQString(TextoDeMensaje(k[0], k[1])));
  // A value outside 0 to 7 only shows Sólido; EstiloFondo keeps its value until the user picks a
  // style.
  ComboBoxEstilo->setCurrentIndex(EstiloFondo >= 0 && EstiloFondo < 8 ? EstiloFondo : 0);
  activando_ = false;
  // Runs after activando_ is cleared, so the samples match the members as they were on entry.
  PintaMuestras();
}

void TFormColor::fcColorListFondoDblClick() {
  // With no current item the colour stays as it was, but the samples are still repainted.
  if (QListWidgetItem* i = fcColorListFondo->currentItem())
    ColorFondo = i->data(Qt::UserRole).toInt();
  PintaMuestras();
}

void TFormColor::fcColorListLetraDblClick() {
  if (QListWidgetItem* i = fcColorListLetra->currentItem())
    ColorFuente = i->data(Qt::UserRole).toInt();
  PintaMuestras();
}

void TFormColor::ComboBoxEstiloChange() {
  // Index -1, seen while the box is empty, changes nothing.
  if (ComboBoxEstilo->currentIndex() >= 0) EstiloFondo = ComboBoxEstilo->currentIndex();
  PintaMuestras();
}

// Starts from the current background colour, and a cancelled dialog leaves it unchanged. The list
// keeps its old highlight until the next show, when Selecciona clears it if the new colour is not
// one of the 52.
void TFormColor::BOtrosColoresClick() {
  QColorDialog dialogo(ColorQt(ColorFondo), this);
  dialogo.setObjectName(QStringLiteral("ColorDialog"));
  if (dialogo.exec() != QDialog::Accepted) return;
  ColorFondo = ColorRefDeQt(dialogo.selectedColor());
  PintaMuestras();
}
