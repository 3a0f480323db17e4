#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/MotorPrueba.h"
#include "files/TablasTrabajo.h"
#include "files/modulo.h"
#include "model/Bloques.h"
#include "engine/Factibilidad.h"
#include "platform/Table.h"
#include "support/TempProgramFolder.h"

namespace {

using escuela_prueba::Slot;

class FactibilidadTest : public MotorPrueba {
 protected:
  void SetUp() override {
    MotorPrueba::SetUp();
    VaciaIncidencias();
    mat = Asig("MAT");
    g = Grupo("1A");
    p = Profe("PMAT");
    a = Aula("A1");
    l = Linea(mat, g, p, a);
  }
  // The test of one piece with a fresh list.
  int Prueba(int pieza, int slot, int nivelPref = 0) {
    for (int32_t& b : Bloqueos) b = -1;
    return PruebaColocacion(pieza, slot, Bloqueos, nivelPref);
  }
  int mat = 0, g = 0, p = 0, a = 0, l = 0;
};

TEST_F(FactibilidadTest, PiezaQueNoCabeEnElDia) {
  const int una = Sesion(l);
  const int dos = Sesion(l, 2);  // its first piece runs over two hours
  EXPECT_EQ(Prueba(una, Slot(0, 5)), 0);
  EXPECT_EQ(Prueba(dos, Slot(0, 5)), PruebaNoCabe);
  EXPECT_EQ(Prueba(dos, Slot(0, 4)), 0);
}

TEST_F(FactibilidadTest, Cortes) {
  Cortes[0] = 3;  // segments 0..5 and 6..11
  escuela_prueba::TablaBandasDeCortes();
  const int dos = Sesion(l, 2);
  const int cuatro = Sesion(l, 4);  // longer than every segment
  EXPECT_EQ(Prueba(dos, 2), 0);
  EXPECT_EQ(Prueba(dos, 6), 0);
  EXPECT_EQ(Prueba(dos, 4), PruebaNoCabe);
  EXPECT_EQ(Prueba(cuatro, 2), 0);
}

TEST_F(FactibilidadTest, MismaSesionEnLaCelda) {
  const int x = Sesion(l);
  const int y = Sesion(l);
  ColocaBloque(x, Slot(1, 1));
  EXPECT_EQ(Prueba(y, Slot(1, 1)), PruebaMismaSesion);
}

TEST_F(FactibilidadTest, MismaAsignaturaElMismoDiaEstorbaSalvoTipoB) {
  const int x = Sesion(l);
  const int y = Sesion(l);
  ColocaBloque(x, Slot(2, 0));
  EXPECT_EQ(Prueba(y, Slot(2, 3)), 1);
  EXPECT_EQ(Bloqueos[0], x);
  EXPECT_EQ(Prueba(y, Slot(3, 3)), 0);  // another day
  Sesiones[y].TIPO = 'B';
  EXPECT_EQ(Prueba(y, Slot(2, 3)), 0);
}

TEST_F(FactibilidadTest, SesionFijadaEnLaCeldaDelProfesor) {
  const int otra = Linea(Asig("FIS"), Grupo("1B"), p, Aula("A2"));
  const int x = Sesion(otra);
  const int y = Sesion(l);
  ColocaBloque(x, Slot(1, 2));
  EXPECT_EQ(Prueba(y, Slot(1, 2)), 1);
  EXPECT_EQ(Bloqueos[0], x);
  Sesiones[x].Indicadores |= IndFijada;
  EXPECT_EQ(Prueba(y, Slot(1, 2)), PruebaFijaEnMedio);
  Sesiones[x].Indicadores = IndTrabajo;  // moved earlier in this try: the same
  EXPECT_EQ(Prueba(y, Slot(1, 2)), PruebaFijaEnMedio);
}

TEST_F(FactibilidadTest, AulaDeCapacidadDos) {
  for (char& c : Aulas[a].CuadroHorario) c = '2';
  const int larga = Sesion(Linea(Asig("FIS"), Grupo("1B"), Profe("PF"), a), 2);
  const int corta = Sesion(Linea(Asig("QUI"), Grupo("1C"), Profe("PQ"), a));
  const int y = Sesion(l);
  ColocaBloque(larga, Slot(0, 0));
  EXPECT_EQ(Prueba(y, Slot(0, 0)), 0);  // a layer is still free
  ColocaBloque(corta, Slot(0, 0));
  ASSERT_EQ(Aulas[a].Ocupacion[CeldasSemana + Slot(0, 0)], corta);
  EXPECT_EQ(Prueba(y, Slot(0, 0)), 1);  // the block with fewer pieces makes room
  EXPECT_EQ(Bloqueos[0], corta);
  Sesiones[corta].Indicadores |= IndFijada;
  EXPECT_EQ(Prueba(y, Slot(0, 0)), 1);
  EXPECT_EQ(Bloqueos[0], CabezaBloque(larga));
  for (int j : {larga, larga + 1}) Sesiones[j].Indicadores |= IndFijada;
  EXPECT_EQ(Prueba(y, Slot(0, 0)), PruebaFijaEnMedio);
}

TEST_F(FactibilidadTest, MaximoDiarioDelProfesor) {
  Profesores[p].MAXIMO = 1;
  const int x = Sesion(Linea(Asig("FIS"), Grupo("1B"), p, Aula("A2")));
  const int y = Sesion(l);
  ColocaBloque(x, Slot(2, 0));
  EXPECT_EQ(Prueba(y, Slot(2, 3)), PruebaMaximoDiario);
  EXPECT_EQ(Prueba(y, Slot(3, 3)), 0);
  // In the cell of the session that would leave, its hours are freed.
  EXPECT_EQ(Prueba(y, Slot(2, 0)), 1);
}

TEST_F(FactibilidadTest, ProfesorIndeterminadoSinElegirDejaUnaIncidencia) {
  const int li = Linea(Asig("ING"), g, Indeterminado, a);
  const int y = Sesion(li, 2);
  EXPECT_EQ(Prueba(y, Slot(0, 0)), PruebaSinProfesor);
  EXPECT_EQ(Prueba(y, Slot(1, 0)), PruebaSinProfesor);
  ASSERT_EQ(Incidencias().size(), 1u);
  EXPECT_EQ(Incidencias()[0].Linea, li);
  EXPECT_EQ(Incidencias()[0].Texto.rfind("Compruebe si el profesor de la asignatura ING  1A", 0),
            0u);
  EXPECT_EQ(Incidencias()[0].Texto.substr(Incidencias()[0].Texto.size() - 13), " es correcto.");
  Sesiones[y].ProfesorElegido = Sesiones[y + 1].ProfesorElegido = p;
  EXPECT_EQ(Prueba(y, Slot(0, 0)), 0);
}

class EleccionAulaTest : public FactibilidadTest {
 protected:
  void SetUp() override {
    FactibilidadTest::SetUp();
    a2 = Aula("A2");
    b1 = Aula("B1");
    li = Linea(Asig("LAB"), g, p, Indeterminado);
    plat::setField(LineasAsig[li].AULA[0], "A*");
    y = Sesion(li);
    LimpiaProfesoresAulasBloque();
    LimpiaAlumnosBloque();
  }
  int a2 = 0, b1 = 0, li = 0, y = 0;
};

TEST_F(EleccionAulaTest, LaMenosCargadaYEnEmpateLaUltima) {
  EXPECT_EQ(Prueba(y, Slot(0, 0)), 0);
  EXPECT_EQ(Sesiones[y].AulaElegida, a2);  // A1 and A2 both empty: the later one
  Sesiones[y].AulaElegida = Ninguno;
  Aulas[a2].Ocupacion[Slot(4, 5)] = 99;  // some load on A2
  LimpiaProfesoresAulasBloque();
  EXPECT_EQ(Prueba(y, Slot(0, 0)), 0);
  EXPECT_EQ(Sesiones[y].AulaElegida, a);
  EXPECT_EQ(AulaBloque(a).Profesor, p);
}

TEST_F(EleccionAulaTest, AulaOcupadaONoDeseadaNoEsCandidata) {
  Aulas[a2].Ocupacion[Slot(0, 0)] = 99;
  EXPECT_EQ(Prueba(y, Slot(0, 0)), 0);
  EXPECT_EQ(Sesiones[y].AulaElegida, a);
  Sesiones[y].AulaElegida = Ninguno;
  LimpiaProfesoresAulasBloque();
  Aulas[a].CuadroHorario[Slot(0, 0)] = 'p';
  EXPECT_EQ(Prueba(y, Slot(0, 0), 0), 0);  // "p" is acceptable at preference level 0
  EXPECT_EQ(Sesiones[y].AulaElegida, a);
  Sesiones[y].AulaElegida = Ninguno;
  LimpiaProfesoresAulasBloque();
  EXPECT_EQ(Prueba(y, Slot(0, 0), 1), PruebaSinAula);
  EXPECT_EQ(Sesiones[y].AulaElegida, Ninguno);
}

TEST_F(EleccionAulaTest, UnAulaTomadaPorOtroProfesorDelBloqueNoSirve) {
  AulaBloque(a2).Profesor = Profe("OTRO");
  EXPECT_EQ(Prueba(y, Slot(0, 0)), 0);
  EXPECT_EQ(Sesiones[y].AulaElegida, a);
  plat::setField(LineasAsig[li].AULA[0], "Z*");
  Sesiones[y].AulaElegida = Ninguno;
  EXPECT_EQ(Prueba(y, Slot(0, 0)), PruebaSinAula);
}

// The resets of the room rows visit only the rows handed out since the last reset; they
// must leave the table as resetting every room in use does.
TEST_F(EleccionAulaTest, LimpiarProfesoresDejaLibresTodasLasAulasEnUso) {
  const int b2 = Aula("B2");
  AulaBloque(b1).Profesor = Profe("OTRO");  // written by a caller
  EXPECT_EQ(Prueba(y, Slot(0, 0)), 0);      // the room choice writes its room's teacher
  ASSERT_EQ(AulaBloque(a2).Profesor, p);
  const int fuera = NumAulas + 2;  // a row past the rooms in use is no room's
  AulaBloque(fuera).Profesor = 7;
  LimpiaProfesoresAulasBloque();
  for (int r = 0; r < NumAulas; ++r) EXPECT_EQ(AulaBloque(r).Profesor, Ninguno) << r;
  EXPECT_EQ(AulaBloque(fuera).Profesor, 7);
  // Once the rooms grow past it, the next reset takes it too.
  NumAulas = fuera + 1;
  LimpiaProfesoresAulasBloque();
  EXPECT_EQ(AulaBloque(fuera).Profesor, Ninguno);
  EXPECT_EQ(AulaBloque(b2).Profesor, Ninguno);
}

TEST_F(EleccionAulaTest, LaEleccionNoHeredaPlazasNiCargasDeOtraEleccion) {
  // A room of another pattern left with the best spare places and load, by an earlier
  // choice or by a caller, is not a candidate of this line.
  const int otra = Linea(Asig("TEC"), Grupo("1B"), Profe("PTEC"), Indeterminado);
  plat::setField(LineasAsig[otra].AULA[0], "B*");
  const int z = Sesion(otra);
  EXPECT_EQ(Prueba(z, Slot(0, 0)), 0);
  EXPECT_EQ(Sesiones[z].AulaElegida, b1);
  AulaBloque(b1).Plazas = 0;
  AulaBloque(b1).Carga = 0;
  LimpiaProfesoresAulasBloque();
  EXPECT_EQ(Prueba(y, Slot(0, 0)), 0);
  EXPECT_EQ(Sesiones[y].AulaElegida, a2);
  EXPECT_EQ(AulaBloque(b1).Plazas, 30000);
  EXPECT_EQ(AulaBloque(b1).Carga, 30000);
}

TEST_F(FactibilidadTest, PonderacionAlternas) {
  ModoPonderacionAlta = 'A';
  const int g2 = Grupo("2A");
  auto linea = [&](int pond) {
    const int li =
        Linea(Asig(("P" + std::to_string(pond)).c_str(), pond), g2, Profe("X"), Aula("Y"));
    plat::setField(LineasAsig[li].NHORAS, "1");
    return Sesion(li);
  };
  const int p5 = linea(5), p4 = linea(4), p3 = linea(3), p2 = linea(2), p1 = linea(1);
  ColocaBloque(p4, Slot(0, 1));
  ColocaBloque(p3, Slot(1, 1));
  ColocaBloque(p2, Slot(2, 1));
  EXPECT_EQ(CumplePonderacion(p5, Slot(0, 2), 1), 0);
  EXPECT_EQ(CumplePonderacion(p5, Slot(1, 2), 1), 1);
  EXPECT_EQ(CumplePonderacion(p1, Slot(2, 2), 1), 0);
  EXPECT_EQ(CumplePonderacion(p1, Slot(2, 2), 0), 1);  // level 0: no test
  ModoPonderacionAlta = '?';
  EXPECT_EQ(CumplePonderacion(p5, Slot(0, 2), 1), 1);
}

// A group's allowance: its weight times the day's free cells must cover the weights of
// the day's occupied cells and the new piece's. Group 2A weighs (3 x 2 + 1 x 2) / 4 + 1 = 3.
TEST_F(FactibilidadTest, PonderacionMargenDelDia) {
  const int g2 = Grupo("2A");
  const int pesada = Linea(Asig("FIS", 3), g2, Profe("X"), Aula("Y"));
  const int ligera = Linea(Asig("DIB", 1), g2, Profe("Z"), Aula("W"));
  for (int li : {pesada, ligera}) plat::setField(LineasAsig[li].NHORAS, "1");
  for (int c = 2; c < 12; ++c) Grupos[g2].CuadroHorario[c] = 'x';  // two free cells on Monday
  const int y = Sesion(pesada);
  EXPECT_EQ(CumplePonderacion(y, Slot(0, 0), 1), 1);  // 3 x 2 = 3 x 2 + 0: just enough
  ColocaBloque(Sesion(ligera), Slot(0, 1));
  EXPECT_EQ(CumplePonderacion(y, Slot(0, 0), 1), 0);  // 3 x 2 < 3 x 2 + 2
  EXPECT_EQ(CumplePonderacion(y, Slot(1, 0), 1), 1);  // Tuesday is free
}

// A group of weight 2 (all its subjects weigh 1) has no allowance to keep.
TEST_F(FactibilidadTest, PonderacionDeUnGrupoDePesoDosNoSeMira) {
  const int g2 = Grupo("2A");
  const int li = Linea(Asig("DIB", 1), g2, Profe("Z"), Aula("W"));
  plat::setField(LineasAsig[li].NHORAS, "1");
  for (int c = 0; c < 12; ++c) Grupos[g2].CuadroHorario[c] = 'x';  // no free cell on Monday
  EXPECT_EQ(CumplePonderacion(Sesion(li), Slot(0, 0), 1), 1);
}

// Heavy subjects (weight above 3) early or late in the day, light ones (below 3) the other
// way. Group 2A weighs (5 x 2 + 1 x 2) / 4 + 1 = 4: the limit is 4 x 2 x 6 / 5 = 9 half-hours.
TEST_F(FactibilidadTest, PonderacionAltaAlPrincipioOAlFinal) {
  const int g2 = Grupo("2A");
  const int pesada = Linea(Asig("FIS", 5), g2, Profe("X"), Aula("Y"));
  const int ligera = Linea(Asig("DIB", 1), g2, Profe("Z"), Aula("W"));
  for (int li : {pesada, ligera}) plat::setField(LineasAsig[li].NHORAS, "1");
  const int p5 = Sesion(pesada), p1 = Sesion(ligera);
  struct Caso {
    char modo;
    bool pesada;
    int media;  // half-hour of Monday
    int esperado;
  };
  for (const Caso& c : {Caso{'P', true, 9, 1}, Caso{'P', true, 10, 0}, Caso{'P', false, 8, 0},
                        Caso{'P', false, 9, 1}, Caso{'F', true, 2, 0}, Caso{'F', true, 3, 1},
                        Caso{'F', false, 3, 1}, Caso{'F', false, 4, 0}, Caso{'?', true, 10, 1},
                        Caso{'?', false, 0, 1}}) {
    ModoPonderacionAlta = c.modo;
    EXPECT_EQ(CumplePonderacion(c.pesada ? p5 : p1, c.media, 1), c.esperado)
        << c.modo << (c.pesada ? " pesada " : " ligera ") << c.media;
  }
}

// A line with a building: the teacher's sessions in another building in the same part of
// the day (between cuts) are in the way; those in the other part are not.
TEST_F(FactibilidadTest, EdificioSoloEnElTramoDelCorte) {
  Cortes[0] = 3;  // parts 0..5 and 6..11
  escuela_prueba::TablaBandasDeCortes();
  const int x = Sesion(Linea(Asig("FIS"), Grupo("1B"), p, Aula("B1")));
  Sesiones[x].Edificio = 'B';
  ColocaBloque(x, Slot(0, 0));
  LineasAsig[l].EDIFICIO = 'A';
  const int y = Sesion(l);
  EXPECT_EQ(Prueba(y, Slot(0, 1)), 1);
  EXPECT_EQ(Bloqueos[0], x);
  EXPECT_EQ(Prueba(y, Slot(0, 3)), 0);  // half-hour 6 opens the second part
  EXPECT_EQ(Prueba(y, Slot(0, 4)), 0);
  Sesiones[x].Edificio = 'A';
  EXPECT_EQ(Prueba(y, Slot(0, 1)), 0);
  Sesiones[x].Edificio = 'B';
  Cortes[0] = 0;  // one part: the whole day
  escuela_prueba::TablaBandasDeCortes();
  EXPECT_EQ(Prueba(y, Slot(0, 4)), 1);
  Sesiones[x].Indicadores |= IndFijada;
  EXPECT_EQ(Prueba(y, Slot(0, 4)), PruebaFijaEnMedio);
}

TEST_F(FactibilidadTest, MinimoDeSesionesDelProfesor) {
  struct Caso {
    const char* nhoras;
    int esperado;
  };
  for (const Caso& c : {Caso{"14", 1}, Caso{"15", 0}}) {
    ReiniciaCachesMinimoProf();
    const int t = Profe("PM");
    Profesores[t].MINHDIA = 3;
    Profesores[t].MAXIMO = 10;
    const int li = Linea(Asig("M"), Grupo(c.nhoras), t, Aula("M"));
    plat::setField(LineasAsig[li].NHORAS, c.nhoras);
    for (int h = 0; h < 3; ++h) ColocaBloque(Sesion(li), Slot(0, h));
    const int y = Sesion(li);
    // Total class hours below the week's minimum (5 days x 3 hours) always pass.
    EXPECT_EQ(CumpleMinimoProfesor(-1, y, Slot(0, 3), 1), c.esperado) << c.nhoras;
    EXPECT_EQ(CumpleMinimoProfesor(-1, y, Slot(0, 3), 0), 1);
  }
}

TEST_F(FactibilidadTest, PreferenciasYProhibiciones) {
  const int y = Sesion(l);
  char* cuadro = Profesores[p].CuadroHorario;
  struct Caso {
    char celda;
    int respetar, nivel, esperado;
  };
  for (const Caso& c :
       {Caso{'x', 0, 0, 1}, Caso{'z', 0, 0, 0}, Caso{'x', 1, 0, 0}, Caso{'p', 1, 0, 1},
        Caso{'p', 1, 1, 0}, Caso{'o', 1, 1, 2}, Caso{'.', 1, 1, 1}}) {
    cuadro[Slot(0, 0) + 1] = c.celda;
    RespetarProhibiciones = static_cast<int8_t>(c.respetar);
    EXPECT_EQ(CumplePreferencias(y, Slot(0, 0), c.nivel), c.esperado)
        << c.celda << c.respetar << c.nivel;
  }
}

TEST_F(FactibilidadTest, ContiguidadSinHuecos) {
  plat::setField(LineasAsig[l].NHORAS, "6");
  const int x = Sesion(l);
  const int y = Sesion(l);
  ColocaBloque(x, Slot(0, 0));
  EXPECT_EQ(CumpleContiguidad(y, Slot(0, 1), 'd'), 1);
  EXPECT_EQ(CumpleContiguidad(y, Slot(0, 2), 'd'), 0);
  EXPECT_EQ(CumpleContiguidad(y, Slot(0, 2), 0), 1);
  EXPECT_EQ(CumpleContiguidad(y, Slot(1, 4), 'd'), 1);  // a day without classes
  // A piece may not open a new segment on a day the teacher already teaches.
  Cortes[0] = 3;
  EXPECT_EQ(CumpleContiguidad(y, Slot(0, 4), 2), 0);
}

}  // namespace

