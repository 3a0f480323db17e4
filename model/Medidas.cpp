/*
 * Computes measures over the timetable data held in globals: the class half-hours of groups,
 * teachers and rooms, the half-hours teachers get from "*" pools, how far a timetable falls short
 * of a condition code, the gaps in a timetable, how well a piece alternates over days, and
 * summaries of free and forbidden half-hours. Pieces (sessions) are found by line through an index
 * that is rebuilt lazily and dropped by InvalidaIndicesPiezas. A condition code is read as 10
 * entries of 4 characters. Between AbreResumenes and CierraResumenes, ResumenPreferencias reuses
 * grids and line lists it has already made, so the data must not change in that span.
 */
#include "model/Medidas.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/AsignaClav.h"
#include "model/Condiciones.h"
#include "model/Utilidades.h"
#include "platform/FixedText.h"

namespace {

// A condition code is 10 entries of 4 characters each: day, type and two one-digit values, so 40
// characters are read.
constexpr int kEntradasCondicion = 10;

// Clamps a count into 0..max, e.g. num -3 gives 0 and num 12 with max 10 gives 10.
int32_t Usados(int32_t num, int32_t max) {
  if (num < 0) return 0;
  return num < max ? num : max;
}

int32_t LineasUsadas() {
  // A missing line table yields 0, so loops over the lines do not run.
  return LineasAsig ? Usados(NumLineasAsig, MaxLineasAsig) : 0;
}

bool EsLineaReal(int32_t l) {
  // Checked against the table's capacity, not against the number of lines in use.
  return LineasAsig && EsIndiceValido(l, MaxLineasAsig);
}

// Days of the week whose slots fit the 280 cells of a timetable.
int DiasSemana() {
  if (NumDias <= 0) return 0;
  // With CeldasSemana 280 and 28 half-hours a day, cabe is 10, so a week of 5 days gives 5.
  const int cabe = CeldasSemana / MediasDia();
  return NumDias < cabe ? NumDias : cabe;
}

std::string Texto(const char* campo, std::size_t ancho) {
  // The copy gives a null-terminated c_str for the helpers that take one.
  return std::string(plat::fieldView(campo, ancho));
}

// Sum of the lengths of a session pattern's elements, in half-hours.
int TotalPatron(const char (&campo)[29]) {
  // ElementoPatron's 0 ends the pattern; '(', ')' and '.' are skipped, not summed, so elements 2,
  // '(', 2, ')' give 4.
  const std::string texto = Texto(campo, sizeof campo);
  int total = 0;
  for (int k = 0; k < static_cast<int>(sizeof campo); ++k) {
    const int e = ElementoPatron(texto.c_str(), k);
    if (e == 0) break;
    if (e != '(' && e != ')' && e != '.') total += e;
  }
  return total;
}

// The connection a line counts in for class hours: its flexible one, else its normal one.
int32_t ConexionDeLinea(const TLineaAsig& l) {
  // Ninguno marks a line without that kind of connection.
  const int32_t f = ConexionFlexible(l);
  return f != Ninguno ? f : ConexionNormal(l);
}

// ---------------------------------------------------------------------------------
// Pieces of each line

struct IndicePiezas {
  // A default index is not valid, so the first PiezasDeLinea builds it.
  bool valido = false;
  // base, ultima and lineas record the state the index was built for; IndiceAlDia compares them
  // with the present one.
  const TSesion* base = nullptr;
  int32_t ultima = -2;
  int32_t lineas = 0;
  // Pieces of line l sit in piezas[inicio[l]] to piezas[inicio[l + 1] - 1].
  std::vector<int32_t> inicio;  // lineas + 1 offsets into piezas
  std::vector<int32_t> piezas;  // piece indexes grouped by line, ascending
};
IndicePiezas gIndice;
// Raised by every InvalidaIndicesPiezas so callers can notice that the index was dropped.
uint32_t versionIndices = 0;

int32_t UltimaPieza() {
  // -1 when there is no table, so loops up to the result run zero times; otherwise UltimaSesion is
  // kept below the capacity.
  if (!Sesiones || MaxSesiones <= 0) return -1;
  return UltimaSesion < MaxSesiones ? UltimaSesion : MaxSesiones - 1;
}

void ConstruyeIndice() {
  IndicePiezas& x = gIndice;
  x.base = Sesiones;
  x.ultima = UltimaPieza();
  x.lineas = MaxLineasAsig > 0 ? MaxLineasAsig : 0;
  x.inicio.assign(x.lineas + 1, 0);
  for (int32_t i = 0; i <= x.ultima; ++i)
    if (EsIndiceValido(Sesiones[i].Linea, x.lineas)) ++x.inicio[Sesiones[i].Linea + 1];
  for (int32_t l = 0; l < x.lineas; ++l) x.inicio[l + 1] += x.inicio[l];
  x.piezas.assign(x.inicio[x.lineas], 0);
  // pos holds a write cursor per line, starting at that line's offset; scanning pieces in order
  // keeps each line's pieces ascending.
  std::vector<int32_t> pos(x.inicio.begin(), x.inicio.end() - 1);
  for (int32_t i = 0; i <= x.ultima; ++i)
    if (EsIndiceValido(Sesiones[i].Linea, x.lineas)) x.piezas[pos[Sesiones[i].Linea]++] = i;
  x.valido = true;
}

bool IndiceAlDia() {
  const IndicePiezas& x = gIndice;
  // A piece moved to another line passes this test; PiezasDeLinea looks for that case itself.
  return x.valido && x.base == Sesiones && x.ultima == UltimaPieza() && x.lineas == MaxLineasAsig;
}

// The pieces of line l, ascending; the index is rebuilt when it no longer fits.
std::pair<const int32_t*, const int32_t*> PiezasDeLinea(int32_t l) {
  // l must lie in 0..MaxLineasAsig-1: inicio[l + 1] is read without a check.
  if (!IndiceAlDia()) ConstruyeIndice();
  // The range is read again after a rebuild, because rebuilding reassigns the vectors.
  auto rango = [&] {
    const int32_t* p = gIndice.piezas.data();
    return std::make_pair(p + gIndice.inicio[l], p + gIndice.inicio[l + 1]);
  };
  auto r = rango();
  // A listed piece whose line is no longer l makes the whole index rebuild.
  for (const int32_t* j = r.first; j != r.second; ++j)
    if (Sesiones[*j].Linea != l) {
      ConstruyeIndice();
      return rango();
    }
  return r;
}

// ---------------------------------------------------------------------------------
// Timetables

const int32_t* Horario(const TEntidad* tabla, int32_t indice, int32_t max) {
  // Null when the table is missing or the index is outside 0..max-1.
  if (!tabla || !EsIndiceValido(indice, max)) return nullptr;
  return tabla[indice].Ocupacion;
}

// The timetable a piece counts in: the first real of its reassigned group and group,
// then reassigned, assigned and chosen teacher, then reassigned, assigned and chosen
// room (a room by its first layer).
const int32_t* HorarioPieza(const TSesion& s) {
  // Tried in this order; the first index that passes the check against Indeterminado picks the
  // table.
  const struct {
    const TEntidad* tabla;
    int32_t max;
    int32_t indice;
  } candidatos[] = {
      {Grupos, MaxGrupos, s.GrupoReasignado},
      {Grupos, MaxGrupos, s.Grupo},
      {Profesores, MaxProfesores, s.ProfesorReasignado},
      {Profesores, MaxProfesores, s.Profesor},
      {Profesores, MaxProfesores, s.ProfesorElegido},
      {Aulas, MaxAulas, s.AulaReasignada},
      {Aulas, MaxAulas, s.Aula},
      {Aulas, MaxAulas, s.AulaElegida},
  };
  for (const auto& c : candidatos)
    if (EsIndiceValido(c.indice, Indeterminado)) return Horario(c.tabla, c.indice, c.max);
  return nullptr;
}

// ---------------------------------------------------------------------------------
// Condition entries

bool EsDiaNumero(char d) {
  // A digit day asks for that many days with the entry's range free (see Faltas).
  return d >= '1' && d <= '9';
}

int DiaLetra(char d) {
  // 'A'..'G' are days 0..6; any other character gives -1, which RangoLibre treats as outside the
  // week, hence free.
  return d >= 'A' && d <= 'G' ? d - 'A' : -1;
}

int Valor(char c) {
  // '0'..'9' give 0..9; RangoLibre clamps whatever results into the day.
  return static_cast<unsigned char>(c) - '0';
}

// Whether the range desde..hasta-1 of the day holds no used cell; a day outside the week
// holds none.
template <class Usada>
bool RangoLibre(int dia, int desde, int hasta, const Usada& usada) {
  // Day 2 with 20 half-hours a day, desde 3 and hasta 6 tests cells 43 to 45; desde not below
  // hasta gives an empty range, which is free.
  if (dia < 0 || dia >= DiasSemana()) return true;
  const int medias = MediasDia();
  const int base = dia * medias;
  for (int i = std::max(desde, 0); i < std::min(hasta, medias); ++i)
    if (usada(base + i)) return false;
  return true;
}

int NumSegmentos() {
  // TablaBandas[0] holds the number of segments, kept within 0..9.
  const int s = TablaBandas[0];
  return s < 0 ? 0 : (s > 9 ? 9 : s);
}

// Segment j of a day in half-hours; the last one (or one without an end) runs to the
// end of the day.
void Segmento(int j, int& desde, int& hasta) {
  // Each segment ends where the next begins; with TablaBandas 3, 0, 8, 14, -1, the segments are
  // 0..7, 8..13 and 14 to the end of the day.
  desde = TablaBandas[1 + j];
  hasta = TablaBandas[2 + j] >= 0 ? TablaBandas[2 + j] : MediasDia();
}

template <class Usada>
int SegmentosLibres(int dia, const Usada& usada) {
  int libres = 0;
  for (int j = 0; j < NumSegmentos(); ++j) {
    int desde, hasta;
    Segmento(j, desde, hasta);
    if (RangoLibre(dia, desde, hasta, usada)) ++libres;
  }
  return libres;
}

}  // namespace

