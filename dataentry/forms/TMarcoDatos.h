// The data window "MarcoDatos": the school's data in tabs, each editing a working table
// of the data module in a grid; the error list under them. It keeps the tables and the
// model in step (tables written from the model when it opens, or the model read from the
// tables after an import), commits each tab when it is left, and shares its edit commands
// as actions with the main window's Edit menu and speed buttons.
//
// The main window docks it client-aligned in its data panel (a layout with margins 0 in
// PanelDat), made with tag 0 after Open and New (tables written from the model) and with
// tag 1 after an import (model read from the tables); it calls FormActivate when the
// window gains the focus and FormDeactivate when it loses it, ComprobarDatos when its
// solution panel is entered, LeerTablas before a generation run, and closes (close())
// and frees it before new data are loaded. Its Edit menu items and speed buttons take the
// window's own actions (Accion("MCortar") ...): addAction for the menu and
// QToolButton::setDefaultAction for the buttons, so the three never differ in state.
#pragma once

#include <QAction>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "dataentry/ListasDatos.h"
#include "dataentry/MarcoDatosComun.h"
#include "dataentry/MarcoDatosNucleo.h"
#include "engine/DatosComunes.h"
#include "model/Modelo.h"

class QComboBox;
class QDataWidgetMapper;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QTabWidget;
class QTableView;
class ModeloRejilla;
class RejillaDatos;
class DelegadoDatos;
class TFormBuscar;
class TFiltroDialogo;
class QToolButton;
class ListaMatIB;
class TPestanaPGA;
class QTableWidget;
class TPaginaResPref;
class PestanaDepart;

// Set on the data window's PageControl while the data-entry assistant shows one tab at a
// time: meanwhile nothing of the window shows another tab.
inline constexpr char kPestanasGuiadas[] = "tavimeroPestanasGuiadas";

class TMarcoDatos : public QWidget, public ServicioMarcoDatos, public VentanaDatos {
  Q_OBJECT

 public:
  // Made after a file was opened or a new one made: the tables are written from the model.
  explicit TMarcoDatos(QWidget* parent = nullptr);
  // tag 1: the working tables hold imported data, the model is read from them.
  TMarcoDatos(int tag, QWidget* parent);
  ~TMarcoDatos() override;

  // --- Components (objectName = component name) ---
  QSplitter* SplitErrores = nullptr;
  QTabWidget* PageControl = nullptr;
  QTableView* gridErrores = nullptr;
  QWidget *TabNomAsg = nullptr, *TabProfes = nullptr, *TabGrupos = nullptr, *TabAulas = nullptr,
          *TabDepart = nullptr, *TabPGA = nullptr, *TabAsig = nullptr, *TabAsigProf = nullptr,
          *TabConex = nullptr, *TabResPref = nullptr, *TabComent = nullptr;
  RejillaDatos *DBGridNomAsg = nullptr, *DBGridAsigProf = nullptr, *DBGridAsigGrup = nullptr,
               *DBGridAsigAula = nullptr, *DBGridAsig = nullptr, *DBGridAsigDeProf = nullptr,
               *DBGridConex = nullptr;
  // The record grids of the entity tabs (teachers, groups, rooms, connections).
  RejillaDatos *DBGridProf = nullptr, *DBGridGrup = nullptr, *DBGridAula = nullptr,
               *DBGridListaConex = nullptr;
  QWidget* Draw3D8 = nullptr;
  // The filter button in the corner of the subject-lines grid, and the filter dialog.
  QToolButton* DBGridAsigIButton = nullptr;
  TFiltroDialogo* wwFilterDialogAsig = nullptr;
  QComboBox *CBAsigFiltro = nullptr, *CBProfFiltro = nullptr, *CBGrupFiltro = nullptr,
            *CBAulaFiltro = nullptr, *CBConexFiltro = nullptr;
  QLabel* DBTextConex = nullptr;
  // The current teacher's share of the pool of "*" teachers.
  QListWidget* LBAsigProf = nullptr;
  QLabel* LFlex = nullptr;
  QPlainTextEdit* MemoComent = nullptr;
  // The content of the "Pr/Gr/As" tab: the cross table and its editors.
  TPestanaPGA* PestanaPGA = nullptr;
  // The preference summary tab and its grid.
  TPaginaResPref* PaginaResPref = nullptr;
  QTableWidget* SGResPref = nullptr;

  // The edit commands, one action each, shared by the grids' pop-up, the main window's
  // Edit menu and its speed buttons: MCortar, MCopiar, MPegar, MBorrar, MRecuperarLinea,
  // MSuprimirLinea, MFiltro, MBuscar.
  QAction* Accion(const QString& nombre) const;
  QList<QAction*> Acciones() const;

  // The buttons "Añadir ... (desde plantilla)" of the teachers, groups and rooms tabs:
  // disabled until the program gives what they open (TMarcoDatosAnadir.cpp).
  QPushButton *BAnadirProfes = nullptr, *BAnadirGrupo = nullptr, *BAnadirAulas = nullptr;
  void PonAnadirDesdePlantilla(std::function<void(TMarcoDatos&, Pestana)> abre);

