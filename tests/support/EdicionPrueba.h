// The fixture of the hand-editing tests: a small school with resolved lines, a scripted
// placement report and a scripted solution window.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "editing/Edicion.h"
#include "model/AsignaClav.h"
#include "model/Bloques.h"
#include "model/Combinaciones.h"
#include "model/Consistencia.h"
#include "model/Entorno.h"
#include "model/TextosLibres.h"
#include "model/Utilidades.h"
#include "platform/FixedText.h"
#include "support/EscuelaPrueba.h"
#include "support/ScriptedMessages.h"

namespace edicion_prueba {

using namespace escuela_prueba;
using testing_support::ScriptedMessages;

// What the scripted placement report does and saw.
struct Guion {
  int imposible = 0;
  int avisos = 0;
  int respuesta = ResultadoPoner;
  int imposibleEn = -1;  // the analysis (0-based) that finds the placement impossible
  int analisis = 0;
  bool exigeListaVacia = false;      // each analysis must receive the list cleared to -1
  std::vector<int32_t> desplazadas;  // written into the list from entry 0
  int creados = 0;
  int mostrados = 0;
  int slot = -1;
  std::vector<std::string> lineas;
};

class InformeGuion : public TInformeColocacion {
 public:
  explicit InformeGuion(Guion& g) : g_(g) { ++g_.creados; }
  void Analiza(int slot, int& imposible, int& avisos, int32_t* desplazadas) override {
    g_.slot = slot;
    if (g_.exigeListaVacia) {
      for (int k = 0; k < TamListaDesplazadas; ++k) EXPECT_EQ(desplazadas[k], -1);
    }
    if (g_.imposible || g_.imposibleEn == g_.analisis) imposible = 1;
    ++g_.analisis;
    if (g_.avisos) avisos = 1;
    for (std::size_t k = 0; k < g_.desplazadas.size(); ++k) desplazadas[k] = g_.desplazadas[k];
  }
  void AnadeLinea(std::string_view texto) override { g_.lineas.emplace_back(texto); }
  int Muestra() override {
    ++g_.mostrados;
    return g_.respuesta;
  }

 private:
  Guion& g_;
};

class VentanaGuion : public TVentanaSolucion {
 public:
  VentanaGuion(const TEntidad* tabla, int entidad) : tabla_(tabla), entidad_(entidad) {
    PonVentanaSolucion(this);
  }
  ~VentanaGuion() override { PonVentanaSolucion(nullptr); }
  const TEntidad* TablaEntidad() const override { return tabla_; }
  int EntidadActual() const override { return entidad_; }

 private:
  const TEntidad* tabla_;
  int entidad_;
};

class EntornoGuion : public TEntornoPreparacion {
 public:
  EntornoGuion() { InstalaEntornoPreparacion(this); }
  ~EntornoGuion() override { InstalaEntornoPreparacion(nullptr); }
  void TextoEstado(std::string_view t) override { textos.emplace_back(t); }
  void CursorEspera(bool e) override { cursores.push_back(e); }
  std::vector<std::string> textos;
  std::vector<bool> cursores;
};

// Groups 1A, 1B; teachers PA, PB, PC; rooms A1, A2 and the room "*" of ing.
//   mat: MAT 1A PA A1; len: LEN 1B PB A2; ing: ING 1A "*" from the pool {PA, PB}, room
//   to be chosen among A*.
class EdicionPrueba : public EscuelaPrueba {
 protected:
  void SetUp() override {
    EscuelaPrueba::SetUp();
    for (const char* a : {"MAT", "LEN", "ING"}) NomAsig(a);
    g1a = Grupo("1A", "ESO", "1");
    g1b = Grupo("1B", "ESO", "1");
    pa = Profesor("PA");
    pb = Profesor("PB");
    pc = Profesor("PC");
    a1 = Aula("A1");
    a2 = Aula("A2");
    mat = Linea("MAT", "1A", "PA", "A1", "3", "111");
    len = Linea("LEN", "1B", "PB", "A2", "2", "11");
    ing = Linea("ING", "1A", "*", "A*", "2", "2");
    bolsa = AsigProf("ING", "ESO", "1", {{"PA", 2}, {"PB", 2}});
    AsigProfs[bolsa].Profesores[0] = pa;
    AsigProfs[bolsa].Profesores[1] = pb;
    for (TEntidad* t : {Grupos, Profesores, Aulas})
      for (int i = 0; i < NumEntidades(t); ++i) std::memset(t[i].CuadroHorario, '.', CeldasSemana);
    ASSERT_EQ(AsignaClav(), 1);
    UltimaSesion = -1;
    SesionAColocar = -1;
    LimpiaTextoLibre(TextoAColocar);
    SolucionModificada = false;
    PonFabricaInformeColocacion([this] { return std::make_unique<InformeGuion>(guion); });
  }
  void TearDown() override {
    PonFabricaInformeColocacion(nullptr);
    SesionAColocar = -1;
    LimpiaTextoLibre(TextoAColocar);
  }

  // A session of the line in n pieces, linked as stacking links them; the first piece.
  static int Sesion(int linea, int n = 1) {
    std::vector<int> p;
    for (int k = 0; k < n; ++k) {
      const int i = Pieza(linea);
      Sesiones[i].NumPieza = static_cast<int16_t>(k);
      Sesiones[i].NumPiezas = static_cast<int16_t>(n);
      Sesiones[i].FilaBolsa = AuxLineas[linea].FilaBolsa;
      Sesiones[i].NCON = Sesiones[i].NCONFLEX = Ninguno;
      p.push_back(i);
    }
    for (int k = 0; k < n; ++k) Sesiones[p[k]].Siguiente = k == 0 ? p[n - 1] : p[k] - 1;
    return p[0];
  }
  static void Coloca(int pieza, int slot) {
    ColocaBloque(pieza, slot);
    ASSERT_EQ(Sesiones[pieza].Posicion, slot);
  }
  static std::vector<int> Miembros(int pieza) {
    std::vector<int> r;
    RecorreAnillo(pieza, [&](int j) {
      r.push_back(j);
      return true;
    });
    return r;
  }
  static int Dia(int slot) { return slot / (2 * NumHoras); }
  static int Media(int slot) { return slot % (2 * NumHoras); }

  int g1a = 0, g1b = 0, pa = 0, pb = 0, pc = 0, a1 = 0, a2 = 0;
  int mat = 0, len = 0, ing = 0, bolsa = 0;
  Guion guion;
  ScriptedMessages mensajes;
};

}  // namespace edicion_prueba
