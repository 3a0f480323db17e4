// Without a window the message service writes to the terminal and answers by itself.
#include <gtest/gtest.h>

#include <string>

#include "platform/MessageService.h"

namespace {

TEST(ConsoleMessageService, WritesUtf8AndSaysWhatItAnswered) {
  // Clearing the service sends showMessage down the terminal path, whatever an earlier test
  // installed.
  plat::setMessageService(nullptr);
  // Each button set gets the answer it picks by itself; only the plain Ok box adds no line naming
  // it.
  const struct {
    plat::MsgButtons buttons;
    plat::MsgAnswer answer;
    const char* said;  // the line after the message, "" for none
  } cases[] = {
      {plat::MsgButtons::Ok, plat::MsgAnswer::Ok, ""},
      {plat::MsgButtons::OkCancel, plat::MsgAnswer::Ok,
       "  (respuesta autom\xC3\xA1tica: Aceptar)\n"},
      {plat::MsgButtons::YesNo, plat::MsgAnswer::Yes,
       "  (respuesta autom\xC3\xA1tica: S\xC3\xAD)\n"},
      {plat::MsgButtons::YesNoCancel, plat::MsgAnswer::Yes,
       "  (respuesta autom\xC3\xA1tica: S\xC3\xAD)\n"},
      {plat::MsgButtons::YesNoDefaultNo, plat::MsgAnswer::No,
       "  (respuesta autom\xC3\xA1tica: No)\n"},
      {plat::MsgButtons::YesNoCancelDefaultCancel, plat::MsgAnswer::Cancel,
       "  (respuesta autom\xC3\xA1tica: Cancelar)\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.buttons));
    testing::internal::CaptureStderr();
    // Title and text go in as single-byte text and must come out on stderr as UTF-8. The title is
    // bracketed, and the message's own leading blank makes two spaces after it.
    const plat::MsgAnswer answer = plat::showMessage(" \xBF HACER COMPROBACIONES ? ", "Atenci\xF3n",
                                                     plat::MsgIcon::Question, c.buttons);
    const std::string written = testing::internal::GetCapturedStderr();
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(written,
              std::string("[Atenci\xC3\xB3n]  \xC2\xBF HACER COMPROBACIONES ? \n") + c.said);
  }
}

}  // namespace
