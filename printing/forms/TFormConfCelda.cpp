#include "printing/forms/TFormConfCelda.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QChildEvent>
#include <QComboBox>
#include <QFontComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>
#include <vector>

#include "model/Mensajes.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/MessageService.h"
#include "platform/qt/GuardaCaracteres.h"
#include "platform/qt/QtText.h"
#include "printing/DisenoCelda.h"
#include "printing/forms/DialogoFuente.h"
#include "printing/forms/TSizeControl.h"
#include "solution/Rejilla.h"
#include "solution/forms/PintorCelda.h"

namespace {

constexpr int kContextoAyuda = 1074;
const QColor kColorBanda(240, 251, 255);

int Tag(const QWidget* w) {
  return w ? w->property("Tag").toInt() : 0;
}

// The gradient background of the dialog; a click on it ends a pending placement.
class TPanelFondo : public QWidget {
 public:
  using QWidget::QWidget;
  std::function<void()> AlPulsar;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0.0, QColor(0xE8, 0xF0, 0xFF));
    g.setColorAt(1.0, QColor(0x9C, 0xB8, 0xE8));
    p.fillRect(rect(), g);
  }
  void mousePressEvent(QMouseEvent* e) override {
    if (AlPulsar) AlPulsar();
    e->accept();
  }
};

// The cell line band: its presses place the pending element. Each element's outline is
// drawn here, outside the element's box: the box is the whole room its text has in the
// printed cell, and a frame inside it would cut "GRUPO" in its 40 pixels. The outline
// stands a pixel of band away from the box where no other element is near; elements 4
// pixels apart keep two pixels of band between their outlines, so each reads as a box of
// its own. The band watches its elements to draw the outlines again wherever
// they go.
class TBandaCelda : public QFrame {
 public:
  using QFrame::QFrame;
  std::function<void(int, int)> AlPulsar;

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    const QPoint p = e->position().toPoint();
    if (AlPulsar) AlPulsar(p.x(), p.y());
    e->accept();
  }
  void childEvent(QChildEvent* e) override {
    QFrame::childEvent(e);
    if (e->added() && e->child()->isWidgetType()) e->child()->installEventFilter(this);
  }
  bool eventFilter(QObject* objeto, QEvent* e) override {
    switch (e->type()) {
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::Show:
      case QEvent::Hide:
      case QEvent::PaletteChange:
        update();
        break;
      default:
        break;
    }
    return QFrame::eventFilter(objeto, e);
  }
  void paintEvent(QPaintEvent* e) override {
    QFrame::paintEvent(e);
    QPainter p(this);
    const QList<QLabel*> etiquetas = findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    // A side with no element near it keeps its outline a pixel further out, clear of the
    // text, whose letters reach the box's edge.
    auto libre = [&etiquetas, this](const QLabel* l, const QRect& zona) {
      for (const QLabel* o : etiquetas)
        if (o != l && o->isVisibleTo(this) && o->geometry().adjusted(-1, -1, 1, 1).intersects(zona))
          return false;
      return true;
    };
    constexpr int kCerca = 5;
    for (const QLabel* l : etiquetas) {
      if (!l->isVisibleTo(this)) continue;
      const QRect g = l->geometry();
      const int izq = libre(l, QRect(g.left() - kCerca, g.top(), kCerca, g.height())) ? 2 : 1;
      const int der = libre(l, QRect(g.right() + 1, g.top(), kCerca, g.height())) ? 2 : 1;
      const int arr = libre(l, QRect(g.left(), g.top() - kCerca, g.width(), kCerca)) ? 2 : 1;
      const int aba = libre(l, QRect(g.left(), g.bottom() + 1, g.width(), kCerca)) ? 2 : 1;
      p.setPen(l->palette().color(QPalette::WindowText));
      // A stroked rectangle covers one pixel more than its size: right and bottom lie at
      // the box's edge plus der and aba.
      p.drawRect(QRect(g.left() - izq, g.top() - arr, g.width() + izq + der - 1,
                       g.height() + arr + aba - 1));
    }
  }
};

