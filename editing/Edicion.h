// The editing primitives of the solution windows, the session editor and the session
// information panel: fix and mark sessions, copy a flag to a timetable or to the whole
// solution, remove what a cell holds, place the held session or free text after the
// placement analysis, keep the pool counts of "*" teachers, find and create free texts,
// reset the change sets, walk down connection blocks, and the entity a piece counts for.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "model/Combinaciones.h"
#include "model/Modelo.h"
#include "model/Retenida.h"


// Entries of the displacement list the placement analysis fills; the first 20 are the
// blocks a placement takes out.
inline constexpr int TamListaDesplazadas = 40;
inline constexpr int DesplazadasQuitadas = 20;

// Results of PonEditada.
inline constexpr int ResultadoNada = 0;              // every twin already placed
inline constexpr int ResultadoPoner = 1;             // placed (or nothing held)
inline constexpr int ResultadoNoPoner = 2;           // impossible, or refused in the report
inline constexpr int ResultadoPonerDesplazadas = 6;  // placed; the generator places the rest

// ---------------------------------------------------------------------------------
// What the editing primitives need from the windows

// The placement report of one manual placement (TFormInforme with its analysis): made
// for each placement, shown at most once, freed afterwards.
class TInformeColocacion {
 public:
  virtual ~TInformeColocacion() = default;
  // AnalizaColocacion over this report for SesionAColocar or TextoAColocar at the slot:
  // writes the report's lines and the moves of the working row, sets imposible and
  // avisos to 1 where it must (they come in as 0) and fills the displacement list
  // (TamListaDesplazadas entries, all -1 on entry).
  virtual void Analiza(int slot, int& imposible, int& avisos, int32_t* desplazadas) = 0;
  // AnadeLineaInforme.
  virtual void AnadeLinea(std::string_view texto) = 0;
  // Shows the report modally: ResultadoPoner, ResultadoNoPoner or
  // ResultadoPonerDesplazadas (anything else counts as "No poner").
  virtual int Muestra() = 0;
};
// Makes the report of one placement; the main window installs one that creates
// TFormInforme with the active solution window as owner, translated. With no factory
// installed no placement by hand goes ahead (PonEditada refuses with ResultadoNoPoner).
using FabricaInformeColocacion = std::function<std::unique_ptr<TInformeColocacion>()>;
void PonFabricaInformeColocacion(FabricaInformeColocacion fabrica);
// A new report from the installed factory; null when none is installed.
std::unique_ptr<TInformeColocacion> CreaInformeColocacion();
// The installed factory (empty when none), so that a window can put back the one it found.
FabricaInformeColocacion FabricaInformeActual();

// What the primitives read of the active solution window (MarcoSoluc): the entity table
// whose timetable it shows and its current entity. The window installs itself while it
// is the active one; null when no solution window is open.
class TVentanaSolucion {
 public:
  virtual ~TVentanaSolucion() = default;
  virtual const TEntidad* TablaEntidad() const = 0;  // Grupos, Profesores, Aulas or null
  virtual int EntidadActual() const = 0;
};
void PonVentanaSolucion(TVentanaSolucion* ventana);
TVentanaSolucion* VentanaSolucion();

// ---------------------------------------------------------------------------------
// Flags. A cell is (entity table, entity index, day, half-hour of the day), read in the
// first layer of the entity's timetable; nothing happens for an empty cell.

void AlternaFija(const TEntidad* tabla, int indice, int dia, int media);
void AlternaMarcada(const TEntidad* tabla, int indice, int dia, int media);
void CopiaFijaHorario(const TEntidad* tabla, int indice, int dia, int media);
void CopiaMarcaHorario(const TEntidad* tabla, int indice, int dia, int media);
void CopiaFijaSolucion(const TEntidad* tabla, int indice, int dia, int media);

// ---------------------------------------------------------------------------------
// Cells

// Removes the session ring in the cell, or else the free text of the cell.
void QuitaCelda(const TEntidad* tabla, int indice, int dia, int media);
// Places the held session or free text at the cell of the active solution window. A
// refusal leaves what the analysis wrote (the chosen teacher and room of the held
// session): the commands that call it give that back through TCambiosSolucion.
int PonEditada(int dia, int media);

// Pool counts of a "*" teacher, after a placement and after a removal.
void CuentaProfesorElegido(int pieza);
void DescuentaProfesorElegido(int pieza);
// Whether placing the piece would give its chosen "*" teacher a group past his count in
// its pool row: no other placed piece of its line has him, and the lines placed with him
// fill his count already. The generator never chooses him so; a placement by hand
// chooses again.
bool ElegidoSinPlaza(int pieza);

// ---------------------------------------------------------------------------------
// Free texts (LimpiaTextoLibre and DepuraTextosLibres are in TextosLibres.h)

// The free text at the cell owned by that entity, -1 when none.
int BuscaTextoLibre(int dia, int media, const TEntidad* tabla, int indice);
// A cleared free record (the first unplaced or empty one), -1 when every one holds text.
int NuevoTextoLibre();

// ---------------------------------------------------------------------------------
// Others

// The next index of a downward walk that treats a connection block placed at one slot
// once: below the run of pieces of the same connection at the same slot.
int PrimeraDeConexion(int pieza);

// The teacher, group or room a piece counts for: the reassigned one, else the assigned
// one, else (teacher and room given as "*") the chosen one; -1 when none.
int ProfesorEfectivo(int pieza);
int GrupoEfectivo(int pieza);
int AulaEfectiva(int pieza);