  // --- Members the window keeps ---
  // The departments tab: its plan grid and its panel.
  RejillaDatos* DBGridAsigDepart = nullptr;
  PestanaDepart* PanelDepart = nullptr;
  RejillaDatos* RejillaActual = nullptr;
  plat::Cursor* TablaEntidad = nullptr;
  TEntidad* EntidadesActuales = nullptr;
  SeleccionFilas& Seleccion() { return seleccion_; }
  Pestana PestanaMostrada() const;

  // --- Operations the main window calls ---
  // The texts that are not captions of the window's own components (column titles, the
  // labels of the subject-line tables, the lookups' captions) from the language file, and
  // the general parameters' tabs and columns. Run when the window is made and after a
  // change of language; any number of runs give the same result.
  Q_INVOKABLE void TraducirTextos();
  // The focus entering and leaving the page control: the window's share of the main
  // window's menus and speed bars, and the tab shown made current again.
  void PageControlEnter();
  void PageControlExit();
  // The navigator of the teachers, groups or rooms tab moved the record.
  void wwDBNavigatorClick(Pestana p);
  // The navigators' post and cancel of the record of an entity tab.
  void ConfirmarRegistro(plat::Cursor& tabla);
  void CancelarRegistro(plat::Cursor& tabla);
  // Whether cancelling the record of the table drops anything: a new row not stored yet,
  // or a record field's text not stored.
  bool HayCambiosRegistro(plat::Cursor& tabla) const;
  // The search button of the connections' navigator: the current grid's column EDIFICIO.
  void wwNavButton42Click();
  // The window was translated once on activation or entry (0 at creation).
  int Traducido = 0;
  // The subject names per level and course from an import, when the scratch folder holds
  // them (null otherwise).
  std::unique_ptr<ListaMatIB> TablaMatIB;
  void FormActivate();
  void FormDeactivate();
  void ConfirmarPestana();
  // After a command that numbers the lines again: the errors list follows them.
  void ListaTrasRenumerar();
  // The edit under way, wherever the focus is (a grid's cell editor, a record field, the
  // cross table's editors, the availability editor's text), is stored as Enter stores it;
  // a value the field cannot hold is refused with a message and the old value stays.
  // Every command passes here before it acts: the main window's menus and tool bar, the
  // window's own actions, its navigators, a click on a tab, a save, closing.
  void ConfirmaEdicion();
  // Whatever the window still holds (an open cell editor, an unposted row, the comment
  // being typed) reaches the tables and the model: before every save.
  void PonEnModelo();
  int ComprobarDatos();
  void LeerTablas();
  void OcultarBuscar();
  void Renumerar() override;

  // --- Edit commands (the actions' triggers and the main window's Edit menu) ---
  void Cortar();
  void Copiar();
  void Pegar();
  void Borrar();
  void InsertarLinea();
  void SuprimirLinea();
  void RecuperarLinea();
  // Filtro: the filter dialog over the subject lines.
  void Filtrar();
  // Buscar: shows the find and replace window.
  void MBuscarClick();
  void ActualizarTituloBuscar();
  void ResumenAsigProf();
  // The undo table, owned by the window.
  plat::Cursor TablaDeposito;
  // The find and replace window: made by the first Buscar, hidden when closed, freed
  // with this window.
  QPointer<TFormBuscar> FormBuscar;
  // The main window's translation of a window this one makes (none: left as built).
  std::function<void(QWidget*)> Traducir;
  // An edited and stored row reaches the model (and the rename cascade).
  void LeeFilaEditada(plat::Cursor& tabla);

  // --- Handlers ---
  void PageControlChange(int indice);
  void TabNomAsgShow();
  void TabProfesShow();
  void TabGruposShow();
  void TabAulasShow();
  void TabConexShow();
  void TabAsigShow();
  void TabAsigProfShow();
  void TabComentShow();
  void TabResPrefShow();
  void DBGridTitleButtonClick(RejillaDatos* rejilla, const std::string& campo);
  void DBGridMouseDown(RejillaDatos* rejilla, Qt::MouseButton boton, Qt::KeyboardModifiers teclas);
  void DBGridKeyUp();
  void CBFiltroChange();
  // aEdificio: the current column becomes EDIFICIO (not when a click brings the focus).
  void DBGridAsigEnter(bool aEdificio = true);
  void DBGridAsigExit();
  // Entering and leaving the lines grid of a teacher, group, room or connection: the edit
  // commands off but Suprimir línea, a first line for an entity without any; on leaving,
  // no selection and no Pegar, Cortar, Copiar nor Recuperar línea.
  void DBGridAsigEstructEnter(RejillaDatos* rejilla, bool aEdificio = true);
  void DBGridAsigEstructExit();
  void AplicarFiltroRapido() override;
  void OcultarColumnas();
  void DesactivarEdicion();

