// The data-file commands of the menu "&Archivos" and the tool bar (New, Open, a recent
// file, Save, Save as, New solution) and the close question, without a window: what
// they ask of the main window goes through TVentanaPrincipal, the questions through
// the message service. Texts are Windows-1252.
#pragma once

#include <string>
#include <string_view>

#include "files/ParametrosGenerales.h"

// What the commands ask of the main window.
class TVentanaPrincipal {
 public:
  virtual ~TVentanaPrincipal() = default;
  // Closes and frees every child window (VentanasActivas is 0 meanwhile).
  virtual void CierraVentanas() {}
  // Closes and frees every solution window.
  virtual void CierraSoluciones() {}
  // The data window (tag 0: the model is written into the working tables) and a new
  // solution window in the first free slot.
  virtual void AbreMarcoDatos(int /*tag*/) {}
  virtual void AbreMarcoSoluc() {}
  virtual void PoneTitulo() {}
  // The open and save dialogs: true with the chosen path, false when cancelled.
  virtual bool EligeArchivoAbrir(const std::string& carpeta, const std::string& filtro,
                                 std::string& ruta) = 0;
  virtual bool EligeArchivoGuardar(const std::string& carpeta, const std::string& filtro,
                                   const std::string& archivo, std::string& ruta) = 0;
  // The general parameters of a new school, asked before anything of the open school
  // changes: true with OK and the values taken (the school's name in centro); false
  // with Cancel.
  virtual bool ParametrosNuevos(TParametrosGenerales& /*p*/, std::string& /*centro*/) {
    return false;
  }
  // The panels of a new data set: info panel width - 700, solution panel half height.
  virtual void PanelesNuevos() {}
  // The old solution file of a data file older than version 'H'.
  virtual void AbreSolucionAntigua() {}
  // The data window takes the focus.
  virtual void EnfocaDatos() {}
};

// The caption of the main window for a data file: "Tavimero  " and the path as it is, its
// case and extension kept (on this system names differ by case: "A.dat" is not "a.dat").
std::string TituloPrincipal(std::string_view ruta);

// NombreDatos from RutaDatos: the file's name without folder and extension.
void RefrescaNombreDatos();

// The save question SArchivActModif about NombreDatos (Yes, No and Cancel; Yes saves).
// True when the command may go on: No, or Yes and the data were saved. Cancel, and a
// save that failed (the writer told why), keep the data in memory and end the command.
bool PreguntaGuardar(bool conCancelar = true);

// The save a Yes to a save question makes: the data file; for a school never saved
// (anonimo.dat) SGuardaAnonimo first, and Yes there asks for its name in the save dialog
// ("Salvar datos como"). No and Cancel write nothing. 1 when the data were written.
int SalvaConNombre(TVentanaPrincipal& v);

// The commands; 1 when they did their work, 0 when they ended early.
int FileNew(TVentanaPrincipal& v);
int FileOpen(TVentanaPrincipal& v);
int MHistClick(TVentanaPrincipal& v, std::string_view caption);
int MSalvarDatosClick(TVentanaPrincipal& v);
int MSalvarDatosComoClick(TVentanaPrincipal& v);
int NuevaSolucClick(TVentanaPrincipal& v);

// The close question, asked when the data or the timetable were modified: true when the
// program may close (nothing modified, No, or Yes with a save that succeeded).
bool PuedeCerrar();
