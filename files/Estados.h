// Snapshots of the data in memory: data files beside the current one, named after it,
// with the extensions .K01 to .K99. The user saves the next free number on demand and
// recovers or deletes snapshots from a list (TFormEstados). Each listed snapshot keeps
// the name it has in the folder, so that acting on DATOS.K15 never reaches DATOS.K150.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int MaxEstados = 99;

// One file of the snapshot family of the current data file, as the folder lists it.
struct TEstado {
  int Numero = 0;       // the decimal number its extension begins with after ".K"; 0 when none
  std::string Archivo;  // its own name in the folder (Windows-1252)
  std::string Fecha;    // its modification time in local time, "%Y-%m-%d  %H:%M:%S"
  // The data file whose family it was listed in (RutaDatos then): recovering and deleting
  // act on that folder and name whatever the current data file is. Empty: the current one.
  std::string Datos;

  // The list item: "%02d   %s" of the number and the time.
  std::string Texto() const;
};

// The number of a snapshot extension: the digits after ".K" (".K07" 7, ".K150" 150,
// ".KOM" 0). Case-blind; -1 when the extension does not begin with ".K".
int NumeroEstado(std::string_view extension);

// The folder of RutaDatos ("." for a bare name); nothing when there is no data file.
std::optional<std::filesystem::path> CarpetaEstados();

// The snapshot family of the current data file: every file of its folder whose name
// equals the data file's name and whose extension begins with ".K" (both case-blind),
// in the order of their names. Nothing when the folder cannot be listed.
std::optional<std::vector<TEstado>> ListaEstados();

// The lowest number 1 to 99 that no entry of the family uses (entries numbered 0 or
// above 99 block nothing); 0 when all 99 are in use, -1 when the folder cannot be listed.
int SiguienteEstado();

// Path of snapshot n of the current data file: its folder, its name, ".K%02d" of n.
// Nothing when there is no data file or n is not 1 to 99.
std::optional<std::filesystem::path> RutaEstado(int n);

// The menu command "Salvar estado actual": writes the data to the next free snapshot
// through the data-file writer, which counts it as a save (the modified flags are
// cleared, the recent files and the data file's settings are written). All 99 in use:
// SLimiteEstados. A folder that cannot be listed: nothing. 1 when written, else 0.
// Like RecuperaEstado, it holds a TOrdenEnCurso: no timed backup while it works.
int SalvaEstadoActual();

// What a recovery asks of the main window.
class TVentanasEstados {
 public:
  virtual ~TVentanasEstados() = default;
  // Closes and frees every child window (VentanasActivas is 0 meanwhile).
  virtual void CierraVentanas() {}
  // Opens the data window filled from the model and one solution window.
  virtual void AbreVentanas() {}
};

// "Recuperar": reads the listed snapshot into memory, from the folder and family of the
// data file it was listed for (TEstado::Datos), even when a failed recovery has left
// the data file anonymous meanwhile. When the data are modified it
// first asks SArchivActModif (Yes saves to the current file, Cancel ends, and so does a
// save that fails); then the child windows close. A snapshot numbered 0 (DATOS.KOM) or
// one that is gone reads nothing. After a read the data file (same folder and name,
// ".DAT") is the current one again, so a later save writes it, not the snapshot; the
// windows open again. 1 when the snapshot was read, else 0 (after a failed read the
// reader has left nothing loaded).
int RecuperaEstado(const TEstado& estado, TVentanasEstados* ventanas);

// "Borrar" on one item: deletes the item's own file when its number is above 0 (an item
// numbered 0 deletes nothing). True when the item should leave the list: nothing was to
// be deleted, or its file is gone.
bool BorraEstado(const TEstado& estado);

// n above 0: deletes snapshot n (RutaEstado) when it exists. n = -1: deletes the whole
// family, listing the folder again after every pass that deleted something. Any other
// n: nothing.
void BorraEstados(int n);
