// What every model test starts from, whichever test ran before it in the same process:
// the capacities the model was reserved with, and the program-wide state that the units
// around the model keep outside its tables, at its values at program start.
//
// The fixtures call these in SetUp; a test that changes one of these values for itself
// need not put it back.
#pragma once

#include <cstdint>

#include "engine/DatosComunes.h"
#include "model/AsignaClav.h"
#include "editing/Edicion.h"
#include "engine/Error.h"
#include "editing/Informe.h"
#include "model/Medidas.h"
#include "model/Modelo.h"
#include "engine/Numerar.h"
#include "model/TextosLibres.h"

namespace estado_prueba {

// The table capacities. ReservaModelo sets them and sizes the tables by them; a test that
// lowers one (to reach a "memory" limit) would otherwise leave the next tests a model
// smaller than its tables.
struct Capacidades {
  int32_t nomAsigs, grupos, profesores, aulas, lineasAsig, sesiones, asigProfs, asigDeparts,
      textosLibres;
  bool operator==(const Capacidades&) const = default;
};

inline Capacidades CapacidadesActuales() {
  return {MaxNomAsigs, MaxGrupos,    MaxProfesores,  MaxAulas,       MaxLineasAsig,
          MaxSesiones, MaxAsigProfs, MaxAsigDeparts, MaxTextosLibres};
}

// The capacities of the last reservation made through ModeloConCapacidadesDeReserva.
inline Capacidades& CapacidadesReservadas() {
  static Capacidades c{};
  return c;
}

// A reserved model whose capacities are those it was reserved with: reserved again when
// it is not, or when a capacity has been changed since. 1, or 0 when it cannot be.
inline int ModeloConCapacidadesDeReserva() {
  if (ModeloReservado() && CapacidadesActuales() == CapacidadesReservadas()) return 1;
  if (!ReservaModelo()) return 0;
  CapacidadesReservadas() = CapacidadesActuales();
  return 1;
}

// The program-wide state outside the model's tables, as at program start: the general
// options, the state flags of data and solution, the data checks' state and line
// numbers, the numbering's tables, and the session or text waiting to be placed.
inline void EstadoDeInicio() {
  UsarMediasHoras = SesionesEnMitad = 0;
  UsarVistaPrGrAs = UsarProfIndet = UsarAulaIndet = UsarConexFlex = UsarMacrosPref = 0;
  ImpedirCambiarNombres = 0;

  DatosCargados = DatosModificados = false;
  SolucionEnMemoria = SolucionModificada = false;
  SolucionAlDia = 0;
  ClavesPendientes = false;
  HayErrores = 0;
  PreguntarComprobar = false;
  ReorganizacionAuto = true;

  ErrorEnLineasAsig = 0;
  VentanasActivas = 1;
  for (TablaNumLineas* t :
       {&NumLineaNomAsg, &NumLineaGrup, &NumLineaProf, &NumLineaAula, &NumLineaAsigProf})
    t->Vacia();
  CampoOrdenAsig = "ASIG";

  LiberaTablasNumerar();
  ConexionRedistribuida = Ninguno;
  ContadorBloques = -1;
  InformeImposible = 0;

  SesionAColocar = -1;
  LimpiaTextoLibre(TextoAColocar);
  InvalidaIndicesPiezas();
}

}  // namespace estado_prueba
