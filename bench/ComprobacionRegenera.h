// The promise of a save after a data change, checked on a synthetic school: a line whose
// data did not change comes out of the save exactly as it went in. One run builds a school
// with its timetable, makes random edits of the solution by hand (a session taken out,
// fixed, marked, reassigned, split; a free text), saves, makes random edits of the data
// (a pattern, the hours, a teacher, a room, a line added or deleted, a teacher of a "*"
// pool taken out), saves again as the program saves, and checks: every line untouched by
// the data edits as before, piece by piece; no "*" session with a teacher its pool no
// longer offers; the timetable consistent; a save with nothing changed changes nothing;
// the saved file reads back the same. The same seed gives the same run. Shared by the suite's test
// (a few seeds) and the benchmark that runs many.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "bench/EscuelaSintetica.h"
#include "dataentry/TablaPGA.h"
#include "editing/Edicion.h"
#include "engine/ModosGeneracion.h"
#include "engine/Numerar.h"
#include "engine/Regenera.h"
#include "engine/SesionesAlDia.h"
#include "files/ArchivoDatos.h"
#include "model/Apila.h"
#include "model/AsignaClav.h"
#include "model/Bloques.h"
#include "model/Consistencia.h"
#include "model/Medidas.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "solution/Reasignacion.h"

namespace comprobacion_regenera {

// A piece named as the rebuild names it: its line and its cell.
using Clave = std::tuple<int32_t, int, int, int, int>;

inline Clave ClaveDe(const TSesion& s) {
  return {s.Linea, s.NCON, s.NCONFLEX, s.Fila, s.Columna};
}

// What the solution holds of one real piece, its ring named by its members.
struct Pieza {
  int32_t posicion, indicadores, profElegido, profGuardado, aulaElegida, aulaGuardada;
  int32_t profReasignado, grupoReasignado, aulaReasignada;
  int partida, numPieza, numPiezas, despl;
  std::vector<Clave> anillo;
  auto operator<=>(const Pieza&) const = default;
};

// Every real piece of every line, by line and name.
using Foto = std::map<int32_t, std::map<Clave, Pieza>>;

inline Foto TomaFoto() {
  Foto f;
  for (int32_t i = 0; i <= UltimaSesion && i < MaxSesiones; ++i) {
    const TSesion& s = Sesiones[i];
    if (!TieneLineaReal(s)) continue;
    Pieza p{s.Posicion < 0 ? -1 : s.Posicion,
            s.Indicadores & (IndFijada | IndMarcada),
            s.ProfesorElegido,
            s.ProfesorGuardado,
            s.AulaElegida,
            s.AulaGuardada,
            s.ProfesorReasignado,
            s.GrupoReasignado,
            s.AulaReasignada,
            s.Partida,
            s.NumPieza,
            s.NumPiezas,
            s.DesplBloque,
            {}};
    RecorreAnillo(i, [&](int j) {
      p.anillo.push_back(ClaveDe(Sesiones[j]));
      return true;
    });
    std::sort(p.anillo.begin(), p.anillo.end());
    f[s.Linea][ClaveDe(s)] = p;
  }
  return f;
}

// The file keeps only the lines in use, one after another: the photograph with each line
// named by the place it takes in the file.
inline Foto EnPlazasDelArchivo(const Foto& f) {
  std::vector<int32_t> plaza(static_cast<std::size_t>(std::max(MaxLineasAsig, 0)), Ninguno);
  int32_t siguiente = 0;
  for (int32_t l = 0; l < std::min(NumLineasAsig, MaxLineasAsig); ++l)
    if (LineasAsig[l].id != Ninguno) plaza[static_cast<std::size_t>(l)] = siguiente++;
  auto en = [&](Clave c) {
    const int32_t l = std::get<0>(c);
    if (EsIndiceValido(l, MaxLineasAsig)) std::get<0>(c) = plaza[static_cast<std::size_t>(l)];
    return c;
  };
  Foto r;
  for (const auto& [linea, piezas] : f)
    for (const auto& [clave, p] : piezas) {
      Pieza q = p;
      for (Clave& c : q.anillo) c = en(c);
      std::sort(q.anillo.begin(), q.anillo.end());
      r[std::get<0>(en(clave))][en(clave)] = q;
    }
  return r;
}

inline std::string Texto(const Pieza& p) {
  return "slot " + std::to_string(p.posicion) + " ind " + std::to_string(p.indicadores) +
         " elegidos " + std::to_string(p.profElegido) + "/" + std::to_string(p.aulaElegida) +
         " reasig " + std::to_string(p.profReasignado) + "/" + std::to_string(p.grupoReasignado) +
         "/" + std::to_string(p.aulaReasignada) + " partida " + std::to_string(p.partida) +
         " pieza " + std::to_string(p.numPieza) + "/" + std::to_string(p.numPiezas) + " anillo " +
         std::to_string(p.anillo.size());
}

// The first difference of one line between two photographs; empty when none.
inline std::string DiferenciaLinea(int32_t linea, const Foto& antes, const Foto& despues) {
  static const std::map<Clave, Pieza> vacia;
  const auto a = antes.find(linea), d = despues.find(linea);
  const auto& pa = a == antes.end() ? vacia : a->second;
  const auto& pd = d == despues.end() ? vacia : d->second;
  if (pa.size() != pd.size())
    return "línea " + std::to_string(linea) + ": " + std::to_string(pa.size()) + " piezas, ahora " +
           std::to_string(pd.size());
  for (const auto& [clave, p] : pa) {
    const auto it = pd.find(clave);
    if (it == pd.end())
      return "línea " + std::to_string(linea) + ": la pieza de la columna " +
             std::to_string(std::get<4>(clave)) + " ya no está";
    if (!(it->second == p))
      return "línea " + std::to_string(linea) + " columna " + std::to_string(std::get<4>(clave)) +
             ": " + Texto(p) + " -> " + Texto(it->second);
  }
  return "";
}

inline std::vector<std::string> Diferencias(const Foto& antes, const Foto& despues,
                                            const std::set<int32_t>& lineas) {
  std::vector<std::string> r;
  for (int32_t l : lineas)
    if (std::string d = DiferenciaLinea(l, antes, despues); !d.empty()) r.push_back(d);
  return r;
}

inline std::set<int32_t> TodasLasLineas(const Foto& a, const Foto& b) {
  std::set<int32_t> r;
  for (const auto& [l, p] : a) r.insert(l);
  for (const auto& [l, p] : b) r.insert(l);
  return r;
}

class Azar {
 public:
  explicit Azar(uint64_t semilla) : g_(semilla) {}
  int Hasta(int n) { return n <= 0 ? 0 : static_cast<int>(g_() % static_cast<uint64_t>(n)); }
  template <class T>
  const T& De(const std::vector<T>& v) {
    return v[static_cast<std::size_t>(Hasta(static_cast<int>(v.size())))];
  }

