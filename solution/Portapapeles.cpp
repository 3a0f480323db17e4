/*
 * Turns timetables into tab-separated text for the clipboard. TextoPortapapeles picks the entities
 * to copy from the ID list and the dialog options, fills each one's day tables once and writes its
 * rows, asking CeldaLinea for every cell line. CeldaLinea answers a half-hour with no piece in
 * layer 0 from the free texts, and otherwise through TextoCeldaPortapapeles, which finds the
 * entity's piece for that line and joins the configured elements, each cut or padded to a fixed
 * width. Every cell ends in a tab, and Cierra turns a row's last tab into the line break. Single
 * views frame each timetable with KINICIO and KFIN rows; list views give each entity one row per
 * cell line.
 */
#include "solution/Portapapeles.h"

#include <algorithm>
#include <cstring>

#include "editing/Edicion.h"
#include "files/Config.h"
#include "solution/TextoCelda.h"

namespace {

// Reads a fixed-size char field that may lack a terminating NUL: the text stops at the first NUL
// or after n bytes, whichever comes first.
std::string Campo(const char* s, std::size_t n) {
  return std::string(s, strnlen(s, n));
}

// A whole number from the leading digits ("12a" is 12); 0 when the text does not start
// with a digit after its blanks. Held below a million, past any timetable number.
int Entero(const std::string& s) {
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  int v = 0;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
    v = std::min(v * 10 + (s[i] - '0'), 1000000);
  return v;
}

// Ends a row: a trailing cell tab becomes the line break, so a row never ends in a tab; a row
// without a trailing tab gets a newline appended.
void Cierra(std::string& t) {
  if (!t.empty() && t.back() == '\t')
    t.back() = '\n';
  else
    t += '\n';
}

// One cell element the clipboard knows: its code as the configuration names it, the width its text
// is cut or padded to, whether it appears only on a cell's first line, and which record the piece
// must have for it to be written.
struct TElemento {
  const char* codigo;
  int ancho;
  bool soloLinea0;
  char registro;  // 'P' teacher, 'G' group, 'A' room, 'S' subject, 0 none needed
};

// Looked up by code for each configured element; a code not listed here adds nothing to the cell.
const TElemento kElementos[] = {
    {"Pref", 1, true, 0},     {"Hora", 5, true, 0},     {"Dura", 13, true, 0},
    {"As4", 4, false, 'S'},   {"As8", 8, false, 'S'},   {"As40", 40, false, 'S'},
    {"Pr4", 4, false, 'P'},   {"Pr40", 40, false, 'P'}, {"Dep", 40, false, 'P'},
    {"Gr", 4, false, 'G'},    {"Tur", 1, false, 'G'},   {"Niv", 5, false, 'G'},
    {"Cur", 3, false, 'G'},   {"Gru", 2, false, 'G'},   {"Au4", 4, false, 'A'},
    {"Au40", 40, false, 'A'}, {"Edif", 2, false, 0},    {"Con", 3, false, 0},
    {"NAI", 3, false, 0},     {"NAl", 3, false, 0},     {"DG", 40, false, 'G'}};

// The piece's teacher, group or room, chosen by the table being copied; any table other than
// teachers and groups is taken as rooms.
int Efectiva(const TEntidad* tabla, int pieza) {
  return tabla == Profesores ? ProfesorEfectivo(pieza)
         : tabla == Grupos   ? GrupoEfectivo(pieza)
                             : AulaEfectiva(pieza);
}

// Half-hour slots in a day, two per hour; with the day they give the week position slot = dia * 2
// * NumHoras + media.
int SlotsDia() {
  return 2 * NumHoras;
}

std::string CeldaLinea(const TEntidad* tabla, int e, const TConfigCelda& config, const TTablaDia& t,
                       int linea, int dia, int media) {
  const int p = t.Pieza[0][media];
  if (p < 0) {
    const int k = BuscaTextoLibre(dia, media, tabla, e);
    std::string s;
    if (k >= 0 && linea < 5) s = Campo(TextosLibres[k].Lineas[linea], 26);
    return s + '\t';
  }
  std::string s;
  // Any answer other than 1 still yields one tab, so the columns stay aligned.
  if (TextoCeldaPortapapeles(tabla, e, config, p, s, linea, dia, media) != 1) return "\t";
  return s;
}

}  // namespace

