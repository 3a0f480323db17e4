#include "printing/forms/CajaOrientacion.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QRadioButton>

namespace {

// A small sheet, upright or lying.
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

TCajaOrientacion CreaCajaOrientacion(QWidget* padre, bool enFila) {
  TCajaOrientacion c;
  c.Caja = new QGroupBox(QStringLiteral("Orientación"), padre);
  c.Caja->setObjectName(QStringLiteral("RGOrienta"));
  auto* lo = new QGridLayout(c.Caja);
  c.Vertical = new QRadioButton(c.Caja);
  c.Vertical->setObjectName(QStringLiteral("RBVertical"));
  c.Horizontal = new QRadioButton(c.Caja);
  c.Horizontal->setObjectName(QStringLiteral("RBHorizontal"));
  // Items without text: the pictures beside them say which is which.
  c.Vertical->setProperty("tavimeroSinTraducir", true);
  c.Horizontal->setProperty("tavimeroSinTraducir", true);
  c.Grupo = new QButtonGroup(c.Caja);
  c.Grupo->addButton(c.Vertical, 0);
  c.Grupo->addButton(c.Horizontal, 1);
  const auto dibujo = [&c](bool tumbada) {
    auto* e = new QLabel(c.Caja);
    e->setPixmap(Hoja(tumbada));
    return e;
  };
  lo->addWidget(c.Vertical, 0, 0);
  lo->addWidget(dibujo(false), 0, 1);
  lo->addWidget(c.Horizontal, enFila ? 0 : 1, enFila ? 2 : 0);
  lo->addWidget(dibujo(true), enFila ? 0 : 1, enFila ? 3 : 1);
  return c;
}
