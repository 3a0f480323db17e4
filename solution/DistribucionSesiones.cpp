/*
 * Lays out and fills the distribution grid of a piece. Without a connection it is one row with a
 * column per piece of the piece's line. With a connection it is a summary row at y 0 above the
 * connection's member rows. DisponeDistribucion must run first, because it sets ConexionMostrada,
 * which CeldaDistribucion and AltoFilaResumen read. EligeEnDistribucion maps a cell back to a
 * piece and takes the connection from the piece itself. RefrescaCeldasConexion copies piece data
 * into the connection's cells.
 */
#include "solution/DistribucionSesiones.h"

#include "model/AsignaClav.h"
#include "model/Modelo.h"
#include "model/Utilidades.h"
#include "platform/FixedText.h"
#include "solution/TextoCelda.h"

// Stays Ninguno until DisponeDistribucion gets a valid connection number.
int32_t ConexionMostrada = Ninguno;

namespace {

constexpr uint32_t kBlanco = 0xFFFFFF;
constexpr uint32_t kNegro = 0x000000;
constexpr int32_t kGrisResumen = 8421504;
// A summary cell whose Unidad holds this value keeps the grey colour.
constexpr uint8_t kSinBloque = 255;

bool EsPieza(int i) {
  // A valid index needs the table, a position up to UltimaSesion and a position below MaxSesiones.
  return Sesiones && i >= 0 && i <= UltimaSesion && i < MaxSesiones;
}

// The piece shown, when it has a line (an empty connection cell shows nothing).
const TSesion* PiezaConLinea(int pieza) {
  if (!EsPieza(pieza)) return nullptr;
  const TSesion& s = Sesiones[pieza];
  return s.Linea != Ninguno && TieneLineaReal(s) ? &s : nullptr;
}

const TNomAsig* NomAsigDeLinea(int32_t linea) {
  const TLineaAsig* l = EsIndiceValido(linea, MaxLineasAsig) ? LineaAsig(linea) : nullptr;
  if (!l || !NomAsigs || !EsIndiceValido(l->NomAsig, MaxNomAsigs)) return nullptr;
  return &NomAsigs[l->NomAsig];
}

// The x-th piece of the line in table order over every piece (0..UltimaSesion, the last
// one included); -1 when the line has fewer pieces.
int EnesimaDeLinea(int32_t linea, int x) {
  if (x < 0) return -1;
  int cuenta = 0;
  // The scan stops at the first index that is not a piece. Example: with pieces 3, 7 and 9 on the
  // line, x 1 gives 7 and x 3 gives -1.
  for (int i = 0; EsPieza(i); ++i) {
    if (Sesiones[i].Linea != linea) continue;
    if (cuenta++ == x) return i;
  }
  return -1;
}

bool ModoConexion() {
  return EsNumeroConexion(ConexionMostrada) && Conexiones;
}

// 1 + the last column where some member row holds a line; 0 when none does.
int ColumnasConLinea(int32_t c) {
  if (!Conexiones || !EsNumeroConexion(c)) return 0;
  const TConexion& con = Conexiones[c];
  // The scan runs from the last column backward, so the first hit is the answer. Example: 6
  // columns with lines only in columns 0 to 3 give 4.
  for (int k = con.Columnas - 1; k >= 0; --k)
    for (int j = 0; j < con.Filas; ++j) {
      const TCeldaConexion* cel = CeldaConexion(c, j, k);
      if (cel && EsIndiceValido(cel->Linea, NumLineasAsig)) return k + 1;
    }
  return 0;
}

TDisposicionDistribucion Disposicion(int pieza, int32_t conexion, TModoDistribucion modo) {
  TDisposicionDistribucion d;
  if (!EsNumeroConexion(conexion) || !Conexiones) {
    const TSesion* s = PiezaConLinea(pieza);
    const TLineaAsig* l = s ? LineaAsig(s->Linea) : nullptr;
    if (l) {
      // HorasAMedias(NHORAS) is divided by 2, or by 1 when UsarMediasHoras is set. Example: a
      // value of 6 gives 3 columns, or 6 columns. A result of zero or less gives 1 column.
      const int piezas = HorasAMedias(l->NHORAS) / (2 - (UsarMediasHoras ? 1 : 0));
      d.Columnas = piezas > 0 ? piezas : 1;
    }
    return d;
  }
  const int columnas = ColumnasConLinea(conexion);
  // The extra row is the summary row.
  d.Filas = Conexiones[conexion].Filas + 1;
  if (d.Filas < 1) d.Filas = 1;
  d.Columnas = columnas > 0 ? columnas : 1;
  // Only the panel hides a connection with no lines; the editor keeps one empty column.
  if (columnas == 0 && modo == TModoDistribucion::Panel) d.Visible = false;
  return d;
}

void Subraya(TCeldaDistribucion& r, const TNomAsig* n, TModoDistribucion modo) {
  if (!n) return;
  // Every mode takes the background colour; only the panel also takes the text colour and the
  // first two characters of ABREV.
  r.Color = RgbDeColorRef(n->COLORFONDO);
  if (modo != TModoDistribucion::Panel) return;
  r.ColorTexto = RgbDeColorRef(n->COLORFUENT);
  const std::string_view abrev = plat::fieldView(n->ABREV);
  for (std::size_t k = 0; k < 2 && k < abrev.size(); ++k) r.Texto[k] = abrev[k];
}

}  // namespace

