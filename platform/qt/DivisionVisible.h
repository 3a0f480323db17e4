// A splitter whose handles a user finds: each is drawn across its whole length (a groove
// between two edges, with a grip in the middle) and is wide enough to take with the mouse,
// instead of the style's few dots on a handle the colour of the window.
#pragma once

#include <QSplitter>

namespace plat {

class DivisionVisible : public QSplitter {
 public:
  explicit DivisionVisible(Qt::Orientation orientacion, QWidget* padre = nullptr);

 protected:
  QSplitterHandle* createHandle() override;
};

}  // namespace plat
