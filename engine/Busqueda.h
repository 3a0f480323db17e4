// The displacement search: for each block of a node array, the candidate slots in their
// order; a free slot takes the block, a slot with blockers (when depth remains) takes it
// after the blockers leave, and the blockers are placed again one level deeper. A failed
// branch is undone completely. Blocks of the current search tree, fixed blocks and
// blocks moved earlier in the same try are never displaced.
#pragma once

#include <cstdint>

#include "model/Modelo.h"

inline constexpr int NodosPorArray = 10;

struct TNodoBusqueda {
  int32_t Pieza;         // head piece of the block, -1 = empty node
  int32_t Origen;        // slot it had before the search removed it, -1 unplaced
  int32_t Destino;       // slot where the search placed it, -1 not placed
  TNodoBusqueda* Hijos;  // array of the blocks it displaced, or null
  TNodoBusqueda* Padre;  // array holding the node that displaced it, null at the root
};

// The root array of the current try; the depth of the try (a call of Recurre at this
// depth is the top level); the teacher-minimum flag of the try.
extern TNodoBusqueda* RaizNodos;
extern int8_t ProfundidadActual;
extern int8_t MinimoProfActual;

// A zeroed array of NodosPorArray nodes (every piece -1), counted in MemoriaOcupada;
// null when memory runs out. Freed with LiberaNodos (with every array below it).
TNodoBusqueda* ReservaNodos();
void LiberaNodos(TNodoBusqueda* nodos);
// Sets the block of a node (its head piece, origin, parent), so that the search sees
// it as part of the tree.
void PonNodo(TNodoBusqueda& nodo, int pieza, int origen, TNodoBusqueda* padre);

// One try of the search for the block of a head piece at a depth: clears the moved marks
// (and would clear negative room cells, which never occur), and makes the root array with the block
// as its node (RaizNodos, ProfundidadActual). Null when memory runs out: the notice is shown and
// the run stops, abandoned. TerminaIntento frees the tree and forgets the root.
TNodoBusqueda* EmpiezaIntento(int cabeza, int origen, int profundidad);
void TerminaIntento(TNodoBusqueda* raiz);

// 1 when every non-empty node of the array got a place, else 0.
int Recurre(TNodoBusqueda* nodos, int profundidad, int8_t nivelPond, int8_t nivelAlter,
            int8_t nivelContig, int8_t nivelPref);

// The candidate slots of the block of a head piece, in the order they are tried: the
// first SlotsSemana() entries of lista, -1 after the last. Returns how many.
int HuecosCandidatos(int pieza, int32_t* lista);
// Appends the slot of (dia, hora) when the grid holds the code there and every real
// piece of the ring fits the day from it; the cell is then spent either way.
void AnadeCandidato(int pieza, int dia, int hora, char* cuadro, char codigo, int32_t* lista,
                    int& cuenta);
int CabeEnDia(int pieza, int dia, int hora);
int DiaMenosCargado(int pieza);

// 11 when the block cannot go to the slot; otherwise the number of blocks listed in
// lista (0 = free). Yields to the window once (the message pump).
int BuscaBloqueos(int cabeza, int slot, int8_t nivelPond, int8_t nivelAlter, int8_t nivelContig,
                  int8_t nivelPref, int32_t* lista);

// 1 when a node of the array or of an array below it holds a piece of the piece's ring.
int EnCaminoBusqueda(const TNodoBusqueda* nodos, int pieza);

// Undo of a subtree: every placed block leaves, then every displaced block goes back
// to its origin with its saved chosen teacher and room.
void DeshaceNodos(TNodoBusqueda* nodos);
void QuitaNodos(TNodoBusqueda* nodos);
void RestauraNodos(TNodoBusqueda* nodos);

// The working mark (moved in this try) on every real piece of the ring.
void MarcaMovida(int pieza);
void DesmarcaMovida(int pieza);

// Host hook of the advanced generation: called for every complete path at the top
// level while its blocks stand in the timetable. Set by the advanced generation.
using TPuntuaCamino = void (*)(TNodoBusqueda* raiz);
void PonPuntuaCamino(TPuntuaCamino f);

// Forgets the permitted grids of lines kept for the current block.
void OlvidaCuadrosPermitidos();
// The start of a block's tries: forgets the permitted grids, and the first try sweeps
// the moved marks of every piece.
void EmpiezaBloqueBusqueda();
