#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "model/DistribucionConexion.h"
#include "support/EscuelaPrueba.h"

namespace {

using namespace escuela_prueba;

// A member of flexible connection 6 with its own teacher (its name), one session
// pattern; a normal connection when ncon is given.
int Miembro(const std::string& nombre, int nivel, const std::string& sesicon, int ncon = Ninguno,
            const std::string& profesor = "") {
  const std::string prof = profesor.empty() ? nombre : profesor;
  bool existe = false;
  for (int i = 0; i < NumProfesores && !existe; ++i)
    existe = plat::fieldString(Profesores[i].ABREV) == prof;
  if (!existe) Profesor(prof);
  DatosLinea d;
  d.asig = nombre, d.grup = "G", d.prof = prof, d.nhoras = "3", d.sesi = "111";
  d.sesicon = sesicon, d.nconflex = 6, d.nivelcon = nivel, d.ncon = ncon;
  return Linea(d);
}

// A grid row as text: per column "." or the member's subject and, for a session of
// several pieces, its piece number ("B0 B1").
std::string Fila(int n, int fila, int columnas) {
  std::string r;
  for (int c = 0; c < columnas; ++c) {
    const TCeldaConexion* x = CeldaConexion(n, fila, c);
    if (!r.empty()) r += ' ';
    if (x->Linea == Ninguno) {
      r += '.';
      continue;
    }
    r += plat::fieldString(LineasAsig[x->Linea].ASIG);
    if (x->NumPiezas > 1) r += std::to_string(x->NumPieza);
  }
  return r;
}

// Every row of the grid, one after the other with "|" between them.
std::string Rejilla(int n, int columnas) {
  std::string r;
  for (int f = 0; f < Conexiones[n].Filas; ++f) r += (f ? " | " : "") + Fila(n, f, columnas);
  return r;
}

std::string Resumen(int n, int columnas) {
  std::string r;
  for (int c = 0; c < columnas; ++c) {
    if (!r.empty()) r += ' ';
    r += std::to_string(CeldaConexion(n, Conexiones[n].Filas, c)->Unidad);
  }
  return r;
}

class DistribucionConexionTest : public EscuelaPrueba {};

// A grid and the arrangements "Otra combinación" gives from it, one per call, before it
// answers that there is no other.
struct CasoDistribucion {
  const char* nombre;
  std::function<void()> escuela;
  int columnas;  // columns shown
  std::string inicial;
  std::vector<std::string> siguientes;
};

void PrintTo(const CasoDistribucion& c, std::ostream* os) {
  *os << c.nombre;
}

class SecuenciaDistribucionTest : public DistribucionConexionTest,
                                  public ::testing::WithParamInterface<CasoDistribucion> {};

TEST_P(SecuenciaDistribucionTest, DaCadaDistribucionUnaVezYLuegoNinguna) {
  const CasoDistribucion& c = GetParam();
  c.escuela();
  ASSERT_EQ(AsignaClav(), 1);
  ASSERT_EQ(Rejilla(6, c.columnas), c.inicial);
  for (std::size_t k = 0; k < c.siguientes.size(); ++k) {
    ASSERT_EQ(SiguienteDistribucion(6), 1) << "distribution " << k + 1;
    EXPECT_EQ(Rejilla(6, c.columnas), c.siguientes[k]) << "distribution " << k + 1;
  }
  // None left: the grid stays as the last one left it, and so on at every further call.
  const std::string ultima = Rejilla(6, c.columnas);
  EXPECT_EQ(SiguienteDistribucion(6), 0);
  EXPECT_EQ(Rejilla(6, c.columnas), ultima);
  EXPECT_EQ(SiguienteDistribucion(6), 0);
  EXPECT_EQ(Rejilla(6, c.columnas), ultima);
  // Cleared counters start again from the grid as it stands: the same number of
  // distributions, the first arrangement among them.
  for (int32_t& e : EstadoDistribucion) e = 0;
  std::set<std::string> otraVuelta;
  while (SiguienteDistribucion(6) == 1) {
    EXPECT_TRUE(otraVuelta.insert(Rejilla(6, c.columnas)).second) << Rejilla(6, c.columnas);
    ASSERT_LE(otraVuelta.size(), c.siguientes.size());
  }
  EXPECT_EQ(otraVuelta.size(), c.siguientes.size());
  if (!c.siguientes.empty()) {
    EXPECT_TRUE(otraVuelta.contains(c.inicial));
  }
}

const CasoDistribucion kCasos[] = {
    {"filas_de_sesiones_de_una_pieza",
     [] {
       for (const char* m : {"Z", "Y", "X"}) Miembro(m, 1, "1");
       for (const char* m : {"C", "B", "A"}) Miembro(m, 2, "1");
     },
     4,
     "X Y Z . | A B C .",
     // Every column turns, the last one holding a line too.
     {"X Y Z . | B C A .", "X Y Z . | C A B ."}},
    {"sesion_de_dos_piezas_en_la_ultima_columna",
     [] {
       for (const char* m : {"Z", "Y", "X"}) Miembro(m, 1, "1");
       Miembro("C", 2, "1");
       Miembro("B", 2, "2");
     },
     4,
     "X Y Z . | C B0 B1 .",
     // B1 B0 or B0 ... B1 would cut the session.
     {"X Y Z . | B0 B1 C ."}},
    {"fila_corta_entra_en_las_columnas_libres",
     [] {
       for (const char* m : {"Z", "Y", "X", "W"}) Miembro(m, 1, "1");
       Miembro("B", 2, "2");
     },
     5,
     "W X Y Z . | B0 B1 . . .",
     {"W X Y Z . | . . B0 B1 .", "W X Y Z . | . B0 B1 . ."}},
    {"bloque_entre_parentesis",
     [] {
       for (const char* m : {"Z", "Y", "X"}) Miembro(m, 1, "1");
       Miembro("B", 2, "(11)");
       Miembro("C", 2, "1");
     },
     4,
     "X Y Z . | B0 B1 C .",
     {"X Y Z . | C B0 B1 ."}},
    {"tres_filas_la_ultima_gira_antes",
     [] {
       for (const char* m : {"X", "Y"}) Miembro(m, 1, "1");
       Miembro("A", 2, "1");
       Miembro("B", 3, "1");
     },
     3,
     "X Y . | A . . | B . .",
     {"X Y . | A . . | . B .", "X Y . | . A . | B . .", "X Y . | . A . | . B ."}},
    {"un_profesor_dos_veces_en_una_columna_se_salta",
     [] {
       for (const char* m : {"Z", "Y", "X"}) Miembro(m, 1, "1");
       // A has Y's teacher: it may not stand in Y's column.
       Miembro("A", 2, "1", Ninguno, "Y");
     },
     4,
     "X Y Z . | A . . .",
     {"X Y Z . | . . A ."}},
    {"filas_de_una_conexion_normal_giran_juntas",
     [] {
       for (const char* m : {"Z", "Y", "X"}) Miembro(m, 1, "1");
       Miembro("B", 2, "1", 5);
       Miembro("C", 3, "1", 5);  // lined up under B
     },
     4,
     "X Y Z . | B . . . | C . . .",
     {"X Y Z . | . . B . | . . C .", "X Y Z . | . B . . | . C . ."}},
    {"una_sola_fila_no_tiene_otra",
     [] {
       Miembro("B", 1, "2");
       Miembro("C", 1, "1");
     },
     4,
     "B0 B1 C .",
     {}},
};

INSTANTIATE_TEST_SUITE_P(Rejillas, SecuenciaDistribucionTest, ::testing::ValuesIn(kCasos),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(DistribucionConexionTest, UnaConexionNormalNoSeRedistribuye) {
  DatosLinea d;
  d.asig = "A", d.grup = "G", d.sesi = "11", d.sesicon = "11", d.ncon = 3;
  Linea(d);
  Linea(d);
  ASSERT_EQ(AsignaClav(), 1);
  const std::string antes = Resumen(3, 4);
  EXPECT_EQ(SiguienteDistribucion(3), 0);
  EXPECT_EQ(Resumen(3, 4), antes);
  EXPECT_EQ(SiguienteDistribucion(0), 0);
  EXPECT_EQ(SiguienteDistribucion(1000), 0);
}

TEST_F(DistribucionConexionTest, RenumeraLosBloquesDelResumen) {
  Miembro("B", 1, "2");
  Miembro("C", 1, "1");
  ASSERT_EQ(AsignaClav(), 1);
  for (int c = 0; c < 5; ++c) CeldaConexion(6, 1, c)->Unidad = 99;
  EXPECT_EQ(SiguienteDistribucion(6), 0);
  EXPECT_EQ(Resumen(6, 5), "1 1 2 3 4");
}

TEST_F(DistribucionConexionTest, UnaCeldaColocadaFijaSuColumnaYLasSiguientes) {
  for (const char* m : {"W", "Z", "Y", "X"}) Miembro(m, 1, "1");
  for (const char* m : {"D", "C", "B", "A"}) Miembro(m, 2, "1");
  ASSERT_EQ(AsignaClav(), 1);
  ASSERT_EQ(Fila(6, 1, 4), "A B C D");
  CeldaConexion(6, 0, 0)->Posicion = 7;  // the piece of column 0 is placed: nothing turns
  EXPECT_EQ(SiguienteDistribucion(6), 0);
  EXPECT_EQ(Fila(6, 1, 4), "A B C D");

  CeldaConexion(6, 0, 0)->Posicion = -1;
  CeldaConexion(6, 0, 2)->Posicion = 7;  // only columns 0 and 1 turn
  EXPECT_EQ(SiguienteDistribucion(6), 1);
  EXPECT_EQ(Fila(6, 1, 4), "B A C D");
  EXPECT_EQ(SiguienteDistribucion(6), 0);
  EXPECT_EQ(Fila(6, 1, 4), "B A C D");
}

// The counters carry the enumeration from call to call; what breaks the thread (another
// connection shown, the grid changed meanwhile) starts a new one from the grid as it
// stands, and never gives an arrangement twice while the counters are not cleared.
TEST_F(DistribucionConexionTest, UnaRejillaCambiadaEntreLlamadasEmpiezaDesdeComoEsta) {
  for (const char* m : {"Z", "Y", "X"}) Miembro(m, 1, "1");
  for (const char* m : {"C", "B", "A"}) Miembro(m, 2, "1");
  for (auto [nombre, nivel] : {std::pair{"P", 1}, {"Q", 1}, {"R", 2}}) {
    Profesor(nombre);
    DatosLinea d;
    d.asig = nombre, d.grup = "H", d.prof = nombre, d.nhoras = "1", d.sesi = "1";
    d.sesicon = "1", d.nconflex = 7, d.nivelcon = nivel;
    Linea(d);
  }
  ASSERT_EQ(AsignaClav(), 1);
  ASSERT_EQ(SiguienteDistribucion(6), 1);
  EXPECT_EQ(Fila(6, 1, 3), "B C A");
  EXPECT_EQ(EstadoDistribucion[1], 1);
  ASSERT_EQ(SiguienteDistribucion(6), 1);
  EXPECT_EQ(Fila(6, 1, 3), "C A B");
  EXPECT_EQ(EstadoDistribucion[1], 2);
  // Another connection in between starts its own enumeration; connection 6 then starts
  // again from where it stands.
  ASSERT_EQ(SiguienteDistribucion(7), 1);
  EXPECT_EQ(Fila(7, 1, 2), ". R");
  ASSERT_EQ(SiguienteDistribucion(6), 1);
  EXPECT_EQ(Fila(6, 1, 3), "A B C");
  ASSERT_EQ(SiguienteDistribucion(6), 1);
  EXPECT_EQ(Fila(6, 1, 3), "B C A");
  // C and A change places by hand: a new round, without the arrangements given already.
  std::swap(*CeldaConexion(6, 1, 1), *CeldaConexion(6, 1, 2));
  ASSERT_EQ(Fila(6, 1, 3), "B A C");
  std::set<std::string> dadas;
  while (SiguienteDistribucion(6) == 1) EXPECT_TRUE(dadas.insert(Fila(6, 1, 3)).second);
  EXPECT_EQ(dadas, (std::set<std::string>{"A C B", "C B A"}));
}

}  // namespace
