/*
 * Tests the number helpers, which must not follow the C library's locale. parseDecimal takes a
 * comma or a point and leaves its output alone on failure. leadingDecimal also reports how many
 * characters it used. format, formatTo, formatFixed and formatGeneral print with a point unless
 * another separator is passed. The fixture runs every test once per locale, setting LC_ALL in
 * SetUp and restoring it in TearDown, so the same expected strings must hold under both.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "platform/Numbers.h"

namespace {

// Every case runs under the C library's Spanish locale as well, where the C library
// itself reads "10.5" as 10 and writes 2.5 as "2,5".
class NumbersTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    // The returned text is copied, since the next setlocale call may overwrite it.
    saved_ = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, GetParam()))
      GTEST_SKIP() << "locale " << GetParam() << " is not installed";
  }
  void TearDown() override { std::setlocale(LC_ALL, saved_.c_str()); }
  std::string saved_;
};

TEST_P(NumbersTest, ParseDecimalTakesACommaOrAPoint) {
  const struct {
    const char* text;
    bool ok;
    double value;
  } cases[] = {
      {"10,5", true, 10.5}, {"10.5", true, 10.5}, {" 215,9 ", true, 215.9}, {"-3", true, -3},
      {"+2", true, 2},      {"0,25", true, 0.25}, {"10,", true, 10},        {",5", true, 0.5},
      {"1e3", true, 1000},  {"", false, 0},       {"  ", false, 0},         {"abc", false, 0},
      {"1,2,3", false, 0},  {"1.2,3", false, 0},  {"1 2", false, 0},        {"10 mm", false, 0},
      {",", false, 0},      {"-", false, 0},      {"inf", false, 0},        {"nan", false, 0},
      {"1e999", false, 0},
  };
  for (const auto& c : cases) {
    // The -99 sentinel shows that a refused text leaves the output untouched; inf, nan and the
    // overflowing 1e999 are refused like malformed text.
    double v = -99;
    EXPECT_EQ(plat::parseDecimal(c.text, v), c.ok) << c.text;
    if (c.ok)
      EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    else
      EXPECT_EQ(v, -99) << c.text;
  }
}

TEST_P(NumbersTest, LeadingDecimalReadsAsFarAsTheNumberGoes) {
  const struct {
    const char* text;
    double value;
    std::size_t used;
  } cases[] = {
      {"10,5 mm", 10.5, 4}, {"  7", 7, 3}, {"2.5e1x", 25, 5}, {"3e", 3, 1},
      {"x1", 0, 0},         {"", 0, 0},    {"-,5", -0.5, 3},  {"4,a", 4, 2},
  };
  // "3e" uses only 1 character because its exponent has no digits, while "4,a" uses 2, taking in
  // the comma.
  for (const auto& c : cases) {
    std::size_t used = 99;
    EXPECT_DOUBLE_EQ(plat::leadingDecimal(c.text, &used), c.value) << c.text;
    EXPECT_EQ(used, c.used) << c.text;
  }
}

TEST_P(NumbersTest, FormatWritesEveryNumberWithAPoint) {
  EXPECT_EQ(plat::format("%.1f", 2.0), "2.0");
  EXPECT_EQ(plat::format("%1.1f", 0.5), "0.5");
  EXPECT_EQ(plat::format(":%3.1f ", 12.5), ":12.5 ");
  EXPECT_EQ(plat::format("[%6.2f]", 2.5), "[  2.50]");
  EXPECT_EQ(plat::format("[%-6.1f]", 2.5), "[2.5   ]");
  EXPECT_EQ(plat::format("[%+.1f]", 2.5), "[+2.5]");
  EXPECT_EQ(plat::format("[%07.2f]", -2.5), "[-002.50]");
  EXPECT_EQ(plat::format("[% .1f]", 1.0), "[ 1.0]");
  // 2.5 prints as "2" here.
  EXPECT_EQ(plat::format("%.0f", 2.5), "2");
  EXPECT_EQ(plat::format("%f", 1.0 / 3), "0.333333");
  EXPECT_EQ(plat::format("%.7g", 215.9), "215.9");
  EXPECT_EQ(plat::format("%.7g", 210.0), "210");
  EXPECT_EQ(plat::format("%g", 1e8), "1e+08");
  EXPECT_EQ(plat::format("%E", 1.5), "1.500000E+00");
  EXPECT_EQ(plat::format("%.*f", 2, 0.125), "0.12");
  EXPECT_EQ(plat::format("%Lf", 2.25L), "2.250000");
  EXPECT_EQ(plat::format("%d grups de %s (%2.1f h) %5.1f%%", 3, "1A", 2.5, 50.0),
            "3 grups de 1A (2.5 h)  50.0%");
  // The ' flag adds no grouping: 1234567 stays ungrouped.
  EXPECT_EQ(plat::format("%'d|%03d|%-3d|%x|%c|%ld|%*d", 1234567, 7, 7, 255, 'z', 40L, 4, 5),
            "1234567|007|7  |ff|z|40|   5");
}

TEST_P(NumbersTest, FormatToCutsAndTerminates) {
  char buf[5];
  // Returns the full length, 6, while the 5-byte buffer keeps "123." and its terminator.
  EXPECT_EQ(plat::formatTo(buf, sizeof buf, "%.2f", 123.456), 6);
  EXPECT_STREQ(buf, "123.");
  EXPECT_EQ(plat::formatTo(buf, sizeof buf, "%s", ""), 0);
  EXPECT_STREQ(buf, "");
}

TEST_P(NumbersTest, ShortFormsOfDecimals) {
  EXPECT_EQ(plat::formatFixed(2, 1), "2.0");
  // -0.25 to one decimal gives "-0.2".
  EXPECT_EQ(plat::formatFixed(-0.25, 1), "-0.2");
  EXPECT_EQ(plat::formatGeneral(10.5, 7, ','), "10,5");
  EXPECT_EQ(plat::formatGeneral(210, 7, ','), "210");
  EXPECT_EQ(plat::formatGeneral(215.9), "215.9");
}

INSTANTIATE_TEST_SUITE_P(Locales, NumbersTest, ::testing::Values("C.UTF-8", "es_ES.UTF-8"),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                           // Names the two instances C and Espanol.
                           return std::string(i.index == 0 ? "C" : "Espanol");
                         });

}  // namespace
