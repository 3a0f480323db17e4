#include "model/Combinaciones.h"

TCombinacion Combinaciones[NumFilasCombinacion];
int32_t NumCombinaciones = 0;
int32_t CombinacionActual = 0;
