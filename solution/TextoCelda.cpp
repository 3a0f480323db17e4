/*
 * Turns the model's tables into what one timetable cell shows, without drawing it. LlenaTablaDia
 * and IndiceTextosLibres build per-entity lookups (a day's pieces by layer and half-hour, the free
 * text at each slot of the week), which a painter can build once and reuse for every cell of that
 * entity. CodigoDisponibilidad merges an entity's condition with its own grid for one half-hour.
 * TextoElemento maps each element code of the layout to a string for a piece, going through the
 * piece's effective teacher, group and room, and RgbDeColorRef turns stored colours into 0xRRGGBB.
 */
#include "solution/TextoCelda.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "editing/Edicion.h"
#include "files/Config.h"
#include "model/Bloques.h"
#include "model/Condiciones.h"
#include "platform/Text.h"

namespace {

// Only the rooms table is read with several occupancy layers; every other table is read with layer
// 0 alone.
bool EsAulas(const TEntidad* tabla) {
  return tabla == Aulas;
}

// A record pointer only for an index below the used count, so unused records read as null just
// like out-of-range ones.
const TEntidad* Registro(const TEntidad* tabla, int i) {
  if (!tabla || !EnRango(i, NumEntidades(tabla))) return nullptr;
  return &tabla[i];
}

// Stored fields need not end in a NUL: the copy stops at the first NUL or at the width, whichever
// comes first.
std::string Campo(const char* texto, std::size_t ancho) {
  return std::string(texto, strnlen(texto, ancho));
}

}  // namespace

// Ocupacion is read as consecutive layers of CeldasSemana slots each. Example: with 20 halves a
// day, day 2 starts at slot 40 and room layer 1 of that half is at CeldasSemana + 40. Non-empty
// room layers are packed down, so layer k of the result holds the k-th piece found, not room layer
// k.
void LlenaTablaDia(const TEntidad* tabla, int entidad, int dia, TTablaDia& t) {
  for (auto& capa : t.Pieza)
    for (int32_t& p : capa) p = -1;
  if (!tabla || !EnRango(entidad, MaxEntidades(tabla)) || !tabla[entidad].Ocupacion) return;
  const int32_t* ocup = tabla[entidad].Ocupacion;
  const int medias = std::min(MediasDia(), MediasDiaMax);
  const int base = dia * MediasDia();
  const int capas = EsAulas(tabla) ? CapasAula : 1;
  for (int m = 0; m < medias; ++m) {
    const int slot = base + m;
    if (!EnRango(slot, CeldasSemana)) break;
    int k = 0;
    for (int capa = 0; capa < capas; ++capa) {
      const int32_t p = ocup[capa * CeldasSemana + slot];
      if (p >= 0) t.Pieza[k++][m] = p;
    }
  }
}

// Walks the whole ring and keeps the smallest index, so every member of a ring yields the same
// head, and a cell lists the ring once however it reached it.
int CabezaAnillo(int pieza) {
  int cabeza = pieza;
  RecorreAnillo(pieza, [&](int j) {
    cabeza = std::min(cabeza, j);
    return true;
  });
  return cabeza;
}

// A slot that already has an index is skipped, so the lowest-numbered record placed at a slot
// wins. The owner field is chosen by table: teachers, then groups, and any other table is matched
// against the room field.
void IndiceTextosLibres(const TEntidad* tabla, int entidad, std::array<int32_t, CeldasSemana>& t) {
  t.fill(-1);
  if (!TextosLibres || !tabla || !EnRango(entidad, MaxEntidades(tabla))) return;
  const int32_t id = tabla[entidad].id;
  for (int32_t i = 0; i < MaxTextosLibres; ++i) {
    const TTextoLibre& x = TextosLibres[i];
    if (!EnRango(x.Posicion, CeldasSemana) || t[static_cast<std::size_t>(x.Posicion)] >= 0)
      continue;
    const int32_t dueno = tabla == Profesores ? x.Profesor : tabla == Grupos ? x.Grupo : x.Aula;
    if (dueno == id) t[static_cast<std::size_t>(x.Posicion)] = i;
  }
}

// The grid is rebuilt on each call. Example: with 7 hours a day, day 1 and half 3 give slot
// 1*7*2+3 = 17. A slot past the week gives '.', and so does an unused entity.
char CodigoDisponibilidad(const TEntidad* tabla, int entidad, int dia, int media) {
  const TEntidad* e = Registro(tabla, entidad);
  if (!e) return '.';
  char cuadro[CeldasSemana];
  std::memset(cuadro, '.', sizeof cuadro);
  CondicionACuadro(cuadro, e->PREF, 1);
  const int n = std::min(NumDias * NumHoras * 2, CeldasSemana);
  for (int i = 0; i < n; ++i)
    if (cuadro[i] == '.') cuadro[i] = e->CuadroHorario[i];
  const int slot = dia * NumHoras * 2 + media;
  return EnRango(slot, CeldasSemana) ? cuadro[slot] : '.';
}

