// The generation window "Generar": the settings of a run (options tree, power, time limit
// per block, pause before an automatic resume, advanced generation and the weight set in
// use) and the run itself (clocks, counters, levels, banner and progress grid). It is the
// engine's host: the run yields in its message pump, throttled by time, and the buttons
// and the one-second timer only set the run state the engine reads.
#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <functional>
#include <string>
#include <string_view>

#include "engine/ArbolOpciones.h"
#include "engine/Generar.h"
#include "engine/ModosGeneracion.h"
#include "engine/PesosGeneracion.h"
#include "engine/forms/TRelojGenerar.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QSpinBox;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class TSonidoGenerar;

// What the other windows lend to the generation: each may be left empty.
struct TServiciosGenerar {
  std::function<void(QWidget*)> traduce;             // TMainForm::TraduceForm
  std::function<void()> abreErrores;                 // the data window on its error list
  std::function<bool()> solucionAbierta;             // a solution window is in use
  std::function<void()> abreSolucion;                // TMainForm::AbreMarcoSoluc
  std::function<void()> actualizaVista;              // TMarcoSoluc::ActualizaVista
  std::function<void()> salvarEstado;                // "Salvar estado actual"
  std::function<void(QWidget*)> imprimeIncidencias;  // the print command, sender the list
  std::function<void(const QString&)> textoEstado;   // panel 0 of the main window's status line
};

// The assistant's choice, applied by AplicaAsistente.
struct TEleccionAsistente {
  TFuerzaAsistente Fuerza = TFuerzaAsistente::Media1;
  bool MostrarCambios = false;
};

// The progress grid (DGCuadritos), painted from the model.
class TDGCuadritos : public QWidget {
  Q_OBJECT
 public:
  explicit TDGCuadritos(QWidget* parent = nullptr);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

class TFormGenerar : public QDialog, public THostGeneracion {
  Q_OBJECT

 public:
  // ahora: a clock in seconds for the two clocks and the timer (the tests' fake clock);
  // by default a monotonic one.
  explicit TFormGenerar(QWidget* owner = nullptr, TServiciosGenerar servicios = {},
                        std::function<double()> ahora = {});
  ~TFormGenerar() override;
  // The clock of the windows made without one (seconds); empty: the monotonic clock. A
  // test runs the assembled program on a clock it moves.
  static void PonRelojPorDefecto(std::function<double()> reloj);

  QTreeWidget* TreeCondiciones = nullptr;
  QSlider* TrackBarPotencia = nullptr;
  QLabel *LPotencia = nullptr, *LTiempoLimite = nullptr, *LSinLimite = nullptr,
         *LTiempoParada = nullptr;
  QSpinBox* EdTiempoMaxSesion = nullptr;
  QSpinBox* EdTiempoParada = nullptr;
  QCheckBox* CBGenAvanzada = nullptr;
  QPushButton* BConfGenAv = nullptr;
  QLineEdit* wwDBEditConfGen = nullptr;
  QWidget* wwDBNavigatorConfGen = nullptr;
  QLabel *LCombEncontradas = nullptr, *labCombEncontradas = nullptr;
  QLabel *labPond = nullptr, *labAlter = nullptr, *labContig = nullptr, *labPrefer = nullptr,
         *labProhib = nullptr, *labPot = nullptr;
  QLabel *LMemoriaOcupada = nullptr, *labMemDisp = nullptr;
  QLabel *LSesiones = nullptr, *LTotal = nullptr, *labTotSes = nullptr, *LActual = nullptr,
         *labActSes = nullptr, *LSinColocar = nullptr, *labSinColSes = nullptr;
  QLabel* labTextoGen = nullptr;
  // Clocks in timer mode: the elapsed time with a second hand, its reading beneath.
  TRelojGenerar *OvcClockTotal = nullptr, *OvcClockSesion = nullptr;
  TDGCuadritos* DGCuadritos = nullptr;
  QPushButton *BGenerar = nullptr, *BParar = nullptr, *BSigSes = nullptr, *BSalir = nullptr;
  QTimer* Timer1 = nullptr;

