// The side-window slot: the main window's info panel shows at most one side window at a
// time (the availability editor, the subject colour sample, the connection distribution,
// the solution windows' session information panel), docked over the whole panel without
// border; showing one hides the others. The program installs the slot's panel
// (PonPanelLateral, in shell/forms/VentanasPrograma.cpp); without it nothing is docked.
//
// Docking a new side window:
//   1. Keep it in a global pointer, null until it is first shown, that its destructor
//      clears (the main window frees the slot's windows when it closes its windows).
//   2. To show it: create it when missing (parent none), then MuestraVentanaLateral(w):
//      the first call docks it into the slot; every call hides the slot's other windows and
//      shows w.
//   3. To hide it: OcultaVentanaLateral(w) (a null w is ignored).
// OcultaVentanasLaterales hides every window of the slot, but the one it is given.
// A window that goes out of sight for a moment (the availability editor on the "*" row)
// is hidden by ApartaVentanaLateral: the slot keeps its place, so that the windows beside
// it are not laid out again under the user's pointer; the place is freed when another
// window shows or every window is hidden. The panel tells it by its property
// kLugarReservado (read by the main window, which opens and closes the panel).
#pragma once

#include <functional>

class QWidget;

// The slot's panel; the hook returns null while there is no panel.
void PonPanelLateral(std::function<QWidget*()> panel);
bool PanelLateralInstalado();
QWidget* PanelLateral();
// The width the panel takes while a side window shows in it (the main window chooses it,
// PonAnchoPanelLateral in shell/forms/VentanasPrograma.cpp); 0 without the hook. The
// windows beside the panel lay out what must not move with the page for that width.
void PonAnchoPanelLateral(std::function<int()> ancho);
bool AnchoPanelLateralInstalado();
int AnchoPanelLateral();

// Docks w into the slot when it is not there yet: w becomes a borderless child of the
// panel filling it. False when there is no slot (w is then left alone).
bool AcoplaVentanaLateral(QWidget* w);
// Docks w, hides every other window of the slot and shows w. False when there is no slot.
bool MuestraVentanaLateral(QWidget* w);
void OcultaVentanaLateral(QWidget* w);
void ApartaVentanaLateral(QWidget* w);
inline constexpr const char* kLugarReservado = "tavimeroLugarReservado";
void OcultaVentanasLaterales(const QWidget* salvo = nullptr);
// The slot's window shown, or null.
QWidget* VentanaLateralVisible();
