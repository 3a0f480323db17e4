// The small grid "Distribución de las sesiones" of the session editor and the session
// information panel, without its widget: the layout for a shown piece, the refresh of the
// connection cells it reads, what each cell shows, and the panel's pick of a piece.
#pragma once

#include <cstdint>

// The connection whose grid is shown (Ninguno when the shown piece's line has none);
// shared by the two windows, set by whichever lays its grid out last.
extern int32_t ConexionMostrada;

enum class TModoDistribucion { Editor, Panel };

struct TDisposicionDistribucion {
  int Columnas = 1;
  int Filas = 1;
  bool Visible = true;  // the panel hides the grid of a connection without lines
};

// Layout for the shown piece and the connection number the caller chose (Ninguno: the
// piece's line alone). Sets ConexionMostrada.
TDisposicionDistribucion DisponeDistribucion(int pieza, int32_t conexion, TModoDistribucion modo);

// Refresh of the cells of connection c from the pieces 0..UltimaSesion whose NCON
// (flexible false) or NCONFLEX (flexible true) is c. completo: every field of the cell
// (editor); otherwise only slot and piece index (panel).
void RefrescaCeldasConexion(int32_t conexion, bool flexible, bool completo);

// What cell (x, y) of the grid shows for the shown piece.
struct TCeldaDistribucion {
  uint32_t Color = 0xFFFFFF;       // fill, as RGB (0xRRGGBB)
  uint32_t ColorTexto = 0x000000;  // panel text colour, RGB
  char Texto[3] = {0, 0, 0};       // panel: the first two letters of the subject
  bool Ensanchada = false;         // widened 2 px to the right over the grid line
  bool Colocada = false;           // panel: white top with a red line
};
// Height of row 0 in pixels while painting (single row: 9 editor, 14 panel; connection: 3).
int AltoFilaResumen(TModoDistribucion modo);
TCeldaDistribucion CeldaDistribucion(int pieza, int x, int y, TModoDistribucion modo);

// The panel's pick of cell (x, y) for its shown piece: the piece chosen, -1 when the
// click chooses nothing. The caller makes a chosen piece current and held.
int EligeEnDistribucion(int pieza, int x, int y);
