// Profile (INI) files with the semantics of the Windows profile functions the
// program relies on: the program's INI file, the language files.
//  - sections and keys are matched without regard to case; the first occurrence wins
//    (a section that appears twice is seen only where it first appears)
//  - blanks around keys and values are trimmed; a value in matching quotes (" or ')
//    loses them; there are no escapes; lines starting with ';' are comments
//  - a write updates the key in place and keeps every other line; a new key goes at
//    the end of its section, a new section at the end of the file; the file's line
//    ends (CRLF, LF or CR) are kept, a new file gets CRLF; a write reaches the file at
//    once, atomically; a change made to the file meanwhile is seen by the next read
//  - a value that trimming or unquoting would change (outer blanks, outer quotes) is
//    written in quotes, so that what is written is what reads back
//  - texts are Windows-1252 bytes; a file an editor saved as UTF-8 or UTF-16 is read
//    into Windows-1252 (and written back so by the next write)
//  - a file larger than kMaxSize is far larger than any profile file the program
//    writes: it is not read (it reads as empty, tooLarge() says so) and never written
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace plat {

class ProfileFile {
 public:
  ProfileFile() = default;
  // Opens the file; a missing file reads as empty and is created by the first write.
  explicit ProfileFile(std::filesystem::path path);

  // The language files, the largest the program writes, take some 40 KiB.
  static constexpr std::uintmax_t kMaxSize = 256u << 10;

  const std::filesystem::path& path() const { return path_; }
  bool exists() const;
  // The file exists and is larger than kMaxSize.
  bool tooLarge() const;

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
  // Returns false when the file cannot be written (the old file is then untouched) and
  // when section or key would not read back as given (empty, "]" in a section, "=" in
  // a key, a line break). A value ends at its first line break.
  bool writeString(std::string_view section, std::string_view key, std::string_view value);
  bool writeInteger(std::string_view section, std::string_view key, int value);
  bool eraseKey(std::string_view section, std::string_view key);
  bool eraseSection(std::string_view section);

 private:
  // The file as its lines, each with its own line end ("\r\n", "\n", "\r", or "" for a
  // last line without one), so that a write gives back every untouched line as it was.
  struct Line {
    std::string text;
    std::string end;
  };
  std::filesystem::path path_;
  mutable std::vector<Line> lines_;
  mutable bool loaded_ = false;
  mutable std::string eol_ = "\r\n";  // end of new lines: the file's first one, CRLF when new
  mutable bool tooLarge_ = false;
  // Size and time of the file when read, to see changes made through another object.
  mutable std::uintmax_t stampSize_ = 0;
  mutable std::filesystem::file_time_type stampTime_{};
  mutable bool stampExists_ = false;
  // Where the sections and keys are, so that a lookup does not read the file line by line
  // (a window's captions and the messages are hundreds of lookups into the language file).
  // Built at the first lookup after the lines were read or changed; names upper-cased.
  struct Index {
    std::unordered_map<std::string, long> sections;  // first header of each name
    std::unordered_map<long, std::unordered_map<std::string, long>> keys;  // first of each key
    std::unordered_map<long, std::size_t> ends;  // one past each section's last line
  };
  mutable Index index_;
  mutable bool indexed_ = false;
  const Index& index() const;
  void ensureLoaded() const;
  void load() const;
  bool save();
  // Index of the first section header matching name, or -1.
  long findSection(std::string_view name) const;
  // Index of the first key line matching key in the section whose header is at index
  // section, or -1.
  long findKey(long section, std::string_view key) const;
  // One past the last line of the section whose header is at index section.
  std::size_t sectionEnd(long section) const;
};

}  // namespace plat
