#include "platform/qt/ListaDesplegable.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCompleter>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QResizeEvent>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOption>
#include <QTableView>
#include <algorithm>
#include <vector>

#include "platform/qt/AltoFilas.h"
#include "platform/qt/GuardaCaracteres.h"
#include "platform/qt/ListaAbierta.h"
#include "platform/qt/QtText.h"

namespace {

// A text as compared while typing: without case or accents.
QString Pliega(const QString& s) {
  QString r;
  for (const QChar c : s.normalized(QString::NormalizationForm_D))
    if (!c.isMark()) r += c;
  return r.toCaseFolded();
}

bool EmpiezaPalabra(const QString& texto, const QString& buscado) {
  for (int i = 0; i + buscado.size() <= texto.size(); ++i)
    if ((i == 0 || !texto[i - 1].isLetterOrNumber()) &&
        QStringView(texto).mid(i).startsWith(buscado))
      return true;
  return false;
}

bool AbreLista(const QKeyEvent* tecla) {
  return (tecla->key() == Qt::Key_F4 && tecla->modifiers() == Qt::NoModifier) ||
         (tecla->key() == Qt::Key_Down && tecla->modifiers() == Qt::AltModifier);
}

// The box's arrow, drawn as the style draws a combo box's.
QIcon Flecha(const QWidget* w) {
  const int lado = std::max(10, w->fontMetrics().height() - 2);
  QPixmap p(lado, lado);
  p.fill(Qt::transparent);
  QPainter pintor(&p);
  QStyleOption o;
  o.initFrom(w);
  o.rect = QRect(0, 0, lado, lado);
  w->style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &o, &pintor, w);
  return QIcon(p);
}

// Whether a click gives w the focus: its policy, and its focus proxy's, take clicks.
bool TomaFocoAlClic(const QWidget* w) {
  const QWidget* f = w;
  while (f->focusProxy()) f = f->focusProxy();
  return (w->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus &&
         (f->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus;
}

// The focus a press at `punto` of w gives: the first of w and its parents, within its
// window, that takes the focus on a click (a grid's viewport gives it to the grid). None
// when the one that has it already is on the way.
void DaFocoAlClic(QWidget* w, QPoint punto) {
  for (QWidget* v = w; v; v = v->parentWidget()) {
    if (v->isEnabled() && v->rect().contains(punto) && TomaFocoAlClic(v)) {
      v->setFocus(Qt::MouseFocusReason);
      return;
    }
    if (v->isWindow()) return;
    const QWidget* f = v->focusProxy() ? v->focusProxy() : v;
    if (f->hasFocus()) return;
    punto += v->pos();
  }
}

}  // namespace

// The entries left by what was typed: its abbreviation, or a word of another column (the
// name), begins with it. Nothing typed: every entry. They come in the order of how well
// they answer the text, so that the first, which typing marks, is the one the user means:
// an abbreviation that begins with it, then a name that begins with it, then a name with
// a word that begins with it; within each, the list's own order.
class FiltroLista : public QSortFilterProxyModel {
 public:
  FiltroLista(int columna, QObject* padre) : QSortFilterProxyModel(padre), columna_(columna) {
    setDynamicSortFilter(false);
  }
  void PonTexto(const QString& texto) {
    const QString t = Pliega(texto.trimmed());
    if (t == texto_) return;
    texto_ = t;
    // Each entry judged once per text, not at every comparison of the sort.
    rangos_.clear();
    if (const QAbstractItemModel* m = sourceModel(); m && !texto_.isEmpty())
      for (int f = 0; f < m->rowCount(); ++f) rangos_.push_back(Rango(f));
    invalidate();
    sort(texto_.isEmpty() ? -1 : 0);
  }

 protected:
  bool filterAcceptsRow(int fila, const QModelIndex&) const override {
    return texto_.isEmpty() || RangoDe(fila) < kNinguno;
  }
  bool lessThan(const QModelIndex& a, const QModelIndex& b) const override {
    const int ra = RangoDe(a.row()), rb = RangoDe(b.row());
    return ra != rb ? ra < rb : a.row() < b.row();
  }

 private:
  static constexpr int kAbreviatura = 0, kNombre = 1, kPalabra = 2, kNinguno = 3;
  int RangoDe(int fila) const {
    return fila >= 0 && static_cast<std::size_t>(fila) < rangos_.size()
               ? rangos_[static_cast<std::size_t>(fila)]
               : Rango(fila);
  }
  // How the entry of this row answers the text typed.
  int Rango(int fila) const {
    const QAbstractItemModel* m = sourceModel();
    int rango = kNinguno;
    for (int c = 0; c < m->columnCount(); ++c) {
      const QString s = Pliega(m->index(fila, c).data().toString().trimmed());
      if (c == columna_) {
        if (s.startsWith(texto_)) return kAbreviatura;
      } else if (s.startsWith(texto_)) {
        rango = std::min(rango, kNombre);
      } else if (EmpiezaPalabra(s, texto_)) {
        rango = std::min(rango, kPalabra);
      }
    }
    return rango;
  }

  int columna_;
  QString texto_;
  std::vector<int> rangos_;
};

namespace {

// The property of a list's pop-up that names the list it shows.
constexpr char kListaDelPopup[] = "tavimeroListaDesplegable";

// A key that runs a command while a list is open (a menu's mnemonic, a button's Alt+letter,
// a shortcut such as Ctrl+S) leaves the list as Enter does: its shortcut is seen here before
// the menu, button or action it belongs to acts, so the command reads what Enter would have
// taken and no menu opens over the list. One watcher for the whole program.
class AtajoConListaAbierta : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject*, QEvent* evento) override {
    if (evento->type() == QEvent::Shortcut)
      if (QWidget* popup = QApplication::activePopupWidget())
        if (auto* l =
                qobject_cast<ListaDesplegable*>(popup->property(kListaDelPopup).value<QObject*>()))
          l->CierraTomando();
    return false;
  }
};

