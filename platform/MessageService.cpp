#include "platform/MessageService.h"

#include <cstdio>
#include <string>

#include "platform/Text.h"

namespace plat {

namespace {

// Used before any window exists (and by tools without windows): tells on standard
// error, in UTF-8 as terminals expect, and answers as Enter on the default button would,
// saying so when there was a question.
class ConsoleMessageService : public MessageService {
 public:
  MsgAnswer show(std::string_view text, std::string_view caption, MsgIcon,
                 MsgButtons buttons) override {
    const MsgAnswer answer = buttons == MsgButtons::Ok || buttons == MsgButtons::OkCancel
                                 ? MsgAnswer::Ok
                             : buttons == MsgButtons::YesNoDefaultNo           ? MsgAnswer::No
                             : buttons == MsgButtons::YesNoCancelDefaultCancel ? MsgAnswer::Cancel
                                                                               : MsgAnswer::Yes;
    std::string line = "[" + cp1252ToUtf8(caption) + "] " + cp1252ToUtf8(text) + "\n";
    if (buttons != MsgButtons::Ok)
      line += answer == MsgAnswer::Yes      ? "  (respuesta autom\u00E1tica: S\u00ED)\n"
              : answer == MsgAnswer::No     ? "  (respuesta autom\u00E1tica: No)\n"
              : answer == MsgAnswer::Cancel ? "  (respuesta autom\u00E1tica: Cancelar)\n"
                                            : "  (respuesta autom\u00E1tica: Aceptar)\n";
    std::fputs(line.c_str(), stderr);
    return answer;
  }
};

ConsoleMessageService consoleService;
MessageService* current = nullptr;

}  // namespace

void setMessageService(MessageService* service) {
  current = service == &consoleService ? nullptr : service;
}

MessageService& messageService() {
  return current ? *current : consoleService;
}

}  // namespace plat
