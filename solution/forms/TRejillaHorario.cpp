#include "solution/forms/TRejillaHorario.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <algorithm>

#include "model/Modelo.h"

namespace {

const QColor kColorLineas(160, 160, 160);

}  // namespace

TRejillaHorario::TRejillaHorario(QWidget* parent) : QAbstractScrollArea(parent) {
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setAutoFillBackground(false);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void TRejillaHorario::PonVista(TEstadoVista* estado, const TGeometriaRejilla& geometria) {
  estado_ = estado;
  g_ = geometria;
  // The scroll position stays where the user left it while it still fits.
  g_.PrimeraColumna = std::clamp(columnaPedida_, 1, std::max(1, g_.NumColumnas - 1));
  g_.PrimeraFila = std::clamp(filaPedida_, 1, std::max(1, g_.NumFilas - 1));
  col_ = std::clamp(col_, 1, std::max(1, g_.NumColumnas - 1));
  row_ = std::clamp(row_, 1, std::max(1, g_.NumFilas - 1));
  AjustaBarras();
  viewport()->update();
}

int TRejillaHorario::AnchoVista() const {
  return viewport()->width();
}
int TRejillaHorario::AltoVista() const {
  return viewport()->height();
}

void TRejillaHorario::AjustaBarras() {
  ajustando_ = true;
  horizontalScrollBar()->setRange(1, g_.MaxPrimeraColumna(AnchoVista()));
  horizontalScrollBar()->setPageStep(g_.ColumnasVisibles(AnchoVista()));
  verticalScrollBar()->setRange(1, g_.MaxPrimeraFila(AltoVista()));
  verticalScrollBar()->setPageStep(g_.FilasVisibles(AltoVista()));
  g_.PrimeraColumna = std::min(g_.PrimeraColumna, horizontalScrollBar()->maximum());
  g_.PrimeraFila = std::min(g_.PrimeraFila, verticalScrollBar()->maximum());
  horizontalScrollBar()->setValue(g_.PrimeraColumna);
  verticalScrollBar()->setValue(g_.PrimeraFila);
  ajustando_ = false;
}

void TRejillaHorario::PonCelda(int columna, int fila) {
  col_ = std::clamp(columna, 1, std::max(1, g_.NumColumnas - 1));
  row_ = std::clamp(fila, 1, std::max(1, g_.NumFilas - 1));
  // While the button that pressed a cut cell is held the view holds still: the release
  // is taken in the grid the user sees.
  if (!pendiente_) g_.HazVisible(col_, row_, AnchoVista(), AltoVista());
  AjustaBarras();
  if (!pendiente_) AnotaDesplazamiento();
  viewport()->update();
}

void TRejillaHorario::Pinta(QPainter& p, int ancho, int alto, bool todo) {
  p.fillRect(0, 0, ancho, alto, palette().color(QPalette::Window));
  if (!estado_ || !estado_->Config) return;
  // The lines: the grid's own extent from the scroll position, the rest is background.
  const TRect ultima = g_.RectCelda(g_.NumColumnas - 1, 0);
  const TRect abajo = g_.RectCelda(0, g_.NumFilas - 1);
  const int anchoRejilla = g_.NumColumnas > 1 ? ultima.right + 1 : g_.AnchoColumna0 + 1;
  const int altoRejilla = g_.NumFilas > 1 ? abajo.bottom + 1 : g_.AltoFila0 + 1;
  p.fillRect(0, 0, std::min(ancho, anchoRejilla), todo ? altoRejilla : std::min(alto, altoRejilla),
             kColorLineas);
  pintor_.IniciaPasada();
  // Rows from the top so that a continuation paints over the line above it.
  auto fila = [&](int r) {
    pintor_.PintaCelda(p, *estado_, g_, 0, r, g_.RectCelda(0, r));
    for (int c = g_.PrimeraColumna; c < g_.NumColumnas; ++c) {
      const TRect rect = g_.RectCelda(c, r);
      if (rect.left >= ancho) break;
      pintor_.PintaCelda(p, *estado_, g_, c, r, rect);
    }
  };
  fila(0);
  for (int r = g_.PrimeraFila; r < g_.NumFilas; ++r) {
    if (!todo && g_.RectCelda(0, r).top >= alto) break;
    fila(r);
  }
}

void TRejillaHorario::paintEvent(QPaintEvent*) {
  QPainter p(viewport());
  Pinta(p, AnchoVista(), AltoVista());
}

void TRejillaHorario::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  // The view goes back where the user scrolled it, as far as it now can: a size it had for a
  // while (another page shown in between) moves it for that while only.
  g_.PrimeraColumna = std::clamp(columnaPedida_, 1, std::max(1, g_.NumColumnas - 1));
  g_.PrimeraFila = std::clamp(filaPedida_, 1, std::max(1, g_.NumFilas - 1));
  // A view made taller than the user had it (the window maximised, the panel given more
  // room) shows no empty band under the last row while rows above are scrolled away: they
  // come back into it.
  if (AltoVista() > altoPedido_ && g_.NumFilas > 1)
    while (g_.PrimeraFila > 1 && g_.RectCelda(0, g_.NumFilas - 1).bottom + 1 < AltoVista())
      --g_.PrimeraFila;
  AjustaBarras();
}

void TRejillaHorario::scrollContentsBy(int, int) {
  if (ajustando_) return;
  g_.PrimeraColumna = horizontalScrollBar()->value();
  g_.PrimeraFila = verticalScrollBar()->value();
  AnotaDesplazamiento();
  viewport()->update();
}

