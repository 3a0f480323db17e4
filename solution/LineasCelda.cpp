/*
 * Finds how many session lines a cell must offer and raises the cell layouts to it: every teacher,
 * group or room timetable is filled day by day, each half-hour cell is walked, and the largest
 * count of sessions belonging to that entity becomes the need, which AjustaLineasConfigCeldas
 * applies to each layout.
 */
#include "solution/LineasCelda.h"

#include <algorithm>

#include "editing/Edicion.h"
#include "files/ConfigCelda.h"
#include "solution/TextoCelda.h"

namespace {

constexpr int MaxLineasCelda = 10;

// Any table other than teachers or groups is taken as rooms.
int EntidadEfectiva(const TEntidad* tabla, int pieza) {
  if (tabla == Profesores) return ProfesorEfectivo(pieza);
  if (tabla == Grupos) return GrupoEfectivo(pieza);
  return AulaEfectiva(pieza);
}

const TEntidad* TablaDeConfig(int indice) {
  switch (indice) {
    case ConfigGrupo:
    case ConfigGrupos:
      return Grupos;
    case ConfigProf:
    case ConfigProfes:
      return Profesores;
    default:
      return Aulas;
  }
}

}  // namespace

int LineasNecesarias(const TEntidad* tabla, bool acumularGrupos) {
  if (!tabla || !Sesiones) return 0;
  const int entidades = NumEntidades(tabla);
  const int medias = std::min(NumHoras * 2, MediasDiaMax);
  int maximo = 0;
  TTablaDia t;
  for (int e = 0; e < entidades; ++e)
    for (int dia = 0; dia < NumDias; ++dia) {
      LlenaTablaDia(tabla, e, dia, t);
      for (int media = 0; media < medias; ++media) {
        int cuenta = 0;
        RecorreCelda(t, media, dia * NumHoras * 2 + media, [&](int j) {
          if (EntidadEfectiva(tabla, j) == e) ++cuenta;
          return TPasoCelda::Sigue;
        });
        maximo = std::max(maximo, cuenta);
      }
    }
  // With groups gathered, teachers need at most one line, whatever the count.
  return tabla == Profesores && acumularGrupos ? std::min(maximo, 1) : maximo;
}

void AjustaLineasConfigCeldas() {
  for (int i = 0; i < NumConfigCeldas; ++i) {
    TConfigCelda& c = ConfigCeldas[i];
    const int lineas =
        std::min(LineasNecesarias(TablaDeConfig(i), c.AcumularGrupos != 0), MaxLineasCelda);
    // Only raises NumLineas, so a layout already taller keeps its lines.
    c.NumLineas = std::max(c.NumLineas, lineas);
  }
}
