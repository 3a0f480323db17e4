/*
 * Converts text between Windows-1252 and Unicode forms and gives it case and Spanish order through
 * byte tables. decodeUtf8 checks each UTF-8 sequence for both utf8ToCp1252 and the file sniffer.
 * Every path into Windows-1252 goes through unicodeToCp1252, and a code point it cannot place
 * becomes kReplacement1252. The case tables are built at compile time and the Spanish weights
 * during static initialization. After that, every per-byte lookup is a single array read.
 * textFileTo1252 picks its decoder by byte-order mark first, then by the zero-byte pattern of the
 * first two bytes, then by UTF-8 validity.
 */
#include "platform/Text.h"

#include <array>
#include <cstdint>

namespace plat {

namespace {

// Unicode of the bytes 0x80..0x9F; the rest of Windows-1252 equals Latin-1. The five
// undefined bytes keep their C1 control so that every byte survives a round trip.
constexpr char16_t kHigh1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98
};

// Unicode of the OEM 850 bytes 0x80..0xFF; the lower half is ASCII.
constexpr char16_t kHigh850[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0,  // B0
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,  // C8
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE,  // D0
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,  // D8
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,  // E0
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4,  // E8
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,  // F0
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,  // F8
};

// Two maps indexed by byte; a byte that is no letter maps to itself in both.
struct CaseTables {
  std::array<unsigned char, 256> upper{};
  std::array<unsigned char, 256> lower{};
};

constexpr CaseTables makeTables() {
  CaseTables t;
  // Every byte starts as itself, so that pair below only overrides letters.
  for (int i = 0; i < 256; ++i) {
    t.upper[i] = static_cast<unsigned char>(i);
    t.lower[i] = static_cast<unsigned char>(i);
  }
  // pair(up, low) sets both directions at once: the upper case of the small letter and the lower
  // case of the capital.
  auto pair = [&t](int up, int low) {
    t.upper[low] = static_cast<unsigned char>(up);
    t.lower[up] = static_cast<unsigned char>(low);
  };
  // ASCII small letters sit 32 above their capitals ('a' is 0x41 + 32 = 0x61).
  for (int c = 'A'; c <= 'Z'; ++c) pair(c, c + 32);
  pair(0x8A, 0x9A);  // Š š
  pair(0x8C, 0x9C);  // Œ œ
  pair(0x8E, 0x9E);  // Ž ž
  pair(0x9F, 0xFF);  // Ÿ ÿ
  // Latin-1 capitals 0xC0..0xDE sit 32 below their small forms: 0xD1 lowers to 0xF1 and 0xF1
  // uppers to 0xD1. Skipping 0xD7 also leaves 0xF7 unpaired, and 0xDF lies outside the range, so
  // it maps to itself both ways.
  for (int c = 0xC0; c <= 0xDE; ++c)
    if (c != 0xD7) pair(c, c + 32);  // Latin-1 letters; × and ÷ are not letters
  return t;
}

// constexpr, so the tables exist before any static initializer can call the case functions.
constexpr CaseTables kTables = makeTables();

// Expects cp no higher than 0x10FFFF and picks the byte count by range. For example, 0xE9 takes
// two bytes: 0xC0 | (0xE9 >> 6) = 0xC3, then 0x80 | 0x29 = 0xA9.
void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Decodes one well-formed UTF-8 sequence at text[i]; returns its length, or 0 when
// the bytes there do not start one (overlong forms and surrogates included).
std::size_t decodeUtf8(std::string_view text, std::size_t i, char32_t& cp) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  // Expects i < text.size(); the first byte is read unchecked.
  const unsigned char b0 = byte(i);
  std::size_t len;
  char32_t min;
  if (b0 < 0x80) {
    cp = b0;
    return 1;
  } else if (b0 >= 0xC2 && b0 <= 0xDF) {
    len = 2;
    min = 0x80;
    cp = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    len = 3;
    min = 0x800;
    cp = b0 & 0x0F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    len = 4;
    min = 0x10000;
    cp = b0 & 0x07;
  } else {
    return 0;
  }
  // Checks the remaining length before any continuation byte is read, so a sequence cut off at the
  // end returns 0.
  if (text.size() - i < len) return 0;
  for (std::size_t k = 1; k < len; ++k) {
    const unsigned char b = byte(i + k);
    if ((b & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b & 0x3F);
  }
  // min rejects overlong forms: E0 80 80 builds cp 0, below 0x800. The surrogate test rejects ED
  // A0 80, which builds 0xD800.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return len;
}

}  // namespace

char32_t cp1252ToUnicode(unsigned char byte) {
  // Only 0x80..0x9F differ from Latin-1; the table index is byte - 0x80.
  if (byte >= 0x80 && byte <= 0x9F) return kHigh1252[byte - 0x80];
  return byte;
}

