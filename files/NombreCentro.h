// The school's name, shown by the about box and printed in the report headers. It belongs
// to the school, not to the program: it is kept beside the data file, in "<name>.CEN" (a
// profile file: section "Centro", key "Nombre"), written with every save of the school and
// read when the school is opened. A school without that file has an empty name.
#pragma once

#include <filesystem>
#include <string_view>

extern char NombreCentro[81];

// The file of the school RutaDatos names (found without regard to case); empty without a
// data file.
std::filesystem::path RutaArchivoCentro();
// NombreCentro from the open school's file; empty when the school has none.
void LeeNombreCentro();
// Writes NombreCentro beside the open school; false when it cannot be written.
bool EscribeNombreCentro();
// Sets NombreCentro (cut to 80 characters); true when it changed.
bool PonNombreCentro(std::string_view nombre);
