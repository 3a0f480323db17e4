// The designer's work on a layout without its widgets.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "files/ConfigCelda.h"
#include "model/Modelo.h"
#include "printing/DisenoCelda.h"

namespace {

// Every test gets NumHoras set to 6 and its earlier value put back afterwards. All ConfigCeldas
// entries are reset to a default TConfigCelda after each test, so a layout written by one test is
// not seen by the next.
class DisenoCeldaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    guardadas_ = NumHoras;
    NumHoras = 6;
  }
  void TearDown() override {
    NumHoras = guardadas_;
    for (TConfigCelda& c : ConfigCeldas) c = TConfigCelda{};
  }
  // Holds the NumHoras value found at SetUp so that TearDown can restore it.
  int32_t guardadas_ = 6;
};

TEST_F(DisenoCeldaTest, ElementosPorCodigoExacto) {
  EXPECT_EQ(NumeroElemento("Pref"), 1);
  EXPECT_EQ(NumeroElemento("As4"), 2);
  EXPECT_EQ(NumeroElemento("Gr"), 8);
  EXPECT_EQ(NumeroElemento("Gru"), 12);
  EXPECT_EQ(NumeroElemento("DG"), 20);
  // The designer matches case and all: these are no elements.
  for (const char* c : {"as4", "AS4", ".", "", "G", "Grup"}) EXPECT_EQ(NumeroElemento(c), 0) << c;
  // Every element's code gives back its own number.
  for (int n = 1; n <= NumElementosCelda; ++n)
    EXPECT_EQ(NumeroElemento(kElementosCelda[n - 1].Codigo), n);
}

// A width or height under ten falls back to 150 or 25, and each is judged apart from the other. So
// {9, 24} gives 150 by 24, and {0, -3} gives 150 by 25. The {10, 10} case shows that ten itself is
// kept.
TEST_F(DisenoCeldaTest, BandaBajoDiezTomaLosTamanosDeApertura) {
  struct Caso {
    int ancho, alto, eAncho, eAlto;
  } casos[] = {
      {92, 24, 92, 24}, {9, 24, 150, 24}, {92, 9, 92, 25}, {0, -3, 150, 25}, {10, 10, 10, 10}};
  for (const Caso& c : casos) {
    TConfigCelda cfg;
    cfg.AnchoCelda = c.ancho;
    cfg.AltoLinea = c.alto;
    EXPECT_EQ(AnchoBanda(cfg), c.eAncho);
    EXPECT_EQ(AltoBanda(cfg), c.eAlto);
  }
}

// Only leading digits are read. "10 pt" gives 10 and "9.5" gives 9, while a leading space, a sign
// or no digits give 0. A run of digits too long to hold comes back as 999999.
TEST_F(DisenoCeldaTest, TamanoTecleado) {
  struct Caso {
    const char* texto;
    int tamano;
  } casos[] = {{"12", 12}, {"10 pt", 10}, {"9.5", 9},
               {"", 0},    {"abc", 0},    {" 12", 0},
               {"0", 0},   {"-4", 0},     {"99999999999999", 999999}};
  for (const Caso& c : casos) EXPECT_EQ(TamanoTecleado(c.texto), c.tamano) << c.texto;
  // Only sizes a font can take are applied.
  EXPECT_FALSE(TamanoAplicable(0));
  EXPECT_TRUE(TamanoAplicable(1));
  EXPECT_TRUE(TamanoAplicable(MaxTamanoFuente));
  EXPECT_FALSE(TamanoAplicable(MaxTamanoFuente + 1));
}

// The first hour may equal the last but may not come after it.
TEST_F(DisenoCeldaTest, HorasHaciaDelante) {
  EXPECT_TRUE(HorasValidas(1, 6));
  EXPECT_TRUE(HorasValidas(3, 3));
  EXPECT_FALSE(HorasValidas(4, 3));
}

