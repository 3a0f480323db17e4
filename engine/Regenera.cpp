#include "engine/Regenera.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <new>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/CopiaSolucion.h"
#include "engine/Error.h"
#include "engine/Numerar.h"
#include "files/ArchivoDatos.h"
#include "files/Config.h"
#include "model/Apila.h"
#include "model/AsignaClav.h"
#include "model/Bloques.h"
#include "model/IdentidadLinea.h"
#include "model/Medidas.h"
#include "model/Mensajes.h"
#include "model/Retenida.h"
#include "model/Utilidades.h"
#include "platform/FixedText.h"
#include "platform/MessageService.h"

namespace {

constexpr int kTodo = 15;  // same subject name, group, teacher and room

// Pieces of files older than 'E' carry the whole session's length and one slot.
bool VersionAntigua() {
  const char v = LetraVersionDatos();
  return v != 0 && v < 'E';
}

bool Aceptable(int valor, int pasada) {
  return pasada == 1 ? valor == kTodo : valor != 0;
}

// A placeholder of an empty connection cell.
bool EsHueco(const TSesion& s) {
  return s.Linea == Ninguno;
}

// While the rebuild runs, every old copy names its line by the record the line now sits
// in, found by the line's identity; a line that is gone takes a number past the records,
// one per line, so that nothing of it is taken for the line now in its old record.
int32_t limiteLineas = 0;

// Whether a piece, new or old, belongs to a line: one in a record, or one gone.
bool DeLinea(const TSesion& s) {
  return TieneLineaReal(s) || (s.Linea >= MaxLineasAsig && s.Linea < limiteLineas);
}

// A room "to be chosen" names no room: two lines that both leave it open share none.
bool MismaAula(const TSesion& a, const TSesion& b) {
  return a.Aula == b.Aula && (a.Aula != Indeterminado || a.Linea == b.Linea);
}

int Coincidencias(const TSesion& a, const TSesion& b) {
  return (a.NomAsig == b.NomAsig ? 1 : 0) + (a.Grupo == b.Grupo ? 2 : 0) +
         (a.Profesor == b.Profesor ? 4 : 0) + (MismaAula(a, b) ? 8 : 0);
}

// What the rebuild knows of the new pieces while it pairs old blocks with them. A piece
// that took back its own old piece by its line is closed to every pairing; a piece kept
// for a session its line had unplaced takes nothing of another line; in the pass of a
// line's own sessions a block pairs only with pieces of its own line.
// A line whose identity no old piece carries (or whose old pieces were of another subject
// or group) is a new line: it takes only the sessions of a line of its subject, group and
// teacher that was deleted or edited in the same go. A "*" line beyond its chosen
// teacher's count of groups in the pool loses him.
struct TEstadoPiezas {
  std::vector<uint8_t> protegida;
  std::vector<uint8_t> reservada;
  std::vector<uint8_t> lineaNueva;
  std::vector<uint8_t> intacta;  // lines whose data did not change
  std::set<std::pair<int32_t, int32_t>> sobrantes;  // (line, chosen teacher)
  std::vector<uint8_t> dada;      // new pieces placed with what a placed old copy handed them
  std::vector<int32_t> destino;   // for every old copy, the new piece placed with its data
                                  // (-2: it went back and was taken out)
  std::vector<int32_t> fuera;     // for every old copy taken out, the new piece it went to
  // (pool row, chosen teacher): the lines that keep him, and how many places of his count
  // they take (one each). Another line takes a place only while his count has room.
  std::map<std::pair<int32_t, int32_t>, std::set<int32_t>> conElegido;
  std::map<std::pair<int32_t, int32_t>, int> plazas;
  bool mismaLinea = false;
};
TEstadoPiezas* estadoPiezas = nullptr;

bool LineaNueva(int32_t linea) {
  return estadoPiezas && linea >= 0 &&
         static_cast<std::size_t>(linea) < estadoPiezas->lineaNueva.size() &&
         estadoPiezas->lineaNueva[static_cast<std::size_t>(linea)];
}

bool Sobrante(int32_t linea, int32_t profesor) {
  return estadoPiezas && estadoPiezas->sobrantes.count({linea, profesor}) != 0;
}

// Whether an old session may go to new piece a at all: only to a line of its own subject
// and group, and to a new line only from one with its teacher too. A session handed to
// another subject would be a wrong timetable that no check sees.
bool Destinable(const TSesion& a, const TSesion& b) {
  if (!TieneLineaReal(a) || !DeLinea(b)) return true;
  if (a.NomAsig != b.NomAsig || a.Grupo != b.Grupo) return false;
  if (!LineaNueva(a.Linea)) return true;
  const bool intacta = estadoPiezas && static_cast<std::size_t>(b.Linea) < estadoPiezas->intacta.size() &&
                       estadoPiezas->intacta[static_cast<std::size_t>(b.Linea)];
  return a.Profesor == b.Profesor && !intacta;
}

bool Protegida(int32_t n) {
  return estadoPiezas && n >= 0 && static_cast<std::size_t>(n) < estadoPiezas->protegida.size() &&
         estadoPiezas->protegida[static_cast<std::size_t>(n)];
}

// Whether the room is one of those the line's room entries name.
bool AulaAdmitida(int32_t linea, int32_t aula) {
  const TLineaAsig* l = LineaAsig(linea);
  if (!l || !Aulas || !EsIndiceValido(aula, std::min(NumAulas, MaxAulas)) ||
      Aulas[aula].id == Ninguno)
    return false;
  return LineaAdmiteAula(*l, plat::fieldString(Aulas[aula].ABREV).c_str());
}

// Whether the room chosen for old copy b still fits the line of new piece a.
bool EleccionCabe(const TSesion& a, const TSesion& b) {
  return !TieneLineaReal(a) || a.Aula != Indeterminado ||
         !EsIndiceValido(b.AulaElegida, MaxAulas) || AulaAdmitida(a.Linea, b.AulaElegida);
}

// Whether the pool row the current data give piece s (its FilaBolsa, as the numbering
// resolved it for its line) still offers teacher t: he is one of its teachers and has
// groups to give. The generator chooses a "*" teacher only so.
bool BolsaOfrece(const TSesion& s, int32_t t) {
  if (!AsigProfs || !EsIndiceValido(s.FilaBolsa, std::min(NumAsigProfs, MaxAsigProfs)) ||
      !EsIndiceValido(t, MaxProfesores))
    return false;
  const TAsigProf& fila = AsigProfs[s.FilaBolsa];
  for (int k = 0; k < 10; ++k)
    if (fila.Profesores[k] == t && fila.NGR[k] > 0) return true;
  return false;
}

// Whether the teacher chosen for old copy b from the "*" pool still fits new piece a: the
// pool offers him and his count of groups there reaches a's line.
bool ProfesorCabe(const TSesion& a, const TSesion& b) {
  return !TieneLineaReal(a) || a.Profesor != Indeterminado ||
         !EsIndiceValido(b.ProfesorElegido, MaxProfesores) ||
         (BolsaOfrece(a, b.ProfesorElegido) && !Sobrante(a.Linea, b.ProfesorElegido));
}

// Whether the line of new piece s may hold teacher t from its pool row: a line that holds
// him already does; another takes a place only while his count of groups there has room,
// so that no save gives more lines a teacher than the next save would keep.
bool TomaPlazaEnBolsa(const TSesion& s, int32_t t) {
  if (!estadoPiezas || !EsIndiceValido(t, MaxProfesores)) return true;
  if (!AsigProfs || !EsIndiceValido(s.FilaBolsa, std::min(NumAsigProfs, MaxAsigProfs)))
    return false;
  const std::pair<int32_t, int32_t> clave{s.FilaBolsa, t};
  std::set<int32_t>& lineas = estadoPiezas->conElegido[clave];
  if (lineas.count(s.Linea)) return true;
  const TAsigProf& fila = AsigProfs[s.FilaBolsa];
  int cuenta = 0;
  for (int k = 0; k < 10; ++k)
    if (fila.Profesores[k] == t) cuenta = std::max<int>(cuenta, fila.NGR[k]);
  int& plazas = estadoPiezas->plazas[clave];
  if (plazas >= cuenta) return false;
  ++plazas;
  lineas.insert(s.Linea);
  return true;
}

// The chosen teacher of old copy o goes to new piece s when s is a "*" piece, the pool
// still offers him and his count there has room for s's line; otherwise s is left to be
// chosen, as a new line's piece.
void DaProfesorElegido(TSesion& s, const TSesion& o) {
  const bool cabe = s.Profesor == Indeterminado && ProfesorCabe(s, o) &&
                    TomaPlazaEnBolsa(s, o.ProfesorElegido);
  s.ProfesorElegido = cabe ? o.ProfesorElegido : Ninguno;
  s.ProfesorGuardado = cabe ? o.ProfesorGuardado : Ninguno;
}

// The room chosen (and kept) for old copy o goes to new piece s only when s's line leaves
// its room to be chosen and names that room among its entries.
void DaAulaElegida(TSesion& s, const TSesion& o) {
  auto admitida = [&](int32_t a) {
    return !EsIndiceValido(a, MaxAulas) || AulaAdmitida(s.Linea, a);
  };
  const bool cabe =
      s.Aula == Indeterminado && admitida(o.AulaElegida) && admitida(o.AulaGuardada);
  s.AulaElegida = cabe ? o.AulaElegida : Ninguno;
  s.AulaGuardada = cabe ? o.AulaGuardada : Ninguno;
}

// What an old session hands the new piece it goes to: the chosen teacher and room where
// the piece's line allows them, and a reassignment only of the teacher, group or room the
// piece still has (the reassignment stands in for that one).
void DaEleccion(TSesion& d, const TSesion& v) {
  DaProfesorElegido(d, v);
  DaAulaElegida(d, v);
  d.ProfesorReasignado = d.Profesor == v.Profesor ? v.ProfesorReasignado : Ninguno;
  d.GrupoReasignado = d.Grupo == v.Grupo ? v.GrupoReasignado : Ninguno;
  d.AulaReasignada = d.Aula == v.Aula ? v.AulaReasignada : Ninguno;
}

// Whether new piece a may take the data of old copy b in the pairing under way.
bool AdmitePar(const TSesion& a, const TSesion& b) {
  if (!estadoPiezas || !Sesiones) return true;
  const std::ptrdiff_t d = &a - Sesiones;
  if (d < 0 || static_cast<std::size_t>(d) >= estadoPiezas->protegida.size()) return true;
  const std::size_t n = static_cast<std::size_t>(d);
  if (estadoPiezas->protegida[n]) return false;
  if (estadoPiezas->mismaLinea
          ? a.Linea != b.Linea
          : TieneLineaReal(a) && a.Linea != b.Linea && estadoPiezas->reservada[n])
    return false;
  return Destinable(a, b) && EleccionCabe(a, b);
}

bool EsNueva(int i) {
  return i >= 0 && i <= UltimaSesion && i < MaxSesiones;
}

// The ring of a new piece when it closes over consecutive pieces: its lowest index and
// its size. Stacking makes every ring so; anything else is not a block to pair with.
bool AnilloConsecutivo(int pieza, int& base, int& tamano) {
  int menor = pieza, mayor = pieza, n = 0, j = pieza;
  do {
    if (!EsNueva(j) || ++n > UltimaSesion + 1) return false;
    menor = std::min(menor, j);
    mayor = std::max(mayor, j);
    j = Sesiones[j].Siguiente;
  } while (j != pieza);
  if (mayor - menor + 1 != n) return false;
  base = menor;
  tamano = n;
  return true;
}

// New piece base + l takes old copy antigua[l] of the block (the same position when
// antigua is empty).
void Llena(TEmparejamiento& e, int n, int base, const std::vector<int>& antigua = {}) {
  e.Nuevas.assign(static_cast<std::size_t>(n), -1);
  e.Antiguas.assign(static_cast<std::size_t>(n), -1);
  for (int l = 0; l < n; ++l) {
    const std::size_t ul = static_cast<std::size_t>(l);
    e.Nuevas[ul] = base + l;
    e.Antiguas[ul] = ul < antigua.size() ? antigua[ul] : l;
  }
}

// Each old copy k takes the first free new position l (of n from base) that compares
// acceptably, one of its own line first when mismaLineaPrimero; false when one finds none.
// menor and ultimo get the smallest and the last value of the pairs; antigua[l], the old
// copy new position l took.
template <class Compara>
bool AsignaPosiciones(const TSesion* bloque, int n, int base, int pasada, Compara compara,
                      bool mismaLineaPrimero, int& menor, int& ultimo, std::vector<int>& antigua) {
  antigua.assign(static_cast<std::size_t>(n), -1);
  menor = kTodo;
  for (int k = 0; k < n; ++k) {
    bool hallada = false;
    for (int vuelta = mismaLineaPrimero ? 0 : 1; vuelta < 2 && !hallada; ++vuelta)
      for (int l = 0; l < n && !hallada; ++l) {
        if (antigua[static_cast<std::size_t>(l)] >= 0) continue;
        if (vuelta == 0 && Sesiones[base + l].Linea != bloque[k].Linea) continue;
        const int v = compara(Sesiones[base + l], bloque[k]);
        if (!Aceptable(v, pasada)) continue;
        antigua[static_cast<std::size_t>(l)] = k;
        menor = std::min(menor, v);
        ultimo = v;
        hallada = true;
      }
    if (!hallada) return false;
  }
  return true;
}

// Whether the old block of n copies pairs with the n new pieces from base, and which old
// copy each new piece takes (antigua). Each copy goes to the new piece at its own position
// when every position compares acceptably; otherwise (the rows of a connection's grid come
// in another order once a member line sits in another record) to a piece of its own line
// where one is free, so that no copy hands its slot and flags to another line's piece.
template <class Compara>
bool EmparejaPosiciones(const TSesion* bloque, int n, int base, int pasada, Compara compara,
                        int& menor, int& ultimo, std::vector<int>& antigua) {
  if (!AsignaPosiciones(bloque, n, base, pasada, compara, false, menor, ultimo, antigua))
    return false;
  bool enSuSitio = true;
  for (int l = 0; l < n && enSuSitio; ++l)
    enSuSitio = Aceptable(compara(Sesiones[base + l], bloque[l]), pasada);
  if (enSuSitio) {
    for (int l = 0; l < n; ++l) antigua[static_cast<std::size_t>(l)] = l;
    return true;
  }
  std::vector<int> propia;
  int menorPropia = 0, ultimoPropia = 0;
  if (AsignaPosiciones(bloque, n, base, pasada, compara, true, menorPropia, ultimoPropia, propia)) {
    antigua = std::move(propia);
    menor = menorPropia;
    ultimo = ultimoPropia;
  }
  return true;
}

template <class Compara>
int EmparejaAnillo(const TSesion* bloque, int n, TEmparejamiento& e, int pasada, Compara compara) {
  for (int c = 0; EsNueva(c); ++c) {
    if (!Aceptable(compara(Sesiones[c], bloque[0]), pasada)) continue;
    int base = 0, m = 0;
    if (!AnilloConsecutivo(c, base, m) || m != n) continue;
    int menor = 0, ultimo = 0;
    std::vector<int> antigua;
    if (!EmparejaPosiciones(bloque, n, base, pasada, compara, menor, ultimo, antigua)) continue;
    Llena(e, n, base, antigua);
    return menor;
  }
  return 0;
}

// ---------------------------------------------------------------------------------
// Progress

class Progreso {
 public:
  void Estado(const char* paso) {
    EntornoPreparacion().TextoEstado(TextoDeMensaje("STrabajando", " - Trabajando . . .") + paso);
  }
  void Cero() {
    ultimo_ = 0;
    AvisosDatos().Medidor(0);
  }
  // The share of the new pieces walked, shown on even percentages; a table of one piece
  // divides by 1.
  void Muestra(int indice) {
    const int64_t divisor = UltimaSesion > 1 ? UltimaSesion : 1;
    int p = static_cast<int>(static_cast<int64_t>(indice) * 100 / divisor);
    p = std::clamp(p, 0, 100);
    if (p % 2 != 0 || p == ultimo_) return;
    ultimo_ = p;
    AvisosDatos().Medidor(p);
  }

