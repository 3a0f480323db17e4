/*
 * Turns condition texts into codes of ten four-byte entries (day, type, from, to) and codes back
 * into text, paints codes onto week grids of cell codes, and lays grids over one another. Lector
 * reads at most 80 bytes of the text and Escritor writes into a bounded buffer. TextoACondicion
 * builds the codes that CondicionACuadro paints, and SuperponeCondicion pairs that painting with
 * SuperponeCuadro. CuadroPermitido lays the grids and conditions of a line's teacher, group and
 * room, or those of every line sharing its connection, onto one grid. CuentaCeldasLibres counts
 * the places a grid leaves under a condition.
 */
#include "model/Condiciones.h"

#include <cstring>
#include <string>
#include <string_view>

#include "model/Utilidades.h"
#include "platform/Text.h"

namespace {

constexpr std::size_t kMaxTexto = 80;  // the reading never looks further
// A code has this many entries of 4 bytes each (day, type, from, to), so it is read over 40 bytes.
constexpr int kEntradas = 10;
constexpr char kTodos = '@';  // every day, or any one day

// These are the codes a grid cell can take; the entry types 'B', 'I' and 'i' never reach a grid.
bool EsCodigoCuadro(char c) {
  return c == '.' || c == 'o' || c == 'a' || c == 'd' || c == 'p' || c == 'x' || c == 'z' ||
         (c >= '1' && c <= '9');
}

// Mondays to Sundays: L M X J V S D give A to G; anything else gives 0.
char LetraDia(char c) {
  static const char kDias[] = "LMXJVSD";
  // Without this check strchr would match the string's own terminator, and the day would come out
  // one past D.
  if (c == 0) return 0;
  const char* p = std::strchr(kDias, c);
  return p ? static_cast<char>('A' + (p - kDias)) : 0;
}

char Mayuscula(char c) {
  return static_cast<char>(plat::toUpper1252(static_cast<unsigned char>(c)));
}
char Minuscula(char c) {
  return static_cast<char>(plat::toLower1252(static_cast<unsigned char>(c)));
}

// Half-hours of a day, the largest value a range may take (the grids hold 40 at most).
int MaxMedias() {
  // The result is clamped so that '0' plus the value stays inside the grid's range: NumHoras 8
  // gives 16, and NumHoras 25 gives 40.
  const int m = NumHoras * 2;
  if (m < 0) return 0;
  return m < 40 ? m : 40;
}

// The condition text under reading: at most its first 80 bytes, followed by zeros.
class Lector {
 public:
  // A null text reads as empty, and a longer one is cut at 80 bytes.
  explicit Lector(const char* texto) {
    std::size_t n = 0;
    while (texto && n < kMaxTexto && texto[n] != 0) ++n;
    t_.assign(texto ? texto : "", n);
  }
  // Positions outside the text, negative ones included, read as 0, so looking two bytes before a
  // '(' at position 0 gives 0.
  char En(long i) const { return i >= 0 && static_cast<std::size_t>(i) < t_.size() ? t_[i] : 0; }
  std::size_t Busca(char c, std::size_t desde) const { return t_.find(c, desde); }
  // Returns the earliest of the three spellings from desde on, or npos when none is found; mixed
  // forms such as "aLt" are not found.
  std::size_t BuscaAlt(std::size_t desde) const {
    std::size_t r = std::string::npos;
    for (const char* s : {"Alt", "alt", "ALT"}) {
      const std::size_t p = t_.find(s, desde);
      if (p < r) r = p;
    }
    return r;
  }
  // Half-hours of the number written from position i on.
  int Medias(std::size_t i) const { return i <= t_.size() ? HorasAMedias(t_.c_str() + i) : 0; }

  // Reads the range that follows the "(" at position p into de and a (as "0" + n).
  void Rango(std::size_t p, char& de, char& a) const {
    int v1 = Medias(p + 1);
    // The second value follows the comma only when that comma comes before any further '(';
    // otherwise it is read two bytes past the opening, as the 4 in (2-4).
    const std::size_t coma = t_.find(',', p + 1);
    const std::size_t otro = t_.find('(', p + 1);
    int v2 = coma != std::string::npos && (otro == std::string::npos || coma < otro)
                 ? Medias(coma + 1)
                 : Medias(p + 3);
    const int max = MaxMedias();
    if (v1 > max) v1 = max;
    if (v2 > max) v2 = max;
    // Both values are clamped and then ordered, so 6 and 2 store de '2' and a '6'.
    if (v1 > v2) std::swap(v1, v2);
    de = static_cast<char>('0' + v1);
    a = static_cast<char>('0' + v2);
  }

