/*
 * Clears free-text records and drops placed texts that no longer fit. DepuraTextosLibres checks
 * each placed record's slot against the week and against the occupancy of its three owners, and
 * resets it with LimpiaTextoLibre.
 */
#include "model/TextosLibres.h"

void LimpiaTextoLibre(TTextoLibre& t) {
  t = TTextoLibre{};
  t.Profesor = t.Grupo = t.Aula = Ninguno;
  t.Posicion = -1;
}

namespace {

// Whether the entity's first timetable layer holds a session at the slot.
bool CeldaOcupada(const TEntidad* tabla, int32_t max, int32_t indice, int slot) {
  // Ninguno owners, entities with no occupancy block and out-of-range indices all count as free.
  if (!tabla || !EsIndiceValido(indice, max)) return false;
  const int32_t* o = tabla[indice].Ocupacion;
  return o && o[slot] != -1;
}

}  // namespace

void DepuraTextosLibres() {
  if (!TextosLibres) return;
  const int semana = SlotsSemana();
  for (int32_t i = 0; i < MaxTextosLibres; ++i) {
    TTextoLibre& t = TextosLibres[i];
    if (t.Posicion == -1) continue;
    const int pos = t.Posicion;
    // The week bound is tested first, so o[slot] is only read for slots inside the week.
    const bool limpiar =
        pos < -1 || pos >= semana || CeldaOcupada(Profesores, MaxProfesores, t.Profesor, pos) ||
        CeldaOcupada(Grupos, MaxGrupos, t.Grupo, pos) || CeldaOcupada(Aulas, MaxAulas, t.Aula, pos);
    if (limpiar) {
      LimpiaTextoLibre(t);
      SolucionModificada = true;
    }
  }
}
