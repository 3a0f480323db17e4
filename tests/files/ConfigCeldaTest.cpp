/*
 * Tests the cell layout records (TConfigCelda): the per-view defaults from PonDefectosVista and
 * IniciaConfigCelda, and the hour resets and clipping against the global NumHoras. They also cover
 * the fixed little-endian byte image written by EscribeConfigCelda and read by LeeConfigCelda,
 * with and without the font records. Images are checked at fixed offsets through local helpers.
 * Reads are checked by writing the result again and comparing it with a clean image, so any field
 * taken wrongly shows as a byte difference. The fixture pins NumHoras to 6, and its teardown
 * restores it and clears the global ConfigCeldas that ConDefectos fills.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "files/ConfigCelda.h"
#include "model/Modelo.h"
#include "platform/BinaryIO.h"
#include "platform/FixedText.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Little-endian assembly: the top byte is widened to uint32 before its 24-bit shift, so a byte of
// 0x80 or more cannot shift into the sign bit of int. Bytes 0x88, 0, 0, 0 give 136.
int32_t I32At(const Bytes& b, std::size_t off) {
  return static_cast<int32_t>(b[off] | (b[off + 1] << 8) | (b[off + 2] << 16) |
                              (static_cast<uint32_t>(b[off + 3]) << 24));
}
// Reinterprets the same four bytes as a float; 210.0f is stored as 0x43520000.
float F32At(const Bytes& b, std::size_t off) {
  return std::bit_cast<float>(static_cast<uint32_t>(I32At(b, off)));
}
// Inverse of I32At, low byte first. The cast to uint32 makes the shifts of negative values well
// defined.
void PutI32(Bytes& b, std::size_t off, int32_t v) {
  for (int k = 0; k < 4; ++k)
    b[off + k] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * k));
}
// Writes the raw bit pattern, so NaN and infinity can be planted in an image.
void PutF32(Bytes& b, std::size_t off, float v) {
  PutI32(b, off, std::bit_cast<int32_t>(v));
}
// The expected values such as "As4" in a 5-byte field show that the text ends at the first zero
// byte.
std::string TextAt(const Bytes& b, std::size_t off, std::size_t width) {
  return std::string(plat::fieldView(reinterpret_cast<const char*>(b.data() + off), width));
}

// One record without its fonts; the size is TamConfigCelda.
Bytes Escribe(const TConfigCelda& c) {
  plat::BinaryWriter w;
  EscribeConfigCelda(w, c);
  return w.take();
}

// Works through the global array: the defaults land in ConfigCeldas[indice] and a copy is
// returned, which TearDown later wipes.
TConfigCelda ConDefectos(int indice) {
  PonDefectosVista(indice);
  return ConfigCeldas[indice];
}

class ConfigCeldaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    guardadas_ = NumHoras;
    NumHoras = 6;
  }
  void TearDown() override {
    NumHoras = guardadas_;
    // Clears every global layout so that defaults set in one test do not carry into the next.
    for (TConfigCelda& c : ConfigCeldas) c = TConfigCelda{};
  }
  int32_t guardadas_ = 6;
};

// ------------------------------------------------------------------ defaults

struct VistaDefecto {
  int indice;
  // Only the first three entries are listed; entries from 3 up are checked separately to hold "."
  // and an empty rectangle.
  const char* codigos[3];
  TRectElemento rects[3];
  int32_t anchoCelda;
};

// Group views carry subject and professor codes, professor views carry subject and group, and room
// views carry all three. The room views are therefore wider, 136 against 92.
TEST_F(ConfigCeldaTest, ViewDefaultsGiveEachViewItsElements) {
  const VistaDefecto casos[] = {
      {ConfigGrupo, {"As4", "Pr4", "."}, {{4, 4, 44, 20}, {48, 4, 88, 20}, {}}, 92},
      {ConfigGrupos, {"As4", "Pr4", "."}, {{4, 4, 42, 20}, {48, 4, 88, 20}, {}}, 92},
      {ConfigProf, {"As4", ".", "Gr"}, {{4, 4, 44, 20}, {}, {48, 4, 88, 20}}, 92},
      {ConfigProfes, {"As4", ".", "Gr"}, {{4, 4, 44, 20}, {}, {48, 4, 88, 20}}, 92},
      {ConfigAula, {"As4", "Pr4", "Gr"}, {{4, 4, 44, 20}, {48, 4, 88, 20}, {92, 4, 132, 20}}, 136},
      {ConfigAulas, {"As4", "Pr4", "Gr"}, {{4, 4, 44, 20}, {48, 4, 88, 20}, {92, 4, 132, 20}}, 136},
  };
  for (const VistaDefecto& caso : casos) {
    SCOPED_TRACE(caso.indice);
    ConfigCeldas[caso.indice].RectElemento[5] = {1, 2, 3, 4};  // the defaults clear every rectangle
    const TConfigCelda c = ConDefectos(caso.indice);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(plat::fieldString(c.CodigoElemento[i]), caso.codigos[i]) << "entry " << i;
      EXPECT_EQ(c.RectElemento[i].Left, caso.rects[i].Left);
      EXPECT_EQ(c.RectElemento[i].Top, caso.rects[i].Top);
      EXPECT_EQ(c.RectElemento[i].Right, caso.rects[i].Right);
      EXPECT_EQ(c.RectElemento[i].Bottom, caso.rects[i].Bottom);
    }
    for (int i = 3; i < MaxElementosCelda; ++i) {
      EXPECT_EQ(plat::fieldString(c.CodigoElemento[i]), ".");
      EXPECT_EQ(c.RectElemento[i].Right, 0);
      EXPECT_EQ(c.RectElemento[i].Left, 0);
    }
    EXPECT_EQ(c.AnchoCelda, caso.anchoCelda);
  }
}

// IniciaConfigCelda sets only the common fields. Orientation, entity and fonts are preset here to
// prove it keeps them, and UltimaHora follows NumHoras at the time of the call.
TEST_F(ConfigCeldaTest, CommonDefaultsAndWhatTheyLeaveAlone) {
  TConfigCelda c;
  c.OrientacionHoja = 1;
  c.EntidadSel = 17;
  plat::setField(c.Fuentes[3].Nombre, "Courier New");
  c.Fuentes[3].Estilo = EstiloNegrita;
  NumHoras = 9;
  IniciaConfigCelda(&c);
  EXPECT_EQ(c.NumLineas, 2);
  EXPECT_EQ(c.AltoLinea, 24);
  EXPECT_EQ(c.AnchoCelda, 92);
  EXPECT_EQ(c.PrimeraHora, 1);
  EXPECT_EQ(c.UltimaHora, 9);  // NumHoras of the moment
  EXPECT_EQ(c.DibujarLineas, 1);
  EXPECT_EQ(c.Borrador, 0);
  EXPECT_EQ(c.VerColor, 1);
  EXPECT_EQ(c.AnadirLista + c.AnadirComentarios + c.UnoPorHoja + c.AjustarCeldas +
                c.AcumularGrupos + c.RepetirEnCeldas,
            0);
  EXPECT_EQ(c.MitadSel, 0);
  EXPECT_EQ(c.DiaSel, 0);
  EXPECT_EQ(c.FranjaSel, 0);
  EXPECT_EQ(c.SesionSel, -11);
  EXPECT_EQ(c.FilaPapel, 7);
  EXPECT_EQ(c.AnchoHoja, 210.0f);
  EXPECT_EQ(c.AltoHoja, 297.0f);
  EXPECT_EQ(c.ColumnasHoja, 1);
  EXPECT_EQ(c.MargenSupHoja, 10.0f);
  EXPECT_EQ(c.MargenIzqHoja, 10.0f);
  EXPECT_EQ(c.MargenInfHoja, 10.0f);
  EXPECT_EQ(c.MargenDerHoja, 10.0f);
  // Untouched by the defaults.
  EXPECT_EQ(c.OrientacionHoja, 1);
  EXPECT_EQ(c.EntidadSel, 17);
  EXPECT_EQ(plat::fieldString(c.Fuentes[3].Nombre), "Courier New");
  EXPECT_EQ(c.Fuentes[3].Estilo, EstiloNegrita);
  // A null record is accepted and does nothing.
  IniciaConfigCelda(nullptr);  // harmless
}

// Kinds 1 to 6 map in the order Prof, Grupo, Aula, Profes, Grupos, Aulas; 0 and 7 give -1.
TEST_F(ConfigCeldaTest, ViewKindNumbersMapToTheFixedOrder) {
  const int esperado[] = {-1,           ConfigProf,   ConfigGrupo, ConfigAula,
                          ConfigProfes, ConfigGrupos, ConfigAulas, -1};
  for (int vista = 0; vista <= 7; ++vista) EXPECT_EQ(IndiceConfigVista(vista), esperado[vista]);
}

// Both modes reset every layout to hours 1..NumHoras. Only the true mode also sets NumLineas to 1.
TEST_F(ConfigCeldaTest, HourResetsAfterParametersAndMerge) {
  for (int i = 0; i < NumConfigCeldas; ++i) {
    ConfigCeldas[i].PrimeraHora = 3;
    ConfigCeldas[i].UltimaHora = 4;
    ConfigCeldas[i].NumLineas = 5;
  }
  NumHoras = 11;
  ReponeHorasConfigCeldas(false);
  for (const TConfigCelda& c : ConfigCeldas) {
    EXPECT_EQ(c.PrimeraHora, 1);
    EXPECT_EQ(c.UltimaHora, 11);
    EXPECT_EQ(c.NumLineas, 5);
  }
  ReponeHorasConfigCeldas(true);
  for (const TConfigCelda& c : ConfigCeldas) EXPECT_EQ(c.NumLineas, 1);
}

// ------------------------------------------------------------------ stored form

// Hours past the day or running backwards are clipped to it; nothing else changes.
TEST_F(ConfigCeldaTest, HoursAreClippedToTheDayAndTheRestKept) {
  struct Caso {
    int primera, ultima, horasDia;
    int primeraEsperada, ultimaEsperada;
  };
  const Caso casos[] = {
      {1, 8, 6, 1, 6},   // past the day
      {7, 8, 6, 6, 6},   // wholly past it
      {5, 3, 6, 3, 3},   // backwards: the last hour stays
      {2, 5, 6, 2, 5},   // within: as it was
      {-3, 0, 6, 1, 1},  // nothing sensible: the first hour
  };
  // For {5, 3} the first hour moves down to the last, giving 3..3; for {-3, 0} both become 1. The
  // image comparison proves that AnchoCelda 130 and the code in entry 3 survive.
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.primera) + ".." + std::to_string(c.ultima));
    NumHoras = c.horasDia;
    TConfigCelda config;
    IniciaConfigCelda(&config);
    config.AnchoCelda = 130;
    plat::setField(config.CodigoElemento[3], "Au");
    config.PrimeraHora = c.primera;
    config.UltimaHora = c.ultima;
    TConfigCelda esperado = config;
    esperado.PrimeraHora = c.primeraEsperada;
    esperado.UltimaHora = c.ultimaEsperada;
    RecortaHorasConfigCelda(config);
    EXPECT_EQ(config.PrimeraHora, c.primeraEsperada);
    EXPECT_EQ(config.UltimaHora, c.ultimaEsperada);
    auto imagen = [](const TConfigCelda& x) {
      plat::BinaryWriter w;
      EscribeConfigCelda(w, x);
      return w.take();
    };
    EXPECT_EQ(imagen(config), imagen(esperado));
  }
}

// A layout kept for a school with another day: the whole old day becomes the whole new
// day; a range the user narrowed stays, clipped to the new day.
TEST_F(ConfigCeldaTest, KeptLayoutsShowEveryHourOfTheNewDay) {
  struct Caso {
    int primera, ultima, horasAntes, horasDia;
    int primeraEsperada, ultimaEsperada;
  };
  const Caso casos[] = {
      {1, 6, 6, 8, 1, 8},  // the whole day, longer
      {3, 6, 6, 8, 3, 8},  // to the end of the day, from the third hour
      {2, 5, 6, 8, 2, 5},  // narrowed: kept
      {1, 8, 8, 6, 1, 6},  // the whole day, shorter
      {7, 8, 8, 6, 6, 6},  // past the shorter day: clipped
      {2, 4, 8, 6, 2, 4},  // narrowed, within: kept
      {1, 9, 6, 8, 1, 8},  // past the old day's end too
      {1, 6, 0, 8, 1, 6},  // no day before: only clipped
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.primera) + ".." + std::to_string(c.ultima) + " " +
                 std::to_string(c.horasAntes) + "->" + std::to_string(c.horasDia));
    NumHoras = c.horasDia;
    TConfigCelda config;
    IniciaConfigCelda(&config);
    config.AnchoCelda = 130;
    config.PrimeraHora = c.primera;
    config.UltimaHora = c.ultima;
    // A range that reached the old day's last hour, or went past it, is stretched to the new day's
    // end; any other range is only clipped. For {3, 6, 6 to 8}, 6 was the old end, so the result
    // is 3..8. For {7, 8, 8 to 6}, it becomes 6..6. With horasAntes 0, {1, 6} stays 1..6.
    LlevaHorasConfigCelda(config, c.horasAntes);
    EXPECT_EQ(config.PrimeraHora, c.primeraEsperada);
    EXPECT_EQ(config.UltimaHora, c.ultimaEsperada);
    EXPECT_EQ(config.AnchoCelda, 130);
  }
}

TEST_F(ConfigCeldaTest, DefaultRecordLiesAtTheOffsetsOfTheStoredForm) {
  TConfigCelda c = ConDefectos(ConfigAula);
  c.OrientacionHoja = 1;
  c.EntidadSel = 3;
  const Bytes b = Escribe(c);
  // Layout: three int32 values, ten 5-byte codes from 12, two zero bytes at 62, and ten 16-byte
  // rectangles from 64. Then the hours at 224 and 228, nine flag bytes from 232 and three padding
  // bytes, sheet fields from 244 to 283, zeros to 367, four selection int32 values from 368, and
  // zero font references up to 431.
  ASSERT_EQ(b.size(), TamConfigCelda);
  EXPECT_EQ(I32At(b, 0), 2);
  EXPECT_EQ(I32At(b, 4), 24);
  EXPECT_EQ(I32At(b, 8), 136);
  EXPECT_EQ(TextAt(b, 12, 5), "As4");
  EXPECT_EQ(TextAt(b, 17, 5), "Pr4");
  EXPECT_EQ(TextAt(b, 22, 5), "Gr");
  EXPECT_EQ(TextAt(b, 27, 5), ".");
  EXPECT_EQ(b[15], 0);  // zero-filled after the terminator
  EXPECT_EQ(b[16], 0);
  EXPECT_EQ(b[62], 0);
  EXPECT_EQ(b[63], 0);
  const int32_t rect2[] = {92, 4, 132, 20};
  // Entry 2's rectangle begins at 64 + 2 * 16 = 96, with Left, Top, Right and Bottom each 4 bytes.
  for (int k = 0; k < 4; ++k) EXPECT_EQ(I32At(b, 64 + 2 * 16 + 4 * k), rect2[k]);
  EXPECT_EQ(I32At(b, 224), 1);
  EXPECT_EQ(I32At(b, 228), 6);
  const uint8_t banderas[] = {1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  for (int k = 0; k < 12; ++k) EXPECT_EQ(b[232 + k], banderas[k]) << "byte " << 232 + k;
  EXPECT_EQ(I32At(b, 244), 0);
  EXPECT_EQ(I32At(b, 248), 7);
  EXPECT_EQ(I32At(b, 252), 1);
  EXPECT_EQ(F32At(b, 256), 210.0f);
  EXPECT_EQ(F32At(b, 260), 297.0f);
  EXPECT_EQ(I32At(b, 264), 1);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(F32At(b, 268 + 4 * k), 10.0f);
  for (std::size_t k = 284; k < 368; ++k) EXPECT_EQ(b[k], 0) << "reserved byte " << k;
  EXPECT_EQ(I32At(b, 368), 3);
  EXPECT_EQ(I32At(b, 372), 0);
  EXPECT_EQ(I32At(b, 376), 0);
  EXPECT_EQ(I32At(b, 380), -11);
  for (std::size_t k = 384; k < 432; ++k) EXPECT_EQ(b[k], 0) << "font reference byte " << k;
}

// Every field set away from its default, so that a field read from the wrong place
// or not at all shows.
TConfigCelda Distinta() {
  // Each rectangle entry gets distinct values, e.g. entry 4 gives {4, 104, -9, 1004}. Codes stay
  // within four characters so that each fits its 5-byte field with a terminator.
  TConfigCelda c;
  c.NumLineas = 7;
  c.AltoLinea = 31;
  c.AnchoCelda = 140;
  const char* codigos[] = {"Pref", "As8", "As40", "Pr40", "Dep", "Tur", "Niv", "Cur", "NAI", "DG"};
  for (int i = 0; i < MaxElementosCelda; ++i) {
    plat::setField(c.CodigoElemento[i], codigos[i]);
    c.RectElemento[i] = {i, i + 100, -i - 5, 1000 + i};
  }
  c.PrimeraHora = 2;
  c.UltimaHora = 17;
  c.DibujarLineas = 0;
  c.Borrador = 1;
  c.VerColor = 0;
  c.AnadirLista = 1;
  c.AnadirComentarios = 1;
  c.UnoPorHoja = 1;
  c.AjustarCeldas = 1;
  c.AcumularGrupos = 1;
  c.RepetirEnCeldas = 1;
  c.MitadSel = 1;
  c.FilaPapel = 42;
  c.OrientacionHoja = 1;
  c.AnchoHoja = 215.9f;
  c.AltoHoja = 279.4f;
  c.ColumnasHoja = 3;
  c.MargenSupHoja = 1.5f;
  c.MargenIzqHoja = 2.5f;
  c.MargenInfHoja = 0.0f;
  c.MargenDerHoja = 12.25f;
  c.EntidadSel = 999;
  c.DiaSel = 6;
  c.FranjaSel = 39;
  c.SesionSel = 19999;
  return c;
}

TEST_F(ConfigCeldaTest, RecordRoundTripsFieldByFieldAndByteForByte) {
  const TConfigCelda original = Distinta();
  const Bytes b = Escribe(original);
  EXPECT_EQ(I32At(b, 0), 7);
  EXPECT_EQ(TextAt(b, 12 + 3 * 5, 5), "Pr40");
  // Entry 9's Bottom lies at 64 + 144 + 12 = 220 and holds 1000 + 9.
  EXPECT_EQ(I32At(b, 64 + 9 * 16 + 12), 1009);
  EXPECT_EQ(b[240], 1);
  EXPECT_EQ(I32At(b, 248), 42);
  EXPECT_EQ(F32At(b, 280), 12.25f);
  EXPECT_EQ(I32At(b, 368), 999);
  EXPECT_EQ(I32At(b, 380), 19999);

  // Reading into a record preset with other defaults proves that every field comes from the data,
  // since rewriting it gives the same bytes.
  TConfigCelda leida = ConDefectos(ConfigGrupo);
  plat::BinaryReader r(b);
  ASSERT_TRUE(LeeConfigCelda(r, leida));
  EXPECT_EQ(r.position(), TamConfigCelda);
  EXPECT_EQ(leida.NumLineas, 7);
  EXPECT_EQ(leida.RectElemento[4].Left, 4);
  EXPECT_EQ(leida.RectElemento[4].Right, -9);
  EXPECT_EQ(leida.MargenDerHoja, 12.25f);
  EXPECT_EQ(leida.SesionSel, 19999);
  EXPECT_EQ(Escribe(leida), b);
}

TEST_F(ConfigCeldaTest, WholeStoredLayoutWithFontsRoundTrips) {
  TConfigCelda c = Distinta();
  for (int i = 0; i < NumFuentesCelda; ++i) {
    plat::setField(c.Fuentes[i].Nombre, "Fuente " + std::to_string(i));
    c.Fuentes[i].Tamano = 6 + i;
    // 0x010203 * 12 is 0x0C1824, so no colour reaches the 0x80000000 range that the font reader
    // turns to 0.
    c.Fuentes[i].Color = 0x010203 * (i + 1);
    c.Fuentes[i].Estilo = EstiloCursiva | EstiloNegrita;
  }
  plat::BinaryWriter w;
  EscribeConfigCeldaArchivo(w, c);
  const Bytes b = w.take();
  // The file form adds eleven 112-byte font records after the 432-byte record. Each holds a colour
  // at 0, a 100-byte face at 4, the size at 104 and an unused int32 at 108.
  ASSERT_EQ(b.size(), TamConfigCeldaArchivo);
  // The other texts' font first, then entries 0 to 9; entry 10 is not stored.
  EXPECT_EQ(I32At(b, 432), 0x010203 * 12);
  EXPECT_EQ(TextAt(b, 436, 100), "Fuente 11");
  EXPECT_EQ(I32At(b, 536), 17);
  EXPECT_EQ(I32At(b, 540), 0);
  EXPECT_EQ(TextAt(b, 432 + 112 + 4, 100), "Fuente 0");
  EXPECT_EQ(TextAt(b, 432 + 10 * 112 + 4, 100), "Fuente 9");

  TConfigCelda leida = ConDefectos(ConfigProf);
  plat::BinaryReader r(b);
  ASSERT_TRUE(LeeConfigCeldaArchivo(r, leida));
  EXPECT_TRUE(r.atEnd());
  for (int i : {0, 5, 9, 11}) {
    EXPECT_EQ(plat::fieldString(leida.Fuentes[i].Nombre), "Fuente " + std::to_string(i));
    EXPECT_EQ(leida.Fuentes[i].Tamano, 6 + i);
    EXPECT_EQ(leida.Fuentes[i].Color, 0x010203 * (i + 1));
    EXPECT_EQ(leida.Fuentes[i].Estilo, 0) << "a stored font comes back regular";
  }
  // The font that is not stored comes back named Arial.
  EXPECT_EQ(plat::fieldString(leida.Fuentes[FuenteSinUso].Nombre), "Arial");
  plat::BinaryWriter otra;
  EscribeConfigCeldaArchivo(otra, leida);
  EXPECT_EQ(otra.data(), b);
}

TEST_F(ConfigCeldaTest, ReservedAreasAndReferencesAreNotTakenFromTheFile) {
  Bytes b = Escribe(Distinta());
  // The reader ignores these areas. Junk there still rewrites to the clean image, and the font
  // name already in the record is kept.
  for (std::size_t k = 284; k < 368; ++k) b[k] = 0xA5;  // reserved and entity reference
  for (std::size_t k = 384; k < 432; ++k) b[k] = 0x5A;  // font references
  b[62] = b[63] = b[241] = b[242] = b[243] = 0xEE;      // padding
  TConfigCelda leida = ConDefectos(ConfigGrupo);
  plat::setField(leida.Fuentes[2].Nombre, "Tahoma");
  plat::BinaryReader r(b);
  ASSERT_TRUE(LeeConfigCelda(r, leida));
  EXPECT_EQ(plat::fieldString(leida.Fuentes[2].Nombre), "Tahoma");
  EXPECT_EQ(Escribe(leida), Escribe(Distinta()));
}

struct FueraDeRango {
  const char* nombre;
  std::size_t desplazamiento;
  // desplazamiento is the byte offset the value is planted at; esReal chooses PutF32 of real over
  // PutI32 of valor.
  int32_t valor;  // written as int32 (or as a float bit pattern when esReal)
  bool esReal;
  float real;
};

TEST_F(ConfigCeldaTest, OutOfRangeValuesKeepTheirDefaults) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const FueraDeRango casos[] = {
      {"NumLineas 0", 0, 0, false, 0},
      {"NumLineas 11", 0, 11, false, 0},
      {"AltoLinea negative", 4, -24, false, 0},
      {"AnchoCelda huge", 8, 1 << 30, false, 0},
      {"rectangle far away", 64 + 4, 1 << 20, false, 0},
      {"PrimeraHora 0", 224, 0, false, 0},
      {"UltimaHora 21", 228, 21, false, 0},
      {"MitadSel 2", 244, 2, false, 0},
      {"FilaPapel 43", 248, 43, false, 0},
      {"FilaPapel -1", 248, -1, false, 0},
      {"OrientacionHoja 2", 252, 2, false, 0},
      {"AnchoHoja NaN", 256, 0, true, nan},
      {"AltoHoja infinite", 260, 0, true, inf},
      {"AltoHoja 0", 260, 0, true, 0.0f},
      {"ColumnasHoja 0", 264, 0, false, 0},
      {"MargenSupHoja negative", 268, 0, true, -1.0f},
      {"MargenDerHoja NaN", 280, 0, true, nan},
      {"EntidadSel 1000", 368, 1000, false, 0},
      {"DiaSel 7", 372, 7, false, 0},
      {"FranjaSel -1", 376, -1, false, 0},
      {"SesionSel -5", 380, -5, false, 0},
      {"SesionSel 20000", 380, 20000, false, 0},
  };
  const TConfigCelda defectos = ConDefectos(ConfigProf);
  const Bytes limpio = Escribe(defectos);
  // Each rejected value leaves its field as it was before the read, and the read still reports
  // success. Since the rewritten image must equal the clean one, no neighbouring field may be
  // disturbed.
  for (const FueraDeRango& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    Bytes b = limpio;
    if (caso.esReal)
      PutF32(b, caso.desplazamiento, caso.real);
    else
      PutI32(b, caso.desplazamiento, caso.valor);
    TConfigCelda leida = ConDefectos(ConfigProf);
    plat::BinaryReader r(b);
    EXPECT_TRUE(LeeConfigCelda(r, leida));
    EXPECT_EQ(Escribe(leida), limpio);
  }
}

TEST_F(ConfigCeldaTest, FlagsOtherThanZeroOrOneKeepTheirDefaults) {
  const Bytes limpio = Escribe(ConDefectos(ConfigGrupo));
  // Bytes 232 to 240 are the nine flags. A value of 2 in any of them is rejected, and the flag
  // keeps its earlier value.
  for (std::size_t off = 232; off <= 240; ++off) {
    Bytes b = limpio;
    b[off] = 2;
    TConfigCelda leida = ConDefectos(ConfigGrupo);
    plat::BinaryReader r(b);
    EXPECT_TRUE(LeeConfigCelda(r, leida));
    EXPECT_EQ(Escribe(leida), limpio) << "flag at " << off;
  }
}

TEST_F(ConfigCeldaTest, CodeFillingItsFiveBytesIsCutAndTerminated) {
  Bytes b = Escribe(ConDefectos(ConfigGrupo));
  std::memcpy(b.data() + 12, "ABCDE", 5);  // no terminator
  TConfigCelda leida = ConDefectos(ConfigGrupo);
  plat::BinaryReader r(b);
  ASSERT_TRUE(LeeConfigCelda(r, leida));
  // Five stored bytes without a zero keep only four characters plus a terminator. The next code,
  // read from its own offset at 17, is unaffected.
  EXPECT_EQ(plat::fieldString(leida.CodigoElemento[0]), "ABCD");
  EXPECT_EQ(leida.CodigoElemento[0][4], 0);
  EXPECT_EQ(plat::fieldString(leida.CodigoElemento[1]), "Pr4");
}

TEST_F(ConfigCeldaTest, ShortDataKeepsTheFieldsItDoesNotHold) {
  const Bytes entero = Escribe(Distinta());
  // Ends inside the rectangles: what comes before is read, the rest stays.
  Bytes corto(entero.begin(), entero.begin() + 100);
  TConfigCelda leida = ConDefectos(ConfigGrupo);
  plat::BinaryReader r(corto);
  EXPECT_FALSE(LeeConfigCelda(r, leida));
  EXPECT_EQ(leida.NumLineas, 7);
  EXPECT_EQ(plat::fieldString(leida.CodigoElemento[0]), "Pref");
  // The 100 bytes hold rectangles 0 and 1 whole, yet entry 0 keeps the group default 44 rather
  // than -5. The rectangles are taken all together or not at all, and everything after them keeps
  // its earlier value.
  EXPECT_EQ(leida.RectElemento[0].Right, 44);  // the rectangles were not whole
  EXPECT_EQ(leida.SesionSel, -11);

  plat::BinaryReader vacio{Bytes{}};
  TConfigCelda otra = ConDefectos(ConfigGrupo);
  EXPECT_FALSE(LeeConfigCeldaArchivo(vacio, otra));
  EXPECT_EQ(Escribe(otra), Escribe(ConDefectos(ConfigGrupo)));
}

struct FuenteCaso {
  const char* nombre;
  int32_t color;
  const char* cara;
  int32_t tamano;
  int32_t colorEsperado;
  // Null means the expected face is the first 99 characters of larga.
  const char* caraEsperada;
  int32_t tamanoEsperado;
};

TEST_F(ConfigCeldaTest, FontRecordsAreAppliedToAFreshFont) {
  const std::string larga(100, 'x');  // fills the field without a terminator
  // A colour with its top bit set becomes 0, an empty face becomes Arial, and a size of 0, below 0
  // or 100000 becomes 8. A 100-character face with no terminator keeps 99 characters.
  const FuenteCaso casos[] = {
      {"plain", 0x0000FF, "Times New Roman", 12, 0x0000FF, "Times New Roman", 12},
      {"system colour", static_cast<int32_t>(0x80000008), "Arial", 9, 0, "Arial", 9},
      {"no face", 0x123456, "", 10, 0x123456, "Arial", 10},
      {"size 0", 0, "Verdana", 0, 0, "Verdana", 8},
      {"size negative", 0, "Verdana", -11, 0, "Verdana", 8},
      {"size huge", 0, "Verdana", 100000, 0, "Verdana", 8},
      {"face without terminator", 0, larga.c_str(), 10, 0, nullptr, 10},
  };
  for (const FuenteCaso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    Bytes b(TamRegistroFuente, 0);
    PutI32(b, 0, caso.color);
    // The copy is capped at 100 bytes, so larga fills the face field with no terminator.
    std::memcpy(b.data() + 4, caso.cara, std::min<std::size_t>(std::strlen(caso.cara), 100));
    PutI32(b, 104, caso.tamano);
    PutI32(b, 108, 0x7F7F7F7F);  // not used
    TFuente f;
    f.Estilo = EstiloSubrayado;
    plat::BinaryReader r(b);
    ASSERT_TRUE(LeeRegistroFuente(r, f));
    EXPECT_EQ(r.position(), TamRegistroFuente);
    EXPECT_EQ(f.Color, caso.colorEsperado);
    EXPECT_EQ(plat::fieldString(f.Nombre),
              caso.caraEsperada ? caso.caraEsperada : larga.substr(0, 99));
    EXPECT_EQ(f.Tamano, caso.tamanoEsperado);
    // Estilo is not stored, so the underline set beforehand is cleared.
    EXPECT_EQ(f.Estilo, 0);
  }
  Bytes corto(50, 0);
  TFuente f;
  plat::setField(f.Nombre, "Tahoma");
  plat::BinaryReader r(corto);
  // Fifty bytes are less than one record, so the read fails and the font's name stays as it was.
  EXPECT_FALSE(LeeRegistroFuente(r, f));
  EXPECT_EQ(plat::fieldString(f.Nombre), "Tahoma");
}

}  // namespace
