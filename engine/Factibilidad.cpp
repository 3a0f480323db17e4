#include "engine/Factibilidad.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <unordered_map>

#include "engine/Eleccion.h"
#include "engine/Generar.h"
#include "engine/Numerar.h"
#include "engine/PasosMotor.h"
#include "files/modulo.h"
#include "model/AsignaClav.h"
#include "model/Bloques.h"
#include "model/Condiciones.h"
#include "model/Medidas.h"
#include "model/Utilidades.h"
#include "platform/FixedText.h"
#include "platform/Table.h"

int32_t Bloqueos[TamBloqueos] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                 -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

namespace {

constexpr int32_t SinCandidato = 30000;
constexpr int32_t SinCuenta = 29999;

bool PiezaValida(int i) {
  return Sesiones && i >= 0 && i <= UltimaSesion && i < MaxSesiones;
}

// The run of a piece in half-hours: its length when it exceeds the unit, else what is
// left of its session from it.
int Largo(const TSesion& s) {
  const int u = UnidadPieza();
  return s.Longitud > u ? s.Longitud : (s.NumPiezas - s.NumPieza) * u;
}

int32_t* Horario(TEntidad* tabla, int indice) {
  return indice >= 0 && tabla ? tabla[indice].Ocupacion : nullptr;
}

bool FijaOMovida(int32_t q) {
  return (Sesiones[q].Indicadores & (IndFijada | IndTrabajo)) != 0;
}

// The occupant of a cell when it is a piece of the table, else -1.
int32_t Ocupante(const int32_t* horario, int celda) {
  if (!horario || celda < 0 || celda >= CeldasSemana) return -1;
  const int32_t q = horario[celda];
  return EnRango(q, MaxSesiones) ? q : -1;
}

int PondAsig(int32_t nomAsig) {
  return NomAsigs && EsIndiceValido(nomAsig, MaxNomAsigs) ? NomAsigs[nomAsig].POND : 0;
}

// The cuts of the day in half-hours, in order (those set only).
int CortesDia(int* cortes) {
  int n = 0;
  for (int k = 0; k < 6; ++k)
    if (Cortes[k] > 0) cortes[n++] = 2 * Cortes[k];
  return n;
}

// The segment of the day [ini, fin) that holds the half-hour.
void SegmentoDe(int hora, int& ini, int& fin) {
  int cortes[6];
  const int n = CortesDia(cortes);
  ini = 0;
  fin = MediasDia();
  for (int k = 0; k < n; ++k) {
    if (cortes[k] <= hora) ini = std::max(ini, cortes[k]);
    if (cortes[k] > hora) fin = std::min(fin, cortes[k]);
  }
}

// Boundaries of the segments of a day: 0, each cut inside the day, the end of the day.
int LimitesSegmentos(int* limites) {
  const int medias = MediasDia();
  int cortes[6];
  const int nc = CortesDia(cortes);
  int n = 0;
  limites[n++] = 0;
  for (int k = 0; k < nc; ++k)
    if (cortes[k] > 0 && cortes[k] < medias) limites[n++] = cortes[k];
  // At most seven boundaries: an insertion sort (std::sort here trips a false array-bounds
  // warning of the optimiser).
  for (int i = 1; i < n; ++i)
    for (int j = i; j > 0 && limites[j - 1] > limites[j]; --j)
      std::swap(limites[j - 1], limites[j]);
  n = static_cast<int>(std::unique(limites, limites + n) - limites);
  limites[n++] = medias;
  return n;
}

// ---------------------------------------------------------------------------------
// Pieces by line while a block is placed

// The preference grids of lines and of groups, teachers and rooms that the preference
// test reads: they follow from the data alone, so while a block is placed each is built
// once (outside a block they are built at every call).
// A preference grid with, per level of the counts of missing conditions ('z', 'p', 'x'),
// whether the code has an entry that counts there.
struct CuadroPref {
  std::array<char, CeldasSemana> cuadro;
  bool cuenta[3];
};
// Per line, and per group, teacher and room: the grid and the block's stamp it is of.
struct CachePref {
  std::vector<CuadroPref> cuadros;
  std::vector<uint32_t> sellos;
};
CachePref cuadrosPrefLinea;
CachePref cuadrosPrefEntidad[3];
uint32_t selloPref = 1;

template <class Llena>
const CuadroPref& EnCachePref(CachePref& c, int32_t i, Llena&& llena) {
  const std::size_t k = static_cast<std::size_t>(i);
  if (k >= c.sellos.size()) {
    c.sellos.resize(k + 1, 0);
    c.cuadros.resize(k + 1);
  }
  if (c.sellos[k] != selloPref) {
    llena(c.cuadros[k]);
    c.sellos[k] = selloPref;
  }
  return c.cuadros[k];
}

int NivelFalta(char nivel) {
  return nivel == 'z' ? 0 : nivel == 'p' ? 1 : 2;
}

void LlenaCuentas(const char* codigo, CuadroPref& c) {
  c.cuenta[0] = CondicionCuentaEnNivel(codigo, 'z');
  c.cuenta[1] = CondicionCuentaEnNivel(codigo, 'p');
  c.cuenta[2] = CondicionCuentaEnNivel(codigo, 'x');
}

void LlenaPrefLinea(int32_t linea, CuadroPref& c) {
  std::memset(c.cuadro.data(), '.', CeldasSemana);
  SuperponeCondicion(c.cuadro.data(), LineasAsig[linea].PREF, 0);
  LlenaCuentas(LineasAsig[linea].PREF, c);
}

void LlenaPrefEntidad(const TEntidad& e, CuadroPref& c) {
  std::memcpy(c.cuadro.data(), e.CuadroHorario, CeldasSemana);
  CondicionACuadro(c.cuadro.data(), e.PREF, 1);
  LlenaCuentas(e.PREF, c);
}

bool CachePrefActiva();

const CuadroPref& PrefLinea(int32_t linea, CuadroPref& propio) {
  if (!CachePrefActiva()) {
    LlenaPrefLinea(linea, propio);
    return propio;
  }
  return EnCachePref(cuadrosPrefLinea, linea, [&](CuadroPref& c) { LlenaPrefLinea(linea, c); });
}

const CuadroPref& PrefEntidad(const TEntidad* tabla, int clase, int i, CuadroPref& propio) {
  if (!CachePrefActiva()) {
    LlenaPrefEntidad(tabla[i], propio);
    return propio;
  }
  return EnCachePref(cuadrosPrefEntidad[clase], i,
                     [&](CuadroPref& c) { LlenaPrefEntidad(tabla[i], c); });
}

void OlvidaCuadrosPref() {
  if (++selloPref == 0) {
    for (CachePref* c : {&cuadrosPrefLinea, &cuadrosPrefEntidad[0], &cuadrosPrefEntidad[1],
                         &cuadrosPrefEntidad[2]})
      std::fill(c->sellos.begin(), c->sellos.end(), 0);
    selloPref = 1;
  }
}

struct IndiceLineas {
  bool activo = false;
  bool vigente = false;  // built for the pieces as they are (see PreparaIndicesMotor)
  uint32_t version = 0;
  const TSesion* sesiones = nullptr;
  int ultima = -1, lineas = 0;
  std::vector<int32_t> inicio;  // per line, into piezas; NumLineas + 1 entries
  std::vector<int32_t> piezas;
  // The same by the pieces' normal connection number (1 .. MaxEntradasConexion - 1).
  std::vector<int32_t> inicioConexion;
  std::vector<int32_t> piezasConexion;
};
IndiceLineas indice;

bool CachePrefActiva() {
  return indice.activo;
}

// The head of each piece's block, found once per block: rings, lines and piece orders
// do not change while a block is placed.
std::vector<int32_t> cabezaDe;
std::vector<uint32_t> selloCabezaDe;
uint32_t selloCabezas = 0;

int CabezaNueva(int pieza);

// CabezaMotor: the kept head is read here, where the lists of blockers ask for it at
// every occupied cell; CabezaNueva finds it and keeps it.
inline int CabezaRapida(int pieza) {
  if (PasosMotor.Cabeza) return PasosMotor.Cabeza(pieza);
  if (!indice.activo || !Sesiones || !EnRango(pieza, MaxSesiones)) return CabezaBloque(pieza);
  const std::size_t i = static_cast<std::size_t>(pieza);
  if (i < selloCabezaDe.size() && selloCabezaDe[i] == selloCabezas) return cabezaDe[i];
  return CabezaNueva(pieza);
}

// A table of answers kept while a block is placed, by two 64-bit keys: open addressing
// over a power of two, emptied at once by a stamp (a block meets few keys, and the
// lookups come at every candidate slot).
class TablaRespuestas {
 public:
  void Vacia() {
    if (++sello_ == 0) {
      for (Entrada& x : e_) x.sello = 0;
      sello_ = 1;
    }
    usadas_ = 0;
  }
  // The answer kept for the keys; nueva when it was not there (it is then to be set).
  uint8_t& Busca(uint64_t a, uint64_t b, bool& nueva) {
    if ((usadas_ + 1) * 2 > e_.size()) Crece();
    const std::size_t mascara = e_.size() - 1;
    for (std::size_t i = Hash(a, b) & mascara;; i = (i + 1) & mascara) {
      Entrada& x = e_[i];
      if (x.sello != sello_) {
        x = {a, b, sello_, 0};
        ++usadas_;
        nueva = true;
        return x.valor;
      }
      if (x.a == a && x.b == b) {
        nueva = false;
        return x.valor;
      }
    }
  }

