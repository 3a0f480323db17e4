// A press on a tab opens the tab under the pointer, as the user saw it. A press into a
// window gives that window the focus before the press reaches the tab bar, and the windows
// do more when a tab is pressed (they store the edit under way and take the focus): both
// may lay the window out anew, the tab strip then scrolls under the pointer, and the bar,
// which looks up the tab only when the press reaches it, would open a neighbour.
#pragma once

#include <functional>

class QTabWidget;

namespace plat {

// Before a press on the tab bar is handled, `antes` runs; after a left press on a tab, the
// tab drawn under the pointer when the press came is the one shown, wherever the strip has
// moved meanwhile.
void AlPulsarPestana(QTabWidget* pestanas, std::function<void()> antes);

}  // namespace plat
