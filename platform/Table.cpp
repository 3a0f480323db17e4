/*
 * Reads and edits dBASE tables through cursors that share one in-memory store per file. A
 * process-wide registry maps each canonical path to a weak TableStore, so every cursor on a file
 * shares its DbfFile, its cached sorted orders and its list of cursors. Every change goes through
 * the store, which bumps its version and broadcasts a Change to each registered cursor. A cursor
 * keeps its own view, order_: the store's order filtered by range, master and filter, rebuilt when
 * stale and adjusted in place for its own changes. Edits go into a copied record buffer that post
 * writes back. The free functions at the end manage files and the index catalogue, refusing tables
 * that are open.
 */
#include "platform/Table.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <map>
#include <system_error>

#include "platform/Database.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace plat {

namespace fs = std::filesystem;

// ---------------------------------------------------------------------------------
// Field values

namespace {

std::string numberText(double v) {
  char text[64];
  // With a format but no precision, to_chars gives the shortest fixed text that reads back as the
  // same double, under any locale: 2.5 gives "2.5" and 100.0 gives "100". A value whose fixed form
  // needs more than 64 characters, such as 1e70, fails and gives an empty text.
  auto r = std::to_chars(text, text + sizeof text, v, std::chars_format::fixed);
  if (r.ec != std::errc()) return std::string();
  std::string s(text, r.ptr);
  // Negative zero would otherwise show as "-0".
  if (s == "-0") s = "0";
  return s;
}

// A number at the start of a text (after blanks); 0 when there is none.
double leadingNumber(std::string_view text) {
  std::size_t b = 0;
  while (b < text.size() && text[b] == ' ') ++b;
  // from_chars takes a '-' but not a '+', so the plus is skipped here. Only spaces are skipped and
  // only a point is a decimal mark: " +3.5kg" gives 3.5, and "10,5" gives 10.
  if (b < text.size() && text[b] == '+') ++b;
  double v = 0;
  auto r = std::from_chars(text.data() + b, text.data() + text.size(), v);
  if (r.ec != std::errc() || !std::isfinite(v)) return 0;
  return v;
}

// A whole text as a number (a decimal comma as typed by a user, or a point); false when
// it holds anything else.
bool parseNumber(std::string_view text, double& out) {
  return parseDecimal(text, out);
}

long long roundToInt(double v) {
  if (!std::isfinite(v)) return 0;
  const double r = std::round(v);
  // 9.2e18 lies just below the largest long long (about 9.22e18), so larger values are clamped
  // before the cast, where they would overflow.
  if (r >= 9.2e18) return 9200000000000000000LL;
  if (r <= -9.2e18) return -9200000000000000000LL;
  return static_cast<long long>(r);
}

std::string valueText(const Value& v) {
  switch (v.kind()) {
    case Value::Kind::Text:
      return v.text();
    case Value::Kind::Number:
      return numberText(v.number());
    case Value::Kind::Logical:
      return v.logical() ? "T" : "F";
    case Value::Kind::Null:
      break;
  }
  return std::string();
}

double valueNumber(const Value& v) {
  switch (v.kind()) {
    case Value::Kind::Number:
      return v.number();
    case Value::Kind::Text:
      // Text values give their leading number, and text with none gives 0.
      return leadingNumber(v.text());
    case Value::Kind::Logical:
      return v.logical() ? 1 : 0;
    case Value::Kind::Null:
      break;
  }
  return 0;
}

std::string trimRight(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.pop_back();
  return s;
}

}  // namespace

std::string FieldReader::asString() const {
  if (!def_ || !bytes_) return std::string();
  switch (def_->type) {
    case 'N':
    case 'F':
      // A blank numeric field reads as an empty text, not as "0".
      if (dbfIsBlank(bytes_, def_->width)) return std::string();
      return numberText(dbfReadNumber(bytes_, def_->width));
    case 'L':
      // A '?' in a logical field means unset; it reads as empty here and as null in isNull.
      if (dbfIsBlank(bytes_, def_->width) || bytes_[0] == '?') return std::string();
      return dbfReadLogical(bytes_) ? "T" : "F";
    default:
      return dbfReadText(bytes_, def_->width);
  }
}

std::string FieldReader::rawText() const {
  if (!def_ || !bytes_) return std::string();
  // This trims spaces and NULs at both ends and keeps the bytes unconverted, whatever the field
  // type.
  int begin = 0, end = def_->width;
  while (begin < end && (bytes_[begin] == ' ' || bytes_[begin] == '\0')) ++begin;
  while (end > begin && (bytes_[end - 1] == ' ' || bytes_[end - 1] == '\0')) --end;
  return std::string(bytes_ + begin, static_cast<std::size_t>(end - begin));
}

double FieldReader::asDouble() const {
  if (!def_ || !bytes_) return 0;
  switch (def_->type) {
    case 'N':
    case 'F':
      return dbfReadNumber(bytes_, def_->width);
    case 'L':
      return dbfReadLogical(bytes_) ? 1 : 0;
    default:
      // Text and other field types give their leading number, or 0.
      return leadingNumber(dbfReadText(bytes_, def_->width));
  }
}

long long FieldReader::asInt64() const {
  return roundToInt(asDouble());
}

int FieldReader::asInt() const {
  const long long v = asInt64();
  // The 64-bit value is clamped to the int range, so 3e9 gives 2147483647.
  if (v > 2147483647LL) return 2147483647;
  if (v < -2147483647LL - 1) return -2147483647 - 1;
  return static_cast<int>(v);
}

bool FieldReader::asBool() const {
  if (!def_ || !bytes_) return false;
  switch (def_->type) {
    case 'L':
      return dbfReadLogical(bytes_);
    case 'N':
    case 'F':
      return dbfReadNumber(bytes_, def_->width) != 0;
    default:
      // Text fields are always false, whatever they hold.
      return false;
  }
}

bool FieldReader::isNull() const {
  if (!def_ || !bytes_) return true;
  if (def_->type == 'L' && bytes_[0] == '?') return true;
  return dbfIsBlank(bytes_, def_->width);
}

Value FieldReader::value() const {
  if (isNull()) return Value();
  switch (def_->type) {
    case 'N':
    case 'F':
      return Value(asDouble());
    case 'L':
      return Value(asBool());
    default:
      return Value(asString());
  }
}

FieldReader RecordView::field(int fileIndex) const {
  if (!file_ || !record_ || fileIndex < 0 || fileIndex >= static_cast<int>(file_->fields().size()))
    return FieldReader();
  // A field's bytes start at the file's offset for that field inside the record; an index out of
  // range gives an empty reader, which reads as null.
  return FieldReader(&file_->fields()[static_cast<std::size_t>(fileIndex)],
                     record_ + file_->fieldOffset(static_cast<std::size_t>(fileIndex)));
}

FieldReader RecordView::field(std::string_view name) const {
  if (!file_) return FieldReader();
  return field(file_->findField(name));
}

// ---------------------------------------------------------------------------------
// The shared store of one file

struct Cursor::Change {
  // origin is the cursor that made the change; it is null when an open file is emptied through
  // emptyTableFile.
  enum class Kind { Updated, Inserted, Deleted, Emptied };
  Kind kind;
  std::uint32_t record;
  const Cursor* origin;
};

class TableStore {
 public:
  // The canonical path from pathKey, which is also the store's registry key.
  std::string key;
  DbfFile file;
  // Emptying lets record numbers be reused, so bookmarks carry the generation and are refused
  // after one.
  std::uint64_t generation = 1;  // a new one after each emptying
  // Cached orders built at an older version are rebuilt at their next use.
  std::uint64_t version = 0;     // a new one after each change
  std::vector<IndexDef> indexes;
  // Each open cursor on the file; open adds it, close removes it, and broadcast reaches only
  // these.
  std::vector<Cursor*> cursors;

  struct CachedOrder {
    std::string signature;
    std::uint64_t version;
    std::vector<std::uint32_t> records;
  };
  // One cached order per key signature, shared by every cursor that uses the same key.
  std::vector<CachedOrder> orders;

  bool live(std::uint32_t rec) const { return rec < file.recordCount() && !file.isDeleted(rec); }
  int liveRecords = 0;  // records not marked deleted
  void countLive() {
    liveRecords = 0;
    for (std::uint32_t i = 0; i < file.recordCount(); ++i)
      if (!file.isDeleted(i)) ++liveRecords;
  }

