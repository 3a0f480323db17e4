// The fonts of the settings as Qt fonts: the grid font FuenteRejilla that the data and
// solution grids take, and back from the font dialog.
#pragma once

#include <QFont>

#include "files/ConfigCelda.h"

QFont AFuenteQt(const TFuente& f);
void DeFuenteQt(const QFont& q, TFuente& f);
// FuenteRejilla as a Qt font.
QFont FuenteRejillaQt();
