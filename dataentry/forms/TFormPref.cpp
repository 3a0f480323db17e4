/*
 * Shows and edits one owner's weekly code grid and condition text, forwarding every change to the
 * rules in Preferencias.h. ModeloPref maps each row (hour) and column (day half) through
 * PosicionCuadro to a slot of the editor's shown grid, and RejillaPref sends typed keys to
 * TeclaCelda instead of opening a cell editor. A double-click opens a one-character editor whose
 * code reaches EscribeCodigo through the CodigoEditado signal. Carga or SinDueno sets the owner,
 * and Actualiza then redraws the caption, the text box, the counts and the whole grid. The text
 * box is stored when it loses the focus or when Confirma runs.
 */
#include "dataentry/forms/TFormPref.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>

#include "files/modulo.h"
#include "model/Mensajes.h"
#include "model/Modelo.h"
#include "platform/MessageService.h"
#include "platform/Table.h"
#include "platform/qt/GuardaCaracteres.h"
#include "platform/qt/MemoLimitado.h"
#include "platform/qt/Pitido.h"
#include "platform/qt/QtText.h"

TFormPref* FormPref = nullptr;

namespace {

// A stored colour keeps red in its low byte, then green, then blue in bits 16 to 23; for example
// 0xFF0000 gives pure blue.
QColor Color(uint32_t c) {
  return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                static_cast<int>((c >> 16) & 0xFF));
}

// The fixed letters over the columns: each day pair shows the day's first two letters.
constexpr const char* kLetrasColumnas[] = {"L", "u", "M", "a", "M", "i", "J",
                                           "u", "V", "i", "S", "a", "D", "o"};
// Seven days, two half-hour columns each.
constexpr int kColumnas = 14;
constexpr int kAnchoColumna = 22;

// Bold monospace, shared by the grid, the text box and the legend. The family list falls back to
// the second font where the first is missing.
QFont FuenteRejilla() {
  QFont f(QStringLiteral("Courier New"));
  f.setStyleHint(QFont::Monospace);
  f.setFamilies({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")});
  f.setBold(true);
  return f;
}

}  // namespace

// --- ModeloPref ---

ModeloPref::ModeloPref(TEditorPref& editor, QObject* parent)
    : QAbstractTableModel(parent), e_(editor), horas_(NumHoras) {}

// A flat table: an index with a parent has no children.
int ModeloPref::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : horas_;
}

int ModeloPref::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumnas;
}

QVariant ModeloPref::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  // A cell that maps outside the week shows nothing at all, not even a colour.
  const int slot = PosicionCuadro(index.row(), index.column());
  if (slot < 0 || slot >= CeldasSemana) return {};
  const char c = e_.CuadroMostrado[slot];
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      // Code 0 is an empty cell and shows no letter.
      return c ? QString(QChar::fromLatin1(c)) : QString();
    case Qt::BackgroundRole:
      return Color(ColoresCodigo(c).fondo);
    case Qt::ForegroundRole:
      return Color(ColoresCodigo(c).texto);
    case Qt::TextAlignmentRole:
      return static_cast<int>(Qt::AlignCenter);
    default:
      return {};
  }
}

QVariant ModeloPref::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Horizontal)
    return section >= 0 && section < kColumnas ? QString::fromLatin1(kLetrasColumnas[section])
                                               : QVariant();
  // Rows are numbered from 1, so row 0 is headed "1".
  return QString::number(section + 1);
}

Qt::ItemFlags ModeloPref::flags(const QModelIndex& index) const {
  Qt::ItemFlags f = QAbstractTableModel::flags(index);
  // The editor decides whether the shown grid can be typed into, for instance not for a combined
  // grid.
  if (e_.CuadroEditable) f |= Qt::ItemIsEditable;
  return f;
}

// The model never writes the code itself. It forwards the first byte, and the form's handler
// checks it and stores it. An empty text is refused and leaves the cell as it was.
bool ModeloPref::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole) return false;
  const QByteArray b = plat::fromQString(value.toString()).c_str();
  if (b.isEmpty()) return false;
  emit CodigoEditado(index.row(), index.column(), b.at(0));
  return true;
}