// The layout's font for the font dialog and the face box: sized in points.
QFont FuenteEnPuntos(const TFuente& f) {
  QFont q = FuenteQt(f);
  q.setPointSize(f.Tamano > 0 ? f.Tamano : TamanoFuenteDefecto);
  return q;
}

// What a chosen font changes in a layout font: a face that is not the one already
// shown is named as Qt names it; the stored face otherwise stays as written.
TFuente DeQFont(const QFont& q, const TFuente& antes) {
  TFuente f = antes;
  if (q.family() != FuenteQt(antes).family())
    plat::setField(f.Nombre, plat::fromQString(q.family()));
  int puntos = q.pointSize();
  if (puntos <= 0 && q.pixelSize() > 0) puntos = (q.pixelSize() * 72 + 48) / 96;
  if (TamanoAplicable(puntos)) f.Tamano = puntos;
  f.Estilo = static_cast<uint8_t>(
      (q.bold() ? EstiloNegrita : 0) | (q.italic() ? EstiloCursiva : 0) |
      (q.underline() ? EstiloSubrayado : 0) | (q.strikeOut() ? EstiloTachado : 0));
  return f;
}

}  // namespace

TFormConfCelda::TFormConfCelda(QWidget* owner, int vista)
    : QDialog(owner), vista_(vista), indice_(std::max(0, IndiceConfigVista(vista))) {
  config_ = &ConfigCeldas[indice_];
  setObjectName(QStringLiteral("FormConfCelda"));
  setWindowTitle(QStringLiteral("Configuración de celda de"));
  // The view's word is added on activation to the translated base.
  setProperty("tavimeroTituloBase", windowTitle());
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setProperty("contextoAyuda", kContextoAyuda);

  auto* fondo = new TPanelFondo(this);
  fondo->setObjectName(QStringLiteral("Panel1"));
  fondo->AlPulsar = [this] { FormClick(); };
  auto* capa = new QVBoxLayout(this);
  capa->setContentsMargins(0, 0, 0, 0);
  capa->addWidget(fondo);

  auto etiqueta = [&](const char* nombre, const QString& texto) {
    auto* l = new QLabel(texto, fondo);
    l->setObjectName(QString::fromLatin1(nombre));
    return l;
  };
  auto casilla = [&](const char* nombre, const QString& texto) {
    auto* c = new QCheckBox(texto, fondo);
    c->setObjectName(QString::fromLatin1(nombre));
    return c;
  };
  auto boton = [&](const char* nombre, const QString& texto) {
    auto* b = new QPushButton(texto, fondo);
    b->setObjectName(QString::fromLatin1(nombre));
    return b;
  };
  auto giro = [&](const char* nombre) {
    auto* s = new QSpinBox(fondo);
    s->setObjectName(QString::fromLatin1(nombre));
    s->setSingleStep(1);
    return s;
  };

  // The band in its grey box.
  ScrollBox1 = new QScrollArea(fondo);
  ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
  ScrollBox1->setFixedHeight(56);
  ScrollBox1->setWidgetResizable(false);
  contenido_ = new QWidget;
  contenido_->setObjectName(QStringLiteral("ContenidoScrollBox1"));
  contenido_->setAutoFillBackground(true);
  QPalette gris = contenido_->palette();
  gris.setColor(QPalette::Window, QColor(128, 128, 128));
  contenido_->setPalette(gris);
  ScrollBox1->setWidget(contenido_);
  ScrollBox1->viewport()->setAutoFillBackground(true);
  ScrollBox1->viewport()->setPalette(gris);
  auto* banda = new TBandaCelda(contenido_);
  banda->AlPulsar = [this](int x, int y) { PanelCeldaMouseDown(x, y); };
  PanelCelda = banda;
  PanelCelda->setObjectName(QStringLiteral("PanelCelda"));
  PanelCelda->setAutoFillBackground(true);
  QPalette azul = PanelCelda->palette();
  azul.setColor(QPalette::Window, kColorBanda);
  PanelCelda->setPalette(azul);
  PanelCelda->setProperty("Tag", 100);
  PanelCelda->setFocusPolicy(Qt::ClickFocus);

  // The twenty element buttons in two columns, one down at a time.
  fcButtonGroup1 = new QWidget(fondo);
  fcButtonGroup1->setObjectName(QStringLiteral("fcButtonGroup1"));
  auto* rejilla = new QGridLayout(fcButtonGroup1);
  rejilla->setContentsMargins(0, 0, 0, 0);
  rejilla->setSpacing(2);
  GrupoElementos = new QButtonGroup(this);
  GrupoElementos->setExclusive(true);
  for (int n = 1; n <= NumElementosCelda; ++n) {
    const TElementoCelda& e = kElementosCelda[n - 1];
    auto* b = new QPushButton(plat::toQString(e.Titulo), fcButtonGroup1);
    b->setObjectName(QString::fromLatin1(e.Boton));
    b->setCheckable(true);
    b->setAutoDefault(false);
    rejilla->addWidget(b, (n - 1) / 2, (n - 1) % 2);
    GrupoElementos->addButton(b, n);
    BotonesElemento[static_cast<std::size_t>(n - 1)] = b;
    connect(b, &QPushButton::clicked, this, [this, n] { ElementoClick(n); });
  }

  LExplicacion = etiqueta("LExplicacion",
                          QStringLiteral("Pulsar en los botones para seleccionar un elemento.\n"
                                         "A continuación hacer click en la banda azul para situar "
                                         "el elemento.\n"
                                         "Los elementos se pueden cambiar de posición y "
                                         "redimensionar.\n"
                                         "Se pueden usar un máximo de 10.\n"
                                         "La banda azul indica el tamaño de cada línea de una "
                                         "celda.\n"
                                         "También se puede redimensionar."));
  LExplicacion->setWordWrap(true);
  LNumLineas = etiqueta("LNumLineas", QStringLiteral("Número de líneas:"));
  SpinNLin = giro("SpinNLin");
  LMostrar = etiqueta("LMostrar", QStringLiteral("Mostrar desde hora:"));
  SpinDesde = giro("SpinDesde");
  LHasta = etiqueta("LHasta", QStringLiteral("hasta hora:"));
  SpinHasta = giro("SpinHasta");
  LNumLineas->setBuddy(SpinNLin);
  LMostrar->setBuddy(SpinDesde);
  LHasta->setBuddy(SpinHasta);
  CBColor = casilla("CBColor", QStringLiteral("Ver en color"));
  CBAcumularGrupos =
      casilla("CBAcumularGrupos", QStringLiteral("Acumular grupos en una sola línea"));
  CBRepEnCadaCelda = casilla(
      "CBRepEnCadaCelda", QStringLiteral("Escribir en todas las celdas (en sesiones múltiples)"));
  // Never shown: they carry the print options through the dialog.
  CBLineas = casilla("CBLineas", QStringLiteral("Dibujar líneas"));
  CBBorrador = casilla("CBBorrador", QStringLiteral("Borrador"));
  CBComentarios = casilla("CBComentarios", QStringLiteral("Añadir comentarios"));
  CBListaProf = casilla("CBListaProf", QStringLiteral("Añadir lista de profesores"));
  CBUnoSolo = casilla("CBUnoSolo", QStringLiteral("Un solo horario en cada hoja"));
  for (QCheckBox* c : {CBLineas, CBBorrador, CBComentarios, CBListaProf, CBUnoSolo}) c->hide();

  BFuenteTextos = boton("BFuenteTextos", QStringLiteral("&Fuente de los demás textos"));
  BFuente = boton("BFuente", QStringLiteral("&Fuente"));
  FontCombo = new QFontComboBox(fondo);
  FontCombo->setObjectName(QStringLiteral("FontCombo"));
  // Narrower than a face list asks for: the font row shares the dialog's right column.
  FontCombo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  FontCombo->setMinimumContentsLength(12);
  FontCombo->setProperty("tavimeroSinTraducir", true);
  FontSizeCombo = new QComboBox(fondo);
  FontSizeCombo->setObjectName(QStringLiteral("FontSizeCombo"));
  FontSizeCombo->setEditable(true);
  FontSizeCombo->setInsertPolicy(QComboBox::NoInsert);
  for (const char* t :
       {"8", "9", "10", "12", "14", "16", "18", "20", "22", "24", "26", "28", "36", "48", "72"})
    FontSizeCombo->addItem(QString::fromLatin1(t));
  FontSizeCombo->setProperty("tavimeroSinTraducir", true);
  // A face name as long as the cell layout keeps it; a size of up to three digits.
  plat::PonAncho(FontCombo, static_cast<int>(sizeof TFuente::Nombre) - 1);
  plat::PonAncho(FontSizeCombo, 3);
  BBorrar = boton("BBorrar", QStringLiteral("&Borrar elemento"));
  BDefecto = boton("BDefecto", QStringLiteral("&Volver a valores por defecto"));
  BOK = boton("BOK", QStringLiteral("&OK"));
  BCancelar = boton("BCancelar", QStringLiteral("&Cancelar"));
  for (QPushButton* b : {BFuenteTextos, BFuente, BBorrar, BDefecto, BCancelar})
    b->setAutoDefault(false);
  BOK->setDefault(true);

  // Layout: the band on top, the explanation and the options of every view under it;
  // the element buttons left and the rest right, all within the designed size. The band
  // lies at an even offset in the dialog (margin, box frame and its 2 pixels), so that the
  // 2-pixel grid keeps the even places of the default elements.
  auto* principal = new QVBoxLayout(fondo);
  principal->setContentsMargins(5, 5, 5, 5);
  principal->setSpacing(4);
  principal->addWidget(ScrollBox1);
  principal->addWidget(LExplicacion);
  auto* opciones = new QHBoxLayout;
  opciones->setSpacing(12);
  opciones->addWidget(CBColor);
  opciones->addWidget(CBRepEnCadaCelda);
  opciones->addStretch();
  principal->addLayout(opciones);
  auto* medio = new QHBoxLayout;
  medio->setSpacing(4);
  medio->addWidget(fcButtonGroup1, 3);
  auto* derecha = new QVBoxLayout;
  derecha->setSpacing(3);
  auto* numeros = new QGridLayout;
  numeros->addWidget(LNumLineas, 0, 0);
  numeros->addWidget(SpinNLin, 0, 1);
  numeros->addWidget(LMostrar, 1, 0);
  numeros->addWidget(SpinDesde, 1, 1);
  numeros->addWidget(LHasta, 1, 2);
  numeros->addWidget(SpinHasta, 1, 3);
  numeros->setColumnStretch(4, 1);
  derecha->addLayout(numeros);
  derecha->addWidget(CBAcumularGrupos);
  derecha->addWidget(BFuenteTextos);
  auto* fuente = new QHBoxLayout;
  fuente->addWidget(BFuente);
  fuente->addWidget(FontCombo, 1);
  fuente->addWidget(FontSizeCombo);
  derecha->addLayout(fuente);
  auto* borrar = new QHBoxLayout;
  borrar->addWidget(BBorrar);
  borrar->addWidget(BDefecto, 1);
  derecha->addLayout(borrar);
  derecha->addStretch();
  auto* cierre = new QHBoxLayout;
  cierre->addStretch();
  cierre->addWidget(BOK);
  cierre->addWidget(BCancelar);
  derecha->addLayout(cierre);
  medio->addLayout(derecha, 2);
  principal->addLayout(medio);

  // The handle over the band and its labels.
  SizeControl1 = new TSizeControl(this);
  SizeControl1->setObjectName(QStringLiteral("SizeControl1"));
  SizeControl1->ControlActions = TControlActions::caSizeMove;
  SizeControl1->AllowTab = true;
  SizeControl1->SetColor(palette().color(QPalette::Window));
  SizeControl1->MinHeight = 5;
  SizeControl1->MinWidth = 5;
  SizeControl1->SetGridSize(2);
  SizeControl1->SnapToGrid = true;
  SizeControl1->MouseButtons = Qt::LeftButton | Qt::RightButton;
  SizeControl1->OnTargetChanging = [this](QWidget* w) { return SizeControl1TargetChanging(w); };
  SizeControl1->OnTargetChanged = [this](QWidget* w) { SizeControl1TargetChanged(w); };
  // Moves and sizes of the band may need more room in its box.
  SizeControl1->OnMoved = SizeControl1->OnResized = [this](QRect&) { AjustaContenido(); };

  connect(BOK, &QPushButton::clicked, this, [this] { BOKClick(); });
  connect(BCancelar, &QPushButton::clicked, this, &QDialog::reject);
  connect(BFuente, &QPushButton::clicked, this, [this] { BFuente0Click(); });
  connect(BFuenteTextos, &QPushButton::clicked, this, [this] { BFuenteTextosClick(); });
  connect(BBorrar, &QPushButton::clicked, this, [this] { BBorrarClick(); });
  connect(BDefecto, &QPushButton::clicked, this, [this] { BDefectoClick(); });
  connect(FontCombo, &QFontComboBox::currentFontChanged, this, [this] { FontComboChange(); });
  connect(FontSizeCombo, &QComboBox::currentTextChanged, this, [this] { FontSizeComboChange(); });

  FormCreate();
  resize(654, 430);
}

