#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/EscuelaPrueba.h"
#include "model/DistribucionConexion.h"

namespace {

using namespace escuela_prueba;

class DistribucionConexionTest : public EscuelaPrueba {
 protected:
  // A member of flexible connection 6 with its own teacher, one session pattern.
  int Miembro(const std::string& nombre, int nivel, const std::string& sesicon,
              int ncon = Ninguno) {
    Profesor(nombre);
    DatosLinea d;
    d.asig = "A", d.grup = "G", d.prof = nombre, d.nhoras = "3", d.sesi = "111";
    d.sesicon = sesicon, d.nconflex = 6, d.nivelcon = nivel, d.ncon = ncon;
    return Linea(d);
  }

  // A grid row as text: per column "." or the member's name and, for a session of
  // several pieces, its piece number ("B0 B1").
  static std::string Fila(int n, int fila, int columnas) {
    std::string r;
    for (int c = 0; c < columnas; ++c) {
      const TCeldaConexion* x = CeldaConexion(n, fila, c);
      if (!r.empty()) r += ' ';
      if (x->Linea == Ninguno) {
        r += '.';
        continue;
      }
      r += plat::fieldString(LineasAsig[x->Linea].PROF);
      if (x->NumPiezas > 1) r += std::to_string(x->NumPieza);
    }
    return r;
  }

