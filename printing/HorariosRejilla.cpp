// All timetables of a list view in one grid: one row per timetable, the days and hours
// across, cut into slices as wide as the page; each slice starts on a new page with its
// own day and hour headers and runs over every row again.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "editing/Edicion.h"
#include "files/Config.h"
#include "files/NombreCentro.h"
#include "model/Bloques.h"
#include "platform/FixedText.h"
#include "printing/CeldaInforme.h"
#include "printing/Horarios.h"
#include "solution/TextoCelda.h"

namespace {

// Upper bound on cells per row. It also serves as the answer of CeldasPorFilaRejilla when there is
// nothing to print.
inline constexpr int MaxCeldasFila = 140;

// Reads a fixed-width char field up to its first NUL, or all ancho chars when the field has none.
std::string Campo(const char* texto, std::size_t ancho) {
  return std::string(texto, strnlen(texto, ancho));
}

// The entity a session piece counts for in this kind: kind 4 teachers, 5 groups, any other rooms.
// EscribeCelda skips pieces whose result is not the row's entity.
int Efectiva(int kind, int pieza) {
  if (kind == 4) return ProfesorEfectivo(pieza);
  if (kind == 5) return GrupoEfectivo(pieza);
  return AulaEfectiva(pieza);
}

// The name column: the widest name of the table (teachers' names, the others'
// abbreviations) and its margin.
double AnchoColumnaNombres(int kind, const TEntidad* tabla, const TFuente& fuente, TMedidor& m) {
  // Entries whose id is Ninguno take no width. With no names the column is still 20 px; a widest
  // name of 85 px gives 95 px.
  double ancho = 0;
  for (int i = 0; i < NumEntidades(tabla); ++i) {
    if (tabla[i].id == Ninguno) continue;
    const std::string t = kind == 4 ? Campo(tabla[i].NOMBRE, 41) : Campo(tabla[i].ABREV, 5);
    ancho = std::max(ancho, m.Ancho(fuente, t));
  }
  return std::max(20.0, ancho + 10);
}

// How many cells a row of the page holds beside the name column.
int CeldasQueCaben(double anchoUtil, double nombreCol, double anchoCol) {
  // For example, 718 px of page, a 95 px name column and 60 px cells give floor(623 / 60) = 10
  // cells.
  const double util = anchoUtil - nombreCol;
  return util > 0 ? static_cast<int>(std::floor(util / anchoCol)) : 0;
}

// Holds references to the layout, selection, entity list and measurer, which must outlive it. doc_
// is declared before escritor_, so it is built before escritor_ binds to it.
class InformeRejilla {
 public:
  InformeRejilla(int kind, TConfigCelda& c, const TSeleccionImpresion& sel,
                 const std::vector<int>& entidades, TMedidor& m)
      : kind_(kind),
        c_(c),
        sel_(sel),
        entidades_(entidades),
        m_(m),
        tabla_(TablaDeInforme(kind)),
        escritor_(doc_) {}

  // Moves doc_ out, so it is called once per object.
  TDocumentoInforme Hace(std::string* error, std::string* defecto);

 private:
  void Cabecera(TEscritorBandas& w);
  void Fila(int posicion);
  int EscribeCelda(TBanda& b, int pieza, int dia, int sub, int R, int entidad, int j);
  // Left edge of cell j of the slice, floored to a whole pixel. With a 95 px name column and 60 px
  // cells, j = 2 gives floor(120 + 95 + 2) = 217.
  double X(int j) const { return std::floor(j * anchoCol_ + nombreCol_ + 2); }

