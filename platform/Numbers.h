// Numbers read and written the same under every locale. The users' desktops run a
// Spanish locale, and the C library's number functions (strtod, atof, the printf family's
// floating conversions, streams) follow it: "2.5" stops at the point and 2.5 prints as
// "2,5". Every number the program reads or writes goes through these instead.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <string>
#include <string_view>

namespace plat {

// A whole text as a decimal number: blanks around it, an optional sign, digits with at
// most one decimal mark (comma or point, as the user types it) and an optional exponent.
// False (and value untouched) for anything else, an empty text, or a value too large.
bool parseDecimal(std::string_view text, double& value);

// The number at the start of a text after blanks, read as far as it goes ("10,5 mm" is
// 10.5); either decimal mark. 0 when the text starts with no number. `used`, when
// given, receives how many characters were read (0 when none).
double leadingDecimal(std::string_view text, std::size_t* used = nullptr);

// A number with a fixed count of decimals and a point ("%.1f": 2.0, -0.5).
std::string formatFixed(double value, int decimals);

// The shortest general form with at most `precision` significant digits ("%.7g": 210,
// 10.5, 1e+08), with the decimal mark given.
std::string formatGeneral(double value, int precision = 6, char decimalMark = '.');

// printf's conversions with every number in one form under every locale (point as the
// decimal mark, no grouping). Returns the length of the whole text; the buffer receives
// at most size - 1 bytes of it, terminated.
int formatTo(char* buf, std::size_t size, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
int vformatTo(char* buf, std::size_t size, const char* format, va_list args);
std::string format(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The same written to standard output (benchmark figures that scripts read back).
int print(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string vformat(const char* format, va_list args);

}  // namespace plat
