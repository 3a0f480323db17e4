// Key assignment: turns every subject line's texts into indexes and decoded session
// patterns (AuxLineas), rebuilds the member lists of the 999 connection numbers and lays
// out each connection's grid, which says which session of which member happens in which
// time unit of the connection.
#pragma once

#include <cstdint>
#include <vector>

#include "model/Modelo.h"

inline constexpr int MaxMiembrosConexion = 99;  // the hundredth member is refused
inline constexpr int MaxNivelConexion = 20;     // levels of a flexible connection: 0..20
inline constexpr int MaxElementosPatron = 14;   // decoded elements of SESI and SESICON

// The connection whose grid the distribution window is laying afresh (its previous grid
// is never restored); Ninguno otherwise.
extern int32_t ConexionRedistribuida;
// The last block number given: -1 at the start of every grid; stacking goes on from it
// for the lines' own sessions.
extern int32_t ContadorBloques;

// A connection number is 1..999; anything else (0, negative, 1000 and above, Ninguno)
// names no connection and never indexes the connection tables.
inline bool EsNumeroConexion(int32_t n) {
  return n >= 1 && n < MaxEntradasConexion;
}
// The line's NCON or NCONFLEX when it names a connection, else Ninguno.
inline int32_t ConexionNormal(const TLineaAsig& l) {
  return EsNumeroConexion(l.NCON) ? l.NCON : Ninguno;
}
inline int32_t ConexionFlexible(const TLineaAsig& l) {
  return EsNumeroConexion(l.NCONFLEX) ? l.NCONFLEX : Ninguno;
}

// Columns of a grid: the time units of the week, NumDias x NumHoras x (1 +
// UsarMediasHoras), kept within CeldasSemana.
int ColumnasRejilla();

// 1 when the keys are assigned (or nothing was pending), 0 after a failure already
// reported to the user. Runs only while ClavesPendientes is set and does not clear it.
int AsignaClav();

// Lays out the grid of connection n from its member list and the members' decoded
// SESICON. 1 when a grid stands; 0 when n has no member, when a flexible connection's
// levels are out of range, or after an out-of-memory failure (reported).
int ConstruyeRejillaConexion(int n);

// Fills the block offsets and the summary row (block numbers) of connection n's grid.
void MarcaBloquesConexion(int n);

// An empty cell: no line, unit 255, no piece, no block, no slot.
void IniciaCeldaConexion(TCeldaConexion* celda);

// 1 when putting line X's session into column c of connection n's grid would meet, at
// the same time, a teacher or room already used in that column; else 0.
int ConflictoEnColumna(int n, int linea, int columna);

// The column test of one connection with the members' connections, teachers and rooms
// gathered once, for callers that test many lines and columns in a row (the grid
// builder, the redistribution). Reads the grid live; gives what ConflictoEnColumna
// gives as long as the member list and the members' lines stay as they were.
class ConflictosConexion {
 public:
  explicit ConflictosConexion(int n);
  int Conflicto(int linea, int columna);
  // Whether two lines standing in one column of the grid meet a teacher or a room (a
  // line never meets itself); the test Conflicto makes against each row.
  bool Choque(int32_t x, int32_t y);

 private:
  struct Grupo {  // the members that share one NCON
    int32_t ncon;
    std::vector<int32_t> profesores;  // sorted, without Ninguno
    std::vector<int32_t> aulas;
  };
  int IndiceGrupo(int32_t ncon) const;  // -1 when no member has that NCON
  bool GrupoContiene(int g, int32_t profesor, int32_t aula) const;
  bool GruposSeCruzan(int a, int b);

  int n_;
  std::vector<Grupo> grupos_;
  std::vector<int8_t> cruces_;  // grupos_ x grupos_, -1 not yet known
};
