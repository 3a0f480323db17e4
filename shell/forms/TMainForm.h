// The main window: two menu bars (MenuInicio before any data, MenuDatos after), the tool
// bar SpeedBarInicio with its button groups, the client area split into the data panel
// PanelDat, the solution panel PanelSol and the info panel PanelInfo, and the status line
// StatusLine. It owns the data window, the ten solution-window slots, the backup clock
// and the language file, and runs the data-file commands.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "shell/ComandosArchivo.h"
#include "shell/forms/FabricasVentanas.h"

class QAction;
class QCheckBox;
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

  QWidget* SpeedBarInicio = nullptr;
  QWidget *PanelSBAbrir = nullptr, *PanelSBGuardar = nullptr, *PanelSBDatos = nullptr,
          *PanelSBSoluc = nullptr;
  QToolButton *SpeedButton4 = nullptr, *SpeedButton8 = nullptr, *SpeedButton3 = nullptr,
              *SpeedButton5 = nullptr, *SBLayout1 = nullptr, *SBLayout2 = nullptr,
              *SBLayout3 = nullptr;
  QCheckBox* CBSincro = nullptr;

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
  void PonAlturaSol(int alto);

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
  std::function<int()> DialogoParaGen;

  bool EligeArchivoAbrir(const std::string& carpeta, const std::string& filtro,
                         std::string& ruta) override;
  bool EligeArchivoGuardar(const std::string& carpeta, const std::string& filtro,
                           const std::string& archivo, std::string& ruta) override;
  int MuestraParaGen() override;
  void PanelesNuevos() override;
  void EnfocaDatos() override;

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
  void MParametrosGeneralesClick();
  void MCopiaSeguridadClick();
  void HelpAbout();
  void LayoutClick();
  void MMarcoDatosClick();
  void MMarcoSolucionesClick();
  void CBSincroClick(bool marcado);
  void MSincroClick(bool marcado);
  void SplitHorMoved();
  void SplitVertMoved();
  void FormActivate();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* objeto, QEvent* event) override;

 private:
  void CreaMenus();
  void CreaBarra();
  void CreaPaneles();
  void CreaLineaEstado();
  void Registra(QWidget* marco, int slot);
  QAction* Accion(QMenu* menu, const char* nombre, const char* texto, const char* pista,
                  void (TMainForm::*slot)());

  TFabricasVentanas fabricas_;
  std::unique_ptr<TRelojRespaldo> reloj_;
  class Avisos;
  std::unique_ptr<Avisos> avisos_;
  bool modeloListo_ = false;
  bool propioModelo_ = true;
};

// The one main window (null before it is made and after it is destroyed).
extern TMainForm* MainForm;
