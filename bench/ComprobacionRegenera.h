// The promise of a save after a data change, checked on a synthetic school. One run builds
// a school with its timetable (the planted one, or typed in part with "&Insertar línea" and
// placed by Generar > Poner > Todas), makes random edits of the solution by hand (a
// session taken out, fixed, marked, reassigned, split; a pool's teacher freed and placed on
// another line of his row; a free text), then random edits of the data through the data
// window's own commands: the lines grid's cells, "&Insertar línea", "&Suprimir línea",
// "Recuperar línea", Copiar and Pegar; the cross table's drags, cells, detail boxes, Copiar,
// Pegar and Cortar; a "*" pool's counts in its grid; the Generar window opened and closed;
// a save the data check stops, then mended. Then the save, checked against an oracle that
// counts on its own: every line untouched by the edits as before, piece by piece; nothing
// foreign on an edited or new line; for each subject and group whose hours the user did not
// lower and of which no line was deleted, the placed time taken out is what the message
// names; a line with another teacher keeps its sessions where he is free; no pool with more
// lines of a teacher than his count; the timetable consistent; a second save changes
// nothing; the saved file opens the same. Lines are followed by names the check gives them
// as its commands make, move and delete them, never by the records the program puts them
// in. The same seed gives the same run. Shared by the suite's test (a few seeds) and the
// benchmark that runs many.
#pragma once

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "bench/EscuelaSintetica.h"
#include "bench/ProgramaSinVentanas.h"
#include "dataentry/TablaPGA.h"
#include "editing/Edicion.h"
#include "editing/Informe.h"
#include "engine/DatosComunes.h"
#include "engine/Generar.h"
#include "engine/ModosGeneracion.h"
#include "engine/Numerar.h"
#include "engine/Regenera.h"
#include "engine/SesionesAlDia.h"
#include "files/ArchivoDatos.h"
#include "files/Errores.h"
#include "model/Apila.h"
#include "model/AsignaClav.h"
#include "model/Bloques.h"
#include "model/Consistencia.h"
#include "model/IdentidadLinea.h"
#include "model/Medidas.h"
#include "model/Modelo.h"
#include "model/Retenida.h"
#include "model/TextosLibres.h"
#include "model/Utilidades.h"
#include "platform/FixedText.h"
#include "platform/Text.h"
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

// How often each path was reached over the runs of a process, by a name of the path: the
// commands given, and the rarer states they left (a pool's teacher freed by hand and placed
// on another line of the row, a line retyped into the record it was deleted from, a twin).
// With traza, each path is printed as it is reached: a failing seed's story.
inline std::map<std::string, long long> alcance;
inline bool traza = false;
inline void Alcanza(const std::string& camino, const std::string& detalle = {}) {
  ++alcance[camino];
  if (traza)
    std::printf("  > %s%s%s\n", camino.c_str(), detalle.empty() ? "" : ": ", detalle.c_str());
}

// A line as a trace names it: its record, subject, group and teacher.
inline std::string Describe(int32_t r) {
  const TLineaAsig* l = LineaAsig(r);
  if (!l || l->id == Ninguno) return "registro " + std::to_string(r) + " libre";
  return "registro " + std::to_string(r) + " " + plat::fieldString(l->ASIG) + " " +
         plat::fieldString(l->GRUP) + " " + plat::fieldString(l->PROF);
}

// A placed "*" line's sessions taken out by hand ("&Quitar": they keep their chosen teacher,
// who no longer counts in the pool), and a session of another "*" line of the same row (one left
// unplaced, or one taken out for it) placed with him chosen, in his freed place or in its
// own, where its group, room and teacher are free, as the editor places it.
inline void PasaProfesorDeBolsa(Azar& a) {
  std::vector<int> elegidas;
  for (int i : Piezas(true))
    if (Sesiones[i].Profesor == Indeterminado &&
        EsIndiceValido(Sesiones[i].ProfesorElegido, MaxProfesores))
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
      Alcanza("mano: profesor de bolsa pasado a otra línea");
      return;
    }
  // Nowhere to go: the session stays out, as the user left it, with its own teacher.
  elige(antes);
}

