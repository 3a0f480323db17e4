#include "dataentry/CambiosDatos.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <set>

#include "dataentry/MarcoDatosComun.h"
#include "dataentry/TablasModelo.h"
#include "engine/DatosComunes.h"
#include "files/modulo.h"
#include "model/AsignaClav.h"
#include "model/Medidas.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/Numbers.h"
#include "platform/Table.h"

namespace {

class Carga {
 public:
  Carga() : antes_(DataMod->CargaMasiva) { DataMod->CargaMasiva = 1; }
  ~Carga() { DataMod->CargaMasiva = antes_; }

 private:
  int32_t antes_;
};

int32_t LineasUsadas() {
  return LineasAsig ? std::min(NumLineasAsig, MaxLineasAsig) : 0;
}
int32_t AsigProfsUsadas() {
  return AsigProfs ? std::min(NumAsigProfs, MaxAsigProfs) : 0;
}

// The tables of the lines rewritten from the model; the views of the lines that were open
// (the shown tab's among them) are open again after.
void ReescribeLineas() {
  plat::Cursor* vistas[] = {&DataMod->TablaAsig, &DataMod->TablaAsigEstruct};
  bool abiertas[2] = {vistas[0]->isOpen(), vistas[1]->isOpen()};
  if (ServicioMarcoDatos* m = ServicioDatos())
    for (int i = 0; i < 2; ++i) abiertas[i] = abiertas[i] || m->TablaActual() == vistas[i];
  EscribirAsig();
  for (int i = 0; i < 2; ++i)
    if (abiertas[i] && !vistas[i]->isOpen()) vistas[i]->open();
}

void ReescribeAsigProf() {
  EscribirAsigProf();
  EscribirAsigDepart();
}

// The plan rows of these slots take the subject and teacher texts the slots now hold, in
// place: the rows that exist in the table only (no subject yet) and the rows' order stay
// as they are. Every department's rows, whatever the plan grid shows.
void ReescribeNombresPlan(const std::set<int32_t>& ranuras) {
  plat::Cursor& plan = DataMod->TablaAsigDepart;
  if (ranuras.empty() || !plan.database()) return;
  plat::Cursor todas(*plan.database(), plan.tableName());
  if (!todas.open()) return;
  for (todas.first(); !todas.eof(); todas.next()) {
    if (todas.field("ID").isNull()) continue;
    const int32_t s = todas.field("ID").asInt();
    if (!ranuras.count(s)) continue;
    const TAsigDepart& a = AsigDeparts[s];
    if (!todas.edit()) continue;
    todas.field("ASIG").setString(plat::fieldString(a.ASIG));
    for (int k = 0; k < 10; ++k)
      todas.field("PR" + std::to_string(k + 1)).setString(plat::fieldString(a.PR[k]));
    if (!todas.post()) todas.cancel();
  }
}

int32_t PlanUsado() {
  return AsigDeparts ? std::min(NumAsigDeparts, MaxAsigDeparts) : 0;
}

// An empty code is never carried into the lines: they would be cut from their record
// for good (a code typed back finds no line that names the record).
bool SinCodigo(const char* abrev, std::size_t ancho) {
  return plat::fieldView(abrev, ancho).find_first_not_of(' ') == std::string_view::npos;
}

void Marca() {
  DatosModificados = true;
  CambiosSinComprobar = 1;
  CambiosPestana = 1;
}

}  // namespace

bool CascadaNomAsig(int32_t id) {
  if (!NomAsigs || id < 0 || id >= MaxNomAsigs || NomAsigs[id].id != id) return false;
  if (SinCodigo(NomAsigs[id].ABREV, sizeof NomAsigs[id].ABREV)) return false;
  Carga carga;
  bool lineas = false, pool = false;
  for (int32_t i = 0; i < LineasUsadas(); ++i) {
    TLineaAsig& l = LineasAsig[i];
    if (l.id == Ninguno) continue;
    if (l.NomAsig == id) {
      plat::setField(l.ASIG, plat::fieldView(NomAsigs[id].ABREV));
      lineas = true;
    }
    // An activity keeps naming its subject name, or the next read would drop it.
    if (l.Actividad == id) {
      plat::setField(l.ACTIV, plat::fieldView(NomAsigs[id].ABREV));
      lineas = true;
    }
  }
  if (lineas) ReescribeLineas();
  for (int32_t i = 0; i < AsigProfsUsadas(); ++i)
    if (AsigProfs[i].id != Ninguno && AsigProfs[i].NomAsig == id) {
      plat::setField(AsigProfs[i].ASIG, plat::fieldView(NomAsigs[id].ABREV));
      pool = true;
    }
  // The department plan names the subject too.
  std::set<int32_t> plan;
  for (int32_t i = 0; i < PlanUsado(); ++i)
    if (AsigDeparts[i].id == i && AsigDeparts[i].NomAsig == id) {
      plat::setField(AsigDeparts[i].ASIG, plat::fieldView(NomAsigs[id].ABREV));
      plan.insert(i);
    }
  if (pool) {
    EscribirAsigProf();
    AsignaClav();
    EscribirAsigDepart();
  }
  ReescribeNombresPlan(plan);
  return lineas || pool || !plan.empty();
}

