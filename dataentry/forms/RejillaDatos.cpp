#include "dataentry/forms/RejillaDatos.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QBrush>
#include <QColor>
#include <QComboBox>
#include <QCompleter>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

#include "dataentry/Manejadores.h"
#include "dataentry/TextosDatos.h"
#include "dataentry/ValorCampo.h"
#include "dataentry/ValorTecleado.h"
#include "dataentry/forms/ColumnasFijas.h"
#include "dataentry/forms/ListaDesplegable.h"
#include "model/Mensajes.h"
#include "model/Modelo.h"
#include "model/Utilidades.h"
#include "platform/MessageService.h"
#include "platform/qt/GuardaCaracteres.h"
#include "platform/qt/ListaAbierta.h"
#include "platform/qt/Pitido.h"
#include "platform/qt/QtText.h"
#include "platform/qt/VueltaAlRechazo.h"

namespace {

// The titles of a column that runs past an edge of the grid are laid out in the part of it in
// view: centred on the whole column, the title of the last, partly shown column lies off view
// and the column looks untitled.
// Columns of a group (ModeloRejilla::PonGrupos) have their titles under a band that holds
// the group's title once over all of them; the other columns' titles take the whole height.
class CabeceraRejilla : public QHeaderView {
 public:
  explicit CabeceraRejilla(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setSectionsClickable(true);
    setHighlightSections(true);
  }

  QSize sizeHint() const override {
    QSize s = QHeaderView::sizeHint();
    if (!model() || !HayGrupos()) return s;
    // The grouped columns' own titles fit under the band.
    int alto = 0;
    for (int c = 0; c < count(); ++c)
      if (!Grupo(c).isEmpty()) alto = std::max(alto, sectionSizeFromContents(c).height());
    s.setHeight(std::max(s.height(), alto + AltoBanda()));
    return s;
  }

 protected:
  void paintEvent(QPaintEvent* e) override {
    QHeaderView::paintEvent(e);
    if (!model() || !HayGrupos()) return;
    QPainter p(viewport());
    // Each run of neighbouring shown columns with one group title gets one box.
    for (int v = 0; v < count();) {
      const int c = logicalIndex(v);
      const QString grupo = isSectionHidden(c) ? QString() : Grupo(c);
      if (grupo.isEmpty()) {
        ++v;
        continue;
      }
      int izquierda = sectionViewportPosition(c), derecha = izquierda + sectionSize(c);
      int w = v + 1;
      for (; w < count(); ++w) {
        const int d = logicalIndex(w);
        if (isSectionHidden(d)) continue;
        if (Grupo(d) != grupo) break;
        derecha = sectionViewportPosition(d) + sectionSize(d);
      }
      QStyleOptionHeader o;
      initStyleOption(&o);
      o.rect = QRect(izquierda, 0, derecha - izquierda, AltoBanda());
      o.text = grupo;
      o.textAlignment = Qt::AlignCenter;
      o.position = QStyleOptionHeader::Middle;
      o.orientation = Qt::Horizontal;
      o.state |= QStyle::State_Enabled;
      // The box is drawn where the group shows: a group cut by the grid's edge keeps its
      // title in the part in view.
      const QRect enVista = o.rect.intersected(viewport()->rect());
      if (!enVista.isEmpty()) {
        o.rect = enVista;
        style()->drawControl(QStyle::CE_Header, &o, &p, this);
      }
      v = w;
    }
  }

  void paintSection(QPainter* painter, const QRect& seccion, int logicalIndex) const override {
    QRect rect = seccion;
    if (!Grupo(logicalIndex).isEmpty()) rect.setTop(rect.top() + AltoBanda());
    const QRect vista = viewport()->rect();
    QRect r = rect.intersected(vista);
    if (r.isEmpty() || r == rect) {
      QHeaderView::paintSection(painter, rect, logicalIndex);
      return;
    }
    // Room for the title's widest line, taken towards the cut edge: the title's start
    // shows when the column runs past the right edge, its end when past the left one.
    int ancho = 0;
    const QString titulo = model()->headerData(logicalIndex, orientation()).toString();
    for (const QString& linea : titulo.split(QLatin1Char('\n')))
      ancho = std::max(ancho, fontMetrics().horizontalAdvance(linea));
    ancho = std::min(rect.width(), std::max(r.width(), ancho + 8));
    if (rect.right() > vista.right())
      r.setWidth(ancho);
    else
      r.setLeft(r.right() - ancho + 1);
    QHeaderView::paintSection(painter, r, logicalIndex);
  }

