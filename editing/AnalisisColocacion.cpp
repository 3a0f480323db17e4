#include "editing/AnalisisColocacion.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>

#include "model/Bloques.h"
#include "model/Condiciones.h"
#include "editing/Edicion.h"
#include "engine/Eleccion.h"
#include "engine/Factibilidad.h"
#include "engine/Generar.h"
#include "model/Medidas.h"
#include "model/Mensajes.h"
#include "model/Utilidades.h"
#include "platform/FixedText.h"

namespace {

TSelectorAula* selectorAula = nullptr;

// The texts of the room dialog hold at most this many characters.
constexpr std::size_t LargoTextoAula = TamBufMensaje - 1;

bool PiezaValida(int i) {
  return Sesiones && i >= 0 && i <= UltimaSesion && i < MaxSesiones;
}

bool FijaOMovida(int32_t q) {
  return (Sesiones[q].Indicadores & (IndFijada | IndTrabajo)) != 0;
}

// The span of a piece in half-hours: its length when it exceeds the unit, else what is
// left of its session from it.
int Largo(const TSesion& s) {
  const int u = UnidadPieza();
  return s.Longitud > u ? s.Longitud : (s.NumPiezas - s.NumPieza) * u;
}

int32_t* Horario(TEntidad* tabla, int indice) {
  return indice >= 0 && tabla ? tabla[indice].Ocupacion : nullptr;
}

// The piece in a cell, -1 when the cell is empty or outside the week.
int32_t Ocupante(const int32_t* horario, int celda) {
  if (!horario || celda < 0 || celda >= CeldasSemana) return -1;
  const int32_t q = horario[celda];
  return PiezaValida(q) ? q : -1;
}

int32_t PrimeroReal(std::initializer_list<int32_t> valores, int32_t capacidad) {
  for (int32_t v : valores)
    if (EsIndiceValido(v, capacidad)) return v;
  return -1;
}

std::string ConTexto(const std::string& formato, const std::string& valor) {
  char buf[TamBufMensaje];
  FormateaMensaje(buf, sizeof buf, formato.c_str(), valor.c_str());
  return buf;
}

std::string Abrev(const TEntidad* tabla, int32_t indice, int32_t capacidad) {
  if (!tabla || !EsIndiceValido(indice, capacidad)) return {};
  return plat::fieldString(tabla[indice].ABREV);
}

// Whether the room has a layer free below its capacity at every slot of the span (the
// capacity taken over the piece's own length, as the candidate list takes it).
bool AulaLibre(int aula, int inicio, int longitud, int span) {
  if (!EsIndiceValido(aula, MaxAulas) || !Aulas[aula].Ocupacion) return false;
  const TEntidad& a = Aulas[aula];
  const int capacidad = std::min(CapacidadAula(a.CuadroHorario, inicio, longitud), CapasAula);
  for (int k = inicio; k < inicio + span; ++k) {
    if (k < 0 || k >= CeldasSemana) return false;
    bool libre = false;
    for (int capa = 0; capa < capacidad && !libre; ++capa)
      libre = a.Ocupacion[capa * CeldasSemana + k] == -1;
    if (!libre) return false;
  }
  return true;
}

// Gives the room to every real member of the ring taught by the piece's teacher.
void AsignaAula(int pieza, int32_t aula) {
  const TSesion& p = Sesiones[pieza];
  const int32_t profesor = p.Profesor == Indeterminado ? p.ProfesorElegido : p.Profesor;
  RecorreAnillo(pieza, [&](int j) {
    TSesion& m = Sesiones[j];
    if (TieneLineaReal(m) && (m.Profesor == profesor || m.ProfesorElegido == profesor))
      m.AulaElegida = aula;
    return true;
  });
}

// The room choice of a piece whose room is to be chosen, at the last slot of its span.
void EligeAulaManual(int pieza, int inicio, int span, int& flags) {
  const TSesion& p = Sesiones[pieza];
  const TLineaAsig* l = LineaAsig(p.Linea);
  const std::string asig = l ? plat::fieldString(l->ASIG) : std::string();

  const bool conElegida = EsIndiceValido(p.AulaElegida, MaxAulas);
  if (conElegida && AulaLibre(p.AulaElegida, inicio, p.Longitud, span)) return;

  TPeticionAula peticion;
  peticion.AulaActual =
      conElegida ? ConTexto(TextoGen("SAulaXOcup", "El aula %s est\xE1 ocupada."),
                            Abrev(Aulas, p.AulaElegida, MaxAulas))
                 : ConTexto(TextoGen("SAsigXSinAula", "La asignatura %s no tiene aula:\n"), asig);
  peticion.AulasDisp = ConTexto(
      TextoGen("SPuedeIntentar", "Puede intentar poner %s en una de las siguientes:\n"), asig);

  int32_t candidatas[MaxAulasCandidatas];
  AulasCandidatas(p, inicio, span, candidatas);
  int32_t primera = -1;
  for (int32_t c : candidatas) {
    if (!EsIndiceValido(c, MaxAulas)) continue;
    if (primera < 0) primera = c;
    const std::string abrev = Abrev(Aulas, c, MaxAulas);
    // The rooms one after another, a comma between two, none after the last.
    if (!peticion.Aulas.empty()) peticion.AulasDisp += ", ";
    peticion.Aulas.push_back(abrev);
    peticion.AulasDisp += abrev;
  }
  if (peticion.AulasDisp.size() > LargoTextoAula) peticion.AulasDisp.resize(LargoTextoAula);
  if (peticion.Aulas.empty()) {
    peticion.AulasDisp = ConTexto(
        TextoGen("SAEsaHora", "A esa hora, no hay aula disponible para la asignatura %s"), asig);
    peticion.SoloCancelar = true;
  }

  TRespuestaAula respuesta;
  if (selectorAula) respuesta = selectorAula->Selecciona(peticion);
  // With only Cancel on show the dialog cannot give a room, whatever it answers.
  if (respuesta.Resultado != ResultadoOK || peticion.SoloCancelar) {
    flags |= ColNoCabe;
    return;
  }
  std::string nombre = respuesta.Aula;
  while (!nombre.empty() && nombre.back() == ' ') nombre.pop_back();

  if (respuesta.Cualquiera) {
    AsignaAula(pieza, primera);
    return;
  }
  if (nombre.empty() || !l) return;
  if (!LineaAdmiteAula(*l, nombre.c_str())) return;
  const int32_t aula = BuscaEntidad(Aulas, nombre.c_str(), -1);
  if (!EsIndiceValido(aula, MaxAulas)) return;
  AsignaAula(pieza, aula);
  if (!AulaLibre(aula, inicio, p.Longitud, span)) flags |= ColNoCabe;
}

// The seven segments of a day between its cuts, in half-hours; all 0 when the cuts are
// not filled from the first on.
std::array<int, 7> SegmentosDia() {
  std::array<int, 7> seg{};
  const int medias = 2 * NumHoras;
  int k = 0;
  while (k < 6 && Cortes[k] > 0) ++k;
  for (int j = k; j < 6; ++j)
    if (Cortes[j] > 0) return seg;  // a gap in the cuts
  int desde = 0;
  for (int j = 0; j < k; ++j) {
    seg[j] = 2 * Cortes[j] - desde;
    desde = 2 * Cortes[j];
  }
  seg[k] = medias - desde;
  return seg;
}

// Whether a piece of the ring of q with the same subject name and assigned group as p
// stands there (two type "B" sessions never count).
bool MismaAsignatura(const TSesion& p, int32_t q) {
  bool hallada = false;
  RecorreAnillo(q, [&](int j) {
    const TSesion& m = Sesiones[j];
    hallada = TieneLineaReal(m) && m.NomAsig == p.NomAsig && m.Grupo == p.Grupo &&
              !(m.TIPO == 'B' && p.TIPO == 'B');
    return !hallada;
  });
  return hallada;
}

int CuentaLista(const int32_t* lista) {
  int n = 0;
  while (n < TamBloqueos && lista[n] != -1) ++n;
  return n;
}

}  // namespace