void TRejillaHorario::keyPressEvent(QKeyEvent* event) {
  pendiente_ = false;  // a key moves the view as keys do, even with a button held
  emit teclaPulsada(event->key());
  int c = col_, r = row_;
  const int ultimaFila = std::max(1, g_.NumFilas - 1);
  const bool medias = UsarMediasHoras && estado_ && estado_->Config;
  switch (event->key()) {
    case Qt::Key_Left:
      --c;
      break;
    case Qt::Key_Right:
      ++c;
      break;
    case Qt::Key_Up:
      r = medias ? MueveMediaHora(*estado_->Config, true, r, ultimaFila) : r - 1;
      break;
    case Qt::Key_Down:
      r = medias ? MueveMediaHora(*estado_->Config, false, r, ultimaFila) : r + 1;
      break;
    case Qt::Key_Home:
      c = 1;
      break;
    case Qt::Key_End:
      c = g_.NumColumnas - 1;
      break;
    case Qt::Key_PageUp:
      r -= g_.FilasVisibles(AltoVista());
      break;
    case Qt::Key_PageDown:
      r += g_.FilasVisibles(AltoVista());
      break;
    case Qt::Key_Tab:
      ++c;
      break;
    default:
      QAbstractScrollArea::keyPressEvent(event);
      return;
  }
  PonCelda(c, r);
  event->accept();
}

void TRejillaHorario::keyReleaseEvent(QKeyEvent* event) {
  if (event->isAutoRepeat()) return;
  emit teclaSoltada(event->key());
}

void TRejillaHorario::Pulsa(QPoint pt, int boton) {
  setFocus(Qt::MouseFocusReason);
  pendiente_ = false;
  arrastrado_ = false;
  int c = 0, r = 0;
  QPoint desplazado;
  if (g_.CeldaEnPunto(pt.x(), pt.y(), c, r)) {
    // Any visible part of a cell selects it (a title the first cell of its row or column,
    // as the window takes it). A cut one is scrolled whole into sight; under the left
    // button only once it is released without a drag, so that a drag started there drops
    // where the user aimed in the grid as it was.
    const int columna = std::max(1, c), fila = std::max(1, r);
    if (columna < g_.NumColumnas && fila < g_.NumFilas &&
        !g_.CompletamenteVisible(columna, fila, AnchoVista(), AltoVista())) {
      if (boton == static_cast<int>(Qt::LeftButton)) {
        pendiente_ = true;
        pendienteCol_ = columna;
        pendienteFila_ = fila;
      } else {
        desplazado = HazVisiblePunto(columna, fila, c, r);
      }
    }
    if (c > 0 && r > 0) {
      col_ = c;
      row_ = r;
    }
    viewport()->update();
  }
  pulsado_ = pt;
  desplazado_ = desplazado;
  pt += desplazado;
  emit ratonPulsado(pt.x(), pt.y(), boton);
}

QPoint TRejillaHorario::HazVisiblePunto(int columna, int fila, int c, int r) {
  const TRect antes = g_.RectCelda(c, r);
  g_.HazVisible(columna, fila, AnchoVista(), AltoVista());
  AjustaBarras();
  AnotaDesplazamiento();
  viewport()->update();
  const TRect ahora = g_.RectCelda(c, r);
  return QPoint(ahora.left - antes.left, ahora.top - antes.top);
}

QPoint TRejillaHorario::Corrige(QPoint pt) const {
  if ((pt - pulsado_).manhattanLength() >= QApplication::startDragDistance()) return pt;
  return pt + desplazado_;
}

void TRejillaHorario::mousePressEvent(QMouseEvent* event) {
  Pulsa(event->position().toPoint(), static_cast<int>(event->button()));
}

void TRejillaHorario::mouseMoveEvent(QMouseEvent* event) {
  if (pendiente_ && (event->position().toPoint() - pulsado_).manhattanLength() >=
                        QApplication::startDragDistance())
    arrastrado_ = true;
  QAbstractScrollArea::mouseMoveEvent(event);
}

void TRejillaHorario::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint suelto = event->position().toPoint();
  if (pendiente_) {
    // A click (no drag) on a cut cell: now it comes whole into sight, and the release is
    // taken where the pressed spot went.
    pendiente_ = false;
    if (!arrastrado_ && (suelto - pulsado_).manhattanLength() < QApplication::startDragDistance()) {
      int c = 0, r = 0;
      if (g_.CeldaEnPunto(pulsado_.x(), pulsado_.y(), c, r))
        desplazado_ = HazVisiblePunto(pendienteCol_, pendienteFila_, c, r);
    }
  }
  const QPoint pt = Corrige(suelto);
  emit ratonSoltado(pt.x(), pt.y(), static_cast<int>(event->button()));
}

void TRejillaHorario::mouseDoubleClickEvent(QMouseEvent* event) {
  // The second click of a double click lands where the first press scrolled its cell to.
  const QPoint bruto = event->position().toPoint();
  const QPoint pt = Corrige(bruto);
  const QPoint pulsado = pulsado_, desplazado = desplazado_;
  emit dobleClic(pt.x(), pt.y());
  // The second press the window expects after the double click.
  Pulsa(pt, static_cast<int>(event->button()));
  // Its release is where the pointer is, moved as the first press moved it.
  if (pt != bruto) {
    pulsado_ = pulsado;
    desplazado_ = desplazado + desplazado_;
  }
}

void TRejillaHorario::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  viewport()->update();
}

void TRejillaHorario::focusOutEvent(QFocusEvent* event) {
  // A release that will not come here (another window took the pointer) leaves no view
  // held still.
  pendiente_ = false;
  QAbstractScrollArea::focusOutEvent(event);
  viewport()->update();
}
