/*
 * Builds the find-and-replace tool window and runs each search or replace through the Enlace
 * callbacks. Every click asks enlace_.destino for the current table and field, calls the
 * module-level search or replace function on them, and then calls enlace_.mostrar so the grid
 * shows the row reached. ultima_ records where the last search stopped, and BuscarSiguiente
 * compares it with the current state to decide whether the current row is searched again.
 * NuevaBusqueda clears ultima_ whenever the text, an option, the direction, the column or the
 * window's visibility changes. Message boxes hand the keyboard back to the search text, and
 * closing only hides the window.
 */
#include "dataentry/forms/TFormBuscar.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <initializer_list>

#include "dataentry/EdicionDatos.h"
#include "dataentry/TextosDialogos.h"
#include "dataentry/ValorTecleado.h"
#include "files/TablasTrabajo.h"
#include "model/Mensajes.h"
#include "model/Modelo.h"
#include "platform/MessageService.h"
#include "platform/Table.h"
#include "platform/qt/GuardaCaracteres.h"
#include "platform/qt/QtText.h"

namespace {

// Sets the object name from a Latin-1 literal and returns the same pointer, so a widget can be
// created, named and stored in one expression.
template <class T>
T* Nombrado(T* w, const char* nombre) {
  w->setObjectName(QString::fromLatin1(nombre));
  return w;
}

}  // namespace

