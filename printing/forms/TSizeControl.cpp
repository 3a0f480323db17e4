#include "printing/forms/TSizeControl.h"

#include <QApplication>
#include <QChildEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>
#include <algorithm>
#include <stdexcept>

namespace {

// The side of a corner grip, in pixels: small enough to stay clear of a text's letters.
constexpr int kLadoAsa = 3;

TRectangulo DeQRect(const QRect& r) {
  return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

QRect AQRect(const TRectangulo& r) {
  return QRect(r.Left, r.Top, r.Ancho(), r.Alto());
}

Qt::CursorShape Forma(TCursorTamano c) {
  switch (c) {
    case TCursorTamano::Mover:
      return Qt::SizeAllCursor;
    case TCursorTamano::NoroesteSureste:
      return Qt::SizeFDiagCursor;
    case TCursorTamano::NoresteSuroeste:
      return Qt::SizeBDiagCursor;
    case TCursorTamano::OesteEste:
      return Qt::SizeHorCursor;
    case TCursorTamano::NorteSur:
      return Qt::SizeVerCursor;
    default:
      return Qt::ArrowCursor;
  }
}

// The keys the handle answers.
bool EsTeclaPropia(int tecla) {
  switch (tecla) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
      return true;
    default:
      return false;
  }
}

// The grid's dots on the owner's surface: a see-through layer under every other control
// of the owner, so the dots show only where the owner itself shows.
class TPuntosRejilla : public QWidget {
 public:
  TPuntosRejilla(QWidget* dueno, const TSizeControl* h) : QWidget(dueno), h_(h) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
  }

 protected:
  void paintEvent(QPaintEvent* e) override {
    const int g = h_->GridSize();
    if (g <= 0) return;
    const QRect zona = e->rect();
    QPolygon puntos;
    for (int x = (zona.left() + g - 1) / g * g; x <= zona.right() && x <= width(); x += g)
      for (int y = (zona.top() + g - 1) / g * g; y <= zona.bottom() && y <= height(); y += g)
        puntos << QPoint(x, y);
    QPainter p(this);
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.drawPoints(puntos);
  }

 private:
  const TSizeControl* h_;
};

// The first of left, right and middle that the set holds.
Qt::MouseButton PrimerBoton(Qt::MouseButtons botones) {
  for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
    if (botones & b) return b;
  return Qt::NoButton;
}

}  // namespace

TSizeControl::TSizeControl(QWidget* owner) : QWidget(owner), owner_(owner) {
  if (!owner || !owner->isWindow())
    throw std::invalid_argument("TSizeControl.create - Owner must be a TCustomFrom");
  setGeometry(0, 0, 28, 28);
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  // Drawn as a frame only: the target shows through.
  setAttribute(Qt::WA_NoSystemBackground);
  hide();
  puntos_ = new TPuntosRejilla(owner, this);
  puntos_->setGeometry(owner->rect());
  puntos_->lower();
  puntos_->show();
  // The owner's resizes move aligned targets and may move the target's edges.
  owner->installEventFilter(this);
  tamanoDueno_ = owner->size();
}

TSizeControl::~TSizeControl() = default;

void TSizeControl::Vigila(QWidget* control) {
  if (!control || control == this || control == puntos_) return;
  control->installEventFilter(this);
  for (QWidget* hijo : control->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) Vigila(hijo);
}

void TSizeControl::SetGridSize(int valor) {
  if (valor < 0 || valor > 50 || valor == gridSize_) return;
  gridSize_ = valor;
  update();
  if (puntos_) puntos_->update();
}

void TSizeControl::SetColor(const QColor& color) {
  color_ = color;
  update();
}

bool TSizeControl::DoTargetChanging(QWidget* control) {
  return !OnTargetChanging || OnTargetChanging(control);
}

