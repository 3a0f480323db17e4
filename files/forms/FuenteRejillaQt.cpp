/*
 * Converts between the settings' font record TFuente and QFont: the family name, the point size
 * and the four style bits (bold, italic, underline, strike-out) map one to one, and
 * FuenteRejillaQt applies this to the grid font FuenteRejilla.
 */
#include "files/forms/FuenteRejillaQt.h"

#include "files/Config.h"
#include "platform/FixedText.h"
#include "platform/qt/QtText.h"

QFont AFuenteQt(const TFuente& f) {
  QFont q(plat::toQString(plat::fieldView(f.Nombre)));
  if (f.Tamano > 0) q.setPointSize(f.Tamano);
  q.setBold(f.Estilo & EstiloNegrita);
  q.setItalic(f.Estilo & EstiloCursiva);
  q.setUnderline(f.Estilo & EstiloSubrayado);
  q.setStrikeOut(f.Estilo & EstiloTachado);
  return q;
}

void DeFuenteQt(const QFont& q, TFuente& f) {
  plat::setField(f.Nombre, plat::fromQString(q.family()));
  // A font sized in pixels reports a point size of -1, so the stored size is then kept as it was.
  if (q.pointSize() > 0) f.Tamano = q.pointSize();
  f.Estilo = static_cast<uint8_t>(
      (q.bold() ? EstiloNegrita : 0) | (q.italic() ? EstiloCursiva : 0) |
      (q.underline() ? EstiloSubrayado : 0) | (q.strikeOut() ? EstiloTachado : 0));
}

QFont FuenteRejillaQt() {
  return AFuenteQt(FuenteRejilla);
}
