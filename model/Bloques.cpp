#include "model/Bloques.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "model/Combinaciones.h"

namespace {

// The first candidate that is a real index of a record in use, -1 when none.
int EnUso(const TEntidad* tabla, int32_t max, std::initializer_list<int32_t> candidatos) {
  if (!tabla) return -1;
  for (int32_t v : candidatos)
    if (EsIndiceValido(v, max) && tabla[v].id != Ninguno) return v;
  return -1;
}

int32_t* Celdas(const TEntidad* tabla, int indice) {
  return indice >= 0 && tabla ? tabla[indice].Ocupacion : nullptr;
}

// The first real value of the candidates, Ninguno when none: what two cells compare.
int32_t PrimeroReal(std::initializer_list<int32_t> candidatos) {
  for (int32_t v : candidatos)
    if (EsReal(v)) return v;
  return Ninguno;
}

bool Concierne(const TSesion& s, const TEntidad* tabla, int entidad) {
  auto alguno = [entidad](std::initializer_list<int32_t> campos) {
    for (int32_t v : campos)
      if (EsReal(v) && v == entidad) return true;
    return false;
  };
  if (tabla && tabla == Profesores)
    return alguno({s.ProfesorReasignado, s.Profesor, s.ProfesorElegido});
  if (tabla && tabla == Grupos) return alguno({s.GrupoReasignado, s.Grupo});
  if (tabla && tabla == Aulas) return alguno({s.AulaReasignada, s.Aula, s.AulaElegida});
  return false;
}

constexpr int kMaxLista = 200;

// The members of a piece's ring with a real line at the slot, up to kMaxLista.
template <class Filtro>
int ListaCelda(int pieza, int slot, int* lista, Filtro&& filtro) {
  int n = 0;
  RecorreAnillo(pieza, [&](int j) {
    const TSesion& s = Sesiones[j];
    if (TieneLineaReal(s) && s.Posicion == slot && filtro(s)) lista[n++] = j;
    return n < kMaxLista;
  });
  return n;
}

bool MismaSesion(const TSesion& x, const TSesion& y, bool conAula) {
  if (x.Linea != y.Linea) return false;
  if (PrimeroReal({x.GrupoReasignado, x.Grupo}) != PrimeroReal({y.GrupoReasignado, y.Grupo}))
    return false;
  if (PrimeroReal({x.ProfesorReasignado, x.Profesor, x.ProfesorElegido}) !=
      PrimeroReal({y.ProfesorReasignado, y.Profesor, y.ProfesorElegido}))
    return false;
  return !conAula || PrimeroReal({x.AulaReasignada, x.Aula, x.AulaElegida}) ==
                         PrimeroReal({y.AulaReasignada, y.Aula, y.AulaElegida});
}

int SesionesCelda(int a, int b, int c, int d, const TEntidad* tabla, int entidad, bool conAula) {
  if (a < 0 || b < 0 || c < 0 || d < 0 || !Sesiones) return 0;
  if (!EnRango(a, MaxSesiones) || !EnRango(b, MaxSesiones)) return 0;
  int listaA[kMaxLista], listaB[kMaxLista];
  auto concierne = [&](const TSesion& s) { return Concierne(s, tabla, entidad); };
  const int nA = ListaCelda(a, c, listaA, concierne);
  const int nB = ListaCelda(b, d, listaB, concierne);
  if (nA != nB) return 0;
  auto cubre = [&](const int* de, int nDe, const int* en, int nEn) {
    for (int i = 0; i < nDe; ++i) {
      bool pareja = false;
      for (int j = 0; j < nEn && !pareja; ++j)
        pareja = MismaSesion(Sesiones[de[i]], Sesiones[en[j]], conAula);
      if (!pareja) return false;
    }
    return true;
  };
  return cubre(listaA, nA, listaB, nB) && cubre(listaB, nB, listaA, nA) ? 1 : 0;
}

int Rechaza(int indice) {
  QuitaBloque(indice);
  return 0;
}

// Whether the cells written are being noted for removals by the block's own cells (see
// TQuitaPorCeldas), and the note of one written cell.
bool anotando = false;
void AnotaCelda(int indice, int celda, int grupo, int profesor, int aula);
void AnotaCapa(int aula, int capa);

}  // namespace

