// The .dbf file level: headers written as dBASE readers expect, values in and out,
// foreign and damaged files, and independent readers on what the layer writes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/Database.h"
#include "platform/Dbf.h"
#include "platform/Numbers.h"
#include "platform/Table.h"
#include "support/TempProgramFolder.h"

namespace fs = std::filesystem;
using plat::Cursor;
using plat::DbStatus;
using plat::FieldDef;
using plat::TableSchema;
using testing_support::TempProgramFolder;

namespace {

std::string readBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Little-endian, the byte order of dBASE header fields; u32At joins two halves, so bytes 01 02 03
// 04 give 0x04030201.
unsigned u16At(const std::string& b, std::size_t at) {
  return static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8);
}
unsigned u32At(const std::string& b, std::size_t at) {
  return u16At(b, at) | (u16At(b, at + 2) << 16);
}

// A hand-made table file: 32-byte header, descriptors, terminator, records.
struct RawField {
  std::string name;
  // Copied unchecked into descriptor bytes 11, 16 and 17, so a test can describe types or widths
  // the reader must refuse.
  char type;
  int width;
  int decimals;
};
// The three deltas falsify the stated header length, record length and record count separately
// from the real bytes, so a header can disagree with its contents. Records are appended as given,
// deletion flag included.
std::string makeDbf(std::uint8_t version, const std::vector<RawField>& fields,
                    const std::vector<std::string>& records, int headerLengthDelta = 0,
                    int recordLengthDelta = 0, int countDelta = 0) {
  // Starts at 1 for the deletion flag byte before each record; fields of width 3 and 4 give 8.
  int recordLength = 1;
  for (const auto& f : fields) recordLength += f.width;
  // A 32-byte main header, 32 per descriptor and 1 for the 0x0D terminator: two fields give 97.
  const int headerLength = 32 + 32 * static_cast<int>(fields.size()) + 1 + headerLengthDelta;
  std::string b(32, '\0');
  b[0] = static_cast<char>(version);
  b[1] = 99;
  b[2] = 12;
  b[3] = 31;
  const unsigned count = static_cast<unsigned>(static_cast<int>(records.size()) + countDelta);
  // The count is four little-endian bytes from offset 4.
  for (int i = 0; i < 4; ++i) b[4 + i] = static_cast<char>((count >> (8 * i)) & 0xFF);
  b[8] = static_cast<char>(headerLength & 0xFF);
  b[9] = static_cast<char>(headerLength >> 8);
  b[10] = static_cast<char>((recordLength + recordLengthDelta) & 0xFF);
  b[11] = static_cast<char>((recordLength + recordLengthDelta) >> 8);
  b[28] = 1;  // says there is a production index: it must be ignored
  b[29] = 0x57;
  for (const auto& f : fields) {
    std::string d(32, '\0');
    d.replace(0, f.name.size(), f.name);
    d[11] = f.type;
    d[16] = static_cast<char>(f.width);
    d[17] = static_cast<char>(f.decimals);
    b += d;
  }
  b += '\x0D';
  // A positive delta pads zeros after the terminator so the records still start at the stated
  // length. A negative one changes only the stated number.
  if (headerLengthDelta > 0) b.append(static_cast<std::size_t>(headerLengthDelta), '\0');
  for (const auto& r : records) b += r;
  b += '\x1A';
  return b;
}

// The layer stores these kinds as text of the given width, N 6, integer 11, floating 19 with 4
// decimals and logical 1, so each record is 46 bytes.
TableSchema typesSchema() {
  return {{FieldDef::text("NOMBRE", 8), FieldDef::smallInt("N"), FieldDef::integer("NASIG"),
           FieldDef::floating("HORA"), FieldDef::logical("MARCA")},
          {}};
}

