#include <cmath>
#include <cstdint>
#include <string>

#include "elements/composite/component.h"
#include "elements/element_records.h"
#include "platform/modal_questions.h"

namespace drelk {

namespace {

// Fixed body sizes of the entries of an older footprint body, by type.
std::size_t OldBodySize(int type) {
  switch (static_cast<RecordType>(type)) {
    case RecordType::kTrack:
    case RecordType::kArc:
    case RecordType::kVia:
    case RecordType::kFill:
      return 30;
    case RecordType::kPad:
      return 94;
    case RecordType::kText:
      return 62;
    default:
      return 0;
  }
}

// Reads entries from a body; missing bytes read as zeros.
class BodyReader {
 public:
  explicit BodyReader(std::string_view bytes) : bytes_(bytes) {}
  bool AtEnd() const { return pos_ >= bytes_.size(); }
  int Byte() { return AtEnd() ? 0 : static_cast<std::uint8_t>(bytes_[pos_++]); }
  std::int32_t Int16() {
    const int low = Byte();
    const int high = Byte();
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
  }
  std::int32_t Int32() {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(Byte()) << (8 * i);
    return static_cast<std::int32_t>(value);
  }
  // Exactly count bytes: those that remain, padded with zeros.
  std::string Bytes(std::int64_t count) {
    if (count <= 0) return {};
    const std::size_t available = bytes_.size() - pos_;
    const std::size_t take = std::min<std::size_t>(static_cast<std::size_t>(count), available);
    std::string out(bytes_.substr(pos_, take));
    pos_ += take;
    return out;
  }
  std::string PaddedBytes(std::size_t count) {
    std::string out = Bytes(static_cast<std::int64_t>(count));
    out.resize(count, '\0');
    return out;
  }

 private:
  std::string_view bytes_;
  std::size_t pos_ = 0;
};

bool IsBodyType(int type) { return OldBodySize(type) != 0; }

}  // namespace

int Component::BodyToBytes(std::string& out) const {
  if (!IsLive()) return 0;
  out.clear();
  for (const auto& child : children) out += child->ToBytes(properties.origin, nullptr, 0);
  return static_cast<int>(out.size());
}

template <typename ReadEntry>
void Component::FromBodyEntries(const ComponentProperties& given, const std::string& pattern,
                                std::string_view body, const char* message, ReadEntry readEntry) {
  if (IsLive() || body.empty()) return;
  properties = given;
  patternName = pattern;
  const Point offset = given.origin;

  BodyReader reader(body);
  do {
    int type = 0;
    std::unique_ptr<Element> element = readEntry(reader, type);
    if (!IsBodyType(type)) {
      ShowMessage(message, "错误", kMbOk | kMbIconStop);
      return;
    }
    if (element) {
      element->MoveAndApplyKey(offset, 0);
      children.push_back(std::move(element));
    }
  } while (!reader.AtEnd());

  SetBounds(ComputeBounds());
  const Bounds b = GetBoundsGrown(0.0);
  const double dW = given.designatorText.strokeWidth;
  const double dH = given.designatorText.height;
  const double cW = given.commentText.strokeWidth;
  if (designator.SetUp({b.min.x + dW / 2.0, b.max.y + dW / 2.0}, given.designatorText)) {
    designator.SetId(kPartDesignator);
  }
  if (comment.SetUp({b.min.x + dW / 2.0, b.max.y + cW / 2.0 + dW / 2.0 + dH + 5.0},
                    given.commentText)) {
    comment.SetId(kPartComment);
  }
  SetIdentity(0, properties.side, ElementKind::kComponent);
  flags = 1;
  UnmarkCleared();

  if (std::abs(properties.rotation) > 1e-7) {
    properties.rotation = 0.0;
    RotateComponent(given.rotation, properties.origin);
  }
  if (properties.side != 1) {
    properties.side = 1;
    SetLayer(1);
    FlipSide();
  }
}

void Component::FromLibraryBytes(const ComponentProperties& given, const std::string& pattern,
                                 std::string_view body) {
  FromBodyEntries(given, pattern, body, "文件格试不正确，或文件被损坏！0A",
                  [](BodyReader& reader, int& type) -> std::unique_ptr<Element> {
                    type = reader.Byte();
                    const std::string entry = reader.Bytes(reader.Int32());
                    if (!IsBodyType(type)) return nullptr;
                    return ElementFromRecordBody(type, entry);
                  });
}

void Component::FromOldLibraryBytes(const ComponentProperties& given, const std::string& pattern,
                                    std::string_view body) {
  FromBodyEntries(given, pattern, body, "文件格试不正确，或文件被损坏！",
                  [](BodyReader& reader, int& type) -> std::unique_ptr<Element> {
                    type = reader.Int16();
                    if (!IsBodyType(type)) return nullptr;
                    const std::string entry = reader.PaddedBytes(OldBodySize(type));
                    return ElementFromOldRecordBody(type, entry, OldRecordLayout::kVersion1);
                  });
}

}  // namespace drelk
