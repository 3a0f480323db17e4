// Window tests: acting on a modal dialog that the code under test opens with exec().
#pragma once

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <functional>

namespace testing_support {

inline constexpr qint64 kEsperaMaximaModal = 120000;  // milliseconds
// How long a modal window that shows is given to become the active window before it is
// acted on all the same.
inline constexpr qint64 kEsperaActivacion = 5000;  // milliseconds

// Whether the user can act on the modal window `w` now: it shows and the desktop has made
// it the active window, as a click on it or a key typed into it would find it. A window
// answered sooner, before a loaded desktop has activated it, is activated after it has
// gone, and the window below loses its focus then, which no user can bring about. One
// that does not become active within kEsperaActivacion (`visto` measures since it was
// first seen) is taken as it is.
inline bool ListoParaElUsuario(QWidget* w, QElapsedTimer& visto) {
  if (!visto.isValid()) visto.start();
  return w->isActiveWindow() || visto.elapsed() > kEsperaActivacion;
}

// For a poll that answers whatever modal window shows: the one the user can act on now
// (see ListoParaElUsuario), or none; each window is timed from when it was first seen.
class ModalListo {
 public:
  QWidget* operator()() {
    QWidget* w = QApplication::activeModalWidget();
    if (w != visto_) {
      visto_ = w;
      desde_.invalidate();
    }
    return w && ListoParaElUsuario(w, desde_) ? w : nullptr;
  }

 private:
  QPointer<QWidget> visto_;
  QElapsedTimer desde_;
};

// Runs `accion` on the first modal window of type T once it shows and is active (looking
// again at every turn of the event loop), however long the program takes to get there: a
// loaded machine may spend many seconds in a window's preparation, whose own event
// processing turns this loop. Only a window that never comes is given up on, after two
// minutes (inside the test function's own time limit), closing what is modal, so the test
// fails instead of hanging. The watch it returns can be deleted to give up at once: a step
// that knows the window will not come (its command has returned without it) leaves no
// watch behind to act on a later window of that type.
template <class T>
QPointer<QTimer> AlAbrirse(std::function<void(T*)> accion) {
  auto* t = new QTimer;
  t->setInterval(0);
  QElapsedTimer limite;
  limite.start();
  QObject::connect(t, &QTimer::timeout, [t, limite, accion, visto = QElapsedTimer()]() mutable {
    if (auto* w = qobject_cast<T*>(QApplication::activeModalWidget())) {
      if (!ListoParaElUsuario(w, visto)) return;
      t->stop();
      t->deleteLater();
      accion(w);
    } else if (limite.elapsed() > kEsperaMaximaModal) {
      t->stop();
      t->deleteLater();
      if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();
    }
  });
  t->start();
  return t;
}

}  // namespace testing_support
