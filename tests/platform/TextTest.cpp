#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Text.h"

namespace {

struct ByteCase {
  unsigned char byte;
  const char* utf8;
};

// Every byte of 0x80..0x9F (the five undefined ones keep their C1 control) and a few
// Latin-1 letters the program's texts use.
const ByteCase kCp1252Cases[] = {
    {0x80, "\u20AC"}, {0x81, "\u0081"}, {0x82, "\u201A"}, {0x83, "\u0192"}, {0x84, "\u201E"},
    {0x85, "\u2026"}, {0x86, "\u2020"}, {0x87, "\u2021"}, {0x88, "\u02C6"}, {0x89, "\u2030"},
    {0x8A, "\u0160"}, {0x8B, "\u2039"}, {0x8C, "\u0152"}, {0x8D, "\u008D"}, {0x8E, "\u017D"},
    {0x8F, "\u008F"}, {0x90, "\u0090"}, {0x91, "\u2018"}, {0x92, "\u2019"}, {0x93, "\u201C"},
    {0x94, "\u201D"}, {0x95, "\u2022"}, {0x96, "\u2013"}, {0x97, "\u2014"}, {0x98, "\u02DC"},
    {0x99, "\u2122"}, {0x9A, "\u0161"}, {0x9B, "\u203A"}, {0x9C, "\u0153"}, {0x9D, "\u009D"},
    {0x9E, "\u017E"}, {0x9F, "\u0178"}, {0xA0, "\u00A0"}, {0xBA, "\u00BA"}, {0xBD, "\u00BD"},
    {0xC1, "\u00C1"}, {0xD1, "\u00D1"}, {0xE9, "\u00E9"}, {0xF1, "\u00F1"}, {0xFF, "\u00FF"},
};

TEST(Text, Cp1252BytesRoundTripThroughUtf8) {
  for (const ByteCase& c : kCp1252Cases) {
    SCOPED_TRACE(static_cast<int>(c.byte));
    const std::string byte(1, static_cast<char>(c.byte));
    EXPECT_EQ(plat::cp1252ToUtf8(byte), c.utf8);
    EXPECT_EQ(plat::utf8ToCp1252(c.utf8), byte);
  }
}

TEST(Text, EveryByteRoundTrips) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(plat::utf8ToCp1252(plat::cp1252ToUtf8(all)), all);
  for (int b = 0; b < 256; ++b)
    EXPECT_EQ(plat::unicodeToCp1252(plat::cp1252ToUnicode(static_cast<unsigned char>(b))), b);
}

TEST(Text, ProgramTextsConvert) {
  EXPECT_EQ(plat::cp1252ToUtf8("Atenci\xF3n: a\xF1o 1\xBD"), "Atenci\u00F3n: a\u00F1o 1\u00BD");
  EXPECT_EQ(plat::utf8ToCp1252("Espa\u00F1a \u20AC"),
            "Espa\xF1"
            "a \x80");
}

TEST(Text, UnrepresentableAndMalformedInputBecomesReplacement) {
  struct Case {
    const char* utf8;
    const char* expected;
  } cases[] = {
      {"\u4E2D", "?"},          // not in Windows-1252
      {"a\U0001F600b", "a?b"},  // outside the BMP
      {"\u0100", "?"},          // Latin Extended-A, not held
      {"\xC3", "?"},            // truncated at the end
      {"\xE2\x82"
       "A",
       "??A"},  // truncated before an ASCII byte
      {"\x80"
       "x",
       "?x"},                        // stray continuation byte
      {"\xC0\xAF", "??"},            // overlong "/"
      {"\xE0\x80\xAF", "???"},       // overlong, three bytes
      {"\xED\xA0\x80", "???"},       // surrogate
      {"\xF4\x90\x80\x80", "????"},  // above U+10FFFF
      {"\xFF\xFE", "??"},            // never valid
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(plat::utf8ToCp1252(c.utf8), c.expected);
  }
  EXPECT_EQ(plat::unicodeToCp1252(U'\u4E2D'), -1);
  EXPECT_EQ(plat::kReplacement1252, '?');
}

TEST(Text, Cp850NamesBecomeCp1252) {
  const struct {
    unsigned char oem;
    unsigned char ansi;
  } cases[] = {
      {0xA4, 0xF1},  // ñ
      {0xA5, 0xD1},  // Ñ
      {0x82, 0xE9},  // é
      {0x90, 0xC9},  // É
      {0xA0, 0xE1},  // á
      {0xB5, 0xC1},  // Á
      {0xA1, 0xED},  // í
      {0xA2, 0xF3},  // ó
      {0xE0, 0xD3},  // Ó
      {0xA3, 0xFA},  // ú
      {0x81, 0xFC},  // ü
      {0x9A, 0xDC},  // Ü
      {0xA6, 0xAA},  // ª
      {0xA7, 0xBA},  // º
      {0xAB, 0xBD},  // ½
      {0x87, 0xE7},  // ç
      {0x9F, 0x83},  // ƒ sits in 0x80..0x9F of Windows-1252
      {0x41, 0x41},  // ASCII stays
      {0xB0, '?'},   // box drawing: no Windows-1252 form
      {0xD5, '?'},   // dotless i
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.oem));
    EXPECT_EQ(plat::cp850ToCp1252(c.oem), c.ansi);
  }
  EXPECT_EQ(plat::cp850ToCp1252(std::string_view("Espa\xA4"
                                                 "a 1\xAB")),
            "Espa\xF1"
            "a 1\xBD");
}

