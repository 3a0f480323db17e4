/*
 * Text, search and counting helpers of the model. All wildcard matching goes through
 * CoincideTextos, which reads at most 127 bytes of each side and treats a lone "*" as anything, a
 * leading "*" as "contains the rest" and a trailing "*" as "starts with". BuscaEntidad and
 * LineaAdmiteAula reach it through Coincide, while the subject-name and line lookups compare
 * abbreviations exactly.
 */
#include "model/Utilidades.h"

#include <climits>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/FixedText.h"
#include "platform/Text.h"

// Trims in place; an all-blank text ends up empty.
char* QuitaBlancosDcha(char* texto) {
  if (!texto) return texto;
  std::size_t n = std::strlen(texto);
  while (n > 0 && texto[n - 1] == ' ') texto[--n] = 0;
  return texto;
}

char* QuitaBlancosIzq(char* texto) {
  if (!texto) return texto;
  std::size_t i = 0;
  while (texto[i] == ' ') ++i;
  if (i > 0) std::memmove(texto, texto + i, std::strlen(texto + i) + 1);
  return texto;
}

void EscribeEnColumna(char* buffer, const char* texto, int columna, int tamano) {
  if (!buffer || !texto || columna < 0) return;
  // No terminator is written and the last byte is never touched: with tamano 10, columna 7 and
  // "ABCD", only "AB" is written, into bytes 7 and 8.
  for (int i = 0; texto[i] != 0 && columna + i < tamano - 1; ++i) buffer[columna + i] = texto[i];
}

namespace {

// The text of a field as Coincide reads it: at most 127 bytes, up to its terminator.
std::string_view TextoPatron(const char* s) {
  if (!s) return {};
  std::size_t n = 0;
  while (n < 127 && s[n]) ++n;
  return std::string_view(s, n);
}

// A "*" counts only in first or last place: "MA*" matches "MAT", "*AT" matches "MATE" because the
// rest may occur anywhere, and "M*T" matches only itself.
int CoincideTextos(std::string_view p, std::string_view t) {
  if (p == t || p == "*") return 1;
  const std::size_t ultima = p.rfind('*');
  if (ultima == std::string_view::npos || ultima != 0) {
    if (ultima == std::string_view::npos || ultima != p.size() - 1) return 0;
    const std::string_view resto = p.substr(0, ultima);
    return t.size() >= resto.size() && t.compare(0, resto.size(), resto) == 0 ? 1 : 0;
  }
  return t.find(p.substr(1)) != std::string_view::npos ? 1 : 0;
}

}  // namespace

int CoincideCampo(const char* patron, const char* campo, std::size_t ancho) {
  if (!campo) return Coincide(patron, nullptr, 0);
  const std::string_view t = plat::fieldView(campo, ancho);
  // fieldView bounds the field by ancho, so it need not be terminated; the view is then cut at 127
  // bytes, like the pattern.
  return CoincideTextos(TextoPatron(patron), t.substr(0, 127));
}

// The view points into the caller's pattern, so that text must outlive the object.
TPatronCampo::TPatronCampo(const char* patron)
    : patron_(TextoPatron(patron)),
      todo_(patron_ == "*"),
      literal_(patron_.find('*') == std::string_view::npos) {}

bool TPatronCampo::Casa(const char* campo, std::size_t ancho) const {
  if (todo_) return true;
  const std::string_view t =
      campo ? plat::fieldView(campo, ancho).substr(0, 127) : std::string_view();
  // Without a "*" only equal texts match.
  if (literal_) return patron_ == t;
  return CoincideTextos(patron_, t) == 1;
}

int Coincide(const char* patron, const char* texto, int plegar) {
  // Matching runs over every line and entity before a generation: no copies unless the
  // case is folded.
  const std::string_view p = TextoPatron(patron), t = TextoPatron(texto);
  // Folding upper-cases copies of both sides as Windows-1252; without it the match is byte-exact.
  if (!plegar) return CoincideTextos(p, t);
  return CoincideTextos(plat::toUpper1252(std::string(p)), plat::toUpper1252(std::string(t)));
}

