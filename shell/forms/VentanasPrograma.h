// The program's windows behind the main window's hooks: the data window, and the
// solution and generation windows as they are added.
#pragma once

#include <string>
#include <vector>

#include "shell/forms/FabricasVentanas.h"

void InstalaVentanasPrograma(TFabricasVentanas& fabricas);

// The names of the hooks, factories and services the windows call that are not set: the
// factories in fabricas and the hooks of the headless units. Empty once the program is
// assembled.
std::vector<std::string> GanchosSinInstalar(const TFabricasVentanas& fabricas);
