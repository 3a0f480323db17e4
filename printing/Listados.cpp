/*
 * Turns a TListado into report bands on a TDocumentoInforme. MaquetaListado sets the paper,
 * narrows the columns when asked (Estrechado) and hands the list to a Maquetador. The Maquetador
 * splits the columns into page-wide slices with TramosColumnas and writes every row once per
 * slice, starting a new page for each slice after the first. The page header is built on demand
 * through the callback the Maquetador installs on its band writer. The columns of the slice being
 * written are shared through tramo_, so Posiciones and everything that calls it only work while
 * Escribe runs.
 */
#include "printing/Listados.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace {

constexpr double kIzquierda = 5;  // left position of the first column

// A width in pixels wins; otherwise it is letters times the width of "O", with at least one
// letter, floored: Ancho 4 with anchoO 7.5 gives 30.
double AnchoColumna(const TColumnaListado& c, double anchoO) {
  if (c.AnchoPx > 0) return std::floor(c.AnchoPx);
  return std::floor(std::max(1, c.Ancho) * anchoO);
}

class Maquetador {
 public:
  // Measures the font once. anchoMaximo_ is 1.25 times the wider of "W" and "@", and the title
  // font is bold and 4 points larger, capped at 60.
  Maquetador(const TListado& l, TDocumentoInforme& doc, const TFuente& fuente, TMedidor& m)
      : l_(l), escritor_(doc), fuente_(fuente), m_(m) {
    anchoO_ = m_.Ancho(fuente_, "O");
    anchoMaximo_ = 1.25 * std::max(m_.Ancho(fuente_, "W"), m_.Ancho(fuente_, "@"));
    alto_ = m_.Alto(fuente_);
    pequena_ = FuenteInforme("Arial", 8);
    titulo_ = fuente_;
    titulo_.Tamano = std::min(fuente_.Tamano + 4, 60);
    titulo_.Estilo = EstiloNegrita;
    escritor_.Cabecera = [this](TEscritorBandas& e) { e.Escribe(Cabecera()); };
  }

  void Escribe() {
    const std::vector<std::vector<int>> tramos =
        TramosColumnas(l_, escritor_.AnchoColumna(), anchoO_);
    // A list without rows has no pages.
    if (l_.Filas.empty()) return;
    // Each slice goes through all the rows, so a list split into three slices prints its rows
    // three times.
    for (std::size_t t = 0; t < tramos.size(); ++t) {
      tramo_ = &tramos[t];
      if (t > 0) escritor_.NuevaPagina();
      for (std::size_t i = 0; i < l_.Filas.size(); ++i) {
        const TFilaListado& f = l_.Filas[i];
        if (!f.Maestro) {
          escritor_.Escribe(Fila(f));
          continue;
        }
        // A heading stays with its first line: no page ends on a heading and its titles.
        const TBanda maestro = Maestro(f);
        // Reserves room for the heading plus the next data row, measured by building that row's
        // band. A heading followed by another heading, or by nothing, reserves nothing.
        if (i + 1 < l_.Filas.size() && !l_.Filas[i + 1].Maestro)
          escritor_.Reserva(maestro.alto + Fila(l_.Filas[i + 1]).alto);
        escritor_.Escribe(maestro);
      }
    }
  }

 private:
  // The text as much of it as fits in a column of width w, leaving a little room before
  // the next column: a title that shows cut is cut in the PDF's text too, and two titles
  // never read as one word.
  std::string Corta(const std::string& texto, const TFuente& f, double w) const {
    // The gap is half an "O", or a quarter of the width for narrow columns: w 40 with anchoO 8
    // leaves 36, w 8 leaves 6.
    const double sitio = w - std::min(anchoO_ / 2, w / 4);
    if (texto.empty()) return texto;
    // Cheap first: no character is wider than this.
    if (static_cast<double>(texto.size()) * anchoMaximo_ * std::max(1, f.Tamano) <=
        sitio * std::max(1, fuente_.Tamano))
      return texto;
    if (m_.Ancho(f, texto) <= sitio) return texto;
    // Binary search for the longest prefix. A prefix of cabe characters fits and one of no
    // characters does not, so the loop ends when no is cabe + 1.
    std::size_t cabe = 0, no = texto.size();
    while (no - cabe > 1) {
      const std::size_t n = (cabe + no) / 2;
      if (m_.Ancho(f, std::string_view(texto).substr(0, n)) <= sitio)
        cabe = n;
      else
        no = n;
    }
    return texto.substr(0, cabe);
  }

  // The column titles of the current slice as a line of the band, at top y.
  void Titulos(TBanda& b, double y) const {
    for (const auto& [k, x, w] : Posiciones()) {
      const TColumnaListado& c = l_.Columnas[static_cast<std::size_t>(k)];
      TPrimitiva p = EtiquetaInforme(Corta(c.Titulo, fuente_, w), x, y, w, alto_ + 2, fuente_);
      p.alineacion = c.Alineacion;
      b.Pon(std::move(p));
    }
  }

