// Window tests: acting on a modal dialog that the code under test opens with exec().
#pragma once

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <functional>

namespace testing_support {

// Runs `accion` on the first modal window of type T once it shows (looking again at every
// turn of the event loop); gives up after five seconds, closing what is modal, so the test
// fails instead of hanging.
template <class T>
void AlAbrirse(std::function<void(T*)> accion) {
  auto* t = new QTimer;
  t->setInterval(0);
  auto* limite = new QElapsedTimer;
  limite->start();
  QObject::connect(t, &QTimer::timeout, [t, limite, accion] {
    if (auto* w = qobject_cast<T*>(QApplication::activeModalWidget())) {
      t->stop();
      t->deleteLater();
      delete limite;
      accion(w);
    } else if (limite->elapsed() > 5000) {
      t->stop();
      t->deleteLater();
      delete limite;
      if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();
    }
  });
  t->start();
}

}  // namespace testing_support