int GrupoOcupado(const TSesion& s) {
  return EnUso(Grupos, MaxGrupos, {s.GrupoReasignado, s.Grupo});
}
int ProfesorOcupado(const TSesion& s) {
  return EnUso(Profesores, MaxProfesores, {s.ProfesorReasignado, s.Profesor, s.ProfesorElegido});
}
int AulaOcupada(const TSesion& s) {
  return EnUso(Aulas, MaxAulas, {s.AulaReasignada, s.Aula, s.AulaElegida});
}

int MismoBloque(int a, int b) {
  if (a < 0 || b < 0) return 0;
  if (a == b) return 1;
  if (!Sesiones || !EnRango(a, MaxSesiones) || !EnRango(b, MaxSesiones)) return 0;
  if (Sesiones[a].Siguiente == a || Sesiones[b].Siguiente == b) return 0;
  bool hallada = false;
  RecorreAnillo(a, [&](int j) {
    hallada = j == b;
    return !hallada;
  });
  return hallada ? 1 : 0;
}

int MismasLineasBloques(int a, int b, int c, int d) {
  if (a < 0 || b < 0 || c < 0 || d < 0 || !Sesiones) return 0;
  if (!EnRango(a, MaxSesiones) || !EnRango(b, MaxSesiones)) return 0;
  int listaA[kMaxLista], listaB[kMaxLista];
  auto todas = [](const TSesion&) { return true; };
  const int nA = ListaCelda(a, c, listaA, todas);
  const int nB = ListaCelda(b, d, listaB, todas);
  if (nA != nB) return 0;
  auto contiene = [](const int* lista, int n, int32_t linea) {
    for (int i = 0; i < n; ++i)
      if (Sesiones[lista[i]].Linea == linea) return true;
    return false;
  };
  for (int i = 0; i < nA; ++i)
    if (!contiene(listaB, nB, Sesiones[listaA[i]].Linea)) return 0;
  for (int i = 0; i < nB; ++i)
    if (!contiene(listaA, nA, Sesiones[listaB[i]].Linea)) return 0;
  return 1;
}

int MismasSesionesCelda(int a, int b, int c, int d, const TEntidad* tabla, int entidad) {
  return SesionesCelda(a, b, c, d, tabla, entidad, true);
}

int MismasSesionesCeldaSinAula(int a, int b, int c, int d, const TEntidad* tabla, int entidad) {
  return SesionesCelda(a, b, c, d, tabla, entidad, false);
}

int MismaSesionSigue(int a, int b, int c, int d, const TEntidad* tabla, int entidad) {
  return MismoBloque(a, b) && MismasSesionesCelda(a, b, c, d, tabla, entidad) ? 1 : 0;
}

int CapacidadAula(const char* cuadro, int primero, int n) {
  if (!cuadro) return 0;
  int menor = 10;  // smallest digit 2..8 seen
  bool uno = false;
  for (int i = primero; i < primero + n; ++i) {
    if (i < 0 || i >= CeldasSemana) continue;
    const char c = cuadro[i];
    if (c == 'z') return 0;
    if (c == '.' || c == 'p' || c == 'x' || c == 'a' || c == 'd' || c == 'o' || c == '1')
      uno = true;
    else if (c >= '2' && c <= '8' && c - '0' < menor)
      menor = c - '0';
  }
  if (uno) return 1;
  return menor < 10 ? menor : 9;
}

