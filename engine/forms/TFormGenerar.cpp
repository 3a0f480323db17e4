/*
 * Runs the timetable generation in a modal window. The window registers itself as the engine's
 * host, and the engine calls back into it for labels, buttons, clocks, sounds and the change-set
 * list. The left side loads the run's settings from global values into an options tree read from a
 * file, a power slider, two time boxes and the advanced-generation weight set. FormClose writes
 * them back once, when the window closes. BGenerarClick runs EjecutaGeneracion, and the one-second
 * timer runs TickGeneracion; enMarcha_ marks a run in progress and blocks re-entry and closing
 * until it ends. Label texts are buffered during a run and shown on the next event pump.
 * AbreVentanaGenerar opens the window, then shows errors, the solution and incidences.
 */
#include "engine/forms/TFormGenerar.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/Cuadritos.h"
#include "engine/Numerar.h"
#include "engine/forms/SonidoGenerar.h"
#include "engine/forms/TFormCambios.h"
#include "engine/forms/TFormConfGenAv2.h"
#include "engine/forms/TFormIncidencias.h"
#include "engine/forms/TRelojGenerar.h"
#include "files/Config.h"
#include "files/Errores.h"
#include "files/modulo.h"
#include "model/Modelo.h"
#include "model/MotivoTabla.h"
#include "platform/FixedText.h"
#include "platform/MessageService.h"
#include "platform/Paths.h"
#include "platform/qt/MarcasDeslizador.h"
#include "platform/qt/QtText.h"

// Set by the constructor. The destructor clears it only when it still points to this window, and
// AbreVentanaGenerar clears it once the window is gone.
TFormGenerar* FormGenerar = nullptr;

namespace {

// The engine's clock readings are fractions of a day: 90 seconds are reported as 90 / 86400 ≈
// 0.00104.
constexpr double SegundosDia = 86400.0;
constexpr int AltoArbolNormal = 177;
// The tree is shorter in advanced mode, when CargaArbol also shows the weight-set row and the
// found-combinations count below it.
constexpr int AltoArbolAvanzado = 144;

QString Q(std::string_view cp1252) {
  return plat::toQString(cp1252);
}

QLabel* Etiqueta(QWidget* padre, const char* nombre, std::string_view texto = {}) {
  auto* l = new QLabel(Q(texto), padre);
  l->setObjectName(QString::fromLatin1(nombre));
  return l;
}

QPushButton* Boton(QWidget* padre, const char* nombre, std::string_view texto) {
  auto* b = new QPushButton(Q(texto), padre);
  b->setObjectName(QString::fromLatin1(nombre));
  b->setAutoDefault(false);
  return b;
}

// The low byte is red, the next is green, the third is blue: 0x00FF00 gives (0, 255, 0).
QColor ColorDe(int32_t tcolor) {
  return QColor(tcolor & 0xFF, (tcolor >> 8) & 0xFF, (tcolor >> 16) & 0xFF);
}

// The little pictures of the options tree: no, yes, must, absolute and the four answers
// of the subjects with a high ponderacion.
QIcon HazIcono(int n) {
  static const QColor colores[] = {
      QColor(200, 40, 40),   QColor(40, 160, 40),  QColor(40, 80, 200),  QColor(20, 20, 120),
      QColor(150, 150, 150), QColor(230, 160, 20), QColor(150, 60, 180), QColor(20, 160, 170)};
  QPixmap p(12, 12);
  p.fill(Qt::transparent);
  QPainter pintor(&p);
  pintor.setRenderHint(QPainter::Antialiasing);
  // n is clamped to 0..7, so an icon number out of range draws the first or the last colour.
  pintor.setBrush(colores[std::clamp(n, 0, 7)]);
  pintor.setPen(Qt::black);
  pintor.drawEllipse(1, 1, 10, 10);
  return QIcon(p);
}

// Made once: the options are read before every block.
const QIcon& IconoOpcion(int n) {
  static const QIcon iconos[8] = {HazIcono(0), HazIcono(1), HazIcono(2), HazIcono(3),
                                  HazIcono(4), HazIcono(5), HazIcono(6), HazIcono(7)};
  // The icons are built on the first call and reused after it.
  return iconos[std::clamp(n, 0, 7)];
}

}  // namespace

// ---------------------------------------------------------------------------------

TDGCuadritos::TDGCuadritos(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("DGCuadritos"));
  setFixedSize(AnchoAreaCuadritos, AltoAreaCuadritos);
}

QSize TDGCuadritos::sizeHint() const {
  return QSize(AnchoAreaCuadritos, AltoAreaCuadritos);
}

// Each visible cell is a LadoCuadrito square placed from the geometry's origin; its colour comes
// from ColorCuadrito for that row and column.
void TDGCuadritos::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const TGeometriaCuadritos g = GeometriaCuadritos();
  for (int f = 0; f < g.FilasVisibles(); ++f)
    for (int c = 0; c < g.ColumnasVisibles(); ++c)
      p.fillRect(g.X + c * LadoCuadrito, g.Y + f * LadoCuadrito, LadoCuadrito, LadoCuadrito,
                 ColorDe(ColorCuadrito(f, c)));
}

// ---------------------------------------------------------------------------------

