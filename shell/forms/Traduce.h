// Translation of a window through the language file: its caption and the captions of
// its own components, found by component name (objectName) in the window's section.
// Translated kinds: every captioned one: labels, push buttons, tool buttons with a
// caption of their own, check boxes, radio buttons, group boxes (their titles; of a
// radio group the title only), menu items (QAction, also a sub-menu's own item) and tab
// pages. Everything else keeps its design text (panels, edits, lists, the items of
// combos and lists, and every hint). The walk stops at a nested window
// (a dialog, or a widget named Form... or Marco...: the docked data and solution
// windows and the side windows translate themselves) and skips Qt's own children.
// A component whose caption is set at run time carries the dynamic property
// "tavimeroSinTraducir" (true) and is skipped; a window whose caption is set at run time
// carries "tavimeroTituloEnCodigo"; one that adds to a base caption at run time keeps the
// base in "tavimeroTituloBase" (the translated text goes there and into the caption).
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QObject;
class QWidget;

namespace plat {
class ProfileFile;
}

// One translatable caption of a window: its key (the component's name) and how to
// read and set it.
struct TTraducible {
  QString clave;
  std::function<QString()> lee;
  std::function<void(const QString&)> pon;
  // The widget or action that shows the caption (the window for its own caption).
  QObject* objeto = nullptr;
};

// Calls visita for the window's own caption (key: the window's name) and then for
// every translatable component, in the order of the walk.
void RecorreTraducibles(QWidget* ventana, const std::function<void(const TTraducible&)>& visita);

// The captions of the window (not of the windows nested in it) that the translation does
// not reach: a captioned widget or action without a name of its own, or of a kind the
// walk does not know. Each as its class, name and caption. Captions set at run time are
// marked "tavimeroSinTraducir" and are not listed; nor are Qt's own standard buttons.
QStringList TitulosSinTraduccion(QWidget* ventana);

// Translates the window from the given file (section by the window's name).
void TraduceFormCon(QWidget* ventana, const plat::ProfileFile& ini);

// TMainForm::TraduceForm: opens its own reader on the language file as it is on disk
// now and translates the window. A window without a name is left alone.
void TraduceForm(QWidget* ventana);

// Whether the walk treats this widget as a window of its own (not descended into).
bool EsVentanaAnidada(const QWidget* w);
