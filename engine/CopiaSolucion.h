// A copy of the timetable in memory, taken before a preparation empties it, so that a
// preparation stopped by a failure or by the data check gives the timetable back as it was.
#pragma once

#include <cstdint>
#include <memory>

#include "model/Modelo.h"

class TCopiaSolucion {
 public:
  // Copies the pieces 0..ultima, their cells, the pool counts, the held and current pieces
  // and, with textos, the free texts; false when memory is short (nothing is kept).
  bool Toma(int32_t ultima, bool textos = false);
  // Puts everything taken back as it was.
  void Restaura();
  TSesion* Piezas() { return piezas_.get(); }

 private:
  int32_t ultima_ = -1;
  std::unique_ptr<TSesion[]> piezas_;
  std::unique_ptr<int32_t[]> celdas_;
  std::unique_ptr<uint8_t[]> asignados_;
  std::unique_ptr<TTextoLibre[]> textos_;
  int32_t sesionEditada_ = -1, textoEditado_ = -1, sesionActual_ = -1, textoActual_ = -1;
};
