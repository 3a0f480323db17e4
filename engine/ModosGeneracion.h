// The generation run: what AbreGenerar prepares, the work of the generation window's
// buttons and of its one-second timer, and the seven run modes with their drivers.
//
// A run is started by the button Generar (EjecutaGeneracion) or by the timer's automatic
// resume (TickGeneracion). "PonerTodas" prepares the sessions (PreparaTodas); every other
// mode rebuilds them to match the data (Reorganiza). A driver then walks the pieces from
// the top of the stack down, hands every block that needs work to PonBloque and, after
// each block, reads EstadoParada: 0 go on, 1 stop, 2 skip the block, 3 stop after an
// applied change set. A run that reaches its end finishes with Termina (sound, banner
// "F I N", the choices of unplaced pieces cleared, the backup copy).
//
// The window owns its widgets; it calls these functions from its handlers and acts on
// what EjecutaGeneracion answers (close, or close and show the errors). Everything the
// engine shows goes through the generation host (model/Generar.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The seven mode words.
inline constexpr std::string_view ModoPonerTodas = "PonerTodas";
inline constexpr std::string_view ModoPonerNoColocadas = "PonerNoColocadas";
inline constexpr std::string_view ModoPonerEditada = "PonerEditada";
inline constexpr std::string_view ModoPonerDesplazadas = "PonerDesplazadas";
inline constexpr std::string_view ModoMoverNoCondic = "MoverNoCondic";
inline constexpr std::string_view ModoMoverMarcadas = "MoverMarcadas";
inline constexpr std::string_view ModoMoverEditada = "MoverEditada";

// The subject lines whose sessions the last manual placement took out without putting
// them back, -1 ends (the placement report fills it; "PonerDesplazadas" places them).
inline constexpr int TamLineasDesplazadas = 205;
inline constexpr int LineasDesplazadasUsadas = 200;  // the entries the walk looks at
extern int32_t LineasDesplazadas[TamLineasDesplazadas];

// ---------------------------------------------------------------------------------
// What the run asks of the other windows. The data window and the main window install
// their own; without one the tables are not read (the model is taken as it stands) and
// the save command writes the current data file.
class TEntornoGenerar {
 public:
  virtual ~TEntornoGenerar() = default;
  // TMarcoDatos::LeerTablas: every data table into the model.
  virtual void LeerTablas() {}
  // TMarcoDatos::EscribirAsig (the subject-line table from the model); the data window
  // shows its lines again on the tab the user was on.
  virtual void EscribirAsig() {}
  // TMainForm::MSalvarDatosClick: the save command.
  virtual void SalvarDatos();
};
void PonEntornoGenerar(TEntornoGenerar* entorno);  // null: the default above
TEntornoGenerar& EntornoGenerar();
// Whether a window installed its own (the program's start checks it).
bool EntornoGenerarInstalado();

// The rebuild Reorganiza runs: Regenera (model/Regenera.h) unless another is set; the
// tests of the drivers set one that keeps their hand-made pieces. 1 when the sessions
// match the data afterwards, 0 when it failed.
using TFuncionRegenera = int (*)();
void PonRegenera(TFuncionRegenera regenera);  // null: Regenera

// ---------------------------------------------------------------------------------
// Opening and closing the generation window

// AbreGenerar before the window shows: the tables into the model, the caches of the
// teacher-minimum test emptied, the subject-line table rewritten, the random numbers
// seeded from the host's clock, the mode word, UltimoBloque -1, PreguntarComprobar
// (set only for "PonerTodas"), and the incidents of the last run emptied.
void PreparaGenerar(std::string_view modo);

// The run state the window's creation sets: EstadoParada 0, MemoriaOcupada 0, Repaso 0,
// PiezaActual and PiezaGuardada at the top of the stack, PiezaEditadaGen the held
// session; the weight sets' table opened when a data module exists.
void IniciaEstadoGeneracion();

// The window's close: ClavesPendientes set again (the next run assigns the keys anew),
// the weight sets' table closed.
void CierraGeneracion();