// One edit of the solution by hand, as the session panel and the editor make it.
inline void EditaSolucion(Azar& a) {
  const std::vector<int> colocadas = Piezas(true), sueltas = Piezas(false);
  switch (a.Hasta(8)) {
    case 7: {  // a placed "*" line's sessions all taken out, as "ING 3A: its four sessions"
      std::vector<int> elegidas;
      for (int i : colocadas)
        if (Sesiones[i].Profesor == Indeterminado &&
            EsIndiceValido(Sesiones[i].ProfesorElegido, MaxProfesores))
          elegidas.push_back(i);
      if (elegidas.empty()) break;
      const int32_t linea = Sesiones[a.De(elegidas)].Linea;
      for (int i : Piezas(true))
        if (Sesiones[i].Linea == linea && Sesiones[i].Posicion >= 0) {
          DescuentaProfesorElegido(i);
          QuitaBloque(i);
        }
      Alcanza("mano: todas las sesiones de una línea de bolsa quitadas");
      break;
    }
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
// antes and ahora hold the lines as they were and as they are, by the same names.
inline std::set<int32_t> Afectadas(const std::vector<TLineaAsig>& antes,
                                   const std::vector<TLineaAsig>& ahora,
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
  const std::size_t n = std::min(antes.size(), ahora.size());
  for (int32_t e : editadas) {
    if (e < 0 || static_cast<std::size_t>(e) >= n) continue;
    for (std::size_t l = 0; l < n; ++l)
      for (const TLineaAsig* x :
           {&antes[static_cast<std::size_t>(e)], &ahora[static_cast<std::size_t>(e)]})
        for (const TLineaAsig* y : {&antes[l], &ahora[l]})
          if (comparten(*x, *y)) r.insert(static_cast<int32_t>(l));
  }
  return r;
}

// The same over the lines as the model holds them now, named by their records.
inline std::set<int32_t> Afectadas(const std::vector<TLineaAsig>& antes,
                                   const std::set<int32_t>& editadas, bool porBolsa = true) {
  return Afectadas(antes, std::vector<TLineaAsig>(LineasAsig, LineasAsig + MaxLineasAsig), editadas,
                   porBolsa);
}

// Which line each record holds, by a name the check gives it on its own, never asking the
// code under test: a line of the school as the data edits found it is named by the record
// it had then; a line a command makes (an insert, a paste, a copy, a line typed into an
// empty cell) gets a new name past those. An edit and a drag keep the name; "Recuperar
// línea" brings a deleted line's name back, once; an open moves every name to the place the
// file gave its line.
struct Seguimiento {
  std::vector<int32_t> origen;  // by record: the name of its line, Ninguno when free
  int32_t siguiente = 0;
  std::set<int32_t> tocadas;  // names a command edited, moved, deleted or brought back
  std::set<int32_t> nuevas;   // names a command made
  struct EnDeposito {
    int32_t nombre;
    bool suprimida;  // a row suppressed (else copied)
  };
  std::vector<EnDeposito> deposito;  // the lines grid's undo table, row by row
  std::vector<std::string> faltas;   // what the records did that no command explains

  void Empieza() {
    origen.assign(static_cast<std::size_t>(MaxLineasAsig), Ninguno);
    for (int32_t r : sin_ventanas::LineasEnUso()) origen[static_cast<std::size_t>(r)] = r;
    siguiente = MaxLineasAsig;
  }
  int32_t Nombre(int32_t r) const {
    return r >= 0 && static_cast<std::size_t>(r) < origen.size()
               ? origen[static_cast<std::size_t>(r)]
               : Ninguno;
  }
  int32_t Registro(int32_t nombre) const {
    for (std::size_t r = 0; r < origen.size(); ++r)
      if (origen[r] == nombre) return static_cast<int32_t>(r);
    return Ninguno;
  }
  void Nace(int32_t r, int32_t nombre) {
    origen[static_cast<std::size_t>(r)] = nombre;
    if (nombre >= MaxLineasAsig) nuevas.insert(nombre);
    tocadas.insert(nombre);
  }
  void Muere(int32_t r) {
    tocadas.insert(Nombre(r));
    origen[static_cast<std::size_t>(r)] = Ninguno;
  }
  // The records a command freed and filled, checked against what it says it did: false,
  // with a fault, when they disagree.
  bool Cuadra(const std::string& orden, const std::set<int32_t>& antes, std::size_t libres,
              std::size_t llenos, std::set<int32_t>* liberados = nullptr,
              std::set<int32_t>* llenados = nullptr) {
    const std::set<int32_t> despues = sin_ventanas::LineasEnUso();
    std::set<int32_t> fuera, dentro;
    std::set_difference(antes.begin(), antes.end(), despues.begin(), despues.end(),
                        std::inserter(fuera, fuera.end()));
    std::set_difference(despues.begin(), despues.end(), antes.begin(), antes.end(),
                        std::inserter(dentro, dentro.end()));
    if (liberados) *liberados = fuera;
    if (llenados) *llenados = dentro;
    if (fuera.size() == libres && dentro.size() == llenos) return true;
    faltas.push_back("seguimiento: " + orden + " libera " + std::to_string(fuera.size()) +
                     " registros y llena " + std::to_string(dentro.size()) + ", se esperaban " +
                     std::to_string(libres) + " y " + std::to_string(llenos));
    return false;
  }
  // Every record in use has a name and no free one keeps one (said once).
  bool AlDia(const std::string& tras) {
    if (!faltas.empty()) return false;
    const std::set<int32_t> enUso = sin_ventanas::LineasEnUso();
    for (std::size_t r = 0; r < origen.size(); ++r)
      if ((origen[r] != Ninguno) != (enUso.count(static_cast<int32_t>(r)) > 0)) {
        faltas.push_back("seguimiento: tras " + tras + " el registro " + std::to_string(r) +
                         (origen[r] == Ninguno
                              ? " tiene una línea que ninguna orden hizo"
                              : " perdió su línea sin que ninguna orden la quitara"));
        return false;
      }
    return true;
  }
  // The names of the lines in use, in the order of their records: the order a file keeps
  // them in, whatever free records it keeps between them.
  std::vector<int32_t> EnOrden() const {
    std::vector<int32_t> r;
    for (int32_t n : origen)
      if (n != Ninguno) r.push_back(n);
    return r;
  }
  // After a file written with the lines named so (EnOrden) was opened: the names go to the
  // lines in use in the same order. False, with a fault, when their number differs.
  bool TrasAbrir(const std::vector<int32_t>& nombres, const std::string& que) {
    const std::set<int32_t> enUso = sin_ventanas::LineasEnUso();
    if (enUso.size() != nombres.size()) {
      faltas.push_back("al abrir " + que + " hay " + std::to_string(enUso.size()) +
                       " líneas de las " + std::to_string(nombres.size()) + " salvadas");
      return false;
    }
    origen.assign(origen.size(), Ninguno);
    std::size_t k = 0;
    for (int32_t r : enUso) origen[static_cast<std::size_t>(r)] = nombres[k++];
    deposito.clear();  // the window is made anew, and its undo table
    return true;
  }
  // The lines as the model holds them, by name (free lines for the names not in use).
  std::vector<TLineaAsig> LineasPorNombre() const {
    TLineaAsig libre;
    LiberaLineaAsig(libre);
    std::vector<TLineaAsig> r(static_cast<std::size_t>(siguiente), libre);
    for (std::size_t k = 0; k < origen.size(); ++k)
      if (origen[k] != Ninguno) r[static_cast<std::size_t>(origen[k])] = LineasAsig[k];
    return r;
  }
  // A photograph taken of the records, with every line and ring member named by its name.
  Foto PorNombre(const Foto& f) const {
    auto en = [&](Clave c) {
      std::get<0>(c) = Nombre(std::get<0>(c));
      return c;
    };
    // The pieces of a record whose line is gone (a stopped save keeps them) are no line's.
    Foto r;
    for (const auto& [linea, piezas] : f)
      for (const auto& [clave, p] : piezas) {
        if (Nombre(linea) == Ninguno) continue;
        Pieza q = p;
        for (Clave& c : q.anillo) c = en(c);
        std::sort(q.anillo.begin(), q.anillo.end());
        r[Nombre(linea)][en(clave)] = q;
      }
    return r;
  }
};

// The abbreviation of an entity as the commands type it.
inline std::string Abrev(const TEntidad* tabla, int32_t i) {
  return plat::fieldString(tabla[i].ABREV);
}

// The user at the data window: one command after another, each through the program's own
// functions, each followed in the names it moved.
class Usuario {
 public:
  Usuario(sin_ventanas::Programa& p, Azar& a, Seguimiento& s) : p_(p), a_(a), s_(s) {}

  // A value typed into a cell of the line's row in the lines grid.
  bool TecleaEnLinea(int32_t r, const char* campo, const std::string& texto) {
    p_.MuestraPestana(Pestana::Asig);
    if (!p_.VeFila(r)) return false;
    const std::set<int32_t> antes = sin_ventanas::LineasEnUso();
    const bool hecho = p_.Teclea(campo, texto);
    if (hecho) s_.tocadas.insert(s_.Nombre(r));
    if (traza)
      std::printf("    %s %s := %s%s\n", Describe(r).c_str(), campo, texto.c_str(),
                  hecho ? "" : " (rehusado)");
    s_.Cuadra(std::string("teclear ") + campo, antes, 0, 0);
    return hecho;
  }

  // "&Insertar línea", then the new row's cells typed one by one from a line's subject,
  // group and room, with the teacher, hours and sessions given (sesiones empty: that cell
  // left for later). The new line's record, Ninguno when none was made.
  int32_t LineaTecleada(const TLineaAsig& de, const std::string& prof, const std::string& horas,
                        const std::string& sesiones) {
    p_.MuestraPestana(Pestana::Asig);
    const std::set<int32_t> antes = sin_ventanas::LineasEnUso();
    if (!p_.InsertaLinea()) {
      s_.Cuadra("insertar línea rehusado", antes, 0, 0);
      return Ninguno;
    }
    std::set<int32_t> llenos;
    if (!s_.Cuadra("insertar línea", antes, 0, 1, nullptr, &llenos)) return Ninguno;
    const int32_t r = *llenos.begin();
    s_.Nace(r, s_.siguiente++);
    const std::pair<const char*, std::string> celdas[] = {{"ASIG", plat::fieldString(de.ASIG)},
                                                          {"GRUP", plat::fieldString(de.GRUP)},
                                                          {"PROF", prof},
                                                          {"AULA0", plat::fieldString(de.AULA[0])},
                                                          {"NHORAS", horas},
                                                          {"SESI", sesiones}};
    for (const auto& [campo, texto] : celdas)
      if (!texto.empty()) TecleaEnLinea(r, campo, texto);
    Alcanza("datos: línea insertada y tecleada",
            Describe(r) + " nombre " + std::to_string(s_.Nombre(r)));
    return r;
  }

  // "&Suprimir línea" on the line's row.
  bool Suprime(int32_t r) {
    p_.MuestraPestana(Pestana::Asig);
    if (!p_.VeFila(r)) return false;
    const int32_t nombre = s_.Nombre(r);
    const std::set<int32_t> antes = sin_ventanas::LineasEnUso();
    if (!p_.SuprimeLinea()) {
      s_.Cuadra("suprimir línea rehusado", antes, 0, 0);
      return false;
    }
    std::set<int32_t> libres;
    if (!s_.Cuadra("suprimir línea", antes, 1, 0, &libres)) return false;
    if (*libres.begin() != r) s_.faltas.push_back("seguimiento: suprimir línea quitó otra línea");
    s_.Muere(*libres.begin());
    s_.deposito = {{nombre, true}};
    Alcanza("datos: línea suprimida",
            "registro " + std::to_string(r) + " nombre " + std::to_string(nombre));
    return true;
  }

  // "Recuperar línea": the first row of the undo table. The line suppressed comes back as
  // itself the first time; a copied row, or the same one again, is a copy.
  bool Recupera() {
    if (s_.deposito.empty()) return false;
    p_.MuestraPestana(Pestana::Asig);
    const std::set<int32_t> antes = sin_ventanas::LineasEnUso();
    if (!p_.RecuperaLinea()) {
      s_.Cuadra("recuperar línea rehusado", antes, 0, 0);
      return false;
    }
    std::set<int32_t> llenos;
    if (!s_.Cuadra("recuperar línea", antes, 0, 1, nullptr, &llenos)) return false;
    const Seguimiento::EnDeposito d = s_.deposito.front();
    const bool vuelve = d.suprimida && s_.Registro(d.nombre) == Ninguno;
    s_.Nace(*llenos.begin(), vuelve ? d.nombre : s_.siguiente++);
    Alcanza(vuelve ? "datos: línea suprimida recuperada" : "datos: línea recuperada como copia",
            Describe(*llenos.begin()));
    return true;
  }

  // The lines' rows selected with Ctrl+click and copied, then pasted beside another row.
  bool CopiaYPega(const std::vector<int32_t>& rs, int32_t junto) {
    p_.MuestraPestana(Pestana::Asig);
    std::vector<Seguimiento::EnDeposito> copiadas;
    for (int32_t r : rs) copiadas.push_back({s_.Nombre(r), false});
    if (p_.Copia(rs) != static_cast<int>(rs.size())) return false;
    s_.deposito = copiadas;
    if (!p_.VeFila(junto)) return false;
    const std::set<int32_t> antes = sin_ventanas::LineasEnUso();
    const int n = p_.Pega();
    std::set<int32_t> llenos;
    if (!s_.Cuadra("pegar", antes, 0, static_cast<std::size_t>(std::max(n, 0)), nullptr, &llenos))
      return false;
    for (int32_t r : llenos) s_.Nace(r, s_.siguiente++);
    Alcanza("datos: líneas copiadas y pegadas");
    return n > 0;
  }

  // A line of the cross table dragged from its cell to another of the same column (another
  // teacher when the rows are teachers) or of the same row.
  bool Arrastra(int32_t l, bool mismaColumna) {
    TablaPGA& t = p_.Cruce();
    int r0 = 0, c0 = 0;
    if (!Celda(l, r0, c0)) return false;
    const int rd = mismaColumna ? 1 + a_.Hasta(t.Filas()) : r0;
    const int cd = mismaColumna ? c0 : 1 + a_.Hasta(t.Columnas());
    if (rd == r0 && cd == c0) return false;
    const int32_t nombre = s_.Nombre(l);
    const std::set<int32_t> antes = sin_ventanas::LineasEnUso();
    if (!p_.Arrastra(r0, c0, rd, cd)) {
      s_.Cuadra("arrastrar rehusado", antes, 0, 0);
      return false;
    }
    const int32_t b = t.AsigDeCelda(rd, cd);
    s_.tocadas.insert(nombre);
    if (b == l) {
      s_.Cuadra("arrastrar", antes, 0, 0);
    } else {
      std::set<int32_t> libres, llenos;
      if (!s_.Cuadra("arrastrar", antes, 1, 1, &libres, &llenos)) return false;
      if (!libres.count(l) || !llenos.count(b)) {
        s_.faltas.push_back("seguimiento: la línea arrastrada no está en su celda de destino");
        return false;
      }
      s_.origen[static_cast<std::size_t>(b)] = nombre;
      s_.origen[static_cast<std::size_t>(l)] = Ninguno;
    }
    Alcanza(std::string("datos: arrastrada en Pr/Gr/As a otra ") +
                (mismaColumna ? "fila " : "columna ") + t.EjeFilas + t.EjeColumnas,
            "nombre " + std::to_string(nombre) + " a " + Describe(b));
    return true;
  }

  // The third entity typed into the cell of a line: the line takes it where it stands.
  bool TecleaTercero(int32_t l, const std::string& texto) {
    int r = 0, c = 0;
    if (!Celda(l, r, c)) return false;
    const std::set<int32_t> antes = sin_ventanas::LineasEnUso();
    const bool hecho = p_.TecleaTercero(r, c, texto);
    if (hecho) s_.tocadas.insert(s_.Nombre(l));
    s_.Cuadra("teclear en Pr/Gr/As", antes, 0, 0);
    if (hecho)
      Alcanza(std::string("datos: tecleado en la celda de Pr/Gr/As ") + p_.Cruce().Tercero(),
              Describe(l));
    return hecho;
  }

  // A new line typed into an empty cell: its third entity, then its hours, sessions and room.
  bool LineaEnCeldaVacia(int r, int c, const std::string& tercero, const std::string& aula) {
    TablaPGA& t = p_.Cruce();
    if (t.AsigDeCelda(r, c) != Ninguno) return false;
    const std::set<int32_t> antes = sin_ventanas::LineasEnUso();
    if (!p_.TecleaTercero(r, c, tercero)) {
      s_.Cuadra("teclear en celda vacía rehusado", antes, 0, 0);
      return false;
    }
    std::set<int32_t> llenos;
    if (!s_.Cuadra("teclear en celda vacía", antes, 0, 1, nullptr, &llenos)) return false;
    s_.Nace(*llenos.begin(), s_.siguiente++);
    p_.TecleaDetalle("NHORAS", "1");
    p_.TecleaDetalle("SESI", "1");
    if (!aula.empty()) p_.TecleaDetalle("AULA0", aula);
    Alcanza("datos: línea nueva en una celda vacía de Pr/Gr/As", Describe(*llenos.begin()));
    return true;
  }

  // Editar > Copiar on a line's cell, Editar > Pegar on another cell.
  bool CopiaYPegaEnCruce(int32_t l, int rd, int cd) {
    int r = 0, c = 0;
    if (!Celda(l, r, c) || !p_.CopiaCelda(r, c)) return false;
    const std::set<int32_t> antes = sin_ventanas::LineasEnUso();
    if (!p_.PegaEnCelda(rd, cd)) {
      s_.Cuadra("pegar en Pr/Gr/As rehusado", antes, 0, 0);
      return false;
    }
    std::set<int32_t> llenos;
    if (!s_.Cuadra("pegar en Pr/Gr/As", antes, 0, 1, nullptr, &llenos)) return false;
    s_.Nace(*llenos.begin(), s_.siguiente++);
    Alcanza("datos: copiada y pegada en Pr/Gr/As", Describe(*llenos.begin()));
    return true;
  }

  // Editar > Cortar on a line's cell.
  bool CortaEnCruce(int32_t l) {
    int r = 0, c = 0;
    if (!Celda(l, r, c)) return false;
    const std::set<int32_t> antes = sin_ventanas::LineasEnUso();
    if (!p_.CortaCelda(r, c)) {
      s_.Cuadra("cortar en Pr/Gr/As rehusado", antes, 0, 0);
      return false;
    }
    std::set<int32_t> libres;
    if (!s_.Cuadra("cortar en Pr/Gr/As", antes, 1, 0, &libres)) return false;
    Alcanza("datos: cortada en Pr/Gr/As", "nombre " + std::to_string(s_.Nombre(*libres.begin())));
    s_.Muere(*libres.begin());
    return true;
  }

  // A box of the detail of a line's cell typed and left.
  bool TecleaDetalle(int32_t l, const char* campo, const std::string& texto) {
    int r = 0, c = 0;
    if (!Celda(l, r, c)) return false;
    TablaPGA& t = p_.Cruce();
    t.Fila = r;
    t.Columna = c;
    const std::set<int32_t> antes = sin_ventanas::LineasEnUso();
    const bool hecho = p_.TecleaDetalle(campo, texto);
    if (hecho) s_.tocadas.insert(s_.Nombre(l));
    s_.Cuadra(std::string("teclear ") + campo + " en Pr/Gr/As", antes, 0, 0);
    return hecho;
  }

  // The cell of the cross table that shows the line, on the axes laid out: false when none
  // does (its row or column entity is on no axis, or the cell shows another line).
  bool Celda(int32_t l, int& r, int& c) {
    const TablaPGA& t = p_.Cruce();
    const TLineaAsig* x = LineaAsig(l);
    if (!x || x->id == Ninguno) return false;
    auto indice = [&](char eje) {
      return eje == 'A' ? x->NomAsig : eje == 'P' ? x->Profesor : x->Grupo;
    };
    r = p_.PosicionEnEje(t.EjeFilas, indice(t.EjeFilas));
    c = p_.PosicionEnEje(t.EjeColumnas, indice(t.EjeColumnas));
    if (r < 1 || c < 1) return false;
    // "Otra Asig." until the cell shows it: the table shows one line of a cell at a time.
    for (int k = 0; k < 8 && t.AsigDeCelda(r, c) != l; ++k) p_.Cruce().OtraAsigDeCelda(r, c);
    return t.AsigDeCelda(r, c) == l;
  }

 private:
  sin_ventanas::Programa& p_;
  Azar& a_;
  Seguimiento& s_;
};

inline int EnteroDe(const char* texto) {
  int v = 0;
  const std::string_view t = texto;
  std::from_chars(t.data(), t.data() + t.size(), v);
  return v;
}

// One edit of the data through a command of the data window, on any line: the lines grid's
// cells, "&Insertar línea", "&Suprimir línea", "Recuperar línea", Copiar and Pegar; the
// cross table's drags, cells, detail boxes, Copiar, Pegar and Cortar.
inline void EditaDatos(Azar& a, sin_ventanas::Programa& p, Usuario& u, Seguimiento& s) {
  std::vector<int32_t> todas, propias;
  for (int32_t l : sin_ventanas::LineasEnUso()) {
    todas.push_back(l);
    if (SinConexion(LineasAsig[l])) propias.push_back(l);
  }
  if (propias.empty()) return;
  const int32_t l = a.De(todas);
  const TLineaAsig x = LineasAsig[l];
  const bool indeterminado = x.Profesor == Indeterminado;
  const int horas = std::max(1, EnteroDe(x.NHORAS));
  auto cruce = [&](char filas, char columnas) {
    p.MuestraPestana(Pestana::PGA);
    return p.PonEjes(filas, columnas);
  };
  // A line of a given teacher, without connection, other than l: for the commands that
  // delete one line and work on another.
  std::vector<int32_t> otras;
  for (int32_t m : propias)
    if (m != l && EsIndiceValido(LineasAsig[m].Profesor, MaxProfesores)) otras.push_back(m);
  switch (a.Hasta(16)) {
    case 0: {  // "Prof." typed in the lines grid
      const int32_t t = EntidadAzar(a, Profesores, NumProfesores);
      if (t != Ninguno && !indeterminado && t != x.Profesor &&
          u.TecleaEnLinea(l, "PROF", Abrev(Profesores, t)))
        Alcanza(std::string("datos: Prof. tecleado") +
                (SinConexion(x) ? "" : " en una línea conectada"));
      break;
    }
    case 1: {  // "Aula1"
      const int32_t r = EntidadAzar(a, Aulas, NumAulas);
      if (r != Ninguno && u.TecleaEnLinea(l, "AULA0", Abrev(Aulas, r)))
        Alcanza("datos: Aula tecleada");
      break;
    }
    case 2: {  // "Nº Hor" and "Sesiones", one hour less or more; or "Sesiones" alone
      // A connection gives its lines their sessions: their pattern and hours stay.
      if (!SinConexion(x)) break;
      if (a.Hasta(2)) {
        const int nuevas = horas > 1 && a.Hasta(2) ? horas - 1 : horas + 1;
        u.TecleaEnLinea(l, "NHORAS", std::to_string(nuevas));
        u.TecleaEnLinea(l, "SESI", PatronAzar(a, nuevas));
        Alcanza(nuevas < horas ? "datos: horas bajadas" : "datos: horas subidas");
      } else if (u.TecleaEnLinea(l, "SESI", PatronAzar(a, horas))) {
        Alcanza("datos: sesiones tecleadas");
      }
      break;
    }
    case 3: {  // a twin: a line of one hour typed with an own line's subject, group and teacher
      const TLineaAsig de = LineasAsig[a.De(propias)];
      if (u.LineaTecleada(de, plat::fieldString(de.PROF), "1", "1") != Ninguno)
        Alcanza("datos: gemela tecleada");
      break;
    }
    case 4:
      u.Suprime(l);
      break;
    case 5:  // "Recuperar línea", after a line suppressed when the undo table holds none
      if (!a.Hasta(3)) u.Suprime(l);
      u.Recupera();
      break;
    case 6: {  // an own line copied and pasted beside any line
      const int32_t de = a.De(propias);
      u.CopiaYPega({de}, a.De(todas));
      break;
    }
    case 7: {  // a line deleted and typed again, into the record it left, with another teacher
      const int32_t t = EntidadAzar(a, Profesores, NumProfesores);
      if (t == Ninguno || !SinConexion(x) || indeterminado || x.AULA[1][0]) break;
      const bool otro = a.Hasta(3) != 0 && t != x.Profesor;
      if (!u.Suprime(l)) break;
      const int32_t r = u.LineaTecleada(x, otro ? Abrev(Profesores, t) : plat::fieldString(x.PROF),
                                        plat::fieldString(x.NHORAS), plat::fieldString(x.SESI));
      if (r == l)
        Alcanza(otro ? "datos: retecleada en su registro con otro profesor"
                     : "datos: retecleada en su registro con su profesor");
      break;
    }
    case 8: {  // a drag in the cross table: to another teacher, group or subject
      const int que = a.Hasta(4);
      const char filas = que == 1 ? 'G' : que == 3 ? 'A' : 'P';
      const char columnas = que == 1 ? 'P' : 'G';
      if (cruce(filas, columnas)) u.Arrastra(l, que != 1 && que != 2);
      break;
    }
    case 9: {  // the third entity typed on a line's cell: its teacher, or its subject
      if (a.Hasta(3)) {
        const int32_t t = EntidadAzar(a, Profesores, NumProfesores);
        if (t != Ninguno && t != x.Profesor && cruce('A', 'G'))
          u.TecleaTercero(l, Abrev(Profesores, t));
      } else {
        std::vector<int32_t> nombres;
        for (int32_t i = 0; i < std::min(NumNomAsigs, MaxNomAsigs); ++i)
          if (NomAsigs[i].id != Ninguno) nombres.push_back(i);
        const int32_t n = nombres.empty() ? Ninguno : a.De(nombres);
        if (n != Ninguno && n != x.NomAsig && cruce('P', 'G'))
          u.TecleaTercero(l, plat::fieldString(NomAsigs[n].ABREV));
      }
      break;
    }
    case 10: {  // a new line typed into an empty cell: a subject of the group, another teacher
      const TLineaAsig de = LineasAsig[a.De(propias)];
      if (!cruce('P', 'G')) break;
      const int c = p.PosicionEnEje('G', de.Grupo);
      for (int intento = 0; intento < 10 && c > 0; ++intento) {
        const int r = 1 + a.Hasta(p.Cruce().Filas());
        if (p.Cruce().AsigDeCelda(r, c) != Ninguno) continue;
        u.LineaEnCeldaVacia(r, c, plat::fieldString(de.ASIG), plat::fieldString(de.AULA[0]));
        break;
      }
      break;
    }
    case 11: {  // a line copied in the cross table and pasted to another teacher of its group
      const int32_t de = a.De(propias);
      if (!cruce('P', 'G')) break;
      const int c = p.PosicionEnEje('G', LineasAsig[de].Grupo);
      if (c > 0) u.CopiaYPegaEnCruce(de, 1 + a.Hasta(p.Cruce().Filas()), c);
      break;
    }
    case 12:
      if (cruce(indeterminado ? 'A' : 'P', 'G')) u.CortaEnCruce(l);
      break;
    case 14: {  // a line deleted, then another dragged to another teacher of its group
      if (otras.empty() || indeterminado || !u.Suprime(a.De(otras))) break;
      if (cruce('P', 'G') && u.Arrastra(l, true))
        Alcanza("datos: arrastrada tras suprimir otra línea");
      break;
    }
    case 15: {  // a line copied, deleted and pasted, and the copy given another teacher
      if (otras.empty()) break;
      const int32_t de = a.De(otras);
      const TLineaAsig y = LineasAsig[de];
      const int32_t t = EntidadAzar(a, Profesores, NumProfesores);
      if (t == Ninguno || t == y.Profesor) break;
      if (a.Hasta(2)) {
        // In the lines grid: Copiar, "&Suprimir línea", Pegar, then "Prof." typed.
        p.MuestraPestana(Pestana::Asig);
        if (p.Copia({de}) != 1) break;
        const std::vector<Seguimiento::EnDeposito> copiada = {{s.Nombre(de), false}};
        if (!u.Suprime(de)) break;
        s.deposito = copiada;
        const std::set<int32_t> antes = sin_ventanas::LineasEnUso();
        const int n = p.Pega();
        std::set<int32_t> llenos;
        if (n != 1 || !s.Cuadra("pegar", antes, 0, 1, nullptr, &llenos)) break;
        const int32_t r = *llenos.begin();
        s.Nace(r, s.siguiente++);
        if (u.TecleaEnLinea(r, "PROF", Abrev(Profesores, t)))
          Alcanza("datos: copiada, suprimida y pegada con otro profesor", Describe(r));
      } else {
        // In the cross table: Cortar on its cell, Pegar on another teacher's of its group.
        if (!cruce('P', 'G')) break;
        const int c = p.PosicionEnEje('G', y.Grupo), r = p.PosicionEnEje('P', t);
        if (c > 0 && r > 0 && u.CortaEnCruce(de)) {
          const std::set<int32_t> antes = sin_ventanas::LineasEnUso();
          std::set<int32_t> llenos;
          if (p.PegaEnCelda(r, c) && s.Cuadra("pegar en Pr/Gr/As", antes, 0, 1, nullptr, &llenos)) {
            s.Nace(*llenos.begin(), s.siguiente++);
            Alcanza("datos: cortada y pegada en Pr/Gr/As con otro profesor",
                    Describe(*llenos.begin()));
          }
        }
      }
      break;
    }
    default: {  // a box of the line's detail in the cross table
      if (!cruce(indeterminado ? 'A' : 'P', 'G')) break;
      if (SinConexion(x) && a.Hasta(2)) {
        const int nuevas = horas > 1 && a.Hasta(2) ? horas - 1 : horas + 1;
        if (u.TecleaDetalle(l, "NHORAS", std::to_string(nuevas)) &&
            u.TecleaDetalle(l, "SESI", PatronAzar(a, nuevas)))
          Alcanza("datos: horas tecleadas en Pr/Gr/As");
      } else if (const int32_t r = EntidadAzar(a, Aulas, NumAulas);
                 r != Ninguno && u.TecleaDetalle(l, "AULA0", Abrev(Aulas, r))) {
        Alcanza("datos: aula tecleada en Pr/Gr/As");
      }
      break;
    }
  }
}

// A teacher's count of groups in a "*" pool row as the user left it, by the row's subject,
// level and course (a file read may give the row another record).
struct Bajada {
  std::string asig, nivel, curso;
  int32_t profesor = Ninguno;
  int cuenta = 0;
};

// The records of the lines whose "*" sessions hold the teacher chosen from the pool row.
inline std::set<int32_t> LineasConElegido(int32_t fila, int32_t profesor) {
  std::set<int32_t> r;
  for (int32_t i = 0; i <= UltimaSesion && i < MaxSesiones; ++i) {
    const TSesion& s = Sesiones[i];
    if (TieneLineaReal(s) && s.Profesor == Indeterminado && s.ProfesorElegido == profesor &&
        FilaBolsaDe(s.Linea) == fila)
      r.insert(s.Linea);
  }
  return r;
}

// A count of groups typed in the pool grid's row (the row current): a count lowered is
// kept, with the lines that held the teacher.
inline bool TecleaCuenta(sin_ventanas::Programa& p, int32_t fila, int k, int cuenta,
                         std::set<int32_t>& tocadas, std::vector<Bajada>& bajadas) {
  const TAsigProf f = AsigProfs[fila];
  if (!p.VeFila(fila) ||
      !p.Teclea(("NGR" + std::to_string(k + 1)).c_str(), cuenta ? std::to_string(cuenta) : ""))
    return false;
  if (cuenta < f.NGR[k]) {
    bajadas.push_back({plat::fieldString(f.ASIG), plat::fieldString(f.NIVEL),
                       plat::fieldString(f.CURSO), f.Profesores[k], cuenta});
    const std::set<int32_t> suyas = LineasConElegido(fila, f.Profesores[k]);
    tocadas.insert(suyas.begin(), suyas.end());
  }
  return true;
}

// One edit of a "*" pool, typed in the "Asig. de prof." grid, the row's groups adding up as
// before: a teacher taken out of his row and his groups given to another of the row; a
// teacher replaced by one the row did not have; or his count lowered below the lines that
// chose him and another teacher's raised as much, as in "ING ESO 2: IG05 3 -> 2, IG07
// 2 -> 3". A teacher chosen for some "*" session when there is one. The lines that had him
// chosen from that row (their records) are those the edit touches; the rest of the row
// keeps its teachers.
inline void EditaBolsa(Azar& a, sin_ventanas::Programa& p, std::set<int32_t>& tocadas,
                       std::vector<Bajada>& bajadas) {
  // Two in three, a teacher one of whose lines is left unplaced with him chosen (as the
  // sessions taken out by hand leave it), as in "3A's ING taken out, IG03 2 -> 1".
  std::vector<std::pair<int32_t, int>> entradas, elegidas, sueltas;
  for (int32_t r = 0; r < std::min(NumAsigProfs, MaxAsigProfs); ++r) {
    const TAsigProf& f = AsigProfs[r];
    if (f.id == Ninguno) continue;
    for (int k = 0; k < 10; ++k) {
      if (!EsIndiceValido(f.Profesores[k], MaxProfesores) || f.NGR[k] == 0) continue;
      entradas.push_back({r, k});
      const std::set<int32_t> suyas = LineasConElegido(r, f.Profesores[k]);
      if (!suyas.empty()) elegidas.push_back({r, k});
      for (int32_t l : suyas) {
        bool colocada = false;
        for (int32_t i = 0; i <= UltimaSesion && i < MaxSesiones; ++i)
          colocada = colocada || (Sesiones[i].Linea == l && Sesiones[i].Posicion >= 0);
        if (!colocada) {
          sueltas.push_back({r, k});
          break;
        }
      }
    }
  }
  if (entradas.empty()) return;
  const auto [r, k] = !sueltas.empty() && a.Hasta(3) ? a.De(sueltas)
                      : elegidas.empty()             ? a.De(entradas)
                                                     : a.De(elegidas);
  const TAsigProf f = AsigProfs[r];
  const int32_t t = f.Profesores[k];
  // Another teacher of the row, with groups, whose days can hold the groups he takes: the
  // user gives them to a teacher with room for them.
  const int porGrupo = HorasAsigNivelCurso(f.ASIG, f.NIVEL, f.CURSO);
  auto cabe = [&](int j, int grupos) {
    const int admitidas = MediasAdmitidasProfesor(f.Profesores[j]);
    return admitidas < 0 || HorasClaseProfesor(f.Profesores[j]) + porGrupo * grupos <= admitidas;
  };
  auto otroCon = [&](int grupos) {
    for (int j = 0; j < 10; ++j)
      if (j != k && EsIndiceValido(f.Profesores[j], MaxProfesores) && f.NGR[j] > 0 &&
          cabe(j, grupos))
        return j;
    return -1;
  };
  p.MuestraPestana(Pestana::AsigProf);
  if (!p.VeFila(r)) return;
  const std::string columna = std::to_string(k + 1);
  // A teacher with a line left unplaced has his count lowered two times in three.
  const bool suelta = std::find(sueltas.begin(), sueltas.end(), std::pair{r, k}) != sueltas.end();
  int que = suelta && a.Hasta(3) ? 2 : a.Hasta(3);
  const int nuevo = std::max(0, static_cast<int>(LineasConElegido(r, t).size()) - 1 - a.Hasta(2));
  const int menos = f.NGR[k] - nuevo;
  int otro = que == 0 ? otroCon(f.NGR[k]) : que == 2 && menos > 0 ? otroCon(menos) : -1;
  if (otro < 0) que = 1;
  switch (que) {
    case 0:  // taken out of the row, his groups to another teacher
      if (!TecleaCuenta(p, r, k, 0, tocadas, bajadas) || !p.VeFila(r) ||
          !p.Teclea(("PR" + columna).c_str(), "") ||
          !TecleaCuenta(p, r, otro, f.NGR[otro] + f.NGR[k], tocadas, bajadas))
        return;
      Alcanza("bolsa: profesor quitado de su fila");
      break;
    case 1: {  // replaced by a teacher the row does not have
      std::vector<int32_t> fuera;
      for (int32_t q = 0; q < std::min(NumProfesores, MaxProfesores); ++q) {
        const int admitidas = MediasAdmitidasProfesor(q);
        if (Profesores[q].id != Ninguno &&
            std::find(std::begin(f.Profesores), std::end(f.Profesores), q) ==
                std::end(f.Profesores) &&
            (admitidas < 0 || HorasClaseProfesor(q) + porGrupo * f.NGR[k] <= admitidas))
          fuera.push_back(q);
      }
      if (fuera.empty() || !p.Teclea(("PR" + columna).c_str(), Abrev(Profesores, a.De(fuera))))
        return;
      bajadas.push_back({plat::fieldString(f.ASIG), plat::fieldString(f.NIVEL),
                         plat::fieldString(f.CURSO), t, 0});
      const std::set<int32_t> suyas = LineasConElegido(r, t);
      tocadas.insert(suyas.begin(), suyas.end());
      Alcanza("bolsa: profesor cambiado por otro");
      break;
    }
    default: {
      if (!TecleaCuenta(p, r, k, nuevo, tocadas, bajadas) ||
          !TecleaCuenta(p, r, otro, f.NGR[otro] + menos, tocadas, bajadas))
        return;
      Alcanza("bolsa: cuenta de grupos bajada");
      break;
    }
  }
}

// The pools mended as the data check asks after lines of "*" teacher were added, deleted
// or moved: each row's groups typed to add up to the "*" lines of its subject, level and
// course (each line counting in the first row that matches), a count lowered from the
// last teacher of the row, a row left without lines suppressed. Counted on its own.
inline void CuadraBolsas(sin_ventanas::Programa& p, std::set<int32_t>& tocadas,
                         std::vector<Bajada>& bajadas) {
  // The tab shown first: its commit adds the rows that "*" lines of a new subject, level or
  // course need.
  p.MuestraPestana(Pestana::AsigProf);
  const int32_t filas = std::min(NumAsigProfs, MaxAsigProfs);
  std::vector<int> cuenta(static_cast<std::size_t>(std::max(filas, 0)), 0);
  for (int32_t l : sin_ventanas::LineasEnUso()) {
    const TLineaAsig& x = LineasAsig[l];
    if (x.PROF[0] != '*' || !EsIndiceValido(x.Grupo, MaxGrupos)) continue;
    const TEntidad& g = Grupos[x.Grupo];
    for (int32_t f = 0; f < filas; ++f) {
      const TAsigProf& ap = AsigProfs[f];
      if (ap.id != Ninguno && plat::fieldView(ap.ASIG) == plat::fieldView(x.ASIG) &&
          plat::fieldView(ap.NIVEL) == plat::fieldView(g.G.NIVEL) &&
          plat::fieldView(ap.CURSO) == plat::fieldView(g.G.CURSO)) {
        ++cuenta[static_cast<std::size_t>(f)];
        break;
      }
    }
  }
  for (int32_t f = 0; f < filas; ++f) {
    const TAsigProf ap = AsigProfs[f];
    if (ap.id == Ninguno) continue;
    int suma = 0;
    for (int k = 0; k < 10; ++k) suma += ap.NGR[k];
    int falta = cuenta[static_cast<std::size_t>(f)] - suma;
    if (falta == 0) continue;
    if (cuenta[static_cast<std::size_t>(f)] == 0) {
      for (int k = 0; k < 10; ++k)
        if (ap.NGR[k] > 0) {
          bajadas.push_back({plat::fieldString(ap.ASIG), plat::fieldString(ap.NIVEL),
                             plat::fieldString(ap.CURSO), ap.Profesores[k], 0});
          const std::set<int32_t> suyas = LineasConElegido(f, ap.Profesores[k]);
          tocadas.insert(suyas.begin(), suyas.end());
        }
      if (p.VeFila(f) && p.SuprimeLinea()) Alcanza("bolsa: fila sin líneas suprimida");
      continue;
    }
    bool conProfesor = false;
    for (int k = 0; k < 10; ++k) conProfesor = conProfesor || ap.PR[k][0];
    if (!conProfesor) {
      // A row made for a new subject, level or course: a teacher of the school, with a
      // teacher of another row of its subject first.
      int32_t t = Ninguno;
      for (int32_t g = 0; g < filas && t == Ninguno; ++g)
        if (g != f && AsigProfs[g].id != Ninguno &&
            plat::fieldView(AsigProfs[g].ASIG) == plat::fieldView(ap.ASIG) &&
            EsIndiceValido(AsigProfs[g].Profesores[0], MaxProfesores))
          t = AsigProfs[g].Profesores[0];
      for (int32_t q = 0; q < std::min(NumProfesores, MaxProfesores) && t == Ninguno; ++q)
        if (Profesores[q].id != Ninguno) t = q;
      if (t == Ninguno || !p.VeFila(f) || !p.Teclea("PR1", Abrev(Profesores, t)) ||
          !TecleaCuenta(p, f, 0, cuenta[static_cast<std::size_t>(f)], tocadas, bajadas))
        continue;
      Alcanza("bolsa: fila nueva con su profesor");
      continue;
    }
    for (int k = 9; k >= 0 && falta != 0; --k) {
      if (!ap.PR[k][0]) continue;
      const int nueva = std::max(0, ap.NGR[k] + falta);
      if (nueva == ap.NGR[k]) continue;
      if (!TecleaCuenta(p, f, k, nueva, tocadas, bajadas)) break;
      falta -= nueva - ap.NGR[k];
    }
    Alcanza("bolsa: grupos cuadrados con sus líneas");
  }
}

// The "*" pieces whose chosen teacher their line's pool row does not offer (one of its
// teachers, with groups), one text each; and no teacher chosen for more placed lines of a
// row than his count of groups there.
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
  // Counted as the editor and the generator count: the lines with a placed session.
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
                    std::to_string(deLineas.size()) + " líneas colocadas, de " +
                    std::to_string(AsigProfs[clave.first].NGR[k]));
  return r;
}

