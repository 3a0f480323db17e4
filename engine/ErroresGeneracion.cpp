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

// What the run found, as it can be looked at again: of a teacher, group or room by its
// slot, of a subject line by its slot. Any other row (anotada false) stands until the data
// change.
struct Anotada {
  CausaGeneracion causa = CausaGeneracion::Huecos;
  int tipo = 0;  // 1, 2, 3 as HorasClase; of a line, which of its warnings
  int slot = -1;
  bool yaListado = false;
  std::string texto;
  std::string quien;  // the entity's code, or the line's subject, group and teacher
};

struct FilaGeneracion {
  FilaError fila;
  bool anotada = false;
  Anotada causa;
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

std::string QuienEs(const Anotada& a) {
  if (a.causa == CausaGeneracion::Linea) {
    const TLineaAsig* l = LineaAsig(a.slot);
    if (!l || l->id == Ninguno) return {};
    return plat::fieldString(l->ASIG) + '/' + plat::fieldString(l->GRUP) + '/' +
           plat::fieldString(l->PROF);
  }
  TEntidad* tabla = TablaDeTipo(a.tipo);
  if (!tabla || a.slot < 0 || a.slot >= MaxEntidades(tabla) || a.slot >= NumEntidades(tabla) ||
      tabla[a.slot].id == Ninguno)
    return {};
  return plat::fieldString(tabla[a.slot].ABREV);
}

// The row as it stands now, named where its table now shows it; false when its cause is
// mended (or what it named is gone).
bool Vigente(const Anotada& a, FilaError& fila) {
  const std::string quien = QuienEs(a);
  if (quien.empty() || quien != a.quien) return false;
  if (a.causa == CausaGeneracion::Linea) {
    for (const AvisoLinea& aviso : AvisosDeLinea(a.slot))
      if (aviso.tipo == a.tipo) {
        const TAuxLinea* aux = AuxLinea(a.slot);
        fila.texto = aviso.texto;
        fila.linea = (aux ? aux->Fila : 0) - 1;
        return true;
      }
    return false;
  }
  fila.linea = NumerosDeTipo(a.tipo)[a.slot] - 1;
  if (a.causa == CausaGeneracion::Permitidas) return HorasPermitidasExcedidas(a.tipo, a.slot);
  const TEntidad& e = TablaDeTipo(a.tipo)[a.slot];
  const int h = HorasClase(a.tipo, a.slot);
  const int libres = CuentaCeldasLibres(e.CuadroHorario, e.PREF);
  if (a.yaListado && h > 0 && h > libres) return false;
  return libres <= 0 || h > libres;
}

void Anota(Anotada a) {
  a.texto = SinBlancosFinales(a.texto.substr(0, AnchoTextoError));
  a.quien = QuienEs(a);
  anotadas.push_back(std::move(a));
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
  Anota({causa, tipo, slot, yaListado, texto, {}});
}

void AnotaLineaGeneracion(int slot, int aviso, const std::string& texto) {
  Anota({CausaGeneracion::Linea, aviso, slot, false, texto, {}});
}

void GuardaErroresGeneracion(const std::vector<FilaError>& propias, bool sinLineas) {
  guardadas.clear();
  for (const FilaError& f : propias) {
    FilaGeneracion g;
    g.fila = f;
    const std::string texto = SinBlancosFinales(f.texto);
    for (const Anotada& a : anotadas)
      if (a.texto == texto && !a.quien.empty()) {
        g.anotada = true;
        g.causa = a;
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
    if (g.anotada) quedan.push_back(g);
  guardadas.swap(quedan);
}

bool GeneracionDetenidaVigente(bool errores) {
  if (!detenida) return false;
  if (errores || (sinLineasGuardada && !HayLineas())) return true;
  for (const FilaGeneracion& g : guardadas) {
    FilaError fila = g.fila;
    if (!g.anotada || Vigente(g.causa, fila)) return true;
  }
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
    FilaError fila = g.fila;
    if (!g.anotada || Vigente(g.causa, fila)) filas.push_back(fila);
  }
  return filas;
}
