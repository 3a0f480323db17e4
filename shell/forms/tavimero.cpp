// The program's entry: the program folder is the current folder at start.
#include <QApplication>
#include <QMainWindow>
#include <filesystem>

#include "files/ArchivosPrograma.h"
#include "files/TablasTrabajo.h"
#include "files/modulo.h"
#include "platform/Paths.h"
#include "platform/qt/QtMessageService.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  const QString title = QString::fromUtf8("Tavimero. Generador de horarios ");
  QApplication::setApplicationName(title);
  plat::setProgramFolder(std::filesystem::current_path());
  plat::QtMessageService messages;
  plat::setMessageService(&messages);

  // The data module first: its databases are open before the working tables are made.
  TDataMod dataMod;
  if (!dataMod.EstadoBases()) {
    plat::showMessage(dataMod.EstadoBases().message(), "Atenci\xF3n", plat::MsgIcon::Stop);
    plat::setMessageService(nullptr);
    return 1;
  }
  if (auto st = CreaArchivosPrograma(); !st)
    plat::showMessage(st.message(), "Atenci\xF3n", plat::MsgIcon::Stop);

  QMainWindow window;
  // What the main window's creation handler will do: the working tables anew.
  if (auto st = CreaTablas(); !st)
    plat::showMessage(st.message(), "Atenci\xF3n", plat::MsgIcon::Stop);
  window.setObjectName("MainForm");
  window.setWindowTitle(title);
  window.resize(1024, 720);
  window.show();
  const int rc = app.exec();
  plat::setMessageService(nullptr);
  return rc;
}
