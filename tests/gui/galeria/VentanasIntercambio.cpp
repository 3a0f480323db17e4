// The import and export assistants, on their first page.
#include "galeria/Galeria.h"
#include "shell/forms/TFormAsistenteExportar.h"
#include "shell/forms/TFormAsistenteImportarDatos.h"

GALERIA_VENTANA(AsistenteImportar, "intercambio_asistente_importar") {
  return std::make_unique<TFormAsistenteImportarDatos>();
}
GALERIA_VENTANA(AsistenteExportar, "intercambio_asistente_exportar") {
  return std::make_unique<TFormAsistenteExportar>();
}