TEST(Text, CaseOfAccentedLetters) {
  const struct {
    unsigned char lower;
    unsigned char upper;
  } pairs[] = {{'a', 'A'},   {'z', 'Z'},   {0xF1, 0xD1}, {0xE1, 0xC1}, {0xE9, 0xC9}, {0xFC, 0xDC},
               {0xE7, 0xC7}, {0xFE, 0xDE}, {0x9A, 0x8A}, {0x9C, 0x8C}, {0x9E, 0x8E}, {0xFF, 0x9F}};
  for (const auto& p : pairs) {
    SCOPED_TRACE(static_cast<int>(p.lower));
    EXPECT_EQ(plat::toUpper1252(p.lower), p.upper);
    EXPECT_EQ(plat::toLower1252(p.upper), p.lower);
  }
  // Not letters, or letters without a single-byte other case.
  for (int same : {0xD7, 0xF7, 0xDF, 0xB5, 0xBD, 0xAA, 0xBA, int('1'), int('[')}) {
    SCOPED_TRACE(static_cast<int>(same));
    EXPECT_EQ(plat::toUpper1252(static_cast<unsigned char>(same)), same);
    EXPECT_EQ(plat::toLower1252(static_cast<unsigned char>(same)), same);
  }
  EXPECT_EQ(plat::toUpper1252(std::string_view("a\xF1o \xE9xito")), "A\xD1O \xC9XITO");
  EXPECT_EQ(plat::toLower1252(std::string_view("ESPA\xD1OL")), "espa\xF1ol");
}

TEST(Text, CaseBlindComparison) {
  EXPECT_TRUE(plat::equalsNoCase1252("Inciden.dbf", "INCIDEN.DBF"));
  EXPECT_TRUE(plat::equalsNoCase1252("Espa\xF1ol", "ESPA\xD1OL"));
  EXPECT_TRUE(plat::equalsNoCase1252("\xC1rea", "\xE1REA"));
  EXPECT_FALSE(plat::equalsNoCase1252("Area", "\xC1rea"));
  EXPECT_FALSE(plat::equalsNoCase1252("abc", "abcd"));
  EXPECT_EQ(plat::compareNoCase1252("vastel", "VASTEL"), 0);
  EXPECT_LT(plat::compareNoCase1252("abc", "ABD"), 0);
  EXPECT_GT(plat::compareNoCase1252("b", "A"), 0);
  EXPECT_LT(plat::compareNoCase1252("ab", "AB\xF1"), 0);
  // Bytes compare unsigned: accented letters come after ASCII.
  EXPECT_GT(plat::compareNoCase1252("\xF1", "z"), 0);
}

}  // namespace

// Names in the order a Spanish reader looks them up.
TEST(TextSpanishOrder, ComparesAsASpanishReaderFilesNames) {
  const struct {
    const char* a;
    const char* b;
    int sign;
  } cases[] = {
      {"F\xEDsica", "Franc\xE9s", -1},  // í with i, before r
      {"F\xEDsica",
       "Filosof\xED"
       "a",
       1},                         // s after l
      {"F\xEDsica", "FISICA", 0},  // case and accent aside
      {"F\xEDsica", "F\xEDsica y Qu\xEDmica", -1},
      {"Nube", "\xD1u", -1},  // ñ after every n
      {"\xF1u", "Oso", -1},   // and before o
      {"\xD1"
       "a",
       "\xF1"
       "A",
       0},
      {"\xC7"
       "a",
       "Cb", -1},  // ç with c
      {"\xDC"
       "bel",
       "Uva", -1},  // ü with u
      {"zorro", "\xC1rbol", 1},
      {"1\xBA"
       "A",
       "A", -1},        // signs and digits before letters
      {"10", "9", -1},  // digits in byte order
      {"", "a", -1},
      {"abc", "abc", 0},
  };
  for (const auto& c : cases) {
    const int r = plat::compareSpanish1252(c.a, c.b);
    EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " / " << c.b;
    const int s = plat::compareSpanish1252(c.b, c.a);
    EXPECT_EQ((s > 0) - (s < 0), -c.sign) << c.b << " / " << c.a;
    EXPECT_EQ(plat::spanishSortKey1252(c.a) < plat::spanishSortKey1252(c.b), c.sign < 0);
  }
}

TEST(TextSpanishOrder, StableSortKeepsEqualNamesInTheirOrder) {
  std::vector<std::string> v = {"Franc\xE9s",
                                "F\xEDsica y Qu\xEDmica",
                                "FISICA",
                                "Filosof\xED"
                                "a",
                                "F\xEDsica",
                                "fisica"};
  std::stable_sort(v.begin(), v.end(), plat::lessSpanish1252);
  EXPECT_EQ(v, (std::vector<std::string>{"Filosof\xED"
                                         "a",
                                         "FISICA", "F\xEDsica", "fisica", "F\xEDsica y Qu\xEDmica",
                                         "Franc\xE9s"}));
}
