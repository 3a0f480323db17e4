/*
 * Parses and formats numbers the same way under every C locale. Parsing trims blanks, scans one
 * number with scanNumber, rewriting a decimal comma as a point, and hands that text to
 * std::from_chars. vformat walks a printf format itself and drops the grouping flag. It sends
 * integer, string, character and pointer conversions to snprintf through appendPlain, and floating
 * ones to std::to_chars through appendFloating. format, print and formatTo wrap vformat, and
 * formatFixed and formatGeneral are built on format.
 */
#include "platform/Numbers.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace plat {

namespace {

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// The longest number at the start of t (no blanks before it): sign, digits, one decimal
// mark, exponent. Its text with a point as the mark goes to out; the characters read are
// returned (0 when there is no digit).
std::size_t scanNumber(std::string_view t, std::string& out) {
  out.clear();
  std::size_t i = 0;
  // A '-' is copied but a '+' is only skipped, since std::from_chars accepts no leading plus.
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) {
    if (t[i] == '-') out += '-';
    ++i;
  }
  std::size_t digits = 0;
  for (; i < t.size() && isDigit(t[i]); ++i, ++digits) out += t[i];
  // Either '.' or ',' is a decimal mark, taken only when a digit stands on one side of it: "3,5kg"
  // gives "3.5" and returns 3, while a lone "." reads as no number.
  if (i < t.size() && (t[i] == '.' || t[i] == ',')) {
    std::size_t j = i + 1, after = 0;
    std::string frac;
    for (; j < t.size() && isDigit(t[j]); ++j, ++after) frac += t[j];
    if (digits + after > 0) {
      out += '.';
      out += frac;
      digits += after;
      i = j;
    }
  }
  if (digits == 0) {
    out.clear();
    return 0;
  }
  // The exponent is taken only with at least one digit: for "2e+" the 'e' stays unread and 1 is
  // returned.
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    std::size_t j = i + 1;
    std::string e = "e";
    if (j < t.size() && (t[j] == '-' || t[j] == '+')) e += t[j++];
    const std::size_t start = j;
    for (; j < t.size() && isDigit(t[j]); ++j) e += t[j];
    if (j > start) {
      out += e;
      i = j;
    }
  }
  return i;
}

// Only the whole text counts, and out-of-range or infinite results fail ("1e999" fails); value is
// changed only on success.
bool convert(const std::string& text, double& value) {
  double v = 0;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  if (r.ec != std::errc() || r.ptr != text.data() + text.size() || !std::isfinite(v)) return false;
  value = v;
  return true;
}

// A floating conversion of printf: the digits through std::to_chars, then sign, width
// and padding as printf sets them.
void appendFloating(std::string& out, long double value, char conversion, const std::string& flags,
                    int width, int precision) {
  const bool upper =
      conversion == 'F' || conversion == 'E' || conversion == 'G' || conversion == 'A';
  const char c = static_cast<char>(conversion | 0x20);
  const double v = static_cast<double>(value);
  std::string body;
  // The sign is taken with signbit so that -0.0 keeps its '-'; the digits are of the magnitude and
  // the sign is added afterwards.
  const bool negative = std::signbit(v);
  const double magnitude = std::fabs(v);
  if (std::isnan(v)) {
    body = "nan";
  } else if (std::isinf(v)) {
    body = "inf";
  } else {
    char text[400];
    std::to_chars_result r{};
    if (c == 'a') {
      r = precision < 0 ? std::to_chars(text, text + sizeof text, magnitude, std::chars_format::hex)
                        : std::to_chars(text, text + sizeof text, magnitude, std::chars_format::hex,
                                        precision);
    } else {
      const int p = precision < 0 ? 6 : precision;
      const std::chars_format f = c == 'f'   ? std::chars_format::fixed
                                  : c == 'e' ? std::chars_format::scientific
                                             : std::chars_format::general;
      // %g with precision 0 uses 1, as printf does.
      r = std::to_chars(text, text + sizeof text, magnitude, f, c == 'g' && p == 0 ? 1 : p);
    }
    // When the digits do not fit the 400-byte buffer, as with a large precision on a huge value,
    // nothing at all is appended.
    if (r.ec != std::errc()) return;
    body.assign(text, r.ptr);
    // std::to_chars writes hexadecimal without its "0x" prefix.
    if (c == 'a') body = "0x" + body;
    // With '#', f and e always show a decimal point: "%#.0f" of 3 gives "3." and "%#.0e" gives
    // "3.e+00".
    if (flags.find('#') != std::string::npos && body.find('.') == std::string::npos &&
        (c == 'f' || c == 'e')) {
      const std::size_t e = body.find('e');
      body.insert(e == std::string::npos ? body.size() : e, 1, '.');
    }
  }
  // Upper-case conversions also give "NAN", "INF" and "0X".
  if (upper)
    for (char& ch : body) ch = (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 32) : ch;
  std::string sign;
  if (negative)
    sign = "-";
  else if (flags.find('+') != std::string::npos)
    sign = "+";
  else if (flags.find(' ') != std::string::npos)
    sign = " ";
  const std::size_t length = sign.size() + body.size();
  const std::size_t pad = width > 0 && static_cast<std::size_t>(width) > length
                              ? static_cast<std::size_t>(width) - length
                              : 0;
  // '-' wins over '0', and zeros go between the sign and the digits only for finite values:
  // "%08.2f" of -1.5 gives sign "-" and body "1.50", length 5, pad 3, so "-0001.50".
  if (flags.find('-') != std::string::npos) {
    out += sign + body;
    out.append(pad, ' ');
  } else if (flags.find('0') != std::string::npos && std::isfinite(v)) {
    out += sign;
    out.append(pad, '0');
    out += body;
  } else {
    out.append(pad, ' ');
    out += sign + body;
  }
}

