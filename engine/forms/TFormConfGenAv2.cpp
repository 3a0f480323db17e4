/*
 * Lets the user edit the rows of the weight-set table directly: a description and five weights,
 * each between 0 and 100. The constructor binds the widgets to the cursor. Button clicks and edits
 * write straight into the cursor's current row, and cursor events reload the widgets through
 * MuestraFila. While MuestraFila fills the widgets, cargando_ stops their signals from writing the
 * same values back through Escribe. OK posts any pending edit and keeps the dialog open when the
 * post fails; closing the dialog any other way cancels the edit.
 */
#include "engine/forms/TFormConfGenAv2.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "engine/PesosGeneracion.h"
#include "files/modulo.h"
#include "model/Mensajes.h"
#include "model/MotivoTabla.h"
#include "platform/MessageService.h"
#include "platform/qt/GuardaCaracteres.h"
#include "platform/qt/QtText.h"

TFormConfGenAv2::TFormConfGenAv2(QWidget* owner, plat::Cursor* tabla) : QDialog(owner) {
  // With no table given, the data module's weight table is used and opened if closed; when neither
  // exists, every handler below returns early and the widgets show empty values.
  tabla_ = tabla ? tabla : (DataMod ? &DataMod->TablaConfGen : nullptr);
  if (tabla_ && !tabla_->isOpen()) tabla_->open();
  setObjectName(QStringLiteral("FormConfGenAv2"));
  setWindowTitle(plat::toQString("Configurar generaci\xF3n avanzada"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  LDescripcion = new QLabel(plat::toQString("Descripci\xF3n:"), this);
  LDescripcion->setObjectName(QStringLiteral("LDescripcion"));
  wwDBEdit1 = new QLineEdit(this);
  wwDBEdit1->setObjectName(QStringLiteral("wwDBEdit1"));
  wwDBEdit1->setMinimumWidth(420);
  plat::GuardaCaracteres(wwDBEdit1);
  // The edit is never given more characters than the DESCRIP field holds, so a post cannot fail on
  // length.
  if (tabla_ && tabla_->isOpen())
    if (const plat::FieldDef* d = tabla_->field("DESCRIP").def()) wwDBEdit1->setMaxLength(d->width);
  connect(wwDBEdit1, &QLineEdit::textEdited, this,
          [this](const QString& t) { Escribe("DESCRIP", t); });

  wwDBNavigator1 = new QWidget(this);
  wwDBNavigator1->setObjectName(QStringLiteral("wwDBNavigator1"));
  auto* nav = new QHBoxLayout(wwDBNavigator1);
  nav->setContentsMargins(0, 0, 0, 0);
  nav->setSpacing(1);
  const struct {
    const char* nombre;
    const char* texto;
  } botones[] = {{"NavPrimero", "|<"}, {"NavAnterior", "<"}, {"NavSiguiente", ">"},
                 {"NavUltimo", ">|"},  {"NavInsertar", "+"}, {"NavBorrar", "-"}};
  // The button's index i picks its case in the switch, so the table above must keep this order.
  for (int i = 0; i < 6; ++i) {
    auto* b = new QPushButton(QString::fromLatin1(botones[i].texto), wwDBNavigator1);
    b->setObjectName(QString::fromLatin1(botones[i].nombre));
    b->setAutoDefault(false);
    b->setFixedWidth(30);
    nav->addWidget(b);
    connect(b, &QPushButton::clicked, this, [this, i] {
      if (!tabla_ || !tabla_->isOpen()) return;
      // Only append and deleteRecord assign st; the four moves leave it at its default value, so a
      // move never shows the error box.
      plat::DbStatus st;
      switch (i) {
        case 0:
          tabla_->first();
          break;
        case 1:
          tabla_->prior();
          break;
        case 2:
          tabla_->next();
          break;
        case 3:
          tabla_->last();
          break;
        case 4:
          st = tabla_->append();
          break;
        case 5:
          if (plat::showMessage(TextoMensaje("SBorrarConfig",
                                             "\xBF"
                                             "Borrar la configuraci\xF3n?",
                                             BufMensaje, TamBufMensaje),
                                TextoMensaje("SConfirmar", "Confirmar", BufMensaje2, TamBufMensaje),
                                plat::MsgIcon::Question,
                                plat::MsgButtons::YesNo) == plat::MsgAnswer::Yes)
            st = tabla_->deleteRecord();
          break;
      }
      // A refusal shows no message here; any other failure shows the reason MotivoTabla gives. In
      // both cases the widgets are reloaded from whatever row the cursor is now on.
      if (!st && !st.isRefusal())
        plat::showMessage(MotivoTabla(st), "Error", plat::MsgIcon::Stop, plat::MsgButtons::Ok);
      MuestraFila();
    });
  }
  nav->addStretch();

  LPeso =
      new QLabel(plat::toQString("Peso espec\xED"
                                 "fico de las horas que incumplen las condiciones "
                                 "Se usa para elegir la mejor de las combinaciones encontradas"),
                 this);
  LPeso->setObjectName(QStringLiteral("LPeso"));
  LPeso->setWordWrap(true);

  auto* pesos = new QFormLayout;
  const struct {
    QSpinBox** spin;
    const char* campo;
    const char* texto;
    const char* etiqueta;
    // The campo pointers come from string literals, so the lambda can keep them after this array
    // goes out of scope.
    const char* nombre;  // the spin box's component name
  } campos[] = {{&SEHuecos, "HUECOS", "Huecos:", "LHuecos", "SEHuecos"},
                {&SEProhib, "PROHIB", "Prohibiciones:", "LProhib", "SEProhib"},
                {&SEPrefer, "PREFER", "Preferencias:", "LPrefer", "SEPrefer"},
                {&SEAlter, "ALTER", "Alternancia", "LAlter", "SEAlter"},
                {&SEPonder, "PONDER", "Ponderaci\xF3n", "LPonder", "SEPonder"}};
  for (const auto& c : campos) {
    auto* s = new QSpinBox(this);
    s->setObjectName(QString::fromLatin1(c.nombre));
    s->setRange(0, 100);
    s->setSingleStep(1);
    *c.spin = s;
    auto* l = new QLabel(plat::toQString(c.texto), this);
    l->setObjectName(QString::fromLatin1(c.etiqueta));
    l->setBuddy(s);
    pesos->addRow(l, s);
    const char* campo = c.campo;
    // setValue in MuestraFila also emits valueChanged; Escribe ignores those calls because
    // cargando_ is set.
    connect(s, &QSpinBox::valueChanged, this, [this, campo](int v) { Escribe(campo, v); });
  }

  BOK = new QPushButton(QStringLiteral("&OK"), this);
  BOK->setObjectName(QStringLiteral("BOK"));
  connect(BOK, &QPushButton::clicked, this, &TFormConfGenAv2::BOKClick);

  auto* principal = new QVBoxLayout(this);
  principal->addWidget(LDescripcion);
  principal->addWidget(wwDBEdit1);
  principal->addWidget(wwDBNavigator1);
  principal->addWidget(LPeso);
  principal->addLayout(pesos);
  auto* abajo = new QHBoxLayout;
  abajo->addStretch();
  abajo->addWidget(BOK);
  principal->addLayout(abajo);

  if (tabla_ && tabla_->isOpen()) {
    // Starts on the row of the weights in use; when BuscaFilaPesos finds none, it starts on the
    // first row.
    if (!BuscaFilaPesos(*tabla_)) tabla_->first();
    oyente_ = tabla_->subscribe([this](plat::Cursor&, const plat::CursorEvent& e) {
      // FieldChanged is skipped, so the writes Escribe makes while the user types do not reload
      // the widgets under the cursor; moves, posts and other events do.
      if (e.kind != plat::CursorEventKind::FieldChanged) MuestraFila();
    });
  }
  MuestraFila();
}

TFormConfGenAv2::~TFormConfGenAv2() {
  // oyente_ stays -1 when the table was not open at construction, so nothing is unsubscribed then.
  if (tabla_ && oyente_ >= 0) tabla_->unsubscribe(oyente_);
}

void TFormConfGenAv2::MuestraFila() {
  cargando_ = true;
  // A new row counts as a row even in an empty table, so after "+" on an empty table the widgets
  // show its fields and not zeros.
  const bool hay = tabla_ && tabla_->isOpen() &&
                   (!tabla_->isEmpty() || tabla_->state() == plat::CursorState::Insert);
  wwDBEdit1->setText(hay ? plat::toQString(tabla_->field("DESCRIP").asString()) : QString());
  SEHuecos->setValue(hay ? tabla_->field("HUECOS").asInt() : 0);
  SEProhib->setValue(hay ? tabla_->field("PROHIB").asInt() : 0);
  SEPrefer->setValue(hay ? tabla_->field("PREFER").asInt() : 0);
  SEAlter->setValue(hay ? tabla_->field("ALTER").asInt() : 0);
  SEPonder->setValue(hay ? tabla_->field("PONDER").asInt() : 0);
  cargando_ = false;
}

// Writes one edited text into the row. A row being browsed is put into Edit first; if edit()
// fails, the text is dropped. Rows already in Edit or Insert are written as they are.
void TFormConfGenAv2::Escribe(const char* campo, const QString& texto) {
  if (cargando_ || !tabla_ || !tabla_->isOpen()) return;
  if (tabla_->state() == plat::CursorState::Browse && !tabla_->edit()) return;
  tabla_->field(campo).setString(plat::fromQString(texto));
}

// Same rules as the text overload, for the five weight spin boxes.
void TFormConfGenAv2::Escribe(const char* campo, int valor) {
  if (cargando_ || !tabla_ || !tabla_->isOpen()) return;
  if (tabla_->state() == plat::CursorState::Browse && !tabla_->edit()) return;
  tabla_->field(campo).setInt(valor);
}

void TFormConfGenAv2::BOKClick() {
  // With nothing pending, OK only closes the dialog; the table stays on the row the user left it
  // on.
  if (tabla_ && (tabla_->state() == plat::CursorState::Edit ||
                 tabla_->state() == plat::CursorState::Insert)) {
    if (auto st = tabla_->post(); !st) {
      // The dialog stays open: nothing the user typed is lost.
      if (!st.isRefusal())
        plat::showMessage(MotivoTabla(st), "Error", plat::MsgIcon::Stop, plat::MsgButtons::Ok);
      return;
    }
  }
  accept();
}

void TFormConfGenAv2::reject() {
  // Closed without OK: a pending edit is dropped, the table stays on its row.
  if (tabla_ &&
      (tabla_->state() == plat::CursorState::Edit || tabla_->state() == plat::CursorState::Insert))
    tabla_->cancel();
  QDialog::reject();
}
