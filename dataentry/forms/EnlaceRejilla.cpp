/*
 * Keeps a side dialog's grid and its table cursor in step both ways through three connections; a
 * shared column number carries the user's column across model resets.
 */
#include "dataentry/forms/EnlaceRejilla.h"

#include <QItemSelectionModel>
#include <QTableView>
#include <memory>

#include "platform/qt/TableModel.h"

void EnlazaRejilla(QTableView* r, plat::TableModel* modelo) {
  QObject::connect(
      r->selectionModel(), &QItemSelectionModel::currentChanged, r,
      [modelo](const QModelIndex& actual, const QModelIndex&) {
        plat::Cursor* c = modelo->cursor();
        if (!actual.isValid() || !c->isOpen()) return;
        // The cell of the row being inserted leaves the cursor where it is, so the insert is not
        // left.
        if (c->state() == plat::CursorState::Insert && actual.row() == c->insertPosition()) return;
        // A row kept where it was typed shows another place of the cursor.
        const int fila = modelo->positionOfRow(actual.row());
        if (c->position() != fila) c->moveTo(fila);
      });
  // Shared by the reset and row-change handlers: the column that was current before the last
  // reset, or -1 until a reset has seen one.
  auto columna = std::make_shared<int>(-1);
  QObject::connect(modelo, &QAbstractItemModel::modelAboutToBeReset, r, [r, columna] {
    if (r->currentIndex().isValid()) *columna = r->currentIndex().column();
  });
  QObject::connect(modelo, &plat::TableModel::currentRowChanged, r, [r, modelo, columna](int fila) {
    if (fila < 0) return;
    const int c = r->currentIndex().isValid() ? r->currentIndex().column()
                  : *columna >= 0             ? *columna
                                              : 0;
    if (r->currentIndex().row() != fila || r->currentIndex().column() != c)
      r->setCurrentIndex(modelo->index(fila, c));
  });
}
