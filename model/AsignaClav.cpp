/*
 * Assigns the keys of the subject lines and builds the grid of each connection number from them.
 * AsignaClav resolves each line's names into indices, decodes its session patterns into AuxLineas,
 * saves the current grids into ConexionesPrevias, rebuilds every member list and per-line totals,
 * then builds each grid with Construye and numbers its blocks with MarcaBloquesConexion. Normal
 * connections get one row per member laid left to right. Flexible ones get one row per occupied
 * level, trying member orders until the sessions fit without the teacher or room clashes that
 * ConflictosConexion judges. A rebuilt grid gives way to the saved one when both hold the same
 * cells row by row and the saved one has no clash, and each grid keeps a summary row whose Unidad
 * numbers the blocks that Apila turns into rings.
 */
#include "model/AsignaClav.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "model/Entorno.h"
#include "model/Mensajes.h"
#include "model/Utilidades.h"
#include "platform/FixedText.h"
#include "platform/MessageService.h"

// The one connection number whose rebuilt grid ConservaRejillaPrevia always keeps, never replacing
// it with the saved one.
int32_t ConexionRedistribuida = Ninguno;
// Running block number: Construye sets it to -1 for each connection and each new block of two or
// more pieces raises it; Apila's own sessions carry on from the value it is left at.
int32_t ContadorBloques = -1;

