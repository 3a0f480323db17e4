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

// Runs `accion` on the first modal window of type T once it shows (looking again at every
// turn of the event loop), however long the program takes to get there: a loaded machine
// may spend many seconds in a window's preparation, whose own event processing turns this
// loop. Only a window that never comes is given up on, after two minutes (inside the test
// function's own time limit), closing what is modal, so the test fails instead of hanging.
// The watch it returns can be deleted to give up at once: a step that knows the window
// will not come (its command has returned without it) leaves no watch behind to act on a
// later window of that type.
template <class T>
QPointer<QTimer> AlAbrirse(std::function<void(T*)> accion) {
  auto* t = new QTimer;
  t->setInterval(0);
  QElapsedTimer limite;
  limite.start();
  QObject::connect(t, &QTimer::timeout, [t, limite, accion] {
    if (auto* w = qobject_cast<T*>(QApplication::activeModalWidget())) {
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
