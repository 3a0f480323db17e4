// The timetable grid of a solution window: a scroll area that lays its cells out with
// TGeometriaRejilla, scrolls by whole cells, keeps a current cell (column, row from 1)
// and paints the grid lines first and then the visible cells with TPintorCelda. The cells
// keep the width and height the layout gives them, whatever the view's size: the cell the
// layout designer shows is the one the user sees. Keys and mouse buttons are handed to the
// window through signals; a double click arrives as the double click followed by the
// second press, in that order. A cell cut by the view's edge comes whole into sight when
// it is clicked: at the release of a left press that did not drag (a drag acts on the
// grid as the user saw it at the press and the release), at once under another button.
// The window is handed the point where the pressed spot then is (the release and double
// click too, while the pointer stays there), so it acts on the cell that was pressed.
#pragma once

#include <QAbstractScrollArea>

#include "solution/Rejilla.h"
#include "solution/forms/PintorCelda.h"

class TRejillaHorario : public QAbstractScrollArea {
  Q_OBJECT
 public:
  explicit TRejillaHorario(QWidget* parent = nullptr);

  // The view the grid shows (owned by the window) and its lay-out.
  void PonVista(TEstadoVista* estado, const TGeometriaRejilla& geometria);
  TEstadoVista* Estado() const { return estado_; }
  const TGeometriaRejilla& Geometria() const { return g_; }
  int Col() const { return col_; }
  int Row() const { return row_; }
  // Makes the cell current (kept inside the grid) and scrolls it into view.
  void PonCelda(int columna, int fila);
  // Paints the grid as it stands into any painter over an area of that size: lines,
  // then the cells that fit from the current scroll position (all rows with todo).
  void Pinta(QPainter& p, int ancho, int alto, bool todo = false);
  // The size of the visible area.
  int AnchoVista() const;
  int AltoVista() const;

 signals:
  void teclaPulsada(int tecla);
  void teclaSoltada(int tecla);
  void ratonPulsado(int x, int y, int boton);
  void ratonSoltado(int x, int y, int boton);
  void dobleClic(int x, int y);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void AjustaBarras();
  // A press at pt, as a mouse press does (pt in view coordinates before any scroll).
  void Pulsa(QPoint pt, int boton);
  // The point of a release or double click moved as the press scrolled, while the pointer
  // is where it was pressed.
  QPoint Corrige(QPoint pt) const;
  // Scrolls cell (columna, fila) whole into sight; how far the spot of cell (c, r) moved.
  QPoint HazVisiblePunto(int columna, int fila, int c, int r);
  TEstadoVista* estado_ = nullptr;
  QPoint pulsado_;     // where the last press was
  QPoint desplazado_;  // how far that press (or its release) scrolled the pressed spot
  // A cut cell pressed with the left button, to come into sight at a release without a
  // drag; whether the pointer has gone the drag distance since.
  bool pendiente_ = false, arrastrado_ = false;
  int pendienteCol_ = 0, pendienteFila_ = 0;
  TGeometriaRejilla g_;
  TPintorCelda pintor_;
  int col_ = 1, row_ = 1;
  bool ajustando_ = false;
  // Where the user scrolled the view to (by its bars, or to a cell), and how high the view
  // was then: a size the view has for a while (another page shown in between) moves it for
  // that while only.
  int filaPedida_ = 1, columnaPedida_ = 1, altoPedido_ = 0;
  void AnotaDesplazamiento() {
    filaPedida_ = g_.PrimeraFila;
    columnaPedida_ = g_.PrimeraColumna;
    altoPedido_ = AltoVista();
  }
};