// At most five characters are examined, so a field without a terminating NUL is still read safely.
bool CodigoEnUso(const char* codigo) {
  return codigo && strnlen(codigo, 5) > 1;
}

// The lengths must match exactly and letters are compared after upper-casing in code page 1252, so
// "as4" matches "As4" but "As40" does not.
bool CodigoEs(const char* codigo, const char* nombre) {
  const std::size_t n = strnlen(codigo, 5);
  if (n != std::strlen(nombre)) return false;
  for (std::size_t i = 0; i < n; ++i)
    if (plat::toUpper1252(static_cast<unsigned char>(codigo[i])) !=
        plat::toUpper1252(static_cast<unsigned char>(nombre[i])))
      return false;
  return true;
}

bool ElementoPrimeraBanda(const char* codigo) {
  return CodigoEs(codigo, "Pref") || CodigoEs(codigo, "Hora") || CodigoEs(codigo, "Dura");
}

namespace {

int PiezaCapa0(const TEntidad* tabla, int entidad, int slot) {
  if (!tabla || !EnRango(entidad, MaxEntidades(tabla)) || !tabla[entidad].Ocupacion ||
      !EnRango(slot, CeldasSemana))
    return -1;
  return tabla[entidad].Ocupacion[slot];
}

// Minutes of the run of the piece's sessions from its half (or hour) to the end of it.
std::string Duracion(const TContextoElemento& c) {
  // In whole-hour mode the loop steps two halves at a time, so each step adds the minutes of one
  // hour row. Example: from half 2, if the same session also stands at half 4 but not at 6, the
  // result is the Duracion of row 2 plus row 4. If nothing stands at the start, only the starting
  // row is counted.
  const int base = c.Dia * NumHoras * 2;
  const int paso = UsarMediasHoras ? 1 : 2;
  const int inicio = c.Media;
  const int p0 = PiezaCapa0(c.Entidades, c.Entidad, base + inicio);
  int minutos = 0;
  for (int t = inicio; t < NumHoras * 2 && t < NumFilasHora; t += paso) {
    if (t != inicio) {
      const int p = PiezaCapa0(c.Entidades, c.Entidad, base + t);
      if (p < 0 || p0 < 0 ||
          !MismaSesionSigue(p, p0, base + t, base + inicio, c.Entidades, c.Entidad))
        break;
    }
    minutos += std::atoi(TablaHoras[t].Duracion);
  }
  char buf[24];
  std::snprintf(buf, sizeof buf, "[%dm]", minutos);
  return buf;
}

// GRUPO letters (or the sum of NALUM) over the pieces of P's ring with a group and P's
// teacher: what a teacher's band shows when the groups are put on one line.
std::string Acumulado(int pieza, bool alumnos) {
  // Only members with a real group and with the same teacher as P count. Names are joined with
  // commas in ring order; a total of zero pupils gives an empty string.
  const TSesion* p = Sesion(pieza);
  std::string texto;
  int suma = 0;
  RecorreAnillo(pieza, [&](int j) {
    const TSesion& s = Sesiones[j];
    if (s.Grupo >= 0 && s.Grupo < Indeterminado && s.Profesor == p->Profesor) {
      if (alumnos) {
        const TLineaAsig* l = LineaAsig(s.Linea);
        if (l) suma += l->NALUM;
      } else if (const TEntidad* g = Registro(Grupos, s.Grupo)) {
        if (!texto.empty()) texto += ',';
        texto += Campo(g->G.GRUPO, sizeof g->G.GRUPO);
      }
    }
    return true;
  });
  if (alumnos) return suma ? std::to_string(suma) : std::string();
  return texto;
}

}  // namespace

