#include "solution/forms/TMarcoSoluc.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>

#include "editing/Informe.h"
#include "editing/TextosEdicion.h"
#include "editing/forms/TFormInforme.h"
#include "engine/Regenera.h"
#include "files/Config.h"
#include "files/TablasTrabajo.h"
#include "files/modulo.h"
#include "model/Combinaciones.h"
#include "model/Retenida.h"
#include "model/TextosLibres.h"
#include "platform/qt/BotonNavegador.h"
#include "platform/qt/GuardaCaracteres.h"
#include "platform/qt/MemoLimitado.h"
#include "platform/qt/PestanaPulsada.h"
#include "platform/qt/PestanasALaVista.h"
#include "platform/qt/QtText.h"
#include "platform/qt/TableModel.h"
#include "solution/Comentarios.h"
#include "solution/Estadisticas.h"
#include "solution/Informes.h"
#include "solution/ListaPermutacion.h"
#include "solution/forms/PintorCelda.h"
#include "solution/forms/TFormIntercambiar.h"
#include "solution/forms/TFormPermutar.h"
#include "solution/forms/TFormSelecAula.h"
#include "solution/forms/TRejillaHorario.h"

TMarcoSoluc* ListaMarcoSoluc[MaxMarcosSoluc] = {};
TMarcoSoluc* MarcoSoluc = nullptr;

namespace {

TServiciosMarcoSoluc* gServicios = nullptr;

TServiciosMarcoSoluc& Servicios() {
  static TServiciosMarcoSoluc ninguno;
  return gServicios ? *gServicios : ninguno;
}

// The placement report and the room choice are installed while a solution window exists:
// the first window installs them, the last one takes them away.
int ventanasVivas = 0;
FabricaInformeColocacion fabricaAnterior;
TSelectorAula* selectorAnterior = nullptr;

QWidget* DuenoDialogos() {
  return MarcoSoluc ? static_cast<QWidget*>(MarcoSoluc) : ListaMarcoSoluc[0];
}

void PreparaDialogo(QDialog& d) {
  if (QWidget* dueno = DuenoDialogos()) d.setParent(dueno, d.windowFlags() | Qt::Dialog);
  Servicios().Traduce(&d);
}

TSelectorAulaVentana& SelectorVentana() {
  static TSelectorAulaVentana selector([](TFormSelecAula& f) { PreparaDialogo(f); });
  return selector;
}

void InstalaEdicion() {
  if (ventanasVivas++ > 0) return;
  fabricaAnterior = FabricaInformeActual();
  PonFabricaInformeColocacion(
      [] { return std::make_unique<TInformeVentana>([](TFormInforme& f) { PreparaDialogo(f); }); });
  selectorAnterior = PonSelectorAula(&SelectorVentana());
}

void QuitaEdicion() {
  if (--ventanasVivas > 0) return;
  PonFabricaInformeColocacion(fabricaAnterior);
  PonSelectorAula(selectorAnterior);
  fabricaAnterior = nullptr;
  selectorAnterior = nullptr;
}

// Pages of PageControl, in order.
enum Pagina {
  PagProfe,
  PagGrupo,
  PagAula,
  PagProfes,
  PagGrupos,
  PagAulas,
  PagSinColocar,
  PagColocadas,
  PagOtros,
  PagComent
};

// Entity kinds of the own tables: teachers, groups, rooms.
const char* const kNombreTabla[] = {"prof.dbf", "grup.DBF", "aula.DBF"};
const char* const kNombreComponente[] = {"TablaProf", "TablaGrup", "TablaAula"};

TEntidad* TablaDeKind(int kind) {
  return kind == 0 ? Profesores : kind == 1 ? Grupos : Aulas;
}
int KindDeVista(int vista) {
  return (vista - 1) % 3 == 0 ? 0 : (vista - 1) % 3 == 1 ? 1 : 2;
}

// The keys of the inner pages of "Otros informes", in order.
const char* const kClavesOtros[] = {"fijas",  "marcadas", "libres",   "noprohib",
                                    "nopref", "noalter",  "infoprof", "profdisp"};

// Display widths (characters) of the session-list columns NUM .. DIAHORA.
const int kAnchosSinColocar[] = {5, 5, 5, 5, 5, 5, 5, 5, 5, 1, 5, 5, 3, 15};
const int kAnchosColocadas[] = {6, 4, 4, 6, 5, 6, 4, 6, 6, 4, 3, 8, 9, 15};
const int kAnchosOtros[] = {5, 6, 6, 6, 6, 6, 6, 6, 6, 6, 7, 7, 7, 15};
const int kAnchosInfoProf[] = {5, 6, 40, 8, 9, 8, 13, 10, 14};

}  // namespace