namespace {

// Construye's outcomes: no grid for the number, a grid built, or out of memory (already reported
// by FaltaMemoriaRejilla).
enum Resultado { kSinRejilla = 0, kRejilla = 1, kSinMemoria = -1 };

// Unidad of an empty cell, set by IniciaCeldaConexion; MarcaBloquesConexion counts a column as
// occupied when any of its cells holds another value.
constexpr uint8_t kUnidadVacia = 255;
constexpr uint8_t kUnidadHueco = 1;  // an empty cell inside a parenthesised group

// Lines in use, capped at the table size; 0 without a table.
int32_t LineasUsadas() {
  if (!LineasAsig || NumLineasAsig <= 0) return 0;
  return NumLineasAsig < MaxLineasAsig ? NumLineasAsig : MaxLineasAsig;
}

bool EsLineaReal(int32_t l) {
  return LineasAsig && EsIndiceValido(l, MaxLineasAsig);
}

// A decoded element that is a length (not ".", "(", ")" nor the terminator).
bool EsLongitud(char e) {
  return e != 0 && e != '(' && e != ')' && e != '.';
}

// Block numbers live in 16-bit cells next to the Ninguno sentinel; a counter that grows
// through many tried orders must never reach it.
int16_t NumeroBloque(int32_t contador) {
  // Example: a counter of Indeterminado + 3 gives block 3; a negative counter gives 0.
  return static_cast<int16_t>(contador >= 0 ? contador % Indeterminado : 0);
}

std::string Texto(const char* campo, std::size_t ancho) {
  return std::string(plat::fieldView(campo, ancho));
}

// Decodes a session pattern into at most MaxElementosPatron elements and a terminator.
int DecodificaPatron(const char (&campo)[29], char (&destino)[15]) {
  const std::string texto = Texto(campo, sizeof campo);
  // Stops at the first element that ElementoPatron gives as 0 or after MaxElementosPatron; the
  // terminator always follows, so destino needs one byte more than the elements. The count
  // returned includes brackets and dots.
  int k = 0;
  for (; k < MaxElementosPatron; ++k) {
    const int e = ElementoPatron(texto.c_str(), k);
    if (e == 0) break;
    destino[k] = static_cast<char>(e);
  }
  destino[k] = 0;
  return k;
}

const char* SesiconDecodificado(int32_t linea) {
  const TAuxLinea* aux = AuxLinea(linea);
  // A line without aux data reads as an empty pattern, so it lays no cells.
  return aux ? aux->SESICON : "";
}

// The member lines of a connection, in list order; entries that name no line are left
// out. The list holds at most MaxMiembrosConexion members and its terminator.
std::vector<int32_t> MiembrosDe(const TConexion& c) {
  std::vector<int32_t> r;
  if (!c.Miembros) return r;
  // The list ends at the first -1, and at most MaxMiembrosConexion + 1 entries are read.
  for (int i = 0; i <= MaxMiembrosConexion && c.Miembros[i] != -1; ++i)
    if (EsLineaReal(c.Miembros[i])) r.push_back(c.Miembros[i]);
  return r;
}

TCeldaConexion& Celda(TConexion& c, int fila, int columna) {
  // Rows are stored one after another, Columnas cells each; row Filas is the summary row.
  return c.Celdas[fila * c.Columnas + columna];
}

void IniciaCeldas(TCeldaConexion* celdas, int n) {
  for (int i = 0; i < n; ++i) IniciaCeldaConexion(&celdas[i]);
}

// Sum of (element / u) over the elements after position desde, up to the next ")" (and
// the next "." when paraEnPunto) or the fourteenth element; only lengths add.
int SumaGrupo(const char* el, int desde, int u, bool paraEnPunto) {
  int s = 0;
  // Example with u = 1 and the elements 2, '.', 1, ')' from desde: with paraEnPunto the sum is 2,
  // without it 3.
  for (int j = desde; j < MaxElementosPatron && el[j] != 0; ++j) {
    if (el[j] == ')' || (paraEnPunto && el[j] == '.')) break;
    if (EsLongitud(el[j])) s += el[j] / u;
  }
  return s;
}

// Lays a session of length e along the row from column c on, one cell per unit.
void TiendeSesion(TConexion& con, int fila, int& c, int e, int u, int& p, int m,
                  int32_t campoConexion, int32_t linea) {
  // Steps u at a time, so a length e takes ceil(e / u) cells, at least one, stopping at the last
  // column; c is left after the session. Inside a block of two or more pieces each cell takes the
  // next piece number, while a single piece keeps p.
  for (int cubierto = 0; cubierto < e && c < con.Columnas; cubierto += u) {
    TCeldaConexion& cel = Celda(con, fila, c);
    cel.Linea = linea;
    cel.Unidad = static_cast<uint8_t>(u);
    cel.NumPieza = static_cast<int16_t>(p);
    cel.NumPiezas = static_cast<int16_t>(m);
    cel.Conexion = static_cast<int16_t>(campoConexion);
    if (m >= 2) {
      cel.NumBloque = NumeroBloque(ContadorBloques);
      ++p;
    } else {
      cel.NumBloque = static_cast<int16_t>(Ninguno);
    }
    ++c;
  }
}

int FaltaMemoriaRejilla() {
  // Reports the shortage and frees the aux lines; every caller returns straight after.
  MemoriaInsuficiente("EN ASIGNACLAV 2");
  LiberaAuxLineas();
  return kSinMemoria;
}

// Allocates and empties a grid of filas rows (plus the summary row).
bool PreparaRejilla(TConexion& con, int filas, int columnas) {
  // Room for filas rows, the summary row and one more cell, all started empty; Filas and Columnas
  // change only once the cells exist.
  if (!ReservaCeldasConexion(con, filas, columnas)) return false;
  con.Filas = filas;
  con.Columnas = columnas;
  IniciaCeldas(con.Celdas, (filas + 1) * columnas + 1);
  return true;
}

// ---------------------------------------------------------------------------------
// Normal connections: one row per member.

void TiendeMiembroNormal(TConexion& con, int fila, int32_t linea, int n, int u) {
  // Walks the member's connected pattern: c is the column, p the next piece number, m the pieces
  // of the current block, g whether a parenthesised group is open. Sessions follow each other
  // along the row and each '.' leaves one column.
  const char* el = SesiconDecodificado(linea);
  int c = 0, p = 0, m = 1;
  bool g = false;
  for (int k = 0; k < MaxElementosPatron && el[k] != 0; ++k) {
    const char e = el[k];
    if (e == '.') {
      // Inside a group a '.' marks its column as a gap, which MarcaBloquesConexion reads as part
      // of the block; the pieces after it up to the next '.' or ')' become the count, under the
      // same block number.
      if (g) {
        if (c < con.Columnas) Celda(con, fila, c).Unidad = kUnidadHueco;
        p = 0;
        m = SumaGrupo(el, k + 1, u, true);
        if (m == 0) m = 1;
      } else {
        p = 0;
        m = 1;
      }
      ++c;
    } else if (e == '(') {
      // '(' opens one block of every piece up to the next '.' or ')'. Example with u = 1 and '(',
      // 1, 1, ')': m = 2, and the two cells take pieces 0 and 1 of the new block number.
      m = SumaGrupo(el, k + 1, u, true);
      p = 0;
      ++ContadorBloques;
      g = true;
    } else if (e == ')') {
      p = 0;
      m = 1;
      g = false;
    } else if (e > u) {
      m = e / u;
      if (m > 1 && !g) {
        p = 0;
        ++ContadorBloques;
      }
      TiendeSesion(con, fila, c, e, u, p, m, n, linea);
      if (!g) {
        p = 0;
        m = 1;
      }
    } else {
      // A session of one unit or less takes one cell with the current p and m, so inside a group
      // it takes the group's next piece.
      TiendeSesion(con, fila, c, e, u, p, m, n, linea);
    }
  }
}

int ConstruyeNormal(int n, TConexion& con, const std::vector<int32_t>& miembros) {
  // One row per member in list order, as wide as the week's grid.
  const int u = UnidadPieza();
  if (!PreparaRejilla(con, static_cast<int>(miembros.size()), ColumnasRejilla()))
    return FaltaMemoriaRejilla();
  for (std::size_t r = 0; r < miembros.size(); ++r)
    TiendeMiembroNormal(con, static_cast<int>(r), miembros[r], n, u);
  return kRejilla;
}

// ---------------------------------------------------------------------------------
// Flexible connections: one row per occupied level.

struct EstadoFlexible {
  // What the flexible layout shares: the grid, the conflict judge, the row being filled and the
  // piece unit.
  TConexion& con;
  ConflictosConexion& conflictos;
  int fila;
  int u;
};

// Columns where some earlier row holds a line of the given NCON; empty when none does.
std::vector<uint8_t> ColumnasAlineadas(TConexion& con, int filasPrevias, int32_t ncon) {
  std::vector<uint8_t> marca;
  if (ncon == Ninguno) return marca;
  bool alguna = false;
  std::vector<uint8_t> m(con.Columnas, 0);
  for (int c = 0; c < con.Columnas; ++c)
    for (int i = 0; i < filasPrevias && !m[c]; ++i) {
      const int32_t l = Celda(con, i, c).Linea;
      if (EsLineaReal(l) && ConexionNormal(LineasAsig[l]) == ncon) m[c] = alguna = true;
    }
  // A mask with no column set comes back empty, so BuscaHueco falls back to the conflict test.
  if (alguna) marca = std::move(m);
  return marca;
}

// The first run of `largo` consecutive columns of the row that are empty and either
// lined up under the member's NCON or free of conflicts; -1 when none.
int BuscaHueco(EstadoFlexible& ef, int32_t linea, const std::vector<uint8_t>& alineadas,
               int largo) {
  TConexion& con = ef.con;
  // The leftmost run wins. Example: largo 2 on a row whose columns 0 and 2 are taken fails at s =
  // 0, 1 and 2 and returns 3.
  for (int s = 0; s + largo <= con.Columnas; ++s) {
    bool vale = true;
    for (int c = s; c < s + largo && vale; ++c) {
      if (Celda(con, ef.fila, c).Linea != Ninguno)
        vale = false;
      else if (!alineadas.empty())
        vale = alineadas[c] != 0;
      else
        vale = ef.conflictos.Conflicto(linea, c) == 0;
    }
    if (vale) return s;
  }
  return -1;
}

// Lays one member's connected sessions into the row; false when a session found no room.
bool TiendeMiembroFlexible(EstadoFlexible& ef, int32_t linea,
                           const std::vector<uint8_t>& alineadas) {
  // Unlike the normal layout, '.' advances nothing: each session searches the row from column 0
  // for its own gap. SumaGrupo runs to ')' only, so a group's block counts all its pieces.
  const char* el = SesiconDecodificado(linea);
  const int u = ef.u;
  const int32_t ncon = ConexionNormal(LineasAsig[linea]);
  int p = 0, m = 1;
  bool g = false;
  for (int k = 0; k < MaxElementosPatron && el[k] != 0; ++k) {
    const char e = el[k];
    if (e == '.') {
      p = 0;
      m = 1;
    } else if (e == '(') {
      m = SumaGrupo(el, k + 1, u, false);
      p = 0;
      ++ContadorBloques;
      g = true;
    } else if (e == ')') {
      p = 0;
      m = 1;
      g = false;
    } else {
      if (e > u) {
        m = e / u;
        if (m > 1 && !g) {
          p = 0;
          ++ContadorBloques;
        }
      }
      // A length below the unit still takes one cell; it must find one free.
      const int largo = std::max(1, e / u);
      int c = BuscaHueco(ef, linea, alineadas, largo);
      // A session without room ends this member, and with it the caller's try of the current
      // order.
      if (c < 0) return false;
      TiendeSesion(ef.con, ef.fila, c, e, u, p, m, ncon, linea);
      if (e > u && !g) {
        p = 0;
        m = 1;
      }
    }
  }
  return true;
}

int ConstruyeFlexible(int n, TConexion& con, const std::vector<int32_t>& miembros) {
  const int u = UnidadPieza();
  int superior = -1;
  // The highest level among the members sets the row count; when it is below 1 or past
  // MaxNivelConexion the number is left without a grid and its cells are dropped.
  for (int32_t l : miembros) superior = std::max<int>(superior, LineasAsig[l].NIVELCON);
  if (superior < 1 || superior > MaxNivelConexion) {
    delete[] con.Celdas;
    con.Celdas = nullptr;
    con.Filas = con.Columnas = 0;
    return kSinRejilla;
  }
  // Rows for levels 0 to superior plus the summary row; empty levels are skipped below, so fewer
  // rows may end up used.
  if (!PreparaRejilla(con, superior + 1, ColumnasRejilla())) return FaltaMemoriaRejilla();

  // Widest level, in columns; and the members of each level (at most 20, in line order).
  std::array<int, MaxNivelConexion + 1> sumas{};
  std::array<std::vector<int32_t>, MaxNivelConexion + 1> niveles;
  // sumas adds the raw lengths of each level, and masAncho is the widest level in columns. Example
  // with u = 1: level 0 with lengths 2 and 1, level 1 with 2, gives 3. Members past the twentieth
  // of a level stay out, as an order holds 20 entries.
  for (int32_t l : miembros) {
    const int nivel = LineasAsig[l].NIVELCON;
    if (nivel < 0 || nivel > MaxNivelConexion) continue;
    const char* el = SesiconDecodificado(l);
    for (int k = 0; k < MaxElementosPatron && el[k] != 0; ++k)
      if (EsLongitud(el[k])) sumas[nivel] += el[k];
    if (niveles[nivel].size() < 20) niveles[nivel].push_back(l);
  }
  const int masAncho = *std::max_element(sumas.begin(), sumas.end()) / u;

  // One judge for the whole grid: its groups and memo hold across levels.
  ConflictosConexion conflictos(n);
  int w = 0;
  for (int nivel = 0; nivel <= superior; ++nivel) {
    const std::vector<int32_t>& lista = niveles[nivel];
    if (lista.empty()) continue;
    const int cuenta = static_cast<int>(lista.size());
    std::vector<std::vector<uint8_t>> alineadas(cuenta);
    // Masks are taken before the row is laid, from the rows already filled.
    for (int i = 0; i < cuenta; ++i)
      alineadas[i] = ColumnasAlineadas(con, w, ConexionNormal(LineasAsig[lista[i]]));
    const int64_t ordenes = Factorial(cuenta);

    EstadoFlexible ef{con, conflictos, w, u};
    int64_t indice = 0;
    int etapa = 1;
    unsigned char orden[20];
    // Tries orders in turn. In stage 1 an order must place every member and end before column
    // masAncho; after up to 1000 orders, or all of them, stage 2 takes the first order that places
    // every member; stage 3 keeps the next layout, placed or not. A widest level beyond the grid
    // goes to stage 3 at once.
    for (;;) {
      Permutacion(cuenta, indice, orden);
      int fallos = 0;
      for (int i = 0; i < cuenta && fallos == 0; ++i)
        if (!TiendeMiembroFlexible(ef, lista[orden[i]], alineadas[orden[i]])) ++fallos;
      int ultima = -1;
      for (int c = 0; c < con.Columnas; ++c)
        if (Celda(con, w, c).Linea != Ninguno) ultima = c;
      if (masAncho > con.Columnas) etapa = 3;
      if (etapa >= 3 || (fallos == 0 && (etapa == 2 || ultima < masAncho))) break;
      // A rejected try is wiped from the row before the next order.
      for (int c = 0; c < con.Columnas; ++c) IniciaCeldaConexion(&Celda(con, w, c));
      if (indice < 1000 && indice < ordenes) {
        ++indice;
      } else {
        indice = 0;
        ++etapa;
      }
    }
    // Each non-empty level takes the next row, so a row's index differs from its level when a
    // lower level is empty.
    ++w;
  }
  // Filas counts the rows used; the summary row is then row w, which PreparaRejilla left empty.
  con.Filas = w;
  return kRejilla;
}

// ---------------------------------------------------------------------------------
// Keeping a grid the user arranged

// Two rows of one column holding lines of different normal connections (or none) that
// share a teacher or a room: such a layout is not worth keeping.
bool HayChoque(TConexion& p) {
  for (int c = 0; c < p.Columnas; ++c)
    for (int i = 0; i < p.Filas; ++i) {
      const int32_t a = Celda(p, i, c).Linea;
      if (!EsLineaReal(a)) continue;
      const TLineaAsig& la = LineasAsig[a];
      for (int j = i + 1; j < p.Filas; ++j) {
        const int32_t b = Celda(p, j, c).Linea;
        if (!EsLineaReal(b)) continue;
        const TLineaAsig& lb = LineasAsig[b];
        const int32_t nb = ConexionNormal(lb);
        // Lines of one normal connection may share a teacher or room.
        if (nb != Ninguno && nb == ConexionNormal(la)) continue;
        if ((la.Profesor != Ninguno && la.Profesor == lb.Profesor) ||
            (la.Aula != Ninguno && la.Aula == lb.Aula))
          return true;
      }
    }
  return false;
}

// What identifies a cell's content, so rows can be compared whatever their order.
struct ClaveCelda {
  int32_t linea;
  int32_t unidad, pieza, piezas, bloque;
  bool operator<(const ClaveCelda& o) const {
    return std::tie(linea, unidad, pieza, piezas, bloque) <
           std::tie(o.linea, o.unidad, o.pieza, o.piezas, o.bloque);
  }
  bool operator==(const ClaveCelda& o) const {
    return std::tie(linea, unidad, pieza, piezas, bloque) ==
           std::tie(o.linea, o.unidad, o.pieza, o.piezas, o.bloque);
  }
};

ClaveCelda Clave(const TCeldaConexion& c) {
  if (c.Linea == Ninguno) return {Ninguno, 0, 0, 0, 0};  // every empty cell is alike
  return {c.Linea, c.Unidad, c.NumPieza, c.NumPiezas, c.NumBloque};
}

// Every row holds the same cells in both grids, whatever their order inside the row.
bool MismoContenido(TConexion& nueva, TConexion& previa) {
  // Example: a row A, B, empty in the new grid and empty, B, A in the saved one compare equal, so
  // the saved arrangement is kept.
  std::vector<ClaveCelda> a, b;
  for (int r = 0; r < nueva.Filas; ++r) {
    a.clear();
    b.clear();
    for (int c = 0; c < nueva.Columnas; ++c) {
      a.push_back(Clave(Celda(nueva, r, c)));
      b.push_back(Clave(Celda(previa, r, c)));
    }
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    if (a != b) return false;
  }
  return true;
}

int ConservaRejillaPrevia(int n) {
  // The grid stays as built for the redistributed number or without saved grids; the result is
  // kRejilla on every path.
  if (n == ConexionRedistribuida || !ConexionesPrevias) return kRejilla;
  TConexion& c = Conexiones[n];
  TConexion& p = ConexionesPrevias[n];
  // Only a saved grid of the same rows and columns may replace it.
  if (!c.Celdas || !p.Celdas || c.Filas != p.Filas || c.Columnas != p.Columnas) return kRejilla;
  if (HayChoque(p) || !MismoContenido(c, p)) return kRejilla;
  // Same shape: the new grid holds at least as many cells as the previous one.
  std::memcpy(c.Celdas, p.Celdas, sizeof(TCeldaConexion) * (p.Filas + 1) * p.Columnas);
  return kRejilla;
}

int Construye(int n) {
  // Block numbers restart for each connection.
  ContadorBloques = -1;
  if (!Conexiones || !LineasAsig || !EsNumeroConexion(n)) return kSinRejilla;
  TConexion& con = Conexiones[n];
  const std::vector<int32_t> miembros = MiembrosDe(con);
  if (miembros.empty()) return kSinRejilla;
  // Tipo 1 and 2, set by RehaceMiembros, are flexible; any other value is normal.
  const int r = (con.Tipo == 1 || con.Tipo == 2) ? ConstruyeFlexible(n, con, miembros)
                                                 : ConstruyeNormal(n, con, miembros);
  if (r != kRejilla) return r;
  return ConservaRejillaPrevia(n);
}

// ---------------------------------------------------------------------------------
// Steps of the key assignment

void ResuelveTextos(int32_t nl) {
  // Turns each line's names into indices, an empty name giving Ninguno; two or more rooms make the
  // room Indeterminado. The Usar flags are set to 1 when any line needs them and are not reset
  // here.
  for (int32_t i = 0; i < nl; ++i) {
    TLineaAsig& l = LineasAsig[i];
    const std::string asig = Texto(l.ASIG, sizeof l.ASIG);
    const std::string grup = Texto(l.GRUP, sizeof l.GRUP);
    const std::string prof = Texto(l.PROF, sizeof l.PROF);
    const std::string aula0 = Texto(l.AULA[0], sizeof l.AULA[0]);
    l.NomAsig = asig.empty() ? Ninguno : BuscaNomAsig(asig.c_str(), -1);
    l.Grupo = grup.empty() ? Ninguno : BuscaEntidad(Grupos, grup.c_str(), -1);
    l.Profesor = prof.empty() ? Ninguno : BuscaEntidad(Profesores, prof.c_str(), -1);
    int aulas = 0;
    for (const auto& a : l.AULA)
      if (a[0] != 0) ++aulas;
    if (aulas < 2)
      l.Aula = aula0.empty() ? Ninguno : BuscaEntidad(Aulas, aula0.c_str(), -1);
    else
      l.Aula = Indeterminado;
    if (l.Aula == Indeterminado) UsarAulaIndet = 1;
    if (l.Profesor == Indeterminado) UsarProfIndet = 1;
    if (ConexionFlexible(l) != Ninguno) UsarConexFlex = 1;
  }
}

void PreparaTrabajo(int32_t nl) {
  // All aux lines are cleared before any is filled.
  for (int32_t i = 0; i < nl; ++i) {
    TAuxLinea& a = AuxLineas[i];
    a.NumElementos = a.NumConectados = a.Total = 0;
    std::memset(a.SESI, 0, sizeof a.SESI);
    std::memset(a.SESICON, 0, sizeof a.SESICON);
  }
  for (int32_t i = 0; i < nl; ++i) {
    const TLineaAsig& l = LineasAsig[i];
    TAuxLinea& a = AuxLineas[i];
    a.FilaBolsa = Ninguno;
    // A line of a '*' teacher takes its pool row: the first teacher-subject row with its subject
    // and its group's level and course.
    if (l.PROF[0] == '*' && EsIndiceValido(l.Grupo, MaxGrupos) && AsigProfs) {
      const TNombreGrupo& g = Grupos[l.Grupo].G;
      const int32_t na = NumAsigProfs < MaxAsigProfs ? NumAsigProfs : MaxAsigProfs;
      for (int32_t r = 0; r < na; ++r) {
        const TAsigProf& ap = AsigProfs[r];
        if (ap.NomAsig == l.NomAsig && plat::fieldView(ap.NIVEL) == plat::fieldView(g.NIVEL) &&
            plat::fieldView(ap.CURSO) == plat::fieldView(g.CURSO)) {
          a.FilaBolsa = r;
          break;
        }
      }
    }
    // NumElementos counts every decoded element, brackets and dots included, while NumConectados
    // counts only the lengths of the connected pattern.
    a.NumElementos = DecodificaPatron(l.SESI, a.SESI);
    DecodificaPatron(l.SESICON, a.SESICON);
    a.NumConectados = 0;
    for (int k = 0; a.SESICON[k] != 0; ++k)
      if (EsLongitud(a.SESICON[k])) ++a.NumConectados;
  }
}

// Saves each grid's colours, type, shape and cells for ConservaRejillaPrevia and RehaceMiembros; a
// grid wider than CeldasSemana or without cells saves its shape only. False when cells cannot be
// had.
bool GuardaRejillasPrevias() {
  for (int n = 0; n < MaxEntradasConexion; ++n) {
    const TConexion& c = Conexiones[n];
    TConexion& p = ConexionesPrevias[n];
    LiberaConexion(p);
    p.COLORFONDO = c.COLORFONDO;
    p.ESTILOFOND = c.ESTILOFOND;
    p.COLORFUENT = c.COLORFUENT;
    p.Tipo = c.Tipo;
    p.Filas = c.Filas;
    p.Columnas = c.Columnas;
    if (c.Filas > 0 && c.Columnas > 0 && c.Columnas <= CeldasSemana && c.Celdas) {
      if (!ReservaCeldasConexion(p, c.Filas, c.Columnas)) return false;
      IniciaCeldas(p.Celdas, (c.Filas + 1) * c.Columnas + 1);
      std::memcpy(p.Celdas, c.Celdas, sizeof(TCeldaConexion) * (c.Filas + 1) * c.Columnas);
    }
  }
  return true;
}

// Counts the member lines of every number; false (after the message) when one reaches
// 100. Normal and flexible uses of one number count together.
bool CuentaMiembros(int32_t nl, std::array<uint8_t, MaxEntradasConexion>& cuenta) {
  cuenta.fill(0);
  // Counts one member of n. Reaching 100 shows the message, clears the aux lines and stops the
  // count; a count already at 100 passes without a message.
  auto suma = [&](int32_t n) {
    if (n == Ninguno || cuenta[n] >= 100) return true;
    if (++cuenta[n] < 100) return true;
    const std::string formato = TextoMensaje(
        "SDemasAsigConect", "Demasiadas asignaturas conectadas (mas de 100) en conexi\xF3n %d",
        BufMensaje, TamBufMensaje);
    FormateaMensaje(BufMensaje2, TamBufMensaje, IniIdioma ? BufMensaje : formato.c_str(), n);
    plat::showMessage(BufMensaje2, plat::fieldView(TituloAtencion), plat::MsgIcon::Stop,
                      plat::MsgButtons::Ok);
    LimpiaAuxLineas();
    return false;
  };
  // Normal numbers of lines without a flexible one count first, then flexible numbers, then the
  // normal numbers of flexible lines; this order decides which line trips the limit.
  for (int32_t i = 0; i < nl; ++i)
    if (ConexionFlexible(LineasAsig[i]) == Ninguno && !suma(ConexionNormal(LineasAsig[i])))
      return false;
  for (int32_t i = 0; i < nl; ++i)
    if (!suma(ConexionFlexible(LineasAsig[i]))) return false;
  for (int32_t i = 0; i < nl; ++i)
    if (ConexionFlexible(LineasAsig[i]) != Ninguno && !suma(ConexionNormal(LineasAsig[i])))
      return false;
  return true;
}

bool RehaceMiembros(int32_t nl, const std::array<uint8_t, MaxEntradasConexion>& cuenta) {
  // Every grid and member list is freed and each number reset to normal before the lists are
  // rebuilt.
  for (int n = 0; n < MaxEntradasConexion; ++n) {
    TConexion& c = Conexiones[n];
    LiberaConexion(c);
    c.Filas = c.Columnas = 0;
    c.Tipo = 0;
  }
  for (int n = 0; n < MaxEntradasConexion; ++n)
    if (cuenta[n] > 0 && !ReservaMiembrosConexion(Conexiones[n], cuenta[n])) return false;
  std::array<int, MaxEntradasConexion> pos{};
  auto anade = [&](int32_t n, int32_t linea) {
    // Never writes past the count reserved for n.
    if (pos[n] < cuenta[n]) Conexiones[n].Miembros[pos[n]++] = linea;
  };
  for (int32_t i = 0; i < nl; ++i) {
    const TLineaAsig& l = LineasAsig[i];
    // Members join in line order; a line naming both a normal and a flexible number joins both
    // lists.
    if (const int32_t n = ConexionNormal(l); n != Ninguno) {
      anade(n, i);
      Conexiones[n].Tipo = 0;
    }
    if (const int32_t n = ConexionFlexible(l); n != Ninguno) {
      anade(n, i);
      // A flexible number keeps type 2 when its saved grid had it. A number's type is the one set
      // by the last line in order that names it.
      Conexiones[n].Tipo = ConexionesPrevias[n].Tipo == 2 ? 2 : 1;
    }
  }
  return true;
}

// Total is first the elements of every line with the same subject and group. A line in a normal
// connection then takes the largest connected count among that connection's members of its subject
// and group, plus their unconnected elements. Example: members with 3 elements (2 connected) and 4
// (2 connected) give 2 + 1 + 2 = 5, where the first pass gave 7.
void CalculaTotales(int32_t nl) {
  auto clave = [](const TLineaAsig& l) {
    // Subject and group packed into one 64-bit key.
    return (static_cast<uint64_t>(static_cast<uint32_t>(l.NomAsig)) << 32) |
           static_cast<uint32_t>(l.Grupo);
  };
  std::unordered_map<uint64_t, int32_t> sesiones;
  for (int32_t i = 0; i < nl; ++i)
    if (LineasAsig[i].Grupo != Ninguno) sesiones[clave(LineasAsig[i])] += AuxLineas[i].NumElementos;
  for (int32_t i = 0; i < nl; ++i)
    if (LineasAsig[i].Grupo != Ninguno) AuxLineas[i].Total = sesiones[clave(LineasAsig[i])];

  for (int32_t i = 0; i < nl; ++i) {
    const TLineaAsig& l = LineasAsig[i];
    const int32_t n = ConexionNormal(l);
    if (n == Ninguno) continue;
    int mayor = 0, resto = 0;
    for (int32_t m : MiembrosDe(Conexiones[n])) {
      const TLineaAsig& lm = LineasAsig[m];
      if (lm.NomAsig != l.NomAsig || lm.Grupo != l.Grupo) continue;
      mayor = std::max<int>(mayor, AuxLineas[m].NumConectados);
      resto += AuxLineas[m].NumElementos - AuxLineas[m].NumConectados;
    }
    AuxLineas[i].Total = mayor + resto;
  }
}

// Drops the saved grids once every grid is built.
void SueltaRejillasPrevias() {
  for (int n = 0; n < MaxEntradasConexion; ++n) {
    TConexion& p = ConexionesPrevias[n];
    LiberaConexion(p);
    p.Filas = p.Columnas = p.Tipo = 0;
  }
}

}  // namespace

