#include "dataentry/FiltroDialogo.h"

#include "platform/Text.h"

namespace {

std::string Recorta(std::string_view s) {
  std::size_t a = 0, b = s.size();
  while (a < b && (s[a] == ' ' || s[a] == '\t')) ++a;
  while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t')) --b;
  return std::string(s.substr(a, b - a));
}

// Splits at a word (" or ", " and ") without regard to case.
std::vector<std::string> Parte(const std::string& texto, const std::string& palabra) {
  std::vector<std::string> r;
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

bool CumpleCondicion(const std::string& valor, const std::string& condicion, ModoFiltro modo) {
  if (plat::equalsNoCase1252(condicion, "null")) return valor.empty();
  std::string patron = plat::toUpper1252(condicion);
  if (modo == ModoFiltro::Inicio) patron += '%';
  if (modo == ModoFiltro::Cualquiera) patron = '%' + patron + '%';
  return Comodin(plat::toUpper1252(valor), patron);
}

}  // namespace

bool CumpleCriterio(std::string_view valor, std::string_view criterio, ModoFiltro modo) {
  const std::string t = Recorta(criterio);
  if (t.empty()) return true;
  const std::string v = Recorta(valor);
  for (const std::string& alternativa : Parte(t, "or")) {
    bool todas = true;
    for (const std::string& condicion : Parte(alternativa, "and"))
      if (!CumpleCondicion(v, condicion, modo)) {
        todas = false;
        break;
      }
    if (todas) return true;
  }
  return false;
}

bool HayCriterios(const std::vector<CriterioFiltro>& criterios) {
  for (const CriterioFiltro& c : criterios)
    if (!Recorta(c.texto).empty()) return true;
  return false;
}

plat::Cursor::Filter FiltroDeCriterios(const std::vector<CriterioFiltro>& criterios,
                                       ModoFiltro modo) {
  std::vector<CriterioFiltro> activos;
  for (const CriterioFiltro& c : criterios)
    if (!Recorta(c.texto).empty()) activos.push_back(c);
  if (activos.empty()) return {};
  return [activos, modo](const plat::RecordView& r) {
    for (const CriterioFiltro& c : activos)
      if (!CumpleCriterio(r.field(c.campo).asString(), c.texto, modo)) return false;
    return true;
  };
}