// The report models: titles on two lines, the sorted column's title in red.
class TModeloInforme : public plat::TableModel {
 public:
  TModeloInforme(plat::Cursor* cursor, std::string clave, QObject* parent)
      : plat::TableModel(cursor, parent), clave_(std::move(clave)) {
    setReadOnly(true);
  }
  QVariant headerData(int section, Qt::Orientation o, int role) const override {
    if (o == Qt::Horizontal && role == Qt::ForegroundRole && DataMod) {
      const int f = fieldOfColumn(section);
      if (f < 0 || f >= static_cast<int>(cursor()->fieldDefs().size())) return QVariant();
      const std::string campo = cursor()->fieldDefs()[static_cast<std::size_t>(f)].name;
      return QColor(TituloEnRojo(*DataMod, clave_, campo) ? QColor(255, 0, 0) : QColor(0, 0, 0));
    }
    if (o == Qt::Horizontal && role == Qt::BackgroundRole) return QColor(189, 232, 240);
    if (o == Qt::Horizontal && role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
    return plat::TableModel::headerData(section, o, role);
  }
  Qt::ItemFlags flags(const QModelIndex& index) const override {
    return plat::TableModel::flags(index) & ~Qt::ItemIsEditable;
  }
  const std::string& Clave() const { return clave_; }

 private:
  std::string clave_;
};

void PonServiciosMarcoSoluc(TServiciosMarcoSoluc* servicios) {
  gServicios = servicios;
}

// The dialogs the windows open (the session editor) reach the same services.
TServiciosMarcoSoluc& ServiciosMarcoSoluc() {
  return Servicios();
}

// ---------------------------------------------------------------------------------
// Creation

TMarcoSoluc::TMarcoSoluc(int slot, QWidget* parent) : QWidget(parent), slot_(slot) {
  setObjectName(QStringLiteral("MarcoSoluc"));
  InstalaEdicion();
  setWindowTitle(QStringLiteral("Soluciones"));
  if (slot_ >= 0 && slot_ < MaxMarcosSoluc) ListaMarcoSoluc[slot_] = this;

  auto* panel = new QWidget(this);
  panel->setObjectName(QStringLiteral("Panel1"));
  auto* raiz = new QVBoxLayout(this);
  raiz->setContentsMargins(0, 0, 0, 0);
  raiz->addWidget(panel);
  auto* lp = new QVBoxLayout(panel);
  lp->setContentsMargins(0, 0, 0, 0);
  pageControl_ = new QTabWidget(panel);
  pageControl_->setObjectName(QStringLiteral("PageControl"));
  lp->addWidget(pageControl_);

  static const char* const kTabs[] = {"TabProfe",  "TabGrupo",  "TabAula",
                                      "TabProfes", "TabGrupos", "TabAulas"};
  static const char* const kCaps[] = {"Prof.", "Grupo", "Aula", "Profes.", "Grupos", "Aulas"};
  static const char* const kGrids[] = {"DrawGridProf",   "DrawGridGrup",   "DrawGridAula",
                                       "DrawGridProfes", "DrawGridGrupos", "DrawGridAulas"};
  for (int i = 0; i < 6; ++i) {
    QWidget* tab = i < 3 ? CreaPaginaEntidad(i) : new QWidget;
    tab->setObjectName(QString::fromLatin1(kTabs[i]));
    auto* rej = new TRejillaHorario(tab);
    rej->setObjectName(QString::fromLatin1(kGrids[i]));
    static_cast<QVBoxLayout*>(tab->layout() ? tab->layout() : new QVBoxLayout(tab))->addWidget(rej);
    tab->layout()->setContentsMargins(0, 0, 0, 0);
    rejillas_[static_cast<std::size_t>(i)] = rej;
    pageControl_->addTab(tab, QString::fromLatin1(kCaps[i]));
    connect(rej, &TRejillaHorario::teclaSoltada, this, [this](int) { TeclaSoltada(); });
    connect(rej, &TRejillaHorario::ratonPulsado, this,
            [this](int x, int y, int) { DrawGridMouseDown(x, y); });
    connect(rej, &TRejillaHorario::ratonSoltado, this,
            [this](int x, int y, int) { DrawGridMouseUp(x, y); });
    connect(rej, &TRejillaHorario::dobleClic, this, [this](int, int) { DrawGridDblClick(); });
    rej->setContextMenuPolicy(Qt::CustomContextMenu);
    rej->installEventFilter(this);
    menusAtajo_.emplace_back(rej, nullptr);
    connect(rej, &QWidget::customContextMenuRequested, this, [this, rej](const QPoint& p) {
      // A pop-up menu ends any drag the right press armed.
      estadoArrastre_ = 0;
      rej->viewport()->unsetCursor();
      if (menuSol_) menuSol_->popup(rej->viewport()->mapToGlobal(p));
    });
  }

  // Session lists and the other reports.
  auto lista = [&](const char* nombreTab, const char* caption, const std::string& clave,
                   plat::Cursor* tabla, QTabWidget* destino) {
    auto* tab = new QWidget;
    tab->setObjectName(QString::fromLatin1(nombreTab));
    auto* l = new QVBoxLayout(tab);
    l->setContentsMargins(0, 0, 0, 0);
    if (tabla) l->addWidget(CreaVistaInforme(clave, *tabla));
    destino->addTab(tab, plat::toQString(caption));
  };
  PreparaMenus();
  PreparaMenuSol();
  plat::Cursor* nulo = nullptr;
  auto tablaDe = [&](const std::string& clave) {
    return DataMod ? TablaDeInforme(*DataMod, clave) : nulo;
  };
  lista("TabSinColocar", "Sin colocar", "sincolocar", tablaDe("sincolocar"), pageControl_);
  lista("TabColocadas", "Colocadas", "colocadas", tablaDe("colocadas"), pageControl_);
  auto* otros = new QWidget;
  otros->setObjectName(QStringLiteral("TabOtros"));
  auto* lo = new QVBoxLayout(otros);
  lo->setContentsMargins(0, 0, 0, 0);
  pageControlOtros_ = new QTabWidget(otros);
  pageControlOtros_->setObjectName(QStringLiteral("PageControlOtros"));
  pageControlOtros_->setDocumentMode(true);
  lo->addWidget(pageControlOtros_);
  static const char* const kTabsOtros[] = {"TabFijas",      "TabMarcadas", "TabLibres",
                                           "TabNoProhib",   "TabNoPrefer", "TabNoAlter",
                                           "TabInfHorProf", "TabProfDisp"};
  static const char* const kCapsOtros[] = {"Fijas",
                                           "Marcadas",
                                           "Reasignadas",
                                           "No cumplen prohib.",
                                           "No cumplen prefer.",
                                           "No cumplen alter.",
                                           "Info. prof",
                                           "Prof. disp"};
  for (int i = 0; i < 8; ++i)
    lista(kTabsOtros[i], kCapsOtros[i], kClavesOtros[i], tablaDe(kClavesOtros[i]),
          pageControlOtros_);
  pageControl_->addTab(otros, QStringLiteral("Otros informes"));

  // Comments.
  auto* coment = new QWidget;
  coment->setObjectName(QStringLiteral("TabComent"));
  auto* lc = new QVBoxLayout(coment);
  lc->addWidget(new QLabel(QStringLiteral("Comentarios privados a toda la soluci\u00f3n"), coment));
  memoComent_ = new TMemoLimitado(MaxComentarioSolucion, coment);
  memoComent_->setObjectName(QStringLiteral("MemoComent"));
  memoComent_->setTabChangesFocus(false);
  lc->addWidget(memoComent_);
  lc->addWidget(new QLabel(
      QStringLiteral("Comentarios individuales a un horario (pueden aparecer al imprimir)"),
      coment));
  memoComentIndiv_ = new TMemoLimitado(MaxComentarioIndividual, coment);
  memoComentIndiv_->setObjectName(QStringLiteral("MemoComentIndiv"));
  memoComentIndiv_->setTabChangesFocus(false);
  lc->addWidget(memoComentIndiv_);
  auto* fila = new QHBoxLayout;
  fila->addWidget(new QLabel(QStringLiteral("Aplicar a:"), coment));
  edAplicar_ = new QLineEdit(coment);
  edAplicar_->setObjectName(QStringLiteral("EdAplicar"));
  plat::GuardaCaracteres(edAplicar_);
  plat::PonAncho(edAplicar_, AnchoCampoTrabajo("prof", "ABREV"));
  fila->addWidget(edAplicar_);
  fila->addStretch();
  lc->addLayout(fila);
  pageControl_->addTab(coment, QStringLiteral("Comentarios"));
  // Every tab in sight in the width the window has, so that none hides behind the arrows.
  plat::PestanasALaVista(pageControl_);
  // The reports' strip lies on a page not shown yet, whose size is none the page will
  // have: its spacing is chosen once it has the page's width (eventFilter).
  pageControlOtros_->installEventFilter(this);

  FormCreate();
  // Every page polished now: a page polished only when first shown asks for its layout
  // anew after the first paint, and the first click on each tab would paint twice.
  pageControl_->ensurePolished();

  connect(pageControl_, &QTabWidget::currentChanged, this, [this](int) { PaginaMostrada(); });
  connect(pageControlOtros_, &QTabWidget::currentChanged, this, [this](int) {
    PageControlOtrosChange();
    if (pageControl_->currentIndex() == PagOtros) RellenaPaginaInforme();
  });
  // The tabs take no focus of their own: a click on one while the focus is elsewhere (in
  // the data window) brings it into this window, so that this window is the one the
  // commands act on, also when a dialog gives the focus back; the main window laid out
  // anew for it may scroll the tab strip under the pointer.
  for (QTabWidget* pestanas : {pageControl_, pageControlOtros_})
    plat::AlPulsarPestana(pestanas, [this, pestanas] {
      QWidget* f = QApplication::focusWidget();
      if (f && (f == this || isAncestorOf(f))) return;
      pestanas->tabBar()->setFocus(Qt::MouseFocusReason);
    });
  conexionFoco_ = connect(qApp, &QApplication::focusChanged, this,
                          [this](QWidget* antes, QWidget* ahora) { AlCambiarFoco(antes, ahora); });
  informeActual_.clear();
  RellenandoInforme = 0;
}

QWidget* TMarcoSoluc::CreaPaginaEntidad(int kind) {
  static const char* const kNav[] = {"wwDBNavigatorProf", "wwDBNavigatorGrup", "wwDBNavigatorAula"};
  static const char* const kEtiq[] = {"DBTextProf", "DBTextGrup", "DBTextAula"};
  auto* tab = new QWidget;
  auto* l = new QVBoxLayout(tab);
  // The navigator's own margin parts it from the timetable: the height goes to the hours.
  l->setSpacing(0);
  auto* arriba = new QWidget(tab);
  arriba->setObjectName(QString::fromLatin1(kNav[kind]));
  auto* lh = new QHBoxLayout(arriba);
  lh->setContentsMargins(2, 2, 2, 2);
  // In the order Navega numbers them, with the look of every navigator of the program.
  static const BotonNav kBotones[] = {
      BotonNav::Primero,    BotonNav::AtrasDiez,    BotonNav::Anterior,
      BotonNav::Siguiente,  BotonNav::AdelanteDiez, BotonNav::Ultimo,
      BotonNav::PonerMarca, BotonNav::IrAMarca,     BotonNav::Buscar};
  lh->setSpacing(1);
  for (int b = 0; b < 9; ++b) {
    auto* boton = new QToolButton(arriba);
    boton->setObjectName(QString::fromLatin1(kNav[kind]) +
                         QString::fromLatin1(plat::SufijoBotonNav(kBotones[b])));
    plat::PonAspectoBotonNav(*boton, kBotones[b]);
    connect(boton, &QToolButton::clicked, this, [this, kind, b] { Navega(kind, b); });
    lh->addWidget(boton);
  }
  auto* etiqueta = new QLabel(arriba);
  etiqueta->setObjectName(QString::fromLatin1(kEtiq[kind]));
  etiqueta->setProperty("tavimeroSinTraducir", true);  // the current entity, filled at run time
  etiquetas_[static_cast<std::size_t>(kind)] = etiqueta;
  lh->addWidget(etiqueta, 1);
  l->addWidget(arriba);
  return tab;
}

QTableView* TMarcoSoluc::CreaVistaInforme(const std::string& clave, plat::Cursor& tabla) {
  static const std::pair<const char*, const char*> kNombres[] = {
      {"sincolocar", "DBGridSinColocar"}, {"colocadas", "DBGridColocadas"},
      {"fijas", "DBGridFijas"},           {"marcadas", "DBGridMarcadas"},
      {"libres", "DBGridReasig"},         {"noprohib", "DBGridNoProhib"},
      {"nopref", "DBGridNoPref"},         {"noalter", "DBGridNoAlter"},
      {"infoprof", "DBGridInfoProf"},     {"profdisp", "DBGridProfDisp"}};
  auto* vista = new QTableView;
  for (const auto& [k, n] : kNombres)
    if (clave == k) vista->setObjectName(QString::fromLatin1(n));
  auto* modelo = new TModeloInforme(&tabla, clave, vista);
  modelos_.push_back(modelo);
  vista->setModel(modelo);
  vista->setSelectionBehavior(QAbstractItemView::SelectRows);
  vista->setSelectionMode(QAbstractItemView::SingleSelection);
  vista->setEditTriggers(QAbstractItemView::NoEditTriggers);
  vista->setAlternatingRowColors(true);
  QPalette pal = vista->palette();
  pal.setColor(QPalette::Base, QColor(254, 254, 235));
  pal.setColor(QPalette::AlternateBase, QColor(254, 242, 197));
  vista->setPalette(pal);
  vista->verticalHeader()->hide();
  vista->verticalHeader()->setDefaultSectionSize(vista->fontMetrics().height() + 6);
  vista->horizontalHeader()->setSectionsClickable(true);
  vista->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  // A whole row stays selected: its columns' titles keep their plain look, not the bold
  // of a highlighted section.
  vista->horizontalHeader()->setHighlightSections(false);
  if (EsListaSesiones(clave)) {
    vista->setFont(FuenteQt(FuenteRejilla));
    vista->horizontalHeader()->setFont(FuenteQt(FuenteRejilla));
  }
  connect(vista->horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this, clave](int seccion) { TituloPulsado(clave, seccion); });
  connect(vista->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [&tabla](const QModelIndex& actual, const QModelIndex&) {
            if (actual.isValid() && tabla.isOpen()) tabla.moveTo(actual.row());
          });
  // A reload keeps the highlight on the table's row: a view left without a current row
  // would take the first one when it gets the focus, and the panel with it.
  connect(modelo, &plat::TableModel::currentRowChanged, vista, [vista, modelo](int fila) {
    if (fila >= 0 && fila < modelo->rowCount() && vista->currentIndex().row() != fila)
      vista->setCurrentIndex(modelo->index(fila, std::max(0, vista->currentIndex().column())));
  });
  if (EsListaSesiones(clave)) {
    const plat::Cursor::ListenerId id =
        tabla.subscribe([this](plat::Cursor&, const plat::CursorEvent& e) {
          if (e.kind == plat::CursorEventKind::RowMoved && !RellenandoInforme) MuestraSesionFila();
        });
    oyentesInformes_.emplace_back(&tabla, id);
    connect(vista, &QTableView::doubleClicked, this, [this] { MEditar2Click(); });
  }
  if (clave != "infoprof") {
    vista->setContextMenuPolicy(Qt::CustomContextMenu);
    QMenu* menu = clave == "sincolocar" ? menuSinColocar_ : menuOtros_;
    connect(vista, &QWidget::customContextMenuRequested, this,
            [vista, menu](const QPoint& p) { menu->popup(vista->viewport()->mapToGlobal(p)); });
    menusAtajo_.emplace_back(vista, menu);
  }
  if (EsListaSesiones(clave) || clave != "infoprof") vista->installEventFilter(this);
  informes_.emplace_back(clave, vista);
  return vista;
}

