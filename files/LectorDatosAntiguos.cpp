// The reader of data files of versions '2' to 'G' (a shorter header, smaller records,
// no pieces). Those data sets are refused as incompatible until their layouts are read
// here; the model is left empty.
#include <cstdint>
#include <vector>

#include "files/ArchivoDatosNucleo.h"

namespace archivo_datos {

int LeeDatosAntiguos(std::vector<uint8_t> /*datos*/) {
  AvisoIncompatible();
  return RechazaDatos();
}

}  // namespace archivo_datos
