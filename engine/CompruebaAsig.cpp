/*
 * Checks every subject line in use and adds one error row per fault to the errors table under the
 * "ASIG" section, naming each line by the number its row has in the subject-lines grid.
 * CompruebaAsig first sets those numbers through NumeraLineas (from LineasEnOrdenAsig, which reads
 * the table with a cursor of its own), then sets NumLineasAsig, and only then runs
 * CompruebaFilaAsig on each slot, because the cross-line tests walk that count and the messages
 * read the stored row numbers. Session totals are kept in half-hours. The grid's filter is
 * afterwards kept or dropped, depending on whether it shows a line at fault.
 */
#include "engine/CompruebaAsig.h"

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DatosComunes.h"
#include "engine/Error.h"
#include "files/modulo.h"
#include "model/AsignaClav.h"
#include "model/Modelo.h"
#include "model/Utilidades.h"
#include "platform/FixedText.h"
#include "platform/Table.h"

namespace {

// The tag of this section: every error added here carries it, and FaltaEnElFiltro picks this run's
// rows out of the errors table by matching it in TABLA.
constexpr const char* kTabla = "ASIG";

template <std::size_t N>
std::string Texto(const char (&campo)[N]) {
  // Reads the whole fixed-width field, all N characters, as plat::fieldView delimits it, into a
  // string for comparison and lookup.
  return std::string(plat::fieldView(campo, N));
}

// Only Ninguno means unset, so a typed 0 counts as set: an NCON of 0 then fails the 1..999 range
// test instead of being ignored.
bool Puesto(int32_t v) {
  return v != Ninguno;
}

bool Contiene(const std::string& t, char c) {
  return t.find(c) != std::string::npos;
}

// The elements of a session pattern, as ElementoPatron reads them, up to the first that
// ends it.
std::vector<int> Elementos(const std::string& patron) {
  std::vector<int> r;
  // The walk has no bound of its own: it stops at the first element ElementoPatron reports as 0.
  for (int k = 0;; ++k) {
    const int e = ElementoPatron(patron.c_str(), k);
    if (e == 0) return r;
    r.push_back(e);
  }
}

bool EsLongitud(int e) {
  // Anything other than the three structure marks is taken as a length and added by TotalConexion
  // as it stands.
  return e != '(' && e != ')' && e != '.';
}

// Sum of the lengths (in half-hours) of the sessions of a connected-sessions pattern.
int TotalConexion(const std::string& sesicon) {
  int total = 0;
  for (int e : Elementos(sesicon))
    if (EsLongitud(e)) total += e;
  return total;
}

int ValorDigito(char c) {
  // A digit character in hours becomes half-hours, for example '3' gives 6.
  return 2 * (c - '0');
}

// Hours of SESI in half-hours, character by character.
int TotalSesiones(const std::string& sesi) {
  int total = 0;
  // The half sign adds one half-hour to the digit before it: "1½" gives 2 + 1 = 3 half-hours, and
  // "0½" gives 1.
  for (char c : sesi) total += c == SignoMedio ? 1 : ValorDigito(c);
  return total;
}

// Hours of SESICON in half-hours; ".", "(" and ")" add nothing.
int TotalSesionesConexion(const std::string& sesicon) {
  int total = 0;
  for (char c : sesicon) {
    // For example "(2.1)" gives 4 + 2 = 6: the brackets and the dot add nothing.
    if (c == '.' || c == '(' || c == ')') continue;
    total += c == SignoMedio ? 1 : ValorDigito(c);
  }
  return total;
}

// The lines in use that the tests against other lines walk.
int32_t LineasEnUso() {
  // Null LineasAsig gives 0. Otherwise the result is one past the highest slot with an id, so
  // empty slots inside that span are still walked, and CompruebaFilaAsig and AlgunaLinea skip
  // them.
  if (!LineasAsig) return 0;
  int32_t n = 0;
  for (int32_t i = 0; i < MaxLineasAsig; ++i)
    if (LineasAsig[i].id != Ninguno) n = i + 1;
  return n;
}

template <class F>
bool AlgunaLinea(F&& cumple) {
  // Walks only up to NumLineasAsig, so it relies on CompruebaAsig having set that count first, and
  // it stops at the first line that matches.
  for (int32_t j = 0; j < NumLineasAsig; ++j)
    if (LineasAsig[j].id != Ninguno && cumple(j, LineasAsig[j])) return true;
  return false;
}

template <class... Valores>
void Falta(int32_t linea, int32_t item, std::string_view clave, std::string_view defecto,
           Valores... valores) {
  // Every error of this file goes through here, so all of them land under kTabla with the line's
  // zero-based row and the item passed.
  AnadeFalta(kTabla, linea, item, clave, defecto, valores...);
}

// Numbers the work records as the subject-lines grid numbers its rows (LineasEnOrdenAsig):
// the Nº each error names is the one the grid shows, whichever tab is in sight and
// whatever order another tab's lines panel left in the table's N.
void NumeraLineas() {
  // Nothing is numbered without the data module or the auxiliary line records; lines named by no
  // row keep the Fila they had.
  if (!DataMod || !AuxLineas) return;
  const std::vector<int32_t> ids = LineasEnOrdenAsig();
  // A line that two rows name goes by the first.
  for (std::size_t k = ids.size(); k-- > 0;)
    if (TAuxLinea* aux = ids[k] != Ninguno ? AuxLinea(ids[k]) : nullptr)
      aux->Fila = static_cast<int32_t>(k) + 1;
}

// Whether a line that the rows of the errors table from `desde` on name is one of the rows
// the subject lines' filter shows (the lines are named by their row in the whole table).
bool FaltaEnElFiltro(plat::Cursor& errores, int desde) {
  plat::Cursor& asig = DataMod->TablaAsig;
  // False when the subject table is closed, unfiltered or has no auxiliary records, and then the
  // caller drops the filter.
  if (!asig.isOpen() || !asig.filtered() || !AuxLineas) return false;
  std::vector<bool> falta;
  // Only rows from desde on are read, which are the errors added by this run. LINEA holds the
  // zero-based row, so a stored 4 marks grid row 5.
  for (int p = desde; p < errores.recordCount(); ++p) {
    const plat::RecordView r = errores.row(p);
    if (r.field("TABLA").asString() != kTabla) continue;
    const long long fila = r.field("LINEA").asInt() + 1LL;
    if (fila < 1 || fila > MaxLineasAsig) continue;
    if (falta.size() <= static_cast<std::size_t>(fila))
      falta.resize(static_cast<std::size_t>(fila) + 1);
    falta[static_cast<std::size_t>(fila)] = true;
  }
  // True as soon as a row the cursor yields belongs to a line whose Fila was marked; for example,
  // the line with Fila 5 matches the error stored with LINEA 4.
  for (int p = 0; p < asig.recordCount(); ++p) {
    const long long id = asig.row(p).field("ID").asInt();
    const TAuxLinea* aux = id >= 0 && id < MaxLineasAsig ? AuxLinea(static_cast<int>(id)) : nullptr;
    if (aux && aux->Fila > 0 && static_cast<std::size_t>(aux->Fila) < falta.size() &&
        falta[static_cast<std::size_t>(aux->Fila)])
      return true;
  }
  return false;
}

// With an error in the subject lines the data window's filter goes: the rows shown
// unfiltered, in their sort order, renumbered. The row the user was on stays the current
// one (it is, as a rule, the line just typed into and now at fault).
void QuitaFiltroAsig(ServicioMarcoDatos& s) {
  // The quick filter is emptied and hidden in every case; the rest runs only when the subject grid
  // is current and filtered, or the structure grid is current.
  s.VaciaFiltroRapido();
  s.MuestraFiltroRapido(false);
  plat::Cursor& asig = DataMod->TablaAsig;
  plat::Cursor* actual = s.TablaActual();
  const bool enAsig = actual == &asig;
  const bool enEstruct = actual == &DataMod->TablaAsigEstruct;
  if (!((enAsig && asig.filtered()) || enEstruct)) return;
  // The current row is saved before the filter goes, and only when the subject grid is current and
  // has rows, so it can be reached again once the rows move.
  const plat::Bookmark fila = enAsig && asig.recordCount() > 0 ? asig.bookmark() : plat::Bookmark();
  s.LimpiaDialogoFiltro();
  asig.setFiltered(false);
  s.ActivaComandosFiltro(false);
  s.MuestraFiltroRapido(false);
  // The sort index is set before Renumerar so the new numbers follow CampoOrdenAsig. With the
  // structure grid current, the subject grid is made current just for the renumbering and then
  // switched back.
  asig.setIndexName(CampoOrdenAsig);
  if (enEstruct) s.PonTablaActual(&asig);
  s.Renumerar();
  if (enEstruct) s.PonTablaActual(&DataMod->TablaAsigEstruct);
  if (fila.valid()) asig.gotoBookmark(fila);
}

}  // namespace

