// What the report windows remember from one run to the next, kept in the program's INI
// file (Tavimero.ini): the size of the preview window (section "VistaPrevia") and the
// folder the last report was saved in (section "Informes", key "Carpeta").
#pragma once

#include <string>

struct TTamanoVistaPrevia {
  int Ancho = 0, Alto = 0;  // pixels; 0 when nothing is stored
  bool Maximizada = false;
};

TTamanoVistaPrevia LeeTamanoVistaPrevia();
bool EscribeTamanoVistaPrevia(const TTamanoVistaPrevia& t);

// The stored folder (Windows-1252), or the program folder when none is stored or the
// stored one is gone.
std::string LeeCarpetaInformes();
bool EscribeCarpetaInformes(const std::string& carpeta);
