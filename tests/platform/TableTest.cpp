// Cursors over shared table stores: index orders, several cursors on one file, events
// with refusal, walks that rewrite their key, lookups, filters, ranges and the
// database's table files.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "platform/Database.h"
#include "platform/Table.h"
#include "support/TempProgramFolder.h"

namespace fs = std::filesystem;
using plat::Cursor;
using plat::CursorEvent;
using plat::CursorEventKind;
using plat::CursorState;
using plat::Database;
using plat::DbStatus;
using plat::FieldDef;
using plat::IndexDef;
using plat::TableSchema;
using plat::Value;
using testing_support::TempProgramFolder;

namespace {

// Reads the whole file as binary, so tests can compare the bytes on disk before and after a
// refused or failed operation.
std::string readBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The groups table: a small one with the expression tag and a descending tag.
TableSchema grupSchema() {
  // Eight fields and four tags: N, ABREV, TNCG over four text fields in a row, and HORAS, where
  // the true flag makes it descending. Both Fixture and the copy test in TableFiles use this
  // schema.
  return {
      {FieldDef::smallInt("N"), FieldDef::smallInt("ID"), FieldDef::text("ABREV", 4),
       FieldDef::text("TURNO", 1), FieldDef::text("NIVEL", 5), FieldDef::text("CURSO", 3),
       FieldDef::text("GRUPO", 1), FieldDef::floating("HORAS")},
      {IndexDef::on("N"), IndexDef::on("ABREV"),
       IndexDef{"TNCG", {"TURNO", "NIVEL", "CURSO", "GRUPO"}, false}, IndexDef::on("HORAS", true)}};
}

// One row for appendRows; ID is not listed because appendRows derives it.
struct GrupRow {
  int n;
  const char* abrev;
  const char* turno;
  const char* nivel;
  const char* curso;
  const char* grupo;
  double horas;
};

void appendRows(Cursor& c, const std::vector<GrupRow>& rows) {
  for (const GrupRow& r : rows) {
    ASSERT_TRUE(c.append());
    c.field("N").setInt(r.n);
    // ID takes the table's record count after append, so ID rises with record order. The ID case
    // in TableIndex.Orders relies on this.
    c.field("ID").setInt(c.tableRecordCount());
    c.field("ABREV").setString(r.abrev);
    c.field("TURNO").setString(r.turno);
    c.field("NIVEL").setString(r.nivel);
    c.field("CURSO").setString(r.curso);
    c.field("GRUPO").setString(r.grupo);
    c.field("HORAS").setDouble(r.horas);
    ASSERT_TRUE(c.post());
  }
}

// The texts of one field along the cursor's order.
std::vector<std::string> column(Cursor& c, const char* field) {
  std::vector<std::string> out;
  // Walks from first() to eof() under the active index, filter and range, and so leaves the cursor
  // at the end.
  for (c.first(); !c.eof(); c.next()) out.push_back(c.field(field).asString());
  return out;
}

struct Fixture {
  TempProgramFolder folder;
  // The database is rooted in the temporary folder, and each table is a .dbf file there, as file()
  // shows for grup.
  Database db{"Vastel", folder.path()};
  Fixture() {
    EXPECT_TRUE(db.createTable("grup", grupSchema()));
    Cursor c(db, "grup");
    EXPECT_TRUE(c.open());
    // The record order is N 30, 10, 9, 100, 20, which matches none of the tag orders, so each
    // order checked below is the tag's own.
    appendRows(c, {{30, "1B", "M", "ESO", "1", "B", 2},
                   {10, "2A", "M", "ESO", "2", "A", 10},
                   {9, "1A", "M", "ESO", "1", "A", 2},
                   {100, "BA", "T", "BACH", "1", "A", 0.5},
                   {20, "1\xC1", "M", "ESO", "1", "\xC1", 2}});
  }
  fs::path file() const { return folder.path() / "grup.dbf"; }
};

TEST(TableIndex, Orders) {
  Fixture f;
  struct Case {
    const char* index;
    const char* field;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"", "ABREV", {"1B", "2A", "1A", "BA", "1\xC1"}},       // record order
      {"N", "N", {"9", "10", "20", "30", "100"}},             // numbers, not texts
      {"ABREV", "ABREV", {"1A", "1\xC1", "1B", "2A", "BA"}},  // "Á" with "A", in record order
      {"tncg", "ABREV", {"1A", "1\xC1", "1B", "2A", "BA"}},   // TURNO+NIVEL+CURSO+GRUPO
      {"HORAS", "ABREV", {"2A", "1B", "1A", "1\xC1", "BA"}},  // descending, ties in record order
      {"ID", "N", {"30", "10", "9", "100", "20"}},            // a field's name is its tag
  };
  // The table is opened by another case and with its extension, and is still found.
  Cursor c(f.db, "GRUP.DBF");
  ASSERT_TRUE(c.open());
  for (const Case& k : cases) {
    SCOPED_TRACE(k.index);
    ASSERT_TRUE(c.setIndexName(k.index));
    EXPECT_EQ(column(c, k.field), k.expected);
  }
  // A failed switch keeps the index that was active, here ID from the last case.
  EXPECT_FALSE(c.setIndexName("NOPE"));
  EXPECT_EQ(c.indexName(), "ID");
}

