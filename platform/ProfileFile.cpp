/*
 * Keeps a profile file in memory as its lines, each with its own line end; load reads them and
 * save writes them back whole through writeFileAtomically. Readers go through ensureLoaded, which
 * rereads only when the file's existence, size or write time differ from the stamps taken at the
 * last load or save. Writers always call load first, then edit lines_, then save. Lookups use an
 * index of upper-cased names to line numbers, built on first use and dropped by load and save.
 * parse is the one definition of the line syntax, shared by reads, the index and writes.
 */
#include "platform/ProfileFile.h"

#include <cstdint>
#include <optional>
#include <system_error>

#include "platform/BinaryIO.h"
#include "platform/Text.h"

namespace plat {

namespace fs = std::filesystem;

namespace {

// '\n' is absent because lines are already split at their breaks.
bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

enum class LineKind { Blank, Comment, Section, Key };

struct Parsed {
  LineKind kind;
  std::string_view name;   // section name or key
  std::string_view value;  // value of a key, trimmed and unquoted
};

// What one line of the file is. A line that is neither blank, a comment nor a section
// header is a key line, with an empty value when it has no '='.
Parsed parse(std::string_view line) {
  const std::string_view t = trim(line);
  if (t.empty()) return {LineKind::Blank, {}, {}};
  if (t.front() == ';') return {LineKind::Comment, {}, {}};
  // A header without ']' takes the rest of the line, so "[general" names "general"; text after ']'
  // is ignored.
  if (t.front() == '[') {
    std::string_view name = t.substr(1);
    if (const auto close = name.find(']'); close != std::string_view::npos)
      name = name.substr(0, close);
    return {LineKind::Section, trim(name), {}};
  }
  const auto eq = t.find('=');
  if (eq == std::string_view::npos) return {LineKind::Key, t, {}};
  std::string_view value = trim(t.substr(eq + 1));
  // Quotes come off only as a matching pair around at least two characters: "\"abc\"" reads as
  // abc, while "\"abc" and a lone quote stay as written.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  return {LineKind::Key, trim(t.substr(0, eq)), value};
}

// A value as written: in quotes when reading would otherwise trim its outer blanks or
// take off outer quotes of its own (reading takes off just the one pair added here).
std::string quotedIfNeeded(std::string_view value) {
  // Example: the value "x" with its quotes would read back as x, so it is written as ""x"";
  // reading strips one pair and gives back "x". Likewise " a" is written as " a" inside quotes so
  // that its leading blank survives.
  const bool quoted = value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                      value.back() == value.front();
  if (!value.empty() && (isBlank(value.front()) || isBlank(value.back()) || quoted))
    return "\"" + std::string(value) + "\"";
  return std::string(value);
}

bool hasLineBreak(std::string_view s) {
  return s.find_first_of("\r\n") != std::string_view::npos;
}

// Names that would not read back as what was written are refused.
bool validSection(std::string_view section) {
  // Emptiness is judged after trimming, while ']' and line breaks are searched in the untrimmed
  // name.
  return !trim(section).empty() && section.find(']') == std::string_view::npos &&
         !hasLineBreak(section);
}

bool validKey(std::string_view key) {
  const std::string_view t = trim(key);
  // A key starting with ';' or '[' would read back as a comment or a section header.
  return !t.empty() && t.front() != ';' && t.front() != '[' &&
         key.find('=') == std::string_view::npos && !hasLineBreak(key);
}

}  // namespace

ProfileFile::ProfileFile(fs::path path) : path_(std::move(path)) {}

bool ProfileFile::exists() const {
  std::error_code ec;
  return fs::is_regular_file(path_, ec);
}

void ProfileFile::reload() {
  load();
}

// Every member is reset before reading, so a missing, oversized or unreadable file leaves an empty
// image with loaded_ set. Because the stamps match, ensureLoaded then does not retry until the
// file changes.
void ProfileFile::load() const {
  lines_.clear();
  indexed_ = false;
  eol_ = "\r\n";
  loaded_ = true;
  tooLarge_ = false;
  std::error_code ec;
  stampExists_ = fs::is_regular_file(path_, ec);
  stampSize_ = stampExists_ ? fs::file_size(path_, ec) : 0;
  stampTime_ = stampExists_ ? fs::last_write_time(path_, ec) : fs::file_time_type{};
  // Checked before a byte is read: a huge file would take memory by the gigabyte.
  tooLarge_ = stampExists_ && stampSize_ > kMaxSize;

  std::vector<std::uint8_t> bytes;
  // Missing, too large and unreadable files all read as having no lines.
  if (!stampExists_ || tooLarge_ || !readWholeFile(path_, bytes)) return;
  const std::string text =
      textFileTo1252(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  std::size_t start = 0;
  while (start < text.size()) {
    const auto brk = text.find_first_of("\r\n", start);
    if (brk == std::string::npos) {
      lines_.push_back({text.substr(start), ""});
      break;
    }
    // "\r\n" counts as one line end, and a lone "\r" or "\n" counts as one too. Example:
    // "a\r\nb\nc" gives ("a","\r\n"), ("b","\n"), ("c","").
    const std::size_t endLen = text.compare(brk, 2, "\r\n") == 0 ? 2 : 1;
    lines_.push_back({text.substr(start, brk - start), text.substr(brk, endLen)});
    start = brk + endLen;
  }
  // New lines take the first line end found in the file; a file with none keeps CRLF.
  for (const Line& l : lines_) {
    if (!l.end.empty()) {
      eol_ = l.end;
      break;
    }
  }
}

bool ProfileFile::tooLarge() const {
  ensureLoaded();
  return tooLarge_;
}

void ProfileFile::ensureLoaded() const {
  if (loaded_) {
    // Another object (or program) may have written the file since it was read.
    std::error_code ec;
    const bool existsNow = fs::is_regular_file(path_, ec);
    // The file is reloaded when it appeared or vanished, or when it still exists but its size or
    // write time changed.
    if (existsNow == stampExists_ && (!existsNow || (fs::file_size(path_, ec) == stampSize_ &&
                                                     fs::last_write_time(path_, ec) == stampTime_)))
      return;
  }
  load();
}

bool ProfileFile::save() {
  // Every change to the lines is followed by a save: the index is built anew.
  indexed_ = false;
  std::string out;
  for (const Line& l : lines_) {
    out += l.text;
    out += l.end;
  }
  if (!writeFileAtomically(path_, out.data(), out.size())) {
    loaded_ = false;  // what is in memory is not what is on disk
    return false;
  }
  std::error_code ec;
  stampExists_ = true;
  stampSize_ = out.size();
  // The stamps are taken from what was just written, so this object's own write does not cause a
  // reload.
  stampTime_ = fs::last_write_time(path_, ec);
  return true;
}

const ProfileFile::Index& ProfileFile::index() const {
  if (indexed_) return index_;
  index_ = Index{};
  // Key lines before the first header belong to no section and are never indexed, so they cannot
  // be found.
  long section = -1;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const Parsed p = parse(lines_[i].text);
    if (p.kind == LineKind::Section) {
      // A section ends at the next header, so blank lines and comments just before that header
      // count as part of the earlier section.
      if (section >= 0) index_.ends[section] = i;
      section = static_cast<long>(i);
      // emplace keeps the first header of a duplicated name. A later duplicate still gets its own
      // key map and end, but findSection never returns it.
      index_.sections.emplace(toUpper1252(p.name), section);
      index_.keys[section];
    } else if (p.kind == LineKind::Key && section >= 0) {
      // Within a section, emplace likewise keeps the first line of a repeated key.
      index_.keys[section].emplace(toUpper1252(p.name), static_cast<long>(i));
    }
  }
  if (section >= 0) index_.ends[section] = lines_.size();
  indexed_ = true;
  return index_;
}

long ProfileFile::findSection(std::string_view name) const {
  const Index& ix = index();
  const auto it = ix.sections.find(toUpper1252(trim(name)));
  return it == ix.sections.end() ? -1 : it->second;
}

std::size_t ProfileFile::sectionEnd(long section) const {
  const Index& ix = index();
  const auto it = ix.ends.find(section);
  return it == ix.ends.end() ? lines_.size() : it->second;
}

long ProfileFile::findKey(long section, std::string_view key) const {
  if (section < 0) return -1;
  const Index& ix = index();
  const auto s = ix.keys.find(section);
  if (s == ix.keys.end()) return -1;
  const auto it = s->second.find(toUpper1252(trim(key)));
  return it == s->second.end() ? -1 : it->second;
}

std::string ProfileFile::readString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue) const {
  ensureLoaded();
  const long k = findKey(findSection(section), key);
  if (k < 0) return std::string(defaultValue);
  // The value is parsed again from the line, so trimming and unquoting apply exactly as they do in
  // the index.
  return std::string(parse(lines_[static_cast<std::size_t>(k)].text).value);
}

