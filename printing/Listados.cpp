#include "printing/Listados.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace {

constexpr double kIzquierda = 5;  // left position of the first column

double AnchoColumna(const TColumnaListado& c, double anchoO) {
  if (c.AnchoPx > 0) return std::floor(c.AnchoPx);
  return std::floor(std::max(1, c.Ancho) * anchoO);
}

class Maquetador {
 public:
  Maquetador(const TListado& l, TDocumentoInforme& doc, const TFuente& fuente, TMedidor& m)
      : l_(l), escritor_(doc), fuente_(fuente), m_(m) {
    anchoO_ = m_.Ancho(fuente_, "O");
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
    for (std::size_t t = 0; t < tramos.size(); ++t) {
      tramo_ = &tramos[t];
      if (t > 0) escritor_.NuevaPagina();
      if (l_.Filas.empty()) {
        // The header alone, so that the preview shows what was asked for.
        escritor_.Escribe(TBanda{});
        continue;
      }
      for (const TFilaListado& f : l_.Filas) escritor_.Escribe(f.Maestro ? Maestro(f) : Fila(f));
    }
  }

 private:
  // The column titles of the current slice as a line of the band, at top y.
  void Titulos(TBanda& b, double y) const {
    for (const auto& [k, x, w] : Posiciones())
      b.Pon(EtiquetaInforme(l_.Columnas[static_cast<std::size_t>(k)].Titulo, x, y, w, alto_ + 2,
                            fuente_));
  }

  struct Posicion {
    int k;
    double x, w;
  };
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
      if (i >= f.Celdas.size() || f.Celdas[i].empty()) continue;
      TFuente fuente = fuente_;
      if (l_.Columnas[i].Puntos > 0) fuente.Tamano = l_.Columnas[i].Puntos;
      b.Pon(EtiquetaInforme(f.Celdas[i], x, 2, w, alto_ + 2, fuente));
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
      b.Pon(EtiquetaInforme(t, x, 6, w, alto_ + 2, negrita));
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

  const TListado& l_;
  TEscritorBandas escritor_;
  TFuente fuente_, pequena_, titulo_;
  TMedidor& m_;
  double anchoO_ = 8, alto_ = 14;
  const std::vector<int>* tramo_ = nullptr;
};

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
  if (!localtime_r(&ahora, &local)) return {};
  char buf[32];
  const std::size_t n = std::strftime(buf, sizeof buf, "%d/%m/%Y %H:%M", &local);
  return std::string(buf, n);
}

std::vector<std::vector<int>> TramosColumnas(const TListado& l, double anchoUtil, double anchoO) {
  const int n = static_cast<int>(l.Columnas.size());
  const int fijas = std::clamp(l.ColumnasFijas, 0, n);
  std::vector<int> base;
  double anchoFijas = 0;
  for (int k = 0; k < fijas; ++k) {
    base.push_back(k);
    anchoFijas += AnchoColumna(l.Columnas[static_cast<std::size_t>(k)], anchoO);
  }
  const double sitio = anchoUtil - kIzquierda - anchoFijas;
  std::vector<std::vector<int>> tramos;
  std::vector<int> actual = base;
  double usado = 0;
  for (int k = fijas; k < n; ++k) {
    const double w = AnchoColumna(l.Columnas[static_cast<std::size_t>(k)], anchoO);
    if (actual.size() > base.size() && usado + w > sitio + 1e-6) {
      tramos.push_back(actual);
      actual = base;
      usado = 0;
    }
    actual.push_back(k);
    usado += w;
  }
  if (actual.size() > base.size() || tramos.empty()) tramos.push_back(actual);
  return tramos;
}

TDocumentoInforme MaquetaListado(const TListado& l, TPapelListado papel, const TFuente& fuente,
                                 TMedidor& medidor) {
  TDocumentoInforme doc;
  doc.Titulo = l.Titulo;
  AplicaPapel(doc, papel);
  Maquetador(l, doc, fuente, medidor).Escribe();
  TTablaInforme tabla;
  tabla.titulo = l.Titulo;
  std::vector<std::string> titulos;
  for (const TColumnaListado& c : l.Columnas) titulos.push_back(c.Titulo);
  tabla.filas.push_back(std::move(titulos));
  for (const TFilaListado& f : l.Filas) tabla.filas.push_back(f.Celdas);
  doc.Tablas.push_back(std::move(tabla));
  return doc;
}
