// The comments tab of the solution window without its widgets: the private comment of
// the whole solution and the comment of one timetable, given to every entity of the
// view's kind whose abbreviation matches a pattern. Texts are Windows-1252 with line
// feeds; the model keeps lines separated by carriage return and line feed.
#pragma once

#include <string>

#include "model/Modelo.h"

inline constexpr int MaxComentarioSolucion = 1190;
// The stored timetable comment keeps its terminator inside the buffer.
inline constexpr int MaxComentarioIndividual = TamComentario - 1;

struct TComentariosVista {
  std::string Solucion;
  std::string Individual;
  std::string Aplicar;  // ABREV of the entity
};

// What the tab shows for the entity: both comments (without an empty last line) and the
// entity's abbreviation. Clears duplicate and orphan comment records on the way.
TComentariosVista LeeComentariosVista(const TEntidad* tabla, int entidad);

// Stores the solution comment (at most 1,190 characters) and the timetable comment (at
// most 299 characters, terminated) for every entity of the table whose ABREV matches
// the first four characters of aplicar. An empty timetable comment stores nothing.
// Sets DatosModificados and returns true when a stored text changed.
bool GuardaComentariosVista(const TEntidad* tabla, const std::string& solucion,
                            const std::string& individual, const std::string& aplicar);
