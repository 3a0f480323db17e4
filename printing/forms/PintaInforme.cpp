/*
 * Renders a laid-out report document to the screen, printers and files. Text is measured at 96
 * pixels per inch on a tiny image with unhinted fonts. PintaPagina replays a page's text, box and
 * line primitives onto any painter after scaling report pixels to the device's resolution, so the
 * printed, previewed, rasterised and exported pages match. DisposicionInforme gives each device
 * the document's exact sheet in full-page mode with no margins. ImprimeDocumento and
 * ExportaInforme walk the pages, report progress after each one and stop on a false answer; the
 * xlsx, txt, csv and html exports write the document's tables instead of its pages.
 */
#include "printing/forms/PintaInforme.h"

#include <xlsxwriter.h>

#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QStringList>
#include <QSvgGenerator>
#include <QTextStream>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <tuple>

#include "platform/qt/EstiloPincel.h"
#include "platform/qt/QtText.h"
#include "solution/TextoCelda.h"

namespace {

QColor Color(int32_t colorRef) {
  // The alpha byte is forced to opaque over the RGB taken from the stored colour.
  return QColor::fromRgb(0xFF000000u | RgbDeColorRef(colorRef));
}

Qt::PenStyle EstiloPluma(TPluma p) {
  switch (p) {
    case TPluma::Solida:
      return Qt::SolidLine;
    case TPluma::Punteada:
      return Qt::DotLine;
    case TPluma::Ninguna:
      return Qt::NoPen;
  }
  // Reached only for a value outside the enumeration, which is then drawn solid.
  return Qt::SolidLine;
}

QRectF Rect(const TRectInforme& r) {
  return QRectF(r.x, r.y, r.w, r.h);
}

// The fonts of one page run, each made and measured once.
class FuentesPagina {
 public:
  // The painter is held by reference, so it must outlive the cache; the cache lives for one
  // PintaPagina call.
  FuentesPagina(QPainter& p, double dpi) : p_(p), dpi_(dpi) {}
  struct Fuente {
    QFont font;
    QFontMetricsF metricas;
  };
  const Fuente& De(const TFuente& f) {
    // The key is the face name read up to its first NUL (at most sizeof Nombre bytes), plus the
    // size and style; colour is left out because it goes on the pen.
    const auto clave = std::make_tuple(std::string(f.Nombre, strnlen(f.Nombre, sizeof f.Nombre)),
                                       f.Tamano, static_cast<int>(f.Estilo));
    auto it = fuentes_.find(clave);
    if (it == fuentes_.end()) {
      const QFont q = FuenteInformeQt(f, dpi_);
      // Metrics come from the painter's own device, so the overflow test measures at the
      // resolution the text is drawn at.
      it = fuentes_.emplace(clave, Fuente{q, QFontMetricsF(q, p_.device())}).first;
    }
    return it->second;
  }