// ---------------------------------------------------------------------------------

TSelectorAula* PonSelectorAula(TSelectorAula* selector) {
  TSelectorAula* anterior = selectorAula;
  selectorAula = selector;
  return anterior;
}

int CompruebaColocacion(int pieza, int slot, int32_t* lista) {
  if (!PiezaValida(pieza) || !lista) return 0;
  if (slot < 0 || slot >= SlotsSemana()) return ColNoCabe * 256;
  TSesion& p = Sesiones[pieza];
  const int u = UnidadPieza();
  const int medias = MediasDia();
  const int dia = slot / medias;
  const int inicio = slot + p.DesplBloque * u;
  const int mediaInicio = inicio % medias;
  const int diaInicio = inicio / medias;
  const int span = Largo(p);
  int g = GrupoOcupado(p), t = ProfesorOcupado(p);
  const int a = AulaOcupada(p);
  int32_t* hg = Horario(Grupos, g);
  int32_t* ht = Horario(Profesores, t);
  int32_t* ha = Horario(Aulas, a);
  int flags = 0;

  // Same subject on the same day.
  if (p.TIPO != 'G') {
    const int32_t* h = nullptr;
    if (g >= 0)
      h = hg;
    else if (EsReal(p.Profesor))
      h = ht;
    else if (EsReal(p.Aula))
      h = ha;
    if (!h) return 0;
    int32_t anterior = -1;
    for (int c = dia * medias; c < (dia + 1) * medias && !(flags & ColMismoDia); ++c) {
      const int32_t q = Ocupante(h, c);
      if (q < 0 || q == anterior) continue;
      anterior = q;
      if (MismaAsignatura(p, q)) flags |= ColMismoDia;
    }
  }

  // Fit in the day.
  if (mediaInicio + span > medias || diaInicio > dia) flags |= ColNoCabe;

  // Cuts.
  const std::array<int, 7> segmentos = SegmentosDia();
  if (std::any_of(segmentos.begin(), segmentos.end(), [&](int s) { return span <= s; }))
    for (int k = 0; k < 6; ++k) {
      const int c = 2 * Cortes[k];
      if (mediaInicio < c && c < mediaInicio + span) {
        flags |= ColSobreCorte;
        break;
      }
    }

  // Building changes next to the session.
  if (p.Edificio != 0) {
    auto prueba = [&](const int32_t* h, int flag) {
      auto distinto = [&](int celda) {
        const int32_t q = Ocupante(h, celda);
        return q >= 0 && Sesiones[q].Edificio != 0 && Sesiones[q].Edificio != p.Edificio;
      };
      if (!h) return;
      if (mediaInicio > 0 && distinto(inicio - 1)) {
        flags |= flag;
        return;
      }
      const int despues = inicio + p.NumPiezas * u;
      if (despues / medias == diaInicio && distinto(despues)) flags |= flag;
    };
    const int tb =
        PrimeroReal({p.ProfesorReasignado, p.ProfesorElegido, p.Profesor}, MaxProfesores);
    prueba(Horario(Profesores, tb), ColEdificioProf);
    const int gb = PrimeroReal({p.GrupoReasignado, p.Grupo}, MaxGrupos);
    prueba(Horario(Grupos, gb), ColEdificioGrupo);
  }

  // Cells: the blocks in the way.
  int liberadas = 0;
  const int ultima = inicio + span - 1;
  // 1 when the teacher's cell was handled, 0 when a fixed session stops the test; a
  // newly listed session of type "G" skips the choice of teachers at this slot.
  auto celdaProfesor = [&](int s, bool& saltaEleccion) {
    const int32_t q = Ocupante(ht, s);
    if (q < 0) return true;
    if (FijaOMovida(q)) return false;
    if (AnadeBloqueLista(lista, q)) {
      if (Sesiones[q].TIPO != 'G')
        liberadas += Sesiones[q].Longitud;
      else
        saltaEleccion = true;
    }
    return true;
  };
  for (int s = inicio; s <= ultima; ++s) {
    if (s / medias > dia || s < 0 || s >= CeldasSemana) continue;
    const int32_t qg = Ocupante(hg, s);
    if (qg >= 0) {
      if (FijaOMovida(qg)) return (flags | ColFijaEnMedio) * 256;
      AnadeBloqueLista(lista, qg);
    }
    bool saltaEleccion = false;
    if (!celdaProfesor(s, saltaEleccion)) return (flags | ColFijaEnMedio) * 256;

    if (!saltaEleccion) {
      RecorreAnillo(pieza, [&](int j) {
        const TSesion& m = Sesiones[j];
        if (TieneLineaReal(m) && m.Profesor == Indeterminado && !EsReal(m.ProfesorElegido) &&
            !EsReal(m.ProfesorReasignado))
          EligeIndeterminados(j, 0);
        return true;
      });
      // A teacher chosen just now has a timetable too: its blocks in the way are listed
      // like any other, from this slot on.
      if (t < 0 && (t = ProfesorOcupado(p)) >= 0) {
        ht = Horario(Profesores, t);
        bool ignorada = false;
        if (!celdaProfesor(s, ignorada)) return (flags | ColFijaEnMedio) * 256;
      }
    }

    if (ha) {
      const int capacidad =
          std::min(CapacidadAula(Aulas[a].CuadroHorario, inicio, span), CapasAula);
      bool libreDeFijas = false, todasOcupadas = true;
      int mejor = -1, mejorPeso = 0, primera = -1;
      for (int capa = 0; capa < capacidad; ++capa) {
        const int32_t q = Ocupante(ha + capa * CeldasSemana, s);
        if (q < 0) {
          todasOcupadas = false;
          libreDeFijas = true;
          continue;
        }
        if (FijaOMovida(q)) continue;
        libreDeFijas = true;
        int miembros = 0;
        RecorreAnillo(q, [&](int) {
          ++miembros;
          return true;
        });
        const int peso = 10 * miembros;
        if (primera < 0) primera = capa;
        if (peso < 100 && (mejor < 0 || peso < mejorPeso)) {
          mejor = capa;
          mejorPeso = peso;
        }
      }
      if (!libreDeFijas) return (flags | ColFijaEnMedio) * 256;
      if (todasOcupadas)
        AnadeBloqueLista(lista, ha[(mejor >= 0 ? mejor : primera) * CeldasSemana + s]);
    }

    if (s == ultima && p.Aula == Indeterminado && !EsReal(p.AulaReasignada))
      EligeAulaManual(pieza, inicio, span, flags);
  }

  // The teacher's hours that day.
  if (EsReal(p.Profesor) && p.TIPO != 'G') {
    const int tt = PrimeroReal({p.ProfesorReasignado, p.Profesor}, MaxProfesores);
    if (const int32_t* h = Horario(Profesores, tt)) {
      int cuenta = 0;
      for (int c = dia * medias; c < (dia + 1) * medias; ++c) {
        const int32_t q = Ocupante(h, c);
        if (q >= 0 && Sesiones[q].TIPO != 'G') ++cuenta;
      }
      if (cuenta + span - liberadas > 2 * Profesores[tt].MAXIMO) flags |= ColMaxHorasProf;
    }
  }

  return flags * 256 + CuentaLista(lista);
}

