/*
 * Runs the data checks behind the data window and writes each fault as a row of the error table.
 * Each check first numbers its working table through NumeraFilas, so that its TablaNumLineas gives
 * every model slot the row that a message names. It then disables the error table's controls, adds
 * its section row and checks slot by slot. A Recorrido held for the check's duration sets
 * RecorriendoTablas and restores both on return. The teacher-subject check ends with a quota pass
 * that counts the "*" subject lines against the groups each pool row promises.
 */
#include "engine/Error.h"

#include <algorithm>
#include <vector>

#include "engine/DatosComunes.h"
#include "files/modulo.h"
#include "model/Condiciones.h"
#include "model/Medidas.h"
#include "model/Modelo.h"
#include "model/Utilidades.h"
#include "platform/FixedText.h"
#include "platform/Table.h"
#include "platform/Text.h"

namespace {

// The text of a fixed-width field of the stated width; the template form takes the width from the
// array.
std::string_view Texto(const char* campo, std::size_t ancho) {
  return plat::fieldView(campo, ancho);
}
template <std::size_t N>
std::string_view Texto(const char (&campo)[N]) {
  return plat::fieldView(campo, N);
}

// The slots worth scanning: a negative count gives 0, and a count above max is held at max.
int32_t Usados(int32_t num, int32_t max) {
  if (num < 0) return 0;
  return num < max ? num : max;
}

// A working table of the data module, opened when it is not; null when it cannot be.
plat::Cursor* Abierta(plat::Cursor& t) {
  // An open table is used as it is; a closed one is opened, and a failed open gives null, so the
  // numbering is skipped.
  if (!t.isOpen() && !t.open()) return nullptr;
  return &t;
}

// Holds TDataMod::RecorriendoTablas at 1 while a check scans, and the error table's
// controls disabled; both come back on every way out.
class Recorrido {
 public:
  Recorrido() {
    if (DataMod) DataMod->RecorriendoTablas = 1;
  }
  // The controls are re-enabled only when DesactivaErrores took the error table.
  ~Recorrido() {
    if (errores_) errores_->enableControls();
    if (DataMod) DataMod->RecorriendoTablas = 0;
  }
  Recorrido(const Recorrido&) = delete;
  Recorrido& operator=(const Recorrido&) = delete;
  // Only the first call takes effect, so the controls are disabled once and re-enabled once.
  void DesactivaErrores() {
    if (errores_) return;
    errores_ = TablaErrores();
    if (errores_) errores_->disableControls();
  }

 private:
  plat::Cursor* errores_ = nullptr;
};

// Each record id gets the 1-based row where it now stands; a null table leaves the earlier numbers
// as they were.
void Numera(plat::Cursor* t, TablaNumLineas& numeros, int32_t capacidad) {
  if (!t) return;
  NumeraFilas(*t, capacidad, [&](int32_t id, int32_t fila) { numeros.Pon(id, fila); });
}

// The group slots in use.
template <class F>
void ParaCadaGrupo(F&& f) {
  const int32_t ng = Usados(NumGrupos, MaxGrupos);
  for (int32_t g = 0; g < ng; ++g)
    if (Grupos[g].id != Ninguno) f(Grupos[g]);
}

// The codes a timetable grid cell may hold; digits are accepted only in a room's grid.
bool EsCodigoCuadro(char c, bool aula) {
  switch (c) {
    case '.':
    case 'p':
    case 'x':
    case 'z':
    case 'o':
    case 'a':
    case 'd':
      return true;
    default:
      return aula && c >= '0' && c <= '9';
  }
}

// NGR entries are read as signed bytes, so a stored value above 127 counts as negative.
int SumaGrupos(const TAsigProf& ap) {
  int suma = 0;
  for (uint8_t n : ap.NGR) suma += static_cast<int8_t>(n);
  return suma;
}

// Every fault row of the teacher-subject check shows the tab where it can be mended.
template <class... Valores>
void FaltaAsigProf(int32_t linea, int32_t item, std::string_view clave, std::string_view defecto,
                   Valores... valores) {
  // Marking UsarProfIndet makes CompruebaAsigProf show the teacher-subject tab at its end.
  UsarProfIndet = 1;
  AnadeFalta("ASIGPROF", linea, item, clave, defecto, valores...);
}

}  // namespace

