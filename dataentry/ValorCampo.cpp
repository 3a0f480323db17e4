#include "dataentry/ValorCampo.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "model/Mensajes.h"
#include "model/Utilidades.h"
#include "platform/Dbf.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

namespace {

enum class Clase { Texto, Entero, Horas };

std::string Minusculas(std::string s) {
  return plat::toLower1252(s);
}

bool Es(std::string_view campo, std::initializer_list<const char*> nombres) {
  return std::any_of(nombres.begin(), nombres.end(),
                     [campo](const char* n) { return plat::equalsNoCaseAscii(campo, n); });
}

// NGR1 to NGR10: the groups given to a teacher.
bool EsGruposDeProfesor(std::string_view campo) {
  if (campo.size() < 4 || campo.size() > 5 || !plat::equalsNoCaseAscii(campo.substr(0, 3), "NGR"))
    return false;
  const int k = std::atoi(std::string(campo.substr(3)).c_str());
  return k >= 1 && k <= 10;
}

// What a text field of the table holds, by the table's file (the subject lines are the
// same file through either table of the data window; the group template's lines share
// their structure).
Clase ClaseDeTexto(const plat::Cursor& tabla, std::string_view campo) {
  const std::string archivo = Minusculas(tabla.filePath().stem().string());
  if (archivo == "asig" || archivo == "asigtemp") {
    if (Es(campo, {"NALUM", "NCON", "NCONFLEX", "NIVELCON"})) return Clase::Entero;
    if (Es(campo, {"NHORAS"})) return Clase::Horas;
  }
  if ((archivo == "asigprof" || archivo == "asigdepart") && EsGruposDeProfesor(campo))
    return Clase::Entero;
  if (archivo == "asigdepart" && Es(campo, {"NHORAS"})) return Clase::Horas;
  if (archivo == "nomasg" && Es(campo, {"COLORFUENT", "COLORFONDO"})) return Clase::Entero;
  return Clase::Texto;
}

std::string_view SinBlancos(std::string_view t) {
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  return t;
}

// A whole number: digits, a sign before them allowed.
bool EsEntero(std::string_view t) {
  t = SinBlancos(t);
  if (!t.empty() && (t.front() == '-' || t.front() == '+')) t.remove_prefix(1);
  return !t.empty() && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Hours: digits, a half sign at the end allowed (the half alone is half an hour).
bool SonHoras(std::string_view t) {
  t = SinBlancos(t);
  if (!t.empty() && t.back() == SignoMedio) t.remove_suffix(1);
  return std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Any number (a field with decimals): the platform's reading of a number.
bool EsNumero(std::string_view t) {
  double v = 0;
  return plat::parseDecimal(t, v);
}

std::string Mensaje(const char* clave, const char* defecto) {
  char buf[TamBufMensaje];
  return TextoMensaje(clave, defecto, buf, sizeof buf);
}

std::string NoEsNumero(std::string_view texto) {
  return "'" + std::string(texto) + "' " +
         Mensaje("SNoEsEntero", "no es un valor entero v\xE1lido");
}

std::string DemasiadoLargo(std::string_view texto, int ancho) {
  std::string m = Mensaje("STextoLargo", "es demasiado largo: el campo admite %d caracteres");
  // The count goes where the text says, whatever the language puts around it.
  if (const auto p = m.find("%d"); p != std::string::npos) m.replace(p, 2, std::to_string(ancho));
  return "'" + std::string(texto) + "' " + m;
}

}  // namespace

std::string ValorRechazado(const plat::Cursor& tabla, std::string_view campo,
                           std::string_view texto) {
  if (!tabla.isOpen()) return {};
  const int i = tabla.fieldIndex(campo);
  if (i < 0) return {};
  const plat::FieldDef& f = tabla.fieldDefs()[static_cast<std::size_t>(i)];
  if (SinBlancos(texto).empty()) return {};
  if (f.type == 'N' || f.type == 'F') {
    const std::string_view t = SinBlancos(texto);
    if (f.decimals == 0 ? !EsEntero(t) : !EsNumero(t)) return NoEsNumero(texto);
    char campoNumero[64];
    double valor = 0;
    plat::parseDecimal(t, valor);
    if (f.width > static_cast<int>(sizeof campoNumero) ||
        !plat::dbfWriteNumber(campoNumero, f.width, f.decimals, valor))
      return DemasiadoLargo(texto, f.width);
    return {};
  }
  if (!f.isText()) return {};
  switch (ClaseDeTexto(tabla, campo)) {
    case Clase::Entero:
      if (!EsEntero(texto)) return NoEsNumero(texto);
      break;
    case Clase::Horas:
      if (!SonHoras(texto)) return NoEsNumero(texto);
      break;
    case Clase::Texto:
      break;
  }
  std::string_view sinFinal = texto;
  while (!sinFinal.empty() && sinFinal.back() == ' ') sinFinal.remove_suffix(1);
  if (static_cast<int>(sinFinal.size()) > f.width) return DemasiadoLargo(texto, f.width);
  return {};
}