// A count the user lowered holds after the save: no more lines of the row hold the teacher,
// placed or not, than the count left (those left unplaced lose him first).
inline std::vector<std::string> BolsasBajadas(const std::vector<Bajada>& bajadas) {
  std::vector<std::string> r;
  for (const Bajada& b : bajadas) {
    int32_t fila = Ninguno;
    for (int32_t f = 0; f < std::min(NumAsigProfs, MaxAsigProfs); ++f)
      if (AsigProfs[f].id != Ninguno && plat::fieldString(AsigProfs[f].ASIG) == b.asig &&
          plat::fieldString(AsigProfs[f].NIVEL) == b.nivel &&
          plat::fieldString(AsigProfs[f].CURSO) == b.curso)
        fila = f;
    std::set<int32_t> lineas;
    for (int32_t i = 0; i <= UltimaSesion && i < MaxSesiones; ++i) {
      const TSesion& s = Sesiones[i];
      if (fila != Ninguno && TieneLineaReal(s) && s.Profesor == Indeterminado &&
          s.ProfesorElegido == b.profesor && s.FilaBolsa == fila)
        lineas.insert(s.Linea);
    }
    if (static_cast<int>(lineas.size()) > b.cuenta)
      r.push_back("bolsa " + b.asig + " " + b.nivel + " " + b.curso + ": profesor " +
                  std::to_string(b.profesor) + " en " + std::to_string(lineas.size()) +
                  " líneas tras bajar su cuenta a " + std::to_string(b.cuenta));
  }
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

// What a line the user edited or added holds beyond what is its own, one text each: every
// slot, flag, chosen and reassigned teacher, group and room of its pieces must come from
// an old piece of a line of its subject and group (for a new line, of its teacher too, and
// of a line deleted or edited in the same go); a chosen teacher or room only where the
// line leaves it to be chosen. A new line without such a line is all unplaced and plain.
// lineas and ahora hold the lines as they were and as they are, by the photographs' names.
inline std::vector<std::string> AjenoEnLineasEditadas(const Foto& antes, const Foto& despues,
                                                      const std::vector<TLineaAsig>& lineas,
                                                      const std::set<int32_t>& editadas,
                                                      const std::set<int32_t>& anadidas,
                                                      const std::vector<TLineaAsig>& ahora) {
  std::vector<std::string> r;
  std::set<int32_t> vistas = editadas;
  vistas.insert(anadidas.begin(), anadidas.end());
  const auto n = static_cast<int32_t>(std::min(lineas.size(), ahora.size()));
  for (int32_t l : vistas) {
    const auto d = despues.find(l);
    if (d == despues.end() || l < 0 || l >= n) continue;
    const TLineaAsig& y = ahora[static_cast<std::size_t>(l)];
    const TLineaAsig& x = lineas[static_cast<std::size_t>(l)];
    const bool nueva = anadidas.count(l) || x.id == Ninguno || x.NomAsig != y.NomAsig ||
                       x.Grupo != y.Grupo || !antes.count(l);
    std::vector<const Pieza*> origen;
    for (const auto& [m, piezas] : antes) {
      if (m < 0 || m >= n) continue;
      const TLineaAsig& o = lineas[static_cast<std::size_t>(m)];
      if (o.NomAsig != y.NomAsig || o.Grupo != y.Grupo) continue;
      if (nueva && (o.Profesor != y.Profesor || !editadas.count(m))) continue;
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
          {&Pieza::profElegido, "profesor elegido"},
          {&Pieza::aulaElegida, "aula elegida"},
          {&Pieza::profReasignado, "profesor reasignado"},
          {&Pieza::grupoReasignado, "grupo reasignado"},
          {&Pieza::aulaReasignada, "aula reasignada"}};
      for (const auto& [campo, nombre] : campos) {
        const int32_t v = p.*campo;
        if (v < 0 || v >= Indeterminado) continue;
        if (!hay([&](const Pieza& q) { return q.*campo == v; }))
          falta(std::string(nombre) + " que no era suyo");
      }
      if (EsIndiceValido(p.profElegido, MaxProfesores) && y.Profesor != Indeterminado)
        falta("profesor elegido en una línea de profesor dado");
      if (EsIndiceValido(p.aulaElegida, MaxAulas) && y.Aula != Indeterminado)
        falta("aula elegida en una línea de aula dada");
    }
  }
  return r;
}