int ColocaPieza(TSesion& s, int indice, int inicio, bool cabeza) {
  if (indice < 0 || indice > UltimaSesion || indice >= MaxSesiones) return 0;
  const int desplazamiento = (s.DesplBloque + s.NumPieza) * UnidadPieza();
  s.Posicion = inicio + desplazamiento;
  const int semana = SlotsSemana();
  if (inicio < 0 || inicio >= semana) return Rechaza(indice);  // outside the week

  const int medias = MediasDia();
  const int dia = inicio / medias;
  const int filaGrupo = GrupoOcupado(s);
  const int filaProfesor = ProfesorOcupado(s);
  int32_t* grupo = Celdas(Grupos, filaGrupo);
  int32_t* profesor = Celdas(Profesores, filaProfesor);
  const int aula = AulaOcupada(s);

  for (int i = inicio; i < inicio + s.Longitud; ++i) {
    const int celda = i + desplazamiento;
    // A block does not run into the next day.
    if (celda < 0 || celda >= semana || celda / medias != dia) continue;
    for (int32_t* o : {grupo, profesor}) {
      if (!o) continue;
      if (o[celda] == -1 || MismoBloque(o[celda], indice)) {
        o[celda] = indice;
        if (anotando) AnotaCelda(indice, celda, filaGrupo, filaProfesor, aula);
      } else if (cabeza) {
        return Rechaza(indice);
      }
    }
    if (aula >= 0 && Aulas[aula].Ocupacion) {
      const int capacidad = CapacidadAula(Aulas[aula].CuadroHorario, inicio, s.Longitud);
      bool puesta = false;
      for (int capa = 0; capa < capacidad && capa < CapasAula && !puesta; ++capa) {
        int32_t& c = Aulas[aula].Ocupacion[capa * CeldasSemana + celda];
        if (c == -1 || MismoBloque(c, indice)) {
          c = indice;
          puesta = true;
          if (anotando) {
            AnotaCelda(indice, celda, filaGrupo, filaProfesor, aula);
            AnotaCapa(aula, capa);
          }
        }
      }
      if (!puesta && cabeza) return Rechaza(indice);
    }
  }
  return 1;
}

void ColocaBloque(int pieza, int slot) {
  if (!Sesiones || !EnRango(pieza, MaxSesiones)) return;
  const int cabeza = CabezaBloque(pieza);
  RecorreAnillo(cabeza, [&](int j) {
    if (!TieneLineaReal(Sesiones[j])) return true;
    return ColocaPieza(Sesiones[j], j, slot, j == cabeza) == 1;
  });
  SolucionModificada = true;
}

int ColocaBloqueEntero(int pieza, int slot) {
  if (!Sesiones || !EnRango(pieza, MaxSesiones)) return 0;
  const int cabeza = CabezaBloque(pieza);
  bool puesto = true, alguno = false;
  RecorreAnillo(cabeza, [&](int j) {
    if (!TieneLineaReal(Sesiones[j])) return true;
    puesto = ColocaPieza(Sesiones[j], j, slot, true) == 1;
    alguno = true;
    return puesto;
  });
  SolucionModificada = true;
  return puesto && alguno ? 1 : 0;
}

