/*
 * Reads the option tree of the generation settings from a text file, translates its captions, and
 * carries choices between the tree's checked children and the global settings.
 * InterpretaArbolOpciones takes one option per unindented line and one child per indented line,
 * keeping at most one checked child per option. AjustesDesdeArbol maps the checked child of each
 * known option through fixed tables into the settings, and ArbolDesdeAjustes maps the settings
 * back, leaving an option's marks alone when no child fits. Options are found by key, compared
 * with plat::equalsNoCase1252.
 */
#include "engine/ArbolOpciones.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/Generar.h"
#include "model/Modelo.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace {

// The caption's message key first and the option's key, its default caption, beside it:
// the language-file tool pairs them so.
struct TClaveOpcion {
  std::string_view claveTitulo;  // the message key of its caption
  std::string_view clave;        // the option's key
};

// Only these options get translated captions, and TraduceArbol walks them in this order.
constexpr TClaveOpcion kOpciones[] = {
    {"SGenParPonder", OpPonderacion},
    {"SGenParAltern", OpAlternancia},
    {"SGenParContig", OpContiguidad},
    {"SGenParPrefer", OpPreferencias},
    {"SGenParProhib", OpProhibiciones},
    {"SGenParMostrCamb", OpMostrarCambios},
    {"SGenParAsigPondeAlta", OpPonderacionAlta},
    {"SGenParSesionMitadHora", OpSesionesMitad},
    {"SGenParCambioEdifCortes", OpEdificioCortes},
    {"SGenMinSesProf", OpMinimoProfesor},
};

// Trims spaces and tabs at both ends and carriage returns only at the end, so CRLF lines read like
// LF lines.
std::string Recorta(std::string_view s) {
  std::size_t a = 0, b = s.size();
  while (a < b && (s[a] == ' ' || s[a] == '\t')) ++a;
  while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r')) --b;
  return std::string(s.substr(a, b - a));
}

// Splits on every bar and trims each field: "Text | Key |" gives "Text", "Key" and an empty third
// field, and a line without a bar gives one field.
std::vector<std::string> Campos(std::string_view linea) {
  std::vector<std::string> campos;
  std::size_t inicio = 0;
  for (;;) {
    const std::size_t barra = linea.find('|', inicio);
    campos.push_back(Recorta(linea.substr(
        inicio, barra == std::string_view::npos ? std::string_view::npos : barra - inicio)));
    if (barra == std::string_view::npos) break;
    inicio = barra + 1;
  }
  return campos;
}

// Accepts one to three decimal digits only, so 0 to 999; a sign, a blank or a longer number fails,
// and v may already have been changed.
bool Entero(const std::string& s, int& v) {
  if (s.empty() || s.size() > 3) return false;
  v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  return true;
}

// Settings of a (first level, must-hold level) option.
void PonPar(int8_t& deseado, int8_t& obligado, int a, int b) {
  deseado = static_cast<int8_t>(a);
  obligado = static_cast<int8_t>(b);
}

// -1 is what the settings give when no child fits; the tree then keeps its marks.
void MarcaSiExiste(TArbolOpciones& arbol, std::string_view clave, int hijo) {
  if (hijo >= 0) MarcaHijo(arbol, clave, hijo);
}

}  // namespace

std::optional<TArbolOpciones> InterpretaArbolOpciones(std::string_view texto, std::string* error) {
  TArbolOpciones arbol;
  int numero = 0;
  // numero is read when falla runs, so the message names the line being parsed, with blank and
  // comment lines counted.
  auto falla = [&](const char* motivo) -> std::optional<TArbolOpciones> {
    if (error) *error = "l\xEDnea " + std::to_string(numero) + ": " + motivo;
    return std::nullopt;
  };
  std::size_t pos = 0;
  // The <= lets a last line without a newline be read; after a trailing newline the extra empty
  // piece is skipped as blank.
  while (pos <= texto.size()) {
    std::size_t fin = texto.find('\n', pos);
    if (fin == std::string_view::npos) fin = texto.size();
    const std::string_view linea = texto.substr(pos, fin - pos);
    pos = fin + 1;
    ++numero;
    const std::string limpia = Recorta(linea);
    if (limpia.empty() || limpia[0] == ';') continue;
    // Indentation is judged on the raw line before trimming: a leading blank or tab makes the line
    // a child of the last top-level option.
    const bool hijo = linea[0] == ' ' || linea[0] == '\t';
    const std::vector<std::string> c = Campos(limpia);
    if (c.size() < 2 || c[0].empty() || c[1].empty()) return falla("falta el texto o la clave");
    TNodoOpcion nodo;
    nodo.Texto = c[0];
    nodo.Clave = c[1];
    // A missing or empty third field leaves the node's default icon.
    if (c.size() >= 3 && !c[2].empty() && !Entero(c[2], nodo.Icono))
      return falla("icono no v\xE1lido");
    if (hijo) {
      if (arbol.Opciones.empty()) return falla("un hijo sin opci\xF3n");
      // Only children carry a check, written as x or X in the fourth field; a fourth field on a
      // top-level line is ignored.
      nodo.Marcado = c.size() >= 4 && (c[3] == "x" || c[3] == "X");
      arbol.Opciones.back().Hijos.push_back(std::move(nodo));
    } else {
      arbol.Opciones.push_back(std::move(nodo));
    }
  }
  if (arbol.Opciones.empty()) return falla("el \xE1rbol est\xE1 vac\xEDo");
  // A radio group has one checked child at most; the option shows its icon.
  for (TNodoOpcion& o : arbol.Opciones) {
    bool visto = false;
    for (TNodoOpcion& h : o.Hijos) {
      // The first checked child wins, later ones are unchecked, and the option takes the winner's
      // icon.
      if (h.Marcado && visto) h.Marcado = false;
      if (h.Marcado) {
        visto = true;
        o.Icono = h.Icono;
      }
    }
  }
  return arbol;
}

