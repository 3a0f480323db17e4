#include "editing/Edicion.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/Error.h"
#include "model/Apila.h"
#include "model/AsignaClav.h"
#include "model/Bloques.h"
#include "model/Combinaciones.h"
#include "model/Entorno.h"
#include "model/Mensajes.h"
#include "model/TextosLibres.h"
#include "platform/FixedText.h"
#include "platform/MessageService.h"

namespace {

FabricaInformeColocacion fabricaInforme;
TVentanaSolucion* ventanaSolucion = nullptr;

bool EsTablaEntidad(const TEntidad* tabla) {
  return tabla && (tabla == Grupos || tabla == Profesores || tabla == Aulas);
}

int SlotCelda(int dia, int media) {
  return dia * 2 * NumHoras + media;
}

// A piece index that names a piece of the table.
bool EsPieza(int32_t i) {
  return Sesiones && i >= 0 && i <= UltimaSesion && i < MaxSesiones;
}

// The piece in the first layer of the entity's cell at the slot, -1 when none.
int PiezaEnSlot(const TEntidad* tabla, int indice, int slot) {
  if (!EsTablaEntidad(tabla) || !EnRango(indice, MaxEntidades(tabla))) return -1;
  const int32_t* o = tabla[indice].Ocupacion;
  if (!o || slot < 0 || slot >= SlotsSemana()) return -1;
  return EsPieza(o[slot]) ? o[slot] : -1;
}

int PiezaEnCelda(const TEntidad* tabla, int indice, int dia, int media) {
  return PiezaEnSlot(tabla, indice, SlotCelda(dia, media));
}

template <class F>
void ParaCadaMiembro(int pieza, F&& f) {
  RecorreAnillo(pieza, [&](int j) {
    f(Sesiones[j]);
    return true;
  });
}

// Calls f for the first member of each subject line present in the piece's ring, so
// that a session of several pieces counts once.
template <class F>
void ParaCadaLineaDelAnillo(int pieza, F&& f) {
  std::vector<int32_t> lineas;
  std::vector<int> primeras;
  RecorreAnillo(pieza, [&](int j) {
    const int32_t l = Sesiones[j].Linea;
    for (int32_t visto : lineas)
      if (visto == l) return true;
    lineas.push_back(l);
    primeras.push_back(j);
    return true;
  });
  for (int j : primeras) f(j);
}

// The pool row of a "*" piece when it is a row in use.
TAsigProf* FilaBolsaValida(const TSesion& s) {
  if (!AsigProfs || !EsIndiceValido(s.FilaBolsa, MaxAsigProfs)) return nullptr;
  TAsigProf& fila = AsigProfs[s.FilaBolsa];
  return fila.id == Ninguno ? nullptr : &fila;
}

// Whether a placed piece of the piece's line outside its ring has the same chosen teacher.
bool OtraConMismoElegido(int pieza) {
  const TSesion& s = Sesiones[pieza];
  for (int j = 0; j <= UltimaSesion && j < MaxSesiones; ++j) {
    if (j == pieza) continue;
    const TSesion& o = Sesiones[j];
    if (o.Posicion < 0 || o.Linea != s.Linea || o.ProfesorElegido != s.ProfesorElegido) continue;
    if (MismoBloque(j, pieza)) continue;
    return true;
  }
  return false;
}

// The slot of the pool's teacher entry that the piece's chosen teacher has, or null.
uint8_t* AsignadosDelElegido(int pieza) {
  TSesion* s = Sesion(pieza);
  if (!EsPieza(pieza) || !s || !TieneLineaReal(*s) || s->Profesor != Indeterminado) return nullptr;
  if (!EsIndiceValido(s->ProfesorElegido, MaxProfesores)) return nullptr;
  TAsigProf* fila = FilaBolsaValida(*s);
  if (!fila) return nullptr;
  for (int k = 0; k < 10; ++k)
    if (fila->Profesores[k] == s->ProfesorElegido) return &fila->Asignados[k];
  return nullptr;
}

bool LineasVacias(const TTextoLibre& t) {
  for (const auto& l : t.Lineas)
    if (l[0] != 0) return false;
  return true;
}

void CopiaIndicador(const TEntidad* tabla, int indice, int dia, int media, uint8_t bit) {
  const int s = PiezaEnCelda(tabla, indice, dia, media);
  if (s < 0) return;
  const uint8_t b = Sesiones[s].Indicadores & bit;
  const int semana = SlotsSemana();
  for (int c = 0; c < semana; ++c) {
    const int p = PiezaEnSlot(tabla, indice, c);
    if (p < 0) continue;
    ParaCadaMiembro(p, [b](TSesion& m) {
      m.Indicadores = static_cast<uint8_t>((m.Indicadores & IndTrabajo) | b);
    });
  }
}

void Alterna(const TEntidad* tabla, int indice, int dia, int media, uint8_t bit, uint8_t otro) {
  const int s = PiezaEnCelda(tabla, indice, dia, media);
  if (s < 0) return;
  // A session is never both fixed and marked: the other flag goes first.
  if (Sesiones[s].Indicadores & otro)
    ParaCadaMiembro(s, [otro](TSesion& m) { m.Indicadores ^= otro; });
  ParaCadaMiembro(s, [bit](TSesion& m) { m.Indicadores ^= bit; });
}

// The twin of a placed held session: the first unplaced real piece of the same
// connection (when it has one) or of the same line; -1 when none.
int Gemela(int pieza) {
  const TSesion& s = Sesiones[pieza];
  const bool conexion = EsNumeroConexion(s.NCON);
  for (int j = 0; j <= UltimaSesion && j < MaxSesiones; ++j) {
    const TSesion& o = Sesiones[j];
    if (o.Posicion >= 0 || !TieneLineaReal(o)) continue;
    if (conexion ? o.NCON == s.NCON : o.Linea == s.Linea) return j;
  }
  return -1;
}

// The held free text into a new record at the slot, owned by the entity the active
// solution window shows. A text without owner or without any line is not kept.
void PonTextoEditado(int slot) {
  if (slot < 0 || slot >= SlotsSemana()) return;
  const int k = NuevoTextoLibre();
  if (k < 0) return;
  TTextoLibre& t = TextosLibres[k];
  t = TextoAColocar;
  t.Posicion = static_cast<int16_t>(slot);
  t.Profesor = t.Grupo = t.Aula = Ninguno;
  bool conDueno = false;
  if (ventanaSolucion) {
    const TEntidad* tabla = ventanaSolucion->TablaEntidad();
    const int e = ventanaSolucion->EntidadActual();
    if (EsTablaEntidad(tabla) && EnRango(e, MaxEntidades(tabla))) {
      const int32_t id = tabla[e].id;
      if (tabla == Profesores) t.Profesor = id;
      if (tabla == Grupos) t.Grupo = id;
      if (tabla == Aulas) t.Aula = id;
      conDueno = true;
    }
  }
  if (!conDueno || LineasVacias(t)) {
    LimpiaTextoLibre(t);
    return;
  }
  SolucionModificada = true;
}

}  // namespace

