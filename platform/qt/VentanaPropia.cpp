#include "platform/qt/VentanaPropia.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QRect>
#include <QScreen>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <QWindowStateChangeEvent>
#include <algorithm>

namespace plat {

namespace {

QMargins Marco(const QWidget* w) {
  const QRect cuerpo = w->geometry(), exterior = w->frameGeometry();
  if (!exterior.contains(cuerpo)) return {};
  return {cuerpo.left() - exterior.left(), cuerpo.top() - exterior.top(),
          exterior.right() - cuerpo.right(), exterior.bottom() - cuerpo.bottom()};
}

constexpr const char* kEsperando = "tavimeroEsperaMarco";

// Waits for the desktop's frame of a shown window, fits the window once the desktop has
// done placing it (no move or resize for a moment), and goes. A move of ours while the
// desktop still restores the window from maximised would cross its own: the desktop then
// takes the window for maximised still, and a maximise that follows does nothing.
class EsperaMarco : public QObject {
 public:
  explicit EsperaMarco(QWidget* ventana) : QObject(ventana), ventana_(ventana) {
    ventana->installEventFilter(this);
    quieta_.setSingleShot(true);
    quieta_.setInterval(kQuietud);
    connect(&quieta_, &QTimer::timeout, this, [this] {
      QWidget* ventana = ventana_;
      Termina();
      EncajaEnPantalla(ventana);
    });
  }

 protected:
  bool eventFilter(QObject* objeto, QEvent* e) override {
    if (e->type() != QEvent::Move && e->type() != QEvent::Resize) return false;
    auto* ventana = static_cast<QWidget*>(objeto);
    // Maximised again before its frame came, the window is the desktop's to place: a move
    // of ours would undo the maximise.
    if (ventana->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
      Termina();
      return false;
    }
    if (ventana->isVisible() && !Marco(ventana).isNull()) quieta_.start();
    return false;
  }

 private:
  // Milliseconds without a move or a resize of the framed window before it is fitted.
  static constexpr int kQuietud = 150;
  void Termina() {
    quieta_.stop();
    ventana_->removeEventFilter(this);
    ventana_->setProperty(kEsperando, false);
    deleteLater();
  }
  QWidget* ventana_;
  QTimer quieta_;
};

// Watches a window's state for its return from maximised or full screen.
class EncajaRestaurada : public QObject {
 public:
  explicit EncajaRestaurada(QWidget* ventana) : QObject(ventana) {
    ventana->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* objeto, QEvent* e) override {
    if (e->type() != QEvent::WindowStateChange) return false;
    auto* ventana = static_cast<QWidget*>(objeto);
    constexpr Qt::WindowStates grande = Qt::WindowMaximized | Qt::WindowFullScreen;
    // Fitted once the desktop has given it back its size and frame; not now: the geometry
    // and frame the window tells of are still those of maximised, or halfway.
    if ((static_cast<QWindowStateChangeEvent*>(e)->oldState() & grande) &&
        !(ventana->windowState() & (grande | Qt::WindowMinimized)) &&
        !(ventana->windowFlags() & Qt::FramelessWindowHint) &&
        !ventana->property(kEsperando).toBool()) {
      ventana->setProperty(kEsperando, true);
      new EsperaMarco(ventana);
    }
    return false;
  }
};

}  // namespace

void HazVentanaPropia(QWidget* ventana, QWidget* dueno, Qt::WindowFlags aspecto) {
  if (!ventana) return;
  ventana->setParent(dueno ? dueno->window() : nullptr, Qt::Dialog | aspecto);
}

QMargins MarcoDeVentana(const QWidget* ventana) {
  if (!ventana) return {};
  QMargins m = Marco(ventana);
  if (m.isNull() && !(ventana->windowFlags() & Qt::FramelessWindowHint))
    if (const QWidget* dueno = ventana->parentWidget()) m = Marco(dueno->window());
  return m;
}

void EncajaEnPantalla(QWidget* ventana) {
  // A maximised window fills what the desktop gives it; moving it would restore it.
  if (!ventana || (ventana->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) return;
  const QScreen* pantalla = ventana->screen();
  if (const QWidget* dueno = ventana->parentWidget(); dueno && dueno->window()->screen())
    pantalla = dueno->window()->screen();
  if (!pantalla) pantalla = QGuiApplication::primaryScreen();
  if (!pantalla) return;
  const QRect libre = pantalla->availableGeometry();
  const QMargins borde = MarcoDeVentana(ventana);
  // Where the window stands: the place of its frame (the frame it has, or the one it will
  // get; a window's pos() is its frame's), the size of what the frame holds grown by it.
  QRect exterior(ventana->pos(), ventana->size().grownBy(borde));
  const QSize minimo = ventana->minimumSize().grownBy(borde);
  exterior.setWidth(std::max(std::min(exterior.width(), libre.right() + 1 - exterior.left()),
                             std::min(minimo.width(), libre.width())));
  exterior.setHeight(std::max(std::min(exterior.height(), libre.bottom() + 1 - exterior.top()),
                              std::min(minimo.height(), libre.height())));
  exterior.setSize(exterior.size().boundedTo(libre.size()));
  if (exterior.right() > libre.right()) exterior.moveRight(libre.right());
  if (exterior.bottom() > libre.bottom()) exterior.moveBottom(libre.bottom());
  if (exterior.left() < libre.left()) exterior.moveLeft(libre.left());
  if (exterior.top() < libre.top()) exterior.moveTop(libre.top());
  // A window's place is its frame's; its size is that of what the frame holds.
  const QSize tamano = exterior.marginsRemoved(borde).size();
  if (tamano != ventana->size()) ventana->resize(tamano);
  if (exterior.topLeft() != ventana->pos()) ventana->move(exterior.topLeft());
}

void EncajaAlEnmarcarse(QWidget* ventana) {
  if (!ventana) return;
  EncajaEnPantalla(ventana);
  if (ventana->windowFlags() & Qt::FramelessWindowHint) return;
  if (ventana->property(kEsperando).toBool()) return;
  ventana->setProperty(kEsperando, true);
  new EsperaMarco(ventana);
}

void EncajaAlRestaurar(QWidget* ventana) {
  if (ventana) new EncajaRestaurada(ventana);
}

}  // namespace plat
