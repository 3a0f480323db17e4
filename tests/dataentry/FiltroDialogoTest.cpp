// The criteria of the subject-lines filter dialog.
#include <gtest/gtest.h>

#include "dataentry/FiltroDialogo.h"

namespace {

TEST(FiltroDialogoTest, CriteriaMatchAsWritten) {
  struct Caso {
    const char* valor;
    const char* criterio;
    ModoFiltro modo;
    bool esperado;
  };
  const Caso casos[] = {
      {"MAT", "ma", ModoFiltro::Inicio, true},
      {"EMAT", "ma", ModoFiltro::Inicio, false},
      {"EMAT", "ma", ModoFiltro::Cualquiera, true},
      {"MAT", "ma", ModoFiltro::Exacto, false},
      {"MAT", "mat", ModoFiltro::Exacto, true},
      {"EMAT", "%ma", ModoFiltro::Inicio, true},
      {"M1T", "m%t", ModoFiltro::Exacto, true},
      {"LEN", "mat or len", ModoFiltro::Inicio, true},
      {"ING", "mat OR len", ModoFiltro::Inicio, false},
      {"MATE", "m% and %e", ModoFiltro::Exacto, true},
      {"MATA", "m% and %e", ModoFiltro::Exacto, false},
      {"", "null", ModoFiltro::Inicio, true},
      {"X", "null", ModoFiltro::Inicio, false},
      {"X", "null or x", ModoFiltro::Inicio, true},
      {"\xC1LG", "\xE1l", ModoFiltro::Inicio, true},
      {"ANY", "  ", ModoFiltro::Inicio, true},  // no criterion
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.valor) + " / " + c.criterio);
    EXPECT_EQ(CumpleCriterio(c.valor, c.criterio, c.modo), c.esperado);
  }
}

TEST(FiltroDialogoTest, CaseSensitiveMatchKeepsCase) {
  EXPECT_FALSE(CumpleCriterio("MAT", "ma", ModoFiltro::Inicio, true));
  EXPECT_TRUE(CumpleCriterio("MAT", "MA", ModoFiltro::Inicio, true));
  EXPECT_TRUE(CumpleCriterio("Mat", "%a%", ModoFiltro::Exacto, true));
  EXPECT_FALSE(CumpleCriterio("MAT", "%a%", ModoFiltro::Exacto, true));
  // "null" is a word of the dialog, in any case.
  EXPECT_TRUE(CumpleCriterio("", "NULL", ModoFiltro::Inicio, true));
}

// A range holds its bounds; an empty bound is open; numbers compare as numbers, texts as
// texts (without regard to case unless asked).
TEST(FiltroDialogoTest, RangesCompareNumbersAndTexts) {
  struct Caso {
    const char* valor;
    const char* desde;
    const char* hasta;
    bool sensible;
    bool esperado;
  };
  const Caso casos[] = {
      {"7", "2", "10", false, true},    // 7 lies between 2 and 10 as a number
      {"12", "2", "10", false, false},  // as a text "12" would lie between them
      {"10", "2", "10", false, true},   // bounds included
      {"2,5", "2", "3", false, true},   // a decimal comma
      {"  5", "", "5", false, true},    // open start, blanks around the value
      {"6", "5", "", false, true},      // open end
      {"4", "5", "", false, false},
      {"mat", "LEN", "MUS", false, true},  // texts without regard to case
      {"mat", "LEN", "MUS", true, false},  // lower case sorts after upper case
      {"", "A", "Z", false, false},        // an empty value is below any bound
      {"ABC", "", "", false, true},        // no bound at all
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.valor) + " in " + c.desde + " .. " + c.hasta);
    EXPECT_EQ(CumpleRango(c.valor, c.desde, c.hasta, c.sensible), c.esperado);
  }
  EXPECT_TRUE(CriterioActivo({"NHORAS", "", "2", ""}));
  EXPECT_TRUE(HayCriterios({{"ASIG", ""}, {"NHORAS", "", "", "4"}}));
}

TEST(FiltroDialogoTest, NoCriterionGivesNoFilter) {
  EXPECT_FALSE(HayCriterios({{"ASIG", ""}, {"PROF", "  "}}));
  EXPECT_FALSE(static_cast<bool>(FiltroDeCriterios({{"ASIG", ""}}, ModoFiltro::Inicio)));
  EXPECT_TRUE(HayCriterios({{"ASIG", ""}, {"PROF", "P"}}));
  EXPECT_TRUE(static_cast<bool>(FiltroDeCriterios({{"PROF", "P"}}, ModoFiltro::Inicio)));
}

}  // namespace