namespace {
// Empty until PonRelojPorDefecto sets it; with no clock at all, Ahora counts from the window's own
// elapsed timer.
std::function<double()>& RelojPorDefecto() {
  static std::function<double()> reloj;
  return reloj;
}
}  // namespace

void TFormGenerar::PonRelojPorDefecto(std::function<double()> reloj) {
  RelojPorDefecto() = std::move(reloj);
}

TFormGenerar::TFormGenerar(QWidget* owner, TServiciosGenerar servicios,
                           std::function<double()> ahora)
    : QDialog(owner), servicios_(std::move(servicios)), ahora_(std::move(ahora)) {
  // A clock passed to this constructor wins over the default one.
  if (!ahora_) ahora_ = RelojPorDefecto();
  monotono_.start();
  FormGenerar = this;
  // The previous host is kept so that the destructor can restore it.
  hostAnterior_ = PonHostGeneracion(this);
  sonido_ = new TSonidoGenerar(this);
  setObjectName(QStringLiteral("FormGenerar"));
  setWindowTitle(QStringLiteral("Generar"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  resize(714, 540);

  // Settings, left.
  TreeCondiciones = new QTreeWidget(this);
  TreeCondiciones->setObjectName(QStringLiteral("TreeCondiciones"));
  TreeCondiciones->setHeaderHidden(true);
  TreeCondiciones->setFixedHeight(AltoArbolNormal);
  connect(TreeCondiciones, &QTreeWidget::itemChanged, this, &TFormGenerar::AlCambiarElemento);
  // A click on a child's text chooses it as a click on its box does.
  connect(TreeCondiciones, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int) {
    // Only children can be checked, and an already checked child is skipped, so a click changes at
    // most one item and itemChanged fires only for a real change.
    if (item && item->parent() && item->checkState(0) != Qt::Checked)
      item->setCheckState(0, Qt::Checked);
  });

  LPotencia = Etiqueta(this, "LPotencia", "Potencia:");
  TrackBarPotencia = new QSlider(Qt::Horizontal, this);
  TrackBarPotencia->setObjectName(QStringLiteral("TrackBarPotencia"));
  // Six steps, one notch each. Repaso overrides the slider with 1 in LeeOpciones.
  TrackBarPotencia->setRange(1, 6);
  TrackBarPotencia->setSingleStep(1);
  TrackBarPotencia->setPageStep(1);
  TrackBarPotencia->setTickPosition(QSlider::TicksBelow);
  TrackBarPotencia->setTickInterval(1);
  auto* marcas =
      new plat::MarcasDeslizador(TrackBarPotencia, QStringLiteral("LMarcaPotencia"), this);
  marcas->setObjectName(QStringLiteral("LMarcasPotencia"));
  LTiempoLimite = Etiqueta(this, "LTiempoLimite", "Tiempo m\xE1ximo por sesi\xF3n (en minutos):");
  LSinLimite = Etiqueta(this, "LSinLimite", "( 0 - Sin l\xEDmite de tiempo)");
  EdTiempoMaxSesion = new QSpinBox(this);
  EdTiempoMaxSesion->setObjectName(QStringLiteral("EdTiempoMaxSesion"));
  // The values are the minutes and seconds of a clock time.
  EdTiempoMaxSesion->setRange(0, 59);
  LTiempoParada = Etiqueta(this, "LTiempoParada", "Tiempo de parada (en segundos):");
  EdTiempoParada = new QSpinBox(this);
  EdTiempoParada->setObjectName(QStringLiteral("EdTiempoParada"));
  EdTiempoParada->setRange(0, 59);
  CBGenAvanzada = new QCheckBox(Q("Generaci\xF3n avanzada"), this);
  CBGenAvanzada->setObjectName(QStringLiteral("CBGenAvanzada"));
  connect(CBGenAvanzada, &QCheckBox::clicked, this, &TFormGenerar::CBGenAvanzadaClick);
  BConfGenAv = Boton(this, "BConfGenAv", "Modificar &configuraciones");
  connect(BConfGenAv, &QPushButton::clicked, this, &TFormGenerar::BConfGenAvClick);
  wwDBEditConfGen = new QLineEdit(this);
  wwDBEditConfGen->setObjectName(QStringLiteral("wwDBEditConfGen"));
  wwDBEditConfGen->setReadOnly(true);
  wwDBNavigatorConfGen = new QWidget(this);
  wwDBNavigatorConfGen->setObjectName(QStringLiteral("wwDBNavigatorConfGen"));
  {
    auto* nav = new QHBoxLayout(wwDBNavigatorConfGen);
    nav->setContentsMargins(0, 0, 0, 0);
    nav->setSpacing(1);
    const struct {
      const char* nombre;
      const char* texto;
      void (plat::Cursor::*mueve)();
    } botones[] = {{"NavPrimero", "|<", &plat::Cursor::first},
                   {"NavAnterior", "<", &plat::Cursor::prior},
                   {"NavSiguiente", ">", &plat::Cursor::next},
                   {"NavUltimo", ">|", &plat::Cursor::last}};
    for (const auto& b : botones) {
      auto* boton = Boton(wwDBNavigatorConfGen, b.nombre, b.texto);
      boton->setFixedWidth(28);
      nav->addWidget(boton);
      // The member pointer is copied out of the loop variable because the lambda is called long
      // after the loop has ended.
      const auto mueve = b.mueve;
      connect(boton, &QPushButton::clicked, this, [this, mueve] {
        if (!DataMod || !DataMod->TablaConfGen.isOpen()) return;
        (DataMod->TablaConfGen.*mueve)();
        MuestraFilaConfGen();
      });
    }
    nav->addStretch();
  }
  LCombEncontradas = Etiqueta(this, "LCombEncontradas", "Combinaciones encontradas:");
  labCombEncontradas = Etiqueta(this, "labCombEncontradas");

  // The run, right.
  labPot = Etiqueta(this, "labPot");
  labPond = Etiqueta(this, "labPond");
  labAlter = Etiqueta(this, "labAlter");
  labContig = Etiqueta(this, "labContig");
  labPrefer = Etiqueta(this, "labPrefer");
  labProhib = Etiqueta(this, "labProhib");
  LMemoriaOcupada = Etiqueta(this, "LMemoriaOcupada", "Memoria ocupada:");
  labMemDisp = Etiqueta(this, "labMemDisp");
  LSesiones = Etiqueta(this, "LSesiones", "SESIONES:");
  LTotal = Etiqueta(this, "LTotal", "Total:");
  labTotSes = Etiqueta(this, "labTotSes");
  LActual = Etiqueta(this, "LActual", "Actual:");
  labActSes = Etiqueta(this, "labActSes");
  LSinColocar = Etiqueta(this, "LSinColocar", "Sin colocar:");
  labSinColSes = Etiqueta(this, "labSinColSes");
  labTextoGen = Etiqueta(this, "labTextoGen");
  labTextoGen->setAlignment(Qt::AlignCenter);
  labTextoGen->setMinimumHeight(64);
  labTextoGen->setFrameShape(QFrame::Panel);
  labTextoGen->setFrameShadow(QFrame::Sunken);
  // Counts, levels and texts written as the generation goes.
  for (QLabel* l : {labMemDisp, labCombEncontradas, labPot, labPond, labAlter, labContig, labPrefer,
                    labProhib, labTotSes, labActSes, labSinColSes, labTextoGen})
    l->setProperty("tavimeroSinTraducir", true);
  labTextoGen->setStyleSheet(QStringLiteral("font-family: 'DejaVu Sans Mono'; color: navy;"));
  OvcClockTotal = new TRelojGenerar(this, "OvcClockTotal");
  OvcClockSesion = new TRelojGenerar(this, "OvcClockSesion");
  DGCuadritos = new TDGCuadritos(this);

  BGenerar = Boton(this, "BGenerar", "&Generar");
  BParar = Boton(this, "BParar", "&Parar");
  BSigSes = Boton(this, "BSigSes", "S&altar Sesi\xF3n");
  BSalir = Boton(this, "BSalir", "&Salir");
  connect(BGenerar, &QPushButton::clicked, this, &TFormGenerar::BGenerarClick);
  connect(BParar, &QPushButton::clicked, this, &TFormGenerar::BPararClick);
  connect(BSigSes, &QPushButton::clicked, this, &TFormGenerar::BSigSesClick);
  connect(BSalir, &QPushButton::clicked, this, &TFormGenerar::BSalirClick);

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  // Timer1Timer runs once a second: it refreshes the clocks and drives TickGeneracion.
  Timer1->setInterval(1000);
  connect(Timer1, &QTimer::timeout, this, &TFormGenerar::Timer1Timer);

  // Layout.
  auto* izquierda = new QVBoxLayout;
  izquierda->addWidget(TreeCondiciones);
  izquierda->addWidget(LPotencia);
  izquierda->addWidget(TrackBarPotencia);
  izquierda->addWidget(marcas);
  auto* tiempos = new QGridLayout;
  tiempos->addWidget(LTiempoLimite, 0, 0);
  tiempos->addWidget(EdTiempoMaxSesion, 0, 1);
  tiempos->addWidget(LSinLimite, 1, 0, 1, 2);
  tiempos->addWidget(LTiempoParada, 2, 0);
  tiempos->addWidget(EdTiempoParada, 2, 1);
  izquierda->addLayout(tiempos);
  izquierda->addWidget(CBGenAvanzada);
  izquierda->addWidget(wwDBEditConfGen);
  auto* filaConf = new QHBoxLayout;
  filaConf->addWidget(wwDBNavigatorConfGen);
  filaConf->addWidget(BConfGenAv);
  izquierda->addLayout(filaConf);
  auto* filaComb = new QHBoxLayout;
  filaComb->addWidget(LCombEncontradas);
  filaComb->addWidget(labCombEncontradas, 1);
  izquierda->addLayout(filaComb);
  izquierda->addStretch();

  auto* niveles = new QGroupBox(this);
  niveles->setObjectName(QStringLiteral("GBNiveles"));
  auto* rejNiveles = new QGridLayout(niveles);
  const struct {
    const char* nombre;
    const char* texto;
    QLabel* valor;
  } filasNiveles[] = {{"LPot", "Profundidad:", labPot},
                      {"LPond", "Ponderaci\xF3n:", labPond},
                      {"LAlter", "Alternancia:", labAlter},
                      {"LContig",
                       "Contig\xFC"
                       "idad:",
                       labContig},
                      {"LPrefer", "Preferencias:", labPrefer},
                      {"LProhib", "Prohibiciones:", labProhib}};
  int fila = 0;
  // Two levels go in each grid row, label then value: fila 0 goes to columns 0 and 1 of row 0,
  // fila 1 to columns 2 and 3, fila 2 to row 1.
  for (const auto& n : filasNiveles) {
    rejNiveles->addWidget(Etiqueta(niveles, n.nombre, n.texto), fila / 2, (fila % 2) * 2);
    // The value labels were created on the window and are moved into the group box that lays them
    // out.
    n.valor->setParent(niveles);
    rejNiveles->addWidget(n.valor, fila / 2, (fila % 2) * 2 + 1);
    ++fila;
  }
  auto* contadores = new QGridLayout;
  contadores->addWidget(LMemoriaOcupada, 0, 0);
  contadores->addWidget(labMemDisp, 0, 1, 1, 3);
  contadores->addWidget(LSesiones, 1, 0);
  contadores->addWidget(LTotal, 1, 1);
  contadores->addWidget(labTotSes, 1, 2);
  contadores->addWidget(LActual, 2, 1);
  contadores->addWidget(labActSes, 2, 2);
  contadores->addWidget(LSinColocar, 3, 1);
  contadores->addWidget(labSinColSes, 3, 2);
  // The two clocks one above the other, beside the progress grid: side by side they
  // would make the window wider than designed.
  auto* relojes = new QGridLayout;
  relojes->addWidget(Etiqueta(this, "LClockTotal", "Tiempo total"), 0, 0);
  relojes->addWidget(OvcClockTotal, 1, 0);
  relojes->addWidget(Etiqueta(this, "LClockSesion", "Tiempo sesi\xF3n actual"), 2, 0);
  relojes->addWidget(OvcClockSesion, 3, 0);
  relojes->setRowStretch(4, 1);
  auto* derecha = new QVBoxLayout;
  derecha->addWidget(niveles);
  derecha->addLayout(contadores);
  derecha->addWidget(labTextoGen);
  auto* abajo = new QHBoxLayout;
  abajo->addLayout(relojes);
  abajo->addWidget(DGCuadritos);
  derecha->addLayout(abajo);
  derecha->addStretch();

  auto* cuerpo = new QHBoxLayout;
  cuerpo->addLayout(izquierda, 1);
  cuerpo->addLayout(derecha, 1);
  auto* botones = new QHBoxLayout;
  botones->addStretch();
  for (QPushButton* b : {BGenerar, BParar, BSigSes, BSalir}) botones->addWidget(b);
  auto* principal = new QVBoxLayout(this);
  principal->addLayout(cuerpo, 1);
  principal->addLayout(botones);

  FormCreate();
}

TFormGenerar::~TFormGenerar() {
  // FormClose runs only once. A window that was already closed through done() is not read back a
  // second time.
  if (!cerrada_) FormClose();
  PonHostGeneracion(hostAnterior_);
  if (FormGenerar == this) FormGenerar = nullptr;
}

double TFormGenerar::Ahora() const {
  // Returns seconds. The injected clock wins; otherwise it returns nanoseconds since construction
  // divided by 1e9.
  return ahora_ ? ahora_() : static_cast<double>(monotono_.nsecsElapsed()) / 1e9;
}

void TFormGenerar::FormCreate() {
  for (QLabel* l : {labMemDisp, labTotSes, labActSes, labSinColSes, labPond, labAlter, labContig,
                    labPrefer, labProhib, labPot, labTextoGen, labCombEncontradas})
    l->clear();
  TrackBarPotencia->setValue(Potencia);
  CargaArbol();
  // Stored values above 59 show as 59, and negative ones as 0, because of the spin box range.
  EdTiempoMaxSesion->setValue(std::clamp<int>(MinutosPorSesion, 0, 59));
  EdTiempoParada->setValue(std::clamp<int>(SegundosParada, 0, 59));
  PonAvanzada(GeneracionAvanzada != 0);
  BParar->hide();
  BSigSes->hide();
  IniciaEstadoGeneracion();
  Timer1->start();
  // The first call always pumps, because the pump timer has not been started yet.
  AtiendeMensajes();
  // The total clock counts the runs only (the engine starts and stops it): the time
  // spent choosing the settings is no part of them.
  totalCorre_ = false;
  totalAcumulado_ = 0;
  sesionCorre_ = false;
  sesionParada_ = 0;
  LlenaFilasCuadritos(DataMod ? &DataMod->TablaGrup : nullptr);
  DGCuadritos->update();
  // Every change on the weight table, including those from the editor window, refreshes the
  // read-only description.
  if (DataMod)
    oyenteConfGen_ = DataMod->TablaConfGen.subscribe(
        [this](plat::Cursor&, const plat::CursorEvent&) { MuestraFilaConfGen(); });
  MuestraFilaConfGen();
  MuestraRelojes();
}

// Writes the settings back and stops everything, in this order. Reading the options comes first,
// while the widgets still hold the user's choices. Stopping the clocks before CierraGeneracion
// keeps the final total clock reading.
void TFormGenerar::FormClose() {
  if (cerrada_) return;
  cerrada_ = true;
  LeeOpciones();
  Timer1->stop();
  ParaRelojSesion();
  ParaRelojTotal();
  sonido_->Para();
  if (DataMod && oyenteConfGen_ >= 0) DataMod->TablaConfGen.unsubscribe(oyenteConfGen_);
  oyenteConfGen_ = -1;
  CierraGeneracion();
  if (servicios_.actualizaVista) servicios_.actualizaVista();
}

void TFormGenerar::LeeOpciones() {
  // In a Repaso run the power is always 1, whatever the slider shows.
  Potencia = static_cast<int8_t>(Repaso ? 1 : TrackBarPotencia->value());
  for (int i = 0; i < TreeCondiciones->topLevelItemCount(); ++i)
    if (!TreeCondiciones->topLevelItem(i)->isExpanded())
      TreeCondiciones->topLevelItem(i)->setExpanded(true);
  // Tree marks go into the settings, and the widget is then synced again from arbol_.
  AjustesDesdeArbol(arbol_);
  ActualizaMarcasArbol();
  MinutosPorSesion = std::max(0, EdTiempoMaxSesion->value());
  SegundosParada = std::max(0, EdTiempoParada->value());
  // MostrarCambios forces the advanced box on, and PonAvanzada leaves MostrarCambios set when
  // checking, so GeneracionAvanzada becomes 1 whenever MostrarCambios is nonzero.
  if (MostrarCambios) PonAvanzada(true);
  GeneracionAvanzada = CBGenAvanzada->isChecked() ? 1 : 0;
  LeePesosConfGen();
}

// Reloads the options tree for the current mode. It shows or hides the weight-set widgets, reads
// the tree file of that mode, translates it, sets its marks from the current settings and rebuilds
// the widget.
void TFormGenerar::CargaArbol() {
  const bool avanzada = CBGenAvanzada->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{
           BConfGenAv, LCombEncontradas, labCombEncontradas, wwDBEditConfGen, wwDBNavigatorConfGen})
    w->setVisible(avanzada);
  TreeCondiciones->setFixedHeight(avanzada ? AltoArbolAvanzado : AltoArbolNormal);
  // An empty CarpetaPrograma falls back to the platform's program folder.
  const auto ruta = RutaArbolOpciones(
      CarpetaPrograma.empty() ? plat::programFolder() : CarpetaPrograma, avanzada);
  std::string error;
  if (auto leido = LeeArbolOpciones(ruta, &error)) {
    arbol_ = std::move(*leido);
  } else {
    // Without its tree the window keeps the settings as they are.
    arbol_ = {};
    plat::showMessage("No se puede cargar el \xE1rbol de opciones " +
                          plat::pathTo1252(ruta.filename()) + ": " + error,
                      "Generar", plat::MsgIcon::Exclamation, plat::MsgButtons::Ok);
  }
  TraduceArbol(arbol_);
  ArbolDesdeAjustes(arbol_);
  ConstruyeArbol();
}

