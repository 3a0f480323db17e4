/*
 * Implements the byte-buffer reader and writer and the whole-file helpers they load and save
 * through. BinaryReader keeps the whole buffer and a position; every read first asks take whether
 * enough bytes remain, and one failed check clears ok_ for good, so later reads return zeros.
 * Values are put together low byte first, and floats reuse the integer routines through bit_cast.
 * BinaryWriter appends in the same byte order. saveFile passes its buffer to writeFileAtomically,
 * which writes a new temporary file beside the target, flushes it and only then renames it over
 * the target.
 */
#include "platform/BinaryIO.h"

#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <system_error>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#define TAVIMERO_HAVE_FSYNC 1
#endif

namespace plat {

namespace fs = std::filesystem;

// ---------------------------------------------------------------- reader

bool BinaryReader::loadFile(const fs::path& path) {
  // The position is reset before loading, so a failed load leaves an empty buffer at position 0
  // and remaining() reads 0.
  pos_ = 0;
  ok_ = readWholeFile(path, data_);
  if (!ok_) data_.clear();
  return ok_;
}

bool BinaryReader::take(std::size_t count) {
  // Tested as count > size - pos_ rather than pos_ + count > size: seek and skip keep pos_ within
  // the size, so the subtraction cannot wrap, while a huge count could wrap the sum. take only
  // checks and never moves the position.
  if (!ok_ || count > data_.size() - pos_) {
    ok_ = false;
    return false;
  }
  return true;
}

bool BinaryReader::seek(std::size_t offset) {
  if (!ok_ || offset > data_.size()) {
    ok_ = false;
    return false;
  }
  pos_ = offset;
  return true;
}

bool BinaryReader::skip(std::size_t count) {
  if (!take(count)) return false;
  pos_ += count;
  return true;
}

bool BinaryReader::bytes(void* out, std::size_t count) {
  if (!take(count)) {
    // Zero-filling on failure means a record read in pieces holds zeros, not stale bytes, where
    // the file ran short.
    if (count) std::memset(out, 0, count);
    return false;
  }
  if (count) std::memcpy(out, data_.data() + pos_, count);
  pos_ += count;
  return true;
}

std::uint8_t BinaryReader::u8() {
  if (!take(1)) return 0;
  return data_[pos_++];
}

std::int8_t BinaryReader::i8() {
  return static_cast<std::int8_t>(u8());
}

std::uint16_t BinaryReader::u16() {
  if (!take(2)) return 0;
  // Low byte first: the bytes 0x34 0x12 give 0x1234.
  const std::uint16_t v = static_cast<std::uint16_t>(data_[pos_] | (data_[pos_ + 1] << 8));
  pos_ += 2;
  return v;
}

std::int16_t BinaryReader::i16() {
  return static_cast<std::int16_t>(u16());
}

std::uint32_t BinaryReader::u32() {
  if (!take(4)) return 0;
  std::uint32_t v = 0;
  // Goes from the highest byte down, shifting each one in: the bytes 78 56 34 12 give 0x12345678.
  for (int k = 3; k >= 0; --k) v = (v << 8) | data_[pos_ + k];
  pos_ += 4;
  return v;
}

std::int32_t BinaryReader::i32() {
  return static_cast<std::int32_t>(u32());
}

float BinaryReader::f32() {
  return std::bit_cast<float>(u32());
}

double BinaryReader::f64() {
  if (!take(8)) return 0.0;
  std::uint64_t v = 0;
  for (int k = 7; k >= 0; --k) v = (v << 8) | data_[pos_ + k];
  pos_ += 8;
  return std::bit_cast<double>(v);
}

bool BinaryReader::textInto(char* field, std::size_t width, std::size_t count) {
  if (!take(count)) {
    if (width) std::memset(field, 0, width);
    return false;
  }
  if (width) {
    // Copies min(count, width) bytes. With count 10 and width 6, six bytes are copied, and the
    // next line forces the sixth to 0, so at most five characters remain; the position still moves
    // by all 10, skipping the rest.
    const std::size_t n = count < width ? count : width;
    std::memcpy(field, data_.data() + pos_, n);
    std::memset(field + n, 0, width - n);
    field[width - 1] = 0;
    // Whatever followed the terminator in the file is not kept, so that equal texts
    // give equal records.
    const std::size_t len = std::strlen(field);
    // Clears the bytes after the first terminator as well as the zero-filled tail.
    std::memset(field + len, 0, width - len);
  }
  pos_ += count;
  return true;
}

// ---------------------------------------------------------------- writer

void BinaryWriter::u8(std::uint8_t v) {
  data_.push_back(v);
}
void BinaryWriter::i8(std::int8_t v) {
  u8(static_cast<std::uint8_t>(v));
}

void BinaryWriter::u16(std::uint16_t v) {
  data_.push_back(static_cast<std::uint8_t>(v));
  data_.push_back(static_cast<std::uint8_t>(v >> 8));
}
void BinaryWriter::i16(std::int16_t v) {
  u16(static_cast<std::uint16_t>(v));
}

void BinaryWriter::u32(std::uint32_t v) {
  // Low byte first, the order u32 of the reader expects.
  for (int k = 0; k < 4; ++k) data_.push_back(static_cast<std::uint8_t>(v >> (8 * k)));
}
void BinaryWriter::i32(std::int32_t v) {
  u32(static_cast<std::uint32_t>(v));
}

void BinaryWriter::f32(float v) {
  u32(std::bit_cast<std::uint32_t>(v));
}

void BinaryWriter::f64(double v) {
  const auto bits = std::bit_cast<std::uint64_t>(v);
  for (int k = 0; k < 8; ++k) data_.push_back(static_cast<std::uint8_t>(bits >> (8 * k)));
}

void BinaryWriter::bytes(const void* data, std::size_t count) {
  if (!count) return;
  const auto* p = static_cast<const std::uint8_t*>(data);
  data_.insert(data_.end(), p, p + count);
}

void BinaryWriter::zeros(std::size_t count) {
  data_.insert(data_.end(), count, 0);
}

void BinaryWriter::text(const char* field, std::size_t width, std::size_t count) {
  const std::size_t limit = width < count ? width : count;
  // Stores the bytes up to the first terminator within min(width, count), then zeros up to count.
  // With width and count 8 and memory "ABC\0xyz", it writes ABC and five zeros. n never exceeds
  // count, so count - n cannot wrap.
  const void* zero = limit ? std::memchr(field, 0, limit) : nullptr;
  const std::size_t n = zero ? static_cast<const char*>(zero) - field : limit;
  bytes(field, n);
  zeros(count - n);
}

bool BinaryWriter::saveFile(const fs::path& path) const {
  return writeFileAtomically(path, data_.data(), data_.size());
}

// ---------------------------------------------------------------- files

namespace {

// Creates a new temporary file beside target; never opens an existing one.
std::FILE* createTemporary(const fs::path& target, fs::path& tempPath) {
  std::random_device rd;
  const fs::path folder = target.parent_path();
  for (int attempt = 0; attempt < 20; ++attempt) {
    // Name is the target's name, ".tmp" and a random number below a million. Mode "wbx" fails with
    // EEXIST when that name is taken, and only that error leads to another try, up to 20 in all.
    tempPath = folder / (target.filename().string() + ".tmp" + std::to_string(rd() % 1000000));
    if (std::FILE* f = std::fopen(tempPath.c_str(), "wbx")) return f;
    if (errno != EEXIST) break;
  }
  return nullptr;
}

#ifdef TAVIMERO_HAVE_FSYNC
void syncFolder(const fs::path& folder) {
  // An empty parent path means the current folder. Syncing the folder makes the rename itself
  // reach the disk.
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}
#endif

}  // namespace

bool writeFileAtomically(const fs::path& path, const void* data, std::size_t size) {
  std::error_code ec;
  if (path.empty() || !path.has_filename()) return false;
  fs::path tempPath;
  std::FILE* f = createTemporary(path, tempPath);
  if (!f) return false;
  // With size 0 nothing is written, so data may then be null.
  bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
  // The flush is written first in the expression so that it runs even after a failed write.
  ok = std::fflush(f) == 0 && ok;
#ifdef TAVIMERO_HAVE_FSYNC
  ok = ok && ::fsync(::fileno(f)) == 0;
#endif
  // fclose also runs on every path, so the handle is released even when writing failed.
  ok = std::fclose(f) == 0 && ok;
  if (ok) {
    fs::rename(tempPath, path, ec);
    ok = !ec;
  }
  // On any failure the temporary file is removed and the target keeps its old bytes; the folder
  // sync's result is not checked.
  if (!ok) {
    fs::remove(tempPath, ec);
    return false;
  }
#ifdef TAVIMERO_HAVE_FSYNC
  syncFolder(path.parent_path());
#endif
  return true;
}

bool readWholeFile(const fs::path& path, std::vector<std::uint8_t>& out) {
  out.clear();
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  std::uint8_t buffer[65536];
  bool ok = true;
  for (;;) {
    const std::size_t n = std::fread(buffer, 1, sizeof buffer, f);
    out.insert(out.end(), buffer, buffer + n);
    // A short read means end of file or an error, and ferror tells which. A file of exactly 65536
    // bytes takes one more read that returns 0.
    if (n < sizeof buffer) {
      ok = !std::ferror(f);
      break;
    }
  }
  std::fclose(f);
  // After a read error no partial content is returned.
  if (!ok) out.clear();
  return ok;
}

}  // namespace plat
