// The application object: an exception thrown by a handler never crosses the event
// loop; it is shown in a box (stop icon, TituloAtencion) and the loop goes on.
#pragma once

#include <QApplication>

class TAplicacion : public QApplication {
 public:
  TAplicacion(int& argc, char** argv);
  bool notify(QObject* receptor, QEvent* evento) override;
  // Loads Qt's own Spanish texts (standard buttons, file dialogs) when installed.
  bool CargaTraduccionQt();
  // The application's start-up before any window: its name and Qt's own texts.
  void Arranca();
};
