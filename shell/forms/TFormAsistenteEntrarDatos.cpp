/*
 * Drives the data-entry assistant: a table of ten steps and a frameless strip that walks through
 * them. Each step names a hint text, the data window's tab it concerns and a help context. On each
 * step the strip hides the guided tabs of the data window's PageControl, then shows and selects
 * that step's tab, while the main window loses its tool bar and menus. Closing the strip restores
 * all of these. Dragging the strip's background or labels moves it when the mouse is released,
 * kept inside the screen's free area by DentroDePantalla.
 */
#include "shell/forms/TFormAsistenteEntrarDatos.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include "dataentry/forms/TMarcoDatos.h"
#include "files/modulo.h"
#include "model/Mensajes.h"
#include "platform/qt/QtText.h"
#include "platform/qt/VentanaPropia.h"
#include "shell/forms/TMainForm.h"

// Steps 8 to 10 return to the teachers', groups' and rooms' tabs with the same help contexts as
// steps 2 to 4, this time to check the hour totals.
const TPasoAsistente PasosAsistente[NumPasosAsistente] = {
    {"LTextoNomAsg",
     "Escriba las abreviaturas y los nombres de todas las asignaturas que vaya a usar.",
     "TabNomAsg", 1032},
    {"LTextoProfes", "Complete la ficha de todos los profesores, incluyendo las preferencias.",
     "TabProfes", 1033},
    {"LTextoGrupos", "Complete la ficha de todos los grupos, incluyendo las preferencias.",
     "TabGrupos", 1034},
    {"LTextoAulas", "Complete la ficha de todas las aulas, incluyendo las preferencias.",
     "TabAulas", 1035},
    {"LTextoDepart",
     "Escriba asignaturas de los departamentos. Consulte la ayuda para elegir entre las "
     "distintas v\xED"
     "as posibles",
     "TabDepart", 1036},
    {"LTextoAsig", "Escriba una l\xEDnea para cada asignatura de cada grupo.", "TabAsig", 1038},
    {"LTextoConex", "Revise las conexiones.", "TabConex", 1040},
    {"LTextoProfes2", "Revise las horas de todos los profesores, comprobando las sumas.",
     "TabProfes", 1033},
    {"LTextoGrupos2", "Revise las horas de todos los grupos, comprobando las sumas.", "TabGrupos",
     1034},
    {"LTextoAulas2", "Revise las horas de todas las aulas, comprobando las sumas.", "TabAulas",
     1035},
};

namespace {

// These are the tabs the assistant hides. TabPGA, TabAsigProf, TabResPref and TabComent are hidden
// here, but no step shows them again.
const char* const kPestanas[] = {"TabNomAsg", "TabProfes",  "TabGrupos", "TabAulas",
                                 "TabDepart", "TabPGA",     "TabAsig",   "TabAsigProf",
                                 "TabConex",  "TabResPref", "TabComent"};

// Returns the free area of the widget's screen, else of the primary screen, else a fixed 1024 by
// 768 rectangle when no screen is known.
QRect Pantalla(const QWidget* w) {
  if (QScreen* s = w->screen()) return s->availableGeometry();
  if (QScreen* s = QGuiApplication::primaryScreen()) return s->availableGeometry();
  return QRect(0, 0, 1024, 768);
}

}  // namespace

// QRect's right() and bottom() are one less than the edge, hence the +1. With a screen from 0 to
// 1023 and a 500-wide window at x 700, x becomes 1024 − 500 = 524. The left and top checks run
// last, so a window larger than the screen keeps its top-left corner on screen.
QPoint DentroDePantalla(const QRect& v, const QRect& p) {
  int x = v.x(), y = v.y();
  if (x + v.width() > p.right() + 1) x = p.right() + 1 - v.width();
  if (y + v.height() > p.bottom() + 1) y = p.bottom() + 1 - v.height();
  x = std::max(x, p.left());
  y = std::max(y, p.top());
  return {x, y};
}

