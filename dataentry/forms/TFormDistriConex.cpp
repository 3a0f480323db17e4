/*
 * Builds the session-distribution side window. The top panel holds a colour sample, the
 * distribution buttons and a fix box, and below it a scrolled TRejillaDistribucion draws each cell
 * from estado_ through CeldaDistriConex. Every button and grid event forwards to a module-level
 * function taking estado_. Dimensiona or update then redraws the grid from the changed state.
 * MostrarConexion chooses the connection shown, and the colour button edits the connection table's
 * current row and copies its colours into the matching Conexiones entry. FormDistriConex points to
 * the live instance.
 */
#include "dataentry/forms/TFormDistriConex.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "files/modulo.h"
#include "model/AsignaClav.h"
#include "model/Mensajes.h"
#include "model/Modelo.h"
#include "platform/qt/EstiloPincel.h"
#include "platform/qt/QtText.h"
#include "solution/TextoCelda.h"
#include "solution/forms/TFormColor.h"
#include "solution/forms/TMarcoSoluc.h"
#include "solution/forms/TRejillaDistribucion.h"

TFormDistriConex* FormDistriConex = nullptr;

namespace {

// RgbDeColorRef's result is unpacked with red in bits 16–23, green in 8–15 and blue in 0–7. For
// example, 0xFF0000 gives pure red.
QColor ColorDe(int32_t guardado) {
  const uint32_t rgb = RgbDeColorRef(guardado);
  return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// Creates a child button whose text passes through toQString and whose object name is the Latin-1
// literal.
QPushButton* Boton(QWidget* padre, const char* nombre, const char* texto) {
  auto* b = new QPushButton(plat::toQString(texto), padre);
  b->setObjectName(QString::fromLatin1(nombre));
  return b;
}

QLabel* Etiqueta(QWidget* padre, const char* nombre, const char* texto) {
  auto* l = new QLabel(plat::toQString(texto), padre);
  l->setObjectName(QString::fromLatin1(nombre));
  return l;
}

// A label filled with a brush of the sample's colour and style; the text on top.
class TMuestraPincel : public QLabel {
 public:
  using QLabel::QLabel;
  QColor fondo = Qt::white;
  Qt::BrushStyle estilo = Qt::SolidPattern;

 protected:
  // The inner block ends the QPainter before QLabel paints, because QLabel opens its own painter
  // on the same widget. The brush is laid over white so that pattern gaps show white, and the
  // label's text is drawn on top.
  void paintEvent(QPaintEvent* e) override {
    {
      QPainter p(this);
      p.fillRect(rect(), Qt::white);
      p.fillRect(rect(), QBrush(fondo, estilo));
    }
    QLabel::paintEvent(e);
  }
};

}  // namespace

TFormDistriConex::TFormDistriConex(QWidget* parent) : QWidget(parent) {
  FormDistriConex = this;
  setObjectName(QStringLiteral("FormDistriConex"));
  setWindowTitle(QStringLiteral("Distribuci\u00f3n de las sesiones"));
  setProperty("contextoAyuda", 4011);

  auto* raiz = new QVBoxLayout(this);
  raiz->setContentsMargins(0, 0, 0, 0);
  raiz->setSpacing(0);

  Draw3D8 = new QFrame(this);
  Draw3D8->setObjectName(QStringLiteral("Draw3D8"));
  Draw3D8->setProperty("contextoAyuda", 4011);
  Draw3D8->setFixedHeight(164);
  Draw3D8->setStyleSheet(QStringLiteral("QFrame#Draw3D8 { background: qlineargradient(x1:0, "
                                        "y1:1, x2:0, y2:0, stop:0 %1, stop:1 %2); }")
                             .arg(ColorDe(14998966).name(), ColorDe(13753530).name()));
  auto* arriba = new QVBoxLayout(Draw3D8);
  arriba->setContentsMargins(6, 6, 6, 6);
  arriba->setSpacing(4);

  auto* filaColor = new QHBoxLayout;
  BColorConex = Boton(Draw3D8, "BColorConex", "Color");
  filaColor->addWidget(BColorConex);
  Panel3 = new QFrame(Draw3D8);
  Panel3->setObjectName(QStringLiteral("Panel3"));
  Panel3->setStyleSheet(QStringLiteral("QFrame#Panel3 { background: white; }"));
  auto* muestra = new QHBoxLayout(Panel3);
  muestra->setContentsMargins(2, 2, 2, 2);
  muestra->setSpacing(0);
  auto* forma = new TMuestraPincel(Panel3);
  ShapeMuestraConex = forma;
  ShapeMuestraConex->setObjectName(QStringLiteral("ShapeMuestraConex"));
  auto* solido = new TMuestraPincel(Panel3);
  ShapeMuestraSolidoConex = solido;
  ShapeMuestraSolidoConex->setObjectName(QStringLiteral("ShapeMuestraSolidoConex"));
  // Each sample gets its own layout with a 4-pixel left margin. The text labels added to
  // ShapeMuestraConex->layout() below go into these layouts.
  for (QLabel* s : {ShapeMuestraConex, ShapeMuestraSolidoConex}) {
    s->setMinimumSize(40, 20);
    auto* l = new QHBoxLayout(s);
    l->setContentsMargins(4, 0, 0, 0);
    muestra->addWidget(s);
  }
  LMuestraConex = Etiqueta(ShapeMuestraConex, "LMuestraConex", "Texto");
  ShapeMuestraConex->layout()->addWidget(LMuestraConex);
  LMuestraSolidoConex = Etiqueta(ShapeMuestraSolidoConex, "LMuestraSolidoConex", "Texto");
  ShapeMuestraSolidoConex->layout()->addWidget(LMuestraSolidoConex);
  filaColor->addWidget(Panel3, 1);
  arriba->addLayout(filaColor);

  LDistribucion = Etiqueta(Draw3D8, "LDistribucion", "Distribuci\xF3n de las sesiones ");
  QFont negrita("Liberation Sans");
  negrita.setBold(true);
  LDistribucion->setFont(negrita);
  LDistribucion->setWordWrap(true);
  arriba->addWidget(LDistribucion);
  BActDistribSes = Boton(Draw3D8, "BActDistribSes", "Actualizar/Primera/Quitar");
  BOtra = Boton(Draw3D8, "BOtra", "Otra combinaci\xF3n");
  BOtra2 = Boton(Draw3D8, "BOtra2", "Otra combinaci\xF3n por nivel");
  for (QPushButton* b : {BActDistribSes, BOtra, BOtra2}) arriba->addWidget(b);
  auto* filaFijar = new QHBoxLayout;
  CBFijarConex = new QCheckBox(plat::toQString("Fijar"), Draw3D8);
  CBFijarConex->setObjectName(QStringLiteral("CBFijarConex"));
  filaFijar->addWidget(CBFijarConex);
  LDiaHora = Etiqueta(Draw3D8, "LDiaHora", ".");
  LDiaHora->setFont(negrita);
  LDiaHora->setStyleSheet(QStringLiteral("color: maroon;"));
  filaFijar->addWidget(LDiaHora, 1);
  arriba->addLayout(filaFijar);
  raiz->addWidget(Draw3D8);

  Panel6 = new QWidget(this);
  Panel6->setObjectName(QStringLiteral("Panel6"));
  auto* abajo = new QVBoxLayout(Panel6);
  abajo->setContentsMargins(0, 0, 0, 0);
  Desplazamiento = new QScrollArea(Panel6);
  Desplazamiento->setFrameShape(QFrame::NoFrame);
  // The grid is not resized by the scroll area. It keeps the size set from its sizeHint, and the
  // area scrolls when that is larger.
  Desplazamiento->setWidgetResizable(false);
  Desplazamiento->setAutoFillBackground(true);
  QPalette pal = Desplazamiento->palette();
  pal.setColor(QPalette::Window, ColorDe(ColorFondoDistri));
  Desplazamiento->setPalette(pal);
  DGConex = new TRejillaDistribucion(TModoDistribucion::Panel);
  DGConex->setProperty("contextoAyuda", 4011);
  // The grid passes column x and row y, while CeldaDistriConex takes the row first, together with
  // the current cell so it can be highlighted.
  DGConex->PonFuente(
      [this](int x, int y) {
        return CeldaDistriConex(estado_, y, x, DGConex->FilaActual(), DGConex->ColumnaActual());
      },
      ColorFondoDistri);
  // Sets initial dimensions before any connection is shown. Dimensiona later replaces them with
  // ColumnasControl and FilasControl.
  DGConex->DisponeFuente(10, 10);
  Desplazamiento->setWidget(DGConex);
  abajo->addWidget(Desplazamiento);
  raiz->addWidget(Panel6, 1);

  // Until a connection is shown the label is empty and the grid paints nothing.
  LDiaHora->setText(QString());
  // Because the scroll area does not resize the grid, every change of dimensions needs an explicit
  // resize like this one.
  DGConex->resize(DGConex->sizeHint());

  connect(BActDistribSes, &QPushButton::clicked, this, &TFormDistriConex::BActDistribSesClick);
  connect(BOtra, &QPushButton::clicked, this, &TFormDistriConex::BOtraClick);
  connect(BOtra2, &QPushButton::clicked, this, &TFormDistriConex::BOtra2Click);
  connect(CBFijarConex, &QCheckBox::clicked, this, &TFormDistriConex::CBFijarConexClick);
  connect(BColorConex, &QPushButton::clicked, this, &TFormDistriConex::BColorConexClick);
  connect(DGConex, &TRejillaDistribucion::CeldaElegida, this, &TFormDistriConex::Pulsada);
  connect(DGConex, &TRejillaDistribucion::Soltada, this, &TFormDistriConex::Soltada);
  // A key moves the level row with the current cell (not clamped: a header row is none).
  connect(DGConex, &TRejillaDistribucion::TeclaPulsada, this,
          [this] { estado_.FilaNivel = DGConex->FilaActual() - 2; });
  // On key release the level row follows the current row: row 5 gives level 3, and row 0 gives -2.
  // The day-and-hour label and the grid are then refreshed.
  connect(DGConex, &TRejillaDistribucion::TeclaSoltada, this, [this] {
    estado_.FilaNivel = DGConex->FilaActual() - 2;
    MostrarDiaHora();
    DGConex->update();
  });
}

TFormDistriConex::~TFormDistriConex() {
  if (FormDistriConex == this) FormDistriConex = nullptr;
}

// The grid and its scroll area are shown when RejillaDistriVisible holds or when no connection
// number is shown. With a connection number shown and the grid not visible, the top panel is
// hidden as well.
void TFormDistriConex::Dimensiona() {
  const bool visible = RejillaDistriVisible(estado_);
  DGConex->DisponeFuente(ColumnasControl(estado_), FilasControl(estado_));
  DGConex->resize(DGConex->sizeHint());
  Desplazamiento->setVisible(visible || !EsNumeroConexion(estado_.ConexionMostrada));
  DGConex->setVisible(visible || !EsNumeroConexion(estado_.ConexionMostrada));
  if (EsNumeroConexion(estado_.ConexionMostrada) && !visible) Draw3D8->hide();
  DGConex->update();
}

void TFormDistriConex::MostrarConexion(int32_t n) {
  ::MostrarConexion(estado_, n);
  // Values above 999 stop after the module call, leaving the grid, the box and the label as they
  // were.
  if (n > 999) return;
  Dimensiona();
  const TConexion* c = ConexionDistri(estado_);
  // The box is checked only when a connection is found and its Tipo is 2.
  CBFijarConex->setChecked(c && c->Tipo == 2);
  LDiaHora->setText(QString());
}

void TFormDistriConex::MostrarDiaHora() {
  LDiaHora->setText(plat::toQString(
      DiaHoraDistriConex(estado_, DGConex->FilaActual(), DGConex->ColumnaActual())));
}

// A negative background or text colour keeps the previous one, while the style is always replaced.
// For example, PonMuestra(-1, 3, -1) changes only the pattern.
void TFormDistriConex::PonMuestra(int32_t fondo, int estilo, int32_t letra) {
  if (fondo >= 0) fondo_ = fondo;
  estilo_ = estilo;
  if (letra >= 0) letra_ = letra;
  PintaMuestra();
}

void TFormDistriConex::PintaMuestra() {
  // Both samples were created as TMuestraPincel in the constructor, which is what makes these
  // casts valid.
  auto* forma = static_cast<TMuestraPincel*>(ShapeMuestraConex);
  auto* solido = static_cast<TMuestraPincel*>(ShapeMuestraSolidoConex);
  forma->fondo = solido->fondo = ColorDe(fondo_);
  forma->estilo = EstiloPincel(estilo_);
  solido->estilo = Qt::SolidPattern;
  // The text colour goes to the inner labels as a style sheet, since the sample widgets paint only
  // the brush.
  const QString estiloTexto = QStringLiteral("color: %1;").arg(ColorDe(letra_).name());
  LMuestraConex->setStyleSheet(estiloTexto);
  LMuestraSolidoConex->setStyleSheet(estiloTexto);
  forma->update();
  solido->update();
}

void TFormDistriConex::BActDistribSesClick() {
  // If the first distribution fails, nothing else changes. On success the grid is resized, the
  // caller is notified, the solution view is refreshed and the level search is reset.
  if (!PrimeraDistribucion(estado_)) return;
  Dimensiona();
  if (TrasPrimeraDistribucion) TrasPrimeraDistribucion();
  TMarcoSoluc::ActualizaVista();
  estado_.BusquedaNivelIniciada = 0;
  DGConex->update();
}

void TFormDistriConex::BOtraClick() {
  OtraCombinacion(estado_);
  DGConex->update();
}

void TFormDistriConex::BOtra2Click() {
  // The level-wise combination works on the grid's current row.
  OtraCombinacionNivel(estado_, DGConex->FilaActual());
  DGConex->update();
}

void TFormDistriConex::CBFijarConexClick() {
  FijarConexion(estado_, CBFijarConex->isChecked());
  // The state function gets the box's value first. The box is then corrected from the connection's
  // resulting Tipo.
  const TConexion* c = ConexionDistri(estado_);
  // A normal connection is never fixed: the box shows what the connection is.
  if (c && c->Tipo == 0) CBFijarConex->setChecked(false);
}

void TFormDistriConex::BColorConexClick() {
  // Returns with no data module, a closed table or no rows, so the row read below always exists.
  if (!DataMod || !DataMod->TablaConex.isOpen() || DataMod->TablaConex.recordCount() == 0) return;
  plat::Cursor& t = DataMod->TablaConex;
  {
    TFormColor dialogo(this);
    char buf[TamBufMensaje];
    // The title is set after Traducir runs, so the title shown is the one set here.
    if (Traducir) Traducir(&dialogo);
    dialogo.setWindowTitle(plat::toQString(
        TextoMensaje("SColorConexHor", "Color de la conexi\xF3n en el horario", buf, sizeof buf)));
    const std::string fondo = t.field("COLORFONDO").asString();
    const std::string letra = t.field("COLORFUENT").asString();
    // An empty colour field leaves the dialog's own initial colour in place. The style is always
    // read.
    if (!fondo.empty()) dialogo.ColorFondo = t.field("COLORFONDO").asInt();
    if (!letra.empty()) dialogo.ColorFuente = t.field("COLORFUENT").asInt();
    dialogo.EstiloFondo = t.field("ESTILOFOND").asInt();
    if (dialogo.exec() == QDialog::Accepted) {
      // The sample is repainted before the row is written. The edit, the three setInt calls and
      // the post store all three values together.
      PonMuestra(dialogo.ColorFondo, dialogo.EstiloFondo, dialogo.ColorFuente);
      t.edit();
      t.field("COLORFONDO").setInt(dialogo.ColorFondo);
      t.field("ESTILOFOND").setInt(dialogo.EstiloFondo);
      t.field("COLORFUENT").setInt(dialogo.ColorFuente);
      t.post();
    }
  }
  // The connection's colours follow the row, accepted or not.
  if (Conexiones && EsNumeroConexion(estado_.ConexionMostrada)) {
    // ConexionMostrada is used directly as the index into Conexiones, once EsNumeroConexion has
    // accepted it.
    TConexion& c = Conexiones[estado_.ConexionMostrada];
    c.COLORFONDO = t.field("COLORFONDO").asInt();
    c.ESTILOFOND = t.field("ESTILOFOND").asInt();
    c.COLORFUENT = t.field("COLORFUENT").asInt();
  }
  if (TrasColor) TrasColor();
}

void TFormDistriConex::Pulsada(int x, int y) {
  (void)x;
  // PosicionesPorCambio is set on every press, even when no connection number is shown.
  estado_.PosicionesPorCambio = 2;
  if (!EsNumeroConexion(estado_.ConexionMostrada)) return;
  // The drag starts at row y and one column to the left of x. For example, a press at column 3,
  // row 4 calls IniciaArrastre(estado_, 4, 2), and the closed hand appears only if a drag column
  // was set.
  IniciaArrastre(estado_, y, x - 1);
  if (estado_.ColumnaArrastre >= 0) DGConex->setCursor(Qt::ClosedHandCursor);
}

void TFormDistriConex::Soltada(int columna) {
  // The cursor is restored on every release, before the check, so it never stays a closed hand.
  DGConex->unsetCursor();
  if (!EsNumeroConexion(estado_.ConexionMostrada)) return;
  // The label shows the day and hour of the release cell before TerminaArrastre changes the state.
  // Dimensiona then fits the grid to the result.
  MostrarDiaHora();
  TerminaArrastre(estado_, columna - 1);
  Dimensiona();
}
