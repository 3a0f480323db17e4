// The table layer: dBASE tables (Dbf.h) seen through cursors, as the data module, the
// data window, the reports and the exchange use them.
//
// One shared store per file in the process holds the records and the index tags (in
// memory; no .mdx is ever written or read). Any number of Cursor objects work over one
// store, each with its own active index, filter, range, current row and state. Every
// post, delete and emptying reaches the file at once (other programs and file copies
// read the tables) and is seen by every cursor on the file, which tells its listeners.
//
// Walking while changing the walked key: the order a cursor walks is taken anew by
// first(), last() and refresh(), when its index, filter or range changes, and when
// another cursor changes the file. A post through the cursor itself keeps the row at
// its place in that order (even when its key moved or the filter no longer takes it),
// so a loop
//     first(); while (!eof()) { edit(); field("N").setInt(n++); post(); next(); }
// visits every row once even on the index N; a new row is put at its key's place and a
// deleted one leaves its place to the next row. refresh() re-sorts at once.
//
// The table's own files are the only state: deleted records are marked '*' (other
// readers skip them) and emptying truncates the file.
//
// Nothing here throws: operations return DbStatus (or a bool for lookups).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Dbf.h"

namespace plat {

class Database;
class TableStore;
class Cursor;

// A field or key value: none (blank), a number, a text (Windows-1252) or a logical.
class Value {
 public:
  enum class Kind { Null, Number, Text, Logical };
  Value() = default;
  Value(int v) : kind_(Kind::Number), number_(v) {}
  Value(long v) : kind_(Kind::Number), number_(static_cast<double>(v)) {}
  Value(long long v) : kind_(Kind::Number), number_(static_cast<double>(v)) {}
  Value(unsigned v) : kind_(Kind::Number), number_(v) {}
  Value(unsigned long v) : kind_(Kind::Number), number_(static_cast<double>(v)) {}
  Value(unsigned long long v) : kind_(Kind::Number), number_(static_cast<double>(v)) {}
  Value(double v) : kind_(Kind::Number), number_(v) {}
  Value(const char* v) : kind_(Kind::Text), text_(v) {}
  Value(std::string v) : kind_(Kind::Text), text_(std::move(v)) {}
  Value(std::string_view v) : kind_(Kind::Text), text_(v) {}
  Value(bool v) : kind_(Kind::Logical), logical_(v) {}

  Kind kind() const { return kind_; }
  bool isNull() const { return kind_ == Kind::Null; }
  double number() const { return number_; }
  const std::string& text() const { return text_; }
  bool logical() const { return logical_; }

 private:
  Kind kind_ = Kind::Null;
  double number_ = 0;
  std::string text_;
  bool logical_ = false;
};

// Reading of one field of a record, as the program sees it:
//  - character: asString() is the text without trailing blanks (leading blanks kept);
//    asInt()/asDouble() read a number at its start (0 when none);
//  - numeric: asDouble(), asInt() (rounded); a blank value reads as 0 and isNull();
//    asString() is the number's shortest text ("" when blank);
//  - logical: asBool() ('T' or 'Y' true; 'F', 'N', '?' or blank false); asString() "T"/"F"/"";
//  - date and memo: asString() is the raw text.
// A field that does not exist reads as blank (exists() is false).
class FieldReader {
 public:
  FieldReader() = default;
  FieldReader(const FieldDef* def, const char* bytes) : def_(def), bytes_(bytes) {}

  bool exists() const { return def_ != nullptr; }
  const FieldDef* def() const { return def_; }
  std::string asString() const;
  // The field's bytes as stored, without blanks or zero bytes at either end, whatever
  // its type (what another program wrote into a numeric field, readable or not).
  std::string rawText() const;
  int asInt() const;
  long long asInt64() const;
  double asDouble() const;
  bool asBool() const;
  bool isNull() const;
  Value value() const;

