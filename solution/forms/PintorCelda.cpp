/*
 * Paints one timetable grid cell with a QPainter: its title text, or the pieces and free texts of
 * its top and bottom halves. PintaCelda works out the cell's day, half-hour and entity, then calls
 * Contenido for each half, which walks the cell's pieces and draws each one as a band through
 * PintaSesion. The day tables and the free-text index of the last entity painted are cached in the
 * painter, and the Qt fonts are cached per layout object. IniciaPasada clears these caches and is
 * meant to run before a paint pass, since the caches are keyed only by table pointer, entity and
 * layout address.
 */
#include "solution/forms/PintorCelda.h"

#include <algorithm>
#include <cstring>

#include "editing/Edicion.h"
#include "files/Config.h"
#include "model/Bloques.h"
#include "platform/qt/QtText.h"
#include "solution/ListaPermutacion.h"

// Font sizes are in points and are turned into pixels at 96 per inch, rounded to the nearest
// pixel: 10 points give (960+36)/72 = 13 and 12 points give 16. A size of 0 or less uses
// TamanoFuenteDefecto, and the result is never below one pixel. A few family names, and an empty
// one, are swapped for the families named here.
QFont FuenteQt(const TFuente& fuente) {
  const std::string nombre(fuente.Nombre, strnlen(fuente.Nombre, sizeof fuente.Nombre));
  QString familia = plat::toQString(nombre);
  const QString n = familia.toLower();
  if (n == "arial" || n == "ms sans serif" || n == "tahoma" || n == "verdana" || n.isEmpty())
    familia = QStringLiteral("Liberation Sans");
  else if (n == "times new roman")
    familia = QStringLiteral("Liberation Serif");
  else if (n == "courier new" || n == "courier")
    familia = QStringLiteral("Liberation Mono");
  QFont f(familia);
  f.setStyleHint(QFont::SansSerif);
  const int puntos = fuente.Tamano > 0 ? fuente.Tamano : TamanoFuenteDefecto;
  f.setPixelSize(std::max(1, (puntos * 96 + 36) / 72));
  f.setBold(fuente.Estilo & EstiloNegrita);
  f.setItalic(fuente.Estilo & EstiloCursiva);
  f.setUnderline(fuente.Estilo & EstiloSubrayado);
  f.setStrikeOut(fuente.Estilo & EstiloTachado);
  return f;
}

// Alpha is forced to opaque, because RgbDeColorRef gives only the colour bytes.
QColor ColorQt(int32_t colorRef) {
  return QColor::fromRgb(0xFF000000u | RgbDeColorRef(colorRef));
}

namespace {

// The line count is kept between 1 and 10, which is also the number of layers in a day table.
int LineasConfig(const TConfigCelda& c) {
  return std::clamp(c.NumLineas, 1, 10);
}

// Empty or inverted rectangles are skipped, so callers can pass spans that have shrunk to nothing.
void Rellena(QPainter& p, int left, int top, int right, int bottom, const QColor& color) {
  if (right > left && bottom > top) p.fillRect(left, top, right - left, bottom - top, color);
}

// Text with its top-left at (x, y), as a canvas writes it: the font's ascent below y.
void Escribe(QPainter& p, int x, int y, const QString& texto, const QColor& color) {
  p.setPen(color);
  p.drawText(x, y + p.fontMetrics().ascent(), texto);
}

}  // namespace

// Everything cached is keyed by pointer or index only, so changes to the model or to the layout
// between passes are not seen unless this runs first.
void TPintorCelda::IniciaPasada() {
  tablaCache_ = nullptr;
  entidadCache_ = -1;
  textosValidos_ = false;
  diaValido_.fill(false);
  configFuentes_ = nullptr;
}

// Fonts are rebuilt only when a different layout object arrives, not when the same object has
// changed.
void TPintorCelda::Fuentes(const TConfigCelda& c) {
  if (configFuentes_ == &c) return;
  for (int j = 0; j < NumFuentesCelda; ++j) fuentes_[j] = FuenteQt(c.Fuentes[j]);
  configFuentes_ = &c;
}

