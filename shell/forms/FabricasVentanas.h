// The hooks through which the main window makes the windows that live in other folders:
// the data window (TMarcoDatos), the solution windows (TMarcoSoluc) and the generation
// window (TFormGenerar). The program's entry fills them before the main window is made;
// an empty hook means that window does not exist yet (its commands do nothing).
#pragma once

#include <QWidget>
#include <functional>
#include <string>

class TMainForm;

struct TFabricasVentanas {
  // Makes the data window with the main window as parent; objectName "MarcoDatos".
  // tag 1: the window reads the working tables into the model (after an import);
  // tag 0: it writes the model into the working tables. The main window then docks it
  // into PanelDat (client-aligned, no border), lays the panels out and shows it. It lives
  // until TMainForm::CierraVentanas or the end of the program.
  std::function<QWidget*(TMainForm& principal, int tag)> MarcoDatos;

  // Makes the solution window of a slot (0 to 9) with the main window as parent;
  // objectName "MarcoSoluc". The main window docks slot 0 into PanelSol and makes slots
  // 1 to 9 floating stay-on-top windows, translates it (section "Soluciones"), sets its
  // dynamic property "Tag" to the slot, registers it (ListaMarcoSoluc, MarcoSoluc), calls
  // ActualizaVista and shows it. A window that closes itself must be destroyed
  // (Qt::WA_DeleteOnClose or deleteLater): its slot frees itself when it is destroyed.
  std::function<QWidget*(TMainForm& principal, int slot)> MarcoSoluc;
  // TMarcoSoluc::ActualizaVista on a newly registered solution window.
  std::function<void(QWidget* marcoSoluc)> ActualizaVista;

  // Opens the generation window in a run mode ("PonerTodas", "PonerNoColocadas", ...).
  std::function<void(TMainForm& principal, const std::string& modo)> AbreGenerar;
  // The generation assistant, modal (TFormAsistenteGenerar with its Tag: 1 from the menu).
  std::function<void(TMainForm& principal, int tag)> AbreAsistenteGenerar;
  // SpeedButtonCopiaClip: the active solution window's timetables to the clipboard
  // (TMarcoSoluc::CopiaHorarioIndividual for the single views, CopiaHorariosLista for
  // the lists).
  std::function<void(QWidget* marcoSoluc)> CopiaPortapapeles;
  // SpeedButtonConfCelda: the cell layout designer over the active solution window's view
  // (TMarcoSoluc::ConfigurarCelda), its grid laid out again afterwards.
  std::function<void(QWidget* marcoSoluc)> ConfiguraCelda;
  // TMainForm::FilePrint on a solution window's timetable page: ImprimeHorario for the
  // single views, ImprimeHorarios for the lists (selection dialog, layout, preview).
  std::function<void(TMainForm& principal, QWidget* marcoSoluc)> ImprimeVista;
  // TMainForm::FilePrint: the print command over whatever the user looks at (the visible
  // panel, the active window, its tab and the focus choose the report). When set, it
  // replaces ImprimeVista and printing is offered on every page of the data and
  // solution windows.
  std::function<void(TMainForm& principal)> Imprime;

  // The data window's part of TMainForm::AjustaPanelErrores: move its splitter
  // SplitErrores for HayErrores (open: errors list 150 pixels; closed: list hidden).
  std::function<void(QWidget* marcoDatos, bool hayErrores)> AjustaSplitErrores;
  // TMarcoDatos::ComprobarDatos: the full data check when the focus enters PanelSol.
  std::function<void(QWidget* marcoDatos)> ComprobarDatos;
  // TMarcoDatos::ConfirmaEdicion: the edit under way in the data window (a cell, a record
  // field) is stored, or refused with a message, before any command of the main window
  // acts and before the main window closes.
  std::function<void(QWidget* marcoDatos)> ConfirmaEdicion;
  // TMarcoDatos::OcultarBuscar: hide the find-and-replace window.
  std::function<void(QWidget* marcoDatos)> OcultarBuscar;
  // The side window of the panel the user looks at, after a layout button: the data
  // window's own (TMarcoDatos::MostrarVentanaLateral) for the data alone, the session
  // information panel of the solution window (TMarcoSoluc::MuestraInfoSesion with the
  // current session and free text) for the solution alone.
  std::function<void(QWidget* marcoDatos)> LateralDatos;
  std::function<void(QWidget* marcoSoluc)> LateralSoluc;
  // TMainForm::SincronizaSoluc: position the solution window on the data window's
  // current teacher, group or room (called only while SincroActiva is on, both windows
  // exist and HayErrores is 0; TDataMod::Sincronizando is the callee's to set).
  std::function<void(QWidget* marcoDatos, QWidget* marcoSoluc)> SincronizaSoluc;
  // "Configurar plantillas": the templates window, modal (TMarcoPlanti).
  std::function<void(TMainForm& principal)> ConfigurarPlantillas;
};

// The hooks the main window uses unless it was given its own.
TFabricasVentanas& FabricasVentanas();