namespace {

// The incidents reach Inciden.dbf once per line; emptying them empties the table.
TEST_F(FactibilidadTest, IncidenciasEnLaTabla) {
  testing_support::TempProgramFolder carpeta;
  TDataMod modulo;
  ASSERT_TRUE(CreaTablas().ok());
  VaciaIncidencias();
  const int li = Linea(Asig("ING"), g, Indeterminado, a);
  const int y = Sesion(li);
  const int z = Sesion(l);
  AnotaIncidencia(y);
  AnotaIncidencia(y);
  AnotaIncidencia(z);
  auto filas = [&] {
    std::vector<std::pair<int, std::string>> r;
    plat::Cursor c(modulo.Database, "Inciden.dbf");
    if (!c.open()) return r;
    for (int k = 0; k < c.recordCount(); ++k)
      r.emplace_back(c.row(k).field("NASIG").asInt(), c.row(k).field("TEXTO").asString());
    return r;
  };
  const auto r = filas();
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].first, li);
  EXPECT_EQ(r[0].second, Incidencias()[0].Texto);
  EXPECT_EQ(r[1].first, l);
  VaciaIncidencias();
  EXPECT_TRUE(filas().empty());
  EXPECT_TRUE(Incidencias().empty());
}

// The engine reads a room's layers over a run from a table of the codes: every code of
// the grid, every run length and every start, those past either end of the week too,
// give what CapacidadAula gives.
TEST(CapacidadAulaMotorTest, DaLoMismoQueCapacidadAula) {
  const std::string codigos = std::string(".pxadoz123456789 0Z") + "\xe9\x80";
  std::vector<char> cuadro(CeldasSemana, '.');
  uint32_t azar = 12345;
  for (int vuelta = 0; vuelta < 40; ++vuelta) {
    for (char& c : cuadro) {
      azar = azar * 1103515245u + 12345u;
      // Mostly one code per grid, so that runs of digits alone are met too.
      const std::size_t k = (azar >> 16) % (vuelta % 2 ? codigos.size() : 9u);
      c = codigos[(k + static_cast<std::size_t>(vuelta) * 7) % codigos.size()];
    }
    for (int primero : {-3, -1, 0, 1, 57, 138, 276, 279, 280, 283})
      for (int n : {0, 1, 2, 3, 5, 8})
        ASSERT_EQ(CapacidadAulaMotor(cuadro.data(), primero, n),
                  CapacidadAula(cuadro.data(), primero, n))
            << "vuelta " << vuelta << " desde " << primero << " largo " << n;
  }
  EXPECT_EQ(CapacidadAulaMotor(nullptr, 0, 2), CapacidadAula(nullptr, 0, 2));
}

}  // namespace