 private:
  const FieldDef* def_ = nullptr;
  const char* bytes_ = nullptr;  // the field's bytes inside a record
};

// One record of a table, read only (what a filter sees, and a row of a cursor's order
// read without moving the cursor). Valid until the table next changes.
class RecordView {
 public:
  RecordView() = default;
  RecordView(const DbfFile* file, const char* record, std::uint32_t number)
      : file_(file), record_(record), number_(number) {}

  bool valid() const { return record_ != nullptr; }
  // Physical record number (0-based) in the file.
  std::uint32_t recordNumber() const { return number_; }
  FieldReader field(std::string_view name) const;
  FieldReader field(int fileIndex) const;
  const char* bytes() const { return record_; }

 private:
  const DbfFile* file_ = nullptr;
  const char* record_ = nullptr;
  std::uint32_t number_ = 0;
};

// A field of a cursor's current row (its edit buffer while editing or inserting).
// Setters work only in the edit and insert states; they return an error otherwise, or
// when the value does not fit the field (the post then fails until the field is set to
// a value that fits). A character value longer than its field is cut.
class FieldRef {
 public:
  FieldRef() = default;
  FieldRef(Cursor* cursor, int index) : cursor_(cursor), index_(index) {}

  bool exists() const;
  int fileIndex() const { return index_; }
  const FieldDef* def() const;
  std::string asString() const { return reader().asString(); }
  int asInt() const { return reader().asInt(); }
  long long asInt64() const { return reader().asInt64(); }
  double asDouble() const { return reader().asDouble(); }
  bool asBool() const { return reader().asBool(); }
  bool isNull() const { return reader().isNull(); }
  Value value() const { return reader().value(); }

  // Text into a character field (cut to its width); into a numeric field the text is
  // read as a number ("" clears it; other text that is no number is an error); into a
  // logical field its first character decides ('T','t','Y','y' true; "" clears).
  DbStatus setString(std::string_view text);
  // A number: a character field takes its decimal text (so colour numbers stored as
  // text); a logical field takes value != 0.
  DbStatus setInt(long long value);
  DbStatus setDouble(double value);
  DbStatus setBool(bool value);
  DbStatus setValue(const Value& value);
  // Blanks the field.
  DbStatus clear();

 private:
  FieldReader reader() const;
  Cursor* cursor_ = nullptr;
  int index_ = -1;
};

// A field as a table component declares it: name, grid title ("~" starts its second
// line), hidden in grids, and the width a character field must have (0: not checked).
struct DeclaredField {
  std::string name;
  std::string title;
  bool hidden = false;
  int textWidth = 0;
};

// A position to come back to: a record of a store. Invalid after the table is emptied.
struct Bookmark {
  std::uint32_t record = UINT32_MAX;
  std::uint64_t generation = 0;
  bool valid() const { return record != UINT32_MAX; }
  bool operator==(const Bookmark&) const = default;
};

enum class CursorState { Inactive, Browse, Edit, Insert };

// What a cursor tells its listeners (the data-change event of a data source).
enum class CursorEventKind {
  DataSetChanged,  // rows, order or values may have changed: show everything anew
  RowMoved,        // the current row is another one
  FieldChanged,    // a field of the current row's buffer was set (field = file index)
  StateChanged,    // browse, edit, insert or inactive
};
struct CursorEvent {
  CursorEventKind kind;
  int field = -1;
};

struct LocateOptions {
  bool caseInsensitive = false;  // text compared without regard to case (Windows-1252)
  bool partialKey = false;       // a text matches a field that starts with it
};

class Cursor {
 public:
  using Filter = std::function<bool(const RecordView&)>;
  // Handlers return true to let the operation go on, false to refuse it silently.
  using Handler = std::function<bool(Cursor&)>;
  using Notifier = std::function<void(Cursor&)>;
  using Listener = std::function<void(Cursor&, const CursorEvent&)>;
  using ListenerId = int;

  Cursor();
  // A cursor on table tableName (matched without regard to case; ".dbf" added when the
  // name has no extension) of database, ordered by indexName ("" = record order). The
  // database must outlive the cursor. Destroying a cursor closes it without telling its
  // listeners.
  Cursor(const Database& database, std::string tableName, std::string indexName = {});
  ~Cursor();
  Cursor(const Cursor&) = delete;
  Cursor& operator=(const Cursor&) = delete;

