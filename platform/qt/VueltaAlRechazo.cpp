#include "platform/qt/VueltaAlRechazo.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QTimer>

namespace plat {

namespace {

// The window may become active only after this: the widget is given the focus it will
// have then, and its text selected now.
void Enfoca(QWidget* w) {
  w->activateWindow();
  w->setFocus(Qt::OtherFocusReason);
  if (auto* l = qobject_cast<QLineEdit*>(w)) l->selectAll();
}

}  // namespace

void VuelveALaCelda(QAbstractItemView* vista, const QModelIndex& celda) {
  if (!vista) return;
  // A model shown anew meanwhile keeps the row in its place, not the index.
  const QPersistentModelIndex persistente(celda);
  const int fila = celda.row(), columna = celda.column();
  QPointer<QAbstractItemView> v(vista);
  QTimer::singleShot(0, vista, [v, persistente, fila, columna] {
    if (!v || !v->isVisible() || !v->model()) return;
    const QModelIndex indice = persistente.isValid() && persistente.model() == v->model()
                                   ? QModelIndex(persistente)
                                   : v->model()->index(fila, columna);
    if (!indice.isValid()) return;
    if (v->currentIndex() != indice) v->setCurrentIndex(indice);
    // The view lists its open editors as the cells' widgets.
    if (!v->indexWidget(indice) && (indice.flags() & Qt::ItemIsEditable)) v->edit(indice);
    if (QWidget* abierto = v->indexWidget(indice))
      Enfoca(abierto);
    else
      Enfoca(v);
  });
}

void VuelveAlCampo(QWidget* campo) {
  if (!campo) return;
  QPointer<QWidget> c(campo);
  QTimer::singleShot(0, campo, [c] {
    if (c && c->isVisible() && c->isEnabled()) Enfoca(c);
  });
}

}  // namespace plat
