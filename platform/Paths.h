// Paths of the program's files. The program folder is the current folder at start;
// the program names its files in Windows style ("\plantillas\general", "Inciden.dbf")
// and without regard to case, so every name is resolved here.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace plat {

namespace fs = std::filesystem;

// The program folder: set once at start (to the current folder) and by tests.
void setProgramFolder(const fs::path& folder);
const fs::path& programFolder();

// True when name is one plain file or folder name: not empty, no "/" or "\", no
// drive ("C:"), not "." or "..". Names read from a file or a setting must pass this.
bool isBareName(std::string_view name);

// A relative name, in Windows ("\a\b.dbf", "a\b") or portable ("a/b") form, resolved
// under folder: a leading "\" means folder itself (the root of the program's drive);
// each component is matched against what exists without regard to case (the existing
// spelling wins); components that do not exist keep the spelling given. Returns
// nothing when the name would lead outside folder: a ".." component, a drive ("C:"),
// a network name ("\\server"), a name starting with "/" (an absolute path here) or a
// component that is not a bare name.
std::optional<fs::path> resolveUnder(const fs::path& folder, std::string_view name);

// resolveUnder(programFolder(), name) for the program's own names; the program's
// names are trusted constants, so a refused name is a programming error and the
// result is the program folder itself joined with nothing.
fs::path programPath(std::string_view windowsRelative);

// The scratch folder that stands in for "\KTEMP": "ktemp" inside the program folder,
// created when missing.
fs::path scratchFolder();

// Names are Windows-1252 bytes like every text of the program; on disk they are UTF-8,
// the convention of this platform. These convert one file name (or a whole path).
fs::path pathFrom1252(std::string_view name);
std::string pathTo1252(const fs::path& path);

// Finds an existing entry of folder whose name equals name without regard to case
// (Windows-1252 case rules); an exact match wins over a case-blind one, and among
// several case-blind matches the smallest name (byte order) wins. Nothing when name is
// not a bare name or no entry matches.
std::optional<fs::path> findNoCase(const fs::path& folder, std::string_view name);

}  // namespace plat
