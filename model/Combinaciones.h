// Combinations of moves: the sets of block moves found by the advanced generation
// (rows 0..199) and the working row (200) of the search and of manual placement.
#pragma once

#include <cstdint>

inline constexpr int MaxMovimientos = 200;
inline constexpr int NumFilasCombinacion = 201;
inline constexpr int FilaTrabajo = 200;

struct TMovimiento {
  int32_t Pieza;    // head of the moved block, -1 for none (20000: a free text)
  int32_t Destino;  // slot it goes to, -1 when only removed
  int32_t Origen;   // slot it stood at, -1 when it was unplaced
};

struct TCombinacion {
  TMovimiento Movimientos[MaxMovimientos];
  int32_t Cuenta;  // moves in use
  float Huecos;
  float NoPreferidas;
  float Prohibidas;
  float FaltasCondicion;
  float FaltasMinimo;
  float FaltasPonderacion;
  float Alternancia;
  float Puntuacion;  // lower is better
};

extern TCombinacion Combinaciones[NumFilasCombinacion];
extern int32_t NumCombinaciones;
extern int32_t CombinacionActual;

// Mode 1 resets the working row of Combinaciones, any other mode every row;
// NumCombinaciones := 0 in both.
void BorraCombinaciones(int modo);
