/*
 * Paints a grid of coloured cells showing how a piece's sessions are distributed, and turns
 * presses, releases and keys on it into signals. The cells come either from DisponeDistribucion
 * and CeldaDistribucion for a piece and connection, or from a function the caller installs with
 * PonFuente and sizes with DisponeFuente. Lado and AltoFila give every cell's size, so RectCelda,
 * sizeHint, CeldaEn and Pinta agree on where rows fall. Only with a function installed does the
 * grid take focus and keep a current cell moved by clicks and arrow keys.
 */
#include "solution/forms/TRejillaDistribucion.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "platform/qt/QtText.h"
#include "solution/TextoCelda.h"

namespace {

constexpr int kLinea = 2;                    // grid lines, 2 px wide
// Background until PonFuente sets another; Pinta turns it into RGB through RgbDeColorRef.
constexpr int32_t kFondoRejilla = 15466238;  // the control's colour, as stored (BGR)
const QColor kColorLineas(192, 192, 192);

// Takes 0xRRGGBB, e.g. 0x123456 gives (0x12, 0x34, 0x56).
QColor ColorRgb(uint32_t rgb) {
  return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

}  // namespace

TRejillaDistribucion::TRejillaDistribucion(TModoDistribucion modo, QWidget* parent)
    : QWidget(parent), modo_(modo), fondo_(kFondoRejilla) {
  setObjectName("DGConex");
  QFont f("Liberation Sans");
  if (modo_ == TModoDistribucion::Editor) {
    f.setPointSize(8);
    f.setBold(true);
  } else {
    f.setPixelSize(9);
  }
  setFont(f);
  setAutoFillBackground(false);
}

bool TRejillaDistribucion::Dispone(int pieza, int32_t conexion) {
  pieza_ = pieza;
  // sizeHint depends on the new layout, hence updateGeometry before repainting.
  disposicion_ = DisponeDistribucion(pieza, conexion, modo_);
  updateGeometry();
  update();
  return disposicion_.Visible;
}

void TRejillaDistribucion::PonFuente(TFuenteCeldas fuente, int32_t fondo) {
  fuente_ = std::move(fuente);
  fondo_ = fondo;
  QFont f("Liberation Sans");
  f.setPixelSize(9);
  setFont(f);
  // Keyboard focus only with a function installed, since only then do the arrow keys move the
  // current cell.
  setFocusPolicy(Qt::StrongFocus);
}

void TRejillaDistribucion::DisponeFuente(int columnas, int filas) {
  // Sizes of zero or less become 1 so the clamps in PonCeldaActual always get a low bound not
  // above the high one.
  disposicion_.Columnas = columnas > 0 ? columnas : 1;
  disposicion_.Filas = filas > 0 ? filas : 1;
  disposicion_.Visible = true;
  // Pulls the current cell back inside the new size.
  PonCeldaActual(actualX_, actualY_);
  updateGeometry();
  update();
}

void TRejillaDistribucion::PonCeldaActual(int x, int y) {
  actualX_ = std::clamp(x, 0, disposicion_.Columnas - 1);
  actualY_ = std::clamp(y, 0, disposicion_.Filas - 1);
  update();
}

int TRejillaDistribucion::ColumnaEnX(int x) const {
  // Fixed pitch of cell plus line: x = 40 with 14-px cells gives 40 / 16 = 2.
  return x < 0 ? -1 : x / (Lado() + kLinea);
}

int TRejillaDistribucion::Lado() const {
  if (fuente_) return 14;
  return modo_ == TModoDistribucion::Editor ? 9 : 14;
}

int TRejillaDistribucion::AltoFila(int fila) const {
  // With a function, row 1 is the 3-px strip; otherwise row 0 takes the connection's summary
  // height.
  if (fuente_) return fila == 1 ? 3 : Lado();
  return fila == 0 ? AltoFilaResumen(modo_) : Lado();
}

QRect TRejillaDistribucion::RectCelda(int x, int y) const {
  int top = 0;
  // Sums earlier rows with their lines: with a function, y = 2 starts at 14 + 2 + 3 + 2 = 21.
  for (int f = 0; f < y; ++f) top += AltoFila(f) + kLinea;
  return QRect(x * (Lado() + kLinea), top, Lado(), AltoFila(y));
}

QSize TRejillaDistribucion::sizeHint() const {
  int alto = 0;
  for (int f = 0; f < disposicion_.Filas; ++f) alto += AltoFila(f) + kLinea;
  return QSize(disposicion_.Columnas * (Lado() + kLinea), alto);
}

void TRejillaDistribucion::Pinta(QPainter& p) const {
  p.save();
  const QSize total = sizeHint();
  // Fills the larger of the grid and the widget so no area is left unpainted.
  p.fillRect(QRect(QPoint(0, 0), total.expandedTo(size())), ColorRgb(RgbDeColorRef(fondo_)));
  // The lines after each column and row.
  for (int x = 0; x < disposicion_.Columnas; ++x) {
    const QRect r = RectCelda(x, 0);
    p.fillRect(QRect(r.right() + 1, 0, kLinea, total.height()), kColorLineas);
  }
  for (int y = 0; y < disposicion_.Filas; ++y) {
    const QRect r = RectCelda(0, y);
    p.fillRect(QRect(0, r.bottom() + 1, total.width(), kLinea), kColorLineas);
  }
  p.setFont(font());
  for (int y = 0; y < disposicion_.Filas; ++y)
    for (int x = 0; x < disposicion_.Columnas; ++x) {
      const TCeldaDistribucion c = fuente_ ? fuente_(x, y) : CeldaDistribucion(pieza_, x, y, modo_);
      QRect r = RectCelda(x, y);
      // Pieces of one block are drawn over the line between them, as one bar.
      if (c.Ensanchada) r.setWidth(r.width() + kLinea);
      p.fillRect(r, ColorRgb(c.Color));
      // Outside Panel mode and without a function, cells get their colour only.
      if (modo_ != TModoDistribucion::Panel && !fuente_) continue;
      if (c.Texto[0]) {
        p.save();
        p.setClipRect(r);
        p.setPen(ColorRgb(c.ColorTexto));
        p.drawText(QRect(r.left() + 1, r.top() + 3, r.width(), r.height()),
                   Qt::AlignLeft | Qt::AlignTop, plat::toQString(c.Texto));
        p.restore();
      }
      if (c.Colocada) {
        // A placed piece is marked by a white 3-px band with a red line through it.
        p.fillRect(QRect(r.left(), r.top(), r.width(), 3), Qt::white);
        p.fillRect(QRect(r.left(), r.top() + 1, r.width(), 1), Qt::red);
      }
    }
  p.restore();
}

void TRejillaDistribucion::paintEvent(QPaintEvent*) {
  QPainter p(this);
  Pinta(p);
}

bool TRejillaDistribucion::CeldaEn(const QPoint& punto, int& x, int& y) const {
  if (punto.x() < 0 || punto.y() < 0) return false;
  x = punto.x() / (Lado() + kLinea);
  int top = 0;
  // Each row's total includes its line below, so a line point belongs to the row above; past the
  // last row y ends at Filas and the test fails.
  for (y = 0; y < disposicion_.Filas; ++y) {
    top += AltoFila(y) + kLinea;
    if (punto.y() < top) break;
  }
  return x < disposicion_.Columnas && y < disposicion_.Filas;
}

void TRejillaDistribucion::mousePressEvent(QMouseEvent* e) {
  int x = 0, y = 0;
  if (e->button() != Qt::LeftButton || !CeldaEn(e->position().toPoint(), x, y)) return;
  if (fuente_) {
    setFocus(Qt::MouseFocusReason);
    PonCeldaActual(x, y);
  }
  emit CeldaElegida(x, y);
}

void TRejillaDistribucion::mouseReleaseEvent(QMouseEvent* e) {
  // Sent even off the grid, so the column may be -1 or past the last.
  if (fuente_ && e->button() == Qt::LeftButton)
    emit Soltada(ColumnaEnX(e->position().toPoint().x()));
}

void TRejillaDistribucion::keyPressEvent(QKeyEvent* e) {
  if (!fuente_) return QWidget::keyPressEvent(e);
  switch (e->key()) {
    case Qt::Key_Left:
      PonCeldaActual(actualX_ - 1, actualY_);
      break;
    case Qt::Key_Right:
      PonCeldaActual(actualX_ + 1, actualY_);
      break;
    case Qt::Key_Up:
      PonCeldaActual(actualX_, actualY_ - 1);
      break;
    case Qt::Key_Down:
      PonCeldaActual(actualX_, actualY_ + 1);
      break;
    default:
      break;
  }
  // Sent for every key, arrows or not.
  emit TeclaPulsada();
}

void TRejillaDistribucion::keyReleaseEvent(QKeyEvent* e) {
  if (!fuente_) return QWidget::keyReleaseEvent(e);
  emit TeclaSoltada();
}

void TRejillaDistribucion::mouseDoubleClickEvent(QMouseEvent*) {
  emit DobleClic();
}