void VigilaAtajos() {
  static QPointer<AtajoConListaAbierta> vigia;
  if (vigia || !qApp) return;
  vigia = new AtajoConListaAbierta(qApp);
  qApp->installEventFilter(vigia);
}

// The pop-up has no title bar: its caption is a line of its own at the top of the column
// titles' strip, where the user reads what the list holds; the titles are drawn below it.
class CabeceraConTitulo : public QHeaderView {
 public:
  explicit CabeceraConTitulo(const QString& titulo) : QHeaderView(Qt::Horizontal) {
    titulo_ = new QLabel(titulo, this);
    titulo_->setObjectName(QStringLiteral("TituloLista"));
    titulo_->setProperty("tavimeroSinTraducir", true);  // the caption its lookup gives
    titulo_->setAutoFillBackground(true);
    titulo_->setBackgroundRole(QPalette::Window);
    titulo_->setMargin(2);
  }
  int AltoTitulo() const { return titulo_->text().isEmpty() ? 0 : titulo_->sizeHint().height(); }
  int AnchoTitulo() const { return titulo_->text().isEmpty() ? 0 : titulo_->sizeHint().width(); }
  QSize sizeHint() const override {
    const QSize s = QHeaderView::sizeHint();
    return {s.width(), (SinTitulos() ? 0 : s.height()) + AltoTitulo()};
  }

 protected:
  void paintSection(QPainter* pintor, const QRect& r, int seccion) const override {
    if (!SinTitulos())
      QHeaderView::paintSection(pintor, r.adjusted(0, AltoTitulo(), 0, 0), seccion);
  }
  void resizeEvent(QResizeEvent* e) override {
    QHeaderView::resizeEvent(e);
    titulo_->setGeometry(0, 0, width(), AltoTitulo());
  }

 private:
  // A list of one column of texts has no titles over it: its caption says it all.
  bool SinTitulos() const {
    const QAbstractItemModel* m = model();
    if (!m) return true;
    for (int c = 0; c < m->columnCount(); ++c)
      if (!m->headerData(c, Qt::Horizontal).toString().isEmpty()) return false;
    return true;
  }

  QLabel* titulo_;
};

// The pop-up: a table of the list's columns under their titles, each column as wide as its
// widest entry, and the pop-up as wide as its columns (the box it opens under is far
// narrower), with no scroll bar across.
QTableView* VistaDeLista(const QString& titulo) {
  auto* vista = new QTableView;
  vista->setHorizontalHeader(new CabeceraConTitulo(titulo));
  vista->setObjectName(QStringLiteral("ListaBusqueda"));
  vista->setWindowTitle(titulo);
  vista->verticalHeader()->hide();
  vista->horizontalHeader()->setStretchLastSection(true);
  vista->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  vista->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  vista->setSelectionBehavior(QAbstractItemView::SelectRows);
  vista->setEditTriggers(QAbstractItemView::NoEditTriggers);
  vista->setWordWrap(false);
  vista->setTextElideMode(Qt::ElideNone);
  plat::FilasDeUnaLinea(*vista);
  return vista;
}

