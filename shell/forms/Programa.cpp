#include "shell/forms/Programa.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "files/ArchivosPrograma.h"
#include "files/modulo.h"
#include "model/Mensajes.h"
#include "model/MotivoTabla.h"
#include "platform/MessageService.h"
#include "platform/Paths.h"
#include "shell/forms/FabricasVentanas.h"
#include "shell/forms/TMainForm.h"
#include "shell/forms/VentanasPrograma.h"

TPrograma::TPrograma() {
  plat::setProgramFolder(std::filesystem::current_path());
  plat::setMessageService(&mensajes_);
  dataMod_ = std::make_unique<TDataMod>();
  if (!dataMod_->EstadoBases()) {
    plat::showMessage(MotivoTabla(dataMod_->EstadoBases()), "Atenci\xF3n", plat::MsgIcon::Stop);
    estado_ = 1;
    return;
  }
  if (auto st = CreaArchivosPrograma(); !st)
    plat::showMessage(MotivoTabla(st), "Atenci\xF3n", plat::MsgIcon::Stop);

  InstalaVentanasPrograma(FabricasVentanas());
#ifdef TAVIMERO_COMPRUEBA_GANCHOS
  // A window hook left unset would make its command silently do nothing: stop here.
  if (const auto faltan = GanchosSinInstalar(FabricasVentanas()); !faltan.empty()) {
    for (const std::string& g : faltan)
      std::fprintf(stderr, "Gancho sin instalar: %s\n", g.c_str());
    std::abort();
  }
#endif
  principal_ = std::make_unique<TMainForm>();
  if (!principal_->ModeloListo()) {
    // Without a model nothing can run: say so and stop.
    MemoriaInsuficiente("EN RESERVAMODELO");
    estado_ = 2;
  }
}

TPrograma::~TPrograma() {
  // The main window's windows go before the model, and the data module last.
  principal_.reset();
  dataMod_.reset();
  plat::setMessageService(nullptr);
}
