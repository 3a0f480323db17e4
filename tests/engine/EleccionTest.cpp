/*
 * Tests for the piece helpers: the fixed-column text that describes a piece, the walks from one
 * block of pieces to the block before or after it, the comparison of two blocks' shapes, and the
 * choice of a teacher for undetermined lines from a pool row with quotas. A piece is built with
 * Sesion on a line, and a block of several pieces takes consecutive indices.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "support/MotorPrueba.h"
#include "engine/Eleccion.h"

namespace {

class EleccionTest : public MotorPrueba {};

// The buffer is filled with 'Q' first, so a column the description leaves unwritten shows as Q
// rather than passing as a blank.
std::string Descripcion(int pieza) {
  char buf[TamDescripcion];
  std::memset(buf, 'Q', sizeof buf);
  DescribeSesion(Sesiones[pieza], buf);
  return std::string(buf);
}

TEST_F(EleccionTest, DescribeSesionEscribeCadaCampoEnSuColumna) {
  const int l = Linea(Asig("MAT"), Grupo("1A"), Profe("JPG"), Aula("A12"));
  const int p = Sesion(l);
  const std::string d = Descripcion(p);
  // Five columns of five characters (subject at 0, group at 5, teacher at 10, room at 15, length
  // at 20), then the type at 25 and the connection from 28, 31 characters in all.
  ASSERT_EQ(d.size(), 31u);
  EXPECT_EQ(d, std::string("MAT  1A   JPG  A12  1.0") + std::string(8, ' '));
}

TEST_F(EleccionTest, DescribeSesionTipoYConexion) {
  const int l = Linea(Asig("MAT"), Grupo("1A"), Profe("JPG"), Aula("A12"));
  LineasAsig[l].TIPO = 'G';
  const int p = Sesion(l);
  Sesiones[p].NCON = 12;
  const std::string d = Descripcion(p);
  EXPECT_EQ(d[25], 'G');
  // NCON 12 is written from column 28, left-aligned in three characters.
  EXPECT_EQ(d.substr(28, 3), "12 ");
  Sesiones[p].NCONFLEX = 7;  // the flexible connection goes first
  EXPECT_EQ(Descripcion(p).substr(28, 3), "7  ");
}

TEST_F(EleccionTest, DescribeSesionSinProfesorElegidoDejaSuColumnaEnBlanco) {
  const int l = Linea(Asig("ING"), Grupo("1A"), Indeterminado, Aula("A1"));
  const int p = Sesion(l);
  // With the teacher undetermined and none chosen, the teacher column (10 to 14) stays blank.
  EXPECT_EQ(Descripcion(p).substr(10, 5), "     ");
  Sesiones[p].ProfesorElegido = Profe("PLEN");
  EXPECT_EQ(Descripcion(p).substr(10, 5), "PLEN ");
  // A reassigned teacher is shown in place of the chosen one.
  Sesiones[p].ProfesorReasignado = Profe("PX");
  EXPECT_EQ(Descripcion(p).substr(10, 5), "PX   ");
}

TEST_F(EleccionTest, DescribeSesionEnMediasHoras) {
  UsarMediasHoras = 1;
  const int l = Linea(Asig("MAT"), Grupo("1A"), Profe("JPG"), Aula("A12"));
  const int p = Sesion(l, 3);  // three half-hour pieces
  // Three half-hour pieces make 1.5 hours; the second piece of the block has two halves left,
  // shown as 1.0.
  EXPECT_EQ(Descripcion(p).substr(20, 3), "1.5");
  EXPECT_EQ(Descripcion(p + 1).substr(20, 3), "1.0");  // what is left from piece 1
}

TEST_F(EleccionTest, DescribeSesionDeUnMarcadorEstaVacia) {
  const int l = Linea(Asig("MAT"), Grupo("1A"), Profe("JPG"), Aula("A12"));
  const int p = Sesion(l);
  // A piece with no line is a marker, and its description is the empty string.
  Sesiones[p].Linea = Ninguno;
  EXPECT_EQ(Descripcion(p), "");
}

TEST_F(EleccionTest, BloqueAnteriorLlegaAlPrimeroDelBloque) {
  const int l = Linea(Asig("MAT"), Grupo("1A"), Profe("JPG"), Aula("A12"));
  // Ten one-piece blocks take indices 0 to 9, so the three-piece block starts at 10.
  for (int k = 0; k < 10; ++k) Sesion(l);
  const int primera = Sesion(l, 3);
  ASSERT_EQ(primera, 10);
  for (int p : {10, 11, 12}) EXPECT_EQ(BloqueAnterior(p), 9) << p;
  // Before the first block there is nothing, -1; a negative index is returned as it is.
  EXPECT_EQ(BloqueAnterior(0), -1);
  EXPECT_EQ(BloqueAnterior(-111), -111);
}

TEST_F(EleccionTest, MismaFormaYSiguienteAlBloque) {
  const int l = Linea(Asig("MAT"), Grupo("1A"), Profe("JPG"), Aula("A12"));
  const int a = Sesion(l, 2);  // 0, 1
  const int b = Sesion(l, 2);  // 2, 3
  const int c = Sesion(l, 1);  // 4
  const int d = Sesion(l, 1);  // 5: a two-hour piece
  Sesiones[d].Longitud = 4;
  EXPECT_EQ(MismaForma(a, b), 1);
  EXPECT_EQ(MismaForma(c, a), 1);  // every piece of c has a partner in a's ring
  // d's Longitud of 4 matches no piece of a, nor of c below, though d matches itself.
  EXPECT_EQ(MismaForma(a, d), 0);
  EXPECT_EQ(MismaForma(d, c), 0);
  EXPECT_EQ(MismaForma(d, d), 1);
  EXPECT_EQ(MismaForma(-1, c), 0);
  // Below block 2..3 the walk lands at 1, the top of block 0..1.
  EXPECT_EQ(SiguienteAlBloque(1), 3);
  // The two walks undo each other here: 1 leads to 3, and 3 back to 1; -1 stays -1.
  EXPECT_EQ(BloqueAnterior(3), 1);
  EXPECT_EQ(SiguienteAlBloque(-1), -1);
}

// One subject, two groups, two teachers and a room, with a pool row for ING that offers PA and PB,
// each with a quota of one line.
class EligeTest : public MotorPrueba {
 protected:
  void SetUp() override {
    MotorPrueba::SetUp();
    ing = Asig("ING");
    g1a = Grupo("1A");
    g1b = Grupo("1B");
    pA = Profe("PA");
    pB = Profe("PB");
    aula = Aula("A1");
    bolsa = escuela_prueba::AsigProf("ING", "ESO", "1", {{"PA", 1}, {"PB", 1}});
    AsigProfs[bolsa].Profesores[0] = pA;
    AsigProfs[bolsa].Profesores[1] = pB;
  }
  // A line for the group whose teacher is undetermined and whose room is set.
  int LineaIndet(int grupo) {
    const int l = Linea(ing, grupo, Indeterminado, aula);
    LineasAsig[l].Aula = aula;
    return l;
  }
  // Every piece of the new block is pointed at the pool row, which is where EligeIndeterminados
  // looks for teachers.
  int SesionIndet(int linea, int piezas = 1) {
    const int p = Sesion(linea, piezas);
    for (int k = p; k < p + piezas; ++k) Sesiones[k].FilaBolsa = bolsa;
    return p;
  }
  int ing = 0, g1a = 0, g1b = 0, pA = 0, pB = 0, aula = 0, bolsa = 0;
};

TEST_F(EligeTest, ElPrimeroDeLaBolsaConCupo) {
  const int l1 = LineaIndet(g1a);
  const int a = SesionIndet(l1);
  const int b = SesionIndet(l1);
  // Choosing from b settles the whole line: a gets PA as well, and PA's count rises by one for the
  // line, not by one per piece.
  EXPECT_EQ(EligeIndeterminados(b, 0), 1);
  EXPECT_EQ(Sesiones[a].ProfesorElegido, pA);
  EXPECT_EQ(Sesiones[b].ProfesorElegido, pA);
  EXPECT_EQ(AsigProfs[bolsa].Asignados[0], 1);  // the line counts once

  // A second line finds PA's quota used up and takes PB.
  const int l2 = LineaIndet(g1b);
  const int c = SesionIndet(l2);
  EXPECT_EQ(EligeIndeterminados(c, 0), 1);
  // PA's quota of one is used, so the next teacher in the pool with room left is taken.
  EXPECT_EQ(Sesiones[c].ProfesorElegido, pB);
  EXPECT_EQ(AsigProfs[bolsa].Asignados[1], 1);
  // No other choice is offered on a later try.
  EXPECT_EQ(EligeIndeterminados(c, 1), 0);
}

TEST_F(EligeTest, NuncaDosVecesEnUnBloqueSimultaneo) {
  AsigProfs[bolsa].Asignados[0] = 1;  // PA has no quota left; only PB
  // A block of two lines at once: PB already teaches the other line, in another room.
  const int otra = Linea(Asig("FRA"), g1b, pB, Aula("A2"));
  const int q = Sesion(otra);
  const int l = LineaIndet(g1a);
  const int p = SesionIndet(l);
  // Ties p and q into one ring, so they are taught at the same time.
  escuela_prueba::Anillo({p, q});
  EXPECT_EQ(EligeIndeterminados(p, 0), 1);
  // PB is the only teacher with quota left but already teaches q at that time in another room, so
  // nothing is chosen and no quota is spent, although the call still returns 1.
  EXPECT_EQ(Sesiones[p].ProfesorElegido, Ninguno);
  EXPECT_EQ(AsigProfs[bolsa].Asignados[1], 0);

  // When the other member shares the piece's room it is the same class: no conflict.
  Sesiones[q].Aula = aula;
  // With q in the same room the ring counts as one class, and PB is chosen.
  EXPECT_EQ(EligeIndeterminados(p, 0), 1);
  EXPECT_EQ(Sesiones[p].ProfesorElegido, pB);
}

TEST_F(EligeTest, BorraLasEleccionesDeLasPiezasSinColocar) {
  const int l = LineaIndet(g1a);
  // The room is undetermined on the line and on each piece, so a chosen room is what the test
  // watches.
  LineasAsig[l].Aula = Indeterminado;
  const int a = SesionIndet(l);
  const int b = SesionIndet(l);
  for (int p : {a, b}) {
    Sesiones[p].Aula = Indeterminado;
    Sesiones[p].AulaElegida = aula;
    Sesiones[p].ProfesorElegido = pB;
  }
  Sesiones[a].Posicion = 3;  // placed: keeps its choices
  // Only b is unplaced, so only b's earlier choices are cleared before choosing.
  EligeIndeterminados(b, 0);
  EXPECT_EQ(Sesiones[a].ProfesorElegido, pB);
  EXPECT_EQ(Sesiones[a].AulaElegida, aula);
  // b's room choice is cleared to Ninguno, and its teacher is chosen anew: PA, the first in the
  // pool with quota.
  EXPECT_EQ(Sesiones[b].AulaElegida, Ninguno);
  EXPECT_EQ(Sesiones[b].ProfesorElegido, pA);  // cleared, then chosen again
}

}  // namespace
