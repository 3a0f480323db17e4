/*
 * Tests the global model tables on the ModeloPrueba fixture: the empty state after reserving them,
 * the resets done by IniciaModelo and IniciaSesiones, and the accessors that refuse indices
 * outside each table. It also covers the connection grids and their colours, the search for a
 * block's head piece along its Siguiente ring, the detection of half-hour use, the clearing of
 * free texts, and the comment records. Everything here lives in shared global arrays, so each test
 * arranges its own records and reads the effects straight from those arrays.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "support/ModeloPrueba.h"
#include "model/Modelo.h"
#include "model/TextosLibres.h"

namespace {

using ModeloTest = ModeloPrueba;

// Ocupacion holds CeldasSemana cells per layer, and -1 marks a free cell; rooms have CapasAula
// layers, the other entities one.
bool TodasCeldasLibres(const TEntidad& e, int capas) {
  for (int c = 0; c < CeldasSemana * capas; ++c)
    if (e.Ocupacion[c] != -1) return false;
  return true;
}

// The capacities and the week size are pinned here because the other tests use them as literal
// numbers.
TEST_F(ModeloTest, ReservaDejaElModeloVacio) {
  EXPECT_EQ(MaxNomAsigs, 2000);
  EXPECT_EQ(MaxLineasAsig, 10000);
  EXPECT_EQ(MaxSesiones, 20000);
  EXPECT_EQ(MaxTextosLibres, 3000);
  EXPECT_EQ(NumDias, 5);
  EXPECT_EQ(NumHoras, 6);
  EXPECT_EQ(MaxHorasProf, 5);
  EXPECT_EQ(MinHorasProf, 2);
  for (int32_t c : Cortes) EXPECT_EQ(c, 0);
  for (int32_t n : {NumNomAsigs, NumGrupos, NumProfesores, NumAulas, NumLineasAsig, NumAsigProfs,
                    NumAsigDeparts, NumTextosLibres, UltimaSesion})
    EXPECT_EQ(n, 0);

  for (int i = 0; i < MaxNomAsigs; ++i) ASSERT_EQ(NomAsigs[i].id, Ninguno);
  for (TEntidad* tabla : {Grupos, Profesores, Aulas}) {
    const int capas = tabla == Aulas ? CapasAula : 1;
    for (int i = 0; i < 1000; ++i) {
      const TEntidad& e = tabla[i];
      ASSERT_EQ(e.id, Ninguno);
      // An empty timetable grid is all dots, one for each weekly cell.
      ASSERT_EQ(std::string(e.CuadroHorario, CeldasSemana), std::string(CeldasSemana, '.'));
      ASSERT_TRUE(TodasCeldasLibres(e, capas));
    }
  }
  for (int i = 0; i < MaxLineasAsig; ++i) {
    const TLineaAsig& l = LineasAsig[i];
    // NCON, NCONFLEX and NIVELCON are narrower than int32_t, so they are widened before being
    // compared with Ninguno.
    for (int32_t v : {l.id, l.NomAsig, l.Grupo, l.Profesor, l.Aula, l.Actividad, int32_t{l.NCON},
                      int32_t{l.NCONFLEX}, int32_t{l.NIVELCON}})
      ASSERT_EQ(v, Ninguno);
    ASSERT_EQ(l.ASIG[0], 0);
  }
  for (int i = 0; i < MaxAsigProfs; ++i) {
    ASSERT_EQ(AsigProfs[i].id, Ninguno);
    ASSERT_EQ(AsigProfs[i].Profesores[9], Ninguno);
    ASSERT_EQ(AsigDeparts[i].NomAsig, Ninguno);
  }
  for (int i = 0; i < MaxGrupos + MaxProfesores + MaxAulas; ++i)
    ASSERT_EQ(Comentarios[i].id, Ninguno);
  for (int n = 0; n < MaxEntradasConexion; ++n) {
    ASSERT_EQ(Conexiones[n].Miembros, nullptr);
    // Each connection starts with the colour that ColorConexion gives its index and fill style 5.
    ASSERT_EQ(Conexiones[n].COLORFONDO, ColorConexion(n));
    ASSERT_EQ(Conexiones[n].ESTILOFOND, 5);
  }
}

TEST_F(ModeloTest, IniciaSesionesVaciaLaSolucion) {
  Sesiones[7].Posicion = 3;
  Grupos[2].Ocupacion[3] = 7;
  Aulas[4].Ocupacion[5 * CeldasSemana + 9] = 7;
  AsigProfs[1].Asignados[4] = 2;
  TextosLibres[12].Posicion = 4;
  // The chained assignment sets all four selection indices to 3, so the reset to -1 below is
  // visible.
  SesionEditada = SesionActual = TextoEditado = TextoActual = 3;
  UltimaSesion = 7;

  // With flag 1 the reset also clears the free texts; the test below shows that flag 0 keeps them.
  IniciaSesiones(1);

  EXPECT_EQ(Grupos[2].Ocupacion[3], -1);
  EXPECT_EQ(Aulas[4].Ocupacion[5 * CeldasSemana + 9], -1);
  EXPECT_EQ(AsigProfs[1].Asignados[4], 0);
  EXPECT_EQ(UltimaSesion, 0);
  const TSesion& s = Sesiones[7];
  for (int32_t v :
       {s.Linea, s.NomAsig, s.Grupo, s.Profesor, s.ProfesorElegido, s.ProfesorGuardado, s.Aula,
        s.AulaElegida, s.AulaGuardada, s.GrupoReasignado, s.ProfesorReasignado, s.AulaReasignada,
        int32_t{s.NCON}, int32_t{s.NCONFLEX}, int32_t{s.NIVELCON}, int32_t{s.NumBloque}})
    EXPECT_EQ(v, Ninguno);
  EXPECT_EQ(s.Posicion, 0);  // zeroed; the stacking gives every piece its slot
  // A row and column of 255 mark a piece with no place on the grid.
  EXPECT_EQ(s.Fila, 255);
  EXPECT_EQ(s.Columna, 255);
  EXPECT_EQ(s.NumPieza, 0);
  // Every session is left as a single piece, number 0 of 1.
  EXPECT_EQ(s.NumPiezas, 1);
  const TTextoLibre& t = TextosLibres[12];
  EXPECT_EQ(t.Posicion, -1);
  EXPECT_EQ(t.Profesor, Ninguno);
  EXPECT_EQ(t.Grupo, Ninguno);
  EXPECT_EQ(t.Aula, Ninguno);
  for (int32_t v : {SesionEditada, SesionActual, TextoEditado, TextoActual}) EXPECT_EQ(v, -1);
}

TEST_F(ModeloTest, IniciaSesionesSinFlagConservaLosTextosLibres) {
  TextosLibres[5].Posicion = 4;
  IniciaSesiones(0);
  EXPECT_EQ(TextosLibres[5].Posicion, 4);
}

TEST_F(ModeloTest, IniciaModeloConservaLaOcupacionYLiberaLasRejillas) {
  int32_t* ocupacion = Profesores[3].Ocupacion;
  Profesores[3].id = 3;
  Profesores[3].CuadroHorario[0] = 'x';
  ocupacion[0] = 5;
  NumProfesores = 4;
  // The Reserva calls return 1 on success; the grids are allocated so the reset can be seen to
  // free them.
  ASSERT_EQ(ReservaMiembrosConexion(Conexiones[7], 3), 1);
  ASSERT_EQ(ReservaCeldasConexion(Conexiones[7], 2, 30), 1);
  ASSERT_EQ(ReservaCeldasConexion(ConexionesPrevias[7], 2, 30), 1);
  Conexiones[7].Tipo = 2;

  IniciaModelo();

  // The occupancy array keeps its address and is only refilled with -1.
  EXPECT_EQ(Profesores[3].Ocupacion, ocupacion);
  EXPECT_EQ(ocupacion[0], -1);
  EXPECT_EQ(Profesores[3].id, Ninguno);
  EXPECT_EQ(Profesores[3].CuadroHorario[0], '.');
  EXPECT_EQ(NumProfesores, 0);
  EXPECT_EQ(Conexiones[7].Miembros, nullptr);
  EXPECT_EQ(Conexiones[7].Celdas, nullptr);
  // The previous connections are freed as well, not only the current ones.
  EXPECT_EQ(ConexionesPrevias[7].Celdas, nullptr);
  EXPECT_EQ(Conexiones[7].Tipo, 0);
}

TEST_F(ModeloTest, LosAccesoresNoDanRegistrosFueraDeLaCapacidad) {
  // Each accessor accepts 0 up to its table's capacity minus one and returns nullptr outside that
  // range, negatives included.
  EXPECT_EQ(LineaAsig(9999), &LineasAsig[9999]);
  EXPECT_EQ(LineaAsig(10000), nullptr);
  EXPECT_EQ(LineaAsig(-1), nullptr);
  EXPECT_EQ(Sesion(19999), &Sesiones[19999]);
  EXPECT_EQ(Sesion(20000), nullptr);
  EXPECT_EQ(Sesion(-1), nullptr);
  EXPECT_EQ(TextoLibre(2999), &TextosLibres[2999]);
  EXPECT_EQ(TextoLibre(3000), nullptr);
  EXPECT_EQ(TextoLibre(-5), nullptr);

  // AuxLineas has no storage before ReservaAuxLineas, so even index 0 gives nullptr.
  EXPECT_EQ(AuxLinea(0), nullptr);  // until the key assignment allocates them
  ASSERT_EQ(ReservaAuxLineas(), 1);
  EXPECT_EQ(AuxLinea(9999), &AuxLineas[9999]);
  EXPECT_EQ(AuxLinea(10000), nullptr);
  EXPECT_EQ(AuxLinea(-1), nullptr);
}

TEST_F(ModeloTest, CeldaConexionRecorreLaRejillaPorFilas) {
  EXPECT_EQ(CeldaConexion(5, 0, 0), nullptr);  // no grid
  TConexion& c = Conexiones[5];
  ASSERT_EQ(ReservaCeldasConexion(c, 2, 3), 1);
  EXPECT_EQ(c.Filas, 2);
  EXPECT_EQ(c.Columnas, 3);
  EXPECT_EQ(CeldaConexion(5, 0, 0), &c.Celdas[0]);
  // Cells are laid out row by row: row 1, column 2 is 1 * 3 + 2 = 5.
  EXPECT_EQ(CeldaConexion(5, 1, 2), &c.Celdas[5]);
  // Row Filas is the summary row, so with two rows and three columns the cell at (2, 2) is 8.
  EXPECT_EQ(CeldaConexion(5, 2, 2), &c.Celdas[8]);  // the summary row
  EXPECT_EQ(CeldaConexion(5, 3, 0), nullptr);
  EXPECT_EQ(CeldaConexion(5, 0, 3), nullptr);
  EXPECT_EQ(CeldaConexion(5, -1, 0), nullptr);
  EXPECT_EQ(CeldaConexion(5, 0, -1), nullptr);
  EXPECT_EQ(CeldaConexion(1000, 0, 0), nullptr);
  EXPECT_EQ(CeldaConexion(-1, 0, 0), nullptr);

  // Counts that outgrow the cells allocated never reach past them.
  c.Filas = 50;
  EXPECT_EQ(CeldaConexion(5, 2, 2), &c.Celdas[8]);
  EXPECT_EQ(CeldaConexion(5, 3, 0), &c.Celdas[9]);  // the spare cell
  // Cell 10 lies past the allocation, so the grown count still gives nullptr.
  EXPECT_EQ(CeldaConexion(5, 3, 1), nullptr);
}

TEST_F(ModeloTest, ColorConexionTomaVeintitresColores) {
  EXPECT_EQ(ColoresBase[0], 0xFF2020);
  EXPECT_EQ(ColoresBase[8], 0x2020FF);
  EXPECT_EQ(ColoresBase[23], 0xFFC0FF);
  // ColorConexion cycles through the first 23 base colours: 23 wraps to 0, and 47 minus 46 gives
  // 1, leaving entry 23 unused.
  EXPECT_EQ(ColorConexion(23), ColorConexion(0));
  EXPECT_EQ(ColorConexion(22), ColoresBase[22]);
  EXPECT_EQ(ColorConexion(47), ColoresBase[1]);
}

TEST_F(ModeloTest, CabezaBloqueEsElMiembroRealMasAdelantado) {
  const int g = NuevaEntidad(Grupos, "1A");
  const int l = NuevaLinea(Ninguno, g, Ninguno, Ninguno);
  const int a = NuevaSesion(l, 3);  // pieces a, a+1, a+2; ring a -> a+2 -> a+1 -> a
  EXPECT_EQ(CabezaBloque(a + 1), a);
  EXPECT_EQ(CabezaBloque(a + 2), a);

  // A placeholder is never the head, whatever its offset.
  Sesiones[a].Linea = Ninguno;
  EXPECT_EQ(CabezaBloque(a + 2), a + 1);

  // On a tie the member met first wins.
  Sesiones[a].Linea = l;
  // With a and a+1 tied, the walk from a+2 reaches a+1 first, and the walk from a reaches a itself
  // first.
  Sesiones[a].NumPieza = 1;  // a and a+1 both at 1
  EXPECT_EQ(CabezaBloque(a + 2), a + 1);
  EXPECT_EQ(CabezaBloque(a), a);

  // Members at 1000 or beyond do not count: the piece asked for is returned.
  const int b = NuevaSesion(l, 2);
  // With both members at 1000 no member qualifies, and the piece asked for comes back.
  Sesiones[b].DesplBloque = Sesiones[b + 1].DesplBloque = 1000;
  EXPECT_EQ(CabezaBloque(b + 1), b + 1);
  EXPECT_EQ(CabezaBloque(b), b);
}

TEST_F(ModeloTest, CabezaBloqueTerminaEnUnAnilloQueNoSeCierra) {
  const int l = NuevaLinea(Ninguno, NuevaEntidad(Grupos, "1A"), Ninguno, Ninguno);
  const int a = NuevaSesion(l, 3);
  // a+1 now points back at a+2, so the walk from a never returns to its start and must stop on
  // repeats.
  Sesiones[a + 1].Siguiente = a + 2;  // a -> a+2 -> a+1 -> a+2 ...
  Sesiones[a + 1].NumPieza = 0;
  Sesiones[a].NumPieza = 5;
  // Of a (5), a+2 and a+1 (0), the lowest piece number, a+1, is the head.
  EXPECT_EQ(CabezaBloque(a), a + 1);
  // The walk stops at the link out of the table, so it sees only a and a+2, and a+2 wins.
  Sesiones[a + 2].Siguiente = 40000;  // a link out of the table: a, a+2 only
  EXPECT_EQ(CabezaBloque(a), a + 2);
}

TEST_F(ModeloTest, UsoMediasHorasMiraLineasPiezasYTextos) {
  const int l = NuevaLinea(Ninguno, NuevaEntidad(Grupos, "1A"), Ninguno, Ninguno);
  EXPECT_EQ(UsoMediasHoras(), 0);

  // The line reports half-hour use (1) through NHORAS or SESICON.
  plat::setField(LineasAsig[l].NHORAS, "2\xBD");
  EXPECT_EQ(UsoMediasHoras(), 1);
  plat::setField(LineasAsig[l].NHORAS, "2");
  plat::setField(LineasAsig[l].SESICON,
                 "1\xBD"
                 "1");
  EXPECT_EQ(UsoMediasHoras(), 1);
  plat::setField(LineasAsig[l].SESICON, "");

  const int p = NuevaSesion(l);
  // Position 3 is an odd half-hour slot; placed pieces are checked only when SolucionEnMemoria is
  // set, and they report 2.
  Sesiones[p].Posicion = 3;
  EXPECT_EQ(UsoMediasHoras(), 0);  // pieces count only with a solution in memory
  SolucionEnMemoria = true;
  EXPECT_EQ(UltimaSesion, p);
  EXPECT_EQ(UsoMediasHoras(), 2);
  // Position 12 is the twelfth slot, NumHoras * 2, so the piece starts on a whole hour and reports
  // nothing.
  Sesiones[p].Posicion = 12;  // Tuesday, first hour
  EXPECT_EQ(UsoMediasHoras(), 0);

  // A free text at odd slot 15 of group 0 reports 3.
  TextosLibres[4].Posicion = 15;
  TextosLibres[4].Grupo = 0;
  EXPECT_EQ(UsoMediasHoras(), 3);

  // A text under a session is cleared first, and so no longer counts.
  Grupos[0].Ocupacion[15] = p;
  EXPECT_EQ(UsoMediasHoras(), 0);
  EXPECT_EQ(TextosLibres[4].Posicion, -1);
  EXPECT_EQ(TextosLibres[4].Grupo, Ninguno);
  EXPECT_TRUE(SolucionModificada);
}

TEST_F(ModeloTest, DepuraTextosLibresQuitaLosDeFueraDeLaSemana) {
  for (int i = 0; i < 3; ++i) {
    // Every free text belongs to group 0 alone, and the group is created below.
    TextosLibres[i].Profesor = TextosLibres[i].Grupo = TextosLibres[i].Aula = Ninguno;
    TextosLibres[i].Grupo = 0;
  }
  NuevaEntidad(Grupos, "1A");
  // Valid positions run from 0 to NumDias * NumHoras * 2 - 1 = 59; 60 and the negative -7 are set
  // to -1.
  TextosLibres[0].Posicion = static_cast<int16_t>(NumDias * NumHoras * 2);
  TextosLibres[1].Posicion = static_cast<int16_t>(NumDias * NumHoras * 2 - 1);
  TextosLibres[2].Posicion = -7;
  DepuraTextosLibres();
  EXPECT_EQ(TextosLibres[0].Posicion, -1);
  EXPECT_EQ(TextosLibres[1].Posicion, 59);
  EXPECT_EQ(TextosLibres[2].Posicion, -1);
}

TEST_F(ModeloTest, LeeComentarioTomaElPrimeroYLiberaLosRepetidos) {
  const int p = NuevaEntidad(Profesores, "ANA");
  NuevaEntidad(Grupos, "1A");
  NuevaEntidad(Aulas, "A1");
  // Records hold a kind letter, the entity index and the text; the 'G' record must survive the
  // teacher lookup.
  Comentarios[0] = {'G', 0, "de un grupo"};
  Comentarios[1] = {'P', p, "primero"};
  Comentarios[2] = {'P', p, "segundo"};

  // The first matching record is copied into BufComentario, and any later duplicate is cleared to
  // id Ninguno with an empty text.
  ASSERT_EQ(LeeComentario(Profesores, p), 1);
  EXPECT_STREQ(BufComentario, "primero");
  EXPECT_EQ(Comentarios[2].id, Ninguno);
  EXPECT_EQ(Comentarios[2].Texto[0], 0);
  EXPECT_EQ(Comentarios[0].id, 0);  // another kind stays

  // With no record for the room, LeeComentario returns 0 and leaves the buffer empty.
  EXPECT_EQ(LeeComentario(Aulas, 0), 0);
  EXPECT_EQ(BufComentario[0], 0);
}

TEST_F(ModeloTest, GuardaComentarioReutilizaOTomaUnRegistroLibre) {
  const int p = NuevaEntidad(Profesores, "ANA");
  const int g = NuevaEntidad(Grupos, "1A");
  Comentarios[1] = {'P', p, "antes"};

  BufComentario[0] = 0;
  // An empty buffer leaves the existing record as it was.
  GuardaComentario(Profesores, p);  // an empty buffer stores nothing
  EXPECT_STREQ(Comentarios[1].Texto, "antes");

  plat::setField(BufComentario, "despues");
  GuardaComentario(Profesores, p);
  EXPECT_STREQ(Comentarios[1].Texto, "despues");

  plat::setField(BufComentario, "del grupo");
  // The group has no record yet, so the free record 0 is taken.
  GuardaComentario(Grupos, g);
  EXPECT_EQ(Comentarios[0].Tipo, 'G');
  EXPECT_EQ(Comentarios[0].id, g);
  ASSERT_EQ(LeeComentario(Grupos, g), 1);
  EXPECT_STREQ(BufComentario, "del grupo");

  // Only as many records as entities are used: with both taken, nothing is stored.
  const int otro = 1;
  // The second group is set up by hand rather than through NuevaEntidad; records 0 and 1 are
  // already in use, so the comment finds no room.
  Grupos[otro].id = otro;
  plat::setField(BufComentario, "sin sitio");
  GuardaComentario(Grupos, otro);
  EXPECT_EQ(LeeComentario(Grupos, otro), 0);
}

TEST_F(ModeloTest, LiberaYReservaOtraVez) {
  LiberaModelo();
  EXPECT_FALSE(ModeloReservado());
  EXPECT_EQ(LineaAsig(0), nullptr);
  EXPECT_EQ(Sesion(0), nullptr);
  // On freed tables both resets return without touching anything.
  IniciaModelo();  // nothing to reset, nothing to touch
  IniciaSesiones(1);
  ASSERT_EQ(ReservaModelo(), 1);
  // A second ReservaModelo frees the first reservation before allocating again, as the fixture's
  // repeated setup requires.
  ASSERT_EQ(ReservaModelo(), 1);  // a second reservation frees the first
  EXPECT_TRUE(ModeloReservado());
}

}  // namespace
