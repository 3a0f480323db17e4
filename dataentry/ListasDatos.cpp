/*
 * Builds the lookup lists the data window's grids offer for a field, reading the list tables held
 * by DataMod and, when the scratch folder has one, a table of subject names per level and course.
 * ListaMatIB opens that table once in its constructor and then answers abbreviation and name
 * queries. NombresDeBusqueda uses it to narrow subject names by the level and course of the row or
 * of its group, and falls back to the activities. ListaDeBusqueda picks titles and rows by field
 * name. ActividadEnUso and MantieneActividadEnUso keep a name marked as activity while a subject
 * line still uses it.
 */
#include "dataentry/ListasDatos.h"

#include <algorithm>
#include <cstdlib>

#include "files/modulo.h"
#include "model/Mensajes.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/MessageService.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace {

// The abbreviations of the list table of subject names whose rows pass `pasa`.
template <typename F>
std::vector<std::string> AbrevsNomAsg(F pasa) {
  std::vector<std::string> r;
  // With no data module or a closed table the result is empty, never an error.
  if (!DataMod) return r;
  plat::Cursor& t = DataMod->TablaNomAsgList;
  if (!t.isOpen()) return r;
  for (int p = 0; p < t.recordCount(); ++p) {
    const plat::RecordView v = t.row(p);
    if (v.valid() && pasa(v)) r.push_back(v.field("ABREV").asString());
  }
  // Spanish order; being stable, equal abbreviations keep their table order.
  std::stable_sort(r.begin(), r.end(), plat::lessSpanish1252);
  return r;
}

// A language-file text by key, with the default when the key is absent, copied out of the stack
// buffer before it goes.
std::string M(const char* clave, const char* defecto) {
  char buf[TamBufMensaje];
  return TextoMensaje(clave, defecto, buf, sizeof buf);
}

// "PR7": a teacher column of the teacher-subject and plan lines (PR1 to PR10).
bool ColumnaProfesor(const std::string& campo) {
  // Too short or too long rules out "PR" and "PR100"; then only a number from 1 to 10 passes.
  if (campo.size() < 3 || campo.size() > 4 || campo.compare(0, 2, "PR") != 0) return false;
  const int n = std::atoi(campo.c_str() + 2);
  // The digit check is needed because atoi stops at a non-digit: "PR1X" reads as 1 but is refused
  // here, as are "PR0" and "PR11".
  return campo.find_first_not_of("0123456789", 2) == std::string::npos && n >= 1 && n <= 10;
}

// The rows of a list table: the given fields of each row, in the table's order.
void FilasDe(plat::Cursor& t, std::initializer_list<const char*> campos, ListaBusqueda& r) {
  if (!t.isOpen()) return;
  // One missing field leaves no rows at all, so each row always has as many columns as the titles.
  for (const char* c : campos)
    if (t.fieldIndex(c) < 0) return;
  for (int p = 0; p < t.recordCount(); ++p) {
    const plat::RecordView v = t.row(p);
    if (!v.valid()) continue;
    std::vector<std::string> fila;
    for (const char* c : campos) fila.push_back(v.field(c).asString());
    r.filas.push_back(std::move(fila));
  }
}

}  // namespace

ListaMatIB::ListaMatIB() {
  const auto archivo = plat::findNoCase(plat::scratchFolder(), "MatIB.dbf");
  if (!archivo) return;
  // The cursor is kept only once it opens and has all three fields; otherwise tabla_ stays null
  // and Disponible is false.
  auto t = std::make_unique<plat::Cursor>();
  t->setTablePath(*archivo);
  if (!t->open()) return;
  for (const char* campo : {"ABREV", "NIVEL", "CURSO"})
    if (t->fieldIndex(campo) < 0) return;
  tabla_ = std::move(t);
}

ListaMatIB::~ListaMatIB() = default;

bool ListaMatIB::Disponible() const {
  // A file with no rows counts as absent, so the lookup lists every name instead.
  return tabla_ && tabla_->isOpen() && tabla_->recordCount() > 0;
}

std::vector<std::string> ListaMatIB::Abrevs(const std::string& nivel,
                                            const std::string& curso) const {
  std::vector<std::string> r;
  if (!Disponible()) return r;
  for (int p = 0; p < tabla_->recordCount(); ++p) {
    const plat::RecordView v = tabla_->row(p);
    if (v.valid() && v.field("NIVEL").asString() == nivel && v.field("CURSO").asString() == curso)
      r.push_back(v.field("ABREV").asString());
  }
  return r;
}

std::string ListaMatIB::Nombre(const std::string& abrev) const {
  // NOMBRE is checked here because the constructor does not require it.
  if (!Disponible() || tabla_->fieldIndex("NOMBRE") < 0) return {};
  for (int p = 0; p < tabla_->recordCount(); ++p) {
    const plat::RecordView v = tabla_->row(p);
    if (v.valid() && v.field("ABREV").asString() == abrev) return v.field("NOMBRE").asString();
  }
  return {};
}

