// The generator's settings and run state, the host it runs in, the lookup of its texts
// and its random numbers.
//
// The settings are filled by the generation window before every block (LeeOpciones)
// and live for the whole program run; the run state is shared by the run modes, the
// per-block step and the search. The engine reaches its window only through the host
// (THostGeneracion): the message pump, the progress grid, the labels, the buttons, the
// clocks, the sounds and the choice among change sets. The window implements the host;
// the benchmark runs with the null host and the tests with a scripted one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/OpcionesGeneracion.h"

// ---------------------------------------------------------------------------------
// Run state

// What the window's buttons and the engine ask of the run.
inline constexpr int32_t ParadaNinguna = 0;     // run
inline constexpr int32_t ParadaDetener = 1;     // stop
inline constexpr int32_t ParadaSaltar = 2;      // skip the current block
inline constexpr int32_t ParadaTrasCambio = 3;  // stop after a chosen change set was applied
extern int32_t EstadoParada;

// PiezaActual at or below this marks a search that was abandoned (stop, or no memory).
inline constexpr int32_t PiezaAbandonada = -111;

inline constexpr int TamModoGeneracion = 21;
extern char ModoGeneracion[TamModoGeneracion];  // the mode word of the current run
extern int32_t PiezaActual;                     // where the walk stands
extern int32_t PiezaGuardada;                   // where a restart resumes
extern int32_t UltimoBloque;     // the piece last handed to PonBloque; -1 at AbreGenerar
extern int32_t ModoPoner;        // 1 place modes, 0 move modes
extern int32_t Repaso;           // 1 during the review pass
extern int32_t Regenerando;      // 1 when the run began with a rebuild
extern int32_t ParadaUsuario;    // 1: stopped by the user, no automatic resume
extern double MarcaParada;       // pause-clock reading of a stop by itself; 0 none
extern int32_t PiezaEditadaGen;  // the held piece of the edited-session modes
extern int32_t MemoriaOcupada;   // the search's memory counter (shown x 100)

// Caches of the teacher-minimum test, one entry per teacher slot (-1 not yet known);
// ReiniciaCachesMinimoProf sizes them to MaxProfesores and empties them (AbreGenerar).
extern std::vector<int32_t> HorasClaseProfCache;
extern std::vector<int32_t> DiasSinMinimoProf;
void ReiniciaCachesMinimoProf();

// 1 when the mode word is the given one (compared exactly).
bool EsModo(std::string_view modo);
void PonModoGeneracion(std::string_view modo);

// ---------------------------------------------------------------------------------
// The host: what the engine asks of the generation window

// The labels the engine writes.
enum class TEtiquetaGen {
  Pot,              // labPot: depth being tried
  Pond,             // labPond
  Alter,            // labAlter
  Contig,           // labContig
  Prefer,           // labPrefer
  Prohib,           // labProhib
  TextoGen,         // labTextoGen: the banner
  CombEncontradas,  // labCombEncontradas
  TotSes,           // labTotSes
  ActSes,           // labActSes
  SinColSes,        // labSinColSes
  MemDisp,          // labMemDisp
};

enum class TSonidoGen { Eureka, NoPuedo };  // ".\eureka.wav", ".\nopuedo.wav"

// What the change-set list answers: a row to apply, none, or stop the run.
inline constexpr int CambioNinguno = -1;
inline constexpr int CambioParar = -2;

class THostGeneracion {
 public:
  virtual ~THostGeneracion() = default;

  // TFormGenerar::AtiendeMensajes: the run yields here once per candidate slot; the
  // buttons and the timer may change EstadoParada meanwhile. A host may throttle the
  // processing of events by time.
  virtual void AtiendeMensajes() {}
  // TFormGenerar::LeeOpciones: the settings from the window into the globals, before
  // every block.
  virtual void LeeOpciones() {}
  // Invalidates the progress grid after the timetable changed.
  virtual void RepintaCuadritos() {}
  // Writes a label and repaints it at once.
  virtual void PonEtiqueta(TEtiquetaGen, std::string_view) {}
  // Counters and running banner of the block in hand (MuestraProgreso).
  virtual void MuestraProgreso(int /*pieza*/) {}
  // Buttons: Parar and Saltar Sesion while a block is in hand, Generar and Salir after
  // a stop.
  virtual void MuestraBotones(bool /*parar*/, bool /*saltar*/, bool /*generar*/, bool /*salir*/) {}
  // The per-block clock: started at the entry of PonBloque, stopped at every exit.
  virtual void ArrancaRelojSesion() {}
  virtual void ParaRelojSesion() {}
  // The total clock ("Tiempo total") counts the run only: it runs while a run (or its
  // resume) is in hand and stands while the run waits for the user's answer, after a
  // stop and after the finish. ParaRelojTotal answers whether it was running.
  virtual void ArrancaRelojTotal() {}
  virtual bool ParaRelojTotal() { return false; }
  // The total clock's reading (a date-time in days).
  virtual double RelojTotal() { return 0.0; }
  // A clock that runs from the window's creation whatever the run does (a date-time in
  // days, never 0 once running): MarcaParada and the pause before an automatic resume are
  // read on it.
  virtual double RelojPausa() { return 0.0; }
  // The current time in whole seconds, to seed the random numbers.
  virtual int64_t Segundos();
  virtual void Sonido(TSonidoGen) {}  // asynchronous and looping
  virtual void ParaSonido() {}
  // The change-set list over rows 0 .. NumCombinaciones - 1: the row chosen,
  // CambioNinguno or CambioParar.
  virtual int EligeCambios() { return 0; }
  // TFormGenerar::BPararClick: the run stops as if Parar had been pressed. A window
  // also swaps its buttons and stops its session clock; it calls this first.
  virtual void Parar();
  // The per-block clock's reading (a date-time in days), for the time limit per block.
  virtual double RelojSesion() { return 0.0; }
};

// The host in use; never null (a null host, doing nothing, until one is set).
THostGeneracion& HostGeneracion();
// Sets the host (null: back to the null host). Returns the previous one or null.
THostGeneracion* PonHostGeneracion(THostGeneracion* host);

// The null host, for the benchmark and for runs without a window.
THostGeneracion& HostNulo();

// While it lives the host's total clock stands: the run waits for the user's answer.
class TEsperaUsuario {
 public:
  TEsperaUsuario();
  ~TEsperaUsuario();
  TEsperaUsuario(const TEsperaUsuario&) = delete;
  TEsperaUsuario& operator=(const TEsperaUsuario&) = delete;

 private:
  bool corria_;
};

// ---------------------------------------------------------------------------------
// Texts

// The message of a key with its default, each "\n" pair of a translated text turned
// into a blank and a line feed (the banners of the run and the lines of the placement
// report).
std::string TextoGen(std::string_view clave, std::string_view defecto);

// ---------------------------------------------------------------------------------
// Random numbers: one run-time generator; the same seed and settings give the same
// timetable.

// Seeds from the host's clock in whole seconds.
void IniciaAzar();
void SiembraAzar(uint32_t semilla);
// The next pseudo-random number (0 .. 2^31 - 1) modulo n; 0 when n is 0 or less.
int Azar(int n);
