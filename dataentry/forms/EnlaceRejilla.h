// A grid of a side dialog kept in step with its table cursor: the cell the user moves to
// moves the cursor, and the cursor's moves show in the grid.
#pragma once

class QTableView;
namespace plat {
class TableModel;
}

void EnlazaRejilla(QTableView* rejilla, plat::TableModel* modelo);