bool CondicionCuentaEnNivel(const char* codigo, char nivel) {
  // A null code holds nothing. The entries that count are a digit day whose type character is not
  // below nivel (compared as bytes), an 'I' entry directly followed by an 'i' entry, and any 'B'
  // entry; these are the entries Faltas checks.
  if (!codigo) return false;
  for (int k = 0; k < kEntradasCondicion; ++k) {
    const char dia = codigo[4 * k], tipo = codigo[4 * k + 1];
    if ((EsDiaNumero(dia) &&
         static_cast<unsigned char>(tipo) >= static_cast<unsigned char>(nivel)) ||
        (tipo == 'I' && k + 1 < kEntradasCondicion && codigo[4 * (k + 1) + 1] == 'i') ||
        tipo == 'B')
      return true;
  }
  return false;
}

namespace {

// basta: only whether anything is missing counts, so a count of free days stops once it
// is enough (the result is then 0 or more than 0 as with the full count).
template <class Ocupada>
int Faltas(const char* codigo, int slot, char nivel, const Ocupada& ocupada, bool basta = false) {
  // Returns the shortfall of the first entry that falls short, in entry order, not a sum. The
  // tried slot counts as used through usada; diaSlot is -1 when the slot lies outside the week.
  if (!codigo) return 0;
  // Most codes hold no entry that counts at this level: nothing to look at then.
  if (!CondicionCuentaEnNivel(codigo, nivel)) return 0;
  const int dias = DiasSemana();
  const int diaSlot = slot >= 0 && slot < dias * MediasDia() ? slot / MediasDia() : -1;
  auto usada = [&](int c) { return c == slot || ocupada(c); };
  for (int k = 0; k < kEntradasCondicion; ++k) {
    const char* e = codigo + 4 * k;
    const char dia = e[0], tipo = e[1];
    if (EsDiaNumero(dia) && static_cast<unsigned char>(tipo) >= static_cast<unsigned char>(nivel)) {
      const int n = dia - '0';
      int libres = 0;
      // For entry '3' with range 2..4 free on 2 days, the result is 1; with basta the scan stops
      // once n free days are found.
      for (int d = 0; d < dias && !(basta && libres >= n); ++d)
        if (RangoLibre(d, Valor(e[2]), Valor(e[3]), usada)) ++libres;
      if (libres < n) return n - libres;
    } else if (tipo == 'I' && k + 1 < kEntradasCondicion && codigo[4 * (k + 1) + 1] == 'i') {
      const char* e2 = codigo + 4 * (k + 1);
      int d1, d2;
      bool aplica;
      // '@' on either entry puts both ranges on the slot's day; with a slot outside the week both
      // days are -1, hence free.
      if (dia == '@' || e2[0] == '@') {
        d1 = d2 = diaSlot;
        aplica = true;
      } else {
        d1 = DiaLetra(dia);
        d2 = DiaLetra(e2[0]);
        // A pair of lettered days applies only when the slot falls on one of them.
        aplica = diaSlot >= 0 && (diaSlot == d1 || diaSlot == d2);
      }
      if (aplica) {
        const int libres = RangoLibre(d1, Valor(e[2]), Valor(e[3]), usada) +
                           RangoLibre(d2, Valor(e2[2]), Valor(e2[3]), usada);
        // libres below 1 means neither range is free, so 2 is returned.
        if (libres < 1) return 2 - libres;
      }
    } else if (tipo == 'B') {
      int n = Valor(e[2]);
      // A count above the number of segments becomes one less than that number: with 4 segments, 6
      // becomes 3.
      if (n > NumSegmentos()) n = NumSegmentos() - 1;
      if (dia == '@' || (diaSlot >= 0 && dia == 'A' + diaSlot)) {
        const int libres = SegmentosLibres(diaSlot, usada);
        if (libres < n) return n - libres;
      }
    }
  }
  return 0;
}

// ---------------------------------------------------------------------------------
// Class hours

int TotalConexion(int32_t n, int32_t entidad, int32_t TLineaAsig::*campo) {
  // Celdas is row-major, Filas by Columnas. Each column adds the largest Unidad of its cells whose
  // line has the entity in campo: units 2 and 3 in column 0 and 2 in column 1 give 5. A table
  // without cells gives 0.
  TConexion& con = Conexiones[n];
  if (!con.Celdas) return 0;
  int total = 0;
  for (int c = 0; c < con.Columnas; ++c) {
    int mayor = 0;
    for (int r = 0; r < con.Filas; ++r) {
      const TCeldaConexion& cel = con.Celdas[r * con.Columnas + c];
      if (EsLineaReal(cel.Linea) && LineasAsig[cel.Linea].*campo == entidad)
        mayor = std::max<int>(mayor, cel.Unidad);
    }
    total += mayor;
  }
  return total;
}

// ---------------------------------------------------------------------------------
// The teachers of a "*" pool

int32_t FilasBolsa() {
  // AsigProfs rows in use, 0 without a table.
  return AsigProfs ? Usados(NumAsigProfs, MaxAsigProfs) : 0;
}

bool MismaBolsa(const TAsigProf& a, const TAsigProf& b) {
  // Rows are the same pool when subject, level and course read the same.
  return plat::fieldView(a.ASIG) == plat::fieldView(b.ASIG) &&
         plat::fieldView(a.NIVEL) == plat::fieldView(b.NIVEL) &&
         plat::fieldView(a.CURSO) == plat::fieldView(b.CURSO);
}

// The lines of pool row r: the "*" lines of its subject whose group is of its level and
// course, in the order of their groups, then of the lines. A row that another before it
// repeats (subject, level and course) holds none: the key assignment gives a line the
// first such row.
std::vector<int32_t> LineasDeBolsa(int32_t r) {
  std::vector<int32_t> lineas;
  const TAsigProf& ap = AsigProfs[r];
  for (int32_t q = 0; q < r; ++q)
    if (AsigProfs[q].id != Ninguno && MismaBolsa(AsigProfs[q], ap)) return lineas;
  if (!Grupos || !LineasAsig) return lineas;
  // emplace keeps the first group of an abbreviation, so a repeated abbreviation maps to its
  // lowest index.
  std::unordered_map<std::string, int32_t> grupos;
  const int32_t ng = Usados(NumGrupos, MaxGrupos);
  for (int32_t g = 0; g < ng; ++g) {
    const TEntidad& e = Grupos[g];
    if (e.id != Ninguno && plat::fieldView(e.G.NIVEL) == plat::fieldView(ap.NIVEL) &&
        plat::fieldView(e.G.CURSO) == plat::fieldView(ap.CURSO))
      grupos.emplace(Texto(e.ABREV, sizeof e.ABREV), g);
  }
  if (grupos.empty()) return lineas;
  std::vector<std::pair<int32_t, int32_t>> orden;  // group, line
  const int32_t nl = LineasUsadas();
  for (int32_t i = 0; i < nl; ++i) {
    const TLineaAsig& l = LineasAsig[i];
    if (l.id == Ninguno || plat::fieldView(l.PROF) != "*" ||
        plat::fieldView(l.ASIG) != plat::fieldView(ap.ASIG))
      continue;
    const auto it = grupos.find(Texto(l.GRUP, sizeof l.GRUP));
    if (it != grupos.end()) orden.emplace_back(it->second, i);
  }
  // Pairs sort by group index, then by line index.
  std::sort(orden.begin(), orden.end());
  for (const auto& [g, i] : orden) lineas.push_back(i);
  return lineas;
}

// The groups a place of a row gives its teacher: NGR, as the data check reads it.
int GruposDePuesto(const TAsigProf& ap, int k) {
  // The byte is read as signed and negatives count as 0: 0xFF reads as -1 and gives 0.
  return std::max(0, static_cast<int>(static_cast<int8_t>(ap.NGR[k])));
}

int HorasClaseEntidad(int32_t entidad, int32_t capacidad, int32_t TLineaAsig::*campo) {
  // Only a real entity has class hours: "none" would gather every line without one.
  if (!EsIndiceValido(entidad, capacidad)) return 0;
  // A line without a connection adds its NHORAS in half-hours. A line in a connection adds the
  // part of SESI that lies outside SESICON, and the connection adds TotalConexion once for the
  // entity: totales keeps each connection's total and a nonzero entry marks it as added. Two lines
  // with SESI 4 and SESICON 2 in one connection add 2 + 2 plus that total once.
  const int32_t nl = LineasUsadas();
  std::array<int32_t, MaxEntradasConexion> totales{};
  int resultado = 0;
  for (int32_t i = 0; i < nl; ++i) {
    const TLineaAsig& l = LineasAsig[i];
    if (l.*campo != entidad) continue;
    const int32_t n = Conexiones ? ConexionDeLinea(l) : Ninguno;
    if (n == Ninguno) {
      resultado += HorasAMedias(Texto(l.NHORAS, sizeof l.NHORAS).c_str());
      continue;
    }
    const int fuera = TotalPatron(l.SESI) - TotalPatron(l.SESICON);
    if (fuera > 0) resultado += fuera;
    if (totales[n] == 0) {
      totales[n] = TotalConexion(n, entidad, campo);
      resultado += totales[n];
    }
  }
  return resultado;
}

// ---------------------------------------------------------------------------------
// Summary

bool CasaEntidad(const char* patron, const TEntidad* tabla, int32_t indice, int32_t max) {
  // A missing table or entity counts as a match, so a line without one is not filtered out by that
  // pattern.
  if (!tabla || !EsIndiceValido(indice, max)) return true;
  return Coincide(patron, Texto(tabla[indice].ABREV, sizeof tabla[indice].ABREV).c_str(), 0) == 1;
}

void SuperponeLinea(const TLineaAsig& l, char* cuadro) {
  // Overlays the teacher's, group's and room's grids and then the line's PREF condition onto the
  // grid.
  if (Profesores && EnRango(l.Profesor, MaxProfesores))
    SuperponeCuadro(cuadro, Profesores[l.Profesor].CuadroHorario, 0);
  if (Grupos && EnRango(l.Grupo, MaxGrupos))
    SuperponeCuadro(cuadro, Grupos[l.Grupo].CuadroHorario, 0);
  if (Aulas && EnRango(l.Aula, MaxAulas)) SuperponeCuadro(cuadro, Aulas[l.Aula].CuadroHorario, 0);
  SuperponeCondicion(cuadro, l.PREF, 0);
}

// The lines of each normal connection, in line order, gathered once for a summary.
struct LineasPorConexion {
  // The same counting sort as ConstruyeIndice, keyed by normal connection: lineas[inicio[n]] to
  // lineas[inicio[n + 1] - 1] are the lines of connection n.
  std::vector<int32_t> inicio, lineas;
  explicit LineasPorConexion(int32_t nl) : inicio(MaxEntradasConexion + 1, 0) {
    for (int32_t i = 0; i < nl; ++i)
      if (const int32_t n = ConexionNormal(LineasAsig[i]); n != Ninguno) ++inicio[n + 1];
    for (int n = 0; n < MaxEntradasConexion; ++n) inicio[n + 1] += inicio[n];
    lineas.resize(inicio[MaxEntradasConexion]);
    std::vector<int32_t> pos(inicio.begin(), inicio.end() - 1);
    for (int32_t i = 0; i < nl; ++i)
      if (const int32_t n = ConexionNormal(LineasAsig[i]); n != Ninguno) lineas[pos[n]++] = i;
  }
};

void CuadroResumen(int linea, const char* grupo, const char* profesor, const char* aula,
                   char* cuadro, uint8_t* hechas, const int32_t* otras, const int32_t* fin) {
  // A line without a normal connection gets its own grid; otherwise every line of otras..fin is
  // overlaid. hechas marks the lines whose teacher, group and room match the patterns, so the
  // caller counts the grid once for them; hechas may be null.
  std::memset(cuadro, '.', CeldasSemana);
  const TLineaAsig& l = LineasAsig[linea];
  if (ConexionNormal(l) == Ninguno) {
    SuperponeLinea(l, cuadro);
    if (hechas) hechas[linea] = 1;
    return;
  }
  for (const int32_t* k = otras; k != fin; ++k) {
    const TLineaAsig& lk = LineasAsig[*k];
    SuperponeLinea(lk, cuadro);
    if (hechas && CasaEntidad(profesor, Profesores, lk.Profesor, MaxProfesores) &&
        CasaEntidad(grupo, Grupos, lk.Grupo, MaxGrupos) &&
        CasaEntidad(aula, Aulas, lk.Aula, MaxAulas))
      hechas[*k] = 1;
  }
}

// The summaries a check makes of every group, teacher and room (AbreResumenes ..
// CierraResumenes): the data do not change meanwhile, so the lines of each connection
// and the grid of each line and connection are made once.
struct Resumenes {
  // -1 never equals a line count, so the first summary calls Prepara.
  int32_t nl = -1;
  std::unique_ptr<LineasPorConexion> conexiones;
  std::vector<std::array<char, CeldasSemana>> cuadroLinea;
  std::vector<uint8_t> lineaHecha;
  std::vector<std::array<char, CeldasSemana>> cuadroConexion;
  std::vector<uint8_t> conexionHecha;

