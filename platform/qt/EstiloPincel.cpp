#include "platform/qt/EstiloPincel.h"

Qt::BrushStyle EstiloPincel(int estilo) {
  // The stored order is the platform's own order of hatch styles, which Qt's patterns
  // follow one for one (its forward diagonal runs down to the right).
  static constexpr Qt::BrushStyle kEstilos[8] = {
      Qt::SolidPattern, Qt::NoBrush,      Qt::HorPattern,   Qt::VerPattern,
      Qt::FDiagPattern, Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
  return estilo >= 0 && estilo < 8 ? kEstilos[estilo] : Qt::SolidPattern;
}