// The same over the lines as the model holds them now, named by their records.
inline std::vector<std::string> AjenoEnLineasEditadas(const Foto& antes, const Foto& despues,
                                                      const std::vector<TLineaAsig>& lineas,
                                                      const std::set<int32_t>& editadas,
                                                      const std::set<int32_t>& anadidas) {
  return AjenoEnLineasEditadas(antes, despues, lineas, editadas, anadidas,
                               std::vector<TLineaAsig>(LineasAsig, LineasAsig + MaxLineasAsig));
}

// The pieces "Se han quitado algunas sesiones ..." names, checked one by one for what each
// was: placed before on its line at that slot; of a line that still stands (the same
// line, not made anew nor deleted, whatever it now holds), or else taken over by a line of its
// subject, group and teacher that now has an unplaced session; and not back at its slot on its own
// line. And none missing: a line that stands, lost placed sessions and has more of them
// unplaced than before, and whose lost session no twin of its subject and group took over,
// has one of its own (or of such a twin) named. Lines by the photographs' names.
inline std::vector<std::string> QuitadasMalNombradas(const Foto& antes, const Foto& despues,
                                                     const std::vector<TLineaAsig>& lineas,
                                                     const std::set<int32_t>& anadidas,
                                                     const std::vector<TSesion>& nombradas,
                                                     const std::vector<TLineaAsig>& ahora) {
  std::vector<std::string> r;
  static const std::map<Clave, Pieza> vacia;
  const auto n = static_cast<int32_t>(std::min(lineas.size(), ahora.size()));
  auto piezas = [](const Foto& f, int32_t l) -> const std::map<Clave, Pieza>& {
    const auto it = f.find(l);
    return it == f.end() ? vacia : it->second;
  };
  auto linea = [&](int32_t l) -> const TLineaAsig& { return ahora[static_cast<std::size_t>(l)]; };
  auto sigue = [&](int32_t l) {
    if (l < 0 || l >= n || anadidas.count(l)) return false;
    return lineas[static_cast<std::size_t>(l)].id != Ninguno && linea(l).id != Ninguno;
  };
  auto colocadaEn = [](const std::map<Clave, Pieza>& m, int32_t slot) {
    return std::any_of(m.begin(), m.end(),
                       [&](const auto& p) { return p.second.posicion == slot; });
  };
  auto sinColocar = [](const std::map<Clave, Pieza>& m) {
    return static_cast<int>(
        std::count_if(m.begin(), m.end(), [](const auto& p) { return p.second.posicion < 0; }));
  };
  std::set<std::pair<int32_t, int32_t>> asignaturasNombradas;  // (subject, group)
  for (const TSesion& o : nombradas) {
    const std::string cual =
        "línea " + std::to_string(o.Linea) + " sitio " + std::to_string(o.Posicion);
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
      gemela = gemela ||
               (l >= 0 && l < n && linea(l).id != Ninguno && linea(l).NomAsig == o.NomAsig &&
                linea(l).Grupo == o.Grupo && linea(l).Profesor == o.Profesor && sinColocar(m) > 0);
    if (!gemela) r.push_back("nombrada una sesión de una línea que ya no está: " + cual);
  }
  for (const auto& [l, m] : antes) {
    if (!sigue(l)) continue;
    const auto& ahoraL = piezas(despues, l);
    const TLineaAsig& x = linea(l);
    // A session that went to a twin of its subject and group is still in the timetable.
    auto enAlgunaGemela = [&](int32_t slot) {
      for (const auto& [g, piezasG] : despues)
        if (g >= 0 && g < n && linea(g).id != Ninguno && linea(g).NomAsig == x.NomAsig &&
            linea(g).Grupo == x.Grupo && colocadaEn(piezasG, slot))
          return true;
      return false;
    };
    bool perdida = false;
    for (const auto& [c, p] : m)
      perdida = perdida || (p.posicion >= 0 && !enAlgunaGemela(p.posicion));
    // Named by what it was: a line given another subject or group, by its old ones.
    const TLineaAsig& era = lineas[static_cast<std::size_t>(l)];
    if (perdida && sinColocar(ahoraL) > sinColocar(m) &&
        !asignaturasNombradas.count({x.NomAsig, x.Grupo}) &&
        !asignaturasNombradas.count({era.NomAsig, era.Grupo}))
      r.push_back("línea " + std::to_string(l) +
                  ": perdió sesiones colocadas y el aviso no nombra ninguna");
  }
  return r;
}

