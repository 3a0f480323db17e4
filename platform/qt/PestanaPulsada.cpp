#include "platform/qt/PestanaPulsada.h"

#include <QMouseEvent>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <vector>

namespace plat {

namespace {

class FiltroPestana : public QObject {
 public:
  FiltroPestana(QTabWidget* pestanas, std::function<void()> antes)
      : QObject(pestanas), pestanas_(pestanas), antes_(std::move(antes)) {}

 protected:
  bool eventFilter(QObject* objeto, QEvent* e) override {
    auto* barra = qobject_cast<QTabBar*>(objeto);
    // Neither while the tab widget is being destroyed.
    auto* pestanas = qobject_cast<QTabWidget*>(pestanas_.data());
    if (!barra || !pestanas) return false;
    if (e->type() == QEvent::Paint) {
      // Where the tabs are drawn is where the user sees them.
      vistas_.assign(static_cast<std::size_t>(barra->count()), QRect());
      for (int i = 0; i < barra->count(); ++i)
        if (barra->isTabVisible(i)) vistas_[static_cast<std::size_t>(i)] = barra->tabRect(i);
      return false;
    }
    if (e->type() != QEvent::MouseButtonPress) return false;
    const auto* raton = static_cast<QMouseEvent*>(e);
    const QPoint donde = raton->position().toPoint();
    // The application gives the focus to the window under a press before the press reaches
    // the bar, and the window laid out for it may have moved the tabs since they were
    // drawn: the tab pressed is the one drawn under the pointer.
    const int pulsada = Dibujada(barra, donde);
    QPointer<QTabBar> vigilada = barra;
    if (antes_) antes_();
    if (!vigilada || !pestanas_) return true;
    if (raton->button() != Qt::LeftButton || pulsada < 0 || pulsada >= pestanas->count() ||
        !barra->isTabEnabled(pulsada))
      return false;
    // The strip stayed put: the bar handles the press as always.
    if (barra->tabAt(donde) == pulsada) return false;
    // It moved: the tab the user pressed is shown, and the press goes no further (it would
    // open whatever tab lies under the pointer now).
    pestanas->setCurrentIndex(pulsada);
    return true;
  }

 private:
  int Dibujada(const QTabBar* barra, QPoint donde) const {
    if (static_cast<int>(vistas_.size()) != barra->count()) return barra->tabAt(donde);
    for (std::size_t i = 0; i < vistas_.size(); ++i)
      if (vistas_[i].contains(donde)) return static_cast<int>(i);
    return -1;
  }

  QPointer<QWidget> pestanas_;
  std::function<void()> antes_;
  std::vector<QRect> vistas_;
};

}  // namespace

void AlPulsarPestana(QTabWidget* pestanas, std::function<void()> antes) {
  if (!pestanas) return;
  pestanas->tabBar()->installEventFilter(new FiltroPestana(pestanas, std::move(antes)));
}

}  // namespace plat