// ---------------------------------------------------------------------------------

int ColumnasRejilla() {
  // Example: 5 days of 6 hours in half-hour mode give 60 columns; the result never exceeds
  // CeldasSemana.
  const long long v = static_cast<long long>(NumDias) * NumHoras * (1 + (UsarMediasHoras ? 1 : 0));
  if (v <= 0) return 0;
  return v < CeldasSemana ? static_cast<int>(v) : CeldasSemana;
}

// The empty cell every grid starts from: Linea Ninguno and Unidad 255 are what the layouts and the
// block marking test.
void IniciaCeldaConexion(TCeldaConexion* celda) {
  if (!celda) return;
  celda->Linea = Ninguno;
  celda->Unidad = kUnidadVacia;
  celda->NumPieza = -1;
  celda->NumPiezas = -1;
  celda->DesplBloque = 0;
  celda->Conexion = static_cast<int16_t>(Ninguno);
  celda->NumBloque = static_cast<int16_t>(Ninguno);
  celda->Posicion = -1;
  celda->Pieza = -1;
}

int AsignaClav() {
  // Nothing pending: success without work.
  if (!ClavesPendientes) return 1;
  if (!ModeloReservado() || !Conexiones || !ConexionesPrevias) return 0;
  // " - Trabajando . . ." and the hourglass while it runs; both go on every way out,
  // so a failure never leaves the hourglass behind.
  struct EstadoTrabajando {
    EstadoTrabajando() {
      EntornoPreparacion().TextoEstado(
          TextoMensaje("STrabajando", " - Trabajando . . .", BufMensaje, sizeof BufMensaje));
      EntornoPreparacion().CursorEspera(true);
    }
    ~EstadoTrabajando() {
      EntornoPreparacion().TextoEstado("");
      EntornoPreparacion().CursorEspera(false);
    }
  } estado;
  if (!ReservaAuxLineas()) {
    MemoriaInsuficiente("EN ASIGNACLAV 1");
    return 0;
  }
  const int32_t nl = LineasUsadas();
  ResuelveTextos(nl);
  PreparaTrabajo(nl);
  // Saved before RehaceMiembros frees the grids, so the type 2 carry-over and
  // ConservaRejillaPrevia can read them.
  if (!GuardaRejillasPrevias()) {
    FaltaMemoriaRejilla();
    return 0;
  }

  std::array<uint8_t, MaxEntradasConexion> cuenta;
  if (!CuentaMiembros(nl, cuenta)) return 0;
  if (!RehaceMiembros(nl, cuenta)) {
    FaltaMemoriaRejilla();
    return 0;
  }
  CalculaTotales(nl);

  // A number without members, or a flexible one with no level above 0, just stays without a grid;
  // only a memory shortage stops the assignment.
  for (int n = 0; n < MaxEntradasConexion; ++n)
    if (Construye(n) == kSinMemoria) return 0;
  // Blocks are numbered once all grids are final, saved ones included.
  for (int n = 0; n < MaxEntradasConexion; ++n) MarcaBloquesConexion(n);
  SueltaRejillasPrevias();
  return 1;
}

