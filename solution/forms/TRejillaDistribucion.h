// The grid "Distribución de las sesiones" (DGConex) of the session editor and the
// session information panel: painted from CeldaDistribucion, cells of 9 px (editor) or
// 14 px (panel) with 2-px grid lines.
#pragma once

#include <QWidget>
#include <functional>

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

  // The data window's connection distribution: the caller paints every cell through its
  // own function over a grid of columnas x filas cells of 14 px, row 1 a strip of 3 px;
  // the current cell follows clicks and the arrow keys. fondo as stored (0x00BBGGRR).
  using TFuenteCeldas = std::function<TCeldaDistribucion(int x, int y)>;
  void PonFuente(TFuenteCeldas fuente, int32_t fondo);
  void DisponeFuente(int columnas, int filas);
  int ColumnaActual() const { return actualX_; }
  int FilaActual() const { return actualY_; }
  void PonCeldaActual(int x, int y);
  // The column under x at the fixed pitch, past the last column too; -1 left of the grid.
  int ColumnaEnX(int x) const;

 signals:
  // Panel: a press on cell (x, y), and a double click.
  void CeldaElegida(int x, int y);
  void DobleClic();
  // Connection distribution: the button released over column x (see ColumnaEnX), and a
  // key pressed or released on the grid.
  void Soltada(int x);
  void TeclaPulsada();
  void TeclaSoltada();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseDoubleClickEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void keyPressEvent(QKeyEvent*) override;
  void keyReleaseEvent(QKeyEvent*) override;

 private:
  int Lado() const;  // 9 (editor) or 14 (panel)
  int AltoFila(int fila) const;

  TModoDistribucion modo_;
  int pieza_ = -1;
  TDisposicionDistribucion disposicion_;
  TFuenteCeldas fuente_;
  int32_t fondo_;
  int actualX_ = 0;
  int actualY_ = 0;
};
