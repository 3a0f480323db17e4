#include "model/DistribucionConexion.h"

#include <algorithm>
#include <numeric>
#include <unordered_set>
#include <vector>

#include "model/AsignaClav.h"

int32_t EstadoDistribucion[NumEstadoDistribucion] = {};

namespace {

TCeldaConexion& Celda(TConexion& c, int fila, int columna) {
  return c.Celdas[fila * c.Columnas + columna];
}

TConexion* ConRejilla(int n) {
  if (!Conexiones || !EsNumeroConexion(n)) return nullptr;
  TConexion& c = Conexiones[n];
  if (!c.Celdas || c.Filas < 0 || c.Columnas <= 0 || c.Columnas > CeldasSemana) return nullptr;
  return &c;
}

int UltimaColumnaConLinea(TConexion& con) {
  int ultima = -1;
  for (int r = 0; r < con.Filas; ++r)
    for (int c = ultima + 1; c < con.Columnas; ++c)
      if (Celda(con, r, c).Linea != Ninguno) ultima = c;
  return ultima;
}

// The columns that turn: from the first one up to the last holding a line, stopping at
// the first column with a cell that stands for a placed piece (it and the columns after
// it stay where they are).
int AnchoQueGira(TConexion& con) {
  const int ultima = UltimaColumnaConLinea(con);
  for (int c = 0; c <= ultima; ++c)
    for (int r = 0; r < con.Filas; ++r)
      if (Celda(con, r, c).Posicion >= 0) return c;
  return ultima + 1;
}

int32_t NconDe(int32_t linea) {
  if (!LineasAsig || !EsIndiceValido(linea, MaxLineasAsig)) return Ninguno;
  return ConexionNormal(LineasAsig[linea]);
}

// What tells two arrangements apart: the session piece each cell holds.
struct ClaveCelda {
  int32_t linea;
  int16_t pieza;
  int16_t piezas;
  int16_t bloque;
  bool operator==(const ClaveCelda&) const = default;
};

ClaveCelda Clave(const TCeldaConexion& x) {
  return {x.Linea, x.NumPieza, x.NumPiezas, x.NumBloque};
}

std::vector<ClaveCelda> Claves(TConexion& con) {
  std::vector<ClaveCelda> v;
  v.reserve(static_cast<std::size_t>(con.Filas * con.Columnas));
  for (int r = 0; r < con.Filas; ++r)
    for (int c = 0; c < con.Columnas; ++c) v.push_back(Clave(Celda(con, r, c)));
  return v;
}

uint64_t Huella(TConexion& con) {
  uint64_t h = 14695981039346656037ull;
  auto mezcla = [&h](uint32_t v) {
    for (int k = 0; k < 4; ++k) {
      h ^= (v >> (8 * k)) & 0xFFu;
      h *= 1099511628211ull;
    }
  };
  for (int r = 0; r < con.Filas; ++r)
    for (int c = 0; c < con.Columnas; ++c) {
      const TCeldaConexion& x = Celda(con, r, c);
      mezcla(static_cast<uint32_t>(x.Linea));
      mezcla(static_cast<uint32_t>(static_cast<uint16_t>(x.NumPieza)));
    }
  return h;
}

// x and the cell after it are two pieces of one session or block, one after the other.
bool Unidas(const TCeldaConexion& x, const TCeldaConexion& y) {
  return x.Linea != Ninguno && y.Linea == x.Linea && x.NumPiezas > 1 && x.NumPieza >= 0 &&
         x.NumPieza < x.NumPiezas - 1 && y.NumPieza == x.NumPieza + 1 && y.NumBloque == x.NumBloque;
}

// Rows that turn together (a level with the later rows that share a normal connection
// with it), how many distinct positions they have over the turning columns, and at
// which of them every session and block that was whole stays whole.
struct Rueda {
  int nivel = 0;
  std::vector<int> filas;
  int periodo = 1;
  std::vector<uint8_t> entera;
};

// The enumeration the counters refer to: the connection, its turning columns, the
// wheels, the arrangement the last call left and every arrangement reached since the
// counters were last cleared (so that none is given twice, even when the grid's placed
// pieces change the turning columns between two calls).
struct Ronda {
  int conexion = Ninguno;
  int ancho = 0;
  std::vector<Rueda> ruedas;
  std::vector<ClaveCelda> dejada;
  std::unordered_set<uint64_t> vistas;
};
Ronda ronda;

int Raiz(std::vector<int>& padre, int x) {
  while (padre[static_cast<std::size_t>(x)] != x)
    x = padre[static_cast<std::size_t>(x)] =
        padre[static_cast<std::size_t>(padre[static_cast<std::size_t>(x)])];
  return x;
}

// Rows that hold lines of one normal connection in one turning column are tied; a group
// of tied rows turns as its first row's level, and never when that row is row 0 or a
// row past the nine levels.
std::vector<Rueda> Ruedas(TConexion& con, int ancho) {
  std::vector<int> padre(static_cast<std::size_t>(con.Filas));
  std::iota(padre.begin(), padre.end(), 0);
  for (int c = 0; c < ancho; ++c)
    for (int a = 0; a < con.Filas; ++a) {
      const int32_t na = NconDe(Celda(con, a, c).Linea);
      if (na == Ninguno) continue;
      for (int r = a + 1; r < con.Filas; ++r)
        if (NconDe(Celda(con, r, c).Linea) == na) {
          const int x = Raiz(padre, a), y = Raiz(padre, r);
          padre[static_cast<std::size_t>(std::max(x, y))] = std::min(x, y);
        }
    }
  std::vector<Rueda> ruedas;
  for (int nivel = 1; nivel < NumEstadoDistribucion && nivel < con.Filas; ++nivel) {
    if (Raiz(padre, nivel) != nivel) continue;
    Rueda w;
    w.nivel = nivel;
    for (int r = nivel; r < con.Filas; ++r)
      if (Raiz(padre, r) == nivel) w.filas.push_back(r);
    // The smallest turn that gives the rows back as they are.
    w.periodo = ancho;
    for (int d = 1; d < ancho; ++d) {
      if (ancho % d != 0) continue;
      bool igual = true;
      for (int r : w.filas)
        for (int c = 0; c < ancho && igual; ++c)
          igual = Clave(Celda(con, r, c)) == Clave(Celda(con, r, (c + d) % ancho));
      if (igual) {
        w.periodo = d;
        break;
      }
    }
    // Turned k columns to the left, the pair of columns k - 1 and k is cut apart, and so
    // is a pair across the edge of the turning columns at any turn.
    w.entera.assign(static_cast<std::size_t>(w.periodo), 1);
    for (int r : w.filas) {
      const bool alBorde =
          ancho < con.Columnas && Unidas(Celda(con, r, ancho - 1), Celda(con, r, ancho));
      for (int k = 1; k < w.periodo; ++k)
        if (alBorde || Unidas(Celda(con, r, k - 1), Celda(con, r, k)))
          w.entera[static_cast<std::size_t>(k)] = 0;
    }
    ruedas.push_back(std::move(w));
  }
  return ruedas;
}

// Walks the positions of the wheels in the order of a counter (the last level turns
// fastest), from the present one, to the next arrangement that keeps the sessions whole,
// puts no teacher or room twice in a column and was not reached before.
class Busqueda {
 public:
  Busqueda(TConexion& con, int conexion, Ronda& r)
      : con_(con), ronda_(r), conflictos_(conexion), pos_(r.ruedas.size(), 0) {
    colocada_.assign(static_cast<std::size_t>(con.Filas), 1);
    for (const Rueda& w : r.ruedas)
      for (int f : w.filas) colocada_[static_cast<std::size_t>(f)] = 0;
  }

