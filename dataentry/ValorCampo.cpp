#include "dataentry/ValorCampo.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <vector>

#include "dataentry/TextosDatos.h"
#include "files/modulo.h"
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
  return "'" + CitaValor(texto) + "' " +
         Mensaje("SNoEsEntero", "no es un valor entero v\xE1lido");
}

std::string DemasiadoLargo(std::string_view texto, int ancho) {
  std::string m = Mensaje("STextoLargo", "es demasiado largo: el campo admite %d caracteres");
  // The count goes where the text says, whatever the language puts around it.
  if (const auto p = m.find("%d"); p != std::string::npos) m.replace(p, 2, std::to_string(ancho));
  return "'" + CitaValor(texto) + "' " + m;
}

// The end of the group that opens at mascara[i] ('[' or '{'): the index of its closing
// character, npos when it is not closed.
std::size_t FinGrupo(std::string_view m, std::size_t i) {
  int nivel = 0;
  for (std::size_t k = i; k < m.size(); ++k) {
    if (m[k] == ';') {
      ++k;
      continue;
    }
    if (m[k] == '[' || m[k] == '{') ++nivel;
    if ((m[k] == ']' || m[k] == '}') && --nivel == 0) return k;
  }
  return std::string_view::npos;
}

// The alternatives of a group's inside, split at its own commas.
std::vector<std::string> Alternativas(std::string_view dentro) {
  std::vector<std::string> r(1);
  int nivel = 0;
  for (std::size_t k = 0; k < dentro.size(); ++k) {
    const char c = dentro[k];
    if (c == ';' && k + 1 < dentro.size()) {
      r.back() += dentro.substr(k, 2);
      ++k;
      continue;
    }
    if (c == '[' || c == '{') ++nivel;
    if (c == ']' || c == '}') --nivel;
    if (c == ',' && nivel == 0)
      r.emplace_back();
    else
      r.back() += c;
  }
  return r;
}

// The length of the element that starts at m[i]: a group, an escaped character or one
// character.
std::size_t LargoElemento(std::string_view m, std::size_t i) {
  if (m[i] == '[' || m[i] == '{') {
    const std::size_t fin = FinGrupo(m, i);
    return fin == std::string_view::npos ? m.size() - i : fin - i + 1;
  }
  return m[i] == ';' && i + 1 < m.size() ? 2 : 1;
}

bool Letra(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  return std::isalpha(u) || u >= 0xC0;
}

bool Casa(std::string_view m, std::string_view t);

// The mask m matches the text t whole, its first element being repeated up to `veces`
// more times (-1: any number) before the rest.
bool CasaRepetido(std::string_view elemento, std::string_view resto, std::string_view t,
                  int veces) {
  if (Casa(resto, t)) return true;
  if (veces == 0) return false;
  // Each repeat takes at least one character, so an optional element cannot loop.
  for (std::size_t n = 1; n <= t.size(); ++n)
    if (Casa(elemento, t.substr(0, n)) &&
        CasaRepetido(elemento, resto, t.substr(n), veces < 0 ? -1 : veces - 1))
      return true;
  return false;
}

bool Casa(std::string_view m, std::string_view t) {
  if (m.empty()) return t.empty();
  const char c = m[0];
  if (c == '[' || c == '{') {
    const std::size_t largo = LargoElemento(m, 0);
    const std::string_view dentro = m.substr(1, largo >= 2 ? largo - 2 : 0);
    const std::string_view resto = m.substr(largo);
    if (c == '[' && Casa(resto, t)) return true;
    for (const std::string& a : Alternativas(dentro))
      if (Casa(a + std::string(resto), t)) return true;
    return false;
  }
  if (c == '*') {
    std::size_t k = 1;
    int veces = 0;
    bool numero = false;
    while (k < m.size() && m[k] >= '0' && m[k] <= '9') {
      veces = std::min(veces * 10 + (m[k] - '0'), 1000);
      numero = true;
      ++k;
    }
    if (k >= m.size()) return t.empty();
    const std::size_t largo = LargoElemento(m, k);
    return CasaRepetido(m.substr(k, largo), m.substr(k + largo), t, numero ? veces : -1);
  }
  if (t.empty()) return false;
  const char x = t[0];
  bool bien;
  switch (c) {
    case '#':
      bien = x >= '0' && x <= '9';
      break;
    case '?':
    case '&':
      bien = Letra(x);
      break;
    case '@':
    case '!':
      bien = true;
      break;
    case ';':
      if (m.size() < 2) return false;
      return x == m[1] && Casa(m.substr(2), t.substr(1));
    default:
      bien = x == c;
      break;
  }
  return bien && Casa(m.substr(1), t.substr(1));
}

