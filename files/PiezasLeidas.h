// What the readers of pieces from other files share (the old solution files and the
// merge of two data files): closing the rings read, entering the placed pieces in the
// occupancy tables, the cell texts of the free texts, and the messages of their own.
// Used by files/ only.
#pragma once

#include <string>
#include <string_view>

namespace archivo_datos {

// Every link already lies inside pieces 0..UltimaSesion; a piece whose link runs into
// another ring without closing its own is made a ring of its own.
void CierraAnillosLeidos();

// A placed piece that cannot stand becomes unplaced: its slot outside the week, no real
// line, a length other than one or two slots, or the start of its block outside the week.
void QuitaPiezasImposibles();

// Enters every placed piece at its own slot, in piece order. A piece that cannot stand
// (see QuitaPiezasImposibles) is unplaced first; a piece that meets another ring in
// a group or teacher cell, or finds no free room layer, is removed with its ring. Then the
// "*" teachers of the pieces still placed are registered in their pools. The meter shows
// the progress.
void ColocaPiezasLeidas();

// The lines of the placed free texts that the cell texts table lacks (nothing without a
// data module).
void AnadeTextosCelda();

// A message text: the language file's when one is open, else the default.
std::string TextoAviso(std::string_view clave, std::string_view defecto);
// A box under TituloAtencion with the stop icon: the text of the key, then extra.
void AvisoParada(std::string_view clave, std::string_view defecto, std::string_view extra = "");

}  // namespace archivo_datos