std::optional<TArbolOpciones> LeeArbolOpciones(const std::filesystem::path& ruta,
                                               std::string* error) {
  // Error texts name only the file, not its folder.
  std::ifstream f(ruta, std::ios::binary);
  if (!f) {
    if (error) *error = "no se puede abrir " + ruta.filename().string();
    return std::nullopt;
  }
  std::ostringstream s;
  s << f.rdbuf();
  if (f.bad()) {
    if (error) *error = "no se puede leer " + ruta.filename().string();
    return std::nullopt;
  }
  return InterpretaArbolOpciones(s.str(), error);
}

TNodoOpcion* BuscaOpcion(TArbolOpciones& arbol, std::string_view clave) {
  // Only top-level options are searched, and the first key that matches wins.
  for (TNodoOpcion& o : arbol.Opciones)
    if (plat::equalsNoCase1252(o.Clave, clave)) return &o;
  return nullptr;
}

const TNodoOpcion* BuscaOpcion(const TArbolOpciones& arbol, std::string_view clave) {
  // The non-const overload only reads, so nothing is changed through the cast.
  return BuscaOpcion(const_cast<TArbolOpciones&>(arbol), clave);
}

bool MarcaHijo(TArbolOpciones& arbol, std::string_view clave, int hijo) {
  TNodoOpcion* o = BuscaOpcion(arbol, clave);
  // A missing option or an index outside its children returns false and changes nothing; otherwise
  // exactly one child is checked and the option takes its icon.
  if (!o || hijo < 0 || hijo >= static_cast<int>(o->Hijos.size())) return false;
  for (int k = 0; k < static_cast<int>(o->Hijos.size()); ++k)
    o->Hijos[static_cast<std::size_t>(k)].Marcado = k == hijo;
  o->Icono = o->Hijos[static_cast<std::size_t>(hijo)].Icono;
  return true;
}

int HijoMarcado(const TNodoOpcion& opcion, int limite) {
  // Only the first limite children are looked at, so a checked child beyond the size of a settings
  // table gives -1 instead of an index past the table.
  const int n = std::min(limite, static_cast<int>(opcion.Hijos.size()));
  for (int k = 0; k < n; ++k)
    if (opcion.Hijos[static_cast<std::size_t>(k)].Marcado) return k;
  return -1;
}

void TraduceArbol(TArbolOpciones& arbol) {
  for (const TClaveOpcion& c : kOpciones) {
    TNodoOpcion* o = BuscaOpcion(arbol, c.clave);
    if (!o) continue;
    o->Texto = TextoGen(c.claveTitulo, c.clave);
    // The alternation option's children keep the file's captions.
    if (c.clave == OpAlternancia) continue;
    // Each child's caption from its key, the file's caption by default ("??" of the
    // first child of "Asig. con ponderacion alta" too: a language file may name it).
    for (TNodoOpcion& h : o->Hijos) h.Texto = TextoGen(h.Clave, h.Texto);
  }
}