// Day tables and the free-text index share one key. Moving to another table or entity drops both,
// while painting more cells of the same entity reuses them. Day numbers above 6 share the last
// slot.
const TTablaDia& TPintorCelda::TablaDia(const TEstadoVista& e, int entidad, int dia) {
  if (tablaCache_ != e.Entidades || entidadCache_ != entidad) {
    tablaCache_ = e.Entidades;
    entidadCache_ = entidad;
    textosValidos_ = false;
    diaValido_.fill(false);
  }
  const std::size_t d = static_cast<std::size_t>(std::clamp(dia, 0, 6));
  if (!diaValido_[d]) {
    LlenaTablaDia(e.Entidades, entidad, dia, dias_[d]);
    diaValido_[d] = true;
  }
  return dias_[d];
}

// The free-text index covers the whole week, so it is built at most once per entity until the key
// changes.
int TPintorCelda::TextoEn(const TEstadoVista& e, int entidad, int slot) {
  if (tablaCache_ != e.Entidades || entidadCache_ != entidad) {
    tablaCache_ = e.Entidades;
    entidadCache_ = entidad;
    diaValido_.fill(false);
    textosValidos_ = false;
  }
  if (!textosValidos_) {
    IndiceTextosLibres(e.Entidades, entidad, textos_);
    textosValidos_ = true;
  }
  return EnRango(slot, CeldasSemana) ? textos_[static_cast<std::size_t>(slot)] : -1;
}