// Every layer of the day table at this half-hour is walked, and within each the ring of linked
// pieces, counting only pieces placed at this exact slot whose effective entity is this one; the
// linea-th of them (from 0) is written. Example: with two such pieces, linea 1 picks the second.
int TextoCeldaPortapapeles(const TEntidad* tabla, int entidad, const TConfigCelda& config,
                           int pieza, std::string& texto, int linea, int dia, int media) {
  texto.clear();
  if (pieza < 0) return -2;
  if (media < 0 || media >= NumFilasHora) return -1;
  const bool acumula = tabla == Profesores && config.AcumularGrupos;
  if (acumula && linea > 0) return -2;
  TTablaDia t;
  LlenaTablaDia(tabla, entidad, dia, t);
  const int slot = dia * SlotsDia() + media;
  int cuenta = 0, elegida = -1;
  // The loop stops once a ring reaches the wanted line; if fewer than linea + 1 pieces match,
  // elegida stays -1 and the answer is -1.
  for (int capa = 0; capa < CapasDia && elegida < 0; ++capa) {
    const int p = t.Pieza[capa][media];
    if (p < 0) continue;
    RecorreAnillo(p, [&](int j) {
      if (Sesiones[j].Posicion == slot && Efectiva(tabla, j) == entidad) {
        if (cuenta == linea) {
          elegida = j;
          return false;
        }
        ++cuenta;
      }
      return true;
    });
  }
  if (elegida < 0) return -1;
  TContextoElemento ctx;
  ctx.Entidades = tabla;
  ctx.Entidad = entidad;
  ctx.Dia = dia;
  ctx.Media = media;
  ctx.AcumularGrupos = acumula;
  // The entity's availability mark for the slot, or '.' past the week's cells.
  ctx.Disponibilidad = slot < CeldasSemana ? tabla[entidad].CuadroHorario[slot] : '.';
  const TSesion& s = Sesiones[elegida];
  for (int j = 0; j < MaxElementosCelda; ++j) {
    const char* codigo = config.CodigoElemento[j];
    if (!CodigoEnUso(codigo)) continue;
    const TElemento* el = nullptr;
    // There is no break, so if two entries matched one code, the last would be used.
    for (const TElemento& x : kElementos)
      if (CodigoEs(codigo, x.codigo)) el = &x;
    // Unknown codes, and line-0-only elements on later lines, are dropped together with their
    // width.
    if (!el || (el->soloLinea0 && linea > 0)) continue;
    // An element whose record is missing adds nothing, not even its blank.
    if (el->registro == 'P' && ProfesorEfectivo(elegida) < 0) continue;
    if (el->registro == 'G' && GrupoEfectivo(elegida) < 0) continue;
    if (el->registro == 'A' && AulaEfectiva(elegida) < 0) continue;
    if (el->registro == 'S' && !EnRango(s.NomAsig, NumNomAsigs)) continue;
    int ancho = el->ancho;
    // Accumulated groups share one line, so the group field is widened from 2 to 10 characters.
    if (CodigoEs(codigo, "Gru") && acumula) ancho = 10;
    // The clipboard gives the half's own duration text, not the run the cell paints.
    std::string x =
        CodigoEs(codigo, "Dura")
            ? "[" + Campo(TablaHoras[media].Duracion, sizeof TablaHoras[0].Duracion) + "m]"
            : TextoElemento(codigo, elegida, ctx);
    // Longer text is cut and shorter text padded with spaces, then one space separates it from the
    // next element; "MAT" as As4 becomes "MAT " plus the space.
    x.resize(static_cast<std::size_t>(ancho), ' ');
    texto += x;
    texto += ' ';
  }
  // The last separator space becomes the cell's tab, and a cell with no element is a lone tab.
  // Example: As4 "MAT" and Gr "1A" give "MAT  1A  \t".
  if (texto.empty())
    texto = "\t";
  else
    texto.back() = '\t';
  return 1;
}