int SesionesBajoTexto(int slot, int32_t* lista) {
  if (!lista || !Sesiones) return 0;
  const TTextoLibre& texto = TextoAColocar;
  const struct {
    TEntidad* tabla;
    int32_t indice, capacidad;
  } duenos[] = {{Grupos, texto.Grupo, MaxGrupos},
                {Profesores, texto.Profesor, MaxProfesores},
                {Aulas, texto.Aula, MaxAulas}};
  for (const auto& d : duenos) {
    if (!EsIndiceValido(d.indice, d.capacidad)) continue;
    const int32_t q = Ocupante(Horario(d.tabla, d.indice), slot);
    if (q < 0) continue;
    if (FijaOMovida(q)) return 1024;
    bool presente = false;
    RecorreAnillo(q, [&](int j) {
      for (int k = 0; k < 10 && !presente; ++k) presente = lista[k] == j;
      return !presente;
    });
    if (presente) continue;
    for (int k = 0; k < TamBloqueos; ++k)
      if (lista[k] == -1) {
        lista[k] = q;
        break;
      }
  }
  return CuentaLista(lista);
}

namespace {

// The grid of an entity with its condition code written in; empty when it has none.
struct Rejilla {
  bool hay = false;
  char celdas[CeldasSemana];
  const int32_t* horario = nullptr;
  const char* codigo = nullptr;

