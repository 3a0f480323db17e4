/*
 * Computes one group's, teacher's or room's figures from its occupancy array and turns them into
 * the text of the statistics line. Each day is split into parts at the cuts. Within a part, the
 * span from the first to the last occupied half-hour counts as permanence, and the empty
 * half-hours inside that span count as gaps. A room runs through CapasAula layers, each
 * CeldasSemana cells long. The unplaced figure is the class hours minus the placed half-hours.
 * TextoEstadisticas divides the half-hour counts by two and prints them with one decimal.
 */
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

// Cortes holds whole hours, so each cut is doubled: a cut at hour 3 matches half-hour 6.
bool EsCorte(int media) {
  for (int c : Cortes)
    if (c * 2 == media) return true;
  return false;
}

}  // namespace

void CalculaEstadisticas(const TEntidad* tabla, int entidad, int32_t& permanencia, int32_t& huecos,
                         int32_t& sinColocar, int32_t& colocadas) {
  // A missing table, an index out of range or a free record returns before the outputs are zeroed.
  if (!tabla || !EnRango(entidad, MaxEntidades(tabla)) || tabla[entidad].id == Ninguno) return;
  permanencia = huecos = sinColocar = colocadas = 0;
  const int32_t* ocup = tabla[entidad].Ocupacion;
  // Without an occupancy array every output stays zero.
  if (!ocup) return;
  const int capas = tabla == Aulas ? CapasAula : 1;
  const int medias = NumHoras * 2;
  for (int capa = 0; capa < capas; ++capa) {
    for (int d = 0; d < NumDias; ++d) {
      // primero past the day's end and ultimo -1 mean the part has no occupied half-hour yet.
      int delDia = 0, primero = medias + 1, ultimo = -1, enTramo = 0;
      for (int k = 0; k < medias; ++k) {
        // A part starts again at the start of each day and at each cut.
        if (k == 0 || EsCorte(k)) {
          primero = medias + 1;
          ultimo = -1;
          enTramo = 0;
        }
        const int slot = d * medias + k;
        // A cell counts as occupied when its value is non-negative; each layer is offset by
        // CeldasSemana.
        if (EnRango(slot, CeldasSemana) && ocup[capa * CeldasSemana + slot] >= 0) {
          ++delDia;
          ++enTramo;
          primero = std::min(primero, k);
          ultimo = std::max(ultimo, k);
        }
        // A part closes before a cut or at the end of the day, only if something in it is
        // occupied. E.g. occupied halves 1 and 4 give a span of 4 (permanence) and 4 - 2 = 2 gaps.
        if ((EsCorte(k + 1) || k + 1 == medias) && ultimo != -1) {
          huecos += ultimo - primero + 1 - enTramo;
          permanencia += ultimo - primero + 1;
          ultimo = -1;  // a cut at the end of the day closes the part once
        }
      }
      colocadas += delDia;
    }
  }
  // Any table other than groups or teachers takes kind 3.
  const int clase = tabla == Grupos       ? HorasClase(1, entidad)
                    : tabla == Profesores ? HorasClase(2, entidad)
                                          : HorasClase(3, entidad);
  // Clamped at zero when more is placed than the class hours ask for.
  sinColocar = std::max(0, clase - colocadas);
}

int CuentaReasignadas(const TEntidad* tabla, int entidad) {
  int n = 0;
  // Every piece is scanned. A table other than these three counts nothing.
  for (int i = 0; i <= UltimaSesion && i < MaxSesiones; ++i) {
    const TSesion& s = Sesiones[i];
    if (tabla == Profesores) {
      // A teacher counts when fixed or chosen; a group only by its own field; a room when fixed or
      // chosen.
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
  // The text goes through the shared message buffer, and the result is a copy of it.
  return TextoMensaje(clave, defecto, BufMensaje, TamBufMensaje);
}

std::string Formato(const char* formato, double v) {
  // The buffer holds 64 bytes; "%.1f" with 3.5 gives "3.5".
  char buf[64];
  plat::formatTo(buf, sizeof buf, formato, v);
  return buf;
}

}  // namespace

std::string TextoEstadisticas(int vista, int entidad) {
  const TEntidad* tabla = TablaDeVista(vista);
  if (!tabla) return {};
  // A single view of a kind with no entities in use writes nothing.
  if (EsVistaSimple(vista) && NumUsadas(tabla) <= 0) return {};
  int32_t perm = 0, huecos = 0, sin = 0, puestas = 0;
  CalculaEstadisticas(tabla, entidad, perm, huecos, sin, puestas);
  // An invalid entity still gets a line: the figures stay 0, and the name or abbreviation is
  // empty.
  const bool valida = EnRango(entidad, MaxEntidades(tabla));
  const double reasig = valida ? CuentaReasignadas(tabla, entidad) : 0;
  // Half-hours become hours: 7 placed halves give 3.5.
  const double P = puestas / 2.0, U = sin / 2.0, G = huecos / 2.0, T = perm / 2.0;
  const char LF = '\n';
  std::string t;
  // Teachers show their full name, up to 41 characters. The teacher view and the other views
  // differ only in the spacing and the line breaks around the unplaced and permanence figures.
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
  // Groups and rooms show an abbreviation of up to 5 characters and no gaps or permanence.
  const std::string abrev =
      valida ? std::string(tabla[entidad].ABREV, strnlen(tabla[entidad].ABREV, 5)) : "";
  t = (tabla == Grupos ? Msg("SGrupo", "Grupo") : Msg("SAula", "Aula")) + ": " + abrev + LF;
  t += Msg("SPuestas", "Puestas") + Formato(": %.1f ", P) + LF;
  t += Msg("SSinPoner", "Sin poner") + Formato(": %.1f ", U) + LF;
  t += Msg("SReasig", "Reasig") + Formato(": %.1f ", reasig);
  return t;
}
