// Damaged copies of a good data file, as a user may hand them to the program: cut short at
// several points, one count of the header raised (by one, and far past its table), a text
// file, an empty file, the header alone. Each is refused by the reader whole.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

struct ArchivoDanado {
  std::string caso;
  std::string bytes;
};

// The counts among the header's thirty integers (after the tag): the subject names,
// groups, teachers, rooms, lines, teacher pools, last piece, free texts and department
// subjects.
inline const std::vector<int>& ContadoresCabecera() {
  static const std::vector<int> c = {2, 3, 4, 5, 6, 7, 8, 9, 26};
  return c;
}

// Where the header's integer k (0-based, after the tag) begins and ends.
inline std::pair<std::size_t, std::size_t> EnteroCabecera(const std::string& bytes, int k) {
  std::size_t pos = bytes.find(' ');  // the end of the tag
  for (int i = 0; i <= k; ++i) {
    while (pos < bytes.size() && bytes[pos] == ' ') ++pos;
    if (i == k) break;
    while (pos < bytes.size() && bytes[pos] != ' ') ++pos;
  }
  std::size_t fin = pos;
  while (fin < bytes.size() && bytes[fin] != ' ') ++fin;
  return {pos, fin};
}

// The header's integer k replaced by the text valor; the rest of the file as it was.
inline std::string CambiaEnteroCabecera(const std::string& bytes, int k, const std::string& valor) {
  const auto [pos, fin] = EnteroCabecera(bytes, k);
  return bytes.substr(0, pos) + valor + bytes.substr(fin);
}

// Where the header ends: after the blank that follows its thirtieth integer.
inline std::size_t FinCabecera(const std::string& bytes) {
  std::size_t pos = bytes.find(' ');
  for (int i = 0; i < 30; ++i) {
    while (pos < bytes.size() && bytes[pos] == ' ') ++pos;
    while (pos < bytes.size() && bytes[pos] != ' ') ++pos;
  }
  return pos + 1;
}

inline std::vector<ArchivoDanado> ArchivosDanados(const std::string& bueno) {
  std::vector<ArchivoDanado> r;
  for (std::size_t corte :
       {std::size_t{150000}, bueno.size() / 2, std::size_t{5000}, bueno.size() - 1})
    if (corte < bueno.size())
      r.push_back({"cortado en " + std::to_string(corte), bueno.substr(0, corte)});
  for (int k : ContadoresCabecera()) {
    const auto [pos, fin] = EnteroCabecera(bueno, k);
    const long valor = std::stol(bueno.substr(pos, fin - pos));
    r.push_back({"contador " + std::to_string(k) + " mas uno",
                 CambiaEnteroCabecera(bueno, k, std::to_string(valor + 1))});
    r.push_back(
        {"contador " + std::to_string(k) + " a 9999", CambiaEnteroCabecera(bueno, k, "9999")});
  }
  r.push_back({"archivo de texto", "Horario del centro\r\nLunes a viernes\r\n"});
  r.push_back({"vacio", ""});
  r.push_back({"solo cabecera", bueno.substr(0, FinCabecera(bueno))});
  return r;
}

}  // namespace testing_support
