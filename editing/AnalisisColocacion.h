// What a placement by hand would break and which placed blocks would have to make room:
// the test of one piece at a slot (CompruebaColocacion, which asks the user for a room
// when the piece's room is to be chosen, among the rooms of AulasCandidatas in
// Factibilidad.h), the sessions under a free text, and the tests of the availability
// grids and condition codes. None of them places or removes a block.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/Modelo.h"

// Flags of the result word of CompruebaColocacion (flags x 256 + blocks listed).
inline constexpr int ColMismoDia = 1;        // the same subject already lies on that day
inline constexpr int ColNoCabe = 2;          // past the day, no room, or the room is busy
inline constexpr int ColFijaEnMedio = 4;     // a fixed or working session would have to move
inline constexpr int ColMaxHorasProf = 8;    // the teacher would teach too long that day
inline constexpr int ColSobreCorte = 16;     // the session crosses a cut
inline constexpr int ColEdificioProf = 32;   // the teacher changes building next to it
inline constexpr int ColEdificioGrupo = 64;  // the group changes building next to it

// The piece (an index of Sesiones) with its block's head at the slot. Blocks in the way
// are added to the displacement list (its first 20 entries; the caller's list holds at
// least 21, all -1 at first; see AnadeBloqueLista); returns flags x 256 + the entries before the
// first -1, or flags x 256 alone when a fixed or working session stops the test; 0 when the piece
// has no group, teacher or room to test.
int CompruebaColocacion(int pieza, int slot, int32_t* lista);

// The sessions under the held free text (TextoAColocar) at the slot, each piece once
// per ring in the first 20 entries of the list; 1024 when one is fixed or working, else
// the entries before the first -1.
int SesionesBajoTexto(int slot, int32_t* lista);

// The grids and condition codes of the piece's group, teacher, room and line over its
// span from the slot: 1, or the first failing code (-1 to -8, -10 to -13).
int CompruebaCeldasSesion(int pieza, int slot);
// The same for the held free text at the one cell: 1, or -1 to -6.
int CompruebaCeldasTexto(int slot);

// ---------------------------------------------------------------------------------
// The room choice dialog (TFormSelecAula): the window implements it, tests script it.

struct TPeticionAula {
  std::string AulaActual;          // labAulaActual
  std::string AulasDisp;           // labAulasDisp
  std::vector<std::string> Aulas;  // the items of CBAula; the first is selected
  bool SoloCancelar = false;       // LEscriba, LAula, CBAula and BOK hidden
};

inline constexpr int ResultadoOK = 1;
inline constexpr int ResultadoCancelar = 2;

struct TRespuestaAula {
  int Resultado = ResultadoCancelar;  // the modal result: 1 (BOK) or any other
  std::string Aula;                   // the text of CBAula
  bool Cualquiera = true;             // the state of CBCualquiera
};

class TSelectorAula {
 public:
  virtual ~TSelectorAula() = default;
  // Shows the dialog modally with the main window as owner, translated, and frees it.
  virtual TRespuestaAula Selecciona(const TPeticionAula& peticion) = 0;
};

// The dialog in use; with none set the choice is cancelled. Returns the previous one.
TSelectorAula* PonSelectorAula(TSelectorAula* selector);
