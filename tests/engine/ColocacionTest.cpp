#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/Colocacion.h"
#include "engine/Eleccion.h"
#include "engine/Factibilidad.h"
#include "model/Apila.h"
#include "model/AsignaClav.h"
#include "model/Bloques.h"
#include "model/Consistencia.h"
#include "model/OrdenLineas.h"
#include "platform/FixedText.h"
#include "support/MotorPrueba.h"

namespace {

using escuela_prueba::Slot;

class ColocacionTest : public MotorPrueba {
 protected:
  void SetUp() override {
    MotorPrueba::SetUp();
    prof = Profe("P");
    linea = Linea(Asig("MAT"), Grupo("1A"), prof, Aula("A"));
  }
  // A block that no slot takes.
  int Imposible() {
    for (char& c : Profesores[prof].CuadroHorario) c = 'z';
    return Sesion(linea);
  }
  // A block whose first candidate slot (an "o" cell) is taken by a fixed session, so the
  // first pump comes with a failed slot.
  int PrimeroOcupado() {
    const int p = Sesion(linea);
    Profesores[prof].CuadroHorario[Slot(0, 3)] = 'o';
    const int fija = Sesion(Linea(Asig("FIS"), LineasAsig[linea].Grupo, Profe("PF"), Aula("B")));
    ColocaBloque(fija, Slot(0, 3));
    Sesiones[fija].Indicadores |= IndFijada;
    return p;
  }
  int prof = 0, linea = 0;
};

TEST_F(ColocacionTest, TodoEnNoHaceTantosIntentosComoPotencia) {
  const int p = Imposible();
  for (int potencia : {1, 3, 6}) {
    Potencia = static_cast<int8_t>(potencia);
    host.intentos.clear();
    EXPECT_EQ(Coloca(p, -1), 0);
    std::vector<std::string> esperados;
    for (int d = 1; d <= potencia; ++d) esperados.push_back(std::to_string(d) + "NNNN");
    EXPECT_EQ(host.intentos, esperados) << potencia;
  }
}

TEST_F(ColocacionTest, LosNivelesBajanDeUnoEnUno) {
  const int p = Imposible();
  NivelPonderDeseado = 1;
  EXPECT_EQ(Coloca(p, -1), 0);
  EXPECT_EQ(host.intentos, (std::vector<std::string>{"1SNNN", "2SNNN", "1NNNN", "2NNNN"}));

  NivelPonderDeseado = 0;
  NivelAlterDeseado = 2;  // "Si": 2 down to 0 tries level 1 as well
  MinimoSesionesProf = 1;
  Potencia = 1;
  host.intentos.clear();
  EXPECT_EQ(Coloca(p, -1), 0);
  EXPECT_EQ(host.intentos.size(), 6u);  // 3 alternation levels x teacher minimum on and off
}

TEST_F(ColocacionTest, ColocaAlPrimerIntentoYParaElNido) {
  const int p = Sesion(linea);
  NivelPonderDeseado = 1;
  EXPECT_EQ(Coloca(p, -1), 1);
  EXPECT_EQ(host.intentos, (std::vector<std::string>{"1SNNN"}));
  EXPECT_NE(Sesiones[p].Posicion, -1);
  EXPECT_EQ(InformeConsistencia(), "");
}

TEST_F(ColocacionTest, PonBloqueQueNoPuedeParaLaMarcha) {
  const int p = Imposible();
  EXPECT_EQ(PonBloque(p, -1), 0);
  EXPECT_EQ(EstadoParada, ParadaDetener);
  EXPECT_EQ(host.relojArrancado, 1);
  EXPECT_EQ(host.relojParado, 1);
  EXPECT_EQ(host.lecturasOpciones, 1);
}

TEST_F(ColocacionTest, UnSaltoSigueSiendoUnSalto) {
  const int p = PrimeroOcupado();
  host.ParadaEnBombeo(1, ParadaSaltar);
  EXPECT_EQ(PonBloque(p, -1), 0);
  EXPECT_EQ(EstadoParada, ParadaSaltar);
  EXPECT_EQ(Sesiones[p].Posicion, -1);
  EXPECT_EQ(host.bombeos, 1);
}

TEST_F(ColocacionTest, UnaParadaDuranteLaBusquedaAbandonaElBloque) {
  const int p = PrimeroOcupado();
  host.ParadaEnBombeo(1, ParadaDetener);
  EXPECT_EQ(Coloca(p, -1), 1);  // abandoned: the driver reads the stop
  EXPECT_EQ(PiezaActual, PiezaAbandonada);
  EXPECT_EQ(EstadoParada, ParadaDetener);
  EXPECT_EQ(Sesiones[p].Posicion, -1);
}

TEST_F(ColocacionTest, EnModoMoverNoVuelveAlOrigen) {
  ModoPoner = 0;
  for (char& c : Profesores[prof].CuadroHorario) c = 'z';
  for (int s : {Slot(0, 0), Slot(3, 2)})
    Profesores[prof].CuadroHorario[s] = Profesores[prof].CuadroHorario[s + 1] = '.';
  const int p = Sesion(linea);
  EXPECT_EQ(PonBloque(p, Slot(0, 0)), 1);
  EXPECT_EQ(Sesiones[p].Posicion, Slot(3, 2));
  QuitaBloque(p);
  EXPECT_EQ(PonBloque(p, Slot(3, 2)), 1);
  EXPECT_EQ(Sesiones[p].Posicion, Slot(0, 0));
}

TEST_F(ColocacionTest, SinRedistribucionFueraDePonerTodasOConDistribucionFijada) {
  const int p = Sesion(linea);
  Sesiones[p].NCONFLEX = 7;
  Conexiones[7].Tipo = 2;  // the user fixed its distribution
  EXPECT_EQ(RedistribuyeConexion(p), 0);
  Conexiones[7].Tipo = 1;
  PonModoGeneracion("PonerNoColocadas");
  EXPECT_EQ(RedistribuyeConexion(p), 0);
  Sesiones[p].NCONFLEX = Ninguno;
  PonModoGeneracion("PonerTodas");
  EXPECT_EQ(RedistribuyeConexion(p), 0);
  Conexiones[7].Tipo = 0;
}

TEST_F(ColocacionTest, AvisoNoPuedo) {
  AvisoNoPuedo(-1);
  EXPECT_TRUE(host.sonidos.empty());
  const int p = Sesion(linea);
  host.reloj = 0.25;
  AvisoNoPuedo(p);
  ASSERT_EQ(host.sonidos.size(), 1u);
  EXPECT_EQ(host.sonidos[0], TSonidoGen::NoPuedo);
  EXPECT_EQ(MarcaParada, 0.25);
  char desc[TamDescripcion];
  EXPECT_EQ(
      host.etiquetas[TEtiquetaGen::TextoGen],
      std::string("*\n* NO PUEDO COLOCAR *\n*  ") + DescribeSesion(Sesiones[p], desc) + " *\n*");
  EXPECT_TRUE(host.botonGenerar);
  EXPECT_FALSE(host.botonParar);
  // In the review pass: the sound only.
  Repaso = 1;
  MarcaParada = 0;
  AvisoNoPuedo(p);
  EXPECT_EQ(MarcaParada, 0);
}

// A "*" line of three two-hour sessions whose pool teacher can take only two of them.
class CadenaTest : public MotorPrueba {
 protected:
  void SetUp() override {
    MotorPrueba::SetUp();
    pa = Profe("PA");
    for (char& c : Profesores[pa].CuadroHorario) c = 'z';
    for (int s = Slot(0, 0); s < Slot(0, 2); ++s) Profesores[pa].CuadroHorario[s] = '.';
    for (int s = Slot(1, 0); s < Slot(1, 2); ++s) Profesores[pa].CuadroHorario[s] = '.';
    bolsa = escuela_prueba::AsigProf("ING", "ESO", "1", {{"PA", 2}});
    AsigProfs[bolsa].Profesores[0] = pa;
    AsigProfs[bolsa].Asignados[0] = 1;  // another line already has PA
    linea = Linea(Asig("ING"), Grupo("1A"), Indeterminado, Aula("A"), 3);
    for (int k = 0; k < 3; ++k) {
      const int p = Sesion(linea, 2);
      Sesiones[p].FilaBolsa = Sesiones[p + 1].FilaBolsa = bolsa;
    }
  }
  int pa = 0, bolsa = 0, linea = 0;
};

TEST_F(CadenaTest, LaCadenaQueFallaDejaLoQueColocoLaSegundaFase) {
  EXPECT_EQ(PonBloque(UltimaSesion, -1), 0);
  EXPECT_EQ(EstadoParada, ParadaDetener);
  EXPECT_EQ(PiezaActual, 1);  // the top piece of the block that failed
  EXPECT_NE(Sesiones[5].Posicion, -1);
  EXPECT_NE(Sesiones[3].Posicion, -1);
  EXPECT_EQ(Sesiones[1].Posicion, -1);
  for (int i = 0; i <= UltimaSesion; ++i) EXPECT_EQ(Sesiones[i].ProfesorElegido, pa) << i;
  // The pool counts the line once: the failed attempt gave its group back once.
  EXPECT_EQ(AsigProfs[bolsa].Asignados[0], 2);
  EXPECT_EQ(InformeConsistencia(), "");
}

TEST_F(CadenaTest, LaCadenaCompletaSigueDebajo) {
  for (int s = Slot(2, 0); s < Slot(2, 2); ++s) Profesores[pa].CuadroHorario[s] = '.';
  const int otra = Sesion(Linea(Asig("FIS"), Grupo("1B"), Profe("PF"), Aula("B")));
  (void)otra;
  EXPECT_EQ(PonBloque(5, -1), 1);  // the three blocks below index 6
  EXPECT_EQ(EstadoParada, ParadaNinguna);
  for (int p : {0, 1, 2, 3, 4, 5}) EXPECT_NE(Sesiones[p].Posicion, -1) << p;
  EXPECT_EQ(BloqueAnterior(PiezaActual), -1);  // the walk goes on below the chain
  EXPECT_EQ(AsigProfs[bolsa].Asignados[0], 2);
  EXPECT_EQ(InformeConsistencia(), "");
}

TEST_F(CadenaTest, UnGemeloColocadoDaSuProfesor) {
  Sesiones[0].ProfesorElegido = Sesiones[1].ProfesorElegido = pa;
  ColocaBloque(0, Slot(1, 0));
  ASSERT_EQ(Sesiones[1].Posicion, Slot(1, 1));
  EXPECT_EQ(PonBloque(5, -1), 1);
  EXPECT_EQ(Sesiones[4].Posicion, Slot(0, 0));
  EXPECT_EQ(Sesiones[5].ProfesorElegido, pa);
  EXPECT_EQ(Sesiones[2].Posicion, -1);          // no chain: one block
  EXPECT_EQ(AsigProfs[bolsa].Asignados[0], 1);  // no new choice
}

}  // namespace

