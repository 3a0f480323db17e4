// The save after a data change keeps every line whose data did not change exactly as it
// was, takes from a line only what the data changed and names what it took, over random
// schools, random edits by hand and random edits of the data made through the data
// window's own commands, a "*" pool among them (a fixed list of seeds, so that a failure
// repeats; bench_regenera runs many more).
#include <gtest/gtest.h>

#include <cstdint>

#include "bench/ComprobacionRegenera.h"
#include "engine/Numerar.h"
#include "support/EscuelaPrueba.h"
#include "support/ScriptedMessages.h"
#include "support/TempProgramFolder.h"

namespace {

class RegeneraAzarTest : public escuela_prueba::EscuelaPrueba,
                         public ::testing::WithParamInterface<uint64_t> {
 protected:
  void SetUp() override {
    EscuelaPrueba::SetUp();
    mensajes_.setDefault(plat::MsgAnswer::Ok);
  }
  void TearDown() override {
    PonAntesDeEscribirDatos({});
    LiberaTablasNumerar();
    ReorganizacionAuto = false;
    PreguntarComprobar = false;
    escuela_prueba::VaciaEscuela();
  }

  testing_support::TempProgramFolder carpeta_;
  testing_support::ScriptedMessages mensajes_;
};

TEST_P(RegeneraAzarTest, LasLineasSinCambiosSalenComoEntraron) {
  const comprobacion_regenera::Resultado r =
      comprobacion_regenera::Comprueba(GetParam(), carpeta_.path());
  for (const std::string& f : r.faltas) ADD_FAILURE() << f;
  EXPECT_GT(r.intactas, 0);
  EXPECT_TRUE(r.rehecha) << "the data check stopped the save: the seed checks no rebuild";
}

// Seeds chosen so that together they reach every path the long run reaches (bench_regenera
// --trace lists them): every command on every kind of line, a school typed and placed by
// "Poner todas" kept in memory or opened from its file, the Generar window opened and closed,
// a stopped save opened again and mended.
INSTANTIATE_TEST_SUITE_P(Semillas, RegeneraAzarTest,
                         ::testing::Values(1, 3, 4, 13, 18, 27, 29, 43, 67, 71),
                         [](const auto& info) { return "semilla" + std::to_string(info.param); });

// A larger school, whose "*" rows have several lines and teachers: a pool's teacher freed
// by hand goes to another line of his row, a count is lowered and another raised, a
// teacher taken out of his row; a line of a split connected block dragged to another
// teacher into an earlier record (28).
class RegeneraAzarGrandeTest : public RegeneraAzarTest {};

TEST_P(RegeneraAzarGrandeTest, LasLineasSinCambiosSalenComoEntraron) {
  const comprobacion_regenera::Resultado r =
      comprobacion_regenera::Comprueba(GetParam(), carpeta_.path(), 16);
  for (const std::string& f : r.faltas) ADD_FAILURE() << f;
  EXPECT_GT(r.intactas, 0);
  EXPECT_TRUE(r.rehecha) << "the data check stopped the save: the seed checks no rebuild";
}

INSTANTIATE_TEST_SUITE_P(Semillas, RegeneraAzarGrandeTest, ::testing::Values(2, 5, 17, 21, 28, 32),
                         [](const auto& info) { return "semilla" + std::to_string(info.param); });

}  // namespace
