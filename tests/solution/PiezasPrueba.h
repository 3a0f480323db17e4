// Pieces as the stacking lays them out, for the tests of the session editor's and the
// information panel's operations: keys assigned, the lines stacked in table order.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "model/Apila.h"
#include "model/AsignaClav.h"
#include "model/OrdenLineas.h"
#include "support/EscuelaPrueba.h"

namespace piezas_prueba {

using escuela_prueba::DatosLinea;
using escuela_prueba::DatosDeLinea;

class PiezasPrueba : public escuela_prueba::EscuelaPrueba {
 protected:
  void TearDown() override {
    LiberaOrdenLineas();
    UsarMediasHoras = 0;
  }

  // MAT, LEN (and ING without colour record use); groups 1A, 1B; teachers PA, PB, PC;
  // rooms A1, A2, A3, every timetable free.
  void Entidades() {
    mat = escuela_prueba::NomAsig("MAT");
    len = escuela_prueba::NomAsig("LEN");
    NomAsigs[mat].COLORFONDO = 0x0000FF;  // red as 0x00BBGGRR
    NomAsigs[mat].COLORFUENT = 0xFF0000;  // blue
    NomAsigs[len].COLORFONDO = 0x00FF00;  // green
    NomAsigs[len].COLORFUENT = 0x000000;
    g1a = escuela_prueba::Grupo("1A", "ESO", "1");
    g1b = escuela_prueba::Grupo("1B", "ESO", "1");
    pa = escuela_prueba::Profesor("PA");
    pb = escuela_prueba::Profesor("PB");
    pc = escuela_prueba::Profesor("PC");
    a1 = escuela_prueba::Aula("A1");
    a2 = escuela_prueba::Aula("A2");
    a3 = escuela_prueba::Aula("A3");
    for (TEntidad* t : {Grupos, Profesores, Aulas})
      for (int i = 0; i < NumEntidades(t); ++i) std::memset(t[i].CuadroHorario, '.', CeldasSemana);
  }

  // The keys assigned and every line stacked in table order.
  static void Apila() {
    ASSERT_TRUE(escuela_prueba::ApilaEnOrdenDeTabla());
  }

  // A piece as text: line ("-" none), piece/pieces, block, grid row and column, next.
  static std::string Describe(int i) {
    const TSesion& s = Sesiones[i];
    auto num = [](int v) { return v == Ninguno ? std::string("-") : std::to_string(v); };
    return num(s.Linea) + " " + std::to_string(s.NumPieza) + "/" + std::to_string(s.NumPiezas) +
           " b" + num(s.NumBloque) + " r" + std::to_string(s.Fila) + "c" +
           std::to_string(s.Columna) + " >" + std::to_string(s.Siguiente);
  }
  static std::vector<std::string> Piezas() {
    std::vector<std::string> r;
    for (int i = 0; i <= UltimaSesion; ++i) r.push_back(Describe(i));
    return r;
  }

  int mat = 0, len = 0, g1a = 0, g1b = 0, pa = 0, pb = 0, pc = 0, a1 = 0, a2 = 0, a3 = 0;
};

}  // namespace piezas_prueba