TFormAsistenteEntrarDatos::TFormAsistenteEntrarDatos(TMainForm* principal)
    : QWidget(principal), principal_(principal) {
  // Owned by the main window, as the floating solution windows: above it and below the
  // program's dialogs, whose buttons it would otherwise cover at the screen's lower right.
  plat::HazVentanaPropia(this, principal, Qt::FramelessWindowHint);
  setObjectName(QStringLiteral("FormAsistenteEntrarDatos"));
  setWindowTitle(QStringLiteral("Asistente entrar datos"));
  setFixedSize(507, 58);
  auto* caja = new QVBoxLayout(this);
  caja->setContentsMargins(0, 0, 0, 0);
  Draw3D1 = new QWidget(this);
  Draw3D1->setObjectName(QStringLiteral("Draw3D1"));
  caja->addWidget(Draw3D1);
  auto* interior = new QVBoxLayout(Draw3D1);
  interior->setContentsMargins(4, 1, 3, 1);
  interior->setSpacing(0);
  auto* fila = new QHBoxLayout;
  LTitulo = new QLabel(QStringLiteral("Asistente para entrada de datos"), Draw3D1);
  LTitulo->setObjectName(QStringLiteral("LTitulo"));
  LTitulo->setStyleSheet(QStringLiteral("QLabel { color: white; font-weight: bold; }"));
  fila->addWidget(LTitulo, 1);
  // Every button is 66 by 20 and joins the row after the title, which takes the stretch.
  auto boton = [this, fila](const char* nombre, const char* texto) {
    auto* b = new QPushButton(plat::toQString(texto), Draw3D1);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setFixedSize(66, 20);
    fila->addWidget(b);
    return b;
  };
  BAnterior = boton("BAnterior", "&Anterior");
  BSiguiente = boton("BSiguiente", "&Siguiente");
  BAyuda = boton("BAyuda", "A&yuda");
  BCerrar = boton("BCerrar", "&Cerrar");
  BAyuda->setProperty("contextoAyuda", 10003);
  interior->addLayout(fila);
  LTexto = new QLabel(Draw3D1);
  LTexto->setObjectName(QStringLiteral("LTexto"));
  LTexto->setWordWrap(true);
  LTexto->setFixedSize(500, 33);
  LTexto->setStyleSheet(QStringLiteral("QLabel { color: white; }"));
  LTexto->setProperty("tavimeroSinTraducir", true);  // the step's hint, set in code
  interior->addWidget(LTexto);
  // The filter sees presses and releases on the background and labels, so they can drag the
  // frameless strip. The buttons are not filtered, so clicking them never moves it.
  for (QWidget* w : {Draw3D1, static_cast<QWidget*>(LTexto), static_cast<QWidget*>(LTitulo)})
    w->installEventFilter(this);

  connect(BAnterior, &QPushButton::clicked, this, &TFormAsistenteEntrarDatos::BAnteriorClick);
  connect(BSiguiente, &QPushButton::clicked, this, &TFormAsistenteEntrarDatos::BSiguienteClick);
  connect(BCerrar, &QPushButton::clicked, this, &TFormAsistenteEntrarDatos::BCerrarClick);

  // The lower right corner of the screen's free area.
  Paso = 1;
  // Paso is set before MuestraPaso reads it. The strip starts 10 pixels in from the right edge and
  // 150 pixels above the bottom of the free area.
  const QRect p = Pantalla(this);
  move(p.right() + 1 - width() - 10, p.bottom() + 1 - 150);
  OcultaPestanas();
  MuestraPaso();
}

void TFormAsistenteEntrarDatos::PonPestanas(bool visibles) {
  QWidget* marco = principal_ ? principal_->MarcoDatos.data() : nullptr;
  if (!marco) return;
  auto* tabs = marco->findChild<QTabWidget*>(QStringLiteral("PageControl"));
  if (!tabs) return;
  // CargaMasiva is raised around the tab changes and cleared afterwards. kPestanasGuiadas is true
  // on the tab widget while the tabs are hidden.
  if (DataMod) DataMod->CargaMasiva = 1;
  tabs->setProperty(kPestanasGuiadas, !visibles);
  for (const char* n : kPestanas) {
    // A tab whose page is not found gives index −1 and is skipped.
    const int i = tabs->indexOf(marco->findChild<QWidget*>(QString::fromLatin1(n)));
    if (i >= 0) tabs->setTabVisible(i, visibles);
  }
  if (DataMod) DataMod->CargaMasiva = 0;
}

