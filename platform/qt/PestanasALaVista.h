// A tab strip that keeps every caption in sight: the space around each caption narrows
// (down to a least space) so that all the tabs fit the width their tab widget has, instead
// of hiding the last ones behind the scroll arrows. When even that does not fit, every
// caption is shortened alike, so that no tab lies half hidden behind the arrows. The tabs
// keep their places from page to page: a space that still fits stays when the widget
// widens (a page without side panel), and is chosen afresh only when the tabs change or
// the window is resized.
#pragma once

class QTabWidget;

namespace plat {

void PestanasALaVista(QTabWidget* pestanas);

}  // namespace plat
