#include "platform/qt/PestanasALaVista.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QProxyStyle>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>

namespace plat {

namespace {

// The least space around a caption: its frame and a little room on each side.
constexpr int kEspacioMinimo = 6;

class EstiloPestanas : public QProxyStyle {
 public:
  explicit EstiloPestanas(QTabWidget* pestanas) : pestanas_(pestanas) {}

  int pixelMetric(PixelMetric metrica, const QStyleOption* opcion,
                  const QWidget* widget) const override {
    const int propio = QProxyStyle::pixelMetric(metrica, opcion, widget);
    if (metrica != PM_TabBarTabHSpace || !pestanas_) return propio;
    const QTabBar* barra = pestanas_->tabBar();
    int textos = 0, visibles = 0;
    for (int i = 0; i < barra->count(); ++i)
      if (barra->isTabVisible(i)) {
        textos += barra->fontMetrics().size(Qt::TextShowMnemonic, barra->tabText(i)).width();
        ++visibles;
      }
    if (visibles == 0) return propio;
    // A few pixels stay for the strip's own frame.
    const int libre = pestanas_->contentsRect().width() - 4;
    return std::clamp((libre - textos) / visibles, kEspacioMinimo,
                      std::max(propio, kEspacioMinimo));
  }

 private:
  QPointer<QTabWidget> pestanas_;
};

// A new width of the tab widget lays its tabs out again with the space that now fits.
class FiltroAncho : public QObject {
 public:
  FiltroAncho(QTabWidget* pestanas) : QObject(pestanas), pestanas_(pestanas) {}

 protected:
  bool eventFilter(QObject* objeto, QEvent* e) override {
    if (objeto == pestanas_ && e->type() == QEvent::Resize) {
      QEvent cambio(QEvent::FontChange);
      QCoreApplication::sendEvent(pestanas_->tabBar(), &cambio);
    }
    return false;
  }

 private:
  QTabWidget* pestanas_;
};

}  // namespace

void PestanasALaVista(QTabWidget* pestanas) {
  if (!pestanas) return;
  QTabBar* barra = pestanas->tabBar();
  barra->setElideMode(Qt::ElideNone);
  auto* estilo = new EstiloPestanas(pestanas);
  estilo->setParent(barra);
  barra->setStyle(estilo);
  pestanas->installEventFilter(new FiltroAncho(pestanas));
}

}  // namespace plat