// ---------------------------------------------------------------------------------
// Subject names

void CompruebaNomAsig() {
  if (!VentanasActivas) return;
  Recorrido recorrido;
  // Rows are numbered before the error table is disabled and the section is added, so every fault
  // below names the row the grid shows now.
  if (DataMod) Numera(Abierta(DataMod->TablaNomAsg), NumLineaNomAsg, MaxNomAsigs);
  recorrido.DesactivaErrores();
  AnadeSeccionError(TextoDeMensaje("SErrNomAsig", "EN NOMBRES DE ASIGNATURAS"), "NOMASG");
  const int32_t n = NomAsigs ? Usados(NumNomAsigs, MaxNomAsigs) : 0;
  for (int32_t slot = 0; slot < n; ++slot) CompruebaFilaNomAsig(slot);
}

void CompruebaFilaNomAsig(int slot) {
  if (!NomAsigs || !EnRango(slot, MaxNomAsigs)) return;
  TNomAsig& r = NomAsigs[slot];
  if (r.id == Ninguno) return;
  // The model fields themselves lose their trailing blanks, not only the text that is checked.
  QuitaBlancosCampo(r.ABREV);
  QuitaBlancosCampo(r.NOMBRE);
  // A slot that was never numbered reads 0, so its faults carry line -1.
  const int32_t linea = NumLineaNomAsg[slot] - 1;
  const std::string abrev(Texto(r.ABREV));

  if (abrev.empty())
    AnadeFalta("NOMASG", linea, 0, "SErrSinNomAsig", "Sin abreviatura en l\xEDnea n\xBA %d",
               linea + 1);
  // The search excludes the row's own id, so only another row with the same abbreviation counts; a
  // blank abbreviation is reported once, as missing.
  if (!abrev.empty() && BuscaNomAsig(abrev.c_str(), r.id) != Ninguno)
    AnadeFalta("NOMASG", linea, 0, "SErrAbrevRep", "Abreviatura repetida en n\xBA %d", linea + 1);
  // POND is read as a signed byte; 1 to 5 is the accepted range.
  const int pond = static_cast<int8_t>(r.POND);
  if (pond < 1 || pond > 5)
    AnadeFalta("NOMASG", linea, 2, "SErrPond",
               "Ponderaci\xF3n err\xF3nea en l\xEDnea n\xBA %d (entre 1 y 5)", linea + 1);
}

// ---------------------------------------------------------------------------------
// Groups, teachers and rooms

