/*
 * Holds what the exchange readers and writers share: the program's folders and INI file, the
 * reading of numbers that other programs wrote, and a range check that warns. It also copies
 * source tables into the VASTEL working tables. CopiaTablas first runs CompruebaOrigenes over
 * every source, then empties and fills each working table row by row under a TCargaMasiva, with
 * TLimites counting rows per source table. Table failures abandon the TResultadoIntercambio and
 * stop the work; numbers that do not read or lie out of range only add warnings.
 */
#include "shell/Intercambio.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <system_error>

#include "files/Errores.h"
#include "files/modulo.h"
#include "model/Mensajes.h"
#include "model/MotivoTabla.h"
#include "platform/Database.h"
#include "platform/Paths.h"

TEntornoIntercambio EntornoIntercambioPrograma() {
  TEntornoIntercambio e;
  e.carpetaPrograma = plat::programFolder();
  e.carpetaTemporal = plat::scratchFolder();
  return e;
}

std::filesystem::path RutaIniPrograma(const std::filesystem::path& carpetaPrograma) {
  if (auto e = plat::findNoCase(carpetaPrograma, "Tavimero.ini")) return *e;
  return carpetaPrograma / "Tavimero.ini";
}

namespace intercambio {

namespace {
bool EsDigito(char c) {
  return c >= '0' && c <= '9';
}
}  // namespace

// Examples: "  12,5 " gives 12.5; ".5" gives 0.5; "7." and "-" give false; "1e3" gives false, as
// exponents are not read; a text of only blanks and tabs gives 0.
bool LeeNumero(std::string_view t, double& valor) {
  std::size_t i = 0, fin = t.size();
  while (i < fin && (t[i] == ' ' || t[i] == '\t')) ++i;
  while (fin > i && (t[fin - 1] == ' ' || t[fin - 1] == '\t')) --fin;
  if (i == fin) {
    valor = 0;
    return true;
  }
  bool negativo = false;
  if (t[i] == '+' || t[i] == '-') negativo = t[i++] == '-';
  double v = 0;
  bool digitos = false;
  while (i < fin && EsDigito(t[i])) {
    v = v * 10 + (t[i++] - '0');
    digitos = true;
  }
  if (i < fin && (t[i] == '.' || t[i] == ',')) {
    ++i;
    double escala = 0.1;
    bool decimales = false;
    while (i < fin && EsDigito(t[i])) {
      v += (t[i++] - '0') * escala;
      escala /= 10;
      decimales = true;
    }
    if (!decimales) return false;
    digitos = true;
  } else if (i < fin && static_cast<unsigned char>(t[i]) == 0xBD) {
    ++i;
    v += 0.5;
    digitos = true;
  }
  if (!digitos || i != fin) return false;
  valor = negativo ? -v : v;
  return true;
}

bool NumeroDeCampo(const plat::FieldReader& campo, double& valor) {
  if (!campo.exists()) return false;
  // from_chars does not accept a leading '+', which is skipped by hand. Example: "+12.5" gives
  // 12.5, while "12,5" fails because from_chars reads only '.'; "inf" and "nan" parse, but
  // isfinite refuses them.
  if (campo.def()->isNumeric()) {
    // The bytes themselves: a numeric field written by another program may hold any text.
    const std::string t = campo.rawText();
    if (t.empty()) {
      valor = 0;
      return true;
    }
    const char* inicio = t.data() + (t[0] == '+' ? 1 : 0);
    double v = 0;
    const auto [fin, ec] = std::from_chars(inicio, t.data() + t.size(), v);
    if (ec != std::errc() || fin != t.data() + t.size() || !std::isfinite(v)) return false;
    valor = v;
    return true;
  }
  // Text fields also accept a comma and the half sign.
  return LeeNumero(campo.asString(), valor);
}

bool NumeroDeCampo(plat::Cursor& tabla, std::string_view nombre, double& valor) {
  const int i = tabla.fieldIndex(nombre);
  if (i < 0) return false;
  return NumeroDeCampo(tabla.current().field(i), valor);
}

std::string Corta(std::string_view texto, std::size_t n) {
  return std::string(texto.substr(0, n));
}

// Only spaces are removed, not tabs, unlike in LeeNumero.
std::string SinBlancos(std::string_view t) {
  std::size_t i = 0, fin = t.size();
  while (i < fin && t[i] == ' ') ++i;
  while (fin > i && t[fin - 1] == ' ') --fin;
  return std::string(t.substr(i, fin - i));
}

std::string Texto(plat::Cursor& tabla, std::string_view campo) {
  const int i = tabla.fieldIndex(campo);
  if (i < 0) return {};
  return tabla.current().field(i).asString();
}

std::string TextoHoras(double horas, bool& cortado) {
  cortado = false;
  // What the field cannot hold (the imports check first) is never converted.
  if (!(horas >= 0 && horas <= static_cast<double>(MaxHorasLinea))) {
    cortado = true;
    return "0";
  }
  const double enteras = std::floor(horas);
  const double fraccion = horas - enteras;
  std::string r = std::to_string(static_cast<long long>(enteras));
  // The 1e-6 tolerance absorbs rounding, so 2.0000001 gives "2" without cortado.
  if (std::fabs(fraccion - 0.5) < 1e-6)
    r += '\xBD';
  else if (fraccion > 1e-6)
    cortado = true;
  return r;
}

std::string CampoQueFalta(const plat::Cursor& tabla, std::initializer_list<const char*> campos) {
  for (const char* c : campos)
    if (tabla.fieldIndex(c) < 0) return c;
  return {};
}

bool ExisteTabla(const std::filesystem::path& carpeta, std::string_view nombre) {
  std::string archivo(nombre);
  // Example: "ALUMNOS" is searched as "ALUMNOS.dbf"; a name that already has a dot is kept as it
  // is.
  if (archivo.find('.') == std::string::npos) archivo += ".dbf";
  return plat::findNoCase(carpeta, archivo).has_value();
}

bool AbreSiExiste(plat::Cursor& tabla, const std::filesystem::path& carpeta,
                  std::string_view nombre, plat::DbStatus& st) {
  // st stays a success when no file is found, which lets the caller tell a missing file (false, st
  // ok) from a file that cannot be opened (false, st failed).
  st = plat::DbStatus::success();
  std::string archivo(nombre);
  if (archivo.find('.') == std::string::npos) archivo += ".dbf";
  const auto ruta = plat::findNoCase(carpeta, archivo);
  if (!ruta) return false;
  // Whatever table the cursor held is closed before it points at the new file.
  tabla.close();
  tabla.setTablePath(*ruta);
  st = tabla.open();
  return st.ok();
}

std::string MensajeV(std::string_view clave, std::string_view defecto,
                     const std::vector<std::string>& v) {
  const std::string formato = TextoDeMensaje(clave, defecto);
  // Missing arguments become empty texts; any past the fifth are ignored.
  auto arg = [&](std::size_t i) { return i < v.size() ? v[i].c_str() : ""; };
  char buf[TamBufMensaje];
  FormateaMensaje(buf, sizeof buf, formato.c_str(), arg(0), arg(1), arg(2), arg(3), arg(4));
  return buf;
}

std::string AvisoNumero(std::string_view tabla, int fila, std::string_view campo,
                        std::string_view texto, std::string_view tomado) {
  return Mensaje("SImportNumero", "%s, fila %s: %s \"%s\" no es un n\xFAmero; se toma %s", tabla,
                 std::to_string(fila), campo, texto, tomado);
}

std::string AvisoRango(std::string_view tabla, int fila, std::string_view campo,
                       std::string_view texto, std::string_view tomado) {
  return Mensaje("SImportRango", "%s, fila %s: %s \"%s\" est\xE1 fuera de l\xEDmites; se toma %s",
                 tabla, std::to_string(fila), campo, texto, tomado);
}

namespace {

bool Comprueba(const TNumeroAjeno& o, std::string_view texto, bool legible, double leido,
               double minimo, double maximo, bool entero, std::string_view tomado, double& valor,
               std::vector<std::string>& avisos) {
  if (!legible) {
    avisos.push_back(AvisoNumero(o.tabla, o.fila, o.campo, texto, tomado));
    return false;
  }
  // The cut comes before the range test. Example: 5.9 with [0, 5] and entero passes as 5; -0.5
  // with [0, 10] cuts to -0, passes, and the added 0.0 then gives 0.
  const double v = entero ? std::trunc(leido) : leido;
  // NaN fails both comparisons.
  if (!(v >= minimo && v <= maximo)) {
    avisos.push_back(AvisoRango(o.tabla, o.fila, o.campo, texto, tomado));
    return false;
  }
  valor = v + 0.0;  // no negative zero
  return true;
}

}  // namespace

bool NumeroEnRango(const TNumeroAjeno& origen, std::string_view texto, double minimo, double maximo,
                   bool entero, std::string_view tomado, double& valor,
                   std::vector<std::string>& avisos) {
  double v = 0;
  const bool legible = LeeNumero(texto, v);
  return Comprueba(origen, texto, legible, v, minimo, maximo, entero, tomado, valor, avisos);
}

bool NumeroEnRango(plat::Cursor& tabla, const TNumeroAjeno& origen, double minimo, double maximo,
                   bool entero, std::string_view tomado, double& valor,
                   std::vector<std::string>& avisos) {
  const int i = tabla.fieldIndex(origen.campo);
  // A missing field gives an empty reader, which NumeroDeCampo refuses, so it is warned as not a
  // number.
  const plat::FieldReader campo = i >= 0 ? tabla.current().field(i) : plat::FieldReader();
  double v = 0;
  const bool legible = NumeroDeCampo(campo, v);
  // A numeric field's warning shows what was written there, not what it reads as.
  const bool numerico = campo.exists() && campo.def()->isNumeric();
  return Comprueba(origen, numerico ? campo.rawText() : campo.asString(), legible, v, minimo,
                   maximo, entero, tomado, valor, avisos);
}

long long EnteroO(plat::Cursor& tabla, const TNumeroAjeno& origen, long long minimo,
                  long long maximo, long long defecto, std::vector<std::string>& avisos) {
  double v = 0;
  // Example: minimo 1, maximo 5, defecto 1; the text "3,8" gives 3, while "7" adds AvisoRango with
  // "1" and returns 1.
  if (!NumeroEnRango(tabla, origen, static_cast<double>(minimo), static_cast<double>(maximo), true,
                     std::to_string(defecto), v, avisos))
    return defecto;
  return static_cast<long long>(v);  // within [minimo, maximo]
}

void CompruebaOrigenes(const std::filesystem::path& carpeta, const std::vector<TCopiaTabla>& copias,
                       TResultadoIntercambio& r) {
  for (const TCopiaTabla& c : copias) {
    plat::Cursor origen;
    plat::DbStatus st;
    // A source with no file is skipped; one whose file exists but does not open abandons the whole
    // copy.
    if (!AbreSiExiste(origen, carpeta, c.origen, st)) {
      if (!st.ok()) {
        r.Abandona(Mensaje("SImportTablaIlegible", "No se puede leer la tabla %s: %s", c.origen,
                           MotivoTabla(st)));
        return;
      }
      continue;
    }
    for (const std::string& campo : c.requeridos)
      if (origen.fieldIndex(campo) < 0) {
        r.Abandona(
            Mensaje("SImportFaltaCampo", "La tabla %s no tiene el campo %s", c.origen, campo));
        return;
      }
  }
}

void CopiaTablas(const TEntornoIntercambio& entorno, const std::filesystem::path& carpeta,
                 const std::vector<TCopiaTabla>& copias, TResultadoIntercambio& r) {
  const plat::Database vastel("VASTEL", entorno.carpetaPrograma);
  // Every source is checked before the first working table is emptied.
  CompruebaOrigenes(carpeta, copias, r);
  if (!r.ok()) return;
  // One TLimites serves every copy and counts by source name, so two copies of the same source
  // share one count and the capacity given first.
  TLimites limites;
  // The guard lasts until CopiaTablas returns, early returns included.
  TCargaMasiva carga;
  for (const TCopiaTabla& c : copias) {
    plat::Cursor origen;
    plat::DbStatus st;
    if (!AbreSiExiste(origen, carpeta, c.origen, st)) continue;
    plat::Cursor destino;
    const auto ruta = vastel.tablePath(c.destino);
    if (ruta) {
      destino.setTablePath(*ruta);
      st = destino.open();
    } else {
      st = plat::DbStatus::error(plat::DbReason::NotFound, c.destino);
    }
    if (st.ok()) st = destino.emptyTable();
    if (!st.ok()) {
      r.Abandona(Mensaje("SImportTablaTrabajo", "No se puede escribir la tabla %s: %s", c.destino,
                         MotivoTabla(st)));
      return;
    }
    // A capacity of 0 or less means no limit.
    const int capacidad = c.capacidad > 0 ? c.capacidad : INT32_MAX;
    int k = 0;
    for (origen.first(); !origen.eof(); origen.next()) {
      // Rows past the capacity are still counted by Admite, so the final warning can say how many
      // were offered.
      if (!limites.Admite(c.origen, capacidad)) continue;
      st = destino.append();
      if (st.ok()) {
        c.llena(origen, destino, k, r.avisos);
        st = destino.post();
      }
      if (!st.ok()) {
        // cancel drops the half-filled insert; the row is reported 1-based.
        destino.cancel();
        r.Abandona(Mensaje("SImportFila", "La fila %s de la tabla %s no se puede copiar: %s",
                           std::to_string(k + 1), c.origen, MotivoTabla(st)));
        return;
      }
      ++k;
    }
  }
  // Capacity warnings are added only when every copy completed.
  limites.Avisos(r.avisos);
}

// Example: capacity 2 and three source rows: the counts 1 and 2 pass and 3 fails, and Avisos then
// reports 2 of 3.
bool TLimites::Admite(const std::string& tabla, int capacidad) {
  Cuenta* c = nullptr;
  for (Cuenta& x : cuentas_)
    if (x.tabla == tabla) c = &x;
  if (!c) {
    cuentas_.push_back({tabla, capacidad, 0});
    // The pointer is taken after push_back and used before any other insertion, so it stays valid.
    c = &cuentas_.back();
  }
  return ++c->ofrecidas <= c->capacidad;
}

void TLimites::Avisos(std::vector<std::string>& avisos) const {
  for (const Cuenta& c : cuentas_)
    if (c.ofrecidas > c.capacidad)
      avisos.push_back(Mensaje("SImportCapacidad",
                               "%s: se han importado %s filas de %s (capacidad del programa)",
                               c.tabla, std::to_string(c.capacidad), std::to_string(c.ofrecidas)));
}

TCargaMasiva::TCargaMasiva() {
  // Each guard raises DataMod's CargaMasiva counter by one and its destructor lowers it, so nested
  // guards add up; nothing is counted when there is no DataMod.
  if (DataMod) ++DataMod->CargaMasiva;
}
TCargaMasiva::~TCargaMasiva() {
  if (DataMod) --DataMod->CargaMasiva;
}

}  // namespace intercambio
