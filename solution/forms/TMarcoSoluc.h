// The solution window: the one solution of the model as timetables in six views (one
// teacher, group or room; all teachers, groups or rooms), the session lists, the teacher
// statistics and free hours, and the comments. Up to ten exist at once, one per slot of
// ListaMarcoSoluc; the main window docks slot 0 and lets the others float. The window
// works the same docked or floating: activation comes from focus entering it (docked)
// or from window activation (floating).
#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <memory>
#include <string>

#include "editing/Edicion.h"
#include "platform/Table.h"
#include "solution/EdicionCeldas.h"
#include "solution/Portapapeles.h"
#include "solution/Rejilla.h"

class QTabWidget;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTableView;
class QKeyEvent;
class QMenu;
class TRejillaHorario;
class TModeloInforme;
class TMarcoSoluc;

inline constexpr int MaxMarcosSoluc = 10;

// The windows by slot (null: the slot is free). A window enters its slot when it is
// made and leaves it when it is destroyed.
extern TMarcoSoluc* ListaMarcoSoluc[MaxMarcosSoluc];
// The active solution window (the last one activated); null when it was destroyed.
extern TMarcoSoluc* MarcoSoluc;

// What the solution windows ask of the main window and its side panels. The main window
// installs one; without one these do nothing.
class TServiciosMarcoSoluc {
 public:
  virtual ~TServiciosMarcoSoluc() = default;
  // Activation step 3: tool-bar panels, the data menu, MEditar hidden, the generation
  // items enabled, OcultaBuscarDatos.
  virtual void Activada(TMarcoSoluc* /*ventana*/) {}
  // PageControlChange step 1 and 5: title, the solution tool buttons shown on timetable
  // pages, editing and copy buttons and printing off on the comments page.
  virtual void PaginaCambiada(TMarcoSoluc* /*ventana*/, bool /*horario*/, bool /*comentarios*/) {}
  virtual void Desactivada(TMarcoSoluc* /*ventana*/) {}
  // While the data check lists errors the window cannot be entered: the data window
  // takes the focus (TMarcoDatos::PageControlEnter).
  virtual void EntradaConErrores() {}
  // The session information panel (TFormInfoSesion): shown for the piece and free text
  // of the cell (entity table and cell given), or hidden.
  virtual void MuestraInfoSesion(TMarcoSoluc* /*ventana*/, int /*sesion*/, int /*texto*/) {}
  virtual void CeldaInfoSesion(const TEntidad* /*tabla*/, int /*entidad*/, int /*dia*/,
                               int /*media*/) {}
  // Hidden with its place kept (the windows beside it keep their width), or hidden with its
  // place freed for the windows beside it (the reports' page, which shows none most of the
  // time).
  virtual void OcultaInfoSesion() {}
  virtual void CierraInfoSesion() {}
  // Hides the connection distribution, the subject colours and the availability editor.
  virtual void OcultaVentanasLaterales() {}
  // The hours label labHoras of the session information panel.
  virtual void TextoEstadisticas(const QString& /*texto*/) {}
  // The search of the navigator of an entity kind (teachers 0, groups 1, rooms 2) over the
  // window's own table: the table goes to the row the user accepted; nothing moves when
  // the search is cancelled.
  virtual void BuscaEntidad(TMarcoSoluc* /*ventana*/, int /*kind*/, plat::Cursor& /*tabla*/) {}
  // The cell layout designer, modal over the layout; true when it was shown.
  virtual bool DisenaCelda(TMarcoSoluc* /*ventana*/, TConfigCelda& /*config*/) { return false; }
  // The form translation of a window the solution window makes (dialogs and reports).
  virtual void Traduce(QWidget* /*ventana*/) {}
  // The help page of a help context, over the window.
  virtual void Ayuda(QWidget* /*ventana*/, int /*contexto*/) {}
  // The generation window in a run mode ("PonerDesplazadas", "PonerEditada", "MoverEditada").
  virtual void AbreGenerar(const std::string& /*modo*/) {}
  // The session editor (TFormEditarSesion1), modal, on the cell of the entity table
  // (day and half-hour of the day) for SesionEditada and TextoEditado.
  virtual void EditarSesion(TMarcoSoluc* /*ventana*/, const TEntidad* /*tabla*/, int /*entidad*/,
                            int /*dia*/, int /*media*/) {}
  // The generation assistant; desdeSinColocar when opened from the "Sin colocar" list.
  virtual void AsistenteGenerar(bool /*desdeSinColocar*/) {}
  // The clipboard selection (TFormSelecClip, owned by the window, translated, modal):
  // true on OK with the options filled. lista: the list-view copy (no marks, no
  // identifier). Without a dialog nothing is copied.
  virtual bool SeleccionPortapapeles(TMarcoSoluc* /*ventana*/, bool /*lista*/,
                                     TOpcionesPortapapeles& /*opciones*/) {
    return false;
  }
};
void PonServiciosMarcoSoluc(TServiciosMarcoSoluc* servicios);  // null: none
// The installed services, or ones that do nothing.
TServiciosMarcoSoluc& ServiciosMarcoSoluc();