void TMarcoSoluc::PreparaMenus() {
  auto crea = [this](const char* nombre, const char* mover) {
    auto* menu = new QMenu(this);
    menu->setObjectName(QString::fromLatin1(nombre));
    const bool sinColocar = std::string(nombre) == "PopupMenuSinColocar";
    QAction* copiar = menu->addAction(QStringLiteral("&Copiar"));
    copiar->setObjectName(sinColocar ? QStringLiteral("MCopiar1") : QStringLiteral("MCopiar2"));
    copiar->setShortcut(QKeySequence(QStringLiteral("Ctrl+C")));
    connect(copiar, &QAction::triggered, this, [this] { MCopiar1Click(); });
    QAction* editar = menu->addAction(QStringLiteral("&Editar"));
    editar->setObjectName(sinColocar ? QStringLiteral("MEditar2") : QStringLiteral("MEditar1"));
    editar->setShortcut(QKeySequence(QStringLiteral("Ctrl+E")));
    connect(editar, &QAction::triggered, this, [this] { MEditar2Click(); });
    QAction* poner = menu->addAction(QString::fromLatin1(mover));
    poner->setObjectName(sinColocar ? QStringLiteral("MPonerGenerar")
                                    : QStringLiteral("MMoverGenerar1"));
    poner->setShortcut(QKeySequence(QStringLiteral("Ctrl+G")));
    connect(poner, &QAction::triggered, this, [this, sinColocar] {
      if (sinColocar)
        MPonerGenerarClick();
      else
        MMoverGenerarClick();
    });
    QAction* asistente = menu->addAction(QStringLiteral("&Asistente (Generar)"));
    asistente->setObjectName(sinColocar ? QStringLiteral("MAsistentePonerGenerar")
                                        : QStringLiteral("MAsistenteMoverGenerar"));
    asistente->setShortcut(QKeySequence(QStringLiteral("Ctrl+A")));
    connect(asistente, &QAction::triggered, this,
            [sinColocar] { Servicios().AsistenteGenerar(sinColocar); });
    connect(menu, &QMenu::aboutToShow, menu, [editar, poner] {
      const bool activo = SolucionEnMemoria && !HayErrores;
      editar->setEnabled(activo);
      poner->setEnabled(activo);
    });
    return menu;
  };
  menuSinColocar_ = crea("PopupMenuSinColocar", "&Poner (Generar)");
  menuOtros_ = crea("PopupMenuOtrosInformes", "&Mover (Generar)");
}

void TMarcoSoluc::FormCreate() {
  rejilla_ = nullptr;
  // A layout that cannot be drawn (no lines, no size) takes the defaults of its view;
  // hours out of the day or running backwards are clipped, and the rest of the layout
  // kept, as the prints do.
  for (int i = 0; i < NumConfigCeldas; ++i) {
    TConfigCelda& c = ConfigCeldas[i];
    if (c.NumLineas < 1 || c.NumLineas > 10 || c.AltoLinea <= 0 || c.AnchoCelda <= 0)
      PonDefectosVista(i);
    else
      RecortaHorasConfigCelda(c);
  }
  if (DataMod) {
    for (int k = 0; k < 3; ++k) {
      plat::Cursor* delModulo = DataMod->Tabla(kNombreComponente[k]);
      std::string indice = delModulo ? delModulo->indexName() : std::string();
      if (indice.empty()) indice = k == 0 ? "NOMBRE" : "ABREV";
      tablas_[static_cast<std::size_t>(k)] =
          std::make_unique<plat::Cursor>(DataMod->Database, kNombreTabla[k], indice);
      plat::Cursor& t = *tablas_[static_cast<std::size_t>(k)];
      t.open();
      oyentes_[static_cast<std::size_t>(k)] =
          t.subscribe([this, k](plat::Cursor&, const plat::CursorEvent& e) {
            if (e.kind == plat::CursorEventKind::RowMoved ||
                e.kind == plat::CursorEventKind::DataSetChanged)
              ElegirEntidad(k);
          });
    }
    for (const char* n : {"TablaProfList", "TablaGrupList", "TablaAulaList", "TablaTextosCelda"})
      if (plat::Cursor* c = DataMod->Tabla(n)) c->open();
  }
  // The one-group, one-room and one-teacher grids are laid out first; the teacher view shows.
  for (int vista : {VistaGrupo, VistaAula, VistaProf}) {
    estado_.Vista = vista;
    estado_.Entidades = TablaDeVista(vista);
    estado_.Config = &ConfigCeldas[IndiceConfigVista(vista)];
    rejilla_ = rejillas_[static_cast<std::size_t>(vista - 1)];
    DimensionaRejilla();
  }
  pageControl_->setCurrentIndex(PagProfe);
  paginaAnterior_ = PagProfe;
  if (tablas_[0]) tablas_[0]->first();
  VaciaListaPermutacion();
  SesionAColocar = SesionActual = SesionEditada = -1;
  CargaEdicionSesion(-1);
  TraduceColumnas();
  ElegirEntidad(0);
}

TMarcoSoluc::~TMarcoSoluc() {
  disconnect(conexionFoco_);
  for (int k = 0; k < 3; ++k)
    if (tablas_[static_cast<std::size_t>(k)]) {
      tablas_[static_cast<std::size_t>(k)]->unsubscribe(oyentes_[static_cast<std::size_t>(k)]);
      tablas_[static_cast<std::size_t>(k)]->close();
    }
  // The free texts' list reaches its file; whoever reads it next opens it again.
  if (DataMod) DataMod->TablaTextosCelda.close();
  for (auto& [tabla, id] : oyentesInformes_) tabla->unsubscribe(id);
  // The report views go with their models before the window's tables are gone.
  for (auto& [clave, vista] : informes_) vista->setModel(nullptr);
  if (slot_ >= 0 && slot_ < MaxMarcosSoluc && ListaMarcoSoluc[slot_] == this)
    ListaMarcoSoluc[slot_] = nullptr;
  if (MarcoSoluc == this) MarcoSoluc = nullptr;
  if (VentanaSolucion() == this) PonVentanaSolucion(nullptr);
  QuitaEdicion();
}

plat::Cursor& TMarcoSoluc::TablaPropia(int kind) {
  return *tablas_[static_cast<std::size_t>(kind)];
}

TRejillaHorario* TMarcoSoluc::RejillaVista(int vista) const {
  return vista >= 1 && vista <= 6 ? rejillas_[static_cast<std::size_t>(vista - 1)] : nullptr;
}