 private:
  int ultimo_ = 0;
};

// ---------------------------------------------------------------------------------
// Cells

int32_t* Celdas(const TEntidad* tabla, int indice) {
  return indice >= 0 ? tabla[indice].Ocupacion : nullptr;
}

// Writes a placed piece into the cells of its group, teacher and room, inside the week
// and the day its block starts. A room takes it in the first layer below its capacity
// that is free or already holds a piece of the ring. Without comprobar the group and
// teacher cells are simply written; with it a cell held by another ring is a clash.
// False when a cell cannot take the piece.
bool EscribePieza(int n, bool comprobar) {
  const TSesion& s = Sesiones[n];
  const int semana = SlotsSemana();
  const int medias = MediasDia();
  const int inicio = s.Posicion - (s.DesplBloque + s.NumPieza) * UnidadPieza();
  const int dia = (inicio >= 0 ? inicio : s.Posicion) / medias;
  int32_t* grupo = Celdas(Grupos, GrupoOcupado(s));
  int32_t* profesor = Celdas(Profesores, ProfesorOcupado(s));
  const int aula = AulaOcupada(s);
  int32_t* capas = Celdas(Aulas, aula);
  const int capacidad =
      capas ? std::min(CapacidadAula(Aulas[aula].CuadroHorario, s.Posicion, s.Longitud),
                       CapasAula - 1)
            : 0;

  for (int c = s.Posicion; c < s.Posicion + s.Longitud; ++c) {
    if (c < 0 || c >= semana || c / medias != dia) continue;
    for (int32_t* o : {grupo, profesor}) {
      if (!o) continue;
      if (comprobar && o[c] != -1 && !MismoBloque(o[c], n)) return false;
      o[c] = n;
    }
    if (!capas) continue;
    bool puesta = false;
    for (int capa = 0; capa < capacidad && !puesta; ++capa) {
      int32_t& celda = capas[capa * CeldasSemana + c];
      if (celda == -1) celda = n;
      puesta = celda == n || MismoBloque(celda, n);
    }
    if (!puesta) return false;
  }
  return true;
}

// Every cell of every group, teacher and room (all room layers) := -1.
void VaciaCeldas() {
  for (TEntidad* t : {Grupos, Profesores, Aulas}) {
    const int capas = t == Aulas ? CapasAula : 1;
    for (int32_t e = 0; e < MaxEntidades(t); ++e)
      if (t[e].Ocupacion) std::fill_n(t[e].Ocupacion, capas * CeldasSemana, -1);
  }
}

// The cells laid again from the placed pieces, in index order, so that no removal
// before has left a cell empty that a placed piece needs. A piece that meets another
// ring in a cell, finds no room layer or stands outside the week takes its ring out.
// The sessions of lines whose data did not change are laid first, so that a block the
// rebuild moved never takes their cells.
void RehaceCeldas() {
  VaciaCeldas();
  const int semana = SlotsSemana();
  for (bool protegidas : {true, false})
    for (int n = 0; EsNueva(n); ++n) {
      TSesion& s = Sesiones[n];
      if (s.Posicion < 0 || Protegida(n) != protegidas) continue;
      if (!TieneLineaReal(s)) {
        s.Posicion = -1;
        continue;
      }
      if (s.Posicion >= semana || !EscribePieza(n, true)) QuitaBloque(n);
    }
}

bool AnilloColocado(int pieza) {
  bool colocado = false;
  RecorreAnillo(pieza, [&](int j) {
    colocado = Sesiones[j].Posicion >= 0;
    return !colocado;
  });
  return colocado;
}

// ---------------------------------------------------------------------------------
// The steps of the rebuild

// The data of one paired old block go to the new pieces, which are placed at the old
// slots. A block that finds no room layer is taken out whole, and its pieces go back to
// what the data made them: a session that cannot go back keeps nothing it was handed.
// lineaDada: for every new piece, the line of the old copy whose data it took.
void RestauraBloque(TSesion* antiguas, int32_t inicio, int n, int nb, const TEmparejamiento& e,
                    bool antigua, std::vector<int32_t>& lineaDada) {
  TSesion* bloque = antiguas + inicio;
  const int u = UnidadPieza();
  const int semana = SlotsSemana();
  struct Antes {
    int32_t pieza, vieja;
    TSesion copia;
    TCeldaConexion* celda;
    TCeldaConexion copiaCelda;
  };
  std::vector<Antes> tocadas;
  for (int k = 0; k < nb && k < static_cast<int>(e.Nuevas.size()); ++k) {
    const int32_t nueva = e.Nuevas[static_cast<std::size_t>(k)];
    const int32_t pos = e.Antiguas[static_cast<std::size_t>(k)];
    if (!EsNueva(nueva) || !EnRango(pos, n)) continue;
    TSesion& o = bloque[pos];
    TSesion& s = Sesiones[nueva];
    TCeldaConexion* celda = EsNumeroConexion(s.NCON) && !EsNumeroConexion(s.NCONFLEX)
                                ? CeldaConexion(s.NCON, s.Fila, s.Columna)
                                : nullptr;
    tocadas.push_back({nueva, inicio + pos, s, celda, celda ? *celda : TCeldaConexion{}});
    if (static_cast<std::size_t>(nueva) < lineaDada.size())
      lineaDada[static_cast<std::size_t>(nueva)] = o.Linea;
    const int32_t siguientePartida = k == 0 ? nueva + nb - 1 : nueva - 1;
    if (EsHueco(s)) {
      s.Partida = o.Partida;
      if (o.Partida) s.Siguiente = siguientePartida;
    } else if (EsHueco(o)) {
      // A cell of the connection that was empty: the piece typed into it is new.
      o.Emparejada = 1;
      continue;
    } else {
      s.Posicion = o.Posicion;
      s.Indicadores = o.Indicadores;
      // A placed "*" piece left without its teacher is taken out after the clash pass.
      DaEleccion(s, o);
      if (!antigua) {
        if (o.Partida) s.Siguiente = siguientePartida;
        s.NumBloque = o.NumBloque;
        s.NumPieza = o.NumPieza;
        s.NumPiezas = o.NumPiezas;
        s.Partida = o.Partida;
        s.DesplBloque = o.DesplBloque;
        if (celda) {
          celda->NumPieza = s.NumPieza;
          celda->NumPiezas = s.NumPiezas;
        }
      } else if (o.Longitud > u && s.Posicion >= 0) {
        s.Posicion += s.NumPieza * u;  // one slot stood for the whole session
      }
      if (s.Posicion < 0 || s.Posicion >= semana) {
        s.Posicion = -1;
        s.Indicadores = tocadas.back().copia.Indicadores;
        continue;
      }
      if (estadoPiezas && static_cast<std::size_t>(nueva) < estadoPiezas->dada.size())
        estadoPiezas->dada[static_cast<std::size_t>(nueva)] = 1;
      if (estadoPiezas && EnRango(inicio + pos, static_cast<int32_t>(estadoPiezas->destino.size())))
        estadoPiezas->destino[static_cast<std::size_t>(inicio + pos)] = nueva;
    }
    o.Emparejada = 1;
    if (!EsHueco(s) && !EscribePieza(nueva, false)) {
      QuitaBloque(nueva);
      // The rest of the block stays out with it, as the data made it.
      for (const Antes& a : tocadas) {
        Sesiones[a.pieza] = a.copia;
        Sesiones[a.pieza].Posicion = -1;
        if (a.celda) *a.celda = a.copiaCelda;
        if (static_cast<std::size_t>(a.pieza) < lineaDada.size())
          lineaDada[static_cast<std::size_t>(a.pieza)] = Ninguno;
        if (estadoPiezas && static_cast<std::size_t>(a.pieza) < estadoPiezas->dada.size())
          estadoPiezas->dada[static_cast<std::size_t>(a.pieza)] = 0;
        // A placed old copy that went back and found its slot taken is taken out.
        if (estadoPiezas &&
            EnRango(a.vieja, static_cast<int32_t>(estadoPiezas->destino.size()))) {
          const bool colocada = !EsHueco(antiguas[a.vieja]) && antiguas[a.vieja].Posicion >= 0;
          estadoPiezas->destino[static_cast<std::size_t>(a.vieja)] = colocada ? -2 : -1;
          estadoPiezas->fuera[static_cast<std::size_t>(a.vieja)] = colocada ? a.pieza : -1;
        }
      }
      return;
    }
  }
}

// A piece whose ring does not come back to it becomes a ring of its own; a ring that
// closes stays whole, whatever its size.
void ReparaAnillos() {
  const int ultima = std::min(UltimaSesion, MaxSesiones - 1);
  if (ultima < 0) return;
  const std::size_t total = static_cast<std::size_t>(ultima) + 1;
  std::vector<uint8_t> cerrado(total, 0);
  std::vector<int32_t> visto(total, -1);
  std::vector<int> camino;
  for (int i = 0; i <= ultima; ++i) {
    if (cerrado[static_cast<std::size_t>(i)]) continue;
    camino.assign(1, i);
    visto[static_cast<std::size_t>(i)] = i;
    bool cierra = false;
    for (int j = Sesiones[i].Siguiente;; j = Sesiones[j].Siguiente) {
      if (j == i) {
        cierra = true;
        break;
      }
      if (j < 0 || j > ultima) break;
      const std::size_t sj = static_cast<std::size_t>(j);
      if (cerrado[sj] || visto[sj] == i) break;  // runs into another ring
      visto[sj] = i;
      camino.push_back(j);
    }
    if (cierra) {
      for (int m : camino) cerrado[static_cast<std::size_t>(m)] = 1;
      continue;
    }
    TSesion& s = Sesiones[i];
    s.Siguiente = i;
    s.NumPieza = 0;
    s.NumPiezas = 1;
    s.NumBloque = Ninguno;
    s.Partida = 1;
    s.DesplBloque = 0;  // a block by itself starts at its own slot
    cerrado[static_cast<std::size_t>(i)] = 1;
  }
}

// The clash pass: a placed block that meets an earlier placed piece's block in a group
// or teacher, or a room beyond its capacity, at the same slot is taken out.
class Choques {
 public:
  explicit Choques(Progreso& progreso) : progreso_(progreso) {
    const int ultima = UltimaSesion;
    const std::size_t total = static_cast<std::size_t>(std::max(ultima + 1, 0));
    anillo_.assign(total, -1);
    grupo_.resize(total);
    profesor_.resize(total);
    aula_.resize(total);
    for (int i = 0; i <= ultima; ++i) {
      const TSesion& s = Sesiones[i];
      grupo_[Ix(i)] = GrupoOcupado(s);
      profesor_[Ix(i)] = ProfesorOcupado(s);
      aula_[Ix(i)] = AulaOcupada(s);
      if (anillo_[Ix(i)] >= 0) continue;
      // Every ring closes by now.
      miembros_.emplace_back();
      int j = i;
      do {
        anillo_[Ix(j)] = static_cast<int>(miembros_.size()) - 1;
        miembros_.back().push_back(j);
        j = Sesiones[j].Siguiente;
      } while (j != i);
    }
  }