  int kind_;
  TConfigCelda& c_;
  const TSeleccionImpresion& sel_;
  const std::vector<int>& entidades_;
  TMedidor& m_;
  const TEntidad* tabla_;
  TDocumentoInforme doc_;
  TEscritorBandas escritor_;
  bool color_ = true;
  TFuente otros_;
  double altoTexto_ = 0, altoFila_ = 0, anchoCol_ = 0, nombreCol_ = 0, altoCabecera_ = 0;
  // corte_ is the slice being written; Cabecera and Fila both read it, and Hace's loop advances
  // it.
  int primera_ = 1, horas_ = 1, celdasFila_ = 1, corte_ = 0, cortes_ = 1;
  int primeraMitad_ = 1, segundaMitad_ = 0;
  // The export row that Fila fills with the current cell texts; Hace points it at the row's entry
  // before each call.
  std::vector<std::string>* filaTabla_ = nullptr;
};

TDocumentoInforme InformeRejilla::Hace(std::string* error, std::string* defecto) {
  doc_.AnchoMm = sel_.Ancho;
  doc_.AltoMm = sel_.Alto;
  doc_.MargenSupMm = sel_.MargenSup;
  doc_.MargenIzqMm = sel_.MargenIzq;
  doc_.MargenInfMm = sel_.MargenInf;
  doc_.MargenDerMm = sel_.MargenDer;
  doc_.Columnas = 1;
  doc_.Titulo = "Horarios";
  // Without a table, hours or days, the document keeps its paper and margins but has no pages.
  if (!tabla_ || !RecortaHoras(c_) || NumDias <= 0) return std::move(doc_);
  color_ = c_.VerColor && !c_.Borrador;
  otros_ = c_.Fuentes[FuenteOtrosTextos];
  if (!color_) otros_.Color = ColorNegro;
  altoTexto_ = m_.Alto(otros_) + 2;
  const int medias = 1 + (UsarMediasHoras ? 1 : 0);
  // Each half hour repeats the line block. For example, 3 lines of 14 px with halves gives 3 × 14
  // × 2 + 4 = 88.
  altoFila_ = c_.NumLineas * c_.AltoLinea * medias + 4;
  anchoCol_ = c_.AnchoCelda + 4;
  nombreCol_ = AnchoColumnaNombres(kind_, tabla_, otros_, m_);
  primera_ = c_.PrimeraHora;
  horas_ = c_.UltimaHora - c_.PrimeraHora + 1;
  celdasFila_ = CeldasQueCaben(doc_.AnchoUtil(), nombreCol_, anchoCol_);
  if (celdasFila_ < 1) {
    if (error) *error = "SPaginaEstrecha";
    if (defecto) *defecto = "La p\xE1gina es demasiado estrecha para una celda del horario.";
    doc_.Paginas.clear();
    return std::move(doc_);
  }
  celdasFila_ = std::min(celdasFila_, MaxCeldasFila);
  // Rounds up. For example, 5 days × 6 hours = 30 cells at 10 per row gives 3 slices; 32 cells
  // gives 4.
  cortes_ = (NumDias * horas_ + celdasFila_ - 1) / celdasFila_;
  primeraMitad_ = c_.NumLineas;
  segundaMitad_ = UsarMediasHoras ? c_.NumLineas : 0;
  // Room for the title labels (at y 1, 18 and 37) plus the day and hour header lines.
  altoCabecera_ = std::floor(2 * altoTexto_ + 60);
  // Set only after every size is known, because the writer calls it when the first band opens a
  // page.
  escritor_.Cabecera = [this](TEscritorBandas& w) { Cabecera(w); };

  TTablaInforme tabla;
  tabla.titulo = doc_.Titulo;
  {
    std::vector<std::string> cab{""};
    // TablaHoras has two rows per hour, so hour h is row 2 × (h − 1). The export header lists
    // every cell of every slice.
    for (int d = 0; d < NumDias; ++d)
      for (int t = 0; t < horas_; ++t)
        cab.push_back(Campo(NombresDias[d], 21) + " " +
                      Campo(TablaHoras[2 * (primera_ + t - 1)].Texto, 21));
    tabla.filas.push_back(cab);
  }
  std::vector<std::vector<std::string>> filas(entidades_.size());
  for (corte_ = 0; corte_ < cortes_; ++corte_) {
    // The first page opens on the first Escribe, so a selection that matches no row leaves the
    // document without pages.
    if (corte_ > 0) escritor_.NuevaPagina();
    int contador = 0;
    for (std::size_t pos = 0; pos < entidades_.size(); ++pos) {
      // Counted before the range check, so Desde and Hasta are 1-based positions in the list view.
      ++contador;
      const int e = entidades_[pos];
      if (!EnRango(e, NumEntidades(tabla_))) continue;
      // Only one filter applies: a range when both ends are set, otherwise the abbreviation list,
      // otherwise (teachers only) the department.
      if (sel_.Desde > 0 && sel_.Hasta > 0) {
        if (contador < sel_.Desde || contador > sel_.Hasta) continue;
      } else if (!sel_.Abreviaturas.empty()) {
        // The abbreviation is searched between commas, so it matches whole entries only when the
        // list is comma-delimited at both ends.
        if (sel_.Abreviaturas.find("," + Campo(tabla_[e].ABREV, 5) + ",") == std::string::npos)
          continue;
      } else if (kind_ == 4 && !sel_.Departamento.empty()) {
        if (!MismoDepartamento(Campo(tabla_[e].TEXTO, 41), sel_.Departamento)) continue;
      }
      // The name goes into the export row once; later slices only add cells.
      if (filas[pos].empty())
        filas[pos].push_back(kind_ == 4 ? Campo(tabla_[e].NOMBRE, 41) : Campo(tabla_[e].ABREV, 5));
      filaTabla_ = &filas[pos];
      Fila(static_cast<int>(pos));
    }
  }
  // Rows the filters skipped stay empty and are left out of the table.
  for (auto& f : filas)
    if (!f.empty()) tabla.filas.push_back(std::move(f));
  doc_.Tablas.push_back(std::move(tabla));
  return std::move(doc_);
}

void InformeRejilla::Cabecera(TEscritorBandas& w) {
  TBanda b;
  b.alto = altoCabecera_;
  const TFuente arial8 = FuenteInforme("Arial", 8), arial10 = FuenteInforme("Arial", 10);
  const double ancho = w.AnchoColumna();
  auto etiqueta = [&](std::string t, double x, double y, const TFuente& f) {
    // The label is as wide as its text plus 2, clipped to what remains of the column, and never
    // negative.
    const double wt = std::min(m_.Ancho(f, t) + 2, std::max(0.0, ancho - x));
    b.Pon(EtiquetaInforme(std::move(t), x, y, wt, m_.Alto(f) + 2, f));
  };
  etiqueta(EtiquetaProducto, 1, 1, arial8);
  {
    // conPagina makes the writer append the page number. The width leaves room for four digits.
    TPrimitiva p = EtiquetaInforme("P.: ", 264, 0, m_.Ancho(arial10, "P.: 0000") + 2,
                                   m_.Alto(arial10) + 2, arial10);
    p.conPagina = true;
    b.Pon(std::move(p));
  }
  const char* quien = kind_ == 4 ? TituloProfesor : kind_ == 5 ? TituloGrupo : TituloAula;
  etiqueta(Campo(TituloHorario, 21) + " x " + Campo(quien, 21), 0, 18, arial10);
  etiqueta(Campo(NombreCentro, sizeof NombreCentro), 0, 37, arial10);
  const int32_t fondo = c_.Borrador ? ColorBlanco : ColorGrisCabecera;
  for (int j = 0; j < celdasFila_; ++j) {
    const int celda = corte_ * celdasFila_ + j;
    // The cell's index across all days. With 6 hours, slice 1 and 10 cells per row, j = 3 is cell
    // 13: day 2, hour index 1.
    const int dia = celda / horas_, t = celda % horas_;
    // The last slice may run past the last day.
    if (dia >= NumDias) continue;
    const double x = X(j);
    // A day label starts at a day's first hour or at a slice's first cell. At j = 0 and t = 1 with
    // 6 hours it spans 5 cells.
    if (j == 0 || t == 0) {
      double wd = horas_ * anchoCol_;
      if (j == 0 && t >= 1) wd = (horas_ - t) * anchoCol_;
      // Clipped at the slice's end. With 10 cells, j = 8 leaves 2 cells.
      wd = std::min(wd, (celdasFila_ - j) * anchoCol_);
      TPrimitiva p =
          EtiquetaInforme(" " + Campo(NombresDias[dia], 21), x, altoCabecera_ - 2 * altoTexto_ - 4,
                          wd - 4, altoTexto_ - 4, otros_);
      p.opaco = true;
      p.fondo = fondo;
      b.Pon(std::move(p));
    }
    // Guarded against hours beyond the table; such a cell's header gets a blank.
    const int fila = 2 * (primera_ + t - 1);
    TPrimitiva h = EtiquetaInforme(
        " " + (fila < NumFilasHora ? Campo(TablaHoras[fila].Texto, 21) : std::string()), x,
        altoCabecera_ - altoTexto_ - 2, anchoCol_ - 4, altoTexto_ - 4, otros_);
    h.opaco = true;
    h.fondo = fondo;
    b.Pon(std::move(h));
  }
  w.Escribe(b);
}

// One band per entity for the current slice: the name box, then each cell's frames, boxes and
// texts.
void InformeRejilla::Fila(int posicion) {
  const int E = entidades_[static_cast<std::size_t>(posicion)];
  TBanda b;
  b.alto = altoFila_ + 3;
  {
    TPrimitiva n = EtiquetaInforme(
        " " + (kind_ == 4 ? Campo(tabla_[E].NOMBRE, 41) : Campo(tabla_[E].ABREV, 5)), 0, 2,
        nombreCol_ - 4, altoTexto_, otros_);
    n.opaco = true;
    n.fondo = c_.Borrador ? ColorBlanco : ColorGrisCabecera;
    b.Pon(std::move(n));
  }
  const TPluma pluma = !c_.DibujarLineas ? TPluma::Ninguna
                       : c_.Borrador     ? TPluma::Punteada
                                         : TPluma::Solida;
  const bool medias = UsarMediasHoras != 0;
  for (int j = 0; j < celdasFila_; ++j) {
    const int celda = corte_ * celdasFila_ + j;
    const int dia = celda / horas_;
    if (dia >= NumDias) continue;
    const double x = X(j);
    // The TablaHoras and day-table row of the cell's first half.
    const int R = 2 * (celda % horas_ + primera_ - 1);
    // Marks where this cell's primitives begin, so TextosDeCelda reads this cell only.
    const std::size_t inicio = b.elementos.size();
    const double altoMitad = (altoFila_ - 2) / 2;
    // The frames first, then the boxes and texts over them.
    TPrimitiva marco1 =
        CajaInforme(x, 2, anchoCol_ - 4, medias ? altoMitad : altoFila_ - 2, ColorBlanco, 0, pluma);
    // Kept so the frame can later be stretched, or have the second half's frame inserted after it.
    const std::size_t iMarco1 = b.elementos.size();
    b.Pon(marco1);
    TTablaDia dias;
    LlenaTablaDia(tabla_, E, dia, dias);
    const int T1 = BuscaTextoLibre(dia, R, tabla_, E);
    const int T2 = medias ? BuscaTextoLibre(dia, R + 1, tabla_, E) : -1;
    // Writes at most 5 lines, in black whatever the colour setting. Line k is placed at k line
    // heights, so a second-half text starts below the first half's lines.
    auto textoLibre = [&](int texto, int desde, int hasta) {
      const TTextoLibre* t = TextoLibre(texto);
      if (!t) return;
      for (int k = desde; k < hasta && k - desde < 5; ++k) {
        TFuente f = otros_;
        f.Color = ColorNegro;
        b.Pon(EtiquetaInforme(Campo(t->Lineas[k - desde], 26), j * anchoCol_ + nombreCol_ + 5,
                              k * c_.AltoLinea + 5, anchoCol_ - 7, c_.AltoLinea, f));
      }
    };
    // The sessions of a half in the order the screen's cell lists them.
    auto sesiones = [&](int fila, int desde, int hasta) {
      // Each day spans NumHoras × 2 half-hour slots.
      const int slot = dia * NumHoras * 2 + fila;
      int cuenta = desde;
      if (cuenta < hasta)
        RecorreCelda(dias, fila, slot, [&](int q) {
          const int res = EscribeCelda(b, q, dia, cuenta, fila, E, j);
          if (res == 1) ++cuenta;
          if (cuenta >= hasta) return TPasoCelda::Fin;
          return res == -2 ? TPasoCelda::FinAnillo : TPasoCelda::Sigue;
        });
      // A half with no session of this entity still gets its blank box and availability mark.
      if (cuenta == desde) EscribeCelda(b, -1, dia, desde, fila, E, j);
    };
    // The piece in layer 0 at this row, or −1 beyond the day table.
    const int capa0R = R < MediasDiaMax ? dias.Pieza[0][R] : -1;
    // A free text is shown only where no session holds layer 0.
    if (capa0R < 0 && T1 >= 0) {
      b.Pon(CajaInforme(x + 1, 3, anchoCol_ - 6, c_.AltoLinea, ColorBlanco, 0, TPluma::Ninguna));
      textoLibre(T1, 0, primeraMitad_);
    } else {
      sesiones(R, 0, primeraMitad_);
    }
    if (medias) {
      const int capa0S = R + 1 < MediasDiaMax ? dias.Pieza[0][R + 1] : -1;
      const int slot = dia * NumHoras * 2 + R;
      // When both halves hold matching layer-0 sessions and the second half has no free text, the
      // cell is drawn as one frame of full height, and the second half is not written.
      if (T2 < 0 && capa0R >= 0 && capa0S >= 0 &&
          MismasLineasBloques(capa0R, capa0S, slot, slot + 1)) {
        b.elementos[iMarco1].r.h = altoFila_ - 2;
      } else {
        // The second half's frame goes under the first half's boxes.
        b.elementos.insert(
            b.elementos.begin() + static_cast<std::ptrdiff_t>(iMarco1) + 1,
            CajaInforme(x, altoMitad + 2, anchoCol_ - 4, altoMitad, ColorBlanco, 0, pluma));
        if (capa0S < 0 && T2 >= 0)
          textoLibre(T2, primeraMitad_, primeraMitad_ + segundaMitad_);
        else
          sesiones(R + 1, primeraMitad_, primeraMitad_ + segundaMitad_);
      }
    }
    const std::string texto = TextosDeCelda(b.elementos, inicio);
    if (filaTabla_) {
      // Column 0 is the name, so cell 13 goes to column 14; the row grows to hold it.
      const std::size_t col = static_cast<std::size_t>(celda) + 1;
      if (filaTabla_->size() <= col) filaTabla_->resize(col + 1);
      (*filaTabla_)[col] = texto;
    }
  }
  escritor_.Escribe(b);
}

// Returns 1 when it wrote a session line, −1 for a piece of another entity, and −2 to stop the
// half.
int InformeRejilla::EscribeCelda(TBanda& b, int pieza, int dia, int sub, int R, int E, int j) {
  // Accumulated groups show a teacher's session on the first line of each half only.
  if (kind_ == 4 && c_.AcumularGrupos && sub > 0 && sub != primeraMitad_) return -2;
  const double x = X(j);
  const double y = sub * c_.AltoLinea;
  const bool primeraDeMitad = sub == 0 || (segundaMitad_ > 0 && sub == primeraMitad_);
  // A pixel short of the frame's right line, which a box as wide would half cover.
  auto caja = [&](int32_t color, int estilo) {
    b.Pon(CajaInforme(x + 1, c_.AltoLinea * sub + 3, anchoCol_ - 6, c_.AltoLinea, color, estilo,
                      TPluma::Ninguna));
  };
  auto elemento = [&](int e, std::string texto, int32_t colorTexto) {
    const TRectElemento& re = c_.RectElemento[e];
    TFuente f = c_.Fuentes[e];
    f.Color = colorTexto;
    b.Pon(EtiquetaInforme(std::move(texto), x + 5 + re.Left, y + 4 + re.Top, re.Right - re.Left - 1,
                          c_.AltoLinea, f));
  };
  const char marca = CodigoDisponibilidad(tabla_, E, dia, R);
  if (pieza < 0) {
    if (sub == 0) caja(ColorBlanco, 0);
    if (primeraDeMitad)
      for (int e = 0; e < MaxElementosCelda; ++e)
        if (CodigoEnUso(c_.CodigoElemento[e]) && CodigoEs(c_.CodigoElemento[e], "Pref"))
          elemento(e, std::string(1, marca), ColorNegro);
    return -2;
  }
  if (Efectiva(kind_, pieza) != E) return -1;
  const TAspectoSesion aspecto = AspectoSesion(pieza, color_);
  caja(aspecto.fondo, aspecto.estilo);
  const int32_t colorTexto = aspecto.texto;
  const TContextoElemento ctx = ContextoCelda(tabla_, E, dia, R, c_.AcumularGrupos != 0, marca);
  for (int e = 0; e < MaxElementosCelda; ++e) {
    const char* codigo = c_.CodigoElemento[e];
    if (!CodigoEnUso(codigo)) continue;
    std::string texto;
    // Availability, time and duration appear only on the first line of each half; other element
    // codes repeat on every line.
    if (CodigoEs(codigo, "Pref")) {
      if (primeraDeMitad) texto = std::string(1, marca);
    } else if (CodigoEs(codigo, "Hora")) {
      // The second half shows the time at which the half ends.
      const int fila = sub == 0 ? R : R + 1;
      if (primeraDeMitad && fila < NumFilasHora) texto = Campo(TablaHoras[fila].Inicio, 10);
    } else if (CodigoEs(codigo, "Dura")) {
      if (primeraDeMitad && R < NumFilasHora) {
        // With half hours, both rows' durations are added; for example, 30 and 25 give "[55m]".
        int minutos = std::atoi(TablaHoras[R].Duracion);
        if (UsarMediasHoras && R + 1 < NumFilasHora)
          minutos += std::atoi(TablaHoras[R + 1].Duracion);
        char buf[24];
        std::snprintf(buf, sizeof buf, "[%dm]", minutos);
        texto = buf;
      }
    } else {
      texto = TextoElemento(codigo, pieza, ctx);
    }
    elemento(e, std::move(texto), colorTexto);
  }
  return 1;
}

}  // namespace

