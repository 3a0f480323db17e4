/*
 * Answers the change-set view's questions about one row of Combinaciones by walking that row's
 * moves. RecorreMovimientos hands every member with a real line in each moved ring to a callback,
 * and the public functions keep only members whose effective entity of the chosen table kind
 * matches. Cubre places a member's slots relative to a move's Origen or Destino, so a cell can be
 * told apart as left, reached or both. PiezaTrasCambio falls back to the entity's stored
 * occupation when no move touches the cell, and TextoLibreEn scans TextosLibres with no row at
 * all.
 */
#include "engine/VerCambios.h"

#include <algorithm>
#include <set>

#include "model/Bloques.h"
#include "model/Combinaciones.h"
#include "model/Modelo.h"

namespace {

bool FilaValida(int fila) {
  return fila >= 0 && fila < NumFilasCombinacion;
}

bool PiezaValida(int p) {
  // A piece is usable only when Sesiones exists and the index is within both UltimaSesion and
  // MaxSesiones.
  return Sesiones && p >= 0 && p <= UltimaSesion && p < MaxSesiones;
}

// -1 for a kind outside the switch; every caller treats a negative result as no entity.
int EntidadDe(TTablaCambio tabla, const TSesion& s) {
  switch (tabla) {
    case TTablaCambio::Profesores:
      return ProfesorOcupado(s);
    case TTablaCambio::Grupos:
      return GrupoOcupado(s);
    case TTablaCambio::Aulas:
      return AulaOcupada(s);
  }
  return -1;
}

// Calls f(move, member) for every real member of each moved ring of the row, in order.
template <class F>
void RecorreMovimientos(int fila, F&& f) {
  if (!FilaValida(fila)) return;
  const TCombinacion& c = Combinaciones[fila];
  for (int k = 0; k < MaxMovimientos; ++k) {
    const TMovimiento& m = c.Movimientos[k];
    // A negative piece ends the list. Free-text moves and out-of-range pieces are skipped without
    // ending it.
    if (m.Pieza < 0) break;
    if (m.Pieza == MovimientoTextoLibre || !PiezaValida(m.Pieza)) continue;
    RecorreAnillo(m.Pieza, [&](int j) {
      if (TieneLineaReal(Sesiones[j])) f(m, j);
      return true;
    });
  }
}

// The member's own slots when its block stands at `inicio`.
bool Cubre(int inicio, const TSesion& s, int slot) {
  if (inicio < 0) return false;
  // Example: inicio 10, DesplBloque 1, NumPieza 0, UnidadPieza 2 gives desde 12; with Longitud 3
  // slots 12 to 14 are covered. A length of 0 or less still covers one slot.
  const int desde = inicio + (s.DesplBloque + s.NumPieza) * UnidadPieza();
  return slot >= desde && slot < desde + std::max<int>(s.Longitud, 1);
}

}  // namespace

TEntidad* TablaCambio(TTablaCambio tabla) {
  switch (tabla) {
    case TTablaCambio::Profesores:
      return Profesores;
    case TTablaCambio::Grupos:
      return Grupos;
    case TTablaCambio::Aulas:
      return Aulas;
  }
  return nullptr;
}

int32_t MaxEntidadesTabla(TTablaCambio tabla) {
  switch (tabla) {
    case TTablaCambio::Profesores:
      return MaxProfesores;
    case TTablaCambio::Grupos:
      return MaxGrupos;
    case TTablaCambio::Aulas:
      return MaxAulas;
  }
  return 0;
}

std::vector<int> EntidadesCambio(TTablaCambio tabla, int fila) {
  std::set<int> marcadas;
  RecorreMovimientos(fila, [&](const TMovimiento&, int j) {
    const int e = EntidadDe(tabla, Sesiones[j]);
    // The set drops duplicates and keeps ascending order, so the list comes out sorted and is then
    // cut to MaxEntidadesCambio.
    if (e >= 0) marcadas.insert(e);
  });
  std::vector<int> lista(marcadas.begin(), marcadas.end());
  if (lista.size() > MaxEntidadesCambio) lista.resize(MaxEntidadesCambio);
  return lista;
}

int BuscaPiezaCambio(TTablaCambio tabla, int entidad, int slot, int fila) {
  int r = -1;
  bool hecho = false;
  RecorreMovimientos(fila, [&](const TMovimiento& m, int j) {
    // Once a destination match is found, hecho keeps later members from overwriting r. An origin
    // match gives -2, but a later destination match still replaces it.
    if (hecho || EntidadDe(tabla, Sesiones[j]) != entidad) return;
    if (Cubre(m.Origen, Sesiones[j], slot)) r = -2;
    if (Cubre(m.Destino, Sesiones[j], slot)) {
      r = j;
      hecho = true;
    }
  });
  return r;
}

TMarcaCambio MarcaCambio(TTablaCambio tabla, int entidad, int slot, int fila) {
  TMarcaCambio marca;
  RecorreMovimientos(fila, [&](const TMovimiento& m, int j) {
    // Both flags are set independently, so a cell that one member leaves and another reaches gets
    // both.
    if (EntidadDe(tabla, Sesiones[j]) != entidad) return;
    if (Cubre(m.Origen, Sesiones[j], slot)) marca.Origen = true;
    if (Cubre(m.Destino, Sesiones[j], slot)) marca.Destino = true;
  });
  return marca;
}

int PiezaTrasCambio(TTablaCambio tabla, int entidad, int slot, int fila) {
  const int cambio = BuscaPiezaCambio(tabla, entidad, slot, fila);
  if (cambio >= 0) return cambio;
  // -2 means the cell is left and nothing arrives, so it is empty rather than the stored
  // occupation, which still holds the piece from before the change.
  if (cambio == -2) return -1;
  const TEntidad* t = TablaCambio(tabla);
  if (!t || entidad < 0 || entidad >= MaxEntidadesTabla(tabla) || slot < 0 ||
      slot >= SlotsSemana() || !t[entidad].Ocupacion)
    return -1;
  const int p = t[entidad].Ocupacion[slot];
  // Any stored value that is not a valid piece, negative ones included, reads as no piece.
  return PiezaValida(p) ? p : -1;
}

int TextoLibreEn(TTablaCambio tabla, int entidad, int slot) {
  const TEntidad* t = TablaCambio(tabla);
  if (!TextosLibres || !t || entidad < 0 || entidad >= MaxEntidadesTabla(tabla) || slot < 0)
    return -1;
  const int32_t id = t[entidad].id;
  for (int32_t i = 0; i < MaxTextosLibres; ++i) {
    const TTextoLibre& x = TextosLibres[i];
    if (x.Posicion != slot) continue;
    // The owner field is chosen by kind and compared with the entity's id, not its index; the
    // first matching free text wins.
    const int32_t dueno = tabla == TTablaCambio::Profesores ? x.Profesor
                          : tabla == TTablaCambio::Grupos   ? x.Grupo
                                                            : x.Aula;
    if (dueno == id) return i;
  }
  return -1;
}
