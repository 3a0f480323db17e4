// What a cell shows without painting it: element texts, the day's scratch table, the
// free-text index, the availability code and stored colours.
#include <gtest/gtest.h>

#include <cstring>

#include "solution/SolucionPrueba.h"
#include "solution/TextoCelda.h"

using namespace escuela_prueba;
using namespace solucion_prueba;

namespace {

// Builds one school where each element code reads a different field: subject MAT (long name
// "Matematicas", eight-letter abbreviation "MATEM"), group 1A with course "1", letter "A" and
// description "Primero A", teacher ANA named "Ana Ruiz" with text "Ciencias", and room LAB with
// text "B". A line joins them with 25 pupils and NCON 7, and one piece of it is placed at day 0,
// slot 1.
class TextoCeldaTest : public EscuelaPrueba {
 protected:
  void SetUp() override {
    EscuelaPrueba::SetUp();
    ConfigPorDefecto();
    asig_ = NomAsig("MAT", 1, "Matematicas");
    std::strcpy(NomAsigs[asig_].ABREV8, "MATEM");
    g_ = Grupo("1A");
    std::strcpy(Grupos[g_].G.GRUPO, "A");
    std::strcpy(Grupos[g_].G.CURSO, "1");
    std::strcpy(Grupos[g_].TEXTO, "Primero A");
    p_ = Profesor("ANA");
    std::strcpy(Profesores[p_].NOMBRE, "Ana Ruiz");
    std::strcpy(Profesores[p_].TEXTO, "Ciencias");
    a_ = Aula("LAB");
    std::strcpy(Aulas[a_].TEXTO, "B");
    l_ = LineaDirecta(asig_, g_, p_, a_);
    LineasAsig[l_].NALUM = 25;
    LineasAsig[l_].NCON = 7;
    pieza_ = Colocada(l_, Slot(0, 1));
  }
  // Every context points at day 0, half-hour 2. "Hora" therefore reads the start label of
  // TablaHoras[2].
  TContextoElemento Ctx(const TEntidad* t, int e) {
    TContextoElemento c;
    c.Entidades = t;
    c.Entidad = e;
    c.Dia = 0;
    c.Media = 2;
    return c;
  }
  int asig_ = 0, g_ = 0, p_ = 0, a_ = 0, l_ = 0, pieza_ = 0;
};

TEST_F(TextoCeldaTest, CodigosDeElemento) {
  // Only row 2 gets a start label. Any other row would leave "Hora" empty and fail to show that
  // the context's half-hour is the one used.
  std::strcpy(TablaHoras[2].Inicio, "09:00");
  struct Caso {
    const char* codigo;
    const char* texto;
  };
  const Caso casos[] = {
      {"As4", "MAT"},
      {"as8", "MATEM"},
      {"As40", "Matematicas"},
      {"Pr4", "ANA"},
      {"Pr40", "Ana Ruiz"},
      {"Dep", "Ciencias"},
      {"Gr", "1A"},
      {"Cur", "1"},
      {"Gru", "A"},
      {"Au4", "LAB"},
      {"Edif", "B"},
      {"Con", "7"},
      {"NAl", "25"},
      {"DG", "Primero A"},
      {"Hora", "09:00"},
      {"Dura", "[30m]"},
      {".", ""},
      {"Xyz", ""},
  };
  // SCOPED_TRACE names the failing code, because every case shares a single EXPECT_EQ.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.codigo);
    EXPECT_EQ(TextoElemento(c.codigo, pieza_, Ctx(Grupos, g_)), c.texto);
  }
  // The reassigned teacher is the effective one.
  const int luis = Profesor("LUIS");
  // Once a teacher is reassigned, "Pr4" shows that teacher's abbreviation in place of the line's
  // teacher.
  Sesiones[pieza_].ProfesorReasignado = luis;
  EXPECT_EQ(TextoElemento("Pr4", pieza_, Ctx(Grupos, g_)), "LUIS");
  // The line's own building wins over the room's.
  LineasAsig[l_].EDIFICIO = 'C';
  EXPECT_EQ(TextoElemento("Edif", pieza_, Ctx(Grupos, g_)), "C");
}

TEST_F(TextoCeldaTest, DuracionDeUnaSesionDeDosPiezas) {
  const int q = Colocada(l_, Slot(0, 2));
  // Anillo joins the two pieces into one session. Their durations add up: 30 + 30 gives "[60m]".
  Anillo({pieza_, q});
  EXPECT_EQ(TextoElemento("Dura", pieza_, Ctx(Profesores, p_)), "[60m]");
}

