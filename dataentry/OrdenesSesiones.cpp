/*
 * Keeps one process-wide callback that enables or disables the session commands. It is fed true
 * only while sessions exist and HayErrores is zero.
 */
#include "dataentry/OrdenesSesiones.h"

#include <utility>

#include "model/Modelo.h"

namespace {

std::function<void(bool)>& Interruptor() {
  static std::function<void(bool)> activa;
  return activa;
}

}  // namespace

void PonActivaOrdenesSesiones(std::function<void(bool activas)> activa) {
  Interruptor() = std::move(activa);
}

bool ActivaOrdenesSesionesInstalado() {
  return static_cast<bool>(Interruptor());
}

bool OrdenesSesionesDisponibles() {
  return SolucionEnMemoria && HayErrores == 0;
}

void ActualizaOrdenesSesiones() {
  if (Interruptor()) Interruptor()(OrdenesSesionesDisponibles());
}
