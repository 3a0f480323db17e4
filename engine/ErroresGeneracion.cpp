#include "engine/ErroresGeneracion.h"

#include <algorithm>

#include "engine/DatosComunes.h"
#include "engine/Numerar.h"
#include "model/Modelo.h"
#include "model/Utilidades.h"
#include "platform/FixedText.h"

namespace {

// A cause the check before generation looks at in the data: of a teacher, group or room
// by its slot, of a subject line by its slot.
struct Anotada {
  CausaGeneracion causa = CausaGeneracion::Huecos;
  int tipo = 0;  // 1, 2, 3 as HorasClase; of a line, which of its warnings
  int slot = -1;
  std::string texto;
};

std::vector<Anotada> anotadas;
// The run's rows whose cause the data do not tell again (an hour's permitted subjects):
// they stand until the data change.
std::vector<FilaError> guardadas;
bool detenida = false;
bool sinLineasGuardada = false;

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

// The row of a cause as it stands now, named where its table now shows it.
FilaError FilaDe(const Anotada& a) {
  if (a.causa == CausaGeneracion::Linea) {
    const TAuxLinea* aux = AuxLinea(a.slot);
    return {a.texto, "ASIG", (aux ? aux->Fila : 0) - 1, -1};
  }
  const char* tabla = a.tipo == 1 ? "GRUPOS" : a.tipo == 2 ? "PROFES" : "AULAS";
  return {a.texto, tabla, NumerosDeTipo(a.tipo)[a.slot] - 1, -1};
}

}  // namespace

void OlvidaErroresGeneracion() {
  anotadas.clear();
  guardadas.clear();
  detenida = false;
  sinLineasGuardada = false;
}

void MiraCausasGeneracion() {
  OlvidaErroresGeneracion();
  detenida = true;
}

bool CausasGeneracionPorMirar() {
  return detenida;
}

void AnotaEntidadGeneracion(CausaGeneracion causa, int tipo, int slot, bool,
                            const std::string& texto) {
  anotadas.push_back({causa, tipo, slot, SinBlancosFinales(texto.substr(0, AnchoTextoError))});
}

void AnotaLineaGeneracion(int slot, int aviso, const std::string& texto) {
  anotadas.push_back(
      {CausaGeneracion::Linea, aviso, slot, SinBlancosFinales(texto.substr(0, AnchoTextoError))});
}

void GuardaErroresGeneracion(const std::vector<FilaError>& propias, bool sinLineas) {
  guardadas.clear();
  // What the data tell again is looked at afresh after every command; the rest is kept.
  for (const FilaError& f : propias) {
    const std::string texto = SinBlancosFinales(f.texto);
    const bool anotada = std::any_of(anotadas.begin(), anotadas.end(),
                                     [&texto](const Anotada& a) { return a.texto == texto; });
    if (!anotada) guardadas.push_back(f);
  }
  anotadas.clear();
  sinLineasGuardada = sinLineas;
  detenida = true;
}

void DatosCambiadosTrasGeneracion() {
  guardadas.clear();
}

std::vector<FilaError> ErroresGeneracionVigentes(bool errores) {
  std::vector<FilaError> filas;
  if (!detenida) return filas;
  if (sinLineasGuardada && !HayLineas())
    filas.push_back(
        {TextoDeMensaje("SNoHayAsig", "No hay asignaturas para colocar."), std::string(), -1, -1});
  anotadas.clear();
  AnotaCausasGeneracion();
  for (const Anotada& a : anotadas) filas.push_back(FilaDe(a));
  anotadas.clear();
  filas.insert(filas.end(), guardadas.begin(), guardadas.end());
  // Mended whole, and no data error stopped it either: nothing of the run stands, and
  // nothing is looked at again until the next one.
  if (filas.empty() && !errores) OlvidaErroresGeneracion();
  return filas;
}

bool GeneracionDetenidaVigente(bool errores) {
  if (!detenida) return false;
  return !ErroresGeneracionVigentes(errores).empty() || errores;
}