// Each column as wide as its title and its widest entry of the whole list (not only those
// typing leaves), the pop-up as wide as all of them; its height shows the titles and up to
// seven entries.
void AjustaVista(QTableView* vista, const QAbstractItemModel& entradas) {
  QHeaderView* cabecera = vista->horizontalHeader();
  const QFontMetrics letra(vista->font());
  // A cell's text has the focus frame's margin and a pixel on each side, and the grid line.
  const int margen =
      2 * (vista->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, vista) + 1) + 1 + 4;
  int ancho = 2 * vista->frameWidth() +
              vista->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, vista);
  const int columnas = std::min(entradas.columnCount(), cabecera->count());
  for (int c = 0; c < columnas; ++c) {
    int columna = cabecera->sectionSizeHint(c);
    for (int f = 0; f < entradas.rowCount(); ++f)
      columna = std::max(columna,
                         letra.horizontalAdvance(entradas.index(f, c).data().toString()) + margen);
    cabecera->resizeSection(c, columna);
    ancho += columna;
  }
  // The caption shows whole too (the strip's height holds it).
  if (const auto* conTitulo = dynamic_cast<const CabeceraConTitulo*>(cabecera))
    ancho = std::max(ancho, conTitulo->AnchoTitulo() + 2 * vista->frameWidth());
  vista->setMinimumWidth(ancho);
  const int filas = std::clamp(entradas.rowCount(), 1, 7);
  vista->setMinimumHeight(filas * vista->verticalHeader()->defaultSectionSize() +
                          cabecera->sizeHint().height() + 2 * vista->frameWidth() + 2);
}

}  // namespace

QAbstractItemModel* ModeloDeFilas(const QStringList& titulos, const QList<QStringList>& filas,
                                  QObject* padre) {
  int columnas = static_cast<int>(titulos.size());
  for (const QStringList& f : filas) columnas = std::max(columnas, static_cast<int>(f.size()));
  auto* m = new QStandardItemModel(0, std::max(columnas, 1), padre);
  // Empty titles where there are none: the list then shows no strip of numbers over them.
  for (int c = 0; c < m->columnCount(); ++c)
    m->setHeaderData(c, Qt::Horizontal, c < titulos.size() ? titulos[c] : QString());
  for (const QStringList& f : filas) {
    QList<QStandardItem*> celdas;
    for (int c = 0; c < m->columnCount(); ++c) {
      auto* celda = new QStandardItem(c < f.size() ? f[c] : QString());
      celda->setEditable(false);
      celdas << celda;
    }
    m->appendRow(celdas);
  }
  return m;
}

