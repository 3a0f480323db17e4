// The record handlers of the data module's working and template tables: new rows take
// the lowest free model slot in ID, their number and defaults; deletions free the model
// record and clear every reference to it; template posts refuse duplicate keys. The
// data window binds them while it exists; tests bind them directly.
#pragma once

#include <string>

#include "files/modulo.h"

// The handlers, ready for TDataMod::EnlazaManejadores.
ManejadoresModulo ManejadoresDatos();
// Binds them to the data module's components, or unbinds every one of them.
void EnlazaManejadoresDatos(TDataMod& dm);
void DesenlazaManejadoresDatos(TDataMod& dm);

// The message of an abbreviation that another record of its table has already ("La
// abreviatura X ya existe.").
std::string TextoAbrevRepetida(const std::string& abrev);