TFormConfCelda::~TFormConfCelda() {
  QuitaCursorArrastre();
}

void TFormConfCelda::FormCreate() {
  elementoPendiente_ = -1;
  CargaElementos(true);
  SizeControl1->Vigila(PanelCelda);
  CBAcumularGrupos->hide();
  const TConfigCelda& c = *config_;
  SpinNLin->setRange(1, 10);
  SpinNLin->setValue(c.NumLineas);
  const int horas = std::max(1, static_cast<int>(NumHoras));
  SpinDesde->setRange(1, horas);
  SpinHasta->setRange(1, horas);
  SpinDesde->setValue(c.PrimeraHora);
  SpinHasta->setValue(c.UltimaHora);
  CBLineas->setChecked(c.DibujarLineas);
  CBBorrador->setChecked(c.Borrador);
  CBColor->setChecked(c.VerColor);
  CBComentarios->setChecked(c.AnadirComentarios);
  CBListaProf->setChecked(c.AnadirLista);
  CBUnoSolo->setChecked(c.UnoPorHoja);
  CBAcumularGrupos->setChecked(c.AcumularGrupos);
  CBRepEnCadaCelda->setChecked(c.RepetirEnCeldas);
  // No element is chosen yet: the font controls wait for one.
  MuestraFuente(FuenteDefecto());
  ControlesFuente(false);
}

