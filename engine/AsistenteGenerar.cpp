/*
 * Reads the global session table for the generation assistant. CuentaAsistente counts marked,
 * placed and unplaced pieces and reads the current and edited sessions. AccionAbierta uses those
 * counts to decide which actions are offered. ModoDeAccion and PreparaAccion turn the chosen
 * action into a mode word. The current-session actions run the edited-session modes, so
 * PreparaAccion has to copy SesionActual into SesionEditada before they run.
 */
#include "engine/AsistenteGenerar.h"

#include <algorithm>

#include "engine/ModosGeneracion.h"
#include "model/Modelo.h"

namespace {

// A piece is real when its line is an index below MaxLineasAsig; other pieces count only toward
// the marks.
bool Real(const TSesion& s) {
  return s.Linea >= 0 && s.Linea < MaxLineasAsig;
}

// The piece of a session index, when it names one.
const TSesion* Pieza(int i) {
  // Null when there is no table, or when the index is negative or lies beyond UltimaSesion or the
  // table's size.
  if (!Sesiones || i < 0 || i > UltimaSesion || i >= MaxSesiones) return nullptr;
  return &Sesiones[i];
}

}  // namespace

TCuentasAsistente CuentaAsistente() {
  TCuentasAsistente c;
  if (!Sesiones) return c;
  // The walk stops at the table's last slot even when UltimaSesion names more.
  const int ultima = std::min(UltimaSesion, MaxSesiones - 1);
  for (int i = 0; i <= ultima; ++i) {
    const TSesion& s = Sesiones[i];
    if (s.Indicadores & IndMarcada) ++c.Marcadas;
    if (!Real(s)) continue;
    if (s.Posicion >= 0)
      c.HayColocadas = true;
    else
      ++c.NoColocadas;
  }
  // The current and edited sessions are read whether they are real or not; an index that names no
  // piece leaves both flags false.
  if (const TSesion* a = Pieza(SesionActual)) {
    c.ActualNoColocada = a->Posicion < 0;
    c.ActualColocada = a->Posicion >= 0;
  }
  if (const TSesion* e = Pieza(SesionEditada)) {
    c.EditadaNoColocada = e->Posicion < 0;
    c.EditadaColocada = e->Posicion >= 0;
  }
  return c;
}

bool AccionAbierta(TAccionAsistente accion, const TCuentasAsistente& c) {
  switch (accion) {
    case TAccionAsistente::PonerTodas:
    case TAccionAsistente::MoverNoCondic:
      return true;
    case TAccionAsistente::PonerNoColocadas:
      return c.NoColocadas > 0;
    case TAccionAsistente::PonerEditada:
      return c.NoColocadas > 0 && c.EditadaNoColocada;
    case TAccionAsistente::PonerActual:
      return c.NoColocadas > 0 && c.ActualNoColocada;
    case TAccionAsistente::MoverMarcadas:
      return c.Marcadas > 0;
    case TAccionAsistente::MoverEditada:
      return c.EditadaColocada;
    case TAccionAsistente::MoverActual:
      return c.ActualColocada;
  }
  return false;
}

std::string_view ModoDeAccion(TAccionAsistente accion) {
  switch (accion) {
    case TAccionAsistente::PonerTodas:
      return ModoPonerTodas;
    case TAccionAsistente::PonerNoColocadas:
      return ModoPonerNoColocadas;
    // Both session actions share one mode: for PonerActual, PreparaAccion first points
    // SesionEditada at the current session.
    case TAccionAsistente::PonerEditada:
    case TAccionAsistente::PonerActual:
      return ModoPonerEditada;
    case TAccionAsistente::MoverNoCondic:
      return ModoMoverNoCondic;
    case TAccionAsistente::MoverMarcadas:
      return ModoMoverMarcadas;
    case TAccionAsistente::MoverEditada:
    case TAccionAsistente::MoverActual:
      return ModoMoverEditada;
  }
  return {};
}

void PreparaAccion(TAccionAsistente accion) {
  if (accion == TAccionAsistente::PonerActual || accion == TAccionAsistente::MoverActual)
    SesionEditada = SesionActual;
}
