#pragma once

#include <QString>
#include <filesystem>

namespace escenario {

// The school as a file from elsewhere may hold it (typed, the name would be refused): the
// line in slot `id` names `valor`, which no list holds, in its field `campo` (AULA0 to
// AULA4, PROF, GRUP or ASIG). False when the file cannot be read or written, or the slot
// holds no line.
bool EscribeDesconocido(const std::filesystem::path& archivo, int id, const QString& campo,
                        const QString& valor);

}  // namespace escenario
