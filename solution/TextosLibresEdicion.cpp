#include "solution/TextosLibresEdicion.h"

void AnadeTextoLista(std::string_view) {}

bool GuardaTextoLibre(int, int, const std::string[5], std::string_view, std::string_view,
                      std::string_view) {
  return false;
}

int ReclamaTextoLibre() { return -1; }
