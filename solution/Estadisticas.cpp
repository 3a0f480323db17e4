#include "solution/Estadisticas.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "model/Medidas.h"
#include "model/Mensajes.h"
#include "model/Utilidades.h"
#include "platform/FixedText.h"
#include "platform/Numbers.h"
#include "solution/Rejilla.h"

namespace {

bool EsCorte(int media) {
  for (int c : Cortes)
    if (c * 2 == media) return true;
  return false;
}

std::string_view Recortado(std::string_view t) {
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  return t;
}

// The class hours of a teacher for the statistics. The teacher's share of a "*" pool is
// counted by the level's hours (the first group of that level and course that has a
// line) times its number of groups; once groups of the pool have been given to the
// teacher, those groups count with their own lines' hours, so that a teacher whose
// groups have other hours than the first one shows no hours that are not there.
int HorasClaseEstadistica(int profesor) {
  int horas = HorasClase(2, profesor);
  if (!AsigProfs || !LineasAsig || !Grupos || !Sesiones) return horas;
  const std::string_view abrev = Recortado(plat::fieldView(Profesores[profesor].ABREV));
  if (abrev.empty()) return horas;
  // The "*" lines given to the teacher: any of their pieces has the teacher as chosen.
  std::vector<bool> dada(static_cast<std::size_t>(std::max(0, NumLineasAsig)), false);
  for (int i = 0; i <= UltimaSesion && i < MaxSesiones; ++i) {
    const TSesion& s = Sesiones[i];
    if (s.ProfesorElegido == profesor && s.Linea >= 0 && s.Linea < NumLineasAsig &&
        Recortado(plat::fieldView(LineasAsig[s.Linea].PROF)) == "*")
      dada[static_cast<std::size_t>(s.Linea)] = true;
  }
  for (int r = 0; r < NumAsigProfs && r < MaxAsigProfs; ++r) {
    const TAsigProf& ap = AsigProfs[r];
    if (ap.id == Ninguno) continue;
    const std::string_view asig = Recortado(plat::fieldView(ap.ASIG));
    const std::string_view nivel = Recortado(plat::fieldView(ap.NIVEL));
    const std::string_view curso = Recortado(plat::fieldView(ap.CURSO));
    for (int k = 0; k < 10; ++k) {
      if (Recortado(plat::fieldView(ap.PR[k])) != abrev || ap.NGR[k] == 0) continue;
      const int estimada = HorasAsigNivelCurso(
          std::string(asig).c_str(), std::string(nivel).c_str(), std::string(curso).c_str());
      int grupos = 0, reales = 0;
      for (int l = 0; l < NumLineasAsig && grupos < ap.NGR[k]; ++l) {
        const TLineaAsig& x = LineasAsig[l];
        if (!dada[static_cast<std::size_t>(l)] || Recortado(plat::fieldView(x.ASIG)) != asig ||
            !EnRango(x.Grupo, MaxGrupos))
          continue;
        const TEntidad& g = Grupos[x.Grupo];
        if (Recortado(plat::fieldView(g.G.NIVEL)) != nivel ||
            Recortado(plat::fieldView(g.G.CURSO)) != curso)
          continue;
        dada[static_cast<std::size_t>(l)] = false;  // counted once
        ++grupos;
        reales += HorasAMedias(std::string(plat::fieldView(x.NHORAS)).c_str());
      }
      horas += reales - grupos * estimada;
    }
  }
  return std::max(0, horas);
}

}  // namespace

void CalculaEstadisticas(const TEntidad* tabla, int entidad, int32_t& permanencia, int32_t& huecos,
                         int32_t& sinColocar, int32_t& colocadas) {
  if (!tabla || !EnRango(entidad, MaxEntidades(tabla)) || tabla[entidad].id == Ninguno) return;
  permanencia = huecos = sinColocar = colocadas = 0;
  const int32_t* ocup = tabla[entidad].Ocupacion;
  if (!ocup) return;
  const int capas = tabla == Aulas ? CapasAula : 1;
  const int medias = NumHoras * 2;
  for (int capa = 0; capa < capas; ++capa) {
    for (int d = 0; d < NumDias; ++d) {
      int delDia = 0, primero = medias + 1, ultimo = -1, enTramo = 0;
      for (int k = 0; k < medias; ++k) {
        if (k == 0 || EsCorte(k)) {
          primero = medias + 1;
          ultimo = -1;
          enTramo = 0;
        }
        const int slot = d * medias + k;
        if (EnRango(slot, CeldasSemana) && ocup[capa * CeldasSemana + slot] >= 0) {
          ++delDia;
          ++enTramo;
          primero = std::min(primero, k);
          ultimo = std::max(ultimo, k);
        }
        if ((EsCorte(k + 1) || k + 1 == medias) && ultimo != -1) {
          huecos += ultimo - primero + 1 - enTramo;
          permanencia += ultimo - primero + 1;
          ultimo = -1;  // a cut at the end of the day closes the part once
        }
      }
      colocadas += delDia;
    }
  }
  const int clase = tabla == Grupos       ? HorasClase(1, entidad)
                    : tabla == Profesores ? HorasClaseEstadistica(entidad)
                                          : HorasClase(3, entidad);
  sinColocar = std::max(0, clase - colocadas);
}

