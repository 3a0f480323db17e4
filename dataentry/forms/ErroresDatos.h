// The data window's errors list (the jump from a row to the tab, row and column it names,
// and when the list takes the user in) and the sort buttons of its teachers, groups and
// rooms tabs.
#pragma once

#include <QHeaderView>
#include <vector>

#include "dataentry/MarcoDatosComun.h"

class QWidget;
class RejillaDatos;
class TMarcoDatos;

// The row numbers of the errors list: each row it shows numbered by its place among them
// (1, 2, 3 ... whatever headings are hidden between), as the printed list numbers them.
class CabeceraErrores : public QHeaderView {
 public:
  explicit CabeceraErrores(QWidget* padre = nullptr);
  // The numbers of the table's rows (0 for a row not shown), taken afresh.
  void PonNumeros(std::vector<int> numeros);
  // The number a row shows ("" for a row without one).
  QString TextoFila(int fila) const;

 protected:
  void paintSection(QPainter* pintor, const QRect& rect, int fila) const override;
  QSize sectionSizeFromContents(int fila) const override;

 private:
  std::vector<int> numeros_;
};

// Double click of the errors list, and its height as the window and splitter resize.
void EnlazaListaErrores(TMarcoDatos& marco);
// The jump from the errors list's current row; the side window then follows the tab and
// row reached.
void SaltaAError(TMarcoDatos& marco);
// The errors list laid out: with errors to reach it is enabled (again).
void AjustaListaErrores(TMarcoDatos& marco, bool hayErrores);
// The errors list's height after the window (ventana) or the splitter was resized: with
// errors, a tab area within 50 pixels of the window's height leaves the list 150 (or the
// height the user last dragged it to); without errors a resized window collapses the list.
void AjustaAltoErrores(TMarcoDatos& marco, bool hayErrores, bool ventana);
// The sort buttons of an entity tab (p: teachers, groups or rooms); registro is the tab's
// grid of records, ficha the record part holding its number edit.
QWidget* BotonesOrden(Pestana p, RejillaDatos* registro, QWidget* ficha);
