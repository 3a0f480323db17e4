// What a timetable cell shows, without painting it: the day's scratch table of the
// shown entity, the free text at each half-hour, the availability code, the texts of
// the layout's element codes and the colours stored as Windows COLORREF values.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "model/Modelo.h"

inline constexpr int CapasDia = 10;
inline constexpr int MediasDiaMax = 40;

// The pieces of one entity in one day: 10 layers x 40 half-hours of the day, -1 empty.
// For rooms layer k holds the k-th non-empty room layer of that half-hour; for groups
// and teachers only layer 0 is filled.
struct TTablaDia {
  int32_t Pieza[CapasDia][MediasDiaMax];
};
void LlenaTablaDia(const TEntidad* tabla, int entidad, int dia, TTablaDia& t);

// The lowest index of a piece's ring: where a cell starts listing it.
int CabezaAnillo(int pieza);

// What the walk of a cell does after a piece: go on, leave this piece's ring, or stop.
enum class TPasoCelda { Sigue, FinAnillo, Fin };

// The pieces a cell lists, in the order every view of it (the grid, the printed
// timetables) lists them: the layers of the day's table that hold a piece at the half,
// each walked round its ring from the head; a member is listed when it stands for a
// subject line and starts at the cell's slot of the week.
template <class F>
void RecorreCelda(const TTablaDia& t, int media, int slot, F&& visita) {
  if (media < 0 || media >= MediasDiaMax) return;
  for (int capa = 0; capa < CapasDia; ++capa) {
    const int pieza = t.Pieza[capa][media];
    if (pieza < 0) continue;
    bool fin = false;
    RecorreAnillo(CabezaAnillo(pieza), [&](int j) {
      const TSesion& s = Sesiones[j];
      if (!TieneLineaReal(s) || s.Linea >= NumLineasAsig || s.Posicion != slot) return true;
      const TPasoCelda paso = visita(j);
      fin = paso == TPasoCelda::Fin;
      return paso == TPasoCelda::Sigue;
    });
    if (fin) return;
  }
}

// The free text shown at each slot of the week for the entity: the first free-text
// record (lowest index) placed there and owned by it, -1 none.
void IndiceTextosLibres(const TEntidad* tabla, int entidad, std::array<int32_t, CeldasSemana>& t);

// The availability code of the entity at (day, half-hour of the day): its condition code
// written over a grid of '.', then its own grid where the code left a '.'.
char CodigoDisponibilidad(const TEntidad* tabla, int entidad, int dia, int media);

// What an element of a band needs besides the piece.
struct TContextoElemento {
  const TEntidad* Entidades = nullptr;  // the view's entity table
  int Entidad = 0;                      // the shown entity of the row
  int Dia = 0;
  int Media = 0;  // half-hour of the day of the half (or of the whole-hour cell)
  bool AcumularGrupos = false;
  char Disponibilidad = '.';
};

// The text of an element code (letter case ignored) for piece P; "" for a code of one
// character or less, an unknown code or a reference outside its table.
std::string TextoElemento(const char* codigo, int pieza, const TContextoElemento& ctx);
// Codes drawn on the first band of a half only.
bool ElementoPrimeraBanda(const char* codigo);

// Whether a stored element code is in use (two characters or more).
bool CodigoEnUso(const char* codigo);
bool CodigoEs(const char* codigo, const char* nombre);

// A stored colour (0x00BBGGRR, or a system colour when the high bit is set) as 0xRRGGBB.
uint32_t RgbDeColorRef(int32_t color);
