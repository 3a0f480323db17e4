// The print command's choice: from what the user is looking at (the visible speed-bar
// panel, the active window, its tab and the focus) to the report that prints it. The
// first rule that applies decides.
#pragma once

#include <string>

#include "dataentry/MarcoDatosComun.h"

enum class TPanelImpresion { Ninguno, Datos, Soluc };

struct TEstadoImpresion {
  // The incidents list of the last generation run is open and the active window.
  bool IncidenciasActivas = false;
  // The panel of the speed bar that shows: the data window or the solution window current.
  TPanelImpresion Panel = TPanelImpresion::Ninguno;
  // The data window: its errors list has the focus, and its tab.
  bool ErroresConFoco = false;
  Pestana PestanaDatos = Pestana::Ninguna;
  // The active solution window: the component names of its tab ("TabProfe" ...) and of
  // the tab of its inner "Otros informes" pages ("TabFijas" ...).
  std::string PestanaSoluc;
  std::string PestanaOtros;
};

enum class TInformeElegido {
  Nada,
  Listas,              // a data table, the errors or the incidents
  ConexPrint,          // the connections
  PreguntaEstructura,  // ask whether to include the subject lines: structure or table list
  ResumenPref,         // the preference summary
  CuadroPGA,           // the teacher-group-subject cross table
  Horario,             // one timetable per page
  Horarios,            // all timetables in a grid
  ListaSesiones,       // a session list of the solution window
  InfoProfesores,      // the teacher information or availability
};

struct TEleccionImpresion {
  TInformeElegido Informe = TInformeElegido::Nada;
  // After the list: the data window's side windows shown again.
  bool RefrescaLaterales = false;
};

TEleccionImpresion EligeImpresion(const TEstadoImpresion& estado);
