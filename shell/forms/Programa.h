// The program as its entry assembles it: the message boxes, the data module, the
// program files, every window's hooks and the main window. The entry and the scenario
// tests build it the same way, so that what the tests drive is what the user starts.
#pragma once

#include <QString>
#include <memory>

#include "platform/qt/QtMessageService.h"

class TDataMod;
class TMainForm;

class TPrograma {
 public:
  // The program folder is the current folder at start.
  TPrograma();
  ~TPrograma();
  TPrograma(const TPrograma&) = delete;
  TPrograma& operator=(const TPrograma&) = delete;

  // 0: ready; 1: the databases could not be opened; 2: no memory for the model.
  int Estado() const { return estado_; }
  TMainForm* Principal() const { return principal_.get(); }

 private:
  plat::QtMessageService mensajes_;
  std::unique_ptr<TDataMod> dataMod_;
  std::unique_ptr<TMainForm> principal_;
  int estado_ = 0;
};
