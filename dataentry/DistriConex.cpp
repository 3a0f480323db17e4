/*
 * Drives the distribution grid of one connection: which connection is shown and its size, what
 * each grid cell displays, a fresh distribution or the next one, and, on flexible connections,
 * exchanges of two cells in one chosen row and drags of blocks along the columns. All state lives
 * in a TDistriConex. The grid maps its row r≥2 and column c≥1 to connection cell (r-2, c-1), and
 * its row 1 to the summary row that lies past the last row. MostrarConexion sets the sizes, the
 * per-row pair counters and the history that the level search reads; the search shows the
 * connection again itself when BusquedaNivelIniciada is 0, which a redistribution or a drag leaves
 * behind. IniciaArrastre records the block that TerminaArrastre then moves.
 */
#include "dataentry/DistriConex.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/Regenera.h"
#include "files/Errores.h"
#include "model/AsignaClav.h"
#include "model/Bloques.h"
#include "model/DistribucionConexion.h"
#include "model/Mensajes.h"
#include "model/Utilidades.h"
#include "platform/FixedText.h"
#include "platform/MessageService.h"
#include "platform/Numbers.h"
#include "solution/TextoCelda.h"

namespace {

// Unidad value of a summary cell that belongs to no block; such a cell keeps the plain grey
// background.
constexpr uint8_t kSinBloque = 255;

// A session index usable with Sesiones: not negative, not past the last session in use and not
// past the array's size.
bool EsPieza(int32_t i) {
  return Sesiones && i >= 0 && i <= UltimaSesion && i < MaxSesiones;
}

// The cell's subject line, or null for no cell, no line (Ninguno) or an index outside
// MaxLineasAsig; every use of a cell's line in this file goes through here.
const TLineaAsig* LineaDe(const TCeldaConexion* c) {
  if (!c || c->Linea == Ninguno || !EsIndiceValido(c->Linea, MaxLineasAsig)) return nullptr;
  return LineaAsig(c->Linea);
}

bool TieneLinea(const TCeldaConexion* c) {
  return LineaDe(c) != nullptr;
}

// The cell of grid row f, column k of the shown connection (never the summary row).
TCeldaConexion* Celda(const TDistriConex& d, int f, int k) {
  // f < FilasConexion keeps the summary row, which sits at index Filas, out of reach.
  if (!ConexionDistri(d) || f < 0 || f >= d.FilasConexion) return nullptr;
  return CeldaConexion(d.ConexionMostrada, f, k);
}

// The level row, when the by-level search and the drag may work on it.
bool FilaNivelValida(const TDistriConex& d) {
  // FilasNivel also bounds the per-row arrays of pairs and counters, so a level row past it is
  // refused even when the connection has that row.
  return d.FilaNivel >= 0 && d.FilaNivel < d.FilasConexion && d.FilaNivel < FilasNivel;
}

// Clamps a row to 0..filas-1: -3 gives 0, and 7 with 5 rows gives 4. With no rows the -1 reached
// is turned into 0.
int Acota(int fila, int filas) {
  if (fila < 1) fila = 0;
  if (fila > filas - 1) fila = filas - 1;
  return fila < 0 ? 0 : fila;
}

// Starts row r's exchange search at its first pair (columns 0 and 1) in their own order. With 6
// used columns there are 6*5/2 = 15 pairs and 2! = 2 orders of each.
void InicioParesFila(TDistriConex& d, int r) {
  d.PosicionesNivel[r][0] = 0;
  d.PosicionesNivel[r][1] = 1;
  d.PermutacionNivel[r][0] = 0;
  d.PermutacionNivel[r][1] = 1;
  d.ContadorPermutaciones[r] = 0;
  d.ContadorCombinaciones[r] = 0;
  d.TotalPermutaciones[r] = static_cast<uint32_t>(Factorial(2));
  const uint32_t cu = static_cast<uint32_t>(d.ColumnasUsadas);
  d.TotalCombinaciones[r] = cu * (cu - 1) / static_cast<uint32_t>(Factorial(2));
}

// The history is one flat vector of EntradasHistorial entries, each ColumnasHistorial wide. Entry
// e starts at e*ColumnasHistorial, and a first value of -1 marks an entry never written.
int16_t* EntradaHistorial(TDistriConex& d, int e) {
  return &d.HistorialNivel[static_cast<std::size_t>(e) * ColumnasHistorial];
}
const int16_t* EntradaHistorial(const TDistriConex& d, int e) {
  return &d.HistorialNivel[static_cast<std::size_t>(e) * ColumnasHistorial];
}

int ColumnasHistorialUsadas(const TDistriConex& d) {
  return std::min(d.ColumnasUsadas, ColumnasHistorial);
}

// Stores the level row as the line index of each cell (Ninguno where there is no cell), over the
// columns the history can hold; DistribucionVista compares the row against these.
void GuardaHistorial(TDistriConex& d, int e) {
  int16_t* h = EntradaHistorial(d, e);
  for (int k = 0; k < ColumnasHistorialUsadas(d); ++k) {
    const TCeldaConexion* c = Celda(d, d.FilaNivel, k);
    h[k] = static_cast<int16_t>(c ? c->Linea : Ninguno);
  }
}

// Advances the level row's pair until ParCambiable accepts one; false when they run out.
bool AvanzaPar(TDistriConex& d) {
  const int L = d.FilaNivel;
  for (;;) {
    // Each step is counted, so at most TotalCombinaciones pairs are visited before it gives up,
    // even when SiguienteCombinacion could go on.
    const int quedan = SiguienteCombinacion(d.PosicionesNivel[L], d.ColumnasUsadas, 2);
    ++d.ContadorCombinaciones[L];
    if (quedan <= 0 || d.ContadorCombinaciones[L] >= d.TotalCombinaciones[L]) return false;
    if (ParCambiable(d)) return true;
  }
}

// Every session of the level row stands whole: each later piece right after the piece
// before it of the same line.
bool SesionesEnteras(const TDistriConex& d) {
  // Example: a line in three pieces standing in columns 2, 3 and 4 as pieces 0, 1 and 2 passes. If
  // an exchange put another line's cell at column 3, piece 0 at column 2 would find no piece 1
  // after it, and the row fails.
  for (int k = 0; k < d.ColumnasUsadas; ++k) {
    const TCeldaConexion* c = Celda(d, d.FilaNivel, k);
    if (!TieneLinea(c)) continue;
    const TCeldaConexion* sig = Celda(d, d.FilaNivel, k + 1);
    const bool siguePieza = c->NumPieza < c->NumPiezas - 1;
    if (siguePieza && (!sig || sig->Linea != c->Linea || sig->NumPieza != c->NumPieza + 1))
      return false;
    if (c->NumPieza > 0) {
      const TCeldaConexion* ant = Celda(d, d.FilaNivel, k - 1);
      if (!ant || ant->Linea != c->Linea || ant->NumPieza != c->NumPieza - 1) return false;
    }
  }
  return true;
}

void RecuentaColumnas(TDistriConex& d) {
  d.ColumnasUsadas = CuentaColumnasUsadas(d.ConexionMostrada);
}

}  // namespace

