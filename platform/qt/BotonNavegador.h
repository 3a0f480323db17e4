// The buttons of a table navigator and their look, shared by every navigator of the
// program: the desktop theme's icon by its standard name (a sign of our own drawn where the
// theme has none), the hint, and the component name's ending ("First" in
// "wwDBNavigator1First").
#pragma once

#include <vector>

class QToolButton;

enum class BotonNav {
  Primero,
  AtrasDiez,
  Anterior,
  Siguiente,
  AdelanteDiez,
  Ultimo,
  Insertar,
  Borrar,
  Confirmar,
  Cancelar,
  PonerMarca,
  IrAMarca,
  Buscar
};

namespace plat {

// Every kind, in the order the buttons stand.
const std::vector<BotonNav>& BotonesNav();
// The component name's ending of a kind.
const char* SufijoBotonNav(BotonNav b);
// Gives the button the kind's icon and hint, raised only under the mouse.
void PonAspectoBotonNav(QToolButton& boton, BotonNav b);

}  // namespace plat
