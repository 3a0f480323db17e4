// The data window on each of its tabs, over the example school.
#include <QTabWidget>

#include "dataentry/forms/TMarcoDatos.h"
#include "galeria/Galeria.h"
#include "model/AsignaClav.h"

namespace {

std::unique_ptr<QWidget> MarcoEnPestana(int pestana) {
  // As the main window opens it over a file: the keys first, so the connections exist.
  AsignaClav();
  auto w = std::make_unique<TMarcoDatos>();
  w->resize(1000, 650);
  w->PageControl->setCurrentIndex(pestana);
  return w;
}

}  // namespace

GALERIA_VENTANA(DatosNomAsg, "datos_00_nombres") {
  return MarcoEnPestana(0);
}
GALERIA_VENTANA(DatosProfes, "datos_01_profes") {
  return MarcoEnPestana(1);
}
GALERIA_VENTANA(DatosGrupos, "datos_02_grupos") {
  return MarcoEnPestana(2);
}
GALERIA_VENTANA(DatosAulas, "datos_03_aulas") {
  return MarcoEnPestana(3);
}
GALERIA_VENTANA(DatosDepart, "datos_04_depart") {
  return MarcoEnPestana(4);
}
GALERIA_VENTANA(DatosPGA, "datos_05_prgras") {
  return MarcoEnPestana(5);
}
GALERIA_VENTANA(DatosAsig, "datos_06_asignaturas") {
  return MarcoEnPestana(6);
}
GALERIA_VENTANA(DatosAsigProf, "datos_07_asigprof") {
  return MarcoEnPestana(7);
}
GALERIA_VENTANA(DatosConex, "datos_08_conex") {
  return MarcoEnPestana(8);
}
GALERIA_VENTANA(DatosResPref, "datos_09_respref") {
  return MarcoEnPestana(9);
}
GALERIA_VENTANA(DatosComent, "datos_10_coment") {
  return MarcoEnPestana(10);
}
