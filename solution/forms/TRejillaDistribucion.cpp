#include "solution/forms/TRejillaDistribucion.h"

#include <QMouseEvent>
#include <QPainter>

TRejillaDistribucion::TRejillaDistribucion(TModoDistribucion modo, QWidget* parent)
    : QWidget(parent), modo_(modo) {
  setObjectName("DGConex");
}

bool TRejillaDistribucion::Dispone(int pieza, int32_t conexion) {
  pieza_ = pieza;
  disposicion_ = DisponeDistribucion(pieza, conexion, modo_);
  update();
  return disposicion_.Visible;
}

void TRejillaDistribucion::Pinta(QPainter&) const {}

void TRejillaDistribucion::paintEvent(QPaintEvent*) {
  QPainter p(this);
  Pinta(p);
}

void TRejillaDistribucion::mousePressEvent(QMouseEvent*) {}

void TRejillaDistribucion::mouseDoubleClickEvent(QMouseEvent*) { emit DobleClic(); }
