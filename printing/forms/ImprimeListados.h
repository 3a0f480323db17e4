// The print command of the main window: what the user looks at (the visible speed-bar
// panel, the active window, its tab and the focus) chooses the report; the list reports
// ask their paper question, are laid out and shown in the preview, from which the user
// prints or saves them; the timetable pages run their own launchers.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "printing/EleccionImpresion.h"
#include "printing/ListadosDatos.h"
#include "printing/forms/ImprimeHorarios.h"

class QTableView;
class QWidget;
class TMarcoSoluc;

struct TServiciosListados : TServiciosImpresion {
  // The teacher-group-subject cross table of the data window as plain data; false when
  // there is none to print.
  std::function<bool(TCuadroPGA& cuadro)> CuadroPGA;
  // The preference summary grid of the data window (cells by row, row 0 the titles;
  // column widths in pixels); false when there is none. Unset: the data window's grid
  // named "SGResPref" is read.
  std::function<bool(std::vector<std::vector<std::string>>& celdas, std::vector<double>& anchos)>
      ResumenPref;
};

// The state of the program's windows as the choice reads it: the data window current when
// panelDatos shows, else the solution window the main window shows as active (soluc)
// when panelSoluc shows.
TEstadoImpresion EstadoImpresionActual(bool panelDatos, bool panelSoluc, TMarcoSoluc* soluc);

// Runs the print command over that state (the main window owns the dialogs); soluc is
// the solution window the state was read from. Returns the choice it acted on.
TEleccionImpresion Imprime(const TEstadoImpresion& estado, TMarcoSoluc* soluc, QWidget* principal,
                           const TServiciosListados& s);

// The cells of a grid as the user sees it: the header's titles first when it shows, then
// every shown row; only the shown columns, in their order, with their widths in pixels.
bool LeeRejillaComoSeVe(const QTableView* rejilla, std::vector<std::vector<std::string>>& celdas,
                        std::vector<double>& anchos);

// A list report: the paper question, the layout in the grid font and the preview. False
// when the question was cancelled.
bool MuestraListado(const TListado& listado, QWidget* principal, const TServiciosListados& s);
