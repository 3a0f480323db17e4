#include "platform/qt/TableModel.h"

#include <QMetaObject>

#include "platform/qt/QtText.h"

namespace plat {

namespace {
// The cursor a model is taking anew right now: what it tells then, the other models on it
// show without taking it anew themselves.
const Cursor* gRefrescando = nullptr;
}  // namespace

TableModel::TableModel(Cursor* cursor, QObject* parent)
    : QAbstractTableModel(parent), cursor_(cursor) {
  rebuildColumns();
  rows_ = cursor_->recordCount() + (cursor_->insertPosition() >= 0 ? 1 : 0);
  listener_ =
      cursor_->subscribe([this](Cursor&, const CursorEvent& event) { onCursorEvent(event); });
}

TableModel::~TableModel() {
  cursor_->unsubscribe(listener_);
}

void TableModel::rebuildColumns() {
  columns_.clear();
  for (int i = 0; i < cursor_->declaredCount(); ++i) {
    if (cursor_->declared(i).hidden) continue;
    const int f = cursor_->declaredFileIndex(i);
    if (f >= 0) columns_.push_back(f);
  }
}

int TableModel::fieldOfColumn(int column) const {
  return column >= 0 && column < static_cast<int>(columns_.size())
             ? columns_[static_cast<std::size_t>(column)]
             : -1;
}

int TableModel::columnOfField(int fileIndex) const {
  for (std::size_t c = 0; c < columns_.size(); ++c)
    if (columns_[c] == fileIndex) return static_cast<int>(c);
  return -1;
}

int TableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : rows_;
}

int TableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

int TableModel::modelRowOfCurrent() const {
  const int insertAt = cursor_->insertPosition();
  if (insertAt >= 0) return insertAt;
  const int position = cursor_->position();
  return position < 0 ? position : rowOfPosition(position);
}

bool TableModel::keptElsewhere(int& row, int& position) const {
  if (keptRow_ < 0 || cursor_->state() == CursorState::Insert || !keepsEditedRow()) return false;
  const int p = cursor_->position();
  if (p < 0 || p == keptRow_ || keptRow_ >= cursor_->recordCount()) return false;
  row = keptRow_;
  position = p;
  return true;
}

int TableModel::positionOfRow(int row) const {
  const int insertAt = cursor_->insertPosition();
  if (insertAt >= 0) return row == insertAt ? -1 : row > insertAt ? row - 1 : row;
  int kept = 0, at = 0;
  if (!keptElsewhere(kept, at) || row < 0) return row;
  if (row == kept) return at;
  // The other rows keep the cursor's order around the kept one.
  const int other = row < kept ? row : row - 1;
  return other < at ? other : other + 1;
}

int TableModel::rowOfPosition(int position) const {
  const int insertAt = cursor_->insertPosition();
  if (insertAt >= 0) return position >= insertAt ? position + 1 : position;
  int kept = 0, at = 0;
  if (!keptElsewhere(kept, at) || position < 0) return position;
  if (position == at) return kept;
  const int other = position < at ? position : position - 1;
  return other < kept ? other : other + 1;
}

RecordView TableModel::recordOfRow(int row) const {
  if (row < 0 || row >= rows_) return {};
  const int insertAt = cursor_->insertPosition();
  if (insertAt >= 0) {
    if (row == insertAt) return cursor_->current();
    return cursor_->row(row > insertAt ? row - 1 : row);
  }
  const int position = positionOfRow(row);
  if (cursor_->state() == CursorState::Edit && position == cursor_->position())
    return cursor_->current();  // the edit buffer
  return cursor_->row(position);
}

QVariant TableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return QVariant();
  const int field = fieldOfColumn(index.column());
  if (field < 0 || index.row() >= rows_) return QVariant();
  const RecordView record = recordOfRow(index.row());
  if (!record.valid()) return QVariant();
  const FieldReader f = record.field(field);
  if (!f.exists()) return QVariant();
  if (f.def()->type == 'L' && role == Qt::EditRole)
    return f.isNull() ? QVariant() : QVariant(f.asBool());
  return toQString(f.asString());
}

