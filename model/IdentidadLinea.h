// A subject line's identity: what makes it the same line through every command, whatever
// record it sits in. It lives in memory only (TLineaAsig::Identidad; the data file keeps
// none), and every piece carries the identity of the line it was made or read for
// (TSesion::IdLinea), so that the rebuild after a data change finds a line's old sessions
// by it alone. Every command that makes, moves, copies or frees a line goes through here:
// a new line (an insert, a line typed into an empty cell, a paste, a template, "Crear
// Asignaturas", an import) takes an identity no line has had; an edit in place and a move
// keep the line's own (a move copies the whole record); a freed record holds none; a
// recovered line takes back its own while no line holds it. Identities are never given
// twice in a run, so a line gone never comes back by chance.
#pragma once

#include <cstdint>

#include "model/Modelo.h"

// The record freed: no line and no identity; texts emptied, ID, indexes and connection
// numbers Ninguno.
void LiberaLineaAsig(TLineaAsig& l);
// l holds a new line from now on: an identity no line has had.
void HazLineaNueva(TLineaAsig& l);
// l takes back the identity of the line a user deleted and now recovers: it is that line
// again while no line in use holds the identity; otherwise (a second recovery, an identity
// of none) it is a new line.
void RecuperaIdentidad(TLineaAsig& l, int32_t identidad);
// The record in use whose line has the identity, Ninguno when none (0 names no line).
int32_t RegistroDeLinea(int32_t identidad);

// Every line in use without an identity takes a new one: whatever made it, it owns the
// sessions made from it now.
void IdentificaLineas();
// The pieces just read from a file (the data file, an old solution, the merge of two
// files) belong to the lines in whose records they were read: every line in use has its
// identity and each piece takes its line's. The pieces of a free record (a line deleted
// before a save that the data check stopped) take one identity of their own per record: a
// line no longer there, whose sessions no line typed into that record takes.
void IdentificaSesionesLeidas();
