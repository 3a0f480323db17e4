#include "engine/ModosGeneracion.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Colocacion.h"
#include "engine/CopiaSolucion.h"
#include "engine/Eleccion.h"
#include "engine/Factibilidad.h"
#include "engine/Generar.h"
#include "engine/Numerar.h"
#include "engine/Regenera.h"
#include "files/ArchivoDatos.h"
#include "files/Config.h"
#include "files/Respaldo.h"
#include "files/modulo.h"
#include "model/Apila.h"
#include "model/AsignaClav.h"
#include "model/Bloques.h"
#include "model/Medidas.h"
#include "model/Mensajes.h"
#include "model/Modelo.h"
#include "model/TextosLibres.h"
#include "platform/FixedText.h"
#include "platform/MessageService.h"

int32_t LineasDesplazadas[TamLineasDesplazadas] = {-1};

namespace {

TEntornoGenerar entornoNulo;
TEntornoGenerar* entornoActual = nullptr;
TFuncionRegenera funcionRegenera = nullptr;

bool enMarcha = false;   // a run is in progress (no second one may start)
bool terminada = false;  // the last run reached its finish

constexpr double SegundoDia = 1.0 / 86400.0;  // one second as a date-time

// Holds the run flag for the life of a run.
class RunEnMarcha {
 public:
  RunEnMarcha() { enMarcha = true; }
  ~RunEnMarcha() { enMarcha = false; }
  RunEnMarcha(const RunEnMarcha&) = delete;
  RunEnMarcha& operator=(const RunEnMarcha&) = delete;
};

bool PiezaEnTabla(int i) {
  return Sesiones && i >= 0 && i <= UltimaSesion && i < MaxSesiones;
}

int UltimaPieza() {
  return std::min(UltimaSesion, MaxSesiones - 1);
}

bool Colocada(int i) {
  return PiezaEnTabla(i) && Sesiones[i].Posicion != -1;
}

// Real pieces (a line below MaxLineasAsig) that are unplaced, from desde to the last.
int NoColocadasDesde(int desde) {
  int n = 0;
  for (int i = std::max(desde, 0); i <= UltimaPieza(); ++i)
    if (TieneLineaReal(Sesiones[i]) && Sesiones[i].Posicion == -1) ++n;
  return n;
}

plat::MsgAnswer Mensaje(std::string_view clave, std::string_view defecto, const char* titulo,
                        plat::MsgIcon icono, plat::MsgButtons botones = plat::MsgButtons::Ok) {
  const TEsperaUsuario espera;
  return plat::showMessage(TextoGen(clave, defecto), plat::fieldView(titulo, TamTitulo), icono,
                           botones);
}

void AvisoAtencion(std::string_view clave, std::string_view defecto) {
  Mensaje(clave, defecto, TituloAtencion, plat::MsgIcon::Exclamation);
}

bool EnLineasDesplazadas(int32_t linea) {
  for (int k = 0; k < LineasDesplazadasUsadas; ++k) {
    if (LineasDesplazadas[k] == -1) return false;
    if (LineasDesplazadas[k] == linea) return true;
  }
  return false;
}

// Passes PiezaActual down over placeholders (pieces of no real line); false when the
// walk ran out.
bool SaltaMarcadores() {
  while (PiezaActual >= 0 && !TieneLineaReal(Sesiones[PiezaActual])) --PiezaActual;
  return PiezaActual >= 0;
}

// A walk never starts above the last piece (the pieces may have changed since the stop).
void AjustaInicio() {
  if (PiezaActual > UltimaPieza()) PiezaActual = UltimaPieza();
}

// The step of a walk after its block: on to the next block (true), or the end of the walk
// on a stop (false). The move walk also keeps its restart point (PiezaGuardada) on the
// next block after a stop or a skip.
bool SigueTrasBloque(bool guardaInicio) {
  if (EstadoParada == ParadaDetener) {
    AvisoNoPuedo(UltimoBloque);
    PiezaActual = BloqueAnterior(UltimoBloque);
    if (guardaInicio) PiezaGuardada = PiezaActual;
    // A block that Parar interrupted in the place walk did not fail: the restart (which
    // goes back to PiezaGuardada, this block) takes it up again rather than passing it
    // and every block like it over.
    if (!guardaInicio && ParadaUsuario && PiezaEnTabla(UltimoBloque) && !Colocada(UltimoBloque))
      UltimoBloque = -1;
    return false;
  }
  if (EstadoParada == ParadaSaltar && PiezaActual > 0) {
    PiezaActual = BloqueAnterior(PiezaActual);
    if (guardaInicio) PiezaGuardada = PiezaActual;
    EstadoParada = ParadaNinguna;
    return true;
  }
  if (EstadoParada == ParadaTrasCambio) {
    PiezaActual = BloqueAnterior(UltimoBloque);
    return false;
  }
  PiezaActual = BloqueAnterior(PiezaActual);
  return true;
}

// The place walk of "PonerTodas", "PonerNoColocadas" and "PonerDesplazadas", and of the
// review pass. True when it ran out (the driver finishes), false when it ended on a stop.
bool CaminoColocar() {
  THostGeneracion& host = HostGeneracion();
  ModoPoner = 1;
  EstadoParada = ParadaNinguna;
  const bool desplazadas = EsModo(ModoPonerDesplazadas);
  AjustaInicio();
  while (PiezaActual >= 0) {
    if (!SaltaMarcadores()) break;
    PiezaGuardada = PiezaActual;
    const TSesion& s = Sesiones[PiezaActual];
    // A block like the one that last failed (that one too) waits for the review or the
    // next run: a restart goes on below it.
    const bool comoElFallido = PiezaEnTabla(UltimoBloque) && !Colocada(UltimoBloque) &&
                               MismaForma(UltimoBloque, PiezaActual) == 1;
    if ((!desplazadas && (s.Indicadores & IndFijada)) || s.Posicion != -1 ||
        (desplazadas && !EnLineasDesplazadas(s.Linea)) || comoElFallido) {
      PiezaActual = BloqueAnterior(PiezaActual);
      continue;
    }

    UltimoBloque = PiezaActual;
    host.MuestraProgreso(PiezaActual);
    PonBloque(PiezaActual, -1);

    if (Repaso) {
      // Nothing stops the review but Parar.
      if (ParadaUsuario) {
        ParadaUsuario = 0;
        return false;
      }
      PiezaActual = BloqueAnterior(PiezaGuardada);
      EstadoParada = ParadaNinguna;
      continue;
    }
    if (!SigueTrasBloque(false)) return false;
  }
  return true;
}

// Moves the placed block of piece p elsewhere; when no other place is found the block
// goes back to its origin with its former choices of teacher and room.
void MueveBloque(int p) {
  THostGeneracion& host = HostGeneracion();
  const int origen = Sesiones[CabezaBloque(p)].Posicion;
  struct Eleccion {
    int pieza;
    int32_t profesor, aula;
  };
  std::vector<Eleccion> guardadas;
  RecorreAnillo(p, [&](int j) {
    guardadas.push_back({j, Sesiones[j].ProfesorElegido, Sesiones[j].AulaElegida});
    return true;
  });
  QuitaBloque(p);
  host.RepintaCuadritos();
  PonBloque(p, origen);
  if (Sesiones[p].Posicion == -1) {
    for (const Eleccion& e : guardadas) {
      Sesiones[e.pieza].ProfesorElegido = e.profesor;
      Sesiones[e.pieza].AulaElegida = e.aula;
    }
    ColocaBloque(p, origen);
    host.RepintaCuadritos();
  }
}

// The move walk of "MoverNoCondic" and "MoverMarcadas". True when it ran out.
bool CaminoMover(bool marcadas) {
  THostGeneracion& host = HostGeneracion();
  ModoPoner = 0;
  EstadoParada = ParadaNinguna;
  AjustaInicio();
  while (PiezaActual >= 0) {
    if (!SaltaMarcadores()) break;
    PiezaGuardada = PiezaActual;
    const TSesion& s = Sesiones[PiezaActual];
    const bool pasa = marcadas ? (!(s.Indicadores & IndMarcada) || s.Posicion == -1)
                               : (s.Posicion == -1 || (s.Indicadores & IndFijada) ||
                                  CumpleCondicionesPieza(PiezaActual) == 1);
    if (pasa) {
      --PiezaActual;
      continue;
    }

    UltimoBloque = PiezaActual;
    host.MuestraProgreso(PiezaActual);
    MueveBloque(PiezaActual);

    if (!SigueTrasBloque(true)) return false;
  }
  return true;
}

// The held session of the edited-session modes, when it names a piece.
bool PiezaEditadaValida(int pieza) {
  return PiezaEnTabla(pieza) && TieneLineaReal(Sesiones[pieza]);
}

// While a run places sessions, the cell of every free text in the timetable is closed to
// its teacher, group and room, as a prohibited cell is: a text the user kept stays where
// it is, and nothing is placed over it. The grids are given back as they were when the
// run stops or ends.
class CeldasDeTextos {
 public:
  CeldasDeTextos() {
    if (!TextosLibres) return;
    const int semana = SlotsSemana(), medias = MediasDia();
    for (int32_t i = 0; i < MaxTextosLibres; ++i) {
      const TTextoLibre& t = TextosLibres[i];
      if (t.Posicion < 0 || t.Posicion >= semana) continue;
      for (int k = 0; k < UnidadPieza(); ++k) {
        const int celda = t.Posicion + k;
        if (celda >= semana || celda / medias != t.Posicion / medias) break;
        Cierra(Profesores, MaxProfesores, t.Profesor, celda);
        Cierra(Grupos, MaxGrupos, t.Grupo, celda);
        Cierra(Aulas, MaxAulas, t.Aula, celda);
      }
    }
    if (!cerradas_.empty()) OlvidaCachesMotor();
  }
  ~CeldasDeTextos() {
    for (auto it = cerradas_.rbegin(); it != cerradas_.rend(); ++it) *it->first = it->second;
    if (!cerradas_.empty()) OlvidaCachesMotor();
  }
  CeldasDeTextos(const CeldasDeTextos&) = delete;
  CeldasDeTextos& operator=(const CeldasDeTextos&) = delete;

