/*
 * Puts one number label under each value of a slider, centred below where the slider's style draws
 * the handle for that value. CentroValor asks the style for the handle's rectangle at a value and
 * maps its centre into this widget. Coloca places every label from it. It runs when this widget
 * resizes or shows, and when the slider resizes or moves, through the filter installed on it.
 */
#include "platform/qt/MarcasDeslizador.h"

#include <QEvent>
#include <QLabel>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>

namespace plat {

MarcasDeslizador::MarcasDeslizador(QSlider* deslizador, const QString& base, QWidget* padre)
    : QWidget(padre), deslizador_(deslizador) {
  for (int v = deslizador->minimum(); v <= deslizador->maximum(); ++v) {
    auto* l = new QLabel(QString::number(v), this);
    l->setObjectName(base + QString::number(v));
    l->setAlignment(Qt::AlignCenter);
    l->setProperty("tavimeroSinTraducir", true);  // a number, the same in any language
    etiquetas_.push_back(l);
  }
  deslizador->installEventFilter(this);
}

QSize MarcasDeslizador::sizeHint() const {
  // Width 0 leaves the width to the layout; the height is one text line plus 2.
  return {0, fontMetrics().height() + 2};
}

int MarcasDeslizador::CentroValor(int v) const {
  QStyleOptionSlider opcion;
  opcion.initFrom(deslizador_);
  opcion.orientation = deslizador_->orientation();
  opcion.minimum = deslizador_->minimum();
  opcion.maximum = deslizador_->maximum();
  opcion.sliderPosition = v;
  opcion.sliderValue = v;
  opcion.tickPosition = deslizador_->tickPosition();
  opcion.tickInterval = deslizador_->tickInterval();
  opcion.upsideDown = deslizador_->invertedAppearance();
  opcion.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
  const QRect asa = deslizador_->style()->subControlRect(QStyle::CC_Slider, &opcion,
                                                         QStyle::SC_SliderHandle, deslizador_);
  // Mapping through the shared window works for a slider that is neither parent nor child of this
  // widget.
  const QPoint centro = deslizador_->mapTo(deslizador_->window(), asa.center());
  return mapFrom(window(), centro).x();
}

void MarcasDeslizador::Coloca() {
  const int v0 = deslizador_->minimum();
  const int alto = height();
  for (std::size_t k = 0; k < etiquetas_.size(); ++k) {
    QLabel* l = etiquetas_[k];
    const int ancho = l->sizeHint().width() + 4;
    const int x = CentroValor(v0 + static_cast<int>(k));
    // Label k belongs to value minimum + k, centred on x: a width of 14 at x = 50 spans 43 to 57.
    l->setGeometry(x - ancho / 2, 0, ancho, alto);
  }
}

bool MarcasDeslizador::eventFilter(QObject* objeto, QEvent* e) {
  if (objeto == deslizador_ && (e->type() == QEvent::Resize || e->type() == QEvent::Move)) Coloca();
  return QWidget::eventFilter(objeto, e);
}

void MarcasDeslizador::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  Coloca();
}

void MarcasDeslizador::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  Coloca();
}

}  // namespace plat