TEST(Dbf, HeaderIsDbaseWithAnsiDriverAndNoProductionIndex) {
  TempProgramFolder folder;
  const fs::path file = folder.path() / "prof.dbf";
  ASSERT_TRUE(plat::createTableFile(file, typesSchema()));
  std::string b = readBytes(file);
  // 193 header bytes plus the end marker, and no records yet.
  ASSERT_EQ(b.size(), 32u + 5 * 32 + 1 + 1);  // header, descriptors, 0x0D, 0x1A
  EXPECT_EQ(static_cast<unsigned char>(b[0]), 0x03);
  EXPECT_EQ(u32At(b, 4), 0u);
  EXPECT_EQ(u16At(b, 8), 32u + 5 * 32 + 1);
  // One flag byte plus 8, 6, 11, 19 and 1.
  EXPECT_EQ(u16At(b, 10), 1u + 8 + 6 + 11 + 19 + 1);
  EXPECT_EQ(b[28], 0);
  EXPECT_EQ(static_cast<unsigned char>(b[29]), 0x57);
  EXPECT_EQ(b.substr(32, 7), std::string("NOMBRE\0", 7));
  EXPECT_EQ(b[32 + 11], 'C');
  EXPECT_EQ(b[32 + 16], 8);
  EXPECT_EQ(b[64 + 11], 'N');
  EXPECT_EQ(b[64 + 16], 6);
  EXPECT_EQ(b[128 + 17], 4);  // decimals of the floating field
  EXPECT_EQ(b[32 + 5 * 32], '\x0D');
  EXPECT_EQ(b.back(), '\x1A');

  // Each post reaches the file at once: record in place and count in the header.
  Cursor c;
  c.setTablePath(file);
  ASSERT_TRUE(c.open());
  for (int i = 1; i <= 3; ++i) {
    ASSERT_TRUE(c.append());
    ASSERT_TRUE(c.field("N").setInt(i));
    ASSERT_TRUE(c.post());
    b = readBytes(file);
    EXPECT_EQ(u32At(b, 4), static_cast<unsigned>(i));
    // After the second post that is 193 + 92 + 1 = 286. Each record takes the old end marker's
    // place and a new marker follows it.
    EXPECT_EQ(b.size(), 193u + 46u * i + 1);
    EXPECT_EQ(b.back(), '\x1A');
  }
  // The third record starts at 193 + 46 * 2 = 285: a blank flag, eight blanks of empty NOMBRE,
  // then 3 right-aligned in the six-wide N.
  EXPECT_EQ(b.substr(193 + 46 * 2, 15), std::string(9, ' ') + "     3");
}

TEST(Dbf, FieldValuesRoundTrip) {
  TempProgramFolder folder;
  const fs::path file = folder.path() / "t.dbf";
  ASSERT_TRUE(plat::createTableFile(file, typesSchema()));
  // One record per case, appended and read back in the same order, so records and cases pair by
  // position. The expected fields are what every getter of that field must return.
  struct Case {
    const char* what;
    const char* field;
    std::function<DbStatus(plat::FieldRef)> set;
    std::string text;
    double number;
    bool logical;
    bool null;
  };
  // Text is cut to the field width and loses trailing blanks but keeps leading ones. A cleared
  // numeric or logical reads as empty and null.
  const std::vector<Case> cases = {
      {"text", "NOMBRE", [](plat::FieldRef f) { return f.setString("Ana"); }, "Ana", 0, false,
       false},
      {"text cut to width", "NOMBRE", [](plat::FieldRef f) { return f.setString("ABCDEFGHIJ"); },
       "ABCDEFGH", 0, false, false},
      {"leading blanks kept", "NOMBRE", [](plat::FieldRef f) { return f.setString("  x  "); },
       "  x", 0, false, false},
      {"Windows-1252 bytes", "NOMBRE",
       [](plat::FieldRef f) {
         return f.setString(
             "Espa\xF1"
             "a\xBD");
       },
       "Espa\xF1"
       "a\xBD",
       0, false, false},
      {"integer into text", "NOMBRE", [](plat::FieldRef f) { return f.setInt(12632256); },
       "12632256", 12632256, false, false},
      {"small integer", "N", [](plat::FieldRef f) { return f.setInt(-32768); }, "-32768", -32768,
       true, false},
      {"blank numeric reads 0", "N", [](plat::FieldRef f) { return f.clear(); }, "", 0, false,
       true},
      {"integer", "NASIG", [](plat::FieldRef f) { return f.setInt(2000000000); }, "2000000000", 2e9,
       true, false},
      {"numeric from text", "NASIG", [](plat::FieldRef f) { return f.setString(" 29999 "); },
       "29999", 29999, true, false},
      {"floating", "HORA", [](plat::FieldRef f) { return f.setDouble(3.5); }, "3.5", 3.5, true,
       false},
      {"floating negative", "HORA", [](plat::FieldRef f) { return f.setDouble(-0.25); }, "-0.25",
       -0.25, true, false},
      {"logical true", "MARCA", [](plat::FieldRef f) { return f.setBool(true); }, "T", 1, true,
       false},
      {"logical false", "MARCA", [](plat::FieldRef f) { return f.setBool(false); }, "F", 0, false,
       false},
      {"logical from Y", "MARCA", [](plat::FieldRef f) { return f.setString("Y"); }, "T", 1, true,
       false},
      {"blank logical", "MARCA", [](plat::FieldRef f) { return f.clear(); }, "", 0, false, true},
  };
  {
    Cursor c;
    c.setTablePath(file);
    ASSERT_TRUE(c.open());
    for (const Case& k : cases) {
      SCOPED_TRACE(k.what);
      ASSERT_TRUE(c.append());
      ASSERT_TRUE(k.set(c.field(k.field)));
      ASSERT_TRUE(c.post());
    }
  }
  // A fresh store reads the file again.
  ASSERT_FALSE(plat::isTableFileOpen(file));
  Cursor c;
  c.setTablePath(file);
  ASSERT_TRUE(c.open());
  ASSERT_EQ(c.recordCount(), static_cast<int>(cases.size()));
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    plat::FieldRef f = c.field(k.field);
    EXPECT_EQ(f.asString(), k.text);
    EXPECT_DOUBLE_EQ(f.asDouble(), k.number);
    // 3.5 reads as 4 and -0.25 as 0, following std::lround.
    EXPECT_EQ(f.asInt(), std::lround(k.number));  // numbers round to whole ones
    EXPECT_EQ(f.asBool(), k.logical);
    EXPECT_EQ(f.isNull(), k.null);
    c.next();
  }
  EXPECT_TRUE(c.eof());
}

