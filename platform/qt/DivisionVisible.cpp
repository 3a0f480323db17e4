#include "platform/qt/DivisionVisible.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSplitterHandle>
#include <algorithm>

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
  // The drag itself: the handle follows the mouse within the limits of its parts, so it
  // stops where they do while it is dragged.
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton) {
      desde_ = Eje(e->position().toPoint());
      pulsada_ = true;
    }
    QSplitterHandle::mousePressEvent(e);
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    auto* division = static_cast<DivisionVisible*>(splitter());
    if (!pulsada_ || !(e->buttons() & Qt::LeftButton)) return;
    const int pos = Eje(division->mapFromGlobal(e->globalPosition().toPoint())) - desde_;
    moveSplitter(division->Acota(division->indexOf(this), pos));
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton) pulsada_ = false;
    QSplitterHandle::mouseReleaseEvent(e);
  }

 private:
  int Eje(QPoint p) const { return orientation() == Qt::Horizontal ? p.x() : p.y(); }
  bool pulsada_ = false;
  int desde_ = 0;
};

}  // namespace

DivisionVisible::DivisionVisible(Qt::Orientation orientacion, QWidget* padre)
    : QSplitter(orientacion, padre) {
  setHandleWidth(kAnchoAsa);
  // The parts follow the handle as it moves (the limits act on the move itself).
  setOpaqueResize(true);
}

void DivisionVisible::PonMinimos(std::function<int(int)> minimo) {
  minimo_ = std::move(minimo);
}

int DivisionVisible::Acota(int asa, int pos) const {
  if (!minimo_ || asa <= 0 || asa >= count()) return pos;
  QWidget* antes = widget(asa - 1);
  QWidget* despues = widget(asa);
  const bool horizontal = orientation() == Qt::Horizontal;
  const QRect a = antes->geometry(), d = despues->geometry();
  // The part before the handle starts where it starts now, the one after ends where it
  // ends now: only these two change as the handle moves.
  const int inicio = horizontal ? a.left() : a.top();
  const int fin = horizontal ? d.right() + 1 : d.bottom() + 1;
  // A part already smaller than its least size (a narrow window) is not made smaller, nor
  // made to jump to it: the drag may only widen it.
  const auto minimo = [&](int i, const QRect& r) {
    return std::min(minimo_(i), horizontal ? r.width() : r.height());
  };
  const int alto = std::max(0, fin - handleWidth() - (despues->isHidden() ? 0 : minimo(asa, d)));
  const int bajo = inicio + (antes->isHidden() ? 0 : minimo(asa - 1, a));
  return std::max(bajo, std::min(pos, alto));
}

QSplitterHandle* DivisionVisible::createHandle() {
  return new AsaVisible(orientation(), this);
}

}  // namespace plat