bool TableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (readOnly_ || role != Qt::EditRole || !index.isValid() || index.row() >= rows_) return false;
  const int field = fieldOfColumn(index.column());
  if (field < 0) return false;
  quiet_ = true;
  bool ok = false;
  const int insertAt = cursor_->insertPosition();
  const bool onInsertRow = insertAt >= 0 && index.row() == insertAt;
  if (!onInsertRow) {
    const int target = positionOfRow(index.row());
    if (cursor_->position() != target || cursor_->state() == CursorState::Insert)
      cursor_->moveTo(target);
  }
  if (cursor_->edit()) {
    DbStatus st;
    if (value.typeId() == QMetaType::Bool) {
      st = cursor_->field(field).setBool(value.toBool());
    } else {
      st = cursor_->field(field).setString(fromQString(value.toString()));
    }
    if (st) st = cursor_->post();
    ok = st.ok();
    if (!ok) cursor_->cancel();
  }
  if (ok) {
    lastEdited_ = cursor_->bookmark();
    // The row keeps its place while the user is on it: the view goes on to the next cell
    // by its row number, and an order taken anew here would give that number to another
    // row (the next keys, and a second store of the same editor, would land there). A new
    // row, which the cursor has put at its key's place, stays at the place it was typed.
    kept_ = lastEdited_;
    keptRow_ = index.row();
    quiet_ = false;
    rowStored();
    quiet_ = true;
  }
  quiet_ = false;
  const int rowsNow = cursor_->recordCount() + (cursor_->insertPosition() >= 0 ? 1 : 0);
  if (rowsNow == rows_ && modelRowOfCurrent() == index.row()) {
    // Same rows, same place: the rows are shown anew, and what storing the row did to the
    // table (its derived columns written back, other rows renamed) shows with them. A
    // reset here, or after it once the view has opened the next cell's editor, would
    // close that editor with what the user types next and lose the view's current cell.
    reloadPending_ = false;
    if (rows_ > 0) emit dataChanged(this->index(0, 0), this->index(rows_ - 1, columnCount() - 1));
  } else {
    // Storing the row changed the rows (another row added or gone): the whole table once
    // the view is done.
    scheduleReload();
  }
  return ok;
}

bool TableModel::keepsEditedRow() const {
  return kept_.valid() && cursor_->isOpen() && cursor_->bookmark() == kept_;
}

Qt::ItemFlags TableModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
  if (!readOnly_) f |= Qt::ItemIsEditable;
  return f;
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return QVariant();
  if (orientation == Qt::Vertical) return section + 1;
  if (section < 0 || section >= static_cast<int>(columns_.size())) return QVariant();
  int declaredIndex = -1;
  int visible = -1;
  for (int i = 0; i < cursor_->declaredCount(); ++i) {
    if (cursor_->declared(i).hidden || cursor_->declaredFileIndex(i) < 0) continue;
    if (++visible == section) {
      declaredIndex = i;
      break;
    }
  }
  if (declaredIndex < 0) return QVariant();
  const DeclaredField& d = cursor_->declared(declaredIndex);
  QString title = toQString(d.title.empty() ? d.name : d.title);
  title.replace(QLatin1Char('~'), QLatin1Char('\n'));
  return title;
}

bool TableModel::releaseKeptRow() {
  if (!kept_.valid()) return false;
  kept_ = Bookmark();
  keptRow_ = -1;
  return true;
}

void TableModel::reload() {
  reloadNow(true);
}

bool TableModel::reloadIfPending() {
  if (!reloadPending_) return false;
  reloadNow(false);
  return true;
}

void TableModel::reloadNow(bool takeAnew) {
  // Views store and close their open editors first: a reset would drop them, and the
  // focus with them. What storing them asks to show is shown by this reload.
  emit aboutToReload();
  reloadPending_ = false;
  takeAnew = takeAnew || orderStale_;
  orderStale_ = false;
  beginResetModel();
  const bool wasQuiet = quiet_;
  quiet_ = true;  // the refresh's own events are shown by this reset
  // The order is taken anew, unless the row being typed is still the current one: it stays
  // at its place until the cursor leaves it.
  if (!keepsEditedRow() || cursor_->state() == CursorState::Insert) {
    kept_ = Bookmark();
    keptRow_ = -1;
    if (takeAnew && cursor_->isOpen() && cursor_->state() == CursorState::Browse) {
      const Cursor* antes = gRefrescando;
      gRefrescando = cursor_;
      cursor_->refresh();
      gRefrescando = antes;
    }
  }
  quiet_ = wasQuiet;
  rebuildColumns();
  rows_ = cursor_->recordCount() + (cursor_->insertPosition() >= 0 ? 1 : 0);
  endResetModel();
  emit currentRowChanged(modelRowOfCurrent());
}

void TableModel::scheduleReload(bool takeAnew) {
  if (quiet_) return;
  orderStale_ = orderStale_ || takeAnew;
  if (reloadPending_) return;
  reloadPending_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        if (reloadPending_) reloadNow(false);
      },
      Qt::QueuedConnection);
}

void TableModel::onCursorEvent(const CursorEvent& event) {
  if (quiet_) return;
  switch (event.kind) {
    case CursorEventKind::FieldChanged: {
      const int column = columnOfField(event.field);
      const int row = modelRowOfCurrent();
      if (column >= 0 && row >= 0 && row < rows_ && !reloadPending_)
        emit dataChanged(index(row, column), index(row, column));
      break;
    }
    case CursorEventKind::RowMoved:
      if (kept_.valid() && !keepsEditedRow()) {
        // The user left the row being typed: now it sorts, or leaves the filter.
        kept_ = Bookmark();
        keptRow_ = -1;
        scheduleReload();
      }
      if (!reloadPending_) emit currentRowChanged(modelRowOfCurrent());
      break;
    case CursorEventKind::StateChanged:
      scheduleReload();
      break;
    case CursorEventKind::DataSetChanged:
      if (gRefrescando == cursor_) {
        // Another model on the cursor took the order anew just now, after any change this
        // one was waiting to show: shown as it stands.
        if (!quiet_) orderStale_ = false;
        scheduleReload(false);
      } else {
        scheduleReload();
      }
      break;
  }
}

}  // namespace plat
