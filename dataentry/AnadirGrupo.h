// A group made from a template: the group's abbreviation from turn, level, course and
// letter; the group's list (asigtemp.dbf) and the optional subjects offered beside it;
// and the creation, which writes the group row, its subject lines and the subject names
// the school lacks into the working tables. The rows reach the model only when the data
// window reads the tables back, so the slots handed out meanwhile are kept here.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// Turn, level, course and group letter, one character of each that is not empty: with
// turn M, level ABC, course 2 and group B it is "MA2B"; with no turn "A2B".
std::string AbreviaturaGrupo(std::string_view turno, std::string_view nivel, std::string_view curso,
                             std::string_view grupo);

// An optional subject offered to the group: abbreviation and name (Windows-1252).
struct AsigOptativa {
  std::string abrev;
  std::string nombre;
  bool operator==(const AsigOptativa&) const = default;
};

// What "3 - Crear grupo" writes for a new group.
struct DatosGrupoNuevo {
  std::string abrev;
  std::string turno;
  std::string nivel;
  std::string curso;
  std::string grupo;
};

class GrupoDesdePlantilla {
 public:
  // Opens the working tables it uses (those already open stay as they are).
  GrupoDesdePlantilla();

  // Empties the group's list and the optional list.
  void VaciarListas();
  // The lists of a new group: common subjects of nivcur into the group's list (GRUP
  // abrev), the optional ones into the optional list, in the template's order.
  void CargarPlantilla(const std::string& nivcur, const std::string& abrevGrupo);
  // Both lists anew for the abbreviation: empty for none; from the template for a group
  // that does not exist; else the group's lines (in ASIG order) and every subject of
  // nivcur that the group lacks offered as optional.
  void MostrarAsignaturas(const std::string& abrevGrupo, const std::string& nivcur);

  // Moves the optional subject of row fila into the group's list with the hours and
  // sessions it has under nivcur; false (nothing moved) for an empty row or a subject not
  // found there.
  bool PasaAGrupo(std::size_t fila, const std::string& nivcur);
  void PasaTodasAGrupo(const std::string& nivcur);
  // Moves the current line of the group's list back to the optional list; false when it
  // has no subject. The list's cursor moves on to the next line.
  bool DevuelveActual();
  void DevuelveTodas();

  // Writes the group (a new row, or the existing group's lines deleted) and one subject
  // line per row of the group's list, and the subject names the school lacks that the
  // template has; then renumbers the school's names by abbreviation. False when no
  // slot was left (what was written stays).
  bool CrearGrupo(const DatosGrupoNuevo& grupo);
  // Before the group row abrev with slot id goes from the groups list: its slot can be
  // handed out again and its subject lines are deleted.
  void GrupoBorrado(const std::string& abrev, int32_t id);

  const std::vector<AsigOptativa>& Optativas() const { return optativas_; }
  // Slots handed out since the dialog opened.
  const std::set<int32_t>& GruposDados() const { return gruposDados_; }
  const std::set<int32_t>& LineasDadas() const { return lineasDadas_; }
  const std::set<int32_t>& NombresDados() const { return nombresDados_; }

 private:
  void Optativa(const std::string& abrev, bool tambienEscuela);
  void BorraLineasGrupo(const std::string& abrev);

  std::vector<AsigOptativa> optativas_;
  std::set<int32_t> gruposDados_, lineasDadas_, nombresDados_;
};