 private:
  std::string t_;
};

// Appends text within the destination, never past tamano - 1 bytes.
class Escritor {
 public:
  Escritor(char* d, int tamano) : d_(d), tamano_(tamano) {
    // Zeroing the whole destination first keeps the text terminated, because Pon never writes the
    // last byte.
    if (d_ && tamano_ > 0) std::memset(d_, 0, static_cast<std::size_t>(tamano_));
  }
  void Pon(std::string_view s) {
    for (char c : s)
      if (d_ && n_ + 1 < tamano_) d_[n_++] = c;
  }
  void Pon(char c) { Pon(std::string_view(&c, 1)); }

 private:
  char* d_;
  int tamano_;
  int n_ = 0;
};

// Half-hours are written as hours, with byte 0xBD added for an odd half: 1 gives the byte alone, 7
// gives "3" and the byte, 8 gives "4".
std::string Medias(int n) {
  if (n == 1) return "\xBD";
  if (n % 2 != 0) return std::to_string(n / 2) + "\xBD";
  return std::to_string(n / 2);
}

// The byte is read as unsigned so that bytes above 127 stay positive; a zero byte gives -48.
int Valor(char c) {
  return static_cast<unsigned char>(c) - '0';
}

}  // namespace

void TextoACondicion(char* destino, const char* texto) {
  if (!destino) return;
  // Unused entries stay zero, and both CondicionATexto and CondicionACuadro skip such entries.
  std::memset(destino, 0, TamCondicion);
  const Lector t(texto);
  int entradas = 0;
  std::size_t pos = 0;

  auto anade = [&](char dia, char tipo, char de, char a) {
    char* e = destino + 4 * entradas;
    e[0] = dia;
    e[1] = tipo;
    e[2] = de;
    e[3] = a;
    // Returns false once the tenth entry is written, and every caller then stops reading.
    return ++entradas < kEntradas;
  };

  for (;;) {
    const std::size_t par = t.Busca('(', pos);
    const std::size_t alt = t.BuscaAlt(pos);
    if (par == std::string::npos && alt == std::string::npos) return;

    // An Alt before the next '(' becomes a 'T' entry; scanning then resumes at that '(' so the Alt
    // is not found again.
    if (alt != std::string::npos && (par == std::string::npos || alt < par)) {
      if (!anade('T', kTodos, kTodos, kTodos)) return;
      if (par == std::string::npos) return;
      pos = par;
      continue;
    }

    const long p = static_cast<long>(par);
    // The day is two bytes before '(': a digit from 1 to NumDias is kept as a day count, a weekday
    // letter becomes A..G, and anything else means every day, so "Lp(2,4)" gives day 'A' and type
    // 'p'.
    char dia = Mayuscula(t.En(p - 2));
    if (!(dia >= '1' && dia <= '0' + NumDias)) {
      const char letra = LetraDia(dia);
      dia = letra ? letra : kTodos;
    }

    // The type is the byte just before '('. It is lowercased except for B and I, and an unknown
    // type ends the reading, which drops the rest of the text.
    char tipo = Minuscula(t.En(p - 1));
    if (tipo == 'b') tipo = 'B';
    if (tipo == 'i') tipo = 'I';
    if (!(EsCodigoCuadro(tipo) || tipo == 'B' || tipo == 'I')) return;

    if (tipo == 'B') {
      // The digit after '(' is stored raw, clamped to '1'..'7', and is not converted to
      // half-hours.
      char n = t.En(p + 1);
      if (static_cast<unsigned char>(n) < '1') n = '1';
      if (static_cast<unsigned char>(n) > '7') n = '7';
      if (!anade(dia, 'B', n, kTodos)) return;
    } else if (tipo == 'I') {
      const std::size_t segundo = t.Busca('(', par + 1);
      if (segundo == std::string::npos) return;
      const char letra2 = LetraDia(Mayuscula(t.En(static_cast<long>(segundo) - 1)));
      char dia2 = letra2 ? letra2 : kTodos;
      if (dia == kTodos || dia2 == kTodos) dia = dia2 = kTodos;
      char de, a, de2, a2;
      t.Rango(par, de, a);
      t.Rango(segundo, de2, a2);
      if (!anade(dia, 'I', de, a)) return;
      if (!anade(dia2, 'i', de2, a2)) return;
    } else {
      char de, a;
      t.Rango(par, de, a);
      if (!anade(dia, tipo, de, a)) return;
    }
    pos = par + 1;
  }
}