TEST(Dbf, ValueThatDoesNotFitIsRefusedUntilCorrected) {
  TempProgramFolder folder;
  const fs::path file = folder.path() / "t.dbf";
  ASSERT_TRUE(plat::createTableFile(file, typesSchema()));
  // Kept to show that nothing of the refused record reaches the file.
  const std::string before = readBytes(file);
  Cursor c;
  c.setTablePath(file);
  ASSERT_TRUE(c.open());
  ASSERT_TRUE(c.append());
  EXPECT_FALSE(c.field("N").setInt(1234567));  // 7 digits in a 6-wide field
  EXPECT_FALSE(c.field("N").setString("abc"));
  EXPECT_FALSE(c.field("NOPE").setInt(1));
  // The refused N value blocks the post, whose message quotes the field name. The cursor stays in
  // Insert so the value can be corrected.
  const DbStatus st = c.post();
  EXPECT_TRUE(st.isError());
  EXPECT_NE(st.message().find("\"N\""), std::string::npos) << st.message();
  EXPECT_EQ(c.state(), plat::CursorState::Insert);
  EXPECT_EQ(readBytes(file), before);
  // Six digits fit, which clears the earlier refusal.
  ASSERT_TRUE(c.field("N").setInt(123456));
  EXPECT_TRUE(c.post());
  EXPECT_EQ(c.field("N").asInt(), 123456);
  // A successful post ends the insert, so setters fail.
  EXPECT_FALSE(c.field("N").setInt(5));  // not editing
}