  // The lines by the text of their group, teacher and room fields (every room entry), in
  // index order, made on first use.
  std::unordered_map<std::string, std::vector<int32_t>> porCampo[3];
  bool porCampoHecho = false;

  void Prepara(int32_t lineas) {
    // Every cache is reset whenever the number of lines changes; cuadroLinea keeps at least one
    // entry.
    nl = lineas;
    porCampoHecho = false;
    conexiones = std::make_unique<LineasPorConexion>(lineas);
    cuadroLinea.assign(static_cast<std::size_t>(std::max(lineas, 1)), {});
    lineaHecha.assign(cuadroLinea.size(), 0);
    cuadroConexion.assign(MaxEntradasConexion, {});
    conexionHecha.assign(MaxEntradasConexion, 0);
  }
  // CuadroResumen's grid of line i (n its connection, otras..fin the connection's lines).
  const char* Cuadro(int32_t i, int32_t n, const int32_t* otras, const int32_t* fin) {
    // Grids are made with empty patterns and no marks, so they do not depend on the summary's
    // patterns and can be reused; a connection's grid is keyed by n, a line's by i.
    const bool conexion = n != Ninguno;
    std::array<char, CeldasSemana>& c = conexion ? cuadroConexion[n] : cuadroLinea[i];
    uint8_t& hecho = conexion ? conexionHecha[n] : lineaHecha[i];
    if (!hecho) {
      CuadroResumen(i, "", "", "", c.data(), nullptr, otras, fin);
      hecho = 1;
    }
    return c.data();
  }
  // The lines whose field of that kind (0 group, 1 teacher, 2 room) reads as the text, as
  // TPatronCampo reads a field.
  const std::vector<int32_t>& LineasCon(int clase, std::string_view texto) {
    // Keys keep at most 127 characters. A line with the same text in several room entries is
    // listed once. A text no line has gives a shared empty list.
    if (!porCampoHecho) {
      for (auto& m : porCampo) m.clear();
      auto clave = [](const char* campo, std::size_t ancho) {
        return std::string(plat::fieldView(campo, ancho).substr(0, 127));
      };
      for (int32_t i = 0; i < nl; ++i) {
        const TLineaAsig& l = LineasAsig[i];
        porCampo[0][clave(l.GRUP, sizeof l.GRUP)].push_back(i);
        porCampo[1][clave(l.PROF, sizeof l.PROF)].push_back(i);
        for (const auto& a : l.AULA) {
          std::vector<int32_t>& v = porCampo[2][clave(a, sizeof a)];
          if (v.empty() || v.back() != i) v.push_back(i);
        }
      }
      porCampoHecho = true;
    }
    static const std::vector<int32_t> ninguna;
    const auto it = porCampo[clase].find(std::string(texto));
    return it == porCampo[clase].end() ? ninguna : it->second;
  }
};
std::unique_ptr<Resumenes> resumenes;

bool Casa(const char* patron, const char* campo, std::size_t ancho) {
  // Otherwise only a CoincideCampo answer of 1 is a match.
  if (patron && patron[0] == '*' && patron[1] == 0) return true;  // "*" takes any text
  return CoincideCampo(patron, campo, ancho) == 1;
}

}  // namespace

