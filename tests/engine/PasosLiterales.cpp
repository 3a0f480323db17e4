/*
 * Fills the engine's step table and its piece-removal hook with direct implementations that read
 * and write the shared Sesiones, LineasAsig, Grupos, Profesores, Aulas and AsigProfs arrays. The
 * hooks rate a start slot against the line and entity conditions, list free candidate rooms for a
 * session with an undetermined room, lend rooms and count students around a connection ring, draw
 * pool teachers for sessions without one, and take a placed piece off the occupancy grids. Pon
 * installs them all and Quita puts back a default table with no removal hook, so callers pair the
 * two around an engine run. A room's Ocupacion holds CapasAula stacked layers of CeldasSemana
 * cells each, and -1 marks a free cell.
 */
#include "PasosLiterales.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "engine/Busqueda.h"
#include "engine/Eleccion.h"
#include "engine/Factibilidad.h"
#include "engine/PasosMotor.h"
#include "model/AsignaClav.h"
#include "model/Bloques.h"
#include "model/Condiciones.h"
#include "model/Medidas.h"
#include "model/OpcionesGeneracion.h"
#include "model/Utilidades.h"
#include "platform/FixedText.h"

namespace pasos_literales {

namespace {

// Null for a negative index or a missing table, so callers skip entities the piece does not
// occupy.
int32_t* Celdas(const TEntidad* tabla, int indice) {
  return indice >= 0 && tabla ? tabla[indice].Ocupacion : nullptr;
}

// A length no larger than one unit is replaced by the pieces left from this one onward; for
// example, unit 1, NumPiezas 3 and NumPieza 1 give 2.
int Largo(const TSesion& s) {
  const int u = UnidadPieza();
  return s.Longitud > u ? s.Longitud : (s.NumPiezas - s.NumPieza) * u;
}

// Returns the room chosen by the first placed session of the line, or -1 if none is placed with a
// valid room.
int32_t AulaElegidaDeLinea(int32_t linea) {
  const int ultima = std::min(UltimaSesion, MaxSesiones - 1);
  for (int i = 0; i <= ultima; ++i) {
    const TSesion& s = Sesiones[i];
    if (s.Linea == linea && s.Posicion != -1 && EsIndiceValido(s.AulaElegida, MaxAulas))
      return s.AulaElegida;
  }
  return -1;
}

// A slot counts as free when any of the first cap layers holds -1 there; every slot of the span
// must pass, and any slot outside the week fails.
bool AulaLibre(int aula, int slot, int largoCapacidad, int span) {
  const TEntidad& a = Aulas[aula];
  if (!a.Ocupacion) return false;
  const int cap = std::min(CapacidadAula(a.CuadroHorario, slot, largoCapacidad), CapasAula);
  for (int k = slot; k < slot + span; ++k) {
    if (k < 0 || k >= CeldasSemana) return false;
    bool libre = false;
    for (int capa = 0; capa < cap && !libre; ++capa)
      libre = a.Ocupacion[capa * CeldasSemana + k] == -1;
    if (!libre) return false;
  }
  return true;
}

// Walks the ring from the member after i. A member in i's own real room ends the walk with no
// conflict before its teachers are looked at; otherwise a member whose teacher, reassigned teacher
// or chosen teacher is t is a conflict. The walk stops on returning to i or after MaxSesiones
// steps.
bool ConflictoEnAnillo(int i, int32_t t) {
  const int32_t aula = Sesiones[i].Aula;
  int j = SiguienteEnAnillo(i);
  for (int pasos = 0; j >= 0 && pasos < MaxSesiones; ++pasos) {
    const TSesion& m = Sesiones[j];
    if (EsReal(m.Aula) && m.Aula == aula) return false;
    if ((EsReal(m.Profesor) && m.Profesor == t) ||
        (EsReal(m.ProfesorReasignado) && m.ProfesorReasignado == t) ||
        (EsReal(m.ProfesorElegido) && m.ProfesorElegido == t))
      return true;
    if (j == i) return false;
    j = SiguienteEnAnillo(j);
  }
  return false;
}

}  // namespace

// Clears the IndTrabajo flag on every session, and sets any negative mark in the first
// CeldasSemana cells of a live room back to -1.
void LimpiaIntento() {
  const int ultima = std::min(UltimaSesion, MaxSesiones - 1);
  for (int i = 0; i <= ultima; ++i)
    Sesiones[i].Indicadores = static_cast<uint8_t>(Sesiones[i].Indicadores & ~IndTrabajo);
  const int na = std::min(NumAulas, MaxAulas);
  for (int r = 0; r < na; ++r)
    if (Aulas[r].id != Ninguno && Aulas[r].Ocupacion)
      for (int c = 0; c < CeldasSemana; ++c)
        if (Aulas[r].Ocupacion[c] < 0) Aulas[r].Ocupacion[c] = -1;
}

void PreparaIndices() {
  ConstruyeIndiceLineas();
}

// Returns 0 when the start b is not allowed, 1 when it is, and 2 when it is allowed but some cell
// is 'o'. Invalid pieces give 0.
int Preferencias(int pieza, int b, int nivel) {
  if (!Sesiones || pieza < 0 || pieza > UltimaSesion || pieza >= MaxSesiones ||
      !TieneLineaReal(Sesiones[pieza]))
    return 0;
  const TSesion& p = Sesiones[pieza];
  const TLineaAsig& l = LineasAsig[p.Linea];
  // The piece starts DesplBloque units after the block start; fin is cut at the week's end.
  const int s = b + p.DesplBloque * UnidadPieza();
  const int fin = std::min(s + Largo(p), CeldasSemana);
  if (s < 0) return 0;

  char cuadroLinea[CeldasSemana];
  std::memset(cuadroLinea, '.', sizeof cuadroLinea);
  // The line's grid starts all '.', so only its own PREF condition marks cells.
  SuperponeCondicion(cuadroLinea, l.PREF, 0);

  struct Entidad {
    const int32_t* horario;
    const char* codigo;
    char cuadro[CeldasSemana];
  };
  // Up to three entries: the group, teacher and room the piece occupies, each taking its own grid
  // with its PREF applied at level 1.
  Entidad ent[3];
  int ne = 0;
  auto anade = [&](const TEntidad* tabla, int i) {
    if (i < 0) return;
    Entidad& e = ent[ne++];
    e.horario = tabla[i].Ocupacion;
    e.codigo = tabla[i].PREF;
    std::memcpy(e.cuadro, tabla[i].CuadroHorario, CeldasSemana);
    CondicionACuadro(e.cuadro, tabla[i].PREF, 1);
  };
  anade(Grupos, GrupoOcupado(p));
  anade(Profesores, ProfesorOcupado(p));
  anade(Aulas, AulaOcupada(p));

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
      if (FaltasCondicion(ent[i].horario, ent[i].codigo, slot, nivelFalta) > 0) return true;
    return false;
  };