// The placed time of every subject and group, in slots, counted on the pieces themselves.
using Asignatura = std::pair<int32_t, int32_t>;
inline std::map<Asignatura, int> TiempoColocado() {
  std::map<Asignatura, int> r;
  for (int32_t i = 0; i <= UltimaSesion && i < MaxSesiones; ++i) {
    const TSesion& s = Sesiones[i];
    if (TieneLineaReal(s) && s.Posicion >= 0) r[{s.NomAsig, s.Grupo}] += s.Longitud;
  }
  return r;
}

// For each subject and group whose hours the user did not lower and of which no line was
// deleted: the placed time the save took out is the time of its sessions the message
// names, no more, no less. One text for each that differs; comprobadas counts those looked at.
inline std::vector<std::string> TiempoSinNombrar(const std::map<Asignatura, int>& antes,
                                                 const std::map<Asignatura, int>& despues,
                                                 const std::vector<TSesion>& nombradas,
                                                 const std::vector<TLineaAsig>& lineas,
                                                 const std::vector<TLineaAsig>& ahora,
                                                 int& comprobadas) {
  std::vector<std::string> r;
  std::set<Asignatura> fuera, todas;
  for (std::size_t n = 0; n < lineas.size(); ++n) {
    const TLineaAsig& x = lineas[n];
    if (x.id == Ninguno) continue;
    const bool sigue = n < ahora.size() && ahora[n].id != Ninguno;
    if (!sigue) {
      fuera.insert({x.NomAsig, x.Grupo});
    } else if (HorasAMedias(ahora[n].NHORAS) < HorasAMedias(x.NHORAS)) {
      fuera.insert({x.NomAsig, x.Grupo});
      fuera.insert({ahora[n].NomAsig, ahora[n].Grupo});
    }
  }
  std::map<Asignatura, int> nombrado;
  for (const TSesion& s : nombradas) nombrado[{s.NomAsig, s.Grupo}] += s.Longitud;
  const std::map<Asignatura, int>* const mapas[] = {&antes, &despues, &nombrado};
  for (const std::map<Asignatura, int>* m : mapas)
    for (const auto& [a, t] : *m) todas.insert(a);
  auto de = [](const std::map<Asignatura, int>& m, const Asignatura& a) {
    const auto it = m.find(a);
    return it == m.end() ? 0 : it->second;
  };
  for (const Asignatura& a : todas) {
    if (fuera.count(a) || !EsIndiceValido(a.first, MaxNomAsigs)) continue;
    ++comprobadas;
    const int quitado = de(antes, a) - de(despues, a), dicho = de(nombrado, a);
    if (quitado != dicho)
      r.push_back("asignatura " + std::to_string(a.first) + " grupo " + std::to_string(a.second) +
                  ": la salvada quitó " + std::to_string(quitado) +
                  " de tiempo colocado y el aviso nombra " + std::to_string(dicho));
  }
  return r;
}

