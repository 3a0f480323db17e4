#include "dataentry/forms/TMarcoDatos.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDataWidgetMapper>
#include <QDialog>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "dataentry/CambiosDatos.h"
#include "dataentry/EdicionDatos.h"
#include "dataentry/ListasDatos.h"
#include "dataentry/Manejadores.h"
#include "dataentry/PlanDepart.h"
#include "dataentry/Preferencias.h"
#include "dataentry/TablasModelo.h"
#include "dataentry/TextosDatos.h"
#include "dataentry/TextosDialogos.h"
#include "dataentry/ValorTecleado.h"
#include "dataentry/forms/DisposicionFicha.h"
#include "dataentry/forms/DistriConexDatos.h"
#include "dataentry/forms/ErroresDatos.h"
#include "dataentry/forms/ListaDesplegable.h"
#include "dataentry/forms/NavegadorDatos.h"
#include "dataentry/forms/PaginaResPref.h"
#include "dataentry/forms/PestanaDepart.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TFiltroDialogo.h"
#include "dataentry/forms/TFormBuscar.h"
#include "dataentry/forms/TFormColorNomAsg.h"
#include "dataentry/forms/TFormDistriConex.h"
#include "dataentry/forms/TFormPref.h"
#include "dataentry/forms/TPestanaPGA.h"
#include "dataentry/forms/VentanaLateral.h"
#include "engine/ErroresGeneracion.h"
#include "files/Errores.h"
#include "files/TablasTrabajo.h"
#include "files/modulo.h"
#include "model/AsignaClav.h"
#include "model/DistribucionConexion.h"
#include "model/Entorno.h"
#include "model/Mensajes.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/MessageService.h"
#include "platform/qt/AltoFilas.h"
#include "platform/qt/DivisionVisible.h"
#include "platform/qt/GuardaCaracteres.h"
#include "platform/qt/Iconos.h"
#include "platform/qt/MemoLimitado.h"
#include "platform/qt/PestanaPulsada.h"
#include "platform/qt/PestanasALaVista.h"
#include "platform/qt/QtText.h"
#include "solution/forms/TMarcoSoluc.h"
#include "solution/forms/TRejillaHorario.h"

TMarcoDatos* MarcoDatos = nullptr;

namespace {

// A click on a switched-off box of the quick-filter bar (Qt hands it to the box's filters
// only): the press takes the focus from the cell it was in, and the release shows the
// reason at the pointer (a tip shown at the press would go with the release).
class FiltroApagado : public QObject {
 public:
  FiltroApagado(QWidget* caja, std::function<std::string()> motivo)
      : QObject(caja), caja_(caja), motivo_(std::move(motivo)) {
    caja->installEventFilter(this);
    for (QWidget* hijo : caja->findChildren<QWidget*>()) hijo->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* e) override {
    const bool pulsa = e->type() == QEvent::MouseButtonPress;
    if ((!pulsa && e->type() != QEvent::MouseButtonRelease) || caja_->isEnabled()) return false;
    if (pulsa) {
      if (QWidget* foco = QApplication::focusWidget(); foco && foco->window() == caja_->window())
        foco->clearFocus();
    } else {
      QToolTip::showText(static_cast<QMouseEvent*>(e)->globalPosition().toPoint(),
                         plat::toQString(motivo_()), caja_);
    }
    return true;
  }

 private:
  QWidget* caja_;
  std::function<std::string()> motivo_;
};

}  // namespace

namespace {

constexpr int MaxComentario = 1190;

// The tabs in page order, as the page control holds them.
const Pestana kOrden[NumPestanas] = {Pestana::NomAsg,  Pestana::Profes,   Pestana::Grupos,
                                     Pestana::Aulas,   Pestana::Depart,   Pestana::PGA,
                                     Pestana::Asig,    Pestana::AsigProf, Pestana::Conex,
                                     Pestana::ResPref, Pestana::Coment};

// The hourglass for the life of a bulk step.
class Reloj {
 public:
  Reloj() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~Reloj() { QApplication::restoreOverrideCursor(); }
};

std::string Mensaje(const char* clave, const char* defecto) {
  char buf[TamBufMensaje];
  return TextoMensaje(clave, defecto, buf, sizeof buf);
}

QWidget* Pagina(const char* nombre) {
  auto* w = new QWidget;
  w->setObjectName(QString::fromLatin1(nombre));
  return w;
}

// A record page's scroll area: it scrolls up and down only, so across it needs what its
// record needs (its navigator and buttons, its boxes in their narrowest arrangement), which
// the page then asks of the window.
class DeslizaVertical : public QScrollArea {
 public:
  QSize minimumSizeHint() const override {
    QSize s = QScrollArea::minimumSizeHint();
    if (const QWidget* w = widget()) {
      const int barra = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
      s.setWidth(std::max(s.width(), w->minimumSizeHint().width() + 2 * frameWidth() + barra));
    }
    return s;
  }
};

// The search of the teachers', groups' or rooms' navigator: its list captioned as the
// lookups of that kind, by abbreviation first.
BusquedaNav BusquedaEntidad(Pestana p) {
  if (p == Pestana::Profes)
    return {"wwSearchDialogProf",
            [] { return Mensaje("SListaProf", "Lista de profesores"); },
            {{"ABREV", Mensaje("SAbrev", "Abrev")},
             {"NOMBRE", Mensaje("SNombre", "Nombre")},
             {"DEPART", Mensaje("SDepartamento", "Departamento")}}};
  if (p == Pestana::Grupos)
    return {"wwSearchDialogGrup",
            [] { return Mensaje("SListaGrup", "Lista de grupos"); },
            {{"ABREV", Mensaje("SAbrev", "Abrev")},
             {"NIVEL", Mensaje("SNivel", "Nivel")},
             {"CURSO", Mensaje("SCurso", "Curso")},
             {"GRUPO", Mensaje("SGrupo", "Grupo")}}};
  return {"wwSearchDialogAula",
          [] { return Mensaje("SListaAulas", "Lista de aulas"); },
          {{"ABREV", Mensaje("SAbrev", "Abrev")}, {"NOMBRE", Mensaje("SNombre", "Nombre")}}};
}

// A new record's abbreviation holds the number it was given until the user types his own:
// entered by Tab or by a click, the box has it all selected, so typing replaces it rather
// than adds to it.
class AbrevNuevaSeleccionada : public QObject {
 public:
  AbrevNuevaSeleccionada(QLineEdit* caja, std::function<bool()> nueva)
      : QObject(caja), caja_(caja), nueva_(std::move(nueva)) {
    caja->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::FocusIn && nueva_()) {
      caja_->selectAll();
      // The press that gave the focus puts the caret where it landed: the release
      // selects again, unless the user dragged a selection of his own.
      porRaton_ = static_cast<QFocusEvent*>(e)->reason() == Qt::MouseFocusReason;
    } else if (e->type() == QEvent::MouseButtonPress && caja_->hasFocus() &&
               caja_->selectedText() == caja_->text() && nueva_()) {
      // Already in the box ("+" put the focus there), its number selected: a click keeps
      // it selected, as the click that brings the focus does.
      porRaton_ = true;
    } else if (e->type() == QEvent::MouseButtonRelease && porRaton_) {
      porRaton_ = false;
      if (!caja_->hasSelectedText() && nueva_()) caja_->selectAll();
    } else if (e->type() == QEvent::FocusOut) {
      porRaton_ = false;
    }
    return false;
  }

 private:
  QLineEdit* caja_;
  std::function<bool()> nueva_;
  bool porRaton_ = false;
};

}  // namespace

TMarcoDatos::TMarcoDatos(QWidget* parent) : TMarcoDatos(0, parent) {}

TMarcoDatos::TMarcoDatos(int tag, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("MarcoDatos"));
  setWindowTitle(QStringLiteral("Datos"));
  MarcoDatos = this;
  PonServicioMarcoDatos(this);
  PonVentanaDatos(this);
  // Without the data module there are no tables to show.
  if (!DataMod) return;
  EnlazaManejadoresDatos(*DataMod);
  FormCreate(tag);
  Construye();
  // The names tab is shown first; no show handler runs during creation.
  RejillaActual = DBGridNomAsg;
  tablaActual_ = DataMod ? &DataMod->TablaNomAsg : nullptr;
  TablaEntidad = nullptr;
  pestanaAnterior_ = Pestana::NomAsg;
  // The commands as the names tab's show handler leaves them: the user may search and
  // suppress a name right away, without going to another tab and back.
  DesactivarEdicion();
  Habilita("MBuscar", true);
  Habilita("MSuprimirLinea", true);
  TraducirTextos();
  // A school without names shows its first page with a row ready to fill, as the page's
  // show handler leaves it: an empty grid would give the user nowhere to type.
  if (NumNomAsigs == 0) TabNomAsgShow();
  // Docked in the main window, the window is activated when the focus comes into it and
  // deactivated when it goes to another part of the main window (a dialog or a message
  // box over it does not deactivate it).
  enFoco_ =
      connect(qApp, &QApplication::focusChanged, this, [this](QWidget* /*antes*/, QWidget* ahora) {
        // The subject grid and the lines grids of the entity tabs are entered and left as
        // wholes: their own cell editors taking and giving back the focus are neither. The
        // focus going to another window (a message box, the find window, a pop-up menu) and
        // coming back is neither too: only a move within the main window enters or leaves
        // a grid, as seen from the grid the focus last stood in there. The menu bar holds
        // the focus only while its menus are worked with the keys (Alt, Alt+letter) and gives
        // it back after: it leaves nothing either, or a command of its menus (the line
        // recovery) would find the grid left and its tab set up anew.
        if (qobject_cast<QMenuBar*>(ahora)) return;
        auto zona = [this](QWidget* w) -> RejillaDatos* {
          if (!w) return nullptr;
          if (DBGridAsig && (w == DBGridAsig || DBGridAsig->isAncestorOf(w))) return DBGridAsig;
          for (RejillaDatos* r : rejillasLineas_)
            if (w == r || r->isAncestorOf(w)) return r;
          return nullptr;
        };
        RejillaDatos* zonaAntes = zonaFoco_;
        RejillaDatos* zonaAhora = zonaAntes;
        if (ahora && ahora->window() == window()) zonaAhora = zonaFoco_ = zona(ahora);
        auto esLineas = [this](RejillaDatos* r) {
          return r && std::find(rejillasLineas_.begin(), rejillasLineas_.end(), r) !=
                          rejillasLineas_.end();
        };
        RejillaDatos* lineasAntes = esLineas(zonaAntes) ? zonaAntes : nullptr;
        RejillaDatos* lineasAhora = esLineas(zonaAhora) ? zonaAhora : nullptr;
        if (zonaAhora != zonaAntes) {
          if (DBGridAsig && zonaAhora == DBGridAsig)
            DBGridAsigEnter(QApplication::mouseButtons() == Qt::NoButton);
          else if (DBGridAsig && zonaAntes == DBGridAsig)
            DBGridAsigExit();
          if (lineasAntes) DBGridAsigEstructExit();
        }
        const bool dentro = ahora && (ahora == this || isAncestorOf(ahora));
        if (dentro && !activa_) {
          activa_ = true;
          FormActivate();
        } else if (!dentro && activa_ && ahora && ahora->window() == window()) {
          activa_ = false;
          FormDeactivate();
        }
        // Entered after the window's activation has set its tab up.
        if (lineasAhora && lineasAhora != zonaAntes)
          DBGridAsigEstructEnter(lineasAhora, QApplication::mouseButtons() == Qt::NoButton);
        // The page control is entered and left from another part of the main window, not
        // from a dialog, a message box or the find window over it.
        auto enPaginas = [this](QWidget* w) {
          return w && PageControl && (w == PageControl || PageControl->isAncestorOf(w));
        };
        if (ahora && ahora->window() == window()) {
          const bool antesEnPaginas = focoEnPaginas_;
          focoEnPaginas_ = enPaginas(ahora);
          if (focoEnPaginas_ && !antesEnPaginas)
            PageControlEnter();
          else if (antesEnPaginas && !focoEnPaginas_)
            PageControlExit();
        }
      });
}

TMarcoDatos::~TMarcoDatos() {
  // The views and models go while the window is still whole: none of their callbacks may
  // reach a half-destroyed window, nor may the focus leaving its dying grids.
  disconnect(enFoco_);
  for (auto& [cursor, modelo] : modelos_) {
    modelo->PonCampoOrden(nullptr);
    modelo->PonTrasEdicion(nullptr);
    modelo->PonSeleccion(nullptr);
  }
  enCambio_ = true;
  delete FormBuscar;
  // The side windows go with the window that made them.
  delete FormPref;
  delete FormColorNomAsg;
  delete FormDistriConex;
  delete SplitErrores;
  SplitErrores = nullptr;
  for (auto& [cursor, modelo] : modelos_) delete modelo;
  modelos_.clear();
  if (DataMod) DesenlazaManejadoresDatos(*DataMod);
  if (ServicioDatos() == this) PonServicioMarcoDatos(nullptr);
  if (VentanaDeDatos() == this) PonVentanaDatos(nullptr);
  if (MarcoDatos == this) MarcoDatos = nullptr;
}

void TMarcoDatos::FormCreate(int tag) {
  if (!DataMod) return;
  Reloj reloj;
  EntornoPreparacion().TextoEstado(Mensaje("STrabajando", " - Trabajando . . ."));
  AbrirDatos(tag);
  // The names tab shows first, from its first row: the table written last stands on the
  // row written last, which a later reload would scroll the grid to.
  if (DataMod->TablaNomAsg.isOpen() && DataMod->TablaNomAsg.recordCount() > 0)
    DataMod->TablaNomAsg.first();
  EntornoPreparacion().TextoEstado("");
  auto matIB = std::make_unique<ListaMatIB>();
  if (matIB->Disponible()) TablaMatIB = std::move(matIB);
}

