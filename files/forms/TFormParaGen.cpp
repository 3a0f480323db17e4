/*
 * Builds and runs the general parameters dialog: number boxes for days, hours, six cuts and each
 * teacher's daily minimum and maximum, seven option boxes and the school's name, laid out in a
 * grid above the options and the buttons. FormCreate fills the controls, either with a default
 * TParametrosGenerales for a new school or with the current parameters and NombreCentro, and
 * Parametros reads them back into one struct. OK first checks every box against its own range,
 * then that the minimum does not exceed the maximum. After that, a new school only checks the cuts
 * and closes with 1, while an existing one takes its result from AplicaParametros and stores a new
 * name only when that result is 1. MuestraFormParaGen runs the same dialog object again while the
 * result is 3, so the controls keep what was typed.
 */
#include "files/forms/TFormParaGen.h"

#include <QCheckBox>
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
#include <utility>

#include "files/Errores.h"
#include "files/NombreCentro.h"
#include "model/Mensajes.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/MessageService.h"
#include "platform/qt/GuardaCaracteres.h"
#include "platform/qt/QtText.h"

TSpinParametro::TSpinParametro(QWidget* padre, int minimo, int maximo)
    : QSpinBox(padre), minimo_(minimo), maximo_(maximo) {
  // The accepted range is as wide as the maximum's digits, not the real range, so a mistyped
  // number stays visible for ValoresEnRango to report. For example, maximum 7 gives 0..9, maximum
  // 20 gives 0..99, and any larger maximum gives 0..999.
  setRange(0, maximo < 10 ? 9 : maximo < 100 ? 99 : 999);
}

void TSpinParametro::stepBy(int pasos) {
  // The arrows clamp to the real range even from an out-of-range value. For example, 9 in a 1..7
  // box stepped up gives clamp(10, 1, 7) = 7. The selection lets the next keystroke replace the
  // number.
  setValue(std::clamp(value() + pasos, minimo_, maximo_));
  selectAll();
}

QAbstractSpinBox::StepEnabled TSpinParametro::stepEnabled() const {
  StepEnabled r = StepNone;
  // Each arrow is enabled only while it moves toward or within the range. At 7 in a 1..7 box only
  // the down arrow works; at 0 only the up arrow works.
  if (value() > minimo_) r |= StepDownEnabled;
  if (value() < maximo_) r |= StepUpEnabled;
  return r;
}

namespace {

// ValoresEnRango casts its boxes back to TSpinParametro, so every box it checks must be created
// here.
QSpinBox* Spin(QWidget* padre, const char* nombre, int minimo, int maximo) {
  auto* s = new TSpinParametro(padre, minimo, maximo);
  s->setObjectName(QString::fromLatin1(nombre));
  return s;
}

// What a label calls its box: its caption without the accelerator and the range.
std::string NombreDe(const QLabel* etiqueta) {
  // For example, "Co&rtes (0..20):" loses the ampersand, is cut at " (" and becomes "Cortes". A
  // label with no range, such as "Nombre del cen&tro:", loses only its trailing colon.
  QString t = etiqueta->text();
  t.remove(QLatin1Char('&'));
  if (const qsizetype p = t.indexOf(QStringLiteral(" (")); p >= 0) t.truncate(p);
  if (t.endsWith(QLatin1Char(':'))) t.chop(1);
  return plat::fromQString(t.trimmed());
}

QCheckBox* Casilla(QWidget* padre, const char* nombre, const char* texto) {
  auto* c = new QCheckBox(plat::toQString(texto), padre);
  c->setObjectName(QString::fromLatin1(nombre));
  return c;
}

QLabel* Etiqueta(QWidget* padre, const char* nombre, const char* texto, QWidget* buddy) {
  auto* l = new QLabel(plat::toQString(texto), padre);
  l->setObjectName(QString::fromLatin1(nombre));
  l->setBuddy(buddy);
  return l;
}

}  // namespace