  // Live records sorted by a key (nullptr: record order).
  const std::vector<std::uint32_t>& sorted(const Cursor::KeySpec* spec) {
    // The signature is "#" for record order, or the key's type, direction and each part's offset
    // and width. A descending numeric key at offset 11, width 8 gives "ND11,8;".
    std::string signature = "#";
    if (spec) {
      signature = spec->numeric ? "N" : "C";
      signature += spec->descending ? "D" : "A";
      for (auto [o, w] : spec->parts)
        signature += std::to_string(o) + "," + std::to_string(w) + ";";
    }
    for (CachedOrder& c : orders)
      if (c.signature == signature) {
        if (c.version != version) {
          build(spec, c.records);
          c.version = version;
        }
        return c.records;
      }
    // push_back may move the vector's elements, so a reference returned by an earlier call is
    // valid only until a call adds a new signature.
    orders.push_back({signature, version, {}});
    build(spec, orders.back().records);
    return orders.back().records;
  }

  void build(const Cursor::KeySpec* spec, std::vector<std::uint32_t>& out) const {
    out.clear();
    const std::uint32_t n = file.recordCount();
    if (!spec) {
      for (std::uint32_t i = 0; i < n; ++i)
        if (!file.isDeleted(i)) out.push_back(i);
      return;
    }
    if (spec->numeric) {
      std::vector<std::pair<double, std::uint32_t>> keys;
      // Only the first part counts: resolveIndex marks a key numeric only when its index has one
      // numeric field.
      const auto [o, w] = spec->parts.front();
      for (std::uint32_t i = 0; i < n; ++i)
        if (!file.isDeleted(i)) keys.emplace_back(dbfReadNumber(file.record(i).data() + o, w), i);
      const bool desc = spec->descending;
      // A stable sort keeps record order among equal keys, in both directions.
      std::stable_sort(keys.begin(), keys.end(), [desc](const auto& a, const auto& b) {
        return desc ? a.first > b.first : a.first < b.first;
      });
      for (const auto& k : keys) out.push_back(k.second);
      return;
    }
    // Text keys in the order a Spanish reader expects (case and accents aside, "ñ" after
    // "n"); keys equal in it keep their record order.
    std::vector<std::pair<std::string, std::uint32_t>> keys;
    for (std::uint32_t i = 0; i < n; ++i) {
      if (file.isDeleted(i)) continue;
      std::string k;
      // The parts are joined, and NULs become spaces so that NUL and space padding sort alike.
      for (auto [o, w] : spec->parts) k.append(file.record(i), static_cast<std::size_t>(o), w);
      std::replace(k.begin(), k.end(), '\0', ' ');
      keys.emplace_back(spanishSortKey1252(k), i);
    }
    const bool desc = spec->descending;
    std::stable_sort(keys.begin(), keys.end(), [desc](const auto& a, const auto& b) {
      // std::string compares char_traits<char>, which orders bytes as unsigned.
      return desc ? a.first > b.first : a.first < b.first;
    });
    for (const auto& k : keys) out.push_back(k.second);
  }

  void broadcast(const Cursor::Change& change) {
    // A copy is walked because a cursor told of the change may close or open cursors. Each cursor
    // is checked to be still registered before it is told.
    const std::vector<Cursor*> all = cursors;
    for (Cursor* c : all)
      if (std::find(cursors.begin(), cursors.end(), c) != cursors.end()) c->storeChanged(change);
  }

  DbStatus update(std::uint32_t rec, const std::string& bytes) {
    // Deleted records and record numbers past the end are refused.
    if (!live(rec)) return DbStatus::error(DbReason::Failed, "The row no longer exists");
    DbStatus st = file.writeRecord(rec, bytes);
    if (st) ++version;
    return st;
  }
  DbStatus append(const std::string& bytes, std::uint32_t& rec) {
    DbStatus st = file.appendRecord(bytes, &rec);
    if (st) {
      ++version;
      ++liveRecords;
    }
    return st;
  }
  DbStatus remove(std::uint32_t rec) {
    if (!live(rec)) return DbStatus::error(DbReason::Failed, "The row no longer exists");
    DbStatus st = file.markDeleted(rec);
    if (st) {
      ++version;
      --liveRecords;
    }
    return st;
  }
  // Empties the file and tells every cursor.
  DbStatus empty(const Cursor* origin) {
    // After truncation every cursor is told, the origin included. The new generation makes all
    // earlier bookmarks invalid.
    DbStatus st = file.truncate();
    if (!st) return st;
    ++version;
    ++generation;
    liveRecords = 0;
    broadcast(Cursor::Change{Cursor::Change::Kind::Emptied, 0, origin});
    return st;
  }
};

namespace {

// open holds weak pointers, so a store goes away with its last cursor. catalogue holds the index
// definitions per path key, set by createTableFile and setTableIndexes and copied into a store
// when it is opened.
struct Registry {
  std::map<std::string, std::weak_ptr<TableStore>> open;
  std::map<std::string, std::vector<IndexDef>> catalogue;
};

Registry& registry() {
  static Registry r;
  return r;
}

std::string pathKey(const fs::path& path) {
  std::error_code ec;
  // The same file named in different ways ("a/../T.dbf", relative or absolute) gets one key.
  // weakly_canonical resolves the existing part of the path, and lexical normalization is the
  // fallback.
  fs::path abs = fs::absolute(path, ec);
  if (ec) abs = path;
  fs::path canon = fs::weakly_canonical(abs, ec);
  if (ec) canon = abs.lexically_normal();
  return canon.string();
}

std::shared_ptr<TableStore> findOpenStore(const std::string& key) {
  auto& open = registry().open;
  auto it = open.find(key);
  if (it == open.end()) return nullptr;
  auto store = it->second.lock();
  // Expired entries are pruned when they are looked up.
  if (!store) open.erase(it);
  return store;
}

DbStatus acquireStore(const fs::path& path, std::shared_ptr<TableStore>& out) {
  const std::string key = pathKey(path);
  if (auto store = findOpenStore(key)) {
    out = store;
    return DbStatus::success();
  }
  auto store = std::make_shared<TableStore>();
  store->key = key;
  DbStatus st = store->file.load(path);
  // A file that fails to load is never registered.
  if (!st) return st;
  store->countLive();
  auto cat = registry().catalogue.find(key);
  if (cat != registry().catalogue.end()) store->indexes = cat->second;
  registry().open[key] = store;
  out = store;
  return DbStatus::success();
}

// The .mdx file beside a .dbf, matched without regard to case.
std::optional<fs::path> mdxBeside(const fs::path& dbf) {
  fs::path name = dbf.filename();
  // "Inciden.dbf" gives "Inciden.mdx", which is looked up without regard to case beside it.
  name.replace_extension(".mdx");
  return findNoCase(dbf.parent_path(), name.string());
}

}  // namespace

// ---------------------------------------------------------------------------------
// FieldRef

bool FieldRef::exists() const {
  // A reference is usable only while its cursor is open and its index names one of the file's
  // fields.
  return cursor_ && cursor_->isOpen() && index_ >= 0 && index_ < cursor_->fieldCount();
}

const FieldDef* FieldRef::def() const {
  return exists() ? &cursor_->fieldDefs()[static_cast<std::size_t>(index_)] : nullptr;
}

FieldReader FieldRef::reader() const {
  if (!exists()) return FieldReader();
  const char* rec = cursor_->currentBytes();
  // With no current row, a reader with a definition but no bytes reads as null or empty.
  if (!rec) return FieldReader(def(), nullptr);
  // During Edit or Insert, currentBytes is the edit buffer, so reads see values not yet posted.
  return FieldReader(def(),
                     rec + cursor_->store_->file.fieldOffset(static_cast<std::size_t>(index_)));
}

DbStatus FieldRef::setString(std::string_view text) {
  if (!cursor_) return DbStatus::error(DbReason::Failed, "No table");
  // Each setter hands setFieldBytes a writer for the field's bytes. A false return marks the field
  // bad and yields the failure text.
  return cursor_->setFieldBytes(
      index_,
      [text](char* f, const FieldDef& d) {
        switch (d.type) {
          case 'N':
          case 'F': {
            // Text of only spaces, or no text at all, blanks a numeric field.
            if (text.find_first_not_of(' ') == std::string_view::npos) {
              dbfWriteBlank(f, d.width);
              return true;
            }
            double v = 0;
            // Both a text that is not a number and a number that does not fit the field's width
            // and decimals fail.
            return parseNumber(text, v) && dbfWriteNumber(f, d.width, d.decimals, v);
          }
          case 'L':
            // Only the first character counts: T, t, Y or y is true, any other character is false,
            // and empty text or a leading space blanks the field.
            if (text.empty() || text[0] == ' ') {
              dbfWriteBlank(f, d.width);
            } else {
              const char c = text[0];
              dbfWriteBlank(f, d.width);
              dbfWriteLogical(f, c == 'T' || c == 't' || c == 'Y' || c == 'y');
            }
            return true;
          default:
            dbfWriteText(f, d.width, text);
            return true;
        }
      },
      "is not a number that fits the field");
}

