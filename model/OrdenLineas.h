// The order of the subject lines that the numbering leaves for the stacking: one entry
// per line, the line and its priority, sorted by the numbering and consumed (and freed)
// by the stacking.
#pragma once

#include <cstdint>

struct TOrdenLinea {
  int32_t Linea;    // subject-line index; entry i starts as line i
  int32_t Libres;   // usable slots of the line's permitted grid; 0 for a line slot not in use
  float Prioridad;  // see Numerar
};

extern TOrdenLinea* OrdenLineas;  // NumOrdenLineas entries; freed by the stacking
extern int32_t NumOrdenLineas;    // the lines numbered (NumLineasAsig at the numbering)

void LiberaOrdenLineas();
