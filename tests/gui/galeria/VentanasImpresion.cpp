// The printing and report dialogs: the clipboard selection as the teachers' view opens it,
// and the cell layout designer over each of the six views' layouts as the defaults leave
// them.
#include <memory>

#include "files/ConfigCelda.h"
#include "galeria/Galeria.h"
#include "printing/forms/TFormConfCelda.h"
#include "printing/forms/TFormSelecClip.h"
#include "solution/Rejilla.h"

GALERIA_VENTANA(SelecClip, "impresion_selec_clip") {
  return std::make_unique<TFormSelecClip>(nullptr, VistaProf);
}

namespace {

std::unique_ptr<QWidget> Disenador(int vista) {
  PonDefectosVista(IndiceConfigVista(vista));
  return std::make_unique<TFormConfCelda>(nullptr, vista);
}

}  // namespace

GALERIA_VENTANA(ConfCeldaProf, "impresion_conf_celda_1_profesor") {
  return Disenador(VistaProf);
}
GALERIA_VENTANA(ConfCeldaGrupo, "impresion_conf_celda_2_grupo") {
  return Disenador(VistaGrupo);
}
GALERIA_VENTANA(ConfCeldaAula, "impresion_conf_celda_3_aula") {
  return Disenador(VistaAula);
}
GALERIA_VENTANA(ConfCeldaProfes, "impresion_conf_celda_4_profesores") {
  return Disenador(VistaProfes);
}
GALERIA_VENTANA(ConfCeldaGrupos, "impresion_conf_celda_5_grupos") {
  return Disenador(VistaGrupos);
}
GALERIA_VENTANA(ConfCeldaAulas, "impresion_conf_celda_6_aulas") {
  return Disenador(VistaAulas);
}
