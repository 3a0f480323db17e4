// The cross table of the data window's "Pr/Gr/As" tab: two of teachers ('P'), groups ('G')
// and subject names ('A') run along the rows and the columns, and each cell shows one
// subject line that joins its row entity and its column entity, by the abbreviation of the
// third entity. It works on the subject lines in memory; the tab commit writes them back.
//
// Cells are numbered from 1 on both axes (row r, column c); the axes hold the slots of the
// entities in their tables' order. The cell array is sized from the axes, so it asks for
// room only for the cells that exist.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/IdentidadLinea.h"
#include "model/Modelo.h"

namespace plat {
class Cursor;
}

// An entity whose slot is at or past this is on no axis.
inline constexpr int32_t LimiteEjePGA = 1000;

// The fields the detail editors above the table show and write, as texts.
struct DetallePGA {
  std::string ASIG, PROF, GRUP, AULA0, ACTIV, NALUM, NHORAS, SESI, EDIFICIO, TIPO, NCON, NCONFLEX,
      NIVELCON, SESICON;
};

// A colour of the table: a Windows colour 0x00BBGGRR, or -1 for the window's own.
struct ColoresPGA {
  int32_t fondo = -1;
  int32_t fuente = -1;
  bool operator==(const ColoresPGA&) const = default;
};
inline constexpr int32_t ColorGrisPGA = 0x808080;
inline constexpr int32_t ColorAmarilloPGA = 0x00FFFF;

class TablaPGA {
 public:
  char EjeFilas = 'P';
  char EjeColumnas = 'G';
  // The slots of the entities of each axis, in their table's order.
  std::vector<int32_t> OrdenNomAsg, OrdenProf, OrdenGrup;
  // The current cell: the buttons, the detail editors and the marks act on it.
  int Fila = 1;
  int Columna = 1;
  // The third entity typed into an empty current cell, until it makes a line.
  std::string TextoCeldaVacia;
  // The line the Edit commands keep (Cortar, Copiar; Pegar puts a copy of it).
  TLineaAsig LineaCopiada{};
  bool HayLineaCopiada = false;

  // The slots of a table's rows below LimiteEjePGA, in its current order; the table's
  // position is kept.
  static std::vector<int32_t> OrdenDeTabla(plat::Cursor& tabla);
  // The three axes from the subject-name, teacher and group tables.
  void Ejes(plat::Cursor& nomAsg, plat::Cursor& prof, plat::Cursor& grup);

  const std::vector<int32_t>& Orden(char eje) const;
  int Cuenta(char eje) const { return static_cast<int>(Orden(eje).size()); }
  int Filas() const { return Cuenta(EjeFilas); }
  int Columnas() const { return Cuenta(EjeColumnas); }
  // The entity neither axis holds: what the cells show.
  char Tercero() const;
  // The row (or column) axis becomes e unless the other axis holds it; whether it changed.
  bool PonEjeFilas(char e);
  bool PonEjeColumnas(char e);

  // Fills the cells from the lines' resolved indexes; when several lines fall on one
  // cell, the last in slot order shows. The current cell is kept within the table.
  void Llenar();
  int32_t AsigDeCelda(int r, int c) const;
  void PonerAsigEnCelda(int32_t slot, int r, int c);

  // The slot of the entity at 1-based position k of an axis (Ninguno past its end), and
  // its abbreviation.
  int32_t Entidad(char eje, int k) const;
  std::string Abrev(char eje, int k) const;
  // Whether a line joins the cell's row and column entities (by its texts).
  bool Coincide(const TLineaAsig& l, int r, int c) const;
  // The lines in memory that match the cell.
  int Coincidentes(int r, int c) const;
  // The third entity's text of the cell's line ("" for an empty cell).
  std::string TextoCelda(int r, int c) const;
  // The colours of a data cell: the current line and its connection in black, a line's
  // connection or subject colours, and the current cell in grey and yellow when it hides
  // lines that "Otra Asig." brings up.
  ColoresPGA Colores(int r, int c) const;

  // "Otra Asig.": the next matching line after the cell's own, wrapping; none leaves the
  // cell empty.
  void OtraAsigDeCelda(int r, int c);
  // "Nueva Asig.": the current cell shows no line (the line stays in memory).
  void NuevaAsig();
  // The third entity's text taken by its lookup on the current cell: kept for an empty
  // cell, written into the cell's line otherwise.
  void PonTercero(const std::string& texto);
  // The editors written into the current cell: an empty cell with a third entity typed
  // gets a new line in the first free slot; then the line takes the detail. Returns the
  // line's slot, Ninguno when the cell has none.
  int32_t TerminaEdicion(const DetallePGA& d);
  // A line dragged from one cell to another: freed at the origin (which then shows its
  // next line) and written into the first free slot with the release cell's entities; it
  // stays the same line (its identity goes with it). False when nothing moved (same cell,
  // empty origin, outside the table).
  bool MueveLinea(int rOrigen, int cOrigen, int rDestino, int cDestino);

  // The Edit commands on the current cell. Cortar and Borrar free the line's slot and the
  // cell shows its next line; Pegar puts a copy of the kept line, a new line, into the
  // first free slot with the cell's entities. Each returns whether it changed the lines.
  bool Cortar();
  bool Copiar();
  bool Pegar();
  bool Borrar();

 private:
  int PosicionEn(char eje, int32_t slot) const;
  int32_t Nueva(const TLineaAsig& base, int r, int c);
  std::vector<int32_t> celdas_;
  std::vector<int> posNomAsg_, posProf_, posGrup_;
};

// A command of the table changed the lines: the tab has a change to commit and check, and
// the data one to save.
void CambioEnCruce();

// The third entity's field of a line for an axis letter: ASIG, PROF or GRUP.
char* CampoDeEje(TLineaAsig& l, char eje);
const char* CampoDeEje(const TLineaAsig& l, char eje);
// The first free slot (no line, empty ASIG) below MaxLineasAsig; Ninguno when none.
int32_t PrimeraLineaLibre();
// The subject, teacher and group indexes of a line from its texts.
void ResuelveLineaAsig(TLineaAsig& l);
// The detail editors' texts for a line, and the detail written into a line (AULA0,
// ACTIV, NHORAS, SESI, SESICON, NALUM, NCON, NCONFLEX, NIVELCON, TIPO and EDIFICIO).
DetallePGA DetalleDeLinea(const TLineaAsig& l);
void EscribeDetalle(TLineaAsig& l, const DetallePGA& d);
