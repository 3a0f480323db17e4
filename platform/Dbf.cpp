/*
 * Reads, creates and updates dBASE table files. load reads the whole file, checks the header
 * (version byte, header length, descriptors up to the 0x0D terminator, a record length equal to
 * one flag byte plus the field widths, enough bytes for the record count) and keeps the header
 * bytes and one string per record. create validates the fields, then writes the header, the
 * descriptors, the terminator and an end-of-file mark through a temporary file. writeRecord,
 * appendRecord and markDeleted patch the file in place through writeAt, which also refreshes the
 * date and count; truncate rewrites the whole file. The dbfRead and dbfWrite helpers convert
 * single fields.
 */
#include "platform/Dbf.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <ctime>
#include <fstream>
#include <system_error>

namespace plat {

namespace fs = std::filesystem;

namespace {

// A 32-byte header, then 32 bytes per field, then one terminator byte: header length is 32 + 32 *
// fields + 1.
constexpr int kHeaderSize = 32;
constexpr int kDescriptorSize = 32;
constexpr char kFieldTerminator = 0x0D;
constexpr char kEndOfFile = 0x1A;

std::uint16_t getU16(const unsigned char* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
std::uint32_t getU32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
// Writes over bytes that must already exist; callers size the string first.
void putU16(std::string& s, std::size_t at, std::uint16_t v) {
  s[at] = static_cast<char>(v & 0xFF);
  s[at + 1] = static_cast<char>(v >> 8);
}
void putU32(std::string& s, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Today's date as the header stores it: years since 1900, month, day.
void putToday(std::string& header) {
  std::time_t now = std::time(nullptr);
  std::tm parts{};
#if defined(_WIN32)
  localtime_s(&parts, &now);
#else
  localtime_r(&now, &parts);
#endif
  // tm_mon counts from 0, so the month byte is tm_mon + 1, giving 1 to 12.
  header[1] = static_cast<char>(parts.tm_year & 0xFF);
  header[2] = static_cast<char>(parts.tm_mon + 1);
  header[3] = static_cast<char>(parts.tm_mday);
}

bool knownVersion(std::uint8_t v) {
  // dBASE III/IV (with or without memo) and FoxPro tables share the 32-byte header and
  // descriptors; dBASE 7 (0x04) does not.
  switch (v) {
    case 0x02:
    case 0x03:
    case 0x83:
    case 0x8B:
    case 0xCB:
    case 0x43:
    case 0x63:
    case 0xE3:
    case 0xF5:
    case 0xFB:
    case 0x30:
    case 0x31:
    case 0x32:
      return true;
    default:
      return false;
  }
}

// ASCII only: a Windows-1252 letter such as 0xD1 is refused in a field name.
bool isNameChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

std::string inQuotes(std::string_view s) {
  return "\"" + std::string(s) + "\"";
}

// Writes bytes to path through a temporary file in the same folder, replacing the target
// only when every byte was written.
DbStatus writeWholeFile(const fs::path& path, const std::string& bytes) {
  // A fixed temporary name, so a leftover from an earlier failed write is truncated and reused.
  fs::path temp = path;
  temp += ".tmp~";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out)
      return DbStatus::error(DbReason::CannotWrite, "Cannot write the table " + path.string());
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    // A failed write removes the temporary file and leaves the target as it was.
    if (!out) {
      out.close();
      std::error_code ec;
      fs::remove(temp, ec);
      return DbStatus::error(DbReason::CannotWrite, "Cannot write the table " + path.string());
    }
  }
  std::error_code ec;
  // rename replaces an existing target; if it fails, the temporary file is removed.
  fs::rename(temp, path, ec);
  if (ec) {
    fs::remove(temp, ec);
    return DbStatus::error(DbReason::CannotWrite, "Cannot replace the table " + path.string());
  }
  return DbStatus::success();
}

}  // namespace

// Changes only a to z; every other byte, Windows-1252 letters included, stays as it is.
std::string upperAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

bool equalsNoCaseAscii(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return true;
}

DbStatus validateSchema(const TableSchema& schema) {
  const auto& fields = schema.fields;
  if (fields.empty())
    return DbStatus::error(DbReason::BadField, "A table needs at least one field");
  if (fields.size() > static_cast<std::size_t>(kDbfMaxFields))
    return DbStatus::error(DbReason::BadField, "A table holds at most 255 fields");
  // Starts at 1 for the deletion flag byte that begins each record.
  long recordLength = 1;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const FieldDef& f = fields[i];
    // Ten characters at most, so the name and a terminator fit the descriptor's 11-byte name slot.
    if (f.name.empty() || f.name.size() > 10)
      return DbStatus::error(DbReason::BadField,
                             "Field name " + inQuotes(f.name) + " must have 1 to 10 characters");
    if (!((f.name[0] >= 'A' && f.name[0] <= 'Z') || (f.name[0] >= 'a' && f.name[0] <= 'z')))
      return DbStatus::error(DbReason::BadField,
                             "Field name " + inQuotes(f.name) + " must start with a letter");
    for (char c : f.name)
      if (!isNameChar(c))
        return DbStatus::error(DbReason::BadField,
                               "Field name " + inQuotes(f.name) + " has a character not allowed");
    // Compared with every earlier field without regard to case, so "Abrev" after "ABREV" is
    // refused.
    for (std::size_t j = 0; j < i; ++j)
      if (equalsNoCaseAscii(fields[j].name, f.name))
        return DbStatus::error(DbReason::BadField,
                               "Field " + inQuotes(f.name) + " is defined twice");
    bool good = false;
    switch (f.type) {
      case 'C':
        good = f.width >= 1 && f.width <= 254 && f.decimals == 0;
        break;
      case 'N':
      case 'F':
        // Decimals need room for a digit and the point: width 5 takes up to 3 decimals ("0.000"),
        // 4 is refused.
        good = f.width >= 1 && f.width <= 20 && f.decimals >= 0 &&
               (f.decimals == 0 || f.decimals <= f.width - 2);
        break;
      case 'L':
        good = f.width == 1 && f.decimals == 0;
        break;
      case 'D':
        good = f.width == 8 && f.decimals == 0;
        break;
      default:
        return DbStatus::error(DbReason::BadField, "Field " + inQuotes(f.name) +
                                                       " has a type this layer cannot create");
    }
    if (!good)
      return DbStatus::error(DbReason::BadField,
                             "Field " + inQuotes(f.name) + " has a width not allowed");
    recordLength += f.width;
  }
  // The header keeps the record length in 16 bits.
  if (recordLength > 65535) return DbStatus::error(DbReason::BadField, "The record is too long");
  for (const IndexDef& ix : schema.indexes) {
    if (ix.name.empty() || ix.fields.empty())
      return DbStatus::error(DbReason::Failed,
                             "Index " + inQuotes(ix.name) + " has no name or no field");
    for (const std::string& name : ix.fields) {
      const FieldDef* found = nullptr;
      for (const FieldDef& f : fields)
        if (equalsNoCaseAscii(f.name, name)) found = &f;
      if (!found)
        return DbStatus::error(DbReason::Failed, "Index " + inQuotes(ix.name) +
                                                     " names the missing field " + inQuotes(name));
      // An index over several fields must join text fields only; a single field may be of any
      // type.
      if (ix.fields.size() > 1 && !found->isText())
        return DbStatus::error(DbReason::Failed,
                               "Index " + inQuotes(ix.name) + " joins a field that is not text");
    }
  }
  return DbStatus::success();
}

