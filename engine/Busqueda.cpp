#include "engine/Busqueda.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <unordered_map>
#include <vector>

#include "engine/Factibilidad.h"
#include "engine/Generar.h"
#include "engine/PasosMotor.h"
#include "model/Bloques.h"
#include "model/Combinaciones.h"
#include "model/Condiciones.h"
#include "model/Medidas.h"
#include "model/Mensajes.h"

TNodoBusqueda* RaizNodos = nullptr;
int8_t ProfundidadActual = 0;
int8_t MinimoProfActual = 0;

namespace {

constexpr int32_t MemoriaArray = 200;
constexpr int MaxCombinacionesBusqueda = 200;

TPuntuaCamino puntuaCamino = nullptr;

// Set while the search runs the owed tests of slots it passed over.
bool pruebaDebida = false;
// The slots whose tests are owed, of the node being tried with no depth left (no search
// runs below it, so one list serves).
std::vector<int32_t> debidasNivel;

// The pieces MarcaMovida marked since the marks were last cleared. Within a block only
// the search sets the mark, so after one sweep of every piece at the block's first try
// the later tries clear just these.
std::vector<int32_t> marcadas;
bool barridoHecho = false;

void LimpiaMarcasMovidas() {
  if (!barridoHecho || !IndicesMotorActivos()) {
    const int ultima = std::min(UltimaSesion, MaxSesiones - 1);
    for (int i = 0; i <= ultima; ++i)
      Sesiones[i].Indicadores = static_cast<uint8_t>(Sesiones[i].Indicadores & ~IndTrabajo);
    barridoHecho = IndicesMotorActivos();
  } else {
    for (int32_t j : marcadas)
      if (j < MaxSesiones)
        Sesiones[j].Indicadores = static_cast<uint8_t>(Sesiones[j].Indicadores & ~IndTrabajo);
  }
  marcadas.clear();
}

// How many nodes of the living search trees hold each block head: the tree is walked
// once per blocker and candidate slot otherwise. Node pieces and blockers are heads.
std::vector<uint16_t> enArbol;

void CuentaEnArbol(int pieza, int delta) {
  if (pieza < 0 || pieza >= MaxSesiones) return;
  if (enArbol.size() < static_cast<std::size_t>(MaxSesiones))
    enArbol.resize(static_cast<std::size_t>(MaxSesiones), 0);
  enArbol[pieza] = static_cast<uint16_t>(enArbol[pieza] + delta);
}

bool EnArbol(int pieza) {
  if (pieza < 0 || static_cast<std::size_t>(pieza) >= enArbol.size()) return false;
  return enArbol[pieza] > 0;
}

// The permitted grid of each line met while the current block is placed: it depends only
// on the data, which do not change during a block.
std::unordered_map<int32_t, std::vector<char>> cuadrosPermitidos;

const char* CuadroPermitidoLinea(int32_t linea) {
  // Outside a block (no engine indexes) nothing is kept.
  if (!IndicesMotorActivos()) cuadrosPermitidos.clear();
  auto it = cuadrosPermitidos.find(linea);
  if (it == cuadrosPermitidos.end()) {
    std::vector<char> cuadro(CeldasSemana, '.');
    CuadroPermitido(linea, cuadro.data(), 0);
    CuadroPermitido(linea, cuadro.data(), 1);
    it = cuadrosPermitidos.emplace(linea, std::move(cuadro)).first;
  }
  return it->second.data();
}

// The rooms the members with a room of their own lend, at every candidate slot, to the
// members whose room is to be chosen and who share their teacher (and the teacher each
// room takes in the block); then the students each teacher has in the block. They follow from the
// members' rooms and teachers alone, so the writes are worked out once and replayed while those
// fields stay as they were.
struct TPrestamoAulas {
  int32_t pieza = -1;
  std::vector<int32_t> firma;                         // per member: index, Linea, Aula,
                                                      // Profesor, ProfesorElegido, NALUM
  std::vector<std::pair<int32_t, int32_t>> profesor;  // room, teacher; in order
  std::vector<std::pair<int32_t, int32_t>> elegida;   // piece, room; in order
  std::vector<std::pair<int32_t, int32_t>> alumnos;   // teacher, students; in order
  uint64_t version = 0;                               // of the lists, 0 none yet
};
TPrestamoAulas prestamo;
uint64_t versionesPrestamo = 0;
std::vector<int32_t> firmaActual;

void FirmaAnillo(int a, std::vector<int32_t>& firma) {
  firma.clear();
  RecorreAnillo(a, [&](int j) {
    const TSesion& p = Sesiones[j];
    firma.insert(firma.end(), {j, p.Linea, p.Aula, p.Profesor, p.ProfesorElegido, p.NALUM});
    return true;
  });
}

void PrestaAulas(int a) {
  if (PasosMotor.PrestaAulas) {
    PasosMotor.PrestaAulas(a);
    return;
  }
  bool igual = prestamo.pieza == a;
  if (igual) {
    std::size_t k = 0;
    RecorreAnillo(a, [&](int j) {
      const TSesion& p = Sesiones[j];
      const int32_t* f = prestamo.firma.data() + k;
      igual = k + 6 <= prestamo.firma.size() && f[0] == j && f[1] == p.Linea && f[2] == p.Aula &&
              f[3] == p.Profesor && f[4] == p.ProfesorElegido && f[5] == p.NALUM;
      k += 6;
      return igual;
    });
    igual = igual && k == prestamo.firma.size();
  }
  if (!igual) {
    FirmaAnillo(a, firmaActual);
    prestamo.pieza = a;
    prestamo.firma = firmaActual;
    prestamo.profesor.clear();
    prestamo.elegida.clear();
    prestamo.alumnos.clear();
    prestamo.version = ++versionesPrestamo;
    RecorreAnillo(a, [&](int j) {
      const TSesion& p = Sesiones[j];
      if (!TieneLineaReal(p)) return true;
      const int32_t profesor = EsReal(p.Profesor) ? p.Profesor : p.ProfesorElegido;
      if (EsIndiceValido(profesor, MaxProfesores)) prestamo.alumnos.push_back({profesor, p.NALUM});
      return true;
    });
    RecorreAnillo(a, [&](int j) {
      const TSesion& p = Sesiones[j];
      if (!TieneLineaReal(p) || !EsIndiceValido(p.Aula, MaxAulas)) return true;
      const int32_t profesor = EsReal(p.Profesor)          ? p.Profesor
                               : EsReal(p.ProfesorElegido) ? p.ProfesorElegido
                                                           : Ninguno;
      if (profesor == Ninguno) return true;
      prestamo.profesor.push_back({p.Aula, profesor});
      RecorreAnillo(a, [&](int m) {
        const TSesion& q = Sesiones[m];
        if (!TieneLineaReal(q) || q.Aula != Indeterminado) return true;
        if ((EsReal(p.Profesor) && q.Profesor == p.Profesor) ||
            (EsReal(p.ProfesorElegido) && q.ProfesorElegido == p.ProfesorElegido))
          prestamo.elegida.push_back({m, p.Aula});
        return true;
      });
      return true;
    });
  }
  // The teacher rows start from none (as BuscaBloqueos leaves them for the other forms).
  RepiteProfesoresYAlumnos(prestamo.profesor, prestamo.alumnos, prestamo.version);
  for (const auto& [m, aula] : prestamo.elegida) Sesiones[m].AulaElegida = aula;
}

int MemoriaLista() {
  return NumDias * NumHoras * 4;
}

void Repinta() {
  HostGeneracion().RepintaCuadritos();
}

bool Colocado(int pieza) {
  return Sesiones[CabezaMotor(pieza)].Posicion != -1;
}

// Whether a candidate slot of a block can be passed over from the cells of its members'
// group and teacher timetables, with the outcome the full test would have:
// - a member's cell in its run holds a fixed piece or one moved in this try: the test of
//   that member fails whatever comes before it, so the slot is refused, and the refusal
//   drops the members' chosen rooms;
// - with no depth left (hoja), a member's cell holds any piece: the slot has blockers or
//   is refused, and is no use. Passed over at once when the test would leave nothing
//   behind either way: no member's room is to be chosen and none has a chosen room.
//   Otherwise the test would leave chosen rooms that a later full test of the node starts
//   from: when the node's chosen rooms are given back after a failure anyway (aplazable),
//   the slot is passed over with its test owed (2), and the caller runs the owed tests in
//   order before the next full test, or drops them when none follows.
// A member without a teacher is left to the full test (it notes an incident), as is the
// advanced generation (a refusal keeps the chosen rooms there). The message pump is
// served as the full test serves it: the candidate counts the same.
//
// What it reads of the members (their runs and timetables) is gathered once for the
// candidate slots of a node and gathered again after anything was placed; whether a
// member has a chosen room, again after each full test.
class TDescarte {
 public:
  explicit TDescarte(int pieza) : pieza_(pieza) {}
  // Something was placed or moved: the members' teachers may have changed.
  void Olvida() { listo_ = false; }
  // A full test ran: it may have given or dropped chosen rooms.
  void TrasPrueba() { elegidasListas_ = false; }