  void Recorre() {
    for (int o = 0; o <= UltimaSesion; ++o) {
      if (Sesiones[o].Posicion < 0) continue;
      progreso_.Muestra(o);
      for (int c = o + 1; c <= UltimaSesion; ++c) {
        const TSesion& sc = Sesiones[c];
        if (sc.Posicion < 0) continue;
        const bool choque = sc.Linea == Sesiones[o].Linea
                                ? sc.Posicion == Sesiones[o].Posicion
                                : anillo_[Ix(o)] != anillo_[Ix(c)] && Chocan(o, c);
        // Of two blocks that clash, the one the rebuild moved goes: a session of a line
        // whose data did not change keeps its place. The scan goes on after a removal,
        // so that no later clash of o is missed.
        if (choque) QuitaBloque(Protegida(c) && !Protegida(o) ? o : c);
        if (Sesiones[o].Posicion < 0) break;  // o's own ring went
      }
    }
  }

 private:
  static std::size_t Ix(int i) { return static_cast<std::size_t>(i); }

  bool Chocan(int o, int c) {
    for (int j : miembros_[Ix(anillo_[Ix(o)])]) {
      const int slot = Sesiones[j].Posicion;
      if (slot < 0) continue;
      for (int p : miembros_[Ix(anillo_[Ix(c)])]) {
        if (Sesiones[p].Posicion != slot) continue;
        if ((grupo_[Ix(j)] >= 0 && grupo_[Ix(j)] == grupo_[Ix(p)]) ||
            (profesor_[Ix(j)] >= 0 && profesor_[Ix(j)] == profesor_[Ix(p)]))
          return true;
        const int a = aula_[Ix(j)];
        if (a >= 0 && a == aula_[Ix(p)] &&
            BloquesEnAula(c, a, slot) >
                CapacidadAula(Aulas[a].CuadroHorario, slot, Sesiones[j].Longitud))
          return true;
      }
    }
    return false;
  }

  // The blocks from piece 0 up to `hasta` whose first piece has the room at the slot.
  int BloquesEnAula(int hasta, int aula, int slot) const {
    int cuenta = 0;
    for (int b = 0; b <= hasta;) {
      const TSesion& f = Sesiones[b];
      if (f.Posicion == slot && aula_[Ix(b)] == aula) ++cuenta;
      b += std::max(f.Siguiente - b + 1, 1);
    }
    return cuenta;
  }