int unicodeToCp1252(char32_t codePoint) {
  // Below 0x80 and from 0xA0 to 0xFF, the code point is the byte itself.
  if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
    return static_cast<int>(codePoint);
  // Linear search over the 32 table entries; a code point from 0x80 to 0x9F comes back only if the
  // table holds it, else -1.
  for (int i = 0; i < 32; ++i)
    if (kHigh1252[i] == codePoint) return 0x80 + i;
  return -1;
}

std::string cp1252ToUtf8(std::string_view text) {
  std::string out;
  // Room for one byte in four to take a second UTF-8 byte; the string grows beyond that if needed.
  out.reserve(text.size() + text.size() / 4);
  for (char c : text) appendUtf8(out, cp1252ToUnicode(static_cast<unsigned char>(c)));
  return out;
}

std::string utf8ToCp1252(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    char32_t cp = 0;
    const std::size_t len = decodeUtf8(utf8, i, cp);
    if (len == 0) {
      // One replacement per byte: a stray continuation byte after this one gets its own.
      out += kReplacement1252;
      ++i;
      continue;
    }
    // A well-formed sequence that Windows-1252 cannot hold yields one replacement for the whole
    // sequence, not one per byte.
    const int b = unicodeToCp1252(cp);
    out += b < 0 ? kReplacement1252 : static_cast<char>(b);
    i += len;
  }
  return out;
}

namespace {

// True only when the whole text is well-formed UTF-8 and at least one sequence is longer than a
// byte. Empty or pure ASCII text gives false, and the first malformed sequence stops the scan.
bool isUtf8WithHighBytes(std::string_view text) {
  bool high = false;
  for (std::size_t i = 0; i < text.size();) {
    char32_t cp = 0;
    const std::size_t len = decodeUtf8(text, i, cp);
    if (len == 0) return false;
    high = high || len > 1;
    i += len;
  }
  return high;
}

std::string utf16To1252(std::string_view bytes, bool bigEndian) {
  // Reads the 16-bit unit at i in the chosen byte order; the loop guarantees that i + 1 is in
  // range.
  const auto unit = [&](std::size_t i) -> char32_t {
    const auto a = static_cast<unsigned char>(bytes[i]);
    const auto b = static_cast<unsigned char>(bytes[i + 1]);
    return bigEndian ? (a << 8) | b : (b << 8) | a;
  };
  std::string out;
  out.reserve(bytes.size() / 2);
  // Stops when fewer than two bytes remain.
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    char32_t cp = unit(i);
    // A high surrogate followed by a low one joins into one code point. For example, D83D DE00
    // gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 3 < bytes.size()) {
      const char32_t low = unit(i + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        i += 2;
      }
    }
    // A lone surrogate, or any code point with no Windows-1252 byte, becomes the replacement.
    const int b = unicodeToCp1252(cp);
    out += b < 0 ? kReplacement1252 : static_cast<char>(b);
  }
  return out;
}

}  // namespace

std::string textFileTo1252(std::string_view bytes) {
  const auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  // Byte-order marks are checked before the zero-byte guesses and are stripped before decoding.
  if (bytes.size() >= 3 && at(0) == 0xEF && at(1) == 0xBB && at(2) == 0xBF)
    return utf8ToCp1252(bytes.substr(3));
  if (bytes.size() >= 2 && at(0) == 0xFF && at(1) == 0xFE)
    return utf16To1252(bytes.substr(2), false);
  if (bytes.size() >= 2 && at(0) == 0xFE && at(1) == 0xFF)
    return utf16To1252(bytes.substr(2), true);
  // Text of the program never holds a zero byte: one beside an ASCII character is UTF-16.
  if (bytes.size() >= 2 && at(0) != 0 && at(0) < 0x80 && at(1) == 0)
    return utf16To1252(bytes, false);
  // The big-endian mirror of the case above: a zero byte first, then an ASCII byte.
  if (bytes.size() >= 2 && at(0) == 0 && at(1) != 0 && at(1) < 0x80)
    return utf16To1252(bytes, true);
  // ASCII-only text fails this test and falls through to the copy, which leaves it unchanged
  // anyway.
  if (isUtf8WithHighBytes(bytes)) return utf8ToCp1252(bytes);
  // Anything else is taken as Windows-1252 already and copied as is.
  return std::string(bytes);
}

unsigned char cp850ToCp1252(unsigned char byte) {
  if (byte < 0x80) return byte;
  // Goes through Unicode; a character that code page 850 has and Windows-1252 lacks becomes the
  // replacement.
  const int b = unicodeToCp1252(kHigh850[byte - 0x80]);
  return static_cast<unsigned char>(b < 0 ? kReplacement1252 : b);
}

std::string cp850ToCp1252(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(cp850ToCp1252(static_cast<unsigned char>(c)));
  return out;
}

unsigned char toUpper1252(unsigned char byte) {
  return kTables.upper[byte];
}
unsigned char toLower1252(unsigned char byte) {
  return kTables.lower[byte];
}

std::string toUpper1252(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(kTables.upper[static_cast<unsigned char>(c)]);
  return out;
}

