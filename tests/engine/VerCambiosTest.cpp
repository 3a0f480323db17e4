#include <gtest/gtest.h>

#include <vector>

#include "engine/VerCambios.h"
#include "model/Bloques.h"
#include "model/Combinaciones.h"
#include "support/MotorPrueba.h"

namespace {

using escuela_prueba::Slot;

// Two teachers sharing a room: P1's two-hour block moves one hour later within day 0
// (its cells overlap), P2's one-hour block moves to day 2, and a free text moves too.
class VerCambiosTest : public MotorPrueba {
 protected:
  void SetUp() override {
    MotorPrueba::SetUp();
    p1 = Profe("P1");
    p2 = Profe("P2");
    sinUso = Profe("P3");
    aula = Aula("A0");
    g1 = Grupo("G1");
    g2 = Grupo("G2");
    a = Sesion(Linea(Asig("MAT"), g1, p1, aula), 2);  // two pieces of one hour: one block
    b = Sesion(Linea(Asig("FIS"), g2, p2, aula));
    ColocaBloque(a, Slot(0, 1));
    ColocaBloque(b, Slot(1, 0));
    BorraCombinaciones(0);
    TCombinacion& c = Combinaciones[0];
    c.Movimientos[0] = {MovimientoTextoLibre, Slot(3, 0), Slot(3, 1)};
    c.Movimientos[1] = {Tope(a), Slot(0, 2), Slot(0, 1)};
    c.Movimientos[2] = {b, Slot(2, 4), Slot(1, 0)};
    c.Movimientos[3] = {-1, -1, -1};
    c.Cuenta = 3;
    NumCombinaciones = 1;
  }
  int p1 = 0, p2 = 0, sinUso = 0, aula = 0, g1 = 0, g2 = 0, a = 0, b = 0;
};

TEST_F(VerCambiosTest, LasEntidadesTocadasEnOrdenDeIndice) {
  EXPECT_EQ(EntidadesCambio(TTablaCambio::Profesores, 0), (std::vector<int>{p1, p2}));
  EXPECT_EQ(EntidadesCambio(TTablaCambio::Grupos, 0), (std::vector<int>{g1, g2}));
  EXPECT_EQ(EntidadesCambio(TTablaCambio::Aulas, 0), (std::vector<int>{aula}));
  // A free text alone touches nothing.
  Combinaciones[0].Movimientos[1].Pieza = -1;
  EXPECT_TRUE(EntidadesCambio(TTablaCambio::Profesores, 0).empty());
}

TEST_F(VerCambiosTest, OrigenDestinoYAmbos) {
  const struct {
    int slot;
    bool origen, destino;
  } casos[] = {{Slot(0, 1), true, false},    // left only
               {Slot(0, 2), true, true},     // left and arrived
               {Slot(0, 3), false, true},    // arrived only
               {Slot(0, 4), false, false},   // untouched
               {Slot(3, 0), false, false}};  // the free text colours nothing
  for (const auto& c : casos) {
    const TMarcaCambio m = MarcaCambio(TTablaCambio::Profesores, p1, c.slot, 0);
    EXPECT_EQ(m.Origen, c.origen) << c.slot;
    EXPECT_EQ(m.Destino, c.destino) << c.slot;
  }
  // The room sees both blocks.
  EXPECT_TRUE(MarcaCambio(TTablaCambio::Aulas, aula, Slot(1, 0), 0).Origen);
  EXPECT_TRUE(MarcaCambio(TTablaCambio::Aulas, aula, Slot(2, 4), 0).Destino);
  EXPECT_FALSE(MarcaCambio(TTablaCambio::Profesores, sinUso, Slot(2, 4), 0).Destino);
}

TEST_F(VerCambiosTest, LaPiezaTrasElCambio) {
  EXPECT_EQ(BuscaPiezaCambio(TTablaCambio::Profesores, p2, Slot(1, 0), 0), -2);
  EXPECT_EQ(BuscaPiezaCambio(TTablaCambio::Profesores, p2, Slot(2, 4), 0), b);
  EXPECT_EQ(BuscaPiezaCambio(TTablaCambio::Profesores, p2, Slot(4, 4), 0), -1);
  // A cell left is empty after the change; an untouched one keeps its piece.
  EXPECT_EQ(PiezaTrasCambio(TTablaCambio::Aulas, aula, Slot(1, 0), 0), -1);
  EXPECT_EQ(PiezaTrasCambio(TTablaCambio::Aulas, aula, Slot(2, 4), 0), b);
  EXPECT_GE(PiezaTrasCambio(TTablaCambio::Grupos, g1, Slot(0, 3), 0), 0);
  EXPECT_EQ(PiezaTrasCambio(TTablaCambio::Grupos, g1, Slot(0, 1), 0), -1);
  Combinaciones[0].Movimientos[2].Pieza = -1;  // without P2's move its cell stays
  EXPECT_EQ(PiezaTrasCambio(TTablaCambio::Profesores, p2, Slot(1, 0), 0), b);
}

// A set that only removes a block leaves its cells empty, or showing the free text that
// lies there.
TEST_F(VerCambiosTest, UnBloqueQuitadoDejaSuCeldaConElTextoLibre) {
  Combinaciones[0].Movimientos[2].Destino = -1;
  EXPECT_EQ(PiezaTrasCambio(TTablaCambio::Profesores, p2, Slot(1, 0), 0), -1);
  EXPECT_EQ(TextoLibreEn(TTablaCambio::Profesores, p2, Slot(1, 0)), -1);
  TTextoLibre& t = TextosLibres[3];
  t.Posicion = static_cast<int16_t>(Slot(1, 0));
  t.Profesor = Profesores[p2].id;
  t.Grupo = t.Aula = Ninguno;
  EXPECT_EQ(TextoLibreEn(TTablaCambio::Profesores, p2, Slot(1, 0)), 3);
  EXPECT_EQ(TextoLibreEn(TTablaCambio::Profesores, p1, Slot(1, 0)), -1);
  EXPECT_EQ(TextoLibreEn(TTablaCambio::Aulas, aula, Slot(1, 0)), -1);
  EXPECT_TRUE(MarcaCambio(TTablaCambio::Profesores, p2, Slot(1, 0), 0).Origen);
}

TEST_F(VerCambiosTest, UnaFilaFueraDeLaTablaNoTocaNada) {
  EXPECT_TRUE(EntidadesCambio(TTablaCambio::Profesores, -1).empty());
  EXPECT_TRUE(EntidadesCambio(TTablaCambio::Profesores, NumFilasCombinacion).empty());
  EXPECT_EQ(BuscaPiezaCambio(TTablaCambio::Profesores, p1, Slot(0, 1), 999), -1);
}

}  // namespace
