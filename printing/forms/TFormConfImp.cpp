/*
 * Builds the paper question of the list reports and asks it. The dialog has two radio groups, for
 * paper and for orientation, and opens on A4 and upright. Its caption is rebuilt from a stored
 * base plus the checked paper's text. OK closes with 1 and Cancelar with 2. PreguntaPapel creates
 * the dialog, lets the caller's translator act on it, rebuilds the caption, runs it modally, and
 * reads the paper back before deleting it.
 */
#include "printing/forms/TFormConfImp.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "printing/forms/CajaOrientacion.h"

TFormConfImp::TFormConfImp(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormConfImp"));
  // The caption says what the report prints on: its base (a translatable text that ends in
  // a blank) followed by the paper chosen.
  setWindowTitle(QStringLiteral("Imprimir en "));
  // The base is kept in a property so PonTitulo can append the paper to it again and again without
  // the previous paper piling up in the caption.
  setProperty("tavimeroTituloBase", windowTitle());
  setWindowFlag(Qt::WindowStaysOnTopHint, true);
  setModal(true);
  auto* principal = new QVBoxLayout(this);

  RGPapel = new QGroupBox(QStringLiteral("Tamaño de hoja"), this);
  RGPapel->setObjectName(QStringLiteral("RGPapel"));
  auto* lp = new QHBoxLayout(RGPapel);
  RBA4 = new QRadioButton(QStringLiteral("A4"), RGPapel);
  RBA4->setObjectName(QStringLiteral("RBA4"));
  RBA3 = new QRadioButton(QStringLiteral("A3"), RGPapel);
  RBA3->setObjectName(QStringLiteral("RBA3"));
  auto* papel = new QButtonGroup(RGPapel);
  papel->addButton(RBA4, 0);
  papel->addButton(RBA3, 1);
  lp->addWidget(RBA4);
  lp->addWidget(RBA3);
  principal->addWidget(RGPapel);

  const TCajaOrientacion orienta = CreaCajaOrientacion(this, true);
  RGOrienta = orienta.Caja;
  RBVertical = orienta.Vertical;
  RBHorizontal = orienta.Horizontal;
  principal->addWidget(RGOrienta);

  auto* botones = new QHBoxLayout;
  botones->addStretch();
  BOK = new QPushButton(QStringLiteral("OK"), this);
  BOK->setObjectName(QStringLiteral("BOK"));
  BOK->setDefault(true);
  BitBtn1 = new QPushButton(QStringLiteral("Cancelar"), this);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  botones->addWidget(BOK);
  botones->addWidget(BitBtn1);
  principal->addLayout(botones);
  connect(BOK, &QPushButton::clicked, this, [this] { done(1); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { done(2); });

  RBA4->setChecked(true);
  RBVertical->setChecked(true);
  // Only the paper group is connected, because the orientation does not appear in the caption.
  connect(papel, &QButtonGroup::idToggled, this, [this] { PonTitulo(); });
  PonTitulo();
}

void TFormConfImp::PonTitulo() {
  // The mnemonic '&' is dropped from the button text, so a text such as "A&3" adds "A3" to the
  // caption.
  setWindowTitle(property("tavimeroTituloBase").toString() +
                 (RBA3->isChecked() ? RBA3 : RBA4)->text().remove(QLatin1Char('&')));
}

TPapelListado TFormConfImp::Papel() const {
  TPapelListado p;
  p.A3 = RBA3->isChecked();
  p.Apaisado = RBHorizontal->isChecked();
  return p;
}

bool PreguntaPapel(QWidget* parent, const std::function<void(QWidget*)>& traduce,
                   TPapelListado* papel) {
  // A QPointer becomes null if the dialog is destroyed while exec runs, for instance together with
  // its parent. When that happens, nothing is read from it or deleted through a dangling pointer.
  QPointer<TFormConfImp> d = new TFormConfImp(parent);
  if (traduce) traduce(d);
  d->PonTitulo();
  const int r = d->exec();
  if (!d) return false;
  if (papel) *papel = d->Papel();
  delete d.data();
  // Only OK's code 1 confirms. Cancelar (2) or closing the window (0) returns false, although
  // *papel has already been filled by then.
  return r == 1;
}