int CompruebaEntidades(std::string_view tipo, int indice) {
  if (!VentanasActivas) return 0;
  Recorrido recorrido;

  TEntidad* tabla;
  // The section's message key beside its default.
  struct {
    const char* clave;
    const char* defecto;
  } seccion;
  const char* nombreTabla;
  TablaNumLineas* numeros;
  plat::Cursor* trabajo = nullptr;
  // The type is compared without regard to case; any other type returns 0 before anything is
  // numbered or written.
  if (plat::equalsNoCase1252(tipo, "Grup")) {
    tabla = Grupos;
    seccion = {"SErrGrup", "EN GRUPOS"};
    nombreTabla = "GRUPOS";
    numeros = &NumLineaGrup;
    if (DataMod) trabajo = &DataMod->TablaGrup;
  } else if (plat::equalsNoCase1252(tipo, "Prof")) {
    tabla = Profesores;
    seccion = {"SErrProf", "EN PROFESORES"};
    nombreTabla = "PROFES";
    numeros = &NumLineaProf;
    if (DataMod) trabajo = &DataMod->TablaProf;
  } else if (plat::equalsNoCase1252(tipo, "Aula")) {
    tabla = Aulas;
    seccion = {"SErrAula", "EN AULAS"};
    nombreTabla = "AULAS";
    numeros = &NumLineaAula;
    if (DataMod) trabajo = &DataMod->TablaAula;
  } else {
    return 0;
  }
  const bool esGrupo = tabla == Grupos;
  const bool esAula = tabla == Aulas;

  if (trabajo) trabajo = Abierta(*trabajo);
  // A table that cannot be opened, an empty table or a missing model table ends the check with 0
  // and no section row.
  if (!trabajo || trabajo->isEmpty() || !tabla) return 0;
  Numera(trabajo, *numeros, MaxEntidades(tabla));
  // A row names its teacher, group or room by the Nº its grid shows, whatever the order the
  // grid is sorted in; the row's place (LINEA) is where a double click leads.
  std::vector<int32_t> numeroMostrado(static_cast<std::size_t>(MaxEntidades(tabla)), 0);
  // Maps each record id in range to the N its row shows; rows whose id is missing, null or beyond
  // capacity are skipped, and those ids keep 0.
  for (int p = 0; p < trabajo->recordCount(); ++p) {
    const plat::RecordView r = trabajo->row(p);
    const plat::FieldReader id = r.field("ID");
    if (id.exists() && !id.isNull() && EnRango(id.asInt(), MaxEntidades(tabla)))
      numeroMostrado[static_cast<std::size_t>(id.asInt())] = r.field("N").asInt();
  }

  recorrido.DesactivaErrores();
  AnadeSeccionError(TextoDeMensaje(seccion.clave, seccion.defecto) + " ", nombreTabla);

  const int32_t cuenta = Usados(NumEntidades(tabla), MaxEntidades(tabla));
  int32_t desde = 0, hasta = cuenta;
  // A single index checks just that slot. One at or past the used count leaves desde equal to
  // hasta: with 10 slots in use, an indice of 12 checks nothing.
  if (indice != -1) {
    desde = indice;
    hasta = EnRango(indice, cuenta) ? indice + 1 : indice;
  }
  HayErrores = 0;
  const int slots = SlotsSemana();
  for (int32_t i = desde; i < hasta; ++i) {
    TEntidad& e = tabla[i];
    if (e.id == Ninguno) continue;
    const int32_t linea = (*numeros)[i] - 1;
    // Messages use the Nº the grid shows; a slot without one falls back to its row position plus
    // one.
    const int32_t n = numeroMostrado[static_cast<std::size_t>(i)] > 0
                          ? numeroMostrado[static_cast<std::size_t>(i)]
                          : linea + 1;
    QuitaBlancosCampo(e.ABREV);
    const std::string abrev(Texto(e.ABREV));

    if (abrev.empty())
      AnadeFalta(nombreTabla, linea, -1, "SErrSinAbrev", "N\xBA %d sin abreviatura", n);
    if (esGrupo) {
      if (Texto(e.G.NIVEL, 5).empty())
        AnadeFalta(nombreTabla, linea, -1, "SErrGrupSinNivel", "Grupo n\xBA %d sin nivel", n);
      if (Texto(e.G.CURSO, 3).empty())
        AnadeFalta(nombreTabla, linea, -1, "SErrGrupSinCurso", "Grupo n\xBA %d sin curso", n);
      if (Texto(e.G.GRUPO, 1).empty())
        AnadeFalta(nombreTabla, linea, -1, "SErrGrupSinGrupo", "Grupo n\xBA %d sin grupo", n);
    }
    // BuscaEntidad is told to skip slot i; both Ninguno and Indeterminado mean that no other slot
    // has the abbreviation.
    const int32_t otra = BuscaEntidad(tabla, abrev.c_str(), i);
    if (otra != Ninguno && otra != Indeterminado)
      AnadeFalta(nombreTabla, linea, -1, "SErrAbrevRep", "Abreviatura repetida en n\xBA %d", n);
    // Each bad cell is mended to '.' and reported on its own, so a grid with three wrong codes
    // gives three rows.
    for (int c = 0; c < slots; ++c) {
      if (EsCodigoCuadro(e.CuadroHorario[c], esAula)) continue;
      e.CuadroHorario[c] = '.';
      AnadeFalta(nombreTabla, linea, -1, "SErrCaracIncorr",
                 "Caracter incorrecto en el cuadro horario N\xBA %d", n);
    }
    // Once its grid is mended: a group's lines that its week cannot hold stop every
    // generation as the teacher's case does; said here, at once, not only at Generar.
    if (esGrupo) {
      // Free cells and class hours are both counted in half-hours; a group with no class hours is
      // never reported.
      const int libres = CuentaCeldasLibres(e.CuadroHorario, e.PREF);
      const int clase = HorasClaseGrupo(i);
      if (clase > 0 && clase > libres)
        AnadeFalta(nombreTabla, linea, -1, "SErrGrupHorasSemana",
                   "M\xE1s horas de clase (%s) de las que admite la semana de %s (%s) en n\xBA %d",
                   TextoHorasDeMedias(clase).c_str(), abrev.c_str(),
                   TextoHorasDeMedias(std::max(libres, 0)).c_str(), n);
    }
    // Once his grid is mended: lines that his days cannot hold under his Máx h/día stop
    // every generation; said here, where the limit or the lines can be mended.
    if (!esGrupo && !esAula) {
      // A negative admitted total skips this check.
      const int admitidas = MediasAdmitidasProfesor(i);
      const int clase = HorasClaseProfesor(i);
      if (admitidas >= 0 && clase > admitidas)
        AnadeFalta(nombreTabla, linea, -1, "SErrProfHorasDias",
                   "M\xE1s horas de clase (%s) de las que admiten los d\xED"
                   "as de %s (%s) en "
                   "n\xBA %d",
                   TextoHorasDeMedias(clase).c_str(), abrev.c_str(),
                   TextoHorasDeMedias(admitidas).c_str(), n);
    }
  }
  return HayErrores ? 1 : 0;
}

