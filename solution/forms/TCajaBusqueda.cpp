#include "solution/forms/TCajaBusqueda.h"

#include <QCompleter>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <algorithm>

#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/Table.h"
#include "platform/qt/QtText.h"

namespace {

QString Campo(const char* texto, std::size_t ancho) {
  return plat::toQString(plat::fieldView(texto, ancho)).trimmed();
}

}  // namespace

TCajaBusqueda::TCajaBusqueda(QWidget* parent, int ancho) : QComboBox(parent) {
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
  setMinimumContentsLength(ancho);
  setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  setModel(new QStandardItemModel(this));
  auto* vista = new QTableView(this);
  vista->horizontalHeader()->hide();
  vista->verticalHeader()->hide();
  vista->setSelectionBehavior(QAbstractItemView::SelectRows);
  vista->setShowGrid(false);
  setView(vista);
  // The completer looks through a hidden column that joins every column of the row, so a
  // name finds its abbreviation; the box's own handler then makes that row current.
  QCompleter* c = completer();
  c->setCompletionMode(QCompleter::PopupCompletion);
  c->setFilterMode(Qt::MatchContains);
  c->setCaseSensitivity(Qt::CaseInsensitive);
  connect(c, QOverload<const QModelIndex&>::of(&QCompleter::activated), this, [this] {
    // The line editor first takes the joined text; the row's value replaces it.
    QTimer::singleShot(0, this, [this] {
      if (currentIndex() >= 0) setEditText(itemText(currentIndex()));
    });
  });
}

void TCajaBusqueda::PonFilas(const QList<QStringList>& filas) {
  const QString texto = currentText();
  auto* m = static_cast<QStandardItemModel*>(model());
  m->clear();
  columnas_ = 1;
  for (const QStringList& f : filas) columnas_ = std::max(columnas_, static_cast<int>(f.size()));
  for (const QStringList& f : filas) {
    QList<QStandardItem*> fila;
    for (int k = 0; k < columnas_; ++k)
      fila.append(new QStandardItem(k < f.size() ? f[k] : QString()));
    fila.append(new QStandardItem(f.join(QLatin1Char(' '))));
    m->appendRow(fila);
  }
  completer()->setCompletionColumn(columnas_);
  // Both lists are as wide as their entries, whatever the width of the box: a list as
  // narrow as the box would cut every name.
  if (auto* v = qobject_cast<QTableView*>(view())) {
    for (int k = 0; k <= columnas_; ++k) v->setColumnHidden(k, k == columnas_);
    v->resizeColumnsToContents();
    int ancho = 2 * v->frameWidth() + v->verticalScrollBar()->sizeHint().width();
    for (int k = 0; k < columnas_; ++k) ancho += v->columnWidth(k);
    v->setMinimumWidth(ancho);
  }
  {
    QAbstractItemView* lista = completer()->popup();
    const QFontMetrics fm = lista->fontMetrics();
    int ancho = 0;
    for (const QStringList& f : filas)
      ancho = std::max(ancho, fm.horizontalAdvance(f.join(QLatin1Char(' '))));
    // The item's margins, the frame and the scroll bar.
    lista->setMinimumWidth(ancho + 4 * fm.averageCharWidth() + 2 * lista->frameWidth() +
                           lista->verticalScrollBar()->sizeHint().width());
  }
  setCurrentIndex(-1);
  setEditText(texto);
}

QList<QStringList> TCajaBusqueda::FilasDe(plat::Cursor& tabla,
                                          std::initializer_list<const char*> campos) {
  QList<QStringList> filas;
  if (!tabla.isOpen()) return filas;
  for (int i = 0; i < tabla.recordCount(); ++i) {
    const plat::RecordView r = tabla.row(i);
    if (!r.valid()) continue;
    QStringList fila;
    for (const char* c : campos) fila << plat::toQString(r.field(c).asString());
    filas << fila;
  }
  return filas;
}

QList<QStringList> TCajaBusqueda::FilasDe(const TEntidad* tabla, int32_t numero, bool grupos) {
  QList<QStringList> filas;
  for (int32_t i = 0; tabla && i < numero; ++i) {
    const TEntidad& e = tabla[i];
    if (e.id == Ninguno) continue;
    QStringList fila{Campo(e.ABREV, sizeof e.ABREV)};
    if (grupos)
      fila << Campo(e.G.TURNO, sizeof e.G.TURNO) << Campo(e.G.NIVEL, sizeof e.G.NIVEL)
           << Campo(e.G.CURSO, sizeof e.G.CURSO) << Campo(e.G.GRUPO, sizeof e.G.GRUPO);
    else
      fila << Campo(e.NOMBRE, sizeof e.NOMBRE);
    filas << fila;
  }
  return filas;
}