 private:
  QPainter& p_;
  double dpi_;
  // std::map keeps element references valid on insertion, so the references De returns survive
  // later lookups.
  std::map<std::tuple<std::string, int, int>, Fuente> fuentes_;
};

void PintaTexto(QPainter& p, const TPrimitiva& e, FuentesPagina& fuentes) {
  const QRectF r = Rect(e.r);
  // A zero or negative box draws nothing, not even its background or borders.
  if (r.width() <= 0 || r.height() <= 0) return;
  if (e.opaco) p.fillRect(r, Color(e.fondo));
  if (!e.texto.empty()) {
    const FuentesPagina::Fuente& f = fuentes.De(e.fuente);
    const QString texto = plat::toQString(e.texto);
    // A clip costs much in a PDF: only a text that overflows its box gets one.
    const bool recorta = e.ajusta || f.metricas.height() > r.height() + 0.5 ||
                         f.metricas.horizontalAdvance(texto) > r.width() + 0.5;
    // Wrapped text is always clipped because its height is never checked; the 0.5 slack keeps text
    // that fits to within rounding unclipped. save/restore confines the clip to this box.
    if (recorta) {
      p.save();
      p.setClipRect(r);
    }
    p.setFont(f.font);
    p.setPen(Color(e.fuente.Color));
    // Text sits at the top of its box; any vertical placement comes from the rectangle the layout
    // gave.
    int flags = Qt::AlignTop;
    flags |= e.alineacion == TAlineacion::Centro    ? Qt::AlignHCenter
             : e.alineacion == TAlineacion::Derecha ? Qt::AlignRight
                                                    : Qt::AlignLeft;
    if (e.ajusta) flags |= Qt::TextWordWrap;
    p.drawText(r, flags, texto);
    if (recorta) p.restore();
  }
  // Borders are drawn after the text, over it, with one flag bit per side; a box with no flags or
  // no pen gets none.
  if (e.marcos && e.pluma != TPluma::Ninguna) {
    QPen pen(Color(e.colorPluma));
    pen.setStyle(EstiloPluma(e.pluma));
    pen.setWidthF(1);
    p.setPen(pen);
    // QRectF right() and bottom() are x + w and y + h here, so the lines run along the box's outer
    // edges.
    const double x1 = r.left(), y1 = r.top(), x2 = r.right(), y2 = r.bottom();
    if (e.marcos & MarcoArriba) p.drawLine(QPointF(x1, y1), QPointF(x2, y1));
    if (e.marcos & MarcoAbajo) p.drawLine(QPointF(x1, y2), QPointF(x2, y2));
    if (e.marcos & MarcoIzquierda) p.drawLine(QPointF(x1, y1), QPointF(x1, y2));
    if (e.marcos & MarcoDerecha) p.drawLine(QPointF(x2, y1), QPointF(x2, y2));
  }
}

}  // namespace

QFont FuenteInformeQt(const TFuente& f, double dpi) {
  QFont q(plat::toQString(std::string_view(f.Nombre, strnlen(f.Nombre, sizeof f.Nombre))));
  // Sizes are given for 96 pixels per inch: a device of another resolution gets a size
  // that its painter's scale brings back to the same report pixels.
  q.setPointSizeF(std::max(1, f.Tamano) * PixelesPorPulgada / dpi);
  q.setBold(f.Estilo & EstiloNegrita);
  q.setItalic(f.Estilo & EstiloCursiva);
  q.setUnderline(f.Estilo & EstiloSubrayado);
  q.setStrikeOut(f.Estilo & EstiloTachado);
  // Unhinted outline glyphs keep advances from snapping to device pixels, so widths measured at 96
  // dpi hold on every device.
  q.setHintingPreference(QFont::PreferNoHinting);
  q.setStyleStrategy(QFont::PreferOutline);
  return q;
}

TMedidorQt::TMedidorQt() : dispositivo_(1, 1, QImage::Format_RGB32) {
  // 96 / 0.0254 gives about 3780 dots per metre, so the 1x1 image reports 96 dpi to the metrics.
  const int ppm = static_cast<int>(std::lround(PixelesPorPulgada / 0.0254));
  dispositivo_.setDotsPerMeterX(ppm);
  dispositivo_.setDotsPerMeterY(ppm);
}

double TMedidorQt::Ancho(const TFuente& f, std::string_view texto) {
  // The font and metrics are rebuilt on every call; the default dpi leaves the point size
  // unscaled.
  const QFontMetricsF fm(FuenteInformeQt(f), &dispositivo_);
  return fm.horizontalAdvance(plat::toQString(texto));
}

double TMedidorQt::Alto(const TFuente& f) {
  const QFontMetricsF fm(FuenteInformeQt(f), &dispositivo_);
  return fm.height();
}

double TMedidorQt::Ascenso(const TFuente& f) {
  const QFontMetricsF fm(FuenteInformeQt(f), &dispositivo_);
  return fm.ascent();
}

