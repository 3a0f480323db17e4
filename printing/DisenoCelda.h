// What the cell layout designer (TFormConfCelda) does to a layout without its widgets:
// the twenty elements a cell line can show, the sizes its band opens with, the reading
// of a typed font size, the check of the hours and the writing of the placed elements
// into the layout on OK.
#pragma once

#include <string_view>
#include <vector>

#include "files/ConfigCelda.h"

inline constexpr int NumElementosCelda = 20;

struct TElementoCelda {
  const char* Codigo;    // stored in CodigoElemento
  const char* Boton;     // the designer's button (objectName)
  const char* Titulo;    // the button's caption, Windows-1252
  const char* Etiqueta;  // the text of the element's label on the band, Windows-1252
};

// Element number n (1 to 20) is kElementosCelda[n - 1].
extern const TElementoCelda kElementosCelda[NumElementosCelda];

// The element number of a stored code, matched exactly (case included); 0 for none.
int NumeroElemento(std::string_view codigo);

// The band's size on opening: the stored width and height, or 150 and 25 when the
// stored value is below 10.
inline constexpr int AnchoBandaDefecto = 150;
inline constexpr int AltoBandaDefecto = 25;
int AnchoBanda(const TConfigCelda& c);
int AltoBanda(const TConfigCelda& c);

// The size typed in the size box: the whole number at the start of the text, 0 when
// it does not start with a digit (a size below 1 is not applied).
int TamanoTecleado(std::string_view texto);
// A size the element's font takes: 1 to MaxTamanoFuente points (what a settings file
// may hold).
inline constexpr int MaxTamanoFuente = 500;
inline bool TamanoAplicable(int puntos) {
  return puntos >= 1 && puntos <= MaxTamanoFuente;
}

// The hours shown must run forward: a first hour after the last is refused on OK.
bool HorasValidas(int primera, int ultima);

// One element placed on the band, in label order.
struct TElementoColocado {
  int Numero = 0;  // 1 to 20
  TRectElemento Rect;
  TFuente Fuente;
};

// The element entries on OK: the placed elements go into entries 0, 1, 2 ... in the
// order given; every later entry is cleared: its code empty (five zero bytes), its font
// a copy of the font of the other texts, its rectangle as it was. At most
// MaxElementosCelda are written.
void EscribeElementos(TConfigCelda& c, const std::vector<TElementoColocado>& colocados);

// "Borrar elemento" takes the entry out of the layout at once: its code becomes ".".
void BorraElemento(TConfigCelda& c, int entrada);
