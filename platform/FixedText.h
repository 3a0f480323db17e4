// Fixed-width, zero-terminated text fields (char[N]) of the model's records.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace plat {

// The text of a field that may lack its terminator: up to the first zero byte or the
// field's width, whichever comes first. Never reads past the width.
inline std::string_view fieldView(const char* field, std::size_t width) {
  const void* zero = std::memchr(field, 0, width);
  return std::string_view(field, zero ? static_cast<const char*>(zero) - field : width);
}
template <std::size_t N>
inline std::string_view fieldView(const char (&field)[N]) {
  return fieldView(field, N);
}
template <std::size_t N>
inline std::string fieldString(const char (&field)[N]) {
  return std::string(fieldView(field, N));
}

// Copies text into a field of width bytes, cut to width - 1 bytes and always
// terminated; the rest of the field is zero-filled so that records compare and store
// byte for byte. A width of 0 writes nothing. Returns the number of text bytes kept.
inline std::size_t setField(char* field, std::size_t width, std::string_view text) {
  if (width == 0) return 0;
  const std::size_t n = text.size() < width - 1 ? text.size() : width - 1;
  if (n) std::memmove(field, text.data(), n);
  std::memset(field + n, 0, width - n);
  return n;
}
template <std::size_t N>
inline std::size_t setField(char (&field)[N], std::string_view text) {
  return setField(field, N, text);
}

}  // namespace plat
