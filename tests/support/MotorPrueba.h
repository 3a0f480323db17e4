// Fixture of the engine's tests: an emptied model (five days of six hours), the engine's
// settings at their values at program start, a scripted host, a fixed seed, and builders
// for lines and sessions with their indexes already resolved (no key assignment).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/EscuelaPrueba.h"
#include "support/HostPrueba.h"
#include "model/Bloques.h"
#include "engine/Generar.h"
#include "model/Modelo.h"
#include "engine/Numerar.h"
#include "platform/FixedText.h"

inline void AjustesDeInicio() {
  Potencia = 2;
  NivelPonderDeseado = NivelPonderObligado = 0;
  NivelAlterDeseado = NivelAlterObligado = 0;
  NivelContigDeseado = NivelContigObligado = 0;
  NivelPrefDeseado = NivelPrefObligado = 0;
  RespetarProhibiciones = 1;
  MostrarCambios = 0;
  ModoPonderacionAlta = '?';
  EdificioSoloEnCortes = 1;
  MinimoSesionesProf = 0;
  GeneracionAvanzada = 0;
  EstadoParada = ParadaNinguna;
  PiezaActual = PiezaGuardada = -1;
  UltimoBloque = -1;
  ModoPoner = 1;
  Repaso = 0;
  ParadaUsuario = 0;
  MemoriaOcupada = 0;
  PonModoGeneracion("PonerTodas");
  ReiniciaCachesMinimoProf();
}

class MotorPrueba : public escuela_prueba::EscuelaPrueba {
 protected:
  void SetUp() override {
    escuela_prueba::EscuelaPrueba::SetUp();
    LiberaTablasNumerar();  // no class hours or group weights left by an earlier test
    ASSERT_EQ(ReservaAuxLineas(), 1);
    LimpiaAuxLineas();
    AjustesDeInicio();
    SiembraAzar(12345);
  }

 public:
  // Subject names, entities with a free grid.
  static int Asig(const char* abrev, int pond = 1) { return escuela_prueba::NomAsig(abrev, pond); }
  static int Grupo(const char* abrev) { return Libre(Grupos, escuela_prueba::Grupo(abrev)); }
  static int Profe(const char* abrev, int maxDia = 10) {
    const int p = Libre(Profesores, escuela_prueba::Profesor(abrev));
    Profesores[p].MAXIMO = maxDia;
    return p;
  }
  static int Aula(const char* abrev) { return Libre(Aulas, escuela_prueba::Aula(abrev)); }
  static int Libre(TEntidad* tabla, int i) {
    for (char& c : tabla[i].CuadroHorario) c = '.';
    return i;
  }

  // A line over resolved indexes; sesiones: its weekly number of sessions (what the key
  // assignment writes into AuxLineas).
  static int Linea(int asig, int grupo, int profe, int aula, int sesiones = 1) {
    const int i = NumLineasAsig++;
    TLineaAsig& l = LineasAsig[i];
    l.id = i;
    l.NomAsig = asig;
    l.Grupo = grupo;
    l.Profesor = profe;
    l.Aula = aula;
    l.TIPO = ' ';
    if (EsIndiceValido(asig, MaxNomAsigs))
      plat::setField(l.ASIG, plat::fieldView(NomAsigs[asig].ABREV));
    AuxLineas[i].Total = sesiones;
    return i;
  }

  // A session of the line cut into `piezas` pieces of one unit, ring first -> last ->
  // ... -> second -> first; returns its first piece.
  static int Sesion(int linea, int piezas = 1) {
    const int primera = UltimaSesion + 1;
    const TLineaAsig& l = LineasAsig[linea];
    for (int k = 0; k < piezas; ++k) {
      TSesion& s = Sesiones[primera + k];
      s.Linea = linea;
      s.NomAsig = l.NomAsig;
      s.Grupo = l.Grupo;
      s.Profesor = l.Profesor;
      s.Aula = l.Aula;
      s.TIPO = l.TIPO;
      s.Longitud = static_cast<int8_t>(UnidadPieza());
      s.NumPieza = static_cast<int16_t>(k);
      s.NumPiezas = static_cast<int16_t>(piezas);
      s.DesplBloque = 0;
      s.Posicion = -1;
      s.Siguiente = k == 0 ? primera + piezas - 1 : primera + k - 1;
    }
    UltimaSesion = primera + piezas - 1;
    InvalidaIndicesPiezas();
    return primera;
  }
  // The top piece of the block whose first piece is given.
  static int Tope(int primera) {
    int t = primera;
    while (t + 1 <= UltimaSesion && Sesiones[t + 1].Siguiente == t && t + 1 != primera) ++t;
    return t;
  }

  // A snapshot of the timetable: every occupancy cell and every piece's slot and choices.
  struct Foto {
    std::vector<int32_t> celdas;
    std::vector<int32_t> piezas;
    bool operator==(const Foto&) const = default;
  };
  static Foto Toma() {
    Foto f;
    for (int g = 0; g < NumGrupos; ++g)
      f.celdas.insert(f.celdas.end(), Grupos[g].Ocupacion, Grupos[g].Ocupacion + CeldasSemana);
    for (int p = 0; p < NumProfesores; ++p)
      f.celdas.insert(f.celdas.end(), Profesores[p].Ocupacion,
                      Profesores[p].Ocupacion + CeldasSemana);
    for (int a = 0; a < NumAulas; ++a)
      f.celdas.insert(f.celdas.end(), Aulas[a].Ocupacion,
                      Aulas[a].Ocupacion + CeldasSemana * CapasAula);
    for (int i = 0; i <= UltimaSesion; ++i) {
      const TSesion& s = Sesiones[i];
      f.piezas.insert(f.piezas.end(), {s.Posicion, s.ProfesorElegido, s.AulaElegida,
                                       static_cast<int32_t>(s.Indicadores & 3)});
    }
    return f;
  }

 protected:
  HostPrueba host;
};