// The group, teacher and room a placed piece holds: as reassigned, given or chosen.
struct Ocupa {
  int32_t grupo, profesor, aula;
};
inline Ocupa OcupaDe(const TSesion& s) {
  Ocupa o{};
  o.grupo = EsIndiceValido(s.GrupoReasignado, MaxGrupos) ? s.GrupoReasignado : s.Grupo;
  o.profesor = EsIndiceValido(s.ProfesorReasignado, MaxProfesores) ? s.ProfesorReasignado
               : s.Profesor == Indeterminado                       ? s.ProfesorElegido
                                                                   : s.Profesor;
  o.aula = EsIndiceValido(s.AulaReasignada, MaxAulas) ? s.AulaReasignada
           : s.Aula == Indeterminado                  ? s.AulaElegida
                                                      : s.Aula;
  return o;
}

// A line whose teacher alone changed (typed, or dragged to another teacher's row) keeps
// each of its placed sessions where its new teacher is free: one text for each session
// that did not come back to its slot though nothing placed after the save holds its new
// teacher, its group or its room there. antes: the pieces before the edits (their lines
// named as the photographs name them); the pieces after are named through s.
inline std::vector<std::string> MovidasSinSusSesiones(const std::vector<TSesion>& antes,
                                                      const std::vector<TLineaAsig>& lineas,
                                                      const std::vector<TLineaAsig>& ahora,
                                                      const Seguimiento& s, int& comprobadas) {
  std::vector<std::string> r;
  auto soloProfesor = [](const TLineaAsig& x, const TLineaAsig& y) {
    if (x.id == Ninguno || y.id == Ninguno || !EsIndiceValido(x.Profesor, MaxProfesores) ||
        !EsIndiceValido(y.Profesor, MaxProfesores) || x.Profesor == y.Profesor)
      return false;
    return x.NomAsig == y.NomAsig && x.Grupo == y.Grupo && x.Aula == y.Aula &&
           x.Actividad == y.Actividad && std::memcmp(x.AULA, y.AULA, sizeof x.AULA) == 0 &&
           std::strcmp(x.NHORAS, y.NHORAS) == 0 && std::strcmp(x.SESI, y.SESI) == 0 &&
           std::strcmp(x.SESICON, y.SESICON) == 0 && x.NCON == y.NCON && x.NCONFLEX == y.NCONFLEX &&
           x.NIVELCON == y.NIVELCON && x.TIPO == y.TIPO;
  };
  const std::size_t n =
      std::min({lineas.size(), ahora.size(), static_cast<std::size_t>(MaxLineasAsig)});
  std::set<int32_t> movidas;
  for (std::size_t l = 0; l < n; ++l)
    if (soloProfesor(lineas[l], ahora[l])) movidas.insert(static_cast<int32_t>(l));
  if (movidas.empty()) return r;
  struct Colocada {
    int32_t nombre;
    Clave clave;
    int32_t desde, hasta;
    Ocupa ocupa;
  };
  std::vector<Colocada> despues;
  for (int32_t i = 0; i <= UltimaSesion && i < MaxSesiones; ++i) {
    const TSesion& q = Sesiones[i];
    if (!TieneLineaReal(q) || q.Posicion < 0) continue;
    Clave c = ClaveDe(q);
    std::get<0>(c) = s.Nombre(q.Linea);
    despues.push_back({std::get<0>(c), c, q.Posicion, q.Posicion + q.Longitud, OcupaDe(q)});
  }
  std::set<int32_t> vistos;
  const auto total = static_cast<int32_t>(antes.size());
  for (int32_t j = 0; j < total; ++j) {
    const TSesion& p = antes[static_cast<std::size_t>(j)];
    if (p.Posicion < 0 || !movidas.count(p.Linea) || vistos.count(j)) continue;
    // The ring of the piece, as it stood.
    std::vector<int32_t> anillo;
    for (int32_t k = j;
         EsIndiceValido(k, total) && anillo.size() <= static_cast<std::size_t>(total);
         k = antes[static_cast<std::size_t>(k)].Siguiente) {
      if (std::find(anillo.begin(), anillo.end(), k) != anillo.end()) break;
      anillo.push_back(k);
    }
    vistos.insert(anillo.begin(), anillo.end());
    bool reasignada = false;
    for (int32_t k : anillo)
      reasignada =
          reasignada ||
          (movidas.count(antes[static_cast<std::size_t>(k)].Linea) &&
           EsIndiceValido(antes[static_cast<std::size_t>(k)].ProfesorReasignado, MaxProfesores));
    if (reasignada) continue;  // whose reassignment the new teacher ends
    ++comprobadas;
    std::set<int32_t> suyas;
    for (int32_t k : anillo) suyas.insert(antes[static_cast<std::size_t>(k)].Linea);
    bool vuelto = true, ocupado = false;
    // The members as they would stand with the new teacher: two of them that now meet on a
    // teacher cannot go back together.
    auto ocupaTras = [&](const TSesion& m) {
      Ocupa o = OcupaDe(m);
      if (movidas.count(m.Linea)) o.profesor = ahora[static_cast<std::size_t>(m.Linea)].Profesor;
      return o;
    };
    for (std::size_t x = 0; x < anillo.size(); ++x)
      for (std::size_t y = x + 1; y < anillo.size(); ++y) {
        const TSesion& m1 = antes[static_cast<std::size_t>(anillo[x])];
        const TSesion& m2 = antes[static_cast<std::size_t>(anillo[y])];
        if (m1.Posicion + m1.Longitud <= m2.Posicion || m2.Posicion + m2.Longitud <= m1.Posicion)
          continue;
        const Ocupa o1 = ocupaTras(m1), o2 = ocupaTras(m2);
        ocupado =
            ocupado || ((movidas.count(m1.Linea) || movidas.count(m2.Linea)) &&
                        m1.Linea != m2.Linea && o1.profesor >= 0 && o1.profesor == o2.profesor);
      }
    for (int32_t k : anillo) {
      const TSesion& m = antes[static_cast<std::size_t>(k)];
      // Back at its slot on its own line (a connection's blocks may come back in another
      // order of its grid).
      vuelto = vuelto && std::any_of(despues.begin(), despues.end(), [&](const Colocada& q) {
                 return q.nombre == m.Linea && q.desde == m.Posicion;
               });
      const Ocupa o = ocupaTras(m);
      for (const Colocada& q : despues) {
        if (suyas.count(q.nombre) || q.hasta <= m.Posicion || q.desde >= m.Posicion + m.Longitud)
          continue;
        ocupado = ocupado || (o.grupo >= 0 && q.ocupa.grupo == o.grupo) ||
                  (o.profesor >= 0 && q.ocupa.profesor == o.profesor) ||
                  (o.aula >= 0 && o.aula < Indeterminado && q.ocupa.aula == o.aula);
      }
    }
    if (!vuelto && !ocupado)
      r.push_back("línea " + std::to_string(p.Linea) + " con otro profesor: su sesión del sitio " +
                  std::to_string(p.Posicion) +
                  " no volvió y su profesor, su grupo y su aula están libres allí");
  }
  return r;
}

