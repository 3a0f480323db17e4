/*
 * Tests the general helpers: pattern matching with a leading or trailing asterisk, reading hours
 * in halves, the elements of a session pattern, trimming blanks, writing into a fixed column, a
 * Shell sort driven by compare and swap callbacks, combinations, factorials and indexed
 * permutations. BusquedasTest uses the model fixture to check the searches by abbreviation, in
 * which a pattern that fits several records gives Indeterminado and a pattern that fits none gives
 * Ninguno.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "support/ModeloPrueba.h"
#include "model/Utilidades.h"

namespace {

TEST(Coincide, PatronesConAsterisco) {
  struct Caso {
    std::string patron, texto;
    int plegar, esperado;
  };
  // A trailing star matches by prefix and a leading one anywhere in the text; a star in the
  // middle, or a second star, is matched as a literal character. plegar set to 1 ignores case, and
  // both strings are cut to 127 characters.
  const Caso casos[] = {
      {"1A", "1A", 0, 1},
      {"*", "", 0, 1},
      {"*", "XYZ", 0, 1},
      {"1*", "1A", 0, 1},
      {"1A*", "1A", 0, 1},
      {"1A*", "1B", 0, 0},
      {"1A*", "1", 0, 0},
      {"*A", "1A", 0, 1},
      {"*X", "AXB", 0, 1},
      {"*AB", "A", 0, 0},
      {"A", "a", 0, 0},
      {"A", "a", 1, 1},
      {"a*", "AB", 1, 1},
      {"A*B", "AXB", 0, 0},
      {"**B", "AB", 0, 0},
      {"\xF1*", "\xD1O", 1, 1},  // Windows-1252 letters fold too
      {"\xF1*", "\xD1O", 0, 0},
      {"", "", 0, 1},
      {"", "A", 0, 0},
      {std::string(200, 'A'), std::string(150, 'A'), 0, 1},  // both cut to 127
      {std::string(126, 'A') + "*", std::string(300, 'A'), 0, 1},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(Coincide(c.patron.c_str(), c.texto.c_str(), c.plegar), c.esperado)
        << c.patron << " / " << c.texto;
}

TEST(HorasAMedias, LeeHorasYMedias) {
  // Digits count as whole hours and a trailing \xBD adds one half. Blanks around the number are
  // skipped, and reading stops at the first other character, so "3x" gives 6 and "x3" gives 0.
  // \xBD followed by more text does not count, and 1234 gives 246, as if 123 were read.
  const std::pair<const char*, int> casos[] = {
      {"", 0},
      {" 3 ", 6},
      {"3x", 6},
      {"\xBD"
       "3",
       0},
      {"\xBD", 1},
      {"2\xBD", 5},
      {"12", 24},
      {"12\xBD", 25},
      {"1\xBD\xBD", 2},
      {"1234", 246},
      {"x3", 0},
      {" 2\xBD", 5},
      {"  ", 0},
  };
  for (const auto& [texto, medias] : casos) EXPECT_EQ(HorasAMedias(texto), medias) << texto;
  EXPECT_EQ(HorasAMedias(nullptr), 0);
}

TEST(ElementoPatron, DevuelveCadaElemento) {
  const char* patron =
      "(2\xBD"
      "2).";
  // Literal characters come back as their code and a number as its half hours: "2\xBD" is 5 and
  // "2" is 4, then 0 past the end.
  const int esperados[] = {'(', 5, 4, ')', '.', 0, 0};
  for (int k = 0; k < 7; ++k) EXPECT_EQ(ElementoPatron(patron, k), esperados[k]) << k;
  EXPECT_EQ(ElementoPatron("\xBD"
                           "1",
                           0),
            1);
  EXPECT_EQ(ElementoPatron("\xBD"
                           "1",
                           1),
            2);
  EXPECT_EQ(ElementoPatron("2a3", 1), 0);  // an unknown character ends the pattern
  EXPECT_EQ(ElementoPatron("2a3", 2), 0);
  EXPECT_EQ(ElementoPatron("23", -1), 0);
  EXPECT_EQ(ElementoPatron(nullptr, 0), 0);
}

TEST(QuitaBlancos, DerechaEIzquierda) {
  char a[] = "  ab c  ";
  // Both trims work in place and return the same buffer, so the second call sees the first one's
  // result.
  EXPECT_STREQ(QuitaBlancosDcha(a), "  ab c");
  EXPECT_STREQ(QuitaBlancosIzq(a), "ab c");
  char b[] = "    ";
  EXPECT_STREQ(QuitaBlancosDcha(b), "");
  char c[] = "   ";
  EXPECT_STREQ(QuitaBlancosIzq(c), "");
}

TEST(EscribeEnColumna, NoPasaDelBuffer) {
  char buf[11];
  std::memset(buf, ' ', 10);
  buf[10] = 0;
  // The text overwrites only its own columns and writes no terminator: "ab" fills columns 3 and 4.
  EscribeEnColumna(buf, "ab", 3, sizeof buf);
  EXPECT_STREQ(buf, "   ab     ");
  // From column 7 only three bytes fit before the terminator at 10, so "123456" becomes "123".
  EscribeEnColumna(buf, "123456", 7, sizeof buf);
  EXPECT_STREQ(buf, "   ab  123");
  // A start past the end, or a negative one, writes nothing.
  EscribeEnColumna(buf, "zz", 20, sizeof buf);
  EscribeEnColumna(buf, "zz", -1, sizeof buf);
  EXPECT_STREQ(buf, "   ab  123");
}

// Sorts keys through the callbacks and gives the original positions in their final order.
std::vector<int> Ordena(const std::vector<int>& claves, int* comparaciones = nullptr) {
  std::vector<int> orden(claves.size());
  for (std::size_t i = 0; i < orden.size(); ++i) orden[i] = static_cast<int>(i);
  int n = 0;
  // OrdenaShell sees only positions: the compare callback reads the keys through orden, and the
  // swap callback moves entries of orden.
  OrdenaShell(
      static_cast<int>(orden.size()),
      [&](int i, int j) {
        ++n;
        const int a = claves[orden[i]], b = claves[orden[j]];
        return a > b ? 1 : a < b ? -1 : 0;
      },
      [&](int i, int j) { std::swap(orden[i], orden[j]); });
  if (comparaciones) *comparaciones = n;
  return orden;
}

TEST(OrdenaShell, EmpatesEnElOrdenDeSusSaltos) {
  int comparaciones = -1;
  EXPECT_EQ(Ordena({7}, &comparaciones), std::vector<int>({0}));
  // A single element needs no comparison.
  EXPECT_EQ(comparaciones, 0);
  EXPECT_EQ(Ordena({}, &comparaciones), std::vector<int>());

  // Not stable: the pass with gap 3 carries entry 4 ahead of entry 2.
  EXPECT_EQ(Ordena({2, 2, 0, 2, 0, 1, 1}), std::vector<int>({4, 2, 6, 5, 0, 1, 3}));
  // Keys 3, 1, 2 sort to positions 1, 2, 0.
  EXPECT_EQ(Ordena({3, 1, 2}), std::vector<int>({1, 2, 0}));

  std::vector<int> claves;
  // 101 keys from (i * 37) % 11 have many ties; the check asks only for ascending keys, not for a
  // stable order.
  for (int i = 0; i < 101; ++i) claves.push_back((i * 37) % 11);
  const std::vector<int> orden = Ordena(claves);
  for (std::size_t i = 1; i < orden.size(); ++i) ASSERT_LE(claves[orden[i - 1]], claves[orden[i]]);
}

TEST(SiguienteCombinacion, RecorreLosPares) {
  unsigned char p[2] = {0, 1};
  // From {0, 1}, the pairs of 0 to 3 advance with the higher member changing last, until {2, 3},
  // the final pair.
  const std::vector<std::pair<int, int>> esperados = {{0, 2}, {1, 2}, {0, 3}, {1, 3}, {2, 3}};
  for (const auto& [a, b] : esperados) {
    EXPECT_GT(SiguienteCombinacion(p, 4, 2), 0);
    EXPECT_EQ(p[0], a);
    EXPECT_EQ(p[1], b);
  }
  // Past the last pair the return drops to 0 or below; with k 0 it is 0 at once.
  EXPECT_LE(SiguienteCombinacion(p, 4, 2), 0);
  EXPECT_EQ(SiguienteCombinacion(p, 4, 0), 0);
}

TEST(Factorial, EnSesentaYCuatroBits) {
  // A negative argument gives 1, the same as 0.
  EXPECT_EQ(Factorial(-3), 1);
  EXPECT_EQ(Factorial(0), 1);
  EXPECT_EQ(Factorial(1), 1);
  EXPECT_EQ(Factorial(5), 120);
  EXPECT_EQ(Factorial(13), 6227020800LL);
  // 20! still fits in a signed 64-bit integer.
  EXPECT_EQ(Factorial(20), 2432902008176640000LL);
}

std::vector<int> Perm(int n, int64_t k) {
  // Every slot starts at 99, so a call that writes nothing can be seen.
  std::vector<unsigned char> out(static_cast<std::size_t>(n), 99);
  Permutacion(n, k, out.data());
  return std::vector<int>(out.begin(), out.end());
}

TEST(Permutacion, OrdenDeLasPermutaciones) {
  // Index 0 is the reverse order and index n! - 1 the identity; the six cases fix the order in
  // between.
  const std::vector<std::vector<int>> tres = {{2, 1, 0}, {1, 2, 0}, {2, 0, 1},
                                              {0, 2, 1}, {1, 0, 2}, {0, 1, 2}};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(Perm(3, k), tres[k]) << k;
  EXPECT_EQ(Perm(1, 0), std::vector<int>({0}));
  EXPECT_EQ(Perm(2, 0), std::vector<int>({0, 1}));
  EXPECT_EQ(Perm(2, 1), std::vector<int>({1, 0}));
  EXPECT_EQ(Perm(4, 23), std::vector<int>({0, 1, 2, 3}));

  std::set<std::vector<int>> distintas;
  // All 24 indices for four members give 24 different orders.
  for (int k = 0; k < 24; ++k) distintas.insert(Perm(4, k));
  EXPECT_EQ(distintas.size(), 24u);
}

TEST(Permutacion, NivelesDeTreceAVeinteMiembros) {
  // Past 32 bits the last index still gives the identity and the first its reverse.
  for (int n : {13, 16, 19, 20}) {
    std::vector<int> identidad(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) identidad[static_cast<std::size_t>(i)] = i;
    // Indices past 32 bits still reach the identity at n! - 1.
    EXPECT_EQ(Perm(n, Factorial(n) - 1), identidad) << n;
    std::vector<int> primera = Perm(n, 0);
    EXPECT_EQ(primera[static_cast<std::size_t>(n) - 1], 0) << n;
    EXPECT_NE(Perm(n, 1), primera);
  }
  std::vector<unsigned char> nada(3, 99);
  // Counts of 0 and 21 leave the output as it was.
  Permutacion(0, 0, nada.data());
  Permutacion(21, 0, nada.data());
  EXPECT_EQ(nada[0], 99);
}

class BusquedasTest : public ModeloPrueba {};

TEST_F(BusquedasTest, BuscaEntidadConPatrones) {
  const int a = NuevaEntidad(Grupos, "3A");
  const int b = NuevaEntidad(Grupos, "3B");
  EXPECT_EQ(BuscaEntidad(Grupos, "3A", -1), a);
  EXPECT_EQ(BuscaEntidad(Grupos, "3B", -1), b);
  // "3*" fits both groups, so the answer is Indeterminado rather than either index.
  EXPECT_EQ(BuscaEntidad(Grupos, "3*", -1), Indeterminado);
  EXPECT_EQ(BuscaEntidad(Grupos, "*B", -1), Indeterminado);
  EXPECT_EQ(BuscaEntidad(Grupos, "4*", -1), Ninguno);
  EXPECT_EQ(BuscaEntidad(Grupos, "", -1), Ninguno);
  // Matching is case-sensitive here: "3a" finds nothing.
  EXPECT_EQ(BuscaEntidad(Grupos, "3a", -1), Ninguno);
  // The excluded record is skipped for the exact match, not for the pattern test,
  // where its own abbreviation matches.
  EXPECT_EQ(BuscaEntidad(Grupos, "3A", a), Indeterminado);
  EXPECT_EQ(BuscaEntidad(Grupos, "3B", a), b);
  EXPECT_EQ(BuscaEntidad(Profesores, "3A", -1), Ninguno);
}

TEST_F(BusquedasTest, BuscaNomAsigSinPatrones) {
  const int m = NuevoNomAsig("MAT");
  NuevoNomAsig("LEN");
  EXPECT_EQ(BuscaNomAsig("MAT", -1), m);
  // The excluded record is skipped, so a name found only there gives Ninguno.
  EXPECT_EQ(BuscaNomAsig("MAT", m), Ninguno);
  // Abbreviations of subject names are compared exactly, so "M*" matches nothing.
  EXPECT_EQ(BuscaNomAsig("M*", -1), Ninguno);
  EXPECT_EQ(BuscaNomAsig("", -1), Ninguno);
}

TEST_F(BusquedasTest, BuscaLineaYBuscaLineaConex) {
  const int mat = NuevoNomAsig("MAT");
  const int g = NuevaEntidad(Grupos, "1A");
  const int ana = NuevaEntidad(Profesores, "ANA");
  NuevaEntidad(Profesores, "LUIS");
  const int l0 = NuevaLinea(mat, g, Indeterminado, Ninguno);  // PROF "*"
  const int l1 = NuevaLinea(mat, g, ana, Ninguno);
  const int l2 = NuevaLinea(Ninguno, g, Ninguno, Ninguno);
  LineasAsig[l1].NCON = 4;

  // l0 was created with Indeterminado as its teacher and takes any teacher name; it is found
  // before l1 even for ANA.
  EXPECT_EQ(BuscaLinea("MAT", "1A", "LUIS"), l0);  // a "*" line takes any teacher
  EXPECT_EQ(BuscaLinea("MAT", "1A", "ANA"), l0);
  // Empty subject and teacher names match the line whose subject and teacher are Ninguno.
  EXPECT_EQ(BuscaLinea("", "1A", ""), l2);
  EXPECT_EQ(BuscaLinea("LEN", "1A", "ANA"), Ninguno);
  EXPECT_EQ(BuscaLinea("MAT", "", "ANA"), Ninguno);
  // l1 has NCON 4, so asking for connection 4 picks it; with 5 the search falls back to the
  // any-teacher line.
  EXPECT_EQ(BuscaLineaConex("MAT", "1A", "ANA", 4), l1);
  EXPECT_EQ(BuscaLineaConex("MAT", "1A", "ANA", 5), l0);

  // An index past its table never addresses it.
  LineasAsig[l0].NomAsig = -4;
  LineasAsig[l1].Grupo = 5000;
  // Out-of-range subject and group indices are not used to look up names, so neither line matches.
  EXPECT_EQ(BuscaLinea("MAT", "1A", "ANA"), Ninguno);
}

}  // namespace