  int Posicion(std::size_t i) const { return pos_[i]; }
  // Where wheel i stands already, without turning it.
  void Supone(std::size_t i, int p) { pos_[i] = p; }

  // Turns wheel i to position p (columns turned to the left from the round's start).
  void Pon(std::size_t i, int p) {
    const int pasos = ((p - pos_[i]) % ronda_.ancho + ronda_.ancho) % ronda_.ancho;
    if (pasos != 0) RotaFilaConexion(ronda_.ruedas[i].filas, pasos);
    pos_[i] = p;
  }

  bool Siguiente() {
    const std::size_t m = pos_.size();
    // Whether the wheels before i stand well where they are.
    std::vector<uint8_t> previas(m + 1, 1);
    for (std::size_t i = 0; i < m; ++i) {
      Marca(i, true);
      previas[i + 1] = previas[i] && Admisible(i);
    }
    for (std::size_t i = m; i-- > 0;) {
      if (previas[i])
        for (int p = pos_[i] + 1; p < ronda_.ruedas[i].periodo; ++p) {
          Pon(i, p);
          if (Admisible(i) && Completa(i + 1)) return true;
        }
      Pon(i, 0);
      Marca(i, false);
    }
    return false;
  }

 private:
  // The smallest positions of the wheels from i on that make a new arrangement.
  bool Completa(std::size_t i) {
    if (i == pos_.size()) return !ronda_.vistas.contains(Huella(con_));
    Marca(i, true);
    for (int p = 0; p < ronda_.ruedas[i].periodo; ++p) {
      Pon(i, p);
      if (Admisible(i) && Completa(i + 1)) return true;
    }
    Pon(i, 0);
    Marca(i, false);
    return false;
  }

