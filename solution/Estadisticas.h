// The figures of one group, teacher or room over the solution (placed and unplaced
// half-hours, gaps and permanence per part of the day between the cuts) and the
// statistics line of the solution window built from them.
#pragma once

#include <cstdint>
#include <string>

#include "model/Modelo.h"

// CalculaEstadisticas: every output in half-hours. A free record (id Ninguno) leaves the
// outputs as they are. Rooms count each of their ten layers as a timetable of its own.
void CalculaEstadisticas(const TEntidad* tabla, int entidad, int32_t& permanencia, int32_t& huecos,
                         int32_t& sinColocar, int32_t& colocadas);

// Session pieces with a reassigned teacher (group, room) that count for the entity.
int CuentaReasignadas(const TEntidad* tabla, int entidad);

// The text of the statistics line for the entity shown by a view kind (1 to 6), with
// line feeds between its lines (Windows-1252). Empty when the view writes nothing (a
// single view of a kind without entities, or another number).
std::string TextoEstadisticas(int vista, int entidad);
