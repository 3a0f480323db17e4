// dBASE table files (.dbf): the header, the field descriptors and the records, read
// and written byte by byte. This is the file level under the table layer (Table.h);
// it knows nothing of indexes, cursors or events.
//
// Files written here are dBASE III/IV tables without memo (version byte 0x03), with
// the language driver byte 0x57 (Windows ANSI, code page 1252) and the production
// index flag 0: indexes live in memory only and no .mdx file is ever written.
// Foreign tables with date or memo fields are read; their dates are the raw 8-character
// text and their memo fields the raw 10-character block number (the .dbt file is not
// read).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// What went wrong in the table layer, for the reason a message tells the user in the
// user's language (the status's text is English, for logs and tests). `Caller` marks an
// error whose text a higher layer wrote for the user itself.
enum class DbReason {
  Caller,
  NotFound,     // no such table file
  CannotRead,   // the file cannot be opened or read
  ShortFile,    // the file ends before its records do
  BadHeader,    // not a dBASE table, or its header does not add up
  BadField,     // a field missing, unknown, of another type or width
  BadValue,     // a value that its field cannot hold
  CannotWrite,  // the file cannot be written, replaced, copied or deleted
  InUse,        // the table is open where it must not be
  Failed,       // any other failure of the layer
};

// The result of an operation of the table layer: ok, a silent refusal by an event
// handler (no message), or an error with its reason and text. Nothing in the layer throws.
class DbStatus {
 public:
  DbStatus() = default;
  static DbStatus success() { return DbStatus(); }
  // An error whose text is the user's message already (written by a higher layer).
  static DbStatus error(std::string message) {
    return DbStatus(Kind::Error, DbReason::Caller, std::move(message));
  }
  static DbStatus error(DbReason reason, std::string message) {
    return DbStatus(Kind::Error, reason, std::move(message));
  }
  // A handler refused the operation (the class library's silent abort).
  static DbStatus refused() { return DbStatus(Kind::Refused, DbReason::Caller, std::string()); }

  bool ok() const { return kind_ == Kind::Ok; }
  explicit operator bool() const { return ok(); }
  bool isRefusal() const { return kind_ == Kind::Refused; }
  bool isError() const { return kind_ == Kind::Error; }
  const std::string& message() const { return message_; }
  DbReason reason() const { return reason_; }

 private:
  enum class Kind { Ok, Refused, Error };
  DbStatus(Kind kind, DbReason reason, std::string message)
      : kind_(kind), reason_(reason), message_(std::move(message)) {}
  Kind kind_ = Kind::Ok;
  DbReason reason_ = DbReason::Caller;
  std::string message_;
};

// One field of a table: name (up to 10 ASCII characters, stored upper case), dBASE
// type, width and decimals.
//   'C' character, width 1 to 254 (Windows-1252 bytes)
//   'N' numeric, width 1 to 20, decimals 0 to width - 2 (0 for whole numbers)
//   'F' floating numeric (dBASE IV), as 'N'
//   'L' logical, width 1
//   'D' date, width 8 (text YYYYMMDD)
//   'M' memo, width 10 (read only as its raw block number; never created)
struct FieldDef {
  std::string name;
  char type = 'C';
  int width = 1;
  int decimals = 0;

  // The field kinds the program declares. Every numeric kind is stored as 'N'.
  static FieldDef text(std::string name, int width) { return {std::move(name), 'C', width, 0}; }
  static FieldDef smallInt(std::string name) { return {std::move(name), 'N', 6, 0}; }
  static FieldDef integer(std::string name) { return {std::move(name), 'N', 11, 0}; }
  static FieldDef floating(std::string name) { return {std::move(name), 'N', 19, 4}; }
  static FieldDef logical(std::string name) { return {std::move(name), 'L', 1, 0}; }
  static FieldDef date(std::string name) { return {std::move(name), 'D', 8, 0}; }

  bool isNumeric() const { return type == 'N' || type == 'F'; }
  bool isText() const { return type == 'C'; }
  bool operator==(const FieldDef&) const = default;
};

// An index tag, kept in memory: its name and the fields of its key. One field gives an
// index on that field; several character fields give the key of their concatenation
// (the expression "TURNO+NIVEL+CURSO+GRUPO"). Numeric keys order as numbers,
// character keys by the bytes of their blank-padded value; equal keys keep record
// order; descending reverses the key order only.
struct IndexDef {
  std::string name;
  std::vector<std::string> fields;
  bool descending = false;

  // A tag named after its one field.
  static IndexDef on(std::string field, bool descending = false) {
    return {field, {field}, descending};
  }
  bool operator==(const IndexDef&) const = default;
};

// What a table is made of: fields in file order and the index tags.
struct TableSchema {
  std::vector<FieldDef> fields;
  std::vector<IndexDef> indexes;
};

// Limits of the files this layer writes.
inline constexpr int kDbfMaxFields = 255;
inline constexpr std::uint8_t kDbfVersion = 0x03;
inline constexpr std::uint8_t kDbfLanguageAnsi = 0x57;