bool CascadaProf(int32_t id) {
  if (!Profesores || id < 0 || id >= MaxProfesores || Profesores[id].id != id) return false;
  if (SinCodigo(Profesores[id].ABREV, sizeof Profesores[id].ABREV)) return false;
  Carga carga;
  const std::string_view abrev = plat::fieldView(Profesores[id].ABREV);
  bool lineas = false, pool = false;
  for (int32_t i = 0; i < LineasUsadas(); ++i)
    if (LineasAsig[i].id != Ninguno && LineasAsig[i].Profesor == id) {
      plat::setField(LineasAsig[i].PROF, abrev);
      lineas = true;
    }
  if (lineas) ReescribeLineas();
  for (int32_t i = 0; i < AsigProfsUsadas(); ++i) {
    if (AsigProfs[i].id == Ninguno) continue;
    for (int k = 0; k < 10; ++k)
      if (AsigProfs[i].Profesores[k] == id) {
        plat::setField(AsigProfs[i].PR[k], abrev);
        pool = true;
      }
  }
  // The department plan names its teachers too.
  std::set<int32_t> plan;
  for (int32_t i = 0; i < PlanUsado(); ++i) {
    if (AsigDeparts[i].id != i) continue;
    for (int k = 0; k < 10; ++k)
      if (AsigDeparts[i].Profesores[k] == id) {
        plat::setField(AsigDeparts[i].PR[k], abrev);
        plan.insert(i);
      }
  }
  if (pool) ReescribeAsigProf();
  if (lineas || pool) AsignaClav();
  ReescribeNombresPlan(plan);
  return lineas || pool || !plan.empty();
}

bool CascadaGrup(int32_t id) {
  if (!Grupos || id < 0 || id >= MaxGrupos || Grupos[id].id != id) return false;
  if (SinCodigo(Grupos[id].ABREV, sizeof Grupos[id].ABREV)) return false;
  Carga carga;
  const std::string_view abrev = plat::fieldView(Grupos[id].ABREV);
  bool lineas = false;
  for (int32_t i = 0; i < LineasUsadas(); ++i)
    if (LineasAsig[i].id != Ninguno && LineasAsig[i].Grupo == id) {
      plat::setField(LineasAsig[i].GRUP, abrev);
      lineas = true;
    }
  if (lineas) {
    ReescribeLineas();
    AsignaClav();
  }
  return lineas;
}

bool CascadaAula(int32_t id) {
  if (!Aulas || id < 0 || id >= MaxAulas || Aulas[id].id != id) return false;
  if (SinCodigo(Aulas[id].ABREV, sizeof Aulas[id].ABREV)) return false;
  Carga carga;
  const std::string_view abrev = plat::fieldView(Aulas[id].ABREV);
  bool lineas = false;
  for (int32_t i = 0; i < LineasUsadas(); ++i) {
    TLineaAsig& l = LineasAsig[i];
    if (l.id == Ninguno || l.Aula != id) continue;
    // The line's only room: the text that names it, wherever of the five it stands.
    int k = 0;
    while (k < 5 && plat::fieldView(l.AULA[k]).empty()) ++k;
    plat::setField(l.AULA[k < 5 ? k : 0], abrev);
    lineas = true;
  }
  if (lineas) {
    ReescribeLineas();
    AsignaClav();
  }
  return lineas;
}

bool FilaEditada(plat::Cursor& t) {
  TDataMod& dm = *DataMod;
  if (dm.CargaMasiva || dm.RecorriendoTablas || dm.RanuraNueva >= 0 || !t.isOpen()) return false;
  if (t.recordCount() == 0 || t.field("ID").isNull()) return false;
  const int32_t id = t.field("ID").asInt();
  if (&t == &dm.TablaNomAsg) {
    LeerFilaNomAsg(t, id);
    CascadaNomAsig(id);
  } else if (&t == &dm.TablaProf) {
    LeerFilaProf(t, id);
    CascadaProf(id);
  } else if (&t == &dm.TablaGrup) {
    LeerFilaGrup(t, id);
    CascadaGrup(id);
  } else if (&t == &dm.TablaAula) {
    LeerFilaAula(t, id);
    CascadaAula(id);
  } else if (&t == &dm.TablaAsig || &t == &dm.TablaAsigEstruct) {
    ActualizarFilaAsig(t, id, 1);
  } else if (&t == &dm.TablaAsigProf) {
    LeerFilaAsigProf(t, id);
  } else if (&t == &dm.TablaAsigDepart) {
    LeerFilaAsigDepart(t, id);
  } else {
    return false;
  }
  Marca();
  return true;
}

std::vector<std::string> ResumenAsigProf(std::string_view abrev) {
  std::vector<std::string> r;
  for (int32_t i = 0; i < AsigProfsUsadas(); ++i) {
    const TAsigProf& a = AsigProfs[i];
    if (a.id == Ninguno) continue;
    bool suya = false;
    for (int k = 0; k < 10 && !suya; ++k) suya = plat::fieldView(a.PR[k]) == abrev;
    if (!suya) continue;
    // The hours of the lines the place holds, as every count of a pool's teacher reads them.
    const std::array<int, 10> medias = MediasPuestosBolsa(i);
    for (int k = 0; k < 10; ++k) {
      if (plat::fieldView(a.PR[k]) != abrev) continue;
      const std::string asig = plat::fieldString(a.ASIG);
      const std::string nivel = plat::fieldString(a.NIVEL);
      const std::string curso = plat::fieldString(a.CURSO);
      const double horas = medias[static_cast<std::size_t>(k)] * 0.5;
      char linea[128];
      plat::formatTo(linea, sizeof linea, "%d grups de %s niv %s cur %s (%2.1f h)",
                     static_cast<int>(a.NGR[k]), asig.c_str(), nivel.c_str(), curso.c_str(), horas);
      r.emplace_back(linea);
    }
  }
  return r;
}
