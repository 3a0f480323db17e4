#include "printing/forms/TFormConfImp.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// A sheet drawn upright or lying, beside the orientation's item.
QPixmap Hoja(bool tumbada) {
  QPixmap p(28, 28);
  p.fill(Qt::transparent);
  QPainter g(&p);
  const QRect r = tumbada ? QRect(2, 7, 24, 16) : QRect(7, 2, 16, 24);
  g.setPen(Qt::black);
  g.setBrush(Qt::white);
  g.drawRect(r);
  for (int y = r.top() + 4; y < r.bottom() - 2; y += 4)
    g.drawLine(r.left() + 3, y, r.right() - 3, y);
  return p;
}

}  // namespace

TFormConfImp::TFormConfImp(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormConfImp"));
  setWindowTitle(QStringLiteral("Imprimir en "));
  setWindowFlag(Qt::WindowStaysOnTopHint, true);
  setModal(true);
  auto* principal = new QVBoxLayout(this);

  RGPapel = new QGroupBox(QStringLiteral("Tamaño de hoja"), this);
  RGPapel->setObjectName(QStringLiteral("RGPapel"));
  auto* lp = new QHBoxLayout(RGPapel);
  RBA4 = new QRadioButton(QStringLiteral("A4"), RGPapel);
  RBA4->setObjectName(QStringLiteral("RBA4"));
  RBA3 = new QRadioButton(QStringLiteral("A3"), RGPapel);
  RBA3->setObjectName(QStringLiteral("RBA3"));
  auto* papel = new QButtonGroup(RGPapel);
  papel->addButton(RBA4, 0);
  papel->addButton(RBA3, 1);
  lp->addWidget(RBA4);
  lp->addWidget(RBA3);
  principal->addWidget(RGPapel);

  RGOrienta = new QGroupBox(QStringLiteral("Orientación"), this);
  RGOrienta->setObjectName(QStringLiteral("RGOrienta"));
  auto* lo = new QGridLayout(RGOrienta);
  RBVertical = new QRadioButton(RGOrienta);
  RBVertical->setObjectName(QStringLiteral("RBVertical"));
  RBHorizontal = new QRadioButton(RGOrienta);
  RBHorizontal->setObjectName(QStringLiteral("RBHorizontal"));
  // Items without text: the pictures beside them say which is which.
  RBVertical->setProperty("tavimeroSinTraducir", true);
  RBHorizontal->setProperty("tavimeroSinTraducir", true);
  auto* orienta = new QButtonGroup(RGOrienta);
  orienta->addButton(RBVertical, 0);
  orienta->addButton(RBHorizontal, 1);
  auto dibujo = [this](bool tumbada) {
    auto* e = new QLabel(RGOrienta);
    e->setPixmap(Hoja(tumbada));
    return e;
  };
  lo->addWidget(RBVertical, 0, 0);
  lo->addWidget(dibujo(false), 0, 1);
  lo->addWidget(RBHorizontal, 0, 2);
  lo->addWidget(dibujo(true), 0, 3);
  principal->addWidget(RGOrienta);

  auto* botones = new QHBoxLayout;
  botones->addStretch();
  BOK = new QPushButton(QStringLiteral("OK"), this);
  BOK->setObjectName(QStringLiteral("BOK"));
  BOK->setDefault(true);
  BitBtn1 = new QPushButton(QStringLiteral("Cancelar"), this);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  botones->addWidget(BOK);
  botones->addWidget(BitBtn1);
  principal->addLayout(botones);
  connect(BOK, &QPushButton::clicked, this, [this] { done(1); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { done(2); });

  RBA4->setChecked(true);
  RBVertical->setChecked(true);
}

TPapelListado TFormConfImp::Papel() const {
  TPapelListado p;
  p.A3 = RBA3->isChecked();
  p.Apaisado = RBHorizontal->isChecked();
  return p;
}

bool PreguntaPapel(QWidget* parent, const std::function<void(QWidget*)>& traduce,
                   TPapelListado* papel) {
  QPointer<TFormConfImp> d = new TFormConfImp(parent);
  if (traduce) traduce(d);
  const int r = d->exec();
  if (!d) return false;
  if (papel) *papel = d->Papel();
  delete d.data();
  return r == 1;
}