DbStatus FieldRef::setDouble(double value) {
  if (!cursor_) return DbStatus::error(DbReason::Failed, "No table");
  return cursor_->setFieldBytes(
      index_,
      [value](char* f, const FieldDef& d) {
        switch (d.type) {
          case 'N':
          case 'F':
            return dbfWriteNumber(f, d.width, d.decimals, value);
          case 'L':
            dbfWriteBlank(f, d.width);
            dbfWriteLogical(f, value != 0);
            return true;
          default: {
            // NaN and infinities are refused for text fields because numberText has no form for
            // them.
            if (!std::isfinite(value)) return false;
            dbfWriteText(f, d.width, numberText(value));
            return true;
          }
        }
      },
      "does not fit the field");
}

DbStatus FieldRef::setInt(long long value) {
  if (!cursor_) return DbStatus::error(DbReason::Failed, "No table");
  return cursor_->setFieldBytes(
      index_,
      [value](char* f, const FieldDef& d) {
        switch (d.type) {
          case 'N':
          case 'F':
            return dbfWriteNumber(f, d.width, d.decimals, static_cast<double>(value));
          case 'L':
            dbfWriteBlank(f, d.width);
            dbfWriteLogical(f, value != 0);
            return true;
          default:
            dbfWriteText(f, d.width, std::to_string(value));
            return true;
        }
      },
      "does not fit the field");
}

DbStatus FieldRef::setBool(bool value) {
  if (!cursor_) return DbStatus::error(DbReason::Failed, "No table");
  return cursor_->setFieldBytes(
      index_,
      [value](char* f, const FieldDef& d) {
        switch (d.type) {
          case 'N':
          case 'F':
            return dbfWriteNumber(f, d.width, d.decimals, value ? 1 : 0);
          case 'L':
            dbfWriteBlank(f, d.width);
            dbfWriteLogical(f, value);
            return true;
          default:
            dbfWriteText(f, d.width, value ? "T" : "F");
            return true;
        }
      },
      "does not fit the field");
}

DbStatus FieldRef::setValue(const Value& value) {
  switch (value.kind()) {
    case Value::Kind::Null:
      return clear();
    case Value::Kind::Number:
      return setDouble(value.number());
    case Value::Kind::Text:
      return setString(value.text());
    case Value::Kind::Logical:
      return setBool(value.logical());
  }
  // This is reached only for a kind outside the four handled above.
  return clear();
}

DbStatus FieldRef::clear() {
  if (!cursor_) return DbStatus::error(DbReason::Failed, "No table");
  return cursor_->setFieldBytes(
      index_,
      [](char* f, const FieldDef& d) {
        dbfWriteBlank(f, d.width);
        return true;
      },
      "");
}

// ---------------------------------------------------------------------------------
// Cursor: set-up and opening

Cursor::Cursor() = default;

Cursor::Cursor(const Database& database, std::string tableName, std::string indexName)
    : database_(&database), tableName_(std::move(tableName)), indexName_(std::move(indexName)) {}

Cursor::~Cursor() {
  // Because listeners are cleared first, close below notifies no one. After that the cursor leaves
  // its master, and its details are left without one.
  listeners_.clear();  // a cursor going away tells no one: its listeners may be gone too
  close();
  detachMaster();
  for (Cursor* d : details_) {
    d->master_ = nullptr;
    d->masterListener_ = 0;
  }
}

void Cursor::addIndexDef(IndexDef def) {
  for (IndexDef& d : extraIndexes_)
    if (equalsNoCaseAscii(d.name, def.name)) {
      d = std::move(def);
      return;
    }
  extraIndexes_.push_back(std::move(def));
}

void Cursor::declareFields(std::vector<DeclaredField> fields) {
  declared_ = std::move(fields);
  declaredIndex_.clear();
  if (isOpen()) {
    // When the cursor is closed, the positions are left empty and open builds them. A name that is
    // not in the file gives -1.
    for (const DeclaredField& d : declared_) declaredIndex_.push_back(fieldIndex(d.name));
  }
}

const std::filesystem::path& Cursor::filePath() const {
  static const fs::path none;
  return store_ ? store_->file.path() : none;
}

DbStatus Cursor::open() {
  if (isOpen()) return DbStatus::success();
  // A set table path takes precedence over the database's lookup of the name.
  fs::path path = tablePath_;
  if (path.empty()) {
    if (!database_)
      return DbStatus::error(DbReason::Failed, "No database for the table " + tableName_);
    auto p = database_->tablePath(tableName_);
    if (!p) return DbStatus::error(DbReason::Failed, "Table name not allowed: " + tableName_);
    path = *p;
  }
  std::error_code ec;
  // Existence is checked first, so a missing file gives NotFound, not a load error.
  if (!fs::is_regular_file(path, ec))
    return DbStatus::error(DbReason::NotFound, "Table not found: " + path.filename().string());
  std::shared_ptr<TableStore> store;
  DbStatus st = acquireStore(path, store);
  if (!st) return st;

  const DbfFile& file = store->file;
  std::vector<int> declaredIndex;
  // Every declared field must exist, and a declared text width must match exactly. Any mismatch
  // fails open before store_ is set, and the store is released with the local pointer.
  for (const DeclaredField& d : declared_) {
    const int i = file.findField(d.name);
    if (i < 0)
      return DbStatus::error(DbReason::BadField,
                             "Field \"" + d.name + "\" not found in " + path.filename().string());
    const FieldDef& f = file.fields()[static_cast<std::size_t>(i)];
    if (d.textWidth > 0 && (!f.isText() || f.width != d.textWidth))
      return DbStatus::error(DbReason::BadField,
                             "Field \"" + d.name + "\" of " + path.filename().string() +
                                 " is not a text of width " + std::to_string(d.textWidth));
    declaredIndex.push_back(i);
  }
  // store_ is set before resolveIndex because resolveIndex reads the store's fields and indexes;
  // on failure it is reset.
  store_ = store;
  IndexDef def;
  KeySpec spec;
  if (!indexName_.empty()) {
    st = resolveIndex(indexName_, def, spec);
    if (!st) {
      store_.reset();
      return st;
    }
  }
  hasIndex_ = !indexName_.empty();
  activeDef_ = def;
  activeKey_ = spec;
  declaredIndex_ = std::move(declaredIndex);
  allFields_.clear();
  // Without declared fields, allFields_ serves as one declared entry per file field.
  for (const FieldDef& f : file.fields()) allFields_.push_back({f.name, std::string(), false, 0});
  store_->cursors.push_back(this);
  state_ = CursorState::Browse;
  buffer_.clear();
  modified_ = false;
  badFields_.clear();
  rangeActive_ = false;
  masterEmpty_ = false;
  orderStale_ = true;
  // UINT32_MAX throughout means that there is no current row.
  current_ = UINT32_MAX;
  pos_ = -1;
  // A detail cursor takes its first rows from masterMoved, which builds its range from the
  // master's row.
  if (master_) {
    masterMoved();
  } else {
    first();
  }
  notify({CursorEventKind::StateChanged});
  notify({CursorEventKind::DataSetChanged});
  return DbStatus::success();
}

void Cursor::close() {
  if (!store_) return;
  // Pending edits are dropped, not posted.
  state_ = CursorState::Browse;
  buffer_.clear();
  modified_ = false;
  badFields_.clear();
  auto& cs = store_->cursors;
  cs.erase(std::remove(cs.begin(), cs.end(), this), cs.end());
  store_.reset();
  state_ = CursorState::Inactive;
  order_.clear();
  orderStale_ = true;
  pos_ = -1;
  current_ = UINT32_MAX;
  eof_ = bof_ = true;
  rangeActive_ = false;
  notify({CursorEventKind::StateChanged});
  notify({CursorEventKind::DataSetChanged});
}

// ---------------------------------------------------------------------------------
// Index, filter, range, master