  // 0 the slot is to be tested in full; 1 passed over; 2 passed over, its test owed.
  // debidas: tests are owed already (the chosen rooms in the pieces are not the ones the
  // full tests would have left).
  int Descarta(int b, bool hoja, bool aplazable, bool debidas) {
    if (PasosMotor.Descarta) return PasosMotor.Descarta(pieza_, b, hoja);
    if (GeneracionAvanzada || b < 0) return 0;
    if (!listo_) Prepara();
    if (!usable_) return 0;
    if (!elegidasListas_) {
      sinElegidas_ = true;
      for (const Miembro& m : miembros_)
        if (Sesiones[m.pieza].AulaElegida != Ninguno) sinElegidas_ = false;
      elegidasListas_ = true;
    }
    // With no depth left and nothing left behind, any piece in the way will do: the marks
    // of the pieces met need not be read.
    const bool cualquiera = hoja && !conEleccion_ && sinElegidas_ && !debidas;
    bool falla = false, ocupada = false;
    for (const Miembro& m : miembros_) {
      const int s = b + m.desplazamiento;
      if (s < 0 || s + m.largo > CeldasSemana) continue;
      for (const int32_t* h : {m.grupo, m.profesor}) {
        if (!h) continue;
        for (int k = s; k < s + m.largo; ++k) {
          const int32_t q = h[k];
          if (!EnRango(q, MaxSesiones)) continue;
          if (q <= UltimaSesion) ocupada = true;
          if (cualquiera && ocupada) break;
          if ((Sesiones[q].Indicadores & (IndFijada | IndTrabajo)) != 0) {
            falla = true;
            break;
          }
        }
        if (falla || (cualquiera && ocupada)) break;
      }
      if (falla || (cualquiera && ocupada)) break;
    }
    if (!falla) {
      if (!ocupada || !hoja) return 0;
      if (!cualquiera && !aplazable) return 0;
    }
    HostGeneracion().AtiendeMensajes();
    if (!falla && !cualquiera) return 2;
    if (!sinElegidas_ || conEleccion_) {
      for (const Miembro& m : miembros_) Sesiones[m.pieza].AulaElegida = Ninguno;
      sinElegidas_ = !conEleccion_;
    }
    return 1;
  }