DbStatus compareFields(const std::vector<FieldDef>& actual, const std::vector<FieldDef>& wanted,
                       SchemaMatch match) {
  auto sameType = [](const FieldDef& a, const FieldDef& b) {
    // Two fields are of the same type when their letters match or when isNumeric holds for both.
    return a.type == b.type || (a.isNumeric() && b.isNumeric());
  };
  // Exact: same count and order, names equal without regard to case, same type, width and
  // decimals.
  if (match == SchemaMatch::Exact) {
    if (actual.size() != wanted.size())
      return DbStatus::error(DbReason::BadField, "The table has " + std::to_string(actual.size()) +
                                                     " fields instead of " +
                                                     std::to_string(wanted.size()));
    for (std::size_t i = 0; i < actual.size(); ++i) {
      const FieldDef& a = actual[i];
      const FieldDef& w = wanted[i];
      if (!equalsNoCaseAscii(a.name, w.name))
        return DbStatus::error(DbReason::BadField, "Field " + std::to_string(i + 1) + " is " +
                                                       inQuotes(a.name) + " instead of " +
                                                       inQuotes(w.name));
      if (!sameType(a, w) || a.width != w.width || a.decimals != w.decimals)
        return DbStatus::error(DbReason::BadField,
                               "Field " + inQuotes(w.name) + " differs in type or width");
    }
    return DbStatus::success();
  }
  // Otherwise each wanted field must appear somewhere by name with the same type, width is checked
  // only for text, and extra fields in the table are allowed.
  for (const FieldDef& w : wanted) {
    const FieldDef* a = nullptr;
    for (const FieldDef& f : actual)
      if (equalsNoCaseAscii(f.name, w.name)) a = &f;
    if (!a) return DbStatus::error(DbReason::BadField, "Field " + inQuotes(w.name) + " not found");
    if (!sameType(*a, w))
      return DbStatus::error(DbReason::BadField, "Field " + inQuotes(w.name) + " has another type");
    if (w.isText() && a->width != w.width)
      return DbStatus::error(DbReason::BadField, "Field " + inQuotes(w.name) + " has width " +
                                                     std::to_string(a->width) + " instead of " +
                                                     std::to_string(w.width));
  }
  return DbStatus::success();
}

