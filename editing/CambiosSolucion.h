// What an edit of the solution by hand may change, recorded before the edit acts, so that
// a refusal ("&No poner", Escape on the report, an impossible placement) gives all of it
// back: every piece's slot, fixed and marked flags, chosen, saved and reassigned teacher,
// group and room (the analysis writes the chosen ones as it asks), the timetables of the
// groups, teachers and rooms in use, the pool counts of "*" teachers, the free texts and
// the solution's modified flag. The drag, the paste, the permutation and both exchanges
// share it, so that none of them puts back less than it took.
#pragma once

#include <cstdint>
#include <vector>

#include "model/Modelo.h"

class TCambiosSolucion {
 public:
  // Records the solution as it stands.
  TCambiosSolucion();
  // Gives the solution back as it was recorded; the edit's own state (what is held, the
  // edit texts) is the caller's.
  void Devuelve() const;

 private:
  struct THorario {
    TEntidad* Tabla;
    int32_t Indice;
    std::vector<int32_t> Celdas;
  };
  int32_t ultima_ = -1;
  std::vector<TSesion> sesiones_;
  std::vector<THorario> horarios_;
  std::vector<TTextoLibre> textos_;
  std::vector<uint8_t> asignados_;  // TAsigProf::Asignados of every row, one after another
  bool modificada_ = false;
};