void TFormGenerar::ConstruyeArbol() {
  // sincronizando_ keeps AlCambiarElemento from reacting to the items created here.
  sincronizando_ = true;
  TreeCondiciones->clear();
  for (const TNodoOpcion& o : arbol_.Opciones) {
    auto* padre = new QTreeWidgetItem(TreeCondiciones, QStringList(Q(o.Texto)));
    padre->setData(0, Qt::UserRole, Q(o.Clave));
    // Parents have no check box: only their children are choosable, one per parent.
    padre->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    for (const TNodoOpcion& h : o.Hijos) {
      auto* hijo = new QTreeWidgetItem(padre, QStringList(Q(h.Texto)));
      hijo->setData(0, Qt::UserRole, Q(h.Clave));
      hijo->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
      hijo->setIcon(0, IconoOpcion(h.Icono));
    }
  }
  sincronizando_ = false;
  ActualizaMarcasArbol();
}

void TFormGenerar::ActualizaMarcasArbol() {
  sincronizando_ = true;
  // Only the options present both in arbol_ and in the widget are synced, so a size mismatch never
  // indexes past either of them.
  const int n =
      std::min<int>(TreeCondiciones->topLevelItemCount(), static_cast<int>(arbol_.Opciones.size()));
  for (int i = 0; i < n; ++i) {
    const TNodoOpcion& o = arbol_.Opciones[static_cast<std::size_t>(i)];
    QTreeWidgetItem* padre = TreeCondiciones->topLevelItem(i);
    // The parent's icon number is cached in UserRole + 1, and the icon is set again only when that
    // number changes or the icon is missing.
    if (padre->data(0, Qt::UserRole + 1).toInt() != o.Icono || padre->icon(0).isNull()) {
      padre->setIcon(0, IconoOpcion(o.Icono));
      padre->setData(0, Qt::UserRole + 1, o.Icono);
    }
    for (int k = 0; k < std::min<int>(padre->childCount(), static_cast<int>(o.Hijos.size())); ++k) {
      const Qt::CheckState marca =
          o.Hijos[static_cast<std::size_t>(k)].Marcado ? Qt::Checked : Qt::Unchecked;
      // Every child gets a state, unchecked ones too: an item without one shows no box.
      QTreeWidgetItem* hijo = padre->child(k);
      // A child whose check state was never set has no CheckStateRole data, and it gets its state
      // here.
      if (!hijo->data(0, Qt::CheckStateRole).isValid() || hijo->checkState(0) != marca)
        hijo->setCheckState(0, marca);
    }
  }
  sincronizando_ = false;
}