// ---------------------------------------------------------------------------------

std::string dbfReadText(const char* field, int width) {
  int n = width;
  while (n > 0 && (field[n - 1] == ' ' || field[n - 1] == '\0')) --n;
  return std::string(field, static_cast<std::size_t>(n));
}

double dbfReadNumber(const char* field, int width) {
  int begin = 0, end = width;
  while (begin < end && (field[begin] == ' ' || field[begin] == '\0')) ++begin;
  while (end > begin && (field[end - 1] == ' ' || field[end - 1] == '\0')) --end;
  if (begin == end) return 0;
  const char* first = field + begin;
  const char* last = field + end;
  // A leading '+' is skipped since from_chars does not accept it.
  if (*first == '+') ++first;
  double value = 0;
  auto [ptr, ec] = std::from_chars(first, last, value);
  // Unreadable or infinite text gives 0; text after the number is not checked, so " 12.5x" reads
  // 12.5.
  if (ec != std::errc() || !std::isfinite(value)) return 0;
  (void)ptr;
  return value;
}

bool dbfIsBlank(const char* field, int width) {
  for (int i = 0; i < width; ++i)
    if (field[i] != ' ' && field[i] != '\0') return false;
  return true;
}

bool dbfReadLogical(const char* field) {
  const char c = field[0];
  // 'T', 't', 'Y' and 'y' are true; any other byte, a blank included, is false.
  return c == 'T' || c == 't' || c == 'Y' || c == 'y';
}

void dbfWriteText(char* field, int width, std::string_view text) {
  const std::size_t n =
      text.size() < static_cast<std::size_t>(width) ? text.size() : static_cast<std::size_t>(width);
  if (n) std::memcpy(field, text.data(), n);
  std::memset(field + n, ' ', static_cast<std::size_t>(width) - n);
}

bool dbfWriteNumber(char* field, int width, int decimals, double value) {
  if (!std::isfinite(value) || width <= 0) return false;
  char text[64];
  std::to_chars_result r;
  if (decimals <= 0) {
    // std::round rounds halves away from zero: 2.5 gives 3, -2.5 gives -3.
    const double rounded = std::round(value);
    // 2^63 and beyond have no long long; the field could not give them back as read.
    if (std::fabs(rounded) >= 9223372036854775808.0) return false;
    r = std::to_chars(text, text + sizeof text, static_cast<long long>(rounded));
  } else {
    // With decimals, magnitudes of 1e19 and above are refused before formatting.
    if (std::fabs(value) >= 1e19) return false;
    r = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  }
  if (r.ec != std::errc()) return false;
  std::size_t len = static_cast<std::size_t>(r.ptr - text);
  // "-0.00" is zero.
  if (len > 1 && text[0] == '-') {
    bool zero = true;
    for (std::size_t i = 1; i < len; ++i)
      if (text[i] != '0' && text[i] != '.') zero = false;
    if (zero) {
      std::memmove(text, text + 1, len - 1);
      --len;
    }
  }
  // Text wider than the field is refused and leaves the field untouched; otherwise it is
  // right-aligned: 42 in width 5 is "   42".
  if (len > static_cast<std::size_t>(width)) return false;
  std::memset(field, ' ', static_cast<std::size_t>(width) - len);
  std::memcpy(field + (width - len), text, len);
  return true;
}

