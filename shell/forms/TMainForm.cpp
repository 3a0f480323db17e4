#include "shell/forms/TMainForm.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFontComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusTipEvent>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "files/ArchivoDatos.h"
#include "files/ArchivoDatosNucleo.h"
#include "files/Config.h"
#include "files/Errores.h"
#include "files/Estados.h"
#include "files/Respaldo.h"
#include "files/RutaDatos.h"
#include "files/TablasTrabajo.h"
#include "files/forms/TFormEstados.h"
#include "files/forms/TFormParaGen.h"
#include "files/forms/TFormRespaldo.h"
#include "files/modulo.h"
#include "model/AsignaClav.h"
#include "model/Entorno.h"
#include "model/Mensajes.h"
#include "model/Modelo.h"
#include "model/MotivoTabla.h"
#include "platform/FixedText.h"
#include "platform/MessageService.h"
#include "platform/qt/DivisionVisible.h"
#include "platform/qt/QtText.h"
#include "platform/qt/VentanaPropia.h"
#include "shell/Idioma.h"
#include "shell/Paneles.h"
#include "shell/forms/TFormAcercade.h"
#include "shell/forms/Traduce.h"

TMainForm* MainForm = nullptr;

namespace {

constexpr int kAltoPanelAbrir = 36;
// The status line's first panel, for hints and status texts.
constexpr int kAnchoEstado = 250;
// What they keep beside a side panel of the default width: a record's navigator, sort
// buttons and add button on one line, so that on a short screen the record takes few lines
// of the page and its subject lines the rest.
constexpr int kAnchoDatosPorDefecto = 900;

QString Texto(const char* cp1252) {
  return plat::toQString(cp1252);
}

// How high a panel stays for the window docked in it to show its tab strip whole: the
// strip's bottom and a few pixels of the page under it (0 while no such window is there).
int AltoTira(const QWidget* panel, const QWidget* ventana) {
  if (!ventana || ventana->parentWidget() != panel || ventana->isHidden()) return 0;
  const auto* pestanas = ventana->findChild<QTabWidget*>(QStringLiteral("PageControl"));
  if (!pestanas || pestanas->isHidden()) return 0;
  const QTabBar* barra = pestanas->tabBar();
  return std::max(0, barra->mapTo(panel, QPoint(0, 0)).y()) + barra->sizeHint().height() + 4;
}

}  // namespace

// What the data-file reader and writer and long work show in the main window.
class TMainForm::Avisos : public TEntornoPreparacion, public TAvisosDatos {
 public:
  explicit Avisos(TMainForm& f) : f_(f) {}
  void TextoEstado(std::string_view texto) override {
    f_.TextoEstado(plat::toQString(texto));
    f_.StatusPanel0->repaint();
  }
  void CursorEspera(bool espera) override {
    if (espera && !espera_) QApplication::setOverrideCursor(Qt::WaitCursor);
    if (!espera && espera_) QApplication::restoreOverrideCursor();
    espera_ = espera;
  }
  void Medidor(int porcentaje) override { f_.OvcMeter1->setValue(std::clamp(porcentaje, 0, 100)); }
  void PoneTitulo() override { f_.PoneTitulo(); }
  // The menu item's check follows the setting the data file brought.
  void MarcaReorganizacion(bool activa) override { f_.MReorganizarAutomat->setChecked(activa); }
  ~Avisos() override { CursorEspera(false); }

 private:
  TMainForm& f_;
  bool espera_ = false;
};

TMainForm::TMainForm(TFabricasVentanas fabricas, bool propioModelo, QWidget* parent)
    : QMainWindow(parent), fabricas_(std::move(fabricas)), propioModelo_(propioModelo) {
  MainForm = this;
  setObjectName(QStringLiteral("MainForm"));
  setWindowTitle(Texto("Tavimero  "));
  setProperty("tavimeroTituloEnCodigo", true);  // PoneTitulo: the data file's name
  CreaMenus();
  CreaBarra();
  CreaOrdenes();
  CreaPaneles();
  CreaLineaEstado();
  auto* central = new QWidget(this);
  auto* caja = new QVBoxLayout(central);
  caja->setContentsMargins(0, 0, 0, 0);
  caja->setSpacing(0);
  caja->addWidget(SpeedBarInicio);
  caja->addWidget(SplitVert, 1);
  caja->addWidget(StatusLine);
  setCentralWidget(central);

  avisos_ = std::make_unique<Avisos>(*this);
  InstalaEntornoPreparacion(avisos_.get());
  PonAvisosDatos(avisos_.get());
  // Hints of every window, docked or floating, reach panel 0.
  qApp->installEventFilter(this);

  // What the settings file holds, then the panels collapsed until windows open.
  TMedidasVentana medidas;
  if (QScreen* pantalla = QGuiApplication::primaryScreen()) {
    medidas.Ancho = pantalla->availableGeometry().width();
    medidas.Alto = pantalla->availableGeometry().height();
    medidas.AltoPantalla = pantalla->geometry().height();
  }
  LeeConfig(ModoConfigPrograma, medidas);
  AlturaPanelSolSinErrores = AlturaPanelSol;
  // A stored width other than this screen's default is one the user dragged to.
  anchoInfoArrastrado_ = AnchoPanelInfo != medidas.Ancho - 700;
  alturaSolElegida_ = AlturaPanelSol != medidas.AltoPantalla / 2;
  MuestraHistoria();
  // Written back at once: a settings file of an older version, or none, is whole from the
  // start, not only after a clean exit.
  EscribeConfig(ModoConfigPrograma);
  resize(medidas.Ancho, medidas.Alto);
  // Started maximised, the window comes back from it at that size: within the free area
  // once the desktop's frame is round it.
  plat::EncajaAlRestaurar(this);
  PonAlturaSol(5);
  AjustaPanelInfo();
  if (auto st = CreaTablas(); !st)
    plat::showMessage(MotivoTabla(st), plat::fieldView(TituloAtencion), plat::MsgIcon::Stop);

  reloj_ = std::make_unique<TRelojRespaldo>();
  TimerRespaldo = new QTimer(this);
  TimerRespaldo->setInterval(1000);
  connect(TimerRespaldo, &QTimer::timeout, this, [this] { TickRespaldo(); });
  TimerRespaldo->start();
  ArrancaIdioma();

  // The body of the constructor: the model.
  modeloListo_ = propioModelo_ ? ReservaModelo() == 1 : ModeloReservado();
  if (modeloListo_) {
    SolucionModificada = false;
    DatosModificados = false;
    VentanasActivas = 1;
    ClavesPendientes = true;
    SesionActual = -1;
    SincroActiva = true;
    AsistenteActivo = 0;
  }
  // Both marks show the flag in force.
  MSincro->setChecked(SincroActiva);
  {
    const QSignalBlocker b(CBSincro);
    CBSincro->setChecked(SincroActiva);
  }
  MReorganizarAutomat->setChecked(ReorganizacionAuto);
  {
    const QSignalBlocker b1(OvcFontComboBox), b2(OvcComboSizeFontBox);
    OvcFontComboBox->setCurrentFont(QFont(plat::toQString(plat::fieldView(FuenteRejilla.Nombre))));
    OvcComboSizeFontBox->setCurrentText(QString::number(FuenteRejilla.Tamano));
  }
  MuestraInicio();
}

