/*
 * Builds a group's subject lines from the level template, through a working list (TablaAsigTemp)
 * plus an offered list (optativas_) that the user moves subjects between. MostrarAsignaturas fills
 * both, either from the template for a new code or from the group's existing lines with the
 * missing level subjects offered. PasaAGrupo, DevuelveActual and their all-at-once forms move rows
 * across, and CrearGrupo writes the group, one line per list row and template names the school
 * lacks. The sets gruposDados_, lineasDadas_ and nombresDados_ keep slots already handed out, so
 * repeated creations in one session never reuse a slot.
 */
#include "dataentry/AnadirGrupo.h"

#include <algorithm>
#include <string_view>

#include "engine/DatosComunes.h"
#include "files/modulo.h"
#include "model/Bloques.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/Table.h"

namespace {

using plat::Cursor;

// The fields a subject line shares with a row of the group's list.
constexpr const char* kCamposLinea[] = {
    "PROF", "AULA0", "AULA1", "AULA2",   "AULA3",    "AULA4",    "ACTIV",    "NALUM", "NHORAS",
    "SESI", "TIPO",  "NCON",  "SESICON", "NCONFLEX", "NIVELCON", "EDIFICIO", "PREF"};

// An empty part adds nothing, so the result can be shorter than one character per part.
std::string Primera(std::string_view texto) {
  return texto.empty() ? std::string() : std::string(1, texto.front());
}

// CargaMasiva on while rows are written, back to what it was on every way out.
class CargaEnCurso {
 public:
  // Saves the previous value, so nested loads restore the outer one rather than switching the flag
  // off.
  CargaEnCurso() : antes_(DataMod->CargaMasiva) { DataMod->CargaMasiva = 1; }
  ~CargaEnCurso() { DataMod->CargaMasiva = antes_; }
  CargaEnCurso(const CargaEnCurso&) = delete;
  CargaEnCurso& operator=(const CargaEnCurso&) = delete;

 private:
  int32_t antes_;
};

// The lowest slot free in the model that has not been handed out, added to the list;
// -1 when none is left.
template <class T>
int32_t RanuraLibre(const T* tabla, int32_t capacidad, std::set<int32_t>& dadas) {
  // A null model table yields no slot, so every caller fails instead of indexing it.
  if (!tabla) return -1;
  for (int32_t i = 0; i < capacidad; ++i)
    if (tabla[i].id == Ninguno && !dadas.count(i)) {
      // Marked as given at once: the model still shows the slot free until its row is read, and
      // the next call must skip it.
      dadas.insert(i);
      return i;
    }
  return -1;
}

// The text of a field of the first row whose ABREV is abrev ("" and false when none).
bool BuscaAbrev(const plat::Database& base, const char* tabla, const std::string& abrev,
                const char* campo, std::string* valor = nullptr) {
  Cursor c(base, tabla);
  if (!c.open()) return false;
  const bool hay = c.locate({{"ABREV", plat::Value(abrev)}});
  // The field is read only on a match; callers starting from an empty string keep it empty
  // otherwise.
  if (hay && valor) *valor = c.field(campo).asString();
  c.close();
  return hay;
}

std::string NombreEnPlantilla(const std::string& abrev) {
  std::string nombre;
  BuscaAbrev(DataMod->DatabasePlanti, "NomAsgpl.dbf", abrev, "NOMBRE", &nombre);
  return nombre;
}

// The rows of the level subjects of nivcur, in table order: ABREV, BLOQUE, NHORAS, SESIONES.
struct AsigNivel {
  std::string abrev, bloque, nhoras, sesiones;
};
std::vector<AsigNivel> AsignaturasNivel(const std::string& nivcur) {
  std::vector<AsigNivel> r;
  Cursor c(DataMod->DatabasePlanti, "AsigCurPl.DBF");
  if (!c.open()) return r;
  for (c.first(); !c.eof(); c.next()) {
    // Compared exactly, with no trimming or case folding.
    if (c.field("NIVCUR").asString() != nivcur) continue;
    r.push_back({c.field("ABREV").asString(), c.field("BLOQUE").asString(),
                 c.field("NHORAS").asString(), c.field("SESIONES").asString()});
  }
  c.close();
  return r;
}

void Abre(Cursor& t) {
  if (!t.isOpen()) t.open();
}

// The next N of the group's list: after the highest.
int SiguienteNLista(Cursor& lista) {
  int n = 0;
  // The highest N plus one, not the count: Ns 1, 2, 5 give 6, and an empty list gives 1.
  for (int p = 0; p < lista.recordCount(); ++p) n = std::max(n, lista.row(p).field("N").asInt());
  return n + 1;
}

bool AnadeALista(Cursor& lista, const std::vector<std::pair<const char*, std::string>>& campos) {
  const int n = SiguienteNLista(lista);
  // N is taken before the append, so the new row is never counted in its own maximum.
  if (!lista.append()) return false;
  lista.field("N").setInt(n);
  for (const auto& [campo, valor] : campos) lista.field(campo).setString(valor);
  if (lista.post()) return true;
  lista.cancel();
  return false;
}

}  // namespace