// Checks a schema before a table is made from it: names (1 to 10 characters, letters,
// digits and "_", starting with a letter, no two alike without regard to case), types,
// widths and decimals, the field count, the record length, and that every index names
// existing fields (several fields only when all are character fields).
DbStatus validateSchema(const TableSchema& schema);

// How an existing table's fields are compared with wanted ones.
enum class SchemaMatch {
  // Same fields in the same order with the same types, widths and decimals ('N' and
  // 'F' count as the same type).
  Exact,
  // Every wanted field exists (name compared without regard to case); a text field has
  // the same width; a numeric field is numeric (any width); other kinds the same type.
  // The table may hold more fields.
  Contains,
};
// Ok, or an error naming the first difference.
DbStatus compareFields(const std::vector<FieldDef>& actual, const std::vector<FieldDef>& wanted,
                       SchemaMatch match);

// Upper case of ASCII letters: field and index names are compared through it.
std::string upperAscii(std::string_view text);
bool equalsNoCaseAscii(std::string_view a, std::string_view b);

// ---------------------------------------------------------------------------------
// Field values inside a record buffer (the bytes of one record, deletion flag first).

// The text of a field: its bytes with trailing blanks (and zero bytes) dropped and
// leading blanks kept. For dates and memos, the raw text.
std::string dbfReadText(const char* field, int width);
// A numeric field as a number: blank (or unreadable) reads as 0.
double dbfReadNumber(const char* field, int width);
// True when every byte of the field is a blank (a numeric or logical field with no value).
bool dbfIsBlank(const char* field, int width);
// A logical field: 'T', 't', 'Y', 'y' are true; anything else ('F', 'N', '?', blank) false.
bool dbfReadLogical(const char* field);
// Writes text into a character (date, memo) field: cut to the width, padded with blanks.
void dbfWriteText(char* field, int width, std::string_view text);
// Writes a number right-aligned with the field's decimals (0 decimals rounds half away
// from zero). False, and the field untouched, when the value does not fit the width, is
// not finite, or (with 0 decimals) is 2^63 or more in size.
bool dbfWriteNumber(char* field, int width, int decimals, double value);
void dbfWriteLogical(char* field, bool value);
void dbfWriteBlank(char* field, int width);

// ---------------------------------------------------------------------------------
// A table file in memory, written back record by record.

class DbfFile {
 public:
  // Reads the whole file and checks it: a damaged or foreign file (short header,
  // unsupported version, field descriptors past the header length, a record length that
  // does not add up, an unknown field type, a file shorter than its records) gives an
  // error and leaves this object empty. Records marked deleted ('*') are read too.
  DbStatus load(const std::filesystem::path& path);

  // Writes a new empty table (overwriting): through a temporary file, so an old file is
  // left as it was when anything fails.
  static DbStatus create(const std::filesystem::path& path, const std::vector<FieldDef>& fields);

  const std::filesystem::path& path() const { return path_; }
  const std::vector<FieldDef>& fields() const { return fields_; }
  // Offset of field i inside a record (after the deletion flag at offset 0).
  int fieldOffset(std::size_t i) const { return offsets_[i]; }
  int recordLength() const { return recordLength_; }
  std::uint32_t recordCount() const { return static_cast<std::uint32_t>(records_.size()); }
  std::uint8_t version() const { return version_; }
  std::uint8_t languageDriver() const { return languageDriver_; }
  // Index of the field named name (without regard to case), or -1.
  int findField(std::string_view name) const;

  // The bytes of record n (recordLength() bytes, deletion flag first); n < recordCount().
  const std::string& record(std::uint32_t n) const { return records_[n]; }
  bool isDeleted(std::uint32_t n) const { return records_[n][0] == '*'; }
  // A record of blanks, not deleted.
  std::string blankRecord() const {
    return std::string(static_cast<std::size_t>(recordLength_), ' ');
  }

  // Writes record n in place in the file, then in memory; on failure memory is unchanged.
  DbStatus writeRecord(std::uint32_t n, const std::string& bytes);
  // Appends a record to the file (record, end-of-file mark, then the header's record
  // count), then in memory. On failure the file is cut back to its old length.
  DbStatus appendRecord(const std::string& bytes, std::uint32_t* newNumber = nullptr);
  // Marks record n deleted ('*') in the file and in memory.
  DbStatus markDeleted(std::uint32_t n);
  // Physically empties the table: the file is rewritten as its header with no record
  // (through a temporary file).
  DbStatus truncate();

 private:
  DbStatus writeAt(std::uint64_t offset, const char* bytes, std::size_t size, bool updateHeader);
  std::string headerBytes(std::uint32_t count) const;

  std::filesystem::path path_;
  std::vector<FieldDef> fields_;
  std::vector<int> offsets_;
  std::vector<std::string> records_;
  std::string header_;  // the header as read (its first headerLength bytes)
  int recordLength_ = 0;
  int headerLength_ = 0;
  std::uint8_t version_ = kDbfVersion;
  std::uint8_t languageDriver_ = kDbfLanguageAnsi;
};

}  // namespace plat
