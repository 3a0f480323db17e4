/*
 * The timer-mode clock widget stores the elapsed seconds, repaints only when the whole-second
 * reading changes, and leaves drawing the dial and reading to PintaReloj.
 */
#include "engine/forms/TRelojGenerar.h"

#include <QPainter>
#include <cmath>

#include "engine/GeometriaReloj.h"
#include "engine/forms/PintorReloj.h"

namespace {

// Dial side in pixels; sizeHint adds 4 to the width and the reading's font height below it.
constexpr int kLadoEsfera = 58;

}  // namespace

TRelojGenerar::TRelojGenerar(QWidget* padre, const char* nombre) : QWidget(padre) {
  setObjectName(QString::fromLatin1(nombre));
  // Fixed vertically, so the height stays at sizeHint's dial plus reading.
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void TRelojGenerar::PonSegundos(double segundos) {
  // Repainted only when the reading changes: the window sets it many times a second.
  const bool cambia = std::floor(segundos) != std::floor(segundos_);
  // Stored even without a repaint, so text() and Segundos() see the exact value; e.g. 3.2 to 3.9
  // repaints nothing, 3.9 to 4.0 does.
  segundos_ = segundos;
  if (cambia) update();
}

QString TRelojGenerar::text() const {
  return QString::fromStdString(LecturaReloj(segundos_));
}

QSize TRelojGenerar::sizeHint() const {
  return {kLadoEsfera + 4, kLadoEsfera + AltoLecturaReloj(font())};
}

void TRelojGenerar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  PintaReloj(p, rect(), segundos_, font());
}
