#include "shell/forms/TFormAyuda.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>

#include "files/Errores.h"
#include "model/Mensajes.h"
#include "platform/FixedText.h"
#include "platform/MessageService.h"
#include "platform/Paths.h"
#include "platform/qt/QtText.h"
#include "platform/qt/VentanaPropia.h"
#include "shell/Ayuda.h"

namespace {

QPointer<TFormAyuda> ventana;

}  // namespace

TFormAyuda::TFormAyuda(QWidget* owner) : QWidget(nullptr) {
  // Owned by the window it is about, so that the desktop keeps it above that window when
  // the user clicks there to follow what it says.
  plat::HazVentanaPropia(this, owner, plat::kMarcoCompleto);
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

void TFormAyuda::keyPressEvent(QKeyEvent* e) {
  // Escape closes the help, as it closes a dialog.
  if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(e);
}

QRect LugarAyuda(const QRect& ventana, const QSize& tamano, const QRect& pantalla,
                 const QRect& botones) {
  // Beside the window the help is about, on the side with room, narrowed down to what is
  // left there when it must; else below or above it.
  constexpr int kMinimo = 320, kMinimoAlto = 200;
  const int alto = std::min(tamano.height(), pantalla.height());
  const int ancho = std::min(tamano.width(), pantalla.width());
  const int y = std::clamp(ventana.top(), pantalla.top(), pantalla.bottom() + 1 - alto);
  const int dcha = pantalla.right() - ventana.right();
  const int izq = ventana.left() - pantalla.left();
  if (dcha >= kMinimo || izq >= kMinimo) {
    if (dcha >= std::min(ancho, kMinimo) && (dcha >= ancho || dcha >= izq))
      return {ventana.right() + 1, y, std::min(ancho, dcha), alto};
    const int w = std::min(ancho, izq);
    return {ventana.left() - w, y, w, alto};
  }
  const int x = std::clamp(ventana.left(), pantalla.left(), pantalla.right() + 1 - ancho);
  const int abajo = pantalla.bottom() - ventana.bottom();
  const int arriba = ventana.top() - pantalla.top();
  if (abajo >= arriba && abajo >= kMinimoAlto)
    return {x, ventana.bottom() + 1, ancho, std::min(alto, abajo)};
  if (arriba >= kMinimoAlto) {
    const int h = std::min(alto, arriba);
    return {x, ventana.top() - h, ancho, h};
  }
  // No room beside it: in a corner of the screen, clear of the window's buttons, over as
  // little of the window as can be.
  auto area = [](const QRect& a, const QRect& b) {
    const QRect c = a.intersected(b);
    return c.isEmpty() ? 0LL : static_cast<long long>(c.width()) * c.height();
  };
  QRect mejor;
  long long mejorBotones = 0, mejorVentana = 0;
  for (const QPoint& esquina :
       {pantalla.topLeft(), QPoint(pantalla.right() + 1 - ancho, pantalla.top()),
        QPoint(pantalla.left(), pantalla.bottom() + 1 - alto),
        QPoint(pantalla.right() + 1 - ancho, pantalla.bottom() + 1 - alto)}) {
    const QRect r(esquina, QSize(ancho, alto));
    const long long b = area(r, botones), v = area(r, ventana);
    if (mejor.isNull() || b < mejorBotones || (b == mejorBotones && v < mejorVentana)) {
      mejor = r;
      mejorBotones = b;
      mejorVentana = v;
    }
  }
  return mejor;
}

namespace {

// The help outlives the dialog it was opened from: as that dialog goes (OK, Cancelar,
// Escape), the help passes to the window that owned the dialog, where it stays, in its
// place, until the user closes it.
class SigueAlDialogo : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* objeto, QEvent* e) override {
    if (e->type() != QEvent::Hide && e->type() != QEvent::Close) return false;
    auto* dialogo = qobject_cast<QWidget*>(objeto);
    if (!dialogo || !ventana || ventana->parentWidget() != dialogo || ventana->isHidden())
      return false;
    dialogo->removeEventFilter(this);
    // A window's place is its frame's, its size what the frame holds.
    const QPoint lugar = ventana->frameGeometry().topLeft();
    const QSize tamano = ventana->size();
    QWidget* dueno = dialogo->parentWidget() ? dialogo->parentWidget()->window() : nullptr;
    plat::HazVentanaPropia(ventana, dueno, plat::kMarcoCompleto);
    ventana->resize(tamano);
    ventana->move(lugar);
    ventana->show();
    return false;
  }
};

void SigueDespuesDe(QWidget* dueno) {
  QWidget* w = dueno ? dueno->window() : nullptr;
  // Only a window that has an owner of its own (a dialog) goes before the help.
  if (!w || !w->parentWidget() || !ventana) return;
  w->installEventFilter(new SigueAlDialogo(ventana));
}

bool Muestra(QWidget* owner, const std::string& pagina, QWidget* sobre = nullptr) {
  if (!ventana) {
    ventana = new TFormAyuda(owner);
    ventana->setAttribute(Qt::WA_DeleteOnClose);
    SigueDespuesDe(owner);
  } else if (owner && ventana->parentWidget() != owner->window()) {
    // A modal dialog blocks every window but its own.
    plat::HazVentanaPropia(ventana, owner, plat::kMarcoCompleto);
    SigueDespuesDe(owner);
  }
  if (!ventana->MuestraPagina(pagina)) {
    if (!ventana->isVisible()) ventana->deleteLater();
    return false;
  }
  if (!ventana->isVisible() && owner) {
    QWidget* junto = owner->window();
    const QScreen* pantalla = junto->screen() ? junto->screen() : QGuiApplication::primaryScreen();
    if (pantalla) {
      // Beside what the help is about: a part of the window (a side panel docked in it)
      // stands for the window when it is the part the page was found on.
      QWidget* parte = sobre && !sobre->isWindow() && sobre->isVisible() &&
                               sobre->window() == junto && sobre->width() > 0
                           ? sobre
                           : nullptr;
      QRect botones;
      for (const QPushButton* b : (parte ? parte : junto)->findChildren<QPushButton*>())
        if (b->isVisible()) botones |= QRect(b->mapToGlobal(QPoint(0, 0)), b->size());
      // The place is the frame's: the help's own, or (before the desktop framed it) the
      // frame of the window it is about.
      const QMargins marco = plat::MarcoDeVentana(ventana);
      const QRect ante = parte ? QRect(parte->mapToGlobal(QPoint(0, 0)), parte->size())
                               : junto->frameGeometry();
      const QRect lugar = LugarAyuda(ante, QSize(560, 460).grownBy(marco),
                                     pantalla->availableGeometry(), botones);
      ventana->resize(lugar.marginsRemoved(marco).size());
      ventana->move(lugar.topLeft());
    }
  }
  const bool nueva = !ventana->isVisible();
  ventana->show();
  // The desktop's frame may differ from the one foreseen: the help stays on the screen.
  if (nueva) plat::EncajaAlEnmarcarse(ventana);
  ventana->raise();
  ventana->activateWindow();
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
      if (!pagina.empty()) return Muestra(owner, pagina, p);
    }
    const std::string pagina = PaginaDeVentana(plat::fromQString(p->objectName()));
    if (!pagina.empty()) return Muestra(owner, pagina, p);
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