  // In this relaxed mode only cells above 'x' and condition faults at level 'z' reject, and 'o'
  // cells still give 1, not 2.
  if (!RespetarProhibiciones || GeneracionAvanzada) {
    if (algunaCelda([](char c, bool) { return c > 'x'; })) return 0;
    if (faltan(s, 'z') || FaltasCondicionSesion(pieza, l.PREF, s, 'z') > 0) return 0;
    return 1;
  }

  const bool o = algunaCelda([](char c, bool) { return c == 'o'; });
  if (nivel != 0) {
    // The codes compare as characters ('.' < 'o' < 'p' < 'x' < 'z'): the line rejects only above
    // 'p', while an entity rejects from 'p' up.
    if (algunaCelda([](char c, bool linea) { return linea ? c > 'p' : c >= 'p'; })) return 0;
    if (faltan(s, 'p') || FaltasCondicionSesion(pieza, l.PREF, s, 'p') > 0) return 0;
  } else {
    if (algunaCelda([](char c, bool) { return c > 'p'; })) return 0;
    // At level 0 the entity faults are checked at each slot of the piece, not just at its start.
    for (int k = s; k < fin; ++k)
      if (faltan(k, 'x')) return 0;
    if (s < fin && FaltasCondicionSesion(pieza, l.PREF, s, 'x') > 0) return 0;
  }
  return o ? 2 : 1;
}

