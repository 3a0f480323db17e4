// The windows' side of the import and export commands: the two assistants shown modally
// over the main window. The main window derives from it and gives the rest of its
// services (closing its child windows, the parameters dialog, the data and solution
// windows, menus, caption and panels).
#pragma once

#include <QWidget>
#include <functional>
#include <utility>

#include "shell/OrdenesIntercambio.h"
#include "shell/forms/TFormAsistenteExportar.h"
#include "shell/forms/TFormAsistenteImportarDatos.h"

class TVentanaIntercambioQt : public TVentanaIntercambio {
 public:
  // traduce: the main window's translation of a new window (TraduceForm).
  explicit TVentanaIntercambioQt(QWidget* principal, std::function<void(QWidget*)> traduce = {})
      : principal_(principal), traduce_(std::move(traduce)) {}

  int AsistenteImportar() override { return MuestraAsistenteImportar(principal_, traduce_); }
  void AsistenteExportar(bool exportado) override {
    MuestraAsistenteExportar(principal_, exportado, traduce_);
  }

 protected:
  QWidget* principal_;
  std::function<void(QWidget*)> traduce_;
};
