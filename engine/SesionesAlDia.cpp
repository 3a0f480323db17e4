#include "engine/SesionesAlDia.h"

#include <algorithm>
#include <string>

#include "engine/Regenera.h"
#include "files/Errores.h"
#include "model/Mensajes.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/MessageService.h"
#include "platform/Table.h"

std::string TextoSinActualizar() {
  return TextoDeMensaje("SHorariosSinActualizar",
                        "Los horarios no est\xE1n al d\xED"
                        "a: se actualizar\xE1n cuando se "
                        "corrijan los errores de los datos.");
}

namespace {

bool HaySesionColocada() {
  for (int32_t i = 0; i <= std::min(UltimaSesion, MaxSesiones - 1); ++i)
    if (TieneLineaReal(Sesiones[i]) && Sesiones[i].Posicion >= 0) return true;
  return false;
}

// The rebuild is due: the pieces were not made from the data as they now are, and the
// automatic reorganisation would make them again.
bool RehechaPendiente() {
  if (!DatosCargados || !SolucionEnMemoria || !ReorganizacionAuto) return false;
  if (SolucionAlDia && !DatosModificados) return false;
  // A school without subjects or lines has no sessions to make.
  return NumNomAsigs >= 1 && NumLineasAsig >= 1;
}

// The errors list says it once, however many saves find the same errors, and first:
// the list shows only its first rows.
void AvisaSinActualizar() {
  if (!HorariosPorRehacer()) return;
  // Said again after every command while the errors stand: the panels move only when the
  // row was not there.
  if (PonSeccionErrorPrimera(TextoSinActualizar(), "")) AjustaPanelErrores();
}

}  // namespace

bool HorariosPorRehacer() {
  // A school with nothing placed has no timetable to be out of date: the row would only
  // push the errors down.
  return RehechaPendiente() && HaySesionColocada();
}

TSesionesAlDia PonSesionesAlDia() {
  if (!RehechaPendiente()) return TSesionesAlDia::YaAlDia;
  if (HayErrores) {
    AvisaSinActualizar();
    return TSesionesAlDia::SinActualizar;
  }
  if (!Regenera(false)) {
    AvisaSinActualizar();
    return TSesionesAlDia::SinActualizar;
  }
  // Only placed sessions that the changes took out are worth a word, named one by one.
  AvisaSesionesQuitadas();
  return TSesionesAlDia::Rehechas;
}

bool HorariosAlDiaParaImprimir() {
  if (!SolucionEnMemoria || !ReorganizacionAuto || SolucionAlDia) return true;
  if (!HayErrores && Regenera()) return true;
  plat::showMessage(TextoSinActualizar(), plat::fieldView(TituloAtencion),
                    plat::MsgIcon::Exclamation, plat::MsgButtons::Ok);
  return false;
}