DbStatus Cursor::resolveIndex(std::string_view tag, IndexDef& def, KeySpec& spec) const {
  const IndexDef* found = nullptr;
  // Lookup order: the cursor's own definitions, then the store's catalogue, then a field of that
  // name as a one-field index. Example: the tag "CODIGO" with no definition but a field CODIGO
  // becomes IndexDef::on("CODIGO").
  for (const IndexDef& d : extraIndexes_)
    if (equalsNoCaseAscii(d.name, tag)) found = &d;
  if (!found && store_)
    for (const IndexDef& d : store_->indexes)
      if (equalsNoCaseAscii(d.name, tag)) {
        found = &d;
        break;
      }
  IndexDef fallback;
  if (!found && store_ && store_->file.findField(tag) >= 0) {
    fallback = IndexDef::on(std::string(tag));
    found = &fallback;
  }
  if (!found || !store_)
    return DbStatus::error(DbReason::Failed, "Index \"" + std::string(tag) + "\" not found");
  KeySpec s;
  s.descending = found->descending;
  const DbfFile& file = store_->file;
  for (const std::string& name : found->fields) {
    const int i = file.findField(name);
    if (i < 0)
      return DbStatus::error(DbReason::Failed, "Index \"" + std::string(tag) +
                                                   "\" names the missing field \"" + name + "\"");
    // Each field contributes its offset and width. Only a single numeric field makes the key
    // numeric, so a joined key containing numbers compares as text.
    s.parts.emplace_back(file.fieldOffset(static_cast<std::size_t>(i)),
                         file.fields()[static_cast<std::size_t>(i)].width);
    if (found->fields.size() == 1 && file.fields()[static_cast<std::size_t>(i)].isNumeric())
      s.numeric = true;
  }
  if (s.parts.empty())
    return DbStatus::error(DbReason::Failed, "Index \"" + std::string(tag) + "\" has no field");
  def = *found;
  spec = s;
  return DbStatus::success();
}

std::vector<IndexDef> Cursor::indexDefs() const {
  // The cursor's definitions come first; the store's are added unless a name already present
  // matches without case.
  std::vector<IndexDef> out = extraIndexes_;
  if (store_)
    for (const IndexDef& d : store_->indexes) {
      bool dup = false;
      for (const IndexDef& e : out) dup = dup || equalsNoCaseAscii(e.name, d.name);
      if (!dup) out.push_back(d);
    }
  return out;
}

DbStatus Cursor::setIndexName(std::string_view tag) {
  if (!isOpen()) {
    indexName_ = std::string(tag);
    return DbStatus::success();
  }
  // A pending edit is posted or cancelled first; a failed post leaves the index unchanged.
  DbStatus st = finishPending();
  if (!st) return st;
  IndexDef def;
  KeySpec spec;
  if (!tag.empty()) {
    st = resolveIndex(tag, def, spec);
    if (!st) return st;
  }
  indexName_ = std::string(tag);
  hasIndex_ = !tag.empty();
  activeDef_ = def;
  activeKey_ = spec;
  // A detail rebuilds its range under the new key from the master's current row.
  if (master_) {
    masterMoved();
    return DbStatus::success();
  }
  // The old range's probes were built for the previous key, so the range is dropped.
  rangeActive_ = false;
  refresh();
  return DbStatus::success();
}

void Cursor::setFilter(Filter filter) {
  filter_ = std::move(filter);
  // A new filter takes effect at once only while filtering is on, and the cursor goes back to its
  // first row.
  if (filtered_ && isOpen()) {
    finishPending();
    first();
    notify({CursorEventKind::DataSetChanged});
  }
}

void Cursor::setFiltered(bool on) {
  if (filtered_ == on) return;
  filtered_ = on;
  if (isOpen()) {
    finishPending();
    first();
    notify({CursorEventKind::DataSetChanged});
  }
}

bool Cursor::makeProbe(const std::vector<Value>& values, Probe& probe) const {
  // Fewer values than key parts give a partial key, matched as a prefix; more values are refused.
  // A numeric key takes only the first value's number.
  if (!hasIndex_ || values.empty() || values.size() > activeKey_.parts.size()) return false;
  probe = Probe();
  if (activeKey_.numeric) {
    probe.number = valueNumber(values.front());
    return true;
  }
  const DbfFile& file = store_->file;
  (void)file;
  // A single text for a joined key is written into one space-filled run as wide as all the parts
  // together, so it can span several parts.
  if (values.size() == 1 && activeKey_.parts.size() > 1 &&
      values.front().kind() == Value::Kind::Text) {
    int total = 0;
    for (auto [o, w] : activeKey_.parts) total += w;
    probe.text.assign(static_cast<std::size_t>(total), ' ');
    dbfWriteText(probe.text.data(), total, values.front().text());
    return true;
  }
  for (std::size_t i = 0; i < values.size(); ++i) {
    const int w = activeKey_.parts[i].second;
    std::string part(static_cast<std::size_t>(w), ' ');
    // A numeric part of a joined key is its right-aligned text, as in the record.
    const FieldDef* def = nullptr;
    // A part's field is found by its offset in the record.
    for (std::size_t f = 0; f < store_->file.fields().size(); ++f)
      if (store_->file.fieldOffset(f) == activeKey_.parts[i].first) def = &store_->file.fields()[f];
    if (def && def->isNumeric() && values[i].kind() == Value::Kind::Number) {
      // A number that does not fit the field's width makes the whole probe fail.
      if (!dbfWriteNumber(part.data(), w, def->decimals, values[i].number())) return false;
    } else {
      dbfWriteText(part.data(), w, valueText(values[i]));
    }
    probe.text += part;
  }
  return true;
}

// Returns <0, 0 or >0 as the record's key sorts before, equal to or after the probe.
int Cursor::compareToProbe(const char* record, const Probe& probe, bool exact) const {
  if (activeKey_.numeric) {
    const auto [o, w] = activeKey_.parts.front();
    const double v = dbfReadNumber(record + o, w);
    return v < probe.number ? -1 : (v > probe.number ? 1 : 0);
  }
  // Only as many bytes as the probe holds are compared, so a short probe matches any key that
  // begins with it. Bytes with the same spanishWeight1252 weight do not decide the order, but the
  // first such difference is kept. An exact comparison returns it; otherwise it is 0.
  int bytes = 0;  // the first byte difference, for keys equal in the index's order
  std::size_t at = 0;
  for (auto [o, w] : activeKey_.parts) {
    for (int i = 0; i < w && at < probe.text.size(); ++i, ++at) {
      unsigned char a = static_cast<unsigned char>(record[o + i]);
      // NUL padding in the record compares as a space, as in the store's sort.
      if (a == 0) a = ' ';
      const unsigned char b = static_cast<unsigned char>(probe.text[at]);
      if (a == b) continue;
      const unsigned char x = spanishWeight1252(a), y = spanishWeight1252(b);
      if (x != y) return x < y ? -1 : 1;
      if (bytes == 0) bytes = a < b ? -1 : 1;
    }
    if (at >= probe.text.size()) break;
  }
  return exact ? bytes : 0;
}

DbStatus Cursor::setRange(std::vector<Value> low, std::vector<Value> high) {
  if (!isOpen()) return DbStatus::error(DbReason::Failed, "The table is not open");
  if (!hasIndex_) return DbStatus::error(DbReason::Failed, "A range needs an index");
  DbStatus st = finishPending();
  if (!st) return st;
  Probe lo, hi;
  // Both bounds must be probes of the active key.
  if (!makeProbe(low, lo) || !makeProbe(high, hi))
    return DbStatus::error(DbReason::Failed,
                           "The range does not match the index \"" + indexName_ + "\"");
  rangeLow_ = lo;
  rangeHigh_ = hi;
  rangeActive_ = true;
  first();
  notify({CursorEventKind::DataSetChanged});
  return DbStatus::success();
}

void Cursor::cancelRange() {
  if (!rangeActive_) return;
  rangeActive_ = false;
  if (isOpen()) {
    finishPending();
    first();
    notify({CursorEventKind::DataSetChanged});
  }
}

void Cursor::detachMaster() {
  if (!master_) return;
  // Leaving the master removes both the listener and this cursor's place in the master's details.
  master_->unsubscribe(masterListener_);
  auto& d = master_->details_;
  d.erase(std::remove(d.begin(), d.end(), this), d.end());
  master_ = nullptr;
  masterListener_ = 0;
}

DbStatus Cursor::setMaster(Cursor* master, std::vector<std::string> masterFields) {
  detachMaster();
  if (!master) {
    masterFields_.clear();
    masterEmpty_ = false;
    rangeActive_ = false;
    if (isOpen()) refresh();
    return DbStatus::success();
  }
  if (master == this || masterFields.empty())
    return DbStatus::error(DbReason::Failed, "A master needs another table and its fields");
  master_ = master;
  masterFields_ = std::move(masterFields);
  master_->details_.push_back(this);
  // Every master event except FieldChanged repositions the detail. Typing in the master's fields
  // does not, while moving, posting or reloading it does.
  masterListener_ = master_->subscribe([this](Cursor&, const CursorEvent& e) {
    if (e.kind != CursorEventKind::FieldChanged) masterMoved();
  });
  if (isOpen()) masterMoved();
  return DbStatus::success();
}

void Cursor::clearMaster() {
  setMaster(nullptr, {});
}

