// Profile (INI) files with the semantics of the Windows profile functions the
// program relies on: the program's INI file, the language files.
//  - sections and keys are matched without regard to case; the first occurrence wins
//  - blanks around keys and values are trimmed; a value in matching quotes (" or ')
//    loses them; there are no escapes; lines starting with ';' are comments
//  - a write updates the key in place and keeps every other line; a new key goes at
//    the end of its section, a new section at the end of the file; the file's line
//    ends (CRLF or LF) are kept; a write reaches the file at once
//  - texts are Windows-1252 bytes
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

class ProfileFile {
 public:
  ProfileFile() = default;
  // Opens the file; a missing file reads as empty and is created by the first write.
  explicit ProfileFile(std::filesystem::path path);

  const std::filesystem::path& path() const { return path_; }
  bool exists() const;

  // Re-reads the file from disk (the object also re-reads before every write).
  void reload();

  std::string readString(std::string_view section, std::string_view key,
                         std::string_view defaultValue) const;
  // Windows semantics: leading blanks skipped, an optional sign, decimal digits
  // ("0x" hexadecimal too); no digits gives the default.
  int readInteger(std::string_view section, std::string_view key, int defaultValue) const;
  bool hasKey(std::string_view section, std::string_view key) const;
  bool hasSection(std::string_view section) const;
  std::vector<std::string> sections() const;
  std::vector<std::string> keys(std::string_view section) const;

  // Writes key = value into section, creating the file, section or key when needed.
  // Returns false when the file cannot be written (the old file is then untouched).
  bool writeString(std::string_view section, std::string_view key, std::string_view value);
  bool writeInteger(std::string_view section, std::string_view key, int value);
  bool eraseKey(std::string_view section, std::string_view key);
  bool eraseSection(std::string_view section);

 private:
  // Kept in memory as the file's lines; see ProfileFile.cpp.
  std::filesystem::path path_;
  mutable std::vector<std::string> lines_;
  mutable bool loaded_ = false;
  mutable bool crlf_ = true;
  mutable bool finalNewline_ = true;
  void ensureLoaded() const;
  bool save();
};

}  // namespace plat
