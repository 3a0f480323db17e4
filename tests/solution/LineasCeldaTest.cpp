// The session lines a view's cells need to show every session: counted as the cells list
// them (a ring walked from its head, each member shown by the entity it counts for), and
// given to the cell layouts that have fewer.
#include <gtest/gtest.h>

#include "files/ConfigCelda.h"
#include "solution/LineasCelda.h"
#include "solution/SolucionPrueba.h"

using namespace escuela_prueba;
using namespace solucion_prueba;

namespace {

class LineasCeldaTest : public EscuelaPrueba {
 protected:
  void SetUp() override {
    EscuelaPrueba::SetUp();
    ConfigPorDefecto();
    asig_ = NomAsig("MAT");
    g1_ = Grupo("1A");
    g2_ = Grupo("1B");
    ana_ = Profesor("ANA");
    luis_ = Profesor("LUI");
    a1_ = Aula("A1");
    a2_ = Aula("A2");
  }
  // The pieces made one ring, as a connection or a split group makes them.
  static void Anillo(std::initializer_list<int> piezas) {
    const int* p = piezas.begin();
    for (std::size_t k = 0; k < piezas.size(); ++k)
      Sesiones[p[k]].Siguiente = p[(k + 1) % piezas.size()];
  }
  int asig_ = 0, g1_ = 0, g2_ = 0, ana_ = 0, luis_ = 0, a1_ = 0, a2_ = 0;
};

TEST_F(LineasCeldaTest, TheMostSessionsOneCellShows) {
  for (const TEntidad* t : {Grupos, Profesores, Aulas}) EXPECT_EQ(LineasNecesarias(t, false), 0);

  // 1A split in two on Monday at the second hour: ANA in A1 and LUI in A2, one ring.
  const int s1 = Colocada(LineaDirecta(asig_, g1_, ana_, a1_), Slot(0, 1));
  const int s2 = Colocada(LineaDirecta(asig_, g1_, luis_, a2_), Slot(0, 1));
  Anillo({s1, s2});
  EXPECT_EQ(LineasNecesarias(Grupos, false), 2);
  EXPECT_EQ(LineasNecesarias(Profesores, false), 1);
  EXPECT_EQ(LineasNecesarias(Aulas, false), 1);

  // On Friday ANA teaches 1A and 1B together, and a session of 1B is reassigned to LUI:
  // it counts for LUI, not for ANA.
  const int s3 = Colocada(LineaDirecta(asig_, g1_, ana_, a1_), Slot(4, 3));
  const int s4 = Colocada(LineaDirecta(asig_, g2_, ana_, a1_), Slot(4, 3));
  const int s5 = Colocada(LineaDirecta(asig_, g2_, ana_, a2_), Slot(4, 3));
  Sesiones[s5].ProfesorReasignado = luis_;
  Anillo({s3, s4, s5});
  EXPECT_EQ(LineasNecesarias(Profesores, false), 2);
  EXPECT_EQ(LineasNecesarias(Profesores, true), 1);  // groups gathered on one line
  EXPECT_EQ(LineasNecesarias(Grupos, false), 2);
  EXPECT_EQ(LineasNecesarias(Aulas, false), 2);

  // An unplaced session asks for no line.
  Colocada(LineaDirecta(asig_, g1_, ana_, a1_), -1);
  EXPECT_EQ(LineasNecesarias(Grupos, false), 2);
}

TEST_F(LineasCeldaTest, LayoutsGrowToWhatTheirViewsNeed) {
  const int s1 = Colocada(LineaDirecta(asig_, g1_, ana_, a1_), Slot(2, 0));
  const int s2 = Colocada(LineaDirecta(asig_, g1_, ana_, a2_), Slot(2, 0));
  const int s3 = Colocada(LineaDirecta(asig_, g1_, luis_, a2_), Slot(2, 0));
  Anillo({s1, s2, s3});
  for (TConfigCelda& c : ConfigCeldas) c.NumLineas = 1;
  ConfigCeldas[ConfigProfes].AcumularGrupos = 1;
  ConfigCeldas[ConfigAulas].NumLineas = 4;
  AjustaLineasConfigCeldas();
  EXPECT_EQ(ConfigCeldas[ConfigGrupo].NumLineas, 3);
  EXPECT_EQ(ConfigCeldas[ConfigGrupos].NumLineas, 3);
  EXPECT_EQ(ConfigCeldas[ConfigProf].NumLineas, 2);
  EXPECT_EQ(ConfigCeldas[ConfigProfes].NumLineas, 1);
  EXPECT_EQ(ConfigCeldas[ConfigAula].NumLineas, 2);
  EXPECT_EQ(ConfigCeldas[ConfigAulas].NumLineas, 4);  // more than needed: kept
}

}  // namespace
