/*
 * One static set of window hooks, made on first use and shared by every caller.
 */
#include "shell/forms/FabricasVentanas.h"

TFabricasVentanas& FabricasVentanas() {
  static TFabricasVentanas fabricas;
  return fabricas;
}
