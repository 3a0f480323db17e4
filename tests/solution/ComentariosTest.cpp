// The comments tab without its widgets: loading, storing by pattern, the limits and the
// modified flag.
#include <gtest/gtest.h>

#include <cstring>

#include "solution/Comentarios.h"
#include "solution/SolucionPrueba.h"

using namespace escuela_prueba;

namespace {

class ComentariosTest : public EscuelaPrueba {
 protected:
  void SetUp() override {
    EscuelaPrueba::SetUp();
    a_ = Grupo("1A");
    b_ = Grupo("1B");
    c_ = Grupo("2A");
    DatosModificados = false;
  }
  std::string Individual(int g) { return LeeComentariosVista(Grupos, g).Individual; }
  int a_ = 0, b_ = 0, c_ = 0;
};

TEST_F(ComentariosTest, PatronAplicaAVariosGrupos) {
  struct Caso {
    const char* patron;
    bool a, b, c;
  };
  const Caso casos[] = {
      {"1A", true, false, false}, {"*", true, true, true},
      {"1*", true, true, false},  {"*A", true, false, true},
      {"", false, false, false},  {"1Axyz", false, false, false},  // read as "1Axy"
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.patron);
    SetUp();
    // Each case runs on a fresh fixture, and the store must return true exactly when the pattern
    // matched a group: "1*" matches 1A and 1B but not 2A.
    EXPECT_TRUE(GuardaComentariosVista(Grupos, "", "nota", k.patron) == (k.a || k.b || k.c));
    EXPECT_EQ(Individual(a_) == "nota", k.a);
    EXPECT_EQ(Individual(b_) == "nota", k.b);
    EXPECT_EQ(Individual(c_) == "nota", k.c);
  }
}

TEST_F(ComentariosTest, VacioNoBorraYLimites) {
  GuardaComentariosVista(Grupos, "", "antigua", "1A");
  EXPECT_TRUE(DatosModificados);
  DatosModificados = false;
  // An empty individual text returns false and leaves both the old note and the modified flag as
  // they were.
  EXPECT_FALSE(GuardaComentariosVista(Grupos, "", "", "1A"));
  EXPECT_EQ(Individual(a_), "antigua");
  EXPECT_FALSE(DatosModificados);
  // 300 characters keep 299 and the terminator; the solution comment keeps 1,190.
  GuardaComentariosVista(Grupos, std::string(1500, 's'), std::string(300, 'x'), "1A");
  EXPECT_EQ(Individual(a_), std::string(299, 'x'));
  EXPECT_EQ(std::strlen(ComentarioSolucion), 1190u);
  // Whatever the input length, the comment buffer's last byte stays the terminator.
  EXPECT_EQ(BufComentario[TamComentario - 1], 0);
}

TEST_F(ComentariosTest, LineasYUltimaLineaVacia) {
  GuardaComentariosVista(Grupos, "uno\ndos\n", "a\nb", "1A");
  // The stored solution text uses CRLF line ends; the view reads them back as LF and drops the
  // empty last line.
  EXPECT_EQ(std::string(ComentarioSolucion), "uno\r\ndos\r\n");
  const TComentariosVista v = LeeComentariosVista(Grupos, a_);
  EXPECT_EQ(v.Solucion, "uno\ndos");
  EXPECT_EQ(v.Individual, "a\nb");
  EXPECT_EQ(v.Aplicar, "1A");
  // The same texts again change nothing.
  DatosModificados = false;
  // Storing identical texts again returns false and leaves the flag false, so only real changes
  // count as modifications.
  EXPECT_FALSE(GuardaComentariosVista(Grupos, "uno\ndos\n", "a\nb", "1A"));
  EXPECT_FALSE(DatosModificados);
}

}  // namespace
