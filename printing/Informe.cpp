/*
 * Builds the primitives of a report and lays bands down the columns and pages of a document. The
 * builders only fill a primitive in band coordinates. TEscritorBandas keeps the current page,
 * column and height used. NuevaPagina, and a full last column, only mark a page as pending; the
 * next Escribe opens it, runs the Cabecera callback, and then places the band, shifted by the
 * margins and the column's offset. The header's height is recorded so that later columns of that
 * page start below it.
 */
#include "printing/Informe.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/FixedText.h"

double TDocumentoInforme::AnchoUtil() const {
  // Clamped at zero when the margins exceed the paper. For example, 210 − 10 − 10 = 190 mm gives
  // about 718 px.
  return std::max(0.0, MmAPixeles(AnchoMm - MargenIzqMm - MargenDerMm));
}

double TDocumentoInforme::AltoUtil() const {
  return std::max(0.0, MmAPixeles(AltoMm - MargenSupMm - MargenInfMm));
}

TFuente FuenteInforme(const char* nombre, int puntos) {
  TFuente f = FuenteDefecto();
  plat::setField(f.Nombre, nombre);
  f.Tamano = puntos;
  f.Color = ColorNegro;
  f.Estilo = 0;
  return f;
}

TPrimitiva EtiquetaInforme(std::string texto, double x, double y, double w, double h,
                           const TFuente& fuente) {
  TPrimitiva p;
  p.tipo = TPrimitiva::Texto;
  p.r = {x, y, w, h};
  p.texto = std::move(texto);
  p.fuente = fuente;
  return p;
}

TPrimitiva CajaInforme(double x, double y, double w, double h, int32_t color, int estilo,
                       TPluma pluma) {
  TPrimitiva p;
  p.tipo = TPrimitiva::Caja;
  p.r = {x, y, w, h};
  p.colorBrocha = color;
  // Brush styles outside 0 .. 7 are pulled to the nearest end of that range.
  p.estiloBrocha = std::clamp(estilo, 0, 7);
  p.pluma = pluma;
  return p;
}

TPrimitiva LineaInforme(double x1, double y1, double x2, double y2, TPluma pluma) {
  TPrimitiva p;
  p.tipo = TPrimitiva::Linea;
  // A line is kept as its start point plus the offset to its end.
  p.r = {x1, y1, x2 - x1, y2 - y1};
  p.pluma = pluma;
  return p;
}

TEscritorBandas::TEscritorBandas(TDocumentoInforme& doc) : doc_(doc) {}

double TEscritorBandas::AnchoColumna() const {
  // Columnas below 1 counts as one column.
  const int n = std::max(1, doc_.Columnas);
  return doc_.AnchoUtil() / n;
}

bool TEscritorBandas::Cabe(double alto) const {
  // A pending page counts as fitting, because the band would open a fresh page.
  return pendiente_ || y_ + alto <= doc_.AltoUtil() + 1e-6;
}

void TEscritorBandas::AbrePagina() {
  doc_.Paginas.emplace_back();
  ++pagina_;
  columna_ = 0;
  y_ = 0;
  cabeceraAlto_ = 0;
  pendiente_ = false;
  // While the header runs, enCabecera_ makes Escribe skip the overflow check and record each
  // header band's height in cabeceraAlto_.
  if (Cabecera && !enCabecera_) {
    enCabecera_ = true;
    Cabecera(*this);
    enCabecera_ = false;
  }
}

void TEscritorBandas::Reserva(double alto) {
  if (pendiente_ || enCabecera_) return;
  // A column holding nothing but the page header never moves on, so an oversized group still gets
  // placed.
  const bool vacia = y_ <= cabeceraAlto_ + 1e-6;
  if (!vacia && y_ + alto > doc_.AltoUtil() + 1e-6) NuevaColumna();
}

void TEscritorBandas::NuevaPagina() {
  pendiente_ = true;
}

void TEscritorBandas::NuevaColumna() {
  if (pendiente_) return;
  if (columna_ + 1 < std::max(1, doc_.Columnas)) {
    ++columna_;
    y_ = 0;
    // The header of the page stands over every column.
    if (!doc_.Paginas.empty() && cabeceraAlto_ > 0) y_ = cabeceraAlto_;
    return;
  }
  // After the last column, the page is only marked; the next Escribe opens it.
  pendiente_ = true;
}

void TEscritorBandas::Escribe(const TBanda& banda) {
  if (pendiente_) AbrePagina();
  const bool vacia = y_ <= (enCabecera_ ? 0 : cabeceraAlto_) + 1e-6;
  // A band taller than the page still lands in an empty column, which avoids opening new pages
  // without end.
  if (!enCabecera_ && !vacia && y_ + banda.alto > doc_.AltoUtil() + 1e-6) {
    NuevaColumna();
    if (pendiente_) AbrePagina();
  }
  const double x0 = MmAPixeles(doc_.MargenIzqMm) + columna_ * AnchoColumna();
  const double y0 = MmAPixeles(doc_.MargenSupMm) + y_;
  auto& destino = doc_.Paginas.back().elementos;
  // Each primitive is copied and shifted, so the caller's band stays unchanged.
  for (TPrimitiva p : banda.elementos) {
    p.r.x += x0;
    p.r.y += y0;
    if (p.conPagina) {
      p.texto += std::to_string(pagina_);
      p.conPagina = false;
    }
    destino.push_back(std::move(p));
  }
  y_ += banda.alto;
  if (enCabecera_) cabeceraAlto_ = y_;
}
