#include "dataentry/forms/DisposicionFicha.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>
#include <QStyle>
#include <algorithm>

namespace {

// A record box shows this many characters of its field at least (fewer when the field
// holds fewer), whatever the arrangement.
constexpr int kCaracteresMinimos = 14;
constexpr int kCaracteresMenos = 3;
constexpr int kColumnasMinimas = 3;
// No field of a record is longer; a box without a length of its own counts as this.
constexpr int kCaracteresMaximos = 60;

int AnchoCaracteres(const QWidget* caja, int caracteres) {
  const int marco = caja->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, caja);
  return std::max(caja->minimumSizeHint().width(),
                  caracteres * caja->fontMetrics().averageCharWidth() + 2 * marco + 6);
}

int CaracteresCampo(const QWidget* caja) {
  const auto* e = qobject_cast<const QLineEdit*>(caja);
  return e ? std::clamp(e->maxLength(), kCaracteresMenos, kCaracteresMaximos) : kCaracteresMinimos;
}

// As wide as the field's whole text (of capitals and digits, as codes are).
int AnchoCompletoCaja(const QWidget* caja) {
  const int marco = caja->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, caja);
  const int texto =
      caja->fontMetrics().horizontalAdvance(QString(CaracteresCampo(caja), QLatin1Char('N')));
  return std::max(caja->minimumSizeHint().width(), texto + 2 * marco + 6);
}

int AnchoMinimoCaja(const QWidget* caja) {
  return AnchoCaracteres(caja, std::min(CaracteresCampo(caja), kCaracteresMinimos));
}

void Vacia(QLayout* l) {
  while (QLayoutItem* item = l->takeAt(0)) {
    if (QLayout* hijo = item->layout()) {
      Vacia(hijo);
      delete hijo;
    } else {
      delete item;
    }
  }
}

}  // namespace

DisposicionPorAncho::DisposicionPorAncho(QWidget* padre)
    : QWidget(padre), rejilla_(new QGridLayout(this)) {
  rejilla_->setContentsMargins(0, 0, 0, 0);
  rejilla_->setVerticalSpacing(3);
  // The least width is the narrowest arrangement's, not the one shown (see above).
  rejilla_->setSizeConstraint(QLayout::SetNoConstraint);
}

QSize DisposicionPorAncho::sizeHint() const {
  return {AnchoMinimo(), rejilla_->sizeHint().height()};
}

QSize DisposicionPorAncho::minimumSizeHint() const {
  return {AnchoMinimo(), rejilla_->minimumSize().height()};
}

void DisposicionPorAncho::Disponer(bool rehacer) {
  const int d = DisposicionPara(width());
  if (d == disposicion_ && !rehacer) return;
  disposicion_ = d;
  Vacia(rejilla_);
  Coloca(d);
  rejilla_->invalidate();
  updateGeometry();
}

void DisposicionPorAncho::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  Disponer();
}

// ---------------------------------------------------------------------------------

CabeceraFicha::CabeceraFicha(QWidget* navegador, QWidget* orden, QWidget* anadir, QWidget* padre)
    : DisposicionPorAncho(padre), navegador_(navegador), orden_(orden), anadir_(anadir) {
  for (QWidget* w : {navegador_, orden_, anadir_}) w->setParent(this);
  Disponer();
}

int CabeceraFicha::DisposicionPara(int ancho) const {
  const int juntos = navegador_->sizeHint().width() + orden_->sizeHint().width() +
                     anadir_->sizeHint().width() + 2 * Rejilla()->horizontalSpacing();
  return ancho >= juntos ? 1 : 0;
}

int CabeceraFicha::AnchoMinimo() const {
  return std::max(
      navegador_->sizeHint().width() + anadir_->sizeHint().width() + Rejilla()->horizontalSpacing(),
      orden_->sizeHint().width());
}

void CabeceraFicha::Coloca(int disposicion) {
  auto* fila = new QHBoxLayout;
  fila->addWidget(navegador_, 1);
  if (disposicion == 1) fila->addWidget(orden_);
  fila->addStretch(disposicion == 1 ? 1 : 0);
  fila->addWidget(anadir_);
  Rejilla()->addLayout(fila, 0, 0);
  if (disposicion == 0) Rejilla()->addWidget(orden_, 1, 0);
}

// ---------------------------------------------------------------------------------