void TSizeControl::SetTarget(QWidget* control) {
  if (comprobado_) {
    comprobado_ = false;
  } else {
    if (control == target_ || qobject_cast<TSizeControl*>(control)) return;
    if (!DoTargetChanging(control)) return;
  }
  // The queued change of a click finds this one already made.
  if (pendiente_) pendiente_ = control;
  target_ = control && control->parentWidget() ? control : nullptr;
  hide();
  if (banda_) banda_->hide();
  if (target_) {
    if (parentWidget() != target_->parentWidget()) setParent(target_->parentWidget());
    setGeometry(target_->geometry());
    if (Enabled()) {
      operacion_ = TMouseOp::moNone;
      raise();
      show();
      setFocus(Qt::OtherFocusReason);
    }
  } else {
    if (parentWidget() != owner_) setParent(owner_);
    if (owner_) owner_->setFocus(Qt::OtherFocusReason);
  }
  // A disabled handle takes a target without telling.
  if (target_ && !Enabled()) return;
  QPointer<TSizeControl> yo(this);
  QMetaObject::invokeMethod(
      this,
      [yo] {
        if (yo && yo->OnTargetChanged) yo->OnTargetChanged(yo->target_);
      },
      Qt::QueuedConnection);
}

void TSizeControl::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  if (e->type() != QEvent::EnabledChange) return;
  if (Enabled() && target_) {
    setGeometry(target_->geometry());
    operacion_ = TMouseOp::moNone;
    raise();
    show();
    setFocus(Qt::OtherFocusReason);
  } else if (!Enabled()) {
    if (QWidget::mouseGrabber() == this) releaseMouse();
    if (banda_) banda_->hide();
    operacion_ = TMouseOp::moNone;
    hide();
  }
  if (owner_) owner_->update();
}

void TSizeControl::Ajusta() {
  if (!target_) return;
  setGeometry(target_->geometry());
  update();
}

void TSizeControl::Avisa(const std::function<void(QRect&)>& evento, QRect r) {
  if (evento) evento(r);
}

void TSizeControl::UpdateTargetCoords(TMouseOp operacion) {
  if (!target_) return;
  update();
  setGeometry(target_->geometry());
  update();
  if (operacion == TMouseOp::moResizing) Avisa(OnResized, geometry());
  if (operacion == TMouseOp::moMoving) Avisa(OnMoved, geometry());
}

