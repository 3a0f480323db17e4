/*
 * Runs the backup settings dialog: a line edit for the backup file name, limited by the size of
 * NombreRespaldo, and a spin box of whole minutes from 1 to 100. MuestraFormRespaldo translates
 * the dialog, loads it with PonAjustes, runs it modally and, only when it is accepted, writes the
 * values back with TomaAjustes.
 */
#include "files/forms/TFormRespaldo.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <string>

#include "files/Config.h"
#include "platform/FixedText.h"
#include "platform/qt/GuardaCaracteres.h"
#include "platform/qt/QtText.h"

namespace {

constexpr int kIntervaloMinimo = 1;
constexpr int kIntervaloMaximo = 100;

}  // namespace

TFormRespaldo::TFormRespaldo(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("FormRespaldo"));
  setWindowTitle(plat::toQString("Copia de seguridad"));
  // CustomizeWindowHint clears the default decorations, so the frame shows only the title, the
  // context help button and the close button.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowContextHelpButtonHint | Qt::WindowCloseButtonHint);

  LNomberArchivo = new QLabel(plat::toQString("Nombre del archivo:"), this);
  LNomberArchivo->setObjectName(QStringLiteral("LNomberArchivo"));
  EdArchivo = new QLineEdit(this);
  EdArchivo->setObjectName(QStringLiteral("EdArchivo"));
  // The limit is one less than the field's size in bytes; a 64-byte field takes 63 characters.
  EdArchivo->setMaxLength(static_cast<int>(sizeof NombreRespaldo) - 1);
  plat::GuardaCaracteres(EdArchivo);
  LNomberArchivo->setBuddy(EdArchivo);

  LIntervalo = new QLabel(plat::toQString("Intervalo (minutos):"), this);
  LIntervalo->setObjectName(QStringLiteral("LIntervalo"));
  SpinIntervalo = new QSpinBox(this);
  SpinIntervalo->setObjectName(QStringLiteral("SpinIntervalo"));
  SpinIntervalo->setRange(kIntervaloMinimo, kIntervaloMaximo);
  SpinIntervalo->setSingleStep(1);
  // This start value is replaced by PonAjustes before the dialog is shown.
  SpinIntervalo->setValue(10);
  LIntervalo->setBuddy(SpinIntervalo);

  BOK = new QPushButton(QStringLiteral("OK"), this);
  BOK->setObjectName(QStringLiteral("BOK"));
  BOK->setDefault(true);
  BCancelar = new QPushButton(plat::toQString("Cancelar"), this);
  BCancelar->setObjectName(QStringLiteral("BCancelar"));
  connect(BOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(BCancelar, &QPushButton::clicked, this, &QDialog::reject);

  auto* campos = new QGridLayout;
  campos->addWidget(LNomberArchivo, 0, 0);
  campos->addWidget(EdArchivo, 0, 1);
  campos->addWidget(LIntervalo, 1, 0);
  campos->addWidget(SpinIntervalo, 1, 1, Qt::AlignLeft);
  auto* botones = new QHBoxLayout;
  botones->addStretch();
  botones->addWidget(BOK);
  botones->addWidget(BCancelar);
  auto* principal = new QVBoxLayout(this);
  principal->addLayout(campos);
  principal->addLayout(botones);
  principal->setSizeConstraint(QLayout::SetFixedSize);
}

void TFormRespaldo::PonAjustes() {
  double minutos = IntervaloRespaldo;
  // A stored interval that is not finite falls back to 10. The clamp and the rounding then fit any
  // other value to the spin box, e.g. 0.4 becomes 1, 250 becomes 100 and 12.6 becomes 13.
  if (!std::isfinite(minutos)) minutos = 10.0;
  minutos = std::clamp(minutos, double{kIntervaloMinimo}, double{kIntervaloMaximo});
  SpinIntervalo->setValue(static_cast<int>(std::lround(minutos)));
  EdArchivo->setText(plat::toQString(plat::fieldView(NombreRespaldo)));
}

void TFormRespaldo::TomaAjustes() const {
  // Only whole minutes are stored back, because the spin box holds an int.
  IntervaloRespaldo = SpinIntervalo->value();
  plat::setField(NombreRespaldo, plat::fromQString(EdArchivo->text()));
}

void TFormRespaldo::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  QLinearGradient fondo(0, 0, 0, height());
  fondo.setColorAt(0.0, QColor(0xE8, 0xF0, 0xFF));
  fondo.setColorAt(1.0, QColor(0x9C, 0xB8, 0xE8));
  p.fillRect(rect(), fondo);
  QDialog::paintEvent(event);
}

int MuestraFormRespaldo(QWidget* owner, const std::function<void(QWidget*)>& traduce) {
  TFormRespaldo dialogo(owner);
  if (traduce) traduce(&dialogo);
  dialogo.PonAjustes();
  const int resultado = dialogo.exec();
  // On Cancel or close nothing is written, so both settings keep their old values.
  if (resultado == QDialog::Accepted) dialogo.TomaAjustes();
  return resultado;
}
