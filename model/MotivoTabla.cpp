/*
 * Maps a table-layer status to the text shown to the user: nothing for a success, the status's own
 * message for a Caller failure, and for every other reason the language-file text of its key, with
 * the built-in Spanish text passed as the default.
 */
#include "model/MotivoTabla.h"

#include "model/Mensajes.h"

namespace {

// buf lives only for this call, but the returned std::string holds its own bytes.
std::string M(const char* clave, const char* defecto) {
  char buf[TamBufMensaje];
  return TextoMensaje(clave, defecto, buf, sizeof buf);
}

}  // namespace

std::string MotivoTabla(const plat::DbStatus& estado) {
  if (!estado.isError()) return {};
  switch (estado.reason()) {
    case plat::DbReason::Caller:
      return estado.message();
    case plat::DbReason::NotFound:
      return M("SMotivoTablaNoExiste", "no se encuentra el archivo de la tabla");
    case plat::DbReason::CannotRead:
      return M("SMotivoTablaIlegible", "no se puede leer el archivo de la tabla");
    case plat::DbReason::ShortFile:
      return M("SMotivoTablaCorta", "el archivo es m\xE1s corto que sus registros");
    case plat::DbReason::BadHeader:
      return M("SMotivoTablaCabecera", "la cabecera del archivo no es la de una tabla v\xE1lida");
    case plat::DbReason::BadField:
      return M("SMotivoTablaCampo", "los campos de la tabla no son los esperados");
    case plat::DbReason::BadValue:
      return M("SMotivoTablaValor", "un valor no cabe en su campo");
    case plat::DbReason::CannotWrite:
      return M("SMotivoTablaEscritura", "no se puede escribir el archivo de la tabla");
    case plat::DbReason::InUse:
      return M("SMotivoTablaEnUso", "la tabla est\xE1 abierta en otro lugar");
    // Failed, like any reason not listed here, ends in the generic text below the switch.
    case plat::DbReason::Failed:
      break;
  }
  return M("SMotivoTablaError", "error en la tabla");
}