QTableView* TMarcoSoluc::VistaInforme(const std::string& clave) const {
  for (const auto& [k, v] : informes_)
    if (k == clave) return v;
  return nullptr;
}

int TMarcoSoluc::NumColumnas() const {
  return rejilla_ ? rejilla_->Geometria().NumColumnas : 0;
}
int TMarcoSoluc::NumFilas() const {
  return rejilla_ ? rejilla_->Geometria().NumFilas : 0;
}

// ---------------------------------------------------------------------------------
// Grid

void TMarcoSoluc::DimensionaRejilla() {
  if (!rejilla_ || !estado_.Config) return;
  const TFuente& f = estado_.Config->Fuentes[FuenteOtrosTextos];
  const QFont fuente = FuenteQt(f);
  rejilla_->setFont(fuente);
  altoTexto_ = AltoTextoFuente(f.Tamano > 0 ? f.Tamano : TamanoFuenteDefecto);
  const QFontMetrics fm(fuente);
  const TGeometriaRejilla g = ::DimensionaRejilla(estado_, altoTexto_, [&fm](const char* t) {
    return fm.horizontalAdvance(plat::toQString(t));
  });
  rejilla_->PonVista(&estado_, g);
}

void TMarcoSoluc::ConfigurarCelda() {
  if (!estado_.Config) return;
  Servicios().DisenaCelda(this, *estado_.Config);
  DimensionaRejilla();
}

int TMarcoSoluc::CeldaActual(int& dia, int& media, int& entidad) const {
  const int pagina = pageControl_->currentIndex();
  if (pagina < PagProfe || pagina > PagAulas || !rejilla_) return 0;
  return ::CeldaActual(estado_, rejilla_->Col(), rejilla_->Row(), dia, media, entidad);
}

void TMarcoSoluc::TeclaSoltada() {
  if (!rejilla_ || !SeleccionaCeldaTeclado(estado_, rejilla_->Col(), rejilla_->Row())) return;
  ActualizaVista();
  const TConfigCelda& c = *estado_.Config;
  const int texto = BuscaTextoLibre(c.DiaSel, c.FranjaSel, estado_.Entidades, c.EntidadSel);
  Servicios().CeldaInfoSesion(estado_.Entidades, c.EntidadSel, c.DiaSel, c.FranjaSel);
  MuestraInfoSesion(c.SesionSel, texto);
}

void TMarcoSoluc::RatonPulsado(int x, int y) {
  if (!rejilla_) return;
  const TGeometriaRejilla& g = rejilla_->Geometria();
  if (!CeldaDeRaton(estado_, g, rejilla_->AnchoVista(), rejilla_->AltoVista(), x, y)) return;
  int c = 0, r = 0;
  if (g.CeldaEnPunto(x, y, c, r)) rejilla_->PonCelda(std::max(1, c), std::max(1, r));
  ActualizaVista();
  const TConfigCelda& cfg = *estado_.Config;
  const int texto = BuscaTextoLibre(cfg.DiaSel, cfg.FranjaSel, estado_.Entidades, cfg.EntidadSel);
  Servicios().CeldaInfoSesion(estado_.Entidades, cfg.EntidadSel, cfg.DiaSel, cfg.FranjaSel);
  MuestraInfoSesion(cfg.SesionSel, texto);
}

// ---------------------------------------------------------------------------------
// Activation and pages

QSize TMarcoSoluc::sizeHint() const {
  QSize s = QWidget::sizeHint();
  if (rejilla_ && rejilla_->isVisible() && rejilla_->Geometria().NumFilas > 0 &&
      rejilla_->viewport()->height() > 0)
    s.setHeight(height() - rejilla_->viewport()->height() + rejilla_->Geometria().AltoTotal());
  return s;
}

QAction* TMarcoSoluc::AccionDeAtajo(QObject* objeto, const QKeyEvent& tecla) {
  if (!(tecla.modifiers() & Qt::ControlModifier)) return nullptr;
  const auto it = std::find_if(menusAtajo_.begin(), menusAtajo_.end(),
                               [objeto](const auto& p) { return p.first == objeto; });
  if (it == menusAtajo_.end()) return nullptr;
  QMenu* menu = it->second ? it->second : menuSol_;
  if (!menu) return nullptr;
  // The items are enabled as the opening menu would have them.
  if (menu == menuSol_)
    PopupMenuSolPopup();
  else
    Q_EMIT menu->aboutToShow();
  const QKeySequence atajo(tecla.keyCombination());
  for (QAction* a : menu->actions())
    if (a->isEnabled() && a->shortcut() == atajo) return a;
  return nullptr;
}