// Fills candidatas up to MaxAulasCandidatas and returns how many entries were written. Removed
// entries stay as -1 holes inside that count, so callers must skip them. A session whose room is
// not Indeterminado gets none.
int AulasCandidatas(const TSesion& s, int slot, int span, int32_t* candidatas) {
  for (int k = 0; k < MaxAulasCandidatas; ++k) candidatas[k] = -1;
  if (s.Aula != Indeterminado) return 0;
  int n = 0;
  const int32_t primera = AulaElegidaDeLinea(s.Linea);
  // The room the line already chose for a placed session goes first.
  if (primera >= 0) candidatas[n++] = primera;
  if (const TLineaAsig* l = LineaAsig(s.Linea)) {
    std::array<std::string, 5> entradas;
    for (int e = 0; e < 5; ++e) entradas[e] = plat::fieldString(l->AULA[e]);
    const int na = std::min(NumAulas, MaxAulas);
    for (int a = 0; a < na; ++a) {
      if (Aulas[a].id == Ninguno) continue;
      const std::string abrev = plat::fieldString(Aulas[a].ABREV);
      // A room matching several AULA entries is added once per match; the next loop keeps only its
      // first copy.
      for (int e = 0; e < 5; ++e)
        if (Coincide(entradas[e].c_str(), abrev.c_str(), 0) && n < MaxAulasCandidatas)
          candidatas[n++] = a;
    }
  }
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < i && candidatas[i] != -1; ++j)
      if (candidatas[j] == candidatas[i]) candidatas[i] = -1;
  // The piece index is found from the address, so s must be an element of Sesiones.
  const int pieza = static_cast<int>(&s - Sesiones);
  if (pieza >= 0 && pieza < MaxSesiones)
    RecorreAnillo(pieza, [&](int j) {
      const int32_t propia = Sesiones[j].Aula;
      if (EsReal(propia))
        for (int i = 0; i < n; ++i)
          if (candidatas[i] == propia) candidatas[i] = -1;
      return true;
    });
  for (int i = 0; i < n; ++i)
    if (candidatas[i] != -1 && !AulaLibre(candidatas[i], slot, s.Longitud, span))
      candidatas[i] = -1;
  return n;
}

int Cabeza(int pieza) {
  return CabezaBloque(pieza);
}

// Each member of ring a that has a room and a teacher (its own, else the chosen one) lends that
// room's block entry to the teacher. The ring members with an undetermined room and the same
// teacher then take it as their chosen room. Afterwards the block student counts are rebuilt from
// each member's NALUM.
void PrestaAulas(int a) {
  RecorreAnillo(a, [&](int j) {
    const TSesion& p = Sesiones[j];
    if (!TieneLineaReal(p) || !EsIndiceValido(p.Aula, MaxAulas)) return true;
    const int32_t profesor = EsReal(p.Profesor)          ? p.Profesor
                             : EsReal(p.ProfesorElegido) ? p.ProfesorElegido
                                                         : Ninguno;
    if (profesor == Ninguno) return true;
    AulaBloque(p.Aula).Profesor = profesor;
    RecorreAnillo(a, [&](int m) {
      TSesion& q = Sesiones[m];
      if (!TieneLineaReal(q) || q.Aula != Indeterminado) return true;
      if ((EsReal(p.Profesor) && q.Profesor == p.Profesor) ||
          (EsReal(p.ProfesorElegido) && q.ProfesorElegido == p.ProfesorElegido))
        q.AulaElegida = p.Aula;
      return true;
    });
    return true;
  });
  LimpiaAlumnosBloque();
  RecorreAnillo(a, [&](int j) {
    const TSesion& p = Sesiones[j];
    if (!TieneLineaReal(p)) return true;
    const int32_t profesor = EsReal(p.Profesor) ? p.Profesor : p.ProfesorElegido;
    if (EsIndiceValido(profesor, MaxProfesores)) AlumnosProfesorBloque(profesor) += p.NALUM;
    return true;
  });
}