// The teacher view's defaults use entries 0 and 2; written back they take 0 and 1 and
// the rest is cleared with the font of the other texts.
TEST_F(DisenoCeldaTest, OKCompactaLasEntradas) {
  // The teacher view's defaults are loaded first, so that entries 0 and 2 hold the codes and rects
  // checked below.
  PonDefectosVista(ConfigProf);
  TConfigCelda& c = ConfigCeldas[ConfigProf];
  std::strcpy(c.Fuentes[FuenteOtrosTextos].Nombre, "Courier New");
  c.Fuentes[FuenteOtrosTextos].Tamano = 11;
  std::vector<TElementoColocado> colocados;
  // Sizes 9 and 11 (9 + i) mark each placed element, so that after compaction entry 2's font can
  // be seen to have moved to slot 1.
  for (int i : {0, 2}) {
    TElementoColocado e;
    e.Numero = NumeroElemento(c.CodigoElemento[i]);
    e.Rect = c.RectElemento[i];
    e.Fuente = c.Fuentes[i];
    e.Fuente.Tamano = 9 + i;
    colocados.push_back(e);
  }
  EscribeElementos(c, colocados);
  EXPECT_STREQ(c.CodigoElemento[0], "As4");
  EXPECT_STREQ(c.CodigoElemento[1], "Gr");
  // Gr keeps the rect it had at entry 2 (48 to 88) when it moves to slot 1.
  EXPECT_EQ(c.RectElemento[1].Left, 48);
  EXPECT_EQ(c.RectElemento[1].Right, 88);
  EXPECT_EQ(c.Fuentes[0].Tamano, 9);
  EXPECT_EQ(c.Fuentes[1].Tamano, 11);
  // Every code byte of the cleared entries must be zero, not just the first. Their font is a copy
  // of FuenteOtrosTextos, set above to Courier New 11.
  for (int i = 2; i < MaxElementosCelda; ++i) {
    SCOPED_TRACE(i);
    for (int k = 0; k < TamCodigoElemento; ++k) EXPECT_EQ(c.CodigoElemento[i][k], 0);
    EXPECT_STREQ(c.Fuentes[i].Nombre, "Courier New");
    EXPECT_EQ(c.Fuentes[i].Tamano, 11);
  }
}

// Indices 0 to 12 get the numbers 1 to 13, and then indices 1 and 2 become 0 and 21. That leaves
// eleven valid elements for ten entries. Index 3 (number 4) fills entry 1, index 11 (number 12)
// fills entry 9, and index 12 is dropped.
TEST_F(DisenoCeldaTest, NoMasDeDiezNiNumerosFueraDeTabla) {
  TConfigCelda c;
  std::vector<TElementoColocado> colocados(13);
  for (std::size_t i = 0; i < colocados.size(); ++i)
    colocados[i].Numero = static_cast<int>(i % 20) + 1;
  colocados[1].Numero = 0;  // skipped
  colocados[2].Numero = 21;
  EscribeElementos(c, colocados);
  EXPECT_STREQ(c.CodigoElemento[0], "Pref");
  EXPECT_STREQ(c.CodigoElemento[1], "As40");  // 0 and 21 are skipped
  EXPECT_STREQ(c.CodigoElemento[9], "Gru");   // the eleventh valid one (Au4) finds no entry
}

// A deleted entry holds "." rather than an empty code. Indexes 10 and -1 are outside the table and
// change nothing, which entry 0 still being "As4" confirms.
TEST_F(DisenoCeldaTest, BorrarDejaUnPunto) {
  PonDefectosVista(ConfigGrupo);
  TConfigCelda& c = ConfigCeldas[ConfigGrupo];
  BorraElemento(c, 1);
  EXPECT_STREQ(c.CodigoElemento[1], ".");
  BorraElemento(c, 10);  // outside: nothing
  BorraElemento(c, -1);
  EXPECT_STREQ(c.CodigoElemento[0], "As4");
}

}  // namespace
