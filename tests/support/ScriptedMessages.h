// A message service for tests: records every message shown and answers from a
// script (the default answer when the script is empty). Installed while it lives.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/MessageService.h"

namespace testing_support {

struct ShownMessage {
  std::string text;
  std::string caption;
  plat::MsgIcon icon;
  plat::MsgButtons buttons;
};

class ScriptedMessages : public plat::MessageService {
 public:
  ScriptedMessages();
  ~ScriptedMessages() override;

  void answer(plat::MsgAnswer a) { script_.push_back(a); }
  void setDefault(plat::MsgAnswer a) { default_ = a; }
  const std::vector<ShownMessage>& shown() const { return shown_; }
  void clear() { shown_.clear(); }

  plat::MsgAnswer show(std::string_view text, std::string_view caption, plat::MsgIcon icon,
                       plat::MsgButtons buttons) override;

 private:
  std::deque<plat::MsgAnswer> script_;
  std::vector<ShownMessage> shown_;
  plat::MsgAnswer default_ = plat::MsgAnswer::Ok;
  plat::MessageService* previous_ = nullptr;
};

}  // namespace testing_support