// One integer, string, character or pointer conversion: the C library writes these the
// same under every locale once the grouping flag is gone.
template <class T>
void appendPlain(std::string& out, const std::string& spec, T value) {
  // A 128-byte buffer serves most values; a longer result is formatted again into a string of its
  // exact size, and an encoding error (n < 0) appends nothing.
  char small[128];
  const int n = std::snprintf(small, sizeof small, spec.c_str(), value);
  if (n < 0) return;
  if (static_cast<std::size_t>(n) < sizeof small) {
    out.append(small, static_cast<std::size_t>(n));
    return;
  }
  std::string big(static_cast<std::size_t>(n) + 1, '\0');
  std::snprintf(big.data(), big.size(), spec.c_str(), value);
  big.resize(static_cast<std::size_t>(n));
  out += big;
}

}  // namespace

// Only spaces are trimmed and the rest must be one number: " 12,5 " gives 12.5, while "12,5x" and
// "" give false and leave value unchanged.
bool parseDecimal(std::string_view text, double& value) {
  std::size_t b = 0, e = text.size();
  while (b < e && text[b] == ' ') ++b;
  while (e > b && text[e - 1] == ' ') --e;
  const std::string_view t = text.substr(b, e - b);
  std::string normal;
  if (t.empty() || scanNumber(t, normal) != t.size()) return false;
  return convert(normal, value);
}

// used counts the skipped leading blanks too: "  7.5cm" gives 7.5 with used 5; with no number both
// the result and used are 0.
double leadingDecimal(std::string_view text, std::size_t* used) {
  std::size_t b = 0;
  while (b < text.size() && text[b] == ' ') ++b;
  std::string normal;
  const std::size_t n = scanNumber(text.substr(b), normal);
  double v = 0;
  if (n == 0 || !convert(normal, v)) {
    if (used) *used = 0;
    return 0;
  }
  if (used) *used = b + n;
  return v;
}

std::string formatFixed(double value, int decimals) {
  // Negative decimals count as 0.
  return format("%.*f", decimals < 0 ? 0 : decimals, value);
}

std::string formatGeneral(double value, int precision, char decimalMark) {
  // Precision is at least 1; decimalMark replaces the point afterwards, so formatGeneral(0.5, 3,
  // ',') gives "0,5".
  std::string s = format("%.*g", precision < 1 ? 1 : precision, value);
  if (decimalMark != '.')
    for (char& c : s)
      if (c == '.') c = decimalMark;
  return s;
}

