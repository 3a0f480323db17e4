/*
 * Tests the analysis run before a session or free text is placed by hand. AnalizaColocacion fills
 * a TLineasInforme with a "Para poner" header and one line per warning or obstacle, counts
 * impossibilities and warnings, fills a displaced list, and records the planned moves in the
 * working row Combinaciones[FilaTrabajo]. ActivaInforme and ListaDesplazadas then derive the
 * report buttons and the displaced lines from that row. The shared globals (held session, held
 * text, working row, InformeImposible) are reset around each test because the analysis reads and
 * writes them. The last fixture runs the same analysis through PonEditada, with a factory that
 * returns a scripted window, so answers, shown lines and resulting positions can be checked
 * together.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "editing/AnalisisColocacion.h"
#include "editing/Edicion.h"
#include "editing/Informe.h"
#include "engine/Eleccion.h"
#include "engine/ModosGeneracion.h"
#include "model/Bloques.h"
#include "model/Combinaciones.h"
#include "model/Condiciones.h"
#include "model/Consistencia.h"
#include "model/TextosLibres.h"
#include "platform/FixedText.h"
#include "support/MotorPrueba.h"

namespace {

using escuela_prueba::Slot;

// Copies the first NumLineas lines, so tests compare the report as a vector.
std::vector<std::string> LineasDe(const TLineasInforme& informe) {
  std::vector<std::string> v;
  for (int i = 0; i < informe.NumLineas; ++i) v.push_back(informe.Lineas[i]);
  return v;
}

// The moves of the working row as {piece, destination, origin}.
using Mov = std::array<int32_t, 3>;
// Reads the first Cuenta moves of the working row, in the order the analysis recorded them.
std::vector<Mov> Movimientos() {
  const TCombinacion& f = Combinaciones[FilaTrabajo];
  std::vector<Mov> v;
  for (int k = 0; k < f.Cuenta; ++k)
    v.push_back({f.Movimientos[k].Pieza, f.Movimientos[k].Destino, f.Movimientos[k].Origen});
  return v;
}

// The description is fixed-width; tests compare its leading columns or splice it into expected
// lines.
std::string Describe(int pieza) {
  char buf[TamDescripcion];
  return DescribeSesion(Sesiones[pieza], buf);
}

// MAT for 1A with PMAT in A1, and what may stand in its way.
class InformeTest : public MotorPrueba {
 public:
  using MotorPrueba::Asig;
  using MotorPrueba::Grupo;
  using MotorPrueba::Linea;
  using MotorPrueba::Sesion;

 protected:
  // The held session, held text, working row and InformeImposible are globals that other tests may
  // leave set. They are reset before building the school because the analysis reads them.
  void SetUp() override {
    MotorPrueba::SetUp();
    SesionAColocar = -1;
    TextoAColocar = TTextoLibre{};
    TextoAColocar.Posicion = -1;
    TextoAColocar.Profesor = TextoAColocar.Grupo = TextoAColocar.Aula = Ninguno;
    BorraCombinaciones(1);
    InformeImposible = 0;
    mat = Asig("MAT");
    len = Asig("LEN");
    g = Grupo("1A");
    g2 = Grupo("1B");
    p = Profe("PMAT");
    q = Profe("PLEN");
    a = Aula("A1");
    a2 = Aula("A2");
    l = Linea(mat, g, p, a);
  }

  // Releases the held session and text, so later suites start with nothing held.
  void TearDown() override {
    SesionAColocar = -1;
    LimpiaTextoLibre(TextoAColocar);
  }

  // lista and the counters are reset first, so each check sees only this analysis' output. The
  // report itself is not cleared, and repeated calls append to it.
  void Analiza(int slot) {
    for (int32_t& e : lista) e = -1;
    imposible = avisos = 0;
    AnalizaColocacion(informe, slot, imposible, avisos, lista);
  }
  // A free text at the slot with the given owners.
  static int Texto(int slot, int profesor, int grupo, int aula) {
    for (int k = 0; k < MaxTextosLibres; ++k) {
      TTextoLibre& t = TextosLibres[k];
      if (t.Posicion != -1) continue;
      t.Posicion = static_cast<int16_t>(slot);
      t.Profesor = profesor;
      t.Grupo = grupo;
      t.Aula = aula;
      plat::setField(t.Lineas[0], "nota");
      return k;
    }
    return -1;
  }

  int mat = 0, len = 0, g = 0, g2 = 0, p = 0, q = 0, a = 0, a2 = 0, l = 0;
  TLineasInforme informe;
  // Receives the displaced sessions the analysis finds.
  int32_t lista[40];
  int imposible = 0, avisos = 0;
};

TEST_F(InformeTest, DesplazaYRompeCondiciones) {
  const int enCamino = Sesion(Linea(len, g, q, a2));
  ColocaBloque(enCamino, Slot(0, 0));
  // Marks the cell with 'p' in the group's grid, which the analysis reports as a cell the group
  // does not want.
  Grupos[g].CuadroHorario[Slot(0, 0)] = 'p';
  // The held session is taught by p, so p's text in the cell is planned for deletion, while q's
  // text, owned by group g2, stays.
  Texto(Slot(0, 0), p, Ninguno, Ninguno);  // the teacher's: deleted
  Texto(Slot(0, 0), q, g2, Ninguno);       // someone else's: stays
  SesionAColocar = Sesion(l);
  Analiza(Slot(0, 0));

  // Order: header, condition warnings, deleted texts, then the sessions to displace.
  EXPECT_EQ(LineasDe(informe),
            (std::vector<std::string>{
                "Para poner " + Describe(SesionAColocar) + " -> LUNES(1.0)",
                "Celda no deseada por el grupo 1A",
                "Se eliminar\xE1 un texto del prof: PMAT grupo:  y aula: . dia: 1 hora: 1.0",
                "Es necesario desplazar: ", " - " + Describe(enCamino)}));
  EXPECT_EQ(Describe(SesionAColocar).substr(0, 20), "MAT  1A   PMAT A1   ");
  // The placement comes first with its destination, then each removal with its origin, the deleted
  // text as PiezaTextoLibre.
  EXPECT_EQ(Movimientos(), (std::vector<Mov>{{SesionAColocar, Slot(0, 0), -1},
                                             {PiezaTextoLibre, -1, Slot(0, 0)},
                                             {enCamino, -1, Slot(0, 0)}}));
  EXPECT_EQ(imposible, 0);
  // Only the unwanted cell counts as a warning; deleting a text or displacing a session does not
  // add to it.
  EXPECT_EQ(avisos, 1);
  EXPECT_EQ(InformeImposible, 0);
  EXPECT_EQ(lista[0], enCamino);

  // A possible analysis with displacements enables all three buttons. It also lists the displaced
  // lines, ended by -1, and makes the working row current.
  const TBotonesInforme b = ActivaInforme();
  EXPECT_TRUE(b.Poner && b.VerCambios && b.PonerDesplazadas);
  EXPECT_EQ(LineasDesplazadas[0], Sesiones[enCamino].Linea);
  EXPECT_EQ(LineasDesplazadas[1], -1);
  EXPECT_EQ(CombinacionActual, FilaTrabajo);
}

// The lines of the flags and of the condition codes, each for a placement that breaks
// one thing only.
struct CasoAviso {
  const char* nombre;
  void (*prepara)(int linea, int grupo, int profesor, int aula);
  // Number of pieces in the held session.
  int piezas;
  int slot;
  const char* linea;  // after the first 10 columns of the description when it starts ","
};

class AvisoInformeTest : public InformeTest, public ::testing::WithParamInterface<CasoAviso> {};

// Each case must yield exactly the header and one warning, which counts once and leaves the
// placement possible.
TEST_P(AvisoInformeTest, UnaLinea) {
  const CasoAviso& c = GetParam();
  c.prepara(l, g, p, a);
  SesionAColocar = Sesion(l, c.piezas);
  Analiza(c.slot);
  const std::string esperada =
      c.linea[0] == ',' ? Describe(SesionAColocar).substr(0, 10) + c.linea : std::string(c.linea);
  ASSERT_EQ(informe.NumLineas, 2) << LineasDe(informe).back();
  EXPECT_EQ(std::string(informe.Lineas[1]), esperada);
  EXPECT_EQ(avisos, 1);
  EXPECT_EQ(imposible, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, AvisoInformeTest,
    ::testing::Values(
        CasoAviso{"SoloUnCorte", [](int, int, int, int) { Cortes[0] = 2, Cortes[1] = 4; }, 2,
                  Slot(0, 1), ", se colocar\xE1 sobre un corte."},
        CasoAviso{"YaExisteEseDia",
                  [](int l, int, int, int) { ColocaBloque(InformeTest::Sesion(l), Slot(0, 4)); }, 1,
                  Slot(0, 0),
                  ", ya existe en ese d\xED"
                  "a."},
        CasoAviso{"HorasDelProfesor",
                  [](int, int, int p, int) {
                    // MAXIMO 1 with another of p's sessions already on day 0 makes the held one
                    // exceed it.
                    Profesores[p].MAXIMO = 1;
                    const int otra = InformeTest::Sesion(InformeTest::Linea(
                        InformeTest::Asig("X"), InformeTest::Grupo("9"), p, Ninguno));
                    ColocaBloque(otra, Slot(0, 4));
                  },
                  1, Slot(0, 0),
                  "M\xE1s horas de las permitidas por profesor y d\xED"
                  "a para  PMAT"},
        CasoAviso{"EdificioDelProfesor",
                  [](int, int, int p, int) {
                    const int otra = InformeTest::Sesion(InformeTest::Linea(
                        InformeTest::Asig("X"), InformeTest::Grupo("9"), p, Ninguno));
                    // p's other session is at Slot(0, 0) in building 2, and the held session,
                    // built next, is in building 1. Placing the held session at Slot(0, 1), the
                    // adjacent hour, makes p change building.
                    ColocaBloque(otra, Slot(0, 0));
                    Sesiones[otra].Edificio = 2;
                    Sesiones[otra + 1].Edificio = 1;  // the piece built next
                  },
                  1, Slot(0, 1), ", cambiar\xE1 de edificio el profesor."},
        CasoAviso{"ProhibidaParaElProfesor",
                  [](int, int, int p, int) { Profesores[p].CuadroHorario[Slot(0, 0)] = 'x'; }, 1,
                  Slot(0, 0), "Celda prohibida para el profesor PMAT"},
        CasoAviso{"ProhibidaParaLaAsignatura",
                  [](int l, int, int, int) { TextoACondicion(LineasAsig[l].PREF, "Lx(0,1)"); }, 1,
                  Slot(0, 0), "Celda prohibida para la asignatura MAT"},
        CasoAviso{"PreferenciasDelGrupo",
                  [](int, int g, int, int) { TextoACondicion(Grupos[g].PREF, "5p(0,1)"); }, 1,
                  Slot(0, 0), "No se cumplen pref (5p(0,1)) del grupo 1A"},
        CasoAviso{"PreferenciasDelAulaEnVariasLineas",
                  [](int, int, int, int a) { TextoACondicion(Aulas[a].PREF, "5p(0,1) 4p(2,3)"); },
                  1, Slot(0, 0), "No se cumplen pref (5p(0,1)--4p(2,3)) del aula A1"}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(InformeTest, AlternanciaQueNoSeCumple) {
  // Two sessions of the line, one already placed on day 1.
  AuxLineas[l].Total = 2;
  ColocaBloque(Sesion(l), Slot(1, 0));
  SesionAColocar = Sesion(l);
  Analiza(Slot(2, 0));  // the next day
  ASSERT_EQ(informe.NumLineas, 2);
  EXPECT_EQ(std::string(informe.Lineas[1]),
            "La alternancia no se cumple para " + Describe(SesionAColocar).substr(0, 9));
  // The report was not cleared, so this analysis adds only its header, giving 3 lines.
  Analiza(Slot(3, 0));  // a day between: nothing to say
  EXPECT_EQ(informe.NumLineas, 3);
}

TEST_F(InformeTest, FijaEnElGrupoEsImposible) {
  const int fija = Sesion(Linea(len, g, q, a2));
  // A fixed session in the same group's cell cannot be displaced.
  ColocaBloque(fija, Slot(0, 0));
  Sesiones[fija].Indicadores |= IndFijada;
  SesionAColocar = Sesion(l);
  Analiza(Slot(0, 0));
  EXPECT_EQ(LineasDe(informe),
            (std::vector<std::string>{
                "Para poner " + Describe(SesionAColocar) + " -> LUNES(1.0)",
                "Es necesario desplazar una sesi\xF3n fija: (" + Describe(fija) + ")"}));
  // The analysis sets both its count and the global InformeImposible, and ActivaInforme then
  // enables no button.
  EXPECT_EQ(imposible, 1);
  EXPECT_EQ(InformeImposible, 1);
  const TBotonesInforme b = ActivaInforme();
  EXPECT_FALSE(b.Poner || b.VerCambios || b.PonerDesplazadas);
}

TEST_F(InformeTest, ParteNoCabeTerminaElAnalisis) {
  SesionAColocar = Sesion(l, 2);
  // The message says part of a two-piece session does not fit at hour 5 of day 0. The analysis
  // stops there, adding no further line.
  Analiza(Slot(0, 5));
  EXPECT_EQ(LineasDe(informe),
            (std::vector<std::string>{"Para poner " + Describe(SesionAColocar) + " -> LUNES(6.0)",
                                      "Parte de la sesi\xF3n no cabe."}));
  EXPECT_EQ(imposible, 1);
}

// Answers the room dialog with one scripted answer and counts the questions.
class SelectorGuion : public TSelectorAula {
 public:
  // Installs itself as the room selector, keeping the previous one, and the destructor restores
  // it. Copies are deleted, so only one object restores it.
  explicit SelectorGuion(TRespuestaAula respuesta) : respuesta_(std::move(respuesta)) {
    anterior_ = PonSelectorAula(this);
  }
  ~SelectorGuion() override { PonSelectorAula(anterior_); }
  SelectorGuion(const SelectorGuion&) = delete;
  SelectorGuion& operator=(const SelectorGuion&) = delete;
  // Counts each question and always gives the scripted answer.
  TRespuestaAula Selecciona(const TPeticionAula&) override {
    ++preguntas;
    return respuesta_;
  }
  int preguntas = 0;

 private:
  TRespuestaAula respuesta_;
  TSelectorAula* anterior_ = nullptr;
};

// The "Para poner" line names the room the session will take: the one the room dialog
// gave (any free one, or one picked from its list), a reassigned one; none when the
// dialog was cancelled and the session cannot go there.
struct CasoAulaInforme {
  const char* nombre;
  bool aElegir;  // the line's room is "A*", chosen at the placement; else A1 reassigned to A2
  TRespuestaAula respuesta;
  std::vector<std::string> lineas;
};

// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const CasoAulaInforme& c, std::ostream* os) {
  *os << c.nombre;
}

class AulaInformeTest : public InformeTest,
                        public ::testing::WithParamInterface<CasoAulaInforme> {};

TEST_P(AulaInformeTest, ParaPonerNombraElAula) {
  const CasoAulaInforme& c = GetParam();
  SelectorGuion selector(c.respuesta);
  // The line is for 1B and taught by PLEN; its room is undetermined when chosen at placement, else
  // A1.
  const int linea = Linea(mat, g2, q, c.aElegir ? Indeterminado : a);
  plat::setField(LineasAsig[linea].AULA[0], c.aElegir ? "A*" : "A1");
  SesionAColocar = Sesion(linea);
  if (!c.aElegir) Sesiones[SesionAColocar].AulaReasignada = a2;
  Analiza(Slot(2, 2));
  EXPECT_EQ(LineasDe(informe), c.lineas);
  // The dialog is asked only for a room to be chosen; a reassigned room needs no question.
  EXPECT_EQ(selector.preguntas, c.aElegir ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, AulaInformeTest,
    ::testing::Values(
        CasoAulaInforme{"ElegidaDeLaLista",
                        true,
                        {ResultadoOK, "A2", false},
                        {"Para poner MAT  1B   PLEN A2   1.0         -> MIERCOLES(3.0)"}},
        CasoAulaInforme{"Cualquiera",
                        true,
                        {ResultadoOK, "", true},
                        {"Para poner MAT  1B   PLEN A1   1.0         -> MIERCOLES(3.0)"}},
        CasoAulaInforme{"Reasignada",
                        false,
                        {ResultadoCancelar, "", true},
                        {"Para poner MAT  1B   PLEN A2   1.0         -> MIERCOLES(3.0)"}},
        CasoAulaInforme{"Cancelada",
                        true,
                        {ResultadoCancelar, "A2", false},
                        {"Para poner MAT  1B   PLEN      1.0         -> MIERCOLES(3.0)",
                         "Parte de la sesi\xF3n no cabe."}}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(InformeTest, SesionDesconocidaOYaColocada) {
  SesionAColocar = -1;
  // -1 is not a session; MaxSesiones + 5 is rejected before the table is indexed.
  Analiza(0);
  EXPECT_EQ(LineasDe(informe), std::vector<std::string>{"Sesi\xF3n desconocida."});
  EXPECT_EQ(imposible, 1);
  EXPECT_EQ(InformeImposible, 1);

  // Reset between analyses, since Analiza does not clear the report.
  informe = {};
  SesionAColocar = MaxSesiones + 5;  // never indexes the table
  Analiza(0);
  EXPECT_EQ(LineasDe(informe), std::vector<std::string>{"Sesi\xF3n desconocida."});

  informe = {};
  SesionAColocar = Sesion(l);
  ColocaBloque(SesionAColocar, Slot(1, 1));
  // Placed already: only one line and no moves.
  Analiza(0);
  EXPECT_EQ(LineasDe(informe), std::vector<std::string>{"Sesi\xF3n ya colocada."});
  EXPECT_EQ(Movimientos().size(), 0u);
}

TEST_F(InformeTest, DosPiezasDeUnAnilloUnaLineaParaPoner) {
  // Holding either piece of the ring yields one header, which describes the ring's first piece.
  SesionAColocar = Sesion(l, 2) + 1;  // the ring's second piece is held
  Sesiones[SesionAColocar].AulaElegida = a2;
  Analiza(Slot(0, 0));
  EXPECT_EQ(
      LineasDe(informe),
      (std::vector<std::string>{"Para poner " + Describe(SesionAColocar - 1) + " -> LUNES(1.0)"}));
  EXPECT_EQ(avisos, 0);
  EXPECT_EQ(Sesiones[SesionAColocar].AulaElegida, Ninguno);  // chosen rooms are dropped
}

// Both pieces of the displaced block sit in the target cells, yet it appears once as a line and
// once as a move.
TEST_F(InformeTest, DosPiezasDelMismoBloqueDesplazadoUnMovimiento) {
  const int dos = Sesion(Linea(len, g, q, a2), 2);
  ColocaBloque(dos, Slot(0, 0));
  SesionAColocar = Sesion(l, 2);
  Analiza(Slot(0, 0));
  EXPECT_EQ(LineasDe(informe),
            (std::vector<std::string>{"Para poner " + Describe(SesionAColocar) + " -> LUNES(1.0)",
                                      "Es necesario desplazar: ", " - " + Describe(dos)}));
  EXPECT_EQ(Movimientos(),
            (std::vector<Mov>{{SesionAColocar, Slot(0, 0), -1}, {dos, -1, Slot(0, 0)}}));
}

TEST_F(InformeTest, TextoLibre) {
  const int debajo = Sesion(Linea(len, g2, p, a2));
  ColocaBloque(debajo, Slot(0, 1));
  // p's text, though also owned by group g2, is deleted because the held text belongs to p; q's
  // text stays.
  Texto(Slot(0, 1), p, g2, Ninguno);
  Texto(Slot(0, 1), q, Ninguno, Ninguno);
  // The held text belongs to p, so p's forbidden cell gives a warning.
  Profesores[p].CuadroHorario[Slot(0, 1)] = 'x';
  TextoAColocar.Posicion = 0;
  TextoAColocar.Profesor = p;
  Analiza(Slot(0, 1));
  EXPECT_EQ(LineasDe(informe),
            (std::vector<std::string>{
                "Para poner texto en LUNES(2.0)", "Celda prohibida para el profesor  PMAT",
                "Se eliminar\xE1 un texto del prof: PMAT grupo: 1B y aula: . dia: 1 hora: 2.0",
                "Es necesario desplazar: ", " - " + Describe(debajo)}));
  // The held text is placed as a PiezaTextoLibre move, like the deleted one.
  EXPECT_EQ(Movimientos(), (std::vector<Mov>{{PiezaTextoLibre, Slot(0, 1), -1},
                                             {PiezaTextoLibre, -1, Slot(0, 1)},
                                             {debajo, -1, Slot(0, 1)}}));
  EXPECT_EQ(imposible, 0);
  EXPECT_EQ(avisos, 1);

  informe = {};
  // The working row is cleared, so the second analysis does not add to the first one's moves.
  BorraCombinaciones(1);
  Sesiones[debajo].Indicadores |= IndFijada;
  Analiza(Slot(0, 1));
  EXPECT_EQ(imposible, 1);
  EXPECT_EQ(InformeImposible, 1);
  EXPECT_EQ(std::string(informe.Lineas[1]),
            "Es necesario desplazar una sesi\xF3n fija: (" + Describe(debajo) + ")");
}

TEST_F(InformeTest, LineasCortadasYLimitadas) {
  AnadeLineaInforme(informe, std::string(150, 'a'));
  // Lines are cut to 99 characters.
  EXPECT_EQ(std::string(informe.Lineas[0]), std::string(99, 'a'));
  for (int k = 0; k < 120; ++k) AnadeLineaInforme(informe, std::to_string(k));
  EXPECT_EQ(informe.NumLineas, MaxLineasInforme);
  // Lines beyond MaxLineasInforme are dropped: index 99 holds k = 98, the last line accepted.
  EXPECT_EQ(std::string(informe.Lineas[99]), "98");
}

TEST_F(InformeTest, FilaLlenaNoTomaMasMovimientos) {
  Combinaciones[FilaTrabajo].Cuenta = MaxMovimientos;
  SesionAColocar = Sesion(l);
  Analiza(Slot(0, 0));
  // A full working row takes no more moves, and the count does not grow past MaxMovimientos.
  EXPECT_EQ(Combinaciones[FilaTrabajo].Cuenta, MaxMovimientos);
}

TEST_F(InformeTest, ListaDesplazadas) {
  const int quitada = Sesion(Linea(len, g, q, a2));
  const int movida = Sesion(Linea(len, g2, q, a2));
  TCombinacion& f = Combinaciones[FilaTrabajo];
  // Moves are {piece, destination, origin}. A destination of -1 with an origin is a removal; entry
  // 0 is a placement.
  f.Movimientos[0] = {0, 3, -1};
  f.Movimientos[1] = {quitada, -1, 4};
  f.Movimientos[2] = {movida, -1, 5};
  f.Movimientos[3] = {PiezaTextoLibre, -1, 5};
  f.Movimientos[4] = {movida, 7, -1};  // put back by a later move
  f.Cuenta = 5;
  // Only removals still standing count: movida is put back later, and the text piece is skipped,
  // so only quitada's line is listed.
  ListaDesplazadas();
  EXPECT_EQ(LineasDesplazadas[0], Sesiones[quitada].Linea);
  EXPECT_EQ(LineasDesplazadas[1], -1);

  // A count past the row never reads past it, nor writes past the list.
  for (int k = 0; k < MaxMovimientos; ++k) f.Movimientos[k] = {quitada, -1, k};
  f.Movimientos[MaxMovimientos - 1] = {movida, -1, 0};
  // The count is bounded by MaxMovimientos. The many removals of quitada yield one entry, and
  // movida's removal in the last slot is still read.
  f.Cuenta = 5000;
  ListaDesplazadas();
  EXPECT_EQ(LineasDesplazadas[0], Sesiones[quitada].Linea);
  EXPECT_EQ(LineasDesplazadas[1], Sesiones[movida].Linea);
  EXPECT_EQ(LineasDesplazadas[2], -1);
}

TEST_F(InformeTest, BloqueDeConexionConHuecoDaLaLineaDeUnMiembroReal) {
  // A block of two columns whose lowest piece is a placeholder.
  const int hueco = Sesion(l);
  const int real = Sesion(l);
  Sesiones[hueco].Linea = Ninguno;
  Sesiones[hueco].Siguiente = real;
  Sesiones[real].Siguiente = hueco;
  // The real piece is one column into the block, and the placeholder with no line is its lowest
  // piece.
  Sesiones[real].DesplBloque = 1;
  ColocaBloque(real, Slot(0, 0));
  TCombinacion& f = Combinaciones[FilaTrabajo];
  f.Movimientos[0] = {hueco, -1, 0};
  f.Cuenta = 1;
  ListaDesplazadas();
  // A removal naming the placeholder still lists the line of a real member of the block.
  EXPECT_EQ(LineasDesplazadas[0], l);
}

// ---------------------------------------------------------------------------------
// Through the placement by hand

// The report window as a test sees it: answers from a script and shows the buttons the
// window would enable.
class InformeGuion : public TInformeAnalisis {
 public:
  explicit InformeGuion(int respuesta, std::vector<std::string>* mostradas)
      : respuesta_(respuesta), mostradas_(mostradas) {}
  // Computes the buttons the window would enable, keeps the shown lines and returns the scripted
  // answer.
  int Muestra() override {
    botones = ActivaInforme();
    const std::vector<std::string> v = LineasDe(Lineas());
    mostradas_->insert(mostradas_->end(), v.begin(), v.end());
    return respuesta_;
  }
  TBotonesInforme botones;

 private:
  int respuesta_;
  std::vector<std::string>* mostradas_;
};

class InformePonEditadaTest : public InformeTest {
 protected:
  void SetUp() override {
    InformeTest::SetUp();
    // Each analysis PonEditada runs gets a scripted window here, counted in creados.
    PonFabricaInformeColocacion([this] {
      ++creados;
      return std::make_unique<InformeGuion>(respuesta, &mostradas);
    });
  }
  void TearDown() override {
    // The factory captures this fixture, so it is removed before the fixture is destroyed.
    PonFabricaInformeColocacion(nullptr);
    InformeTest::TearDown();
  }
  int respuesta = ResultadoPoner, creados = 0;
  std::vector<std::string> mostradas;
};

TEST_F(InformePonEditadaTest, SinNadaQueDecirNoSeMuestra) {
  SesionAColocar = Sesion(l);
  // Cell 2 of day 0 is Slot(0, 1). With nothing to report, the window is created but never shown,
  // and the session is placed.
  EXPECT_EQ(PonEditada(0, 2), ResultadoPoner);
  EXPECT_EQ(creados, 1);
  EXPECT_TRUE(mostradas.empty());
  EXPECT_EQ(Sesiones[SesionAColocar].Posicion, Slot(0, 1));
}

TEST_F(InformePonEditadaTest, PonerDesplazadas) {
  const int enCamino = Sesion(Linea(len, g, q, a2));
  ColocaBloque(enCamino, Slot(0, 1));
  SesionAColocar = Sesion(l);
  respuesta = ResultadoPonerDesplazadas;
  // Placing with displacement takes enCamino out and lists its line as displaced.
  EXPECT_EQ(PonEditada(0, 2), ResultadoPonerDesplazadas);
  EXPECT_EQ(mostradas.at(1), "Es necesario desplazar: ");
  EXPECT_EQ(Sesiones[SesionAColocar].Posicion, Slot(0, 1));
  EXPECT_EQ(Sesiones[enCamino].Posicion, -1);
  EXPECT_EQ(LineasDesplazadas[0], Sesiones[enCamino].Linea);
}

TEST_F(InformePonEditadaTest, NoPonerDejaTodoComoEstaba) {
  const int enCamino = Sesion(Linea(len, g, q, a2));
  ColocaBloque(enCamino, Slot(0, 1));
  SesionAColocar = Sesion(l);
  respuesta = ResultadoNoPoner;
  // Answering "no" leaves both sessions where they were.
  EXPECT_EQ(PonEditada(0, 2), ResultadoNoPoner);
  EXPECT_EQ(Sesiones[SesionAColocar].Posicion, -1);
  EXPECT_EQ(Sesiones[enCamino].Posicion, Slot(0, 1));
}

TEST_F(InformePonEditadaTest, ImposibleConLaLineaFinal) {
  const int fija = Sesion(Linea(len, g, q, a2));
  ColocaBloque(fija, Slot(0, 1));
  Sesiones[fija].Indicadores |= IndFijada;
  SesionAColocar = Sesion(l);
  // An impossible analysis returns ResultadoNoPoner although the script answers ResultadoPoner,
  // and it appends a final line to what is shown.
  EXPECT_EQ(PonEditada(0, 2), ResultadoNoPoner);
  EXPECT_EQ(mostradas.back(), "\xA1\xA1\xA1Imposible colocar la sesi\xF3n!!!");
  EXPECT_EQ(Sesiones[SesionAColocar].Posicion, -1);
}

// A "*" session held with a chosen teacher whose count of groups the lines placed with him
// fill already: the placement by hand refuses him as the generator does, chooses a teacher
// with room and says so; with none left the placement is impossible.
TEST_F(InformePonEditadaTest, ElProfesorElegidoSinGruposLibresSeEligeDeNuevo) {
  struct Caso {
    int grupos;  // PLEN's count
    int resultado;
    std::vector<std::string> lineas;  // among those shown
  };
  const std::string rechazado = "El profesor PMAT ya tiene todos sus grupos de ING: se elige otro.";
  const Caso casos[] = {
      {1, ResultadoPoner, {rechazado}},
      {0,
       ResultadoNoPoner,
       {rechazado, "Ning\xFAn profesor de ING tiene grupos libres.",
        "\xA1\xA1\xA1Imposible colocar la sesi\xF3n!!!"}},
  };
  const int ing = Asig("ING");
  // A pool row for ING with PMAT and PLEN; columns 0 and 1 are then pointed at p and q.
  const int bolsa = escuela_prueba::AsigProf("ING", "", "", {{"PMAT", 1}, {"PLEN", 1}});
  AsigProfs[bolsa].Profesores[0] = p;
  AsigProfs[bolsa].Profesores[1] = q;
  const int l1 = Linea(ing, g, Indeterminado, a);
  const int l2 = Linea(ing, g2, Indeterminado, a2);
  for (int l : {l1, l2}) plat::setField(LineasAsig[l].PROF, "*");
  const int s1 = Sesion(l1), s2 = Sesion(l2);
  // Both sessions count against the same pool row.
  for (int s : {s1, s2}) Sesiones[s].FilaBolsa = bolsa;
  Sesiones[s1].ProfesorElegido = p;
  ColocaBloque(s1, Slot(0, 0));
  // Placing s1 with PMAT and counting it fills PMAT's column to 1.
  CuentaProfesorElegido(s1);
  ASSERT_EQ(AsigProfs[bolsa].Asignados[0], 1);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.grupos);
    mostradas.clear();
    // PLEN's group count: 1 leaves room for one line, and 0 leaves none.
    AsigProfs[bolsa].NGR[1] = static_cast<uint8_t>(c.grupos);
    // ING 1B held with PMAT still chosen, as a session taken out keeps him.
    Sesiones[s2].ProfesorElegido = p;
    SesionAColocar = s2;

    EXPECT_EQ(PonEditada(1, 0), c.resultado);

    for (const std::string& l : c.lineas)
      EXPECT_NE(std::find(mostradas.begin(), mostradas.end(), l), mostradas.end()) << l;
    const bool puesta = c.resultado == ResultadoPoner;
    EXPECT_EQ(Sesiones[s2].Posicion, puesta ? Slot(1, 0) : -1);
    if (puesta) {
      EXPECT_EQ(Sesiones[s2].ProfesorElegido, q);
    }
    // PMAT's count never moves; PLEN's rises only when the placement happens.
    EXPECT_EQ(AsigProfs[bolsa].Asignados[0], 1);
    EXPECT_EQ(AsigProfs[bolsa].Asignados[1], puesta ? 1 : 0);
    EXPECT_EQ(InformeConsistencia(), "");
    if (puesta) {
      // Undoes the placement and its count, so the next case starts with s2 out and PLEN at 0.
      DescuentaProfesorElegido(s2);
      QuitaBloque(s2);
    }
  }
}

}  // namespace