TDisposicionDistribucion DisponeDistribucion(int pieza, int32_t conexion, TModoDistribucion modo) {
  // An invalid number is stored as Ninguno, so ModoConexion turns off.
  ConexionMostrada = EsNumeroConexion(conexion) ? conexion : Ninguno;
  return Disposicion(pieza, ConexionMostrada, modo);
}

void RefrescaCeldasConexion(int32_t conexion, bool flexible, bool completo) {
  if (!Conexiones || !EsNumeroConexion(conexion)) return;
  const TConexion& con = Conexiones[conexion];
  for (int i = 0; EsPieza(i); ++i) {
    const TSesion& s = Sesiones[i];
    // flexible chooses whether pieces are matched by NCONFLEX or by NCON.
    if ((flexible ? s.NCONFLEX : s.NCON) != conexion) continue;
    // The summary row is not a piece's cell.
    if (s.Fila >= con.Filas) continue;
    TCeldaConexion* cel = CeldaConexion(conexion, s.Fila, s.Columna);
    if (!cel) continue;
    // A piece of this number stacked in a flexible grid names another line here: its row
    // and column belong to that grid.
    if (!flexible && cel->Linea != s.Linea) continue;
    // A full refresh copies the line, length, piece numbering and block; otherwise only the
    // position and piece index change.
    if (completo) {
      cel->Linea = s.Linea;
      cel->Unidad = static_cast<uint8_t>(s.Longitud);
      cel->NumPieza = s.NumPieza;
      cel->NumPiezas = s.NumPiezas;
      cel->DesplBloque = s.DesplBloque;
      cel->NumBloque = s.NumBloque;
    }
    cel->Posicion = s.Posicion;
    cel->Pieza = i;
  }
}

int AltoFilaResumen(TModoDistribucion modo) {
  // In connection mode the height is the same for every modo.
  if (ModoConexion()) return 3;
  return modo == TModoDistribucion::Editor ? 9 : 14;
}

TCeldaDistribucion CeldaDistribucion(int pieza, int x, int y, TModoDistribucion modo) {
  TCeldaDistribucion r;
  const TSesion* p = PiezaConLinea(pieza);
  if (!p || x < 0 || y < 0) return r;

  if (!ModoConexion()) {
    // The single-row layout has cells only at y 0.
    if (y != 0) return r;
    Subraya(r, NomAsigDeLinea(p->Linea), modo);
    const int i = EnesimaDeLinea(p->Linea, x);
    if (i >= 0) {
      const TSesion& s = Sesiones[i];
      // A piece counts as widened unless it is the last of its set. Example: NumPieza 0 of
      // NumPiezas 2 is widened, and 1 of 2 is not.
      r.Ensanchada = s.NumPieza < s.NumPiezas - 1;
      r.Colocada = modo == TModoDistribucion::Panel && s.Posicion >= 0;
    }
    return r;
  }

  const int32_t c = ConexionMostrada;
  const TConexion& con = Conexiones[c];
  if (y == 0) {
    r.Color = RgbDeColorRef(kGrisResumen);
    const TCeldaConexion* res = CeldaConexion(c, con.Filas, x);
    // Units colour by parity: odd is white, even is black.
    if (res && res->Unidad != kSinBloque) r.Color = (res->Unidad % 2) ? kBlanco : kNegro;
    const TCeldaConexion* sig = CeldaConexion(c, con.Filas, x + 1);
    // The cell widens when the next column holds the same unit.
    r.Ensanchada = res && sig && sig->Unidad == res->Unidad;
    return r;
  }

  // Member rows are shifted by one, so y 1 is row 0.
  if (y - 1 >= con.Filas) return r;
  const TCeldaConexion* cel = CeldaConexion(c, y - 1, x);
  if (!cel) return r;
  // A cell with a line lies inside the layout's columns; only an empty one needs the
  // search for the last column with a line.
  if (!EsIndiceValido(cel->Linea, NumLineasAsig) && x >= ColumnasConLinea(c)) return r;
  if (cel->Linea != Ninguno) Subraya(r, NomAsigDeLinea(cel->Linea), modo);
  r.Ensanchada = cel->NumPieza < cel->NumPiezas - 1;
  r.Colocada = modo == TModoDistribucion::Panel && cel->Posicion >= 0;
  return r;
}

int EligeEnDistribucion(int pieza, int x, int y) {
  const TSesion* p = PiezaConLinea(pieza);
  if (!p || x < 0 || y < 0) return -1;
  if (!EsNumeroConexion(p->NCON) && !EsNumeroConexion(p->NCONFLEX)) {
    // A column past the line's pieces chooses nothing.
    return EnesimaDeLinea(p->Linea, x);
  }
  if (y == 0 || !Conexiones) return -1;
  // The flexible connection takes precedence over NCON.
  const int32_t c = EsNumeroConexion(p->NCONFLEX) ? p->NCONFLEX : p->NCON;
  const TConexion& con = Conexiones[c];
  if (y - 1 >= con.Filas || x >= ColumnasConLinea(c)) return -1;
  const TCeldaConexion* cel = CeldaConexion(c, y - 1, x);
  // A cell chooses only when its line has a NomAsig and its stored Pieza is a valid index.
  if (!cel || !NomAsigDeLinea(cel->Linea)) return -1;
  return EsPieza(cel->Pieza) ? cel->Pieza : -1;
}