// The widgets are created without a parent. They become children of this window when caja, the
// layout installed on this, takes in the layouts that hold them.
TFormBuscar::TFormBuscar(QWidget* owner, Enlace enlace)
    : QWidget(owner, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint), enlace_(std::move(enlace)) {
  setObjectName(QStringLiteral("FormBuscar"));
  setWindowTitle(QStringLiteral("Buscar"));

  LBuscarPor = Nombrado(new QLabel, "LBuscarPor");
  LBuscarPor->setProperty("tavimeroSinTraducir", true);
  LCampoBuscado = Nombrado(new QLabel, "LCampoBuscado");
  LCampoBuscado->setProperty("tavimeroSinTraducir", true);
  LResultado = Nombrado(new QLabel, "LResultado");
  LResultado->setProperty("tavimeroSinTraducir", true);
  LBuscar = Nombrado(new QLabel(QStringLiteral("Buscar:")), "LBuscar");
  TextoBuscar = Nombrado(new QLineEdit, "TextoBuscar");
  LReemplazar = Nombrado(new QLabel(QStringLiteral("Reemplazar:")), "LReemplazar");
  TextoReemplazar = Nombrado(new QLineEdit, "TextoReemplazar");
  plat::GuardaCaracteres(TextoReemplazar);
  // Until a column is searched, the widest field a grid shows (PonCampoBuscado).
  for (QLineEdit* e : {TextoBuscar, TextoReemplazar})
    plat::PonAncho(e, AnchoCampoTrabajo("asig", "PREF"));
  LBuscar->setBuddy(TextoBuscar);
  LReemplazar->setBuddy(TextoReemplazar);
  CBPalabraCompleta =
      Nombrado(new QCheckBox(QStringLiteral("Palabra completa")), "CBPalabraCompleta");
  CBMayoMin = Nombrado(new QCheckBox(QString::fromUtf8("May\xC3\xBAsculas o min\xC3\xBAsculas")),
                       "CBMayoMin");
  CBMayoMin->setChecked(true);

  // The two direction items have no caption: an arrow beside each shows the direction.
  RBDireccion = Nombrado(new QGroupBox(QString::fromUtf8("Direcci\xC3\xB3n")), "RBDireccion");
  RBAdelante = Nombrado(new QRadioButton, "RBAdelante");
  RBAtras = Nombrado(new QRadioButton, "RBAtras");
  RBAdelante->setChecked(true);
  auto* direccion = new QHBoxLayout(RBDireccion);
  // Builds a label holding a 16x16 pixmap of the style's standard arrow, so the arrow follows the
  // current widget style.
  auto flecha = [this](QStyle::StandardPixmap p) {
    auto* l = new QLabel;
    l->setPixmap(style()->standardIcon(p).pixmap(16, 16));
    return l;
  };
  direccion->addWidget(RBAdelante);
  direccion->addWidget(flecha(QStyle::SP_ArrowDown));
  direccion->addSpacing(12);
  direccion->addWidget(RBAtras);
  direccion->addWidget(flecha(QStyle::SP_ArrowUp));
  direccion->addStretch(1);

  BBusca = Nombrado(new QPushButton(QStringLiteral("&Buscar")), "BBusca");
  BReemplazar = Nombrado(new QPushButton(QStringLiteral("&Reemplazar")), "BReemplazar");
  BReemplazaTodo = Nombrado(new QPushButton(QStringLiteral("Reemplazar &todo")), "BReemplazaTodo");
  // Marks Buscar as the highlighted button. Enter in the text is wired to it separately below.
  BBusca->setDefault(true);

  auto* rejilla = new QGridLayout;
  rejilla->addWidget(LBuscarPor, 0, 0);
  rejilla->addWidget(LCampoBuscado, 0, 1);
  rejilla->addWidget(LBuscar, 1, 0);
  rejilla->addWidget(TextoBuscar, 1, 1);
  rejilla->addWidget(LReemplazar, 2, 0);
  rejilla->addWidget(TextoReemplazar, 2, 1);
  auto* opciones = new QVBoxLayout;
  opciones->addWidget(CBPalabraCompleta);
  opciones->addWidget(CBMayoMin);
  auto* medio = new QHBoxLayout;
  medio->addLayout(opciones);
  medio->addWidget(RBDireccion);
  auto* botones = new QHBoxLayout;
  botones->addStretch(1);
  botones->addWidget(BBusca);
  botones->addWidget(BReemplazar);
  botones->addWidget(BReemplazaTodo);
  auto* caja = new QVBoxLayout(this);
  caja->addLayout(rejilla);
  caja->addLayout(medio);
  // The result has a line of its own, wide enough for its longest text.
  caja->addWidget(LResultado);
  caja->addLayout(botones);

  // A new text, option or direction is a new search.
  connect(TextoBuscar, &QLineEdit::textChanged, LResultado, &QLabel::clear);
  connect(TextoBuscar, &QLineEdit::textChanged, this, [this] { NuevaBusqueda(); });
  // Switching direction toggles both radio buttons, so NuevaBusqueda runs twice. That is harmless,
  // since it only clears a flag.
  for (QAbstractButton* b :
       std::initializer_list<QAbstractButton*>{CBPalabraCompleta, CBMayoMin, RBAdelante, RBAtras})
    connect(b, &QAbstractButton::toggled, this, [this] { NuevaBusqueda(); });
  TraduceTextos();
  connect(BBusca, &QPushButton::clicked, this, [this] { BBuscaClick(); });
  // Enter in the text searches, as the default button of a dialog would.
  connect(TextoBuscar, &QLineEdit::returnPressed, BBusca, &QPushButton::click);
  connect(BReemplazar, &QPushButton::clicked, this, [this] { BReemplazarClick(); });
  connect(BReemplazaTodo, &QPushButton::clicked, this, [this] { ReemplazaTodo0Click(); });
  // Sizes the window after the translated texts are in place, because the result label's width
  // depends on them.
  AjustaTamano();
}

// Gives LResultado a minimum width equal to the wider of the two result messages plus 2 pixels,
// and the height of one line, so showing a message never changes the layout. The window is then
// fixed to its size hint, at least 420 wide: a hint of 380x200 gives 420x200, and 450x200 stays as
// it is.
void TFormBuscar::AjustaTamano() {
  const TextosDialogos t = LeeTextosDialogos();
  int ancho = 0;
  for (const std::string* s : {&t.NoCoinciden, &t.NoMasCoinciden})
    ancho = std::max(ancho, LResultado->fontMetrics().horizontalAdvance(plat::toQString(*s)));
  LResultado->setMinimumWidth(ancho + 2);
  LResultado->setMinimumHeight(LResultado->fontMetrics().height());
  // A previous setFixedSize pinned both the minimum and maximum sizes. Releasing them lets the new
  // sizeHint be applied.
  setMinimumSize(0, 0);
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  setFixedSize(sizeHint().expandedTo(QSize(420, 0)));
}

