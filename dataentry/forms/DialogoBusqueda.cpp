#include "dataentry/forms/DialogoBusqueda.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "dataentry/Busqueda.h"
#include "dataentry/TextosDialogos.h"
#include "dataentry/ValorTecleado.h"
#include "dataentry/forms/NavegadorDatos.h"
#include "model/Mensajes.h"
#include "platform/qt/GuardaCaracteres.h"
#include "platform/qt/QtText.h"
#include "platform/qt/TableModel.h"

namespace {

std::string Texto(const char* clave, const char* defecto) {
  char buf[TamBufMensaje];
  return TextoMensaje(clave, defecto, buf, sizeof buf);
}

// A widget whose caption comes from a language key, not from the form's captions.
template <class T>
T* DeClave(T* w, const char* nombre) {
  w->setObjectName(QString::fromLatin1(nombre));
  w->setProperty("tavimeroSinTraducir", true);
  return w;
}

}  // namespace

DialogoBusqueda::DialogoBusqueda(const BusquedaNav& busqueda, plat::Cursor& tabla, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QString::fromStdString(busqueda.nombre));
  // The caption is the language file's text for this search, set by whoever opens it.
  setProperty("tavimeroTituloEnCodigo", true);
  setWindowTitle(plat::toQString(busqueda.titulo ? busqueda.titulo() : std::string()));
  resize(520, 380);

  // A list of its own over the table's file: ordering it by the field searched leaves the
  // window's table where it is until the user accepts.
  if (const plat::Database* base = tabla.database()) lista_.setDatabase(base);
  lista_.setTableName(tabla.tableName());
  if (!tabla.database()) lista_.setTablePath(tabla.filePath());
  std::vector<plat::DeclaredField> columnas;
  if (tabla.isOpen() && lista_.open()) {
    for (const auto& [campo, titulo] : busqueda.columnas)
      if (lista_.fieldIndex(campo) >= 0) {
        columnas.push_back({campo, titulo, false, 0});
        campos_.push_back(campo);
      }
    if (!columnas.empty()) lista_.declareFields(columnas);
    if (busqueda.oculta) {
      lista_.setFilter(
          [oculta = busqueda.oculta](const plat::RecordView& v) { return !oculta(v); });
      lista_.setFiltered(true);
    }
  }
  enTodas_ = busqueda.enTodas;

  const TextosDialogos textos = LeeTextosDialogos();
  LBuscarPor = DeClave(new QLabel(plat::toQString(textos.BuscarPor)), "LBuscarPor");
  CBBuscarPor = DeClave(new QComboBox, "CBBuscarPor");
  for (const plat::DeclaredField& c : columnas) {
    QString t = plat::toQString(c.title.empty() ? c.name : c.title);
    t.replace(QLatin1Char('~'), QLatin1Char(' '));
    CBBuscarPor->addItem(t);
  }
  LBuscarPor->setBuddy(CBBuscarPor);
  LBuscarCar = DeClave(new QLabel(plat::toQString(textos.BuscarCaracteres)), "LBuscarCar");
  EdBuscar = DeClave(new QLineEdit, "EdBuscar");
  LBuscarCar->setBuddy(EdBuscar);

  RejillaBusqueda = DeClave(new QTableView, "RejillaBusqueda");
  modelo_ = new plat::TableModel(&lista_, RejillaBusqueda);
  modelo_->setReadOnly(true);
  RejillaBusqueda->setModel(modelo_);
  RejillaBusqueda->setSelectionBehavior(QAbstractItemView::SelectRows);
  // A selected row leaves the column titles as they are, as in every other grid.
  RejillaBusqueda->horizontalHeader()->setHighlightSections(false);
  RejillaBusqueda->setSelectionMode(QAbstractItemView::SingleSelection);
  RejillaBusqueda->setEditTriggers(QAbstractItemView::NoEditTriggers);
  RejillaBusqueda->verticalHeader()->hide();
  RejillaBusqueda->verticalHeader()->setDefaultSectionSize(RejillaBusqueda->fontMetrics().height() +
                                                           6);
  RejillaBusqueda->setWordWrap(false);
  RejillaBusqueda->horizontalHeader()->setStretchLastSection(true);
  RejillaBusqueda->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  RejillaBusqueda->setTabKeyNavigation(false);

  BAceptar = DeClave(new QPushButton(plat::toQString(Texto("SwwAceptar", "&Aceptar"))), "BAceptar");
  BCancelar =
      DeClave(new QPushButton(plat::toQString(Texto("SCancelar", "Cancelar"))), "BCancelar");
  BAceptar->setDefault(true);
  BCancelar->setAutoDefault(false);

  auto* arriba = new QGridLayout;
  arriba->addWidget(LBuscarPor, 0, 0);
  arriba->addWidget(CBBuscarPor, 0, 1);
  arriba->addWidget(LBuscarCar, 1, 0);
  arriba->addWidget(EdBuscar, 1, 1);
  arriba->setColumnStretch(1, 1);
  auto* botones = new QHBoxLayout;
  botones->addStretch(1);
  botones->addWidget(BAceptar);
  botones->addWidget(BCancelar);
  auto* todo = new QVBoxLayout(this);
  todo->addLayout(arriba);
  todo->addWidget(RejillaBusqueda, 1);
  todo->addLayout(botones);

  connect(BAceptar, &QPushButton::clicked, this, &QDialog::accept);
  connect(BCancelar, &QPushButton::clicked, this, &QDialog::reject);
  connect(RejillaBusqueda, &QTableView::doubleClicked, this, &QDialog::accept);
  connect(CBBuscarPor, &QComboBox::currentIndexChanged, this, &DialogoBusqueda::PorCampo);
  connect(EdBuscar, &QLineEdit::textEdited, this, &DialogoBusqueda::Busca);
  EdBuscar->installEventFilter(this);
  connect(RejillaBusqueda->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& i, const QModelIndex&) {
            if (i.isValid() && lista_.isOpen() && i.row() != lista_.position())
              lista_.moveTo(i.row());
          });
  connect(modelo_, &plat::TableModel::currentRowChanged, this, [this] { Muestra(); });

  // Searched first: the first column the table has an index on, else the first.
  int inicial = 0;
  for (int i = static_cast<int>(campos_.size()) - 1; i >= 0; --i)
    if (!IndiceDeCampo(lista_, campos_[static_cast<std::size_t>(i)]).empty()) inicial = i;
  CBBuscarPor->setCurrentIndex(inicial);
  PorCampo(inicial);
  // The list opens on the window's current row.
  if (lista_.isOpen() && tabla.state() == plat::CursorState::Browse && !tabla.isEmpty())
    lista_.gotoBookmark(tabla.bookmark());
  modelo_->reload();
  Muestra();
  AjustaAncho();
  EdBuscar->setFocus();
}