class TMarcoSoluc : public QWidget, public TVentanaSolucion {
  Q_OBJECT
 public:
  // The window of a slot (0 to 9), entered into ListaMarcoSoluc. Empties the
  // permutation list and the held session.
  explicit TMarcoSoluc(int slot, QWidget* parent = nullptr);
  ~TMarcoSoluc() override;

  int Slot() const { return slot_; }

  // TVentanaSolucion
  const TEntidad* TablaEntidad() const override { return estado_.Entidades; }
  int EntidadActual() const override { return estado_.EntidadActual; }

  int Vista() const { return estado_.Vista; }
  TEstadoVista& Estado() { return estado_; }
  TRejillaHorario* Rejilla() const { return rejilla_; }
  // With its timetable shown: the height that shows the whole grid (the default layout
  // gives the docked window no more).
  QSize sizeHint() const override;
  QTabWidget* PageControl() const { return pageControl_; }
  QTabWidget* PageControlOtros() const { return pageControlOtros_; }
  const std::string& InformeActual() const { return informeActual_; }
  // The page shown is one of the six timetable views (not a report or the comments).
  bool PaginaHorario() const;
  // The page shown is the comments.
  bool PaginaComentarios() const;
  int NumColumnas() const;
  int NumFilas() const;
  int AltoTexto() const { return altoTexto_; }

  // The grid of a view kind, and the report view of a key.
  TRejillaHorario* RejillaVista(int vista) const;
  QTableView* VistaInforme(const std::string& clave) const;
  // The own table of an entity kind (teachers 0, groups 1, rooms 2).
  plat::Cursor& TablaPropia(int kind);

  // Activation steps, as the window's activation or the entering of its page control.
  void Activa();
  // Lays the grid out again (after the cell layout changed).
  void DimensionaRejilla();
  // The cell layout designer, then the grid laid out again.
  void ConfigurarCelda();
  // TMarcoSoluc::CeldaActual on the grid's current cell.
  int CeldaActual(int& dia, int& media, int& entidad) const;
  // MuestraInfoSesion: the session information panel for a piece and a free text.
  void MuestraInfoSesion(int sesion, int texto);
  // Stores what the comments tab holds (also called before a save and on closing).
  void GuardaComentarios();
  // TraduceColumnas on this window (also after a language change).
  void TraduceColumnas();
  // The last statistics text written by ActualizaVista for this window.
  const QString& TextoEstadisticas() const { return textoEstadisticas_; }

  // ActualizaVista: the grid of the window of slot 0, or of the active floating window, and
  // every other open timetable are painted anew at the next turn of the event loop (once,
  // however often this runs in one command), and the statistics line is written at once.
  static void ActualizaVista();
  // Every solution window showing a report list fills it again from the model (after a
  // generation the lists of unplaced and placed sessions have changed).
  static void RellenaInformesAbiertos();
  // Every solution window showing a report list fills it again when the solution changed
  // since it was filled, keeping the row the user is on (after any command).
  static void RellenaInformesCambiados();

  // The hand-editing commands of the timetable grids (pop-up menu PopupMenuSol); the main
  // window's Edit menu and tool bar call the same ones.
  void MCopiarClick();
  void MQuitarClick();
  void MPonerClick();
  void MEditarClick();
  void MFijarClick();
  void MFijartodoClick();
  void MFijarhorarioClick();
  void MMarcarClick();
  void MMarcartodoClick();
  void MPermutarClick();
  void MIntercambiarClick();
  void MConfCeldaClick();
  void MMoverGenerarClick();
  void MAsistenteMoverGenerarClick();
  // The commands of the session lists (PopupMenuSinColocar, PopupMenuOtrosInformes).
  void MCopiar1Click();
  void MEditar2Click();
  void MPonerGenerarClick();
  // PopupMenuSolPopup: the enabled state of the timetable menu.
  void PopupMenuSolPopup();
  QMenu* PopupMenuSol() const { return menuSol_; }
  // Drag and drop on a grid: press, release and double click at grid coordinates.
  void DrawGridMouseDown(int x, int y);
  void DrawGridMouseUp(int x, int y);
  void DrawGridDblClick();
  int EstadoArrastre() const { return estadoArrastre_; }
  // The timetables of the view to the clipboard: single views (Vista 1 to 3) and list
  // views (4 to 6), after the selection dialog.
  void CopiaHorarioIndividual();
  void CopiaHorariosLista();
  // The same with the options given (no dialog); returns the text handed to the clipboard.
  std::string CopiaPortapapeles(const TOpcionesPortapapeles& opciones);

