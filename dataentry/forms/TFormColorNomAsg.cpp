/*
 * Shows and edits the subject-name colour sample. SigueTabla subscribes to the table, so that
 * changes to the three colour fields and every other non-state event repaint the two TMuestraColor
 * halves through Muestra. BColorAsigClick passes the current row's colours to the installed
 * Dialogo, writes accepted values back with EscribeColoresNomAsg and then calls FilaCambiada. The
 * dialog is kept in one function-local static shared by every instance, while FormColorNomAsg
 * points to the live window.
 */
#include "dataentry/forms/TFormColorNomAsg.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "dataentry/Preferencias.h"
#include "platform/Table.h"
#include "platform/qt/EstiloPincel.h"

TFormColorNomAsg* FormColorNomAsg = nullptr;

namespace {

// A function-local static is created on first use, so PonDialogo can install the dialog before any
// window exists.
TFormColorNomAsg::Dialogo& ElDialogo() {
  static TFormColorNomAsg::Dialogo d;
  return d;
}

// Unpacks the low byte as red, the next as green and the third as blue. For example, 0x0000FF
// gives (255, 0, 0).
QColor Color(uint32_t c) {
  return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                static_cast<int>((c >> 16) & 0xFF));
}

}  // namespace

TMuestraColor::TMuestraColor(QWidget* parent) : QWidget(parent) {
  setMinimumSize(60, 40);
}

void TMuestraColor::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // Fills with white first so the gaps of a patterned brush show white. The brush and then the
  // centred text in the Fuente colour are drawn over it.
  p.fillRect(rect(), Qt::white);
  p.fillRect(rect(), QBrush(Color(Fondo), EstiloPincel(Estilo)));
  QFont f(QStringLiteral("MS Sans Serif"));
  f.setPixelSize(13);
  p.setFont(f);
  p.setPen(Color(Fuente));
  p.drawText(rect(), Qt::AlignCenter, Texto);
}

TFormColorNomAsg::TFormColorNomAsg(QWidget* parent) : QWidget(parent) {
  FormColorNomAsg = this;
  setObjectName(QStringLiteral("FormColorNomAsg"));
  setWindowTitle(QStringLiteral("Color"));
  setAutoFillBackground(true);
  setStyleSheet(QStringLiteral("#FormColorNomAsg { background: #FFFBD9; }"));
  auto* capa = new QVBoxLayout(this);
  capa->setContentsMargins(0, 0, 0, 0);
  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFrameShape(QFrame::Panel);
  Panel1->setLineWidth(2);
  Panel1->setStyleSheet(QStringLiteral("#Panel1 { background: #FFF9C6; }"));
  capa->addWidget(Panel1);
  auto* dentro = new QVBoxLayout(Panel1);
  BColorAsig = new QPushButton(QStringLiteral("Color"), Panel1);
  BColorAsig->setObjectName(QStringLiteral("BColorAsig"));
  dentro->addWidget(BColorAsig, 0, Qt::AlignLeft);
  Panel2 = new QFrame(Panel1);
  Panel2->setObjectName(QStringLiteral("Panel2"));
  Panel2->setStyleSheet(QStringLiteral("#Panel2 { background: white; }"));
  Panel2->setFixedHeight(60);
  auto* muestras = new QHBoxLayout(Panel2);
  muestras->setContentsMargins(4, 4, 4, 4);
  ShapeMuestra = new TMuestraColor(Panel2);
  ShapeMuestra->setObjectName(QStringLiteral("ShapeMuestra"));
  ShapeMuestraSolido = new TMuestraColor(Panel2);
  ShapeMuestraSolido->setObjectName(QStringLiteral("ShapeMuestraSolido"));
  ShapeMuestraSolido->Estilo = 0;
  muestras->addWidget(ShapeMuestra);
  muestras->addWidget(ShapeMuestraSolido);
  dentro->addWidget(Panel2);
  dentro->addStretch(1);
  connect(BColorAsig, &QPushButton::clicked, this, &TFormColorNomAsg::BColorAsigClick);
}

TFormColorNomAsg::~TFormColorNomAsg() {
  // Unsubscribing stops the table from calling a lambda that captures a destroyed this. The global
  // is cleared only if it still points here.
  if (Tabla && oyente_ >= 0) Tabla->unsubscribe(oyente_);
  if (FormColorNomAsg == this) FormColorNomAsg = nullptr;
}

void TFormColorNomAsg::SigueTabla(plat::Cursor* tabla) {
  // Drops any earlier subscription before switching tables. A null table leaves nothing followed
  // and oyente_ at -1.
  if (Tabla && oyente_ >= 0) Tabla->unsubscribe(oyente_);
  oyente_ = -1;
  Tabla = tabla;
  if (!Tabla) return;
  oyente_ = Tabla->subscribe([this](plat::Cursor& t, const plat::CursorEvent& e) {
    // Nothing is repainted while the window is hidden.
    if (isHidden()) return;
    if (e.kind == plat::CursorEventKind::FieldChanged) {
      const int f = e.field;
      if (f != t.fieldIndex("COLORFONDO") && f != t.fieldIndex("COLORFUENT") &&
          f != t.fieldIndex("ESTILOFOND"))
        return;
    } else if (e.kind == plat::CursorEventKind::StateChanged) {
      // State changes are ignored. Field changes pass on only for the three colour fields, and any
      // other event kind repaints.
      return;
    }
    Muestra();
  });
}

void TFormColorNomAsg::PonDialogo(Dialogo d) {
  ElDialogo() = std::move(d);
}

bool TFormColorNomAsg::DialogoInstalado() {
  return static_cast<bool>(ElDialogo());
}

void TFormColorNomAsg::Muestra() {
  if (!Tabla) return;
  const TColoresNomAsg c = LeeColoresNomAsg(*Tabla);
  if (!Tabla->isOpen() || Tabla->isEmpty()) return;
  // A colour not set in the row keeps the sample's previous value. The solid half is always reset
  // to style 0.
  if (c.hayFondo) ShapeMuestra->Fondo = ShapeMuestraSolido->Fondo = static_cast<uint32_t>(c.fondo);
  ShapeMuestra->Estilo = c.estilo;
  ShapeMuestraSolido->Estilo = 0;
  if (c.hayFuente)
    ShapeMuestra->Fuente = ShapeMuestraSolido->Fuente = static_cast<uint32_t>(c.fuente);
  ShapeMuestra->update();
  ShapeMuestraSolido->update();
}

void TFormColorNomAsg::BColorAsigClick() {
  if (!Tabla || !Tabla->isOpen() || Tabla->isEmpty() || !ElDialogo()) return;
  const TColoresNomAsg c = LeeColoresNomAsg(*Tabla);
  // A colour not set leaves the dialog's own initial one (white background, black text).
  int fondo = c.hayFondo ? c.fondo : 0xFFFFFF;
  int estilo = c.estilo;
  int fuente = c.hayFuente ? c.fuente : 0;
  // The dialog edits the three values in place. If it returns false, nothing is repainted or
  // written.
  if (!ElDialogo()(this, fondo, estilo, fuente)) return;
  ShapeMuestra->Fondo = ShapeMuestraSolido->Fondo = static_cast<uint32_t>(fondo);
  ShapeMuestra->Estilo = estilo;
  ShapeMuestra->Fuente = ShapeMuestraSolido->Fuente = static_cast<uint32_t>(fuente);
  ShapeMuestra->update();
  ShapeMuestraSolido->update();
  // FilaCambiada runs only when the write reports success.
  if (EscribeColoresNomAsg(*Tabla, fondo, estilo, fuente) && FilaCambiada) FilaCambiada();
}
