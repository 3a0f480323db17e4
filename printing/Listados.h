// The list reports as plain data and their layout: a title, the page header every list
// shares (date and time, product label, title, school name, column titles), then one line
// per row with one cell per column. A master row (the teacher, group, room or connection
// of the structure and connection reports) prints its heading texts and, when the column
// titles go under the masters, the line of titles after them.
//
// Columns never run past the right margin: when they do not fit across the page, the
// columns are printed in slices as wide as the page, each slice with all the rows, the
// key columns of a row (its number and first identifying field, or a row label) repeated
// on every slice so that its rows can be matched. A column's title is cut to its column,
// with a little room before the next.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "files/ConfigCelda.h"
#include "printing/Informe.h"

// The answer of the paper question: A4 or A3, upright or lying.
struct TPapelListado {
  bool A3 = false;
  bool Apaisado = false;
};

// The sheet of that paper into the document (A4 210 x 297 mm, A3 297 x 420 mm; lying:
// width and height swapped).
void AplicaPapel(TDocumentoInforme& doc, TPapelListado papel);

struct TColumnaListado {
  std::string Titulo;  // Windows-1252, one line
  int Ancho = 3;       // in widths of the letter "O" of the report font
  double AnchoPx = 0;  // when above 0, the width in report pixels instead
  int Puntos = 0;      // the cells' font size (0: the report font's)
  TAlineacion Alineacion = TAlineacion::Izquierda;  // of the title and the cells
};

struct TFilaListado {
  bool Maestro = false;
  // Data row: one text per column (missing ones print empty). Master row: its heading
  // texts, placed one after another from the left.
  std::vector<std::string> Celdas;
};

struct TListado {
  std::string Titulo;
  std::string Producto = "Tavimero Q10";
  std::string Centro;     // the school's name
  std::string FechaHora;  // when printed
  std::vector<TColumnaListado> Columnas;
  std::vector<TFilaListado> Filas;
  // The column titles go under every master row (not in the page header).
  bool TitulosEnMaestro = false;
  // The columns that identify a row (indexes, in column order): every slice of columns
  // repeats them.
  std::vector<int> Claves;
  // When the columns are wider than the page, each first narrows to what it holds (its
  // title and its longest cell, at least 3 letters, never wider than it was): a table's
  // fields are wider than their values, and a column slice of its own is wasted paper.
  bool EstrechaColumnas = false;
};

// The report's date and time as the header prints it ("dd/mm/yyyy hh:mm").
std::string FechaHoraListado();

// Lays the list out in that font on that paper. Every page gets the header; a list
// without rows has no page. The document's table (for the
// table exports) holds the titles and one row per data or master row, all columns.
TDocumentoInforme MaquetaListado(const TListado& listado, TPapelListado papel,
                                 const TFuente& fuente, TMedidor& medidor);

// The slices of columns the layout prints: each a list of column indexes in column
// order, the key columns in every one, at most the page's useful width wide unless the
// keys and one column alone are wider.
std::vector<std::vector<int>> TramosColumnas(const TListado& listado, double anchoUtil,
                                             double anchoO);
