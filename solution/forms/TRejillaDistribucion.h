// The grid "Distribución de las sesiones" (DGConex) of the session editor and the
// session information panel: painted from CeldaDistribucion, cells of 9 px (editor) or
// 14 px (panel) with 2-px grid lines.
#pragma once

#include <QWidget>

#include "solution/DistribucionSesiones.h"

class QPainter;

class TRejillaDistribucion : public QWidget {
  Q_OBJECT
 public:
  explicit TRejillaDistribucion(TModoDistribucion modo, QWidget* parent = nullptr);

  TModoDistribucion Modo() const { return modo_; }
  // The piece the grid shows (-1 none), and its layout for the connection chosen by the
  // caller (Ninguno: the line alone). Returns whether the grid should be visible.
  bool Dispone(int pieza, int32_t conexion);
  int Pieza() const { return pieza_; }
  int Columnas() const { return disposicion_.Columnas; }
  int Filas() const { return disposicion_.Filas; }
  // Paints every cell onto any painter (tests render into a QImage).
  void Pinta(QPainter& p) const;
  // Cell (x, y) in the grid's pixels, before any widening; row 0 takes its height from
  // the connection shown at the time.
  QRect RectCelda(int x, int y) const;
  // The cell under a point of the grid (a grid line counts with the cell before it).
  bool CeldaEn(const QPoint& punto, int& x, int& y) const;
  QSize sizeHint() const override;

 signals:
  // Panel: a press on cell (x, y), and a double click.
  void CeldaElegida(int x, int y);
  void DobleClic();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseDoubleClickEvent(QMouseEvent*) override;

 private:
  int Lado() const;  // 9 (editor) or 14 (panel)
  int AltoFila(int fila) const;

  TModoDistribucion modo_;
  int pieza_ = -1;
  TDisposicionDistribucion disposicion_;
};