ModeloRejilla* TMarcoDatos::NuevoModelo(plat::Cursor& tabla, bool lineas, Pestana pestana) {
  auto it = modelos_.find(&tabla);
  if (it != modelos_.end()) return it->second;
  auto* m = new ModeloRejilla(&tabla, lineas, this);
  m->PonCampoOrden([this, pestana, lineas]() -> std::string {
    // The lines table serves four tabs: its titles follow the tab shown.
    const Pestana p = lineas ? PestanaMostrada() : pestana;
    const std::string* campo = CampoOrdenDe(p);
    return campo ? *campo : std::string();
  });
  m->PonSeleccion(&seleccion_);
  m->PonTrasEdicion([this, &tabla] { LeeFilaEditada(tabla); });
  modelos_[&tabla] = m;
  return m;
}

RejillaDatos* TMarcoDatos::NuevaRejilla(const char* nombre, ModeloRejilla* modelo,
                                        bool conSeleccion) {
  auto* r = new RejillaDatos(nombre);
  r->setModel(modelo);
  // One delegate per grid: a delegate's commit and close signals reach every view it serves.
  // The session fields of the lines and of the department plan take '"' as the half sign.
  const bool medio = modelo->TablaLineas() || modelo->cursor() == &DataMod->TablaAsigDepart;
  auto* delegado = new DelegadoDatos(listaAbrevs_, medio, r);
  // The lookups list each abbreviation with what tells it (its name, a group's level).
  delegado->PonListaFilas([this](const std::string& campo) {
    return ListaDeBusqueda(campo, ContextoDeNombres(), TablaMatIB.get());
  });
  r->setItemDelegate(delegado);
  Enlaza(r, modelo);
  r->setContextMenuPolicy(Qt::ActionsContextMenu);
  for (const char* a : {"MCortar", "MCopiar", "MPegar", "MBorrar", "MInsertar", "MSuprimirLinea",
                        "MRecuperarLinea"})
    r->addAction(Accion(QString::fromLatin1(a)));
  auto* separador = new QAction(r);
  separador->setSeparator(true);
  r->addAction(separador);
  r->addAction(Accion(QStringLiteral("MFiltro")));
  r->addAction(Accion(QStringLiteral("MBuscar")));
  connect(r, &RejillaDatos::FilaNueva, this, [this, r, modelo] { FilaNuevaAlFinal(r, modelo); });
  connect(r->horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this, r, modelo](int s) { DBGridTitleButtonClick(r, modelo->CampoDeColumna(s)); });
  if (conSeleccion) {
    connect(r, &RejillaDatos::Pulsada, this,
            [this, r](Qt::MouseButton b, Qt::KeyboardModifiers k) { DBGridMouseDown(r, b, k); });
    connect(r, &RejillaDatos::TeclaSoltada, this, [this] { DBGridKeyUp(); });
  }
  return r;
}

// The grid's current row and the cursor's current row follow each other.
void TMarcoDatos::Enlaza(RejillaDatos* r, ModeloRejilla* modelo) {
  // While the model is reset the view picks a current cell of its own (the first row once
  // it has the focus again): the cursor stays where it is, and the view follows it after.
  auto reponiendo = std::make_shared<bool>(false);
  // A reset's own editors stored and closed first, so the focus stays in the grid.
  connect(modelo, &plat::TableModel::aboutToReload, r, [r] { r->ConfirmaEditor(); });
  connect(r->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this, r, modelo, reponiendo](const QModelIndex& actual, const QModelIndex&) {
            modelo->PonFilaFoco(actual.row(), actual.column());
            if (r == RejillaActual) ActualizarTituloBuscar();
            plat::Cursor* c = modelo->cursor();
            if (*reponiendo || !actual.isValid() || !c->isOpen() || !r->isVisible()) return;
            if (c->state() == plat::CursorState::Insert && actual.row() == c->insertPosition())
              return;
            // A row kept where it was typed shows another place of the cursor.
            const int fila = modelo->positionOfRow(actual.row());
            if (c->position() != fila) c->moveTo(fila);
            CeldaLineaCambiada(r, *c);
          });
  // A reset of the model (rows moved, a filter changed) loses the view's current cell:
  // the column the user was in is kept for the row the cursor is on.
  auto columna = std::make_shared<int>(-1);
  // The row current before the reset: when the reset leaves the cursor there, the grid
  // keeps the rows it showed (a save, a dialog's commit): it scrolls only for a move.
  auto filaAntes = std::make_shared<int>(-1);
  connect(modelo, &QAbstractItemModel::modelAboutToBeReset, r, [r, columna, reponiendo, filaAntes] {
    *reponiendo = true;
    *filaAntes = r->currentIndex().row();
    if (r->currentIndex().isValid()) *columna = r->currentIndex().column();
  });
  connect(modelo, &QAbstractItemModel::modelReset, r, [reponiendo] { *reponiendo = false; });
  // A grid out of sight follows its cursor too (an import on another tab moves and resets
  // it): its tab comes back on the row the record fields show.
  connect(modelo, &plat::TableModel::currentRowChanged, r,
          [r, modelo, columna, filaAntes](int fila) {
            const bool quieta = fila >= 0 && fila == *filaAntes;
            *filaAntes = -1;
            if (fila < 0) return;
            const int c = r->currentIndex().isValid() ? r->currentIndex().column()
                          : *columna >= 0             ? *columna
                                                      : 0;
            if (r->currentIndex().row() == fila && r->currentIndex().column() == c) return;
            const bool desplaza = r->hasAutoScroll();
            if (quieta) r->setAutoScroll(false);
            r->setCurrentIndex(modelo->index(fila, c));
            r->setAutoScroll(desplaza);
          });
}

