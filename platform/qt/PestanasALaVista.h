// A tab strip that keeps every caption in sight: the space around each caption narrows
// (down to a least space) so that all the tabs fit the width their tab widget has, instead
// of hiding the last ones behind the scroll arrows. When even that does not fit, the
// longest captions are shortened first (their beginning and "…"), down to the length that
// lets every tab fit, so that the short ones stay whole and no tab lies half hidden behind
// the arrows; two captions never read alike (each keeps a letter more than they share).
//
// The tabs keep their places from page to page. A strip whose widget changes width with
// the page shown (a side panel beside some pages) is given the width it lays out for
// (`ancho`, the widget's width beside the panel): its layout then depends on the window,
// never on the page. Without it, a space that still fits stays when the widget widens, and
// is chosen afresh only when the tabs change or the window is resized.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QTabBar;
class QTabWidget;
class QWidget;

namespace plat {

// With `anchoMinimo` the widget asks no less width than its captions need at their
// shortest (the splitter beside it stops there).
void PestanasALaVista(QTabWidget* pestanas, std::function<int()> ancho = {},
                      bool anchoMinimo = false);

// The longest width a caption keeps when captions of these widths must share `disponible`
// pixels, the longest shortened first: -1 when every one fits whole.
int TopeDeTextos(std::vector<int> anchos, int disponible);

// The captions as a strip shows them when together they may take `disponible` pixels
// (`ancho` measures a text): each whole where all fit, else the longest cut to their
// beginning and "…", cut no further than fits and never so that two read alike: a cut
// caption keeps two letters past the beginning it shares with another.
QStringList TextosCortos(const QStringList& textos, int disponible,
                         const std::function<int(const QString&)>& ancho);

// The width the tab widget needs for its pages in sight (those `cuenta` accepts, every
// one without it): the widest page's least width with the frame round the pages.
int AnchoDePaginas(const QTabWidget* pestanas,
                   const std::function<bool(const QWidget*)>& cuenta = {});

// The caption of tab i as the strip shows it (shortened or whole).
QString TextoDePestana(const QTabBar* barra, int i);

}  // namespace plat