// The controls are built first, then the layouts, and FormCreate runs last because it writes
// values into those controls.
TFormParaGen::TFormParaGen(QWidget* owner, bool nuevos) : QDialog(owner), nuevos_(nuevos) {
  setObjectName(QStringLiteral("FormParaGen"));
  setWindowTitle(plat::toQString("Par\xE1metros generales"));

  EdDias = Spin(this, "EdDias", 1, 7);
  EdHoras = Spin(this, "EdHoras", 1, 20);
  for (int k = 0; k < 6; ++k)
    EdCorte[k] = Spin(this, ("EdCorte" + std::to_string(k + 1)).c_str(), 0, 20);
  EdMaxHoras = Spin(this, "EdMaxHoras", 0, 20);
  EdMinHoras = Spin(this, "EdMinHoras", 0, 20);
  LDias = Etiqueta(this, "LDias", "N\xFAmero de &dias (1..7):", EdDias);
  LHoras = Etiqueta(this, "LHoras", "N\xFAmero de &horas (1..20):", EdHoras);
  // Only the first cut box is the label's buddy, so its accelerator focuses that box.
  LCortes = Etiqueta(this, "LCortes", "Co&rtes (0..20):", EdCorte[0]);
  LMaxHoras = Etiqueta(this, "LMaxHoras",
                       "N\xFAmero &m\xE1ximo de horas por profesor y d\xED"
                       "a (0..20):",
                       EdMaxHoras);
  LMinHoras = Etiqueta(this, "LMinHoras",
                       "N\xFAmero m\xED&nimo de horas por profesor y d\xED"
                       "a (0..20):",
                       EdMinHoras);
  CBMediasHoras = Casilla(this, "CBMediasHoras", "Usar medias horas");
  CBPrGrAs = Casilla(this, "CBPrGrAs", "Usar Vista Pr/Gr/As");
  CBProfIndet = Casilla(this, "CBProfIndet", "Usar profesor indeterminado");
  CBAulaIndet = Casilla(this, "CBAulaIndet", "Usar aula indeterminada");
  CBConexFlex = Casilla(this, "CBConexFlex", "Usar Conexiones flexibles");
  CBMacrosPref = Casilla(this, "CBMacrosPref", "Usar macros para definir preferencias");
  CBNoNuevosNomasgProfGrupAula =
      Casilla(this, "CBNoNuevosNomasgProfGrupAula",
              "Impedir cambiar nombres de asigs, profes, grupos y aulas.");
  EdNombreCentro = new QLineEdit(this);
  EdNombreCentro->setObjectName(QStringLiteral("EdNombreCentro"));
  EdNombreCentro->setMaxLength(80);
  plat::GuardaCaracteres(EdNombreCentro);
  LNombreCentro = Etiqueta(this, "LNombreCentro", "Nombre del cen&tro:", EdNombreCentro);
  BOK = new QPushButton(QStringLiteral("&OK"), this);
  BOK->setObjectName(QStringLiteral("BOK"));
  BOK->setDefault(true);
  BCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
  BCancelar->setObjectName(QStringLiteral("BCancelar"));
  connect(BOK, &QPushButton::clicked, this, &TFormParaGen::BOKClick);
  // reject ends the modal loop with QDialog::Rejected (0). MuestraFormParaGen does not repeat on
  // 0, and PideParametrosNuevos does not accept it.
  connect(BCancelar, &QPushButton::clicked, this, &QDialog::reject);

  auto* rejilla = new QGridLayout;
  rejilla->addWidget(LDias, 0, 0);
  rejilla->addWidget(EdDias, 0, 1);
  rejilla->addWidget(LHoras, 1, 0);
  rejilla->addWidget(EdHoras, 1, 1);
  rejilla->addWidget(LCortes, 2, 0);
  auto* cortes = new QHBoxLayout;
  for (QSpinBox* c : EdCorte) cortes->addWidget(c);
  rejilla->addLayout(cortes, 2, 1);
  rejilla->addWidget(LMaxHoras, 3, 0);
  rejilla->addWidget(EdMaxHoras, 3, 1);
  rejilla->addWidget(LMinHoras, 4, 0);
  rejilla->addWidget(EdMinHoras, 4, 1);
  rejilla->addWidget(LNombreCentro, 5, 0);
  rejilla->addWidget(EdNombreCentro, 5, 1);
  auto* principal = new QVBoxLayout(this);
  principal->addLayout(rejilla);
  for (QCheckBox* c : {CBMediasHoras, CBPrGrAs, CBProfIndet, CBAulaIndet, CBConexFlex, CBMacrosPref,
                       CBNoNuevosNomasgProfGrupAula})
    principal->addWidget(c);
  auto* botones = new QHBoxLayout;
  botones->addStretch();
  botones->addWidget(BOK);
  botones->addWidget(BCancelar);
  principal->addLayout(botones);
  // The dialog keeps the layout's size hint and cannot be resized.
  principal->setSizeConstraint(QLayout::SetFixedSize);
  FormCreate();
}

