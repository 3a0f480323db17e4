// Reassignment of a piece's teacher, group and room with the questions about the other
// members of its ring, and the breaking of a session or a connection into one-piece rings.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "model/Bloques.h"
#include "model/Consistencia.h"
#include "model/Medidas.h"
#include "solution/PiezasPrueba.h"
#include "solution/Reasignacion.h"
#include "support/ScriptedMessages.h"

using namespace escuela_prueba;
using namespace piezas_prueba;
using plat::MsgAnswer;
using testing_support::ScriptedMessages;

namespace {

const std::string kFin =
    "\n \xBF"
    "Efectuar el cambio?.";

// ---------------------------------------------------------------------------------
// ReasignaSesion

class ReasignaTest : public PiezasPrueba {
 protected:
  void SetUp() override {
    PiezasPrueba::SetUp();
    Entidades();
    lMat = Linea("MAT", "1A", "PA", "A1", "1", "1");
    lLen = Linea("LEN", "1B", "PB", "A2", "1", "1");
    lLen2 = Linea("LEN", "1A", "PB", "A3", "1", "1");
    lMatB = Linea("MAT", "1B", "PA", "A2", "1", "1");
    ASSERT_EQ(AsignaClav(), 1);
    UltimaSesion = -1;
    SolucionModificada = false;
  }
  // A piece of the line in block `bloque` (Ninguno: a block by itself).
  static int Miembro(int linea, int bloque) {
    const int i = Pieza(linea);
    Sesiones[i].NumBloque = static_cast<int16_t>(bloque);
    return i;
  }
  // An empty cell of a connection block.
  static int Hueco() {
    const int i = ++UltimaSesion;
    Sesiones[i].Siguiente = i;
    return i;
  }
  std::vector<std::string> Textos() const {
    std::vector<std::string> r;
    for (const auto& m : mensajes.shown()) r.push_back(m.text);
    return r;
  }

