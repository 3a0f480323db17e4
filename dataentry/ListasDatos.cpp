#include "dataentry/ListasDatos.h"

#include <algorithm>

#include "files/modulo.h"
#include "model/Mensajes.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/MessageService.h"
#include "platform/Paths.h"

namespace {

// The abbreviations of the list table of subject names whose rows pass `pasa`.
template <typename F>
std::vector<std::string> AbrevsNomAsg(F pasa) {
  std::vector<std::string> r;
  if (!DataMod) return r;
  plat::Cursor& t = DataMod->TablaNomAsgList;
  if (!t.isOpen()) return r;
  for (int p = 0; p < t.recordCount(); ++p) {
    const plat::RecordView v = t.row(p);
    if (v.valid() && pasa(v)) r.push_back(v.field("ABREV").asString());
  }
  std::sort(r.begin(), r.end());
  return r;
}

}  // namespace

ListaMatIB::ListaMatIB() {
  const auto archivo = plat::findNoCase(plat::scratchFolder(), "MatIB.dbf");
  if (!archivo) return;
  auto t = std::make_unique<plat::Cursor>();
  t->setTablePath(*archivo);
  if (!t->open()) return;
  for (const char* campo : {"ABREV", "NIVEL", "CURSO"})
    if (t->fieldIndex(campo) < 0) return;
  tabla_ = std::move(t);
}

ListaMatIB::~ListaMatIB() = default;

bool ListaMatIB::Disponible() const {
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

std::vector<std::string> NombresDeBusqueda(const ContextoNombres& c, const ListaMatIB* matIB) {
  if (!matIB || !matIB->Disponible())
    return AbrevsNomAsg([](const plat::RecordView&) { return true; });
  std::string nivel = c.nivel, curso = c.curso;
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
  if (!nivel.empty() && !curso.empty()) return matIB->Abrevs(nivel, curso);
  return ActividadesDeBusqueda();
}

std::vector<std::string> ActividadesDeBusqueda() {
  return AbrevsNomAsg([](const plat::RecordView& v) { return v.field("ACTIV").asInt() == 1; });
}

bool ActividadEnUso(int32_t nomAsig) {
  if (!LineasAsig || nomAsig < 0 || nomAsig >= MaxNomAsigs) return false;
  // A line read from a file names its activity by abbreviation until the tables are
  // read back: the name counts as used either way.
  const std::string_view abrev =
      NomAsigs && NomAsigs[nomAsig].id != Ninguno ? plat::fieldView(NomAsigs[nomAsig].ABREV) : "";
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
  if (t.field("ACTIV").asInt() != 0) return false;
  const int32_t id = t.field("ID").asInt();
  if (!ActividadEnUso(id)) return false;
  if (t.state() == plat::CursorState::Browse) t.edit();
  t.field("ACTIV").setInt(1);
  t.post();
  if (NomAsigs && id >= 0 && id < MaxNomAsigs) NomAsigs[id].ACTIV = 1;
  plat::showMessage("Actividad usada, no se puede desactivar", TituloAtencion,
                    plat::MsgIcon::Exclamation, plat::MsgButtons::Ok);
  return true;
}
