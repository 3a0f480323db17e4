// The generator's step for one session block: PonBloque prepares the block's choices of
// teacher and room, places it (Coloca, or ColocaAvanzada in advanced generation) and
// decides what a failure means: a new distribution of a flexible connection, or a stop.
// Coloca relaxes the conditions level by level, from what the user wants to what the
// user requires, and for each combination deepens the displacement search.
#pragma once

// 1 when the block (and the chain of blocks that follows from a "*" teacher) was
// placed, 0 when not; origen is -1 in the place modes and the block's former slot in
// the move modes. A block that cannot be placed sets EstadoParada to 1 (a skip stays 2).
int PonBloque(int pieza, int origen);
// ColocaAvanzada in advanced generation, else Coloca.
int IntentaColocar(int pieza, int origen);
// 1 when the block was placed (or the search was abandoned: PiezaActual at or below
// PiezaAbandonada), 0 when every combination of levels and depths failed.
int Coloca(int pieza, int origen);
// 1 when a new distribution of the piece's flexible connection was laid into the piece
// table ("PonerTodas" only), 0 when none applies.
int RedistribuyeConexion(int pieza);
// The cannot-place notice: sound, banner and buttons; nothing for a negative piece.
void AvisoNoPuedo(int pieza);
