#include "platform/qt/PestanasALaVista.h"

#include <QCoreApplication>
#include <QEvent>
#include <QProxyStyle>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>
#include <utility>

namespace plat {

namespace {

// The least space around a caption: its frame and a little room on each side.
constexpr int kEspacioMinimo = 6;

// The style of the strip: the space around each caption is the one the strip chose (the
// style's own until it chooses), and a caption longer than the strip's limit takes only
// the limit's width (the bar shortens its text to what its tab holds).
class EstiloPestanas : public QProxyStyle {
 public:
  int pixelMetric(PixelMetric metrica, const QStyleOption* opcion,
                  const QWidget* widget) const override {
    if (metrica == PM_TabBarTabHSpace && espacio >= 0) return espacio;
    return QProxyStyle::pixelMetric(metrica, opcion, widget);
  }
  QSize sizeFromContents(ContentsType tipo, const QStyleOption* opcion, const QSize& contenido,
                         const QWidget* widget) const override {
    QSize tamano = contenido;
    if (tipo == CT_TabBarTab && tope >= 0 && widget)
      if (const auto* pestana = qstyleoption_cast<const QStyleOptionTab*>(opcion)) {
        const int texto =
            widget->fontMetrics().size(Qt::TextShowMnemonic, pestana->text).width();
        if (texto > tope) tamano.setWidth(tamano.width() - (texto - tope));
      }
    return QProxyStyle::sizeFromContents(tipo, opcion, tamano, widget);
  }
  int Propio(const QWidget* barra) const {
    return QProxyStyle::pixelMetric(PM_TabBarTabHSpace, nullptr, barra);
  }
  int espacio = -1;
  int tope = -1;
};

// Chooses the space around the captions. All the tabs fit the width the tab widget has,
// with the style's own space at most. The space chosen stays while it still fits: the tab
// widget widened by a page that needs no side panel keeps its tabs where they were, so a
// click aimed at a tab from one page lands on it on the next. It is chosen afresh when
// the tabs change (shown, hidden, renamed) or when the window itself is resized.
class AjustePestanas : public QObject {
 public:
  AjustePestanas(QTabWidget* pestanas, EstiloPestanas* estilo, std::function<int()> ancho)
      : QObject(pestanas), pestanas_(pestanas), estilo_(estilo), ancho_(std::move(ancho)) {}

  void Ajusta() {
    QTabBar* barra = pestanas_->tabBar();
    QWidget* ventana = pestanas_->window();
    QStringList firma;
    std::vector<int> textos;
    for (int i = 0; i < barra->count(); ++i)
      if (barra->isTabVisible(i)) {
        firma << barra->tabText(i);
        textos.push_back(barra->fontMetrics().size(Qt::TextShowMnemonic, barra->tabText(i)).width());
      }
    const int visibles = static_cast<int>(textos.size());
    const bool deNuevo = firma != firma_ || ventana->size() != ventana_;
    firma_ = firma;
    ventana_ = ventana->size();
    if (visibles == 0) return;
    const int propio = std::max(estilo_->Propio(barra), kEspacioMinimo);
    const int actual = estilo_->espacio >= 0 ? estilo_->espacio : propio;
    // What the tabs take beyond their spaces: their captions and what the style adds to
    // each, measured on the strip as it is laid out while no caption is shortened (a tab's
    // width grows one to one with its space).
    int suma = 0;
    for (const int t : textos) suma += t;
    if (estilo_->tope < 0 && barra->elideMode() == Qt::ElideNone) {
      int anchos = 0;
      for (int i = 0; i < barra->count(); ++i)
        if (barra->isTabVisible(i)) anchos += barra->tabRect(i).width();
      if (anchos > 0) extra_ = std::max(0, (anchos - suma) / visibles - actual);
    }
    const int fijo = suma + visibles * extra_;
    // The width laid out for: the one the window gives the strip, when the widget's own
    // changes with the page; the corner widgets and a few pixels for the strip's own
    // frame stay.
    int libre = (ancho_ ? std::min(ancho_(), pestanas_->width()) : pestanas_->width()) -
                (pestanas_->width() - pestanas_->contentsRect().width()) - 4;
    for (Qt::Corner c : {Qt::TopLeftCorner, Qt::TopRightCorner})
      if (const QWidget* w = pestanas_->cornerWidget(c); w && w->isVisible())
        libre -= w->sizeHint().width();
    // Too narrow for the captions even with the least space: the longest are shortened
    // (the bar elides what its tab cannot hold), so that every tab stays in sight and
    // none hides half behind the scroll arrows.
    const int tope = TopeDeTextos(textos, libre - visibles * (extra_ + kEspacioMinimo));
    const bool estrecha = tope >= 0;
    const Qt::TextElideMode modo = estrecha ? Qt::ElideRight : Qt::ElideNone;
    if (barra->elideMode() != modo) {
      barra->setElideMode(modo);
      barra->setUsesScrollButtons(estrecha ? false : flechas_);
    }
    const bool cabe = fijo + visibles * actual <= libre;
    int espacio = actual;
    if (ancho_ || deNuevo || !cabe || actual > propio)
      espacio = std::clamp((libre - fijo) / visibles, kEspacioMinimo, propio);
    if (espacio == estilo_->espacio && tope == estilo_->tope) return;
    estilo_->espacio = espacio;
    estilo_->tope = tope;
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
  std::function<int()> ancho_;
  QStringList firma_;
  QSize ventana_;
  int extra_ = 0;
  bool ajustando_ = false;
};

}  // namespace

int TopeDeTextos(std::vector<int> anchos, int disponible) {
  std::sort(anchos.begin(), anchos.end());
  int resto = disponible;
  for (std::size_t i = 0; i < anchos.size(); ++i) {
    const int quedan = static_cast<int>(anchos.size() - i);
    // The shorter ones whole while the rest can have at least as much each.
    if (static_cast<long long>(anchos[i]) * quedan <= resto) {
      resto -= anchos[i];
      continue;
    }
    return std::max(0, resto / quedan);
  }
  return -1;
}

void PestanasALaVista(QTabWidget* pestanas, std::function<int()> ancho) {
  if (!pestanas) return;
  QTabBar* barra = pestanas->tabBar();
  barra->setElideMode(Qt::ElideNone);
  auto* estilo = new EstiloPestanas;
  estilo->setParent(barra);
  barra->setStyle(estilo);
  auto* ajuste = new AjustePestanas(pestanas, estilo, std::move(ancho));
  ajuste->flechas_ = barra->usesScrollButtons();
  pestanas->installEventFilter(ajuste);
}

}  // namespace plat