std::vector<int32_t> LineasEnOrdenAsig() {
  std::vector<int32_t> ids;
  if (!DataMod) return ids;
  plat::Cursor& asig = DataMod->TablaAsig;
  // Pending edits in both grids are written first, so the separate cursor reads the values just
  // typed.
  if (DataMod->TablaAsigEstruct.isOpen()) VuelcaEdicion(DataMod->TablaAsigEstruct);
  if (asig.isOpen()) VuelcaEdicion(asig);
  // A cursor of its own sees every row, whatever filter or order the grids have, and
  // leaves them where they are.
  plat::Cursor porRuta;
  plat::Cursor porNombre(DataMod->Database, "ASIG");
  // The separate cursor opens the same file as the grid when the grid is open, and otherwise opens
  // the "ASIG" table by name in the database.
  if (asig.isOpen()) porRuta.setTablePath(asig.filePath());
  plat::Cursor& todas = asig.isOpen() ? porRuta : porNombre;
  // The grid's index definitions are copied so that CampoOrdenAsig can be selected on the separate
  // cursor.
  for (const plat::IndexDef& d : asig.indexDefs()) todas.addIndexDef(d);
  // A cursor that fails to open gives an empty list, and so does a missing data module.
  if (!todas.open()) return ids;
  todas.setIndexName(CampoOrdenAsig);  // a field without a tag keeps the file's order
  // Every row takes its place, one that names no line too: the grid counts it.
  for (int p = 0; p < todas.recordCount(); ++p) {
    const plat::FieldReader id = todas.row(p).field("ID");
    const bool linea = id.exists() && !id.isNull() && EnRango(id.asInt(), MaxLineasAsig);
    // Rows without a valid ID still take a place as Ninguno, so a position k always matches grid
    // row k + 1.
    ids.push_back(linea ? static_cast<int32_t>(id.asInt()) : Ninguno);
  }
  return ids;
}

