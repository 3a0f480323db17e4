#include "solution/forms/TCajaBusqueda.h"

#include <QCompleter>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "files/Errores.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/Table.h"
#include "platform/Text.h"
#include "platform/qt/AltoFilas.h"
#include "platform/qt/ListaAbierta.h"
#include "platform/qt/QtText.h"

namespace {

QString Campo(const char* texto, std::size_t ancho) {
  return plat::toQString(plat::fieldView(texto, ancho)).trimmed();
}

// A list of the box: its columns under their titles, and above them the caption of what it
// lists. Whoever opens it sizes it for its rows alone; it grows by the caption and the
// titles when it shows.
class TVistaTitulada : public QTableView {
 public:
  explicit TVistaTitulada(QWidget* padre = nullptr) : QTableView(padre) {
    rotulo_ = new QLabel(this);
    rotulo_->setObjectName(QStringLiteral("TituloLista"));
    // The caption comes from the language file where the box is made.
    rotulo_->setProperty("tavimeroSinTraducir", true);
    rotulo_->setIndent(4);
    rotulo_->setAutoFillBackground(true);
    rotulo_->setBackgroundRole(QPalette::Window);
    QFont negrita = rotulo_->font();
    negrita.setBold(true);
    rotulo_->setFont(negrita);
    rotulo_->hide();
    verticalHeader()->hide();
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setShowGrid(false);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    horizontalHeader()->setHighlightSections(false);
    plat::FilasDeUnaLinea(*this);
  }
  // Whoever sizes the list counts rows of the height they have.
  int sizeHintForRow(int) const override { return verticalHeader()->defaultSectionSize(); }
  void PonTitulo(const QString& titulo) {
    rotulo_->setText(titulo);
    rotulo_->setVisible(!titulo.isEmpty());
    updateGeometries();
  }
  QLabel* Rotulo() const { return rotulo_; }
  // What the caption and the titles take above the rows.
  int AltoEncima() const {
    const int titulos = horizontalHeader()->isHidden()
                            ? 0
                            : std::max(horizontalHeader()->minimumHeight(),
                                       horizontalHeader()->sizeHint().height());
    return AltoRotulo() + titulos;
  }

 protected:
  void updateGeometries() override {
    // The margins set here lay the view out again, which comes back here: once is enough.
    if (ajustando_) return;
    ajustando_ = true;
    Dispone();
    ajustando_ = false;
  }
  void Dispone() {
    QTableView::updateGeometries();
    const int alto = AltoRotulo();
    if (alto == 0) return;
    const QMargins m = viewportMargins();
    setViewportMargins(m.left(), m.top() + alto, m.right(), m.bottom());
    const QRect vista = viewport()->geometry();
    if (!horizontalHeader()->isHidden())
      horizontalHeader()->setGeometry(vista.left(), vista.top() - m.top(), vista.width(), m.top());
    rotulo_->setGeometry(frameWidth(), frameWidth(), width() - 2 * frameWidth(), alto);
  }
  void showEvent(QShowEvent* e) override {
    QTableView::showEvent(e);
    // The drop-down list lies in its own frame, sized for its rows when it opens.
    if (!e->spontaneous() && !isWindow()) Agranda(window());
  }
  void resizeEvent(QResizeEvent* e) override {
    QTableView::resizeEvent(e);
    // What typing finds is a window of its own, sized for its rows at every keystroke.
    if (isWindow() && height() != altoPuesto_) Agranda(this);
  }

 private:
  int AltoRotulo() const { return rotulo_->isHidden() ? 0 : rotulo_->sizeHint().height() + 2; }
  void Agranda(QWidget* ventana) {
    const int extra = AltoEncima();
    if (extra == 0 || !ventana) return;
    QRect g = ventana->geometry();
    g.setHeight(g.height() + extra);
    // Kept on the screen: a list that would run off its bottom goes up.
    if (const QScreen* pantalla = ventana->screen()) {
      const QRect util = pantalla->availableGeometry();
      if (g.bottom() > util.bottom()) g.moveBottom(util.bottom());
    }
    if (ventana == this) altoPuesto_ = g.height();
    ventana->setGeometry(g);
  }

  QLabel* rotulo_;
  bool ajustando_ = false;
  int altoPuesto_ = -1;  // the height this list gave itself last
};

}  // namespace

TCajaBusqueda::TCajaBusqueda(QWidget* parent, int ancho) : QComboBox(parent) {
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
  setMinimumContentsLength(ancho);
  setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  setModel(new QStandardItemModel(this));
  auto* vista = new TVistaTitulada(this);
  vista->horizontalHeader()->hide();
  setView(vista);
  // The completer looks through a hidden column that joins every column of the row, so a
  // name finds its abbreviation; the box's own handler then makes that row current.
  QCompleter* c = completer();
  c->setCompletionMode(QCompleter::PopupCompletion);
  c->setFilterMode(Qt::MatchContains);
  c->setCaseSensitivity(Qt::CaseInsensitive);
  // What typing finds shows as the drop-down list does: the same columns and caption.
  auto* emergente = new TVistaTitulada;
  emergente->horizontalHeader()->hide();
  emergente->setEditTriggers(QAbstractItemView::NoEditTriggers);
  c->setPopup(emergente);
  plat::EscapeDevuelveTexto(lineEdit(), c);
  auto ajusta = [this] { AjustaColumnas(); };
  connect(emergente->model(), &QAbstractItemModel::modelReset, this, ajusta);
  connect(emergente->model(), &QAbstractItemModel::layoutChanged, this, ajusta);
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
  // Sizing the columns measures every entry: a panel refreshed at every click puts the same
  // hundred rows again, and that alone took most of the click.
  if (filas == filas_ && m->rowCount() == filas.size()) {
    setCurrentIndex(-1);
    setEditText(texto);
    return;
  }
  filas_ = filas;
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
  if (!titulos_.isEmpty()) m->setHorizontalHeaderLabels(titulos_);
  AjustaColumnas();
  setCurrentIndex(-1);
  setEditText(texto);
}

