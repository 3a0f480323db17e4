// What the templates window and the group-from-template dialog share about their list of
// templates.
#pragma once

#include <string>

#include "platform/Table.h"

class QComboBox;

// Shows a template's name in the list box: its item when listed (so that the arrow keys
// step on from it), else the text.
void PonNombrePlantilla(QComboBox* lista, const std::string& nombre);

// A template whose tables do not open: its name and the reason, in a box.
void AvisaPlantillaRechazada(const std::string& nombre, const plat::DbStatus& estado);