void Cursor::masterMoved() {
  if (!isOpen() || !master_) return;
  // The detail's own pending edit is finished before its rows change.
  if (state_ == CursorState::Edit || state_ == CursorState::Insert) finishPending();
  // No rows are shown until a probe succeeds, so a closed master, a master with no current row, a
  // detail without an index or a master key that does not fit all show an empty detail.
  masterEmpty_ = true;
  rangeActive_ = false;
  if (master_->isOpen() && master_->recordNumber() != UINT32_MAX && hasIndex_) {
    std::vector<Value> key;
    for (const std::string& f : masterFields_) key.push_back(master_->field(f).value());
    for (Value& v : key)
      if (v.isNull()) v = Value(std::string());
    Probe p;
    if (makeProbe(key, p)) {
      rangeLow_ = p;
      rangeHigh_ = p;
      rangeActive_ = true;
      masterEmpty_ = false;
    }
  }
  first();
  notify({CursorEventKind::DataSetChanged});
}

// ---------------------------------------------------------------------------------
// The cursor's order

bool Cursor::visible(std::uint32_t rec) const {
  if (!store_ || !store_->live(rec)) return false;
  if (masterEmpty_) return false;
  const std::string& bytes = store_->file.record(rec);
  if (rangeActive_) {
    // An exact comparison makes both bounds inclusive and byte-exact. With low = high = "AB" on a
    // width-4 key, "ABCD" is in range, "ACxx" is above it, and "abcd" falls above too: its first
    // byte 0x61 follows 'A' at 0x41, even where the weights are equal.
    if (compareToProbe(bytes.data(), rangeLow_, true) < 0) return false;
    if (compareToProbe(bytes.data(), rangeHigh_, true) > 0) return false;
  }
  if (filtered_ && filter_) {
    if (!filter_(RecordView(&store_->file, bytes.data(), rec))) return false;
  }
  return true;
}

void Cursor::rebuildOrder() const {
  // The store's shared order is filtered by visible. The current record stays current when it is
  // still shown; otherwise the row now at its position takes its place, clamped to the last row.
  // orderSorted_ records that order_ follows the key.
  orderStale_ = false;
  orderSorted_ = true;
  order_.clear();
  if (!store_) return;
  const auto& base = store_->sorted(hasIndex_ ? &activeKey_ : nullptr);
  for (std::uint32_t rec : base)
    if (visible(rec)) order_.push_back(rec);
  if (order_.empty()) {
    pos_ = -1;
    current_ = UINT32_MAX;
    eof_ = bof_ = true;
    return;
  }
  if (current_ != UINT32_MAX) {
    auto it = std::find(order_.begin(), order_.end(), current_);
    if (it != order_.end()) {
      pos_ = static_cast<int>(it - order_.begin());
      return;
    }
  }
  // The current row went: the row that took its place.
  if (pos_ < 0) pos_ = 0;
  if (pos_ >= static_cast<int>(order_.size())) pos_ = static_cast<int>(order_.size()) - 1;
  current_ = order_[static_cast<std::size_t>(pos_)];
}

void Cursor::ensureOrder() const {
  if (orderStale_) rebuildOrder();
}

bool Cursor::keyBefore(std::uint32_t a, std::uint32_t b) const {
  // Without an index, the order is the record number. Ties are broken by record number, and that
  // tie-break is not reversed for descending keys, matching the stable sort in build.
  if (!hasIndex_) return a < b;
  const std::string& ra = store_->file.record(a);
  const std::string& rb = store_->file.record(b);
  int c = 0;
  if (activeKey_.numeric) {
    const auto [o, w] = activeKey_.parts.front();
    const double x = dbfReadNumber(ra.data() + o, w), y = dbfReadNumber(rb.data() + o, w);
    c = x < y ? -1 : (x > y ? 1 : 0);
  } else {
    for (auto [o, w] : activeKey_.parts) {
      for (int i = 0; i < w && c == 0; ++i) {
        unsigned char x = static_cast<unsigned char>(ra[static_cast<std::size_t>(o + i)]);
        unsigned char y = static_cast<unsigned char>(rb[static_cast<std::size_t>(o + i)]);
        if (x == 0) x = ' ';
        if (y == 0) y = ' ';
        // The index's own order: keys equal in it keep their record order.
        x = spanishWeight1252(x);
        y = spanishWeight1252(y);
        if (x != y) c = x < y ? -1 : 1;
      }
      if (c) break;
    }
  }
  if (activeKey_.descending) c = -c;
  if (c) return c < 0;
  return a < b;
}

void Cursor::storeChanged(const Change& change) {
  using K = Change::Kind;
  // Emptying drops an edit, whose row is gone, but keeps an insert. The view becomes empty and
  // counts as up to date.
  if (change.kind == K::Emptied) {
    if (state_ == CursorState::Edit) {
      state_ = CursorState::Browse;
      buffer_.clear();
      modified_ = false;
      badFields_.clear();
      notify({CursorEventKind::StateChanged});
    }
    order_.clear();
    orderStale_ = false;
    pos_ = -1;
    current_ = UINT32_MAX;
    eof_ = bof_ = true;
    if (insertPos_ > 0) insertPos_ = 0;
    notify({CursorEventKind::DataSetChanged});
    return;
  }
  // Another cursor deleted the row this one is editing, so the edit is dropped.
  if (change.kind == K::Deleted && change.record == current_ && state_ == CursorState::Edit &&
      change.origin != this) {
    state_ = CursorState::Browse;
    buffer_.clear();
    modified_ = false;
    badFields_.clear();
    notify({CursorEventKind::StateChanged});
  }
  // Changes from other cursors only mark the view stale; it is rebuilt at the next use.
  if (change.origin != this || orderStale_) {
    orderStale_ = true;
    notify({CursorEventKind::DataSetChanged});
    return;
  }
  // Our own change: keep our order (a walk goes on where it was).
  switch (change.kind) {
    case K::Updated:
      orderSorted_ = false;
      // The updated row keeps its position even if its key moved. orderSorted_ = false then makes
      // findKey scan instead of bisecting.
      break;  // the row keeps its place, maybe not its key's
    case K::Inserted:
      if (visible(change.record)) {
        // upper_bound with keyBefore puts the new row after every row whose key sorts before or
        // equal to it. Ties go by record number, so an appended record lands last among its
        // equals.
        auto it =
            std::upper_bound(order_.begin(), order_.end(), change.record,
                             [this](std::uint32_t a, std::uint32_t b) { return keyBefore(a, b); });
        const int at = static_cast<int>(it - order_.begin());
        order_.insert(it, change.record);
        // The position is adjusted so that the same row stays current; an insert at or before it
        // pushes it down by one.
        if (change.record == current_) {
          pos_ = at;
        } else if (at <= pos_) {
          ++pos_;
        }
      } else if (change.record == current_) {
        setCurrentAt(pos_);  // not shown here: the row at its place stays current
      }
      break;
    case K::Deleted: {
      auto it = std::find(order_.begin(), order_.end(), change.record);
      if (it != order_.end()) {
        const int at = static_cast<int>(it - order_.begin());
        order_.erase(it);
        // A removed row before the current one shifts the current position up by one.
        if (at < pos_) {
          --pos_;
        } else if (at == pos_) {
          setCurrentAt(pos_);  // the row after it takes its place
        }
      }
      if (order_.empty()) eof_ = bof_ = true;
      break;
    }
    case K::Emptied:
      break;
  }
  notify({CursorEventKind::DataSetChanged});
}

void Cursor::setCurrentAt(int pos) {
  // A position past the end is clamped to the last row; a negative position or an empty view
  // leaves no current row.
  if (order_.empty() || pos < 0) {
    pos_ = -1;
    current_ = UINT32_MAX;
    return;
  }
  if (pos >= static_cast<int>(order_.size())) pos = static_cast<int>(order_.size()) - 1;
  pos_ = pos;
  current_ = order_[static_cast<std::size_t>(pos)];
}

void Cursor::moved(std::uint32_t previous) {
  // RowMoved goes out only when the current record actually changed.
  if (current_ != previous) notify({CursorEventKind::RowMoved});
}

// ---------------------------------------------------------------------------------
// Navigation

DbStatus Cursor::finishPending() {
  if (state_ != CursorState::Edit && state_ != CursorState::Insert) return DbStatus::success();
  // An unmodified buffer is cancelled, so an untouched new row is never written. A failed post is
  // returned, and callers stop on it.
  if (modified_) return post();
  cancel();
  return DbStatus::success();
}

void Cursor::first() {
  if (!isOpen() || !finishPending()) return;
  const std::uint32_t previous = current_;
  // first and last always rebuild the view, not only when it is stale, so they also pick up
  // changes.
  rebuildOrder();
  setCurrentAt(0);
  bof_ = true;
  eof_ = order_.empty();
  moved(previous);
}

