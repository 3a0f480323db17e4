// What the open list of every lookup does alike, whatever box it fills (a grid's cell, a
// tab's lookup, a dialog's box):
// - Escape closes it and gives the box back the text it held when the list opened, or as
//   last typed while it was open: a value only browsed with the arrows is dropped, so the
//   next Tab or Enter stores nothing the user did not choose;
// - its current entry shows as a whole row in the selection colour, as the search dialogs
//   mark theirs, from the moment the list opens.
#pragma once

class QAbstractItemView;
class QCompleter;
class QLineEdit;

namespace plat {

// Escape in the list of `completa` (the completer of `caja`) gives `caja` its text back.
// To be called once the completer has its list.
void EscapeDevuelveTexto(QLineEdit* caja, QCompleter* completa);

// The view's current row is drawn selected, whole; the view keeps its other looks.
void MarcaFilaActual(QAbstractItemView* lista);

}  // namespace plat