void CondicionATexto(const char* codigo, char* destino, int tamano) {
  Escritor w(destino, tamano);
  if (!codigo) return;
  static const char kDias[] = "LMXJVSD";
  for (int i = 0; i < kEntradas; ++i) {
    const char* e = codigo + 4 * i;
    const char dia = e[0], tipo = e[1];
    if (dia == 'T') {
      // Each entry starts a new CRLF line except the first, and except an 'i', which continues the
      // line of its 'I'.
      if (i > 0) w.Pon("\r\n");
      w.Pon("Alt");
      continue;
    }
    const bool digito = dia >= '1' && dia <= '9';
    const bool letra = dia >= 'A' && dia <= 'G';
    if (!digito && !letra && dia != kTodos) continue;

    std::string prefijo;
    if (digito) {
      // A digit day is written back as the digit and the type; a letter or '@' day as the weekday
      // letter (none for '@') and the type, leaving out 'i'.
      prefijo = {dia, tipo};
    } else {
      if (letra) prefijo += kDias[dia - 'A'];
      if (tipo != 'i') prefijo += tipo;
    }

    if (tipo == 'B') {
      if (i > 0) w.Pon("\r\n");
      w.Pon(prefijo + "(" + std::to_string(Valor(e[2])) + ")");
    } else {
      if (i > 0 && tipo != 'i') w.Pon("\r\n");
      // Ranges are written in hours: from 4 to 9 half-hours gives 2 and 4 followed by byte 0xBD.
      w.Pon(prefijo + "(" + Medias(Valor(e[2])) + "," + Medias(Valor(e[3])) + ")");
    }
  }
}

void CondicionACuadro(char* cuadro, const char* codigo, int flag) {
  if (!cuadro || !codigo) return;
  const int medias = MediasDia();
  for (int i = 0; i < kEntradas; ++i) {
    const char* e = codigo + 4 * i;
    const char dia = e[0], tipo = e[1];
    // Digit-day entries fall to the final else below, so they paint nothing.
    if (!EsCodigoCuadro(tipo)) continue;  // also leaves out "B", "I", "i"
    // Without the flag, 'a', 'd' and 'o' entries are not painted.
    if (!flag && (tipo == 'a' || tipo == 'd' || tipo == 'o')) continue;
    int primero, ultimo;
    if (dia == kTodos) {
      primero = 0;
      ultimo = NumDias - 1;
    } else if (dia >= 'A' && dia <= 'G' && dia - 'A' < NumDias) {
      primero = ultimo = dia - 'A';
    } else {
      continue;
    }
    int de = Valor(e[2]);
    if (de < 0) de = 0;
    int a = Valor(e[3]);
    if (a > NumHoras * 2) a = NumHoras * 2;
    for (int d = primero; d <= ultimo; ++d)
      for (int h = de; h < a; ++h) {
        // Cells run day by day with MediasDia cells each; with 20 per day, day 'C' at half-hour 3
        // is cell 43. The cells painted run from de up to a, not including a.
        const int celda = d * medias + h;
        if (celda >= 0 && celda < CeldasSemana) cuadro[celda] = tipo;
      }
  }
}

namespace {

// One cell of SuperponeCuadro: the code the destination takes.
inline char Superpuesta(char o, char d, int modo) {
  if (modo == 0) {
    // The codes that weigh ('.' < 'p' < 'x' < 'z'): the heavier one is kept.
    const bool pesa = o == '.' || o == 'p' || o == 'x' || o == 'z';
    // Comparing as bytes gives the order of the comment above: 'x' over 'p' keeps 'x', while '.'
    // over 'a' keeps 'a'.
    return pesa && static_cast<unsigned char>(o) > static_cast<unsigned char>(d) ? o : d;
  }
  // In mode 1, 'a', 'd' and 'o' replace only the destination codes listed for each; over 'x', for
  // example, the destination stays.
  if ((o == 'a' && (d == '.' || d == 'd')) || (o == 'd' && (d == '.' || d == 'a')) ||
      (o == 'o' && (d == '.' || d == 'p' || d == 'a' || d == 'd')))
    return o;
  return d;
}

}  // namespace

void SuperponeCuadro(char* destino, const char* origen, int modo) {
  if (!destino || !origen || (modo != 0 && modo != 1)) return;
  const int n = SlotsSemana();
  int i = 0;
#if defined(__GNUC__)
  // Sixteen cells at a time, each as Superpuesta answers (the grids are laid over one
  // another many times before a generation).
  using Bytes = unsigned char __attribute__((vector_size(16)));
  using Mascara = signed char __attribute__((vector_size(16)));
  // Each comparison yields bytes of all ones or all zeros, so m takes o where toma holds and d
  // elsewhere, as Superpuesta does; the loop below handles the cells left over up to n.
  for (; i + 16 <= n; i += 16) {
    Bytes o, d;
    std::memcpy(&o, origen + i, 16);
    std::memcpy(&d, destino + i, 16);
    Mascara toma;
    if (modo == 0) {
      toma = ((o == '.') | (o == 'p') | (o == 'x') | (o == 'z')) & (o > d);
    } else {
      const Mascara dLibre = d == '.';
      toma = ((o == 'a') & (dLibre | (d == 'd'))) | ((o == 'd') & (dLibre | (d == 'a'))) |
             ((o == 'o') & (dLibre | (d == 'p') | (d == 'a') | (d == 'd')));
    }
    const Bytes m = reinterpret_cast<Bytes>(toma);
    const Bytes r = (o & m) | (d & ~m);
    std::memcpy(destino + i, &r, 16);
  }
#endif
  for (; i < n; ++i) destino[i] = Superpuesta(origen[i], destino[i], modo);
}

