// The controls of a window that the user would not see whole at the window's size as
// opened: a control in sight must lie inside the window, inside the widget that holds it
// and, for a label, a few pixels away from the window's edge. What a scroll area holds
// scrolls into view, so it is not checked.
#pragma once

#include <QAbstractScrollArea>
#include <QLabel>
#include <QStringList>
#include <QWidget>

namespace testing_support {

inline QStringList ControlesFueraDeVista(const QWidget& ventana, int margenEtiqueta = 2) {
  const auto desplazable = [&ventana](const QWidget* w) {
    for (const QWidget* p = w->parentWidget(); p && p != &ventana; p = p->parentWidget())
      if (auto* a = qobject_cast<const QAbstractScrollArea*>(p->parentWidget()))
        if (a->viewport() == p) return true;
    return false;
  };
  QStringList fuera;
  for (const QWidget* w : ventana.findChildren<QWidget*>()) {
    if (!w->isVisibleTo(&ventana) || w->isWindow() || desplazable(w)) continue;
    const QRect r(w->mapTo(&ventana, QPoint(0, 0)), w->size());
    const QWidget* padre = w->parentWidget();
    QRect permitido = ventana.rect();
    if (qobject_cast<const QLabel*>(w))
      permitido.adjust(margenEtiqueta, margenEtiqueta, -margenEtiqueta, -margenEtiqueta);
    if (!permitido.contains(r) || (padre && !padre->rect().contains(w->geometry())))
      fuera << QStringLiteral("%1 (%2,%3 %4x%5 in %6x%7)")
                   .arg(w->objectName().isEmpty()
                            ? QString::fromLatin1(w->metaObject()->className())
                            : w->objectName())
                   .arg(r.x())
                   .arg(r.y())
                   .arg(r.width())
                   .arg(r.height())
                   .arg(ventana.width())
                   .arg(ventana.height());
  }
  return fuera;
}

}  // namespace testing_support
