// What the change-set view shows of one row of Combinaciones: the teachers, groups and
// rooms its moves touch, and for each of their cells whether a moved block leaves it,
// arrives in it, or both, and which piece the cell holds after the change.
#pragma once

#include <cstdint>
#include <vector>

struct TEntidad;

enum class TTablaCambio { Profesores = 1, Grupos = 2, Aulas = 3 };

inline constexpr int MaxEntidadesCambio = 100;
inline constexpr int MovimientoTextoLibre = 20000;  // a move of a free text

// The model's table of the kind, and how many entities it holds at most.
TEntidad* TablaCambio(TTablaCambio tabla);
int32_t MaxEntidadesTabla(TTablaCambio tabla);

// The entities of the kind that the row's moves touch (the effective entity of every
// member of each moved ring), in index order, at most 100.
std::vector<int> EntidadesCambio(TTablaCambio tabla, int fila);

// The piece the row's moves bring to the slot of the entity; -2 when only a move's
// origin covers the slot (the cell is left), -1 when no move touches it.
int BuscaPiezaCambio(TTablaCambio tabla, int entidad, int slot, int fila);

struct TMarcaCambio {
  bool Origen = false;
  bool Destino = false;
};
// Whether a moved member of the entity leaves or arrives at the slot.
TMarcaCambio MarcaCambio(TTablaCambio tabla, int entidad, int slot, int fila);

// The piece of the entity's timetable at the slot after the change (-1 none).
int PiezaTrasCambio(TTablaCambio tabla, int entidad, int slot, int fila);

// The free text of the entity placed at the slot (its index in TextosLibres), -1 none.
int TextoLibreEn(TTablaCambio tabla, int entidad, int slot);