QPageLayout DisposicionInforme(const TDocumentoInforme& d) {
  // QPageSize takes portrait dimensions; for example, a 297 x 210 mm document becomes a 210 x 297
  // size with Landscape orientation.
  const double corto = std::min(d.AnchoMm, d.AltoMm), largo = std::max(d.AnchoMm, d.AltoMm);
  const QPageSize tamano(QSizeF(corto, largo), QPageSize::Millimeter, QString(),
                         QPageSize::ExactMatch);
  const auto orientacion = d.AnchoMm > d.AltoMm ? QPageLayout::Landscape : QPageLayout::Portrait;
  QPageLayout disposicion(tamano, orientacion, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
  // The painter's origin at the sheet's corner: the margins are in the pages themselves.
  disposicion.setMode(QPageLayout::FullPageMode);
  return disposicion;
}

void PintaPagina(QPainter& p, const TDocumentoInforme& d, int k, double dpi) {
  // Out-of-range page numbers paint nothing.
  if (k < 0 || k >= static_cast<int>(d.Paginas.size())) return;
  p.save();
  // Report coordinates are 96 dpi pixels; at 300 dpi the scale is 300 / 96 = 3.125.
  p.scale(dpi / PixelesPorPulgada, dpi / PixelesPorPulgada);
  // Shapes are drawn without smoothing; text is drawn with it.
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  FuentesPagina fuentes(p, dpi);
  for (const TPrimitiva& e : d.Paginas[static_cast<std::size_t>(k)].elementos) {
    switch (e.tipo) {
      case TPrimitiva::Texto:
        PintaTexto(p, e, fuentes);
        break;
      case TPrimitiva::Caja: {
        QPen pen(Color(e.colorPluma));
        pen.setStyle(EstiloPluma(e.pluma));
        pen.setWidthF(1);
        p.setPen(pen);
        // The box is filled with the brush colour in the pattern from estiloBrocha and outlined
        // with a 1-pixel pen.
        p.setBrush(QBrush(Color(e.colorBrocha), EstiloPincel(e.estiloBrocha)));
        p.drawRect(Rect(e.r));
        break;
      }
      case TPrimitiva::Linea: {
        QPen pen(Color(e.colorPluma));
        pen.setStyle(EstiloPluma(e.pluma));
        p.setPen(pen);
        // Runs from (x, y) to (x + w, y + h), so a zero w or h gives a vertical or horizontal
        // rule; this pen keeps its default width.
        p.drawLine(QPointF(e.r.x, e.r.y), QPointF(e.r.x + e.r.w, e.r.y + e.r.h));
        break;
      }
    }
  }
  p.restore();
}

bool ImprimeDocumento(QPrinter& impresora, const TDocumentoInforme& d,
                      const TAvanceInforme& avance) {
  // Set before begin() so the first sheet already has the document's size and orientation.
  impresora.setPageLayout(DisposicionInforme(d));
  impresora.setFullPage(true);
  QPainter p;
  if (!p.begin(&impresora)) return false;
  // The printer's logical resolution drives the scale in PintaPagina.
  const double dpi = impresora.logicalDpiX();
  const int total = static_cast<int>(d.Paginas.size());
  for (int k = 0; k < total; ++k) {
    // A new sheet comes before every page but the first, so no blank sheet trails the job.
    if (k > 0) impresora.newPage();
    PintaPagina(p, d, k, dpi);
    // Progress is reported after each page is painted; a false answer aborts the job and returns
    // false.
    if (avance && !avance(k + 1, total)) {
      impresora.abort();
      p.end();
      return false;
    }
  }
  return p.end();
}

QImage ImagenPagina(const TDocumentoInforme& d, int k, double dpi) {
  // For example, A4 portrait at 150 dpi gives round(210 / 25.4 * 150) = 1240 by 1754 pixels.
  const QSize tamano(static_cast<int>(std::lround(d.AnchoMm / 25.4 * dpi)),
                     static_cast<int>(std::lround(d.AltoMm / 25.4 * dpi)));
  QImage img(tamano, QImage::Format_RGB32);
  const int ppm = static_cast<int>(std::lround(dpi / 0.0254));
  img.setDotsPerMeterX(ppm);
  img.setDotsPerMeterY(ppm);
  // The image is filled white because a fresh QImage's pixels are uninitialised.
  img.fill(Qt::white);
  QPainter p(&img);
  PintaPagina(p, d, k, dpi);
  return img;
}

namespace {

QString Html(const std::string& t) {
  return plat::toQString(t).toHtmlEscaped();
}

QString Csv(const std::string& t) {
  QString q = plat::toQString(t);
  // Quoted only when the value holds a comma, a quote or a newline, with inner quotes doubled: a"b
  // becomes "a""b".
  if (q.contains(QLatin1Char(',')) || q.contains(QLatin1Char('"')) ||
      q.contains(QLatin1Char('\n'))) {
    q.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    q = QLatin1Char('"') + q + QLatin1Char('"');
  }
  return q;
}

}  // namespace

bool ExportaInforme(const TDocumentoInforme& d, const QString& ruta, QString* error,
                    const TAvanceInforme& avance) {
  const QFileInfo info(ruta);
  const QString ext = info.suffix().toLower();
  // Stores the reason when a pointer was given and returns false, so each failure is a single
  // return.
  auto falla = [&](const QString& e) {
    if (error) *error = e;
    return false;
  };
  const int total = static_cast<int>(d.Paginas.size());
  QStringList escritos;
  // After page k: false when the user stopped the run.
  auto sigue = [&](int k) { return !avance || avance(k + 1, total); };
  // A stopped run leaves no file behind.
  auto corta = [&] {
    // Removes every file recorded so far and fails with an empty reason, which tells a stop apart
    // from a failure.
    for (const QString& e : escritos) QFile::remove(e);
    return falla(QString());
  };
  if (ext == QLatin1String("pdf")) {
    QPdfWriter w(ruta);
    if (!w.setPageLayout(DisposicionInforme(d))) return falla(QStringLiteral("page"));
    // At 600 dpi, PintaPagina scales report pixels by 600 / 96 = 6.25.
    w.setResolution(600);
    w.setTitle(plat::toQString(d.Titulo));
    w.setCreator(QStringLiteral("Tavimero"));
    QPainter p;
    if (!p.begin(&w)) return falla(QStringLiteral("open"));
    // The file is recorded only once the painter has started, so a later stop removes it.
    escritos << ruta;
    for (int k = 0; k < total; ++k) {
      if (k > 0) w.newPage();
      PintaPagina(p, d, k, w.resolution());
      if (!sigue(k)) {
        p.end();
        return corta();
      }
    }
    // An end() failure is reported as "write".
    return p.end() || falla(QStringLiteral("write"));
  }
  if (ext == QLatin1String("png") || ext == QLatin1String("jpg") || ext == QLatin1String("jpeg") ||
      ext == QLatin1String("bmp")) {
    for (int k = 0; k < static_cast<int>(d.Paginas.size()); ++k) {
      // The first page keeps the given name, and later pages insert -2, -3 and so on before the
      // suffix: out.png, out-2.png.
      const QString nombre = k == 0 ? ruta
                                    : info.path() + QLatin1Char('/') + info.completeBaseName() +
                                          QLatin1Char('-') + QString::number(k + 1) +
                                          QLatin1Char('.') + info.suffix();
      // Rendered at a fixed 150 dpi; a failed save returns the file name as the reason and leaves
      // earlier files in place.
      if (!ImagenPagina(d, k, 150).save(nombre)) return falla(nombre);
      escritos << nombre;
      if (!sigue(k)) return corta();
    }
    return true;
  }
  if (ext == QLatin1String("svg")) {
    // Vector pages in report pixels, one file a page as for the images.
    for (int k = 0; k < static_cast<int>(d.Paginas.size()); ++k) {
      const QString nombre = k == 0 ? ruta
                                    : info.path() + QLatin1Char('/') + info.completeBaseName() +
                                          QLatin1Char('-') + QString::number(k + 1) +
                                          QLatin1Char('.') + info.suffix();
      QSvgGenerator svg;
      svg.setFileName(nombre);
      // Resolution, size and view box are all in report pixels, so PintaPagina's scale here is 1.
      svg.setResolution(static_cast<int>(PixelesPorPulgada));
      const QSize tamano(static_cast<int>(std::lround(d.AnchoPx())),
                         static_cast<int>(std::lround(d.AltoPx())));
      svg.setSize(tamano);
      svg.setViewBox(QRect(QPoint(0, 0), tamano));
      svg.setTitle(plat::toQString(d.Titulo));
      QPainter p;
      if (!p.begin(&svg)) return falla(nombre);
      PintaPagina(p, d, k, PixelesPorPulgada);
      if (!p.end()) return falla(nombre);
      escritos << nombre;
      if (!sigue(k)) return corta();
    }
    return true;
  }
  if (ext == QLatin1String("xlsx")) {
    // One sheet: each table's title, then its rows and columns, a blank row between tables.
    const QByteArray nombre = QFile::encodeName(ruta);
    lxw_workbook* libro = workbook_new(nombre.constData());
    if (!libro) return falla(QStringLiteral("open"));
    lxw_worksheet* hoja = workbook_add_worksheet(libro, "Horarios");
    lxw_row_t fila = 0;
    auto escribe = [&](lxw_row_t f, lxw_col_t c, const std::string& t) {
      // Empty strings are skipped, leaving those cells blank.
      if (t.empty()) return;
      const QByteArray utf8 = plat::toQString(t).toUtf8();
      worksheet_write_string(hoja, f, c, utf8.constData(), nullptr);
    };
    for (const TTablaInforme& t : d.Tablas) {
      escribe(fila++, 0, t.titulo);
      for (const auto& f : t.filas) {
        // Cells past column 16384, the sheet's column limit, are dropped.
        for (std::size_t c = 0; c < f.size() && c < 16384; ++c)
          escribe(fila, static_cast<lxw_col_t>(c), f[c]);
        ++fila;
      }
      // Leaves one blank row before the next table's title.
      ++fila;
    }
    // workbook_close writes the file and frees the workbook whatever its result.
    return workbook_close(libro) == LXW_NO_ERROR || falla(QStringLiteral("write"));
  }
  const bool txt = ext == QLatin1String("txt"), csv = ext == QLatin1String("csv"),
             html = ext == QLatin1String("htm") || ext == QLatin1String("html");
  // Any other extension fails with "format" before a file is created.
  if (!txt && !csv && !html) return falla(QStringLiteral("format"));
  QFile f(ruta);
  // An existing file is truncated; these text formats take no progress and cannot be stopped.
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return falla(f.errorString());
  QTextStream s(&f);
  if (html) {
    s << "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" << Html(d.Titulo)
      << "</title></head><body>\n";
  }
  for (const TTablaInforme& t : d.Tablas) {
    if (html) {
      s << "<h2>" << Html(t.titulo) << "</h2>\n<table border=\"1\">\n";
    } else {
      s << (csv ? Csv(t.titulo) : plat::toQString(t.titulo)) << "\n";
    }
    for (const auto& fila : t.filas) {
      if (html) s << "<tr>";
      for (std::size_t c = 0; c < fila.size(); ++c) {
        if (html) {
          s << "<td>" << Html(fila[c]) << "</td>";
        } else {
          // The separator goes before every cell except the first.
          if (c) s << (csv ? "," : "\t");
          s << (csv ? Csv(fila[c]) : plat::toQString(fila[c]));
        }
      }
      s << (html ? "</tr>\n" : "\n");
    }
    s << (html ? "</table>\n" : "\n");
  }
  if (html) s << "</body></html>\n";
  s.flush();
  f.close();
  // Checked after close() so that a failed final write is reported with its error text.
  return f.error() == QFileDevice::NoError || falla(f.errorString());
}