TEST(TableIndex, BlankPaddedKeysAndEqualKeysInRecordOrder) {
  TempProgramFolder folder;
  Database db("x", folder.path());
  ASSERT_TRUE(db.createTable("t", {{FieldDef::text("K", 4), FieldDef::smallInt("R")},
                                   {IndexDef::on("K"), IndexDef{"KD", {"K"}, true}}}));
  Cursor c(db, "t", "K");
  ASSERT_TRUE(c.open());
  int r = 0;
  // R records the append order: AB=0, A=1, "AB C"=2, AB=3, ""=4, A=5. Keys are padded to width 4,
  // so "" comes first, then A, AB and "AB C".
  for (const char* k : {"AB", "A", "AB C", "AB", "", "A"}) {
    ASSERT_TRUE(c.append());
    c.field("K").setString(k);
    c.field("R").setInt(r++);
    ASSERT_TRUE(c.post());
  }
  // Ascending: "" (4), A (1, 5), AB (0, 3), "AB C" (2). Equal keys stay in record order.
  EXPECT_EQ(column(c, "R"), (std::vector<std::string>{"4", "1", "5", "0", "3", "2"}));
  ASSERT_TRUE(c.setIndexName("KD"));
  // Descending reverses the keys but not the ties: "AB C" (2), AB (0, 3), A (1, 5), "" (4).
  EXPECT_EQ(column(c, "R"), (std::vector<std::string>{"2", "0", "3", "1", "5", "4"}));
}

// Names as a Spanish reader looks them up: case and accents aside, "ñ" after "n", equal
// names in record order; a lookup or a range on the index still wants the very bytes.
TEST(TableIndex, TextKeysInSpanishOrder) {
  TempProgramFolder folder;
  Database db("x", folder.path());
  ASSERT_TRUE(db.createTable("t", {{FieldDef::text("NOMBRE", 20), FieldDef::smallInt("R")},
                                   {IndexDef::on("NOMBRE"), IndexDef{"ND", {"NOMBRE"}, true}}}));
  Cursor c(db, "t", "NOMBRE");
  ASSERT_TRUE(c.open());
  const char* nombres[] = {"Franc\xE9s",
                           "F\xEDsica y Qu\xEDmica",
                           "Filosof\xED"
                           "a",
                           "FISICA",
                           "F\xEDsica",
                           "\xD1u",
                           "Nube",
                           "ola",
                           "Oso",
                           "1\xBA A",
                           "zumo",
                           "\xF1"
                           "and\xFA"};
  int r = 0;
  for (const char* n : nombres) {
    ASSERT_TRUE(c.append());
    c.field("NOMBRE").setString(n);
    c.field("R").setInt(r++);
    ASSERT_TRUE(c.post());
  }
  const std::vector<std::string> esperado = {"1\xBA A",
                                             "Filosof\xED"
                                             "a",
                                             "FISICA",
                                             "F\xEDsica",
                                             "F\xEDsica y Qu\xEDmica",
                                             "Franc\xE9s",
                                             "Nube",
                                             "\xF1"
                                             "and\xFA",
                                             "\xD1u",
                                             "ola",
                                             "Oso",
                                             "zumo"};
  EXPECT_EQ(column(c, "NOMBRE"), esperado);
  ASSERT_TRUE(c.setIndexName("ND"));
  EXPECT_EQ(column(c, "NOMBRE"),
            (std::vector<std::string>{"zumo", "Oso", "ola", "\xD1u",
                                      "\xF1"
                                      "and\xFA",
                                      "Nube", "Franc\xE9s", "F\xEDsica y Qu\xEDmica", "FISICA",
                                      "F\xEDsica",
                                      "Filosof\xED"
                                      "a",
                                      "1\xBA A"}));
  ASSERT_TRUE(c.setIndexName("NOMBRE"));
  // findKey wants the stored bytes: the two spellings that sort side by side are told apart (rows
  // 4 and 3), and the lowercase form is not found.
  EXPECT_TRUE(c.findKey({"F\xEDsica"}));
  EXPECT_EQ(c.field("R").asInt(), 4);
  EXPECT_TRUE(c.findKey({"FISICA"}));
  EXPECT_EQ(c.field("R").asInt(), 3);
  EXPECT_FALSE(c.findKey({"fisica"}));
  // "Nu" sorts just before "Nube" but is no whole key, so findKey fails.
  EXPECT_FALSE(c.findKey({"Nu"}));
  ASSERT_TRUE(c.setRangeEqual({"F\xEDsica"}));
  EXPECT_EQ(column(c, "R"), (std::vector<std::string>{"4"}));
  // The range keeps the five rows that begin with F, in index order: rows 2, 3, 4, 1, 0.
  ASSERT_TRUE(c.setRange({"f"}, {"Fz"}));
  EXPECT_EQ(column(c, "R"), (std::vector<std::string>{"2", "3", "4", "1", "0"}));
}

// Rows a cursor adds itself take their place in the index's Spanish order, so that a key
// lookup made after each post finds them (a list filled without duplicates).
TEST(TableIndex, AddedRowsKeepTheSpanishOrder) {
  TempProgramFolder folder;
  Database db("x", folder.path());
  ASSERT_TRUE(db.createTable("t", {{FieldDef::text("DEP", 40)}, {IndexDef::on("DEP")}}));
  Cursor c(db, "t", "DEP");
  ASSERT_TRUE(c.open());
  const std::vector<std::string> departamentos = {"Matem\xE1ticas",
                                                  "F\xEDsica y Qu\xEDmica",
                                                  "Educaci\xF3n F\xEDsica",
                                                  "Filosof\xED"
                                                  "a",
                                                  "F\xEDsica y Qu\xEDmica",
                                                  "Franc\xE9s",
                                                  "Econom\xED"
                                                  "a",
                                                  "F\xEDsica y Qu\xEDmica",
                                                  "Ingl\xE9s",
                                                  "Dibujo",
                                                  "F\xEDsica y Qu\xEDmica"};
  for (const std::string& d : departamentos) {
    // Duplicates are skipped only if each posted row is already in its index place when the next
    // findKey runs.
    if (c.findKey({Value(d)})) continue;
    ASSERT_TRUE(c.append());
    c.field("DEP").setString(d);
    ASSERT_TRUE(c.post());
  }
  // Eleven names, one of them four times, leave eight rows.
  EXPECT_EQ(c.tableRecordCount(), 8);
  EXPECT_EQ(column(c, "DEP"), (std::vector<std::string>{"Dibujo",
                                                        "Econom\xED"
                                                        "a",
                                                        "Educaci\xF3n F\xEDsica",
                                                        "Filosof\xED"
                                                        "a",
                                                        "F\xEDsica y Qu\xEDmica", "Franc\xE9s",
                                                        "Ingl\xE9s", "Matem\xE1ticas"}));
}