// 1 when n now has a grid; 0 when it has none or memory ran short.
int ConstruyeRejillaConexion(int n) {
  return Construye(n) == kRejilla ? 1 : 0;
}

void MarcaBloquesConexion(int n) {
  if (!Conexiones || !EnRango(n, MaxEntradasConexion)) return;
  TConexion& con = Conexiones[n];
  if (!con.Celdas || con.Filas < 0 || con.Columnas <= 0) return;
  const int columnas = con.Columnas;
  // A column continues a block when a real line's piece goes on in it; towards the end
  // of a block a gap of a parenthesised group continues it too.
  auto continua = [&](int c, bool huecos) {
    for (int r = 0; r < con.Filas; ++r) {
      const TCeldaConexion& cel = Celda(con, r, c);
      if (EsLineaReal(cel.Linea)) {
        if (cel.NumPieza >= 1) return true;
      } else if (huecos && cel.Unidad == kUnidadHueco) {
        return true;
      }
    }
    return false;
  };
  // Splits the columns into blocks: a finds a column where no real line continues a piece, z runs
  // on while a piece continues or a gap stands, and b numbers the blocks from 1.
  int b = 1;
  int s = 0;
  while (s < columnas) {
    int a = s;
    while (a < columnas && continua(a, false)) ++a;
    if (a >= columnas) break;
    int z = a + 1;
    while (z < columnas && continua(z, true)) ++z;
    if (z >= columnas) break;
    // A first piece records its offset from the block's first column and a later piece copies the
    // cell to its left, so every piece of a session shares its start.
    for (int k = a; k < z; ++k)
      for (int r = 0; r < con.Filas; ++r) {
        TCeldaConexion& cel = Celda(con, r, k);
        if (k == 0)
          cel.DesplBloque = 0;
        else if (cel.NumPieza == 0)
          cel.DesplBloque = static_cast<int16_t>(k - a);
        else
          cel.DesplBloque = Celda(con, r, k - 1).DesplBloque;
      }
    // Occupied columns of the block take b in the summary row and empty ones keep 255; Apila makes
    // one ring per run of equal values. Example with more columns following: a two-piece block in
    // columns 0-1 and a single piece in column 2 give 1, 1, 2.
    for (int k = a; k < z; ++k) {
      bool ocupada = false;
      for (int r = 0; r < con.Filas && !ocupada; ++r)
        ocupada = Celda(con, r, k).Unidad != kUnidadVacia;
      if (ocupada) Celda(con, con.Filas, k).Unidad = static_cast<uint8_t>(b);
    }
    ++b;
    s = z;
  }
}