#include "engine/Numerar.h"
#include "model/Apila.h"
#include "model/AsignaClav.h"
#include "model/Utilidades.h"

namespace {

// The place walk of "PonerTodas" without the window: every block from the top down.
int ColocaTodo() {
  ModoPoner = 1;
  EstadoParada = ParadaNinguna;
  PiezaActual = UltimaSesion;
  int fallos = 0;
  while (PiezaActual >= 0) {
    while (PiezaActual >= 0 && Sesiones[PiezaActual].Linea == Ninguno) --PiezaActual;
    if (PiezaActual < 0) break;
    if (Sesiones[PiezaActual].Posicion != -1) {
      PiezaActual = BloqueAnterior(PiezaActual);
      continue;
    }
    UltimoBloque = PiezaActual;
    PonBloque(PiezaActual, -1);
    if (EstadoParada != ParadaNinguna) {
      ++fallos;
      EstadoParada = ParadaNinguna;
      PiezaActual = BloqueAnterior(UltimoBloque);
      continue;
    }
    PiezaActual = BloqueAnterior(PiezaActual);
  }
  return fallos;
}

class EscuelaCompletaTest : public MotorPrueba {
 protected:
  static void Escuela() {
    escuela_prueba::EscuelaBasica();
    for (int t = 0; t < NumProfesores; ++t) {
      Profesores[t].MAXIMO = MaxHorasProf;
      Profesores[t].MINHDIA = MinHorasProf;
    }
    // The pool's teachers by index, as reading the tables gives them.
    for (int r = 0; r < NumAsigProfs; ++r)
      for (int k = 0; k < 10; ++k)
        if (AsigProfs[r].PR[k][0])
          AsigProfs[r].Profesores[k] = BuscaEntidad(Profesores, AsigProfs[r].PR[k], -1);
  }
};

TEST_F(EscuelaCompletaTest, UnaEscuelaPequenaQuedaColocada) {
  Escuela();
  for (int semilla : {1, 2, 3}) {
    SiembraAzar(static_cast<uint32_t>(semilla));
    IniciaSesiones(1);
    ClavesPendientes = true;
    ASSERT_EQ(AsignaClav(), 1);
    ASSERT_EQ(Numerar(), 1);
    ASSERT_EQ(Apila(), 1);
    ASSERT_GE(UltimaSesion, 10);
    EXPECT_EQ(ColocaTodo(), 0) << semilla;
    for (int i = 0; i <= UltimaSesion; ++i)
      if (Sesiones[i].Linea != Ninguno) {
        EXPECT_NE(Sesiones[i].Posicion, -1) << i;
      }
    EXPECT_EQ(InformeConsistencia(), "") << semilla;
    EXPECT_EQ(MemoriaOcupada, 0);
  }
}

TEST_F(EscuelaCompletaTest, LaMismaSemillaDaElMismoHorario) {
  Escuela();
  std::vector<int32_t> primera;
  for (int vez = 0; vez < 2; ++vez) {
    SiembraAzar(77);
    IniciaSesiones(1);
    ClavesPendientes = true;
    ASSERT_EQ(AsignaClav(), 1);
    ASSERT_EQ(Numerar(), 1);
    ASSERT_EQ(Apila(), 1);
    ColocaTodo();
    std::vector<int32_t> slots;
    for (int i = 0; i <= UltimaSesion; ++i) slots.push_back(Sesiones[i].Posicion);
    if (vez == 0)
      primera = slots;
    else
      EXPECT_EQ(slots, primera);
  }
}

}  // namespace