 private:
  std::mt19937_64 g_;
};

inline std::vector<int> Piezas(bool colocadas) {
  std::vector<int> r;
  for (int i = 0; i <= UltimaSesion; ++i)
    if (TieneLineaReal(Sesiones[i]) && (Sesiones[i].Posicion >= 0) == colocadas) r.push_back(i);
  return r;
}

inline int TamanoAnillo(int pieza) {
  int n = 0;
  RecorreAnillo(pieza, [&](int) {
    ++n;
    return true;
  });
  return n;
}

inline int32_t EntidadAzar(Azar& a, const TEntidad* tabla, int32_t n) {
  std::vector<int32_t> r;
  for (int32_t i = 0; i < n; ++i)
    if (tabla[i].id != Ninguno) r.push_back(i);
  return r.empty() ? Ninguno : a.De(r);
}

// The pool row the data give a "*" line, as its pieces carry it (the numbering resolved it
// for the line, and a file read keeps it); Ninguno when none.
inline int32_t FilaBolsaDe(int32_t linea) {
  for (int32_t i = 0; i <= UltimaSesion && i < MaxSesiones; ++i)
    if (Sesiones[i].Linea == linea) return Sesiones[i].FilaBolsa;
  return Ninguno;
}

// How often the rarer states were reached over the runs of a process: a pool's teacher
// freed by hand and placed on another line of the row, a line retyped into its own record
// with another teacher, a twin line typed beside one of its subject and group.
struct Alcance {
  long long profesorPasado = 0, retecleadas = 0, gemelas = 0;
};
inline Alcance alcance;

// A placed "*" line's sessions taken out by hand ("&Quitar": they keep their chosen teacher,
// who no longer counts in the pool), and a session of another "*" line of the same row (one left
// unplaced, or one taken out for it) placed with him chosen, in his freed place or in its
// own, where its group, room and teacher are free, as the editor places it.
inline void PasaProfesorDeBolsa(Azar& a) {
  std::vector<int> elegidas;
  for (int i : Piezas(true))
    if (Sesiones[i].Profesor == Indeterminado && EsIndiceValido(Sesiones[i].ProfesorElegido, MaxProfesores))
      elegidas.push_back(i);
  if (elegidas.empty()) return;
  const int p = a.De(elegidas);
  const int32_t t = Sesiones[p].ProfesorElegido, fila = FilaBolsaDe(Sesiones[p].Linea);
  const int32_t linea = Sesiones[p].Linea;
  // Every session of the line out, as "ING 3A: its four sessions taken out".
  int libre = -1;
  for (int i : Piezas(true))
    if (Sesiones[i].Linea == linea && Sesiones[i].Posicion >= 0) {
      DescuentaProfesorElegido(i);
      const int slot = QuitaBloque(i);
      if (i == p || libre < 0) libre = slot;
    }
  if (libre < 0) return;
  // He is freed only when no other session of the line stands with him: the generator
  // offers him only while his placed lines are fewer than his count.
  std::set<int32_t> suyas;
  for (int i : Piezas(true))
    if (Sesiones[i].Profesor == Indeterminado && Sesiones[i].ProfesorElegido == t &&
        FilaBolsaDe(Sesiones[i].Linea) == fila)
      suyas.insert(Sesiones[i].Linea);
  int cuenta = 0;
  for (int k = 0; k < 10; ++k)
    if (AsigProfs[fila].Profesores[k] == t) cuenta = AsigProfs[fila].NGR[k];
  if (static_cast<int>(suyas.size()) >= cuenta) return;
  std::vector<int> otras;
  for (int i = 0; i <= UltimaSesion; ++i) {
    const TSesion& s = Sesiones[i];
    if (TieneLineaReal(s) && s.Linea != linea && s.Profesor == Indeterminado &&
        FilaBolsaDe(s.Linea) == fila && s.NumPieza == 0 && s.ProfesorElegido != t &&
        !EsNumeroConexion(s.NCON) && !EsNumeroConexion(s.NCONFLEX))
      otras.push_back(i);
  }
  if (otras.empty()) return;
  const int q = a.De(otras);
  const int32_t antes = Sesiones[q].ProfesorElegido;
  int propia = -1;
  if (Sesiones[q].Posicion >= 0) {
    DescuentaProfesorElegido(q);
    propia = QuitaBloque(q);
  }
  auto elige = [&](int32_t profesor) {
    RecorreAnillo(q, [&](int j) {
      Sesiones[j].ProfesorElegido = profesor;
      return true;
    });
  };
  elige(t);
  for (int slot : {libre, propia})
    if (slot >= 0 && ColocaBloqueEntero(q, slot) == 1) {
      CuentaProfesorElegido(q);
      ++alcance.profesorPasado;
      return;
    }
  // Nowhere to go: the session stays out, as the user left it, with its own teacher.
  elige(antes);
}

// One edit of the solution by hand, as the session panel and the editor make it.
inline void EditaSolucion(Azar& a) {
  const std::vector<int> colocadas = Piezas(true), sueltas = Piezas(false);
  switch (a.Hasta(7)) {
    case 0:  // "&Quitar"
      if (!colocadas.empty()) QuitaBloque(a.De(colocadas));
      break;
    case 1:    // fixed
    case 2: {  // marked
      if (colocadas.empty()) break;
      const uint8_t bit = a.Hasta(2) ? IndFijada : IndMarcada;
      RecorreAnillo(a.De(colocadas), [&](int j) {
        Sesiones[j].Indicadores |= bit;
        return true;
      });
      break;
    }
    case 3: {  // "Reasignar a:" on a session taken out
      if (sueltas.empty()) break;
      const int p = a.De(sueltas);
      TSesion& s = Sesiones[p];
      const int que = a.Hasta(3);
      if (que == 0) s.ProfesorReasignado = EntidadAzar(a, Profesores, NumProfesores);
      if (que == 1) s.GrupoReasignado = EntidadAzar(a, Grupos, NumGrupos);
      if (que == 2) s.AulaReasignada = EntidadAzar(a, Aulas, NumAulas);
      break;
    }
    case 5:  // a pool's teacher freed by hand and given to another line of the row
      PasaProfesorDeBolsa(a);
      break;
    case 4: {  // "&Disgregar"
      std::vector<int> enteras;
      for (int i : colocadas.size() > sueltas.size() ? colocadas : sueltas)
        if (TamanoAnillo(i) >= 2 && !EsNumeroConexion(Sesiones[i].NCONFLEX)) enteras.push_back(i);
      if (!enteras.empty()) DisgregaSesion(a.De(enteras));
      break;
    }
    default: {  // a free text in a group's cell
      for (int t = 0; t < MaxTextosLibres; ++t) {
        TTextoLibre& x = TextosLibres[t];
        if (x.Posicion != -1) continue;
        x.Posicion = static_cast<int16_t>(2 * a.Hasta(NumDias * NumHoras));
        x.Grupo = EntidadAzar(a, Grupos, NumGrupos);
        x.Profesor = x.Aula = Ninguno;
        plat::setField(x.Lineas[0], "Reunion");
        break;
      }
    }
  }
  InvalidaIndicesPiezas();
}

inline bool SinConexion(const TLineaAsig& l) {
  return !EsNumeroConexion(l.NCON) && !EsNumeroConexion(l.NCONFLEX);
}

// A pattern of n hours in sessions of one or two hours, at most one a day.
inline std::string PatronAzar(Azar& a, int n) {
  for (int intento = 0; intento < 20; ++intento) {
    std::string p;
    int resto = n;
    while (resto > 0) {
      const int l = resto >= 2 && a.Hasta(2) ? 2 : 1;
      p += static_cast<char>('0' + l);
      resto -= l;
    }
    if (static_cast<int>(p.size()) <= NumDias) return p;
  }
  return std::string(static_cast<std::size_t>(n / 2), '2') + (n % 2 ? "1" : "");
}

// The lines an edit of the data may change besides the edited ones: those that share a
// connection, a "*" pool (unless only a teacher of a pool row was edited: that touches no
// line of the row but those that had him) or subject, group and teacher with one of them.
inline std::set<int32_t> Afectadas(const std::vector<TLineaAsig>& antes,
                                   const std::set<int32_t>& editadas, bool porBolsa = true) {
  std::set<int32_t> r = editadas;
  auto comparten = [porBolsa](const TLineaAsig& x, const TLineaAsig& y) {
    if (x.id == Ninguno || y.id == Ninguno) return false;
    if ((EsNumeroConexion(x.NCON) && x.NCON == y.NCON) ||
        (EsNumeroConexion(x.NCONFLEX) && x.NCONFLEX == y.NCONFLEX))
      return true;
    if (porBolsa && x.NomAsig == y.NomAsig &&
        (x.Profesor == Indeterminado || y.Profesor == Indeterminado))
      return true;
    return x.NomAsig == y.NomAsig && x.Grupo == y.Grupo && x.Profesor == y.Profesor;
  };
  const int32_t n = std::min(NumLineasAsig, MaxLineasAsig);
  for (int32_t e : editadas)
    for (int32_t l = 0; l < n; ++l)
      for (const TLineaAsig* x :
           {&antes[static_cast<std::size_t>(e)], &std::as_const(LineasAsig[e])})
        for (const TLineaAsig* y :
             {&antes[static_cast<std::size_t>(l)], &std::as_const(LineasAsig[l])})
          if (comparten(*x, *y)) r.insert(l);
  return r;
}

// A line typed from another line's subject, group, teacher and room, with one hour, into
// the first free record (the record of a line just deleted, when it is the first).
inline int32_t LineaTecleada(const TLineaAsig& de) {
  const int32_t nueva = PrimeraLineaLibre();
  if (!EsIndiceValido(nueva, MaxLineasAsig)) return Ninguno;
  TLineaAsig& y = LineasAsig[nueva];
  LiberaLineaAsig(y);
  y.id = nueva;
  std::memcpy(y.ASIG, de.ASIG, sizeof y.ASIG);
  std::memcpy(y.GRUP, de.GRUP, sizeof y.GRUP);
  std::memcpy(y.PROF, de.PROF, sizeof y.PROF);
  std::memcpy(y.AULA, de.AULA, sizeof y.AULA);
  plat::setField(y.NHORAS, "1");
  plat::setField(y.SESI, "1");
  ResuelveLineaAsig(y);
  NumLineasAsig = std::max(NumLineasAsig, nueva + 1);
  return nueva;
}

// One edit of the data, as the lines grid makes it, on any line, those of normal and
// flexible connections too; the lines edited (deleted ones included) and the lines added.
inline void EditaDatos(Azar& a, std::set<int32_t>& editadas, std::set<int32_t>& anadidas) {
  std::vector<int32_t> todas, propias;
  for (int32_t l = 0; l < NumLineasAsig; ++l) {
    if (LineasAsig[l].id == Ninguno) continue;
    todas.push_back(l);
    if (SinConexion(LineasAsig[l])) propias.push_back(l);
  }
  if (propias.empty()) return;
  int32_t l = a.De(todas);
  int que = a.Hasta(8);
  // A connection gives its lines their sessions: their pattern and hours stay.
  if (que <= 1 && !SinConexion(LineasAsig[l])) que = 2 + a.Hasta(5);
  TLineaAsig& x = LineasAsig[l];
  const int horas = std::max(1, std::atoi(x.NHORAS));
  switch (que) {
    case 0:  // "Sesiones"
      plat::setField(x.SESI, PatronAzar(a, horas).c_str());
      break;
    case 1: {  // "Nº Hor" and "Sesiones", one hour less or more
      const int nuevas = horas > 1 && a.Hasta(2) ? horas - 1 : horas + 1;
      plat::setField(x.NHORAS, std::to_string(nuevas).c_str());
      plat::setField(x.SESI, PatronAzar(a, nuevas).c_str());
      break;
    }
    case 2: {  // "Prof."
      const int32_t p = EntidadAzar(a, Profesores, NumProfesores);
      if (p != Ninguno && std::strcmp(x.PROF, "*") != 0) {
        plat::setField(x.PROF, Profesores[p].ABREV);
        ResuelveLineaAsig(x);
      }
      break;
    }
    case 3: {  // "Aula1"
      const int32_t r = EntidadAzar(a, Aulas, NumAulas);
      if (r != Ninguno) plat::setField(x.AULA[0], Aulas[r].ABREV);
      break;
    }
    case 4: {  // a line added: one more hour of an own line's subject, group and teacher
      l = a.De(propias);
      const int32_t nueva = LineaTecleada(LineasAsig[l]);
      if (nueva == Ninguno) return;
      anadidas.insert(nueva);
      ++alcance.gemelas;
      break;
    }
    case 5:  // a line deleted
      LiberaLineaAsig(x);
      break;
    case 7: {  // a line deleted and typed again into its own record, with another teacher
      const int32_t p = EntidadAzar(a, Profesores, NumProfesores);
      if (p == Ninguno || !SinConexion(x) || std::strcmp(x.PROF, Profesores[p].ABREV) == 0) break;
      const TLineaAsig de = x;
      LiberaLineaAsig(x);
      if (PrimeraLineaLibre() != l) break;
      const int32_t nueva = LineaTecleada(de);
      plat::setField(LineasAsig[nueva].PROF, Profesores[p].ABREV);
      plat::setField(LineasAsig[nueva].NHORAS, de.NHORAS);
      plat::setField(LineasAsig[nueva].SESI, de.SESI);
      ResuelveLineaAsig(LineasAsig[nueva]);
      anadidas.insert(nueva);
      ++alcance.retecleadas;
      break;
    }
    default: {  // a line deleted and another typed at once, into the freed record first
      const int32_t de = a.De(propias);
      LiberaLineaAsig(x);
      if (de == l) break;
      const int32_t nueva = LineaTecleada(LineasAsig[de]);
      if (nueva != Ninguno) anadidas.insert(nueva);
      break;
    }
  }
  editadas.insert(l);
}

// One edit of a "*" pool, as the "Asig. de prof." grid makes it: one teacher of a row
// cleared (no index, his groups as typed) or given no groups; a teacher chosen for some
// "*" session when there is one. The lines that had him chosen from that row are those
// the edit touches; the rest of the row keeps its teachers.
inline void EditaBolsa(Azar& a, std::set<int32_t>& tocadas) {
  std::vector<std::pair<int32_t, int>> entradas, elegidas;
  for (int32_t r = 0; r < std::min(NumAsigProfs, MaxAsigProfs); ++r) {
    const TAsigProf& f = AsigProfs[r];
    if (f.id == Ninguno) continue;
    for (int k = 0; k < 10; ++k) {
      if (!EsIndiceValido(f.Profesores[k], MaxProfesores) || f.NGR[k] == 0) continue;
      entradas.push_back({r, k});
      for (int32_t i = 0; i <= UltimaSesion && i < MaxSesiones; ++i) {
        const TSesion& s = Sesiones[i];
        if (TieneLineaReal(s) && s.Profesor == Indeterminado &&
            s.ProfesorElegido == f.Profesores[k] && FilaBolsaDe(s.Linea) == r) {
          elegidas.push_back({r, k});
          break;
        }
      }
    }
  }
  if (entradas.empty()) return;
  const auto [r, k] = a.De(elegidas.empty() ? entradas : elegidas);
  TAsigProf& f = AsigProfs[r];
  const int32_t t = f.Profesores[k];
  switch (a.Hasta(3)) {
    case 0:
      f.PR[k][0] = 0;
      f.Profesores[k] = Ninguno;
      break;
    case 1:
      f.NGR[k] = 0;
      break;
    default: {
      // His count of groups lowered below the lines that chose him, another teacher's of
      // the row raised as much, as in "ING ESO 2: IG05 3 -> 2, IG07 2 -> 3".
      std::set<int32_t> suyas;
      for (int32_t i = 0; i <= UltimaSesion && i < MaxSesiones; ++i) {
        const TSesion& s = Sesiones[i];
        if (TieneLineaReal(s) && s.Profesor == Indeterminado && s.ProfesorElegido == t &&
            FilaBolsaDe(s.Linea) == r)
          suyas.insert(s.Linea);
      }
      const int nuevo = std::max(0, static_cast<int>(suyas.size()) - 1 - a.Hasta(2));
      const int menos = f.NGR[k] - nuevo;
      if (menos <= 0) break;
      f.NGR[k] = static_cast<uint8_t>(nuevo);
      for (int j = 0; j < 10; ++j)
        if (j != k && EsIndiceValido(f.Profesores[j], MaxProfesores) && f.NGR[j] > 0) {
          f.NGR[j] = static_cast<uint8_t>(std::min(255, f.NGR[j] + menos));
          break;
        }
      break;
    }
  }
  for (int32_t i = 0; i <= UltimaSesion && i < MaxSesiones; ++i) {
    const TSesion& s = Sesiones[i];
    if (TieneLineaReal(s) && s.Profesor == Indeterminado && s.ProfesorElegido == t &&
        FilaBolsaDe(s.Linea) == r)
      tocadas.insert(s.Linea);
  }
}

// The "*" pieces whose chosen teacher their line's pool row does not offer (one of its
// teachers, with groups), one text each.
inline std::vector<std::string> ElegidosFueraDeBolsa() {
  std::vector<std::string> r;
  for (int32_t i = 0; i <= UltimaSesion && i < MaxSesiones; ++i) {
    const TSesion& s = Sesiones[i];
    if (!TieneLineaReal(s) || s.Profesor != Indeterminado ||
        !EsIndiceValido(s.ProfesorElegido, MaxProfesores))
      continue;
    const int32_t fila = FilaBolsaDe(s.Linea);
    bool ofrecido = false;
    if (EsIndiceValido(fila, std::min(NumAsigProfs, MaxAsigProfs)))
      for (int k = 0; k < 10; ++k)
        ofrecido = ofrecido || (AsigProfs[fila].Profesores[k] == s.ProfesorElegido &&
                                AsigProfs[fila].NGR[k] > 0);
    if (!ofrecido)
      r.push_back("línea " + std::to_string(s.Linea) + ": profesor elegido " +
                  std::to_string(s.ProfesorElegido) + " fuera de su bolsa");
  }
  // No teacher chosen for more lines of a row than his count of groups there, counted as
  // the editor and the generator count: the lines with a placed session.
  std::map<std::pair<int32_t, int32_t>, std::set<int32_t>> lineas;
  for (int32_t i = 0; i <= UltimaSesion && i < MaxSesiones; ++i) {
    const TSesion& s = Sesiones[i];
    const int32_t fila = TieneLineaReal(s) ? FilaBolsaDe(s.Linea) : Ninguno;
    if (s.Profesor == Indeterminado && s.Posicion >= 0 &&
        EsIndiceValido(s.ProfesorElegido, MaxProfesores) &&
        EsIndiceValido(fila, std::min(NumAsigProfs, MaxAsigProfs)))
      lineas[{fila, s.ProfesorElegido}].insert(s.Linea);
  }
  for (const auto& [clave, deLineas] : lineas)
    for (int k = 0; k < 10; ++k)
      if (AsigProfs[clave.first].Profesores[k] == clave.second &&
          static_cast<int>(deLineas.size()) > AsigProfs[clave.first].NGR[k])
        r.push_back("fila " + std::to_string(clave.first) + ": profesor " +
                    std::to_string(clave.second) + " elegido en " +
                    std::to_string(deLineas.size()) + " líneas, de " +
                    std::to_string(AsigProfs[clave.first].NGR[k]));
  return r;
}

// The "*" lines left unplaced with a chosen teacher whose count of groups in the pool row is
// filled by the lines that hold him before them (placed ones first, then unplaced ones, each
// in the order of the lines): a save takes him from them, as the count is judged from the
// sessions themselves, and they are otherwise as they were.
inline std::set<int32_t> SueltasSinPlazaEnBolsa(const Foto& f) {
  std::map<std::pair<int32_t, int32_t>, std::set<std::pair<bool, int32_t>>> lineas;
  for (const auto& [l, piezas] : f) {
    if (!EsIndiceValido(l, MaxLineasAsig) || LineasAsig[l].Profesor != Indeterminado) continue;
    const int32_t fila = FilaBolsaDe(l);
    if (!EsIndiceValido(fila, std::min(NumAsigProfs, MaxAsigProfs))) continue;
    std::map<int32_t, bool> colocado;  // teacher: placed with him
    for (const auto& [c, p] : piezas)
      if (EsIndiceValido(p.profElegido, MaxProfesores))
        colocado[p.profElegido] = colocado[p.profElegido] || p.posicion >= 0;
    for (const auto& [t, puesta] : colocado) lineas[{fila, t}].insert({!puesta, l});
  }
  std::set<int32_t> r;
  for (const auto& [clave, deLineas] : lineas) {
    int cuenta = 0;
    for (int k = 0; k < 10; ++k)
      if (AsigProfs[clave.first].Profesores[k] == clave.second)
        cuenta = AsigProfs[clave.first].NGR[k];
    int n = 0;
    for (const auto& [suelta, l] : deLineas)
      if (++n > cuenta && suelta) r.insert(l);
  }
  return r;
}

// Subject, group and teacher of every line record, as the data give them.
using Identidad = std::tuple<int32_t, int32_t, int32_t>;
inline Identidad IdentidadDe(const TLineaAsig& l) {
  return {l.NomAsig, l.Grupo, l.Profesor};
}

// What a line the user edited or added holds beyond what is its own, one text each: every
// slot, flag, chosen and reassigned teacher, group and room of its pieces must come from
// an old piece of a line of its subject and group (for a new line, of its teacher too, and
// of a line deleted or edited in the same go); a chosen teacher or room only where the
// line leaves it to be chosen. A new line without such a line is all unplaced and plain.
inline std::vector<std::string> AjenoEnLineasEditadas(const Foto& antes, const Foto& despues,
                                                      const std::vector<TLineaAsig>& lineas,
                                                      const std::set<int32_t>& editadas,
                                                      const std::set<int32_t>& anadidas) {
  std::vector<std::string> r;
  std::set<int32_t> vistas = editadas;
  vistas.insert(anadidas.begin(), anadidas.end());
  for (int32_t l : vistas) {
    const auto d = despues.find(l);
    if (d == despues.end() || !EsIndiceValido(l, MaxLineasAsig)) continue;
    const TLineaAsig& ahora = LineasAsig[l];
    const TLineaAsig& antes_ = lineas[static_cast<std::size_t>(l)];
    const bool nueva = anadidas.count(l) || antes_.id == Ninguno ||
                       antes_.NomAsig != ahora.NomAsig || antes_.Grupo != ahora.Grupo ||
                       !antes.count(l);
    std::vector<const Pieza*> origen;
    for (const auto& [m, piezas] : antes) {
      if (!EsIndiceValido(m, MaxLineasAsig)) continue;
      const TLineaAsig& x = lineas[static_cast<std::size_t>(m)];
      if (x.NomAsig != ahora.NomAsig || x.Grupo != ahora.Grupo) continue;
      if (nueva && (x.Profesor != ahora.Profesor || !editadas.count(m))) continue;
      for (const auto& [c, p] : piezas) origen.push_back(&p);
    }
    for (const auto& [c, p] : d->second) {
      auto falta = [&](const std::string& que) {
        r.push_back("línea " + std::to_string(l) + (nueva ? " nueva" : "") + " columna " +
                    std::to_string(std::get<4>(c)) + ": " + que + " (" + Texto(p) + ")");
      };
      auto hay = [&](auto igual) {
        return std::any_of(origen.begin(), origen.end(), [&](const Pieza* q) { return igual(*q); });
      };
      if (p.posicion >= 0 && !hay([&](const Pieza& q) { return q.posicion == p.posicion; }))
        falta("un sitio que no era suyo");
      if (p.indicadores != 0 && !hay([&](const Pieza& q) {
            return q.posicion == p.posicion && (q.indicadores & p.indicadores) == p.indicadores;
          }))
        falta("indicadores que no eran suyos");
      const std::pair<int32_t Pieza::*, const char*> campos[] = {
          {&Pieza::profElegido, "profesor elegido"},    {&Pieza::aulaElegida, "aula elegida"},
          {&Pieza::profReasignado, "profesor reasignado"}, {&Pieza::grupoReasignado, "grupo reasignado"},
          {&Pieza::aulaReasignada, "aula reasignada"}};
      for (const auto& [campo, nombre] : campos) {
        const int32_t v = p.*campo;
        if (v < 0 || v >= Indeterminado) continue;
        if (!hay([&](const Pieza& q) { return q.*campo == v; }))
          falta(std::string(nombre) + " que no era suyo");
      }
      if (EsIndiceValido(p.profElegido, MaxProfesores) && ahora.Profesor != Indeterminado)
        falta("profesor elegido en una línea de profesor dado");
      if (EsIndiceValido(p.aulaElegida, MaxAulas) && ahora.Aula != Indeterminado)
        falta("aula elegida en una línea de aula dada");
    }
  }
  return r;
}

// The pieces "Se han quitado algunas sesiones ..." names, checked one by one for what each
// was: placed before on its line at that slot; of a line that still stands (the same
// record, subject and group, not typed anew), or else taken over by a line of its subject,
// group and teacher that now has an unplaced session; and not back at its slot on its own
// line. And none missing: a line that stands, lost placed sessions and has more of them
// unplaced than before, and whose lost session no twin of its subject and group took over,
// has one of its own (or of such a twin) named.
inline std::vector<std::string> QuitadasMalNombradas(const Foto& antes, const Foto& despues,
                                                     const std::vector<TLineaAsig>& lineas,
                                                     const std::set<int32_t>& anadidas,
                                                     const std::vector<TSesion>& nombradas) {
  std::vector<std::string> r;
  static const std::map<Clave, Pieza> vacia;
  auto piezas = [](const Foto& f, int32_t l) -> const std::map<Clave, Pieza>& {
    const auto it = f.find(l);
    return it == f.end() ? vacia : it->second;
  };
  auto sigue = [&](int32_t l) {
    if (!EsIndiceValido(l, MaxLineasAsig) || anadidas.count(l)) return false;
    const TLineaAsig& x = lineas[static_cast<std::size_t>(l)];
    const TLineaAsig& y = LineasAsig[l];
    return x.id != Ninguno && y.id != Ninguno && x.NomAsig == y.NomAsig && x.Grupo == y.Grupo;
  };
  auto colocadaEn = [](const std::map<Clave, Pieza>& m, int32_t slot) {
    return std::any_of(m.begin(), m.end(), [&](const auto& p) { return p.second.posicion == slot; });
  };
  auto sinColocar = [](const std::map<Clave, Pieza>& m) {
    return static_cast<int>(std::count_if(m.begin(), m.end(), [](const auto& p) { return p.second.posicion < 0; }));
  };
  std::set<std::pair<int32_t, int32_t>> asignaturasNombradas;  // (subject, group)
  for (const TSesion& o : nombradas) {
    const std::string cual = "línea " + std::to_string(o.Linea) + " sitio " + std::to_string(o.Posicion);
    asignaturasNombradas.insert({o.NomAsig, o.Grupo});
    if (o.Posicion < 0 || !colocadaEn(piezas(antes, o.Linea), o.Posicion)) {
      r.push_back("nombrada una sesión que no estaba colocada: " + cual);
      continue;
    }
    if (sigue(o.Linea)) {
      if (colocadaEn(piezas(despues, o.Linea), o.Posicion))
        r.push_back("nombrada una sesión que sigue en su sitio: " + cual);
      continue;
    }
    bool gemela = false;
    for (const auto& [l, m] : despues)
      gemela = gemela || (EsIndiceValido(l, MaxLineasAsig) && LineasAsig[l].id != Ninguno &&
                          LineasAsig[l].NomAsig == o.NomAsig && LineasAsig[l].Grupo == o.Grupo &&
                          LineasAsig[l].Profesor == o.Profesor && sinColocar(m) > 0);
    if (!gemela) r.push_back("nombrada una sesión de una línea que ya no está: " + cual);
  }
  for (const auto& [l, m] : antes) {
    if (!sigue(l)) continue;
    const auto& ahora = piezas(despues, l);
    const TLineaAsig& x = LineasAsig[l];
    // A session that went to a twin of its subject and group is still in the timetable.
    auto enAlgunaGemela = [&](int32_t slot) {
      for (const auto& [g, piezasG] : despues)
        if (EsIndiceValido(g, MaxLineasAsig) && LineasAsig[g].id != Ninguno &&
            LineasAsig[g].NomAsig == x.NomAsig && LineasAsig[g].Grupo == x.Grupo &&
            colocadaEn(piezasG, slot))
          return true;
      return false;
    };
    bool perdida = false;
    for (const auto& [c, p] : m) perdida = perdida || (p.posicion >= 0 && !enAlgunaGemela(p.posicion));
    if (perdida && sinColocar(ahora) > sinColocar(m) && !asignaturasNombradas.count({x.NomAsig, x.Grupo}))
      r.push_back("línea " + std::to_string(l) + ": perdió sesiones colocadas y el aviso no nombra ninguna");
  }
  return r;
}

// The save as the program makes it: the sessions brought in line with the data, then the
// file written.
inline bool Salva(const std::filesystem::path& ruta) {
  PonAntesDeEscribirDatos([](bool respaldo) {
    if (!respaldo) PonSesionesAlDia();
  });
  const int r = EscribeDatos(ruta.string().c_str());
  PonAntesDeEscribirDatos({});
  return r == 1;
}

// The data changed since the pieces were made, as an edit in the data window leaves it.
inline void DatosCambiados() {
  DatosModificados = 1;
  SolucionAlDia = 0;
  ClavesPendientes = true;
}

struct Resultado {
  std::vector<std::string> faltas;
  bool rehecha = false;  // the data edits passed the check and the sessions were rebuilt
  int intactas = 0;      // lines checked as untouched
  int porBolsa = 0;      // lines whose chosen "*" teacher the pool edit took away
};

// One run; what broke the promise, one text each.
inline Resultado Comprueba(uint64_t semilla, const std::filesystem::path& carpeta, int grupos = 6) {
  Resultado r;
  auto falta = [&](const std::string& que) { r.faltas.push_back(que); };
  Azar a(semilla);
  ParametrosEscuela p;
  p.grupos = grupos;
  p.semilla = semilla;
  p.ocupacion = 80;
  p.flexibles = semilla % 3 == 1;
  p.aulasElegidas = semilla % 2 == 0;
  EscuelaSintetica e;
  if (std::string error = GeneraEscuela(p, e); !error.empty()) {
    falta("escuela: " + error);
    return r;
  }
  const std::filesystem::path ruta = carpeta / ("regenera" + std::to_string(semilla) + ".dat");
  // The school with its timetable, saved and opened as a user would have it.
  IniciaSesiones(1);
  PreguntarComprobar = false;
  ClavesPendientes = true;
  if (Numerar() != 1 || Apila() != 1) {
    falta("las piezas de la escuela no se hacen");
    return r;
  }
  for (const std::string& f : ColocaPlantacion(e)) falta("plantación: " + f);
  if (!r.faltas.empty()) return r;
  ReorganizacionAuto = 1;
  DatosCargados = 1;
  SolucionEnMemoria = 1;
  if (!Salva(ruta) || LeeDatos(ruta.string().c_str(), false) != 1) {
    falta("la escuela no se salva ni se lee");
    return r;
  }
  ReorganizacionAuto = 1;

  // Edits by hand, then a save with the data as they were: nothing changes.
  const int manuales = 3 + a.Hasta(10);
  for (int k = 0; k < manuales; ++k) EditaSolucion(a);
  const Foto editada = TomaFoto();
  DatosCambiados();
  if (!Salva(ruta)) falta("no se salva tras las ediciones a mano");
  const Foto antes = TomaFoto();
  std::set<int32_t> sinCambios = TodasLasLineas(editada, antes);
  for (int32_t l : SueltasSinPlazaEnBolsa(editada)) sinCambios.erase(l);
  for (const std::string& d : Diferencias(editada, antes, sinCambios))
    falta("salvar sin cambios: " + d);

  // Edits of the data, then the save.
  std::vector<TLineaAsig> lineas(LineasAsig, LineasAsig + MaxLineasAsig);
  std::set<int32_t> editadas, anadidas;
  const int cambios = 1 + a.Hasta(3);
  for (int k = 0; k < cambios; ++k) EditaDatos(a, editadas, anadidas);
  std::set<int32_t> tocadas = editadas;
  tocadas.insert(anadidas.begin(), anadidas.end());
  std::set<int32_t> afectadas = Afectadas(lineas, tocadas);
  // Two runs in three also edit a "*" pool.
  if (a.Hasta(3) != 0) {
    std::set<int32_t> tocadas;
    EditaBolsa(a, tocadas);
    r.porBolsa = static_cast<int>(tocadas.size());
    afectadas.merge(Afectadas(lineas, tocadas, false));
  }
  DatosCambiados();
  // Every other run rebuilds by "Reorganizar sistema" before the save, whose rebuild then
  // takes nothing more out.
  std::vector<TSesion> nombradas;
  if (semilla % 2 == 1) {
    Reorganiza();
    nombradas = SesionesQuitadas();
  }
  if (!Salva(ruta)) falta("no se salva tras editar los datos");
  r.rehecha = SolucionAlDia == 1;
  if (semilla % 2 == 0)
    nombradas = SesionesQuitadas();
  else if (!SesionesQuitadas().empty())
    falta("la segunda regeneración quita sesiones");
  const Foto despues = TomaFoto();
  std::set<int32_t> intactas;
  for (int32_t l : TodasLasLineas(antes, despues))
    if (!afectadas.count(l)) intactas.insert(l);
  r.intactas = static_cast<int>(intactas.size());
  for (const std::string& d : Diferencias(antes, despues, intactas))
    falta("línea que nadie tocó: " + d);
  for (const std::string& f : FaltasConsistencia(10)) falta("consistencia: " + f);
  if (r.rehecha) {
    for (const std::string& f : ElegidosFueraDeBolsa()) falta("bolsa: " + f);
    for (const std::string& f : AjenoEnLineasEditadas(antes, despues, lineas, editadas, anadidas))
      falta("línea editada: " + f);
    for (const std::string& f : QuitadasMalNombradas(antes, despues, lineas, anadidas, nombradas))
      falta("aviso: " + f);
  }

  // A second save with nothing changed changes nothing, and the file reads back the same.
  DatosCambiados();
  if (!Salva(ruta)) falta("no se salva por segunda vez");
  if (r.rehecha && SolucionAlDia == 1 && !SesionesQuitadas().empty())
    falta("la segunda vez quita sesiones");
  const Foto segunda = TomaFoto();
  for (const std::string& d : Diferencias(despues, segunda, TodasLasLineas(despues, segunda)))
    falta("segunda vez: " + d);
  const std::vector<uint8_t> imagen = ImagenDatos();
  const Foto salvada = EnPlazasDelArchivo(segunda);
  if (LeeDatos(ruta.string().c_str(), false) != 1) {
    falta("el archivo salvado no se lee");
    return r;
  }
  const Foto leida = TomaFoto();
  for (const std::string& d : Diferencias(salvada, leida, TodasLasLineas(salvada, leida)))
    falta("leída: " + d);
  if (ImagenDatos() != imagen) falta("el archivo leído no se escribe igual");
  return r;
}

}  // namespace comprobacion_regenera