void dbfWriteLogical(char* field, bool value) {
  field[0] = value ? 'T' : 'F';
}

void dbfWriteBlank(char* field, int width) {
  std::memset(field, ' ', static_cast<std::size_t>(width));
}

// ---------------------------------------------------------------------------------

DbStatus DbfFile::load(const fs::path& path) {
  *this = DbfFile();
  // Appended to each message so it names the file that failed.
  const std::string where = " (" + path.filename().string() + ")";
  std::string data;
  {
    std::ifstream in(path, std::ios::binary);
    if (!in) return DbStatus::error(DbReason::CannotRead, "Cannot open the table" + where);
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0) return DbStatus::error(DbReason::CannotRead, "Cannot read the table" + where);
    in.seekg(0, std::ios::beg);
    data.resize(static_cast<std::size_t>(size));
    if (size > 0) in.read(data.data(), size);
    if (!in) return DbStatus::error(DbReason::CannotRead, "Cannot read the table" + where);
  }
  const auto* u = reinterpret_cast<const unsigned char*>(data.data());
  const std::size_t size = data.size();
  if (size < static_cast<std::size_t>(kHeaderSize))
    return DbStatus::error(DbReason::BadHeader, "The table header is too short" + where);
  const std::uint8_t version = u[0];
  if (!knownVersion(version))
    return DbStatus::error(DbReason::BadHeader, "The table is not a dBASE III/IV table" + where);
  // Record count at byte 4, header length at 8, record length at 10.
  const std::uint32_t count = getU32(u + 4);
  const std::size_t headerLength = getU16(u + 8);
  const std::size_t recordLength = getU16(u + 10);
  // The header must hold at least the 32 bytes and the terminator, and fit in the file.
  if (headerLength < static_cast<std::size_t>(kHeaderSize + 1) || headerLength > size)
    return DbStatus::error(DbReason::BadHeader, "The table header is too short" + where);

  std::vector<FieldDef> fields;
  std::vector<int> offsets;
  std::size_t pos = kHeaderSize;
  bool terminated = false;
  int offset = 1;
  while (pos < headerLength) {
    if (data[pos] == kFieldTerminator) {
      terminated = true;
      break;
    }
    // A descriptor cut short by the header length ends the walk without the terminator, which is
    // then reported below.
    if (pos + kDescriptorSize > headerLength) break;
    const char* d = data.data() + pos;
    std::size_t nameLength = 0;
    while (nameLength < 11 && d[nameLength] != '\0') ++nameLength;
    std::string name(d, nameLength);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    FieldDef f;
    f.name = upperAscii(name);
    f.type = d[11];
    // Width and decimals are unsigned bytes 16 and 17; 'M' is accepted when reading but not by
    // validateSchema.
    f.width = u[pos + 16];
    f.decimals = u[pos + 17];
    if (f.name.empty())
      return DbStatus::error(DbReason::BadField,
                             "Field " + std::to_string(fields.size() + 1) + " has no name" + where);
    switch (f.type) {
      case 'C':
      case 'N':
      case 'F':
      case 'L':
      case 'D':
      case 'M':
        break;
      default: {
        const unsigned t = static_cast<unsigned char>(f.type);
        const std::string shown =
            (t >= 32 && t < 127) ? std::string(1, f.type) : "0x" + std::to_string(t);
        return DbStatus::error(DbReason::BadField, "Field " + inQuotes(f.name) +
                                                       " has the unknown type " + shown + where);
      }
    }
    if (f.width < 1)
      return DbStatus::error(DbReason::BadField,
                             "Field " + inQuotes(f.name) + " has width 0" + where);
    for (const FieldDef& other : fields)
      if (other.name == f.name)
        return DbStatus::error(DbReason::BadField,
                               "Field " + inQuotes(f.name) + " appears twice" + where);
    // Offsets start at 1, after the flag byte: widths 10 and 5 give offsets 1 and 11 and a record
    // length of 16.
    offsets.push_back(offset);
    offset += f.width;
    fields.push_back(std::move(f));
    pos += kDescriptorSize;
  }
  if (!terminated)
    return DbStatus::error(DbReason::BadHeader,
                           "The header length does not match the field descriptors" + where);
  if (fields.empty()) return DbStatus::error(DbReason::BadField, "The table has no field" + where);
  if (static_cast<std::size_t>(offset) != recordLength)
    return DbStatus::error(DbReason::BadHeader,
                           "The record length does not add up to the fields' widths" + where);
  // Computed in 64 bits so a count near 2^32 cannot wrap; bytes past the last record, such as the
  // end-of-file mark, are ignored.
  if (static_cast<std::uint64_t>(headerLength) + static_cast<std::uint64_t>(count) * recordLength >
      size)
    return DbStatus::error(DbReason::ShortFile,
                           "The table file is shorter than its records" + where);

  // Members are set only after every check passed, so a failed load leaves the object as reset at
  // the start.
  path_ = path;
  fields_ = std::move(fields);
  offsets_ = std::move(offsets);
  recordLength_ = static_cast<int>(recordLength);
  headerLength_ = static_cast<int>(headerLength);
  version_ = version;
  languageDriver_ = u[29];
  header_.assign(data, 0, headerLength);
  records_.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i)
    records_.emplace_back(data, headerLength + static_cast<std::size_t>(i) * recordLength,
                          recordLength);
  return DbStatus::success();
}

