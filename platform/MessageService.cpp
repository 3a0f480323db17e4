#include "platform/MessageService.h"

#include <cstdio>

namespace plat {

namespace {

// Used before any window exists (and by tools without windows): tells on standard
// error and answers as Enter on the default button would.
class ConsoleMessageService : public MessageService {
 public:
  MsgAnswer show(std::string_view text, std::string_view caption, MsgIcon,
                 MsgButtons buttons) override {
    std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(caption.size()), caption.data(),
                 static_cast<int>(text.size()), text.data());
    return buttons == MsgButtons::Ok || buttons == MsgButtons::OkCancel ? MsgAnswer::Ok
                                                                        : MsgAnswer::Yes;
  }
};

ConsoleMessageService consoleService;
MessageService* current = nullptr;

}  // namespace

void setMessageService(MessageService* service) {
  current = service == &consoleService ? nullptr : service;
}

MessageService& messageService() { return current ? *current : consoleService; }

}  // namespace plat