 private:
  struct Miembro {
    int32_t pieza;
    int32_t desplazamiento;  // from the block's slot to the member's first cell
    int32_t largo;
    const int32_t* grupo;
    const int32_t* profesor;
  };

  void Prepara() {
    listo_ = true;
    elegidasListas_ = false;
    usable_ = Sesiones && EnRango(pieza_, MaxSesiones);
    conEleccion_ = false;
    miembros_.clear();
    if (!usable_) return;
    const int u = UnidadPieza();
    RecorreAnillo(pieza_, [&](int j) {
      const TSesion& p = Sesiones[j];
      if (!TieneLineaReal(p)) return true;
      if (p.Profesor == Indeterminado && p.ProfesorElegido == Ninguno) {
        usable_ = false;
        return false;
      }
      if (p.Aula == Indeterminado) conEleccion_ = true;
      const int g = GrupoOcupado(p), t = ProfesorOcupado(p);
      miembros_.push_back({j, (p.DesplBloque + p.NumPieza) * u,
                           p.Longitud > u ? p.Longitud : (p.NumPiezas - p.NumPieza) * u,
                           g >= 0 && Grupos ? Grupos[g].Ocupacion : nullptr,
                           t >= 0 && Profesores ? Profesores[t].Ocupacion : nullptr});
      return true;
    });
    for (const Miembro& m : miembros_)
      if (m.largo <= 0) usable_ = false;
  }