  // --- Set-up (while closed; the index and declared fields also while open) ---
  void setDatabase(const Database* database) { database_ = database; }
  const Database* database() const { return database_; }
  void setTableName(std::string name) { tableName_ = std::move(name); }
  const std::string& tableName() const { return tableName_; }
  // A file path used instead of database + table name.
  void setTablePath(std::filesystem::path path) { tablePath_ = std::move(path); }
  // Tags this cursor knows beside those of the store (from the table's creation in this
  // process, or setTableIndexes). A name equal to a field's name needs no definition:
  // it is an ascending index on that field.
  void addIndexDef(IndexDef def);
  // The fields the component declares, in grid order. open() fails when one of them is
  // missing or a character field's width differs from textWidth. Without declared
  // fields every field of the file is declared, in file order, without titles.
  void declareFields(std::vector<DeclaredField> fields);

  // --- Opening ---
  // Opens the table (sharing the store of any other cursor on the same file), applies
  // the index, and goes to the first row.
  DbStatus open();
  // Cancels a pending edit or insert and releases the store.
  void close();
  bool isOpen() const { return store_ != nullptr; }
  CursorState state() const { return state_; }
  // The file the cursor is open on (empty when closed).
  const std::filesystem::path& filePath() const;

  // --- Index, filter, range, master ---
  // Switches the active index while open ("" = record order); the current row stays
  // current and a range is dropped. A pending edit or insert is posted first when
  // modified, else cancelled (an insert thus ends); when that post fails the index is
  // not switched. An unknown tag is an error and changes nothing.
  DbStatus setIndexName(std::string_view tag);
  const std::string& indexName() const { return indexName_; }
  std::vector<IndexDef> indexDefs() const;

  // The filter is a predicate; it acts only while filtered is on. Switching it (or
  // changing it while on) goes to the first row.
  void setFilter(Filter filter);
  void setFiltered(bool on);
  bool filtered() const { return filtered_; }
  // Range on the active index: rows whose key, compared on the first values.size() key
  // fields, is between low and high (inclusive). Needs an active index; goes to the
  // first row.
  DbStatus setRange(std::vector<Value> low, std::vector<Value> high);
  DbStatus setRangeEqual(std::vector<Value> key) { return setRange(key, key); }
  void cancelRange();
  bool hasRange() const { return rangeActive_; }
  // Master-detail: this cursor shows the rows whose active index key equals the values
  // of masterFields in master's current row, follows master's moves, and a new row
  // takes those values in its index fields before its new-row handler runs.
  DbStatus setMaster(Cursor* master, std::vector<std::string> masterFields);
  void clearMaster();

  // --- Navigation ---
  // A pending edit or insert is posted first when modified, else cancelled; when that
  // post fails (or is refused) the cursor does not move and stays in its state.
  void first();
  void last();
  void next();
  void prior();
  // Moves up to n rows (negative: back); returns the rows moved.
  int moveBy(int n);
  bool eof() const { return eof_; }
  bool bof() const { return bof_; }
  bool isEmpty() const;
  // Rows this cursor shows (filter and range applied).
  int recordCount() const;
  // Live records of the file, whatever the cursor shows.
  int tableRecordCount() const;
  // 0-based place of the current row in the cursor's order; -1 when there is none.
  int position() const;
  bool moveTo(int position);
  // Takes the order anew (re-sorts and re-filters); the current row stays when it is
  // still shown, else the row that took its place.
  void refresh();
  // Physical record number of the current row (UINT32_MAX when none).
  std::uint32_t recordNumber() const;
  Bookmark bookmark() const;
  // False (and no move) when the record no longer exists or is not shown.
  bool gotoBookmark(const Bookmark& mark);