TEST(TableIndex, SwitchingKeepsTheCurrentRow) {
  Fixture f;
  Cursor c(f.db, "grup", "N");
  ASSERT_TRUE(c.open());
  // The cursor is on the row with N 20. After the switch it stays on that row, which is second in
  // ABREV order, so next() reaches 1B.
  ASSERT_TRUE(c.findKey({20}));
  ASSERT_TRUE(c.setIndexName("ABREV"));
  EXPECT_EQ(c.field("N").asInt(), 20);
  EXPECT_EQ(c.position(), 1);
  c.next();
  EXPECT_EQ(c.field("ABREV").asString(), "1B");
}

TEST(TableLookup, FindKeyOnTheActiveIndex) {
  Fixture f;
  Cursor c(f.db, "grup", "N");
  ASSERT_TRUE(c.open());
  EXPECT_TRUE(c.findKey({100}));
  EXPECT_EQ(c.field("ABREV").asString(), "BA");
  // A failed lookup leaves the cursor on the row where it was.
  EXPECT_FALSE(c.findKey({11}));
  EXPECT_EQ(c.field("ABREV").asString(), "BA");  // not moved
  ASSERT_TRUE(c.setIndexName("ABREV"));
  EXPECT_TRUE(c.findKey({"2A"}));
  EXPECT_EQ(c.field("N").asInt(), 10);
  // The key is padded to the field width, so "2" becomes "2   " and does not match "2A  ".
  EXPECT_FALSE(c.findKey({"2"}));  // exact: "2   " is not "2A  "
  ASSERT_TRUE(c.setIndexName("TNCG"));
  EXPECT_TRUE(c.findKey({"M", "ESO", "1", "B"}));
  EXPECT_EQ(c.field("ABREV").asString(), "1B");
  // Fewer values than tag fields match on the leading fields only.
  EXPECT_TRUE(c.findKey({"T", "BACH"}));  // the first fields only
  EXPECT_EQ(c.field("ABREV").asString(), "BA");
  // One string covers the whole joined key, each field padded to its width (TURNO 1, NIVEL 5,
  // CURSO 3, GRUPO 1): "M" + "ESO  " + "2  " + "A".
  EXPECT_TRUE(c.findKey({"MESO  2  A"}));  // the whole joined key
  EXPECT_EQ(c.field("ABREV").asString(), "2A");
  EXPECT_FALSE(c.findKey({"M", "ESO", "3"}));
  ASSERT_TRUE(c.setIndexName("HORAS"));  // descending: equal keys in record order
  // Three rows have HORAS 2. On the descending tag the first in record order, 1B, is the one
  // found.
  EXPECT_TRUE(c.findKey({2}));
  EXPECT_EQ(c.field("ABREV").asString(), "1B");
  EXPECT_TRUE(c.findKey({0.5}));
  EXPECT_EQ(c.field("ABREV").asString(), "BA");
  ASSERT_TRUE(c.setIndexName(""));
  // With no active index there is nothing to look up on, so findKey fails.
  EXPECT_FALSE(c.findKey({"x"}));
  // A key rewritten through the cursor itself is still found where the row stands.
  ASSERT_TRUE(c.setIndexName("N"));
  ASSERT_TRUE(c.findKey({30}));
  ASSERT_TRUE(c.edit());
  c.field("N").setInt(5);
  ASSERT_TRUE(c.post());
  // After the post the new key 5 is found at once on the same row, and other keys such as 100 are
  // still found.
  EXPECT_TRUE(c.findKey({5}));
  EXPECT_EQ(c.field("ABREV").asString(), "1B");
  EXPECT_TRUE(c.findKey({100}));
}

TEST(TableLookup, LocateOnSeveralFields) {
  Fixture f;
  Cursor c(f.db, "grup", "N");
  ASSERT_TRUE(c.open());
  // Field names match in any case. Two rows have CURSO 1 and GRUPO A, N 9 and N 100, and the first
  // in N order is returned.
  EXPECT_TRUE(c.locate({{"curso", "1"}, {"GRUPO", "A"}}));
  EXPECT_EQ(c.field("N").asInt(), 9);  // first in the index order
  EXPECT_TRUE(c.locate({{"NIVEL", "bach"}}, {.caseInsensitive = true}));
  EXPECT_EQ(c.field("N").asInt(), 100);
  EXPECT_FALSE(c.locate({{"NIVEL", "bach"}}));
  // With partialKey, "1" matches as the start of ABREV, and N 20 picks the one row among those.
  EXPECT_TRUE(c.locate({{"ABREV", "1"}, {"N", 20}}, {.partialKey = true}));
  EXPECT_EQ(c.field("ABREV").asString(), "1\xC1");
  EXPECT_TRUE(c.locate({{"HORAS", 0.5}}));
  // An unknown field gives false and leaves the cursor where the last locate put it.
  EXPECT_FALSE(c.locate({{"MISSING", 1}}));
  EXPECT_EQ(c.field("N").asInt(), 100);
}

