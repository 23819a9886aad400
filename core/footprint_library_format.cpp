#include "core/footprint_library_format.h"

#include <cstring>

#include "elements/composite/component_seams.h"
#include "platform/text_codec.h"

namespace drelk {

std::string UpperCaseAscii(std::string_view text) {
  std::string out(text);
  // UTF-8 never puts ASCII bytes inside a multi-byte character, so this
  // leaves every other character whole (GBK trail bytes could be letters).
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

std::string StoredFootprintName(const std::string& name) {
  const std::string gbk = Utf8ToGbk(UpperCaseAscii(name));
  return gbk.substr(0, GbkPrefixLength(gbk, kFootprintNameSize));
}

std::int32_t ReadLibraryInt32(std::string_view bytes, std::size_t at) {
  if (at > bytes.size() || bytes.size() - at < 4) return 0;
  std::uint32_t value = 0;
  for (int k = 3; k >= 0; --k) value = (value << 8) | static_cast<unsigned char>(bytes[at + k]);
  return static_cast<std::int32_t>(value);
}

void WriteLibraryInt32(std::string& bytes, std::size_t at, std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  for (int k = 0; k < 4; ++k) bytes[at + k] = static_cast<char>((bits >> (8 * k)) & 0xFF);
}

std::string LibraryHeaderText(std::string_view bytes) {
  const std::string_view header = bytes.substr(0, kFootprintHeaderSize);
  return std::string(header.substr(0, header.find('\0')));
}

std::string EntryNameBytes(std::string_view bytes, std::int32_t position) {
  const std::size_t at = EntryIndex(position);
  if (at >= bytes.size()) return {};
  const std::string_view field = bytes.substr(at, kFootprintNameSize);
  return std::string(field.substr(0, field.find('\0')));
}

std::string_view EntryBody(std::string_view bytes, std::int32_t position) {
  const std::size_t at = EntryIndex(position);
  const std::int32_t length = ReadLibraryInt32(bytes, at + kLengthField);
  const std::int32_t offset = ReadLibraryInt32(bytes, at + kOffsetField);
  // A damaged entry may point anywhere: only a body wholly inside the file
  // is handed out.
  if (length <= 0 || offset < 0) return {};
  const auto first = static_cast<std::size_t>(offset);
  const auto count = static_cast<std::size_t>(length);
  if (first > bytes.size() || bytes.size() - first < count) return {};
  return bytes.substr(first, count);
}

std::string EmptyFootprintLibraryImage() {
  std::string image(kFootprintBodiesStart, '\0');
  std::memcpy(image.data(), kFootprintLibraryHeader, std::strlen(kFootprintLibraryHeader));
  return image;
}

}  // namespace drelk
