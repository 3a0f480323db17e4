/*
 * Loads a data file into the shared model tables, overwrites one field of one line with a raw
 * value and writes the file back.
 */
#include "EscuelaEnArchivo.h"

#include <string>

#include "Escenario.h"
#include "files/ArchivoDatos.h"
#include "files/modulo.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/Paths.h"

namespace escenario {

bool EscribeDesconocido(const std::filesystem::path& archivo, int id, const QString& campo,
                        const QString& valor) {
  Modelo m(archivo);
  if (!m.Leido() || id < 0 || id >= NumLineasAsig || LineasAsig[id].id != id) return false;
  TLineaAsig& l = LineasAsig[id];
  const std::string v = valor.toStdString();
  // The digit after "AULA" picks the room slot, so "AULA3" writes l.AULA[3]; any name not matched
  // here falls through to ASIG.
  if (campo.startsWith(QLatin1String("AULA")))
    plat::setField(l.AULA[campo.back().digitValue()], v.c_str());
  else if (campo == QLatin1String("PROF"))
    plat::setField(l.PROF, v.c_str());
  else if (campo == QLatin1String("GRUP"))
    plat::setField(l.GRUP, v.c_str());
  else
    plat::setField(l.ASIG, v.c_str());
  PonAntesDeEscribirDatos({});
  return EscribeDatos(plat::pathTo1252(archivo).c_str()) == 1;
}

}  // namespace escenario