TEST_F(TextoCeldaTest, GruposAcumuladosDelProfesor) {
  const int g2 = Grupo("1B");
  std::strcpy(Grupos[g2].G.GRUPO, "B");
  const int l2 = LineaDirecta(asig_, g2, p_, a_);
  LineasAsig[l2].NALUM = 20;
  const int q = Colocada(l2, Slot(0, 1));
  // This ring holds a piece of a second line, for group 1B with 20 pupils. With AcumularGrupos the
  // letters are joined with commas and the pupils summed: 25 + 20 = 45.
  Anillo({pieza_, q});
  TContextoElemento c = Ctx(Profesores, p_);
  c.AcumularGrupos = true;
  EXPECT_EQ(TextoElemento("Gru", pieza_, c), "A,B");
  EXPECT_EQ(TextoElemento("NAl", pieza_, c), "45");
  c.AcumularGrupos = false;
  EXPECT_EQ(TextoElemento("Gru", pieza_, c), "A");
}

// Room layer k of a slot is stored at k * CeldasSemana + slot. The pieces in layers 3 and 7 come
// out packed into table rows 0 and 1. Layer 0, which holds -1, adds nothing, so row 2 stays -1.
TEST_F(TextoCeldaTest, TablaDelDiaEmpaquetaLasCapasDeAula) {
  Aulas[a_].Ocupacion[Slot(1, 0)] = -1;
  Aulas[a_].Ocupacion[3 * CeldasSemana + Slot(1, 0)] = 4;
  Aulas[a_].Ocupacion[7 * CeldasSemana + Slot(1, 0)] = 6;
  TTablaDia t;
  LlenaTablaDia(Aulas, a_, 1, t);
  EXPECT_EQ(t.Pieza[0][0], 4);
  EXPECT_EQ(t.Pieza[1][0], 6);
  EXPECT_EQ(t.Pieza[2][0], -1);
  // The teacher's piece at slot (0, 1) fills columns 2 and 3 of day 0, which are two half-hour
  // columns.
  LlenaTablaDia(Profesores, p_, 0, t);
  EXPECT_EQ(t.Pieza[0][2], pieza_);
  EXPECT_EQ(t.Pieza[0][3], pieza_);
  LlenaTablaDia(Profesores, -1, 0, t);  // no entity: an empty table
  EXPECT_EQ(t.Pieza[0][2], -1);
}

// All three texts sit in Slot(2, 0). Record 0 has no teacher and records 1 and 2 match, so the
// index keeps the lowest match, 1. Cells with no text hold -1.
TEST_F(TextoCeldaTest, PrimerTextoLibreDeLaCelda) {
  for (int k = 0; k < 3; ++k) {
    TTextoLibre& t = TextosLibres[k];
    t.Posicion = static_cast<int16_t>(Slot(2, 0));
    // A text names its teacher by the table's id, not by the array index.
    t.Profesor = k == 0 ? Ninguno : Profesores[p_].id;
    t.Grupo = t.Aula = Ninguno;
  }
  std::array<int32_t, CeldasSemana> indice{};
  IndiceTextosLibres(Profesores, p_, indice);
  EXPECT_EQ(indice[static_cast<std::size_t>(Slot(2, 0))], 1);
  EXPECT_EQ(indice[0], -1);
}

TEST_F(TextoCeldaTest, CodigoDeDisponibilidadYColores) {
  std::memset(Profesores[p_].CuadroHorario, '.', CeldasSemana);
  Profesores[p_].CuadroHorario[Slot(0, 3)] = 'x';
  // Half-hour 6 falls in Slot(0, 3), where the 'x' was written. Half-hour 4 falls in Slot(0, 2),
  // which holds '.'.
  EXPECT_EQ(CodigoDisponibilidad(Profesores, p_, 0, 6), 'x');
  EXPECT_EQ(CodigoDisponibilidad(Profesores, p_, 0, 4), '.');
  // The byte order is reversed: 0x00FF8040 becomes 0x4080FF. Values with the top bit set map to
  // fixed system colours.
  EXPECT_EQ(RgbDeColorRef(0x00FF8040), 0x4080FFu);
  EXPECT_EQ(RgbDeColorRef(static_cast<int32_t>(0x8000000F)), 0xC0C0C0u);  // button face
  EXPECT_EQ(RgbDeColorRef(static_cast<int32_t>(0x80000005)), 0xFFFFFFu);  // window
}

}  // namespace
