// The connection distribution beside the data window's connections tab, without its
// widgets: the state of the window, the showing of a connection, the first distribution,
// the next combination, the exchanges by level, the drag, fixing, and what each cell of
// the grid paints. Works on the model's connection grids; writes no table.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/Modelo.h"
#include "solution/DistribucionSesiones.h"

// A flexible connection has levels 0..20: one by-level row each.
inline constexpr int FilasNivel = 21;
inline constexpr int EntradasHistorial = 1000;
inline constexpr int ColumnasHistorial = CeldasSemana;

// Colours as stored (0x00BBGGRR).
inline constexpr int32_t ColorGrisDistri = 8421504;
inline constexpr int32_t ColorBlancoDistri = 16777215;
inline constexpr int32_t ColorRojoDistri = 255;
inline constexpr int32_t ColorFondoDistri = 14349822;

struct TDistriConex {
  TDistriConex();

  int32_t ConexionMostrada = Ninguno;
  int PosicionesPorCambio = 2;
  int ColumnasUsadas = 1;
  int FilasConexion = 0;
  int FilaNivel = 0;
  int ColumnaArrastre = -1;
  int CeldaArrastrada = -1;  // column of the dragged block's first cell in the level row
  int LongitudArrastre = 0;
  unsigned char PosicionesNivel[FilasNivel][FilasNivel] = {};
  unsigned char PermutacionNivel[FilasNivel][FilasNivel] = {};
  uint32_t ContadorPermutaciones[FilasNivel] = {};
  uint32_t ContadorCombinaciones[FilasNivel] = {};
  uint32_t TotalPermutaciones[FilasNivel] = {};
  uint32_t TotalCombinaciones[FilasNivel] = {};
  // EntradasHistorial x ColumnasHistorial line indexes; an entry starting with -1 is free.
  std::vector<int16_t> HistorialNivel;
  int SiguienteHistorial = 0;
  int BusquedaNivelIniciada = 0;
};

// The connection shown, when it names one with a grid.
TConexion* ConexionDistri(const TDistriConex& d);
bool DistriFlexible(const TDistriConex& d);

// Shows connection n: used columns, rows, the by-level state of every row, the history
// of the level row and the slots of the placed pieces.
void MostrarConexion(TDistriConex& d, int32_t n);
// The last grid column holding a line in any row, plus 1 (1 when none).
int CuentaColumnasUsadas(int32_t n);

// The grid control's size: ColumnasUsadas + 1 (normal) or + 2 (flexible) columns, and
// rows + 2 rows; visible only while the connection has rows and columns.
int ColumnasControl(const TDistriConex& d);
int FilasControl(const TDistriConex& d);
bool RejillaDistriVisible(const TDistriConex& d);

// What control cell (row r, column c) paints; (filaActual, columnaActual) is the control's
// current cell. Colours in RGB as the grid widget takes them.
TCeldaDistribucion CeldaDistriConex(const TDistriConex& d, int r, int c, int filaActual,
                                    int columnaActual);

// "Día: 2, Hora: 3.5" for the session of the control's current cell; empty when none.
std::string DiaHoraDistriConex(const TDistriConex& d, int filaActual, int columnaActual);

// "Actualizar/Primera/Quitar": 0 when the user keeps the placed sessions (nothing changed).
int PrimeraDistribucion(TDistriConex& d);
// "Otra combinación": 1 when a new distribution was made.
int OtraCombinacion(TDistriConex& d);
// "Fijar": a flexible connection becomes fixed (kind 2) or free (kind 1).
void FijarConexion(TDistriConex& d, bool fijada);

// "Otra combinación por nivel" on control row filaActual: 1 when an exchange was made.
int OtraCombinacionNivel(TDistriConex& d, int filaActual);
int BuscarCombinacionNivel(TDistriConex& d);
int ParCambiable(const TDistriConex& d);
int ColumnaLibre(const TDistriConex& d, int32_t linea, int columna);
int DistribucionVista(const TDistriConex& d);
// Entries of the history in use.
int EntradasHistorialUsadas(const TDistriConex& d);

// The drag, by grid column (the control's column - 1) on control row filaActual.
void IniciaArrastre(TDistriConex& d, int filaActual, int columna);
// 1 when the block moved.
int TerminaArrastre(TDistriConex& d, int columna);