void TMarcoDatos::Construye() {
  TDataMod& dm = *DataMod;
  struct DefAccion {
    const char* nombre;
    const char* texto;
    QKeySequence tecla;
  };
  const DefAccion defs[] = {
      {"MCortar", "Cor&tar", QKeySequence(QStringLiteral("Ctrl+X"))},
      {"MCopiar", "&Copiar", QKeySequence(QStringLiteral("Ctrl+C"))},
      {"MPegar", "&Pegar", QKeySequence(QStringLiteral("Ctrl+V"))},
      {"MBorrar", "&Borrar", QKeySequence(QStringLiteral("Ctrl+Del"))},
      {"MInsertar", "&Insertar l\xC3\xADnea", QKeySequence(Qt::Key_Insert)},
      {"MSuprimirLinea", "&Suprimir l\xC3\xADnea", QKeySequence(QStringLiteral("Ctrl+S"))},
      {"MRecuperarLinea", "&Recuperar l\xC3\xADnea", QKeySequence(QStringLiteral("Ctrl+R"))},
      {"MFiltro", "&Filtro", QKeySequence(QStringLiteral("Ctrl+F"))},
      {"MBuscar", "B&uscar", QKeySequence(QStringLiteral("Ctrl+U"))},
  };
  for (const DefAccion& d : defs) {
    auto* a = new QAction(QString::fromUtf8(d.texto), this);
    a->setObjectName(QString::fromLatin1(d.nombre));
    a->setShortcut(d.tecla);
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    acciones_[a->objectName()] = a;
  }
  const std::pair<const char*, void (TMarcoDatos::*)()> ordenes[] = {
      {"MCortar", &TMarcoDatos::Cortar},
      {"MCopiar", &TMarcoDatos::Copiar},
      {"MPegar", &TMarcoDatos::Pegar},
      {"MBorrar", &TMarcoDatos::Borrar},
      {"MInsertar", &TMarcoDatos::InsertarLinea},
      {"MSuprimirLinea", &TMarcoDatos::SuprimirLinea},
      {"MRecuperarLinea", &TMarcoDatos::RecuperarLinea},
      {"MFiltro", &TMarcoDatos::Filtrar},
      {"MBuscar", &TMarcoDatos::MBuscarClick},
  };
  // Each command acts on what the user sees: the edit under way is stored first.
  for (const auto& [nombre, orden] : ordenes)
    connect(Accion(QString::fromLatin1(nombre)), &QAction::triggered, this, [this, orden = orden] {
      ConfirmaEdicion();
      (this->*orden)();
    });

  listaAbrevs_ = [this](const std::string& campo) {
    QStringList r;
    auto abrevs = [&r](plat::Cursor& lista) {
      if (!lista.isOpen()) return;
      for (int p = 0; p < lista.recordCount(); ++p)
        r << plat::toQString(lista.row(p).field("ABREV").asString());
    };
    auto lista = [&r](const std::vector<std::string>& v) {
      for (const std::string& a : v) r << plat::toQString(a);
    };
    // The activity lookup lists the names marked as activity; the name lookup those of
    // the row's level and course when the converter's list is there.
    if (campo == "ACTIV") lista(ActividadesDeBusqueda());
    if (campo == "ASIG") lista(NombresDeBusqueda(ContextoDeNombres(), TablaMatIB.get()));
    if (campo == "GRUP") abrevs(DataMod->TablaGrupList);
    // The ten teacher columns of the teacher-subject lines list the teachers too.
    const bool columnaProf =
        campo.size() > 2 && campo.rfind("PR", 0) == 0 && campo[2] >= '0' && campo[2] <= '9';
    if (campo == "PROF" || columnaProf) abrevs(DataMod->TablaProfList);
    if (campo.rfind("AULA", 0) == 0 && campo != "AULAN") abrevs(DataMod->TablaAulaList);
    return r;
  };

  auto* caja = new QVBoxLayout(this);
  caja->setContentsMargins(0, 0, 0, 0);
  SplitErrores = new QSplitter(Qt::Vertical, this);
  SplitErrores->setObjectName(QStringLiteral("SplitErrores"));
  caja->addWidget(SplitErrores);
  PageControl = new QTabWidget;
  PageControl->setObjectName(QStringLiteral("PageControl"));
  SplitErrores->addWidget(PageControl);

  // While names may not change (after an import) a subject name keeps its abbreviation. Its
  // number is only its place, which the data file does not keep (a save numbers the names
  // anew): it is shown, not typed.
  ModeloRejilla* mNomAsg = NuevoModelo(dm.TablaNomAsg, false, Pestana::NomAsg);
  mNomAsg->PonSoloLectura([](const plat::RecordView&, const std::string& campo) {
    return (campo == "ABREV" && ImpedirCambiarNombres) || campo == "N";
  });
  ModeloRejilla* mEstruct = NuevoModelo(dm.TablaAsigEstruct, true, Pestana::Profes);
  ModeloRejilla* mAsig = NuevoModelo(dm.TablaAsig, true, Pestana::Asig);
  // A subject line's number is its place in the order shown, numbered anew at every tab
  // change and save (the data file keeps none): it is shown, not typed.
  for (ModeloRejilla* m : {mEstruct, mAsig})
    m->PonSoloLectura(
        [](const plat::RecordView&, const std::string& campo) { return campo == "N"; });
  ModeloRejilla* mAsigProf = NuevoModelo(dm.TablaAsigProf, false, Pestana::AsigProf);

  // Names.
  TabNomAsg = Pagina("TabNomAsg");
  DBGridNomAsg = NuevaRejilla("DBGridNomAsg", mNomAsg, false);
  // The keys say what Editar > Suprimir línea says of a locked name.
  connect(DBGridNomAsg, &RejillaDatos::SupresionRehusada, this,
          [] { AvisaNombresBloqueados(DataMod->TablaNomAsg); });
  (new QVBoxLayout(TabNomAsg))->addWidget(DBGridNomAsg);

  // Teachers, groups and rooms: the entity's record above its lines.
  auto entidad = [&](const char* pagina, const char* rejillaEntidad, plat::Cursor& tabla, Pestana p,
                     const char* rejillaLineas, QWidget*& tab, RejillaDatos*& lineas,
                     RejillaDatos*& registro) {
    tab = Pagina(pagina);
    ModeloRejilla* m = NuevoModelo(tabla, false, p);
    // The "*" row of the teachers and rooms that the generator chooses is no record to
    // edit; while names may not change, no abbreviation does.
    m->PonSoloLectura([p](const plat::RecordView& fila, const std::string& campo) {
      const std::string abrev = fila.field("ABREV").asString();
      return (p != Pestana::Grupos && abrev == "*") || (campo == "ABREV" && ImpedirCambiarNombres);
    });
    registro = NuevaRejilla(rejillaEntidad, m, false);
    lineas = NuevaRejilla(rejillaLineas, mEstruct, true);
    rejillasLineas_.push_back(lineas);
    connect(m, &plat::TableModel::currentRowChanged, this, [this] { EntidadMovida(); });
    if (p == Pestana::Profes) {
      LBAsigProf = new QListWidget;
      LBAsigProf->setObjectName(QStringLiteral("LBAsigProf"));
    }
    QWidget* ficha = FichaEntidad(p, tabla, m, registro, p == Pestana::Profes ? LBAsigProf : nullptr);
    auto* partes = new plat::DivisionVisible(Qt::Vertical);
    partes->addWidget(ficha);
    partes->addWidget(lineas);
    partes->setStretchFactor(1, 2);
    // The record's list asks for a few rows, its subject lines for more and keep three in
    // sight: the default layout shows the record with several of its lines.
    registro->PonFilasALaVista(3, 2);
    lineas->PonFilasALaVista(8, 3);
    registro->PonBarraSoloSiHaceFalta();
    // With the solution panel below, the page may be shorter than the record boxes, the
    // record grid and the lines grid need together: the page then scrolls, each part at
    // its least height, rather than squeezing the boxes to nothing. Across it takes the
    // page's width as before (the parts narrow with it).
    auto* desliza = new DeslizaVertical;
    desliza->setObjectName(QString::fromLatin1(pagina) + QStringLiteral("Desliza"));
    desliza->setFrameShape(QFrame::NoFrame);
    desliza->setFocusPolicy(Qt::NoFocus);  // no stop of its own in the Tab order
    desliza->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    desliza->setWidgetResizable(true);
    partes->setMinimumWidth(1);
    desliza->setWidget(partes);
    // A box that takes the focus (Tab, a new record, a jump to an error) comes into sight.
    connect(qApp, &QApplication::focusChanged, desliza, [desliza](QWidget*, QWidget* ahora) {
      if (ahora && desliza->widget()->isAncestorOf(ahora) &&
          desliza->verticalScrollBar()->maximum() > 0)
        desliza->ensureWidgetVisible(ahora, 0, 8);
    });
    // The page's height goes to the record and its lines: the tab's frame is their border.
    auto* caja = new QVBoxLayout(tab);
    caja->setContentsMargins(2, 0, 2, 0);
    caja->addWidget(desliza);
  };
  entidad("TabProfes", "DBGridProf", dm.TablaProf, Pestana::Profes, "DBGridAsigProf", TabProfes,
          DBGridAsigProf, DBGridProf);
  entidad("TabGrupos", "DBGridGrup", dm.TablaGrup, Pestana::Grupos, "DBGridAsigGrup", TabGrupos,
          DBGridAsigGrup, DBGridGrup);
  entidad("TabAulas", "DBGridAula", dm.TablaAula, Pestana::Aulas, "DBGridAsigAula", TabAulas,
          DBGridAsigAula, DBGridAula);

  TabDepart = Pagina("TabDepart");
  DBGridAsigDepart = NuevaRejilla("DBGridAsigDepart",
                                  NuevoModelo(dm.TablaAsigDepart, false, Pestana::Depart), true);
  PanelDepart = new PestanaDepart(*this, DBGridAsigDepart);
  (new QVBoxLayout(TabDepart))->addWidget(PanelDepart);
  TabPGA = Pagina("TabPGA");
  PestanaPGA = new TPestanaPGA;
  (new QVBoxLayout(TabPGA))->addWidget(PestanaPGA);
  for (const char* a : {"MCortar", "MCopiar", "MPegar", "MBorrar"})
    PestanaPGA->OvcTablePGA->addAction(Accion(QString::fromLatin1(a)));
  connect(PestanaPGA, &TPestanaPGA::ComandosCelda, this, [this](bool hayLinea, bool hayCopia) {
    for (const char* a : {"MCortar", "MCopiar", "MBorrar"}) Habilita(a, hayLinea);
    Habilita("MPegar", hayCopia);
  });

  // Subject lines with the quick filter.
  TabAsig = Pagina("TabAsig");
  Draw3D8 = new QWidget;
  Draw3D8->setObjectName(QStringLiteral("Draw3D8"));
  auto* filtros = new QHBoxLayout(Draw3D8);
  filtros->setContentsMargins(2, 2, 2, 2);
  auto* lFiltro = new QLabel(QStringLiteral("Filtro-->"));
  lFiltro->setObjectName(QStringLiteral("LFiltro"));
  filtros->addWidget(lFiltro);
  auto combo = [&](const char* nombre, const char* etiqueta, const char* nombreEtiqueta) {
    // The program's lookup list: typing narrows and marks it, nothing filters the grid
    // until the user chooses an entry or ends the text (Enter, Tab, a click elsewhere).
    auto* c = new CajaBusqueda;
    c->setObjectName(QString::fromLatin1(nombre));
    c->setMinimumContentsLength(5);
    auto* l = new QLabel(QString::fromUtf8(etiqueta));
    l->setObjectName(QString::fromLatin1(nombreEtiqueta));
    l->setBuddy(c);
    filtros->addWidget(l);
    filtros->addWidget(c);
    auto filtra = [this, c] {
      if (enCambio_ || !c->lineEdit()->isModified()) return;
      c->lineEdit()->setModified(false);
      CBFiltroChange();
    };
    connect(c, &CajaDesplegable::Elegida, this, filtra);
    connect(c->lineEdit(), &QLineEdit::editingFinished, this, filtra);
    return c;
  };
  CBAsigFiltro = combo("CBAsigFiltro", "Asig:", "LAsigFiltro");
  CBGrupFiltro = combo("CBGrupFiltro", "Grupo:", "LGrupFiltro");
  CBProfFiltro = combo("CBProfFiltro", "Prof:", "LProfFiltro");
  CBAulaFiltro = combo("CBAulaFiltro", "Aula:", "LAulaFiltro");
  // The filter shows the lines that name the entry typed: a text that names none is
  // refused as the grids' cells refuse it, rather than showing no line at all.
  static_cast<CajaBusqueda*>(CBAsigFiltro)->PideConocido("ASIG", false);
  static_cast<CajaBusqueda*>(CBGrupFiltro)->PideConocido("GRUP", false);
  static_cast<CajaBusqueda*>(CBProfFiltro)->PideConocido("PROF", false);
  static_cast<CajaBusqueda*>(CBAulaFiltro)->PideConocido("AULA0", false);
  CBConexFiltro = combo("CBConexFiltro", "Conex:", "LConexFiltro");
  plat::PonAncho(CBConexFiltro, AnchoCampoTrabajo("asig", "NCON"));
  // A click on a box switched off: the user reads why, and the keys that follow go to no
  // cell of the grid, which would otherwise take what was meant for the filter.
  for (QComboBox* c : {CBAsigFiltro, CBGrupFiltro, CBProfFiltro, CBAulaFiltro, CBConexFiltro})
    new FiltroApagado(c, [] {
      return HayErroresAsig
                 ? Mensaje("SFiltroConErrores",
                           "El filtro se puede usar cuando se corrijan los errores de las "
                           "l\xEDneas.")
                 : Mensaje("SFiltDesAct", "Filtro desactivado");
    });
  // Shown while what the boxes name has no line: the grid is not empty by mistake.
  auto* sinLineas = new QLabel;
  sinLineas->setObjectName(QStringLiteral("LFiltroSinLineas"));
  sinLineas->hide();
  filtros->addWidget(sinLineas);
  filtros->addStretch(1);
  DBGridAsig = NuevaRejilla("DBGridAsig", mAsig, true);
  DBGridAsigIButton = new QToolButton;
  DBGridAsigIButton->setObjectName(QStringLiteral("DBGridAsigIButton"));
  DBGridAsigIButton->setIcon(plat::iconoOrden("view-filter"));
  DBGridAsigIButton->setAutoRaise(true);
  DBGridAsigIButton->setToolTip(plat::toQString(Mensaje("SFiltDesAct", "Filtro desactivado")));
  DBGridAsigIButton->setEnabled(false);
  // Out of sight it keeps its room: the bar beside it does not move when it shows.
  QSizePolicy sitio = DBGridAsigIButton->sizePolicy();
  sitio.setRetainSizeWhenHidden(true);
  DBGridAsigIButton->setSizePolicy(sitio);
  DBGridAsigIButton->hide();
  connect(DBGridAsigIButton, &QToolButton::clicked, this, [this] {
    ConfirmaEdicion();
    Filtrar();
  });
  auto* cabeceraAsig = new QHBoxLayout;
  cabeceraAsig->setContentsMargins(0, 0, 0, 0);
  cabeceraAsig->addWidget(DBGridAsigIButton);
  cabeceraAsig->addWidget(Draw3D8, 1);
  auto* asig = new QVBoxLayout(TabAsig);
  asig->addLayout(cabeceraAsig);
  asig->addWidget(DBGridAsig);

  TabAsigProf = Pagina("TabAsigProf");
  DBGridAsigDeProf = NuevaRejilla("DBGridAsigDeProf", mAsigProf, true);
  (new QVBoxLayout(TabAsigProf))->addWidget(DBGridAsigDeProf);

  // Connections: the list of numbers, the number shown, its kind, its lines.
  TabConex = Pagina("TabConex");
  ModeloRejilla* mConex = NuevoModelo(dm.TablaConex, false, Pestana::Conex);
  // A connection's name in the list is its number as the lines give it: the data file keeps
  // no other, so it is shown, not typed.
  mConex->PonSoloLectura(
      [](const plat::RecordView&, const std::string& campo) { return campo == "ABREV"; });
  DBGridListaConex = NuevaRejilla("DBGridListaConex", mConex, false);
  connect(mConex, &plat::TableModel::currentRowChanged, this, [this] { EntidadMovida(); });
  // Connections are made by the lines that name them: their navigator moves and searches.
  auto* navegadorConex = new NavegadorDatos(
      "wwDBNavigator5", &dm.TablaConex,
      {BotonNav::Primero, BotonNav::AtrasDiez, BotonNav::Anterior, BotonNav::Siguiente,
       BotonNav::AdelanteDiez, BotonNav::Ultimo, BotonNav::Buscar});
  navegadorConex->PonNombre(BotonNav::Buscar, "wwNavButton42");
  navegadorConex->PonBusqueda({"wwSearchDialogConex",
                               [] { return Mensaje("SConexiones", "Conexiones"); },
                               {{"ABREV", Mensaje("SConexion", "Conexi\xF3n")}}});
  connect(navegadorConex, &NavegadorDatos::Pulsado, this, [this](BotonNav b) {
    if (b == BotonNav::Buscar) wwNavButton42Click();
  });
  connect(navegadorConex, &NavegadorDatos::AntesDeActuar, this, [this] { ConfirmaEdicion(); });
  DBTextConex = new QLabel;
  DBTextConex->setObjectName(QStringLiteral("DBTextConex"));
  DBTextConex->setProperty("tavimeroSinTraducir", true);  // the connection shown
  LFlex = new QLabel;
  LFlex->setObjectName(QStringLiteral("LFlex"));
  DBGridConex = NuevaRejilla("DBGridConex", mEstruct, true);
  rejillasLineas_.push_back(DBGridConex);
  auto* conex = new QVBoxLayout(TabConex);
  auto* cabecera = new QHBoxLayout;
  cabecera->addWidget(DBTextConex);
  cabecera->addWidget(LFlex);
  cabecera->addStretch(1);
  conex->addWidget(navegadorConex);
  conex->addWidget(DBGridListaConex, 1);
  conex->addLayout(cabecera);
  conex->addWidget(DBGridConex, 2);

  TabResPref = Pagina("TabResPref");
  PaginaResPref = new TPaginaResPref(TabResPref);
  SGResPref = PaginaResPref->SGResPref;
  // Its tab's frame is its border (the page keeps a narrow margin of its own).
  auto* resPref = new QVBoxLayout(TabResPref);
  resPref->setContentsMargins(0, 0, 0, 0);
  resPref->addWidget(PaginaResPref);

  TabComent = Pagina("TabComent");
  // The stored comment holds at most 1190 bytes (a line break takes two): no more can be
  // typed or pasted.
  MemoComent = new TMemoLimitado(MaxComentario);
  MemoComent->setObjectName(QStringLiteral("MemoComent"));
  auto* coment = new QVBoxLayout(TabComent);
  auto* lComent =
      new QLabel(QStringLiteral("Comentarios generales privados a este archivo de datos"));
  lComent->setObjectName(QStringLiteral("LComent"));
  coment->addWidget(lComent);
  coment->addWidget(MemoComent);
  MemoComent->setPlainText(
      plat::toQString(ComentarioDelModelo()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));

  const std::pair<QWidget*, const char*> paginas[] = {
      {TabNomAsg, "Nombres de asig"}, {TabProfes, "Profes."},
      {TabGrupos, "Grupos"},          {TabAulas, "Aulas"},
      {TabDepart, "Depart."},         {TabPGA, "Pr/Gr/As"},
      {TabAsig, "Asignaturas"},       {TabAsigProf, "Asig. de prof."},
      {TabConex, "Conex."},           {TabResPref, "Resumen de pref."},
      {TabComent, "Coment."}};
  for (const auto& [w, texto] : paginas) PageControl->addTab(w, QString::fromUtf8(texto));
  // The strip is laid out for the width it has beside the side panel, whether the page
  // shown has a side window or not: a change of page never moves a tab under the pointer.
  // The side splitter stops where the captions at their shortest still fit.
  plat::PestanasALaVista(
      PageControl,
      [this] {
        const int ancho = PageControl->width();
        QWidget* panel = PanelLateral();
        auto* division = panel ? qobject_cast<QSplitter*>(panel->parentWidget()) : nullptr;
        const int abierto = AnchoPanelLateral();
        if (!division || abierto <= 0 || division->indexOf(panel) < 0) return ancho;
        QWidget* lado = nullptr;
        for (int k = 0; k < division->count() && !lado; ++k)
          if (division->widget(k)->isAncestorOf(PageControl)) lado = division->widget(k);
        if (!lado) return ancho;
        // Read from the splitter, which the panel's opening or closing does not resize, and from
        // what lies round the tabs on this side (resized before the tabs are).
        return division->width() - division->handleWidth() - abierto - (lado->width() - ancho);
      },
      true);
  PageControl->setTabToolTip(PageControl->indexOf(TabPGA),
                             QStringLiteral("Cuadro de Profesores frente a grupos"));
  connect(PageControl, &QTabWidget::currentChanged, this, [this](int i) { PageControlChange(i); });
  // A click on a tab stores the edit under way before the page it is on goes. The tabs
  // take no focus of their own: a click on one while the focus is elsewhere (in the
  // solution window) brings it here, so that this window is the one the commands act on,
  // also when a dialog gives the focus back. That focus lays the main window out anew
  // (the side windows change), which may scroll the tab strip under the pointer.
  plat::AlPulsarPestana(PageControl, [this] {
    ConfirmaEdicion();
    if (!isAncestorOf(QApplication::focusWidget()))
      PageControl->tabBar()->setFocus(Qt::MouseFocusReason);
  });

  // The error list: the texts of errores.dbf.
  gridErrores = new QTableView;
  gridErrores->setObjectName(QStringLiteral("gridErrores"));
  gridErrores->setVerticalHeader(new CabeceraErrores(gridErrores));
  plat::FilasDeUnaLinea(*gridErrores);
  if (TablaErrores()) {
    auto* mErrores = new plat::TableModel(&dm.TablaErrores, this);
    mErrores->setReadOnly(true);
    gridErrores->setModel(mErrores);
    for (int c = 0; c < mErrores->columnCount(); ++c)
      gridErrores->setColumnHidden(
          c,
          dm.TablaErrores.fieldDefs()[static_cast<std::size_t>(mErrores->fieldOfColumn(c))].name !=
              "TEXTO");
    gridErrores->horizontalHeader()->setStretchLastSection(true);
  }
  gridErrores->setSelectionBehavior(QAbstractItemView::SelectRows);
  gridErrores->setSelectionMode(QAbstractItemView::ExtendedSelection);
  SplitErrores->addWidget(gridErrores);
  SplitErrores->setStretchFactor(0, 4);
  SplitErrores->setStretchFactor(1, 1);
  EnlazaListaErrores(*this);

  // Columns kept for the program's own use are not shown.
  auto oculta = [](RejillaDatos* r, std::initializer_list<const char*> campos) {
    auto* m = static_cast<ModeloRejilla*>(r->model());
    for (const char* c : campos)
      if (int col = m->ColumnaDeCampo(c); col >= 0) r->setColumnHidden(col, true);
  };
  oculta(DBGridNomAsg, {"N2", "ID"});
  for (RejillaDatos* r : {DBGridProf, DBGridGrup, DBGridAula}) oculta(r, {"ID", "CUAD1", "CUAD2"});
  oculta(DBGridAsigDeProf, {"N2", "ID"});

  // The lines grids show one table: their column widths go together.
  for (RejillaDatos* r : rejillasLineas_) SincronizaAnchos(r);
  OcultarColumnas();
  for (auto& [cursor, modelo] : modelos_) modelo->reload();
  connect(mEstruct, &plat::TableModel::currentRowChanged, this, [this] {
    // The data module keeps the number of the lines grid's current row.
    if (DataMod->TablaAsigEstruct.isOpen() && DataMod->TablaAsigEstruct.recordCount() > 0)
      DataMod->SiguienteN = DataMod->TablaAsigEstruct.field("N").asInt();
  });
  resize(900, 600);
}

