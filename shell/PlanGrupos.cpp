/*
 * Imports a group plan from the scratch folder into the working subject table. AbrePlan first
 * opens TIPGRUP, CONEX, GRUPOST and ASIGCURT and checks their fields. It also walks the CONEX
 * numbering without writing, so a NCON that cannot hold the numbers stops the import early. Only
 * then are the entities copied, CONEX numbered, and one Asig line written for each group, subject
 * and division. Hours come from ASIGCURT by level, course and subject, and they set both NHORAS
 * and the session pattern. The connection number is looked up in CONEX with the type's TNC
 * followed by the subject's code.
 */
#include "shell/PlanGrupos.h"

#include <cmath>
#include <set>
#include <tuple>

#include "model/Entorno.h"
#include "model/Modelo.h"
#include "model/MotivoTabla.h"
#include "platform/Database.h"
#include "platform/Dbf.h"
#include "shell/TablasConversor.h"
#include "shell/TablasIntercambio.h"

using namespace intercambio;

namespace {

// The most sessions of one length a pattern may hold.
constexpr int kMaxPatron = 14;
// TIPGRUP is read through subject columns ASIG1 to ASIG20, each with its CON and DIV column of the
// same number.
constexpr int kMaxAsignaturasTipo = 20;

// Shows the wait cursor for as long as the object lives, so every return path restores it.
struct Espera {
  Espera() { EntornoPreparacion().CursorEspera(true); }
  ~Espera() { EntornoPreparacion().CursorEspera(false); }
};

struct Grupo {
  std::string clave, abrev, nivel, curso;
};
// One ASIGCURT row. The raw HORAS text is kept to quote in the warning given when the hours are
// cut.
struct HorasCurso {
  std::string nivel, curso, asig;
  double horas = 0;
  bool valida = true;               // read, and within the hours a line holds
  std::vector<std::string> avisos;  // why not, told when a line takes these hours
  std::string texto;
};

// Whether a connection number fits the field NCON as the numbering writes it: a number
// field with room for its digits and decimals, or a text field long enough. Any other
// field, or a number cut short, would give the connection another number.
bool CabeNumero(const plat::FieldDef& campo, int numero) {
  // A numeric field is tried with dbfWriteNumber into a 32-byte buffer, so a field wider than that
  // never fits. A text field needs one character per decimal digit: 999 needs width 3.
  char buf[32];
  if (campo.isNumeric())
    return campo.width <= static_cast<int>(sizeof buf) &&
           plat::dbfWriteNumber(buf, campo.width, campo.decimals, numero);
  return campo.isText() && static_cast<int>(std::to_string(numero).size()) <= campo.width;
}

// The numbering of CONEX walked without writing: its index and the largest number it will
// write, against NCON. The source table is rewritten only when every number fits, so a
// refused one is left as it came.
bool CompruebaNumerosConexion(plat::Cursor& conex, TResultadoIntercambio& r) {
  plat::DbStatus st = conex.setIndexName("TNCCON");
  if (!st.ok()) {
    r.Abandona(Mensaje("SImportTablaIlegible", "No se puede leer la tabla %s: %s", "CONEX",
                       MotivoTabla(st)));
    return false;
  }
  // Counts the way NumeraConexiones does. Each key other than "@" raises the count, and the count
  // stops at MaxEntradasConexion - 1, the largest number the numbering writes.
  int contador = 0;
  for (conex.first(); !conex.eof(); conex.next()) {
    if (SinBlancos(Texto(conex, "TNCCON")) != "@") ++contador;
    if (contador > MaxEntradasConexion - 1) {
      contador = MaxEntradasConexion - 1;
      break;
    }
  }
  const plat::FieldDef* ncon = conex.field("NCON").def();
  // Both the largest count and 0 must fit. Rows before the first key other than "@" never raise
  // the count, so they are written as 0.
  if (!ncon || !CabeNumero(*ncon, contador) || !CabeNumero(*ncon, 0)) {
    r.Abandona(Mensaje("SImportConexNumeros",
                       "La tabla %s no puede guardar en su campo %s los n\xFAmeros de "
                       "sus %s conexiones",
                       "CONEX", "NCON", std::to_string(contador)));
    return false;
  }
  return true;
}

// Opens the four tables of the plan and checks their fields. False, with the reason in
// r, when one is missing, does not open or lacks a field the plan reads.
bool AbrePlan(const std::filesystem::path& temporal, plat::Cursor& tipos, plat::Cursor& conex,
              plat::Cursor& grupost, plat::Cursor& asigcurt, TResultadoIntercambio& r) {
  // The tables are checked in this order, so the reason names the first table that fails. The
  // CONEX numbering is checked last, once all four tables are open.
  struct Necesaria {
    plat::Cursor* tabla;
    const char* nombre;
    std::initializer_list<const char*> campos;
  };
  const Necesaria necesarias[] = {
      {&tipos, "TIPGRUP", {"TNCG", "TNC"}},
      {&conex, "CONEX", {"TNCCON", "NCON"}},
      {&grupost, "GRUPOST", {"TURNO", "NIVEL", "CURSO", "GRUPO", "ABREV"}},
      {&asigcurt, "ASIGCURT", {"NIVEL", "CURSO", "ASIG", "HORAS"}},
  };
  for (const Necesaria& n : necesarias) {
    plat::DbStatus st;
    // False with an ok status means the table is missing; a bad status means it exists but would
    // not open.
    if (!AbreSiExiste(*n.tabla, temporal, n.nombre, st)) {
      r.Abandona(st.ok() ? Mensaje("SImportFaltaTabla", "Falta la tabla %s", n.nombre)
                         : Mensaje("SImportTablaIlegible", "No se puede leer la tabla %s: %s",
                                   n.nombre, MotivoTabla(st)));
      return false;
    }
    const std::string falta = CampoQueFalta(*n.tabla, n.campos);
    if (!falta.empty()) {
      r.Abandona(Mensaje("SImportFaltaCampo", "La tabla %s no tiene el campo %s", n.nombre, falta));
      return false;
    }
  }
  return CompruebaNumerosConexion(conex, r);
}

}  // namespace