void SuperponeCondicion(char* cuadro, const char* codigo, int modo) {
  // The code is painted over an all-free grid and then laid on cuadro. modo also serves as
  // CondicionACuadro's flag, so mode 0 drops a, d and o entries.
  char nuevo[CeldasSemana];
  std::memset(nuevo, '.', sizeof nuevo);
  CondicionACuadro(nuevo, codigo, modo);
  SuperponeCuadro(cuadro, nuevo, modo);
}

namespace {

void PermitidoLinea(const TLineaAsig& l, char* cuadro, int modo) {
  // The teacher, the group and the room each add their own grid and PREF condition, but only when
  // the index is valid; the line's own PREF is added last.
  if (EsIndiceValido(l.Profesor, MaxProfesores)) {
    SuperponeCuadro(cuadro, Profesores[l.Profesor].CuadroHorario, modo);
    SuperponeCondicion(cuadro, Profesores[l.Profesor].PREF, modo);
  }
  if (EsIndiceValido(l.Grupo, MaxGrupos)) {
    SuperponeCuadro(cuadro, Grupos[l.Grupo].CuadroHorario, modo);
    SuperponeCondicion(cuadro, Grupos[l.Grupo].PREF, modo);
  }
  if (EsIndiceValido(l.Aula, MaxAulas)) {
    SuperponeCuadro(cuadro, Aulas[l.Aula].CuadroHorario, modo);
    SuperponeCondicion(cuadro, Aulas[l.Aula].PREF, modo);
  }
  SuperponeCondicion(cuadro, l.PREF, modo);
}

}  // namespace

void CuadroPermitido(int linea, char* cuadro, int modo) {
  const TLineaAsig* l = LineaAsig(linea);
  if (!l || !cuadro) return;
  // A line with no connection adds only its own constraints; otherwise every line with the same
  // NCON, the given one included, is laid over the grid.
  if (l->NCON == Ninguno) {
    PermitidoLinea(*l, cuadro, modo);
    return;
  }
  // NumLineasAsig is capped at MaxLineasAsig so the scan stays inside the table.
  const int32_t n = NumLineasAsig < MaxLineasAsig ? NumLineasAsig : MaxLineasAsig;
  for (int32_t j = 0; j < n; ++j)
    if (LineasAsig[j].NCON == l->NCON) PermitidoLinea(LineasAsig[j], cuadro, modo);
}

int CuentaCeldasLibres(const char* cuadro, const char* codigo) {
  if (!cuadro) return 0;
  char copia[CeldasSemana];
  // The condition is applied in mode 0 to a copy, so the caller's grid is not changed.
  std::memcpy(copia, cuadro, sizeof copia);
  if (codigo) SuperponeCondicion(copia, codigo, 0);

  const int n = SlotsSemana();
  int cuenta = 0;
  for (int i = 0; i < n; ++i) {
    const char c = copia[i];
    // The cells '.', p, o, a and d each count one place, a digit cell counts its value, and x, z
    // and other codes count nothing.
    if (c == '.' || c == 'p' || c == 'o' || c == 'a' || c == 'd')
      cuenta += 1;
    else if (c >= '1' && c <= '9')
      cuenta += c - '0';
  }
  if (!codigo) return cuenta;

  const int medias = MediasDia();
  for (int i = 0; i < kEntradas; ++i) {
    const char* e = codigo + 4 * i;
    // Each digit-day entry removes (a - de) half-hours times its day count from the total. It then
    // gives back, up to that number, the cells of the range on any day that were already x or z,
    // since those were never counted. For example, entry '2' from 4 to 6 removes 4, and if one
    // such cell is 'x' the count falls by 3.
    if (!(e[0] >= '1' && e[0] <= '9')) continue;
    const int dias = e[0] - '0' < NumDias ? e[0] - '0' : NumDias;
    const int de = Valor(e[2]), a = Valor(e[3]);
    int excluidas = (a - de) * dias;
    if (excluidas < 0) excluidas = 0;
    cuenta -= excluidas;
    int recuperadas = 0;
    for (int d = 0; d < NumDias && recuperadas < excluidas; ++d)
      for (int h = de < 0 ? 0 : de; h < a && h < NumHoras * 2 && recuperadas < excluidas; ++h) {
        const int celda = d * medias + h;
        if (celda >= CeldasSemana) break;
        if (copia[celda] == 'x' || copia[celda] == 'z') ++recuperadas;
      }
    cuenta += recuperadas;
  }
  return cuenta;
}