int32_t NumeroLineaAsig(int32_t id) {
  // The result is the 1-based number of the first row naming the id, or 0 when the id is out of
  // range or absent; each call reads the whole table again.
  if (!EnRango(id, MaxLineasAsig)) return 0;
  const std::vector<int32_t> ids = LineasEnOrdenAsig();
  for (std::size_t k = 0; k < ids.size(); ++k)
    if (ids[k] == id) return static_cast<int32_t>(k) + 1;
  return 0;
}

int32_t LineaDeNumeroAsig(int32_t n) {
  // The reverse lookup: Ninguno for an n outside 1..row count, and for a row that names no line.
  const std::vector<int32_t> ids = LineasEnOrdenAsig();
  return n >= 1 && static_cast<std::size_t>(n) <= ids.size() ? ids[static_cast<std::size_t>(n - 1)]
                                                             : Ninguno;
}

bool SesionesConexionCuadran(const char* sesicon, const char* sesi) {
  // A null pattern is treated as empty, and an empty SESICON always passes.
  const std::string c = sesicon ? sesicon : "";
  const std::string s = sesi ? sesi : "";
  std::vector<bool> usadoC(c.size(), false), usadoS(s.size(), false);

  // Half-hour sessions first: a digit and its half sign against the same pair of SESI.
  for (std::size_t p = 1; p < c.size(); ++p) {
    if (c[p] != SignoMedio) continue;
    for (std::size_t q = 1; q < s.size(); ++q) {
      if (s[q] != SignoMedio || s[q - 1] != c[p - 1] || usadoS[q] || usadoS[q - 1]) continue;
      usadoC[p - 1] = usadoC[p] = usadoS[q - 1] = usadoS[q] = true;
      break;
    }
  }
  // Then whole-hour sessions against any digit of SESI still free.
  for (std::size_t p = 0; p < c.size(); ++p) {
    if (usadoC[p] || c[p] < '0' || c[p] > '9') continue;
    for (std::size_t q = 0; q < s.size(); ++q) {
      if (usadoS[q] || s[q] != c[p]) continue;
      usadoC[p] = usadoS[q] = true;
      break;
    }
  }
  // Sessions of SESI left over are allowed. For example SESICON "1½" against SESI "1" leaves "½"
  // unmatched and fails, while "(2)1" against "21" passes.
  for (std::size_t p = 0; p < c.size(); ++p)
    if (!usadoC[p] && c[p] != '.' && c[p] != '(' && c[p] != ')') return false;
  return true;
}

