// The program's entry: the program folder is the current folder at start.
#include <QApplication>
#include <QMainWindow>
#include <filesystem>

#include "platform/Paths.h"
#include "platform/qt/QtMessageService.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  const QString title = QString::fromUtf8("Tavimero. Generador de horarios ");
  QApplication::setApplicationName(title);
  plat::setProgramFolder(std::filesystem::current_path());
  plat::QtMessageService messages;
  plat::setMessageService(&messages);

  QMainWindow window;
  window.setObjectName("MainForm");
  window.setWindowTitle(title);
  window.resize(1024, 720);
  window.show();
  const int rc = app.exec();
  plat::setMessageService(nullptr);
  return rc;
}