std::string AbreviaturaGrupo(std::string_view turno, std::string_view nivel, std::string_view curso,
                             std::string_view grupo) {
  // For example "M", "E", "1", "A" give "ME1A".
  return Primera(turno) + Primera(nivel) + Primera(curso) + Primera(grupo);
}

GrupoDesdePlantilla::GrupoDesdePlantilla() {
  TDataMod& dm = *DataMod;
  // Opened once so the later steps find these cursors ready; ones already open are left as they
  // are.
  for (Cursor* t : {&dm.TablaAsigTemp, &dm.TablaGrup, &dm.TablaAsig, &dm.TablaNomAsg}) Abre(*t);
}

void GrupoDesdePlantilla::VaciarListas() {
  Cursor& lista = DataMod->TablaAsigTemp;
  Abre(lista);
  lista.cancel();
  lista.emptyTable();
  // The list is shown in N order while the template loads, which puts rows in the order they were
  // added.
  if (lista.indexName() != "N") lista.setIndexName("N");
  optativas_.clear();
}

void GrupoDesdePlantilla::Optativa(const std::string& abrev, bool tambienEscuela) {
  std::string nombre = NombreEnPlantilla(abrev);
  // The school's own names are consulted only when asked, which DevuelveActual does for subjects
  // the template may lack.
  if (nombre.empty() && tambienEscuela)
    BuscaAbrev(DataMod->Database, "Nomasg.dbf", abrev, "NOMBRE", &nombre);
  optativas_.push_back({abrev, nombre});
}

void GrupoDesdePlantilla::CargarPlantilla(const std::string& nivcur,
                                          const std::string& abrevGrupo) {
  Cursor& lista = DataMod->TablaAsigTemp;
  for (const AsigNivel& a : AsignaturasNivel(nivcur)) {
    // Level subjects in block "C" go straight into the group; every other block is only offered.
    if (a.bloque == "C")
      AnadeALista(
          lista,
          {{"ASIG", a.abrev}, {"GRUP", abrevGrupo}, {"NHORAS", a.nhoras}, {"SESI", a.sesiones}});
    else
      Optativa(a.abrev, false);
  }
  lista.first();
}

void GrupoDesdePlantilla::MostrarAsignaturas(const std::string& abrevGrupo,
                                             const std::string& nivcur) {
  VaciarListas();
  if (abrevGrupo.empty()) return;
  // Only existence matters here, so no value is read.
  if (!BuscaAbrev(DataMod->Database, "grup.DBF", abrevGrupo, "ABREV")) {
    CargarPlantilla(nivcur, abrevGrupo);
    return;
  }
  // An existing group: its own lines, and what of the level it lacks offered.
  Cursor& lista = DataMod->TablaAsigTemp;
  Cursor lineas(DataMod->Database, "asig.dbf", "N");
  std::set<std::string> tiene;
  if (lineas.open()) {
    for (lineas.first(); !lineas.eof(); lineas.next()) {
      if (lineas.field("GRUP").asString() != abrevGrupo) continue;
      std::vector<std::pair<const char*, std::string>> campos{
          {"ASIG", lineas.field("ASIG").asString()}, {"GRUP", abrevGrupo}};
      for (const char* c : kCamposLinea) campos.emplace_back(c, lineas.field(c).asString());
      AnadeALista(lista, campos);
      tiene.insert(lineas.field("ASIG").asString());
    }
    lineas.close();
  }
  // Once loaded, the existing group's list is shown by subject code rather than by N.
  lista.setIndexName("ASIG");
  lista.first();
  for (const AsigNivel& a : AsignaturasNivel(nivcur))
    if (!tiene.count(a.abrev)) Optativa(a.abrev, false);
}