TMainForm::~TMainForm() {
  qApp->removeEventFilter(this);
  if (TimerRespaldo) TimerRespaldo->stop();
  reloj_.reset();
  EscribeConfig(ModoConfigPrograma);
  // The child windows go before the model they show.
  VentanasActivas = 0;
  CierraVentanas();
  VentanasActivas = 1;
  if (modeloListo_ && propioModelo_) LiberaModelo();
  CierraIniIdioma();
  PonAvisosDatos(nullptr);
  InstalaEntornoPreparacion(nullptr);
  avisos_.reset();
  if (MainForm == this) MainForm = nullptr;
}

void TMainForm::CreaPaneles() {
  auto panel = [](QWidget* padre, const char* nombre) {
    auto* p = new QWidget(padre);
    p->setObjectName(QString::fromLatin1(nombre));
    auto* l = new QVBoxLayout(p);
    l->setContentsMargins(0, 0, 0, 0);
    // A panel takes any size the splitters give it (the window it holds is clipped): its
    // window's minimum would otherwise stop the layouts that shrink it.
    l->setSizeConstraint(QLayout::SetNoConstraint);
    p->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    p->setMinimumSize(0, 0);
    return p;
  };
  // Handles a user finds: drawn across the window, wide enough to take.
  auto* vert = new plat::DivisionVisible(Qt::Horizontal, this);
  auto* hor = new plat::DivisionVisible(Qt::Vertical, vert);
  SplitVert = vert;
  SplitVert->setObjectName(QStringLiteral("SplitVert"));
  SplitHor = hor;
  SplitHor->setObjectName(QStringLiteral("SplitHor"));
  // A drag stops where the windows on either side keep every tab of their strips and every
  // button of their pages in sight: the data and solution side as wide as they need, the
  // side panel as wide as its window needs, each strip of the data and solution windows
  // whole above the split between them.
  vert->PonMinimos(
      [this](int i) { return i == 0 ? AnchoDatosMinimo() : PanelInfo->minimumSizeHint().width(); });
  hor->PonMinimos([this](int i) {
    return i == 0 ? AltoTira(PanelDat, MarcoDatos) : AltoTira(PanelSol, ListaMarcoSoluc[0]);
  });
  PanelDat = panel(SplitHor, "PanelDat");
  PanelSol = panel(SplitHor, "PanelSol");
  PanelInfo = panel(SplitVert, "PanelInfo");
  SplitHor->addWidget(PanelDat);
  SplitHor->addWidget(PanelSol);
  SplitVert->addWidget(SplitHor);
  SplitVert->addWidget(PanelInfo);
  SplitVert->setStretchFactor(0, 1);
  SplitVert->setStretchFactor(1, 0);
  SplitHor->setStretchFactor(0, 1);
  SplitHor->setStretchFactor(1, 0);
  for (QSplitter* s : {SplitVert, SplitHor}) s->setChildrenCollapsible(true);
  connect(SplitHor, &QSplitter::splitterMoved, this, &TMainForm::SplitHorMoved);
  connect(SplitVert, &QSplitter::splitterMoved, this, &TMainForm::SplitVertMoved);
  // Focus moving into the solution panel runs the data window's full check.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget* antes, QWidget* ahora) {
    if (ahora && PanelDat->isAncestorOf(ahora) && !(antes && PanelDat->isAncestorOf(antes)))
      AreaDatosActiva();
    if (!ahora || !PanelSol->isAncestorOf(ahora)) return;
    if (antes && PanelSol->isAncestorOf(antes)) return;
    if (MarcoDatos && fabricas_.ComprobarDatos) fabricas_.ComprobarDatos(MarcoDatos);
  });
}