// Without TIPGRUP only the entity sources are checked, matching an import that then copies only
// the entities.
TResultadoIntercambio CompruebaImportarDatosGrupos(const TEntornoIntercambio& entorno) {
  TResultadoIntercambio r;
  const auto& temporal = entorno.carpetaTemporal;
  if (ExisteTabla(temporal, "TIPGRUP")) {
    plat::Cursor tipos, conex, grupost, asigcurt;
    if (!AbrePlan(temporal, tipos, conex, grupost, asigcurt, r)) return r;
  }
  CompruebaOrigenes(temporal, CopiasEntidades(), r);
  return r;
}

// Hours are truncated and clamped to 0..1000, but the day comparison uses the unrounded value. For
// example, 5 hours over 5 days gives "11111", while 5.5 hours over 5 days gives "221". 40 hours
// over 5 days gives fourteen twos, which is the cap.
std::string PatronPlanGrupos(double horas, int numDias) {
  const double t = std::trunc(horas);
  const int enteras = t < 0 ? 0 : t > 1000 ? 1000 : static_cast<int>(t);
  if (numDias >= horas) return std::string(std::min(enteras, kMaxPatron), '1');
  std::string r(std::min(enteras / 2, kMaxPatron), '2');
  if (enteras % 2) r += '1';
  return r;
}

// Each row is edited in place as the cursor walks. A row keyed "@" is also entered under "@" with
// the count it was given. A repeated key raises the count again, but the map keeps its first
// number. If an edit, set or post fails, the row's edit is cancelled and the map built so far is
// returned, with st holding the failure.
std::map<std::string, int> NumeraConexiones(plat::Cursor& conex, plat::DbStatus& st) {
  std::map<std::string, int> numeros;
  st = conex.setIndexName("TNCCON");
  if (!st.ok()) return numeros;
  int contador = 0;
  for (conex.first(); !conex.eof(); conex.next()) {
    const std::string clave = SinBlancos(Texto(conex, "TNCCON"));
    if (clave != "@") ++contador;
    if (contador > MaxEntradasConexion - 1) break;
    st = conex.edit();
    if (st.ok()) st = conex.field("NCON").setInt(contador);
    if (st.ok()) st = conex.post();
    if (!st.ok()) {
      conex.cancel();
      return numeros;
    }
    numeros.emplace(clave, contador);
  }
  return numeros;
}

