#include <cstdint>
#include <string>
#include <string_view>

#include "core/element_kind.h"
#include "elements/composite/body_reader.h"
#include "elements/composite/component.h"
#include "elements/element_records.h"
#include "platform/modal_questions.h"
#include "platform/text_codec.h"

namespace drelk {

namespace {

constexpr std::size_t kWholeRecordHead = 6;  // int16 type 7, int32 length
constexpr std::size_t kPatternField = 32;
constexpr std::size_t kTextField = 64;       // two spare bytes, then the old text body

std::string UpToFirstZero(const std::string& bytes) { return bytes.substr(0, bytes.find('\0')); }

bool ReadOldComponentBody(Component& component, std::string_view bytes, OldRecordLayout layout) {
  if (bytes.empty()) return false;
  BodyReader in(bytes);
  if (bytes.size() >= 2 && bytes[0] == static_cast<char>(RecordType::kComponent) && bytes[1] == 0) {
    in.Skip(kWholeRecordHead);
  }
  ComponentProperties& properties = component.properties;
  properties.side = in.Int16();
  properties.origin.x = in.Scaled();
  properties.origin.y = in.Scaled();
  properties.rotation = in.Scaled();
  const std::int32_t designatorShown = in.Int16();
  const std::int32_t commentShown = in.Int16();
  component.patternName = GbkToUtf8(UpToFirstZero(in.PaddedBytes(kPatternField)));

  // The text readers take the 64-byte field and skip its first two bytes.
  component.designator.FromOldBytes(in.PaddedBytes(kTextField));
  component.designator.SetId(kPartDesignator);
  properties.designatorText = component.designator.GetTextRecord();
  component.comment.FromOldBytes(in.PaddedBytes(kTextField));
  component.comment.SetId(kPartComment);
  properties.commentText = component.comment.GetTextRecord();

  // Every component has a child: a body ending after its comment reads type 0.
  do {
    const std::int32_t type = in.Int16();
    const std::size_t size = OldRecordBodySize(type, layout);
    if (size == 0) {
      ShowMessage("文件格试不正确，或文件被损坏！", "错误", kMbOk | kMbIconStop);
      return false;
    }
    if (auto child = ElementFromOldRecordBody(type, in.PaddedBytes(size), layout)) {
      component.children.push_back(std::move(child));
    }
  } while (!in.AtEnd());

  properties.designatorShown = designatorShown == 1 ? 1 : 0;
  properties.commentShown = commentShown == 1 ? 1 : 0;
  component.SetIdentity(0, properties.side, ElementKind::kComponent);
  component.SetFlags(1);
  component.SetBounds(component.ComputeBounds());
  component.UnmarkCleared();
  return true;
}

}  // namespace

bool Component::FromBytesV2(std::string_view bytes) {
  return ReadOldComponentBody(*this, bytes, OldRecordLayout::kVersion2);
}

bool Component::FromBytesV1(std::string_view bytes) {
  return ReadOldComponentBody(*this, bytes, OldRecordLayout::kVersion1);
}

}  // namespace drelk