 private:
  void Cierra(TEntidad* tabla, int32_t max, int32_t indice, int celda) {
    if (!tabla || !EsIndiceValido(indice, max) || tabla[indice].id == Ninguno) return;
    char& c = tabla[indice].CuadroHorario[celda];
    cerradas_.push_back({&c, c});
    c = 'z';
  }
  std::vector<std::pair<char*, char>> cerradas_;
};

}  // namespace

// ---------------------------------------------------------------------------------

void TEntornoGenerar::SalvarDatos() {
  EscribeDatos();
}

void PonEntornoGenerar(TEntornoGenerar* entorno) {
  entornoActual = entorno;
}

TEntornoGenerar& EntornoGenerar() {
  return entornoActual ? *entornoActual : entornoNulo;
}

bool EntornoGenerarInstalado() {
  return entornoActual != nullptr;
}

void PonRegenera(TFuncionRegenera regenera) {
  funcionRegenera = regenera;
}

// ---------------------------------------------------------------------------------

void PreparaGenerar(std::string_view modo) {
  TEntornoGenerar& entorno = EntornoGenerar();
  entorno.LeerTablas();
  ReiniciaCachesMinimoProf();
  OlvidaCachesMotor();
  entorno.EscribirAsig();
  IniciaAzar();
  PonModoGeneracion(modo);
  UltimoBloque = -1;
  PreguntarComprobar = modo == ModoPonerTodas;
  VaciaIncidencias();
}