void TFormGenerar::AlCambiarElemento(QTreeWidgetItem* item, int) {
  if (sincronizando_ || !item || !item->parent()) return;
  QTreeWidgetItem* padre = item->parent();
  const int i = TreeCondiciones->indexOfTopLevelItem(padre);
  // The rule is enforced through arbol_: only a check calls MarcaHijo, and the resync that follows
  // puts every child of that parent back to the marks in arbol_. That unchecks the siblings and
  // re-checks a child the user tried to uncheck.
  if (i < 0 || i >= static_cast<int>(arbol_.Opciones.size())) return;
  // Radio items: checking one unchecks its siblings; a checked one cannot be unchecked.
  if (item->checkState(0) == Qt::Checked)
    MarcaHijo(arbol_, arbol_.Opciones[static_cast<std::size_t>(i)].Clave,
              padre->indexOfChild(item));
  ActualizaMarcasArbol();
}

// Marks a child for code outside the tree widget, and returns whether MarcaHijo accepted the key
// and index.
bool TFormGenerar::MarcaOpcion(std::string_view clave, int hijo) {
  const bool ok = MarcaHijo(arbol_, clave, hijo);
  ActualizaMarcasArbol();
  return ok;
}

void TFormGenerar::PonAvanzada(bool marcada) {
  // No change means no reload: CBGenAvanzadaClick rebuilds the whole tree.
  if (CBGenAvanzada->isChecked() == marcada) return;
  CBGenAvanzada->setChecked(marcada);
  CBGenAvanzadaClick();
}