// Every entry starts as -1, so the history reads as empty until MostrarConexion writes entry 0.
TDistriConex::TDistriConex() : HistorialNivel(EntradasHistorial * ColumnasHistorial, -1) {}

// Null when there are no connections, the number is not a connection, or the connection has no
// cells; every grid operation starts from here.
TConexion* ConexionDistri(const TDistriConex& d) {
  if (!Conexiones || !EsNumeroConexion(d.ConexionMostrada)) return nullptr;
  TConexion& c = Conexiones[d.ConexionMostrada];
  return c.Celdas ? &c : nullptr;
}

// Tipo above 0 marks a flexible connection (FijarConexion writes 1 or 2); only these take level
// searches and drags.
bool DistriFlexible(const TDistriConex& d) {
  const TConexion* c = ConexionDistri(d);
  return c && c->Tipo > 0;
}

// Scans from the rightmost column, so the count is one past the last column that any row fills:
// lines in columns 0, 2 and 5 give 6. Never below 1, even for no connection or an empty one.
int CuentaColumnasUsadas(int32_t n) {
  if (!Conexiones || !EsNumeroConexion(n)) return 1;
  const TConexion& con = Conexiones[n];
  for (int k = con.Columnas - 1; k >= 0; --k)
    for (int f = 0; f < con.Filas; ++f)
      if (TieneLinea(CeldaConexion(n, f, k))) return k + 1;
  return 1;
}

