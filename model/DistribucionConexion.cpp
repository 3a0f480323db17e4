#include "model/DistribucionConexion.h"

#include <array>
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

// Usable columns: those before the first column holding a cell that stands for a placed
// piece. Rotations never move such a cell, so the mask stays the same through a search.
std::vector<uint8_t> ColumnasUtiles(TConexion& con, int cuenta) {
  std::vector<uint8_t> utiles(con.Columnas, 1);
  for (int r = 0; r < con.Filas; ++r)
    for (int c = 0; c < cuenta && c < con.Columnas; ++c) {
      if (Celda(con, r, c).Posicion >= 0) utiles[c] = 0;
      if (c > 0 && !utiles[c - 1]) utiles[c] = 0;
    }
  return utiles;
}

int32_t NconDe(int32_t linea) {
  if (!LineasAsig || !EsIndiceValido(linea, MaxLineasAsig)) return Ninguno;
  return ConexionNormal(LineasAsig[linea]);
}

// The rotated rows cut a session or a block, or put a fixed block's piece elsewhere.
bool CortaSesiones(TConexion& con, int a, int ultima, const std::vector<int>& filas) {
  for (int c = 0; c <= ultima - 2; ++c) {
    if (Celda(con, a, c).Linea == Ninguno) continue;
    for (int r : filas) {
      const TCeldaConexion& x = Celda(con, r, c);
      const TCeldaConexion& y = Celda(con, r, c + 1);
      if (x.Linea == Ninguno || y.Linea == Ninguno) continue;
      if (x.NumPiezas == 1 && y.NumPiezas == 1) continue;
      if (x.NumPieza != 0 && c == 0) return true;
      if (y.NumPieza != y.NumPiezas - 1 && c == ultima - 2) return true;
      if (x.NumBloque != Ninguno) {
        if (y.NumBloque == x.NumBloque && y.NumPieza != x.NumPieza + 1) return true;
        if (y.NumBloque != x.NumBloque && x.NumPieza != x.NumPiezas - 1) return true;
        if (x.Posicion >= 0) return true;
      }
    }
  }
  return false;
}

bool HayConflictos(TConexion& con, int ultima, const std::vector<int>& filas,
                   ConflictosConexion& conflictos) {
  for (int r : filas)
    for (int c = 0; c < ultima; ++c) {
      const int32_t l = Celda(con, r, c).Linea;
      if (l != Ninguno && conflictos.Conflicto(l, c)) return true;
    }
  return false;
}

}  // namespace

int RotaFilaConexion(int conexion, int a) {
  TConexion* pc = ConRejilla(conexion);
  if (!pc || a < 0 || a >= pc->Filas) return 0;
  TConexion& con = *pc;
  const int ultima = UltimaColumnaConLinea(con);
  // With nothing to turn a row would never come back to its start.
  if (ultima <= 0) return 0;

  const std::vector<uint8_t> mascara = ColumnasUtiles(con, ultima + 1);
  std::vector<int> utiles;
  for (int c = 0; c < ultima; ++c)
    if (mascara[c]) utiles.push_back(c);

  // Rows whose lines share the normal connection of row a's line in some usable column
  // move together with it.
  std::vector<uint8_t> enlazada(con.Filas, 0);
  for (int c : utiles) {
    const int32_t la = Celda(con, a, c).Linea;
    if (la == Ninguno) continue;
    const int32_t na = NconDe(la);
    if (na == Ninguno) continue;
    for (int r = 0; r < con.Filas; ++r) {
      const int32_t lr = Celda(con, r, c).Linea;
      if (lr != Ninguno && NconDe(lr) == na) enlazada[r] = 1;
    }
  }
  for (int r = 0; r < a; ++r)
    if (enlazada[r]) return ultima;
  std::vector<int> filas;
  for (int r = a; r < con.Filas; ++r)
    if (enlazada[r]) filas.push_back(r);
  if (filas.empty()) filas.push_back(a);

  ConflictosConexion conflictos(conexion);
  int movimientos = 0;
  for (;;) {
    if (utiles.size() > 1)
      for (int r : filas) {
        const TCeldaConexion aparte = Celda(con, r, utiles[0]);
        for (std::size_t i = 0; i + 1 < utiles.size(); ++i)
          Celda(con, r, utiles[i]) = Celda(con, r, utiles[i + 1]);
        Celda(con, r, utiles.back()) = aparte;
      }
    ++movimientos;
    if (movimientos == ultima) return movimientos;
    if (CortaSesiones(con, a, ultima, filas)) continue;
    if (HayConflictos(con, ultima, filas, conflictos)) continue;
    return movimientos;
  }
}

int SiguienteDistribucion(int conexion) {
  TConexion* pc = ConRejilla(conexion);
  if (!pc || (pc->Tipo != 1 && pc->Tipo != 2)) return 0;
  TConexion& con = *pc;

  int cuenta = UltimaColumnaConLinea(con) + 1;
  const std::vector<uint8_t> utiles = ColumnasUtiles(con, cuenta);
  int inutiles = 0;
  for (int c = 0; c < cuenta; ++c)
    if (!utiles[c]) ++inutiles;
  cuenta -= inutiles;

  int resultado = 0;
  std::array<int32_t, NumEstadoDistribucion> cont;
  for (int i = 0; i < NumEstadoDistribucion; ++i) cont[i] = EstadoDistribucion[i];
  const int niveles =
      con.Filas - 1 < NumEstadoDistribucion - 1 ? con.Filas - 1 : NumEstadoDistribucion - 1;
  if (con.Filas >= 2) {
    bool fin = false;
    auto existe = [&](int nivel) { return nivel <= niveles; };
    // Level L turns row L; deeper levels turn faster, like the wheels of a counter.
    auto corre = [&](auto&& self, int nivel) -> void {
      cont[nivel] = EstadoDistribucion[nivel];
      while (cont[nivel] < cuenta) {
        if (existe(nivel + 1)) {
          self(self, nivel + 1);
          if (fin) return;
        }
        const int r = RotaFilaConexion(conexion, nivel);
        resultado = r;
        cont[nivel] += r;
        if (existe(nivel + 1) && cont[nivel + 1] == cuenta)
          for (int k = nivel + 1; k < NumEstadoDistribucion; ++k) cont[k] = 0;
        if (r > 0 && r < cuenta) {
          fin = true;
          return;
        }
        cont[nivel] += 1;
      }
    };
    corre(corre, 1);
  }

  // Block numbers of the summary row: a column starts a new number unless a session
  // goes on into the next one.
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

  for (int nivel = 1; nivel <= niveles; ++nivel) EstadoDistribucion[nivel] = cont[nivel];
  return resultado != 0 ? 1 : 0;
}
