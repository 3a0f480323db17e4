// Weight sets (rows of confgen.DBF) and the generation assistant's presets: finding the
// row of the weights in use, reading a row into the weights, and putting the table on the
// row of a preset (appended when no row has its weights).
#pragma once

#include <string_view>

#include "platform/Table.h"

// The assistant's strengths.
enum class TFuerzaAsistente { Prueba, Media1, Media2, Alta };

struct TPresetAsistente {
  bool CondicionesNo;   // "Ponderacion" ... "Prohibiciones" set to "No"
  int TiempoMaxSesion;  // EdTiempoMaxSesion
  int TiempoParada;     // EdTiempoParada
  int Potencia;
  bool Avanzada;
  int Huecos, Prohib, Prefer, Alter, Ponder;
  std::string_view Descripcion;
};

const TPresetAsistente& PresetAsistente(TFuerzaAsistente fuerza);

// From the first row onward, the first row whose HUECOS, PROHIB, PREFER, ALTER and PONDER
// equal the weights in use; the table stays on it. False (and the table past its last
// row, or empty) when none matches.
bool BuscaFilaPesos(plat::Cursor& tabla);

// The weights in use from the table's current row, as integers; all 0 when the table is
// empty or closed.
void PesosDesdeFila(plat::Cursor& tabla);

// The weights of the preset into the weights in use, then the table on their row, a new
// row with the preset's description appended when none matches. The result of the append.
plat::DbStatus PonFilaPreset(plat::Cursor& tabla, const TPresetAsistente& preset);