  void FormCreate();
  void FormClose();
  void LeeOpciones() override;
  void CargaArbol();
  void AtiendeMensajes() override;
  void RepintaCuadritos() override;
  void AplicaAsistente(const TEleccionAsistente& eleccion);

  void BGenerarClick();
  void BPararClick();
  void BSigSesClick();
  void BSalirClick();
  void Timer1Timer();
  void CBGenAvanzadaClick();
  void BConfGenAvClick();

  // The options tree as the window holds it.
  const TArbolOpciones& Arbol() const { return arbol_; }
  // Checks child `hijo` of an option as a click in the tree does.
  bool MarcaOpcion(std::string_view clave, int hijo);
  // True while a run is in progress (the window refuses to close).
  bool EnMarcha() const { return enMarcha_; }
  // The window closed because the data check failed: the data window shows the errors.
  bool CerroConErrores() const { return cerrarConErrores_; }
  const TSonidoGenerar& Sonidos() const { return *sonido_; }
  // Milliseconds between two rounds of event processing during a run.
  void PonIntervaloBombeo(int ms) { intervaloBombeo_ = ms; }

  // THostGeneracion
  void PonEtiqueta(TEtiquetaGen e, std::string_view texto) override;
  void MuestraProgreso(int pieza) override;
  void MuestraBotones(bool parar, bool saltar, bool generar, bool salir) override;
  void ArrancaRelojSesion() override;
  void ParaRelojSesion() override;
  void ArrancaRelojTotal() override;
  bool ParaRelojTotal() override;
  double RelojTotal() override;
  double RelojPausa() override;
  double RelojSesion() override;
  void Sonido(TSonidoGen s) override;
  void ParaSonido() override;
  int EligeCambios() override;
  void Parar() override;

 public slots:
  void done(int r) override;
  void reject() override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void ConstruyeArbol();
  void ActualizaMarcasArbol();
  void AlCambiarElemento(QTreeWidgetItem* item, int columna);
  void PonAvanzada(bool marcada);
  void MuestraRelojes();
  void MuestraFilaConfGen();
  void Atiende(TResultadoGenerar r);
  double Ahora() const;
  void AplicaEtiquetas();

  TServiciosGenerar servicios_;
  std::function<double()> ahora_;
  QElapsedTimer monotono_;
  THostGeneracion* hostAnterior_ = nullptr;
  TSonidoGenerar* sonido_ = nullptr;
  TArbolOpciones arbol_;
  bool sincronizando_ = false;
  bool enMarcha_ = false;
  bool cerrada_ = false;
  bool cerrarConErrores_ = false;
  double inicioTotal_ = 0, inicioSesion_ = 0, sesionParada_ = 0;
  bool sesionCorre_ = false, totalCorre_ = false;
  double totalAcumulado_ = 0;  // seconds of the runs before the one in hand
  QElapsedTimer bombeo_;
  int intervaloBombeo_ = 40;
  int oyenteConfGen_ = -1;
  static constexpr int NumEtiquetas = 12;  // TEtiquetaGen
  std::string pendientes_[NumEtiquetas];
  bool hayPendiente_[NumEtiquetas] = {};
};

// The window while it exists, null otherwise.
extern TFormGenerar* FormGenerar;

// AbreGenerar: prepares the run (the tables into the model, the run state, the incidents
// emptied), creates and translates the window, applies the assistant's choice when given,
// shows it modally and frees it; then opens a solution window when there are no errors
// and none is open, and lists the incidents of the run when there are any.
void AbreVentanaGenerar(QWidget* owner, std::string_view modo,
                        const TServiciosGenerar& servicios = {},
                        const TEleccionAsistente* asistente = nullptr);
