/*
 * Installs a recording message service for as long as it lives: each shown message is stored, then
 * answered from the front of the script or, once the script is empty, from the default.
 */
#include "ScriptedMessages.h"

namespace testing_support {

// Keeps the service already installed so the destructor can restore it; instances restore
// correctly only when destroyed in reverse order of construction.
ScriptedMessages::ScriptedMessages() : previous_(&plat::messageService()) {
  plat::setMessageService(this);
}

ScriptedMessages::~ScriptedMessages() {
  plat::setMessageService(previous_);
}

plat::MsgAnswer ScriptedMessages::show(std::string_view text, std::string_view caption,
                                       plat::MsgIcon icon, plat::MsgButtons buttons) {
  shown_.push_back({std::string(text), std::string(caption), icon, buttons});
  if (script_.empty()) {
    // Yes/No questions default to Yes when Ok was asked for as the default answer.
    if (default_ == plat::MsgAnswer::Ok &&
        (buttons == plat::MsgButtons::YesNo || buttons == plat::MsgButtons::YesNoCancel ||
         buttons == plat::MsgButtons::YesNoDefaultNo ||
         buttons == plat::MsgButtons::YesNoCancelDefaultCancel ||
         buttons == plat::MsgButtons::YesNoEscapeCancels))
      return plat::MsgAnswer::Yes;
    return default_;
  }
  // Scripted answers are used in order, one per message, whatever buttons that message offered.
  plat::MsgAnswer a = script_.front();
  script_.pop_front();
  return a;
}

}  // namespace testing_support