  int pieza_;
  bool listo_ = false, usable_ = false, conEleccion_ = false;
  bool elegidasListas_ = false, sinElegidas_ = false;
  std::vector<Miembro> miembros_;
};

template <class F>
void ParaNodos(TNodoBusqueda* nodos, F&& f) {
  if (!nodos) return;
  for (int k = 0; k < NodosPorArray; ++k) {
    f(nodos[k]);
    ParaNodos(nodos[k].Hijos, f);
  }
}

}  // namespace

void PonPuntuaCamino(TPuntuaCamino f) {
  puntuaCamino = f;
}

void OlvidaCuadrosPermitidos() {
  cuadrosPermitidos.clear();
}

void EmpiezaBloqueBusqueda() {
  cuadrosPermitidos.clear();
  barridoHecho = false;
}

TNodoBusqueda* ReservaNodos() {
  auto* nodos = new (std::nothrow) TNodoBusqueda[NodosPorArray];
  if (!nodos) return nullptr;
  for (int k = 0; k < NodosPorArray; ++k) nodos[k] = {-1, -1, -1, nullptr, nullptr};
  MemoriaOcupada += MemoriaArray;
  return nodos;
}

void LiberaNodos(TNodoBusqueda* nodos) {
  if (!nodos) return;
  for (int k = 0; k < NodosPorArray; ++k) {
    LiberaNodos(nodos[k].Hijos);
    nodos[k].Hijos = nullptr;
    if (nodos[k].Pieza != -1) CuentaEnArbol(nodos[k].Pieza, -1);
  }
  delete[] nodos;
  MemoriaOcupada -= MemoriaArray;
}

void PonNodo(TNodoBusqueda& nodo, int pieza, int origen, TNodoBusqueda* padre) {
  if (nodo.Pieza != -1) CuentaEnArbol(nodo.Pieza, -1);
  nodo = {pieza, origen, -1, nullptr, padre};
  if (pieza != -1) CuentaEnArbol(pieza, 1);
}

void MarcaMovida(int pieza) {
  RecorreAnillo(pieza, [](int j) {
    if (TieneLineaReal(Sesiones[j])) {
      Sesiones[j].Indicadores |= IndTrabajo;
      marcadas.push_back(j);
    }
    return true;
  });
}

void DesmarcaMovida(int pieza) {
  RecorreAnillo(pieza, [](int j) {
    if (TieneLineaReal(Sesiones[j]))
      Sesiones[j].Indicadores = static_cast<uint8_t>(Sesiones[j].Indicadores & ~IndTrabajo);
    return true;
  });
}

int EnCaminoBusqueda(const TNodoBusqueda* nodos, int pieza) {
  if (!nodos) return 0;
  for (int k = 0; k < NodosPorArray; ++k) {
    if (nodos[k].Pieza != -1 && MismoBloque(nodos[k].Pieza, pieza)) return 1;
    if (nodos[k].Hijos && EnCaminoBusqueda(nodos[k].Hijos, pieza)) return 1;
  }
  return 0;
}

void QuitaNodos(TNodoBusqueda* nodos) {
  ParaNodos(nodos, [](TNodoBusqueda& n) {
    if (n.Pieza != -1 && n.Destino != -1) QuitaBloque(n.Pieza);
  });
}

void RestauraNodos(TNodoBusqueda* nodos) {
  ParaNodos(nodos, [](TNodoBusqueda& n) {
    if (n.Pieza == -1 || n.Origen == -1) return;
    RecorreAnillo(n.Pieza, [](int j) {
      TSesion& s = Sesiones[j];
      if (TieneLineaReal(s)) {
        s.AulaElegida = s.AulaGuardada;
        s.ProfesorElegido = s.ProfesorGuardado;
      }
      return true;
    });
    ColocaBloque(n.Pieza, n.Origen);
    DesmarcaMovida(n.Pieza);
    Repinta();
  });
}

void DeshaceNodos(TNodoBusqueda* nodos) {
  QuitaNodos(nodos);
  RestauraNodos(nodos);
}

// ---------------------------------------------------------------------------------

int CabeEnDia(int pieza, int /*dia*/, int hora) {
  const TSesion& s = Sesiones[pieza];
  const int medias = MediasDia();
  if (s.NumBloque == Ninguno) return hora + s.Longitud <= medias ? 1 : 0;
  return hora + (s.NumPiezas + s.DesplBloque) * UnidadPieza() <= medias ? 1 : 0;
}