int ConflictoEnColumna(int n, int linea, int columna) {
  if (!Conexiones || !EsNumeroConexion(n)) return 0;
  // A judge built for this one query; its memo is not reused.
  ConflictosConexion conflictos(n);
  return conflictos.Conflicto(linea, columna);
}

// ---------------------------------------------------------------------------------
// ConflictosConexion

ConflictosConexion::ConflictosConexion(int n) : n_(n) {
  // Groups the members by normal connection, each group with the teachers and rooms of its lines
  // (Ninguno left out), sorted for searching; every pair of groups starts unknown in the memo.
  if (!Conexiones || !LineasAsig || !EsNumeroConexion(n)) return;
  for (int32_t m : MiembrosDe(Conexiones[n])) {
    const TLineaAsig& l = LineasAsig[m];
    const int32_t ncon = ConexionNormal(l);
    if (ncon == Ninguno) continue;
    int g = IndiceGrupo(ncon);
    if (g < 0) {
      grupos_.push_back({ncon, {}, {}});
      g = static_cast<int>(grupos_.size()) - 1;
    }
    if (l.Profesor != Ninguno) grupos_[g].profesores.push_back(l.Profesor);
    if (l.Aula != Ninguno) grupos_[g].aulas.push_back(l.Aula);
  }
  for (Grupo& g : grupos_) {
    std::sort(g.profesores.begin(), g.profesores.end());
    std::sort(g.aulas.begin(), g.aulas.end());
  }
  cruces_.assign(grupos_.size() * grupos_.size(), -1);
}