std::string toLower1252(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(kTables.lower[static_cast<unsigned char>(c)]);
  return out;
}

int compareNoCase1252(std::string_view a, std::string_view b) {
  const std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    // Compares the upper-case forms and returns their difference at the first mismatch: "abc"
    // against "ABD" gives 0x43 - 0x44 = -1.
    const int x = kTables.upper[static_cast<unsigned char>(a[i])];
    const int y = kTables.upper[static_cast<unsigned char>(b[i])];
    if (x != y) return x - y;
  }
  if (a.size() == b.size()) return 0;
  // On a shared prefix, the shorter text comes first: "ab" before "abc".
  return a.size() < b.size() ? -1 : 1;
}

bool equalsNoCase1252(std::string_view a, std::string_view b) {
  // The size test comes first and skips the byte loop when the lengths differ.
  return a.size() == b.size() && compareNoCase1252(a, b) == 0;
}

}  // namespace plat

namespace plat {

namespace {

// The letter a Spanish reader files a character under: 'A' to 'Z', 'N' + 1 for "ñ",
// 0 for a character that is no letter. "ª", "º" and "µ" are signs here ("1ºA").
int spanishLetter(unsigned char byte) {
  // Goes through Unicode so that both cases of the letters in 0x80..0x9F reach the same switch
  // case.
  const char32_t u = cp1252ToUnicode(byte);
  if (u >= U'A' && u <= U'Z') return static_cast<int>(u - U'A');
  if (u >= U'a' && u <= U'z') return static_cast<int>(u - U'a');
  switch (u) {
    case U'\u00D1':
    case U'\u00F1':
      // A value of 100 or more marks this letter; the weight constructor places it between n and
      // o.
      return 'N' - 'A' + 100;  // after n, before o
    case U'\u00DF':
      return 'S' - 'A';
    case U'\u0152':
    case U'\u0153':
      return 'O' - 'A';
    case U'\u0160':
    case U'\u0161':
      return 'S' - 'A';
    case U'\u017D':
    case U'\u017E':
      return 'Z' - 'A';
    case U'\u0178':
    case U'\u00FF':
      return 'Y' - 'A';
    default:
      break;
  }
  // Non-letters get -1, including the bytes below 0xC0 and the signs 0xD7 and 0xF7.
  if (u < 0xC0 || u > 0xFE || u == 0xD7 || u == 0xF7) return -1;
  // Latin-1 letters by their base letter, upper and lower case alike.
  static const char kBase[] = "AAAAAAACEEEEIIIIDNOOOOO*OUUUUYTS";
  // Masking with 0x1F makes a capital 0xC0 + k and its small form 0xE0 + k read the same entry:
  // 0xC1 and 0xE1 both read index 1, 'A'.
  const char base = kBase[(u - 0xC0) & 0x1F];
  return base - 'A';
}

struct SpanishWeights {
  unsigned char weight[256];
  SpanishWeights() {
    // Signs and digits first, in byte order; then the letters, "ñ" between n and o.
    int next = 0;
    // The first pass numbers the 135 non-letter bytes 0..134 in byte order, so next ends at 135.
    for (int b = 0; b < 256; ++b)
      if (spanishLetter(static_cast<unsigned char>(b)) < 0)
        weight[b] = static_cast<unsigned char>(next++);
    for (int b = 0; b < 256; ++b) {
      const int l = spanishLetter(static_cast<unsigned char>(b));
      if (l < 0) continue;
      // Doubling leaves odd slots free for the letter at 113: it gets 2 * 13 + 1 = 27, between n
      // (26) and o (28). Weights run from 135 for A to 185 for Z, within one byte.
      const int slot = l >= 100 ? 2 * (l - 100) + 1 : 2 * l;
      weight[b] = static_cast<unsigned char>(next + slot);
    }
  }
};

// Filled once during static initialization by the constructor above.
const SpanishWeights kSpanish;

}  // namespace

unsigned char spanishWeight1252(unsigned char byte) {
  return kSpanish.weight[byte];
}

std::string spanishSortKey1252(std::string_view text) {
  std::string out(text);
  // The key has one weight byte per text byte, so it has the same length as the text.
  for (char& c : out) c = static_cast<char>(kSpanish.weight[static_cast<unsigned char>(c)]);
  return out;
}

int compareSpanish1252(std::string_view a, std::string_view b) {
  const std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    // Case and accent share a weight: "Física" and "FISICA" give equal weights at every byte and
    // compare 0.
    const int x = kSpanish.weight[static_cast<unsigned char>(a[i])];
    const int y = kSpanish.weight[static_cast<unsigned char>(b[i])];
    if (x != y) return x - y;
  }
  if (a.size() == b.size()) return 0;
  // On a shared prefix, the shorter text comes first.
  return a.size() < b.size() ? -1 : 1;
}

bool lessSpanish1252(std::string_view a, std::string_view b) {
  // A strict weak ordering, usable as the comparator of std::stable_sort.
  return compareSpanish1252(a, b) < 0;
}

}  // namespace plat
