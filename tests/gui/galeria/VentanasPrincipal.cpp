// Windows of the application shell: the main window at start and in its three layouts
// (the example school opened from the recent files, after one generation, with the
// program's own data and solution windows), the general parameters dialog and the about
// box.
#include <QTimer>
#include <string>

#include "engine/ModosGeneracion.h"
#include "files/RutaDatos.h"
#include "files/forms/TFormParaGen.h"
#include "galeria/Galeria.h"
#include "platform/FixedText.h"
#include "shell/ComandosArchivo.h"
#include "shell/forms/TFormAcercade.h"
#include "shell/forms/TMainForm.h"
#include "shell/forms/VentanasPrograma.h"

namespace {

std::unique_ptr<QWidget> Principal(int layout) {
  // The school the gallery holds, opened again through the main window as the user does.
  const std::string escuela = plat::fieldString(RutaDatos);
  TFabricasVentanas f;
  InstalaVentanasPrograma(f);
  auto w = std::make_unique<TMainForm>(std::move(f), false);
  w->resize(1220, 700);
  if (layout > 0) {
    if (::MHistClick(*w, escuela) != 1) return nullptr;
    // A timetable to show: one generation, then a solution window made over it.
    GeneraSinVentana(ModoPonerTodas, 1u);
    w->CierraSoluciones();
    w->AbreMarcoSoluc();
    TMainForm* p = w.get();
    // Sizes are given once the window has its own size.
    QTimer::singleShot(0, p, [p, layout] { p->Layout(layout); });
  }
  return w;
}

}  // namespace

GALERIA_VENTANA(PrincipalInicio, "principal_inicio") {
  return Principal(0);
}
GALERIA_VENTANA(PrincipalLayout1, "principal_layout1_datos_y_solucion") {
  return Principal(1);
}
GALERIA_VENTANA(PrincipalLayout2, "principal_layout2_solo_datos") {
  return Principal(2);
}
GALERIA_VENTANA(PrincipalLayout3, "principal_layout3_solo_solucion") {
  return Principal(3);
}
GALERIA_VENTANA(ParaGen, "principal_parametros_generales") {
  return std::make_unique<TFormParaGen>();
}
GALERIA_VENTANA(Acercade, "principal_acerca_de") {
  return std::make_unique<TFormAcercade>();
}