namespace {

// The members of the ring being removed, marked with the current stamp: a cell belongs
// to the ring when its piece carries the stamp. Rings are closed cycles over the pieces,
// so a piece reaches the ring's pieces only when it is one of them.
std::vector<uint16_t> marcaAnillo;
uint16_t sello = 0;
// The marked members themselves when they are few: the cells are compared with them.
constexpr int kPocos = 4;
int32_t miembros[kPocos];
int nMiembros = 0;

bool MarcaAnillo(int indice) {
  if (marcaAnillo.size() < static_cast<std::size_t>(MaxSesiones)) {
    marcaAnillo.assign(static_cast<std::size_t>(MaxSesiones), 0);
    sello = 0;
  }
  if (++sello == 0) {  // the stamps wrapped round: start again from clean marks
    std::fill(marcaAnillo.begin(), marcaAnillo.end(), 0);
    sello = 1;
  }
  int j = indice;
  nMiembros = 0;
  for (int pasos = 0; pasos < MaxSesiones; ++pasos) {
    marcaAnillo[static_cast<std::size_t>(j)] = sello;
    if (nMiembros < kPocos) miembros[nMiembros] = j;
    ++nMiembros;
    j = SiguienteEnAnillo(j);
    if (j < 0) return false;
    if (j == indice) return true;
  }
  return false;
}

// Whether the cell's piece belongs to the marked ring (what MismoBloque answers then).
inline bool EnAnilloMarcado(int32_t v) {
  return v >= 0 && v < MaxSesiones && marcaAnillo[static_cast<std::size_t>(v)] == sello;
}

int QuitaPiezaRecorriendo(TSesion& s, int indice, int resultado) {
  const int semana = SlotsSemana();
  for (int32_t* o : {Celdas(Grupos, GrupoOcupado(s)), Celdas(Profesores, ProfesorOcupado(s))}) {
    if (!o) continue;
    for (int c = 0; c < semana; ++c)
      if (o[c] != -1 && MismoBloque(o[c], indice)) o[c] = -1;
  }
  if (int32_t* o = Celdas(Aulas, AulaOcupada(s))) {
    for (int capa = 0; capa < CapasAula; ++capa)
      for (int c = 0; c < semana; ++c) {
        // Layers above move down; the cell is looked at again, as it now holds the
        // session of the layer above, which may belong to the same ring.
        while (o[capa * CeldasSemana + c] != -1 &&
               MismoBloque(o[capa * CeldasSemana + c], indice)) {
          for (int k = capa; k < CapasAula - 1; ++k)
            o[k * CeldasSemana + c] = o[(k + 1) * CeldasSemana + c];
          o[(CapasAula - 1) * CeldasSemana + c] = -1;
        }
      }
  }
  return resultado;
}

}  // namespace

int (*PasoQuitaPieza)(TSesion& s, int indice, int resultado) = nullptr;

