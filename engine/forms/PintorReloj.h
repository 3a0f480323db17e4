// Paints a generation clock (engine/GeometriaReloj) onto any painter: the dial with its
// marks, the hour and minute hands in black, the second hand in red, and the reading
// "hh:mm:ss" beneath the dial. Tests paint it into an image and probe its pixels.
#pragma once

#include <QFont>
#include <QRect>

class QPainter;

// The height the reading takes under the dial, in the font.
int AltoLecturaReloj(const QFont& fuente);

// The clock in the box: the dial as large as fits above the reading, centred.
void PintaReloj(QPainter& p, const QRect& caja, double segundos, const QFont& fuente);

// The box of the dial inside a clock's box (where the hands turn).
QRect CajaEsfera(const QRect& caja, const QFont& fuente);
