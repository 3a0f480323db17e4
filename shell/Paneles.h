// The arithmetic of the main window's panels: the three layout buttons and the data-only
// view. Sizes in pixels; the main window's height is its outer height.
#pragma once

#include <optional>

// Global sizes: the info panel's width, the solution panel's height, and the height the
// solution panel gets back when the errors list closes (not stored).
extern int AlturaPanelSolSinErrores;

struct TTamanosPaneles {
  int AnchoInfo = 0;
  int AlturaSol = 0;
};

// boton 1 "Ver Datos y Solución", 2 "Ver solo Datos", 3 "Ver solo Solución". Nothing for
// button 3 while errors are listed, and for any other button. Negative sizes become 0.
std::optional<TTamanosPaneles> CalculaLayout(int boton, int anchoVentana, int altoVentana,
                                             int altoPanelAbrir, bool hayErrores);
