#include <cmath>
#include <cstdint>
#include <string>

#include "elements/composite/body_reader.h"
#include "elements/composite/component.h"
#include "elements/element_records.h"
#include "platform/modal_questions.h"

namespace drelk {

namespace {

// Older footprint bodies use the element sizes of board files 1.0.
std::size_t OldBodySize(int type) { return OldRecordBodySize(type, OldRecordLayout::kVersion1); }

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
