#include "platform/qt/DivisionVisible.h"

#include <QEvent>
#include <QPainter>
#include <QSplitterHandle>

namespace plat {

namespace {

// Wide enough to take at once with the mouse.
constexpr int kAnchoAsa = 8;

class AsaVisible : public QSplitterHandle {
 public:
  AsaVisible(Qt::Orientation orientacion, QSplitter* padre) : QSplitterHandle(orientacion, padre) {
    setCursor(orientacion == Qt::Horizontal ? Qt::SplitHCursor : Qt::SplitVCursor);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QPalette& paleta = palette();
    const bool horizontal = orientation() == Qt::Horizontal;
    const QRect r = rect();
    p.fillRect(r, underMouse() ? paleta.midlight() : paleta.button());
    // Its two edges along the whole handle: light on one side, dark on the other.
    p.setPen(paleta.color(QPalette::Light));
    if (horizontal)
      p.drawLine(r.topLeft(), r.bottomLeft());
    else
      p.drawLine(r.topLeft(), r.topRight());
    p.setPen(paleta.color(QPalette::Mid));
    if (horizontal)
      p.drawLine(r.topRight(), r.bottomRight());
    else
      p.drawLine(r.bottomLeft(), r.bottomRight());
    // A grip of dots in the middle.
    p.setPen(Qt::NoPen);
    p.setBrush(paleta.color(QPalette::Dark));
    const QPoint centro = r.center();
    for (int k = -3; k <= 3; ++k) {
      const QPoint punto = horizontal ? centro + QPoint(0, 5 * k) : centro + QPoint(5 * k, 0);
      p.drawEllipse(punto, 1, 1);
    }
  }
  bool event(QEvent* e) override {
    // Lit under the mouse, as a button is.
    if (e->type() == QEvent::Enter || e->type() == QEvent::Leave) update();
    return QSplitterHandle::event(e);
  }
};

}  // namespace

DivisionVisible::DivisionVisible(Qt::Orientation orientacion, QWidget* padre)
    : QSplitter(orientacion, padre) {
  setHandleWidth(kAnchoAsa);
}

QSplitterHandle* DivisionVisible::createHandle() {
  return new AsaVisible(orientation(), this);
}

}  // namespace plat
