/*
 * Builds the about box, with a painted logo beside the product name, the version and the school's
 * name, and an OK button that accepts the dialog. The layout has a fixed size, so the box fits its
 * texts and cannot be resized. The constructor ends with FormCreate, which fills in the school's
 * name. paintEvent draws a lined background before the dialog's own painting.
 */
#include "shell/forms/TFormAcercade.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "files/NombreCentro.h"
#include "platform/FixedText.h"
#include "platform/qt/QtText.h"

namespace {

// The logo: a small timetable grid with a few coloured cells.
QPixmap PintaLogo() {
  // The pixmap is 64 by 64 pixels. Four cells on a 14-pixel step from an offset of 4 end at 60,
  // which leaves a 4-pixel white margin on every side.
  QPixmap p(64, 64);
  p.fill(Qt::white);
  QPainter g(&p);
  const QColor colores[] = {QColor(0x4A, 0x7B, 0xD0), QColor(0xE0, 0x8A, 0x2E),
                            QColor(0x5C, 0xB8, 0x5C), QColor(0xC0, 0x40, 0x40)};
  // A cell is filled unless row + 2 × column is a multiple of 3. Row 1, column 1 gives 3 and stays
  // white. Row 0, column 1 gives 2, so it is filled with colour (0 + 1) % 4 = 1; each fill is one
  // pixel narrower than the step.
  for (int f = 0; f < 4; ++f)
    for (int c = 0; c < 4; ++c)
      if ((f + 2 * c) % 3 != 0) g.fillRect(4 + c * 14, 4 + f * 14, 13, 13, colores[(f + c) % 4]);
  g.setPen(QColor(0x30, 0x30, 0x30));
  // Five lines each way (k from 0 to 4) bound the four rows and columns. They are drawn after the
  // fills, so they stay on top.
  for (int k = 0; k <= 4; ++k) {
    g.drawLine(4, 4 + k * 14, 60, 4 + k * 14);
    g.drawLine(4 + k * 14, 4, 4 + k * 14, 60);
  }
  return p;
}

}  // namespace

TFormAcercade::TFormAcercade(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("FormAcercade"));
  setWindowTitle(QStringLiteral("Acerca de Tavimero"));
  Logo = new QLabel(this);
  Logo->setObjectName(QStringLiteral("Logo"));
  Logo->setPixmap(PintaLogo());
  LProducto = new QLabel(QStringLiteral("TAVIMERO"), this);
  LProducto->setObjectName(QStringLiteral("LProducto"));
  QFont grande = LProducto->font();
  grande.setPointSize(20);
  grande.setBold(true);
  LProducto->setFont(grande);
  LGenerador = new QLabel(QStringLiteral("Generador de horarios"), this);
  LGenerador->setObjectName(QStringLiteral("LGenerador"));
  OvcLabel3 = new QLabel(plat::toQString("Versi\xF3n: 10.03"), this);
  OvcLabel3->setObjectName(QStringLiteral("OvcLabel3"));
  OvcLabelNombre = new QLabel(QStringLiteral("nombre del centro"), this);
  OvcLabelNombre->setObjectName(QStringLiteral("OvcLabelNombre"));
  OvcLabelNombre->setProperty("tavimeroSinTraducir", true);  // the school's name
  BOK = new QPushButton(QStringLiteral("OK"), this);
  BOK->setObjectName(QStringLiteral("BOK"));
  BOK->setDefault(true);
  connect(BOK, &QPushButton::clicked, this, &QDialog::accept);

  auto* textos = new QVBoxLayout;
  textos->addWidget(LProducto);
  textos->addWidget(LGenerador);
  textos->addWidget(OvcLabel3);
  textos->addWidget(OvcLabelNombre);
  auto* arriba = new QHBoxLayout;
  arriba->addWidget(Logo, 0, Qt::AlignTop);
  arriba->addLayout(textos);
  auto* principal = new QVBoxLayout(this);
  principal->addLayout(arriba);
  principal->addWidget(BOK, 0, Qt::AlignRight);
  // SetFixedSize gives the dialog its layout's size hint and forbids resizing.
  principal->setSizeConstraint(QLayout::SetFixedSize);
  FormCreate();
}

void TFormAcercade::FormCreate() {
  OvcLabelNombre->setText(plat::toQString(plat::fieldView(NombreCentro)));
}

void TFormAcercade::paintEvent(QPaintEvent* event) {
  // The tiled background.
  QPainter p(this);
  p.fillRect(rect(), QColor(0xF4, 0xF1, 0xE6));
  p.setPen(QColor(0xE6, 0xE0, 0xCC));
  // Lines every 16 pixels, in a colour close to the fill, give the tiled look. The base class
  // paints afterwards, on top of them.
  for (int x = 0; x < width(); x += 16) p.drawLine(x, 0, x, height());
  for (int y = 0; y < height(); y += 16) p.drawLine(0, y, width(), y);
  QDialog::paintEvent(event);
}
