// The main window: two menu bars (MenuInicio before any data, MenuDatos after), the tool
// bar SpeedBarInicio with its button groups, the client area split into the data panel
// PanelDat, the solution panel PanelSol and the info panel PanelInfo, and the status line
// StatusLine. It owns the data window, the ten solution-window slots, the backup clock
// and the language file, and runs the data-file commands.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "shell/ComandosArchivo.h"
#include "shell/forms/FabricasVentanas.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFont;
class QFontComboBox;
class QLabel;
class QMenu;
class QMenuBar;
class QProgressBar;
class QSplitter;
class QStackedWidget;
class QTimer;
class QToolButton;
class TRelojRespaldo;

inline constexpr int NumMarcosSoluc = 10;

class TMainForm : public QMainWindow, public TVentanaPrincipal {
  Q_OBJECT

 public:
  // Creates the window as the program starts: reads the settings, makes the working
  // tables, opens the language file, starts the backup clock and allocates the model.
  // ModeloListo() tells whether the model could be allocated. With propioModelo false
  // the window uses the model as it stands and leaves it allocated (the window gallery
  // and the language-file tool show it over a school already loaded).
  explicit TMainForm(TFabricasVentanas fabricas = FabricasVentanas(), bool propioModelo = true,
                     QWidget* parent = nullptr);
  ~TMainForm() override;

  bool ModeloListo() const { return modeloListo_; }
  int AsistenteActivo = 0;

  // --- Components ---
  QStackedWidget* Menus = nullptr;
  QMenuBar* MenuInicio = nullptr;
  QMenuBar* MenuDatos = nullptr;
  QAction *MNuevosdatos0 = nullptr, *MAbrirDatos0 = nullptr, *MSalir = nullptr;
  QAction *MNuevosDatos = nullptr, *MAbrirDatos = nullptr, *MSalvarDatos = nullptr,
          *MSalvarDatosComo = nullptr, *MNuevaSol = nullptr, *MSalvarestadoactual = nullptr,
          *MRecuperarEstadosAnteriores = nullptr, *MSalir1 = nullptr;
  std::array<QAction*, 5> MHist0{};  // MHist01..MHist05 (MenuInicio)
  std::array<QAction*, 5> MHist{};   // MHist1..MHist5 (MenuDatos)
  QAction *MParametrosGenerales = nullptr, *MMarcoDatos = nullptr;
  QAction *MMarcoSoluciones = nullptr, *MSincro = nullptr;
  QAction *MCopiaSeguridad0 = nullptr, *MCopiaSeguridad = nullptr;
  QAction *MAcercaDe0 = nullptr, *MAcercaDe = nullptr;
  QAction *MReorganizarAutomat = nullptr, *MExportar = nullptr;
  QMenu* MEditar = nullptr;  // the "&Editar" menu of MenuDatos

  QWidget* SpeedBarInicio = nullptr;
  QWidget *PanelSBAbrir = nullptr, *PanelSBGuardar = nullptr, *PanelSBDatos = nullptr,
          *PanelSBSoluc = nullptr;
  QToolButton *SpeedButton4 = nullptr, *SpeedButton8 = nullptr, *SpeedButton3 = nullptr,
              *SpeedButton5 = nullptr, *SBLayout1 = nullptr, *SBLayout2 = nullptr,
              *SBLayout3 = nullptr, *SpeedButton9 = nullptr;
  QCheckBox* CBSincro = nullptr;
  QFontComboBox* OvcFontComboBox = nullptr;
  QComboBox* OvcComboSizeFontBox = nullptr;

  QSplitter* SplitVert = nullptr;  // {SplitHor, PanelInfo}
  QSplitter* SplitHor = nullptr;   // {PanelDat, PanelSol}
  QWidget *PanelDat = nullptr, *PanelSol = nullptr, *PanelInfo = nullptr;

  QWidget* StatusLine = nullptr;
  QLabel* StatusPanel0 = nullptr;
  QProgressBar* OvcMeter1 = nullptr;
  QLabel* StatusPanel2 = nullptr;