void IniciaEstadoGeneracion() {
  EstadoParada = ParadaNinguna;
  MemoriaOcupada = 0;
  Repaso = 0;
  PiezaActual = PiezaGuardada = UltimaSesion;
  PiezaEditadaGen = SesionEditada;
  terminada = false;
  if (DataMod && !DataMod->TablaConfGen.isOpen()) DataMod->TablaConfGen.open();
}

void CierraGeneracion() {
  ClavesPendientes = true;
  if (DataMod) DataMod->TablaConfGen.close();
}

void LeePesosConfGen() {
  if (!DataMod) return;
  plat::Cursor& t = DataMod->TablaConfGen;
  if (!t.isOpen()) return;
  if (t.isEmpty()) {
    PesoHuecos = PesoProhib = PesoPrefer = PesoPonder = PesoAlter = 0;
    return;
  }
  PesoHuecos = t.field("HUECOS").asInt();
  PesoProhib = t.field("PROHIB").asInt();
  PesoPrefer = t.field("PREFER").asInt();
  PesoPonder = t.field("PONDER").asInt();
  PesoAlter = t.field("ALTER").asInt();
}

// ---------------------------------------------------------------------------------

TResultadoGenerar EjecutaGeneracion() {
  if (enMarcha) return TResultadoGenerar::Sigue;
  const RunEnMarcha run;
  // The total clock counts the run, from here to every return.
  struct RelojDelRun {
    RelojDelRun() { HostGeneracion().ArrancaRelojTotal(); }
    ~RelojDelRun() { HostGeneracion().ParaRelojTotal(); }
  } const reloj;
  const TOrdenEnCurso orden;  // no timed backup while the run works
  terminada = false;
  THostGeneracion& host = HostGeneracion();
  host.ParaSonido();
  MarcaParada = 0.0;
  ParadaUsuario = 0;
  host.MuestraBotones(true, true, false, false);
  PiezaActual = PiezaGuardada;
  host.RepintaCuadritos();
  const bool nueva = EstadoParada == ParadaNinguna;
  if (nueva) PiezaActual = UltimaSesion;

  if (EsModo(ModoPonerTodas)) {
    if (nueva) return PreparaTodas();
    ColocaTodas();  // the run resumes
    return TResultadoGenerar::Sigue;
  }
  if (nueva) {
    if (!Reorganiza()) return TResultadoGenerar::Cerrar;
    // The rebuild may have changed the pieces: the walk starts at the new top.
    PiezaActual = UltimaSesion;
  }
  const CeldasDeTextos textos;  // the texts the user chose to keep, and any other
  if (EsModo(ModoPonerNoColocadas))
    ColocaNoColocadas();
  else if (EsModo(ModoPonerEditada))
    ColocaEditada(PiezaEditadaGen);
  else if (EsModo(ModoPonerDesplazadas))
    ColocaDesplazadas();
  else if (EsModo(ModoMoverNoCondic))
    MueveNoCondic();
  else if (EsModo(ModoMoverMarcadas))
    MueveMarcadas();
  else if (EsModo(ModoMoverEditada))
    MueveEditada(PiezaEditadaGen);
  return TResultadoGenerar::Sigue;
}

