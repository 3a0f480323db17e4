/*
 * Computes panel sizes for a layout button. The info panel gets the window width beyond 700, so a
 * width of 1000 gives 300, and button 1 gives the solution panel half the height left below the
 * open panel.
 */
#include "shell/Paneles.h"

#include <algorithm>

int AlturaPanelSolSinErrores = 0;

std::optional<TTamanosPaneles> CalculaLayout(int boton, int anchoVentana, int altoVentana,
                                             int altoPanelAbrir, bool hayErrores) {
  TTamanosPaneles t;
  t.AnchoInfo = std::max(0, anchoVentana - 700);
  switch (boton) {
    case 1:
      t.AlturaSol = static_cast<int>((altoVentana - altoPanelAbrir) * 0.5);
      break;
    case 2:
      t.AlturaSol = 0;
      break;
    case 3:
      if (hayErrores) return std::nullopt;
      t.AlturaSol = altoVentana - altoPanelAbrir - 80;
      break;
    default:
      return std::nullopt;
  }
  t.AlturaSol = std::max(0, t.AlturaSol);
  return t;
}
