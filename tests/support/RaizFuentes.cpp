/*
 * Returns the source tree path given at compile time by TAVIMERO_SOURCE_DIR.
 */
#include "RaizFuentes.h"

namespace testing_support {

std::filesystem::path raizFuentes() { return std::filesystem::path(TAVIMERO_SOURCE_DIR); }

}  // namespace testing_support
