// Blocks of teachers or rooms added at once: the working copy (proftemp.dbf or
// aulatemp.dbf) refilled from the real table, blocks of rows with generated codes and
// names appended to it, and the merge of the copy back into the real table (rows whose
// code exists updated, the others appended with a number and a free model slot).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

enum class TipoBloque { Profesores, Aulas };

// One block as the dialog's scheme gives it.
struct EsquemaBloque {
  int numero = 5;             // rows of the block
  std::string abrevEmpieza;   // code prefix
  std::string nombreEmpieza;  // name prefix
  std::string depart;         // teachers: the block's department
  std::string edificio;       // rooms: building (its first character is kept)
  int maxAlum = 40;           // rooms: pupils per room
};

// The first code from number k on: the prefix followed by the number written with at
// least two digits, for which usado is false. Nothing once the code no longer fits the
// 4 characters of the field (the search always ends).
struct CodigoBloque {
  std::string codigo;
  int numero = 0;
};
std::optional<CodigoBloque> SiguienteCodigo(const std::string& prefijo, int desde,
                                            const std::function<bool(const std::string&)>& usado);

// Which record of the real table each row of the working copy was refilled from: the
// code the record had, by the copy's record number. A row is that record whatever code it
// is given later; a row added since is none.
using OrigenCopia = std::map<std::uint32_t, std::string>;
// A row of the copy not stored yet (being inserted).
inline constexpr std::uint32_t FilaSinGuardar = UINT32_MAX;

// The dialog's opening: a real table whose one row has no name is emptied; the working
// copy is emptied and refilled from the real table in its N order (up to the model's
// capacity).
OrigenCopia PreparaCopia(TipoBloque tipo);

// Why the copy's row `registro` cannot take the code abrev, in the words of every data
// grid ("La abreviatura ... ya existe.", the other's code as it is spelt): another row of
// the copy has it, or a record of the real table that the row is not (OK would write the
// row over that record, or add one beside it), also apart from case. Empty when it can:
// the exact code of the record the row was refilled from, and an empty code.
std::string AbrevRepetida(TipoBloque tipo, const OrigenCopia& origen, std::uint32_t registro,
                          const std::string& abrev);

// The first row of the copy, in its code order, that OK would write over another row or
// record (AbrevRepetida); nothing when none.
struct FilaRepetida {
  int posicion = -1;
  std::string motivo;
};
std::optional<FilaRepetida> BuscaFilaRepetida(TipoBloque tipo, const OrigenCopia& origen);

// The first row of the copy, in its code order, that holds something (a name, a
// department, a number) but no code: the merge has nothing to write it under. Its record
// and its name; nothing when every row has its code or holds nothing at all.
struct FilaSinCodigo {
  std::uint32_t registro = FilaSinGuardar;
  std::string nombre;
};
std::optional<FilaSinCodigo> FilaSinAbrev(TipoBloque tipo);
// The message that names such a row: its row in the grid (from 1) and its name.
std::string TextoFilaSinAbrev(int fila, const std::string& nombre);

struct ResultadoBloque {
  int anadidas = 0;
  bool sinCodigos = false;  // the codes of the prefix ran out before the block was whole
  std::vector<std::uint32_t> registros;  // the copy's records added, in the order added
};
// Appends a block to the working copy; nothing for a count below 1. Codes used in the
// real table or in the copy (without regard to case) are skipped.
ResultadoBloque AnadeBloque(TipoBloque tipo, const EsquemaBloque& esquema);

struct ResultadoFusion {
  int fusionadas = 0;
  int sinSitio = 0;  // rows left out: the model had no room for them
};
// OK: every row of the working copy, in code order, into the real table.
ResultadoFusion FusionaCopia(TipoBloque tipo);

// The department dep is added to the departments table when it is not there; a blank
// one is no department and adds nothing.
void RegistraDepartamento(const std::string& dep);