 private:
  struct Entrada {
    uint64_t a, b;
    uint32_t sello;
    uint8_t valor;
  };
  static std::size_t Hash(uint64_t a, uint64_t b) {
    uint64_t h = (a ^ (b * 0x9E3779B97F4A7C15ull)) * 0xBF58476D1CE4E5B9ull;
    return static_cast<std::size_t>(h ^ (h >> 31));
  }
  void Crece() {
    std::vector<Entrada> antes;
    antes.swap(e_);
    e_.assign(std::max<std::size_t>(1024, antes.size() * 2), Entrada{0, 0, 0, 0});
    const uint32_t sello = sello_;
    sello_ = 1;
    usadas_ = 0;
    for (const Entrada& x : antes)
      if (x.sello == sello) {
        bool nueva = false;
        Busca(x.a, x.b, nueva) = x.valor;
      }
  }
  std::vector<Entrada> e_;
  uint32_t sello_ = 1;
  std::size_t usadas_ = 0;
};

// Whether a member of q's ring has the piece's subject and group (two members of
// grouping lines, TIPO 'G', do not count). While a block is placed the answer is kept
// per ring (by its lowest piece, for rings that close) and subject, group and kind.
// Per piece while a block is placed: its ring (the lowest piece, -1 for a ring that
// does not close), the ring's size, and where the ring's members' subjects lie.
struct AnilloPieza {
  uint32_t sello = 0;
  int32_t anillo = -1;
  int32_t tamano = 0;
  int32_t asignaturas = -1;  // into asignaturasAnillos, -1 not gathered yet
  // The last piece that asked whether the ring holds its subject, and the answer: a
  // piece of the block asks again at every candidate slot of the same day.
  int32_t pregunta = -1;
  bool respuesta = false;
  // The same for MismaForma of the ring and another ring (by its lowest piece).
  int32_t preguntaForma = -1;
  bool respuestaForma = false;
};
std::vector<AnilloPieza> anilloDe;
// Subject, group and grouping kind of the members of rings, one run per ring gathered.
struct AsignaturaMiembro {
  int32_t asig, grupo;
  bool agrupada;
};
std::vector<AsignaturaMiembro> asignaturasAnillos;

bool MismaAsignaturaEnAnilloRecorrido(int q, const TSesion& p) {
  bool misma = false;
  RecorreAnillo(q, [&](int m) {
    const TSesion& x = Sesiones[m];
    misma = x.NomAsig == p.NomAsig && x.Grupo == p.Grupo && !(p.TIPO == 'G' && x.TIPO == 'G');
    return !misma;
  });
  return misma;
}

AnilloPieza& AnilloNuevo(int q);

// The ring record of q, a piece index.
inline AnilloPieza& AnilloDe(int q) {
  const std::size_t i = static_cast<std::size_t>(q);
  if (i < anilloDe.size() && anilloDe[i].sello == selloCabezas) return anilloDe[i];
  return AnilloNuevo(q);
}

// The ring of q (its lowest piece), -1 a ring that does not close.
inline int32_t AnilloMotor(int q) {
  return AnilloDe(q).anillo;
}

AnilloPieza& AnilloNuevo(int q) {
  const std::size_t n = static_cast<std::size_t>(MaxSesiones);
  if (anilloDe.size() < n) anilloDe.resize(n);
  AnilloPieza& r = anilloDe[static_cast<std::size_t>(q)];
  int32_t menor = q, tamano = 1;
  int j = q;
  bool cerrado = false;
  for (int pasos = 0; pasos < MaxSesiones; ++pasos) {
    j = SiguienteEnAnillo(j);
    if (j < 0) break;
    if (j == q) {
      cerrado = true;
      break;
    }
    menor = std::min(menor, static_cast<int32_t>(j));
    ++tamano;
  }
  r = {selloCabezas, cerrado ? menor : -1, tamano, -1, -1, false, -1, false};
  return r;
}

// How many members a walk of q's ring meets (RecorreAnillo counted).
int TamanoAnilloMotor(int q) {
  if (!PasosMotor.Cabeza && indice.activo && AnilloMotor(q) >= 0) return AnilloDe(q).tamano;
  int tamano = 0;
  RecorreAnillo(q, [&](int) {
    ++tamano;
    return true;
  });
  return tamano;
}

// MismaForma of two pieces, kept per pair of rings while a block is placed: it compares
// the lines and lengths of the two rings' members.
TablaRespuestas mismaFormaAnillos;

int MismaFormaMotor(int a, int b) {
  if (PasosMotor.Cabeza || !indice.activo || a < 0 || b < 0 || a == b || !EnRango(a, MaxSesiones) ||
      !EnRango(b, MaxSesiones))
    return MismaForma(a, b);
  AnilloPieza& pa = AnilloDe(a);
  const int32_t ra = pa.anillo, rb = AnilloMotor(b);
  if (ra < 0 || rb < 0) return MismaForma(a, b);
  if (pa.preguntaForma == rb) return pa.respuestaForma ? 1 : 0;
  bool nueva = false;
  uint8_t& r = mismaFormaAnillos.Busca(static_cast<uint32_t>(ra), static_cast<uint32_t>(rb), nueva);
  if (nueva) r = MismaForma(a, b) == 1 ? 1 : 0;
  pa.preguntaForma = rb;
  pa.respuestaForma = r != 0;
  return r;
}

bool MismaAsignaturaEnAnillo(int q, int pieza) {
  const TSesion& p = Sesiones[pieza];
  if (PasosMotor.Cabeza || !indice.activo) return MismaAsignaturaEnAnilloRecorrido(q, p);
  AnilloPieza& r = AnilloDe(q);
  if (r.anillo < 0) return MismaAsignaturaEnAnilloRecorrido(q, p);
  if (r.pregunta == pieza) return r.respuesta;
  if (r.asignaturas < 0) {
    // The ring's lowest piece holds the run for the whole ring.
    AnilloPieza& base = AnilloDe(r.anillo);
    if (base.asignaturas < 0) {
      base.asignaturas = static_cast<int32_t>(asignaturasAnillos.size());
      RecorreAnillo(r.anillo, [&](int m) {
        const TSesion& x = Sesiones[m];
        asignaturasAnillos.push_back({x.NomAsig, x.Grupo, x.TIPO == 'G'});
        return true;
      });
    }
    r.asignaturas = base.asignaturas;
  }
  const AsignaturaMiembro* m = asignaturasAnillos.data() + r.asignaturas;
  const bool agrupada = p.TIPO == 'G';
  bool misma = false;
  for (int32_t k = 0; k < r.tamano && !misma; ++k)
    misma = m[k].asig == p.NomAsig && m[k].grupo == p.Grupo && !(agrupada && m[k].agrupada);
  r.pregunta = pieza;
  r.respuesta = misma;
  return misma;
}

void OlvidaCabezas() {
  if (++selloCabezas == 0) {
    std::fill(selloCabezaDe.begin(), selloCabezaDe.end(), 0);
    for (AnilloPieza& a : anilloDe) a.sello = 0;
    selloCabezas = 1;
  }
  asignaturasAnillos.clear();
  mismaFormaAnillos.Vacia();
}

template <class F>
void ParaPiezasDeLinea(int32_t linea, F&& f) {
  if (indice.activo && linea >= 0 && linea + 1 < static_cast<int32_t>(indice.inicio.size())) {
    for (int32_t k = indice.inicio[linea]; k < indice.inicio[linea + 1]; ++k)
      if (!f(indice.piezas[k])) return;
    return;
  }
  const int ultima = std::min(UltimaSesion, MaxSesiones - 1);
  for (int i = 0; i <= ultima; ++i)
    if (Sesiones[i].Linea == linea && !f(i)) return;
}

// The chosen room of the first placed piece of the line that has one, else -1.
int32_t AulaElegidaDeLinea(int32_t linea) {
  int32_t aula = -1;
  ParaPiezasDeLinea(linea, [&](int i) {
    const TSesion& s = Sesiones[i];
    if (s.Posicion != -1 && EsIndiceValido(s.AulaElegida, MaxAulas)) {
      aula = s.AulaElegida;
      return false;
    }
    return true;
  });
  return aula;
}

// The rooms a line's room entries name, in the order the room choice takes them (every
// room in use in index order, once per entry that matches it), and those of its first
// entry. They depend on the data only, so they are kept while a block is placed.
struct AulasLinea {
  std::vector<int32_t> patrones;
  std::vector<int32_t> primera;
  std::vector<int32_t> unicos;  // patrones with every repeated room after its first -1
};
std::unordered_map<int32_t, AulasLinea> aulasPorLinea;
AulasLinea aulasSinIndice;

std::vector<int32_t> conPlazasEligeAula;

// The rooms of the ring's members, marked with the current stamp.
std::vector<uint32_t> aulaPropia;
uint32_t selloPropia = 0;

void CalculaAulasLinea(int32_t linea, AulasLinea& r) {
  r.patrones.clear();
  r.primera.clear();
  r.unicos.clear();
  const TLineaAsig* l = LineaAsig(linea);
  if (!l) return;
  std::array<std::string, 5> entradas;
  for (int e = 0; e < 5; ++e) entradas[e] = plat::fieldString(l->AULA[e]);
  const int na = std::min(NumAulas, MaxAulas);
  for (int a = 0; a < na; ++a) {
    if (Aulas[a].id == Ninguno) continue;
    const std::string abrev = plat::fieldString(Aulas[a].ABREV);
    for (int e = 0; e < 5; ++e)
      if (Coincide(entradas[e].c_str(), abrev.c_str(), 0)) {
        r.patrones.push_back(a);
        if (e == 0) r.primera.push_back(a);
      }
  }
  // A room comes once per entry that names it, and the entries run in room order: the
  // repeats follow one another.
  r.unicos = r.patrones;
  for (std::size_t i = 1; i < r.unicos.size(); ++i)
    if (r.patrones[i] == r.patrones[i - 1]) r.unicos[i] = -1;
}

const AulasLinea& AulasDeLinea(int32_t linea) {
  if (!indice.activo) {
    CalculaAulasLinea(linea, aulasSinIndice);
    return aulasSinIndice;
  }
  auto it = aulasPorLinea.find(linea);
  if (it == aulasPorLinea.end()) {
    it = aulasPorLinea.emplace(linea, AulasLinea{}).first;
    CalculaAulasLinea(linea, it->second);
  }
  return it->second;
}

// ---------------------------------------------------------------------------------
// Work tables of the block

// The room rows. Their resets come once per candidate slot, so they visit only the rows
// that may hold something: a row not listed holds Ninguno in its teacher column, and
// 30000 in its spare places and load. AulaBloque lists the row it hands out in both
// lists (a caller may write any column); the engine's own loops read the rows unlisted.
std::vector<TFilaAulaBloque> aulasBloque;
std::vector<int32_t> filasConProfesor;
std::vector<uint8_t> filaConProfesor;
std::vector<int32_t> filasConCuenta;
std::vector<uint8_t> filaConCuenta;
std::vector<int32_t> alumnosBloque;
std::vector<int32_t> alumnosTocados;  // teachers whose count may be other than 0
std::vector<uint8_t> alumnoTocado;

int HorasProfesorDe(int t) {
  if (HorasProfesor) return HorasProfesor[t];
  return HorasClase(2, t);
}

int PesoGrupoDe(int g) {
  if (PesoGrupo) return PesoGrupo[g];
  return static_cast<uint8_t>(PonderacionGrupo(g, HorasClase(1, g)));
}

TFilaAulaBloque& FilaAula(int aula) {
  const std::size_t n = MaxAulas > 0 ? static_cast<std::size_t>(MaxAulas) : 1;
  if (aulasBloque.size() < n) {
    aulasBloque.resize(n, {Ninguno, SinCandidato, SinCandidato});
    filaConProfesor.resize(n, 0);
    filaConCuenta.resize(n, 0);
  }
  return aulasBloque[static_cast<std::size_t>(aula)];
}

void Anota(std::vector<int32_t>& filas, std::vector<uint8_t>& anotada, int aula) {
  if (anotada[static_cast<std::size_t>(aula)]) return;
  anotada[static_cast<std::size_t>(aula)] = 1;
  filas.push_back(aula);
}

// Counts every hand-out of a teacher row or of a teacher's students and every reset: the
// tables hold what the last replay of a block's lending left while it stays the same.
uint64_t escriturasTablas = 0;

TFilaAulaBloque& FilaConProfesor(int aula) {
  ++escriturasTablas;
  TFilaAulaBloque& f = FilaAula(aula);
  Anota(filasConProfesor, filaConProfesor, aula);
  return f;
}

TFilaAulaBloque& FilaConCuenta(int aula) {
  TFilaAulaBloque& f = FilaAula(aula);
  Anota(filasConCuenta, filaConCuenta, aula);
  return f;
}

// Resets the listed rows of the rooms in use (below na) with f; rows at or above na are
// never reset and stay listed.
template <class F>
void LimpiaFilas(std::vector<int32_t>& filas, std::vector<uint8_t>& anotada, int na, F&& f) {
  std::size_t quedan = 0;
  for (int32_t r : filas) {
    if (r < na) {
      f(aulasBloque[static_cast<std::size_t>(r)]);
      anotada[static_cast<std::size_t>(r)] = 0;
    } else {
      filas[quedan++] = r;
    }
  }
  filas.resize(quedan);
}

// CapacidadAula by a table of the codes: 0 'z' (closed), 1 the codes of one layer,
// 2..8 the digits, 10 any other code (no limit, 9). The smallest over the run answers:
// a closed cell before all, then one layer, then the smallest digit.
struct ClasesCapacidad {
  uint8_t clase[256];
  ClasesCapacidad() {
    for (uint8_t& c : clase) c = 10;
    clase[static_cast<unsigned char>('z')] = 0;
    for (char c : {'.', 'p', 'x', 'a', 'd', 'o', '1'}) clase[static_cast<unsigned char>(c)] = 1;
    for (char c = '2'; c <= '8'; ++c)
      clase[static_cast<unsigned char>(c)] = static_cast<uint8_t>(c - '0');
  }
};
const ClasesCapacidad clasesCapacidad;

}  // namespace