namespace {

struct CampoFicha {
  const char* campo;
  const char* edicion;
  const char* etiqueta;
  const char* texto;
};

const std::vector<CampoFicha>& CamposFicha(Pestana p) {
  static const std::vector<CampoFicha> prof = {
      {"ABREV", "wwDBEditAbrevProf", "LAbrevProf", "Abrev."},
      {"N", "wwDBEditNumProf", "LNumProf", "N\xC2\xBA"},
      {"NOMBRE", "wwDBEditNomProf", "LNomProf", "Nombre"},
      {"MAXHDIA", "wwDBEditMaxHProf", "LMaxHProf",
       "M\xC3\xA1x. h/d\xC3\xAD"
       "a"},
      {"MINHDIA", "wwDBEditMinHProf", "LMinHProf",
       "M\xC3\xADn. h/d\xC3\xAD"
       "a"},
      {"DEPART", "wwDBLookupDepartProf", "LDepartProf", "Departamento"}};
  static const std::vector<CampoFicha> grup = {
      {"ABREV", "wwDBEditAbrevGrup", "LAbrevGrup", "Abrev."},
      {"N", "wwDBEditNumGrup", "LNumGrup", "N\xC2\xBA"},
      {"TURNO", "wwDBEditTurnoGrup", "LTurnoGrup", "Turno"},
      {"NIVEL", "wwDBEditNivelGrup", "LNivelGrup", "Nivel"},
      {"CURSO", "wwDBEditCursoGrup", "LCursoGrup", "Curso"},
      {"GRUPO", "wwDBEditGrupoGrup", "LGrupoGrup", "Grupo"},
      {"MAXALUM", "wwDBEditMaxAGrup", "LMaxAGrup", "M\xC3\xA1x. alumnos"},
      {"DESCRIP", "wwDBEditDescripGrup", "LDescripGrup", "Descripci\xC3\xB3n"},
      {"TUTOR", "wwDBEditTutorGrup", "LTutorGrup", "Tutor"}};
  static const std::vector<CampoFicha> aula = {
      {"ABREV", "wwDBEditAbrevAula", "LAbrevAula", "Abrev."},
      {"N", "wwDBEditNumAula", "LNumAula", "N\xC2\xBA"},
      {"NOMBRE", "wwDBEditNomAula", "LNomAula", "Nombre"},
      {"MAXALUM", "wwDBEditMaxAAula", "LMaxAAula", "M\xC3\xA1x. alumnos"},
      {"EDIFICIO", "wwDBEditEdif", "LEdif", "Edificio"}};
  return p == Pestana::Profes ? prof : p == Pestana::Grupos ? grup : aula;
}

}  // namespace

// The record part of an entity tab: the navigator, the current row's fields (the record
// edits, bound to the row through a mapper over the grid's model) and the grid of all
// the rows to pick from.
QWidget* TMarcoDatos::FichaEntidad(Pestana p, plat::Cursor& tabla, ModeloRejilla* modelo,
                                   RejillaDatos* registro, QWidget* lado) {
  auto* ficha = new QWidget;
  auto* caja = new QVBoxLayout(ficha);
  caja->setContentsMargins(0, 0, 0, 0);
  caja->setSpacing(3);
  const char* nombreNavegador = p == Pestana::Profes   ? "wwDBNavigator1"
                                : p == Pestana::Grupos ? "wwDBNavigator2"
                                                       : "wwDBNavigator3";
  auto* navegador = new NavegadorDatos(
      nombreNavegador, &tabla,
      {BotonNav::Primero, BotonNav::AtrasDiez, BotonNav::Anterior, BotonNav::Siguiente,
       BotonNav::AdelanteDiez, BotonNav::Ultimo, BotonNav::Insertar, BotonNav::Borrar,
       BotonNav::Confirmar, BotonNav::Cancelar, BotonNav::Buscar});
  if (p == Pestana::Grupos) {
    navegador->PonNombre(BotonNav::Insertar, "wwNavButton7");
    navegador->PonNombre(BotonNav::Borrar, "wwNavButton8");
    navegador->PonPista(BotonNav::Insertar, QStringLiteral("Insertar nuevo grupo"));
  } else if (p == Pestana::Aulas) {
    navegador->PonNombre(BotonNav::Insertar, "wwNavButton21");
    navegador->PonNombre(BotonNav::Borrar, "wwNavButton22");
    navegador->PonPista(BotonNav::Insertar, QStringLiteral("Insertar nueva aula"));
  }
  navegador->PonBusqueda(BusquedaEntidad(p));
  navegador->PonConfirmar([this, &tabla] { ConfirmarRegistro(tabla); });
  navegador->PonCancelar([this, &tabla] { CancelarRegistro(tabla); });
  // The navigator, the sort buttons and the add button share a row where the page is wide
  // enough: the rows saved go to the subject lines.
  caja->addWidget(new CabeceraFicha(navegador, BotonesOrden(p, registro, ficha), BotonAnadir(p)));
  connect(navegador, &NavegadorDatos::AntesDeActuar, this, [this] { ConfirmaEdicion(); });
  // The insert button leaves the focus in the new record's abbreviation, its text
  // selected: what the user types first is the code, which the number box would refuse.
  connect(navegador, &NavegadorDatos::Insertar, this,
          [this, &tabla] { InsertarEntidad(tabla); });
  connect(navegador, &NavegadorDatos::Borrar, this, [this, &tabla] { BorrarEntidad(tabla); });
  // The moves (and on the teachers' tab the search) take the focus to the record.
  connect(navegador, &NavegadorDatos::Pulsado, this, [this, p](BotonNav b) {
    switch (b) {
      case BotonNav::Primero:
      case BotonNav::AtrasDiez:
      case BotonNav::Anterior:
      case BotonNav::Siguiente:
      case BotonNav::AdelanteDiez:
      case BotonNav::Ultimo:
        wwDBNavigatorClick(p);
        break;
      case BotonNav::Buscar:
        if (p == Pestana::Profes) wwDBNavigatorClick(p);
        break;
      default:
        break;
    }
  });

  auto* campos = new CajasFicha;
  auto* mapa = new QDataWidgetMapper(ficha);
  mapa->setModel(modelo);
  mapa->setSubmitPolicy(QDataWidgetMapper::AutoSubmit);
  // The fields are stored as the grids' cells are: checked, and only when changed.
  mapa->setItemDelegate(new DelegadoDatos(nullptr, false, mapa));
  mapas_.push_back(mapa);
  std::vector<QLineEdit*> ediciones;
  for (const CampoFicha& c : CamposFicha(p)) {
    const int columna = modelo->ColumnaDeCampo(c.campo);
    if (columna < 0) continue;
    auto* etiqueta = new QLabel(QString::fromUtf8(c.texto));
    etiqueta->setObjectName(QString::fromLatin1(c.etiqueta));
    auto* edicion = new QLineEdit;
    edicion->setObjectName(QString::fromLatin1(c.edicion));
    plat::GuardaCaracteres(edicion);
    // The box takes only what the field can hold as it is typed: a longer text refused
    // at the end of the edit would leave the box showing the old value.
    plat::PonAncho(edicion, AnchoAlTeclear(tabla, c.campo));
    etiqueta->setBuddy(edicion);
    // Three fields a row or more (label, edit, ...): the record takes few lines of the
    // page, and its subject lines below keep the rest.
    campos->Anade(etiqueta, edicion);
    mapa->addMapping(edicion, columna);
    ediciones.push_back(edicion);
    if (std::string_view(c.campo) == "ABREV")
      new AbrevNuevaSeleccionada(edicion, [this, &tabla] {
        return tablaNueva_ == &tabla && tabla.isOpen() && tabla.bookmark() == filaNueva_ &&
               tabla.field("ABREV").asString() == std::to_string(tabla.field("N").asInt());
      });
  }
  caja->addWidget(campos);
  if (lado) {
    // The teacher's list beside the record grid, under the boxes that take the width; as
    // high as the grid, asking no height of its own.
    lado->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    auto* division = new plat::DivisionVisible(Qt::Horizontal);
    division->addWidget(registro);
    division->addWidget(lado);
    division->setStretchFactor(0, 3);
    division->setStretchFactor(1, 1);
    caja->addWidget(division, 1);
  } else {
    caja->addWidget(registro, 1);
  }
  fichas_[p] = ficha;

  // The record edits follow the table's current row; the "*" row of the lines left to the
  // generator is not a record to edit, and while names may not change no abbreviation
  // does, on any row the user moves to.
  auto sigue = [this, mapa, campos, ediciones, &tabla, p](int fila) {
    mapa->setCurrentIndex(fila);
    campos->MuestraDesdeElPrincipio();
    const bool hay = fila >= 0 && tabla.isOpen() && tabla.recordCount() > 0;
    const bool asterisco = hay && p != Pestana::Grupos && tabla.field("ABREV").asString() == "*";
    const bool fija = ImpedirCambiarNombres;
    for (QLineEdit* e : ediciones) {
      const bool abrev = e->objectName().startsWith(QLatin1String("wwDBEditAbrev"));
      e->setEnabled(hay && !asterisco && !(abrev && fija));
    }
  };
  connect(modelo, &plat::TableModel::currentRowChanged, ficha, sigue);
  connect(modelo, &QAbstractItemModel::modelReset, ficha,
          [sigue, &tabla] { sigue(tabla.isOpen() ? tabla.position() : -1); });
  sigue(tabla.isOpen() ? tabla.position() : -1);
  return ficha;
}

// The entity table whose record part holds the focus on the shown tab, else null.
plat::Cursor* TMarcoDatos::EntidadEnFoco() const {
  const Pestana p = PestanaMostrada();
  auto it = fichas_.find(p);
  QWidget* foco = QApplication::focusWidget();
  if (it == fichas_.end() || !foco || !it->second->isAncestorOf(foco)) return nullptr;
  // The teacher's list beside the record grid is no part of the record.
  if (LBAsigProf && (foco == LBAsigProf || LBAsigProf->isAncestorOf(foco))) return nullptr;
  return p == Pestana::Profes   ? &DataMod->TablaProf
         : p == Pestana::Grupos ? &DataMod->TablaGrup
                                : &DataMod->TablaAula;
}

void TMarcoDatos::InsertarEntidad(plat::Cursor& tabla) {
  if (!tabla.isOpen() && !tabla.open()) return;
  VuelcaEdicion(tabla);
  // The table's new-row handler gives the row its model slot, number and defaults and
  // stores it; a full table or names that may not change refuse it.
  if (!tabla.append()) return;
  VuelcaEdicion(tabla);
  // New until the user stores it or leaves it: ✗ takes it away again.
  tablaNueva_ = &tabla;
  filaNueva_ = tabla.bookmark();
  auto it = modelos_.find(&tabla);
  if (it == modelos_.end()) return;
  it->second->reload();
  FiltraLineas();
  // The user types the new row's abbreviation first.
  auto ficha = fichas_.find(PestanaMostrada());
  if (ficha == fichas_.end()) return;
  for (QLineEdit* e : ficha->second->findChildren<QLineEdit*>())
    if (e->objectName().startsWith(QLatin1String("wwDBEditAbrev")) && e->isEnabled()) {
      e->setFocus(Qt::OtherFocusReason);
      e->selectAll();
    }
}