void TPintorCelda::PintaCelda(QPainter& p, const TEstadoVista& e, const TGeometriaRejilla& g,
                              int columna, int fila, const TRect& r) {
  const int usadas = NumUsadas(e.Entidades);
  if (!e.Config || usadas <= 0) return;
  const TConfigCelda& c = *e.Config;
  Fuentes(c);
  const bool simple = EsVistaSimple(e.Vista);
  const int horas = std::max(1, e.HorasVista);

  // Single views: column 2, row 3 with PrimeraHora 1 give day 1 and half (1+3-2)*2 = 4. List views
  // with 6 hours: column 8 gives day 7/6 = 1 and half (7%6+1-1)*2 = 2, and the row picks the
  // entity from EntidadesVista.
  int dia = 0, media = 0, entidad = -1;
  if (simple) {
    dia = columna - 1;
    media = (c.PrimeraHora + fila - 2) * 2;
    entidad = e.EntidadActual;
  } else {
    dia = columna >= 1 ? (columna - 1) / horas : 0;
    media = columna >= 1 ? ((columna - 1) % horas + c.PrimeraHora - 1) * 2 : 0;
    if (fila >= 1 && fila - 1 < static_cast<int>(e.EntidadesVista.size()))
      entidad = e.EntidadesVista[static_cast<std::size_t>(fila - 1)];
  }
  // The title row of a list view has no entity; every other cell needs a used one.
  const bool filaTitulo = fila == 0;
  if (!filaTitulo && (entidad < 0 || entidad >= usadas)) return;
  if (simple && (entidad < 0 || entidad >= usadas)) return;
  // Room views always repeat a continuing session in each cell, whatever the layout says.
  repetir_ = c.RepetirEnCeldas || e.Vista == VistaAula;

  if (columna == 0 || fila == 0) {
    Rellena(p, r.left, r.top, r.right, r.bottom, colores_celda::Titulo);
    if (columna == 0 && fila == 0) return;
    p.setFont(fuentes_[FuenteOtrosTextos]);
    QString texto;
    if (columna == 0) {
      if (simple) {
        if (EnRango(media, NumFilasHora)) texto = plat::toQString(TablaHoras[media].Texto);
      } else {
        const TEntidad& ent = e.Entidades[entidad];
        texto = e.Entidades == Profesores
                    ? plat::toQString(std::string_view(ent.NOMBRE, strnlen(ent.NOMBRE, 41)))
                    : plat::toQString(std::string_view(ent.ABREV, strnlen(ent.ABREV, 5)));
      }
    } else if (EnRango(dia, 7)) {
      texto = plat::toQString(NombresDias[dia]);
      if (!simple && EnRango(media, NumFilasHora))
        texto += QStringLiteral("-") + plat::toQString(TablaHoras[media].Texto);
    }
    p.save();
    p.setClipRect(r.left, r.top, r.width(), r.height());
    Escribe(p, r.left + 5, r.top, texto, Qt::black);
    p.restore();
    return;
  }
  // The bottom half reads half media+1, so that half must fit in the day table as well.
  if (dia < 0 || dia >= NumDias || media < 0 || media + 1 >= MediasDiaMax) return;

  const TTablaDia& t = TablaDia(e, entidad, dia);
  const int base = dia * NumHoras * 2;
  const int slot = base + media;
  const int t1 = TextoEn(e, entidad, slot);
  const int t2 = TextoEn(e, entidad, slot + 1);
  const int L = LineasConfig(c);
  const int alto = c.AltoLinea;
  // In half-hour mode the top half is L bands tall and the bottom half takes the rest; in
  // whole-hour mode the whole cell is one half.
  const int mitad = UsarMediasHoras ? r.top + L * alto : r.bottom;

  p.save();
  // The clip reaches one pixel above and below the cell, so the grid line above can be painted
  // over when a session continues.
  p.setClipRect(r.left, r.top - 1, r.width() + 1, r.height() + 2);

  // Background of a half from its piece.
  auto fondo = [&](int pieza, int top, int bottom, bool abajo) {
    QColor brocha = colores_celda::Vacia;
    if (pieza >= 0) {
      brocha = colores_celda::Ocupada;
      const TSesion* s = Sesion(pieza);
      if (s && (s->Indicadores & IndFijada))
        brocha = abajo ? colores_celda::FijaAbajo : colores_celda::Fija;
      else if (s && (s->Indicadores & IndMarcada))
        brocha = colores_celda::Marcada;
      // Only a selection that still stands at its cell marks the cells of its session.
      const int seleccionada = SesionSelVigente(c, e.Entidades);
      const TSesion* sel = Sesion(seleccionada);
      // Cells sharing the selected session at the selected cell are shaded, with the selected slot
      // rebuilt from DiaSel and FranjaSel.
      if (sel && sel->Linea >= 0 && sel->Linea < Ninguno &&
          MismasSesionesCeldaSinAula(pieza, seleccionada, slot + (abajo ? 1 : 0),
                                     c.DiaSel * NumHoras * 2 + c.FranjaSel, e.Entidades,
                                     c.EntidadSel))
        brocha = colores_celda::Misma;
    }
    Rellena(p, r.left, top, r.right, bottom, brocha);
  };

  auto digito = [&](int ultima, int x, int y) {
    // Pieces without a permutation digit above 0 draw nothing; otherwise the digit is written in
    // white on a black box at the half's top-left corner.
    const int k = DigitoPermutacion(ultima);
    if (k <= 0) return;
    p.setFont(fuentes_[FuenteOtrosTextos]);
    const QString d = QString::number(k);
    const QFontMetrics fm = p.fontMetrics();
    Rellena(p, x, y, x + fm.horizontalAdvance(d), y + fm.height(), Qt::black);
    Escribe(p, x, y, d, Qt::white);
  };

  // Top half (the whole cell in whole-hour mode).
  const int p0 = t.Pieza[0][media];
  fondo(p0, r.top, mitad, false);
  const int k = UsarMediasHoras ? 1 : 2;
  // A session carried on from the cell above is joined to it instead of being listed again. This
  // needs a single view without repetition and no free text here, and the cell above must be below
  // the title and still scrolled into view. Example: whole-hour mode (k = 2), the same session at
  // halves 2 and 4. The cell at half 4 paints the line above in the Borrado colour and draws only
  // the band for an empty piece.
  const bool continuacion =
      simple && !repetir_ && p0 >= 0 && fila != g.PrimeraFila && fila > 1 && t1 == -1 &&
      media - k >= 0 && t.Pieza[0][media - k] >= 0 &&
      MismaSesionSigue(p0, t.Pieza[0][media - k], slot, slot - k, e.Entidades, entidad);
  if (continuacion) {
    Rellena(p, r.left, r.top - 1, r.right, r.top, colores_celda::Borrado);
    PintaSesion(p, e, {r.left, r.top, r.right, r.top + alto}, entidad, 0, media, dia, -1);
  } else {
    const int ultima =
        Contenido(p, e, entidad, dia, media, r.left, r.right, r.top, t1, r.left + 20);
    digito(ultima, r.left + 1, r.top);
  }

  // Bottom half.
  if (UsarMediasHoras) {
    const int p1 = t.Pieza[0][media + 1];
    fondo(p1, mitad, r.bottom, true);
    // The bottom half joins its own top half, not the cell above, so it needs a piece in both
    // halves and no free text of its own.
    if (!repetir_ && p1 >= 0 && t2 == -1 && p0 >= 0 &&
        MismaSesionSigue(p1, p0, slot + 1, slot, e.Entidades, entidad)) {
      Rellena(p, r.left, mitad - 1, r.right, mitad, colores_celda::Borrado);
      PintaSesion(p, e, {r.left, mitad, r.right, mitad + alto}, entidad, 0, media + 1, dia, -1);
    } else {
      p.setPen(colores_celda::Separador);
      p.drawLine(r.left, mitad, r.right - 1, mitad);
      const int ultima =
          Contenido(p, e, entidad, dia, media + 1, r.left, r.right, mitad, t2, r.left + 10);
      digito(ultima, r.left + 1, mitad);
    }
  }
  p.restore();

  // The last hour before a cut is underlined (single views) or closed on the right.
  if (c.DibujarLineas) {
    // Cut c closes hour c: with cut 3 the line is drawn on the cell whose half is 4, that is hour
    // index 2, the third hour.
    for (int corte : Cortes) {
      if (corte < 1 || media + 2 != 2 * corte) continue;
      p.setPen(Qt::black);
      if (simple)
        p.drawLine(r.left - 1, r.bottom, r.right, r.bottom);
      else
        p.drawLine(r.right, r.top - 1, r.right, r.bottom);
      break;
    }
  }

  // Focus rectangle on the selected cell (its selected half in half-hour mode).
  if (c.DiaSel == dia && c.FranjaSel == media && (simple || c.EntidadSel == entidad)) {
    int top = r.top, bottom = r.bottom;
    if (UsarMediasHoras) {
      if (c.MitadSel == 0)
        bottom = mitad;
      else
        top = mitad;
    }
    QPen pen(Qt::black);
    pen.setStyle(Qt::DotLine);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.left + 2, top + 2, r.right - r.left - 5, bottom - top - 5);
  }
}