int CapacidadAulaMotor(const char* cuadro, int primero, int n) {
  if (!cuadro) return 0;
  const int desde = std::max(primero, 0), hasta = std::min(primero + n, CeldasSemana);
  int menor = 10;
  for (int i = desde; i < hasta; ++i)
    menor = std::min<int>(menor, clasesCapacidad.clase[static_cast<unsigned char>(cuadro[i])]);
  return menor == 10 ? 9 : menor;
}

namespace {

// Whether a room has a free layer, below its capacity, at every cell of a span.
bool AulaLibre(int aula, int slot, int largoCapacidad, int span) {
  const TEntidad& a = Aulas[aula];
  if (!a.Ocupacion) return false;
  const int cap = std::min(CapacidadAulaMotor(a.CuadroHorario, slot, largoCapacidad), CapasAula);
  for (int k = slot; k < slot + span; ++k) {
    if (k < 0 || k >= CeldasSemana) return false;
    bool libre = false;
    for (int capa = 0; capa < cap && !libre; ++capa)
      libre = a.Ocupacion[capa * CeldasSemana + k] == -1;
    if (!libre) return false;
  }
  return true;
}

// The room choice of a piece whose room is to be chosen, at its slot s over its run:
// 1 when a room was given to the piece (and to the pieces of its ring taught by its
// teacher), 0 when none qualifies.
int EligeAula(int pieza, int s, int largo, int nivelPref) {
  TSesion& p = Sesiones[pieza];
  const int na = std::min(NumAulas, MaxAulas);
  // Every row of the rooms in use: not a candidate, load not counted.
  LimpiaFilas(filasConCuenta, filaConCuenta, na, [](TFilaAulaBloque& f) {
    f.Plazas = SinCandidato;
    f.Carga = SinCandidato;
  });

  int32_t candidatas[MaxAulasCandidatas];
  // The entries past the ones gathered hold -1.
  const int reunidas = std::clamp(AulasCandidatas(p, s, largo, candidatas), 0, MaxAulasCandidatas);
  // Only the rows given spare places here can be chosen: the others hold 30000. The
  // candidates have a free layer already (AulasCandidatas struck out the others).
  std::vector<int32_t>& conPlazas = conPlazasEligeAula;
  conPlazas.clear();
  // The rows at their size: the rooms below na are read directly. The teacher's students
  // are the same for every room: read once, when a room first needs them.
  FilaAula(0);
  int32_t alumnos = 0;
  bool alumnosLeidos = false;
  for (int i = 0; i < reunidas; ++i) {
    const int32_t r = candidatas[i];
    if (!EsIndiceValido(r, na)) continue;
    const TEntidad& a = Aulas[r];
    bool mala = false;
    for (int k = s; k < s + largo && !mala; ++k) {
      const char c = a.CuadroHorario[k];
      mala = nivelPref != 0 ? c >= 'p' : c > 'p';
    }
    if (mala || aulasBloque[static_cast<std::size_t>(r)].Profesor != Ninguno) continue;
    int32_t plazas = SinCuenta;
    if (a.MAXIMO != 0 && EsIndiceValido(p.Profesor, MaxProfesores)) {
      if (!alumnosLeidos) {
        alumnos = AlumnosProfesorBloque(p.Profesor);
        alumnosLeidos = true;
      }
      plazas = a.MAXIMO - alumnos;
    }
    FilaConCuenta(r).Plazas = plazas;
    conPlazas.push_back(r);
  }
  std::sort(conPlazas.begin(), conPlazas.end());
  conPlazas.erase(std::unique(conPlazas.begin(), conPlazas.end()), conPlazas.end());
  // The load of the rows that can be chosen: the cells the line's chosen room holds
  // count 0, else the occupied cells of each room of the line's first entry (the rows of
  // other rooms are not counted).
  if (p.Aula == Indeterminado) {
    const int32_t elegidaLinea = AulaElegidaDeLinea(p.Linea);
    const std::vector<int32_t>* primera =
        elegidaLinea >= 0 ? nullptr : &AulasDeLinea(p.Linea).primera;
    const int semana = SlotsSemana();
    for (int32_t r : conPlazas) {
      TFilaAulaBloque& f = aulasBloque[static_cast<std::size_t>(r)];
      if (elegidaLinea >= 0) {
        if (r == elegidaLinea) f.Carga = 0;
      } else if (std::find(primera->begin(), primera->end(), r) != primera->end() &&
                 Aulas[r].Ocupacion) {
        int32_t carga = 0;
        for (int c = 0; c < semana; ++c)
          if (Aulas[r].Ocupacion[c] != -1) ++carga;
        f.Carga = carga;
      }
    }
  }

  int32_t mejorPlazas = SinCuenta, mejorCarga = SinCandidato, elegida = -1;
  for (int32_t r : conPlazas) {
    if (Aulas[r].id == Ninguno) continue;
    const TFilaAulaBloque& f = aulasBloque[static_cast<std::size_t>(r)];
    if (f.Plazas < 0 || f.Plazas >= SinCandidato) continue;
    if (f.Plazas <= mejorPlazas && f.Carga <= mejorCarga) {
      elegida = r;
      mejorPlazas = f.Plazas;
      mejorCarga = f.Carga;
    }
  }
  if (elegida < 0) return 0;

  const int32_t profesor = EsReal(p.Profesor) ? p.Profesor : p.ProfesorElegido;
  FilaConProfesor(elegida).Profesor = profesor;
  if (!EsReal(profesor)) {
    p.AulaElegida = elegida;
    return 1;
  }
  RecorreAnillo(pieza, [&](int j) {
    TSesion& m = Sesiones[j];
    if (TieneLineaReal(m) && (m.Profesor == profesor || m.ProfesorElegido == profesor))
      m.AulaElegida = elegida;
    return true;
  });
  return 1;
}

// ---------------------------------------------------------------------------------
// Incidents

std::vector<TIncidencia> incidencias;
std::vector<uint8_t> lineasConIncidencia;

void EscribeIncidencia(const TIncidencia& inc) {
  if (!DataMod) return;
  plat::Cursor tabla(DataMod->Database, "Inciden.dbf", "NASIG");
  if (!tabla.open()) return;
  if (!tabla.findKey({plat::Value(inc.Linea)})) {
    if (tabla.append()) {
      tabla.field("NASIG").setInt(inc.Linea);
      tabla.field("TEXTO").setString(inc.Texto);
      if (!tabla.post()) tabla.cancel();
    }
  }
  tabla.close();
}

}  // namespace

