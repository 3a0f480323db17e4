// The one judgement of a value typed into a field of the data tables, shared by every
// editor of that kind of field (the grids' cells, the record boxes, the side dialogs'
// grids): what the field cannot hold, a code emptied or taken by another record, a number
// that must be unique, a name that names no entry of its list, a blank limit. A refused
// value keeps the old one; the editor shows the reason.
#pragma once

#include <string>
#include <string_view>

#include "platform/Table.h"

struct TEntidad;

struct JuicioValor {
  // Why the value is refused; empty when it is taken.
  std::string rechazo;
  // The text to store: the typed one, or a blank limit's default.
  std::string valor;
  bool Admitido() const { return rechazo.empty(); }
};

// Judges texto (Windows-1252, as typed) for the field campo of the row fila of tabla:
// - what ValorRechazado refuses (letters in a number, a text longer than its field);
// - an abbreviation (ABREV of any table) left blank: a code cannot be emptied;
// - another record's abbreviation, also apart from case (AbreviaturaRepetida);
// - the number (N) of a subject name, teacher, group or room that another one has;
// - a subject line's subject, group, teacher, room or activity that names no entry of its
//   list ("'zzq': Grupo desconocido."; a pattern some entry matches names them); a name
//   equal to an entry's apart from case is that entry, stored as the entry spells it;
// - a teacher's, group's or room's code with a "*" (a pattern), a subject name's weight
//   outside 1..5, a teacher's hours a day outside 0..20, a line's room after an empty one,
//   a line's connection level without a flexible connection;
// - a group's tutor that is no teacher, a template course's subject that is no subject of
//   the template, a subject name's activity mark other than 0 or 1;
// - a blank daily limit of a teacher takes the school's (MaxHorasProf, MinHorasProf), a
//   blank pupil limit of a group or room 0 (no limit), a blank weight 1.
JuicioValor JuzgaValor(const plat::Cursor& tabla, const plat::RecordView& fila,
                       std::string_view campo, std::string_view texto);

// Judges texto as the name of one teacher, group or room (campo "PROF", "GRUP" or "AULA0"),
// as a box that stands for one record reads it (the session windows' "Reasignar a:" boxes
// and the owners of a free text): JuzgaValor's judgement of that field of a subject line,
// except that a pattern ("*", "RE*") names no one record and is refused as unknown. A blank
// names none and is taken.
JuicioValor JuzgaEntidadNombrada(std::string_view campo, std::string_view texto);

// How many characters an editor of the field campo of tabla takes (a key past them beeps,
// a paste is cut to them), 0 for a field the table lacks: the field's width, for a name,
// a number or a code alike. An editor whose text names an entry of a list has room for
// the list's longest entry too (plat::PonAncho), and judges what is typed whole.
int AnchoAlTeclear(const plat::Cursor& tabla, std::string_view campo);

// A value refused by its field's check told to the user: the reason in an exclamation box.
// One box at a time, for the data window's editors and the session windows' boxes alike:
// while it shows, the editor it concerns loses the focus to it, and a second refusal of the
// same value tells nothing more.
void AvisaValorRechazado(const std::string& por);
// Whether such a box is on screen.
bool AvisandoValorRechazado();

// A connection level on a subject line without a flexible connection, in the data check's
// words for the line numbered linea ("Hay nivel de conexión sin nº de conexión flexible en
// línea nº 3"); empty when the level is blank or the line has a flexible connection.
std::string NivelSinConexionFlexible(std::string_view nivel, std::string_view nconflex,
                                     const std::string& linea);

// The message of an abbreviation left blank ("La abreviatura no puede quedar vacía.").
std::string TextoAbrevVacia();
// The message of a number that another record has ("El número 10 ya existe.").
std::string TextoNumeroRepetido(int numero);
// Whether two rows of tabla holding the values a and b of campo (as JuzgaValor gives them)
// would hold what must tell their records apart: the code of a subject name, teacher,
// group or room, equal apart from blanks and case, or the number of a teacher, group or
// room. A command that writes one value into several rows judges them by it.
bool ValorRepetido(const plat::Cursor& tabla, std::string_view campo, std::string_view a,
                   std::string_view b);

// Whether another subject name, teacher, group or room than the record id of tabla (one
// of the four working tables) has the number n.
bool NumeroDeOtro(const plat::Cursor& tabla, int n, int32_t id);
// The model records of the teachers', groups' or rooms' table tabla and how many it can
// hold (capacidad); null for any other table.
TEntidad* EntidadesDe(const plat::Cursor& tabla, int32_t& capacidad);