void Cursor::last() {
  if (!isOpen() || !finishPending()) return;
  const std::uint32_t previous = current_;
  rebuildOrder();
  setCurrentAt(static_cast<int>(order_.size()) - 1);
  eof_ = true;
  bof_ = order_.empty();
  moved(previous);
}

void Cursor::next() {
  moveBy(1);
}
void Cursor::prior() {
  moveBy(-1);
}

// Moves are clamped at the ends, and the number of rows actually moved is returned. With 5 rows at
// position 3, moveBy(4) targets 7, stops at 4, returns 1 and sets eof. moveBy(-1) at position 0
// returns 0 and sets bof.
int Cursor::moveBy(int n) {
  if (!isOpen() || !finishPending()) return 0;
  ensureOrder();
  const std::uint32_t previous = current_;
  if (order_.empty()) {
    eof_ = bof_ = true;
    return 0;
  }
  // With no current row, counting starts from the first row.
  if (pos_ < 0) setCurrentAt(0);
  const int size = static_cast<int>(order_.size());
  int target = pos_ + n;
  int movedBy = n;
  if (target >= size) {
    movedBy = size - 1 - pos_;
    target = size - 1;
  } else if (target < 0) {
    movedBy = -pos_;
    target = 0;
  }
  setCurrentAt(target);
  eof_ = n > 0 && movedBy < n;
  bof_ = n < 0 && movedBy > n;
  if (n == 0) eof_ = bof_ = false;
  moved(previous);
  return movedBy;
}

bool Cursor::isEmpty() const {
  return recordCount() == 0;
}

int Cursor::recordCount() const {
  if (!isOpen()) return 0;
  ensureOrder();
  return static_cast<int>(order_.size());
}

int Cursor::tableRecordCount() const {
  // The store's count of undeleted records, regardless of this cursor's range, filter or master.
  return store_ ? store_->liveRecords : 0;
}

int Cursor::position() const {
  if (!isOpen()) return -1;
  ensureOrder();
  return current_ == UINT32_MAX ? -1 : pos_;
}

bool Cursor::moveTo(int position) {
  if (!isOpen() || !finishPending()) return false;
  ensureOrder();
  if (position < 0 || position >= static_cast<int>(order_.size())) return false;
  const std::uint32_t previous = current_;
  setCurrentAt(position);
  eof_ = bof_ = false;
  moved(previous);
  return true;
}

void Cursor::refresh() {
  if (!isOpen()) return;
  const std::uint32_t previous = current_;
  rebuildOrder();
  moved(previous);
  notify({CursorEventKind::DataSetChanged});
}

std::uint32_t Cursor::recordNumber() const {
  if (!isOpen()) return UINT32_MAX;
  ensureOrder();
  return current_;
}

Bookmark Cursor::bookmark() const {
  const std::uint32_t rec = recordNumber();
  if (rec == UINT32_MAX) return Bookmark();
  // The generation ties the bookmark to the current contents; after emptying, gotoBookmark refuses
  // it.
  return Bookmark{rec, store_->generation};
}

bool Cursor::gotoBookmark(const Bookmark& mark) {
  if (!isOpen() || !mark.valid() || mark.generation != store_->generation) return false;
  // The row must still exist and must pass this cursor's range, master and filter.
  if (!store_->live(mark.record) || !visible(mark.record)) return false;
  if (!finishPending()) return false;
  ensureOrder();
  auto it = std::find(order_.begin(), order_.end(), mark.record);
  if (it == order_.end()) {
    // A view adjusted in place may lack the row, so it is rebuilt once before giving up.
    rebuildOrder();
    it = std::find(order_.begin(), order_.end(), mark.record);
    if (it == order_.end()) return false;
  }
  const std::uint32_t previous = current_;
  setCurrentAt(static_cast<int>(it - order_.begin()));
  eof_ = bof_ = false;
  moved(previous);
  return true;
}

// ---------------------------------------------------------------------------------
// Lookups

bool Cursor::findKey(const std::vector<Value>& key) {
  if (!isOpen() || !hasIndex_) return false;
  Probe probe;
  if (!makeProbe(key, probe)) return false;
  if (!finishPending()) return false;
  ensureOrder();
  auto compare = [&](std::size_t i, bool exact = false) {
    return compareToProbe(store_->file.record(order_[i]).data(), probe, exact);
  };
  std::size_t at = order_.size();
  // Bisection holds only while order_ follows the key; after an update by this cursor, the view is
  // scanned from the start instead.
  if (orderSorted_) {
    // The first row whose key is not before the probe's, in the index's direction.
    std::size_t lo = 0, hi = order_.size();
    while (lo < hi) {
      const std::size_t mid = lo + (hi - lo) / 2;
      // For a descending key, the comparison is reversed so that the search still looks for the
      // first row not before the probe.
      const int c = activeKey_.descending ? -compare(mid) : compare(mid);
      if (c < 0) {
        lo = mid + 1;
      } else {
        hi = mid;
      }
    }
    // Keys equal in the index's order differ in case or accents: the key sought is the
    // one with the same bytes.
    for (std::size_t i = lo; i < order_.size() && at == order_.size() && compare(i) == 0; ++i)
      if (compare(i, true) == 0) at = i;
  } else {
    // The first row whose key bytes equal the probe exactly is taken; a partial probe matches on
    // its own length only.
    for (std::size_t i = 0; i < order_.size() && at == order_.size(); ++i)
      if (compare(i, true) == 0) at = i;
  }
  if (at == order_.size()) return false;
  const std::uint32_t previous = current_;
  setCurrentAt(static_cast<int>(at));
  eof_ = bof_ = false;
  moved(previous);
  return true;
}

bool Cursor::locate(const std::vector<std::pair<std::string, Value>>& criteria,
                    LocateOptions options) {
  // The search is linear in view order and stops at the first match. An unknown field name fails
  // before anything else happens.
  if (!isOpen() || criteria.empty()) return false;
  std::vector<int> fields;
  for (const auto& c : criteria) {
    const int i = fieldIndex(c.first);
    if (i < 0) return false;
    fields.push_back(i);
  }
  if (!finishPending()) return false;
  ensureOrder();
  auto matches = [&](const RecordView& row) {
    for (std::size_t k = 0; k < criteria.size(); ++k) {
      const FieldReader f = row.field(fields[k]);
      const Value& want = criteria[k].second;
      // A null criterion matches only null fields.
      if (want.isNull()) {
        if (!f.isNull()) return false;
        continue;
      }
      // A numeric field compared with a number or a logical compares as numbers. A text criterion
      // compares with the field's numberText form instead, so a field holding 12.50 matches "12.5"
      // but not "12.50".
      if (f.def()->isNumeric() && want.kind() != Value::Kind::Text) {
        if (f.asDouble() != valueNumber(want)) return false;
        continue;
      }
      if (f.def()->type == 'L' && want.kind() == Value::Kind::Logical) {
        if (f.asBool() != want.logical()) return false;
        continue;
      }
      std::string have = f.asString();
      // Trailing spaces and NULs of the criterion are dropped before comparing.
      std::string text = trimRight(valueText(want));
      if (options.caseInsensitive) {
        have = toUpper1252(have);
        text = toUpper1252(text);
      }
      // With partialKey, the field only has to begin with the criterion.
      if (options.partialKey) {
        if (have.compare(0, text.size(), text) != 0) return false;
      } else if (have != text) {
        return false;
      }
    }
    return true;
  };
  for (std::size_t i = 0; i < order_.size(); ++i) {
    const std::uint32_t rec = order_[i];
    if (matches(RecordView(&store_->file, store_->file.record(rec).data(), rec))) {
      const std::uint32_t previous = current_;
      setCurrentAt(static_cast<int>(i));
      eof_ = bof_ = false;
      moved(previous);
      return true;
    }
  }
  return false;
}

// ---------------------------------------------------------------------------------
// Editing

