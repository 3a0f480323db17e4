// Statistics of one entity and the statistics line of the solution window.
#include <gtest/gtest.h>

#include <cstring>

#include "solution/Estadisticas.h"
#include "solution/Rejilla.h"
#include "solution/SolucionPrueba.h"

using namespace escuela_prueba;
using namespace solucion_prueba;

namespace {

// Fixture with subject MAT, group 1A and teacher ANA (full name "Ana Ruiz") joined by one direct
// line of 3 hours and no room. The tests place sessions of that line and read the statistics back.
class EstadisticasTest : public EscuelaPrueba {
 protected:
  void SetUp() override {
    EscuelaPrueba::SetUp();
    ConfigPorDefecto();
    asig_ = NomAsig("MAT");
    grupo_ = Grupo("1A");
    prof_ = Profesor("ANA");
    std::strcpy(Profesores[prof_].NOMBRE, "Ana Ruiz");
    linea_ = LineaDirecta(asig_, grupo_, prof_, Ninguno);
    std::strcpy(LineasAsig[linea_].NHORAS, "3");
  }
  struct Cifras {
    // Every figure starts at -5, so a test can tell a figure CalculaEstadisticas wrote from one it
    // left untouched, as with the free slot below.
    int32_t perm = -5, huecos = -5, sin = -5, puestas = -5;
  };
  Cifras Calcula(const TEntidad* t, int e) {
    Cifras c;
    CalculaEstadisticas(t, e, c.perm, c.huecos, c.sin, c.puestas);
    return c;
  }
  int asig_ = 0, grupo_ = 0, prof_ = 0, linea_ = 0;
};

TEST_F(EstadisticasTest, HuecosYPermanenciaPorTramos) {
  struct Caso {
    const char* nombre;
    int medias;
    int corte;
    std::vector<int> horas;  // slots of day 0 (in half-hours of the day)
    int perm, huecos, puestas;
  };
  // Positions and lengths are half-hours, and each piece is two long unless medias is set. Pieces
  // at 0 and 6 cover 0-1 and 6-7: permanence spans 0..7, that is 8, with half-hours 2..5 as 4 of
  // gaps. With Cortes[0] = 2 the span and the gap across the cut are not counted, giving 4 and 0.
  // In half-hour mode 2,3,6,7 span 6 with gap 4..5.
  const Caso casos[] = {
      {"dos seguidas", 0, 0, {0, 2}, 4, 0, 4},
      {"primera y cuarta", 0, 0, {0, 6}, 8, 4, 4},
      {"corte tras la segunda", 0, 2, {0, 6}, 4, 0, 4},
      {"medias 2,3,6,7", 1, 0, {2, 3, 6, 7}, 6, 2, 4},
      {"media hora impar", 1, 0, {1}, 1, 0, 1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // The school is emptied for each case, so the entity and line indices are taken again.
    VaciaEscuela();
    UsarMediasHoras = c.medias;
    Cortes[0] = c.corte;
    asig_ = NomAsig("MAT");
    grupo_ = Grupo("1A");
    prof_ = Profesor("ANA");
    linea_ = LineaDirecta(asig_, grupo_, prof_, Ninguno);
    for (int m : c.horas) {
      const int p = Colocada(linea_, -1);
      // Length 2 is a whole hour in half-hours; in half-hour mode a piece is one half-hour.
      Sesiones[p].Longitud = static_cast<int8_t>(c.medias ? 1 : 2);
      Ocupa(p, m);
    }
    const Cifras f = Calcula(Profesores, prof_);
    EXPECT_EQ(f.perm, c.perm);
    EXPECT_EQ(f.huecos, c.huecos);
    EXPECT_EQ(f.puestas, c.puestas);
  }
}

TEST_F(EstadisticasTest, HorasFueraDeLaSemanaNoCuentanYLibreNoToca) {
  // With two hours a day the week ends at NumDias*NumHoras*2 half-hours. The cell written past
  // that end is not counted, so only the placed piece's two half-hours are.
  NumHoras = 2;
  Ocupa(Colocada(linea_, -1), Slot(0, 0));
  Profesores[prof_].Ocupacion[NumDias * NumHoras * 2 + 3] = 0;  // beyond the week
  const Cifras f = Calcula(Profesores, prof_);
  EXPECT_EQ(f.puestas, 2);
  // A slot whose id is Ninguno is free, and its figures stay at -5.
  Profesores[prof_].id = Ninguno;
  const Cifras libre = Calcula(Profesores, prof_);
  EXPECT_EQ(libre.puestas, -5);
}

TEST_F(EstadisticasTest, AulasCuentanCadaCapa) {
  const int a = Aula("A1");
  Aulas[a].Ocupacion[Slot(0, 0)] = 0;
  // A room's timetable holds layers of CeldasSemana cells each; the same hour in two layers counts
  // twice, both as placed time and as permanence.
  Aulas[a].Ocupacion[CeldasSemana + Slot(0, 0)] = 0;  // layer 1, same hour
  const Cifras f = Calcula(Aulas, a);
  EXPECT_EQ(f.puestas, 2);
  EXPECT_EQ(f.perm, 2);
}

// Two of the three hours are placed and one unplaced session is reassigned to ANA. The single view
// and the list view word the same figures with different spacing and line breaks. The group view
// counts no reassignment.
TEST_F(EstadisticasTest, LineaDelProfesorUnaVistaYLista) {
  const int p = Colocada(linea_, -1);
  Sesiones[p].NumPiezas = 1;
  Ocupa(p, Slot(0, 0));
  Ocupa(Colocada(linea_, -1), Slot(0, 1));
  const int r = Colocada(linea_, -1);  // unplaced, reassigned to ANA
  Sesiones[r].ProfesorReasignado = prof_;
  // Placed 2 hours of 3: one unplaced; permanence 2 hours.
  EXPECT_EQ(TextoEstadisticas(VistaProf, prof_),
            "Profesor: Ana Ruiz\nPuestas: 2.0    Sin poner: 1.0 \nHuecos: 0.0    Reasig : 1.0 \n"
            "Permanencia: 2.0 ");
  EXPECT_EQ(TextoEstadisticas(VistaProfes, prof_),
            "Profesor: Ana Ruiz\nPuestas: 2.0    Sin poner :1.0 \nHuecos: 0.0    Reasig : 1.0 "
            "Permanencia :2.0 \n");
  EXPECT_EQ(TextoEstadisticas(VistaGrupo, grupo_),
            "Grupo: 1A\nPuestas: 2.0 \nSin poner: 1.0 \nReasig: 0.0 ");
}

TEST_F(EstadisticasTest, MediaHoraYSinEntidades) {
  UsarMediasHoras = 1;
  const int a = Aula("A1");
  LineasAsig[linea_].Aula = a;
  const int p = Colocada(linea_, -1);
  Sesiones[p].Aula = a;
  Sesiones[p].Longitud = 1;
  Ocupa(p, Slot(0, 0));
  // In half-hour mode one half-hour piece reads as 0.5 hours.
  EXPECT_EQ(TextoEstadisticas(VistaAula, a).substr(0, 22), "Aula: A1\nPuestas: 0.5 ");
  NumProfesores = 0;
  // With no teachers the single-teacher view yields an empty text; the list view still prints the
  // name held in a slot marked free.
  EXPECT_EQ(TextoEstadisticas(VistaProf, 0), "");
  Profesores[0].id = Ninguno;
  EXPECT_EQ(TextoEstadisticas(VistaProfes, 0).substr(0, 30), "Profesor: Ana Ruiz\nPuestas: 0.");
}

}  // namespace