  struct Posicion {
    int k;
    double x, w;
  };
  // Columns start at kIzquierda and sit side by side. Each width is clamped to what remains of the
  // writer's width, so a column past the right edge gets width 0. Dereferences tramo_.
  std::vector<Posicion> Posiciones() const {
    std::vector<Posicion> v;
    double x = kIzquierda;
    const double limite = escritor_.AnchoColumna();
    for (int k : *tramo_) {
      const double w = std::min(AnchoColumna(l_.Columnas[static_cast<std::size_t>(k)], anchoO_),
                                std::max(0.0, limite - x));
      v.push_back({k, x, w});
      x += w;
    }
    return v;
  }

  // Product at the top left and date at the top right in 8-point Arial, then the title, then the
  // school. With altoPeq 10, title height 20 and alto_ 14, these give title y 14, centre y 36 and
  // height 56, or 74 with the titles line at 58 over a rule at 73.
  TBanda Cabecera() const {
    TBanda b;
    const double ancho = escritor_.AnchoColumna();
    const double altoPeq = m_.Alto(pequena_);
    auto etiqueta = [&](const std::string& texto, double x, double y, const TFuente& f) {
      const double w = std::min(m_.Ancho(f, texto) + 2, std::max(0.0, ancho - x));
      b.Pon(EtiquetaInforme(texto, x, y, w, m_.Alto(f) + 2, f));
    };
    etiqueta(l_.Producto, 0, 0, pequena_);
    const double anchoFecha = m_.Ancho(pequena_, l_.FechaHora) + 2;
    etiqueta(l_.FechaHora, std::max(0.0, ancho - anchoFecha), 0, pequena_);
    const double yTitulo = altoPeq + 4;
    etiqueta(l_.Titulo, 0, yTitulo, titulo_);
    const double yCentro = yTitulo + m_.Alto(titulo_) + 2;
    etiqueta(l_.Centro, 0, yCentro, fuente_);
    b.alto = yCentro + alto_ + 6;
    if (!l_.TitulosEnMaestro) {
      b.alto += alto_ + 4;
      Titulos(b, b.alto - alto_ - 2);
      b.Pon(LineaInforme(0, b.alto - 1, ancho, b.alto - 1, TPluma::Solida));
    }
    return b;
  }

  TBanda Fila(const TFilaListado& f) const {
    TBanda b;
    b.alto = alto_ + 4;
    for (const auto& [k, x, w] : Posiciones()) {
      const auto i = static_cast<std::size_t>(k);
      // A cell past the row's end, or an empty one, draws nothing, but the band keeps the full row
      // height.
      if (i >= f.Celdas.size() || f.Celdas[i].empty()) continue;
      TFuente fuente = fuente_;
      // A cell in a font of its own stands on the row's baseline, not at its top.
      double baja = 0;
      if (l_.Columnas[i].Puntos > 0) {
        fuente.Tamano = l_.Columnas[i].Puntos;
        // Smaller type moves down by the difference of ascents and loses it from its height:
        // ascents 11 and 8 put the cell at y 5.
        baja = std::max(0.0, m_.Ascenso(fuente_) - m_.Ascenso(fuente));
      }
      TPrimitiva p = EtiquetaInforme(f.Celdas[i], x, 2 + baja, w, alto_ + 2 - baja, fuente);
      p.alineacion = l_.Columnas[i].Alineacion;
      b.Pon(std::move(p));
    }
    return b;
  }

  TBanda Maestro(const TFilaListado& f) const {
    TBanda b;
    TFuente negrita = fuente_;
    negrita.Estilo = EstiloNegrita;
    const double ancho = escritor_.AnchoColumna();
    double x = kIzquierda;
    for (const std::string& t : f.Celdas) {
      const double w = std::min(m_.Ancho(negrita, t) + 2, std::max(0.0, ancho - x));
      // Each heading takes its bold width plus 2, clamped to the page. Corta gets half an "O"
      // extra, so an unclamped text prints whole. The next text starts 3 "O" widths further on.
      b.Pon(EtiquetaInforme(Corta(t, negrita, w + anchoO_ / 2), x, 6, w, alto_ + 2, negrita));
      x += w + 3 * anchoO_;
    }
    b.alto = alto_ + 10;
    if (l_.TitulosEnMaestro) {
      Titulos(b, b.alto);
      b.alto += alto_ + 4;
      b.Pon(LineaInforme(kIzquierda, b.alto - 1, ancho, b.alto - 1, TPluma::Punteada));
    }
    return b;
  }

  // Held by reference. MaquetaListado keeps the narrowed copy alive for the whole Escribe call.
  const TListado& l_;
  TEscritorBandas escritor_;
  TFuente fuente_, pequena_, titulo_;
  TMedidor& m_;
  double anchoO_ = 8, alto_ = 14;
  double anchoMaximo_ = 16;  // above the width of any character of the report font
  const std::vector<int>* tramo_ = nullptr;
};