int CeldasPorFilaRejilla(int kind, const TConfigCelda& config, const TSeleccionImpresion& sel,
                         TMedidor& m) {
  // A copy, because RecortaHoras stores the clipped range back; the caller's layout stays
  // unchanged.
  TConfigCelda c = config;
  const TEntidad* tabla = TablaDeInforme(kind);
  // Nothing to print prints nothing: no paper is too narrow for it.
  if (kind < 4 || !tabla || !RecortaHoras(c) || NumDias <= 0) return MaxCeldasFila;
  TDocumentoInforme medidas;
  medidas.AnchoMm = sel.Ancho;
  medidas.AltoMm = sel.Alto;
  medidas.MargenIzqMm = sel.MargenIzq;
  medidas.MargenDerMm = sel.MargenDer;
  const TFuente& otros = c.Fuentes[FuenteOtrosTextos];
  // The same name column and cell width as Hace, so the two counts agree for the same paper.
  const int n = CeldasQueCaben(medidas.AnchoUtil(), AnchoColumnaNombres(kind, tabla, otros, m),
                               c.AnchoCelda + 4);
  return std::min(n, MaxCeldasFila);
}

TDocumentoInforme InformeHorariosRejilla(int kind, TConfigCelda& config,
                                         const TSeleccionImpresion& sel,
                                         const std::vector<int>& entidades, TMedidor& medidor,
                                         std::string* error, std::string* defecto) {
  // Cleared so a message from an earlier call does not survive a successful one; defecto is not
  // cleared.
  if (error) error->clear();
  InformeRejilla informe(kind, config, sel, entidades, medidor);
  return informe.Hace(error, defecto);
}