std::vector<std::string> NombresDeBusqueda(const ContextoNombres& c, const ListaMatIB* matIB) {
  if (!matIB || !matIB->Disponible())
    return AbrevsNomAsg([](const plat::RecordView&) { return true; });
  std::string nivel = c.nivel, curso = c.curso;
  // The group fills level and course only when one of them is missing; the first group row with
  // that abbreviation wins.
  if ((nivel.empty() || curso.empty()) && !c.grupo.empty() && DataMod &&
      DataMod->TablaGrupList.isOpen()) {
    plat::Cursor& g = DataMod->TablaGrupList;
    for (int p = 0; p < g.recordCount(); ++p) {
      const plat::RecordView v = g.row(p);
      if (v.valid() && v.field("ABREV").asString() == c.grupo) {
        nivel = v.field("NIVEL").asString();
        curso = v.field("CURSO").asString();
        break;
      }
    }
  }
  // Abrevs gives file order, unsorted.
  if (!nivel.empty() && !curso.empty()) return matIB->Abrevs(nivel, curso);
  // Level or course still unknown: only the activities are listed.
  return ActividadesDeBusqueda();
}

std::vector<std::string> ActividadesDeBusqueda() {
  return AbrevsNomAsg([](const plat::RecordView& v) { return v.field("ACTIV").asInt() == 1; });
}

ListaBusqueda ListaDeBusqueda(const std::string& campo, const ContextoNombres& contexto,
                              const ListaMatIB* matIB) {
  ListaBusqueda r;
  if (!DataMod) return r;
  TDataMod& dm = *DataMod;
  const std::string abrev = M("SAbrev", "Abrev"), nombre = M("SNombre", "Nombre");
  if (campo == "ASIG" || campo == "ACTIV") {
    r.titulos = {abrev, nombre};
    const std::vector<std::string> abrevs =
        campo == "ACTIV" ? ActividadesDeBusqueda() : NombresDeBusqueda(contexto, matIB);
    // A name of the converter's list, else the school's own.
    plat::Cursor& t = dm.TablaNomAsgList;
    for (const std::string& a : abrevs) {
      // The converter's name is tried first and only for ASIG; the loop below runs only while no
      // name was found and stops at the first matching row.
      std::string n = matIB && campo == "ASIG" ? matIB->Nombre(a) : std::string();
      for (int p = 0; n.empty() && t.isOpen() && p < t.recordCount(); ++p) {
        const plat::RecordView v = t.row(p);
        if (v.valid() && v.field("ABREV").asString() == a) n = v.field("NOMBRE").asString();
      }
      r.filas.push_back({a, n});
    }
    return r;
  }
  if (campo == "GRUP") {
    // A group has no name: its level and course tell it.
    r.titulos = {abrev, M("SNivel", "Nivel"), M("SCurso", "Curso")};
    FilasDe(dm.TablaGrupList, {"ABREV", "NIVEL", "CURSO"}, r);
    return r;
  }
  if (campo == "PROF" || ColumnaProfesor(campo)) {
    r.titulos = {abrev, nombre};
    FilasDe(dm.TablaProfList, {"ABREV", "NOMBRE"}, r);
    return r;
  }
  // Any other field falls through with no titles and no rows.
  if (campo == "AULA0" || campo == "AULA1" || campo == "AULA2" || campo == "AULA3" ||
      campo == "AULA4") {
    r.titulos = {abrev, nombre};
    FilasDe(dm.TablaAulaList, {"ABREV", "NOMBRE"}, r);
  }
  return r;
}

bool ActividadEnUso(int32_t nomAsig) {
  // The index is checked before it touches NomAsigs.
  if (!LineasAsig || nomAsig < 0 || nomAsig >= MaxNomAsigs) return false;
  // A line read from a file names its activity by abbreviation until the tables are
  // read back: the name counts as used either way.
  const std::string_view abrev =
      NomAsigs && NomAsigs[nomAsig].id != Ninguno ? plat::fieldView(NomAsigs[nomAsig].ABREV) : "";
  // The line count is clamped to the array's capacity.
  const int32_t n = std::min(NumLineasAsig, MaxLineasAsig);
  for (int32_t i = 0; i < n; ++i) {
    const TLineaAsig& l = LineasAsig[i];
    if (l.id == Ninguno) continue;
    if (l.Actividad == nomAsig || (!abrev.empty() && plat::fieldView(l.ACTIV) == abrev))
      return true;
  }
  return false;
}

bool MantieneActividadEnUso(plat::Cursor& t) {
  if (!t.isOpen() || t.recordCount() == 0 || t.fieldIndex("ACTIV") < 0) return false;
  // Only a row whose activity mark was just cleared is restored; a row still marked is left as it
  // is.
  if (t.field("ACTIV").asInt() != 0) return false;
  const int32_t id = t.field("ID").asInt();
  if (!ActividadEnUso(id)) return false;
  // Edit is called only from browse; a row already in edit or insert takes the value directly.
  if (t.state() == plat::CursorState::Browse) t.edit();
  t.field("ACTIV").setInt(1);
  t.post();
  // The model record gets the same mark, so it agrees with the table.
  if (NomAsigs && id >= 0 && id < MaxNomAsigs) NomAsigs[id].ACTIV = 1;
  plat::showMessage("Actividad usada, no se puede desactivar", TituloAtencion,
                    plat::MsgIcon::Exclamation, plat::MsgButtons::Ok);
  return true;
}
