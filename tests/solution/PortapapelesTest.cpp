// Timetables as clipboard text: exact bytes for the options, the range and abbreviation
// list, half-hour mode and connection cells.
#include <gtest/gtest.h>

#include <cstring>

#include "model/TextosLibres.h"
#include "platform/FixedText.h"
#include "solution/Portapapeles.h"
#include "solution/SolucionPrueba.h"

using namespace escuela_prueba;
using namespace solucion_prueba;

namespace {

// Fixture with two days, two teachers and two groups, each having one lesson in room A1: MAT 1A
// with ANA on day 0 hour 0, and LEN 1B with LUIS on day 1 hour 1.
class PortapapelesTest : public EscuelaPrueba {
 protected:
  void SetUp() override {
    EscuelaPrueba::SetUp();
    ConfigPorDefecto();
    NumDias = 2;
    std::strcpy(NombresDias[0], "Lunes");
    std::strcpy(NombresDias[1], "Martes");
    // Hour labels sit at even rows because the table is indexed by half-hour: entry 0 is the first
    // hour and entry 2 the second, matching the Duracion rows used further down.
    std::strcpy(TablaHoras[0].Texto, "1\xAA");
    std::strcpy(TablaHoras[2].Texto, "2\xAA");
    mat_ = NomAsig("MAT");
    len_ = NomAsig("LEN");
    g1_ = Grupo("1A");
    g2_ = Grupo("1B");
    ana_ = Profesor("ANA");
    std::strcpy(Profesores[ana_].NOMBRE, "Ana Ruiz");
    luis_ = Profesor("LUIS");
    a1_ = Aula("A1");
    pieza_ = Colocada(LineaDirecta(mat_, g1_, ana_, a1_), Slot(0, 0));
    Colocada(LineaDirecta(len_, g2_, luis_, a1_), Slot(1, 1));
    // Cells get one line, hours 1 to 2. With these element codes, pieza_ renders as "MAT  1A  ".
    config_ = TConfigCelda{};
    config_.NumLineas = 1;
    config_.PrimeraHora = 1;
    config_.UltimaHora = 2;
    std::strcpy(config_.CodigoElemento[0], "As4");
    std::strcpy(config_.CodigoElemento[1], "Gr");
    std::strcpy(config_.CodigoElemento[2], ".");
  }
  // Builds the ids of the first n entities, which is the list of timetables to copy.
  std::vector<int32_t> Ids(const TEntidad* t, int n) {
    std::vector<int32_t> v;
    for (int i = 0; i < n; ++i) v.push_back(t[i].id);
    return v;
  }
  int mat_ = 0, len_ = 0, g1_ = 0, g2_ = 0, ana_ = 0, luis_ = 0, a1_ = 0, pieza_ = 0;
  TConfigCelda config_;
};

// Default options wrap each timetable in KINICIO/KFIN marks. Both teachers are copied even though
// ana_ is the current one. The LEN cell lands in the second row and second column.
TEST_F(PortapapelesTest, VistaIndividualConMarcas) {
  const std::string t = TextoPortapapeles(Profesores, false, config_, Ids(Profesores, 2), ana_, {});
  EXPECT_EQ(t,
            "KINICIO\t\n"
            "MAT  1A  \t\n"
            "\t\n"
            "KFIN\t\n"
            "KINICIO\t\n"
            "\t\n"
            "\tLEN  1B  \n"
            "KFIN\t\n"
            "\t\n");
}

// SoloActual limits the output to the current group g1_, although two ids are passed.
// Identificador, Dias and Horas add the name line, the day header and the hour labels.
TEST_F(PortapapelesTest, IdentificadorDiasYHoras) {
  TOpcionesPortapapeles o;
  o.Marcas = false;
  o.Identificador = o.Dias = o.Horas = true;
  o.SoloActual = true;
  const std::string t = TextoPortapapeles(Grupos, false, config_, Ids(Grupos, 2), g1_, o);
  EXPECT_EQ(t,
            "1A\t\n"
            "\tLunes\tMartes\n"
            "1\xAA\tMAT  1A  \t\n"
            "2\xAA\t\t\n"
            "\t\n");
}

// A timetable passes only if it is both inside the range and in the list. Matching is exact, so
// "1A, 1B" copies only 1A, and in the last case the range keeps 1A while the list keeps 1B, which
// copies nothing.
TEST_F(PortapapelesTest, RangoYListaDeAbreviaturas) {
  struct Caso {
    const char *desde, *hasta, *abrevs;
    int copiados;
  };
  // A range field is read by its leading digits: "2a" is 2, "1.5" is 1, "x" is 0.
  const Caso casos[] = {{"", "", "", 2},       {"2", "2", "", 1},           {"0", "2", "", 2},
                        {"1.5", "1", "", 1},   {"x", "1", "", 2},           {"2a", " 2b", "", 1},
                        {"a2", "2", "", 2},    {"2", "99999999999", "", 1}, {"", "", "1A,1B", 2},
                        {"", "", "1A, 1B", 1}, {"", "", "1B   ", 1},        {"1", "1", "1B", 0}};
  for (const Caso& k : casos) {
    TOpcionesPortapapeles o;
    o.Desde = k.desde;
    o.Hasta = k.hasta;
    o.Abreviaturas = k.abrevs;
    const std::string t = TextoPortapapeles(Grupos, false, config_, Ids(Grupos, 2), 0, o);
    int n = 0;
    // Each KINICIO mark opens one copied timetable, so the count equals the number of timetables
    // copied.
    for (std::size_t p = 0; (p = t.find("KINICIO", p)) != std::string::npos; ++p) ++n;
    EXPECT_EQ(n, k.copiados) << k.desde << "|" << k.hasta << "|" << k.abrevs;
  }
}

// List view: one row per teacher, labelled with NOMBRE. In half-hour mode a second header row
// labels each column with its hour, and the free text appears on the bottom line under Martes.
TEST_F(PortapapelesTest, VistaDeListaConMediasHorasYTextoLibre) {
  UsarMediasHoras = 1;
  config_.NumLineas = 3;  // two top lines, one bottom line
  config_.UltimaHora = 1;
  TTextoLibre& tx = TextosLibres[0];
  LimpiaTextoLibre(tx);
  tx.Posicion = static_cast<int16_t>(Slot(1, 0, 1));
  tx.Profesor = Profesores[ana_].id;
  plat::setField(tx.Lineas[0], "Guardia");
  TOpcionesPortapapeles o;
  o.Dias = o.Horas = true;
  const std::string t = TextoPortapapeles(Profesores, true, config_, {Profesores[ana_].id}, 0, o);
  EXPECT_EQ(t,
            "\tLunes\tMartes\n"
            "\t1\xAA\t1\xAA\n"
            "Ana Ruiz\tMAT  1A  \t\t\n"
            "\t\t\t\n"
            "\t\tGuardia\t\n");
  // UsarMediasHoras is global, so it is reset here to keep the half-hour mode out of later tests.
  UsarMediasHoras = 0;
}

// A connection cell gives one line per piece of the ring that belongs to the entity.
TEST_F(PortapapelesTest, CeldaDeConexion) {
  const int ing = NomAsig("ING");
  const int a2 = Aula("A2");
  // The pieces are created unplaced and then given the same slot by hand after being joined into
  // one ring.
  const int p1 = Colocada(LineaDirecta(ing, g1_, ana_, a1_), -1);
  const int p2 = Colocada(LineaDirecta(ing, g1_, luis_, a2), -1);
  const int p3 = Colocada(LineaDirecta(len_, g2_, luis_, a2), -1);
  Anillo({p1, p2, p3});
  for (int p : {p1, p2, p3}) Sesiones[p].Posicion = Slot(0, 1);
  // Group 1A's two consecutive cells point at p1, so the cell is read from the ring through p1.
  Grupos[g1_].Ocupacion[Slot(0, 1)] = Grupos[g1_].Ocupacion[Slot(0, 1) + 1] = p1;
  config_.NumLineas = 3;
  std::string s;
  EXPECT_EQ(TextoCeldaPortapapeles(Grupos, g1_, config_, p1, s, 0, 0, 2), 1);
  EXPECT_EQ(s, "ING  1A  \t");
  EXPECT_EQ(TextoCeldaPortapapeles(Grupos, g1_, config_, p1, s, 1, 0, 2), 1);
  EXPECT_EQ(s, "ING  1A  \t");
  EXPECT_EQ(TextoCeldaPortapapeles(Grupos, g1_, config_, p1, s, 2, 0, 2), -1);
  EXPECT_EQ(TextoCeldaPortapapeles(Grupos, g1_, config_, -1, s, 0, 0, 2), -2);
  // With the accumulated groups a teacher cell has line 0 only.
  config_.AcumularGrupos = 1;
  EXPECT_EQ(TextoCeldaPortapapeles(Profesores, ana_, config_, pieza_, s, 1, 0, 0), -2);
}

// "Dura" gives each hour's own duration text: a session of two hours shows the first
// hour's minutes on the first hour and the second's on the second, never the run's sum.
TEST_F(PortapapelesTest, DuracionDeLaFilaDeCadaHora) {
  // q is a second piece of pieza_'s line at hour 1. Joined in a ring, the two make a two-hour
  // session.
  const int q = Colocada(Sesiones[pieza_].Linea, Slot(0, 1));
  Anillo({pieza_, q});
  std::strcpy(config_.CodigoElemento[0], "Dura");
  std::strcpy(config_.CodigoElemento[1], "As4");
  struct Caso {
    const char *primera, *segunda, *linea1, *linea2;
  };
  // The bracketed duration is padded to 13 characters plus a space. A ten-digit value fills it
  // exactly, and an empty text still prints "[m]".
  const Caso casos[] = {
      {"55", "50", "[55m]         MAT \t", "[50m]         MAT \t"},
      {"60", "", "[60m]         MAT \t", "[m]           MAT \t"},
      {"1234567890", "5", "[1234567890m] MAT \t", "[5m]          MAT \t"},
  };
  TOpcionesPortapapeles o;
  o.Marcas = false;
  for (const Caso& k : casos) {
    plat::setField(TablaHoras[0].Duracion, k.primera);
    plat::setField(TablaHoras[2].Duracion, k.segunda);
    const std::string t =
        TextoPortapapeles(Profesores, false, config_, {Profesores[ana_].id}, ana_, o);
    EXPECT_EQ(t, std::string(k.linea1) + "\n" + k.linea2 + "\n\t\n") << k.primera;
  }
}

}  // namespace
