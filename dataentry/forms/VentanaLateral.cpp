#include "dataentry/forms/VentanaLateral.h"

#include <QFrame>
#include <QLayout>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <utility>

namespace {

std::function<QWidget*()>& Panel() {
  static std::function<QWidget*()> panel;
  return panel;
}

// The windows docked in the panel: its direct children.
QList<QWidget*> Acopladas(QWidget* panel) {
  return panel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
}

std::function<int()>& Ancho() {
  static std::function<int()> ancho;
  return ancho;
}

void Reserva(bool reservado) {
  if (QWidget* panel = PanelLateral()) panel->setProperty(kLugarReservado, reservado);
}

}  // namespace

void PonPanelLateral(std::function<QWidget*()> panel) {
  Panel() = std::move(panel);
}

bool PanelLateralInstalado() {
  return static_cast<bool>(Panel());
}

QWidget* PanelLateral() {
  return Panel() ? Panel()() : nullptr;
}

void PonAnchoPanelLateral(std::function<int()> ancho) {
  Ancho() = std::move(ancho);
}

bool AnchoPanelLateralInstalado() {
  return static_cast<bool>(Ancho());
}

int AnchoPanelLateral() {
  return Ancho() ? std::max(0, Ancho()()) : 0;
}

bool AcoplaVentanaLateral(QWidget* w) {
  QWidget* panel = PanelLateral();
  if (!w || !panel) return false;
  if (!panel->layout()) {
    auto* capa = new QVBoxLayout(panel);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->setSpacing(0);
  }
  // Docked means laid out by the panel: a window made with the panel as its parent is its
  // child, but would keep its design size in the panel's corner.
  if (w->parentWidget() == panel && panel->layout()->indexOf(w) >= 0) return true;
  const bool visible = w->isVisible();
  if (w->parentWidget() != panel) w->setParent(panel, Qt::Widget);
  if (auto* marco = qobject_cast<QFrame*>(w)) marco->setFrameShape(QFrame::NoFrame);
  panel->layout()->addWidget(w);
  w->setVisible(visible);
  return true;
}

bool MuestraVentanaLateral(QWidget* w) {
  if (!AcoplaVentanaLateral(w)) return false;
  // Shown before the others go and the kept place is freed: the panel never stands empty
  // meanwhile, so the windows beside it keep their width and what they scrolled to.
  w->show();
  OcultaVentanasLaterales(w);
  return true;
}

void OcultaVentanaLateral(QWidget* w) {
  if (!w) return;
  if (!w->isHidden()) Reserva(false);
  w->hide();
}

void ApartaVentanaLateral(QWidget* w) {
  if (!w) return;
  // Set before the hiding, which the main window sees at once.
  if (!w->isHidden() && w->parentWidget() == PanelLateral()) Reserva(true);
  w->hide();
}

void OcultaVentanasLaterales(const QWidget* salvo) {
  QWidget* panel = PanelLateral();
  if (!panel) return;
  Reserva(false);
  for (QWidget* v : Acopladas(panel))
    if (v != salvo) v->hide();
}

QWidget* VentanaLateralVisible() {
  QWidget* panel = PanelLateral();
  if (!panel) return nullptr;
  for (QWidget* v : Acopladas(panel))
    if (!v->isHidden()) return v;
  return nullptr;
}
