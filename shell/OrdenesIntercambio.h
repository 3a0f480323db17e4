// The import and export commands of the main window ("Importar Datos", "&Exportar"),
// without a window: the main window gives its services through TVentanaIntercambio
// and calls MImportardatosClick and MExportarClick from its menu items.
#pragma once

#include "platform/Table.h"
#include "shell/Intercambio.h"

// What the commands need from the main window. The defaults are the headless ones.
class TVentanaIntercambio {
 public:
  virtual ~TVentanaIntercambio() = default;
  // The save of a Yes to the save question (a school never saved is asked for its name):
  // 1 when written.
  virtual int EscribeDatos();
  // Closes and frees every child window.
  virtual void CierraVentanas() {}
  // Recreates the working tables and seeds the Import folder.
  virtual plat::DbStatus CreaTablas();
  // The general parameters dialog, shown again as long as it asks to be.
  virtual void PideParametros() {}
  // The import assistant shown modally: its Tag (-1 closed without a choice).
  virtual int AsistenteImportar() = 0;
  // The export assistant shown modally; exportado is false when the tables could not be
  // written (it then does not say that the process ended).
  virtual void AsistenteExportar(bool exportado) = 0;
  // The start menu MenuInicio becomes the main menu.
  virtual void MenuInicio() {}
  // The data window, created with the tag (1: it reads the working tables into the model).
  virtual void AbreMarcoDatos(int /*tag*/) {}
  virtual void PoneTitulo() {}
  // The first layout of data and solution: info panel and solution panel sizes.
  virtual void DisponePaneles() {}
  // The data window takes the focus.
  virtual void EnfocaDatos() {}
  virtual int Numerar();
  virtual int Apila();
  virtual void AbreMarcoSoluc() {}
};

// How an import ended.
enum class TFinImportacion {
  Cancelada,    // at the save question, or the save failed: nothing changed
  Abandonada,   // no choice, a converter without success, or a source that does not pass
                // its reader's check: nothing changed either
  Fallida,      // the working tables or a reader failed once the open data had gone:
                // nothing loaded, the start menu
  SinSesiones,  // imported, but numbering or stacking failed: the data window shows why
  Completada,   // imported, sessions built, a solution window open
};

// The import command. The assistant is shown before anything of the open data changes;
// its sources are checked as their reader will check them before the open data and their
// windows go. The readers' warnings are shown in one message at the end.
TFinImportacion MImportardatosClick(TVentanaIntercambio& ventana,
                                    const TEntornoIntercambio& entorno);

// The export command: the exchange tables, the converter tables, then the export
// assistant. A table that cannot be written is reported before the assistant shows.
// True when both were written.
bool MExportarClick(TVentanaIntercambio& ventana, const TEntornoIntercambio& entorno);

// The folder of a new data set: the Path of the program INI file when that folder
// exists and fits CarpetaDatos and RutaDatos whole, else the program folder.
std::filesystem::path CarpetaNuevosDatos(const TEntornoIntercambio& entorno);