// A save the data check stops: a line typed with its hours but not yet its sessions
// (sometimes with another teacher after a line of its subject and group was deleted, so
// that it takes that line's record); the school sometimes opened again from the file that
// save wrote; then the sessions typed, which mends it.
inline void SalvaDetenida(Azar& a, sin_ventanas::Programa& p, Usuario& u, Seguimiento& s) {
  std::vector<int32_t> dadas;
  for (int32_t l : sin_ventanas::LineasEnUso())
    if (SinConexion(LineasAsig[l]) && EsIndiceValido(LineasAsig[l].Profesor, MaxProfesores))
      dadas.push_back(l);
  if (dadas.empty()) return;
  const int32_t l = a.De(dadas);
  const TLineaAsig x = LineasAsig[l];
  std::string prof = plat::fieldString(x.PROF);
  if (a.Hasta(2) && u.Suprime(l)) {
    const int32_t t = EntidadAzar(a, Profesores, NumProfesores);
    if (t != Ninguno) prof = Abrev(Profesores, t);
  }
  const int32_t r = u.LineaTecleada(x, prof, "1", "");
  if (r == Ninguno) return;
  const int32_t nombre = s.Nombre(r);
  p.Salva();
  if (p.UltimaSalva() != TSesionesAlDia::SinActualizar) return;
  Alcanza(r == l ? "detenida: salvar detenido, la línea nueva en el registro de la borrada"
                 : "detenida: salvar detenido");
  if (a.Hasta(2)) {
    const std::vector<int32_t> nombres = s.EnOrden();
    if (!p.Abre()) {
      s.faltas.push_back("el archivo del salvar detenido no se abre");
      return;
    }
    if (!s.TrasAbrir(nombres, "el archivo del salvar detenido")) return;
    Alcanza("detenida: abierto de nuevo antes de corregir");
  }
  if (u.TecleaEnLinea(s.Registro(nombre), "SESI", "1")) Alcanza("detenida: corregido");
}

// The program-wide state outside the model's tables as a program started anew has it, so
// that a run depends on its seed alone, whatever ran before it in the process.
inline void EstadoDeArranque() {
  UsarMediasHoras = SesionesEnMitad = 0;
  UsarVistaPrGrAs = UsarProfIndet = UsarAulaIndet = UsarConexFlex = UsarMacrosPref = 0;
  ImpedirCambiarNombres = 0;
  DatosCargados = DatosModificados = false;
  SolucionEnMemoria = SolucionModificada = false;
  SolucionAlDia = 0;
  ClavesPendientes = false;
  HayErrores = 0;
  PreguntarComprobar = false;
  ReorganizacionAuto = true;
  CambiosPestana = CambiosSinComprobar = 0;
  ErrorEnLineasAsig = 0;
  VentanasActivas = 1;
  for (TablaNumLineas* t :
       {&NumLineaNomAsg, &NumLineaGrup, &NumLineaProf, &NumLineaAula, &NumLineaAsigProf})
    t->Vacia();
  CampoOrdenAsig = "ASIG";
  LiberaTablasNumerar();
  ConexionRedistribuida = Ninguno;
  ContadorBloques = -1;
  InformeImposible = 0;
  SesionAColocar = -1;
  LimpiaTextoLibre(TextoAColocar);
  InvalidaIndicesPiezas();
  PonModoGeneracion("");
}

struct Resultado {
  std::vector<std::string> faltas;
  bool rehecha = false;  // the data edits passed the check and the sessions were rebuilt
  int intactas = 0;      // lines checked as untouched
  int porBolsa = 0;      // lines whose chosen "*" teacher the pool edit took away
  int asignaturas = 0;   // subjects and groups whose placed time was checked against the message
  int movidas = 0;       // sessions of lines with another teacher checked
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
  EstadoDeArranque();
  if (std::string error = GeneraEscuela(p, e); !error.empty()) {
    falta("escuela: " + error);
    return r;
  }
  const sin_ventanas::RespuestaConEnter enter;
  sin_ventanas::Programa programa(carpeta / ("regenera" + std::to_string(semilla) + ".dat"));
  if (!programa.TablasNuevas()) {
    falta("las tablas de trabajo no se hacen");
    return r;
  }
  PreguntarComprobar = false;
  ReorganizacionAuto = 1;
  DatosCargados = 1;
  SolucionEnMemoria = 1;
  // The school with its timetable: either as a school typed line by line (some lines typed
  // with "&Insertar línea") and placed by Generar > Poner > Todas, kept in memory or saved
  // and opened; or the planted timetable, saved and opened.
  const bool ponerTodas = a.Hasta(3) == 0;
  std::vector<TLineaAsig> tecleadas;  // the lines typed before "Poner todas"
  if (ponerTodas) {
    IniciaSesiones(1);
    SolucionAlDia = 0;
    if (!programa.AbreVentanaDatos()) {
      falta("la ventana de datos no se abre");
      return r;
    }
    Seguimiento tecleo;
    tecleo.Empieza();
    Usuario u(programa, a, tecleo);
    for (int k = 1 + a.Hasta(4); k > 0; --k) {
      std::vector<int32_t> dadas;
      for (int32_t l : sin_ventanas::LineasEnUso()) {
        const TLineaAsig& x = LineasAsig[l];
        if (SinConexion(x) && EsIndiceValido(x.Profesor, MaxProfesores) && !x.AULA[1][0])
          dadas.push_back(l);
      }
      if (dadas.empty()) break;
      const TLineaAsig x = LineasAsig[a.De(dadas)];
      if (u.Suprime(x.id) &&
          u.LineaTecleada(x, plat::fieldString(x.PROF), plat::fieldString(x.NHORAS),
                          plat::fieldString(x.SESI)) != Ninguno)
        tecleadas.push_back(x);
    }
    for (const std::string& f : tecleo.faltas) falta(f);
    programa.PonerTodas(static_cast<uint32_t>(semilla));
    if (a.Hasta(2)) {
      if (!programa.Salva() || !programa.Abre()) {
        falta("la escuela no se salva ni se abre");
        return r;
      }
      Alcanza("escuela: Poner todas, salvada y abierta");
    } else {
      Alcanza("escuela: Poner todas, en memoria");
    }
  } else {
    IniciaSesiones(1);
    ClavesPendientes = true;
    if (Numerar() != 1 || Apila() != 1) {
      falta("las piezas de la escuela no se hacen");
      return r;
    }
    for (const std::string& f : ColocaPlantacion(e)) falta("plantación: " + f);
    if (!r.faltas.empty()) return r;
    SolucionAlDia = 1;
    DatosModificados = false;
    if (!programa.AbreVentanaDatos() || !programa.Salva() || !programa.Abre()) {
      falta("la escuela no se salva ni se abre");
      return r;
    }
    Alcanza("escuela: horario plantado, salvada y abierta");
  }
  if (!r.faltas.empty()) return r;
  ReorganizacionAuto = 1;
  PreguntarComprobar = false;

  // Edits by hand; then, but when the typed lines are to meet the edits with no rebuild in
  // between, "Reorganizar sistema" and a save with the data as they were: nothing changes.
  const int manuales = 3 + a.Hasta(10);
  for (int k = 0; k < manuales; ++k) EditaSolucion(a);
  const Foto editada = TomaFoto();
  Foto antes = editada;
  if (!ponerTodas || a.Hasta(2)) {
    if (!programa.ReorganizarSistema() || !programa.Salva())
      falta("no se reorganiza ni se salva tras las ediciones a mano");
    antes = TomaFoto();
    // A "*" line left unplaced beyond its teacher's count loses him (the count is judged
    // from the sessions themselves); the rest stays as it was.
    std::set<int32_t> sinCambios = TodasLasLineas(editada, antes);
    for (int32_t l : SueltasSinPlazaEnBolsa(editada)) sinCambios.erase(l);
    for (const std::string& d : Diferencias(editada, antes, sinCambios))
      falta("reorganizar y salvar sin cambios: " + d);
  } else {
    Alcanza("escuela: editada sin reorganizar tras Poner todas");
  }