  // Wheel i keeps its sessions whole, and its lines meet no teacher or room of the rows
  // that do not turn, of the wheels before it and of its own rows.
  bool Admisible(std::size_t i) {
    const Rueda& w = ronda_.ruedas[i];
    if (!w.entera[static_cast<std::size_t>(pos_[i])]) return false;
    for (int f : w.filas)
      for (int c = 0; c < ronda_.ancho; ++c) {
        const int32_t x = Celda(con_, f, c).Linea;
        if (x == Ninguno) continue;
        for (int r = 0; r < con_.Filas; ++r)
          if (colocada_[static_cast<std::size_t>(r)] &&
              conflictos_.Choque(x, Celda(con_, r, c).Linea))
            return false;
      }
    return true;
  }

  // Marks the rows of wheel i as settled (or not) for the test of the wheels after it.
  void Marca(std::size_t i, bool puesta) {
    for (int f : ronda_.ruedas[i].filas) colocada_[static_cast<std::size_t>(f)] = puesta ? 1 : 0;
  }

  void RotaFilaConexion(const std::vector<int>& filas, int pasos) {
    for (int f : filas) {
      TCeldaConexion* inicio = &Celda(con_, f, 0);
      std::rotate(inicio, inicio + pasos, inicio + ronda_.ancho);
    }
  }

  TConexion& con_;
  Ronda& ronda_;
  ConflictosConexion conflictos_;
  std::vector<int> pos_;
  std::vector<uint8_t> colocada_;  // rows whose cells stand where the test sees them
};

bool ContadoresVacios() {
  for (int i = 1; i < NumEstadoDistribucion; ++i)
    if (EstadoDistribucion[i] != 0) return false;
  return true;
}

// Block numbers of the summary row: a column starts a new number unless a session goes
// on into the next one.
void NumeraResumen(TConexion& con) {
  int f = 1;
  for (int m = 0; m < con.Columnas; ++m) {
    Celda(con, con.Filas, m).Unidad = static_cast<uint8_t>(f);
    bool sigue = false;
    for (int r = 0; r < con.Filas && !sigue; ++r) {
      const TCeldaConexion& x = Celda(con, r, m);
      sigue = x.Linea != Ninguno && x.NumPieza < x.NumPiezas - 1;
    }
    if (!sigue) ++f;
  }
}

}  // namespace

int SiguienteDistribucion(int conexion) {
  TConexion* pc = ConRejilla(conexion);
  if (!pc || (pc->Tipo != 1 && pc->Tipo != 2)) return 0;
  TConexion& con = *pc;

  // Cleared counters, or another connection: a new enumeration from the grid as it
  // stands. The same one goes on while the grid is as the last call left it; a grid
  // changed since (a drag, an exchange, a piece placed) starts a new round from where it
  // stands, without giving again what was reached.
  const std::vector<ClaveCelda> claves = Claves(con);
  const int ancho = AnchoQueGira(con);
  if (ronda.conexion != conexion || ContadoresVacios()) {
    ronda.vistas.clear();
    ronda.dejada.clear();
    for (int32_t& e : EstadoDistribucion) e = 0;
  }
  const bool sigue = ronda.conexion == conexion && !ContadoresVacios() && ronda.dejada == claves &&
                     ronda.ancho == ancho;
  if (!sigue) {
    ronda.conexion = conexion;
    ronda.ancho = ancho;
    ronda.ruedas = ancho > 1 ? Ruedas(con, ancho) : std::vector<Rueda>{};
    for (int32_t& e : EstadoDistribucion) e = 0;
  }
  ronda.vistas.insert(Huella(con));

  int resultado = 0;
  if (!ronda.ruedas.empty()) {
    Busqueda b(con, conexion, ronda);
    std::vector<int> entrada(ronda.ruedas.size());
    for (std::size_t i = 0; i < ronda.ruedas.size(); ++i) {
      // The counters say where each wheel stands; one past its positions counts as 0.
      int p = EstadoDistribucion[ronda.ruedas[i].nivel];
      if (p < 0 || p >= ronda.ruedas[i].periodo) p = 0;
      entrada[i] = p;
    }
    for (std::size_t i = 0; i < entrada.size(); ++i) b.Supone(i, entrada[i]);
    if (b.Siguiente()) {
      resultado = 1;
      ronda.vistas.insert(Huella(con));
      for (std::size_t i = 0; i < ronda.ruedas.size(); ++i)
        EstadoDistribucion[ronda.ruedas[i].nivel] = b.Posicion(i);
    } else {
      // Nothing left: the grid goes back as it was and the counters stay.
      for (std::size_t i = 0; i < entrada.size(); ++i) b.Pon(i, entrada[i]);
    }
  }
  NumeraResumen(con);
  ronda.dejada = Claves(con);
  return resultado;
}