int ConflictosConexion::IndiceGrupo(int32_t ncon) const {
  for (std::size_t i = 0; i < grupos_.size(); ++i)
    if (grupos_[i].ncon == ncon) return static_cast<int>(i);
  return -1;
}

bool ConflictosConexion::GrupoContiene(int g, int32_t profesor, int32_t aula) const {
  const Grupo& gr = grupos_[g];
  // Ninguno is never in the lists, so a missing teacher or room matches nothing.
  return std::binary_search(gr.profesores.begin(), gr.profesores.end(), profesor) ||
         std::binary_search(gr.aulas.begin(), gr.aulas.end(), aula);
}

bool ConflictosConexion::GruposSeCruzan(int a, int b) {
  // Memo indexed by a then b; each ordered pair is worked out once.
  int8_t& memo = cruces_[a * grupos_.size() + b];
  if (memo < 0) {
    // Both lists are sorted, so one merge pass finds a shared value.
    auto secan = [](const std::vector<int32_t>& x, const std::vector<int32_t>& y) {
      std::size_t i = 0, j = 0;
      while (i < x.size() && j < y.size()) {
        if (x[i] == y[j]) return true;
        if (x[i] < y[j])
          ++i;
        else
          ++j;
      }
      return false;
    };
    memo = secan(grupos_[a].profesores, grupos_[b].profesores) ||
                   secan(grupos_[a].aulas, grupos_[b].aulas)
               ? 1
               : 0;
  }
  return memo == 1;
}

