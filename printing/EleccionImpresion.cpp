/*
 * Maps the print state to one report by checks in a fixed order: an active incidents list first,
 * then the data panel (errors focus before its tab), then the solution panel (its own tab names
 * before the inner tab names). Anything that matches nothing returns the default, Nada with no
 * refresh.
 */
#include "printing/EleccionImpresion.h"

#include <initializer_list>
#include <string_view>

namespace {

// Names compare exactly, case included.
bool Entre(const std::string& nombre, std::initializer_list<std::string_view> lista) {
  for (std::string_view s : lista)
    if (nombre == s) return true;
  return false;
}

}  // namespace

TEleccionImpresion EligeImpresion(const TEstadoImpresion& e) {
  using I = TInformeElegido;
  // The incidents list wins whatever panel shows, and asks for the side windows to be shown again.
  if (e.IncidenciasActivas) return {I::Listas, true};
  if (e.Panel == TPanelImpresion::Datos) {
    // A focused errors list wins over the data window's tab.
    if (e.ErroresConFoco) return {I::Listas, true};
    switch (e.PestanaDatos) {
      case Pestana::Conex:
        return {I::ConexPrint, false};
      case Pestana::NomAsg:
      case Pestana::Asig:
      case Pestana::AsigProf:
        return {I::Listas, false};
      case Pestana::Profes:
      case Pestana::Grupos:
      case Pestana::Aulas:
        return {I::PreguntaEstructura, false};
      case Pestana::ResPref:
        return {I::ResumenPref, false};
      case Pestana::PGA:
        return {I::CuadroPGA, false};
      // Pestana::Ninguna and any tab not listed above print nothing.
      default:
        return {};
    }
  }
  if (e.Panel == TPanelImpresion::Soluc) {
    const std::string& t = e.PestanaSoluc;
    if (Entre(t, {"TabProfe", "TabGrupo", "TabAula"})) return {I::Horario, false};
    if (Entre(t, {"TabProfes", "TabGrupos", "TabAulas"})) return {I::Horarios, false};
    if (Entre(t, {"TabSinColocar", "TabColocadas"})) return {I::ListaSesiones, false};
    // The inner tab is read only when the outer tab matched none of the names above: with
    // PestanaSoluc "TabProfe", Horario is chosen whatever PestanaOtros holds.
    const std::string& o = e.PestanaOtros;
    if (Entre(o,
              {"TabFijas", "TabMarcadas", "TabLibres", "TabNoProhib", "TabNoPrefer", "TabNoAlter"}))
      return {I::ListaSesiones, false};
    if (Entre(o, {"TabInfHorProf", "TabProfDisp"})) return {I::InfoProfesores, false};
  }
  // Reached for the Ninguno panel and for solution tabs that match no name.
  return {};
}
