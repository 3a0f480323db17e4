// The headless tests take the C library's locale from the environment, as the program
// does when Qt starts: run under a Spanish locale they show what a Spanish desktop does
// to numbers.
#include <clocale>

namespace {

[[maybe_unused]] const bool kLocaleDelEntorno = std::setlocale(LC_ALL, "") != nullptr;

}  // namespace