int DiaMenosCargado(int pieza) {
  const TSesion& s = Sesiones[pieza];
  int32_t t = Ninguno;
  for (int32_t v : {s.ProfesorReasignado, s.Profesor, s.ProfesorElegido})
    if (v < Indeterminado) {
      t = v;
      break;
    }
  if (!EsIndiceValido(t, MaxProfesores) || !Profesores[t].Ocupacion) return 0;
  const int medias = MediasDia();
  const int dias = SlotsSemana() / medias;
  int menor = medias, dia = 0;
  for (int d = 0; d < dias; ++d) {
    int n = 0;
    for (int i = 0; i < medias; ++i)
      if (Profesores[t].Ocupacion[d * medias + i] != -1) ++n;
    if (n < menor) {
      menor = n;
      dia = d;
    }
  }
  return dia;
}

void AnadeCandidato(int pieza, int dia, int hora, char* cuadro, char codigo, int32_t* lista,
                    int& cuenta) {
  const int slot = dia * MediasDia() + hora;
  if (slot < 0 || slot >= CeldasSemana || cuadro[slot] != codigo) return;
  bool cabe = true;
  RecorreAnillo(pieza, [&](int j) {
    if (TieneLineaReal(Sesiones[j]) && !CabeEnDia(j, dia, hora)) cabe = false;
    return cabe;
  });
  if (cabe) lista[cuenta++] = slot;
  cuadro[slot] = 0;
}

int HuecosCandidatos(int pieza, int32_t* lista) {
  const int semana = SlotsSemana();
  for (int k = 0; k < semana; ++k) lista[k] = -1;
  if (!Sesiones || !EnRango(pieza, MaxSesiones) || !TieneLineaReal(Sesiones[pieza])) return 0;
  const TSesion& p = Sesiones[pieza];
  char cuadro[CeldasSemana];
  std::memcpy(cuadro, CuadroPermitidoLinea(p.Linea), CeldasSemana);

  int inicio = DiaMenosCargado(pieza);
  const TAuxLinea* aux = AuxLinea(p.Linea);
  const int sesiones = aux ? aux->Total : 0;
  if ((NumDias == 3 && sesiones == 2) || (NumDias == 5 && sesiones == 3) ||
      (NumDias == 7 && sesiones == 4))
    inicio = 0;

  const int unidad = UnidadPieza();
  const int largo = p.Longitud > unidad ? p.Longitud : (p.NumPiezas - p.NumPieza) * unidad;
  int paso = 2;
  if (UsarMediasHoras) paso = (SesionesEnMitad || largo % 2 == 1) ? 1 : 2;
  const int medias = MediasDia();
  const int dias = semana / medias;
  int cuenta = 0;

  // Whether every real piece of the ring fits the day from an hour does not depend on
  // the day: worked out once per hour (the hours run within the day). Otherwise as
  // AnadeCandidato.
  int8_t cabeHora[CeldasSemana];
  std::fill(cabeHora, cabeHora + CeldasSemana, int8_t{-1});
  auto anade = [&](int dia, int hora, char codigo) {
    const int slot = dia * medias + hora;
    if (slot < 0 || slot >= CeldasSemana || cuadro[slot] != codigo) return;
    if (cabeHora[hora] < 0) {
      bool cabe = true;
      RecorreAnillo(pieza, [&](int j) {
        if (TieneLineaReal(Sesiones[j]) && !CabeEnDia(j, dia, hora)) cabe = false;
        return cabe;
      });
      cabeHora[hora] = cabe ? 1 : 0;
    }
    if (cabeHora[hora]) lista[cuenta++] = slot;
    cuadro[slot] = 0;
  };

  auto recorre = [&](int desde) {
    for (int k = desde; k < desde + 2 * dias; k += 2) {
      const int dia = k % dias;
      for (int h = 0; h < medias; h += paso) anade(dia, h, 'o');
      int r = Azar(medias);
      if (r % 2 == 1) --r;
      for (int h = r; h < medias + r; h += paso) anade(dia, h % medias, '.');
      for (int h = 0; h < medias; h += paso) anade(dia, h, 'a');
      for (int h = medias - unidad; h >= 0; h -= paso) anade(dia, h, 'd');
      for (int h = 0; h < medias; h += paso) anade(dia, h, 'p');
      for (int h = 0; h < medias; h += paso) anade(dia, h, 'x');
    }
  };
  recorre(inicio);
  if (dias % 2 == 0) recorre(inicio + 1);
  return cuenta;
}

