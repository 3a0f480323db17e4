/*
 * Finds icons by name: the desktop theme's first, else an SVG drawing under ":/iconos" in the
 * resources.
 */
#include "platform/qt/Iconos.h"

#include <QFile>

namespace plat {

QString rutaIconoPropio(const char* nombre) {
  return QStringLiteral(":/iconos/") + QString::fromLatin1(nombre) + QStringLiteral(".svg");
}

QIcon iconoPropio(const char* nombre) {
  const QString ruta = rutaIconoPropio(nombre);
  // A missing drawing gives a null icon, not an icon of a path that cannot load.
  return QFile::exists(ruta) ? QIcon(ruta) : QIcon();
}

QIcon iconoOrden(const char* nombre) {
  return QIcon::fromTheme(QString::fromLatin1(nombre), iconoPropio(nombre));
}

}  // namespace plat