  // ServicioMarcoDatos
  plat::Cursor* TablaActual() override { return tablaActual_; }
  void PonTablaActual(plat::Cursor* tabla) override { tablaActual_ = tabla; }
  void MuestraTabAsigProf() override;
  void MuestraFiltroRapido(bool visible) override;
  void VaciaFiltroRapido() override;
  void ActivaComandosFiltro(bool activos) override;
  void LimpiaDialogoFiltro() override;
  // VentanaDatos
  Pestana PestanaActiva() const override { return PestanaMostrada(); }
  FiltroRapido TextosFiltroRapido() const override;
  std::string TextoEtiquetaFlex() const override;
  void ActualizarPreferencias() override;

  // --- Side windows (one at a time in the main window's info panel, VentanaLateral.h) ---
  // The availability editor, the colour sample and the connection distribution for the
  // active tab: each shows its window on its own tabs and hides it on the others.
  void MostrarPreferencias();
  void MostrarColorNomAsg();
  void MostrarDistriConex();
  // The side window of the active tab (none on a tab without one).
  void MostrarVentanaLateral();
  void CeldaLineaCambiada(RejillaDatos* rejilla, plat::Cursor& tabla);
  // The subject-line table was written anew from the model (a generation run): the tab
  // shown stays, and shows its lines again when it has a lines grid.
  void AsigReescrita();
  // Across, the least the window needs beside the side panel: every tab of its strip (at
  // its shortest caption) and what the pages that show beside the panel hold, whole (the
  // pages without a side window take the panel's room too). The splitter beside it stops
  // there.
  QSize minimumSizeHint() const override;
  // Whether a page shows beside the side panel (a side window of its own, or the place kept
  // for one), rather than across the panel's room.
  bool PaginaJuntoAlPanel(const QWidget* pagina) const;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void Construye();
  void FormCreate(int tag);
  RejillaDatos* NuevaRejilla(const char* nombre, ModeloRejilla* modelo, bool conSeleccion);
  ModeloRejilla* NuevoModelo(plat::Cursor& tabla, bool lineas, Pestana pestana);
  void LineasEntidad(Pestana p, RejillaDatos* rejilla);
  void ColumnaEdificio(RejillaDatos* rejilla);
  void FiltraLineas();
  void EntidadMovida();
  void ActualizaComandosSeleccion();
  void Habilita(const char* nombre, bool si);
  void MuestraPestana(Pestana p);
  QWidget* FichaEntidad(Pestana p, plat::Cursor& tabla, ModeloRejilla* modelo,
                        RejillaDatos* registro, QWidget* lado);
  plat::Cursor* EntidadEnFoco() const;
  void InsertarEntidad(plat::Cursor& tabla);
  void BorrarEntidad(plat::Cursor& tabla);
  void FilaNuevaAlFinal(RejillaDatos* rejilla, ModeloRejilla* modelo);
  void Enlaza(RejillaDatos* rejilla, ModeloRejilla* modelo);
  std::string ComentarioMemo() const;
  void RepintaActual();
  void CreaDialogoFiltro();
  // The filter dialog holds criteria (they filter the subject lines).
  bool DialogoConCriterios() const;
  void PonBotonFiltro(bool activo);
  void MuestraFilaBuscada(const std::string& campo);
  void SincronizaAnchos(RejillaDatos* a);
  // Where the subject-name lookup of the current grid is entered (its row's group, or
  // level and course).
  ContextoNombres ContextoDeNombres() const;
  QPushButton* BotonAnadir(Pestana p);
  std::function<void(TMarcoDatos&, Pestana)> anadirDesdePlantilla_;

  plat::Cursor* tablaActual_ = nullptr;
  Pestana pestanaAnterior_ = Pestana::NomAsg;
  bool enCambio_ = false;
  // A quick-filter box's change being handled: the commit's checks leave the boxes alone.
  bool filtrando_ = false;
  // The entity row whose lines the entity tab was last set up for.
  plat::Bookmark filaEntidad_;
  bool activa_ = false;
  QMetaObject::Connection enFoco_;
  // The grid (the subject grid or a lines grid) the focus last stood in within the main
  // window; none when it stood elsewhere there.
  RejillaDatos* zonaFoco_ = nullptr;
  // Whether the focus last stood in the page control, within the main window.
  bool focoEnPaginas_ = false;
  SeleccionFilas seleccion_;
  std::map<QString, QAction*> acciones_;
  std::map<plat::Cursor*, ModeloRejilla*> modelos_;
  // The record part (navigator, record edits, grid) of each entity tab.
  std::map<Pestana, QWidget*> fichas_;
  std::vector<RejillaDatos*> rejillasLineas_;
  // The mappers of the record fields of the entity tabs.
  std::vector<QDataWidgetMapper*> mapas_;
  // The entity row a new-row command added, until the user stores it (✓) or leaves it:
  // ✗ takes it away again.
  plat::Cursor* tablaNueva_ = nullptr;
  plat::Bookmark filaNueva_;
  std::function<QStringList(const std::string&)> listaAbrevs_;
  // The availability editor is out of sight because the current row or cell has no owner
  // for it (the "*" row of the teachers or rooms, an empty cell of the cross table): it
  // comes back with the next row or cell that has one.
  bool prefSinDueno_ = false;
};

// The one data window, or null.
extern TMarcoDatos* MarcoDatos;
