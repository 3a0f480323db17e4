#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "platform/BinaryIO.h"
#include "support/TempProgramFolder.h"

namespace fs = std::filesystem;
using testing_support::TempProgramFolder;

namespace {

TEST(BinaryIO, EveryWidthRoundTripsLittleEndian) {
  plat::BinaryWriter w;
  w.i8(-128);
  w.u8(0xFE);
  w.i16(-2);
  w.u16(0xBEEF);
  w.i32(std::numeric_limits<std::int32_t>::min());
  w.u32(0x01020304);
  w.f32(-1.5f);
  w.f64(-1234.0625);
  w.i16(std::numeric_limits<std::int16_t>::max());
  w.i32(-1);
  const std::vector<std::uint8_t> expected = {
      0x80, 0xFE, 0xFE, 0xFF, 0xEF, 0xBE, 0x00, 0x00, 0x00,
      0x80, 0x04, 0x03, 0x02, 0x01, 0x00, 0x00, 0xC0, 0xBF,  // -1.5f
      0x00, 0x00, 0x00, 0x00, 0x40, 0x48, 0x93, 0xC0,        // -1234.0625
      0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF};
  EXPECT_EQ(w.data(), expected);

  plat::BinaryReader r(w.take());
  EXPECT_EQ(r.i8(), -128);
  EXPECT_EQ(r.u8(), 0xFE);
  EXPECT_EQ(r.i16(), -2);
  EXPECT_EQ(r.u16(), 0xBEEF);
  EXPECT_EQ(r.i32(), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(r.u32(), 0x01020304u);
  EXPECT_EQ(r.f32(), -1.5f);
  EXPECT_EQ(r.f64(), -1234.0625);
  EXPECT_EQ(r.i16(), std::numeric_limits<std::int16_t>::max());
  EXPECT_EQ(r.i32(), -1);
  EXPECT_TRUE(r.ok());
  EXPECT_TRUE(r.atEnd());
}

TEST(BinaryIO, ShortReadFailsAndStaysFailed) {
  plat::BinaryReader r(std::vector<std::uint8_t>{1, 2, 3});
  EXPECT_EQ(r.u16(), 0x0201);
  EXPECT_EQ(r.i32(), 0);  // only one byte left
  EXPECT_FALSE(r.ok());
  EXPECT_EQ(r.u8(), 0);  // the byte that was there is not read any more
  EXPECT_EQ(r.f64(), 0.0);
  EXPECT_FALSE(r.ok());
  EXPECT_EQ(r.position(), 2u);
}

TEST(BinaryIO, SeekAndSkipPastTheEndFail) {
  plat::BinaryReader r(std::vector<std::uint8_t>{1, 2, 3, 4});
  EXPECT_TRUE(r.seek(4));
  EXPECT_TRUE(r.atEnd());
  EXPECT_TRUE(r.seek(1));
  EXPECT_EQ(r.u8(), 2);
  EXPECT_FALSE(r.skip(3));
  EXPECT_FALSE(r.ok());
  plat::BinaryReader s(std::vector<std::uint8_t>{1});
  EXPECT_FALSE(s.seek(2));
  EXPECT_FALSE(s.ok());
}

TEST(BinaryIO, TruncatedFileReadsFailWithoutCrash) {
  TempProgramFolder folder;
  plat::BinaryWriter w;
  w.i32(7);
  w.text("Matem\xE1ticas", 20);
  w.f64(2.5);
  ASSERT_TRUE(w.saveFile(folder.path() / "full.dat"));
  const auto& all = w.data();
  // Every cut of the file: the reads fail where the bytes end, and never crash.
  for (std::size_t cut = 0; cut < all.size(); ++cut) {
    SCOPED_TRACE(cut);
    folder.write("cut.dat", std::string_view(reinterpret_cast<const char*>(all.data()), cut));
    plat::BinaryReader r;
    ASSERT_TRUE(r.loadFile(folder.path() / "cut.dat"));
    const std::int32_t n = r.i32();
    char name[20];
    std::memset(name, 'X', sizeof name);
    r.text(name);
    const double d = r.f64();
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(d, 0.0);
    EXPECT_EQ(n, cut >= 4 ? 7 : 0);
    EXPECT_EQ(name[19], 0);  // a failed field is still terminated (zero-filled)
    if (cut < 24) {
      EXPECT_STREQ(name, "");
    }
  }
  plat::BinaryReader missing;
  EXPECT_FALSE(missing.loadFile(folder.path() / "none.dat"));
  EXPECT_FALSE(missing.ok());
  EXPECT_EQ(missing.u8(), 0);
}

TEST(BinaryIO, TextFieldsAreTerminatedAndCleanBehindTheTerminator) {
  // Memory behind the terminator does not reach the file.
  char field[8] = {'a', 'b', 0, 'g', 'a', 'r', 'b', 0};
  plat::BinaryWriter w;
  w.text(field);
  w.text(field, 8, 2);      // a file field narrower than the record's
  w.text("abcdefghij", 4);  // a full field: its 4 bytes, no terminator in the file
  w.text(field, 8, 10);     // a file field wider than the record's: zero-filled
  EXPECT_EQ(w.size(), 8u + 2u + 4u + 10u);
  const std::vector<std::uint8_t> expected = {'a', 'b', 0,   0,   0, 0, 0, 0, 'a', 'b', 'a', 'b',
                                              'c', 'd', 'a', 'b', 0, 0, 0, 0, 0,   0,   0,   0};
  EXPECT_EQ(w.data(), expected);

  std::vector<std::uint8_t> bytes = {'x', 'y', 0,   'j', 'u', 'n', 'k', 'z',  // 8 bytes
                                     'a', 'b', 'c', 'd', 'e', 'f'};           // 6 bytes
  plat::BinaryReader r(bytes);
  char a[8];
  char b[4];
  ASSERT_TRUE(r.text(a));
  EXPECT_EQ(std::memcmp(a, "xy\0\0\0\0\0\0", 8), 0);
  ASSERT_TRUE(r.text(b, 6));  // a wider file field: cut to the record's and terminated
  EXPECT_STREQ(b, "abc");
  EXPECT_TRUE(r.atEnd());
}

TEST(BinaryIO, AtomicSaveReplacesOrLeavesTheOldFile) {
  TempProgramFolder folder;
  const fs::path target = folder.path() / "datos.dat";
  plat::BinaryWriter first;
  first.u32(1);
  ASSERT_TRUE(first.saveFile(target));
  plat::BinaryWriter second;
  second.u32(2);
  second.u32(3);
  ASSERT_TRUE(second.saveFile(target));
  std::vector<std::uint8_t> back;
  ASSERT_TRUE(plat::readWholeFile(target, back));
  EXPECT_EQ(back, second.data());

  // The folder refuses new files: the save fails and the old file is untouched.
  fs::permissions(folder.path(), fs::perms::owner_write, fs::perm_options::remove);
  const bool canStillWrite = plat::writeFileAtomically(folder.path() / "probe", "x", 1);
  if (!canStillWrite) {  // root ignores permissions; the check below needs them
    EXPECT_FALSE(first.saveFile(target));
    ASSERT_TRUE(plat::readWholeFile(target, back));
    EXPECT_EQ(back, second.data());
  }
  fs::permissions(folder.path(), fs::perms::owner_write, fs::perm_options::add);

  // A folder in place of the file, and a missing folder: false, nothing left behind.
  fs::create_directory(folder.path() / "dir");
  EXPECT_FALSE(plat::writeFileAtomically(folder.path() / "dir", "x", 1));
  EXPECT_FALSE(plat::writeFileAtomically(folder.path() / "no" / "x.dat", "x", 1));
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder.path())) ++entries;
  EXPECT_EQ(entries, canStillWrite ? 3u : 2u);  // datos.dat, dir (and probe)

  EXPECT_TRUE(plat::writeFileAtomically(folder.path() / "empty.dat", nullptr, 0));
  EXPECT_TRUE(plat::readWholeFile(folder.path() / "empty.dat", back));
  EXPECT_TRUE(back.empty());
  EXPECT_FALSE(plat::readWholeFile(folder.path() / "dir", back));
}

}  // namespace
