/*
 * Nothing is held at start: piece -1, and a text at -1 with no owners.
 */
#include "model/Retenida.h"

int32_t SesionAColocar = -1;
TTextoLibre TextoAColocar = [] {
  TTextoLibre t{};
  t.Posicion = -1;
  t.Profesor = t.Grupo = t.Aula = Ninguno;
  return t;
}();