void PonFabricaInformeColocacion(FabricaInformeColocacion fabrica) {
  fabricaInforme = std::move(fabrica);
}

std::unique_ptr<TInformeColocacion> CreaInformeColocacion() {
  return fabricaInforme ? fabricaInforme() : nullptr;
}

FabricaInformeColocacion FabricaInformeActual() {
  return fabricaInforme;
}

void PonVentanaSolucion(TVentanaSolucion* ventana) {
  ventanaSolucion = ventana;
}

TVentanaSolucion* VentanaSolucion() {
  return ventanaSolucion;
}

// ---------------------------------------------------------------------------------
// Flags

void AlternaFija(const TEntidad* tabla, int indice, int dia, int media) {
  Alterna(tabla, indice, dia, media, IndFijada, IndMarcada);
}

void AlternaMarcada(const TEntidad* tabla, int indice, int dia, int media) {
  Alterna(tabla, indice, dia, media, IndMarcada, IndFijada);
}

void CopiaFijaHorario(const TEntidad* tabla, int indice, int dia, int media) {
  CopiaIndicador(tabla, indice, dia, media, IndFijada);
}

void CopiaMarcaHorario(const TEntidad* tabla, int indice, int dia, int media) {
  CopiaIndicador(tabla, indice, dia, media, IndMarcada);
}

void CopiaFijaSolucion(const TEntidad* tabla, int indice, int dia, int media) {
  const int s = PiezaEnCelda(tabla, indice, dia, media);
  if (s < 0) return;
  const uint8_t b = Sesiones[s].Indicadores & IndFijada;
  for (int j = 0; j <= UltimaSesion && j < MaxSesiones; ++j) {
    TSesion& m = Sesiones[j];
    if (m.Posicion >= 0) m.Indicadores = static_cast<uint8_t>((m.Indicadores & IndTrabajo) | b);
  }
}