 protected:
  bool event(QEvent* e) override;
  bool eventFilter(QObject* objeto, QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void FormCreate();
  void PageControlChange();
  void PaginaMostrada();
  void PageControlOtrosChange();
  // The session panel hidden where the page shows none: its place freed on the reports'
  // page, kept on the others.
  void SinInfoSesion();
  void PageControlEnter();
  void Desactiva();
  void ElegirEntidad(int kind);  // DataSourceProfDataChange and its two twins
  void RellenaEntidadesVista(int kind);
  void MuestraNavegador(int kind);
  void Navega(int kind, int accion);
  // The search dialog of a kind (wwSearchDialogProf, ...): the rows of the own table by
  // abbreviation or name; the table goes to the row chosen.
  void Busca(int kind);
  void TeclaSoltada();
  void RatonPulsado(int x, int y);
  // conservaFila: the row the user was on stays current (the same piece, else the same
  // place); otherwise the first row. panel: the session panel follows the list (a window
  // the user is not in refills its list without taking the panel).
  void RellenaPaginaInforme(bool conservaFila = false, bool panel = true);
  // The session information panel for what the current cell of the timetable holds.
  void MuestraCeldaActual();
  void MuestraSesionFila();
  void TituloPulsado(const std::string& clave, int seccion);
  void CargaComentarios();
  void PreparaMenus();
  void PreparaMenuSol();
  // The current cell as a command cell; false when there is none.
  bool CeldaComando(TCeldaEdicion& celda) const;
  // "Poner desplazadas (&Generar)" after a move: the generator places the displaced
  // sessions, then the free texts they now cover are cleared.
  void PonDesplazadas();
  // The hit test of a point of the grid; the cell becomes the current one.
  bool CeldaEnPunto(int x, int y);
  // POSICION of the current row of the shown session list; -2 when no list is shown.
  int PosicionListaActual(bool incluirColocadas) const;
  void AlCambiarFoco(QWidget* antes, QWidget* ahora);
  QWidget* CreaPaginaEntidad(int kind);
  QTableView* CreaVistaInforme(const std::string& clave, plat::Cursor& tabla);

  int slot_;
  TEstadoVista estado_;
  TRejillaHorario* rejilla_ = nullptr;
  std::array<TRejillaHorario*, 6> rejillas_{};
  QTabWidget* pageControl_ = nullptr;
  QTabWidget* pageControlOtros_ = nullptr;
  // Whether the reports' strip has had its spacing chosen for its page's width; a page is
  // narrower than the strip of pages by its frame at most.
  bool otrosALaVista_ = false;
  static constexpr int kHolguraPagina = 24;
  std::array<std::unique_ptr<plat::Cursor>, 3> tablas_;
  std::array<plat::Cursor::ListenerId, 3> oyentes_{};
  std::array<QLabel*, 3> etiquetas_{};
  std::array<plat::Bookmark, 3> marcas_{};
  std::array<bool, 3> eligiendo_{};
  std::vector<std::pair<std::string, QTableView*>> informes_;
  // The grids and lists whose pop-up menu's shortcuts work with the menu closed (a null
  // menu: the timetable menu).
  std::vector<std::pair<QObject*, QMenu*>> menusAtajo_;
  QAction* AccionDeAtajo(QObject* objeto, const QKeyEvent& tecla);
  std::vector<TModeloInforme*> modelos_;
  std::vector<std::pair<plat::Cursor*, plat::Cursor::ListenerId>> oyentesInformes_;
  QMenu* menuSinColocar_ = nullptr;
  QMenu* menuOtros_ = nullptr;
  QMenu* menuSol_ = nullptr;
  QPlainTextEdit* memoComent_ = nullptr;
  QPlainTextEdit* memoComentIndiv_ = nullptr;
  QLineEdit* edAplicar_ = nullptr;
  bool comentariosCargados_ = false;
  int paginaAnterior_ = -1;
  std::string informeActual_;
  int altoTexto_ = 14;
  int estadoArrastre_ = 0;
  bool activa_ = false;
  bool sinPanel_ = false;  // a refill behind the user's back: the panel stays as it is
  QString textoEstadisticas_;
  QMetaObject::Connection conexionFoco_;
};
