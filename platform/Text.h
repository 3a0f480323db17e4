// Windows-1252 text: the encoding of every text in the model and in every file the
// program writes. Conversion to Unicode happens only at the Qt boundary.
#pragma once

#include <string>
#include <string_view>

namespace plat {

// Byte used in place of a character that Windows-1252 cannot hold.
inline constexpr char kReplacement1252 = '?';

// Windows-1252 bytes to UTF-8. The five bytes that Windows-1252 leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control of the same number.
std::string cp1252ToUtf8(std::string_view text);

// UTF-8 to Windows-1252. A character Windows-1252 cannot hold, and every byte of a
// malformed UTF-8 sequence, becomes kReplacement1252.
std::string utf8ToCp1252(std::string_view utf8);

// A text file as a desktop editor may have saved it, in Windows-1252: UTF-8 with or
// without its byte-order mark, UTF-16 (little or big endian, with its mark or, when it
// starts with an ASCII character, without), or Windows-1252 as the program writes it.
// A file with no mark is UTF-8 only when it is well-formed UTF-8 and not plain ASCII:
// Windows-1252 text with accents almost never is.
std::string textFileTo1252(std::string_view bytes);

// The Unicode code point of one Windows-1252 byte, and back (-1 when not representable).
char32_t cp1252ToUnicode(unsigned char byte);
int unicodeToCp1252(char32_t codePoint);

// OEM code page 850 (names in old data files) to Windows-1252; a character with no
// Windows-1252 form becomes kReplacement1252.
unsigned char cp850ToCp1252(unsigned char byte);
std::string cp850ToCp1252(std::string_view text);

// Case of Windows-1252 letters, accented ones included ("ñ" <-> "Ñ", "á" <-> "Á",
// "ÿ" <-> "Ÿ", "š" <-> "Š"). "ß" and "µ" have no single-byte upper case and stay.
unsigned char toUpper1252(unsigned char byte);
unsigned char toLower1252(unsigned char byte);
std::string toUpper1252(std::string_view text);
std::string toLower1252(std::string_view text);

// Case-blind comparison of Windows-1252 texts: <0, 0 or >0 as a compares to b after
// both are turned to upper case, byte by byte (unsigned).
int compareNoCase1252(std::string_view a, std::string_view b);
bool equalsNoCase1252(std::string_view a, std::string_view b);

// The order a Spanish reader looks names up in, as a dBASE index under a Spanish language
// driver keeps them: letters without regard to case or accent ("Física" beside "FISICA",
// before "Francés"), "ñ" after "n"; signs and digits before letters, in byte order.
// Texts equal in that order compare 0: sort with std::stable_sort so that they keep the
// order they had.
int compareSpanish1252(std::string_view a, std::string_view b);
bool lessSpanish1252(std::string_view a, std::string_view b);
// The weight of one byte in that order, and a text's bytes turned into their weights
// (compared bytewise as unsigned, such keys order as compareSpanish1252 does).
unsigned char spanishWeight1252(unsigned char byte);
std::string spanishSortKey1252(std::string_view text);

}  // namespace plat
