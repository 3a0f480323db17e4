// What long work shows in the main window while it runs: panel 0 of the status line and
// the hourglass. Shared by the preparation, the rebuild, the editing primitives and the
// data-file reader and writer. The main window installs one; without one nothing is shown.
#pragma once

#include <string_view>

class TEntornoPreparacion {
 public:
  virtual ~TEntornoPreparacion() = default;
  // Panel 0 of the status line; an empty text clears it. Repainted at once.
  virtual void TextoEstado(std::string_view /*texto*/) {}
  // The hourglass (true) or the default cursor (false).
  virtual void CursorEspera(bool /*espera*/) {}
};
void InstalaEntornoPreparacion(TEntornoPreparacion* entorno);  // null: none
TEntornoPreparacion& EntornoPreparacion();
