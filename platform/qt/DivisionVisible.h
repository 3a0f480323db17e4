// A splitter whose handles a user finds: each is drawn across its whole length (a groove
// between two edges, with a grip in the middle) and is wide enough to take with the mouse,
// instead of the style's few dots on a handle the colour of the window.
//
// A drag of a handle may be given limits: the least size each part keeps (by its index),
// so that the drag stops, while it goes on, where what a part must show stays in sight
// (rather than squeezing it and mending that later). A part already smaller than that keeps
// at least what it has; where the splitter cannot give both neighbours of a handle their
// least sizes, the part before the handle keeps its own.
#pragma once

#include <QSplitter>
#include <functional>

namespace plat {

class DivisionVisible : public QSplitter {
 public:
  explicit DivisionVisible(Qt::Orientation orientacion, QWidget* padre = nullptr);
  // The least size of the part at an index while a handle is dragged (0: none of its own).
  void PonMinimos(std::function<int(int indice)> minimo);
  // Where the handle of index `asa` stops when the mouse takes it to `pos` (its position
  // along the splitter): within the limits of the parts on either side.
  int Acota(int asa, int pos) const;

 protected:
  QSplitterHandle* createHandle() override;

 private:
  std::function<int(int)> minimo_;
};

}  // namespace plat