namespace {

bool MismoTexto(std::string_view campo, const char* texto) {
  return campo == std::string_view(texto ? texto : "");
}

int32_t Usados(int32_t num, int32_t max) {
  if (num < 0) return 0;
  return num < max ? num : max;
}

// Whether a line's index field matches a text: none and an empty text, or the
// abbreviation of the record it names.
template <class Registro>
bool CoincideIndice(int32_t indice, const Registro* tabla, int32_t max, const char* texto) {
  // Indeterminado and indices past the capacity match no text.
  if (indice == Ninguno) return !texto || texto[0] == 0;
  if (!tabla || !EsIndiceValido(indice, max)) return false;
  return MismoTexto(plat::fieldView(tabla[indice].ABREV), texto);
}

bool LineaCoincide(const TLineaAsig& l, const char* asig, const char* grup, const char* prof) {
  if (!CoincideIndice(l.NomAsig, NomAsigs, MaxNomAsigs, asig)) return false;
  if (!CoincideIndice(l.Grupo, Grupos, MaxGrupos, grup)) return false;
  if (l.Profesor == Indeterminado) return true;
  return CoincideIndice(l.Profesor, Profesores, MaxProfesores, prof);
}

}  // namespace

bool LineaAdmiteAula(const TLineaAsig& l, const char* aula) {
  // Empty entries are skipped and one matching pattern is enough; case is not folded.
  for (const auto& entrada : l.AULA) {
    const std::string e = plat::fieldString(entrada);
    if (!e.empty() && Coincide(e.c_str(), aula, 0)) return true;
  }
  return false;
}

// Returns the record's id, not its index. An exact abbreviation wins. Otherwise the text is used
// as a pattern over every record, excluido included, and any match gives Indeterminado, as "MA*"
// does with a record "MAT".
int32_t BuscaEntidad(const TEntidad* tabla, const char* abrev, int excluido) {
  if (!abrev || abrev[0] == 0 || !tabla) return Ninguno;
  const int32_t n = NumEntidades(tabla);
  for (int32_t i = 0; i < n; ++i)
    if (i != excluido && MismoTexto(plat::fieldView(tabla[i].ABREV), abrev)) return tabla[i].id;
  for (int32_t i = 0; i < n; ++i) {
    const std::string abrevRegistro(plat::fieldView(tabla[i].ABREV));
    if (Coincide(abrev, abrevRegistro.c_str(), 0)) return Indeterminado;
  }
  return Ninguno;
}

int32_t BuscaNomAsig(const char* abrev, int excluido) {
  if (!abrev || abrev[0] == 0 || !NomAsigs) return Ninguno;
  const int32_t n = Usados(NumNomAsigs, MaxNomAsigs);
  for (int32_t i = 0; i < n; ++i)
    if (i != excluido && MismoTexto(plat::fieldView(NomAsigs[i].ABREV), abrev))
      return NomAsigs[i].id;
  return Ninguno;
}

int32_t BuscaLinea(const char* asig, const char* grup, const char* prof) {
  if (!LineasAsig) return Ninguno;
  const int32_t n = Usados(NumLineasAsig, MaxLineasAsig);
  for (int32_t i = 0; i < n; ++i)
    if (LineaCoincide(LineasAsig[i], asig, grup, prof)) return LineasAsig[i].id;
  return Ninguno;
}

int32_t BuscaLineaConex(const char* asig, const char* grup, const char* prof, int ncon) {
  if (!LineasAsig) return Ninguno;
  const int32_t n = Usados(NumLineasAsig, MaxLineasAsig);
  for (int32_t i = 0; i < n; ++i)
    if (LineasAsig[i].NCON == ncon && LineaCoincide(LineasAsig[i], asig, grup, prof))
      return LineasAsig[i].id;
  // When no line with that connection number matches, any line with these abbreviations is taken.
  return BuscaLinea(asig, grup, prof);
}

// Gaps run n/2, n/4, ..., 1. A pair with compara > 0 is swapped and then followed back one gap at
// a time. An n below 2 does nothing, and the result is always 0.
int OrdenaShell(int n, const std::function<int(int, int)>& compara,
                const std::function<void(int, int)>& intercambia) {
  for (int salto = n / 2; salto > 0; salto /= 2) {
    for (int i = 1; i <= n - salto; ++i) {
      int b = i;
      while (compara(b - 1, b - 1 + salto) > 0) {
        intercambia(b - 1, b - 1 + salto);
        b -= salto;
        if (b <= 0) break;
      }
    }
  }
  return 0;
}