 private:
  QString Grupo(int logicalIndex) const {
    return model() ? model()
                         ->headerData(logicalIndex, orientation(), ModeloRejilla::RolGrupo)
                         .toString()
                   : QString();
  }
  bool HayGrupos() const {
    for (int c = 0; c < count(); ++c)
      if (!Grupo(c).isEmpty()) return true;
    return false;
  }
  int AltoBanda() const { return fontMetrics().height() + 4; }
};

// A refused value's message is on screen: the editor it concerns loses the focus to the
// box, which must neither store the editor again nor close it under the running commit.
// How many values were refused so far: whoever stores an editor sees whether it was.
int rechazos = 0;

// After a refusal's message the user corrects the value where it was typed: the refused
// cell (or record field) gets the focus back with its old value selected.
void VuelveAlRechazado(QWidget* editor, const QModelIndex& celda) {
  QWidget* viewport = editor->parentWidget();
  auto* vista = viewport ? qobject_cast<QAbstractItemView*>(viewport->parentWidget()) : nullptr;
  if (vista && vista->viewport() != viewport) vista = nullptr;
  if (vista)
    plat::VuelveALaCelda(vista, celda);
  else
    plat::VuelveAlCampo(editor);
}

// A colour of the model (0x00BBGGRR) as Qt's.
QColor ColorDe(int32_t c) {
  return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

}  // namespace

ModeloRejilla::ModeloRejilla(plat::Cursor* cursor, bool tablaLineas, QObject* parent)
    : plat::TableModel(cursor, parent), tablaLineas_(tablaLineas) {}

std::string ModeloRejilla::CampoDeColumna(int columna) const {
  const int f = fieldOfColumn(columna);
  if (f < 0 || f >= static_cast<int>(cursor()->fieldDefs().size())) return {};
  return cursor()->fieldDefs()[static_cast<std::size_t>(f)].name;
}

int ModeloRejilla::ColumnaDeCampo(std::string_view campo) const {
  const int f = cursor()->fieldIndex(campo);
  return f < 0 ? -1 : columnOfField(f);
}

bool ModeloRejilla::FilaSeleccionada(int fila) const {
  if (!seleccion_ || seleccion_->Vacia() || !cursor()->isOpen()) return false;
  const int posicion = positionOfRow(fila);
  if (posicion < 0) return false;
  const plat::RecordView v = cursor()->row(posicion);
  if (!v.valid()) return false;
  for (const plat::Bookmark& b : seleccion_->Filas())
    if (b.record == v.recordNumber()) return true;
  return false;
}

QStringList ModeloRejilla::Opciones(const std::string& campo) const {
  auto it = opciones_.find(campo);
  return it == opciones_.end() ? QStringList() : it->second;
}

QVariant ModeloRejilla::data(const QModelIndex& index, int role) const {
  if (!casillas_.empty() && index.isValid() && EsCasilla(CampoDeColumna(index.column()))) {
    // A check box: its state, no text.
    if (role == Qt::CheckStateRole)
      return static_cast<int>(plat::TableModel::data(index, Qt::EditRole).toBool() ? Qt::Checked
                                                                                   : Qt::Unchecked);
    if (role == Qt::DisplayRole) return QVariant();
  }
  if (role != Qt::BackgroundRole && role != Qt::ForegroundRole)
    return plat::TableModel::data(index, role);
  if (!index.isValid()) return QVariant();
  const std::string campo = CampoDeColumna(index.column());
  const bool foco = index.row() == filaFoco_ && index.column() == columnaFoco_;
  if (campo != "N" && !foco && FilaSeleccionada(index.row()))
    return role == Qt::BackgroundRole ? QVariant(QBrush(Qt::blue)) : QVariant(QBrush(Qt::white));
  const std::string texto =
      plat::fromQString(plat::TableModel::data(index, Qt::DisplayRole).toString());
  if (campo == "ASIG" && NomAsigs) {
    const int32_t i = BuscaNomAsig(texto.c_str(), -1);
    if (EsIndiceValido(i, MaxNomAsigs))
      return QBrush(
          ColorDe(role == Qt::BackgroundRole ? NomAsigs[i].COLORFONDO : NomAsigs[i].COLORFUENT));
  }
  if ((campo == "NCON" || campo == "NCONFLEX") && !texto.empty() && Conexiones) {
    const int n = std::atoi(texto.c_str());
    if (n >= 0 && n < MaxEntradasConexion)
      return QBrush(ColorDe(role == Qt::BackgroundRole ? Conexiones[n].COLORFONDO
                                                       : Conexiones[n].COLORFUENT));
  }
  return QVariant();
}

void ModeloRejilla::rowStored() {
  if (trasEdicion_) trasEdicion_();
}

bool ModeloRejilla::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role == Qt::CheckStateRole && index.isValid() && EsCasilla(CampoDeColumna(index.column())))
    return plat::TableModel::setData(
        index, QVariant(value.toInt() == static_cast<int>(Qt::Checked)), Qt::EditRole);
  return plat::TableModel::setData(index, value, role);
}