// ---------------------------------------------------------------------------------

void AbreResumenes() {
  // From here ResumenPreferencias keeps grids per line and connection; they are made again only
  // when the number of lines changes.
  resumenes = std::make_unique<Resumenes>();
}

void CierraResumenes() {
  resumenes.reset();
}

void InvalidaIndicesPiezas() {
  // The next PiezasDeLinea builds the index again.
  gIndice.valido = false;
  ++versionIndices;
}

uint32_t VersionIndicesPiezas() {
  return versionIndices;
}

int HorasClase(int tipo, int indice) {
  // 1 group, 2 teacher, 3 room, anything else 0; the results are in half-hours.
  switch (tipo) {
    case 1:
      return HorasClaseGrupo(indice);
    case 2:
      return HorasClaseProfesor(indice);
    case 3:
      return HorasClaseAula(indice);
    default:
      return 0;
  }
}

int HorasClaseGrupo(int grupo) {
  return HorasClaseEntidad(grupo, MaxGrupos, &TLineaAsig::Grupo);
}

int HorasClaseAula(int aula) {
  return HorasClaseEntidad(aula, MaxAulas, &TLineaAsig::Aula);
}

int HorasClaseProfesor(int profesor) {
  int resultado = HorasClaseEntidad(profesor, MaxProfesores, &TLineaAsig::Profesor);
  if (!Profesores || !EnRango(profesor, MaxProfesores)) return resultado;
  // A teacher also gets his pool half-hours, found by his abbreviation.
  return resultado + MediasBolsaDe(plat::fieldView(Profesores[profesor].ABREV));
}