void TMainForm::CreaLineaEstado() {
  StatusLine = new QWidget(this);
  StatusLine->setObjectName(QStringLiteral("StatusLine"));
  auto* fila = new QHBoxLayout(StatusLine);
  fila->setContentsMargins(2, 1, 2, 1);
  fila->setSpacing(2);
  StatusPanel0 = new QLabel(StatusLine);
  StatusPanel0->setObjectName(QStringLiteral("StatusPanel0"));
  StatusPanel0->setFixedWidth(kAnchoEstado);
  StatusPanel0->setFrameShape(QFrame::StyledPanel);
  StatusPanel0->setFrameShadow(QFrame::Sunken);
  OvcMeter1 = new QProgressBar(StatusLine);
  OvcMeter1->setObjectName(QStringLiteral("OvcMeter1"));
  OvcMeter1->setFixedWidth(100);
  OvcMeter1->setRange(0, 100);
  OvcMeter1->setValue(0);
  OvcMeter1->setTextVisible(false);
  OvcMeter1->setStyleSheet(
      QStringLiteral("QProgressBar { background: #C0C0C0; border: 1px solid gray; }"
                     "QProgressBar::chunk { background: navy; }"));
  StatusPanel2 = new QLabel(StatusLine);
  StatusPanel2->setObjectName(QStringLiteral("StatusPanel2"));
  // The last panel takes the rest of the line, as a status bar's last panel does: the held
  // session's description is longer than its 50 pixels.
  StatusPanel2->setMinimumWidth(50);
  StatusPanel2->setFrameShape(QFrame::StyledPanel);
  StatusPanel2->setFrameShadow(QFrame::Sunken);
  StatusPanel2->setStyleSheet(QStringLiteral("QLabel { color: red; font-weight: bold; }"));
  for (QLabel* l : {StatusPanel0, StatusPanel2}) l->setProperty("tavimeroSinTraducir", true);
  fila->addWidget(StatusPanel0);
  fila->addWidget(OvcMeter1);
  fila->addWidget(StatusPanel2, 1);
  StatusLine->setFixedHeight(StatusLine->sizeHint().height());
}

// ---------------------------------------------------------------------------------
// Services

int TMainForm::SolucEnUso(int slot) const {
  if (slot < 0 || slot >= NumMarcosSoluc) return 0;
  return ListaMarcoSoluc[static_cast<std::size_t>(slot)].isNull() ? 0 : 1;
}

void TMainForm::PoneTitulo() {
  RefrescaNombreDatos();
  setWindowTitle(plat::toQString(TituloPrincipal(plat::fieldView(RutaDatos))));
}

void TMainForm::TextoEstado(const QString& texto) {
  StatusPanel0->setText(texto);
  // A hint is read whole: the panel grows from its 250 pixels to what the text needs, up to
  // half the line; a longer text (a long path) shows whole in its tool tip.
  const int necesita = StatusPanel0->sizeHint().width();
  const int ancho =
      std::clamp(necesita, kAnchoEstado, std::max(kAnchoEstado, StatusLine->width() / 2));
  StatusPanel0->setFixedWidth(ancho);
  StatusPanel0->setToolTip(ancho < necesita ? texto : QString());
}

