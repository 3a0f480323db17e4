/*
 * Builds the report dialog and routes its buttons: Poner, No poner and Poner desplazadas close it
 * with results 1, 2 and 6, while Ver cambios and Salvar estado run actions installed once for all
 * reports. Each show refills the list from the held lines and sets the buttons from ActivaInforme.
 * TInformeVentana copies its analysis lines in, lets its maker prepare the dialog, runs it modally
 * and turns any other result into 2.
 */
#include "editing/forms/TFormInforme.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstring>

#include "platform/qt/QtText.h"

namespace {
// Shared by every report window and kept until replaced.
std::function<int(QWidget*)> verCambios;
std::function<void()> salvarEstado;
}  // namespace

void TFormInforme::PonVerCambios(std::function<int(QWidget*)> accion) {
  verCambios = std::move(accion);
}

void TFormInforme::PonSalvarEstado(std::function<void()> accion) {
  salvarEstado = std::move(accion);
}

bool TFormInforme::AccionesInstaladas() {
  return verCambios && salvarEstado;
}

TFormInforme::TFormInforme(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormInforme"));
  setWindowTitle(QStringLiteral("Informe"));
  auto* l = new QVBoxLayout(this);
  listBox_ = new QListWidget(this);
  listBox_->setObjectName(QStringLiteral("ListBox"));
  listBox_->setMinimumSize(560, 220);
  l->addWidget(listBox_);
  auto* fila = new QHBoxLayout;
  auto boton = [&](const char* nombre, const QString& texto) {
    auto* b = new QPushButton(texto, this);
    b->setObjectName(QString::fromLatin1(nombre));
    // With autoDefault off, pressing Enter does not press whichever button has focus.
    b->setAutoDefault(false);
    fila->addWidget(b);
    return b;
  };
  bPoner_ = boton("BPoner", QStringLiteral("&Poner"));
  bNoPoner_ = boton("BNoPoner", QStringLiteral("&No poner"));
  bVerCambios_ = boton("BVerCambios", QStringLiteral("&Ver cambios"));
  bPonerDesplazadas_ = boton("BPonerDesplazadas", QStringLiteral("Poner desplazadas (&Generar)"));
  bSalvarEstado_ = boton("BSalvarEstado", QStringLiteral("Salvar &estado actual"));
  l->addLayout(fila);
  connect(bPoner_, &QPushButton::clicked, this, [this] { done(1); });
  connect(bNoPoner_, &QPushButton::clicked, this, [this] { done(2); });
  connect(bPonerDesplazadas_, &QPushButton::clicked, this, [this] { done(6); });
  connect(bVerCambios_, &QPushButton::clicked, this, [this] { BVerCambiosClick(); });
  connect(bSalvarEstado_, &QPushButton::clicked, this, [this] { BSalvarEstadoClick(); });
}

void TFormInforme::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  FormActivate();
}

void TFormInforme::FormActivate() {
  listBox_->clear();
  // strnlen bounded by LargoLineaInforme keeps the read of each row within its text part.
  for (int i = 0; i < lineas_.NumLineas && i < MaxLineasInforme; ++i)
    listBox_->addItem(plat::toQString(
        std::string_view(lineas_.Lineas[i], strnlen(lineas_.Lineas[i], LargoLineaInforme))));
  const TBotonesInforme b = ActivaInforme();
  bPoner_->setEnabled(b.Poner);
  bVerCambios_->setEnabled(b.VerCambios);
  bPonerDesplazadas_->setEnabled(b.PonerDesplazadas);
}

void TFormInforme::BVerCambiosClick() {
  if (!verCambios) return;
  const int r = verCambios(this);
  // Only a modal result of the change view closes the report, and with that same result.
  if (r == 1 || r == 2 || r == 6) done(r);
}

void TFormInforme::BSalvarEstadoClick() {
  if (salvarEstado) salvarEstado();
}

int TInformeVentana::Muestra() {
  TFormInforme forma;
  forma.Lineas() = Lineas();
  if (prepara_) prepara_(forma);
  const int r = forma.exec();
  // Escape or the close box give 0, which becomes 2 just like No poner.
  return r == 1 || r == 6 ? r : 2;
}
