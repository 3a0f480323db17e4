/*
 * Takes a copy of the timetable's global state and puts it back: the pieces array, the occupancy
 * cells of groups, teachers and rooms laid end to end in one buffer, ten pool counts per
 * assignment row, the free texts and the edited and current indices. Toma allocates every buffer
 * before copying anything and keeps nothing unless all succeed. Restaura walks the tables in the
 * same order and with the same stride per entity, so the entity counts and CapasAula must stay the
 * same between the two calls.
 */
#include "engine/CopiaSolucion.h"

#include <algorithm>
#include <array>
#include <new>

#include "model/Medidas.h"

namespace {

// The fixed order of the three tables; Toma and Restaura both walk the cell buffer in it.
std::array<TEntidad*, 3> Tablas() {
  return {Grupos, Profesores, Aulas};
}

// Rooms keep CapasAula layers of week cells each, groups and teachers one: with 2 layers a room
// takes 2 * CeldasSemana cells.
int Capas(const TEntidad* t) {
  return t == Aulas ? CapasAula : 1;
}

std::size_t CeldasTabla(const TEntidad* t) {
  return static_cast<std::size_t>(NumEntidades(t)) * static_cast<std::size_t>(Capas(t)) *
         CeldasSemana;
}

}  // namespace

bool TCopiaSolucion::Toma(int32_t ultima, bool textos) {
  ultima_ = ultima;
  // Asks for at least one piece even when ultima is -1, so a null pointer can only mean the
  // allocation failed.
  const std::size_t piezas = static_cast<std::size_t>(std::max(ultima + 1, 1));
  piezas_.reset(new (std::nothrow) TSesion[piezas]);
  std::size_t celdas = 0;
  for (const TEntidad* t : Tablas()) celdas += CeldasTabla(t);
  celdas_.reset(new (std::nothrow) int32_t[std::max<std::size_t>(celdas, 1)]);
  const std::size_t filas = AsigProfs ? static_cast<std::size_t>(MaxAsigProfs) : 0;
  asignados_.reset(new (std::nothrow) uint8_t[std::max<std::size_t>(filas * 10, 1)]);
  const std::size_t libres = textos && TextosLibres ? static_cast<std::size_t>(MaxTextosLibres) : 0;
  if (libres) textos_.reset(new (std::nothrow) TTextoLibre[libres]);
  // All or nothing: one failed buffer drops every other one, and Restaura then does nothing.
  if (!piezas_ || !celdas_ || !asignados_ || (libres && !textos_)) {
    piezas_.reset();
    celdas_.reset();
    asignados_.reset();
    textos_.reset();
    return false;
  }

  for (int32_t i = 0; i <= ultima; ++i) piezas_[static_cast<std::size_t>(i)] = Sesiones[i];
  int32_t* c = celdas_.get();
  for (TEntidad* t : Tablas()) {
    const int capas = Capas(t);
    // The pointer moves on for each entity, those without Ocupacion too, so every entity keeps the
    // same offset in the buffer.
    for (int32_t e = 0; e < NumEntidades(t); ++e, c += capas * CeldasSemana)
      if (t[e].Ocupacion) std::copy_n(t[e].Ocupacion, capas * CeldasSemana, c);
  }
  for (std::size_t f = 0; f < filas; ++f)
    std::copy_n(AsigProfs[f].Asignados, 10, asignados_.get() + f * 10);
  if (libres) std::copy_n(TextosLibres, libres, textos_.get());
  sesionEditada_ = SesionEditada;
  textoEditado_ = TextoEditado;
  sesionActual_ = SesionActual;
  textoActual_ = TextoActual;
  return true;
}

void TCopiaSolucion::Restaura() {
  // Without a successful Toma the model is left untouched.
  if (!piezas_) return;
  for (int32_t i = 0; i <= ultima_; ++i) Sesiones[i] = piezas_[static_cast<std::size_t>(i)];
  UltimaSesion = ultima_;
  const int32_t* c = celdas_.get();
  for (TEntidad* t : Tablas()) {
    const int capas = Capas(t);
    for (int32_t e = 0; e < NumEntidades(t); ++e, c += capas * CeldasSemana)
      if (t[e].Ocupacion) std::copy_n(c, capas * CeldasSemana, t[e].Ocupacion);
  }
  const std::size_t filas = AsigProfs ? static_cast<std::size_t>(MaxAsigProfs) : 0;
  for (std::size_t f = 0; f < filas; ++f)
    std::copy_n(asignados_.get() + f * 10, 10, AsigProfs[f].Asignados);
  if (textos_ && TextosLibres)
    std::copy_n(textos_.get(), static_cast<std::size_t>(MaxTextosLibres), TextosLibres);
  SesionEditada = sesionEditada_;
  TextoEditado = textoEditado_;
  SesionActual = sesionActual_;
  TextoActual = textoActual_;
  // Called last, once every piece and cell is back in place.
  InvalidaIndicesPiezas();
}