std::string CaracteresInvalidos(std::string_view campo) {
  std::string etiqueta = EtiquetaCampoAsig(campo);
  std::replace(etiqueta.begin(), etiqueta.end(), '~', ' ');
  return Mensaje("SwwCaracteresInvalidos", "Caracteres inv\xE1lidos. Campo : ") +
         (etiqueta.empty() ? std::string(campo) : etiqueta);
}

// The mask without the counts of its repeats. A session pattern may fill its field: with
// half hours ("1\xBD") a session takes two characters, more than the count allows.
std::string SinCuenta(std::string_view mascara) {
  std::string r;
  for (std::size_t i = 0; i < mascara.size(); ++i) {
    r += mascara[i];
    if (mascara[i] == ';' && i + 1 < mascara.size()) {
      r += mascara[++i];
      continue;
    }
    if (mascara[i] == '*')
      while (i + 1 < mascara.size() && mascara[i + 1] >= '0' && mascara[i + 1] <= '9') ++i;
  }
  return r;
}

// The mask of a field that holds a number: the data module's for its table. Wherever the
// subject lines are typed, a level of a flexible connection is one digit (the data window
// offered no other values for it) and a flexible connection's number is one to three
// digits, as the other connection's (a sign would be dropped when the line is read).
std::string_view MascaraEntero(const plat::Cursor& tabla, std::string_view campo) {
  std::string_view mascara = DataMod ? DataMod->Mascara(tabla, campo) : std::string_view();
  if (mascara.empty() && Es(campo, {"NIVELCON"})) mascara = "{ ,#}";
  if (mascara.empty() && Es(campo, {"NCONFLEX"})) mascara = "#[#][#]";
  return mascara;
}

}  // namespace

bool CumpleMascara(std::string_view mascara, std::string_view texto) {
  return Casa(mascara, texto);
}

bool EsTextoLibre(const plat::Cursor& tabla, std::string_view campo) {
  const int i = tabla.isOpen() ? tabla.fieldIndex(campo) : -1;
  if (i < 0 || !tabla.fieldDefs()[static_cast<std::size_t>(i)].isText()) return false;
  if (ClaseDeTexto(tabla, campo) != Clase::Texto) return false;
  return !DataMod || DataMod->Mascara(tabla, campo).empty();
}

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
      // A number past its field is told as too long; within it, the entry mask says how
      // many digits it takes (no sign: a count of pupils is never negative).
      if (static_cast<int>(SinBlancos(texto).size()) > f.width) break;
      if (const std::string_view mascara = MascaraEntero(tabla, campo);
          !mascara.empty() && !CumpleMascara(mascara, SinBlancos(texto)))
        return CaracteresInvalidos(campo);
      break;
    case Clase::Horas:
      if (!SonHoras(texto)) return NoEsNumero(texto);
      break;
    case Clase::Texto:
      // A text longer than its field is told as such, whatever its characters.
      if (static_cast<int>(SinBlancos(texto).size()) > f.width) break;
      if (DataMod) {
        const std::string_view mascara = DataMod->Mascara(tabla, campo);
        if (!mascara.empty() && !CumpleMascara(SinCuenta(mascara), SinBlancos(texto)))
          return CaracteresInvalidos(campo);
      }
      break;
  }
  std::string_view sinFinal = texto;
  while (!sinFinal.empty() && sinFinal.back() == ' ') sinFinal.remove_suffix(1);
  if (static_cast<int>(sinFinal.size()) > f.width) return DemasiadoLargo(texto, f.width);
  return {};
}