void TFormGenerar::CBGenAvanzadaClick() {
  // Clearing MostrarCambios here keeps LeeOpciones from turning advanced mode back on at close.
  if (!CBGenAvanzada->isChecked()) MostrarCambios = 0;
  CargaArbol();
}

void TFormGenerar::MuestraFilaConfGen() {
  QString texto;
  // A closed or empty weight table shows an empty description.
  if (DataMod && DataMod->TablaConfGen.isOpen() && !DataMod->TablaConfGen.isEmpty())
    texto = Q(DataMod->TablaConfGen.field("DESCRIP").asString());
  if (wwDBEditConfGen->text() != texto) wwDBEditConfGen->setText(texto);
  // A description longer than the field shows its start, and whole in the tip.
  wwDBEditConfGen->setCursorPosition(0);
  wwDBEditConfGen->setToolTip(texto);
}

void TFormGenerar::AtiendeMensajes() {
  // The run keeps most of a core: events are processed only once the interval has passed.
  if (bombeo_.isValid() && bombeo_.elapsed() < intervaloBombeo_) return;
  AplicaEtiquetas();
  labMemDisp->setText(QString::number(static_cast<long long>(MemoriaOcupada) * 100));
  MuestraRelojes();
  QApplication::processEvents();
  bombeo_.start();
}

