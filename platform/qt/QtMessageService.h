// The message-box service of the windows: plain-text QMessageBox.
#pragma once

#include "platform/MessageService.h"

class QString;
class QWidget;

namespace plat {

// The width a message box needs for its caption in the window manager's title bar, with
// the bar's icon and buttons beside it.
int AnchoTituloMensaje(const QString& titulo);

class QtMessageService : public MessageService {
 public:
  // parentProvider gives the window the boxes belong to (may return null).
  explicit QtMessageService(QWidget* (*parentProvider)() = nullptr) : parent_(parentProvider) {}
  MsgAnswer show(std::string_view text, std::string_view caption, MsgIcon icon,
                 MsgButtons buttons) override;
  // The list in a read-only box of its own under the text ("ListaMensaje"), that scrolls.
  void showList(std::string_view text, std::string_view list, std::string_view caption,
                MsgIcon icon) override;

 private:
  MsgAnswer muestra(std::string_view text, std::string_view list, std::string_view caption,
                    MsgIcon icon, MsgButtons buttons);
  QWidget* (*parent_)();
};

}  // namespace plat
