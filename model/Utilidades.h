// Small helpers the whole model shares: blanks, fixed columns, abbreviation patterns,
// lookups by abbreviation, the caller-driven Shell sort, subsets and permutations,
// hours texts and session patterns. Texts are Windows-1252; the half sign is 0xBD.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

#include "model/Modelo.h"

inline constexpr char SignoMedio = '\xBD';  // "½"

// Remove trailing (Dcha) or leading (Izq) blanks in place; return the text.
char* QuitaBlancosDcha(char* texto);
char* QuitaBlancosIzq(char* texto);

// Copies the text (without its terminator) into the buffer from the column on, never
// past byte tamano - 2, so the buffer's last byte stays for its terminator.
void EscribeEnColumna(char* buffer, const char* texto, int columna, int tamano);

// 1 when the text matches the pattern: equal texts, "*" alone, a prefix pattern
// ("1A*") or a suffix pattern ("*A"). Texts are cut to 127 bytes; with plegar the
// comparison ignores case.
int Coincide(const char* patron, const char* texto, int plegar);
// Whether one of the line's room entries (AULA0..AULA4: an abbreviation or a pattern with
// "*") admits the room's abbreviation.
bool LineaAdmiteAula(const TLineaAsig& l, const char* aula);
// Coincide (without folding) of a pattern and a fixed-width field, read in place.
int CoincideCampo(const char* patron, const char* campo, std::size_t ancho);
// A pattern read once for matching many fields: Casa(campo, ancho) is
// CoincideCampo(patron, campo, ancho) == 1. The pattern's text must outlive it.
class TPatronCampo {
 public:
  explicit TPatronCampo(const char* patron);
  bool Casa(const char* campo, std::size_t ancho) const;
  // Without "*": only a field that reads as Texto() matches.
  bool Literal() const { return literal_; }
  std::string_view Texto() const { return patron_; }

 private:
  std::string_view patron_;
  bool todo_ = false;     // "*": any text
  bool literal_ = false;  // no "*": equal texts only
};

// Lookups by abbreviation over the used range of a table.
// BuscaEntidad: tabla is Grupos, Profesores or Aulas; gives the id of the first record
// with that ABREV (other than the excluded one), Indeterminado when the abbreviation as
// a pattern matches some record, Ninguno otherwise.
int32_t BuscaEntidad(const TEntidad* tabla, const char* abrev, int excluido);
int32_t BuscaNomAsig(const char* abrev, int excluido);
int32_t BuscaLinea(const char* asig, const char* grup, const char* prof);
int32_t BuscaLineaConex(const char* asig, const char* grup, const char* prof, int ncon);

// Sorts positions 0..n-1 of the caller's data: compara(i, j) > 0 when the entries at i
// and j are out of order, intercambia(i, j) swaps them. The order of equal entries is
// the one this gap sequence gives, which the engine's priorities rely on. Returns 0.
int OrdenaShell(int n, const std::function<int(int, int)>& compara,
                const std::function<void(int, int)>& intercambia);

// Advances a k-subset of 0..n-1 (k increasing bytes) to the next one in colexicographic
// order; a result of 0 or less means there is no further subset.
int SiguienteCombinacion(unsigned char* posiciones, int n, int k);

// n! in 64 bits (exact up to 20!); 1 for n <= 1; INT64_MAX beyond 20.
int64_t Factorial(int n);

// The k-th permutation of 0..n-1 into salida[0..n-1], 1 <= n <= 20; k is taken modulo
// n! (a negative k as 0). Nothing is written for n outside that range.
void Permutacion(int n, int64_t k, unsigned char* salida);

// An hours text (up to three characters, digits and a final "½") in half-hours.
int HorasAMedias(const char* texto);

// The k-th element (from 0) of a session pattern: '(', ')' or '.' themselves, a digit
// d as 2 * d half-hours (2 * d + 1 when followed by "½"), a lone "½" as 1; 0 past the
// end or at any other character, which ends the pattern.
int ElementoPatron(const char* patron, int k);