ListaDesplegable::ListaDesplegable(QLineEdit* caja, QAbstractItemModel* entradas, int columna,
                                   const QString& titulo, QWidget* ancla, bool flecha)
    : QObject(caja), caja_(caja), ancla_(ancla ? ancla : caja) {
  completa_ = new QCompleter(this);
  entradas->setParent(completa_);
  filtro_ = new FiltroLista(columna, completa_);
  filtro_->setSourceModel(entradas);
  completa_->setModel(filtro_);
  completa_->setCompletionColumn(columna);
  completa_->setCaseSensitivity(Qt::CaseInsensitive);
  // The list filters itself (abbreviations and names); the completer marks the entry
  // whose abbreviation begins with what was typed.
  completa_->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
  QTableView* vista = VistaDeLista(titulo);
  completa_->setPopup(vista);
  vista->setProperty(kListaDelPopup, QVariant::fromValue<QObject*>(this));
  VigilaAtajos();
  // The completer sets the current entry anew after every key (the one whose abbreviation
  // begins with the text, else none): the mark of the narrowed list is put back at once.
  connect(vista->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& actual) {
            if (!tecleada_ || recorrida_) return;
            if (libre_ ? actual.isValid() : !actual.isValid()) MarcaPrimera();
          });
  plat::MarcaFilaActual(vista);
  plat::EscapeDevuelveTexto(caja, completa_);
  // The click that closes the list is given to what it clicked (RepiteClic), never by Qt
  // a second time.
  vista->setAttribute(Qt::WA_NoMouseReplay);
  // Tab takes the marked entry as Enter does (seen here before the completer's own filter).
  vista->installEventFilter(this);
  vista->setToolTip(titulo);
  AjustaVista(vista, *entradas);
  // Typing narrows the list: the columns keep their widths.
  auto ajusta = [vista, entradas] { AjustaVista(vista, *entradas); };
  connect(vista->model(), &QAbstractItemModel::modelReset, this, ajusta);
  connect(vista->model(), &QAbstractItemModel::layoutChanged, this, ajusta);
  // The box has room for a whole entry, a name too: what is longer names none.
  int largo = 0;
  for (int f = 0; f < entradas->rowCount(); ++f)
    for (int c = 0; c < entradas->columnCount(); ++c)
      largo = std::max(largo,
                       static_cast<int>(entradas->index(f, c).data().toString().trimmed().size()));
  plat::PonAnchoLista(caja, largo);
  caja->setCompleter(completa_);
  caja->setToolTip(titulo);
  caja->installEventFilter(this);
  if (ancla_ != caja) ancla_->installEventFilter(this);
  connect(caja, &QLineEdit::textEdited, this, [this](const QString& texto) {
    recorrida_ = false;
    tecleada_ = !texto.trimmed().isEmpty();
    Filtra(texto);
    if (texto.isEmpty()) return;
    completa_->setCompletionPrefix(texto);
    Primero();
    completa_->complete(Rectangulo());
    // The box narrows the list once more after this signal, and its model's reset drops the
    // mark without a word: the mark is put back once the key is done, and at the latest by
    // the key that takes it (eventFilter).
    QMetaObject::invokeMethod(this, &ListaDesplegable::MarcaPrimera, Qt::QueuedConnection);
  });
  connect(completa_, qOverload<const QString&>(&QCompleter::activated), this,
          &ListaDesplegable::Toma);
  if (flecha) {
    QAction* abre = caja->addAction(Flecha(caja), QLineEdit::TrailingPosition);
    abre->setObjectName(QStringLiteral("AbreLista"));
    abre->setToolTip(titulo);
    connect(abre, &QAction::triggered, this, &ListaDesplegable::Abre);
  }
}

QTableView* ListaDesplegable::Vista() const {
  return static_cast<QTableView*>(completa_->popup());
}

int ListaDesplegable::Filas() const {
  return filtro_->rowCount();
}

void ListaDesplegable::Toma(const QString& texto) {
  caja_->setText(texto);
  Filtra(QString());
  emit Elegida(texto);
}

void ListaDesplegable::Filtra(const QString& texto) {
  filtro_->PonTexto(texto);
}

QRect ListaDesplegable::Rectangulo() const {
  if (!ancla_ || ancla_ == caja_) return caja_->rect();
  return QRect(caja_->mapFrom(ancla_, QPoint(0, 0)), ancla_->size());
}

void ListaDesplegable::Abre() {
  if (!caja_->isEnabled() || caja_->isReadOnly()) return;
  emit Abierta();
  recorrida_ = false;
  tecleada_ = false;
  Filtra(QString());
  if (filtro_->rowCount() == 0) return;
  caja_->setFocus(Qt::PopupFocusReason);
  // Every entry; the box's text marks its own.
  completa_->setCompletionPrefix(caja_->text().trimmed());
  Primero();
  completa_->complete(Rectangulo());
  // An empty box marks nothing: Tab or Enter then take no entry the user never chose.
  if (caja_->text().trimmed().isEmpty()) Desmarca();
  // What is typed next replaces the box's text and narrows the list, never adds to it.
  caja_->selectAll();
}

void ListaDesplegable::CierraTomando() {
  QAbstractItemView* lista = completa_->popup();
  if (!lista->isVisible()) return;
  if (!recorrida_ && !lista->currentIndex().isValid()) MarcaPrimera();
  const QModelIndex marcada = lista->currentIndex();
  // The list opened on every entry and left as it was marks the box's own text; a free
  // text's mark is only a suggestion until the user goes to it.
  const bool toma = marcada.isValid() && (tecleada_ || recorrida_) && (!libre_ || recorrida_);
  const QString texto = toma ? marcada.sibling(marcada.row(), completa_->completionColumn())
                                   .data(completa_->completionRole())
                                   .toString()
                             : QString();
  lista->hide();
  if (toma) Toma(texto);
}

