// The generation assistant's logic: the counts behind its eight actions, which actions
// are open, and the mode word each action runs.
#pragma once

#include <string_view>

enum class TAccionAsistente {
  PonerTodas,
  PonerNoColocadas,
  PonerEditada,
  PonerActual,
  MoverNoCondic,
  MoverMarcadas,
  MoverEditada,
  MoverActual,
};
inline constexpr int NumAccionesAsistente = 8;

struct TCuentasAsistente {
  bool HayColocadas = false;  // some real piece is placed
  int NoColocadas = 0;        // real pieces unplaced
  int Marcadas = 0;           // pieces with the mark bit, 0 .. UltimaSesion
  bool ActualNoColocada = false, ActualColocada = false;    // SesionActual
  bool EditadaNoColocada = false, EditadaColocada = false;  // SesionEditada
};

// Counts over the pieces 0 .. UltimaSesion (a real piece has a line below MaxLineasAsig).
TCuentasAsistente CuentaAsistente();

// Whether the page of actions offers the action (a disabled one keeps its check).
bool AccionAbierta(TAccionAsistente accion, const TCuentasAsistente& c);

// The mode word of the action.
std::string_view ModoDeAccion(TAccionAsistente accion);

// What running the action does before AbreGenerar: the two actions on the current
// session make it the held one (SesionEditada := SesionActual).
void PreparaAccion(TAccionAsistente accion);