DbStatus Cursor::beginInsert(bool appendAtEnd) {
  if (!isOpen()) return DbStatus::error(DbReason::Failed, "The table is not open");
  DbStatus st = finishPending();
  if (!st) return st;
  ensureOrder();
  // insertPos_ only tells insertPosition where a view should show the new row. It is the end for
  // an append, or the current position for an insert.
  insertPos_ = appendAtEnd ? static_cast<int>(order_.size()) : (pos_ >= 0 ? pos_ : 0);
  buffer_ = store_->file.blankRecord();
  badFields_.clear();
  state_ = CursorState::Insert;
  if (master_ && master_->isOpen() && master_->recordNumber() != UINT32_MAX) {
    // In a detail, the i-th index field is filled from the i-th master field, so a new row belongs
    // to the master's current row.
    for (std::size_t i = 0; i < masterFields_.size() && i < activeDef_.fields.size(); ++i)
      field(activeDef_.fields[i]).setValue(master_->field(masterFields_[i]).value());
  }
  modified_ = false;
  notify({CursorEventKind::StateChanged});
  notify({CursorEventKind::DataSetChanged});
  bool go = true;
  if (onNewRecord_) go = onNewRecord_(*this);
  // Values set by the master link or the handler do not count as changes, so a new row nobody
  // typed into is cancelled, not posted, by finishPending.
  modified_ = false;
  if (!go) {
    // The handler may already have cancelled or posted.
    if (state_ == CursorState::Insert || state_ == CursorState::Edit) cancel();
    return DbStatus::refused();
  }
  return DbStatus::success();
}

DbStatus Cursor::insert() {
  return beginInsert(false);
}
DbStatus Cursor::append() {
  return beginInsert(true);
}

DbStatus Cursor::edit() {
  if (!isOpen()) return DbStatus::error(DbReason::Failed, "The table is not open");
  if (state_ == CursorState::Edit || state_ == CursorState::Insert) return DbStatus::success();
  ensureOrder();
  // As the class library does: editing an empty view begins a new row.
  if (current_ == UINT32_MAX) return insert();
  buffer_ = store_->file.record(current_);
  badFields_.clear();
  modified_ = false;
  state_ = CursorState::Edit;
  notify({CursorEventKind::StateChanged});
  return DbStatus::success();
}

DbStatus Cursor::post() {
  if (state_ != CursorState::Edit && state_ != CursorState::Insert) return DbStatus::success();
  if (!badFields_.empty()) {
    const FieldDef& f = store_->file.fields()[static_cast<std::size_t>(badFields_.front())];
    return DbStatus::error(DbReason::BadValue,
                           "The value of field \"" + f.name + "\" does not fit it");
  }
  if (beforePost_ && !beforePost_(*this)) return DbStatus::refused();
  // beforePost_ may itself post or cancel, so the state is checked again.
  if (state_ != CursorState::Edit && state_ != CursorState::Insert) return DbStatus::success();
  const bool inserting = state_ == CursorState::Insert;
  ensureOrder();
  std::uint32_t rec = current_;
  DbStatus st = inserting ? store_->append(buffer_, rec) : store_->update(current_, buffer_);
  if (!st) return st;
  state_ = CursorState::Browse;
  buffer_.clear();
  modified_ = false;
  insertPos_ = -1;
  const std::uint32_t previous = current_;
  current_ = rec;
  // A listener reacting to the broadcast may close this cursor and drop store_, so keep holds the
  // store until the broadcast returns, and store_ is checked afterwards.
  std::shared_ptr<TableStore> keep = store_;
  keep->broadcast(Change{inserting ? Change::Kind::Inserted : Change::Kind::Updated, rec, this});
  if (store_) {
    ensureOrder();
    // The broadcast to this cursor placed the row in the view. If it is not at pos_, it is looked
    // up; if it is not shown at all, the row at its place becomes current.
    const bool placed = pos_ >= 0 && pos_ < static_cast<int>(order_.size()) &&
                        order_[static_cast<std::size_t>(pos_)] == current_;
    if (!placed) {
      auto it = std::find(order_.begin(), order_.end(), current_);
      if (it != order_.end()) {
        pos_ = static_cast<int>(it - order_.begin());
      } else {
        setCurrentAt(pos_);  // not shown (filter or range): the row at its place
      }
    }
    eof_ = bof_ = order_.empty();
  }
  notify({CursorEventKind::StateChanged});
  moved(previous);
  if (afterPost_) afterPost_(*this);
  return DbStatus::success();
}

void Cursor::cancel() {
  if (state_ != CursorState::Edit && state_ != CursorState::Insert) return;
  const bool inserting = state_ == CursorState::Insert;
  state_ = CursorState::Browse;
  buffer_.clear();
  modified_ = false;
  badFields_.clear();
  insertPos_ = -1;
  notify({CursorEventKind::StateChanged});
  // Views showing the unposted insert row need a DataSetChanged to drop it.
  if (inserting) notify({CursorEventKind::DataSetChanged});
}

DbStatus Cursor::deleteRecord() {
  if (!isOpen()) return DbStatus::error(DbReason::Failed, "The table is not open");
  // Deleting during an insert only cancels the new row.
  if (state_ == CursorState::Insert) {
    cancel();
    return DbStatus::success();
  }
  if (state_ == CursorState::Edit) cancel();
  ensureOrder();
  if (current_ == UINT32_MAX) return DbStatus::error(DbReason::Failed, "There is no row to delete");
  const std::uint32_t target = current_;
  const std::uint64_t generation = store_->generation;
  // beforeDelete_ may move, close or change tables, so the store, the generation and the row's
  // liveness are all checked again afterwards.
  if (beforeDelete_ && !beforeDelete_(*this)) return DbStatus::refused();
  if (!store_) return DbStatus::error(DbReason::Failed, "The table was closed");
  if (state_ == CursorState::Edit || state_ == CursorState::Insert) cancel();
  // The handler may have changed the tables meanwhile: the row may be gone already.
  if (store_->generation != generation || !store_->live(target)) return DbStatus::success();
  DbStatus st = store_->remove(target);
  if (!st) return st;
  std::shared_ptr<TableStore> keep = store_;
  // Stand on the deleted row so that the row after it takes its place.
  if (!orderStale_) {
    auto it = std::find(order_.begin(), order_.end(), target);
    if (it != order_.end()) {
      pos_ = static_cast<int>(it - order_.begin());
      current_ = target;
    }
  }
  const std::uint32_t previous = target;
  keep->broadcast(Change{Change::Kind::Deleted, target, this});
  if (store_) {
    ensureOrder();
    // If the view was rebuilt instead, the deleted row is gone, and the row at its old position
    // becomes current.
    if (current_ == target || current_ == UINT32_MAX) setCurrentAt(pos_ < 0 ? 0 : pos_);
    eof_ = bof_ = order_.empty();
    moved(previous);
  }
  if (afterDelete_) afterDelete_(*this);
  return DbStatus::success();
}

DbStatus Cursor::emptyTable() {
  if (!isOpen()) return DbStatus::error(DbReason::Failed, "The table is not open");
  // Pending edits are dropped. keep holds the store through the broadcast to every cursor.
  cancel();
  std::shared_ptr<TableStore> keep = store_;
  return keep->empty(this);
}

// ---------------------------------------------------------------------------------
// Fields

const std::vector<FieldDef>& Cursor::fieldDefs() const {
  static const std::vector<FieldDef> none;
  return store_ ? store_->file.fields() : none;
}

int Cursor::fieldIndex(std::string_view name) const {
  return store_ ? store_->file.findField(name) : -1;
}

int Cursor::declaredCount() const {
  // With no declared fields, every file field counts as declared, in file order.
  if (!declared_.empty()) return static_cast<int>(declared_.size());
  return fieldCount();
}

const DeclaredField& Cursor::declared(int i) const {
  static const DeclaredField none;
  if (!declared_.empty())
    return i >= 0 && i < static_cast<int>(declared_.size()) ? declared_[static_cast<std::size_t>(i)]
                                                            : none;
  return i >= 0 && i < static_cast<int>(allFields_.size()) ? allFields_[static_cast<std::size_t>(i)]
                                                           : none;
}

int Cursor::declaredFileIndex(int i) const {
  if (!declared_.empty()) {
    if (i < 0 || i >= static_cast<int>(declaredIndex_.size())) return -1;
    return declaredIndex_[static_cast<std::size_t>(i)];
  }
  return i >= 0 && i < fieldCount() ? i : -1;
}

const char* Cursor::currentBytes() const {
  if (!store_) return nullptr;
  // During Edit or Insert, the edit buffer is returned even when no row is current.
  if (state_ == CursorState::Edit || state_ == CursorState::Insert) return buffer_.data();
  ensureOrder();
  if (current_ == UINT32_MAX || !store_->live(current_)) return nullptr;
  return store_->file.record(current_).data();
}

RecordView Cursor::current() const {
  const char* bytes = currentBytes();
  if (!bytes) return RecordView();
  return RecordView(&store_->file, bytes, current_);
}

int Cursor::insertPosition() const {
  if (state_ != CursorState::Insert) return -1;
  ensureOrder();
  const int rows = static_cast<int>(order_.size());
  // The result is clamped to 0 through the row count, so a view that shrank still gets a valid
  // place.
  return insertPos_ < 0 ? 0 : (insertPos_ < rows ? insertPos_ : rows);
}