void CierraListaTomando(QWidget* foco) {
  // An editable combo box has the focus for its line edit, which the list belongs to.
  if (auto* combo = qobject_cast<QComboBox*>(foco); combo && combo->lineEdit())
    foco = combo->lineEdit();
  if (!foco) return;
  for (ListaDesplegable* l : foco->findChildren<ListaDesplegable*>(Qt::FindDirectChildrenOnly))
    l->CierraTomando();
}

void ListaDesplegable::Primero() {
  // This list's keys are seen before those of any other watcher of the pop-up (a grid's
  // end of edit), so that the mark they act on is already there.
  completa_->popup()->installEventFilter(this);
}

void ListaDesplegable::Desmarca() {
  QAbstractItemView* lista = completa_->popup();
  if (!lista->selectionModel()) return;
  lista->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
  lista->viewport()->update();
}

void ListaDesplegable::MarcaPrimera() {
  QAbstractItemView* lista = completa_->popup();
  if (!lista->isVisible() || !lista->selectionModel() || !tecleada_) return;
  // A free text is what was typed: no entry is marked until the user goes to one.
  if (libre_) return Desmarca();
  // The entry whose abbreviation begins with the text stays marked; else the first entry
  // left, the best answer to the text (FiltroLista), so that Enter and Tab take it.
  if (lista->currentIndex().isValid() || lista->model()->rowCount() == 0) return;
  lista->selectionModel()->setCurrentIndex(lista->model()->index(0, completa_->completionColumn()),
                                           QItemSelectionModel::NoUpdate);
  lista->scrollToTop();
  lista->viewport()->update();
}

void ListaDesplegable::RepiteClic(const QMouseEvent& raton) {
  const QPoint punto = raton.globalPosition().toPoint();
  // What lies under the pointer in the box's own window (a button of the panel, the OK of
  // its dialog), else in whatever window is there.
  QWidget* ventana = caja_->window();
  QWidget* destino = nullptr;
  if (ventana && ventana->isVisible() && ventana->rect().contains(ventana->mapFromGlobal(punto)))
    destino = ventana->childAt(ventana->mapFromGlobal(punto));
  if (!destino) destino = QApplication::widgetAt(punto);
  if (!destino || destino == completa_->popup() || completa_->popup()->isAncestorOf(destino))
    return;
  // A click on the box itself (or its arrow) only closes the list.
  if (destino == caja_ || caja_->isAncestorOf(destino) ||
      (ancla_ && (destino == ancla_ || ancla_->isAncestorOf(destino))))
    return;
  QPointer<QWidget> objetivo(destino);
  // The focus goes where the click puts it, as the desktop's own press would: the box's
  // text is ended there (a filter it types for is applied), and the widget clicked (a grid
  // under its viewport) takes the keys that follow.
  DaFocoAlClic(destino, destino->mapFromGlobal(punto));
  if (!objetivo || !objetivo->isVisible()) return;
  const QPointF local = destino->mapFromGlobal(raton.globalPosition());
  QMouseEvent pulsa(QEvent::MouseButtonPress, local, raton.globalPosition(), raton.button(),
                    raton.buttons(), raton.modifiers());
  QApplication::sendEvent(destino, &pulsa);
  if (!objetivo) return;
  QMouseEvent suelta(QEvent::MouseButtonRelease, local, raton.globalPosition(), raton.button(),
                     Qt::NoButton, raton.modifiers());
  QApplication::sendEvent(objetivo, &suelta);
}

