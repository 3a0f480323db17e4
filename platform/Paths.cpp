/*
 * Turns the program's Windows-style, case-blind names into real paths under one program folder.
 * The folder is kept in a function-local static; setProgramFolder fills it, and otherwise
 * programFolder fills it lazily from the current folder. resolveUnder splits a name at either
 * separator and refuses any component that is not a bare name. It then matches components with
 * findNoCase while they exist on disk and appends the rest as given. Names are Windows-1252 bytes
 * and pass through the UTF-8 conversions of Text.h on the way to and from the disk.
 */
#include "platform/Paths.h"

#include <cstdio>
#include <system_error>
#include <vector>

#include "platform/Text.h"

namespace plat {

namespace {

fs::path& folderSlot() {
  static fs::path folder;
  return folder;
}

bool isSeparator(char c) {
  return c == '/' || c == '\\';
}

// The name of a directory entry as Windows-1252 bytes for a case-blind comparison;
// a name that is not UTF-8 (written by some other program) is taken byte for byte.
std::string entryName1252(const fs::path& entry) {
  const std::string raw = entry.filename().string();
  const std::string converted = utf8ToCp1252(raw);
  // The name counts as UTF-8 only when it survives the round trip to Windows-1252 and back
  // unchanged; otherwise its bytes are compared as they are.
  if (cp1252ToUtf8(converted) == raw) return converted;
  return raw;
}

}  // namespace

void setProgramFolder(const fs::path& folder) {
  std::error_code ec;
  fs::path absolute = fs::absolute(folder, ec);
  // When absolute() fails, the folder is kept as given, without normalizing.
  folderSlot() = ec ? folder : absolute.lexically_normal();
}

const fs::path& programFolder() {
  fs::path& folder = folderSlot();
  // Empty means never set: the current folder is taken once and kept, or "." when even that cannot
  // be read.
  if (folder.empty()) {
    std::error_code ec;
    folder = fs::current_path(ec);
    if (ec) folder = ".";
  }
  return folder;
}

bool isBareName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name)
    if (isSeparator(c) || c == ':' || c == '\0') return false;
  return true;
}

fs::path pathFrom1252(std::string_view name) {
  return fs::path(cp1252ToUtf8(name));
}

std::string pathTo1252(const fs::path& path) {
  return utf8ToCp1252(path.string());
}

std::optional<fs::path> findNoCase(const fs::path& folder, std::string_view name) {
  if (!isBareName(name)) return std::nullopt;
  std::error_code ec;
  const fs::path exact = folder / pathFrom1252(name);
  // symlink_status is used, so an entry with exactly this name still counts as existing even when
  // it is a link whose target is gone.
  if (fs::exists(fs::symlink_status(exact, ec))) return exact;

  std::optional<fs::path> best;
  std::string bestName;
  fs::directory_iterator it(folder, ec);
  if (ec) return std::nullopt;
  // increment(ec) is used instead of ++, so a read error ends the scan with the matches found so
  // far instead of throwing.
  for (const fs::directory_iterator end; it != end; it.increment(ec)) {
    if (ec) break;
    const std::string candidate = it->path().filename().string();
    if (!equalsNoCase1252(entryName1252(it->path()), name)) continue;
    // The smallest name in byte order wins, so the result does not depend on the order in which
    // the folder lists its entries. Of "INCIDEN.DBF" and "Inciden.dbf", 'N' (0x4E) sorts below 'n'
    // (0x6E), so "INCIDEN.DBF" is taken.
    if (!best || candidate < bestName) {
      best = it->path();
      bestName = candidate;
    }
  }
  return best;
}

std::optional<fs::path> resolveUnder(const fs::path& folder, std::string_view name) {
  // "/x" is an absolute path on this platform and "\\server\share" a network name:
  // neither belongs under folder. A single leading "\" is the program's own way of
  // naming its folder's root.
  if (!name.empty() && name.front() == '/') return std::nullopt;
  if (name.size() >= 2 && isSeparator(name[0]) && isSeparator(name[1])) return std::nullopt;

  std::vector<std::string_view> parts;
  std::size_t start = 0;
  // i runs one past the end so that the last component is flushed. "\plantillas\general" gives an
  // empty first part, which is skipped, so the walk starts at folder itself; then come
  // "plantillas" and "general". Doubled separators and "." components vanish the same way.
  for (std::size_t i = 0; i <= name.size(); ++i) {
    if (i < name.size() && !isSeparator(name[i])) continue;
    std::string_view part = name.substr(start, i - start);
    start = i + 1;
    if (part.empty() || part == ".") continue;
    if (!isBareName(part)) return std::nullopt;  // "..", drives, stray bytes
    parts.push_back(part);
  }

  fs::path result = folder;
  // Once one component is missing, nothing below it can exist, so the later components skip the
  // folder scan.
  bool existing = true;
  for (std::string_view part : parts) {
    if (existing) {
      if (auto found = findNoCase(result, part)) {
        result = *found;
        continue;
      }
      existing = false;
    }
    result /= pathFrom1252(part);
  }
  return result;
}

fs::path programPath(std::string_view windowsRelative) {
  // A refused name is reported on standard error, and the caller gets the program folder.
  if (auto p = resolveUnder(programFolder(), windowsRelative)) return *p;
  std::fprintf(stderr, "programPath: refused name \"%.*s\"\n",
               static_cast<int>(windowsRelative.size()), windowsRelative.data());
  return programFolder();
}

fs::path scratchFolder() {
  const fs::path& folder = programFolder();
  std::error_code ec;
  if (auto found = findNoCase(folder, "ktemp"); found && fs::is_directory(*found, ec))
    return *found;
  const fs::path scratch = folder / "ktemp";
  // Errors from create_directories are ignored, and the path is returned whether or not the folder
  // now exists.
  fs::create_directories(scratch, ec);
  return scratch;
}

}  // namespace plat