void SaltaSesion() {
  HostGeneracion().MuestraBotones(false, false, true, true);
  EstadoParada = ParadaSaltar;
}

void SalirGeneracion() {
  HostGeneracion().ParaSonido();
  PiezaEditadaGen = -1;
}

TResultadoGenerar TickGeneracion() {
  THostGeneracion& host = HostGeneracion();
  const double pausa = (ModoPoner == 0 ? 1 : std::max(SegundosParada, 0)) * SegundoDia;
  // After the finish only Salir is left: a late tick must not offer Generar again.
  if (!terminada && MinutosPorSesion > 0 &&
      host.RelojSesion() > MinutosPorSesion * 60.0 * SegundoDia)
    SaltaSesion();
  if (!enMarcha && ParadaUsuario == 0 && MarcaParada != 0.0 &&
      host.RelojPausa() - MarcaParada > pausa) {
    MarcaParada = 0.0;
    EstadoParada = ParadaDetener;
    return EjecutaGeneracion();
  }
  return TResultadoGenerar::Sigue;
}

bool GeneracionTerminada() {
  return terminada;
}

// ---------------------------------------------------------------------------------

TResultadoGenerar PreparaTodas() {
  THostGeneracion& host = HostGeneracion();
  if (SolucionModificada) {
    const plat::MsgAnswer r =
        Mensaje("SSolucActModif", "Soluci\xF3n actual han sido modificada. \xBFSalvar?",
                TituloAdvertencia, plat::MsgIcon::Exclamation, plat::MsgButtons::YesNoCancel);
    if (r == plat::MsgAnswer::Cancel) {
      host.MuestraBotones(false, false, true, true);
      return TResultadoGenerar::Sigue;
    }
    if (r == plat::MsgAnswer::Yes) EntornoGenerar().SalvarDatos();
  }
  Regenerando = 0;
  Repaso = 0;
  // A run the preparation stops (its keys, the data check, the stacking) must not cost
  // the timetable the user had: it goes back as it was, free texts included.
  TCopiaSolucion copia;
  const bool copiada = copia.Toma(std::min(UltimaSesion, MaxSesiones - 1), true);
  const bool enMemoria = SolucionEnMemoria;
  auto devuelve = [&] {
    if (!copiada) return;
    copia.Restaura();
    SolucionEnMemoria = enMemoria;
    AvisosDatos().PoneTitulo();
  };
  SolucionEnMemoria = true;
  AvisosDatos().PoneTitulo();
  if (UsarMediasHoras) {
    NivelContigDeseado = 2;
    NivelContigObligado = 0;
  }
  ClavesPendientes = true;
  IniciaSesiones(1);
  if (!AsignaClav()) {
    devuelve();
    return TResultadoGenerar::Sigue;
  }
  ClavesPendientes = false;
  ComprobacionCancelada = false;
  if (!Numerar()) {
    devuelve();
    ClavesPendientes = true;
    // Cancelled at its question: the window stays, ready to start again.
    if (ComprobacionCancelada) {
      host.MuestraBotones(false, false, true, true);
      return TResultadoGenerar::Sigue;
    }
    return TResultadoGenerar::CerrarConErrores;
  }
  if (!Apila()) {
    devuelve();
    ClavesPendientes = true;
    return TResultadoGenerar::Cerrar;
  }
  SolucionAlDia = 1;
  PiezaActual = UltimaSesion;
  ColocaTodas();
  ClavesPendientes = true;
  return TResultadoGenerar::Sigue;
}