  // --- Lookups ---
  // Exact key lookup on the active index: values for the first key fields (one value for
  // a one-field tag; for the expression tag one value per field, fewer to look up by the
  // first fields only, or one text holding the whole concatenated key). Texts are
  // compared blank-padded to their fields. True and moved to the first such row in the
  // cursor's order; false and not moved when none.
  bool findKey(const std::vector<Value>& key);
  // First row in the cursor's order whose named fields equal the values. True and moved;
  // false and not moved when none.
  bool locate(const std::vector<std::pair<std::string, Value>>& criteria,
              LocateOptions options = {});

  // --- Editing ---
  // Begins a new row before the current one (insert) or at the end (append): a blank
  // buffer, state Insert, then the new-row handler, which may set fields, post, edit
  // again, switch the index, move (dropping the unmodified row) or refuse (the insert is
  // cancelled, nothing is written, and the refusal is returned).
  DbStatus insert();
  DbStatus append();
  // Begins editing the current row; on a cursor that shows no row it begins a new row
  // instead (insert), as the class library does.
  DbStatus edit();
  // Writes the buffer: before-post handler (may refuse; the row stays in its state),
  // the file at once, then notifications and the after-post handler. Nothing to do (ok)
  // when not editing. A new row that the cursor's filter or range does not show is
  // stored but the cursor stays on the row at its place.
  DbStatus post();
  // Drops the buffer.
  void cancel();
  // Deletes the current row (an insert in progress is cancelled instead): before-delete
  // handler (may refuse; it may work on other tables meanwhile), mark in the file,
  // after-delete handler; the next row becomes current.
  DbStatus deleteRecord();
  // A field was set since edit/insert (the new-row handler's defaults do not count).
  bool modified() const { return modified_; }
  // Empties the whole file physically, whatever this cursor's filter or range; every
  // cursor on the file sees it empty.
  DbStatus emptyTable();

  // --- Fields ---
  const std::vector<FieldDef>& fieldDefs() const;
  int fieldCount() const { return static_cast<int>(fieldDefs().size()); }
  // File index of a field (name without regard to case), or -1.
  int fieldIndex(std::string_view name) const;
  FieldRef field(std::string_view name) { return FieldRef(this, fieldIndex(name)); }
  FieldRef field(int fileIndex) { return FieldRef(this, fileIndex); }
  // Declared fields (declareFields, or all fields of the file).
  int declaredCount() const;
  const DeclaredField& declared(int i) const;
  int declaredFileIndex(int i) const;
  FieldRef declaredField(int i) { return FieldRef(this, declaredFileIndex(i)); }
  // Read access without moving: the current row (the buffer while editing), and the
  // row at a place of the cursor's order.
  RecordView current() const;
  RecordView row(int position) const;
  // While inserting: the place in the cursor's order where the new row shows (-1 when
  // not inserting).
  int insertPosition() const;

  // --- Events ---
  void setOnNewRecord(Handler h) { onNewRecord_ = std::move(h); }
  void setBeforePost(Handler h) { beforePost_ = std::move(h); }
  void setBeforeDelete(Handler h) { beforeDelete_ = std::move(h); }
  void setAfterPost(Notifier h) { afterPost_ = std::move(h); }
  void setAfterDelete(Notifier h) { afterDelete_ = std::move(h); }
  // Listeners (grids, data-change handlers). While controls are disabled nothing is
  // told; the last enableControls tells DataSetChanged once.
  ListenerId subscribe(Listener listener);
  void unsubscribe(ListenerId id);
  void disableControls() { ++disabled_; }
  void enableControls();
  bool controlsDisabled() const { return disabled_ > 0; }

 private:
  friend class FieldRef;
  friend class TableStore;
  struct Change;
  // The compiled key of an index: one numeric field, or byte ranges of the record.
  struct KeySpec {
    bool numeric = false;
    bool descending = false;
    std::vector<std::pair<int, int>> parts;  // offset and width in the record
  };
  // A key built from values, compared with the first `length` key bytes of a record
  // (text) or with its number.
  struct Probe {
    double number = 0;
    std::string text;
  };