TEST(TableNavigation, EndsMovesAndBookmarks) {
  Fixture f;
  Cursor c(f.db, "grup", "N");
  ASSERT_TRUE(c.open());
  // A freshly opened cursor stands on the first row with bof set.
  EXPECT_TRUE(c.bof());
  EXPECT_FALSE(c.eof());
  // prior() at the first row stays on it.
  c.prior();
  EXPECT_TRUE(c.bof());
  EXPECT_EQ(c.field("N").asInt(), 9);
  // moveBy returns the steps it took: 9 to 10 to 20 to 30 is 3.
  EXPECT_EQ(c.moveBy(3), 3);
  EXPECT_EQ(c.field("N").asInt(), 30);
  const plat::Bookmark mark = c.bookmark();
  // Only one row is left, so one step is taken. eof is set while the cursor still shows the last
  // row, N 100.
  EXPECT_EQ(c.moveBy(10), 1);
  EXPECT_TRUE(c.eof());
  EXPECT_EQ(c.field("N").asInt(), 100);
  // From the last row, position 4, at most four steps back are possible.
  EXPECT_EQ(c.moveBy(-10), -4);
  EXPECT_TRUE(c.bof());
  c.last();
  EXPECT_TRUE(c.eof());
  // Positions start at zero, so the fifth row is 4.
  EXPECT_EQ(c.position(), 4);
  EXPECT_TRUE(c.gotoBookmark(mark));
  EXPECT_EQ(c.field("N").asInt(), 30);
  EXPECT_TRUE(c.moveTo(1));
  EXPECT_EQ(c.field("N").asInt(), 10);
  // Position 5 is past the last row, so moveTo fails.
  EXPECT_FALSE(c.moveTo(5));
  EXPECT_EQ(c.row(4).field("N").asInt(), 100);
  EXPECT_EQ(c.recordCount(), 5);
  // A bookmark of a deleted row, or of an emptied table, is no longer valid.
  ASSERT_TRUE(c.gotoBookmark(mark));
  // The row with N 30 goes, and the cursor lands on the row that followed it.
  ASSERT_TRUE(c.deleteRecord());
  EXPECT_FALSE(c.gotoBookmark(mark));
  EXPECT_EQ(c.field("N").asInt(), 100);  // the row after the deleted one
  const plat::Bookmark other = c.bookmark();
  ASSERT_TRUE(c.emptyTable());
  EXPECT_FALSE(c.gotoBookmark(other));
  EXPECT_TRUE(c.eof());
  EXPECT_TRUE(c.bof());
  EXPECT_TRUE(c.isEmpty());
}

TEST(TableFilter, PredicateSwitchedOnAndOff) {
  Fixture f;
  Cursor c(f.db, "grup", "N");
  ASSERT_TRUE(c.open());
  // Setting a filter changes nothing until setFiltered(true) switches it on.
  c.setFilter([](const plat::RecordView& r) { return r.field("CURSO").asString() == "1"; });
  EXPECT_EQ(c.recordCount(), 5);
  c.setFiltered(true);
  // Four rows have CURSO 1; the row with N 10 has CURSO 2.
  EXPECT_EQ(c.recordCount(), 4);
  EXPECT_EQ(column(c, "N"), (std::vector<std::string>{"9", "20", "30", "100"}));
  // tableRecordCount counts every row of the table, whatever the filter.
  EXPECT_EQ(c.tableRecordCount(), 5);
  c.setFiltered(false);
  EXPECT_EQ(c.recordCount(), 5);
}

TEST(TableRange, RangeAndMasterDetail) {
  Fixture f;
  Cursor c(f.db, "grup", "N");
  ASSERT_TRUE(c.open());
  // Both ends of the range are included.
  ASSERT_TRUE(c.setRange({10}, {30}));
  EXPECT_EQ(column(c, "N"), (std::vector<std::string>{"10", "20", "30"}));
  c.cancelRange();
  EXPECT_EQ(c.recordCount(), 5);

  // Levels table as master, groups on TNCG as detail linked on TURNO and NIVEL.
  ASSERT_TRUE(f.db.createTable("nivel", {{FieldDef::text("TURNO", 1), FieldDef::text("NIVEL", 5)},
                                         {IndexDef::on("NIVEL")}}));
  Cursor master(f.db, "nivel", "NIVEL");
  ASSERT_TRUE(master.open());
  for (auto [t, n] : {std::pair{"M", "ESO"}, std::pair{"T", "BACH"}, std::pair{"T", "FP"}}) {
    ASSERT_TRUE(master.append());
    master.field("TURNO").setString(t);
    master.field("NIVEL").setString(n);
    ASSERT_TRUE(master.post());
  }
  Cursor detail(f.db, "grup", "TNCG");
  // setMaster comes before open. TURNO and NIVEL are matched against the leading fields of the
  // detail's TNCG tag.
  ASSERT_TRUE(detail.setMaster(&master, {"TURNO", "NIVEL"}));
  ASSERT_TRUE(detail.open());
  // The master is on its NIVEL index, so BACH comes before ESO and FP.
  master.first();  // BACH
  EXPECT_EQ(column(detail, "ABREV"), (std::vector<std::string>{"BA"}));
  master.next();  // ESO
  // The ESO level has four group rows.
  EXPECT_EQ(detail.recordCount(), 4);
  master.next();  // FP: none
  EXPECT_TRUE(detail.isEmpty());
  // A new detail row takes the master's key before its handler runs.
  std::string seen;
  detail.setOnNewRecord([&](Cursor& d) {
    seen = d.field("TURNO").asString() + d.field("NIVEL").asString();
    d.field("ABREV").setString("FP1");
    return true;
  });
  ASSERT_TRUE(detail.append());
  EXPECT_EQ(seen, "TFP");
  ASSERT_TRUE(detail.post());
  EXPECT_EQ(column(detail, "ABREV"), (std::vector<std::string>{"FP1"}));
  master.first();
  EXPECT_EQ(detail.recordCount(), 1);
  // Once the master is closed, the detail shows no rows.
  master.close();
  EXPECT_TRUE(detail.isEmpty());
}

