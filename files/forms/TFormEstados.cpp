#include "files/forms/TFormEstados.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <string>

#include "platform/qt/QtText.h"

namespace {

// Item-data roles under which FormCreate stores each state and EstadoDe reads it back; the two
// must use the same roles.
constexpr int kRolArchivo = Qt::UserRole;     // the file's own name, Windows-1252 bytes
constexpr int kRolNumero = Qt::UserRole + 1;  // its number
constexpr int kRolDatos = Qt::UserRole + 2;   // the data file it was listed for

QPushButton* Boton(QWidget* padre, const char* nombre, const char* texto) {
  auto* b = new QPushButton(plat::toQString(texto), padre);
  b->setObjectName(QString::fromLatin1(nombre));
  // Turned off so that no button becomes the default button when it takes focus.
  b->setAutoDefault(false);
  return b;
}

}  // namespace

TFormEstados::TFormEstados(QWidget* owner, TVentanasEstados* ventanas)
    : QDialog(owner), ventanas_(ventanas) {
  setObjectName(QStringLiteral("FormEstados"));
  setWindowTitle(plat::toQString("Estados anteriores"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  Label1 = new QLabel(plat::toQString("Fecha y hora de los archivos conservados"), this);
  Label1->setObjectName(QStringLiteral("Label1"));

  // Two columns: the items run down the first and go on in the second.
  ListBoxEstados = new QListWidget(this);
  ListBoxEstados->setObjectName(QStringLiteral("ListBoxEstados"));
  ListBoxEstados->setFlow(QListView::TopToBottom);
  ListBoxEstados->setWrapping(true);
  ListBoxEstados->setResizeMode(QListView::Adjust);
  ListBoxEstados->setUniformItemSizes(true);
  ListBoxEstados->setSelectionMode(QAbstractItemView::SingleSelection);
  Label1->setBuddy(ListBoxEstados);

  BRecuperar = Boton(this, "BRecuperar", "Recuperar");
  BCancelar = Boton(this, "BCancelar", "Cancelar");
  BBorrar = Boton(this, "BBorrar", "Borrar");
  BBorrartodos = Boton(this, "BBorrartodos", "Borrar todos");

  auto* botones = new QHBoxLayout;
  botones->addWidget(BRecuperar);
  botones->addWidget(BCancelar);
  botones->addStretch();
  botones->addWidget(BBorrar);
  botones->addWidget(BBorrartodos);
  auto* principal = new QVBoxLayout(this);
  principal->addWidget(Label1);
  principal->addWidget(ListBoxEstados, 1);
  principal->addLayout(botones);
  resize(520, 300);

  // "Recuperar" closes the dialog with OK once its handler has run.
  connect(BRecuperar, &QPushButton::clicked, this, [this] {
    BRecuperarClick();
    accept();
  });
  connect(BCancelar, &QPushButton::clicked, this, &QDialog::reject);
  connect(BBorrar, &QPushButton::clicked, this, &TFormEstados::BBorrarClick);
  connect(BBorrartodos, &QPushButton::clicked, this, &TFormEstados::BBorrartodosClick);

  FormCreate();
}

void TFormEstados::FormCreate() {
  ListBoxEstados->clear();
  const auto estados = ListaEstados();
  // When no list is returned, the box is simply left empty.
  if (!estados) return;
  for (const TEstado& e : *estados) {
    auto* item = new QListWidgetItem(plat::toQString(e.Texto()), ListBoxEstados);
    // The name is kept as raw bytes rather than as a QString, so it comes back byte for byte when
    // the state is rebuilt.
    item->setData(kRolArchivo,
                  QByteArray(e.Archivo.data(), static_cast<qsizetype>(e.Archivo.size())));
    item->setData(kRolNumero, e.Numero);
    item->setData(kRolDatos, QByteArray(e.Datos.data(), static_cast<qsizetype>(e.Datos.size())));
  }
}

// With single selection there is at most one; null when nothing is selected.
QListWidgetItem* TFormEstados::Seleccionado() const {
  const QList<QListWidgetItem*> seleccion = ListBoxEstados->selectedItems();
  return seleccion.isEmpty() ? nullptr : seleccion.front();
}

// The inverse of FormCreate: the three stored values are copied back into a fresh TEstado.
TEstado TFormEstados::EstadoDe(const QListWidgetItem* item) {
  TEstado e;
  const QByteArray archivo = item->data(kRolArchivo).toByteArray();
  e.Archivo.assign(archivo.constData(), static_cast<std::size_t>(archivo.size()));
  e.Numero = item->data(kRolNumero).toInt();
  const QByteArray datos = item->data(kRolDatos).toByteArray();
  e.Datos.assign(datos.constData(), static_cast<std::size_t>(datos.size()));
  return e;
}

void TFormEstados::BRecuperarClick() {
  // With nothing selected the handler does nothing, yet the dialog still closes with OK through
  // the connected lambda.
  const QListWidgetItem* item = Seleccionado();
  if (!item) return;
  RecuperaEstado(EstadoDe(item), ventanas_);
}

void TFormEstados::BBorrarClick() {
  QListWidgetItem* item = Seleccionado();
  if (!item) return;
  // The row is removed only when BorraEstado reports success, so a file that stays on disk stays
  // listed.
  if (BorraEstado(EstadoDe(item))) delete item;
}

void TFormEstados::BBorrartodosClick() {
  BorraEstados(-1);
  // Listed again rather than just emptied: a file that could not be deleted stays shown.
  FormCreate();
}

// Each cell gets half the viewport width, so a viewport of 500 pixels gives cells of 250 and two
// columns; the height is one text line plus 4. A zero width, as before the first layout, leaves
// the grid unchanged.
void TFormEstados::AjustaColumnas() {
  const int ancho = ListBoxEstados->viewport()->width() / 2;
  const int alto = ListBoxEstados->fontMetrics().height() + 4;
  if (ancho > 0) ListBoxEstados->setGridSize(QSize(ancho, alto));
}

void TFormEstados::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  AjustaColumnas();
}

void TFormEstados::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  AjustaColumnas();
}

// Returns the dialog's exec result, which is Accepted only when it was closed through "Recuperar".
int MuestraFormEstados(QWidget* owner, TVentanasEstados* ventanas,
                       const std::function<void(QWidget*)>& traduce) {
  TFormEstados dialogo(owner, ventanas);
  if (traduce) traduce(&dialogo);
  return dialogo.exec();
}
