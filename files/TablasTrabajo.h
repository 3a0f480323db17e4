// The working tables: the dBASE tables of the program folder through which the data
// window edits the school, the data check lists its errors, the solution window lists
// its reports and the export hands data on. They hold nothing between runs: CreaTablas
// deletes and creates them again, empty, at start and before every new set of data.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Dbf.h"

// One working table: the name it is created under in the database "VASTEL", the files
// of the program folder removed before (matched without regard to case), its fields and
// index tags in order, and the name of the scratch copy made right after it (empty when
// none; the copy has the same fields and tags).
struct TablaTrabajo {
  std::string nombre;
  std::vector<std::string> borrar;
  plat::TableSchema esquema;
  std::string copia;
};

// The working tables in the order of creation.
const std::vector<TablaTrabajo>& TablasTrabajo();

// The fields and tags of a working table or scratch copy named as the program names its
// files ("Nomasg.dbf", "asig.DBF", "proftemp.dbf"): the base name is compared without
// regard to case, the extension ".dbf" is optional. Null for any other name.
const plat::TableSchema* EsquemaTablaTrabajo(std::string_view tabla);

// The width of a field of a working table named as above (0 when there is no such table
// or field): the room of a box whose text goes to that field.
int AnchoCampoTrabajo(std::string_view tabla, std::string_view campo);

// The exchange layout of the table Asig of the Import folder (the one with TIPOCON).
const plat::TableSchema& EsquemaImportAsig();

// The main window's recreation of the working tables, without a window: closes every
// table of the data module, deletes and creates each working table in order with its
// scratch copy (in the program folder and in the scratch folder), seeds the Import folder
// with the exchange tables it lacks and brings Import\Asig to the exchange layout.
// The first table-layer error ends it there and is returned; the tables after it are not
// made. Nothing else may hold a working table open meanwhile.
plat::DbStatus CreaTablas();