// "Pref" and "Hora" are answered before any piece is needed, so they also work for empty cells.
// Every other code needs a valid piece no higher than UltimaSesion. Teacher, group and room come
// from the effective owners, not straight from the session record.
std::string TextoElemento(const char* codigo, int pieza, const TContextoElemento& c) {
  if (!CodigoEnUso(codigo)) return {};
  if (CodigoEs(codigo, "Pref")) return std::string(1, c.Disponibilidad);
  if (CodigoEs(codigo, "Hora")) {
    if (!EnRango(c.Media, NumFilasHora)) return {};
    return Campo(TablaHoras[c.Media].Inicio, 10);
  }
  const TSesion* p = Sesion(pieza);
  if (!p || pieza > UltimaSesion) return {};
  if (CodigoEs(codigo, "Dura")) return Duracion(c);
  const TNomAsig* asig = EnRango(p->NomAsig, NumNomAsigs) ? &NomAsigs[p->NomAsig] : nullptr;
  const TEntidad* prof = Registro(Profesores, ProfesorEfectivo(pieza));
  const TEntidad* grup = Registro(Grupos, GrupoEfectivo(pieza));
  const TEntidad* aula = Registro(Aulas, AulaEfectiva(pieza));
  const TLineaAsig* linea = EnRango(p->Linea, NumLineasAsig) ? LineaAsig(p->Linea) : nullptr;
  const bool acumula = c.AcumularGrupos && c.Entidades == Profesores;
  if (CodigoEs(codigo, "As4")) return asig ? Campo(asig->ABREV, 5) : "";
  if (CodigoEs(codigo, "As8")) return asig ? Campo(asig->ABREV8, 9) : "";
  if (CodigoEs(codigo, "As40")) return asig ? Campo(asig->NOMBRE, 41) : "";
  if (CodigoEs(codigo, "Pr4")) return prof ? Campo(prof->ABREV, 5) : "";
  if (CodigoEs(codigo, "Pr40")) return prof ? Campo(prof->NOMBRE, 41) : "";
  if (CodigoEs(codigo, "Dep")) return prof ? Campo(prof->TEXTO, 41) : "";
  if (CodigoEs(codigo, "Gr")) return grup ? Campo(grup->ABREV, 5) : "";
  if (CodigoEs(codigo, "Tur")) return grup ? Campo(grup->G.TURNO, 2) : "";
  if (CodigoEs(codigo, "Niv")) return grup ? Campo(grup->G.NIVEL, 6) : "";
  if (CodigoEs(codigo, "Cur")) return grup ? Campo(grup->G.CURSO, 4) : "";
  if (CodigoEs(codigo, "Gru")) {
    if (acumula) return Acumulado(pieza, false);
    return grup ? Campo(grup->G.GRUPO, 2) : "";
  }
  if (CodigoEs(codigo, "Au4")) return aula ? Campo(aula->ABREV, 5) : "";
  if (CodigoEs(codigo, "Au40")) return aula ? Campo(aula->NOMBRE, 41) : "";
  if (CodigoEs(codigo, "Edif")) {
    // A building letter set on the subject line wins; a zero or blank letter falls back to the
    // first character of the room's text.
    if (linea && linea->EDIFICIO && linea->EDIFICIO != ' ') return std::string(1, linea->EDIFICIO);
    if (aula && aula->TEXTO[0]) return std::string(1, aula->TEXTO[0]);
    return {};
  }
  if (CodigoEs(codigo, "Con")) {
    if (!linea || linea->NCON == Ninguno) return {};
    return std::to_string(linea->NCON);
  }
  // The number of pupils: "NAl" as the designer writes it (the l read as an I too).
  if (CodigoEs(codigo, "NAl") || CodigoEs(codigo, "NAI")) {
    if (acumula) return Acumulado(pieza, true);
    if (!linea || linea->NALUM == 0) return {};
    return std::to_string(linea->NALUM);
  }
  if (CodigoEs(codigo, "DG")) return grup ? Campo(grup->TEXTO, 41) : "";
  return {};
}

// With the high bit set, the low byte indexes the system colour table, and an index past its end
// gives black. Otherwise red and blue are swapped: 0x000000FF (red stored as a COLORREF) becomes
// 0xFF0000.
uint32_t RgbDeColorRef(int32_t color) {
  const uint32_t c = static_cast<uint32_t>(color);
  if (c & 0x80000000u) {
    // The classic system colours, by index.
    static const uint32_t kSistema[] = {
        0xC0C0C0, 0x008080, 0x000080, 0x808080, 0xC0C0C0, 0xFFFFFF, 0x000000, 0x000000,
        0x000000, 0xFFFFFF, 0xC0C0C0, 0xC0C0C0, 0x808080, 0x000080, 0xFFFFFF, 0xC0C0C0,
        0x808080, 0x808080, 0x000000, 0xC0C0C0, 0xFFFFFF, 0x000000, 0xC0C0C0, 0x000000,
        0xFFFFE1, 0x000000, 0x0000FF, 0x1084D0, 0xB5B5B5, 0x000080, 0xC0C0C0};
    const uint32_t i = c & 0xFFu;
    return i < std::size(kSistema) ? kSistema[i] : 0x000000;
  }
  return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}