TEST(TableSharing, ChangesAreSeenAndToldByEveryCursor) {
  Fixture f;
  Cursor a(f.db, "grup", "N");
  // "GRUP" is the same file as "grup", so both cursors share one store.
  Cursor b(f.db, "GRUP", "ABREV");  // same file, other spelling, own index
  ASSERT_TRUE(a.open());
  ASSERT_TRUE(b.open());
  std::vector<CursorEventKind> told;
  b.subscribe([&](Cursor&, const CursorEvent& e) { told.push_back(e.kind); });

  ASSERT_TRUE(a.findKey({10}));
  ASSERT_TRUE(a.edit());
  ASSERT_TRUE(a.field("ABREV").setString("0Z"));
  // An unposted change tells no subscriber, and b still reads the stored value.
  EXPECT_TRUE(told.empty());  // an unposted buffer is the cursor's own
  EXPECT_EQ(b.field("ABREV").asString(), "1A");
  ASSERT_TRUE(a.post());
  EXPECT_EQ(told, std::vector<CursorEventKind>{CursorEventKind::DataSetChanged});
  b.first();
  EXPECT_EQ(b.field("ABREV").asString(), "0Z");

  told.clear();
  ASSERT_TRUE(a.append());
  a.field("N").setInt(5);
  a.field("ABREV").setString("NEW");
  ASSERT_TRUE(a.post());
  EXPECT_EQ(b.recordCount(), 6);
  EXPECT_FALSE(told.empty());
  // After posting, a stands on the new row, which sorts first on N.
  EXPECT_EQ(a.position(), 0);  // N 5 sorts first on a's index

  ASSERT_TRUE(b.findKey({"NEW"}));
  ASSERT_TRUE(b.deleteRecord());
  EXPECT_EQ(a.recordCount(), 5);
  // b deleted the row a stood on, so a moves to the next row in its order.
  EXPECT_EQ(a.field("N").asInt(), 9);  // a's row went: the next one took its place

  // Emptying through a filtered cursor empties the whole file, for every cursor.
  b.setFilter([](const plat::RecordView& r) { return r.field("N").asInt() > 50; });
  b.setFiltered(true);
  EXPECT_EQ(b.recordCount(), 1);
  // emptyTable ignores b's filter and empties the whole file, as a's count of 0 shows.
  ASSERT_TRUE(b.emptyTable());
  EXPECT_EQ(a.recordCount(), 0);
  EXPECT_TRUE(a.eof());
  // The size is a 32-byte header, eight 32-byte field descriptors (one per grup field) and two
  // single bytes: the rows are gone, not just marked.
  EXPECT_EQ(fs::file_size(f.file()), 32u + 8 * 32 + 1 + 1);  // truncated, not marked
}

TEST(TableSharing, DisabledControlsTellOnceWhenEnabled) {
  Fixture f;
  Cursor c(f.db, "grup", "N");
  ASSERT_TRUE(c.open());
  int told = 0;
  const auto id = c.subscribe([&](Cursor&, const CursorEvent&) { ++told; });
  // Calls nest: two disables need two enables.
  c.disableControls();
  c.disableControls();
  for (c.first(); !c.eof(); c.next()) {
    ASSERT_TRUE(c.edit());
    c.field("HORAS").setDouble(1);
    ASSERT_TRUE(c.post());
  }
  c.enableControls();
  // The first enable only lowers the depth, so nothing is told yet.
  EXPECT_EQ(told, 0);
  c.enableControls();
  // The second enable tells subscribers once for every change made meanwhile.
  EXPECT_EQ(told, 1);
  c.unsubscribe(id);
  // After unsubscribe, even a move tells this handler nothing.
  c.next();
  EXPECT_EQ(told, 1);
}

TEST(TableSharing, FieldChangesAndMovesAreTold) {
  Fixture f;
  Cursor c(f.db, "grup", "N");
  ASSERT_TRUE(c.open());
  std::vector<CursorEvent> told;
  c.subscribe([&](Cursor&, const CursorEvent& e) { told.push_back(e); });
  c.next();
  ASSERT_FALSE(told.empty());
  EXPECT_EQ(told.back().kind, CursorEventKind::RowMoved);
  ASSERT_TRUE(c.edit());
  ASSERT_TRUE(c.field("abrev").setString("X"));
  EXPECT_EQ(told.back().kind, CursorEventKind::FieldChanged);
  // The event carries the field's table position: ABREV is the third field, so 2. The name "abrev"
  // matched in another case.
  EXPECT_EQ(told.back().field, 2);
}

// --- Events with refusal -------------------------------------------------------------

TEST(TableEvents, RefusedNewRowWritesNothing) {
  Fixture f;
  const std::string before = readBytes(f.file());
  Cursor c(f.db, "grup", "N");
  ASSERT_TRUE(c.open());
  ASSERT_TRUE(c.findKey({20}));
  c.setOnNewRecord([](Cursor& t) {
    t.field("ABREV").setString("NO");
    return false;
  });
  // The handler refuses the row: the status is a refusal with no message, the cursor is back in
  // Browse on the row it had, and the file is unchanged.
  const DbStatus st = c.append();
  EXPECT_TRUE(st.isRefusal());
  EXPECT_TRUE(st.message().empty());
  EXPECT_EQ(c.state(), CursorState::Browse);
  EXPECT_EQ(c.field("N").asInt(), 20);
  EXPECT_EQ(readBytes(f.file()), before);
  EXPECT_EQ(c.recordCount(), 5);
}