void ModeloPref::Renueva() {
  beginResetModel();
  // Capped at 20 rows; a negative hour count gives an empty grid.
  horas_ = std::clamp(NumHoras, 0, 20);
  endResetModel();
}

// Every cell whose position is this slot is repainted, hidden columns included, since more than
// one cell may map to the same slot.
void ModeloPref::CeldaCambiada(int slot) {
  for (int h = 0; h < horas_; ++h)
    for (int c = 0; c < kColumnas; ++c)
      if (PosicionCuadro(h, c) == slot) emit dataChanged(index(h, c), index(h, c));
}

// --- DelegadoPref ---

namespace {

// The cell editor holds one code.
class DelegadoPref : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override {
    QWidget* w = QStyledItemDelegate::createEditor(parent, option, index);
    // The editor takes only one character, the one code a cell holds.
    plat::GuardaCaracteres(w);
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->setMaxLength(1);
    return w;
  }
};

}  // namespace

// --- RejillaPref ---

void RejillaPref::keyPressEvent(QKeyEvent* event) {
  // While a cell editor is open, its keys are its own.
  if (state() == QAbstractItemView::EditingState) {
    QTableView::keyPressEvent(event);
    return;
  }
  const int k = event->key();
  if (k == Qt::Key_Return || k == Qt::Key_Enter) {
    emit Tecla('\r');
    return;
  }
  // A single printable byte with neither Ctrl nor Alt held is a code; anything else, such as
  // arrows, Tab or shortcuts, moves around the grid as usual.
  const std::string texto = plat::fromQString(event->text());
  if (texto.size() == 1 && static_cast<unsigned char>(texto[0]) >= ' ' &&
      !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    emit Tecla(texto[0]);
    return;
  }
  QTableView::keyPressEvent(event);
}

// --- TFormPref ---