void TFormConfCelda::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  FormActivate();
}

void TFormConfCelda::FormActivate() {
  // The view's word is added once: the dialog is activated again after every dialog it
  // opens, and the caption must not grow each time.
  if (activada_) return;
  activada_ = true;
  BufMensaje[0] = 0;
  std::string palabra;
  const char* entero = nullptr;
  switch (vista_) {
    case VistaProf:
      palabra = TextoMensaje("SProfe", "Profesor", BufMensaje, TamBufMensaje);
      entero = "Configuraci\xF3n de celda de profesor";
      break;
    case VistaGrupo:
      palabra = TextoMensaje("SGrupo", "Grupo", BufMensaje, TamBufMensaje);
      entero = "Configuraci\xF3n de celda de grupo";
      break;
    case VistaAula:
      palabra = TextoMensaje("SAula", "Aula", BufMensaje, TamBufMensaje);
      entero = "Configuraci\xF3n de celda de aula";
      break;
    case VistaProfes:
      palabra = TextoMensaje("SProfes", "Profesores", BufMensaje, TamBufMensaje);
      entero = "Configuraci\xF3n de celda de profesores";
      break;
    case VistaGrupos:
      palabra = TextoMensaje("SGrupos", "Grupos", BufMensaje, TamBufMensaje);
      entero = "Configuraci\xF3n de celda de grupos";
      break;
    case VistaAulas:
      palabra = TextoMensaje("SAulas", "Aulas", BufMensaje, TamBufMensaje);
      entero = "Configuraci\xF3n de celda de aulas";
      break;
    default:
      break;
  }
  if (entero) {
    // A lookup that leaves the buffer empty (no language file yet): the whole built-in
    // caption.
    if (BufMensaje[0] == 0)
      setWindowTitle(plat::toQString(entero));
    else
      setWindowTitle(property("tavimeroTituloBase").toString() + QLatin1Char(' ') +
                     plat::toQString(palabra));
  }
  if (vista_ == VistaProf || vista_ == VistaProfes) {
    CBAcumularGrupos->show();
    // Room for the option shown.
    resize(size().expandedTo(minimumSizeHint()));
  }
}