int ConflictosConexion::Conflicto(int linea, int columna) {
  // 1 when the line clashes with the line of any row in that column; 0 outside the grid or for an
  // index that names no line.
  if (!Conexiones || !EsNumeroConexion(n_) || !EsLineaReal(linea)) return 0;
  TConexion& con = Conexiones[n_];
  if (!con.Celdas || columna < 0 || columna >= con.Columnas) return 0;
  for (int i = 0; i < con.Filas; ++i)
    if (Choque(linea, Celda(con, i, columna).Linea)) return 1;
  return 0;
}

bool ConflictosConexion::Choque(int32_t x, int32_t y) {
  // Lines of one normal connection never clash. Otherwise they clash when one's group holds the
  // other's teacher or room, when neither has a group and they share one, or when their two groups
  // share any teacher or room.
  if (!EsLineaReal(x) || !EsLineaReal(y) || x == y) return false;
  const TLineaAsig& lx = LineasAsig[x];
  const TLineaAsig& ly = LineasAsig[y];
  const int32_t nx = ConexionNormal(lx);
  const int32_t ny = ConexionNormal(ly);
  if (nx != Ninguno && nx == ny) return false;
  if (nx != Ninguno && ny == Ninguno) {
    const int g = IndiceGrupo(nx);
    return g >= 0 && GrupoContiene(g, ly.Profesor, ly.Aula);
  }
  if (nx == Ninguno && ny != Ninguno) {
    const int g = IndiceGrupo(ny);
    return g >= 0 && GrupoContiene(g, lx.Profesor, lx.Aula);
  }
  if (nx == Ninguno)
    return (lx.Profesor != Ninguno && lx.Profesor == ly.Profesor) ||
           (lx.Aula != Ninguno && lx.Aula == ly.Aula);
  const int gx = IndiceGrupo(nx), gy = IndiceGrupo(ny);
  return gx >= 0 && gy >= 0 && GruposSeCruzan(gx, gy);
}
