#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/Condiciones.h"
#include "support/ModeloPrueba.h"

namespace {

class CondicionesTest : public ModeloPrueba {
 protected:
  // The packed code of a text, without its trailing empty entries.
  static std::string Codigo(const char* texto) {
    char c[TamCondicion];
    std::memset(c, 'Q', sizeof c);
    TextoACondicion(c, texto);
    EXPECT_EQ(c[TamCondicion - 1], 0);
    return std::string(c, std::strlen(c));
  }
  static std::string Texto(const std::string& codigo) {
    char c[TamCondicion] = {};
    std::memcpy(c, codigo.data(), codigo.size() < 40 ? codigo.size() : 40);
    char t[TamTextoCondicion];
    CondicionATexto(c, t);
    return t;
  }
  static std::string Cuadro() { return std::string(CeldasSemana, '.'); }
};

TEST_F(CondicionesTest, TextoACodigoYVuelta) {
  struct Caso {
    const char* texto;
    std::string codigo;
    std::string vuelta;
  };
  const Caso casos[] = {
      {"Lx(1,3)", "Ax26", "Lx(1,3)"},
      {"x(0,\xBD)", "@x01", "x(0,\xBD)"},
      {"Lp(2\xBD,4)", "Ap58", "Lp(2\xBD,4)"},
      {"Lx(3,1)", "Ax26", "Lx(1,3)"},
      {"Lx(9,30)", "Ax<<", "Lx(6,6)"},  // held at 2 x NumHoras
      {"B(9)", "@B7@", "B(7)"},
      {"B(0)", "@B1@", "B(1)"},
      {"Mb(2)", "BB2@", "MB(2)"},
      {"LI(1,2)M(4,5)", "AI24Bi8:", "LI(1,2)M(4,5)"},
      {"I(1,2)M(4,5)", "@I24@i8:", "I(1,2)(4,5)"},
      {"2p(4,5)", "2p8:", "2p(4,5)"},
      {"6p(1,2)", "@p24", "p(1,2)"},  // no sixth day of the week
      {"x(3)", "@x06", "x(0,3)"},
      {"L3(1,2)", "A324", "L3(1,2)"},
      {"Alt", "T@@@", "Alt"},
      {"alt, Lx(1,2)", "T@@@Ax24", "Alt\r\nLx(1,2)"},
      {"Lx(1,3)\r\nMp(2,3)", "Ax26Bp46", "Lx(1,3)\r\nMp(2,3)"},
      {"Lx(1,2) Lq(1,2) Mx(1,2)", "Ax24", "Lx(1,2)"},  // q ends the reading
      {"(1,2)", "", ""},
      {"", "", ""},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(Codigo(c.texto), c.codigo) << c.texto;
    EXPECT_EQ(Texto(c.codigo), c.vuelta) << c.texto;
  }
}

TEST_F(CondicionesTest, DiezEntradasComoMucho) {
  std::string once;
  for (int i = 0; i < 11; ++i) once += "x(1,2)";
  std::string diez;
  for (int i = 0; i < 10; ++i) diez += "@x24";
  EXPECT_EQ(Codigo(once.c_str()), diez);

  // A pair that would need the eleventh place keeps only its first entry.
  std::string nueve;
  for (int i = 0; i < 9; ++i) nueve += "x(1,2)";
  EXPECT_EQ(Codigo((nueve + "LI(1,2)M(3,4)").c_str()), diez.substr(0, 36) + "AI24");
}

TEST_F(CondicionesTest, NoLeeMasAllaDeOchentaCaracteres) {
  // Exactly 80 bytes and no terminator: the last range ends at the 80th byte.
  auto texto = std::make_unique<char[]>(80);
  std::memset(texto.get(), ' ', 80);
  std::memcpy(texto.get() + 75, "Lx(1,", 5);
  char c[TamCondicion];
  TextoACondicion(c, texto.get());
  EXPECT_EQ(std::string(c), "Ax02");

  std::memcpy(texto.get() + 70, "Lx(1,2)  I", 10);  // an "I" pair without its second range
  TextoACondicion(c, texto.get());
  EXPECT_EQ(std::string(c), "Ax24");
}

TEST_F(CondicionesTest, LosLectoresDelCodigoNoPasanDeSusCuarentaBytes) {
  // A packed code of 40 bytes without terminator whose last entry is a lone "I".
  auto codigo = std::make_unique<char[]>(40);
  std::memset(codigo.get(), 0, 40);
  std::memcpy(codigo.get() + 36, "AI24", 4);
  char t[TamTextoCondicion];
  CondicionATexto(codigo.get(), t);
  EXPECT_STREQ(t, "\r\nLI(1,2)");
  std::string cuadro = Cuadro();
  CondicionACuadro(cuadro.data(), codigo.get(), 1);
  EXPECT_EQ(cuadro, Cuadro());
  EXPECT_EQ(CuentaCeldasLibres(cuadro.data(), codigo.get()), 60);

  // Values no text can give (read from a file) stay within the destination.
  std::memset(codigo.get(), 0, 40);
  for (int i = 0; i < 10; ++i) std::memcpy(codigo.get() + 4 * i, "1x\xFF\xFF", 4);
  CondicionATexto(codigo.get(), t);
  EXPECT_EQ(std::strlen(t), TamTextoCondicion - 1u);
  char pequeno[8];
  CondicionATexto(codigo.get(), pequeno, sizeof pequeno);
  EXPECT_EQ(std::strlen(pequeno), 7u);
}

TEST_F(CondicionesTest, CondicionACuadroEscribeDiasYTodosLosDias) {
  std::string cuadro = Cuadro();
  char c[TamCondicion];
  TextoACondicion(c, "Lx(1,3) Sx(1,3) 2z(0,6) o(0,1) Mp(5,9)");
  CondicionACuadro(cuadro.data(), c, 0);
  std::string esperado = Cuadro();
  for (int s = 2; s < 6; ++s) esperado[s] = 'x';         // Monday, hours 2 and 3
  for (int s = 10; s < 12; ++s) esperado[12 + s] = 'p';  // Tuesday, to the day's end
  EXPECT_EQ(cuadro, esperado);  // no Saturday with five days; no digit days; no hints

  CondicionACuadro(cuadro.data(), c, 1);
  for (int d = 0; d < 5; ++d) esperado[d * 12] = esperado[d * 12 + 1] = 'o';
  EXPECT_EQ(cuadro, esperado);
}

TEST_F(CondicionesTest, SuperponeCuadroSegunLaFuerza) {
  struct Caso {
    char destino, origen;
    int modo;
    char resultado;
  };
  const Caso casos[] = {
      {'x', 'p', 0, 'x'}, {'5', '.', 0, '5'}, {'5', 'p', 0, 'p'}, {'p', 'z', 0, 'z'},
      {'o', 'x', 0, 'x'}, {'a', 'p', 0, 'p'}, {'.', 'o', 0, '.'}, {'z', 'x', 0, 'z'},
      {'.', 'a', 1, 'a'}, {'d', 'a', 1, 'a'}, {'p', 'a', 1, 'p'}, {'a', 'd', 1, 'd'},
      {'o', 'd', 1, 'o'}, {'p', 'o', 1, 'o'}, {'x', 'o', 1, 'x'}, {'.', 'p', 1, '.'},
      {'.', 'x', 2, '.'},
  };
  for (const Caso& c : casos) {
    std::string d(CeldasSemana, c.destino);
    const std::string o(CeldasSemana, c.origen);
    SuperponeCuadro(d.data(), o.data(), c.modo);
    EXPECT_EQ(d[0], c.resultado) << c.destino << " <- " << c.origen << " mode " << c.modo;
    EXPECT_EQ(d[59], c.resultado);
    EXPECT_EQ(d[60], c.destino);  // past the week in use
  }
}

// Every pair of codes (and bytes above 127) in every position of the week, in both modes,
// against the rule cell by cell.
TEST_F(CondicionesTest, SuperponeCuadroDaCadaCeldaComoLaRegla) {
  auto regla = [](char o, char d, int modo) {
    if (modo == 0)
      return (o == '.' || o == 'p' || o == 'x' || o == 'z') &&
                     static_cast<unsigned char>(o) > static_cast<unsigned char>(d)
                 ? o
                 : d;
    if ((o == 'a' && (d == '.' || d == 'd')) || (o == 'd' && (d == '.' || d == 'a')) ||
        (o == 'o' && (d == '.' || d == 'p' || d == 'a' || d == 'd')))
      return o;
    return d;
  };
  const std::string codigos = std::string(".pxzoad12589Q ") + '\xBD' + '\xFF' + '\0';
  std::vector<std::pair<char, char>> pares;
  for (char o : codigos)
    for (char d : codigos) pares.push_back({o, d});
  const int semana = SlotsSemana();
  ASSERT_GT(semana, 16);
  for (int modo : {0, 1})
    for (std::size_t desde = 0; desde < pares.size(); desde += 7) {
      std::string o(CeldasSemana, '.'), d(CeldasSemana, 'z');
      for (int i = 0; i < semana; ++i) {
        const auto& [po, pd] = pares[(desde + static_cast<std::size_t>(i)) % pares.size()];
        o[static_cast<std::size_t>(i)] = po;
        d[static_cast<std::size_t>(i)] = pd;
      }
      std::string esperado = d;
      for (int i = 0; i < semana; ++i)
        esperado[static_cast<std::size_t>(i)] =
            regla(o[static_cast<std::size_t>(i)], d[static_cast<std::size_t>(i)], modo);
      SuperponeCuadro(d.data(), o.data(), modo);
      ASSERT_EQ(d, esperado) << "modo " << modo << " desde " << desde;
    }
}

TEST_F(CondicionesTest, SuperponeCondicionUsaElModoComoFlag) {
  char c[TamCondicion];
  TextoACondicion(c, "Lo(0,1) Lx(1,2)");
  std::string cuadro = Cuadro();
  SuperponeCondicion(cuadro.data(), c, 0);
  EXPECT_EQ(cuadro.substr(0, 4), "..xx");
  SuperponeCondicion(cuadro.data(), c, 1);
  EXPECT_EQ(cuadro.substr(0, 4), "ooxx");
}

TEST_F(CondicionesTest, CuadroPermitidoJuntaProfesorGrupoAulaYLinea) {
  const int g = NuevaEntidad(Grupos, "1A");
  const int p = NuevaEntidad(Profesores, "ANA");
  const int a = NuevaEntidad(Aulas, "A1");
  const int g2 = NuevaEntidad(Grupos, "1B");
  Profesores[p].CuadroHorario[0] = 'x';
  TextoACondicion(Grupos[g].PREF, "Mp(0,1)");
  Aulas[a].CuadroHorario[3] = 'z';
  Grupos[g2].CuadroHorario[4] = 'x';
  const int l = NuevaLinea(Ninguno, g, p, a);
  TextoACondicion(LineasAsig[l].PREF, "Lo(2,3)");
  const int otra = NuevaLinea(Ninguno, g2, Indeterminado, Indeterminado);

  std::string cuadro = Cuadro();
  CuadroPermitido(l, cuadro.data(), 0);
  EXPECT_EQ(cuadro.substr(0, 6), "x..z..");
  EXPECT_EQ(cuadro.substr(12, 2), "pp");
  CuadroPermitido(l, cuadro.data(), 1);
  EXPECT_EQ(cuadro.substr(0, 6), "x..zoo");

  // A connected line takes in every line of its connection.
  LineasAsig[l].NCON = LineasAsig[otra].NCON = 12;
  cuadro = Cuadro();
  CuadroPermitido(otra, cuadro.data(), 0);
  EXPECT_EQ(cuadro.substr(0, 6), "x..zx.");

  cuadro = Cuadro();
  CuadroPermitido(MaxLineasAsig, cuadro.data(), 0);
  CuadroPermitido(-1, cuadro.data(), 0);
  LineasAsig[l].NCON = Ninguno;
  LineasAsig[l].Profesor = -3;  // never used to address a table
  LineasAsig[l].Aula = 1000;
  CuadroPermitido(l, cuadro.data(), 0);
  EXPECT_EQ(cuadro.substr(0, 6), "......");
}

TEST_F(CondicionesTest, CuentaCeldasLibres) {
  std::string cuadro = Cuadro();
  EXPECT_EQ(CuentaCeldasLibres(cuadro.data(), nullptr), 60);
  cuadro[0] = 'x';
  cuadro[1] = 'z';
  cuadro[2] = '3';  // a room taking three at once
  cuadro[3] = 'p';
  cuadro[60] = 'x';  // past the week
  EXPECT_EQ(CuentaCeldasLibres(cuadro.data(), nullptr), 60);

  char c[TamCondicion];
  TextoACondicion(c, "Mx(0,1)");
  EXPECT_EQ(CuentaCeldasLibres(cuadro.data(), c), 58);

  // Two days with the first hour free: 4 half-hours less, but the prohibited cells of
  // that range (Monday's two, Tuesday's two) are given back, at most 4.
  TextoACondicion(c, "Mx(0,1) 2p(0,1)");
  EXPECT_EQ(CuentaCeldasLibres(cuadro.data(), c), 58);
  TextoACondicion(c, "2p(0,1)");
  EXPECT_EQ(CuentaCeldasLibres(cuadro.data(), c), 60 - 4 + 2);
  // A code read from a file may name more days than the week has.
  std::memset(c, 0, sizeof c);
  std::memcpy(c, "9p02", 4);
  EXPECT_EQ(CuentaCeldasLibres(cuadro.data(), c), 60 - 10 + 2);
}

}  // namespace
