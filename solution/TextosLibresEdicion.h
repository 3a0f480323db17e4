// The page "Texto libre" of the session editor and the session information panel without
// its widgets: the list of lines used before (textocel.dbf) and the storing of a free
// text at a cell with the checks of its owners.
#pragma once

#include <string>
#include <string_view>

// Appends a line to the list of lines when it is not empty and not there yet.
void AnadeTextoLista(std::string_view texto);

// Stores the five lines and the three owners (box texts, first 4 characters, blanks
// trimmed) into free-text record `registro` at the slot; refuses with an error box an
// owner that names no record or whose cell holds a session. With all three owners empty
// the record is emptied. Each line stored joins the list of lines. true when stored (or
// emptied); false after a refusal, with the record as it was.
bool GuardaTextoLibre(int registro, int slot, const std::string lineas[5],
                      std::string_view prof, std::string_view grupo, std::string_view aula);

// NuevoTextoLibre, or the "SLimTextLib" box and -1 when no record is free.
int ReclamaTextoLibre();
