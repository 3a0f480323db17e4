// Little-endian binary reading and writing, field by field, for every file format of
// the program. Never dump a struct: write each field with its width.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// Reads from a byte buffer (usually a whole file). A read past the end fails: the
// reader turns bad, the value read is 0 (or zero bytes) and every later read fails
// too, so a caller may read a whole record and check ok() once.
class BinaryReader {
 public:
  BinaryReader() = default;
  explicit BinaryReader(std::vector<std::uint8_t> data) : data_(std::move(data)) {}
  // Loads a whole file; false (and a bad reader) when it cannot be read.
  bool loadFile(const std::filesystem::path& path);

  bool ok() const { return ok_; }
  std::size_t position() const { return pos_; }
  std::size_t size() const { return data_.size(); }
  std::size_t remaining() const { return data_.size() - pos_; }
  bool atEnd() const { return pos_ >= data_.size(); }
  // Moves to an absolute offset; past the end makes the reader bad.
  bool seek(std::size_t offset);
  bool skip(std::size_t count);

  std::int8_t i8();
  std::uint8_t u8();
  std::int16_t i16();
  std::uint16_t u16();
  std::int32_t i32();
  std::uint32_t u32();
  float f32();
  double f64();
  // Copies count bytes into out; a short read zero-fills out.
  bool bytes(void* out, std::size_t count);
  // A fixed-width text field of count bytes, into a char[N] field of the same width
  // (or fewer bytes when N is smaller: the extra are skipped). The field is always
  // terminated in memory.
  template <std::size_t N>
  bool text(char (&field)[N], std::size_t count = N) {
    return textInto(field, N, count);
  }
  bool textInto(char* field, std::size_t width, std::size_t count);

  const std::vector<std::uint8_t>& data() const { return data_; }

 private:
  bool take(std::size_t count);
  std::vector<std::uint8_t> data_;
  std::size_t pos_ = 0;
  bool ok_ = true;
};

// Writes into a growing byte buffer; saveFile writes it through a temporary file that
// replaces the target only when every byte was written.
class BinaryWriter {
 public:
  void i8(std::int8_t v);
  void u8(std::uint8_t v);
  void i16(std::int16_t v);
  void u16(std::uint16_t v);
  void i32(std::int32_t v);
  void u32(std::uint32_t v);
  void f32(float v);
  void f64(double v);
  void bytes(const void* data, std::size_t count);
  void zeros(std::size_t count);
  // A fixed-width text field: the bytes of field up to count, zero-filled past the
  // field's terminator (so what lies behind the terminator in memory is not stored).
  void text(const char* field, std::size_t width, std::size_t count);
  template <std::size_t N>
  void text(const char (&field)[N], std::size_t count = N) {
    text(field, N, count);
  }

  std::size_t size() const { return data_.size(); }
  const std::vector<std::uint8_t>& data() const { return data_; }
  std::vector<std::uint8_t> take() { return std::move(data_); }

  // Atomic save: false when anything fails; the old file is then left as it was.
  bool saveFile(const std::filesystem::path& path) const;

 private:
  std::vector<std::uint8_t> data_;
};

// Writes bytes to path through a temporary file in the same folder that replaces the
// target only when every byte was written and flushed.
bool writeFileAtomically(const std::filesystem::path& path, const void* data, std::size_t size);
// Reads a whole file; false when it cannot be opened or read.
bool readWholeFile(const std::filesystem::path& path, std::vector<std::uint8_t>& out);

}  // namespace plat