// ---------------------------------------------------------------------------------

TFilaAulaBloque& AulaBloque(int aula) {
  TFilaAulaBloque& f = FilaConProfesor(aula);
  FilaConCuenta(aula);
  return f;
}

int32_t& AlumnosProfesorBloque(int profesor) {
  ++escriturasTablas;
  const std::size_t n = MaxProfesores > 0 ? static_cast<std::size_t>(MaxProfesores) : 1;
  if (alumnosBloque.size() < n) {
    alumnosBloque.resize(n, 0);
    alumnoTocado.resize(n, 0);
  }
  if (!alumnoTocado[static_cast<std::size_t>(profesor)]) {
    alumnoTocado[static_cast<std::size_t>(profesor)] = 1;
    alumnosTocados.push_back(profesor);
  }
  return alumnosBloque[static_cast<std::size_t>(profesor)];
}

void PonProfesoresAulas(const std::vector<std::pair<int32_t, int32_t>>& pares) {
  ++escriturasTablas;
  if (pares.empty()) return;
  FilaAula(0);  // the tables at their size: AulaBloque without its checks
  for (const auto& [aula, profesor] : pares) {
    Anota(filasConProfesor, filaConProfesor, aula);
    Anota(filasConCuenta, filaConCuenta, aula);
    aulasBloque[static_cast<std::size_t>(aula)].Profesor = profesor;
  }
}