void TSizeControl::ActualizaCursor(const QPoint& p) {
  bool sobreHijo = false;
  if (target_)
    for (QWidget* h : target_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (h != this && h->isVisible() && h->geometry().contains(p)) sobreHijo = true;
  const TZonaRaton z =
      ZonaRaton(p.x(), p.y(), width(), height(), ControlActions, sobreHijo, GetTargetAlign());
  borde_ = z.Borde;
  if (z.Cursor == TCursorTamano::SinCambio) return;
  cursor_ = z.Cursor;
  setCursor(Forma(z.Cursor));
}

// ---------------------------------------------------------------------------------
// Mouse

void TSizeControl::mousePressEvent(QMouseEvent* e) {
  pulsado_ |= e->button();
  const QPoint p = e->position().toPoint();
  ActualizaCursor(p);
  MouseDown(e->button(), p);
  e->accept();
}

void TSizeControl::MouseDown(Qt::MouseButton boton, QPoint p) {
  operacion_ = TMouseOp::moNone;
  if (!(MouseButtons & boton) || !target_) return;
  // A press inside a container that is the target picks the control under it, and so on
  // down through the containers met.
  const QRect dentro = rect().adjusted(MargenInteriorMover, MargenInteriorMover,
                                       -MargenInteriorMover, -MargenInteriorMover);
  if (AllowTab && dentro.contains(p)) {
    for (bool bajado = true; bajado && target_;) {
      bajado = false;
      for (QWidget* h : target_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (h == this || h == banda_ || !h->isVisible() || !h->geometry().contains(p)) continue;
        if (!DoTargetChanging(h)) continue;
        p -= h->pos();
        comprobado_ = true;
        SetTarget(h);
        if (OnTargetChanged) OnTargetChanged(target_);
        ActualizaCursor(p);
        bajado = target_ == h;
        break;
      }
    }
    if (!target_) return;
  }
  if (borde_ == TSizingBorder::sbNone) {
    // An aligned target does not move.
    if (GetTargetAlign() != TAlign::alNone || cursor_ != TCursorTamano::Mover) return;
    operacion_ = TMouseOp::moMoving;
  } else {
    operacion_ = TMouseOp::moResizing;
  }
  inicio_ = p;
  original_ = DeQRect(geometry());
  arrastre_ = original_;
  if (!banda_ || banda_->parentWidget() != parentWidget()) {
    delete banda_;
    banda_ = new QRubberBand(QRubberBand::Rectangle, parentWidget());
    banda_->setObjectName(QStringLiteral("RectanguloArrastre"));
  }
  banda_->setGeometry(AQRect(arrastre_));
  banda_->show();
  banda_->raise();
  // The rest of the drag comes here wherever the press began.
  grabMouse();
}

void TSizeControl::mouseMoveEvent(QMouseEvent* e) {
  if (operacion_ == TMouseOp::moNone) {
    ActualizaCursor(e->position().toPoint());
    return;
  }
  Arrastra(e->globalPosition());
}

void TSizeControl::Arrastra(const QPointF& global) {
  QWidget* contenedor = parentWidget();
  if (!contenedor || operacion_ == TMouseOp::moNone) return;
  QPoint m = contenedor->mapFromGlobal(global.toPoint());
  int x = m.x(), y = m.y();
  LimitaRaton(x, y, contenedor->width(), contenedor->height());
  TRectangulo r = RectArrastre(operacion_, borde_, x, y, inicio_.x(), inicio_.y(), original_);
  if (operacion_ == TMouseOp::moResizing) r = LimitaMinimo(borde_, r, MinWidth, MinHeight);
  arrastre_ = r;
  Avisa(operacion_ == TMouseOp::moMoving ? OnMoving : OnResizing, AQRect(r));
  if (banda_) banda_->setGeometry(AQRect(r));
}

void TSizeControl::mouseReleaseEvent(QMouseEvent* e) {
  pulsado_ &= ~e->button();
  Suelta();
}

void TSizeControl::Suelta() {
  if (operacion_ == TMouseOp::moNone) return;
  if (QWidget::mouseGrabber() == this) releaseMouse();
  if (banda_) banda_->hide();
  const TMouseOp operacion = operacion_;
  if (target_ && parentWidget() && owner_) {
    update();
    TRectangulo r = arrastre_;
    if (gridSize_ > 1 && SnapToGrid) {
      // The grid lies on the owner window's client area.
      const QPoint desplazamiento = parentWidget()->mapTo(owner_, QPoint(0, 0));
      r = AjustaRectARejilla(operacion, borde_, r, gridSize_, -desplazamiento.x(),
                             -desplazamiento.y(), MinWidth, MinHeight);
    }
    target_->setGeometry(AQRect(r));
    UpdateTargetCoords(operacion);
  }
  operacion_ = TMouseOp::moNone;
}

// ---------------------------------------------------------------------------------
// Clicks on the watched controls

bool TSizeControl::eventFilter(QObject* objeto, QEvent* e) {
  auto* w = qobject_cast<QWidget*>(objeto);
  if (!w || w == this || w == banda_ || w == puntos_) return QWidget::eventFilter(objeto, e);
  if (w == owner_ && e->type() == QEvent::Resize) {
    if (puntos_) puntos_->setGeometry(owner_->rect());
    if (Enabled()) DuenoRedimensionado();
    tamanoDueno_ = owner_->size();
  }
  // Disabled, the handle leaves the window alone; it only keeps watching new controls.
  if (!Enabled() && e->type() != QEvent::ChildAdded) return QWidget::eventFilter(objeto, e);
  switch (e->type()) {
    case QEvent::ChildAdded: {
      auto* hijo = qobject_cast<QWidget*>(static_cast<QChildEvent*>(e)->child());
      if (hijo && hijo != this && hijo != banda_ && hijo != puntos_) Vigila(hijo);
      break;
    }
    case QEvent::MouseButtonPress: {
      auto* m = static_cast<QMouseEvent*>(e);
      pulsado_ |= m->button();
      if (!(MouseButtons & m->button())) break;
      // A press the control left goes on to its parents: it is one click, seen once.
      if (m->timestamp() != 0 && m->timestamp() == marcaPulsacion_) break;
      marcaPulsacion_ = m->timestamp();
      return SeleccionPorClic(w, m->position().toPoint(), m->button());
    }
    case QEvent::MouseMove:
      if (operacion_ != TMouseOp::moNone) {
        Arrastra(static_cast<QMouseEvent*>(e)->globalPosition());
        return true;
      }
      break;
    case QEvent::MouseButtonRelease:
      pulsado_ &= ~static_cast<QMouseEvent*>(e)->button();
      if (operacion_ != TMouseOp::moNone) {
        Suelta();
        return true;
      }
      break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
      // The handle's keys pressed on a watched control are the handle's (a key the
      // handle leaves goes up to the control's parents, so only these are passed on).
      // On the owner only what is its own: a key that a control the handle does not watch
      // (a spin box, a button) left on its way up stays the window's.
      if (w == owner_ && QApplication::focusWidget() && QApplication::focusWidget() != owner_)
        break;
      if (isVisible() && !reenviando_ && EsTeclaPropia(static_cast<QKeyEvent*>(e)->key())) {
        // A key the handle ignores comes back up through the watched parents: once. It
        // goes on up the handle's own parents to the window (Escape with nowhere to
        // climb).
        reenviando_ = true;
        QApplication::sendEvent(this, e);
        reenviando_ = false;
        return true;
      }
      break;
    case QEvent::Move:
    case QEvent::Resize:
      // While the owner is being resized its own resize answers (it comes after the
      // resizes of the controls inside it).
      if (w == target_ && operacion_ == TMouseOp::moNone && geometry() != w->geometry() &&
          (!owner_ || owner_->size() == tamanoDueno_))
        Ajusta();
      break;
    case QEvent::Show:
      if (isVisible()) raise();
      break;
    case QEvent::WindowActivate:
      // The window active again (after a dialog it opened): the keys go to the handle,
      // not to the button that opened the dialog.
      if (w == owner_ && isVisible()) setFocus(Qt::ActiveWindowFocusReason);
      break;
    default:
      break;
  }
  return QWidget::eventFilter(objeto, e);
}

bool TSizeControl::SeleccionPorClic(QWidget* control, const QPoint& local, Qt::MouseButton boton) {
  if (!AllowTab) return false;
  // The control under the press, deepest first among the watched ones.
  QWidget* c = control;
  QPoint p = local;
  while (QWidget* h = c->childAt(p)) {
    if (h == this || h == banda_) return false;  // the handle itself was clicked
    p = h->mapFrom(c, p);
    c = h;
  }
  pendiente_ = c;
  if (c == target_ || !DoTargetChanging(c)) {
    if (isVisible()) setFocus(Qt::MouseFocusReason);
    return false;
  }
  comprobado_ = true;
  // The change waits until the press has been seen by the control, as a posted
  // message would; the same press then goes on as a drag of the new target.
  QPointer<TSizeControl> yo(this);
  QMetaObject::invokeMethod(
      this,
      [yo, p, boton] {
        if (yo) yo->CMNewTarget(p, boton);
      },
      Qt::QueuedConnection);
  return true;
}

void TSizeControl::CMNewTarget(QPoint p, Qt::MouseButton boton) {
  if (target_ == pendiente_) {
    comprobado_ = false;
    return;
  }
  SetTarget(pendiente_);
  if (OnTargetChanged) OnTargetChanged(target_);
  pendiente_ = nullptr;
  if (!target_) return;
  ActualizaCursor(p);
  // Only while the button is still held does the press go on as a drag.
  const Qt::MouseButton b = PrimerBoton(MouseButtons);
  if (b != Qt::NoButton && (pulsado_ & boton)) MouseDown(b, p);
}

// ---------------------------------------------------------------------------------
// Keyboard

bool TSizeControl::event(QEvent* e) {
  // Tab and Shift+Tab choose targets instead of moving the focus.
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
      keyPressEvent(k);
      return true;
    }
  }
  return QWidget::event(e);
}