RecordView Cursor::row(int position) const {
  if (!isOpen()) return RecordView();
  ensureOrder();
  if (position < 0 || position >= static_cast<int>(order_.size())) return RecordView();
  const std::uint32_t rec = order_[static_cast<std::size_t>(position)];
  return RecordView(&store_->file, store_->file.record(rec).data(), rec);
}

DbStatus Cursor::setFieldBytes(int index, const std::function<bool(char*, const FieldDef&)>& write,
                               const std::string& failure) {
  // The writer works directly on the edit buffer. A failure records the field in badFields_, and
  // post refuses until a later successful write to that field removes it.
  if (!isOpen()) return DbStatus::error(DbReason::Failed, "The table is not open");
  if (index < 0 || index >= fieldCount())
    return DbStatus::error(DbReason::BadField, "Field not found");
  if (state_ != CursorState::Edit && state_ != CursorState::Insert)
    return DbStatus::error(DbReason::Failed, "The table is not being edited");
  const FieldDef& def = store_->file.fields()[static_cast<std::size_t>(index)];
  char* at = buffer_.data() + store_->file.fieldOffset(static_cast<std::size_t>(index));
  auto bad = std::find(badFields_.begin(), badFields_.end(), index);
  if (!write(at, def)) {
    if (bad == badFields_.end()) badFields_.push_back(index);
    return DbStatus::error(DbReason::BadValue,
                           "The value of field \"" + def.name + "\" " + failure);
  }
  if (bad != badFields_.end()) badFields_.erase(bad);
  modified_ = true;
  // FieldChanged carries the field's index.
  notify({CursorEventKind::FieldChanged, index});
  return DbStatus::success();
}

// ---------------------------------------------------------------------------------
// Events

Cursor::ListenerId Cursor::subscribe(Listener listener) {
  // Ids come from a counter that only increases, so an old id never removes a newer listener.
  const ListenerId id = nextListener_++;
  listeners_.emplace_back(id, std::move(listener));
  return id;
}

void Cursor::unsubscribe(ListenerId id) {
  listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                  [id](const auto& l) { return l.first == id; }),
                   listeners_.end());
}

void Cursor::enableControls() {
  if (disabled_ == 0) return;
  // Only the step that brings the count back to zero sends one DataSetChanged, which stands for
  // every event held back meanwhile.
  if (--disabled_ == 0) notify({CursorEventKind::DataSetChanged});
}

void Cursor::notify(const CursorEvent& event) {
  if (disabled_ > 0) return;
  std::vector<ListenerId> ids;
  // The ids are taken first. A listener added during this call is not called this time, and one
  // removed meanwhile is skipped.
  for (const auto& l : listeners_) ids.push_back(l.first);
  for (ListenerId id : ids) {
    auto it = std::find_if(listeners_.begin(), listeners_.end(),
                           [id](const auto& l) { return l.first == id; });
    if (it == listeners_.end()) continue;
    Listener copy = it->second;  // the listener may unsubscribe itself
    copy(*this, event);
  }
}

// ---------------------------------------------------------------------------------
// Table files

DbStatus createTableFile(const fs::path& file, const TableSchema& schema) {
  DbStatus st = validateSchema(schema);
  if (!st) return st;
  const std::string key = pathKey(file);
  // The table must not be open. The catalogue takes schema.indexes only after the file has been
  // created.
  if (findOpenStore(key))
    return DbStatus::error(DbReason::InUse, "The table " + file.filename().string() + " is open");
  st = DbfFile::create(file, schema.fields);
  if (!st) return st;
  registry().catalogue[key] = schema.indexes;
  return st;
}

DbStatus readTableFields(const fs::path& file, std::vector<FieldDef>& fields) {
  // For an open table, the fields come from memory, not from disk.
  if (auto store = findOpenStore(pathKey(file))) {
    fields = store->file.fields();
    return DbStatus::success();
  }
  DbfFile f;
  DbStatus st = f.load(file);
  if (!st) return st;
  fields = f.fields();
  return st;
}

void setTableIndexes(const fs::path& file, std::vector<IndexDef> indexes) {
  const std::string key = pathKey(file);
  // Cursors already open keep the key they resolved until their next setIndexName.
  if (auto store = findOpenStore(key)) store->indexes = indexes;
  registry().catalogue[key] = std::move(indexes);
}

DbStatus emptyTableFile(const fs::path& file) {
  // An open table is emptied through its store so that every cursor is told, with no origin.
  // Otherwise the file is loaded and truncated directly.
  if (auto store = findOpenStore(pathKey(file))) return store->empty(nullptr);
  DbfFile f;
  DbStatus st = f.load(file);
  if (!st) return st;
  return f.truncate();
}

DbStatus deleteTableFiles(const fs::path& file) {
  const std::string key = pathKey(file);
  if (findOpenStore(key))
    return DbStatus::error(DbReason::InUse, "The table " + file.filename().string() + " is open");
  std::error_code ec;
  // A .dbf that is already missing is not an error; the .mdx goes too when present, and the
  // catalogue entry is dropped.
  if (fs::exists(file, ec) && !fs::remove(file, ec))
    return DbStatus::error(DbReason::CannotWrite, "Cannot delete " + file.filename().string());
  if (auto mdx = mdxBeside(file)) {
    if (!fs::remove(*mdx, ec))
      return DbStatus::error(DbReason::CannotWrite, "Cannot delete " + mdx->filename().string());
  }
  registry().catalogue.erase(key);
  return DbStatus::success();
}

namespace {

DbStatus copyOneFile(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  fs::path temp = to;
  // Copying to a temporary name and then renaming means the target is replaced whole or not at
  // all; the temporary file is removed on failure.
  temp += ".tmp~";
  fs::copy_file(from, temp, fs::copy_options::overwrite_existing, ec);
  if (!ec) fs::rename(temp, to, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(temp, ignored);
    return DbStatus::error(DbReason::CannotWrite, "Cannot copy " + from.filename().string() +
                                                      " to " + to.filename().string());
  }
  return DbStatus::success();
}

}  // namespace

DbStatus copyTableFiles(const fs::path& from, const fs::path& to) {
  const std::string fromKey = pathKey(from), toKey = pathKey(to);
  // Keys are compared, so a different spelling of the same file counts as the same table.
  if (fromKey == toKey)
    return DbStatus::error(DbReason::CannotWrite, "A table cannot be copied onto itself");
  if (findOpenStore(toKey))
    return DbStatus::error(DbReason::InUse, "The table " + to.filename().string() + " is open");
  DbStatus st = copyOneFile(from, to);
  if (!st) return st;
  // The .dbf is copied before the .mdx, so when the .mdx copy fails, the new .dbf has already been
  // written.
  if (auto mdx = mdxBeside(from)) {
    fs::path target = to;
    target.replace_extension(".mdx");
    st = copyOneFile(*mdx, target);
    if (!st) return st;
  }
  auto& cat = registry().catalogue;
  auto it = cat.find(fromKey);
  if (it != cat.end()) {
    // The catalogue follows the copy; with no entry for the source, any stale entry for the target
    // is removed.
    cat[toKey] = it->second;
  } else {
    cat.erase(toKey);
  }
  return DbStatus::success();
}

DbStatus renameTableFiles(const fs::path& from, const fs::path& to) {
  const std::string fromKey = pathKey(from), toKey = pathKey(to);
  if (findOpenStore(fromKey) || findOpenStore(toKey))
    return DbStatus::error(DbReason::InUse, "The table " + from.filename().string() + " is open");
  std::error_code ec;
  if (!fs::is_regular_file(from, ec))
    return DbStatus::error(DbReason::NotFound, "Table not found: " + from.filename().string());
  // The .mdx is looked up beside the old name before the .dbf moves.
  const auto mdx = mdxBeside(from);
  fs::rename(from, to, ec);
  if (ec)
    return DbStatus::error(DbReason::CannotWrite, "Cannot rename " + from.filename().string() +
                                                      " to " + to.filename().string());
  if (mdx) {
    fs::path target = to;
    target.replace_extension(".mdx");
    fs::rename(*mdx, target, ec);
  }
  auto& cat = registry().catalogue;
  auto it = cat.find(fromKey);
  if (it != cat.end()) {
    // The index definitions move to the new key and leave the old one.
    std::vector<IndexDef> defs = std::move(it->second);
    cat.erase(it);
    cat[toKey] = std::move(defs);
  } else {
    cat.erase(toKey);
  }
  return DbStatus::success();
}

bool isTableFileOpen(const fs::path& file) {
  return findOpenStore(pathKey(file)) != nullptr;
}

}  // namespace plat
