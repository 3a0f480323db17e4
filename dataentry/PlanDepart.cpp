/*
 * Turns a department's marked plan lines (AsigDeparts) into subject lines and teacher-subject
 * rows. ComprobacionLinea checks each line's level, course, group counts, hours and session
 * pattern, and writes every fault to the DEPART error table. Only lines that pass are expanded by
 * Prepara into one candidate per teacher and group. CrearAsignaturasDepart counts free slots
 * before it writes anything, so any fault or shortage leaves the model as it was. The tab's
 * helpers compute totals, mark rows and find new slots, and a static vector keeps each slot's row
 * number N for the messages.
 */
#include "dataentry/PlanDepart.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <tuple>
#include <utility>

#include "dataentry/SaltoError.h"
#include "files/Errores.h"
#include "model/IdentidadLinea.h"
#include "model/Modelo.h"
#include "model/Utilidades.h"
#include "platform/FixedText.h"
#include "platform/Numbers.h"

namespace {

constexpr char kMedia = '\xBD';  // the half sign in Windows-1252
constexpr std::string_view kTablaErrores = "DEPART";

// Indexed by plan slot and grown on demand by PonNumLineaAsigDepart, so slots never numbered read
// as 0.
std::vector<int32_t>& NumerosLinea() {
  static std::vector<int32_t> numeros;
  return numeros;
}

std::string_view Recortado(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// A group slot is in use only when its id equals its index. A null Grupos array means no group is
// used.
bool GrupoUsado(int32_t i) {
  return Grupos && Grupos[i].id == i;
}

// The used groups of level and course, in slot order.
std::vector<int32_t> GruposNivelCurso(std::string_view nivel, std::string_view curso) {
  std::vector<int32_t> r;
  // The loop is bounded by both the count and the capacity, so a count above MaxGrupos never reads
  // past the array.
  for (int32_t i = 0; i < std::min(NumGrupos, MaxGrupos); ++i)
    if (GrupoUsado(i) && plat::fieldView(Grupos[i].G.NIVEL) == nivel &&
        plat::fieldView(Grupos[i].G.CURSO) == curso)
      r.push_back(i);
  return r;
}

bool HayNivel(std::string_view nivel) {
  for (int32_t i = 0; i < std::min(NumGrupos, MaxGrupos); ++i)
    if (GrupoUsado(i) && plat::fieldView(Grupos[i].G.NIVEL) == nivel) return true;
  return false;
}

bool Contiene(const std::vector<int32_t>& v, int32_t x) {
  return std::find(v.begin(), v.end(), x) != v.end();
}

// The slots of the plan lines a run works on: used, marked and of the department.
std::vector<int32_t> LineasDeLaEjecucion(const std::string& dep) {
  std::vector<int32_t> r;
  if (!AsigDeparts) return r;
  for (int32_t s = 0; s < MaxAsigDeparts; ++s) {
    const TAsigDepart& a = AsigDeparts[s];
    if (a.id == s && a.MARCA && plat::fieldView(a.DEPART) == dep) r.push_back(s);
  }
  return r;
}

// A teacher's field of a plan line: PR1, NGR1, GR1 ... for teacher p from 0.
std::string Campo(const char* base, int p) {
  return base + std::to_string(p + 1);
}

class ComprobacionLinea {
 public:
  // Keeps a reference to the plan line, which must outlive the check. n_ is the row number N: n_ -
  // 1 goes to the error row and n_ fills the message.
  ComprobacionLinea(const TAsigDepart& a, int32_t n) : a_(a), n_(n) {}

  // Checks the line into the error table; true when it passed.
  bool Comprueba() {
    const std::string_view nivel = plat::fieldView(a_.NIVEL), curso = plat::fieldView(a_.CURSO);
    nivelCurso_ = GruposNivelCurso(nivel, curso);
    // An unknown level or course ends the check at once, because the group counts below depend on
    // the level-and-course groups.
    if (!HayNivel(nivel))
      return Falta("SErrNivelDepart", "Nivel desconocido en l\xEDnea n\xBA %d", "NIVEL");
    if (nivelCurso_.empty())
      return Falta("SErrCursoDepart", "Curso desconocido en l\xEDnea n\xBA %d", "CURSO");

    listados_ = GruposDeLista(nivel, curso, plat::fieldView(a_.GRUPOS));
    const int k = static_cast<int>(listados_.size());
    // With a group list, NGRUPOS must equal the listed groups that were found; without one, it
    // must equal all groups of the level and course. Example: groups A, B and C exist and GRUPOS
    // is "A, C", so esperados is 2.
    const int esperados = k > 0 ? k : static_cast<int>(nivelCurso_.size());
    if (a_.NGRUPOS != esperados) {
      Falta("SErrNumGruposDepart", "N\xBA de grupos err\xF3neo en l\xEDnea n\xBA %d", "NGRUPOS");
      // A wrong count with an explicit list ends the check. Without a list, the remaining checks
      // still run.
      if (k > 0) return false;
    }

    int suma = 0;
    for (int p = 0; p < 10; ++p) {
      if (!EsReal(a_.Profesores[p])) continue;
      suma += a_.NGR[p];
      const std::vector<int32_t> suyos = GruposDeLista(nivel, curso, plat::fieldView(a_.GR[p]));
      // A teacher may take more groups than it lists (the rest are given out in
      // order), never fewer.
      if (static_cast<int>(suyos.size()) > a_.NGR[p])
        Falta("SErrNumGruposProfDepart",
              "N\xBA de grupos err\xF3neo en un profesor en l\xEDnea n\xBA %d", Campo("NGR", p));
      // A teacher's group must belong to the line's list only when the line has one.
      if (k > 0)
        for (int32_t g : suyos)
          if (!Contiene(listados_, g))
            Falta("SErrGrupoNoExisteProfDepart",
                  "Grupo no existe en un profesor en l\xEDnea n\xBA %d", Campo("GR", p));
    }
    // The teachers' NGR values must add up to esperados; teachers with NGR 1 and 2 fit a line of 3
    // groups. The fault is shown on column NGR1.
    if (suma != esperados)
      Falta("SErrSumaGruposProfDepart",
            "Suma de grupos de profesores distinta de n\xBA de grupos en l\xEDnea n\xBA %d",
            "NGR1");

    // h is in half hours and may run from 1 up to twice the number of hour slots in the week; with
    // 5 days of 6 hours, the limit is 60.
    const int h = HorasAMedias(a_.NHORAS);
    if (h < 1 || h > NumDias * NumHoras * 2)
      Falta("SErrNHIncorr", "N\xBA de horas incorrecto en l\xEDnea n\xBA %d", "NHORAS");

    const std::string_view sesi = plat::fieldView(a_.SESI);
    // A half sign with no digit before it (at the start, or right after another half sign) is
    // reported once, and the loop stops.
    for (std::size_t i = 0; i < sesi.size(); ++i)
      if (sesi[i] == kMedia && (i == 0 || sesi[i - 1] == kMedia)) {
        // The text has no number to fill in, but the row still names the line.
        Falta("SErrAntesDe", "En sesiones. Antes del '\xBD' debe haber un n\xFAmero (0,1,2..)",
              "SESI");
        break;
      }
    int total = 0;
    // Each digit adds twice its value in halves and each half sign adds one, so "2½" gives 4 + 1 =
    // 5, which must equal h.
    for (char c : sesi) total += c == kMedia ? 1 : 2 * (static_cast<unsigned char>(c) - 48);
    if (total != h)
      Falta("SErrTotSes", "Total de sesiones diferente de n\xBA de horas. L\xEDnea n\xBA %d",
            "SESI");
    int elementos = 0;
    while (ElementoPatron(a_.SESI, elementos) != 0) ++elementos;
    if (elementos > 14)
      Falta("SErrDemaSes", "Demasiadas sesiones (m\xE1s de 14) en l\xEDnea n\xBA %d", "SESI");
    if (a_.TIPO != 0 && a_.TIPO != ' ' && a_.TIPO != 'G' && a_.TIPO != 'B')
      Falta("SErrTipoIncorr", "Tipo incorrecto (' ' o 'G' o 'B') en l\xEDnea n\xBA %d", "TIPO");
    // Returns false if any fault was recorded, including faults that did not end the check early.
    return !fallo_;
  }

  // The line's candidates: first the groups each teacher lists, then the groups left.
  void Prepara(std::vector<TLineaAsig>& candidatos) const {
    // Relies on nivelCurso_ and listados_ as Comprueba left them. The pool of free groups is the
    // listed groups or, when there is no list, every group of the level and course.
    std::vector<int32_t> libres = listados_.empty() ? nivelCurso_ : listados_;
    const std::string_view nivel = plat::fieldView(a_.NIVEL), curso = plat::fieldView(a_.CURSO);
    std::vector<std::vector<int32_t>> suyos(10);
    for (int p = 0; p < 10; ++p) {
      if (!EsReal(a_.Profesores[p])) continue;
      suyos[p] = GruposDeLista(nivel, curso, plat::fieldView(a_.GR[p]));
      // Each teacher's own groups become candidates first and leave the pool, so no later teacher
      // is given them by default. A group listed by two teachers still yields two candidates.
      for (int32_t g : suyos[p]) {
        candidatos.push_back(Candidato(p, g));
        auto it = std::find(libres.begin(), libres.end(), g);
        if (it != libres.end()) libres.erase(it);
      }
    }
    for (int p = 0; p < 10; ++p) {
      if (!EsReal(a_.Profesores[p])) continue;
      // Teachers are then topped up to their NGR from the front of the pool, in teacher order.
      // Example: pool A, B, C; teacher 1 lists B with NGR 2 and gets B then A; teacher 2 with NGR
      // 1 gets C.
      for (int i = static_cast<int>(suyos[p].size()); i < a_.NGR[p] && !libres.empty(); ++i) {
        candidatos.push_back(Candidato(p, libres.front()));
        libres.erase(libres.begin());
      }
    }
  }

 private:
  // The row names the field at fault, as the department grid's column that a double click
  // on it selects.
  bool Falta(std::string_view clave, std::string_view defecto, std::string_view campo) {
    AnadeFalta(kTablaErrores, n_ - 1, ItemDeCampo(kTablaErrores, campo), clave, defecto, n_);
    // fallo_ stays set, so Comprueba returns false even after faults that do not return early.
    fallo_ = true;
    return false;
  }

  TLineaAsig Candidato(int p, int32_t grupo) const {
    TLineaAsig l{};
    // A candidate has no slot, room, activity or connections. Its id is set when it is written.
    l.id = l.Aula = l.Actividad = Ninguno;
    l.NCON = l.NCONFLEX = l.NIVELCON = Ninguno;
    plat::setField(l.ASIG, plat::fieldView(a_.ASIG));
    l.NomAsig = a_.NomAsig;
    std::memcpy(l.NHORAS, a_.NHORAS, sizeof l.NHORAS);
    std::memcpy(l.SESI, a_.SESI, sizeof l.SESI);
    l.TIPO = a_.TIPO == ' ' ? 0 : a_.TIPO;
    // With PROFINDET, every candidate gets the "*" teacher and Indeterminado instead of the listed
    // teacher.
    if (a_.PROFINDET) {
      plat::setField(l.PROF, "*");
      l.Profesor = Indeterminado;
    } else {
      plat::setField(l.PROF, plat::fieldView(a_.PR[p]));
      l.Profesor = a_.Profesores[p];
    }
    plat::setField(l.GRUP, plat::fieldView(Grupos[grupo].ABREV));
    l.Grupo = grupo;
    return l;
  }

  const TAsigDepart& a_;
  int32_t n_;
  bool fallo_ = false;
  std::vector<int32_t> nivelCurso_, listados_;
};

// A plan line that finds no free slot for what it would write.
void FaltaCapacidad(std::string_view clave, std::string_view defecto, int32_t n) {
  AnadeFalta(kTablaErrores, n - 1, ItemDeCampo(kTablaErrores, "ASIG"), clave, defecto, n);
}

// The first used subject line of that subject and group, else -1.
int32_t LineaExistente(int32_t nomAsig, int32_t grupo) {
  // The first match in slot order wins, and only used slots (id equal to index) count.
  for (int32_t s = 0; s < std::min(NumLineasAsig, MaxLineasAsig); ++s)
    if (LineasAsig[s].id == s && LineasAsig[s].NomAsig == nomAsig && LineasAsig[s].Grupo == grupo)
      return s;
  return -1;
}

int32_t AsigProfExistente(int32_t nomAsig, std::string_view nivel, std::string_view curso) {
  for (int32_t s = 0; s < std::min(NumAsigProfs, MaxAsigProfs); ++s)
    if (AsigProfs[s].id == s && AsigProfs[s].NomAsig == nomAsig &&
        plat::fieldView(AsigProfs[s].NIVEL) == nivel &&
        plat::fieldView(AsigProfs[s].CURSO) == curso)
      return s;
  return -1;
}

template <class T>
int32_t PrimeraLibre(const T* tabla, int32_t capacidad) {
  // Scans the whole capacity rather than up to the count, so gaps left inside the table are reused
  // first. Returns -1 when the table is full.
  for (int32_t s = 0; s < capacidad; ++s)
    if (tabla[s].id == Ninguno) return s;
  return -1;
}

template <class T>
int32_t Libres(const T* tabla, int32_t capacidad) {
  int32_t n = 0;
  for (int32_t s = 0; s < capacidad; ++s)
    if (tabla[s].id == Ninguno) ++n;
  return n;
}

// A candidate written over an existing line: what the plan says (subject, group, teacher,
// hours, sessions, type) from the candidate, the rest from the line.
TLineaAsig ConservaLoQueNoEstaEnElPlan(const TLineaAsig& candidato, const TLineaAsig& linea) {
  // Starts from the existing line, so every field the plan does not set keeps its current value.
  TLineaAsig r = linea;
  std::memcpy(r.ASIG, candidato.ASIG, sizeof r.ASIG);
  std::memcpy(r.GRUP, candidato.GRUP, sizeof r.GRUP);
  std::memcpy(r.PROF, candidato.PROF, sizeof r.PROF);
  r.NomAsig = candidato.NomAsig;
  r.Grupo = candidato.Grupo;
  r.Profesor = candidato.Profesor;
  std::memcpy(r.NHORAS, candidato.NHORAS, sizeof r.NHORAS);
  std::memcpy(r.SESI, candidato.SESI, sizeof r.SESI);
  r.TIPO = candidato.TIPO;
  return r;
}

void PonProfesores(TAsigProf& r, const TAsigDepart& a) {
  for (int p = 0; p < 10; ++p) {
    r.Profesores[p] = a.Profesores[p];
    std::memcpy(r.PR[p], a.PR[p], sizeof r.PR[p]);
    // NGR is narrowed to uint8_t in the teacher-subject row.
    r.NGR[p] = static_cast<uint8_t>(a.NGR[p]);
  }
}

}  // namespace

bool EsLineaPlan(std::string_view asig) {
  // Blanks are trimmed first, so "  .  " is also not a plan line.
  asig = Recortado(asig);
  return !asig.empty() && asig != "." && asig != "-";
}

int32_t NumLineaAsigDepart(int32_t slot) {
  const auto& v = NumerosLinea();
  // A negative slot, or one beyond the vector, reads as 0.
  return slot >= 0 && slot < static_cast<int32_t>(v.size()) ? v[slot] : 0;
}

void PonNumLineaAsigDepart(int32_t slot, int32_t n) {
  if (slot < 0) return;
  auto& v = NumerosLinea();
  if (slot >= static_cast<int32_t>(v.size())) v.resize(static_cast<std::size_t>(slot) + 1, 0);
  v[slot] = n;
}

plat::Cursor::Filter FiltroDepartamento(std::string dep) {
  // dep is moved into the filter and compared with the whole DEPART text.
  return [dep = std::move(dep)](const plat::RecordView& r) {
    return r.field("DEPART").asString() == dep;
  };
}

int32_t RanuraLibreAsigDepart(const plat::Cursor& plan) {
  if (!AsigDeparts) return -1;
  // IDs come from a second, unfiltered cursor over the table, so rows of other departments and
  // rows not yet in AsigDeparts keep their slots.
  std::set<int32_t> enTabla;
  if (plan.database()) {
    plat::Cursor todas(*plan.database(), plan.tableName());
    if (todas.open())
      for (todas.first(); !todas.eof(); todas.next())
        if (!todas.field("ID").isNull()) enTabla.insert(todas.field("ID").asInt());
  }
  for (int32_t s = 0; s < MaxAsigDeparts; ++s)
    if (AsigDeparts[s].id == Ninguno && !enTabla.count(s)) return s;
  return -1;
}

TotalesPlan TotalesDepart(plat::Cursor& plan, const std::string& dep, bool escribeFilas) {
  TotalesPlan t;
  if (plan.database()) {
    // The teachers are counted through a separate cursor on the same database, so the plan
    // cursor's position does not change.
    plat::Cursor prof(*plan.database(), "PROF");
    if (prof.open())
      for (prof.first(); !prof.eof(); prof.next())
        if (prof.field("DEPART").asString() == dep) ++t.profesores;
  }
  if (!plan.isOpen()) return t;
  if (!escribeFilas) {
    // The read-only path uses row(p), which leaves the cursor and THORAS untouched.
    for (int p = 0; p < plan.recordCount(); ++p) {
      const plat::RecordView r = plan.row(p);
      const std::string horas = r.field("NHORAS").asString();
      // Hours are NGRUPOS × halves × 0.5: NGRUPOS 3 with 5 halves gives 7.5.
      t.horas +=
          static_cast<float>(r.field("NGRUPOS").asInt()) * HorasAMedias(horas.c_str()) * 0.5f;
    }
    return t;
  }
  VuelcaEdicion(plan);
  const plat::Bookmark marca = plan.bookmark();
  // Controls are off while the cursor walks the rows, and back on after the position is restored.
  plan.disableControls();
  for (plan.first(); !plan.eof(); plan.next()) {
    const std::string horas = plan.field("NHORAS").asString();
    const float total =
        static_cast<float>(plan.field("NGRUPOS").asInt()) * HorasAMedias(horas.c_str()) * 0.5f;
    // Only rows whose THORAS differs are edited. A failed post is cancelled, and the total is
    // still added to the sum.
    if (plan.field("THORAS").asDouble() != total && plan.edit()) {
      plan.field("THORAS").setDouble(total);
      if (!plan.post()) plan.cancel();
    }
    t.horas += total;
  }
  // If the saved row cannot be found again, the cursor goes to the first row.
  if (!marca.valid() || !plan.gotoBookmark(marca)) plan.first();
  plan.enableControls();
  return t;
}

void MarcaTodas(plat::Cursor& plan, bool marca) {
  if (!plan.isOpen()) return;
  VuelcaEdicion(plan);
  const plat::Bookmark donde = plan.bookmark();
  for (plan.first(); !plan.eof(); plan.next()) {
    // A row that cannot be edited is skipped, and the rest are still marked.
    if (!plan.edit()) continue;
    plan.field("MARCA").setBool(marca);
    if (!plan.post()) plan.cancel();
  }
  if (!donde.valid() || !plan.gotoBookmark(donde)) plan.first();
}

std::string TextoHoras(float horas) {
  char buf[32];
  // %.7g drops trailing zeros, so 5 becomes "5" and 7.5 becomes "7.5".
  plat::formatTo(buf, sizeof buf, "%.7g", static_cast<double>(horas));
  return buf;
}

std::vector<int32_t> GruposDeLista(std::string_view nivel, std::string_view curso,
                                   std::string_view lista) {
  std::vector<int32_t> r;
  const std::vector<int32_t> candidatos = GruposNivelCurso(nivel, curso);
  while (!lista.empty()) {
    const std::size_t coma = lista.find(',');
    const std::string_view letra = Recortado(lista.substr(0, coma));
    // The piece after the last comma is taken whole.
    lista = coma == std::string_view::npos ? std::string_view() : lista.substr(coma + 1);
    // Empty pieces, as from ",," or a trailing comma, are skipped.
    if (letra.empty()) continue;
    // Takes the first group, in slot order, whose letter matches. A letter repeated in the list
    // adds that group again.
    for (int32_t g : candidatos)
      if (plat::fieldView(Grupos[g].G.GRUPO) == letra) {
        r.push_back(g);
        break;
      }
  }
  return r;
}

InformeCrear CrearAsignaturasDepart(const std::string& dep) {
  InformeCrear informe;
  if (!AsigDeparts || !LineasAsig || !AsigProfs) return informe;
  // HayErrores is reset so the tests below see only this run. The heading row comes first in the
  // error table.
  HayErrores = 0;
  AnadeError(TextoDeMensaje("SErrDepart", "EN DEPARTAMENTOS"), kTablaErrores, -1, -1);

  const std::vector<int32_t> lineas = LineasDeLaEjecucion(dep);
  std::vector<TLineaAsig> candidatos;
  std::vector<int32_t> origen;  // plan slot of each candidate
  for (int32_t s : lineas) {
    ComprobacionLinea c(AsigDeparts[s], NumLineaAsigDepart(s));
    // Once any fault stands, later lines are still checked and their faults listed, but they are
    // not expanded.
    if (c.Comprueba() && !HayErrores) {
      c.Prepara(candidatos);
      // Pads origen with s for the candidates just added, keeping it parallel to candidatos.
      origen.resize(candidatos.size(), s);
    }
  }

  // Capacity, before anything is written: the candidates that replace no line, counted
  // once per subject and group, need free subject-line slots; the open-teacher lines
  // without a row of their subject, level and course need free teacher-subject rows.
  if (!HayErrores) {
    int32_t libres = Libres(LineasAsig, MaxLineasAsig);
    std::set<std::pair<int32_t, int32_t>> nuevas;
    std::set<int32_t> sinSitio;
    for (std::size_t i = 0; i < candidatos.size(); ++i) {
      const auto clave = std::make_pair(candidatos[i].NomAsig, candidatos[i].Grupo);
      // A candidate needs a new slot only when no existing line has its subject and group and no
      // earlier candidate has claimed that pair.
      if (LineaExistente(clave.first, clave.second) >= 0 || nuevas.count(clave)) continue;
      nuevas.insert(clave);
      if (libres > 0)
        --libres;
      else
        sinSitio.insert(origen[i]);
    }
    int32_t filasLibres = Libres(AsigProfs, MaxAsigProfs);
    std::set<std::tuple<int32_t, std::string, std::string>> nuevasFilas;
    std::set<int32_t> sinFila;
    for (int32_t s : lineas) {
      const TAsigDepart& a = AsigDeparts[s];
      // Only PROFINDET lines write teacher-subject rows, one per subject, level and course.
      if (!a.PROFINDET) continue;
      auto clave =
          std::make_tuple(a.NomAsig, plat::fieldString(a.NIVEL), plat::fieldString(a.CURSO));
      if (AsigProfExistente(a.NomAsig, plat::fieldView(a.NIVEL), plat::fieldView(a.CURSO)) >= 0 ||
          nuevasFilas.count(clave))
        continue;
      nuevasFilas.insert(clave);
      if (filasLibres > 0)
        --filasLibres;
      else
        sinFila.insert(s);
    }
    for (int32_t s : lineas) {
      const int32_t n = NumLineaAsigDepart(s);
      // Faults are reported per plan line in run order, at most one of each kind.
      if (sinSitio.count(s))
        FaltaCapacidad("SErrSinLineasDepart",
                       "No quedan l\xEDneas de asignatura libres para la l\xEDnea n\xBA %d", n);
      if (sinFila.count(s))
        FaltaCapacidad("SErrSinAsigProfDepart",
                       "No quedan filas de asignaturas-profesores libres para la l\xEDnea n\xBA %d",
                       n);
    }
  }

  // Any check or capacity fault adds the refusal row and writes nothing.
  if (HayErrores) {
    AnadeError(TextoDeMensaje("SHayErrorDepart", "Hay errores. No se han creado las asignaturas."),
               kTablaErrores, -1, -1);
    informe.resultado = ResultadoCrear::Errores;
    return informe;
  }
  // With no candidates, the result stays SinLineas.
  if (candidatos.empty()) return informe;
  // The lines there before the run: a second candidate of a line made in this run is not
  // a replaced line.
  const int32_t lineasAntes = std::min(NumLineasAsig, MaxLineasAsig);
  std::vector<bool> usadaAntes(static_cast<std::size_t>(lineasAntes));
  for (int32_t s = 0; s < lineasAntes; ++s)
    usadaAntes[static_cast<std::size_t>(s)] = LineasAsig[s].id == s;

  std::set<int32_t> reemplazadas;
  for (const TLineaAsig& c : candidatos) {
    // A later candidate with the same subject and group overwrites the line written earlier in
    // this run, so the later teacher remains.
    int32_t s = LineaExistente(c.NomAsig, c.Grupo);
    if (s >= 0) {
      // The plan holds no rooms, pupils, connections nor preferences: an existing line
      // keeps its own, and only what the plan says is replaced.
      LineasAsig[s] = ConservaLoQueNoEstaEnElPlan(c, LineasAsig[s]);
      if (s < lineasAntes && usadaAntes[static_cast<std::size_t>(s)]) reemplazadas.insert(s);
    } else {
      s = PrimeraLibre(LineasAsig, MaxLineasAsig);
      if (s < 0) continue;  // cannot happen: counted above
      LineasAsig[s] = c;
    }
    // Setting id to the slot marks the line as used.
    LineasAsig[s].id = s;
    // The plan makes its lines anew: one it replaces gives its sessions only to a line of
    // its subject, group and teacher.
    HazLineaNueva(LineasAsig[s]);
    // The count only grows, to cover the slot just written.
    NumLineasAsig = std::max(NumLineasAsig, s + 1);
    // Counts every candidate written, including those that overwrote a line made in this run.
    ++informe.lineas;
  }
  for (int32_t s : lineas) {
    const TAsigDepart& a = AsigDeparts[s];
    if (!a.PROFINDET) continue;
    int32_t f = AsigProfExistente(a.NomAsig, plat::fieldView(a.NIVEL), plat::fieldView(a.CURSO));
    if (f < 0) {
      f = PrimeraLibre(AsigProfs, MaxAsigProfs);
      // A full table is skipped without a row.
      if (f < 0) continue;
      TAsigProf& r = AsigProfs[f];
      r = TAsigProf{};
      r.id = f;
      r.NomAsig = a.NomAsig;
      std::memcpy(r.ASIG, a.ASIG, sizeof r.ASIG);
      std::memcpy(r.NIVEL, a.NIVEL, sizeof r.NIVEL);
      std::memcpy(r.CURSO, a.CURSO, sizeof r.CURSO);
      NumAsigProfs = std::max(NumAsigProfs, f + 1);
    }
    // The plan line's teachers are copied onto both new and existing rows. filasProf counts plan
    // lines, so two lines sharing one row count twice.
    PonProfesores(AsigProfs[f], a);
    ++informe.filasProf;
  }
  informe.reemplazadas = static_cast<int>(reemplazadas.size());
  informe.resultado = ResultadoCrear::Creadas;
  return informe;
}
