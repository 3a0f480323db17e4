// Message boxes and questions for headless code. The windows install a Qt service at
// start; tests install a scripted one. Texts are Windows-1252 bytes.
#pragma once

#include <string>
#include <string_view>

namespace plat {

enum class MsgIcon { None, Stop, Exclamation, Information, Question };
// YesNoDefaultNo: a question whose Yes throws work away; Enter answers No.
// YesNoCancelDefaultCancel: a question whose Yes writes what the user declined to write a
// moment ago; Enter answers Cancel.
// YesNoEscapeCancels: a question before work starts (Yes and No both start it); Escape
// or the window's close button answer Cancel, so the work does not start.
enum class MsgButtons {
  Ok,
  OkCancel,
  YesNo,
  YesNoCancel,
  YesNoDefaultNo,
  YesNoEscapeCancels,
  YesNoCancelDefaultCancel
};
// The values of the Windows answers (IDOK, IDCANCEL, IDYES, IDNO), which callers compare.
enum class MsgAnswer { Ok = 1, Cancel = 2, Yes = 6, No = 7 };

class MessageService {
 public:
  virtual ~MessageService() = default;
  virtual MsgAnswer show(std::string_view text, std::string_view caption, MsgIcon icon,
                         MsgButtons buttons) = 0;
  // A message whose list (one entry a line) may be longer than a box can show: the list
  // gets a part of its own that scrolls. Where there is no such part, the text and the
  // list one after the other.
  virtual void showList(std::string_view text, std::string_view list, std::string_view caption,
                        MsgIcon icon) {
    show(std::string(text) + std::string(list), caption, icon, MsgButtons::Ok);
  }
};

// The installed service; without one, show() answers as a user who presses Enter on
// the default button would (Ok, Yes, or No and Cancel where they are the default) and
// writes the text to standard error.
void setMessageService(MessageService* service);
MessageService& messageService();

inline MsgAnswer showMessage(std::string_view text, std::string_view caption, MsgIcon icon,
                             MsgButtons buttons = MsgButtons::Ok) {
  return messageService().show(text, caption, icon, buttons);
}

inline void showListMessage(std::string_view text, std::string_view list, std::string_view caption,
                            MsgIcon icon) {
  messageService().showList(text, list, caption, icon);
}

}  // namespace plat
