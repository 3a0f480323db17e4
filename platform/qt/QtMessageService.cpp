#include "platform/qt/QtMessageService.h"

#include <QApplication>
#include <QMessageBox>

#include "platform/qt/QtText.h"

namespace plat {

MsgAnswer QtMessageService::show(std::string_view text, std::string_view caption, MsgIcon icon,
                                 MsgButtons buttons) {
  QMessageBox box(parent_ ? parent_() : QApplication::activeWindow());
  box.setTextFormat(Qt::PlainText);
  box.setWindowTitle(toQString(caption));
  box.setText(toQString(text));
  switch (icon) {
    case MsgIcon::Stop: box.setIcon(QMessageBox::Critical); break;
    case MsgIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
    case MsgIcon::None: box.setIcon(QMessageBox::NoIcon); break;
  }
  switch (buttons) {
    case MsgButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case MsgButtons::OkCancel:
      box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
      box.setDefaultButton(QMessageBox::Ok);
      break;
    case MsgButtons::YesNo:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      box.setDefaultButton(QMessageBox::Yes);
      break;
    case MsgButtons::YesNoCancel:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      box.setDefaultButton(QMessageBox::Yes);
      break;
  }
  switch (box.exec()) {
    case QMessageBox::Yes: return MsgAnswer::Yes;
    case QMessageBox::No: return MsgAnswer::No;
    case QMessageBox::Cancel: return MsgAnswer::Cancel;
    default: return buttons == MsgButtons::Ok || buttons == MsgButtons::OkCancel
                        ? MsgAnswer::Ok
                        : MsgAnswer::Cancel;
  }
}

}  // namespace plat