TFormPref::TFormPref(QWidget* parent) : QWidget(parent) {
  // The global pointer is set first; the destructor clears it only if it still points here.
  FormPref = this;
  setObjectName(QStringLiteral("FormPref"));
  setWindowTitle(QStringLiteral("Preferencias"));
  setProperty("contextoAyuda", 1036);
  // The caption is built from this base and the owner; the base is what translates.
  setProperty("tavimeroTituloBase", windowTitle());
  setProperty("contextoAyuda", 1036);
  TituloPref = windowTitle();
  auto* capa = new QVBoxLayout(this);
  capa->setContentsMargins(2, 2, 2, 2);
  capa->setSpacing(2);

  auto* arriba = new QHBoxLayout;
  auto boton = [this, arriba](QPushButton*& b, const char* nombre, const char* texto) {
    b = new QPushButton(QString::fromUtf8(texto), this);
    b->setObjectName(QString::fromLatin1(nombre));
    // With no focus of their own, a click on these buttons leaves the focus in the grid or the
    // text box where it was.
    b->setFocusPolicy(Qt::NoFocus);
    arriba->addWidget(b);
  };
  boton(BCortar, "BCortar", "Cortar");
  boton(BCopiar, "BCopiar", "Copiar");
  boton(BPegar, "BPegar", "Pegar");
  arriba->addStretch(1);
  capa->addLayout(arriba);
  auto etiqueta = [this, capa](QLabel*& l, const char* nombre, const char* color) {
    l = new QLabel(this);
    l->setObjectName(QString::fromLatin1(nombre));
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: %1;").arg(QString::fromLatin1(color)));
    capa->addWidget(l);
  };
  etiqueta(stNombre, "stNombre", "#800000");
  etiqueta(stRecuento, "stRecuento", "#000080");
  // Both are written from the owner, never translated.
  stNombre->setProperty("tavimeroSinTraducir", true);
  stRecuento->setProperty("tavimeroSinTraducir", true);

  Draw3DMacroPref = new QFrame(this);
  Draw3DMacroPref->setObjectName(QStringLiteral("Draw3DMacroPref"));
  Draw3DMacroPref->setFrameShape(QFrame::StyledPanel);
  auto* capaTexto = new QVBoxLayout(Draw3DMacroPref);
  capaTexto->setContentsMargins(2, 2, 2, 2);
  // The memo every multi-line box uses: it takes at most what the field stores.
  EditPref = new TMemoLimitado(LargoTextoPref, Draw3DMacroPref);
  EditPref->setObjectName(QStringLiteral("EditPref"));
  EditPref->setFont(FuenteRejilla());
  EditPref->setTabChangesFocus(true);
  EditPref->setFixedHeight(EditPref->fontMetrics().lineSpacing() * 3 + 12);
  EditPref->installEventFilter(this);
  capaTexto->addWidget(EditPref);
  capa->addWidget(Draw3DMacroPref);

  ImagePref = new QLabel(this);
  ImagePref->setObjectName(QStringLiteral("ImagePref"));
  ImagePref->setFixedHeight(18);
  capa->addWidget(ImagePref);

  gridPref = new RejillaPref(this);
  gridPref->setObjectName(QStringLiteral("gridPref"));
  modelo_ = new ModeloPref(e_, this);
  gridPref->setModel(modelo_);
  gridPref->setFont(FuenteRejilla());
  gridPref->setSelectionMode(QAbstractItemView::SingleSelection);
  // Only a double-click opens a cell editor; single keys go through RejillaPref::Tecla.
  gridPref->setEditTriggers(QAbstractItemView::DoubleClicked);
  gridPref->setItemDelegate(new DelegadoPref(gridPref));
  gridPref->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  gridPref->horizontalHeader()->setDefaultSectionSize(kAnchoColumna);
  gridPref->horizontalHeader()->setMinimumSectionSize(0);
  gridPref->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  gridPref->verticalHeader()->setDefaultSectionSize(20);
  capa->addWidget(gridPref, 1);

  connect(gridPref, &RejillaPref::Tecla, this, &TFormPref::TeclaCelda);
  // The cell editor takes a code of the owner's set (capitals as small letters); any other
  // is refused with a beep and the cell keeps its code.
  connect(modelo_, &ModeloPref::CodigoEditado, this, [this](int hora, int columna, char codigo) {
    // These six capitals are taken as their small letters, so 'X' becomes 'x'; other capitals are
    // checked as typed.
    if (codigo && std::strchr("PXZADO", codigo)) codigo = static_cast<char>(codigo - 'A' + 'a');
    if (!CodigoPermitido(e_.TipoPref, codigo)) {
      plat::Pitido();
      return;
    }
    // The data counts as changed even when the stored code ends up the same.
    DatosModificados = true;
    EscribeCodigo(hora, columna, codigo);
  });
  connect(EditPref, &QPlainTextEdit::textChanged, this, [this] {
    // setPlainText below raises this signal again; the flag stops the handler from running on its
    // own rewrite and on Actualiza's.
    if (poniendoTexto_) return;
    // A double quote becomes the half-hour sign; the text keeps what its field stores, a
    // line break counted as the two bytes it is stored as.
    QString t = EditPref->toPlainText();
    QString limpio = t;
    limpio.replace(QLatin1Char('"'), QChar(0xBD));
    QString guardado = limpio;
    guardado.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    const std::string bytes = plat::fromQString(guardado);
    // The byte length is measured with line breaks as CR LF, the way the field stores them. The
    // trimmed text is turned back to single line breaks for the box.
    if (bytes.size() > static_cast<std::size_t>(LargoTextoPref))
      limpio = plat::toQString(RecortaTextoPref(bytes))
                   .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (limpio != t) {
      poniendoTexto_ = true;
      QTextCursor c = EditPref->textCursor();
      // The cursor is kept where it was, clamped to the shorter text.
      const int pos = std::min(c.position(), static_cast<int>(limpio.size()));
      EditPref->setPlainText(limpio);
      c = EditPref->textCursor();
      c.setPosition(pos);
      EditPref->setTextCursor(c);
      poniendoTexto_ = false;
    }
  });
  connect(BCortar, &QPushButton::clicked, this, &TFormPref::BCortarClick);
  connect(BCopiar, &QPushButton::clicked, this, &TFormPref::BCopiarClick);
  connect(BPegar, &QPushButton::clicked, this, &TFormPref::BPegarClick);

  // The grid is sized before Actualiza. Paste stays disabled until a copy or cut has filled the
  // clipboard grid.
  AjustaRejilla();
  BPegar->setEnabled(false);
  Actualiza();
}

