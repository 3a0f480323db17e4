/*
 * Copies the solution's editable state aside and writes it back on request. The constructor copies
 * the pieces up to the last one in use, the timetable cells of every group, teacher and room
 * record in use (rooms with all their layers), the free texts, the flat pool counts and the
 * modified flag. Devuelve copies each part back into the same tables, skipping any part whose
 * table is missing or whose recorded size no longer matches.
 */
#include "editing/CambiosSolucion.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace {

// Clamped to the table's size; -1 without a table, so that no piece is recorded.
int32_t UltimaPieza() {
  if (!Sesiones) return -1;
  return std::min<int32_t>(UltimaSesion, MaxSesiones - 1);
}

}  // namespace

TCambiosSolucion::TCambiosSolucion() {
  modificada_ = SolucionModificada;
  ultima_ = UltimaPieza();
  if (ultima_ >= 0) sesiones_.assign(Sesiones, Sesiones + ultima_ + 1);
  // Every record in use: a piece may name any of them (a reassignment, a chosen room).
  auto guarda = [this](TEntidad* tabla, int capas) {
    if (!tabla) return;
    const int32_t max = MaxEntidades(tabla);
    for (int32_t i = 0; i < max; ++i) {
      const TEntidad& e = tabla[i];
      if (e.id == Ninguno || !e.Ocupacion) continue;
      // Table and index are kept so that Devuelve writes back into the same record.
      horarios_.push_back(
          {tabla, i, std::vector<int32_t>(e.Ocupacion, e.Ocupacion + CeldasSemana * capas)});
    }
  };
  guarda(Grupos, 1);
  guarda(Profesores, 1);
  guarda(Aulas, CapasAula);
  if (TextosLibres) textos_.assign(TextosLibres, TextosLibres + MaxTextosLibres);
  if (AsigProfs)
    for (int32_t i = 0; i < MaxAsigProfs; ++i)
      asignados_.insert(asignados_.end(), std::begin(AsigProfs[i].Asignados),
                        std::end(AsigProfs[i].Asignados));
}

void TCambiosSolucion::Devuelve() const {
  // The tables are the program's for its whole run: the same blocks as when recorded.
  if (Sesiones && ultima_ >= 0 && ultima_ < MaxSesiones)
    std::copy(sesiones_.begin(), sesiones_.end(), Sesiones);
  for (const THorario& h : horarios_) {
    int32_t* o = h.Tabla[h.Indice].Ocupacion;
    if (o) std::copy(h.Celdas.begin(), h.Celdas.end(), o);
  }
  if (TextosLibres && static_cast<int32_t>(textos_.size()) == MaxTextosLibres)
    std::copy(textos_.begin(), textos_.end(), TextosLibres);
  // n counts per row: row i starts at n*i in the flat copy, so row 2 starts at 2n.
  constexpr std::size_t n = sizeof TAsigProf::Asignados;
  if (AsigProfs && asignados_.size() == n * static_cast<std::size_t>(MaxAsigProfs))
    for (int32_t i = 0; i < MaxAsigProfs; ++i)
      std::copy_n(asignados_.begin() + static_cast<std::ptrdiff_t>(n * i), n,
                  AsigProfs[i].Asignados);
  SolucionModificada = modificada_;
}