int ProfileFile::readInteger(std::string_view section, std::string_view key,
                             int defaultValue) const {
  ensureLoaded();
  const long k = findKey(findSection(section), key);
  if (k < 0) return defaultValue;
  std::string_view s = parse(lines_[static_cast<std::size_t>(k)].text).value;
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  bool negative = false;
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  // A letter is a digit only in base 16, so "1a" reads as 1 in decimal.
  auto digit = [](char c, unsigned base) -> int {
    int d = -1;
    if (c >= '0' && c <= '9')
      d = c - '0';
    else if (c >= 'a' && c <= 'f')
      d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
      d = c - 'A' + 10;
    return d >= 0 && static_cast<unsigned>(d) < base ? d : -1;
  };
  unsigned base = 10;
  // "0x" counts as hexadecimal only when a hex digit follows. "0x" and "0xg" fall back to decimal
  // and read as 0 from the leading '0'.
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X') && digit(s[2], 16) >= 0) {
    base = 16;
    s.remove_prefix(2);
  }
  // Unsigned arithmetic wraps as the 32-bit original does, without overflow.
  std::uint32_t v = 0;
  std::size_t n = 0;
  // Digits are read as far as they go: "-12abc" reads 12, then negates it. The arithmetic is
  // modulo 2^32, so "4294967295" yields v = 0xFFFFFFFF, which becomes -1 as an int.
  for (; n < s.size() && digit(s[n], base) >= 0; ++n)
    v = v * base + static_cast<std::uint32_t>(digit(s[n], base));
  if (n == 0) return defaultValue;
  if (negative) v = 0u - v;
  return static_cast<int>(v);
}

