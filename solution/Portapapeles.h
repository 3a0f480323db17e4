// Timetables as text for the clipboard: cells separated by tabs, lines ended by LF, in
// Windows-1252 bytes, for the single views (one timetable after another, with marks for
// the document macro) and for the list views (one row of lines per entity).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "files/ConfigCelda.h"
#include "model/Modelo.h"

// What the selection dialog (TFormSelecClip) lets through and adds.
struct TOpcionesPortapapeles {
  bool SoloActual = false;     // CBHorActual
  std::string Desde, Hasta;    // EdDesde, EdHasta: read by their leading digits; none is 0 (all)
  std::string Abreviaturas;    // EdAbrevHorarios
  bool Identificador = false;  // CBIdent (single views)
  bool Dias = false;           // CBDias
  bool Horas = false;          // CBHoras
  bool Marcas = true;          // CBMarcas (single views)
};

// The text of piece P's cell line l for the entity at (day, half-hour of the day):
// 1 with the text (ending in a TAB), -1 the cell has no line l for this entity, -2 nothing.
int TextoCeldaPortapapeles(const TEntidad* tabla, int entidad, const TConfigCelda& config,
                           int pieza, std::string& texto, int linea, int dia, int media);

// The whole text. ids: the ID of each row of the entity table in the data window's order;
// a row that names no entity in use is skipped without counting. actual: the entity
// shown when the copy starts (for SoloActual).
std::string TextoPortapapeles(const TEntidad* tabla, bool lista, const TConfigCelda& config,
                              const std::vector<int32_t>& ids, int actual,
                              const TOpcionesPortapapeles& opciones);