void TFormBuscar::TraduceTextos() {
  const TextosDialogos t = LeeTextosDialogos();
  LBuscarPor->setText(plat::toQString(t.BuscarPor));
  LBuscarPor->setBuddy(TextoBuscar);
  QString caracteres = plat::toQString(t.BuscarCaracteres);
  // A placeholder shows '&' literally rather than as an accelerator marker, so a text such as
  // "&Texto" is shown as "Texto".
  caracteres.remove(QLatin1Char('&'));
  TextoBuscar->setPlaceholderText(caracteres);
  LResultado->clear();
  // Skipped while LCampoBuscado is still null. Otherwise the fixed size is recomputed, because the
  // new language's result texts may differ in length.
  if (LCampoBuscado) AjustaTamano();
}

void TFormBuscar::PonCampoBuscado(const QString& titulo) {
  // Only a different title clears the result and restarts the search. Calling this repeatedly for
  // the same column lets a repeated search keep going.
  if (LCampoBuscado->text() != titulo) {
    LResultado->clear();
    NuevaBusqueda();
  }
  LCampoBuscado->setText(titulo);
  // Both texts are as wide as the field searched: a longer one finds nothing and goes
  // nowhere.
  const Destino d = enlace_.destino ? enlace_.destino() : Destino{};
  // Without a table or field, the widths stay as they were, which at first is the width set in the
  // constructor.
  if (d.tabla && !d.campo.empty())
    for (QLineEdit* e : {TextoBuscar, TextoReemplazar})
      plat::PonAncho(e, AnchoAlTeclear(*d.tabla, d.campo));
}

OpcionesBusqueda TFormBuscar::Opciones() const {
  // The braces follow OpcionesBusqueda's member order: the case box, then whole word, then
  // forward. Forward is true unless Atrás is checked, so a search goes forward unless that button
  // is set.
  return {CBMayoMin->isChecked(), CBPalabraCompleta->isChecked(), !RBAtras->isChecked()};
}

void TFormBuscar::FinalLista() {
  const std::string texto =
      TextoMensaje("SFinalLista", "Se ha llegado al final de la lista", BufMensaje, TamBufMensaje);
  plat::showMessage(texto, TituloAtencion, plat::MsgIcon::None, plat::MsgButtons::Ok);
  // The user goes on searching: the keys come back here, not to the window behind.
  if (isVisible()) TomaElTeclado();
}

int TFormBuscar::BuscarSiguiente() {
  const Destino d = enlace_.destino ? enlace_.destino() : Destino{};
  // Returns 0, which callers treat as nothing found, without searching when the shown tab has no
  // grid or no column is selected.
  if (!d.tabla || d.campo.empty()) return 0;
  const std::string texto = plat::fromQString(TextoBuscar->text());
  const OpcionesBusqueda op = Opciones();
  // The row the user is on is searched too, unless the last search stopped there.
  const bool sigue = ultima_.valida && ultima_.tabla == d.tabla && ultima_.campo == d.campo &&
                     ultima_.texto == texto && ultima_.posicion == d.tabla->position();
  const int r = ::BuscarSiguiente(*d.tabla, d.campo, texto, op, !sigue);
  // Stores the cursor position as the search left it. For example, on row 5 with a fresh search,
  // row 5 is searched and, if it matches, stored. A second click with nothing changed then finds
  // sigue true and starts after row 5. The options are not compared here, because toggling any of
  // them already clears valida.
  ultima_ = {true, d.tabla, d.campo, texto, d.tabla->position()};
  // The grid is told to show the field even when nothing was found, so it follows wherever the
  // cursor was left.
  if (enlace_.mostrar) enlace_.mostrar(d.campo);
  return r;
}