void DialogoBusqueda::AjustaAncho() {
  if (!lista_.isOpen()) return;
  // Every column as wide as its widest value or its title, so that no name is cut or
  // wrapped, and the window wide enough for them all.
  const QFontMetrics letra(RejillaBusqueda->font());
  const QFontMetrics cabecera(RejillaBusqueda->horizontalHeader()->font());
  const int margen = 2 * RejillaBusqueda->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 12;
  int total = 0;
  for (int c = 0; c < modelo_->columnCount(); ++c) {
    int ancho = cabecera.horizontalAdvance(modelo_->headerData(c, Qt::Horizontal).toString());
    for (int r = 0; r < modelo_->rowCount(); ++r)
      ancho = std::max(ancho, letra.horizontalAdvance(modelo_->index(r, c).data().toString()));
    total += ancho + margen;
  }
  int m = 0, izquierda = 0, derecha = 0;
  if (layout()) layout()->getContentsMargins(&izquierda, &m, &derecha, &m);
  const int ancho = total + 2 * RejillaBusqueda->frameWidth() +
                    RejillaBusqueda->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + izquierda +
                    derecha;
  if (ancho > width()) resize(ancho, height());
}

DialogoBusqueda::~DialogoBusqueda() {
  // The model listens to the list: it goes first.
  delete RejillaBusqueda;
  RejillaBusqueda = nullptr;
}

bool DialogoBusqueda::eventFilter(QObject* objeto, QEvent* evento) {
  // The arrows and page keys typed among the characters move the list.
  if (objeto == EdBuscar && evento->type() == QEvent::KeyPress && RejillaBusqueda) {
    switch (static_cast<QKeyEvent*>(evento)->key()) {
      case Qt::Key_Up:
      case Qt::Key_Down:
      case Qt::Key_PageUp:
      case Qt::Key_PageDown:
        QApplication::sendEvent(RejillaBusqueda, evento);
        return true;
      default:
        break;
    }
  }
  return QDialog::eventFilter(objeto, evento);
}

std::string DialogoBusqueda::CampoBuscado() const {
  const int i = CBBuscarPor->currentIndex();
  return i >= 0 && i < static_cast<int>(campos_.size()) ? campos_[static_cast<std::size_t>(i)]
                                                        : std::string();
}

plat::Bookmark DialogoBusqueda::Elegida() const {
  return lista_.isOpen() && !lista_.isEmpty() ? lista_.bookmark() : plat::Bookmark{};
}

void DialogoBusqueda::PorCampo(int) {
  if (!lista_.isOpen()) return;
  // The text is as wide as the field searched (or the widest of them, when a text not found
  // in it is looked for in the others): a longer one finds no row.
  int ancho = AnchoAlTeclear(lista_, CampoBuscado());
  for (const std::string& c : campos_)
    if (enTodas_) ancho = std::max(ancho, AnchoAlTeclear(lista_, c));
  plat::PonAncho(EdBuscar, ancho);
  // The list in the order of the field searched, where the table has an index on it.
  if (const std::string indice = IndiceDeCampo(lista_, CampoBuscado());
      !indice.empty() && indice != lista_.indexName())
    lista_.setIndexName(indice);
  modelo_->reload();
  if (!EdBuscar->text().isEmpty()) Busca(EdBuscar->text());
  Muestra();
}

void DialogoBusqueda::Busca(const QString& texto) {
  if (!lista_.isOpen()) return;
  const std::string buscado = plat::fromQString(texto);
  bool hallada = BuscaComienzo(lista_, CampoBuscado(), buscado);
  for (std::size_t c = 0; !hallada && enTodas_ && c < campos_.size(); ++c)
    hallada = campos_[c] != CampoBuscado() && BuscaComienzo(lista_, campos_[c], buscado);
  if (!hallada) QApplication::beep();
  Muestra();
}

void DialogoBusqueda::Muestra() {
  if (!RejillaBusqueda || !lista_.isOpen()) return;
  const int fila = lista_.position();
  if (fila < 0) return;
  const QModelIndex i = modelo_->index(fila, 0);
  if (RejillaBusqueda->currentIndex().row() != fila) RejillaBusqueda->setCurrentIndex(i);
  RejillaBusqueda->scrollTo(i);
}
