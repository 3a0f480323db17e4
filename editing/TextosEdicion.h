// The edit texts of the session being worked on (subject, group, teacher, room, length,
// type, position) that the session editor, the session information panel and the copy and
// cut commands show, the status line built from them, and the search of a session from
// typed texts. Each routine that settles on a piece makes it the piece to place
// (SesionAColocar).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

inline constexpr int TamEdicion = 10;
inline constexpr int TamEdicionPosicion = 40;

extern char EdicionAsig[TamEdicion];      // subject-name abbreviation
extern char EdicionGrupo[TamEdicion];     // group abbreviation
extern char EdicionProf[TamEdicion];      // teacher (the chosen one for a "*" teacher)
extern char EdicionAula[TamEdicion];      // room (the chosen one for a room to choose)
extern char EdicionSesiones[TamEdicion];  // length in hours, "½" for a half hour
extern char EdicionTipo[TamEdicion];      // the TIPO character
extern char EdicionPosicion[TamEdicionPosicion];
extern char EdicionProfIndet[TamEdicion];   // "*" when the teacher is to be chosen
extern char EdicionAulaPatron[TamEdicion];  // AULA0 when the room is to be chosen
extern int32_t EdicionPosicionNum;          // slot of the piece or text, -1 when none

// Where the edit texts are shown: panel 2 of the main window's status bar, and the label
// LSesEditada of the session information panel (which ignores it while it is closed).
// The main window installs one; without one nothing is shown.
class TAvisosEdicion {
 public:
  virtual ~TAvisosEdicion() = default;
  virtual void LineaEstado(std::string_view /*texto*/) {}  // repainted at once
  virtual void SesionEditada(std::string_view /*texto*/) {}
};
void PonAvisosEdicion(TAvisosEdicion* avisos);  // null: none
TAvisosEdicion& AvisosEdicion();

// What a box of the session windows gives an edit text: its first 4 characters, blanks
// trimmed at both ends.
std::string TextoDeCaja(std::string_view caja);

// Loads the edit texts from a piece (and holds it); a negative index or a piece without a
// real line clears them. Either way no free text stays held.
void CargaEdicionSesion(int pieza);
// Loads the position texts from a free text and holds a copy of it; an index that names
// no free-text record clears the position texts.
void CargaEdicionTexto(int texto);
// Resolves the edit texts: 0, or 1 after an error box. A text that matches several
// records through a wildcard gives Indeterminado.
int IdentificaEdicion(int32_t& nomAsig, int32_t& grupo, int32_t& profesor, int32_t& aula);
// The next piece from the start index (wrapping) that matches the edit texts, also left in
// SesionAColocar; from 0 an unplaced match is preferred. -1 when none (after a box).
int BuscaSesionEdicion(int inicio);
// The next first piece after the piece (wrapping, ending on the piece itself) of the same
// subject, group and teacher, also left in SesionAColocar; -1 when none. A negative index
// is returned unchanged.
int OtraSesion(int pieza);