  // Edits of the data through the data window's commands, with the Generar window opened
  // and closed now and then; two runs in three a "*" pool edited; one in three a save the
  // data check stops, then mended.
  const std::vector<TLineaAsig> lineasAntes(LineasAsig, LineasAsig + MaxLineasAsig);
  // The "*" lines that the next rebuild takes a teacher from, whatever the edits.
  const std::set<int32_t> sueltasAntes = SueltasSinPlazaEnBolsa(antes);
  const std::vector<TSesion> sesionesAntes(Sesiones, Sesiones + std::max(UltimaSesion + 1, 0));
  const std::map<Asignatura, int> tiempoAntes = TiempoColocado();
  Seguimiento s;
  s.Empieza();
  Usuario u(programa, a, s);
  static constexpr std::string_view kModos[] = {ModoPonerNoColocadas, ModoPonerEditada,
                                                ModoPonerDesplazadas, ModoMoverNoCondic,
                                                ModoMoverMarcadas};
  auto generar = [&](const char* cuando) {
    programa.AbreYCierraGenerar(kModos[a.Hasta(5)]);
    Alcanza(std::string("generar: ventana abierta y cerrada ") + cuando);
  };
  // A line typed before "Poner todas" given another teacher, as the first edit, one time in
  // two: typed in the lines grid or in the cross table, or dragged there.
  if (!tecleadas.empty() && a.Hasta(2)) {
    const TLineaAsig x =
        tecleadas[static_cast<std::size_t>(a.Hasta(static_cast<int>(tecleadas.size())))];
    int32_t l = Ninguno;
    for (int32_t m : sin_ventanas::LineasEnUso())
      if (l == Ninguno && std::strcmp(LineasAsig[m].ASIG, x.ASIG) == 0 &&
          std::strcmp(LineasAsig[m].GRUP, x.GRUP) == 0 &&
          std::strcmp(LineasAsig[m].PROF, x.PROF) == 0)
        l = m;
    const int32_t t = EntidadAzar(a, Profesores, NumProfesores);
    if (l != Ninguno && t != Ninguno && t != x.Profesor) {
      const int como = a.Hasta(3);
      bool hecho = false;
      if (como == 0) {
        hecho = u.TecleaEnLinea(l, "PROF", Abrev(Profesores, t));
      } else if (como == 1) {
        programa.MuestraPestana(Pestana::PGA);
        hecho = programa.PonEjes('A', 'G') && u.TecleaTercero(l, Abrev(Profesores, t));
      } else {
        programa.MuestraPestana(Pestana::PGA);
        hecho = programa.PonEjes('P', 'G') && u.Arrastra(l, true);
      }
      if (hecho) Alcanza("datos: otro profesor para una línea tecleada antes de Poner todas");
    }
    s.AlDia("dar otro profesor a una línea tecleada");
  }
  for (int k = 1 + a.Hasta(4); k > 0; --k) {
    EditaDatos(a, programa, u, s);
    s.AlDia("una edición de los datos");
    if (a.Hasta(5) == 0) generar("entre ediciones");
    s.AlDia("abrir y cerrar Generar");
  }
  std::set<int32_t> tocadasBolsa;
  std::vector<Bajada> bajadas;
  if (a.Hasta(3) != 0) {
    std::set<int32_t> registros;
    EditaBolsa(a, programa, registros, bajadas);
    for (int32_t l : registros) tocadasBolsa.insert(s.Nombre(l));
    r.porBolsa = static_cast<int>(tocadasBolsa.size());
    s.AlDia("editar una bolsa");
    if (!bajadas.empty() && a.Hasta(2)) generar("tras editar una bolsa");
    s.AlDia("abrir y cerrar Generar");
  }
  if (a.Hasta(3) == 0) SalvaDetenida(a, programa, u, s);
  s.AlDia("el salvar detenido");
  {
    std::set<int32_t> registros;
    CuadraBolsas(programa, registros, bajadas);
    for (int32_t l : registros) tocadasBolsa.insert(s.Nombre(l));
  }
  s.AlDia("cuadrar las bolsas");
  for (const std::string& f : s.faltas) falta(f);
  if (!r.faltas.empty()) return r;

  // Every other run rebuilds by "Reorganizar sistema" before the save; the message of each
  // rebuild names what it took out.
  std::vector<TSesion> nombradas;
  if (semilla % 2 == 1 && programa.ReorganizarSistema()) {
    const std::vector<TSesion>& q = SesionesQuitadas();
    nombradas.insert(nombradas.end(), q.begin(), q.end());
  }
  if (!programa.Salva()) falta("no se salva tras editar los datos");
  if (programa.UltimaSalva() == TSesionesAlDia::Rehechas) {
    const std::vector<TSesion>& q = SesionesQuitadas();
    if (semilla % 2 == 1 && !q.empty()) falta("la segunda regeneración quita sesiones");
    nombradas.insert(nombradas.end(), q.begin(), q.end());
  }
  r.rehecha = SolucionAlDia == 1;
  if (r.rehecha) Alcanza("salvar: sesiones rehechas");
  for (const std::string& t : TextosErroresVisibles(6, true)) {
    if (r.rehecha || t == TextoSinActualizar() || t.rfind("EN ", 0) == 0) continue;
    // What stopped it, its numbers left out so that alike stops count together.
    std::string por;
    for (char c : t)
      if (c < '0' || c > '9') por += c;
    Alcanza("salvar: detenido por \"" + plat::cp1252ToUtf8(por) + "\"", plat::cp1252ToUtf8(t));
    break;
  }
  if (!s.AlDia("salvar")) {
    for (const std::string& f : s.faltas) falta(f);
    return r;
  }

  // The photographs and the lines by the lines' names.
  const Foto despues = s.PorNombre(TomaFoto());
  // A piece the message names by the record its line sat in when the edits began, or by the
  // one it holds now (a line moved, a file opened): by the line's name, whichever it is.
  for (TSesion& o : nombradas) {
    auto colocadaEn = [&](int32_t n) {
      const auto it = antes.find(n);
      if (it == antes.end() || !EsIndiceValido(n, static_cast<int32_t>(lineasAntes.size())) ||
          lineasAntes[static_cast<std::size_t>(n)].NomAsig != o.NomAsig ||
          lineasAntes[static_cast<std::size_t>(n)].Grupo != o.Grupo)
        return false;
      return std::any_of(it->second.begin(), it->second.end(),
                         [&](const auto& p) { return p.second.posicion == o.Posicion; });
    };
    if (colocadaEn(o.Linea)) continue;
    if (const int32_t n = s.Nombre(o.Linea); n != Ninguno && colocadaEn(n)) o.Linea = n;
  }
  const std::vector<TLineaAsig> ahora = s.LineasPorNombre();
  std::vector<TLineaAsig> lineas = lineasAntes;
  {
    TLineaAsig libre;
    LiberaLineaAsig(libre);
    lineas.resize(ahora.size(), libre);
  }
  std::set<int32_t> editadas, anadidas = s.nuevas;
  std::set_difference(s.tocadas.begin(), s.tocadas.end(), s.nuevas.begin(), s.nuevas.end(),
                      std::inserter(editadas, editadas.end()));
  std::set<int32_t> afectadas = Afectadas(lineas, ahora, s.tocadas);
  afectadas.merge(Afectadas(lineas, ahora, tocadasBolsa, false));
  afectadas.insert(sueltasAntes.begin(), sueltasAntes.end());
  std::set<int32_t> intactas;
  for (int32_t l : TodasLasLineas(antes, despues))
    if (!afectadas.count(l)) intactas.insert(l);
  r.intactas = static_cast<int>(intactas.size());
  for (const std::string& d : Diferencias(antes, despues, intactas))
    falta("línea que nadie tocó: " + d);
  for (const std::string& f : FaltasConsistencia(10)) falta("consistencia: " + f);
  if (r.rehecha) {
    for (const std::string& f : ElegidosFueraDeBolsa()) falta("bolsa: " + f);
    for (const std::string& f : BolsasBajadas(bajadas)) falta("bolsa: " + f);
    for (const std::string& f :
         AjenoEnLineasEditadas(antes, despues, lineas, editadas, anadidas, ahora))
      falta("línea editada: " + f);
    for (const std::string& f :
         QuitadasMalNombradas(antes, despues, lineas, anadidas, nombradas, ahora))
      falta("aviso: " + f);
    for (const std::string& f :
         TiempoSinNombrar(tiempoAntes, TiempoColocado(), nombradas, lineas, ahora, r.asignaturas))
      falta("aviso: " + f);
    for (const std::string& f : MovidasSinSusSesiones(sesionesAntes, lineas, ahora, s, r.movidas))
      falta("línea movida: " + f);
  }

  // "Reorganizar sistema" and a save with nothing changed change nothing, and the file opens
  // the same.
  const Foto primera = TomaFoto();
  if ((r.rehecha && !programa.ReorganizarSistema()) || !programa.Salva())
    falta("no se salva por segunda vez");
  if (r.rehecha && !SesionesQuitadas().empty()) falta("la segunda vez quita sesiones");
  const Foto segunda = TomaFoto();
  for (const std::string& d : Diferencias(primera, segunda, TodasLasLineas(primera, segunda)))
    falta("segunda vez: " + d);
  const std::vector<uint8_t> imagen = ImagenDatos();
  const std::vector<int32_t> nombres = s.EnOrden();
  const Foto salvada = s.PorNombre(segunda);
  if (!programa.Abre()) {
    falta("el archivo salvado no se abre");
    return r;
  }
  if (!s.TrasAbrir(nombres, "el archivo salvado")) {
    for (const std::string& f : s.faltas) falta(f);
    return r;
  }
  const Foto leida = s.PorNombre(TomaFoto());
  for (const std::string& d : Diferencias(salvada, leida, TodasLasLineas(salvada, leida)))
    falta("leída: " + d);
  if (ImagenDatos() != imagen) falta("el archivo leído no se escribe igual");
  return r;
}

}  // namespace comprobacion_regenera
