// Grids of one line of text per row: rows as tall as a line of the grid's font and a small
// margin, where Qt's default gives half a line more.
#pragma once

#include <QFontMetrics>
#include <QHeaderView>
#include <QTableView>

namespace plat {

inline void FilasDeUnaLinea(QTableView& rejilla) {
  rejilla.verticalHeader()->setMinimumSectionSize(0);
  rejilla.verticalHeader()->setDefaultSectionSize(QFontMetrics(rejilla.font()).height() + 6);
}

}  // namespace plat
