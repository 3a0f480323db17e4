/*
 * Maps a row of the errors list to a place in the data window. DestinoDeError turns TABLA into a
 * tab and table through a fixed list, and ITEM into a field name through Campos. CampoDeItem and
 * ItemDeCampo read Campos's per-table lists in both directions, with ITEM offset by one.
 * PosicionaError, IdDeLinea and PosicionDeId then find the row, and CampoAulaDesconocida picks the
 * room column of an unknown-room row. Campos builds its list afresh on each call, so no state is
 * shared.
 */
#include "dataentry/SaltoError.h"

#include <vector>

#include "engine/CompruebaAsig.h"
#include "files/Errores.h"
#include "files/modulo.h"
#include "model/Modelo.h"
#include "model/Utilidades.h"
#include "platform/Table.h"

namespace {

// The field lists the checks count ITEM in, one per table of the errors list.
std::vector<std::string> Campos(std::string_view tabla) {
  // Tables with no list here (GRUPOS, PROFES, AULAS and any other name) get an empty list, so no
  // ITEM of theirs names a field.
  if (tabla == "NOMASG")
    return {"N",          "N2",         "ABREV",      "ABREV8", "NOMBRE", "POND",
            "COLORFUENT", "COLORFONDO", "ESTILOFOND", "ID",     "ACTIV"};
  // The subject-line check numbers its faults by the subject line's older field order
  // (subject, group, teacher, room, hours, sessions, type, -, connection): counted in
  // the table's field list today they would name other columns.
  if (tabla == "ASIG")
    return {"N", "ASIG", "GRUP", "PROF", "AULA0", "NHORAS", "SESI", "TIPO", "", "NCON"};
  std::vector<std::string> r;
  // Each teacher slot k adds PRk and NGRk, and GRk after them on DEPART: ASIGPROF lists 6 + 20
  // fields, DEPART 15 + 30.
  auto profesores = [&r](bool conGrupos) {
    for (int k = 1; k <= 10; ++k) {
      r.push_back("PR" + std::to_string(k));
      r.push_back("NGR" + std::to_string(k));
      if (conGrupos) r.push_back("GR" + std::to_string(k));
    }
  };
  if (tabla == "ASIGPROF") {
    r = {"N", "N2", "ID", "ASIG", "NIVEL", "CURSO"};
    profesores(false);
  } else if (tabla == "DEPART") {
    r = {"N",      "N2",   "ID",   "DEPART",  "MARCA",  "ASIG",   "NIVEL",    "CURSO",
         "NHORAS", "SESI", "TIPO", "NGRUPOS", "THORAS", "GRUPOS", "PROFINDET"};
    profesores(true);
  }
  return r;
}

}  // namespace

std::string CampoDeItem(std::string_view tabla, int32_t item) {
  const std::vector<std::string> campos = Campos(tabla);
  // ITEM counts from -1: ITEM -1 is the first field, ITEM 0 the second. The sum is taken in long
  // long, so an ITEM at the int32 limit cannot overflow.
  const long long k = static_cast<long long>(item) + 1;
  return k >= 0 && k < static_cast<long long>(campos.size()) ? campos[static_cast<std::size_t>(k)]
                                                             : std::string();
}

int32_t ItemDeCampo(std::string_view tabla, std::string_view campo) {
  const std::vector<std::string> campos = Campos(tabla);
  for (std::size_t k = 0; k < campos.size(); ++k)
    if (!campo.empty() && campos[k] == campo) return static_cast<int32_t>(k) - 1;
  return -1;
}

DestinoError DestinoDeError(std::string_view tabla, int32_t item) {
  DestinoError d;
  // Without the data module the default destination is returned, naming no tab.
  if (!DataMod) return d;
  TDataMod& dm = *DataMod;
  struct Fila {
    const char* nombre;
    Pestana pestana;
    plat::Cursor* tabla;
    bool columnas;  // the tab's grid shows the table's fields
  };
  const Fila filas[] = {
      {"NOMASG", Pestana::NomAsg, &dm.TablaNomAsg, true},
      {"ASIG", Pestana::Asig, &dm.TablaAsig, true},
      {"ASIGPROF", Pestana::AsigProf, &dm.TablaAsigProf, true},
      {"GRUPOS", Pestana::Grupos, &dm.TablaGrup, false},
      {"PROFES", Pestana::Profes, &dm.TablaProf, false},
      {"AULAS", Pestana::Aulas, &dm.TablaAula, false},
      {"DEPART", Pestana::Depart, &dm.TablaAsigDepart, true},
  };
  for (const Fila& f : filas) {
    if (tabla != f.nombre) continue;
    d.pestana = f.pestana;
    d.tabla = f.tabla;
    // Only tabs whose grid shows the table's fields get a column to select; the entity tabs leave
    // campo empty.
    if (f.columnas) d.campo = CampoDeItem(tabla, item);
    break;
  }
  return d;
}

std::string CampoAulaDesconocida(plat::Cursor& lineas, int orden) {
  std::string primera;
  if (!lineas.isOpen() || lineas.recordCount() == 0) return "AULA0";
  int vistas = 0;
  for (int k = 0; k < 5; ++k) {
    const std::string campo = "AULA" + std::to_string(k);
    if (lineas.fieldIndex(campo) < 0) continue;
    std::string aula = lineas.field(campo).asString();
    while (!aula.empty() && aula.back() == ' ') aula.pop_back();
    // Empty entries and rooms the model knows are skipped; trailing blanks are cut before the
    // lookup.
    if (aula.empty() || BuscaEntidad(Aulas, aula.c_str(), -1) != Ninguno) continue;
    // Example: with AULA1 and AULA3 unknown, orden 1 gives AULA3 and orden 4 gives AULA1, the
    // first unknown one.
    if (vistas++ == orden) return campo;
    if (primera.empty()) primera = campo;
  }
  return primera.empty() ? "AULA0" : primera;
}

bool PosicionaError(plat::Cursor& tabla, int32_t linea) {
  if (!tabla.isOpen() && !tabla.open()) return false;
  if (linea >= tabla.recordCount()) return false;
  tabla.first();
  // A negative LINEA skips the move, so the first row stays current.
  if (linea > 0) tabla.moveBy(linea);
  return true;
}

int32_t IdDeLinea(int32_t linea) {
  return linea < 0 ? Ninguno : LineaDeNumeroAsig(linea + 1);
}

int PosicionDeId(const plat::Cursor& tabla, int32_t id) {
  if (!tabla.isOpen()) return -1;
  for (int p = 0; p < tabla.recordCount(); ++p)
    if (tabla.row(p).field("ID").asInt() == id) return p;
  return -1;
}

bool ErroresAccesibles() {
  plat::Cursor* t = TablaErrores();
  return t && HayErrores && t->recordCount() > 0;
}
