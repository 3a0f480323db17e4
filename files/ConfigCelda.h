// Cell layouts: how the cells of each of the six kinds of timetable view are drawn and
// printed (elements per line, their rectangles and fonts, hours shown, print options,
// paper, and the solution window's cursor for that view). Six records live for the
// whole run in ConfigCeldas; the settings files store them whole, field by field, in
// the 32-bit layout below (432 bytes, then eleven 112-byte font records).
#pragma once

#include <cstddef>
#include <cstdint>

namespace plat {
class BinaryReader;
class BinaryWriter;
}  // namespace plat

// A font as plain data; the windows turn it into a real font at their boundary.
// Style bits as the windows' font dialog gives them.
inline constexpr uint8_t EstiloNegrita = 1;
inline constexpr uint8_t EstiloCursiva = 2;
inline constexpr uint8_t EstiloSubrayado = 4;
inline constexpr uint8_t EstiloTachado = 8;

inline constexpr int32_t ColorFuenteDefecto = 0;   // black, 0x00BBGGRR
inline constexpr int32_t TamanoFuenteDefecto = 8;  // points

struct TFuente {
  int32_t Color = ColorFuenteDefecto;    // 0x00BBGGRR
  char Nombre[100] = "Arial";            // face name, Windows-1252, terminated
  int32_t Tamano = TamanoFuenteDefecto;  // points
  uint8_t Estilo = 0;                    // EstiloNegrita | ...; not stored in the files
};

// The font a fresh font object has: what a stored font record is applied to.
TFuente FuenteDefecto();

struct TRectElemento {  // pixels, relative to the top-left corner of one cell line
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
};

inline constexpr int NumConfigCeldas = 6;
inline constexpr int MaxElementosCelda = 10;
inline constexpr int NumFuentesCelda = 12;
inline constexpr int FuenteSinUso = 10;       // never made, never stored
inline constexpr int FuenteOtrosTextos = 11;  // titles, headers and hour labels of a print
inline constexpr int TamCodigoElemento = 5;

// Indexes of ConfigCeldas (not the view kind numbers).
inline constexpr int ConfigGrupo = 0;
inline constexpr int ConfigGrupos = 1;
inline constexpr int ConfigProf = 2;
inline constexpr int ConfigProfes = 3;
inline constexpr int ConfigAula = 4;
inline constexpr int ConfigAulas = 5;

// Widths of the stored forms.
inline constexpr std::size_t TamConfigCelda = 432;
inline constexpr std::size_t TamRegistroFuente = 112;
inline constexpr std::size_t TamConfigCeldaArchivo = TamConfigCelda + 11 * TamRegistroFuente;

struct TConfigCelda {
  int32_t NumLineas = 0;   // session lines per cell, 1 to 10
  int32_t AltoLinea = 0;   // pixels
  int32_t AnchoCelda = 0;  // pixels
  // An entry is in use when its code has at least two characters ("." and "" do not).
  char CodigoElemento[MaxElementosCelda][TamCodigoElemento] = {};
  TRectElemento RectElemento[MaxElementosCelda] = {};
  int32_t PrimeraHora = 0;  // first hour shown, from 1
  int32_t UltimaHora = 0;   // last hour shown, from 1
  uint8_t DibujarLineas = 0;
  uint8_t Borrador = 0;
  uint8_t VerColor = 0;
  uint8_t AnadirLista = 0;
  uint8_t AnadirComentarios = 0;
  uint8_t UnoPorHoja = 0;
  uint8_t AjustarCeldas = 0;
  uint8_t AcumularGrupos = 0;
  uint8_t RepetirEnCeldas = 0;
  int32_t MitadSel = 0;         // half of the selected cell in half-hour mode: 0 upper, 1 lower
  int32_t FilaPapel = 0;        // row of the paper table last chosen
  int32_t OrientacionHoja = 0;  // 0 portrait, 1 landscape
  float AnchoHoja = 0;          // millimetres
  float AltoHoja = 0;
  int32_t ColumnasHoja = 0;
  float MargenSupHoja = 0;
  float MargenIzqHoja = 0;
  float MargenInfHoja = 0;
  float MargenDerHoja = 0;
  int32_t EntidadSel = 0;  // solution window's selected cell: entity, day, half-hour of the day
  int32_t DiaSel = 0;
  int32_t FranjaSel = 0;
  int32_t SesionSel = 0;  // piece at the selected cell, -1 none (-11 after the defaults)
  // 0 to 9: the element entries' fonts; 10: unused; 11: the other texts of a print.
  TFuente Fuentes[NumFuentesCelda];
};

// group, all groups, teacher, all teachers, room, all rooms.
extern TConfigCelda ConfigCeldas[NumConfigCeldas];

// The index in ConfigCeldas of a view kind number (1 one teacher, 2 one group, 3 one
// room, 4 all teachers, 5 all groups, 6 all rooms); -1 for any other number.
int IndiceConfigVista(int vista);

// The common defaults of one layout. Leaves OrientacionHoja, EntidadSel and the fonts
// as they are; UltimaHora takes NumHoras of the moment. Null: nothing.
void IniciaConfigCelda(TConfigCelda* config);
// IniciaConfigCelda on ConfigCeldas[indice], then the defaults of that view.
void PonDefectosVista(int indice);
// After the general parameters change every view shows hours 1 .. NumHoras again;
// after a merge (unaLinea) also one line per cell.
void ReponeHorasConfigCeldas(bool unaLinea);
// The hours of a layout within the school's day: the last one within 1 .. NumHoras, the
// first within 1 .. the last (hours that run backwards keep the last); the rest of the
// layout stays. Nothing without hours in the day.
void RecortaHorasConfigCelda(TConfigCelda& config);
// A layout laid out for a day of horasAntes hours, kept for the day of NumHoras hours: one
// that ran to the old day's last hour (or past it) runs to the new day's last hour, so no
// hour of the school is left out of view; a narrower range is kept, clipped to the new
// day (RecortaHorasConfigCelda).
void LlevaHorasConfigCelda(TConfigCelda& config, int horasAntes);

// The 432-byte record. Padding, the reserved areas and the in-memory references
// (entity table, fonts) are written as zeros.
void EscribeConfigCelda(plat::BinaryWriter& w, const TConfigCelda& config);
// Reads the 432-byte record over config, field by field: a value outside its range
// leaves the field as it was (the defaults the reader set just before), and the fonts
// are not touched. False when the data ended inside the record; the fields after the
// end keep what they had.
bool LeeConfigCelda(plat::BinaryReader& r, TConfigCelda& config);

// One 112-byte font record: colour, face name, size in points (style not stored).
void EscribeRegistroFuente(plat::BinaryWriter& w, const TFuente& fuente);
// Applies a stored font record to fuente as to a fresh font: colour, face and size are
// taken (each falling back to the fresh font's when out of range), the style comes
// back regular. False, and fuente untouched, when the data ended inside the record.
bool LeeRegistroFuente(plat::BinaryReader& r, TFuente& fuente);

// A layout as the settings file holds it (1,664 bytes): the record, then the font of
// the other texts, then the fonts of entries 0 to 9.
void EscribeConfigCeldaArchivo(plat::BinaryWriter& w, const TConfigCelda& config);
bool LeeConfigCeldaArchivo(plat::BinaryReader& r, TConfigCelda& config);
