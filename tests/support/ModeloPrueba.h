// Fixture of the model tests: a freshly allocated model with the default parameters,
// and small builders for entities, lines and session rings.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "support/EstadoPrueba.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"

class ModeloPrueba : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(ReservaModelo(), 1);
    IniciaSesiones(1);
    estado_prueba::EstadoDeInicio();
  }
  void TearDown() override { LiberaModelo(); }

  // A new group, teacher or room with its abbreviation; returns its index.
  static int NuevaEntidad(TEntidad* tabla, const char* abrev) {
    int32_t& num = tabla == Grupos ? NumGrupos : tabla == Profesores ? NumProfesores : NumAulas;
    const int i = num++;
    tabla[i].id = i;
    plat::setField(tabla[i].ABREV, abrev);
    return i;
  }
  static int NuevoNomAsig(const char* abrev) {
    const int i = NumNomAsigs++;
    NomAsigs[i].id = i;
    plat::setField(NomAsigs[i].ABREV, abrev);
    return i;
  }
  // A subject line over the given indexes (Ninguno where none).
  static int NuevaLinea(int32_t nomAsig, int32_t grupo, int32_t profesor, int32_t aula) {
    const int i = NumLineasAsig++;
    TLineaAsig& l = LineasAsig[i];
    l.id = i;
    l.NomAsig = nomAsig;
    l.Grupo = grupo;
    l.Profesor = profesor;
    l.Aula = aula;
    return i;
  }

  // A session of the line cut into `piezas` pieces of one unit each, linked as the
  // stacking links them (first -> last -> ... -> second -> first); returns the first.
  int NuevaSesion(int linea, int piezas = 1, int desplBloque = 0) {
    const int primera = siguiente_;
    for (int k = 0; k < piezas; ++k) {
      TSesion& s = Sesiones[siguiente_ + k];
      const TLineaAsig& l = LineasAsig[linea];
      s.Linea = linea;
      s.NomAsig = l.NomAsig;
      s.Grupo = l.Grupo;
      s.Profesor = l.Profesor;
      s.Aula = l.Aula;
      s.Longitud = static_cast<int8_t>(UnidadPieza());
      s.NumPieza = static_cast<int16_t>(k);
      s.NumPiezas = static_cast<int16_t>(piezas);
      s.DesplBloque = static_cast<int16_t>(desplBloque);
      s.Posicion = -1;
    }
    for (int k = 0; k < piezas; ++k)
      Sesiones[primera + k].Siguiente = k == 0 ? primera + piezas - 1 : primera + k - 1;
    siguiente_ += piezas;
    UltimaSesion = siguiente_ - 1;
    return primera;
  }

  // Joins the rings of several sessions into one block ring.
  static void UneAnillos(const std::vector<int>& primeras) {
    std::vector<int> miembros;
    for (int p : primeras)
      RecorreAnillo(p, [&](int j) {
        miembros.push_back(j);
        return true;
      });
    for (std::size_t k = 0; k < miembros.size(); ++k)
      Sesiones[miembros[k]].Siguiente = miembros[(k + 1) % miembros.size()];
  }

  static int Slot(int dia, int hora, int media = 0) {
    return dia * NumHoras * 2 + hora * 2 + media;
  }

  int siguiente_ = 0;
};