void TFormConfCelda::CargaElementos(bool crear) {
  cargando_ = true;
  const TConfigCelda& c = *config_;
  PanelCelda->setGeometry(2, 2, AnchoBanda(c), AltoBanda(c));
  SizeControl1->SetTarget(PanelCelda);
  SizeControl1->Ajusta();
  fuenteTextos_ = c.Fuentes[FuenteOtrosTextos];
  for (int i = 0; i < MaxElementosCelda; ++i) {
    const std::size_t k = static_cast<std::size_t>(i);
    if (crear) {
      auto* l = new QLabel(PanelCelda);
      l->setObjectName(QStringLiteral("EtiquetaElemento%1").arg(i));
      l->setProperty("tavimeroSinTraducir", true);
      l->setIndent(0);
      l->setMargin(0);
      l->setAutoFillBackground(true);
      EtiquetaElemento[k] = l;
    }
    QLabel* l = EtiquetaElemento[k];
    l->setProperty("Tag", 0);
    l->hide();
    autoTamano_[k] = true;
    const int numero = NumeroElemento(plat::fieldView(c.CodigoElemento[i]));
    if (numero > 0) {
      l->setProperty("Tag", numero);
      l->setText(plat::toQString(kElementosCelda[numero - 1].Etiqueta));
    } else {
      l->clear();
    }
    PonFuenteEtiqueta(i, c.Fuentes[i]);
    const TRectElemento& r = c.RectElemento[i];
    l->setGeometry(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
    if (numero > 0) {
      l->show();
      autoTamano_[k] = false;
    }
  }
  SizeControl1->SetTarget(nullptr);
  PanelCelda->update();
  AjustaContenido();
  cargando_ = false;
}

void TFormConfCelda::PonFuenteEtiqueta(int i, const TFuente& f) {
  const std::size_t k = static_cast<std::size_t>(i);
  fuentes_[k] = f;
  QLabel* l = EtiquetaElemento[k];
  l->setFont(FuenteQt(f));
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, ColorQt(f.Color));
  p.setColor(QPalette::Window, kColorBanda);
  l->setPalette(p);
  if (autoTamano_[k]) l->adjustSize();
}