void TFormAsistenteEntrarDatos::OcultaPestanas() {
  if (!principal_ || !principal_->MarcoDatos) return;
  // Guided mode means Layout(2) plus a hidden tool bar and menus. RestauraPestanas undoes each of
  // these with Layout(1), showing them again and calling PonMenuDatos(true).
  PonPestanas(false);
  principal_->Layout(2);
  principal_->SpeedBarInicio->hide();
  principal_->Menus->hide();
}

void TFormAsistenteEntrarDatos::RestauraPestanas() {
  if (!principal_ || !principal_->MarcoDatos) return;
  PonPestanas(true);
  principal_->Layout(1);
  principal_->SpeedBarInicio->show();
  principal_->Menus->show();
  principal_->PonMenuDatos(true);
}

void TFormAsistenteEntrarDatos::MuestraPaso() {
  // Every step first hides all the guided tabs again, so only the current step's tab is left
  // visible.
  OcultaPestanas();
  // Paso is clamped to 1..10 before indexing, so an out-of-range value shows the first or last
  // step.
  const TPasoAsistente& p = PasosAsistente[std::clamp(Paso, 1, NumPasosAsistente) - 1];
  char buf[512];
  LTexto->setText(plat::toQString(
      TextoMensajeSeccion("AsistenteEntrarDatos", p.clave, p.defecto, buf, sizeof buf)));
  setProperty("contextoAyuda", p.contextoAyuda);
  QWidget* marco = principal_ ? principal_->MarcoDatos.data() : nullptr;
  if (!marco) return;
  auto* tabs = marco->findChild<QTabWidget*>(QStringLiteral("PageControl"));
  QWidget* pagina = marco->findChild<QWidget*>(QString::fromLatin1(p.pestana));
  if (!tabs || !pagina) return;
  const int i = tabs->indexOf(pagina);
  if (i < 0) return;
  tabs->setTabVisible(i, true);
  tabs->setCurrentIndex(i);
}

void TFormAsistenteEntrarDatos::BSiguienteClick() {
  // Paso stays between 1 and NumPasosAsistente; at either end a click does nothing.
  if (Paso >= NumPasosAsistente) return;
  ++Paso;
  MuestraPaso();
}

void TFormAsistenteEntrarDatos::BAnteriorClick() {
  if (Paso <= 1) return;
  --Paso;
  MuestraPaso();
}

// The title is reset and the tabs, menus and tool bar are restored before AsistenteActivo is
// cleared and the strip closes.
void TFormAsistenteEntrarDatos::BCerrarClick() {
  if (principal_) principal_->PoneTitulo();
  RestauraPestanas();
  if (principal_) principal_->AsistenteActivo = 0;
  close();
}

bool TFormAsistenteEntrarDatos::eventFilter(QObject* objeto, QEvent* e) {
  if (e->type() == QEvent::MouseButtonPress) {
    // The press records the global point. Only the release moves the window, by the whole offset
    // since the press, so it jumps into place rather than following the mouse.
    OrigenArrastre = static_cast<QMouseEvent*>(e)->globalPosition().toPoint();
  } else if (e->type() == QEvent::MouseButtonRelease) {
    const QPoint fin = static_cast<QMouseEvent*>(e)->globalPosition().toPoint();
    const QRect nueva = frameGeometry().translated(fin - OrigenArrastre);
    move(DentroDePantalla(nueva, Pantalla(this)));
  }
  // Events are not consumed, so the labels and background still receive them.
  return QWidget::eventFilter(objeto, e);
}

void TFormAsistenteEntrarDatos::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  // The strip shades from dark blue to lighter blue, left to right, behind its white texts.
  QLinearGradient g(0, 0, width(), 0);
  g.setColorAt(0, QColor(0x00, 0x00, 0x80));
  g.setColorAt(1, QColor(0x40, 0x80, 0xC0));
  p.fillRect(rect(), g);
  QWidget::paintEvent(event);
}
