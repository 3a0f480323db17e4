/*
 * Helpers for a report's session cell: the colours of a piece's subject, a TContextoElemento
 * filled from its parts, and the cell's text primitives joined into one line.
 */
#include "printing/CeldaInforme.h"

#include "model/Modelo.h"
#include "model/Utilidades.h"

TAspectoSesion AspectoSesion(int pieza, bool color) {
  const TSesion& s = Sesiones[pieza];
  // A subject index that EnRango rejects counts as no subject, so the cell prints white, style 0
  // and black even in colour.
  const TNomAsig* asig = EnRango(s.NomAsig, NumNomAsigs) ? &NomAsigs[s.NomAsig] : nullptr;
  if (!color || !asig) return {ColorBlanco, 0, ColorNegro};
  return {asig->COLORFONDO, asig->ESTILOFOND, asig->COLORFUENT};
}

TContextoElemento ContextoCelda(const TEntidad* tabla, int entidad, int dia, int media,
                                bool acumularGrupos, char disponibilidad) {
  TContextoElemento ctx;
  ctx.Entidades = tabla;
  ctx.Entidad = entidad;
  ctx.Dia = dia;
  ctx.Media = media;
  ctx.AcumularGrupos = acumularGrupos;
  ctx.Disponibilidad = disponibilidad;
  return ctx;
}

std::string TextosDeCelda(const std::vector<TPrimitiva>& elementos, std::size_t desde) {
  std::string texto;
  for (std::size_t k = desde; k < elementos.size(); ++k) {
    const TPrimitiva& p = elementos[k];
    // Only Texto primitives count: texts "MAT", "", ".", "1A" from desde 0 give "MAT 1A", with one
    // blank between kept texts and none at the ends.
    if (p.tipo == TPrimitiva::Texto && !p.texto.empty() && p.texto != ".")
      texto += (texto.empty() ? "" : " ") + p.texto;
  }
  return texto;
}