TFormPref::~TFormPref() {
  if (FormPref == this) FormPref = nullptr;
}

void TFormPref::AjustaRejilla() {
  // The model is reset only when the hour count really changed, so the current cell survives an
  // ordinary refresh.
  if (modelo_->rowCount() != std::clamp(NumHoras, 0, 20)) modelo_->Renueva();
  for (int c = 0; c < kColumnas; ++c) gridPref->setColumnHidden(c, !ColumnaVisible(c));
}

void TFormPref::Carga(const TOrigenPref& origen) {
  // Departments are no owner here; the editor keeps what it showed before.
  if (origen.departamentos) return;
  tabla_ = CargarPreferencias(e_, origen);
  Actualiza();
}

void TFormPref::SinDueno() {
  e_.Limpia();
  tabla_ = nullptr;
  Actualiza();
}

void TFormPref::Actualiza() {
  AjustaRejilla();
  ComponerCuadro(e_);
  // The caption is the base title, ": " and the owner's abbreviation; with no owner only the base
  // and ": " show.
  QString titulo = TituloPref + QStringLiteral(": ");
  if (e_.TipoPref != PrefNinguno) {
    titulo += plat::toQString(e_.AbrevPref);
    poniendoTexto_ = true;
    QString texto = plat::toQString(e_.TextoPref);
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // The text is replaced only when it differs, so a refresh while typing does not move the
    // cursor.
    if (EditPref->toPlainText() != texto) EditPref->setPlainText(texto);
    poniendoTexto_ = false;
  }
  setWindowTitle(titulo);
  Draw3DMacroPref->setVisible(UsarMacrosPref != 0);
  EditPref->setReadOnly(e_.TipoPref == PrefNinguno);
  Recuento();
  // Every cell is repainted, since a new owner changes them all.
  emit modelo_->dataChanged(modelo_->index(0, 0),
                            modelo_->index(std::max(0, modelo_->rowCount() - 1), kColumnas - 1));
  gridPref->viewport()->update();
}

void TFormPref::Recuento() {
  const TRecuentoPref r = ::Recuento(e_);
  stNombre->setText(plat::toQString(r.nombre));
  stRecuento->setText(plat::toQString(TextoRecuento(r)));
  // A zero width hides the legend strip entirely.
  ImagePref->setFixedWidth(r.anchoLeyenda);
  ImagePref->setVisible(r.anchoLeyenda > 0);
  PintaLeyenda();
}

// Cheap when nothing changed: the labels are compared before anything is redrawn.
void TFormPref::RecuentoAlDia() {
  if (e_.TipoPref == PrefNinguno) return;
  const TRecuentoPref r = ::Recuento(e_);
  if (stNombre->text() == plat::toQString(r.nombre) &&
      stRecuento->text() == plat::toQString(TextoRecuento(r)))
    return;
  Recuento();
}

void TFormPref::PintaLeyenda() {
  // The legend is drawn as a 186-pixel-wide picture, one cell per code.
  const int ancho = 186, alto = ImagePref->height();
  QPixmap p(ancho, alto);
  p.fill(Qt::white);
  QPainter pintor(&p);
  pintor.setFont(FuenteRejilla());
  // The last byte of CodigosLeyenda is left out of the count.
  const int n = static_cast<int>(sizeof CodigosLeyenda) - 1;
  for (int i = 0; i < n; ++i) {
    // Each cell runs from i*ancho/n to (i+1)*ancho/n, so the widths add up to exactly 186. For n =
    // 7 the bounds are 0, 26, 53, 79…, giving widths of 26, 27, 26 and so on.
    const QRect r(i * ancho / n, 0, (i + 1) * ancho / n - i * ancho / n, alto);
    const TColoresCodigo c = ColoresCodigo(CodigosLeyenda[i]);
    pintor.fillRect(r, Color(c.fondo));
    pintor.setPen(Color(c.texto));
    pintor.drawText(r, Qt::AlignCenter, QString(QChar::fromLatin1(CodigosLeyenda[i])));
  }
  pintor.end();
  ImagePref->setPixmap(p);
}

