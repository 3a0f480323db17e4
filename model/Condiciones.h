// Condition codes and availability grids. A grid (CuadroHorario) holds one code per
// slot; a packed condition code (PREF) holds ten entries of four characters (day,
// kind, from, to) and a terminator; its text form is what the user types.
#pragma once

#include "model/Modelo.h"

inline constexpr int TamCondicion = 41;        // ten entries of four bytes + terminator
inline constexpr int TamTextoCondicion = 131;  // ten entries of up to 13 characters + 1

// Packs a condition text (only its first 80 characters are read) into destino, which
// holds TamCondicion bytes. Unreadable text ends the reading; what came before stays.
void TextoACondicion(char* destino, const char* texto);

// Writes the text of a packed code (only its 40 entry bytes are read), one entry a
// line, cut to tamano - 1 bytes and terminated.
void CondicionATexto(const char* codigo, char* destino, int tamano = TamTextoCondicion);

// Writes the day and every-day entries of a packed code into a grid of CeldasSemana
// cells; without the flag the hints "a", "d" and "o" are left out.
void CondicionACuadro(char* cuadro, const char* codigo, int flag);

// Overlays a grid on another over the slots in use. Mode 0: the prohibitions by their
// strength ("." < "p" < "x" < "z"); mode 1: the hints "a", "d" and "o".
void SuperponeCuadro(char* destino, const char* origen, int modo);

// Expands the code into a fresh grid and overlays it (flag = mode).
void SuperponeCondicion(char* cuadro, const char* codigo, int modo);

// Overlays what a subject line allows: its teacher's, group's and room's grids and
// codes, and its own code; for a connected line, those of every line of its connection.
void CuadroPermitido(int linea, char* cuadro, int modo);

// Usable half-hours of a grid, with the code's prohibitions and day-count entries when
// a code is given (codigo may be null).
int CuentaCeldasLibres(const char* cuadro, const char* codigo);