TEST(TableEvents, NewRowHandlerMayPostEditSwitchIndexOrDrop) {
  Fixture f;
  Cursor c(f.db, "grup", "ABREV");
  ASSERT_TRUE(c.open());
  // Store at once, then go on editing the stored row.
  c.setOnNewRecord([](Cursor& t) {
    t.field("ABREV").setString("ZZ");
    // Posting inside the handler stores the row, and edit() puts the stored row back into editing.
    if (!t.post()) return false;
    return t.edit().ok();
  });
  ASSERT_TRUE(c.append());
  EXPECT_EQ(c.state(), CursorState::Edit);
  EXPECT_EQ(c.tableRecordCount(), 6);
  // Nothing has been typed since that edit, so the row does not count as modified.
  EXPECT_FALSE(c.modified());
  c.next();  // nothing typed: the edit is simply left
  EXPECT_EQ(c.state(), CursorState::Browse);

  // Switching the index ends the insertion: the row is stored.
  c.setOnNewRecord([](Cursor& t) {
    t.field("N").setInt(7);
    // Switching the index inside the handler ends the insertion by storing the row.
    return t.setIndexName("N").ok();
  });
  ASSERT_TRUE(c.append());
  EXPECT_EQ(c.state(), CursorState::Browse);
  EXPECT_EQ(c.indexName(), "N");
  EXPECT_EQ(c.tableRecordCount(), 7);
  EXPECT_EQ(c.field("N").asInt(), 7);
  // N of the "ZZ" row was never set and reads 0, so the row with N 7 stands second.
  EXPECT_EQ(c.position(), 1);  // after N 0 of "ZZ"

  // A full table: the handler moves to the first row, which drops the untouched row.
  const std::string before = readBytes(f.file());
  c.setOnNewRecord([](Cursor& t) {
    // The handler moves away before anything is typed, so the new row is dropped and the file
    // stays as it was.
    t.first();
    return true;
  });
  ASSERT_TRUE(c.insert());
  EXPECT_EQ(c.state(), CursorState::Browse);
  EXPECT_EQ(readBytes(f.file()), before);

  // Defaults alone do not make a row worth storing; typing does.
  c.setOnNewRecord([](Cursor& t) { return t.field("ABREV").setString("DEF").ok(); });
  ASSERT_TRUE(c.append());
  EXPECT_FALSE(c.modified());
  EXPECT_EQ(c.field("ABREV").asString(), "DEF");
  c.first();
  EXPECT_EQ(readBytes(f.file()), before);
  // Setting N after append counts as typing, so moving away stores the row and the table has
  // eight.
  ASSERT_TRUE(c.append());
  c.field("N").setInt(50);
  c.first();
  EXPECT_EQ(c.tableRecordCount(), 8);
}

TEST(TableEvents, RefusedDeleteAndPostChangeNothing) {
  Fixture f;
  const std::string before = readBytes(f.file());
  Cursor c(f.db, "grup", "N");
  ASSERT_TRUE(c.open());
  bool refuse = true;
  // The handler refuses the delete while refuse is true.
  c.setBeforeDelete([&](Cursor&) { return !refuse; });
  c.setBeforePost([&](Cursor& t) { return t.field("ABREV").asString() != "DUP"; });
  int afterDelete = 0, afterPost = 0;
  c.setAfterDelete([&](Cursor&) { ++afterDelete; });
  c.setAfterPost([&](Cursor&) { ++afterPost; });

  ASSERT_TRUE(c.findKey({30}));
  EXPECT_TRUE(c.deleteRecord().isRefusal());
  EXPECT_EQ(c.field("N").asInt(), 30);
  EXPECT_EQ(c.recordCount(), 5);

  ASSERT_TRUE(c.append());
  c.field("ABREV").setString("DUP");
  EXPECT_TRUE(c.post().isRefusal());
  // A refused post keeps the row in insertion so it can be corrected, and runs no after-handler.
  EXPECT_EQ(c.state(), CursorState::Insert);  // stays in insertion for the user
  EXPECT_EQ(readBytes(f.file()), before);
  EXPECT_EQ(afterDelete + afterPost, 0);

  c.field("ABREV").setString("OK");
  EXPECT_TRUE(c.post());
  EXPECT_EQ(afterPost, 1);
  refuse = false;
  ASSERT_TRUE(c.findKey({30}));
  EXPECT_TRUE(c.deleteRecord());
  EXPECT_EQ(afterDelete, 1);
  // One row was added and one deleted, so the visible count is back to 5.
  EXPECT_EQ(c.recordCount(), 5);
  // Marked, not removed: other readers see the '*'.
  plat::DbfFile file;
  // Reading the raw file shows six records, with the first appended (N 30) flagged deleted.
  ASSERT_TRUE(file.load(f.file()));
  EXPECT_EQ(file.recordCount(), 6u);
  EXPECT_TRUE(file.isDeleted(0));
}

TEST(TableEvents, BeforeDeleteMayWorkOnOtherTables) {
  Fixture f;
  ASSERT_TRUE(f.db.createTable("asig", {{FieldDef::text("GRUP", 4)}, {}}));
  Cursor lines(f.db, "asig");
  ASSERT_TRUE(lines.open());
  for (const char* g : {"1A", "2A", "1A"}) {
    ASSERT_TRUE(lines.append());
    lines.field("GRUP").setString(g);
    ASSERT_TRUE(lines.post());
  }
  Cursor groups(f.db, "grup", "ABREV");
  ASSERT_TRUE(groups.open());
  // Deleting a group rewrites the lines without it, through another cursor.
  groups.setBeforeDelete([&](Cursor& g) {
    const std::string gone = g.field("ABREV").asString();
    std::vector<std::string> keep;
    for (lines.first(); !lines.eof(); lines.next())
      if (lines.field("GRUP").asString() != gone) keep.push_back(lines.field("GRUP").asString());
    if (!lines.emptyTable()) return false;
    for (const std::string& k : keep) {
      lines.append();
      lines.field("GRUP").setString(k);
      if (!lines.post()) return false;
    }
    return true;
  });
  ASSERT_TRUE(groups.findKey({"1A"}));
  ASSERT_TRUE(groups.deleteRecord());
  // Both "1A" lines are gone and only "2A" is left.
  EXPECT_EQ(column(lines, "GRUP"), std::vector<std::string>{"2A"});
  EXPECT_EQ(groups.recordCount(), 4);
  EXPECT_FALSE(groups.findKey({"1A"}));
}

