// The caption of the two selection dialogs (printing and the clipboard): "Selección"
// followed by the word of the view they act on (" de profesores" ...). The base is what
// the language file translates; a translated base that is another text than the
// designed one is the whole caption, since the view words are only in Spanish.
#pragma once

class QWidget;

// At creation: the base, the view's word and the whole caption.
void PonTituloSeleccion(QWidget* dialogo, int vista);
// When the dialog shows (after its translation): the caption from the base it has now.
void CompletaTituloSeleccion(QWidget* dialogo);
