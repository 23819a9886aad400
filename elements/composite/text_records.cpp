#include "core/binary_record.h"
#include "core/element_kind.h"
#include "core/geometry.h"
#include "elements/composite/text.h"
#include "elements/primitive/track.h"
#include "platform/text_codec.h"

namespace drelk {

std::string Text::ToBytes(const Point& origin, int* outLength, int) const {
  if (!IsLive()) return {};
  const std::string bytes = Utf8ToGbk(record.text);
  RecordWriter writer;
  writer.Int32(GetLayer());
  writer.Coord(position.x, origin.x);
  writer.Coord(position.y, origin.y);
  writer.Scaled(record.height);
  writer.Scaled(record.strokeWidth);
  writer.Scaled(record.rotation);
  writer.Byte(record.fontKind);
  writer.Byte(record.mirror != 0 ? 1 : 0);
  writer.Int32(static_cast<std::int32_t>(bytes.size()));
  writer.Bytes(bytes);
  return writer.Finish(static_cast<int>(RecordType::kText), outLength);
}

int Text::CopyPrimitives(std::vector<std::unique_ptr<Element>>& out) const {
  out.clear();
  if (record.useTrueType || !IsLive()) return 0;
  // The track refuses coincident ends, so spaces and dots of zero length give none.
  Track track;
  for (const StrokeSegment& s : strokes) {
    if (track.SetUp(s.start, s.end, record.strokeWidth, GetLayer()) == 1) out.push_back(track.Copy());
    track.Clear();
  }
  return 1;
}

}  // namespace drelk