void MostrarConexion(TDistriConex& d, int32_t n) {
  d.ConexionMostrada = n;
  const TConexion* con = ConexionDistri(d);
  // With no connection the grid keeps only its headers.
  if (!con) {
    d.FilasConexion = 0;
    d.ColumnasUsadas = 1;
    return;
  }
  d.ColumnasUsadas = CuentaColumnasUsadas(n);
  d.FilasConexion = con->Filas;
  if (con->Tipo > 0)
    for (int r = 0; r < d.FilasConexion && r < FilasNivel; ++r) InicioParesFila(d, r);
  // The slots first: the drag and the exchanges must see every placed piece, whatever the
  // level row.
  RefrescaCeldasConexion(n, true, false);
  RefrescaCeldasConexion(n, false, false);
  // The history and the started flag are set only when the level row is one the search may use;
  // otherwise OtraCombinacionNivel shows the connection again before it searches.
  if (!FilaNivelValida(d)) return;
  std::fill(d.HistorialNivel.begin(), d.HistorialNivel.end(), int16_t{-1});
  // The shown arrangement becomes entry 0, so a search never offers the row it started from.
  GuardaHistorial(d, 0);
  d.SiguienteHistorial = 1;
  d.BusquedaNivelIniciada = 1;
}

// One header column plus the used columns, and one column more on a flexible connection.
int ColumnasControl(const TDistriConex& d) {
  return d.ColumnasUsadas + (DistriFlexible(d) ? 2 : 1);
}

// The column-number row and the summary row come before the connection's rows.
int FilasControl(const TDistriConex& d) {
  return d.FilasConexion + 2;
}

bool RejillaDistriVisible(const TDistriConex& d) {
  const TConexion* c = ConexionDistri(d);
  return c && c->Filas > 0 && c->Columnas > 0;
}

TCeldaDistribucion CeldaDistriConex(const TDistriConex& d, int r, int c, int filaActual,
                                    int columnaActual) {
  TCeldaDistribucion x;
  const TConexion* con = ConexionDistri(d);
  if (!con || r < 0 || c < 0) return x;
  const bool flexible = con->Tipo > 0;
  auto pon = [&x](int32_t fondo, int32_t texto) {
    x.Color = RgbDeColorRef(fondo);
    x.ColorTexto = RgbDeColorRef(texto);
  };
  auto escribe = [&x](const char* t) {
    for (int k = 0; k < 2 && t[k]; ++k) x.Texto[k] = t[k];
  };
  char num[16];
  if (r == 0) {
    pon(ColorBlancoDistri, ColorGrisDistri);
    if (c == 0) return x;
    if (c % 2) pon(ColorGrisDistri, ColorBlancoDistri);
    if (c <= d.ColumnasUsadas + 2) {
      // Numbers below 10 take a leading space so each header reads two characters: column 7 shows
      // " 7", column 12 shows "12".
      std::snprintf(num, sizeof num, c < 10 ? " %d" : "%d", c);
      escribe(num);
    }
    return x;
  }
  if (r == 1) {
    pon(ColorGrisDistri, 0);
    if (c == 0) return x;
    // The summary row lies at index Filas, one past the connection's rows. Its block number picks
    // white for odd blocks and black for even ones, and Ensanchada joins the cell to the next one
    // when both belong to the same block.
    const TCeldaConexion* res = CeldaConexion(d.ConexionMostrada, con->Filas, c - 1);
    if (res && res->Unidad != kSinBloque) pon(res->Unidad % 2 ? ColorBlancoDistri : 0, 0);
    const TCeldaConexion* sig = CeldaConexion(d.ConexionMostrada, con->Filas, c);
    x.Ensanchada = res && sig && sig->Unidad == res->Unidad;
    return x;
  }
  if (c == 0) {
    pon(ColorBlancoDistri, ColorGrisDistri);
    if (r % 2) pon(ColorGrisDistri, ColorBlancoDistri);
    if (flexible && r == d.FilaNivel + 2) x.ColorTexto = RgbDeColorRef(ColorRojoDistri);
    if (r <= d.FilasConexion + 2) {
      // Row labels count from 1: grid row 2, the connection's first row, shows "1".
      std::snprintf(num, sizeof num, "%d", r - 1);
      escribe(num);
    }
    return x;
  }
  pon(ColorBlancoDistri, 0);
  const TCeldaConexion* cel = Celda(d, r - 2, c - 1);
  if (!cel) return x;
  const TLineaAsig* l = LineaDe(cel);
  if (l && NomAsigs && EsIndiceValido(l->NomAsig, MaxNomAsigs)) {
    const TNomAsig& na = NomAsigs[l->NomAsig];
    pon(na.COLORFONDO, na.COLORFUENT);
    const std::string_view abrev = plat::fieldView(na.ABREV);
    for (std::size_t k = 0; k < 2 && k < abrev.size(); ++k) x.Texto[k] = abrev[k];
  }
  // On a flexible grid the current cell shows its two colours swapped.
  if (flexible && r == filaActual && c == columnaActual) std::swap(x.Color, x.ColorTexto);
  // Every piece except the last of its session is widened, which joins it to the next piece.
  x.Ensanchada = l && cel->NumPieza < cel->NumPiezas - 1;
  if (cel->Posicion >= 0) {
    // On a normal connection, a piece that also belongs to a flexible one is marked there.
    const bool deFlexible =
        !flexible && EsPieza(cel->Pieza) && Sesiones[cel->Pieza].NCONFLEX != Ninguno;
    x.Colocada = !deFlexible;
  }
  return x;
}