void TMainForm::CierraVentanas() {
  // The side windows docked in the info panel (the session information panel) go first.
  for (QWidget* w : PanelInfo->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    delete w;
  if (MarcoDatos) {
    // Closed first: its close handler commits the tab and empties the errors of the
    // data that go.
    MarcoDatos->close();
    delete MarcoDatos.data();
  }
  MarcoDatos.clear();
  CierraSoluciones();
  // The windows opened next get their panel's height laid out afresh.
  splitConErrores_ = -1;
  parteSol_ = -1;
  ActualizaOrdenes();
}

void TMainForm::CierraSoluciones() {
  for (auto& marco : ListaMarcoSoluc) {
    if (marco) {
      marco->close();
      delete marco.data();
    }
    marco.clear();
  }
  MarcoSoluc.clear();
}

void TMainForm::PonMenuDatos(bool datos) {
  Menus->setCurrentWidget(datos ? MenuDatos : MenuInicio);
}

bool TMainForm::MenuDatosActivo() const {
  return Menus->currentWidget() == MenuDatos;
}

void TMainForm::AbreMarcoDatos(int tag) {
  if (MarcoDatos) {
    MarcoDatos->showNormal();
    AjustaPanelErrores();
    MarcoDatos->raise();
    return;
  }
  PanelSBGuardar->show();
  PanelSBDatos->show();
  PonMenuDatos(true);
  AjustaPanelInfo();
  if (!fabricas_.MarcoDatos) {
    AjustaPanelErrores();
    return;
  }
  const int32_t errores = HayErrores;
  if (tag == 0) AsignaClav();
  setProperty("Tag", tag);
  QWidget* marco = fabricas_.MarcoDatos(*this, tag);
  HayErrores = errores;
  if (!marco) return;
  MarcoDatos = marco;
  marco->setParent(PanelDat, Qt::Widget);
  PanelDat->layout()->addWidget(marco);
  AjustaPanelErrores();
  marco->show();
  ConectaFuentes(marco);
  // The grid font the user chose is the data window's from its first showing.
  AplicaFuenteRejilla();
}

void TMainForm::AbreMarcoSoluc() {
  if (!MarcoDatos) AbreMarcoDatos(0);
  solucionAbierta_ = true;
  ActualizaOrdenes();
  int slot = 0;
  while (slot < NumMarcosSoluc && SolucEnUso(slot)) ++slot;
  if (slot == NumMarcosSoluc || !fabricas_.MarcoSoluc) return;
  QWidget* marco = fabricas_.MarcoSoluc(*this, slot);
  if (!marco) return;
  Registra(marco, slot);
}

void TMainForm::Registra(QWidget* marco, int slot) {
  if (slot == 0) {
    marco->setParent(PanelSol, Qt::Widget);
    PanelSol->layout()->addWidget(marco);
  } else {
    // A window of its own, owned by the main window: the desktop keeps it above the main
    // window and the program's dialogs open above it (it is not kept on top of them).
    // It lies over the solution panel, a little lower and to the right (the first too, so
    // that it shows apart from the docked window below it, each further one more), never
    // over the menu and tool bars, and within the screen's free area.
    plat::HazVentanaPropia(marco, this, plat::kMarcoCompleto);
    const QWidget* sitio = PanelSol && PanelSol->isVisible() ? PanelSol : centralWidget();
    if (sitio) {
      const int paso = 24 * slot;
      marco->resize(std::max(sitio->width(), 480), std::max(sitio->height(), 320));
      marco->move(sitio->mapToGlobal(QPoint(paso, paso)));
    }
    EncajaEnPantalla(marco);
  }
  TraduceForm(marco);
  marco->setProperty("Tag", slot);
  ListaMarcoSoluc[static_cast<std::size_t>(slot)] = marco;
  MarcoSoluc = marco;
  if (fabricas_.ActualizaVista) fabricas_.ActualizaVista(marco);
  marco->show();
  // A default height of the panel fits the timetable the window now shows.
  if (slot == 0 && divisionPorAjustar_ && AlturaSolActual() > 0 && !HayErrores) DisponeDivision();
  // The desktop frames the window once it shows.
  if (slot != 0) plat::EncajaAlEnmarcarse(marco);
}

void TMainForm::EncajaEnPantalla(QWidget* ventana) const {
  plat::EncajaEnPantalla(ventana);
}

void TMainForm::AjustaPanelErrores() {
  const int conErrores = HayErrores ? 1 : 0;
  if (HayErrores) {
    AlturaPanelSol = 0;
    PonAlturaSol(0);
  } else {
    AlturaPanelSol = AlturaPanelSolSinErrores;
    // The errors mended, the panel comes back at its place: its share of the height, however
    // the window was resized meanwhile. The first time for the open windows, at its default.
    if (splitConErrores_ != conErrores) {
      if (splitConErrores_ == 1 && parteSol_ >= 0 && !divisionPorAjustar_)
        PonAlturaSol(AlturaSolDeParte());
      else
        DisponeDivision();
    }
  }
  splitConErrores_ = conErrores;
  if (MarcoDatos && fabricas_.AjustaSplitErrores)
    fabricas_.AjustaSplitErrores(MarcoDatos, HayErrores != 0);
  // "Ver solo Solución" would hide the errors still to mend.
  if (SBLayout3) SBLayout3->setEnabled(!HayErrores);
}

void TMainForm::OcultaBuscarDatos() {
  if (MarcoDatos && fabricas_.OcultarBuscar) fabricas_.OcultarBuscar(MarcoDatos);
}

void TMainForm::SincronizaSoluc() {
  if (!SincroActiva || !MarcoDatos || !MarcoSoluc || HayErrores) return;
  if (fabricas_.SincronizaSoluc) fabricas_.SincronizaSoluc(MarcoDatos, MarcoSoluc);
}

void TMainForm::AbreGenerar(const std::string& modo) {
  if (fabricas_.AbreGenerar) fabricas_.AbreGenerar(*this, modo);
}

int TMainForm::AnchoInfoActual() const {
  return SplitVert->sizes().value(1);
}

int TMainForm::AlturaSolActual() const {
  return SplitHor->sizes().value(1);
}

void TMainForm::PonAnchoInfo(int ancho) {
  const int total = std::max(0, SplitVert->width() - SplitVert->handleWidth());
  ancho = std::clamp(ancho, 0, std::max(total, ancho));
  SplitVert->setSizes({std::max(0, total - ancho), ancho});
}

bool TMainForm::HayVentanaLateral(const QObject* saliente) const {
  // A side window gone out of sight for a moment keeps its place: the data window beside
  // it is not laid out again under the pointer (set by the side-window slot).
  if (PanelInfo->property("tavimeroLugarReservado").toBool()) return true;
  for (QWidget* w : PanelInfo->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    if (w != saliente && !w->isHidden() && !w->isWindow()) return true;
  return false;
}

int TMainForm::AnchoDatosMinimo() const {
  const int total = std::max(0, SplitVert->width() - SplitVert->handleWidth());
  int necesario = 0;
  if (MarcoDatos && MarcoDatos->parentWidget() == PanelDat)
    necesario = PanelDat->minimumSizeHint().width();
  if (const QWidget* sol = ListaMarcoSoluc[0];
      sol && sol->parentWidget() == PanelSol && !sol->isHidden())
    necesario = std::max(necesario, PanelSol->minimumSizeHint().width());
  // On a narrow window the side panel keeps a third of it.
  return std::min(necesario, total - total / 3);
}

int TMainForm::AnchoInfoLateral() const {
  const int total = std::max(0, SplitVert->width() - SplitVert->handleWidth());
  // The width the user dragged the panel to stays where he left it, the data side
  // keeping what its windows need: where the drag itself stops.
  if (anchoInfoArrastrado_ && AnchoPanelInfo > 0)
    return std::min(AnchoPanelInfo, std::max(0, total - AnchoDatosMinimo()));
  // A stored width (the default, or a layout button's), unless it would crowd the data and
  // solution panels out; it leaves the data side its room on a small screen, so that every
  // layout button shows a record with several of its lines as the program starts with.
  const int ancho =
      AnchoPanelInfo > 0 && AnchoPanelInfo <= total * 3 / 5 ? AnchoPanelInfo : total / 3;
  return std::min(ancho, std::max(total / 3, total - kAnchoDatosPorDefecto));
}

void TMainForm::AjustaPanelInfo(const QObject* saliente) {
  // Hidden, the panel leaves no splitter handle behind either.
  if (!HayVentanaLateral(saliente)) {
    PanelInfo->hide();
    PonAnchoInfo(0);
    return;
  }
  PanelInfo->show();
  PonAnchoInfo(AnchoInfoLateral());
}

int TMainForm::AlturaDivision() const {
  return std::max(0, SplitHor->height() - SplitHor->handleWidth());
}

int TMainForm::AlturaSolDeParte() const {
  return static_cast<int>(std::lround(std::max(0.0, parteSol_) * AlturaDivision()));
}

int TMainForm::AlturaSolPorDefecto(int alto) const {
  // Half the window at most, and no more than the docked solution window shows its
  // timetable whole in (what lies below the grid would stay blank).
  alto = std::min(
      alto, std::max(0, static_cast<int>((frameGeometry().height() - kAltoPanelAbrir) * 0.5)));
  if (QWidget* sol = ListaMarcoSoluc[0]; sol && sol->parentWidget() == PanelSol)
    alto = std::min(alto, sol->sizeHint().height());
  return alto;
}

void TMainForm::FijaAlturaSol(int alto) {
  alto = std::max(0, alto);
  if (!alturaSolElegida_ && alto > 0) alto = AlturaSolPorDefecto(alto);
  if (const int total = AlturaDivision(); total > 0)
    parteSol_ = std::min(1.0, static_cast<double>(alto) / total);
  divisionPorAjustar_ = false;
  PonAlturaSol(alto);
}

void TMainForm::DisponeDivision() {
  FijaAlturaSol(AlturaPanelSolSinErrores);
  // A default height waits for the docked timetable to fit it.
  QWidget* sol = ListaMarcoSoluc[0];
  divisionPorAjustar_ = !alturaSolElegida_ && !(sol && sol->parentWidget() == PanelSol);
}

void TMainForm::PonAlturaSol(int alto) {
  const int total = AlturaDivision();
  alto = std::max(0, alto);
  // Over a data window the solution panel leaves at least the data window's tab strip in
  // sight: a taller one would cut the tabs through their captions.
  if (alto > 0 && MarcoDatos)
    if (const auto* pestanas = MarcoDatos->findChild<QTabWidget*>(QStringLiteral("PageControl"))) {
      const int arriba = PanelDat->isAncestorOf(pestanas->tabBar())
                             ? std::max(0, pestanas->tabBar()->mapTo(PanelDat, QPoint(0, 0)).y())
                             : 0;
      const int datos = arriba + pestanas->tabBar()->sizeHint().height() + 4;
      alto = std::min(alto, std::max(0, total - datos));
    }
  SplitHor->setSizes({std::max(0, total - alto), alto});
}

void TMainForm::Layout(int boton) {
  const auto t = CalculaLayout(boton, frameGeometry().width(), frameGeometry().height(),
                               kAltoPanelAbrir, HayErrores != 0);
  if (!t) return;
  // The info panel's width for every side window from now on, kept in the settings.
  AnchoPanelInfo = t->AnchoInfo;
  anchoInfoArrastrado_ = false;
  alturaSolElegida_ = boton != 1;
  AlturaPanelSol = t->AlturaSol;
  AlturaPanelSolSinErrores = t->AlturaSol;
  // The info panel beside one panel alone shows that panel's side window.
  if (boton == 2 && MarcoDatos && fabricas_.LateralDatos) fabricas_.LateralDatos(MarcoDatos);
  if (boton == 3 && MarcoSoluc && fabricas_.LateralSoluc) fabricas_.LateralSoluc(MarcoSoluc);
  AjustaPanelInfo();
  FijaAlturaSol(t->AlturaSol);
}

void TMainForm::MuestraHistoria() {
  const std::vector<std::string> items = ElementosHistoria();
  for (std::size_t k = 0; k < 5; ++k) {
    for (QAction* a : {MHist0[k], MHist[k]}) {
      const bool hay = k < items.size();
      a->setVisible(hay);
      a->setData(hay ? plat::toQString(items[k]) : QString());
      QString texto = hay ? plat::toQString(items[k]) : QString();
      a->setText(texto.replace(QLatin1Char('&'), QLatin1String("&&")));
    }
  }
}

void TMainForm::PonRelojRespaldo(std::unique_ptr<TRelojRespaldo> reloj) {
  reloj_ = std::move(reloj);
}

bool TMainForm::TickRespaldo() {
  if (!reloj_ || HayOrdenEnCurso()) return false;
  return reloj_->Comprueba();
}

// ---------------------------------------------------------------------------------
// Dialogs

bool TMainForm::EligeArchivoAbrir(const std::string& carpeta, const std::string& filtro,
                                  std::string& ruta) {
  if (DialogoAbrir) return DialogoAbrir(carpeta, filtro, ruta);
  const QString f = plat::toQString(filtro);
  const int barra = f.indexOf(QLatin1Char('|'));
  const QString nombre = QFileDialog::getOpenFileName(
      this, QString(), plat::toQString(carpeta),
      barra < 0 ? f : f.left(barra) + QStringLiteral(" (") + f.mid(barra + 1) + QLatin1Char(')'));
  if (nombre.isEmpty()) return false;
  ruta = plat::fromQString(nombre);
  return true;
}

bool TMainForm::EligeArchivoGuardar(const std::string& carpeta, const std::string& filtro,
                                    const std::string& archivo, std::string& ruta) {
  if (DialogoGuardar) return DialogoGuardar(carpeta, filtro, archivo, ruta);
  const QString f = plat::toQString(filtro);
  const int barra = f.indexOf(QLatin1Char('|'));
  QFileDialog dialogo(
      this, QString(), plat::toQString(carpeta),
      barra < 0 ? f : f.left(barra) + QStringLiteral(" (") + f.mid(barra + 1) + QLatin1Char(')'));
  dialogo.setAcceptMode(QFileDialog::AcceptSave);
  dialogo.setFileMode(QFileDialog::AnyFile);
  dialogo.setDefaultSuffix(QStringLiteral("dat"));
  dialogo.selectFile(plat::toQString(archivo));
  if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return false;
  ruta = plat::fromQString(dialogo.selectedFiles().constFirst());
  return true;
}

int TMainForm::MuestraParaGen() {
  if (DialogoParaGen) return DialogoParaGen();
  return MuestraFormParaGen(this, &TraduceForm);
}

bool TMainForm::ParametrosNuevos(TParametrosGenerales& p, std::string& centro) {
  // The hook of the general parameters stands for this dialog too: OK takes a new
  // school's defaults and no name.
  if (DialogoParaGen) return DialogoParaGen() == 1;
  return PideParametrosNuevos(this, &TraduceForm, p, centro);
}

void TMainForm::PanelesNuevos() {
  alturaSolElegida_ = false;
  AlturaPanelSol =
      std::max(0, static_cast<int>((frameGeometry().height() - kAltoPanelAbrir) * 0.5));
  AlturaPanelSolSinErrores = AlturaPanelSol;
  AjustaPanelInfo();
  DisponeDivision();
}

int TMainForm::SalvaConNombre() {
  const int hecho = ::SalvaConNombre(*this);
  MuestraHistoria();
  return hecho;
}

void TMainForm::MuestraInicio() {
  PonMenuDatos(false);
  PanelSBGuardar->hide();
  PanelSBDatos->hide();
  PanelSBSoluc->hide();
  // The commands on a solution wait for one to be opened again.
  solucionAbierta_ = false;
  solucionActivada_ = false;
  ActualizaOrdenes();
}

void TMainForm::EnfocaDatos() {
  if (MarcoDatos) MarcoDatos->setFocus();
}

// ---------------------------------------------------------------------------------
// Commands. Each holds a TOrdenEnCurso: its dialogs pump events, and the backup must
// not write the data while a command has them half changed.

void TMainForm::FileNew() {
  const TOrdenEnCurso orden;
  ::FileNew(*this);
  MuestraHistoria();
}

void TMainForm::FileOpen() {
  const TOrdenEnCurso orden;
  ::FileOpen(*this);
  MuestraHistoria();
}

void TMainForm::MHistClick() {
  const TOrdenEnCurso orden;
  auto* a = qobject_cast<QAction*>(sender());
  if (!a) return;
  ::MHistClick(*this, plat::fromQString(a->data().toString()));
  MuestraHistoria();
}

void TMainForm::MSalvarDatosClick() {
  const TOrdenEnCurso orden;
  ::MSalvarDatosClick(*this);
  MuestraHistoria();
}

void TMainForm::MSalvarDatosComoClick() {
  const TOrdenEnCurso orden;
  ::MSalvarDatosComoClick(*this);
  MuestraHistoria();
}

void TMainForm::NuevaSolucClick() {
  const TOrdenEnCurso orden;
  ::NuevaSolucClick(*this);
  MuestraHistoria();
}

namespace {
class VentanasEstados : public TVentanasEstados {
 public:
  explicit VentanasEstados(TMainForm& f) : f_(f) {}
  void CierraVentanas() override { f_.CierraVentanas(); }
  void AbreVentanas() override {
    f_.AbreMarcoDatos(0);
    f_.AbreMarcoSoluc();
    f_.PoneTitulo();
  }

 private:
  TMainForm& f_;
};
}  // namespace

void TMainForm::MSalvarestadoactualClick() {
  const TOrdenEnCurso orden;
  SalvaEstadoActual();
  MuestraHistoria();
}

void TMainForm::MRecuperarEstadosAnterioresClick() {
  const TOrdenEnCurso orden;
  VentanasEstados ventanas(*this);
  MuestraFormEstados(this, &ventanas, &TraduceForm);
  MuestraHistoria();
}

void TMainForm::FileExit() {
  close();
}

namespace {

std::vector<std::string> DepartamentosEnTabla() {
  std::vector<std::string> r;
  if (!DataMod) return r;
  plat::Cursor& t = DataMod->TablaDepart;
  const bool abierta = t.isOpen();
  if (!abierta && !t.open()) return r;
  for (t.first(); !t.eof(); t.next()) {
    std::string dep = t.field("DEP").asString();
    while (!dep.empty() && dep.back() == ' ') dep.pop_back();
    if (!dep.empty()) r.push_back(std::move(dep));
  }
  if (!abierta) t.close();
  return r;
}

// The record each of the data window's record tables shows, by its abbreviation.
using Registros = std::vector<std::pair<plat::Cursor*, std::string>>;

Registros RegistrosDatos() {
  Registros r;
  if (!DataMod) return r;
  TDataMod& dm = *DataMod;
  for (plat::Cursor* t :
       {&dm.TablaNomAsg, &dm.TablaProf, &dm.TablaGrup, &dm.TablaAula, &dm.TablaConex})
    if (t->isOpen() && !t->eof() && t->recordCount() > 0)
      r.emplace_back(t, t->field("ABREV").asString());
  return r;
}

void VuelveARegistros(const Registros& r) {
  for (const auto& [t, abrev] : r)
    if (t->isOpen() && t->recordCount() > 0 && t->field("ABREV").asString() != abrev)
      t->locate({{"ABREV", plat::Value(abrev)}});
}

}  // namespace

void TMainForm::MParametrosGeneralesClick() {
  const TOrdenEnCurso orden;
  int r = MuestraParaGen();
  while (r == 3) r = MuestraParaGen();
  if (r != 1) return;
  // The windows are made anew for the new week; the data window comes back on the tab
  // the user was on, when it still has it, with the preference summary counted again
  // as it was; the timetable panel on its page.
  const QString pestana = PestanaDatos();
  const ResumenPref resumen = LeeResumenPref();
  const Registros registros = RegistrosDatos();
  auto* paginasSol = ListaMarcoSoluc[0]
                         ? ListaMarcoSoluc[0]->findChild<QTabWidget*>(QStringLiteral("PageControl"))
                         : nullptr;
  const int paginaSol = paginasSol ? paginasSol->currentIndex() : -1;
  // The departments live in their working table only: they come back after it is made
  // anew, or the departments tab and the print choice would list none.
  const std::vector<std::string> departamentos = DepartamentosEnTabla();
  // The same school in windows made anew: the split stays where the user had it, and the
  // side panel shows again what it showed (the data page's window, or the session's).
  const double parteSol = parteSol_;
  const bool lateral = HayVentanaLateral();
  const bool lateralSoluc = lateral && PanelSBSoluc->isVisibleTo(this);
  const bool porAjustar = divisionPorAjustar_;
  // So does the free-text list the session windows offer: it is the school's.
  const std::vector<std::string> textos = archivo_datos::LineasListaTextos();
  VentanasActivas = 0;
  CierraVentanas();
  VentanasActivas = 1;
  if (auto st = CreaTablas(); !st)
    plat::showMessage(MotivoTabla(st), plat::fieldView(TituloAtencion), plat::MsgIcon::Stop);
  archivo_datos::AnadeDepartamentos(departamentos, true);
  archivo_datos::RehaceListaTextos(textos);
  AbreMarcoSoluc();
  if (parteSol >= 0) {
    parteSol_ = parteSol;
    divisionPorAjustar_ = porAjustar;
    if (splitConErrores_ == 0) PonAlturaSol(AlturaSolDeParte());
  }
  PonPestanaDatos(pestana);
  VuelveARegistros(registros);
  PonResumenPref(resumen);
  if (paginaSol >= 0 && ListaMarcoSoluc[0])
    if (auto* p = ListaMarcoSoluc[0]->findChild<QTabWidget*>(QStringLiteral("PageControl")))
      p->setCurrentIndex(paginaSol);
  // A page shown again without a change of tab brings no side window by itself.
  if (lateralSoluc && MarcoSoluc && fabricas_.LateralSoluc)
    fabricas_.LateralSoluc(MarcoSoluc);
  else if (lateral && MarcoDatos && fabricas_.LateralDatos)
    fabricas_.LateralDatos(MarcoDatos);
}

namespace {

// The filters of the preference summary, in the order of the page.
constexpr const char* kFiltrosResumen[] = {"wwDBLookupComboDlgNomAsg1", "wwDBLookupComboDlgGrupos1",
                                           "wwDBLookupComboDlgProfes1", "wwDBLookupComboDlgAulas1"};
// Its buttons by tag 1 to 4.
constexpr const char* kBotonesResumen[] = {"BPrefAsig", "BPrefGrup", "BPrefProf", "BPrefAula"};

}  // namespace

TMainForm::ResumenPref TMainForm::LeeResumenPref() const {
  ResumenPref r;
  QWidget* pagina =
      MarcoDatos ? MarcoDatos->findChild<QWidget*>(QStringLiteral("PaginaResPref")) : nullptr;
  if (!pagina) return r;
  r.Tag = pagina->property("Resumen").toInt();
  for (const char* nombre : kFiltrosResumen) {
    auto* c = pagina->findChild<QComboBox*>(QString::fromLatin1(nombre));
    r.Filtros << (c ? c->currentText() : QString());
  }
  return r;
}

void TMainForm::PonResumenPref(const ResumenPref& r) {
  QWidget* pagina =
      MarcoDatos ? MarcoDatos->findChild<QWidget*>(QStringLiteral("PaginaResPref")) : nullptr;
  if (!pagina || r.Tag < 1 || r.Tag > 4) return;
  for (int k = 0; k < 4 && k < r.Filtros.size(); ++k)
    if (auto* c = pagina->findChild<QComboBox*>(QString::fromLatin1(kFiltrosResumen[k])))
      c->setCurrentText(r.Filtros[k]);
  if (auto* b = pagina->findChild<QPushButton*>(QString::fromLatin1(kBotonesResumen[r.Tag - 1])))
    b->click();
}

QString TMainForm::PestanaDatos() const {
  auto* pestanas =
      MarcoDatos ? MarcoDatos->findChild<QTabWidget*>(QStringLiteral("PageControl")) : nullptr;
  return pestanas && pestanas->currentWidget() ? pestanas->currentWidget()->objectName()
                                               : QString();
}

void TMainForm::PonPestanaDatos(const QString& nombre) {
  auto* pestanas =
      MarcoDatos ? MarcoDatos->findChild<QTabWidget*>(QStringLiteral("PageControl")) : nullptr;
  if (!pestanas || nombre.isEmpty()) return;
  for (int i = 0; i < pestanas->count(); ++i)
    if (pestanas->widget(i)->objectName() == nombre && pestanas->isTabVisible(i) &&
        pestanas->isTabEnabled(i)) {
      pestanas->setCurrentIndex(i);
      return;
    }
}

void TMainForm::MCopiaSeguridadClick() {
  const TOrdenEnCurso orden;
  MuestraFormRespaldo(this, &TraduceForm);
}

void TMainForm::HelpAbout() {
  TFormAcercade acercade(this);
  TraduceForm(&acercade);
  acercade.FormCreate();  // the school's name, whatever the language file holds
  acercade.exec();
}

void TMainForm::LayoutClick() {
  const QObject* s = sender();
  if (!s) return;
  const QString n = s->objectName();
  if (n == QLatin1String("SBLayout1"))
    Layout(1);
  else if (n == QLatin1String("SBLayout2"))
    Layout(2);
  else if (n == QLatin1String("SBLayout3"))
    Layout(3);
}

void TMainForm::MMarcoDatosClick() {
  Layout(2);
}

void TMainForm::MMarcoSolucionesClick() {
  AbreMarcoSoluc();
}

void TMainForm::CBSincroClick(bool marcado) {
  SincroActiva = marcado;
  MSincro->setChecked(marcado);
  SincronizaSoluc();
}

void TMainForm::MSincroClick(bool marcado) {
  SincroActiva = marcado;
  {
    const QSignalBlocker b(CBSincro);
    CBSincro->setChecked(marcado);
  }
  SincronizaSoluc();
}

void TMainForm::SplitHorMoved() {
  AlturaPanelSol = AlturaSolActual();
  alturaSolElegida_ = true;
  if (HayErrores) return;
  AlturaPanelSolSinErrores = AlturaPanelSol;
  if (const int total = AlturaDivision(); total > 0)
    parteSol_ = static_cast<double>(AlturaPanelSol) / total;
  divisionPorAjustar_ = false;
}

void TMainForm::SplitVertMoved() {
  // The width a side window gets next time, kept in the settings file.
  if (HayVentanaLateral() && AnchoInfoActual() > 0) {
    AnchoPanelInfo = AnchoInfoActual();
    anchoInfoArrastrado_ = true;
    // The data window lays its tab strip out for the width the user left it: the strip
    // was resized while the drag went on, before this width was known.
    if (MarcoDatos)
      if (auto* pestanas = MarcoDatos->findChild<QTabWidget*>(QStringLiteral("PageControl"))) {
        QEvent pedido(QEvent::LayoutRequest);
        QCoreApplication::sendEvent(pestanas, &pedido);
      }
  }
}

void TMainForm::FormActivate() {
  TraduceForm(this);
  CargaTextosIdioma();
  PoneTitulo();
}

// ---------------------------------------------------------------------------------
// Events

void TMainForm::closeEvent(QCloseEvent* event) {
  // Closing with modified data: the window closes only when the user declines the save
  // or the save succeeded; a failed save keeps the program and the data.
  const TOrdenEnCurso orden;
  // What is still being typed counts as typed: it is stored before the question whether
  // to save the data.
  if (MarcoDatos && fabricas_.ConfirmaEdicion) fabricas_.ConfirmaEdicion(MarcoDatos);
  if (PuedeCerrar())
    event->accept();
  else
    event->ignore();
}

void TMainForm::resizeEvent(QResizeEvent* e) {
  QMainWindow::resizeEvent(e);
  // The info panel is fitted to the window as it is now, at once: left to the splitter,
  // it would keep its width and the data window (with its tab strip) would take all the
  // change until the next page opened or closed a side window.
  if (SplitVert && PanelInfo) AjustaPanelInfo();
  // The solution panel keeps its share of the height (left to the splitter, the data window
  // would take the whole change, and a maximise and its undoing would move the split).
  if (SplitHor && MarcoDatos && parteSol_ >= 0 && splitConErrores_ == 0)
    PonAlturaSol(AlturaSolDeParte());
}

bool TMainForm::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) FormActivate();
  return QMainWindow::event(e);
}

bool TMainForm::eventFilter(QObject* objeto, QEvent* e) {
  if (e->type() == QEvent::StatusTip) TextoEstado(static_cast<QStatusTipEvent*>(e)->tip());
  // A side window shown or hidden (even while the panel is hidden) opens or closes the
  // info panel.
  switch (e->type()) {
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
      if (PanelInfo && objeto->parent() == PanelInfo && objeto->isWidgetType())
        AjustaPanelInfo(e->type() == QEvent::HideToParent ? objeto : nullptr);
      break;
    case QEvent::DynamicPropertyChange:
      // A place kept for a side window, or freed.
      if (objeto == PanelInfo) AjustaPanelInfo();
      break;
    case QEvent::ChildRemoved:
      // Sent while the child is being destroyed, still in the panel's layout: the panel
      // is laid out again once it has gone.
      if (objeto == PanelInfo) QTimer::singleShot(0, this, [this] { AjustaPanelInfo(nullptr); });
      break;
    default:
      break;
  }
  return QMainWindow::eventFilter(objeto, e);
}
