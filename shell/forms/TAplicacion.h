// The application object: an exception thrown by a handler never crosses the event
// loop; it is shown in a box (stop icon, TituloAtencion) and the loop goes on.
#pragma once

#include <QApplication>
#include <functional>

class TAplicacion : public QApplication {
 public:
  TAplicacion(int& argc, char** argv);
  bool notify(QObject* receptor, QEvent* evento) override;
  // Loads Qt's own Spanish texts (standard buttons, file dialogs) when installed.
  bool CargaTraduccionQt();
  // The application's start-up before any window: its name and Qt's own texts.
  void Arranca();
};

// The end of every command: once the key, click, wheel turn, drop or window closing that
// started it has been handled whole (the dialogs it opened included), the window is laid
// out for what it changed and, at the next turn of the event loop, before anything is
// painted, the installed step brings every view in line with the data and the solution,
// whichever window the command came from. An idle program runs nothing. The program's
// entry installs the step (VentanasPrograma.cpp).
void PonAlTerminarOrden(std::function<void()> paso);
bool AlTerminarOrdenInstalado();
// A command run otherwise than by the user's input (a menu command by its name) asks for
// the same end.
void OrdenTerminada();