  Rejilla(TEntidad* tabla, int indice) {
    if (!tabla || indice < 0) return;
    hay = true;
    std::memcpy(celdas, tabla[indice].CuadroHorario, CeldasSemana);
    CondicionACuadro(celdas, tabla[indice].PREF, 1);
    horario = tabla[indice].Ocupacion;
    codigo = tabla[indice].PREF;
  }
  bool Prohibida(int s) const { return hay && static_cast<unsigned char>(celdas[s]) >= 'x'; }
  bool NoDeseada(int s) const { return hay && celdas[s] == 'p'; }
  bool Faltas(int s) const {
    return hay && horario && FaltasCondicion(horario, codigo, s, 'p') > 0;
  }
};

}  // namespace

int CompruebaCeldasSesion(int pieza, int slot) {
  if (!PiezaValida(pieza)) return 1;
  const TSesion& p = Sesiones[pieza];
  if (!TieneLineaReal(p)) return 1;
  const TLineaAsig& l = LineasAsig[p.Linea];
  char asig[CeldasSemana];
  std::memset(asig, '.', sizeof asig);
  SuperponeCondicion(asig, l.PREF, 0);
  const Rejilla g(Grupos, GrupoOcupado(p)), t(Profesores, ProfesorOcupado(p)),
      a(Aulas, AulaOcupada(p));

  const int inicio = slot + p.DesplBloque * UnidadPieza();
  const int desde = std::max(inicio, 0);
  const int hasta = std::min(inicio + Largo(p), CeldasSemana);
  for (int s = desde; s < hasta; ++s) {
    if (g.Prohibida(s)) return -1;
    if (t.Prohibida(s)) return -2;
    if (a.Prohibida(s)) return -3;
    if (static_cast<unsigned char>(asig[s]) >= 'x') return -7;
    if (asig[s] == 'p') return -8;
  }
  for (int s = desde; s < hasta; ++s) {
    if (g.Faltas(s)) return -10;
    if (t.Faltas(s)) return -11;
    if (a.Faltas(s)) return -12;
    if (FaltasCondicionSesion(pieza, l.PREF, inicio, 'p') > 0) return -13;
  }
  for (int s = desde; s < hasta; ++s) {
    if (g.NoDeseada(s)) return -4;
    if (t.NoDeseada(s)) return -5;
    if (a.NoDeseada(s)) return -6;
  }
  return 1;
}

int CompruebaCeldasTexto(int slot) {
  if (slot < 0 || slot >= CeldasSemana) return 1;
  const TTextoLibre& texto = TextoAColocar;
  auto indice = [](int32_t v, int32_t capacidad) { return EsIndiceValido(v, capacidad) ? v : -1; };
  const Rejilla g(Grupos, indice(texto.Grupo, MaxGrupos)),
      t(Profesores, indice(texto.Profesor, MaxProfesores)), a(Aulas, indice(texto.Aula, MaxAulas));
  if (g.Prohibida(slot)) return -1;
  if (t.Prohibida(slot)) return -2;
  if (a.Prohibida(slot)) return -3;
  if (g.NoDeseada(slot)) return -4;
  if (t.NoDeseada(slot)) return -5;
  if (a.NoDeseada(slot)) return -6;
  return 1;
}