  // --- Child windows ---
  QPointer<QWidget> MarcoDatos;
  std::array<QPointer<QWidget>, NumMarcosSoluc> ListaMarcoSoluc;
  QPointer<QWidget> MarcoSoluc;  // the active solution window
  // 1 where the slot holds an open window (a destroyed window frees its slot).
  int SolucEnUso(int slot) const;

  // --- Services of the main window ---
  void PoneTitulo() override;
  void CierraVentanas() override;
  void CierraSoluciones() override;
  void AbreMarcoDatos(int tag) override;
  void AbreMarcoSoluc() override;
  void AjustaPanelErrores();
  void OcultaBuscarDatos();
  void SincronizaSoluc();
  void AbreGenerar(const std::string& modo);
  void AbreAsistenteCombinar();
  // The grid font FuenteRejilla on the data window's grids and the active solution
  // window's report grids.
  void AplicaFuenteRejilla();
  // SpeedButtonConfCelda: the cell layout designer on the active solution window, then
  // the grid font again and the data file's settings written.
  void ConfigurarceldaClick();
  // After a language change: the main window, its data window and its active solution
  // window translated again.
  void RetraduceVentanas();
  // The data-entry assistant, modeless over the data window (a new one each time).
  void AbreAsistenteEntrarDatos();
  QPointer<QWidget> FormAsistenteEntrarDatos;

  // --- Command routing ---
  // Where a command goes: the main window itself, the data window (only while its tool
  // bar group PanelSBDatos shows), the active solution window, or a part of the program
  // that does not exist yet (the command stays disabled and does nothing).
  enum class TDestino { Principal, Datos, Soluc, NoConstruido };
  struct TOrden {
    TDestino destino = TDestino::Principal;
    // Principal: the work. Datos and Soluc: the window's own action of that name does it
    // (for the solution window, fuenteInforme on its report-list tabs).
    std::function<void()> hace;
    QString fuente, fuenteInforme;
    // When the command is enabled (always when empty); for a window's command, besides
    // its action being enabled.
    std::function<bool()> habilitada;
  };
  // The one table of commands by name (the MenuDatos item's objectName, or the tool
  // button's when it has no menu item).
  const std::map<QString, TOrden>& Ordenes() const { return ordenes_; }
  // Runs a command through the table: false when its target is missing or not built.
  bool Ejecuta(const QString& orden);
  // The menu items, pop-up items and tool buttons of a command follow one state: what
  // the command's target allows now. Called whenever a target window or its actions
  // change.
  void ActualizaOrdenes();
  // The data window is the active area: its tool bar group and the "&Editar" menu show.
  void AreaDatosActiva();
  // A solution window is the active area (also on its tab changes). The editing tool
  // buttons show only on its timetable pages; on its comments page Editar and Copiar hide
  // too and nothing prints.
  void AreaSolucActiva(QWidget* marcoSoluc, bool pestanaHorario, bool pestanaComent = false);
  // The data window's tab changed: its comments tab prints nothing and hides the font
  // boxes.
  void PestanaDatosCambiada(bool comentarios);
  // The generation commands that work on built sessions (Mover, Sesiones no colocadas,
  // Sesión editada, Reorganizar sistema, Sesión actual) enabled or disabled.
  void ActivaOrdenesSesiones(bool activas);
  // The menu bar in use: false MenuInicio, true MenuDatos.
  void PonMenuDatos(bool datos);
  bool MenuDatosActivo() const;
  // Shows the recent files as the items of both Historia menus.
  void MuestraHistoria();
  // Status line panel 0 and the progress meter.
  void TextoEstado(const QString& texto);
  // The layout buttons by their number (1 to 3) and the data-only view.
  void Layout(int boton);
  // The sizes the panels have now.
  int AnchoInfoActual() const;
  int AlturaSolActual() const;
  void PonAnchoInfo(int ancho);
  // The solution panel at that height (as far as the data window's tab strip above it lets
  // it), the share of the height it keeps unchanged.
  void PonAlturaSol(int alto);
  // A new height of the solution panel (a default one fitted to the docked timetable): its
  // share of the height is what a resize, a maximise and the errors list's closing keep.
  void FijaAlturaSol(int alto);
  // The info panel is as wide as AnchoInfoLateral while a side window shows in it, and
  // closed otherwise (the data and solution panels take the window's width). saliente:
  // a window of the panel that is going (hidden or removed).
  void AjustaPanelInfo(const QObject* saliente = nullptr);
  bool HayVentanaLateral(const QObject* saliente = nullptr) const;
  int AnchoInfoLateral() const;
  // The least width of the data and solution panels beside the info panel: what their
  // windows need for every tab of their strips and every button of their pages (two
  // thirds of the width at most). The side splitter stops there.
  int AnchoDatosMinimo() const;

