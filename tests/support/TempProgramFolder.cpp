/*
 * Creates a uniquely named folder under the system temp directory and makes it both the current
 * folder and the program folder. The destructor returns to the earlier current folder and deletes
 * the folder with everything in it. write and copyFixture place files below it, creating parent
 * folders as needed.
 */
#include "TempProgramFolder.h"

#include <fstream>
#include <random>
#include <stdexcept>

#include "platform/Paths.h"
#include "RaizFuentes.h"

namespace fs = std::filesystem;

namespace testing_support {

// The current folder is read before it changes so the destructor can return to it.
TempProgramFolder::TempProgramFolder() : previousCurrent_(fs::current_path()) {
  std::random_device rd;
  // create_directory returns false when the name already exists, so a clash draws a new random
  // number; after 100 clashes the constructor throws.
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path candidate = fs::temp_directory_path() / ("tavimero-test-" + std::to_string(rd()));
    if (fs::create_directory(candidate)) {
      path_ = candidate;
      break;
    }
  }
  if (path_.empty()) throw std::runtime_error("cannot create a temporary program folder");
  fs::current_path(path_);
  plat::setProgramFolder(path_);
}

TempProgramFolder::~TempProgramFolder() {
  std::error_code ec;
  // Error-code overloads make a failure here ignored instead of throwing from the destructor.
  fs::current_path(previousCurrent_, ec);
  fs::remove_all(path_, ec);
}

fs::path TempProgramFolder::write(std::string_view relative, std::string_view bytes) const {
  fs::path target = path_ / fs::path(std::string(relative));
  fs::create_directories(target.parent_path());
  // trunc replaces any existing file, and binary writes the bytes without newline translation.
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return target;
}

fs::path TempProgramFolder::copyFixture(std::string_view fixture, std::string_view relative) const {
  fs::path target = path_ / fs::path(std::string(relative));
  fs::create_directories(target.parent_path());
  // An existing target is overwritten; a missing fixture makes copy_file throw.
  fs::copy_file(fixturePath(fixture), target, fs::copy_options::overwrite_existing);
  return target;
}

fs::path fixturePath(std::string_view relative) {
  return testing_support::raizFuentes() / "tests" / fs::path(std::string(relative));
}

}  // namespace testing_support
