// A first school for the merge: one subject, group, teacher and line with a timetable of
// two two-hour pieces on 5 days of 6 hours, written as a data file. Uses the model that is
// reserved (the caller's) and leaves it empty.
#pragma once

#include <filesystem>

namespace testing_support {

bool EscribeEscuelaDosPiezas(const std::filesystem::path& ruta);

}  // namespace testing_support
