// A raw copy of one file, as the working tables, the export, the templates and the
// department exchange use it.
#pragma once

#include <filesystem>

// Copies every byte of origen, in order and nothing else, to destino (created, or
// replaced). 1 when the copy is whole. 0 when origen cannot be read or destino cannot be
// written; an existing destino is then left as it was (the copy goes through a
// temporary file beside it).
int CopiaArchivo(const std::filesystem::path& destino, const std::filesystem::path& origen);

// Moves a damaged file aside, beside it under a name of its own ("<name>.danado", then
// "<name>.danado2" ...); the name it took, or empty when it could not be moved.
std::filesystem::path ApartaArchivo(const std::filesystem::path& ruta);