bool GrupoDesdePlantilla::PasaAGrupo(std::size_t fila, const std::string& nivcur) {
  // An out-of-range row or one with no code is refused without touching either list.
  if (fila >= optativas_.size() || optativas_[fila].abrev.empty()) return false;
  const std::string abrev = optativas_[fila].abrev;
  for (const AsigNivel& a : AsignaturasNivel(nivcur)) {
    if (a.abrev != abrev) continue;
    if (!AnadeALista(DataMod->TablaAsigTemp,
                     {{"ASIG", a.abrev}, {"NHORAS", a.nhoras}, {"SESI", a.sesiones}}))
      return false;
    // Erased only after the list row is stored, so a failed append keeps the subject on offer.
    optativas_.erase(optativas_.begin() + static_cast<std::ptrdiff_t>(fila));
    return true;
  }
  return false;
}

void GrupoDesdePlantilla::PasaTodasAGrupo(const std::string& nivcur) {
  // A subject not found under the level stays; the others go in their order.
  std::size_t fila = 0;
  // On success the erase shifts the next subject into the same index, so fila advances only past a
  // subject that stays.
  while (fila < optativas_.size())
    if (!PasaAGrupo(fila, nivcur)) ++fila;
}

bool GrupoDesdePlantilla::DevuelveActual() {
  Cursor& lista = DataMod->TablaAsigTemp;
  if (!lista.isOpen() || lista.isEmpty() || lista.eof()) return false;
  // A row being edited or inserted is dropped first, so the code read below is the stored one.
  if (lista.state() != plat::CursorState::Browse) lista.cancel();
  const std::string abrev = lista.field("ASIG").asString();
  if (abrev.empty()) return false;
  Optativa(abrev, true);
  lista.deleteRecord();
  return true;
}

void GrupoDesdePlantilla::DevuelveTodas() {
  Cursor& lista = DataMod->TablaAsigTemp;
  if (!lista.isOpen()) return;
  lista.first();
  // Only a row that stays (no code) is stepped past with next(); after a row is handed back the
  // loop reads the cursor where the delete left it.
  while (!lista.eof())
    if (!DevuelveActual()) lista.next();
}

void GrupoDesdePlantilla::BorraLineasGrupo(const std::string& abrev) {
  // Through the subject-line table's delete rule, which frees the model's line; the
  // quick filter of the data window must not hide any of them.
  Cursor& asig = DataMod->TablaAsig;
  const bool abierta = asig.isOpen();
  Abre(asig);
  // The filter is lifted for the deletions and restored afterwards, as is the cursor's closed
  // state.
  const bool filtrada = asig.filtered();
  if (filtrada) asig.setFiltered(false);
  while (asig.locate({{"GRUP", plat::Value(abrev)}})) {
    // A line with no ID gives -1, which matches no slot in lineasDadas_.
    const int32_t id = asig.field("ID").isNull() ? -1 : asig.field("ID").asInt();
    // A failed delete ends the loop; otherwise locate would find the same row again forever.
    if (!asig.deleteRecord()) break;
    lineasDadas_.erase(id);
  }
  if (filtrada) asig.setFiltered(true);
  if (!abierta) asig.close();
}

