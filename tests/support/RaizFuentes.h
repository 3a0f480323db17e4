#pragma once

#include <filesystem>

namespace testing_support {

// The source tree the tests were built from: the program's data, the examples and the
// tests' own fixtures and helper scripts. Only RaizFuentes.cpp knows the absolute path,
// so every other test object compiles the same in any checkout.
std::filesystem::path raizFuentes();

}  // namespace testing_support