  const char* currentBytes() const;
  DbStatus setFieldBytes(int index, const std::function<bool(char*, const FieldDef&)>& write,
                         const std::string& failure);
  void storeChanged(const Change& change);
  void notify(const CursorEvent& event);
  void ensureOrder() const;
  void rebuildOrder() const;
  bool visible(std::uint32_t rec) const;
  bool keyBefore(std::uint32_t a, std::uint32_t b) const;
  DbStatus finishPending();  // post when modified, else cancel
  void setCurrentAt(int pos);
  void moved(std::uint32_t previous);
  void masterMoved();
  DbStatus beginInsert(bool appendAtEnd);
  DbStatus resolveIndex(std::string_view tag, IndexDef& def, KeySpec& spec) const;
  bool makeProbe(const std::vector<Value>& values, Probe& probe) const;
  // <0, 0 or >0 as the record's key is before, equal to or after the probe's in the
  // index's order (texts as a Spanish reader orders them); with `exact`, keys equal in
  // that order are then compared byte by byte.
  int compareToProbe(const char* record, const Probe& probe, bool exact = false) const;
  void detachMaster();

  const Database* database_ = nullptr;
  std::string tableName_;
  std::filesystem::path tablePath_;
  std::vector<IndexDef> extraIndexes_;
  std::vector<DeclaredField> declared_;
  std::vector<int> declaredIndex_;
  std::vector<DeclaredField> allFields_;  // declared view when none is declared

  std::shared_ptr<TableStore> store_;
  std::string indexName_;
  IndexDef activeDef_;
  KeySpec activeKey_;
  bool hasIndex_ = false;
  Filter filter_;
  bool filtered_ = false;
  bool rangeActive_ = false;
  Probe rangeLow_, rangeHigh_;
  Cursor* master_ = nullptr;
  std::vector<std::string> masterFields_;
  ListenerId masterListener_ = 0;
  bool masterEmpty_ = false;
  std::vector<Cursor*> details_;

  // The cursor's order (visible records) and place in it.
  mutable std::vector<std::uint32_t> order_;
  mutable bool orderStale_ = true;
  mutable bool orderSorted_ = true;  // false once an own post kept a row out of key order
  mutable int pos_ = -1;
  mutable std::uint32_t current_ = UINT32_MAX;
  mutable bool eof_ = true;
  mutable bool bof_ = true;

  CursorState state_ = CursorState::Inactive;
  std::string buffer_;
  bool modified_ = false;
  int insertPos_ = -1;
  std::vector<int> badFields_;

  Handler onNewRecord_, beforePost_, beforeDelete_;
  Notifier afterPost_, afterDelete_;
  std::vector<std::pair<ListenerId, Listener>> listeners_;
  ListenerId nextListener_ = 1;
  int disabled_ = 0;
};

// --- Table files (paths of .dbf files; the .mdx beside one is never read or written) ---

// Creates a table from schema, overwriting any file (through a temporary file, so a
// failure leaves the old one). Refused while a cursor has the file open. The schema's
// index tags are kept for the file for the rest of the run.
DbStatus createTableFile(const std::filesystem::path& file, const TableSchema& schema);
// The fields of an existing table (checked as open() checks them).
DbStatus readTableFields(const std::filesystem::path& file, std::vector<FieldDef>& fields);
// Declares the index tags of a table that this run did not create.
void setTableIndexes(const std::filesystem::path& file, std::vector<IndexDef> indexes);
// Empties a table physically (also while cursors have it open: they see it empty).
DbStatus emptyTableFile(const std::filesystem::path& file);
// Deletes the .dbf and the .mdx of the same name beside it (each where it exists).
// Refused while a cursor has the file open.
DbStatus deleteTableFiles(const std::filesystem::path& file);
// Copies a table's .dbf (and its .mdx when there is one) to another .dbf path; the copy
// keeps the source's index tags. The destination must not be open.
DbStatus copyTableFiles(const std::filesystem::path& from, const std::filesystem::path& to);
// Renames a table's .dbf (and .mdx); the tags follow. Neither may be open.
DbStatus renameTableFiles(const std::filesystem::path& from, const std::filesystem::path& to);
// True while some cursor has the file open.
bool isTableFileOpen(const std::filesystem::path& file);

}  // namespace plat
