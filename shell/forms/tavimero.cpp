// The program's entry: the program folder is the current folder at start. The data
// module first, then the main window; the main window's windows go before the model,
// and the data module last.
#include <QApplication>
#include <filesystem>

#include "files/ArchivosPrograma.h"
#include "files/modulo.h"
#include "model/Mensajes.h"
#include "platform/Paths.h"
#include "platform/qt/QtMessageService.h"
#include "shell/forms/TAplicacion.h"
#include "shell/forms/TMainForm.h"
#include "shell/forms/VentanasPrograma.h"

int main(int argc, char* argv[]) {
  TAplicacion app(argc, argv);
  QApplication::setApplicationName(QString::fromUtf8("Tavimero. Generador de horarios "));
  app.CargaTraduccionQt();
  plat::setProgramFolder(std::filesystem::current_path());
  plat::QtMessageService messages;
  plat::setMessageService(&messages);

  int rc = 0;
  {
    TDataMod dataMod;
    if (!dataMod.EstadoBases()) {
      plat::showMessage(dataMod.EstadoBases().message(), "Atenci\xF3n", plat::MsgIcon::Stop);
      plat::setMessageService(nullptr);
      return 1;
    }
    if (auto st = CreaArchivosPrograma(); !st)
      plat::showMessage(st.message(), "Atenci\xF3n", plat::MsgIcon::Stop);

    InstalaVentanasPrograma(FabricasVentanas());
    TMainForm mainForm;
    if (!mainForm.ModeloListo()) {
      // Without a model nothing can run: say so and stop.
      MemoriaInsuficiente("EN RESERVAMODELO");
      rc = 2;
    } else {
      mainForm.showMaximized();
      rc = app.exec();
    }
  }
  plat::setMessageService(nullptr);
  return rc;
}