void TFormGenerar::RepintaCuadritos() {
  if (DGCuadritos->isVisible()) DGCuadritos->update();
}

void TFormGenerar::AplicaAsistente(const TEleccionAsistente& eleccion) {
  const TPresetAsistente& p = PresetAsistente(eleccion.Fuerza);
  for (int i = 0; i < TreeCondiciones->topLevelItemCount(); ++i)
    TreeCondiciones->topLevelItem(i)->setExpanded(true);
  // Sets the mode before the marks, so they go into the tree of that mode.
  PonAvanzada(eleccion.Fuerza != TFuerzaAsistente::Prueba);
  // Four options are reset to their first child and the teacher minimum to its second child,
  // before the choices below.
  MarcaHijo(arbol_, OpMostrarCambios, 0);
  MarcaHijo(arbol_, OpPonderacionAlta, 0);
  MarcaHijo(arbol_, OpSesionesMitad, 0);
  MarcaHijo(arbol_, OpEdificioCortes, 0);
  MarcaHijo(arbol_, OpMinimoProfesor, 1);
  if (eleccion.MostrarCambios) MarcaHijo(arbol_, OpMostrarCambios, 1);
  if (p.CondicionesNo)
    for (std::string_view o :
         {OpPonderacion, OpAlternancia, OpContiguidad, OpPreferencias, OpProhibiciones})
      MarcaHijo(arbol_, o, 0);
  ActualizaMarcasArbol();
  EdTiempoMaxSesion->setValue(p.TiempoMaxSesion);
  EdTiempoParada->setValue(p.TiempoParada);
  TrackBarPotencia->setValue(p.Potencia);
  PonAvanzada(p.Avanzada);
  if (DataMod) {
    if (!DataMod->TablaConfGen.isOpen()) DataMod->TablaConfGen.open();
    // Moves the weight table to the preset's row; a failure is reported and the rest of the preset
    // stays applied.
    if (auto st = PonFilaPreset(DataMod->TablaConfGen, p); !st)
      plat::showMessage(MotivoTabla(st), "Generar", plat::MsgIcon::Exclamation,
                        plat::MsgButtons::Ok);
  }
  MuestraFilaConfGen();
}

