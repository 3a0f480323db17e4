#include "shell/forms/TAplicacion.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdio>
#include <exception>

#include "model/Mensajes.h"
#include "platform/FixedText.h"
#include "platform/MessageService.h"

namespace {

std::function<void()>& PasoAlTerminar() {
  static std::function<void()> paso;
  return paso;
}
bool gFinPendiente = false;
// The user's input events being handled, one inside another (a dialog's keys inside the
// click that opened it): a command ends when the outermost one has been handled.
int gEntradas = 0;

bool EsEntrada(QEvent::Type tipo) {
  switch (tipo) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::Wheel:
    case QEvent::Drop:
    case QEvent::Close:
      return true;
    default:
      return false;
  }
}

}  // namespace

void PonAlTerminarOrden(std::function<void()> paso) {
  PasoAlTerminar() = std::move(paso);
}

bool AlTerminarOrdenInstalado() {
  return static_cast<bool>(PasoAlTerminar());
}

void OrdenTerminada() {
  if (!qApp) return;
  // What the command changed is laid out now: each layout request asks its parent for
  // another, and those reaching a page control after the first paint would paint it all
  // again.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  if (gFinPendiente || !PasoAlTerminar()) return;
  gFinPendiente = true;
  QMetaObject::invokeMethod(
      qApp,
      [] {
        gFinPendiente = false;
        if (PasoAlTerminar()) PasoAlTerminar()();
      },
      Qt::QueuedConnection);
}

TAplicacion::TAplicacion(int& argc, char** argv) : QApplication(argc, argv) {}

bool TAplicacion::notify(QObject* receptor, QEvent* evento) {
  struct Entrada {
    bool es;
    explicit Entrada(bool e) : es(e) {
      if (es) ++gEntradas;
    }
    ~Entrada() {
      if (es && --gEntradas == 0) OrdenTerminada();
    }
  } entrada(EsEntrada(evento->type()));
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
