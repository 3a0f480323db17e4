/*
 * Storage of the line order; freeing it also zeroes its count.
 */
#include "model/OrdenLineas.h"

TOrdenLinea* OrdenLineas = nullptr;
int32_t NumOrdenLineas = 0;

void LiberaOrdenLineas() {
  delete[] OrdenLineas;
  OrdenLineas = nullptr;
  NumOrdenLineas = 0;
}