namespace {

// Timetables already cleared of the marked ring during one removal of a block: none of
// its cells is left in them, so a second member with the same group, teacher or room
// finds nothing there.
struct Vistas {
  const int32_t* t[48];
  int n = -1;  // -1: not kept
  bool Vista(const int32_t* o) {
    if (n < 0) return false;
    for (int k = 0; k < n; ++k)
      if (t[k] == o) return true;
    if (n < 48) t[n++] = o;
    return false;
  }
};

#if defined(__GNUC__)
using Enteros = int32_t __attribute__((vector_size(16)));
#endif

// Whether a cell of the row holds one of the members of a small marked ring.
bool FilaConMiembros(const int32_t* fila, int semana) {
  int32_t m[kPocos];
  for (int k = 0; k < kPocos; ++k) m[k] = miembros[k < nMiembros ? k : 0];
  int c = 0;
#if defined(__GNUC__)
  Enteros alguna = {};
  for (; c + 4 <= semana; c += 4) {
    Enteros v;
    std::memcpy(&v, fila + c, sizeof v);
    alguna |= (v == m[0]) | (v == m[1]) | (v == m[2]) | (v == m[3]);
  }
  if (alguna[0] | alguna[1] | alguna[2] | alguna[3]) return true;
#endif
  for (; c < semana; ++c) {
    const int32_t v = fila[c];
    if ((v == m[0]) | (v == m[1]) | (v == m[2]) | (v == m[3])) return true;
  }
  return false;
}

// QuitaPieza once the piece's ring is marked.
void QuitaCeldasMarcadas(TSesion& s, Vistas& vistas) {
  const int semana = SlotsSemana();
  for (int32_t* o : {Celdas(Grupos, GrupoOcupado(s)), Celdas(Profesores, ProfesorOcupado(s))}) {
    if (!o || vistas.Vista(o)) continue;
    if (nMiembros <= kPocos) {
      // Pad the list with its first member: the test stays the same over kPocos entries.
      int32_t m[kPocos];
      for (int k = 0; k < kPocos; ++k) m[k] = miembros[k < nMiembros ? k : 0];
      int c = 0;
#if defined(__GNUC__)
      // Four cells at a time: a cell of the ring becomes all ones (-1), the others stay.
      for (; c + 4 <= semana; c += 4) {
        Enteros v;
        std::memcpy(&v, o + c, sizeof v);
        v |= (v == m[0]) | (v == m[1]) | (v == m[2]) | (v == m[3]);
        std::memcpy(o + c, &v, sizeof v);
      }
#endif
      for (; c < semana; ++c) {
        const int32_t v = o[c];
        if ((v == m[0]) | (v == m[1]) | (v == m[2]) | (v == m[3])) o[c] = -1;
      }
    } else {
      for (int c = 0; c < semana; ++c)
        if (EnAnilloMarcado(o[c])) o[c] = -1;
    }
  }
  if (int32_t* o = Celdas(Aulas, AulaOcupada(s)); o && !vistas.Vista(o)) {
    // Layers above the highest one holding anything stay empty: moving down only
    // brings their -1 cells.
    static const std::vector<int32_t> vacia(CeldasSemana, -1);
    int capas = CapasAula;
    while (capas > 0 && std::memcmp(o + (capas - 1) * CeldasSemana, vacia.data(),
                                    static_cast<std::size_t>(semana) * sizeof(int32_t)) == 0)
      --capas;
    for (int capa = 0; capa < capas; ++capa) {
      int32_t* fila = o + capa * CeldasSemana;
      // A layer that holds no cell of a small ring as it stands now has nothing to move.
      if (nMiembros <= kPocos && !FilaConMiembros(fila, semana)) continue;
      for (int c = 0; c < semana; ++c) {
        // Layers above move down; the cell is looked at again, as it now holds the
        // session of the layer above, which may belong to the same ring.
        while (EnAnilloMarcado(fila[c])) {
          for (int k = capa; k < CapasAula - 1; ++k)
            o[k * CeldasSemana + c] = o[(k + 1) * CeldasSemana + c];
          o[(CapasAula - 1) * CeldasSemana + c] = -1;
        }
      }
    }
  }
}

// Removal by the block's own cells. While a TQuitaPorCeldas lives, each piece keeps the
// span of week slots where its cells were written or found, with the group, teacher and
// room it was written for. A timetable is read through once, the first time a removal
// clears it, and what it holds is noted as well; from then on every cell of a piece in
// that timetable lies within the piece's span, so a block is removed by looking at the
// span of its members alone, which clears exactly what looking at the whole week would.
// A cell found where its piece's group, teacher or room is not, or a piece written for
// another group, teacher or room than the one noted, and the removals look at the whole
// week again until the scope ends.
struct TNota {
  uint32_t epoca = 0;  // the notes of another scope count as none
  int32_t desde = 0, hasta = -1;
  int32_t grupo = -1, profesor = -1, aula = -1;
  bool Vacia(uint32_t actual) const { return epoca != actual || desde > hasta; }
};
std::vector<TNota> notas;
std::vector<uint32_t> leidoGrupo, leidoProfesor, leidoAula;  // the scope that read each
// Of each room read: the layers from the lowest that may hold anything (above them every
// cell is -1; removals only move cells down).
std::vector<int8_t> capasAula;
uint32_t epoca = 0;
int ambitos = 0;
bool fiable = false;

void Desconfia() {
  fiable = false;
  anotando = false;
}

void AnotaCelda(int indice, int celda, int grupo, int profesor, int aula) {
  if (!fiable || indice < 0 || static_cast<std::size_t>(indice) >= notas.size()) {
    Desconfia();
    return;
  }
  TNota& n = notas[static_cast<std::size_t>(indice)];
  if (n.Vacia(epoca)) {
    n = {epoca, celda, celda, grupo, profesor, aula};
    return;
  }
  if (n.grupo != grupo || n.profesor != profesor || n.aula != aula) {
    Desconfia();
    return;
  }
  n.desde = std::min(n.desde, celda);
  n.hasta = std::max(n.hasta, celda);
}

void AnotaCapa(int aula, int capa) {
  if (aula < 0 || static_cast<std::size_t>(aula) >= leidoAula.size() ||
      leidoAula[static_cast<std::size_t>(aula)] != epoca)
    return;  // read through later, with this cell
  int8_t& capas = capasAula[static_cast<std::size_t>(aula)];
  capas = static_cast<int8_t>(std::max<int>(capas, capa + 1));
}

// Notes every piece's cell of a timetable the first time in the scope; false (and the
// notes no longer trusted) when a cell's piece does not belong to it.
bool Lee(const TEntidad* tabla, std::vector<uint32_t>& leido, int entidad, int capas) {
  if (entidad < 0) return true;
  if (static_cast<std::size_t>(entidad) >= leido.size()) {
    Desconfia();
    return false;
  }
  uint32_t& marca = leido[static_cast<std::size_t>(entidad)];
  if (marca == epoca) return true;
  marca = epoca;
  const int32_t* o = tabla[entidad].Ocupacion;
  if (!o) return true;
  const int semana = SlotsSemana();
  int usadas = 0;
  for (int capa = 0; capa < capas; ++capa)
    for (int c = 0; c < semana; ++c) {
      const int32_t v = o[capa * CeldasSemana + c];
      if (v != -1) usadas = capa + 1;
      if (v < 0 || v >= MaxSesiones) continue;  // never a member of a ring
      const TSesion& s = Sesiones[v];
      const int g = GrupoOcupado(s), p = ProfesorOcupado(s), a = AulaOcupada(s);
      const int suya = tabla == Grupos ? g : tabla == Profesores ? p : a;
      if (suya != entidad) {
        Desconfia();
        return false;
      }
      AnotaCelda(v, c, g, p, a);
      if (!fiable) return false;
    }
  if (tabla == Aulas) capasAula[static_cast<std::size_t>(entidad)] = static_cast<int8_t>(usadas);
  return true;
}

// Clears the cells of the marked ring within the span in the timetables of the member.
void QuitaEnTramo(const TSesion& s, int desde, int hasta, Vistas& vistas) {
  for (int32_t* o : {Celdas(Grupos, GrupoOcupado(s)), Celdas(Profesores, ProfesorOcupado(s))}) {
    if (!o || vistas.Vista(o)) continue;
    for (int c = desde; c <= hasta; ++c)
      if (EnAnilloMarcado(o[c])) o[c] = -1;
  }
  const int aula = AulaOcupada(s);
  if (int32_t* o = Celdas(Aulas, aula); o && !vistas.Vista(o)) {
    // The room was read through in this scope: no layer above these holds anything.
    const int capas = capasAula[static_cast<std::size_t>(aula)];
    for (int c = desde; c <= hasta; ++c)
      for (int capa = 0; capa < capas; ++capa) {
        // Layers above move down; the cell is looked at again.
        while (EnAnilloMarcado(o[capa * CeldasSemana + c])) {
          for (int k = capa; k < CapasAula - 1; ++k)
            o[k * CeldasSemana + c] = o[(k + 1) * CeldasSemana + c];
          o[(CapasAula - 1) * CeldasSemana + c] = -1;
        }
      }
  }
}

// QuitaBloque by the members' own cells once the ring is marked; false (nothing changed)
// when the notes cannot be trusted for it.
bool QuitaPorCeldas(int pieza, int& resultado) {
  if (!anotando) return false;
  bool ok = true;
  RecorreAnillo(pieza, [&](int j) {
    const TSesion& s = Sesiones[j];
    if (!TieneLineaReal(s)) return true;
    const int g = GrupoOcupado(s), p = ProfesorOcupado(s), a = AulaOcupada(s);
    const TNota& n = notas[static_cast<std::size_t>(j)];
    if (!n.Vacia(epoca) && (n.grupo != g || n.profesor != p || n.aula != a)) {
      Desconfia();
      ok = false;
    } else {
      ok = Lee(Grupos, leidoGrupo, g, 1) && Lee(Profesores, leidoProfesor, p, 1) &&
           Lee(Aulas, leidoAula, a, CapasAula);
    }
    return ok;
  });
  if (!ok) return false;
  int desde = CeldasSemana, hasta = -1;
  RecorreAnillo(pieza, [&](int j) {
    const TNota& n = notas[static_cast<std::size_t>(j)];
    if (!n.Vacia(epoca)) {
      desde = std::min(desde, n.desde);
      hasta = std::max(hasta, n.hasta);
    }
    return true;
  });
  Vistas vistas;
  vistas.n = 0;
  RecorreAnillo(pieza, [&](int j) {
    TSesion& s = Sesiones[j];
    if (!TieneLineaReal(s)) return true;
    if (resultado == -1) resultado = s.Posicion;
    s.Posicion = -1;
    QuitaEnTramo(s, desde, hasta, vistas);
    // Every cell of the member lay in these timetables within the span: none is left.
    notas[static_cast<std::size_t>(j)].hasta = -1;
    notas[static_cast<std::size_t>(j)].desde = 0;
    return true;
  });
  return true;
}

}  // namespace