void TSizeControl::keyPressEvent(QKeyEvent* e) {
  if (operacion_ != TMouseOp::moNone) return;
  const bool shift = e->modifiers() & Qt::ShiftModifier;
  switch (e->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      if (AllowTab) Tabula(shift || e->key() == Qt::Key_Backtab);
      break;
    case Qt::Key_Escape:
      // With nowhere to climb, Escape goes on to the window, which closes as Cancelar.
      if (!AllowTab || !Escape()) {
        e->ignore();
        return;
      }
      break;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
      Flecha(e->key(), shift);
      break;
    default:
      QWidget::keyPressEvent(e);
      return;
  }
  e->accept();
}

void TSizeControl::keyReleaseEvent(QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
      if (!e->isAutoRepeat()) FlechaSoltada(e->key(), e->modifiers() & Qt::ShiftModifier);
      e->accept();
      return;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
      e->accept();
      return;
    default:
      QWidget::keyReleaseEvent(e);
  }
}

void TSizeControl::Flecha(int tecla, bool shift) {
  if (!target_) return;
  update();
  const TFlecha f = tecla == Qt::Key_Left    ? TFlecha::Izquierda
                    : tecla == Qt::Key_Right ? TFlecha::Derecha
                    : tecla == Qt::Key_Up    ? TFlecha::Arriba
                                             : TFlecha::Abajo;
  if (const TAlign a = GetTargetAlign(); a != TAlign::alNone) {
    // Only the free edge, and only when sizing.
    if (!EmpujeCambiaTamano(shift, ControlActions) || a == TAlign::alClient) return;
    const TRectangulo r = EmpujaAlineado(DeQRect(target_->geometry()), f, a, MinWidth, MinHeight);
    target_->setGeometry(AQRect(r));
    setGeometry(target_->geometry());
    Avisa(OnResizing, target_->geometry());
    return;
  }
  const TRectangulo r = Empuja(DeQRect(geometry()), f, shift, ControlActions, MinWidth, MinHeight);
  target_->setGeometry(AQRect(r));
  setGeometry(target_->geometry());
  Avisa(EmpujeCambiaTamano(shift, ControlActions) ? OnResizing : OnMoving, AQRect(r));
}

