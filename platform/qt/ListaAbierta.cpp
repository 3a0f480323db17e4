#include "platform/qt/ListaAbierta.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QStyledItemDelegate>

namespace {

// Watches the list: what the box holds when it opens, and what the user types while it is
// open, is the text Escape gives back. The arrows put each entry they pass into the box
// (the completer does so) without changing that text.
class VueltaAlEscapar : public QObject {
 public:
  VueltaAlEscapar(QLineEdit* caja, QCompleter* completa)
      : QObject(completa), caja_(caja), completa_(completa) {
    connect(caja, &QLineEdit::textEdited, this, [this] {
      if (completa_->popup() && completa_->popup()->isVisible()) Guarda();
    });
  }

  bool eventFilter(QObject*, QEvent* evento) override {
    if (!caja_) return false;
    if (evento->type() == QEvent::Show) {
      Guarda();
    } else if (evento->type() == QEvent::KeyPress &&
               static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Escape &&
               completa_->popup()->isVisible() && caja_->text() != texto_) {
      // The completer closes the list after this; the box is then as before the browsing.
      caja_->setText(texto_);
      caja_->setModified(modificado_);
    }
    return false;
  }

 private:
  void Guarda() {
    texto_ = caja_->text();
    modificado_ = caja_->isModified();
  }

  QPointer<QLineEdit> caja_;
  QCompleter* completa_;
  QString texto_;
  bool modificado_ = false;
};

// Draws the view's current row as selected with whatever delegate the view had (a combo
// box's list has one of its own), and without the focus frame of a single cell.
class DelegadoFilaActual : public QStyledItemDelegate {
 public:
  DelegadoFilaActual(QAbstractItemView* vista, QAbstractItemDelegate* previo)
      : QStyledItemDelegate(vista), vista_(vista), previo_(previo) {}

  void paint(QPainter* pintor, const QStyleOptionViewItem& opcion,
             const QModelIndex& indice) const override {
    QStyleOptionViewItem o(opcion);
    const QModelIndex actual = vista_ ? vista_->currentIndex() : QModelIndex();
    if (actual.isValid() && actual.row() == indice.row() && actual.parent() == indice.parent()) {
      o.state |= QStyle::State_Selected;
      o.state &= ~QStyle::State_HasFocus;
    }
    if (previo_)
      previo_->paint(pintor, o, indice);
    else
      QStyledItemDelegate::paint(pintor, o, indice);
  }

  QSize sizeHint(const QStyleOptionViewItem& opcion, const QModelIndex& indice) const override {
    return previo_ ? previo_->sizeHint(opcion, indice)
                   : QStyledItemDelegate::sizeHint(opcion, indice);
  }

 private:
  QPointer<QAbstractItemView> vista_;
  QPointer<QAbstractItemDelegate> previo_;
};

}  // namespace

namespace plat {

void EscapeDevuelveTexto(QLineEdit* caja, QCompleter* completa) {
  if (!caja || !completa || !completa->popup()) return;
  // Installed after the completer's own filter, so it sees Escape before the list closes.
  completa->popup()->installEventFilter(new VueltaAlEscapar(caja, completa));
}

void MarcaFilaActual(QAbstractItemView* lista) {
  if (!lista) return;
  lista->setItemDelegate(new DelegadoFilaActual(lista, lista->itemDelegate()));
  // The row left and the row reached are drawn anew whole, not only the current cells.
  if (QItemSelectionModel* s = lista->selectionModel())
    QObject::connect(s, &QItemSelectionModel::currentChanged, lista,
                     [lista] { lista->viewport()->update(); });
}

}  // namespace plat