  // The backup clock (replaced by tests with one on a fake time source).
  void PonRelojRespaldo(std::unique_ptr<TRelojRespaldo> reloj);
  TRelojRespaldo* RelojRespaldo() const { return reloj_.get(); }
  QTimer* TimerRespaldo = nullptr;
  // One tick of the backup timer; true when a backup was tried.
  bool TickRespaldo();

  // --- Dialog hooks (tests replace them) ---
  std::function<bool(const std::string& carpeta, const std::string& filtro, std::string& ruta)>
      DialogoAbrir;
  std::function<bool(const std::string& carpeta, const std::string& filtro,
                     const std::string& archivo, std::string& ruta)>
      DialogoGuardar;
  // The general parameters dialog, and the one of a new school (1 is OK).
  std::function<int()> DialogoParaGen;
  // The grid font dialog: true when it closed with OK (the font then holds the choice).
  std::function<bool(QFont& fuente)> DialogoFuente;
  // The merge wizard: its Tag (1 merged into memory, 0 nothing usable).
  std::function<int()> DialogoFundir;
  // The open dialog of an old solution file (filter FiltroSolucionAntigua).
  std::function<bool(const std::string& filtro, std::string& ruta)> DialogoSolucionAntigua;
  // The import assistant (its Tag, -1 closed without a choice) and the export assistant.
  std::function<int()> DialogoImportar;
  std::function<void(bool exportado)> DialogoExportar;

  bool EligeArchivoAbrir(const std::string& carpeta, const std::string& filtro,
                         std::string& ruta) override;
  bool EligeArchivoGuardar(const std::string& carpeta, const std::string& filtro,
                           const std::string& archivo, std::string& ruta) override;
  // The general parameters dialog, translated and shown once; its modal result
  // (1 OK, 2 Cancel, 3 show it again).
  int MuestraParaGen();
  bool ParametrosNuevos(TParametrosGenerales& p, std::string& centro) override;
  void PanelesNuevos() override;
  void EnfocaDatos() override;
  void AbreSolucionAntigua() override;
  // The save a Yes to a save question makes (a school never saved asks for its name).
  int SalvaConNombre();
  // The program as it starts, after a command closed the school and left none: the start
  // menu and only the tool buttons that open a school.
  void MuestraInicio();

 public slots:
  void FileNew();
  void FileOpen();
  void MHistClick();
  void MSalvarDatosClick();
  void MSalvarDatosComoClick();
  void NuevaSolucClick();
  void MSalvarestadoactualClick();
  void MRecuperarEstadosAnterioresClick();
  void FileExit();
  // The print command: the report of whatever the current window shows.
  void FilePrint();
  bool ImpresionDisponible() const;
  void MParametrosGeneralesClick();
  void MCopiaSeguridadClick();
  void HelpAbout();
  void LayoutClick();
  // The objectName of the data window's tab shown ("" without one), and that tab shown
  // again in a data window made anew (nothing when it has no such tab in view).
  QString PestanaDatos() const;
  void PonPestanaDatos(const QString& nombre);
  void MMarcoDatosClick();
  void MMarcoSolucionesClick();
  void CBSincroClick(bool marcado);
  void MSincroClick(bool marcado);
  void SplitHorMoved();
  void SplitVertMoved();
  void FormActivate();
  void MAsistenteCombinarHorarios1Click();
  void MAsistenteCombinarHorarios2Click();
  void MAsistenteGenerarClick();
  void MReorganizarSistemaClick();
  void MReorganizarAutomatClick(bool marcado);
  void MImportardatosClick();
  void MExportarClick();
  void MFuenteClick();
  void OvcFontComboBoxChange();
  void OvcComboSizeFontBoxChange();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* objeto, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // What the data window's preference summary counts (the button's tag, 0 none, and the
  // four filters), to count it again in a window made anew.
  struct ResumenPref {
    int Tag = 0;
    QStringList Filtros;
  };
  ResumenPref LeeResumenPref() const;
  void PonResumenPref(const ResumenPref& r);

