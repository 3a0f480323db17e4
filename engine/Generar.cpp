/*
 * Holds a generation run's shared state: the stop status, mode text, current and saved piece,
 * flags and per-teacher tables reset to -1. It also holds the current generation host and a seeded
 * random generator. HostGeneracion falls back to a null host when none is set. PonHostGeneracion
 * returns the previous host so the caller can restore it. TEsperaUsuario stops the host's total
 * clock for its lifetime and restarts it only if it was running.
 */
#include "engine/Generar.h"

#include <ctime>
#include <random>
#include <string>

#include "model/Mensajes.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"

int32_t EstadoParada = ParadaNinguna;
char ModoGeneracion[TamModoGeneracion] = "";
int32_t PiezaActual = -1;
int32_t PiezaGuardada = -1;
int32_t UltimoBloque = -1;
int32_t ModoPoner = 1;
int32_t Repaso = 0;
int32_t Regenerando = 0;
int32_t ParadaUsuario = 0;
double MarcaParada = 0.0;
int32_t PiezaEditadaGen = -1;
int32_t MemoriaOcupada = 0;

std::vector<int32_t> HorasClaseProfCache;
std::vector<int32_t> DiasSinMinimoProf;

// MaxProfesores not above 0 gives empty tables.
void ReiniciaCachesMinimoProf() {
  const std::size_t n = MaxProfesores > 0 ? static_cast<std::size_t>(MaxProfesores) : 0;
  HorasClaseProfCache.assign(n, -1);
  DiasSinMinimoProf.assign(n, -1);
}

bool EsModo(std::string_view modo) {
  return plat::fieldView(ModoGeneracion) == modo;
}

void PonModoGeneracion(std::string_view modo) {
  plat::setField(ModoGeneracion, modo);
}

// ---------------------------------------------------------------------------------

int64_t THostGeneracion::Segundos() {
  return static_cast<int64_t>(std::time(nullptr));
}

// Records a user request to stop and clears the stop mark.
void THostGeneracion::Parar() {
  MarcaParada = 0.0;
  ParadaUsuario = 1;
  EstadoParada = ParadaDetener;
}

namespace {

THostGeneracion nulo;
THostGeneracion* actual = nullptr;

// Seed 1 until SiembraAzar or IniciaAzar reseeds it.
std::mt19937 generador(1u);

}  // namespace

THostGeneracion& HostNulo() {
  return nulo;
}

THostGeneracion& HostGeneracion() {
  return actual ? *actual : nulo;
}

TEsperaUsuario::TEsperaUsuario() : corria_(HostGeneracion().ParaRelojTotal()) {}

TEsperaUsuario::~TEsperaUsuario() {
  if (corria_) HostGeneracion().ArrancaRelojTotal();
}

THostGeneracion* PonHostGeneracion(THostGeneracion* host) {
  THostGeneracion* anterior = actual;
  actual = host;
  return anterior;
}

std::string TextoGen(std::string_view clave, std::string_view defecto) {
  char buf[TamBufMensaje];
  std::string t = TextoMensaje(clave, defecto, buf, sizeof buf);
  // Each backslash-n pair becomes a space and a newline, so the length stays the same: "a\nb"
  // becomes "a \nb". ++i steps past the new newline.
  for (std::size_t i = 0; i + 1 < t.size(); ++i)
    if (t[i] == '\\' && t[i + 1] == 'n') {
      t[i] = ' ';
      t[i + 1] = '\n';
      ++i;
    }
  return t;
}

void IniciaAzar() {
  SiembraAzar(static_cast<uint32_t>(HostGeneracion().Segundos()));
}

void SiembraAzar(uint32_t semilla) {
  generador.seed(semilla);
}

int Azar(int n) {
  // A value is drawn even when n <= 0, so the sequence advances either way. For example, n = 5 and
  // v = 12 give 2.
  const uint32_t v = generador() >> 1;  // 0 .. 2^31 - 1
  if (n <= 0) return 0;
  return static_cast<int>(v % static_cast<uint32_t>(n));
}
