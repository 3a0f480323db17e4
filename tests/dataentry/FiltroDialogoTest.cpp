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

TEST(FiltroDialogoTest, NoCriterionGivesNoFilter) {
  EXPECT_FALSE(HayCriterios({{"ASIG", ""}, {"PROF", "  "}}));
  EXPECT_FALSE(static_cast<bool>(FiltroDeCriterios({{"ASIG", ""}}, ModoFiltro::Inicio)));
  EXPECT_TRUE(HayCriterios({{"ASIG", ""}, {"PROF", "P"}}));
  EXPECT_TRUE(static_cast<bool>(FiltroDeCriterios({{"PROF", "P"}}, ModoFiltro::Inicio)));
}

}  // namespace