  Progreso& progreso_;
  std::vector<int> anillo_;
  std::vector<std::vector<int>> miembros_;
  std::vector<int> grupo_, profesor_, aula_;
};

std::string Abreviatura(const TEntidad* tabla, int32_t indice) {
  return EsIndiceValido(indice, MaxEntidades(tabla)) ? plat::fieldString(tabla[indice].ABREV)
                                                     : std::string();
}

// A piece of a flexible connection takes back the whole old copy of its grid cell with
// the same subject name, group and teacher, and the subject line that now answers to it,
// with that line's pool row: a chosen "*" teacher the row no longer offers is left to be
// chosen, and a placed block without him goes, as after the clash pass.
void RestauraFlexibles(const TSesion* antiguas, int32_t viejo, Progreso& progreso) {
  std::vector<int> sinProfesor;
  for (int n = 0; EsNueva(n); ++n) {
    progreso.Muestra(n);
    TSesion& s = Sesiones[n];
    if (!EsNumeroConexion(s.NCONFLEX) || Protegida(n)) continue;
    for (int32_t k = 0; k <= viejo; ++k) {
      const TSesion& o = antiguas[k];
      if (o.NCONFLEX != s.NCONFLEX || o.Fila != s.Fila || o.Columna != s.Columna ||
          o.NomAsig != s.NomAsig || o.Grupo != s.Grupo || o.Profesor != s.Profesor)
        continue;
      const int32_t siguiente = s.Siguiente;
      const int32_t propia = s.Linea;
      const int32_t identidad = s.IdLinea;
      s = o;
      s.Siguiente = siguiente;
      s.Emparejada = 0;
      s.Linea = propia;
      s.IdLinea = identidad;
      if (EsIndiceValido(s.NomAsig, MaxNomAsigs)) {
        const std::string asig = plat::fieldString(NomAsigs[s.NomAsig].ABREV);
        const std::string grup = s.Grupo >= Indeterminado ? "" : Abreviatura(Grupos, s.Grupo);
        const std::string prof = s.Profesor == Indeterminado ? "*"
                                 : s.Profesor == Ninguno     ? ""
                                                             : Abreviatura(Profesores, s.Profesor);
        const int32_t linea = BuscaLineaConex(asig.c_str(), grup.c_str(), prof.c_str(), s.NCON);
        if (EsIndiceValido(linea, MaxLineasAsig)) {
          s.Linea = linea;
          s.IdLinea = LineasAsig[linea].Identidad;
          s.Aula = LineasAsig[linea].Aula;
        }
      }
      const TAuxLinea* aux = AuxLinea(s.Linea);
      s.FilaBolsa = aux ? aux->FilaBolsa : Ninguno;
      // Only what the line now allows: a chosen teacher or room it leaves to be chosen and
      // still offers, a reassignment of what it still has.
      DaEleccion(s, o);
      const bool sinAula = s.Aula == Indeterminado && !EsIndiceValido(s.AulaElegida, MaxAulas) &&
                           EsIndiceValido(o.AulaElegida, MaxAulas);
      const bool sinProf = s.Profesor == Indeterminado &&
                           !EsIndiceValido(s.ProfesorElegido, MaxProfesores) &&
                           EsIndiceValido(o.ProfesorElegido, MaxProfesores);
      if ((sinAula || sinProf) && s.Posicion >= 0) sinProfesor.push_back(n);
      if (s.Posicion >= 0 && estadoPiezas) {
        estadoPiezas->dada[static_cast<std::size_t>(n)] = 1;
        estadoPiezas->destino[static_cast<std::size_t>(k)] = n;
      }
      break;
    }
  }
  for (int n : sinProfesor)
    if (Sesiones[n].Posicion >= 0) QuitaBloque(n);
}

// The pieces of the session of a piece, in piece-number order: the members of its ring
// (in a table of `total` pieces) with its line and block number; a piece that is a block
// by itself is its whole session. Empty when the ring leaves the table.
std::vector<int32_t> PiezasSesion(const TSesion* tabla, int32_t total, int32_t pieza) {
  std::vector<int32_t> r;
  const TSesion& p = tabla[pieza];
  int32_t j = pieza;
  for (int32_t pasos = 0; pasos < total; ++pasos) {
    const TSesion& m = tabla[j];
    if (m.Linea == p.Linea && m.NumBloque == p.NumBloque &&
        (p.NumBloque != static_cast<int16_t>(Ninguno) || j == pieza))
      r.push_back(j);
    j = m.Siguiente;
    if (j == pieza) break;
    if (j < 0 || j >= total) return {};
  }
  if (j != pieza) return {};
  std::sort(r.begin(), r.end(),
            [tabla](int32_t a, int32_t b) { return tabla[a].NumPieza < tabla[b].NumPieza; });
  return r;
}

// Whether an old unplaced session stands for a new one: a session of the same line (by its
// identity, which an edit and a move keep: two lines alike are still two lines), of the
// same subject name, group and teacher and the same connections, piece for piece the same
// numbers and lengths.
bool MismaSesion(const TSesion* antiguas, const std::vector<int32_t>& vieja,
                 const std::vector<int32_t>& nueva) {
  if (vieja.empty() || vieja.size() != nueva.size()) return false;
  for (std::size_t k = 0; k < nueva.size(); ++k) {
    const TSesion& o = antiguas[vieja[k]];
    const TSesion& s = Sesiones[nueva[k]];
    if (o.Emparejada || o.Partida || !TieneLineaReal(o) || o.Posicion >= 0 || o.Linea != s.Linea ||
        o.NomAsig != s.NomAsig || o.Grupo != s.Grupo || o.Profesor != s.Profesor ||
        o.NCON != s.NCON || o.NCONFLEX != s.NCONFLEX || o.NumPieza != s.NumPieza ||
        o.NumPiezas != s.NumPiezas || o.Longitud != s.Longitud || o.DesplBloque != s.DesplBloque)
      return false;
  }
  return true;
}

// Copies what the user gave a piece of a line whose data did not change: its chosen and
// reassigned teacher, group and room; a chosen "*" teacher only while the pool still
// offers him.
void CopiaEleccion(TSesion& d, const TSesion& v) {
  const bool cabe = ProfesorCabe(d, v);
  d.ProfesorElegido = cabe ? v.ProfesorElegido : Ninguno;
  d.ProfesorGuardado = cabe ? v.ProfesorGuardado : Ninguno;
  d.AulaElegida = v.AulaElegida;
  d.AulaGuardada = v.AulaGuardada;
  d.ProfesorReasignado = v.ProfesorReasignado;
  d.GrupoReasignado = v.GrupoReasignado;
  d.AulaReasignada = v.AulaReasignada;
}

bool SinConexion(const TSesion& s) {
  return !EsNumeroConexion(s.NCON) && !EsNumeroConexion(s.NCONFLEX);
}

// Whether a line makes its pieces as it made them before the data changed: its old and
// new pieces, in table order, agree on what the line gives them (subject name, group,
// teacher, room, connections, length, place among the line's pieces) and on the shape of
// their sessions. A split piece has lost its shape; its new piece must belong to a
// session of several pieces, the only kind a split is made of.
bool LineaSinCambios(const TSesion* antiguas, const std::vector<int32_t>& viejas,
                     const std::vector<int32_t>& nuevas) {
  if (viejas.empty() || viejas.size() != nuevas.size()) return false;
  for (std::size_t k = 0; k < nuevas.size(); ++k) {
    const TSesion& o = antiguas[viejas[k]];
    const TSesion& s = Sesiones[nuevas[k]];
    if (o.NomAsig != s.NomAsig || o.Grupo != s.Grupo || o.Profesor != s.Profesor ||
        o.Aula != s.Aula || o.NCON != s.NCON || o.NCONFLEX != s.NCONFLEX ||
        o.NIVELCON != s.NIVELCON || o.Longitud != s.Longitud || o.Fila != s.Fila ||
        o.Columna != s.Columna)
      return false;
    if (o.Partida ? s.NumPiezas < 2
                  : o.NumPieza != s.NumPieza || o.NumPiezas != s.NumPiezas ||
                        o.DesplBloque != s.DesplBloque)
      return false;
  }
  return true;
}

bool Suelta(const TSesion& o) {
  return o.Partida && !o.Emparejada && TieneLineaReal(o) && o.Posicion < 0 && SinConexion(o);
}

// The old and the new pieces of a line, in table order.
struct PiezasLinea {
  std::vector<int32_t> viejas, nuevas;
};

// The lines with an unplaced split piece that did not change, with their pieces. Taken
// before the placed old copies are restored, while the new pieces are as the line made
// them.
std::map<int32_t, PiezasLinea> LineasConDisgregadas(const TSesion* antiguas, int32_t viejo) {
  std::map<int32_t, PiezasLinea> lineas;
  const int32_t totalViejas = viejo + 1;
  const int32_t totalNuevas = std::min(UltimaSesion, MaxSesiones - 1) + 1;
  if (totalViejas <= 0 || totalNuevas <= 0) return lineas;
  for (int32_t k = 0; k < totalViejas; ++k)
    if (Suelta(antiguas[k])) lineas[antiguas[k].Linea];
  if (lineas.empty()) return lineas;
  for (int32_t k = 0; k < totalViejas; ++k)
    if (auto l = lineas.find(antiguas[k].Linea); l != lineas.end()) l->second.viejas.push_back(k);
  for (int32_t n = 0; n < totalNuevas; ++n)
    if (auto l = lineas.find(Sesiones[n].Linea); l != lineas.end()) l->second.nuevas.push_back(n);
  std::erase_if(lineas, [antiguas](const auto& l) {
    return !LineaSinCambios(antiguas, l.second.viejas, l.second.nuevas);
  });
  return lineas;
}

// A split session has no slot to be recognised by while unplaced, and no shape a new
// session could match. When its line did not change, its pieces come back split, each
// with what the user gave it: on the new piece in its own place among the line's pieces,
// or, when a placed old copy took that one, on another free piece in a place that was
// split too. The rest of a new ring cut here falls apart in the ring repair, as the rest
// of a split session does. Pieces of a connection are left to the connection's own
// matching.
void RestauraDisgregadas(TSesion* antiguas, const std::map<int32_t, PiezasLinea>& lineas,
                         std::vector<int32_t>& lineaDada) {
  auto libre = [&](int32_t n) {
    return Sesiones[n].Posicion < 0 && (static_cast<std::size_t>(n) >= lineaDada.size() ||
                                        lineaDada[static_cast<std::size_t>(n)] == Ninguno);
  };
  for (const auto& [linea, p] : lineas) {
    auto parte = [&](TSesion& o, int32_t n) {
      TSesion& d = Sesiones[n];
      CopiaEleccion(d, o);
      d.Siguiente = n;
      d.NumPieza = 0;
      d.NumPiezas = 1;
      d.NumBloque = static_cast<int16_t>(Ninguno);
      d.DesplBloque = 0;
      d.Partida = 1;
      o.Emparejada = 1;
      if (static_cast<std::size_t>(n) < lineaDada.size())
        lineaDada[static_cast<std::size_t>(n)] = linea;
    };
    const std::size_t total = p.viejas.size();
    for (std::size_t k = 0; k < total; ++k)
      if (Suelta(antiguas[p.viejas[k]]) && libre(p.nuevas[k]))
        parte(antiguas[p.viejas[k]], p.nuevas[k]);
    std::size_t j = 0;
    for (std::size_t k = 0; k < total; ++k) {
      TSesion& o = antiguas[p.viejas[k]];
      if (!Suelta(o)) continue;
      while (j < total && !(antiguas[p.viejas[j]].Partida && libre(p.nuevas[j]))) ++j;
      if (j == total) break;
      parte(o, p.nuevas[j++]);
    }
  }
}

// An unplaced session has no slot to be recognised by, yet what the user gave it (its
// reassigned and chosen teacher, group and room) is kept: each unplaced new session that
// holds nothing of an old copy of its own line takes them, piece by piece, from the first
// unplaced old session of the same line and shape. A session of another shape takes
// nothing, so that no session ends up counting for two teachers.
void RestauraSinColocar(TSesion* antiguas, int32_t viejo, const std::vector<int32_t>& lineaDada) {
  const int32_t totalViejas = viejo + 1;
  const int32_t totalNuevas = std::min(UltimaSesion, MaxSesiones - 1) + 1;
  if (totalViejas <= 0 || totalNuevas <= 0) return;
  std::vector<uint8_t> vista(static_cast<std::size_t>(totalNuevas), 0);
  for (int32_t i = 0; i < totalNuevas; ++i) {
    if (vista[static_cast<std::size_t>(i)]) continue;
    const TSesion& s = Sesiones[i];
    if (!TieneLineaReal(s) || s.Posicion >= 0) continue;
    const std::vector<int32_t> nueva = PiezasSesion(Sesiones, totalNuevas, i);
    bool libre = !nueva.empty();
    for (int32_t n : nueva) {
      vista[static_cast<std::size_t>(n)] = 1;
      const bool dada = static_cast<std::size_t>(n) < lineaDada.size() &&
                        lineaDada[static_cast<std::size_t>(n)] == Sesiones[n].Linea;
      libre = libre && Sesiones[n].Posicion < 0 && !dada;
    }
    if (!libre) continue;
    for (int32_t k = 0; k < totalViejas; ++k) {
      const TSesion& o = antiguas[k];
      if (o.Emparejada || !TieneLineaReal(o) || o.Posicion >= 0 || o.NomAsig != s.NomAsig ||
          o.NumPieza != 0)
        continue;
      const std::vector<int32_t> vieja = PiezasSesion(antiguas, totalViejas, k);
      if (!MismaSesion(antiguas, vieja, nueva)) continue;
      for (std::size_t m = 0; m < nueva.size(); ++m) {
        TSesion& v = antiguas[vieja[m]];
        DaEleccion(Sesiones[nueva[m]], v);
        v.Emparejada = 1;
      }
      break;
    }
  }
}

// ---------------------------------------------------------------------------------
// Sessions recognised by their line

// What names a piece whatever the table's order: its line and its cell (a line's own
// pieces are numbered in its pattern's order; a connection's by the cell of its grid).
struct ClavePieza {
  int32_t linea;
  int16_t ncon, nconflex;
  uint8_t fila, columna;
  auto operator<=>(const ClavePieza&) const = default;
};

ClavePieza ClaveDe(const TSesion& s) {
  return {s.Linea, s.NCON, s.NCONFLEX, s.Fila, s.Columna};
}

// For each piece of one table the piece of the other with the same name, -1 when there is
// none or when either table names two pieces alike (nothing is then taken for granted).
void Parejas(const TSesion* antiguas, int32_t totalViejas, std::vector<int32_t>& deVieja,
             std::vector<int32_t>& deNueva) {
  const int32_t totalNuevas = std::min(UltimaSesion, MaxSesiones - 1) + 1;
  std::map<ClavePieza, int32_t> viejas, nuevas;
  for (int32_t k = 0; k < totalViejas; ++k)
    if (auto [it, nueva] = viejas.emplace(ClaveDe(antiguas[k]), k); !nueva) it->second = -1;
  for (int32_t n = 0; n < totalNuevas; ++n)
    if (auto [it, nueva] = nuevas.emplace(ClaveDe(Sesiones[n]), n); !nueva) it->second = -1;
  deVieja.assign(static_cast<std::size_t>(std::max(totalViejas, 0)), -1);
  deNueva.assign(static_cast<std::size_t>(std::max(totalNuevas, 0)), -1);
  for (const auto& [clave, k] : viejas) {
    if (k < 0) continue;
    const auto it = nuevas.find(clave);
    if (it == nuevas.end() || it->second < 0) continue;
    deVieja[static_cast<std::size_t>(k)] = it->second;
    deNueva[static_cast<std::size_t>(it->second)] = k;
  }
}

// Whether old piece o and its new piece s say the same of their line: subject name,
// group, teacher, room, connections, length and shape (a split piece came from a session
// of several pieces), the room chosen for o is still one its line allows and the teacher
// chosen for o's "*" is still one its pool offers.
bool MismaPiezaDeLinea(const TSesion& o, const TSesion& s) {
  if (o.NomAsig != s.NomAsig || o.Grupo != s.Grupo || o.Profesor != s.Profesor ||
      o.Aula != s.Aula || o.NCON != s.NCON || o.NCONFLEX != s.NCONFLEX ||
      o.NIVELCON != s.NIVELCON || o.Longitud != s.Longitud)
    return false;
  // A split connection breaks its block into columns, whatever the sessions it holds.
  if (o.Partida ? s.NumPiezas < 2 && !EsNumeroConexion(s.NCON)
                : o.NumPieza != s.NumPieza || o.NumPiezas != s.NumPiezas ||
                      o.DesplBloque != s.DesplBloque)
    return false;
  return EleccionCabe(s, o) && ProfesorCabe(s, o);
}

// The lines whose data did not change: each of their old pieces has its new piece, and
// the two agree.
std::vector<uint8_t> LineasIntactas(const TSesion* antiguas, int32_t totalViejas,
                                    const std::vector<int32_t>& deVieja) {
  const std::size_t lineas = static_cast<std::size_t>(std::max(MaxLineasAsig, 0));
  std::vector<int32_t> viejas(lineas, 0), nuevas(lineas, 0);
  std::vector<uint8_t> intacta(lineas, 1);
  for (int32_t n = 0; EsNueva(n); ++n)
    if (TieneLineaReal(Sesiones[n])) ++nuevas[static_cast<std::size_t>(Sesiones[n].Linea)];
  for (int32_t k = 0; k < totalViejas; ++k) {
    const TSesion& o = antiguas[k];
    if (!TieneLineaReal(o)) continue;
    const std::size_t l = static_cast<std::size_t>(o.Linea);
    ++viejas[l];
    const int32_t n = deVieja[static_cast<std::size_t>(k)];
    if (n < 0 || !MismaPiezaDeLinea(o, Sesiones[n])) intacta[l] = 0;
  }
  for (std::size_t l = 0; l < lineas; ++l)
    if (viejas[l] == 0 || viejas[l] != nuevas[l]) intacta[l] = 0;
  return intacta;
}

// Every new ring made only of pieces of lines whose data did not change, and whose old
// pieces form whole old rings, takes its old pieces back exactly: placed at their slots
// with their flags, or unplaced; with the chosen and reassigned teacher, group and room;
// split or whole. These pieces are then closed to every other pairing.
void RestauraPorLinea(TSesion* antiguas, int32_t totalViejas, std::vector<int32_t>& lineaDada,
                      std::vector<uint8_t>& protegida) {
  std::vector<int32_t> deVieja, deNueva;
  Parejas(antiguas, totalViejas, deVieja, deNueva);
  const std::vector<uint8_t> intacta = LineasIntactas(antiguas, totalViejas, deVieja);
  if (estadoPiezas) estadoPiezas->intacta = intacta;
  const int32_t totalNuevas = static_cast<int32_t>(deNueva.size());
  const int semana = SlotsSemana();
  std::vector<uint8_t> vista(deNueva.size(), 0);
  std::vector<int32_t> sello(static_cast<std::size_t>(std::max(totalViejas, 0)), -1);
  std::vector<int32_t> miembro(deNueva.size(), -1);
  std::vector<int32_t> anillo;
  for (int32_t i = 0; i < totalNuevas; ++i) {
    if (vista[static_cast<std::size_t>(i)]) continue;
    anillo.clear();
    bool vale = true;
    int32_t j = i;
    do {
      if (!EsNueva(j) || vista[static_cast<std::size_t>(j)]) {
        vale = false;
        break;
      }
      vista[static_cast<std::size_t>(j)] = 1;
      anillo.push_back(j);
      j = Sesiones[j].Siguiente;
    } while (j != i);
    for (int32_t m : anillo) {
      const int32_t k = deNueva[static_cast<std::size_t>(m)];
      const TSesion& s = Sesiones[m];
      if (k < 0 || (TieneLineaReal(s) && !intacta[static_cast<std::size_t>(s.Linea)])) vale = false;
      if (!vale) break;
    }
    if (!vale) continue;
    // The old pieces must be whole old rings: each one's next is one of them, and no two
    // share a next. A split connection leaves its empty cells out of the rings of its
    // columns: then the real pieces alone must be whole rings.
    auto enteros = [&](bool soloReales, int32_t marca) {
      for (int32_t m : anillo)
        if (!soloReales || TieneLineaReal(Sesiones[m]))
          sello[static_cast<std::size_t>(deNueva[static_cast<std::size_t>(m)])] = marca;
      for (int32_t m : anillo) {
        if (soloReales && !TieneLineaReal(Sesiones[m])) continue;
        const int32_t sig = antiguas[deNueva[static_cast<std::size_t>(m)]].Siguiente;
        if (!EnRango(sig, totalViejas) || sello[static_cast<std::size_t>(sig)] != marca)
          return false;
        sello[static_cast<std::size_t>(sig)] = -1;
      }
      return true;
    };
    bool soloReales = false;
    if (!enteros(false, 2 * i)) {
      if (!enteros(true, 2 * i + 1)) continue;
      soloReales = true;
    }
    for (int32_t m : anillo) miembro[static_cast<std::size_t>(m)] = i;

    bool colocado = false, fuera = false;
    for (int32_t m : anillo) {
      TSesion& o = antiguas[deNueva[static_cast<std::size_t>(m)]];
      TSesion& s = Sesiones[m];
      if (!soloReales || TieneLineaReal(s)) {
        s.Siguiente = deVieja[static_cast<std::size_t>(o.Siguiente)];
      } else {
        // An empty cell keeps its old link when it stays inside the block; the ring
        // repair makes it a ring of its own otherwise.
        const int32_t sig =
            EnRango(o.Siguiente, totalViejas) ? deVieja[static_cast<std::size_t>(o.Siguiente)] : -1;
        s.Siguiente = sig >= 0 && miembro[static_cast<std::size_t>(sig)] == i ? sig : m;
      }
      s.Partida = o.Partida;
      if (TieneLineaReal(s)) {
        s.Posicion = o.Posicion >= 0 && o.Posicion < semana ? o.Posicion : -1;
        colocado = colocado || s.Posicion >= 0;
        fuera = fuera || (o.Posicion >= 0 && s.Posicion < 0);
        s.Indicadores = o.Indicadores;
        CopiaEleccion(s, o);
        s.NumBloque = o.NumBloque;
        s.NumPieza = o.NumPieza;
        s.NumPiezas = o.NumPiezas;
        s.DesplBloque = o.DesplBloque;
        if (EsNumeroConexion(s.NCON) && !EsNumeroConexion(s.NCONFLEX))
          if (TCeldaConexion* celda = CeldaConexion(s.NCON, s.Fila, s.Columna)) {
            celda->NumPieza = s.NumPieza;
            celda->NumPiezas = s.NumPiezas;
          }
      }
      o.Emparejada = 1;
      lineaDada[static_cast<std::size_t>(m)] = o.Linea;
      protegida[static_cast<std::size_t>(m)] = 1;
      if (estadoPiezas && TieneLineaReal(s) && s.Posicion >= 0)
        estadoPiezas->destino[static_cast<std::size_t>(deNueva[static_cast<std::size_t>(m)])] = m;
    }
    if (!colocado) continue;
    bool escrito = !fuera;
    for (std::size_t a = 0; a < anillo.size() && escrito; ++a)
      if (TieneLineaReal(Sesiones[anillo[a]]) && Sesiones[anillo[a]].Posicion >= 0)
        escrito = EscribePieza(anillo[a], false);
    if (escrito) continue;
    for (int32_t m : anillo)
      if (TieneLineaReal(Sesiones[m]) && Sesiones[m].Posicion >= 0) QuitaBloque(m);
  }
}

// Sessions a line had unplaced stay out: as many of the line's new pieces of each length
// as it had old unplaced pieces left over are kept from the pairing with other lines, so
// that no other line's old slot lands on them.
void ReservaSinColocar(const TSesion* antiguas, int32_t totalViejas,
                       const std::vector<int32_t>& lineaDada, std::vector<uint8_t>& reservada) {
  std::map<std::pair<int32_t, int>, int> cuenta;
  for (int32_t k = 0; k < totalViejas; ++k) {
    const TSesion& o = antiguas[k];
    if (TieneLineaReal(o) && o.Posicion < 0 && !o.Emparejada) ++cuenta[{o.Linea, o.Longitud}];
  }
  if (cuenta.empty()) return;
  for (int32_t n = 0; EsNueva(n); ++n) {
    const TSesion& s = Sesiones[n];
    if (!TieneLineaReal(s) || s.Posicion >= 0 || Protegida(n) ||
        lineaDada[static_cast<std::size_t>(n)] != Ninguno)
      continue;
    const auto it = cuenta.find({s.Linea, s.Longitud});
    if (it == cuenta.end() || it->second == 0) continue;
    --it->second;
    reservada[static_cast<std::size_t>(n)] = 1;
  }
}

// For every line record, whether it holds a new line: no old piece carries its identity (an
// insert, a typed line, a paste, a template, whatever record it took), or its old pieces
// were of another subject or group.
std::vector<uint8_t> LineasNuevas(const TSesion* antiguas, int32_t viejo) {
  const std::size_t lineas = static_cast<std::size_t>(std::max(MaxLineasAsig, 0));
  std::vector<std::pair<int32_t, int32_t>> ahora(lineas, {Ninguno, Ninguno});
  std::vector<uint8_t> tenia(lineas, 0), otra(lineas, 0), nueva(lineas, 0);
  for (int32_t n = 0; EsNueva(n); ++n) {
    const TSesion& s = Sesiones[n];
    if (TieneLineaReal(s) && static_cast<std::size_t>(s.Linea) < lineas)
      ahora[static_cast<std::size_t>(s.Linea)] = {s.NomAsig, s.Grupo};
  }
  for (int32_t k = 0; k <= viejo; ++k) {
    const TSesion& o = antiguas[k];
    if (!TieneLineaReal(o) || static_cast<std::size_t>(o.Linea) >= lineas) continue;
    const std::size_t l = static_cast<std::size_t>(o.Linea);
    tenia[l] = 1;
    if (ahora[l] != std::pair<int32_t, int32_t>{o.NomAsig, o.Grupo}) otra[l] = 1;
  }
  for (std::size_t l = 0; l < lineas; ++l) nueva[l] = !tenia[l] || otra[l];
  return nueva;
}

// The "*" lines whose chosen teacher's count of groups in their pool row no longer reaches
// them, left to be chosen as if he had left the pool. The count is judged from the old
// pieces themselves: the lines that held him, placed or not, the placed ones first, each in
// the order of the lines; those beyond his count lose him. So a count the user lowered takes
// him from the lines left unplaced first, then from the placed ones, whatever read the
// tables again meanwhile. Each line that keeps him is listed in `conElegido` and takes its
// place in `plazas`, so that no line new to him passes the count.
std::set<std::pair<int32_t, int32_t>> Sobrantes(const TSesion* antiguas, int32_t viejo,
                                                const std::vector<uint8_t>& lineaNueva,
                                                TEstadoPiezas& estado) {
  std::set<std::pair<int32_t, int32_t>> r;
  if (!AsigProfs) return r;
  // (row, teacher): the lines, placed ones first, each in the order of the lines.
  std::map<std::pair<int32_t, int32_t>, std::set<std::pair<bool, int32_t>>> lineas;
  std::set<std::pair<int32_t, int32_t>> colocadas;  // (line, teacher)
  for (int32_t k = 0; k <= viejo; ++k) {
    const TSesion& o = antiguas[k];
    if (TieneLineaReal(o) && o.Posicion >= 0) colocadas.insert({o.Linea, o.ProfesorElegido});
  }
  for (int32_t k = 0; k <= viejo; ++k) {
    const TSesion& o = antiguas[k];
    if (!TieneLineaReal(o) || o.Profesor != Indeterminado ||
        !EsIndiceValido(o.ProfesorElegido, MaxProfesores) ||
        static_cast<std::size_t>(o.Linea) >= lineaNueva.size() ||
        lineaNueva[static_cast<std::size_t>(o.Linea)])
      continue;
    const TAuxLinea* aux = AuxLinea(o.Linea);
    if (!aux || !EsIndiceValido(aux->FilaBolsa, std::min(NumAsigProfs, MaxAsigProfs))) continue;
    const bool colocada = colocadas.count({o.Linea, o.ProfesorElegido}) != 0;
    lineas[{aux->FilaBolsa, o.ProfesorElegido}].insert({!colocada, o.Linea});
  }
  for (const auto& [clave, deLineas] : lineas) {
    const TAsigProf& fila = AsigProfs[clave.first];
    int cuenta = -1;
    for (int k = 0; k < 10 && cuenta < 0; ++k)
      if (fila.Profesores[k] == clave.second) cuenta = fila.NGR[k];
    if (cuenta < 0) continue;  // not in the row: the pool check says so already
    int n = 0;
    for (const auto& [sinColocar, l] : deLineas) {
      if (++n > cuenta) {
        r.insert({l, clave.second});
        continue;
      }
      estado.conElegido[clave].insert(l);
      ++estado.plazas[clave];
    }
  }
  return r;
}

// A new piece that was placed with what a placed old copy handed it and is now out goes
// back to what the data made it: no flag, no chosen or reassigned entity. Its old copy
// then counts as taken out.
void QuitaLoDado(const std::vector<TSesion>& frescas, std::vector<int32_t>& lineaDada) {
  if (!estadoPiezas) return;
  for (std::size_t k = 0; k < estadoPiezas->destino.size(); ++k) {
    int32_t& d = estadoPiezas->destino[k];
    if (d < 0 || Sesiones[d].Posicion >= 0) continue;
    estadoPiezas->fuera[k] = d;
    d = -2;
  }
  for (int32_t n = 0; EsNueva(n); ++n) {
    const std::size_t i = static_cast<std::size_t>(n);
    if (i >= frescas.size() || i >= estadoPiezas->dada.size() || !estadoPiezas->dada[i] ||
        Sesiones[n].Posicion >= 0)
      continue;
    TSesion& s = Sesiones[n];
    const TSesion& f = frescas[i];
    s.Indicadores = f.Indicadores;
    s.ProfesorElegido = f.ProfesorElegido;
    s.ProfesorGuardado = f.ProfesorGuardado;
    s.AulaElegida = f.AulaElegida;
    s.AulaGuardada = f.AulaGuardada;
    s.ProfesorReasignado = f.ProfesorReasignado;
    s.GrupoReasignado = f.GrupoReasignado;
    s.AulaReasignada = f.AulaReasignada;
    estadoPiezas->dada[i] = 0;
    if (i < lineaDada.size()) lineaDada[i] = Ninguno;
  }
}

std::vector<TSesion> sesionesQuitadas;

// The placed old pieces that are no longer placed, each named by what it was. First those
// that went back to a new piece and were then taken out (a clash, a room, a teacher), each
// now unplaced on its own line or the twin that took it over. Then those that found no
// piece to go back to, while their own line still stands (the line of the same identity,
// whatever its subject or group now, not a line typed anew) and now leaves more of its
// time unplaced than it did: the session is still there and has lost its slot. A session
// of a deleted line, or an hour the user removed, is gone, not taken out; a new session is
// unplaced by nature.
std::vector<TSesion> Quitadas(const TSesion* antiguas, int32_t viejo,
                              const std::vector<int32_t>& destino,
                              const std::vector<int32_t>& fuera,
                              const std::vector<uint8_t>& lineaNueva) {
  std::map<int32_t, int> sinSitio;  // line: half-hours unplaced now beyond those before
  for (int32_t n = 0; EsNueva(n); ++n)
    if (TieneLineaReal(Sesiones[n]) && Sesiones[n].Posicion < 0)
      sinSitio[Sesiones[n].Linea] += Sesiones[n].Longitud;
  for (int32_t k = 0; k <= viejo; ++k)
    if (TieneLineaReal(antiguas[k]) && antiguas[k].Posicion < 0)
      sinSitio[antiguas[k].Linea] -= antiguas[k].Longitud;
  auto en = [](const std::vector<int32_t>& v, int32_t k) {
    return static_cast<std::size_t>(k) < v.size() ? v[static_cast<std::size_t>(k)] : -1;
  };
  std::vector<TSesion> r;
  for (int32_t k = 0; k <= viejo; ++k) {
    const TSesion& o = antiguas[k];
    if (!DeLinea(o) || o.Posicion < 0 || en(destino, k) != -2) continue;
    r.push_back(o);
    if (const int32_t n = en(fuera, k); EsNueva(n)) {
      sinSitio[Sesiones[n].Linea] -= o.Longitud;
      // A session of a line gone is named on the line that took it over.
      if (!TieneLineaReal(o)) r.back().Linea = Sesiones[n].Linea;
    }
  }
  for (int32_t k = 0; k <= viejo; ++k) {
    const TSesion& o = antiguas[k];
    if (!TieneLineaReal(o) || o.Posicion < 0 || en(destino, k) != -1) continue;
    const TLineaAsig* l = LineaAsig(o.Linea);
    // A line that carries its identity stands whatever its subject or group became (an
    // edit in place, a drag in Pr/Gr/As); a piece nobody identified only on the same ones.
    const bool nueva = static_cast<std::size_t>(o.Linea) < lineaNueva.size() &&
                       lineaNueva[static_cast<std::size_t>(o.Linea)];
    const bool sigue =
        l && l->id != Ninguno &&
        (o.IdLinea != 0 || (l->NomAsig == o.NomAsig && l->Grupo == o.Grupo && !nueva));
    int& libre = sinSitio[o.Linea];
    if (!sigue || libre < o.Longitud) continue;
    libre -= o.Longitud;
    r.push_back(o);
  }
  return r;
}

// Every old copy of a line takes, as its line, the record that now holds the line with its
// identity; the copies of each line gone take a number of their own past the records. The
// copies of pieces nobody identified keep their record. Returns the bound of the numbers
// given (limiteLineas).
int32_t NombraLineasAntiguas(TSesion* antiguas, int32_t viejo) {
  std::map<int32_t, int32_t> registro;  // identity: record
  const int32_t n = std::clamp(NumLineasAsig, 0, MaxLineasAsig);
  for (int32_t l = 0; l < n; ++l)
    if (LineasAsig[l].id != Ninguno && LineasAsig[l].Identidad != 0)
      registro.emplace(LineasAsig[l].Identidad, l);
  std::map<int32_t, int32_t> idas;  // identity of a line gone: its number
  int32_t siguiente = MaxLineasAsig;
  for (int32_t k = 0; k <= viejo; ++k) {
    TSesion& o = antiguas[k];
    if (!TieneLineaReal(o) || o.IdLinea == 0) continue;
    if (const auto it = registro.find(o.IdLinea); it != registro.end()) {
      o.Linea = it->second;
      continue;
    }
    const auto [it, nueva] = idas.emplace(o.IdLinea, siguiente);
    if (nueva) ++siguiente;
    o.Linea = it->second;
  }
  return siguiente;
}

}  // namespace

