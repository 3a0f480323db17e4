/*
 * Matches field values, taken as text, against the filter dialog's criteria. A criterion text is
 * trimmed and split at " or " into alternatives, and each alternative at " and " into conditions.
 * A value passes when every condition of some alternative holds; each condition becomes a "%"
 * pattern by mode and is matched by Comodin. A criterion with either bound set is checked as a
 * range instead, numerically when both sides parse as numbers. FiltroDeCriterios keeps only the
 * criteria that ask something and returns a record filter in which all of them must hold.
 */
#include "dataentry/FiltroDialogo.h"

#include <cstdlib>

#include "platform/Numbers.h"
#include "platform/Text.h"

namespace {

// Only spaces and tabs are trimmed, at both ends; an all-blank text becomes empty.
std::string Recorta(std::string_view s) {
  std::size_t a = 0, b = s.size();
  while (a < b && (s[a] == ' ' || s[a] == '\t')) ++a;
  while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t')) --b;
  return std::string(s.substr(a, b - a));
}

// Splits at a word (" or ", " and ") without regard to case.
std::vector<std::string> Parte(const std::string& texto, const std::string& palabra) {
  std::vector<std::string> r;
  // The separator is sought in an upper-cased copy, but the pieces are cut from the original text,
  // so they keep their case. It needs a space on both sides: "a OR b" gives "a" and "b", while "x
  // or" stays one piece.
  const std::string mayus = plat::toUpper1252(texto);
  const std::string sep = " " + plat::toUpper1252(palabra) + " ";
  std::size_t desde = 0;
  for (std::size_t p; (p = mayus.find(sep, desde)) != std::string::npos; desde = p + sep.size())
    r.push_back(Recorta(std::string_view(texto).substr(desde, p - desde)));
  r.push_back(Recorta(std::string_view(texto).substr(desde)));
  return r;
}

// "%" matches any run of characters (none included).
bool Comodin(std::string_view v, std::string_view p) {
  // Backtracking match: estrella is the last "%" seen and marca the value position it started
  // from. On a mismatch the "%" takes one more character and matching resumes after it. Example,
  // "ABC" against "A%C": A matches, "%" starts at B, C fails against B, the "%" takes B, and C
  // matches C.
  std::size_t i = 0, j = 0, estrella = std::string_view::npos, marca = 0;
  while (i < v.size()) {
    if (j < p.size() && p[j] == '%') {
      estrella = j++;
      marca = i;
    } else if (j < p.size() && p[j] == v[i]) {
      ++i;
      ++j;
    } else if (estrella != std::string_view::npos) {
      j = estrella + 1;
      i = ++marca;
    } else {
      return false;
    }
  }
  while (j < p.size() && p[j] == '%') ++j;
  return j == p.size();
}

bool CumpleCondicion(const std::string& valor, const std::string& condicion, ModoFiltro modo,
                     bool sensible) {
  // "null", in any case, tests only for an empty (trimmed) value and skips the pattern.
  if (plat::equalsNoCase1252(condicion, "null")) return valor.empty();
  std::string patron = sensible ? condicion : plat::toUpper1252(condicion);
  // Inicio makes "ab" into "AB%", which matches "Abc"; Exacto leaves the pattern unchanged;
  // Cualquiera makes it "%AB%".
  if (modo == ModoFiltro::Inicio) patron += '%';
  if (modo == ModoFiltro::Cualquiera) patron = '%' + patron + '%';
  return Comodin(sensible ? valor : plat::toUpper1252(valor), patron);
}

// A whole number or a decimal (point or comma) with an optional sign.
bool Numero(const std::string& s, double& n) {
  if (s.empty()) return false;
  // Accepts an optional sign, digits and at most one point or comma, with at least one digit.
  // "1,5" becomes "1.5"; "-" and "1.2.3" are refused.
  std::size_t i = (s[0] == '-' || s[0] == '+') ? 1 : 0;
  bool cifras = false, punto = false;
  std::string t = s.substr(0, i);
  for (; i < s.size(); ++i) {
    const char c = s[i];
    if (c >= '0' && c <= '9') {
      cifras = true;
      t += c;
    } else if ((c == '.' || c == ',') && !punto) {
      punto = true;
      t += '.';
    } else {
      return false;
    }
  }
  return cifras && plat::parseDecimal(t, n);
}

// -1, 0 or 1 as a is below, equal to or above b.
int Compara(const std::string& a, const std::string& b, bool sensible) {
  double x = 0, y = 0;
  // Numbers compare by value only when both sides parse; "10" is above "9". Otherwise the bytes
  // are compared, so "10a" is below "9".
  if (Numero(a, x) && Numero(b, y)) return x < y ? -1 : x > y ? 1 : 0;
  const std::string p = sensible ? a : plat::toUpper1252(a);
  const std::string q = sensible ? b : plat::toUpper1252(b);
  return p < q ? -1 : p > q ? 1 : 0;
}

}  // namespace

bool CumpleCriterio(std::string_view valor, std::string_view criterio, ModoFiltro modo,
                    bool sensible) {
  const std::string t = Recorta(criterio);
  // An empty criterion accepts every value.
  if (t.empty()) return true;
  const std::string v = Recorta(valor);
  for (const std::string& alternativa : Parte(t, "or")) {
    bool todas = true;
    for (const std::string& condicion : Parte(alternativa, "and"))
      if (!CumpleCondicion(v, condicion, modo, sensible)) {
        todas = false;
        break;
      }
    if (todas) return true;
  }
  return false;
}

bool CumpleRango(std::string_view valor, std::string_view desde, std::string_view hasta,
                 bool sensible) {
  const std::string v = Recorta(valor), a = Recorta(desde), b = Recorta(hasta);
  // Both bounds are inclusive; an empty bound leaves that side open.
  if (!a.empty() && Compara(v, a, sensible) < 0) return false;
  if (!b.empty() && Compara(v, b, sensible) > 0) return false;
  return true;
}

bool CriterioActivo(const CriterioFiltro& c) {
  return !Recorta(c.texto).empty() || !Recorta(c.desde).empty() || !Recorta(c.hasta).empty();
}

bool HayCriterios(const std::vector<CriterioFiltro>& criterios) {
  for (const CriterioFiltro& c : criterios)
    if (CriterioActivo(c)) return true;
  return false;
}

plat::Cursor::Filter FiltroDeCriterios(const std::vector<CriterioFiltro>& criterios,
                                       ModoFiltro modo, bool sensible) {
  std::vector<CriterioFiltro> activos;
  for (const CriterioFiltro& c : criterios)
    if (CriterioActivo(c)) activos.push_back(c);
  // With no active criterion, an empty filter is returned rather than one that accepts everything.
  if (activos.empty()) return {};
  // The lambda holds its own copy of the active criteria, mode and case flag.
  return [activos, modo, sensible](const plat::RecordView& r) {
    for (const CriterioFiltro& c : activos) {
      const std::string v = r.field(c.campo).asString();
      const bool rango = !Recorta(c.desde).empty() || !Recorta(c.hasta).empty();
      if (rango ? !CumpleRango(v, c.desde, c.hasta, sensible)
                : !CumpleCriterio(v, c.texto, modo, sensible))
        return false;
    }
    return true;
  };
}