// Runs only on the first attempt (intento 0) and returns 0 on any later one. Its scope is the
// sessions of the piece's normal connection, or of its line when it has none.
int EligeIndeterminados(int pieza, int intento) {
  if (intento != 0) return 0;
  if (!Sesiones || pieza < 0 || pieza > UltimaSesion || pieza >= MaxSesiones) return 0;
  const TSesion& p = Sesiones[pieza];
  const TLineaAsig* lp = LineaAsig(p.Linea);
  if (!lp) return 1;
  const int32_t linea = p.Linea;
  const int32_t ncon = ConexionNormal(*lp);
  const int ultima = UltimaSesion < MaxSesiones ? UltimaSesion : MaxSesiones - 1;

  auto concierne = [&](const TSesion& s) {
    if (!TieneLineaReal(s)) return false;
    return ncon == Ninguno ? s.Linea == linea : s.NCON == ncon;
  };

  for (int i = 0; i <= ultima; ++i) {
    TSesion& s = Sesiones[i];
    if (!concierne(s) || s.Posicion != -1) continue;
    // A flexible-connection session keeps its choices unless it has the same shape as the piece.
    if (EsNumeroConexion(s.NCONFLEX) && !MismaForma(i, pieza)) continue;
    if (s.Aula == Indeterminado) s.AulaElegida = Ninguno;
    if (s.Profesor == Indeterminado) s.ProfesorElegido = Ninguno;
  }

  for (int i = 0; i <= ultima; ++i) {
    TSesion& s = Sesiones[i];
    if (!concierne(s)) continue;
    const bool sinProfesor =
        (s.Profesor == Indeterminado && !EsReal(s.ProfesorElegido)) || s.Profesor == Ninguno;
    if (!sinProfesor || !EsIndiceValido(s.FilaBolsa, MaxAsigProfs)) continue;
    TAsigProf& bolsa = AsigProfs[s.FilaBolsa];
    // Takes the first of the ten pool teachers with a valid index, no ring conflict, and room left
    // under NGR. For example, if slot 0 has Asignados 1 and NGR 1, slot 1 is tried next.
    for (int j = 0; j < 10; ++j) {
      const int32_t t = bolsa.Profesores[j];
      if (!EsIndiceValido(t, MaxProfesores)) continue;
      if (ConflictoEnAnillo(i, t) || bolsa.Asignados[j] >= bolsa.NGR[j]) continue;
      s.ProfesorElegido = t;
      ++bolsa.Asignados[j];
      const int32_t lineaI = s.Linea;
      // The other unplaced sessions of the line take the same teacher, so later in the loop they
      // no longer count as without a teacher and draw nothing more from the pool.
      for (int k = 0; k <= ultima; ++k)
        if (Sesiones[k].Linea == lineaI && Sesiones[k].Posicion == -1)
          Sesiones[k].ProfesorElegido = t;
      break;
    }
  }
  return 1;
}

// Passing -1 as resultado returns the piece's former position.
int QuitaPieza(TSesion& s, int indice, int resultado) {
  if (resultado == -1) resultado = s.Posicion;
  s.Posicion = -1;
  const int semana = SlotsSemana();
  for (int32_t* o : {Celdas(Grupos, GrupoOcupado(s)), Celdas(Profesores, ProfesorOcupado(s))}) {
    if (!o) continue;
    for (int c = 0; c < semana; ++c)
      if (o[c] != -1 && MismoBloque(o[c], indice)) o[c] = -1;
  }
  if (int32_t* o = Celdas(Aulas, AulaOcupada(s))) {
    for (int capa = 0; capa < CapasAula; ++capa)
      for (int c = 0; c < semana; ++c) {
        // Every mark of the block in this cell is removed by shifting the higher layers down one
        // and freeing the top. For example, [5, 9, -1] with 5 from the block becomes [9, -1, -1].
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

// Every candidate slot weighed in full.
int Descarta(int /*pieza*/, int /*slot*/, bool /*hoja*/) {
  return 0;
}

// Each hook is overwritten, replacing whatever the table held before.
void Pon() {
  PasosMotor.LimpiaIntento = LimpiaIntento;
  PasosMotor.PreparaIndices = PreparaIndices;
  PasosMotor.Preferencias = Preferencias;
  PasosMotor.AulasCandidatas = AulasCandidatas;
  PasosMotor.Cabeza = Cabeza;
  PasosMotor.PrestaAulas = PrestaAulas;
  PasosMotor.EligeIndeterminados = EligeIndeterminados;
  PasosMotor.Descarta = Descarta;
  PasoQuitaPieza = QuitaPieza;
}

void Quita() {
  PasosMotor = TPasosMotor{};
  PasoQuitaPieza = nullptr;
}

}  // namespace pasos_literales
