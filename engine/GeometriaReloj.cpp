/*
 * Turns an elapsed time in seconds into the points of a clock dial and into a digital reading.
 * GeometriaReloj sizes the dial to its box, places each hand and each rim mark with the same
 * angle-to-point step, and returns the geometry for the window to paint.
 */
#include "engine/GeometriaReloj.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr double kPi = 3.14159265358979323846;

// Zero degrees points up and angles grow clockwise, because screen y grows downward: 90 degrees
// gives (c.x + largo, c.y).
TPuntoReloj EnAngulo(const TPuntoReloj& c, double grados, double largo) {
  const double r = grados * kPi / 180;
  return {c.x + largo * std::sin(r), c.y - largo * std::cos(r)};
}

TManecilla Manecilla(const TPuntoReloj& c, double grados, double largo) {
  return {grados, EnAngulo(c, grados, largo)};
}

}  // namespace

TGeometriaReloj GeometriaReloj(double segundos, double ancho, double alto) {
  const double s = std::isfinite(segundos) ? std::max(0.0, segundos) : 0.0;
  TGeometriaReloj g;
  g.Centro = {ancho / 2, alto / 2};
  g.Radio = std::max(0.0, std::min(ancho, alto) / 2 - 1);
  // The second hand jumps from second to second, as the digits do.
  const double enteros = std::floor(s);
  g.Segundos = Manecilla(g.Centro, std::fmod(enteros, 60) * 6, g.Radio * 0.85);
  // The minute quotient is not floored, so this hand moves a little each second: 90 s gives 1.5 ×
  // 6 = 9 degrees, and 5400 s puts the hour hand at 1.5 × 30 = 45.
  g.Minutos = Manecilla(g.Centro, std::fmod(enteros / 60, 60) * 6, g.Radio * 0.8);
  g.Horas = Manecilla(g.Centro, std::fmod(enteros / 3600, 12) * 30, g.Radio * 0.5);
  for (int i = 0; i < 60; ++i) {
    const double largo = i % 5 == 0 ? 0.2 : 0.08;
    g.MarcaFuera[static_cast<std::size_t>(i)] = EnAngulo(g.Centro, i * 6.0, g.Radio);
    g.MarcaDentro[static_cast<std::size_t>(i)] = EnAngulo(g.Centro, i * 6.0, g.Radio * (1 - largo));
  }
  return g;
}

std::string LecturaReloj(double segundos) {
  // The clamp keeps the cast within range; 3725 reads "01:02:05", and the hours are never wrapped.
  const long s =
      std::isfinite(segundos) ? std::max(0L, static_cast<long>(std::min(segundos, 3.6e9))) : 0L;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02ld:%02ld:%02ld", s / 3600, (s / 60) % 60, s % 60);
  return buf;
}