// Draws one half. Free text is drawn only when layer 0 has no piece at that half. Otherwise the
// pieces are walked in cell order, one band per piece drawn, until L bands are full. If none was
// drawn, an empty band still shows the availability code.
int TPintorCelda::Contenido(QPainter& p, const TEstadoVista& e, int entidad, int dia, int media,
                            int left, int right, int top, int texto, int xTexto) {
  const TConfigCelda& c = *e.Config;
  const int L = LineasConfig(c);
  const int alto = c.AltoLinea;
  const TTablaDia& t = TablaDia(e, entidad, dia);
  const TTextoLibre* libre = texto >= 0 ? TextoLibre(texto) : nullptr;
  if (t.Pieza[0][media] < 0 && libre) {
    p.setFont(fuentes_[FuenteOtrosTextos]);
    for (int b = 0; b < L && b < 5; ++b) {
      const char* linea = libre->Lineas[b];
      const std::size_t n = strnlen(linea, sizeof libre->Lineas[b]);
      if (n == 0) continue;
      const QString q = plat::toQString(std::string_view(linea, n));
      // Below the focus frame (two pixels in): an accent of the first line stays whole.
      const int y = top + 3 + b * alto;
      const QFontMetrics fm = p.fontMetrics();
      Rellena(p, xTexto, y, std::min(right, xTexto + fm.horizontalAdvance(q)), y + fm.height(),
              Qt::white);
      Escribe(p, xTexto, y, q, Qt::black);
    }
    return -1;
  }
  const int slot = dia * NumHoras * 2 + media;
  int banda = 0, ultima = -1;
  RecorreCelda(t, media, slot, [&](int j) {
    ultima = j;
    const int res = PintaSesion(p, e, {left, top + banda * alto, right, top + (banda + 1) * alto},
                                entidad, banda, media, dia, j);
    // A result of -1 (piece of another entity) keeps walking the same ring without using a band,
    // and -2 leaves the ring.
    if (res == 1) ++banda;
    if (banda >= L) return TPasoCelda::Fin;
    return res == -2 ? TPasoCelda::FinAnillo : TPasoCelda::Sigue;
  });
  if (banda == 0) PintaSesion(p, e, {left, top, right, top + alto}, entidad, 0, media, dia, -1);
  return ultima;
}

