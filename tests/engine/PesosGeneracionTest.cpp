/*
 * Checks the generation wizard's weight presets and how they reach the confgen table.
 * PonFilaPreset adds a row for a preset only when no row already holds its five weights; either
 * way it leaves the cursor on the matching row and makes those weights the ones in use.
 * BuscaFilaPesos finds the row whose five fields equal the global weights, ignoring the
 * description. PesosDesdeFila loads the global weights from the cursor's current row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/PesosGeneracion.h"
#include "files/ArchivosPrograma.h"
#include "files/Config.h"
#include "platform/Database.h"
#include "platform/Table.h"
#include "support/TempProgramFolder.h"

namespace {

// One row as read back; tests compare whole rows, so the description and all five weights must
// match.
struct Fila {
  std::string descrip;
  std::vector<int> pesos;  // HUECOS, PROHIB, PREFER, ALTER, PONDER
  bool operator==(const Fila&) const = default;
};

class PesosGeneracionTest : public ::testing::Test {
 protected:
  // Each test starts from an empty confgen table in its own temporary folder, with the cursor
  // already open.
  void SetUp() override {
    base.setName("Vastel");
    base.setFolder(carpeta.path());
    ASSERT_TRUE(base.createTable("confgen.DBF", TablaConfGenPrograma().esquema).ok());
    tabla = std::make_unique<plat::Cursor>(base, "confgen.DBF");
    ASSERT_TRUE(tabla->open().ok());
  }
  // Appends a row whose weights are written in the HUECOS, PROHIB, PREFER, ALTER, PONDER order, so
  // p needs at least five values.
  void Anade(std::string_view d, std::vector<int> p) {
    ASSERT_TRUE(tabla->append().ok());
    tabla->field("DESCRIP").setString(d);
    const char* campos[] = {"HUECOS", "PROHIB", "PREFER", "ALTER", "PONDER"};
    for (int i = 0; i < 5; ++i) tabla->field(campos[i]).setInt(p[static_cast<std::size_t>(i)]);
    ASSERT_TRUE(tabla->post().ok());
  }
  // The rows as another reader of the file sees them.
  std::vector<Fila> Filas() {
    // A second cursor reads what was posted and leaves tabla's position untouched.
    plat::Cursor otro(base, "confgen.DBF");
    EXPECT_TRUE(otro.open().ok());
    std::vector<Fila> r;
    for (otro.first(); !otro.eof(); otro.next())
      r.push_back({otro.field("DESCRIP").asString(),
                   {otro.field("HUECOS").asInt(), otro.field("PROHIB").asInt(),
                    otro.field("PREFER").asInt(), otro.field("ALTER").asInt(),
                    otro.field("PONDER").asInt()}});
    return r;
  }
  // The five weights in use, in the same order as the row fields, so they compare directly with
  // Fila::pesos.
  std::vector<int> Pesos() { return {PesoHuecos, PesoProhib, PesoPrefer, PesoAlter, PesoPonder}; }

  testing_support::TempProgramFolder carpeta;
  plat::Database base;
  std::unique_ptr<plat::Cursor> tabla;
};

// The description that both Media2 and Alta carry, as the checks below show.
const std::string kMedia2 =
    "M\xEDnimo de huecos intentando respetar las prohibiciones y teniendo en cuenta las "
    "preferencias con alternancia y ponderaci\xF3n (100,80,50,100,50)";

// Each strength gives fixed time, power, flags and weights; TiempoParada is zero for all four.
TEST_F(PesosGeneracionTest, LosPresetsDelAsistente) {
  const struct {
    TFuerzaAsistente f;
    int tiempo, potencia;
    bool avanzada, condicionesNo;
    std::vector<int> pesos;
  } casos[] = {{TFuerzaAsistente::Prueba, 1, 2, false, true, {100, 0, 0, 0, 0}},
               {TFuerzaAsistente::Media1, 1, 3, true, false, {100, 100, 0, 0, 0}},
               {TFuerzaAsistente::Media2, 0, 4, true, false, {100, 80, 50, 100, 50}},
               {TFuerzaAsistente::Alta, 0, 6, true, false, {100, 100, 25, 100, 25}}};
  for (const auto& c : casos) {
    const TPresetAsistente& p = PresetAsistente(c.f);
    EXPECT_EQ(p.TiempoMaxSesion, c.tiempo);
    EXPECT_EQ(p.TiempoParada, 0);
    EXPECT_EQ(p.Potencia, c.potencia);
    EXPECT_EQ(p.Avanzada, c.avanzada);
    EXPECT_EQ(p.CondicionesNo, c.condicionesNo);
    EXPECT_EQ((std::vector<int>{p.Huecos, p.Prohib, p.Prefer, p.Alter, p.Ponder}), c.pesos);
  }
  EXPECT_EQ(PresetAsistente(TFuerzaAsistente::Alta).Descripcion, kMedia2);
  // The longest description fits DESCRIP whole.
  EXPECT_EQ(kMedia2.size(), 141u);
}

// The second call finds the row the first one added, so only one row exists, and the weights in
// use are still Alta's.
TEST_F(PesosGeneracionTest, ElMismoPresetDosVecesAnadeUnaFila) {
  ASSERT_TRUE(PonFilaPreset(*tabla, PresetAsistente(TFuerzaAsistente::Alta)).ok());
  ASSERT_TRUE(PonFilaPreset(*tabla, PresetAsistente(TFuerzaAsistente::Alta)).ok());
  EXPECT_EQ(Filas(), (std::vector<Fila>{{kMedia2, {100, 100, 25, 100, 25}}}));
  EXPECT_EQ(Pesos(), (std::vector<int>{100, 100, 25, 100, 25}));
}

// Rows are told apart by their weights: Alta's 100,100,25,100,25 differ from Media2's, so a third
// row is added although both rows share the same description.
TEST_F(PesosGeneracionTest, Media2YAltaDejanDosFilasConLaMismaDescripcion) {
  Anade("Otra", {1, 2, 3, 4, 5});
  ASSERT_TRUE(PonFilaPreset(*tabla, PresetAsistente(TFuerzaAsistente::Media2)).ok());
  EXPECT_EQ(PesoAlter, 100);
  EXPECT_EQ(PesoPonder, 50);
  ASSERT_TRUE(PonFilaPreset(*tabla, PresetAsistente(TFuerzaAsistente::Alta)).ok());
  const auto filas = Filas();
  ASSERT_EQ(filas.size(), 3u);
  EXPECT_EQ(filas[1], (Fila{kMedia2, {100, 80, 50, 100, 50}}));
  EXPECT_EQ(filas[2], (Fila{kMedia2, {100, 100, 25, 100, 25}}));
  // The table stands on the new row: it is the set in use.
  PesosDesdeFila(*tabla);
  EXPECT_EQ(Pesos(), (std::vector<int>{100, 100, 25, 100, 25}));
}

// Media1's weights already sit in "Mis pesos", so no row is added and the cursor stays on that
// row.
TEST_F(PesosGeneracionTest, UnaFilaConLosMismosPesosSeUsaConSuDescripcion) {
  Anade("Primera", {5, 5, 5, 5, 5});
  Anade("Mis pesos", {100, 100, 0, 0, 0});
  ASSERT_TRUE(PonFilaPreset(*tabla, PresetAsistente(TFuerzaAsistente::Media1)).ok());
  EXPECT_EQ(Filas().size(), 2u);
  EXPECT_EQ(tabla->field("DESCRIP").asString(), "Mis pesos");
}

// All five fields must match in order: the second row matches until PONDER goes from 5 to 6.
TEST_F(PesosGeneracionTest, BuscaLaFilaDeLosPesosEnUsoSinMirarLaDescripcion) {
  Anade("A", {1, 2, 3, 4, 5});
  Anade("B", {50, 20, 10, 50, 5});
  PesoHuecos = 50;
  PesoProhib = 20;
  PesoPrefer = 10;
  PesoAlter = 50;
  PesoPonder = 5;
  EXPECT_TRUE(BuscaFilaPesos(*tabla));
  EXPECT_EQ(tabla->field("DESCRIP").asString(), "B");
  PesoPonder = 6;  // ALTER and PONDER are not swapped: no row has these
  EXPECT_FALSE(BuscaFilaPesos(*tabla));
}

// An empty table zeroes every weight, overwriting the 7; a closed table makes PonFilaPreset fail.
TEST_F(PesosGeneracionTest, UnaTablaVaciaDaPesosCeroYElPresetAnadeLaPrimeraFila) {
  PesoHuecos = 7;
  PesosDesdeFila(*tabla);
  EXPECT_EQ(Pesos(), (std::vector<int>{0, 0, 0, 0, 0}));
  ASSERT_TRUE(PonFilaPreset(*tabla, PresetAsistente(TFuerzaAsistente::Prueba)).ok());
  EXPECT_EQ(Filas(), (std::vector<Fila>{{"M\xEDnimo de huecos (100,0,0,0,0)", {100, 0, 0, 0, 0}}}));
  tabla->close();
  EXPECT_FALSE(PonFilaPreset(*tabla, PresetAsistente(TFuerzaAsistente::Prueba)).ok());
}

}  // namespace