std::string vformat(const char* fmt, va_list args) {
  std::string out;
  if (!fmt) return out;
  const char* p = fmt;
  while (*p) {
    if (*p != '%') {
      out += *p++;
      continue;
    }
    // start is kept so that an unknown or unfinished conversion can be copied as written.
    const char* start = p++;
    if (*p == '%') {
      out += '%';
      ++p;
      continue;
    }
    std::string flags;
    // The apostrophe (digit grouping) is accepted and dropped, so the output never depends on the
    // locale's grouping.
    while (*p && std::strchr("-+ #0'", *p)) {
      if (*p != '\'') flags += *p;
      ++p;
    }
    int width = -1, precision = -1;
    if (*p == '*') {
      width = va_arg(args, int);
      // A negative '*' width means left alignment, as in printf.
      if (width < 0) {
        flags += '-';
        width = -width;
      }
      ++p;
    } else {
      // The width stops growing once it reaches 100000, so a long run of digits cannot overflow
      // int.
      for (width = 0; isDigit(*p); ++p) width = width < 100000 ? width * 10 + (*p - '0') : width;
    }
    if (*p == '.') {
      ++p;
      if (*p == '*') {
        precision = va_arg(args, int);
        // A negative '*' precision means no precision, as in printf.
        if (precision < 0) precision = -1;
        ++p;
      } else {
        for (precision = 0; isDigit(*p); ++p)
          precision = precision < 100000 ? precision * 10 + (*p - '0') : precision;
      }
    }
    std::string length;
    while (*p && length.size() < 2 && std::strchr("hlLjzt", *p)) length += *p++;
    const char conversion = *p;
    // A format that ends inside a conversion has its rest copied as is.
    if (!conversion) {
      out.append(start);
      break;
    }
    ++p;
    // The conversion rebuilt for the C library with its width and precision spelt out.
    std::string spec = "%" + flags;
    // The width and precision go into the rebuilt spec as digits, so snprintf never reads '*'
    // arguments.
    if (width > 0) spec += std::to_string(width);
    if (precision >= 0) spec += "." + std::to_string(precision);
    switch (conversion) {
      case 'd':
      case 'i': {
        long long v;
        // Arguments are read by their promoted types; z and t are read as long.
        if (length == "ll" || length == "j")
          v = va_arg(args, long long);
        else if (length == "l" || length == "z" || length == "t")
          v = va_arg(args, long);
        else
          v = va_arg(args, int);
        // hh and h narrow the value read as int, then everything prints as long long.
        if (length == "hh") v = static_cast<signed char>(v);
        if (length == "h") v = static_cast<short>(v);
        appendPlain(out, spec + "lld", v);
        break;
      }
      case 'o':
      case 'u':
      case 'x':
      case 'X': {
        unsigned long long v;
        if (length == "ll" || length == "j")
          v = va_arg(args, unsigned long long);
        else if (length == "l" || length == "z" || length == "t")
          v = va_arg(args, unsigned long);
        else
          v = va_arg(args, unsigned);
        if (length == "hh") v = static_cast<unsigned char>(v);
        if (length == "h") v = static_cast<unsigned short>(v);
        appendPlain(out, spec + "ll" + conversion, v);
        break;
      }
      case 'c':
        appendPlain(out, spec + "c", va_arg(args, int));
        break;
      case 's': {
        const char* s = va_arg(args, const char*);
        // A null string prints as "(null)".
        appendPlain(out, spec + "s", s ? s : "(null)");
        break;
      }
      case 'p':
        appendPlain(out, spec + "p", va_arg(args, void*));
        break;
      // The argument is still taken so that later conversions read their own arguments.
      case 'n':
        // Writing through a pointer from a format is never wanted.
        (void)va_arg(args, void*);
        break;
      case 'f':
      case 'F':
      case 'e':
      case 'E':
      case 'g':
      case 'G':
      case 'a':
      case 'A': {
        // A long double is narrowed to double in appendFloating, so it prints with the digits of a
        // double.
        const long double v = length == "L" ? va_arg(args, long double) : va_arg(args, double);
        appendFloating(out, v, conversion, flags, width, precision);
        break;
      }
      // An unknown conversion is copied as written and takes no argument.
      default:
        out.append(start, p);
        break;
    }
  }
  return out;
}

std::string format(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  std::string s = vformat(fmt, args);
  va_end(args);
  return s;
}

int print(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  const std::string s = vformat(fmt, args);
  va_end(args);
  std::fwrite(s.data(), 1, s.size(), stdout);
  return static_cast<int>(s.size());
}

// Behaves like snprintf: it returns the full length, cuts to size - 1 and terminates when size >
// 0, so size 4 with "hello" stores "hel" and returns 5; with a null buf or size 0 it only
// measures.
int vformatTo(char* buf, std::size_t size, const char* fmt, va_list args) {
  const std::string s = vformat(fmt, args);
  if (buf && size > 0) {
    const std::size_t n = s.size() < size ? s.size() : size - 1;
    std::memcpy(buf, s.data(), n);
    buf[n] = '\0';
  }
  return static_cast<int>(s.size());
}

int formatTo(char* buf, std::size_t size, const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  const int n = vformatTo(buf, size, fmt, args);
  va_end(args);
  return n;
}

}  // namespace plat