  int lMat = 0, lLen = 0, lLen2 = 0, lMatB = 0;
  ScriptedMessages mensajes;
};

// One kind at a time: the box names what the other member of the block already has, so
// the one question of that kind is asked; Yes gives the whole block the reassignment, No
// puts the piece's former one back and ends the operation.
struct CasoPregunta {
  const char* nombre;
  int tipo;  // 0 teacher, 1 group, 2 room
  MsgAnswer respuesta;
};

class PreguntaTest : public ReasignaTest, public ::testing::WithParamInterface<CasoPregunta> {};

TEST_P(PreguntaTest, UnaPreguntaPorMiembroQueYaLoTiene) {
  const CasoPregunta& c = GetParam();
  const int p = Miembro(lMat, 3), b = Miembro(lLen, 3);
  Anillo({p, b});
  // The piece's former reassignments, and the boxes: the kind under test names b's.
  Sesiones[p].ProfesorReasignado = pc;
  Sesiones[p].GrupoReasignado = g1b;
  Sesiones[p].AulaReasignada = a3;
  const char* cajas[3] = {"PA", "1A", "A1"};
  const char* nuevo[3] = {"PB", "1B", "A2"};
  cajas[c.tipo] = nuevo[c.tipo];
  mensajes.answer(c.respuesta);

  ReasignaSesion(p, cajas[0], cajas[1], cajas[2], "PA", "1A", "A1");

  const std::string esperado[3] = {
      "El profesor reasignado tiene LEN del grupo 1B en esa misma sesi\xF3n." + kFin,
      "El grupo reasignado tiene LEN del profesor PB en esa misma sesi\xF3n." + kFin,
      "El aula reasignada tiene LEN del profesor PB grupo 1B en esa misma sesi\xF3n." + kFin};
  ASSERT_EQ(Textos(), std::vector<std::string>{esperado[c.tipo]});
  const auto& m = mensajes.shown()[0];
  EXPECT_EQ(m.caption, "Advertencia");
  EXPECT_EQ(m.icon, plat::MsgIcon::Question);
  EXPECT_EQ(m.buttons, plat::MsgButtons::YesNo);

  const TSesion& sp = Sesiones[p];
  const TSesion& sb = Sesiones[b];
  const int32_t valores[3][2] = {{sp.ProfesorReasignado, sb.ProfesorReasignado},
                                 {sp.GrupoReasignado, sb.GrupoReasignado},
                                 {sp.AulaReasignada, sb.AulaReasignada}};
  const int32_t elegido[3] = {pb, g1b, a2};
  const int32_t antes[3] = {pc, g1b, a3};
  if (c.respuesta == MsgAnswer::Yes) {
    EXPECT_EQ(valores[c.tipo][0], elegido[c.tipo]);
    EXPECT_EQ(valores[c.tipo][1], elegido[c.tipo]);
    EXPECT_TRUE(SolucionModificada);
    // The kinds whose box equals the label lose the piece's reassignment.
    for (int k = c.tipo + 1; k < 3; ++k) EXPECT_EQ(valores[k][0], Ninguno) << k;
  } else {
    EXPECT_EQ(valores[c.tipo][0], antes[c.tipo]);
    EXPECT_EQ(valores[c.tipo][1], Ninguno);
    // Later kinds are not looked at.
    for (int k = c.tipo + 1; k < 3; ++k) EXPECT_EQ(valores[k][0], antes[k]) << k;
  }
}

INSTANTIATE_TEST_SUITE_P(Casos, PreguntaTest,
                         ::testing::Values(CasoPregunta{"ProfesorSi", 0, MsgAnswer::Yes},
                                           CasoPregunta{"ProfesorNo", 0, MsgAnswer::No},
                                           CasoPregunta{"GrupoSi", 1, MsgAnswer::Yes},
                                           CasoPregunta{"GrupoNo", 1, MsgAnswer::No},
                                           CasoPregunta{"AulaSi", 2, MsgAnswer::Yes},
                                           CasoPregunta{"AulaNo", 2, MsgAnswer::No}),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(ReasignaTest, CajaIgualALaEtiquetaQuitaSoloLaDeLaPieza) {
  const int p = Miembro(lMat, 3), b = Miembro(lLen, 3);
  Anillo({p, b});
  Sesiones[p].ProfesorReasignado = Sesiones[b].ProfesorReasignado = pc;
  Sesiones[p].AulaReasignada = Sesiones[b].AulaReasignada = a3;
  ReasignaSesion(p, "PA", "1A", "A1", "PA", "1A", "A1");
  EXPECT_TRUE(mensajes.shown().empty());
  EXPECT_EQ(Sesiones[p].ProfesorReasignado, Ninguno);
  EXPECT_EQ(Sesiones[p].AulaReasignada, Ninguno);
  EXPECT_EQ(Sesiones[b].ProfesorReasignado, pc);
  EXPECT_EQ(Sesiones[b].AulaReasignada, a3);
  // Losing a reassignment changes the solution too.
  EXPECT_TRUE(SolucionModificada);
}

TEST_F(ReasignaTest, SesionDeUnaPiezaSoloSeReasignaElla) {
  // Two one-piece sessions joined by a connection: block number Ninguno in both.
  const int p = Miembro(lMat, Ninguno), b = Miembro(lLen, Ninguno);
  Anillo({p, b});
  mensajes.setDefault(MsgAnswer::Yes);
  ReasignaSesion(p, "PC", "1B", "A1", "PA", "1A", "A1");
  EXPECT_EQ(Sesiones[p].ProfesorReasignado, pc);
  EXPECT_EQ(Sesiones[p].GrupoReasignado, g1b);
  EXPECT_EQ(Sesiones[b].ProfesorReasignado, Ninguno);
  EXPECT_EQ(Sesiones[b].GrupoReasignado, Ninguno);
  // b's group is 1B: one question, answered Yes by default.
  EXPECT_EQ(mensajes.shown().size(), 1u);
}

TEST_F(ReasignaTest, ElAulaVaConElProfesorEfectivo) {
  // p (MAT 1A PA) and q (MAT 1B PA) in other blocks of one ring; b (LEN 1B PB) apart.
  const int p = Miembro(lMat, 1), q = Miembro(lMatB, 2), b = Miembro(lLen, 3);
  const int h = Hueco();
  Anillo({p, q, b, h});
  mensajes.setDefault(MsgAnswer::Yes);
  ReasignaSesion(p, "PA", "1A", "A3", "PA", "1A", "A1");
  EXPECT_TRUE(mensajes.shown().empty());
  EXPECT_EQ(Sesiones[p].AulaReasignada, a3);
  EXPECT_EQ(Sesiones[q].AulaReasignada, a3);
  EXPECT_EQ(Sesiones[b].AulaReasignada, Ninguno);
  EXPECT_EQ(Sesiones[h].AulaReasignada, Ninguno);

  // The teacher reassigned in the same call counts: now PB's piece follows.
  ReasignaSesion(p, "PB", "1A", "A2", "PA", "1A", "A1");
  EXPECT_EQ(Sesiones[p].ProfesorReasignado, pb);
  EXPECT_EQ(Sesiones[q].ProfesorReasignado, Ninguno);
  EXPECT_EQ(Sesiones[p].AulaReasignada, a2);
  EXPECT_EQ(Sesiones[b].AulaReasignada, a2);
  EXPECT_EQ(Sesiones[q].AulaReasignada, a3);
}

TEST_F(ReasignaTest, NoALaSegundaPreguntaNoEscribeNada) {
  const int p = Miembro(lMat, 3), b = Miembro(lLen, 3), e = Miembro(lLen2, 3);
  Anillo({p, b, e});
  mensajes.answer(MsgAnswer::Yes);
  mensajes.answer(MsgAnswer::No);
  ReasignaSesion(p, "PB", "1A", "A1", "PA", "1A", "A1");
  EXPECT_EQ(Textos(),
            (std::vector<std::string>{
                "El profesor reasignado tiene LEN del grupo 1B en esa misma sesi\xF3n." + kFin,
                "El profesor reasignado tiene LEN del grupo 1A en esa misma sesi\xF3n." + kFin}));
  for (int i : {p, b, e}) EXPECT_EQ(Sesiones[i].ProfesorReasignado, Ninguno) << i;
  EXPECT_FALSE(SolucionModificada);
}

TEST_F(ReasignaTest, ElProfesorElegidoCuentaEnPreguntaYTexto) {
  // b's teacher is "*" with PC chosen: a teacher box PC clashes, and the group question
  // names PC as b's teacher.
  const int p = Miembro(lMat, 3), b = Miembro(lLen, 3);
  Anillo({p, b});
  Sesiones[b].Profesor = Indeterminado;
  Sesiones[b].ProfesorElegido = pc;
  mensajes.setDefault(MsgAnswer::Yes);
  ReasignaSesion(p, "PC", "1B", "A1", "PA", "1A", "A1");
  EXPECT_EQ(Textos(),
            (std::vector<std::string>{
                "El profesor reasignado tiene LEN del grupo 1B en esa misma sesi\xF3n." + kFin,
                "El grupo reasignado tiene LEN del profesor PC en esa misma sesi\xF3n." + kFin}));
  EXPECT_EQ(Sesiones[b].ProfesorReasignado, pc);
  EXPECT_EQ(Sesiones[b].GrupoReasignado, g1b);
}

TEST_F(ReasignaTest, UnaCajaQueNoNombraNadaNoPreguntaYQuita) {
  // Members without a chosen teacher or room (Ninguno) are no clash with "no teacher".
  const int p = Miembro(lMat, 3), b = Miembro(lLen, 3);
  Anillo({p, b});
  for (const char* caja : {"", "*", "ZZ"}) {
    Sesiones[p].ProfesorReasignado = Sesiones[b].ProfesorReasignado = pc;
    Sesiones[b].AulaReasignada = a3;
    mensajes.clear();
    ReasignaSesion(p, caja, "1A", caja, "PA", "1A", "A1");
    EXPECT_TRUE(mensajes.shown().empty()) << caja;
    EXPECT_EQ(Sesiones[p].ProfesorReasignado, Ninguno) << caja;
    EXPECT_EQ(Sesiones[b].ProfesorReasignado, Ninguno) << caja;
    EXPECT_EQ(Sesiones[b].AulaReasignada, Ninguno) << caja;
  }
}

// ---------------------------------------------------------------------------------
// DisgregaSesion

class DisgregaTest : public PiezasPrueba {
 protected:
  void SetUp() override {
    PiezasPrueba::SetUp();
    Entidades();
    SolucionModificada = false;
  }

  // The rings of the pieces in the table, each as "c<column>:" and the rows in ring order
  // from its member of row 0 (else its first piece in the table).
  static std::vector<std::string> Anillos(int desde, int hasta) {
    std::vector<std::string> r;
    std::vector<bool> visto(static_cast<std::size_t>(UltimaSesion) + 1, false);
    for (int i = desde; i <= hasta; ++i) {
      if (visto[i]) continue;
      int inicio = i;
      RecorreAnillo(i, [&](int j) {
        if (Sesiones[j].Fila == 0) inicio = j;
        return Sesiones[j].Fila != 0;
      });
      std::string t = "c" + std::to_string(Sesiones[inicio].Columna) + ":";
      RecorreAnillo(inicio, [&](int j) {
        visto[j] = true;
        t += std::to_string(Sesiones[j].Fila);
        return true;
      });
      r.push_back(t);
    }
    return r;
  }
  // Swaps two entries of the piece table, the links and the grid's piece indexes with
  // them: another numbering of the same pieces.
  static void Intercambia(int i, int j) {
    std::swap(Sesiones[i], Sesiones[j]);
    for (int k = 0; k <= UltimaSesion; ++k) {
      int32_t& s = Sesiones[k].Siguiente;
      s = s == i ? j : s == j ? i : s;
    }
    InvalidaIndicesPiezas();
  }
  static void EsSuelta(int i) {
    const TSesion& s = Sesiones[i];
    EXPECT_EQ(s.NumPieza, 0) << i;
    EXPECT_EQ(s.NumPiezas, 1) << i;
    EXPECT_EQ(s.NumBloque, Ninguno) << i;
    EXPECT_EQ(s.DesplBloque, 0) << i;
    EXPECT_EQ(s.Partida, 1) << i;
  }
  // Connection 7: MAT 1A PA and LEN 1B PB in columns 0-1 (one two-hour block),
  // MAT 2A PC in column 0; MAT 1A PA again in column 2.
  void ConexionNormal() {
    Grupo("2A", "ESO", "2");
    Linea(DatosDeLinea("MAT", "1A", "PA", "A1", "3", "21", "21", 7));
    Linea(DatosDeLinea("LEN", "1B", "PB", "A2", "2", "2", "2", 7));
    Linea(DatosDeLinea("MAT", "2A", "PC", "A3", "1", "1", "1", 7));
    ASSERT_NO_FATAL_FAILURE(Apila());
    ASSERT_EQ(Piezas(), (std::vector<std::string>{
                            "0 0/2 b0 r0c0 >5", "1 0/2 b1 r1c0 >0", "2 0/1 b- r2c0 >1",
                            "0 1/2 b0 r0c1 >2", "1 1/2 b1 r1c1 >3", "- 0/1 b- r2c1 >4",
                            "0 0/1 b- r0c2 >8", "- 0/1 b- r1c2 >6", "- 0/1 b- r2c2 >7"}));
  }
};

TEST_F(DisgregaTest, SesionDeTresPiezasDaTresAnillosYConservaSusPosiciones) {
  const int l = Linea(DatosDeLinea("MAT", "1A", "PA", "A1", "3", "3"));
  Linea(DatosDeLinea("LEN", "1B", "PB", "A2", "1", "1"));
  ASSERT_NO_FATAL_FAILURE(Apila());
  ASSERT_EQ(Piezas(), (std::vector<std::string>{"0 0/3 b0 r0c0 >2", "0 1/3 b0 r0c1 >0",
                                                "0 2/3 b0 r0c2 >1", "1 0/1 b- r0c0 >3"}));
  ColocaBloque(0, Slot(1, 0));
  ColocaBloque(3, Slot(2, 0));
  ASSERT_EQ(InformeConsistencia(), "");
  const uint32_t version = VersionIndicesPiezas();

  DisgregaSesion(1);

  EXPECT_NE(VersionIndicesPiezas(), version);  // the rings changed

  for (int i : {0, 1, 2}) {
    EsSuelta(i);
    EXPECT_EQ(Sesiones[i].Siguiente, i);
    EXPECT_EQ(Sesiones[i].Linea, l);
    EXPECT_EQ(Sesiones[i].Posicion, Slot(1, i));
  }
  EXPECT_EQ(Describe(3), "1 0/1 b- r0c0 >3");
  EXPECT_EQ(Sesiones[3].Partida, 0);
  EXPECT_TRUE(SolucionModificada);
  EXPECT_EQ(InformeConsistencia(), "");
  // Each piece now leaves the timetable alone.
  QuitaBloque(1);
  EXPECT_EQ(Sesiones[1].Posicion, -1);
  EXPECT_EQ(Sesiones[0].Posicion, Slot(1, 0));
  EXPECT_EQ(Sesiones[2].Posicion, Slot(1, 2));
  EXPECT_EQ(InformeConsistencia(), "");
}

TEST_F(DisgregaTest, SesionDeUnaPieza) {
  Linea(DatosDeLinea("MAT", "1A", "PA", "A1", "1", "1"));
  ASSERT_NO_FATAL_FAILURE(Apila());
  DisgregaSesion(0);
  EsSuelta(0);
  EXPECT_EQ(Sesiones[0].Siguiente, 0);
  EXPECT_TRUE(SolucionModificada);
}

TEST_F(DisgregaTest, PiezaNegativaNoHaceNada) {
  Linea(DatosDeLinea("MAT", "1A", "PA", "A1", "2", "2"));
  ASSERT_NO_FATAL_FAILURE(Apila());
  const std::vector<std::string> antes = Piezas();
  DisgregaSesion(-1);
  DisgregaSesion(UltimaSesion + 1);
  EXPECT_EQ(Piezas(), antes);
  EXPECT_FALSE(SolucionModificada);
}

TEST_F(DisgregaTest, ConexionNormalUnAnilloPorColumnaDeLaFila0ALaUltima) {
  ASSERT_NO_FATAL_FAILURE(ConexionNormal());
  ColocaBloque(0, Slot(0, 0));
  ASSERT_EQ(InformeConsistencia(), "");
  const uint32_t version = VersionIndicesPiezas();

  DisgregaSesion(6);  // a piece of the other block: the whole connection breaks

  EXPECT_NE(VersionIndicesPiezas(), version);

  // Row 0 -> last row -> ... -> row 1 -> row 0, column by column.
  EXPECT_EQ(Anillos(0, 8), (std::vector<std::string>{"c0:021", "c1:021", "c2:021"}));
  for (int i = 0; i <= 8; ++i) EsSuelta(i);
  for (int f = 0; f < 3; ++f)
    for (int col = 0; col < 3; ++col) {
      const TCeldaConexion* c = CeldaConexion(7, f, col);
      EXPECT_EQ(c->NumPieza, 0);
      EXPECT_EQ(c->NumPiezas, 1);
      EXPECT_EQ(c->Pieza, col * 3 + f);
    }
  EXPECT_EQ(Sesiones[0].Posicion, Slot(0, 0));
  EXPECT_EQ(Sesiones[3].Posicion, Slot(0, 1));
  EXPECT_TRUE(SolucionModificada);
  EXPECT_EQ(InformeConsistencia(), "");
}

TEST_F(DisgregaTest, LosAnillosSalenDeLaRejillaConCualquierNumeracion) {
  ASSERT_NO_FATAL_FAILURE(ConexionNormal());
  // Another numbering: rows and columns no longer follow the table order.
  Intercambia(0, 4);
  Intercambia(2, 6);
  Intercambia(1, 8);
  ASSERT_EQ(InformeConsistencia(), "");

  DisgregaSesion(3);

  std::vector<std::string> anillos = Anillos(0, 8);
  std::sort(anillos.begin(), anillos.end());
  EXPECT_EQ(anillos, (std::vector<std::string>{"c0:021", "c1:021", "c2:021"}));
  // Each ring holds the pieces of one column, and each cell names its piece.
  for (int i = 0; i <= 8; ++i) {
    EsSuelta(i);
    const TSesion& s = Sesiones[i];
    EXPECT_EQ(Sesiones[s.Siguiente].Columna, s.Columna) << i;
    EXPECT_EQ(CeldaConexion(7, s.Fila, s.Columna)->Pieza, i);
  }
  EXPECT_EQ(InformeConsistencia(), "");
}

TEST_F(DisgregaTest, UnaColumnaIncompletaNoCambiaNada) {
  ASSERT_NO_FATAL_FAILURE(ConexionNormal());
  // The piece of row 2 of column 1 lost its connection number: that ring cannot close.
  Sesiones[5].NCON = Ninguno;
  const std::vector<std::string> antes = Piezas();
  DisgregaSesion(0);
  EXPECT_EQ(Piezas(), antes);
  for (int i = 0; i <= 8; ++i) EXPECT_EQ(Sesiones[i].Partida, 0);
  EXPECT_FALSE(SolucionModificada);
}

TEST_F(DisgregaTest, ConexionFlexibleSeQuedaComoEstaba) {
  Linea(DatosDeLinea("MAT", "1A", "PA", "A1", "2", "2", "2", Ninguno, 9, 1));
  Linea(DatosDeLinea("LEN", "1B", "PB", "A2", "2", "2", "2", Ninguno, 9, 1));
  ASSERT_NO_FATAL_FAILURE(Apila());
  ASSERT_EQ(Sesiones[0].NCONFLEX, 9);
  const std::vector<std::string> antes = Piezas();
  for (int i = 0; i <= UltimaSesion; ++i) DisgregaSesion(i);
  EXPECT_EQ(Piezas(), antes);
  for (int i = 0; i <= UltimaSesion; ++i) EXPECT_EQ(Sesiones[i].Partida, 0);
}

TEST_F(DisgregaTest, LaParteFlexibleDeUnaConexionGuardaSuAnillo) {
  // Connection 7 joins A, B and C; B is also the only member of flexible connection 9,
  // whose grid holds B's pieces with NCON 7 too.
  Linea(DatosDeLinea("MAT", "1A", "PA", "A1", "1", "1", ".1", 7));
  Linea(DatosDeLinea("LEN", "1A", "PB", "A2", "2", "2", "2", 7, 9, 1));
  Linea(DatosDeLinea("MAT", "1B", "PC", "A3", "1", "1", "1", 7));
  ASSERT_NO_FATAL_FAILURE(Apila());
  ASSERT_EQ(Piezas(),
            (std::vector<std::string>{"- 0/1 b- r0c0 >5", "1 0/2 b0 r1c0 >0", "2 0/1 b- r2c0 >1",
                                      "0 0/1 b- r0c1 >2", "1 1/2 b0 r1c1 >3", "- 0/1 b- r2c1 >4",
                                      "1 0/2 b0 r0c0 >7", "1 1/2 b0 r0c1 >6"}));
  DisgregaSesion(3);
  EXPECT_EQ(Anillos(0, 5), (std::vector<std::string>{"c0:021", "c1:021"}));
  EXPECT_EQ(Describe(6), "1 0/2 b0 r0c0 >7");
  EXPECT_EQ(Describe(7), "1 1/2 b0 r0c1 >6");
  EXPECT_EQ(InformeConsistencia(), "");
}

}  // namespace