std::string DiaHoraDistriConex(const TDistriConex& d, int filaActual, int columnaActual) {
  const TCeldaConexion* cel = Celda(d, filaActual - 2, columnaActual - 1);
  if (!cel || NumHoras <= 0) return {};
  if (EsPieza(cel->Pieza) && Sesiones[cel->Pieza].NCON == d.ConexionMostrada &&
      Sesiones[cel->Pieza].NCONFLEX != Ninguno)
    return {};
  if (cel->Posicion < 0) return {};
  // Posicion counts half-hour slots: with NumHoras 6 there are 12 slots a day, so Posicion 15
  // gives day 15/12+1 = 2 and hour (3+2)*0.5 = 2.5.
  const int s = cel->Posicion;
  char buf[TamBufMensaje];
  std::string t = TextoMensaje("SDia",
                               "D\xED"
                               "a",
                               buf, sizeof buf);
  char num[64];
  std::snprintf(num, sizeof num, ": %d, ", s / (NumHoras * 2) + 1);
  t += num;
  t += TextoMensaje("SHora", "Hora", buf, sizeof buf);
  plat::formatTo(num, sizeof num, ": %1.1f", (s % (NumHoras * 2) + 2) * 0.5);
  t += num;
  return t;
}

int PrimeraDistribucion(TDistriConex& d) {
  const int32_t n = d.ConexionMostrada;
  if (TConexion* con = ConexionDistri(d)) {
    bool colocadas = false;
    for (int f = 0; f <= con->Filas && !colocadas; ++f)
      for (int k = 0; k < con->Columnas && !colocadas; ++k) {
        const TCeldaConexion* c = CeldaConexion(n, f, k);
        colocadas = c && c->Posicion >= 0;
      }
    // Any placed piece, the summary row included, makes it ask first; answering No leaves
    // everything as it was and returns 0.
    if (colocadas) {
      char buf[TamBufMensaje];
      const std::string q = TextoMensaje(
          "SHaySesColocEnConex",
          "Hay sesiones colocadas en esta conexi\xF3n. Para efectuar esta acci\xF3n hay que "
          "quitarlas. \xBF"
          "Continuar?",
          buf, sizeof buf);
      if (plat::showMessage(q, TituloAdvertencia, plat::MsgIcon::Exclamation,
                            plat::MsgButtons::YesNo) != plat::MsgAnswer::Yes)
        return 0;
      for (int f = 0; f <= con->Filas; ++f)
        for (int k = 0; k < con->Columnas; ++k) {
          const TCeldaConexion* c = CeldaConexion(n, f, k);
          if (c && c->Posicion >= 0 && EsPieza(c->Pieza)) QuitaBloque(c->Pieza);
        }
    }
  }
  // Once the pieces are gone, the distribution state and the error panel are cleared, and the keys
  // are rebuilt and regenerated while ConexionRedistribuida names this connection. It is Ninguno
  // again once the grid is shown.
  std::fill(std::begin(EstadoDistribucion), std::end(EstadoDistribucion), 0);
  VaciaErrores();
  AjustaPanelErrores();
  ConexionRedistribuida = EsNumeroConexion(n) ? n : Ninguno;
  // The user asked for the grid afresh: the keys are laid out again whatever was pending.
  ClavesPendientes = true;
  AsignaClav();
  Regenera();
  MostrarConexion(d, n);
  ConexionRedistribuida = Ninguno;
  // MostrarConexion set the flag; clearing it makes the next level search show the connection
  // again, so its history starts from the new distribution.
  d.BusquedaNivelIniciada = 0;
  return 1;
}

