#include "shell/forms/TFormAyuda.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <filesystem>

#include "files/Errores.h"
#include "model/Mensajes.h"
#include "platform/FixedText.h"
#include "platform/MessageService.h"
#include "platform/Paths.h"
#include "platform/qt/QtText.h"
#include "shell/Ayuda.h"

namespace {

QPointer<TFormAyuda> ventana;

}  // namespace

TFormAyuda::TFormAyuda(QWidget* owner) : QWidget(owner, Qt::Window) {
  setObjectName(QStringLiteral("FormAyuda"));
  setWindowTitle(QStringLiteral("Ayuda"));
  auto* caja = new QVBoxLayout(this);
  caja->setContentsMargins(0, 0, 0, 0);
  Navegador = new QTextBrowser(this);
  Navegador->setObjectName(QStringLiteral("Navegador"));
  Navegador->setOpenLinks(true);
  caja->addWidget(Navegador);
  resize(560, 460);
}

bool TFormAyuda::MuestraPagina(const std::string& pagina) {
  const std::filesystem::path ruta = CarpetaAyuda() / pagina;
  std::error_code ec;
  if (pagina.empty() || !std::filesystem::is_regular_file(ruta, ec)) {
    std::string texto =
        TextoDeMensaje("SAyudaNoDisponible", "No se encuentra la p\xE1gina de ayuda %s.");
    if (const auto p = texto.find("%s"); p != std::string::npos)
      texto.replace(p, 2, pagina.empty() ? std::string("-") : pagina);
    plat::showMessage(texto, plat::fieldView(TituloInformacion), plat::MsgIcon::Information);
    return false;
  }
  Navegador->setSearchPaths({QString::fromStdString(CarpetaAyuda().string())});
  Navegador->setSource(QUrl::fromLocalFile(QString::fromStdString(ruta.string())));
  return true;
}

TFormAyuda* VentanaAyuda() {
  return ventana.data();
}

namespace {

bool Muestra(QWidget* owner, const std::string& pagina) {
  if (!ventana) {
    ventana = new TFormAyuda(owner);
    ventana->setAttribute(Qt::WA_DeleteOnClose);
  } else if (owner && ventana->parentWidget() != owner) {
    // A modal dialog blocks every window but its own.
    ventana->setParent(owner, ventana->windowFlags());
  }
  if (!ventana->MuestraPagina(pagina)) {
    if (!ventana->isVisible()) ventana->deleteLater();
    return false;
  }
  ventana->show();
  ventana->raise();
  return true;
}

}  // namespace

bool MuestraAyudaContexto(QWidget* owner, int contexto) {
  return Muestra(owner, PaginaDeContexto(contexto));
}

bool MuestraAyudaDe(QWidget* owner, QWidget* w) {
  for (QWidget* p = w; p; p = p->parentWidget()) {
    bool ok = false;
    const int contexto = p->property("contextoAyuda").toInt(&ok);
    if (ok && contexto > 0) {
      const std::string pagina = PaginaDeContexto(contexto);
      if (!pagina.empty()) return Muestra(owner, pagina);
    }
    const std::string pagina = PaginaDeVentana(plat::fromQString(p->objectName()));
    if (!pagina.empty()) return Muestra(owner, pagina);
  }
  return Muestra(owner, PaginaDeContexto(AyudaContenidos));
}

namespace {

class TAyudaEnDialogos : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* objeto, QEvent* e) override {
    if (e->type() != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() != Qt::Key_F1 || k->modifiers() != Qt::NoModifier) return false;
    QWidget* dialogo = QApplication::activeModalWidget();
    auto* w = qobject_cast<QWidget*>(objeto);
    if (!dialogo || !w || w->window() != dialogo) return false;
    MuestraAyudaDe(dialogo, w);
    return true;
  }
};

}  // namespace

void InstalaAyudaEnDialogos(QWidget* principal) {
  qApp->installEventFilter(new TAyudaEnDialogos(principal));
}
