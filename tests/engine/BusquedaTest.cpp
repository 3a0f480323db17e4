#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "support/MotorPrueba.h"
#include "model/Bloques.h"
#include "engine/Busqueda.h"
#include "model/Consistencia.h"
#include "engine/Factibilidad.h"

namespace {

using escuela_prueba::Slot;

class BusquedaTest : public MotorPrueba {
 protected:
  std::vector<int32_t> Candidatos(int pieza) {
    std::vector<int32_t> lista(CeldasSemana, -1);
    const int n = HuecosCandidatos(pieza, lista.data());
    lista.resize(static_cast<std::size_t>(n));
    return lista;
  }
  static int Dia(int slot) { return slot / (2 * NumHoras); }
  // The days in the order the list first reaches them.
  static std::vector<int> OrdenDias(const std::vector<int32_t>& lista) {
    std::vector<int> dias;
    for (int32_t s : lista)
      if (std::find(dias.begin(), dias.end(), Dia(s)) == dias.end()) dias.push_back(Dia(s));
    return dias;
  }
  // Only the given slots are usable for the teacher ("z" elsewhere).
  static void SoloEn(int profesor, std::initializer_list<int> slots) {
    for (char& c : Profesores[profesor].CuadroHorario) c = 'z';
    for (int s : slots)
      Profesores[profesor].CuadroHorario[s] = Profesores[profesor].CuadroHorario[s + 1] = '.';
  }
  // Runs one try of the search for the block, as Coloca does.
  int UnIntento(int pieza, int profundidad) {
    TNodoBusqueda* raiz = ReservaNodos();
    PonNodo(raiz[0], CabezaBloque(pieza), -1, nullptr);
    RaizNodos = raiz;
    ProfundidadActual = static_cast<int8_t>(profundidad);
    for (int i = 0; i <= UltimaSesion; ++i)
      Sesiones[i].Indicadores &= static_cast<uint8_t>(~IndTrabajo);
    PreparaIndicesMotor();
    const int r = Recurre(raiz, profundidad, 0, 0, 0, 0);
    OlvidaIndicesMotor();
    OlvidaCuadrosPermitidos();
    LiberaNodos(raiz);
    RaizNodos = nullptr;
    return r;
  }
};

TEST_F(BusquedaTest, OrdenDeLosDiasConCincoYSeisDias) {
  const int l = Linea(Asig("MAT"), Grupo("1A"), Profe("P"), Aula("A"), 3);
  const int p = Sesion(l);
  EXPECT_EQ(OrdenDias(Candidatos(p)), (std::vector<int>{0, 2, 4, 1, 3}));
  // With another count of sessions the search starts at the teacher's least loaded day.
  AuxLineas[l].Total = 2;
  const int otra = Sesion(Linea(Asig("FIS"), Grupo("1B"), LineasAsig[l].Profesor, Aula("B")));
  ColocaBloque(otra, Slot(0, 0));
  EXPECT_EQ(OrdenDias(Candidatos(p)), (std::vector<int>{1, 3, 0, 2, 4}));

  NumDias = 6;
  EXPECT_EQ(OrdenDias(Candidatos(p)), (std::vector<int>{1, 3, 5, 2, 4, 0}));
}

TEST_F(BusquedaTest, CodigosEnSuOrdenDentroDelDia) {
  const int prof = Profe("P");
  const int l = Linea(Asig("MAT"), Grupo("1A"), prof, Aula("A"), 3);
  const int p = Sesion(l);
  char* cuadro = Profesores[prof].CuadroHorario;
  cuadro[Slot(2, 4)] = 'o';
  cuadro[Slot(2, 1)] = 'x';
  cuadro[Slot(2, 3)] = 'p';
  cuadro[Slot(2, 5)] = 'z';
  std::vector<int32_t> dia2;
  for (int32_t s : Candidatos(p))
    if (Dia(s) == 2) dia2.push_back(s);
  ASSERT_EQ(dia2.size(), 5u);  // the "z" hour never
  EXPECT_EQ(dia2.front(), Slot(2, 4));
  EXPECT_EQ(dia2[3], Slot(2, 3));
  EXPECT_EQ(dia2.back(), Slot(2, 1));
  for (int32_t s : dia2) EXPECT_EQ(s % 2, 0);  // whole hours only
}

TEST_F(BusquedaTest, UnBloqueQueSePasaDelDiaNoSeOfrece) {
  const int l = Linea(Asig("MAT"), Grupo("1A"), Profe("P"), Aula("A"), 3);
  const int p = Sesion(l);
  Sesiones[p].Longitud = 4;  // two hours
  const auto lista = Candidatos(p);
  EXPECT_EQ(lista.size(), 25u);
  for (int32_t s : lista) EXPECT_NE(s % 12, 10);
}

// Three blocks: A can only go where B stands; B's other slot holds C; C's other slot is
// where A would go. No depth may displace a block of the search path.
class CicloTest : public BusquedaTest {
 protected:
  void SetUp() override {
    BusquedaTest::SetUp();
    x = Slot(0, 0);
    y = Slot(1, 0);
    const int g1 = Grupo("1A"), g3 = Grupo("3A");
    const int ta = Profe("TA"), tb = Profe("TB");
    const int r1 = Aula("R1"), r2 = Aula("R2");
    SoloEn(ta, {x});
    SoloEn(tb, {x, y});
    c = Sesion(Linea(Asig("CCC"), g3, tb, r1));
    b = Sesion(Linea(Asig("BBB"), g1, tb, r2));
    a = Sesion(Linea(Asig("AAA"), g1, ta, r1));
    ColocaBloque(b, x);
    ColocaBloque(c, y);
    Sesiones[c].TIPO = Sesiones[b].TIPO = 'G';  // teacher TB at once in both is allowed
  }
  int a = 0, b = 0, c = 0, x = 0, y = 0;
};

TEST_F(CicloTest, NuncaDesplazaUnBloqueDelCaminoYDejaTodoComoEstaba) {
  // C and B share the teacher: C must leave Y for B, but its only other slot is X.
  Sesiones[c].TIPO = Sesiones[b].TIPO = ' ';
  const Foto antes = Toma();
  for (int prof : {0, 1, 2, 3}) {
    EXPECT_EQ(UnIntento(a, prof), 0) << prof;
    EXPECT_EQ(Toma(), antes) << prof;
    EXPECT_EQ(InformeConsistencia(), "");
    EXPECT_EQ(MemoriaOcupada, 0);
  }
}

TEST_F(CicloTest, ProfundidadCeroSoloHuecosLibres) {
  // B may go to Y now (the teachers of C and B may meet): depth 1 displaces B.
  for (char& ch : Profesores[LineasAsig[Sesiones[c].Linea].Profesor].CuadroHorario) ch = 'z';
  Profesores[LineasAsig[Sesiones[b].Linea].Profesor].CuadroHorario[y] = '.';
  Profesores[LineasAsig[Sesiones[b].Linea].Profesor].CuadroHorario[y + 1] = '.';
  QuitaBloque(c);
  const Foto antes = Toma();
  EXPECT_EQ(UnIntento(a, 0), 0);
  EXPECT_EQ(Toma(), antes);
  EXPECT_EQ(UnIntento(a, 1), 1);
  EXPECT_EQ(Sesiones[a].Posicion, x);
  EXPECT_EQ(Sesiones[b].Posicion, y);
  EXPECT_EQ(InformeConsistencia(), "");
  EXPECT_EQ(MemoriaOcupada, 0);
}

TEST_F(CicloTest, BloqueFijadoNoSeDesplaza) {
  QuitaBloque(c);
  Sesiones[b].Indicadores |= IndFijada;
  const Foto antes = Toma();
  EXPECT_EQ(UnIntento(a, 2), 0);
  EXPECT_EQ(Toma(), antes);
}

TEST_F(CicloTest, UnaParadaCortaLaBusquedaYLaDeshace) {
  QuitaBloque(c);
  const Foto antes = Toma();
  host.ParadaEnBombeo(1, ParadaSaltar);
  EXPECT_EQ(UnIntento(a, 2), 0);
  EXPECT_EQ(host.bombeos, 1);
  EXPECT_EQ(Toma(), antes);
  EXPECT_EQ(EstadoParada, ParadaSaltar);
}

TEST_F(BusquedaTest, EnCaminoBusquedaRecorreElArbol) {
  const int l = Linea(Asig("MAT"), Grupo("1A"), Profe("P"), Aula("A"));
  const int p = Sesion(l, 2);
  const int q = Sesion(l);
  TNodoBusqueda* raiz = ReservaNodos();
  PonNodo(raiz[0], p, -1, nullptr);
  EXPECT_EQ(EnCaminoBusqueda(raiz, p + 1), 1);  // another piece of the same ring
  EXPECT_EQ(EnCaminoBusqueda(raiz, q), 0);
  TNodoBusqueda* hijos = ReservaNodos();
  raiz[0].Hijos = hijos;
  PonNodo(hijos[3], q, -1, raiz);
  EXPECT_EQ(EnCaminoBusqueda(raiz, q), 1);
  EXPECT_EQ(MemoriaOcupada, 400);
  LiberaNodos(raiz);
  EXPECT_EQ(MemoriaOcupada, 0);
}

}  // namespace