CajasFicha::CajasFicha(QWidget* padre) : DisposicionPorAncho(padre) {
  // A spacing of its own, which the widths reckoned for an arrangement count: the style's
  // would be chosen pair by pair, and a row the width was said to hold could overflow it.
  Rejilla()->setHorizontalSpacing(4);
}

void CajasFicha::Anade(QLabel* etiqueta, QWidget* caja) {
  etiqueta->setParent(this);
  caja->setParent(this);
  // A text the record puts into a box shows from its start (a name's first letters), not
  // its end; what the user types keeps the cursor where he types.
  if (auto* e = qobject_cast<QLineEdit*>(caja))
    connect(e, &QLineEdit::textChanged, e, [e] {
      if (!e->hasFocus()) e->setCursorPosition(0);
    });
  campos_.emplace_back(etiqueta, caja);
  Disponer(true);
}

void CajasFicha::changeEvent(QEvent* e) {
  DisposicionPorAncho::changeEvent(e);
  // Another font gives the boxes other widths: the arrangement is made again for them.
  if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) Disponer(true);
}

void CajasFicha::MuestraDesdeElPrincipio() {
  for (const auto& campo : campos_)
    if (auto* e = qobject_cast<QLineEdit*>(campo.second); e && !e->hasFocus())
      e->setCursorPosition(0);
}

int CajasFicha::AnchoDe(int columnas) const {
  int ancho = 0;
  for (int c = 0; c < columnas; ++c) {
    int etiqueta = 0, caja = 0;
    for (std::size_t k = static_cast<std::size_t>(c); k < campos_.size();
         k += static_cast<std::size_t>(columnas)) {
      etiqueta = std::max(etiqueta, campos_[k].first->sizeHint().width());
      caja = std::max(caja, AnchoMinimoCaja(campos_[k].second));
    }
    ancho += etiqueta + caja;
  }
  return ancho + std::max(0, 2 * columnas - 1) * std::max(0, Rejilla()->horizontalSpacing());
}

int CajasFicha::DisposicionPara(int ancho) const {
  const int n = static_cast<int>(campos_.size());
  if (n <= kColumnasMinimas) return std::max(1, n);
  // The fewest rows the width holds, each row as full as the others.
  for (int filas = 1; (filas - 1) * kColumnasMinimas < n; ++filas) {
    const int columnas = (n + filas - 1) / filas;
    if (columnas <= kColumnasMinimas) return kColumnasMinimas;
    if (AnchoDe(columnas) <= ancho) return columnas;
  }
  return kColumnasMinimas;
}

int CajasFicha::AnchoMinimo() const {
  return AnchoDe(std::min(kColumnasMinimas, static_cast<int>(campos_.size())));
}

void CajasFicha::Coloca(int columnas) {
  columnas_ = std::max(1, columnas);
  QGridLayout* r = Rejilla();
  for (int c = 0; c < r->columnCount(); ++c) r->setColumnStretch(c, 0);
  // Each column of boxes takes a share of the room in proportion to its longest field; a
  // short field's (a code) first, which is whole after a few pixels more.
  std::vector<int> estiramiento(static_cast<std::size_t>(columnas_), 1);
  for (std::size_t k = 0; k < campos_.size(); ++k) {
    const int i = static_cast<int>(k);
    // The widths in the font the box has now (the window's, once it is in one).
    QWidget* caja = campos_[k].second;
    caja->setMinimumWidth(AnchoMinimoCaja(caja));
    caja->setMaximumWidth(AnchoCompletoCaja(caja));
    r->addWidget(campos_[k].first, i / columnas_, (i % columnas_) * 2);
    r->addWidget(campos_[k].second, i / columnas_, (i % columnas_) * 2 + 1);
    int& e = estiramiento[static_cast<std::size_t>(i % columnas_)];
    const int caracteres = CaracteresCampo(caja);
    e = std::max(e, caracteres <= kCaracteresMinimos ? 2 * kCaracteresMaximos : caracteres);
  }
  for (int c = 0; c < columnas_; ++c)
    r->setColumnStretch(c * 2 + 1, estiramiento[static_cast<std::size_t>(c)]);
  // What the boxes leave, each as wide as its whole field, stays at the end of the rows.
  r->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, columnas_ * 2);
  r->setColumnStretch(columnas_ * 2, 1);
}
