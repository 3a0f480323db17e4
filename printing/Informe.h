// Printed reports as plain data: a document is a paper size, margins and pages of text
// boxes, filled boxes and lines placed in report pixels (1/96 inch) from the top-left
// corner of the sheet. A report is laid out once into a document; the preview, the
// printer and every export replay that same document, so they agree with each other and
// tests read the primitives. Fonts are measured through TMedidor, which the windows'
// side implements, so layout runs without a display.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "files/ConfigCelda.h"

inline constexpr double PixelesPorPulgada = 96.0;
inline constexpr double PixelesPorMm = PixelesPorPulgada / 25.4;

inline double MmAPixeles(double mm) {
  return mm * PixelesPorMm;
}

struct TRectInforme {
  double x = 0, y = 0, w = 0, h = 0;
};

enum class TPluma : uint8_t { Solida, Punteada, Ninguna };
enum class TAlineacion : uint8_t { Izquierda, Centro, Derecha };

// Frame sides of a text box.
inline constexpr uint8_t MarcoArriba = 1;
inline constexpr uint8_t MarcoAbajo = 2;
inline constexpr uint8_t MarcoIzquierda = 4;
inline constexpr uint8_t MarcoDerecha = 8;
inline constexpr uint8_t MarcoTodos = 15;

inline constexpr int32_t ColorBlanco = 0xFFFFFF;  // colours are 0x00BBGGRR
inline constexpr int32_t ColorNegro = 0;
inline constexpr int32_t ColorGrisCabecera = 0xC0C0C0;

// One thing drawn on a page, in the order of the page's list (later ones on top).
struct TPrimitiva {
  enum Tipo : uint8_t { Texto, Caja, Linea };
  Tipo tipo = Texto;
  TRectInforme r;  // a line runs from (x, y) to (x + w, y + h)
  // Texto: the text (Windows-1252) in its font (Color is the text colour), clipped to r.
  std::string texto;
  TFuente fuente;
  bool opaco = false;  // the background filled with fondo
  int32_t fondo = ColorBlanco;
  uint8_t marcos = 0;  // frame sides, drawn in colorPluma
  TAlineacion alineacion = TAlineacion::Izquierda;
  bool ajusta = false;     // wraps at blanks and line breaks
  bool conPagina = false;  // the band writer appends the number of the page it lands on
  // Caja: brush colour and style (0 solid, 1 none, 2 horizontal, 3 vertical, 4 diagonal,
  // 5 inverse diagonal, 6 cross, 7 diagonal cross); pen of boxes and lines.
  int32_t colorBrocha = ColorBlanco;
  int estiloBrocha = 0;
  TPluma pluma = TPluma::Solida;
  int32_t colorPluma = ColorNegro;
};

struct TPaginaInforme {
  std::vector<TPrimitiva> elementos;
};

// A table view of what a report prints (a timetable: one row per hour line, one column
// per day), for the exports that write rows and columns.
struct TTablaInforme {
  std::string titulo;
  std::vector<std::vector<std::string>> filas;
};

struct TDocumentoInforme {
  std::string Titulo;  // Windows-1252
  double AnchoMm = 210, AltoMm = 297;
  double MargenIzqMm = 10, MargenSupMm = 10, MargenDerMm = 10, MargenInfMm = 10;
  int Columnas = 1;
  std::vector<TPaginaInforme> Paginas;
  std::vector<TTablaInforme> Tablas;

  double AnchoPx() const { return MmAPixeles(AnchoMm); }
  double AltoPx() const { return MmAPixeles(AltoMm); }
  // The printable area inside the margins.
  double AnchoUtil() const;
  double AltoUtil() const;
};

// Measures texts in a font at 96 pixels per inch.
class TMedidor {
 public:
  virtual ~TMedidor() = default;
  virtual double Ancho(const TFuente& fuente, std::string_view texto) = 0;
  virtual double Alto(const TFuente& fuente) = 0;
  // From the top of a line of text to its baseline: texts of different sizes side by side
  // share a baseline when each is placed down by the difference of their ascents.
  virtual double Ascenso(const TFuente& fuente) = 0;
};

// A font of that face and size in points (black, regular).
TFuente FuenteInforme(const char* nombre, int puntos);

// Primitive builders, in band coordinates.
TPrimitiva EtiquetaInforme(std::string texto, double x, double y, double w, double h,
                           const TFuente& fuente);
TPrimitiva CajaInforme(double x, double y, double w, double h, int32_t color, int estilo,
                       TPluma pluma);
TPrimitiva LineaInforme(double x1, double y1, double x2, double y2, TPluma pluma);

// A band: its height and its primitives relative to its top-left corner.
struct TBanda {
  double alto = 0;
  std::vector<TPrimitiva> elementos;
  void Pon(TPrimitiva p) { elementos.push_back(std::move(p)); }
};

// Writes bands down the columns of the pages: a band that does not fit below the last
// one goes to the next column, or to a new page; every new page first gets the page
// header. Counts pages from 1.
class TEscritorBandas {
 public:
  explicit TEscritorBandas(TDocumentoInforme& doc);
  // Called at the top of every new page, before its first band.
  std::function<void(TEscritorBandas&)> Cabecera;

  // Places the band at the current position (moving on first when it does not fit and
  // something stands above it in the column).
  void Escribe(const TBanda& banda);
  // The next band starts a new page (new column: at the top of the next column, or of a
  // new page after the last column).
  void NuevaPagina();
  void NuevaColumna();
  // The page number the next band lands on (1 before anything was written).
  int Pagina() const { return pagina_ < 1 ? 1 : pagina_; }
  int Columna() const { return columna_; }
  double AnchoColumna() const;
  double AltoUtil() const { return doc_.AltoUtil(); }
  // Whether the band would fit below what the current column holds.
  bool Cabe(double alto) const;
  // Keeps bands together: moves on to the next column (or page) unless that height fits
  // below what the current column holds, or the column holds nothing but the header.
  void Reserva(double alto);
  // Space used in the current column.
  double Y() const { return y_; }

 private:
  void AbrePagina();
  TDocumentoInforme& doc_;
  int pagina_ = 0;
  int columna_ = 0;
  double y_ = 0;
  bool pendiente_ = true;  // the next band opens a page
  bool enCabecera_ = false;
  double cabeceraAlto_ = 0;  // height of the page header on the current page
};
