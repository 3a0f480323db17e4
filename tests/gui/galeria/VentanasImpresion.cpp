// The printing and report dialogs: the clipboard selection as the teachers' view opens it.
#include <memory>

#include "galeria/Galeria.h"
#include "printing/forms/TFormSelecClip.h"
#include "solution/Rejilla.h"

GALERIA_VENTANA(SelecClip, "impresion_selec_clip") {
  return std::make_unique<TFormSelecClip>(nullptr, VistaProf);
}