void TFormParaGen::FormCreate() {
  if (nuevos_) {
    // A new school starts from a value-initialized parameter struct and a blank name, whatever the
    // open school holds.
    PonParametros(TParametrosGenerales{});
    EdNombreCentro->clear();
    return;
  }
  PonParametros(ParametrosActuales());
  EdNombreCentro->setText(plat::toQString(plat::fieldView(NombreCentro)));
}

void TFormParaGen::PonParametros(const TParametrosGenerales& p) {
  EdDias->setValue(p.Dias);
  EdHoras->setValue(p.Horas);
  for (int k = 0; k < 6; ++k) EdCorte[k]->setValue(p.Cortes[k]);
  EdMaxHoras->setValue(p.MaxHoras);
  EdMinHoras->setValue(p.MinHoras);
  CBMediasHoras->setChecked(p.MediasHoras);
  CBPrGrAs->setChecked(p.PrGrAs);
  CBProfIndet->setChecked(p.ProfIndet);
  CBAulaIndet->setChecked(p.AulaIndet);
  CBConexFlex->setChecked(p.ConexFlex);
  CBMacrosPref->setChecked(p.MacrosPref);
  CBNoNuevosNomasgProfGrupAula->setChecked(p.NoCambiarNombres);
}

TParametrosGenerales TFormParaGen::Parametros() const {
  TParametrosGenerales p;
  p.Dias = EdDias->value();
  p.Horas = EdHoras->value();
  for (int k = 0; k < 6; ++k) p.Cortes[k] = EdCorte[k]->value();
  p.MaxHoras = EdMaxHoras->value();
  p.MinHoras = EdMinHoras->value();
  p.MediasHoras = CBMediasHoras->isChecked();
  p.PrGrAs = CBPrGrAs->isChecked();
  p.ProfIndet = CBProfIndet->isChecked();
  p.AulaIndet = CBAulaIndet->isChecked();
  p.ConexFlex = CBConexFlex->isChecked();
  p.MacrosPref = CBMacrosPref->isChecked();
  p.NoCambiarNombres = CBNoNuevosNomasgProfGrupAula->isChecked();
  return p;
}

std::string TFormParaGen::NombreNuevo() const {
  return plat::fromQString(EdNombreCentro->text());
}

