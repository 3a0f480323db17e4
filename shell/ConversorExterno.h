// The external converter protocol and the page logic of the import and export
// assistants, without a window. A converter is a program of the converters folder
// inside the program folder, started by absolute path, with an explicit working folder
// and no shell, with two arguments: the direction as the management program sees it
// ("exportar" in the import, "importar" in the export) and the assistant's window
// handle in hexadecimal. It reads or writes the converter tables and writes last a
// non-zero "Transformado" (section "Transformadores") into the program's INI file: at
// least 1 when an import may go on. No converter program comes with the system.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "shell/Intercambio.h"

// The folder of the converters inside the program folder.
inline constexpr char CarpetaConversores[] = "conversores";
// Working folder of the "IES 2000" converter (its "c:\vastelies"), inside the program
// folder; the converters folder when it does not exist.
inline constexpr char CarpetaIES[] = "vastelies";

// One item of the assistants' radio group: its text and the converter it starts (empty
// for the choices that need none).
struct TEleccionConversor {
  const char* texto;
  const char* conversor;
  bool carpetaIES = false;
};
const std::vector<TEleccionConversor>& EleccionesImportar();  // indexes 0 to 14
const std::vector<TEleccionConversor>& EleccionesExportar();  // indexes 0 to 15
// The import choice that goes on after "Cerrar" with whatever its converter wrote.
inline constexpr int EleccionIES = 6;

// Starting and ending one converter process: QProcess in the windows, fakes in tests.
class TProcesoConversor {
 public:
  virtual ~TProcesoConversor() = default;
  // Starts programa (an absolute path) with the arguments in carpeta; false, with the
  // reason in error, when it did not start.
  virtual bool Inicia(const std::filesystem::path& programa,
                      const std::vector<std::string>& argumentos,
                      const std::filesystem::path& carpeta, std::string& error) = 0;
  // True while the process started last runs.
  virtual bool Vivo() const = 0;
  // Ends it (nothing when none runs).
  virtual void Termina() = 0;
};

enum class TDireccionAsistente { Importar, Exportar };

// The window handle argument: "0x" and the handle in lower-case hexadecimal.
std::string ArgumentoVentana(unsigned long long handle);

// What the window does after a step of the logic.
enum class TAccionConversor { Nada, Cerrar };

// The assistant's logic: the page shown (Paso), the choice returned (Tag, import), the
// converter held and the wait for its hand-shake, polled by the window's timer.
class TAsistenteConversor {
 public:
  TAsistenteConversor(TDireccionAsistente direccion, TProcesoConversor& proceso,
                      TEntornoIntercambio entorno);
  ~TAsistenteConversor();
  TAsistenteConversor(const TAsistenteConversor&) = delete;
  TAsistenteConversor& operator=(const TAsistenteConversor&) = delete;

  int Paso() const { return paso_; }
  int Tag() const { return tag_; }
  bool Esperando() const { return esperando_; }
  // The export assistant: false when the tables could not be written; it then does not
  // say "Proceso terminado".
  void PonExportado(bool exportado) { exportado_ = exportado; }

  // Page 1 (at construction and on Anterior): the hand-shake value set to 0.
  void MuestraPaso1();
  // "&Siguiente" on page 1 with the radio group's index (-1 none): page 2 and its work.
  // Without a choice, and when the converter is missing or does not start (after its
  // message), the assistant stays on page 1 with no choice made.
  TAccionConversor Siguiente(int indice, unsigned long long ventana);
  // "&Anterior" on page 2: the converter ended, no choice, page 1 again.
  void Anterior();
  // "Cerrar": the import's choice is dropped (except "IES 2000"), the converter ended,
  // the wait cancelled.
  void Cerrar();
  // One tick of the wait: Cerrar once the converter wrote its hand-shake value; a
  // converter that ended without it is reported and the assistant goes back to page 1
  // with no choice made ("IES 2000" stays on page 2, where "Cerrar" goes on).
  TAccionConversor Tick();
  // The hand-shake value read last.
  int Transformado() const { return transformado_; }

 private:
  TAccionConversor Arranca(const TEleccionConversor& eleccion, unsigned long long ventana);
  // Page 1 again with no choice made.
  void VuelveAPaso1();
  void TerminaProceso();

  TDireccionAsistente direccion_;
  TProcesoConversor& proceso_;
  TEntornoIntercambio entorno_;
  int paso_ = 1;
  int tag_ = -1;
  bool esperando_ = false;
  bool exportado_ = true;
  int transformado_ = 0;
  std::string conversor_;
};
