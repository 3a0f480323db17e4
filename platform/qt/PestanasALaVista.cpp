#include "platform/qt/PestanasALaVista.h"

#include <QCoreApplication>
#include <QEvent>
#include <QProxyStyle>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>

namespace plat {

namespace {

// The least space around a caption: its frame and a little room on each side.
constexpr int kEspacioMinimo = 6;

// The style of the strip: the space around each caption is the one the strip chose (the
// style's own until it chooses).
class EstiloPestanas : public QProxyStyle {
 public:
  int pixelMetric(PixelMetric metrica, const QStyleOption* opcion,
                  const QWidget* widget) const override {
    if (metrica == PM_TabBarTabHSpace && espacio >= 0) return espacio;
    return QProxyStyle::pixelMetric(metrica, opcion, widget);
  }
  int Propio(const QWidget* barra) const {
    return QProxyStyle::pixelMetric(PM_TabBarTabHSpace, nullptr, barra);
  }
  int espacio = -1;
};

// Chooses the space around the captions. All the tabs fit the width the tab widget has,
// with the style's own space at most. The space chosen stays while it still fits: the tab
// widget widened by a page that needs no side panel keeps its tabs where they were, so a
// click aimed at a tab from one page lands on it on the next. It is chosen afresh when
// the tabs change (shown, hidden, renamed) or when the window itself is resized.
class AjustePestanas : public QObject {
 public:
  AjustePestanas(QTabWidget* pestanas, EstiloPestanas* estilo)
      : QObject(pestanas), pestanas_(pestanas), estilo_(estilo) {}

  void Ajusta() {
    QTabBar* barra = pestanas_->tabBar();
    QWidget* ventana = pestanas_->window();
    QStringList firma;
    int visibles = 0;
    for (int i = 0; i < barra->count(); ++i)
      if (barra->isTabVisible(i)) {
        firma << barra->tabText(i);
        ++visibles;
      }
    const bool deNuevo = firma != firma_ || ventana->size() != ventana_;
    firma_ = firma;
    ventana_ = ventana->size();
    if (visibles == 0) return;
    const int propio = std::max(estilo_->Propio(barra), kEspacioMinimo);
    const int actual = estilo_->espacio >= 0 ? estilo_->espacio : propio;
    // What the tabs take beyond their spaces: their captions and what the style adds to
    // each, measured on the strip as it is laid out while no caption is shortened (a tab's
    // width grows one to one with its space).
    int textos = 0;
    for (int i = 0; i < barra->count(); ++i)
      if (barra->isTabVisible(i))
        textos += barra->fontMetrics().size(Qt::TextShowMnemonic, barra->tabText(i)).width();
    if (barra->elideMode() == Qt::ElideNone) {
      int anchos = 0;
      for (int i = 0; i < barra->count(); ++i)
        if (barra->isTabVisible(i)) anchos += barra->tabRect(i).width();
      if (anchos > 0) extra_ = std::max(0, (anchos - textos) / visibles - actual);
    }
    const int fijo = textos + visibles * extra_;
    // The corner widgets and a few pixels for the strip's own frame stay.
    int libre = pestanas_->contentsRect().width() - 4;
    for (Qt::Corner c : {Qt::TopLeftCorner, Qt::TopRightCorner})
      if (const QWidget* w = pestanas_->cornerWidget(c); w && w->isVisible())
        libre -= w->sizeHint().width();
    // Too narrow for the captions even with the least space: each is shortened alike, so
    // that every tab stays in sight and none hides half behind the scroll arrows.
    const bool estrecha = fijo + visibles * kEspacioMinimo > libre;
    const Qt::TextElideMode modo = estrecha ? Qt::ElideRight : Qt::ElideNone;
    if (barra->elideMode() != modo) {
      barra->setElideMode(modo);
      barra->setUsesScrollButtons(estrecha ? false : flechas_);
    }
    const bool cabe = fijo + visibles * actual <= libre;
    int espacio = actual;
    if (deNuevo || !cabe || actual > propio)
      espacio = std::clamp((libre - fijo) / visibles, kEspacioMinimo, propio);
    if (espacio == estilo_->espacio) return;
    estilo_->espacio = espacio;
    // The bar lays its tabs out again with the new space.
    QEvent cambio(QEvent::FontChange);
    QCoreApplication::sendEvent(barra, &cambio);
  }

  bool flechas_ = true;

 protected:
  bool eventFilter(QObject* objeto, QEvent* e) override {
    // A new width, or tabs shown, hidden or renamed (the bar asks its widget for a new
    // layout): the space is looked at again.
    if (objeto == pestanas_ &&
        (e->type() == QEvent::Resize || e->type() == QEvent::LayoutRequest ||
         e->type() == QEvent::Show) &&
        !ajustando_) {
      ajustando_ = true;
      Ajusta();
      ajustando_ = false;
    }
    return false;
  }

 private:
  // The filter is the widget's child: it never outlives it (a guarded pointer would be
  // read as a tab widget while the widget is being destroyed).
  QTabWidget* pestanas_;
  EstiloPestanas* estilo_;
  QStringList firma_;
  QSize ventana_;
  int extra_ = 0;
  bool ajustando_ = false;
};

}  // namespace

void PestanasALaVista(QTabWidget* pestanas) {
  if (!pestanas) return;
  QTabBar* barra = pestanas->tabBar();
  barra->setElideMode(Qt::ElideNone);
  auto* estilo = new EstiloPestanas;
  estilo->setParent(barra);
  barra->setStyle(estilo);
  auto* ajuste = new AjustePestanas(pestanas, estilo);
  ajuste->flechas_ = barra->usesScrollButtons();
  pestanas->installEventFilter(ajuste);
}

}  // namespace plat