// Down on a grid's last row appends a row to its table, as a data grid does: the new-row
// handler gives it its slot and defaults, and an untouched new row goes again when the
// user moves off it.
void TMarcoDatos::FilaNuevaAlFinal(RejillaDatos* rejilla, ModeloRejilla* modelo) {
  plat::Cursor& t = *modelo->cursor();
  TDataMod& dm = *DataMod;
  if (&t == &dm.TablaProf || &t == &dm.TablaGrup || &t == &dm.TablaAula) {
    InsertarEntidad(t);
    return;
  }
  if (&t != tablaActual_ || rejilla != RejillaActual || !t.isOpen()) return;
  const int columna = rejilla->currentIndex().isValid() ? rejilla->currentIndex().column() : 0;
  VuelcaEdicion(t);
  if (!t.append()) return;
  modelo->reload();
  const int fila = t.state() == plat::CursorState::Insert ? t.insertPosition() : t.position();
  if (fila >= 0) rejilla->setCurrentIndex(modelo->index(fila, columna));
}

void TMarcoDatos::ConfirmarRegistro(plat::Cursor& tabla) {
  // The field just typed into is stored with the row; a new row is now the user's.
  ConfirmaEdicion();
  VuelcaEdicion(tabla);
  if (tablaNueva_ == &tabla) tablaNueva_ = nullptr;
}

bool TMarcoDatos::HayCambiosRegistro(plat::Cursor& tabla) const {
  if (tabla.state() == plat::CursorState::Edit || tabla.state() == plat::CursorState::Insert)
    return true;
  if (tablaNueva_ == &tabla && tabla.isOpen() && tabla.bookmark() == filaNueva_) return true;
  const auto it = modelos_.find(&tabla);
  if (it == modelos_.end()) return false;
  for (QDataWidgetMapper* m : mapas_) {
    if (m->model() != it->second) continue;
    for (int columna = 0; columna < m->model()->columnCount(); ++columna) {
      auto* edicion = qobject_cast<QLineEdit*>(m->mappedWidgetAt(columna));
      if (!edicion) continue;
      const QModelIndex celda = m->model()->index(m->currentIndex(), columna);
      if (celda.isValid() && edicion->text() != celda.data(Qt::EditRole).toString()) return true;
    }
  }
  return false;
}

void TMarcoDatos::CancelarRegistro(plat::Cursor& tabla) {
  if (HayCambiosRegistro(tabla)) {
    // The question takes the focus from the field being typed into: that must not store
    // what it holds.
    QPointer<QWidget> foco = QApplication::focusWidget();
    std::vector<QSignalBlocker> bloqueos;
    for (QDataWidgetMapper* m : mapas_) bloqueos.emplace_back(m->itemDelegate());
    const bool desechar =
        plat::showMessage(LeeTextosDialogos().DesecharCambios, plat::fieldView(TituloAtencion),
                          plat::MsgIcon::Question, plat::MsgButtons::YesNo) == plat::MsgAnswer::Yes;
    bloqueos.clear();
    if (!desechar) {
      if (foco) foco->setFocus(Qt::OtherFocusReason);
      return;
    }
  }
  if (tabla.state() == plat::CursorState::Edit || tabla.state() == plat::CursorState::Insert)
    tabla.cancel();
  // What is being typed into the record is dropped: the fields and cells show the row.
  if (auto it = modelos_.find(&tabla); it != modelos_.end())
    for (QDataWidgetMapper* m : mapas_)
      if (m->model() == it->second) m->revert();
  for (RejillaDatos* r : findChildren<RejillaDatos*>())
    if (static_cast<ModeloRejilla*>(r->model())->cursor() == &tabla) r->DescartaEditor();
  // A row that a new-row command added and the user has not stored yet goes again.
  if (tablaNueva_ != &tabla || !tabla.isOpen() || tabla.bookmark() != filaNueva_) return;
  tablaNueva_ = nullptr;
  BorrarEntidad(tabla);
}

void TMarcoDatos::wwNavButton42Click() {
  if (!RejillaActual) return;
  // The column changes; the row stays.
  const int edificio =
      static_cast<ModeloRejilla*>(RejillaActual->model())->ColumnaDeCampo("EDIFICIO");
  if (edificio < 0 || RejillaActual->model()->rowCount() == 0) return;
  const int fila = std::max(0, RejillaActual->currentIndex().row());
  RejillaActual->setCurrentIndex(RejillaActual->model()->index(fila, edificio));
}

void TMarcoDatos::BorrarEntidad(plat::Cursor& tabla) {
  if (!tabla.isOpen() || tabla.recordCount() == 0) return;
  VuelcaEdicion(tabla);
  // The delete handler asks when lines use the entity, frees its record and clears the
  // references; "No" keeps it.
  if (!tabla.deleteRecord()) return;
  if (auto it = modelos_.find(&tabla); it != modelos_.end()) it->second->reload();
  if (auto it = modelos_.find(&DataMod->TablaAsigEstruct); it != modelos_.end()) {
    if (!DataMod->TablaAsigEstruct.isOpen()) DataMod->TablaAsigEstruct.open();
    FiltraLineas();
  }
  if (PestanaMostrada() == Pestana::Profes) ResumenAsigProf();
}

void TMarcoDatos::SincronizaAnchos(RejillaDatos* a) {
  connect(a->horizontalHeader(), &QHeaderView::sectionResized, this,
          [this, a](int seccion, int, int ancho) {
            // The last column of each grid fills that grid: the widths it gives the others
            // come back different, and must not go round again.
            static bool enCurso = false;
            if (enCurso) return;
            enCurso = true;
            for (RejillaDatos* b : rejillasLineas_)
              if (b != a && b->horizontalHeader()->sectionSize(seccion) != ancho)
                b->horizontalHeader()->resizeSection(seccion, ancho);
            enCurso = false;
          });
}

QAction* TMarcoDatos::Accion(const QString& nombre) const {
  auto it = acciones_.find(nombre);
  return it == acciones_.end() ? nullptr : it->second;
}

QList<QAction*> TMarcoDatos::Acciones() const {
  QList<QAction*> r;
  for (const auto& [nombre, a] : acciones_) r << a;
  return r;
}

void TMarcoDatos::Habilita(const char* nombre, bool si) {
  if (QAction* a = Accion(QString::fromLatin1(nombre))) a->setEnabled(si);
}

void TMarcoDatos::DesactivarEdicion() {
  for (const char* a : {"MCortar", "MCopiar", "MPegar", "MFiltro", "MBorrar", "MSuprimirLinea",
                        "MRecuperarLinea", "MBuscar"})
    Habilita(a, false);
}

Pestana TMarcoDatos::PestanaMostrada() const {
  const int i = PageControl ? PageControl->currentIndex() : 0;
  return i >= 0 && i < NumPestanas ? kOrden[i] : Pestana::Ninguna;
}

void TMarcoDatos::Renumerar() {
  if (!tablaActual_) return;
  Reloj reloj;
  RenumeraTabla(*tablaActual_);
}

std::string TMarcoDatos::ComentarioMemo() const {
  if (!MemoComent) return {};
  QString t = MemoComent->toPlainText();
  t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return plat::fromQString(t);
}

// --- Activation, close, commits ---

void TMarcoDatos::FormActivate() {
  if (!Traducido) {
    if (Traducir) Traducir(this);
    TraducirTextos();
    Traducido = 1;
  }
  EntidadesActuales = Profesores;
  // The commit on leaving (the focus gone to a side window) put the subject lines in
  // place of the entity tab's filtered lines: the tab is set up again.
  const Pestana p = PestanaMostrada();
  if ((p == Pestana::Profes || p == Pestana::Grupos || p == Pestana::Aulas ||
       p == Pestana::Conex) &&
      DataMod && tablaActual_ != &DataMod->TablaAsigEstruct)
    RejillaActual = nullptr;
  switch (p) {
    case Pestana::Profes:
      TabProfesShow();
      break;
    case Pestana::Grupos:
      TabGruposShow();
      break;
    case Pestana::Aulas:
      TabAulasShow();
      break;
    case Pestana::Conex:
      if (!RejillaActual) TabConexShow();
      break;
    case Pestana::Asig:
      TabAsigShow();
      break;
    default:
      break;
  }
  MostrarVentanaLateral();
  AjustaPanelErrores();
  // The window takes the focus, unless a control of it already has it.
  if (!isAncestorOf(QApplication::focusWidget())) setFocus();
}

void TMarcoDatos::FormDeactivate() {
  ConfirmarPestana();
  EntidadesActuales = nullptr;
}

void TMarcoDatos::closeEvent(QCloseEvent* event) {
  ConfirmaEdicion();
  ConfirmarPestana();
  QWidget::closeEvent(event);
}

void TMarcoDatos::ConfirmaEdicion() {
  if (enCambio_) return;
  // A lookup's list still open takes its mark first, as Enter would.
  CierraListaTomando(QApplication::focusWidget());
  // A record field: its mapper stores it, checked as a cell is.
  if (QWidget* foco = QApplication::focusWidget())
    for (QDataWidgetMapper* m : mapas_)
      if (m->mappedSection(foco) >= 0) emit m->itemDelegate()->commitData(foco);
  for (RejillaDatos* r : findChildren<RejillaDatos*>()) r->ConfirmaEditor();
  if (PestanaPGA) PestanaPGA->ConfirmaEditor();
  if (FormPref) FormPref->Confirma();
}

void TMarcoDatos::PonEnModelo() {
  ConfirmaEdicion();
  if (DataMod)
    for (auto& [cursor, modelo] : modelos_) VuelcaEdicion(*cursor);
  ConfirmarPestana();
  for (auto& [cursor, modelo] : modelos_)
    if (modelo && modelo->releaseKeptRow()) modelo->reload();
}

void TMarcoDatos::ConfirmarPestana() {
  // The commit checks what the tab edits; the errors list is then the whole school's, the
  // same on every tab, each row naming what it finds where the grids now show it.
  {
    Reloj reloj;
    ConfirmaYComprueba(PestanaMostrada(), *this, ComentarioMemo());
  }
  AjustaPanelErrores();
  if (gridErrores) gridErrores->viewport()->update();
}

int TMarcoDatos::ComprobarDatos() {
  // The focus left the window for the solution panel: the tab is committed first (the
  // window is left), so that the full check's errors are the ones the list keeps.
  if (activa_ && !isAncestorOf(QApplication::focusWidget())) {
    activa_ = false;
    FormDeactivate();
  }
  Reloj reloj;
  const int r = ::ComprobarDatos();
  if (gridErrores) gridErrores->viewport()->update();
  return r;
}

void TMarcoDatos::LeerTablas() {
  Reloj reloj;
  ::LeerTablas(ComentarioMemo());
}

void TMarcoDatos::PageControlChange(int indice) {
  if (enCambio_) return;
  const Pestana nueva = indice >= 0 && indice < NumPestanas ? kOrden[indice] : Pestana::Ninguna;
  TDataMod& dm = *DataMod;
  // Leaving the former tab: lookups see the edits, then the tab is committed.
  for (plat::Cursor* t : {&dm.TablaNomAsg, &dm.TablaProf, &dm.TablaGrup, &dm.TablaAula})
    VuelcaEdicion(*t);
  for (plat::Cursor* t :
       {&dm.TablaNomAsgList, &dm.TablaProfList, &dm.TablaGrupList, &dm.TablaAulaList})
    if (t->isOpen()) t->refresh();
  {
    Reloj reloj;
    ConfirmaYComprueba(pestanaAnterior_, *this, ComentarioMemo());
  }
  AjustaPanelErrores();
  pestanaAnterior_ = nueva;
  tablaNueva_ = nullptr;
  seleccion_.Limpia();
  OcultarBuscar();

  MuestraPestana(nueva);
  MostrarVentanaLateral();
  if (nueva == Pestana::AsigProf && (NumNomAsigs == 0 || NumProfesores == 0)) {
    // The pool needs names and teachers: the user is taken to the first that is missing.
    PageControl->setCurrentWidget(NumNomAsigs == 0 ? TabNomAsg : TabProfes);
    return;
  }
  AsignaClav();
  if (nueva == Pestana::Asig) {
    // The quick-filter bar keeps its place, so the rows are where the user last saw them:
    // while an error in the lines or the filter dialog's criteria rule it out, its boxes
    // are only switched off (a box picked then would drop the dialog's criteria).
    if (HayErroresAsig) {
      ActivaComandosFiltro(false);
      Draw3D8->setEnabled(false);
    } else {
      ActivaComandosFiltro(true);
      Draw3D8->setEnabled(!DialogoConCriterios());
      if (dm.TablaAsig.filtered()) ActivaComandosFiltro(false);
    }
  }
  if (dm.TablaProfList.isOpen() && nueva != Pestana::Depart) dm.TablaProfList.setFiltered(false);
  for (auto& [cursor, modelo] : modelos_)
    modelo->headerDataChanged(Qt::Horizontal, 0, std::max(0, modelo->columnCount() - 1));
  if (gridErrores) gridErrores->viewport()->update();
}

void TMarcoDatos::AsigReescrita() {
  const Pestana p = PestanaMostrada();
  if (p != Pestana::Profes && p != Pestana::Grupos && p != Pestana::Aulas && p != Pestana::Conex &&
      p != Pestana::Asig)
    return;
  // The show handler opens the grid's tables again; it does nothing for the grid it shows.
  RejillaActual = nullptr;
  MuestraPestana(p);
}

