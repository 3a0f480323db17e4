// The department exchange set: four dBASE tables (Depart, Profe, asigdepart, AsigDeProf)
// in the program folder's Departamentos folder, through which one department's plan goes
// to the department's own program and comes back with the group counts of its teachers
// and their availability grids.
//
// Folders come only from the caller (the folder the user picked); the names of the
// tables are fixed here, and no name read from a table decides where anything is written.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Table.h"

// CarpetaPrograma / "Departamentos".
std::filesystem::path CarpetaDepartamentos();
// Creates it when missing; false when it still is not there.
bool CreaCarpetaDepartamentos();

struct ResultadoIntercambio {
  bool ok = true;
  std::string error;  // the message for the user when not ok (Windows-1252)
  int aplicados = 0;  // import: plan rows and teachers reached
  // Import: abbreviations of the Profe rows of the department whose teacher is not one
  // of the department's (unknown, or of another department): their grids were not taken.
  std::vector<std::string> omitidos;
};

// What import takes from a set, read whole before anything is applied.
struct FilaGruposProf {
  int fila = 0;  // 1-based row of AsigDeProf.dbf
  std::string prof, asig, nivel, curso;
  int grupos = 0;
};
struct FilaProfe {
  std::string abrev, depart, cuad1, cuad2;
};
struct ConjuntoIntercambio {
  std::vector<FilaGruposProf> grupos;
  std::vector<FilaProfe> profes;
};

// Writes the set for department dep into carpeta: the plan rows `plan` shows (the
// department's lines; the marked plan lines go out, not a row whose subject is still
// "", "." or "-"), the teachers of dep in prof.dbf
// (`profes`, every row looked at) with their current CUAD1 and CUAD2.
ResultadoIntercambio EscribeIntercambio(const std::filesystem::path& carpeta, plat::Cursor& plan,
                                        plat::Cursor& profes, const std::string& dep);

// Copies every ordinary file of origen into destino under its name in lower case,
// replacing a file of that name. With soloTablas only .dbf and .mdx files go. A file
// that cannot be replaced or copied stops the copy, named in the error.
ResultadoIntercambio CopiaIntercambio(const std::filesystem::path& origen,
                                      const std::filesystem::path& destino, bool soloTablas);

// True when folder holds an AsigDeProf.dbf (name compared without regard to case).
bool HayDatosIntercambio(const std::filesystem::path& carpeta);

// Reads the two tables import uses (AsigDeProf and Profe) of the set in carpeta and
// checks them: each must open with the fields import reads, and every group count of a
// row with a teacher must fit the plan's field (a whole number from 0 to 99). Not ok:
// the message names the file that could not be read, or the row whose count does not
// fit, and `conjunto` is left empty.
ResultadoIntercambio LeeIntercambio(const std::filesystem::path& carpeta,
                                    ConjuntoIntercambio& conjunto);

// Applies the set in carpeta to department dep, once the whole set was read and checked
// (LeeIntercambio: a refused set changes nothing): the group counts of AsigDeProf to
// the marked plan lines `plan` shows (each changed row read into the model), and the
// grids of the department's Profe rows to the teachers of `profes` (prof.dbf) that are
// of that department (each changed teacher read into the model; the others listed in
// `omitidos`). Sets the change flags when anything changed.
ResultadoIntercambio AplicaIntercambio(const std::filesystem::path& carpeta, plat::Cursor& plan,
                                       plat::Cursor& profes, const std::string& dep);
