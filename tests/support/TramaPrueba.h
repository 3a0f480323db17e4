// Window tests: which hatch a drawn brush shows, read from the pixels of an image, so that
// the colour dialog, the colour samples and the printed page can be checked against the
// same expectation without asking the code that drew them.
#pragma once

#include <QImage>
#include <QRect>

namespace testing_support {

// The pattern of the dark pixels inside zona: '#' solid, ' ' clear, '-' horizontal lines,
// '|' vertical lines, '\\' lines from the top-left down to the bottom-right, '/' lines from
// the bottom-left up to the top-right, '+' a cross, 'x' a diagonal cross; '?' anything
// else. Read from how often a dark pixel's neighbour to the right, below, below-right and
// below-left is dark too.
inline char Trama(const QImage& imagen, const QRect& zona) {
  const QRect z = zona & imagen.rect();
  auto oscuro = [&](int x, int y) { return z.contains(x, y) && qGray(imagen.pixel(x, y)) < 128; };
  int total = 0, oscuros = 0, dcha = 0, abajo = 0, baja = 0, sube = 0;
  for (int y = z.top(); y < z.bottom(); ++y)
    for (int x = z.left() + 1; x < z.right(); ++x) {
      ++total;
      if (!oscuro(x, y)) continue;
      ++oscuros;
      dcha += oscuro(x + 1, y);
      abajo += oscuro(x, y + 1);
      baja += oscuro(x + 1, y + 1);
      sube += oscuro(x - 1, y + 1);
    }
  if (total == 0) return '?';
  if (oscuros == total) return '#';
  if (oscuros == 0) return ' ';
  const double n = oscuros;
  const double h = dcha / n, v = abajo / n, d = baja / n, a = sube / n;
  if (h > 0.35 && v > 0.35) return '+';
  if (d > 0.35 && a > 0.35) return 'x';
  if (h > 0.8) return '-';
  if (v > 0.8) return '|';
  if (d > 0.8) return '\\';
  if (a > 0.8) return '/';
  return '?';
}

// What each stored brush style (0 to 7) must look like wherever it is drawn.
inline constexpr char TramasEsperadas[8] = {'#', ' ', '-', '|', '\\', '/', '+', 'x'};

}  // namespace testing_support
