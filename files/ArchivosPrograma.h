// The program's own data files that it reads but never makes in its normal work: the
// weight sets confgen.DBF in the program folder and the template tables of the template
// "general". A fresh program folder lacks them, so start-up makes the missing ones.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Dbf.h"

// A table of the program's own files: its name as the program names it, fields and tags.
struct TablaPrograma {
  std::string nombre;
  plat::TableSchema esquema;
};

// confgen.DBF: one weight set per row (DESCRIP, HUECOS, PROHIB, PREFER, ALTER, PONDER).
const TablaPrograma& TablaConfGenPrograma();
// The three tables of a template folder: NomAsgpl.dbf, NivCurPl.dbf, AsigCurPl.DBF.
const std::vector<TablaPrograma>& TablasPlantilla();
// The fields and tags of one of those tables, named as above without regard to case
// (".dbf" optional); null for any other name.
const plat::TableSchema* EsquemaTablaPrograma(std::string_view tabla);

// The weight set written into a new confgen.DBF: the default weights.
inline constexpr int kPesoHuecosDefecto = 50;
inline constexpr int kPesoProhibDefecto = 20;
inline constexpr int kPesoPreferDefecto = 10;
inline constexpr int kPesoPonderDefecto = 5;
inline constexpr int kPesoAlterDefecto = 50;
extern const char* const kDescripcionConfGenDefecto;

// Copies into the folder destino every ordinary .dbf and .mdx file of the folder origen
// (extensions without regard to case; hidden files left) that destino does not hold
// under any case of its name. Files already there are kept. False when a copy failed.
bool CopiaConjuntoPlantilla(const std::filesystem::path& origen,
                            const std::filesystem::path& destino);

// Makes what is missing: confgen.DBF in the data module's database "Vastel" (the
// program folder when there is no data module) with the default weight set as its one
// row; the templates root "plantillas" of that folder holding the blank set (each
// template table, empty); the template "general" with whatever of the blank set it
// lacks; and the folder "Departamentos". Folders and tables are found without regard to
// case; a table that exists is left as it is, whatever it holds. The first error ends
// it and is returned.
plat::DbStatus CreaArchivosPrograma();
