// Small services of the generator: the choice of a concrete teacher for pieces whose
// teacher is "*", the ring functions of the block walk, and the one-line description of
// a session used by the banners, the incidents and the placement report.
#pragma once

#include "model/Modelo.h"

// The description buffer: 40 bytes; the text is the first 31 columns.
inline constexpr int TamDescripcion = 40;
inline constexpr int LargoDescripcion = 31;

// Gives the "*" pieces of the piece's line (or of its normal connection) a teacher of
// the line's teacher-subject pool, within each teacher's group quota and never twice in
// one simultaneous block. Try 0 clears and chooses, and gives 1; a later try offers no
// other choice and gives 0.
int EligeIndeterminados(int pieza, int intento);

// The index just below the first piece of the block that holds piece n; a negative n
// is returned unchanged.
int BloqueAnterior(int n);

// 0 when a or b is negative; 1 when a equals b; else 1 when every piece of a's ring has
// a piece in b's ring with the same line and the same length.
int MismaForma(int a, int b);

// Where a walk goes on after a chain of blocks: a negative index is returned unchanged;
// otherwise, from the index, it grows while the ring successor of the piece there is the
// index minus 1, and the index plus 1 is returned.
int SiguienteAlBloque(int indice);

// Fills the buffer (TamDescripcion bytes) with the fixed-column description of the
// piece: subject, group, teacher, room, remaining hours, type and connection number.
// A piece without a line gives an empty text. Returns the buffer.
char* DescribeSesion(const TSesion& s, char* buffer);
