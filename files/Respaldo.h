// The timed automatic backup: the data in memory written every IntervaloRespaldo
// minutes to <current folder>/<NombreRespaldo>.DAT while a data set is loaded. It goes
// through the data-file writer but leaves DatosModificados and SolucionModificada as
// they were, so the save question of the next open or close stays in place.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>

// The current time in whole seconds (the clock's time source).
using TFuenteHora = std::function<int64_t()>;
int64_t HoraSistema();

// Held by every command of the main window (and the generation run) while it works:
// the backup is taken only between commands, as from the application's idle hook.
class TOrdenEnCurso {
 public:
  TOrdenEnCurso();
  ~TOrdenEnCurso();
  TOrdenEnCurso(const TOrdenEnCurso&) = delete;
  TOrdenEnCurso& operator=(const TOrdenEnCurso&) = delete;
};
bool HayOrdenEnCurso();

// <current folder>/<NombreRespaldo>.DAT; an existing file of that name in another case
// is the one written. A name that is not a plain file name (empty, or with a folder
// part) gives "RESPALDO". Empty when the current folder is unknown.
std::filesystem::path RutaRespaldo();

// Writes the backup now through the writer (SImposibleAbrir when it cannot be
// written). 1 when written, else 0; the modified flags stay as they were.
int CopiaRespaldo();

// The backup clock, owned by the main window, which calls Comprueba at least once per
// second while the program is idle (never from inside a command or a generation run).
class TRelojRespaldo {
 public:
  explicit TRelojRespaldo(TFuenteHora hora = HoraSistema);

  // Once per second at most: with data loaded (DatosCargados) and no command running,
  // when more than IntervaloRespaldo minutes passed since the last backup (or since the
  // clock was made), takes the time as the last backup's and writes the backup; a
  // backup that fails is tried again one interval later. True when a backup was tried.
  bool Comprueba();

  int64_t UltimoSegundo() const { return ultimoSegundo_; }
  int64_t UltimaCopia() const { return ultimaCopia_; }

 private:
  TFuenteHora hora_;
  int64_t ultimoSegundo_;
  int64_t ultimaCopia_;
};