// ---------------------------------------------------------------------------------

int ComparaPiezas(const TSesion& a, const TSesion& b) {
  if (b.Emparejada) return 0;
  if (EsHueco(a) && EsHueco(b)) return kTodo;
  if (a.NCON != b.NCON || a.NCONFLEX != b.NCONFLEX || a.NumPieza != b.NumPieza ||
      a.Longitud != b.Longitud || a.Posicion >= 0)
    return 0;
  return Coincidencias(a, b);
}

int ComparaPiezasDisgregadas(const TSesion& a, const TSesion& b) {
  if (b.Emparejada) return 0;
  if (EsHueco(a) && EsHueco(b)) return 1;  // two placeholders pair only in pass 2
  if (a.NCON != b.NCON || a.NCONFLEX != b.NCONFLEX || a.Posicion >= 0) return 0;
  return Coincidencias(a, b);
}

int ComparaPiezasAntiguas(const TSesion& a, const TSesion& b) {
  if (b.Emparejada) return 0;
  if (EsHueco(a) && EsHueco(b)) return kTodo;
  if (a.NCON != b.NCON || a.NCONFLEX != b.NCONFLEX || a.Posicion >= 0) return 0;
  // An old piece longer than a unit stands for a whole session of pieces.
  const int longitud = b.Longitud > UnidadPieza() ? a.NumPiezas * a.Longitud : a.Longitud;
  if (longitud != b.Longitud) return 0;
  return Coincidencias(a, b);
}

