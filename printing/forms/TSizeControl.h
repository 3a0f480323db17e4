// The move and resize handle: a frame laid over one control of a window, its target,
// with which the user moves and sizes the target by mouse or keyboard as in a form
// designer. Another control becomes the target when it is clicked (the same press goes
// on as a move or a resize of it), with Tab and Shift+Tab, and Escape climbs to the
// target's container; the window accepts or refuses each change through its events.
// The handle sees the clicks and keys of the controls it is told to watch (Vigila):
// the cell layout designer watches its band and the element labels on it. It also
// watches its owner window: a resize of the window that moves the target's right or
// bottom edge refits the handle and reports OnResized, the owner's surface shows the
// grid's dots (under the owner's controls), and the owner activated again gives the
// handle the focus.
#pragma once

#include <QColor>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <functional>

#include "printing/GeometriaTamano.h"

class QRubberBand;

class TSizeControl : public QWidget {
  Q_OBJECT
 public:
  // The owner is the window whose controls the handle edits; anything else (no owner, a
  // control inside a window) throws std::invalid_argument.
  explicit TSizeControl(QWidget* owner);
  ~TSizeControl() override;

  // Watches a control and every control inside it, now and later: presses select,
  // keys reach the handle, a move or a resize of the target refits the handle.
  void Vigila(QWidget* control);

  QWidget* Target() const { return target_; }
  // Makes the control the target (asking OnTargetChanging unless a change is already
  // approved); null: no target. A control without a parent cannot be a target.
  void SetTarget(QWidget* control);
  // The handle laid over the target's bounds again (after the target changed size).
  void Ajusta();

  TControlActions ControlActions = TControlActions::caSizeMove;
  bool AllowTab = true;
  int MinHeight = 5;
  int MinWidth = 5;
  Qt::MouseButtons MouseButtons = Qt::LeftButton | Qt::RightButton;
  bool SnapToGrid = false;
  int GridSize() const { return gridSize_; }
  // 0 to 50; anything else is ignored.
  void SetGridSize(int valor);
  QColor Color() const { return color_; }
  void SetColor(const QColor& color);
  // A disabled handle is hidden and leaves the window alone (setEnabled(false)); enabled
  // again, it shows over its target and takes the focus.
  bool Enabled() const { return !testAttribute(Qt::WA_Disabled); }

  // The target's geometry, or the owner window's without a target. A change (only with a
  // target) refits the handle and reports OnMoved (left, top) or OnResized (width, height).
  int GetTargetLeft() const;
  int GetTargetTop() const;
  int GetTargetWidth() const;
  int GetTargetHeight() const;
  void SetTargetLeft(int valor);
  void SetTargetTop(int valor);
  void SetTargetWidth(int valor);
  void SetTargetHeight(int valor);
  // How the target sits in its container (kept on the target as its "Align" property):
  // an aligned target is stuck to its side and only its free edge is sized. A change lays
  // the target against its side and reports OnMoved.
  TAlign GetTargetAlign() const;
  void SetTargetAlign(TAlign alineacion);

  // During and after a move or a resize, with the rectangle in the container's
  // coordinates (during a drag: the drag rectangle).
  std::function<void(QRect&)> OnMoving, OnResizing, OnMoved, OnResized;
  // A new target was taken (null: none).
  std::function<void(QWidget*)> OnTargetChanged;
  // Asked before a control becomes the target; false refuses it.
  std::function<bool(QWidget*)> OnTargetChanging;

  // What a drag is doing, the border under the mouse and the drag rectangle shown.
  TMouseOp Operacion() const { return operacion_; }
  TSizingBorder Borde() const { return borde_; }
  QRubberBand* RectanguloArrastre() const { return banda_; }

 protected:
  bool event(QEvent* e) override;
  bool eventFilter(QObject* objeto, QEvent* e) override;
  void changeEvent(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;

 private:
  bool DoTargetChanging(QWidget* control);
  void UpdateTargetCoords(TMouseOp operacion);
  // Cursor and sizing border for a point in the handle's coordinates.
  void ActualizaCursor(const QPoint& p);
  void MouseDown(Qt::MouseButton boton, QPoint p);
  void Arrastra(const QPointF& global);
  void Suelta();
  // A press seen on a watched control: the control under it may become the target.
  bool SeleccionPorClic(QWidget* control, const QPoint& local, Qt::MouseButton boton);
  void CMNewTarget(QPoint p, Qt::MouseButton boton);
  void Tabula(bool atras);
  // Climbs to the target's container; false when there is none it may take (the key is
  // then the window's: a dialog closes on it).
  bool Escape();
  void Flecha(int tecla, bool shift);
  void FlechaSoltada(int tecla, bool shift);
  bool Candidato(const QWidget* w) const;
  QWidget* Siguiente(QWidget* desde) const;
  QWidget* Anterior(QWidget* desde) const;
  QWidget* Primero(QWidget* contenedor) const;
  QWidget* Ultimo(QWidget* contenedor) const;
  void Avisa(const std::function<void(QRect&)>& evento, QRect r);
  // The owner window was resized: an aligned target follows its container, and a target
  // whose right or bottom edge moved is refitted and reported.
  void DuenoRedimensionado();
  void PonGeometriaObjetivo(const QRect& r, TMouseOp operacion);

  QPointer<QWidget> target_;
  QPointer<QWidget> owner_;
  QPointer<QWidget> pendiente_;  // chosen by a click, waiting for the queued change
  TSizingBorder borde_ = TSizingBorder::sbNone;
  TCursorTamano cursor_ = TCursorTamano::Flecha;
  TMouseOp operacion_ = TMouseOp::moNone;
  int gridSize_ = 8;
  QPoint inicio_;               // press point in the handle's coordinates
  TRectangulo arrastre_;        // drag rectangle, container coordinates
  TRectangulo original_;        // the handle's bounds when the drag began
  bool comprobado_ = false;     // the change in progress was already approved
  Qt::MouseButtons pulsado_;    // buttons pressed on the handle or a watched control
  bool reenviando_ = false;     // a watched control's key is being passed to the handle
  quint64 marcaPulsacion_ = 0;  // time of the last press seen on a watched control
  QSize tamanoDueno_;           // the owner's size at its last resize seen
  QColor color_{255, 102, 51};
  QRubberBand* banda_ = nullptr;
  QWidget* puntos_ = nullptr;  // the grid's dots on the owner's surface
};
