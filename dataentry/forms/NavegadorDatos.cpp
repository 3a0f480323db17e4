#include "dataentry/forms/NavegadorDatos.h"

#include <QColor>
#include <QHBoxLayout>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>

#include "files/Errores.h"
#include "model/Mensajes.h"
#include "platform/MessageService.h"

namespace {

// Our own icon where the desktop's theme has none: the sign drawn on a clear square (a
// picture, not a caption to translate).
QIcon IconoDeSigno(const QString& signo, const QFont& fuente) {
  QPixmap p(20, 20);
  p.fill(Qt::transparent);
  QPainter pintor(&p);
  pintor.setRenderHint(QPainter::TextAntialiasing);
  QFont f = fuente;
  f.setBold(true);
  pintor.setFont(f);
  pintor.setPen(QColor(0x20, 0x40, 0x80));
  pintor.drawText(p.rect(), Qt::AlignCenter, signo);
  return QIcon(p);
}

}  // namespace

NavegadorDatos::NavegadorDatos(const char* nombre, plat::Cursor* tabla, bool conAltasBajas,
                               QWidget* parent)
    : QWidget(parent), tabla_(tabla) {
  setObjectName(QString::fromLatin1(nombre));
  auto* fila = new QHBoxLayout(this);
  fila->setContentsMargins(0, 0, 0, 0);
  fila->setSpacing(1);
  struct Def {
    const char* nombre;
    const char* tema;
    const char* texto;  // shown where the desktop's theme has no such icon
    const char* pista;
  };
  const Def defs[] = {
      {"BPrimero", "go-first", "|\xE2\x97\x80", "Primero"},
      {"BAnterior", "go-previous", "\xE2\x97\x80", "Anterior"},
      {"BSiguiente", "go-next", "\xE2\x96\xB6", "Siguiente"},
      {"BUltimo", "go-last", "\xE2\x96\xB6|", "\xC3\x9Altimo"},
      {"BInsertar", "list-add", "+", "Insertar"},
      {"BBorrar", "list-remove", "\xE2\x88\x92", "Borrar"},
      {"BConfirmar", "dialog-ok", "\xE2\x9C\x93", "Confirmar"},
      {"BCancelar", "dialog-cancel", "\xE2\x9C\x97", "Cancelar"},
  };
  for (const Def& d : defs) {
    const bool altaBaja =
        QByteArray(d.nombre) == "BInsertar" || QByteArray(d.nombre) == "BBorrar" ||
        QByteArray(d.nombre) == "BConfirmar" || QByteArray(d.nombre) == "BCancelar";
    if (altaBaja && !conAltasBajas) continue;
    auto* b = new QToolButton(this);
    b->setObjectName(QString::fromLatin1(d.nombre));
    const QString tema = QString::fromLatin1(d.tema);
    b->setIcon(QIcon::hasThemeIcon(tema) ? QIcon::fromTheme(tema)
                                         : IconoDeSigno(QString::fromUtf8(d.texto), font()));
    b->setToolTip(QString::fromUtf8(d.pista));
    b->setAutoRaise(true);
    fila->addWidget(b);
  }
  fila->addStretch(1);
  // Each arrow moves the table by a plain call (a pointer to a member function taken here
  // trips the undefined-behaviour checker's type check of the call).
  auto mueve = [this](const char* boton, void (*paso)(plat::Cursor&)) {
    if (QToolButton* b = Boton(boton))
      connect(b, &QToolButton::clicked, this, [this, paso] {
        if (tabla_->isOpen()) paso(*tabla_);
      });
  };
  mueve("BPrimero", [](plat::Cursor& t) { t.first(); });
  mueve("BAnterior", [](plat::Cursor& t) { t.prior(); });
  mueve("BSiguiente", [](plat::Cursor& t) { t.next(); });
  mueve("BUltimo", [](plat::Cursor& t) { t.last(); });
  if (QToolButton* b = Boton("BInsertar"))
    connect(b, &QToolButton::clicked, this, &NavegadorDatos::Insertar);
  if (QToolButton* b = Boton("BBorrar"))
    connect(b, &QToolButton::clicked, this, [this] {
      if (!tabla_->isOpen() || tabla_->recordCount() == 0) return;
      if (!confirmaBorrar_.empty() &&
          plat::showMessage(confirmaBorrar_, TituloAtencion, plat::MsgIcon::Question,
                            plat::MsgButtons::YesNo) != plat::MsgAnswer::Yes)
        return;
      emit Borrar();
    });
  if (QToolButton* b = Boton("BConfirmar"))
    connect(b, &QToolButton::clicked, this, [this] { VuelcaEdicion(*tabla_); });
  if (QToolButton* b = Boton("BCancelar"))
    connect(b, &QToolButton::clicked, this, [this] {
      if (tabla_->state() == plat::CursorState::Edit ||
          tabla_->state() == plat::CursorState::Insert)
        tabla_->cancel();
    });
}

QToolButton* NavegadorDatos::Boton(const char* nombre) const {
  return findChild<QToolButton*>(QString::fromLatin1(nombre));
}