bool TMarcoSoluc::eventFilter(QObject* objeto, QEvent* e) {
  // Its page may come into sight at the size it already had (no resize then): shown counts.
  if (objeto == pageControlOtros_ &&
      (e->type() == QEvent::Resize || e->type() == QEvent::Show) && !otrosALaVista_ &&
      pageControlOtros_->isVisible() &&
      pageControlOtros_->width() >= pageControl_->width() - kHolguraPagina) {
    otrosALaVista_ = true;
    // The page widens once the session panel beside it gives its place up: the spacing is
    // chosen afresh for every width, a wider one too.
    plat::PestanasALaVista(pageControlOtros_, [this] { return pageControlOtros_->width(); });
    // The strip lays its tabs out at once for the width it has now.
    QEvent pedido(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(pageControlOtros_, &pedido);
  }
  // DBGridInformesEnter: a session list taking the focus shows its current row.
  if (e->type() == QEvent::FocusIn && qobject_cast<QTableView*>(objeto) &&
      std::any_of(informes_.begin(), informes_.end(), [objeto](const auto& i) {
        return i.second == objeto && EsListaSesiones(i.first);
      }))
    MuestraSesionFila();
  // The pop-up menu's shortcuts from the grid or list itself, before the main window's
  // own commands of the same keys.
  if (e->type() == QEvent::ShortcutOverride || e->type() == QEvent::KeyPress) {
    const auto& tecla = static_cast<const QKeyEvent&>(*e);
    if (QAction* a = AccionDeAtajo(objeto, tecla)) {
      e->accept();
      if (e->type() == QEvent::KeyPress) a->trigger();
      return true;
    }
  }
  return QWidget::eventFilter(objeto, e);
}

bool TMarcoSoluc::event(QEvent* e) {
  if (isWindow()) {
    // A floating window is entered as the docked one is: the same entry steps.
    if (e->type() == QEvent::WindowActivate) PageControlEnter();
    if (e->type() == QEvent::WindowDeactivate) Desactiva();
  }
  return QWidget::event(e);
}

void TMarcoSoluc::AlCambiarFoco(QWidget* antes, QWidget* ahora) {
  if (isWindow()) return;  // a floating window follows its window's activation
  const bool dentroAhora = ahora && (ahora == this || isAncestorOf(ahora));
  const bool dentroAntes = antes && (antes == this || isAncestorOf(antes));
  if (dentroAhora && !dentroAntes) PageControlEnter();
  if (dentroAntes && !dentroAhora) Desactiva();
}

void TMarcoSoluc::PageControlEnter() {
  if (HayErrores) {
    Servicios().EntradaConErrores();
    return;
  }
  if (DataMod) {
    for (int k = 0; k < 3; ++k) {
      plat::Cursor* delModulo = DataMod->Tabla(kNombreComponente[k]);
      if (!delModulo) continue;
      if (delModulo->state() == plat::CursorState::Edit ||
          delModulo->state() == plat::CursorState::Insert)
        delModulo->post();
      if (tablas_[static_cast<std::size_t>(k)] && !delModulo->indexName().empty())
        tablas_[static_cast<std::size_t>(k)]->setIndexName(delModulo->indexName());
    }
  }
  Activa();
  if (pageControl_->currentIndex() <= PagAulas && rejilla_) rejilla_->setFocus();
  // The list is read anew, where the user sees it: the press that enters the window lands
  // on the row that was under the pointer (a reset would take the list back to its top).
  QTableView* lista = VistaInforme(informeActual_);
  const int arriba = lista ? lista->verticalScrollBar()->value() : 0;
  const int izquierda = lista ? lista->horizontalScrollBar()->value() : 0;
  for (TModeloInforme* m : modelos_)
    if (m->Clave() == informeActual_) m->reload();
  if (lista) {
    lista->verticalScrollBar()->setValue(arriba);
    lista->horizontalScrollBar()->setValue(izquierda);
  }
  // The activation may have rebuilt the sessions, and another window may have changed
  // them: the list shows them as they are now.
  RellenaInformesCambiados();
  // The refreshed list shows its current row again: the activation's page change hid the
  // panel (no session yet), and a list's row keeps it in view. So does the focused cell of
  // a timetable (the return from a dialog, the placement report, another window).
  if (EsListaSesiones(informeActual_)) MuestraSesionFila();
  if (pageControl_->currentIndex() <= PagAulas) MuestraCeldaActual();
}

void TMarcoSoluc::Activa() {
  if (ReorganizacionAuto && !SolucionAlDia) Regenera();
  MarcoSoluc = this;
  activa_ = true;
  PonVentanaSolucion(this);
  Servicios().Activada(this);
  // The press that activates the window may reach the grid before the activation does
  // (the window system decides the order): the drag it armed stays while the button is
  // held. Any other drag left over ends here.
  if (QGuiApplication::mouseButtons() == Qt::NoButton) estadoArrastre_ = 0;
  PageControlChange();
  CargaEdicionSesion(SesionEditada);
}

void TMarcoSoluc::Desactiva() {
  GuardaComentarios();
  activa_ = false;
  update();
  if (rejilla_) rejilla_->viewport()->update();
  Servicios().Desactivada(this);
}

void TMarcoSoluc::closeEvent(QCloseEvent* e) {
  GuardaComentarios();
  if (slot_ >= 0 && slot_ < MaxMarcosSoluc && ListaMarcoSoluc[slot_] == this)
    ListaMarcoSoluc[slot_] = nullptr;
  CargaEdicionSesion(-1);
  e->accept();
  // The figures beside the timetables may be this window's: they describe again what a
  // window still open shows (none on a page without figures).
  if (isWindow()) {
    Servicios().TextoEstadisticas(QString());
    ActualizaVista();
  }
}

void TMarcoSoluc::PageControlChange() {
  const int pagina = pageControl_->currentIndex();
  if (paginaAnterior_ == PagComent && pagina != PagComent) {
    GuardaComentarios();  // leaving the tab
    comentariosCargados_ = false;
  }
  paginaAnterior_ = pagina;
  int recordada = -1;
  if (pagina >= PagProfe && pagina <= PagAulas) {
    const int vista = pagina + 1;
    const int kind = KindDeVista(vista);
    if (!EsVistaSimple(vista)) {
      RellenaEntidadesVista(kind);
      estado_.Entidades = TablaDeKind(kind);
      if (estado_.EntidadActual >= NumUsadas(estado_.Entidades) || estado_.EntidadActual < 0)
        estado_.EntidadActual = 0;
    }
    estado_.Vista = vista;
    estado_.Entidades = TablaDeVista(vista);
    estado_.Config = &ConfigCeldas[IndiceConfigVista(vista)];
    rejilla_ = rejillas_[static_cast<std::size_t>(pagina)];
    DimensionaRejilla();
    recordada = kind;
  }
  if (recordada >= 0 && tablas_[static_cast<std::size_t>(recordada)]) {
    tablas_[static_cast<std::size_t>(recordada)]->refresh();
    ElegirEntidad(recordada);
  }
  MuestraInfoSesion(-1, -1);
  Servicios().PaginaCambiada(this, pagina <= PagAulas, pagina == PagComent);
}

void TMarcoSoluc::PaginaMostrada() {
  PageControlChange();
  // The OnShow handlers: a list is refilled, the comments reloaded, only when their tab
  // comes into view (an activation leaves them as they are).
  const int pagina = pageControl_->currentIndex();
  if (pagina == PagSinColocar || pagina == PagColocadas || pagina == PagOtros)
    RellenaPaginaInforme();
  if (pagina == PagComent) CargaComentarios();
}

void TMarcoSoluc::PageControlOtrosChange() {
  Servicios().OcultaVentanasLaterales();
  SinInfoSesion();
}

void TMarcoSoluc::SinInfoSesion() {
  // "Otros informes" uses the whole width, as a data page without a side window does.
  if (pageControl_->currentIndex() == PagOtros)
    Servicios().CierraInfoSesion();
  else
    Servicios().OcultaInfoSesion();
}

void TMarcoSoluc::RellenaEntidadesVista(int kind) {
  estado_.EntidadesVista.clear();
  plat::Cursor* t = tablas_[static_cast<std::size_t>(kind)].get();
  if (!t || !t->isOpen()) return;
  const int tope = std::min(1000, static_cast<int>(MaxEntidades(TablaDeKind(kind))));
  const plat::Bookmark marca = t->bookmark();
  t->disableControls();
  for (t->first(); !t->eof(); t->next()) {
    const int id = t->field("ID").asInt();
    if (kind != 1 && t->field("ABREV").asString() == "*") continue;
    // A row's ID is a model index only from 0 up to the capacity.
    if (id >= 0 && id < tope) estado_.EntidadesVista.push_back(id);
  }
  if (marca.valid()) t->gotoBookmark(marca);
  eligiendo_[static_cast<std::size_t>(kind)] = true;  // the list is not a choice of entity
  t->enableControls();
  eligiendo_[static_cast<std::size_t>(kind)] = false;
}

void TMarcoSoluc::ElegirEntidad(int kind) {
  plat::Cursor* t = tablas_[static_cast<std::size_t>(kind)].get();
  if (eligiendo_[static_cast<std::size_t>(kind)]) return;
  eligiendo_[static_cast<std::size_t>(kind)] = true;
  std::string abrev;
  if (t && t->isOpen() && !t->isEmpty()) {
    if (kind != 1 && t->recordCount() > 1) {
      if (t->field("ABREV").asString() == "*") t->next();
      if (t->eof() || t->field("ABREV").asString() == "*") t->prior();
    }
    abrev = t->field("ABREV").asString();
  }
  MuestraNavegador(kind);
  // Only the view of this kind follows its table: another kind's table moving (the data
  // window's synchronisation) leaves the shown timetable as it is.
  const int pagina = pageControl_->currentIndex();
  if (pagina <= PagAulas && KindDeVista(pagina + 1) == kind) {
    TEntidad* tabla = TablaDeKind(kind);
    estado_.Entidades = tabla;
    estado_.EntidadActual = 0;
    for (int i = 0; i < NumUsadas(tabla); ++i)
      if (std::string(tabla[i].ABREV, strnlen(tabla[i].ABREV, 5)) == abrev) {
        estado_.EntidadActual = i;
        break;
      }
    ActualizaVista();
    if (rejilla_) rejilla_->viewport()->update();
  }
  eligiendo_[static_cast<std::size_t>(kind)] = false;
}

void TMarcoSoluc::MuestraNavegador(int kind) {
  QLabel* etiqueta = etiquetas_[static_cast<std::size_t>(kind)];
  plat::Cursor* t = tablas_[static_cast<std::size_t>(kind)].get();
  if (!etiqueta) return;
  if (!t || !t->isOpen() || t->isEmpty()) {
    etiqueta->clear();
    return;
  }
  std::string texto = t->field("ABREV").asString();
  const char* const campos[][5] = {{"NOMBRE"}, {"TURNO", "NIVEL", "CURSO", "GRUPO"}, {"NOMBRE"}};
  for (const char* c : campos[kind])
    if (c) texto += "   " + t->field(c).asString();
  etiqueta->setText(plat::toQString(texto));
}

void TMarcoSoluc::Navega(int kind, int accion) {
  plat::Cursor* t = tablas_[static_cast<std::size_t>(kind)].get();
  if (!t || !t->isOpen()) return;
  switch (accion) {
    case 0:
      t->first();
      break;
    case 1:
      t->moveBy(-10);
      break;
    case 2:
      t->prior();
      break;
    case 3:
      t->next();
      break;
    case 4:
      t->moveBy(10);
      break;
    case 5:
      t->last();
      break;
    case 6:
      marcas_[static_cast<std::size_t>(kind)] = t->bookmark();
      break;
    case 7:
      t->gotoBookmark(marcas_[static_cast<std::size_t>(kind)]);
      break;
    case 8:
      Busca(kind);
      break;
    default:
      break;
  }
  // The entity chosen, the keys go to its timetable (the navigator's buttons take no
  // focus; the keys would stay in whatever window had it).
  const int pagina = pageControl_->currentIndex();
  if (rejilla_ && pagina <= PagAulas && KindDeVista(pagina + 1) == kind &&
      !(DataMod && DataMod->Sincronizando))
    rejilla_->setFocus(Qt::OtherFocusReason);
}

void TMarcoSoluc::Busca(int kind) {
  plat::Cursor* t = tablas_[static_cast<std::size_t>(kind)].get();
  if (!t || !t->isOpen()) return;
  Servicios().BuscaEntidad(this, kind, *t);
}

bool TMarcoSoluc::PaginaComentarios() const {
  return pageControl_ && pageControl_->currentIndex() == PagComent;
}

bool TMarcoSoluc::PaginaHorario() const {
  const QWidget* pagina = pageControl_ ? pageControl_->currentWidget() : nullptr;
  if (!pagina) return false;
  for (const TRejillaHorario* r : rejillas_)
    if (r && r->parentWidget() == pagina) return true;
  return false;
}

void TMarcoSoluc::MuestraInfoSesion(int sesion, int texto) {
  Servicios().OcultaVentanasLaterales();
  const int pagina = pageControl_->currentIndex();
  const int otros = pageControlOtros_->currentIndex();
  const bool mostrar = !(pagina == PagComent || (pagina == PagOtros && otros >= 6) ||
                         (sesion == -1 && pagina > PagAula));
  if (!mostrar) {
    SinInfoSesion();
    return;
  }
  TextoActual = texto;
  SesionActual = sesion;
  Servicios().MuestraInfoSesion(this, sesion, texto);
  ActualizaVista();
}

void TMarcoSoluc::MuestraCeldaActual() {
  TCeldaEdicion c;
  if (!CeldaComando(c)) return;
  Servicios().CeldaInfoSesion(c.Tabla, c.Entidad, c.Dia, c.Media);
  MuestraInfoSesion(SesionDeCelda(c), TextoDeCelda(c));
}

void TMarcoSoluc::ActualizaVista() {
  // An edit made in one window shows in every open timetable, not only in the one whose
  // figures are written, and in every list shown.
  for (TMarcoSoluc* v : ListaMarcoSoluc)
    if (v && v->rejilla_) v->rejilla_->viewport()->update();
  RellenaInformesCambiados();
  TMarcoSoluc* w = ListaMarcoSoluc[0];
  for (int k = 1; k < MaxMarcosSoluc; ++k) {
    TMarcoSoluc* v = ListaMarcoSoluc[k];
    if (v && v->isWindow() && QApplication::activeWindow() == v) w = v;
  }
  if (!w || !w->rejilla_) return;
  const int pagina = w->pageControl_->currentIndex();
  int vista = 0;
  if ((pagina == PagProfe && NumProfesores > 0) || pagina == PagProfes) vista = pagina + 1;
  if ((pagina == PagGrupo && NumGrupos > 0) || pagina == PagGrupos) vista = pagina + 1;
  if ((pagina == PagAula && NumAulas > 0) || pagina == PagAulas) vista = pagina + 1;
  if (!vista) {
    // A timetable page with nobody to show has no figures: none are left from before.
    if (pagina >= PagProfe && pagina <= PagAulas) {
      w->textoEstadisticas_.clear();
      Servicios().TextoEstadisticas(QString());
    }
    return;
  }
  // Painted once when control returns to the event loop, however many steps of the
  // command asked for it (a tab click asks three times).
  w->rejilla_->viewport()->update();
  const std::string texto = ::TextoEstadisticas(vista, w->estado_.EntidadActual);
  w->textoEstadisticas_ = plat::toQString(texto);
  Servicios().TextoEstadisticas(w->textoEstadisticas_);
}

void TMarcoSoluc::RellenaInformesAbiertos() {
  for (int k = 0; k < MaxMarcosSoluc; ++k) {
    TMarcoSoluc* v = ListaMarcoSoluc[k];
    if (!v || !v->pageControl_) continue;
    const int pagina = v->pageControl_->currentIndex();
    if (pagina == PagSinColocar || pagina == PagColocadas || pagina == PagOtros)
      v->RellenaPaginaInforme();
  }
}

namespace {
// The fingerprint of the solution each report table was last filled from, by key.
std::vector<std::pair<std::string, uint64_t>>& FirmasInformes() {
  static std::vector<std::pair<std::string, uint64_t>> firmas;
  return firmas;
}
bool InformeAlDia(const std::string& clave, uint64_t firma) {
  for (const auto& [k, f] : FirmasInformes())
    if (k == clave) return f == firma;
  return false;
}
void AnotaFirma(const std::string& clave, uint64_t firma) {
  for (auto& [k, f] : FirmasInformes())
    if (k == clave) {
      f = firma;
      return;
    }
  FirmasInformes().emplace_back(clave, firma);
}
}  // namespace

void TMarcoSoluc::RellenaInformesCambiados() {
  // Not while a list is being filled or this runs already (a refill moves the list's row,
  // which shows the panel, which comes back here).
  static bool rellenando = false;
  if (rellenando || RellenandoInforme || !DataMod) return;
  rellenando = true;
  // Worked out only when a list is in sight: this runs after every command.
  bool calculada = false;
  uint64_t firma = 0;
  for (TMarcoSoluc* v : ListaMarcoSoluc) {
    if (!v || !v->pageControl_) continue;
    const int pagina = v->pageControl_->currentIndex();
    if (pagina != PagSinColocar && pagina != PagColocadas && pagina != PagOtros) continue;
    const std::string clave =
        pagina == PagSinColocar ? "sincolocar"
        : pagina == PagColocadas
            ? "colocadas"
            : kClavesOtros[std::clamp(v->pageControlOtros_->currentIndex(), 0, 7)];
    // The tables are shared: a window that refilled one leaves it up to date for the rest,
    // whose models follow its file.
    if (v->informeActual_ != clave) continue;
    if (!calculada) {
      firma = FirmaListas();
      calculada = true;
    }
    if (!InformeAlDia(clave, firma)) v->RellenaPaginaInforme(true, v->activa_);
  }
  rellenando = false;
}

// ---------------------------------------------------------------------------------
// Reports

void TMarcoSoluc::RellenaPaginaInforme(bool conservaFila, bool panel) {
  if (!DataMod) return;
  const int pagina = pageControl_->currentIndex();
  std::string clave;
  if (pagina == PagSinColocar) clave = "sincolocar";
  if (pagina == PagColocadas) clave = "colocadas";
  if (pagina == PagOtros) clave = kClavesOtros[std::clamp(pageControlOtros_->currentIndex(), 0, 7)];
  if (clave.empty()) return;
  // The row the user is on: its piece, and its place for a piece the list no longer takes.
  int piezaAntes = -1, filaAntes = 0;
  if (conservaFila && EsListaSesiones(clave)) {
    plat::Cursor* t = TablaDeInforme(*DataMod, clave);
    if (t && t->isOpen() && !t->isEmpty() && !t->eof() && t->position() >= 0) {
      piezaAntes = t->field("POSICION").asInt();
      filaAntes = t->position();
    }
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  informeActual_ = clave;
  AnotaFirma(clave, FirmaListas());
  const bool sinPanelAntes = sinPanel_;
  sinPanel_ = !panel;
  if (panel && (clave == "infoprof" || clave == "profdisp" || clave == "noprohib")) {
    Servicios().OcultaVentanasLaterales();
    SinInfoSesion();
  }
  if (clave == "infoprof")
    RellenaInfoProf(*DataMod);
  else if (clave == "profdisp")
    RellenaProfDisp(*DataMod);
  else
    RellenaLista(*DataMod, clave);
  QTableView* vista = VistaInforme(clave);
  if (vista) {
    static_cast<TModeloInforme*>(vista->model())->reload();
    const int* anchos = clave == "sincolocar"  ? kAnchosSinColocar
                        : clave == "colocadas" ? kAnchosColocadas
                        : clave == "infoprof"  ? kAnchosInfoProf
                                               : kAnchosOtros;
    const int n = clave == "infoprof" ? 9 : 14;
    const int ancho = vista->fontMetrics().horizontalAdvance(QLatin1Char('0')) + 1;
    auto* modelo = static_cast<TModeloInforme*>(vista->model());
    if (clave == "profdisp") {
      // NUM 4, PROF 6, NOMPROF 29; a day-hour column as many characters as its name
      // ("L1" 2, "L10" 3), one fewer on Thursday.
      const auto& campos = modelo->cursor()->fieldDefs();
      vista->horizontalHeader()->setMinimumSectionSize(ancho + 12);
      for (int c = 0; c < modelo->columnCount(); ++c) {
        const int f = modelo->fieldOfColumn(c);
        if (f < 0 || f >= static_cast<int>(campos.size())) continue;
        const std::string& nombre = campos[static_cast<std::size_t>(f)].name;
        int letras = static_cast<int>(nombre.size()) - (nombre[0] == 'J' ? 1 : 0);
        if (nombre == "NUM") letras = 4;
        if (nombre == "PROF") letras = 6;
        if (nombre == "NOMPROF") letras = 29;
        vista->setColumnWidth(c, letras * ancho + 12);
      }
    } else {
      // The widths follow the declared order; hidden columns are skipped. A column is
      // never narrower than its title, so no title is cut.
      int col = 0;
      for (int i = 0; i < modelo->cursor()->declaredCount() && col < modelo->columnCount(); ++i) {
        if (modelo->cursor()->declared(i).hidden) continue;
        if (i < n)
          vista->setColumnWidth(col, std::max(anchos[i] * ancho + 12,
                                              vista->horizontalHeader()->sectionSizeHint(col)));
        ++col;
      }
    }
    vista->horizontalHeader()->setMinimumHeight(2 * vista->fontMetrics().height() + 6);
    if (modelo->rowCount() > 0) {
      int fila = 0;
      if (conservaFila) {
        fila = std::min(filaAntes, modelo->rowCount() - 1);
        for (int r = 0; r < modelo->rowCount(); ++r) {
          const plat::RecordView registro = modelo->recordOfRow(r);
          if (registro.valid() && registro.field("POSICION").asInt() == piezaAntes) {
            fila = r;
            break;
          }
        }
      }
      vista->selectRow(fila);
    }
  }
  sinPanel_ = sinPanelAntes;
  if (panel && EsListaSesiones(clave)) MuestraSesionFila();
  QApplication::restoreOverrideCursor();
}

void TMarcoSoluc::MuestraSesionFila() {
  if (!DataMod || sinPanel_) return;
  Servicios().TextoEstadisticas(QString());
  const int pagina = pageControl_->currentIndex();
  std::string clave;
  if (pagina == PagSinColocar) clave = "sincolocar";
  if (pagina == PagColocadas) clave = "colocadas";
  if (pagina == PagOtros && pageControlOtros_->currentIndex() < 6)
    clave = kClavesOtros[std::max(0, pageControlOtros_->currentIndex())];
  if (clave.empty()) return;
  plat::Cursor* t = TablaDeInforme(*DataMod, clave);
  if (!t || !t->isOpen() || t->isEmpty() || t->eof()) return;
  MuestraInfoSesion(t->field("POSICION").asInt(), -1);
}

void TMarcoSoluc::TituloPulsado(const std::string& clave, int seccion) {
  if (!DataMod || clave != informeActual_) return;
  QTableView* vista = VistaInforme(clave);
  if (!vista) return;
  auto* modelo = static_cast<TModeloInforme*>(vista->model());
  const int f = modelo->fieldOfColumn(seccion);
  if (f < 0 || f >= static_cast<int>(modelo->cursor()->fieldDefs().size())) return;
  const std::string campo = modelo->cursor()->fieldDefs()[static_cast<std::size_t>(f)].name;
  if (OrdenaPorTitulo(*DataMod, informeActual_, campo)) modelo->reload();
  for (auto& [k, v] : informes_) v->horizontalHeader()->viewport()->update();
}

void TMarcoSoluc::TraduceColumnas() {
  if (DataMod) ::TraduceColumnas(*DataMod);
  for (TModeloInforme* m : modelos_) m->reload();
}

// ---------------------------------------------------------------------------------
// Comments

void TMarcoSoluc::CargaComentarios() {
  Servicios().OcultaVentanasLaterales();
  Servicios().OcultaInfoSesion();
  const TComentariosVista v = LeeComentariosVista(estado_.Entidades, estado_.EntidadActual);
  memoComent_->setPlainText(plat::toQString(v.Solucion));
  memoComentIndiv_->setPlainText(plat::toQString(v.Individual));
  edAplicar_->setText(plat::toQString(v.Aplicar));
  comentariosCargados_ = true;
}

void TMarcoSoluc::GuardaComentarios() {
  if (!comentariosCargados_) return;
  GuardaComentariosVista(estado_.Entidades, plat::fromQString(memoComent_->toPlainText()),
                         plat::fromQString(memoComentIndiv_->toPlainText()),
                         plat::fromQString(edAplicar_->text()));
}

// ---------------------------------------------------------------------------------
// Hand editing

void TMarcoSoluc::PreparaMenuSol() {
  menuSol_ = new QMenu(this);
  menuSol_->setObjectName(QStringLiteral("PopupMenuSol"));
  struct Item {
    const char* nombre;
    const char* texto;
    const char* atajo;
    void (TMarcoSoluc::*orden)();
  };
  static const Item kItems[] = {
      {"MCopiar", "C&opiar", "Ctrl+C", &TMarcoSoluc::MCopiarClick},
      {"MQuitar", "&Cortar (Quitar)", "Ctrl+X", &TMarcoSoluc::MQuitarClick},
      {"MPoner", "&Pegar (Poner)", "Ctrl+V", &TMarcoSoluc::MPonerClick},
      {"MEditar", "&Editar", "Ctrl+E", &TMarcoSoluc::MEditarClick},
      {"MFijar", "&Fijar", "Ctrl+F", &TMarcoSoluc::MFijarClick},
      {"MFijarTodo", "Fijar &todo", "Ctrl+T", &TMarcoSoluc::MFijartodoClick},
      {"MFijarHorario", "Fijar &horario", "Ctrl+H", &TMarcoSoluc::MFijarhorarioClick},
      {"MMarcar", "&Marcar", "Ctrl+M", &TMarcoSoluc::MMarcarClick},
      {"MMarcarTodo", "Marcar t&odo", "Ctrl+O", &TMarcoSoluc::MMarcartodoClick},
      {"MPermutar", "Perm&utar", "Ctrl+U", &TMarcoSoluc::MPermutarClick},
      {"MIntercambiar", "&Intercambiar", "Ctrl+I", &TMarcoSoluc::MIntercambiarClick},
      {"MConfigurarcelda", "Conf. &celda", "Ctrl+D", &TMarcoSoluc::MConfCeldaClick},
      {"MMoverGenerar", "Mover (&Generar)", "Ctrl+G", &TMarcoSoluc::MMoverGenerarClick},
      {"MAsistenteMoverGenerar2", "&Asistente (Generar)", "Ctrl+A",
       &TMarcoSoluc::MAsistenteMoverGenerarClick}};
  for (const Item& i : kItems) {
    QAction* a = menuSol_->addAction(QString::fromLatin1(i.texto));
    a->setObjectName(QString::fromLatin1(i.nombre));
    a->setShortcut(QKeySequence(QString::fromLatin1(i.atajo)));
    const auto orden = i.orden;
    connect(a, &QAction::triggered, this, [this, orden] { (this->*orden)(); });
  }
  connect(menuSol_, &QMenu::aboutToShow, this, [this] { PopupMenuSolPopup(); });
}

void TMarcoSoluc::PopupMenuSolPopup() {
  const bool activo = SolucionEnMemoria && !HayErrores;
  for (QAction* a : menuSol_->actions()) {
    const QString n = a->objectName();
    a->setEnabled(n == QLatin1String("MCopiar") || n == QLatin1String("MAsistenteMoverGenerar2") ||
                  activo);
  }
}

bool TMarcoSoluc::CeldaComando(TCeldaEdicion& c) const {
  int dia = 0, media = 0, entidad = 0;
  if (!CeldaActual(dia, media, entidad)) return false;
  if (!estado_.Entidades || !EnRango(entidad, MaxEntidades(estado_.Entidades)) ||
      estado_.Entidades[entidad].id == Ninguno || dia < 0 || dia >= NumDias)
    return false;
  c = {estado_.Entidades, entidad, dia, media};
  return true;
}

void TMarcoSoluc::MCopiarClick() {
  TCeldaEdicion c;
  if (!CeldaComando(c)) return;
  CopiaCelda(c);
  ActualizaVista();
}

void TMarcoSoluc::MQuitarClick() {
  TCeldaEdicion c;
  if (!CeldaComando(c)) return;
  CortaCelda(c);
  ActualizaVista();
}

void TMarcoSoluc::PonDesplazadas() {
  Servicios().AbreGenerar("PonerDesplazadas");
  DepuraTextosLibres();
}

void TMarcoSoluc::MPonerClick() {
  TCeldaEdicion c;
  if (!CeldaComando(c)) return;
  const int r = PegaCelda(c);
  if (r == ResultadoNoPoner) return;
  if (r == ResultadoPonerDesplazadas) PonDesplazadas();
  ActualizaVista();
  // The panel follows the session the cell now holds; one placed for another teacher,
  // group or room (a reassignment) leaves the cell empty, and the panel on that session.
  if (SesionDeCelda(c) >= 0) MuestraCeldaActual();
}

void TMarcoSoluc::MEditarClick() {
  TCeldaEdicion c;
  if (!CeldaComando(c)) return;
  if (rejilla_) rejilla_->setEnabled(false);
  int s = SesionDeCelda(c);
  if (s < 0 && SesionEditada >= 0 && SesionEditada <= UltimaSesion &&
      Sesiones[SesionEditada].Posicion < 0)
    s = SesionEditada;
  SesionEditada = s;
  TextoEditado = TextoDeCelda(c);
  Servicios().EditarSesion(this, c.Tabla, c.Entidad, c.Dia, c.Media);
  if (rejilla_) {
    rejilla_->setEnabled(true);
    // Disabled, the grid gave its focus to the next control (the info panel's tabs): the
    // user goes on from the cell the editor was opened on.
    rejilla_->setFocus(Qt::OtherFocusReason);
  }
  ActualizaVista();
}

namespace {
void Indicador(TMarcoSoluc& w, TIndicadorCelda orden) {
  TCeldaEdicion c;
  int dia = 0, media = 0, entidad = 0;
  if (!w.CeldaActual(dia, media, entidad)) return;
  c = {w.TablaEntidad(), entidad, dia, media};
  CambiaIndicador(orden, c);
  TMarcoSoluc::ActualizaVista();
}
}  // namespace

void TMarcoSoluc::MFijarClick() {
  Indicador(*this, TIndicadorCelda::Fijar);
}
void TMarcoSoluc::MFijartodoClick() {
  Indicador(*this, TIndicadorCelda::FijarTodo);
}
void TMarcoSoluc::MFijarhorarioClick() {
  Indicador(*this, TIndicadorCelda::FijarHorario);
}
void TMarcoSoluc::MMarcarClick() {
  Indicador(*this, TIndicadorCelda::Marcar);
}
void TMarcoSoluc::MMarcartodoClick() {
  Indicador(*this, TIndicadorCelda::MarcarTodo);
}

void TMarcoSoluc::MPermutarClick() {
  TCeldaEdicion c;
  if (!CeldaComando(c)) return;
  BorraCombinaciones(1);
  const int s = SesionParaPermutar(c);
  if (s < 0) return;
  int r = 2;
  {
    TFormPermutar forma(this);
    Servicios().Traduce(&forma);
    r = forma.exec();
  }
  if (r == 7) {
    VaciaListaPermutacion();
    ActualizaVista();
    return;
  }
  if (r == 6) {
    MarcaPermutacion(s, c.Dia * 2 * NumHoras + c.Media);
    return;
  }
  // Only "Permutar" rotates: "Cerrar", Escape and the window's close leave everything.
  if (r != 1) return;
  // A rotation marks the solution modified only when it stays: a refused one gives
  // everything back, the flag included.
  const int resultado = RotaPermutacion();
  if (resultado == 0) {
    SolucionModificada = true;
    return;
  }
  if (resultado == ResultadoPonerDesplazadas) PonDesplazadas();
  ActualizaVista();
}

void TMarcoSoluc::MIntercambiarClick() {
  TCeldaEdicion c;
  if (!CeldaComando(c)) return;
  BorraCombinaciones(1);
  int r = 2;
  {
    TFormIntercambiar forma(this);
    Servicios().Traduce(&forma);
    forma.PonEntidad(c.Tabla, c.Entidad);
    r = forma.exec();
    DatosIntercambio = forma.Datos();
  }
  int resultado = -1;
  if (r == 1) resultado = IntercambiaCeldas();
  if (r == 6) {
    resultado = IntercambiaProfesores().Resultado;
  }
  if (resultado == ResultadoPonerDesplazadas) Servicios().AbreGenerar("PonerDesplazadas");
  // A refused, cancelled or empty exchange changes nothing, the free texts included.
  if (resultado == ResultadoPoner || resultado == ResultadoPonerDesplazadas)
    DepuraTextosLibres();
  ActualizaVista();
}

void TMarcoSoluc::MConfCeldaClick() {
  ConfigurarCelda();
}

int TMarcoSoluc::PosicionListaActual(bool incluirColocadas) const {
  const int pagina = pageControl_->currentIndex();
  std::string clave;
  if (pagina == PagSinColocar) clave = "sincolocar";
  if (pagina == PagColocadas && incluirColocadas) clave = "colocadas";
  if (pagina == PagOtros) {
    const std::string k = kClavesOtros[std::clamp(pageControlOtros_->currentIndex(), 0, 7)];
    if (EsListaSesiones(k)) clave = k;
  }
  if (clave.empty() || !DataMod) return -2;
  plat::Cursor* t = TablaDeInforme(*DataMod, clave);
  if (!t || !t->isOpen() || t->recordCount() == 0) return -1;
  return t->field("POSICION").asInt();
}

void TMarcoSoluc::MCopiar1Click() {
  const int p = PosicionListaActual(true);
  if (p < 0 || p > UltimaSesion) return;
  SesionEditada = p;
  TextoEditado = -1;
  CargaEdicionSesion(p);
  for (TModeloInforme* m : modelos_)
    if (m->Clave() == informeActual_) m->reload();
}

void TMarcoSoluc::MEditar2Click() {
  const int p = PosicionListaActual(true);
  if (p < 0 || p > UltimaSesion) return;
  SesionEditada = p;
  TextoEditado = -1;
  Servicios().EditarSesion(this, estado_.Entidades, estado_.EntidadActual, 0, 0);
  // What the editor changed (a reassignment, a split) shows in the list at once, on the
  // row the user edited; the panel stays on it.
  RellenaPaginaInforme(true);
  MCopiar1Click();
}

void TMarcoSoluc::MPonerGenerarClick() {
  if (pageControl_->currentIndex() != PagSinColocar) return;
  const int p = PosicionListaActual(false);
  if (p < 0 || p > UltimaSesion) return;
  SesionEditada = p;
  CargaEdicionSesion(p);
  Servicios().AbreGenerar("PonerEditada");
}

void TMarcoSoluc::MMoverGenerarClick() {
  const int pagina = pageControl_->currentIndex();
  int p = pagina == PagOtros ? PosicionListaActual(false) : -1;
  if (p < 0) {
    TCeldaEdicion c;
    if (!CeldaComando(c)) return;
    p = SesionDeCelda(c);
  }
  SesionEditada = p;
  if (p < 0) return;
  CargaEdicionSesion(p);
  Servicios().AbreGenerar("MoverEditada");
}

void TMarcoSoluc::MAsistenteMoverGenerarClick() {
  Servicios().AsistenteGenerar(false);
}

bool TMarcoSoluc::CeldaEnPunto(int x, int y) {
  if (!rejilla_ || !estado_.Config) return false;
  const TGeometriaRejilla& g = rejilla_->Geometria();
  if (!CeldaDeRaton(estado_, g, rejilla_->AnchoVista(), rejilla_->AltoVista(), x, y)) return false;
  int c = 0, r = 0;
  if (g.CeldaEnPunto(x, y, c, r)) rejilla_->PonCelda(std::max(1, c), std::max(1, r));
  return true;
}

void TMarcoSoluc::DrawGridMouseDown(int x, int y) {
  if (estadoArrastre_ == -1) {
    estadoArrastre_ = 0;
    return;
  }
  if (!CeldaEnPunto(x, y)) {
    estadoArrastre_ = 0;
    return;
  }
  ActualizaVista();
  TCeldaEdicion c;
  if (!CeldaComando(c)) return;
  IniciaArrastre(c);
  rejilla_->viewport()->setCursor(Qt::DragMoveCursor);
  estadoArrastre_ = 1;
  Servicios().CeldaInfoSesion(c.Tabla, c.Entidad, c.Dia, c.Media);
  MuestraInfoSesion(OrigenArrastre.Sesion, OrigenArrastre.Texto);
}

void TMarcoSoluc::DrawGridMouseUp(int x, int y) {
  if (rejilla_) rejilla_->viewport()->unsetCursor();
  if (!estado_.Vista || estadoArrastre_ == 0) return;
  estadoArrastre_ = 0;
  if (!CeldaEnPunto(x, y)) return;
  int dia = 0, media = 0, entidad = 0;
  if (!CeldaActual(dia, media, entidad)) return;
  const int r = SueltaArrastre(estado_.Entidades, dia, media);
  if (r < 0) return;
  if (r == ResultadoPonerDesplazadas) PonDesplazadas();
  ActualizaVista();
  // The panel follows what was dropped to its new cell (a refused drop left it where the
  // panel already shows it).
  TCeldaEdicion c;
  if ((r == ResultadoPoner || r == ResultadoPonerDesplazadas) && CeldaComando(c)) {
    Servicios().CeldaInfoSesion(c.Tabla, c.Entidad, c.Dia, c.Media);
    if (OrigenArrastre.Sesion >= 0)
      MuestraInfoSesion(SesionEditada, -1);
    else
      MuestraInfoSesion(-1, TextoDeCelda(c));
  }
}

void TMarcoSoluc::DrawGridDblClick() {
  MEditarClick();
  if (rejilla_) rejilla_->viewport()->unsetCursor();
  estadoArrastre_ = -1;
}

// ---------------------------------------------------------------------------------
// Clipboard

void TMarcoSoluc::CopiaHorarioIndividual() {
  TOpcionesPortapapeles o;
  if (!Servicios().SeleccionPortapapeles(this, false, o)) return;
  QApplication::clipboard()->clear();
  CopiaPortapapeles(o);
}

void TMarcoSoluc::CopiaHorariosLista() {
  TOpcionesPortapapeles o;
  if (!Servicios().SeleccionPortapapeles(this, true, o)) return;
  o.Marcas = o.Identificador = false;
  QApplication::clipboard()->clear();
  CopiaPortapapeles(o);
}

std::string TMarcoSoluc::CopiaPortapapeles(const TOpcionesPortapapeles& o) {
  const int vista = estado_.Vista;
  if (vista < 1 || vista > 6 || !estado_.Config) return {};
  const int kind = KindDeVista(vista);
  // The rows in the data window's current order, read through a table of its own.
  std::vector<int32_t> ids;
  if (DataMod && tablas_[static_cast<std::size_t>(kind)]) {
    plat::Cursor tabla(DataMod->Database, kNombreTabla[kind],
                       tablas_[static_cast<std::size_t>(kind)]->indexName());
    if (tabla.open().ok()) {
      for (tabla.first(); !tabla.eof(); tabla.next()) {
        plat::FieldRef id = tabla.field("ID");
        ids.push_back(id.isNull() ? Ninguno : id.asInt());
      }
      tabla.close();
    }
  }
  const std::string texto = TextoPortapapeles(TablaDeKind(kind), vista > 3, *estado_.Config, ids,
                                              estado_.EntidadActual, o);
  QApplication::clipboard()->setText(plat::toQString(texto));
  return texto;
}
