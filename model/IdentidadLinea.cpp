/*
 * Issues line identities from a counter that only increases, and ties pieces to those identities.
 * Records in use are those whose id is not Ninguno, and lookups scan them linearly.
 */
#include "model/IdentidadLinea.h"

#include <algorithm>
#include <map>

namespace {

// Starts at 1 because identity 0 means no line.
int32_t siguienteIdentidad = 1;

int32_t IdentidadNueva() {
  return siguienteIdentidad++;
}

int32_t LineasUsadas() {
  // Limits the scan to 0..MaxLineasAsig even if NumLineasAsig lies outside that range.
  return LineasAsig ? std::clamp(NumLineasAsig, 0, MaxLineasAsig) : 0;
}

bool EnUso(const TLineaAsig& l) {
  return l.id != Ninguno;
}

}  // namespace

void LiberaLineaAsig(TLineaAsig& l) {
  l = TLineaAsig{};
  l.id = l.NomAsig = l.Grupo = l.Profesor = l.Aula = l.Actividad = Ninguno;
  l.NCON = l.NCONFLEX = l.NIVELCON = static_cast<int16_t>(Ninguno);
  l.Identidad = 0;
}

void HazLineaNueva(TLineaAsig& l) {
  l.Identidad = IdentidadNueva();
}

void RecuperaIdentidad(TLineaAsig& l, int32_t identidad) {
  const int32_t registro = RegistroDeLinea(identidad);
  // The old identity is kept only if this run issued it and no other record in use holds it. If
  // record 3 holds identity 5, recovering 5 into record 8 gives record 8 a new identity.
  if (identidad > 0 && identidad < siguienteIdentidad &&
      (registro == Ninguno || &LineasAsig[registro] == &l))
    l.Identidad = identidad;
  else
    HazLineaNueva(l);
}

int32_t RegistroDeLinea(int32_t identidad) {
  if (identidad == 0) return Ninguno;
  const int32_t n = LineasUsadas();
  for (int32_t r = 0; r < n; ++r)
    if (EnUso(LineasAsig[r]) && LineasAsig[r].Identidad == identidad) return r;
  return Ninguno;
}

void IdentificaLineas() {
  const int32_t n = LineasUsadas();
  for (int32_t r = 0; r < n; ++r)
    if (EnUso(LineasAsig[r]) && LineasAsig[r].Identidad == 0) HazLineaNueva(LineasAsig[r]);
}

void IdentificaSesionesLeidas() {
  if (!Sesiones || !LineasAsig) return;
  IdentificaLineas();
  std::map<int32_t, int32_t> libres;  // free record: the identity of the line it held
  const int32_t ultima = std::min(UltimaSesion, MaxSesiones - 1);
  for (int32_t i = 0; i <= ultima; ++i) {
    TSesion& s = Sesiones[i];
    if (!TieneLineaReal(s)) {
      s.IdLinea = 0;
      continue;
    }
    const TLineaAsig& l = LineasAsig[s.Linea];
    if (EnUso(l)) {
      s.IdLinea = l.Identidad;
      continue;
    }
    // Each free record gets one new identity, created for its first piece and reused for the rest:
    // all pieces of record 4 share it.
    auto [it, nuevo] = libres.emplace(s.Linea, 0);
    if (nuevo) it->second = IdentidadNueva();
    s.IdLinea = it->second;
  }
}
