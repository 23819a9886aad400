/*
 * Decodes a component of the fixed layout in one forward pass: BodyReader keeps the position, so
 * the reads must stay in stored order, with the children taking up whatever follows the two text
 * fields.
 */
#include "elements/composite/old_component_body.h"

#include "core/element_kind.h"
#include "elements/composite/body_reader.h"

namespace drelk {

bool OldComponentBody::Read(std::string_view bytes, OldRecordLayout layout, OldComponentBody& out) {
  BodyReader in(bytes);
  if (bytes.size() >= 2 && bytes[0] == static_cast<char>(RecordType::kComponent) && bytes[1] == 0) {
    in.Skip(kWholeRecordHead);
  }
  out.side = in.Int16();
  out.originX = in.Scaled();
  out.originY = in.Scaled();
  out.rotation = in.Scaled();
  out.designatorShown = in.Int16();
  out.commentShown = in.Int16();
  const std::string pattern = in.PaddedBytes(kPatternSize);
  // Without a zero byte find gives npos, and all 32 bytes are kept.
  out.pattern = pattern.substr(0, pattern.find('\0'));
  out.designator = OldTextBody::Read(in.PaddedBytes(OldTextBody::kFieldSize));
  out.comment = OldTextBody::Read(in.PaddedBytes(OldTextBody::kFieldSize));
  do {
    const std::int32_t type = in.Int16();
    const std::size_t size = OldRecordBodySize(type, layout);
    if (size == 0) return false;
    out.children.push_back({type, in.PaddedBytes(size)});
  } while (!in.AtEnd());
  return true;
}

}  // namespace drelk
