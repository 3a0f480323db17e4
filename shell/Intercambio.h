// What the exchange readers and writers share: where they work, how they end, and the
// strict reading of numbers that other programs write as text.
#pragma once

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Table.h"

// The folders and the dialog a reader or writer works with, given by the caller.
struct TEntornoIntercambio {
  // The program folder: the working tables (database "VASTEL") and the folders Export
  // and Import.
  std::filesystem::path carpetaPrograma;
  // The scratch folder that stands for "\KTEMP": the converter tables.
  std::filesystem::path carpetaTemporal;
  // The general parameters dialog, shown again as long as it asks to be; none in tests.
  std::function<void()> pideParametros;
};
// The program's own: the program folder and its ktemp.
TEntornoIntercambio EntornoIntercambioPrograma();

// The program's INI file (IniPrograma): "Tavimero.ini" in the program folder, an
// existing one found without regard to case. Its keys: section "Path" key "Path" (the
// folder of the last data file), section "Transformadores" key "Transformado" (the
// converter hand-shake).
std::filesystem::path RutaIniPrograma(const std::filesystem::path& carpetaPrograma);
inline constexpr char SeccionTransformadores[] = "Transformadores";
inline constexpr char ClaveTransformado[] = "Transformado";

// How a reader or writer ended. An abandoned import leaves nothing usable; warnings are
// the rows shown to the user once the work is done.
struct TResultadoIntercambio {
  bool abandonado = false;
  std::string motivo;
  std::vector<std::string> avisos;
  bool ok() const { return !abandonado; }
  void Abandona(std::string texto) {
    abandonado = true;
    motivo = std::move(texto);
  }
};