// A whole number written into a 20-wide field either reads back as the same number or is
// refused with the field untouched; none turns into another number on the way.
TEST(Dbf, HugeWholeNumbersAreWrittenExactlyOrRefused) {
  // Accepted values are below 2^63 in magnitude and appear as 19 digits right-aligned after a sign
  // or a blank. Each case of magnitude 2^63 or more is refused, -2^63 included.
  const struct {
    double value;
    const char* written;  // nullptr: refused
  } cases[] = {
      {9.2e18, " 9200000000000000000"},
      {-9.2e18, "-9200000000000000000"},
      {9223372036854774784.0, " 9223372036854774784"},  // the last double below 2^63
      {9223372036854775808.0, nullptr},                 // 2^63
      {-9223372036854775808.0, nullptr},
      {9.3e18, nullptr},
      {9.5e18, nullptr},
      {-9.99e18, nullptr},
      {1e19, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    char field[20];
    // Filled with '#' so a refusal can be seen to leave every byte unchanged.
    std::memset(field, '#', sizeof field);
    const bool ok = plat::dbfWriteNumber(field, 20, 0, c.value);
    if (!c.written) {
      EXPECT_FALSE(ok);
      EXPECT_EQ(std::string(field, 20), std::string(20, '#'));
      continue;
    }
    ASSERT_TRUE(ok);
    EXPECT_EQ(std::string(field, 20), c.written);
    // Exact equality: the written digits must parse back to the very same double.
    EXPECT_EQ(plat::dbfReadNumber(field, 20), c.value);
  }
}

// Three fields plus 7 days of 20 slots make 143, so the header is 32 + 143 * 32 + 1 = 4609 bytes,
// more than one byte can state.
TEST(Dbf, OneHundredFortyThreeFieldsRoundTrip) {
  TempProgramFolder folder;
  TableSchema s;
  s.fields = {FieldDef::smallInt("NUM"), FieldDef::text("PROF", 4), FieldDef::text("NOMPROF", 40)};
  for (const char* day : {"L", "M", "X", "J", "V", "S", "D"})
    for (int h = 1; h <= 20; ++h) s.fields.push_back(FieldDef::text(day + std::to_string(h), 1));
  ASSERT_EQ(s.fields.size(), 143u);
  const fs::path file = folder.path() / "profdisp.dbf";
  ASSERT_TRUE(plat::createTableFile(file, s));
  {
    Cursor c;
    c.setTablePath(file);
    ASSERT_TRUE(c.open());
    ASSERT_TRUE(c.append());
    // The lower-case name still finds NUM, since lookup ignores case.
    ASSERT_TRUE(c.field("num").setInt(7));
    ASSERT_TRUE(c.field("D20").setString("D"));
    ASSERT_TRUE(c.post());
  }
  std::vector<FieldDef> fields;
  ASSERT_TRUE(plat::readTableFields(file, fields));
  // The descriptors read back must equal the schema, order included.
  EXPECT_TRUE(plat::compareFields(fields, s.fields, plat::SchemaMatch::Exact));
  Cursor c;
  c.setTablePath(file);
  ASSERT_TRUE(c.open());
  EXPECT_EQ(c.field("D20").asString(), "D");
  // Index 142 is the last field, D20, reached by position.
  EXPECT_EQ(c.field(142).asString(), "D");
  EXPECT_EQ(c.field("L1").asString(), "");
  EXPECT_EQ(c.field("NUM").asInt(), 7);
}

TEST(Dbf, SchemaChecks) {
  struct Case {
    const char* what;
    TableSchema schema;
    bool ok;
  };
  // Each bad schema fails for one reason and must explain it. The reasons are no fields, a name
  // over ten characters or with a blank, one name twice in different case, text 255 wide, numeric
  // 21 wide, too many decimals for the width, an unknown type letter, an index on an absent field,
  // and a joined key that includes a numeric field.
  const std::vector<Case> cases = {
      {"good", typesSchema(), true},
      {"no field", {{}, {}}, false},
      {"name too long", {{FieldDef::text("ABCDEFGHIJK", 4)}, {}}, false},
      {"name with blank", {{FieldDef::text("A B", 4)}, {}}, false},
      {"twice", {{FieldDef::text("ABREV", 4), FieldDef::text("abrev", 4)}, {}}, false},
      {"text too wide", {{FieldDef::text("T", 255)}, {}}, false},
      {"numeric too wide", {{{"N", 'N', 21, 0}}, {}}, false},
      {"bad decimals", {{{"N", 'N', 4, 3}}, {}}, false},
      {"unknown type", {{{"X", 'Q', 4, 0}}, {}}, false},
      {"index on missing field", {{FieldDef::text("A", 1)}, {plat::IndexDef::on("B")}}, false},
      {"joined key with numeric",
       {{FieldDef::text("A", 1), FieldDef::smallInt("N")}, {{"AN", {"A", "N"}, false}}},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const DbStatus st = plat::validateSchema(c.schema);
    EXPECT_EQ(st.ok(), c.ok);
    if (!c.ok) {
      EXPECT_FALSE(st.message().empty());
    }
  }
}

TEST(Dbf, StructureComparison) {
  const std::vector<FieldDef> file = {FieldDef::smallInt("N"), FieldDef::text("ABREV", 4),
                                      FieldDef::text("NOMBRE", 40), FieldDef::floating("THORAS")};
  using plat::SchemaMatch;
  EXPECT_TRUE(plat::compareFields(file, file, SchemaMatch::Exact));
  // Exact compares position by position, so swapping the first two fields fails.
  EXPECT_FALSE(plat::compareFields(file, {file[1], file[0], file[2], file[3]}, SchemaMatch::Exact));
  // Contains finds the listed fields by name, ignoring case and order, and accepts the integer
  // THORAS against the file's floating one. A text width of 5 against 4 fails and names the field;
  // so do a field absent from the file and N asked for as text.
  EXPECT_TRUE(plat::compareFields(file, {FieldDef::text("abrev", 4), FieldDef::integer("thoras")},
                                  SchemaMatch::Contains));
  const DbStatus width =
      plat::compareFields(file, {FieldDef::text("ABREV", 5)}, SchemaMatch::Contains);
  EXPECT_FALSE(width);
  EXPECT_NE(width.message().find("ABREV"), std::string::npos);
  EXPECT_FALSE(plat::compareFields(file, {FieldDef::text("TIPOCON", 1)}, SchemaMatch::Contains));
  EXPECT_FALSE(plat::compareFields(file, {FieldDef::text("N", 6)}, SchemaMatch::Contains));
}

TEST(Dbf, ForeignDbase3TableWithDateAndMemoIsRead) {
  TempProgramFolder folder;
  // Widths 10 + 8 + 10 + 5 + 1 plus the flag give 35-byte records behind a 193-byte header.
  const std::vector<RawField> fields = {{"NOMBRE", 'C', 10, 0},
                                        {"ALTA", 'D', 8, 0},
                                        {"NOTAS", 'M', 10, 0},
                                        {"PESO", 'N', 5, 1},
                                        {"ACTIVO", 'L', 1, 0}};
  // The second record has the '*' deletion flag. The third pads its name with zero bytes, leaves
  // date, memo and number blank and has '?' as logical.
  const std::vector<std::string> records = {
      std::string(" ") + "Luis      " + "20240131" + "         1" + " 72.5" + "T",
      std::string("*") + "Borrado   " + "19991231" + "          " + "  1.0" + "F",
      std::string(" ") + std::string("  Ana\0\0\0\0\0", 10) + "        " + "          " + "     " +
          "?",
  };
  // Version byte 0x83 and an upper-case file name; the Database below finds it from the upper-case
  // table name.
  folder.write("import/Alumnos.DBF", makeDbf(0x83, fields, records));
  // A stray index file that opening and editing must leave alone.
  folder.write("import/alumnos.mdx", "not an index at all");
  plat::Database db("Import", folder.path() / "import");
  Cursor c(db, "ALUMNOS");
  ASSERT_TRUE(c.open());
  EXPECT_EQ(c.fieldCount(), 5);
  // The header counts 3, yet both counts report only the 2 live rows.
  ASSERT_EQ(c.recordCount(), 2);  // the deleted record is not seen
  EXPECT_EQ(c.tableRecordCount(), 2);
  EXPECT_EQ(c.field("nombre").asString(), "Luis");
  // Date and memo fields read as their raw bytes, less trailing blanks.
  EXPECT_EQ(c.field("ALTA").asString(), "20240131");
  EXPECT_EQ(c.field("NOTAS").asString(), "         1");
  EXPECT_DOUBLE_EQ(c.field("PESO").asDouble(), 72.5);
  EXPECT_TRUE(c.field("ACTIVO").asBool());
  c.next();
  // The zero bytes end the text, and the leading blanks stay.
  EXPECT_EQ(c.field("NOMBRE").asString(), "  Ana");
  EXPECT_EQ(c.field("ALTA").asString(), "");
  EXPECT_EQ(c.field("PESO").asInt(), 0);
  // The blank numeric and the '?' logical both read as null, with 0 and false as their values.
  EXPECT_TRUE(c.field("PESO").isNull());
  EXPECT_FALSE(c.field("ACTIVO").asBool());
  EXPECT_TRUE(c.field("ACTIVO").isNull());

  // Editing keeps the date and memo bytes it does not touch, and clears the stale
  // production index flag.
  c.first();
  ASSERT_TRUE(c.edit());
  ASSERT_TRUE(c.field("PESO").setDouble(80));
  ASSERT_TRUE(c.post());
  const std::string b = readBytes(folder.path() / "import/Alumnos.DBF");
  EXPECT_EQ(b[28], 0);
  const std::size_t headerLength = 32 + 5 * 32 + 1;
  // 80 with one decimal in the five-wide PESO becomes " 80.0"; the other bytes stay as they were.
  EXPECT_EQ(b.substr(headerLength, 35), std::string(" Luis      20240131         1 80.0T"));
  EXPECT_EQ(readBytes(folder.path() / "import/alumnos.mdx"), "not an index at all");
}

TEST(Dbf, DamagedOrForeignFilesGiveErrors) {
  const std::vector<RawField> good = {{"A", 'C', 3, 0}, {"N", 'N', 4, 0}};
  const std::vector<std::string> rows = {" abc   1", " xyz  22"};
  struct Case {
    const char* what;
    std::string bytes;
    const char* hint;
  };
  // A header length of 0x0FFF, far past this 98-byte file.
  std::string headerPastEnd = makeDbf(0x03, good, {});
  headerPastEnd[8] = '\xFF';
  headerPastEnd[9] = '\x0F';
  std::string truncatedRecords = makeDbf(0x03, good, rows);
  // Drops the end marker and the last 5 bytes of the second 8-byte record.
  truncatedRecords.resize(truncatedRecords.size() - 6);
  // Each hint must appear in the open error. The cuts case states a header length of 77, which
  // ends inside the second descriptor, and the record length case states 11 against fields that
  // sum to 8.
  const std::vector<Case> cases = {
      {"empty file", "", "header"},
      {"short header", makeDbf(0x03, good, rows).substr(0, 20), "header"},
      {"header length past the end", headerPastEnd, "header"},
      {"header length cuts the descriptors", makeDbf(0x03, good, rows, -20), "header length"},
      {"record length does not add up", makeDbf(0x03, good, rows, 0, 3), "record length"},
      {"unknown field type", makeDbf(0x03, {{"A", 'C', 3, 0}, {"X", 'Q', 4, 0}}, rows), "type"},
      {"field of width 0", makeDbf(0x03, {{"A", 'C', 3, 0}, {"N", 'N', 0, 0}}, {}), "width"},
      {"shorter than its records", truncatedRecords, "shorter"},
      {"count far beyond the file", makeDbf(0x03, good, rows, 0, 0, 1000000), "shorter"},
      {"dBASE 7 table", makeDbf(0x04, good, rows), "dBASE"},
      {"not a table", std::string(400, 'x'), "dBASE"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // A fresh folder per case, so no earlier bad file is left behind.
    TempProgramFolder folder;
    const fs::path file = folder.write("bad.dbf", k.bytes);
    Cursor c;
    c.setTablePath(file);
    const DbStatus st = c.open();
    EXPECT_TRUE(st.isError());
    EXPECT_NE(st.message().find(k.hint), std::string::npos) << st.message();
    EXPECT_FALSE(c.isOpen());
    EXPECT_EQ(c.recordCount(), 0);
    std::vector<FieldDef> fields;
    // readTableFields refuses the same files that open does.
    EXPECT_FALSE(plat::readTableFields(file, fields));
    EXPECT_EQ(readBytes(file), k.bytes);  // nothing written to it
  }
}

TEST(Dbf, FailedCreationLeavesTheOldFile) {
  TempProgramFolder folder;
  const fs::path file = folder.path() / "asig.dbf";
  ASSERT_TRUE(plat::createTableFile(file, typesSchema()));
  {
    Cursor c;
    c.setTablePath(file);
    ASSERT_TRUE(c.open());
    ASSERT_TRUE(c.append());
    ASSERT_TRUE(c.field("NOMBRE").setString("kept"));
    ASSERT_TRUE(c.post());
    const std::string before = readBytes(file);
    // Open: neither recreated nor deleted.
    EXPECT_FALSE(plat::createTableFile(file, typesSchema()));
    EXPECT_FALSE(plat::deleteTableFiles(file));
    EXPECT_EQ(readBytes(file), before);
  }
  const std::string before = readBytes(file);
  // An invalid schema and a target in a missing folder are both refused, and the existing table
  // stays byte for byte.
  EXPECT_FALSE(plat::createTableFile(file, {{FieldDef::text("BAD NAME", 3)}, {}}));
  EXPECT_EQ(readBytes(file), before);
  EXPECT_FALSE(plat::createTableFile(folder.path() / "missing-folder" / "x.dbf", typesSchema()));
  EXPECT_EQ(readBytes(file), before);
}

// --- Independent readers -----------------------------------------------------------

bool run(const std::string& command) {
  // std::system returns the shell's status, and only 0 counts, so a missing tool and a failed
  // command both give false.
  return std::system(command.c_str()) == 0;
}

// The table the readers check: every field kind, accents, a deleted row.
fs::path writeSampleTable(const fs::path& folder) {
  const fs::path file = folder / "sample.dbf";
  TableSchema s{
      {FieldDef::text("ABREV", 4), FieldDef::text("NOMBRE", 20), FieldDef::smallInt("N"),
       FieldDef::integer("NASIG"), FieldDef::floating("THORAS"), FieldDef::logical("MARCA")},
      {}};
  // EXPECT, not ASSERT, because gtest's ASSERT macros need a function that returns void.
  EXPECT_TRUE(plat::createTableFile(file, s));
  Cursor c;
  c.setTablePath(file);
  EXPECT_TRUE(c.open());
  struct Row {
    const char* abrev;
    const char* nombre;
    int n;
    int nasig;
    double thoras;
    bool marca;
  };
  const Row rows[] = {{"MAT", "Matem\xE1ticas", 1, 100, 4.5, true},
                      {"GONE", "borrada", 2, 0, 0, false},
                      {"ESP", "Espa\xF1ol", -3, 29999, 12.25, false}};
  for (const Row& r : rows) {
    EXPECT_TRUE(c.append());
    // Setter results go unchecked here; the readers' tests compare the stored values.
    c.field("ABREV").setString(r.abrev);
    c.field("NOMBRE").setString(r.nombre);
    c.field("N").setInt(r.n);
    c.field("NASIG").setInt(r.nasig);
    c.field("THORAS").setDouble(r.thoras);
    c.field("MARCA").setBool(r.marca);
    EXPECT_TRUE(c.post());
  }
  // The second row is found by ABREV and marked deleted. It still sits in the file, and readers
  // must flag it.
  EXPECT_TRUE(c.locate({{"ABREV", "GONE"}}));
  EXPECT_TRUE(c.deleteRecord());
  return file;
}

TEST(DbfReaders, DbfdumpReadsTheSameFieldsAndRows) {
  // Skipped, not failed, where the tool is absent.
  if (!run("command -v dbfdump >/dev/null 2>&1"))
    GTEST_SKIP() << "dbfdump (shapelib) not installed";
  TempProgramFolder folder;
  const fs::path file = writeSampleTable(folder.path());
  const fs::path out = folder.path() / "dump.txt";
  // Paths are single-quoted for the shell, and stderr joins the dump.
  ASSERT_TRUE(run("dbfdump -h -m '" + file.string() + "' > '" + out.string() + "' 2>&1"));
  // "Field i: Type=..., Title=`NAME', Width=w, ..." lines, then per record "Record: n"
  // and "NAME: value" lines, "(DELETED)" after a deleted one.
  std::istringstream lines(readBytes(out));
  std::string line;
  std::vector<std::string> header;
  std::vector<std::map<std::string, std::string>> records;
  while (std::getline(lines, line)) {
    // rfind at position 0 tests for a prefix.
    if (line.rfind("Field ", 0) == 0) {
      header.push_back(line.substr(line.find(": ") + 2));
    } else if (line.rfind("Record: ", 0) == 0) {
      records.emplace_back();
    } else if (line == "(DELETED)" && !records.empty()) {
      records.back()["deleted"] = "yes";
    } else if (!records.empty() && line.find(": ") != std::string::npos) {
      const std::size_t colon = line.find(": ");
      std::string value = line.substr(colon + 2);
      // Trimmed at both ends, since field values are blank-padded.
      value.erase(0, value.find_first_not_of(' '));
      while (!value.empty() && value.back() == ' ') value.pop_back();
      // The field name is the text before the first ": ".
      records.back()[line.substr(0, colon)] = value;
    }
  }
  // The widths and decimals must be those the layer chose: NASIG 11 and THORAS 19 with 4.
  ASSERT_EQ(header.size(), 6u);
  EXPECT_NE(header[0].find("Title=`ABREV', Width=4"), std::string::npos) << header[0];
  EXPECT_NE(header[3].find("Title=`NASIG', Width=11"), std::string::npos) << header[3];
  EXPECT_NE(header[4].find("Title=`THORAS', Width=19, Decimals=4"), std::string::npos);
  EXPECT_NE(header[5].find("Type=L"), std::string::npos) << header[5];
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0]["ABREV"], "MAT");
  EXPECT_EQ(records[0]["NOMBRE"], "Matem\xE1ticas");
  // Numbers are compared through leadingDecimal, so the padding and digits the dump prints do not
  // matter.
  EXPECT_EQ(plat::leadingDecimal(records[0]["NASIG"]), 100);
  EXPECT_EQ(plat::leadingDecimal(records[0]["THORAS"]), 4.5);
  EXPECT_EQ(records[0].count("deleted"), 0u);
  EXPECT_EQ(records[1]["ABREV"], "GONE");
  EXPECT_EQ(records[1]["deleted"], "yes");
  EXPECT_EQ(records[2]["NOMBRE"], "Espa\xF1ol");
  EXPECT_EQ(plat::leadingDecimal(records[2]["N"]), -3);
  EXPECT_EQ(plat::leadingDecimal(records[2]["NASIG"]), 29999);
  EXPECT_EQ(plat::leadingDecimal(records[2]["THORAS"]), 12.25);
}

// A Python interpreter that has the dbf package, or "".
std::string pythonWithDbf() {
  // Tries python3 on the PATH first, then the fixed path, and keeps the first that can import dbf.
  for (const char* py : {"python3", "/usr/bin/python3"})
    if (run(std::string(py) + " -c 'import dbf' >/dev/null 2>&1")) return py;
  return std::string();
}

TEST(DbfReaders, PythonDbfReadsTheSameFieldsAndRows) {
  const std::string py = pythonWithDbf();
  if (py.empty()) GTEST_SKIP() << "python3 with the dbf package (python3-dbf) not installed";
  TempProgramFolder folder;
  const fs::path file = writeSampleTable(folder.path());
  // ascii() prints non-ASCII characters as escapes, so the output is byte-exact whatever the
  // terminal encoding. Deleted rows print only "deleted".
  const fs::path script = folder.write(
      "read.py",
      "import sys, dbf\n"
      "t = dbf.Table(sys.argv[1])\n"
      "t.open(dbf.READ_ONLY)\n"
      "print(t.codepage.name)\n"
      "print(';'.join(t.structure()))\n"
      "for r in t:\n"
      "    if dbf.is_deleted(r):\n"
      "        print('deleted')\n"
      "        continue\n"
      "    print(ascii((r.abrev.rstrip(), r.nombre.rstrip(), r.n, r.nasig, float(r.thoras),"
      " r.marca)))\n"
      "t.close()\n");
  const fs::path out = folder.path() / "py.txt";
  ASSERT_TRUE(
      run(py + " '" + script.string() + "' '" + file.string() + "' > '" + out.string() + "' 2>&1"))
      << readBytes(out);
  // The reader must report cp1252 as the code page and see the field kinds, widths and decimals
  // the layer wrote.
  EXPECT_EQ(readBytes(out),
            "cp1252\n"
            "abrev C(4);nombre C(20);n N(6,0);nasig N(11,0);thoras N(19,4);marca L\n"
            "('MAT', 'Matem\\xe1ticas', 1, 100, 4.5, True)\n"
            "deleted\n"
            "('ESP', 'Espa\\xf1ol', -3, 29999, 12.25, False)\n");
}

}  // namespace