void CompruebaAsig() {
  // With no windows active nothing is checked and no section is added.
  if (!VentanasActivas) return;
  // RecorriendoTablas stays at 1 for the whole run and goes back to 0 at the end.
  if (DataMod) DataMod->RecorriendoTablas = 1;

  NumeraLineas();

  ErrorEnLineasAsig = 0;
  plat::Cursor* errores = nullptr;
  if (DataMod) {
    errores = &DataMod->TablaErrores;
    // The errors table's controls stay off while rows are added and are turned back on at the end.
    errores->disableControls();
  }
  // This is the error count before this run, so FaltaEnElFiltro looks only at the errors this run
  // adds.
  const int desde = errores && errores->isOpen() ? errores->recordCount() : 0;
  AnadeSeccionError(TextoDeMensaje("SErrAsig", "EN ASIGNATURAS"), kTabla);

  // This count must be set before the loop, because AlgunaLinea walks up to NumLineasAsig inside
  // each row check.
  NumLineasAsig = LineasEnUso();
  for (int32_t slot = 0; slot < NumLineasAsig; ++slot) CompruebaFilaAsig(slot);

  ServicioMarcoDatos* s = ServicioDatos();
  if (s) {
    s->MuestraFiltroRapido(true);
    s->ActivaComandosFiltro(true);
  }
  // A filter that shows a line at fault stays: the user mends the line where it is. One
  // that hides every such line goes, so that the lines the list names can be reached.
  if (ErrorEnLineasAsig == 1 && s && DataMod) {
    if (errores && FaltaEnElFiltro(*errores, desde))
      s->MuestraFiltroRapido(false);
    else
      QuitaFiltroAsig(*s);
  }

  if (errores) errores->enableControls();
  if (DataMod) DataMod->RecorriendoTablas = 0;
}