void TCajaBusqueda::AjustaColumnas() {
  // Both lists are as wide as their entries, whatever the width of the box: a list as
  // narrow as the box would cut every name. Each column as wide as its title and its
  // widest entry of the whole list; the joined search column stays hidden.
  auto* v = qobject_cast<QTableView*>(view());
  auto* emergente = qobject_cast<QTableView*>(completer()->popup());
  if (!v) return;
  for (int k = 0; k <= columnas_; ++k) v->setColumnHidden(k, k == columnas_);
  v->resizeColumnsToContents();
  int ancho = 2 * v->frameWidth() + v->verticalScrollBar()->sizeHint().width();
  for (int k = 0; k < columnas_; ++k) {
    if (!v->horizontalHeader()->isHidden())
      v->setColumnWidth(k, std::max(v->columnWidth(k), v->horizontalHeader()->sectionSizeHint(k)));
    ancho += v->columnWidth(k);
  }
  v->setMinimumWidth(ancho);
  if (!emergente) return;
  for (int k = 0; k <= columnas_; ++k) {
    emergente->setColumnHidden(k, k == columnas_);
    if (k < columnas_) emergente->setColumnWidth(k, v->columnWidth(k));
  }
  emergente->setMinimumWidth(ancho);
}

void TCajaBusqueda::PonTitulos(const QStringList& titulos) {
  if (conTitulos_ && titulos == titulos_) return;
  conTitulos_ = true;
  titulos_ = titulos;
  static_cast<QStandardItemModel*>(model())->setHorizontalHeaderLabels(titulos);
  const bool con = !titulos.isEmpty();
  for (QAbstractItemView* lista : {view(), completer()->popup()})
    if (auto* t = qobject_cast<QTableView*>(lista)) t->horizontalHeader()->setVisible(con);
  AjustaColumnas();
}

void TCajaBusqueda::PonTitulo(const QString& titulo) {
  titulo_ = titulo;
  setToolTip(titulo);
  setAccessibleName(titulo);
  for (QAbstractItemView* lista : {view(), completer()->popup()})
    if (auto* t = dynamic_cast<TVistaTitulada*>(lista)) t->PonTitulo(titulo);
}

QStringList TCajaBusqueda::TitulosDe(bool grupos) {
  auto m = [](const char* clave, const char* defecto) {
    return plat::toQString(TextoDeMensaje(clave, defecto));
  };
  if (grupos)
    return {m("SAbrev", "Abrev"), m("STurno", "Turno"), m("SNivel", "Nivel"), m("SCurso", "Curso"),
            m("SGrupo", "Grupo")};
  return {m("SAbrev", "Abrev"), m("SNombre", "Nombre")};
}

QList<QStringList> TCajaBusqueda::FilasDeNombres() {
  std::vector<const TNomAsig*> nombres;
  for (int32_t i = 0; NomAsigs && i < NumNomAsigs; ++i)
    if (NomAsigs[i].id != Ninguno) nombres.push_back(&NomAsigs[i]);
  // The model keeps the names in the order the lines first used them; the lists show them
  // as the list table does, by abbreviation.
  std::stable_sort(nombres.begin(), nombres.end(), [](const TNomAsig* a, const TNomAsig* b) {
    return plat::lessSpanish1252(plat::fieldView(a->ABREV, sizeof a->ABREV),
                                 plat::fieldView(b->ABREV, sizeof b->ABREV));
  });
  QList<QStringList> filas;
  for (const TNomAsig* n : nombres)
    filas << QStringList{Campo(n->ABREV, sizeof n->ABREV), Campo(n->NOMBRE, sizeof n->NOMBRE)};
  return filas;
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
  std::vector<const TEntidad*> entidades;
  for (int32_t i = 0; tabla && i < numero; ++i)
    if (tabla[i].id != Ninguno) entidades.push_back(&tabla[i]);
  // By abbreviation, as their list tables show them.
  std::stable_sort(entidades.begin(), entidades.end(), [](const TEntidad* a, const TEntidad* b) {
    return plat::lessSpanish1252(plat::fieldView(a->ABREV, sizeof a->ABREV),
                                 plat::fieldView(b->ABREV, sizeof b->ABREV));
  });
  QList<QStringList> filas;
  for (const TEntidad* x : entidades) {
    const TEntidad& e = *x;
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