  void CreaMenus();
  void CreaBarra();
  void CreaPaneles();
  void CreaLineaEstado();
  void Registra(QWidget* marco, int slot);
  // A window of its own made to lie within the free area of the main window's screen.
  void EncajaEnPantalla(QWidget* ventana) const;
  QAction* Accion(QMenu* menu, const char* nombre, const char* texto, const char* pista,
                  void (TMainForm::*slot)());
  // A menu item or tool button that runs a command of the table.
  QAction* Orden(QMenu* menu, const char* nombre, const char* texto, const char* pista,
                 const char* orden, const char* tecla = nullptr);
  QToolButton* BotonOrden(QWidget* grupo, const char* nombre, const char* icono, const char* corta,
                          const char* larga, const char* orden);
  void CreaOrdenes();
  void ConectaFuentes(QWidget* marco);
  QAction* FuenteDe(const TOrden& o) const;
  bool Habilitada(const QString& nombre, const TOrden& o) const;

  std::map<QString, TOrden> ordenes_;
  std::multimap<QString, QAction*> accionesOrden_;
  bool solucionAbierta_ = false;   // a solution window was opened
  bool solucionActivada_ = false;  // the commands that work on built sessions are enabled
  bool pestanaHorario_ = true;     // the active solution window shows a timetable tab
  bool pestanaComent_ = false;     // the active solution window shows its comments tab
  bool comentDatos_ = false;       // the data window shows its comments tab
  // The info panel's width is the one the user dragged it to (not a default of a layout
  // button or of another screen): it stays as long as the data side keeps some room.
  bool anchoInfoArrastrado_ = false;
  // The same of the solution panel's height (or one a layout button chose): a default one
  // is no taller than the docked solution window needs to show its timetable whole, so
  // that the data window above keeps the rest.
  bool alturaSolElegida_ = false;
  // What the solution panel's height was last laid out for: the errors list open (1),
  // closed (0), or nothing yet for the open windows (-1). A check that finds the same as
  // before (at a save, a tab click) leaves the split where the user sees it.
  int splitConErrores_ = -1;
  // The solution panel's share of the two panels' height, as the user dragged it or a
  // layout gave it (-1: none yet for the open windows). Only a drag of the splitter or a
  // layout changes it: a resize, a maximise, a data error and its mending keep it.
  double parteSol_ = -1;
  // A default height laid out before the docked timetable showed: it is fitted to the
  // timetable once it does.
  bool divisionPorAjustar_ = false;
  // The height of the two panels that the splitter shares.
  int AlturaDivision() const;
  // The solution panel's height that its share gives now.
  int AlturaSolDeParte() const;
  // A default height: half the window at most, no taller than the docked timetable needs.
  int AlturaSolPorDefecto(int alto) const;
  // The split laid out for the windows open now (at its default, or the height chosen).
  void DisponeDivision();

  TFabricasVentanas fabricas_;
  std::unique_ptr<TRelojRespaldo> reloj_;
  class Avisos;
  std::unique_ptr<Avisos> avisos_;
  bool modeloListo_ = false;
  bool propioModelo_ = true;
};

// The one main window (null before it is made and after it is destroyed).
extern TMainForm* MainForm;