int OtraCombinacion(TDistriConex& d) {
  if (!EsNumeroConexion(d.ConexionMostrada) || !Conexiones) return 0;
  const int r = SiguienteDistribucion(d.ConexionMostrada);
  // When SiguienteDistribucion returns 0 the distribution state is cleared, so the next request
  // starts afresh.
  if (r == 0) std::fill(std::begin(EstadoDistribucion), std::end(EstadoDistribucion), 0);
  d.BusquedaNivelIniciada = 0;
  return r;
}

void FijarConexion(TDistriConex& d, bool fijada) {
  TConexion* c = ConexionDistri(d);
  if (!c || c->Tipo <= 0) return;
  // Only flexible connections change: 2 when fixed, 1 when free.
  c->Tipo = fijada ? 2 : 1;
}

// A pair can be exchanged only when both positions lie inside the used columns and each cell with
// a line holds a session's first piece of a line outside any normal connection. A line paired with
// an empty cell passes and two empty cells do not. Two lines pass only when they differ in subject
// name, group, teacher or room, since identical ones would give the same row.
int ParCambiable(const TDistriConex& d) {
  if (!FilaNivelValida(d)) return 0;
  const int L = d.FilaNivel;
  int conLinea = 0;
  const TLineaAsig* l[2] = {nullptr, nullptr};
  for (int j = 0; j < 2; ++j) {
    const int p = d.PosicionesNivel[L][j];
    if (p >= d.ColumnasUsadas) return 0;
    const TCeldaConexion* c = Celda(d, L, p);
    l[j] = LineaDe(c);
    if (!l[j]) continue;
    if (c->NumPieza > 0 || l[j]->NCON != Ninguno) return 0;
    ++conLinea;
  }
  if (conLinea == 1) return 1;
  if (conLinea == 0) return 0;
  return l[0]->NomAsig != l[1]->NomAsig || l[0]->Grupo != l[1]->Grupo ||
                 l[0]->Profesor != l[1]->Profesor || l[0]->Aula != l[1]->Aula
             ? 1
             : 0;
}

// The column can take the line when no row there holds a placed piece and no other row's line
// shares its teacher or room. The level row is not compared, since it is the row that changes. For
// an invalid line only the placed pieces are checked.
int ColumnaLibre(const TDistriConex& d, int32_t linea, int columna) {
  const TLineaAsig* x = EsIndiceValido(linea, MaxLineasAsig) ? LineaAsig(linea) : nullptr;
  for (int f = 0; f < d.FilasConexion; ++f) {
    const TCeldaConexion* c = Celda(d, f, columna);
    if (!c) continue;
    if (c->Posicion >= 0) return 0;
    if (f == d.FilaNivel || !x) continue;
    const TLineaAsig* o = LineaDe(c);
    if (!o) continue;
    if (x->Profesor != Ninguno && o->Profesor == x->Profesor) return 0;
    if (x->Aula != Ninguno && o->Aula == x->Aula) return 0;
  }
  return 1;
}

// Tells whether the level row equals a stored entry; the scan stops at the first entry never
// written.
int DistribucionVista(const TDistriConex& d) {
  if (!FilaNivelValida(d)) return 0;
  const int cols = ColumnasHistorialUsadas(d);
  for (int e = 0; e < EntradasHistorial; ++e) {
    const int16_t* h = EntradaHistorial(d, e);
    if (h[0] == -1) return 0;
    bool igual = true;
    for (int k = 0; k < cols && igual; ++k) {
      const TCeldaConexion* c = Celda(d, d.FilaNivel, k);
      igual = h[k] == static_cast<int16_t>(c ? c->Linea : Ninguno);
    }
    if (igual) return 1;
  }
  return 0;
}