namespace {

// The comparisons as the rebuild's pairing uses them: 0 for a pair it does not admit.
int ComparaAdmitida(const TSesion& a, const TSesion& b) {
  return AdmitePar(a, b) ? ComparaPiezas(a, b) : 0;
}
int ComparaDisgregadaAdmitida(const TSesion& a, const TSesion& b) {
  return AdmitePar(a, b) ? ComparaPiezasDisgregadas(a, b) : 0;
}
int ComparaAntiguaAdmitida(const TSesion& a, const TSesion& b) {
  return AdmitePar(a, b) ? ComparaPiezasAntiguas(a, b) : 0;
}

}  // namespace

int EmparejaBloque(const TSesion* bloque, int& n, TEmparejamiento& e, int pasada) {
  if (!bloque || n <= 0 || !Sesiones) return 0;
  if (bloque[0].Partida) return EmparejaPiezaDisgregada(bloque, n, e, pasada);
  if (VersionAntigua()) return EmparejaBloqueAntiguo(bloque, n, e, pasada);
  return EmparejaAnillo(bloque, n, e, pasada, ComparaAdmitida);
}

int EmparejaPiezaDisgregada(const TSesion* bloque, int n, TEmparejamiento& e, int pasada) {
  if (!bloque || n <= 0 || !Sesiones) return 0;
  for (int c = 0; EsNueva(c); ++c) {
    if (!Aceptable(ComparaDisgregadaAdmitida(Sesiones[c], bloque[0]), pasada)) continue;
    // A split connection's column is n pieces, one per row of its grid; the new ring of
    // its block holds its columns one after another, so the column of candidate c starts
    // at a multiple of n inside that ring (c is another row's piece when the rows come in
    // another order).
    int inicio = c, base = 0, m = 0;
    if (n > 1 && AnilloConsecutivo(c, base, m) && m % n == 0) inicio = base + (c - base) / n * n;
    if (!EsNueva(inicio + n - 1)) break;  // the n consecutive pieces from it
    int menor = 0, ultimo = 0;
    std::vector<int> antigua;
    if (!EmparejaPosiciones(bloque, n, inicio, pasada, ComparaDisgregadaAdmitida, menor, ultimo,
                            antigua))
      continue;
    Llena(e, n, inicio, antigua);
    return ultimo;
  }
  return 0;
}

