#include "printing/forms/DialogoFuente.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>

namespace {

struct TColorBasico {
  const char* nombre;  // UTF-8
  QRgb rgb;
};
const TColorBasico kColores[] = {
    {"Negro", 0x000000},         {"Granate", 0x800000},     {"Verde", 0x008000},
    {"Verde oliva", 0x808000},   {"Azul marino", 0x000080}, {"Púrpura", 0x800080},
    {"Verde azulado", 0x008080}, {"Gris", 0x808080},        {"Plateado", 0xC0C0C0},
    {"Rojo", 0xFF0000},          {"Verde lima", 0x00FF00},  {"Amarillo", 0xFFFF00},
    {"Azul", 0x0000FF},          {"Fucsia", 0xFF00FF},      {"Aguamarina", 0x00FFFF},
    {"Blanco", 0xFFFFFF},
};

QIcon Muestra(const QColor& c) {
  QPixmap p(16, 12);
  p.fill(c);
  return QIcon(p);
}

// The box of the dialog's effects (the one with check boxes), where the colour belongs.
QGroupBox* CajaEfectos(QWidget* dialogo) {
  for (QGroupBox* g : dialogo->findChildren<QGroupBox*>())
    if (g->findChild<QCheckBox*>() && g->layout()) return g;
  return nullptr;
}

}  // namespace

int32_t ColorRefDe(const QColor& color) {
  return static_cast<int32_t>(static_cast<uint32_t>(color.red()) |
                              static_cast<uint32_t>(color.green()) << 8 |
                              static_cast<uint32_t>(color.blue()) << 16);
}

TDialogoFuente::TDialogoFuente(const QFont& fuente, const QColor& color, QWidget* parent)
    : QFontDialog(fuente, parent) {
  setObjectName(QStringLiteral("FontDialog1"));
  // Qt's own caption, in Qt's language.
  setProperty("tavimeroTituloEnCodigo", true);
  setOption(QFontDialog::DontUseNativeDialog);
  // The dialog's own labels and boxes are Qt's, translated by Qt, not by the language file.
  for (QWidget* w : findChildren<QWidget*>())
    if (w->objectName().isEmpty()) w->setProperty("tavimeroSinTraducir", true);
  auto* fila = new QWidget(this);
  fila->setObjectName(QStringLiteral("PanelColorFuente"));
  auto* capa = new QHBoxLayout(fila);
  capa->setContentsMargins(0, 0, 0, 0);
  auto* etiqueta = new QLabel(QStringLiteral("Color:"), fila);
  etiqueta->setObjectName(QStringLiteral("LColorFuente"));
  CBColorFuente = new QComboBox(fila);
  CBColorFuente->setObjectName(QStringLiteral("CBColorFuente"));
  for (const TColorBasico& c : kColores)
    CBColorFuente->addItem(Muestra(QColor(c.rgb)), QString::fromUtf8(c.nombre), QColor(c.rgb));
  etiqueta->setBuddy(CBColorFuente);
  capa->addWidget(etiqueta);
  capa->addWidget(CBColorFuente, 1);
  if (QGroupBox* efectos = CajaEfectos(this))
    efectos->layout()->addWidget(fila);
  else if (auto* rejilla = qobject_cast<QGridLayout*>(layout()))
    rejilla->addWidget(fila, rejilla->rowCount(), 0, 1, rejilla->columnCount());
  PonColor(color);
  connect(CBColorFuente, &QComboBox::currentIndexChanged, this, [this] { MuestraColorMuestra(); });
}

QColor TDialogoFuente::Color() const {
  return CBColorFuente->currentData().value<QColor>();
}

void TDialogoFuente::PonColor(const QColor& color) {
  const QColor c = color.isValid() ? color.toRgb() : QColor(Qt::black);
  int i = CBColorFuente->findData(c);
  if (i < 0) {
    // A colour of the stored layout that is none of the sixteen stays choosable.
    const int otro = CBColorFuente->findText(QStringLiteral("Personalizado"));
    if (otro >= 0) CBColorFuente->removeItem(otro);
    CBColorFuente->addItem(Muestra(c), QStringLiteral("Personalizado"), c);
    i = CBColorFuente->count() - 1;
  }
  CBColorFuente->setCurrentIndex(i);
  MuestraColorMuestra();
}

void TDialogoFuente::MuestraColorMuestra() {
  // The sample text in the chosen colour (the sample is the edit inside a box without
  // check boxes).
  for (QGroupBox* g : findChildren<QGroupBox*>()) {
    if (g->findChild<QCheckBox*>()) continue;
    for (QLineEdit* e : g->findChildren<QLineEdit*>()) {
      QPalette p = e->palette();
      p.setColor(QPalette::Text, Color());
      e->setPalette(p);
    }
  }
}
