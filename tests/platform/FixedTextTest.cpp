/*
 * Checks the fixed-width character field helpers. setField copies at most width minus one bytes,
 * zero-fills the rest and returns how many it copied. fieldView and fieldString read up to the
 * first zero byte, or up to the full width when there is none.
 */
#include <gtest/gtest.h>

#include "platform/FixedText.h"

namespace {

TEST(FixedText, CutsToWidthMinusOneAndTerminates) {
  char field[5];
  std::memset(field, 'X', sizeof field);
  // A 5-byte array holds four characters plus the terminator, so "abcdefgh" keeps 4.
  EXPECT_EQ(plat::setField(field, "abcdefgh"), 4u);
  EXPECT_EQ(std::string(field), "abcd");
  EXPECT_EQ(plat::setField(field, "ab"), 2u);
  EXPECT_EQ(field[2], 0);
  EXPECT_EQ(field[4], 0);  // zero-filled past the text
}

TEST(FixedText, ReadsAFieldWithoutTerminatorWithinItsWidth) {
  // The four field bytes carry no terminator, so reading must stop at the width instead of running
  // on into after.
  struct {
    char field[4];
    char after[4];
  } rec = {{'a', 'b', 'c', 'd'}, {'e', 'f', 'g', 0}};
  EXPECT_EQ(plat::fieldView(rec.field), "abcd");
  char empty[3] = {0, 'z', 'z'};
  EXPECT_EQ(plat::fieldView(empty), "");
}

TEST(FixedText, EdgeWidthsAndHighBytes) {
  char one[1] = {'X'};
  EXPECT_EQ(plat::setField(one, "abc"), 0u);  // room for the terminator only
  EXPECT_EQ(one[0], 0);
  char untouched = 'X';
  // With an explicit width of 0 not even the terminator is written.
  EXPECT_EQ(plat::setField(&untouched, 0, "abc"), 0u);
  EXPECT_EQ(untouched, 'X');
  char name[6];
  EXPECT_EQ(plat::setField(name, "a\xF1o\xBD"), 4u);  // Windows-1252 bytes kept as they are
  EXPECT_EQ(plat::fieldString(name), "a\xF1o\xBD");
}

}  // namespace