void TFormConfCelda::AjustaContenido() {
  // The band's box grows with the band so that it can always be reached and sized.
  const QRect b = PanelCelda->geometry();
  const QSize vista = ScrollBox1->viewport()->size();
  contenido_->resize(std::max(vista.width(), b.right() + 200),
                     std::max(vista.height(), b.bottom() + 30));
}

void TFormConfCelda::QuitaCursorArrastre() {
  if (!cursorArrastre_) return;
  cursorArrastre_ = false;
  QApplication::restoreOverrideCursor();
}

// ---------------------------------------------------------------------------------
// Elements

void TFormConfCelda::ElementoClick(int numero) {
  if (numero < 1 || numero > NumElementosCelda) return;
  int libre = -1;
  for (int i = 0; i < MaxElementosCelda && libre < 0; ++i)
    if (!EtiquetaElemento[static_cast<std::size_t>(i)]->isVisibleTo(PanelCelda)) libre = i;
  if (libre < 0) {
    FormClick();
    return;
  }
  QLabel* l = EtiquetaElemento[static_cast<std::size_t>(libre)];
  l->setProperty("Tag", numero);
  l->setText(plat::toQString(kElementosCelda[numero - 1].Etiqueta));
  l->setToolTip(QStringLiteral("hintttee"));
  if (autoTamano_[static_cast<std::size_t>(libre)]) l->adjustSize();
  elementoPendiente_ = libre;
  PanelCelda->setProperty("Tag", 0);
  SizeControl1->SetTarget(nullptr);
  if (!cursorArrastre_) {
    QApplication::setOverrideCursor(QCursor(Qt::DragCopyCursor));
    cursorArrastre_ = true;
  }
}

