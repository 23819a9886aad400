#pragma once
// The layout of a footprint library file (".DKlib"): a 32-byte header text,
// 3000 directory entries of 32 bytes ({12-byte name, int32 body length,
// int32 body offset from the start of the file, 12 zero bytes}), then the
// bodies. An entry is named by its 1-based byte position, 33 + 32 k.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace drelk {

inline constexpr std::size_t kFootprintHeaderSize = 32;
inline constexpr std::size_t kFootprintEntrySize = 32;
inline constexpr int kFootprintDirectoryEntries = 3000;
inline constexpr std::size_t kFootprintBodiesStart =
    kFootprintHeaderSize + kFootprintEntrySize * kFootprintDirectoryEntries;
inline constexpr std::int32_t kFirstFootprintPosition = 33;
inline constexpr std::int32_t kLastFootprintPosition =
    kFirstFootprintPosition + static_cast<std::int32_t>(kFootprintEntrySize) * (kFootprintDirectoryEntries - 1);

// ASCII letters a..z upper-cased; every other character unchanged.
std::string UpperCaseAscii(std::string_view text);

// One 32-byte directory entry. In use when its name is not empty; free when
// all its bytes are zero.
struct FootprintDirectoryEntry {
  static constexpr std::size_t kNameSize = 12;
  static constexpr std::size_t kLengthField = 12;
  static constexpr std::size_t kOffsetField = 16;

  std::string name;         // GBK bytes up to the first zero byte, at most 12
  std::int32_t length = 0;  // of the body
  std::int32_t offset = 0;  // of the body's first byte in the file

  // The GBK bytes a writer stores for a name: upper-cased, cut to at most 12
  // bytes without splitting a two-byte character.
  static std::string StoredName(const std::string& name);
  // Whether the name's stored bytes are all of it: a longer one would be
  // cut, and two names alike in their first 12 bytes taken for one.
  static bool FitsNameField(const std::string& name);
};

// A whole library file in memory. Reading never goes past its bytes: a file
// cut short reads as zeros where its directory is missing.
class FootprintLibraryFile {
 public:
  FootprintLibraryFile() = default;
  explicit FootprintLibraryFile(std::string bytes) : bytes_(std::move(bytes)) {}
  // An empty library: the current header text, then zeros to byte 96,032.
  static FootprintLibraryFile Empty();

  const std::string& Bytes() const { return bytes_; }
  std::size_t Size() const { return bytes_.size(); }
  void Clear() { bytes_.clear(); }

  // The header text: the first 32 bytes up to the first zero byte.
  std::string HeaderText() const;
  // The entry at a position; what lies beyond the bytes reads as empty.
  FootprintDirectoryEntry Entry(std::int32_t position) const;
  bool IsFree(std::int32_t position) const;
  // Writes the name (at most 12 bytes), the length and the offset into an
  // entry inside the directory; the other bytes of the entry stay as they are.
  void WriteEntry(std::int32_t position, const FootprintDirectoryEntry& entry);
  void WriteOffset(std::int32_t position, std::int32_t offset);
  // Zeros the entry's bytes that lie inside the file.
  void ClearEntry(std::int32_t position);
  // The body an entry points at; empty when the entry itself or the body
  // does not lie wholly inside the file, or its length is not positive.
  std::string_view Body(std::int32_t position) const;
  // Appends a body behind the last byte.
  void AppendBody(std::string_view body) { bytes_.append(body); }
  void EraseBytes(std::size_t offset, std::size_t count) { bytes_.erase(offset, count); }
  // A short (damaged) file gets its whole directory.
  void CompleteDirectory();

 private:
  std::string bytes_;
};

}  // namespace drelk