void TSizeControl::FlechaSoltada(int /*tecla*/, bool shift) {
  if (!target_) return;
  const TAlign a = GetTargetAlign();
  if (a != TAlign::alNone && (!shift || a == TAlign::alClient)) return;
  Avisa(shift ? OnResized : OnMoved, geometry());
}

bool TSizeControl::Escape() {
  QWidget* contenedor = target_ ? target_->parentWidget() : nullptr;
  if (!contenedor || !DoTargetChanging(contenedor)) return false;
  comprobado_ = true;
  SetTarget(contenedor == owner_ ? nullptr : contenedor);
  return true;
}

bool TSizeControl::Candidato(const QWidget* w) const {
  return w && w != this && w != banda_ && w != puntos_ && !w->isWindow() && w->isVisibleTo(owner_);
}

QWidget* TSizeControl::Primero(QWidget* contenedor) const {
  for (QWidget* h : contenedor->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (Candidato(h)) return h;
  return nullptr;
}

QWidget* TSizeControl::Ultimo(QWidget* contenedor) const {
  const QList<QWidget*> hijos = contenedor->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  for (auto i = hijos.crbegin(); i != hijos.crend(); ++i)
    if (Candidato(*i)) return *i;
  return nullptr;
}

QWidget* TSizeControl::Siguiente(QWidget* desde) const {
  if (QWidget* h = Primero(desde)) return h;
  QWidget* w = desde;
  while (w && w != owner_) {
    QWidget* contenedor = w->parentWidget();
    if (!contenedor) break;
    const QList<QWidget*> hijos = contenedor->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (qsizetype i = hijos.indexOf(w) + 1; i < hijos.size(); ++i)
      if (Candidato(hijos[i])) return hijos[i];
    w = contenedor;
  }
  return owner_ ? Primero(owner_) : nullptr;
}

QWidget* TSizeControl::Anterior(QWidget* desde) const {
  QWidget* contenedor = desde == owner_ ? nullptr : desde->parentWidget();
  QWidget* previo = nullptr;
  if (contenedor) {
    const QList<QWidget*> hijos = contenedor->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (qsizetype i = hijos.indexOf(desde) - 1; i >= 0 && !previo; --i)
      if (Candidato(hijos[i])) previo = hijos[i];
    if (!previo && contenedor != owner_) return contenedor;
  }
  if (!previo && owner_) previo = Ultimo(owner_);
  // Down to the last control of every container met.
  while (previo)
    if (QWidget* u = Ultimo(previo))
      previo = u;
    else
      break;
  return previo;
}

void TSizeControl::Tabula(bool atras) {
  if (!owner_) return;
  // Every control is met at most once: when none is accepted the search ends after
  // one round and the target stays.
  const qsizetype limite = owner_->findChildren<QWidget*>().size() + 1;
  QWidget* c = target_ ? (atras ? Anterior(target_) : Siguiente(target_))
                       : (atras ? Anterior(owner_) : Primero(owner_));
  for (qsizetype paso = 0; c && paso < limite; ++paso) {
    if (c == target_) return;
    if (DoTargetChanging(c)) {
      comprobado_ = true;
      SetTarget(c);
      return;
    }
    c = atras ? Anterior(c) : Siguiente(c);
  }
}

// ---------------------------------------------------------------------------------
// Painting

void TSizeControl::paintEvent(QPaintEvent* /*e*/) {
  QPainter p(this);
  const int w = width(), h = height();
  p.setPen(QPen(color_, 4));
  const QPen sombra(palette().color(QPalette::Dark), 4);
  const TAlign a = GetTargetAlign();
  if (a == TAlign::alNone) {
    if (ControlActions != TControlActions::caSizeOnly) {
      // A thin frame on the target's edge and a grip at each corner, framed dark so that
      // it shows on any colour: the target's text inside stays in sight. The frame's
      // colour alternates with dark dashes, so that it shows on a ground of its own colour.
      p.setPen(color_);
      p.setBrush(Qt::NoBrush);
      p.drawRect(QRect(0, 0, w - 1, h - 1));
      QPen trazos(palette().color(QPalette::Shadow), 1, Qt::CustomDashLine);
      trazos.setDashPattern({3, 3});
      p.setPen(trazos);
      p.drawRect(QRect(0, 0, w - 1, h - 1));
      const int g = std::min({kLadoAsa, w / 2, h / 2});
      if (g < 2) return;
      p.setPen(palette().color(QPalette::Shadow));
      p.setBrush(color_);
      for (const QPoint& esquina :
           {QPoint(0, 0), QPoint(w - g, 0), QPoint(0, h - g), QPoint(w - g, h - g)})
        p.drawRect(QRect(esquina, QSize(g - 1, g - 1)));
      return;
    }
    // Sizing only: the right and bottom edges in colour, the others shaded.
    p.drawLine(1, h - 1, w, h - 1);
    p.drawLine(w - 1, 1, w - 1, h);
    p.setPen(sombra);
    p.drawLine(1, 1, 1, h);
    p.drawLine(1, 1, w, 1);
    return;
  }
  // An aligned target shows its free edge only (shaded when it cannot be sized).
  if (ControlActions == TControlActions::caMoveOnly) p.setPen(sombra);
  switch (a) {
    case TAlign::alTop:
      p.drawLine(1, h - 1, w, h - 1);
      break;
    case TAlign::alBottom:
      p.drawLine(1, 1, w, 1);
      break;
    case TAlign::alLeft:
      p.drawLine(w - 1, 1, w - 1, h);
      break;
    case TAlign::alRight:
      p.drawLine(1, 1, 1, h);
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------------------------
// The target's geometry and alignment

int TSizeControl::GetTargetLeft() const {
  return target_ ? target_->x() : owner_ ? owner_->x() : 0;
}
int TSizeControl::GetTargetTop() const {
  return target_ ? target_->y() : owner_ ? owner_->y() : 0;
}
int TSizeControl::GetTargetWidth() const {
  return target_ ? target_->width() : owner_ ? owner_->width() : 0;
}
int TSizeControl::GetTargetHeight() const {
  return target_ ? target_->height() : owner_ ? owner_->height() : 0;
}

void TSizeControl::PonGeometriaObjetivo(const QRect& r, TMouseOp operacion) {
  if (!target_ || target_->geometry() == r) return;
  target_->setGeometry(r);
  UpdateTargetCoords(operacion);
}

void TSizeControl::SetTargetLeft(int valor) {
  if (target_)
    PonGeometriaObjetivo(target_->geometry().translated(valor - target_->x(), 0),
                         TMouseOp::moMoving);
}
void TSizeControl::SetTargetTop(int valor) {
  if (target_)
    PonGeometriaObjetivo(target_->geometry().translated(0, valor - target_->y()),
                         TMouseOp::moMoving);
}
void TSizeControl::SetTargetWidth(int valor) {
  if (target_)
    PonGeometriaObjetivo(QRect(target_->pos(), QSize(valor, target_->height())),
                         TMouseOp::moResizing);
}
void TSizeControl::SetTargetHeight(int valor) {
  if (target_)
    PonGeometriaObjetivo(QRect(target_->pos(), QSize(target_->width(), valor)),
                         TMouseOp::moResizing);
}

TAlign TSizeControl::GetTargetAlign() const {
  if (!target_) return TAlign::alNone;
  const int a = target_->property("Align").toInt();
  return a >= 0 && a <= static_cast<int>(TAlign::alClient) ? static_cast<TAlign>(a)
                                                           : TAlign::alNone;
}

void TSizeControl::SetTargetAlign(TAlign alineacion) {
  if (!target_ || alineacion == GetTargetAlign()) return;
  target_->setProperty("Align", static_cast<int>(alineacion));
  if (QWidget* c = target_->parentWidget())
    target_->setGeometry(
        AQRect(RectAlineado(alineacion, DeQRect(target_->geometry()), c->width(), c->height())));
  UpdateTargetCoords(TMouseOp::moMoving);
  update();
}

void TSizeControl::DuenoRedimensionado() {
  if (!target_ || operacion_ != TMouseOp::moNone) return;
  // The container lays an aligned target against its side again.
  const TAlign a = GetTargetAlign();
  if (QWidget* c = target_->parentWidget(); c && a != TAlign::alNone)
    target_->setGeometry(
        AQRect(RectAlineado(a, DeQRect(target_->geometry()), c->width(), c->height())));
  const QRect t = target_->geometry(), h = geometry();
  if (t == h) return;
  if (owner_ && owner_->isVisible() && (t.right() != h.right() || t.bottom() != h.bottom()))
    UpdateTargetCoords(TMouseOp::moResizing);
  else
    Ajusta();
}
