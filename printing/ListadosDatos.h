// What each list report prints, read from the tables the windows show (or, for the
// cross table and the preference summary, from their cells as plain data): the title,
// the columns with their titles and widths, and the rows.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Database.h"
#include "platform/Table.h"
#include "printing/Listados.h"

// The tables the general list report prints.
enum class TTablaListada { NomAsg, Asig, Prof, Grup, Aula, AsigProf, Errores, Incidencias };

// One printed column of a table: the field, its title and its width in characters.
struct TCampoListado {
  std::string Campo;
  std::string Titulo;
  int Ancho = 3;
};

// The columns of a table's list: its fields in the table's field order (the declared
// order of the component), less the ones the list leaves out; the translated titles of
// the usual fields, else the grid title with its line break mark "~" taken out.
std::vector<TCampoListado> CamposListado(TTablaListada tabla, const plat::Cursor& cursor);
// The list of a table: every row the cursor shows, in its order and filter.
TListado ListadoTabla(TTablaListada tabla, const plat::Cursor& cursor);

// The structure report of teachers (kind 0), groups (1) or rooms (2): each record of the
// table in file order followed by the subject lines that name it (teachers PROF, groups
// GRUP, rooms the first room entry AULA0), read from the working tables of the database.
TListado ListadoEstructura(int kind, const plat::Database& base);
// A group's name as the structure report prints it: shift, level, course and letter,
// two blanks between each two.
std::string NombreGrupoEstructura(const std::string& turno, const std::string& nivel,
                                  const std::string& curso, const std::string& grupo);
// The connections report: each connection of conex.dbf with its member lines (by NCON,
// or by NCONFLEX for a connection the model holds as flexible).
TListado ListadoConexiones(const plat::Database& base);

// The cross table as plain data: the axes ('P' teachers, 'G' groups, 'A' subject names),
// the abbreviations along each, and the subject line of a cell (row and column from 0).
struct TLineaCuadro {
  std::string Asig, Grup, Prof;
};
struct TCuadroPGA {
  char EjeFilas = 'P', EjeColumnas = 'G';
  std::vector<std::string> Filas, Columnas;
  // False for an empty cell.
  std::function<bool(int fila, int columna, TLineaCuadro& linea)> Celda;
};
TListado ListadoCuadroPGA(const TCuadroPGA& cuadro);
// The cross table from the data window's state and the model: the entity orders of the
// two axes (indexes into the teachers 'P', groups 'G' or subject names 'A') and the slot
// of a cell's subject line (row and column counted from 1; Ninguno for an empty cell).
TCuadroPGA CuadroPGADelModelo(char ejeFilas, char ejeColumnas, const std::vector<int>& ordenFilas,
                              const std::vector<int>& ordenColumnas,
                              std::function<int(int fila, int columna)> asigDeCelda);

// The preference summary grid: its cells by row (row 0 the titles) and its column widths
// in pixels. Rows 1 to the last one whose first cell holds text are printed.
TListado ListadoResumenPref(const std::vector<std::vector<std::string>>& celdas,
                            const std::vector<double>& anchosPx);

// The session lists by the key of the solution window's report page ("sincolocar",
// "colocadas", "libres", "marcadas", "fijas", "nopref", "noprohib", "noalter"); false for
// another key. The list has the fourteen columns NUM to DIAHORA.
bool EsListaSesionesImprimible(const std::string& clave);
TListado ListadoSesiones(const std::string& clave, const plat::Cursor& cursor);

// The teacher report: the information table (infoprof) or the availability table
// (profdisp, only the columns of the days and hours of the week).
TListado ListadoInfoProfesores(bool disponibilidad, const plat::Cursor& cursor, int numDias,
                               int numHoras);