  static std::string Resumen(int n, int columnas) {
    std::string r;
    for (int c = 0; c < columnas; ++c) {
      if (!r.empty()) r += ' ';
      r += std::to_string(CeldaConexion(n, Conexiones[n].Filas, c)->Unidad);
    }
    return r;
  }
};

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

TEST_F(DistribucionConexionTest, UnaSolaFilaSoloRenumeraLosBloques) {
  Miembro("B", 1, "2");
  Miembro("C", 1, "1");
  ASSERT_EQ(AsignaClav(), 1);
  ASSERT_EQ(Conexiones[6].Filas, 1);
  EXPECT_EQ(Fila(6, 0, 4), "B0 B1 C .");
  for (int c = 0; c < 5; ++c) CeldaConexion(6, 1, c)->Unidad = 99;
  EXPECT_EQ(SiguienteDistribucion(6), 0);
  EXPECT_EQ(Fila(6, 0, 4), "B0 B1 C .");
  EXPECT_EQ(Resumen(6, 5), "1 1 2 3 4");
}

TEST_F(DistribucionConexionTest, UnaSesionCortadaPorElGiroSeGiraOtraVez) {
  for (const char* m : {"X4", "X3", "X2", "X1"}) Miembro(m, 1, "1");
  Miembro("B", 2, "2");
  Miembro("C", 2, "1");
  ASSERT_EQ(AsignaClav(), 1);
  ASSERT_EQ(Conexiones[6].Filas, 2);
  EXPECT_EQ(Fila(6, 0, 5), "X1 X2 X3 X4 .");
  // Columns 0-2 turn (the last column holding a line stays). One turn would leave B1
  // at column 0: refused, and the second turn gives C, B0, B1.
  EXPECT_EQ(Fila(6, 1, 5), "B0 B1 C . .");
  EXPECT_EQ(SiguienteDistribucion(6), 1);
  EXPECT_EQ(Fila(6, 1, 5), "C B0 B1 . .");
  EXPECT_EQ(EstadoDistribucion[1], 2);
  EXPECT_EQ(Resumen(6, 5), "1 2 2 3 4");
  EXPECT_EQ(Fila(6, 0, 5), "X1 X2 X3 X4 .");  // row 0 never turns

  EXPECT_EQ(SiguienteDistribucion(6), 1);
  EXPECT_EQ(Fila(6, 1, 5), "B0 B1 C . .");
  EXPECT_EQ(EstadoDistribucion[1], 3);
  EXPECT_EQ(SiguienteDistribucion(6), 1);
  EXPECT_EQ(Fila(6, 1, 5), "C B0 B1 . .");
  EXPECT_EQ(EstadoDistribucion[1], 5);
  // The counter ran past the four columns: no further distribution.
  EXPECT_EQ(SiguienteDistribucion(6), 0);
  EXPECT_EQ(Fila(6, 1, 5), "C B0 B1 . .");

  for (int32_t& e : EstadoDistribucion) e = 0;  // cleared: it starts again
  EXPECT_EQ(SiguienteDistribucion(6), 1);
  EXPECT_EQ(Fila(6, 1, 5), "B0 B1 C . .");
}

TEST_F(DistribucionConexionTest, UnaCeldaColocadaFijaSuColumnaYLasSiguientes) {
  for (const char* m : {"X4", "X3", "X2", "X1"}) Miembro(m, 1, "1");
  Miembro("B", 2, "2");
  Miembro("C", 2, "1");
  ASSERT_EQ(AsignaClav(), 1);
  CeldaConexion(6, 0, 0)->Posicion = 7;  // the piece of column 0 is placed: nothing turns
  EXPECT_EQ(SiguienteDistribucion(6), 0);
  EXPECT_EQ(Fila(6, 1, 5), "B0 B1 C . .");

  CeldaConexion(6, 0, 0)->Posicion = -1;
  CeldaConexion(6, 0, 2)->Posicion = 7;  // only columns 0 and 1 may turn
  EXPECT_EQ(RotaFilaConexion(6, 1), 2);  // B1 B0 refused, back to B0 B1
  EXPECT_EQ(Fila(6, 1, 5), "B0 B1 C . .");
}

TEST_F(DistribucionConexionTest, LasFilasDeUnaMismaConexionNormalGiranJuntas) {
  for (const char* m : {"X1", "X2", "X3"}) Miembro(m, 1, "1");
  const int b = Miembro("B", 2, "1", 5);
  const int c = Miembro("C", 3, "1", 5);  // lined up under B
  ASSERT_EQ(AsignaClav(), 1);
  EXPECT_EQ(Fila(6, 0, 4), "X3 X2 X1 .");
  EXPECT_EQ(Fila(6, 1, 4), "B . . .");
  EXPECT_EQ(Fila(6, 2, 4), "C . . .");
  EXPECT_EQ(CeldaConexion(6, 2, 0)->Linea, c);
  // Row 2 moves only with row 1.
  EXPECT_EQ(RotaFilaConexion(6, 2), 2);
  EXPECT_EQ(Fila(6, 2, 4), "C . . .");
  EXPECT_EQ(RotaFilaConexion(6, 1), 1);
  EXPECT_EQ(Fila(6, 1, 4), ". B . .");
  EXPECT_EQ(Fila(6, 2, 4), ". C . .");
  EXPECT_EQ(CeldaConexion(6, 1, 1)->Linea, b);
  EXPECT_EQ(RotaFilaConexion(6, 3), 0);  // no such row
}

TEST_F(DistribucionConexionTest, UnGiroQueRepiteProfesorEnUnaColumnaSeRechaza) {
  Miembro("P1", 1, "1");
  Miembro("P2", 1, "1");
  Miembro("P3", 1, "1");
  // B shares P2's teacher text, so it may not stand in P2's column.
  Profesor("P9");
  DatosLinea d;
  d.asig = "A", d.grup = "G", d.prof = "P2", d.nhoras = "1", d.sesi = "1", d.sesicon = "1";
  d.nconflex = 6, d.nivelcon = 2;
  Linea(d);
  ASSERT_EQ(AsignaClav(), 1);
  EXPECT_EQ(Fila(6, 0, 4), "P3 P2 P1 .");
  EXPECT_EQ(Fila(6, 1, 4), "P2 . . .");
  // The one turn puts B under P2: refused; the second turn is a full round.
  EXPECT_EQ(RotaFilaConexion(6, 1), 2);
  EXPECT_EQ(Fila(6, 1, 4), "P2 . . .");
}

TEST_F(DistribucionConexionTest, LaUltimaFilaGiraAntesQueLaAnterior) {
  for (const char* m : {"X3", "X2", "X1"}) Miembro(m, 1, "1");
  Miembro("B", 2, "1");
  Miembro("C", 3, "1");
  ASSERT_EQ(AsignaClav(), 1);
  EXPECT_EQ(Fila(6, 1, 4), "B . . .");
  EXPECT_EQ(Fila(6, 2, 4), "C . . .");
  EXPECT_EQ(SiguienteDistribucion(6), 1);
  EXPECT_EQ(Fila(6, 1, 4), "B . . .");
  EXPECT_EQ(Fila(6, 2, 4), ". C . .");
  EXPECT_EQ(EstadoDistribucion[1], 0);
  EXPECT_EQ(EstadoDistribucion[2], 1);
  EXPECT_EQ(SiguienteDistribucion(6), 1);
  EXPECT_EQ(Fila(6, 2, 4), "C . . .");
  EXPECT_EQ(EstadoDistribucion[2], 2);
}

}  // namespace