int Reorganiza() {
  Regenerando = 1;
  if (!SolucionEnMemoria) {
    AvisoAtencion("SNoHaySoluc", "No hay soluci\xF3n en memoria.");
    return 0;
  }
  if (NumLineasAsig < 1) {
    Mensaje("SNoHayAsig", "No hay asignaturas para colocar.", TituloAtencion, plat::MsgIcon::Stop);
    return 0;
  }
  if (EsModo(ModoPonerNoColocadas) || EsModo(ModoPonerTodas)) {
    bool hayTextos = false;
    for (int i = 0; i < MaxTextosLibres && !hayTextos; ++i)
      hayTextos = TextosLibres[i].Posicion != -1;
    if (hayTextos) {
      const plat::MsgAnswer r =
          Mensaje("SHayTextosLibres",
                  "Esta soluci\xF3n contiene textos libres. \xBF"
                  "Conservarlos?",
                  TituloAdvertencia, plat::MsgIcon::Question, plat::MsgButtons::YesNoCancel);
      if (r == plat::MsgAnswer::Cancel) return 0;
      if (r == plat::MsgAnswer::No)
        for (int i = 0; i < MaxTextosLibres; ++i) LimpiaTextoLibre(TextosLibres[i]);
    }
  }
  const bool automatica = ReorganizacionAuto;
  ReorganizacionAuto = false;
  const int r = funcionRegenera ? funcionRegenera() : Regenera();
  ReorganizacionAuto = automatica;
  return r;
}

void ColocaTodas() {
  if (!CaminoColocar()) return;
  Repasa();
  Termina();
}

void ColocaNoColocadas() {
  if (CaminoColocar()) Termina();
}

void ColocaDesplazadas() {
  if (CaminoColocar()) Termina();
}

void MueveNoCondic() {
  if (CaminoMover(false)) Termina();
}

void MueveMarcadas() {
  if (CaminoMover(true)) Termina();
}

void ColocaEditada(int pieza) {
  THostGeneracion& host = HostGeneracion();
  ModoPoner = 1;
  // A restart after a stop must let the search run.
  EstadoParada = ParadaNinguna;
  if (!PiezaEditadaValida(pieza)) {
    AvisoAtencion("SNoSesEdit", "No hay sesi\xF3n editada");
    host.Parar();
    return;
  }
  if (Sesiones[pieza].Posicion != -1) {
    const int32_t linea = Sesiones[pieza].Linea;
    int gemela = -1;
    for (int i = 0; i <= UltimaPieza() && gemela < 0; ++i)
      if (Sesiones[i].Linea == linea && Sesiones[i].Posicion == -1) gemela = i;
    if (gemela < 0) {
      AvisoAtencion("SSesEditColoc", "La sesi\xF3n editada ya est\xE1 colocada");
      host.Parar();
      return;
    }
    pieza = gemela;
  }
  host.MuestraProgreso(pieza);
  PonBloque(pieza, -1);
  if (EstadoParada == ParadaDetener) {
    AvisoNoPuedo(pieza);
    ParadaUsuario = 1;
    return;
  }
  Termina();
}

void MueveEditada(int pieza) {
  THostGeneracion& host = HostGeneracion();
  ModoPoner = 0;
  EstadoParada = ParadaNinguna;
  if (!PiezaEditadaValida(pieza)) {
    AvisoAtencion("SNoSesEdit", "No hay sesi\xF3n editada");
    host.Parar();
    return;
  }
  if (Sesiones[pieza].Posicion == -1) {
    AvisoAtencion("SSesEditnoColoc", "La sesi\xF3n editada no est\xE1 colocada");
    host.Parar();
    return;
  }
  host.MuestraProgreso(pieza);
  MueveBloque(pieza);
  if (EstadoParada == ParadaDetener) {
    AvisoNoPuedo(pieza);
    ParadaUsuario = 1;
    return;
  }
  Termina();
}