bool ListaDesplegable::eventFilter(QObject* objeto, QEvent* evento) {
  QAbstractItemView* lista = completa_->popup();
  if (objeto == lista && evento->type() == QEvent::MouseButtonPress && lista->isVisible()) {
    const auto* raton = static_cast<QMouseEvent*>(evento);
    if (!lista->rect().contains(raton->position().toPoint())) {
      // The middle button on the box pastes into the text being typed, through the box's
      // own guard, as it does with the list closed: the list closes without taking its mark.
      if (raton->button() == Qt::MiddleButton &&
          caja_->rect().contains(caja_->mapFromGlobal(raton->globalPosition().toPoint()))) {
        lista->hide();
        const QPointF local = caja_->mapFromGlobal(raton->globalPosition());
        QMouseEvent pulsa(QEvent::MouseButtonPress, local, raton->globalPosition(),
                          raton->button(), raton->buttons(), raton->modifiers());
        QApplication::sendEvent(caja_, &pulsa);
        QMouseEvent suelta(QEvent::MouseButtonRelease, local, raton->globalPosition(),
                           raton->button(), Qt::NoButton, raton->modifiers());
        QApplication::sendEvent(caja_, &suelta);
        return true;
      }
      // A click outside closes the list and does what it clicked: one click, not two.
      CierraTomando();
      RepiteClic(*raton);
      return true;
    }
  }
  if (objeto == lista && evento->type() == QEvent::KeyPress && lista->isVisible()) {
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    switch (tecla) {
      case Qt::Key_Up:
      case Qt::Key_Down:
      case Qt::Key_Return:
      case Qt::Key_Enter:
      case Qt::Key_Tab:
      case Qt::Key_Backtab:
        if (!recorrida_ && !lista->currentIndex().isValid()) MarcaPrimera();
        break;
      default:
        break;
    }
    const QModelIndex marcada = lista->currentIndex();
    switch (tecla) {
      case Qt::Key_Up:
      case Qt::Key_Down:
        // The entry marked as the list narrowed is where the user already is: the first
        // arrow goes on from it (the completer would only select it).
        if (marcada.isValid() && lista->selectionModel()->selectedIndexes().isEmpty() &&
            static_cast<QKeyEvent*>(evento)->modifiers() == Qt::NoModifier) {
          const int fila = std::clamp(marcada.row() + (tecla == Qt::Key_Down ? 1 : -1), 0,
                                      lista->model()->rowCount() - 1);
          recorrida_ = true;
          lista->setCurrentIndex(marcada.sibling(fila, marcada.column()));
          return true;
        }
        recorrida_ = true;
        break;
      case Qt::Key_PageUp:
      case Qt::Key_PageDown:
      case Qt::Key_Home:
      case Qt::Key_End:
        recorrida_ = true;
        break;
      case Qt::Key_Return:
      case Qt::Key_Enter:
      case Qt::Key_Tab:
      case Qt::Key_Backtab:
        // A free text is what was typed: the entry the list marks as it narrows is only a
        // suggestion, taken when the user goes to it.
        if (libre_ && !recorrida_) {
          lista->hide();
          Filtra(QString());
          if (tecla == Qt::Key_Tab || tecla == Qt::Key_Backtab) {
            QKeyEvent tab(QEvent::KeyPress, tecla, static_cast<QKeyEvent*>(evento)->modifiers());
            QCoreApplication::sendEvent(caja_, &tab);
          }
          return true;
        }
        break;
      default:
        break;
    }
    if ((tecla == Qt::Key_Tab || tecla == Qt::Key_Backtab) && marcada.isValid()) {
      const QString texto = marcada.sibling(marcada.row(), completa_->completionColumn())
                                .data(completa_->completionRole())
                                .toString();
      lista->hide();
      Toma(texto);
      // The key goes on as a Tab: the focus moves to the next box.
      return false;
    }
  }
  if (objeto == caja_ || objeto == ancla_) {
    if (evento->type() == QEvent::ShortcutOverride && AbreLista(static_cast<QKeyEvent*>(evento))) {
      // No command of the window takes the key that opens the list.
      evento->accept();
      return true;
    }
    if (evento->type() == QEvent::KeyPress && AbreLista(static_cast<QKeyEvent*>(evento))) {
      Abre();
      return true;
    }
  }
  return QObject::eventFilter(objeto, evento);
}

CajaDesplegable::CajaDesplegable(QWidget* parent) : QComboBox(parent) {
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
}

void CajaDesplegable::PonEntradas(QAbstractItemModel* entradas, const QString& titulo) {
  const QString texto = currentText();
  if (lista_) {
    lista_->Completa()->popup()->hide();
    lineEdit()->setCompleter(nullptr);
    delete lista_;
    lista_ = nullptr;
  }
  lista_ = new ListaDesplegable(lineEdit(), entradas, 0, titulo, this, false);
  lista_->PonLibre(libre_);
  setToolTip(titulo);
  connect(lista_, &ListaDesplegable::Elegida, this, [this] {
    lineEdit()->setModified(true);
    emit Elegida();
  });
  connect(lista_, &ListaDesplegable::Abierta, this, &CajaDesplegable::ListaAbierta);
  setEditText(texto);
}

void CajaDesplegable::PonLibre(bool libre) {
  libre_ = libre;
  if (lista_) lista_->PonLibre(libre);
}

void CajaDesplegable::showPopup() {
  if (lista_) lista_->Abre();
}

void CajaDesplegable::hidePopup() {
  if (lista_) lista_->Completa()->popup()->hide();
  QComboBox::hidePopup();
}