std::string TextoPortapapeles(const TEntidad* tabla, bool lista, const TConfigCelda& config,
                              const std::vector<int32_t>& ids, int actual,
                              const TOpcionesPortapapeles& o) {
  std::string t;
  if (!tabla) return t;
  // Bounds kept whatever the data says: 1 to 7 days, hours from at least 1 up to at most NumHoras,
  // and 1 to 10 lines per cell.
  const int dias = std::clamp<int>(NumDias, 1, 7);
  const int primera = std::max(1, config.PrimeraHora);
  const int ultima = std::min<int>(config.UltimaHora, NumHoras);
  const int L = std::clamp(config.NumLineas, 1, 10);
  // With half-hours the lines are split between the halves, the first half getting the odd one: 5
  // lines give 3 on top and 2 below. Without half-hours, all lines go to the first half and the
  // second half writes no rows.
  const int T = UsarMediasHoras ? L - L / 2 : L;
  const int B = UsarMediasHoras ? L / 2 : 0;
  // Hour h counts from 1, and its label is that of its first half-hour row.
  auto etiqueta = [](int h) { return Campo(TablaHoras[2 * (h - 1)].Texto, 21); };
  auto nombreDia = [](int d) { return Campo(NombresDias[d], 21); };

  // A range is applied only when both ends read as 1 or more.
  const int desde = Entero(o.Desde), hasta = Entero(o.Hasta);
  std::string lista_ = o.Abreviaturas;
  while (!lista_.empty() && lista_.back() == ' ') lista_.pop_back();
  // Wrapping the list in commas makes a search for ",abrev," match whole items only: "1A,2B"
  // becomes ",1A,2B,", where "1" is not found.
  if (!lista_.empty()) lista_ = "," + lista_ + ",";
  const int usadas = NumEntidades(tabla);
  const std::string abrevActual =
      EnRango(actual, usadas) ? Campo(tabla[actual].ABREV, sizeof tabla[0].ABREV) : std::string();

  if (lista) {
    // List header: each day name is followed by one tab per shown hour, so it stands over the
    // first of that day's hour columns.
    if (o.Dias) {
      t += '\t';
      for (int d = 0; d < dias; ++d) {
        t += nombreDia(d);
        for (int h = primera; h <= ultima; ++h) t += '\t';
      }
      Cierra(t);
    }
    if (o.Horas) {
      t += '\t';
      for (int d = 0; d < dias; ++d)
        for (int h = primera; h <= ultima; ++h) t += etiqueta(h) + '\t';
      Cierra(t);
    }
  }

  int n = 0;
  // Each ID is matched against the used rows of the table, the last match winning; an ID equal to
  // Ninguno, or one naming no row, is skipped before counting.
  for (int32_t id : ids) {
    int e = -1;
    for (int i = 0; i < usadas; ++i)
      if (tabla[i].id == id && id != Ninguno) e = i;
    if (e < 0) continue;
    // n counts every entity found, filtered or not, so Desde and Hasta are positions in the ID
    // order, counted from 1.
    ++n;
    const std::string abrev = Campo(tabla[e].ABREV, sizeof tabla[0].ABREV);
    if (desde >= 1 && hasta >= 1 && (n < desde || n > hasta)) continue;
    if (!lista_.empty() && lista_.find("," + abrev + ",") == std::string::npos) continue;
    // SoloActual compares abbreviations, so an entity sharing the current one's abbreviation also
    // passes.
    if (o.SoloActual && abrev != abrevActual) continue;

    // Each day's table is filled once per entity and reused by every cell of that timetable.
    std::vector<TTablaDia> tablas(static_cast<std::size_t>(dias));
    for (int d = 0; d < dias; ++d) LlenaTablaDia(tabla, e, d, tablas[static_cast<std::size_t>(d)]);
    auto celda = [&](int linea, int d, int media) {
      return CeldaLinea(tabla, e, config, tablas[static_cast<std::size_t>(d)], linea, d, media);
    };

    if (!lista) {
      if (o.Marcas) {
        // The mark row is padded with one tab per day, and Cierra turns the last of them into the
        // line break.
        t += "KINICIO" + std::string(static_cast<std::size_t>(dias), '\t');
        Cierra(t);
      }
      if (o.Identificador) {
        t += abrev + std::string(static_cast<std::size_t>(dias), '\t');
        Cierra(t);
      }
      if (o.Dias) {
        t += '\t';
        for (int d = 0; d < dias; ++d) t += nombreDia(d) + '\t';
        Cierra(t);
      }
      for (int h = primera; h <= ultima; ++h)
        for (int mitad = 0; mitad < 2; ++mitad)
          for (int l = 0; l < (mitad ? B : T); ++l) {
            // The hour label goes only on the first line of each half; with Horas off, no label
            // column is written.
            if (o.Horas) t += (l == 0 ? etiqueta(h) : std::string()) + '\t';
            // The half-hour index of hour h's half is 2 * (h - 1) + mitad; for example, hour 3's
            // second half is 5.
            for (int d = 0; d < dias; ++d) t += celda(l, d, 2 * (h - 1) + mitad);
            Cierra(t);
          }
      if (o.Marcas) {
        t += "KFIN" + std::string(static_cast<std::size_t>(dias), '\t');
        Cierra(t);
      }
    } else {
      // Teachers are listed by full name and other entities by abbreviation; the name goes only on
      // the entity's first row.
      const std::string nombre =
          tabla == Profesores ? Campo(tabla[e].NOMBRE, sizeof tabla[0].NOMBRE) : abrev;
      bool primeraLinea = true;
      for (int mitad = 0; mitad < 2; ++mitad)
        for (int l = 0; l < (mitad ? B : T); ++l) {
          if (primeraLinea) t += nombre;
          primeraLinea = false;
          t += '\t';
          for (int d = 0; d < dias; ++d)
            for (int h = primera; h <= ultima; ++h) t += celda(l, d, 2 * (h - 1) + mitad);
          // List rows end with a plain newline, keeping the last cell's tab.
          t += '\n';
        }
    }
  }
  // Single views end the text with one more row of empty cells.
  if (!lista) {
    t += std::string(static_cast<std::size_t>(dias), '\t');
    Cierra(t);
  }
  return t;
}
