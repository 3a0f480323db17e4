/*
 * Keeps the window list in a function-local static, so registrations run during static
 * initialization of other files find it built.
 */
#include "galeria/Galeria.h"

std::vector<TVentanaGaleria>& RegistroGaleria() {
  static std::vector<TVentanaGaleria> registro;
  return registro;
}

int RegistraVentanaGaleria(const char* nombre, std::function<std::unique_ptr<QWidget>()> crea) {
  RegistroGaleria().push_back({nombre, std::move(crea)});
  // The returned count exists only so GALERIA_VENTANA can initialize a static int with this call.
  return static_cast<int>(RegistroGaleria().size());
}