// The list with its columns narrowed to what they hold, when they are wider than the
// page (the columns given in pixels keep their width).
TListado Estrechado(const TListado& l, double anchoUtil, double anchoO) {
  // Nothing changes when the columns fit. Otherwise every column given in letters shrinks to its
  // longest content in characters (the title, or data cells with trailing spaces ignored), at
  // least 3 and never above its current width. For example, Ancho 40 with "Nombre" and an
  // 8-character longest cell gives 8.
  double total = kIzquierda;
  for (const TColumnaListado& c : l.Columnas) total += AnchoColumna(c, anchoO);
  TListado r = l;
  if (total <= anchoUtil + 1e-6) return r;
  for (std::size_t k = 0; k < r.Columnas.size(); ++k) {
    TColumnaListado& c = r.Columnas[k];
    if (c.AnchoPx > 0) continue;
    std::size_t contenido = c.Titulo.size();
    for (const TFilaListado& f : l.Filas) {
      if (f.Maestro || k >= f.Celdas.size()) continue;
      const std::string& t = f.Celdas[k];
      const std::size_t fin = t.find_last_not_of(' ');
      if (fin != std::string::npos) contenido = std::max(contenido, fin + 1);
    }
    c.Ancho =
        std::min(c.Ancho, std::max(3, static_cast<int>(std::min<std::size_t>(contenido, 999))));
  }
  return r;
}

}  // namespace

void AplicaPapel(TDocumentoInforme& doc, TPapelListado papel) {
  double ancho = papel.A3 ? 297 : 210;
  double alto = papel.A3 ? 420 : 297;
  if (papel.Apaisado) std::swap(ancho, alto);
  doc.AnchoMm = ancho;
  doc.AltoMm = alto;
}

std::string FechaHoraListado() {
  const std::time_t ahora = std::time(nullptr);
  std::tm local{};
  // A failed conversion gives an empty text. So does strftime returning 0.
  if (!localtime_r(&ahora, &local)) return {};
  char buf[32];
  const std::size_t n = std::strftime(buf, sizeof buf, "%d/%m/%Y %H:%M", &local);
  return std::string(buf, n);
}

std::vector<std::vector<int>> TramosColumnas(const TListado& l, double anchoUtil, double anchoO) {
  const int n = static_cast<int>(l.Columnas.size());
  std::vector<bool> clave(static_cast<std::size_t>(n), false);
  double anchoClaves = 0;
  for (int k : l.Claves)
    if (k >= 0 && k < n && !clave[static_cast<std::size_t>(k)]) {
      clave[static_cast<std::size_t>(k)] = true;
      anchoClaves += AnchoColumna(l.Columnas[static_cast<std::size_t>(k)], anchoO);
    }
  const double sitio = anchoUtil - kIzquierda - anchoClaves;
  // The other columns in runs that fit beside the keys; each slice in column order.
  std::vector<std::vector<int>> tramos;
  std::vector<int> actual;
  double usado = 0;
  // Merges the keys with the pending columns in column order. actual is ascending, so one cursor
  // walks it.
  auto cierra = [&] {
    std::vector<int> t;
    std::size_t i = 0;
    for (int k = 0; k < n; ++k) {
      if (clave[static_cast<std::size_t>(k)]) {
        t.push_back(k);
      } else if (i < actual.size() && actual[i] == k) {
        t.push_back(k);
        ++i;
      }
    }
    tramos.push_back(std::move(t));
    actual.clear();
    usado = 0;
  };
  for (int k = 0; k < n; ++k) {
    if (clave[static_cast<std::size_t>(k)]) continue;
    const double w = AnchoColumna(l.Columnas[static_cast<std::size_t>(k)], anchoO);
    // A column joins a non-empty run only if it fits, so a lone oversized column gets its own
    // slice. Room 395 with widths 200, 150 and 100 gives runs {200,150} and {100}.
    if (!actual.empty() && usado + w > sitio + 1e-6) cierra();
    actual.push_back(k);
    usado += w;
  }
  // Guarantees at least one slice, holding only the keys when no other column exists.
  if (!actual.empty() || tramos.empty()) cierra();
  return tramos;
}

TDocumentoInforme MaquetaListado(const TListado& l, TPapelListado papel, const TFuente& fuente,
                                 TMedidor& medidor) {
  TDocumentoInforme doc;
  doc.Titulo = l.Titulo;
  AplicaPapel(doc, papel);
  if (l.EstrechaColumnas) {
    const TListado estrecho = Estrechado(l, doc.AnchoUtil(), medidor.Ancho(fuente, "O"));
    Maquetador(estrecho, doc, fuente, medidor).Escribe();
  } else {
    Maquetador(l, doc, fuente, medidor).Escribe();
  }
  // Built from the original list: every column title, then each row's cells as given, master rows
  // included.
  TTablaInforme tabla;
  tabla.titulo = l.Titulo;
  std::vector<std::string> titulos;
  for (const TColumnaListado& c : l.Columnas) titulos.push_back(c.Titulo);
  tabla.filas.push_back(std::move(titulos));
  for (const TFilaListado& f : l.Filas) tabla.filas.push_back(f.Celdas);
  doc.Tablas.push_back(std::move(tabla));
  return doc;
}
