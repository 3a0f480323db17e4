/*
 * Tests how sessions are put on and taken off the weekly occupancy grids of groups, teachers and
 * rooms, one block of linked sessions at a time. The BloquesTest fixture creates three groups,
 * three teachers and two rooms before each test. Its TearDown requires InformeConsistencia to
 * report nothing, so every test must leave grids and session rings in agreement. Tests place
 * pieces with ColocaBloque or ColocaBloqueEntero, read cells through G, P and A, and remove pieces
 * with QuitaBloque or AplicaCombinacion. Other tests cover room capacity codes, block and line
 * comparisons, the consistency report's messages, and whether removals inside a TQuitaPorCeldas
 * scope end in the same state as plain removals.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "model/Bloques.h"
#include "model/Combinaciones.h"
#include "model/Consistencia.h"
#include "support/ModeloPrueba.h"

namespace {

class BloquesTest : public ModeloPrueba {
 protected:
  void SetUp() override {
    ModeloPrueba::SetUp();
    g1 = NuevaEntidad(Grupos, "1A");
    g2 = NuevaEntidad(Grupos, "1B");
    g3 = NuevaEntidad(Grupos, "1C");
    p1 = NuevaEntidad(Profesores, "ANA");
    p2 = NuevaEntidad(Profesores, "LUIS");
    p3 = NuevaEntidad(Profesores, "EVA");
    a1 = NuevaEntidad(Aulas, "A1");
    a2 = NuevaEntidad(Aulas, "A2");
  }
  // This check runs after each test body, so a test that damages cells on purpose must restore
  // them before it returns.
  void TearDown() override {
    EXPECT_EQ(InformeConsistencia(), "");
    ModeloPrueba::TearDown();
  }

  // Each cell holds the index of the session occupying it, or -1 when free. A room stores its
  // layers one full week after another, so layer 1 of cell 4 sits at CeldasSemana + 4.
  static int32_t G(int g, int s) { return Grupos[g].Ocupacion[s]; }
  static int32_t P(int p, int s) { return Profesores[p].Ocupacion[s]; }
  static int32_t A(int a, int capa, int s) { return Aulas[a].Ocupacion[capa * CeldasSemana + s]; }

  int g1, g2, g3, p1, p2, p3, a1, a2;
};

TEST_F(BloquesTest, UnaSesionNoPasaAlDiaSiguiente) {
  const int s = NuevaSesion(NuevaLinea(Ninguno, g1, p1, a1), 2);
  // Slot(0, 5) is expected to be cell 10. Each hour takes two cells here, so s covers cells 10 and
  // 11.
  ColocaBloque(s + 1, Slot(0, 5));  // from any member: the head goes to the slot
  EXPECT_TRUE(SolucionModificada);
  EXPECT_EQ(Sesiones[s].Posicion, 10);
  EXPECT_EQ(Sesiones[s + 1].Posicion, 12);  // set, but its cells lie on Tuesday
  for (int c : {10, 11}) {
    EXPECT_EQ(G(g1, c), s);
    EXPECT_EQ(P(p1, c), s);
    EXPECT_EQ(A(a1, 0, c), s);
  }
  // Cells 12 and 13 stay free in every grid, yet the consistency report still accepts the block.
  for (int c : {12, 13}) {
    EXPECT_EQ(G(g1, c), -1);
    EXPECT_EQ(P(p1, c), -1);
    EXPECT_EQ(A(a1, 0, c), -1);
  }
  EXPECT_EQ(InformeConsistencia(), "");

  // The flag is cleared first, so the next check shows that removal itself sets it.
  SolucionModificada = false;
  // QuitaBloque returns the position of the session it was given, here the head at 10.
  EXPECT_EQ(QuitaBloque(s), 10);
  EXPECT_TRUE(SolucionModificada);
  EXPECT_EQ(Sesiones[s].Posicion, -1);
  EXPECT_EQ(Sesiones[s + 1].Posicion, -1);
  EXPECT_EQ(G(g1, 10), -1);
  EXPECT_EQ(A(a1, 0, 11), -1);
}

TEST_F(BloquesTest, UnAulaDeDosTomaDosBloquesYBajaLasCapas) {
  // Filling the room's codes with '2' lets each cell take two layers.
  std::memset(Aulas[a2].CuadroHorario, '2', CeldasSemana);
  const int b1 = NuevaSesion(NuevaLinea(Ninguno, g1, p1, a2));
  const int b2 = NuevaSesion(NuevaLinea(Ninguno, g2, p2, a2));
  const int b3 = NuevaSesion(NuevaLinea(Ninguno, g3, p3, a2));
  ColocaBloque(b1, 4);
  ColocaBloque(b2, 4);
  ColocaBloque(b3, 4);
  // Placements stack into layers in the order they arrive. b1 takes layer 0, b2 takes layer 1, and
  // b3 finds no third layer.
  EXPECT_EQ(A(a2, 0, 4), b1);
  EXPECT_EQ(A(a2, 1, 4), b2);
  EXPECT_EQ(A(a2, 2, 4), -1);
  EXPECT_EQ(Sesiones[b3].Posicion, -1);  // refused: the room is full
  EXPECT_EQ(G(g3, 4), -1);
  EXPECT_EQ(P(p3, 4), -1);
  EXPECT_EQ(InformeConsistencia(), "");

  // Removing b1 moves b2 down from layer 1 to layer 0, so taken layers stay contiguous from 0. The
  // freed layer 1 then takes b3.
  EXPECT_EQ(QuitaBloque(b1), 4);
  EXPECT_EQ(A(a2, 0, 4), b2);
  EXPECT_EQ(A(a2, 1, 4), -1);
  EXPECT_EQ(InformeConsistencia(), "");
  ColocaBloque(b3, 4);
  EXPECT_EQ(A(a2, 1, 4), b3);
}

TEST_F(BloquesTest, UnAulaTomaNueveALaVezComoMucho) {
  // Sessions here have only a room, so only layers can refuse them. Session indices start at 0 in
  // this fixture, so layer capa is expected to hold session capa.
  std::memset(Aulas[a2].CuadroHorario, '9', CeldasSemana);
  int ultima = -1;
  for (int i = 0; i < 10; ++i) {
    ultima = NuevaSesion(NuevaLinea(Ninguno, Ninguno, Ninguno, a2));
    ColocaBloque(ultima, 0);
  }
  for (int capa = 0; capa < 9; ++capa) EXPECT_EQ(A(a2, capa, 0), capa);
  EXPECT_EQ(A(a2, 9, 0), -1);
  EXPECT_EQ(Sesiones[ultima].Posicion, -1);
  // Removing session 4 from layer 4 moves sessions 5 to 8 each down one layer and empties layer 8.
  EXPECT_EQ(QuitaBloque(4), 0);
  for (int capa = 4; capa < 8; ++capa) EXPECT_EQ(A(a2, capa, 0), capa + 1);
  EXPECT_EQ(A(a2, 8, 0), -1);
}

TEST_F(BloquesTest, UnaCeldaZDejaElAulaSinSitio) {
  // 'z' gives a capacity of 0, as CapacidadAula's "z2" case shows. A one-hour session at 6 covers
  // cells 6 and 7, so this one cell refuses the whole piece and nothing is written in cell 6
  // either.
  Aulas[a1].CuadroHorario[7] = 'z';
  const int s = NuevaSesion(NuevaLinea(Ninguno, g1, p1, a1));
  ColocaBloque(s, 6);
  EXPECT_EQ(Sesiones[s].Posicion, -1);
  for (int c : {6, 7}) {
    EXPECT_EQ(G(g1, c), -1);
    EXPECT_EQ(P(p1, c), -1);
    EXPECT_EQ(A(a1, 0, c), -1);
  }
}

TEST_F(BloquesTest, UnGrupoOcupadoRechazaElBloque) {
  const int x = NuevaSesion(NuevaLinea(Ninguno, g1, p1, Ninguno));
  const int y = NuevaSesion(NuevaLinea(Ninguno, g1, p2, Ninguno));
  // x at 2 covers cells 2 and 3, and y at 3 covers cells 3 and 4. The group clash at cell 3
  // refuses y whole, so p2's free cells stay free too.
  ColocaBloque(x, 2);
  ColocaBloque(y, 3);  // overlaps x at slot 3
  EXPECT_EQ(Sesiones[y].Posicion, -1);
  EXPECT_EQ(G(g1, 3), x);
  EXPECT_EQ(P(p2, 3), -1);
  EXPECT_EQ(P(p2, 4), -1);
  EXPECT_EQ(Sesiones[x].Posicion, 2);
}

TEST_F(BloquesTest, QuitarUnBloqueSinColocarNoCambiaNada) {
  const int x = NuevaSesion(NuevaLinea(Ninguno, g1, p1, a1), 2);
  const int y = NuevaSesion(NuevaLinea(Ninguno, g1, p1, a1));
  ColocaBloque(y, 0);
  // x was never placed, so QuitaBloque returns -1 and must leave y's cells alone, although both
  // share group, teacher and room.
  EXPECT_EQ(QuitaBloque(x), -1);
  EXPECT_EQ(G(g1, 0), y);
  EXPECT_EQ(A(a1, 0, 1), y);
  // Indices -1 and MaxSesiones lie outside the session table and also give -1.
  EXPECT_EQ(QuitaBloque(-1), -1);
  EXPECT_EQ(QuitaBloque(MaxSesiones), -1);
}

TEST_F(BloquesTest, UnBloqueDeConexionSeColocaYQuitaEntero) {
  const int m1 = NuevaSesion(NuevaLinea(Ninguno, g1, p1, a1));
  // m2 is made with a third argument of 1 and is expected two cells after its head.
  const int m2 = NuevaSesion(NuevaLinea(Ninguno, g2, p2, a2), 1, 1);
  const int hueco = NuevaSesion(NuevaLinea(Ninguno, g3, p3, Ninguno), 1, 0);
  // The placeholder has no line, so placing the ring gives it no position and leaves g3 free.
  Sesiones[hueco].Linea = Ninguno;  // placeholder of an empty grid cell
  UneAnillos({m2, hueco, m1});
  // m2 is listed first, yet CabezaBloque names m1 the head. Placing from m2 at slot 2 therefore
  // sends m1 to 2 and m2 to 4.
  EXPECT_EQ(CabezaBloque(m2), m1);

  ColocaBloque(m2, 2);
  EXPECT_EQ(Sesiones[m1].Posicion, 2);
  EXPECT_EQ(Sesiones[m2].Posicion, 4);
  EXPECT_EQ(Sesiones[hueco].Posicion, -1);
  EXPECT_EQ(G(g1, 3), m1);
  EXPECT_EQ(G(g2, 4), m2);
  EXPECT_EQ(A(a2, 0, 5), m2);
  EXPECT_EQ(G(g3, 2), -1);
  EXPECT_EQ(InformeConsistencia(), "");

  EXPECT_EQ(QuitaBloque(m2), 4);  // the walk starts at m2
  EXPECT_EQ(G(g1, 2), -1);
  EXPECT_EQ(A(a2, 0, 4), -1);
  EXPECT_EQ(Sesiones[m1].Posicion, -1);
}

TEST_F(BloquesTest, UnMiembroQueNoEsCabezaDejaLaCeldaASuOcupante) {
  const int x = NuevaSesion(NuevaLinea(Ninguno, g2, p3, Ninguno));
  ColocaBloque(x, 4);
  const int m1 = NuevaSesion(NuevaLinea(Ninguno, g1, p1, Ninguno));
  const int m2 = NuevaSesion(NuevaLinea(Ninguno, g2, p2, Ninguno), 1, 1);
  UneAnillos({m1, m2});
  // m2 shares group g2 with x at cell 4. ColocaBloque still places the ring: m2 gets its position
  // and its free teacher cell, while the taken group cell stays with x.
  ColocaBloque(m1, 2);
  EXPECT_EQ(Sesiones[m1].Posicion, 2);
  EXPECT_EQ(Sesiones[m2].Posicion, 4);
  EXPECT_EQ(G(g2, 4), x);   // left to its occupant
  EXPECT_EQ(P(p2, 4), m2);  // the member's own teacher was free
  EXPECT_EQ(InformeConsistencia(), "");

  // Removing x frees the group cell without handing it to m2. The report still passes with m2
  // absent from that cell.
  QuitaBloque(x);
  EXPECT_EQ(G(g2, 4), -1);
  EXPECT_EQ(P(p2, 4), m2);
}

// The placement that must not double-book: a taken cell of any member, not only of the
// head, leaves the whole ring out, and the occupant keeps its cell.
TEST_F(BloquesTest, ColocaBloqueEnteroRechazaElAnilloPorCualquierMiembro) {
  const int x = NuevaSesion(NuevaLinea(Ninguno, g2, p3, Ninguno));
  ColocaBloque(x, 4);
  const int m1 = NuevaSesion(NuevaLinea(Ninguno, g1, p1, Ninguno));
  const int m2 = NuevaSesion(NuevaLinea(Ninguno, g2, p2, Ninguno), 1, 1);
  UneAnillos({m1, m2});
  // Called from m1 it returns 0, and called from m2 after the cell frees it returns 1 and still
  // puts the head m1 at slot 2.
  EXPECT_EQ(ColocaBloqueEntero(m1, 2), 0);
  EXPECT_EQ(Sesiones[m1].Posicion, -1);
  EXPECT_EQ(Sesiones[m2].Posicion, -1);
  EXPECT_EQ(G(g2, 4), x);
  for (int c : {2, 3}) EXPECT_EQ(G(g1, c), -1) << c;
  EXPECT_EQ(P(p2, 4), -1);
  EXPECT_EQ(InformeConsistencia(), "");

  // Once the cell is free the same call places the ring as ColocaBloque does.
  QuitaBloque(x);
  EXPECT_EQ(ColocaBloqueEntero(m2, 2), 1);
  EXPECT_EQ(Sesiones[m1].Posicion, 2);
  EXPECT_EQ(Sesiones[m2].Posicion, 4);
  EXPECT_EQ(G(g2, 4), m2);
  EXPECT_EQ(InformeConsistencia(), "");
}

TEST_F(BloquesTest, EnModoDeMediasHorasLaPiezaEsDeUnaCelda) {
  // UsarMediasHoras is global, so it is reset before TearDown. In this mode each session is one
  // cell: s, s+1 and s+2 sit at cells 1, 2 and 3, and cell 4 stays free.
  UsarMediasHoras = 1;
  const int s = NuevaSesion(NuevaLinea(Ninguno, g1, p1, a1), 3);
  ColocaBloque(s, 1);
  EXPECT_EQ(Sesiones[s + 2].Posicion, 3);
  for (int c : {1, 2, 3}) EXPECT_EQ(G(g1, c), s + (c - 1)) << c;
  EXPECT_EQ(G(g1, 4), -1);
  EXPECT_EQ(InformeConsistencia(), "");
  // The block is removed from its middle member, not from its head.
  QuitaBloque(s + 1);
  EXPECT_EQ(G(g1, 2), -1);
  UsarMediasHoras = 0;
}

TEST_F(BloquesTest, UnSlotFueraDeLaSemanaSeRechaza) {
  const int s = NuevaSesion(NuevaLinea(Ninguno, g1, p1, a1));
  // Slots 60 and -2 are refused and 58 is accepted. The week here therefore holds 60 cells, and a
  // one-hour piece may start on its last pair.
  ColocaBloque(s, NumDias * NumHoras * 2);
  EXPECT_EQ(Sesiones[s].Posicion, -1);
  ColocaBloque(s, -2);
  EXPECT_EQ(Sesiones[s].Posicion, -1);
  ColocaBloque(s, NumDias * NumHoras * 2 - 2);
  EXPECT_EQ(Sesiones[s].Posicion, 58);
}

TEST_F(BloquesTest, AplicaCombinacionQuitaYLuegoColoca) {
  const int x = NuevaSesion(NuevaLinea(Ninguno, g1, p1, a1));
  const int y = NuevaSesion(NuevaLinea(Ninguno, g2, p1, a1));
  ColocaBloque(x, 4);
  ColocaBloque(y, 8);

  // Each move lists a session, its new position and its old position, and -1 as the new position
  // means only take it out. x is listed before y yet ends on 8, where y stood. So
  // AplicaCombinacion takes out every moving piece before placing any. Index 20000 has no session
  // and is skipped.
  TCombinacion& fila = Combinaciones[FilaTrabajo];
  fila.Cuenta = 3;
  fila.Movimientos[0] = {x, 8, 4};      // x moves where y was...
  fila.Movimientos[1] = {y, -1, 8};     // ...which is only taken out
  fila.Movimientos[2] = {20000, 5, 5};  // a free text: no piece to move
  AplicaCombinacion(FilaTrabajo);
  EXPECT_EQ(Sesiones[x].Posicion, 8);
  EXPECT_EQ(Sesiones[y].Posicion, -1);
  EXPECT_EQ(P(p1, 8), x);
  EXPECT_EQ(P(p1, 4), -1);

  fila.Cuenta = 1;
  fila.Movimientos[0] = {x, -1, 8};
  AplicaCombinacion(FilaTrabajo);
  EXPECT_EQ(Sesiones[x].Posicion, -1);
  // Row indices outside 0 to NumFilasCombinacion - 1 are ignored.
  AplicaCombinacion(-1);
  AplicaCombinacion(NumFilasCombinacion);
  // Combinaciones is global, so the working row is cleared for later tests.
  fila = TCombinacion{};
}

TEST_F(BloquesTest, MismoBloque) {
  const int solo = NuevaSesion(NuevaLinea(Ninguno, g1, p1, a1));
  const int s = NuevaSesion(NuevaLinea(Ninguno, g2, p2, a2), 3);
  // MismoBloque gives 1 for a session with itself or for two parts of one multi-hour session, in
  // either order. It gives 0 across blocks and for out-of-range indices.
  EXPECT_EQ(MismoBloque(solo, solo), 1);
  EXPECT_EQ(MismoBloque(solo, s), 0);
  EXPECT_EQ(MismoBloque(s, solo), 0);
  EXPECT_EQ(MismoBloque(s, s + 2), 1);
  EXPECT_EQ(MismoBloque(s + 1, s), 1);
  EXPECT_EQ(MismoBloque(-1, s), 0);
  EXPECT_EQ(MismoBloque(s, MaxSesiones), 0);
}

TEST_F(BloquesTest, MismasLineasYMismasSesionesDeDosCeldas) {
  const int l1 = NuevaLinea(Ninguno, g1, p1, a1);
  const int x = NuevaSesion(l1, 2);
  const int y = NuevaSesion(l1, 2);
  const int z = NuevaSesion(NuevaLinea(Ninguno, g1, p2, a1));
  // x occupies pieces at cells 0 and 2, y at 12 and 14, and z at 24.
  ColocaBloque(x, 0);
  ColocaBloque(y, 12);
  ColocaBloque(z, 24);
  EXPECT_EQ(MismasLineasBloques(x, y, 0, 12), 1);
  EXPECT_EQ(MismasLineasBloques(x, y, 2, 14), 1);
  EXPECT_EQ(MismasLineasBloques(x, z, 0, 24), 0);
  EXPECT_EQ(MismasLineasBloques(x, y, 0, 14), 1);  // first and second pieces: one line
  // Cell 13 is the second half of y's first piece and gives 0, as does -1.
  EXPECT_EQ(MismasLineasBloques(x, y, 0, 13), 0);
  EXPECT_EQ(MismasLineasBloques(x, y, -1, 12), 0);

  EXPECT_EQ(MismasSesionesCelda(x, y, 0, 12, Grupos, g1), 1);
  EXPECT_EQ(MismasSesionesCelda(x, y, 0, 12, Profesores, p1), 1);
  EXPECT_EQ(MismasSesionesCelda(x, y, 0, 12, Profesores, p2), 1);  // neither concerns p2
  // Reassigning y's teacher makes the cells differ, whether or not the room is compared.
  Sesiones[y].ProfesorReasignado = p2;
  EXPECT_EQ(MismasSesionesCelda(x, y, 0, 12, Grupos, g1), 0);
  EXPECT_EQ(MismasSesionesCeldaSinAula(x, y, 0, 12, Grupos, g1), 0);
  Sesiones[y].ProfesorReasignado = Ninguno;

  // A reassigned room makes them differ only in the full comparison, because the SinAula form
  // leaves the room out.
  Sesiones[y].AulaReasignada = a2;
  EXPECT_EQ(MismasSesionesCelda(x, y, 0, 12, Grupos, g1), 0);
  EXPECT_EQ(MismasSesionesCeldaSinAula(x, y, 0, 12, Grupos, g1), 1);
  Sesiones[y].AulaReasignada = Ninguno;
  EXPECT_EQ(MismasSesionesCelda(x, y, -1, 12, Grupos, g1), 0);
}

// One session of two hours runs on into its second hour; two sessions of one line side
// by side are two blocks, though their cells hold the same line.
TEST_F(BloquesTest, UnaSesionSigueSoloEnSuPropioBloque) {
  const int l1 = NuevaLinea(Ninguno, g1, p1, a1);
  const int doble = NuevaSesion(l1, 2);
  const int x = NuevaSesion(l1, 1);
  const int y = NuevaSesion(l1, 1);
  // doble has pieces at cells 0 and 2, x is at 12 and y at 14, all of one line.
  ColocaBloque(doble, 0);
  ColocaBloque(x, 12);
  ColocaBloque(y, 14);
  struct Caso {
    int a, b, c, d;
    const TEntidad* tabla;
    int entidad, sigue;
  };
  const Caso casos[] = {
      {doble + 1, doble, 2, 0, Grupos, g1, 1},  {doble + 1, doble, 2, 0, Profesores, p1, 1},
      {doble + 1, doble, 2, 0, Aulas, a1, 1},   {y, x, 14, 12, Grupos, g1, 0},
      {y, x, 14, 12, Profesores, p1, 0},        {x, doble + 1, 12, 2, Grupos, g1, 0},
      {doble + 1, doble, -1, 0, Grupos, g1, 0},
  };
  // The result is 1 only when a continues b inside one session, as doble's second piece does after
  // its first, in every table. Adjacent separate sessions of the same line, or a cell of -1, give
  // 0.
  for (const Caso& k : casos) {
    EXPECT_EQ(MismaSesionSigue(k.a, k.b, k.c, k.d, k.tabla, k.entidad), k.sigue)
        << k.a << " " << k.b << " " << k.c << " " << k.d;
  }
  // The cells of the two sessions hold the same line all the same.
  EXPECT_EQ(MismasSesionesCelda(y, x, 14, 12, Grupos, g1), 1);
}

TEST(CapacidadAula, SegunLosCodigosDelTramo) {
  struct Caso {
    const char* codigos;
    int capacidad;
  };
  const Caso casos[] = {
      {"..", 1}, {"z2", 0}, {"2z", 0}, {"22", 2}, {"23", 2}, {"39", 3}, {"99", 9},
      {"2.", 1}, {"3x", 1}, {"81", 1}, {"8q", 8}, {"qq", 9}, {"o5", 1}, {"", 9},
  };
  // CapacidadAula returns the lowest code over the cells read: "23" gives 2 and "81" gives 1. By
  // these cases '.', 'x' and 'o' count as 1, 'z' as 0 and 'q' as 9, and an empty range gives 9.
  for (const Caso& c : casos) {
    // The codes go at cell 10 of an all-'9' grid, so neighbouring cells never lower the result.
    std::string cuadro(CeldasSemana, '9');
    std::memcpy(cuadro.data() + 10, c.codigos, std::strlen(c.codigos));
    EXPECT_EQ(CapacidadAula(cuadro.data(), 10, static_cast<int>(std::strlen(c.codigos))),
              c.capacidad)
        << c.codigos;
  }
  const std::string nueves(CeldasSemana, '9');
  // 278 + 10 = 288 cells are asked for. Cells at or beyond CeldasSemana are not read, and the rest
  // are '9'.
  EXPECT_EQ(CapacidadAula(nueves.data(), 278, 10), 9);  // never past the grid
}

TEST_F(BloquesTest, LaComprobacionEncuentraCeldasEstropeadas) {
  const int s = NuevaSesion(NuevaLinea(Ninguno, g1, p1, a1), 2);
  // The head s covers cells 0 and 1, and s+1 covers cells 2 and 3. Each damage below is undone
  // before the next. The messages name an entity by its table index, so g1 is Grupos[0].
  ColocaBloque(s, 0);
  ASSERT_EQ(InformeConsistencia(), "");

  Grupos[g1].Ocupacion[20] = s;  // a cell the piece does not cover
  EXPECT_NE(InformeConsistencia().find("Grupos[0] celda 20"), std::string::npos);
  Grupos[g1].Ocupacion[20] = -1;

  Profesores[p1].Ocupacion[1] = -1;  // the head lost a cell
  EXPECT_NE(InformeConsistencia().find("falta en Profesores[0]"), std::string::npos);
  Profesores[p1].Ocupacion[1] = s;

  Aulas[a1].Ocupacion[1] = -1;  // the head lost its room cell
  EXPECT_NE(
      InformeConsistencia().find("cabeza " + std::to_string(s) + " celda 1: falta en Aulas[0]"),
      std::string::npos);
  Aulas[a1].Ocupacion[1] = s;

  // Layer 2 gets a copy of layer 0 while layer 1 is empty.
  Aulas[a1].Ocupacion[2 * CeldasSemana + 0] = Aulas[a1].Ocupacion[0];  // a layer gap
  EXPECT_NE(InformeConsistencia().find("sobre una capa libre"), std::string::npos);
  Aulas[a1].Ocupacion[2 * CeldasSemana + 0] = -1;

  Grupos[g2].Ocupacion[0] = s;  // the piece is not written into that group
  EXPECT_NE(InformeConsistencia().find("Grupos[1] celda 0"), std::string::npos);
  Grupos[g2].Ocupacion[0] = -1;

  // Cell 100 lies beyond the 60 cells this week uses.
  Grupos[g2].Ocupacion[100] = 5;  // past the week in use
  EXPECT_NE(InformeConsistencia().find("fuera de la semana"), std::string::npos);
  Grupos[g2].Ocupacion[100] = -1;

  // The block's sessions are linked through Siguiente in a ring, s to s+1 and back to s. Pointing
  // s+1 at itself breaks that loop.
  Sesiones[s + 1].Siguiente = s + 1;  // the ring no longer closes
  EXPECT_NE(InformeConsistencia().find("anillo"), std::string::npos);
  Sesiones[s + 1].Siguiente = s;
  EXPECT_EQ(InformeConsistencia(), "");
}

}  // namespace

// Removals inside a TQuitaPorCeldas scope (blocks removed by their own cells) leave the
// same timetables as removals looking at the whole week, also where the cells do not
// match the pieces' slots.
class QuitaPorCeldasTest : public ModeloPrueba {
 protected:
  struct Estado {
    std::vector<int32_t> celdas;
    std::vector<TSesion> sesiones;
  };
  // Toma copies, in table order, the occupancy arrays of every entity that has one, with CapasAula
  // layers for rooms, plus every session.
  static Estado Toma() {
    Estado e;
    for (const TEntidad* t : {Grupos, Profesores, Aulas}) {
      const int n = t == Grupos ? MaxGrupos : t == Profesores ? MaxProfesores : MaxAulas;
      const int capas = t == Aulas ? CapasAula : 1;
      for (int i = 0; i < n; ++i)
        if (t[i].Ocupacion)
          e.celdas.insert(e.celdas.end(), t[i].Ocupacion, t[i].Ocupacion + capas * CeldasSemana);
    }
    e.sesiones.assign(Sesiones, Sesiones + MaxSesiones);
    return e;
  }
  // Pon writes the cells back in the same order. It relies on the same entities having arrays as
  // when the snapshot was taken, or the slices land in the wrong grids.
  static void Pon(const Estado& e) {
    const int32_t* c = e.celdas.data();
    for (TEntidad* t : {Grupos, Profesores, Aulas}) {
      const int n = t == Grupos ? MaxGrupos : t == Profesores ? MaxProfesores : MaxAulas;
      const int capas = t == Aulas ? CapasAula : 1;
      for (int i = 0; i < n; ++i)
        if (t[i].Ocupacion) {
          std::copy(c, c + capas * CeldasSemana, t[i].Ocupacion);
          c += capas * CeldasSemana;
        }
    }
    std::copy(e.sesiones.begin(), e.sesiones.end(), Sesiones);
  }
  // Positions are compared only up to UltimaSesion, the sessions these cases create.
  static std::vector<int32_t> Posiciones() {
    std::vector<int32_t> v;
    for (int i = 0; i <= UltimaSesion; ++i) v.push_back(Sesiones[i].Posicion);
    return v;
  }
};

TEST_F(QuitaPorCeldasTest, DejaLoMismoQueRecorrerLaSemana) {
  const int g1 = NuevaEntidad(Grupos, "1A"), g2 = NuevaEntidad(Grupos, "1B");
  const int p1 = NuevaEntidad(Profesores, "ANA"), p2 = NuevaEntidad(Profesores, "LUIS");
  const int a1 = NuevaEntidad(Aulas, "A1"), a2 = NuevaEntidad(Aulas, "A2");
  std::memset(Aulas[a2].CuadroHorario, '3', CeldasSemana);
  const int x = NuevaSesion(NuevaLinea(Ninguno, g1, p1, a1), 2);
  const int y = NuevaSesion(NuevaLinea(Ninguno, g2, p2, a2));
  const int w = NuevaSesion(NuevaLinea(Ninguno, Ninguno, Ninguno, a2));
  const int m1 = NuevaSesion(NuevaLinea(Ninguno, g1, p1, a2));
  const int m2 = NuevaSesion(NuevaLinea(Ninguno, g2, p2, a2));
  UneAnillos({m1, m2});

  struct Caso {
    const char* nombre;
    // Captureless lambdas convert to plain function pointers, so every session and entity index is
    // passed as an argument instead of being captured.
    void (*antes)(int x, int y, int w, int m1, int g1, int g2, int a1);
    void (*pasos)(int x, int y, int w, int m1, int g1, int g2, int a1);
  };
  const Caso casos[] = {
      {"colocados antes del ambito",
       [](int x, int y, int, int, int, int, int) {
         ColocaBloque(x, 2);
         ColocaBloque(y, 10);
       },
       [](int x, int y, int, int, int, int, int) {
         QuitaBloque(x);
         ColocaBloque(x, 20);
         QuitaBloque(y);
         QuitaBloque(x);
       }},
      {"celdas viejas de la pieza fuera de su sitio",
       [](int x, int, int, int, int g1, int, int a1) {
         ColocaBloque(x, 2);
         Grupos[g1].Ocupacion[40] = x + 1;
         Aulas[a1].Ocupacion[41] = x;
       },
       [](int x, int, int, int, int, int, int) { QuitaBloque(x); }},
      {"una celda en un horario que no es de la pieza",
       [](int x, int y, int, int, int, int g2, int) {
         ColocaBloque(x, 2);
         ColocaBloque(y, 6);
         Grupos[g2].Ocupacion[30] = x;
       },
       [](int x, int y, int, int, int, int, int) {
         QuitaBloque(y);
         QuitaBloque(x);
         ColocaBloque(x, 50);
         QuitaBloque(x);
       }},
      {"el grupo cambia con la pieza colocada", [](int, int, int, int, int, int, int) {},
       [](int x, int y, int, int, int, int g2, int) {
         ColocaBloque(x, 2);
         Sesiones[x].Grupo = g2;
         Sesiones[x + 1].Grupo = g2;
         QuitaBloque(x);
         ColocaBloque(y, 2);
         QuitaBloque(y);
       }},
      {"colocada dos veces sin quitarla", [](int, int, int, int, int, int, int) {},
       [](int x, int, int, int, int, int, int) {
         ColocaBloque(x, 2);
         ColocaBloque(x, 30);
         QuitaBloque(x);
         ColocaBloque(x, 40);
       }},
      {"un anillo en las capas de un aula",
       [](int, int, int w, int, int, int, int) { ColocaBloque(w, 4); },
       [](int, int, int w, int m1, int, int, int) {
         ColocaBloque(m1, 4);
         QuitaBloque(w);
         ColocaBloque(w, 4);
         QuitaBloque(m1);
         ColocaBloque(m1, 5);
         QuitaBloque(m1);
         ColocaBloque(m1, 4);
         QuitaBloque(w);
       }},
      {"capas ocupadas tras leer el aula",
       [](int, int, int w, int, int, int, int) { ColocaBloque(w, 4); },
       [](int, int, int w, int m1, int, int, int) {
         QuitaBloque(w);
         ColocaBloque(w, 4);
         ColocaBloque(m1, 4);  // above w, in layers the room had empty when read
         QuitaBloque(m1);
         ColocaBloque(m1, 8);
       }},
  };
  // vacio is taken after entities and sessions exist but before any placement. Each case restarts
  // from it.
  const Estado vacio = Toma();
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    Pon(vacio);
    caso.antes(x, y, w, m1, g1, g2, a1);
    const Estado inicio = Toma();
    {
      // The scope closes at the brace below, before porCeldas is snapshotted.
      TQuitaPorCeldas porCeldas;
      caso.pasos(x, y, w, m1, g1, g2, a1);
    }
    const Estado porCeldas = Toma();
    const std::vector<int32_t> posiciones = Posiciones();
    // The same steps then rerun from the same start without the scope, and both end states must
    // match.
    Pon(inicio);
    caso.pasos(x, y, w, m1, g1, g2, a1);
    EXPECT_EQ(porCeldas.celdas, Toma().celdas);
    EXPECT_EQ(posiciones, Posiciones());
    EXPECT_NE(inicio.celdas, porCeldas.celdas);  // the steps did change the timetables
  }
  // Restoring vacio leaves the model without any placement made by the cases.
  Pon(vacio);
}