// ---------------------------------------------------------------------------------
// Cells

void QuitaCelda(const TEntidad* tabla, int indice, int dia, int media) {
  const int s = PiezaEnCelda(tabla, indice, dia, media);
  if (s >= 0) {
    SolucionModificada = true;
    ParaCadaMiembro(s, [](TSesion& m) { m.Indicadores = 0; });
    // The ring leaves its cells while it still names its chosen room, so that the room's
    // timetable is emptied too; then the chosen room is kept aside.
    QuitaBloque(s);
    ParaCadaMiembro(s, [](TSesion& m) {
      if (m.Aula != Indeterminado) return;
      m.AulaGuardada = m.AulaElegida;
      m.AulaElegida = Ninguno;
    });
    ParaCadaLineaDelAnillo(s, DescuentaProfesorElegido);
    return;
  }
  const int t = BuscaTextoLibre(dia, media, tabla, indice);
  if (t >= 0) {
    TextosLibres[t] = TTextoLibre{};
    TextosLibres[t].Posicion = -1;
  }
}

int PonEditada(int dia, int media) {
  const int slot = SlotCelda(dia, media);
  if (SesionAColocar == -1 && TextoAColocar.Posicion == -1) return ResultadoPoner;
  if (!ModeloReservado()) return ResultadoNoPoner;
  // No placement by hand skips the analysis: without a report there is no placing.
  if (!fabricaInforme) return ResultadoNoPoner;

  const bool sesion = SesionAColocar != -1;
  if (sesion && EsPieza(SesionAColocar) && Sesiones[SesionAColocar].Posicion >= 0) {
    const int gemela = Gemela(SesionAColocar);
    if (gemela < 0) {
      const std::string texto =
          TextoDeMensaje("STodasColoc",
                         "Todas las sesiones id\xE9nticas a la editada\n o de la misma "
                         "conexi\xF3n est\xE1n colocadas");
      plat::showMessage(texto, plat::fieldView(TituloAtencion), plat::MsgIcon::Exclamation,
                        plat::MsgButtons::Ok);
      return ResultadoNada;
    }
    SesionAColocar = gemela;
  }

  TEntornoPreparacion& entorno = EntornoPreparacion();
  entorno.TextoEstado(TextoDeMensaje("STrabajando", " - Trabajando . . ."));
  entorno.CursorEspera(true);

  int32_t desplazadas[TamListaDesplazadas];
  for (int32_t& d : desplazadas) d = -1;

  std::unique_ptr<TInformeColocacion> informe = fabricaInforme();
  if (!informe) {
    entorno.TextoEstado("");
    entorno.CursorEspera(false);
    return ResultadoNoPoner;
  }
  for (int j = 0; j <= UltimaSesion && j < MaxSesiones; ++j)
    Sesiones[j].Indicadores &= IndFijada | IndMarcada;

  int imposible = 0, avisos = 0;
  int resultado = ResultadoPoner;
  if (informe) {
    informe->Analiza(slot, imposible, avisos, desplazadas);
    if (imposible)
      informe->AnadeLinea(
          TextoDeMensaje("SImposibleColocar", "\xA1\xA1\xA1Imposible colocar la sesi\xF3n!!!"));
    if (imposible || avisos) resultado = informe->Muestra();
  }
  informe.reset();
  entorno.TextoEstado("");
  entorno.CursorEspera(false);

  // Only the two placing answers place; closing the report otherwise is "No poner".
  if (imposible || (resultado != ResultadoPoner && resultado != ResultadoPonerDesplazadas))
    return ResultadoNoPoner;
  if (sesion && !EsPieza(SesionAColocar)) return ResultadoNoPoner;

  for (int k = 0; k < DesplazadasQuitadas; ++k)
    if (EsPieza(desplazadas[k])) QuitaBloque(desplazadas[k]);

  if (sesion) {
    // A refused block is neither counted nor reported as placed; any member's clash
    // refuses it, not only its head's (a connection ring has a head per member).
    if (ColocaBloqueEntero(SesionAColocar, slot) == 0) return ResultadoNoPoner;
    // Counted again from the sessions: the analysis may have chosen a teacher, and counted
    // him, already.
    RecuentaAsignados();
    SolucionModificada = true;
  } else {
    PonTextoEditado(slot);
  }
  return resultado;
}