void TFormPref::EscribeCodigo(int hora, int columna, char codigo) {
  const int slot = PosicionCuadro(hora, columna);
  // The owner's table is written only when FinEdicionCelda reports that the cell changed.
  if (FinEdicionCelda(e_, slot, codigo)) GuardarCuadro(e_, tabla_);
  modelo_->CeldaCambiada(slot);
  // With half hours off, slot + 1 is repainted too.
  if (!UsarMediasHoras) modelo_->CeldaCambiada(slot + 1);
  Recuento();
}

void TFormPref::TeclaCelda(char tecla) {
  const QModelIndex i = gridPref->currentIndex();
  if (!i.isValid() || e_.TipoPref == PrefNinguno) return;
  int hora = i.row(), columna = i.column();
  const int slot = PosicionCuadro(hora, columna);
  // The bound covers both halves of every hour of every day.
  if (slot < 0 || slot >= NumDias * NumHoras * 2) return;
  // Any key typed in a cell counts as an edit of the data.
  DatosModificados = true;
  const TTeclaPref t = ::TeclaCelda(e_.TipoPref, tecla, e_.CuadroMostrado[slot]);
  if (t.codigo) EscribeCodigo(hora, columna, t.codigo);
  if (t.avanzar) {
    // SiguienteCelda moves hora and columna to the next cell, which then becomes the grid's
    // current one.
    SiguienteCelda(hora, columna);
    gridPref->setCurrentIndex(modelo_->index(hora, columna));
  }
}

std::string TFormPref::TextoEditado() const {
  QString t = EditPref->toPlainText();
  // Line breaks are given as CR LF, as the field stores them and as TextoPrefCabe counts them.
  t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return plat::fromQString(t);
}

void TFormPref::EditPrefExit() {
  if (e_.TipoPref == PrefNinguno) return;
  const std::string texto = TextoEditado();
  if (!TextoPrefCabe(e_.TipoPref, texto)) {
    // Entries past the field would be lost unseen: the user is told, the text stays as
    // it was stored.
    if (texto == e_.TextoPref) return;
    char buf[TamBufMensaje];
    plat::showMessage(TextoMensaje("SCondicionLarga",
                                   "Las condiciones no caben en su campo de 80 caracteres (cada "
                                   "salto de l\xEDnea cuenta dos). Se mantienen las anteriores.",
                                   buf, sizeof buf),
                      TituloAtencion, plat::MsgIcon::Exclamation, plat::MsgButtons::Ok);
    // Actualiza puts the stored text back in the box.
    Actualiza();
    return;
  }
  GuardarTextoPref(e_, texto, tabla_);
  Actualiza();
}

void TFormPref::Confirma() {
  // When the box does not have the focus, its FocusOut has already stored the text.
  if (EditPref->hasFocus()) EditPrefExit();
}

bool TFormPref::eventFilter(QObject* objeto, QEvent* evento) {
  // The event is passed on, so the text box still handles its own focus change.
  if (objeto == EditPref && evento->type() == QEvent::FocusOut) EditPrefExit();
  return QWidget::eventFilter(objeto, evento);
}

void TFormPref::BCopiarClick() {
  // Copy reads only the grid and needs no owner check; Cut and Paste change the owner and do.
  CopiarCuadro(e_);
  BPegar->setEnabled(true);
}

void TFormPref::BCortarClick() {
  if (e_.TipoPref == PrefNinguno) return;
  CortarCuadro(e_, tabla_);
  BPegar->setEnabled(true);
  Actualiza();
}

void TFormPref::BPegarClick() {
  if (e_.TipoPref == PrefNinguno) return;
  PegarCuadro(e_, tabla_);
  Actualiza();
}
