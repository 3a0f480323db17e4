// Columns that stay at the left edge of a data grid while the others scroll under them:
// a second view over the grid's model and current cell, laid over the grid's left edge,
// showing only the grid's first visible columns, its rows scrolled with the grid's. The
// fixed cells are edited in the grid: its editor shows while the fixed columns step aside.
#pragma once

#include <QTableView>

class ColumnasFijas : public QTableView {
  Q_OBJECT
 public:
  // objectName: the grid's own with "Fijas" after it.
  ColumnasFijas(QTableView* rejilla, int columnas);
  // The grid's columns (logical indexes) that stay fixed.
  QList<int> Fijas() const;
  // Laid again over the grid (its size, its columns' widths, its header's height).
  void Ajusta();

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;

 private:
  void MuestraColumnas();

  QTableView* rejilla_;
  int columnas_;
  QObject* vista_ = nullptr;   // the grid's viewport
  QObject* editor_ = nullptr;  // the grid's editor of a fixed cell, while it is open
};
