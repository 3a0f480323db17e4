// An item model over a table cursor, for the grids of the data window, the report tabs
// and the dialogs. Rows follow the cursor's order (index, filter, range), with the row
// being inserted shown at its place, and a row whose cell was stored kept at its place
// while the cursor stays on it (the user is still typing there: the next cell's editor and
// keys must reach that row), a new row too, which the cursor puts at its key's place at
// once; re-sorted or dropped by the filter once the cursor leaves it; columns are the cursor's
// declared fields that are not hidden, titled by their titles ("~" starts a second line) or names.
// Editing a cell goes through the cursor (move, edit, set, post); a refused or failed post cancels
// the edit and the cell keeps its value. Changes told by the cursor (by any cursor on the same
// file) are shown: field changes at once, other changes by one reset gathered until control returns
// to the event loop, announced first (aboutToReload) so that views store what their editors hold.
// Several models may share one cursor (the report lists of every solution window): the one
// that reloads takes the cursor's order anew and the others show that order without taking it
// again, so that they come to rest instead of reloading one another for ever.
#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <vector>

#include "platform/Table.h"

namespace plat {

class TableModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit TableModel(Cursor* cursor, QObject* parent = nullptr);
  ~TableModel() override;

  Cursor* cursor() const { return cursor_; }
  // The cursor's file index of a column, and the column of a file index (-1 when hidden).
  int fieldOfColumn(int column) const;
  int columnOfField(int fileIndex) const;
  // Read-only models refuse every edit (the error list).
  void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
  bool isReadOnly() const { return readOnly_; }
  // Shows the cursor's state now instead of at the next turn of the event loop.
  void reload();
  // Shows now the changes waiting for the next turn of the event loop; false when none
  // waits (the rows shown are the cursor's).
  bool reloadIfPending();
  // The record a row of the model shows: the edit or insert buffer for the row being
  // edited or inserted; not valid for a row past the end.
  RecordView recordOfRow(int row) const;
  // The row that the last accepted edit of a cell stored (it may have moved in the order
  // or left the filter since).
  const Bookmark& lastEdited() const { return lastEdited_; }
  // Whether the row stored by the last edit is still shown at the place it was typed in,
  // whatever its key or the filter now say (the cursor has not left it yet).
  bool keepsEditedRow() const;
  // A command (a save, a sort) ends the typing of the kept row: the row takes its place in
  // the cursor's order at the next reload, before the user sees the grid again, not later
  // under the pointer when the cursor leaves it. False when no row was kept.
  bool releaseKeptRow();
  // The cursor's place of a row of the model (-1 for the row being inserted), and the row
  // of the model that shows a place of the cursor: they differ by the row being inserted,
  // and while a row stored new is kept where it was typed although its key sorts it
  // elsewhere. A view moves the cursor to the row clicked through them.
  int positionOfRow(int row) const;
  int rowOfPosition(int position) const;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

 protected:
  // An edit of a cell was stored; the cursor is still on the stored row.
  virtual void rowStored() {}

 signals:
  // The cursor's current row moved to this row of the model (-1 when none).
  void currentRowChanged(int row);
  // A reload is about to reset the model: views store their open editors now.
  void aboutToReload();

 private:
  void onCursorEvent(const CursorEvent& event);
  // takeAnew: the cursor's order is taken anew (refresh) by the reload, as a change of the
  // data asks; false when another model on the cursor has just taken it.
  void scheduleReload(bool takeAnew = true);
  void reloadNow(bool takeAnew);
  void rebuildColumns();
  int modelRowOfCurrent() const;
  // The kept row's model row and cursor place when they differ; false otherwise.
  bool keptElsewhere(int& row, int& position) const;

  Cursor* cursor_;
  Cursor::ListenerId listener_ = 0;
  std::vector<int> columns_;  // file index per column
  int rows_ = 0;              // row count as last shown
  bool reloadPending_ = false;
  bool orderStale_ = false;  // the pending reload takes the cursor's order anew
  bool readOnly_ = false;
  bool quiet_ = false;
  Bookmark lastEdited_;
  // The row kept at its place since its cell was stored (none when no row is kept), and
  // the row of the model it is shown in.
  Bookmark kept_;
  int keptRow_ = -1;
};

}  // namespace plat