DbStatus DbfFile::create(const fs::path& path, const std::vector<FieldDef>& fields) {
  TableSchema schema{fields, {}};
  DbStatus valid = validateSchema(schema);
  if (!valid) return valid;
  // Three fields give 32 + 96 + 1 = 129 bytes.
  const std::size_t headerLength = kHeaderSize + kDescriptorSize * fields.size() + 1;
  int recordLength = 1;
  for (const FieldDef& f : fields) recordLength += f.width;
  std::string bytes(headerLength, '\0');
  bytes[0] = static_cast<char>(kDbfVersion);
  putToday(bytes);
  putU32(bytes, 4, 0);
  putU16(bytes, 8, static_cast<std::uint16_t>(headerLength));
  putU16(bytes, 10, static_cast<std::uint16_t>(recordLength));
  bytes[28] = 0;  // no production index
  bytes[29] = static_cast<char>(kDbfLanguageAnsi);
  std::size_t pos = kHeaderSize;
  for (const FieldDef& f : fields) {
    const std::string name = upperAscii(f.name);
    // The validated name holds at most 10 bytes; the rest of the 11-byte slot stays zero from the
    // string's initial fill.
    std::memcpy(&bytes[pos], name.data(), name.size());
    bytes[pos + 11] = f.type;
    bytes[pos + 16] = static_cast<char>(f.width);
    bytes[pos + 17] = static_cast<char>(f.decimals);
    pos += kDescriptorSize;
  }
  bytes[pos] = kFieldTerminator;
  // A new table holds no records, so the end-of-file mark follows the header at once.
  bytes.push_back(kEndOfFile);
  return writeWholeFile(path, bytes);
}

int DbfFile::findField(std::string_view name) const {
  for (std::size_t i = 0; i < fields_.size(); ++i)
    if (equalsNoCaseAscii(fields_[i].name, name)) return static_cast<int>(i);
  return -1;
}

// A copy of the loaded header with today's date and the given record count.
std::string DbfFile::headerBytes(std::uint32_t count) const {
  std::string h = header_;
  putToday(h);
  putU32(h, 4, count);
  return h;
}