void CompruebaFilaAsig(int slot) {
  TLineaAsig* pl = LineaAsig(slot);
  // An empty or unreadable slot gets no checks.
  if (!pl || pl->id == Ninguno) return;
  TLineaAsig& l = *pl;
  const TAuxLinea* aux = AuxLinea(slot);
  // The zero-based grid row. A line without an auxiliary record, or with Fila 0, gets -1, and its
  // messages show number 0.
  const int32_t linea = (aux ? aux->Fila : 0) - 1;
  const int32_t n = linea + 1;  // the number the messages show
  // The flexible-level total below is compared with Columnas directly when half hours are in use,
  // and halved otherwise.
  const int divisor = UsarMediasHoras ? 1 : 2;

  // The trimming is written into the record itself, so the check also leaves these fields without
  // blanks; ACTIV and NHORAS are read as they are.
  QuitaBlancosCampo(l.ASIG);
  QuitaBlancosCampo(l.GRUP);
  QuitaBlancosCampo(l.PROF);
  for (auto& aula : l.AULA) QuitaBlancosCampo(aula);
  QuitaBlancosCampo(l.SESI);
  QuitaBlancosCampo(l.SESICON);

  const std::string asig = Texto(l.ASIG);
  const std::string activ = Texto(l.ACTIV);
  const std::string grup = Texto(l.GRUP);
  const std::string prof = Texto(l.PROF);
  const std::string nhoras = Texto(l.NHORAS);
  const std::string sesi = Texto(l.SESI);
  const std::string sesicon = Texto(l.SESICON);
  const int32_t ncon = l.NCON, nconflex = l.NCONFLEX, nivelcon = l.NIVELCON;

  // Names, group, teacher, rooms.
  if (BuscaNomAsig(asig.c_str(), -1) == Ninguno)
    Falta(linea, 0, "SErrAsigDesc", "Asignatura desconocida en l\xEDnea n\xBA %d", n);
  if (!activ.empty()) {
    // The activity must name a known subject whose ACTIV flag is nonzero.
    const int32_t a = BuscaNomAsig(activ.c_str(), -1);
    if (!EsIndiceValido(a, MaxNomAsigs) || NomAsigs[a].ACTIV == 0)
      Falta(linea, 0, "SErrActivDesc", "Actividad desconocida en l\xEDnea n\xBA %d", n);
  }
  if (!grup.empty() && BuscaEntidad(Grupos, grup.c_str(), -1) == Ninguno)
    Falta(linea, 1, "SErrGrupDesc", "Grupo desconocido en l\xEDnea n\xBA %d", n);
  if (!prof.empty() && BuscaEntidad(Profesores, prof.c_str(), -1) == Ninguno)
    Falta(linea, 2, "SErrProfDesc", "Profesor desconocido en l\xEDnea n\xBA %d", n);
  // Any "*" in a teacher of two or more characters, such as "P*", is refused; a lone "*" passes
  // this test.
  if (Contiene(prof, '*') && prof.size() >= 2)
    Falta(linea, 2, "SErrProfIndet",
          "Profesor indeterminado (prohibido 'P*' p.ej.) en l\xEDnea n\xBA %d", n);
  if (prof == "*" && grup.empty())
    Falta(linea, 2, "SErrProfIndet2", "Profesor indeterminado y sin grupo en l\xEDnea n\xBA %d", n);
  if (Contiene(grup, '*'))
    Falta(linea, 2, "SErrGrupIndet",
          "Grupo indeterminado (prohibido 'G*' p.ej.) en l\xEDnea n\xBA %d", n);
  for (const auto& campo : l.AULA) {
    const std::string aula = Texto(campo);
    if (!aula.empty() && BuscaEntidad(Aulas, aula.c_str(), -1) == Ninguno)
      Falta(linea, 3, "SErrAulaDesc", "Aula desconocida en l\xEDnea n\xBA %d", n);
  }

  // Hours and sessions.
  const int h = HorasAMedias(nhoras.c_str());
  // h is in the half-hours TotalSesiones counts, so the cap is every half-hour of the week: with 5
  // days of 6 hours, up to 60.
  if (h < 1 || h > NumDias * NumHoras * 2)
    Falta(linea, 4, "SErrNHIncorr", "N\xBA de horas incorrecto en l\xEDnea n\xBA %d", n);
  // A half sign at the start, as in "½1", or two in a row, as in "1½½", has no digit before it.
  bool medioSinNumero = !sesi.empty() && sesi[0] == SignoMedio;
  for (std::size_t k = 0; k + 1 < sesi.size(); ++k)
    if (sesi[k] == SignoMedio && sesi[k + 1] == SignoMedio) medioSinNumero = true;
  if (medioSinNumero)
    Falta(linea, 4, "SErrAntesDe",
          "En sesiones. Antes del '\xBD' debe haber un n\xFAmero (0,1,2..)");
  if (TotalSesiones(sesi) != h)
    Falta(linea, 5, "SErrTotSes",
          "Total de sesiones diferente de n\xBA de horas. L\xEDnea n\xBA %d", n);
  if (Elementos(sesi).size() > static_cast<std::size_t>(MaxElementosPatron))
    Falta(linea, 5, "SErrDemaSes", "Demasiadas sesiones (m\xE1s de 14) en l\xEDnea n\xBA %d", n);
  // Only 0, blank, 'G' and 'B' are accepted as the type.
  if (l.TIPO != 0 && l.TIPO != ' ' && l.TIPO != 'G' && l.TIPO != 'B')
    Falta(linea, 6, "SErrTipoIncorr", "Tipo incorrecto (' ' o 'G' o 'B') en l\xEDnea n\xBA %d", n);

  // Connection numbers and levels.
  if (Puesto(ncon) && (ncon < 1 || ncon > 999))
    Falta(linea, 8, "SErrNConIncorr",
          "N\xBA de conexi\xF3n incorrecto (n\xBA con<1 o n\xBA con>999) en l\xEDnea n\xBA %d", n);
  if (Puesto(nconflex) && (nconflex < 1 || nconflex > 999))
    Falta(linea, 8, "SErrNConFlexIncorr",
          "N\xBA de conexi\xF3n flexible incorrecto (n\xBA con<1 o n\xBA con>999) en l\xEDnea "
          "n\xBA %d",
          n);
  if (Puesto(nivelcon) && (nivelcon < 0 || nivelcon > MaxNivelConexion))
    Falta(linea, 8, "SErrNivConIncorr",
          "Nivel de conexi\xF3n incorrecto (nivel<1 o nivel>5) en l\xEDnea n\xBA %d", n);
  if (Puesto(nivelcon) && !Puesto(nconflex))
    Falta(linea, 8, "SErrNivSinNconF",
          "Hay nivel de conexi\xF3n sin n\xBA de conexi\xF3n flexible en l\xEDnea n\xBA %d", n);
  if (!Puesto(nivelcon) && Puesto(nconflex))
    Falta(linea, 8, "SErrConFSinNiv",
          "N\xBA de conexi\xF3n flexible sin nivel en l\xEDnea n\xBA %d", n);
  if (Puesto(nconflex) && Puesto(nivelcon) && Contiene(sesicon, '.'))
    Falta(linea, 8, "SErrNoPtosFlex",
          "No se puede poner puntos en conexi\xF3n flexible - l\xEDnea n\xBA %d", n);

  // Flexible connections.
  if (Puesto(nconflex)) {
    // The lines that have both a normal and a flexible connection number, the only ones the
    // sibling tests below compare.
    const auto ambos = [](const TLineaAsig& o) { return Puesto(o.NCON) && Puesto(o.NCONFLEX); };
    int32_t jIgual = -1;
    AlgunaLinea([&](int32_t j, const TLineaAsig& o) {
      if (j == slot || !ambos(o)) return false;
      // The walk stops at the first other line that matches, and the message quotes that line's
      // NCON and NCONFLEX.
      if (o.NCONFLEX == ncon && o.NCONFLEX == nconflex && o.NCON == ncon &&
          o.NIVELCON == nivelcon) {
        jIgual = j;
        return true;
      }
      return false;
    });
    if (jIgual >= 0)
      Falta(
          linea, 8, "SErrIgualNivCon",
          "Igual nivel en la conexi\xF3n %d dentro de conexi\xF3n flexible %d en l\xEDnea n\xBA %d",
          static_cast<int>(LineasAsig[jIgual].NCON), static_cast<int>(LineasAsig[jIgual].NCONFLEX),
          n);

    if (Conexiones && EsNumeroConexion(nconflex)) {
      int medias = 0;
      // Only slots up to this one are summed, so the running total of the level grows line by
      // line. With Columnas 4, without half hours, three lines of 4 half-hours give 2, 4 and 6
      // hours, and only the third reports.
      for (int32_t j = 0; j <= slot; ++j) {
        const TLineaAsig& o = LineasAsig[j];
        if (o.id == Ninguno || o.NCONFLEX != nconflex || o.NIVELCON != nivelcon) continue;
        medias += TotalConexion(Texto(o.SESICON));
      }
      if (medias / divisor > Conexiones[nconflex].Columnas)
        Falta(linea, 8, "SErrDemasHorasNiv",
              "Demasiadas horas en el nivel %d de la conexi\xF3n flexible %d en l\xEDnea n\xBA %d",
              static_cast<int>(nivelcon), static_cast<int>(nconflex), n);
    }

    if (!prof.empty() && prof[0] == '*')
      Falta(linea, 8, "SErrProfIndetConF",
            "Profesor indeterminado usado en conexi\xF3n flexible en l\xEDnea n\xBA %d", n);

    // This is another line whose flexible number equals this line's normal number.
    if (AlgunaLinea([&](int32_t, const TLineaAsig& o) { return ambos(o) && o.NCONFLEX == ncon; }))
      Falta(linea, 8, "SErrNUsaConConF",
            "Conexi\xF3n %d usada como conexi\xF3n normal y como conexi\xF3n flexible en l\xEDnea "
            "n\xBA %d",
            static_cast<int>(ncon), n);

    // The tests in this block apply only when the line also has a normal connection number.
    if (Puesto(ncon)) {
      if (AlgunaLinea([&](int32_t j, const TLineaAsig& o) {
            return j != slot && ambos(o) && o.NCON == ncon && o.NIVELCON == nivelcon;
          }))
        Falta(linea, 8, "SErr2AsigNivelCon",
              "Dos asignaturas del mismo nivel conectadas en conexi\xF3n flexible %d en l\xEDnea "
              "n\xBA %d",
              static_cast<int>(nconflex), n);
      // Every line sharing the normal connection inside flexible ones must give the same
      // TotalConexion as this one.
      const int total = TotalConexion(sesicon);
      if (AlgunaLinea([&](int32_t j, const TLineaAsig& o) {
            return j != slot && ambos(o) && o.NCON == ncon &&
                   TotalConexion(Texto(o.SESICON)) != total;
          }))
        Falta(linea, 8, "SErrAsigIgualNSes",
              "Dos asig. conectadas en conex. flexible deben tener el mismo n\xBA de sesiones. "
              "L\xEDnea n\xBA %d",
              n);
      // A line with this normal number under a different flexible number; this line itself never
      // matches, since its own NCONFLEX is equal.
      if (AlgunaLinea([&](int32_t, const TLineaAsig& o) {
            return Puesto(o.NCON) && o.NCON == ncon && o.NCONFLEX != nconflex;
          }))
        Falta(linea, 8, "SErrNConFlexNoFlex",
              "Conex. normal %d usada dentro y fuera de conex. flexible %d. L\xEDnea n\xBA %d",
              static_cast<int>(ncon), static_cast<int>(nconflex), n);
    }
    // The same normal number on a line with no flexible number at all is also reported.
    if (AlgunaLinea([&](int32_t, const TLineaAsig& o) {
          return Puesto(o.NCON) && !Puesto(o.NCONFLEX) && o.NCON == ncon;
        }))
      Falta(linea, 8, "SErrNConFlexNoFlex",
            "Conex. normal %d usada dentro y fuera de conex. flexible %d. L\xEDnea n\xBA %d",
            static_cast<int>(ncon), static_cast<int>(nconflex), n);
    // This matches this line itself when its NCON equals its NCONFLEX.
    if (AlgunaLinea([&](int32_t, const TLineaAsig& o) { return o.NCON == nconflex; }))
      Falta(linea, 8, "SErrNUsaConConF",
            "Conexi\xF3n %d usada como conexi\xF3n normal y como conexi\xF3n flexible en l\xEDnea "
            "n\xBA %d",
            static_cast<int>(nconflex), n);
  }

  // Connected sessions, "*" teacher, half hours, parentheses.
  if (sesicon.empty() && (Puesto(ncon) || Puesto(nconflex)))
    Falta(linea, 8, "SErrConexSinSes",
          "Hay n\xBA de conexi\xF3n y no hay sesiones conectadas en l\xEDnea n\xBA %d", n);
  // Connected sessions with neither kind of connection number are an error.
  if (!sesicon.empty() && !Puesto(ncon) && !Puesto(nconflex))
    Falta(linea, 8, "SErrSesSinConex",
          "Hay sesiones conectadas y no hay n\xBA de conexi\xF3n en l\xEDnea n\xBA %d", n);
  // With a lone "*" teacher, the connected sessions must add up to the line's hours.
  if (prof == "*" && !sesicon.empty() && TotalSesionesConexion(sesicon) != h)
    Falta(linea, 5, "SErrTotSesDif",
          "Total de sesiones conectadas diferente de n\xBA de horas (y profesor *). L\xEDnea "
          "n\xBA %d",
          n);
  if (!SesionesConexionCuadran(sesicon.c_str(), sesi.c_str()))
    Falta(linea, 8, "SErrSesConexIncorr",
          "Sesiones de conexi\xF3n incorrectas en l\xEDnea n\xBA %d", n);
  // A SESICON made only of dots is refused.
  if (!sesicon.empty() && sesicon.find_first_not_of('.') == std::string::npos)
    Falta(linea, 8, "SErrSesConexIncorr",
          "Sesiones de conexi\xF3n incorrectas en l\xEDnea n\xBA %d", n);
  // For a "*" teacher, each group with this abbreviation needs an AsigProfs row of the same
  // subject, level and course, and each group without one adds its own error.
  if (!prof.empty() && prof[0] == '*' && Grupos) {
    const int32_t ng = NumGrupos < MaxGrupos ? NumGrupos : MaxGrupos;
    const int32_t na = AsigProfs ? (NumAsigProfs < MaxAsigProfs ? NumAsigProfs : MaxAsigProfs) : 0;
    for (int32_t g = 0; g < ng; ++g) {
      const TEntidad& grupo = Grupos[g];
      if (grupo.id == Ninguno || Texto(grupo.ABREV) != grup) continue;
      const std::string_view nivel = plat::fieldView(grupo.G.NIVEL, 5);
      const std::string_view curso = plat::fieldView(grupo.G.CURSO, 3);
      bool definido = false;
      for (int32_t j = 0; j < na && !definido; ++j) {
        const TAsigProf& ap = AsigProfs[j];
        definido = ap.id != Ninguno && plat::fieldView(ap.ASIG) == asig &&
                   plat::fieldView(ap.NIVEL) == nivel && plat::fieldView(ap.CURSO) == curso;
      }
      if (!definido)
        Falta(linea, 8, "SErrProfNoDef",
              "Profesor '*' no definido en asig. de profesores en l\xEDnea n\xBA %d", n);
    }
  }
  // UsarMediasHoras is turned on by any half sign here and never turned off, so it also sets the
  // divisor for every line checked after this one.
  if (Contiene(nhoras, SignoMedio) || Contiene(sesi, SignoMedio) || Contiene(sesicon, SignoMedio))
    UsarMediasHoras = 1;
  // Only the last '(' and the last ')' are compared: "(1)()" gives positions 3 and 4 and reports
  // an empty parenthesis, while a missing close is reported only when the pattern has no ')' at
  // all.
  const std::size_t abre = sesicon.rfind('('), cierra = sesicon.rfind(')');
  if (abre != std::string::npos && cierra == std::string::npos)
    Falta(linea, 2, "SErrFaltParent", "Falta cierre de par\xE9ntesis en l\xEDnea n\xBA %d", n);
  if (abre != std::string::npos && cierra != std::string::npos && cierra == abre + 1)
    Falta(linea, 2, "SErrParentVac", "Par\xE9ntesis vac\xEDo en l\xEDnea n\xBA %d", n);
}
