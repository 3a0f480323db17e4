// Windows of the data files: snapshots and the timed backup.
#include "files/forms/TFormEstados.h"
#include "files/forms/TFormRespaldo.h"
#include "galeria/Galeria.h"

GALERIA_VENTANA(Estados, "archivos_estados") { return std::make_unique<TFormEstados>(); }
// As the main window opens it: with the backup settings in force.
GALERIA_VENTANA(Respaldo, "archivos_respaldo") {
  auto w = std::make_unique<TFormRespaldo>();
  w->PonAjustes();
  return w;
}
