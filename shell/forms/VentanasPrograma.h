// The program's windows behind the main window's hooks: the data window, and the
// solution and generation windows as they are added.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "shell/forms/FabricasVentanas.h"

class DialogoBusqueda;
class QWidget;
namespace plat {
class Cursor;
}

void InstalaVentanasPrograma(TFabricasVentanas& fabricas);

// The search of the timetable panel's navigator of an entity kind (teachers 0, groups 1,
// rooms 2) over a table of those entities, not yet shown.
std::unique_ptr<DialogoBusqueda> DialogoBuscaHorario(int kind, plat::Cursor& tabla, QWidget* padre);

// The names of the hooks, factories and services the windows call that are not set: the
// factories in fabricas and the hooks of the headless units. Empty once the program is
// assembled.
std::vector<std::string> GanchosSinInstalar(const TFabricasVentanas& fabricas);