// ---------------------------------------------------------------------------------
// Buttons and timer

void TFormGenerar::Atiende(TResultadoGenerar r) {
  // Sigue leaves the window open. Any other result closes it as Rejected and records whether the
  // run stopped on data errors, for CerroConErrores.
  if (r == TResultadoGenerar::Sigue) return;
  cerrarConErrores_ = r == TResultadoGenerar::CerrarConErrores;
  done(QDialog::Rejected);
}

void TFormGenerar::BGenerarClick() {
  // EjecutaGeneracion pumps events, so clicks, the timer, done, reject and the close box can all
  // come in during the run; enMarcha_ turns them away.
  if (enMarcha_ || cerrada_) return;
  enMarcha_ = true;
  const TResultadoGenerar r = EjecutaGeneracion();
  enMarcha_ = false;
  // During the run, labels only reached the screen at pump rounds; whatever is still pending is
  // shown now.
  AplicaEtiquetas();
  DGCuadritos->update();
  Atiende(r);
}

void TFormGenerar::Parar() {
  THostGeneracion::Parar();
  // After a stop, only Generar and Salir are shown, and the session clock freezes at its current
  // reading.
  MuestraBotones(false, false, true, true);
  ParaRelojSesion();
}

void TFormGenerar::BPararClick() {
  Parar();
}

void TFormGenerar::BSigSesClick() {
  SaltaSesion();
}

void TFormGenerar::BSalirClick() {
  // Salir does nothing while a run is in progress.
  if (enMarcha_) return;
  SalirGeneracion();
  done(QDialog::Rejected);
}

void TFormGenerar::Timer1Timer() {
  MuestraRelojes();
  if (cerrada_) return;
  // A resume started from a tick inside a run's pump is refused by the engine; the time
  // limit still skips the block in hand.
  const bool fuera = !enMarcha_;
  if (fuera) enMarcha_ = true;
  const TResultadoGenerar r = TickGeneracion();
  if (fuera) {
    enMarcha_ = false;
    AplicaEtiquetas();
  }
  DGCuadritos->update();
  if (fuera) Atiende(r);
}

void TFormGenerar::BConfGenAvClick() {
  {
    // The editor is scoped so that it is destroyed, and its cursor listener removed, before the
    // weights are read from the row the user left it on.
    TFormConfGenAv2 editor(this);
    if (servicios_.traduce) servicios_.traduce(&editor);
    editor.exec();
  }
  if (DataMod) PesosDesdeFila(DataMod->TablaConfGen);
  MuestraFilaConfGen();
}

void TFormGenerar::done(int r) {
  // While a run is in progress the window cannot be closed.
  if (enMarcha_) return;
  FormClose();
  QDialog::done(r);
}

void TFormGenerar::reject() {
  if (enMarcha_) return;
  QDialog::reject();
}