// The five weights from the current row of the weight sets' table (HUECOS, PROHIB,
// PREFER, PONDER, ALTER as integers; all 0 when the table is empty). Nothing when no
// data module exists or the table is closed. The window reads them with its options.
void LeePesosConfGen();

// ---------------------------------------------------------------------------------
// Buttons and timer

// What the window does once EjecutaGeneracion (or the timer) returns.
enum class TResultadoGenerar {
  Sigue,             // the window stays open
  Cerrar,            // the window closes
  CerrarConErrores,  // the window closes and the data window opens on its errors
};

// The button Generar (and the timer's resume): a new run of the mode, or the restart of
// a stopped one (EstadoParada above 0). Does nothing while a run is in progress.
TResultadoGenerar EjecutaGeneracion();

// The button Saltar Sesion (and the per-session time limit): the current block is
// skipped; Generar and Salir are shown.
void SaltaSesion();

// The button Salir: the sound stops and the held session is forgotten.
void SalirGeneracion();

// The window's one-second timer, with the clocks of the host: the per-session time limit
// (MinutosPorSesion minutes on the session clock; 0 none) skips the block, and a run that
// stopped by itself resumes once the total clock is more than the pause past the stop
// (SegundosParada seconds in the place modes, one second in the move modes). Returns
// what the resumed run answers, Sigue when nothing resumed.
TResultadoGenerar TickGeneracion();

// True from the finish of a run (Termina) until the next run starts.
bool GeneracionTerminada();

// ---------------------------------------------------------------------------------
// Preparation and drivers (members of the generation window; they work on the run state
// of model/Generar.h)

// "PonerTodas": asks to save a modified solution, empties the solution, assigns the
// keys, numbers (with the data check) and stacks the sessions, then ColocaTodas. When
// the keys, the check or the stacking stop it, the timetable (free texts included) is
// put back as it was.
TResultadoGenerar PreparaTodas();
// The rebuild of every other mode: 1 when the sessions were rebuilt, 0 when refused
// (no solution, no subject lines, Cancel on the free texts) or failed.
int Reorganiza();

void ColocaTodas();        // the place walk, then the review pass and the finish
void ColocaNoColocadas();  // the place walk over unplaced, unfixed blocks
void ColocaDesplazadas();  // the place walk over the blocks of LineasDesplazadas
void MueveNoCondic();      // the move walk over pieces that break a condition
void MueveMarcadas();      // the move walk over marked pieces
void ColocaEditada(int pieza);
void MueveEditada(int pieza);

// The review pass after the walk of "PonerTodas": when at most UltimaSesion / 10 real
// pieces stay unplaced, the unplaced blocks are tried again at Potencia 1; a block that
// fails or is skipped never stops the pass; Parar ends it.
void Repasa();

// The finish: sound, counters, banner " \n* * *   F I N   * * * ", the teacher and room
// choices of unplaced "*" pieces cleared, the solution marked as in memory and modified,
// the backup copy (<current folder>/<NombreRespaldo>.DAT), Salir alone shown.
void Termina();

// Counters and running banner of the block in hand, written through the host's labels:
// the body of the host's MuestraProgreso, which a window implements by calling this.
void MuestraProgresoGen(int pieza);

// 1 when the piece, standing at its slot, meets its conditions as "MoverNoCondic" tests
// them (a cell marked "o" keeps it; else ponderacion, alternation, no gap, preferences
// and the teacher minimum must all hold).
int CumpleCondicionesPieza(int pieza);

// ---------------------------------------------------------------------------------
// A run without a window (benchmark, tests): PreparaGenerar, the run state of a new
// window, then EjecutaGeneracion, resumed at once after every stop by itself as the
// timer would after its pause, until the run finishes or stops for good. The seed,
// when given, replaces the host's clock. Returns the last answer of EjecutaGeneracion;
// paradas, when given, receives the number of automatic resumes.
TResultadoGenerar GeneraSinVentana(std::string_view modo,
                                   std::optional<uint32_t> semilla = std::nullopt,
                                   int* paradas = nullptr);