// The leading run of consecutive positions falls back to 0, 1, ... and its last member moves up.
// For n = 4, k = 2 the order is {0,1} {0,2} {1,2} {0,3} {1,3} {2,3}, then {0,4} with result 0. The
// result is n minus the moved position, so 0 or less means no combination is left.
int SiguienteCombinacion(unsigned char* posiciones, int n, int k) {
  if (!posiciones || k <= 0) return 0;
  int i = 0;
  while (i < k - 1 && posiciones[i + 1] == posiciones[i] + 1) ++i;
  for (int j = 0; j < i; ++j) posiciones[j] = static_cast<unsigned char>(j);
  const int nuevo = posiciones[i] + 1;
  posiciones[i] = static_cast<unsigned char>(nuevo);
  return n - nuevo;
}

int64_t Factorial(int n) {
  // 20! is the largest factorial an int64_t holds; above it the value saturates.
  if (n > 20) return INT64_MAX;
  int64_t f = 1;
  for (int i = 2; i <= n; ++i) f *= i;
  return f;
}

// After k is reduced modulo n!, positions are filled from the last down, each with the free value
// ranked k / p!. For n = 3 this gives 2 1 0 for k = 0, 1 2 0 for k = 1 and 2 0 1 for k = 2. An n
// outside 1..20 leaves salida untouched.
void Permutacion(int n, int64_t k, unsigned char* salida) {
  if (!salida || n < 1 || n > 20) return;
  if (k < 0) k = 0;
  k %= Factorial(n);
  if (n == 1) {
    salida[0] = 0;
    return;
  }
  if (n == 2) {
    salida[0] = k == 0 ? 0 : 1;
    salida[1] = k == 0 ? 1 : 0;
    return;
  }
  unsigned char libres[20];
  int numLibres = n;
  for (int i = 0; i < n; ++i) libres[i] = static_cast<unsigned char>(i);
  for (int p = n - 1; p >= 2; --p) {
    const int64_t b = Factorial(p);
    const int orden = static_cast<int>(k / b);  // below numLibres because k < (p + 1)!
    k %= b;
    salida[p] = libres[orden];
    for (int j = orden; j < numLibres - 1; ++j) libres[j] = libres[j + 1];
    --numLibres;
  }
  // libres[0] < libres[1]: the larger goes first for k = 0.
  salida[0] = k == 0 ? libres[1] : libres[0];
  salida[1] = k == 0 ? libres[0] : libres[1];
}

// Reads at most three bytes, trims blanks and keeps only the leading digits and SignoMedio, and a
// SignoMedio before the end cuts the text there. So "12" gives 24, 2 then SignoMedio gives 5, and
// 1, SignoMedio, 2 gives 2.
int HorasAMedias(const char* texto) {
  if (!texto) return 0;
  std::string t(std::string_view(texto).substr(0, 3));
  t.resize(std::strlen(t.c_str()));
  while (!t.empty() && t.back() == ' ') t.pop_back();
  while (!t.empty() && t.front() == ' ') t.erase(0, 1);

  std::size_t fin = 0;
  while (fin < t.size() && ((t[fin] >= '0' && t[fin] <= '9') || t[fin] == SignoMedio)) ++fin;
  t.resize(fin);
  const std::size_t medio = t.find(SignoMedio);
  if (medio != std::string::npos && medio != t.size() - 1) t.resize(medio);

  int h = 0;
  for (char c : t)
    if (c >= '0' && c <= '9') h = h * 10 + (c - '0');
  return 2 * h + (!t.empty() && t.back() == SignoMedio ? 1 : 0);
}

// A digit d gives 2d, plus one when a SignoMedio follows, using two bytes. A lone SignoMedio gives
// 1. '(', ')' and '.' give their character codes, which lie above any half-hour value. The end of
// the pattern or any other byte gives 0.
int ElementoPatron(const char* patron, int k) {
  if (!patron || k < 0) return 0;
  std::size_t i = 0;
  for (int e = 0;; ++e) {
    const char c = patron[i];
    if (c == 0) return 0;
    int valor;
    std::size_t ancho = 1;
    if (c == '(' || c == ')' || c == '.') {
      valor = c;
    } else if (c >= '0' && c <= '9') {
      valor = 2 * (c - '0');
      if (patron[i + 1] == SignoMedio) {
        ++valor;
        ancho = 2;
      }
    } else if (c == SignoMedio) {
      valor = 1;
    } else {
      return 0;
    }
    if (e == k) return valor;
    i += ancho;
  }
}