void TFormGenerar::closeEvent(QCloseEvent* event) {
  // The close box is refused during a run, as done and reject are.
  if (enMarcha_) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

// ---------------------------------------------------------------------------------
// Host

void TFormGenerar::PonEtiqueta(TEtiquetaGen e, std::string_view texto) {
  QLabel* l = nullptr;
  switch (e) {
    case TEtiquetaGen::Pot:
      l = labPot;
      break;
    case TEtiquetaGen::Pond:
      l = labPond;
      break;
    case TEtiquetaGen::Alter:
      l = labAlter;
      break;
    case TEtiquetaGen::Contig:
      l = labContig;
      break;
    case TEtiquetaGen::Prefer:
      l = labPrefer;
      break;
    case TEtiquetaGen::Prohib:
      l = labProhib;
      break;
    case TEtiquetaGen::TextoGen:
      l = labTextoGen;
      break;
    case TEtiquetaGen::CombEncontradas:
      l = labCombEncontradas;
      break;
    case TEtiquetaGen::TotSes:
      l = labTotSes;
      break;
    case TEtiquetaGen::ActSes:
      l = labActSes;
      break;
    case TEtiquetaGen::SinColSes:
      l = labSinColSes;
      break;
    case TEtiquetaGen::MemDisp:
      l = labMemDisp;
      break;
  }
  // A TEtiquetaGen value with no label here is ignored.
  if (!l) return;
  // During a run the texts wait for the next round of the pump, which comes within its
  // interval: the run does not lay labels out once per block.
  const int i = static_cast<int>(e);
  pendientes_[i] = std::string(texto);
  hayPendiente_[i] = true;
  if (!enMarcha_) AplicaEtiquetas();
}

void TFormGenerar::AplicaEtiquetas() {
  QLabel* const labels[NumEtiquetas] = {labPot,    labPond,   labAlter,     labContig,
                                        labPrefer, labProhib, labTextoGen,  labCombEncontradas,
                                        labTotSes, labActSes, labSinColSes, labMemDisp};
  // Each pending text is written once and its flag cleared, so only texts that changed since the
  // last pump touch a label.
  for (int i = 0; i < NumEtiquetas; ++i)
    if (hayPendiente_[i]) {
      hayPendiente_[i] = false;
      labels[i]->setText(Q(pendientes_[i]));
    }
}

void TFormGenerar::MuestraProgreso(int pieza) {
  MuestraProgresoGen(pieza);
}

void TFormGenerar::MuestraBotones(bool parar, bool saltar, bool generar, bool salir) {
  BParar->setVisible(parar);
  BSigSes->setVisible(saltar);
  BGenerar->setVisible(generar);
  BSalir->setVisible(salir);
}

void TFormGenerar::ArrancaRelojSesion() {
  inicioSesion_ = Ahora();
  sesionCorre_ = true;
}

void TFormGenerar::ParaRelojSesion() {
  // Stopping freezes the elapsed time so RelojSesion keeps showing it; a second stop keeps the
  // first reading.
  if (sesionCorre_) sesionParada_ = Ahora() - inicioSesion_;
  sesionCorre_ = false;
}

void TFormGenerar::ArrancaRelojTotal() {
  // A second start while running is ignored, so the span already running is not lost.
  if (totalCorre_) return;
  inicioTotal_ = Ahora();
  totalCorre_ = true;
}

bool TFormGenerar::ParaRelojTotal() {
  if (!totalCorre_) return false;
  // Runs add up: 30 s, a stop, then 15 s give totalAcumulado_ 45 and a reading of 45 / 86400.
  totalAcumulado_ += Ahora() - inicioTotal_;
  totalCorre_ = false;
  MuestraRelojes();
  return true;
}

double TFormGenerar::RelojTotal() {
  return (totalAcumulado_ + (totalCorre_ ? Ahora() - inicioTotal_ : 0.0)) / SegundosDia;
}

double TFormGenerar::RelojPausa() {
  // The reading of a stop is a date-time, never 0 (0 means no resume pending).
  return std::max(Ahora(), 1e-3) / SegundosDia;
}

double TFormGenerar::RelojSesion() {
  return (sesionCorre_ ? Ahora() - inicioSesion_ : sesionParada_) / SegundosDia;
}

void TFormGenerar::MuestraRelojes() {
  OvcClockTotal->PonSegundos(RelojTotal() * SegundosDia);
  OvcClockSesion->PonSegundos(RelojSesion() * SegundosDia);
}

void TFormGenerar::Sonido(TSonidoGen s) {
  // Eureka plays eureka.wav; every other sound plays nopuedo.wav.
  sonido_->Reproduce(s == TSonidoGen::Eureka ? QStringLiteral("eureka.wav")
                                             : QStringLiteral("nopuedo.wav"));
}

void TFormGenerar::ParaSonido() {
  sonido_->Para();
}

int TFormGenerar::EligeCambios() {
  return MuestraCambios(this, servicios_);
}

// ---------------------------------------------------------------------------------

namespace {

// A run that the data check stopped says so when its window closes, and why: the first
// rows the errors list shows (the list beside it holds them all). A check the user
// declined is not said to have been made.
void AvisaGeneracionDetenida() {
  constexpr std::size_t kFilas = 12;
  // It asks for one row more than it shows: a thirteenth row means the list goes on, and "..." is
  // added after the twelve shown.
  const std::vector<std::string> filas = TextosErroresVisibles(kFilas + 1, true);
  std::string texto =
      ComprobacionDeclinada
          ? TextoDeMensaje("SGeneracionDetenidaErrores",
                           "No se han generado los horarios: los datos tienen estos errores "
                           "(est\xE1n en la lista de errores).")
          : TextoDeMensaje(
                "SGeneracionDetenida",
                "No se han generado los horarios: la comprobaci\xF3n de los datos ha encontrado "
                "lo siguiente (est\xE1 en la lista de errores).");
  for (std::size_t k = 0; k < filas.size() && k < kFilas; ++k) texto += "\n" + filas[k];
  if (filas.size() > kFilas) texto += "\n...";
  plat::showMessage(texto, plat::fieldView(TituloAtencion), plat::MsgIcon::Exclamation,
                    plat::MsgButtons::Ok);
}

}  // namespace

void AbreVentanaGenerar(QWidget* owner, std::string_view modo, const TServiciosGenerar& servicios,
                        const TEleccionAsistente* asistente) {
  PreparaGenerar(modo);
  bool conErrores = false;
  {
    TFormGenerar form(owner, servicios);
    if (servicios.traduce) servicios.traduce(&form);
    if (asistente) form.AplicaAsistente(*asistente);
    form.exec();
    conErrores = form.CerroConErrores();
  }
  FormGenerar = nullptr;
  if (conErrores && servicios.abreErrores) servicios.abreErrores();
  if (conErrores) AvisaGeneracionDetenida();
  // The solution opens only after a run with no errors, and only when it is not open already;
  // incidences are shown in every case.
  if (HayErrores == 0 && servicios.abreSolucion &&
      !(servicios.solucionAbierta && servicios.solucionAbierta()))
    servicios.abreSolucion();
  MuestraIncidencias(owner, servicios);
}
