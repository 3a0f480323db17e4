// What the lookups of the data window's grids list, and the rule that keeps a subject
// name marked as activity while a subject line uses it as activity.
//
// The subject-name lookup lists every name, unless a subject list per level and course
// ("MatIB.dbf", written by an import converter into the scratch folder "ktemp" of the
// program folder) is there: then the row's level and course choose its names, and a row
// without them lists only the activities.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Table.h"

// The list of subject names per level and course, when the scratch folder holds one.
class ListaMatIB {
 public:
  // Opens "MatIB.dbf" of the scratch folder (its name matched without regard to case);
  // nothing when there is none or it cannot be read.
  ListaMatIB();
  ~ListaMatIB();
  // Open and holding rows.
  bool Disponible() const;
  // The ABREV of its rows of this level and course, in file order.
  std::vector<std::string> Abrevs(const std::string& nivel, const std::string& curso) const;
  // The NOMBRE of its first row with this ABREV ("" when none, or no such field).
  std::string Nombre(const std::string& abrev) const;

 private:
  std::unique_ptr<plat::Cursor> tabla_;
};

// Where a subject-name lookup is entered: the group of the row (its level and course are
// those of the group), or level and course themselves (teacher-subject and department
// rows). Empty texts for none.
struct ContextoNombres {
  std::string grupo, nivel, curso;
};

// The abbreviations the subject-name lookup lists, in abbreviation order.
std::vector<std::string> NombresDeBusqueda(const ContextoNombres& contexto,
                                           const ListaMatIB* matIB);
// The abbreviations of the subject names marked as activity (ACTIV 1), in abbreviation
// order: the list of the activity lookup.
std::vector<std::string> ActividadesDeBusqueda();

// What a lookup of the grids shows: its columns under their titles and its rows, whose
// first column holds the abbreviation the cell takes.
struct ListaBusqueda {
  std::vector<std::string> titulos;
  std::vector<std::vector<std::string>> filas;
};

// The lookup of a field of the data window's grids: the subject names (ASIG, the row's
// level and course choosing them as above) and the activities (ACTIV) with their names,
// the groups (GRUP) with their level and course, the teachers (PROF and the teacher
// columns PR1 to PR10) and the rooms (AULA0 to AULA4) with their names, each in the order
// of its list table (the teachers list is the department's on the departments tab).
// Titles "Abrev", "Nombre", "Nivel", "Curso" from the language file. No titles and no rows
// for a field without a lookup.
ListaBusqueda ListaDeBusqueda(const std::string& campo, const ContextoNombres& contexto,
                              const ListaMatIB* matIB);

// Whether a subject line uses subject name `nomAsig` (its model index) as activity.
bool ActividadEnUso(int32_t nomAsig);
// After a row of the subject-names table was stored: when its ACTIV is 0 while a subject
// line uses the name as activity, ACTIV goes back to 1 and the user is told "Actividad
// usada, no se puede desactivar". True when it went back.
bool MantieneActividadEnUso(plat::Cursor& nomAsg);