void AjustesDesdeArbol(TArbolOpciones& arbol) {
  auto hijo = [&](std::string_view clave, int limite) {
    const TNodoOpcion* o = BuscaOpcion(arbol, clave);
    return o ? HijoMarcado(*o, limite) : -1;
  };
  // Row k holds the (desired, must-hold) levels for checked child k: child 2 of Ponderacion sets
  // both levels to 1.
  static constexpr int kPar[3][2] = {{0, 0}, {1, 0}, {1, 1}};
  if (int k = hijo(OpPonderacion, 3); k >= 0)
    PonPar(NivelPonderDeseado, NivelPonderObligado, kPar[k][0], kPar[k][1]);
  static constexpr int kAlter[4][2] = {{0, 0}, {2, 0}, {2, 2}, {3, 3}};
  if (int k = hijo(OpAlternancia, 4); k >= 0)
    PonPar(NivelAlterDeseado, NivelAlterObligado, kAlter[k][0], kAlter[k][1]);
  const bool mover = std::string_view(ModoGeneracion).find("Mover") != std::string_view::npos;
  // Not static: the middle contiguity child's must-hold level is 1 when ModoGeneracion contains
  // "Mover" and 0 otherwise.
  const int kContig[3][2] = {{0, 0}, {2, mover ? 1 : 0}, {2, 2}};
  if (int k = hijo(OpContiguidad, 3); k >= 0)
    PonPar(NivelContigDeseado, NivelContigObligado, kContig[k][0], kContig[k][1]);
  if (int k = hijo(OpPreferencias, 3); k >= 0)
    PonPar(NivelPrefDeseado, NivelPrefObligado, kPar[k][0], kPar[k][1]);
  if (int k = hijo(OpProhibiciones, 2); k >= 0) RespetarProhibiciones = static_cast<int8_t>(k);
  if (int k = hijo(OpMostrarCambios, 2); k >= 0) MostrarCambios = static_cast<int8_t>(k);
  static constexpr char kPonderAlta[4] = {'?', 'P', 'F', 'A'};
  if (int k = hijo(OpPonderacionAlta, 4); k >= 0) ModoPonderacionAlta = kPonderAlta[k];
  // Without half hours the half-session setting is forced off and the tree's first child is
  // checked, whatever the file said.
  if (!UsarMediasHoras) {
    SesionesEnMitad = 0;
    MarcaHijo(arbol, OpSesionesMitad, 0);
  } else if (int k = hijo(OpSesionesMitad, 2); k >= 0) {
    SesionesEnMitad = k;
  }
  if (int k = hijo(OpEdificioCortes, 2); k >= 0) EdificioSoloEnCortes = static_cast<int8_t>(k);
  if (int k = hijo(OpMinimoProfesor, 2); k >= 0) MinimoSesionesProf = static_cast<int8_t>(k);
}

void ArbolDesdeAjustes(TArbolOpciones& arbol) {
  // suma turns a (desired, must-hold) pair into a child index by adding them: (1,0) gives 1 and
  // (1,1) gives 2; a negative level or a sum above 2 gives -1.
  auto suma = [](int a, int b) { return (a >= 0 && b >= 0 && a + b <= 2) ? a + b : -1; };
  auto binario = [](int v) { return v == 0 || v == 1 ? v : -1; };
  MarcaSiExiste(arbol, OpPonderacion, suma(NivelPonderDeseado, NivelPonderObligado));
  int alter = -1;
  if (NivelAlterDeseado == 0 && NivelAlterObligado == 0) alter = 0;
  if (NivelAlterDeseado == 2 && NivelAlterObligado == 0) alter = 1;
  if (NivelAlterDeseado == 2 && NivelAlterObligado == 2) alter = 2;
  if (NivelAlterDeseado == 3 && NivelAlterObligado == 3) alter = 3;
  MarcaSiExiste(arbol, OpAlternancia, alter);
  // Only the three exact pairs map; the (2,1) pair that a "Mover" mode gets from the middle child
  // matches none, so the tree keeps its previous mark.
  int contig = -1;
  if (NivelContigDeseado == 0 && NivelContigObligado == 0) contig = 0;
  if (NivelContigDeseado == 2 && NivelContigObligado == 0) contig = 1;
  if (NivelContigDeseado == 2 && NivelContigObligado == 2) contig = 2;
  MarcaSiExiste(arbol, OpContiguidad, contig);
  MarcaSiExiste(arbol, OpPreferencias, suma(NivelPrefDeseado, NivelPrefObligado));
  MarcaSiExiste(arbol, OpProhibiciones, binario(RespetarProhibiciones));
  MarcaSiExiste(arbol, OpMostrarCambios, binario(MostrarCambios));
  const std::string_view modos = "?PFA";
  // The mode's position in "?PFA" is the child index, the reverse of kPonderAlta.
  const std::size_t m = modos.find(ModoPonderacionAlta);
  MarcaSiExiste(arbol, OpPonderacionAlta, m == std::string_view::npos ? -1 : static_cast<int>(m));
  MarcaSiExiste(arbol, OpSesionesMitad, binario(SesionesEnMitad));
  MarcaSiExiste(arbol, OpEdificioCortes, binario(EdificioSoloEnCortes));
  MarcaSiExiste(arbol, OpMinimoProfesor, binario(MinimoSesionesProf));
}

std::filesystem::path RutaArbolOpciones(const std::filesystem::path& carpeta, bool avanzada) {
  const char* nombre = avanzada ? "nodos2.tvw" : "nodos1.tvw";
  // An existing file is found whatever the case of its name; otherwise the plain name in the
  // folder is returned, which may not exist.
  if (auto existente = plat::findNoCase(carpeta, nombre)) return *existente;
  return carpeta / nombre;
}