// Counts the written entries from the front; MostrarConexion clears them all, and they fill from
// the front.
int EntradasHistorialUsadas(const TDistriConex& d) {
  int e = 0;
  while (e < EntradasHistorial && EntradaHistorial(d, e)[0] != -1) ++e;
  return e;
}

int BuscarCombinacionNivel(TDistriConex& d) {
  if (!FilaNivelValida(d) || !DistriFlexible(d)) return 0;
  const int L = d.FilaNivel;
  const int n = d.ConexionMostrada;
  for (;;) {
    // The order counter wraps at TotalPermutaciones. After a new pair it starts at 1, so index 0
    // of Permutacion is not used on that pair.
    if (d.ContadorPermutaciones[L] >= d.TotalPermutaciones[L]) {
      d.ContadorPermutaciones[L] = 1;
      if (!AvanzaPar(d)) return 0;
    }
    Permutacion(2, d.ContadorPermutaciones[L], d.PermutacionNivel[L]);
    ++d.ContadorPermutaciones[L];
    if (!ParCambiable(d)) continue;

    const unsigned char* pos = d.PosicionesNivel[L];
    const unsigned char* per = d.PermutacionNivel[L];
    // span is the longest session of the two cells, and both blocks move span columns. Example:
    // pair (1,4) with a two-piece line gives |1-4| = 3 ≥ 2, so columns 1-2 and 4-5 change places.
    int span = 1;
    for (int j = 0; j < 2; ++j) {
      const TCeldaConexion* c = Celda(d, L, pos[j]);
      if (TieneLinea(c)) span = std::max<int>(span, c->NumPiezas);
    }
    // Two blocks that overlap cannot change places: one would overwrite the other.
    bool rechazo = std::abs(pos[0] - pos[1]) < span;
    for (int j = 0; j < 2 && !rechazo; ++j) {
      const int p = pos[j];
      const int q = pos[per[j]];
      // Each block and its destination must fit inside the used columns, and each moved piece's
      // target column must be free for its line.
      if (p + span > d.ColumnasUsadas) rechazo = true;
      const TCeldaConexion* c = Celda(d, L, p);
      if (rechazo || !TieneLinea(c)) continue;
      if (q + span > d.ColumnasUsadas) rechazo = true;
      for (int o = 0; o < span && !rechazo; ++o) {
        const TCeldaConexion* x = Celda(d, L, p + o);
        if (TieneLinea(x) && !ColumnaLibre(d, x->Linea, q + o)) rechazo = true;
      }
    }
    if (rechazo) continue;

    // copia keeps the whole row, so both blocks are read before either is overwritten and a failed
    // exchange can be undone cell by cell.
    std::vector<TCeldaConexion> copia;
    for (int k = 0; k < d.ColumnasUsadas; ++k) copia.push_back(*Celda(d, L, k));
    for (int j = 0; j < 2; ++j)
      for (int o = 0; o < span; ++o) *Celda(d, L, pos[j] + o) = copia[pos[per[j]] + o];
    // Carrying span cells may cut a session in two: such an exchange is not made.
    if (!SesionesEnteras(d)) {
      for (int k = 0; k < d.ColumnasUsadas; ++k) *Celda(d, L, k) = copia[k];
      continue;
    }
    // Each of the two columns then gives every cell that has pieces a DesplBloque equal to the
    // highest piece number the other rows hold there.
    for (int j = 0; j < 2; ++j) {
      const int k = pos[j];
      int mayor = 0;
      for (int f = 0; f < d.FilasConexion; ++f) {
        const TCeldaConexion* c = Celda(d, f, k);
        if (f != L && c && c->NumPieza > mayor) mayor = c->NumPieza;
      }
      for (int f = 0; f < d.FilasConexion; ++f) {
        TCeldaConexion* c = Celda(d, f, k);
        if (c && c->NumPiezas >= 1) c->DesplBloque = static_cast<int16_t>(mayor);
      }
    }
    // An arrangement already in the history is not offered, and the search goes on from it.
    if (DistribucionVista(d)) continue;
    GuardaHistorial(d, d.SiguienteHistorial);
    // The next write position advances modulo EntradasHistorial.
    d.SiguienteHistorial = (d.SiguienteHistorial + 1) % EntradasHistorial;
    MarcaBloquesConexion(n);
    return 1;
  }
}