int EmparejaBloqueAntiguo(const TSesion* bloque, int& n, TEmparejamiento& e, int pasada) {
  if (!bloque || n <= 0 || !Sesiones) return 0;
  const TSesion& primera = bloque[0];
  const bool entera = primera.Longitud > UnidadPieza();
  if (!entera) return EmparejaAnillo(bloque, n, e, pasada, ComparaAntiguaAdmitida);

  // One old piece for the whole session: every piece of the new session takes its data
  // (or that of the old copy at the same position, when the old block had one).
  for (int c = 0; EsNueva(c); ++c) {
    if (!Aceptable(ComparaAntiguaAdmitida(Sesiones[c], primera), pasada)) continue;
    int base = 0, m = 0;
    if (!AnilloConsecutivo(c, base, m)) continue;
    int menor = kTodo;
    bool todas = true;
    for (int l = 0; l < m && todas; ++l) {
      const int v = ComparaAntiguaAdmitida(Sesiones[base + l], primera);
      todas = Aceptable(v, pasada);
      menor = std::min(menor, v);
    }
    if (!todas) continue;
    Llena(e, m, base);
    for (int l = 0; l < m; ++l)
      if (l >= n) e.Antiguas[static_cast<std::size_t>(l)] = 0;
    n = m;
    return menor;
  }
  return 0;
}