namespace intercambio {

// The empty availability grid of an imported entity: 200 ".".
inline const std::string& RejillaVacia() {
  static const std::string r(200, '.');
  return r;
}

// A number written as text: optional blanks, sign, digits, a decimal point or comma
// with digits, or a final half sign (0xBD, "2\xBD" is 2.5). Empty reads as 0. False
// for anything else.
bool LeeNumero(std::string_view texto, double& valor);
// A field as a number: numeric fields as another program wrote them (blank reads as 0),
// text fields through LeeNumero. False when the field does not exist or its text is not
// a finite number ("NaN", "1e999" and letters in a numeric field included).
bool NumeroDeCampo(const plat::FieldReader& campo, double& valor);
// The same on a cursor's current row.
bool NumeroDeCampo(plat::Cursor& tabla, std::string_view nombre, double& valor);

// The first n bytes of a text.
std::string Corta(std::string_view texto, std::size_t n);
// A text without blanks at either end.
std::string SinBlancos(std::string_view texto);
// A field's text as the table gives it, without trailing blanks ("" when missing).
std::string Texto(plat::Cursor& tabla, std::string_view campo);

// The most hours a week a subject line's NHORAS (three characters) holds.
inline constexpr long long MaxHorasLinea = 999;

// An hour count as the subject-line field NHORAS holds it: whole hours in decimals, a
// half as the half sign; any other fraction is cut, and cortado then says so. A value
// that is not a number from 0 to MaxHorasLinea gives "0", cortado.
std::string TextoHoras(double horas, bool& cortado);

// The first of campos the table lacks ("" when it has them all).
std::string CampoQueFalta(const plat::Cursor& tabla, std::initializer_list<const char*> campos);

// Opens a table of folder by name (any case, ".dbf" added) when its file exists there.
// False when there is no such file; st tells a file that exists but cannot be opened.
bool AbreSiExiste(plat::Cursor& tabla, const std::filesystem::path& carpeta,
                  std::string_view nombre, plat::DbStatus& st);
bool ExisteTabla(const std::filesystem::path& carpeta, std::string_view nombre);

// A message text of the language file by key, with up to five texts put into its
// conversions (each one a "%s").
std::string MensajeV(std::string_view clave, std::string_view defecto,
                     const std::vector<std::string>& valores);
template <class... T>
std::string Mensaje(std::string_view clave, std::string_view defecto, const T&... valores) {
  return MensajeV(clave, defecto, {std::string(valores)...});
}

// A copy of one table of another program into a working table: the source table's name
// (any case), the working table's, the fields the copy reads, the model's capacity for
// the rows, and the filling of one working row (in insert state) from the source's
// current row; k counts the source rows from 0.
struct TCopiaTabla {
  std::string origen;
  std::string destino;
  std::vector<std::string> requeridos;
  int capacidad = 0;
  std::function<void(plat::Cursor& origen, plat::Cursor& destino, int k,
                     std::vector<std::string>& avisos)>
      llena;
};
// Copies, in order, every table of copias whose file exists in carpeta: the working
// table is emptied and takes one row per source row, within the capacity. A source that
// cannot be read or lacks a required field abandons before any working table is touched;
// a row the working table refuses abandons at once. Warnings of the fillings and of
// rows left out go to r.avisos.
void CopiaTablas(const TEntornoIntercambio& entorno, const std::filesystem::path& carpeta,
                 const std::vector<TCopiaTabla>& copias, TResultadoIntercambio& r);
// The check CopiaTablas makes first, alone: every source of copias that exists in carpeta
// opens and has its required fields. Nothing is written.
void CompruebaOrigenes(const std::filesystem::path& carpeta, const std::vector<TCopiaTabla>& copias,
                       TResultadoIntercambio& r);

// A warning of a number that does not read: table, 1-based row, field, the text and
// the value taken instead.
std::string AvisoNumero(std::string_view tabla, int fila, std::string_view campo,
                        std::string_view texto, std::string_view tomado);
// A warning of a number that reads but lies outside what its field means: table,
// 1-based row, field, the text and the value taken instead.
std::string AvisoRango(std::string_view tabla, int fila, std::string_view campo,
                       std::string_view texto, std::string_view tomado);

// Where a number of another program's table comes from, as its warning names it.
struct TNumeroAjeno {
  std::string_view tabla;
  int fila = 0;  // 1-based
  std::string_view campo;
};

// The one check of a number read from another program's table before the import turns
// it into an integer or a text: true when it reads and lies within [minimo, maximo] (a
// whole number's fraction cut toward zero first when entero), with valor the value (cut
// when entero). Otherwise false, valor untouched, after a warning in avisos naming the
// table, the row, the field, the text as written and tomado, what the import takes
// instead: AvisoNumero when it does not read, AvisoRango when it lies outside.
bool NumeroEnRango(const TNumeroAjeno& origen, std::string_view texto, double minimo, double maximo,
                   bool entero, std::string_view tomado, double& valor,
                   std::vector<std::string>& avisos);
// The same for a field of the table's current row (numeric or text).
bool NumeroEnRango(plat::Cursor& tabla, const TNumeroAjeno& origen, double minimo, double maximo,
                   bool entero, std::string_view tomado, double& valor,
                   std::vector<std::string>& avisos);
// A field's whole number (fraction cut toward zero) within [minimo, maximo], or the
// fallback with the warning of NumeroEnRango.
long long EnteroO(plat::Cursor& tabla, const TNumeroAjeno& origen, long long minimo,
                  long long maximo, long long defecto, std::vector<std::string>& avisos);

// Rows kept within the capacity of their model table while copying: counts what was
// offered and what was taken, and writes one warning for every table that overflowed.
class TLimites {
 public:
  // True while the table may take one more row (and counts the row either way).
  bool Admite(const std::string& tabla, int capacidad);
  void Avisos(std::vector<std::string>& avisos) const;

 private:
  struct Cuenta {
    std::string tabla;
    int capacidad = 0;
    int ofrecidas = 0;
  };
  std::vector<Cuenta> cuentas_;
};

// The bulk-load guard of the data module while a table is filled row by row.
class TCargaMasiva {
 public:
  TCargaMasiva();
  ~TCargaMasiva();
  TCargaMasiva(const TCargaMasiva&) = delete;
  TCargaMasiva& operator=(const TCargaMasiva&) = delete;
};

}  // namespace intercambio