std::array<int, 10> MediasPuestosBolsa(int fila) {
  // Ten places per row; a row out of range, deleted or with no lines gives all zeros.
  std::array<int, 10> medias{};
  if (!EsIndiceValido(fila, FilasBolsa()) || AsigProfs[fila].id == Ninguno) return medias;
  const TAsigProf& ap = AsigProfs[fila];
  const std::vector<int32_t> lineas = LineasDeBolsa(fila);
  if (lineas.empty()) return medias;
  auto horas = [](int32_t l) {
    return HorasAMedias(Texto(LineasAsig[l].NHORAS, sizeof LineasAsig[l].NHORAS).c_str());
  };
  // The teacher of each place, and the teachers each line's sessions are given to.
  std::array<int32_t, 10> profesor;
  for (int k = 0; k < 10; ++k) {
    const std::string pr = Texto(ap.PR[k], sizeof ap.PR[k]);
    // An empty abbreviation or a missing teacher table leaves the place without a teacher.
    profesor[k] = pr.empty() || !Profesores ? Ninguno : BuscaEntidad(Profesores, pr.c_str(), -1);
  }
  std::vector<std::vector<int32_t>> elegidos(lineas.size());
  if (Sesiones)
    for (std::size_t j = 0; j < lineas.size(); ++j) {
      // elegidos[j] holds the distinct chosen teachers of line j's pieces.
      const auto [desde, hasta] = PiezasDeLinea(lineas[j]);
      for (const int32_t* p = desde; p != hasta; ++p) {
        const int32_t t = Sesiones[*p].ProfesorElegido;
        std::vector<int32_t>& v = elegidos[j];
        if (EsIndiceValido(t, MaxProfesores) && std::find(v.begin(), v.end(), t) == v.end())
          v.push_back(t);
      }
    }
  std::array<int, 10> resto{};
  // resto[k] is how many groups place k still takes.
  for (int k = 0; k < 10; ++k) resto[k] = profesor[k] == Ninguno ? 0 : GruposDePuesto(ap, k);
  // The lines chosen for a teacher are his, each counted once, on his first place; they
  // fill his places' groups in order.
  for (int k = 0; k < 10; ++k) {
    const int32_t t = profesor[k];
    // A teacher already seen on an earlier place is skipped: his chosen lines were counted there.
    if (t == Ninguno ||
        std::find(profesor.begin(), profesor.begin() + k, t) != profesor.begin() + k)
      continue;
    int suyas = 0;
    for (std::size_t j = 0; j < lineas.size(); ++j)
      if (std::find(elegidos[j].begin(), elegidos[j].end(), t) != elegidos[j].end()) {
        medias[static_cast<std::size_t>(k)] += horas(lineas[j]);
        ++suyas;
      }
    // His chosen lines use up the group counts of his places, first place first.
    for (int q = k; q < 10 && suyas > 0; ++q)
      if (profesor[q] == t) {
        const int toma = std::min(resto[q], suyas);
        resto[q] -= toma;
        suyas -= toma;
      }
  }
  // The groups not given yet: the lines nobody has been chosen for, in order, place by
  // place.
  std::size_t siguiente = 0;
  for (int k = 0; k < 10; ++k)
    for (; resto[k] > 0; --resto[k]) {
      while (siguiente < lineas.size() && !elegidos[siguiente].empty()) ++siguiente;
      // Once the lines run out, later places get nothing more. With places A and B taking 2 and 1
      // groups and three lines of 4 half-hours nobody is chosen for, A gets 8 and B 4; if B is
      // chosen on the first line, B gets 4 from it and A takes the other two.
      if (siguiente == lineas.size()) break;
      medias[static_cast<std::size_t>(k)] += horas(lineas[siguiente++]);
    }
  return medias;
}

int MediasBolsaDe(std::string_view abrev) {
  // An empty abbreviation gives 0.
  if (abrev.empty()) return 0;
  int total = 0;
  for (int32_t r = 0; r < FilasBolsa(); ++r) {
    const TAsigProf& ap = AsigProfs[r];
    if (ap.id == Ninguno) continue;
    bool suya = false;
    for (int k = 0; k < 10 && !suya; ++k) suya = plat::fieldView(ap.PR[k]) == abrev;
    if (!suya) continue;
    const std::array<int, 10> medias = MediasPuestosBolsa(r);
    for (int k = 0; k < 10; ++k)
      if (plat::fieldView(ap.PR[k]) == abrev) total += medias[static_cast<std::size_t>(k)];
  }
  return total;
}

int PonderacionGrupo(int grupo, int divisor) {
  // A divisor of 0 or less gives 1.
  if (divisor <= 0) return 1;
  const int32_t nl = LineasUsadas();
  const int32_t nn = NomAsigs ? Usados(NumNomAsigs, MaxNomAsigs) : 0;
  std::array<bool, MaxEntradasConexion> vista{};
  long long suma = 0;
  for (int32_t i = 0; i < nl; ++i) {
    const TLineaAsig& l = LineasAsig[i];
    if (l.Grupo != grupo || l.NomAsig < 0 || l.NomAsig >= nn) continue;
    // Each normal connection counts once, by its first line of the group.
    if (const int32_t n = ConexionNormal(l); n != Ninguno) {
      if (vista[n]) continue;
      vista[n] = true;
    }
    suma += static_cast<long long>(NomAsigs[l.NomAsig].POND) *
            HorasAMedias(Texto(l.NHORAS, sizeof l.NHORAS).c_str());
  }
  // The sum is divided with truncation and 1 is added: 25 with divisor 10 gives 3.
  return static_cast<int>(suma / divisor + 1);
}

