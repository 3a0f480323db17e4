// The data checks of subject names, groups, teachers, rooms and teacher-subject lines,
// into the error table (files/Errores.h). Every problem found is one row: a section row
// per check, then one row per fault with the 0-based position of the faulty row in its
// working table, as the check numbered it. The checks repair what they can in the model
// (trailing blanks, wrong grid codes).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>

#include "files/Errores.h"
#include "model/Mensajes.h"

namespace plat {
class Cursor;
}

// Checks every subject name into errores.dbf (table "NOMASG").
void CompruebaNomAsig();
void CompruebaFilaNomAsig(int slot);
// tipo "Grup", "Prof" or "Aula" (any case); indice -1 for every record, else that one.
// 1 when HayErrores is set at the end (the check clears it first), else 0.
int CompruebaEntidades(std::string_view tipo, int indice);
// Checks every teacher-subject line, then the group quotas against the subject lines.
void CompruebaAsigProf();
void CompruebaFilaAsigProf(int slot);
// The quota check of all teacher-subject lines; run once by CompruebaAsigProf.
void CompruebaCuposAsigProf();

// Removes the trailing blanks of a fixed-width field in place (it may lack its
// terminator: only its width is read).
template <std::size_t N>
void QuitaBlancosCampo(char (&campo)[N]) {
  const void* cero = std::memchr(campo, 0, N);
  std::size_t n = cero ? static_cast<std::size_t>(static_cast<const char*>(cero) - campo) : N;
  while (n > 0 && campo[n - 1] == ' ') campo[--n] = 0;
}

