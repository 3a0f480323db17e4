#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "support/MotorPrueba.h"
#include "files/Config.h"
#include "engine/Avanzada.h"
#include "model/Bloques.h"
#include "engine/Colocacion.h"
#include "model/Combinaciones.h"
#include "model/Consistencia.h"
#include "engine/Factibilidad.h"

namespace {

using escuela_prueba::Slot;

class AvanzadaTest : public MotorPrueba {
 protected:
  void SetUp() override {
    MotorPrueba::SetUp();
    GeneracionAvanzada = 1;
    pesos_ = {PesoHuecos, PesoProhib, PesoPrefer, PesoPonder, PesoAlter};
    prof = Profe("P");
    linea = Linea(Asig("MAT"), Grupo("1A"), prof, Aula("A"));
  }
  void TearDown() override {
    GeneracionAvanzada = 0;
    PesoHuecos = pesos_[0], PesoProhib = pesos_[1], PesoPrefer = pesos_[2];
    PesoPonder = pesos_[3], PesoAlter = pesos_[4];
  }
  static void SoloEn(int profesor, std::initializer_list<int> slots) {
    for (char& c : Profesores[profesor].CuadroHorario) c = 'z';
    for (int s : slots)
      Profesores[profesor].CuadroHorario[s] = Profesores[profesor].CuadroHorario[s + 1] = '.';
  }
  std::vector<int32_t> pesos_;
  int prof = 0, linea = 0;
};

TEST_F(AvanzadaTest, ConPotenciaUnoCadaHuecoLibreEsUnaCombinacion) {
  SoloEn(prof, {Slot(0, 1), Slot(2, 3), Slot(4, 0)});
  const int p = Sesion(linea);
  Potencia = 1;
  MostrarCambios = 1;
  host.respuestas = {CambioNinguno};
  const Foto antes = Toma();
  EXPECT_EQ(ColocaAvanzada(p, -1), 0);  // the user took none
  EXPECT_EQ(Toma(), antes);             // nothing of the search stays
  ASSERT_EQ(NumCombinaciones, 3);
  std::vector<int32_t> destinos;
  for (int k = 0; k < 3; ++k) {
    ASSERT_EQ(Combinaciones[k].Cuenta, 1);
    EXPECT_EQ(Combinaciones[k].Movimientos[0].Pieza, p);
    EXPECT_EQ(Combinaciones[k].Movimientos[0].Origen, -1);
    destinos.push_back(Combinaciones[k].Movimientos[0].Destino);
  }
  std::sort(destinos.begin(), destinos.end());
  EXPECT_EQ(destinos, (std::vector<int32_t>{Slot(0, 1), Slot(2, 3), Slot(4, 0)}));
  EXPECT_EQ(host.etiquetas[TEtiquetaGen::CombEncontradas], "3");
}

TEST_F(AvanzadaTest, SeAplicaLaMejorYLasPuntuacionesVanDeMenorAMayor) {
  // A second session of the teacher at hour 0 of day 2: hour 1 leaves no gap, hour 3 two.
  const int otra = Sesion(Linea(Asig("FIS"), Grupo("1B"), prof, Aula("B")));
  ColocaBloque(otra, Slot(2, 0));
  SoloEn(prof, {Slot(2, 0), Slot(2, 1), Slot(2, 3)});
  const int p = Sesion(linea);
  PesoHuecos = 50;
  PesoProhib = PesoPrefer = PesoPonder = PesoAlter = 0;
  Potencia = 1;
  EXPECT_EQ(ColocaAvanzada(p, -1), 1);
  EXPECT_EQ(Sesiones[p].Posicion, Slot(2, 1));
  ASSERT_EQ(NumCombinaciones, 2);
  EXPECT_FLOAT_EQ(Combinaciones[0].Puntuacion, 0.0f);
  EXPECT_FLOAT_EQ(Combinaciones[1].Huecos, 2.0f);
  EXPECT_FLOAT_EQ(Combinaciones[1].Puntuacion, 100.0f);
  EXPECT_TRUE(host.botonParar);
  EXPECT_EQ(InformeConsistencia(), "");

  // With depth 2 the session may also displace the other one: one more combination.
  QuitaBloque(p);
  Potencia = 2;
  EXPECT_EQ(ColocaAvanzada(p, -1), 1);
  EXPECT_EQ(NumCombinaciones, 3);  // the free slots again are the same rows
  EXPECT_EQ(InformeConsistencia(), "");
}

TEST_F(AvanzadaTest, ConPesosCeroSoloCuentanLasFaltasDeCondicion) {
  SoloEn(prof, {Slot(0, 1), Slot(2, 3)});
  const int p = Sesion(linea);
  PesoHuecos = PesoProhib = PesoPrefer = PesoPonder = PesoAlter = 0;
  Potencia = 1;
  ColocaAvanzada(p, -1);
  ASSERT_EQ(NumCombinaciones, 2);
  for (int k = 0; k < 2; ++k)
    EXPECT_FLOAT_EQ(Combinaciones[k].Puntuacion, 100.0f * Combinaciones[k].FaltasCondicion);
}

TEST_F(AvanzadaTest, PararDesdeLaListaDeCambios) {
  const int p = Sesion(linea);
  Potencia = 1;
  MostrarCambios = 1;
  host.respuestas = {CambioParar};
  EXPECT_EQ(ColocaAvanzada(p, -1), 0);
  EXPECT_EQ(EstadoParada, ParadaDetener);
  EXPECT_EQ(ParadaUsuario, 1);
  EXPECT_EQ(Sesiones[p].Posicion, -1);

  // A change set chosen while a stop is pending is applied; the run then stops after it.
  EstadoParada = ParadaNinguna;
  host.respuestas = {1};
  host.ParadaEnBombeo(host.bombeos + 2, ParadaDetener);
  EXPECT_EQ(ColocaAvanzada(p, -1), 1);
  EXPECT_EQ(EstadoParada, ParadaTrasCambio);
  EXPECT_EQ(Sesiones[p].Posicion, Combinaciones[1].Movimientos[0].Destino);
}

TEST_F(AvanzadaTest, DosCaminosIgualesDanUnaFila) {
  const int p = Sesion(linea);
  TNodoBusqueda* raiz = ReservaNodos();
  PonNodo(raiz[0], p, -1, nullptr);
  raiz[0].Destino = Slot(1, 1);
  NumCombinaciones = 0;
  PuntuaCamino(raiz);
  PuntuaCamino(raiz);
  EXPECT_EQ(NumCombinaciones, 1);
  raiz[0].Destino = Slot(1, 2);
  PuntuaCamino(raiz);
  EXPECT_EQ(NumCombinaciones, 2);
  LiberaNodos(raiz);
}

TEST_F(AvanzadaTest, UnCaminoDeMasDeDoscientosMovimientosNoSeAnota) {
  const int p = Sesion(linea);
  // 21 arrays of ten nodes, one below the other: 210 moves.
  TNodoBusqueda* raiz = ReservaNodos();
  TNodoBusqueda* nivel = raiz;
  for (int k = 0; k < 21; ++k) {
    for (int i = 0; i < NodosPorArray; ++i) PonNodo(nivel[i], p, -1, nullptr);
    if (k < 20) {
      nivel[0].Hijos = ReservaNodos();
      nivel = nivel[0].Hijos;
    }
  }
  NumCombinaciones = 0;
  PuntuaCamino(raiz);
  EXPECT_EQ(NumCombinaciones, 0);
  EXPECT_EQ(Combinaciones[FilaTrabajo].Cuenta, MaxMovimientos);
  LiberaNodos(raiz);
  EXPECT_EQ(MemoriaOcupada, 0);
}

// A change set that the timetable refuses when it is replayed: a session put in the way
// while the list is shown makes the replay refuse a block. The head, or one of the blocks
// it displaces; either way nothing of the replay stays.
class HostQueEstorba : public HostPrueba {
 public:
  int EligeCambios() override {
    ++elecciones;
    int fila = -1;
    for (int k = 0; k < NumCombinaciones && fila < 0; ++k)
      if (Combinaciones[k].Cuenta == 2) fila = k;
    ColocaBloque(estorbo, slotEstorbo);
    antes = MotorPrueba::Toma();
    return fila;
  }
  int estorbo = -1, slotEstorbo = -1;
  MotorPrueba::Foto antes;
};

void CompruebaRepeticionRechazada(int prof, int linea, bool estorbaCabeza) {
  const int x = Slot(1, 1), y = Slot(3, 2);
  for (char& c : Profesores[prof].CuadroHorario) c = 'z';
  for (int s : {x, y})
    Profesores[prof].CuadroHorario[s] = Profesores[prof].CuadroHorario[s + 1] = '.';
  const int h = MotorPrueba::Sesion(linea);
  const int grupoA = Sesiones[h].Grupo;
  const int grupoB = MotorPrueba::Grupo("1B");
  const int desplazada = MotorPrueba::Sesion(
      MotorPrueba::Linea(MotorPrueba::Asig("FIS"), grupoB, prof, MotorPrueba::Aula("B")));
  ColocaBloque(desplazada, x);
  // The head goes to x and the session there moves to y: the intruder takes the head's
  // group at x, or the displaced session's group at y.
  HostQueEstorba host;
  host.estorbo = MotorPrueba::Sesion(
      MotorPrueba::Linea(MotorPrueba::Asig("ING"), estorbaCabeza ? grupoA : grupoB,
                         MotorPrueba::Profe("Q"), MotorPrueba::Aula("C")));
  host.slotEstorbo = estorbaCabeza ? x : y;
  Potencia = 2;
  MostrarCambios = 1;

  EXPECT_EQ(ColocaAvanzada(h, -1), 0);
  ASSERT_EQ(host.elecciones, 1);
  EXPECT_EQ(MotorPrueba::Toma(), host.antes);
  EXPECT_EQ(Sesiones[desplazada].Posicion, x);
  EXPECT_EQ(Sesiones[h].Posicion, -1);
  EXPECT_EQ(InformeConsistencia(), "");
}

TEST_F(AvanzadaTest, UnBloqueDesplazadoRechazadoDeshaceLosCambios) {
  CompruebaRepeticionRechazada(prof, linea, false);
}

TEST_F(AvanzadaTest, LaCabezaRechazadaDeshaceLosCambios) {
  CompruebaRepeticionRechazada(prof, linea, true);
}

TEST_F(AvanzadaTest, PonBloqueUsaLaGeneracionAvanzada) {
  SoloEn(prof, {Slot(3, 2)});
  const int p = Sesion(linea);
  EXPECT_EQ(PonBloque(p, -1), 1);
  EXPECT_EQ(Sesiones[p].Posicion, Slot(3, 2));
}

}  // namespace
