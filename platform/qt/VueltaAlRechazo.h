// After a refused value's message the user corrects the value where it was typed. The
// message box took the focus away, and the commit that refused the value closes the cell's
// editor once the box has gone: these give the focus back, at the next turn of the event
// loop, with the old value selected so that the correction replaces it.
#pragma once

#include <QModelIndex>

class QAbstractItemView;
class QWidget;

namespace plat {

// The cell of the view becomes current again with an editor open on it (the view itself
// gets the focus when the cell cannot be edited). A view no longer shown (another tab
// chosen meanwhile) is left alone.
void VuelveALaCelda(QAbstractItemView* vista, const QModelIndex& celda);
// A field outside a view gets the focus back, if it is still shown and enabled.
void VuelveAlCampo(QWidget* campo);

}  // namespace plat
