// The main window's generation commands that work on sessions already built: "&Mover"
// and its items, "Sesiones &no colocadas", "Sesión &editada", "&Reorganizar sistema" and
// "Sesión &actual". When the focus enters the data window's pages they are enabled, unless
// no sessions exist or the data hold errors; "&Todas las sesiones" is not theirs. The data
// window sets them through a switch that the program installs
// (shell/forms/VentanasPrograma.cpp); without it nothing changes.
#pragma once

#include <functional>

void PonActivaOrdenesSesiones(std::function<void(bool activas)> activa);
bool ActivaOrdenesSesionesInstalado();

// Whether the commands may run: sessions exist (SolucionEnMemoria) and HayErrores is off.
bool OrdenesSesionesDisponibles();
// The switch set as OrdenesSesionesDisponibles() says.
void ActualizaOrdenesSesiones();
