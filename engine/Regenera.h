// Rebuild after data changes: the pieces are made again from the current data and every
// session that can be recognised in the old solution goes back to its old slot with its
// flags, chosen and reassigned teacher, group and room. Sessions that no longer exist or
// no longer fit stay unplaced, and the user is told which placed sessions are no longer
// placed.
// A session is recognised by its line first, and a line by its identity (the one it carries
// through every edit and move, model/IdentidadLinea.h), never by the record it sits in: a
// line whose data did not change (subject, group, teacher, rooms, hours, pattern,
// connection) gets back every one of its sessions exactly, placed or not, split or whole; a
// line that changed gets back from its own old sessions what still fits it. What is left
// goes by resemblance only to a line of its own subject and group (a twin, or the line
// retyped), never to one of an unchanged line nor to one kept for a session its line had
// unplaced. A line whose identity no old session carries (an insert, a paste, a template),
// or that now holds another subject or group, is a new line: it starts unplaced and plain
// unless a line of its subject, group and teacher was deleted or edited in the same go. A
// piece takes only what its line allows: a chosen teacher or room only where the line
// leaves it to be chosen (a room among those its entries name), a reassignment only of the
// teacher, group or room it still has. A session that cannot go back (a clash, no room
// layer, no teacher) is unplaced with nothing it was handed. Where two blocks clash, the
// one the rebuild moved is taken out.
// An unplaced session keeps the reassigned and chosen teacher, group and room of an
// unplaced old session of its own line, with the same subject, group and teacher and of
// the same shape, on every piece; a session of another shape, or of a twin line, keeps
// none. The unplaced split pieces of a line that did not change come back split, each
// with what the user gave it. A teacher chosen for a "*" line comes back only while the
// line's pool row still offers him (one of its teachers, with groups) and his count of
// groups there reaches the line: the lines that held him in the old sessions, placed or
// not, are counted placed ones first, each in the order of the lines, and those beyond the
// count lose him (so the lines left unplaced lose him first); a line that did not hold him
// takes him only while the count has room. A line that loses him counts as changed, its
// sessions are left to be chosen, and a placed one is taken out.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/Modelo.h"

// 1 when the rebuild is done (SolucionAlDia set). 0 when there was no memory for the old
// copy (reported; nothing changed) or when the numbering or the stacking failed (their
// own messages): the old pieces, their occupancy and the pool counts are then put back as
// they were, so a data error never costs the timetable. avisa: false leaves the summary of
// sessions taken out to the caller.
int Regenera(bool avisa = true);

// The placed pieces the last rebuild took out, as they were before it, each by what it was:
// one that went back and was taken out, or one whose own line still stands with more of
// its time unplaced than before (a session the user deleted is gone, not taken out; a new
// one is unplaced by nature). Each names its line by the record the line sits in now (a
// moved line's new one); a session of a deleted line that a new line took over, by that
// line's.
const std::vector<TSesion>& SesionesQuitadas();
// One row a session of those pieces: subject, group, teacher, day and hour.
std::string ListaSesionesQuitadas(const std::vector<TSesion>& quitadas);
// "Se han quitado algunas sesiones ..." with the list, when the last rebuild took any out;
// every path that rebuilds (a save, a timetable entered, "Reorganizar sistema", printing)
// says it so.
void AvisaSesionesQuitadas();

// The pairing of one old block with a new block, position by position: the new piece at
// each position (-1 none) and the position, inside the old block, of the old copy whose
// data it takes.
struct TEmparejamiento {
  std::vector<int32_t> Nuevas;
  std::vector<int32_t> Antiguas;
};

// Pairs the old block of n copies starting at `bloque` (inside the old copy) with the
// first new block that fits: every new candidate compares 15 with every old copy in pass
// 1, non-zero in pass 2. 0 when none fits; otherwise the smallest comparison value of the
// pairs, with the pairing filled. For data from files older than version 'E', n becomes
// the size of the new block (an old piece there stands for a whole session).
int EmparejaBloque(const TSesion* bloque, int& n, TEmparejamiento& e, int pasada);
// New piece a against old copy b: 0 (no match) to 15 (same subject name, group, teacher
// and room). 0 when b is already matched or a is placed; 15 for two placeholders.
int ComparaPiezas(const TSesion& a, const TSesion& b);
// The same for an old block whose first copy was split into one-piece rings: the new
// block is the n consecutive pieces from the candidate (for a split connection's column,
// the column of the candidate's ring it falls in).
int EmparejaPiezaDisgregada(const TSesion* bloque, int n, TEmparejamiento& e, int pasada);
int ComparaPiezasDisgregadas(const TSesion& a, const TSesion& b);
// The same for data read from files older than version 'E', whose pieces carry the whole
// session's length and one slot for all the session's pieces.
int EmparejaBloqueAntiguo(const TSesion* bloque, int& n, TEmparejamiento& e, int pasada);
int ComparaPiezasAntiguas(const TSesion& a, const TSesion& b);
