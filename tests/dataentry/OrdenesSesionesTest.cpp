// The generation commands on built sessions follow the sessions and the errors when the
// data window's pages are entered.
#include <gtest/gtest.h>

#include <optional>

#include "dataentry/OrdenesSesiones.h"
#include "model/Modelo.h"

namespace {

class OrdenesSesionesTest : public ::testing::Test {
 protected:
  // Saves the two globals the cases overwrite, so TearDown can restore them, and installs a
  // callback that stores each enable value in activas_.
  void SetUp() override {
    solucion_ = SolucionEnMemoria;
    errores_ = HayErrores;
    PonActivaOrdenesSesiones([this](bool si) { activas_ = si; });
  }
  void TearDown() override {
    PonActivaOrdenesSesiones(nullptr);
    SolucionEnMemoria = solucion_;
    HayErrores = errores_;
  }
  // Stays empty until the callback runs; each case resets it, so a value left by an earlier case
  // cannot pass the has_value check.
  std::optional<bool> activas_;
  bool solucion_ = false;
  int32_t errores_ = 0;
};

TEST_F(OrdenesSesionesTest, EnabledOnlyWithSessionsAndNoErrors) {
  struct Caso {
    bool sesiones;
    int32_t errores;
    bool activas;
  };
  // Only sessions in memory with zero errors should enable the commands; for example, {true, 1}
  // expects false.
  const Caso casos[] = {{true, 0, true}, {true, 1, false}, {false, 0, false}, {false, 1, false}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.sesiones) + "/" + std::to_string(c.errores));
    SolucionEnMemoria = c.sesiones;
    HayErrores = c.errores;
    activas_.reset();
    ActualizaOrdenesSesiones();
    ASSERT_TRUE(activas_.has_value());
    EXPECT_EQ(*activas_, c.activas);
    EXPECT_EQ(OrdenesSesionesDisponibles(), c.activas);
  }
}

TEST_F(OrdenesSesionesTest, WithoutTheSwitchNothingHappens) {
  // With the callback from SetUp cleared, the update is expected to leave activas_ empty.
  PonActivaOrdenesSesiones(nullptr);
  EXPECT_FALSE(ActivaOrdenesSesionesInstalado());
  SolucionEnMemoria = true;
  HayErrores = 0;
  ActualizaOrdenesSesiones();
  EXPECT_FALSE(activas_.has_value());
}

}  // namespace
