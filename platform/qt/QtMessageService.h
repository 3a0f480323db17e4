// The message-box service of the windows: plain-text QMessageBox.
#pragma once

#include "platform/MessageService.h"

class QWidget;

namespace plat {

class QtMessageService : public MessageService {
 public:
  // parentProvider gives the window the boxes belong to (may return null).
  explicit QtMessageService(QWidget* (*parentProvider)() = nullptr) : parent_(parentProvider) {}
  MsgAnswer show(std::string_view text, std::string_view caption, MsgIcon icon,
                 MsgButtons buttons) override;

 private:
  QWidget* (*parent_)();
};

}  // namespace plat