Qt::ItemFlags ModeloRejilla::flags(const QModelIndex& index) const {
  Qt::ItemFlags f = plat::TableModel::flags(index);
  // A check box changes by a click or Space, never through a text editor.
  if (index.isValid() && EsCasilla(CampoDeColumna(index.column())) && (f & Qt::ItemIsEditable))
    f = (f & ~Qt::ItemIsEditable) | Qt::ItemIsUserCheckable;
  if (!soloLectura_ || !index.isValid() || !cursor()->isOpen()) return f;
  const int posicion = positionOfRow(index.row());
  if (posicion < 0) return f;
  const plat::RecordView v = cursor()->row(posicion);
  if (v.valid() && soloLectura_(v, CampoDeColumna(index.column())))
    f &= ~(Qt::ItemIsEditable | Qt::ItemIsUserCheckable);
  return f;
}

QVariant ModeloRejilla::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal)
    return plat::TableModel::headerData(section, orientation, role);
  const std::string campo = CampoDeColumna(section);
  const std::string orden = campoOrden_ ? campoOrden_() : std::string();
  if (role == Qt::ForegroundRole)
    return QBrush(TituloEnRojo(campo, orden, tablaLineas_) ? QColor(255, 0, 0) : QColor(0, 0, 0));
  if (role == RolGrupo) {
    if (auto it = grupos_.find(campo); it != grupos_.end()) return plat::toQString(it->second);
    return {};
  }
  if (role == Qt::DisplayRole && tablaLineas_) {
    const std::string t = TituloPar(campo, orden);
    if (!t.empty()) return plat::toQString(t).replace(QLatin1Char('~'), QLatin1Char('\n'));
  }
  if (role == Qt::DisplayRole)
    if (auto it = titulos_.find(campo); it != titulos_.end())
      return plat::toQString(it->second).replace(QLatin1Char('~'), QLatin1Char('\n'));
  return plat::TableModel::headerData(section, orientation, role);
}