void SumaAlumnosProfesores(const std::vector<std::pair<int32_t, int32_t>>& sumas) {
  ++escriturasTablas;
  if (sumas.empty()) return;
  AlumnosProfesorBloque(sumas.front().first);  // the tables at their size
  for (const auto& [profesor, alumnos] : sumas) {
    const std::size_t t = static_cast<std::size_t>(profesor);
    if (!alumnoTocado[t]) {
      alumnoTocado[t] = 1;
      alumnosTocados.push_back(profesor);
    }
    alumnosBloque[t] += alumnos;
  }
}

void LimpiaProfesoresAulasBloque() {
  ++escriturasTablas;
  FilaAula(0);  // the lists exist
  LimpiaFilas(filasConProfesor, filaConProfesor, std::min(NumAulas, MaxAulas),
              [](TFilaAulaBloque& f) { f.Profesor = Ninguno; });
}

void LimpiaAlumnosBloque() {
  ++escriturasTablas;
  for (int32_t t : alumnosTocados) {
    alumnosBloque[static_cast<std::size_t>(t)] = 0;
    alumnoTocado[static_cast<std::size_t>(t)] = 0;
  }
  alumnosTocados.clear();
}

void RepiteProfesoresYAlumnos(const std::vector<std::pair<int32_t, int32_t>>& pares,
                              const std::vector<std::pair<int32_t, int32_t>>& sumas,
                              uint64_t version) {
  // What the same replay left, untouched since (the same rooms in use too): nothing to do.
  static uint64_t ultimaVersion = 0, ultimasEscrituras = 0;
  static int ultimasAulas = -1;
  const int na = std::min(NumAulas, MaxAulas);
  if (version != 0 && version == ultimaVersion && escriturasTablas == ultimasEscrituras &&
      na == ultimasAulas)
    return;
  LimpiaProfesoresAulasBloque();
  PonProfesoresAulas(pares);
  LimpiaAlumnosBloque();
  SumaAlumnosProfesores(sumas);
  ultimaVersion = version;
  ultimasEscrituras = escriturasTablas;
  ultimasAulas = na;
}

void PreparaIndicesMotor() {
  if (PasosMotor.PreparaIndices) {
    PasosMotor.PreparaIndices();
    return;
  }
  // The piece index and the room lists hold until the pieces change lines (which
  // invalidates the piece indexes); the preference grids and the block heads are found
  // again for each block.
  const int nl = std::max(0, std::min(NumLineasAsig, MaxLineasAsig));
  const int ultima = std::min(UltimaSesion, MaxSesiones - 1);
  if (!indice.vigente || indice.version != VersionIndicesPiezas() || indice.sesiones != Sesiones ||
      indice.ultima != ultima || indice.lineas != nl)
    ConstruyeIndiceLineas();
  indice.activo = true;
  OlvidaCuadrosPref();
  OlvidaCabezas();
}

void ConstruyeIndiceLineas() {
  const int nl = std::max(0, std::min(NumLineasAsig, MaxLineasAsig));
  const int ultima = std::min(UltimaSesion, MaxSesiones - 1);
  indice.inicio.assign(static_cast<std::size_t>(nl) + 1, 0);
  for (int i = 0; i <= ultima; ++i)
    if (Sesiones[i].Linea >= 0 && Sesiones[i].Linea < nl) ++indice.inicio[Sesiones[i].Linea + 1];
  for (int l = 0; l < nl; ++l) indice.inicio[l + 1] += indice.inicio[l];
  indice.piezas.assign(static_cast<std::size_t>(indice.inicio[nl]), 0);
  std::vector<int32_t> lleno(indice.inicio.begin(), indice.inicio.end() - 1);
  for (int i = 0; i <= ultima; ++i)
    if (Sesiones[i].Linea >= 0 && Sesiones[i].Linea < nl)
      indice.piezas[lleno[Sesiones[i].Linea]++] = i;
  indice.inicioConexion.assign(MaxEntradasConexion + 1, 0);
  for (int i = 0; i <= ultima; ++i)
    if (EsNumeroConexion(Sesiones[i].NCON)) ++indice.inicioConexion[Sesiones[i].NCON + 1];
  for (int n = 0; n < MaxEntradasConexion; ++n)
    indice.inicioConexion[n + 1] += indice.inicioConexion[n];
  indice.piezasConexion.assign(static_cast<std::size_t>(indice.inicioConexion[MaxEntradasConexion]),
                               0);
  std::vector<int32_t> llenoConexion(indice.inicioConexion.begin(),
                                     indice.inicioConexion.end() - 1);
  for (int i = 0; i <= ultima; ++i)
    if (EsNumeroConexion(Sesiones[i].NCON))
      indice.piezasConexion[llenoConexion[Sesiones[i].NCON]++] = i;
  indice.vigente = true;
  indice.version = VersionIndicesPiezas();
  indice.sesiones = Sesiones;
  indice.ultima = ultima;
  indice.lineas = nl;
  indice.activo = true;
  aulasPorLinea.clear();
  OlvidaCuadrosPref();
  OlvidaCabezas();
}

int CabezaMotor(int pieza) {
  return CabezaRapida(pieza);
}

namespace {

int CabezaNueva(int pieza) {
  const std::size_t n = static_cast<std::size_t>(MaxSesiones);
  if (cabezaDe.size() < n) {
    cabezaDe.resize(n, -1);
    selloCabezaDe.resize(n, 0);
  }
  const std::size_t i = static_cast<std::size_t>(pieza);
  if (selloCabezaDe[i] != selloCabezas) {
    cabezaDe[i] = CabezaBloque(pieza);
    selloCabezaDe[i] = selloCabezas;
  }
  return cabezaDe[i];
}

}  // namespace

void OlvidaCachesMotor() {
  indice.vigente = false;
  indice.activo = false;
  aulasPorLinea.clear();
  OlvidaCuadrosPref();
}

void OlvidaIndicesMotor() {
  indice.activo = false;
}

bool IndicesMotorActivos() {
  return indice.activo;
}

TPasosMotor PasosMotor;

bool IndicesPiezasAlDia() {
  return indice.vigente && indice.version == VersionIndicesPiezas() &&
         indice.sesiones == Sesiones && indice.ultima == std::min(UltimaSesion, MaxSesiones - 1) &&
         indice.lineas == std::max(0, std::min(NumLineasAsig, MaxLineasAsig));
}

bool PiezasIndexadas(int32_t linea, int32_t conexion, std::vector<int32_t>& piezas) {
  piezas.clear();
  if (!IndicesPiezasAlDia()) return false;
  const std::vector<int32_t>* inicio = &indice.inicio;
  const std::vector<int32_t>* lista = &indice.piezas;
  int32_t k = linea;
  if (conexion != Ninguno) {
    if (!EsNumeroConexion(conexion)) return false;
    inicio = &indice.inicioConexion;
    lista = &indice.piezasConexion;
    k = conexion;
  }
  if (k < 0 || k + 1 >= static_cast<int32_t>(inicio->size())) return false;
  piezas.assign(lista->begin() + (*inicio)[k], lista->begin() + (*inicio)[k + 1]);
  return true;
}

void PiezasDeLineaMotor(int32_t linea, std::vector<int32_t>& piezas) {
  piezas.clear();
  ParaPiezasDeLinea(linea, [&](int i) {
    piezas.push_back(i);
    return true;
  });
}