bool ProfileFile::hasKey(std::string_view section, std::string_view key) const {
  ensureLoaded();
  return findKey(findSection(section), key) >= 0;
}

bool ProfileFile::hasSection(std::string_view section) const {
  ensureLoaded();
  return findSection(section) >= 0;
}

std::vector<std::string> ProfileFile::sections() const {
  ensureLoaded();
  std::vector<std::string> out;
  for (const Line& l : lines_) {
    const Parsed p = parse(l.text);
    if (p.kind != LineKind::Section) continue;
    bool seen = false;
    // sections() scans the lines themselves, not the index, and keeps the first spelling of each
    // name compared without case.
    for (const std::string& s : out) seen = seen || equalsNoCase1252(s, p.name);
    if (!seen) out.emplace_back(p.name);
  }
  return out;
}

std::vector<std::string> ProfileFile::keys(std::string_view section) const {
  ensureLoaded();
  std::vector<std::string> out;
  const long sec = findSection(section);
  if (sec < 0) return out;
  const std::size_t end = sectionEnd(sec);
  // Keys come only from the first occurrence of the section. Lines with an empty key name, such as
  // "=x", are skipped.
  for (std::size_t i = static_cast<std::size_t>(sec) + 1; i < end; ++i) {
    const Parsed p = parse(lines_[i].text);
    if (p.kind != LineKind::Key || p.name.empty()) continue;
    bool seen = false;
    for (const std::string& s : out) seen = seen || equalsNoCase1252(s, p.name);
    if (!seen) out.emplace_back(p.name);
  }
  return out;
}

bool ProfileFile::writeString(std::string_view section, std::string_view key,
                              std::string_view value) {
  // A default-constructed object has an empty path and refuses every write.
  if (path_.empty() || !validSection(section) || !validKey(key)) return false;
  // A line break in a value would split it into two lines: the value ends there.
  value = value.substr(0, value.find_first_of("\r\n"));
  // load is used, not ensureLoaded: every write rereads first, so a change made meanwhile by
  // another object or program is not overwritten with a stale copy.
  load();
  if (tooLarge_) return false;
  const std::string stored = quotedIfNeeded(value);
  const std::string& eol = eol_;
  // A last line without its line end gets one before anything follows it.
  auto appendAtEnd = [&](std::string text) {
    // The file's last line gets the file's line end before anything is appended after it.
    if (!lines_.empty() && lines_.back().end.empty()) lines_.back().end = eol;
    lines_.push_back({std::move(text), eol});
  };

  const long sec = findSection(section);
  if (sec < 0) {
    // Names are written trimmed, and a new section goes at the very end of the file.
    appendAtEnd("[" + std::string(trim(section)) + "]");
    appendAtEnd(std::string(trim(key)) + "=" + stored);
    return save();
  }
  if (const long k = findKey(sec, key); k >= 0) {
    Line& line = lines_[static_cast<std::size_t>(k)];
    // The key keeps the spelling it has in the file; only the value changes, and any spacing
    // around '=' is lost. "Idioma = es" becomes "Idioma=en".
    line.text = std::string(parse(line.text).name) + "=" + stored;
    return save();
  }
  // After the section's last key line, so that blank lines and comments before the
  // next section stay where they are.
  std::size_t at = static_cast<std::size_t>(sec) + 1;
  const std::size_t end = sectionEnd(sec);
  for (std::size_t i = end; i > static_cast<std::size_t>(sec) + 1; --i) {
    if (parse(lines_[i - 1].text).kind == LineKind::Key) {
      at = i;
      break;
    }
  }
  std::string text = std::string(trim(key)) + "=" + stored;
  // at reaches the end only in the file's last section; appendAtEnd then supplies a line end the
  // old last line may lack.
  if (at == lines_.size()) {
    appendAtEnd(std::move(text));
  } else {
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), Line{std::move(text), eol});
  }
  return save();
}

bool ProfileFile::writeInteger(std::string_view section, std::string_view key, int value) {
  return writeString(section, key, std::to_string(value));
}

bool ProfileFile::eraseKey(std::string_view section, std::string_view key) {
  load();
  if (tooLarge_) return false;
  const long k = findKey(findSection(section), key);
  // A key that is not there counts as erased, and nothing is written.
  if (k < 0) return true;
  lines_.erase(lines_.begin() + k);
  return save();
}

bool ProfileFile::eraseSection(std::string_view section) {
  load();
  if (tooLarge_) return false;
  const long sec = findSection(section);
  if (sec < 0) return true;
  // This removes the header and everything up to the section's end, for the first occurrence only.
  // A later header of the same name then becomes the one found.
  lines_.erase(lines_.begin() + sec, lines_.begin() + static_cast<std::ptrdiff_t>(sectionEnd(sec)));
  return save();
}

}  // namespace plat
