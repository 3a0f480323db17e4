#include "platform/qt/BotonCortado.h"

#include <QEvent>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>

namespace plat {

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
  const QString texto = text();
  if (fontMetrics().horizontalAdvance(texto) <= sitio) return texto;
  return fontMetrics().elidedText(texto, Qt::ElideRight, std::max(0, sitio));
}

void BotonCortado::paintEvent(QPaintEvent*) {
  QStylePainter pintor(this);
  QStyleOptionButton opcion;
  initStyleOption(&opcion);
  opcion.text = TextoMostrado();
  pintor.drawControl(QStyle::CE_PushButton, opcion);
}

void BotonCortado::PonPista() {
  const bool cortado = TextoMostrado() != text();
  if (cortado && (toolTip().isEmpty() || pistaPropia_)) {
    setToolTip(text());
    pistaPropia_ = true;
  } else if (!cortado && pistaPropia_) {
    setToolTip(QString());
    pistaPropia_ = false;
  }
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

}  // namespace plat
