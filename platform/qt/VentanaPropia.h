// The windows the program floats beside its main window (the further solution windows, the
// data-entry assistant's strip): owned by the window that opens them, so that the desktop
// keeps them above it and below the program's dialogs (never on top of everything), and
// placed within the screen's free area, the desktop's frame included.
#pragma once

#include <QMargins>
#include <Qt>

class QWidget;

namespace plat {

// The buttons of a main window's frame, for an owned window that has a frame.
inline constexpr Qt::WindowFlags kMarcoCompleto = Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                                  Qt::WindowMinMaxButtonsHint |
                                                  Qt::WindowCloseButtonHint;

// Makes `ventana` a window of its own owned by the window of `dueno`. On X11 only a dialog
// or a tool window tells the desktop its owner (WM_TRANSIENT_FOR); a plain window child
// floats free and falls behind its owner at the next click there. Dialog it is: a tool
// window counts as active whenever its owner is.
void HazVentanaPropia(QWidget* ventana, QWidget* dueno, Qt::WindowFlags aspecto);

// The frame the desktop puts round a window: its own once framed; before that the frame of
// the window that owns it (the same desktop frames both alike); else none.
QMargins MarcoDeVentana(const QWidget* ventana);

// Within the screen's free area, frame included: made smaller first (down to its minimum
// size), so that it keeps its place, and moved only when it must.
void EncajaEnPantalla(QWidget* ventana);

// EncajaEnPantalla now, and once more when the desktop has framed the shown window (on X11
// the frame comes after the window shows, and may differ from the owner's).
void EncajaAlEnmarcarse(QWidget* ventana);

// EncajaAlEnmarcarse each time the window comes back from maximised or full screen: the
// desktop gives it back the size it had before, which may be the free area's own with the
// frame round it.
void EncajaAlRestaurar(QWidget* ventana);

}  // namespace plat
