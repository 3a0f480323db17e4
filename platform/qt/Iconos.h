// The tool buttons' icons: the desktop's icon theme by its standard names, and our own
// drawings (the ":/iconos" resources) where the theme has no such icon. A command of our
// own, with no standard name, is named "tavimero-..." and always takes our drawing.
#pragma once

#include <QIcon>
#include <QString>

namespace plat {

// The theme's icon called nombre, or else ours of the same name.
QIcon iconoOrden(const char* nombre);
// Our own drawing alone (null when we have none of that name).
QIcon iconoPropio(const char* nombre);
// The path of our drawing in the resources.
QString rutaIconoPropio(const char* nombre);

}  // namespace plat