int QuitaPieza(TSesion& s, int indice, int resultado) {
  if (PasoQuitaPieza) return PasoQuitaPieza(s, indice, resultado);
  if (resultado == -1) resultado = s.Posicion;
  s.Posicion = -1;
  // A ring that does not close (never built so) is compared cell by cell.
  if (!Sesiones || !EnRango(indice, MaxSesiones) || !MarcaAnillo(indice))
    return QuitaPiezaRecorriendo(s, indice, resultado);
  Vistas ninguna;
  QuitaCeldasMarcadas(s, ninguna);
  return resultado;
}

int QuitaBloque(int pieza) {
  int resultado = -1;
  if (!Sesiones || !EnRango(pieza, MaxSesiones)) return resultado;
  // The members share one closed ring: it is marked once for all of them.
  const bool marcado = !PasoQuitaPieza && MarcaAnillo(pieza);
  if (marcado && QuitaPorCeldas(pieza, resultado)) {
    SolucionModificada = true;
    return resultado;
  }
  Vistas vistas;
  vistas.n = 0;
  RecorreAnillo(pieza, [&](int j) {
    TSesion& s = Sesiones[j];
    if (!TieneLineaReal(s)) return true;
    if (!marcado) {
      resultado = QuitaPieza(s, j, resultado);
    } else {
      if (resultado == -1) resultado = s.Posicion;
      s.Posicion = -1;
      QuitaCeldasMarcadas(s, vistas);
    }
    return true;
  });
  SolucionModificada = true;
  return resultado;
}

