// The two timetable reports, laid out into a document from the cell layout of the view
// they print: one timetable after another with its title block, hour rows, comment and
// subject list (the single views: one teacher, group or room), and all timetables of a
// list view in one grid, one row each, the days and hours across in slices as wide as
// the page.
#pragma once

#include <string>
#include <vector>

#include "files/ConfigCelda.h"
#include "model/Modelo.h"
#include "printing/Informe.h"
#include "printing/SeleccionImpresion.h"

// One record of the table of teachers, groups or rooms, in the data window's order.
struct TRegistroHorario {
  std::string Abrev, Nombre, Depart;  // Windows-1252
  std::string Turno, Nivel, Curso, Grupo, Tutor;
};

// The report's title, page number and record number labels.
inline constexpr char EtiquetaProducto[] = "Tavimero Q10";

// One timetable per block: kind 1 teachers, 2 groups, 3 rooms. The hour range of the
// layout is clipped into 1 .. NumHoras and stored back. abrevActual: the timetable shown
// when printing started (for the current-only choice).
TDocumentoInforme InformeHorarioPorHoja(int kind, TConfigCelda& config,
                                        const TSeleccionImpresion& sel,
                                        const std::vector<TRegistroHorario>& registros,
                                        const std::string& abrevActual, TMedidor& medidor);

// The width one timetable of the single views takes across its column (report pixels):
// its hour column and days, the title's page number and, when the layout adds it, the
// subject list.
double AnchoHorarioPorHoja(const TConfigCelda& config, TMedidor& medidor);
// Whether each column of the page holds one such timetable across, so that timetables
// side by side never cover each other, and a single column's timetable lies on the paper
// (it may use the right margin): empty when it does, otherwise the Spanish message that
// says so.
std::string CompruebaColumnas(const TSeleccionImpresion& sel, const TConfigCelda& config,
                              TMedidor& medidor);

// All timetables in a grid: kind 4 teachers, 5 groups, 6 rooms; entidades are the model
// indexes of the list view's rows in its order. Empty with the message key in error (its
// default in defecto) when not even one cell fits beside the name column.
TDocumentoInforme InformeHorariosRejilla(int kind, TConfigCelda& config,
                                         const TSeleccionImpresion& sel,
                                         const std::vector<int>& entidades, TMedidor& medidor,
                                         std::string* error = nullptr,
                                         std::string* defecto = nullptr);

// How many cells of the grid report a row of the page holds beside the name column, as
// InformeHorariosRejilla lays it out for this paper (at most the report's own limit); 0
// when the paper is too narrow for even one, which the report refuses.
int CeldasPorFilaRejilla(int kind, const TConfigCelda& config, const TSeleccionImpresion& sel,
                         TMedidor& medidor);

// The hour range a layout prints, clipped into 1 .. NumHoras (first never after last),
// stored back into the layout; false when there are no hours.
bool RecortaHoras(TConfigCelda& config);

// The entity table of a report kind (1 or 4 teachers, 2 or 5 groups, 3 or 6 rooms).
const TEntidad* TablaDeInforme(int kind);