namespace {

// AnadeBloqueLista; primeros tells whether a member of the block stands among the first
// ten entries afterwards (a second call for the piece then adds nothing).
int AnadeBloqueListaEn(int32_t* lista, int pieza, bool& primeros) {
  primeros = false;
  if (!lista || !PiezaValida(pieza)) return 0;
  const int h = CabezaRapida(pieza);
  // The head itself listed: it is a member of its own ring.
  if (EnRango(h, MaxSesiones))
    for (int k = 0; k < 10; ++k)
      if (lista[k] == h) {
        primeros = true;
        return 0;
      }
  bool presente = false;
  // A listed piece is a member of h's ring when it lies on the same ring (rings close).
  const AnilloPieza* r =
      !PasosMotor.Cabeza && indice.activo && EnRango(h, MaxSesiones) ? &AnilloDe(h) : nullptr;
  const int32_t anillo = r && r->tamano > 4 ? r->anillo : -1;  // small rings: walked
  if (anillo >= 0) {
    for (int k = 0; k < 10 && !presente; ++k)
      presente = EnRango(lista[k], MaxSesiones) && AnilloMotor(lista[k]) == anillo;
  } else {
    RecorreAnillo(h, [&](int j) {
      for (int k = 0; k < 10 && !presente; ++k) presente = lista[k] == j;
      return !presente;
    });
  }
  if (presente) {
    primeros = true;
    return 0;
  }
  for (int k = 0; k < TamBloqueos; ++k)
    if (lista[k] == -1) {
      lista[k] = h;
      primeros = k < 10;
      return 1;
    }
  return 0;
}

}  // namespace

int AnadeBloqueLista(int32_t* lista, int pieza) {
  bool primeros = false;
  return AnadeBloqueListaEn(lista, pieza, primeros);
}

int CargaAulasLinea(int pieza) {
  if (!PiezaValida(pieza)) return 0;
  const TSesion& p = Sesiones[pieza];
  if (p.Aula != Indeterminado) return 0;
  const int32_t elegida = AulaElegidaDeLinea(p.Linea);
  if (elegida >= 0) {
    FilaConCuenta(elegida).Carga = 0;
    return 1;
  }
  const int semana = SlotsSemana();
  for (int32_t r : AulasDeLinea(p.Linea).primera) {
    const TEntidad& a = Aulas[r];
    if (!a.Ocupacion) continue;
    int32_t carga = 0;
    for (int c = 0; c < semana; ++c)
      if (a.Ocupacion[c] != -1) ++carga;
    FilaConCuenta(r).Carga = carga;
  }
  return 1;
}

int AulasCandidatas(const TSesion& s, int slot, int span, int32_t* candidatas) {
  if (PasosMotor.AulasCandidatas) return PasosMotor.AulasCandidatas(s, slot, span, candidatas);
  for (int k = 0; k < MaxAulasCandidatas; ++k) candidatas[k] = -1;
  if (s.Aula != Indeterminado) return 0;
  int n = 0;
  const int32_t primera = AulaElegidaDeLinea(s.Linea);
  if (primera >= 0) candidatas[n++] = primera;
  // Each room once, at its first place: the line's list holds its repeats struck out
  // already, and the chosen room of the line goes first.
  for (int32_t r : AulasDeLinea(s.Linea).unicos) {
    if (n >= MaxAulasCandidatas) break;
    candidatas[n++] = primera >= 0 && r == primera ? -1 : r;
  }
  // A room that a member of the ring holds as its own cannot take this piece too.
  const int pieza = static_cast<int>(&s - Sesiones);
  if (pieza >= 0 && pieza < MaxSesiones) {
    const std::size_t na = MaxAulas > 0 ? static_cast<std::size_t>(MaxAulas) : 1;
    if (aulaPropia.size() < na) aulaPropia.assign(na, 0);
    if (++selloPropia == 0) {
      std::fill(aulaPropia.begin(), aulaPropia.end(), 0);
      selloPropia = 1;
    }
    bool alguna = false;
    RecorreAnillo(pieza, [&](int j) {
      const int32_t propia = Sesiones[j].Aula;
      if (EsIndiceValido(propia, MaxAulas)) {
        aulaPropia[static_cast<std::size_t>(propia)] = selloPropia;
        alguna = true;
      }
      return true;
    });
    // A real room past the table's capacity is no candidate and cannot be struck.
    if (alguna)
      for (int i = 0; i < n; ++i)
        if (EsIndiceValido(candidatas[i], MaxAulas) &&
            aulaPropia[static_cast<std::size_t>(candidatas[i])] == selloPropia)
          candidatas[i] = -1;
  }
  for (int i = 0; i < n; ++i)
    if (candidatas[i] != -1 && !AulaLibre(candidatas[i], slot, s.Longitud, span))
      candidatas[i] = -1;
  return n;
}

// ---------------------------------------------------------------------------------

int PruebaColocacion(int pieza, int b, int32_t* lista, int nivelPref) {
  if (!PiezaValida(pieza) || !lista) return PruebaNoCabe;
  TSesion& p = Sesiones[pieza];
  const int u = UnidadPieza();
  const int medias = MediasDia();
  const int largo = Largo(p);
  const int s = b + (p.DesplBloque + p.NumPieza) * u;
  if (b < 0 || s < 0 || s >= SlotsSemana()) return PruebaNoCabe;
  const int dia = s / medias, hora = s % medias;
  const int g = GrupoOcupado(p), t = ProfesorOcupado(p), a = AulaOcupada(p);
  int32_t* hg = Horario(Grupos, g);
  int32_t* ht = Horario(Profesores, t);
  int32_t* ha = Horario(Aulas, a);
  // Occupants whose block stands among the first ten entries already: a piece met again
  // (in the next cell, or in the teacher's and room's timetables) adds nothing.
  int32_t vistos[4] = {-1, -1, -1, -1};
  int nVistos = 0;
  auto anade = [&](int32_t q) {
    for (int32_t v : vistos)
      if (v == q) return 0;
    bool primeros = false;
    const int r = AnadeBloqueListaEn(lista, q, primeros);
    if (primeros) vistos[nVistos++ & 3] = q;
    return r;
  };

  // The same session already stands there (the same shape, the same piece).
  if (p.TIPO != 'G') {
    if (g < 0 && t < 0 && a < 0) return 0;
    for (const int32_t* h : {hg, ht, ha}) {
      const int32_t q = Ocupante(h, s);
      if (q >= 0 && Sesiones[q].NumPieza == p.NumPieza && MismaFormaMotor(q, pieza))
        return PruebaMismaSesion;
    }
  }

  if (hora + largo > medias || dia > b / medias) return PruebaNoCabe;

  int cortes[6];
  const int nc = CortesDia(cortes);
  if (nc > 0) {
    int mayor = 0, desde = 0;
    for (int k = 0; k < nc; ++k) {
      mayor = std::max(mayor, cortes[k] - desde);
      desde = cortes[k];
    }
    mayor = std::max(mayor, medias - desde);
    if (largo <= mayor)
      for (int k = 0; k < nc; ++k)
        if (hora < cortes[k] && cortes[k] < hora + largo) return PruebaNoCabe;
  }

  const TLineaAsig& l = LineasAsig[p.Linea];
  if (EdificioSoloEnCortes && l.EDIFICIO != 0 && l.EDIFICIO != ' ' &&
      EsIndiceValido(p.Profesor, MaxProfesores) && !EsReal(p.ProfesorReasignado) &&
      Profesores[p.Profesor].Ocupacion) {
    int ini = 0, fin = medias;
    SegmentoDe(hora, ini, fin);
    const int32_t* hp = Profesores[p.Profesor].Ocupacion;
    for (int c = ini; c < fin; ++c) {
      const int32_t q = Ocupante(hp, dia * medias + c);
      if (q < 0 || Sesiones[q].Profesor != p.Profesor || Sesiones[q].Edificio == l.EDIFICIO)
        continue;
      if (FijaOMovida(q)) return PruebaFijaEnMedio;
      anade(q);
    }
  }

  if (hg && p.TIPO != 'B') {
    const int base = (b / medias) * medias;
    int32_t anterior = -1;
    for (int c = 0; c < medias; ++c) {
      const int32_t q = Ocupante(hg, base + c);
      if (q < 0 || q == anterior) continue;
      anterior = q;
      if (!MismaAsignaturaEnAnillo(q, pieza)) continue;
      if (FijaOMovida(q)) return PruebaFijaEnMedio;
      anade(q);
      break;
    }
  }

  int liberada = 0;
  const int ultimaCelda = s + largo - 1;
  // The room's layers in use over the run: the same for every cell of it.
  const int capasRun =
      ha ? std::min(CapacidadAulaMotor(Aulas[a].CuadroHorario, s, largo), CapasAula) : 0;
  for (int k = s; k <= ultimaCelda; ++k) {
    if (const int32_t q = Ocupante(hg, k); q >= 0) {
      if (FijaOMovida(q)) return PruebaFijaEnMedio;
      anade(q);
    }
    if (const int32_t q = Ocupante(ht, k); q >= 0) {
      if (FijaOMovida(q)) return PruebaFijaEnMedio;
      if (anade(q) && Sesiones[q].TIPO != 'G') liberada += Sesiones[q].Longitud;
    } else if (p.Profesor == Indeterminado && p.ProfesorElegido == Ninguno && k == ultimaCelda) {
      AnotaIncidencia(pieza);
      return PruebaSinProfesor;
    }
    if (ha) {
      const int cap = capasRun;
      bool libreDeFijas = false, todasOcupadas = true;
      int mejorCapa = -1, mejorPeso = 0;
      for (int capa = 0; capa < cap; ++capa) {
        const int32_t q = Ocupante(ha + capa * CeldasSemana, k);
        if (q < 0) {
          libreDeFijas = true;
          todasOcupadas = false;
          continue;
        }
        if (FijaOMovida(q)) continue;
        libreDeFijas = true;
        const int peso = TamanoAnilloMotor(q);
        if (mejorCapa < 0 || peso < mejorPeso) {
          mejorCapa = capa;
          mejorPeso = peso;
        }
      }
      if (!libreDeFijas) return PruebaFijaEnMedio;
      if (todasOcupadas && mejorCapa >= 0) anade(ha[mejorCapa * CeldasSemana + k]);
    }
    if (p.Aula == Indeterminado && p.AulaElegida == Ninguno && k == ultimaCelda &&
        !EligeAula(pieza, s, largo, nivelPref))
      return PruebaSinAula;
  }

  if (p.TIPO != 'G' && (EsReal(p.Profesor) || EsReal(p.ProfesorElegido)) && ht) {
    int n = 0;
    for (int c = 0; c < medias; ++c) {
      const int32_t q = Ocupante(ht, dia * medias + c);
      if (q >= 0 && Sesiones[q].TIPO != 'G') ++n;
    }
    if (n + largo - liberada > 2 * Profesores[t].MAXIMO) return PruebaMaximoDiario;
  }

  int n = 0;
  while (n < TamBloqueos && lista[n] != -1) ++n;
  return n;
}

