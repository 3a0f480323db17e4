// A fresh program folder for one test: a temporary folder that becomes the program
// folder (and the current folder, as at the program's start) and is removed after.
#pragma once

#include <filesystem>
#include <string_view>

namespace testing_support {

class TempProgramFolder {
 public:
  TempProgramFolder();
  ~TempProgramFolder();
  TempProgramFolder(const TempProgramFolder&) = delete;
  TempProgramFolder& operator=(const TempProgramFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Writes a file below the folder (folders created as needed).
  std::filesystem::path write(std::string_view relative, std::string_view bytes) const;
  // Copies a fixture (path relative to the tests folder) into the program folder.
  std::filesystem::path copyFixture(std::string_view fixture, std::string_view relative) const;

 private:
  std::filesystem::path path_;
  std::filesystem::path previousCurrent_;
};

// Path of a fixture file, relative to the tests folder.
std::filesystem::path fixturePath(std::string_view relative);

}  // namespace testing_support
