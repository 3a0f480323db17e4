/*
 * Builds a one-line school with two placed pieces in the caller's model, turns it into a data
 * image with ImagenDatos, writes that image atomically to `ruta` and returns whether the write
 * succeeded.
 */
#include "support/EscuelaDosPiezas.h"

#include <cstring>
#include <vector>

#include "files/ArchivoDatos.h"
#include "model/Modelo.h"
#include "platform/BinaryIO.h"
#include "platform/FixedText.h"

namespace testing_support {

bool EscribeEscuelaDosPiezas(const std::filesystem::path& ruta) {
  IniciaModelo();
  IniciaSesiones(1);
  NumDias = 5;
  NumHoras = 6;
  NumNomAsigs = NumGrupos = NumProfesores = NumLineasAsig = 1;
  NomAsigs[0].id = Grupos[0].id = Profesores[0].id = LineasAsig[0].id = 0;
  plat::setField(NomAsigs[0].ABREV, "ZZZ");
  plat::setField(Grupos[0].ABREV, "ZZ1");
  plat::setField(Profesores[0].ABREV, "ZZP");
  std::memset(Grupos[0].CuadroHorario, '.', CeldasSemana);
  std::memset(Profesores[0].CuadroHorario, '.', CeldasSemana);
  TLineaAsig& l = LineasAsig[0];
  plat::setField(l.ASIG, "ZZZ");
  plat::setField(l.GRUP, "ZZ1");
  plat::setField(l.PROF, "ZZP");
  l.NomAsig = l.Grupo = l.Profesor = 0;
  UltimaSesion = 1;
  // Each piece is alone in its ring (Siguiente = i); with length 2 from positions 0 and 2 they
  // cover slots 0–1 and 2–3, back to back.
  for (int i = 0; i < 2; ++i) {
    TSesion& s = Sesiones[i];
    s.Linea = s.NomAsig = s.Grupo = s.Profesor = 0;
    s.Siguiente = i;
    s.Posicion = 2 * i;
    s.Longitud = 2;
  }
  const std::vector<uint8_t> imagen = ImagenDatos();
  const bool ok = plat::writeFileAtomically(ruta, imagen.data(), imagen.size());
  // The model is emptied only after the image has been built, and whatever the write returned.
  IniciaModelo();
  return ok;
}

}  // namespace testing_support