// ---------------------------------------------------------------------------------

int CumplePreferencias(int pieza, int b, int nivel) {
  if (PasosMotor.Preferencias) return PasosMotor.Preferencias(pieza, b, nivel);
  if (!PiezaValida(pieza) || !TieneLineaReal(Sesiones[pieza])) return 0;
  const TSesion& p = Sesiones[pieza];
  const TLineaAsig& l = LineasAsig[p.Linea];
  const int s = b + p.DesplBloque * UnidadPieza();
  const int fin = std::min(s + Largo(p), CeldasSemana);
  if (s < 0) return 0;

  CuadroPref propioLinea;
  const CuadroPref& prefLinea = PrefLinea(p.Linea, propioLinea);
  const char* cuadroLinea = prefLinea.cuadro.data();

  struct Entidad {
    const int32_t* horario;
    const char* codigo;
    const char* cuadro;
    const bool* cuenta;
  };
  Entidad ent[3];
  CuadroPref propios[3];
  int ne = 0;
  auto anade = [&](const TEntidad* tabla, int clase, int i) {
    if (i < 0) return;
    Entidad& e = ent[ne];
    e.horario = tabla[i].Ocupacion;
    e.codigo = tabla[i].PREF;
    const CuadroPref& c = PrefEntidad(tabla, clase, i, propios[ne]);
    e.cuadro = c.cuadro.data();
    e.cuenta = c.cuenta;
    ++ne;
  };
  anade(Grupos, 0, GrupoOcupado(p));
  anade(Profesores, 1, ProfesorOcupado(p));
  anade(Aulas, 2, AulaOcupada(p));

  auto algunaCelda = [&](auto&& falla) {
    for (int k = s; k < fin; ++k) {
      if (falla(cuadroLinea[k], true)) return true;
      for (int i = 0; i < ne; ++i)
        if (falla(ent[i].cuadro[k], false)) return true;
    }
    return false;
  };
  auto faltan = [&](int slot, char nivelFalta) {
    for (int i = 0; i < ne; ++i)
      if (ent[i].cuenta[NivelFalta(nivelFalta)] &&
          HayFaltasCondicion(ent[i].horario, ent[i].codigo, slot, nivelFalta))
        return true;
    return false;
  };

  // The line's own code, counted over the cells of its pieces.
  auto faltaLinea = [&](char nivelFalta) {
    return prefLinea.cuenta[NivelFalta(nivelFalta)] &&
           HayFaltasCondicionSesion(pieza, l.PREF, s, nivelFalta);
  };

  if (!RespetarProhibiciones || GeneracionAvanzada) {
    if (algunaCelda([](char c, bool) { return c > 'x'; })) return 0;
    if (faltan(s, 'z') || faltaLinea('z')) return 0;
    return 1;
  }

  const bool o = algunaCelda([](char c, bool) { return c == 'o'; });
  if (nivel != 0) {
    if (algunaCelda([](char c, bool linea) { return linea ? c > 'p' : c >= 'p'; })) return 0;
    if (faltan(s, 'p') || faltaLinea('p')) return 0;
  } else {
    if (algunaCelda([](char c, bool) { return c > 'p'; })) return 0;
    for (int k = s; k < fin; ++k)
      if (faltan(k, 'x')) return 0;
    if (s < fin && faltaLinea('x')) return 0;
  }
  return o ? 2 : 1;
}

int CumpleContiguidad(int pieza, int b, int nivel) {
  if (nivel == 0) return 1;
  if (!PiezaValida(pieza)) return 1;
  const TSesion& p = Sesiones[pieza];
  const int medias = MediasDia();
  const int largo = Largo(p);
  const int s = b + p.DesplBloque * UnidadPieza();
  if (s < 0 || s >= SlotsSemana()) return 0;
  const int dia = s / medias, hora = s % medias;
  const int t = ProfesorOcupado(p);
  const int32_t* ht = Horario(Profesores, t);
  const int dias = SlotsSemana() / medias;

  auto delProfesor = [&](int d, int i) { return ht && ht[d * medias + i] != -1; };
  auto dePieza = [&](int d, int i) { return d == dia && i >= hora && i < hora + largo; };

  int limites[9];
  const int nl = LimitesSegmentos(limites);
  // Gaps of one day: per segment with any cell, last - first + 1 - cells used.
  auto huecosDia = [&](int d, bool conPieza) {
    int huecos = 0;
    for (int j = 0; j + 1 < nl; ++j) {
      int primera = -1, ultima = -1, usadas = 0;
      for (int i = limites[j]; i < limites[j + 1]; ++i) {
        if (!delProfesor(d, i) && !(conPieza && dePieza(d, i))) continue;
        ++usadas;
        if (primera < 0) primera = i;
        ultima = i;
      }
      if (ultima >= 0) huecos += ultima - primera + 1 - usadas;
    }
    return huecos;
  };

  int resultado = 1;
  bool clasesEseDia = false;
  for (int i = 0; i < medias && !clasesEseDia; ++i) clasesEseDia = delProfesor(dia, i);
  if (clasesEseDia) {
    const int huecosAntes = huecosDia(dia, false);
    int ini = 0, fin = medias;
    for (int j = 0; j + 1 < nl; ++j)
      if (hora >= limites[j] && hora < limites[j + 1]) ini = limites[j], fin = limites[j + 1];
    bool otra = false;
    for (int i = ini; i < fin && !otra; ++i) otra = delProfesor(dia, i) && !dePieza(dia, i);
    if (!otra) return 0;

    int huecosDespues = 0, semanaAntes = huecosAntes, total = largo;
    for (int d = 0; d < dias; ++d) {
      huecosDespues += huecosDia(d, d == dia);
      if (d != dia) semanaAntes += huecosDia(d, false);
      for (int i = 0; i < medias; ++i)
        if (delProfesor(d, i)) ++total;
    }
    if (nivel == 'd' && huecosDespues > 0) return 0;
    if (t >= 0) {
      if ((NivelContigDeseado - nivel) * 4 + huecosDespues > HorasProfesorDe(t) - total)
        resultado = 0;
      if (nivel == 2 && semanaAntes > huecosDespues) resultado = 1;
      if (nivel == 1 && semanaAntes >= huecosDespues) resultado = 1;
    }
  }

  const int g = GrupoOcupado(p);
  if (largo % 2 == 1 && g >= 0) {
    const int32_t* hg = Grupos[g].Ocupacion;
    // A cell outside the day (past the end of the week too) counts as free.
    auto llena = [&](int i) { return i >= 0 && i < medias && hg[dia * medias + i] != -1; };
    resultado = 0;
    if (hora % 2 == 1 && llena(hora - 1) && !llena(hora)) resultado = 1;
    if ((hora + largo) % 2 == 1 && llena(hora + largo) && !llena(hora + largo - 1)) resultado = 1;
  }
  return resultado;
}