void TFormConfCelda::PanelCeldaMouseDown(int x, int y) {
  if (elementoPendiente_ >= 0 && elementoPendiente_ < MaxElementosCelda) {
    QLabel* l = EtiquetaElemento[static_cast<std::size_t>(elementoPendiente_)];
    l->move(x, y);
    l->show();
  }
  FormClick();
  PanelCelda->setFocus(Qt::MouseFocusReason);
}

void TFormConfCelda::FormClick() {
  elementoPendiente_ = -1;
  PanelCelda->setProperty("Tag", 1);
  QuitaCursorArrastre();
  GrupoElementos->setExclusive(false);
  for (QPushButton* b : BotonesElemento) b->setChecked(false);
  GrupoElementos->setExclusive(true);
}

// ---------------------------------------------------------------------------------
// The handle's questions

bool TFormConfCelda::SizeControl1TargetChanging(QWidget* nuevo) {
  if (!nuevo) return true;
  if (nuevo == PanelCelda) ControlesFuente(false);
  // Only the band and the element labels in use; the band not while an element waits.
  return Tag(nuevo) != 0;
}

void TFormConfCelda::SizeControl1TargetChanged(QWidget* nuevo) {
  if (!nuevo) return;
  if (nuevo == PanelCelda) {
    ControlesFuente(false);
    return;
  }
  const int i = EtiquetaObjetivo();
  if (i < 0) return;
  ControlesFuente(true);
  MuestraFuente(fuentes_[static_cast<std::size_t>(i)]);
}

int TFormConfCelda::EtiquetaObjetivo() const {
  QWidget* t = SizeControl1->Target();
  if (!t) return -1;
  for (int i = 0; i < MaxElementosCelda; ++i)
    if (EtiquetaElemento[static_cast<std::size_t>(i)] == t) {
      const int n = Tag(t);
      return n >= 1 && n <= NumElementosCelda ? i : -1;
    }
  return -1;
}

void TFormConfCelda::ControlesFuente(bool activos) {
  for (QWidget* w : {static_cast<QWidget*>(BFuente), static_cast<QWidget*>(FontCombo),
                     static_cast<QWidget*>(FontSizeCombo), static_cast<QWidget*>(BBorrar)})
    w->setEnabled(activos);
}

void TFormConfCelda::MuestraFuente(const TFuente& f) {
  const QSignalBlocker b1(FontCombo), b2(FontSizeCombo);
  FontCombo->setCurrentFont(FuenteEnPuntos(f));
  FontSizeCombo->setEditText(QString::number(f.Tamano));
}

// ---------------------------------------------------------------------------------
// Fonts

bool TFormConfCelda::DialogoFuente(TFuente& f) {
  TDialogoFuente dialogo(FuenteEnPuntos(f), ColorQt(f.Color), this);
  if (dialogo.exec() != QDialog::Accepted) return false;
  f = DeQFont(dialogo.selectedFont(), f);
  // A colour left as it was keeps its stored value (a system colour stays one).
  if (dialogo.Color() != ColorQt(f.Color)) f.Color = ColorRefDe(dialogo.Color());
  return true;
}