// ---------------------------------------------------------------------------------
// Teacher-subject lines

void CompruebaAsigProf() {
  if (!VentanasActivas) return;
  Recorrido recorrido;
  if (DataMod) Numera(Abierta(DataMod->TablaAsigProf), NumLineaAsigProf, MaxAsigProfs);
  recorrido.DesactivaErrores();
  AnadeSeccionError(TextoDeMensaje("SErrAsigProf", "EN ASIGNATURAS DE PROFESORES"), "ASIGPROF");
  // Without the teacher-subject array no row is checked, and the quota pass that follows returns
  // at once.
  const int32_t n = AsigProfs ? Usados(NumAsigProfs, MaxAsigProfs) : 0;
  for (int32_t slot = 0; slot < n; ++slot) CompruebaFilaAsigProf(slot);
  // Once for all lines, whether or not the last slot is in use.
  CompruebaCuposAsigProf();
  // UsarProfIndet is 1 after any fault of this check; the window, when one is installed, then
  // shows the tab.
  if (UsarProfIndet == 1)
    if (ServicioMarcoDatos* s = ServicioDatos()) s->MuestraTabAsigProf();
}

void CompruebaFilaAsigProf(int slot) {
  if (!AsigProfs || !EnRango(slot, MaxAsigProfs)) return;
  TAsigProf& ap = AsigProfs[slot];
  if (ap.id == Ninguno) return;
  // A slot that was never numbered gives line -1.
  const int32_t linea = NumLineaAsigProf[slot] - 1;
  QuitaBlancosCampo(ap.ASIG);
  QuitaBlancosCampo(ap.NIVEL);
  QuitaBlancosCampo(ap.CURSO);
  const std::string asig(Texto(ap.ASIG));
  const std::string_view nivel = Texto(ap.NIVEL);
  const std::string_view curso = Texto(ap.CURSO);

  if (asig.empty())
    FaltaAsigProf(linea, 0, "SErrSinAsig", "Sin asignatura en l\xEDnea n\xBA %d", linea + 1);
  if (nivel.empty())
    FaltaAsigProf(linea, 1, "SErrSinNivel", "Sin nivel en l\xEDnea n\xBA %d", linea + 1);
  if (curso.empty())
    FaltaAsigProf(linea, 2, "SErrSinCurso", "Sin curso en l\xEDnea n\xBA %d", linea + 1);
  // The lookup excludes id -1, so a name in any row counts as existing.
  if (!asig.empty() && BuscaNomAsig(asig.c_str(), -1) == Ninguno)
    FaltaAsigProf(linea, 0, "SErrNoExistAsig", "No existe asignatura de l\xEDnea n\xBA %d",
                  linea + 1);
  // Level and course must match together in a single group in use; without the group array this
  // always reports a fault.
  bool hayNivCur = false;
  if (Grupos)
    ParaCadaGrupo([&](const TEntidad& g) {
      if (Texto(g.G.NIVEL, 5) == nivel && Texto(g.G.CURSO, 3) == curso) hayNivCur = true;
    });
  if (!hayNivCur)
    FaltaAsigProf(linea, 1, "SErrNoExistNivCur", "No existe Nivel/Curso de l\xEDnea n\xBA %d",
                  linea + 1);
  // A line whose group counts add up to zero or less has no group to share out.
  if (SumaGrupos(ap) <= 0)
    FaltaAsigProf(linea, 0, "SErrSinNGrup",
                  "No se ha asignado ning\xFAn N\xBA de grupos en l\xEDnea n\xBA %d", linea + 1);
  bool hayProf = false;
  for (const auto& pr : ap.PR)
    if (!Texto(pr).empty()) hayProf = true;
  if (!hayProf)
    FaltaAsigProf(linea, 0, "SErrSinProf",
                  "No se ha asignado ning\xFAn profesor en l\xEDnea n\xBA %d", linea + 1);
}

