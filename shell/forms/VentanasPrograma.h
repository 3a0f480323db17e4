// The program's windows behind the main window's hooks: the data window, and the
// solution and generation windows as they are added.
#pragma once

#include "shell/forms/FabricasVentanas.h"

void InstalaVentanasPrograma(TFabricasVentanas& fabricas);