int BuscaBloqueos(int a, int b, int8_t nivelPond, int8_t nivelAlter, int8_t nivelContig,
                  int8_t nivelPref, int32_t* lista) {
  if (b == -1) return 11;
  for (int k = 0; k < TamBloqueos; ++k) lista[k] = -1;
  // The engine's lending starts the teacher rows from none itself.
  const bool presta = ModoPoner == 1;
  if (!presta || PasosMotor.PrestaAulas) LimpiaProfesoresAulasBloque();
  // An owed test run later serves no pump: its slot served it when it was passed over.
  if (!pruebaDebida) HostGeneracion().AtiendeMensajes();

  if (presta) PrestaAulas(a);

  bool falla = false;
  RecorreAnillo(a, [&](int j) {
    if (!TieneLineaReal(Sesiones[j])) return true;
    if (GradoAlternancia(j, b, nivelAlter) < nivelAlter) {
      falla = true;
    } else {
      const int r = PruebaColocacion(j, b, lista, nivelPref);
      falla = r == PruebaMismaSesion || r >= 10 || !CumplePonderacion(j, b, nivelPond) ||
              !CumpleContiguidad(j, b, nivelContig) || !CumplePreferencias(j, b, nivelPref) ||
              !CumpleMinimoProfesor(-1, j, b, MinimoProfActual);
    }
    return !falla;
  });

  if (falla) {
    if (!GeneracionAvanzada)
      RecorreAnillo(a, [](int j) {
        if (TieneLineaReal(Sesiones[j])) Sesiones[j].AulaElegida = Ninguno;
        return true;
      });
    return 11;
  }
  int n = 0;
  while (n < TamBloqueos && lista[n] != -1) ++n;
  return n;
}

// ---------------------------------------------------------------------------------

TNodoBusqueda* EmpiezaIntento(int cabeza, int origen, int profundidad) {
  // Room cells hold a piece or -1 (nothing else is ever written), so only the marks
  // need clearing.
  if (PasosMotor.LimpiaIntento)
    PasosMotor.LimpiaIntento();
  else
    LimpiaMarcasMovidas();
  TNodoBusqueda* raiz = ReservaNodos();
  if (!raiz) {
    MemoriaInsuficiente("EN COLOCA 2");
    EstadoParada = ParadaDetener;
    PiezaActual = PiezaAbandonada;
    return nullptr;
  }
  PonNodo(raiz[0], cabeza, origen, nullptr);
  ProfundidadActual = static_cast<int8_t>(profundidad);
  RaizNodos = raiz;
  return raiz;
}

void TerminaIntento(TNodoBusqueda* raiz) {
  LiberaNodos(raiz);
  RaizNodos = nullptr;
}