DbStatus DbfFile::writeAt(std::uint64_t offset, const char* bytes, std::size_t size,
                          bool updateHeader) {
  // Opening for both reading and writing neither creates nor truncates: the file must exist and
  // keeps its other bytes.
  std::fstream io(path_, std::ios::in | std::ios::out | std::ios::binary);
  if (!io)
    return DbStatus::error(DbReason::CannotWrite,
                           "Cannot write the table " + path_.filename().string());
  io.seekp(static_cast<std::streamoff>(offset));
  io.write(bytes, static_cast<std::streamsize>(size));
  if (updateHeader) {
    // Date and record count (bytes 1 to 7); a production index flag left by another
    // program is cleared, since its index no longer matches.
    const std::string h = headerBytes(static_cast<std::uint32_t>(records_.size()));
    io.seekp(1);
    // Bytes 1 to 7 are the three date bytes and the 4-byte record count, taken from
    // records_.size(), so callers adjust records_ before calling.
    io.write(h.data() + 1, 7);
    if (header_[28] != 0) {
      io.seekp(28);
      io.put('\0');
    }
  }
  io.flush();
  if (!io)
    return DbStatus::error(DbReason::CannotWrite,
                           "Cannot write the table " + path_.filename().string());
  io.close();
  // close can still fail after a good flush, so the stream is checked once more.
  if (io.fail())
    return DbStatus::error(DbReason::CannotWrite,
                           "Cannot write the table " + path_.filename().string());
  return DbStatus::success();
}

DbStatus DbfFile::writeRecord(std::uint32_t n, const std::string& bytes) {
  if (n >= records_.size() || bytes.size() != static_cast<std::size_t>(recordLength_))
    return DbStatus::error(DbReason::Failed, "No such record");
  const std::uint64_t offset =
      static_cast<std::uint64_t>(headerLength_) + static_cast<std::uint64_t>(n) * recordLength_;
  DbStatus st = writeAt(offset, bytes.data(), bytes.size(), true);
  if (!st) return st;
  // Memory changes only after the disk write succeeded; byte 28 is cleared to match what writeAt
  // wrote.
  records_[n] = bytes;
  header_[28] = 0;
  return st;
}

DbStatus DbfFile::appendRecord(const std::string& bytes, std::uint32_t* newNumber) {
  if (bytes.size() != static_cast<std::size_t>(recordLength_))
    return DbStatus::error(DbReason::Failed, "Record of the wrong length");
  // Keeps the count, once increased, within the header's 32 bits.
  if (records_.size() >= 0xFFFFFFFEu)
    return DbStatus::error(DbReason::CannotWrite, "The table is full");
  std::error_code ec;
  const std::uintmax_t oldSize = fs::file_size(path_, ec);
  if (ec)
    return DbStatus::error(DbReason::CannotWrite,
                           "Cannot write the table " + path_.filename().string());
  const std::uint32_t n = static_cast<std::uint32_t>(records_.size());
  const std::uint64_t offset =
      static_cast<std::uint64_t>(headerLength_) + static_cast<std::uint64_t>(n) * recordLength_;
  std::string out = bytes;
  out.push_back(kEndOfFile);
  // Pushed before writeAt so that the header written with it counts the new record.
  records_.push_back(bytes);  // counted in the header written with it
  DbStatus st = writeAt(offset, out.data(), out.size(), true);
  if (!st) {
    records_.pop_back();
    // On failure the record is dropped from memory, the file is cut back to its old size and the
    // old count is written back; errors of this undo are not checked.
    fs::resize_file(path_, oldSize, ec);
    // Put the old count back in case the header was written.
    const std::string h = headerBytes(n);
    std::fstream io(path_, std::ios::in | std::ios::out | std::ios::binary);
    if (io) {
      io.seekp(4);
      io.write(h.data() + 4, 4);
    }
    return st;
  }
  header_[28] = 0;
  if (newNumber) *newNumber = n;
  return st;
}

DbStatus DbfFile::markDeleted(std::uint32_t n) {
  if (n >= records_.size()) return DbStatus::error(DbReason::Failed, "No such record");
  std::string bytes = records_[n];
  // '*' in the flag byte marks the record deleted; its field bytes are kept.
  bytes[0] = '*';
  return writeRecord(n, bytes);
}

DbStatus DbfFile::truncate() {
  std::string bytes = headerBytes(0);
  // A table without records keeps no index flag; the file ends right after the header and its
  // end-of-file mark.
  bytes[28] = 0;
  bytes.push_back(kEndOfFile);
  DbStatus st = writeWholeFile(path_, bytes);
  if (!st) return st;
  // The kept header leaves out the end-of-file mark appended to bytes.
  header_ = bytes.substr(0, static_cast<std::size_t>(headerLength_));
  records_.clear();
  return st;
}

}  // namespace plat