// Returns 1 when a band was drawn, -1 when the piece's effective owner is not this row's entity,
// and -2 when the walk should leave the ring. In a teacher view with groups accumulated, every
// band after the first is refused, because band 0 already holds all the groups.
int TPintorCelda::PintaSesion(QPainter& p, const TEstadoVista& e, const Banda& b, int entidad,
                              int banda, int media, int dia, int pieza) {
  const TConfigCelda& c = *e.Config;
  if (e.Entidades == Profesores && c.AcumularGrupos && banda > 0) return -2;
  TContextoElemento ctx;
  ctx.Entidades = e.Entidades;
  ctx.Entidad = entidad;
  ctx.Dia = dia;
  ctx.Media = media;
  ctx.AcumularGrupos = c.AcumularGrupos != 0;

  // Elements start 20 pixels in, after the two colour strips, and their right edge is pulled in to
  // stay 2 pixels inside the band.
  auto rectElemento = [&](int j) {
    const TRectElemento& re = c.RectElemento[j];
    QRect q(b.left + re.Left + 20, b.top + re.Top, re.Right - re.Left, re.Bottom - re.Top);
    if (q.right() > b.right - 2) q.setRight(b.right - 2);
    return q;
  };

  // A band without a piece shows only "Pref" elements, and only in band 0; layouts without a
  // "Pref" code draw nothing in it.
  if (pieza < 0) {
    if (banda != 0) return -2;
    bool conPref = false;
    for (int j = 0; j < MaxElementosCelda; ++j)
      conPref = conPref || CodigoEs(c.CodigoElemento[j], "Pref");
    if (!conPref) return -2;
    const char codigo = CodigoDisponibilidad(e.Entidades, entidad, dia, media);
    for (int j = 0; j < MaxElementosCelda; ++j) {
      if (!CodigoEs(c.CodigoElemento[j], "Pref")) continue;
      const QRect q = rectElemento(j);
      if (q.width() <= 0 || q.height() <= 0) continue;
      p.setFont(fuentes_[j]);
      p.save();
      p.setClipRect(q);
      Escribe(p, q.left(), q.top(), QString(QChar(static_cast<unsigned char>(codigo))), Qt::black);
      p.restore();
    }
    return -2;
  }

  const int efectiva = e.Entidades == Profesores ? ProfesorEfectivo(pieza)
                       : e.Entidades == Grupos   ? GrupoEfectivo(pieza)
                                                 : AulaEfectiva(pieza);
  if (efectiva != entidad) return -1;
  const TSesion& s = Sesiones[pieza];
  // The first 10 pixels show the colour of the session's NCONFLEX entry and the next 10 that of
  // its NCON entry, each only when the index is a real one.
  if (c.VerColor) {
    if (s.NCONFLEX >= 0 && s.NCONFLEX < MaxEntradasConexion && s.NCONFLEX != Ninguno)
      Rellena(p, b.left, b.top, b.left + 10, b.bottom, ColorQt(Conexiones[s.NCONFLEX].COLORFONDO));
    if (s.NCON >= 0 && s.NCON < MaxEntradasConexion && s.NCON != Ninguno)
      Rellena(p, b.left + 10, b.top, b.left + 20, b.bottom, ColorQt(Conexiones[s.NCON].COLORFONDO));
  }
  QColor fondo = Qt::white, texto = Qt::black;
  if (c.VerColor && EnRango(s.NomAsig, MaxNomAsigs)) {
    fondo = ColorQt(NomAsigs[s.NomAsig].COLORFONDO);
    texto = ColorQt(NomAsigs[s.NomAsig].COLORFUENT);
  }
  bool dispLeida = false;
  // Each element rectangle is filled with the subject's colour even when its text is empty. Codes
  // meant for the first band alone are skipped on later bands, and the availability code is read
  // at most once per band.
  for (int j = 0; j < MaxElementosCelda; ++j) {
    const char* codigo = c.CodigoElemento[j];
    if (!CodigoEnUso(codigo)) continue;
    if (banda != 0 && ElementoPrimeraBanda(codigo)) continue;
    if (CodigoEs(codigo, "Pref") && !dispLeida) {
      ctx.Disponibilidad = CodigoDisponibilidad(e.Entidades, entidad, dia, media);
      dispLeida = true;
    }
    const std::string t = TextoElemento(codigo, pieza, ctx);
    const QRect q = rectElemento(j);
    if (q.width() <= 0 || q.height() <= 0) continue;
    p.fillRect(q, fondo);
    if (t.empty()) continue;
    p.setFont(fuentes_[j]);
    p.save();
    p.setClipRect(q);
    Escribe(p, q.left(), q.top(), plat::toQString(t), texto);
    p.restore();
  }
  return 1;
}