void ModeloRejilla::PonTitulos(std::map<std::string, std::string> titulos) {
  titulos_ = std::move(titulos);
  if (columnCount() > 0) emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void ModeloRejilla::PonGrupos(std::map<std::string, std::string> grupos) {
  grupos_ = std::move(grupos);
  if (columnCount() > 0) emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

RejillaDatos::RejillaDatos(const char* nombre, QWidget* parent) : QTableView(parent) {
  setObjectName(QString::fromLatin1(nombre));
  setHorizontalHeader(new CabeceraRejilla(this));
  // A press on a column title sorts (the window's handler); it does not make the top row
  // in sight the current one, which would store the cell being typed and leave its row.
  disconnect(horizontalHeader(), SIGNAL(sectionPressed(int)), this, nullptr);
  disconnect(horizontalHeader(), SIGNAL(sectionEntered(int)), this, nullptr);
  // The application keeps its own row selection (shown through the model's colours).
  setSelectionMode(QAbstractItemView::NoSelection);
  setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                  QAbstractItemView::EditKeyPressed);
  verticalHeader()->setDefaultSectionSize(20);
  setAlternatingRowColors(false);
}

void RejillaDatos::ConfirmaEditor() {
  if (state() != QAbstractItemView::EditingState) return;
  // An editor ended by the user (Enter, Tab) has its store and close queued by its delegate:
  // they are done first, by the delegate, or the queued ones would later reach an editor
  // that this view no longer holds.
  if (QAbstractItemDelegate* delegado = itemDelegate())
    QCoreApplication::sendPostedEvents(delegado, QEvent::MetaCall);
  if (state() != QAbstractItemView::EditingState) return;
  // The view's editors are the viewport's own children.
  for (QWidget* editor :
       viewport()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (!editor->isVisible()) continue;
    commitData(editor);
    // Storing the row may have shown the table anew, and the editor gone with it.
    if (editor->isVisible()) closeEditor(editor, QAbstractItemDelegate::NoHint);
  }
}

void RejillaDatos::DescartaEditor() {
  if (state() != QAbstractItemView::EditingState) return;
  for (QWidget* editor : viewport()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    if (editor->isVisible()) closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
}

void RejillaDatos::AjustaAnchos() {
  auto* m = qobject_cast<ModeloRejilla*>(model());
  if (!m || !m->cursor()) return;
  const QFontMetrics letra(font());
  const QFontMetrics titulo(horizontalHeader()->font());
  const int caracter = letra.horizontalAdvance(QLatin1Char('0'));
  const QVariant anchosDe = property("anchosDe");
  const std::string rejilla =
      (anchosDe.isValid() ? anchosDe.toString() : objectName()).toStdString();
  const auto& campos = m->cursor()->fieldDefs();
  // The widest values are measured over the rows the grid holds, up to a screenful many
  // times over: enough to see what a column shows.
  const int filas = std::min(m->rowCount(), 2000);
  for (int c = 0; c < m->columnCount(); ++c) {
    const int f = m->fieldOfColumn(c);
    if (f < 0 || f >= static_cast<int>(campos.size())) continue;
    const std::string campo = campos[static_cast<std::size_t>(f)].name;
    int ancho = AnchoDado(rejilla, campo) * caracter;
    if (ancho == 0) {
      // Not given: as wide as its widest value, and a few characters when it is empty.
      const int minimo = std::min(CaracteresColumna(campos[static_cast<std::size_t>(f)], {}), 4);
      ancho = minimo * caracter;
      for (int r = 0; r < filas; ++r) {
        const QString valor = m->index(r, c).data(Qt::DisplayRole).toString();
        if (!valor.isEmpty()) ancho = std::max(ancho, letra.horizontalAdvance(valor));
      }
    }
    const QString texto = m->headerData(c, Qt::Horizontal).toString();
    for (const QString& linea : texto.split(QLatin1Char('\n')))
      ancho = std::max(ancho, titulo.horizontalAdvance(linea));
    horizontalHeader()->resizeSection(c, ancho + 12);
  }
  horizontalHeader()->setStretchLastSection(true);
}

void RejillaDatos::PonFilasALaVista(int preferidas, int minimas) {
  filasPreferidas_ = preferidas;
  filasMinimas_ = minimas;
  updateGeometry();
}

int RejillaDatos::AltoDeFilas(int filas) const {
  const int barra =
      !barraSoloSiHaceFalta_ || conBarra_ ? horizontalScrollBar()->sizeHint().height() : 0;
  return 2 * frameWidth() + horizontalHeader()->sizeHint().height() +
         filas * verticalHeader()->defaultSectionSize() + barra;
}

void RejillaDatos::updateGeometries() {
  QTableView::updateGeometries();
  // The columns came to need the scroll bar, or no longer do: the rows asked for keep
  // their room.
  const bool barra = horizontalScrollBar()->maximum() > horizontalScrollBar()->minimum();
  if (barraSoloSiHaceFalta_ && barra != conBarra_) {
    conBarra_ = barra;
    updateGeometry();
  }
}

QSize RejillaDatos::sizeHint() const {
  QSize s = QTableView::sizeHint();
  if (filasPreferidas_ > 0) s.setHeight(AltoDeFilas(filasPreferidas_));
  return s;
}

QSize RejillaDatos::minimumSizeHint() const {
  QSize s = QTableView::minimumSizeHint();
  if (filasMinimas_ > 0) s.setHeight(std::max(s.height(), AltoDeFilas(filasMinimas_)));
  return s;
}

void RejillaDatos::scrollTo(const QModelIndex& index, ScrollHint hint) {
  QTableView::scrollTo(index, hint);
  auto* fijas = findChild<ColumnasFijas*>(QString(), Qt::FindDirectChildrenOnly);
  if (!fijas || !index.isValid() || fijas->Fijas().contains(index.column())) return;
  // The fixed columns lie over the viewport's left edge: scrolled back column by column
  // until the cell starts right of them.
  QScrollBar* barra = horizontalScrollBar();
  while (visualRect(index).left() < fijas->width() && barra->value() > barra->minimum())
    barra->setValue(barra->value() - 1);
}

void RejillaDatos::changeEvent(QEvent* event) {
  QTableView::changeEvent(event);
  if (event->type() == QEvent::FontChange) AjustaAnchos();
}

bool RejillaDatos::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  auto* tabla = qobject_cast<plat::TableModel*>(model());
  // The view also asks here whether a move of the current cell, or a mouse event handed to
  // the delegate, opens an editor: only a trigger the grid takes opens one.
  const bool abre = trigger == AllEditTriggers || (editTriggers() & trigger);
  if (!tabla || !abre || !index.isValid() || state() == EditingState)
    return QTableView::edit(index, trigger, event);
  // An editor opened on a row the table has since moved or replaced would show, and store
  // into, another record than the one the cursor (and the user) is on.
  const bool actual = index == currentIndex();
  const int columna = index.column();
  if (!tabla->reloadIfPending()) return QTableView::edit(index, trigger, event);
  const QModelIndex ahora = actual ? currentIndex() : QModelIndex();
  if (!ahora.isValid()) return false;
  return QTableView::edit(model()->index(ahora.row(), columna), trigger, event);
}

void RejillaDatos::mousePressEvent(QMouseEvent* event) {
  QTableView::mousePressEvent(event);
  emit Pulsada(event->button(), event->modifiers());
}

namespace {

// A key that adds or deletes rows of the grid's table (directly or through the Edit menu).
bool TeclaAltaBaja(const QKeyEvent* e) {
  const Qt::KeyboardModifiers m = e->modifiers() & ~Qt::KeypadModifier;
  if (e->key() == Qt::Key_Insert && m == Qt::NoModifier) return true;
  if (m != Qt::ControlModifier) return false;
  switch (e->key()) {
    case Qt::Key_Delete:
    case Qt::Key_S:
    case Qt::Key_X:
    case Qt::Key_V:
    case Qt::Key_R:
      return true;
    default:
      return false;
  }
}

}  // namespace

bool RejillaDatos::event(QEvent* event) {
  // The grid takes such a key for itself, so that no menu shortcut acts on it, and drops it.
  if (!altasBajas_ && event->type() == QEvent::ShortcutOverride &&
      TeclaAltaBaja(static_cast<QKeyEvent*>(event))) {
    event->accept();
    return true;
  }
  return QTableView::event(event);
}

namespace {

// The grid's last cell (its last row, no column shown after it): Enter that moves on as Tab
// does stops there rather than wrap round to the first row, which may be none to edit.
bool UltimaCelda(const QTableView* g, const QModelIndex& celda) {
  if (!g->model() || !celda.isValid() || celda.row() != g->model()->rowCount() - 1) return false;
  const QHeaderView* h = g->horizontalHeader();
  for (int v = h->visualIndex(celda.column()) + 1; v < h->count(); ++v)
    if (!h->isSectionHidden(h->logicalIndex(v))) return false;
  return true;
}

}  // namespace

void RejillaDatos::keyPressEvent(QKeyEvent* event) {
  if (!altasBajas_ && TeclaAltaBaja(event)) {
    event->accept();
    if ((event->key() == Qt::Key_S || event->key() == Qt::Key_Delete) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier)
      emit SupresionRehusada();
    return;
  }
  if (altasBajas_ && event->key() == Qt::Key_Down && event->modifiers() == Qt::NoModifier &&
      model() && currentIndex().isValid() && currentIndex().row() == model()->rowCount() - 1) {
    event->accept();
    // Typing in the last row's cell: its value is stored first, as a move to another row
    // stores it; a refused value keeps the user in the cell, and no row is added.
    const int antes = rechazos;
    ConfirmaEditor();
    if (rechazos == antes) emit FilaNueva();
    return;
  }
  if (introAvanza_ && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
      !(event->modifiers() & ~Qt::KeypadModifier) && state() != QAbstractItemView::EditingState) {
    // Enter on a cell not being typed moves on as Tab does.
    event->accept();
    if (UltimaCelda(this, currentIndex())) return;
    const QModelIndex siguiente = moveCursor(MoveNext, Qt::NoModifier);
    if (siguiente.isValid()) setCurrentIndex(siguiente);
    return;
  }
  QTableView::keyPressEvent(event);
}

void RejillaDatos::keyReleaseEvent(QKeyEvent* event) {
  QTableView::keyReleaseEvent(event);
  emit TeclaSoltada();
}

DelegadoDatos::DelegadoDatos(Lista lista, bool medio, QObject* parent)
    : QStyledItemDelegate(parent), lista_(std::move(lista)), medio_(medio) {}

namespace {

// The list of abbreviations open under a cell editor takes the keys: Enter and Tab there
// end the edit as they do in the cell (the list alone would only close itself and leave
// the cell open, the next keys going into it). Enter on a chosen item is the list's
// own choice.
class FinEnLista : public QObject {
 public:
  FinEnLista(DelegadoDatos* delegado, QLineEdit* linea, QCompleter* lista)
      : QObject(linea), delegado_(delegado), linea_(linea), lista_(lista) {}

  bool eventFilter(QObject*, QEvent* evento) override {
    if (evento->type() != QEvent::KeyPress) return false;
    const auto* tecla = static_cast<QKeyEvent*>(evento);
    QAbstractItemView* popup = lista_->popup();
    const QModelIndex elegido = popup->currentIndex();
    switch (tecla->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
        if (elegido.isValid()) return false;
        popup->hide();
        delegado_->Termina(linea_, DelegadoDatos::FinConIntro(linea_));
        return true;
      case Qt::Key_Tab:
      case Qt::Key_Backtab: {
        if (elegido.isValid())
          linea_->setText(elegido.sibling(elegido.row(), lista_->completionColumn())
                              .data(lista_->completionRole())
                              .toString());
        popup->hide();
        const bool atras =
            tecla->key() == Qt::Key_Backtab || (tecla->modifiers() & Qt::ShiftModifier);
        delegado_->Termina(linea_, atras ? QAbstractItemDelegate::EditPreviousItem
                                         : QAbstractItemDelegate::EditNextItem);
        return true;
      }
      default:
        return false;
    }
  }

 private:
  DelegadoDatos* delegado_;
  QLineEdit* linea_;
  QCompleter* lista_;
};

}  // namespace

QWidget* DelegadoDatos::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const {
  const auto* modelo = qobject_cast<const ModeloRejilla*>(index.model());
  if (modelo) {
    // A field of a few fixed values: the user picks one (or types its first letter).
    const QStringList opciones = modelo->Opciones(modelo->CampoDeColumna(index.column()));
    if (!opciones.isEmpty()) {
      auto* combo = new QComboBox(parent);
      combo->addItems(opciones);
      combo->setFocusPolicy(Qt::StrongFocus);
      return combo;
    }
  }
  QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
  plat::GuardaCaracteres(editor);
  auto* linea = qobject_cast<QLineEdit*>(editor);
  if (!modelo || !linea) return editor;
  linea->installEventFilter(const_cast<DelegadoDatos*>(this));
  const std::string campoLista = modelo->CampoDeColumna(index.column());
  // The editor stops at its field's width however the text comes (a key past it beeps, a
  // paste is cut with a beep): a longer text refused at the end of the edit would throw
  // away everything typed.
  if (const plat::Cursor* tabla = modelo->cursor())
    plat::PonAncho(linea, AnchoAlTeclear(*tabla, campoLista));
  plat::Cursor* tablaLista = listaTabla_ ? listaTabla_(campoLista) : nullptr;
  if (tablaLista && (!tablaLista->isOpen() || tablaLista->fieldIndex(campoLista) < 0))
    tablaLista = nullptr;
  ListaBusqueda filas;
  if (!tablaLista && listaFilas_) filas = listaFilas_(campoLista);
  const bool conFilas = !filas.titulos.empty() && !filas.filas.empty();
  const QStringList abrevs =
      lista_ && !tablaLista && !conFilas ? lista_(campoLista) : QStringList();
  if (tablaLista || conFilas || !abrevs.isEmpty()) {
    // The list says what it lists ("Lista de grupos" ...).
    const QString titulo =
        plat::toQString(tituloLista_ ? tituloLista_(campoLista) : TituloLista(campoLista));
    linea->setToolTip(titulo);
    QCompleter* completa = nullptr;
    if (tablaLista || conFilas) {
      // Every column of the list under its title; the abbreviation is the one completed.
      QAbstractItemModel* entradas = nullptr;
      int columna = 0;
      if (tablaLista) {
        auto* tabla = new plat::TableModel(tablaLista, nullptr);
        tabla->setReadOnly(true);
        entradas = tabla;
        columna = tabla->columnOfField(tablaLista->fieldIndex(campoLista));
      } else {
        entradas = ModeloDeLista(filas, nullptr);
      }
      auto* lista = new ListaDesplegable(linea, entradas, columna, titulo, nullptr, false);
      completa = lista->Completa();
      // The list's arrow lies inside the cell, narrow enough to leave its value readable:
      // the editor keeps the cell's width and hides nothing of the next column.
      auto* flecha = new QToolButton(linea);
      flecha->setObjectName(QStringLiteral("AbreLista"));
      flecha->setArrowType(Qt::DownArrow);
      flecha->setAutoRaise(true);
      flecha->setFocusPolicy(Qt::NoFocus);
      flecha->setCursor(Qt::ArrowCursor);
      flecha->setToolTip(titulo);
      connect(flecha, &QToolButton::clicked, lista, &ListaDesplegable::Abre);
    } else {
      completa = new QCompleter(abrevs, linea);
      completa->setCaseSensitivity(Qt::CaseInsensitive);
      linea->setCompleter(completa);
      plat::EscapeDevuelveTexto(linea, completa);
    }
    completa->popup()->setToolTip(titulo);
    auto* yo = const_cast<DelegadoDatos*>(this);
    completa->popup()->installEventFilter(new FinEnLista(yo, linea, completa));
    // A choice in the list (Enter or a click there) stores the cell as Enter in the cell
    // does: the list takes that Enter for itself, so the cell would otherwise stay open
    // and its text be lost.
    connect(completa, qOverload<const QString&>(&QCompleter::activated), linea,
            [yo, linea](const QString& texto) {
              linea->setText(texto);
              yo->Termina(linea, QAbstractItemDelegate::NoHint);
            });
  }
  return linea;
}

namespace {

// A lookup editor's arrow at its right edge, the text kept clear of it.
void PonFlecha(QWidget* editor) {
  auto* linea = qobject_cast<QLineEdit*>(editor);
  auto* flecha =
      editor->findChild<QToolButton*>(QStringLiteral("AbreLista"), Qt::FindDirectChildrenOnly);
  if (!linea || !flecha) return;
  const int ancho = std::max(9, editor->fontMetrics().height() * 2 / 3);
  flecha->setGeometry(editor->width() - ancho, 0, ancho, editor->height());
  linea->setTextMargins(0, 0, ancho, 0);
}

}  // namespace

void DelegadoDatos::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const {
  QStyledItemDelegate::updateEditorGeometry(editor, option, index);
  PonFlecha(editor);
}

void DelegadoDatos::Termina(QWidget* editor, QAbstractItemDelegate::EndEditHint como) {
  // A refused value keeps its editor open on its cell: going on to the next cell, in the
  // next row when it was the row's last, would show the table anew and take the editor and
  // the focus with it.
  const int antes = rechazos;
  emit commitData(editor);
  if (rechazos != antes) return;
  emit closeEditor(editor, como);
}

void DelegadoDatos::setEditorData(QWidget* editor, const QModelIndex& index) const {
  if (auto* combo = qobject_cast<QComboBox*>(editor); combo && !combo->isEditable()) {
    // The stored value drops its blanks: " " is stored as nothing.
    const QString valor = index.data(Qt::EditRole).toString().trimmed();
    for (int i = 0; i < combo->count(); ++i)
      if (combo->itemText(i).trimmed() == valor) combo->setCurrentIndex(i);
    return;
  }
  QStyledItemDelegate::setEditorData(editor, index);
}

void DelegadoDatos::setModelData(QWidget* editor, QAbstractItemModel* model,
                                 const QModelIndex& index) const {
  if (auto* combo = qobject_cast<QComboBox*>(editor); combo && !combo->isEditable()) {
    model->setData(index, combo->currentText(), Qt::EditRole);
    return;
  }
  auto* linea = qobject_cast<QLineEdit*>(editor);
  auto* modelo = qobject_cast<ModeloRejilla*>(model);
  if (!linea || !modelo || !index.isValid())
    return QStyledItemDelegate::setModelData(editor, model, index);
  const QString antes = index.data(Qt::EditRole).toString();
  // Nothing changed: nothing is stored (no row posted, no data marked changed).
  if (linea->text() == antes) return;
  const std::string campo = modelo->CampoDeColumna(index.column());
  const std::string texto = plat::fromQString(linea->text());
  // One check for every editor of the field, the record boxes included.
  const JuicioValor juicio =
      JuzgaValor(*modelo->cursor(), modelo->recordOfRow(index.row()), campo, texto);
  std::string por = juicio.rechazo;
  // A text longer than a lookup field names none of its list's entries (it would have been
  // taken from the list): that is what the user is told, not its length.
  if (!por.empty()) {
    const int i = modelo->cursor()->fieldIndex(campo);
    const std::size_t desde = texto.find_first_not_of(' ');
    const std::size_t largo =
        desde == std::string::npos ? 0 : texto.find_last_not_of(' ') - desde + 1;
    if (i >= 0 && largo > static_cast<std::size_t>(
                              modelo->cursor()->fieldDefs()[static_cast<std::size_t>(i)].width))
      if (std::string desconocido = DesconocidoEnLista(campo, texto); !desconocido.empty())
        por = std::move(desconocido);
  }
  // Another record's abbreviation (in JuzgaValor) is refused here, before the row is
  // stored: the post would refuse it as well, but drop the row being typed (a new one) or
  // let the grid go on to the next cell and sort the rows anew.
  if (por.empty() && comprueba_) por = comprueba_(index, campo, texto);
  if (por.empty()) {
    // A blank limit is stored as its default, which the editor then shows.
    const QString valor =
        juicio.valor == texto ? linea->text() : plat::toQString(juicio.valor);
    // The row's own check as it is stored (a teacher's minimum of hours a day above the
    // maximum) may refuse it too, with its message: the user is taken back to the field.
    if (model->setData(index, valor, Qt::EditRole)) {
      if (valor != linea->text()) linea->setText(valor);
      return;
    }
    if (!modelo->cursor()->isOpen()) return;
    linea->setText(antes);
    ++rechazos;
    VuelveAlRechazado(editor, index);
    return;
  }
  // Refused: the old value stays, in the editor too, and the cell gets its editor back.
  linea->setText(antes);
  ++rechazos;
  if (AvisandoValorRechazado()) return;
  AvisaValorRechazado(por);
  VuelveAlRechazado(editor, index);
}

int ValoresRechazados() {
  return rechazos;
}

namespace {

// Whether the editor is a cell's, opened in a grid's viewport (not a box of its own).
bool EnRejilla(const QWidget* editor) {
  const QWidget* viewport = editor->parentWidget();
  const auto* vista =
      viewport ? qobject_cast<const QAbstractItemView*>(viewport->parentWidget()) : nullptr;
  return vista && vista->viewport() == viewport;
}

}  // namespace

QAbstractItemDelegate::EndEditHint DelegadoDatos::FinConIntro(const QWidget* editor) {
  // The view's editors are the children of its viewport.
  const QWidget* viewport = editor ? editor->parentWidget() : nullptr;
  const auto* rejilla =
      viewport ? qobject_cast<const RejillaDatos*>(viewport->parentWidget()) : nullptr;
  return rejilla && rejilla->IntroAvanza() && !UltimaCelda(rejilla, rejilla->currentIndex())
             ? QAbstractItemDelegate::EditNextItem
             : QAbstractItemDelegate::SubmitModelCache;
}

bool DelegadoDatos::eventFilter(QObject* objeto, QEvent* evento) {
  // The refusal's box took the focus: the editor stays as it is until the box has gone.
  if (AvisandoValorRechazado() && evento->type() == QEvent::FocusOut) return true;
  // The window gone out of the foreground (another program, a dialog, the desktop handing
  // the keyboard on for a moment) ends a record box's edit as leaving it does; Qt then hands
  // the window's focus to the editor's parent, as a grid takes it back from a cell's editor.
  // A record box's parent is only what lays the boxes out: the box keeps the focus, so that
  // the keys typed when the window is back go into it.
  if (evento->type() == QEvent::FocusOut &&
      static_cast<QFocusEvent*>(evento)->reason() == Qt::ActiveWindowFocusReason)
    if (auto* editor = qobject_cast<QWidget*>(objeto); editor && !EnRejilla(editor)) {
      const QPointer<QWidget> caja(editor);
      const bool hecho = QStyledItemDelegate::eventFilter(objeto, evento);
      if (caja && caja->parentWidget() && caja->window()->focusWidget() == caja->parentWidget() &&
          caja->isVisible() && caja->isEnabled())
        caja->setFocus(Qt::ActiveWindowFocusReason);
      return hecho;
    }
  // An editor that widens itself for a long text keeps its arrow at its edge.
  if (evento->type() == QEvent::Resize)
    if (auto* w = qobject_cast<QWidget*>(objeto)) PonFlecha(w);
  if (evento->type() == QEvent::KeyPress) {
    auto* tecla = static_cast<QKeyEvent*>(evento);
    auto* editor = qobject_cast<QWidget*>(objeto);
    // Tab ends the edit here, so that a refused value keeps the cell (Termina).
    if ((tecla->key() == Qt::Key_Tab || tecla->key() == Qt::Key_Backtab) && editor) {
      Termina(editor, tecla->key() == Qt::Key_Tab ? QAbstractItemDelegate::EditNextItem
                                                  : QAbstractItemDelegate::EditPreviousItem);
      return true;
    }
    // Enter moves on as Tab does where the grid says so.
    if ((tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) &&
        !(tecla->modifiers() & ~Qt::KeypadModifier) && editor &&
        FinConIntro(editor) == QAbstractItemDelegate::EditNextItem) {
      Termina(editor, QAbstractItemDelegate::EditNextItem);
      return true;
    }
  }
  if (medio_ && evento->type() == QEvent::KeyPress) {
    auto* tecla = static_cast<QKeyEvent*>(evento);
    if (tecla->text() == QStringLiteral("\"")) {
      if (auto* linea = qobject_cast<QLineEdit*>(objeto)) {
        if (!linea->hasSelectedText() && linea->text().size() >= linea->maxLength())
          plat::Pitido();
        linea->insert(QString(QChar(0xBD)));
        return true;
      }
    }
  }
  return QStyledItemDelegate::eventFilter(objeto, evento);
}