void CompruebaCuposAsigProf() {
  if (!AsigProfs) return;
  const int32_t na = Usados(NumAsigProfs, MaxAsigProfs);
  // One counter per pool row in use, counting the "*" subject lines that fall on that row.
  std::vector<int32_t> cuenta(static_cast<std::size_t>(na), 0);

  // The "*" lines each take one group of the first pool row of their subject, level and
  // course.
  if (LineasAsig && Grupos) {
    const int32_t nl = Usados(NumLineasAsig, MaxLineasAsig);
    for (int32_t i = 0; i < nl; ++i) {
      const TLineaAsig& l = LineasAsig[i];
      // Only lines whose teacher begins with "*" take groups from the pool.
      if (l.id == Ninguno || l.PROF[0] != '*') continue;
      const std::string_view asig = Texto(l.ASIG);
      const std::string_view grup = Texto(l.GRUP);
      bool hallada = false;
      const int32_t ng = Usados(NumGrupos, MaxGrupos);
      // Groups with the line's abbreviation are tried in order until one has a pool row matching
      // subject, level and course. The first such row takes the line, and hallada ends both loops,
      // so each line counts once.
      for (int32_t g = 0; g < ng && !hallada; ++g) {
        const TEntidad& grupo = Grupos[g];
        if (grupo.id == Ninguno || Texto(grupo.ABREV) != grup) continue;
        for (int32_t j = 0; j < na && !hallada; ++j) {
          const TAsigProf& ap = AsigProfs[j];
          if (ap.id == Ninguno) continue;
          if (Texto(ap.ASIG) == asig && Texto(ap.NIVEL) == Texto(grupo.G.NIVEL, 5) &&
              Texto(ap.CURSO) == Texto(grupo.G.CURSO, 3)) {
            ++cuenta[static_cast<std::size_t>(j)];
            hallada = true;
          }
        }
      }
    }
  }

  for (int32_t j = 0; j < na; ++j) {
    TAsigProf& ap = AsigProfs[j];
    if (ap.id == Ninguno) continue;
    const int32_t linea = NumLineaAsigProf[j] - 1;
    // Each of the ten columns is trimmed in the model first. A blank column is a fault only when
    // it is given groups.
    for (int k = 0; k < 10; ++k) {
      QuitaBlancosCampo(ap.PR[k]);
      const std::string pr(Texto(ap.PR[k]));
      // A teacher nobody has is named whatever its groups, as the subject lines name theirs.
      if (!pr.empty() && BuscaEntidad(Profesores, pr.c_str(), -1) == Ninguno)
        FaltaAsigProf(linea, 1, "SErrProfDescCol",
                      "Profesor desconocido en columna %d l\xEDnea %d.", k + 1, linea + 1);
      else if (pr.empty() && static_cast<int8_t>(ap.NGR[k]) > 0)
        FaltaAsigProf(linea, 0, "SErrSinProfCol", "Sin profesor en columna %d, l\xEDnea %d.", k + 1,
                      linea + 1);
    }
    const int suma = SumaGrupos(ap);
    // Example: NGR 2 and 1 in two columns sum to 3. With two "*" lines of that subject in groups
    // of that level and course, the row is reported with puestos 3 and en asignaturas 2.
    if (suma != cuenta[static_cast<std::size_t>(j)])
      FaltaAsigProf(linea, 0, "SErrSimGrupIncorr",
                    "Suma de grupos en l\xEDnea %d incorrecto (puestos: %d; en asignaturas:%d)",
                    linea + 1, suma, cuenta[static_cast<std::size_t>(j)]);
  }
}
