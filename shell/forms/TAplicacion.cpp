#include "shell/forms/TAplicacion.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdio>
#include <exception>

#include "model/Mensajes.h"
#include "platform/FixedText.h"
#include "platform/MessageService.h"

TAplicacion::TAplicacion(int& argc, char** argv) : QApplication(argc, argv) {}

bool TAplicacion::notify(QObject* receptor, QEvent* evento) {
  // The exception's own text is English: it goes to the log, the user reads Spanish.
  char buf[TamBufMensaje];
  try {
    return QApplication::notify(receptor, evento);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "Tavimero: %s\n", e.what());
    plat::showMessage(TextoMensaje("SErrorInterno", "Error interno.", buf, sizeof buf),
                      plat::fieldView(TituloAtencion), plat::MsgIcon::Stop);
  } catch (...) {
    plat::showMessage(TextoMensaje("SErrorInterno", "Error interno.", buf, sizeof buf),
                      plat::fieldView(TituloAtencion), plat::MsgIcon::Stop);
  }
  return false;
}

bool TAplicacion::CargaTraduccionQt() {
  QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
  auto* qt = new QTranslator(this);
  if (!qt->load(QStringLiteral("qtbase_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete qt;
    return false;
  }
  installTranslator(qt);
  return true;
}

void TAplicacion::Arranca() {
  setApplicationName(QString::fromUtf8("Tavimero. Generador de horarios "));
  CargaTraduccionQt();
}
