// The generation window's clocks in timer mode: a dial whose hands show the elapsed time,
// an hour hand, a minute hand and a second hand, and its reading as hours, minutes and
// seconds. Geometry only; the window paints it.
#pragma once

#include <array>
#include <string>

struct TPuntoReloj {
  double x = 0, y = 0;
};

struct TManecilla {
  double Angulo = 0;  // degrees, clockwise from twelve o'clock
  TPuntoReloj Punta;  // the free end; the other end is the centre
};

struct TGeometriaReloj {
  TPuntoReloj Centro;
  double Radio = 0;
  TManecilla Horas, Minutos, Segundos;
  // The sixty marks of the dial's rim, from twelve o'clock on, each from its outer end
  // inward; every fifth (the hours) is longer.
  std::array<TPuntoReloj, 60> MarcaFuera{}, MarcaDentro{};
};

// The dial centred in a box of this size (in pixels) for an elapsed time in seconds
// (below 0: 0). The hour hand goes round once in twelve hours.
TGeometriaReloj GeometriaReloj(double segundos, double ancho, double alto);

// "hh:mm:ss" of the elapsed whole seconds (below 0: 0).
std::string LecturaReloj(double segundos);