void AplicaCombinacion(int k) {
  if (!EnRango(k, NumFilasCombinacion)) return;
  const TCombinacion& fila = Combinaciones[k];
  int n = fila.Cuenta;
  if (n < 0) n = 0;
  if (n > MaxMovimientos) n = MaxMovimientos;
  for (int i = n - 1; i >= 0; --i) {
    const TMovimiento& m = fila.Movimientos[i];
    if (m.Pieza >= 0 && m.Origen >= 0) QuitaBloque(m.Pieza);
  }
  for (int i = n - 1; i >= 0; --i) {
    const TMovimiento& m = fila.Movimientos[i];
    if (m.Pieza >= 0 && m.Destino >= 0) ColocaBloque(m.Pieza, m.Destino);
  }
}

TQuitaPorCeldas::TQuitaPorCeldas() {
  if (ambitos++ > 0) return;
  if (++epoca == 0) {  // the scopes' count wrapped round: no note or mark is of this one
    notas.clear();
    leidoGrupo.clear();
    leidoProfesor.clear();
    leidoAula.clear();
    epoca = 1;
  }
  auto talla = [](int32_t n) { return n > 0 ? static_cast<std::size_t>(n) : std::size_t{0}; };
  notas.resize(talla(MaxSesiones));
  leidoGrupo.resize(talla(MaxGrupos));
  leidoProfesor.resize(talla(MaxProfesores));
  leidoAula.resize(talla(MaxAulas));
  capasAula.resize(talla(MaxAulas));
  fiable = Sesiones && Grupos && Profesores && Aulas && !PasoQuitaPieza;
  anotando = fiable;
}

TQuitaPorCeldas::~TQuitaPorCeldas() {
  if (--ambitos == 0) Desconfia();
}
