#include "platform/qt/BotonCortado.h"

#include <QEvent>
#include <QStyleOptionButton>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <algorithm>

namespace plat {

namespace {

// The caption as it reads: without the "&" that marks its shortcut key.
QString SinAtajo(const QString& texto) {
  QString r;
  for (qsizetype i = 0; i < texto.size(); ++i) {
    if (texto[i] == QLatin1Char('&') && i + 1 < texto.size()) ++i;
    r += texto[i];
  }
  return r;
}

// The caption's beginning and "…" within `sitio` pixels; the whole caption where it fits
// (a cut one no longer marks its shortcut key, which still works).
QString Cortado(const QAbstractButton& b, int sitio) {
  const QString texto = b.text();
  if (b.fontMetrics().size(Qt::TextShowMnemonic, texto).width() <= sitio) return texto;
  return b.fontMetrics()
      .elidedText(SinAtajo(texto), Qt::ElideRight, std::max(0, sitio))
      .replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// The whole caption as the button's tip while it is cut; a tip of the button's own stays.
void PonPistaDe(QAbstractButton& b, bool cortado, bool& propia) {
  if (cortado && (b.toolTip().isEmpty() || propia)) {
    b.setToolTip(SinAtajo(b.text()));
    propia = true;
  } else if (!cortado && propia) {
    b.setToolTip(QString());
    propia = false;
  }
}

}  // namespace

BotonCortado::BotonCortado(const QString& texto, QWidget* padre) : QPushButton(texto, padre) {}

QString BotonCortado::TextoMostrado() const {
  QStyleOptionButton opcion;
  initStyleOption(&opcion);
  // The room the style leaves the caption: the contents less the space the style puts
  // round a caption (measured as its size for an empty one).
  const QRect contenido = style()->subElementRect(QStyle::SE_PushButtonContents, &opcion, this);
  QStyleOptionButton vacia(opcion);
  vacia.text.clear();
  vacia.icon = {};
  const int margen =
      style()->sizeFromContents(QStyle::CT_PushButton, &vacia, QSize(0, 0), this).width() -
      (width() - contenido.width());
  int sitio = contenido.width() - std::max(0, margen);
  if (!opcion.icon.isNull()) sitio -= opcion.iconSize.width() + 4;
  return Cortado(*this, sitio);
}

void BotonCortado::paintEvent(QPaintEvent*) {
  QStylePainter pintor(this);
  QStyleOptionButton opcion;
  initStyleOption(&opcion);
  opcion.text = TextoMostrado();
  pintor.drawControl(QStyle::CE_PushButton, opcion);
}

void BotonCortado::PonPista() {
  PonPistaDe(*this, TextoMostrado() != text(), pistaPropia_);
}

void BotonCortado::resizeEvent(QResizeEvent* e) {
  QPushButton::resizeEvent(e);
  PonPista();
}

bool BotonCortado::event(QEvent* e) {
  // The tip asked for tells the caption as it is now (a translation may have set it anew).
  if (e->type() == QEvent::ToolTip || e->type() == QEvent::FontChange) PonPista();
  return QPushButton::event(e);
}

BotonHerramientaCortado::BotonHerramientaCortado(QWidget* padre) : QToolButton(padre) {}

QString BotonHerramientaCortado::TextoMostrado() const {
  QStyleOptionToolButton opcion;
  initStyleOption(&opcion);
  // The style puts the same room round the caption at any width (its frame; the button
  // asks a blank on either side of the caption besides, of which one is left).
  opcion.text.clear();
  const QSize marco = style()->sizeFromContents(QStyle::CT_ToolButton, &opcion, QSize(0, 0), this);
  return Cortado(*this,
                 width() - marco.width() - fontMetrics().horizontalAdvance(QLatin1Char(' ')));
}

void BotonHerramientaCortado::paintEvent(QPaintEvent*) {
  QStylePainter pintor(this);
  QStyleOptionToolButton opcion;
  initStyleOption(&opcion);
  opcion.text = TextoMostrado();
  pintor.drawComplexControl(QStyle::CC_ToolButton, opcion);
}

void BotonHerramientaCortado::PonPista() {
  PonPistaDe(*this, TextoMostrado() != text(), pistaPropia_);
}

void BotonHerramientaCortado::resizeEvent(QResizeEvent* e) {
  QToolButton::resizeEvent(e);
  PonPista();
}

bool BotonHerramientaCortado::event(QEvent* e) {
  if (e->type() == QEvent::ToolTip || e->type() == QEvent::FontChange) PonPista();
  return QToolButton::event(e);
}

}  // namespace plat
