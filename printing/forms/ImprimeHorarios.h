// The timetable print launchers of the solution window's timetable pages: the print
// selection dialog over the active view's cell layout, the layout of the report, and its
// preview, from which the user prints or saves. The colour choice of the dialog holds
// for that printout only.
#pragma once

#include <functional>

class QWidget;
class TMarcoSoluc;
class TFormVistaPrevia;

struct TServiciosImpresion {
  // The form translation of the dialogs.
  std::function<void(QWidget*)> Traduce;
  // Shows the preview (modal); tests may act on it instead.
  std::function<void(TFormVistaPrevia&)> MuestraVistaPrevia;
};

// The single views (Prof., Grupo, Aula): one timetable per block.
void ImprimeHorario(TMarcoSoluc* marco, QWidget* principal, const TServiciosImpresion& s);
// The list views (Profes., Grupos, Aulas): all timetables in a grid.
void ImprimeHorarios(TMarcoSoluc* marco, QWidget* principal, const TServiciosImpresion& s);
// Either, by the window's active view.
void ImprimeVista(TMarcoSoluc* marco, QWidget* principal, const TServiciosImpresion& s);