namespace {

// Flexible connection 6: two levels of four one-hour options each, one column per block.
class RedistribucionTest : public MotorPrueba {
 protected:
  void SetUp() override {
    MotorPrueba::SetUp();
    escuela_prueba::NomAsig("A");
    escuela_prueba::Grupo("G");
    const char* nombres[2][4] = {{"X1", "X2", "X3", "X4"}, {"Y1", "Y2", "Y3", "Y4"}};
    for (int nivel = 1; nivel <= 2; ++nivel)
      for (int k = 0; k < Opciones(); ++k) {
        const char* nombre = nombres[nivel - 1][k];
        escuela_prueba::Profesor(nombre);
        escuela_prueba::DatosLinea d;
        d.asig = "A", d.grup = "G", d.prof = nombre, d.nhoras = "1", d.sesi = "1";
        d.sesicon = "1", d.nconflex = 6, d.nivelcon = nivel;
        escuela_prueba::Linea(d);
      }
    ASSERT_EQ(AsignaClav(), 1);
    LiberaOrdenLineas();
    OrdenLineas = new TOrdenLinea[NumLineasAsig + 5]();
    NumOrdenLineas = NumLineasAsig;
    for (int i = 0; i < NumLineasAsig; ++i) OrdenLineas[i] = {i, 0, 0};
    UltimaSesion = 0;
    ASSERT_EQ(Apila(), 1);
    for (TEntidad* t : {Grupos, Profesores})
      for (int i = 0; i < NumEntidades(t); ++i) std::memset(t[i].CuadroHorario, '.', CeldasSemana);
  }
  void TearDown() override {
    OlvidaIndicesMotor();
    LiberaTablasNumerar();
  }
  virtual int Opciones() const { return 4; }  // options per level
  // The lines of the pieces in index order.
  static std::vector<int> Lineas() {
    std::vector<int> r;
    for (int i = 0; i <= UltimaSesion; ++i) r.push_back(Sesiones[i].Linea);
    return r;
  }
};

// Two levels of two options: the first column's two teachers have no free hour in
// common, so its block cannot be placed as laid out. The level below turns over both
// columns, the last one too, and the block is placed with its new partner; the other
// arrangement was the only one, so a further request finds none.
class RedistribucionDosTest : public RedistribucionTest {
 protected:
  int Opciones() const override { return 2; }
};

TEST_F(RedistribucionDosTest, ElUltimoBloqueTambienGiraYElBloqueSeColoca) {
  ASSERT_EQ(Conexiones[6].Filas, 2);
  int piezas = 0, cabeza = -1;
  for (int i = 0; i <= UltimaSesion; ++i)
    if (Sesiones[i].NCONFLEX == 6) {
      ++piezas;
      if (Sesiones[i].Columna == 0 && Sesiones[i].Fila == 1) cabeza = CabezaBloque(i);
    }
  ASSERT_EQ(piezas, 4);
  ASSERT_GE(cabeza, 0);
  const int32_t x = CeldaConexion(6, 0, 0)->Linea, y = CeldaConexion(6, 1, 0)->Linea;
  // x's teacher is free on Tuesday's first hour only, y's on Monday's only.
  for (char& c : Profesores[LineasAsig[x].Profesor].CuadroHorario) c = 'z';
  for (char& c : Profesores[LineasAsig[y].Profesor].CuadroHorario) c = 'z';
  for (int h : {Slot(1, 0), Slot(1, 0) + 1})
    Profesores[LineasAsig[x].Profesor].CuadroHorario[h] = '.';
  for (int h : {Slot(0, 0), Slot(0, 0) + 1})
    Profesores[LineasAsig[y].Profesor].CuadroHorario[h] = '.';
  for (int t = 0; t < NumProfesores; ++t) Profesores[t].MAXIMO = 10;
  PonModoGeneracion("PonerTodas");
  ModoPoner = 1;
  Potencia = 2;

  EXPECT_EQ(PonBloque(cabeza, -1), 1);
  EXPECT_EQ(CeldaConexion(6, 0, 0)->Linea, x);
  EXPECT_NE(CeldaConexion(6, 1, 0)->Linea, y);  // x's block has a new partner
  EXPECT_EQ(CeldaConexion(6, 1, 1)->Linea, y);
  bool colocado = false;
  for (int i = 0; i <= UltimaSesion; ++i)
    if (Sesiones[i].Linea == x) colocado = Sesiones[i].Posicion == Slot(1, 0);
  EXPECT_TRUE(colocado);
  EXPECT_EQ(InformeConsistencia(), "");
  // No third arrangement: the request is refused and nothing moves.
  int piezaX = -1;
  for (int i = 0; i <= UltimaSesion; ++i)
    if (Sesiones[i].Linea == x) piezaX = i;
  EXPECT_EQ(RedistribuyeConexion(piezaX), 0);
  EXPECT_EQ(CeldaConexion(6, 1, 1)->Linea, y);
}

// The block of a column that cannot be placed gets new partners: the level below turns,
// the pieces are laid out again column by column, and what was placed leaves the timetable.
TEST_F(RedistribucionTest, LaSegundaFilaGiraYLoColocadoSale) {
  ASSERT_EQ(Conexiones[6].Filas, 2);
  ASSERT_EQ(UltimaSesion, 7);
  const std::vector<int> antes = Lineas();
  for (int i = 0; i <= UltimaSesion; ++i) {
    ASSERT_EQ(Sesiones[i].NCONFLEX, 6) << i;
    ASSERT_EQ(Sesiones[i].Columna, i / 2) << i;
    ASSERT_EQ(Sesiones[i].Fila, i % 2) << i;
  }
  ColocaBloque(6, Slot(2, 3));  // the last column stands in the timetable
  ASSERT_EQ(Sesiones[7].Posicion, Slot(2, 3));
  ASSERT_EQ(InformeConsistencia(), "");

  EXPECT_EQ(RedistribuyeConexion(1), 1);

  const std::vector<int> despues = Lineas();
  EXPECT_NE(despues[1], antes[1]);  // the failed block has another partner
  for (int col = 0; col < 4; ++col) {
    const int i = 2 * col;
    EXPECT_EQ(despues[i], antes[i]) << "the first level stays: " << col;
    EXPECT_EQ(Sesiones[i].Siguiente, i + 1) << col;
    EXPECT_EQ(Sesiones[i + 1].Siguiente, i) << col;
    EXPECT_EQ(CeldaConexion(6, 0, col)->Pieza, i);
    EXPECT_EQ(CeldaConexion(6, 1, col)->Pieza, i + 1);
    EXPECT_EQ(CeldaConexion(6, 1, col)->Linea, despues[i + 1]);
  }
  // The second level still holds each of its lines once.
  std::vector<int> segunda, segundaAntes;
  for (int col = 0; col < 4; ++col) {
    segunda.push_back(despues[2 * col + 1]);
    segundaAntes.push_back(antes[2 * col + 1]);
  }
  std::sort(segunda.begin(), segunda.end());
  std::sort(segundaAntes.begin(), segundaAntes.end());
  EXPECT_EQ(segunda, segundaAntes);
  for (int i = 0; i <= UltimaSesion; ++i) EXPECT_EQ(Sesiones[i].Posicion, -1) << i;
  EXPECT_EQ(InformeConsistencia(), "");

  // The new layout places as any other.
  ColocaBloque(0, Slot(0, 0));
  EXPECT_EQ(Sesiones[1].Posicion, Slot(0, 0));
  EXPECT_EQ(InformeConsistencia(), "");
}

}  // namespace
