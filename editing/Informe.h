// The placement report: before a session or a free text is placed by hand, the analysis
// writes in plain lines what the placement would break, which free texts it would delete
// and which sessions it would displace, and writes the moves of the change set into the
// working row of Combinaciones. The report window (TFormInforme) shows the lines.
#pragma once

#include <cstdint>
#include <string_view>

#include "editing/Edicion.h"
#include "model/Modelo.h"

inline constexpr int MaxLineasInforme = 100;
inline constexpr int LargoLineaInforme = 99;
// The piece of a move that stands for a free text.
inline constexpr int32_t PiezaTextoLibre = 20000;

// The lines of one report: what TFormInforme holds besides its components.
struct TLineasInforme {
  char Lineas[MaxLineasInforme][LargoLineaInforme + 1] = {};
  int32_t NumLineas = 0;
};

// 1 when the last analysis found the placement impossible.
extern int32_t InformeImposible;

// Appends the text as a line, cut to 99 characters; a full report takes no more.
void AnadeLineaInforme(TLineasInforme& informe, std::string_view texto);

// Analyses the placement of the held session (SesionAColocar) or, when none is held, of
// the held free text (TextoAColocar) with its block's head at the slot: writes the report
// lines and the moves of row 200 of Combinaciones (which the caller resets before with
// BorraCombinaciones in mode 1), fills the displacement list (at least 21 entries, all -1
// at first) and sets imposible or avisos to 1 when the placement cannot be done or when a
// line the user should see was written; neither is ever set back to 0.
void AnalizaColocacion(TLineasInforme& informe, int slot, int& imposible, int& avisos,
                       int32_t* lista);

// LineasDesplazadas from row 200: the subject lines of the sessions the row takes out
// and does not put back, -1 after the last.
void ListaDesplazadas();

// What TFormInforme::FormActivate does besides filling its list box: LineasDesplazadas,
// CombinacionActual := 200, and which of its buttons stay enabled.
struct TBotonesInforme {
  bool Poner = true;             // BPoner
  bool VerCambios = true;        // BVerCambios
  bool PonerDesplazadas = true;  // BPonerDesplazadas
};
TBotonesInforme ActivaInforme();

// ---------------------------------------------------------------------------------
// The report of one manual placement as the editing primitives take it (Edicion.h): the
// analysis and the lines are done here; the window (TFormInforme, with the active
// solution window as owner, translated) derives from it and shows the lines in Muestra.

class TInformeAnalisis : public TInformeColocacion {
 public:
  void Analiza(int slot, int& imposible, int& avisos, int32_t* desplazadas) override {
    AnalizaColocacion(lineas_, slot, imposible, avisos, desplazadas);
  }
  void AnadeLinea(std::string_view texto) override { AnadeLineaInforme(lineas_, texto); }
  const TLineasInforme& Lineas() const { return lineas_; }

 private:
  TLineasInforme lineas_;
};
