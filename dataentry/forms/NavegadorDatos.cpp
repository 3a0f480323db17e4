#include "dataentry/forms/NavegadorDatos.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <algorithm>

#include "dataentry/forms/DialogoBusqueda.h"
#include "files/Errores.h"
#include "model/Mensajes.h"
#include "platform/MessageService.h"
#include "platform/qt/BotonNavegador.h"

namespace {

// The rows the back and forward buttons jump.
constexpr int kSalto = 10;

}  // namespace

std::vector<BotonNav> NavegadorDatos::Movimientos() {
  return {BotonNav::Primero, BotonNav::Anterior, BotonNav::Siguiente, BotonNav::Ultimo};
}

std::vector<BotonNav> NavegadorDatos::Edicion() {
  // No post nor cancel: the grid beside it stores a row as the user leaves it, and OK or
  // Cancelar of the window decide on the whole.
  return {BotonNav::Primero, BotonNav::Anterior, BotonNav::Siguiente,
          BotonNav::Ultimo,  BotonNav::Insertar, BotonNav::Borrar};
}

NavegadorDatos::NavegadorDatos(const char* nombre, plat::Cursor* tabla,
                               const std::vector<BotonNav>& botones, QWidget* parent)
    : QWidget(parent), nombre_(nombre), tabla_(tabla) {
  setObjectName(QString::fromLatin1(nombre));
  auto* fila = new QHBoxLayout(this);
  fila->setContentsMargins(0, 0, 0, 0);
  fila->setSpacing(1);
  for (const BotonNav cual : plat::BotonesNav()) {
    if (std::find(botones.begin(), botones.end(), cual) == botones.end()) continue;
    auto* b = new QToolButton(this);
    b->setObjectName(QString::fromLatin1(nombre) + QString::fromLatin1(plat::SufijoBotonNav(cual)));
    plat::PonAspectoBotonNav(*b, cual);
    fila->addWidget(b);
    botones_[cual] = b;
    connect(b, &QToolButton::clicked, this, [this, cual] { Pulsa(cual); });
  }
  fila->addStretch(1);
  // Nothing to go back to before a mark is set.
  if (QToolButton* b = Boton(BotonNav::IrAMarca)) b->setEnabled(false);
}

NavegadorDatos::~NavegadorDatos() = default;

QToolButton* NavegadorDatos::Boton(BotonNav b) const {
  auto it = botones_.find(b);
  return it == botones_.end() ? nullptr : it->second;
}

QToolButton* NavegadorDatos::Boton(const char* nombre) const {
  return findChild<QToolButton*>(QString::fromLatin1(nombre));
}

void NavegadorDatos::PonNombre(BotonNav b, const char* nombre) {
  if (QToolButton* boton = Boton(b)) boton->setObjectName(QString::fromLatin1(nombre));
}

void NavegadorDatos::PonPista(BotonNav b, const QString& pista) {
  if (QToolButton* boton = Boton(b)) boton->setToolTip(pista);
}

void NavegadorDatos::Pulsa(BotonNav b) {
  // Cancel drops the edit under way; every other button acts on what it holds.
  if (b != BotonNav::Cancelar) emit AntesDeActuar();
  plat::Cursor& t = *tabla_;
  switch (b) {
    case BotonNav::Primero:
      if (t.isOpen()) t.first();
      break;
    case BotonNav::AtrasDiez:
      if (t.isOpen()) t.moveBy(-kSalto);
      break;
    case BotonNav::Anterior:
      if (t.isOpen()) t.prior();
      break;
    case BotonNav::Siguiente:
      if (t.isOpen()) t.next();
      break;
    case BotonNav::AdelanteDiez:
      if (t.isOpen()) t.moveBy(kSalto);
      break;
    case BotonNav::Ultimo:
      if (t.isOpen()) t.last();
      break;
    case BotonNav::Insertar:
      emit Insertar();
      break;
    case BotonNav::Borrar:
      if (!t.isOpen() || (t.recordCount() == 0 && t.state() != plat::CursorState::Insert)) break;
      if (!confirmaBorrar_.empty() &&
          plat::showMessage(confirmaBorrar_, TituloAtencion, plat::MsgIcon::Question,
                            plat::MsgButtons::YesNo) != plat::MsgAnswer::Yes)
        break;
      emit Borrar();
      break;
    case BotonNav::Confirmar:
      if (confirmar_)
        confirmar_();
      else
        VuelcaEdicion(t);
      break;
    case BotonNav::Cancelar:
      if (cancelar_)
        cancelar_();
      else if (t.state() == plat::CursorState::Edit || t.state() == plat::CursorState::Insert)
        t.cancel();
      break;
    case BotonNav::PonerMarca:
      // A row being entered has no place yet: the mark stays where it was.
      if (t.isOpen() && !t.isEmpty() && t.state() != plat::CursorState::Insert) {
        marca_ = t.bookmark();
        if (QToolButton* ir = Boton(BotonNav::IrAMarca)) ir->setEnabled(marca_.valid());
      }
      break;
    case BotonNav::IrAMarca:
      // A marked row deleted since, or hidden by a filter, is not gone back to.
      if (t.isOpen() && marca_.valid()) t.gotoBookmark(marca_);
      break;
    case BotonNav::Buscar:
      Busca();
      break;
  }
  emit Pulsado(b);
}

void NavegadorDatos::Busca() {
  plat::Cursor& t = *tabla_;
  if (!t.isOpen() || busqueda_.columnas.empty()) return;
  DialogoBusqueda dlg(busqueda_, t, window());
  dialogo_ = &dlg;
  const bool aceptado = dlg.exec() == QDialog::Accepted;
  dialogo_ = nullptr;
  if (!aceptado) return;
  const plat::Bookmark elegida = dlg.Elegida();
  if (elegida.valid()) t.gotoBookmark(elegida);
}
