/*
 * Sounds the platform beep and counts every beep, so tests can see one was given.
 */
#include "platform/qt/Pitido.h"

#include <QApplication>

namespace plat {

namespace {
int pitidos = 0;
}

void Pitido() {
  ++pitidos;
  QApplication::beep();
}

int PitidosDados() {
  return pitidos;
}

}  // namespace plat
