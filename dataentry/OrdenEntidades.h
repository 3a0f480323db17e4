// The sort buttons of the teachers, groups and rooms tabs, and the department a teacher
// row takes when it is posted.
#pragma once

#include <string>

#include "dataentry/MarcoDatosComun.h"

namespace plat {
class Cursor;
}

// The index a sort button's Tag chooses on tab p ("" for a Tag outside the tab's list):
// teachers N, ABREV, NOMBRE, DEPART; groups N, ABREV, TNCG; rooms N, NOMBRE, ABREV,
// EDIFICIO.
std::string IndiceDeOrden(Pestana p, int tag);

// A sort button pressed: the tab's table, its lookup list and its scratch table take the
// index (the solution windows take it from the table when they are entered), the errors
// list is emptied and the entities are read back into the model in the new order, which
// numbers them for the messages and runs their check. False for a Tag outside the list.
bool OrdenarEntidades(Pestana p, int tag);

// Before a teacher row is posted: an empty department becomes "-", and a department that
// Depart.dbf does not list is added to it.
void DepartamentoDeProfesor(plat::Cursor& prof, plat::Cursor& depart);
