/*
 * A room-choice dialog and the selector that runs it. Prepara fills the labels and the list from
 * the request. The check box then decides whether the list can be seen. OK closes with 1 and
 * Cancelar with 2, and Respuesta turns that code into the answer: the chosen text plus the check
 * box's state. AjustaAlto refits the height whenever rows appear or vanish; it acts only while the
 * dialog is visible, so showEvent calls it again. Selecciona builds a fresh form each time, lets
 * the maker set it up, prepares it and runs it modally.
 */
#include "solution/forms/TFormSelecAula.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/qt/QtText.h"

TFormSelecAula::TFormSelecAula(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormSelecAula"));
  setWindowTitle(QStringLiteral("Seleccionar aula"));
  auto* l = new QVBoxLayout(this);
  auto etiqueta = [&](const char* nombre, const QString& texto) {
    auto* e = new QLabel(texto, this);
    e->setObjectName(QString::fromLatin1(nombre));
    return e;
  };
  // Both labels start empty; Prepara fills them from the request.
  labAulaActual = etiqueta("labAulaActual", QString());
  labAulasDisp = etiqueta("labAulasDisp", QString());
  labAulasDisp->setWordWrap(true);
  // Filled at run time with the rooms of the session in hand: no caption of its own.
  labAulasDisp->setProperty("tavimeroSinTraducir", true);
  l->addWidget(labAulaActual);
  l->addWidget(labAulasDisp);
  auto* fila = new QHBoxLayout;
  CBCualquiera = new QCheckBox(this);
  CBCualquiera->setObjectName(QStringLiteral("CBCualquiera"));
  // Starts checked, so the list and its labels start hidden.
  CBCualquiera->setChecked(true);
  LCualquiera = etiqueta("LCualquiera", QStringLiteral("Cualquiera de las disponibles."));
  LCualquiera->setBuddy(CBCualquiera);
  fila->addWidget(CBCualquiera);
  fila->addWidget(LCualquiera, 1);
  l->addLayout(fila);
  // The box below is a list to choose from (no typing): the label says so.
  LEscriba = etiqueta("LEscriba", QStringLiteral("Elija un aula de la lista"));
  l->addWidget(LEscriba);
  auto* filaAula = new QHBoxLayout;
  LAula = etiqueta("LAula", QStringLiteral("Aula:"));
  CBAula = new QComboBox(this);
  CBAula->setObjectName(QStringLiteral("CBAula"));
  CBAula->setEditable(false);
  filaAula->addWidget(LAula);
  filaAula->addWidget(CBAula, 1);
  l->addLayout(filaAula);
  auto* botones = new QHBoxLayout;
  botones->addStretch();
  BOK = new QPushButton(QStringLiteral("OK"), this);
  BOK->setObjectName(QStringLiteral("BOK"));
  // Enter closes with 1, as a click on OK does.
  BOK->setDefault(true);
  BCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
  BCancelar->setObjectName(QStringLiteral("BCancelar"));
  botones->addWidget(BOK);
  botones->addWidget(BCancelar);
  l->addLayout(botones);
  connect(BOK, &QPushButton::clicked, this, [this] { done(1); });
  connect(BCancelar, &QPushButton::clicked, this, [this] { done(2); });
  connect(CBCualquiera, &QCheckBox::toggled, this, [this] { CBCualquieraClick(); });
  // Sets the first visibility; the height step does nothing yet, since the dialog is not shown.
  CBCualquieraClick();
}

void TFormSelecAula::CBCualquieraClick() {
  // The list shows only when the box is unchecked and the dialog is not in cancel-only mode.
  const bool elegir = !CBCualquiera->isChecked() && !soloCancelar_;
  LEscriba->setVisible(elegir);
  LAula->setVisible(elegir);
  CBAula->setVisible(elegir);
  AjustaAlto();
}

void TFormSelecAula::AjustaAlto() {
  // The room list comes and goes under the wrapped list of rooms: the dialog takes the
  // height its contents need at its width, so that nothing is cut or drawn over.
  QLayout* l = layout();
  if (!l || !isVisible()) return;
  l->activate();
  // The wrapped label needs more height at a narrow width. If the layout asks for 180 at a current
  // height of 220, the dialog shrinks to 180, unless the layout's minimum is larger.
  const int alto =
      l->hasHeightForWidth() ? l->totalHeightForWidth(width()) : l->sizeHint().height();
  if (alto > 0 && alto != height()) resize(width(), std::max(alto, l->totalMinimumSize().height()));
}

void TFormSelecAula::showEvent(QShowEvent* e) {
  // The base call comes first, so isVisible() already holds when the height is fitted.
  QDialog::showEvent(e);
  AjustaAlto();
}

void TFormSelecAula::Prepara(const TPeticionAula& p) {
  labAulaActual->setText(plat::toQString(p.AulaActual));
  labAulasDisp->setText(plat::toQString(p.AulasDisp));
  CBAula->clear();
  for (const std::string& a : p.Aulas) CBAula->addItem(plat::toQString(a));
  // The first room is chosen in advance. An empty list leaves currentText empty.
  if (CBAula->count() > 0) CBAula->setCurrentIndex(0);
  // Cancel-only mode is never reset on this form; the check box is disabled, so the list stays
  // hidden.
  if (p.SoloCancelar) {
    // Only "Cancelar" remains: the check box cannot show the hidden list again.
    soloCancelar_ = true;
    CBCualquiera->setEnabled(false);
    LEscriba->hide();
    LAula->hide();
    CBAula->hide();
    BOK->hide();
  }
}

TRespuestaAula TFormSelecAula::Respuesta(int resultado) const {
  TRespuestaAula r;
  // Any code but 1 counts as a cancel, including 0 from Escape. The room and the check box are
  // read either way.
  r.Resultado = resultado == 1 ? ResultadoOK : ResultadoCancelar;
  r.Aula = plat::fromQString(CBAula->currentText());
  r.Cualquiera = CBCualquiera->isChecked();
  return r;
}

TRespuestaAula TSelectorAulaVentana::Selecciona(const TPeticionAula& peticion) {
  TFormSelecAula forma;
  // The maker runs before Prepara, so the texts that Prepara sets afterwards are shown as the
  // request gives them.
  if (prepara_) prepara_(forma);
  forma.Prepara(peticion);
  return forma.Respuesta(forma.exec());
}
