// The print selection of timetables: the table of named paper sizes, the values the
// selection dialog stores in the view's cell layout, and the selection results the
// timetable reports read (which timetables, the paper and the margins), read from the
// dialog's texts and checked before anything is stored.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "files/ConfigCelda.h"

struct TPapel {
  char Nombre[40];  // Windows-1252 ("\xD7" is the multiplication sign)
  float Ancho;      // millimetres
  float Alto;
};
inline constexpr int NumPapeles = 43;
// The 43 sizes, then a row of width 0 that ends the table.
extern const TPapel TablaPapeles[NumPapeles + 1];

// The width and height a paper row gives in that orientation (0 portrait: as the row
// stands; 1 landscape: swapped). False, and nothing written, for a row outside the table.
bool MedidasPapel(int fila, int orientacion, float& ancho, float& alto);

// The named paper (row 1 on) whose size a width and height typed are, and the orientation
// that gives it: the row already chosen first, then any row in the orientation chosen,
// then any row turned the other way. 0 when no named paper has that size (the user's own),
// with the orientation of its shape (a square one keeps the one chosen).
struct TPapelMedido {
  int Fila = 0;
  int Orientacion = 0;
};
TPapelMedido PapelDeMedidas(double ancho, double alto, int filaActual, int orientacion);

// What the timetable reports take from the dialog.
struct TSeleccionImpresion {
  bool SoloHorarioActual = false;
  int Desde = 0, Hasta = 0;        // range of timetable numbers; applies when both are above 0
  std::string Abreviaturas;        // ",1A,1B," or empty
  std::string Departamento;        // empty: every department
  int Orientacion = 0;             // 0 portrait, 1 landscape
  double Ancho = 210, Alto = 297;  // millimetres, as the sheet is printed
  int Columnas = 1;
  double MargenSup = 10, MargenIzq = 10, MargenInf = 10, MargenDer = 10;
};

// The dialog's texts, as typed (Windows-1252).
struct TTextosSeleccion {
  std::string Desde, Hasta, Abreviaturas, Departamento;
  std::string Ancho, Alto, Columnas, MargenSup, MargenIzq, MargenInf, MargenDer;
};

// A whole number from the leading digits of a text; 0 when it has none.
int EnteroInicial(const std::string& texto);
// A decimal number written with a comma or a point ("10,5", "10.5", "210"); false for
// anything else.
bool LeeDecimal(const std::string& texto, double& valor);
// The characters of a list of codes typed for a print or a copy: the copy wraps it in two
// commas inside a field of 100 bytes.
inline constexpr int kAnchoAbreviaturas = 97;
// The abbreviation list with its trailing blanks removed, enclosed in commas; empty
// when nothing is left.
std::string ListaAbreviaturas(const std::string& texto);
// Trailing blanks removed.
std::string SinBlancosDcha(std::string texto);

// Whether two department names are one, letter case, accents and surrounding blanks
// aside: "matematicas" and "MATEMATICAS" are "Matemáticas" (Windows-1252).
bool MismoDepartamento(std::string_view a, std::string_view b);
// Whether a teacher of the model belongs to the department (as MismoDepartamento).
bool DepartamentoConProfesores(std::string_view departamento);

// The departments the dialog offers: those of the departments table and those its
// teachers name (the working tables made anew lose the table's rows), each once
// (as MismoDepartamento), in alphabetical order.
std::vector<std::string> DepartamentosSeleccion(const std::vector<std::string>& tabla);

// Reads and checks every value of the paper and the choice; on success fills the
// selection and returns an empty text; otherwise the message key of the first fault
// (its default text in defecto) and the selection is left as it was.
std::string LeeSeleccion(const TTextosSeleccion& t, int orientacion, bool soloActual,
                         TSeleccionImpresion& sel, std::string& defecto);

// Stores the options and the paper of an accepted dialog into the view's layout (a draft
// clears the colour).
struct TOpcionesImpresion {
  bool Lineas = true, Borrador = false, Color = true, Comentarios = false, Lista = false,
       UnoSolo = false, Ajustar = false;
  int FilaPapel = 7;
};
void GuardaSeleccion(TConfigCelda& config, const TOpcionesImpresion& o,
                     const TSeleccionImpresion& sel);

// The paper row a stored layout selects: its own row, or row 0 when it lies outside the
// table (the stored size is then kept as it is).
int FilaPapelValida(int fila);