// Takes the level row from the grid's current row, stops with a message when the history is full,
// starts the pairs over when they have run out, and steps past the order last offered before it
// searches.
int OtraCombinacionNivel(TDistriConex& d, int filaActual) {
  if (!DistriFlexible(d)) return 0;
  if (!d.BusquedaNivelIniciada) MostrarConexion(d, d.ConexionMostrada);
  d.FilaNivel = Acota(filaActual - 2, d.FilasConexion);
  if (!FilaNivelValida(d)) return 0;
  const int L = d.FilaNivel;
  // A full history would be written over: the search stops and says so.
  if (EntradasHistorialUsadas(d) >= EntradasHistorial) {
    char buf[TamBufMensaje];
    plat::showMessage(TextoMensaje("SHistorialNivelLleno",
                                   "Se han guardado todas las distribuciones posibles de "
                                   "este nivel. Muestre de nuevo la conexi\xF3n para seguir.",
                                   buf, sizeof buf),
                      TituloInformacion, plat::MsgIcon::Information);
    return 0;
  }
  // Pairs exhausted: back to the first pair in its own order.
  if (d.ContadorCombinaciones[L] >= d.TotalCombinaciones[L]) {
    d.PosicionesNivel[L][0] = 0;
    d.PosicionesNivel[L][1] = 1;
    d.PermutacionNivel[L][0] = 0;
    d.PermutacionNivel[L][1] = 1;
    d.ContadorPermutaciones[L] = 0;
    d.ContadorCombinaciones[L] = 0;
  }
  ++d.ContadorPermutaciones[L];
  if (d.ContadorPermutaciones[L] >= d.TotalPermutaciones[L]) {
    d.ContadorPermutaciones[L] = 1;
    if (!AvanzaPar(d)) return 0;
    d.PermutacionNivel[L][0] = 0;
    d.PermutacionNivel[L][1] = 1;
  }
  return BuscarCombinacionNivel(d);
}

// ColumnaArrastre -1 means no drag. An empty cell is dragged alone and a line outside any normal
// connection drags its whole session from its first piece. A line of a normal connection drags
// every column in which some row holds a piece of that connection's session.
void IniciaArrastre(TDistriConex& d, int filaActual, int columna) {
  d.ColumnaArrastre = -1;
  if (!ConexionDistri(d)) return;
  RecuentaColumnas(d);
  d.FilaNivel = Acota(filaActual - 2, d.FilasConexion);
  if (!DistriFlexible(d)) return;
  if (columna < 0 || columna > d.ColumnasUsadas - 1) return;
  const int L = d.FilaNivel;
  const TCeldaConexion* c = Celda(d, L, columna);
  if (!c || c->Posicion >= 0) return;
  d.ColumnaArrastre = columna;
  d.CeldaArrastrada = columna;
  d.LongitudArrastre = 1;
  if (!TieneLinea(c)) return;
  const TLineaAsig* l = LineaDe(c);
  const int32_t g = l->NCON;
  if (g == Ninguno) {
    int k = columna;
    // Walks left to piece 0: from piece 2 at column 5 it stops at column 3.
    for (const TCeldaConexion* x = c; x && x->NumPieza > 0 && k > 0;) x = Celda(d, L, --k);
    d.ColumnaArrastre = k;
    d.CeldaArrastrada = k;
    d.LongitudArrastre = std::max<int>(1, c->NumPiezas);
    return;
  }
  auto deG = [&](const TCeldaConexion* x) { return TieneLinea(x) && LineaDe(x)->NCON == g; };
  auto algunaFila = [&](int k, auto cond) {
    for (int f = 0; f < d.FilasConexion; ++f) {
      const TCeldaConexion* x = Celda(d, f, k);
      if (deG(x) && cond(x)) return true;
    }
    return false;
  };
  // ini moves left while some row holds a non-first piece of g there; fin moves right while some
  // row's piece of g continues into the next column.
  int ini = columna;
  while (ini > 0 && algunaFila(ini, [](const TCeldaConexion* x) { return x->NumPieza > 0; })) --ini;
  int fin = ini;
  while (fin < d.ColumnasUsadas - 1 &&
         algunaFila(fin, [](const TCeldaConexion* x) { return x->NumPieza < x->NumPiezas - 1; }))
    ++fin;
  d.ColumnaArrastre = ini;
  d.CeldaArrastrada = ini;
  d.LongitudArrastre = fin - ini + 1;
  // A placed piece anywhere in that span cancels the drag, though the start and the length stay
  // recorded.
  for (int k = ini; k <= fin; ++k)
    if (algunaFila(k, [](const TCeldaConexion* x) { return x->Posicion >= 0; }))
      d.ColumnaArrastre = -1;
}

