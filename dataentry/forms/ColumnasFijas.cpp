#include "dataentry/forms/ColumnasFijas.h"

#include <QChildEvent>
#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>

ColumnasFijas::ColumnasFijas(QTableView* rejilla, int columnas)
    : QTableView(rejilla), rejilla_(rejilla), columnas_(columnas) {
  setObjectName(rejilla->objectName() + QStringLiteral("Fijas"));
  setModel(rejilla->model());
  setSelectionModel(rejilla->selectionModel());
  setSelectionMode(rejilla->selectionMode());
  setFocusPolicy(Qt::NoFocus);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  verticalHeader()->hide();
  verticalHeader()->setDefaultSectionSize(rejilla->verticalHeader()->defaultSectionSize());
  horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFrameShape(QFrame::NoFrame);
  // The fixed columns' edge is drawn as the grid draws a cell's.
  setStyleSheet(QStringLiteral("QTableView { border-right: 1px solid palette(mid); }"));

  connect(rejilla->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(),
          &QScrollBar::setValue);
  connect(verticalScrollBar(), &QScrollBar::valueChanged, rejilla->verticalScrollBar(),
          &QScrollBar::setValue);
  connect(rejilla->horizontalHeader(), &QHeaderView::sectionResized, this,
          [this](int, int, int) { Ajusta(); });
  connect(rejilla->verticalHeader(), &QHeaderView::sectionResized, this,
          [this](int fila, int, int alto) { setRowHeight(fila, alto); });
  connect(model(), &QAbstractItemModel::modelReset, this, [this] { Ajusta(); });
  connect(model(), &QAbstractItemModel::headerDataChanged, this, [this] { Ajusta(); });
  rejilla->installEventFilter(this);
  vista_ = rejilla->viewport();
  vista_->installEventFilter(this);
  rejilla->viewport()->stackUnder(this);
  Ajusta();
  show();
}

// A fixed cell is edited in the grid: a click here gives the grid the focus (the cell is
// already its current one), a double click opens its editor there.
void ColumnasFijas::mousePressEvent(QMouseEvent* e) {
  QTableView::mousePressEvent(e);
  rejilla_->setFocus(Qt::MouseFocusReason);
}

void ColumnasFijas::mouseDoubleClickEvent(QMouseEvent* e) {
  const QModelIndex i = indexAt(e->position().toPoint());
  if (!i.isValid()) return;
  rejilla_->setFocus(Qt::MouseFocusReason);
  rejilla_->setCurrentIndex(i);
  rejilla_->edit(i);
}

QList<int> ColumnasFijas::Fijas() const {
  QList<int> r;
  const QHeaderView* h = rejilla_->horizontalHeader();
  for (int v = 0; v < h->count() && r.size() < columnas_; ++v) {
    const int c = h->logicalIndex(v);
    if (!rejilla_->isColumnHidden(c)) r << c;
  }
  return r;
}

void ColumnasFijas::MuestraColumnas() {
  const QList<int> fijas = Fijas();
  for (int c = 0; c < model()->columnCount(); ++c) {
    setColumnHidden(c, !fijas.contains(c));
    if (fijas.contains(c)) setColumnWidth(c, rejilla_->columnWidth(c));
  }
}

void ColumnasFijas::Ajusta() {
  if (!model()) return;
  MuestraColumnas();
  int ancho = 0;
  for (int c : Fijas()) ancho += rejilla_->columnWidth(c);
  horizontalHeader()->setFixedHeight(rejilla_->horizontalHeader()->height());
  const int marco = rejilla_->frameWidth();
  const int izquierda =
      marco + (rejilla_->verticalHeader()->isVisible() ? rejilla_->verticalHeader()->width() : 0);
  setGeometry(izquierda, marco, ancho,
              rejilla_->viewport()->height() + rejilla_->horizontalHeader()->height());
  verticalScrollBar()->setValue(rejilla_->verticalScrollBar()->value());
}

bool ColumnasFijas::eventFilter(QObject* objeto, QEvent* evento) {
  // The grid's editor of a fixed cell would open under these columns: they step aside
  // while it is open, so the user sees what is typed. (The viewport is compared as it was
  // kept: its events also come while the grid is being destroyed.)
  if (objeto == vista_ && evento->type() == QEvent::ChildAdded) {
    QObject* hijo = static_cast<QChildEvent*>(evento)->child();
    if (hijo->isWidgetType() && Fijas().contains(rejilla_->currentIndex().column())) {
      editor_ = hijo;
      hide();
    }
  } else if (objeto == vista_ && evento->type() == QEvent::ChildRemoved) {
    if (editor_ && static_cast<QChildEvent*>(evento)->child() == editor_) {
      editor_ = nullptr;
      // Back once the grid has done with its editor; never if the grid goes meanwhile.
      QMetaObject::invokeMethod(
          this,
          [this] {
            Ajusta();
            show();
          },
          Qt::QueuedConnection);
    }
  }
  if (objeto == rejilla_ &&
      (evento->type() == QEvent::Resize || evento->type() == QEvent::LayoutRequest ||
       evento->type() == QEvent::Show))
    Ajusta();
  return QTableView::eventFilter(objeto, evento);
}