int HorasAsigNivelCurso(const char* asig, const char* nivel, const char* curso) {
  if (!Grupos || !LineasAsig) return 0;
  // Null arguments read as empty text.
  const std::string_view a(asig ? asig : ""), nv(nivel ? nivel : ""), cu(curso ? curso : "");
  // The groups of that level and course by abbreviation, each with its first position:
  // the first group in order that has a line decides, and its first line gives the hours.
  std::unordered_map<std::string, int32_t> grupos;
  const int32_t ng = Usados(NumGrupos, MaxGrupos);
  for (int32_t g = 0; g < ng; ++g) {
    const TEntidad& e = Grupos[g];
    if (plat::fieldView(e.G.NIVEL) == nv && plat::fieldView(e.G.CURSO) == cu)
      grupos.emplace(Texto(e.ABREV, sizeof e.ABREV), g);
  }
  if (grupos.empty()) return 0;
  int32_t mejorGrupo = ng, mejorLinea = -1;
  const int32_t nl = LineasUsadas();
  for (int32_t i = 0; i < nl; ++i) {
    const TLineaAsig& l = LineasAsig[i];
    if (plat::fieldView(l.PROF) != "*" || plat::fieldView(l.ASIG) != a) continue;
    const auto it = grupos.find(Texto(l.GRUP, sizeof l.GRUP));
    // mejorGrupo starts at ng, so any matching group beats it; the strict comparison keeps the
    // first line of the winning group.
    if (it != grupos.end() && it->second < mejorGrupo) {
      mejorGrupo = it->second;
      mejorLinea = i;
    }
  }
  if (mejorLinea < 0) return 0;
  return HorasAMedias(Texto(LineasAsig[mejorLinea].NHORAS, 4).c_str());
}

void CuentaHuecos(const TEntidad* tabla, int indice, int& huecos, int& prohibidas,
                  int& noDeseadas) {
  // All three counts are set to 0 first, so an entity without a timetable gives zeros.
  huecos = prohibidas = noDeseadas = 0;
  const int32_t* ocupacion = Horario(tabla, indice, MaxEntidades(tabla));
  if (!ocupacion) return;
  const TEntidad& ent = tabla[indice];
  char cuadro[CeldasSemana];
  std::memset(cuadro, '.', sizeof cuadro);
  // The entity's grid plus its PREF condition marks which used cells are forbidden or not wanted.
  std::memcpy(cuadro, ent.CuadroHorario, SlotsSemana());
  CondicionACuadro(cuadro, ent.PREF, 1);

  const int dias = DiasSemana();
  if (dias == 0) return;
  const int medias = MediasDia();  // at most CeldasSemana once a day fits
  std::array<uint8_t, CeldasSemana> inicio{}, fin{};
  // inicio and fin mark where blocks of the day begin and end; a cut c in Cortes, in hours, starts
  // a block at half-hour 2c, and 2c equal to the day's length only ends the last block.
  inicio[0] = 1;
  fin[medias - 1] = 1;
  for (int32_t c : Cortes)
    if (c > 0 && 2 * c < medias + 1) {
      if (2 * c < medias) inicio[2 * c] = 1;
      fin[2 * c - 1] = 1;
    }
  for (int d = 0; d < dias; ++d) {
    int primera = medias + 1, ultima = -1, usadas = 0;
    for (int i = 0; i < medias; ++i) {
      if (inicio[i]) {
        primera = medias + 1;
        ultima = -1;
        usadas = 0;
      }
      const int celda = d * medias + i;
      if (ocupacion[celda] != -1) {
        ++usadas;
        primera = std::min(primera, i);
        ultima = std::max(ultima, i);
        // Characters are compared by code, so a cell above 'w' also counts as not wanted.
        if (cuadro[celda] > 'w') ++prohibidas;
        if (cuadro[celda] > 'o') ++noDeseadas;
      }
      // Gaps are the span minus the used cells: used cells 1, 2 and 5 of a block give 5 - 1 - 3 +
      // 1 = 2.
      if (fin[i] && ultima >= 0) huecos += ultima - primera - usadas + 1;
    }
  }
}

int GradoAlternancia(int pieza, int slot, int nivel) {
  const TSesion* s = pieza >= 0 ? Sesion(pieza) : nullptr;
  // 3 is returned whenever no grade applies.
  if (!s || !EsLineaReal(s->Linea)) return 3;
  const int32_t linea = s->Linea;
  const TLineaAsig& l = LineasAsig[linea];
  bool alt = false;
  for (int k = 0; k < kEntradasCondicion; ++k)
    if (l.PREF[4 * k] == 'T') alt = true;
  if (alt) nivel = 3;

  const int32_t* horario = HorarioPieza(*s);
  if (!horario) return 3;
  if (s->TIPO == 'G' || nivel <= 0) return 3;

  const TAuxLinea* aux = AuxLinea(linea);
  const int sesiones = aux ? aux->Total : 0;
  // Too few sessions for the days, or too few days, give 3.
  if (sesiones <= 1 || NumDias <= 2) return 3;
  if (NumDias == 3 && sesiones != 2) return 3;
  if (NumDias > 3 && NumDias - sesiones < 2) return 3;

  const bool avanzada = GeneracionAvanzada != 0;
  const int medias = MediasDia();
  const int dia = slot / medias;
  // With exactly two days to spare, placing on any day but the first gives 0 when no piece of the
  // line is placed yet (or exactly one in advanced generation).
  if (NumDias == sesiones + 2 && (avanzada || nivel >= 2)) {
    int colocadas = 0;
    const auto [desde, hasta] = PiezasDeLinea(linea);
    for (const int32_t* j = desde; j != hasta && colocadas < 2; ++j)
      if (Sesiones[*j].Posicion >= 0) ++colocadas;
    if (((!avanzada && colocadas == 0) || (avanzada && colocadas == 1)) && dia != 0) return 0;
  }

  // A day is taken when one of its cells holds a piece whose ring has a member of the
  // same subject and group.
  const int32_t asig = s->NomAsig, grupo = s->Grupo;
  auto anilloDeLaAsignatura = [&](int32_t j) {
    bool hallado = false;
    RecorreAnillo(j, [&](int m) {
      hallado = Sesiones[m].NomAsig == asig && Sesiones[m].Grupo == grupo;
      // The callback returns false once a member of the same subject and group is found.
      return !hallado;
    });
    return hallado;
  };
  const int dias = DiasSemana();
  auto ocupado = [&](int d) {
    if (d < 0 || d >= dias) return false;
    int32_t anterior = -1;
    for (int i = 0; i < medias; ++i) {
      const int32_t j = horario[d * medias + i];
      // A piece spanning several consecutive cells is tested once, through anterior.
      if (j < 0 || j == anterior || !EnRango(j, MaxSesiones)) continue;
      anterior = j;
      if (anilloDeLaAsignatura(j)) return true;
    }
    return false;
  };
  const bool p1 = ocupado(dia - 1), p2 = ocupado(dia - 2);
  const bool n1 = ocupado(dia + 1), n2 = ocupado(dia + 2);
  // Three in a row means two days on one side are taken, or the days on both sides are.
  const bool tresSeguidos = (p1 && p2) || (n1 && n2) || (p1 && n1);
  // Advanced generation grades 0 for three in a row, 1 for a taken neighbour day, 2 otherwise;
  // level 2 or more gives 0 with a taken neighbour, else 3.
  if (avanzada && !alt) return tresSeguidos ? 0 : (p1 || n1) ? 1 : 2;
  if (nivel >= 2) return (p1 || n1) ? 0 : 3;
  return tresSeguidos ? 0 : 1;
}

int FaltasCondicion(const int32_t* horario, const char* codigo, int slot, char nivel) {
  if (!horario) return 0;
  // Any cell not holding -1 counts as used.
  return Faltas(codigo, slot, nivel, [&](int c) { return horario[c] != -1; });
}