int CumplePonderacion(int pieza, int b, int nivel) {
  if (nivel == 0 || !PiezaValida(pieza)) return 1;
  const TSesion& p = Sesiones[pieza];
  const int g = p.Grupo;
  if (!EsIndiceValido(g, MaxGrupos) || Grupos[g].id == Ninguno || !Grupos[g].Ocupacion) return 1;
  const int asignado = PesoGrupoDe(g);
  if (asignado == 2) return 1;

  const int medias = MediasDia();
  const int s = b + p.DesplBloque * UnidadPieza();
  if (s < 0 || s >= SlotsSemana()) return 0;
  const int dia = s / medias, hora = s % medias;
  const int w = PondAsig(p.NomAsig);
  const int32_t* hg = Grupos[g].Ocupacion;
  int libres = 0, suma = 0;
  for (int c = 0; c < medias; ++c) {
    const int celda = dia * medias + c;
    if (Grupos[g].CuadroHorario[celda] < 'x') ++libres;
    if (const int32_t q = Ocupante(hg, celda); q >= 0) suma += PondAsig(Sesiones[q].NomAsig);
  }
  if (asignado * libres < w * Largo(p) + suma) return 0;

  int limite = asignado * 2 * NumHoras / 5;
  if (limite == 0) limite = NumHoras;
  switch (ModoPonderacionAlta) {
    case 'P':
      if ((w > 3 && hora > limite) || (w < 3 && hora < limite)) return 0;
      break;
    case 'F':
      if ((w > 3 && hora < medias - limite) || (w < 3 && hora > medias - limite)) return 0;
      break;
    case 'A': {
      auto choca = [&](int h) {
        const int32_t q = Ocupante(hg, dia * medias + h);
        if (q < 0) return false;
        const int pv = PondAsig(Sesiones[q].NomAsig);
        return (w > 3 && pv > 3) || (w < 3 && pv < 3);
      };
      if (hora != medias - 1 && choca(hora + 1)) return 0;
      if (hora != 0 && choca(hora - 1)) return 0;
      break;
    }
    default:
      break;
  }
  return 1;
}

int CumpleMinimoProfesor(int profesor, int pieza, int b, int flag) {
  if (flag == 0) return 1;
  const TSesion* p = PiezaValida(pieza) ? &Sesiones[pieza] : nullptr;
  if (p && p->NumPieza != 0) return 1;
  int t = -1;
  if (profesor >= 0 && profesor != Ninguno)
    t = EsIndiceValido(profesor, MaxProfesores) ? profesor : -1;
  else if (p)
    t = ProfesorOcupado(*p);
  if (t < 0 || !Profesores[t].Ocupacion) return 1;

  const TEntidad& prof = Profesores[t];
  const int minimo = 2 * prof.MINHDIA, maximo = 2 * prof.MAXIMO;
  const int medias = MediasDia(), u = UnidadPieza();
  const int dias = std::min(SlotsSemana() / medias, 7);
  std::array<int, 7> largo{}, cuenta{};
  int total = 0;
  for (int d = 0; d < dias; ++d)
    for (int i = 0; i < medias; i += u) {
      const int32_t q = Ocupante(prof.Ocupacion, d * medias + i);
      if (q < 0 || Sesiones[q].TIPO == 'G') continue;
      largo[d] += Sesiones[q].Longitud;
      ++cuenta[d];
      total += Sesiones[q].Longitud;
    }
  int dia = -1;
  if (b >= 0) {
    const int s = b + (p ? p->DesplBloque * u : 0);
    dia = std::min(s / medias, 6);
    if (p && p->TIPO != 'G') {
      largo[dia] += p->Longitud;
      total += p->Longitud;
      ++cuenta[dia];
    }
  }

  if (dia < 0) {
    for (int d = 0; d < dias; ++d)
      if (cuenta[d] > 1 && largo[d] > maximo) return 0;
  } else {
    if (cuenta[dia] > 1 && largo[dia] > maximo) return 0;
    if (largo[dia] <= minimo || cuenta[dia] <= 0) return 1;
  }

  const std::size_t n = MaxProfesores > 0 ? static_cast<std::size_t>(MaxProfesores) : 0;
  if (HorasClaseProfCache.size() < n) HorasClaseProfCache.resize(n, -1);
  if (DiasSinMinimoProf.size() < n) DiasSinMinimoProf.resize(n, -1);
  // The run's own figure while it lasts: the hours a pool gives a teacher follow the lines
  // chosen for him, which the run keeps changing.
  if (HorasClaseProfCache[t] < 0) HorasClaseProfCache[t] = HorasProfesorDe(t);
  if (DiasSinMinimoProf[t] < 0) {
    char cuadro[CeldasSemana];
    std::memset(cuadro, '.', sizeof cuadro);
    SuperponeCuadro(cuadro, prof.CuadroHorario, 0);
    SuperponeCondicion(cuadro, prof.PREF, 0);
    int cortos = 0;
    for (int d = 0; d < dias; ++d) {
      int utiles = 0;
      for (int i = 0; i < medias; ++i)
        if (cuadro[d * medias + i] < 'x') ++utiles;
      if (utiles < minimo) ++cortos;
    }
    DiasSinMinimoProf[t] = cortos;
  }
  const int horas = HorasClaseProfCache[t];
  if (horas < NumDias * minimo) return 1;
  int k = NumDias - DiasSinMinimoProf[t];
  for (int d = 0; d < dias; ++d)
    if (largo[d] >= minimo) --k;
  if (k <= 0) return 1;
  return (horas - total) / k >= minimo ? 1 : 0;
}

// ---------------------------------------------------------------------------------

void VaciaIncidencias() {
  incidencias.clear();
  lineasConIncidencia.clear();
  if (DataMod && DataMod->Database.tableExists("Inciden.dbf"))
    DataMod->Database.emptyTable("Inciden.dbf");
}

void AnotaIncidencia(int pieza) {
  if (!PiezaValida(pieza) || !TieneLineaReal(Sesiones[pieza])) return;
  const int32_t linea = Sesiones[pieza].Linea;
  if (lineasConIncidencia.size() <= static_cast<std::size_t>(linea))
    lineasConIncidencia.resize(static_cast<std::size_t>(linea) + 1, 0);
  if (lineasConIncidencia[linea]) return;
  lineasConIncidencia[linea] = 1;
  char desc[TamDescripcion];
  DescribeSesion(Sesiones[pieza], desc);
  TIncidencia inc{
      linea, std::string("Compruebe si el profesor de la asignatura ") + desc + " es correcto."};
  EscribeIncidencia(inc);
  incidencias.push_back(std::move(inc));
}

const std::vector<TIncidencia>& Incidencias() {
  return incidencias;
}