// Moves the recorded block to columna and returns 1 when it moved. Whatever the outcome, the
// column count and the block marks are refreshed and the level search will start over.
int TerminaArrastre(TDistriConex& d, int columna) {
  int movido = 0;
  const int desde = d.ColumnaArrastre;
  d.ColumnaArrastre = -1;
  if (!ConexionDistri(d)) return 0;
  const TCeldaConexion* arr = Celda(d, d.FilaNivel, d.CeldaArrastrada);
  const TConexion* con = ConexionDistri(d);
  if (DistriFlexible(d) && desde >= 0 && FilaNivelValida(d) && TieneLinea(arr) && columna >= 0 &&
      columna != desde) {
    const int32_t e = LineaDe(arr)->NCON;
    const int largo = d.LongitudArrastre;
    int destino = columna;
    // The rows that move: the level row, or every row holding the normal connection's block.
    auto mueve = [&](int f, const TCeldaConexion* x) {
      if (!TieneLinea(x)) return false;
      return e == Ninguno ? f == d.FilaNivel : LineaDe(x)->NCON == e;
    };
    auto filaEntra = [&](int f) {
      if (e == Ninguno) return f == d.FilaNivel;
      for (int o = 0; o < largo; ++o)
        if (mueve(f, Celda(d, f, desde + o))) return true;
      return false;
    };
    bool vale = true;
    // A drop past the used columns lands on the first column after them: with 5 used columns,
    // column 9 becomes 5.
    if (destino >= d.ColumnasUsadas) destino = d.ColumnasUsadas;
    // Moved cells beyond the grid's last column: refused.
    if (destino + largo > con->Columnas) vale = false;
    // Beyond the used columns every target cell is empty, so the occupation, teacher and room
    // checks are skipped there.
    if (vale && destino < d.ColumnasUsadas)
      for (int f = 0; f < d.FilasConexion && vale; ++f) {
        if (!filaEntra(f)) continue;
        for (int o = 0; o < largo && vale; ++o) {
          const TCeldaConexion* t = Celda(d, f, destino + o);
          // A target cell of the block itself is freed by the move.
          const bool propio = destino + o >= desde && destino + o < desde + largo && mueve(f, t);
          if (!t || (TieneLinea(t) && !propio)) vale = false;
          const TCeldaConexion* s = Celda(d, f, desde + o);
          if (vale && mueve(f, s) && !ColumnaLibre(d, s->Linea, destino + o)) vale = false;
        }
      }
    // Each row's moving cells are collected and cleared before any target is written, so a block
    // moved over part of itself is not overwritten: moving columns 2-4 to 3-5, column 3's piece is
    // read before column 2's lands on it.
    if (vale) {
      for (int f = 0; f < d.FilasConexion; ++f) {
        std::vector<std::pair<int, TCeldaConexion>> llevadas;
        for (int o = 0; o < largo; ++o) {
          TCeldaConexion* s = Celda(d, f, desde + o);
          if (!mueve(f, s)) continue;
          llevadas.emplace_back(o, *s);
          IniciaCeldaConexion(s);
        }
        for (const auto& [o, celda] : llevadas) *Celda(d, f, destino + o) = celda;
      }
      movido = 1;
    }
  }
  RecuentaColumnas(d);
  MarcaBloquesConexion(d.ConexionMostrada);
  d.BusquedaNivelIniciada = 0;
  return movido;
}