bool HayFaltasCondicion(const int32_t* horario, const char* codigo, int slot, char nivel) {
  if (!horario) return false;
  // Stops counting as soon as a shortfall is certain; only whether there is one matters.
  return Faltas(
             codigo, slot, nivel, [&](int c) { return horario[c] != -1; }, true) > 0;
}

bool HayFaltasCondicionSesion(int pieza, const char* codigo, int slot, char nivel) {
  const TSesion* s = pieza >= 0 ? Sesion(pieza) : nullptr;
  if (!s) return false;
  const int32_t* horario = HorarioPieza(*s);
  if (!horario) return false;
  const int32_t linea = s->Linea;
  // Only cells holding pieces of the same line count as used, so other lines' pieces leave the
  // condition met.
  return Faltas(
             codigo, slot, nivel,
             [&](int c) {
               const int32_t j = horario[c];
               return EnRango(j, MaxSesiones) && Sesiones[j].Linea == linea;
             },
             true) > 0;
}

int FaltasCondicionSesion(int pieza, const char* codigo, int slot, char nivel) {
  const TSesion* s = pieza >= 0 ? Sesion(pieza) : nullptr;
  if (!s) return 0;
  const int32_t* horario = HorarioPieza(*s);
  if (!horario) return 0;
  const int32_t linea = s->Linea;
  return Faltas(codigo, slot, nivel, [&](int c) {
    const int32_t j = horario[c];
    return EnRango(j, MaxSesiones) && Sesiones[j].Linea == linea;
  });
}

int FaltasCondicionSemana(const int32_t* horario, const char* codigo) {
  // Unlike Faltas, every entry adds to the total and neither level nor slot is looked at.
  if (!horario || !codigo) return 0;
  auto usada = [&](int c) { return horario[c] != -1; };
  const int dias = DiasSemana();
  int total = 0;
  for (int k = 0; k < kEntradasCondicion; ++k) {
    const char* e = codigo + 4 * k;
    const char dia = e[0], tipo = e[1];
    if (EsDiaNumero(dia)) {
      int libres = 0;
      for (int d = 0; d < dias; ++d)
        if (RangoLibre(d, Valor(e[2]), Valor(e[3]), usada)) ++libres;
      // A digit entry adds the number of days asked minus the free days found.
      total += (dia - '0') - libres;
    } else if (tipo == 'I' && k + 1 < kEntradasCondicion && codigo[4 * (k + 1) + 1] == 'i') {
      const char* e2 = codigo + 4 * (k + 1);
      auto ocupados = [&](int d1, int d2) {
        return !RangoLibre(d1, Valor(e[2]), Valor(e[3]), usada) +
               !RangoLibre(d2, Valor(e2[2]), Valor(e2[3]), usada);
      };
      if (dia == '@' || e2[0] == '@') {
        // With '@' the taken ranges are counted over every day.
        for (int d = 0; d < dias; ++d) total += ocupados(d, d);
      } else {
        total += ocupados(DiaLetra(dia), DiaLetra(e2[0]));
      }
    } else if (tipo == 'B') {
      const int segmentos = NumSegmentos();
      int n = Valor(e[2]);
      if (n > segmentos) n = segmentos - 1;
      std::array<int, 7> libres;
      // Each of the 7 days starts with all segments free and loses the ones taken on the days the
      // entry names.
      libres.fill(segmentos);
      auto pierde = [&](int d) {
        if (d < 0 || d >= dias) return;
        libres[d] -= segmentos - SegmentosLibres(d, usada);
      };
      if (dia == '@')
        for (int d = 0; d < dias; ++d) pierde(d);
      else
        pierde(DiaLetra(dia));
      for (int d = 0; d < 7; ++d) total += n - libres[d];
    }
  }
  // The sum is clamped at 0.
  return total < 0 ? 0 : total;
}

void SumaResumen(const char* cuadro, TResumenHora* contadores) {
  if (!cuadro || !contadores) return;
  // With 12 half-hours a day, horas is 6 and day 1 hour 2 reads cells 16 and 17 into record 8;
  // contadores must hold that many records per day.
  const int medias = MediasDia(), horas = medias / 2;
  auto libre = [](char c) { return c == '.' || c == 'a' || c == 'd' || c == 'o' || c == 'p'; };
  auto prohibida = [](char c) { return c == 'x' || c == 'z'; };
  const int dias = DiasSemana();
  for (int d = 0; d < dias; ++d)
    for (int h = 0; h < horas; ++h) {
      TResumenHora& r = contadores[d * horas + h];
      const char a = cuadro[d * medias + 2 * h], b = cuadro[d * medias + 2 * h + 1];
      if (libre(a)) ++r.LibresPrimera;
      if (prohibida(a)) ++r.ProhibidasPrimera;
      if (libre(b)) ++r.LibresSegunda;
      if (prohibida(b)) ++r.ProhibidasSegunda;
    }
}

void CuadroResumenLinea(int linea, const char* grupo, const char* profesor, const char* aula,
                        char* cuadro, uint8_t* hechas) {
  // Nothing is drawn without a grid or for a line outside the table.
  if (!cuadro || !EsLineaReal(linea)) return;
  std::vector<int32_t> otras;
  if (const int32_t n = ConexionNormal(LineasAsig[linea]); n != Ninguno) {
    const int32_t nl = LineasUsadas();
    for (int32_t i = 0; i < nl; ++i)
      if (LineasAsig[i].NCON == n) otras.push_back(i);
  }
  CuadroResumen(linea, grupo, profesor, aula, cuadro, hechas, otras.data(),
                otras.data() + otras.size());
}

