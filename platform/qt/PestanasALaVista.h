// A tab strip that keeps every caption in sight: the space around each caption narrows
// (down to a least space) so that all the tabs fit the width their tab widget has, instead
// of hiding the last ones behind the scroll arrows. Only when even that does not fit do the
// arrows come back. The tabs keep their places while the widget keeps its width.
#pragma once

class QTabWidget;

namespace plat {

void PestanasALaVista(QTabWidget* pestanas);

}  // namespace plat