int CuentaReasignadas(const TEntidad* tabla, int entidad) {
  int n = 0;
  for (int i = 0; i <= UltimaSesion && i < MaxSesiones; ++i) {
    const TSesion& s = Sesiones[i];
    if (tabla == Profesores) {
      if ((s.Profesor == entidad || s.ProfesorElegido == entidad) &&
          s.ProfesorReasignado < Indeterminado)
        ++n;
    } else if (tabla == Grupos) {
      if (s.Grupo == entidad && s.GrupoReasignado < Indeterminado) ++n;
    } else if (tabla == Aulas) {
      if ((s.Aula == entidad || s.AulaElegida == entidad) && s.AulaReasignada < Indeterminado) ++n;
    }
  }
  return n;
}

namespace {

std::string Msg(const char* clave, const char* defecto) {
  return TextoMensaje(clave, defecto, BufMensaje, TamBufMensaje);
}

std::string Formato(const char* formato, double v) {
  char buf[64];
  plat::formatTo(buf, sizeof buf, formato, v);
  return buf;
}

}  // namespace

std::string TextoEstadisticas(int vista, int entidad) {
  const TEntidad* tabla = TablaDeVista(vista);
  if (!tabla) return {};
  if (EsVistaSimple(vista) && NumUsadas(tabla) <= 0) return {};
  int32_t perm = 0, huecos = 0, sin = 0, puestas = 0;
  CalculaEstadisticas(tabla, entidad, perm, huecos, sin, puestas);
  const bool valida = EnRango(entidad, MaxEntidades(tabla));
  const double reasig = valida ? CuentaReasignadas(tabla, entidad) : 0;
  const double P = puestas / 2.0, U = sin / 2.0, G = huecos / 2.0, T = perm / 2.0;
  const char LF = '\n';
  std::string t;
  if (tabla == Profesores) {
    const std::string nombre =
        valida ? std::string(tabla[entidad].NOMBRE, strnlen(tabla[entidad].NOMBRE, 41)) : "";
    t = Msg("SProfesor", "Profesor") + ": " + nombre + LF;
    t += Msg("SPuestas", "Puestas") + Formato(": %.1f ", P) + "   ";
    if (vista == VistaProf) {
      t += Msg("SSinPoner", "Sin poner") + Formato(": %.1f ", U) + LF;
      t += Msg("SHuecos", "Huecos") + Formato(": %.1f ", G) + "   ";
      t += Msg("SReasig", "Reasig") + Formato(" : %.1f ", reasig) + LF;
      t += Msg("SPermanencia", "Permanencia") + Formato(": %.1f ", T);
    } else {
      t += Msg("SSinPoner", "Sin poner") + Formato(" :%.1f ", U) + LF;
      t += Msg("SHuecos", "Huecos") + Formato(": %.1f ", G) + "   ";
      t += Msg("SReasig", "Reasig") + Formato(" : %.1f ", reasig);
      t += Msg("SPermanencia", "Permanencia") + Formato(" :%.1f ", T) + LF;
    }
    return t;
  }
  const std::string abrev =
      valida ? std::string(tabla[entidad].ABREV, strnlen(tabla[entidad].ABREV, 5)) : "";
  t = (tabla == Grupos ? Msg("SGrupo", "Grupo") : Msg("SAula", "Aula")) + ": " + abrev + LF;
  t += Msg("SPuestas", "Puestas") + Formato(": %.1f ", P) + LF;
  t += Msg("SSinPoner", "Sin poner") + Formato(": %.1f ", U) + LF;
  t += Msg("SReasig", "Reasig") + Formato(": %.1f ", reasig);
  return t;
}