int Recurre(TNodoBusqueda* nodos, int profundidad, int8_t nivelPond, int8_t nivelAlter,
            int8_t nivelContig, int8_t nivelPref) {
  if (EstadoParada == ParadaDetener && PiezaActual != PiezaAbandonada)
    PiezaActual = PiezaAbandonada;
  bool hecho[NodosPorArray];
  std::fill(hecho, hecho + NodosPorArray, true);
  std::vector<int32_t> lista(static_cast<std::size_t>(std::max(SlotsSemana(), 1)), -1);
  MemoriaOcupada += MemoriaLista();
  const bool cima = profundidad == ProfundidadActual;

  for (int j = 0; j < NodosPorArray; ++j) {
    TNodoBusqueda& nodo = nodos[j];
    if (nodo.Pieza == -1) continue;
    if (j > 0 && !hecho[j - 1]) {
      hecho[j] = false;
      continue;
    }
    HuecosCandidatos(nodo.Pieza, lista.data());
    for (int32_t& s : lista)
      if (s == nodo.Origen) s = -1;

    TDescarte descarte(nodo.Pieza);
    // With no depth left below the top, a failed node is given back its chosen rooms by
    // the level above (its origin is known): the tests of slots passed over may be owed.
    const bool aplazable = profundidad == 0 && !cima && nodo.Origen != -1;
    std::vector<int32_t>& debidas = debidasNivel;
    debidas.clear();
    int estado = 0;
    for (std::size_t e = 0; e < lista.size() && estado == 0; ++e) {
      if (EstadoParada != ParadaNinguna) {
        estado = 1;
        break;
      }
      const int s = lista[e];
      if (s == -1) continue;
      const int descartada = descarte.Descarta(s, profundidad == 0, aplazable, !debidas.empty());
      if (descartada == 1) {
        debidas.clear();  // refused: what the owed tests would leave is dropped anyway
        continue;
      }
      if (descartada == 2) {
        debidas.push_back(s);
        continue;
      }
      if (!debidas.empty()) {
        pruebaDebida = true;
        for (int32_t d : debidas)
          BuscaBloqueos(nodo.Pieza, d, nivelPond, nivelAlter, nivelContig, nivelPref, Bloqueos);
        pruebaDebida = false;
        debidas.clear();
      }
      int r = BuscaBloqueos(nodo.Pieza, s, nivelPond, nivelAlter, nivelContig, nivelPref, Bloqueos);
      descarte.TrasPrueba();
      if (r > 0 && r <= 10)
        for (int k = 0; k < 10; ++k)
          if (Bloqueos[k] != -1 && EnArbol(CabezaMotor(Bloqueos[k]))) r = 11;
      if (r > 10 || (r > 0 && profundidad == 0) ||
          (GeneracionAvanzada && NumCombinaciones >= MaxCombinacionesBusqueda))
        continue;

      descarte.Olvida();
      if (r == 0) {
        nodo.Destino = s;
        ColocaBloque(nodo.Pieza, s);
        // A refused placement leaves the block out: the slot is not taken.
        if (!Colocado(nodo.Pieza)) {
          nodo.Destino = -1;
          continue;
        }
        if (GeneracionAvanzada && cima) {
          if (puntuaCamino) puntuaCamino(nodos);
          QuitaBloque(nodo.Pieza);
          continue;
        }
        Repinta();
        MarcaMovida(nodo.Pieza);
        hecho[j] = true;
        estado = 2;
        continue;
      }

      TNodoBusqueda* hijos = ReservaNodos();
      if (!hijos) {
        MemoriaInsuficiente("EN RECURRE 2");
        EstadoParada = ParadaSaltar;
        PiezaActual = PiezaAbandonada;
        continue;
      }
      nodo.Hijos = hijos;
      for (int i = 0; i < NodosPorArray; ++i) PonNodo(hijos[i], Bloqueos[i], -1, nodos);
      for (int i = 0; i < NodosPorArray; ++i) {
        if (hijos[i].Pieza == -1) continue;
        hijos[i].Origen = QuitaBloque(hijos[i].Pieza);
        Repinta();
        RecorreAnillo(hijos[i].Pieza, [](int m) {
          TSesion& x = Sesiones[m];
          if (TieneLineaReal(x)) {
            x.AulaGuardada = x.AulaElegida;
            x.ProfesorGuardado = x.ProfesorElegido;
          }
          return true;
        });
      }
      ColocaBloque(nodo.Pieza, s);
      int ok = 0;
      if (Colocado(nodo.Pieza)) {
        Repinta();
        MarcaMovida(nodo.Pieza);
        nodo.Destino = s;
        ok = Recurre(hijos, profundidad - 1, nivelPond, nivelAlter, nivelContig, nivelPref);
        if (GeneracionAvanzada && cima && ok) {
          if (puntuaCamino) puntuaCamino(nodos);
          ok = 0;
        }
      }
      if (ok) {
        hecho[j] = true;
        estado = 2;
      } else {
        hecho[j] = false;
        QuitaBloque(nodo.Pieza);
        DesmarcaMovida(nodo.Pieza);
        Repinta();
        DeshaceNodos(hijos);
        LiberaNodos(hijos);
        nodo.Hijos = nullptr;
        nodo.Destino = -1;
      }
    }
    // Owed tests left when the node failed: its chosen rooms are given back above.
    debidas.clear();
    if (estado != 2) hecho[j] = false;
  }

  MemoriaOcupada -= MemoriaLista();
  for (bool h : hecho)
    if (!h) return 0;
  return 1;
}
