// The hand-editing commands of the solution windows without their widgets: fix and mark,
// copy, cut and paste of a session or free text, the drag of a session or free text to
// another cell, the rotation of the permutation list, and the exchanges of cells and of
// teachers. Every placement passes through the placement report (CreaInformeColocacion);
// the window supplies the cell, shows nothing itself and repaints afterwards.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/Modelo.h"

// A cell of a timetable: the entity table and index it belongs to, the day and the
// half-hour of the day.
struct TCeldaEdicion {
  const TEntidad* Tabla = nullptr;
  int Entidad = -1;
  int Dia = 0;
  int Media = 0;
};

// The first member of each subject line of the piece's ring: the "*" teacher pool is
// counted once per line.
std::vector<int> PrimerasDeLinea(int pieza);

// The session in the cell (first layer), -1 when none; its free text, -1 when none.
int SesionDeCelda(const TCeldaEdicion& c);
int TextoDeCelda(const TCeldaEdicion& c);

// ---------------------------------------------------------------------------------
// Fix and mark

enum class TIndicadorCelda { Fijar, FijarTodo, FijarHorario, Marcar, MarcarTodo };
void CambiaIndicador(TIndicadorCelda orden, const TCeldaEdicion& c);

// ---------------------------------------------------------------------------------
// Copy, cut and paste

// "C&opiar": holds the cell's session and free text (SesionEditada, TextoEditado).
void CopiaCelda(const TCeldaEdicion& c);
// "&Cortar (Quitar)": holds, then empties the cell. A cut free text stays held as a copy,
// so that a paste places it again.
void CortaCelda(const TCeldaEdicion& c);
// "&Pegar (Poner)": places what is held at the cell; the result of PonEditada. On
// ResultadoPonerDesplazadas the caller runs the generator ("PonerDesplazadas") and then
// clears the free texts under sessions; on ResultadoPoner they are cleared here. Any other
// answer gives the solution back as it was (TCambiosSolucion), the teacher and room the
// analysis chose for the held session included.
int PegaCelda(const TCeldaEdicion& c);

// ---------------------------------------------------------------------------------
// Drag and drop

struct TOrigenArrastre {
  int Dia = 0;
  int Media = 0;
  int Entidad = -1;
  int Sesion = -1;
  int Texto = -1;
};
extern TOrigenArrastre OrigenArrastre;

// The press: the source of the drag from the cell.
void IniciaArrastre(const TCeldaEdicion& c);
// The release at the target cell of the table the drag started in: -1 when nothing was
// tried (same cell, nothing at the source), else the result of PonEditada. A refused
// drag leaves the solution as it was (TCambiosSolucion): the session back at its slot with
// its teacher, room, flags and pool counts, or the free text back in its record, and
// nothing of the session held. The free texts under sessions are
// cleared on ResultadoPoner; on ResultadoPonerDesplazadas the caller clears them after
// the generator.
int SueltaArrastre(const TEntidad* tabla, int diaDestino, int mediaDestino);

// ---------------------------------------------------------------------------------
// Permutation

// The session that "Perm&utar" works on: the cell's, else (an empty cell with edit texts)
// the one the edit texts describe; -1 none.
int SesionParaPermutar(const TCeldaEdicion& c);
// "&Marcar": removes the entry of the session's ring from the list, or adds it with the
// position when there is room.
void MarcaPermutacion(int sesion, int posicion);
// "&Permutar": rotates the listed sessions. 0 when fewer than two are listed; otherwise
// the report's answer (ResultadoPoner when no report was shown). A refused or impossible
// rotation gives the solution back as it was (TCambiosSolucion): every listed and
// displaced session where it stood, with the teacher and room it had; the list stays.
// The solution is marked modified only when the rotation stays. As with a paste, on
// ResultadoPonerDesplazadas the free texts are left for the caller to clear after the
// generator.
int RotaPermutacion();

// ---------------------------------------------------------------------------------
// Exchanges

struct TDatosIntercambio {
  int Dia1 = -1, Hora1 = -1, Dia2 = -1, Hora2 = -1;  // -1: the whole band
  std::string Profesor = "*", Grupo = "*", Aula = "*";
  std::string Asig1, Grupo1, Prof1, Asig2, Grupo2, Prof2;
};
extern TDatosIntercambio DatosIntercambio;

// "Días y horas": -1 when nothing was exchanged (bad or contradictory cells, nothing
// there), else the report's answer (ResultadoPoner when none was shown). Both exchanges
// give the solution back as it was (TCambiosSolucion) when a move is impossible, when the
// report is refused or closed, and when a ring does not go in whole: ResultadoNoPoner.
int IntercambiaCeldas();
// "Profesores": checks the six texts (SDatosImcompl, SMismoProf) and exchanges the
// teachers of the two lines: -1 when nothing changed before the report, else the
// report's answer. On acceptance the two lines in the model hold their new teacher;
// Linea1 and Linea2 name them for the caller to store.
struct TResultadoProfesores {
  int Resultado = -1;
  int Linea1 = -1, Linea2 = -1;
};
TResultadoProfesores IntercambiaProfesores();
// The same checks and boxes for these texts, asked while the dialog is open so that a
// refusal leaves it open with what was typed; the edit texts stay as they were.
bool ProfesoresIntercambiables(const TDatosIntercambio& d);