bool TFormParaGen::ValoresEnRango() {
  // The order of this table is the order of checking, and only the first box out of range is
  // reported. All six cut boxes share LCortes, so the message names "Cortes" whichever cut is
  // wrong.
  const std::pair<QSpinBox*, QLabel*> cajas[] = {
      {EdDias, LDias},         {EdHoras, LHoras},      {EdCorte[0], LCortes}, {EdCorte[1], LCortes},
      {EdCorte[2], LCortes},   {EdCorte[3], LCortes},  {EdCorte[4], LCortes}, {EdCorte[5], LCortes},
      {EdMaxHoras, LMaxHoras}, {EdMinHoras, LMinHoras}};
  for (const auto& [caja, etiqueta] : cajas) {
    const auto* s = static_cast<const TSpinParametro*>(caja);
    if (s->EnRango()) continue;
    // The text is taken by key, and its placeholders receive, in order, the name, the value typed,
    // the minimum and the maximum.
    const std::string formato = TextoDeMensaje(
        "SFueraDeRango", "%s: el valor %d no est\xE1 entre %d y %d. Corr\xEDjalo, por favor.");
    char texto[TamBufMensaje];
    FormateaMensaje(texto, sizeof texto, formato.c_str(), NombreDe(etiqueta).c_str(), s->value(),
                    s->Minimo(), s->Maximo());
    plat::showMessage(texto, plat::fieldView(TituloAtencion), plat::MsgIcon::Exclamation,
                      plat::MsgButtons::Ok);
    // The focus and the selection let the user retype the wrong number at once.
    caja->setFocus();
    caja->selectAll();
    return false;
  }
  return true;
}

void TFormParaGen::BOKClick() {
  // Ranges are checked first, so the minimum-versus-maximum test and AplicaParametros only see
  // numbers within their boxes.
  if (!ValoresEnRango()) return;
  TParametrosGenerales p = Parametros();
  // A teacher's minimum of hours a day above the maximum could never be met.
  if (p.MinHoras > p.MaxHoras) {
    plat::showMessage(TextoDeMensaje("SMinMayorMax",
                                     "El m\xEDnimo de horas por d\xED"
                                     "a no puede ser mayor que el "
                                     "m\xE1ximo."),
                      plat::fieldView(TituloAtencion), plat::MsgIcon::Exclamation,
                      plat::MsgButtons::Ok);
    // The dialog stays open, and the focus moves to the minimum box.
    EdMinHoras->setFocus();
    return;
  }
  if (nuevos_) {
    // Nothing is stored yet; what the school's parameters would refuse is refused here.
    if (!CortesAcumulados(p.Cortes)) {
      AvisoCortesAcumulados();
      EdCorte[0]->setFocus();
      return;
    }
    // The values stay in the controls, so the caller reads Parametros and NombreNuevo after exec
    // while the dialog is still alive.
    done(1);
    return;
  }
  // The result of AplicaParametros becomes the modal result. p is written back into the controls
  // so that a repeat on 3 shows what was entered.
  const int resultado = AplicaParametros(p);
  PonParametros(p);
  // The name is the school's: a new one is saved with it, so the save question asks.
  if (resultado == 1 && PonNombreCentro(NombreNuevo())) DatosModificados = true;
  done(resultado);
}

void TFormParaGen::paintEvent(QPaintEvent* event) {
  QPainter pintor(this);
  // The vertical gradient spans the current height and is painted before the dialog's own
  // painting.
  QLinearGradient fondo(0, 0, 0, height());
  fondo.setColorAt(0.0, QColor(0xE8, 0xF0, 0xFF));
  fondo.setColorAt(1.0, QColor(0x9C, 0xB8, 0xE8));
  pintor.fillRect(rect(), fondo);
  QDialog::paintEvent(event);
}

int MuestraFormParaGen(QWidget* owner, void (*traduce)(QWidget*)) {
  // One dialog object serves every repeat, so the controls are not rebuilt or reloaded between
  // runs.
  TFormParaGen dialogo(owner);
  if (traduce) traduce(&dialogo);
  int resultado = dialogo.exec();
  while (resultado == 3) {
    // Shown again with the values as entered (PonParametros after the refusal).
    resultado = dialogo.exec();
  }
  return resultado;
}

bool PideParametrosNuevos(QWidget* owner, void (*traduce)(QWidget*), TParametrosGenerales& p,
                          std::string& centro) {
  TFormParaGen dialogo(owner, true);
  if (traduce) traduce(&dialogo);
  // Only result 1 counts as accepted; any other result leaves p and centro unchanged.
  if (dialogo.exec() != 1) return false;
  p = dialogo.Parametros();
  centro = dialogo.NombreNuevo();
  return true;
}
