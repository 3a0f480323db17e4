// What the next manual placement works on: the held piece, -1 when none, and the copy
// of the held free text, position -1 when none. A held session wins over a held text.
// The rebuild keeps the held piece in step with the renumbered pieces.
#pragma once

#include <cstdint>

#include "model/Modelo.h"

extern int32_t SesionAColocar;
extern TTextoLibre TextoAColocar;
