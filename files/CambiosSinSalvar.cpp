#include "files/CambiosSinSalvar.h"

#include <string>

#include "files/ArchivoDatos.h"
#include "files/RutaDatos.h"
#include "model/Mensajes.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/MessageService.h"

bool HayCambiosSinSalvar() {
  return DatosModificados || SolucionModificada;
}

bool PreguntaSalvarCambios(bool conCancelar, const std::function<int()>& salva) {
  char formato[TamBufMensaje] = {};
  std::string texto =
      TextoMensaje("SArchivActModif", "Archivo actual (%s) ha sido modificado. \xBFSalvar?",
                   formato, TamBufMensaje);
  if (IniIdioma) texto = std::string(plat::fieldView(formato));
  char buf[TamBufMensaje] = {};
  FormateaMensaje(buf, TamBufMensaje, texto.c_str(), plat::fieldString(NombreDatos).c_str());
  const plat::MsgAnswer r = plat::showMessage(
      plat::fieldView(buf), plat::fieldView(TituloAdvertencia), plat::MsgIcon::Question,
      conCancelar ? plat::MsgButtons::YesNoCancel : plat::MsgButtons::YesNo);
  if (r == plat::MsgAnswer::Cancel) return false;
  if (r == plat::MsgAnswer::Yes) return (salva ? salva() : EscribeDatos()) == 1;
  return true;
}

bool PuedeDescartarCambios(const std::function<int()>& salva) {
  return !HayCambiosSinSalvar() || PreguntaSalvarCambios(true, salva);
}