void TFormBuscar::BBuscaClick() {
  // A non-zero result means a row was found. The stale message is cleared and no dialog appears.
  if (BuscarSiguiente()) {
    LResultado->clear();
    return;
  }
  // Whether the column holds the text anywhere: none at all, or none further on.
  const Destino d = enlace_.destino ? enlace_.destino() : Destino{};
  const TextosDialogos t = LeeTextosDialogos();
  const bool alguna =
      d.tabla && !d.campo.empty() &&
      HayCoincidencia(*d.tabla, d.campo, plat::fromQString(TextoBuscar->text()), Opciones());
  // Searches the whole column independently of position. This tells "no matches at all" apart from
  // "no more matches further on".
  LResultado->setText(plat::toQString(alguna ? t.NoMasCoinciden : t.NoCoinciden));
  FinalLista();
}

void TFormBuscar::BReemplazarClick() {
  const Destino d = enlace_.destino ? enlace_.destino() : Destino{};
  if (!d.tabla || d.campo.empty()) return;
  const int r = Reemplazar(*d.tabla, d.campo, plat::fromQString(TextoBuscar->text()),
                           plat::fromQString(TextoReemplazar->text()), Opciones(),
                           enlace_.trasEdicion, d.fija);
  if (enlace_.mostrar) enlace_.mostrar(d.campo);
  if (r == 0) FinalLista();
  if (r == -2) AvisaFijas(d, 1);
}

void TFormBuscar::ReemplazaTodo0Click() {
  const Destino d = enlace_.destino ? enlace_.destino() : Destino{};
  if (!d.tabla || d.campo.empty()) return;
  int saltadas = 0;
  // The return value is unused. Only the count of skipped rows written into saltadas is reported,
  // and only when at least one was skipped.
  ReemplazarTodo(*d.tabla, d.campo, plat::fromQString(TextoBuscar->text()),
                 plat::fromQString(TextoReemplazar->text()), Opciones(), enlace_.trasEdicion,
                 d.fija, &saltadas);
  if (enlace_.mostrar) enlace_.mostrar(d.campo);
  if (saltadas > 0) AvisaFijas(d, saltadas);
}

void TFormBuscar::AvisaFijas(const Destino& d, int filas) {
  // Picks the singular message key when filas is 1 and the plural one otherwise. For example, 3
  // gives the plural text with 3 formatted into its %d.
  const std::string formato =
      filas == 1 ? TextoMensaje("SReemplazoFija",
                                "No se ha cambiado %d fila que no se puede modificar.",
                                BufMensaje, TamBufMensaje)
                 : TextoMensaje("SReemplazoFijas",
                                "No se han cambiado %d filas que no se pueden modificar.",
                                BufMensaje, TamBufMensaje);
  // The result is formatted into a local buffer of the same size as the message buffer before
  // being copied into a std::string.
  char buf[TamBufMensaje];
  FormateaMensaje(buf, TamBufMensaje, formato.c_str(), filas);
  std::string texto = buf;
  // The names' lock is what keeps an abbreviation: the user is told where it is set.
  if (ImpedirCambiarNombres && d.campo == "ABREV") texto += "\n\n" + TextoNombresBloqueados();
  plat::showMessage(texto, TituloAtencion, plat::MsgIcon::Exclamation, plat::MsgButtons::Ok);
  // Takes the keyboard only when the window is still shown, so a hidden window never steals focus.
  if (isVisible()) TomaElTeclado();
}

void TFormBuscar::TomaElTeclado() {
  activateWindow();
  TextoBuscar->setFocus(Qt::ActiveWindowFocusReason);
  TextoBuscar->selectAll();
}

void TFormBuscar::keyPressEvent(QKeyEvent* event) {
  // Only a bare Escape closes the window, which closeEvent turns into a hide. Escape with a
  // modifier and every other key go to the default handling.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void TFormBuscar::showEvent(QShowEvent* event) {
  // Shown again: the user may have moved in the grid meanwhile.
  NuevaBusqueda();
  QWidget::showEvent(event);
}

void TFormBuscar::closeEvent(QCloseEvent* event) {
  // Closing only hides: the next Buscar shows the texts and options as they were. The
  // keyboard goes back to the window the search was made over.
  event->ignore();
  hide();
  // With no owner widget, nothing is activated. Otherwise the owner's top-level window gets the
  // keyboard.
  if (QWidget* dueno = parentWidget()) dueno->window()->activateWindow();
}
