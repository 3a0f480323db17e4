// The navigators' search dialogs over the example school: teachers and departments.
#include <QTabWidget>

#include "dataentry/forms/DialogoBusqueda.h"
#include "dataentry/forms/NavegadorDatos.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "files/modulo.h"
#include "galeria/Galeria.h"
#include "model/AsignaClav.h"

namespace {

// The search dialog of a data window's navigator, as its search button opens it.
std::unique_ptr<QWidget> BusquedaDe(int pestana, const char* navegador, plat::Cursor& tabla) {
  AsignaClav();
  TMarcoDatos marco;
  marco.PageControl->setCurrentIndex(pestana);
  auto* nav = marco.findChild<NavegadorDatos*>(QString::fromLatin1(navegador));
  if (!nav || !tabla.isOpen()) return nullptr;
  return std::make_unique<DialogoBusqueda>(nav->Busqueda(), tabla);
}

}  // namespace

GALERIA_VENTANA(BuscarProfesor, "datos_buscar_profesor") {
  return BusquedaDe(1, "wwDBNavigator1", DataMod->TablaProf);
}
GALERIA_VENTANA(BuscarDepartamento, "datos_buscar_departamento") {
  return BusquedaDe(4, "wwDBNavigator4", DataMod->TablaDepart);
}