TResultadoIntercambio ImportarDatosGrupos(const TEntornoIntercambio& entorno) {
  TResultadoIntercambio r;
  // PreparaImportacion runs before any check. The status text and the wait cursor are cleared by
  // destructors on every return.
  PreparaImportacion(entorno);
  EntornoPreparacion().TextoEstado(Mensaje("SImportando", "Importando"));
  Espera espera;
  struct FinEstado {
    ~FinEstado() { EntornoPreparacion().TextoEstado(""); }
  } finEstado;

  const auto& temporal = entorno.carpetaTemporal;
  const bool conPlan = ExisteTabla(temporal, "TIPGRUP");
  plat::Cursor tipos, conex, grupost, asigcurt;
  // Every table of the plan and its fields are checked before anything is copied.
  if (conPlan && !AbrePlan(temporal, tipos, conex, grupost, asigcurt, r)) return r;

  // Entities are copied before the plan. If that copy fails, or there is no TIPGRUP, the result
  // ends here.
  ImportarEntidades(entorno, r);
  if (!r.ok() || !conPlan) return r;

  plat::DbStatus st;
  const std::map<std::string, int> numeros = NumeraConexiones(conex, st);
  if (!st.ok()) {
    r.Abandona(
        Mensaje("SExportTabla", "No se puede escribir la tabla %s: %s", "CONEX", MotivoTabla(st)));
    return r;
  }
  // Every CONEX key, numbered or not. A key found here but missing from numeros lies past the
  // numbering limit and gets a warning instead of a connection.
  std::set<std::string> claves;
  for (conex.first(); !conex.eof(); conex.next()) claves.insert(SinBlancos(Texto(conex, "TNCCON")));

  // A group's key is TURNO, NIVEL, CURSO and GRUPO joined in that order, and it is matched exactly
  // against TIPGRUP's TNCG.
  std::vector<Grupo> grupos;
  for (grupost.first(); !grupost.eof(); grupost.next())
    grupos.push_back({Texto(grupost, "TURNO") + Texto(grupost, "NIVEL") + Texto(grupost, "CURSO") +
                          Texto(grupost, "GRUPO"),
                      Texto(grupost, "ABREV"), Texto(grupost, "NIVEL"), Texto(grupost, "CURSO")});
  std::vector<HorasCurso> horas;
  for (asigcurt.first(); !asigcurt.eof(); asigcurt.next()) {
    HorasCurso h;
    h.nivel = Texto(asigcurt, "NIVEL");
    h.curso = Texto(asigcurt, "CURSO");
    h.asig = Texto(asigcurt, "ASIG");
    h.texto = Texto(asigcurt, "HORAS");
    // Rows are counted from 1 in the order the cursor reads them, and warnings name the row by
    // that count.
    const int fila = static_cast<int>(horas.size()) + 1;
    h.valida = NumeroEnRango(asigcurt, {"ASIGCURT", fila, "HORAS"}, 0,
                             static_cast<double>(MaxHorasLinea), false, "-", h.horas, h.avisos);
    horas.push_back(std::move(h));
  }

  plat::Cursor asig;
  // The working Asig table is emptied before any line is written. If there is no table path, or
  // the table will not open or empty, the import is abandoned.
  const auto ruta = plat::Database("VASTEL", entorno.carpetaPrograma).tablePath("Asig");
  if (ruta) {
    asig.setTablePath(*ruta);
    st = asig.open();
  }
  if (st.ok()) st = asig.emptyTable();
  if (!ruta || !st.ok()) {
    r.Abandona(Mensaje("SImportTablaTrabajo", "No se puede escribir la tabla %s: %s", "Asig",
                       MotivoTabla(st)));
    return r;
  }

  TCargaMasiva carga;
  TLimites limites;
  // combinaciones keeps each group, subject and division once, so a repeated type row or subject
  // column adds no second line. limites caps the lines at MaxLineasAsig, or at INT32_MAX when that
  // is 0 or less, and reports its warnings at the end.
  std::set<std::tuple<std::string, std::string, std::string>> combinaciones;
  // Numbers the written lines from 0: ID gets k and N gets k + 1.
  int k = 0;
  for (tipos.first(); !tipos.eof(); tipos.next()) {
    const std::string tncg = Texto(tipos, "TNCG");
    const std::string tnc = Texto(tipos, "TNC");
    // Every group whose key equals the type's TNCG gets the type's subjects, so one type row can
    // feed several groups.
    for (const Grupo& g : grupos) {
      if (g.clave != tncg) continue;
      for (int n = 1; n <= kMaxAsignaturasTipo; ++n) {
        const std::string num = std::to_string(n);
        const std::string asignatura = Texto(tipos, "ASIG" + num);
        const std::string codigo = Texto(tipos, "CON" + num);
        const std::string division = Texto(tipos, "DIV" + num);
        // An empty subject column is skipped and does not end the walk; later columns are still
        // read.
        if (asignatura.empty()) continue;
        if (!combinaciones.emplace(g.clave, asignatura, division).second) continue;
        if (!limites.Admite("ASIG", MaxLineasAsig > 0 ? MaxLineasAsig : INT32_MAX)) continue;

        st = asig.append();
        if (st.ok()) {
          asig.field("N").setInt(k + 1);
          asig.field("ID").setInt(k);
          asig.field("ASIG").setString(asignatura);
          asig.field("PROF").setString("");
          asig.field("GRUP").setString(g.abrev);
          asig.field("AULA0").setString("");
          asig.field("NALUM").setInt(0);
          // Only the first ASIGCURT row matching level, course and subject gives hours. An invalid
          // row passes on its warnings and leaves the line's NHORAS and SESI unwritten.
          for (const HorasCurso& h : horas) {
            if (h.nivel != g.nivel || h.curso != g.curso || h.asig != asignatura) continue;
            if (!h.valida) {
              r.avisos.insert(r.avisos.end(), h.avisos.begin(), h.avisos.end());
              break;
            }
            bool cortado = false;
            // When TextoHoras sets cortado, the line keeps the cut value and the warning quotes
            // the raw HORAS text beside it.
            const std::string nhoras = TextoHoras(h.horas, cortado);
            if (cortado)
              r.avisos.push_back(Mensaje("SImportHorasCortadas",
                                         "%s %s: las horas %s se toman como %s", g.abrev,
                                         asignatura, h.texto, nhoras));
            asig.field("NHORAS").setString(nhoras);
            const std::string sesi = PatronPlanGrupos(h.horas, NumDias);
            asig.field("SESI").setString(sesi);
            // The connection key is TNC followed by the subject's CON code. A numbered key sets
            // NCON and copies the pattern into SESICON. A key that CONEX has but did not number
            // gets a warning. A key CONEX lacks is passed over silently.
            if (!codigo.empty()) {
              const std::string clave = tnc + codigo;
              if (const auto it = numeros.find(clave); it != numeros.end()) {
                asig.field("NCON").setInt(it->second);
                asig.field("SESICON").setString(sesi);
              } else if (claves.count(clave)) {
                r.avisos.push_back(Mensaje("SImportConexion999",
                                           "%s %s: la conexi\xF3n %s pasa de 999 y no se conecta",
                                           g.abrev, asignatura, clave));
              }
            }
            break;
          }
          st = asig.post();
        }
        // If the append, a field set it reports or the post fails, the pending row is cancelled
        // and the import abandoned.
        if (!st.ok()) {
          asig.cancel();
          r.Abandona(Mensaje("SImportTablaTrabajo", "No se puede escribir la tabla %s: %s", "Asig",
                             MotivoTabla(st)));
          return r;
        }
        ++k;
      }
    }
  }
  // The cap's warnings come after every per-line warning.
  limites.Avisos(r.avisos);
  return r;
}
