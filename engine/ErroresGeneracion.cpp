#include "engine/ErroresGeneracion.h"

#include <algorithm>

#include "engine/DatosComunes.h"
#include "engine/Numerar.h"
#include "model/Condiciones.h"
#include "model/Medidas.h"
#include "model/Modelo.h"
#include "model/Utilidades.h"
#include "platform/FixedText.h"

namespace {

// A row of the stopped run: a teacher's, group's or room's hours against his slots are
// looked at again by his slot; a row about the lines (no line at all) by their count;
// any other row stands until the data change.
struct FilaGeneracion {
  FilaError fila;
  int tipo = 0;  // 0 any other row; 1, 2, 3 as HorasClase
  CausaGeneracion causa = CausaGeneracion::Huecos;
  int slot = -1;
  bool yaListado = false;
  std::string abrev;  // the teacher's, group's or room's code when the run found it
};

struct Anotada {
  CausaGeneracion causa;
  int tipo, slot;
  bool yaListado;
  std::string texto;
};

std::vector<Anotada> anotadas;
std::vector<FilaGeneracion> guardadas;
bool detenida = false;
bool sinLineasGuardada = false;

TEntidad* TablaDeTipo(int tipo) {
  return tipo == 1 ? Grupos : tipo == 2 ? Profesores : tipo == 3 ? Aulas : nullptr;
}

const TablaNumLineas& NumerosDeTipo(int tipo) {
  return tipo == 1 ? NumLineaGrup : tipo == 2 ? NumLineaProf : NumLineaAula;
}

std::string SinBlancosFinales(std::string t) {
  while (!t.empty() && (t.back() == ' ' || t.back() == '\0')) t.pop_back();
  return t;
}

bool HayLineas() {
  if (!LineasAsig) return false;
  for (int32_t i = 0; i < std::min(NumLineasAsig, MaxLineasAsig); ++i)
    if (LineasAsig[i].id != Ninguno) return true;
  return false;
}

// Whether what the run found of the entity stands, as the run judged it.
bool EntidadVigente(const FilaGeneracion& g) {
  TEntidad* tabla = TablaDeTipo(g.tipo);
  if (!tabla || g.slot < 0 || g.slot >= MaxEntidades(tabla) || g.slot >= NumEntidades(tabla))
    return false;
  const TEntidad& e = tabla[g.slot];
  if (e.id == Ninguno || plat::fieldString(e.ABREV) != g.abrev) return false;
  if (g.causa == CausaGeneracion::Permitidas) return HorasPermitidasExcedidas(g.tipo, g.slot);
  const int h = HorasClase(g.tipo, g.slot);
  const int libres = CuentaCeldasLibres(e.CuadroHorario, e.PREF);
  if (g.yaListado && h > 0 && h > libres) return false;
  return libres <= 0 || h > libres;
}

}  // namespace

void OlvidaErroresGeneracion() {
  anotadas.clear();
  guardadas.clear();
  detenida = false;
  sinLineasGuardada = false;
}

void AnotaEntidadGeneracion(CausaGeneracion causa, int tipo, int slot, bool yaListado,
                            const std::string& texto) {
  anotadas.push_back(
      {causa, tipo, slot, yaListado, SinBlancosFinales(texto.substr(0, AnchoTextoError))});
}

void GuardaErroresGeneracion(const std::vector<FilaError>& propias, bool sinLineas) {
  guardadas.clear();
  for (const FilaError& f : propias) {
    FilaGeneracion g;
    g.fila = f;
    const std::string texto = SinBlancosFinales(f.texto);
    for (const Anotada& h : anotadas)
      if (h.texto == texto && TablaDeTipo(h.tipo)) {
        g.causa = h.causa;
        g.tipo = h.tipo;
        g.slot = h.slot;
        g.yaListado = h.yaListado;
        if (h.slot >= 0 && h.slot < MaxEntidades(TablaDeTipo(h.tipo)))
          g.abrev = plat::fieldString(TablaDeTipo(h.tipo)[h.slot].ABREV);
        break;
      }
    guardadas.push_back(g);
  }
  anotadas.clear();
  sinLineasGuardada = sinLineas;
  detenida = true;
}

void DatosCambiadosTrasGeneracion() {
  std::vector<FilaGeneracion> quedan;
  for (const FilaGeneracion& g : guardadas)
    if (g.tipo != 0) quedan.push_back(g);
  guardadas.swap(quedan);
}

bool GeneracionDetenidaVigente(bool errores) {
  if (!detenida) return false;
  if (errores || (sinLineasGuardada && !HayLineas())) return true;
  for (const FilaGeneracion& g : guardadas)
    if (g.tipo == 0 || EntidadVigente(g)) return true;
  // Mended whole: nothing of the run stands, and the heading goes for good.
  OlvidaErroresGeneracion();
  return false;
}

std::vector<FilaError> ErroresGeneracionVigentes() {
  std::vector<FilaError> filas;
  if (!detenida) return filas;
  if (sinLineasGuardada && !HayLineas())
    filas.push_back(
        {TextoDeMensaje("SNoHayAsig", "No hay asignaturas para colocar."), std::string(), -1, -1});
  for (const FilaGeneracion& g : guardadas) {
    if (g.tipo == 0) {
      filas.push_back(g.fila);
    } else if (EntidadVigente(g)) {
      FilaError f = g.fila;
      f.linea = NumerosDeTipo(g.tipo)[g.slot] - 1;
      filas.push_back(f);
    }
  }
  return filas;
}
