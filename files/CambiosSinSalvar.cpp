/*
 * Holds the one save question that commands replacing the open school go through. The save a Yes
 * makes is the function set with PonSalvaTrasPregunta, or EscribeDatos while none is set.
 * PreguntaSalvarCambios remembers a No against the current RutaDatos, and a later question about
 * that same path defaults to Cancel, or to No without Cancel. A Yes, PuedeDescartarCambios finding
 * nothing changed, or OlvidaCambiosRehusados forgets that No.
 */
#include "files/CambiosSinSalvar.h"

#include <string>
#include <utility>

#include "files/ArchivoDatos.h"
#include "files/RutaDatos.h"
#include "model/Mensajes.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/MessageService.h"

namespace {

// The data file whose changes the user last declined to save, while they are still
// unsaved: asked again (another command, the first one cancelled later), Enter does not
// write them.
bool hayRehusada = false;
// Compared byte for byte with RutaDatos, so the same file under another case of its path counts as
// a different one.
std::string rehusada;

std::function<int()>& SalvaInstalada() {
  static std::function<int()> salva;
  return salva;
}

}  // namespace

void PonSalvaTrasPregunta(std::function<int()> salva) {
  SalvaInstalada() = std::move(salva);
}

bool SalvaTrasPreguntaInstalada() {
  return static_cast<bool>(SalvaInstalada());
}

int SalvaTrasPregunta() {
  return SalvaInstalada() ? SalvaInstalada()() : EscribeDatos();
}

bool HayCambiosSinSalvar() {
  return DatosModificados || SolucionModificada;
}

bool PreguntaSalvarCambios(bool conCancelar, const std::function<int()>& salva) {
  char formato[TamBufMensaje] = {};
  std::string texto =
      TextoMensaje("SArchivActModif", "Archivo actual (%s) ha sido modificado. \xBFSalvar?",
                   formato, TamBufMensaje);
  // With IniIdioma set, the text TextoMensaje put into formato takes the place of the text it
  // returned.
  if (IniIdioma) texto = std::string(plat::fieldView(formato));
  char buf[TamBufMensaje] = {};
  FormateaMensaje(buf, TamBufMensaje, texto.c_str(), plat::fieldString(NombreDatos).c_str());
  const std::string ruta = plat::fieldString(RutaDatos);
  const bool yaRehusada = hayRehusada && rehusada == ruta;
  const plat::MsgButtons botones =
      conCancelar ? (yaRehusada ? plat::MsgButtons::YesNoCancelDefaultCancel
                                : plat::MsgButtons::YesNoCancel)
                  : (yaRehusada ? plat::MsgButtons::YesNoDefaultNo : plat::MsgButtons::YesNo);
  const plat::MsgAnswer r = plat::showMessage(
      plat::fieldView(buf), plat::fieldView(TituloAdvertencia), plat::MsgIcon::Question, botones);
  if (r == plat::MsgAnswer::Cancel) return false;
  if (r == plat::MsgAnswer::Yes) {
    hayRehusada = false;
    // The No is forgotten even when the save then fails; only a save returning 1 lets the command
    // go on.
    return (salva ? salva() : SalvaTrasPregunta()) == 1;
  }
  // Any answer other than Yes or Cancel counts as a No.
  hayRehusada = true;
  rehusada = ruta;
  return true;
}

bool PuedeDescartarCambios(const std::function<int()>& salva) {
  if (!HayCambiosSinSalvar()) {
    hayRehusada = false;
    return true;
  }
  return PreguntaSalvarCambios(true, salva);
}

void OlvidaCambiosRehusados() {
  hayRehusada = false;
}