void Repasa() {
  if (NoColocadasDesde(0) > UltimaSesion / 10) return;
  HostGeneracion().MuestraBotones(true, false, false, false);
  PiezaActual = UltimaSesion;
  Repaso = 1;
  const int8_t potencia = Potencia;
  Potencia = 1;
  CaminoColocar();
  Repaso = 0;
  Potencia = potencia;
}

void Termina() {
  THostGeneracion& host = HostGeneracion();
  host.Sonido(TSonidoGen::Eureka);
  host.PonEtiqueta(TEtiquetaGen::ActSes, "0");
  host.PonEtiqueta(TEtiquetaGen::MemDisp, "1048576");
  int sinColocar = 0;
  for (int i = 0; i <= UltimaPieza(); ++i) {
    TSesion& s = Sesiones[i];
    if (!TieneLineaReal(s) || s.Posicion != -1) continue;
    ++sinColocar;
    if (s.Aula == Indeterminado) s.AulaElegida = Ninguno;
    if (s.Profesor == Indeterminado) s.ProfesorElegido = Ninguno;
  }
  host.PonEtiqueta(TEtiquetaGen::SinColSes, std::to_string(sinColocar));
  host.PonEtiqueta(TEtiquetaGen::TextoGen, " \n* * *   F I N   * * * ");
  MarcaParada = 0.0;
  SolucionEnMemoria = true;
  SolucionModificada = true;
  terminada = true;
  CopiaRespaldo();
  host.MuestraBotones(false, false, false, true);
}

void MuestraProgresoGen(int pieza) {
  THostGeneracion& host = HostGeneracion();
  host.PonEtiqueta(TEtiquetaGen::TotSes, std::to_string(UltimaSesion + 1));
  host.PonEtiqueta(TEtiquetaGen::ActSes, std::to_string(pieza + 1));
  host.PonEtiqueta(TEtiquetaGen::CombEncontradas, "0");
  // "PonerTodas" has not reached the pieces below the one in hand yet.
  const int sinColocar =
      EsModo(ModoPonerTodas) ? pieza + NoColocadasDesde(pieza + 1) : NoColocadasDesde(0);
  host.PonEtiqueta(TEtiquetaGen::SinColSes, std::to_string(sinColocar));
  std::string texto =
      Repaso == 1   ? TextoGen("SRepasando1", "*\n * *   R E P A S A N D O   1  * *\n")
      : Regenerando ? TextoGen("SRegenerando", "*\n * *   R E G E N E R A N D O   * *\n")
                    : TextoGen("Sgenerando", "*\n * *     G E N E R A N D O     * *\n");
  texto += "* ";
  if (PiezaEnTabla(pieza)) {
    char desc[TamDescripcion];
    texto += DescribeSesion(Sesiones[pieza], desc);
  }
  texto += "  *\n*";
  host.PonEtiqueta(TEtiquetaGen::TextoGen, texto);
}

int CumpleCondicionesPieza(int pieza) {
  if (!PiezaEnTabla(pieza)) return 0;
  // The tests take the block's slot (its head's) and find each piece's own from it.
  const int s = Sesiones[CabezaBloque(pieza)].Posicion;
  const int pref = CumplePreferencias(pieza, s, NivelPrefDeseado);
  if (pref == 2) return 1;
  if (!CumplePonderacion(pieza, s, NivelPonderDeseado)) return 0;
  if (GradoAlternancia(pieza, s, NivelAlterObligado) < NivelAlterObligado) return 0;
  if (!CumpleContiguidad(pieza, s, 'd')) return 0;
  if (!pref) return 0;
  if (!CumpleMinimoProfesor(-1, pieza, s, MinimoSesionesProf)) return 0;
  return 1;
}

// ---------------------------------------------------------------------------------

TResultadoGenerar GeneraSinVentana(std::string_view modo, std::optional<uint32_t> semilla,
                                   int* paradas) {
  PreparaGenerar(modo);
  if (semilla) SiembraAzar(*semilla);
  IniciaEstadoGeneracion();
  int reanudaciones = 0;
  TResultadoGenerar r = EjecutaGeneracion();
  // Every resume goes on below the block that stopped the run, so the walk ends; the
  // bound only guards against a run that would not move on.
  const int tope = 2 * (std::max(UltimaSesion, 0) + 2);
  while (r == TResultadoGenerar::Sigue && !terminada && ParadaUsuario == 0 &&
         EstadoParada == ParadaDetener && reanudaciones < tope) {
    ++reanudaciones;
    MarcaParada = 0.0;
    EstadoParada = ParadaDetener;
    r = EjecutaGeneracion();
  }
  if (paradas) *paradas = reanudaciones;
  return r;
}