void TFormConfCelda::BFuente0Click() {
  const int i = EtiquetaObjetivo();
  if (i < 0) return;
  TFuente f = fuentes_[static_cast<std::size_t>(i)];
  if (DialogoFuente(f)) PonFuenteEtiqueta(i, f);
  SizeControl1->Ajusta();
  MuestraFuente(fuentes_[static_cast<std::size_t>(i)]);
}

void TFormConfCelda::BFuenteTextosClick() {
  TFuente f = fuenteTextos_;
  if (DialogoFuente(f)) fuenteTextos_ = f;
}

void TFormConfCelda::FontComboChange() {
  const int i = EtiquetaObjetivo();
  if (i < 0) return;
  TFuente f = fuentes_[static_cast<std::size_t>(i)];
  if (FontCombo->currentFont().family() == FuenteQt(f).family()) return;
  plat::setField(f.Nombre, plat::fromQString(FontCombo->currentFont().family()));
  PonFuenteEtiqueta(i, f);
  SizeControl1->Ajusta();
}

void TFormConfCelda::FontSizeComboChange() {
  const int i = EtiquetaObjetivo();
  if (i < 0) return;
  // A size no font can take (nothing typed yet, "0", a word) leaves the font alone.
  const int puntos = TamanoTecleado(plat::fromQString(FontSizeCombo->currentText()));
  if (!TamanoAplicable(puntos)) return;
  TFuente f = fuentes_[static_cast<std::size_t>(i)];
  f.Tamano = puntos;
  PonFuenteEtiqueta(i, f);
  SizeControl1->Ajusta();
}

// ---------------------------------------------------------------------------------
// The record

void TFormConfCelda::BBorrarClick() {
  const int i = EtiquetaObjetivo();
  if (i < 0) return;
  EtiquetaElemento[static_cast<std::size_t>(i)]->hide();
  // At once: Cancel does not bring it back.
  BorraElemento(*config_, i);
}

void TFormConfCelda::BDefectoClick() {
  PonDefectosVista(indice_);
  CargaElementos(false);
}

void TFormConfCelda::BOKClick() {
  // Hours that run backwards would leave the reports no hour to show.
  if (!HorasValidas(SpinDesde->value(), SpinHasta->value())) {
    plat::showMessage(
        TextoMensaje("SHorasCelda", "La primera hora no puede ser posterior a la \xFAltima.",
                     BufMensaje, TamBufMensaje),
        TituloAtencion, plat::MsgIcon::Exclamation);
    SpinDesde->setFocus();
    return;
  }
  TConfigCelda& c = *config_;
  c.NumLineas = SpinNLin->value();
  c.AltoLinea = PanelCelda->height();
  c.AnchoCelda = PanelCelda->width();
  c.PrimeraHora = SpinDesde->value();
  c.UltimaHora = SpinHasta->value();
  c.DibujarLineas = CBLineas->isChecked();
  c.Borrador = CBBorrador->isChecked();
  c.VerColor = CBColor->isChecked();
  c.AnadirComentarios = CBComentarios->isChecked();
  c.AnadirLista = CBListaProf->isChecked();
  c.RepetirEnCeldas = CBRepEnCadaCelda->isChecked();
  c.UnoPorHoja = CBUnoSolo->isChecked();
  c.AcumularGrupos = CBAcumularGrupos->isChecked();
  c.Fuentes[FuenteOtrosTextos] = fuenteTextos_;
  std::vector<TElementoColocado> colocados;
  for (int i = 0; i < MaxElementosCelda; ++i) {
    QLabel* l = EtiquetaElemento[static_cast<std::size_t>(i)];
    if (!l->isVisibleTo(PanelCelda)) continue;
    TElementoColocado e;
    e.Numero = Tag(l);
    const QRect g = l->geometry();
    e.Rect = {g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
    e.Fuente = fuentes_[static_cast<std::size_t>(i)];
    colocados.push_back(e);
  }
  EscribeElementos(c, colocados);
  accept();
}