void TMarcoDatos::MuestraPestana(Pestana p) {
  switch (p) {
    case Pestana::NomAsg:
      TabNomAsgShow();
      break;
    case Pestana::Profes:
      TabProfesShow();
      break;
    case Pestana::Grupos:
      TabGruposShow();
      break;
    case Pestana::Aulas:
      TabAulasShow();
      break;
    case Pestana::Conex:
      TabConexShow();
      break;
    case Pestana::Asig:
      TabAsigShow();
      break;
    case Pestana::AsigProf:
      TabAsigProfShow();
      break;
    case Pestana::Coment:
      TabComentShow();
      break;
    case Pestana::ResPref:
      TabResPrefShow();
      break;
    case Pestana::Depart:
      PanelDepart->Mostrar();
      break;
    default:
      DesactivarEdicion();
      tablaActual_ = nullptr;
      TablaEntidad = nullptr;
      RejillaActual = nullptr;
      if (p == Pestana::PGA && PestanaPGA) PestanaPGA->TabPGAShow();
      break;
  }
}

// --- Show handlers ---

void TMarcoDatos::TabNomAsgShow() {
  plat::Cursor& t = DataMod->TablaNomAsg;
  tablaActual_ = &t;
  TablaEntidad = nullptr;
  RejillaActual = DBGridNomAsg;
  DesactivarEdicion();
  Habilita("MBuscar", true);
  Habilita("MSuprimirLinea", true);
  if (t.isOpen()) t.setIndexName(CampoOrdenNomAsg);
  Renumerar();
  // An empty model gets one row ready to fill.
  if (NumNomAsigs == 0 && t.isOpen() && t.recordCount() == 0) t.append();
}

void TMarcoDatos::LineasEntidad(Pestana p, RejillaDatos* rejilla) {
  if (RejillaActual == rejilla) return;
  TDataMod& dm = *DataMod;
  DesactivarEdicion();
  plat::Cursor& e = dm.TablaAsigEstruct;
  if (p != Pestana::Grupos) e.setFiltered(false);
  if (!e.isOpen()) e.open();
  tablaActual_ = &e;
  TablaEntidad = p == Pestana::Profes   ? &dm.TablaProf
                 : p == Pestana::Grupos ? &dm.TablaGrup
                                        : &dm.TablaAula;
  RejillaActual = rejilla;
  OcultarColumnas();
  FiltraLineas();
  filaEntidad_ = TablaEntidad->isOpen() ? TablaEntidad->bookmark() : plat::Bookmark();
  EntidadesActuales = p == Pestana::Profes ? Profesores : p == Pestana::Grupos ? Grupos : Aulas;
  // An entity's lines can be suppressed one by one.
  Habilita("MSuprimirLinea", true);
  // The room lines open on their first column; teachers and groups start on EDIFICIO.
  if (p != Pestana::Aulas) ColumnaEdificio(rejilla);
}

// Makes EDIFICIO the current column of a lines grid that shows any line.
void TMarcoDatos::ColumnaEdificio(RejillaDatos* rejilla) {
  const int edificio = static_cast<ModeloRejilla*>(rejilla->model())->ColumnaDeCampo("EDIFICIO");
  if (edificio >= 0 && rejilla->model()->rowCount() > 0)
    rejilla->setCurrentIndex(rejilla->model()->index(0, edificio));
}

void TMarcoDatos::TabProfesShow() {
  LineasEntidad(Pestana::Profes, DBGridAsigProf);
  ResumenAsigProf();
}

void TMarcoDatos::ResumenAsigProf() {
  if (!LBAsigProf) return;
  LBAsigProf->clear();
  plat::Cursor& t = DataMod->TablaProf;
  if (!t.isOpen() || t.recordCount() == 0) return;
  for (const std::string& linea : ::ResumenAsigProf(t.field("ABREV").asString()))
    LBAsigProf->addItem(plat::toQString(linea));
}
void TMarcoDatos::TabGruposShow() {
  LineasEntidad(Pestana::Grupos, DBGridAsigGrup);
}
void TMarcoDatos::TabAulasShow() {
  LineasEntidad(Pestana::Aulas, DBGridAsigAula);
}

void TMarcoDatos::TabConexShow() {
  if (RejillaActual == DBGridConex) return;
  TDataMod& dm = *DataMod;
  // "Otra combinación" starts the enumeration of distributions afresh.
  std::fill(std::begin(EstadoDistribucion), std::end(EstadoDistribucion), 0);
  DesactivarEdicion();
  if (!dm.TablaAsigEstruct.isOpen()) dm.TablaAsigEstruct.open();
  tablaActual_ = &dm.TablaAsigEstruct;
  TablaEntidad = &dm.TablaConex;
  if (!dm.TablaConex.isOpen() || dm.TablaConex.recordCount() == 0) {
    DBGridConex->setEnabled(false);
    dm.CargaMasiva = 0;
    return;
  }
  DBGridConex->setEnabled(true);
  RejillaActual = DBGridConex;
  Habilita("MSuprimirLinea", true);
  FiltraLineas();
  ColumnaEdificio(DBGridConex);
}

// The filter of the shown entity tab's lines grid, from the entity's current row.
void TMarcoDatos::FiltraLineas() {
  const Pestana p = PestanaMostrada();
  if (!TablaEntidad || !CampoOrdenDe(p)) return;
  plat::Cursor& e = DataMod->TablaAsigEstruct;
  const bool sinFilas = !TablaEntidad->isOpen() || TablaEntidad->recordCount() == 0;
  const std::string x = sinFilas ? std::string() : TablaEntidad->field("ABREV").asString();
  const bool flexible = p == Pestana::Conex && ConexionFlexible(x);
  e.setFiltered(false);
  e.setFilter(FiltroLineas(p, x, sinFilas, flexible));
  e.setFiltered(true);
  e.setIndexName(*CampoOrdenDe(p));
  if (e.recordCount() > 0) Renumerar();
  if (p == Pestana::Conex) {
    DBTextConex->setText(plat::toQString(x));
    LFlex->setText(flexible ? plat::toQString(Mensaje("SFlexible", "Flexible")) : QString());
  }
  if (auto it = modelos_.find(&e); it != modelos_.end()) {
    // The reload resets the grid; it keeps the column the user was on.
    const int columna = RejillaActual ? RejillaActual->currentIndex().column() : -1;
    it->second->reload();
    if (RejillaActual && columna >= 0 && RejillaActual->model()->rowCount() > 0)
      RejillaActual->setCurrentIndex(RejillaActual->model()->index(0, columna));
  }
}

void TMarcoDatos::EntidadMovida() {
  // Left for another row, a new row is the user's like any other.
  if (tablaNueva_ && (!tablaNueva_->isOpen() || tablaNueva_->bookmark() != filaNueva_))
    tablaNueva_ = nullptr;
  const Pestana p = PestanaMostrada();
  if (p != Pestana::Profes && p != Pestana::Grupos && p != Pestana::Aulas && p != Pestana::Conex)
    return;
  if (DataMod->CargaMasiva || DataMod->RecorriendoTablas || !TablaEntidad) return;
  const plat::Bookmark fila = TablaEntidad->bookmark();
  if (tablaActual_ != &DataMod->TablaAsigEstruct) {
    // A move while the window is left (the focus in a side window, and a navigator's
    // arrow, which takes none): the commit on leaving put the whole lines table in place
    // of the entity's lines. The tab is set up again for the new row, so that its lines and
    // the availability editor show the row the user sees.
    if (fila == filaEntidad_) return;
    RejillaActual = nullptr;
    MuestraPestana(p);
  } else {
    FiltraLineas();
  }
  filaEntidad_ = fila;
  if (p == Pestana::Profes) ResumenAsigProf();
  if (p == Pestana::Conex)
    MostrarDistriConex();
  else
    ActualizarPreferencias();
}

void TMarcoDatos::TabAsigShow() {
  if (RejillaActual == DBGridAsig) return;
  TDataMod& dm = *DataMod;
  const QString textos[] = {CBAsigFiltro->currentText(), CBProfFiltro->currentText(),
                            CBGrupFiltro->currentText(), CBAulaFiltro->currentText(),
                            CBConexFiltro->currentText()};
  dm.TablaAsigEstruct.close();
  dm.TablaAsig.close();
  TablaEntidad = nullptr;
  tablaActual_ = &dm.TablaAsig;
  dm.TablaAsig.open();
  dm.TablaAsig.setIndexName("N");
  OcultarColumnas();
  RejillaActual = DBGridAsig;
  DesactivarEdicion();
  Habilita("MBuscar", true);
  Habilita("MSuprimirLinea", true);

  // The quick-filter boxes: the lookup lists of the grid's own cells, in the order of
  // their list tables; the connections in number order. The texts stay.
  enCambio_ = true;
  QComboBox* cajas[] = {CBAsigFiltro, CBProfFiltro, CBGrupFiltro, CBAulaFiltro, CBConexFiltro};
  const char* const campos[] = {"ASIG", "PROF", "GRUP", "AULA0"};
  for (int k = 0; k < 4; ++k)
    static_cast<CajaBusqueda*>(cajas[k])->PonLista(
        ListaDeBusqueda(campos[k], ContextoNombres{}, nullptr),
        plat::toQString(TituloLista(campos[k])));
  ListaBusqueda conexiones;
  conexiones.titulos = {std::string()};
  for (int n = 0; Conexiones && n < MaxEntradasConexion; ++n)
    if (Conexiones[n].Miembros)
      conexiones.filas.push_back({QString::asprintf("%03d", n).toStdString()});
  static_cast<CajaBusqueda*>(CBConexFiltro)
      ->PonLista(conexiones, plat::toQString(Mensaje("SListaConex", "Lista de conexiones")));
  for (int k = 0; k < 5; ++k) {
    cajas[k]->setEditText(textos[k]);
    cajas[k]->lineEdit()->setModified(false);
  }
  enCambio_ = false;

  AplicarFiltroRapido();
  dm.TablaAsig.setIndexName(CampoOrdenAsig);
  Renumerar();
  if (NumLineasAsig == 0 && dm.TablaAsig.recordCount() == 0) dm.TablaAsig.append();
  const int edificio = static_cast<ModeloRejilla*>(DBGridAsig->model())->ColumnaDeCampo("EDIFICIO");
  if (edificio >= 0 && DBGridAsig->model()->rowCount() > 0)
    DBGridAsig->setCurrentIndex(DBGridAsig->model()->index(0, edificio));
}

void TMarcoDatos::TabAsigProfShow() {
  if (RejillaActual == DBGridAsigDeProf) return;
  TDataMod& dm = *DataMod;
  // Pool rows that the key assignment's completion added since the last write.
  EscribirAsigProf();
  tablaActual_ = &dm.TablaAsigProf;
  TablaEntidad = nullptr;
  RejillaActual = DBGridAsigDeProf;
  DesactivarEdicion();
  Habilita("MBuscar", true);
  Habilita("MSuprimirLinea", true);
  dm.TablaAsigProf.setIndexName(CampoOrdenAsigProf);
}