void ResumenPreferencias(const char* asig, const char* grupo, const char* profesor,
                         const char* aula, int tipo, TResumenHora* contadores) {
  if (!contadores) return;
  // The summary tab shows " - Trabajando . . ." around the count; the data checks, which
  // count once per group, teacher and room, show their own.
  const int registros = std::min(DiasSemana() * (MediasDia() / 2), HorasSemanaMax);
  // Only the records that the week fills are reset.
  for (int i = 0; i < registros; ++i) contadores[i] = TResumenHora{};

  if (tipo == 0) {
    const int32_t nl = LineasUsadas();
    // hechas makes each line and each connection grid count once.
    std::vector<uint8_t> hechas(nl > 0 ? nl : 1, 0);
    if (resumenes && resumenes->nl != nl) resumenes->Prepara(nl);
    std::unique_ptr<LineasPorConexion> propias;
    if (!resumenes) propias = std::make_unique<LineasPorConexion>(nl);
    const LineasPorConexion& conexiones = resumenes ? *resumenes->conexiones : *propias;
    char cuadro[CeldasSemana];
    // The patterns are read once for every line.
    const TPatronCampo pAsig(asig), pProfesor(profesor), pGrupo(grupo), pAula(aula);
    // With the summaries open, a group, teacher or room named without "*" leaves only the
    // lines whose field reads so: the others would not match it.
    const std::vector<int32_t>* solo = nullptr;
    // Only the first literal among group, teacher and room, in that order, narrows the lines; all
    // patterns are still checked per line. The list ascends, so lines are met in index order as in
    // the full walk.
    if (resumenes) {
      if (pGrupo.Literal())
        solo = &resumenes->LineasCon(0, pGrupo.Texto());
      else if (pProfesor.Literal())
        solo = &resumenes->LineasCon(1, pProfesor.Texto());
      else if (pAula.Literal())
        solo = &resumenes->LineasCon(2, pAula.Texto());
    }
    const int32_t cuantas = solo ? static_cast<int32_t>(solo->size()) : nl;
    for (int32_t k = 0; k < cuantas; ++k) {
      const int32_t i = solo ? (*solo)[static_cast<std::size_t>(k)] : k;
      const TLineaAsig& l = LineasAsig[i];
      if (hechas[i] || l.id == Ninguno) continue;
      if (!pAsig.Casa(l.ASIG, sizeof l.ASIG) || !pProfesor.Casa(l.PROF, sizeof l.PROF) ||
          !pGrupo.Casa(l.GRUP, sizeof l.GRUP))
        continue;
      bool aulaCasa = false;
      for (const auto& a : l.AULA) aulaCasa = aulaCasa || pAula.Casa(a, sizeof a);
      // A line counts when any of its room entries matches.
      if (!aulaCasa) continue;
      const int32_t n = ConexionNormal(l);
      const int32_t* otras = conexiones.lineas.data();
      const int32_t desde = n != Ninguno ? conexiones.inicio[n] : 0;
      const int32_t hasta = n != Ninguno ? conexiones.inicio[n + 1] : 0;
      if (resumenes) {
        // The grid is the line's, or its connection's: made once while the summaries
        // are open. The lines it stands for are marked as CuadroResumen marks them.
        SumaResumen(resumenes->Cuadro(i, n, otras + desde, otras + hasta), contadores);
        if (n == Ninguno) {
          hechas[i] = 1;
        } else {
          for (const int32_t* k = otras + desde; k != otras + hasta; ++k) {
            const TLineaAsig& lk = LineasAsig[*k];
            if (CasaEntidad(profesor, Profesores, lk.Profesor, MaxProfesores) &&
                CasaEntidad(grupo, Grupos, lk.Grupo, MaxGrupos) &&
                CasaEntidad(aula, Aulas, lk.Aula, MaxAulas))
              hechas[*k] = 1;
          }
        }
        continue;
      }
      // Without open summaries each grid is drawn afresh and marks its own lines.
      CuadroResumen(i, grupo, profesor, aula, cuadro, hechas.data(), otras + desde, otras + hasta);
      SumaResumen(cuadro, contadores);
    }
    return;
  }

  // A tipo outside 1..3 leaves the records reset and empty.
  const TEntidad* tabla = tipo == 1 ? Grupos : tipo == 2 ? Profesores : tipo == 3 ? Aulas : nullptr;
  const char* patron = tipo == 1 ? grupo : tipo == 2 ? profesor : aula;
  if (!tabla) return;
  const int32_t n = NumEntidades(tabla);
  for (int32_t i = 0; i < n; ++i)
    if (tabla[i].id != Ninguno && Casa(patron, tabla[i].ABREV, sizeof tabla[i].ABREV))
      SumaResumen(tabla[i].CuadroHorario, contadores);
}

namespace {

// A slot the teacher can be given a class in: free, preferred or of a condition.
bool SlotAbierto(char c) {
  // Digits are condition cells.
  return c == '.' || c == 'p' || c == 'o' || c == 'a' || c == 'd' || (c >= '1' && c <= '9');
}

// The teacher a placed piece occupies: the one reassigned, else its own, else the one
// chosen for a "*" line.
int32_t ProfesorDePieza(const TSesion& s) {
  // Each candidate is checked against the teacher table's capacity.
  for (int32_t t : {s.ProfesorReasignado, s.Profesor, s.ProfesorElegido})
    if (EsIndiceValido(t, MaxProfesores)) return t;
  return Ninguno;
}

}  // namespace

int MediasAdmitidasProfesor(int profesor) {
  // -1 means no limit can be given: no table, a teacher outside those in use, or MAXIMO 0 or less.
  if (!Profesores || !EsIndiceValido(profesor, Usados(NumProfesores, MaxProfesores))) return -1;
  const TEntidad& p = Profesores[profesor];
  if (p.MAXIMO <= 0) return -1;
  const int medias = NumHoras * 2;
  const long long tope = 2LL * p.MAXIMO;
  long long total = 0;
  for (int d = 0; d < NumDias; ++d) {
    long long abiertas = 0;
    for (int c = d * medias; c < (d + 1) * medias && c < SlotsSemana(); ++c)
      if (SlotAbierto(p.CuadroHorario[c])) ++abiertas;
    // A day's open half-hours are capped at twice MAXIMO: MAXIMO 3 and 8 open half-hours give 6.
    total += std::min(abiertas, tope);
  }
  // The total is capped at INT32_MAX.
  return static_cast<int>(std::min<long long>(total, INT32_MAX));
}

std::vector<int> MediasColocadasPorDia(int profesor) {
  // One entry per day, all 0 when there are no pieces or no hours.
  std::vector<int> dias(static_cast<std::size_t>(std::max(NumDias, 0)), 0);
  if (!Sesiones || NumHoras <= 0) return dias;
  const int medias = NumHoras * 2;
  const int semana = SlotsSemana();
  // A half-hour he teaches two groups at once (a session shared by both) is one half-hour
  // of his day: the slots are marked, then counted.
  std::vector<char> ocupada(static_cast<std::size_t>(std::max(semana, 0)), 0);
  for (int32_t i = 0; i <= std::min(UltimaSesion, MaxSesiones - 1); ++i) {
    const TSesion& s = Sesiones[i];
    if (s.Posicion < 0 || s.Posicion >= semana || s.TIPO == 'G' || ProfesorDePieza(s) != profesor)
      continue;
    const int dia = s.Posicion / medias;
    // A piece stays inside its day.
    const int fin = std::min({s.Posicion + std::max<int>(s.Longitud, 1), (dia + 1) * medias, semana});
    for (int c = s.Posicion; c < fin; ++c) ocupada[static_cast<std::size_t>(c)] = 1;
  }
  for (int c = 0; c < semana; ++c)
    if (ocupada[static_cast<std::size_t>(c)] && c / medias < NumDias)
      ++dias[static_cast<std::size_t>(c / medias)];
  return dias;
}

std::string TextoHorasDeMedias(int medias) {
  // 7 gives "3,5" and 8 gives "4", with a comma as decimal mark.
  std::string texto = std::to_string(medias / 2);
  if (medias % 2 != 0) texto += ",5";
  return texto;
}