int Regenera(bool avisa) {
  sesionesQuitadas.clear();
  if (!ModeloReservado()) return 0;
  const int32_t viejo = std::min(UltimaSesion, MaxSesiones - 1);
  TCopiaSolucion respaldo;
  if (!respaldo.Toma(viejo)) {
    const std::string texto =
        TextoDeMensaje("SMemInsufRegen", "Memoria insuficiente para regenerar.");
    plat::showMessage(texto, plat::fieldView(TituloAtencion), plat::MsgIcon::Stop,
                      plat::MsgButtons::Ok);
    return 0;
  }
  TSesion* antiguas = respaldo.Piezas();

  const bool preguntar = PreguntarComprobar;
  PreguntarComprobar = false;
  IniciaSesiones(0);
  if (!Numerar() || !Apila()) {
    // A data error must not cost the timetable: the old one is put back as it was.
    respaldo.Restaura();
    PreguntarComprobar = preguntar;
    EntornoPreparacion().TextoEstado("");
    EntornoPreparacion().CursorEspera(false);
    return 0;
  }
  PreguntarComprobar = true;
  struct Limite {
    explicit Limite(int32_t l) { limiteLineas = l; }
    ~Limite() { limiteLineas = 0; }
    Limite(const Limite&) = delete;
    Limite& operator=(const Limite&) = delete;
  } limite(NombraLineasAntiguas(antiguas, viejo));

  const bool antigua = VersionAntigua();
  Progreso progreso;
  EntornoPreparacion().CursorEspera(true);
  progreso.Estado(" 1/4");
  progreso.Cero();
  for (int i = 0; EsNueva(i); ++i) Sesiones[i].Emparejada = 0;
  for (int32_t i = 0; i <= viejo; ++i) antiguas[i].Emparejada = 0;

  const std::map<int32_t, PiezasLinea> disgregadas = LineasConDisgregadas(antiguas, viejo);
  TEmparejamiento e;
  const std::size_t totalNuevas = static_cast<std::size_t>(std::max(UltimaSesion + 1, 0));
  std::vector<int32_t> lineaDada(totalNuevas, Ninguno);
  TEstadoPiezas estado;
  estado.protegida.assign(totalNuevas, 0);
  estado.reservada.assign(totalNuevas, 0);
  estado.dada.assign(totalNuevas, 0);
  estado.destino.assign(static_cast<std::size_t>(viejo + 1), -1);
  estado.fuera.assign(static_cast<std::size_t>(viejo + 1), -1);
  estado.lineaNueva = LineasNuevas(antiguas, viejo);
  estado.sobrantes = Sobrantes(antiguas, viejo, estado.lineaNueva, estado);
  const std::vector<TSesion> frescas(Sesiones, Sesiones + totalNuevas);
  struct Activo {
    explicit Activo(TEstadoPiezas& e) { estadoPiezas = &e; }
    ~Activo() { estadoPiezas = nullptr; }
    Activo(const Activo&) = delete;
    Activo& operator=(const Activo&) = delete;
  } activo(estado);

  // A session is recognised by its line first: a line whose data did not change takes back
  // every one of its sessions as it was. Only what is left goes to the pairing by
  // resemblance: first within each line (a line that changed keeps what still fits it),
  // then across lines (pass 1: everything alike; pass 2: anything alike).
  if (!antigua) RestauraPorLinea(antiguas, viejo + 1, lineaDada, estado.protegida);
  for (int pasada = 0; pasada <= 2; ++pasada) {
    if (pasada == 2) progreso.Estado(" 2/4");
    estado.mismaLinea = pasada == 0;
    if (pasada == 1) ReservaSinColocar(antiguas, viejo + 1, lineaDada, estado.reservada);
    const int valorPasada = pasada == 0 ? 2 : pasada;
    int32_t i = 0;
    while (i <= viejo) {
      const TSesion& o = antiguas[i];
      if (o.Emparejada || (DeLinea(o) && o.Posicion < 0)) {
        ++i;
        continue;
      }
      // A ring made by stacking is exactly its pieces; a split piece is alone.
      int n = o.Siguiente - i + 1;
      if (n <= 0) n = 1;
      n = std::min(n, viejo - i + 1);
      progreso.Muestra(i);
      int nb = n;
      const int valor = EmparejaBloque(&antiguas[i], nb, e, valorPasada);
      if (Aceptable(valor, valorPasada)) RestauraBloque(antiguas, i, n, nb, e, antigua, lineaDada);
      i += n;
    }
  }

  RestauraDisgregadas(antiguas, disgregadas, lineaDada);
  ReparaAnillos();

  progreso.Estado(" 3/4");
  progreso.Cero();
  for (int i = 0; EsNueva(i); ++i) Sesiones[i].Emparejada = 0;
  Choques(progreso).Recorre();

  for (int i = 0; EsNueva(i); ++i) {
    const TSesion& s = Sesiones[i];
    if (s.Profesor == Indeterminado && s.ProfesorElegido == Ninguno && !Protegida(i) &&
        AnilloColocado(i))
      QuitaBloque(i);
  }
  QuitaLoDado(frescas, lineaDada);
  RestauraSinColocar(antiguas, viejo, lineaDada);

  progreso.Cero();
  progreso.Estado(" 4/4");
  progreso.Cero();
  RestauraFlexibles(antiguas, viejo, progreso);
  RehaceCeldas();
  QuitaLoDado(frescas, lineaDada);

  progreso.Cero();
  EntornoPreparacion().TextoEstado("");
  EntornoPreparacion().CursorEspera(false);

  for (int i = 0; EsNueva(i); ++i) {
    TSesion& s = Sesiones[i];
    if (s.Posicion < 0) s.Posicion = -1;
    s.Emparejada = 0;
  }
  if (AsigProfs)
    for (int32_t r = 0; r < MaxAsigProfs; ++r)
      for (uint8_t& a : AsigProfs[r].Asignados) a = 0;
  for (int i = 0; EsNueva(i); ++i) RegistraProfesorElegido(i);
  InvalidaIndicesPiezas();

  sesionesQuitadas = Quitadas(antiguas, viejo, estado.destino, estado.fuera, estado.lineaNueva);
  if (avisa) AvisaSesionesQuitadas();

  SolucionAlDia = 1;
  const char letra = LetraVersionDatos();
  if (letra != 0 && letra < 'K') CabeceraDatos[PosicionLetraVersion] = 'K';
  SesionAColocar = -1;
  return 1;
}

const std::vector<TSesion>& SesionesQuitadas() {
  return sesionesQuitadas;
}

std::string ListaSesionesQuitadas(const std::vector<TSesion>& quitadas) {
  // One row a session: the pieces of one old ring and line together, at its first slot.
  struct Fila {
    int32_t posicion;
    std::string texto;
    auto operator<=>(const Fila&) const = default;
  };
  std::map<std::tuple<int32_t, int32_t, int32_t>, int32_t> sesiones;  // line, block, ring
  for (const TSesion& o : quitadas) {
    const int32_t anillo = o.Partida || o.NumBloque == static_cast<int16_t>(Ninguno)
                               ? o.Posicion
                               : o.Posicion - (o.DesplBloque + o.NumPieza) * UnidadPieza();
    auto [it, nueva] = sesiones.emplace(std::tuple{o.Linea, int32_t{o.NumBloque}, anillo}, o.Posicion);
    if (!nueva) it->second = std::min(it->second, o.Posicion);
    (void)it;
  }
  std::vector<Fila> filas;
  for (const TSesion& o : quitadas) {
    const int32_t anillo = o.Partida || o.NumBloque == static_cast<int16_t>(Ninguno)
                               ? o.Posicion
                               : o.Posicion - (o.DesplBloque + o.NumPieza) * UnidadPieza();
    const auto it = sesiones.find({o.Linea, int32_t{o.NumBloque}, anillo});
    if (it == sesiones.end() || it->second != o.Posicion) continue;
    sesiones.erase(it);  // the session's row once, at its first slot
    std::string texto;
    if (NomAsigs && EsIndiceValido(o.NomAsig, MaxNomAsigs))
      texto += plat::fieldString(NomAsigs[o.NomAsig].ABREV);
    texto += " " + Abreviatura(Grupos, o.Grupo);
    const int32_t profesor = o.Profesor == Indeterminado ? o.ProfesorElegido : o.Profesor;
    texto += " " + (EsIndiceValido(profesor, MaxProfesores) ? Abreviatura(Profesores, profesor)
                                                           : std::string("*"));
    const int medias = MediasDia();
    const int dia = medias > 0 ? o.Posicion / medias : 0;
    const int hora = medias > 0 ? o.Posicion % medias / 2 + 1 : 0;
    texto += ": ";
    if (dia >= 0 && dia < 7) texto += plat::fieldString(NombresDias[dia]);
    texto += " " + std::to_string(hora);
    filas.push_back({o.Posicion, texto});
  }
  std::sort(filas.begin(), filas.end());
  std::string r;
  for (const Fila& f : filas) r += f.texto + "\n";
  return r;
}

void AvisaSesionesQuitadas() {
  if (sesionesQuitadas.empty()) return;
  std::string texto = TextoDeMensaje(
      "SQuitadoSes",
      "Se han quitado algunas sesiones debido a los cambios efectuados en los datos.\n\n");
  // A box has room for some rows; past them it says how many more, so that its button
  // stays on the screen.
  constexpr int MaxFilasAviso = 12;
  const std::string lista = ListaSesionesQuitadas(sesionesQuitadas);
  std::size_t corte = 0;
  int filas = 0;
  for (std::size_t p = 0; p < lista.size(); ++p)
    if (lista[p] == '\n' && ++filas == MaxFilasAviso) corte = p + 1;
  if (filas > MaxFilasAviso + 1) {
    texto += lista.substr(0, corte);
    char mas[TamBufMensaje];
    FormateaMensaje(mas, sizeof mas,
                    TextoDeMensaje("SQuitadasMas", "\x85 y %d sesiones m\xE1s.").c_str(),
                    filas - MaxFilasAviso);
    texto += std::string(mas) + "\n";
  } else {
    texto += lista;
  }
  if (ReorganizacionAuto)
    texto += "\n" + TextoDeMensaje("STengaEnCuenta",
                                   "Tenga en cuenta que est\xE1 activada la reorganizaci\xF3n "
                                   "autom\xE1tica.");
  plat::showMessage(texto, plat::fieldView(TituloAtencion), plat::MsgIcon::Exclamation,
                    plat::MsgButtons::Ok);
}