void TMarcoDatos::TabComentShow() {
  tablaActual_ = nullptr;
  TablaEntidad = nullptr;
  RejillaActual = nullptr;
  DesactivarEdicion();
  MemoComent->setPlainText(
      plat::toQString(ComentarioDelModelo()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void TMarcoDatos::OcultarColumnas() {
  std::vector<RejillaDatos*> rejillas = rejillasLineas_;
  rejillas.push_back(DBGridAsig);
  for (RejillaDatos* r : rejillas) {
    if (!r) continue;
    auto* m = static_cast<ModeloRejilla*>(r->model());
    for (const char* c : {"NCONFLEX", "NIVELCON"})
      if (int col = m->ColumnaDeCampo(c); col >= 0) r->setColumnHidden(col, !UsarConexFlex);
    for (const char* c : {"AULA1", "AULA2", "AULA3", "AULA4"})
      if (int col = m->ColumnaDeCampo(c); col >= 0) r->setColumnHidden(col, !UsarAulaIndet);
  }
}

// --- Quick filter ---

FiltroRapido TMarcoDatos::TextosFiltroRapido() const {
  if (!CBAsigFiltro) return {};
  return {plat::fromQString(CBAsigFiltro->currentText()),
          plat::fromQString(CBProfFiltro->currentText()),
          plat::fromQString(CBGrupFiltro->currentText()),
          plat::fromQString(CBAulaFiltro->currentText()),
          plat::fromQString(CBConexFiltro->currentText())};
}

std::string TMarcoDatos::TextoEtiquetaFlex() const {
  return LFlex ? plat::fromQString(LFlex->text()) : std::string();
}

void TMarcoDatos::AplicarFiltroRapido() {
  plat::Cursor& t = DataMod->TablaAsig;
  const FiltroRapido f = TextosFiltroRapido();
  if (wwFilterDialogAsig && wwFilterDialogAsig->TieneCriterios()) {
    if (f.Vacio()) {
      // The dialog's criteria stay in force while no quick filter is chosen.
      t.setFilter(wwFilterDialogAsig->Filtro());
      t.setFiltered(true);
      ActivaComandosFiltro(false);
      return;
    }
    LimpiaDialogoFiltro();
  }
  t.setFilter(FiltroDeRapido(f));
  t.setFiltered(!f.Vacio());
  if (!f.Vacio()) ActivaComandosFiltro(false);
  // A known name may have no line: the user reads so, rather than an empty grid alone.
  if (auto* sinLineas =
          Draw3D8 ? Draw3D8->findChild<QLabel*>(QStringLiteral("LFiltroSinLineas")) : nullptr) {
    const bool vacio = !f.Vacio() && t.recordCount() == 0;
    if (vacio)
      sinLineas->setText(
          plat::toQString(Mensaje("SFiltroSinLineas", "Ninguna l\xEDnea cumple el filtro.")));
    sinLineas->setVisible(vacio);
  }
}

void TMarcoDatos::CBFiltroChange() {
  // What the user types into a box filters, errors in the lines or not: the checks of the
  // commit leave the boxes as they are (their clean-up would empty the box being typed
  // into), and a jump from the errors list empties the filter when it needs every line.
  filtrando_ = true;
  ConfirmarPestana();
  filtrando_ = false;
  // A connection that is no number stops here: the filter in force stays.
  int n = 0;
  const std::string conex = plat::fromQString(CBConexFiltro->currentText());
  if (!NumeroConexFiltro(conex, n)) {
    plat::showMessage(
        "'" + CitaValor(conex) + "' " + Mensaje("SNoEsEntero", "no es un valor entero v\xE1lido"),
        TituloAtencion, plat::MsgIcon::Stop, plat::MsgButtons::Ok);
    return;
  }
  AplicarFiltroRapido();
  if (tablaActual_) tablaActual_->setIndexName(CampoOrdenAsig);
  Renumerar();
  if (DataMod->TablaAsig.filtered()) ActivaComandosFiltro(false);
}

void TMarcoDatos::DBGridAsigEnter(bool aEdificio) {
  const int edificio = static_cast<ModeloRejilla*>(DBGridAsig->model())->ColumnaDeCampo("EDIFICIO");
  const QModelIndex actual = DBGridAsig->currentIndex();
  // Entered by a click, the clicked cell is the current one: moving to EDIFICIO would
  // scroll the grid under the mouse and the click would land on another column.
  if (aEdificio && edificio >= 0 && actual.isValid() && actual.column() != edificio)
    DBGridAsig->setCurrentIndex(DBGridAsig->model()->index(actual.row(), edificio));
  // The quick-filter bar stays as the tab was laid out when it was entered: shown or
  // hidden here, every row would move under the click that entered the grid.
  ActivaComandosFiltro(!HayErroresAsig && !DataMod->TablaAsig.filtered());
}

void TMarcoDatos::DBGridAsigExit() {
  ActivaComandosFiltro(false);
}

void TMarcoDatos::DBGridAsigEstructEnter(RejillaDatos* rejilla, bool aEdificio) {
  if (rejilla != RejillaActual || tablaActual_ != &DataMod->TablaAsigEstruct) return;
  plat::Cursor& t = *tablaActual_;
  DesactivarEdicion();
  // An entity without lines gets its first one to type into.
  if (t.isOpen() && t.recordCount() == 0 && t.state() == plat::CursorState::Browse &&
      TablaEntidad && TablaEntidad->isOpen() && TablaEntidad->recordCount() > 0 && t.insert()) {
    if (auto it = modelos_.find(&t); it != modelos_.end()) it->second->reload();
    aEdificio = true;
  }
  // Entered by a click, the clicked cell stays the current one.
  if (aEdificio) {
    const int edificio = static_cast<ModeloRejilla*>(rejilla->model())->ColumnaDeCampo("EDIFICIO");
    const QModelIndex actual = rejilla->currentIndex();
    if (edificio >= 0 && rejilla->model()->rowCount() > 0)
      rejilla->setCurrentIndex(
          rejilla->model()->index(actual.isValid() ? actual.row() : 0, edificio));
  }
  Habilita("MSuprimirLinea", true);
}

void TMarcoDatos::DBGridAsigEstructExit() {
  if (!RejillaActual) return;
  seleccion_.Limpia();
  RejillaActual->viewport()->update();
  for (const char* a : {"MPegar", "MCortar", "MCopiar", "MRecuperarLinea"}) Habilita(a, false);
}

void TMarcoDatos::MuestraTabAsigProf() {
  // Not while the data-entry assistant shows one tab at a time.
  if (PageControl->property(kPestanasGuiadas).toBool()) return;
  PageControl->setTabVisible(PageControl->indexOf(TabAsigProf), true);
}

void TMarcoDatos::MuestraFiltroRapido(bool visible) {
  if (!Draw3D8) return;
  // The bar is never taken out of the layout (the rows would move under the pointer): its
  // boxes are switched off instead. On the tab in sight they keep the focus typed into
  // them; entering the tab sets them again.
  if (!visible && PageControl->currentWidget() == TabAsig && TabAsig->isVisible()) return;
  Draw3D8->setEnabled(visible && !DialogoConCriterios());
}

bool TMarcoDatos::DialogoConCriterios() const {
  return wwFilterDialogAsig && wwFilterDialogAsig->TieneCriterios();
}

void TMarcoDatos::VaciaFiltroRapido() {
  if (filtrando_) return;
  enCambio_ = true;
  for (QComboBox* c : {CBAsigFiltro, CBProfFiltro, CBGrupFiltro, CBAulaFiltro, CBConexFiltro})
    if (c) {
      c->setEditText(QString());
      c->lineEdit()->setModified(false);
    }
  enCambio_ = false;
}

void TMarcoDatos::ActivaComandosFiltro(bool activos) {
  Habilita("MFiltro", activos);
}

// --- Titles, selection ---

void TMarcoDatos::DBGridTitleButtonClick(RejillaDatos* rejilla, const std::string& campo) {
  // The cell being typed into is stored in its row before the rows move.
  ConfirmaEdicion();
  if (!tablaActual_ || campo.empty() || plat::equalsNoCaseAscii(campo, "N")) return;
  auto* modelo = static_cast<ModeloRejilla*>(rejilla->model());
  if (modelo->cursor() != tablaActual_) return;
  const Pestana p = PestanaMostrada();
  std::string* orden = CampoOrdenDe(p);
  if (!orden) return;
  std::string f = campo;
  if (modelo->TablaLineas()) f = CampoTrasClic(campo, *orden);
  // The row the user was on (the one just typed into) stays the current one in the new
  // order, in sight.
  const plat::Bookmark fila =
      tablaActual_->recordCount() > 0 ? tablaActual_->bookmark() : plat::Bookmark();
  const int columnaAntes = rejilla->currentIndex().isValid() ? rejilla->currentIndex().column() : 0;
  {
    Reloj reloj;
    OrdenarPorCampo(p, *tablaActual_, f);
  }
  if (fila.valid() && tablaActual_->isOpen()) tablaActual_->gotoBookmark(fila);
  if (tablaActual_ == &DataMod->TablaAsig && DataMod->TablaAsig.filtered())
    ActivaComandosFiltro(false);
  // The new order holds for every row, the one just typed into included.
  modelo->releaseKeptRow();
  modelo->reload();
  modelo->headerDataChanged(Qt::Horizontal, 0, std::max(0, modelo->columnCount() - 1));
  const int edificio = modelo->TablaLineas() ? modelo->ColumnaDeCampo("EDIFICIO") : -1;
  const int columna = edificio >= 0 ? edificio : columnaAntes;
  const int actual = tablaActual_->isOpen() ? tablaActual_->position() : -1;
  if (modelo->rowCount() > 0 && columna >= 0) {
    const QModelIndex celda = modelo->index(
        std::clamp(modelo->rowOfPosition(actual), 0, modelo->rowCount() - 1), columna);
    rejilla->setCurrentIndex(celda);
    rejilla->scrollTo(celda);
  }
  if (gridErrores) gridErrores->viewport()->update();
}

void TMarcoDatos::ActualizaComandosSeleccion() {
  const bool hay = !seleccion_.Vacia();
  for (const char* a : {"MCortar", "MCopiar", "MBorrar"}) Habilita(a, hay);
}

void TMarcoDatos::DBGridMouseDown(RejillaDatos* rejilla, Qt::MouseButton boton,
                                  Qt::KeyboardModifiers teclas) {
  if (rejilla != RejillaActual || !tablaActual_) return;
  if (tablaActual_ == &DataMod->TablaAsigEstruct) {
    // The entity lines grids select no rows.
    seleccion_.Limpia();
    ActualizaComandosSeleccion();
    return;
  }
  if (boton == Qt::LeftButton) {
    if (teclas & Qt::ControlModifier) {
      seleccion_.Alterna(tablaActual_->bookmark());
    } else if (teclas & Qt::ShiftModifier) {
      seleccion_.Extiende(*tablaActual_);
    } else if (!seleccion_.Vacia()) {
      seleccion_.Limpia();
    }
  }
  rejilla->viewport()->update();
  ActualizaComandosSeleccion();
}

void TMarcoDatos::DBGridKeyUp() {
  ActualizaComandosSeleccion();
}

// --- Edits reach the model ---

void TMarcoDatos::LeeFilaEditada(plat::Cursor& t) {
  TDataMod& dm = *DataMod;
  // A name that a line uses as activity stays an activity.
  if (&t == &dm.TablaNomAsg) MantieneActividadEnUso(t);
  if (!FilaEditada(t)) return;
  if (&t == &dm.TablaProf || &t == &dm.TablaGrup || &t == &dm.TablaAula) {
    FiltraLineas();
    // The side window names the record as it now stands (a new one gets its abbreviation
    // and name typed after it was added).
    ActualizarPreferencias();
  }
}

// --- Edit commands ---

void TMarcoDatos::RepintaActual() {
  if (!tablaActual_) return;
  if (auto it = modelos_.find(tablaActual_); it != modelos_.end()) it->second->reload();
  if (RejillaActual) RejillaActual->viewport()->update();
}

void TMarcoDatos::Cortar() {
  if (PestanaMostrada() == Pestana::PGA && PestanaPGA) return PestanaPGA->Cortar();
  if (!RejillaActual || !tablaActual_) return;
  if (tablaActual_->recordCount() == 0) {
    DesactivarEdicion();
    Habilita("MPegar", false);
    return;
  }
  ::Cortar(*tablaActual_, TablaDeposito, seleccion_);
  Habilita("MPegar", true);
  for (const char* a : {"MCortar", "MCopiar", "MRecuperarLinea"}) Habilita(a, false);
  RepintaActual();
}

void TMarcoDatos::Copiar() {
  if (PestanaMostrada() == Pestana::PGA && PestanaPGA) return PestanaPGA->Copiar();
  if (!RejillaActual || !tablaActual_) return;
  ::Copiar(*tablaActual_, TablaDeposito, seleccion_);
  Habilita("MPegar", true);
  Habilita("MRecuperarLinea", false);
  RepintaActual();
}

void TMarcoDatos::Pegar() {
  if (PestanaMostrada() == Pestana::PGA && PestanaPGA) return PestanaPGA->Pegar();
  if (!RejillaActual || !tablaActual_) return;
  ::Pegar(*tablaActual_, TablaDeposito);
  Habilita("MPegar", true);
  RepintaActual();
}

void TMarcoDatos::Borrar() {
  if (PestanaMostrada() == Pestana::PGA && PestanaPGA) return PestanaPGA->Borrar();
  if (!RejillaActual || !tablaActual_) return;
  if (tablaActual_->recordCount() == 0) {
    DesactivarEdicion();
    return;
  }
  ::Borrar(*tablaActual_, seleccion_);
  for (const char* a : {"MCortar", "MCopiar", "MPegar", "MRecuperarLinea"}) Habilita(a, false);
  if (tablaActual_->recordCount() == 0) DesactivarEdicion();
  RepintaActual();
}

void TMarcoDatos::InsertarLinea() {
  if (plat::Cursor* e = EntidadEnFoco()) {
    InsertarEntidad(*e);
    return;
  }
  if (!RejillaActual || !tablaActual_) return;
  ::InsertarLinea(*tablaActual_);
  RepintaActual();
  auto* m = static_cast<ModeloRejilla*>(RejillaActual->model());
  const int edificio = m->ColumnaDeCampo("EDIFICIO");
  const int fila = tablaActual_->position();
  if (edificio >= 0 && fila >= 0) RejillaActual->setCurrentIndex(m->index(fila, edificio));
}

void TMarcoDatos::SuprimirLinea() {
  if (plat::Cursor* e = EntidadEnFoco()) {
    if (!AvisaNombresBloqueados(*e)) BorrarEntidad(*e);
    return;
  }
  if (!RejillaActual || !tablaActual_) return;
  if (tablaActual_->recordCount() == 0) {
    DesactivarEdicion();
    Habilita("MRecuperarLinea", false);
    return;
  }
  if (!::SuprimirLinea(*tablaActual_, TablaDeposito, seleccion_)) {
    RepintaActual();
    return;
  }
  if (RejillaActual == DBGridConex) AsignaClav();
  // A stopped run's rows that name lines by their place go with the line.
  DatosCambiadosTrasGeneracion();
  Habilita("MRecuperarLinea", true);
  if (tablaActual_ == &DataMod->TablaAsig || tablaActual_ == &DataMod->TablaAsigEstruct)
    ListaTrasRenumerar();
  RepintaActual();
}

void TMarcoDatos::RecuperarLinea() {
  if (!RejillaActual || !tablaActual_) return;
  // A suppressed line comes back once: a second recovery would add it twice.
  if (QAction* a = Accion(QStringLiteral("MRecuperarLinea")); a && !a->isEnabled()) return;
  if (!::RecuperarLinea(*tablaActual_, TablaDeposito)) return;
  Habilita("MRecuperarLinea", false);
  if (RejillaActual == DBGridConex) AsignaClav();
  ListaTrasRenumerar();
  RepintaActual();
}

void TMarcoDatos::ListaTrasRenumerar() {
  // A line recovered or suppressed moves the lines after it: the errors list is made again
  // at once, each row naming its line by the Nº the subject-lines grid gives it now and
  // leading to it. On that grid's own tab the tab is committed as a save would commit it,
  // which numbers its rows as it shows them; a lines panel keeps its rows as they are.
  if (PestanaMostrada() == Pestana::Asig && RejillaActual == DBGridAsig && DataMod) {
    ConfirmarPestana();
    return;
  }
  {
    Reloj reloj;
    ::ComprobarDatos();
  }
  AjustaPanelErrores();
  if (gridErrores) gridErrores->viewport()->update();
}

void TMarcoDatos::CreaDialogoFiltro() {
  if (wwFilterDialogAsig) return;
  std::vector<std::string> campos;
  plat::Cursor& t = DataMod->TablaAsig;
  if (t.isOpen())
    for (const plat::FieldDef& f : t.fieldDefs()) campos.push_back(f.name);
  wwFilterDialogAsig = new TFiltroDialogo(campos, "ASIG", this);
  if (Traducir) Traducir(wwFilterDialogAsig);
}

void TMarcoDatos::PonBotonFiltro(bool activo) {
  DBGridAsigIButton->setToolTip(
      plat::toQString(activo ? Mensaje("SFiltAct", "Filtro activado")
                             : Mensaje("SFiltDesAct", "Filtro desactivado")));
  DBGridAsigIButton->setEnabled(activo);
  DBGridAsigIButton->setVisible(activo);
}

void TMarcoDatos::Filtrar() {
  if (!RejillaActual || RejillaActual != DBGridAsig) return;
  CreaDialogoFiltro();
  wwFilterDialogAsig->setWindowTitle(
      plat::toQString(Mensaje("SFiltrarAsig", "Filtrar asignaturas")));
  // The fields as the grid shows them now: its columns' titles, in the language in force.
  if (auto* m = qobject_cast<ModeloRejilla*>(DBGridAsig->model())) {
    std::vector<std::pair<std::string, QString>> titulos;
    for (int c = 0; c < m->columnCount(); ++c) {
      const std::string campo = m->CampoDeColumna(c);
      if (campo.empty() || DBGridAsig->isColumnHidden(c)) continue;
      titulos.emplace_back(
          campo,
          m->headerData(c, Qt::Horizontal).toString().replace(QLatin1Char('\n'), QLatin1Char(' ')));
    }
    wwFilterDialogAsig->PonTitulos(std::move(titulos));
  }
  // Cancel applies nothing: the filter in force stays as it was, and so do the dialog's
  // criteria (the quick filter falls back on them).
  const TFiltroDialogo::Estado antes = wwFilterDialogAsig->Guarda();
  if (wwFilterDialogAsig->exec() != QDialog::Accepted) {
    wwFilterDialogAsig->Repone(antes);
    return;
  }
  plat::Cursor& t = DataMod->TablaAsig;
  const bool activo = wwFilterDialogAsig->TieneCriterios();
  PonBotonFiltro(activo);
  if (activo) {
    // The dialog's criteria and the quick filter never act together.
    VaciaFiltroRapido();
    t.setFilter(wwFilterDialogAsig->Filtro());
    t.setFiltered(true);
    Draw3D8->setEnabled(false);
  } else {
    Draw3D8->setEnabled(true);
    AplicarFiltroRapido();
  }
  const std::string texto = activo ? Mensaje("SFiltAct", "Filtro activado")
                                   : Mensaje("SFiltDesAct", "Filtro desactivado");
  plat::showMessage(texto, TituloAtencion, plat::MsgIcon::Exclamation, plat::MsgButtons::Ok);
  if (tablaActual_ == &t) t.setIndexName(CampoOrdenAsig);
  Renumerar();
  RepintaActual();
}

void TMarcoDatos::LimpiaDialogoFiltro() {
  if (wwFilterDialogAsig) wwFilterDialogAsig->Limpia();
  if (DBGridAsigIButton) PonBotonFiltro(false);
}

void TMarcoDatos::MBuscarClick() {
  if (!FormBuscar) {
    TFormBuscar::Enlace enlace;
    enlace.destino = [this]() -> TFormBuscar::Destino {
      if (!tablaActual_ || !RejillaActual) return {};
      auto* m = static_cast<ModeloRejilla*>(RejillaActual->model());
      if (m->cursor() != tablaActual_ || !RejillaActual->currentIndex().isValid()) return {};
      const std::string campo = m->CampoDeColumna(RejillaActual->currentIndex().column());
      // What the grid's cell does not let the user change, replace leaves as it is too.
      return {tablaActual_, campo,
              [m, campo](const plat::RecordView& fila) { return m->SoloLectura(fila, campo); }};
    };
    enlace.trasEdicion = [this](plat::Cursor& t) { LeeFilaEditada(t); };
    enlace.mostrar = [this](const std::string& campo) { MuestraFilaBuscada(campo); };
    FormBuscar = new TFormBuscar(window(), std::move(enlace));
    if (Traducir) Traducir(FormBuscar);
    // First shown over the data window, at its top right, clear of the menus and of the
    // grid's left columns; later it opens where the user left it.
    FormBuscar->adjustSize();
    const QRect datos(mapToGlobal(QPoint(0, 0)), size());
    QPoint esquina(datos.right() - FormBuscar->frameGeometry().width() - 24, datos.top() + 40);
    esquina.setX(std::max(esquina.x(), datos.left()));
    if (const QScreen* pantalla = screen()) {
      const QRect r = pantalla->availableGeometry();
      esquina.setX(std::clamp(esquina.x(), r.left(),
                              std::max(r.left(), r.right() - FormBuscar->frameGeometry().width())));
      esquina.setY(
          std::clamp(esquina.y(), r.top(),
                     std::max(r.top(), r.bottom() - FormBuscar->frameGeometry().height())));
    }
    FormBuscar->move(esquina);
  }
  FormBuscar->show();
  FormBuscar->raise();
  FormBuscar->TomaElTeclado();
  ActualizarTituloBuscar();
}

void TMarcoDatos::ActualizarTituloBuscar() {
  if (!FormBuscar || !FormBuscar->isVisible()) return;
  QString titulo;
  if (RejillaActual && RejillaActual->currentIndex().isValid())
    titulo = RejillaActual->model()
                 ->headerData(RejillaActual->currentIndex().column(), Qt::Horizontal)
                 .toString()
                 .replace(QLatin1Char('\n'), QLatin1Char(' '));
  FormBuscar->setWindowTitle(plat::toQString(Mensaje("SBuscar", "Buscar")) + QLatin1Char(' ') +
                             titulo);
  FormBuscar->PonCampoBuscado(titulo);
}

void TMarcoDatos::OcultarBuscar() {
  if (FormBuscar) FormBuscar->hide();
}

// The grid shows the row a search reached, with the searched column selected.
void TMarcoDatos::MuestraFilaBuscada(const std::string& campo) {
  if (!tablaActual_ || !RejillaActual) return;
  auto* m = static_cast<ModeloRejilla*>(RejillaActual->model());
  if (m->cursor() != tablaActual_) return;
  m->reload();
  const int fila = tablaActual_->position();
  const int columna = m->ColumnaDeCampo(campo);
  if (fila >= 0 && columna >= 0) RejillaActual->setCurrentIndex(m->index(fila, columna));
  RejillaActual->viewport()->update();
}

// --- Side windows ---

bool TMarcoDatos::PaginaJuntoAlPanel(const QWidget* pagina) const {
  return pagina != TabDepart && pagina != TabAsigProf && pagina != TabResPref &&
         pagina != TabComent;
}

QSize TMarcoDatos::minimumSizeHint() const {
  QSize s = QWidget::minimumSizeHint();
  if (!PageControl) return s;
  // The strip's own least width is the tab widget's (set by the strip); the pages are
  // measured here, only those beside the side panel.
  const int margenes =
      layout() ? layout()->contentsMargins().left() + layout()->contentsMargins().right() : 0;
  s.setWidth(std::max(s.width(), plat::AnchoDePaginas(PageControl, [this](const QWidget* p) {
                                   return PaginaJuntoAlPanel(p);
                                 }) + margenes));
  return s;
}

void TMarcoDatos::MostrarVentanaLateral() {
  switch (PestanaMostrada()) {
    case Pestana::NomAsg:
      MostrarColorNomAsg();
      break;
    case Pestana::Conex:
      MostrarDistriConex();
      break;
    default:
      // The editor on its tabs; on a tab without a side window every one is hidden.
      MostrarPreferencias();
      break;
  }
}

void TMarcoDatos::MostrarPreferencias() {
  const Pestana p = PestanaMostrada();
  const bool propia = p == Pestana::Profes || p == Pestana::Grupos || p == Pestana::Aulas ||
                      p == Pestana::Asig || p == Pestana::PGA;
  if (!propia) {
    OcultaVentanasLaterales();
    return;
  }
  if (!FormPref) new TFormPref();
  if (Traducir) {
    Traducir(FormPref);
    FormPref->TituloPref = FormPref->property("tavimeroTituloBase").toString();
  }
  prefSinDueno_ = false;
  if (!MuestraVentanaLateral(FormPref)) return;
  ActualizarPreferencias();
}

void TMarcoDatos::MostrarColorNomAsg() {
  if (PestanaMostrada() != Pestana::NomAsg) {
    OcultaVentanaLateral(FormColorNomAsg);
    return;
  }
  if (!FormColorNomAsg) {
    auto* f = new TFormColorNomAsg();
    // The sample follows the current name's colours whatever changes them.
    f->SigueTabla(&DataMod->TablaNomAsg);
    f->FilaCambiada = [this] {
      LeeFilaEditada(DataMod->TablaNomAsg);
      DatosModificados = true;
      CambiosSinComprobar = 1;
      RepintaActual();
      // The timetables show the subject's new colours at once, not at their next click.
      for (TMarcoSoluc* v : ListaMarcoSoluc)
        if (v && v->Rejilla()) v->Rejilla()->viewport()->update();
    };
    // The sample follows the current subject name.
    if (auto it = modelos_.find(&DataMod->TablaNomAsg); it != modelos_.end())
      connect(it->second, &plat::TableModel::currentRowChanged, f, [f] {
        if (!f->isHidden()) f->Muestra();
      });
  }
  if (MuestraVentanaLateral(FormColorNomAsg)) FormColorNomAsg->Muestra();
}

void TMarcoDatos::MostrarDistriConex() {
  if (PestanaMostrada() != Pestana::Conex) {
    OcultaVentanaLateral(FormDistriConex);
    return;
  }
  if (!FormDistriConex) AbreDistriConex(this);
  if (Traducir) Traducir(FormDistriConex);
  if (!MuestraVentanaLateral(FormDistriConex)) return;
  MuestraConexionActual(*this, *FormDistriConex);
}

void TMarcoDatos::ActualizarPreferencias() {
  if (!DataMod || DataMod->CargaMasiva || DataMod->RecorriendoTablas || !FormPref) return;
  TDataMod& dm = *DataMod;
  TOrigenPref o;
  o.pestana = PestanaMostrada();
  const bool propia = o.pestana == Pestana::Profes || o.pestana == Pestana::Grupos ||
                      o.pestana == Pestana::Aulas || o.pestana == Pestana::Asig ||
                      o.pestana == Pestana::PGA;
  if (!propia) prefSinDueno_ = false;
  // A hidden editor is not reloaded, unless it went aside for want of an owner.
  if (FormPref->isHidden() && !prefSinDueno_) return;
  o.tablaEntidad = TablaEntidad;
  o.departamentos = TablaEntidad && TablaEntidad == &dm.TablaDepart;
  o.tablaAsig = &dm.TablaAsig;
  if (o.pestana == Pestana::Asig && DBGridAsig && DBGridAsig->currentIndex().isValid())
    o.campo = static_cast<ModeloRejilla*>(DBGridAsig->model())
                  ->CampoDeColumna(DBGridAsig->currentIndex().column());
  o.listaGrupos = &dm.TablaGrupList;
  o.listaProfes = &dm.TablaProfList;
  o.listaAulas = &dm.TablaAulaList;
  // On the cross table the owner is the line its current cell shows, the cell the table
  // marks as current (chosen by the user or not yet).
  if (o.pestana == Pestana::PGA && PestanaPGA) {
    const TablaPGA& cruce = PestanaPGA->Tabla;
    o.lineaCruce = cruce.AsigDeCelda(cruce.Fila, cruce.Columna);
  }
  if (o.departamentos) return;
  FormPref->Carga(o);
  // With no owner (the row of the teachers or rooms to be chosen, "*", an empty cell of the
  // cross table, a line not yet among the lines) the editor would show a nameless empty
  // week: it goes out of sight, its place kept, until a row or cell with an owner is
  // current again.
  const TEditorPref& e = FormPref->Editor();
  const bool sinDueno = e.TipoPref == PrefNinguno || e.AbrevPref.empty() ||
                        (e.TipoPref != PrefLinea && e.AbrevPref == "*");
  if (sinDueno) {
    FormPref->SinDueno();
    ApartaVentanaLateral(FormPref);
    prefSinDueno_ = true;
  } else if (prefSinDueno_) {
    prefSinDueno_ = false;
    MuestraVentanaLateral(FormPref);
  }
}

// The rules of the lines grids when their current cell moves (the grid of the tab's
// table only): "." as a subject becomes "-", an empty session pattern takes the default;
// the teacher-subject grid takes only the first, the department plan both. On
// Asignaturas the editor follows.
void TMarcoDatos::CeldaLineaCambiada(RejillaDatos* rejilla, plat::Cursor& tabla) {
  if (!DataMod || DataMod->CargaMasiva || &tabla != tablaActual_) return;
  TDataMod& dm = *DataMod;
  if (&tabla == &dm.TablaAsigDepart) {
    // A row without its subject ("." of a new row, "-") is no plan line: tidying it
    // changes nothing the school holds.
    if (ReglasCeldaPlan(tabla) && EsLineaPlan(tabla.field("ASIG").asString()))
      LeeFilaEditada(tabla);
    return;
  }
  const bool lineas = &tabla == &dm.TablaAsig || &tabla == &dm.TablaAsigEstruct;
  if (!lineas && &tabla != &dm.TablaAsigProf) return;
  if (ReglasCeldaLinea(tabla, lineas)) LeeFilaEditada(tabla);
  if (rejilla == DBGridAsig) ActualizarPreferencias();
}

// --- The preference summary tab ---

void TMarcoDatos::TabResPrefShow() {
  tablaActual_ = nullptr;
  TablaEntidad = nullptr;
  RejillaActual = nullptr;
  DesactivarEdicion();
  OcultaVentanasLaterales();
  if (PaginaResPref) PaginaResPref->TabResPrefShow();
}
