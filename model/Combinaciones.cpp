/*
 * Defines the combination rows and counters and clears them: mode 1 resets the working row only,
 * other modes every row, with moves set to -1 and scores to zero.
 */
#include "model/Combinaciones.h"

TCombinacion Combinaciones[NumFilasCombinacion];
int32_t NumCombinaciones = 0;
int32_t CombinacionActual = 0;

void BorraCombinaciones(int modo) {
  const int primera = modo == 1 ? FilaTrabajo : 0;
  for (int f = primera; f <= FilaTrabajo; ++f) {
    TCombinacion& c = Combinaciones[f];
    for (TMovimiento& m : c.Movimientos) m = {-1, -1, -1};
    c.Cuenta = 0;
    c.Huecos = c.NoPreferidas = c.Prohibidas = c.FaltasCondicion = 0.0f;
    c.FaltasMinimo = c.FaltasPonderacion = c.Alternancia = c.Puntuacion = 0.0f;
  }
  NumCombinaciones = 0;
}
