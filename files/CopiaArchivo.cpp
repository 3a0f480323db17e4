/*
 * Copies a file whole through a temporary beside the destination, renamed over it only after every
 * byte was written, and moves damaged files aside under a free ".danado" name.
 */
#include "files/CopiaArchivo.h"

#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

int CopiaArchivo(const fs::path& destino, const fs::path& origen) {
  std::error_code ec;
  if (!fs::is_regular_file(origen, ec)) return 0;
  std::ifstream entrada(origen, std::ios::binary);
  if (!entrada) return 0;
  const std::string bytes((std::istreambuf_iterator<char>(entrada)),
                          std::istreambuf_iterator<char>());
  if (entrada.bad()) return 0;

  fs::path temporal = destino;
  temporal += ".copia~";
  {
    std::ofstream salida(temporal, std::ios::binary | std::ios::trunc);
    if (!salida) return 0;
    salida.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    salida.close();
    if (!salida) {
      fs::remove(temporal, ec);
      return 0;
    }
  }
  fs::rename(temporal, destino, ec);
  if (ec) {
    fs::remove(temporal, ec);
    return 0;
  }
  return 1;
}

fs::path ApartaArchivo(const fs::path& ruta) {
  std::error_code ec;
  for (int n = 1; n < 1000; ++n) {
    fs::path destino = ruta;
    destino += n == 1 ? std::string(".danado") : ".danado" + std::to_string(n);
    // A name that exists, or whose existence cannot be checked, is passed over; after 999 tries
    // the file stays where it is.
    if (fs::exists(destino, ec) || ec) continue;
    fs::rename(ruta, destino, ec);
    return ec ? fs::path() : destino;
  }
  return {};
}