bool GrupoDesdePlantilla::CrearGrupo(const DatosGrupoNuevo& g) {
  // Codes are cut to the field's 4 characters, so "MEDIO" and "MEDI" name the same group.
  const std::string abrev = g.abrev.substr(0, 4);
  if (abrev.empty()) return false;
  CargaEnCurso carga;
  Cursor grupos(DataMod->Database, "grup.DBF");
  Cursor lineas(DataMod->Database, "asig.dbf");
  Cursor nombres(DataMod->Database, "Nomasg.dbf", "ABREV");
  if (!grupos.open() || !lineas.open() || !nombres.open()) return false;

  if (grupos.locate({{"ABREV", plat::Value(abrev)}})) {
    // An existing group keeps its row and slot; only its lines are replaced by the list's.
    BorraLineasGrupo(abrev);
  } else {
    const int32_t i = RanuraLibre(Grupos, MaxGrupos, gruposDados_);
    if (i < 0) return false;
    // From the row count: 3 groups give N 40.
    const int n = grupos.tableRecordCount() * 10 + 10;
    if (!grupos.append()) return false;
    grupos.field("N").setInt(n);
    grupos.field("ID").setInt(i);
    grupos.field("ABREV").setString(abrev);
    grupos.field("TURNO").setString(g.turno);
    grupos.field("NIVEL").setString(g.nivel);
    grupos.field("CURSO").setString(g.curso);
    grupos.field("GRUPO").setString(g.grupo);
    grupos.field("CUAD1").setString(std::string(200, '.'));
    grupos.field("CUAD2").setString(std::string(200, '.'));
    if (!grupos.post()) {
      grupos.cancel();
      // The slot goes back so a later attempt can hand it out again.
      gruposDados_.erase(i);
      return false;
    }
  }

  Cursor& lista = DataMod->TablaAsigTemp;
  Abre(lista);
  for (int p = 0; p < lista.recordCount(); ++p) {
    const plat::RecordView fila = lista.row(p);
    const std::string asig = fila.field("ASIG").asString();
    // Each list row needs its own model line slot; running out stops with the lines written so far
    // kept.
    const int32_t l = RanuraLibre(LineasAsig, MaxLineasAsig, lineasDadas_);
    if (l < 0) return false;
    // A number no line has (after a suppressed line the count is one in use).
    const int32_t n = NumeroLibre(lineas);
    if (!lineas.append()) return false;
    lineas.field("N").setInt(n);
    lineas.field("ID").setInt(l);
    lineas.field("ASIG").setString(asig);
    lineas.field("GRUP").setString(abrev);
    for (const char* c : kCamposLinea) lineas.field(c).setString(fila.field(c).asString());
    if (!lineas.post()) {
      lineas.cancel();
      return false;
    }
    // A subject the school lacks takes the template's name with the palette colour of
    // its own slot.
    if (asig.empty() || nombres.findKey({plat::Value(asig)})) continue;
    Cursor plantilla(DataMod->DatabasePlanti, "NomAsgpl.dbf");
    if (!plantilla.open() || !plantilla.locate({{"ABREV", plat::Value(asig)}})) continue;
    // Only names actually appended take a slot from nombresDados_.
    const int32_t s = RanuraLibre(NomAsigs, MaxNomAsigs, nombresDados_);
    if (s < 0) return false;
    if (!nombres.append()) return false;
    nombres.field("N").setInt(nombres.tableRecordCount() + 1);
    nombres.field("ID").setInt(s);
    nombres.field("ABREV").setString(asig);
    nombres.field("ABREV8").setString(plantilla.field("ABREV8").asString());
    nombres.field("NOMBRE").setString(plantilla.field("NOMBRE").asString());
    nombres.field("POND").setInt(plantilla.field("POND").asInt());
    // The colour cycles through the 23 base colours by slot: slot 25 takes ColoresBase[2].
    nombres.field("COLORFONDO").setInt(ColoresBase[s % 23]);
    nombres.field("ESTILOFOND").setInt(4);
    nombres.field("COLORFUENT").setInt(0);
    if (!nombres.post()) {
      nombres.cancel();
      return false;
    }
  }

  // The names cursor is ordered by ABREV, so after this N runs 1, 2, 3… in code order, closing any
  // gaps left by earlier numbering.
  int n = 1;
  for (nombres.first(); !nombres.eof(); nombres.next(), ++n) {
    nombres.edit();
    nombres.field("N").setInt(n);
    nombres.post();
  }
  return true;
}

void GrupoDesdePlantilla::GrupoBorrado(const std::string& abrev, int32_t id) {
  if (abrev.empty()) return;
  // The slot may be handed out again by this object once the group is gone.
  gruposDados_.erase(id);
  BorraLineasGrupo(abrev);
  // The model's group goes with its row: the data window's reading of the groups only
  // recounts, and a record left in use would be saved again without its lines.
  if (!Grupos || id < 0 || id >= MaxGrupos || Grupos[id].id != id ||
      plat::fieldView(Grupos[id].ABREV) != std::string_view(abrev).substr(0, 4))
    return;
  // Its pieces leave the timetable first, as the group table's own delete rule takes them.
  for (int32_t s = 0; Sesiones && s <= std::min(UltimaSesion, MaxSesiones - 1); ++s)
    for (int32_t TSesion::*campo : {&TSesion::Grupo, &TSesion::GrupoReasignado})
      if (Sesiones[s].*campo == id) {
        // A session linked through either field loses the group, and its block is taken down once
        // for each field that matched.
        Sesiones[s].*campo = Ninguno;
        QuitaBloque(s);
      }
  TEntidad& e = Grupos[id];
  int32_t* ocupacion = e.Ocupacion;
  e = TEntidad{};
  // The occupancy buffer belongs to the slot and survives the reset; only its contents are
  // cleared.
  e.Ocupacion = ocupacion;
  e.id = Ninguno;
  std::fill(e.CuadroHorario, e.CuadroHorario + CeldasSemana, '.');
  if (ocupacion) std::fill(ocupacion, ocupacion + CeldasSemana, -1);
  int32_t ultimo = -1;
  for (int32_t i = 0; i < MaxGrupos; ++i)
    if (Grupos[i].id != Ninguno) ultimo = i;
  // One past the highest slot still in use: with slots 0, 1 and 4 left, NumGrupos becomes 5.
  NumGrupos = ultimo + 1;
}