void CuentaProfesorElegido(int pieza) {
  uint8_t* asignados = AsignadosDelElegido(pieza);
  if (!asignados || OtraConMismoElegido(pieza)) return;
  if (*asignados < 255) ++*asignados;
}

void DescuentaProfesorElegido(int pieza) {
  uint8_t* asignados = AsignadosDelElegido(pieza);
  if (!asignados || OtraConMismoElegido(pieza)) return;
  if (*asignados > 0) --*asignados;
}

bool ElegidoSinPlaza(int pieza) {
  const uint8_t* asignados = AsignadosDelElegido(pieza);
  if (!asignados || EsReal(Sesiones[pieza].ProfesorReasignado) || OtraConMismoElegido(pieza))
    return false;
  const TAsigProf* fila = FilaBolsaValida(Sesiones[pieza]);
  return fila && *asignados >= fila->NGR[asignados - fila->Asignados];
}

// ---------------------------------------------------------------------------------
// Free texts

int BuscaTextoLibre(int dia, int media, const TEntidad* tabla, int indice) {
  if (!TextosLibres || !EsTablaEntidad(tabla) || !EnRango(indice, MaxEntidades(tabla))) return -1;
  const int slot = SlotCelda(dia, media);
  const int32_t id = tabla[indice].id;
  for (int32_t i = 0; i < MaxTextosLibres; ++i) {
    const TTextoLibre& t = TextosLibres[i];
    if (t.Posicion != slot) continue;
    const int32_t dueno = tabla == Profesores ? t.Profesor : tabla == Grupos ? t.Grupo : t.Aula;
    if (dueno == id) return i;
  }
  return -1;
}

int NuevoTextoLibre() {
  if (!TextosLibres) return -1;
  for (int32_t i = 0; i < MaxTextosLibres; ++i) {
    TTextoLibre& t = TextosLibres[i];
    if (t.Posicion == -1 || LineasVacias(t)) {
      LimpiaTextoLibre(t);
      return i;
    }
  }
  return -1;
}

// ---------------------------------------------------------------------------------
// Others

int PrimeraDeConexion(int pieza) {
  if (pieza < 0) return pieza;
  if (!EsPieza(pieza)) return pieza - 1;
  auto conexion = [](int i) -> int32_t {
    const TLineaAsig* l = TieneLineaReal(Sesiones[i]) ? LineaAsig(Sesiones[i].Linea) : nullptr;
    return l && EsNumeroConexion(l->NCON) ? l->NCON : Ninguno;
  };
  const int32_t n = conexion(pieza);
  const int32_t p = Sesiones[pieza].Posicion;
  int i = pieza - 1;
  if (i < 0 || n == Ninguno) return i;
  while (i >= 0 && conexion(i) == n && Sesiones[i].Posicion == p) --i;
  return i;
}

int ProfesorEfectivo(int pieza) {
  if (!EsPieza(pieza)) return -1;
  const TSesion& s = Sesiones[pieza];
  if (EsIndiceValido(s.ProfesorReasignado, MaxProfesores)) return s.ProfesorReasignado;
  if (EsIndiceValido(s.Profesor, MaxProfesores)) return s.Profesor;
  if (s.Profesor == Indeterminado && EsIndiceValido(s.ProfesorElegido, MaxProfesores))
    return s.ProfesorElegido;
  return -1;
}

int GrupoEfectivo(int pieza) {
  if (!EsPieza(pieza)) return -1;
  const TSesion& s = Sesiones[pieza];
  if (EsIndiceValido(s.GrupoReasignado, MaxGrupos)) return s.GrupoReasignado;
  if (EsIndiceValido(s.Grupo, MaxGrupos)) return s.Grupo;
  return -1;
}

int AulaEfectiva(int pieza) {
  if (!EsPieza(pieza)) return -1;
  const TSesion& s = Sesiones[pieza];
  if (EsIndiceValido(s.AulaReasignada, MaxAulas)) return s.AulaReasignada;
  if (EsIndiceValido(s.Aula, MaxAulas)) return s.Aula;
  if (s.Aula == Indeterminado && EsIndiceValido(s.AulaElegida, MaxAulas)) return s.AulaElegida;
  return -1;
}
