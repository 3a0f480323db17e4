// The department plan: what a head of department plans before the subject lines exist.
// Its rows live in AsigDepart.DBF while the data window is open and in AsigDeparts in the
// model; this file holds what the departments tab does with them: the per-department
// view, the totals, the marking, new row slots, and "Crear Asignaturas", which turns the
// marked lines of one department into subject lines and teacher-subject rows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Table.h"

// A plan row is a plan line once its subject is entered: "", "." (the new-row default)
// and "-" are not, and stay in the table only.
bool EsLineaPlan(std::string_view asig);

// The row number N of the row last read into a plan slot (0 for none); the errors of
// "Crear Asignaturas" name the line by it.
int32_t NumLineaAsigDepart(int32_t slot);
void PonNumLineaAsigDepart(int32_t slot, int32_t n);

// The rows of department dep, for both the plan table and the teachers list: compared
// whole, so a name holding quotes or blanks is matched as it stands.
plat::Cursor::Filter FiltroDepartamento(std::string dep);

// The slot for a new plan row: free in AsigDeparts and the ID of no row of the plan
// table (a row whose subject is not entered yet holds its slot only in the table).
// -1 when the plan is full.
int32_t RanuraLibreAsigDepart(const plat::Cursor& plan);

struct TotalesPlan {
  int profesores = 0;  // teachers of the department in prof.dbf
  float horas = 0;     // sum of NGRUPOS x hours over the rows shown
};
// The teachers of dep are counted in prof.dbf of the plan table's database; THORAS of
// every row the plan table shows is set to NGRUPOS x hours and posted. The position is
// kept. Without escribeFilas the rows are only read (the cursor does not move): for a
// refresh while the user goes on editing the grid.
TotalesPlan TotalesDepart(plat::Cursor& plan, const std::string& dep, bool escribeFilas = true);
// "Activar todas" (true) and "Desactivar todas" (false): MARCA of every row shown.
void MarcaTodas(plat::Cursor& plan, bool marca);
// The total hours as the totals label shows them: "5", "7.5".
std::string TextoHoras(float horas);

// The groups of level and course a comma-separated list of group letters names, in list
// order (the first group of each letter, in slot order); a letter naming no group adds
// nothing. Blanks around the letters are ignored.
std::vector<int32_t> GruposDeLista(std::string_view nivel, std::string_view curso,
                                   std::string_view lista);

enum class ResultadoCrear {
  SinLineas,  // no marked line of the department: nothing to do
  Creadas,    // the subject lines were written
  Errores,    // the errors list says why; nothing changed
};
struct InformeCrear {
  ResultadoCrear resultado = ResultadoCrear::SinLineas;
  int lineas = 0;     // subject lines written
  int filasProf = 0;  // teacher-subject rows written
  // Lines that existed before the run and were written over: they keep their rooms,
  // pupils, connections and preferences, which the plan does not hold.
  int reemplazadas = 0;
};
// "Crear Asignaturas" over the plan in memory (AsigDeparts, read from the table by the
// caller) for department dep: every marked line is checked into the error table; only
// when no error is left, capacity included, are the subject lines and teacher-subject
// rows of the model written. All or nothing. A refused plan is remembered until it is
// mended (ComprobarPlanRechazado).
InformeCrear CrearAsignaturasDepart(const std::string& dep);
// While a refused plan still fails its check: its rows (the check's heading, each fault,
// the refusal) appended to the error table, and true. A plan that passes now is forgotten
// and adds nothing. HayErrores is left as it was.
bool ComprobarPlanRechazado();
// Other data: no refusal stands.
void OlvidaPlanRechazado();
