#include "core/footprint_library_format.h"

#include <algorithm>
#include <cstring>

#include "elements/composite/component_seams.h"
#include "platform/text_codec.h"

namespace drelk {

namespace {

// The byte index (0-based) of an entry's first byte.
std::size_t EntryIndex(std::int32_t position) { return static_cast<std::size_t>(position - 1); }

// Little-endian int32 at a byte index; 0 for bytes beyond the buffer.
std::int32_t ReadInt32(std::string_view bytes, std::size_t at) {
  if (at > bytes.size() || bytes.size() - at < 4) return 0;
  std::uint32_t value = 0;
  for (int k = 3; k >= 0; --k) value = (value << 8) | static_cast<unsigned char>(bytes[at + k]);
  return static_cast<std::int32_t>(value);
}

// Writes at a byte index inside the buffer.
void WriteInt32(std::string& bytes, std::size_t at, std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  for (int k = 0; k < 4; ++k) bytes[at + k] = static_cast<char>((bits >> (8 * k)) & 0xFF);
}

}  // namespace

std::string UpperCaseAscii(std::string_view text) {
  std::string out(text);
  // UTF-8 never puts ASCII bytes inside a multi-byte character, so this
  // leaves every other character whole (GBK trail bytes could be letters).
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

std::string FootprintDirectoryEntry::StoredName(const std::string& name) {
  const std::string gbk = Utf8ToGbk(UpperCaseAscii(name));
  return gbk.substr(0, GbkPrefixLength(gbk, kNameSize));
}

bool FootprintDirectoryEntry::FitsNameField(const std::string& name) {
  return Utf8ToGbk(name).size() <= kNameSize;
}

FootprintLibraryFile FootprintLibraryFile::Empty() {
  std::string image(kFootprintBodiesStart, '\0');
  std::memcpy(image.data(), kFootprintLibraryHeader, std::strlen(kFootprintLibraryHeader));
  return FootprintLibraryFile(std::move(image));
}

std::string FootprintLibraryFile::HeaderText() const {
  const std::string_view header = std::string_view(bytes_).substr(0, kFootprintHeaderSize);
  return std::string(header.substr(0, header.find('\0')));
}

FootprintDirectoryEntry FootprintLibraryFile::Entry(std::int32_t position) const {
  FootprintDirectoryEntry entry;
  const std::size_t at = EntryIndex(position);
  if (at >= bytes_.size()) return entry;
  const std::string_view field = std::string_view(bytes_).substr(at, FootprintDirectoryEntry::kNameSize);
  entry.name = std::string(field.substr(0, field.find('\0')));
  entry.length = ReadInt32(bytes_, at + FootprintDirectoryEntry::kLengthField);
  entry.offset = ReadInt32(bytes_, at + FootprintDirectoryEntry::kOffsetField);
  return entry;
}

bool FootprintLibraryFile::IsFree(std::int32_t position) const {
  const std::size_t at = EntryIndex(position);
  if (at > bytes_.size()) return true;
  const std::string_view entry = std::string_view(bytes_).substr(at, kFootprintEntrySize);
  return entry.find_first_not_of('\0') == std::string_view::npos;
}

void FootprintLibraryFile::WriteEntry(std::int32_t position, const FootprintDirectoryEntry& entry) {
  const std::size_t at = EntryIndex(position);
  const std::size_t nameSize = std::min(entry.name.size(), FootprintDirectoryEntry::kNameSize);
  bytes_.replace(at, nameSize, entry.name, 0, nameSize);
  WriteInt32(bytes_, at + FootprintDirectoryEntry::kLengthField, entry.length);
  WriteInt32(bytes_, at + FootprintDirectoryEntry::kOffsetField, entry.offset);
}

void FootprintLibraryFile::WriteOffset(std::int32_t position, std::int32_t offset) {
  WriteInt32(bytes_, EntryIndex(position) + FootprintDirectoryEntry::kOffsetField, offset);
}

void FootprintLibraryFile::ClearEntry(std::int32_t position) {
  const std::size_t at = EntryIndex(position);
  if (at >= bytes_.size()) return;
  const std::size_t count = std::min(kFootprintEntrySize, bytes_.size() - at);
  bytes_.replace(at, count, count, '\0');
}

std::string_view FootprintLibraryFile::Body(std::int32_t position) const {
  // An entry the end of the file cuts names no body: its length or offset
  // field, cut short, says nothing of where the body was.
  const std::size_t at = EntryIndex(position);
  if (at > bytes_.size() || bytes_.size() - at < kFootprintEntrySize) return {};
  const FootprintDirectoryEntry entry = Entry(position);
  // A damaged entry may point anywhere: only a body wholly inside the file
  // is handed out.
  if (entry.length <= 0 || entry.offset < 0) return {};
  const auto first = static_cast<std::size_t>(entry.offset);
  const auto count = static_cast<std::size_t>(entry.length);
  if (first > bytes_.size() || bytes_.size() - first < count) return {};
  return std::string_view(bytes_).substr(first, count);
}

void FootprintLibraryFile::CompleteDirectory() {
  if (bytes_.size() < kFootprintBodiesStart) bytes_.resize(kFootprintBodiesStart, '\0');
}

}  // namespace drelk
