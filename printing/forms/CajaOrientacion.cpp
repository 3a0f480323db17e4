#include "printing/forms/CajaOrientacion.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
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

// The picture beside an item: a click on it is a click on the item, as on the item's own
// text.
class TDibujoHoja : public QLabel {
 public:
  TDibujoHoja(QRadioButton* item, bool tumbada, QWidget* padre) : QLabel(padre), item_(item) {
    setPixmap(Hoja(tumbada));
  }

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() != Qt::LeftButton) return QLabel::mousePressEvent(e);
    // The focus moves as a press on the item moves it: an edit in progress ends first.
    if (item_->isEnabled()) item_->setFocus(Qt::MouseFocusReason);
    e->accept();
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (e->button() != Qt::LeftButton) return QLabel::mouseReleaseEvent(e);
    if (rect().contains(e->position().toPoint()) && item_->isEnabled()) item_->click();
    e->accept();
  }

 private:
  QRadioButton* item_;
};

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
  c.DibujoVertical = new TDibujoHoja(c.Vertical, false, c.Caja);
  c.DibujoHorizontal = new TDibujoHoja(c.Horizontal, true, c.Caja);
  lo->addWidget(c.Vertical, 0, 0);
  lo->addWidget(c.DibujoVertical, 0, 1);
  lo->addWidget(c.Horizontal, enFila ? 0 : 1, enFila ? 2 : 0);
  lo->addWidget(c.DibujoHorizontal, enFila ? 0 : 1, enFila ? 3 : 1);
  return c;
}