// --- Walks that rewrite their own key ------------------------------------------------

TEST(TableWalk, RenumberingTheWalkedIndexVisitsEachRowOnce) {
  Fixture f;
  Cursor c(f.db, "grup", "N");
  ASSERT_TRUE(c.open());
  // Reverse the order: each new N jumps past the rows not yet visited.
  std::vector<std::string> visited;
  int n = 1000;
  for (c.first(); !c.eof(); c.next()) {
    visited.push_back(c.field("ABREV").asString());
    ASSERT_TRUE(c.edit());
    c.field("N").setInt(n);
    n -= 100;
    ASSERT_TRUE(c.post());
  }
  EXPECT_EQ(visited, (std::vector<std::string>{"1A", "2A", "1\xC1", "1B", "BA"}));
  EXPECT_EQ(column(c, "ABREV"), (std::vector<std::string>{"BA", "1B", "1\xC1", "2A", "1A"}));

  // Numbering 1, 2, 3 ... along the order keeps it, as the data window's renumbering does.
  n = 1;
  for (c.first(); !c.eof(); c.next()) {
    ASSERT_TRUE(c.edit());
    c.field("N").setInt(n++);
    ASSERT_TRUE(c.post());
  }
  EXPECT_EQ(column(c, "N"), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
  EXPECT_EQ(column(c, "ABREV"), (std::vector<std::string>{"BA", "1B", "1\xC1", "2A", "1A"}));
}

TEST(TableWalk, ReplacingTheFilteredValueVisitsEachRowOnce) {
  Fixture f;
  Cursor c(f.db, "grup", "N");
  ASSERT_TRUE(c.open());
  // Changing NIVEL takes each row out of the filter, yet the walk visits each of the four ESO rows
  // once.
  c.setFilter([](const plat::RecordView& r) { return r.field("NIVEL").asString() == "ESO"; });
  c.setFiltered(true);
  int visited = 0;
  for (c.first(); !c.eof(); c.next()) {
    ++visited;
    ASSERT_TRUE(c.edit());
    c.field("NIVEL").setString("ESO2");
    ASSERT_TRUE(c.post());
  }
  EXPECT_EQ(visited, 4);
  // refresh() applies the filter again, and no row still matches.
  c.refresh();
  EXPECT_TRUE(c.isEmpty());
  // Deleting while walking: the next row takes the deleted one's place.
  c.setFiltered(false);
  int deleted = 0;
  // The loop advances only when it keeps a row, because deleteRecord already moves to the next
  // one.
  for (c.first(); !c.eof();) {
    if (c.field("NIVEL").asString() == "ESO2") {
      ASSERT_TRUE(c.deleteRecord());
      ++deleted;
    } else {
      c.next();
    }
  }
  EXPECT_EQ(deleted, 4);
  EXPECT_EQ(column(c, "ABREV"), std::vector<std::string>{"BA"});
}

TEST(TableEvents, FailedWriteIsReportedAndKeepsTheRowPending) {
  Fixture f;
  Cursor c(f.db, "grup", "N");
  ASSERT_TRUE(c.open());
  // With the file gone, post reports an error with a message and keeps the row in insertion, and
  // the file is not made again.
  fs::remove(f.file());  // another program took the file away
  ASSERT_TRUE(c.append());
  c.field("N").setInt(1);
  const DbStatus st = c.post();
  EXPECT_TRUE(st.isError());
  EXPECT_FALSE(st.message().empty());
  EXPECT_EQ(c.state(), CursorState::Insert);
  EXPECT_FALSE(fs::exists(f.file()));
  c.cancel();
  EXPECT_EQ(c.recordCount(), 5);
  ASSERT_TRUE(c.edit());
  c.field("N").setInt(2);
  EXPECT_TRUE(c.post().isError());
  c.cancel();
  // cancel restores the row's stored value, N 9.
  EXPECT_EQ(c.field("N").asInt(), 9);
  EXPECT_TRUE(c.deleteRecord().isError());
  EXPECT_EQ(c.recordCount(), 5);
}

// --- Fields, declared fields, opening --------------------------------------------------

TEST(TableFields, DeclaredFieldsAndCaseBlindNames) {
  Fixture f;
  Cursor c(f.db, "grup", "N");
  // Each declared field has a name, a label, a hidden flag and a width. Widths are checked against
  // the table, as the failing NIVEL declaration below shows.
  c.declareFields({{"ABREV", "Abrev", false, 4}, {"n", "N\xBA", false, 0}, {"ID", "", true, 0}});
  ASSERT_TRUE(c.open());
  EXPECT_EQ(c.declaredCount(), 3);
  // declaredField follows declaration order, not table order.
  EXPECT_EQ(c.declaredField(0).asString(), "1A");
  EXPECT_EQ(c.declaredField(1).asInt(), 9);
  EXPECT_TRUE(c.declared(2).hidden);
  // fieldIndex gives the table position, case-blind: ABREV is the third field, so 2.
  EXPECT_EQ(c.fieldIndex("abrev"), 2);
  EXPECT_EQ(c.field("Abrev").asString(), "1A");
  // An unknown name gives a field that does not exist and reads as an empty string.
  EXPECT_FALSE(c.field("nothing").exists());
  EXPECT_EQ(c.field("nothing").asString(), "");

  Cursor missing(f.db, "grup");
  missing.declareFields({{"TUTOR", "", false, 0}});
  const DbStatus st = missing.open();
  EXPECT_TRUE(st.isError());
  // The error message names the declared field the table lacks.
  EXPECT_NE(st.message().find("TUTOR"), std::string::npos);
  Cursor wrongWidth(f.db, "grup");
  wrongWidth.declareFields({{"NIVEL", "", false, 4}});
  EXPECT_FALSE(wrongWidth.open());
  Cursor badIndex(f.db, "grup", "TUTOR");
  EXPECT_FALSE(badIndex.open());
  Cursor noTable(f.db, "nothing");
  EXPECT_FALSE(noTable.open());
  // A table name that leads out of the database folder is refused.
  Cursor outside(f.db, "..\\escape");
  EXPECT_FALSE(outside.open());
}

TEST(TableFields, EditOnAnEmptyTableBeginsANewRow) {
  TempProgramFolder folder;
  Database db("x", folder.path());
  ASSERT_TRUE(db.createTable("t", {{FieldDef::smallInt("N")}, {}}));
  Cursor c(db, "t");
  ASSERT_TRUE(c.open());
  EXPECT_TRUE(c.isEmpty());
  // Editing an empty table begins a new row in Insert state.
  ASSERT_TRUE(c.edit());
  EXPECT_EQ(c.state(), CursorState::Insert);
  c.field("N").setInt(1);
  ASSERT_TRUE(c.post());
  EXPECT_EQ(c.recordCount(), 1);
  // A post with nothing pending succeeds and does nothing.
  EXPECT_EQ(c.post().ok(), true);  // nothing pending: nothing to do
}

// --- The database's table files --------------------------------------------------------

TEST(TableFiles, DatabaseNamesAndTableFiles) {
  TempProgramFolder folder;
  Database db("Vastel", folder.path());
  EXPECT_TRUE(db.isNamed("VASTEL"));
  // The name match ignores case but must cover the whole name.
  EXPECT_FALSE(db.isNamed("VastelPl"));
  ASSERT_TRUE(db.createTable("Asig", grupSchema()));
  EXPECT_TRUE(fs::exists(folder.path() / "Asig.dbf"));
  EXPECT_TRUE(db.tableExists("ASIG.DBF"));
  EXPECT_EQ(*db.tablePath("asig"), folder.path() / "Asig.dbf");
  // A stale index file in another case, which deleteTable must still find and remove.
  folder.write("ASIG.MDX", "old index");

  // A copy keeps the index tags (TNCG is no field name).
  fs::create_directories(folder.path() / "ktemp");
  // This database is rooted at ktemp, so the copy lands there.
  Database temp("\\KTEMP", folder.path() / "ktemp");
  // The copy also writes an index file with the tags, which is why TNCG, a name of no field, can
  // be opened on it.
  ASSERT_TRUE(db.copyTable("asig", temp, "asig"));
  EXPECT_TRUE(fs::exists(folder.path() / "ktemp" / "asig.mdx"));
  // Renaming moves both the .dbf and its .mdx.
  ASSERT_TRUE(temp.renameTable("asig", "AsigTemp"));
  EXPECT_TRUE(fs::exists(folder.path() / "ktemp" / "AsigTemp.dbf"));
  EXPECT_TRUE(fs::exists(folder.path() / "ktemp" / "AsigTemp.mdx"));
  EXPECT_FALSE(fs::exists(folder.path() / "ktemp" / "asig.dbf"));
  Cursor copy(temp, "asigtemp", "TNCG");
  ASSERT_TRUE(copy.open());
  copy.close();

  // Recreating overwrites; deleting removes the .dbf and the .mdx.
  {
    Cursor c(db, "asig");
    ASSERT_TRUE(c.open());
    ASSERT_TRUE(c.append());
    c.field("N").setInt(1);
    ASSERT_TRUE(c.post());
    // The table cannot be deleted while this cursor has it open; leaving the block closes it.
    EXPECT_FALSE(db.deleteTable("asig"));  // open
  }
  // Creating an existing table replaces its fields with the new ones, as readFields shows, and
  // keeps the file's on-disk spelling.
  ASSERT_TRUE(db.createTable("ASIG", {{FieldDef::text("TIPOCON", 1)}, {}}));
  std::vector<FieldDef> fields;
  ASSERT_TRUE(db.readFields("asig", fields));
  EXPECT_TRUE(
      plat::compareFields(fields, {FieldDef::text("TIPOCON", 1)}, plat::SchemaMatch::Exact));
  EXPECT_TRUE(fs::exists(folder.path() / "Asig.dbf"));  // the existing spelling is kept
  ASSERT_TRUE(db.deleteTable("asig"));
  EXPECT_FALSE(fs::exists(folder.path() / "Asig.dbf"));
  // The ASIG.MDX written earlier in another case is removed too.
  EXPECT_FALSE(fs::exists(folder.path() / "ASIG.MDX"));
  // A second delete finds nothing and still succeeds.
  EXPECT_TRUE(db.deleteTable("asig"));  // nothing left to delete is no error
}

TEST(TableFiles, EmptyingWithoutOpenCursors) {
  Fixture f;
  // Emptying by name in another case leaves only the header, the same size as emptying through a
  // cursor.
  ASSERT_TRUE(f.db.emptyTable("Grup"));
  EXPECT_EQ(fs::file_size(f.file()), 32u + 8 * 32 + 1 + 1);
  // The tags given at creation still work after the table is emptied.
  Cursor c(f.db, "grup", "TNCG");  // the tags from the creation are still known
  ASSERT_TRUE(c.open());
  EXPECT_TRUE(c.isEmpty());
}

}  // namespace
