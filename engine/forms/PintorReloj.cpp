/*
 * Lays out a clock box as a square dial above a one-line reading, then draws the face, the marks
 * and the three hands from the coordinates that GeometriaReloj returns. Those coordinates are
 * relative to the dial's box, and Punto shifts them into the painter's space. CajaEsfera is
 * public, so callers compute the same dial box the painter uses.
 */
#include "engine/forms/PintorReloj.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <algorithm>

#include "engine/GeometriaReloj.h"

namespace {

QPointF Punto(const TPuntoReloj& p, const QRect& caja) {
  return {caja.left() + p.x, caja.top() + p.y};
}

}  // namespace

int AltoLecturaReloj(const QFont& fuente) {
  // The font's line height plus a 2-pixel margin.
  return QFontMetrics(fuente).height() + 2;
}

QRect CajaEsfera(const QRect& caja, const QFont& fuente) {
  // Example: a 100x120 box with a reading of 18 leaves a height of 102, so the side is 100 with no
  // horizontal offset. A box shorter than the reading gives a side of 0.
  const int alto = std::max(0, caja.height() - AltoLecturaReloj(fuente));
  const int lado = std::min(caja.width(), alto);
  return {caja.left() + (caja.width() - lado) / 2, caja.top(), lado, lado};
}

void PintaReloj(QPainter& p, const QRect& caja, double segundos, const QFont& fuente) {
  // The saved state is restored at the end, so pen, brush, font and hints reach the caller
  // unchanged.
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  const QRect esfera = CajaEsfera(caja, fuente);
  const TGeometriaReloj g = GeometriaReloj(segundos, esfera.width(), esfera.height());
  const QPointF centro = Punto(g.Centro, esfera);

  // The dial: white face, grey rim.
  p.setPen(QPen(QColor(0x80, 0x80, 0x80), 1.5));
  p.setBrush(Qt::white);
  p.drawEllipse(centro, g.Radio, g.Radio);
  for (std::size_t i = 0; i < g.MarcaFuera.size(); ++i) {
    // Every fifth mark is drawn heavier.
    p.setPen(QPen(Qt::black, i % 5 == 0 ? 1.5 : 0.8));
    p.drawLine(Punto(g.MarcaFuera[i], esfera), Punto(g.MarcaDentro[i], esfera));
  }
  // The hands: hours and minutes black and broad, the seconds red and thin on top.
  p.setPen(QPen(Qt::black, std::max(2.0, g.Radio / 10), Qt::SolidLine, Qt::RoundCap));
  p.drawLine(centro, Punto(g.Horas.Punta, esfera));
  p.setPen(QPen(Qt::black, std::max(1.5, g.Radio / 16), Qt::SolidLine, Qt::RoundCap));
  p.drawLine(centro, Punto(g.Minutos.Punta, esfera));
  p.setPen(QPen(Qt::red, 1.2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(centro, Punto(g.Segundos.Punta, esfera));
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::red);
  p.drawEllipse(centro, 2.0, 2.0);

  // The reading beneath.
  p.setFont(fuente);
  p.setPen(Qt::black);
  // The reading fills the rest of the box under the dial.
  const QRect lectura(caja.left(), esfera.bottom() + 1, caja.width(),
                      caja.bottom() - esfera.bottom());
  p.drawText(lectura, Qt::AlignHCenter | Qt::AlignVCenter,
             QString::fromStdString(LecturaReloj(segundos)));
  p.restore();
}
